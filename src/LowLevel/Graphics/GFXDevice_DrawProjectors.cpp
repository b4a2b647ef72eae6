// The texture projectors' passes of the main draw: after the light passes, each projector of the
// frame draws the geometry once more with the projector material, its map projected from the
// projector's view through a mask that fades it at the edges and by distance, blended by the
// projector's blend kind over what is there.

#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXTexture.h"

namespace Veldra::EngineCore {

namespace {

using Context = GFXDeviceContext;

// Blend kinds: 0 alpha blending, 1 multiply, 2 add, 3 multiply by twice the colour.
constexpr unsigned int kBlendFactors[4][2] = {{Context::kBlendSourceAlpha, Context::kBlendInvSourceAlpha},
                                              {Context::kBlendZero, Context::kBlendSourceColor},
                                              {Context::kBlendSourceAlpha, Context::kBlendOne},
                                              {Context::kBlendDestColor, Context::kBlendSourceColor}};

// The matrix as the stage's generation planes: under OpenGL its rows (s, t, r, q) of object-space
// positions; under Direct3D, which takes the planes as the rows of a matrix that multiplies
// camera-space positions from the left, its elements in their own order.
void SetPlanes(Context* pContext, unsigned int iStage, Matrix44 const& m, bool bCameraSpace) {
  float aPlanes[4][4];
  for (unsigned char r = 0; r < 4; ++r) {
    for (unsigned char c = 0; c < 4; ++c) aPlanes[r][c] = bCameraSpace ? m.GetAt(c, r) : m.GetAt(r, c);
  }
  pContext->SetTexGenPlanes(iStage, aPlanes);
}

}  // namespace

bool GFXDevice::DrawProjectors(float fNewDepthBias) {
  if (!bProjectorsEnabled || !oCaps.Has(Caps::kTextureProjection) || bWireframe || aProjectors.GetCount() == 0) {
    return true;
  }
  if (!pProjectorMaterial) CreateProjectorMaterial();
  GFXMaterial* const pProjector = pProjectorMaterial;
  if (!pProjector || !apProjectorMasks[0] || !apProjectorMasks[1]) return true;

  GFXMaterial* const pSaved = pMaterial;
  if (pSaved) pSaved->AddRef();
  for (unsigned int i = 0; i < aProjectors.GetCount(); ++i) {
    GFXProjector const& o = aProjectors[i];
    unsigned int const iKind = o.iBlendMode & 3;
    bAdditionalLightPass = true;
    fDepthBias = -fNewDepthBias - 1.0f;
    aPassDirLights.RemoveAll(false);
    aPassPntLights.RemoveAll(false);
    SetMaterial(pProjector);
    ResetMaterialOverrides();
    SetMaterialOverriddenBaseMap(o.pMap, o.iMapType);
    GFXTexture* const pMask = apProjectorMasks[iKind == 3 ? 1 : 0];
    SetMaterialOverriddenEffectMap(pMask, GFXMaterial::kMapTypeTexture);
    pProjector->SetTextureEffectType(iKind == 0   ? GFXMaterial::kTextureEffectTypeAlphaMap
                                     : iKind == 2 ? GFXMaterial::kTextureEffectTypeModulate
                                                  : GFXMaterial::kTextureEffectTypeOverlay);
    GFXColor oEmissive = o.oColor;
    if (iKind == 0 || iKind == 2) oEmissive.Set(oEmissive.GetR(), oEmissive.GetG(), oEmissive.GetB(), 255);
    SetMaterialOverriddenEmissive(oEmissive);
    SetMaterialOverriddenOpacity(o.oColor.GetAF(), 1.0f);

    Context* pContext = Context::GetCurrent();
    if (pContext && SetupRS() && SetupPassPipeline()) {
      pContext->SetRenderState(Context::kRSBlending, 1);
      pContext->SetRenderState(Context::kRSAlphaTest, 1);
      pContext->SetRenderStateF(Context::kRSAlphaRef, 0.0f);
      pContext->SetRenderState(Context::kRSSourceBlend, kBlendFactors[iKind][0]);
      pContext->SetRenderState(Context::kRSDestBlend, kBlendFactors[iKind][1]);
      // The projector's texture coordinates: its projection seen from the object, moved from -1..1
      // into 0..1. Direct3D generates from camera-space positions: they go back to the world through
      // the inverse view, and its projected division is by depth, which its bias folds in.
      bool const bCameraSpace = eDriver == kDriverDirect3D9 || eDriver == kDriverGX;
      Matrix44 const& oToProjector = bCameraSpace ? oViewMatrixInv : oModelMatrix;
      Matrix44 oBias;
      if (bCameraSpace) {
        oBias.Set(-0.5f * o.oProjection[0], 0, 0.5f, 0, 0, -0.5f * o.oProjection[5], 0.5f, 0, 0, 0, 1, 0, 0, 0, 0, 1);
        SetPlanes(pContext, 0, oBias * o.oView * oToProjector, true);
      } else {
        oBias.Set(0.5f, 0, 0, 0.5f, 0, 0.5f, 0, 0.5f, 0, 0, 1, 0, 0, 0, 0, 1);
        SetPlanes(pContext, 0, oBias * o.oProjection * o.oView * oToProjector, false);
      }
      pContext->SetTextureStageState(0, Context::kTSAddressU, Context::kAddressBorder);
      pContext->SetTextureStageState(0, Context::kTSAddressV, Context::kAddressBorder);
      // The distance from the projector across the mask's height, a texel's worth of margin at
      // either end.
      float const d = o.fFar - o.fNear;
      float const t = d * Math::InvIfNotNull(float(pMask->GetHeight()));
      float const s = Math::InvIfNotNull(d + 2.0f * t);
      Matrix44 oDistance, oUpright;
      oDistance.Set(1, 0, 0, 0, 0, -s, 0, -(o.fNear - t) * s, 0, 0, 1, 0, 0, 0, 0, 1);
      oUpright.CreateRotation(Quaternion().SetAngles(1.5707964f, 0.0f, 0.0f));
      SetPlanes(pContext, 1, oDistance * oUpright * o.oView * oToProjector, bCameraSpace);
      pContext->SetTextureStageState(1, Context::kTSMinFilter, Context::kMinNearest);
      pContext->SetTextureStageState(1, Context::kTSMagFilter, Context::kMagNearest);
      DrawPrimitives();
    }
    PostDrawCleanup();
  }
  bAdditionalLightPass = false;
  SetMaterial(pSaved);
  if (pSaved) pSaved->Release();
  ResetMaterialOverrides();
  return true;
}

}  // namespace Veldra::EngineCore
