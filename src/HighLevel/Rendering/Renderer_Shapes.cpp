// The shape pass of a view: the sorted opaque records, the occlusion queries once the occluders are
// down, the ocean and the shadows, then the sorted translucent records; each record gets the device's
// whole state set up and one draw, unless it joins a geometry batch.
//
// Between records nothing carries over except states every record sets again; the pass leaves the
// device clean whatever it drew.

#include "EditionLevel/Scene/SceneEditionManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Timer.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

// The scene's screen-size thresholds of normal mapping, specular and per-pixel lighting (none
// without a scene).
float ClipNormalMappingScreenSize(Scene const* p) {
  // Zero without a scene lets the "threshold <= size" test in ApplyRecordState pass for a record
  // of size 0 or more.
  return p ? p->GetRenderSettings().GetClipNormalMappingScreenSize() : 0.0f;
}
// A factor of 1 without a scene gives a fading of 1 - 1 = 0, so the normal map keeps its full
// strength.
float NormalMappingFactorFromScreenSize(Scene const* p, float s) {
  return p ? p->GetRenderSettings().GetNormalMappingFactorFromScreenSize(s) : 1.0f;
}
// A factor of 1 without a scene skips the "F < 1" branch of ApplyRecordState, so the instance's
// specular override goes to the device unchanged.
float SpecularLightingFactorFromScreenSize(Scene const* p, float s) {
  return p ? p->GetRenderSettings().GetSpecularLightingFactorFromScreenSize(s) : 1.0f;
}
// The caller compares with a strict "greater than", so even with this zero a record of screen size
// 0 gets no per-pixel lighting.
float ClipPerPixelLightingScreenSize(Scene const* p) {
  return p ? p->GetRenderSettings().GetClipPerPixelLightingScreenSize() : 0.0f;
}

// A z-shell needs multitexturing (a capability flag that would suppress it is set by no back end).
bool ZShellPossible(GFXDevice const* pDevice) { return pDevice->GetCaps()->Has(GFXDevice::Caps::kMultitexture); }

// Animation controllers pose only the instances drawn lately, so every way a shape is drawn marks it.
void MarkDrawnNow(GFXMeshInstance* pInstance) {
  // Without a main timer the instance keeps its earlier render time.
  if (Timer const* pTimer = Kernel::GetInstance()->GetMainTimer()) pInstance->SetLastRenderTime(pTimer->GetElapsed());
}

Matrix44 Identity() {
  Matrix44 oIdentity;
  oIdentity.SetIdentity();
  return oIdentity;
}

}  // namespace

// Runs the pass in a fixed order, because each step relies on the depth left by the ones before.
// The two layer-colour modes take their own path and skip records, queries, ocean and shadows. An
// unknown mode returns false before any device state is touched.
bool Renderer::DrawShapeObjects(Object* pCamera, bool bMain) {
  if (eDisplayMode == kDisplayModeWireframe || eDisplayMode == kDisplayModeSolid) {
    DrawShapeObjectsInLayerColours(pCamera, eDisplayMode == kDisplayModeSolid);
    CleanUpShapePass();
    return true;
  }
  if (eDisplayMode != kDisplayModeNormal && eDisplayMode != kDisplayModeNoEditorOverlays) return false;
  pDevice->SetColorBufferAcces(true);
  pDevice->SetDepthBufferAcces(true, true);
  // Set by DrawShapeRecords when it submits the queries partway through the opaque list. The
  // fallback submission below leaves it false, which has no effect later, since the translucent
  // call does not submit.
  bool bQueriesSubmitted = false;
  DrawShapeRecords(pCamera, aOpaqueRenderInfos, false, bMain, bQueriesSubmitted);
  // Every record was an occluder, or there was none.
  if (bMain && !bQueriesSubmitted) SubmitOcclusionQueries();
  DrawOcean(pCamera, bMain);
  // Shadows are drawn for the main view only, after the opaque shapes have filled the depth buffer
  // and before the translucent records blend over the result.
  if (bMain) {
    oShadowManager.EnableNormalAttenuation(pScene && pScene->GetRenderSettings().GetShadowAttenuationMode() == 1);
    oShadowManager.Draw(pCamera);
  }
  // Sets the access again after the ocean and shadows, now with depth tested but not written.
  // DrawRecord then chooses depth writing for each translucent record from its material.
  pDevice->SetColorBufferAcces(true);
  pDevice->SetDepthBufferAcces(true, false);
  DrawShapeRecords(pCamera, aTranslucentRenderInfos, true, bMain, bQueriesSubmitted);
  CleanUpShapePass();
  return true;
}

// Display modes 1 and 2: every visible shape in one flat colour, its editor layer's where it has one,
// else the mode's own.
void Renderer::DrawShapeObjectsInLayerColours(Object* pCamera, bool bLit) {
  // The lit mode replaces the scene's lights with one directional light that follows the camera.
  // It takes slot 0 and sets the count to 1, overwriting what the slots held.
  if (bLit) {
    pDevice->RemoveAllLights();
    pDevice->RemoveAllProjectors();
    Transform const& oCamera = pCamera->GetTransform();
    // Tilts the view direction by half of the camera's X and Y axes, so that faces turned towards
    // the viewer are not all shaded alike. With perpendicular unit axes the sum is about 1.22 long
    // (the root of 1 + 0.25 + 0.25), hence the normalization below.
    Vector3 oDirection = oCamera.GetDirection(Transform::kSpaceGlobal) - oCamera.GetXAxis(Transform::kSpaceGlobal) * 0.5f -
                         oCamera.GetYAxis(Transform::kSpaceGlobal) * 0.5f;
    GFXLight& oHeadLight = aLightSlots[0];
    oHeadLight.iKind = GFXLight::kKindDirectional;
    oHeadLight.oVector = oDirection.Normalize();
    oHeadLight.fAttenuation = 0.0f;
    oHeadLight.oColor = GFXColor(0xFFFFFFFFu);
    iLightSlotCount = 1;
    pDevice->AddLight(&oHeadLight);
  }
  pDevice->SetGlobalAmbient(GFXColor(bLit ? 0x202020FFu : 0x000000FFu));
  pDevice->SetColorBufferAcces(true);
  pDevice->SetDepthBufferAcces(true, true);
  GFXColor const oDefault(bLit ? 0x222222FFu : 0x191933FFu);
  SceneEditionManager const* pEdition = pScene ? pScene->GetEditionManager() : nullptr;
  for (unsigned int k = 0; k < aVisibleShapeObjects.GetCount(); ++k) {
    Object* pObject = aVisibleShapeObjects[k];
    // Without a scene or an edition manager each object counts as having no layer and gets the
    // default colour, so pEdition is not dereferenced when null.
    unsigned short const iLayer = pEdition ? pEdition->GetObjectLayer(pObject) : SceneEditionManager::kNoLayer;
    GFXColor const oColour = iLayer != SceneEditionManager::kNoLayer ? pEdition->GetLayerColor(iLayer) : oDefault;
    // The unlit mode draws wireframe and the lit mode filled. Vertex colours are off in both, so
    // the null buffer at the end is not consulted.
    DrawShapeObjectGeometry(pCamera, pObject, oColour, !bLit, false, bLit, false, true, 0.0f, nullptr);
  }
}

// Draws every subset of one object with the shared geometry material instead of the object's own
// materials. The result is true even when the material or the mesh is missing; by then the model
// matrix has been set and fog switched off.
bool Renderer::DrawShapeObjectGeometry(Object* pCamera, Object* pObject, GFXColor oColour, bool bWireframe,
                                       bool bUseColorBuffer, bool bLit, bool bHalveScreenSize, bool bDepthWrite,
                                       float fDepthBias, GFXVertexBuffer* pColorVB) {
  Transform const& oTransform = pObject->GetTransform();
  pDevice->SetModelMatrix(oTransform.GetGlobalMatrix(), &oTransform.GetGlobalMatrixInv());
  ObjectCameraAttributes const* pCameraAttributes = pCamera ? pCamera->GetCameraAttributes() : nullptr;
  // The size only serves to choose an index buffer for each subset. It is 0 without camera
  // attributes, and halving it (0.4 becomes 0.2) makes ChooseIB treat the object as smaller than
  // it appears.
  float s = pCameraAttributes ? pCameraAttributes->ComputeScreenSize(pObject->GetBoundingBox()) : 0.0f;
  if (bHalveScreenSize) s *= 0.5f;
  pDevice->EnableFog(false);
  if (!pGeometryMaterial) return true;
  // The colour goes into just one of two channels: diffuse when lit, so that the light shades it,
  // or emissive when unlit, so that it shows flat. The other channel is black.
  pGeometryMaterial->SetEmissive(bLit ? GFXColor(0x000000FFu) : oColour);
  pGeometryMaterial->SetAmbient(GFXColor(0x808080FFu));
  pGeometryMaterial->SetDiffuse(bLit ? oColour : GFXColor(0x000000FFu));
  pGeometryMaterial->SetSpecular(GFXColor(0x000000FFu));
  pGeometryMaterial->SetUseDepthWrite(bDepthWrite);
  // Alpha is rescaled from 0..255 to 0..1, so 128 gives about 0.5.
  pGeometryMaterial->SetOpacity(oColour.GetA() / 255.0f);
  pGeometryMaterial->SetPreLightingReceiver(bUseColorBuffer);
  pGeometryMaterial->SetPreLightingType(GFXMaterial::kPreLightingTypeVertexColors);
  pDevice->SetMaterial(pGeometryMaterial);
  ObjectShapeAttributes* pShape = pObject->GetShapeAttributes();
  GFXMeshInstance* pInstance = pShape ? pShape->GetMeshInstance() : nullptr;
  GFXMesh* pMesh = pInstance ? pInstance->GetMesh() : nullptr;
  if (pMesh) {
    for (unsigned int i = 0; i < pMesh->GetSubsetCount(); ++i) {
      GFXMeshSubset* pSubset = pMesh->GetSubsetAt(i);
      // Skinning is set up inside the loop because it depends on the subset as well as on the
      // instance.
      SetupSkinning(pMesh, pInstance, pSubset);
      pDevice->SetPrimitiveType(static_cast<GFXDevice::PrimitiveType>(pSubset->GetPrimitiveType()));
      pDevice->SetVertexSource(pSubset->GetVB());
      pDevice->SetIndexSource(pInstance->ChooseIB(i, s));
      // A buffer passed by the caller takes precedence over the instance's own colours and is used
      // for every subset of the mesh.
      pDevice->SetColorSource(bUseColorBuffer ? (pColorVB ? pColorVB : pInstance->GetColorVB(i)) : nullptr);
      // Clears the sources this material does not need, so that none stays bound from an earlier
      // draw.
      pDevice->SetTangentSource(nullptr);
      pDevice->SetLightMapSource(nullptr);
      pDevice->SetLightMap(nullptr);
      pDevice->Draw(bWireframe, false, GFXDevice::kDrawPassAll, pInstance->GetOpacity(), fDepthBias, 1.0f);
    }
    MarkDrawnNow(pInstance);
  }
  // The material is shared between calls, so vertex-colour lighting is not left switched on in it.
  pGeometryMaterial->SetPreLightingReceiver(false);
  return true;
}

// Queries test against the depth drawn so far but write neither colour nor depth, so they leave no
// mark on the image. Both writes are switched on again afterwards, because opaque records may
// still follow.
void Renderer::SubmitOcclusionQueries() {
  pDevice->SetColorBufferAcces(false);
  pDevice->SetDepthBufferAcces(true, false);
  oOcclusionManager.SubmitQueries();
  pDevice->SetColorBufferAcces(true);
  pDevice->SetDepthBufferAcces(true, true);
}

// Takes each record through setup, batching, state and draw, in list order. Both lists use it;
// bQueriesSubmitted is passed by reference so that the caller learns whether the queries went out.
void Renderer::DrawShapeRecords(Object* pCamera, Array<RenderInfo> const& aRecords, bool bTranslucent, bool bMain,
                                bool& bQueriesSubmitted) {
  for (unsigned int k = 0; k < aRecords.GetCount(); ++k) {
    RenderInfo const& oRecord = aRecords[k];
    GFXMeshInstance* pInstance = oRecord.GetMeshInstance();
    // The queries go out before the first opaque record without the sort-priority option. With
    // priorities yes, yes, no, no they are submitted before the third record and not again at the
    // fourth. This comes ahead of SetupRecord, so the record's own state is set after the queries.
    if (!bTranslucent && bMain && !bQueriesSubmitted &&
        !pInstance->GetRenderOption(GFXMeshInstance::kRenderOptionSortPriority)) {
      SubmitOcclusionQueries();
      bQueriesSubmitted = true;
    }
    DrawSources oSources;
    bool bProjectors = false;
    if (!SetupRecord(pCamera, oRecord, oSources, bProjectors)) continue;
    BatchStep const eStep = BatchRecord(pCamera, aRecords, k, bTranslucent, bProjectors, oSources);
    if (eStep == kAppendedToBatch) continue;
    // A finished batch replaces the record's own buffers and matrix, while materials and overrides
    // still come from this last record.
    if (eStep == kDrawBatch) oSources = BatchSources(oRecord);
    ApplyRecordState(oRecord, oSources);
    DrawRecord(oRecord, bTranslucent, oSources.pVB, bProjectors);
    // Cleared only after the draw, which reads the batch's buffers.
    if (eStep == kDrawBatch) oBatcher.ClearCurrentBatch();
  }
}

// Sets the state that depends on the object and subset, and collects the buffers for the later
// steps. It returns false for a missing object or mesh, a subset index out of range, or no vertex
// buffer; in the last case device state has already changed.
bool Renderer::SetupRecord(Object* pCamera, RenderInfo const& oRecord, DrawSources& oSources, bool& bProjectors) {
  Object* pObject = oRecord.pObject;
  GFXMeshInstance* pInstance = oRecord.GetMeshInstance();
  GFXMesh* pMesh = pInstance ? pInstance->GetMesh() : nullptr;
  if (!pObject || !pMesh || oRecord.iSubsetIndex >= pMesh->GetSubsetCount()) return false;
  GFXMeshSubset* pSubset = pMesh->GetSubsetAt(oRecord.iSubsetIndex);
  GFXMaterial* pMaterial = oRecord.pMaterial;
  unsigned int const i = oRecord.iSubsetIndex;

  // This matrix must be set before BatchRecord, which reads it back from the device to place the
  // record's vertices in a batch.
  SetupModelMatrix(pCamera, pObject, pInstance);
  SetupSkinning(pMesh, pInstance, pSubset);
  MarkDrawnNow(pInstance);
  // Lights are removed even when the material takes no dynamic lighting, since those of the
  // previous record would otherwise still apply.
  pDevice->RemoveAllLights();
  if (pMaterial->IsDynLightingReceiver()) SetupLighting(pObject, pSubset);
  pDevice->RemoveAllProjectors();
  bProjectors = SetupProjectors(pObject, pSubset);
  // Switched off too when none reaches the record, so that projection does not stay on from an
  // earlier record for the rest of the pass and the passes after it.
  pDevice->EnableProjectors(bProjectors);
  // With height fog, a subset is fogged only if the fog level lies above the lowest point of its
  // bounding box. At level 10 a box starting at y = 4 is fogged, and one starting at y = 10 is
  // not.
  if (bHeightFog) {
    bool const bFog = pMaterial->UseFog() && fHeightFogLevel > pSubset->GetBoundingBox().GetMin().y;
    pDevice->EnableFog(bFog);
    pDevice->EnableHeightFog(bFog);
  } else {
    pDevice->EnableFog(pMaterial->UseFog());
    pDevice->EnableHeightFog(false);
  }
  bool const bNormalMap = pMaterial->HasNormalMap() || pInstance->GetOverriddenNormalMap(i);
  // Tangents are built the first time a normal map needs them, whether it comes from the material
  // or from an override. This must precede the GetTangentSpaceVB call below.
  if (bNormalMap && !pSubset->HasTangentSpace()) pSubset->BuildTangentSpace();

  bool const bInterleaved = pDevice->GetCaps()->Has(GFXDevice::Caps::kInterleavedInstanceBuffers);
  GFXVertexBuffer* pInterleaved = bInterleaved ? pInstance->GetRuntimeInterleavedVB(i) : nullptr;
  // On devices with interleaved buffers the subset's own buffer is no fallback: an instance
  // without a runtime buffer gets null here, and the record is skipped.
  oSources.pVB = bInterleaved ? pInterleaved : pSubset->GetVB();
  oSources.pIB = pInstance->ChooseIB(i, oRecord.fScreenSize);
  oSources.pColorVB = pInstance->GetColorVB(i);
  oSources.pTangentVB = pSubset->GetTangentSpaceVB();
  oSources.pLightMapVB = pInstance->GetLightMapVB(i);
  oSources.pLightMap = pInstance->GetLightMapTexture();
  // Only components the record really has are redirected; a null source stays null and so stays
  // off.
  if (bInterleaved) {
    // The interleaved buffer carries those components itself.
    if (oSources.pColorVB) oSources.pColorVB = pInterleaved;
    if (oSources.pTangentVB) oSources.pTangentVB = pInterleaved;
    if (oSources.pLightMapVB) oSources.pLightMapVB = pInterleaved;
  }
  return oSources.pVB != nullptr;
}

// Decides whether a record is drawn alone, appended to a batch, or closes one. If A can join B and
// B can join C, the last in the list, then A opens the batch, B is appended, and C is added and
// returns kDrawBatch, so the three share one draw.
Renderer::BatchStep Renderer::BatchRecord(Object* pCamera, Array<RenderInfo> const& aRecords, unsigned int k,
                                          bool bTranslucent, bool bProjectors, DrawSources const& oSources) {
  RenderInfo const& oRecord = aRecords[k];
  // The last record of a list never joins, so a batch is always drawn before its list ends.
  bool const bJoins = !bProjectors && k + 1 < aRecords.GetCount() &&
                      RendererGeometryBatcher::CanJoin(oRecord, aRecords[k + 1], bTranslucent);
  // With no batch open and no partner following, copying the record into the batch would gain
  // nothing.
  if (!bJoins && !bBatchOpen) return kDrawAlone;
  if (bBatchOpen && !oBatcher.Fits(oSources.pVB, oSources.pIB, oSources.pColorVB)) {
    // The open batch has no room for this subset: it is drawn first, under this record's states
    // (its records share the material), and the record goes on from an empty batch.
    DrawSources oBatch = BatchSources(oRecord);
    ApplyRecordState(oRecord, oBatch);
    DrawRecord(oRecord, bTranslucent, oBatch.pVB, false);
    oBatcher.ClearCurrentBatch();
    bBatchOpen = false;
    // BatchSources left the identity matrix on the device. The record needs its own again, for
    // drawing alone or for the GetModelMatrix call below.
    SetupModelMatrix(pCamera, oRecord.pObject, oRecord.GetMeshInstance());
    if (!bJoins) return kDrawAlone;
  }
  // Larger than a whole batch, or no batch buffer of its layout.
  if (!oBatcher.Fits(oSources.pVB, oSources.pIB, oSources.pColorVB)) {
    bBatchOpen = false;
    return kDrawAlone;
  }
  Matrix44 oModel;
  // The batch takes each record's matrix along with its geometry, because a single draw under the
  // identity matrix cannot place several objects.
  pDevice->GetModelMatrix(oModel);
  bool const bRoom = oBatcher.AddToCurrentBatch(oSources.pVB, oSources.pIB, oSources.pColorVB, oModel);
  // The batch stays open only if the next record can join and the batcher reports room. Otherwise
  // this record, already added, ends it and the caller draws the whole batch.
  if (bJoins && bRoom) {
    bBatchOpen = true;
    return kAppendedToBatch;
  }
  bBatchOpen = false;
  return kDrawBatch;
}

// Besides returning the batch's buffers, this sets the identity model matrix on the device, so a
// caller that goes on to draw a single record must restore that record's matrix.
Renderer::DrawSources Renderer::BatchSources(RenderInfo const& oRecord) {
  Matrix44 const oIdentity = Identity();
  pDevice->SetModelMatrix(oIdentity, &oIdentity);
  DrawSources oBatch;
  oBatch.pVB = oBatcher.GetCurrentVB();
  oBatch.pIB = oBatcher.GetCurrentIB();
  // Colours are read from the batch's vertex buffer itself, and only if the record has them.
  oBatch.pColorVB = oRecord.HasColorVB() ? oBatch.pVB : nullptr;
  return oBatch;
}

// Sets the states that depend on material, overrides and screen size. The sources are taken by
// value, so dropping the tangents below does not alter the caller's copy.
void Renderer::ApplyRecordState(RenderInfo const& oRecord, DrawSources oSources) {
  GFXMeshInstance* pInstance = oRecord.GetMeshInstance();
  GFXMeshSubset* pSubset = pInstance->GetMesh()->GetSubsetAt(oRecord.iSubsetIndex);
  GFXMaterial* pMaterial = oRecord.pMaterial;
  unsigned int const i = oRecord.iSubsetIndex;
  float const s = oRecord.fScreenSize;

  float fNormalMapFading = 0.0f;
  if (oSources.pTangentVB) {
    if (ClipNormalMappingScreenSize(pScene) <= s) {
      // Turns the remaining strength into a fading amount: a factor of 0.75 gives 0.25.
      fNormalMapFading = 1.0f - NormalMappingFactorFromScreenSize(pScene, s);
    } else {
      // Too small on screen for normal mapping.
      oSources.pTangentVB = nullptr;
    }
  }
  GFXColor oSpecular = pInstance->GetOverriddenSpecular(i);
  float const F = SpecularLightingFactorFromScreenSize(pScene, s);
  // Fades the highlight out for small records. The alpha of the override acts as its weight, so
  // the two cases differ in who does the blending.
  if (F < 1.0f) {
    unsigned char const A = oSpecular.GetA();
    if (A != 0) {
      // With an override, the final colour is worked out here: the material's specular moves
      // towards the override by its alpha, then towards zero by 1 - F. For alpha 255 and F = 0.25
      // the two amounts are 1 and 0.75. Full alpha then makes the result replace the material's
      // own colour.
      GFXColor oFaded = pMaterial->GetSpecular();
      oFaded.FadeToColor(oSpecular, A / 255.0f);
      oFaded.FadeToColor(GFXColor(0u), 1.0f - F);
      oFaded.SetAF(1.0f);
      oSpecular = oFaded;
    } else {
      // Without an override, a zero colour weighted by 1 - F is passed on, so F = 0.25 gives a
      // weight of 0.75 towards black.
      oSpecular = GFXColor(0u);
      oSpecular.SetAF(1.0f - F);
    }
  }
  pDevice->EnablePerPixelLighting(s > ClipPerPixelLightingScreenSize(pScene));
  pDevice->SetPrimitiveType(static_cast<GFXDevice::PrimitiveType>(pSubset->GetPrimitiveType()));

  pDevice->SetVertexSource(oSources.pVB);
  pDevice->SetIndexSource(oSources.pIB);
  pDevice->SetColorSource(oSources.pColorVB);
  pDevice->SetTangentSource(oSources.pTangentVB);
  pDevice->SetLightMapSource(oSources.pLightMapVB);
  pDevice->SetLightMap(oSources.pLightMap);
  pDevice->SetMaterial(pMaterial);

  // Every override is set, even where the instance has none, because the device still holds those
  // of the previous record or of its outline.
  pDevice->SetMaterialOverriddenEmissive(pInstance->GetOverriddenEmissive(i));
  pDevice->SetMaterialOverriddenAmbient(pInstance->GetOverriddenAmbient(i));
  pDevice->SetMaterialOverriddenDiffuse(pInstance->GetOverriddenDiffuse(i));
  pDevice->SetMaterialOverriddenSpecular(oSpecular);
  pDevice->SetMaterialOverriddenBaseMap(pInstance->GetOverriddenBaseMap(i),
                                        pInstance->GetOverriddenBaseMapType(i));
  pDevice->SetMaterialOverriddenEffectMap(pInstance->GetOverriddenEffectMap(i),
                                          pInstance->GetOverriddenEffectMapType(i));
  pDevice->SetMaterialOverriddenNormalMap(pInstance->GetOverriddenNormalMap(i),
                                          pInstance->GetOverriddenNormalMapType(i));
  pDevice->SetMaterialOverriddenSpecularMap(pInstance->GetOverriddenSpecularMap(i),
                                            pInstance->GetOverriddenSpecularMapType(i));
  pDevice->SetMaterialOverriddenEffectIntensity(pInstance->GetOverriddenEffectIntensity(i),
                                                pInstance->GetOverriddenEffectIntensityFactor(i));
  // The target intensity is 0 and the second value is how far to move towards it, so a fading of 0
  // leaves the material's intensity as it is.
  pDevice->SetMaterialOverriddenNormalMapIntensity(0.0f, fNormalMapFading);
  pDevice->SetMaterialOverriddenOpacity(pInstance->GetOverriddenOpacity(i), pInstance->GetOverriddenOpacityFactor(i));
  pDevice->SetMaterialOverriddenAlphaRef(pInstance->GetOverriddenAlphaRef(i), pInstance->GetOverriddenAlphaRefFactor(i));
  pDevice->SetMaterialAdditionalBaseMapUVOffset(pInstance->GetAdditionalBaseMapUVOffset(i));
  pDevice->SetMaterialAdditionalBaseMapUVScale(pInstance->GetAdditionalBaseMapUVScale(i));
  pDevice->SetMaterialAdditionalBaseMapUVRotation(pInstance->GetAdditionalBaseMapUVRotation(i));
  pDevice->SetMaterialAdditionalEffectMapUVOffset(pInstance->GetAdditionalEffectMapUVOffset(i));
  pDevice->SetMaterialAdditionalEffectMapUVScale(pInstance->GetAdditionalEffectMapUVScale(i));
  pDevice->SetMaterialAdditionalEffectMapUVRotation(pInstance->GetAdditionalEffectMapUVRotation(i));
}

// Issues the draws of a record or a batch: an optional depth-only shell, the colour draw and an
// optional outline. ApplyRecordState must have run first, as this sets neither buffers nor the
// main material.
void Renderer::DrawRecord(RenderInfo const& oRecord, bool bTranslucent, GFXVertexBuffer const* pDrawnVB,
                          bool bProjectors) {
  GFXMeshInstance const* pInstance = oRecord.GetMeshInstance();
  GFXMaterial* pMaterial = oRecord.pMaterial;
  float const fDepthBias = pMaterial->GetDepthBias();
  float fOpacity = pInstance->GetOpacity();
  if (bTranslucent) {
    // The fade factor counts only for translucent records: opacity 0.8 at fade 0.5 draws at 0.4.
    // Opaque ones keep the instance's opacity.
    fOpacity *= oRecord.fFadeFactor;
    // The vertex count is that of the buffer actually drawn, so for a batch it is the batch's
    // buffer that must reach 8.
    bool const bZShell = ZShellPossible(pDevice) && pDrawnVB && pDrawnVB->GetUsableVertexCount() >= 8 &&
                         pMaterial->UseZShellForTransparency();
    if (pMaterial->UseDepthWrite() && bZShell) {
      // The shell writes the nearest depth first, so that the colour pass shows only the front.
      pDevice->SetColorBufferAcces(false);
      pDevice->SetDepthBufferAcces(true, true);
      // Projectors add nothing to a depth-only draw, so they are off for the shell and return to
      // the record's setting before the colour draw.
      pDevice->EnableProjectors(false);
      pDevice->Draw(false, false, GFXDevice::kDrawPassDepthOnly, fOpacity, fDepthBias, 1.0f);
      pDevice->EnableProjectors(bProjectors);
    }
    pDevice->SetColorBufferAcces(true);
    // After a shell the depth is already in place, so the colour draw only tests it. Without a
    // shell the material decides whether depth is written.
    pDevice->SetDepthBufferAcces(true, pMaterial->UseDepthWrite() && !bZShell);
  }
  // Opaque records reach this draw with the colour and depth access set before the loop or
  // restored by SubmitOcclusionQueries.
  pDevice->Draw(false, false, GFXDevice::kDrawPassAll, fOpacity, fDepthBias, 1.0f);

  // The outline is a second, wireframe draw of the same buffers, with the depth bias lowered by 1.
  // The record's colour and map overrides are cleared first so that they do not tint it. Nothing
  // is restored afterwards, because ApplyRecordState sets the material and overrides again for the
  // next record.
  if (pMaterial->UseOutline() && pOutlineMaterial) {
    pDevice->SetMaterial(pOutlineMaterial);
    pDevice->SetMaterialOverriddenEmissive(GFXColor(0u));
    pDevice->SetMaterialOverriddenAmbient(GFXColor(0u));
    pDevice->SetMaterialOverriddenDiffuse(GFXColor(0u));
    pDevice->SetMaterialOverriddenSpecular(GFXColor(0u));
    pDevice->SetMaterialOverriddenBaseMap(nullptr, 0);
    pDevice->SetMaterialOverriddenEffectMap(nullptr, 0);
    pDevice->SetMaterialOverriddenNormalMap(nullptr, 0);
    pDevice->SetMaterialOverriddenSpecularMap(nullptr, 0);
    if (bTranslucent) {
      pDevice->SetMaterialOverriddenOpacity(0.0f, 0.0f);
      pDevice->SetMaterialOverriddenAlphaRef(0.0f, 0.0f);
    }
    pDevice->Draw(true, true, GFXDevice::kDrawPassAll, fOpacity, fDepthBias - 1.0f, 4.0f);
  }
}

// Ends both the normal and the layer-colour path. It undoes lights, ambient, overrides and
// per-pixel lighting, and unbinds the buffers and material. The model matrix, fog and depth access
// are not reset, so a later pass must set those it depends on, as DrawSfxObjects does.
void Renderer::CleanUpShapePass() {
  pDevice->RemoveAllLights();
  pDevice->SetGlobalAmbient(GFXColor(0x000000FFu));
  pDevice->RemoveAllProjectors();
  pDevice->ResetMaterialOverrides();
  // Records switch this by their screen size, so the last one drawn could have left it off.
  pDevice->EnablePerPixelLighting(true);
  pDevice->SetVertexSource(nullptr);
  pDevice->SetIndexSource(nullptr);
  pDevice->SetColorSource(nullptr);
  pDevice->SetTangentSource(nullptr);
  pDevice->SetLightMapSource(nullptr);
  pDevice->SetLightMap(nullptr);
  pDevice->SetMaterial(nullptr);
}

}  // namespace Veldra::EngineCore
