// The lists each view builds: the visible shapes, sfx objects, lights and projectors, and the sorted
// draw records of the shapes.
//
// Objects are refused by the cheapest tests first (readiness, visibility, gates, sectors, fade) and
// only then tested against the frustum, sphere before box. The lists are emptied, not freed, so a
// view reuses the room the last one needed.

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Object/ObjectProjectorAttributes.h"
#include "HighLevel/Object/ObjectSfxAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneObjectIterator.h"
#include "HighLevel/Scene/SceneSectorManager.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXParticleSystem.h"
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"
#include "LowLevel/Graphics/GFXPolygonTrailInstance.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

// Shared cut-off for fades and opacities. A fade strictly below it counts as faded out, while an
// instance's opacity must be strictly above it for shadow registration.
constexpr float kEpsilon = 0.000001f;

}  // namespace

// Walks up from the object and stops at the first one that uses distance clipping, so the nearest
// fade wins and fades are not multiplied. With 0.5 on the object and 0.2 on its parent, the result
// is 0.5. A null object, or a chain without distance clipping, gives 1.
float Renderer::GetFadeFactor(Object const* pObject) {
  for (Object const* p = pObject; p; p = p->GetParent()) {
    if (p->UseDistanceClipping()) return p->GetDistanceClippingFadeOpacity();
  }
  return 1.0f;
}

// Unlike GetFadeFactor, this does not stop at the nearest fade: the whole parent chain is
// searched, so a parent faded to 0 hides a child whose own fade is still 1.
bool Renderer::IsFadedOut(Object const* pObject) {
  for (Object const* p = pObject; p; p = p->GetParent()) {
    if (p->UseDistanceClipping() && p->GetDistanceClippingFadeOpacity() < kEpsilon) return true;
  }
  return false;
}

bool Renderer::IsGated(Object const* pObject) const {
  return (bDrawingReflection && !pObject->IsReflectable()) || (bDrawingRefraction && !pObject->IsRefractable());
}

// Rebuilds the view's lists and then the draw records made from them. With a scene set, pCamera
// must not be null, since its position is read for the sector and occlusion tests. bMain restricts
// occlusion queries and the registration of shadow casters and receivers to the main view.
bool Renderer::SetupDisplayLists(Object* pCamera, bool bMain) {
  aVisibleShapeObjects.RemoveAll(false);
  aVisibleSfxObjects.RemoveAll(false);
  aLightObjects.RemoveAll(false);
  aLightFadeFactors.RemoveAll(false);
  aProjectorObjects.RemoveAll(false);
  aProjectorFadeFactors.RemoveAll(false);
  // Collection comes before any listing, because the listing functions below both ask IsOccluded
  // and queue new queries.
  if (bMain) oOcclusionManager.CollectResults();
  if (pScene) {
    Vector3 const oCameraPosition = pCamera->GetTransform().GetTranslation(Transform::kSpaceGlobal);
    SceneSectorManager const* pSectors = pScene->GetSectorManager();
    // Without a sector manager the camera's sector is kNone, which makes IsSectorHidden let every
    // object through.
    unsigned int const iCameraSector = pSectors ? pSectors->FindSector(oCameraPosition) : SceneSectorManager::kNone;
    // Reflectors are only queried: the reflection manager asks whether they are occluded. They are
    // queued first, as the candidates' order feeds the occlusion manager's shuffle.
    if (bMain) {
      SceneObjectIterator oReflectors(pScene);
      for (Object* p = oReflectors.GetFirstObject(Object::kTypeReflector); p; p = oReflectors.GetNextObject()) {
        if (p->IsReady() && p->IsVisible() && !IsFadedOut(p) && IsInFrustum(p) &&
            IsQueryable(p, oCameraPosition)) {
          oOcclusionManager.AddQuery(p);
        }
      }
    }
    SceneObjectIterator oShapes(pScene);
    for (Object* p = oShapes.GetFirstObject(Object::kTypeShape); p; p = oShapes.GetNextObject()) {
      if (p->IsReady()) ListShapeObject(p, bMain, oCameraPosition, iCameraSector);
    }
    SceneObjectIterator oSfx(pScene);
    for (Object* p = oSfx.GetFirstObject(Object::kTypeSfx); p; p = oSfx.GetNextObject()) {
      if (p->IsReady()) ListSfxObject(p, bMain, oCameraPosition, iCameraSector);
    }
    SceneObjectIterator oLights(pScene);
    for (Object* p = oLights.GetFirstObject(Object::kTypeLight); p; p = oLights.GetNextObject()) {
      if (p->IsReady()) ListLightObject(p);
    }
    // Without texture projection the projector lists simply stay empty, as they were cleared
    // above.
    if (pDevice->GetCaps()->Has(GFXDevice::Caps::kTextureProjection)) {
      SceneObjectIterator oProjectors(pScene);
      for (Object* p = oProjectors.GetFirstObject(Object::kTypeProjector); p; p = oProjectors.GetNextObject()) {
        if (p->IsReady()) ListProjectorObject(p);
      }
    }
  }
  // Both sorts run even without a scene: they clear the draw records first, so none from an
  // earlier view, with their object pointers, are left behind.
  SortShapeObjects(pCamera);
  SortSfxObjects(pCamera);
  return true;
}

// Hides an object only when both sectors are known and the manager says they cannot see each
// other. kNone on either side means visible.
bool Renderer::IsSectorHidden(Object const* pObject, unsigned int iCameraSector) const {
  unsigned int const iSector = pObject->GetSector();
  if (iSector == SceneSectorManager::kNone || iCameraSector == SceneSectorManager::kNone) return false;
  SceneSectorManager const* pSectors = pScene ? pScene->GetSectorManager() : nullptr;
  // A sector without a visibility set, or one the tree no longer has, hides nothing.
  return pSectors && !pSectors->AreSectorsMutuallyVisible(iSector, iCameraSector);
}

// A camera inside the box rules the query out: the box's faces then surround the viewer, and
// drawing them says nothing reliable about whether the object is hidden.
bool Renderer::IsQueryable(Object const* pObject, Vector3 const& oCameraPosition) {
  Box const& oBox = pObject->GetBoundingBox();
  return pObject->IsOccludable() && !oBox.Contains(oCameraPosition) && RendererOcclusionManager::HasArea(oBox);
}

// The tests on the first line end everything, shadow casting included. Failing the frustum or
// occlusion test only keeps the object off the visible list: a caster behind the camera is still
// registered at the end.
void Renderer::ListShapeObject(Object* pObject, bool bMain, Vector3 const& oCameraPosition, unsigned int iCameraSector) {
  if (!pObject->IsVisible() || IsGated(pObject) || IsSectorHidden(pObject, iCameraSector) || IsFadedOut(pObject)) {
    return;
  }
  ObjectShapeAttributes* pShape = pObject->GetShapeAttributes();
  GFXMeshInstance* pInstance = pShape ? pShape->GetMeshInstance() : nullptr;
  if (IsInFrustum(pObject)) {
    if (bMain) {
      // An instance with the sort priority option is registered as an occluder instead of being
      // queried; the two roles exclude each other here.
      if (pInstance && pInstance->GetRenderOption(GFXMeshInstance::kRenderOptionSortPriority)) {
        oOcclusionManager.AddOccluder(pObject);
      } else if (IsQueryable(pObject, oCameraPosition)) {
        // Queued before the occlusion test below, so an object currently left out as occluded is
        // still queried and can be found visible again.
        oOcclusionManager.AddQuery(pObject);
      }
    }
    if (!pObject->IsOccludable() || !oOcclusionManager.IsOccluded(pObject)) {
      aVisibleShapeObjects.Add(pObject);
      // Receivers must have passed the frustum and occlusion tests, unlike casters. The opacity
      // read here is the instance's own, without the distance fade.
      if (bMain && pInstance && pInstance->IsDynShadowReceiver() && pInstance->GetOpacity() > kEpsilon) {
        oShadowManager.AddShadowReceiver(pObject);
      }
    }
  }
  // Casters are registered whether or not they are seen: their shadows may be.
  if (bMain && pInstance && pInstance->IsDynShadowCaster() && pInstance->GetOpacity() > kEpsilon) {
    oShadowManager.AddShadowCaster(pObject);
  }
}

void Renderer::ListSfxObject(Object* pObject, bool bMain, Vector3 const& oCameraPosition, unsigned int iCameraSector) {
  // Here the frustum test can join the early exit, since sfx objects register no shadow casters
  // that would matter off screen.
  if (!pObject->IsVisible() || IsGated(pObject) || IsSectorHidden(pObject, iCameraSector) || IsFadedOut(pObject) ||
      !IsInFrustum(pObject)) {
    return;
  }
  if (bMain && IsQueryable(pObject, oCameraPosition)) {
    oOcclusionManager.AddQuery(pObject);
  }
  if (pObject->IsOccludable() && oOcclusionManager.IsOccluded(pObject)) return;
  aVisibleSfxObjects.Add(pObject);
}

void Renderer::ListLightObject(Object* pLight) {
  if (!pLight->IsVisible() || IsFadedOut(pLight)) return;
  ObjectLightAttributes const* pAttributes = pLight->GetLightAttributes();
  if (!pAttributes || !pAttributes->IsDynamic() || !pAttributes->IsActive() || IsGated(pLight)) return;
  // A directional light reaches everything: only the others are tested against the frustum.
  if (pAttributes->GetType() != GFXLight::kKindDirectional && !IsInFrustum(pLight)) return;
  float const fFade = GetFadeFactor(pLight);
  if (!(fFade > 0.0f)) return;
  // The light and its fade are added together, after the last refusal, so that one index serves
  // both arrays. The projector lists follow the same rule.
  aLightObjects.Add(pLight);
  aLightFadeFactors.Add(fFade);
  if (pAttributes->DoProjectDynamicShadows()) oShadowManager.AddShadowLight(pLight);
}

// A projector fading out is still listed: its fade only dims the colour it lends.
void Renderer::ListProjectorObject(Object* pProjector) {
  if (!pProjector->IsVisible() || IsGated(pProjector)) return;
  ObjectProjectorAttributes const* pAttributes = pProjector->GetProjectorAttributes();
  if (!pAttributes) return;
  // Only the nearest fade is checked, not the whole chain as for lights: a projector at 0.5 under
  // a parent at 0 is still listed.
  float const fFade = GetFadeFactor(pProjector);
  if (!(fFade > 0.0f)) return;
  if (pAttributes->GetColor().GetA() == 0 || pAttributes->GetMapType() == ObjectProjectorAttributes::kMapNone) return;
  if (!IsInFrustum(pProjector)) return;
  aProjectorObjects.Add(pProjector);
  aProjectorFadeFactors.Add(fFade);
}

// Turns each visible shape into one record per drawable mesh subset, split into opaque and
// translucent, plus one entry per curve. Without a camera, distance and screen size are recorded
// as 0.
void Renderer::SortShapeObjects(Object* pCamera) {
  aOpaqueRenderInfos.RemoveAll(false);
  aTranslucentRenderInfos.RemoveAll(false);
  aCurveInfos.RemoveAll(false);
  float const t = pDevice->GetAnimTime();
  ObjectCameraAttributes const* pCameraAttributes = pCamera ? pCamera->GetCameraAttributes() : nullptr;
  bool const bInterleaved = pDevice->GetCaps()->Has(GFXDevice::Caps::kInterleavedInstanceBuffers);
  for (unsigned int k = 0; k < aVisibleShapeObjects.GetCount(); ++k) {
    Object* X = aVisibleShapeObjects[k];
    ObjectShapeAttributes* pShape = X->GetShapeAttributes();
    if (!pShape) continue;
    GFXMeshInstance* I = pShape->GetMeshInstance();
    GFXMesh* M = I ? I->GetMesh() : nullptr;
    if (M) {
      // The squared distance, screen size and fade are computed once per object, so all its
      // subsets carry the same values.
      float const d2 = pCamera ? pCamera->SqrDistTo(X->GetBoundingSphere().GetCenter()) : 0.0f;
      float const s = pCameraAttributes ? pCameraAttributes->ComputeScreenSize(X->GetBoundingBox()) : 0.0f;
      float const f = GetFadeFactor(X);
      for (unsigned int i = 0; i < M->GetSubsetCount(); ++i) {
        GFXMeshSubset* S = M->GetSubsetAt(i);
        GFXMaterial* m = I->GetMaterial(i);
        GFXTexture const* T = I->GetOverriddenBaseMapTexture(i, t);
        // The vertex buffer depends on the device: the instance's interleaved one where supported,
        // otherwise the subset's. A null or empty one drops the subset.
        GFXVertexBuffer* V = bInterleaved ? I->GetRuntimeInterleavedVB(i) : S->GetVB();
        if (!V || V->GetVertexCount() == 0) continue;
        // Skinned subsets move beyond their rest boxes: they are not culled one by one.
        if (!I->HasSkinningData() && !IsInFrustum(S, X->GetTransform())) continue;
        if (!m) m = pDefaultMaterial;
        if (!m) continue;
        if (I->HasRuntimeDynamicIBs() && I->HasRuntimeDynamicIB(i)) {
          // The index buffer must be updated before its usable count is read. A failed update or a
          // count of zero drops the subset from this view.
          if (!I->UpdateRuntimeDynamicIB(i, oFrustum, &X->GetTransform().GetGlobalMatrixInv())) continue;
          if (I->GetRuntimeDynamicIB(i)->GetUsableIndexCount() == 0) continue;
        }
        // Anything particular to one instance (light map, overridden parameters, skinning) rules
        // out batching, and so does a fade below 1.
        bool const bBatchable = RendererGeometryBatcher::IsBatchableVertexBuffer(V) && !m->IsDynLightingReceiver() &&
                                !I->HasLightMap(i) && !I->HasOverriddenMaterialParameters() &&
                                !I->HasSkinningData() && f >= 1.0f;
        // Every source of transparency must be absent. An instance of opacity 1 at fade 0.5 gives
        // 0.5 and goes to the translucent list. An overridden opacity counts only when its factor
        // is above 0: factor 0.4 with opacity 0.7 is translucent, while factor 0 ignores the 0.7.
        bool const bOpaque = I->GetOpacity() * f >= 1.0f && !m->UseColorOrAlphaBlending() &&
                             (!T || !T->HasAlphaChannel()) &&
                             (I->GetOverriddenOpacityFactor(i) <= 0.0f || I->GetOverriddenOpacity(i) >= 1.0f);
        bool const bOccluder = I->GetRenderOption(GFXMeshInstance::kRenderOptionSortPriority);
        // The occluder priority is reserved for opaque subsets; a translucent subset of the same
        // instance keeps its material's priority.
        unsigned short const iPriority = bOpaque && bOccluder ? RenderInfo::kOccluderPriority : m->GetPriority();
        RenderInfo const oRecord(X, I, V->GetVertexFormat(), i, m, iPriority, d2, s, f, bBatchable, I->HasColorVB(i));
        (bOpaque ? aOpaqueRenderInfos : aTranslucentRenderInfos).Add(oRecord);
      }
    }
    // Outside the mesh test, so a shape with curves but no mesh still gets its curves listed.
    for (unsigned int c = 0; c < pShape->GetCurveCount(); ++c) {
      CurveInfo oCurve;
      oCurve.pObject = X;
      oCurve.pCurve = pShape->GetCurveAt(c);
      aCurveInfos.Add(oCurve);
    }
  }
  SortRenderInfos(aOpaqueRenderInfos, aTranslucentRenderInfos);
}

// The camera is not used: the records hold no distance, only a priority and the object's fade.
void Renderer::SortSfxObjects(Object*) {
  aParticleRenderInfos.RemoveAll(false);
  aTrailRenderInfos.RemoveAll(false);
  for (unsigned int k = 0; k < aVisibleSfxObjects.GetCount(); ++k) {
    Object* X = aVisibleSfxObjects[k];
    ObjectSfxAttributes* pSfx = X->GetSfxAttributes();
    if (!pSfx) continue;
    float const f = GetFadeFactor(X);
    for (unsigned int i = 0; i < pSfx->GetParticleEmitterCount(); ++i) {
      GFXParticleSystemInstance* E = pSfx->GetParticleEmitterAt(i);
      // The particle system is checked for null here because its priority is read on the next
      // line.
      if (E->GetParticleAliveCount() == 0 || !E->GetParticleSystem()) continue;
      aParticleRenderInfos.Add(RenderInfo(X, E, E->GetParticleSystem()->GetPriority(), f));
    }
    for (unsigned int i = 0; i < pSfx->GetPolygonTrailCount(); ++i) {
      GFXPolygonTrailInstance* R = pSfx->GetPolygonTrailAt(i);
      if (R->GetSegmentAliveCount() == 0) continue;
      // Trails all share one fixed priority, whereas each particle record takes that of its
      // system.
      aTrailRenderInfos.Add(RenderInfo(X, R, RenderInfo::kTrailPriority, f));
    }
  }
  // Particles and trails are sorted apart, so the order holds within each list but not between
  // them.
  RenderInfo::Sort(aParticleRenderInfos, RenderInfo::SfxOrder);
  RenderInfo::Sort(aTrailRenderInfos, RenderInfo::SfxOrder);
}

}  // namespace Veldra::EngineCore
