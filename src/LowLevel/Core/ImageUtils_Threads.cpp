// The decoder threads of ImageUtils.

#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Core/Memory.h"
#include "Platform/SystemThread.h"

namespace Veldra::EngineCore {

ImageUtils::Decompressor::Decompressor(char const* pName)
    : bSucceeded(false), pSource(nullptr), iSourceSize(0), pOutput(nullptr), iWidth(0), iHeight(0) {
  SetName(pName);
}

// Waits before freeing, since a running decoder still reads pSource and writes pOutput.
ImageUtils::Decompressor::~Decompressor() {
  WaitForThread();
  FreeArray(pSource);
  FreeArray(pOutput);
}

void ImageUtils::Decompressor::WaitForThread() {
  while (IsRunning()) Platform::SystemThread::Sleep(10);
}

bool ImageUtils::Decompressor::AllocSource(unsigned int iSize) {
  FreeArray(pSource);
  // Zeroed before the allocation, so a refused or failed request leaves no size behind for the
  // buffer just freed.
  iSourceSize = 0;
  if (iSize == 0 || !AllocArray(iSize, pSource)) return false;
  iSourceSize = iSize;
  return true;
}

bool ImageUtils::Decompressor::AllocOutput(unsigned int iNewWidth, unsigned int iNewHeight, unsigned int iBytesPerPixel) {
  FreeArray(pOutput);
  iWidth = iHeight = 0;
  // Multiplied in 64 bits because AllocArray takes a 32-bit count: 32768 x 32768 x 4 is
  // 4294967296, one above the limit, and is refused where 32 bits would wrap it to 0.
  unsigned long long iBytes = static_cast<unsigned long long>(iNewWidth) * iNewHeight * iBytesPerPixel;
  if (iBytes == 0 || iBytes > 0xFFFFFFFFull || !AllocArray(static_cast<unsigned int>(iBytes), pOutput)) return false;
  iWidth = iNewWidth;
  iHeight = iNewHeight;
  return true;
}

// The base destructor waits too, but only after this class's part is gone, too late for a thread
// still on its way into this Run.
ImageUtils::JPGDecompressor::~JPGDecompressor() { WaitForThread(); }

unsigned int ImageUtils::JPGDecompressor::Run() {
  bool bDone = DecompressJPG(GetSource(), GetSourceSize(), GetWidth(), GetHeight(), GetOutput());
  SetSucceeded(bDone);
  return bDone ? 0 : 1;
}

ImageUtils::TGADecompressor::~TGADecompressor() { WaitForThread(); }

// Returns 0 even when decoding fails, so the outcome is read from the succeeded flag.
unsigned int ImageUtils::TGADecompressor::Run() {
  SetSucceeded(DecompressTGA(GetSource(), GetSourceSize(), GetWidth(), GetHeight(), GetOutput()));
  return 0;
}

}  // namespace Veldra::EngineCore
