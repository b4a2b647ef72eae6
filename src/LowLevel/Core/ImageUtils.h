#pragma once
// Image encoders and operations on raw pixel arrays. Callers allocate every buffer; pixels are
// tightly packed, and images meant for the device are bottom-up (the first row is the lowest line
// of the picture), which is also how the encoders read them. Stateless and reentrant.

#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class ImageUtils {
public:
  // The image's width and height (and, for TGA and DDS, its third value) when the file opens and is
  // of that kind. The image readers come with the graphics resources; until then these answer false.
  static bool ReadHeaderInfosTGA(String const& sPath, unsigned int& iWidth, unsigned int& iHeight,
                                 unsigned int& iThird) {
    return false;
  }
  static bool ReadHeaderInfosJPG(String const& sPath, unsigned int& iWidth, unsigned int& iHeight) { return false; }
  static bool ReadHeaderInfosDDS(String const& sPath, unsigned int& iWidth, unsigned int& iHeight,
                                 unsigned int& iThird) {
    return false;
  }
  static bool ReadHeaderInfosDDZ(String const& sPath, unsigned int& iWidth, unsigned int& iHeight,
                                 unsigned int& iThird) {
    return false;
  }

  // A Targa file in memory: the 18-byte header (image type 10 with run-length encoding, else 2;
  // depth 8 x bytes per pixel; descriptor 0, bottom row first), then the rows in memory order, each
  // pixel written blue, green, red (and alpha) unless the pixels are blue-first already.
  // Run-length packets never cross a row. ioSize is the output's capacity on entry and the bytes
  // written on success; false for a pixel size other than 3 or 4, a width or height that the header
  // cannot hold, null buffers, too small an output (nothing is written past it) or no memory for the
  // work array. Width x bytes per pixel + one packet header per 128 pixels (rounded up) a row, and 18
  // more, always suffice.
  static bool CompressTGA(unsigned int iWidth, unsigned int iHeight, unsigned int iBytesPerPixel,
                          unsigned char const* pPixels, unsigned char* pOutput, unsigned int& ioSize,
                          bool bRunLengthEncoding, bool bPixelsAlreadyBGR);
  // A baseline JPEG file in memory, from red, green, blue pixels (3 bytes each), encoded by libjpeg at
  // the quality given (1 to 100), rows taken from the last in memory to the first so that a
  // bottom-up image comes out upright. ioSize is the capacity on entry and the bytes written on
  // success; false for another pixel size, null buffers, an image that does not fit (nothing is
  // written past the buffer) or any error of libjpeg. bUnused has no effect.
  static bool CompressJPG(unsigned int iWidth, unsigned int iHeight, unsigned int iBytesPerPixel,
                          unsigned char const* pPixels, unsigned char* pOutput, unsigned int& ioSize,
                          unsigned char iQuality, bool bUnused);

  // Resizes an image of iChannels bytes a pixel. A source exactly twice the destination in both
  // directions is averaged by 2 x 2 blocks; any other size averages the four source pixels at and
  // after the scaled position (clamped to the image). iSourceRowLength is the source's row length
  // in pixels (0, or anything below the width, means the width). Destination rows are iDestWidth
  // pixels. Nothing for null pointers or an empty size.
  static void Resample(unsigned int iSourceWidth, unsigned int iSourceHeight, unsigned int iChannels,
                       unsigned char const* pSource, unsigned int iDestWidth, unsigned int iDestHeight,
                       unsigned char* pDest, unsigned int iSourceRowLength);
  // Turns the image a quarter in place: the result has iHeight pixels a row and iWidth rows. Of a
  // bottom-up image, bNegative turns the picture clockwise, otherwise counterclockwise. Nothing when
  // the work copy cannot be had.
  static void Rotate(unsigned int iWidth, unsigned int iHeight, unsigned int iBytesPerPixel, unsigned char* pPixels,
                     bool bNegative);

private:
  // Plans the Targa packets of one row of iCount pixels into aLengths (one entry a pixel): at the
  // first pixel of each packet, n > 0 for a run of n equal pixels, -n for n pixels written as they
  // are; 0 at the pixels a packet covers. Packets hold 1 to 128 pixels.
  static void PlanTGARunLengthPackets(unsigned int iCount, unsigned int iBytesPerPixel, unsigned char const* pRow,
                                      int* aLengths);
};

}  // namespace Veldra::EngineCore
