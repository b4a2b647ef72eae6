#include "LowLevel/Graphics/GFXPolygonTrail.h"

#include "LowLevel/Core/Memory.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

void GFXPolygonTrail::RegisterResourceKind(ResourceFactory& oFactory) {
  oFactory.RegisterResourceCreator(kTypeTrail, [](Resource*& pResource) {
    GFXPolygonTrail* p = nullptr;
    bool const bMade = NewObject(p);
    pResource = p;
    return bMade;
  });
}

void GFXPolygonTrail::Release() {
  if (DropReference()) {
    GFXPolygonTrail* pSelf = this;
    DeleteObject(pSelf);
  }
}

}  // namespace Veldra::EngineCore
