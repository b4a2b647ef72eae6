// The game's construction and destruction, its identity, the host's part in the current user's
// environment, the overlay movie and the host callbacks.

#include "HighLevel/Game/Game.h"

#include <cmath>

#include "EditionLevel/GameEditionData.h"
#include "HighLevel/AI/AIStack.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scripting/AINativeAPI.h"
#include "Kernel/Kernel.h"
#include "Kernel/KernelNetworkInfos.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Movie/MOVPlayer.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

// What a reloading AI model asks: the first game's AI stack forgets it, so that its script table is
// built again when one of its instances is next called.
void ForgetReloadedModel(AIModel* pModel) {
  // The hook receives only the model, so the game is looked up through the kernel's factory;
  // without a factory, a game or an AI stack the request is dropped.
  GameFactory* pFactory = Game::GetFactory();
  Game* pFirst = pFactory ? pFactory->GetGameAt(0) : nullptr;
  if (pFirst && pFirst->GetAIStack()) pFirst->GetAIStack()->UnregisterAIModel(pModel);
}

// What AI values ask of the current game: its objects by ID.
Object* FindCurrentGameObject(unsigned int iObjectID, unsigned int iSceneID) {
  // The pair of IDs follows GetObjectA's convention: a scene ID of 0 means a runtime object of the
  // current game, any other value an object of that referenced scene.
  Game* pGame = Kernel::GetInstance()->GetCurrentGame();
  return pGame ? pGame->GetObjectA(iObjectID, iSceneID) : nullptr;
}

unsigned int GetObjectID(Object const* pObject) { return pObject->GetID(); }

// False for an object in no scene, with iSceneID left as the caller set it, so the answer must be
// tested before the ID is used.
bool GetObjectSceneID(Object const* pObject, unsigned int& iSceneID) {
  if (!pObject->GetScene()) return false;
  iSceneID = pObject->GetScene()->GetID();
  return true;
}

// The defaults the constructor applies, in this order; the other options start at 0 unapplied.
struct OptionDefault {
  unsigned int iOption;
  unsigned int iValue;
};
// An option missing here, such as kOptionFullscreen, keeps the 0 from aOptions{} and is not pushed
// to any device by the constructor.
constexpr OptionDefault kAppliedDefaults[] = {
    {Game::kOptionTexturesQuality, 1},
    {Game::kOptionSwapInterval, 0},
    {Game::kOptionTerrainsQuality, 0},
    {Game::kOptionNetworkStreams, 1},
    {Game::kOptionShadersQuality, 2},
    {Game::kOptionViewportRotation, 0},
    {Game::kOptionAutomaticVirtualKeyboard, 0},
    {Game::kOptionDynamicShadowsBufferCount, 4},
    {Game::kOptionDynamicShadowsBufferSize, 1024},
    {Game::kOptionDynamicShadowsScreenSpaceBlur, 1},
    {Game::kOptionDynamicShadowsPCFSampleCount, 0},
    {Game::kOptionDynamicShadowsConstantSampling, 0},
    {Game::kOptionHardwareOcclusion, 1},
    {Game::kOptionRenderingEnabled, 1},
};

}  // namespace

// The callback pointers must be null before the body runs, because applying an option calls the
// option callback. The current user ID 0xFFFFFFFF differs from the default ID 0, so the game
// starts without a current user. The frame times start at 0.03 s rather than 0, which reads as
// about 33 frames per second until real samples replace it.
Game::Game()
    : bRunning(false),
      bPaused(false),
      pMessageManager(nullptr),
      pAIStack(nullptr),
      pEditionData(nullptr),
      pCurrentRenderer(nullptr),
      iCurrentPlayerID(0xFFFFFFFF),
      iDefaultPlayerID(0),
      pCurrentPlayerScene(nullptr),
      pPreloadingScene(nullptr),
      iNextRuntimeObjectID(kFirstRuntimeObjectID),
      pPlayerMainObjectModel(nullptr),
      pPlayerMainCameraModel(nullptr),
      fLastFrameTime(0.03f),
      fAverageFrameTime(0.03f),
      fTotalFrameTime(0.0f),
      iCurrentFrame(0),
      iParentalLevel(0),
      aOptions{},
      iNetworkID(0),
      pOverlayMovie(nullptr),
      pPlayerSceneChangedCallback(nullptr),
      pPlayerSceneChangedUserData(nullptr),
      pPlayerEnvironmentSaveCallback(nullptr),
      pPlayerEnvironmentSaveUserData(nullptr),
      pPlayerEnvironmentLoadCallback(nullptr),
      pPlayerEnvironmentLoadUserData(nullptr),
      pPlayerEnvironmentVariableSaveCallback(nullptr),
      pPlayerEnvironmentVariableSaveUserData(nullptr),
      pPlayerEnvironmentVariableLoadCallback(nullptr),
      pPlayerEnvironmentVariableLoadUserData(nullptr),
      pPlayerFileSaveCallback(nullptr),
      pPlayerFileSaveUserData(nullptr),
      pStopCallback(nullptr),
      pStopUserData(nullptr),
      pPlayOverlayExternalMovieCallback(nullptr),
      pPlayOverlayExternalMovieUserData(nullptr),
      pStopOverlayExternalMovieCallback(nullptr),
      pStopOverlayExternalMovieUserData(nullptr),
      pOptionCallback(nullptr),
      pOptionUserData(nullptr) {
  Kernel* pKernel = Kernel::GetInstance();
  oFrameTimer.Reset();
  sNativePluginsDirectory = pKernel->GetWorkPath() + "Plugins/";
  // No host callback can be set yet, so these defaults reach the devices without the host hearing
  // of them.
  for (OptionDefault const& oDefault : kAppliedDefaults) SetOption(oDefault.iOption, oDefault.iValue, true);
  NewObject(pMessageManager);
  // In the player too: the game file's edition section is read into it.
  NewObject(pEditionData);
  if (NewObject(pAIStack)) {
    pAIStack->LoadScriptAPI(pKernel->GetAIScriptAPI());
    // The kernel's engine-function table is filled by the first game only.
    if (pKernel->GetAINativeAPI()) pAIStack->LoadNativeAPI(pKernel->GetAINativeAPI());
  }
  // In the editor the work path serves as the pack folder; in other modes the folder stays empty
  // until SetPackPath.
  if (pKernel->GetMode() == Kernel::kModeEditor) sPackDirectory = pKernel->GetWorkPath();
  // Both hooks are set again by each new game, with the same functions. These keep no game pointer
  // and look the game up at each call, so they stay valid after this game is destroyed.
  KernelSettings::SetAIModelUnregisterFunction(&ForgetReloadedModel);
  KernelSettings::SetObjectAccess({&FindCurrentGameObject, &GetObjectID, &GetObjectSceneID});
}

Game::~Game() {
  // An average below a microsecond counts as no measurement and logs 0, which avoids dividing by
  // zero; 0.03 s logs about 33.3.
  Log::MessageF(kLogCategoryNone, "Average FPS : %f",
                std::fabs(fAverageFrameTime) < 0.000001f ? 0.0 : 1.0 / double(fAverageFrameTime));
  // The host's stop callback runs here even when nothing plays, so this comes first, while the
  // game is still whole.
  StopOverlayMovie();
  // Must precede the loop that destroys the users: the scene change needs the current user, whose
  // main object and camera have to leave the scene.
  SetCurrentPlayerScene(nullptr);
  while (!oPlayers.IsEmpty()) DestroyPlayer(*oPlayers.GetKeyAt(0));
  // Without a current user the scene change above does nothing: the game's reference of the current
  // scene must still go.
  RefCounter::SetHeld(pCurrentPlayerScene, static_cast<Scene*>(nullptr));
  // Holds no reference, so it is only cleared, before the referenced scenes are let go below.
  pPreloadingScene = nullptr;
  // Destroying an object also takes it out of its scene and the message queue, so this has to run
  // before the scenes and the message manager go.
  DestroyAllRuntimeObjects();
  RemoveAllObjectModelsForcedToBeLoaded();
  RemoveAllResourcesForcedToBeLoaded();
  RemoveAllPlayerMainAIModels();
  SetPlayerMainObjectModel(nullptr);
  SetPlayerMainCameraModel(nullptr);
  pCurrentRenderer = nullptr;
  RemoveAllReferencedScenes();
  DeleteObject(pEditionData);
  DeleteObject(pMessageManager);
  // UnregisterAllNativePlugins does nothing while this flag is set. The plug-ins are registered in
  // the AI stack, so they must leave before it is deleted.
  bNativePluginsForcedLoaded = false;
  UnregisterAllNativePlugins();
  // The game leaves the factory's list before its stack is deleted, so ForgetReloadedModel can no
  // longer reach that stack through the list.
  if (GameFactory* pFactory = GetFactory()) pFactory->RemoveGame(this);
  DeleteObject(pAIStack);
}

// Dropping the last reference destroys the game inside this call, so a caller must not touch it
// afterwards unless it holds another reference.
void Game::Release() {
  if (DropReference()) {
    // DeleteObject is given a pointer variable, which "this" is not.
    Game* pSelf = this;
    DeleteObject(pSelf);
  }
}

GameFactory* Game::GetFactory() { return Kernel::GetInstance()->GetGameFactory(); }

void Game::SetPackPath(String const& sPath) {
  sPackPath = sPath;
  // Must come before the folder is cut off, since the cut looks for a slash: "C:\Games\a.pak"
  // becomes "C:/Games/a.pak" and gives the folder "C:/Games/", while a bare "a.pak" leaves nothing
  // and gets "/".
  sPackPath.Replace('\\', '/');
  sPackDirectory = sPackPath.TrimAfterLastSlash(false, true);
  if (sPackDirectory.IsEmpty()) sPackDirectory = "/";
}

// The current user's environment ---------------------------------------------------------------

bool Game::SaveCurrentPlayerEnvironment() {
  // The engine writes nothing itself: the host gets the user and its environment name, and its
  // answer is passed on unchanged.
  GamePlayer* pPlayer = GetCurrentPlayer();
  if (!pPlayer || !pPlayerEnvironmentSaveCallback) return false;
  return pPlayerEnvironmentSaveCallback(pPlayer, pPlayer->GetEnvironmentName(), pPlayerEnvironmentSaveUserData);
}

bool Game::LoadCurrentPlayerEnvironment(String const& sEnvironmentName) {
  GamePlayer* pPlayer = GetCurrentPlayer();
  if (!pPlayer) return false;
  // The new name stays even when there is no callback or the load fails, so a later save goes out
  // under it.
  pPlayer->SetEnvironmentName(sEnvironmentName);
  if (!pPlayerEnvironmentLoadCallback) return false;
  return pPlayerEnvironmentLoadCallback(pPlayer, pPlayer->GetEnvironmentName(), pPlayerEnvironmentLoadUserData);
}

bool Game::SaveCurrentPlayerEnvironmentVariable(String const& sVariableName) {
  GamePlayer* pPlayer = GetCurrentPlayer();
  if (!pPlayer || !pPlayerEnvironmentVariableSaveCallback) return false;
  // Only the variable's name is handed over; the host reads the value from the user.
  return pPlayerEnvironmentVariableSaveCallback(pPlayer, pPlayer->GetEnvironmentName(), sVariableName,
                                                pPlayerEnvironmentVariableSaveUserData);
}

bool Game::LoadCurrentPlayerEnvironmentVariable(String const& sVariableName) {
  GamePlayer* pPlayer = GetCurrentPlayer();
  if (!pPlayer || !pPlayerEnvironmentVariableLoadCallback) return false;
  return pPlayerEnvironmentVariableLoadCallback(pPlayer, pPlayer->GetEnvironmentName(), sVariableName,
                                                pPlayerEnvironmentVariableLoadUserData);
}

bool Game::SetCurrentPlayerEnvironmentURL(String const& sURL) {
  // Without network infos the address is dropped and the answer is still true, so true does not
  // prove that it was stored.
  if (Kernel::NetworkInfos* pInfos = Kernel::GetInstance()->GetNetworkInfos()) pInfos->sEnvironmentURL = sURL;
  return true;
}

bool Game::SetCurrentPlayerEnvironmentMethod(unsigned char iMethod) {
  if (Kernel::NetworkInfos* pInfos = Kernel::GetInstance()->GetNetworkInfos()) pInfos->iEnvironmentMethod = iMethod;
  return true;
}

String Game::GetCurrentPlayerEnvironmentURL() const {
  Kernel::NetworkInfos* pInfos = Kernel::GetInstance()->GetNetworkInfos();
  // Returns a copy, so later changes to the infos do not reach the caller; without infos it is
  // empty.
  return pInfos ? pInfos->sEnvironmentURL : String();
}

unsigned char Game::GetCurrentPlayerEnvironmentMethod() const {
  Kernel::NetworkInfos* pInfos = Kernel::GetInstance()->GetNetworkInfos();
  return pInfos ? static_cast<unsigned char>(pInfos->iEnvironmentMethod) : 0;
}

// Overlay movie -------------------------------------------------------------------------------

bool Game::PlayOverlayMovie(String const& sName) {
  // The stored name is the whole playing state, since IsOverlayMoviePlaying tests nothing else.
  // Asking for the name already stored answers true at once.
  if (sName != sOverlayMovieName) {
    // The old movie stops before the new one is opened, so a name that cannot be opened leaves
    // nothing playing and the answer is false.
    StopOverlayMovie();
    MOVPlayer* pPlayer = Kernel::GetInstance()->GetMoviePlayer();
    if (MOVMovie* pMovie = pPlayer ? pPlayer->OpenMovie(sName) : nullptr) {
      pOverlayMovie = pMovie;
      pOverlayMovie->Play();
      sOverlayMovieName = sName;
    }
  }
  return IsOverlayMoviePlaying();
}

bool Game::PlayOverlayExternalMovie(String const& sPath) {
  // External paths share the stored name with the game's own movies, so starting either kind stops
  // the other.
  if (sPath != sOverlayMovieName) {
    StopOverlayMovie();
    if (pPlayOverlayExternalMovieCallback) {
      // With the callback set, the host alone decides: if it refuses, the engine does not try the
      // file itself. If it accepts, pOverlayMovie stays null and only the name marks the movie as
      // playing.
      if (pPlayOverlayExternalMovieCallback(this, sPath, pPlayOverlayExternalMovieUserData)) sOverlayMovieName = sPath;
    } else if (ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory()) {
      auto* pMovie = static_cast<MOVMovie*>(pFactory->CreateTemporaryResource(Resource::kTypeMovie));
      if (pMovie && !pMovie->LoadExternal(sPath)) {
        // The temporary resource's reference is held here, so a failed load must give it back; on
        // success it passes to pOverlayMovie and StopOverlayMovie releases it.
        pMovie->Release();
        pMovie = nullptr;
      }
      if (pMovie) {
        pOverlayMovie = pMovie;
        pOverlayMovie->Play();
        sOverlayMovieName = sPath;
      }
    }
  }
  return IsOverlayMoviePlaying();
}

void Game::StopOverlayMovie() {
  // Called before the name is emptied, so a host asking IsOverlayMoviePlaying from inside the
  // callback still gets the old state.
  if (pStopOverlayExternalMovieCallback) pStopOverlayExternalMovieCallback(this, pStopOverlayExternalMovieUserData);
  if (pOverlayMovie) {
    MOVMovie* pMovie = pOverlayMovie;
    // The member is cleared first, so a nested call made during Stop finds null and cannot release
    // the movie twice.
    pOverlayMovie = nullptr;
    pMovie->Stop();
    pMovie->Release();
  }
  sOverlayMovieName.Empty();
}

// Host callbacks ------------------------------------------------------------------------------

void Game::SetPlayerSceneChangedCallback(PlayerSceneChangedCallback pCallback, void* pUserData) {
  // As in the setters below, function and user data are replaced together so that one is not used
  // with the other's partner. The game only passes the user data back and does not free it.
  pPlayerSceneChangedCallback = pCallback;
  pPlayerSceneChangedUserData = pUserData;
}

void Game::SetPlayerEnvironmentSaveCallback(PlayerEnvironmentSaveCallback pCallback, void* pUserData) {
  pPlayerEnvironmentSaveCallback = pCallback;
  pPlayerEnvironmentSaveUserData = pUserData;
}

void Game::SetPlayerEnvironmentLoadCallback(PlayerEnvironmentLoadCallback pCallback, void* pUserData) {
  // Without this callback LoadCurrentPlayerEnvironment still renames the user's environment, but
  // answers false.
  pPlayerEnvironmentLoadCallback = pCallback;
  pPlayerEnvironmentLoadUserData = pUserData;
}

void Game::SetPlayerEnvironmentVariableSaveCallback(PlayerEnvironmentVariableSaveCallback pCallback, void* pUserData) {
  pPlayerEnvironmentVariableSaveCallback = pCallback;
  pPlayerEnvironmentVariableSaveUserData = pUserData;
}

void Game::SetPlayerEnvironmentVariableLoadCallback(PlayerEnvironmentVariableLoadCallback pCallback, void* pUserData) {
  pPlayerEnvironmentVariableLoadCallback = pCallback;
  pPlayerEnvironmentVariableLoadUserData = pUserData;
}

void Game::SetPlayerFileSaveCallback(PlayerFileSaveCallback pCallback, void* pUserData) {
  pPlayerFileSaveCallback = pCallback;
  pPlayerFileSaveUserData = pUserData;
}

void Game::SetStopCallback(StopCallback pCallback, void* pUserData) {
  pStopCallback = pCallback;
  pStopUserData = pUserData;
}

void Game::SetPlayOverlayExternalMovieCallback(PlayOverlayExternalMovieCallback pCallback, void* pUserData) {
  // Consulted only when a movie is started; setting or removing it does not affect one already
  // playing.
  pPlayOverlayExternalMovieCallback = pCallback;
  pPlayOverlayExternalMovieUserData = pUserData;
}

void Game::SetStopOverlayExternalMovieCallback(StopOverlayExternalMovieCallback pCallback, void* pUserData) {
  // Also called from the game's destructor, so the user data must outlive the game unless the
  // callback is removed first.
  pStopOverlayExternalMovieCallback = pCallback;
  pStopOverlayExternalMovieUserData = pUserData;
}

void Game::SetOptionCallback(OptionCallback pCallback, void* pUserData) {
  // The constructor's defaults were applied before a host could set this, so a host that needs the
  // present values must read them with GetOption.
  pOptionCallback = pCallback;
  pOptionUserData = pUserData;
}

}  // namespace Veldra::EngineCore
