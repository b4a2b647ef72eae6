// The shadow preparation of a main view: the shadow manager starts the view with empty lists and the
// scene's shadow distances, and the terrain's drawn nodes join its casters and receivers; the display
// lists then register the shapes that cast and receive shadows and the lights that cast them.

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "HighLevel/Scene/SceneSectorManager.h"
#include "HighLevel/Terrain/Terrain.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"

namespace Veldra::EngineCore {

bool Renderer::PrepareShadows(Object* pCamera) {
  oShadowManager.Reset();
  if (!pScene) return true;
  SceneRenderSettings const& r = pScene->GetRenderSettings();
  oShadowManager.SetClipScreenSize(r.GetClipShadowScreenSize());
  oShadowManager.SetClipDistance(r.GetShadowClipDistance());
  oShadowManager.SetFadeDistance(r.GetShadowFadeDistance());
  Terrain* pTerrain = pScene->GetTerrain();
  if (!pTerrain || !pCamera) return true;
  bool const bReceiver = pTerrain->IsDynamicShadowReceiver();
  bool const bCaster = pTerrain->IsDynamicShadowCaster();
  if (!bReceiver && !bCaster) return true;
  // The nodes the terrain draws: receivers where the camera sees them, casters wherever they are,
  // since a node out of view can still throw its shadow into it.
  SceneSectorManager const* pSectors = pScene->GetSectorManager();
  Vector3 const vEye = pCamera->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  unsigned int const iCameraSector = pSectors ? pSectors->FindSector(vEye) : SceneSectorManager::kNone;
  TerrainChunkTree const& oTree = pTerrain->GetChunkTree();
  for (unsigned int e = 0; e < oTree.GetActiveNodeCount(); ++e) {
    Object* O = oTree.GetActiveNodeObjectAt(e);
    ObjectShapeAttributes* pShape = O ? O->GetShapeAttributes() : nullptr;
    GFXMeshInstance* pInstance = pShape ? pShape->GetMeshInstance() : nullptr;
    if (!pInstance || !pInstance->GetMesh()) continue;
    if (bReceiver) {
      // Sectors are tested only when both are known, as for the terrain's own drawing.
      bool const bSeen = !pSectors || iCameraSector == SceneSectorManager::kNone ||
                         O->GetSector() == SceneSectorManager::kNone ||
                         pSectors->AreSectorsMutuallyVisible(iCameraSector, O->GetSector());
      if (bSeen && IsInFrustum(O)) oShadowManager.AddShadowReceiver(O);
    }
    if (bCaster) oShadowManager.AddShadowCaster(O);
  }
  return true;
}

}  // namespace Veldra::EngineCore
