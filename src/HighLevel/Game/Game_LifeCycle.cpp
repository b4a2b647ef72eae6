// The game's states and frame, as far as the kernel runs them today: the frame makes the game
// current, moves the AI messages that came due into the queue and delivers it, runs the current
// user's AI while the game runs, destroys the runtime objects whose destruction was deferred during
// it and counts itself.

#include "HighLevel/AI/AIController.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Game/MessageManager.h"
#include "Kernel/Kernel.h"

namespace Veldra::EngineCore {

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
  if (!pKernel->WillShutdown()) DestroyQueuedRuntimeObjects();
  ++iCurrentFrame;
  pKernel->SetCurrentGame(nullptr);
  return bResult;
}

void Game::UpdateFrameTimer() {
  oFrameTimer.Update();
  fLastFrameTime = oFrameTimer.GetElapsed();
  fTotalFrameTime += fLastFrameTime;
  oFrameTimer.Reset();
}

// Last queued first; an ID queued twice is simply not found the second time.
void Game::DestroyQueuedRuntimeObjects() {
  while (!aObjectsToDestroy.IsEmpty()) {
    DestroyRuntimeObject(aObjectsToDestroy.GetLast(), false, true);
    aObjectsToDestroy.RemoveLast();
  }
}

}  // namespace Veldra::EngineCore
