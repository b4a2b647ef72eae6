// 2D batching: while it is on, rectangles without an angle (filled or outlined) and the glyphs and
// cursors of texts without an angle are gathered instead of drawn, each shape into the batch of its
// texture, addressing, filters, blending, colour and primitive, and every batch is drawn at the
// flush with one lock of the ring and one draw (more only when it outgrows the ring).
//
// Order only matters where shapes overlap, so a shape joins a batch no earlier than the latest batch
// holding a shape it may touch: the picture is the one the shapes drawn one by one give. Whether
// two shapes may touch is told by their boxes, widened by what the rasteriser may add around a line
// (a smoothed line reaches about a pixel to each side); the boxes are kept in a coarse grid of the
// frame so that only near ones are compared. Vertices are written where the shapes' own draws would
// put them, in the same arithmetic, so that batched and single draws give the same pixels.
//
// Anything else drawn in the pass (a turned or round shape, a line, a fade) first draws what is
// gathered. The batches, boxes and cells keep their storage from flush to flush.

#include <cmath>

#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

using Context = GFXDeviceContext;

constexpr unsigned int kGridSide = 32;           // cells across the frame, on each axis
constexpr unsigned int kLargeBoxCells = 64;      // a box over more cells is kept outside the grid
constexpr unsigned int kMaxBatches = 64;         // more are drawn before gathering on
constexpr unsigned int kMaxBoxes = 16384;
constexpr unsigned int kMaxLargeBoxes = 32;
constexpr float kLineReachPixels = 1.5f;         // how far beyond its box a smoothed line may draw
constexpr float kFillReachPixels = 0.25f;        // a safety margin for filled shapes

unsigned int CellOf(float f) {
  float const c = (f + 1.0f) * (0.5f * float(kGridSide));
  if (!(c > 0.0f)) return 0;  // also NaN
  return c >= float(kGridSide - 1) ? kGridSide - 1 : static_cast<unsigned int>(c);
}

}  // namespace

struct GFXDevice::Batch2DState {
  struct Key {
    GFXTexture const* pTexture;
    unsigned int iColor;
    unsigned int iMinFilter;
    unsigned int iMagFilter;
    PrimitiveType eType;
    unsigned char iBlendMode;
    unsigned char bClampU;
    unsigned char bClampV;
    bool bFilled;
    bool operator==(Key const& o) const {
      return pTexture == o.pTexture && iColor == o.iColor && iMinFilter == o.iMinFilter && iMagFilter == o.iMagFilter &&
             eType == o.eType && iBlendMode == o.iBlendMode && bClampU == o.bClampU && bClampV == o.bClampV &&
             bFilled == o.bFilled;
    }
  };
  struct Batch {
    Key oKey;
    Array<float> aVertices;  // x, y, u, v per vertex
  };
  struct Box {
    float x0, y0, x1, y1;
    unsigned int iBatch;
    bool bLarge;  // listed apart, in no cell
  };
  Array<Batch*> aBatches;  // the first iBatchCount are in use
  unsigned int iBatchCount = 0;
  Array<Box> aBoxes;
  Array<unsigned int> aCells[kGridSide * kGridSide];  // boxes by cell
  Array<unsigned int> aLargeBoxes;
  Array<float> aScratch;

  ~Batch2DState() {
    for (unsigned int i = 0; i < aBatches.GetCount(); ++i) DeleteObject(aBatches[i]);
  }

  void Clear() {
    for (unsigned int i = 0; i < iBatchCount; ++i) aBatches[i]->aVertices.RemoveAll(false);
    iBatchCount = 0;
    for (unsigned int i = 0; i < aBoxes.GetCount(); ++i) {
      Box const& b = aBoxes[i];
      if (b.bLarge) continue;
      for (unsigned int y = CellOf(b.y0); y <= CellOf(b.y1); ++y) {
        for (unsigned int x = CellOf(b.x0); x <= CellOf(b.x1); ++x) aCells[y * kGridSide + x].RemoveAll(false);
      }
    }
    aBoxes.RemoveAll(false);
    aLargeBoxes.RemoveAll(false);
  }
};

void GFXDevice::Draw2DBatchBegin() {
  if (!p2DBatch && !NewObject(p2DBatch)) return;
  Draw2DBatchFlush();
  b2DBatching = true;
}

void GFXDevice::Draw2DBatchEnd() {
  Draw2DBatchFlush();
  b2DBatching = false;
}

void GFXDevice::Destroy2DBatch() {
  b2DBatching = false;
  DeleteObject(p2DBatch);
}

float* GFXDevice::Batch2DScratch(unsigned int iFloats) {
  if (!p2DBatch) return nullptr;
  Array<float>& a = p2DBatch->aScratch;
  if (a.GetCount() < iFloats && a.AddEmpty(iFloats - a.GetCount(), false) == Array<float>::kInvalidIndex) return nullptr;
  return a.GetData();
}

bool GFXDevice::Batch2DAdd(GFXTexture const* pTexture, GFXColor oColor, unsigned char iBlendMode, bool bFilled,
                           unsigned char bClampU, unsigned char bClampV, unsigned int iMinFilter,
                           unsigned int iMagFilter, PrimitiveType eType, float const* pVertices,
                           unsigned int iVertexCount, float fOffsetX, float fOffsetY) {
  Batch2DState* s = p2DBatch;
  if (!b2DBatching || !s) return false;
  if (iVertexCount == 0) return true;

  // The box, widened by the reach of the primitive's rasterising.
  float x0 = pVertices[0] + fOffsetX, x1 = x0, y0 = pVertices[1] + fOffsetY, y1 = y0;
  for (unsigned int i = 1; i < iVertexCount; ++i) {
    float const x = pVertices[4 * i] + fOffsetX, y = pVertices[4 * i + 1] + fOffsetY;
    x0 = x < x0 ? x : x0, x1 = x > x1 ? x : x1;
    y0 = y < y0 ? y : y0, y1 = y > y1 ? y : y1;
  }
  if (!(x0 <= x1 && y0 <= y1)) return false;  // a coordinate that is not a number: drawn alone
  // A pixel is twice its share of the viewport wide in the frame; a turned viewport swaps the axes.
  bool const bTurned = iViewportRotation == 90 || iViewportRotation == -90;
  float const fReach = eType == kPrimitiveLineList ? kLineReachPixels : kFillReachPixels;
  float const fReachX = 2.0f * fReach * (bTurned ? oViewportPixelSize.y : oViewportPixelSize.x);
  float const fReachY = 2.0f * fReach * (bTurned ? oViewportPixelSize.x : oViewportPixelSize.y);
  x0 -= fReachX, y0 -= fReachY, x1 += fReachX, y1 += fReachY;

  unsigned int const cx0 = CellOf(x0), cx1 = CellOf(x1), cy0 = CellOf(y0), cy1 = CellOf(y1);
  bool const bLarge = (cx1 - cx0 + 1) * (cy1 - cy0 + 1) > kLargeBoxCells;
  if ((bLarge && s->aLargeBoxes.GetCount() >= kMaxLargeBoxes) || s->aBoxes.GetCount() >= kMaxBoxes) {
    Draw2DBatchFlush();
  }

  // The latest batch holding a box this one overlaps.
  unsigned int iAfter = 0;
  auto Consider = [&](unsigned int iBox) {
    Batch2DState::Box const& b = s->aBoxes[iBox];
    if (b.iBatch >= iAfter && b.x1 > x0 && b.x0 < x1 && b.y1 > y0 && b.y0 < y1) iAfter = b.iBatch;
  };
  for (unsigned int i = 0; i < s->aLargeBoxes.GetCount(); ++i) Consider(s->aLargeBoxes[i]);
  for (unsigned int y = cy0; y <= cy1; ++y) {
    for (unsigned int x = cx0; x <= cx1; ++x) {
      Array<unsigned int> const& aCell = s->aCells[y * kGridSide + x];
      for (unsigned int i = 0; i < aCell.GetCount(); ++i) Consider(aCell[i]);
    }
  }

  Batch2DState::Key const oKey = {pTexture, oColor.GetValue(), iMinFilter, iMagFilter, eType,
                                  iBlendMode,  bClampU,          bClampV,    bFilled};
  unsigned int iBatch = iAfter;
  while (iBatch < s->iBatchCount && !(s->aBatches[iBatch]->oKey == oKey)) ++iBatch;
  if (iBatch == s->iBatchCount) {
    if (s->iBatchCount == kMaxBatches) {
      Draw2DBatchFlush();
      iBatch = 0;
    }
    if (iBatch == s->aBatches.GetCount()) {
      Batch2DState::Batch* pNew = nullptr;
      if (!NewObject(pNew)) return false;
      if (s->aBatches.Add(pNew) == Array<Batch2DState::Batch*>::kInvalidIndex) {
        DeleteObject(pNew);
        return false;
      }
    }
    s->aBatches[iBatch]->oKey = oKey;
    s->iBatchCount = iBatch + 1;
  }

  Array<float>& aVertices = s->aBatches[iBatch]->aVertices;
  unsigned int const iAt = aVertices.GetCount();
  if (aVertices.AddEmpty(4 * iVertexCount, false) == Array<float>::kInvalidIndex) return false;
  float* pOut = aVertices.GetData() + iAt;
  for (unsigned int i = 0; i < iVertexCount; ++i, pOut += 4, pVertices += 4) {
    pOut[0] = pVertices[0] + fOffsetX;
    pOut[1] = pVertices[1] + fOffsetY;
    pOut[2] = pVertices[2];
    pOut[3] = pVertices[3];
  }

  unsigned int const iBox = s->aBoxes.GetCount();
  Batch2DState::Box const oBox = {x0, y0, x1, y1, iBatch, bLarge};
  // A box that cannot be kept would let a later shape pass it: what is gathered is drawn first.
  if (s->aBoxes.Add(oBox) == Array<Batch2DState::Box>::kInvalidIndex) {
    Draw2DBatchFlush();
    return true;
  }
  if (bLarge) {
    if (s->aLargeBoxes.Add(iBox) == Array<unsigned int>::kInvalidIndex) Draw2DBatchFlush();
    return true;
  }
  for (unsigned int y = cy0; y <= cy1; ++y) {
    for (unsigned int x = cx0; x <= cx1; ++x) {
      if (s->aCells[y * kGridSide + x].Add(iBox) == Array<unsigned int>::kInvalidIndex) {
        Draw2DBatchFlush();
        return true;
      }
    }
  }
  return true;
}

void GFXDevice::Draw2DBatchFlush() {
  Batch2DState* s = p2DBatch;
  if (!s || s->aBoxes.IsEmpty()) return;
  GFXVertexBuffer* pBuffer = p2DRenderingBuffer;
  Context* pContext = Context::GetCurrent();
  if (pBuffer && s->iBatchCount != 0) {
    Matrix44 oIdentity;
    oIdentity.SetIdentity();
    SetModelMatrix(oIdentity);
    SetupRS_Matrices();
    // Whole primitives of every kind (2, 3, 4 or 6 vertices) fit a chunk.
    unsigned int const iChunk = (pBuffer->GetVertexCount() / 12) * 12;
    for (unsigned int b = 0; b < s->iBatchCount && iChunk != 0; ++b) {
      Batch2DState::Batch const& oBatch = *s->aBatches[b];
      Batch2DState::Key const& k = oBatch.oKey;
      if (pContext) {
        GFXTexture const* pBound = k.pTexture ? k.pTexture : pDummyTexture;
        pContext->SetTexture(0, pBound ? pBound->GetDeviceTexture() : 0, pBound ? !pBound->IsRectangle() : true);
        pContext->SetTextureStageState(0, Context::kTSAddressU, k.bClampU ? Context::kAddressClamp : Context::kAddressWrap);
        pContext->SetTextureStageState(0, Context::kTSAddressV, k.bClampV ? Context::kAddressClamp : Context::kAddressWrap);
        pContext->SetTextureStageState(0, Context::kTSMinFilter, k.iMinFilter);
        pContext->SetTextureStageState(0, Context::kTSMagFilter, k.iMagFilter);
      }
      GFXColor oColor;
      oColor.SetValue(k.iColor);
      if (!Setup2DBlending(k.pTexture, k.bFilled, oColor, k.iBlendMode, true)) continue;
      Setup2DColor(oColor);
      unsigned int const iCount = oBatch.aVertices.GetCount() / 4;
      float const* p = oBatch.aVertices.GetData();
      for (unsigned int iDone = 0; iDone < iCount;) {
        unsigned int const n = iCount - iDone < iChunk ? iCount - iDone : iChunk;
        unsigned int iFirst = 0;
        if (!Lock2DVertices(n, iFirst)) break;
        for (unsigned int i = 0; i < n; ++i, p += 4) Write2DVertex(i, p[0], p[1], p[2], p[3]);
        Draw2DVertices(iFirst, n, k.eType);
        iDone += n;
      }
    }
  }
  s->Clear();
}

}  // namespace Veldra::EngineCore
