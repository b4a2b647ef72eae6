// Fonts turning text into glyphs: the code pages against the C library's converters, characters to
// glyphs in static and numeric fonts, UTF-8 text with its cursor and the Arabic lam-alef ligature,
// and the joined forms of Arabic letters.

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <string>
#include <vector>

#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXFont.h"

namespace Veldra::EngineCore {
namespace {

// Checks the way from bytes and character codes to glyph numbers. The fonts are bare, with just a
// type and a code page, and are let go through Release because they are counted references. The
// byte tables are compared with iconv as an independent witness, the other steps with lists worked
// out by hand. Text conversion picks the lam-alef ligature, while the other joined forms come from
// a separate step that rewrites a glyph list in place.
struct FontDeleter {
  void operator()(GFXFont* pFont) const { pFont->Release(); }
};
using FontPtr = std::unique_ptr<GFXFont, FontDeleter>;

FontPtr MakeFont(GFXFont::FontType eType, GFXFont::CodePage eCodePage) {
  GFXFont* pFont = nullptr;
  EXPECT_TRUE(NewObject(pFont));
  pFont->SetFontType(eType);
  EXPECT_TRUE(pFont->StaticFontSetCodePage(eCodePage));
  return FontPtr(pFont);
}

// The glyphs of a text, the cursor given and handed back.
std::vector<int> Glyphs(GFXFont const& oFont, std::string const& sText, bool bUTF8, unsigned short& iCursor) {
  Array<unsigned char> aGlyphs;
  // Starts at a value no text here yields, so a call that leaves the count alone is noticed.
  unsigned int iCount = 99;
  EXPECT_TRUE(oFont.ConvertTextToGlyphList(aGlyphs, iCount, sText.data(), static_cast<unsigned int>(sText.size()),
                                           iCursor, bUTF8));
  // The closing 0 is stored but not counted: two glyphs make an array of three, and an empty text
  // an array of one.
  EXPECT_EQ(aGlyphs.GetCount(), iCount + 1);
  EXPECT_EQ(aGlyphs[iCount], 0) << "the list ends in a 0";
  return std::vector<int>(aGlyphs.GetData(), aGlyphs.GetData() + iCount);
}
std::vector<int> Glyphs(GFXFont const& oFont, std::string const& sText, bool bUTF8 = true) {
  // 0xFFFF comes back unchanged from the conversion, so it serves callers that have no cursor to
  // follow.
  unsigned short iCursor = 0xFFFF;
  return Glyphs(oFont, sText, bUTF8, iCursor);
}

// The character the C library reads for one byte of a character set; false where it defines none.
bool IconvChar(char const* pCharset, unsigned char iByte, unsigned int& iCode) {
  // iconv_open takes the target first and the source second. UCS-4LE gives four bytes for a
  // character, lowest first.
  iconv_t oConverter = iconv_open("UCS-4LE", pCharset);
  // Failure is the value -1 and not null. A missing converter fails the test here, as the false
  // alone would pass for an undefined byte.
  if (oConverter == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "no converter for " << pCharset;
    return false;
  }
  char aIn[1] = {static_cast<char>(iByte)};
  unsigned char aOut[4] = {};
  char* pIn = aIn;
  char* pOut = reinterpret_cast<char*>(aOut);
  std::size_t iInLeft = 1, iOutLeft = 4;
  std::size_t const iResult = iconv(oConverter, &pIn, &iInLeft, &pOut, &iOutLeft);
  iconv_close(oConverter);
  // iOutLeft reaches 0 once all four bytes are written; anything else means no whole character
  // came out.
  if (iResult == static_cast<std::size_t>(-1) || iOutLeft != 0) return false;
  // The euro arrives as AC 20 00 00 and becomes 0x20AC. The top byte is made unsigned first,
  // because a shift by 24 in int could reach the sign bit.
  iCode = aOut[0] | aOut[1] << 8 | aOut[2] << 16 | static_cast<unsigned int>(aOut[3]) << 24;
  return true;
}

TEST(GFXFontGlyphsTest, EveryCodePageDrawsWhatTheCLibraryReadsForTheByte) {
  struct Page {
    GFXFont::CodePage eCodePage;
    char const* pCharset;
    bool bKeepsControls;  // C0 controls and DEL drawn as themselves
    bool bKeepsC1;
  };
  for (Page oPage : {Page{GFXFont::kCodePageWindows1252, "WINDOWS-1252", true, false},
                     Page{GFXFont::kCodePageLatin2, "ISO-8859-2", false, false},
                     Page{GFXFont::kCodePageCyrillic, "ISO-8859-5", false, false},
                     Page{GFXFont::kCodePageGreek, "ISO_8859-7:2003", false, false},
                     Page{GFXFont::kCodePageTurkish, "ISO-8859-9", false, false},
                     Page{GFXFont::kCodePageLatin9, "ISO-8859-15", true, true}}) {
    for (unsigned int i = 1; i < 256; ++i) {
      unsigned char const iByte = static_cast<unsigned char>(i);
      unsigned int const iDrawn = GFXFont::GetCodePageCharCode(oPage.eCodePage, iByte);
      bool const bControl = i < 0x20 || i == 0x7F;
      bool const bC1 = i >= 0x80 && i < 0xA0;
      // Windows-1252 is left out of the second rule because it has printable characters in 0x80 to
      // 0x9F, such as the euro at 0x80. Those bytes go on to the comparison with iconv.
      if ((bControl && !oPage.bKeepsControls) || (bC1 && oPage.eCodePage != GFXFont::kCodePageWindows1252 && !oPage.bKeepsC1)) {
        EXPECT_EQ(iDrawn, 0u) << oPage.pCharset << " control " << i;
        continue;
      }
      unsigned int iExpected = 0;
      if (!IconvChar(oPage.pCharset, iByte, iExpected)) iExpected = 0;  // undefined in the set
      EXPECT_EQ(iDrawn, iExpected) << oPage.pCharset << " byte " << i;
    }
  }
  EXPECT_EQ(GFXFont::GetCodePageCharCode(GFXFont::kCodePageGreek, 0xA4), 0x20ACu) << "the 2003 edition";
  EXPECT_EQ(GFXFont::GetCodePageCharCode(GFXFont::kCodePageWindows1252, 0x81), 0u);
  EXPECT_EQ(GFXFont::GetCodePageCharCode(3, 0x41), 0u) << "no table for other values";
}

TEST(GFXFontGlyphsTest, TheArabicPageHasItsOwnTable) {
  struct Case {
    unsigned char iGlyph;
    unsigned int iCode;
  };
  // Base letters have their own slots, alef at 0xC7 and lam at 0xE4, and joined forms fill others:
  // 0x80 is the final alef, 0xDB the medial lam. The ligature has two slots, 127 standing alone
  // and 31 joined to the letter before.
  for (Case oCase : {Case{1, 0}, Case{30, 0}, Case{31, 0xFEFC}, Case{32, 32}, Case{126, 126}, Case{127, 0xFEFB},
                     Case{0x80, 0xFE8E}, Case{0x9F, 0xFEBB}, Case{0xA0, 0xA0}, Case{0xAC, 0x060C}, Case{0xBF, 0x061F},
                     Case{0xC7, 0x0627}, Case{0xE4, 0x0644}, Case{0xDB, 0xFEE0}, Case{0xF3, 0xFEE7},
                     Case{0xFF, 0xFE8C}}) {
    EXPECT_EQ(GFXFont::GetCodePageCharCode(GFXFont::kCodePageArabic, oCase.iGlyph), oCase.iCode) << int(oCase.iGlyph);
  }
}

TEST(GFXFontGlyphsTest, CharactersBecomeGlyphsThroughTheCodePage) {
  FontPtr pLatin = MakeFont(GFXFont::kFontTypeStatic, GFXFont::kCodePageWindows1252);
  FontPtr pLatin9 = MakeFont(GFXFont::kFontTypeStatic, GFXFont::kCodePageLatin9);
  FontPtr pCyrillic = MakeFont(GFXFont::kFontTypeStatic, GFXFont::kCodePageCyrillic);
  struct Case {
    GFXFont const* pFont;
    unsigned int iCode;
    unsigned char iGlyph;
  };
  // Code 0xE9 gives 233 on the Cyrillic page too, although byte 0xE9 is another letter there. For
  // the larger codes the page decides: the euro is 128 in Windows-1252 and 164 in Latin-9. A
  // result of 0 means no glyph, also for 0x1F600, which does not fit in 16 bits.
  for (Case oCase : {Case{pLatin.get(), 0xE9, 233}, Case{pLatin9.get(), 0xE9, 233}, Case{pCyrillic.get(), 0xE9, 233},
                     Case{pLatin.get(), 0x20AC, 128}, Case{pLatin9.get(), 0x20AC, 164}, Case{pLatin.get(), 0x2122, 153},
                     Case{pCyrillic.get(), 0x0416, 0xB6}, Case{pLatin.get(), 0x0416, 0}, Case{pLatin.get(), 0x1F600, 0}}) {
    EXPECT_EQ(oCase.pFont->StaticFontGetGlyphIndexFromCharCode(oCase.iCode), oCase.iGlyph) << std::hex << oCase.iCode;
  }
  EXPECT_EQ(pLatin9->StaticFontSetCharCodeFromGlyphIndex(164), 0x20ACu);

  // Changing the page rebuilds the map.
  ASSERT_TRUE(pLatin->StaticFontSetCodePage(GFXFont::kCodePageLatin9));
  EXPECT_EQ(pLatin->StaticFontGetGlyphIndexFromCharCode(0x20AC), 164);
  // Setting a page without a table still succeeds. The euro's entry at 164 must be gone
  // afterwards, while 0x41 goes on giving itself.
  ASSERT_TRUE(pLatin->StaticFontSetCodePage(static_cast<GFXFont::CodePage>(3)));
  EXPECT_EQ(pLatin->StaticFontGetGlyphIndexFromCharCode(0x20AC), 0) << "a page without a table maps nothing";
  EXPECT_EQ(pLatin->StaticFontGetGlyphIndexFromCharCode(0x41), 0x41);

  // A character the page lacks is drawn as a space.
  EXPECT_EQ(Glyphs(*pLatin9, "\xE2\x84\xA2x"), (std::vector<int>{32, 'x'}));
  EXPECT_EQ(Glyphs(*pLatin9, "\xE2\x82\xAC\xC3\xA9"), (std::vector<int>{164, 233}));
}

TEST(GFXFontGlyphsTest, NumericFontsHaveSixteenGlyphs) {
  FontPtr pFont = MakeFont(GFXFont::kFontTypeStaticNumeric, GFXFont::kCodePageWindows1252);
  EXPECT_EQ(pFont->StaticFontGetGlyphCount(), 16u);
  unsigned short iCursor = 3;
  EXPECT_EQ(Glyphs(*pFont, "12.5%", true, iCursor), (std::vector<int>{1, 2, 12, 5, 14}));
  EXPECT_EQ(iCursor, 3) << "numeric fonts leave the cursor";
  // '-', '+' and '/' are 10, 11 and 13. A line feed gives 10 as well, and the space and 'a' become
  // 15.
  EXPECT_EQ(Glyphs(*pFont, "-+/\n9 a"), (std::vector<int>{10, 11, 13, 10, 9, 15, 15}));
  EXPECT_EQ(pFont->StaticFontGetGlyphIndexFromCharCode('7'), 7);

  FontPtr pNone = MakeFont(GFXFont::kFontTypeDynamic, GFXFont::kCodePageWindows1252);
  Array<unsigned char> aGlyphs;
  unsigned int iCount = 5;
  // A dynamic font refuses the text and sets the count from 5 to 0, so no stale length is left.
  EXPECT_FALSE(pNone->ConvertTextToGlyphList(aGlyphs, iCount, "ab", 2, iCursor, true));
  EXPECT_EQ(iCount, 0u);
  EXPECT_EQ(pNone->StaticFontGetGlyphCount(), 0u);
  EXPECT_EQ(pNone->StaticFontGetGlyphIndexFromCharCode('a'), 0);
}

TEST(GFXFontGlyphsTest, UTF8TextMovesTheCursorFromBytesToGlyphs) {
  FontPtr pFont = MakeFont(GFXFont::kFontTypeStatic, GFXFont::kCodePageWindows1252);
  struct Case {
    unsigned short iCursorIn;
    unsigned short iCursorOut;
  };
  // "a", "é" (two bytes), "b": bytes 0, 1 and 3 start glyphs 0, 1 and 2.
  for (Case oCase : {Case{0, 0}, Case{1, 1}, Case{3, 2}, Case{2, 2}, Case{4, 3}, Case{200, 3}, Case{0xFFFF, 0xFFFF}}) {
    // The cursor goes in as a byte offset and comes out as a glyph index. Offset 2 lies inside the
    // é and moves to the glyph after it, offsets at or past the end give the glyph count 3, and
    // 0xFFFF stays.
    unsigned short iCursor = oCase.iCursorIn;
    // The literal is split because b is a hex digit and would be read as part of the escape before
    // it.
    EXPECT_EQ(Glyphs(*pFont, "a\xC3\xA9" "b", true, iCursor), (std::vector<int>{'a', 233, 'b'}));
    EXPECT_EQ(iCursor, oCase.iCursorOut) << oCase.iCursorIn;
  }
  // Without UTF-8 the bytes are the glyphs, up to a zero byte, and the cursor stays.
  unsigned short iCursor = 200;
  // The length 4 is given because the text holds a zero byte. The count stays 4, but from the zero
  // on the glyphs are 0 and the b is lost.
  EXPECT_EQ(Glyphs(*pFont, std::string("a\xC3\0b", 4), false, iCursor), (std::vector<int>{'a', 0xC3, 0, 0}));
  EXPECT_EQ(iCursor, 200);
  // Decoding stops at a malformed sequence, and at one the end of the text cuts.
  EXPECT_EQ(Glyphs(*pFont, "ab\x80" "cd"), (std::vector<int>{'a', 'b'}));
  EXPECT_EQ(Glyphs(*pFont, "ab\xC3"), (std::vector<int>{'a', 'b'}));
  EXPECT_EQ(Glyphs(*pFont, ""), std::vector<int>{});
}

TEST(GFXFontGlyphsTest, LamThenAlefIsOneGlyph) {
  FontPtr pFont = MakeFont(GFXFont::kFontTypeStatic, GFXFont::kCodePageArabic);
  std::string const sLam = "\xD9\x84", sAlef = "\xD8\xA7", sBeh = "\xD8\xA8";
  EXPECT_EQ(Glyphs(*pFont, sLam + sAlef), std::vector<int>{127});
  // The beh keeps its base glyph 200, since its joined form is the work of
  // ConvertGlyphListToCursive. The ligature alone is chosen here: 31 after a letter that joins,
  // 127 after a space or nothing.
  EXPECT_EQ(Glyphs(*pFont, sBeh + sLam + sAlef), (std::vector<int>{200, 31})) << "joined to the letter before";
  EXPECT_EQ(Glyphs(*pFont, " " + sLam + sAlef), (std::vector<int>{32, 127}));
  EXPECT_EQ(Glyphs(*pFont, "\xC2\xA0" + sLam + sAlef), (std::vector<int>{160, 127}));
  EXPECT_EQ(Glyphs(*pFont, sLam + sBeh + sAlef), (std::vector<int>{228, 200, 199}));
  // The cursor on the alef stands on the ligature.
  unsigned short iCursor = 4;
  // The beh starts at byte 0, the lam at 2 and the alef at 4. Lam and alef share glyph 1, so
  // offset 4 becomes 1.
  EXPECT_EQ(Glyphs(*pFont, sBeh + sLam + sAlef + "x", true, iCursor), (std::vector<int>{200, 31, 'x'}));
  EXPECT_EQ(iCursor, 1);
  // Other pages have no ligature.
  FontPtr pLatin = MakeFont(GFXFont::kFontTypeStatic, GFXFont::kCodePageWindows1252);
  EXPECT_EQ(Glyphs(*pLatin, sLam + sAlef), (std::vector<int>{32, 32}));
}

TEST(GFXFontGlyphsTest, ArabicLettersTakeTheFormsTheirNeighboursAsk) {
  FontPtr pFont = MakeFont(GFXFont::kFontTypeStatic, GFXFont::kCodePageArabic);
  struct Case {
    std::vector<unsigned char> aIn;
    std::vector<unsigned char> aOut;
  };
  // Glyph 200 becomes 130 with a joining neighbour after it, 129 with one before it and 131 with
  // both. The pair 228, 199 becomes 192, 128 and not the ligature, which this step does not make.
  // In the last case 233 keeps its form after 232, yet the 232 after 233 becomes 248.
  for (Case const& oCase : std::vector<Case>{
           {{200}, {200}},                           // alone
           {{200, 200, 200}, {130, 131, 129}},       // initial, medial, final
           {{' ', 228, 199, '!'}, {' ', 192, 128, '!'}},
           {{234, '"', 234, '\n', 234}, {234, '"', 234, '\n', 234}},
           {{'a', 226, 'b'}, {'a', 185, 'b'}},  // Latin letters join too
           {{220, 235, 255}, {220, 235, 255}},       // letters without other forms
           {{198, 201}, {254, 132}},
           {{232, 233, 232}, {232, 233, 248}},
       }) {
    std::vector<unsigned char> aGlyphs = oCase.aIn;
    ASSERT_TRUE(pFont->ConvertGlyphListToCursive(aGlyphs.data(), 0, static_cast<unsigned int>(aGlyphs.size())));
    EXPECT_EQ(aGlyphs, oCase.aOut);
  }
  // The range's ends count as spaces.
  std::vector<unsigned char> aGlyphs = {200, 200, 200, 200};
  // Start 1 and count 2: the same letter stands at 0 and 3, but the pair is formed as initial 130
  // and final 129, as if alone.
  ASSERT_TRUE(pFont->ConvertGlyphListToCursive(aGlyphs.data(), 1, 2));
  EXPECT_EQ(aGlyphs, (std::vector<unsigned char>{200, 130, 129, 200}));

  FontPtr pLatin = MakeFont(GFXFont::kFontTypeStatic, GFXFont::kCodePageWindows1252);
  aGlyphs = {200, 200};
  EXPECT_TRUE(pLatin->ConvertGlyphListToCursive(aGlyphs.data(), 0, 2));
  EXPECT_EQ(aGlyphs, (std::vector<unsigned char>{200, 200}));
  FontPtr pNone = MakeFont(GFXFont::kFontTypeNone, GFXFont::kCodePageArabic);
  // The type is checked as well as the page: an Arabic page does not help a font of no type.
  EXPECT_FALSE(pNone->ConvertGlyphListToCursive(aGlyphs.data(), 0, 2));
}

}  // namespace
}  // namespace Veldra::EngineCore
