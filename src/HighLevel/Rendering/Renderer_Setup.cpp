// What the renderer sets up on the device for a view (camera, fog) and for each subset it draws
// (lights, projectors, skinning, model matrix), and its frustum tests.
//
// Lights reach the device in the order of the view's light list, the first 32 that pass for a subset:
// there is no ranking by distance or intensity. The device keeps pointers to the light slots, which
// therefore live in the renderer and hold until the subset is drawn.

#include <cmath>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Object/ObjectProjectorAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "HighLevel/Scene/SceneSectorManager.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Plane.h"
#include "LowLevel/Core/Sphere.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXSkinningData.h"
#include "LowLevel/Graphics/GFXViewport.h"

namespace Veldra::EngineCore {

namespace {

constexpr float kMinViewportFraction = 0.001f;

// A light or projector marked to affect its parent only, or its group only, reaches the object.
bool ReachesObject(bool bParentOnly, bool bGroupOnly, Object const* pSource, Object const* pObject) {
  if (bParentOnly) return pSource->GetParent() == pObject;
  if (bGroupOnly) {
    // The group the source belongs to: every descendant of its parent, not the parent itself.
    Object const* pGroup = pSource->GetParent();
    return pGroup && pGroup->IsAncestorOf(pObject);
  }
  return true;
}

}  // namespace

bool Renderer::ComputeCameraMatrices(Object* pCamera) {
  ObjectCameraAttributes* pAttributes = pCamera ? pCamera->GetCameraAttributes() : nullptr;
  if (!pAttributes) return false;
  GFXRenderTarget* pTarget = pDevice->GetRenderTarget();
  if (!pTarget || pTarget->GetWidth() == 0 || pTarget->GetHeight() == 0) return false;
  GFXViewport const* pViewport = pTarget->GetViewport();
  if (pViewport->fWidth < kMinViewportFraction || pViewport->fHeight < kMinViewportFraction) return false;
  float const fAspect =
      (pTarget->GetHeight() * pViewport->fHeight) / (pTarget->GetWidth() * pViewport->fWidth);
  pAttributes->ComputeMatrices(fAspect, pDevice->GetViewportRotation());
  return true;
}

bool Renderer::SetupCamera(Object* pCamera, Plane const* pClipPlane) {
  if (!pCamera || !pCamera->GetCameraAttributes()) return false;
  // The camera's sector follows it as any object's does, even for a view that is not drawn.
  if (SceneSectorManager const* pSectors = pScene ? pScene->GetSectorManager() : nullptr) {
    pSectors->UpdateObject(pCamera);
  }
  if (!ComputeCameraMatrices(pCamera)) return false;
  ObjectCameraAttributes* pAttributes = pCamera->GetCameraAttributes();
  pDevice->SetViewMatrix(pAttributes->GetViewMatrix(), &pAttributes->GetViewInvMatrix());
  if (pClipPlane && pDevice->GetDriver() != GFXDevice::kDriverGX) {
    Matrix44 oOblique;
    oOblique.CreateOblique(pAttributes->GetViewProjMatrix(), *pClipPlane);
    if (pDevice->GetDriver() == GFXDevice::kDriverDirect3D9) {
      float* e = oOblique;
      if (e[14] < 0.0f) {
        e[14] += 1.0f;
        e[6] = -e[6];
      }
    }
    pDevice->SetProjMatrix(oOblique * pAttributes->GetProjMatrix());
  } else {
    pDevice->SetProjMatrix(pAttributes->GetProjMatrix());
  }
  // The camera's own frustum, not clipped by the plane.
  oFrustum = pAttributes->GetFrustum();
  return true;
}

// Fog is not switched on here: each draw switches it by its material.
bool Renderer::SetupFog(Object* pCamera) {
  if (bFogDisabled || !pScene) return true;
  ObjectCameraAttributes* pAttributes = pCamera ? pCamera->GetCameraAttributes() : nullptr;
  SceneRenderSettings const& oSettings = pScene->GetRenderSettings();
  pDevice->SetFogDensity(oSettings.GetFogDensity(), pAttributes ? pAttributes->GetClipMin() : 0.0f,
                         pAttributes ? pAttributes->GetClipMax() : 0.0f);
  pDevice->SetFogColor(oSettings.GetFogColor());
  pDevice->SetHeightFogLevel(oSettings.GetHeightFogLevel());
  bHeightFog = oSettings.UseHeightFog();
  fHeightFogLevel = oSettings.GetHeightFogLevel();
  return true;
}

bool Renderer::SetupLighting(Object* pObject, GFXMeshSubset* pSubset) {
  iLightSlotCount = 0;
  for (unsigned int i = 0; i < aLightObjects.GetCount(); ++i) {
    Object* pLight = aLightObjects[i];
    ObjectLightAttributes const* pAttributes = pLight->GetLightAttributes();
    GFXColor oColor;
    if (!pAttributes || !GetLightColour(i, oColor) || !pAttributes->DoAffectObjects()) continue;
    if (!ReachesObject(pAttributes->DoAffectParentOnly(), pAttributes->DoAffectGroupOnly(), pLight, pObject)) continue;
    if (pAttributes->GetType() == GFXLight::kKindPoint) {
      Vector3 const P = pLight->GetTransform().GetTranslation(Transform::kSpaceGlobal);
      float const R = pAttributes->GetRange();
      Sphere const& oSphere = pObject->GetBoundingSphere();
      float const d = (oSphere.GetCenter() - P).Length();
      if (oSphere.GetRadius() + R < d) continue;
      if (R < d && pSubset && IsBeyondSubsetFaces(pObject, pSubset, P, R)) continue;
      AddPointLight(P, R, oColor);
    } else if (pAttributes->GetType() == GFXLight::kKindDirectional) {
      AddDirectionalLight(pLight, oColor);
    }
  }
  return true;
}

// The ground belongs to no parent or group: the light's terrain flag alone decides, and a point light
// is taken when its range reaches the box.
bool Renderer::SetupLighting(Box const& oBox) {
  iLightSlotCount = 0;
  for (unsigned int i = 0; i < aLightObjects.GetCount(); ++i) {
    Object* pLight = aLightObjects[i];
    ObjectLightAttributes const* pAttributes = pLight->GetLightAttributes();
    GFXColor oColor;
    if (!pAttributes || !GetLightColour(i, oColor) || !pAttributes->DoAffectTerrain()) continue;
    if (pAttributes->GetType() == GFXLight::kKindPoint) {
      Vector3 const P = pLight->GetTransform().GetTranslation(Transform::kSpaceGlobal);
      float const R = pAttributes->GetRange();
      if (!Sphere(P, R).Intersect(oBox)) continue;
      AddPointLight(P, R, oColor);
    } else if (pAttributes->GetType() == GFXLight::kKindDirectional) {
      AddDirectionalLight(pLight, oColor);
    }
  }
  return true;
}

// A black light adds nothing, whatever its alpha.
bool Renderer::GetLightColour(unsigned int iLight, GFXColor& oColor) const {
  oColor = aLightObjects[iLight]->GetLightAttributes()->GetColor();
  oColor *= aLightFadeFactors[iLight];
  return oColor.GetR() != 0 || oColor.GetG() != 0 || oColor.GetB() != 0;
}

void Renderer::AddPointLight(Vector3 const& P, float R, GFXColor oColor) {
  if (iLightSlotCount >= kMaxLightSlots) return;
  GFXLight& oSlot = aLightSlots[iLightSlotCount++];
  oSlot.iKind = GFXLight::kKindPoint;
  oSlot.oVector = P;
  oSlot.fAttenuation = R != 0.0f ? 1.0f / R : 0.0f;
  oSlot.oColor = oColor;
  pDevice->AddLight(&oSlot);
}

// A directional light shines along its -Z axis.
void Renderer::AddDirectionalLight(Object* pLight, GFXColor oColor) {
  if (iLightSlotCount >= kMaxLightSlots) return;
  GFXLight& oSlot = aLightSlots[iLightSlotCount++];
  Vector3 oDirection = -pLight->GetTransform().GetZAxis(Transform::kSpaceGlobal);
  oSlot.iKind = GFXLight::kKindDirectional;
  oSlot.oVector = oDirection.Normalize();
  oSlot.fAttenuation = 0.0f;
  oSlot.oColor = oColor;
  pDevice->AddLight(&oSlot);
}

// A point light farther than its range beyond one face plane of the subset's box, the planes taken
// along the object's global axes through the box's global corners.
bool Renderer::IsBeyondSubsetFaces(Object* pObject, GFXMeshSubset* pSubset, Vector3 const& P, float R) const {
  Transform const& oTransform = pObject->GetTransform();
  Vector3 oMin = pSubset->GetBoundingBox().GetMin(), oMax = pSubset->GetBoundingBox().GetMax();
  oTransform.LocalToGlobal(oMin, true, true, true, true);
  oTransform.LocalToGlobal(oMax, true, true, true, true);
  Vector3 const aAxes[3] = {oTransform.GetXAxis(Transform::kSpaceGlobal), oTransform.GetYAxis(Transform::kSpaceGlobal),
                            oTransform.GetZAxis(Transform::kSpaceGlobal)};
  for (Vector3 const& A : aAxes) {
    if ((P - oMax).DotProduct(A) > R) return true;
    if ((P - oMin).DotProduct(-A) > R) return true;
  }
  return false;
}

// The object's own box decides, never the subset's: a projector lands on every subset of an object
// it touches.
bool Renderer::SetupProjectors(Object* pObject, GFXMeshSubset*) {
  bool bAdded = false;
  for (unsigned int i = 0; i < aProjectorObjects.GetCount(); ++i) {
    Object* pProjector = aProjectorObjects[i];
    ObjectProjectorAttributes const* pAttributes = pProjector->GetProjectorAttributes();
    if (!pAttributes || !pAttributes->DoAffectObjects()) continue;
    if (!ReachesObject(pAttributes->DoAffectParentOnly(), pAttributes->DoAffectGroupOnly(), pProjector, pObject)) continue;
    bAdded = AddProjectorReaching(i, pObject->GetBoundingBox()) || bAdded;
  }
  return bAdded;
}

// The terrain has no parent or group to be lit alone: its own flag is the projector's only choice.
bool Renderer::SetupProjectors(Box const& oBox) {
  bool bAdded = false;
  for (unsigned int i = 0; i < aProjectorObjects.GetCount(); ++i) {
    ObjectProjectorAttributes const* pAttributes = aProjectorObjects[i]->GetProjectorAttributes();
    if (!pAttributes || !pAttributes->DoAffectTerrain()) continue;
    bAdded = AddProjectorReaching(i, oBox) || bAdded;
  }
  return bAdded;
}

bool Renderer::AddProjectorReaching(unsigned int iProjector, Box const& oBox) {
  Object* pProjector = aProjectorObjects[iProjector];
  ObjectProjectorAttributes const* pAttributes = pProjector->GetProjectorAttributes();
  if (!pProjector->GetBoundingBox().Intersect(oBox) || !pAttributes->GetFrustum().IntersectFast(oBox)) return false;
  GFXColor oColor = pAttributes->GetColor();
  float const fAlpha = aProjectorFadeFactors[iProjector] * (oColor.GetA() / 255.0f) * 255.0f;
  oColor.SetR8G8B8A8((oColor.GetR8G8B8A8() & 0xFFFFFF00u) | static_cast<unsigned int>(fAlpha < 0.0f ? 0.0f : (fAlpha > 255.0f ? 255.0f : fAlpha)));
  pDevice->AddProjector(pProjector->GetTransform().GetGlobalMatrixInv(), pAttributes->GetProjMatrix(),
                        pAttributes->GetClipMin(), pAttributes->GetClipMax(), pAttributes->GetMapType(),
                        pAttributes->GetMapAsUnknown(), oColor, pAttributes->GetBlendMode());
  return true;
}

bool Renderer::IsInFrustum(Object const* pObject) const {
  return oFrustum.IntersectFast(pObject->GetBoundingSphere()) && oFrustum.IntersectFast(pObject->GetBoundingBox());
}

bool Renderer::IsInFrustum(GFXMeshSubset const* pSubset, Transform const& oTransform) const {
  Box const& oLocal = pSubset->GetBoundingBox();
  Vector3 oCenter = oLocal.GetCenter();
  oTransform.LocalToGlobal(oCenter, true, true, true, false);
  if (oFrustum.IsInside(oCenter, 0.0f)) return true;
  Box oGlobal;
  for (unsigned int k = 0; k < 8; ++k) {
    Vector3 oCorner((k & 1) ? oLocal.GetMax().x : oLocal.GetMin().x, (k & 2) ? oLocal.GetMax().y : oLocal.GetMin().y,
                    (k & 4) ? oLocal.GetMax().z : oLocal.GetMin().z);
    oTransform.LocalToGlobal(oCorner, true, true, true, false);
    if (k == 0) {
      oGlobal = Box(oCorner, oCorner);
    } else {
      oGlobal.AddPoint(oCorner);
    }
  }
  return oFrustum.IntersectFast(oGlobal);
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

// A billboard keeps only the object's position and scale (and, turning about its axis, its Y axis).
void Renderer::SetupModelMatrix(Object* pCamera, Object* pObject, GFXMeshInstance* pInstance) {
  Transform const& oTransform = pObject->GetTransform();
  bool const bPoint = pInstance && pInstance->GetRenderOption(GFXMeshInstance::kRenderOptionBillboardPoint);
  bool const bAxis = pInstance && pInstance->GetRenderOption(GFXMeshInstance::kRenderOptionBillboardAxis);
  if (!pCamera || (!bPoint && !bAxis)) {
    pDevice->SetModelMatrix(oTransform.GetGlobalMatrix(), &oTransform.GetGlobalMatrixInv());
    return;
  }
  Vector3 oScale = oTransform.GetScale();
  if (pObject->HasParent() && oTransform.InheritsScale() && pObject->GetParent()) {
    oScale *= pObject->GetParent()->GetTransform().GetGlobalUniformScale();
  }
  Transform const& oCamera = pCamera->GetTransform();
  Vector3 const oPosition = oTransform.GetTranslation(Transform::kSpaceGlobal);
  Vector3 const oViewpoint = oCamera.GetTranslation(Transform::kSpaceGlobal);
  Matrix44 oBillboard;
  if (bPoint) {
    oBillboard.CreatePointBillboardTransfo(oPosition, oViewpoint, oCamera.GetYAxis(Transform::kSpaceGlobal), oScale);
  } else {
    oBillboard.CreateAxisBillboardTransfo(oPosition, oViewpoint, oTransform.GetYAxis(Transform::kSpaceGlobal), oScale);
  }
  Matrix44 oInverse;
  oInverse.SetInverse(oBillboard);
  pDevice->SetModelMatrix(oBillboard, &oInverse);
}

}  // namespace Veldra::EngineCore
