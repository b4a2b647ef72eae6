#pragma once
// The font resource (kind 4, "fnt"). A static font is a texture holding a grid of glyphs (16 x 16, or
// 4 x 4 for the numeric kind) and a width per glyph; text becomes a list of 8-bit glyph indices
// through the font's code page, may be put in right-to-left order and, in Arabic, given the joined
// forms of its letters, and is measured and broken into lines for drawing. A dynamic font only
// carries the bytes of an embedded font file: it is loaded, saved and imported, and draws nothing.
//
// File (version 2), after the resource header: a 32-bit word with the font type in bits 0-7 and the
// code page in bits 8-15, a reserved 32-bit word; static fonts then the texture name (empty for
// none) and, from version 2, the 256 glyph widths; dynamic fonts a 32-bit byte count and the bytes.
//
// The operations are spread by topic: GFXFont.cpp (the resource and its file), GFXFont_CodePages.cpp
// (code pages and text to glyphs), GFXFont_Arabic.cpp (joined forms) and GFXFont_Layout.cpp
// (right-to-left order, widths and line breaks). Main thread only.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class GFXTexture;
class ResourceFactory;

class GFXFont : public Resource {
public:
  static constexpr unsigned char kCurrentVersion = 2;

  enum FontType : unsigned char {
    kFontTypeNone = 0,
    kFontTypeStatic = 1,         // 256 glyphs
    kFontTypeStaticNumeric = 2,  // 16 glyphs: digits and a few signs
    kFontTypeDynamic = 3,        // embedded font data, drawn by nothing
  };

  // Each glyph index of a code page draws one Unicode character (0: none).
  enum CodePage : unsigned char {
    kCodePageWindows1252 = 0,
    kCodePageLatin2 = 2,    // ISO-8859-2
    kCodePageCyrillic = 5,  // ISO-8859-5
    kCodePageArabic = 6,    // the font's own table of Arabic letters and their joined forms
    kCodePageGreek = 7,     // ISO-8859-7, 2003 edition
    kCodePageTurkish = 9,   // ISO-8859-9
    kCodePageLatin9 = 15,   // ISO-8859-15
  };

  // One set of glyphs: the texture, the width of each glyph (255 is a full cell) and the glyph of
  // each character of the code page.
  struct GlyphPage {
    GFXTexture* pTexture = nullptr;  // one reference held
    unsigned char aGlyphWidths[256];
    IntegerHashTable<unsigned char> oCharMap;
  };

  // Gives the factory the creation function of fonts.
  static void RegisterResourceKind(ResourceFactory& oFactory);

  // Type 0, code page 0 with its character map, every glyph a full cell wide, no texture, can be saved.
  GFXFont();
  // Releases the texture.
  ~GFXFont() override;
  // A copy would share the texture reference; nothing copies a font.
  GFXFont(GFXFont const&) = delete;
  GFXFont& operator=(GFXFont const&) = delete;

  static bool Init() { return true; }
  static void Shutdown() {}

  void Release() override;
  // The texture (when it exists, and with bOnlyModified when it was modified) as a kind-1 reference,
  // for kTypeTexture and kTypeAny, then what the texture refers to; true when something was added.
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified, bool bNested) override;
  // Versions up to 2; false when the file cannot be opened or is not a font's. A missing texture
  // leaves the font without one, with the warning "Null Texture name, discarding it." or "Invalid
  // Texture '%s', discarding it." (category 3); a version 1 file keeps the widths the font had.
  bool Load() override;
  // Releases the texture, then loads.
  bool Reload() override;
  // Writes version 2 (the widths always); false when the file cannot be opened.
  bool Save() override;

  FontType GetFontType() const { return static_cast<FontType>(iFontType); }
  void SetFontType(FontType eType) { iFontType = eType; }

  // Static fonts ------------------------------------------------------------------------------
  CodePage StaticFontGetCodePage() const { return static_cast<CodePage>(iCodePage); }
  // Rebuilds the character map when the code page changes; false when memory runs out for it.
  bool StaticFontSetCodePage(CodePage eCodePage);
  GFXTexture* StaticFontGetTexture() const { return oStaticPage.pTexture; }
  // Holds one reference of the new texture (null allowed) and gives up the old one.
  void StaticFontSetTexture(GFXTexture* pTexture);
  // 256 for a static font, 16 for a numeric one, else 0.
  unsigned int StaticFontGetGlyphCount() const;
  // A fraction of a cell: the width byte / 255.
  float StaticFontGetGlyphWidth(unsigned char iGlyph) const { return oStaticPage.aGlyphWidths[iGlyph] * (1.0f / 255.0f); }
  unsigned char StaticFontGetGlyphWidthByte(unsigned char iGlyph) const { return oStaticPage.aGlyphWidths[iGlyph]; }
  // Limited to 0..1, stored as a byte (times 255, truncated).
  void StaticFontSetGlyphWidth(unsigned char iGlyph, float fWidth);
  // Static: a code below 256 is its own glyph, a higher one the code page's glyph for it (0 when the
  // page has none). Numeric: digits give 0 to 9, line feed and '-' 10, '+' 11, '.' 12, '/' 13, '%' 14,
  // anything else 15. Other types: 0.
  unsigned char StaticFontGetGlyphIndexFromCharCode(unsigned int iCharCode) const;
  // The character the code page's glyph draws (0 for a code page without a table).
  unsigned int StaticFontSetCharCodeFromGlyphIndex(unsigned char iGlyph) const;
  // The character a glyph of a code page draws: 0 for none and for a code page without a table.
  static unsigned int GetCodePageCharCode(unsigned char iCodePage, unsigned char iGlyph);

  // Text to glyphs ------------------------------------------------------------------------------
  // Fills aGlyphs with the glyphs of the text's first iTextLength bytes followed by a 0 (the array's
  // count is the glyph count + 1) and gives the glyph count. Numeric fonts map every byte; static
  // fonts take the bytes as they stand (up to a zero byte, then zeros) or, with bUTF8, one glyph per
  // character (32 for one the font lacks), pairing lam and alef in the Arabic page; decoding stops at
  // a malformed or cut sequence. With bUTF8 a cursor given as a byte offset becomes the index of the
  // glyph starting there, and a cursor other than 0xFFFF ends up at most the glyph count. False for
  // other types, or when memory runs out (no glyphs then).
  bool ConvertTextToGlyphList(Array<unsigned char>& aGlyphs, unsigned int& iGlyphCount, char const* pText,
                              unsigned int iTextLength, unsigned short& iCursor, bool bUTF8) const;
  // The callers below hand glyph lists that hold at least iStart + iCount glyphs.
  // Static fonts: reverses the glyphs of the range, except that each run of digits keeps its order.
  // Numeric fonts: true, unchanged. Other types: false.
  bool ConvertGlyphListToRTL(unsigned char* pGlyphs, unsigned int iStart, unsigned int iCount) const;
  // Static fonts of the Arabic page: each letter of the range takes its initial, medial or final form
  // from its neighbours (a space, line feed, '!' or '"', or the end of the range, does not join).
  // Other static and numeric fonts: true, unchanged. Other types: false.
  bool ConvertGlyphListToCursive(unsigned char* pGlyphs, unsigned int iStart, unsigned int iCount) const;

  // Measuring -------------------------------------------------------------------------------
  // The width of the range in glyph heights, carriage returns left out: the widths (1 each with
  // bFixedWidth) plus the spacing between glyphs; 0 for no glyphs.
  float ComputeGlyphListWidth(unsigned char const* pGlyphs, bool bFixedWidth, float fSpacing, unsigned int iStart,
                              unsigned int iCount) const;
  // Breaks the list into lines no wider than fBoxWidth / fSize glyph heights, writing 0 where a line
  // ends: at a line feed, or at the last break glyph (a space; glyph 15 of a numeric font) before the
  // line grew too wide. A word longer than a line ends the text there. With bLimitToBox the text is cut, and bOverflow set,
  // at the first line whose bottom falls below the box of height 1. Answers the line breaks made.
  unsigned int ComputeGlyphListBreaks(unsigned char* pGlyphs, unsigned int iCount, bool bFixedWidth, float fSpacing,
                                      float fLineSpacing, float fSize, float fBoxWidth, bool bLimitToBox,
                                      bool& bOverflow) const;

  // Dynamic fonts -------------------------------------------------------------------------------
  // Replaces the embedded data with the whole file; false when it cannot be opened or read.
  bool DynamicFontImportData(char const* pPath);
  Buffer const& DynamicFontGetData() const { return oDynamicData; }
  // This system draws no dynamic font.
  bool DynamicFontFaceOpen() { return false; }
  void DynamicFontFaceClose() {}
  bool DynamicFontGenerateGlyph(unsigned int) { return false; }

private:
  // False, with the error "Not enougth memory to allocate font" (category 0), when memory runs out.
  static bool Create(FontType eType, GFXFont*& pFont);
  // Empties the character map and fills it from the code page's table (the first glyph of a
  // character wins); false when memory runs out.
  bool BuildCharMap();
  // The joined form of an Arabic letter; the glyph itself when it has none.
  static unsigned char GetArabicForm(unsigned char iGlyph, bool bJoinsBefore, bool bJoinsAfter);

  unsigned int iReserved;  // kept in the file, read by nothing
  unsigned char iFontType;
  unsigned char iCodePage;
  GlyphPage oStaticPage;
  Buffer oDynamicData;  // the embedded font file of a dynamic font
};

}  // namespace Veldra::EngineCore
