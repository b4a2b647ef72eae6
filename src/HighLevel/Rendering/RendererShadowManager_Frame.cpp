// The shadow manager's frame: the sources of the frame's lights, the casters each one sees, the
// receiver records, the casters drawn into the depth maps and the shadow term drawn over the
// receivers, and the soft shadows gathered, blurred and laid over them.
//
// Each source keeps its own trapezoid flag: the casters of a warped source are drawn with the depth
// bias of warped maps even when a later source is not warped, and the other way round.

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Rendering/RendererShadowManager.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"

namespace Veldra::EngineCore {

namespace {

using Caps = GFXDevice::Caps;

// Opacities at or below this count as invisible: such a subset neither casts a shadow nor receives
// one.
constexpr float kEpsilon = 0.000001f;
// How far the edges of a caster's box are drawn out along the light to stand for its shadow in
// IsShadowInsideFrustum; a shadow falling farther away than this is not found.
constexpr float kFar = 10000.0f;

// Turns the box inside out, the minimum above the maximum, so that the first box or point added
// sets both ends. A box to which nothing was added stays inverted and must not be used as a
// volume.
void ResetBox(Box& oBox) {
  oBox = Box(Vector3(999999.0f, 999999.0f, 999999.0f), Vector3(-999999.0f, -999999.0f, -999999.0f));
}

// The device's shadow slots from the first on hold nothing.
void EmptyShadowSlots(GFXDevice* pDevice, unsigned char iFirst) {
  for (unsigned char m = iFirst; m < 4; ++m) {
    pDevice->SetShadowDepthTexture(m, nullptr);
    pDevice->SetShadowColorTexture(m, nullptr);
    pDevice->SetShadowPBuffer(m, nullptr);
  }
}

// Picks a corner by the bits of k: bit 0 chooses x, bit 1 y and bit 2 z, a set bit taking the
// maximum. k = 5 gives max x, min y, max z. Corners whose numbers differ in one bit share an edge,
// which the edge table in IsShadowInsideFrustum relies on.
Vector3 Corner(Box const& b, unsigned int k) {
  return Vector3((k & 1) ? b.GetMax().x : b.GetMin().x, (k & 2) ? b.GetMax().y : b.GetMin().y,
                 (k & 4) ? b.GetMax().z : b.GetMin().z);
}

}  // namespace

// The lists hold plain pointers, so the objects registered have to live until this is called. The
// source records keep their old contents; only those below iSourcesInUse mean anything.
void RendererShadowManager::Reset() {
  aCasters.RemoveAll(false);
  aReceivers.RemoveAll(false);
  aLights.RemoveAll(false);
  oReceiverRecords.RemoveAll();
  iSourcesInUse = 0;
}

// The checks and preparations that can give up come before the fog and light changes made here, so
// an early false leaves those as they were. The camera is stored first because the helpers read it
// from pCamera, and the method is chosen before the sources because it decides how directional
// lights are prepared.
bool RendererShadowManager::Draw(Object* pFrameCamera) {
  GFXDevice* pDevice = Device();
  if (!bEnabled || !pDevice || !pDevice->IsInitialized()) return false;
  Caps const& c = *pDevice->GetCaps();
  if (!c.Has(Caps::kHardwareAcceleration) || !c.Has(Caps::kShadowComparison)) return false;
  if (aCasters.GetCount() == 0 || aReceivers.GetCount() == 0 || aLights.GetCount() == 0) return false;
  if (!pFrameCamera || !pFrameCamera->GetCameraAttributes()) return false;
  pCamera = pFrameCamera;
  if (!SetupBestShadowingMethod()) return false;
  if (!ComputeShadowReceiversBoundingBox() || !PrepareShadowSources()) return false;

  ObjectCameraAttributes const* pAttributes = pCamera->GetCameraAttributes();
  Scene* pScene = pRenderer->GetScene();
  float const fFog = pScene ? pScene->GetRenderSettings().GetFogDensity() : 0.0f;
  // White fog fades the shadow term toward white, the unshadowed value, with distance. The density
  // is kept at 0.001 or more, so a scene without fog (0) is still drawn with 0.001. The scene's
  // own density and colour are set again after the last source.
  pDevice->SetFogDensity(fFog > 0.001f ? fFog : 0.001f, pAttributes->GetClipMin(), pAttributes->GetClipMax());
  pDevice->SetFogColor(GFXColor(0xFFFFFFFFu));
  pDevice->EnableFog(true);
  // The lights are not added back at the end and fog stays enabled, so a later pass that depends
  // on either has to set it itself.
  pDevice->RemoveAllLights();
  pDevice->SetShadowAmbient(pScene ? pScene->GetRenderSettings().GetShadowAmbientColor() : GFXColor(0x888888FFu));

  bool bResult = true;
  // True also when the soft images cannot be had: bSoftInUse is then false and the loop draws hard
  // shadows instead.
  if (PrepareSoftShadows()) {
    for (unsigned int i = 0; i < iSourcesInUse; ++i) {
      unsigned char const s = static_cast<unsigned char>(i);
      bool bDrawn;
      if (aSources[i].iKind == kSourcePointFace) {
        bDrawn = PSM_Draw(s);
      } else if (bCSMInUse) {
        bDrawn = CSM_Draw(s);
      } else {
        bDrawn = TSM_Draw(s);
      }
      // The new result stands on the left of the &&, so one failed source does not keep the others
      // from being drawn; it only turns the final result false. ApplySoftShadows below is called
      // after a failure for the same reason.
      bResult = bDrawn && bResult;
    }
    bResult = ApplySoftShadows() && bResult;
  }
  pDevice->SetFogDensity(fFog, pAttributes->GetClipMin(), pAttributes->GetClipMax());
  pDevice->SetFogColor(pScene ? pScene->GetRenderSettings().GetFogColor() : GFXColor(0x000000FFu));
  return bResult;
}

// Fills one record per directional light and up to six per point light, then matches the receivers
// to them. Lights without light attributes or of another type are skipped. False when no source
// could be prepared or no receiver subset is left to shade.
bool RendererShadowManager::PrepareShadowSources() {
  // Room for the worst case, all lights being point lights: 2 lights need 12 records. Growing the
  // array before the loop keeps the references to its records valid while they are filled.
  unsigned int const iWanted = 6 * aLights.GetCount();
  while (aSources.GetCount() < iWanted) aSources.Add(ShadowSource());
  iSourcesInUse = 0;
  ObjectCameraAttributes const* pAttributes = pCamera->GetCameraAttributes();
  Matrix44 const& oView = pAttributes->GetViewMatrix();
  for (unsigned int l = 0; l < aLights.GetCount(); ++l) {
    Object* pLight = aLights[l];
    ObjectLightAttributes const* pLightAttributes = pLight->GetLightAttributes();
    if (!pLightAttributes) continue;
    Transform const& oTransform = pLight->GetTransform();
    if (pLightAttributes->GetType() == GFXLight::kKindPoint) {
      Quaternion const oRotation = oTransform.GetRotation(Transform::kSpaceGlobal);
      Vector3 const oPosition = oTransform.GetTranslation(Transform::kSpaceGlobal);
      for (unsigned int f = 0; f < 6; ++f) {
        ShadowSource& s = aSources[iSourcesInUse];
        s.iKind = kSourcePointFace;
        s.fRange = pLightAttributes->GetRange();
        s.oPosition = oPosition;
        // The position goes through the whole view matrix, while the direction of a directional
        // light below goes through TransformVector33, since moving the camera must not change a
        // direction.
        s.oViewPosition = oView.TransformVector34(oPosition);
        s.oOrientation = PointFaceOrientation(oRotation, f);
        s.iMapCount = 1;
        // The count moves on only when the source is ready. A face without casters leaves it
        // alone, and the next face or light overwrites the same record, so the records in use stay
        // without gaps.
        if (PrepareSource(static_cast<unsigned char>(iSourcesInUse))) ++iSourcesInUse;
      }
    } else if (pLightAttributes->GetType() == GFXLight::kKindDirectional) {
      ShadowSource& s = aSources[iSourcesInUse];
      s.iKind = kSourceDirectional;
      s.fRange = pLightAttributes->GetRange();
      // The light shines along its negative Z axis. Both directions are normalised again because a
      // scaled light or view matrix would change their length.
      s.oDirection = -oTransform.GetZAxis(Transform::kSpaceGlobal);
      s.oDirection.Normalize();
      s.oViewDirection = oView.TransformVector33(s.oDirection);
      s.oViewDirection.Normalize();
      s.oPosition = oTransform.GetTranslation(Transform::kSpaceGlobal);
      s.oOrientation = oTransform.GetRotation(Transform::kSpaceGlobal);
      s.iMapCount = 1;
      unsigned char const i = static_cast<unsigned char>(iSourcesInUse);
      bool const bPrepared = bCSMInUse ? CSM_Prepare(i) : PrepareSource(i);
      if (bPrepared) ++iSourcesInUse;
    }
  }
  return iSourcesInUse > 0 && BuildShadowReceiversRenderInfos();
}

// The order matters: the box is built from the caster list, and oCastersBox is one member shared
// by all sources, so it has to hold this source's casters when the matrices are computed. An empty
// caster list stops the chain and the source is dropped.
bool RendererShadowManager::PrepareSource(unsigned char iSource) {
  return BuildShadowCasterList(iSource) && ComputeShadowCastersBoundingBox(iSource) && TSM_ComputeLightMatrices(iSource);
}

// Keeps the casters that are large enough on the camera's screen and whose shadow may reach the
// view. With the default limit of 0.03, a caster of screen size 0.02 casts nothing, however large
// its shadow would be. The test uses the light's position or direction but not the orientation of
// a cube face, so the six faces of a point light get the same list; DrawShadowCaster sorts out by
// face.
bool RendererShadowManager::BuildShadowCasterList(unsigned char iSource) {
  ShadowSource& s = aSources[iSource];
  s.aCasters.RemoveAll(false);
  ObjectCameraAttributes const* pAttributes = pCamera->GetCameraAttributes();
  for (unsigned int i = 0; i < aCasters.GetCount(); ++i) {
    Object* pCaster = aCasters[i];
    if (pAttributes->ComputeScreenSize(pCaster->GetBoundingBox()) > fClipScreenSize &&
        IsShadowInsideFrustum(iSource, pCaster)) {
      s.aCasters.Add(pCaster);
    }
  }
  return s.aCasters.GetCount() > 0;
}

// A caster outside the view can still throw its shadow into it. After two cheap tests, each of the
// box's twelve edges is swept away from the light into a long quad and clipped against the
// camera's frustum; one quad with something left is enough.
bool RendererShadowManager::IsShadowInsideFrustum(unsigned char iSource, Object* pCaster) {
  Frustum const& oFrustum = pCamera->GetCameraAttributes()->GetFrustum();
  Box const& b = pCaster->GetBoundingBox();
  if (oFrustum.IsInside(b.GetCenter(), 0.0f)) return true;
  // With the camera inside the box, the box's centre may lie behind it and so fail the test above.
  if (b.Contains(pCamera->GetTransform().GetTranslation(Transform::kSpaceGlobal))) return true;
  ShadowSource const& s = aSources[iSource];
  static constexpr unsigned char kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                                  {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  for (auto const& e : kEdges) {
    Vector3 const a = Corner(b, e[0]), c = Corner(b, e[1]);
    Vector3 ea, ec;
    if (s.iKind == kSourceDirectional) {
      // Parallel light moves both ends by the same vector, so the quad is a parallelogram. For a
      // point light each end moves along its own ray from the light and the quad widens with
      // distance.
      ea = ec = s.oDirection * kFar;
    } else {
      ea = a - s.oPosition;
      ea.SetLength(kFar);
      ec = c - s.oPosition;
      ec.SetLength(kFar);
    }
    // The corners go around the quad: near a, far a, far c, near c. Swapping the last two would
    // make the outline cross itself and spoil the clipping.
    aClipIn.RemoveAll(false);
    aClipIn.Add(a);
    aClipIn.Add(a + ea);
    aClipIn.Add(c + ec);
    aClipIn.Add(c);
    aClipOut.RemoveAll(false);
    if (oClipper.ClipPolygon(oFrustum, aClipIn, aClipOut) && aClipOut.GetCount() > 0) return true;
  }
  return false;
}

// Takes in all registered receivers, seen or not, and does not depend on a source, so Draw calls
// it once before the sources are prepared.
bool RendererShadowManager::ComputeShadowReceiversBoundingBox() {
  ResetBox(oReceiversBox);
  for (unsigned int i = 0; i < aReceivers.GetCount(); ++i) oReceiversBox.AddBox(aReceivers[i]->GetBoundingBox());
  return aReceivers.GetCount() > 0;
}

bool RendererShadowManager::ComputeShadowCastersBoundingBox(unsigned char iSource) {
  ShadowSource const& s = aSources[iSource];
  ResetBox(oCastersBox);
  for (unsigned int i = 0; i < s.aCasters.GetCount(); ++i) oCastersBox.AddBox(s.aCasters[i]->GetBoundingBox());
  return s.aCasters.GetCount() > 0;
}

// Bounds the eight corners of slice iMap, which have to be computed beforehand.
void RendererShadowManager::ComputeViewFrustumBoundingBox(unsigned char iSource, unsigned char iMap) {
  ShadowSource& s = aSources[iSource];
  ResetBox(s.aSliceBoxes[iMap]);
  for (Vector3 const& p : s.aSliceCorners[iMap]) s.aSliceBoxes[iMap].AddPoint(p);
}

// Lists for each source the receiver subsets it may shade. A subset reached by several sources has
// one record in the shared table and its key in each source's list, so the passes that run over
// all records draw it once. This needs the frusta of all sources, hence its place after their
// preparation.
bool RendererShadowManager::BuildShadowReceiversRenderInfos() {
  oReceiverRecords.RemoveAll();
  ObjectCameraAttributes const* pAttributes = pCamera->GetCameraAttributes();
  for (unsigned int si = 0; si < iSourcesInUse; ++si) {
    ShadowSource& s = aSources[si];
    s.aReceiverKeys.RemoveAll(false);
    // A cascaded light is tested against the frustum around its cascades; other sources have one
    // map, whose light frustum is the first.
    Frustum const& oTest = (bCSMInUse && s.iKind == kSourceDirectional) ? s.oCascadeFrustum : s.aLightFrusta[0];
    for (unsigned int i = 0; i < aReceivers.GetCount(); ++i) {
      Object* r = aReceivers[i];
      float const fScreen = pAttributes->ComputeScreenSize(r->GetBoundingBox());
      if (!oTest.IntersectFast(r->GetBoundingSphere()) || !oTest.IntersectFast(r->GetBoundingBox())) continue;
      ObjectShapeAttributes* pShape = r->GetShapeAttributes();
      GFXMeshInstance* pInstance = pShape ? pShape->GetMeshInstance() : nullptr;
      GFXMesh* pMesh = pInstance ? pInstance->GetMesh() : nullptr;
      if (!pMesh || pMesh->GetSubsetCount() == 0) continue;
      for (unsigned int k = 0; k < pMesh->GetSubsetCount(); ++k) {
        if (!pRenderer->IsInFrustum(pMesh->GetSubsetAt(k), r->GetTransform())) continue;
        GFXMaterial* m = pInstance->GetMaterial(k);
        if (!m || !m->IsDynLightingShadowReceiver()) continue;
        // A subset without overrides reads factor 0 and opacity 1, so it keeps its material's opacity:
        // taken as opacity 0 at full factor, no plain receiver would ever be shadowed.
        float const f = pInstance->GetOverriddenOpacityFactor(k), o = pInstance->GetOverriddenOpacity(k);
        // Mixes the material's opacity with the instance's override by factor f: 0.8 in the
        // material, 0.4 overriding at f = 0.25 gives 0.6 + 0.1 = 0.7.
        float const fOpacity = m->GetOpacity() * (1.0f - f) + o * f;
        if (fOpacity < kEpsilon) continue;
        if (!apDepthTextures[0] && m->IsDynLightingShadowCaster()) continue;
        // Receiver index in the upper 16 bits, subset in the lower: receiver 3, subset 2 gives
        // 0x30002. Subset numbers must stay below 65536, or they run into the receiver's bits and
        // two subsets share a key.
        unsigned int const iKey = (i << 16) | k;
        if (!oReceiverRecords.Contains(iKey)) {
          RenderInfo oRecord;
          oRecord.pObject = r;
          oRecord.pInstance = pInstance;
          oRecord.iSubsetIndex = k;
          // Kept so that each later pass over this subset chooses the same level of detail.
          oRecord.fScreenSize = fScreen;
          oReceiverRecords.Add(iKey, oRecord);
        }
        s.aReceiverKeys.Add(iKey);
      }
    }
  }
  return oReceiverRecords.GetCount() > 0;
}

// Draws the source's casters into depth map iMap from the light's view, then puts back the
// camera's matrices and the viewport. The map is either rendered to directly or drawn in a corner
// of the current render target and copied out.
bool RendererShadowManager::DrawShadowCasters(unsigned char iSource, unsigned char iMap) {
  GFXDevice* pDevice = Device();
  GFXRenderTarget* pTarget = pDevice->GetRenderTarget();
  Matrix44 oView, oViewInv, oProj;
  pDevice->GetViewMatrix(oView);
  pDevice->GetViewMatrixInv(oViewInv);
  pDevice->GetProjMatrix(oProj);
  // A copy, not a reference: the viewport is changed in place below.
  GFXViewport const oSaved = *pTarget->GetViewport();

  // The call that switches the target comes last, so it is made only when the other conditions
  // hold, and the flag tells whether it must be undone.
  bRenderToTextureActive = pDevice->GetCaps()->Has(Caps::kFramebufferObjects) &&
                           pDevice->GetDriver() == GFXDevice::kDriverOpenGL && aRenderToTexture[iMap] &&
                           pDevice->EnableRenderToTexture(aRenderToTexture[iMap]);
  GFXViewport& oViewport = *pTarget->GetViewport();
  oViewport.fX = oViewport.fY = 0.0f;
  if (bRenderToTextureActive) {
    oViewport.fWidth = oViewport.fHeight = 1.0f;
  } else {
    // The viewport is given in fractions of the target: a map of 512 on a target 1024 wide takes
    // 0.5. A target smaller than the map gives 1, as does a side of 0, which avoids the division.
    auto Fraction = [this](unsigned int iSide) {
      float const f = iSide ? float(iMapSize) / float(iSide) : 1.0f;
      return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
    };
    oViewport.fWidth = Fraction(pTarget->GetWidth());
    oViewport.fHeight = Fraction(pTarget->GetHeight());
  }
  pDevice->SetupViewport();
  pDevice->Clear(false, true, true, GFXColor(0xFFFFFFFFu));
  pDevice->SetColorBufferAcces(false);
  pDevice->SetDepthBufferAcces(true, true);
  ShadowSource& s = aSources[iSource];
  pDevice->SetViewMatrix(s.aViewMatrices[iMap]);
  pDevice->SetProjMatrix(s.aProjMatrices[iMap]);
  pDevice->SetMaterial(pCasterMaterial);
  pDevice->ResetMaterialOverrides();
  bool bResult = true;
  for (unsigned int i = 0; i < s.aCasters.GetCount(); ++i) bResult = DrawShadowCaster(iSource, iMap, s.aCasters[i]) && bResult;

  if (bRenderToTextureActive) {
    pDevice->DisableRenderToTexture();
  } else if (apDepthTextures[iMap]) {
    pTarget->CopyToTexture(apDepthTextures[iMap]);
  }
  *pTarget->GetViewport() = oSaved;
  // In this case the depth map was drawn in the target itself, so its depths are cleared away,
  // with the full viewport back so that the clear is not held to the map's corner.
  if (!bRenderToTextureActive) {
    pDevice->SetupViewport();
    pDevice->Clear(true, true, true, pDevice->GetClearColor());
  }
  bRenderToTextureActive = false;
  pDevice->SetViewMatrix(oView, &oViewInv);
  pDevice->SetProjMatrix(oProj);
  // Colour writes come back here, not only when the receivers begin: a device whose shadow pass
  // cannot begin would otherwise leave the rest of the frame drawing no colour.
  pDevice->SetColorBufferAcces(true);
  return bResult;
}

// Draws the casting subsets of one object with the shared caster material. An object outside this
// map's light frustum or without a mesh counts as success, since there is nothing to draw.
bool RendererShadowManager::DrawShadowCaster(unsigned char iSource, unsigned char iMap, Object* pObject) {
  ShadowSource const& s = aSources[iSource];
  Frustum const& oLight = s.aLightFrusta[iMap];
  if (!oLight.IntersectFast(pObject->GetBoundingSphere()) || !oLight.IntersectFast(pObject->GetBoundingBox())) {
    return true;
  }
  GFXDevice* pDevice = Device();
  Transform const& oTransform = pObject->GetTransform();
  pDevice->SetModelMatrix(oTransform.GetGlobalMatrix(), &oTransform.GetGlobalMatrixInv());
  // The size as the camera sees it, not the light, so the level of detail of the shadow follows
  // that of the visible object.
  float const fScreen = pCamera->GetCameraAttributes()->ComputeScreenSize(pObject->GetBoundingBox());
  ObjectShapeAttributes* pShape = pObject->GetShapeAttributes();
  GFXMeshInstance* pInstance = pShape ? pShape->GetMeshInstance() : nullptr;
  GFXMesh* pMesh = pInstance ? pInstance->GetMesh() : nullptr;
  if (!pMesh) return true;
  float const t = pDevice->GetAnimTime();
  for (unsigned int k = 0; k < pMesh->GetSubsetCount(); ++k) {
    GFXMaterial* m = pInstance->GetMaterial(k);
    if (!m || !m->IsDynLightingShadowCaster()) continue;
    float const f = pInstance->GetOverriddenOpacityFactor(k);
    float const fOpacity = pInstance->GetOverriddenOpacity(k) * f + (1.0f - f) * m->GetOpacity();
    if (!(fOpacity > kEpsilon)) continue;
    GFXTexture* pBase = pInstance->GetOverriddenBaseMapTexture(k, t);
    if (!pBase) pBase = m->GetBaseMap(t);
    // Only a subset cut out by its texture's alpha needs the base map, so that holes let light
    // through; the others are drawn as plain solid shapes.
    bool const bAlphaTested = m->GetTextureEffectType() != 0 && pBase && pBase->HasAlphaChannel() &&
                              (m->GetBaseMapAlphaMode() == 0 || m->GetBaseMapAlphaMode() == 1);
    float fAlphaRef = m->GetAlphaRef();
    float const fRefFactor = pInstance->GetOverriddenAlphaRefFactor(k);
    if (bAlphaTested && fRefFactor > 0.0f) {
      // Mixed like the opacity: 0.5 in the material and 0.9 overriding at factor 0.25 give 0.225 +
      // 0.375 = 0.6.
      fAlphaRef = pInstance->GetOverriddenAlphaRef(k) * fRefFactor + m->GetAlphaRef() * (1.0f - fRefFactor);
    }
    // One material serves all casters, so each setting is written for each subset; one left out
    // would carry over from the subset drawn before.
    pCasterMaterial->SetAlphaRef(fAlphaRef);
    pCasterMaterial->SetDoubleSided(m->IsDoubleSided());
    pCasterMaterial->SetBaseMap(bAlphaTested ? pBase : nullptr);
    pCasterMaterial->SetTextureEffectType(bAlphaTested ? static_cast<GFXMaterial::TextureEffectType>(1)
                                                       : static_cast<GFXMaterial::TextureEffectType>(0));
    pCasterMaterial->SetTextureFilteringMode(m->GetTextureFilteringMode());
    if (bAlphaTested && m->GetBaseMapModifier()) {
      if (!pCasterMaterial->GetBaseMapModifier()) pCasterMaterial->CreateBaseMapModifier();
      if (pCasterMaterial->GetBaseMapModifier()) *pCasterMaterial->GetBaseMapModifier() = *m->GetBaseMapModifier();
    } else if (GFXMaterial::TextureMappingModifier* pModifier = pCasterMaterial->GetBaseMapModifier()) {
      // A modifier copied for an earlier subset stays on the shared material, so its first two
      // bytes are zeroed here. This depends on the layout of TextureMappingModifier: a change to
      // its first members has to be followed here.
      reinterpret_cast<unsigned char*>(pModifier)[0] = 0;
      reinterpret_cast<unsigned char*>(pModifier)[1] = 0;
    }
    GFXMeshSubset* pSubset = pMesh->GetSubsetAt(k);
    pRenderer->SetupSkinning(pMesh, pInstance, pSubset);
    pDevice->SetPrimitiveType(static_cast<GFXDevice::PrimitiveType>(pSubset->GetPrimitiveType()));
    pDevice->SetVertexSource(pSubset->GetVB());
    pDevice->SetIndexSource(pSubset->ChooseIB(fScreen));
    pDevice->SetColorSource(nullptr);
    pDevice->SetTangentSource(nullptr);
    pDevice->SetLightMapSource(nullptr);
    pDevice->SetLightMap(nullptr);
    // Point faces and warped maps take a bias of -1, directional maps without a warp -2.
    float const fBias = (s.iKind == kSourcePointFace || s.bTrapezoid) ? -1.0f : -2.0f;
    pDevice->Draw(false, s.bTrapezoid, GFXDevice::kDrawPassAll, pInstance->GetOpacityByte() / 255.0f, fBias, 1.0f);
  }
  return true;
}

// Draws the shadow term of one source over its receivers. The depth textures are shared by all
// sources, so this has to run after the source's casters are drawn and before the next source's
// casters overwrite the maps.
bool RendererShadowManager::DrawShadowReceivers(unsigned char iSource) {
  ShadowSource const& s = aSources[iSource];
  if (s.aReceiverKeys.GetCount() == 0) return true;
  GFXDevice* pDevice = Device();
  for (unsigned char m = 0; m < s.iMapCount; ++m) {
    pDevice->SetShadowDepthTexture(m, apDepthTextures[m]);
    pDevice->SetShadowSplitDistance(m, s.aSplitDistances[m]);
  }
  // Slots beyond this source's maps must not offer a map to the pass: with one map, slots 1 to 3
  // are emptied.
  EmptyShadowSlots(pDevice, s.iMapCount);
  pDevice->SetShadowFadeDistance(fFadeDistance);
  pDevice->SetShadowClipDistance(fClipDistance);
  pDevice->SetShadowPCFSamples(iPCFSampleCount);
  pDevice->SetShadowNormalAttenuation(bNormalAttenuation);
  pDevice->SetMaterial(nullptr);
  // All sources draw into the same image, which PrepareSoftShadows cleared once; clearing it here
  // would lose the sources before.
  if (bSoftInUse) pDevice->EnableRenderToTexture(iSoftObjectA);
  if (pDevice->DrawShadowBegin()) {
    pDevice->SetColorBufferAcces(true);
    // Tested against depth but not written, so that the receivers leave the depth as it is for the
    // sources after them.
    pDevice->SetDepthBufferAcces(true, false);
    for (unsigned int i = 0; i < s.aReceiverKeys.GetCount(); ++i) {
      DrawShadowReceiver(iSource, s.aReceiverKeys[i], false, false);
    }
    pDevice->DrawShadowEnd();
  }
  if (bSoftInUse) pDevice->DisableRenderToTexture();
  EmptyShadowSlots(pDevice, 0);
  return true;
}

// Binds a receiver subset's matrices, skinning and buffers. The hard, depth-only and soft passes
// all come through here, so they draw the same geometry and their depths agree.
void RendererShadowManager::SetupReceiverGeometry(RenderInfo const& oRecord) {
  GFXDevice* pDevice = Device();
  Transform const& oTransform = oRecord.pObject->GetTransform();
  pDevice->SetModelMatrix(oTransform.GetGlobalMatrix(), &oTransform.GetGlobalMatrixInv());
  auto* pInstance = static_cast<GFXMeshInstance*>(oRecord.pInstance);
  GFXMesh* pMesh = pInstance->GetMesh();
  GFXMeshSubset* pSubset = pMesh->GetSubsetAt(oRecord.iSubsetIndex);
  pRenderer->SetupSkinning(pMesh, pInstance, pSubset);
  pDevice->SetPrimitiveType(static_cast<GFXDevice::PrimitiveType>(pSubset->GetPrimitiveType()));
  pDevice->SetVertexSource(pSubset->GetVB());
  GFXIndexBuffer* pIB = pSubset->GetIB(0);
  // Moves to a coarser index buffer while the level's screen size is above the object's. With
  // levels at 0.5 and 0.2 and an object at 0.3, the first passes and the second stops, leaving
  // buffer 1. The sizes must fall from level to level, as the search ends at the first that is not
  // larger.
  for (unsigned int l = 0; l < pSubset->GetLODCount(); ++l) {
    if (!(pSubset->GetLODScreenSize(l) > oRecord.fScreenSize)) break;
    pIB = pSubset->GetIB(l + 1);
  }
  pDevice->SetIndexSource(pIB);
  pDevice->SetColorSource(nullptr);
  pDevice->SetTangentSource(nullptr);
  pDevice->SetLightMapSource(nullptr);
  pDevice->SetLightMap(nullptr);
  pDevice->SetMaterial(nullptr);
}

// Draws one receiver subset, either with the depth maps of a source or, when bSoft is set, with
// the finished soft image. The soft case never looks at iSource, so any number may be passed.
bool RendererShadowManager::DrawShadowReceiver(unsigned char iSource, unsigned int iKey, bool bSoft, bool bDepthOnly) {
  RenderInfo const* pRecord = oReceiverRecords.Get(iKey);
  if (!pRecord) return false;
  GFXDevice* pDevice = Device();
  SetupReceiverGeometry(*pRecord);
  if (!bSoft) {
    ShadowSource const& s = aSources[iSource];
    Matrix44 const& oGlobal = pRecord->pObject->GetTransform().GetGlobalMatrix();
    // Takes the object's own vertices straight to the map's texture space, so it has to be set
    // again for each object and each map.
    for (unsigned char m = 0; m < s.iMapCount; ++m) pDevice->SetShadowMatrix(m, s.aTextureMatrices[m] * oGlobal);
  }
  if (bSoft) return pDevice->DrawSoftShadow();
  ShadowSource const& s = aSources[iSource];
  // The device gets either the light's position and range or its direction, both in view space;
  // the pointer left null tells which kind it is.
  if (s.iKind == kSourcePointFace) return pDevice->DrawShadow(bDepthOnly, nullptr, &s.oViewPosition, s.fRange);
  return pDevice->DrawShadow(bDepthOnly, &s.oViewDirection, nullptr, -1.0f);
}

// Clears the first soft image to white, meaning no shadow, and lays down the depth of all
// receivers. The sources then add their shadow only where a receiver is the nearest surface. Has
// to run before the first source is drawn.
bool RendererShadowManager::PrepareSoftShadows() {
  if (!bSoftInUse) return true;
  // Failure turns soft shadows off, and as DrawShadowReceivers reads the same flag, the hard
  // shadow term then goes directly to the current target.
  bSoftInUse = AdjustSoftShadowTextureSize();
  if (!bSoftInUse) return true;
  GFXDevice* pDevice = Device();
  pDevice->EnableRenderToTexture(iSoftObjectA);
  pDevice->SetupViewport();
  pDevice->Clear(true, true, true, GFXColor(0xFFFFFF00u));
  if (pDevice->DrawShadowBegin()) {
    pDevice->SetColorBufferAcces(false);
    pDevice->SetDepthBufferAcces(true, true);
    for (unsigned int i = 0; i < oReceiverRecords.GetCount(); ++i) {
      SetupReceiverGeometry(*oReceiverRecords.GetAt(i));
      pDevice->DrawShadow(true, nullptr, nullptr, -1.0f);
    }
    pDevice->DrawShadowEnd();
  }
  pDevice->DisableRenderToTexture();
  return true;
}

// Blurs in two steps, one per axis, from image A to B and back to A, because an image cannot be
// read while it is drawn to. The result therefore ends in A, which is then drawn over each
// receiver record once, however many sources reached it.
bool RendererShadowManager::ApplySoftShadows() {
  if (!bSoftInUse) return true;
  GFXDevice* pDevice = Device();
  Matrix44 oView, oViewInv, oProj;
  pDevice->GetViewMatrix(oView);
  pDevice->GetViewMatrixInv(oViewInv);
  pDevice->GetProjMatrix(oProj);
  if (pDevice->EnableRenderToTexture(iSoftObjectB)) {
    if (pDevice->DrawSfxBegin()) {
      pDevice->DrawSfxBlur3U(pSoftA, GFXDevice::kSfxBlendReplace, 1.0f);
      pDevice->DrawSfxEnd();
    }
    pDevice->DisableRenderToTexture();
  }
  if (pDevice->EnableRenderToTexture(iSoftObjectA)) {
    if (pDevice->DrawSfxBegin()) {
      pDevice->DrawSfxBlur3V(pSoftB, GFXDevice::kSfxBlendReplace, 1.0f);
      pDevice->DrawSfxEnd();
    }
    pDevice->DisableRenderToTexture();
  }
  // The blur passes may leave other matrices on the device; the receivers have to be drawn again
  // with the camera's to cover the same pixels.
  pDevice->SetViewMatrix(oView, &oViewInv);
  pDevice->SetProjMatrix(oProj);
  pDevice->SetShadowColorTexture(0, pSoftA);
  if (pDevice->DrawSoftShadowBegin()) {
    pDevice->SetColorBufferAcces(true);
    pDevice->SetDepthBufferAcces(true, false);
    for (unsigned int i = 0; i < oReceiverRecords.GetCount(); ++i) {
      // 255 stands for no source: the image already holds the shadows of all of them.
      DrawShadowReceiver(255, *oReceiverRecords.GetKeyAt(i), true, false);
    }
    pDevice->DrawSoftShadowEnd();
  }
  // Image A is a render target again in the next frame, so it must not stay bound as a texture.
  pDevice->SetShadowColorTexture(0, nullptr);
  return true;
}

}  // namespace Veldra::EngineCore
