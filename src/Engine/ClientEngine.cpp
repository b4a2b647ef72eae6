/*
 * Brings the player's engine up and down and passes events between the kernel, the running game
 * and the host. Init starts the kernel, then makes the options, menu, network, game and cache
 * managers and hands them to one another; the destructor takes them apart in an order that
 * respects those links. The root folder and client type must be set before Init, which derives the
 * work path from them. The static callbacks get the engine back through their user pointer.
 * LoadPack only records what to load and changes iState, and OnGameQuit acts only while a game
 * runs.
 */
#include "Engine/ClientEngine.h"

#include "Cache/CacheManager.h"
#include "Engine/Config.h"
#include "Engine/MenuContext.h"
#include "Engine/OptionsManager.h"
#include "Engine/SystemInfo.h"
#include "External/LuaMemoryPools.h"
#include "Game/GameManager.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/CodeSigning.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "Network/NetworkManager.h"
#include "Platform/Cursor.h"
#include "Platform/DebugOutput.h"

namespace Veldra::ClientCore {

using EngineCore::Game;
using EngineCore::Kernel;
using EngineCore::Log;
using EngineCore::String;

ClientEngine* ClientEngine::pInstance = nullptr;

// Creates nothing: the null pointers tell the destructor what Init got round to making, so an
// engine that was never started can be destroyed too.
ClientEngine::ClientEngine()
    : iState(kStateIdle),
      pKernel(nullptr),
      pGame(nullptr),
      pNetworkManager(nullptr),
      pGameManager(nullptr),
      pCacheManager(nullptr),
      pOptionsManager(nullptr),
      pMenu(nullptr),
      hInputWindow(nullptr),
      hGraphicWindow(nullptr),
      aInputRect{0, 0, 0, 0},
      pRootFolder(nullptr),
      bStopped(false),
      bEnded(false),
      bReloadRequested(true),
      bMenuEnabled(true),
      iClientType(kClientTypePlayer),
      pQuitCallback(nullptr),
      pQuitUserData(nullptr),
      iRenderErrorCount(0),
      pPlayOverlayMovieCallback(nullptr),
      pPlayOverlayMovieUserData(nullptr),
      pStopOverlayMovieCallback(nullptr),
      pStopOverlayMovieUserData(nullptr),
      bCursorWanted(true),
      bCursorShown(true),
      aCursors{} {}

ClientEngine::~ClientEngine() {
  RequestStop();
  // The game goes first, while the managers still exist.
  if (pGame) UnloadGame(false);
  ReleasePixelMapHandles();
  SystemInfo::SetAppKey(String());
  // The kernel outlives the engine: the folders it refuses to scripts were this engine's.
  if (pKernel) pKernel->SetPlayerDataFolders(EngineCore::Array<String>());
  // The network manager was given the game manager in Init, so it is deleted before it.
  EngineCore::DeleteObject(pNetworkManager);
  // The cache writes nothing more, but it must not keep a bound that goes with the game manager.
  if (pCacheManager) pCacheManager->SetSavesBounds(nullptr);
  EngineCore::DeleteObject(pGameManager);
  EngineCore::DeleteObject(pCacheManager);
  if (pOptionsManager) {
    // The stamp asks the options manager for the config file's name, so it has to be written
    // before that manager goes.
    WriteVersionStamp();
    EngineCore::DeleteObject(pOptionsManager);
  }
  EngineCore::DeleteObject(pMenu);
  // The system cursor outlasts this engine and must not stay hidden.
  if (!bCursorShown) ShowSystemCursor(true);
  FreeCursors();
  if (pKernel) {
    // The kernel holds this engine as the callback's user pointer, which would dangle after the
    // destructor.
    pKernel->SetPackLaunchCallback(nullptr, nullptr);
    if (pKernel->IsInitialized()) pKernel->Shutdown();
  }
  EngineCore::FreeArray(pRootFolder);
}

void ClientEngine::RequestStop() {
  bStopped = true;
  // Only the kernel this engine started: its shut-down clears the request again, which nothing
  // would do for a kernel that never ran.
  if (pKernel && pKernel->IsInitialized()) pKernel->SetWillShutdown();
}

// Keeps a private copy, terminator included. The old copy is freed first, so pFolder must not
// point into it. An empty name leaves no folder, and Init then falls back to the engine's
// directory.
void ClientEngine::SetRootFolder(char const* pFolder) {
  EngineCore::FreeArray(pRootFolder);
  String sFolder(pFolder);
  if (sFolder.IsEmpty()) return;
  unsigned int const iLength = sFolder.GetLength();
  if (EngineCore::AllocArray(iLength + 1, pRootFolder)) {
    for (unsigned int i = 0; i <= iLength; ++i) pRootFolder[i] = sFolder.GetBuffer()[i];
  }
}

// Each step uses what the earlier ones made. On false, whatever already exists stays in the
// members and is left to the destructor.
bool ClientEngine::Init() {
  Platform::DebugOutput::Write("------------------------\nClientEngine::Init\n------------------------\n");
  Kernel* pTheKernel = Kernel::GetInstance();
  if (!pTheKernel || pTheKernel->IsInitialized()) return false;
  // Stored only after the test above: an engine refused because the kernel already runs keeps a
  // null pKernel, and so its destructor cannot shut down that kernel.
  pKernel = pTheKernel;
  pKernel->Init(Kernel::kModePlayer);
  iRenderErrorCount = 0;

  String sRoot(pRootFolder);
  // An embedded client uses the engine's directory even when a root folder was set.
  if (sRoot.IsEmpty() || iClientType == kClientTypeEmbedded) {
    sRoot = SystemInfo::GetEngineDirectory();
  } else if (!sRoot.EndsBy(String("/"))) {
    // File and folder names are joined to this path without a separator, so it must end in a
    // slash.
    sRoot += '/';
  }
  EngineCore::FileUtils::CreateDirectoryA(sRoot);
  pKernel->SetWorkPath(sRoot);
  sPlayerFolder = sRoot;

  // No cache answers the file layer until the download cache registers its own.
  EngineCore::File::SetOpenCacheFileCallback(nullptr, nullptr);
  EngineCore::File::SetCloseCacheFileCallback(nullptr, nullptr);
  pKernel->SetPackLaunchCallback(&ClientEngine::LoadPack, this);

  if (!EngineCore::NewObject(pOptionsManager)) return false;
  String const sLogFile = pKernel->GetWorkPath() + "VoxClient.log";
  String const sEngineDirectory = SystemInfo::GetEngineDirectory();
  // Without an engine directory the name stays empty; a bare file name would be looked up in the
  // current directory.
  String const sConfigFile = sEngineDirectory.IsEmpty() ? String() : sEngineDirectory + "VoxClient.cfg";
  pOptionsManager->SetSpecifigConfig(sConfigFile);
  pOptionsManager->GetToolsOptions().SetLogPath(sLogFile);
  pOptionsManager->GetToolsOptions().SetShowLog(true);
  pOptionsManager->Init(pKernel);
  // Before any game makes its script state.
  EngineCore::LuaMemoryPools::SetBudget(std::size_t(pOptionsManager->GetMaxScriptMemoryInMB()) << 20);
  AddUserTrustRoots(sConfigFile);

  if (!EngineCore::NewObject(pMenu)) return false;
  pMenu->InitControls(this);

  pNetworkManager = NetworkManager::GetNewNetworkManager();
  if (!pNetworkManager || !EngineCore::NewObject(pGameManager)) return false;
  // The two managers refer to each other, so the network manager receives the game manager before
  // that one is initialised.
  pNetworkManager->Init(pKernel, pGameManager);
  pGameManager->Init(pNetworkManager);
  // This refers to an object owned by the game manager. The cache manager gets its address below,
  // which is why the destructor clears that pointer before deleting the game manager.
  SavesBounds& oSaves = pGameManager->GetSavesBounds();
  // Widened to 64 bits before the shift: 4096 MB shifted in 32 bits would wrap to 0. The two
  // limits below do the same.
  oSaves.SetMaxGameBytes(std::uint64_t(pOptionsManager->GetMaxEnvironmentSizeInMB()) << 20);
  oSaves.SetMaxScreenshotBytes(std::uint64_t(pOptionsManager->GetMaxScreenshotsSizeInMB()) << 20);
  oSaves.SetMaxAllGamesBytes(std::uint64_t(pOptionsManager->GetMaxSavesSizeInMB()) << 20);
  pNetworkManager->SetClientType(iClientType);

  if (!EngineCore::NewObject(pCacheManager)) return false;
  pCacheManager->Init(pNetworkManager, pKernel);
  pCacheManager->SetCachePath(pKernel->GetWorkPath() + "Cache");
  pCacheManager->SetGameKey(String());
  pCacheManager->SetClearCacheOnQuit(pOptionsManager->GetCacheOptions().GetEmptyCacheOnQuit());
  pCacheManager->SetMaxCacheSize(pOptionsManager->GetCacheOptions().GetCacheSize());
  pCacheManager->SetSavesBounds(&oSaves);
  ApplyPlayerDataFolders();
  // Before the first pack is fetched.
  ApplyDownloadBound(pOptionsManager->GetCacheOptions().GetMaxDownloadSize());

  WriteVersionStamp();

  unsigned int const iProcessors = SystemInfo::GetNumberOfProcessors();
  for (unsigned int i = 0; i < iProcessors; ++i) {
    Log::MessageF(kLogCategorySystemReport, "Processor %i :", static_cast<int>(i));
    Log::MessageF(kLogCategorySystemReport, "Processor Type : %s", SystemInfo::GetProcessorType(i).GetBuffer());
    Log::MessageF(kLogCategorySystemReport, "Processor Speed : %s", SystemInfo::GetProcessorSpeed(i).GetBuffer());
  }
  Log::MessageF(kLogCategorySystemReport, "Display Settings : %s", SystemInfo::GetDisplaySettings().GetBuffer());
  Log::MessageF(kLogCategorySystemReport, "OSVersion : %s", SystemInfo::GetOSVersion().GetBuffer());
  Log::MessageF(kLogCategorySystemReport, "Plugin Version release : %s", kEngineVersion);
  return true;
}

// Reads roots from up to two folders, one beside the engine and one named in the config file, and
// skips an empty name. Finding none is only logged and does not stop Init.
void ClientEngine::AddUserTrustRoots(String const& sConfigFile) {
  String const sEngineDirectory = SystemInfo::GetEngineDirectory();
  String aFolders[2];
  if (!sEngineDirectory.IsEmpty()) aFolders[0] = sEngineDirectory + kTrustedRootsFolder;
  Config oConfig(!sConfigFile.IsEmpty(), sConfigFile);
  oConfig.GetStringValue(String(kTrustedRootsKey), aFolders[1]);
  for (String const& sFolder : aFolders) {
    if (sFolder.IsEmpty()) continue;
    unsigned int const iAdded = EngineCore::CodeSigning::AddTrustRootsFromFolder(sFolder);
    Log::MessageF(kLogCategoryLoading, "Trusted root certificates read from %s : %u", sFolder.GetBuffer(), iAdded);
  }
  if (EngineCore::CodeSigning::GetTrustRootCount() == 0) {
    // A message, not a warning: most games have no plug-in, and a player without roots is usual.
    Log::MessageF(kLogCategoryLoading,
                  "No trusted root certificate : signed native plugins will be refused (roots are read from the "
                  "\"*.pem\" files of %s%s and of the folder named by %s in %s)",
                  sEngineDirectory.GetBuffer(), kTrustedRootsFolder, kTrustedRootsKey, sConfigFile.GetBuffer());
  }
}

// Only an embedded client on a kernel in player mode leaves a stamp. It is called from both Init
// and the destructor, so it has to cope with a missing kernel or options manager; without a file
// name from the options it uses the default config file.
void ClientEngine::WriteVersionStamp() {
  if (!pKernel || pKernel->GetMode() != Kernel::kModePlayer || iClientType != kClientTypeEmbedded) return;
  String const sFile = pOptionsManager ? pOptionsManager->GetConfigFileName() : String();
  Config oConfig(true, sFile.IsEmpty() ? Config::GetDefaultConfigFile() : sFile);
  oConfig.SetStringValue(String("CurrentVersion"), String(kEngineVersion));
  oConfig.Save();
}

// The kernel calls this with the engine registered in Init. It loads nothing itself: it stores the
// addresses, marks the pack as not yet requested and moves to the waiting state. The word "none"
// stands for having no configuration.
bool ClientEngine::LoadPack(String const& sPackURI, String const& sConfigURI, void* pEngine) {
  auto* pThis = static_cast<ClientEngine*>(pEngine);
  if (!pThis) return false;
  pThis->sPackURI = sPackURI;
  pThis->sConfigURI = sConfigURI == "none" ? String() : sConfigURI;
  pThis->bGamePackRequested = false;
  pThis->iState = kStateWaitGamePack;
  return true;
}

// A quit reported in any state but kStateRunGame is ignored and answers 0. Fullscreen is left
// before the exit page is opened and the host is told. The host's answer is passed on, or 0 if it
// registered no callback.
int ClientEngine::OnGameQuit(Game*, void* pEngine) {
  auto* pThis = static_cast<ClientEngine*>(pEngine);
  if (!pThis || pThis->iState != kStateRunGame) return 0;
  pThis->SetFullscreen(false);
  if (pThis->pNetworkManager && !pThis->sExitURL.IsEmpty()) {
    pThis->pNetworkManager->GetHTTPConnectionManager()->OpenURL(pThis->sExitURL, String("_self"));
  }
  return pThis->pQuitCallback ? pThis->pQuitCallback(pThis->pQuitUserData) : 0;
}

// Applies an option the game changed to the part it concerns. Each target is tested first because
// it may not exist, and other options are ignored.
void ClientEngine::OnGameOptionChanged(Game*, unsigned int iOption, unsigned int iValue, void* pEngine) {
  auto* pThis = static_cast<ClientEngine*>(pEngine);
  if (!pThis) return;
  OptionsManager* pOptions = pThis->pOptionsManager;
  switch (iOption) {
    case Game::kOptionFullscreen:
      pThis->SetFullscreen(iValue != 0);
      break;
    case Game::kOptionNetworkStreams:
      if (pThis->pNetworkManager) {
        pThis->pNetworkManager->GetHTTPConnectionManager()->SetHTTPChannel(static_cast<short>(iValue));
      }
      // Channel 0 turns the cache's validation off. The value is read as a signed short, so
      // 0xFFFFFFFF counts as -1 and turns it off as well.
      if (pThis->pCacheManager) pThis->pCacheManager->UseW3CValidation(static_cast<short>(iValue) > 0);
      break;
    case Game::kOptionViewportRotation:
      if (pOptions) pOptions->GetGraphicOptions().SetViewportRotation(static_cast<int>(iValue));
      break;
    case Game::kOptionFullscreenWidth:
      if (pOptions) pOptions->GetGraphicOptions().SetFullWidth(static_cast<unsigned short>(iValue));
      break;
    case Game::kOptionFullscreenHeight:
      if (pOptions) pOptions->GetGraphicOptions().SetFullHeight(static_cast<unsigned short>(iValue));
      break;
    default:
      break;
  }
}

// False tells the game that no movie was started, as when the host registered no callback. The
// name is the caller's own buffer, so a host that wants to keep it has to copy it.
bool ClientEngine::OnPlayOverlayMovie(Game*, String const& sMovie, void* pEngine) {
  auto* pThis = static_cast<ClientEngine*>(pEngine);
  if (!pThis || !pThis->pPlayOverlayMovieCallback) return false;
  return pThis->pPlayOverlayMovieCallback(sMovie.GetBuffer(), pThis->pPlayOverlayMovieUserData);
}

// Stopping reports nothing back, so without a host callback the request is simply dropped.
void ClientEngine::OnStopOverlayMovie(Game*, void* pEngine) {
  auto* pThis = static_cast<ClientEngine*>(pEngine);
  if (pThis && pThis->pStopOverlayMovieCallback) pThis->pStopOverlayMovieCallback(pThis->pStopOverlayMovieUserData);
}

}  // namespace Veldra::ClientCore
