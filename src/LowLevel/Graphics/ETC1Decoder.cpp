#include "LowLevel/Graphics/ETC1Decoder.h"

#include <cstddef>
#include <cstring>

// A block is two sub-blocks of 2 x 4 pixels (side by side) or, with the flip bit, 4 x 2 (one above
// the other), each with a base colour and one row of the modifier table. Base colours come as two
// 4-bit colours, or (differential mode) as a 5-bit colour and a signed 3-bit difference to it. Each
// pixel's two-bit index, taken column by column, picks +small, +large, -small or -large of its row.

namespace Veldra::EngineCore {

namespace {

constexpr int kModifiers[8][2] = {{2, 8}, {5, 17}, {9, 29}, {13, 42}, {18, 60}, {24, 80}, {33, 106}, {47, 183}};

inline int Expand4(int c) { return c * 17; }
inline int Expand5(int c) { return (c << 3) | (c >> 2); }
inline unsigned char Clamp(int v) { return static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v); }

}  // namespace

void DecodeETC1Block(unsigned char const* pBlock, unsigned char* pOutput, unsigned int iPixelStride,
                     unsigned int iRowStride) {
  int aBase[2][3];
  bool const bDifferential = (pBlock[3] & 2) != 0;
  bool const bFlip = (pBlock[3] & 1) != 0;
  for (int c = 0; c < 3; ++c) {
    int iByte = pBlock[c];
    if (bDifferential) {
      int iFirst = iByte >> 3;
      int iDifference = (iByte & 4) ? (iByte & 7) - 8 : (iByte & 7);
      // A sum outside 0 to 31 is not valid ETC1; its low five bits are taken.
      aBase[0][c] = Expand5(iFirst);
      aBase[1][c] = Expand5((iFirst + iDifference) & 31);
    } else {
      aBase[0][c] = Expand4(iByte >> 4);
      aBase[1][c] = Expand4(iByte & 15);
    }
  }
  int const* aTable[2] = {kModifiers[pBlock[3] >> 5], kModifiers[(pBlock[3] >> 2) & 7]};
  unsigned int const iHigh = (unsigned(pBlock[4]) << 8) | pBlock[5];
  unsigned int const iLow = (unsigned(pBlock[6]) << 8) | pBlock[7];
  for (unsigned int x = 0; x < 4; ++x) {
    for (unsigned int y = 0; y < 4; ++y) {
      unsigned int const iBit = x * 4 + y;
      unsigned int const iIndex = (((iHigh >> iBit) & 1) << 1) | ((iLow >> iBit) & 1);
      int const iSub = bFlip ? (y >= 2) : (x >= 2);
      int const iStep = aTable[iSub][iIndex & 1];
      int const iModifier = (iIndex & 2) ? -iStep : iStep;
      unsigned char* pPixel = pOutput + y * iRowStride + x * iPixelStride;
      for (int c = 0; c < 3; ++c) pPixel[c] = Clamp(aBase[iSub][c] + iModifier);
    }
  }
}

unsigned int DecompressETC1Image(unsigned char const* pBlocks, unsigned int& iWidth, unsigned int& iHeight,
                                 unsigned char* pOutput) {
  if (!pBlocks || !pOutput || !iWidth || !iHeight) return 0;
  unsigned int const iBlocksX = (iWidth + 3) / 4, iBlocksY = (iHeight + 3) / 4;
  unsigned char aBlock[4 * 4 * 4];
  for (unsigned int by = 0; by < iBlocksY; ++by) {
    for (unsigned int bx = 0; bx < iBlocksX; ++bx) {
      DecodeETC1Block(pBlocks + (std::size_t(by) * iBlocksX + bx) * 8, aBlock, 4, 16);
      for (unsigned int y = 0; y < 4 && by * 4 + y < iHeight; ++y) {
        for (unsigned int x = 0; x < 4 && bx * 4 + x < iWidth; ++x) {
          unsigned char* pPixel = pOutput + ((std::size_t(by) * 4 + y) * iWidth + bx * 4 + x) * 4;
          std::memcpy(pPixel, aBlock + y * 16 + x * 4, 3);
          pPixel[3] = 255;
        }
      }
    }
  }
  return iBlocksX * iBlocksY * 8;
}

}  // namespace Veldra::EngineCore
