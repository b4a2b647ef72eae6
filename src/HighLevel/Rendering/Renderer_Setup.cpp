// What the renderer sets up on the device for a view (camera, fog) and for each subset it draws
// (lights, projectors, skinning, model matrix).

#include "HighLevel/Object/Object.h"
#include "HighLevel/Rendering/Renderer.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXSkinningData.h"

namespace Veldra::EngineCore {

bool Renderer::SetupCamera(Object* pCamera, Plane const*) {
  if (!pCamera || !pCamera->GetCameraAttributes()) return false;
  return false;
}

bool Renderer::SetupFog(Object*) {
  if (bFogDisabled) return true;
  return true;
}

// The device keeps the addresses of the blending matrices and reads them when the subset is drawn.
void Renderer::SetupSkinning(GFXMesh const* pMesh, GFXMeshInstance const* pInstance, GFXMeshSubset const* pSubset) {
  pDevice->RemoveAllSkinMatrices();
  if (!pMesh || !pInstance || !pSubset) return;
  if (!pMesh->HasSkeleton() || !pInstance->HasSkinningData() || !pSubset->HasInfluencingJoints()) return;
  GFXSkinningData* pData = pInstance->GetSkinningData();
  if (!pData) return;
  pData->Lock(GFXSkinningData::kLockModeRead);
  unsigned char const iJoints = pData->GetJointsCount();
  for (unsigned char k = 0; k < pSubset->GetInfluencingJointsCount(); ++k) {
    unsigned char const iJoint = pSubset->GetInfluencingJointIndexAt(k);
    // 255 is a joint the skeleton does not have; an index past the pose's joints would read past it.
    if (iJoint == 255 || iJoint >= iJoints) continue;
    pDevice->AddSkinMatrix(&pData->GetJointBlendingMatrixAt(iJoint));
  }
  pData->Unlock();
}

void Renderer::SetupModelMatrix(Object*, Object* pObject, GFXMeshInstance*) {
  Transform const& oTransform = pObject->GetTransform();
  pDevice->SetModelMatrix(oTransform.GetGlobalMatrix(), &oTransform.GetGlobalMatrixInv());
}

bool Renderer::SetupLighting(Object*, GFXMeshSubset*) {
  iLightSlotCount = 0;
  return true;
}

bool Renderer::SetupProjectors(Object*, GFXMeshSubset*) { return false; }

}  // namespace Veldra::EngineCore
