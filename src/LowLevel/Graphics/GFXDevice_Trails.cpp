// Trail drawing: each trail is a triangle strip, two vertices a living segment from the oldest to the
// newest, coloured by age through the trail's three colours, narrowed toward its end and textured
// along its length. A paused (frozen) segment ends a strip, so a trail that resumed draws as two.
//
// The buffer holds 2048 vertices: 1023 segments and the pair that closes a wrapped texture. Of a
// longer trail the newest 1023 segments are drawn. A middle time of 1 leaves no second half of the
// ramp: a segment at the end of its life takes the end colour.

#include "LowLevel/Core/Math.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXPolygonTrail.h"
#include "LowLevel/Graphics/GFXPolygonTrailInstance.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

using Context = GFXDeviceContext;
using VB = GFXVertexBuffer;

constexpr unsigned int kTrailBufferSize = 2048;
constexpr unsigned int kMaxDrawnSegments = kTrailBufferSize / 2 - 1;

// The segment's colour at life fraction r, middle time m.
GFXColor TrailColor(GFXPolygonTrail const* pTrail, float r, float m) {
  if (r < m) return pTrail->GetSegmentStartColor() * (1.0f - r / m) + (pTrail->GetSegmentMiddleColor() * r) / m;
  if (!(m < 1.0f)) return pTrail->GetSegmentEndColor();
  float const t = (r - m) / (1.0f - m);
  return pTrail->GetSegmentMiddleColor() * (1.0f - t) + (pTrail->GetSegmentEndColor() * (r - m)) / (1.0f - m);
}

}  // namespace

bool GFXDevice::DrawTrailBegin() {
  if (Context* pContext = Context::GetCurrent()) pContext->Reset();
  if (!CheckTrailBuffer(kTrailBufferSize)) return false;
  // Smooth shading blends the ramp's colours along the strip; the texture wraps along its length.
  if (!BeginEffectPass(pTrailBuffer, Context::kShadeSmooth, Context::kAddressWrap, Context::kMinLinear)) return false;
  bTrailsInProgress = true;
  return true;
}

bool GFXDevice::DrawTrail(GFXPolygonTrailInstance const* pInstance, float fOpacity) {
  GFXVertexBuffer* pBuffer = pTrailBuffer;
  GFXPolygonTrail const* pTrail = pInstance ? pInstance->GetPolygonTrail() : nullptr;
  GFXPolygonTrailSegment const* pSegments = pInstance ? pInstance->GetSegmentList() : nullptr;
  if (!pBuffer || !pTrail || !pSegments) return true;
  unsigned int const iRing = pInstance->GetSegmentCount();
  unsigned int a = pInstance->GetSegmentAliveCount();
  unsigned int f = pInstance->GetSegmentAliveFirst();
  if (a == 0 || iRing == 0 || a > iRing || f >= iRing) return true;
  if (a > kMaxDrawnSegments) {
    f = (f + a - kMaxDrawnSegments) % iRing;
    a = kMaxDrawnSegments;
  }
  unsigned int const n = 2 * a + 2;
  unsigned int const iCapacity = pBuffer->GetVertexCount();
  if (n > iCapacity) return true;
  unsigned int iStart = iTrailNextVertex;
  bool bLocked;
  if (iStart + n < iCapacity) {
    bLocked = pBuffer->Lock(VB::kLockModeWrite, iStart, n, VB::kLockOptionNoOverwrite);
  } else {
    iStart = 0;
    bLocked = pBuffer->Lock(VB::kLockModeWrite, 0, n, VB::kLockOptionDiscard);
  }
  if (!bLocked) return true;

  SetupRS_Matrices();
  if (Context* pContext = Context::GetCurrent()) {
    GFXTexture const* pTexture = pTrail->GetTexture() ? pTrail->GetTexture() : pDummyTexture;
    pContext->SetTexture(0, pTexture ? pTexture->GetDeviceTexture() : 0, true);
    for (unsigned int i = 1; i < oCaps.iTextureUnits && i < Context::kMaxStages; ++i) pContext->SetTexture(i, 0, true);
    pContext->SetRenderState(Context::kRSDestBlend,
                             pTrail->UseAdditiveBlending() ? Context::kBlendOne : Context::kBlendInvSourceAlpha);
  }
  float const M = pTrail->GetSegmentMiddleTime();
  float const L = pTrail->GetSegmentLifeTime();
  float const E = pTrail->GetSegmentEndSpacing();
  bool const bWrapping = pTrail->UseTextureWrapping();
  bool const bFixed = pBuffer->UseFixedPointValues();
  unsigned int iWritten = 0;
  unsigned int aEnds[kTrailBufferSize / 2];
  unsigned int iEndCount = 0;

  auto fWritePair = [&](GFXPolygonTrailSegment const& S, float v) {
    // A life time of 0 would make the ratio infinite or, for a newborn segment, not a number.
    float const R = L > 0.0f ? Math::Min(S.fAge / L, 1.0f) : 1.0f;
    GFXColor c = TrailColor(pTrail, R, M);
    c.ScaleAF(fOpacity);
    float const s = 0.5f - (R * E + 1.0f - R) * 0.5f;
    Vector3 const P0 = S.oPoint0 + (S.oPoint1 - S.oPoint0) * s;
    Vector3 const P1 = S.oPoint1 + (S.oPoint0 - S.oPoint1) * s;
    for (int k = 0; k < 2; ++k) {
      Vector3 const& p = k == 0 ? P0 : P1;
      float const u = static_cast<float>(k);
      if (bFixed) {
        pBuffer->SetPositionFixed(iWritten, fixed32(p.x), fixed32(p.y), fixed32(p.z));
        pBuffer->SetTexCoordFixed(iWritten, 0, fixed32(u), fixed32(v));
      } else {
        pBuffer->SetPosition(iWritten, p.x, p.y, p.z);
        pBuffer->SetTexCoord(iWritten, 0, u, v);
      }
      WriteEffectColor(pBuffer, iWritten, c);
      ++iWritten;
    }
  };

  unsigned int const iFirstRunEnd = f + a < iRing ? f + a : iRing;
  bool const bSecondRun = f + a > iRing;
  unsigned int k = 0;
  auto fVisit = [&](unsigned int iIndex, bool bLastOfFirstRun) {
    GFXPolygonTrailSegment const& S = pSegments[iIndex];
    float const v = bWrapping ? static_cast<float>(iIndex) / static_cast<float>(iRing)
                              : static_cast<float>(k) / static_cast<float>(a);
    fWritePair(S, v);
    ++k;
    if (S.iFrozen == 1) {
      aEnds[iEndCount++] = iWritten;
    } else if (bWrapping && bLastOfFirstRun && bSecondRun) {
      fWritePair(pSegments[0], 1.0f);
    }
  };
  for (unsigned int i = f; i < iFirstRunEnd; ++i) fVisit(i, i + 1 == iFirstRunEnd);
  if (bSecondRun) {
    for (unsigned int i = 0; i < f + a - iRing; ++i) fVisit(i, false);
  }
  pBuffer->Unlock();

  unsigned int iFrom = 0;
  bool bDrawn = false;
  for (unsigned int e = 0; e < iEndCount; ++e) {
    if (aEnds[e] > iFrom + 2) {
      DrawEffectRange(pBuffer, iStart + iFrom, iStart + aEnds[e], kPrimitiveTriangleStrip);
      bDrawn = true;
    }
    iFrom = aEnds[e];
  }
  if (iWritten > iFrom + 2) {
    DrawEffectRange(pBuffer, iStart + iFrom, iStart + iWritten, kPrimitiveTriangleStrip);
    bDrawn = true;
  }
  // Behind the last draw: a last pair too short to be drawn is written over by the next trail.
  if (bDrawn) iTrailNextVertex = iEffectRangeEnd;
  return true;
}

bool GFXDevice::DrawTrailEnd() {
  SetVertexSource(nullptr);
  SetColorSource(nullptr);
  pEffectRangeBuffer = nullptr;
  bTrailsInProgress = false;
  return true;
}

}  // namespace Veldra::EngineCore
