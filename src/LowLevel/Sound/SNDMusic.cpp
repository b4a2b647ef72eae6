#include "LowLevel/Sound/SNDMusic.h"

#include "Kernel/Kernel.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SNDDevice.h"

namespace Veldra::EngineCore {

void SNDMusic::RegisterResourceKind(ResourceFactory& oFactory) {
  oFactory.RegisterResourceCreator(kTypeMusic, [](Resource*& pResource) {
    SNDMusic* pMusic = nullptr;
    bool const bCreated = NewObject(pMusic);
    pResource = pMusic;
    return bCreated;
  });
}

void SNDMusic::Release() {
  if (DropReference()) {
    SNDMusic* pSelf = this;
    DeleteObject(pSelf);
  }
}

float SNDMusic::GetCursor() const {
  SNDDevice* pDevice = Kernel::GetInstance()->GetSoundDevice();
  return iStream && pDevice ? pDevice->StreamGetCursor(iStream) : 0.0f;
}

}  // namespace Veldra::EngineCore
