#include "HighLevel/Hud/HUDTree.h"

#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

void HUDTree::Release() {
  if (DropReference()) {
    HUDTree* pSelf = this;
    DeleteObject(pSelf);
  }
}

}  // namespace Veldra::EngineCore
