#pragma once
// The reading half of the texture file readers: each turns one texture file (DDS, compressed DDS,
// PVRTC, ETC1, Targa) into the pixel data and description that GFXTexture::CreateFromMemory takes,
// or starts the decoder thread of a JPEG file. The texture calls them from its CreateFromFile
// members, checks the device's support for PVRTC and ETC1 first, and hands the result to the device.
//
// Nothing here trusts a header: the data handed on is exactly what the format, the size and the mip
// levels call for (GetMipChainSize), and a file that does not hold it answers false. A side above
// the largest the caller allows (the device's largest texture) or above kLargestSide (whose next
// power of two a 16-bit size cannot hold) is refused before anything is allocated, and so is data
// (the levels, or the decoded picture) past the largest decoded size, with ImageUtils's warning
// "Image too large (...) : '%s'". Messages go to
// category 3 (Load/Save), the file's name in place of %s; files that cannot be read, are too short
// or too large are refused without a message.

#include "LowLevel/Core/ImageUtils.h"

namespace Veldra::EngineCore {

class String;

// What the DDS and DDZ readers hand on from a file's header.
struct GFXTexture_DDSHeader {
  unsigned int iWidth;
  unsigned int iHeight;
  unsigned int iFormatCode;    // 1 DXT1, 3 DXT3, 5 DXT5, 6 24-bit B, G, R, 7 32-bit B, G, R, A
  unsigned int iMipMapCount;   // at least 1
  unsigned char* pData;        // counted block of every level, largest first
};

// The arguments of GFXTexture::CreateFromMemory that a reader fills (usage static, border 0). Owns
// its data; empty (format 0, no data) until a reader succeeds.
class GFXTextureImage {
public:
  GFXTextureImage() = default;
  ~GFXTextureImage() { Empty(); }
  GFXTextureImage(GFXTextureImage const&) = delete;
  GFXTextureImage& operator=(GFXTextureImage const&) = delete;

  // Frees the data and clears every field.
  void Empty();

  unsigned char iFormat = 0;          // GFXTexture::Format
  unsigned short iWidth = 0;
  unsigned short iHeight = 0;
  unsigned char iMipMapCount = 0;     // levels in the data; 0 asks the texture to make them all
  bool bAllowCompression = false;     // the device may keep uncompressed data compressed
  unsigned char* pData = nullptr;     // counted block of iDataSize bytes, rows as the format says
  unsigned int iDataSize = 0;
};

class GFXTextureReader {
public:
  static constexpr unsigned int kLargestSide = 32768;

  // Each path form reads the whole file through File (packs and the cache included) and runs the
  // memory form, whose pName is only for messages. oImage is emptied first.

  // DDS: 24-bit B, G, R and 32-bit B, G, R, A pixels (handed on as R, G, B (, A)), DXT1, DXT3 and DXT5
  // blocks, with the file's mip levels (at least one, at most a whole chain); rows in file order.
  // Warns "The file \"%s\" doesn't appear to be a valid .dds file !" for another magic, "The file
  // \"%s\" doesn't appear to be R8G8B8, A8R8G8B8, DXT1, DXT3, or DXT5 !" for another layout, and "The
  // file \"%s\" has a width and/or height smaller than 8, this may crash on some systems" (and reads
  // on).
  static bool ReadDDS(String const& sPath, unsigned int iLargestSide, GFXTextureImage& oImage);
  static bool ReadDDS(unsigned char const* pFile, unsigned int iSize, char const* pName, unsigned int iLargestSide,
                      GFXTextureImage& oImage);
  // DDZ: "DDZ ", the DDS header, then one zlib stream of the levels; bytes it holds past them are
  // dropped. Warns "The file \"%s\" doesn't appear to be a valid .ddz file !" and the layout
  // message; a stream that gives fewer bytes than the levels, is cut or corrupt is refused.
  static bool ReadDDZ(String const& sPath, unsigned int iLargestSide, GFXTextureImage& oImage);
  static bool ReadDDZ(unsigned char const* pFile, unsigned int iSize, char const* pName, unsigned int iLargestSide,
                      GFXTextureImage& oImage);
  // The legacy 52-byte PVR header ("PVR!") with PVRTC data (bETC false: formats 18 to 21, power-of-two
  // sides) or ETC1 blocks (bETC true: pixel type 0x36, format 23), the header's levels after the first
  // plus one. Warns "The file \"%s\" doesn't appear to be a valid .pvr file !" (".etc") and "The file
  // \"%s\" doesn't appear to be compressed using PVRTC2 or PVRTC4 !" ("... using ETC1 !").
  static bool ReadPVR(String const& sPath, bool bETC, unsigned int iLargestSide, GFXTextureImage& oImage);
  static bool ReadPVR(unsigned char const* pFile, unsigned int iSize, char const* pName, bool bETC,
                      unsigned int iLargestSide, GFXTextureImage& oImage);
  // Targa of 24 or 32 bits, uncompressed or run-length, into R, G, B (, A) with the bottom row first,
  // at its sides raised to powers of two (resampled, warning "Bad texture size (%dx%d) : '%s'" with
  // the image's size, when they were not), no levels (the texture makes them) and compression
  // allowed. Warns "Invalid size image file : '%s'" for 17 bytes or fewer, "Unknown TGA image format
  // (%d) : '%s'" for an image type other than 2 and 10, "Unknown TGA image format (%d/%d) : '%s'" for
  // a colour map or a depth other than 24 and 32, and "TGA internal offset not supported, image wil
  // be incorrect : '%s'" (and reads on).
  static bool ReadTGA(String const& sPath, unsigned int iLargestSide, GFXTextureImage& oImage);
  static bool ReadTGA(unsigned char const* pFile, unsigned int iSize, char const* pName, unsigned int iLargestSide,
                      GFXTextureImage& oImage);
  // JPEG: a started decoder thread holding the file, decoding into R, G, B (bottom row first) at the
  // image's sides raised to powers of two, which the texture keeps, registers as pending and collects
  // once the thread has ended (the decoder's HasSucceeded says whether its output is the picture).
  // False, nothing made, for a file that does not start with 0xFF or 0xD8, whose header cannot be
  // read, whose picture would be too large, or whose thread cannot start.
  static bool ReadJPG(String const& sPath, unsigned int iLargestSide, ImageUtils::JPGDecompressor*& pDecompressor);
  static bool ReadJPG(unsigned char const* pFile, unsigned int iSize, char const* pName, unsigned int iLargestSide,
                      ImageUtils::JPGDecompressor*& pDecompressor);

  // The DDS readers' last step: B, G, R (, A) data rewritten R, G, B (, A) in place, the format code
  // turned into a texture format (1 → 11, 3 → 12, 5 → 13, 6 → 1, 7 → 3), no compression. The image
  // takes the header's data block (of iDataSize bytes) whether or not the code is known; false for
  // an unknown code.
  static bool ReadDDSHeader(GFXTexture_DDSHeader const* pHeader, unsigned int iDataSize, GFXTextureImage& oImage);

  // The bytes of iLevels levels of a texture of that format and size, each level halving the last
  // (never below 1); 0 for a format without a fixed layout. Block formats count whole blocks; PVRTC
  // needs power-of-two sides.
  static unsigned long long GetMipChainSize(unsigned int iFormat, unsigned int iWidth, unsigned int iHeight,
                                            unsigned int iLevels);
  // The levels of a whole chain down to 1 x 1: 1 + log2 of the larger side.
  static unsigned int GetMipChainLength(unsigned int iWidth, unsigned int iHeight);
};

}  // namespace Veldra::EngineCore
