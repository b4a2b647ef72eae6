/*
 * Turns a captured pixel buffer into a complete image file in memory and hands it to one of two
 * callbacks. Save drives a fixed sequence: optional resize into a second buffer, turn in place,
 * choice of format from the name, encoding, delivery. Width and height travel beside the buffer
 * and must follow each step, since the writers take them as given. Each step locks the pixels for
 * itself and unlocks them before the next. Encoding fills a local Buffer first, so a failed step
 * delivers nothing.
 */
#include "HighLevel/Game/GameScreenshot.h"

#include <cstring>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/GFXPixelBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

static constexpr unsigned char kJPGQuality = 90;

// "name.ext": the fourth character from the end is a dot.
static bool HasExtension(String const& sName) {
  // The length test comes first because the subtraction is unsigned and would wrap for a shorter
  // name. "shot.jpg" passes, while "shot.jpeg" does not, having 'j' in that place.
  unsigned int iLength = sName.GetLength();
  return iLength >= 4 && sName[iLength - 4] == '.';
}

// Locks the whole buffer; false (unlocked) when it holds fewer than the image's pixels, which would
// otherwise be read past its end.
static bool LockImage(GFXPixelBuffer* pImage, GFXPixelBuffer::LockMode eMode, unsigned int iWidth, unsigned int iHeight) {
  // Widened before multiplying, so that a large width and height cannot wrap to a small product
  // and pass the test.
  if (static_cast<unsigned long long>(iWidth) * iHeight > pImage->GetPixelCount()) return false;
  if (pImage->Lock(eMode, 0, 0)) return true;
  pImage->Unlock();
  return false;
}

bool GameScreenshot::Save(GFXPixelBuffer* pImage, std::uint16_t iSourceWidth, std::uint16_t iSourceHeight,
                          String const& sName, bool bToCache, std::uint16_t iWidth, std::uint16_t iHeight,
                          int iViewportRotation, Output const& oOutput) {
  // A capture without width or height holds no picture: no format can encode one.
  if (!pImage || !oOutput.pSaveUserFile || iSourceWidth == 0 || iSourceHeight == 0) return false;
  // The size of whatever pCurrent holds: the resize and the quarter turn below both change it, and
  // the encoders rely on it.
  unsigned int iImageWidth = iSourceWidth;
  unsigned int iImageHeight = iSourceHeight;
  GFXPixelBuffer* pResized = nullptr;
  GFXPixelBuffer* pCurrent = pImage;

  // Resized only when both sizes are asked for and both differ from the capture's.
  if (iWidth && iHeight && iWidth != iSourceWidth && iHeight != iSourceHeight) {
    // The unsigned cast matters: 65535 x 65535 is 4294836225, which fits 32 unsigned bits but
    // overflows a signed int.
    if (!GFXPixelBuffer::Create(unsigned(iWidth) * iHeight, pImage->GetPixelFormat(), pResized)) {
      if (pResized) pResized->Release();
      return false;
    }
    bool bLocked = LockImage(pImage, GFXPixelBuffer::kLockModeRead, iSourceWidth, iSourceHeight);
    if (bLocked && LockImage(pResized, GFXPixelBuffer::kLockModeWrite, iWidth, iHeight)) {
      ImageUtils::Resample(iSourceWidth, iSourceHeight, pImage->GetPixelSize(), pImage->GetLockedData(0), iWidth,
                           iHeight, pResized->GetLockedData(0), 0);
      pResized->Unlock();
    } else {
      bLocked = false;
    }
    pImage->Unlock();
    if (!bLocked) {
      pResized->Release();
      return false;
    }
    // From here the copy is turned and encoded, so the caller's pixels stay as captured. Without a
    // resize the turn is made in the caller's own buffer.
    pCurrent = pResized;
    iImageWidth = iWidth;
    iImageHeight = iHeight;
  }

  // Turned back against the viewport's rotation. Half a turn is two quarters in the same direction,
  // the second on the exchanged size, so width and height come out as they went in.
  if (iViewportRotation != 0 && LockImage(pCurrent, GFXPixelBuffer::kLockModeReadWrite, iImageWidth, iImageHeight)) {
    unsigned int iPixelSize = pCurrent->GetPixelSize();
    bool bNegative = iViewportRotation < 0;
    ImageUtils::Rotate(iImageWidth, iImageHeight, iPixelSize, pCurrent->GetLockedData(0), bNegative);
    if (iViewportRotation == 180 || iViewportRotation == -180) {
      ImageUtils::Rotate(iImageHeight, iImageWidth, iPixelSize, pCurrent->GetLockedData(0), bNegative);
    } else {
      // A 640 x 480 image turned a quarter is encoded as 480 x 640. Every angle other than 0, 180
      // and -180 takes this branch, with only its sign telling the direction.
      unsigned int iSwap = iImageWidth;
      iImageWidth = iImageHeight;
      iImageHeight = iSwap;
    }
    pCurrent->Unlock();
  }

  char aFormat[4];
  Buffer oFile;
  bool bEncoded = false;
  // GetFormat accepts any three characters after the dot, so a name such as "shot.png" gets this
  // far, matches no writer and leaves bEncoded false.
  if (GetFormat(sName, bToCache, aFormat)) {
    if (std::strcmp(aFormat, "bmp") == 0) bEncoded = WriteBMP(pCurrent, iImageWidth, iImageHeight, oFile);
    else if (std::strcmp(aFormat, "jpg") == 0) bEncoded = WriteJPG(pCurrent, iImageWidth, iImageHeight, oFile);
    else if (std::strcmp(aFormat, "tga") == 0) bEncoded = WriteTGA(pCurrent, iImageWidth, iImageHeight, oFile);
  }

  bool bSaved = false;
  if (bEncoded) {
    if (!bToCache) {
      bSaved = oOutput.pSaveUserFile(oOutput.pContext, sName, oFile);
    } else if (HasExtension(sName)) {
      // For "shot.jpg" the file keeps the full name and the texture looked up is "shot"; without
      // an extension, "shot" gives the file "shot.tga" and the same texture.
      bSaved = SaveToCache(sName, sName.Left(sName.GetLength() - 4), oFile, oOutput);
    } else {
      bSaved = SaveToCache(sName + ".tga", sName, oFile, oOutput);
    }
  }
  if (pResized) pResized->Release();
  return bSaved;
}

// Lowers only the letters A to Z, so "SHOT.JPG" gives "jpg". When the answer is false, aFormat is
// left unwritten and must not be read.
bool GameScreenshot::GetFormat(String const& sName, bool bToCache, char (&aFormat)[4]) {
  if (HasExtension(sName)) {
    unsigned int iLength = sName.GetLength();
    for (unsigned int i = 0; i < 3; ++i) {
      char c = sName[iLength - 3 + i];
      aFormat[i] = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    aFormat[3] = 0;
    return true;
  }
  if (!bToCache) return false;
  // Four bytes, to take the terminator along with the letters.
  std::memcpy(aFormat, "tga", 4);
  return true;
}

// Blue first, as the files keep their pixels.
static bool IsBlueFirst(GFXPixelBuffer const* pImage) {
  GFXPixelBuffer::PixelFormat eFormat = pImage->GetPixelFormat();
  return eFormat == GFXPixelBuffer::kPixelFormatBGR || eFormat == GFXPixelBuffer::kPixelFormatBGRA;
}

bool GameScreenshot::WriteBMP(GFXPixelBuffer* pImage, unsigned int iWidth, unsigned int iHeight, Buffer& oFile) {
  if (!LockImage(pImage, GFXPixelBuffer::kLockModeRead, iWidth, iHeight)) return false;
  unsigned int iPixelSize = pImage->GetPixelSize();
  bool bDone = ImageUtils::AppendBMP(iWidth, iHeight, iPixelSize, iPixelSize, pImage->GetLockedData(0),
                                     IsBlueFirst(pImage), oFile);
  pImage->Unlock();
  return bDone;
}

bool GameScreenshot::WriteJPG(GFXPixelBuffer* pImage, unsigned int iWidth, unsigned int iHeight, Buffer& oFile) {
  if (!LockImage(pImage, GFXPixelBuffer::kLockModeRead, iWidth, iHeight)) return false;
  unsigned long long iPixels = static_cast<unsigned long long>(iWidth) * iHeight;
  unsigned char const* pPixels = pImage->GetLockedData(0);
  unsigned char* aPixels = nullptr;
  // The encoder takes red, green, blue: other layouts are converted to it first.
  bool bConvertible = true;
  if (pImage->GetPixelFormat() != GFXPixelBuffer::kPixelFormatRGB) {
    // The array size is a 32-bit count: 40000 x 40000 pixels would need 4800000000 bytes, so such
    // an image is refused before the cast could cut the number short.
    bConvertible = iPixels * 3 <= 0xFFFFFFFFull && AllocArray(static_cast<unsigned int>(iPixels * 3), aPixels);
    if (bConvertible) {
      unsigned int iPixelSize = pImage->GetPixelSize();
      bool bBlueFirst = IsBlueFirst(pImage);
      for (unsigned long long i = 0; i < iPixels; ++i) {
        // Steps by the source's pixel size but writes three bytes. A blue-first pixel of 10, 20,
        // 30, 255 becomes 30, 20, 10, its fourth byte dropped.
        unsigned char const* pIn = pPixels + i * iPixelSize;
        unsigned char* pOut = aPixels + i * 3;
        pOut[0] = bBlueFirst ? pIn[2] : pIn[0];
        pOut[1] = pIn[1];
        pOut[2] = bBlueFirst ? pIn[0] : pIn[2];
      }
      pPixels = aPixels;
    }
  }
  // Encoded before the unlock, because for an RGB image pPixels still points into the locked
  // buffer.
  bool bDone = bConvertible && ImageUtils::AppendJPG(iWidth, iHeight, pPixels, kJPGQuality, oFile);
  pImage->Unlock();
  FreeArray(aPixels);
  return bDone;
}

bool GameScreenshot::WriteTGA(GFXPixelBuffer* pImage, unsigned int iWidth, unsigned int iHeight, Buffer& oFile) {
  if (!LockImage(pImage, GFXPixelBuffer::kLockModeRead, iWidth, iHeight)) return false;
  bool bDone = ImageUtils::AppendTGA(iWidth, iHeight, pImage->GetPixelSize(), pImage->GetLockedData(0), true,
                                     IsBlueFirst(pImage), oFile);
  pImage->Unlock();
  return bDone;
}

bool GameScreenshot::SaveToCache(String const& sFileName, String const& sResourceName, Buffer const& oFile,
                                 Output const& oOutput) {
  // The file must exist before the texture is loaded again, or the reload would not find the new
  // picture.
  if (!oOutput.pCreateCacheFile || !oOutput.pCreateCacheFile(oOutput.pContext, sFileName, oFile)) return false;
  ResourceFactory* pFactory = KernelSettings::GetResourceFactory();
  if (pFactory && pFactory->SearchResource(Resource::kTypeTexture, sResourceName)) {
    if (Resource* pTexture = pFactory->GetResource(Resource::kTypeTexture, sResourceName)) {
      // The outcome of the reload is not looked at: the answer concerns the file alone. The
      // reference obtained from GetResource is given back afterwards.
      pTexture->Load();
      pTexture->Release();
    }
  }
  return true;
}

}  // namespace Veldra::EngineCore
