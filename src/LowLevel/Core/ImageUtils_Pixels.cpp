// The pixel operations of ImageUtils: layout conversion, resizing, compositing, quarter turns,
// mirroring and the 16-bit 5:6:5 packing.

#include <cstddef>
#include <cstring>

#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

namespace {

// Where each channel sits in a pixel of a format; iFourth is the alpha or ignored byte, -1 for none.
struct Layout {
  int iSize, iRed, iGreen, iBlue, iFourth;
};

// Indexed by the PixelFormat value, so the order of the rows must follow the enumeration. Row 0 is
// a filler that the range checks keep from being used. Formats with alpha and those with an
// ignored byte have equal rows, so that byte is carried over as if it were alpha.
constexpr Layout kLayouts[11] = {
    {0, 0, 0, 0, -1},                                          //
    {3, 0, 1, 2, -1}, {3, 2, 1, 0, -1},                        // R8G8B8, B8G8R8
    {4, 0, 1, 2, 3},  {4, 0, 1, 2, 3},                         // R8G8B8A8, R8G8B8X8
    {4, 2, 1, 0, 3},  {4, 2, 1, 0, 3},                         // B8G8R8A8, B8G8R8X8
    {4, 1, 2, 3, 0},  {4, 1, 2, 3, 0},                         // A8R8G8B8, X8R8G8B8
    {4, 3, 2, 1, 0},  {4, 3, 2, 1, 0},                         // A8B8G8R8, X8B8G8R8
};

// The pairs are not symmetric: formats 1 to 3 convert to everything, 7 to 10 to everything but 5
// and 6, and 4 to 6 to nothing. So 3 to 5 is taken and 5 to 3 refused. Convert deals with equal
// formats before it asks.
bool IsConvertible(int iSource, int iDest) {
  if (iSource < 1 || iSource > 10 || iDest < 1 || iDest > 10) return false;
  if (iSource <= 3) return true;
  if (iSource >= 7) return iDest != 5 && iDest != 6;
  return false;
}

// All channels are read before the first is written, so pIn and pOut may be the same pixel. A
// source without a fourth byte counts as opaque, 255; a destination without one drops it.
inline void ConvertPixel(unsigned char const* pIn, Layout const& oIn, unsigned char* pOut, Layout const& oOut) {
  unsigned char const r = pIn[oIn.iRed], g = pIn[oIn.iGreen], b = pIn[oIn.iBlue];
  unsigned char const a = oIn.iFourth < 0 ? 255 : pIn[oIn.iFourth];
  pOut[oOut.iRed] = r;
  pOut[oOut.iGreen] = g;
  pOut[oOut.iBlue] = b;
  if (oOut.iFourth >= 0) pOut[oOut.iFourth] = a;
}

}  // namespace

// Both images are tightly packed, and pDest may be pSource if the buffer has room for the larger
// of the two layouts. False means that nothing was written.
bool ImageUtils::Convert(unsigned int iWidth, unsigned int iHeight, unsigned char const* pSource,
                         PixelFormat eSourceFormat, unsigned char* pDest, PixelFormat eDestFormat) {
  if (!pSource || !pDest || !iWidth || !iHeight) return false;
  std::size_t const iCount = std::size_t(iWidth) * iHeight;
  // Equal formats are copied whole, including those IsConvertible would refuse, such as 5 to 5.
  if (eSourceFormat == eDestFormat && eSourceFormat >= 1 && eSourceFormat <= 10) {
    if (pSource != pDest) std::memmove(pDest, pSource, iCount * kLayouts[eSourceFormat].iSize);
    return true;
  }
  if (!IsConvertible(eSourceFormat, eDestFormat)) return false;
  Layout const& oIn = kLayouts[eSourceFormat];
  Layout const& oOut = kLayouts[eDestFormat];
  // In one buffer a growing layout is rewritten from the last pixel, a shrinking one from the first,
  // so that no pixel is overwritten before it is read.
  if (oOut.iSize > oIn.iSize) {
    // From 3 to 4 bytes, pixel 1 lands on bytes 4 to 7 while pixel 2 is still to be read from
    // bytes 6 to 8, hence the backward run. The test decrements after comparing, so the unsigned
    // index ends cleanly after pixel 0.
    for (std::size_t i = iCount; i-- > 0;) ConvertPixel(pSource + i * oIn.iSize, oIn, pDest + i * oOut.iSize, oOut);
  } else {
    for (std::size_t i = 0; i < iCount; ++i) ConvertPixel(pSource + i * oIn.iSize, oIn, pDest + i * oOut.iSize, oOut);
  }
  return true;
}

// Every output pixel is the plain average of four source pixels, channel by channel, without
// weights. A null pointer or a zero size leaves pDest untouched. The output is tightly packed, and
// should not share memory with the source, which is read again as rows are written.
void ImageUtils::Resample(unsigned int iSourceWidth, unsigned int iSourceHeight, unsigned int iChannels,
                          unsigned char const* pSource, unsigned int iDestWidth, unsigned int iDestHeight,
                          unsigned char* pDest, unsigned int iSourceRowLength) {
  if (!pSource || !pDest || !iSourceWidth || !iSourceHeight || !iDestWidth || !iDestHeight || !iChannels) return;
  // The row length counts pixels, not bytes. Anything below the width, 0 included, means tightly
  // packed rows.
  std::size_t const iStride = std::size_t(iSourceRowLength > iSourceWidth ? iSourceRowLength : iSourceWidth) * iChannels;
  auto Sample = [&](unsigned int x, unsigned int y) { return pSource + y * iStride + std::size_t(x) * iChannels; };

  // Exact halving needs no float positions: each source pixel goes into exactly one output pixel.
  if (iSourceWidth == 2 * iDestWidth && iSourceHeight == 2 * iDestHeight) {
    for (unsigned int y = 0; y < iDestHeight; ++y) {
      for (unsigned int x = 0; x < iDestWidth; ++x) {
        unsigned char const* p00 = Sample(2 * x, 2 * y);
        unsigned char const* p10 = Sample(2 * x + 1, 2 * y);
        unsigned char const* p01 = Sample(2 * x, 2 * y + 1);
        unsigned char const* p11 = Sample(2 * x + 1, 2 * y + 1);
        unsigned char* pOut = pDest + (std::size_t(y) * iDestWidth + x) * iChannels;
        for (unsigned int c = 0; c < iChannels; ++c) {
          // The sum is formed in int, so up to 1020 fits; the shift rounds down, and 255, 255,
          // 255, 254 give 254.
          pOut[c] = static_cast<unsigned char>((p00[c] + p10[c] + p01[c] + p11[c]) >> 2);
        }
      }
    }
    return;
  }

  float const fRatioX = float(iSourceWidth) / float(iDestWidth);
  float const fRatioY = float(iSourceHeight) / float(iDestHeight);
  unsigned int const iLastX = iSourceWidth - 1, iLastY = iSourceHeight - 1;
  for (unsigned int y = 0; y < iDestHeight; ++y) {
    // The position is cut down to a whole row and paired with the next one: 3 rows to 2 has ratio
    // 1.5 and reads rows 0 and 1, then 1 and 2. At the edge both are held to the last row, which
    // then counts twice. At ratio 1 this is no copy, as each pixel is still averaged with its
    // neighbours.
    unsigned int y0 = static_cast<unsigned int>(fRatioY * float(y));
    unsigned int y1 = y0 + 1;
    if (y0 > iLastY) y0 = iLastY;
    if (y1 > iLastY) y1 = iLastY;
    for (unsigned int x = 0; x < iDestWidth; ++x) {
      unsigned int x0 = static_cast<unsigned int>(fRatioX * float(x));
      unsigned int x1 = x0 + 1;
      if (x0 > iLastX) x0 = iLastX;
      if (x1 > iLastX) x1 = iLastX;
      unsigned char const* p00 = Sample(x0, y0);
      unsigned char const* p10 = Sample(x1, y0);
      unsigned char const* p01 = Sample(x0, y1);
      unsigned char const* p11 = Sample(x1, y1);
      unsigned char* pOut = pDest + (std::size_t(y) * iDestWidth + x) * iChannels;
      for (unsigned int c = 0; c < iChannels; ++c) {
        pOut[c] = static_cast<unsigned char>((p00[c] + p10[c] + p01[c] + p11[c]) >> 2);
      }
    }
  }
}

// Draws the source over the destination with its top left pixel at (iX, iY), which may lie
// outside, and clips what falls beyond. Only the three formats named in Takes are drawn; with
// others the call does nothing.
void ImageUtils::BitBlt(unsigned int iSourceWidth, unsigned int iSourceHeight, PixelFormat eSourceFormat,
                        unsigned char const* pSource, int iX, int iY, unsigned int iDestWidth, unsigned int iDestHeight,
                        PixelFormat eDestFormat, unsigned char* pDest) {
  auto Takes = [](PixelFormat e) {
    return e == kPixelFormatB8G8R8 || e == kPixelFormatR8G8B8A8 || e == kPixelFormatB8G8R8A8;
  };
  if (!pSource || !pDest || !Takes(eSourceFormat) || !Takes(eDestFormat)) return;
  Layout const& oIn = kLayouts[eSourceFormat];
  Layout const& oOut = kLayouts[eDestFormat];
  for (unsigned int j = 0; j < iSourceHeight; ++j) {
    // Widened to 64 bits, as a negative iY plus an unsigned row would wrap. With iY = -2 source
    // rows 0 and 1 are skipped and row 2 lands on row 0.
    long long const y = static_cast<long long>(iY) + j;
    if (y < 0) continue;
    if (y >= iDestHeight) break;
    for (unsigned int i = 0; i < iSourceWidth; ++i) {
      long long const x = static_cast<long long>(iX) + i;
      if (x < 0) continue;
      if (x >= iDestWidth) break;
      unsigned char const* pIn = pSource + (std::size_t(j) * iSourceWidth + i) * oIn.iSize;
      unsigned char* pOut = pDest + (std::size_t(y) * iDestWidth + std::size_t(x)) * oOut.iSize;
      int const iSourceAlpha = oIn.iFourth < 0 ? 255 : pIn[oIn.iFourth];
      // A fully transparent source pixel leaves the destination as it is, its alpha included.
      if (iSourceAlpha == 0) continue;
      int const iDestAlpha = oOut.iFourth < 0 ? 255 : pOut[oOut.iFourth];
      int const aSource[3] = {pIn[oIn.iRed], pIn[oIn.iGreen], pIn[oIn.iBlue]};
      int const aOffsets[3] = {oOut.iRed, oOut.iGreen, oOut.iBlue};
      int iAlpha = iSourceAlpha;
      // t is the destination's alpha as seen through the source: alpha 128 over 255 gives 127 *
      // 255 / 255 = 127.
      int const t = (255 - iSourceAlpha) * iDestAlpha / 255;
      // Nothing of the destination shows, so the colour is copied and the source's alpha kept. t
      // can reach 0 by integer division alone: 254 over 100 gives 1 * 100 / 255 = 0.
      if (iDestAlpha == 0 || iSourceAlpha == 255 || t == 0) {
        for (int c = 0; c < 3; ++c) pOut[aOffsets[c]] = static_cast<unsigned char>(aSource[c]);
      } else {
        // The destination keeps its share t of what the source lets through.
        int const u = iSourceAlpha + t;
        // u cannot be 0, since the source alpha is above 0 here. With alpha 128 and t 127, u is
        // 255, and a source value of 200 over 100 gives about 150.2, stored as 150.
        float const w = float(t) / float(u), v = float(iSourceAlpha) / float(u);
        for (int c = 0; c < 3; ++c) {
          int const iDest = pOut[aOffsets[c]];
          // Equal values are left alone, because the cut to int after float weighting could lower
          // them by one.
          if (iDest != aSource[c]) pOut[aOffsets[c]] = static_cast<unsigned char>(int(float(iDest) * w + float(aSource[c]) * v));
        }
        iAlpha = u > 255 ? 255 : u;
      }
      if (oOut.iFourth >= 0) pOut[oOut.iFourth] = static_cast<unsigned char>(iAlpha);
    }
  }
}

// Turns the image by 90 degrees in its own buffer. Width and height change places, so the caller
// must treat the result as iHeight pixels wide. If the copy cannot be allocated the image stays
// unturned, and nothing reports it.
void ImageUtils::Rotate(unsigned int iWidth, unsigned int iHeight, unsigned int iBytesPerPixel, unsigned char* pPixels,
                        bool bNegative) {
  if (!pPixels || !iWidth || !iHeight || !iBytesPerPixel) return;
  unsigned long long iSize = static_cast<unsigned long long>(iWidth) * iHeight * iBytesPerPixel;
  unsigned char* pCopy = nullptr;
  // AllocArray is given a 32-bit count, so a larger size is turned away before the cast could cut
  // it.
  if (iSize > 0xFFFFFFFFull || !AllocArray(static_cast<unsigned int>(iSize), pCopy)) return;
  std::memcpy(pCopy, pPixels, iSize);
  // Output row i, column j (rows of iHeight pixels, iWidth rows).
  for (unsigned int i = 0; i < iWidth; ++i) {
    for (unsigned int j = 0; j < iHeight; ++j) {
      // With rows ABC and DEF, top first, the result is DA, EB, FC, a clockwise turn; with
      // bNegative it is CF, BE, AD, the opposite one.
      unsigned int iInRow = bNegative ? j : iHeight - 1 - j;
      unsigned int iInColumn = bNegative ? iWidth - 1 - i : i;
      std::memcpy(pPixels + (std::size_t(i) * iHeight + j) * iBytesPerPixel,
                  pCopy + (std::size_t(iInRow) * iWidth + iInColumn) * iBytesPerPixel, iBytesPerPixel);
    }
  }
  FreeArray(pCopy);
}

// Works in place: bVertical exchanges top and bottom, otherwise each row is mirrored left to
// right. Either way whole pixels move, so their bytes keep their order.
void ImageUtils::Flip(unsigned int iWidth, unsigned int iHeight, unsigned int iBytesPerPixel, unsigned char* pPixels,
                      bool bVertical) {
  if (!pPixels || !iWidth || !iHeight || !iBytesPerPixel) return;
  std::size_t const iRowBytes = std::size_t(iWidth) * iBytesPerPixel;
  if (bVertical) {
    // Rows exchanged in pairs through one row of room.
    unsigned char* pRow = nullptr;
    if (iRowBytes > 0xFFFFFFFFull || !AllocArray(static_cast<unsigned int>(iRowBytes), pRow)) return;
    // Half the rows suffice, as each step places two; the middle row of an odd height stays.
    for (unsigned int y = 0; y < iHeight / 2; ++y) {
      unsigned char* pTop = pPixels + y * iRowBytes;
      unsigned char* pBottom = pPixels + (iHeight - 1 - y) * iRowBytes;
      std::memcpy(pRow, pTop, iRowBytes);
      std::memcpy(pTop, pBottom, iRowBytes);
      std::memcpy(pBottom, pRow, iRowBytes);
    }
    FreeArray(pRow);
    return;
  }
  unsigned char aPixel[256];
  // A pixel must fit the local buffer used for the exchange; larger ones leave the image
  // unchanged.
  if (iBytesPerPixel > sizeof(aPixel)) return;
  for (unsigned int y = 0; y < iHeight; ++y) {
    unsigned char* pRow = pPixels + y * iRowBytes;
    for (unsigned int x = 0; x < iWidth / 2; ++x) {
      unsigned char* pLeft = pRow + std::size_t(x) * iBytesPerPixel;
      unsigned char* pRight = pRow + std::size_t(iWidth - 1 - x) * iBytesPerPixel;
      std::memcpy(aPixel, pLeft, iBytesPerPixel);
      std::memcpy(pLeft, pRight, iBytesPerPixel);
      std::memcpy(pRight, aPixel, iBytesPerPixel);
    }
  }
}

// iStride is the distance in bytes from one source pixel to the next, not from row to row: 4 steps
// over a fourth byte. Three bytes are read at each step, and the output is packed.
bool ImageUtils::CompressR5G6B5(unsigned int iWidth, unsigned int iHeight, unsigned int iStride,
                                unsigned char const* pSource, unsigned short* pOutput) {
  if (!pSource || !pOutput) return true;
  std::size_t const iCount = std::size_t(iWidth) * iHeight;
  for (std::size_t i = 0; i < iCount; ++i) {
    unsigned char const* p = pSource + i * iStride;
    // The low bits are cut, not rounded: 255, 128, 8 become 31, 32, 1, packed as 0xFC01.
    pOutput[i] = static_cast<unsigned short>((p[0] >> 3) << 11 | (p[1] >> 2) << 5 | (p[2] >> 3));
  }
  return true;
}

// Mirrors CompressR5G6B5, with iStride now the step in bytes between output pixels. Bytes after
// the third are not written, so a fourth channel keeps what it held.
bool ImageUtils::DecompressR5G6B5(unsigned int iWidth, unsigned int iHeight, unsigned int iStride,
                                  unsigned short const* pSource, unsigned char* pOutput) {
  if (!pSource || !pOutput) return true;
  std::size_t const iCount = std::size_t(iWidth) * iHeight;
  for (std::size_t i = 0; i < iCount; ++i) {
    unsigned int const v = pSource[i];
    unsigned char* p = pOutput + i * iStride;
    // The low bits are left zero, so white comes back as 248, 252, 248, but packing the result
    // again gives the same 16-bit value.
    p[0] = static_cast<unsigned char>((v >> 8) & 0xF8);
    p[1] = static_cast<unsigned char>((v >> 3) & 0xFC);
    p[2] = static_cast<unsigned char>((v << 3) & 0xFF);
  }
  return true;
}

}  // namespace Veldra::EngineCore
