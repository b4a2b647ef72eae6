// The encoders and writers of ImageUtils: Targa, and the files that the writers and the screenshot's
// encoders share (Targa, JPEG, BMP; PPM for the writers alone). The JPEG codec itself is in
// ImageUtils_JPG.cpp.

#include "LowLevel/Core/ImageUtils.h"

#include <cstdio>
#include <cstring>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

static constexpr unsigned int kTGAHeaderSize = 18;
// A packet header stores its pixel count minus one in seven bits, hence at most 128.
static constexpr unsigned int kTGAMaxPacket = 128;
// 14 bytes of file header and 40 of info header.
static constexpr unsigned int kBMPHeaderSize = 54;
// Room for the markers and tables of a JPEG file beyond its coded data, so that small images, whose
// headers outweigh their pixels, still fit.
static constexpr unsigned int kJPGHeaderRoom = 2048;

// --- Targa ---------------------------------------------------------------------------------------

void ImageUtils::PlanTGARunLengthPackets(unsigned int iCount, unsigned int iBytesPerPixel, unsigned char const* pRow,
                                         int* aLengths) {
  // First pass: the runs of equal pixels, each at most one packet long.
  for (unsigned int i = 0; i < iCount;) {
    // For pixels A A A B C D D this pass leaves 3 0 0 1 1 2 0, and the second turns that into 3 0
    // 0 -2 0 2 0. A run of 129 splits into 128 and a single pixel, which the second pass may join
    // with the singles after it.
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
    // Each step lands on the first pixel of a packet, so the entry is never 0 here and the loop
    // keeps advancing.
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
  // The copy settles green and, with 4 bytes, alpha; only bytes 0 and 2 are then exchanged. The
  // source is read again after the copy, so the two pixels must not overlap.
  std::memcpy(pOut, pPixel, iBytesPerPixel);
  if (!bPixelsAlreadyBGR) {
    pOut[0] = pPixel[2];
    pOut[2] = pPixel[0];
  }
}

// Encodes straight into the caller's block, testing the room left before it writes. ioSize changes
// only on success, but a failed call can leave the header and some packets in the output.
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
  // Low byte first: a width of 300 (0x012C) is stored as 0x2C, 0x01.
  pOut[12] = static_cast<unsigned char>(iWidth);
  pOut[13] = static_cast<unsigned char>(iWidth >> 8);
  pOut[14] = static_cast<unsigned char>(iHeight);
  pOut[15] = static_cast<unsigned char>(iHeight >> 8);
  pOut[16] = static_cast<unsigned char>(8 * iBytesPerPixel);
  pOut[17] = 0;
  // Sizes are kept in 64 bits because the largest image the header can hold, 65535 x 65535 at 4
  // bytes, passes 32 bits; the capacity tests would otherwise compare wrapped values.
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
      // A run stores its pixel once however long it is; a raw packet stores all n.
      unsigned int iPixelsWritten = iLength > 0 ? 1 : n;
      if (iUsed + 1 + iPixelsWritten * iBytesPerPixel > iCapacity) {
        bFits = false;
        break;
      }
      // The top bit marks a run: five equal pixels give 0x84, five raw ones 0x04.
      pOut[iUsed++] = static_cast<unsigned char>(iLength > 0 ? (0x80 | (n - 1)) : (n - 1));
      for (unsigned int k = 0; k < iPixelsWritten; ++k) {
        PutTGAPixel(pOut + iUsed, pRow + (x + k) * iBytesPerPixel, iBytesPerPixel, bPixelsAlreadyBGR);
        iUsed += iBytesPerPixel;
      }
      x += n;
    }
  }
  // Too small an output leaves the loops through bFits instead of returning at once, so the work
  // array is freed on both outcomes.
  FreeArray(aLengths);
  if (!bFits) return false;
  ioSize = static_cast<unsigned int>(iUsed);
  return true;
}

// All-raw rows are the worst case, since a run of two or more pixels saves at least two bytes
// after its own header, enough to pay for the raw packet it may split. At 300 pixels of 3 bytes a
// row needs 900 + 3 bytes, for packets of 128, 128 and 44. A result of 0 makes AddRoom refuse, so
// AppendTGA fails cleanly.
unsigned int ImageUtils::GetCompressedTGABound(unsigned int iWidth, unsigned int iHeight, unsigned int iBytesPerPixel) {
  unsigned long long iRow = static_cast<unsigned long long>(iWidth) * iBytesPerPixel + (iWidth + kTGAMaxPacket - 1) / kTGAMaxPacket;
  unsigned long long iBound = kTGAHeaderSize + iRow * iHeight;
  return iBound > 0xFFFFFFFFull ? 0 : static_cast<unsigned int>(iBound);
}

// --- Whole files in a buffer ---------------------------------------------------------------------

// Makes room for iCapacity more bytes behind the buffer's data and answers where they start; null
// when the buffer cannot grow (it is then as it was).
static unsigned char* AddRoom(Buffer& oFile, unsigned long long iCapacity) {
  unsigned long long iTotal = oFile.GetDataSize() + iCapacity;
  if (iCapacity == 0 || iTotal > 0xFFFFFFFFull) return nullptr;
  // Remembered as an offset and turned into a pointer only after the growth, which may move the
  // data.
  unsigned int iStart = oFile.GetDataSize();
  if (!oFile.Reserve(static_cast<unsigned int>(iTotal)) || !oFile.AddData(static_cast<unsigned int>(iCapacity), nullptr)) {
    return nullptr;
  }
  return oFile.GetDataAt(iStart);
}

// Grows the buffer by the worst case, encodes in place, then cuts the size back to what was
// written. iSize goes in as the capacity and comes out as the file's length; after a failure the
// cut returns to iStart, dropping the partial file.
bool ImageUtils::AppendTGA(unsigned int iWidth, unsigned int iHeight, unsigned int iBytesPerPixel,
                           unsigned char const* pPixels, bool bRunLengthEncoding, bool bPixelsAlreadyBGR, Buffer& oFile) {
  unsigned int iStart = oFile.GetDataSize();
  unsigned int iSize = GetCompressedTGABound(iWidth, iHeight, iBytesPerPixel);
  unsigned char* pOutput = AddRoom(oFile, iSize);
  if (!pOutput) return false;
  bool bDone = CompressTGA(iWidth, iHeight, iBytesPerPixel, pPixels, pOutput, iSize, bRunLengthEncoding, bPixelsAlreadyBGR);
  oFile.SetDataSize(iStart + (bDone ? iSize : 0));
  return bDone;
}

bool ImageUtils::AppendJPG(unsigned int iWidth, unsigned int iHeight, unsigned char const* pPixels, unsigned char iQuality,
                           Buffer& oFile) {
  unsigned int iStart = oFile.GetDataSize();
  // The room is the raw pixel size plus the header allowance: 640 x 480 gives 921600 + 2048 bytes.
  // CompressJPG answers false if the coded image needs more.
  unsigned long long iCapacity = static_cast<unsigned long long>(iWidth) * iHeight * 3 + kJPGHeaderRoom;
  unsigned char* pOutput = iCapacity <= 0xFFFFFFFFull ? AddRoom(oFile, iCapacity) : nullptr;
  if (!pOutput) return false;
  unsigned int iSize = static_cast<unsigned int>(iCapacity);
  bool bDone = CompressJPG(iWidth, iHeight, 3, pPixels, pOutput, iSize, iQuality, false);
  oFile.SetDataSize(iStart + (bDone ? iSize : 0));
  return bDone;
}

static void PutUInt16(unsigned char* p, unsigned int iValue) {
  p[0] = static_cast<unsigned char>(iValue);
  p[1] = static_cast<unsigned char>(iValue >> 8);
}

// Built from single bytes, low half first, so the result depends neither on the host's byte order
// nor on the alignment of p; the BMP fields at offsets 2 and 10 are not 4-byte aligned.
static void PutUInt32(unsigned char* p, unsigned int iValue) {
  PutUInt16(p, iValue & 0xFFFF);
  PutUInt16(p + 2, iValue >> 16);
}

// The file's size is known exactly beforehand, so unlike the other two appenders this one never
// trims the buffer. Every refusal comes before the buffer grows.
bool ImageUtils::AppendBMP(unsigned int iWidth, unsigned int iHeight, unsigned int iSourceStep, unsigned int iStoredBytes,
                           unsigned char const* pPixels, bool bPixelsAlreadyBGR, Buffer& oFile) {
  if ((iStoredBytes != 3 && iStoredBytes != 4) || iSourceStep < iStoredBytes || (!pPixels && iWidth && iHeight)) {
    return false;
  }
  unsigned long long iRowSize = static_cast<unsigned long long>(iStoredBytes) * iWidth;
  // Rounds up to a multiple of 4: five pixels of 3 bytes go from 15 to 16, four stay at 12.
  unsigned long long iPaddedRowSize = (iRowSize + 3) & ~3ull;
  unsigned long long iImageSize = iPaddedRowSize * iHeight;
  if (iImageSize + kBMPHeaderSize > 0xFFFFFFFFull) return false;
  unsigned char* pOut = AddRoom(oFile, kBMPHeaderSize + iImageSize);
  if (!pOut) return false;

  std::memset(pOut, 0, kBMPHeaderSize);
  // Stored low byte first, this gives the letters B, M.
  PutUInt16(pOut + 0, 0x4D42);
  PutUInt32(pOut + 2, static_cast<unsigned int>(iImageSize + kBMPHeaderSize));
  PutUInt32(pOut + 10, kBMPHeaderSize);
  PutUInt32(pOut + 14, 40);
  PutUInt32(pOut + 18, iWidth);
  // A positive height tells BMP readers that the bottom row comes first, which matches the row
  // order kept here.
  PutUInt32(pOut + 22, iHeight);
  PutUInt16(pOut + 26, 1);
  PutUInt16(pOut + 28, iStoredBytes * 8);
  PutUInt32(pOut + 34, static_cast<unsigned int>(iImageSize));
  pOut += kBMPHeaderSize;
  for (unsigned int y = 0; y < iHeight; ++y, pOut += iPaddedRowSize) {
    // Source rows are packed without padding, so their pitch is iWidth * iSourceStep, while the
    // output advances by the padded size.
    unsigned char const* pRow = pPixels + static_cast<std::size_t>(y) * iWidth * iSourceStep;
    for (unsigned int x = 0; x < iWidth; ++x) {
      unsigned char const* pIn = pRow + static_cast<std::size_t>(x) * iSourceStep;
      unsigned char* pPixel = pOut + static_cast<std::size_t>(x) * iStoredBytes;
      std::memcpy(pPixel, pIn, iStoredBytes);
      if (!bPixelsAlreadyBGR) {
        pPixel[0] = pIn[2];
        pPixel[2] = pIn[0];
      }
    }
    // The pixel loop does not reach the padding bytes, so they are cleared here.
    std::memset(pOut + iRowSize, 0, iPaddedRowSize - iRowSize);
  }
  return true;
}

// --- Files on the disk ---------------------------------------------------------------------------

bool ImageUtils::WriteTGA(String const& sPath, unsigned int iWidth, unsigned int iHeight, unsigned int iBytesPerPixel,
                          unsigned char const* pPixels, bool bRunLengthEncoding, bool bPixelsAlreadyBGR) {
  Buffer oFile;
  // The whole file is built in memory and the disk is touched last, so an image that cannot be
  // encoded never reaches DumpToFile.
  return !sPath.IsEmpty() && AppendTGA(iWidth, iHeight, iBytesPerPixel, pPixels, bRunLengthEncoding, bPixelsAlreadyBGR, oFile) &&
         oFile.DumpToFile(sPath.GetBuffer());
}

bool ImageUtils::WriteJPG(String const& sPath, unsigned int iWidth, unsigned int iHeight, unsigned int iBytesPerPixel,
                          unsigned char const* pPixels, unsigned char iQuality, bool bPixelsAreBGR) {
  if (sPath.IsEmpty() || iBytesPerPixel != 3 || !pPixels) return false;
  unsigned char* pRGB = nullptr;
  // AppendJPG takes red first and the caller's pixels are const, so blue-first input is converted
  // into a temporary copy. The size test comes before the cast to 32 bits, which would otherwise
  // cut it short.
  if (bPixelsAreBGR) {
    unsigned long long iBytes = static_cast<unsigned long long>(iWidth) * iHeight * 3;
    if (iBytes > 0xFFFFFFFFull || !AllocArray(static_cast<unsigned int>(iBytes), pRGB)) return false;
    Convert(iWidth, iHeight, pPixels, kPixelFormatB8G8R8, pRGB, kPixelFormatR8G8B8);
  }
  Buffer oFile;
  // A null pRGB means no conversion was needed and the caller's pixels are used directly. The
  // result is held in bDone so the copy can be freed before returning.
  bool bDone = AppendJPG(iWidth, iHeight, pRGB ? pRGB : pPixels, iQuality, oFile) && oFile.DumpToFile(sPath.GetBuffer());
  FreeArray(pRGB);
  return bDone;
}

bool ImageUtils::WriteBMP(String const& sPath, unsigned int iWidth, unsigned int iHeight, unsigned int iBytesPerPixel,
                          unsigned char const* pPixels) {
  Buffer oFile;
  // The caller's pixel size serves as the source step while 3 bytes are stored, so a fourth byte
  // is skipped. AppendBMP refuses a step below 3.
  return !sPath.IsEmpty() && AppendBMP(iWidth, iHeight, iBytesPerPixel, 3, pPixels, false, oFile) &&
         oFile.DumpToFile(sPath.GetBuffer());
}

bool ImageUtils::WritePPM(String const& sPath, unsigned int iWidth, unsigned int iHeight, unsigned int,
                          unsigned char const* pPixels) {
  if (sPath.IsEmpty() || (!pPixels && iWidth && iHeight)) return false;
  unsigned long long iPixelBytes = static_cast<unsigned long long>(iWidth) * iHeight * 3;
  char aHeader[48];
  // The longest header, with two ten-digit numbers, is 29 characters and fits the array.
  int iHeaderSize = std::snprintf(aHeader, sizeof(aHeader), "P6\n%u %u\n255\n", iWidth, iHeight);
  if (iHeaderSize <= 0 || iPixelBytes + unsigned(iHeaderSize) > 0xFFFFFFFFull) return false;
  Buffer oFile;
  // Reserving the full size first leaves room for both the header and the pixels before either is
  // added.
  return oFile.Reserve(static_cast<unsigned int>(iPixelBytes + unsigned(iHeaderSize))) &&
         oFile.AddData(unsigned(iHeaderSize), aHeader) && oFile.AddData(static_cast<unsigned int>(iPixelBytes), pPixels) &&
         oFile.DumpToFile(sPath.GetBuffer());
}

}  // namespace Veldra::EngineCore
