// The render-state setup of a draw: the frame state (matrices, draw flags, fog, lights of the pass)
// turned into render states of the current device context, and the context's vertex streams filled
// from the sources. Everything here only writes the cache; the back end sends what changed at the
// next state application.

#include <cmath>
#include <cstring>

#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXLight.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

using Context = GFXDeviceContext;

constexpr unsigned int kOpaqueBlack = 0x000000FFu;
constexpr unsigned int kOpaqueWhite = 0xFFFFFFFFu;
constexpr unsigned int kUnlitGrey = 0x808080FFu;


// Red, green and blue doubled with saturation, for a pipeline that cannot double them itself.
GFXColor Doubled(GFXColor oColor) {
  auto Double = [](unsigned char c) { return static_cast<unsigned char>(c > 127 ? 255 : 2 * c); };
  GFXColor oResult;
  oResult.Set(Double(oColor.GetR()), Double(oColor.GetG()), Double(oColor.GetB()), oColor.GetA());
  return oResult;
}

// The material's colour moved toward the override by the override's weight (its alpha byte).
GFXColor Overridden(GFXColor oColor, GFXColor oOverride) {
  oColor.FadeToColor(oOverride, oOverride.GetAF());
  return oColor;
}

}  // namespace

bool GFXDevice::SetupRS() {
  SetupRS_Matrices();
  SetupRS_FillMode();
  SetupRS_CullMode();
  SetupRS_AlphaBlending();
  SetupRS_Fog();
  SetupRS_Material();
  SetupRS_Lights();
  if (Context* pContext = Context::GetCurrent()) pContext->SetRenderState(Context::kRSDepthFunc, Context::kCompareLessEqual);
  return true;
}

bool GFXDevice::SetupRS_Matrices() {
  Context* pContext = Context::GetCurrent();
  if (!pContext) return true;
  Matrix44 oProjection = oProjMatrix;
  if (bVerticalFlip) oProjection.Scale(1.0f, -1.0f, 1.0f);
  pContext->SetProjectionMatrix(oProjection);
  pContext->SetViewMatrix(oViewMatrix);
  pContext->SetModelMatrix(oModelMatrix);
  return true;
}

bool GFXDevice::SetupRS_FillMode() {
  Context* pContext = Context::GetCurrent();
  if (!pContext) return true;
  pContext->SetRenderStateF(Context::kRSLineWidth, fLineWidth);
  if (bWireframe) {
    pContext->SetRenderState(Context::kRSFillMode, Context::kFillWireframe);
    pContext->SetRenderState(Context::kRSDepthBiasEnable, 1);
    pContext->SetRenderStateF(Context::kRSDepthBias, fDepthBias);
  } else {
    pContext->SetRenderState(Context::kRSFillMode, Context::kFillSolid);
    bool bBias = !(std::fabs(fDepthBias) < 1e-6f);
    pContext->SetRenderState(Context::kRSDepthBiasEnable, bBias);
    pContext->SetRenderStateF(Context::kRSDepthBias, bBias ? fDepthBias : 0.0f);
  }
  return true;
}

bool GFXDevice::SetupRS_CullMode() {
  Context* pContext = Context::GetCurrent();
  if (!pContext) return true;
  // Only a double-sided material outside a mirrored draw is seen from both sides.
  pContext->SetRenderState(Context::kRSCulling, !(pMaterial && pMaterial->IsDoubleSided() && !bMirrored));
  float fDeterminant = oModelMatrix.Determinant33();
  if (bVerticalFlip) fDeterminant = -fDeterminant;
  // A mirroring placement (or flip) turns the winding over: the other face is the back one.
  bool bSwapped = fDeterminant < 0.0f;
  pContext->SetRenderState(Context::kRSCullFace, bSwapped != bMirrored ? Context::kFaceFront : Context::kFaceBack);
  bModelScales = !(std::fabs(fDeterminant - 1.0f) < 1e-6f);
  bool bNormalize = !bUseVertexPrograms && bModelScales;
  if (bNormalize && eDriver == kDriverOpenGLES) bNormalize = aPassDirLights.GetCount() + aPassPntLights.GetCount() > 0;
  pContext->SetRenderState(Context::kRSNormalize, bNormalize);
  return true;
}

bool GFXDevice::SetupRS_AlphaBlending() {
  fEffectiveOpacity = 1.0f;
  bNeedsBlending = false;
  Context* pContext = Context::GetCurrent();
  if (!pContext) return true;
  if (!pMaterial) {
    pContext->SetRenderState(Context::kRSBlending, 0);
    pContext->SetRenderState(Context::kRSAlphaTest, 0);
    return true;
  }
  bool const bDepthWrites = bDepthWrite && pMaterial->UseDepthWrite() && !bAdditionalLightPass;
  pContext->SetRenderState(Context::kRSDepthWrite, bDepthWrites);

  GFXTexture const* pBaseTexture = nullptr;
  if (apOverriddenMaps[0]) {
    pBaseTexture = GFXMaterial::GetMapTexture(apOverriddenMaps[0],
                                                 static_cast<GFXMaterial::TextureMapType>(aOverriddenMapTypes[0]), 0.0f);
  } else if (pMaterial->HasBaseMap()) {
    pBaseTexture = pMaterial->GetBaseMap(0.0f);
  }
  bool const bTextureAlpha = pBaseTexture && pBaseTexture->HasAlphaChannel();
  GFXMaterial::TextureAlphaMode const eAlphaMode = pMaterial->GetBaseMapAlphaMode();
  bool const bTextureBlends = bTextureAlpha && eAlphaMode == GFXMaterial::kTextureAlphaModeBlend;

  float const fOpacityValue = aOverriddenValues[kOverriddenOpacity][0];
  float const fOpacityWeight = aOverriddenValues[kOverriddenOpacity][1];
  fEffectiveOpacity = (pMaterial->GetOpacity() * (1.0f - fOpacityWeight) + fOpacityValue * fOpacityWeight) * fOpacityFactor;
  bNeedsBlending = fEffectiveOpacity < 1.0f || bTextureBlends || pMaterial->UseFresnelOpacity();

  float fAlphaRef = pMaterial->GetAlphaRef();
  float const fRefWeight = aOverriddenValues[kOverriddenAlphaRef][1];
  if (fRefWeight > 0.0f) fAlphaRef = fAlphaRef * (1.0f - fRefWeight) + aOverriddenValues[kOverriddenAlphaRef][0] * fRefWeight;

  if (bNeedsBlending || bAdditionalLightPass) {
    pContext->SetRenderState(Context::kRSBlending, 1);
    pContext->SetRenderState(Context::kRSSourceBlend, Context::kBlendSourceAlpha);
    // Light passes add onto what the first pass drew, as additive materials add onto the scene.
    bool const bAdds = pMaterial->UseAdditiveBlending() || bAdditionalLightPass;
    pContext->SetRenderState(Context::kRSDestBlend, bAdds ? Context::kBlendOne : Context::kBlendInvSourceAlpha);
    // Without depth writes and reference, testing would only cost: every fragment blends anyway.
    bool const bAlphaTest = bDepthWrites || fAlphaRef >= 1e-6f;
    pContext->SetRenderState(Context::kRSAlphaTest, bAlphaTest);
    if (bAlphaTest) {
      pContext->SetRenderState(Context::kRSAlphaFunc, Context::kCompareGreater);
      pContext->SetRenderStateF(Context::kRSAlphaRef, fAlphaRef);
    }
  } else if (pMaterial->UseAdditiveBlending()) {
    pContext->SetRenderState(Context::kRSBlending, 1);
    pContext->SetRenderState(Context::kRSSourceBlend, Context::kBlendOne);
    pContext->SetRenderState(Context::kRSDestBlend, Context::kBlendOne);
    pContext->SetRenderState(Context::kRSAlphaTest, 0);
  } else if (bTextureAlpha && eAlphaMode == GFXMaterial::kTextureAlphaModeTest) {
    pContext->SetRenderState(Context::kRSBlending, 0);
    pContext->SetRenderState(Context::kRSAlphaTest, 1);
    pContext->SetRenderState(Context::kRSAlphaFunc, Context::kCompareGreater);
    pContext->SetRenderStateF(Context::kRSAlphaRef, fAlphaRef);
  } else {
    pContext->SetRenderState(Context::kRSBlending, 0);
    pContext->SetRenderState(Context::kRSAlphaTest, 0);
  }
  return true;
}

bool GFXDevice::SetupRS_Fog() {
  Context* pContext = Context::GetCurrent();
  if (!pContext) return true;
  bool bFog = bFogEnabled && aFogDensity[0] > 0.0f && (!bHeightFogEnabled || bUseVertexPrograms);
  pContext->SetRenderState(Context::kRSFog, bFog);
  if (!bFog) return true;
  pContext->SetRenderStateF(Context::kRSFogDensity, aFogDensity[0]);
  // An additional light pass adds light: its fog must add nothing.
  pContext->SetRenderState(Context::kRSFogColor, bAdditionalLightPass ? kOpaqueBlack : oFogColor.GetValue());
  unsigned int iBits;
  std::memcpy(&iBits, &aFogDensity[1], 4);
  pContext->SetRenderStateB(Context::kRSBFogValue2, iBits);
  std::memcpy(&iBits, &aFogDensity[2], 4);
  pContext->SetRenderStateB(Context::kRSBFogValue3, iBits);
  return true;
}

bool GFXDevice::SetupRS_Material() {
  Context* pContext = Context::GetCurrent();
  if (!pContext) return true;
  bool const bLit = aPassDirLights.GetCount() + aPassPntLights.GetCount() > 0;
  if (!pMaterial) {
    if (bLit) {
      pContext->SetRenderState(Context::kRSEmissive, kOpaqueBlack);
      pContext->SetRenderState(Context::kRSAmbient, kOpaqueBlack);
      pContext->SetRenderState(Context::kRSDiffuse, kOpaqueWhite);
      pContext->SetRenderState(Context::kRSSpecular, kOpaqueWhite);
      pContext->SetRenderState(Context::kRSShininess, 1);
      pContext->SetRenderState(Context::kRSShadeMode, Context::kShadeSmooth);
    } else {
      pContext->SetRenderState(Context::kRSShadeMode, Context::kShadeFlat);
      pContext->SetRenderState(Context::kRSCurrentColor, kUnlitGrey);
    }
    return true;
  }
  // Emissive plus the ambient the scene gives; pre-lit receivers take their light from their vertex
  // colours or light map instead.
  GFXColor oEmissive = Overridden(pMaterial->GetEmissive(), aOverriddenColors[0]);
  oEmissive += Overridden(pMaterial->GetAmbient(), aOverriddenColors[1]) * oGlobalAmbient;
  if (pMaterial->IsPreLightingReceiver() && (pColorSource || (pLightMapSource && pLightMap))) oEmissive = GFXColor(0u);
  // A pipeline without combiners or programs cannot double the colour the way the others do.
  bool const bDoubleHere = !oCaps.Has(Caps::kTextureCombiners) && !oCaps.Has(Caps::kFragmentPrograms);
  if (bLit) {
    GFXColor oDiffuse = Overridden(pMaterial->GetDiffuse(), aOverriddenColors[2]);
    GFXColor const oSpecular = Overridden(pMaterial->GetSpecular(), aOverriddenColors[3]);
    if (bDoubleHere) {
      oEmissive = Doubled(oEmissive);
      oDiffuse = Doubled(oDiffuse);
    }
    float fShininess = pMaterial->GetShininess() * 128.0f;
    if (fShininess < 1.0f) fShininess = 1.0f;
    pContext->SetRenderState(Context::kRSEmissive, oEmissive.GetValue());
    pContext->SetRenderState(Context::kRSAmbient, 0);
    pContext->SetRenderState(Context::kRSDiffuse, oDiffuse.GetValue());
    pContext->SetRenderState(Context::kRSSpecular, oSpecular.GetValue());
    pContext->SetRenderState(Context::kRSShininess, static_cast<unsigned int>(fShininess));
    pContext->SetRenderState(Context::kRSCurrentColor, oDiffuse.GetValue());
  } else {
    if (bDoubleHere) oEmissive = Doubled(oEmissive);
    pContext->SetRenderState(Context::kRSEmissive, oEmissive.GetValue());
    pContext->SetRenderState(Context::kRSCurrentColor, oEmissive.GetValue());
  }
  pContext->SetRenderState(Context::kRSShadeMode, Context::kShadeSmooth);
  return true;
}

bool GFXDevice::SetupRS_Lights() {
  Context* pContext = Context::GetCurrent();
  if (!pContext) return true;
  if (aPassDirLights.GetCount() + aPassPntLights.GetCount() == 0) {
    pContext->SetRenderState(Context::kRSLighting, 0);
    return true;
  }
  pContext->SetRenderState(Context::kRSLighting, 1);
  pContext->RemoveAllLights();
  // OpenGL lights in the model's object space: the model-view matrix the state application loads
  // takes them on to the eye.
  bool bObjectSpace = eDriver != kDriverOpenGLES2 && eDriver != kDriverDirect3D9 && eDriver != kDriverGX &&
                      eDriver != kDriverGU;
  for (unsigned int i = 0; i < aPassDirLights.GetCount(); ++i) {
    GFXLight const& oLight = *aPassDirLights[i];
    Vector3 oDirection = bObjectSpace ? -oModelMatrixInv.TransformVector33(oLight.oVector) : oLight.oVector;
    pContext->AddDirLight(oLight.oColor.GetValue(), &oDirection.x);
  }
  for (unsigned int i = 0; i < aPassPntLights.GetCount(); ++i) {
    GFXLight const& oLight = *aPassPntLights[i];
    Vector3 oPosition = bObjectSpace ? oModelMatrixInv.TransformVector34(oLight.oVector) : oLight.oVector;
    pContext->AddPntLight(oLight.oColor.GetValue(), &oPosition.x, oLight.fAttenuation);
  }
  return true;
}

bool GFXDevice::SetupVPU_Streams() {
  Context* pContext = Context::GetCurrent();
  if (!pContext) return true;
  pContext->ClearStreams();
  bColorStream = false;
  if (!pVertexSource) {
    pContext->SetRenderState(Context::kRSColorMaterial, 0);
    return true;
  }
  // Binds one component of a source, from the base byte: its device copy when it has one, else its
  // system copy.
  auto Bind = [pContext](Context::Stream eStream, GFXVertexBuffer const* pSource, signed char iOffset,
                         unsigned int iBase = 0) {
    if (iOffset < 0) return;
    unsigned int iStride = pSource->GetVertexSize();
    unsigned int const iStart = iBase + static_cast<unsigned int>(iOffset);
    if (pSource->GetDeviceBuffer()) {
      pContext->SetStreamBuffer(eStream, pSource->GetDeviceBuffer(), iStride, iStart);
    } else {
      pContext->SetStream(eStream, pSource->GetVertexData(), iStride, iStart);
    }
  };
  // Skinned on the processor, the geometry is the range of the skinning buffer the skinning wrote.
  bool const bSkinnedHere = bSkinningNeeded && !bSkinningInProgram && pSkinningBuffer;
  GFXVertexBuffer const* pGeometry = bSkinnedHere ? pSkinningBuffer : pVertexSource;
  unsigned int const iBase = bSkinnedHere ? pSkinningBuffer->GetVertexSize() * iSkinningBufferFirst : 0;
  Bind(Context::kStreamPosition, pGeometry, pGeometry->GetPositionOffset(), iBase);
  Bind(Context::kStreamNormal, pGeometry, pGeometry->GetNormalOffset(), iBase);
  Bind(Context::kStreamTexCoord0, pGeometry, pGeometry->GetTexCoordOffset(0), iBase);
  // Under Direct3D a two-set vertex whose second set holds the light-map coordinates gives that set
  // once, to the light map: declared as set 1 too, it would move the light map's stage to a third set
  // the vertex does not have, and a third stage to the light-map coordinates.
  bool const bSet1IsLightMap = eDriver == kDriverDirect3D9 && pVertexSource->GetTexCoordOffset(2) < 0 &&
                               pVertexSource->GetLightmapTexCoordIndex() == 1;
  if (!bSkinnedHere && !bSet1IsLightMap) Bind(Context::kStreamTexCoord1, pGeometry, pGeometry->GetTexCoordOffset(1));
  // The vertex program blends by the weights and matrix indices (generic attributes 1 and 5).
  if (bSkinningInProgram) {
    Bind(Context::kStreamSkinWeights, pVertexSource, pVertexSource->GetWeightOffset());
    Bind(Context::kStreamSkinIndices, pVertexSource, pVertexSource->GetMatrixOffset());
  }
  // The tangent and light-map sources are never skinned: they are read from their own first vertex,
  // as the base into the skinning buffer would read them past their end.
  if (bUseFragmentPrograms && pTangentSource && pTangentSource->HasTangentSpaceInfos()) {
    Bind(Context::kStreamTangent, pTangentSource, pTangentSource->GetTangentOffset());
  }
  if (pLightMapSource && pLightMap && pMaterial && pMaterial->IsPreLightingReceiver() &&
      pMaterial->GetPreLightingType() == GFXMaterial::kPreLightingTypeLightmap && !bAdditionalLightPass) {
    Bind(Context::kStreamTexCoord2, pLightMapSource, pLightMapSource->GetTexCoordOffset(pLightMapSource->GetLightmapTexCoordIndex()));
  }
  // The fixed pipeline lights with vertex colours in the first pass only, and takes the colours of a
  // vertex-alpha material only when it is pre-lit.
  bool bColors = pColorSource && pColorSource->HasColorInfos();
  if (bColors && !bUseVertexPrograms) {
    bColors = !bAdditionalLightPass && !(pMaterial && pMaterial->UseVertexAlpha() && !pMaterial->IsPreLightingReceiver());
  }
  if (bColors) {
    Bind(Context::kStreamColor, pColorSource, pColorSource->GetColorOffset());
    bColorStream = true;
  }
  pContext->SetRenderState(Context::kRSColorMaterial, bColorStream);
  return true;
}

}  // namespace Veldra::EngineCore
