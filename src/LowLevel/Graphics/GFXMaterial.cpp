#include "LowLevel/Graphics/GFXMaterial.h"

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

void GFXMaterial::RegisterResourceKind(ResourceFactory& oFactory) {
  oFactory.RegisterResourceCreator(kTypeMaterial, [](Resource*& pResource) {
    GFXMaterial* pMaterial = nullptr;
    bool bCreated = Create(pMaterial);
    pResource = pMaterial;
    return bCreated;
  });
}

bool GFXMaterial::Create(GFXMaterial*& pMaterial) {
  if (NewObject(pMaterial)) return true;
  Log::Error(kLogCategoryNone, "Not enougth memory to allocate material");
  return false;
}

void GFXMaterial::Release() {
  if (DropReference()) {
    GFXMaterial* pSelf = this;
    DeleteObject(pSelf);
  }
}

}  // namespace Veldra::EngineCore
