// The loading state machine: the frame, the start of a loading, opening a fetched pack, dropping the
// game, and the render-error fallback.

#include <cstdint>

#include "Cache/CacheManager.h"
#include "Engine/ClientEngine.h"
#include "Engine/Config.h"
#include "Engine/MenuContext.h"
#include "Engine/OptionsManager.h"
#include "Engine/SystemInfo.h"
#include "Game/GameManager.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/FileManager.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/PakFile.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Input/INPDevice.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "Network/NetworkManager.h"
#include "Network/QBINMessageBuilder.h"
#include "Platform/DebugOutput.h"
#include "Platform/FileSystem.h"
#include "Platform/WindowFrame.h"

namespace Veldra::ClientCore {

using EngineCore::FileUtils;
using EngineCore::Game;
using EngineCore::INPDevice;
using EngineCore::Kernel;
using EngineCore::Log;
using EngineCore::String;

String ClientEngine::GetGamesFolder() const {
  String sBase(pRootFolder);
  if (sBase.IsEmpty() || iClientType == kClientTypeEmbedded) sBase = SystemInfo::GetWorkDirectory();
  if (!sBase.EndsBy(String("/"))) sBase += '/';
  return sBase;
}

void ClientEngine::ApplyPlayerDataFolders() {
  String const sGames = GetGamesFolder();
  if (pGameManager) pGameManager->GetSavesBounds().SetGamesFolder(sGames);
  if (pCacheManager) {
    pCacheManager->SetGamesFolder(sGames);
    if (!sPlayerFolder.IsEmpty()) pCacheManager->SetPlayerCacheFolder(sPlayerFolder + "Cache");
  }
  if (!pKernel) return;
  EngineCore::Array<String> aFolders;
  aFolders.Add(sGames);
  if (!sPlayerFolder.IsEmpty()) aFolders.AddIfNotPresent(sPlayerFolder);
  // Where the player's settings and earlier players' saves lie, whatever the root folder.
  String const sUserFolders[] = {SystemInfo::GetEngineDirectory(), SystemInfo::GetWorkDirectory()};
  for (String const& sFolder : sUserFolders) {
    if (!sFolder.IsEmpty()) aFolders.AddIfNotPresent(sFolder);
  }
  pKernel->SetPlayerDataFolders(aFolders);
}

bool ClientEngine::BeginLoading() {
  bStopped = false;
  bEnded = false;
  bReloadRequested = false;
  sLoadFailure.Empty();
  bLoadingPackRequested = false;
  if (pKernel) {
    if (iClientType == kClientTypePlayer) pKernel->SetClientType(Kernel::kClientTypeStandalone);
    else if (iClientType == kClientTypeEmbedded) pKernel->SetClientType(Kernel::kClientTypeEmbedded);
  }
  if (!sLoadingPackURI.IsEmpty() && pCacheManager && pNetworkManager) {
    pCacheManager->LoadIncomingPack(false);
    pNetworkManager->SetHTTPRootURLIfEmpty(sLoadingPackURI);
    pCacheManager->AddPlayerPack(sLoadingPackURI);
    pCacheManager->SendFileRequest(sLoadingPackURI, pNetworkManager->BuildValidUrl(sLoadingPackURI, String()),
                                   String(), String(), nullptr, nullptr, nullptr, false);
    bLoadingPackRequested = true;
    iState = kStateWaitLoadingPack;
  } else {
    Log::Message(kLogCategoryLoading, "No Loading Pack");
    iState = kStateWaitGamePack;
  }
  return true;
}

bool ClientEngine::RunOneFrame() {
  UpdateCursor();
  if (bReloadRequested) {
    if (iState != kStateIdle && iState != kStateWaitGamePack) UnloadGame(true);
    BeginLoading();
    return false;
  }
  if (bStopped || bEnded) {
    UnloadGame(false);
    return false;
  }
  if (pNetworkManager) pNetworkManager->RunOneFrame();
  if (pKernel && pKernel->GetFileManager()) pKernel->GetFileManager()->Update();

  if (iState == kStateWaitLoadingPack) {
    if (PackArrived(sLoadingPackURI, bLoadingPackRequested)) {
      if (!LoadPackFile(sLoadingPackURI)) return FailLoading();
      EngineCore::GamePlayer* pPanelPlayer = IsPanel() && pGame ? pGame->GetCurrentPlayer() : nullptr;
      if (pPanelPlayer) {
        WriteOptionsPanelVariables(*pPanelPlayer);
      } else if (!sStartupXML.IsEmpty()) {
        Log::Message(kLogCategoryApplication, sStartupXML.GetBuffer());
        if (pGameManager) pGameManager->GetEnvironnementDocument().CreateFromString(sStartupXML.GetBuffer());
        sStartupXML.Empty();
      }
      iState = kStateRunLoadingPack;
    } else if (!sLoadFailure.IsEmpty()) {
      return FailLoading();
    }
  } else if (iState == kStateWaitGamePack) {
    if (!PackArrived(sPackURI, bGamePackRequested)) {
      if (!sLoadFailure.IsEmpty()) return FailLoading();
      // The game frame below runs what is there meanwhile (the loading pack, or nothing).
    } else {
      if (pGame) {
        if (pGame->IsRunning()) pGame->Stop();
        pGame->Release();
        pGame = nullptr;
      }
      // The game that goes takes its HTTP sessions along; its downloads end as the cache lets their
      // entries go (LoadPackFile).
      if (pNetworkManager) pNetworkManager->ClearHTTPCookies();
      if (sConfigURI == "LOCAL" || sConfigURI == "none") sConfigURI.Empty();
      if (!LoadPackFile(sPackURI)) return FailLoading();
      if (!sConfigURI.IsEmpty() && !IsReadableConfiguration(sConfigURI)) {
        Log::WarningF(kLogCategoryLoading, "%s : configuration refused (not in a folder the game may read)",
                      sConfigURI.GetBuffer());
        sLoadFailure.Format("%s: the configuration is not in a folder the game may read", sConfigURI.GetBuffer());
        return FailLoading();
      }
      if (!sConfigURI.IsEmpty() && pGameManager) pGameManager->GetEnvironnementConfig(sConfigURI);
      iState = kStateWaitEnvironment;
    }
  }
  if (iState == kStateWaitEnvironment) {
    if (sConfigURI.IsEmpty()) {
      iState = kStateRunGame;
    } else {
      // A configuration that will never come ends the launch: the player would wait for it forever.
      if (pGameManager && !pGameManager->GetEnvironnementConfigFailure().IsEmpty()) {
        sLoadFailure = pGameManager->GetEnvironnementConfigFailure();
        return FailLoading();
      }
      // The configuration is applied by the game manager's frame; no kernel frame runs meanwhile.
      if (pGameManager && !pGameManager->GetEnvironnementDocument().IsEmpty()) {
        pGameManager->RunOneFrame();
        if (pGameManager->GetEnvironnementDocument().IsEmpty()) {
          sConfigURI.Empty();
          iState = kStateRunGame;
        }
      }
      return true;
    }
  }

  if (!pGame) return false;
  if (pGameManager) pGameManager->RunOneFrame();
  if (bStopped || bEnded) return false;
  bool bRendered = false;
  if (pGame->IsRunning() && pKernel) {
    pKernel->RunOneFrame();
    bRendered = true;
  }
  // The game frame may have let the game go (its stop callback reaching the host).
  if (!pGame) return false;
  if (iState == kStateRunGame) bEnded = !pGame->IsRunning() && !pGame->IsPaused();
  if (iClientType == kClientTypeEmbedded && oTimer.GetElapsed() < kFrameRedrawSeconds) {
    // The host page lays its frame out while the game's first frames come: its window is drawn anew
    // each frame until then. The timer stops being read once past.
    oTimer.Update();
    Platform::WindowFrame::Redraw(hGraphicWindow);
  }
  if (bStopped || bEnded) return false;
  HandleHostKeys();
  if (!pGame) return false;
  ReadOptionsPanelAnswers();

  if (bRendered && pKernel && pKernel->GetLastRenderingError()) {
    ++iRenderErrorCount;
    if (iRenderErrorCount > kTolerableRenderErrors) {
      LowerRenderLevel();
      OnGameQuit(pGame, this);
      // The engine stops with the game: the count is never reset, so another frame would lower the
      // level again.
      bStopped = true;
      return false;
    }
  }
  return true;
}

void ClientEngine::DropGame() {
  if (pGame) {
    pGame->Release();
    pGame = nullptr;
  }
  if (pGameManager) pGameManager->InitGame(nullptr, String());
}

bool ClientEngine::PackArrived(String const& sURI, bool& bRequested) {
  if (!pCacheManager) return false;
  // Fetched now or found in the cache, the pack is the player's: the cache's size never refuses it,
  // nor counts it against what the game fetches later.
  if (!bRequested) pCacheManager->AddPlayerPack(sURI);
  float const fProgress = pCacheManager->GetCacheFileProgress(sURI, true);
  if (fProgress >= 1.0f) return true;
  if (fProgress <= -2.0f) {
    sLoadFailure.Format("%s: the download failed", sURI.GetBuffer());
    return false;
  }
  if (fProgress >= 0.0f) return false;
  if (sURI.BeginsBy("file://")) {
    // A local file is there or not: nothing will bring it later.
    String const sPath = FileUtils::WithoutFileScheme(sURI);
    if (FileUtils::DirectoryExists(sPath)) sLoadFailure.Format("%s: is a folder, not a game pack", sPath.GetBuffer());
    else if (!FileUtils::FileExists(sPath)) sLoadFailure.Format("%s: no such file", sPath.GetBuffer());
    return false;
  }
  // A pack by URL is fetched once; what the cache then says is waited for.
  if (!bRequested && pNetworkManager) {
    bRequested = true;
    pCacheManager->SendFileRequest(sURI, pNetworkManager->BuildValidUrl(sURI, String()), String(), String(), nullptr,
                                   nullptr, nullptr, false);
  }
  return false;
}

bool ClientEngine::IsReadableConfiguration(String const& sURI) const {
  if (sURI.FindFirst("file:/") < 0 || sURI == sHostConfigURI) return true;
  String sPath(sURI);
  FileUtils::ConvertToValidFileName(sPath);
  if (sPath.IsEmpty() || sPath[0] != '/' || !FileUtils::IsContainedRelativePath(sPath.Mid(1, String::kToEnd))) {
    return false;
  }
  // The game's work folder, which holds its download cache too. Only a whole path names a folder
  // here, and the folder's own name is no file inside it.
  String sFolder = pKernel ? pKernel->GetWorkPath() : String();
  if (sFolder.IsEmpty() || sFolder[0] != '/') return false;
  if (!sFolder.EndsBy(String("/"))) sFolder += '/';
  return sPath.GetLength() > sFolder.GetLength() && sPath.BeginsBy(sFolder);
}

bool ClientEngine::FailLoading() {
  if (sLoadFailure.IsEmpty()) sLoadFailure = "the pack cannot be played";
  Log::Error(kLogCategoryLoading, sLoadFailure.GetBuffer());
  RequestStop();
  OnGameQuit(nullptr, this);
  return false;
}

void ClientEngine::HandleHostKeys() {
  UpdateContextMenu();
  if ((iClientType == kClientTypeEmbedded || iClientType == kClientTypePlayer) && pMenu &&
      pMenu->PollOptionsToolEnded()) {
    ReloadOptionsAfterOptionsTool();
  }
  if (iClientType != kClientTypePlayer || !pKernel) return;
  INPDevice* pInput = pKernel->GetInputDevice();
  if (!pInput || !pInput->IsInitialized()) return;
  bool const bAlt = pInput->IsKeyDown(INPDevice::kKeyLAlt);
  // The keys are read as they are held: a combination acts once when it goes down, not once per
  // frame while it is held.
  bool const bAltEnter = bAlt && pInput->IsKeyDown(INPDevice::kKeyReturn);
  bool const bAltF4 = bAlt && pInput->IsKeyDown(static_cast<unsigned char>(INPDevice::kKeyF1 + 3));
  bool const bToggle = bAltEnter && !bAltEnterDown;
  bool const bQuit = bAltF4 && !bAltF4Down;
  bAltEnterDown = bAltEnter;
  bAltF4Down = bAltF4;
  if (bToggle) ToggleFullScreen();
  if (bQuit) OnGameQuit(pGame, this);
}

void ClientEngine::ReloadOptionsAfterOptionsTool() {
  if (!pOptionsManager) return;
  pOptionsManager->LoadRegistryState(String(), true);
  ApplyDisplayOptions();
  ApplySoundOptions();
  ApplyCacheOptions();
}

// The level is written where the options manager reads it at the next start (its own configuration
// file), and lowered in the manager as well, whose save at shut-down would otherwise write the old
// level back.
void ClientEngine::LowerRenderLevel() {
  if (!pOptionsManager) return;
  int const iLevel = static_cast<int>(pOptionsManager->GetRenderLevel());
  if (iLevel <= 0) return;
  GraphicOptions& oGraphics = pOptionsManager->GetGraphicOptions();
  oGraphics.SetRenderLevel(static_cast<GraphicOptions::eRender>(iLevel - 1));
  String const& sFile = pOptionsManager->GetConfigFileName();
  if (sFile.IsEmpty()) return;
  Config oConfig(true, sFile);
  oConfig.SetIntValue(String("RenderLevel"), iLevel - 1);
  oConfig.SetIntValue(String("ForcedFailsafe"), 1);
  oConfig.Save();
}

bool ClientEngine::LoadPackFile(String const& sURI) {
  Platform::DebugOutput::Write("LoadPackFile\n");
  Log::MessageF(kLogCategoryLoading, "Loading %s", sURI.GetBuffer());
  if (pNetworkManager) pNetworkManager->SetHTTPRootURLIfEmpty(sLoadingPackURI);
  String const sName = FileUtils::WithoutFileScheme(sURI);
  if (!pKernel || !pKernel->IsInitialized()) {
    sLoadFailure.Format("%s: cannot be played: the engine is not started", sName.GetBuffer());
    return false;
  }

  // A file that is no pack at all is refused before the devices are started for it: a window, a
  // context and a sound device made for nothing would only delay saying so.
  String const sLocalPath = pCacheManager ? pCacheManager->GetCacheFileLocalPath(sURI) : sURI;
  unsigned int const iHeaderSize = pCacheManager ? pCacheManager->GetCacheFileHeaderSize(sURI) : 0;
  if (!EngineCore::PakFile::IsValid(sLocalPath, iHeaderSize)) {
    Log::MessageF(kLogCategoryLoading, "%s failed to load", sURI.GetBuffer());
    std::uint64_t iSize = 0;
    if (!Platform::FileSystem::GetFileSize(sLocalPath.GetBuffer(), iSize)) {
      sLoadFailure.Format("%s: cannot be read", sName.GetBuffer());
    } else if (iSize <= iHeaderSize) {
      sLoadFailure.Format("%s: is empty, not a game pack", sName.GetBuffer());
    } else {
      sLoadFailure.Format("%s: is not a game pack, or a damaged one", sName.GetBuffer());
    }
    DropGame();
    return false;
  }

  EngineCore::GFXDevice* pDevice = pKernel->GetGraphicsDevice();
  if (pDevice && !pDevice->IsInitialized()) {
    if (!CreateGraphicsDevice(hGraphicWindow)) {
      Log::ErrorF(kLogCategoryGraphicsDevice, "%s[HTTP]VENDOR=%s", "Cannot create Graphics Device",
                  EngineCore::GFXDevice::DetectPrimaryDisplayAdapter());
      sLoadFailure.Format("%s: cannot be played: no OpenGL context could be made in the window", sName.GetBuffer());
      return false;
    }
    ApplyDisplayOptions();
  }

  if (INPDevice* pInput = pKernel->GetInputDevice()) {
    if (!pInput->IsInitialized()) pInput->Init();
    LoadCursors();
    void* hWindow = hInputWindow;
    if (!hWindow && pDevice && pDevice->GetDefaultRenderTarget()) hWindow = pDevice->GetDefaultRenderTarget()->GetWindow();
    pInput->SetWindow(hWindow);
    pInput->EnableMouseHandling();
    pInput->EnableKeyboardHandling();
    pInput->EnableJoypadHandling();
  }

  if (EngineCore::SNDDevice* pSound = pKernel->GetSoundDevice()) {
    if (!pSound->IsInitialized()) pSound->Init();
    ApplySoundOptions();
  }

  EngineCore::GameFactory* pFactory = pKernel->GetGameFactory();
  String sGameName = pFactory ? pFactory->GetRootDirectory() : String(EngineCore::GameFactory::kDefaultRootDirectory);
  // The pack's native plug-ins go to a folder of its own, named after where the pack came from (its
  // application folder, unless the game names itself by a network identifier): never the work folder
  // of the game that launched it, whose scripts may write there.
  String const sBase = GetGamesFolder();
  ApplyPlayerDataFolders();
  unsigned int const iURIKey = EngineCore::Crc32::Compute(sURI.GetLength(), sURI.GetBuffer());
  String sPluginFolder;
  sPluginFolder.Format("%s%.8x", sBase.GetBuffer(), iURIKey);
  EngineCore::PakFile* pPack = nullptr;
  if (!EngineCore::NewObject(pPack) ||
      !pPack->LoadPakFile(sLocalPath, &sGameName, String("gam"), iHeaderSize, &sPluginFolder)) {
    Log::MessageF(kLogCategoryLoading, "%s failed to load", sURI.GetBuffer());
    sLoadFailure.Format("%s: is not a game pack, or a damaged one", sName.GetBuffer());
    EngineCore::DeleteObject(pPack);
    DropGame();
    return false;
  }
  Log::MessageF(kLogCategoryLoading, "%s loaded", sURI.GetBuffer());
  pPack->SetUsePakSystem(true);
  if (!pKernel->GetFileManager() || !pKernel->GetFileManager()->AddPakFile(pPack)) {
    EngineCore::DeleteObject(pPack);
    sLoadFailure.Format("%s: cannot be played: the pack could not be opened for reading", sName.GetBuffer());
    return false;
  }

  pGame = pFactory ? pFactory->GetGame(sGameName) : nullptr;
  if (!pGame) {
    Log::ErrorF(kLogCategoryApplication, "%s : %s", "Cannot load Application", sGameName.GetBuffer());
    sLoadFailure.Format("%s: holds no game that can be loaded", sName.GetBuffer());
    return false;
  }
  if (!sPluginFolder.IsEmpty()) pGame->SetNativePluginsDirectory(sPluginFolder);

  // The application folder: the game's own folder below the root, named by its network identifier
  // (or the CRC-32 of where it came from), becomes the kernel's work path.
  unsigned int const iKey = pGame->GetNetworkID() ? pGame->GetNetworkID() : iURIKey;
  String sAppKey;
  sAppKey.Format("%.8x/", iKey);
  SystemInfo::SetAppKey(sAppKey);
  pKernel->SetWorkPath(sBase + sAppKey);

  bool const bLoadingPack = iState == kStateWaitLoadingPack;
  if (pCacheManager) pCacheManager->InitGame(bLoadingPack ? String() : sURI);
  pGame->SetOption(Game::kOptionFullscreen, pOptionsManager && pOptionsManager->GetFullScreenState() ? 1u : 0u, false);
  pGame->SetOptionCallback(&ClientEngine::OnGameOptionChanged, this);
  pGame->SetPackPath(sLocalPath);
  Log::MessageF(kLogCategoryApplication, "Application Pack Path : %s (from %s)", pGame->GetPackPath().GetBuffer(),
                sURI.GetBuffer());
  pGame->SetPlayOverlayExternalMovieCallback(pPlayOverlayMovieCallback ? &ClientEngine::OnPlayOverlayMovie : nullptr,
                                             pPlayOverlayMovieCallback ? this : nullptr);
  pGame->SetStopOverlayExternalMovieCallback(pStopOverlayMovieCallback ? &ClientEngine::OnStopOverlayMovie : nullptr,
                                             pStopOverlayMovieCallback ? this : nullptr);
  ApplyCacheOptions();
  if (pCacheManager) pCacheManager->LoadIncomingPack(!bLoadingPack);
  pGame->SetStopCallback(&ClientEngine::OnGameStopped, this);
  if (pGameManager) pGameManager->InitGame(pGame, bLoadingPack ? String() : sURI);
  return true;
}

void ClientEngine::UnloadGame(bool bKeepUsers) {
  Game* pOldGame = pGame;
  pGame = nullptr;
  iState = kStateIdle;
  if (pGameManager) {
    pGameManager->Reset(bKeepUsers);
    // Detached before the game goes, so that the manager never reaches a game already freed.
    pGameManager->InitGame(nullptr, String());
  }
  if (pOldGame) {
    if (pOldGame->IsRunning()) pOldGame->Stop();
    // Nothing of this engine is reached from a game that others may still hold.
    pOldGame->SetPlayOverlayExternalMovieCallback(nullptr, nullptr);
    pOldGame->SetStopOverlayExternalMovieCallback(nullptr, nullptr);
    pOldGame->SetStopCallback(nullptr, nullptr);
    pOldGame->SetOptionCallback(nullptr, nullptr);
    pOldGame->Release();
  }
  if (pCacheManager) pCacheManager->InitGame(String());
  sPackURI.Empty();
  sConfigURI.Empty();
  QBINMessageBuilder::oProcessCommandBuffer.Empty();
  QBINMessageBuilder::oProcessBuffer.Empty();
}

}  // namespace Veldra::ClientCore
