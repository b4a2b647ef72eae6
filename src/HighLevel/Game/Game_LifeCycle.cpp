// The game's states and frame, as far as the kernel runs them today: the frame makes the game
// current, counts itself and destroys the runtime objects whose destruction was deferred during it.

#include "HighLevel/Game/Game.h"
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
  pKernel->SetCurrentGame(this);
  if (!pKernel->WillShutdown()) DestroyQueuedRuntimeObjects();
  ++iCurrentFrame;
  pKernel->SetCurrentGame(nullptr);
  return true;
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
