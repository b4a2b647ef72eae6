// A frame of the renderer and the sequence of one view.
//
// The frame brings the terrain up to date for its camera, then prepares everything drawn offscreen
// (render maps, the HUD's outputs, reflections) before the scene begins, because those passes change
// the current target; then it draws the main view, the HUD, the mask and the fade inside one scene.
// A view runs its passes in a fixed order: camera, display lists, background and sky, ambient and
// fog, terrain, shapes, vegetation, curves and sfx.

#include "EditionLevel/Rendering/RendererEditionManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "HighLevel/Terrain/Terrain.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"

namespace Veldra::EngineCore {

bool Renderer::Draw(Scene* pFrameScene, bool bClear) {
  if (Kernel::GetInstance()->WillShutdown()) return false;
  GFXRenderTarget* pTarget = pDevice ? pDevice->GetRenderTarget() : nullptr;
  if (!pTarget || pTarget->GetWidth() == 0 || pTarget->GetHeight() == 0) return false;

  if (pFrameScene) pFrameScene->UpdateAllObjects();
  bBatchOpen = false;
  bDrawingReflection = false;
  bDrawingRefraction = false;
  bFogDisabled = false;
  bHeightFog = false;
  fHeightFogLevel = 0.0f;
  // Once a frame and before any view: render maps and reflections see the level of detail and the
  // vegetation of this frame's camera, and so does a frame whose HUD hides the scene.
  if (Terrain* pTerrain = pFrameScene ? pFrameScene->GetTerrain() : nullptr) {
    // The projection the main view will give the camera: one never drawn yet, or whose field of
    // view has just changed, would otherwise be followed with a stale frustum.
    Object* pCamera = pFrameScene->GetActiveCamera();
    if (pCamera) ComputeCameraMatrices(pCamera);
    pTerrain->Update(pCamera);
  }
  pScene = pFrameScene;
  if (!oEffectManager.AllowsDrawing()) {
    if (pEditionManager) pEditionManager->ClearQueries();
    return true;
  }

  GFXColor const oClearColor =
      pScene ? pScene->GetRenderSettings().GetBackgroundColor() : oDefaultClearColor;
  pDevice->SetClearColor(oClearColor);
  PrepareRenderMaps();
  oHUDManager.DrawOffscreenOutputs();
  oReflectionManager.Update();
  // The offscreen passes leave their own clear colour behind.
  pDevice->SetClearColor(oClearColor);
  if (!pDevice->BeginScene(bClear)) {
    if (pEditionManager) pEditionManager->ClearQueries();
    return true;
  }

  if (pScene && !oHUDManager.IsEntireScreenCovered()) {
    if (Object* pCamera = pScene->GetActiveCamera()) {
      Draw(pCamera, nullptr);
    } else {
      Log::Warning(kLogCategoryDebug, "Renderer::Draw ( ) failed : no active camera found");
    }
  }
  oHUDManager.Draw();
  if (oEffectManager.GetMaskMode() != RendererEffectManager::kMaskModeNone) DrawMask();
  if (oEffectManager.GetFadeMode() == RendererEffectManager::kFadeModeColor) {
    pDevice->BlendColor(oEffectManager.GetFadeColor(), oEffectManager.GetFadeFactor());
  }
  pDevice->EndScene();
  // Queries are for the frame that follows them: whatever this frame did not draw (no editor pass in
  // display mode 3 or for a scene without edition manager) is dropped rather than left to pile up.
  if (pEditionManager) pEditionManager->ClearQueries();
  return true;
}

bool Renderer::Draw(Object* pCamera, Plane const* pClipPlane) {
  if (!SetupCamera(pCamera, pClipPlane)) return false;
  // A main view is drawn to the screen rather than into a render map.
  bool const bMain = pCamera->GetCameraAttributes()->GetRenderMap() == nullptr;
  bool const bEditorOverlays =
      Kernel::GetInstance()->GetMode() == Kernel::kModeEditor && bMain && eDisplayMode != kDisplayModeNoEditorOverlays;
  bool const bEffects = bMain && (eDisplayMode == kDisplayModeNormal || eDisplayMode == kDisplayModeNoEditorOverlays);
  // The effects run over the target the view began on.
  GFXRenderTarget* pViewTarget = pDevice->GetRenderTarget();
  if (bMain) PrepareShadows(pCamera);
  if (bEffects) PrepareFSFX(pCamera);
  SetupDisplayLists(pCamera, bMain);
  if (bMain) DrawBackgroundTexture(pCamera);
  DrawSkyBox(pCamera);
  pDevice->SetGlobalAmbient(pScene->GetRenderSettings().GetAmbientColor());
  SetupFog(pCamera);
  if (bEditorOverlays && pEditionManager) pEditionManager->DrawGrid(pScene);
  DrawTerrainBase_BakedLayers(pCamera, bMain);
  DrawTerrainRoads(pCamera, bMain);
  DrawShapeObjects(pCamera, bMain);
  DrawTerrainVegetation(pCamera, bMain);
  DrawCurves(pCamera, bMain);
  DrawSfxObjects(pCamera, bMain);
  pDevice->SetGlobalAmbient(GFXColor(0u));
  if (bEffects && pViewTarget) pViewTarget->PerformFSFX();
  if (bEditorOverlays) {
    // The overlays are drawn without the oblique near plane of a clipped view.
    ObjectCameraAttributes const* pAttributes = pCamera->GetCameraAttributes();
    pDevice->SetViewMatrix(pAttributes->GetViewMatrix(), &pAttributes->GetViewInvMatrix());
    pDevice->SetProjMatrix(pAttributes->GetProjMatrix());
    DrawEditionHelpers(pCamera);
  }
  return true;
}

bool Renderer::DrawEditionHelpers(Object* pCamera) {
  if (!pEditionManager || !pScene || !pScene->GetEditionManager()) return false;
  pEditionManager->Draw(pScene, pCamera);
  return true;
}

}  // namespace Veldra::EngineCore
