// The shadow preparation of a main view: the shadow manager starts the view with empty lists and the
// scene's shadow distances; the display lists then register the shapes that cast and receive
// shadows and the lights that cast them. Terrain chunks join these lists once scenes have terrain.

#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneRenderSettings.h"

namespace Veldra::EngineCore {

bool Renderer::PrepareShadows(Object*) {
  oShadowManager.Reset();
  if (pScene) {
    SceneRenderSettings const& r = pScene->GetRenderSettings();
    oShadowManager.SetClipScreenSize(r.GetClipShadowScreenSize());
    oShadowManager.SetClipDistance(r.GetShadowClipDistance());
    oShadowManager.SetFadeDistance(r.GetShadowFadeDistance());
  }
  return true;
}

}  // namespace Veldra::EngineCore
