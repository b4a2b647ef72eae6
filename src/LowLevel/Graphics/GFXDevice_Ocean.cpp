// The ocean surface: the renderer binds the ocean mesh and a model matrix that moves it to the
// ocean's origin. With vertex and fragment programs in use under OpenGL, the ocean's program pair
// (3, 48) draws it: the reflection and refraction images projected from the view, moved by the
// normal map, mixed by Fresnel, foam on the crests. Without them (or when either program cannot be
// had) the fixed function mixes the reflection image with the vertices' water colour by their
// alpha (which the scene's ocean then computes from the Fresnel term and the distance), and the
// refraction, normal and foam maps are bound to their stages without being mixed in.

#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

using Context = GFXDeviceContext;

constexpr unsigned char kCustomTag = 30;  // "uFPCustom0"; the others follow

void BindStage(Context* pContext, unsigned int iStage, GFXTexture* pTexture, bool bMirrored, unsigned int iAnisotropy) {
  pContext->SetTexture(iStage, pTexture ? pTexture->GetDeviceTexture() : 0, pTexture ? !pTexture->IsRectangle() : true);
  unsigned int const iAddress = bMirrored ? Context::kAddressMirror : Context::kAddressWrap;
  pContext->SetTextureStageState(iStage, Context::kTSAddressU, iAddress);
  pContext->SetTextureStageState(iStage, Context::kTSAddressV, iAddress);
  bool const bMips = !bMirrored && pTexture && pTexture->HasMipMaps();
  pContext->SetTextureStageState(iStage, Context::kTSMinFilter, bMips ? Context::kMinLinearMipLinear : Context::kMinLinear);
  pContext->SetTextureStageState(iStage, Context::kTSMagFilter, Context::kMagLinear);
  pContext->SetTextureStageState(iStage, Context::kTSMaxAnisotropy, iAnisotropy);
}

}  // namespace

bool GFXDevice::DrawOcean(GFXColor oReflectionColor, GFXTexture* pReflectionMap, GFXTexture* pRefractionMap,
                          GFXTexture* pNormalMap, float fNormalMapTiling, GFXTexture* pFoamMap, float fFoamMapTiling,
                          float fWavesAmplitude, float fReflectionNoiseScale, float fRefractionNoiseScale,
                          float fFresnelPower, float fFresnelBias, float fFullReflectionDistance, bool bNewWireframe) {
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

  // The reflection is the view's own image mirrored upside down: each surface point takes the texel
  // where the view sees it, its height flipped. All four coordinates are generated, so that the
  // fourth divides the others as the view's projection does; with only two the image repeats
  // across the surface in bands. The refraction image is seen the right way up.
  Matrix44 oTile, oBias, oUpright;
  oTile.Set(oTileScale.x, 0, 0, oTileOffset.x, 0, oTileScale.y, 0, oTileOffset.y, 0, 0, 1, 0, 0, 0, 0, 1);
  oBias.Set(0.5f, 0, 0, 0.5f, 0, -0.5f, 0, 0.5f, 0, 0, 1, 0, 0, 0, 0, 1);
  oUpright.Set(0.5f, 0, 0, 0.5f, 0, 0.5f, 0, 0.5f, 0, 0, 1, 0, 0, 0, 0, 1);
  Matrix44 const oView = oProjMatrix * oViewMatrix * oModelMatrix;
  Matrix44 const oTexGen = oTile * oBias * oView;

  bool const bPrograms = bUseVertexPrograms && bUseFragmentPrograms && eDriver == kDriverOpenGL &&
                         SetupSpecialLinkedProgram(3, 48);
  if (bPrograms) {
    Matrix44 const oRefraction = oTile * oUpright * oView;
    pContext->SetTextureMatrix(0, oTexGen);
    pContext->SetTextureMatrix(1, oRefraction);
    pContext->SetTextureStageState(0, Context::kTSTextureMatrix, 1);
    pContext->SetTextureStageState(1, Context::kTSTextureMatrix, 1);
    for (unsigned int r = 0; r < 4; ++r) {
      pContext->SetVertexProgramParameter(r, oTexGen.GetAt(r, 0), oTexGen.GetAt(r, 1), oTexGen.GetAt(r, 2),
                                          oTexGen.GetAt(r, 3));
      pContext->SetVertexProgramParameter(4 + r, oRefraction.GetAt(r, 0), oRefraction.GetAt(r, 1),
                                          oRefraction.GetAt(r, 2), oRefraction.GetAt(r, 3));
    }
    float fHeightScale = Math::InvIfNotNull(fWavesAmplitude * 0.5f);
    if (fHeightScale < 0.001f) fHeightScale = 0.001f;
    Vector3 const vOrigin = oModelMatrix.GetTranslation();
    pContext->SetVertexProgramParameter(8, vOrigin.x, vOrigin.y, vOrigin.z, fHeightScale);
    pContext->SetVertexProgramParameter(9, fNormalMapTiling, fFoamMapTiling, 0.0f, 1.0f);
    Vector3 const vEye = oViewMatrixInv.GetTranslation();
    pContext->SetFragmentProgramParameter(0, kCustomTag, vEye.x, vEye.y, vEye.z, 1.0f);
    pContext->SetFragmentProgramParameter(1, kCustomTag + 1, oReflectionColor.GetRF(), oReflectionColor.GetGF(),
                                          oReflectionColor.GetBF(), 1.0f - oReflectionColor.GetAF());
    pContext->SetFragmentProgramParameter(2, kCustomTag + 2, fFresnelPower, fFresnelBias, fFullReflectionDistance,
                                          1.0f);
    pContext->SetFragmentProgramParameter(3, kCustomTag + 3, fReflectionNoiseScale, fRefractionNoiseScale, 0.0f,
                                          1.0f);
    // Without a refraction image the water below is the vertices' colour alone (the white texel
    // tinted by it), not black.
    if (!pRefractionMap && pDummyTexture) BindStage(pContext, 1, pDummyTexture, true, iAnisotropy);
    // Vertices without colours leave the refraction as it is.
    if (!pColorSource || !pColorSource->HasColorInfos()) {
      pContext->SetRenderState(Context::kRSCurrentColor, 0xFFFFFFFFu);
    }
  } else {
    pContext->SetVertexProgram(0);
    pContext->SetFragmentProgram(0);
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
  }
  SetPrimitiveType(kPrimitiveTriangleList);
  DrawPrimitives();
  PostDrawCleanup();
  return true;
}

}  // namespace Veldra::EngineCore
