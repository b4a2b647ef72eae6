#include "HighLevel/Model/ObjectModel.h"

#include "HighLevel/Model/ObjectModelFactory.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

ObjectModel::~ObjectModel() { DestroyDefaultObject(); }

void ObjectModel::Release() {
  if (!DropReference()) return;
  if (ObjectModelFactory* pFactory = GetFactory()) pFactory->RemoveObjectModel(this);
  ObjectModel* pSelf = this;
  DeleteObject(pSelf);
}

ObjectModelFactory* ObjectModel::GetFactory() { return Kernel::GetInstance()->GetObjectModelFactory(); }

bool ObjectModel::CreateDefaultObject(unsigned int iType) {
  ObjectFactory* pFactory = Object::GetFactory();
  if (!pDefaultObject && pFactory) {
    pDefaultObject = pFactory->CreateObject(iType, 0);
    if (pDefaultObject) {
      pDefaultObject->SetModel(this);
      pDefaultObject->SetID(0);
    }
  }
  return pDefaultObject != nullptr;
}

void ObjectModel::DestroyDefaultObject() {
  if (!pDefaultObject) return;
  // The default object holds no reference of its model: the link goes while it is still the
  // default object, so that no reference is given back.
  pDefaultObject->SetModel(nullptr);
  Object* pObject = pDefaultObject;
  pDefaultObject = nullptr;
  pObject->Release();
}

}  // namespace Veldra::EngineCore
