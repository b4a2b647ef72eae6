// 2D text: a text laid out in a box with a texture font and drawn as one batch of glyph quads from one
// lock of the 2D rendering buffer's ring. The font gives the glyphs, their widths and the line
// breaks; here the lines are placed (aligned, justified, clipped at the top and bottom, cut where they
// leave the screen), shaped (joined forms, right-to-left order) and written, and the cursor is put
// between two glyphs.
//
// Units: the glyph height Gh is a fraction of the box height; a glyph one cell wide is Gw = Gh x the
// viewport aspect wide, so that it looks square. Glyph vertices are relative to the box's first
// corner, which the model matrix adds (turned about the box centre for an angle).

#include <cmath>
#include <cstring>

#include "LowLevel/Core/Math.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

using Context = GFXDeviceContext;

constexpr float kEpsilon = 0.000001f;
constexpr unsigned short kNoCursor = 0xFFFF;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kCarriageReturn = 13;

float Clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

// One line of the glyph list: [iStart, iStart + iLength).
struct TextLine {
  unsigned int iStart;
  unsigned int iLength;
  bool bEndsWithLineFeed;
};

// The line starting at iStart: up to a line feed or a 0, or for a numeric font (which has no control
// glyphs) to the end of the list.
TextLine FindLine(unsigned char const* pGlyphs, unsigned int iCount, unsigned int iStart, bool bNumeric) {
  TextLine oLine = {iStart, 0, false};
  if (iStart >= iCount) return oLine;
  if (bNumeric) {
    oLine.iLength = iCount - iStart;
    return oLine;
  }
  unsigned int i = iStart;
  while (i < iCount && pGlyphs[i] != kLineFeed && pGlyphs[i] != 0) ++i;
  oLine.iLength = i - iStart;
  oLine.bEndsWithLineFeed = i < iCount && pGlyphs[i] == kLineFeed;
  return oLine;
}

}  // namespace

bool GFXDevice::Draw2DText(Vector2 const& oFirst, Vector2 const& oSecond, float fAngle, char const* pText, bool bUTF8,
                           bool bRightToLeft, GFXFont* pFont, GFXColor oColor, unsigned char iBlendMode,
                           float fTextHeight, unsigned char iHAlign, unsigned char iVAlign, bool bFixedPitch,
                           float fLetterSpacing, float fLineSpacing, unsigned short iCursor, GFXColor oCursorColor,
                           unsigned short, unsigned short, float, float, float fTopClip, float fBottomClip,
                           bool bMipmapFiltering, bool, GFXVertexBuffer*) {
  if (!pText) return true;
  if (!pFont) pFont = pDefaultFont;
  if (!pFont || !pFont->StaticFontGetTexture()) return false;
  GFXTexture const* pTexture = pFont->StaticFontGetTexture();
  bool const bNumeric = pFont->GetFontType() == GFXFont::kFontTypeStaticNumeric;

  float const x0 = oFirst.x, y0 = oFirst.y, x1 = oSecond.x, y1 = oSecond.y;
  float const fW = x1 - x0, fH = y1 - y0;
  float const k = fViewportAspect;
  float const fGh = fH * fTextHeight;
  float const fBaseGw = fGh * k;
  // Gathered into a batch when gathering is on and the text is not turned.
  bool const bBatch = b2DBatching && Math::IsNullEps(fAngle, kEpsilon);
  if (b2DBatching && !bBatch) Draw2DBatchFlush();

  if (!bBatch) Setup2DColor(oColor);
  // The cursor is drawn last, as a line from its lower to its upper end.
  bool bCursorPlaced = false;
  Vector3 oCursorLow(0.0f, 0.0f, 0.0f), oCursorHigh(0.0f, 0.0f, 0.0f);
  auto DrawCursor = [&]() {
    if (!bCursorPlaced) return true;
    return Draw2DRectangle(Vector2(oCursorLow.x, oCursorLow.y), Vector2(oCursorHigh.x, oCursorHigh.y), 0.0f, false,
                           oCursorColor, 0, nullptr, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1, 1, 1);
  };
  auto PlaceOnBox = [&](float x) {
    bCursorPlaced = true;
    oCursorLow = Vector3(x, y0 + (fH - fGh) * 0.5f, 0.0f);
    oCursorHigh = Vector3(x, y1 - (fH - fGh) * 0.5f, 0.0f);
  };

  unsigned int const iTextLength = static_cast<unsigned int>(std::strlen(pText));
  if (iTextLength == 0) {
    if (iCursor == kNoCursor) return true;
    PlaceOnBox(iHAlign == 0 ? (x0 + x1) * 0.5f : (iHAlign == 2 ? x1 : x0));
    return DrawCursor();
  }
  if (fW <= kEpsilon || fH <= kEpsilon) {
    if (iCursor != kNoCursor) PlaceOnBox(x0);
    return DrawCursor();
  }

  Matrix44 oAtCorner;
  oAtCorner.CreateTranslation(x0, y0, 0.0f);
  Matrix44 const oModel = Compute2DModelMatrix(oFirst, oSecond, fAngle, oAtCorner);
  unsigned int const iMinFilter = bMipmapFiltering ? Context::kMinLinearMipLinear : Context::kMinLinear;
  auto SetupGlyphs = [&]() {
    SetModelMatrix(oModel);
    SetupRS_Matrices();
    if (Context* pContext = Context::GetCurrent()) {
      pContext->SetTexture(0, pTexture->GetDeviceTexture(), !pTexture->IsRectangle());
      pContext->SetTextureStageState(0, Context::kTSAddressU, Context::kAddressClamp);
      pContext->SetTextureStageState(0, Context::kTSAddressV, Context::kAddressClamp);
      pContext->SetTextureStageState(0, Context::kTSMagFilter, Context::kMagLinear);
      pContext->SetTextureStageState(0, Context::kTSMinFilter, iMinFilter);
    }
    // Blending is always on for glyphs: the filled-shape shortcut does not apply.
    return Setup2DBlending(pTexture, false, oColor, iBlendMode, true);
  };
  if (!bBatch && !SetupGlyphs()) return false;

  unsigned short iGlyphCursor = iCursor;
  unsigned int iGlyphCount = 0;
  if (!pFont->ConvertTextToGlyphList(aTextGlyphs, iGlyphCount, pText, iTextLength, iGlyphCursor, bUTF8) ||
      iGlyphCount == 0) {
    return true;
  }
  unsigned char* const pGlyphs = aTextGlyphs.GetData();

  // Lines, and how many of them the screen can show.
  bool bBreaksInserted = false;
  unsigned int const iBreaks = pFont->ComputeGlyphListBreaks(pGlyphs, iGlyphCount, bFixedPitch, fLetterSpacing,
                                                             fLineSpacing, fTextHeight, (fW / fH) * Math::InvIfNotNull(k),
                                                             true, bBreaksInserted);
  unsigned int const iLines = iBreaks + 1;
  float const fLineGap = fH * fLineSpacing;
  float fTotal = static_cast<float>(iLines) * fGh + static_cast<float>(iBreaks) * fLineGap;
  float const fAdvance = fTotal / static_cast<float>(iLines);
  unsigned int iConsidered = iLines;
  unsigned int iLeft = iLines;
  while (fTotal > 2.0f && iLeft > 1) {
    --iLeft;
    fTotal = static_cast<float>(iLeft) * fGh + static_cast<float>(iLeft - 1) * fLineGap;
  }
  if (iLeft != iLines) iConsidered = iLeft + 2 < iLines ? iLeft + 2 : iLines;
  float fY0 = fH - fGh;
  if (iVAlign == 0) fY0 -= (fH - fTotal) * 0.5f;

  // The lines that show and the room their glyphs take (each line's glyphs and its end).
  unsigned int iFirstLine = 0;
  unsigned int iLastLine = iConsidered;  // exclusive
  unsigned int iRoom = 0;
  {
    unsigned int iStart = 0;
    for (unsigned int i = 0; i < iLastLine && i < iLines; ++i) {
      TextLine const oLine = FindLine(pGlyphs, iGlyphCount, iStart, bNumeric);
      iStart += oLine.iLength + 1;
      if (fY0 - fAdvance * static_cast<float>(i) + y0 > 1.0f) {
        // Off the top of the screen: one more line below takes its place.
        if (iFirstLine == i) iFirstLine = i + 1;
        if (iLastLine < iLines) ++iLastLine;
        continue;
      }
      iRoom += oLine.iLength + 1;
    }
  }
  unsigned int const iPerGlyph = oCaps.Has(Caps::kQuads) ? 4 : 6;
  unsigned int const iBufferVertices = p2DRenderingBuffer ? p2DRenderingBuffer->GetVertexCount() : 0;
  if (iRoom > iBufferVertices / iPerGlyph) iRoom = iBufferVertices / iPerGlyph;
  unsigned int const iTaken = iRoom * iPerGlyph;
  unsigned int iFirstVertex = 0;
  // A batched text is written to the scratch room, x, y, u, v a vertex.
  float* const pScratch = bBatch && iTaken != 0 ? Batch2DScratch(4 * iTaken) : nullptr;
  bool const bLocked = iTaken != 0 && (bBatch ? pScratch != nullptr : Lock2DVertices(iTaken, iFirstVertex));
  bool const bFixedPoint = !bBatch && bLocked && p2DRenderingBuffer->UseFixedPointValues();

  unsigned int const iCells = pFont->StaticFontGetGlyphCount() == 256 ? 16 : 4;
  float const c = 1.0f / static_cast<float>(iCells);
  // A texture whose sides are not powers of two is addressed in texels.
  float const fTexelsU = pTexture->IsRectangle() ? static_cast<float>(pTexture->GetWidth()) : 1.0f;
  float const fTexelsV = pTexture->IsRectangle() ? static_cast<float>(pTexture->GetHeight()) : 1.0f;
  unsigned int iWritten = 0;
  auto Vertex = [&](float x, float y, float u, float v) {
    unsigned int const i = iWritten++;
    if (pScratch) {
      float* p = pScratch + 4 * i;
      p[0] = x, p[1] = y, p[2] = u * fTexelsU, p[3] = v * fTexelsV;
    } else if (bFixedPoint) {
      p2DRenderingBuffer->SetPositionFixed(i, fixed32(x), fixed32(y), fixed32(0.0f));
      p2DRenderingBuffer->SetTexCoordFixed(i, 0, fixed32(u * fTexelsU), fixed32(v * fTexelsV));
    } else {
      p2DRenderingBuffer->SetPosition(i, x, y, 0.0f);
      p2DRenderingBuffer->SetTexCoord(i, 0, u * fTexelsU, v * fTexelsV);
    }
  };
  auto PlaceCursor = [&](float x, float fLineY) {
    bCursorPlaced = true;
    oCursorLow = oModel.TransformVector34(Vector3(x, fLineY, 0.0f));
    oCursorHigh = oModel.TransformVector34(Vector3(x, fLineY + fGh, 0.0f));
  };

  unsigned int iStart = 0;
  unsigned int iDrawnBefore = 0;  // glyphs of the lines above, for the cursor
  for (unsigned int iLine = 0; iLine < iLastLine && iStart < iGlyphCount; ++iLine) {
    TextLine const oLine = FindLine(pGlyphs, iGlyphCount, iStart, bNumeric);
    iStart += oLine.iLength + 1;
    if (iLine < iFirstLine) {
      iDrawnBefore += oLine.iLength;
      continue;
    }
    float const fLineY = fY0 - fAdvance * static_cast<float>(iLine);
    unsigned int const s = iDrawnBefore + iLine;
    iDrawnBefore += oLine.iLength;
    // The advance unit is the line's own: a justified line stretches only itself.
    float fGw = fBaseGw;
    float fStartX = 0.0f;
    float fWidth = 0.0f;
    if (oLine.iLength != 0) {
      pFont->ConvertGlyphListToCursive(pGlyphs, oLine.iStart, oLine.iLength);
      if (bRightToLeft) pFont->ConvertGlyphListToRTL(pGlyphs, oLine.iStart, oLine.iLength);
      fWidth = pFont->ComputeGlyphListWidth(pGlyphs, bFixedPitch, fLetterSpacing, oLine.iStart, oLine.iLength);
    }
    switch (iHAlign) {
      case 0: fStartX = (fW - fWidth * fGw) * 0.5f; break;
      case 2: fStartX = fW - fWidth * fGw; break;
      case 3: {
        bool const bLast = iLine + 1 == iLines;
        if (!bNumeric && fWidth > 0.0f && (bBreaksInserted || (!bLast && !oLine.bEndsWithLineFeed))) fGw = fW / fWidth;
        break;
      }
      default: break;
    }
    if (oLine.iLength == 0 || fWidth <= 0.0f) {
      // An empty line holds the cursor when it stands there.
      if (iGlyphCursor != kNoCursor && iGlyphCursor == s && !bCursorPlaced) PlaceCursor(fStartX, fLineY);
      continue;
    }

    float const fTopCut = fTopClip > kEpsilon ? Clamp01((y1 - fTopClip * fH - y0 - fLineY) / fGh) : 1.0f;
    float const fBottomCut = fBottomClip > kEpsilon ? Clamp01((fBottomClip * fH - fLineY) / fGh) : 0.0f;
    unsigned int iCursorHere = iGlyphCursor;
    if (bRightToLeft && iCursorHere != kNoCursor) {
      iCursorHere = iCursorHere < s || iCursorHere > s + oLine.iLength ? kNoCursor : 2 * s + oLine.iLength - iCursorHere;
    }
    unsigned int iCounter = s;
    float fPen = 0.0f;
    for (unsigned int i = oLine.iStart; i < oLine.iStart + oLine.iLength; ++i) {
      unsigned char const g = pGlyphs[i];
      if (g == kCarriageReturn && !bNumeric) {
        if (!bCursorPlaced && iCursorHere != kNoCursor && iCursorHere > iCounter) --iCursorHere;
        continue;
      }
      if (!bCursorPlaced && iCounter == iCursorHere) PlaceCursor(fStartX + fPen * fGw, fLineY);
      float const fGlyphWidth = pFont->StaticFontGetGlyphWidth(g);
      if (bLocked && iWritten + iPerGlyph <= iTaken) {
        float const fLeft = fStartX + fPen * fGw;
        float const fRight = fStartX + fGw * (fPen + fGlyphWidth);
        float const fBottom = fLineY + fBottomCut * fGh;
        float const fTop = fLineY + fTopCut * fGh;
        float const fColumn = static_cast<float>(g % iCells), fRow = static_cast<float>(g / iCells);
        float const u0 = fColumn * c, u1 = fColumn * c + c * fGlyphWidth;
        float const vBottom = 1.0f - c * fRow - c + c * fBottomCut;
        float const vTop = 1.0f - c * fRow - c * (1.0f - fTopCut);
        Vertex(fLeft, fBottom, u0, vBottom);
        Vertex(fLeft, fTop, u0, vTop);
        Vertex(fRight, fTop, u1, vTop);
        Vertex(fRight, fBottom, u1, vBottom);
        if (iPerGlyph == 6) {
          Vertex(fLeft, fBottom, u0, vBottom);
          Vertex(fRight, fTop, u1, vTop);
        }
      }
      fPen += (bFixedPitch ? 1.0f : fGlyphWidth) + fLetterSpacing;
      ++iCounter;
      if (!bCursorPlaced && iCounter == iCursorHere) PlaceCursor(fStartX + fPen * fGw, fLineY);
    }
  }

  PrimitiveType const eGlyphs = iPerGlyph == 4 ? kPrimitiveQuads : kPrimitiveTriangleList;
  if (bLocked && bBatch && iWritten != 0 && iWritten <= iTaken &&
      !Batch2DAdd(pTexture, oColor, iBlendMode, false, 1, 1, iMinFilter, Context::kMagLinear, eGlyphs, pScratch,
                  iWritten, x0, y0)) {
    // Not gathered: drawn here, after what is.
    Draw2DBatchFlush();
    Setup2DColor(oColor);
    unsigned int iFirst = 0;
    if (!SetupGlyphs()) return false;
    if (Lock2DVertices(iWritten, iFirst)) {
      for (unsigned int i = 0; i < iWritten; ++i) {
        float const* p = pScratch + 4 * i;
        Write2DVertex(i, p[0], p[1], p[2], p[3]);
      }
      Draw2DVertices(iFirst, iWritten, eGlyphs);
    }
  }
  if (bLocked && !bBatch) {
    p2DRenderingBuffer->Unlock();
    if (iWritten != 0 && iWritten <= iTaken) {
      i2DRangeFirst = iFirstVertex;
      i2DRangeEnd = iFirstVertex + iWritten;
      SetPrimitiveType(eGlyphs);
      DrawPrimitives();
    }
  }
  return DrawCursor();
}

}  // namespace Veldra::EngineCore
