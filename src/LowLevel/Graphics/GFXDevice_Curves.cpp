// Curve drawing: each curve is a line strip coloured from its start colour to its end colour (the
// opacity scales only the change of alpha along it). A polyline uses its points; the smooth kinds
// are sampled four times a point. A curve longer than the 1024-vertex buffer is drawn as several
// strips, each starting on the last vertex of the one before.

#include "LowLevel/Graphics/GFXCurve.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

using Context = GFXDeviceContext;
using VB = GFXVertexBuffer;

constexpr unsigned int kCurveBufferSize = 1024;

}  // namespace

bool GFXDevice::SetupCurveBufferLines() {
  if (!CheckCurveBuffer(kCurveBufferSize)) return false;
  SetIndexSource(nullptr);
  SetTangentSource(nullptr);
  // The buffer's colours are the vertices' colours.
  SetVertexSource(pCurveBuffer);
  SetColorSource(pCurveBuffer);
  fLineWidth = 1.0f;
  bMirrored = false;
  SetupViewport();
  SetupRS();
  SetupVPU_Streams();
  if (Context* pContext = Context::GetCurrent()) {
    for (unsigned int i = 0; i < oCaps.iTextureUnits && i < Context::kMaxStages; ++i) pContext->SetTexture(i, 0, true);
    pContext->SetRenderState(Context::kRSDepthTest, 1);
    pContext->SetRenderState(Context::kRSLighting, 0);
    pContext->SetRenderState(Context::kRSCulling, 0);
    pContext->SetRenderState(Context::kRSFog, 0);
  }
  return true;
}

bool GFXDevice::DrawCurveBegin() {
  bCurvesInProgress = true;
  if (!SetupCurveBufferLines()) return false;
  if (Context* pContext = Context::GetCurrent()) {
    pContext->SetRenderState(Context::kRSBlending, 1);
    pContext->SetRenderState(Context::kRSSourceBlend, Context::kBlendSourceAlpha);
    pContext->SetRenderStateF(Context::kRSLineWidth, 1.0f);
  }
  return true;
}

bool GFXDevice::DrawCurve(GFXCurve const& oCurve, bool bAdditive, float fOpacity) {
  GFXVertexBuffer* pBuffer = pCurveBuffer;
  unsigned int const n = oCurve.GetPointCount();
  GFXColor const oStart = oCurve.GetStartColor();
  GFXColor const oEnd = oCurve.GetEndColor();
  if (!pBuffer || n < 2 || (oStart.GetA() == 0 && oEnd.GetA() == 0)) return true;
  bool const bPolyLine = oCurve.GetType() == Curve3::kCurveTypePolyLine;
  if (!bPolyLine && oCurve.GetType() > Curve3::kCurveTypeCatmullRom) return true;
  unsigned int const m = bPolyLine ? n : 4 * n - 3;
  unsigned int const iCapacity = pBuffer->GetVertexCount();
  if (iCapacity < 2) return true;

  SetupRS_Matrices();
  if (Context* pContext = Context::GetCurrent()) {
    pContext->SetRenderState(Context::kRSDestBlend, bAdditive ? Context::kBlendOne : Context::kBlendInvSourceAlpha);
    pContext->ApplyState();
  }
  float const fM = static_cast<float>(m);
  bool const bFixed = pBuffer->UseFixedPointValues();
  // Strips of at most the buffer's size, each beginning where the last one ended.
  for (unsigned int iFirst = 0; iFirst + 1 < m; iFirst += iCapacity - 1) {
    unsigned int const iCount = m - iFirst < iCapacity ? m - iFirst : iCapacity;
    unsigned int iStart = iCurveNextVertex;
    if (!(iStart + iCount < iCapacity)) iStart = 0;
    if (!pBuffer->Lock(VB::kLockModeWrite, iStart, iCount)) return true;
    for (unsigned int j = 0; j < iCount; ++j) {
      unsigned int const i = iFirst + j;
      float const fI = static_cast<float>(i);
      Vector3 const p = bPolyLine ? oCurve.GetPointAt(i) : oCurve.Evaluate(fI / fM);
      // The step is scaled by i before the division by m: the bytes truncate as the curve's colours
      // always have.
      GFXColor c;
      c.SetRF(oStart.GetRF() + fI * (oEnd.GetRF() - oStart.GetRF()) / fM);
      c.SetGF(oStart.GetGF() + fI * (oEnd.GetGF() - oStart.GetGF()) / fM);
      c.SetBF(oStart.GetBF() + fI * (oEnd.GetBF() - oStart.GetBF()) / fM);
      c.SetAF(oStart.GetAF() + fOpacity * fI * (oEnd.GetAF() - oStart.GetAF()) / fM);
      if (bFixed) {
        pBuffer->SetPositionFixed(j, fixed32(p.x), fixed32(p.y), fixed32(p.z));
      } else {
        pBuffer->SetPosition(j, p.x, p.y, p.z);
      }
      WriteEffectColor(pBuffer, j, c);
    }
    pBuffer->Unlock();
    iCurveNextVertex = iStart + iCount;
    DrawEffectRange(pBuffer, iStart, iStart + iCount, kPrimitiveLineStrip);
  }
  return true;
}

bool GFXDevice::DrawCurveEnd() {
  pEffectRangeBuffer = nullptr;
  bCurvesInProgress = false;
  return true;
}

}  // namespace Veldra::EngineCore
