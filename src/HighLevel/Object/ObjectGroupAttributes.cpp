#include "HighLevel/Object/ObjectGroupAttributes.h"

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"

namespace Veldra::EngineCore {

bool ObjectGroupAttributes::AddSubObject(Object* pSubObject, bool bKeepGlobal) {
  if (!pSubObject || pSubObject == pObject || aSubObjects.Contains(pSubObject)) return false;
  if (aSubObjects.Add(pSubObject) == Array<Object*>::kInvalidIndex) return false;
  Object* pOldParent = pSubObject->GetParent();
  if (pOldParent && pOldParent->GetGroupAttributes()) {
    pOldParent->GetGroupAttributes()->aSubObjects.Remove(pSubObject);
  }
  pSubObject->SetParent(pObject, bKeepGlobal);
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

bool ObjectGroupAttributes::Copy(ObjectGroupAttributes const& oSource) {
  if (&oSource == this) return true;
  RemoveAllSubObjects(true);
  ObjectFactory* pFactory = Object::GetFactory();
  if (!pFactory) return oSource.aSubObjects.IsEmpty();
  for (unsigned int i = 0; i < oSource.aSubObjects.GetCount(); ++i) {
    Object* pCopy = pFactory->CreateObject(oSource.aSubObjects[i], 0);
    if (!pCopy) return false;
    bool const bAdded = AddSubObject(pCopy, false);
    // The parent link holds the copy from now on.
    pCopy->Release();
    if (!bAdded) return false;
  }
  return true;
}

}  // namespace Veldra::EngineCore
