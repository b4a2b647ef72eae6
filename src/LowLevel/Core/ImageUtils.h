#pragma once
// Image files and raw pixel arrays: header readers, decoders, encoders and writers, and the pixel
// operations the textures, pixel maps, screenshots and lightmaps share. Callers allocate every
// output; pixels are tightly packed, and images meant for the device are bottom-up (the first row
// is the lowest line of the picture), which is also how the encoders read them. Every function is
// stateless and may run on any thread. Messages go to category 3 (Load/Save).
//
// Decoders trust no header: they read only the bytes given and write only the output the size they
// are given calls for (width x height x the bytes a pixel named below). Input too short for what its
// header claims answers false. A few bytes can still declare a picture of gigabytes (run-length
// Targa, JPEG, compressed DDS): whoever allocates a picture for a file asks IsDecodedSizeAllowed
// first.

#include "LowLevel/Core/Thread.h"

namespace Veldra::EngineCore {

class Buffer;
class String;

class ImageUtils {
public:
  // The byte order of a pixel in memory; 1 to 10 are also GFXTexture's formats 1 to 10.
  enum PixelFormat : int {
    kPixelFormatR8G8B8 = 1,
    kPixelFormatB8G8R8 = 2,
    kPixelFormatR8G8B8A8 = 3,
    kPixelFormatR8G8B8X8 = 4,  // X: a byte without meaning
    kPixelFormatB8G8R8A8 = 5,
    kPixelFormatB8G8R8X8 = 6,
    kPixelFormatA8R8G8B8 = 7,
    kPixelFormatX8R8G8B8 = 8,
    kPixelFormatA8B8G8R8 = 9,
    kPixelFormatX8B8G8R8 = 10,
  };

  class Decompressor;
  class JPGDecompressor;
  class TGADecompressor;

  // Header readers ---------------------------------------------------------------------------------
  // The path forms open the file through File (packs and the cache included); an empty file warns
  // "Null size image file : '%s'", one too short for its header warns "Invalid size image file : '%s'".

  // Width and height (16-bit, bytes 12 and 14) and bytes a pixel (the depth byte over 8).
  static bool ReadHeaderInfosTGA(String const& sPath, unsigned int& iWidth, unsigned int& iHeight,
                                 unsigned int& iBytesPerPixel);
  static bool ReadHeaderInfosTGA(void const* pData, unsigned int iSize, unsigned int& iWidth, unsigned int& iHeight,
                                 unsigned int& iBytesPerPixel);
  // Only colour images: false for grey-scale and CMYK files and for a header libjpeg cannot read.
  static bool ReadHeaderInfosJPG(String const& sPath, unsigned int& iWidth, unsigned int& iHeight);
  static bool ReadHeaderInfosJPG(void const* pData, unsigned int iSize, unsigned int& iWidth, unsigned int& iHeight);
  // The DDS (and DDZ) header's width and height after the magic, which must be "DDS " ("DDZ "):
  // otherwise "The file \"%s\" doesn't appear to be a valid .dds file !" (".ddz"). iUnused is left as
  // it is.
  static bool ReadHeaderInfosDDS(String const& sPath, unsigned int& iWidth, unsigned int& iHeight,
                                 unsigned int& iUnused);
  static bool ReadHeaderInfosDDZ(String const& sPath, unsigned int& iWidth, unsigned int& iHeight,
                                 unsigned int& iUnused);
  // A DDS file in memory: at least 128 bytes and the magic. The type is a GFXTexture format (1 for
  // 24-bit B, G, R pixels, 7 for 32-bit B, G, R, A, 11 to 13 for DXT1, DXT3, DXT5) and the bytes a
  // pixel those of the decoded image (3 or 4); any other layout answers false with both 0. The mip
  // count is at least 1.
  static bool ReadHeaderInfosDDS(void const* pData, unsigned int iSize, unsigned int& iWidth, unsigned int& iHeight,
                                 unsigned int& iBytesPerPixel);
  static bool ReadHeaderInfosDDS(void const* pData, unsigned int iSize, unsigned int& iWidth, unsigned int& iHeight,
                                 unsigned int& iBytesPerPixel, unsigned int& iType, unsigned int& iMipMapCount);
  // The 52-byte PVR header: width, height, and 4 bytes a pixel when the alpha mask is set, else 3.
  // The memory form's format is GFXTexture's PVRTC format (18 to 21) by the pixel type (12 and 24
  // are 2 bits a pixel) and the alpha mask; its mip count is at least 1.
  static bool ReadHeaderInfosPVR(String const& sPath, unsigned int& iWidth, unsigned int& iHeight,
                                 unsigned int& iBytesPerPixel);
  static bool ReadHeaderInfosPVR(void const* pData, unsigned int iSize, unsigned int& iWidth, unsigned int& iHeight,
                                 unsigned int& iBytesPerPixel);
  static bool ReadHeaderInfosPVR(void const* pData, unsigned int iSize, unsigned int& iWidth, unsigned int& iHeight,
                                 unsigned int& iBytesPerPixel, unsigned int& iFormat, unsigned int& iMipMapCount);

  // Whether a picture of iBytes bytes, sized by what a file declares, may be made: at most the
  // largest decoded size (KernelSettings). Otherwise warns "Image too large (%llu bytes, more than the
  // %u allowed) : '%s'" (pName; empty when null) and answers false.
  static bool IsDecodedSizeAllowed(unsigned long long iBytes, char const* pName);

  // Decoders ---------------------------------------------------------------------------------------
  // Each takes the whole file and the size its header gives (false when it differs), and answers
  // false on a null pointer, a size of 0 or input that does not hold what the header claims.

  // Targa of 24 or 32 bits, uncompressed (type 2) or run-length (any other type), into bottom-up
  // R, G, B (, A) whichever way the file stores its rows. Run-length packets may cross rows; the
  // last packet is cut at the image's end.
  static bool DecompressTGA(void const* pData, unsigned int iSize, unsigned int iWidth, unsigned int iHeight,
                            unsigned char* pOutput);
  // Bottom-up R, G, B at the size asked: straight when it is the image's, otherwise decoded at the
  // image's own size and resampled (false when that work block is not allowed by its size).
  static bool DecompressJPG(void const* pData, unsigned int iSize, unsigned int iWidth, unsigned int iHeight,
                            unsigned char* pOutput);
  // Uncompressed rows of 3 bytes a pixel as stored (B, G, R), each padded in the file to 4 bytes,
  // given with the top row first. Other compressions leave the output as it was and answer true.
  static bool DecompressBMP(void const* pData, unsigned int iSize, unsigned int iWidth, unsigned int iHeight,
                            unsigned char* pOutput);
  // The first level of a DDS file at the header's size (the width and height given are not used),
  // in file order: R, G, B for 24-bit and DXT1 files, R, G, B, A for 32-bit, DXT3 and DXT5 files.
  static bool DecompressDDS(void const* pData, unsigned int iSize, unsigned int iWidth, unsigned int iHeight,
                            unsigned char* pOutput);
  // Compressed DDS files are read by the texture reader alone: always false.
  static bool DecompressDDZ(void const* pData, unsigned int iSize, unsigned int iWidth, unsigned int iHeight,
                            unsigned char* pOutput);
  // The first level of a PVRTC file (power-of-two sizes only) in file order: R, G, B, A when the
  // header's alpha mask is set, else R, G, B. True also when the work block of an opaque image
  // cannot be had, the output then untouched; false when its size is not allowed.
  static bool DecompressPVR(void const* pData, unsigned int iSize, unsigned int iWidth, unsigned int iHeight,
                            unsigned char* pOutput);
  // S3TC blocks, ceil(width / 4) a row, in file order: DXT1 into R, G, B; DXT3 and DXT5 into
  // R, G, B, A. Pixels of edge blocks outside the image are not written. The blocks must hold the
  // whole image (8 bytes a block for DXT1, 16 for the others).
  static bool DecompressDXT1(unsigned short iWidth, unsigned short iHeight, void const* pBlocks, unsigned char* pOutput);
  static bool DecompressDXT3(unsigned short iWidth, unsigned short iHeight, void const* pBlocks, unsigned char* pOutput);
  static bool DecompressDXT5(unsigned short iWidth, unsigned short iHeight, void const* pBlocks, unsigned char* pOutput);
  // ETC1 blocks, width / 4 a row and height / 4 rows (a partial edge block is not decoded), into
  // R, G, B in file order.
  static bool DecompressETC1(unsigned short iWidth, unsigned short iHeight, void const* pBlocks, unsigned char* pOutput);

  // 16-bit 5:6:5 colours. Packing takes the first three bytes (R, G, B) of pixels iStride bytes
  // apart; unpacking writes the first three bytes of each output pixel without copying high bits
  // into low ones (0xFFFF gives 248, 252, 248) and leaves the others. Always true.
  static bool CompressR5G6B5(unsigned int iWidth, unsigned int iHeight, unsigned int iStride,
                             unsigned char const* pSource, unsigned short* pOutput);
  static bool DecompressR5G6B5(unsigned int iWidth, unsigned int iHeight, unsigned int iStride,
                               unsigned short const* pSource, unsigned char* pOutput);

  // Encoders and writers ---------------------------------------------------------------------------

  // A Targa file in memory: the 18-byte header (image type 10 with run-length encoding, else 2;
  // depth 8 x bytes per pixel; descriptor 0, bottom row first), then the rows in memory order, each
  // pixel written blue, green, red (and alpha) unless the pixels are blue-first already.
  // Run-length packets never cross a row. ioSize is the output's capacity on entry and the bytes
  // written on success; false for a pixel size other than 3 or 4, a width or height that the header
  // cannot hold, null buffers, too small an output (nothing is written past it) or no memory for the
  // work array. GetCompressedTGABound always suffices.
  static bool CompressTGA(unsigned int iWidth, unsigned int iHeight, unsigned int iBytesPerPixel,
                          unsigned char const* pPixels, unsigned char* pOutput, unsigned int& ioSize,
                          bool bRunLengthEncoding, bool bPixelsAlreadyBGR);
  // The largest Targa file CompressTGA can make of such an image: the header and, each row, its
  // pixels and one packet header for every 128 of them; 0 when that passes 32 bits.
  static unsigned int GetCompressedTGABound(unsigned int iWidth, unsigned int iHeight, unsigned int iBytesPerPixel);
  // A baseline JPEG file in memory, from red, green, blue pixels (3 bytes each), encoded by libjpeg at
  // the quality given (1 to 100), rows taken from the last in memory to the first so that a
  // bottom-up image comes out upright. ioSize is the capacity on entry and the bytes written on
  // success; false for another pixel size, null buffers, an image that does not fit (nothing is
  // written past the buffer) or any error of libjpeg. bUnused has no effect.
  static bool CompressJPG(unsigned int iWidth, unsigned int iHeight, unsigned int iBytesPerPixel,
                          unsigned char const* pPixels, unsigned char* pOutput, unsigned int& ioSize,
                          unsigned char iQuality, bool bUnused);

  // Each appends one complete file to the buffer and answers whether it did; the buffer keeps what it
  // held before. The writers below and the screenshot's encoders share them.
  //   AppendTGA: CompressTGA's file.
  //   AppendJPG: CompressJPG's file of red, green, blue pixels (bottom-up image, upright file).
  //   AppendBMP: a BMP of iStoredBytes (3 or 4) bytes a pixel, rows bottom-up as in memory, each
  //   padded with zeros to a multiple of 4 bytes; the first iStoredBytes bytes of each source pixel
  //   (iSourceStep bytes apart, at least iStoredBytes), blue and red exchanged unless bPixelsAlreadyBGR.
  static bool AppendTGA(unsigned int iWidth, unsigned int iHeight, unsigned int iBytesPerPixel,
                        unsigned char const* pPixels, bool bRunLengthEncoding, bool bPixelsAlreadyBGR, Buffer& oFile);
  static bool AppendJPG(unsigned int iWidth, unsigned int iHeight, unsigned char const* pPixels, unsigned char iQuality,
                        Buffer& oFile);
  static bool AppendBMP(unsigned int iWidth, unsigned int iHeight, unsigned int iSourceStep, unsigned int iStoredBytes,
                        unsigned char const* pPixels, bool bPixelsAlreadyBGR, Buffer& oFile);

  // Files on the disk, written whole or not at all (a file already there stays as it was when the
  // write fails). False when the image cannot be encoded or the file cannot be written.
  static bool WriteTGA(String const& sPath, unsigned int iWidth, unsigned int iHeight, unsigned int iBytesPerPixel,
                       unsigned char const* pPixels, bool bRunLengthEncoding, bool bPixelsAlreadyBGR);
  // 3 bytes a pixel only; bPixelsAreBGR exchanges blue and red first.
  static bool WriteJPG(String const& sPath, unsigned int iWidth, unsigned int iHeight, unsigned int iBytesPerPixel,
                       unsigned char const* pPixels, unsigned char iQuality, bool bPixelsAreBGR);
  // A 24-bit BMP of R, G, B pixels iBytesPerPixel (3 or more) bytes apart.
  static bool WriteBMP(String const& sPath, unsigned int iWidth, unsigned int iHeight, unsigned int iBytesPerPixel,
                       unsigned char const* pPixels);
  // "P6\n<width> <height>\n255\n" and width x height x 3 bytes as they are; iUnused has no effect.
  static bool WritePPM(String const& sPath, unsigned int iWidth, unsigned int iHeight, unsigned int iUnused,
                       unsigned char const* pPixels);

  // Pixel operations -------------------------------------------------------------------------------

  // Rewrites the pixels in another layout. From formats 1, 2 and 3 to any; from 7 to 10 to any but 5
  // and 6; a destination byte with no source (alpha or ignored) is 255 from formats 1 and 2, else the
  // source's fourth byte (alpha, or the ignored byte of 8 and 10). Any other pair, or a format out of
  // 1 to 10, answers false and writes nothing. The same format copies (nothing when in place). Source
  // and destination may be one buffer, large enough for the larger layout.
  static bool Convert(unsigned int iWidth, unsigned int iHeight, unsigned char const* pSource,
                      PixelFormat eSourceFormat, unsigned char* pDest, PixelFormat eDestFormat);
  // Resizes an image of iChannels bytes a pixel. A source exactly twice the destination in both
  // directions is averaged by 2 x 2 blocks; any other size averages the four source pixels at and
  // after the scaled position (clamped to the image). iSourceRowLength is the source's row length
  // in pixels (0, or anything below the width, means the width). Destination rows are iDestWidth
  // pixels. Nothing for null pointers or an empty size.
  static void Resample(unsigned int iSourceWidth, unsigned int iSourceHeight, unsigned int iChannels,
                       unsigned char const* pSource, unsigned int iDestWidth, unsigned int iDestHeight,
                       unsigned char* pDest, unsigned int iSourceRowLength);
  // Lays the source over the destination with its first pixel at (iX, iY); what falls outside is
  // left out. Only formats 2, 3 and 5 take part (others: nothing). Transparent source pixels are
  // skipped, opaque ones (and any over a transparent destination) replace it, the others blend by
  // their alpha, the destination's alpha growing to at most 255.
  static void BitBlt(unsigned int iSourceWidth, unsigned int iSourceHeight, PixelFormat eSourceFormat,
                     unsigned char const* pSource, int iX, int iY, unsigned int iDestWidth, unsigned int iDestHeight,
                     PixelFormat eDestFormat, unsigned char* pDest);
  // Turns the image a quarter in place: the result has iHeight pixels a row and iWidth rows. Of a
  // bottom-up image, bNegative turns the picture clockwise, otherwise counterclockwise. Nothing when
  // the work copy cannot be had.
  static void Rotate(unsigned int iWidth, unsigned int iHeight, unsigned int iBytesPerPixel, unsigned char* pPixels,
                     bool bNegative);
  // Mirrors the image in place: its rows in reverse order (nothing when the work copy cannot be had)
  // with bVertical, else each row left to right.
  static void Flip(unsigned int iWidth, unsigned int iHeight, unsigned int iBytesPerPixel, unsigned char* pPixels,
                   bool bVertical);

private:
  // Plans the Targa packets of one row of iCount pixels into aLengths (one entry a pixel): at the
  // first pixel of each packet, n > 0 for a run of n equal pixels, -n for n pixels written as they
  // are; 0 at the pixels a packet covers. Packets hold 1 to 128 pixels.
  static void PlanTGARunLengthPackets(unsigned int iCount, unsigned int iBytesPerPixel, unsigned char const* pRow,
                                      int* aLengths);
};

// A decoder thread: the whole compressed file in, the decoded image out. Its user fills the source,
// sizes the output, starts it, polls IsRunning and reads the output once it has ended; nothing else
// touches the buffers meanwhile. Deleting it waits (in 10 ms steps) for the thread to end, then frees
// both buffers.
class ImageUtils::Decompressor : public Thread {
public:
  ~Decompressor() override;

  // A source block of iSize bytes (what it held before is freed); false for 0 or no memory.
  bool AllocSource(unsigned int iSize);
  // An output of iWidth x iHeight pixels of iBytesPerPixel bytes; false when that is 0, passes 32
  // bits or cannot be had.
  bool AllocOutput(unsigned int iWidth, unsigned int iHeight, unsigned int iBytesPerPixel);

  unsigned char* GetSource() const { return pSource; }
  unsigned int GetSourceSize() const { return iSourceSize; }
  unsigned char* GetOutput() const { return pOutput; }
  unsigned int GetWidth() const { return iWidth; }
  unsigned int GetHeight() const { return iHeight; }
  // Whether the decode succeeded; meaningful once the thread has ended. A failed decode leaves the
  // output partly written.
  bool HasSucceeded() const { return bSucceeded.load(std::memory_order_acquire); }

protected:
  explicit Decompressor(char const* pName);
  // Every derived destructor waits first, while its Run can still be called.
  void WaitForThread();
  void SetSucceeded(bool bValue) { bSucceeded.store(bValue, std::memory_order_release); }

private:
  std::atomic<bool> bSucceeded;
  unsigned char* pSource;  // counted block of iSourceSize bytes, or null
  unsigned int iSourceSize;
  unsigned char* pOutput;  // counted block of the output, or null
  unsigned int iWidth;
  unsigned int iHeight;
};

// JPEG into bottom-up R, G, B at the output's size ("JPGDecompressorThread"); the thread ends with 0
// on success, 1 on failure.
class ImageUtils::JPGDecompressor : public ImageUtils::Decompressor {
public:
  JPGDecompressor() : Decompressor("JPGDecompressorThread") {}
  ~JPGDecompressor() override;

protected:
  unsigned int Run() override;
};

// Targa into bottom-up R, G, B (, A) ("TGADecompressorThread"); the thread always ends with 0.
// Nothing in the engine starts one: Targa textures decode at once.
class ImageUtils::TGADecompressor : public ImageUtils::Decompressor {
public:
  TGADecompressor() : Decompressor("TGADecompressorThread") {}
  ~TGADecompressor() override;

protected:
  unsigned int Run() override;
};

}  // namespace Veldra::EngineCore
