// Laying glyphs out: right-to-left order, the width of a run and line breaking. Widths are in glyph
// heights: a glyph's width byte / 255 (a full cell is as wide as it is high), 1 for fixed pitch.
// Carriage returns (13) take no room.

#include "LowLevel/Core/Math.h"
#include "LowLevel/Graphics/GFXFont.h"

namespace Veldra::EngineCore {

namespace {

constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned int kNone = 0xFFFFFFFFu;

bool IsDigit(unsigned char iGlyph) { return iGlyph >= '0' && iGlyph <= '9'; }

void Reverse(unsigned char* pFirst, unsigned char* pLast) {
  while (pFirst < pLast) {
    unsigned char const iSwap = *pFirst;
    *pFirst++ = *pLast;
    *pLast-- = iSwap;
  }
}

}  // namespace

bool GFXFont::ConvertGlyphListToRTL(unsigned char* pGlyphs, unsigned int iStart, unsigned int iCount) const {
  if (iFontType == kFontTypeStaticNumeric) return true;
  if (iFontType != kFontTypeStatic) return false;
  if (!pGlyphs || iCount < 2) return true;
  unsigned char* const pFirst = pGlyphs + iStart;
  unsigned char* const pLast = pFirst + iCount - 1;
  Reverse(pFirst, pLast);
  // Numbers read left to right in right-to-left text: put each run of digits back.
  for (unsigned char* p = pFirst; p <= pLast;) {
    if (!IsDigit(*p)) {
      ++p;
      continue;
    }
    unsigned char* pRunEnd = p;
    while (pRunEnd < pLast && IsDigit(pRunEnd[1])) ++pRunEnd;
    Reverse(p, pRunEnd);
    p = pRunEnd + 1;
  }
  return true;
}

float GFXFont::ComputeGlyphListWidth(unsigned char const* pGlyphs, bool bFixedWidth, float fSpacing, unsigned int iStart,
                                     unsigned int iCount) const {
  if (!pGlyphs) return 0.0f;
  unsigned int iSum = 0, iCounted = 0;
  for (unsigned int i = iStart; i < iStart + iCount; ++i) {
    unsigned char const iGlyph = pGlyphs[i];
    if (iGlyph == kCarriageReturn) continue;
    iSum += bFixedWidth ? 255u : oStaticPage.aGlyphWidths[iGlyph];
    ++iCounted;
  }
  if (iCounted == 0) return 0.0f;
  return static_cast<float>(iSum) / 255.0f + static_cast<float>(iCounted - 1) * fSpacing;
}

unsigned int GFXFont::ComputeGlyphListBreaks(unsigned char* pGlyphs, unsigned int iCount, bool bFixedWidth,
                                             float fSpacing, float fLineSpacing, float fSize, float fBoxWidth,
                                             bool bLimitToBox, bool& bOverflow) const {
  bOverflow = false;
  if (!pGlyphs || iCount == 0) return 0;
  float const fLimit = Math::InvIfNotNull(fSize) * fBoxWidth;
  float const fLineAdvance = (fLineSpacing + 1.0f) * fSize;
  unsigned char const iBreakGlyph = iFontType == kFontTypeStaticNumeric ? 15 : ' ';
  float fY = fSize;
  float fW = 0.0f;
  unsigned int iBreaks = 0;
  unsigned int iCandidate = kNone;
  // Where the line begun by the last wrap at a candidate starts (the first line before any wrap).
  unsigned int iLineStart = 0;

  for (unsigned int i = 0; i < iCount; ++i) {
    unsigned char const iGlyph = pGlyphs[i];
    if (iGlyph == kCarriageReturn) continue;
    fW += bFixedWidth ? 1.0f : oStaticPage.aGlyphWidths[iGlyph] * (1.0f / 255.0f);
    bool bNewLine = false;
    if (fW >= fLimit) {
      if (iGlyph == kLineFeed || iGlyph == iBreakGlyph) {
        pGlyphs[i] = 0;
        bNewLine = true;
      } else if (iCandidate == kNone) {
        // A word wider than the line: the text ends where it stops fitting.
        pGlyphs[i] = 0;
        return iBreaks;
      } else {
        pGlyphs[iCandidate] = 0;
        ++iBreaks;
        fW = 0.0f;
        fY += fLineAdvance;
        i = iCandidate;  // the scan resumes behind the candidate
        iLineStart = iCandidate + 1;
        iCandidate = kNone;
      }
    } else if (iGlyph == kLineFeed) {
      bNewLine = true;
    } else {
      fW += fSpacing;
      if (iGlyph == iBreakGlyph) iCandidate = i;
    }
    if (bNewLine) {
      ++iBreaks;
      fW = 0.0f;
      fY += fLineAdvance;
      iCandidate = i;
    }
    if (bLimitToBox && fY > 1.0f) {
      unsigned int const iCut = iCandidate != kNone ? iCandidate : iLineStart;
      if (iCut < iCount) pGlyphs[iCut] = 0;
      if (iBreaks > 0) --iBreaks;
      bOverflow = true;
      return iBreaks;
    }
  }
  return iBreaks;
}

}  // namespace Veldra::EngineCore
