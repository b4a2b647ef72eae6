// The device's frame state: what drawing clients set before a draw, and the few rules it keeps
// (held references, inverses, the view's decomposition, the limits of the capabilities).

#include <cmath>

#include "LowLevel/Core/Math.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXLight.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

// A given inverse is stored as it is, with no check against oMatrix, so the caller must pass the
// one that belongs to it. Without one, the inverse is computed here, so both members change
// together on every call.
bool GFXDevice::SetModelMatrix(Matrix44 const& oMatrix, Matrix44 const* pInverse) {
  oModelMatrix = oMatrix;
  if (pInverse) {
    oModelMatrixInv = *pInverse;
  } else {
    oModelMatrixInv.SetInverse(oMatrix);
  }
  return true;
}

// Keeps the view matrix in three forms: as given, inverted, and split by ExtractTransfo into
// rotation, scale, shear and translation. The view axes come from the split, the inverse does not,
// so a matrix that cannot be split still gets its inverse.
bool GFXDevice::SetViewMatrix(Matrix44 const& oMatrix, Matrix44 const* pInverse) {
  oViewMatrix = oMatrix;
  // The axes start as the unit axes because the loop below turns them in place; if the split fails
  // they stay that way instead of keeping those of the previous view.
  aViewAxes[0] = Vector3(1.0f, 0.0f, 0.0f);
  aViewAxes[1] = Vector3(0.0f, 1.0f, 0.0f);
  aViewAxes[2] = Vector3(0.0f, 0.0f, 1.0f);
  Vector3 oTranslation;
  if (oMatrix.ExtractTransfo(oTranslation, oViewRotation, oViewScale, oViewShear)) {
    for (Vector3& oAxis : aViewAxes) oAxis = oViewRotation.TransformVector(oAxis);
    // The extracted translation is negated and then turned by the same rotation as the axes, so
    // this has to come after ExtractTransfo has filled oViewRotation.
    oViewTranslation = oViewRotation.TransformVector(-oTranslation);
  }
  if (pInverse) {
    oViewMatrixInv = *pInverse;
  } else {
    oViewMatrixInv.SetInverse(oMatrix);
  }
  return true;
}

bool GFXDevice::SetProjMatrix(Matrix44 const& oMatrix) {
  oProjMatrix = oMatrix;
  return true;
}

// There are four slots, 0 to 3. A higher index is ignored and still answers true, so the result
// does not tell whether the matrix was stored.
bool GFXDevice::SetShadowMatrix(unsigned char iIndex, Matrix44 const& oMatrix) {
  if (iIndex < 4) aShadowMatrices[iIndex] = oMatrix;
  return true;
}

bool GFXDevice::SetTileOffsetAndScale(Vector2 const& oOffset, Vector2 const& oScale) {
  oTileOffset = oOffset;
  oTileScale = oScale;
  return true;
}

// The place in the list is the matrix index that the vertices refer to, so the order of the calls
// matters. A null pointer still takes up its place: SetupVPU_SkinningC leaves zeros for it, and
// the later matrices keep their indices. That method reads the matrices through these pointers at
// draw time, and no more than the first 256.
bool GFXDevice::AddSkinMatrix(Matrix44 const* pMatrix) {
  aSkinMatrices.Add(pMatrix);
  return true;
}

bool GFXDevice::RemoveAllSkinMatrices() {
  aSkinMatrices.RemoveAll(false);
  return true;
}

// The device holds the buffer until another one, or null, is set. Processor skinning reads its
// vertices from here and may switch this very buffer between float and fixed-point values to match
// the skinning buffer.
bool GFXDevice::SetVertexSource(GFXVertexBuffer* pBuffer) {
  RefCounter::SetHeld(pVertexSource, pBuffer);
  return true;
}

bool GFXDevice::SetColorSource(GFXVertexBuffer* pBuffer) {
  RefCounter::SetHeld(pColorSource, pBuffer);
  return true;
}

bool GFXDevice::SetTangentSource(GFXVertexBuffer* pBuffer) {
  RefCounter::SetHeld(pTangentSource, pBuffer);
  return true;
}

bool GFXDevice::SetIndexSource(GFXIndexBuffer* pBuffer) {
  RefCounter::SetHeld(pIndexSource, pBuffer);
  return true;
}

bool GFXDevice::SetLightMapSource(GFXVertexBuffer* pBuffer) {
  RefCounter::SetHeld(pLightMapSource, pBuffer);
  return true;
}

bool GFXDevice::SetLightMap(GFXTexture* pTexture) {
  RefCounter::SetHeld(pLightMap, pTexture);
  return true;
}

bool GFXDevice::SetMaterial(GFXMaterial* pNewMaterial) {
  RefCounter::SetHeld(pMaterial, pNewMaterial);
  return true;
}

// Turns plain numbers into constant waves, and flags just the ones that are in use. Offset (0.5,
// 0) with scale (2, 2) sets 0x1, 0x4 and 0x8, so iWaveFlags ends as 0xD.
bool GFXDevice::SetLightMapMappingModifier(Vector2 const& oOffset, Vector2 const& oScale) {
  // Cleared first because the loop only adds bits; a component used by the previous call would
  // otherwise stay flagged.
  oLightMapModifier.iWaveFlags = 0;
  struct Entry {
    float fValue;
    Wave& oWave;
    unsigned char iFlag;
  };
  Entry const aEntries[] = {{oOffset.x, oLightMapModifier.oOffsetU, 0x1},
                            {oOffset.y, oLightMapModifier.oOffsetV, 0x2},
                            {oScale.x, oLightMapModifier.oScaleU, 0x4},
                            {oScale.y, oLightMapModifier.oScaleV, 0x8}};
  for (Entry const& oEntry : aEntries) {
    // Zero means "not given", for scales as well as offsets. The wave keeps its old contents then,
    // so it has meaning only while its flag is set.
    if (oEntry.fValue == 0.0f) continue;
    oEntry.oWave.SetShapeType(Wave::kWaveTypeConstant);
    oEntry.oWave.SetBase(oEntry.fValue);
    oLightMapModifier.iWaveFlags |= oEntry.iFlag;
  }
  return true;
}

bool GFXDevice::SetOverriddenColor(unsigned int iIndex, GFXColor oColor) {
  // The index wraps round within the four slots instead of being refused: 5 writes slot 1.
  aOverriddenColors[iIndex & 3] = oColor;
  return true;
}

bool GFXDevice::SetOverriddenValue(unsigned int iIndex, float fValue, float fWeight) {
  aOverriddenValues[iIndex & 3][0] = fValue;
  aOverriddenValues[iIndex & 3][1] = fWeight;
  return true;
}

bool GFXDevice::SetOverriddenMap(unsigned int iIndex, Resource* pMap, unsigned char iMapType) {
  iIndex &= 3;
  // Setting the map that is already there returns before the type is written. Code that clears a
  // slot therefore writes kMapTypeNone itself, since a slot that is already null would keep its
  // old type.
  if (pMap == apOverriddenMaps[iIndex]) return true;
  RefCounter::SetHeld(apOverriddenMaps[iIndex], pMap);
  aOverriddenMapTypes[iIndex] = iMapType;
  return true;
}

bool GFXDevice::SetMaterialAdditionalBaseMapUVOffset(Vector2 const& oOffset) {
  oAdditionalBaseUVOffset = oOffset;
  // The flag tells whether the offset differs from the neutral (0, 0); the value is stored either
  // way.
  aAdditionalMappingFlags[kBaseOffsetSet] = oOffset.x != 0.0f || oOffset.y != 0.0f;
  return true;
}

bool GFXDevice::SetMaterialAdditionalBaseMapUVScale(Vector2 const& oScale) {
  oAdditionalBaseUVScale = oScale;
  // The neutral scale is 1, not 0, so (1, 1) clears the flag and (1, 2) sets it.
  aAdditionalMappingFlags[kBaseScaleSet] = oScale.x != 1.0f || oScale.y != 1.0f;
  return true;
}

bool GFXDevice::SetMaterialAdditionalBaseMapUVRotation(Vector3 const& oRotation) {
  oAdditionalBaseUVRotation = oRotation;
  // Only the rotation about z decides the flag, and angles smaller than 1e-6 count as none; x and
  // y are stored but cannot set it.
  aAdditionalMappingFlags[kBaseRotationSet] = std::fabs(oRotation.z) >= 1e-6f;
  return true;
}

bool GFXDevice::SetMaterialAdditionalEffectMapUVOffset(Vector2 const& oOffset) {
  oAdditionalEffectUVOffset = oOffset;
  aAdditionalMappingFlags[kEffectOffsetSet] = oOffset.x != 0.0f || oOffset.y != 0.0f;
  return true;
}

bool GFXDevice::SetMaterialAdditionalEffectMapUVScale(Vector2 const& oScale) {
  oAdditionalEffectUVScale = oScale;
  aAdditionalMappingFlags[kEffectScaleSet] = oScale.x != 1.0f || oScale.y != 1.0f;
  return true;
}

bool GFXDevice::SetMaterialAdditionalEffectMapUVRotation(Vector3 const& oRotation) {
  oAdditionalEffectUVRotation = oRotation;
  aAdditionalMappingFlags[kEffectRotationSet] = std::fabs(oRotation.z) >= 1e-6f;
  return true;
}

// Goes through the setters with neutral values, so that the six mapping flags are cleared along
// with the values they describe.
bool GFXDevice::ResetMaterialOverrides() {
  for (unsigned int i = 0; i < 4; ++i) {
    SetOverriddenColor(i, GFXColor(0u));
    SetOverriddenMap(i, nullptr, GFXMaterial::kMapTypeNone);
    aOverriddenMapTypes[i] = GFXMaterial::kMapTypeNone;
    SetOverriddenValue(i, 0.0f, 0.0f);
  }
  SetMaterialAdditionalBaseMapUVOffset(Vector2(0.0f, 0.0f));
  SetMaterialAdditionalBaseMapUVScale(Vector2(1.0f, 1.0f));
  SetMaterialAdditionalBaseMapUVRotation(Vector3(0.0f));
  SetMaterialAdditionalEffectMapUVOffset(Vector2(0.0f, 0.0f));
  SetMaterialAdditionalEffectMapUVScale(Vector2(1.0f, 1.0f));
  SetMaterialAdditionalEffectMapUVRotation(Vector3(0.0f));
  return true;
}

bool GFXDevice::AddLight(GFXLight const* pLight) {
  // A black light would add nothing to any pass.
  if (!pLight || (pLight->oColor.GetValue() & 0xFFFFFF00u) == 0) return true;
  // Every kind other than directional goes into the point list. The order of adding is kept, and
  // FillPassLights counts its start indices in these two lists.
  if (pLight->iKind == GFXLight::kKindDirectional) {
    aDirLights.Add(pLight);
  } else {
    aPntLights.Add(pLight);
  }
  return true;
}

// The pass lists are filled from the frame lists, so they are emptied too; otherwise they would
// still name lights that have been removed.
bool GFXDevice::RemoveAllLights() {
  aDirLights.RemoveAll(false);
  aPntLights.RemoveAll(false);
  aPassDirLights.RemoveAll(false);
  aPassPntLights.RemoveAll(false);
  return true;
}

bool GFXDevice::SetGlobalAmbient(GFXColor oColor) {
  oGlobalAmbient = oColor;
  return true;
}

bool GFXDevice::AddProjector(Matrix44 const& oView, Matrix44 const& oProjection, float fNear, float fFar,
                             unsigned char iMapType, Resource* pMap, GFXColor oColor, unsigned char iBlendMode) {
  // The values follow the member order of GFXProjector, which differs from the parameter order:
  // colour and blend mode come before map type and map.
  GFXProjector oProjector = {oView, oProjection, fNear, fFar, oColor, iBlendMode, iMapType, pMap};
  aProjectors.Add(oProjector);
  return true;
}

bool GFXDevice::RemoveAllProjectors() {
  aProjectors.RemoveAll(false);
  return true;
}

bool GFXDevice::EnableProjectors(bool bEnable) {
  bProjectorsEnabled = bEnable;
  return true;
}

bool GFXDevice::EnableFog(bool bEnable) {
  bFogEnabled = bEnable;
  return true;
}

bool GFXDevice::EnableHeightFog(bool bEnable) {
  bHeightFogEnabled = bEnable;
  return true;
}

bool GFXDevice::SetFogDensity(float fDensity, float fValue2, float fValue3) {
  aFogDensity[0] = fDensity;
  aFogDensity[1] = fValue2;
  aFogDensity[2] = fValue3;
  return true;
}

bool GFXDevice::SetFogColor(GFXColor oColor) {
  oFogColor = oColor;
  return true;
}

bool GFXDevice::SetHeightFogLevel(float fLevel) {
  fHeightFogLevel = fLevel;
  return true;
}

bool GFXDevice::EnableVertexPrograms(bool bEnable) {
  // Programs can be switched off only where the fixed function exists to take over. The result is
  // the state now in force, not success: without a fixed function, a call with false returns true.
  bUseVertexPrograms = bEnable ? oCaps.Has(Caps::kVertexPrograms) : !oCaps.Has(Caps::kFixedFunction);
  return bUseVertexPrograms;
}

bool GFXDevice::EnableFragmentPrograms(bool bEnable) {
  bUseFragmentPrograms = bEnable ? oCaps.Has(Caps::kFragmentPrograms) : !oCaps.Has(Caps::kFixedFunction);
  return bUseFragmentPrograms;
}

bool GFXDevice::EnablePerPixelLighting(bool bEnable) {
  // Tests what the hardware can do, not whether fragment programs are switched on at present.
  bPerPixelLighting = bEnable && oCaps.Has(Caps::kFragmentPrograms);
  return bPerPixelLighting;
}

bool GFXDevice::SetTextureAnisotropy(unsigned int iLevel) {
  // A request above the limit is lowered to it: 16 on a device that allows 8 gives 8.
  iTextureAnisotropy = iLevel < oCaps.iMaxAnisotropy ? iLevel : oCaps.iMaxAnisotropy;
  return true;
}

bool GFXDevice::SetTextureMipmapBias(float fBias) {
  float fLimit = oCaps.fMaxMipmapBias;
  // A NaN passes any clamp and would reach every sampler: no bias instead.
  fTextureMipmapBias = std::isnan(fBias) ? 0.0f : Math::Clamp(fBias, -fLimit, fLimit);
  return true;
}

bool GFXDevice::SetPrimitiveType(PrimitiveType eType) {
  ePrimitiveType = eType;
  return true;
}

bool GFXDevice::SetColorBufferAcces(bool bWrite) {
  bColorWrite = bWrite;
  // The members are set in any case; the render state is passed on at once only if a context is
  // current.
  if (GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent()) {
    pContext->SetRenderState(GFXDeviceContext::kRSColorWrite, bWrite);
  }
  return true;
}

bool GFXDevice::SetDepthBufferAcces(bool bTest, bool bWrite) {
  bDepthTest = bTest;
  bDepthWrite = bWrite;
  if (GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent()) {
    pContext->SetRenderState(GFXDeviceContext::kRSDepthTest, bTest);
    pContext->SetRenderState(GFXDeviceContext::kRSDepthWrite, bWrite);
  }
  return true;
}

bool GFXDevice::SetStencilBufferAcces(bool bTest, bool bWrite) {
  bStencilTest = bTest;
  bStencilWrite = bWrite;
  if (GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent()) {
    pContext->SetRenderState(GFXDeviceContext::kRSStencilTest, bTest);
    pContext->SetRenderState(GFXDeviceContext::kRSStencilWrite, bWrite);
  }
  return true;
}

// Sets every source to null to let go of what the device holds. The two flags let a caller keep
// the overridden maps or the skin matrices; overridden colours and values stay in either case.
void GFXDevice::ReleaseFrameReferences(bool bOverrides, bool bSkinMatrices) {
  SetVertexSource(nullptr);
  SetColorSource(nullptr);
  SetTangentSource(nullptr);
  SetIndexSource(nullptr);
  SetLightMapSource(nullptr);
  SetLightMap(nullptr);
  SetMaterial(nullptr);
  if (bOverrides) {
    for (unsigned int i = 0; i < 4; ++i) {
      SetOverriddenMap(i, nullptr, GFXMaterial::kMapTypeNone);
      aOverriddenMapTypes[i] = GFXMaterial::kMapTypeNone;
    }
  }
  RemoveAllLights();
  if (bSkinMatrices) RemoveAllSkinMatrices();
}

void GFXDevice::SetDrawFlags(bool bNewWireframe, bool bNewMirrored, bool bNewAdditionalLightPass,
                             float fNewOpacityFactor, float fNewDepthBias, float fNewLineWidth) {
  bWireframe = bNewWireframe;
  bMirrored = bNewMirrored;
  bAdditionalLightPass = bNewAdditionalLightPass;
  fOpacityFactor = fNewOpacityFactor;
  fDepthBias = fNewDepthBias;
  fLineWidth = fNewLineWidth;
}

// Builds the lights of one pass, starting at the given places in the frame lists. To go on with
// the next pass, the caller has to advance both indices by the number of lights taken.
void GFXDevice::FillPassLights(unsigned int iFirstDirectional, unsigned int iFirstPoint) {
  aPassDirLights.RemoveAll(false);
  aPassPntLights.RemoveAll(false);
  for (unsigned int i = iFirstDirectional;
       i < aDirLights.GetCount() && aPassDirLights.GetCount() < iMaxDirLightsPerPass &&
       aPassDirLights.GetCount() < iMaxLightsPerPass;
       ++i) {
    aPassDirLights.Add(aDirLights[i]);
  }
  // Point lights get the room that the directional ones leave. With limits of 2 directional, 4
  // point and 4 in all, 3 directional and 5 point lights give 2 + 2 from (0, 0), then 1 + 3 from
  // (2, 2).
  for (unsigned int i = iFirstPoint;
       i < aPntLights.GetCount() && aPassPntLights.GetCount() < iMaxPntLightsPerPass &&
       aPassDirLights.GetCount() + aPassPntLights.GetCount() < iMaxLightsPerPass;
       ++i) {
    aPassPntLights.Add(aPntLights[i]);
  }
}

}  // namespace Veldra::EngineCore
