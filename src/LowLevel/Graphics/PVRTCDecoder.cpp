#include "LowLevel/Graphics/PVRTCDecoder.h"

#include <cstdint>
#include <cstring>

#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Memory.h"

// Each pixel lies between the centres of four words, P (up left), Q (up right), R (down left) and S
// (down right). Its two colours are those of the four words' colours A and B, interpolated bilinearly
// in fixed point and widened to 8 bits; its modulation m (0 to 8) blends them: (A (8 - m) + B m) / 8.
// The image is decoded one such quad of four words at a time, wrapping round at the edges, so every
// pixel is written once.

namespace Veldra::EngineCore {

namespace {

constexpr unsigned int kWordHeight = 4;

struct Word {
  std::uint32_t iModulation;
  std::uint32_t iColour;
};

// A colour of 5-bit red, green and blue and 4-bit alpha.
struct Colour {
  int r, g, b, a;
};

// Colour A: the low half of the colour word above its mode bit; opaque when bit 15 is set (blue has
// 4 bits, its top repeated below), else 3-bit alpha and 4-4-3 colour, each widened by its top bits.
Colour UnpackColourA(std::uint32_t c) {
  if (c & 0x8000) {
    return {int((c & 0x7C00) >> 10), int((c & 0x3E0) >> 5), int((c & 0x1E) | ((c & 0x1E) >> 4)), 0xF};
  }
  return {int(((c & 0xF00) >> 7) | ((c & 0xF00) >> 11)), int(((c & 0xF0) >> 3) | ((c & 0xF0) >> 7)),
          int(((c & 0xE) << 1) | ((c & 0xE) >> 2)), int((c & 0x7000) >> 11)};
}

// Colour B: the high half; opaque when bit 31 is set, else 3-bit alpha and 4-4-4 colour.
Colour UnpackColourB(std::uint32_t c) {
  if (c & 0x80000000u) {
    return {int((c & 0x7C000000) >> 26), int((c & 0x3E00000) >> 21), int((c & 0x1F0000) >> 16), 0xF};
  }
  return {int(((c & 0xF000000) >> 23) | ((c & 0xF000000) >> 27)), int(((c & 0xF00000) >> 19) | ((c & 0xF00000) >> 23)),
          int(((c & 0xF0000) >> 15) | ((c & 0xF0000) >> 19)), int((c & 0x70000000) >> 27)};
}

// The word's place in the data: the bits of x and y interleaved (y's lower) over the smaller
// dimension, the larger index's remaining bits above them.
std::uint32_t Twiddle(std::uint32_t iXWords, std::uint32_t iYWords, std::uint32_t x, std::uint32_t y) {
  std::uint32_t iMinimum = iXWords;
  std::uint32_t iHigh = y;
  if (iYWords < iXWords) {
    iMinimum = iYWords;
    iHigh = x;
  }
  std::uint32_t iResult = 0;
  unsigned int iShift = 0;
  for (std::uint32_t iBit = 1; iBit < iMinimum; iBit <<= 1, ++iShift) {
    if (y & iBit) iResult |= 1u << (2 * iShift);
    if (x & iBit) iResult |= 2u << (2 * iShift);
  }
  return iResult | ((iHigh >> iShift) << (2 * iShift));
}

// The modulations of a quad of four words, [row][column]: values 0 to 8 (4-bit punch-through
// pixels carry 10 more), and each pixel's word mode.
struct Modulation {
  int aValue[2 * kWordHeight][16];
  int aMode[2 * kWordHeight][16];
};

void UnpackModulation(Word const& oWord, unsigned int iOffsetX, unsigned int iOffsetY, bool b2BitMode,
                      Modulation& oModulation) {
  int iMode = int(oWord.iColour & 1);
  std::uint32_t iBits = oWord.iModulation;
  if (!b2BitMode) {
    for (unsigned int y = 0; y < 4; ++y) {
      for (unsigned int x = 0; x < 4; ++x, iBits >>= 2) {
        int iValue = int(iBits & 3);
        // Punch-through mode maps 0, 1, 2, 3 to 0, 4, 4 with alpha 0, 8; the plain one to 0, 3, 5, 8.
        if (iMode) iValue = iValue == 1 ? 4 : iValue == 2 ? 14 : iValue == 3 ? 8 : 0;
        else iValue = iValue * 3 - (iValue > 1 ? 1 : 0);
        oModulation.aValue[iOffsetY + y][iOffsetX + x] = iValue;
        oModulation.aMode[iOffsetY + y][iOffsetX + x] = iMode;
      }
    }
    return;
  }
  if (!iMode) {
    // One bit a pixel: 0 or 3 of the stored values.
    for (unsigned int y = 0; y < 4; ++y) {
      for (unsigned int x = 0; x < 8; ++x, iBits >>= 1) {
        oModulation.aValue[iOffsetY + y][iOffsetX + x] = (iBits & 1) ? 3 : 0;
        oModulation.aMode[iOffsetY + y][iOffsetX + x] = 0;
      }
    }
    return;
  }
  // Two bits for half the pixels, in a checkerboard; the others come from their neighbours. The
  // first stored pixel's low bit says whether that is from both directions (mode 1) or from one;
  // then the centre pixel's low bit (bit 20) says which: vertical (3) or horizontal (2). Both bits
  // borrowed are filled from their pixel's high bit, as if every stored value had two.
  if (iBits & 1) {
    iMode = (iBits & (1u << 20)) ? 3 : 2;
    if (iBits & (1u << 21)) iBits |= 1u << 20;
    else iBits &= ~(1u << 20);
  }
  if (iBits & 2) iBits |= 1;
  else iBits &= ~1u;
  for (unsigned int y = 0; y < 4; ++y) {
    for (unsigned int x = 0; x < 8; ++x) {
      oModulation.aMode[iOffsetY + y][iOffsetX + x] = iMode;
      if (((x ^ y) & 1) == 0) {
        oModulation.aValue[iOffsetY + y][iOffsetX + x] = int(iBits & 3);
        iBits >>= 2;
      }
    }
  }
}

int GetModulation(Modulation const& oModulation, unsigned int x, unsigned int y, bool b2BitMode) {
  if (!b2BitMode) return oModulation.aValue[y][x];
  static int const kLevels[4] = {0, 3, 5, 8};
  auto Level = [&](unsigned int iX, unsigned int iY) { return kLevels[oModulation.aValue[iY][iX]]; };
  int iMode = oModulation.aMode[y][x];
  if (iMode == 0 || ((x ^ y) & 1) == 0) return Level(x, y);
  if (iMode == 1) return (Level(x, y - 1) + Level(x, y + 1) + Level(x - 1, y) + Level(x + 1, y) + 2) / 4;
  if (iMode == 2) return (Level(x - 1, y) + Level(x + 1, y) + 1) / 2;
  return (Level(x, y - 1) + Level(x, y + 1) + 1) / 2;
}

// One channel at (x, y) of the quad, in fixed point: the corners' values times 4 x word width.
inline int Interpolate(int p, int q, int r, int s, int x, int y, int iWordWidth) {
  int iTop = iWordWidth * p + x * (q - p);
  int iBottom = iWordWidth * r + x * (s - r);
  return 4 * iTop + y * (iBottom - iTop);
}

// The quad's interpolated colour channel widened to 8 bits.
inline int WidenColour(int v, bool b2BitMode) { return b2BitMode ? (v >> 7) + (v >> 2) : (v >> 6) + (v >> 1); }
inline int WidenAlpha(int v, bool b2BitMode) { return b2BitMode ? (v >> 5) + (v >> 1) : (v >> 4) + v; }

void DecodeWords(unsigned char* pOutput, unsigned char const* pData, bool b2BitMode, unsigned int iWidth,
                 unsigned int iHeight) {
  int const iWordWidth = b2BitMode ? 8 : 4;
  int const iWordHeight = int(kWordHeight);
  int const iXWords = int(iWidth) / iWordWidth;
  int const iYWords = int(iHeight) / iWordHeight;
  auto Wrap = [](int i, int n) { return (i + n) % n; };
  auto ReadWord = [&](int x, int y) {
    std::uint32_t iOffset = Twiddle(std::uint32_t(iXWords), std::uint32_t(iYWords), std::uint32_t(x), std::uint32_t(y)) * 8;
    Word oWord;
    std::memcpy(&oWord.iModulation, pData + iOffset, 4);
    std::memcpy(&oWord.iColour, pData + iOffset + 4, 4);
    return oWord;
  };

  Modulation oModulation{};
  for (int iWordY = -1; iWordY < iYWords - 1; ++iWordY) {
    for (int iWordX = -1; iWordX < iXWords - 1; ++iWordX) {
      int const x0 = Wrap(iWordX, iXWords), x1 = Wrap(iWordX + 1, iXWords);
      int const y0 = Wrap(iWordY, iYWords), y1 = Wrap(iWordY + 1, iYWords);
      Word const P = ReadWord(x0, y0), Q = ReadWord(x1, y0), R = ReadWord(x0, y1), S = ReadWord(x1, y1);
      UnpackModulation(P, 0, 0, b2BitMode, oModulation);
      UnpackModulation(Q, unsigned(iWordWidth), 0, b2BitMode, oModulation);
      UnpackModulation(R, 0, kWordHeight, b2BitMode, oModulation);
      UnpackModulation(S, unsigned(iWordWidth), kWordHeight, b2BitMode, oModulation);
      Colour const aA[4] = {UnpackColourA(P.iColour), UnpackColourA(Q.iColour), UnpackColourA(R.iColour),
                            UnpackColourA(S.iColour)};
      Colour const aB[4] = {UnpackColourB(P.iColour), UnpackColourB(Q.iColour), UnpackColourB(R.iColour),
                            UnpackColourB(S.iColour)};

      for (int y = 0; y < iWordHeight; ++y) {
        // From P's centre: the pixel's place in the image, round its edges.
        unsigned int iRow = unsigned(Wrap(y0 * iWordHeight + iWordHeight / 2 + y, int(iHeight)));
        for (int x = 0; x < iWordWidth; ++x) {
          int iModulation = GetModulation(oModulation, unsigned(x + iWordWidth / 2), unsigned(y + iWordHeight / 2), b2BitMode);
          bool bPunchThrough = iModulation > 10;
          if (bPunchThrough) iModulation -= 10;
          auto Channel = [&](int Colour::*pChannel, bool bAlpha) {
            int a = Interpolate(aA[0].*pChannel, aA[1].*pChannel, aA[2].*pChannel, aA[3].*pChannel, x, y, iWordWidth);
            int b = Interpolate(aB[0].*pChannel, aB[1].*pChannel, aB[2].*pChannel, aB[3].*pChannel, x, y, iWordWidth);
            a = bAlpha ? WidenAlpha(a, b2BitMode) : WidenColour(a, b2BitMode);
            b = bAlpha ? WidenAlpha(b, b2BitMode) : WidenColour(b, b2BitMode);
            return static_cast<unsigned char>((a * (8 - iModulation) + b * iModulation) / 8);
          };
          unsigned int iColumn = unsigned(Wrap(x0 * iWordWidth + iWordWidth / 2 + x, int(iWidth)));
          unsigned char* pPixel = pOutput + (std::size_t(iRow) * iWidth + iColumn) * 4;
          pPixel[0] = Channel(&Colour::r, false);
          pPixel[1] = Channel(&Colour::g, false);
          pPixel[2] = Channel(&Colour::b, false);
          pPixel[3] = bPunchThrough ? 0 : Channel(&Colour::a, true);
        }
      }
    }
  }
}

}  // namespace

unsigned int GetPVRTCDataSize(unsigned int iWidth, unsigned int iHeight, bool b2BitMode) {
  if (!Math::IsPowerOf2(iWidth) || !Math::IsPowerOf2(iHeight)) return 0;
  unsigned long long iTrueWidth = iWidth < (b2BitMode ? 16u : 8u) ? (b2BitMode ? 16u : 8u) : iWidth;
  unsigned long long iTrueHeight = iHeight < 8u ? 8u : iHeight;
  unsigned long long iSize = iTrueWidth * iTrueHeight / (b2BitMode ? 4 : 2);
  return iSize > 0xFFFFFFFFull ? 0 : static_cast<unsigned int>(iSize);
}

bool DecodePVRTC(unsigned char* pOutput, void const* pData, bool b2BitMode, unsigned int iWidth, unsigned int iHeight) {
  if (!pOutput || !pData || GetPVRTCDataSize(iWidth, iHeight, b2BitMode) == 0) return false;
  unsigned int const iTrueWidth = iWidth < (b2BitMode ? 16u : 8u) ? (b2BitMode ? 16u : 8u) : iWidth;
  unsigned int const iTrueHeight = iHeight < 8u ? 8u : iHeight;
  auto const* pBytes = static_cast<unsigned char const*>(pData);
  if (iTrueWidth == iWidth && iTrueHeight == iHeight) {
    DecodeWords(pOutput, pBytes, b2BitMode, iWidth, iHeight);
    return true;
  }
  // Smaller than two words each way: decoded whole, then the image's part copied out.
  unsigned char* pWork = nullptr;
  if (!AllocArray(iTrueWidth * iTrueHeight * 4, pWork)) return false;
  DecodeWords(pWork, pBytes, b2BitMode, iTrueWidth, iTrueHeight);
  for (unsigned int y = 0; y < iHeight; ++y) {
    std::memcpy(pOutput + std::size_t(y) * iWidth * 4, pWork + std::size_t(y) * iTrueWidth * 4, std::size_t(iWidth) * 4);
  }
  FreeArray(pWork);
  return true;
}

bool DecompressPVRTC(void const* pData, bool b2BitMode, unsigned int iWidth, unsigned int iHeight,
                     unsigned char* pOutput) {
  return DecodePVRTC(pOutput, pData, b2BitMode, iWidth, iHeight);
}

}  // namespace Veldra::EngineCore
