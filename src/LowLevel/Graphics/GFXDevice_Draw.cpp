// The main draw: the current geometry with the current material under the frame's lights, in as
// many passes as the per-pass light limits need. A vertex-lit pre-lit receiver first draws its
// vertex colours unlit; every pass after the first adds its lights' contribution only (black
// emissive and ambient, additive blending, no depth writes). When the programs of a pass cannot be
// set up, the limits shrink for the rest of the device's life and the draw starts again. The
// projectors' passes follow (GFXDevice_DrawProjectors.cpp).

#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

#include <cstring>

namespace Veldra::EngineCore {

namespace {

constexpr float kMinOpacity = 1e-6f;
// Later passes add only their lights: their emissive and ambient overrides are black, fully weighted.
constexpr unsigned int kBlackOverride = 0x000000FFu;

bool HasColour(GFXColor oColor) { return oColor.GetR() != 0 || oColor.GetG() != 0 || oColor.GetB() != 0; }

GFXColor Overridden(GFXColor oColor, GFXColor oOverride) {
  oColor.FadeToColor(oOverride, oOverride.GetAF());
  return oColor;
}

}  // namespace

bool GFXDevice::Draw(bool bNewWireframe, bool bNewMirrored, DrawPass /*ePass*/, float fNewOpacityFactor,
                     float fNewDepthBias, float fNewLineWidth) {
  if (bNewWireframe && eDriver == kDriverOpenGLES) return false;
  for (;;) {
    DrawResult eResult = DrawLightPasses(bNewWireframe, bNewMirrored, fNewOpacityFactor, fNewDepthBias, fNewLineWidth);
    if (eResult == kDrawSkipped) return true;
    if (eResult == kDrawDone) break;
    if (!LowerLightLimits()) return false;
  }
  return DrawProjectors(fNewDepthBias);
}

GFXDevice::DrawResult GFXDevice::DrawLightPasses(bool bNewWireframe, bool bNewMirrored, float fNewOpacityFactor,
                                                 float fNewDepthBias, float fNewLineWidth) {
  bWireframe = bNewWireframe;
  bMirrored = bNewMirrored;
  float fWidth = fNewLineWidth;
  if (fWidth > oCaps.fMaxLineWidth) fWidth = oCaps.fMaxLineWidth;
  if (fWidth < oCaps.fMinLineWidth) fWidth = oCaps.fMinLineWidth;
  fLineWidth = fWidth;
  fOpacityFactor = fNewOpacityFactor;
  SetupViewport();
  if (!pVertexSource || !pMaterial) return kDrawSkipped;

  float const v = aOverriddenValues[kOverriddenOpacity][0], w = aOverriddenValues[kOverriddenOpacity][1];
  float const fOpacity = (pMaterial->GetOpacity() * (1.0f - w) + v * w) * fOpacityFactor;
  // Written so that an opacity that is not a number draws nothing.
  if (!(fOpacity > kMinOpacity)) return kDrawSkipped;

  unsigned int const D = aDirLights.GetCount(), P = aPntLights.GetCount();
  bool const bLighting = D + P > 0 && (HasColour(Overridden(pMaterial->GetDiffuse(), aOverriddenColors[2])) ||
                                       HasColour(Overridden(pMaterial->GetSpecular(), aOverriddenColors[3])));
  unsigned int iPasses = 1;
  if (bLighting) {
    unsigned int const iDirExtra = D > 0 ? (D - 1) / iMaxDirLightsPerPass : 0;
    unsigned int const iPntExtra = P > 0 ? (P - 1) / iMaxPntLightsPerPass : 0;
    iPasses += iDirExtra > iPntExtra ? iDirExtra : iPntExtra;
  }
  bool const bPreLitPass = pColorSource && pColorSource->HasColorInfos() && pMaterial->IsPreLightingReceiver() &&
                           pMaterial->GetPreLightingType() != GFXMaterial::kPreLightingTypeLightmap &&
                           !bUseVertexPrograms;
  if (bPreLitPass) ++iPasses;

  GFXColor const oSavedEmissive = aOverriddenColors[0], oSavedAmbient = aOverriddenColors[1];
  bool bDone = true;
  unsigned int iNextDir = 0, iNextPnt = 0;
  for (unsigned int p = 0; p < iPasses && bDone; ++p) {
    bAdditionalLightPass = p > 0;
    fDepthBias = p > 0 ? -fNewDepthBias - 1.0f : -fNewDepthBias;
    if (bLighting && !(bPreLitPass && p == 0)) {
      FillPassLights(iNextDir, iNextPnt);
      iNextDir += aPassDirLights.GetCount();
      iNextPnt += aPassPntLights.GetCount();
    } else {
      aPassDirLights.RemoveAll(false);
      aPassPntLights.RemoveAll(false);
    }
    if (p > 0) {
      aOverriddenColors[0] = GFXColor(kBlackOverride);
      aOverriddenColors[1] = GFXColor(kBlackOverride);
    }
    bDone = SetupRS() && SetupPassPipeline();
    if (bDone) DrawPrimitives();
    PostDrawCleanup();
  }
  bAdditionalLightPass = false;
  aOverriddenColors[0] = oSavedEmissive;
  aOverriddenColors[1] = oSavedAmbient;
  return bDone ? kDrawDone : kDrawFailed;
}

bool GFXDevice::SetupPassPipeline() { return SetupVPU() && SetupFPU() && SetupVPU2(); }

bool GFXDevice::LowerLightLimits() {
  if (iMaxPntLightsPerPass >= 2) {
    --iMaxPntLightsPerPass;
    --iMaxLightsPerPass;
    Log::WarningF(kLogCategoryRendering, "Falling back to max %d point light(s) per pass", int(iMaxPntLightsPerPass));
    return true;
  }
  if (iMaxDirLightsPerPass >= 2) {
    --iMaxDirLightsPerPass;
    --iMaxLightsPerPass;
    Log::WarningF(kLogCategoryRendering, "Falling back to max %d directional light(s) per pass",
                  int(iMaxDirLightsPerPass));
    return true;
  }
  if (iMaxLightsPerPass >= 2) {
    --iMaxLightsPerPass;
    Log::WarningF(kLogCategoryRendering, "Falling back to max %d light(s) per pass", int(iMaxLightsPerPass));
    return true;
  }
  return false;
}

void GFXDevice::PostDrawCleanup() {
  GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
  if (bUseVertexPrograms) {
    if (pContext) pContext->SetVertexProgram(0);
    std::memset(&oVPUConfig, 0, sizeof(oVPUConfig));
  }
  if (bUseFragmentPrograms) {
    if (pContext) pContext->SetFragmentProgram(0);
    std::memset(&oFPUConfig, 0, sizeof(oFPUConfig));
  }
  if (pContext) pContext->SetRenderState(GFXDeviceContext::kRSColorMaterial, 0);
  bSkinningNeeded = false;
  bSkinningInProgram = false;
  bModelScales = false;
  bColorStream = false;
  bNeedsBlending = false;
  fEffectiveOpacity = 0.0f;
}

bool GFXDevice::DrawBatteryIcon() { return false; }

bool GFXDevice::DrawProfilerStatistics() { return false; }

}  // namespace Veldra::EngineCore
