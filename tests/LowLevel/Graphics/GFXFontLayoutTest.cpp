// Fonts laying glyphs out: right-to-left order with numbers kept left to right, the width of a run,
// and line breaking at spaces and line feeds, with a word too long for its line and the cut at the
// bottom of the box.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXFont.h"

namespace Veldra::EngineCore {
namespace {

// Runs the layout steps on glyph lists written as plain text, with no texture set. A new font has
// full cells, so a run is as wide as its count of glyphs and the expected figures can be counted
// off. Reordering and breaking rewrite the list in place, so the cases work on copies. Breaking
// puts a 0 where a line ends at a space, returns the number of breaks and reports through a
// reference whether the box cut the text.
struct FontDeleter {
  void operator()(GFXFont* pFont) const { pFont->Release(); }
};
using FontPtr = std::unique_ptr<GFXFont, FontDeleter>;

// Every glyph a full cell wide, as wide as it is high (widths are bytes: a half would be 127/255).
FontPtr MakeFont(GFXFont::FontType eType) {
  GFXFont* pFont = nullptr;
  EXPECT_TRUE(NewObject(pFont));
  pFont->SetFontType(eType);
  return FontPtr(pFont);
}

// Keeps zeros inside the string, which the expected lists below use as line ends.
std::vector<unsigned char> Bytes(std::string const& s) { return std::vector<unsigned char>(s.begin(), s.end()); }

TEST(GFXFontLayoutTest, RightToLeftKeepsNumbersLeftToRight) {
  FontPtr pFont = MakeFont(GFXFont::kFontTypeStatic);
  struct Case {
    char const* pIn;
    char const* pOut;
  };
  // The result is that of reversing the whole range and turning every run of digits back: A12
  // becomes 21A and then 12A.
  for (Case oCase : {Case{"ab 123 cd", "dc 123 ba"}, Case{"A12", "12A"}, Case{"12", "12"}, Case{"x", "x"},
                     Case{"1a22b333", "333b22a1"}, Case{"", ""}}) {
    std::vector<unsigned char> aGlyphs = Bytes(oCase.pIn);
    ASSERT_TRUE(pFont->ConvertGlyphListToRTL(aGlyphs.data(), 0, static_cast<unsigned int>(aGlyphs.size())));
    EXPECT_EQ(aGlyphs, Bytes(oCase.pOut)) << oCase.pIn;
  }
  std::vector<unsigned char> aGlyphs = Bytes("xab1y");
  // Start 1 and count 3 take ab1, which becomes 1ba; x and y stay.
  ASSERT_TRUE(pFont->ConvertGlyphListToRTL(aGlyphs.data(), 1, 3));
  EXPECT_EQ(aGlyphs, Bytes("x1bay")) << "only the range";

  FontPtr pNumeric = MakeFont(GFXFont::kFontTypeStaticNumeric);
  // A numeric font reports success and leaves the order alone.
  EXPECT_TRUE(pNumeric->ConvertGlyphListToRTL(aGlyphs.data(), 0, 5));
  EXPECT_EQ(aGlyphs, Bytes("x1bay"));
  FontPtr pNone = MakeFont(GFXFont::kFontTypeDynamic);
  EXPECT_FALSE(pNone->ConvertGlyphListToRTL(aGlyphs.data(), 0, 5));
}

TEST(GFXFontLayoutTest, WidthsAddGlyphsAndTheSpacingBetweenThem) {
  FontPtr pFont = MakeFont(GFXFont::kFontTypeStatic);
  std::vector<unsigned char> aGlyphs = Bytes("WW\rW");
  struct Case {
    bool bFixed;
    float fSpacing;
    unsigned int iStart, iCount;
    float fWidth;
  };
  // Two glyphs and one gap make 2 + 0.1. The carriage return has neither width nor gap, so start 1
  // with count 3 gives 2 + 0.5 and a lone return gives 0.
  for (Case oCase : {Case{false, 0.1f, 0, 2, 2.1f}, Case{false, 0.0f, 0, 4, 3.0f}, Case{false, 0.5f, 1, 3, 2.5f},
                     Case{false, 0.1f, 2, 1, 0.0f}, Case{false, 0.1f, 0, 0, 0.0f}}) {
    EXPECT_FLOAT_EQ(pFont->ComputeGlyphListWidth(aGlyphs.data(), oCase.bFixed, oCase.fSpacing, oCase.iStart, oCase.iCount),
                    oCase.fWidth)
        << oCase.iStart << "+" << oCase.iCount;
  }
  aGlyphs = Bytes("ab");
  pFont->StaticFontSetGlyphWidth('a', 0.2f);  // byte 51
  // Byte 51 reads as 51/255 = 0.2, so the sum is 0.2 + 0.25 + 1. Fixed pitch below ignores the set
  // width: 1 + 0.25 + 1.
  EXPECT_FLOAT_EQ(pFont->ComputeGlyphListWidth(aGlyphs.data(), false, 0.25f, 0, 2), 1.45f);
  EXPECT_FLOAT_EQ(pFont->ComputeGlyphListWidth(aGlyphs.data(), true, 0.25f, 0, 2), 2.25f) << "fixed pitch";
  EXPECT_FLOAT_EQ(pFont->ComputeGlyphListWidth(nullptr, false, 0.0f, 0, 2), 0.0f);
}

TEST(GFXFontLayoutTest, LinesBreakAtTheLastSpaceThatFits) {
  FontPtr pFont = MakeFont(GFXFont::kFontTypeStatic);
  struct Case {
    char const* pWhat;
    std::string sIn;
    float fBoxWidth;  // in glyph heights (the size is 1 below)
    bool bLimitToBox;
    std::string sOut;
    unsigned int iBreaks;
    bool bOverflow;
  };
  // Built by count, because a string made from a literal zero would be empty.
  std::string const z(1, '\0');
  // At a width of 5, "aaa bbb" needs 7 and the space at index 3 becomes 0. Line feeds count as
  // breaks but stay in the list. The word of seven has no space to break at: the glyph at index 4
  // is overwritten, and neither a break nor an overflow is reported.
  Case const aCases[] = {
      {"a space", "aaa bbb", 5.0f, false, "aaa" + z + "bbb", 1, false},
      {"fits", "aaa bbb", 8.0f, false, "aaa bbb", 0, false},
      {"line feeds stay", "aa\nbb\nc", 18.0f, false, "aa\nbb\nc", 2, false},
      {"a carriage return takes no room", "aa\r\r\rab bb", 5.0f, false, "aa\r\r\rab" + z + "bb", 1, false},
      {"the space at the edge", "aaaa bb", 5.0f, false, "aaaa" + z + "bb", 1, false},
      {"a word too long ends the text", "aaaaaaa bb", 5.0f, false, "aaaa" + z + "aa bb", 0, false},
      {"several lines", "aa bb cc dd", 4.0f, false, "aa" + z + "bb" + z + "cc" + z + "dd", 3, false},
  };
  for (Case const& oCase : aCases) {
    std::vector<unsigned char> aGlyphs = Bytes(oCase.sIn);
    // Starts true, so the call itself has to clear it.
    bool bOverflow = true;
    EXPECT_EQ(pFont->ComputeGlyphListBreaks(aGlyphs.data(), static_cast<unsigned int>(aGlyphs.size()), false, 0.0f,
                                            0.0f, 1.0f, oCase.fBoxWidth, oCase.bLimitToBox, bOverflow),
              oCase.iBreaks)
        << oCase.pWhat;
    EXPECT_EQ(aGlyphs, Bytes(oCase.sOut)) << oCase.pWhat;
    EXPECT_EQ(bOverflow, oCase.bOverflow) << oCase.pWhat;
  }
}

TEST(GFXFontLayoutTest, TheBoxCutsTheLinesBelowIt) {
  FontPtr pFont = MakeFont(GFXFont::kFontTypeStatic);
  std::string const z(1, '\0');
  // Glyphs a quarter of the box high in a box 1.25 wide: 5 glyphs to a line, 4 lines to the box.
  struct Case {
    std::string sIn;
    float fLineSpacing;
    std::string sOut;
    unsigned int iBreaks;
    bool bOverflow;
  };
  // In the second case the space after dd would open a fifth line: it becomes 0, so does the first
  // e behind it, and the count stays 3. Where a line feed would open that line, the feed alone
  // becomes 0. A line spacing of 1 leaves room for two lines instead of four.
  for (Case const& oCase : {
           Case{"aa bb cc dd", 0.0f, "aa" + z + "bb" + z + "cc" + z + "dd", 3, false},
           Case{"aa bb cc dd ee", 0.0f, "aa" + z + "bb" + z + "cc" + z + "dd" + z + z + "e", 3, true},
           Case{"aa\nbb\ncc\ndd\nee", 0.0f, "aa\nbb\ncc\ndd" + z + "ee", 3, true},
           Case{"aa bb cc", 1.0f, "aa" + z + "bb" + z + z + "c", 1, true},
       }) {
    std::vector<unsigned char> aGlyphs = Bytes(oCase.sIn);
    bool bOverflow = false;
    EXPECT_EQ(pFont->ComputeGlyphListBreaks(aGlyphs.data(), static_cast<unsigned int>(aGlyphs.size()), false, 0.0f,
                                            oCase.fLineSpacing, 0.25f, 1.25f, true, bOverflow),
              oCase.iBreaks)
        << oCase.sIn;
    EXPECT_EQ(aGlyphs, Bytes(oCase.sOut)) << oCase.sIn;
    EXPECT_EQ(bOverflow, oCase.bOverflow) << oCase.sIn;
  }

  // Numeric fonts break at glyph 15.
  FontPtr pNumeric = MakeFont(GFXFont::kFontTypeStaticNumeric);
  std::vector<unsigned char> aGlyphs = {1, 2, 15, 3, 4};
  bool bOverflow = false;
  // Five cells do not fit in 4. A numeric font turns a space into glyph 15, so 15 is replaced by 0
  // as the space is in static fonts.
  EXPECT_EQ(pNumeric->ComputeGlyphListBreaks(aGlyphs.data(), 5, false, 0.0f, 0.0f, 1.0f, 4.0f, false, bOverflow), 1u);
  EXPECT_EQ(aGlyphs, (std::vector<unsigned char>{1, 2, 0, 3, 4}));
  EXPECT_EQ(pNumeric->ComputeGlyphListBreaks(nullptr, 5, false, 0.0f, 0.0f, 1.0f, 2.0f, false, bOverflow), 0u);
}

}  // namespace
}  // namespace Veldra::EngineCore
