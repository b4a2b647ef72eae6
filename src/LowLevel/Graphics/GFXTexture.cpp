#include "LowLevel/Graphics/GFXTexture.h"

#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

void GFXTexture::Release() {
  if (DropReference()) {
    GFXTexture* pSelf = this;
    DeleteObject(pSelf);
  }
}

void GFXTexture::SetDeviceTexture(unsigned int iHandle, unsigned char iNewUsage, unsigned short iNewWidth,
                                  unsigned short iNewHeight) {
  iDeviceTexture = iHandle;
  iUsage = iNewUsage;
  iWidth = iNewWidth;
  iHeight = iNewHeight;
  // 1 counts as a power of two.
  bPowerOfTwo = Math::IsPowerOf2(iNewWidth) && Math::IsPowerOf2(iNewHeight);
}

}  // namespace Veldra::EngineCore
