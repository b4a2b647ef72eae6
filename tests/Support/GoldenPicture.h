#pragma once
// The picture tests' goldens: a drawn picture compared with its Targa file in the test's golden
// folder, where at most one pixel in 200 may have a channel off by more than 3 (drivers round
// differently). Goldens change only on an explicit switch: VOX_WRITE_GOLDENS=1 writes the picture
// instead of comparing it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LowLevel/Core/ImageUtils.h"

namespace Veldra::Testing {

// RGB rows, bottom row first, against the golden file of that path.
inline void CompareWithGolden(std::vector<unsigned char> const& aPixels, unsigned int iWidth, unsigned int iHeight,
                              std::string const& sGolden) {
  using EngineCore::ImageUtils;
  char const* pWrite = getenv("VOX_WRITE_GOLDENS");
  if (pWrite && std::string(pWrite) == "1") {
    ASSERT_TRUE(ImageUtils::WriteTGA(sGolden.c_str(), iWidth, iHeight, 3, aPixels.data(), false, false));
    return;
  }
  std::ifstream oFile(sGolden, std::ios::binary);
  ASSERT_TRUE(oFile) << "no golden " << sGolden << " (VOX_WRITE_GOLDENS=1 writes it)";
  std::vector<unsigned char> const aFile((std::istreambuf_iterator<char>(oFile)), std::istreambuf_iterator<char>());
  std::vector<unsigned char> aGolden(std::size_t(iWidth) * iHeight * 3);
  ASSERT_TRUE(ImageUtils::DecompressTGA(aFile.data(), unsigned(aFile.size()), iWidth, iHeight, aGolden.data()));
  unsigned int iOff = 0;
  for (unsigned int i = 0; i < iWidth * iHeight; ++i) {
    for (unsigned int c = 0; c < 3; ++c) {
      if (std::abs(int(aPixels[i * 3 + c]) - int(aGolden[i * 3 + c])) > 3) {
        ++iOff;
        break;
      }
    }
  }
  EXPECT_LE(iOff, iWidth * iHeight / 200) << iOff << " pixels differ from " << sGolden;
}

// 0xRRGGBB pixels, bottom row first, of a square picture of that side.
inline void CompareWithGolden(std::vector<unsigned int> const& aPixels, unsigned int iSide, std::string const& sGolden) {
  ASSERT_EQ(aPixels.size(), std::size_t(iSide) * iSide);
  std::vector<unsigned char> aBytes;
  for (unsigned int p : aPixels) {
    for (int iShift : {16, 8, 0}) aBytes.push_back(static_cast<unsigned char>(p >> iShift));
  }
  CompareWithGolden(aBytes, iSide, iSide, sGolden);
}

}  // namespace Veldra::Testing
