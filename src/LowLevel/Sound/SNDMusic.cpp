#include "LowLevel/Sound/SNDMusic.h"

#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

void SNDMusic::Release() {
  if (DropReference()) {
    SNDMusic* pSelf = this;
    DeleteObject(pSelf);
  }
}

}  // namespace Veldra::EngineCore
