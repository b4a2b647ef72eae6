// Particle drawing: each emitter's particles become textured, coloured quads in the particle scratch
// buffer, one draw an emitter. The quads face the camera (its right and up axes) or lie flat facing
// up, turned by their angle when the system rotates; an object-space emitter's axes are brought into
// its space so that its quads face the camera all the same. Texture coordinates were written once,
// when the buffer was made. The state trails share with particles is set here too
// (BeginEffectPass).

#include "LowLevel/Core/Math.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

using Context = GFXDeviceContext;
using VB = GFXVertexBuffer;

// Streams quads through one scratch buffer that successive draws share. DrawParticlesBegin must
// succeed first: it sets the state common to the emitters. DrawParticles then runs per emitter: it
// picks a free stretch of the buffer, writes the corners, and hands the range to DrawEffectRange.
// iParticleNextVertex carries the write position from one draw to the next, and DrawParticlesEnd
// releases the buffer bindings.
constexpr unsigned int kParticleBufferSize = 65536;

// Turns v around the unit axis n by the angle (Rodrigues).
Vector3 Rotated(Vector3 const& v, Vector3 const& n, float fAngle) {
  // n must have length 1. For example, v = (0, 0, 1) around n = (0, 1, 0) by a quarter turn has c
  // = 0 and s = 1, which leaves n x v = (1, 0, 0).
  float const c = Math::Cos(fAngle), s = Math::Sin(fAngle);
  return v * c + n.CrossProduct(v) * s + n * (n.DotProduct(v) * (1.0f - c));
}

}  // namespace

void GFXDevice::WriteEffectColor(GFXVertexBuffer* pBuffer, unsigned int i, GFXColor oColor) const {
  // Red and blue trade places for devices that store vertex colours blue first: (255, 128, 0, 64)
  // is written as (0, 128, 255, 64).
  if (oCaps.Has(Caps::kBGRAVertexColors)) {
    GFXColor oSwapped;
    oSwapped.Set(oColor.GetB(), oColor.GetG(), oColor.GetR(), oColor.GetA());
    pBuffer->SetColorRGBA(i, oSwapped);
  } else {
    pBuffer->SetColorRGBA(i, oColor);
  }
}

void GFXDevice::DrawEffectRange(GFXVertexBuffer* pBuffer, unsigned int iFirst, unsigned int iEnd, PrimitiveType eType) {
  // The range travels in members because DrawPrimitives takes no arguments. iEnd is one past the
  // last vertex. The members stay set after the draw, so the caller has to clear
  // pEffectRangeBuffer.
  pEffectRangeBuffer = pBuffer;
  iEffectRangeFirst = iFirst;
  iEffectRangeEnd = iEnd;
  SetPrimitiveType(eType);
  DrawPrimitives();
}

bool GFXDevice::BeginEffectPass(GFXVertexBuffer* pBuffer, unsigned int iShadeMode, unsigned int iAddressV,
                                unsigned int iMinFilter) {
  Context* pContext = Context::GetCurrent();
  SetIndexSource(nullptr);
  SetTangentSource(nullptr);
  // The buffer's colours are the vertices' colours.
  SetVertexSource(pBuffer);
  SetColorSource(pBuffer);
  SetupViewport();
  SetupRS();
  SetupVPU_Streams();
  if (pContext) {
    pContext->SetRenderState(Context::kRSFillMode, Context::kFillSolid);
    pContext->SetRenderState(Context::kRSDepthTest, 1);
    pContext->SetRenderState(Context::kRSLighting, 0);
    pContext->SetRenderState(Context::kRSBlending, 1);
    // Only the source factor is fixed for the pass; DrawParticles chooses the destination factor
    // for each emitter.
    pContext->SetRenderState(Context::kRSSourceBlend, Context::kBlendSourceAlpha);
    pContext->SetRenderState(Context::kRSAlphaTest, 0);
    pContext->SetRenderStateF(Context::kRSAlphaRef, 0.0f);
    pContext->SetRenderState(Context::kRSCulling, 0);
    pContext->SetRenderState(Context::kRSFog, 0);
    pContext->SetRenderState(Context::kRSShadeMode, iShadeMode);
    pContext->SetRenderState(Context::kRSNormalize, 0);
    pContext->SetRenderState(Context::kRSDepthBiasEnable, 0);
  }
  if (!oCaps.Has(Caps::kFixedFunction)) {
    if (!SetupSpecialLinkedProgram(4, 49)) return false;
  } else if (pContext && oCaps.Has(Caps::kTextureCombiners)) {
    pContext->SetTextureStageState(0, Context::kTSColorOp, Context::kOpModulate);
    pContext->SetTextureStageState(0, Context::kTSColorArg1, Context::kSourceTexture);
    pContext->SetTextureStageState(0, Context::kTSColorArg2, Context::kSourceDiffuse);
    pContext->SetTextureStageState(0, Context::kTSAlphaOp, Context::kOpModulate);
    pContext->SetTextureStageState(0, Context::kTSAlphaArg1, Context::kSourceTexture);
    pContext->SetTextureStageState(0, Context::kTSAlphaArg2, Context::kSourceDiffuse);
    // Stage 0 is left out because DrawParticles binds its texture; the higher stages are emptied
    // so that textures from earlier drawing do not mix in.
    for (unsigned int i = 1; i < oCaps.iTextureUnits && i < Context::kMaxStages; ++i) pContext->SetTexture(i, 0, true);
  }
  if (pContext) {
    pContext->SetTextureStageState(0, Context::kTSAddressU, Context::kAddressClamp);
    pContext->SetTextureStageState(0, Context::kTSAddressV, iAddressV);
    pContext->SetTextureStageState(0, Context::kTSMagFilter, Context::kMagLinear);
    pContext->SetTextureStageState(0, Context::kTSMinFilter, iMinFilter);
    pContext->SetTextureStageState(0, Context::kTSTexCoordGen, Context::kTexGenNone);
    pContext->SetTextureStageState(0, Context::kTSTextureMatrix, 0);
  }
  return true;
}

bool GFXDevice::DrawParticlesBegin() {
  if (Context* pContext = Context::GetCurrent()) pContext->Reset();
  if (!CheckParticleBuffer(kParticleBufferSize)) return false;
  if (!BeginEffectPass(pParticleBuffer, Context::kShadeFlat, Context::kAddressClamp, Context::kMinLinearMipNearest)) {
    return false;
  }
  // Set only once both the buffer and the pass state are ready, so a failed begin leaves the flag
  // as it was.
  bParticlesInProgress = true;
  return true;
}

bool GFXDevice::DrawParticles(GFXParticle const* pParticles, unsigned int iCount, GFXTexture* pTexture, bool bAdditive,
                              bool bObjectSpace, float fOpacity, bool bFacingUp, bool bRotating) {
  GFXVertexBuffer* pBuffer = pParticleBuffer;
  if (!pParticles || iCount == 0 || !pBuffer) return true;
  unsigned int const k = oCaps.Has(Caps::kQuads) ? 4 : 6;
  unsigned int const iCapacity = pBuffer->GetVertexCount();
  // Particles beyond the buffer's capacity are dropped. With 65536 vertices, 16384 quads fit at
  // four vertices each, or 10922 at six.
  unsigned int const iDrawn = iCount < iCapacity / k ? iCount : iCapacity / k;
  if (iDrawn == 0) return true;
  unsigned int iStart = iParticleNextVertex;
  bool bLocked;
  // The no-overwrite option promises to leave earlier draws' vertices alone, so it is used only
  // past them. With a capacity of 65536 and a start of 65000, 100 four-vertex quads end at 65400
  // and fit; 200 would end at 65800 and go to the front instead.
  if (iStart + iDrawn * k < iCapacity) {
    bLocked = pBuffer->Lock(VB::kLockModeWrite, iStart, iDrawn * k, VB::kLockOptionNoOverwrite);
  } else {
    iStart = 0;
    bLocked = pBuffer->Lock(VB::kLockModeWrite, 0, iDrawn * k, VB::kLockOptionDiscard);
  }
  if (!bLocked) return true;

  SetupRS_Matrices();
  if (Context* pContext = Context::GetCurrent()) {
    // Without a texture the white dummy one: the quads show their colour alone, on both pipelines.
    GFXTexture const* pBound = pTexture ? pTexture : pDummyTexture;
    pContext->SetTexture(0, pBound ? pBound->GetDeviceTexture() : 0, true);
    // With source 0.8, alpha 0.25 and destination 0.4, additive gives 0.2 + 0.4 = 0.6, while
    // ordinary blending gives 0.2 + 0.3 = 0.5.
    pContext->SetRenderState(Context::kRSDestBlend, bAdditive ? Context::kBlendOne : Context::kBlendInvSourceAlpha);
  }
  Vector3 A, B, N;
  if (bFacingUp) {
    A = Vector3(0.0f, 0.0f, 1.0f);
    B = Vector3(1.0f, 0.0f, 0.0f);
    N = Vector3(0.0f, 1.0f, 0.0f);
  } else {
    float const* e = oViewMatrixInv;
    A = Vector3(e[0], e[1], e[2]);
    B = Vector3(e[4], e[5], e[6]);
    N = Vector3(e[8], e[9], e[10]);
  }
  if (bObjectSpace) {
    // Normalizing takes the model's scale back out of the axes, so fSize counts in object units,
    // and N keeps the unit length that Rotated needs.
    A = oModelMatrixInv.TransformVector33(A).Normalize();
    B = oModelMatrixInv.TransformVector33(B).Normalize();
    N = oModelMatrixInv.TransformVector33(N).Normalize();
  }
  bool const bFixed = pBuffer->UseFixedPointValues();
  auto fWrite = [&](unsigned int i, Vector3 const& p, GFXColor c) {
    if (bFixed) {
      pBuffer->SetPositionFixed(i, fixed32(p.x), fixed32(p.y), fixed32(p.z));
    } else {
      pBuffer->SetPosition(i, p.x, p.y, p.z);
    }
    WriteEffectColor(pBuffer, i, c);
  };
  for (unsigned int j = 0; j < iDrawn; ++j) {
    GFXParticle const& P = pParticles[j];
    Vector3 A2 = A, B2 = B;
    if (bRotating) {
      // The 16-bit angle spans a full turn: 16384 gives about 1.5708, a quarter turn.
      float const fAngle = static_cast<float>(P.iAngle) / 65535.0f * 6.2831855f;
      A2 = Rotated(A, N, fAngle);
      B2 = Rotated(B, N, fAngle);
    }
    float const s = P.fSize;
    // The corners run around the quad, and fSize is half its side: a size of 2 makes a quad 4
    // units wide.
    Vector3 const C0 = P.oPosition + (-A2 - B2) * s;
    Vector3 const C1 = P.oPosition + (A2 - B2) * s;
    Vector3 const C2 = P.oPosition + (A2 + B2) * s;
    Vector3 const C3 = P.oPosition + (B2 - A2) * s;
    GFXColor c = P.oColor;
    // The opacity is applied to a copy, so the caller's particle keeps its own colour.
    c.ScaleAF(fOpacity);
    unsigned int const v = j * k;
    fWrite(v, C0, c);
    fWrite(v + 1, C1, c);
    fWrite(v + 2, C2, c);
    fWrite(v + 3, C3, c);
    // Without quad support, the second triangle is C3, C0, C2, sharing the diagonal C0 to C2 with
    // the first.
    if (k == 6) {
      fWrite(v + 4, C0, c);
      fWrite(v + 5, C2, c);
    }
  }
  pBuffer->Unlock();
  // Advancing by whole quads keeps the next start in step with the texture coordinates already in
  // the buffer.
  iParticleNextVertex = iStart + iDrawn * k;
  DrawEffectRange(pBuffer, iStart, iStart + iDrawn * k, k == 4 ? kPrimitiveQuads : kPrimitiveTriangleList);
  return true;
}

bool GFXDevice::DrawParticlesEnd() {
  SetVertexSource(nullptr);
  SetColorSource(nullptr);
  // Cleared so that the last emitter's range does not outlive the pass.
  pEffectRangeBuffer = nullptr;
  bParticlesInProgress = false;
  return true;
}

}  // namespace Veldra::EngineCore
