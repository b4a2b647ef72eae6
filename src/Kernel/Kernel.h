#pragma once
// The engine's one central object: it creates, owns, runs and shuts down every engine part that is
// not a resource, a game or a scene, performs one frame, and is the engine's meeting point with its
// host (callbacks, work paths, pack names, network infos, the last script error).
//
// One instance per process, Kernel::oTheKernel, made ready during static initialisation after the
// string manager and before every global of default priority; the host calls Init once, Shutdown
// before it exits. The kernel owns the values that the file layer, the resources and the AI values
// read through KernelSettings (mode, work paths, file manager, resource factory, will-shut-down
// flag) and keeps them set there.
//
// Main thread only; no field is locked. Operations on parts the kernel does not have (before Init,
// after Shutdown, or when a part's storage could not be had) skip those parts.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class AIInstance;
class AIModel;
class AINativeAPI;
class AIScriptAPI;
class Buffer;
class DVProcessor;
class FileManager;
class GameFactory;
class Game;
class GFXDevice;
class GFXParticleSystemUpdater;
class GFXRenderTarget;
class INPDevice;
class Localization;
class LocationManager;
class MOVPlayer;
class ObjectFactory;
class ObjectModelFactory;
class Renderer;
class ResourceFactory;
class Scene;
class SceneFactory;
class Script;
class ScriptAPI;
class SNDDevice;
class Timer;
class VIDDevice;
class WEBBrowser;

class Kernel {
public:
  enum Mode : int { kModeEditor = 0, kModePlayer = 1 };
  enum ClientType : int { kClientTypeStandalone = 0, kClientTypeEmbedded = 1 };
  // What GetCacheFileProperty reads.
  enum FileProperty : int { kFilePropertyWidth = 1, kFilePropertyHeight = 2, kFilePropertySize = 6 };

  // The network state shared by the networking code, the game and the script bindings
  // (KernelNetworkInfos.h).
  struct SessionInfos;
  struct ServerInfos;
  struct NetworkInfos;

  // Host callbacks: each gets its user pointer last; passing null removes one.
  using CacheAddFileCallback = void (*)(String const& sCachePath, String const& sURI, String const& sHeader,
                                        bool bStream, void* pUserData);
  using CacheGetFileStatusCallback = float (*)(String const& sCachePath, void* pUserData);
  using CachePauseFileReceiveCallback = void (*)(String const& sCachePath, void* pUserData);
  using CacheResumeFileReceiveCallback = void (*)(String const& sCachePath, void* pUserData);
  using CacheGetFileSendStatusCallback = float (*)(String const& sCachePath, void* pUserData);
  using CacheCreateFileCallback = bool (*)(String const& sCachePath, Buffer const& oData, void* pUserData);
  using CacheDeleteFileCallback = bool (*)(String const& sCachePath, void* pUserData);
  using CacheSendFileCallback = bool (*)(String const& sCachePath, String const& sURI, void* pUserData);
  using CacheClearCallback = void (*)(void* pUserData);
  using PackLaunchCallback = bool (*)(String const& sPackURI, String const& sConfigURI, void* pUserData);
  using OpenURLCallback = void (*)(String const& sURL, String const& sTarget, void* pUserData);
  using NetworkCreateHostCallback = void (*)(unsigned short iPort, void* pUserData);
  using NetworkSearchLANServerCallback = void (*)(unsigned short iPort, void* pUserData);
  using NetworkAuthenticateCallback = void (*)(String const& sURL, String const& sLogin, String const& sPassword,
                                               void* pUserData);
  using NetworkDisconnectCallback = void (*)(void* pUserData);
  using RefreshEditorUICallback = void (*)();
  using SetEditorProgressCallback = void (*)(float fProgress);
  using DebugAIStackCallback = void (*)(String const& sText, AIInstance const* pInstance, void* pUserData);

  // How long Shutdown waits for pending resources unless the host says otherwise.
  static constexpr unsigned int kDefaultShutdownWaitLimit = 10000;  // milliseconds
  static constexpr unsigned int kShutdownWaitStep = 100;            // milliseconds

  // The one kernel.
  static Kernel oTheKernel;
  static Kernel* GetInstance() { return &oTheKernel; }

  // Start-up and shut-down (Kernel.cpp) -----------------------------------------------------------
  // Starts the engine in the mode: tables, log categories, the physics library, the script pools,
  // then every part in a fixed order; logs "VoxKernel initialized (memory used: %d)". True; true
  // at once, the mode unchanged, when the kernel runs already. A part whose storage cannot be had
  // stays null and the start goes on.
  bool Init(Mode eMode);
  // Waits for pending resources (at most the wait limit: what is still pending then is left to its
  // loader, with a warning), then shuts down and destroys every part; nothing when not running.
  // Afterwards every part accessor answers null and both flags are false.
  void Shutdown();
  bool IsInitialized() const { return bInitialized; }
  // The host announces the shut-down: rendering stops, frames do nothing, new loads are refused.
  void SetWillShutdown();
  bool WillShutdown() const { return bWillShutdown; }
  void SetShutdownWaitLimit(unsigned int iMilliseconds) { iShutdownWaitLimit = iMilliseconds; }
  unsigned int GetShutdownWaitLimit() const { return iShutdownWaitLimit; }

  // Frame and rendering pass (Kernel_Frame.cpp) ---------------------------------------------------
  // One engine frame: the main timer and the file manager, then each running, unpaused game's frame
  // and rendering pass in the factory's order, the game current for its pass. False when not running
  // or when a game's frame answered false.
  bool RunOneFrame();
  // One rendering pass into the main render target (present first: swap before drawing). Warnings
  // (category 2) "Kernel::Render ( ) failed : main render target not set" and "... main renderer not
  // set"; nothing at all while not running or while the kernel will shut down.
  void Render(bool bPresentFirst);
  // Made at the first call while the graphics device is open; null otherwise.
  Renderer* GetMainRenderer();
  // Counted: the kernel holds one reference of the current game.
  void SetCurrentGame(Game* pGame);
  Game* GetCurrentGame() const { return pCurrentGame; }
  // Not counted; stored only while the kernel runs. Drawn when no game is current.
  void SetSceneToRenderOnMainRenderTarget(Scene* pScene);
  Scene* GetSceneToRenderOnMainRenderTarget() const { return pSceneToRenderOnMainRenderTarget; }
  // The host installs the device's render target once it has opened the device: one reference is
  // held, the previous target's given up. Shutdown releases it.
  void SetMainRenderTarget(GFXRenderTarget* pTarget);
  GFXRenderTarget* GetMainRenderTarget() const { return pMainRenderTarget; }
  bool GetLastRenderingError() const { return bLastRenderingError; }

  // Parts ---------------------------------------------------------------------------------------
  Mode GetMode() const { return eMode; }
  ClientType GetClientType() const { return eClientType; }
  // The packs learn it too: an embedded client runs no unsigned native plug-in.
  void SetClientType(ClientType eType);
  Timer* GetMainTimer() const { return pMainTimer; }
  ObjectFactory* GetObjectFactory() const { return pObjectFactory; }
  ObjectModelFactory* GetObjectModelFactory() const { return pObjectModelFactory; }
  ResourceFactory* GetResourceFactory() const { return pResourceFactory; }
  SceneFactory* GetSceneFactory() const { return pSceneFactory; }
  GameFactory* GetGameFactory() const { return pGameFactory; }
  ScriptAPI* GetAIScriptAPI() const;
  AINativeAPI* GetAINativeAPI() const { return pAINativeAPI; }
  GFXDevice* GetGraphicsDevice() const { return pGraphicsDevice; }
  INPDevice* GetInputDevice() const { return pInputDevice; }
  SNDDevice* GetSoundDevice() const { return pSoundDevice; }
  MOVPlayer* GetMoviePlayer() const { return pMoviePlayer; }
  VIDDevice* GetVideoDevice() const { return pVideoDevice; }
  DVProcessor* GetDVProcessor() const { return pDVProcessor; }
  WEBBrowser* GetWebBrowser() const { return pWebBrowser; }
  GFXParticleSystemUpdater* GetParticleSystemUpdater() const { return pParticleSystemUpdater; }
  FileManager* GetFileManager() const { return pFileManager; }
  Localization* GetLocalization() const { return pLocalization; }
  LocationManager* GetLocationManager() const { return pLocationManager; }
  NetworkInfos* GetNetworkInfos() { return pNetworkInfos; }
  float GetConnectionPing() const { return 0.0f; }
  float GetConnectionAveragePing() const { return 0.0f; }

  // Work paths and pack names (Kernel_Callbacks.cpp) ----------------------------------------------
  // The folder, ending with "/", that file names are resolved against; empty after Init and Shutdown.
  void SetWorkPath(String const& sPath);
  String const& GetWorkPath() const { return sWorkPath; }
  // A second folder where a resource file is looked for first; kept across Shutdown.
  void SetAlternativeWorkPath(String const& sPath);
  String const& GetAlternativeWorkPath() const { return sAlternativeWorkPath; }
  bool HasAlternativeWorkPath() const { return !sAlternativeWorkPath.IsEmpty(); }
  // Where the game's scripts and plug-ins may read and list files: inside the work path (the game's
  // own folder), or inside the current game's pack folder (the current folder for a pack named
  // without one) but for its hidden files and folders (names beginning with "."); never inside the
  // player's data folders but for the work path, wherever the pack lies; nowhere else on the machine.
  // The path is one of this system (FileUtils::IsInsideFolder).
  bool IsScriptReadablePath(String const& sPath) const;
  // The folders that hold the player's data (settings, logs, every game's saves and downloads); the
  // client engine names them. Kept across Shutdown.
  void SetPlayerDataFolders(Array<String> const& aFolders) {
    aPlayerDataFolders.RemoveAll(true);
    aPlayerDataFolders.Append(aFolders);
  }
  Array<String> const& GetPlayerDataFolders() const { return aPlayerDataFolders; }
  // The stack of the packs being loaded: resources loaded meanwhile are named after the top one.
  void PushPackName(String const& sName);
  // Nothing when the stack is empty.
  void PopPackName();
  // The top name, or the (empty) default pack name.
  String const& GetPackName() const;

  // Last script error (Kernel_Callbacks.cpp): the script and the model are counted references.
  void SetLastAIErrorScriptLine(unsigned int iLine) { iLastAIErrorScriptLine = iLine; }
  void SetLastAIErrorScript(Script* pScript);
  void SetLastAIErrorModel(AIModel* pModel);
  unsigned int GetLastAIErrorScriptLine() const { return iLastAIErrorScriptLine; }
  Script* GetLastAIErrorScript() const { return pLastAIErrorScript; }
  AIModel* GetLastAIErrorModel() const { return pLastAIErrorModel; }

  // Host callbacks (Kernel_Callbacks.cpp): each setter stores both pointers and nothing else --------
  void SetCacheAddFileCallback(CacheAddFileCallback pCallback, void* pUserData);
  void SetCacheGetFileStatusCallback(CacheGetFileStatusCallback pCallback, void* pUserData);
  void SetCachePauseFileReceiveCallback(CachePauseFileReceiveCallback pCallback, void* pUserData);
  void SetCacheResumeFileReceiveCallback(CacheResumeFileReceiveCallback pCallback, void* pUserData);
  void SetCacheGetFileSendStatusCallback(CacheGetFileSendStatusCallback pCallback, void* pUserData);
  void SetCacheCreateFileCallback(CacheCreateFileCallback pCallback, void* pUserData);
  void SetCacheDeleteFileCallback(CacheDeleteFileCallback pCallback, void* pUserData);
  void SetCacheSendFileCallback(CacheSendFileCallback pCallback, void* pUserData);
  void SetCacheClearCallback(CacheClearCallback pCallback, void* pUserData);
  // Every cache callback above unset, with its user data.
  void ClearCacheCallbacks();
  void SetPackLaunchCallback(PackLaunchCallback pCallback, void* pUserData);
  void SetOpenURLCallback(OpenURLCallback pCallback, void* pUserData);
  void SetNetworkCreateHostCallback(NetworkCreateHostCallback pCallback, void* pUserData);
  void SetNetworkSearchLANServerCallback(NetworkSearchLANServerCallback pCallback, void* pUserData);
  void SetNetworkAuthenticateCallback(NetworkAuthenticateCallback pCallback, void* pUserData);
  void SetNetworkDisconnectCallback(NetworkDisconnectCallback pCallback, void* pUserData);
  void SetRefreshEditorUICallback(RefreshEditorUICallback pCallback);
  void SetSetEditorProgressCallback(SetEditorProgressCallback pCallback);
  void SetDebugAIStackCallback(DebugAIStackCallback pCallback, void* pUserData);

  // Forwarders (Kernel_Callbacks.cpp). Cache file names have the form "filename.ext" and stay inside
  // the cache: an invalid name logs "Cache : invalid file name ( '%s' ) : format must be
  // 'filename.ext'" (category 1) and the call answers as for an empty cache path. Without its
  // callback a forwarder answers its neutral value, with the warning (category 0) its comment names.
  // Nothing without the callback.
  void AddCacheFile(String const& sName, String const& sURI, String const& sHeader, bool bStream);
  // "Cache system not available..." without the callback.
  void PauseCacheFileReceive(String const& sName);
  void ResumeCacheFileReceive(String const& sName);
  // -1 for an invalid name; "Cache system not available..." and -1 without the callback.
  float GetCacheFileStatus(String const& sName);
  float GetCacheFileSendStatus(String const& sName);
  // Deletes the cache file while its download is not complete (status below 1).
  void CancelCacheFileReceive(String const& sName);
  // False, without a message, without the callback or for an invalid name.
  bool CreateCacheFile(String const& sName, Buffer const& oData);
  bool DeleteCacheFile(String const& sName);
  bool SendCacheFile(String const& sName, String const& sURI);
  void ClearCache();
  // Width or height (of a "tga", "jpg", "dds" or "ddz" texture file under the work path) or size in
  // bytes (of the cache path, opened as a file); false when it cannot be read, for any other property
  // and for an invalid name.
  bool GetCacheFileProperty(String const& sName, FileProperty eProperty, float& fValue);

  // "Pack install system not available..." without the callback (status 0, not installed, false).
  void Install(String const& sPackURI);
  bool IsInstalled(String const& sPackURI);
  float GetInstallationStatus(String const& sPackURI);
  bool Launch(String const& sPackURI, String const& sConfigURI);
  // "OpenURL system not available..." without the callback.
  void OpenURL(String const& sURL, String const& sTarget);
  // "Networking system not available..." without the callback (the search also needs a user pointer).
  // Authenticating and hosting set the network status to 1, disconnecting to 0, before the call.
  void NetworkAuthenticate(String const& sURL, String const& sLogin, String const& sPassword);
  void NetworkDisconnect();
  void NetworkCreateHost(unsigned short iPort);
  void NetworkSearchLANServer(unsigned short iPort);
  // Nothing without the callback.
  void RefreshEditorUI();
  void SetEditorProgress(float fProgress);
  void DebugAIStack(String const& sText, AIInstance const* pInstance);
  bool IsDebugAIStackActive() const { return pDebugAIStackCallback != nullptr; }

  // Names categories 1 to 9 and 116 where they have no name yet.
  static void RegisterLogCategories();

protected:
  // Mode player, client type standalone, nothing else; writes "Kernel created\n" to the debugger output.
  Kernel();
  // Shutdown, then the strings and the pack-name stack.
  ~Kernel();
  Kernel(Kernel const&) = delete;
  Kernel& operator=(Kernel const&) = delete;

private:
  void CreateParts();
  void DestroyParts();
  void WaitForPendingResources();
  // The current game's part of a rendering pass: present, time and draw it.
  void RenderCurrentGame(bool bPresentFirst);
  // The path under which the host's cache keeps the file: empty, with the warning, for an invalid name.
  String GetCachePath(String const& sName) const;
  // The name's last three characters, lower-cased.
  static String GetLowerCaseExtension(String const& sName);

  bool bInitialized;
  bool bWillShutdown;
  Mode eMode;
  ClientType eClientType;
  Timer* pMainTimer;
  ObjectFactory* pObjectFactory;
  ObjectModelFactory* pObjectModelFactory;
  ResourceFactory* pResourceFactory;
  SceneFactory* pSceneFactory;
  GameFactory* pGameFactory;
  AIScriptAPI* pAIScriptAPI;
  AINativeAPI* pAINativeAPI;
  String sWorkPath;
  String sAlternativeWorkPath;
  Array<String> aPlayerDataFolders;
  Array<String> aPackNames;
  String sDefaultPackName;  // nothing sets it
  GFXDevice* pGraphicsDevice;
  INPDevice* pInputDevice;
  SNDDevice* pSoundDevice;
  MOVPlayer* pMoviePlayer;
  VIDDevice* pVideoDevice;
  DVProcessor* pDVProcessor;
  WEBBrowser* pWebBrowser;
  GFXParticleSystemUpdater* pParticleSystemUpdater;
  Game* pCurrentGame;                       // counted
  Scene* pSceneToRenderOnMainRenderTarget;  // not counted
  Renderer* pMainRenderer;
  GFXRenderTarget* pMainRenderTarget;  // counted
  FileManager* pFileManager;
  Localization* pLocalization;
  NetworkInfos* pNetworkInfos;
  LocationManager* pLocationManager;
  unsigned int iLastAIErrorScriptLine;
  Script* pLastAIErrorScript;  // counted
  AIModel* pLastAIErrorModel;  // counted

  CacheAddFileCallback pCacheAddFileCallback;
  void* pCacheAddFileUserData;
  CacheGetFileStatusCallback pCacheGetFileStatusCallback;
  void* pCacheGetFileStatusUserData;
  CachePauseFileReceiveCallback pCachePauseFileReceiveCallback;
  void* pCachePauseFileReceiveUserData;
  CacheResumeFileReceiveCallback pCacheResumeFileReceiveCallback;
  void* pCacheResumeFileReceiveUserData;
  CacheGetFileSendStatusCallback pCacheGetFileSendStatusCallback;
  void* pCacheGetFileSendStatusUserData;
  CacheCreateFileCallback pCacheCreateFileCallback;
  void* pCacheCreateFileUserData;
  CacheDeleteFileCallback pCacheDeleteFileCallback;
  void* pCacheDeleteFileUserData;
  CacheSendFileCallback pCacheSendFileCallback;
  void* pCacheSendFileUserData;
  CacheClearCallback pCacheClearCallback;
  void* pCacheClearUserData;
  PackLaunchCallback pPackLaunchCallback;
  void* pPackLaunchUserData;
  OpenURLCallback pOpenURLCallback;
  void* pOpenURLUserData;
  NetworkCreateHostCallback pNetworkCreateHostCallback;
  void* pNetworkCreateHostUserData;
  NetworkSearchLANServerCallback pNetworkSearchLANServerCallback;
  void* pNetworkSearchLANServerUserData;
  NetworkAuthenticateCallback pNetworkAuthenticateCallback;
  void* pNetworkAuthenticateUserData;
  NetworkDisconnectCallback pNetworkDisconnectCallback;
  void* pNetworkDisconnectUserData;
  RefreshEditorUICallback pRefreshEditorUICallback;
  SetEditorProgressCallback pSetEditorProgressCallback;
  DebugAIStackCallback pDebugAIStackCallback;
  void* pDebugAIStackUserData;

  bool bLastRenderingError;
  bool bPhysicsInitialized;          // ODE's counted start succeeded, so Shutdown owes it one close
  unsigned int iShutdownWaitLimit;  // milliseconds
};

}  // namespace Veldra::EngineCore
