#include "LowLevel/Movie/MOVMovie.h"

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

void MOVMovie::RegisterResourceKind(ResourceFactory& oFactory) {
  oFactory.RegisterResourceCreator(kTypeMovie, [](Resource*& pResource) {
    MOVMovie* pMovie = nullptr;
    bool bCreated = Create(pMovie);
    pResource = pMovie;
    return bCreated;
  });
}

bool MOVMovie::Create(MOVMovie*& pMovie) {
  if (NewObject(pMovie)) return true;
  Log::Error(kLogCategoryNone, "Not enougth memory to allocate movie");
  return false;
}

void MOVMovie::Release() {
  if (DropReference()) {
    MOVMovie* pSelf = this;
    DeleteObject(pSelf);
  }
}

}  // namespace Veldra::EngineCore
