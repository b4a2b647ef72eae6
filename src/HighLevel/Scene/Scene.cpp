#include "HighLevel/Scene/Scene.h"

#include "HighLevel/Object/Object.h"

namespace Veldra::EngineCore {

bool Scene::AddObject(Object* pObject) {
  if (!pObject || pObject->GetID() == 0 || !oObjects.Add(pObject->GetID(), pObject)) return false;
  pObject->SetScene(this);
  return true;
}

bool Scene::RemoveObject(Object* pObject) {
  unsigned int iIndex;
  if (!pObject || !oObjects.GetIndex(pObject->GetID(), iIndex) || *oObjects.GetAt(iIndex) != pObject) return false;
  oObjects.RemoveAt(iIndex);
  pObject->SetScene(nullptr);
  return true;
}

Object* Scene::GetObjectWithID(unsigned int iObjectID) const {
  Object* const* ppObject = oObjects.Get(iObjectID);
  return ppObject ? *ppObject : nullptr;
}

}  // namespace Veldra::EngineCore
