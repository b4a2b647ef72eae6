// The kernel's frame and rendering pass, and the current game, scene and render target they use.

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Rendering/Renderer.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/FileManager.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/Timer.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Web/WEBBrowser.h"

namespace Veldra::EngineCore {

bool Kernel::RunOneFrame() {
  if (!bInitialized) return false;
  bool bResult = true;
  if (pMainTimer) pMainTimer->Update();
  if (pFileManager) pFileManager->Update();
  if (pWebBrowser) pWebBrowser->Update();
  // A game's frame may load or drop games, and a host callback may let the game itself go: each game
  // is held for its whole turn, its pass included, and goes only when the turn has ended.
  if (pGameFactory) {
    pGameFactory->ForEachGame([this, &bResult](Game* pGame) {
      if (!pGame->IsRunning() || pGame->IsPaused()) return;
      if (!FileUtils::bPersistentPoolManagerRunning && !pGame->RunOneFrame()) bResult = false;
      // Everything that asks for the current game during the pass reaches the game whose turn it is.
      SetCurrentGame(pGame);
      Render(true);
      SetCurrentGame(nullptr);
    });
  }
  Log::EndFrame();
  return bResult;
}

void Kernel::Render(bool bPresentFirst) {
  if (!bInitialized || bWillShutdown) return;
  bLastRenderingError = false;
  if (!pMainRenderTarget) {
    Log::Warning(kLogCategoryRendering, "Kernel::Render ( ) failed : main render target not set");
    return;
  }
  GetMainRenderer();
  if (!pMainRenderer) {
    Log::Warning(kLogCategoryRendering, "Kernel::Render ( ) failed : main renderer not set");
    return;
  }
  if (!pGraphicsDevice || !pGraphicsDevice->IsInitialized()) return;

  if (pResourceFactory) pResourceFactory->FlushPendingResources();
  // The remembered target is held while the main one is current, so that the device's switch cannot
  // free it before it is made current again.
  GFXRenderTarget* pPreviousTarget = pGraphicsDevice->GetRenderTarget();
  if (pPreviousTarget) pPreviousTarget->AddRef();
  pGraphicsDevice->SetRenderTarget(pMainRenderTarget);

  if (pCurrentGame) {
    try {
      RenderCurrentGame(bPresentFirst);
    } catch (...) {
      Log::Warning(kLogCategoryDebug, "Unhandled exception during render... please update your drivers.");
      pGraphicsDevice->EnableVertexPrograms(false);
      pGraphicsDevice->EnableFragmentPrograms(false);
      pMainRenderer->GetShadowManager()->Enable(false);
      bLastRenderingError = true;
    }
  } else {
    if (bPresentFirst) pGraphicsDevice->Swap();
    pMainRenderer->Draw(pSceneToRenderOnMainRenderTarget, true);
    if (!bPresentFirst) pGraphicsDevice->Swap();
  }

  pGraphicsDevice->SetRenderTarget(pPreviousTarget);
  if (pPreviousTarget) pPreviousTarget->Release();
}

// Presenting first shows the image of the previous pass while this one is drawn; either way the
// game's frame timer runs right after the swap.
void Kernel::RenderCurrentGame(bool bPresentFirst) {
  Game* pGame = pCurrentGame;
  GFXDevice* pDevice = pMainRenderer->GetDevice();
  if (bPresentFirst) {
    pDevice->Swap();
    pGame->UpdateFrameTimer();
  }
  GamePlayer* pPlayer = pGame->GetCurrentPlayer();
  if (pGame->IsOverlayMoviePlaying()) {
    // A movie that the host plays has no engine movie: nothing is drawn then.
    if (MOVMovie* pMovie = pGame->GetPlayingOverlayMovie()) pMainRenderer->DrawOverlayMovie(pMovie);
  } else if (pGame->GetOption(Game::kOptionRenderingEnabled) != 0) {
    Scene* pScene = nullptr;
    if (pPlayer) {
      pScene = pGame->GetCurrentPlayerScene();
      pPlayer->SetupCamera();
      pMainRenderer->GetHUDManager()->DrawTree(pPlayer->GetHUDTree());
    }
    pMainRenderer->Draw(pScene, true);
  }
  if (!bPresentFirst) {
    pDevice->Swap();
    pGame->UpdateFrameTimer();
  }
}

Renderer* Kernel::GetMainRenderer() {
  if (!pMainRenderer && pGraphicsDevice && pGraphicsDevice->IsInitialized()) NewObject(pMainRenderer, pGraphicsDevice);
  return pMainRenderer;
}

void Kernel::SetCurrentGame(Game* pGame) {
  if (pGame == pCurrentGame) return;
  Game* pPrevious = pCurrentGame;
  pCurrentGame = pGame;
  AIStack::SetCurrentGameStack(pGame ? pGame->GetAIStack() : nullptr);
  if (pGame) pGame->AddRef();
  if (pPrevious) pPrevious->Release();
}

void Kernel::SetSceneToRenderOnMainRenderTarget(Scene* pScene) {
  if (bInitialized) pSceneToRenderOnMainRenderTarget = pScene;
}

void Kernel::SetMainRenderTarget(GFXRenderTarget* pTarget) {
  if (pTarget == pMainRenderTarget) return;
  GFXRenderTarget* pPrevious = pMainRenderTarget;
  pMainRenderTarget = pTarget;
  if (pTarget) pTarget->AddRef();
  if (pPrevious) pPrevious->Release();
}

}  // namespace Veldra::EngineCore
