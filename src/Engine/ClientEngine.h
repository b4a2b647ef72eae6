#pragma once
// The one object behind the C interface (VoxClient.h): it starts and stops the kernel, owns the
// client's managers (options, window menu, network, game manager, download cache) and runs the
// loading state machine that takes the player from nothing to a running game: fetch and run an
// optional loading pack (the startup pack, or the options or about panel), fetch and open the game
// pack, wait for the game's environment configuration, run the game, and reload or stop on request.
//
// Loading states: 0 idle, 1 wait for the loading pack, 2 run it, 3 wait for the game pack, 4 wait for
// the environment configuration (no kernel frame runs), 5 run the game. Every pack, local or given
// by URL, is fetched through the download cache.
//
// The render-error fallback: at the fourth frame whose rendering failed the engine lowers
// "RenderLevel" by one and sets "ForcedFailsafe" in the configuration file the options manager reads
// at the next start, then quits the game.
//
// ClientEngine.cpp holds construction, Init, destruction and the host's callbacks;
// ClientEngine_Loading.cpp the state machine; ClientEngine_Display.cpp the devices, display and
// cursor operations; ClientEngine_OptionsPanel.cpp the variables the options and about panels share
// with the engine; ClientEngine_PixelMaps.cpp the handles handed to the host. Main thread only.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Timer.h"

namespace Veldra::EngineCore {
class Game;
class GamePlayer;
class GFXDevice;
class GFXPixelMap;
class GFXRenderTarget;
class Kernel;
}  // namespace Veldra::EngineCore

namespace Veldra::ClientCore {

class CacheManager;
class GameManager;
class MenuContext;
class NetworkManager;
class OptionsManager;

class ClientEngine {
public:
  enum State : int {
    kStateIdle = 0,
    kStateWaitLoadingPack = 1,
    kStateRunLoadingPack = 2,
    kStateWaitGamePack = 3,
    kStateWaitEnvironment = 4,
    kStateRunGame = 5,
  };
  enum ClientType : int {
    kClientTypeEmbedded = 0,
    kClientTypePlayer = 1,
    kClientTypeOptions = 2,
    kClientTypeAbout = 3,
  };
  enum CursorShape : int { kCursorArrow = 0, kCursorHand, kCursorIBeam, kCursorCross, kCursorWait, kCursorCount };

  // The version written as "CurrentVersion" and reported at start.
  static constexpr char const kEngineVersion[] = "2.1.7.6";
  // The frames with a failed rendering that the engine lives with; the next one quits the game.
  static constexpr int kTolerableRenderErrors = 3;
  // For this long after the engine is made, the embedded client has the host redraw its window.
  static constexpr float kFrameRedrawSeconds = 3.0f;
  // Log categories of the client: loading and environment files, the system report, the
  // application, the graphics device.
  static constexpr int kLogCategoryLoading = 102;
  static constexpr int kLogCategorySystemReport = 110;
  static constexpr int kLogCategoryApplication = 113;
  static constexpr int kLogCategoryGraphicsDevice = 114;

  using QuitCallback = int (*)(void* pUserData);
  using PlayOverlayMovieCallback = bool (*)(char const* pMovie, void* pUserData);
  using StopOverlayMovieCallback = void (*)(void* pUserData);

  // State 0, reload requested (the first frame begins loading), client type 1, the timer started.
  ClientEngine();
  // Unloads the game, destroys the managers (the options manager saves the options) and shuts the
  // kernel down (ClientEngine.cpp).
  ~ClientEngine();
  ClientEngine(ClientEngine const&) = delete;
  ClientEngine& operator=(ClientEngine const&) = delete;

  // The process's engine while VoxClient_Init .. VoxClient_Shutdown; null otherwise.
  static ClientEngine* GetInstance() { return pInstance; }
  static void SetInstance(ClientEngine* pEngine) { pInstance = pEngine; }

  // Starts the kernel in player mode, makes the root folder its work path, then the options manager
  // (configuration file "VoxClient.cfg" of the player folder, log "VoxClient.log" in the root
  // folder), the window menu, the network manager, the game manager and the download cache ("Cache"
  // in the root folder); writes the version stamp and logs the system report. False when the kernel
  // is missing or runs already, or a manager cannot be made.
  bool Init();

  // Loading (ClientEngine_Loading.cpp) ------------------------------------------------------------
  // One host frame: cursor, network, file manager, one step of the loading state machine, the game
  // manager's frame and one kernel frame. True when the frame ran normally or the engine waits for
  // the environment configuration; false when stopped, ended, without a game, after a reload, and
  // when a pack failed to load.
  bool RunOneFrame();
  // Starts again from the loading-pack URI (state 1), or, without one, logs "No Loading Pack" and
  // waits for a game pack (state 3). True.
  bool BeginLoading();
  // Opens a fetched pack and prepares its game; false, logged, when the device cannot be made, the
  // pack does not open or holds no game.
  bool LoadPackFile(EngineCore::String const& sURI);
  // Drops the current game; state 0.
  void UnloadGame(bool bKeepUsers);
  // The request to load a game pack (VoxClient_LoadPack, and the kernel's pack-launch callback with
  // the engine as user data): state 3. A configuration "none" counts as none. True.
  static bool LoadPack(EngineCore::String const& sPackURI, EngineCore::String const& sConfigURI, void* pEngine);
  // Whether a configuration may be read for the game: one from the network, the one the host named,
  // or a local file ("file:/" anywhere in it, as the game manager reads it) inside the game's work
  // folder (its download cache included), with no ".." part. A game's script names any text it likes
  // in system.launch; it must not read the player's other files through it.
  bool IsReadableConfiguration(EngineCore::String const& sURI) const;

  // Display and devices (ClientEngine_Display.cpp) ------------------------------------------------
  // The window and client rectangle the engine draws into; a new window only records the
  // rectangle, the same one moves and resizes the render target (not in full screen).
  void SetGraphicContainer(void* hWindow, int iLeft, int iTop, int iRight, int iBottom);
  // The window the input device reads.
  void SetInputContainer(void* hWindow, int iLeft, int iTop, int iRight, int iBottom);
  // The device in the window at the options' geometry (or full screen); null when it cannot open.
  EngineCore::GFXDevice* CreateGraphicsDevice(void* hWindow);
  EngineCore::GFXDevice* InitGraphicsDevice(int iAntialias, int iX, int iY, int iWidth, int iHeight, int iShadowLevel,
                                            int iPostLevel, void* hWindow);
  void ApplyDisplayOptions();
  void ApplySoundOptions();
  void ApplyCacheOptions();
  void ApplyDownloadBound(unsigned int iBytes);
  // Stores the request (and tells the game); with a device, switches when the effective state
  // changes. The answer: the effective state when nothing changed, else the switch's; false without
  // a device.
  bool SetFullscreen(bool bFullscreen);
  // Alt+Enter and the window menu.
  void ToggleFullScreen();
  void SetViewportRotation(int iRotation);
  void LoadCursors();
  // First thing of every frame: the system cursor shown, hidden and shaped after the HUD's.
  void UpdateCursor();
  // The embedded client's right click: leaves full screen, or shows the window menu.
  void OnContextClick();
  // Each frame after the kernel's: the window menu shown reads its pointer and keys (and runs the
  // command chosen); otherwise, for the embedded client, a right button that went down in the window
  // since the last frame is its right click.
  void UpdateContextMenu();

  // Game callbacks (ClientEngine.cpp) -------------------------------------------------------------
  // The game's stop callback and Alt+F4: only in state 5 leaves full screen, opens the exit URL and
  // calls the host's quit callback, whose answer it gives (0 without).
  static int OnGameQuit(EngineCore::Game* pGame, void* pEngine);
  static void OnGameStopped(EngineCore::Game* pGame, void* pEngine) { OnGameQuit(pGame, pEngine); }
  static void OnGameOptionChanged(EngineCore::Game* pGame, unsigned int iOption, unsigned int iValue, void* pEngine);
  static bool OnPlayOverlayMovie(EngineCore::Game* pGame, EngineCore::String const& sMovie, void* pEngine);
  static void OnStopOverlayMovie(EngineCore::Game* pGame, void* pEngine);
  // "CurrentVersion" in the configuration file, for the embedded client in player mode.
  void WriteVersionStamp();
  // The user's trusted root certificates for signed native plug-ins: the "*.pem" files of the
  // folder kTrustedRootsFolder in the per-user player folder, then of the folder the configuration
  // file names under kTrustedRootsKey. Each folder read is logged, so that a refused plug-in can be
  // traced to a missing root.
  static constexpr char kTrustedRootsFolder[] = "TrustedRoots";
  static constexpr char kTrustedRootsKey[] = "TrustedRootsDirectory";
  void AddUserTrustRoots(EngineCore::String const& sConfigFile);

  // Pixel-map handles (ClientEngine_PixelMaps.cpp) ------------------------------------------------
  // The loaded pixel map of that name as a handle; the engine holds one reference on it until it is
  // destroyed. Null when the factory holds no such map.
  EngineCore::GFXPixelMap* AcquirePixelMapHandle(char const* pName);
  // The map behind a handle this engine gave, else null.
  EngineCore::GFXPixelMap* FindPixelMapHandle(void const* pHandle) const;

  // Fields -------------------------------------------------------------------------------------
  int GetState() const { return iState; }
  EngineCore::Kernel* GetKernel() const { return pKernel; }
  EngineCore::Game* GetGame() const { return pGame; }
  NetworkManager* GetNetworkManager() const { return pNetworkManager; }
  GameManager* GetGameManager() const { return pGameManager; }
  CacheManager* GetCacheManager() const { return pCacheManager; }
  OptionsManager* GetOptionsManager() const { return pOptionsManager; }
  MenuContext* GetMenuContext() const { return pMenu; }
  void* GetInputWindow() const { return hInputWindow; }
  void* GetGraphicWindow() const { return hGraphicWindow; }
  EngineCore::String const& GetPackURI() const { return sPackURI; }
  EngineCore::String const& GetConfigURI() const { return sConfigURI; }
  void SetLoadingPackURI(EngineCore::String const& sURI) { sLoadingPackURI = sURI; }
  EngineCore::String const& GetLoadingPackURI() const { return sLoadingPackURI; }
  void SetExitURL(EngineCore::String const& sURL) { sExitURL = sURL; }
  EngineCore::String const& GetExitURL() const { return sExitURL; }
  void SetStartupXML(EngineCore::String const& sXML) { sStartupXML = sXML; }
  // The configuration the host named with its pack (VoxClient_LoadPack); read wherever it lies.
  void SetHostConfigURI(EngineCore::String const& sURI) { sHostConfigURI = sURI; }
  EngineCore::String const& GetStartupXML() const { return sStartupXML; }
  void SetMenuLabels(EngineCore::String const& sLabels) { sMenuLabels = sLabels; }
  EngineCore::String const& GetMenuLabels() const { return sMenuLabels; }
  // A copy of the text; null or empty keeps none.
  void SetRootFolder(char const* pFolder);
  char const* GetRootFolder() const { return pRootFolder; }
  void SetClientType(int iType) { iClientType = iType; }
  int GetClientType() const { return iClientType; }
  void SetStop(bool bStop) { bStopped = bStop; }
  // The host's stop (VoxClient_Stop, VoxClient_Shutdown, destruction) and a pack that cannot run:
  // stopped, and the kernel told that it will shut down, so that what asks it from then on (a frame,
  // a resource load) knows.
  void RequestStop();
  bool IsStopped() const { return bStopped; }
  bool HasEnded() const { return bEnded; }
  // Why the engine stopped without running the pack it was given: the pack's path (or URI) and the
  // reason, as logged; empty while no load has failed.
  EngineCore::String const& GetLoadFailure() const { return sLoadFailure; }
  void SetReload(bool bReload) { bReloadRequested = bReload; }
  bool IsReloadRequested() const { return bReloadRequested; }
  void SetMenuEnabled(bool bEnabled) { bMenuEnabled = bEnabled; }
  bool IsMenuEnabled() const { return bMenuEnabled; }
  void SetQuitCallback(QuitCallback pCallback, void* pUserData) {
    pQuitCallback = pCallback;
    pQuitUserData = pUserData;
  }
  void SetPlayOverlayMovieCallback(PlayOverlayMovieCallback pCallback, void* pUserData) {
    pPlayOverlayMovieCallback = pCallback;
    pPlayOverlayMovieUserData = pUserData;
  }
  void SetStopOverlayMovieCallback(StopOverlayMovieCallback pCallback, void* pUserData) {
    pStopOverlayMovieCallback = pCallback;
    pStopOverlayMovieUserData = pUserData;
  }
  int GetRenderErrorCount() const { return iRenderErrorCount; }
  bool IsCursorShown() const { return bCursorShown; }
  bool IsCursorWanted() const { return bCursorWanted; }
  // The engine counts as full screen when the device says so.
  bool IsInFullScreen() const;

private:
  // ClientEngine_Loading.cpp
  // The folder the games' own folders lie in: the root folder, or the per-user work folder without
  // one and for an embedded client; with its '/'.
  EngineCore::String GetGamesFolder() const;
  // The player's data folders, where the bounds on the player's data measure it and where no game
  // reads: the games' folder, the player's folder (settings, log, first cache) and the per-user ones.
  void ApplyPlayerDataFolders();
  // What a failed load leaves: the failure (the pack and why) logged as an error and kept, stopped,
  // and the game told to quit.
  bool FailLoading();
  // Where the fetch of a pack stands: true once it has arrived; false while it is coming, and false
  // with sLoadFailure set when it never will (a local file that is not there, a failed download). A
  // pack by URL that nobody asked for yet is asked for here.
  bool PackArrived(EngineCore::String const& sURI, bool& bRequested);
  // After a pack that does not open: the game forgotten, the game manager without one.
  void DropGame();
  // The fourth failed render: the configuration file the options manager reads gets the lower
  // render level and the failsafe switch.
  void LowerRenderLevel();
  // The window menu, Alt+Enter, Alt+F4 and the options tool's end, after the kernel frame.
  void HandleHostKeys();
  void ReloadOptionsAfterOptionsTool();

  // ClientEngine_OptionsPanel.cpp
  // Client types 2 and 3.
  bool IsPanel() const;
  // Once the panel's pack has loaded: the system's description and the options as "VoxOption.*"
  // variables of the panel's player, with both message variables down.
  void WriteOptionsPanelVariables(EngineCore::GamePlayer& oPlayer);
  void WriteOptionsPanelSettings(EngineCore::GamePlayer& oPlayer, EngineCore::GFXDevice const* pDevice);
  // Each frame of a panel: "VoxOption.Message_ClearCacheNow" empties the whole download cache,
  // "VoxOption.Message_QuitOnOK" takes the panel's values back into the options and saves them,
  // creating the configuration file when needed. Each message is put down as it is acted on.
  void ReadOptionsPanelAnswers();

  // ClientEngine_Display.cpp
  void SetCursorShape(CursorShape eShape);
  void ShowSystemCursor(bool bShow);
  void FreeCursors();

  // ClientEngine_PixelMaps.cpp
  void ReleasePixelMapHandles();

  static ClientEngine* pInstance;

  int iState;
  EngineCore::String sPackURI;
  EngineCore::String sConfigURI;  // empty: none
  EngineCore::Kernel* pKernel;
  EngineCore::Game* pGame;  // one reference, from the game factory
  NetworkManager* pNetworkManager;
  GameManager* pGameManager;
  CacheManager* pCacheManager;
  OptionsManager* pOptionsManager;
  MenuContext* pMenu;
  void* hInputWindow;
  void* hGraphicWindow;
  int aInputRect[4];
  EngineCore::String sLoadingPackURI;
  EngineCore::String sExitURL;
  EngineCore::String sStartupXML;
  EngineCore::String sHostConfigURI;  // empty: none
  EngineCore::String sMenuLabels;
  char* pRootFolder;  // counted block, null when none
  EngineCore::String sPlayerFolder;  // the kernel's first work path: settings, log, the first cache
  bool bStopped;
  bool bEnded;
  bool bReloadRequested;
  bool bMenuEnabled;
  int iClientType;
  QuitCallback pQuitCallback;
  void* pQuitUserData;
  int iRenderErrorCount;
  PlayOverlayMovieCallback pPlayOverlayMovieCallback;
  void* pPlayOverlayMovieUserData;
  StopOverlayMovieCallback pStopOverlayMovieCallback;
  void* pStopOverlayMovieUserData;
  bool bCursorWanted;
  bool bCursorShown;
  bool bAltEnterDown = false;  // the combinations as the last frame saw them
  bool bAltF4Down = false;
  bool bRightButtonDown = false;  // as the last frame saw it
  EngineCore::String sLoadFailure;  // the pack and why it cannot run; empty while none failed
  bool bGamePackRequested = false;  // the game pack's fetch was asked of the cache
  bool bLoadingPackRequested = false;
  void* aCursors[kCursorCount];  // platform cursors, null until loaded
  EngineCore::Timer oTimer;       // seconds since the engine was made
  // The maps whose handles the host holds; one reference each.
  EngineCore::Array<EngineCore::GFXPixelMap*> aPixelMapHandles;
};

}  // namespace Veldra::ClientCore
