#pragma once
// Image files made by hand for the decoder tests, independent of the engine's own writers: Targa
// (raw, or run-length with packets that run on across rows), DDS and DDZ, and legacy PVR files, and
// patterned pictures to fill them with.

#include <cstring>
#include <string>
#include <vector>

#include <zlib.h>

namespace Veldra::Testing {

using Bytes = std::vector<unsigned char>;

// w x h pixels of n bytes, no two neighbours alike: byte c of pixel (x, y) is (x * 37 + y * 11 + c * 73 + seed).
inline Bytes Pattern(unsigned int w, unsigned int h, unsigned int n, unsigned int seed = 0) {
  Bytes a(std::size_t(w) * h * n);
  for (unsigned int y = 0; y < h; ++y)
    for (unsigned int x = 0; x < w; ++x)
      for (unsigned int c = 0; c < n; ++c) a[(std::size_t(y) * w + x) * n + c] = (unsigned char)(x * 37 + y * 11 + c * 73 + seed);
  return a;
}

inline void Put16(Bytes& a, std::size_t i, unsigned int v) {
  a[i] = (unsigned char)v;
  a[i + 1] = (unsigned char)(v >> 8);
}
inline void Put32(Bytes& a, std::size_t i, unsigned int v) {
  Put16(a, i, v & 0xFFFF);
  Put16(a, i + 2, v >> 16);
}

// A Targa of bottom-up R, G, B (, A) pixels: rows stored top row first when bTopDown (descriptor
// 0x20), else bottom row first; run-length packets (type 10) cover runs of equal pixels and stretches
// of unequal ones over the whole pixel stream, across rows.
inline Bytes MakeTGA(unsigned int w, unsigned int h, unsigned int n, Bytes const& aPixels, bool bRunLength,
                     bool bTopDown, std::string const& sID = std::string()) {
  Bytes a(18, 0);
  a[0] = (unsigned char)sID.size();
  a[2] = bRunLength ? 10 : 2;
  Put16(a, 12, w);
  Put16(a, 14, h);
  a[16] = (unsigned char)(8 * n);
  a[17] = bTopDown ? 0x20 : 0;
  a.insert(a.end(), sID.begin(), sID.end());
  Bytes aStream;  // the pixels in file order, B, G, R (, A)
  for (unsigned int r = 0; r < h; ++r) {
    unsigned int y = bTopDown ? h - 1 - r : r;
    for (unsigned int x = 0; x < w; ++x) {
      unsigned char const* p = &aPixels[(std::size_t(y) * w + x) * n];
      aStream.insert(aStream.end(), {p[2], p[1], p[0]});
      if (n == 4) aStream.push_back(p[3]);
    }
  }
  if (!bRunLength) {
    a.insert(a.end(), aStream.begin(), aStream.end());
    return a;
  }
  std::size_t const iCount = std::size_t(w) * h;
  auto Same = [&](std::size_t i, std::size_t j) { return std::memcmp(&aStream[i * n], &aStream[j * n], n) == 0; };
  for (std::size_t i = 0; i < iCount;) {
    std::size_t k = 1;
    while (i + k < iCount && k < 128 && Same(i, i + k)) ++k;
    if (k > 1) {
      a.push_back((unsigned char)(0x80 | (k - 1)));
      a.insert(a.end(), aStream.begin() + i * n, aStream.begin() + (i + 1) * n);
    } else {
      // Up to the pixel that starts the next run.
      while (i + k < iCount && k < 128 && !(i + k + 1 < iCount && Same(i + k, i + k + 1))) ++k;
      a.push_back((unsigned char)(k - 1));
      a.insert(a.end(), aStream.begin() + i * n, aStream.begin() + (i + k) * n);
    }
    i += k;
  }
  return a;
}

// A DDS (or, with the magic "DDZ ", the engine's compressed form) of the given pixel format.
struct DDSFormat {
  unsigned int iFlags;  // 0x40 RGB, 0x01 alpha, 0x04 four-character code
  char const* pFourCC;
  unsigned int iBits;
};
inline constexpr DDSFormat kDDSRGB = {0x40, "\0\0\0\0", 24};
inline constexpr DDSFormat kDDSRGBA = {0x41, "\0\0\0\0", 32};
inline constexpr DDSFormat kDDSDXT1 = {0x04, "DXT1", 0};
inline constexpr DDSFormat kDDSDXT3 = {0x04, "DXT3", 0};
inline constexpr DDSFormat kDDSDXT5 = {0x04, "DXT5", 0};

inline Bytes MakeDDS(unsigned int w, unsigned int h, unsigned int iMipCount, DDSFormat const& oFormat, Bytes const& aData,
                     bool bDDZ = false) {
  Bytes a(128, 0);
  std::memcpy(a.data(), bDDZ ? "DDZ " : "DDS ", 4);
  Put32(a, 4, 124);
  Put32(a, 8, 0x1007 | 0x80000 | (iMipCount > 1 ? 0x20000 : 0));
  Put32(a, 12, h);
  Put32(a, 16, w);
  Put32(a, 20, (unsigned int)aData.size());
  Put32(a, 28, iMipCount);
  Put32(a, 76, 32);
  Put32(a, 80, oFormat.iFlags);
  std::memcpy(&a[84], oFormat.pFourCC, 4);
  Put32(a, 88, oFormat.iBits);
  if (!bDDZ) {
    a.insert(a.end(), aData.begin(), aData.end());
    return a;
  }
  uLongf iSize = compressBound(aData.size());
  Bytes aStream(iSize);
  compress2(aStream.data(), &iSize, aData.data(), aData.size(), 9);
  a.insert(a.end(), aStream.begin(), aStream.begin() + iSize);
  return a;
}

// A legacy PVR file: the 52-byte header ("PVR!" at 44) and the data.
inline Bytes MakePVR(unsigned int w, unsigned int h, unsigned int iLevelsAfterFirst, unsigned int iPixelType,
                     unsigned int iAlphaMask, Bytes const& aData) {
  Bytes a(52, 0);
  Put32(a, 0, 52);
  Put32(a, 4, h);
  Put32(a, 8, w);
  Put32(a, 12, iLevelsAfterFirst);
  Put32(a, 16, iPixelType);
  Put32(a, 20, (unsigned int)aData.size());
  Put32(a, 40, iAlphaMask);
  std::memcpy(&a[44], "PVR!", 4);
  Put32(a, 48, 1);
  a.insert(a.end(), aData.begin(), aData.end());
  return a;
}

}  // namespace Veldra::Testing
