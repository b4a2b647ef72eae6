/*
 * Gives attribute kinds one shared filter for listing a resource, plus the answers of a kind that
 * refers to nothing: Copy succeeds without doing anything, and both searches report that nothing
 * was appended.
 */
#include "HighLevel/Object/ObjectAttributes.h"

#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

bool ObjectAttributes::ListResource(Resource const* pResource, int iType, Array<ResourceRef>& aFound,
                                    bool bOnlyModified) {
  if (!pResource) return false;
  int const iOwnType = pResource->GetType();
  if (iType != iOwnType && iType != Resource::kTypeAny) return false;
  if (bOnlyModified && !pResource->HasBeenModified()) return false;
  // Built from the resource's own type, since iType may be kTypeAny, which would make the
  // duplicate search below compare the wrong reference.
  ResourceRef const oRef(static_cast<unsigned char>(iOwnType), pResource->GetName());
  if (aFound.Search(oRef)) return false;
  return aFound.Add(oRef) != Array<ResourceRef>::kInvalidIndex;
}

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
