#include "LowLevel/Sound/SNDSound.h"

#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

void SNDSound::Release() {
  if (DropReference()) {
    SNDSound* pSelf = this;
    DeleteObject(pSelf);
  }
}

}  // namespace Veldra::EngineCore
