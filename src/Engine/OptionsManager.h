#pragma once
// The player's options, as the client engine keeps them: display and quality options, sound levels,
// the log file and the download-cache options, persisted as key=value records in the client
// configuration file "VoxClient.cfg". Reading bounds every level; a file that does not exist is
// never created by the unforced save of the destructor, only by a forced save (the options panel
// confirming).
//
// The sticky-keys shortcut that the player switches off while it runs is a registry setting of
// another system: here the registry answers that it has no such key, so the remembered flags stay
// at their "shortcut off" value (506) and nothing is written back.
//
// Main thread only.

#include "Engine/CacheOptions.h"
#include "Engine/GraphicOptions.h"
#include "Engine/SoundOptions.h"
#include "Engine/ToolsOptions.h"
#include "External/LuaMemoryPools.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {
class Kernel;
}

namespace Veldra::ClientCore {

class OptionsManager {
public:
  // The sticky-keys flags with the five-Shift shortcut off.
  static constexpr int kStickyKeysShortcutOff = 506;
  static constexpr unsigned int kDefaultMaxScriptMemoryInMB = EngineCore::LuaMemoryPools::kDefaultBudget >> 20;
  static constexpr unsigned int kMostMaxScriptMemoryInMB = 4095;
  static constexpr unsigned int kDefaultMaxEnvironmentSizeInMB = 64;
  static constexpr unsigned int kMostMaxEnvironmentSizeInMB = 4095;
  static constexpr unsigned int kDefaultMaxScreenshotsSizeInMB = 64;
  static constexpr unsigned int kDefaultMaxSavesSizeInMB = 256;

  OptionsManager() = default;
  OptionsManager(OptionsManager const& other) = default;
  OptionsManager& operator=(OptionsManager const& other) = default;
  // Saves unforced into the configuration file, then closes the log.
  ~OptionsManager();

  // Reads the options (LoadRegistryState with no name), keeps the kernel, opens the log under the
  // log path, registers the client's texts in the kernel's localisation and takes its language,
  // and reads the desktop's size (0 by 0 without a display).
  void Init(EngineCore::Kernel* pTheKernel);

  // Reads the options from the named file, else the configuration file (else the kernel's default
  // one). Only when the file held at least one record, or a name was given, every option is read:
  // a missing key gives its default, and out-of-range levels are replaced (render level 2; antialias,
  // shadow, post-render-effects and reflection levels 0; sound and music levels by their magnitude,
  // at most 100; the cache's size, CacheSize in megabytes, 100 outside 1 to 4095; the largest
  // download, MaxDownloadSize in megabytes, 256 outside 1 to 4095; the script memory budget,
  // MaxScriptMemory in megabytes, 256 outside 1 to 4095; what a game's saves may take,
  // MaxEnvironmentSize in megabytes, 64 outside 1 to 4095; what its screenshots may take,
  // MaxScreenshotsSize in megabytes, 64 outside 1 to 4095; what the saves of all games may take
  // together, MaxSavesSize in megabytes, 256 outside 1 to 4095). A muted level is read back unmuted.
  // bForced changes nothing.
  void LoadRegistryState(EngineCore::String const& sFileName, bool bForced);
  // Writes the options into the named file (forced without a name: the configuration file). Unforced,
  // nothing happens without a name or when the file holds no record yet. Keys are replaced in place
  // or appended in this order: ResWidth, ResHeight, RenderLevel (the effective level), AALevel,
  // ShadowLevel, PostRELevel, ReflectLevel, MusicLevel, SoundLevel (negative when muted),
  // EmptyCacheOnQuit, CacheSize.
  void SaveRegistryState(EngineCore::String const& sFileName, bool bForced);
  // The configuration file the manager reads and writes; a non-empty name is read at once.
  void SetSpecifigConfig(EngineCore::String const& sFileName);
  EngineCore::String const& GetConfigFileName() const { return sConfigFileName; }

  // The log file under the log path (see ToolsOptions).
  bool OpenLog() { return oToolsOptions.OpenLog(oToolsOptions.GetLogPath()); }
  void CloseLog() { oToolsOptions.CloseLog(); }

  // Also stores the state as the full-screen option of the kernel's first game.
  void SetFullScreenState(bool bState);
  // The effective values the devices are made with (see GraphicOptions).
  bool GetFullScreenState() const { return oGraphicOptions.GetFullScreenState(); }
  GraphicOptions::eRender GetRenderLevel() const { return oGraphicOptions.GetRenderLevel(); }
  int GetAppAALevel() const { return oGraphicOptions.GetAppAALevel(); }

  EngineCore::Kernel* GetCoreKernel() const { return pKernel; }
  GraphicOptions& GetGraphicOptions() { return oGraphicOptions; }
  GraphicOptions const& GetGraphicOptions() const { return oGraphicOptions; }
  SoundOptions& GetSoundOptions() { return oSoundOptions; }
  SoundOptions const& GetSoundOptions() const { return oSoundOptions; }
  ToolsOptions& GetToolsOptions() { return oToolsOptions; }
  ToolsOptions const& GetToolsOptions() const { return oToolsOptions; }
  CacheOptions& GetCacheOptions() { return oCacheOptions; }
  CacheOptions const& GetCacheOptions() const { return oCacheOptions; }
  int GetStickyKeysFlags() const { return iStickyKeysFlags; }
  // What the scripts of a game may hold, in megabytes (the client engine gives it to the script pools).
  unsigned int GetMaxScriptMemoryInMB() const { return iMaxScriptMemoryInMB; }
  // What a game's saves, its screenshots and the saves of all games may take, in megabytes (the client
  // engine gives them to the game manager's saves bounds).
  unsigned int GetMaxEnvironmentSizeInMB() const { return iMaxEnvironmentSizeInMB; }
  unsigned int GetMaxScreenshotsSizeInMB() const { return iMaxScreenshotsSizeInMB; }
  unsigned int GetMaxSavesSizeInMB() const { return iMaxSavesSizeInMB; }

private:
  EngineCore::Kernel* pKernel = nullptr;
  GraphicOptions oGraphicOptions;
  SoundOptions oSoundOptions;
  ToolsOptions oToolsOptions;
  CacheOptions oCacheOptions;
  EngineCore::String sConfigFileName;
  // The sticky-keys flags found at start, written back when the options are saved.
  int iStickyKeysFlags = kStickyKeysShortcutOff;
  unsigned int iMaxScriptMemoryInMB = kDefaultMaxScriptMemoryInMB;
  unsigned int iMaxEnvironmentSizeInMB = kDefaultMaxEnvironmentSizeInMB;
  unsigned int iMaxScreenshotsSizeInMB = kDefaultMaxScreenshotsSizeInMB;
  unsigned int iMaxSavesSizeInMB = kDefaultMaxSavesSizeInMB;
};

}  // namespace Veldra::ClientCore
