// The game's states and frame. Every operation that touches the game's AI makes the game the
// kernel's current one for its length, because handlers, bindings and message delivery reach the
// game through it. A stop request ends its frame at once: nothing else runs in that frame.
//
// Host callbacks (stop, overlay movie, scene change, options reached from the AI) may let the game
// go: each entry point below holds the game for its whole length, so that it goes when the call
// ends and never while the call still writes into it.

#include <cfloat>
#include <exception>

#include "External/LuaMemoryPools.h"
#include "HighLevel/AI/AIController.h"
#include "HighLevel/AI/AIHandler.h"
#include "HighLevel/AI/AIInstance.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/AI/AIStack.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Input/INPDevice.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "LowLevel/Video/DVProcessor.h"
#include "LowLevel/Video/VIDDevice.h"
#include "Platform/SystemThread.h"

namespace Veldra::EngineCore {

namespace {

constexpr unsigned int kDefaultFrameTimeSamples = 16;
constexpr unsigned int kMinFrameTimeSamples = 3;
constexpr unsigned int kMaxFrameTimeSamples = 64;
// A user event: the target is a GamePlayer.
constexpr unsigned char kUserEventMessage = 0x11;

// Visits, in instance order, the model of every instance of the user's AI that hears the event: the
// instance is enabled and its model handles the event, not as a custom handler.
template <typename Visit>
void ForEachModelHearing(GamePlayer* pPlayer, char const* pEvent, Visit fVisit) {
  AIController* pController = pPlayer ? pPlayer->GetAIController() : nullptr;
  if (!pController) return;
  String const sEvent(pEvent);
  for (unsigned int i = 0; i < pController->GetAIInstanceCount(); ++i) {
    AIInstance* pInstance = pController->GetAIInstanceAt(i);
    AIModel* pModel = pInstance ? pInstance->GetModel() : nullptr;
    if (!pModel || !pInstance->IsEnabled()) continue;
    AIHandler const* pHandler = pModel->GetHandler(sEvent);
    if (pHandler && !pHandler->IsCustom()) fVisit(pModel);
  }
}

}  // namespace

bool Game::Reset() {
  Kernel* pKernel = Kernel::GetInstance();
  oFrameTimer.Reset();
  ResetAverageFrameTimeSampleQueue(kDefaultFrameTimeSamples);
  pKernel->SetCurrentGame(this);
  if (pMessageManager) pMessageManager->Reset();
  if (DVProcessor* pProcessor = pKernel->GetDVProcessor()) {
    pProcessor->Reset();
    pProcessor->Pause(true);
  }
  StopOverlayMovie();
  if (SNDDevice* pSound = pKernel->GetSoundDevice()) pSound->Reset();
  if (VIDDevice* pVideo = pKernel->GetVideoDevice()) pVideo->Reset();
  SetCurrentPlayerScene(nullptr);
  while (!oPlayers.IsEmpty()) DestroyPlayer(*oPlayers.GetKeyAt(0));
  DestroyAllRuntimeObjects();
  RemoveAllObjectModelsForcedToBeLoaded();
  RemoveAllResourcesForcedToBeLoaded();
  UnloadAllReferencedScenes();
  UnregisterAllNativePlugins();
  pKernel->SetCurrentGame(nullptr);
  fMinFrameTime = 0.0001f;
  fMaxFrameTime = 0.1f;
  fTotalFrameTime = 0.0f;
  fFrameTimeFactor = 1.0f;
  bRunning = false;
  bPaused = false;
  iCurrentFrame = 0;
  iDefaultPlayerID = 0;
  return true;
}

bool Game::Run() {
  ScopedReference const oHold(this);
  if (!bRunning && !bPaused) {
    if (!Reset()) return false;
    try {
      if (!RegisterAllNativePlugins())
        Log::Warning(kLogCategoryGame, "Could not register all referenced native plugins !");
      CreatePlayer(iDefaultPlayerID, kAutomaticRuntimeObjectID, kAutomaticRuntimeObjectID);
      iCurrentPlayerID = iDefaultPlayerID;
      if (GamePlayer* pPlayer = GetCurrentPlayer()) {
        for (unsigned int i = 0; i < oReferencedScenes.GetCount(); ++i) {
          if (Scene* pScene = oReferencedScenes.GetAt(i)->pScene) pScene->Reinit();
        }
        if (pPlayer->GetHUDTree()) pPlayer->GetHUDTree()->Reset();
        if (pPlayer->GetAIController()) pPlayer->GetAIController()->Reinit();
      }
      if (DVProcessor* pProcessor = Kernel::GetInstance()->GetDVProcessor()) pProcessor->Pause(false);
    } catch (...) {
      Log::Error(kLogCategoryDebug, "Unhandled exception... engine stopped.");
      return false;
    }
  }
  bRunning = true;
  bPaused = false;
  return true;
}

void Game::Pause() {
  if (!bRunning || bPaused) return;
  ScopedReference const oHold(this);
  Kernel* pKernel = Kernel::GetInstance();
  pKernel->SetCurrentGame(this);
  SendOnApplicationWillPause();
  if (pMessageManager) pMessageManager->FlushAIMessages();
  bRunning = false;
  bPaused = true;
  // A paused game is silent (a minimised full-screen player goes quiet); Mute asks nothing of a
  // device that is not started, is suspended or does not play.
  if (SNDDevice* pSound = pKernel->GetSoundDevice()) pSound->Mute(true);
  if (DVProcessor* pProcessor = pKernel->GetDVProcessor()) pProcessor->Pause(true);
  pKernel->SetCurrentGame(nullptr);
}

void Game::Resume() {
  if (!bRunning && !bPaused) {
    Run();
    return;
  }
  bRunning = true;
  bPaused = false;
  Kernel* pKernel = Kernel::GetInstance();
  if (DVProcessor* pProcessor = pKernel->GetDVProcessor()) pProcessor->Pause(false);
  if (SNDDevice* pSound = pKernel->GetSoundDevice()) pSound->Mute(false);
  SendOnApplicationHasResumed();
}

void Game::Stop() {
  ScopedReference const oHold(this);
  if (bRunning || bPaused) {
    Kernel* pKernel = Kernel::GetInstance();
    pKernel->SetCurrentGame(this);
    if (pMessageManager) pMessageManager->Reset();
    SendOnApplicationWillQuit();
    if (pMessageManager) pMessageManager->FlushAIMessages();
    pKernel->SetCurrentGame(nullptr);
  }
  Reset();
}

void Game::AnnounceToCurrentPlayer(char const* pEvent, bool bWithNumber, float fNumber) {
  GamePlayer* pPlayer = GetCurrentPlayer();
  if (!pMessageManager) return;
  ForEachModelHearing(pPlayer, pEvent, [&](AIModel* pModel) {
    pMessageManager->PushMessageArgument(pEvent);
    if (bWithNumber) pMessageManager->PushMessageArgument(fNumber);
    pMessageManager->SendAIMessage(pPlayer, pModel->GetLuaName().GetBuffer(), kUserEventMessage);
  });
}

void Game::AnnounceUsersToCurrentPlayer(char const* pEvent, IntegerHashTable<unsigned int> const& oUserIDs) {
  GamePlayer* pPlayer = GetCurrentPlayer();
  if (!pMessageManager) return;
  // Instance by instance, each hearing every user in table order; a user is never told of itself.
  ForEachModelHearing(pPlayer, pEvent, [&](AIModel* pModel) {
    for (unsigned int j = 0; j < oUserIDs.GetCount(); ++j) {
      unsigned int const iUserID = *oUserIDs.GetKeyAt(j);
      if (iUserID == iCurrentPlayerID) continue;
      pMessageManager->PushMessageArgument(pEvent);
      pMessageManager->PushMessageArgument(float(iUserID));
      pMessageManager->SendAIMessage(pPlayer, pModel->GetLuaName().GetBuffer(), kUserEventMessage);
    }
  });
}

void Game::SendOnApplicationMessage(char const* pName) {
  if (!GetCurrentPlayer()) return;
  AnnounceToCurrentPlayer(pName, false, 0.0f);
  Log::MessageF(kLogCategoryGame, "Sent application message: %s", pName);
}

void Game::HandleNewConnectedPlayers() {
  if (oNewlyConnectedPlayerIDs.IsEmpty() || !GetCurrentPlayer()) return;
  AnnounceUsersToCurrentPlayer("onUserEnterSession", oNewlyConnectedPlayerIDs);
  oNewlyConnectedPlayerIDs.RemoveAll(false);
}

void Game::HandleNewDisconnectedPlayers() {
  if (oNewlyDisconnectedPlayerIDs.IsEmpty() || !GetCurrentPlayer()) return;
  AnnounceUsersToCurrentPlayer("onUserLeaveSession", oNewlyDisconnectedPlayerIDs);
  oNewlyDisconnectedPlayerIDs.RemoveAll(false);
}

void Game::UpdateCurrentPlayerScenePlayerList() {
  GamePlayer* pCurrent = GetCurrentPlayer();
  Scene* pScene = pCurrentPlayerScene;
  if (!pCurrent || !pScene) return;
  unsigned int const iSceneID = pCurrent->GetCurrentSceneID();
  for (unsigned int i = 0; i < oPlayers.GetCount(); ++i) {
    GamePlayer* pPlayer = *oPlayers.GetAt(i);
    unsigned int const iUserID = *oPlayers.GetKeyAt(i);
    if (!pPlayer || pPlayer->GetCurrentSceneID() != iSceneID || pScene->ContainsPlayer(iUserID)) continue;
    pScene->AddPlayer(iUserID);
    if (iUserID != iCurrentPlayerID) AnnounceToCurrentPlayer("onUserEnterScene", true, float(iUserID));
  }
  for (unsigned int i = 0; i < pScene->GetPlayerCount();) {
    unsigned int const iUserID = pScene->GetPlayerIDAt(i);
    GamePlayer* pPlayer = GetPlayer(iUserID);
    if (pPlayer && pPlayer->GetCurrentSceneID() == iSceneID) {
      ++i;
      continue;
    }
    pScene->RemovePlayer(iUserID);
    if (iUserID != iCurrentPlayerID) AnnounceToCurrentPlayer("onUserLeaveScene", true, float(iUserID));
  }
}

bool Game::RunOneFrame() {
  ScopedReference const oHold(this);
  Kernel* pKernel = Kernel::GetInstance();
  bool bResult = true;
  if (bRestartRequested) {
    Stop();
    Run();
    bRestartRequested = false;
  }
  if (bStopRequested) {
    Stop();
    if (pStopCallback) pStopCallback(this, pStopUserData);
    bStopRequested = false;
    return true;
  }
  if (pKernel->WillShutdown()) return true;
  if (INPDevice* pInput = pKernel->GetInputDevice()) pInput->Update();
  if (VIDDevice* pVideo = pKernel->GetVideoDevice()) pVideo->Update();
  // An overlay movie that has played to its end stops, before the game is made current.
  if (IsOverlayMoviePlaying() && pOverlayMovie && pOverlayMovie->IsOGGStream() &&
      pOverlayMovie->OGGStreamGetPlaybackProgress() >= 1.0f)
    StopOverlayMovie();
  pKernel->SetCurrentGame(this);
  if (iCurrentFrame > 0) {
    HandleNewConnectedPlayers();
    HandleNewDisconnectedPlayers();
    UpdateCurrentPlayerScenePlayerList();
  }
  if (GamePlayer* pPlayer = GetCurrentPlayer(); pPlayer && pPlayer->GetHUDTree()) {
    if (IsOverlayMoviePlaying()) {
      pPlayer->GetHUDTree()->SetCursorShape(0);
    } else {
      pPlayer->GetHUDTree()->UpdateFromInput();
    }
  }
  if (pMessageManager) {
    pMessageManager->UpdateAIPendingMessages(fLastFrameTime);
    pMessageManager->FlushAIMessages();
  }
  // A script may pause or stop the game, or take its user away, at any step: each step looks again.
  if (GetCurrentPlayer()) {
    if (pPreloadingScene) pPreloadingScene->StepPreloading();
    GamePlayer* pPlayer = GetCurrentPlayer();
    if (bRunning && pPlayer && pPlayer->GetAIController()) {
      bResult = pPlayer->GetAIController()->RunOneFrame(fLastFrameTime);
    }
    if (bRunning && pCurrentPlayerScene) pCurrentPlayerScene->RunOneFrame(fLastFrameTime);
    pPlayer = GetCurrentPlayer();
    if (bRunning && pPlayer && pPlayer->GetHUDTree()) pPlayer->GetHUDTree()->RunOneFrame(fLastFrameTime);
  }
  if (!pKernel->WillShutdown()) {
    UpdateSoundListener();
    DestroyQueuedRuntimeObjects();
    if (!aScenesToClear.IsEmpty()) {
      ClearQueuedScenes();
    } else if (pAIStack && LuaMemoryPools::GetUsageRatio() > 0.95f) {
      pAIStack->CallGC(true);
    }
  }
  ++iCurrentFrame;
  pKernel->SetCurrentGame(nullptr);
  return bResult;
}

// The current user's active (else main) camera in the current scene hears; without one the listener
// stays at the origin looking down -Z with +Y up.
void Game::UpdateSoundListener() {
  SNDDevice* pSound = Kernel::GetInstance()->GetSoundDevice();
  if (!pSound) return;
  Vector3 oPosition(0.0f, 0.0f, 0.0f);
  Vector3 oForward(0.0f, 0.0f, -1.0f);
  Vector3 oUp(0.0f, 1.0f, 0.0f);
  GamePlayer* pPlayer = GetCurrentPlayer();
  Object* pCamera = pPlayer ? pPlayer->GetActiveCamera() : nullptr;
  if (pCamera && pCurrentPlayerScene) {
    Matrix44 const& oGlobal = pCamera->GetTransform().GetGlobalMatrix();
    oPosition = oGlobal.GetTranslation();
    oForward = Vector3(-oGlobal.GetAt(0, 2), -oGlobal.GetAt(1, 2), -oGlobal.GetAt(2, 2));
    oUp = Vector3(oGlobal.GetAt(0, 1), oGlobal.GetAt(1, 1), oGlobal.GetAt(2, 1));
  }
  pSound->Update(oPosition, oForward, oUp);
}

// Last queued first; an ID queued twice is simply not found the second time.
void Game::DestroyQueuedRuntimeObjects() {
  while (!aObjectsToDestroy.IsEmpty()) {
    DestroyRuntimeObject(aObjectsToDestroy.GetLast(), false, true);
    aObjectsToDestroy.RemoveLast();
  }
}

void Game::ClearQueuedScenes() {
  while (!aScenesToClear.IsEmpty()) {
    if (Scene* pScene = GetReferencedScene(aScenesToClear.GetLast())) {
      for (unsigned int i = 0; i < oRuntimeObjects.GetCount();) {
        Object* pObject = *oRuntimeObjects.GetAt(i);
        unsigned int const iCountBefore = oRuntimeObjects.GetCount();
        if (pObject && pObject->GetScene() == pScene) DestroyRuntimeObject(*oRuntimeObjects.GetKeyAt(i), false, false);
        // Stays on the same index after a destruction, which closed the gap.
        if (oRuntimeObjects.GetCount() == iCountBefore) ++i;
      }
      AdjustNextValidRuntimeObjectID();
      pScene->Clear();
    }
    aScenesToClear.RemoveLast();
  }
  if (pAIStack) pAIStack->Reinit();
}

void Game::UpdateFrameTimer() {
  oFrameTimer.Update();
  fLastFrameTime = fFrameTimeFactor * oFrameTimer.GetElapsed();
  // A script may ask for any minimum: the wait is kept to the longest frame the game ever counts, so
  // that a huge or infinite one slows the game to a frame a second instead of stopping it.
  float const fWait = fMinFrameTime - fLastFrameTime;
  if (fWait > 0.0f) Platform::SystemThread::Sleep(static_cast<unsigned int>((fWait < 1.0f ? fWait : 1.0f) * 1000.0f));
  fLastFrameTime = fLastFrameTime < fMaxFrameTime ? fLastFrameTime : fMaxFrameTime;
  fLastFrameTime = fLastFrameTime > fMinFrameTime ? fLastFrameTime : fMinFrameTime;
  fTotalFrameTime += fLastFrameTime;
  oFrameTimer.Reset();
  UpdateFrameAverage();
}

void Game::UpdateFrameAverage() {
  if (oFrameTimeSamples.GetSize() == 0) {
    fAverageFrameTime = fLastFrameTime;
    return;
  }
  if (oFrameTimeSamples.IsFull()) oFrameTimeSamples.PopFirst();
  oFrameTimeSamples.PushBack(fLastFrameTime);
  unsigned int const iCount = oFrameTimeSamples.GetCount();
  unsigned int iSmallest = 0;
  unsigned int iLargest = 0;
  float fSmallest = FLT_MAX;
  float fLargest = FLT_MIN;
  for (unsigned int i = 0; i < iCount; ++i) {
    float const fSample = *oFrameTimeSamples.GetAt(i);
    if (fSample < fSmallest) {
      fSmallest = fSample;
      iSmallest = i;
    }
    if (fSample > fLargest) {
      fLargest = fSample;
      iLargest = i;
    }
  }
  float fSum = 0.0f;
  unsigned int iUsed = 0;
  for (unsigned int i = 0; i < iCount; ++i) {
    if (i == iSmallest || i == iLargest) continue;
    fSum += *oFrameTimeSamples.GetAt(i);
    ++iUsed;
  }
  fAverageFrameTime = iUsed ? fSum / float(iUsed) : fLastFrameTime;
}

void Game::ResetAverageFrameTimeSampleQueue(unsigned int iSampleCount) {
  iSampleCount = iSampleCount < kMinFrameTimeSamples ? kMinFrameTimeSamples : iSampleCount;
  iSampleCount = iSampleCount > kMaxFrameTimeSamples ? kMaxFrameTimeSamples : iSampleCount;
  oFrameTimeSamples.Empty();
  if (iSampleCount != oFrameTimeSamples.GetSize()) {
    oFrameTimeSamples.Destroy();
    oFrameTimeSamples.Create(iSampleCount);
  }
}

}  // namespace Veldra::EngineCore
