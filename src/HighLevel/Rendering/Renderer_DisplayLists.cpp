// The lists each view builds: the visible shapes, sfx objects, lights and projectors, and the sorted
// draw records of the shapes.

#include "HighLevel/Object/Object.h"
#include "HighLevel/Rendering/Renderer.h"

namespace Veldra::EngineCore {

bool Renderer::SetupDisplayLists(Object*, bool bMain) {
  aVisibleShapeObjects.RemoveAll(false);
  aVisibleSfxObjects.RemoveAll(false);
  aLightObjects.RemoveAll(false);
  aLightFadeFactors.RemoveAll(false);
  aProjectorObjects.RemoveAll(false);
  aProjectorFadeFactors.RemoveAll(false);
  if (bMain) oOcclusionManager.CollectResults();
  aOpaqueRenderInfos.RemoveAll(false);
  aTranslucentRenderInfos.RemoveAll(false);
  aCurveInfos.RemoveAll(false);
  aParticleRenderInfos.RemoveAll(false);
  aTrailRenderInfos.RemoveAll(false);
  SortRenderInfos(aOpaqueRenderInfos, aTranslucentRenderInfos);
  return true;
}

}  // namespace Veldra::EngineCore
