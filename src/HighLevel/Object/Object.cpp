#include "HighLevel/Object/Object.h"

#include "HighLevel/AI/AIController.h"
#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Object/ObjectSfxAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

namespace {

// The behaviour flags a copy takes: not the parent bit and not the controller bits.
constexpr unsigned int kCopiedFlags = 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x800 | 0x1000 | 0x2000 | 0x4000 | 0x8000;

}  // namespace

Object::Object()
    : iType(0),
      iFlags(0),
      iState(kStateActive),
      iID(0),
      pModel(nullptr),
      pParent(nullptr),
      pScene(nullptr),
      pGroupAttributes(nullptr),
      pShapeAttributes(nullptr),
      pAIController(nullptr) {}

Object::~Object() {
  SetModel(nullptr);
  DestroyAttributes(kTypeAll);
  DestroyAIController();
}

void Object::Release() {
  if (!DropReference()) return;
  ObjectFactory* pFactory = GetFactory();
  if (!pFactory || !pFactory->RemoveObject(this)) {
    Object* pSelf = this;
    DeleteObject(pSelf);
  }
}

ObjectFactory* Object::GetFactory() { return Kernel::GetInstance()->GetObjectFactory(); }

bool Object::IsKindOf(unsigned int iKind) const {
  if (iKind == kTypeAll) return true;
  if (iKind == 0) return iType == 0;
  return (iType & iKind) != 0;
}

bool Object::IsDefaultObjectOf(ObjectModel const* pOfModel) const {
  return pOfModel && pOfModel->GetDefaultObject() == this;
}

bool Object::SetModel(ObjectModel* pNewModel) {
  if (pNewModel == pModel) return true;
  ObjectModel* pOld = pModel;
  pModel = pNewModel;
  if (pNewModel && !IsDefaultObjectOf(pNewModel)) pNewModel->AddRef();
  if (pOld && !IsDefaultObjectOf(pOld)) pOld->Release();
  oTransform.Invalidate();
  return true;
}

bool Object::CreateAttributes(unsigned int iTypes) {
  iTypes &= 0x3FF;
  // Made with the class defaults and attached before the kind shows in the type; false, pointer
  // null, when it cannot be allocated.
  auto fMake = [this](auto*& pAttribute) {
    if (pAttribute) return true;
    if (!NewObject(pAttribute)) return false;
    pAttribute->SetObject(this);
    return true;
  };
  if ((iTypes & kTypeCamera) && fMake(pCameraAttributes)) iType |= kTypeCamera;
  if ((iTypes & kTypeLight) && fMake(pLightAttributes)) iType |= kTypeLight;
  if ((iTypes & kTypeSfx) && fMake(pSfxAttributes)) iType |= kTypeSfx;
  if ((iTypes & kTypeGroup) && !pGroupAttributes && NewObject(pGroupAttributes, this)) iType |= kTypeGroup;
  if ((iTypes & kTypeShape) && fMake(pShapeAttributes)) iType |= kTypeShape;
  // The other kinds carry no data yet: their bit is the attribute.
  iType |= iTypes & ~(kTypeCamera | kTypeGroup | kTypeLight | kTypeSfx | kTypeShape);
  return true;
}

void Object::DestroyAttributes(unsigned int iTypes) {
  if (iTypes & kTypeCamera) DeleteObject(pCameraAttributes);
  if (iTypes & kTypeLight) DeleteObject(pLightAttributes);
  if (iTypes & kTypeSfx) DeleteObject(pSfxAttributes);
  if (iTypes & kTypeGroup) DeleteObject(pGroupAttributes);
  if (iTypes & kTypeShape) DeleteObject(pShapeAttributes);
  iType &= ~iTypes;
}

unsigned int Object::GetChildCount() const { return pGroupAttributes ? pGroupAttributes->GetSubObjectCount() : 0; }

Object* Object::GetChildAt(unsigned int iIndex) const { return pGroupAttributes->GetSubObjectAt(iIndex); }

bool Object::CreateAIController() {
  if (pAIController) return true;
  if (!NewObject(pAIController)) {
    UnsetFlags(kFlagHasAIController);
    return false;
  }
  pAIController->pObject = this;
  SetFlags(kFlagHasAIController);
  return true;
}

void Object::DestroyAIController() {
  DeleteObject(pAIController);
  UnsetFlags(kFlagHasAIController);
}

bool Object::Copy(Object const* pSource, bool bCopyModel) {
  if (!pSource || pSource == this) return true;
  if (bCopyModel) SetModel(pSource->pModel);
  iState = pSource->iState;
  Transform* pOwnParent = oTransform.GetParent();
  oTransform = pSource->oTransform;
  oTransform.SetParent(pOwnParent, false);
  oTransform.Invalidate();
  iFlags = (iFlags & ~kCopiedFlags) | (pSource->iFlags & kCopiedFlags);

  if (HasAIController() && !pSource->HasAIController()) DestroyAIController();
  if (!HasAIController() && pSource->HasAIController()) CreateAIController();
  if (pAIController && pSource->pAIController) pAIController->Copy(pSource->pAIController);

  DestroyAttributes(iType & ~pSource->iType);
  CreateAttributes(pSource->iType & ~iType);
  if (pCameraAttributes && pSource->pCameraAttributes) pCameraAttributes->Copy(pSource);
  if (pLightAttributes && pSource->pLightAttributes) pLightAttributes->Copy(pSource);
  if (pSfxAttributes && pSource->pSfxAttributes) pSfxAttributes->Copy(pSource);
  if (pGroupAttributes && pSource->pGroupAttributes) pGroupAttributes->Copy(*pSource->pGroupAttributes);
  if (pShapeAttributes && pSource->pShapeAttributes) pShapeAttributes->Copy(pSource);
  return true;
}

bool Object::Update(bool bForce) {
  bool bChanged = bForce || !oTransform.IsUpToDate();
  if (bChanged) oTransform.Update();
  for (unsigned int i = 0; i < GetChildCount(); ++i) {
    if (GetChildAt(i)->Update(bChanged)) bChanged = true;
  }
  return bChanged;
}

void Object::OnActivate() {
  if (pAIController) pAIController->OnObjectActivate();
}

void Object::OnDeactivate() {
  if (pAIController) pAIController->OnObjectDeactivate();
}

void Object::RunOneFrame(float fElapsedSeconds) {
  if (pAIController) pAIController->RunOneFrame(fElapsedSeconds);
}

bool Object::SearchReferencedResources(int iSearchType, Array<ResourceRef>& aList, bool bOnlyModified,
                                       bool bSkipModelObjects) const {
  bool bAdded = false;
  if (pModel && !IsDefaultObjectOf(pModel) && !bSkipModelObjects && pModel->GetDefaultObject()) {
    bAdded = pModel->GetDefaultObject()->SearchReferencedResources(iSearchType, aList, bOnlyModified, false);
  }
  if (pAIController && pAIController->SearchReferencedResources(iSearchType, aList, bOnlyModified)) bAdded = true;
  return bAdded;
}

bool Object::SearchReferencedObjectModels(unsigned int iSearchType, Array<ObjectModel*>& aList) const {
  bool bAdded = false;
  if (pModel && !IsDefaultObjectOf(pModel)) {
    if (!aList.Contains(pModel) && aList.Add(pModel) != Array<ObjectModel*>::kInvalidIndex) bAdded = true;
    if (Object const* pDefault = pModel->GetDefaultObject()) {
      if (pDefault->SearchReferencedObjectModels(iSearchType, aList)) bAdded = true;
    }
  }
  for (unsigned int i = 0; i < GetChildCount(); ++i) {
    if (GetChildAt(i)->SearchReferencedObjectModels(iSearchType, aList)) bAdded = true;
  }
  return bAdded;
}

void Object::SetParent(Object* pNewParent, bool bKeepGlobal) {
  if (pNewParent == pParent) return;
  if (pNewParent) {
    // A move from one parent to another keeps the child alive across the change.
    AddRef();
    if (pParent) {
      pParent = nullptr;
      Release();
    }
    pParent = pNewParent;
    SetFlags(kFlagHasParent);
    oTransform.SetParent(&pNewParent->oTransform, bKeepGlobal);
    return;
  }
  UnsetFlags(kFlagHasParent);
  pParent = nullptr;
  oTransform.SetParent(nullptr, bKeepGlobal);
  Release();
}

void Object::SetScene(Scene* pNewScene) {
  if (pNewScene == pScene) return;
  bool bHadScene = pScene != nullptr;
  pScene = pNewScene;
  if (pNewScene && !bHadScene) AddRef();
  if (!pNewScene && bHadScene) Release();
}

}  // namespace Veldra::EngineCore
