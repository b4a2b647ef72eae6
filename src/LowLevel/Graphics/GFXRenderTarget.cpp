#include "LowLevel/Graphics/GFXRenderTarget.h"

#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

void GFXRenderTarget::Release() {
  if (DropReference()) {
    GFXRenderTarget* pSelf = this;
    DeleteObject(pSelf);
  }
}

}  // namespace Veldra::EngineCore
