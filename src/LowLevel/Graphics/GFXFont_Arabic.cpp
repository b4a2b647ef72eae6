// Joined forms of Arabic letters. In the Arabic page, glyphs from 192 up are letters; a letter takes
// its initial form when only the next letter joins it, its final form when only the previous one
// does, and its medial form between two. Letters that never join forward repeat a form in the table.

#include "LowLevel/Graphics/GFXFont.h"

namespace Veldra::EngineCore {

namespace {

struct JoinedForms {
  unsigned char iGlyph;
  unsigned char iInitial;
  unsigned char iMedial;
  unsigned char iFinal;
};

// By glyph; letters from 192 up not listed have no other form.
JoinedForms const kJoinedForms[] = {
    {198, 254, 255, 253}, {199, 199, 128, 128}, {200, 130, 131, 129}, {201, 201, 201, 132}, {202, 134, 135, 133},
    {203, 137, 138, 136}, {204, 140, 141, 139}, {205, 143, 144, 142}, {206, 146, 147, 145}, {207, 207, 207, 148},
    {208, 208, 149, 149}, {209, 209, 150, 150}, {210, 210, 151, 151}, {211, 153, 154, 152}, {212, 156, 157, 155},
    {213, 159, 161, 158}, {214, 163, 165, 162}, {215, 167, 168, 166}, {216, 170, 171, 169}, {217, 175, 176, 174},
    {218, 178, 179, 177}, {225, 181, 182, 180}, {226, 184, 185, 183}, {227, 188, 189, 186}, {228, 192, 219, 190},
    {229, 221, 222, 220}, {230, 243, 244, 223}, {231, 246, 247, 245}, {232, 232, 232, 248}, {233, 233, 233, 249},
    {234, 251, 252, 250},
};

constexpr unsigned char kFirstLetter = 192;

// Space, line feed, '!' and '"' break the joining of the letters around them.
bool Joins(unsigned char iGlyph) { return iGlyph != ' ' && iGlyph != '\n' && iGlyph != '!' && iGlyph != '"'; }

}  // namespace

unsigned char GFXFont::GetArabicForm(unsigned char iGlyph, bool bJoinsBefore, bool bJoinsAfter) {
  if (!bJoinsBefore && !bJoinsAfter) return iGlyph;
  for (JoinedForms const& oForms : kJoinedForms) {
    if (oForms.iGlyph != iGlyph) continue;
    if (bJoinsBefore && bJoinsAfter) return oForms.iMedial;
    return bJoinsBefore ? oForms.iFinal : oForms.iInitial;
  }
  return iGlyph;
}

bool GFXFont::ConvertGlyphListToCursive(unsigned char* pGlyphs, unsigned int iStart, unsigned int iCount) const {
  if (iFontType == kFontTypeStaticNumeric) return true;
  if (iFontType != kFontTypeStatic) return false;
  if (iCodePage != kCodePageArabic || !pGlyphs) return true;
  unsigned int const iEnd = iStart + iCount;
  for (unsigned int i = iStart; i < iEnd; ++i) {
    unsigned char const iGlyph = pGlyphs[i];
    if (iGlyph < kFirstLetter) continue;
    // The previous glyph may already stand in its joined form; every form joins as its letter does.
    unsigned char const iBefore = i == iStart ? ' ' : pGlyphs[i - 1];
    unsigned char const iAfter = i + 1 == iEnd ? ' ' : pGlyphs[i + 1];
    pGlyphs[i] = GetArabicForm(iGlyph, Joins(iBefore), Joins(iAfter));
  }
  return true;
}

}  // namespace Veldra::EngineCore
