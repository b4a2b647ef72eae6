#include "LowLevel/Graphics/GFXParticleSystem.h"

#include "LowLevel/Core/Memory.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

void GFXParticleSystem::RegisterResourceKind(ResourceFactory& oFactory) {
  oFactory.RegisterResourceCreator(kTypeParticleSystem, [](Resource*& pResource) {
    GFXParticleSystem* p = nullptr;
    bool const bMade = NewObject(p);
    pResource = p;
    return bMade;
  });
}

void GFXParticleSystem::Release() {
  if (DropReference()) {
    GFXParticleSystem* pSelf = this;
    DeleteObject(pSelf);
  }
}

}  // namespace Veldra::EngineCore
