// The `object` bindings of identity (hash code, equality, kind, controllers, model, scene), place in
// the hierarchy (parent, transform inheritance), display switches (visibility, distance clipping,
// reflection, refraction), distance and bounding volumes, and the banks of its controllers.

#include <lua.h>

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Animation/AnimBank.h"
#include "HighLevel/Animation/AnimController.h"
#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Object/Transform.h"
#include "HighLevel/Scripting/AIScriptAPI_Object_Bindings.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "HighLevel/Sound/SoundController.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Sphere.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SoundBank.h"

namespace Veldra::EngineCore::ObjectBindings {

namespace {

using B = ScriptBinding;

// The controllers by the package's controller type (1 AI to 5 sound); 0 any of them.
constexpr unsigned int kControllerFlags[] = {
    Object::kFlagHasAIController | Object::kFlagHasAnimController | Object::kFlagHasDYNController |
        Object::kFlagHasNAVController | Object::kFlagHasSoundController,
    Object::kFlagHasAIController, Object::kFlagHasAnimController, Object::kFlagHasDYNController,
    Object::kFlagHasNAVController, Object::kFlagHasSoundController};

constexpr unsigned int kFlagVisible = 0x1;
constexpr unsigned int kFlagDistanceClipping = 0x8;

int PushVector(lua_State* L, Vector3 const& v) {
  B::PushNumber(L, v.x);
  B::PushNumber(L, v.y);
  B::PushNumber(L, v.z);
  return 3;
}

// Bounding volumes reflect the current transform and attributes.
Object* ReadUpdatedObject(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  if (pObject && !pObject->IsUpToDate(true)) pObject->Update(false);
  return pObject;
}

void SetFlag(Object* pObject, unsigned int iFlag, bool bSet) {
  if (bSet) pObject->SetFlags(iFlag);
  else pObject->UnsetFlags(iFlag);
}

}  // namespace

// Identity --------------------------------------------------------------------------------------------

// "%#.8x": "0x" and eight digits, or eight zeros for 0.
int GetHashCode(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  char aText[16];
  std::snprintf(aText, sizeof aText, "%#.8x", pObject ? pObject->GetID() : 0u);
  B::PushText(L, aText);
  return 1;
}

// Two handles that name no object compare equal.
int IsEqualTo(lua_State* L) {
  B::PushBoolean(L, ReadObject(L, 1) == ReadObject(L, 2));
  return 1;
}

int IsKindOf(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  B::PushBoolean(L, pObject && pObject->IsKindOf(B::ReadUnsigned(L, 2)));
  return 1;
}

int HasController(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  unsigned int const iType = B::ReadUnsigned(L, 2);
  bool const bKnown = iType < sizeof(kControllerFlags) / sizeof(kControllerFlags[0]);
  B::PushBoolean(L, pObject && bKnown && (pObject->GetFlags() & kControllerFlags[iType]) != 0);
  return 1;
}

int GetScene(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  B::PushHandle(L, Handle::kKindScene, pObject ? pObject->GetScene() : nullptr);
  return 1;
}

int GetModelName(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  ObjectModel* pModel = pObject ? pObject->GetModel() : nullptr;
  B::PushText(L, pModel ? pModel->GetName() : String());
  return 1;
}

// Hierarchy ------------------------------------------------------------------------------------------

int GetParent(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  B::PushHandle(L, Handle::kKindObject, pObject && pObject->HasParent() ? pObject->GetParent() : nullptr);
  return 1;
}

// The object leaves its parent (which stops being a group when it was its last child) and joins the
// new one, made a group when it is not; a parent that is the object itself, or one of its own
// descendants, only detaches it.
int SetParent(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  if (!pObject) return 0;
  Object* pParent = ReadObject(L, 2);
  bool const bKeep = B::ReadBoolean(L, 3);
  if (pObject->HasParent() && pObject->GetParent()) {
    Object* pOldParent = pObject->GetParent();
    pOldParent->AddRef();
    if (ObjectGroupAttributes* pGroup = pOldParent->GetGroupAttributes()) {
      pGroup->RemoveSubObject(pObject, bKeep);
      if (pGroup->GetSubObjectCount() == 0) pOldParent->DestroyAttributes(Object::kTypeGroup);
    }
    pOldParent->Release();
  }
  if (!pParent || pParent == pObject) return 0;
  if (!(pParent->GetType() & Object::kTypeGroup)) pParent->CreateAttributes(Object::kTypeGroup);
  if (ObjectGroupAttributes* pGroup = pParent->GetGroupAttributes()) pGroup->AddSubObject(pObject, bKeep);
  return 0;
}

namespace {

// The transform flag of each transform option, 0 to 4.
constexpr unsigned int kTransformOptionFlags[] = {
    Transform::kFlagInheritsTranslation, Transform::kFlagInheritsRotation, Transform::kFlagInheritsScale,
    Transform::kFlagTranslationAffectedByParentRotation, Transform::kFlagTranslationAffectedByParentScale};
constexpr unsigned int kTransformOptionCount = sizeof(kTransformOptionFlags) / sizeof(kTransformOptionFlags[0]);

// Scale is inherited only over translation and rotation, rotation only over translation.
bool IsTransformOptionAllowed(unsigned int iFlags, unsigned int iOption, bool bEnable) {
  bool const bTranslation = (iFlags & Transform::kFlagInheritsTranslation) != 0;
  bool const bRotation = (iFlags & Transform::kFlagInheritsRotation) != 0;
  bool const bScale = (iFlags & Transform::kFlagInheritsScale) != 0;
  switch (iOption) {
    case 0: return bEnable || !(bRotation && bScale);
    case 1: return bEnable ? bTranslation : !bScale;
    case 2: return bEnable ? (bTranslation && bRotation) : true;
    default: return true;
  }
}

}  // namespace

int SetTransformOption(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  unsigned int const iOption = B::ReadUnsigned(L, 2);
  bool const bEnable = B::ReadBoolean(L, 3);
  if (!pObject || iOption >= kTransformOptionCount) {
    B::PushBoolean(L, false);
    return 1;
  }
  Transform& oTransform = pObject->GetTransform();
  if (!IsTransformOptionAllowed(oTransform.GetFlags(), iOption, bEnable)) {
    B::PushBoolean(L, false);
    return 1;
  }
  switch (iOption) {
    case 0: oTransform.SetInheritsTranslation(bEnable); break;
    case 1: oTransform.SetInheritsRotation(bEnable); break;
    case 2: oTransform.SetInheritsScale(bEnable); break;
    case 3: oTransform.SetTranslationAffectedByParentRotation(bEnable); break;
    default: oTransform.SetTranslationAffectedByParentScale(bEnable); break;
  }
  B::PushBoolean(L, true);
  return 1;
}

int GetTransformOption(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  unsigned int const iOption = B::ReadUnsigned(L, 2);
  B::PushBoolean(L, pObject && iOption < kTransformOptionCount &&
                        (pObject->GetTransform().GetFlags() & kTransformOptionFlags[iOption]) != 0);
  return 1;
}

// Display ----------------------------------------------------------------------------------------------

int IsActive(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  B::PushBoolean(L, pObject && pObject->IsActive());
  return 1;
}

int SetVisible(lua_State* L) {
  if (Object* pObject = ReadObject(L, 1)) SetFlag(pObject, kFlagVisible, B::ReadBoolean(L, 2));
  return 0;
}

int IsVisible(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  B::PushBoolean(L, pObject && pObject->IsVisible());
  return 1;
}

int EnableDistanceClipping(lua_State* L) {
  if (Object* pObject = ReadObject(L, 1)) SetFlag(pObject, kFlagDistanceClipping, B::ReadBoolean(L, 2));
  return 0;
}

int SetDistanceClippingThresholds(lua_State* L) {
  if (Object* pObject = ReadObject(L, 1)) {
    pObject->SetDistanceClippingThresholdIn(B::ReadNumber(L, 2));
    pObject->SetDistanceClippingThresholdOut(B::ReadNumber(L, 3));
  }
  return 0;
}

int SetDistanceClippingFadeTime(lua_State* L) {
  if (Object* pObject = ReadObject(L, 1)) pObject->SetDistanceClippingFadeTime(B::ReadNumber(L, 2));
  return 0;
}

int SetCanBeReflected(lua_State* L) {
  if (Object* pObject = ReadObject(L, 1)) pObject->SetReflectable(B::ReadBoolean(L, 2));
  return 0;
}

int SetCanBeRefracted(lua_State* L) {
  if (Object* pObject = ReadObject(L, 1)) pObject->SetRefractable(B::ReadBoolean(L, 2));
  return 0;
}

int CanBeReflected(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  B::PushBoolean(L, pObject && pObject->IsReflectable());
  return 1;
}

int CanBeRefracted(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  B::PushBoolean(L, pObject && pObject->IsRefractable());
  return 1;
}

// Distance and bounding volumes, in scene space ------------------------------------------------------

int GetDistanceToObject(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  Object* pOther = ReadObject(L, 2);
  if (!pObject || !pOther) {
    B::PushNil(L);
    return 1;
  }
  Vector3 const vOther = pOther->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  B::PushNumber(L, std::sqrt(pObject->SqrDistTo(vOther)));
  return 1;
}

// Half the stored radius, itself half the box's diagonal: a quarter of the diagonal. Scripts rely on
// that figure, so it is kept.
int GetBoundingSphereRadius(lua_State* L) {
  Object* pObject = ReadUpdatedObject(L);
  B::PushNumber(L, pObject ? 0.5f * pObject->GetBoundingSphere().GetRadius() : 0.0f);
  return 1;
}

int GetBoundingSphereCenter(lua_State* L) {
  Object* pObject = ReadUpdatedObject(L);
  return PushVector(L, pObject ? pObject->GetBoundingSphere().GetCenter() : Vector3(FLT_MAX, FLT_MAX, FLT_MAX));
}

int GetBoundingBoxMin(lua_State* L) {
  Object* pObject = ReadUpdatedObject(L);
  return PushVector(L, pObject ? pObject->GetBoundingBox().GetMin() : Vector3(FLT_MAX, FLT_MAX, FLT_MAX));
}

// FLT_MIN, the smallest positive normal float, for a bad handle: what scripts have always been given.
int GetBoundingBoxMax(lua_State* L) {
  Object* pObject = ReadUpdatedObject(L);
  return PushVector(L, pObject ? pObject->GetBoundingBox().GetMax() : Vector3(FLT_MIN, FLT_MIN, FLT_MIN));
}

// An empty name removes the controller; a name that gives no bank leaves the controller (possibly just
// made) without a new one.
int SetSoundBank(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  if (!pObject) {
    B::PushBoolean(L, false);
    return 1;
  }
  ConstString const sName = B::ReadText(L, 2);
  if (sName.IsEmpty()) {
    pObject->DestroySoundController();
    B::PushBoolean(L, true);
    return 1;
  }
  if (!pObject->HasSoundController() && !pObject->CreateSoundController()) {
    B::PushBoolean(L, false);
    return 1;
  }
  ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
  Resource* pBank =
      pFactory ? pFactory->GetResource(Resource::kTypeSoundBank, B::BuildRunningModelResourceName(sName)) : nullptr;
  if (pBank) {
    pObject->GetSoundController()->SetSoundBank(static_cast<SoundBank*>(pBank));
    pBank->Release();
  }
  B::PushBoolean(L, pBank != nullptr);
  return 1;
}

// No name takes the controller away; a name the factory cannot load leaves the controller (made if
// need be) without a new bank and answers false.
int SetAnimBank(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  if (!pObject) {
    B::PushBoolean(L, false);
    return 1;
  }
  String const sBank(B::ReadText(L, 2));
  if (sBank.IsEmpty()) {
    pObject->DestroyAnimController();
    B::PushBoolean(L, true);
    return 1;
  }
  if (!pObject->HasAnimController() && !pObject->CreateAnimController()) {
    B::PushBoolean(L, false);
    return 1;
  }
  ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
  Resource* pBank =
      pFactory ? pFactory->GetResource(Resource::kTypeAnimBank, B::BuildRunningModelResourceName(sBank)) : nullptr;
  if (pBank) {
    pObject->GetAnimController()->SetAnimBank(static_cast<AnimBank*>(pBank));
    pBank->Release();
  }
  B::PushBoolean(L, pBank != nullptr);
  return 1;
}

}  // namespace Veldra::EngineCore::ObjectBindings
