// What the demo's scripted HUD needs beside its script: a score is written in digits, which the
// block-capital font of a "hudfont" line lacks.
//   huddigits FONT                                 gives the font FONT (made by an earlier hudfont
//                                                  line) the ten digits, drawn like its capitals
// The label itself is the score model's to make and update, with `hud` calls only
// (Scripts/DemoScore_Handler_*.lua).

#include "VoxDemo.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace VoxDemo {
namespace {

// 5 x 7 digits, one byte a row from the top, bit 4 the leftmost column.
constexpr std::uint8_t kDigits[10][7] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},  // 0 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},  // 2 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},  // 4 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 6 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},  // 8 9
};

// The font's texture is 16 x 16 cells, a glyph's dots an eighth of a cell square, one dot in from the
// cell's top-left corner (as hudfont lays out its capitals); the digits go in their character's cells.
bool DigitsLine(Build& oBuild, Line const& oLine) {
  if (oLine.Size() != 2) return oBuild.Bad(oLine, "huddigits FONT");
  std::string const sPath = (oBuild.oOut / "Resources/Textures" / (oLine[1] + ".tga")).string();
  std::ifstream oIn(sPath, std::ios::binary);
  std::vector<unsigned char> const aFile((std::istreambuf_iterator<char>(oIn)), std::istreambuf_iterator<char>());
  unsigned int iSide = 0, iHeight = 0, iBytes = 0;
  if (aFile.empty() || !ImageUtils::ReadHeaderInfosTGA(aFile.data(), unsigned(aFile.size()), iSide, iHeight, iBytes) ||
      iSide != iHeight || iBytes != 4 || iSide % 128 != 0) {
    return oBuild.Bad(oLine, "no font texture of 16 x 16 square cells (is there a hudfont line before?)");
  }
  std::vector<unsigned char> aTexels(std::size_t(iSide) * iSide * 4);
  if (!ImageUtils::DecompressTGA(aFile.data(), unsigned(aFile.size()), iSide, iSide, aTexels.data())) {
    return oBuild.Bad(oLine, "the font's texture does not read");
  }
  unsigned int const iCell = iSide / 16, iDot = iCell / 8;
  for (unsigned int iDigit = 0; iDigit < 10; ++iDigit) {
    unsigned int const iGlyph = '0' + iDigit;
    unsigned int const x0 = (iGlyph % 16) * iCell + iDot, yTop = (iGlyph / 16) * iCell + iDot;
    for (unsigned int y = 0; y < 7 * iDot; ++y) {
      for (unsigned int x = 0; x < 5 * iDot; ++x) {
        if (!(kDigits[iDigit][y / iDot] & (0x10u >> (x / iDot)))) continue;
        // Rows from the bottom, as v runs.
        unsigned int const iRow = iSide - 1 - (yTop + y);
        aTexels[(std::size_t(iRow) * iSide + x0 + x) * 4 + 3] = 255;
      }
    }
  }
  if (!ImageUtils::WriteTGA(sPath.c_str(), iSide, iSide, 4, aTexels.data(), false, false)) {
    return oBuild.Bad(oLine, "the font's texture is not written");
  }
  auto* pFont = static_cast<GFXFont*>(oBuild.pFactory->GetResource(Resource::kTypeFont, oLine[1].c_str()));
  if (!pFont) return oBuild.Bad(oLine, "no such font");
  // A digit is as wide as a capital and its gap.
  for (unsigned int iDigit = 0; iDigit < 10; ++iDigit) {
    pFont->StaticFontSetGlyphWidth(static_cast<unsigned char>('0' + iDigit), float(6 * iDot) / float(iCell));
  }
  bool const bSaved = pFont->Save();
  pFont->Release();
  return bSaved || oBuild.Bad(oLine, "the font is not written");
}

LineKinds::Registration const oKinds({
    {"huddigits", Phase::kResources, &DigitsLine},
});

}  // namespace
}  // namespace VoxDemo
