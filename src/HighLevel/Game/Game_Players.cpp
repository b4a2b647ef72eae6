// The game's users and the current user's scene.

#include "HighLevel/AI/AIController.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore {

// Null both for an ID that is not listed and for one whose entry is still empty, as it is while
// CreatePlayer builds the user.
GamePlayer* Game::GetPlayer(unsigned int iUserID) const {
  GamePlayer* const* pEntry = oPlayers.Get(iUserID);
  return pEntry ? *pEntry : nullptr;
}

// Asking for a listed user returns it unchanged and ignores the two object IDs. Null means that
// the entry or the user could not be made, and then no entry is left behind.
GamePlayer* Game::CreatePlayer(unsigned int iUserID, unsigned int iMainObjectID, unsigned int iMainCameraID) {
  if (GamePlayer* pExisting = GetPlayer(iUserID)) return pExisting;
  // The entry is reserved empty before the user is made, so a failure here has no user to undo.
  if (!oPlayers.Add(iUserID, nullptr)) return nullptr;
  GamePlayer* pPlayer = nullptr;
  if (!NewObject(pPlayer)) {
    oPlayers.Remove(iUserID);
    return nullptr;
  }
  *oPlayers.Get(iUserID) = pPlayer;
  pPlayer->SetID(iUserID);
  pPlayer->SetGame(this);

  // Only the default user gets the main AI models, object, camera and environment; another user
  // starts with just its ID and its game.
  if (iUserID == iDefaultPlayerID) {
    if (AIController* pController = pPlayer->GetAIController()) {
      for (unsigned int i = 0; i < aPlayerMainAIModels.GetCount(); ++i) {
        pController->AddAIInstance(aPlayerMainAIModels[i]);
      }
    }
    if (pPlayerMainObjectModel) {
      if (Object* pObject = CreateRuntimeObject(pPlayerMainObjectModel, iMainObjectID)) pPlayer->SetMainObject(pObject);
    }
    if (pPlayerMainCameraModel) {
      if (Object* pCamera = CreateRuntimeObject(pPlayerMainCameraModel, iMainCameraID)) pPlayer->SetMainCamera(pCamera);
    }
    AffectPlayerInitialEnvironment(pPlayer);
  }
  // Only queued here: HandleNewConnectedPlayers announces it in a later frame and leaves out the
  // current user.
  oNewlyConnectedPlayerIDs.Add(iUserID, iUserID);
  Log::MessageF(kLogCategoryGame, "Created player %d", int(iUserID));
  return pPlayer;
}

void Game::DestroyPlayer(unsigned int iUserID) {
  GamePlayer* const* pEntry = oPlayers.Get(iUserID);
  if (!pEntry) return;
  if (GamePlayer* pPlayer = *pEntry) {
    // The main object and camera are runtime objects of the game and are reached through the user,
    // so they go before the user is released.
    if (Object* pObject = pPlayer->GetMainObject()) DestroyRuntimeObject(pObject->GetID(), false, true);
    if (Object* pCamera = pPlayer->GetMainCamera()) DestroyRuntimeObject(pCamera->GetID(), false, true);
    // A user names its game exactly while the game lists it: the items of its interface are placed
    // by that alone.
    pPlayer->SetGame(nullptr);
    pPlayer->Release();
    oNewlyDisconnectedPlayerIDs.Add(iUserID, iUserID);
    Log::MessageF(kLogCategoryGame, "Destroyed player %d", int(iUserID));
  }
  // Removed even when the entry is empty: the loops that destroy the first user until none is left
  // depend on the table shrinking each time.
  oPlayers.Remove(iUserID);
}

void Game::DestroyAllPlayers() {
  // Must come before the users go: without a current user SetCurrentPlayerScene returns early and
  // the scene would stay held.
  SetCurrentPlayerScene(nullptr);
  while (!oPlayers.IsEmpty()) DestroyPlayer(*oPlayers.GetKeyAt(0));
}

// Renames the default user in place. Going from 0 to 7 moves the same user to key 7 and makes 7
// current; if no user is listed under 0, only the number changes, for a later CreatePlayer.
bool Game::SetDefaultPlayerID(unsigned int iUserID) {
  unsigned int iOldID = iDefaultPlayerID;
  if (iUserID == iOldID) return true;
  iDefaultPlayerID = iUserID;
  if (!GetPlayer(iOldID)) return true;
  if (!oPlayers.Add(iUserID, nullptr)) return false;
  // The new entry may have moved the old one: look it up again.
  GamePlayer* pPlayer = GetPlayer(iOldID);
  pPlayer->SetID(iUserID);
  *oPlayers.Get(iUserID) = pPlayer;
  iCurrentPlayerID = iUserID;
  // Drops only the old key. The user lives on under the new one, so it is neither released nor
  // queued as disconnected.
  oPlayers.Remove(iOldID);
  Log::MessageF(kLogCategoryGame, "Changed default user ID from %#.8x to %#.8x", iOldID, iUserID);
  return true;
}

// Moves the current user, with its main object and camera, to another scene, or to none when null.
// Any preloading is forgotten even if the scene stays the same.
void Game::SetCurrentPlayerScene(Scene* pScene) {
  pPreloadingScene = nullptr;
  GamePlayer* pPlayer = GetCurrentPlayer();
  if (pScene == pCurrentPlayerScene || !pPlayer) return;

  pPlayer->SetActiveCamera(nullptr);
  pPlayer->SetSoundSourceObject(nullptr);
  Object* pMainObject = pPlayer->GetMainObject();
  Object* pMainCamera = pPlayer->GetMainCamera();
  if (pCurrentPlayerScene) {
    if (pMainObject) pCurrentPlayerScene->RemoveObject(pMainObject, true);
    if (pMainCamera) pCurrentPlayerScene->RemoveObject(pMainCamera, true);
    pCurrentPlayerScene->DeactivateAllObjects();
  }
  // From here on pCurrentPlayerScene is the new scene, so all work on the old one has to come
  // before.
  RefCounter::SetHeld(pCurrentPlayerScene, pScene);
  if (pScene) {
    if (pMainObject) {
      pScene->AddObject(pMainObject);
      pMainObject->SetActive(true);
    }
    // The user's own camera becomes the scene's active one; a user without one looks through the
    // camera the scene already has.
    if (pMainCamera) {
      pScene->AddObject(pMainCamera);
      pMainCamera->SetActive(true);
      pScene->SetActiveCamera(pMainCamera);
    } else {
      pPlayer->SetActiveCamera(pScene->GetActiveCamera());
    }
  }
  // Set before the list below is rebuilt, because users are matched by this ID, the current one
  // included.
  pPlayer->SetCurrentSceneID(pScene ? pScene->GetID() : 0);

  if (pCurrentPlayerScene) {
    // Users added here are already known to the scene when UpdateCurrentPlayerScenePlayerList
    // runs, so they raise no onUserEnterScene.
    pCurrentPlayerScene->RemoveAllPlayers();
    for (unsigned int i = 0; i < oPlayers.GetCount(); ++i) {
      GamePlayer* pOther = *oPlayers.GetAt(i);
      if (pOther && pOther->GetCurrentSceneID() == pPlayer->GetCurrentSceneID()) {
        pCurrentPlayerScene->AddPlayer(pOther->GetID());
      }
    }
  }
  // Last, so that the host sees the finished change and no member is touched after a callback that
  // may let the game go.
  if (pPlayerSceneChangedCallback) pPlayerSceneChangedCallback(pPlayer, pPlayerSceneChangedUserData);
}

// One scene preloads at a time, and a new request stops the one before. Null stops it and returns
// false; the current scene is refused.
bool Game::StartCurrentPlayerScenePreloading(Scene* pScene) {
  if (pScene == pPreloadingScene) return true;
  if (pScene == pCurrentPlayerScene) return false;
  if (pPreloadingScene) pPreloadingScene->StopPreloading();
  pPreloadingScene = pScene;
  return pScene ? pScene->StartPreloading() : false;
}

// -1 says that nothing is being preloaded, which keeps it apart from a progress of 0.
float Game::GetCurrentPlayerScenePreloadingStatus() const {
  return pPreloadingScene ? pPreloadingScene->GetPreloadingStatus() : -1.0f;
}

}  // namespace Veldra::EngineCore
