// The block decoders of ImageUtils: S3TC (DXT1, DXT3, DXT5) and ETC1, 4 x 4 pixels a block.
//
// An S3TC colour half is two 5:6:5 colours c0 and c1, widened by shifting alone, and a 32-bit word of
// two-bit indices into a palette of four: c0, c1 and two colours between them, or (DXT1 with
// c0 <= c1) their average and black.

#include <cstddef>
#include <cstring>

#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Graphics/ETC1Decoder.h"

namespace Veldra::EngineCore {

namespace {

// Puts two bytes together low byte first, whatever the host's byte order or the pointer's
// alignment: 0x34, 0x12 gives 0x1234.
inline unsigned int Read16(unsigned char const* p) { return p[0] | (unsigned(p[1]) << 8); }

// The four palette colours of a colour half, R, G, B.
void MakeColourPalette(unsigned char const* pHalf, bool bThreeColourMode, unsigned char (&aPalette)[4][3]) {
  unsigned int const c0 = Read16(pHalf), c1 = Read16(pHalf + 2);
  for (int i = 0; i < 2; ++i) {
    unsigned int const c = i ? c1 : c0;
    // Red sits in the top five bits, green in the middle six, blue in the low five. The vacated
    // low bits stay zero, so 0xFFFF becomes 248, 252, 248 rather than full white.
    aPalette[i][0] = static_cast<unsigned char>((c >> 8) & 0xF8);
    aPalette[i][1] = static_cast<unsigned char>((c >> 3) & 0xFC);
    aPalette[i][2] = static_cast<unsigned char>((c << 3) & 0xFF);
  }
  for (int k = 0; k < 3; ++k) {
    int const e0 = aPalette[0][k], e1 = aPalette[1][k];
    // The packed 16-bit words are compared, not the widened channels, so one choice holds for all
    // three channels. Without bThreeColourMode the order of c0 and c1 does not matter.
    if (!bThreeColourMode || c0 > c1) {
      // Adding 1 before dividing by 3 rounds to the nearest: 248 and 0 give 165 and 83.
      aPalette[2][k] = static_cast<unsigned char>((2 * e0 + e1 + 1) / 3);
      aPalette[3][k] = static_cast<unsigned char>((e0 + 2 * e1 + 1) / 3);
    } else {
      aPalette[2][k] = static_cast<unsigned char>((e0 + e1) / 2);
      aPalette[3][k] = 0;
    }
  }
}

// The alpha palette of a DXT5 block.
void MakeAlphaPalette(int a0, int a1, unsigned char (&aPalette)[8]) {
  aPalette[0] = static_cast<unsigned char>(a0);
  aPalette[1] = static_cast<unsigned char>(a1);
  // The order of the two ends selects the palette. With a0 > a1 six values lie between them: 255
  // and 0 give 219 first and 36 last. Otherwise, equal ends included, four lie between and the
  // last two entries are fixed at 0 and 255.
  if (a0 > a1) {
    for (int i = 1; i <= 6; ++i) aPalette[i + 1] = static_cast<unsigned char>(((7 - i) * a0 + i * a1 + 3) / 7);
  } else {
    for (int i = 1; i <= 4; ++i) aPalette[i + 1] = static_cast<unsigned char>(((5 - i) * a0 + i * a1 + 2) / 5);
    aPalette[6] = 0;
    aPalette[7] = 255;
  }
}

enum class BlockKind { kDXT1, kDXT3, kDXT5 };

// Walks the blocks row by row, builds each block's palettes and writes its pixels into a tightly
// packed image. The caller must supply every block, partly covered edge blocks included, and room
// for width x height pixels, as neither buffer's size is passed.
template <BlockKind eKind>
bool DecodeDXT(unsigned short iWidth, unsigned short iHeight, void const* pBlocks, unsigned char* pOutput) {
  if (!pBlocks || !pOutput || !iWidth || !iHeight) return false;
  constexpr unsigned int kBlockSize = eKind == BlockKind::kDXT1 ? 8 : 16;
  // DXT1 is written as three bytes a pixel without alpha, the other two as four.
  constexpr unsigned int kPixelSize = eKind == BlockKind::kDXT1 ? 3 : 4;
  // Rounded up, since an edge block is stored whole: a width of 5 takes two blocks a row.
  unsigned int const iBlocksX = (iWidth + 3u) / 4, iBlocksY = (iHeight + 3u) / 4;
  auto const* pBlock = static_cast<unsigned char const*>(pBlocks);
  for (unsigned int by = 0; by < iBlocksY; ++by) {
    for (unsigned int bx = 0; bx < iBlocksX; ++bx, pBlock += kBlockSize) {
      // The colour half is the last 8 bytes of a block: offset 0 for DXT1, offset 8 after the
      // alpha half of the others.
      unsigned char const* pColour = pBlock + (kBlockSize - 8);
      unsigned char aColours[4][3];
      MakeColourPalette(pColour, eKind == BlockKind::kDXT1, aColours);
      unsigned int const iIndices = Read16(pColour + 4) | (Read16(pColour + 6) << 16);
      unsigned char aAlphas[8];
      unsigned long long iAlphaIndices = 0;
      if constexpr (eKind == BlockKind::kDXT5) {
        MakeAlphaPalette(pBlock[0], pBlock[1], aAlphas);
        // Six bytes make 48 bits, 16 indices of three bits. The cast comes before the shift
        // because shifts reach 40.
        for (int i = 0; i < 6; ++i) iAlphaIndices |= static_cast<unsigned long long>(pBlock[2 + i]) << (8 * i);
      }
      for (unsigned int y = 0; y < 4; ++y) {
        unsigned int const iRow = by * 4 + y;
        // Rows and columns beyond the picture are dropped here and below, so an edge block cannot
        // write outside it or into the next row.
        if (iRow >= iHeight) break;
        for (unsigned int x = 0; x < 4; ++x) {
          unsigned int const iColumn = bx * 4 + x;
          if (iColumn >= iWidth) break;
          unsigned int const i = y * 4 + x;
          unsigned char* pPixel = pOutput + (std::size_t(iRow) * iWidth + iColumn) * kPixelSize;
          std::memcpy(pPixel, aColours[(iIndices >> (2 * i)) & 3], 3);
          if constexpr (eKind == BlockKind::kDXT3) {
            // Each row has a 16-bit word of four 4-bit alphas, leftmost pixel lowest. Times 17
            // spreads 0..15 over 0..255 exactly: 8 gives 136, 15 gives 255.
            pPixel[3] = static_cast<unsigned char>(((Read16(pBlock + 2 * y) >> (4 * x)) & 0xF) * 17);
          } else if constexpr (eKind == BlockKind::kDXT5) {
            pPixel[3] = aAlphas[(iAlphaIndices >> (3 * i)) & 7];
          }
        }
      }
    }
  }
  return true;
}

}  // namespace

bool ImageUtils::DecompressDXT1(unsigned short iWidth, unsigned short iHeight, void const* pBlocks, unsigned char* pOutput) {
  return DecodeDXT<BlockKind::kDXT1>(iWidth, iHeight, pBlocks, pOutput);
}

bool ImageUtils::DecompressDXT3(unsigned short iWidth, unsigned short iHeight, void const* pBlocks, unsigned char* pOutput) {
  return DecodeDXT<BlockKind::kDXT3>(iWidth, iHeight, pBlocks, pOutput);
}

bool ImageUtils::DecompressDXT5(unsigned short iWidth, unsigned short iHeight, void const* pBlocks, unsigned char* pOutput) {
  return DecodeDXT<BlockKind::kDXT5>(iWidth, iHeight, pBlocks, pOutput);
}

bool ImageUtils::DecompressETC1(unsigned short iWidth, unsigned short iHeight, void const* pBlocks, unsigned char* pOutput) {
  if (!pBlocks || !pOutput || !iWidth || !iHeight) return false;
  unsigned int const iBlocksX = iWidth / 4u, iBlocksY = iHeight / 4u;
  std::size_t const iRowStride = std::size_t(iWidth) * 3;
  auto const* pBlock = static_cast<unsigned char const*>(pBlocks);
  for (unsigned int by = 0; by < iBlocksY; ++by) {
    for (unsigned int bx = 0; bx < iBlocksX; ++bx, pBlock += 8) {
      // A block's corner lies by * 4 rows down and bx * 12 bytes in: for a width of 8, block (1,
      // 1) starts at 4 * 24 + 12 = 108.
      DecodeETC1Block(pBlock, pOutput + by * 4 * iRowStride + bx * 4 * 3, 3, static_cast<unsigned int>(iRowStride));
    }
  }
  return true;
}

}  // namespace Veldra::EngineCore
