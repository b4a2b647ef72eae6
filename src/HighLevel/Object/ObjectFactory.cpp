/*
 * Creates objects from a pool, turning to NewObject when the pool yields none, and takes them back
 * along the same two routes. The overloads that copy a source or a model both start from the
 * type-based CreateObject and then copy into the result.
 */
#include "HighLevel/Object/ObjectFactory.h"

#include "HighLevel/Model/ObjectModel.h"
#include "LowLevel/Core/Log.h"
#include "Platform/DebugOutput.h"

namespace Veldra::EngineCore {

ObjectFactory::ObjectFactory() {
  oPool.Create(kPoolSize);
  Platform::DebugOutput::Write("Object Factory created\n");
}

ObjectFactory::~ObjectFactory() {
  oPool.Destroy();
  Platform::DebugOutput::Write("Object Factory destroyed\n");
}

Object* ObjectFactory::CreateObject(unsigned int iType, unsigned int iID) {
  Object* pObject = oPool.New();
  if (!pObject && !NewObject(pObject)) return nullptr;
  pObject->CreateAttributes(iType);
  // An iID of 0 means that no ID is assigned.
  if (iID != 0) RecursivelyAssignID(pObject, iID);
  return pObject;
}

Object* ObjectFactory::CreateObject(Object const* pSource, unsigned int iID) {
  if (!pSource) return nullptr;
  Object* pObject = CreateObject(pSource->GetType(), iID);
  if (pObject) pObject->Copy(pSource, true);
  return pObject;
}

Object* ObjectFactory::CreateObject(ObjectModel* pModel, unsigned int iID) {
  Object* pObject = CreateObject(0u, iID);
  // A null model, or one without a default object, still yields an object, created with type 0; a
  // null source in the overload above yields none.
  if (pObject && pModel && pModel->GetDefaultObject()) pObject->Copy(pModel->GetDefaultObject(), true);
  return pObject;
}

// Numbers the parent first, then each child's whole subtree, and returns the next unused ID.
// Starting at 10, a root whose first child has one child of its own and whose second has none gets
// 10, 11, 12 and 13, and 14 is returned.
unsigned int ObjectFactory::RecursivelyAssignID(Object* pObject, unsigned int iID) {
  pObject->SetID(iID++);
  for (unsigned int i = 0; i < pObject->GetChildCount(); ++i) iID = RecursivelyAssignID(pObject->GetChildAt(i), iID);
  return iID;
}

bool ObjectFactory::RemoveObject(Object* pObject) {
  // The pool is asked first; an object it does not take back goes to DeleteObject.
  if (oPool.Delete(pObject)) return true;
  DeleteObject(pObject);
  return true;
}

void ObjectFactory::DumpContent() const {
  Log::Message(kLogCategoryDebug, "========================");
  Log::Message(kLogCategoryDebug, "Dumping Object Factory :");
  Log::Message(kLogCategoryDebug, "========================");
  Log::MessageF(kLogCategoryDebug, "%d Objects :", int(GetObjectCount()));
  for (Object const* pObject = oPool.GetFirst(); pObject; pObject = oPool.GetNext(pObject)) {
    Log::MessageF(kLogCategoryDebug, "    -> '%s' (%d)", pObject->GetEditionName(), int(pObject->GetRefCount()));
  }
  Log::Message(kLogCategoryDebug, "========================");
}

}  // namespace Veldra::EngineCore
