#include "HighLevel/Game/Game.h"

#include "HighLevel/AI/AIController.h"
#include "HighLevel/AI/AIStack.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/KernelSettings.h"

namespace Veldra::EngineCore {

namespace {

// What a reloading AI model asks: the first game's AI stack forgets it, so that its script table is
// built again when one of its instances is next called.
void ForgetReloadedModel(AIModel* pModel) {
  GameFactory* pFactory = Game::GetFactory();
  Game* pFirst = pFactory ? pFactory->GetGameAt(0) : nullptr;
  if (pFirst && pFirst->GetAIStack()) pFirst->GetAIStack()->UnregisterAIModel(pModel);
}

// What the AI values ask of objects: the current game finds them by ID (an object value keeps IDs,
// never the object).
Object* FindCurrentGameObject(unsigned int iObjectID, unsigned int iSceneID) {
  Game* pCurrent = Kernel::GetInstance()->GetCurrentGame();
  return pCurrent ? pCurrent->GetObjectA(iObjectID, iSceneID) : nullptr;
}
unsigned int GetObjectID(Object const* pObject) { return pObject->GetID(); }
bool GetObjectSceneID(Object const* pObject, unsigned int& iSceneID) {
  if (!pObject->GetScene()) return false;
  iSceneID = pObject->GetScene()->GetID();
  return true;
}

}  // namespace

Game::Game()
    : pAIStack(nullptr),
      bRunning(false),
      bPaused(false),
      fLastFrameTime(0.03f),
      fTotalFrameTime(0.0f),
      iCurrentFrame(0),
      aOptions{},
      pMessageManager(nullptr),
      iCurrentPlayerID(GamePlayer::kNoID) {
  aOptions[kOptionRenderingEnabled] = 1;
  NewObject(pMessageManager);
  if (NewObject(pAIStack)) pAIStack->LoadScriptAPI(Kernel::GetInstance()->GetAIScriptAPI());
  KernelSettings::SetAIModelUnregisterFunction(&ForgetReloadedModel);
  KernelSettings::SetObjectAccess({&FindCurrentGameObject, &GetObjectID, &GetObjectSceneID});
}

Game::~Game() {
  // The users' instances go before the stack that may still hold their models.
  DestroyAllPlayers();
  if (GameFactory* pFactory = GetFactory()) pFactory->RemoveGame(this);
  DeleteObject(pMessageManager);
  DeleteObject(pAIStack);
}

void Game::Release() {
  if (DropReference()) {
    Game* pSelf = this;
    DeleteObject(pSelf);
  }
}

GameFactory* Game::GetFactory() { return Kernel::GetInstance()->GetGameFactory(); }

bool Game::Run() {
  bRunning = true;
  bPaused = false;
  return true;
}

void Game::Pause() {
  if (!bRunning || bPaused) return;
  bRunning = false;
  bPaused = true;
}

void Game::Resume() {
  if (!bRunning && !bPaused) {
    Run();
    return;
  }
  bRunning = true;
  bPaused = false;
}

void Game::Stop() {
  bRunning = false;
  bPaused = false;
  iCurrentFrame = 0;
}

bool Game::RunOneFrame() {
  Kernel* pKernel = Kernel::GetInstance();
  if (pKernel->WillShutdown()) return true;
  bool bResult = true;
  pKernel->SetCurrentGame(this);
  if (pMessageManager) {
    pMessageManager->UpdateAIPendingMessages(fLastFrameTime);
    pMessageManager->FlushAIMessages();
  }
  // A script may pause or stop the game, or take its user away, while the messages are delivered.
  GamePlayer* pPlayer = GetCurrentPlayer();
  if (bRunning && pPlayer && pPlayer->GetAIController()) {
    bResult = pPlayer->GetAIController()->RunOneFrame(fLastFrameTime);
  }
  ++iCurrentFrame;
  pKernel->SetCurrentGame(nullptr);
  return bResult;
}

GamePlayer* Game::CreatePlayer(unsigned int iUserID) {
  if (oPlayers.Contains(iUserID)) return nullptr;
  GamePlayer* pPlayer = nullptr;
  if (!NewObject(pPlayer)) return nullptr;
  if (!pPlayer->GetAIController() || !oPlayers.Add(iUserID, pPlayer)) {
    DeleteObject(pPlayer);
    return nullptr;
  }
  pPlayer->SetID(iUserID);
  pPlayer->SetGame(this);
  return pPlayer;
}

void Game::DestroyPlayer(unsigned int iUserID) {
  unsigned int iIndex;
  if (!oPlayers.GetIndex(iUserID, iIndex)) return;
  GamePlayer* pPlayer = *oPlayers.GetAt(iIndex);
  oPlayers.RemoveAt(iIndex);
  DeleteObject(pPlayer);
}

void Game::DestroyAllPlayers() {
  while (!oPlayers.IsEmpty()) DestroyPlayer(*oPlayers.GetKeyAt(0));
}

GamePlayer* Game::GetPlayer(unsigned int iUserID) const {
  GamePlayer* const* ppPlayer = oPlayers.Get(iUserID);
  return ppPlayer ? *ppPlayer : nullptr;
}

bool Game::AddReferencedScene(Scene* pScene) { return pScene && oReferencedScenes.Add(pScene->GetID(), pScene); }

Scene* Game::GetReferencedScene(unsigned int iSceneID) const {
  Scene* const* ppScene = oReferencedScenes.Get(iSceneID);
  return ppScene ? *ppScene : nullptr;
}

bool Game::AddRuntimeObject(Object* pObject) { return pObject && oRuntimeObjects.Add(pObject->GetID(), pObject); }

Object* Game::GetObjectA(unsigned int iObjectID, unsigned int iSceneID) const {
  if (iSceneID != 0) {
    Scene* pScene = GetReferencedScene(iSceneID);
    return pScene && pScene->IsLoaded() ? pScene->GetObjectWithID(iObjectID) : nullptr;
  }
  Object* const* ppObject = oRuntimeObjects.Get(iObjectID);
  return ppObject ? *ppObject : nullptr;
}

void Game::UpdateFrameTimer() {
  oFrameTimer.Update();
  fLastFrameTime = oFrameTimer.GetElapsed();
  fTotalFrameTime += fLastFrameTime;
  oFrameTimer.Reset();
}

}  // namespace Veldra::EngineCore
