#pragma once
// A counted block of pixels in system memory, in one of four layouts of 8-bit channels. Render
// targets read their image into one, the renderer assembles tiles in one, the screenshot resizes,
// turns and encodes one. The buffer knows only its pixel count: its users keep width and height.
// Pixels follow each other without gaps; a picture copied from a render target holds its bottom row
// first.

#include "LowLevel/Resource/RefCounter.h"

namespace Veldra::EngineCore {

class GFXPixelBuffer : public RefCounter {
public:
  enum PixelFormat : int {
    kPixelFormatRGB = 1,   // red, green, blue
    kPixelFormatRGBA = 2,  // red, green, blue, alpha
    kPixelFormatBGR = 3,   // blue, green, red
    kPixelFormatBGRA = 4,  // blue, green, red, alpha
  };
  // Stored and handed back only: 1 read, 2 write, 3 read and write, 0 unlocked.
  enum LockMode : int {
    kLockModeNone = 0,
    kLockModeRead = 1,
    kLockModeWrite = 2,
    kLockModeReadWrite = 3,
  };

  // A new buffer of `count` pixels (contents undefined) with one reference. Out of memory for the
  // object: null and false, error "Not enougth memory to allocate pixel buffer" (category 0). A
  // format outside 1 to 4 (error "Unknown pixel buffer pixel format") or no memory for the pixels
  // (error "Not enougth memory to allocate pixel buffer data"): false with the buffer in oBuffer,
  // which the caller releases. A count of 0 gives a buffer without pixels.
  static bool Create(unsigned int iCount, PixelFormat eFormat, GFXPixelBuffer*& oBuffer);

  void Release() override;
  ~GFXPixelBuffer() override;

  // Points the locked data at pixel iFirst and stores the mode; a count of 0 means the whole buffer.
  // A buffer without pixels warns "Locking an empty pixel buffer" (category 1); with nothing to lock
  // the answer is false and the mode is not stored. The range is not checked against the pixel
  // count: the caller keeps iFirst + iCount within it. Locking again without unlocking is allowed.
  bool Lock(LockMode eMode, unsigned int iFirst, unsigned int iCount);
  void Unlock();

  unsigned int GetPixelCount() const { return iPixelCount; }
  PixelFormat GetPixelFormat() const { return ePixelFormat; }
  // 3 for formats 1 and 3, 4 for 2 and 4, 0 for any other value.
  unsigned int GetPixelSize() const { return iPixelSize; }
  unsigned int GetBufferSize() const { return iPixelSize * iPixelCount; }
  LockMode GetLockMode() const { return eLockMode; }
  // The locked data plus iIndex pixels; null while unlocked.
  unsigned char* GetLockedData(unsigned int iIndex) const {
    return pLockedData ? pLockedData + iIndex * iPixelSize : nullptr;
  }

  // An empty buffer with one reference, for Create; users call Create.
  GFXPixelBuffer()
      : iPixelCount(0), iPixelSize(0), ePixelFormat(kPixelFormatRGB), eLockMode(kLockModeNone), pData(nullptr),
        pLockedData(nullptr) {}
  GFXPixelBuffer(GFXPixelBuffer const&) = delete;
  GFXPixelBuffer& operator=(GFXPixelBuffer const&) = delete;

private:

  bool AllocPixelData();
  void FreePixelData();

  unsigned int iPixelCount;
  unsigned int iPixelSize;  // bytes a pixel, from the format
  PixelFormat ePixelFormat;
  LockMode eLockMode;
  unsigned char* pData;        // counted block of iPixelSize * iPixelCount bytes; null when that is 0
  unsigned char* pLockedData;  // inside pData while locked, else null
};

}  // namespace Veldra::EngineCore
