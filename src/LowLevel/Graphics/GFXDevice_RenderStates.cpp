// The render-state setup of a draw: the frame state (matrices, draw flags, fog, lights of the pass)
// turned into render states of the current device context, and the context's vertex streams filled
// from the sources. Everything here only writes the cache; the back end sends what changed at the
// next state application.
//
// Materials carry no settings yet (their colours, maps and flags come with the material resource),
// so each step takes the form it has without a material, whatever material is set.

#include <cmath>
#include <cstring>

#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXLight.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

using Context = GFXDeviceContext;

constexpr unsigned int kOpaqueBlack = 0x000000FFu;
constexpr unsigned int kOpaqueWhite = 0xFFFFFFFFu;
constexpr unsigned int kUnlitGrey = 0x808080FFu;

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
  pContext->SetRenderState(Context::kRSCulling, 1);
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
  pContext->SetRenderState(Context::kRSBlending, 0);
  pContext->SetRenderState(Context::kRSAlphaTest, 0);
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
  if (aPassDirLights.GetCount() + aPassPntLights.GetCount() > 0) {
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
  // Binds one component of a source: its device copy when it has one, else its system copy.
  auto Bind = [pContext](Context::Stream eStream, GFXVertexBuffer const* pSource, signed char iOffset) {
    if (iOffset < 0) return;
    unsigned int iStride = pSource->GetVertexSize();
    if (pSource->GetDeviceBuffer()) {
      pContext->SetStreamBuffer(eStream, pSource->GetDeviceBuffer(), iStride, static_cast<unsigned int>(iOffset));
    } else {
      pContext->SetStream(eStream, pSource->GetVertexData(), iStride, static_cast<unsigned int>(iOffset));
    }
  };
  Bind(Context::kStreamPosition, pVertexSource, pVertexSource->GetPositionOffset());
  Bind(Context::kStreamNormal, pVertexSource, pVertexSource->GetNormalOffset());
  Bind(Context::kStreamTexCoord0, pVertexSource, pVertexSource->GetTexCoordOffset(0));
  Bind(Context::kStreamTexCoord1, pVertexSource, pVertexSource->GetTexCoordOffset(1));
  if (bUseFragmentPrograms && pTangentSource && pTangentSource->HasTangentSpaceInfos()) {
    Bind(Context::kStreamTangent, pTangentSource, pTangentSource->GetTangentOffset());
  }
  // Light-map coordinates need a pre-lit material, which materials cannot say yet.
  if (pColorSource && pColorSource->HasColorInfos() && (bUseVertexPrograms || !bAdditionalLightPass)) {
    Bind(Context::kStreamColor, pColorSource, pColorSource->GetColorOffset());
    bColorStream = true;
  }
  pContext->SetRenderState(Context::kRSColorMaterial, bColorStream);
  return true;
}

}  // namespace Veldra::EngineCore
