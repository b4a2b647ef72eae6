/*
 * Moves the player's options between the configuration file and the option objects, bounding most
 * values on the way in. Init reads them first, then opens the log, registers the texts and
 * measures the display. sConfigFileName ties the calls together: SetSpecifigConfig sets it,
 * loading falls back on it when given no name, and the destructor saves to it unforced. Loading
 * also switches the sticky-keys shortcut off, and saving writes the remembered flags back.
 */
#include "Engine/OptionsManager.h"

#include "Engine/Config.h"
#include "Engine/LocalizationOptions.h"
#include "Engine/SystemInfo.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "Kernel/Kernel.h"
#include "Kernel/Localization.h"
#include "Platform/Display.h"

namespace Veldra::ClientCore {

using EngineCore::String;

namespace {

char const kStickyKeysKey[] = "Control Panel\\Accessibility\\StickyKeys";
char const kStickyKeysValue[] = "Flags";

int ReadInt(Config const& oConfig, char const* pKey, int iDefault) {
  // Preset so that a key missing from the file leaves the default in place.
  int iValue = iDefault;
  oConfig.GetIntValue(String(pKey), iValue);
  return iValue;
}

// The key's level when it lies in 0..iMax (a missing key gives the default), else the replacement.
int ReadLevel(Config const& oConfig, char const* pKey, int iDefault, int iMax, int iReplacement) {
  // The default and the replacement are separate because they answer different cases, a missing
  // key and a bad value. With iMax 3, a stored 4 or -1 gives iReplacement, while 0 and 3 are kept.
  int iValue = ReadInt(oConfig, pKey, iDefault);
  return (iValue < 0 || iValue > iMax) ? iReplacement : iValue;
}

// A size in megabytes: the key's value when it lies in 1..iMost (a missing key gives the default),
// else the default.
int ReadMegabytes(Config const& oConfig, char const* pKey, int iDefault, int iMost) {
  int iValue = ReadInt(oConfig, pKey, iDefault);
  // With iMost 4095, a stored 0 or 5000 gives the default, while 1 and 4095 are kept.
  return (iValue < 1 || iValue > iMost) ? iDefault : iValue;
}

// The magnitude of a (possibly muted) level, at most 100. The most negative int has no magnitude of
// its own in an int: it is out of range as any other.
int Magnitude(int iLevel) { return (iLevel < -100 || iLevel > 100) ? 100 : (iLevel < 0 ? -iLevel : iLevel); }

}  // namespace

// With an empty configuration name no options are written, but the sticky-keys flags are still put
// back.
OptionsManager::~OptionsManager() { SaveRegistryState(sConfigFileName, false); }

void OptionsManager::Init(EngineCore::Kernel* pTheKernel) {
  // Reads before the log is opened, so ShowLog is already known by then. The empty name means
  // sConfigFileName, so a file chosen with SetSpecifigConfig must be set before Init to count
  // here.
  LoadRegistryState(String(), false);
  pKernel = pTheKernel;
  OpenLog();
  EngineCore::Localization* pLocalization = pKernel ? pKernel->GetLocalization() : nullptr;
  if (pLocalization) {
    // BuildLocalization registers into the localisation set here and does nothing without one, so
    // this call must come first. Language 0 only holds the place until FindLanguage supplies the
    // user's.
    LocalizationOptions::SetLocalization(pLocalization, 0);
    LocalizationOptions::BuildLocalization();
    LocalizationOptions::SetLocalization(pLocalization, pLocalization->FindLanguage());
  }
  EngineCore::GFXDevice::DetectValidDisplayModes(oGraphicOptions.GetDisplayModes());
  // Zeros stand for an unknown desktop size if there is no display to ask.
  int iWidth = 0, iHeight = 0;
  Platform::Display::GetDesktopSize(iWidth, iHeight);
  oGraphicOptions.SetDesktopSize(static_cast<unsigned short>(iWidth), static_cast<unsigned short>(iHeight));
}

void OptionsManager::LoadRegistryState(String const& sFileName, bool) {
  Config oConfig(true, sFileName.GetLength() >= 1 ? sFileName : sConfigFileName);
  // Without a name, an empty or absent file leaves the options and the sticky-keys setting
  // untouched. With a name the read goes on, and an empty file resets the options to their
  // defaults, such as render level 2 and sound level 100.
  if (oConfig.GetRecordCount() < 1 && sFileName.IsEmpty()) return;

  oGraphicOptions.SetFullWidth(static_cast<unsigned short>(ReadInt(oConfig, "ResWidth", 0)));
  oGraphicOptions.SetFullHeight(static_cast<unsigned short>(ReadInt(oConfig, "ResHeight", 0)));
  using G = GraphicOptions;
  oGraphicOptions.SetRenderLevel(static_cast<G::eRender>(ReadLevel(oConfig, "RenderLevel", 2, 2, G::kRenderFull)));
  oGraphicOptions.SetAALevel(static_cast<G::eAA>(ReadLevel(oConfig, "AALevel", 0, 3, G::kAALevel0)));
  oGraphicOptions.SetPostRELevel(static_cast<G::ePostRE>(ReadLevel(oConfig, "PostRELevel", 0, 1, G::kPostREOff)));
  oGraphicOptions.SetShadowLevel(static_cast<G::eShadow>(ReadLevel(oConfig, "ShadowLevel", 0, 1, G::kShadowOff)));
  oGraphicOptions.SetReflectLevel(
      static_cast<G::eReflection>(ReadLevel(oConfig, "ReflectLevel", 0, 1, G::kReflectionOff)));
  // A level saved as -80 while muted comes back as 80, and 150 or -300 becomes 100, so muting does
  // not outlast a restart.
  oSoundOptions.SetSoundLevel(Magnitude(ReadInt(oConfig, "SoundLevel", 100)));
  oSoundOptions.SetMusicLevel(Magnitude(ReadInt(oConfig, "MusicLevel", 100)));
  // The two switches read numbers differently: any positive ShowLog turns the log on, but
  // EmptyCacheOnQuit must be exactly 1.
  oToolsOptions.SetShowLog(ReadInt(oConfig, "ShowLog", 1) > 0);
  oCacheOptions.SetEmptyCacheOnQuit(ReadInt(oConfig, "EmptyCacheOnQuit", 0) == 1);
  // The megabyte bound is applied before the cast, so an oversized number becomes the default
  // instead of being cut to 16 bits.
  oCacheOptions.SetCacheSizeInMB(static_cast<unsigned short>(
      ReadMegabytes(oConfig, "CacheSize", CacheOptions::kDefaultCacheSizeInMB, CacheOptions::kMostCacheSizeInMB)));
  oCacheOptions.SetMaxDownloadSizeInMB(static_cast<unsigned short>(ReadMegabytes(
      oConfig, "MaxDownloadSize", CacheOptions::kDefaultMaxDownloadSizeInMB, CacheOptions::kMostMaxDownloadSizeInMB)));
  iMaxScriptMemoryInMB = unsigned(
      ReadMegabytes(oConfig, "MaxScriptMemory", int(kDefaultMaxScriptMemoryInMB), int(kMostMaxScriptMemoryInMB)));
  iMaxEnvironmentSizeInMB = unsigned(ReadMegabytes(oConfig, "MaxEnvironmentSize", int(kDefaultMaxEnvironmentSizeInMB),
                                                   int(kMostMaxEnvironmentSizeInMB)));
  // Screenshots and the saves of all games have no upper bound of their own and share the
  // environment's 4095: a stored 5000 gives 64 here and 256 below.
  iMaxScreenshotsSizeInMB = unsigned(ReadMegabytes(oConfig, "MaxScreenshotsSize", int(kDefaultMaxScreenshotsSizeInMB),
                                                   int(kMostMaxEnvironmentSizeInMB)));
  iMaxSavesSizeInMB =
      unsigned(ReadMegabytes(oConfig, "MaxSavesSize", int(kDefaultMaxSavesSizeInMB), int(kMostMaxEnvironmentSizeInMB)));

  // The flags found at start are what the save puts back; the shortcut is switched off meanwhile.
  iStickyKeysFlags = kStickyKeysShortcutOff;
  // The preset value survives a failed lookup, in which case the test below skips the write.
  SystemInfo::GetIntRegKey(SystemInfo::kRegistryCurrentUser, String(kStickyKeysKey), String(kStickyKeysValue),
                           iStickyKeysFlags);
  if (iStickyKeysFlags != kStickyKeysShortcutOff) {
    SystemInfo::WriteIntRegKey(SystemInfo::kRegistryCurrentUser, String(kStickyKeysKey), String(kStickyKeysValue),
                               kStickyKeysShortcutOff);
  }
}

void OptionsManager::SaveRegistryState(String const& sFileName, bool bForced) {
  String sFile = (bForced && sFileName.IsEmpty()) ? sConfigFileName : sFileName;
  if (bForced || !sFileName.IsEmpty()) {
    // Opening the file loads its present records, so keys that are read but not set below, such as
    // ShowLog, MaxDownloadSize and MaxScriptMemory, keep their values through a save.
    Config oConfig(true, sFile);
    // The record count is what stops an unforced save from creating a file; a forced one writes
    // even into an empty file.
    if (bForced || oConfig.GetRecordCount() >= 1) {
      oConfig.SetIntValue(String("ResWidth"), oGraphicOptions.GetFullWidth());
      oConfig.SetIntValue(String("ResHeight"), oGraphicOptions.GetFullHeight());
      oConfig.SetIntValue(String("RenderLevel"), oGraphicOptions.GetRenderLevel());
      oConfig.SetIntValue(String("AALevel"), oGraphicOptions.GetAALevel());
      oConfig.SetIntValue(String("ShadowLevel"), oGraphicOptions.GetShadowLevel());
      oConfig.SetIntValue(String("PostRELevel"), oGraphicOptions.GetPostRELevel());
      oConfig.SetIntValue(String("ReflectLevel"), oGraphicOptions.GetReflectLevel());
      oConfig.SetIntValue(String("MusicLevel"), oSoundOptions.GetMusicLevel());
      oConfig.SetIntValue(String("SoundLevel"), oSoundOptions.GetSoundLevel());
      oConfig.SetIntValue(String("EmptyCacheOnQuit"), oCacheOptions.GetEmptyCacheOnQuit() ? 1 : 0);
      oConfig.SetIntValue(String("CacheSize"), oCacheOptions.GetCacheSizeInMB());
      oConfig.Save();
    }
  }
  // Stands outside the conditions above, so it runs on each call, even when no option was written.
  SystemInfo::WriteIntRegKey(SystemInfo::kRegistryCurrentUser, String(kStickyKeysKey), String(kStickyKeysValue),
                             iStickyKeysFlags);
}

void OptionsManager::SetSpecifigConfig(String const& sFileName) {
  sConfigFileName = sFileName;
  // The name is passed on explicitly, so even a file without records resets the options to
  // defaults. An empty name only clears the stored one and leaves the current options alone.
  if (!sConfigFileName.IsEmpty()) LoadRegistryState(sConfigFileName, false);
}

void OptionsManager::SetFullScreenState(bool bState) {
  oGraphicOptions.SetFullScreenState(bState);
  // The kernel, its factory and the first game may each be absent; the state is then kept in the
  // graphic options alone.
  EngineCore::GameFactory* pFactory = pKernel ? pKernel->GetGameFactory() : nullptr;
  EngineCore::Game* pGame = pFactory ? pFactory->GetGameAt(0) : nullptr;
  // The value only: the client engine switches the display itself, and applying it would reach the
  // engine again through the game's option callback.
  if (pGame) pGame->SetOption(EngineCore::Game::kOptionFullscreen, bState ? 1u : 0u, false);
}

}  // namespace Veldra::ClientCore
