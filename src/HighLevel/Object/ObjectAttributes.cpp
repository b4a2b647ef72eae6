#include "HighLevel/Object/ObjectAttributes.h"

namespace Veldra::EngineCore {

bool ObjectAttributes::Copy(Object const* /*pSource*/) { return true; }

bool ObjectAttributes::SearchReferencedResources(int /*iType*/, Array<ResourceRef>& /*aFound*/,
                                                 bool /*bOnlyModified*/, bool /*bSkipModelObjects*/) const {
  return false;
}

bool ObjectAttributes::SearchReferencedObjectModels(unsigned int /*iType*/,
                                                    Array<ObjectModel*>& /*aFound*/) const {
  return false;
}

}  // namespace Veldra::EngineCore
