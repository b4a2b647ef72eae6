// The editor's ground grid: half-lines in the plane y = 0 from the axes outward, every tenth darker,
// and the axes from the origin. It shares the curve buffer (1024 vertices): a grid of n lines takes
// 16 n + 10 vertices, so at most 63 lines fit.

#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

using Context = GFXDeviceContext;
using VB = GFXVertexBuffer;

}  // namespace

bool GFXDevice::DrawGrid(float fSpacing, unsigned int iCount, bool bAxes) {
  if (!SetupCurveBufferLines()) return false;
  // More lines than the buffer holds would be written past it.
  if (iCount > kMaxGridLines) iCount = kMaxGridLines;
  if (Context* pContext = Context::GetCurrent()) {
    pContext->SetRenderState(Context::kRSBlending, 0);
    pContext->SetRenderState(Context::kRSColorMaterial, 1);
  }
  GFXVertexBuffer* pBuffer = pCurveBuffer;
  unsigned int const m = 16 * iCount + 10;
  unsigned int const iCapacity = pBuffer->GetVertexCount();
  unsigned int iStart = iCurveNextVertex;
  if (!(iStart + m < iCapacity)) iStart = 0;
  if (m > iCapacity || !pBuffer->Lock(VB::kLockModeWrite, iStart, m)) return true;

  GFXColor const oLine(0.4f, 0.4f, 0.4f, 1.0f);
  GFXColor const oTenth(0.3f, 0.3f, 0.3f, 1.0f);
  bool const bSwap = oCaps.Has(Caps::kReversedVertexLayouts);
  GFXColor const oRed = bSwap ? GFXColor(0.0f, 0.0f, 1.0f, 1.0f) : GFXColor(1.0f, 0.0f, 0.0f, 1.0f);
  GFXColor const oGreen(0.0f, 1.0f, 0.0f, 1.0f);
  GFXColor const oBlue = bSwap ? GFXColor(1.0f, 0.0f, 0.0f, 1.0f) : GFXColor(0.0f, 0.0f, 1.0f, 1.0f);
  float const E = float(iCount) * fSpacing;
  unsigned int k = 0;
  auto const Line = [&](float x0, float y0, float z0, float x1, float y1, float z1, GFXColor c) {
    pBuffer->SetPosition(k, x0, y0, z0);
    pBuffer->SetColorRGBA(k++, c);
    pBuffer->SetPosition(k, x1, y1, z1);
    pBuffer->SetColorRGBA(k++, c);
  };
  for (unsigned int i = 1; i <= iCount; ++i) {
    float const d = float(i) * fSpacing;
    GFXColor const c = i % 10 == 0 ? oTenth : oLine;
    Line(0, 0, d, E, 0, d, c);
    Line(d, 0, 0, d, 0, E, c);
    Line(0, 0, -d, -E, 0, -d, c);
    Line(-d, 0, 0, -d, 0, -E, c);
    Line(0, 0, -d, E, 0, -d, c);
    Line(d, 0, 0, d, 0, -E, c);
    Line(0, 0, d, -E, 0, d, c);
    Line(-d, 0, 0, -d, 0, E, c);
  }
  Line(0, 0, 0, -E, 0, 0, oTenth);
  Line(0, 0, 0, 0, 0, -E, oTenth);
  Line(0, 0, 0, E, 0, 0, bAxes ? oRed : oTenth);
  Line(0, 0, 0, 0, 0, E, bAxes ? oBlue : oTenth);
  Line(0, 0, 0, 0, bAxes ? E : 0.0f, 0, bAxes ? oGreen : GFXColor(0u));
  pBuffer->Unlock();
  iCurveNextVertex = iStart + m;
  SetupRS_Matrices();
  DrawEffectRange(pBuffer, iStart, iStart + m, kPrimitiveLineList);
  pEffectRangeBuffer = nullptr;
  return true;
}

}  // namespace Veldra::EngineCore
