#include "HighLevel/Game/Game.h"

#include "HighLevel/Game/GameFactory.h"
#include "Kernel/Kernel.h"

namespace Veldra::EngineCore {

Game::Game()
    : bRunning(false), bPaused(false), fLastFrameTime(0.03f), fTotalFrameTime(0.0f), iCurrentFrame(0), aOptions{} {
  aOptions[kOptionRenderingEnabled] = 1;
}

Game::~Game() {
  if (GameFactory* pFactory = GetFactory()) pFactory->RemoveGame(this);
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
  pKernel->SetCurrentGame(this);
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

}  // namespace Veldra::EngineCore
