/*
 * Turns DDS, DDZ, PVR, ETC and Targa files into a GFXTextureImage that owns its texel block, and a
 * JPEG file into a decoder already started. Each path form loads the file and calls the memory
 * form of the same name, which checks the header, the sides and the decoded size before it
 * allocates. DDS and DDZ share ReadDDSLikeHeader for the checks and ReadDDSHeader for the
 * conversion; they differ in how the block between the two is filled.
 */
#include "LowLevel/Graphics/GFXTextureReader.h"

#include <cstring>

#include "LowLevel/Core/Compressor.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/PVRTCDecoder.h"

namespace Veldra::EngineCore {

namespace {

// GFXTexture's formats as the readers hand them on.
enum : unsigned int {
  // These numbers repeat GFXTexture::Format, and GetMipChainSize also uses 1 to 10 as plain
  // numbers, so a change there must be made in both places here.
  kFormatR8G8B8 = 1,
  kFormatR8G8B8A8 = 3,
  kFormatDXT1 = 11,
  kFormatDXT3 = 12,
  kFormatDXT5 = 13,
  kFormatPVRTC2RGB = 18,
  kFormatPVRTC4RGB = 19,
  kFormatPVRTC2RGBA = 20,
  kFormatPVRTC4RGBA = 21,
  kFormatETC1 = 23,
};

constexpr unsigned int kDDSFileHeaderSize = 128;  // the magic and the 124-byte header
constexpr unsigned int kPVRHeaderSize = 52;
constexpr unsigned int kTGAHeaderSize = 18;

// Put together byte by byte, low byte first, so neither the machine's byte order nor the alignment
// of the offset matters: 34 12 reads as 0x1234.
inline unsigned int Read16(unsigned char const* p) { return p[0] | (unsigned(p[1]) << 8); }
inline unsigned int Read32(unsigned char const* p) { return Read16(p) | (Read16(p + 2) << 16); }

// The caller can lower the readers' own limit but not raise it. Sides that pass are later cut to
// 16 bits, so kLargestSide must not exceed 65535.
unsigned int Limit(unsigned int iLargestSide) {
  return iLargestSide < GFXTextureReader::kLargestSide ? iLargestSide : GFXTextureReader::kLargestSide;
}

// The side a Targa or JPEG texture gets: a power of two already stays, 0 becomes 2.
unsigned int TextureSide(unsigned int iSide) { return Math::IsPowerOf2(iSide) ? iSide : Math::GetNextPowerOf2(iSide); }

// The whole file through File, handed to a memory form.
template <typename Read>
bool ReadFile(String const& sPath, Read const& fRead) {
  // The bytes handed on belong to this local file and are gone when the function returns, so a
  // reader must copy whatever it keeps.
  File oFile;
  if (sPath.IsEmpty() || !oFile.OpenForLoad(sPath)) return false;
  return fRead(oFile.GetStream().GetDataAt(0), oFile.GetLength(), sPath.GetBuffer());
}

// What the DDS and DDZ readers share: the header checked and turned into a format code and levels,
// and the room for exactly those levels. False (with the messages) before anything is allocated.
bool ReadDDSLikeHeader(unsigned char const* pFile, unsigned int iSize, char const* pName, char const* pMagic,
                       char const* pExtension, bool bWarnSmall, unsigned int iLargestSide, GFXTexture_DDSHeader& oHeader,
                       unsigned int& iDataSize) {
  if (!pFile || iSize <= 124) return false;
  if (std::memcmp(pFile, pMagic, 4) != 0) {
    Log::WarningF(kLogCategoryLoadSave, "The file \"%s\" doesn't appear to be a valid .%s file !", pName, pExtension);
    return false;
  }
  if (iSize < kDDSFileHeaderSize) return false;
  // Offsets count from the start of the file, the four magic bytes included. Plain colours are
  // accepted as 32 bits with alpha or 24 bits without; other mixes leave the code at 0 and are
  // refused below.
  unsigned int const iFlags = Read32(pFile + 80), iBits = Read32(pFile + 88);
  unsigned int iCode = 0;
  if (iFlags & 0x40) {
    if ((iFlags & 0x1) && iBits == 32) iCode = 7;
    else if (!(iFlags & 0x1) && iBits == 24) iCode = 6;
  } else if (iFlags & 0x4) {
    if (std::memcmp(pFile + 84, "DXT1", 4) == 0) iCode = 1;
    else if (std::memcmp(pFile + 84, "DXT3", 4) == 0) iCode = 3;
    else if (std::memcmp(pFile + 84, "DXT5", 4) == 0) iCode = 5;
  }
  if (iCode == 0) {
    Log::WarningF(kLogCategoryLoadSave, "The file \"%s\" doesn't appear to be R8G8B8, A8R8G8B8, DXT1, DXT3, or DXT5 !", pName);
    return false;
  }
  // The height stands before the width in the file.
  oHeader.iHeight = Read32(pFile + 12);
  oHeader.iWidth = Read32(pFile + 16);
  oHeader.iFormatCode = iCode;
  if (oHeader.iWidth == 0 || oHeader.iHeight == 0) return false;
  // Checked before the chain is measured and before the sides are narrowed to 16 bits.
  if (oHeader.iWidth > Limit(iLargestSide) || oHeader.iHeight > Limit(iLargestSide)) return false;
  if (bWarnSmall && (oHeader.iWidth < 8 || oHeader.iHeight < 8)) {
    Log::WarningF(kLogCategoryLoadSave,
                  "The file \"%s\" has a width and/or height smaller than 8, this may crash on some systems", pName);
  }
  // Levels past a whole chain would be 1 x 1 again; the device is never asked for them.
  unsigned int const iLevels = Read32(pFile + 28);
  unsigned int const iLongest = GFXTextureReader::GetMipChainLength(oHeader.iWidth, oHeader.iHeight);
  // A 256 x 64 picture has at most 9 levels, so a header that says 12 gets 9, and one that says 0
  // gets 1.
  oHeader.iMipMapCount = iLevels < 1 ? 1 : iLevels > iLongest ? iLongest : iLevels;
  // Indexed by the format code, with 0 for codes that are not used. It must agree with the switch
  // in ReadDDSHeader, or the block's size would not fit the format given to the image.
  static unsigned int const kFormats[8] = {0, kFormatDXT1, 0, kFormatDXT3, 0, kFormatDXT5, kFormatR8G8B8, kFormatR8G8B8A8};
  unsigned long long const iChain =
      GFXTextureReader::GetMipChainSize(kFormats[iCode], oHeader.iWidth, oHeader.iHeight, oHeader.iMipMapCount);
  // The bound is asked first: no bound reaches 4 GiB, so a chain that large is told as too large, not
  // refused without a word; the 32-bit check only guards the cast.
  if (iChain == 0 || !ImageUtils::IsDecodedSizeAllowed(iChain, pName) || iChain > 0xFFFFFFFFull) return false;
  iDataSize = static_cast<unsigned int>(iChain);
  return true;
}

}  // namespace

// The image owns its block, so the readers call this before they set pData; a block still held
// would otherwise be lost.
void GFXTextureImage::Empty() {
  FreeArray(pData);
  iFormat = 0;
  iWidth = iHeight = 0;
  iMipMapCount = 0;
  bAllowCompression = false;
  iDataSize = 0;
}

// Counts the halvings of the longer side down to 1, plus level 0: 5 x 3 goes 5, 2, 1 and has 3
// levels. A size of 0 or 1 gives 1.
unsigned int GFXTextureReader::GetMipChainLength(unsigned int iWidth, unsigned int iHeight) {
  unsigned int iLargest = iWidth > iHeight ? iWidth : iHeight;
  unsigned int iLevels = 1;
  while (iLargest > 1) {
    iLargest >>= 1;
    ++iLevels;
  }
  return iLevels;
}

// Adds up the levels packed one after the other, each side halved and rounded down but at least 1,
// and block formats rounded up to whole 4 x 4 blocks. DXT1 at 8 x 8 with 4 levels takes 32 + 8 + 8
// + 8 = 56 bytes. The level count must not pass 32, the width of the shifted sides; callers clip
// it with GetMipChainLength. The 64-bit total lets them see sizes past 4 GiB.
unsigned long long GFXTextureReader::GetMipChainSize(unsigned int iFormat, unsigned int iWidth, unsigned int iHeight,
                                                     unsigned int iLevels) {
  unsigned long long iTotal = 0;
  for (unsigned int i = 0; i < iLevels; ++i) {
    unsigned long long const w = iWidth >> i ? iWidth >> i : 1, h = iHeight >> i ? iHeight >> i : 1;
    unsigned long long const iBlocks = ((w + 3) / 4) * ((h + 3) / 4);
    unsigned long long iLevel = 0;
    switch (iFormat) {
      case 1: case 2: iLevel = w * h * 3; break;
      case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: iLevel = w * h * 4; break;
      case kFormatDXT1: case kFormatETC1: iLevel = iBlocks * 8; break;
      case kFormatDXT3: case kFormatDXT5: iLevel = iBlocks * 16; break;
      case kFormatPVRTC2RGB: case kFormatPVRTC2RGBA:
      case kFormatPVRTC4RGB: case kFormatPVRTC4RGBA: {
        bool const b2Bit = iFormat == kFormatPVRTC2RGB || iFormat == kFormatPVRTC2RGBA;
        iLevel = GetPVRTCDataSize(static_cast<unsigned int>(w), static_cast<unsigned int>(h), b2Bit);
        break;
      }
      default: break;
    }
    // A format without a known size makes the whole answer 0, which the readers take as a refusal.
    if (iLevel == 0) return 0;
    iTotal += iLevel;
  }
  return iTotal;
}

bool GFXTextureReader::ReadDDSHeader(GFXTexture_DDSHeader const* pHeader, unsigned int iDataSize, GFXTextureImage& oImage) {
  oImage.Empty();
  if (!pHeader) return false;
  // The block changes owner here. From now on the image frees it, also when the format code is
  // refused below, so the caller must not free it after the call.
  oImage.pData = pHeader->pData;
  oImage.iDataSize = pHeader->pData ? iDataSize : 0;
  unsigned int iFormat = 0;
  switch (pHeader->iFormatCode) {
    case 1: iFormat = kFormatDXT1; break;
    case 3: iFormat = kFormatDXT3; break;
    case 5: iFormat = kFormatDXT5; break;
    case 6: case 7: {
      unsigned int const iPixelSize = pHeader->iFormatCode == 6 ? 3 : 4;
      unsigned char* p = oImage.pData;
      // Swaps the first and third byte of each pixel, turning blue first into red first: 10 20 30
      // becomes 30 20 10. The levels lie packed without padding, so one pass covers the whole
      // chain; an incomplete pixel at the end would be left alone.
      for (unsigned int i = 0; p && i + iPixelSize <= oImage.iDataSize; i += iPixelSize) {
        unsigned char const iBlue = p[i];
        p[i] = p[i + 2];
        p[i + 2] = iBlue;
      }
      iFormat = pHeader->iFormatCode == 6 ? kFormatR8G8B8 : kFormatR8G8B8A8;
      break;
    }
    default: oImage.Empty(); return false;
  }
  oImage.iFormat = static_cast<unsigned char>(iFormat);
  oImage.iWidth = static_cast<unsigned short>(pHeader->iWidth);
  oImage.iHeight = static_cast<unsigned short>(pHeader->iHeight);
  oImage.iMipMapCount = static_cast<unsigned char>(pHeader->iMipMapCount);
  oImage.bAllowCompression = false;
  return true;
}

bool GFXTextureReader::ReadDDS(String const& sPath, unsigned int iLargestSide, GFXTextureImage& oImage) {
  // A file that cannot be opened never reaches the memory form, so the image is emptied here as
  // well.
  oImage.Empty();
  return ReadFile(sPath, [&](unsigned char const* p, unsigned int n, char const* pName) {
    return ReadDDS(p, n, pName, iLargestSide, oImage);
  });
}

bool GFXTextureReader::ReadDDS(unsigned char const* pFile, unsigned int iSize, char const* pName,
                               unsigned int iLargestSide, GFXTextureImage& oImage) {
  oImage.Empty();
  GFXTexture_DDSHeader oHeader = {};
  unsigned int iDataSize = 0;
  if (!ReadDDSLikeHeader(pFile, iSize, pName, "DDS ", "dds", true, iLargestSide, oHeader, iDataSize)) return false;
  // The subtraction cannot wrap, since the header check refused files under 128 bytes. Too little
  // data is refused before allocating, and bytes past the chain are ignored.
  if (iSize - kDDSFileHeaderSize < iDataSize || !AllocArray(iDataSize, oHeader.pData)) return false;
  std::memcpy(oHeader.pData, pFile + kDDSFileHeaderSize, iDataSize);
  return ReadDDSHeader(&oHeader, iDataSize, oImage);
}

bool GFXTextureReader::ReadDDZ(String const& sPath, unsigned int iLargestSide, GFXTextureImage& oImage) {
  oImage.Empty();
  return ReadFile(sPath, [&](unsigned char const* p, unsigned int n, char const* pName) {
    return ReadDDZ(p, n, pName, iLargestSide, oImage);
  });
}

bool GFXTextureReader::ReadDDZ(unsigned char const* pFile, unsigned int iSize, char const* pName,
                               unsigned int iLargestSide, GFXTextureImage& oImage) {
  oImage.Empty();
  GFXTexture_DDSHeader oHeader = {};
  unsigned int iDataSize = 0;
  if (!ReadDDSLikeHeader(pFile, iSize, pName, "DDZ ", "ddz", false, iLargestSide, oHeader, iDataSize)) return false;
  if (!AllocArray(iDataSize, oHeader.pData)) return false;
  // A longer stream is read to its end, and what it holds past the levels dropped.
  unsigned int iWritten = iDataSize;
  // Only the data after the 128-byte header is compressed. The block was sized from the header
  // alone, and iWritten passes that size in as the room available.
  if (!Compressor::DecompressZLIBPrefix(pFile + kDDSFileHeaderSize, iSize - kDDSFileHeaderSize, oHeader.pData, iWritten)) {
    // Until ReadDDSHeader takes the block it belongs to this method, which must free it on
    // failure.
    FreeArray(oHeader.pData);
    return false;
  }
  return ReadDDSHeader(&oHeader, iDataSize, oImage);
}

bool GFXTextureReader::ReadPVR(String const& sPath, bool bETC, unsigned int iLargestSide, GFXTextureImage& oImage) {
  oImage.Empty();
  return ReadFile(sPath, [&](unsigned char const* p, unsigned int n, char const* pName) {
    return ReadPVR(p, n, pName, bETC, iLargestSide, oImage);
  });
}

// One reader for both endings, as they share the header layout; bETC decides which pixel types are
// accepted and which messages are given.
bool GFXTextureReader::ReadPVR(unsigned char const* pFile, unsigned int iSize, char const* pName, bool bETC,
                               unsigned int iLargestSide, GFXTextureImage& oImage) {
  oImage.Empty();
  if (!pFile || iSize <= kPVRHeaderSize) return false;
  if (std::memcmp(pFile + 44, "PVR!", 4) != 0) {
    Log::WarningF(kLogCategoryLoadSave, "The file \"%s\" doesn't appear to be a valid .%s file !", pName, bETC ? "etc" : "pvr");
    return false;
  }
  // The low byte of the flags holds the pixel type. Two numbers stand for each PVRTC depth, and a
  // non-zero alpha mask at offset 40 chooses the RGBA form.
  unsigned int const iType = pFile[16];
  bool const bAlpha = Read32(pFile + 40) != 0;
  unsigned int iFormat = 0;
  if (bETC) {
    if (iType == 0x36) iFormat = kFormatETC1;
  } else if (iType == 12 || iType == 24) {
    iFormat = bAlpha ? kFormatPVRTC2RGBA : kFormatPVRTC2RGB;
  } else if (iType == 13 || iType == 25) {
    iFormat = bAlpha ? kFormatPVRTC4RGBA : kFormatPVRTC4RGB;
  }
  if (iFormat == 0) {
    Log::WarningF(kLogCategoryLoadSave, bETC ? "The file \"%s\" doesn't appear to be compressed using ETC1 !"
                                             : "The file \"%s\" doesn't appear to be compressed using PVRTC2 or PVRTC4 !",
                  pName);
    return false;
  }
  unsigned int const iHeight = Read32(pFile + 4), iWidth = Read32(pFile + 8);
  if (!iWidth || !iHeight || iWidth > Limit(iLargestSide) || iHeight > Limit(iLargestSide)) return false;
  // The header counts the levels after the first.
  unsigned long long const iLevels = Read32(pFile + 12) + 1ull;
  unsigned int const iLongest = GetMipChainLength(iWidth, iHeight);
  // The level count was added up in 64 bits, so a header value of 0xFFFFFFFF does not wrap to 0
  // levels but is clipped to the whole chain.
  unsigned int const iMipMapCount = iLevels > iLongest ? iLongest : static_cast<unsigned int>(iLevels);
  unsigned long long const iChain = GetMipChainSize(iFormat, iWidth, iHeight, iMipMapCount);
  // The chain must fit both the data size the header states and the bytes really there, or the
  // copy below would read past the file.
  if (iChain == 0 || iChain > Read32(pFile + 20) || iChain > iSize - kPVRHeaderSize) return false;
  if (!ImageUtils::IsDecodedSizeAllowed(iChain, pName) ||
      !AllocArray(static_cast<unsigned int>(iChain), oImage.pData)) {
    return false;
  }
  std::memcpy(oImage.pData, pFile + kPVRHeaderSize, iChain);
  oImage.iDataSize = static_cast<unsigned int>(iChain);
  oImage.iFormat = static_cast<unsigned char>(iFormat);
  oImage.iWidth = static_cast<unsigned short>(iWidth);
  oImage.iHeight = static_cast<unsigned short>(iHeight);
  oImage.iMipMapCount = static_cast<unsigned char>(iMipMapCount);
  oImage.bAllowCompression = true;
  return true;
}

bool GFXTextureReader::ReadTGA(String const& sPath, unsigned int iLargestSide, GFXTextureImage& oImage) {
  oImage.Empty();
  return ReadFile(sPath, [&](unsigned char const* p, unsigned int n, char const* pName) {
    return ReadTGA(p, n, pName, iLargestSide, oImage);
  });
}

bool GFXTextureReader::ReadTGA(unsigned char const* pFile, unsigned int iSize, char const* pName,
                               unsigned int iLargestSide, GFXTextureImage& oImage) {
  oImage.Empty();
  if (!pFile) return false;
  if (iSize < kTGAHeaderSize) {
    Log::WarningF(kLogCategoryLoadSave, "Invalid size image file : '%s'", pName);
    return false;
  }
  unsigned int const iColourMapType = pFile[1], iImageType = pFile[2], iDepth = pFile[16];
  // Only true-colour images pass, plain (2) or run-length coded (10).
  if (iImageType != 2 && iImageType != 10) {
    Log::WarningF(kLogCategoryLoadSave, "Unknown TGA image format (%d) : '%s'", int(iImageType), pName);
    return false;
  }
  if (iColourMapType != 0 || (iDepth != 24 && iDepth != 32)) {
    Log::WarningF(kLogCategoryLoadSave, "Unknown TGA image format (%d/%d) : '%s'", int(iColourMapType), int(iDepth), pName);
    return false;
  }
  // Only a warning: decoding goes on as if the origin were 0.
  if (Read16(pFile + 8) != 0 || Read16(pFile + 10) != 0) {
    Log::WarningF(kLogCategoryLoadSave, "TGA internal offset not supported, image wil be incorrect : '%s'", pName);
  }
  unsigned int const iPixelSize = iDepth == 32 ? 4 : 3;
  unsigned int const iWidth = Read16(pFile + 12), iHeight = Read16(pFile + 14);
  // A 100 x 64 image gets a 128 x 64 texture. An image side of 0 becomes 2 and passes the limit,
  // but is refused before decoding further down.
  unsigned int const iTextureWidth = TextureSide(iWidth), iTextureHeight = TextureSide(iHeight);
  if (iTextureWidth > Limit(iLargestSide) || iTextureHeight > Limit(iLargestSide)) return false;
  // The texture's sides are the image's or larger: this bounds the image's own block too.
  unsigned long long const iBytes = static_cast<unsigned long long>(iTextureWidth) * iTextureHeight * iPixelSize;
  // The bound is asked first, as for a DDS chain: a picture of 4 GiB or more is told as too large.
  if (!ImageUtils::IsDecodedSizeAllowed(iBytes, pName) || iBytes > 0xFFFFFFFFull ||
      !AllocArray(static_cast<unsigned int>(iBytes), oImage.pData)) {
    return false;
  }
  oImage.iDataSize = static_cast<unsigned int>(iBytes);

  bool bDecoded = false;
  // An image that already has the texture's size decodes straight into the final block; any other
  // goes through a block of its own and is resampled.
  if (iTextureWidth == iWidth && iTextureHeight == iHeight) {
    bDecoded = ImageUtils::DecompressTGA(pFile, iSize, iWidth, iHeight, oImage.pData);
  } else {
    Log::WarningF(kLogCategoryLoadSave, "Bad texture size (%dx%d) : '%s'", int(iWidth), int(iHeight), pName);
    unsigned char* pImage = nullptr;
    // The product cannot wrap in 32 bits, being no larger than iBytes, which was checked above.
    if (iWidth && iHeight && AllocArray(iWidth * iHeight * iPixelSize, pImage)) {
      bDecoded = ImageUtils::DecompressTGA(pFile, iSize, iWidth, iHeight, pImage);
      if (bDecoded) {
        ImageUtils::Resample(iWidth, iHeight, iPixelSize, pImage, iTextureWidth, iTextureHeight, oImage.pData, 0);
      }
      FreeArray(pImage);
    }
  }
  // Both ways meet here with the final block already allocated, so a failed decode has to give it
  // back.
  if (!bDecoded) {
    oImage.Empty();
    return false;
  }
  oImage.iFormat = static_cast<unsigned char>(iPixelSize == 3 ? kFormatR8G8B8 : kFormatR8G8B8A8);
  oImage.iWidth = static_cast<unsigned short>(iTextureWidth);
  oImage.iHeight = static_cast<unsigned short>(iTextureHeight);
  // A count of 0 makes GFXTexture::CreateFromMemory build the whole chain from this one level.
  oImage.iMipMapCount = 0;
  oImage.bAllowCompression = true;
  return true;
}

bool GFXTextureReader::ReadJPG(String const& sPath, unsigned int iLargestSide, ImageUtils::JPGDecompressor*& pDecompressor) {
  pDecompressor = nullptr;
  return ReadFile(sPath, [&](unsigned char const* p, unsigned int n, char const* pName) {
    return ReadJPG(p, n, pName, iLargestSide, pDecompressor);
  });
}

// Returns true once the decoding thread has started, not when the picture is ready. The caller
// then owns the decoder; on failure it gets null and has nothing to delete.
bool GFXTextureReader::ReadJPG(unsigned char const* pFile, unsigned int iSize, char const* pName,
                               unsigned int iLargestSide, ImageUtils::JPGDecompressor*& pDecompressor) {
  pDecompressor = nullptr;
  if (!pFile || iSize == 0 || (pFile[0] != 0xFF && pFile[0] != 0xD8)) return false;
  unsigned int iWidth = 0, iHeight = 0;
  if (!ImageUtils::ReadHeaderInfosJPG(pFile, iSize, iWidth, iHeight) || !iWidth || !iHeight) return false;
  // The limit and the size check apply to the rounded sides, as the output is made that large: 600
  // x 400 needs 1024 x 512 x 3 = 1572864 bytes.
  iWidth = TextureSide(iWidth);
  iHeight = TextureSide(iHeight);
  if (iWidth > Limit(iLargestSide) || iHeight > Limit(iLargestSide)) return false;
  if (!ImageUtils::IsDecodedSizeAllowed(3ull * iWidth * iHeight, pName)) return false;
  ImageUtils::JPGDecompressor* pNew = nullptr;
  if (!NewObject(pNew)) return false;
  if (!pNew->AllocSource(iSize) || !pNew->AllocOutput(iWidth, iHeight, 3)) {
    DeleteObject(pNew);
    return false;
  }
  // The thread outlives this call and the caller's file bytes, so the decoder needs its own copy,
  // filled before the thread starts.
  std::memcpy(pNew->GetSource(), pFile, iSize);
  if (!pNew->Start()) {
    DeleteObject(pNew);
    return false;
  }
  // Handed out last, so a decoder that could not allocate or start never reaches the caller.
  pDecompressor = pNew;
  return true;
}

}  // namespace Veldra::EngineCore
