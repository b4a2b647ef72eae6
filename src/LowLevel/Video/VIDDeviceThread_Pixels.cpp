// The camera pixel converters. Each walks the destination in order and takes, for destination row r
// and unit c (a pixel, or a YUY2 group of two), source row (flip ? last - r : r) and unit
// (mirror ? last - c : c): mirroring reverses each row, flipping reverses the rows, both reverse the
// whole picture. A mirrored YUY2 group gives its second pixel first.

#include "LowLevel/Video/VIDDeviceThread.h"

#include <cstddef>

namespace Veldra::EngineCore {

namespace {

// Unit = kSourceBytes source bytes giving kPixels destination pixels of kTexel bytes, written by
// WriteUnit (source unit, destination, mirrored).
template <unsigned int kSourceBytes, unsigned int kPixels, unsigned int kTexel, typename WriteUnit>
void Convert(unsigned char const* pSource, unsigned int iLength, unsigned char* pDestination, bool bMirror, bool bFlip,
             unsigned int iWidth, WriteUnit fWrite) {
  unsigned int const iUnits = iWidth / kPixels;
  if (!pSource || !pDestination || iUnits == 0) return;
  unsigned int const iRowBytes = iUnits * kSourceBytes;
  unsigned int const iRows = iLength / iRowBytes;
  for (unsigned int r = 0; r < iRows; ++r) {
    unsigned char const* pRow = pSource + std::size_t(bFlip ? iRows - 1 - r : r) * iRowBytes;
    for (unsigned int c = 0; c < iUnits; ++c) {
      fWrite(pRow + std::size_t(bMirror ? iUnits - 1 - c : c) * kSourceBytes, pDestination, bMirror);
      pDestination += kPixels * kTexel;
    }
  }
}

void FromRGB24(unsigned char const* s, unsigned char* d, bool) {
  d[0] = s[2];
  d[1] = s[1];
  d[2] = s[0];
}

void FromRGB16(unsigned char const* s, unsigned char* d, bool) {
  unsigned int const iWord = s[0] | (s[1] << 8);
  d[0] = static_cast<unsigned char>((iWord >> 8) & 0xF8);
  d[1] = static_cast<unsigned char>((iWord >> 3) & 0xFC);
  d[2] = static_cast<unsigned char>((iWord << 3) & 0xFF);
}

unsigned char ClampToByte(int iScaled) {
  if (iScaled < 0) return 0;
  if (iScaled >= 256 * 65536) return 255;
  return static_cast<unsigned char>(iScaled / 65536);
}

void FromYUV(int y, int u, int v, unsigned char* d) {
  int const c = y - 16, e = v - 128, dd = u - 128;
  d[0] = ClampToByte(76283 * c + 104595 * e);
  d[1] = ClampToByte(76283 * c - 53280 * e - 25624 * dd);
  d[2] = ClampToByte(76283 * c + 132251 * dd);
}

template <unsigned int kTexel>
void FromYUY2(unsigned char const* s, unsigned char* d, bool bMirror) {
  FromYUV(bMirror ? s[2] : s[0], s[1], s[3], d);
  FromYUV(bMirror ? s[0] : s[2], s[1], s[3], d + kTexel);
}

}  // namespace

void VIDDeviceThread::RGB24ToRGB24(unsigned char const* pSource, unsigned int iLength, unsigned char* pDestination,
                                   bool bMirror, bool bFlip, unsigned int iWidth) {
  Convert<3, 1, 3>(pSource, iLength, pDestination, bMirror, bFlip, iWidth, &FromRGB24);
}

void VIDDeviceThread::RGB24ToRGB32(unsigned char const* pSource, unsigned int iLength, unsigned char* pDestination,
                                   bool bMirror, bool bFlip, unsigned int iWidth) {
  Convert<3, 1, 4>(pSource, iLength, pDestination, bMirror, bFlip, iWidth, &FromRGB24);
}

void VIDDeviceThread::RGB16ToRGB24(unsigned char const* pSource, unsigned int iLength, unsigned char* pDestination,
                                   bool bMirror, bool bFlip, unsigned int iWidth) {
  Convert<2, 1, 3>(pSource, iLength, pDestination, bMirror, bFlip, iWidth, &FromRGB16);
}

void VIDDeviceThread::RGB16ToRGBA32(unsigned char const* pSource, unsigned int iLength, unsigned char* pDestination,
                                    bool bMirror, bool bFlip, unsigned int iWidth) {
  Convert<2, 1, 4>(pSource, iLength, pDestination, bMirror, bFlip, iWidth, &FromRGB16);
}

void VIDDeviceThread::YUY2ToRGB24(unsigned char const* pSource, unsigned int iLength, unsigned char* pDestination,
                                  bool bMirror, bool bFlip, unsigned int iWidth) {
  Convert<4, 2, 3>(pSource, iLength, pDestination, bMirror, bFlip, iWidth, &FromYUY2<3>);
}

void VIDDeviceThread::YUY2ToRGBA32(unsigned char const* pSource, unsigned int iLength, unsigned char* pDestination,
                                   bool bMirror, bool bFlip, unsigned int iWidth) {
  Convert<4, 2, 4>(pSource, iLength, pDestination, bMirror, bFlip, iWidth, &FromYUY2<4>);
}

}  // namespace Veldra::EngineCore
