#include "HighLevel/Object/Object.h"

#include <cmath>

#include "EditionLevel/Object/ObjectEditionData.h"
#include "HighLevel/AI/AIController.h"
#include "HighLevel/Animation/AnimController.h"
#include "HighLevel/Dynamics/DYNController.h"
#include "HighLevel/Dynamics/NAVController.h"
#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Model/ObjectModelFactory.h"
#include "HighLevel/Object/ObjectAttributes.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Sound/SoundController.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Frustum.h"
#include "LowLevel/Core/ItemLifetime.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

namespace {

// The behaviour flags a copy takes: not the parent bit and not the controller bits.
constexpr unsigned int kCopiedFlags = Object::kFlagVisible | Object::kFlagTemporary | Object::kFlagEditionSpecific |
                                      Object::kFlagDistanceAutoActivation | Object::kFlagFrustumAutoActivation |
                                      Object::kFlagDistanceClipping | Object::kFlagNotOccludable |
                                      Object::kFlagNotReflectable | Object::kFlagNotRefractable |
                                      Object::kFlagAIRunsWhileInactive;

}  // namespace

Object::Object()
    : iType(0),
      iFlags(0),
      iState(0),
      iID(0),
      iSector(kNoSector),
      fAutoActivationDistance(100.0f),
      fClippingThresholdIn(100.0f),
      fClippingThresholdOut(125.0f),
      fFadeTime(0.5f),
      fFadeCursor(0.0f),
      fFadeOpacity(0.0f),
      pModel(nullptr),
      pParent(nullptr),
      pScene(nullptr) {
  oBoundingBox.Reset();
  Kernel* pKernel = Kernel::GetInstance();
  if (pKernel && pKernel->GetMode() == Kernel::kModeEditor) CreateEditionData();
  iState |= kStateActive;
}

Object::~Object() {
  ItemLifetime::End(this);
  // Joints of other objects' controllers name this one without holding it.
  DYNController::ForgetObject(this);
  DetachModel();
  DestroyAttributes(kTypeAll);
  DestroyEditionData();
  DestroyAIController();
  DestroyAnimController();
  DestroyNAVController();
  DestroyDYNController();
  DestroySoundController();
}

void Object::Release() {
  if (!DropReference()) return;
  ObjectFactory* pFactory = GetFactory();
  if (!pFactory || !pFactory->RemoveObject(this)) {
    Object* pSelf = this;
    DeleteObject(pSelf);
  }
}

bool Object::CreateEditionData() {
  DestroyEditionData();
  if (NewObject(pEditionData)) pEditionData->SetAcceptFlags(ObjectEditionData::kAcceptAllTransforms);
  return true;
}

void Object::DestroyEditionData() { DeleteObject(pEditionData); }

ObjectFactory* Object::GetFactory() { return Kernel::GetInstance()->GetObjectFactory(); }

char const* Object::GetEditionName() const { return pEditionData ? pEditionData->GetName().GetBuffer() : ""; }

bool Object::IsKindOf(unsigned int iKind) const {
  if (iKind == kTypeAll) return true;
  if (iKind == 0) return iType == 0;
  return (iType & iKind) != 0;
}

bool Object::IsParentKindOf(unsigned int iKind) const { return pParent && pParent->IsKindOf(iKind); }

bool Object::IsVisible() const {
  for (Object const* p = this; p; p = p->pParent) {
    if (!(p->iFlags & kFlagVisible)) return false;
  }
  return true;
}

bool Object::IsReflectable() const {
  for (Object const* p = this; p; p = p->pParent) {
    if (p->iFlags & kFlagNotReflectable) return false;
  }
  return true;
}

bool Object::IsRefractable() const {
  for (Object const* p = this; p; p = p->pParent) {
    if (p->iFlags & kFlagNotRefractable) return false;
  }
  return true;
}

bool Object::IsUpToDate(bool bRecursive) const {
  if (!oTransform.IsUpToDate() || (iState & kStateBoundingBoxOutOfDate)) return false;
  if (bRecursive) {
    for (unsigned int i = 0; i < GetChildCount(); ++i) {
      if (!GetChildAt(i)->IsUpToDate(true)) return false;
    }
  }
  return true;
}

bool Object::IsReady() const { return !pModel || pModel->IsReady(); }

bool Object::IsAncestorOf(Object const* pOther) const {
  for (Object const* p = pOther ? pOther->pParent : nullptr; p; p = p->pParent) {
    if (p == this) return true;
  }
  return false;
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
  OnModelChanged();
  return true;
}

bool Object::CreateModel() {
  if (pModel) {
    // Replacing it would lose the reference this object holds on its model.
    Log::WarningF(kLogCategoryNone, "Trying to create a model for object '%s' that have already a model",
                  GetEditionName());
    return true;
  }
  ObjectModelFactory* pFactory = ObjectModel::GetFactory();
  ObjectModel* pNew = pFactory ? pFactory->CreateObjectModel(iType) : nullptr;
  if (!pNew) return false;
  pNew->UpdateDefaultObject(this);
  SetModel(pNew);
  // The object's link holds the model from now on.
  pNew->Release();
  return true;
}

bool Object::UpdateFromModel() {
  Object const* pDefault = pModel ? pModel->GetDefaultObject() : nullptr;
  if (!pDefault) return false;
  CopyStatusFlags(pDefault);
  fAutoActivationDistance = pDefault->fAutoActivationDistance;
  fClippingThresholdIn = pDefault->fClippingThresholdIn;
  fClippingThresholdOut = pDefault->fClippingThresholdOut;
  fFadeTime = pDefault->fFadeTime;
  CopyAttributes(pDefault);
  CopyControllers(pDefault);
  return Update(true);
}

float Object::SqrDistTo(Vector3 const& vPoint) const {
  Vector3 const vGap = oTransform.GetTranslation(Transform::kSpaceGlobal) - vPoint;
  return vGap.x * vGap.x + vGap.y * vGap.y + vGap.z * vGap.z;
}

float Object::DistTo(Vector3 const& vPoint) const { return std::sqrt(SqrDistTo(vPoint)); }

bool Object::IsInFrustum(Frustum const& oFrustum) const {
  if (!oFrustum.IntersectFast(GetBoundingSphere())) return false;
  return oFrustum.IntersectFast(oBoundingBox);
}

bool Object::CopyStatusFlags(Object const* pSource) {
  iFlags = (iFlags & ~kCopiedFlags) | (pSource->iFlags & kCopiedFlags);
  return true;
}

bool Object::CopyControllers(Object const* pSource) {
  if (pAIController && !pSource->pAIController) DestroyAIController();
  if (!pAIController && pSource->pAIController) CreateAIController();
  if (pAnimController && !pSource->pAnimController) DestroyAnimController();
  if (!pAnimController && pSource->pAnimController) CreateAnimController();
  if (pNAVController && !pSource->pNAVController) DestroyNAVController();
  if (!pNAVController && pSource->pNAVController) CreateNAVController();
  if (pDYNController && !pSource->pDYNController) DestroyDYNController();
  if (!pDYNController && pSource->pDYNController) CreateDYNController();
  if (pSoundController && !pSource->pSoundController) DestroySoundController();
  if (!pSoundController && pSource->pSoundController) CreateSoundController();
  if (pAIController && pSource->pAIController) pAIController->Copy(pSource->pAIController);
  if (pAnimController && pSource->pAnimController) pAnimController->Copy(pSource->pAnimController);
  if (pNAVController && pSource->pNAVController) pNAVController->Copy(pSource->pNAVController);
  if (pDYNController && pSource->pDYNController) pDYNController->Copy(pSource->pDYNController);
  if (pSoundController && pSource->pSoundController) pSoundController->Copy(pSource->pSoundController);
  return true;
}

bool Object::CopyAttributes(Object const* pSource) {
  DestroyAttributes(iType & ~pSource->iType);
  CreateAttributes(pSource->iType & ~iType);
  ForEachAttribute([pSource](ObjectAttributes* pAttributes) { pAttributes->Copy(pSource); });
  return true;
}

bool Object::Copy(Object const* pSource, bool bCopyModel) {
  if (!pSource || pSource == this) return true;
  // The sphere and sector stay this object's own: they are brought to where its last update left them
  // before the source's box replaces the box.
  RefreshBounds();
  if (bCopyModel && pSource->pModel != pModel) SetModel(pSource->pModel);
  iState = pSource->iState;
  fAutoActivationDistance = pSource->fAutoActivationDistance;
  fClippingThresholdIn = pSource->fClippingThresholdIn;
  fClippingThresholdOut = pSource->fClippingThresholdOut;
  fFadeTime = pSource->fFadeTime;
  fFadeCursor = pSource->fFadeCursor;
  fFadeOpacity = pSource->fFadeOpacity;
  // The transform is the source's, under this object's own parent.
  Transform* pOwnParent = oTransform.GetParent();
  oTransform = pSource->oTransform;
  oTransform.SetParent(pOwnParent, false);
  oTransform.Invalidate();
  oBoundingBox = pSource->GetBoundingBox();
  CopyStatusFlags(pSource);
  CopyControllers(pSource);
  CopyAttributes(pSource);
  if (pEditionData && pSource->pEditionData) pEditionData->Copy(*pSource->pEditionData);
  return true;
}

bool Object::Update(bool bForce) {
  bool bChanged = bForce || !oTransform.IsUpToDate();
  if (bChanged) oTransform.Update();
  // Straight through the group's list: this runs for every object of a scene each frame.
  if (pGroupAttributes) {
    for (unsigned int i = 0; i < pGroupAttributes->GetSubObjectCount(); ++i) {
      if (pGroupAttributes->GetSubObjectAt(i)->Update(bChanged)) bChanged = true;
    }
  }
  if (bChanged) {
    OnUpdate();
    bBoundsPending = true;
  } else if (iState & kStateBoundingBoxOutOfDate) {
    UpdateBoundingBox();
  }
  return bChanged;
}

void Object::UpdateTopLevelParent(bool bForce) {
  Object* pTop = this;
  while (pTop->pParent) pTop = pTop->pParent;
  pTop->Update(bForce);
}

void Object::RunOneFrame(float fElapsedSeconds, Object const* pCamera) {
  if (pNAVController && fElapsedSeconds > 0.000001f) pNAVController->RunOneFramePathFinding(fElapsedSeconds);
  if (pSoundController) pSoundController->RunOneFrame(fElapsedSeconds);
  if (pAnimController) pAnimController->RunOneFrame(fElapsedSeconds, pCamera, false);
  if (pAIController) pAIController->RunOneFrame(fElapsedSeconds);
  if (ObjectAttributes* pSfx = GetAttributesAt(3)) pSfx->OnObjectRunOneFrame(fElapsedSeconds);
}

void Object::Reinit() {
  if (pNAVController) pNAVController->Reinit();
  if (pDYNController) pDYNController->Reinit();
  if (pSoundController) pSoundController->Reinit();
  if (pAIController) pAIController->Reinit();
  ForEachAttribute([](ObjectAttributes* pAttributes) { pAttributes->OnObjectReinit(); });
}

void Object::OnActivate() {
  if (pAIController) pAIController->OnObjectActivate();
}

void Object::OnDeactivate() {
  if (pAIController) pAIController->OnObjectDeactivate();
}

void Object::OnModelChanged() {
  ForEachAttribute([](ObjectAttributes* pAttributes) { pAttributes->OnObjectModelChanged(); });
}

void Object::OnParentChanged() {
  oTransform.Invalidate();
  oTransform.Update();
  UpdateBoundingBox();
  ForEachAttribute([](ObjectAttributes* pAttributes) { pAttributes->OnObjectParentChanged(); });
}

void Object::OnSceneWillChange() {
  ForEachAttribute([](ObjectAttributes* pAttributes) { pAttributes->OnObjectSceneWillChange(); });
}

void Object::OnSceneChanged() {
  ForEachAttribute([](ObjectAttributes* pAttributes) { pAttributes->OnObjectSceneChanged(); });
  if (pAIController) pAIController->Reinit();
  if (pNAVController) pNAVController->Reinit();
  if (pDYNController) pDYNController->Reinit();
  if (pSoundController) pSoundController->Reinit();
}

void Object::OnUpdate() {
  ForEachAttribute([](ObjectAttributes* pAttributes) { pAttributes->OnObjectUpdate(); });
  if (pSoundController) pSoundController->OnObjectUpdate();
}

bool Object::SearchReferencedResources(int iSearchType, Array<ResourceRef>& aList, bool bOnlyModified,
                                       bool bSkipModelObjects) const {
  bool bAdded = false;
  if (pModel && !IsDefaultObjectOf(pModel) && !bSkipModelObjects && pModel->GetDefaultObject()) {
    bAdded = pModel->GetDefaultObject()->SearchReferencedResources(iSearchType, aList, bOnlyModified, false);
  }
  if (pAIController && pAIController->SearchReferencedResources(iSearchType, aList, bOnlyModified)) bAdded = true;
  if (pAnimController && pAnimController->SearchReferencedResources(iSearchType, aList, bOnlyModified)) bAdded = true;
  if (pSoundController && pSoundController->SearchReferencedResources(iSearchType, aList, bOnlyModified)) bAdded = true;
  ForEachAttribute([&](ObjectAttributes* pAttributes) {
    if (pAttributes->SearchReferencedResources(iSearchType, aList, bOnlyModified, bSkipModelObjects)) bAdded = true;
  });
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
  ForEachAttribute([&](ObjectAttributes* pAttributes) {
    if (pAttributes->SearchReferencedObjectModels(iSearchType, aList)) bAdded = true;
  });
  return bAdded;
}

void Object::SetParent(Object* pNewParent, bool bKeepGlobal) {
  if (pNewParent == pParent) return;
  if (pNewParent) {
    // A move from one parent straight to another keeps the one reference the link holds.
    bool const bHadParent = pParent != nullptr;
    pParent = pNewParent;
    if (!bHadParent) AddRef();
    SetFlags(kFlagHasParent);
    oTransform.SetParent(&pNewParent->oTransform, bKeepGlobal);
    OnParentChanged();
    return;
  }
  UnsetFlags(kFlagHasParent);
  pParent = nullptr;
  oTransform.SetParent(nullptr, bKeepGlobal);
  OnParentChanged();
  Release();
}

void Object::SetScene(Scene* pNewScene) {
  if (pNewScene == pScene) return;
  // A box left for its first reader is worked out in the scene the update saw.
  RefreshBounds();
  OnSceneWillChange();
  // A move from one scene straight to another keeps the one reference the link holds.
  bool const bHadScene = pScene != nullptr;
  pScene = pNewScene;
  // Sectors are the scene's: the next box update finds the new one.
  iSector = kNoSector;
  if (pNewScene) {
    if (!bHadScene) AddRef();
    OnSceneChanged();
  } else {
    OnSceneChanged();
    Release();
  }
}

}  // namespace Veldra::EngineCore
