// Full-screen effect passes: the chain's fixed state, the blend rule and the passes, each one quad
// from the 2D quad buffer drawn through a special program pair. Every pass of a chain starts from
// the geometry and matrices DrawSfxBegin set; a pass changes only programs, parameters, bound
// textures, blending and, for the colour pass, the colour states. Nothing is allocated per pass.

#include "LowLevel/Core/Math.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

using Context = GFXDeviceContext;

constexpr unsigned char kCustomTag = 30;  // the name index of "uFPCustom0"; the others follow
constexpr float kTwoPi = 6.2831855f;

float Clamp(float x, float lo, float hi) { return x <= lo ? lo : (x >= hi ? hi : x); }

}  // namespace

// What one program pass sets: its programs (the fragment one as its 2D number), its parameters and
// how it blends.
struct GFXDevice::SfxPass {
  GFXTexture* pTexture = nullptr;
  GFXTexture* pTexture2 = nullptr;
  unsigned int iVertexProgram = 5;
  unsigned int iFragmentProgram = 0;
  float aVertex[2][4] = {};
  bool bScaleVertex1 = true;  // vertex parameter 1 is the usual coordinate scale
  float aFragment[4][4] = {};
  unsigned int iFragmentCount = 0;
  SfxBlendType eBlend = kSfxBlendReplace;
  float fFactor = 1.0f;
};

bool GFXDevice::DrawSfxBegin() {
  Context* pContext = Context::GetCurrent();
  if (pContext) pContext->Reset();
  RemoveAllLights();

  Matrix44 oIdentity;
  oIdentity.SetIdentity();
  SetViewMatrix(oIdentity, &oIdentity);
  Matrix44 oProjection;
  oProjection.CreateOrtho(Vector2(-1.0f, -1.0f), Vector2(1.0f, 1.0f), -1.0f, 1.0f);
  SetProjMatrix(oProjection);
  // The unit square of the quad covers the viewport.
  Matrix44 oModel;
  oModel.CreateScale(2.0f, 2.0f, 0.0f);
  oModel[12] = -1.0f;
  oModel[13] = -1.0f;
  SetModelMatrix(oModel, &oIdentity);

  SetIndexSource(nullptr);
  SetVertexSource(p2DQuadBuffer);
  if (p2DQuadBuffer) p2DQuadBuffer->SetUsableVertexCount(4);
  SetColorSource(nullptr);
  SetTangentSource(nullptr);
  SetupViewport();
  SetupRS();
  SetupVPU_Streams();

  if (pContext) {
    pContext->SetRenderState(Context::kRSFillMode, Context::kFillSolid);
    pContext->SetRenderState(Context::kRSShadeMode, Context::kShadeSmooth);
    pContext->SetRenderState(Context::kRSAlphaTest, 0);
    pContext->SetRenderState(Context::kRSColorWrite, 1);
    pContext->SetRenderState(Context::kRSDepthTest, 0);
    pContext->SetRenderState(Context::kRSDepthWrite, 0);
    pContext->SetRenderState(Context::kRSLighting, 0);
    pContext->SetRenderState(Context::kRSBlending, 0);
    pContext->SetRenderState(Context::kRSSourceBlend, Context::kBlendSourceAlpha);
    pContext->SetRenderState(Context::kRSDestBlend, Context::kBlendInvSourceAlpha);
    pContext->SetRenderState(Context::kRSCulling, 0);
    pContext->SetRenderState(Context::kRSFog, 0);
    pContext->SetRenderState(Context::kRSColorMaterial, 0);
    pContext->SetRenderState(Context::kRSNormalize, 0);
    pContext->SetRenderState(Context::kRSDepthBiasEnable, 0);
    unsigned int const iUnits = oCaps.iTextureUnits < Context::kMaxStages ? oCaps.iTextureUnits : Context::kMaxStages;
    for (unsigned int i = 0; i < iUnits; ++i) {
      pContext->SetTexture(i, 0, true);
      pContext->SetTextureStageState(i, Context::kTSAddressU, Context::kAddressClamp);
      pContext->SetTextureStageState(i, Context::kTSAddressV, Context::kAddressClamp);
      pContext->SetTextureStageState(i, Context::kTSMinFilter, Context::kMinLinear);
      pContext->SetTextureStageState(i, Context::kTSMagFilter, Context::kMagLinear);
      pContext->SetTextureStageState(i, Context::kTSTextureMatrix, 0);
      pContext->SetTextureStageState(i, Context::kTSTexCoordGen, Context::kTexGenNone);
    }
  }
  iPassFlags |= kPassInEffect;
  return true;
}

bool GFXDevice::DrawSfxEnd() {
  SetIndexSource(nullptr);
  SetVertexSource(nullptr);
  SetColorSource(nullptr);
  SetMaterial(nullptr);
  PostDrawCleanup();
  iPassFlags &= static_cast<unsigned char>(~kPassInEffect);
  return true;
}

void GFXDevice::SetupSfxBlending(SfxBlendType eBlend, float fFactor) {
  Context* pContext = Context::GetCurrent();
  if (!pContext) return;
  unsigned int iSource = 0, iDest = 0;
  switch (eBlend) {
    case kSfxBlendReplace:
    case kSfxBlendAlpha:
      if (fFactor >= 1.0f) {
        pContext->SetRenderState(Context::kRSBlending, 0);
        return;
      }
      iSource = Context::kBlendSourceAlpha;
      iDest = eBlend == kSfxBlendReplace ? Context::kBlendZero : Context::kBlendInvSourceAlpha;
      break;
    case kSfxBlendModulate:
      iSource = Context::kBlendZero;
      iDest = Context::kBlendSourceColor;
      break;
    case kSfxBlendModulate2x:
      iSource = Context::kBlendDestColor;
      iDest = Context::kBlendSourceColor;
      break;
    case kSfxBlendAdd:
      iSource = Context::kBlendSourceAlpha;
      iDest = Context::kBlendOne;
      break;
    default: return;
  }
  pContext->SetRenderState(Context::kRSBlending, 1);
  pContext->SetRenderState(Context::kRSSourceBlend, iSource);
  pContext->SetRenderState(Context::kRSDestBlend, iDest);
}

namespace {

// Whether the effect programs read the texture as a 2D texture rather than a rectangle one.
bool IsSfx2D(GFXTexture const* pTexture, GFXDevice::Caps const& oCaps) {
  return pTexture->HasPowerOfTwoSize() || oCaps.Has(GFXDevice::Caps::kNonPowerOfTwoTextures);
}

}  // namespace

bool GFXDevice::DrawSfxProgramPass(SfxPass const& oPass) {
  if (!oPass.pTexture) return false;
  if (!bUseVertexPrograms || !bUseFragmentPrograms) return false;
  bool const b2D = IsSfx2D(oPass.pTexture, oCaps);
  bool const b2D2 = !oPass.pTexture2 || IsSfx2D(oPass.pTexture2, oCaps);
  unsigned int const iFragment = oPass.iFragmentProgram + (b2D ? 0 : 1) + (b2D2 ? 0 : 2);
  if (!SetupSpecialLinkedProgram(oPass.iVertexProgram, iFragment)) return false;

  Context* pContext = Context::GetCurrent();
  if (pContext) {
    float const aScale[4] = {b2D ? 1.0f : static_cast<float>(oPass.pTexture->GetWidth()),
                             b2D ? 1.0f : static_cast<float>(oPass.pTexture->GetHeight()), 1.0f, 1.0f};
    float const* p0 = oPass.aVertex[0];
    float const* p1 = oPass.bScaleVertex1 ? aScale : oPass.aVertex[1];
    pContext->SetVertexProgramParameter(0, p0[0], p0[1], p0[2], p0[3]);
    pContext->SetVertexProgramParameter(1, p1[0], p1[1], p1[2], p1[3]);
    for (unsigned int i = 0; i < oPass.iFragmentCount; ++i) {
      float const* p = oPass.aFragment[i];
      pContext->SetFragmentProgramParameter(i, static_cast<unsigned char>(kCustomTag + i), p[0], p[1], p[2], p[3]);
    }
    pContext->SetTexture(0, oPass.pTexture->GetDeviceTexture(), oPass.pTexture->HasPowerOfTwoSize());
    if (oPass.pTexture2) {
      pContext->SetTexture(1, oPass.pTexture2->GetDeviceTexture(), oPass.pTexture2->HasPowerOfTwoSize());
    }
  }
  SetupSfxBlending(oPass.eBlend, oPass.fFactor);
  SetPrimitiveType(kPrimitiveTriangleFan);
  DrawPrimitives();
  if (oPass.pTexture2 && pContext) pContext->SetTexture(1, 0, true);
  return true;
}

bool GFXDevice::DrawSfxMonochrome(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity, float fRed, float fGreen,
                                  float fBlue) {
  SfxPass oPass;
  oPass.pTexture = pTexture;
  oPass.iFragmentProgram = 2;
  oPass.aFragment[0][0] = fRed;
  oPass.aFragment[0][1] = fGreen;
  oPass.aFragment[0][2] = fBlue;
  oPass.aFragment[0][3] = fOpacity;
  oPass.iFragmentCount = 1;
  oPass.eBlend = eBlend;
  oPass.fFactor = fOpacity;
  return DrawSfxProgramPass(oPass);
}

bool GFXDevice::DrawSfxContrast(GFXTexture* pTexture, SfxBlendType eBlend, float fContrast) {
  SfxPass oPass;
  oPass.pTexture = pTexture;
  oPass.iFragmentProgram = 4;
  for (unsigned int k = 0; k < 4; ++k) {
    oPass.aFragment[0][k] = 0.5f;
    oPass.aFragment[1][k] = fContrast;
  }
  oPass.iFragmentCount = 2;
  oPass.eBlend = eBlend;
  oPass.fFactor = fContrast;
  return DrawSfxProgramPass(oPass);
}

bool GFXDevice::DrawSfxLuminance(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity) {
  SfxPass oPass;
  oPass.pTexture = pTexture;
  oPass.iFragmentProgram = 0;
  oPass.aFragment[0][0] = 0.299f;
  oPass.aFragment[0][1] = 0.587f;
  oPass.aFragment[0][2] = 0.114f;
  oPass.aFragment[0][3] = fOpacity;
  oPass.iFragmentCount = 1;
  oPass.eBlend = eBlend;
  oPass.fFactor = fOpacity;
  return DrawSfxProgramPass(oPass);
}

bool GFXDevice::DrawSfxSaturation(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity, GFXTexture* pTexture2,
                                  float fWeight) {
  if (!pTexture || !pTexture2) return false;
  SfxPass oPass;
  oPass.pTexture = pTexture;
  oPass.pTexture2 = pTexture2;
  oPass.iFragmentProgram = 16;
  oPass.bScaleVertex1 = false;
  for (float& f : oPass.aVertex[1]) f = 1.0f;
  oPass.aFragment[0][0] = oPass.aFragment[0][1] = oPass.aFragment[0][2] = fWeight;
  oPass.aFragment[0][3] = fOpacity;
  oPass.aFragment[1][0] = static_cast<float>(pTexture->GetWidth());
  oPass.aFragment[1][1] = static_cast<float>(pTexture->GetHeight());
  oPass.aFragment[1][2] = static_cast<float>(pTexture2->GetWidth());
  oPass.aFragment[1][3] = static_cast<float>(pTexture2->GetHeight());
  oPass.iFragmentCount = 2;
  oPass.eBlend = eBlend;
  oPass.fFactor = fOpacity;
  return DrawSfxProgramPass(oPass);
}

bool GFXDevice::DrawSfxBlur3U(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity) {
  if (!pTexture) return false;
  SfxPass oPass;
  oPass.pTexture = pTexture;
  oPass.iVertexProgram = 1;
  oPass.iFragmentProgram = 6;
  float const c = IsSfx2D(pTexture, oCaps) ? Math::InvIfNotNull(static_cast<float>(pTexture->GetWidth())) : 1.0f;
  oPass.aVertex[0][0] = 0.75f * c;
  oPass.aVertex[0][1] = 1.75f * c;
  oPass.aVertex[0][2] = 2.75f * c;
  oPass.aFragment[0][0] = 0.3f;
  oPass.aFragment[0][1] = 0.2f;
  oPass.aFragment[0][2] = 0.1f;
  oPass.aFragment[0][3] = 0.05f;
  for (float& f : oPass.aFragment[1]) f = fOpacity;
  oPass.iFragmentCount = 2;
  oPass.eBlend = eBlend;
  oPass.fFactor = fOpacity;
  return DrawSfxProgramPass(oPass);
}

bool GFXDevice::DrawSfxBlur3V(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity) {
  if (!pTexture) return false;
  SfxPass oPass;
  oPass.pTexture = pTexture;
  oPass.iVertexProgram = 2;
  oPass.iFragmentProgram = 6;
  float const c = IsSfx2D(pTexture, oCaps) ? Math::InvIfNotNull(static_cast<float>(pTexture->GetHeight())) : 1.0f;
  oPass.aVertex[0][0] = 0.75f * c;
  oPass.aVertex[0][1] = 1.75f * c;
  oPass.aVertex[0][2] = 2.75f * c;
  oPass.aFragment[0][0] = 0.3f;
  oPass.aFragment[0][1] = 0.2f;
  oPass.aFragment[0][2] = 0.1f;
  oPass.aFragment[0][3] = 0.05f;
  for (float& f : oPass.aFragment[1]) f = fOpacity;
  oPass.iFragmentCount = 2;
  oPass.eBlend = eBlend;
  oPass.fFactor = fOpacity;
  return DrawSfxProgramPass(oPass);
}

bool GFXDevice::DrawSfxDepthBlend(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity, GFXTexture* pDepth,
                                  float fNear, float fFar, float fRange, float fFocus) {
  if (!pTexture || !pDepth) return false;
  SfxPass oPass;
  oPass.pTexture = pTexture;
  oPass.pTexture2 = pDepth;
  oPass.iFragmentProgram = 20;
  oPass.bScaleVertex1 = false;
  for (float& f : oPass.aVertex[1]) f = 1.0f;
  float(&p)[4][4] = oPass.aFragment;
  p[0][0] = Math::InvIfNotNull(fRange);
  p[0][1] = fRange;
  p[0][3] = fOpacity;
  p[1][0] = Math::InvIfNotNull(2.0f * fFocus * (1.0f - fFocus));
  p[1][1] = fFocus;
  p[1][2] = 1.0f;
  p[1][3] = fOpacity;
  p[2][0] = static_cast<float>(pTexture->GetWidth());
  p[2][1] = static_cast<float>(pTexture->GetHeight());
  p[2][2] = static_cast<float>(pDepth->GetWidth());
  p[2][3] = static_cast<float>(pDepth->GetHeight());
  p[3][0] = Math::InvIfNotNull(fNear);
  p[3][1] = -(fFar - fNear) * Math::InvIfNotNull(fNear * fFar);
  p[3][2] = Math::InvIfNotNull(fFar - fNear);
  oPass.iFragmentCount = 4;
  oPass.eBlend = eBlend;
  oPass.fFactor = fOpacity;
  return DrawSfxProgramPass(oPass);
}

bool GFXDevice::DrawSfxHiPass(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity, float fThreshold,
                              float fSaturation) {
  SfxPass oPass;
  oPass.pTexture = pTexture;
  oPass.iFragmentProgram = 14;
  oPass.aFragment[0][0] = oPass.aFragment[0][1] = oPass.aFragment[0][2] = fThreshold;
  oPass.aFragment[0][3] = fOpacity;
  oPass.aFragment[1][0] = 0.299f;
  oPass.aFragment[1][1] = 0.587f;
  oPass.aFragment[1][2] = 0.114f;
  oPass.aFragment[1][3] = fSaturation;
  oPass.iFragmentCount = 2;
  oPass.eBlend = eBlend;
  oPass.fFactor = fOpacity;
  return DrawSfxProgramPass(oPass);
}

bool GFXDevice::DrawSfxByPass(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity) {
  if (!pTexture) return false;
  bool const bPrograms = bUseVertexPrograms && bUseFragmentPrograms;
  bool const b2D = IsSfx2D(pTexture, oCaps);
  if (bPrograms && !SetupSpecialLinkedProgram(5, b2D ? 12 : 13)) return false;
  Context* pContext = Context::GetCurrent();
  if (pContext) {
    pContext->SetVertexProgramParameter(0, 0.0f, 0.0f, 0.0f, 0.0f);
    pContext->SetVertexProgramParameter(1, b2D ? 1.0f : static_cast<float>(pTexture->GetWidth()),
                                        b2D ? 1.0f : static_cast<float>(pTexture->GetHeight()), 1.0f, 1.0f);
    pContext->SetFragmentProgramParameter(0, kCustomTag, 0.0f, 0.0f, 0.0f, fOpacity);
    pContext->SetTexture(0, pTexture->GetDeviceTexture(), pTexture->HasPowerOfTwoSize());
  }
  SetupSfxBlending(eBlend, fOpacity);
  SetPrimitiveType(kPrimitiveTriangleFan);
  DrawPrimitives();
  return true;
}

bool GFXDevice::DrawSfxColor(GFXColor oColor, SfxBlendType eBlend, float fFactor) {
  Context* pContext = Context::GetCurrent();
  if (bUseVertexPrograms && bUseFragmentPrograms) {
    if (!SetupSpecialLinkedProgram(5, 51)) return false;
    if (pContext) {
      pContext->SetVertexProgramParameter(0, 0.0f, 0.0f, 0.0f, 0.0f);
      pContext->SetVertexProgramParameter(1, 1.0f, 1.0f, 1.0f, 1.0f);
    }
  } else if (oCaps.Has(Caps::kTextureCombiners) && pContext) {
    pContext->SetVertexProgram(0);
    pContext->SetFragmentProgram(0);
  }
  GFXColor const oScaled = oColor * fFactor;
  if (pContext) {
    pContext->SetRenderState(Context::kRSCurrentColor, oScaled.GetValue());
    pContext->SetRenderState(Context::kRSEmissive, oScaled.GetValue());
    pContext->SetTexture(0, 0, true);
  }
  SetupSfxBlending(eBlend, fFactor);
  SetPrimitiveType(kPrimitiveTriangleFan);
  DrawPrimitives();
  return true;
}

bool GFXDevice::DrawSfxVelocityBlur(GFXTexture* pTexture, SfxBlendType eBlend, float fStrength, GFXTexture* pDepth,
                                    Matrix44 const& oFirst, Matrix44 const& oSecond) {
  if (eDriver != kDriverOpenGL || !pTexture || !pDepth) return false;
  unsigned int const iNumber = 24 + (IsSfx2D(pTexture, oCaps) ? 0 : 1) + (IsSfx2D(pDepth, oCaps) ? 0 : 2);
  if (!CreateSpecialFragmentProgram_GL(iNumber)) return false;
  Context* pContext = Context::GetCurrent();
  if (pContext) {
    pContext->SetVertexProgram(0);
    pContext->SetFragmentProgram(GetSpecialFragmentProgramDeviceID(iNumber));
    pContext->SetFragmentProgramParameter(0, kCustomTag, static_cast<float>(pTexture->GetWidth()),
                                          static_cast<float>(pTexture->GetHeight()),
                                          static_cast<float>(pDepth->GetWidth()),
                                          static_cast<float>(pDepth->GetHeight()));
    pContext->SetFragmentProgramParameter(1, kCustomTag + 1, fStrength * 0.5f / 7.0f, 0.5f, 1.0f, 2.0f);
    float const* m = oFirst;
    float const* n = oSecond;
    for (unsigned int i = 0; i < 4; ++i) {
      pContext->SetFragmentProgramParameter(2 + i, static_cast<unsigned char>(kCustomTag + 2 + i), m[i], m[4 + i],
                                            m[8 + i], m[12 + i]);
      pContext->SetFragmentProgramParameter(6 + i, static_cast<unsigned char>(kCustomTag + 6 + i), n[i], n[4 + i],
                                            n[8 + i], n[12 + i]);
    }
    pContext->SetTexture(0, pTexture->GetDeviceTexture(), pTexture->HasPowerOfTwoSize());
    pContext->SetTexture(1, pDepth->GetDeviceTexture(), pDepth->HasPowerOfTwoSize());
  }
  SetupSfxBlending(eBlend, 1.0f);
  SetPrimitiveType(kPrimitiveTriangleFan);
  DrawPrimitives_GL();
  if (pContext) pContext->SetTexture(1, 0, true);
  return true;
}

bool GFXDevice::DrawSfxDistortion(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity, float fAmount,
                                  float fSpeed, float fFrequency) {
  if (eDriver != kDriverOpenGL || !pTexture) return false;
  bool const b2D = IsSfx2D(pTexture, oCaps);
  unsigned int const iNumber = b2D ? 28 : 29;
  if (!CreateSpecialFragmentProgram_GL(iNumber)) return false;
  fAmount = Clamp(fAmount, 0.0f, 1.0f);
  fSpeed = Clamp(fSpeed, 0.0f, 10.0f);
  fFrequency = Clamp(fFrequency, 0.1f, 1000.0f);
  Context* pContext = Context::GetCurrent();
  if (pContext) {
    pContext->SetVertexProgram(0);
    pContext->SetFragmentProgram(GetSpecialFragmentProgramDeviceID(iNumber));
    pContext->SetFragmentProgramParameter(0, kCustomTag, fFrequency, fFrequency, fAnimTime * fSpeed * kTwoPi, fAmount);
    pContext->SetFragmentProgramParameter(1, kCustomTag + 1, 2.0f, -1.0f, 1.0f, 5.0f);
    pContext->SetFragmentProgramParameter(2, kCustomTag + 2, static_cast<float>(pTexture->GetWidth()),
                                          static_cast<float>(pTexture->GetHeight()), 0.0f, 0.0f);
    pContext->SetTexture(0, pTexture->GetDeviceTexture(), pTexture->HasPowerOfTwoSize());
  }
  SetupSfxBlending(eBlend, fOpacity);
  SetPrimitiveType(kPrimitiveTriangleFan);
  DrawPrimitives_GL();
  if (pContext && pContext->GetStage(1).iTexture != 0) pContext->SetTexture(1, 0, true);
  return true;
}

}  // namespace Veldra::EngineCore
