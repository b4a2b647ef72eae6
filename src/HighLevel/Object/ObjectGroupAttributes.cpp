#include "HighLevel/Object/ObjectGroupAttributes.h"

#include "HighLevel/Object/Object.h"

namespace Veldra::EngineCore {

bool ObjectGroupAttributes::AddSubObject(Object* pSubObject) {
  if (!pSubObject || pSubObject == pObject || aSubObjects.Contains(pSubObject)) return false;
  if (aSubObjects.Add(pSubObject) == Array<Object*>::kInvalidIndex) return false;
  Object* pOldParent = pSubObject->GetParent();
  if (pOldParent && pOldParent->GetGroupAttributes()) {
    pOldParent->GetGroupAttributes()->aSubObjects.Remove(pSubObject);
  }
  pSubObject->SetParent(pObject, true);
  return true;
}

bool ObjectGroupAttributes::RemoveSubObject(Object* pSubObject, bool bKeepGlobal) {
  if (!aSubObjects.Remove(pSubObject)) return false;
  pSubObject->SetParent(nullptr, bKeepGlobal);
  return true;
}

void ObjectGroupAttributes::RemoveAllSubObjects(bool bKeepGlobal) {
  while (!aSubObjects.IsEmpty()) {
    Object* pSubObject = aSubObjects.GetLast();
    aSubObjects.RemoveLast();
    pSubObject->SetParent(nullptr, bKeepGlobal);
  }
  aSubObjects.RemoveAll(true);
}

}  // namespace Veldra::EngineCore
