#include "LowLevel/Core/ImageUtils.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "External/Jpg/JPGMemoryWrapper.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

static constexpr unsigned int kTGAHeaderSize = 18;
static constexpr unsigned int kTGAMaxPacket = 128;

// --- Targa ---------------------------------------------------------------------------------------

void ImageUtils::PlanTGARunLengthPackets(unsigned int iCount, unsigned int iBytesPerPixel, unsigned char const* pRow,
                                         int* aLengths) {
  // First pass: the runs of equal pixels, each at most one packet long.
  for (unsigned int i = 0; i < iCount;) {
    unsigned char const* pFirst = pRow + i * iBytesPerPixel;
    unsigned int n = 1;
    while (i + n < iCount && n < kTGAMaxPacket && std::memcmp(pRow + (i + n) * iBytesPerPixel, pFirst, iBytesPerPixel) == 0) {
      aLengths[i + n] = 0;
      ++n;
    }
    aLengths[i] = static_cast<int>(n);
    i += n;
  }
  // Second pass: neighbouring single pixels share one raw packet.
  for (unsigned int i = 0; i < iCount;) {
    if (aLengths[i] != 1) {
      i += static_cast<unsigned int>(aLengths[i]);
      continue;
    }
    unsigned int n = 0;
    while (i + n < iCount && aLengths[i + n] == 1 && n < kTGAMaxPacket) aLengths[i + n++] = 0;
    aLengths[i] = -static_cast<int>(n);
    i += n;
  }
}

// Writes one pixel, blue first unless it is already.
static inline void PutTGAPixel(unsigned char* pOut, unsigned char const* pPixel, unsigned int iBytesPerPixel,
                               bool bPixelsAlreadyBGR) {
  std::memcpy(pOut, pPixel, iBytesPerPixel);
  if (!bPixelsAlreadyBGR) {
    pOut[0] = pPixel[2];
    pOut[2] = pPixel[0];
  }
}

bool ImageUtils::CompressTGA(unsigned int iWidth, unsigned int iHeight, unsigned int iBytesPerPixel,
                             unsigned char const* pPixels, unsigned char* pOutput, unsigned int& ioSize,
                             bool bRunLengthEncoding, bool bPixelsAlreadyBGR) {
  if (iBytesPerPixel != 3 && iBytesPerPixel != 4) return false;
  if (iWidth > 0xFFFF || iHeight > 0xFFFF || !pOutput || (!pPixels && iWidth && iHeight)) return false;
  unsigned int const iCapacity = ioSize;
  if (iCapacity < kTGAHeaderSize) return false;

  unsigned char* pOut = pOutput;
  std::memset(pOut, 0, kTGAHeaderSize);
  pOut[2] = bRunLengthEncoding ? 10 : 2;
  pOut[12] = static_cast<unsigned char>(iWidth);
  pOut[13] = static_cast<unsigned char>(iWidth >> 8);
  pOut[14] = static_cast<unsigned char>(iHeight);
  pOut[15] = static_cast<unsigned char>(iHeight >> 8);
  pOut[16] = static_cast<unsigned char>(8 * iBytesPerPixel);
  pOut[17] = 0;
  unsigned long long iUsed = kTGAHeaderSize;
  unsigned long long const iRowBytes = static_cast<unsigned long long>(iWidth) * iBytesPerPixel;

  if (!bRunLengthEncoding) {
    if (iUsed + iRowBytes * iHeight > iCapacity) return false;
    if (bPixelsAlreadyBGR) {
      std::memcpy(pOut + iUsed, pPixels, iRowBytes * iHeight);
    } else {
      unsigned long long iPixels = static_cast<unsigned long long>(iWidth) * iHeight;
      for (unsigned long long i = 0; i < iPixels; ++i) {
        PutTGAPixel(pOut + iUsed + i * iBytesPerPixel, pPixels + i * iBytesPerPixel, iBytesPerPixel, false);
      }
    }
    ioSize = static_cast<unsigned int>(iUsed + iRowBytes * iHeight);
    return true;
  }

  int* aLengths = nullptr;
  if (!AllocArray(iWidth, aLengths)) return false;
  bool bFits = true;
  for (unsigned int y = 0; y < iHeight && bFits; ++y) {
    unsigned char const* pRow = pPixels + y * iRowBytes;
    PlanTGARunLengthPackets(iWidth, iBytesPerPixel, pRow, aLengths);
    for (unsigned int x = 0; x < iWidth;) {
      int iLength = aLengths[x];
      unsigned int n = static_cast<unsigned int>(iLength > 0 ? iLength : -iLength);
      unsigned int iPixelsWritten = iLength > 0 ? 1 : n;
      if (iUsed + 1 + iPixelsWritten * iBytesPerPixel > iCapacity) {
        bFits = false;
        break;
      }
      pOut[iUsed++] = static_cast<unsigned char>(iLength > 0 ? (0x80 | (n - 1)) : (n - 1));
      for (unsigned int k = 0; k < iPixelsWritten; ++k) {
        PutTGAPixel(pOut + iUsed, pRow + (x + k) * iBytesPerPixel, iBytesPerPixel, bPixelsAlreadyBGR);
        iUsed += iBytesPerPixel;
      }
      x += n;
    }
  }
  FreeArray(aLengths);
  if (!bFits) return false;
  ioSize = static_cast<unsigned int>(iUsed);
  return true;
}

// --- JPEG ----------------------------------------------------------------------------------------

namespace {

// libjpeg's error record first; its error exit jumps back to the encoding function.
struct JPGErrorManager {
  jpeg_error_mgr oManager;
  std::jmp_buf oReturn;
};

void JPGErrorExit(j_common_ptr pCodec) {
  std::longjmp(reinterpret_cast<JPGErrorManager*>(pCodec->err)->oReturn, 1);
}

// libjpeg's messages would go to stderr; the caller's false is the report.
void JPGOutputMessage(j_common_ptr) {}

// Kept apart from CompressJPG so that nothing with a destructor lives between setjmp and longjmp.
bool EncodeJPG(unsigned int iWidth, unsigned int iHeight, unsigned char const* pPixels, unsigned char* pOutput,
               unsigned int& ioSize, unsigned char iQuality) {
  jpeg_compress_struct oEncoder;
  JPGErrorManager oErrors;
  oEncoder.err = jpeg_std_error(&oErrors.oManager);
  oErrors.oManager.error_exit = JPGErrorExit;
  oErrors.oManager.output_message = JPGOutputMessage;
  if (setjmp(oErrors.oReturn)) {
    jpeg_destroy_compress(&oEncoder);
    return false;
  }
  jpeg_create_compress(&oEncoder);
  JPGMemoryWrapper::SetDestination(&oEncoder, pOutput, ioSize);
  oEncoder.image_width = iWidth;
  oEncoder.image_height = iHeight;
  oEncoder.input_components = 3;
  oEncoder.in_color_space = JCS_RGB;
  jpeg_set_defaults(&oEncoder);
  jpeg_set_quality(&oEncoder, iQuality, TRUE);
  jpeg_start_compress(&oEncoder, TRUE);
  std::size_t iRowBytes = std::size_t(iWidth) * 3;
  while (oEncoder.next_scanline < oEncoder.image_height) {
    // Last row in memory first: the bottom-up image's top line.
    JSAMPROW pRow = const_cast<JSAMPROW>(pPixels + (iHeight - 1 - oEncoder.next_scanline) * iRowBytes);
    jpeg_write_scanlines(&oEncoder, &pRow, 1);
  }
  jpeg_finish_compress(&oEncoder);
  ioSize = JPGMemoryWrapper::GetWrittenSize(&oEncoder);
  jpeg_destroy_compress(&oEncoder);
  return true;
}

}  // namespace

bool ImageUtils::CompressJPG(unsigned int iWidth, unsigned int iHeight, unsigned int iBytesPerPixel,
                             unsigned char const* pPixels, unsigned char* pOutput, unsigned int& ioSize,
                             unsigned char iQuality, bool) {
  if (iBytesPerPixel != 3 || !pPixels || !pOutput || ioSize == 0) return false;
  // Beyond this size JPEG cannot describe the image; libjpeg would refuse it too.
  if (iWidth == 0 || iHeight == 0 || iWidth > JPEG_MAX_DIMENSION || iHeight > JPEG_MAX_DIMENSION) return false;
  return EncodeJPG(iWidth, iHeight, pPixels, pOutput, ioSize, iQuality);
}

// --- Pixel operations ----------------------------------------------------------------------------

void ImageUtils::Resample(unsigned int iSourceWidth, unsigned int iSourceHeight, unsigned int iChannels,
                          unsigned char const* pSource, unsigned int iDestWidth, unsigned int iDestHeight,
                          unsigned char* pDest, unsigned int iSourceRowLength) {
  if (!pSource || !pDest || !iSourceWidth || !iSourceHeight || !iDestWidth || !iDestHeight || !iChannels) return;
  std::size_t const iStride = std::size_t(iSourceRowLength > iSourceWidth ? iSourceRowLength : iSourceWidth) * iChannels;
  auto Sample = [&](unsigned int x, unsigned int y) { return pSource + y * iStride + std::size_t(x) * iChannels; };

  if (iSourceWidth == 2 * iDestWidth && iSourceHeight == 2 * iDestHeight) {
    for (unsigned int y = 0; y < iDestHeight; ++y) {
      for (unsigned int x = 0; x < iDestWidth; ++x) {
        unsigned char const* p00 = Sample(2 * x, 2 * y);
        unsigned char const* p10 = Sample(2 * x + 1, 2 * y);
        unsigned char const* p01 = Sample(2 * x, 2 * y + 1);
        unsigned char const* p11 = Sample(2 * x + 1, 2 * y + 1);
        unsigned char* pOut = pDest + (std::size_t(y) * iDestWidth + x) * iChannels;
        for (unsigned int c = 0; c < iChannels; ++c) {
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

void ImageUtils::Rotate(unsigned int iWidth, unsigned int iHeight, unsigned int iBytesPerPixel, unsigned char* pPixels,
                        bool bNegative) {
  if (!pPixels || !iWidth || !iHeight || !iBytesPerPixel) return;
  unsigned long long iSize = static_cast<unsigned long long>(iWidth) * iHeight * iBytesPerPixel;
  unsigned char* pCopy = nullptr;
  if (iSize > 0xFFFFFFFFull || !AllocArray(static_cast<unsigned int>(iSize), pCopy)) return;
  std::memcpy(pCopy, pPixels, iSize);
  // Output row i, column j (rows of iHeight pixels, iWidth rows).
  for (unsigned int i = 0; i < iWidth; ++i) {
    for (unsigned int j = 0; j < iHeight; ++j) {
      unsigned int iInRow = bNegative ? j : iHeight - 1 - j;
      unsigned int iInColumn = bNegative ? iWidth - 1 - i : i;
      std::memcpy(pPixels + (std::size_t(i) * iHeight + j) * iBytesPerPixel,
                  pCopy + (std::size_t(iInRow) * iWidth + iInColumn) * iBytesPerPixel, iBytesPerPixel);
    }
  }
  FreeArray(pCopy);
}

}  // namespace Veldra::EngineCore
