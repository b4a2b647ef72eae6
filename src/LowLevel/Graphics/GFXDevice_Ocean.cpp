// The ocean surface: the renderer binds the ocean mesh and a model matrix that moves it to the
// ocean's origin; the device mixes the reflection image, projected from the view onto the surface,
// with the vertices' water colour by their alpha (which the scene's ocean computes from the Fresnel
// term and the distance). The device has no ocean programs: every back end takes this fixed-function
// set-up, and the refraction, normal and foam maps are bound to their stages without being mixed in.

#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXTexture.h"

namespace Veldra::EngineCore {

namespace {

using Context = GFXDeviceContext;

void BindStage(Context* pContext, unsigned int iStage, GFXTexture* pTexture, bool bMirrored, unsigned int iAnisotropy) {
  pContext->SetTexture(iStage, pTexture ? pTexture->GetDeviceTexture() : 0, pTexture ? pTexture->HasPowerOfTwoSize() : true);
  unsigned int const iAddress = bMirrored ? Context::kAddressMirror : Context::kAddressWrap;
  pContext->SetTextureStageState(iStage, Context::kTSAddressU, iAddress);
  pContext->SetTextureStageState(iStage, Context::kTSAddressV, iAddress);
  bool const bMips = !bMirrored && pTexture && pTexture->HasMipMaps();
  pContext->SetTextureStageState(iStage, Context::kTSMinFilter, bMips ? Context::kMinLinearMipLinear : Context::kMinLinear);
  pContext->SetTextureStageState(iStage, Context::kTSMagFilter, Context::kMagLinear);
  pContext->SetTextureStageState(iStage, Context::kTSMaxAnisotropy, iAnisotropy);
}

}  // namespace

bool GFXDevice::DrawOcean(GFXColor /*oReflectionColor*/, GFXTexture* pReflectionMap, GFXTexture* pRefractionMap,
                          GFXTexture* pNormalMap, float /*fNormalMapTiling*/, GFXTexture* pFoamMap,
                          float /*fFoamMapTiling*/, float /*fWavesAmplitude*/, float /*fReflectionNoiseScale*/,
                          float /*fRefractionNoiseScale*/, float /*fFresnelPower*/, float /*fFresnelBias*/,
                          float /*fFullReflectionDistance*/, bool bNewWireframe) {
  Context* pContext = Context::GetCurrent();
  if (pContext) pContext->Reset();
  bWireframe = bNewWireframe;
  bMirrored = false;
  SetupViewport();
  SetupRS();
  SetupVPU_Streams();
  if (!pContext) return true;
  pContext->SetRenderState(Context::kRSBlending, 0);
  pContext->SetRenderState(Context::kRSAlphaTest, 0);
  pContext->SetRenderState(Context::kRSDepthWrite, 1);
  pContext->SetRenderState(Context::kRSDepthTest, 1);
  pContext->SetRenderState(Context::kRSCulling, 0);
  // The vertex colours are the water colour as they are: no light changes them.
  pContext->SetRenderState(Context::kRSLighting, 0);
  unsigned int const iAnisotropy = iTextureAnisotropy ? iTextureAnisotropy : 1;
  BindStage(pContext, 0, pReflectionMap, true, iAnisotropy);
  BindStage(pContext, 1, pRefractionMap, true, iAnisotropy);
  BindStage(pContext, 2, pNormalMap, false, iAnisotropy);
  BindStage(pContext, 3, pFoamMap, false, iAnisotropy);
  pContext->SetVertexProgram(0);
  pContext->SetFragmentProgram(0);

  // The reflection is the view's own image mirrored upside down: each surface point takes the texel
  // where the view sees it, its height flipped. All four coordinates are generated, so that the
  // fourth divides the others as the view's projection does; with only two the image repeats
  // across the surface in bands.
  Matrix44 oTile, oBias;
  oTile.Set(oTileScale.x, 0, 0, oTileOffset.x, 0, oTileScale.y, 0, oTileOffset.y, 0, 0, 1, 0, 0, 0, 0, 1);
  oBias.Set(0.5f, 0, 0, 0.5f, 0, -0.5f, 0, 0.5f, 0, 0, 1, 0, 0, 0, 0, 1);
  Matrix44 const oTexGen = oTile * oBias * oProjMatrix * oViewMatrix * oModelMatrix;
  float aPlanes[4][4];
  for (unsigned char r = 0; r < 4; ++r) {
    for (unsigned char c = 0; c < 4; ++c) aPlanes[r][c] = oTexGen.GetAt(r, c);
  }
  pContext->SetTexGenPlanes(0, aPlanes);
  pContext->SetTextureStageState(0, Context::kTSTexCoordGen, Context::kTexGenEyeLinear);
  pContext->SetTextureStageState(0, Context::kTSColorOp, Context::kOpInterpolate);
  pContext->SetTextureStageState(0, Context::kTSColorArg1, Context::kSourceTexture);
  pContext->SetTextureStageState(0, Context::kTSColorArg2, Context::kSourceDiffuse);
  pContext->SetTextureStageState(0, Context::kTSColorArg0, Context::kSourceDiffuse);
  pContext->SetTextureStageState(0, Context::kTSAlphaOp, Context::kOpSelectArg1);
  pContext->SetTextureStageState(0, Context::kTSAlphaArg1, Context::kSourceDiffuse);
  for (unsigned int iStage = 1; iStage < 4; ++iStage) {
    pContext->SetTextureStageState(iStage, Context::kTSColorOp, Context::kOpSelectArg1);
    pContext->SetTextureStageState(iStage, Context::kTSColorArg1, Context::kSourceCurrent);
    pContext->SetTextureStageState(iStage, Context::kTSAlphaOp, Context::kOpSelectArg1);
    pContext->SetTextureStageState(iStage, Context::kTSAlphaArg1, Context::kSourceCurrent);
  }
  SetPrimitiveType(kPrimitiveTriangleList);
  DrawPrimitives();
  PostDrawCleanup();
  return true;
}

}  // namespace Veldra::EngineCore
