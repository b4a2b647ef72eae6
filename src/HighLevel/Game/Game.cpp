#include "HighLevel/Game/Game.h"

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/Game/GameFactory.h"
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

}  // namespace

Game::Game()
    : pAIStack(nullptr),
      bRunning(false),
      bPaused(false),
      fLastFrameTime(0.03f),
      fTotalFrameTime(0.0f),
      iCurrentFrame(0),
      aOptions{} {
  aOptions[kOptionRenderingEnabled] = 1;
  if (NewObject(pAIStack)) pAIStack->LoadScriptAPI(Kernel::GetInstance()->GetAIScriptAPI());
  KernelSettings::SetAIModelUnregisterFunction(&ForgetReloadedModel);
}

Game::~Game() {
  if (GameFactory* pFactory = GetFactory()) pFactory->RemoveGame(this);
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
