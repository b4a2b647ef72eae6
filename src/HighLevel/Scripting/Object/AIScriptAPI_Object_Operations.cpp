/*
 * Carries out the object package's work on engine objects, with arguments already converted by the
 * callers. Most of the placement functions take a Transform by reference and leave the null check
 * to the caller, while the two space conversions accept a null one. The model and bank setters
 * share one path: make the controller if needed, look the resource up by its built name, hand it
 * over, then release the reference. For events the caller fetches the manager first, pushes the
 * arguments on it and then sends or posts.
 */
#include "HighLevel/Scripting/Object/AIScriptAPI_Object_Operations.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "HighLevel/AI/AIController.h"
#include "HighLevel/AI/AIInstance.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/Animation/AnimBank.h"
#include "HighLevel/Animation/AnimController.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "HighLevel/Sound/SoundController.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Sphere.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SoundBank.h"

namespace Veldra::EngineCore::ObjectOperations {

// Filled by position, handle error first and argument error second, so the order has to follow the
// struct. These texts carry the function's name in front, the posting ones do not.
EventTexts const kSendEventTexts = {
    "object.sendEvent ( ) : Unsupported handle argument type : only use object handles",
    "object.sendEvent ( ) : Unsupported argument : please contact support (because it should be)"};
EventTexts const kPostEventTexts = {"Unsupported handle argument type : only use object handles",
                                    "Unsupported argument : please contact support (because it should be)"};

namespace {

// The controllers by the package's controller type (1 AI to 5 sound); 0 any of them.
constexpr unsigned int kControllerFlags[] = {
    Object::kControllerFlags, Object::kFlagHasAIController, Object::kFlagHasAnimController, Object::kFlagHasDYNController,
    Object::kFlagHasNAVController, Object::kFlagHasSoundController};

// The transform flag of each transform option, 0 to 4.
constexpr unsigned int kTransformOptionFlags[] = {
    Transform::kFlagInheritsTranslation, Transform::kFlagInheritsRotation, Transform::kFlagInheritsScale,
    Transform::kFlagTranslationAffectedByParentRotation, Transform::kFlagTranslationAffectedByParentScale};
// Follows the table's size, 5 entries now. A new entry also needs its own case in
// SetTransformOption, where the default branch takes whatever is not 0 to 3.
constexpr unsigned int kTransformOptionCount = sizeof(kTransformOptionFlags) / sizeof(kTransformOptionFlags[0]);

// A space value other than 0, 1 and 2.
constexpr unsigned char kSpaceOther = 3;

// Judges a change against the flags as they stand before it. Turning all three on therefore has to
// go in order: translation, then rotation, then scale.
bool IsTransformOptionAllowed(unsigned int iFlags, unsigned int iOption, bool bEnable) {
  bool const bTranslation = (iFlags & Transform::kFlagInheritsTranslation) != 0;
  bool const bRotation = (iFlags & Transform::kFlagInheritsRotation) != 0;
  bool const bScale = (iFlags & Transform::kFlagInheritsScale) != 0;
  switch (iOption) {
    case 0: return bEnable || !(bRotation && bScale);
    // With translation, rotation and scale all inherited, turning rotation off is refused until
    // scale has been turned off.
    case 1: return bEnable ? bTranslation : !bScale;
    case 2: return bEnable ? (bTranslation && bRotation) : true;
    // Options 3 and 4 depend on no other flag. An unknown option would pass here too, so the
    // caller checks the range first.
    default: return true;
  }
}

// Null without a resource factory. The callers release what they get from here once a controller
// has been given it.
Resource* GetNamedResource(Resource::Type eType, String const& sName) {
  ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
  return pFactory ? pFactory->GetResource(eType, ScriptBinding::BuildRunningModelResourceName(sName)) : nullptr;
}

}  // namespace

// Identity -----------------------------------------------------------------------------------------

void FormatHashCode(Object const* pObject, char (&aText)[16]) {
  // The # flag puts no 0x before a zero value. For a 32-bit value the longest text is 10
  // characters, which with the terminator takes 11 of the 16 bytes.
  std::snprintf(aText, sizeof aText, "%#.8x", pObject ? pObject->GetID() : 0u);
}

bool HasController(Object const* pObject, unsigned int iControllerType) {
  // The table has 6 entries, so type 6 is already unknown. The && chain below tests this before it
  // indexes the table.
  bool const bKnown = iControllerType < sizeof(kControllerFlags) / sizeof(kControllerFlags[0]);
  return pObject && bKnown && (pObject->GetFlags() & kControllerFlags[iControllerType]) != 0;
}

// Hierarchy ----------------------------------------------------------------------------------------

void SetParent(Object* pObject, Object* pParent, bool bKeepGlobalTransform) {
  if (!pObject) return;
  if (pObject->HasParent() && pObject->GetParent()) {
    Object* pOldParent = pObject->GetParent();
    // The old parent is still used after the child has left it, to count the remaining children
    // and drop the group attributes, so a reference is held until both are done.
    pOldParent->AddRef();
    if (ObjectGroupAttributes* pGroup = pOldParent->GetGroupAttributes()) {
      pGroup->RemoveSubObject(pObject, bKeepGlobalTransform);
      // The count is read after the removal, so 0 means this object was the last child. The group
      // attributes are not touched again once destroyed.
      if (pGroup->GetSubObjectCount() == 0) pOldParent->DestroyAttributes(Object::kTypeGroup);
    }
    pOldParent->Release();
  }
  // Checked before the new parent is made a group, so that a refused parent is left as it was.
  if (!pParent || pParent == pObject || pObject->IsAncestorOf(pParent)) return;
  // The attributes must exist before the next line asks for them, or there would be nothing to add
  // the child to. A null parent has already returned above, which makes it a plain detach.
  if (!(pParent->GetType() & Object::kTypeGroup)) pParent->CreateAttributes(Object::kTypeGroup);
  if (ObjectGroupAttributes* pGroup = pParent->GetGroupAttributes()) pGroup->AddSubObject(pObject, bKeepGlobalTransform);
}

bool SetTransformOption(Object* pObject, unsigned int iOption, bool bEnable) {
  if (!pObject || iOption >= kTransformOptionCount) return false;
  Transform& oTransform = pObject->GetTransform();
  // Decided before any setter runs, so a refused change leaves the transform as it was.
  if (!IsTransformOptionAllowed(oTransform.GetFlags(), iOption, bEnable)) return false;
  switch (iOption) {
    case 0: oTransform.SetInheritsTranslation(bEnable); break;
    case 1: oTransform.SetInheritsRotation(bEnable); break;
    case 2: oTransform.SetInheritsScale(bEnable); break;
    case 3: oTransform.SetTranslationAffectedByParentRotation(bEnable); break;
    // Only option 4 arrives here, as larger numbers were turned away by the range check.
    default: oTransform.SetTranslationAffectedByParentScale(bEnable); break;
  }
  return true;
}

bool GetTransformOption(Object const* pObject, unsigned int iOption) {
  // The range test stands before the table read. The cast only serves to reach the transform: its
  // flags are read and nothing is changed.
  return pObject && iOption < kTransformOptionCount &&
         (const_cast<Object*>(pObject)->GetTransform().GetFlags() & kTransformOptionFlags[iOption]) != 0;
}

// Placement ----------------------------------------------------------------------------------------

Quaternion EulerRotation(Vector3 const& vDegrees) {
  Quaternion q;
  // The sign is turned here and turned back in GetEulerDegrees, so both must change together. A
  // script angle of 90 degrees reaches the engine as about -1.5708 radians.
  float const k = -kDegreesToRadians;
  q.SetAngles(vDegrees.x * k, vDegrees.y * k, vDegrees.z * k);
  return q;
}

Quaternion YawPitchRollRotation(float fYaw, float fPitch, float fRoll) {
  Quaternion q;
  q.SetYawPitchRoll(fYaw * kDegreesToRadians, fPitch * kDegreesToRadians, fRoll * kDegreesToRadians);
  return q;
}

Quaternion AxisAngleRotation(Vector3 const& vAxis, float fDegrees) {
  // Starts as the identity, which is the answer when the axis is too short to give a direction:
  // (0, 0.0005, 0) has a squared length of 2.5e-7 and turns nothing. A NaN in the axis fails the
  // comparison as well and also leaves the identity.
  Quaternion q(0.0f, 0.0f, 0.0f, 1.0f);
  if (vAxis.x * vAxis.x + vAxis.y * vAxis.y + vAxis.z * vAxis.z > 1e-6f) q.SetAxisAngle(-vAxis, fDegrees * kDegreesToRadians);
  return q;
}

Vector3 GetEulerDegrees(Transform& oTransform, Transform::Space eSpace) {
  Vector3 vAngles(0.0f, 0.0f, 0.0f);
  oTransform.GetRotation(eSpace).GetAngles(vAngles);
  // The inverse of the factor in EulerRotation: -1.5708 radians from the engine comes back as 90
  // degrees.
  return vAngles * -kRadiansToDegrees;
}

Vector3 GetDirection(Transform& oTransform, Transform::Space eSpace) {
  Vector3 v = oTransform.GetZAxis(eSpace);
  v.Normalize();
  return -v;
}

void TranslateTo(Transform& oTransform, Vector3 const& vTarget, Transform::Space eSpace, float fFactor) {
  // The start is read anew on each call, so the factor is a share of the way still left, not of a
  // fixed path.
  Vector3 const vCurrent = oTransform.GetTranslation(eSpace);
  oTransform.InterpolateTranslation(vCurrent, vTarget, eSpace, ClampFactor(fFactor));
}

void RotateToward(Transform& oTransform, Quaternion const& qTarget, Transform::Space eSpace, float fFactor) {
  Quaternion q;
  // Starts from the present rotation, so repeated calls close in on the target: a factor of 0.5
  // leaves half the turn after one call and a quarter after two. The rotation is read and stored
  // in the same space, without which the blend would mix two frames.
  q.Slerp(oTransform.GetRotation(eSpace), qTarget, ClampFactor(fFactor));
  oTransform.SetRotation(q, eSpace);
}

void RotateAround(Transform& oTransform, Vector3 const& vPoint, Vector3 const& vDegrees, Transform::Space eSpace) {
  // Compares with the 3 that SpaceFromNumber gives for an unknown number, so a space of 7 leaves
  // the transform alone. A caller using PlacementSpaceFromNumber would lose this, since that turns
  // 7 into local space.
  if (eSpace != static_cast<Transform::Space>(kSpaceOther)) oTransform.RotateAround(vPoint, EulerRotation(vDegrees), eSpace);
}

void Target(Transform& oTransform, Vector3 const& vPoint, Vector3 const& vUp, float fFactor, Transform::Space eSpace) {
  // Apart from the NaN test the factor goes on as given, not clamped to 0 to 1 as in TranslateTo
  // and RotateToward.
  if (!std::isnan(fFactor)) oTransform.Target(vPoint, vUp, fFactor, eSpace);
}

// A direction is turned and sheared, never translated nor scaled.
Vector3 TransformVector(Transform* pTransform, Vector3 v, int iFrom, int iTo) {
  // The range has to be checked because the switch packs both numbers into one: from 0 to 5 would
  // give 5, the same as parent to local.
  bool const bKnown = iFrom >= 0 && iFrom <= 2 && iTo >= 0 && iTo <= 2;
  // A zero direction stays zero under any turn, so it can skip the work.
  if (!pTransform || !bKnown || iFrom == iTo || (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f)) return v;
  Transform* pParent = pTransform->GetParent();
  unsigned int const iFlags = pTransform->GetFlags();
  bool const bInheritsRotation = (iFlags & Transform::kFlagInheritsRotation) != 0;
  bool const bInheritsScale = (iFlags & Transform::kFlagInheritsScale) != 0;
  // Three times the source plus the target gives each pair its own case, from 1 for global to
  // parent up to 7 for local to parent.
  switch (iFrom * 3 + iTo) {
    case 0 * 3 + 1:  // global to parent
      // Without a parent, the parent's space is the global one and the vector stays as it is.
      if (pParent) pParent->GlobalToLocal(v, false, true, false, true);
      break;
    case 0 * 3 + 2:  // global to local
      // Goes down one level at a time, into the parent's frame first and then into the object's
      // own. The order matters, as turns do not commute.
      if (pParent && (bInheritsRotation || bInheritsScale)) pParent->GlobalToLocal(v, false, true, false, true);
      pTransform->ParentToLocal(v, false, true, false, false);
      break;
    case 1 * 3 + 0:  // parent to global
      if (pParent) pParent->LocalToGlobal(v, false, true, false, true);
      break;
    case 1 * 3 + 2:  // parent to local
      pTransform->ParentToLocal(v, false, true, false, false);
      break;
    case 2 * 3 + 0:  // local to global
      // The way up runs in the opposite order: out of the object's own frame first, then out of
      // the parent's.
      pTransform->LocalToParent(v, false, true, false, true);
      if (pParent && bInheritsRotation) pParent->LocalToGlobal(v, false, true, false, true);
      break;
    case 2 * 3 + 1:  // local to parent
      pTransform->LocalToParent(v, false, true, false, true);
      break;
    default: break;
  }
  return v;
}

// A point goes through the whole transform: translation, rotation, scale and shear.
Vector3 TransformPoint(Transform* pTransform, Vector3 v, int iFrom, int iTo) {
  bool const bKnown = iFrom >= 0 && iFrom <= 2 && iTo >= 0 && iTo <= 2;
  // There is no shortcut for a zero point as there is for a zero vector: the origin is moved by
  // the translation.
  if (!pTransform || !bKnown || iFrom == iTo) return v;
  Transform* pParent = pTransform->GetParent();
  switch (iFrom * 3 + iTo) {
    case 0 * 3 + 1:
      if (pParent) pParent->GlobalToLocal(v, true, true, true, true);
      break;
    // Asks the object's own transform for the whole way, where TransformVector takes the parent's
    // step separately.
    case 0 * 3 + 2: pTransform->GlobalToLocal(v, true, true, true, true); break;
    case 1 * 3 + 0:
      if (pParent) pParent->LocalToGlobal(v, true, true, true, true);
      break;
    case 1 * 3 + 2: pTransform->ParentToLocal(v, true, true, true, true); break;
    case 2 * 3 + 0: pTransform->LocalToGlobal(v, true, true, true, true); break;
    case 2 * 3 + 1: pTransform->LocalToParent(v, true, true, true, true); break;
    default: break;
  }
  return v;
}

// Bounds -------------------------------------------------------------------------------------------

Object* UpdateBounds(Object* pObject) {
  // Bounds are recomputed only when stale, so reading several of them in a row costs one update as
  // long as nothing changes in between.
  if (pObject && !pObject->IsUpToDate(true)) pObject->Update(false);
  return pObject;
}

float GetBoundingSphereRadius(Object* pObject) {
  // UpdateBounds hands the object back, so one condition both refreshes the bounds and tests for
  // null before they are read. A stored radius of 4 is answered as 2.
  return UpdateBounds(pObject) ? 0.5f * pObject->GetBoundingSphere().GetRadius() : 0.0f;
}

Vector3 GetBoundingSphereCenter(Object* pObject) {
  return UpdateBounds(pObject) ? pObject->GetBoundingSphere().GetCenter() : Vector3(FLT_MAX, FLT_MAX, FLT_MAX);
}

Vector3 GetBoundingBoxMin(Object* pObject) {
  return UpdateBounds(pObject) ? pObject->GetBoundingBox().GetMin() : Vector3(FLT_MAX, FLT_MAX, FLT_MAX);
}

Vector3 GetBoundingBoxMax(Object* pObject) {
  // Without an object this maximum lies below the minimum answered by GetBoundingBoxMin, so the
  // pair cannot be taken for a real box.
  return UpdateBounds(pObject) ? pObject->GetBoundingBox().GetMax() : Vector3(FLT_MIN, FLT_MIN, FLT_MIN);
}

float GetDistance(Object const* pObject, Object const* pOther) {
  // Both objects must exist: neither pointer is tested here, unlike in the bounds getters.
  Vector3 const vOther = const_cast<Object*>(pOther)->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  return std::sqrt(pObject->SqrDistTo(vOther));
}

// AI models and banks ------------------------------------------------------------------------------

AIController* GetAIController(Object const* pObject) {
  return pObject && pObject->HasAIController() ? pObject->GetAIController() : nullptr;
}

AIInstance* GetAIInstance(Object const* pObject, String const& sModel) {
  AIController* pController = GetAIController(pObject);
  return pController ? pController->GetAIInstance(sModel) : nullptr;
}

bool AddAIModel(Object* pObject, String const& sModel) {
  if (!pObject || (!pObject->HasAIController() && !pObject->CreateAIController())) return false;
  auto* pModel = static_cast<AIModel*>(GetNamedResource(Resource::kTypeAIModel, sModel));
  // A controller made just above stays on the object even when no model of that name is found.
  if (!pModel) return false;
  pObject->GetAIController()->AddAIInstance(pModel);
  // Gives back the reference from the lookup, and only after the controller has been handed the
  // model, as an earlier release could free it.
  pModel->Release();
  return true;
}

void RemoveAIModel(Object* pObject, String const& sModel) {
  AIController* pController = GetAIController(pObject);
  if (!pController) return;
  for (unsigned int i = 0; i < pController->GetAIInstanceCount(); ++i) {
    AIInstance* pInstance = pController->GetAIInstanceAt(i);
    // The name is compared as given, without the name building that AddAIModel goes through, so
    // the caller has to pass the full resource name.
    if (pInstance && pInstance->GetModel() && pInstance->GetModel()->GetName() == sModel) {
      pController->RemoveAIInstanceAt(i);
      // Leaves at once because the removal changes the list being walked. A second instance with
      // the same name would stay.
      return;
    }
  }
}

bool SetSoundBank(Object* pObject, String const& sBank) {
  if (!pObject) return false;
  // Handled before the creation below, so that clearing the bank never makes a controller just to
  // destroy it.
  if (sBank.IsEmpty()) {
    pObject->DestroySoundController();
    return true;
  }
  if (!pObject->HasSoundController() && !pObject->CreateSoundController()) return false;
  Resource* pBank = GetNamedResource(Resource::kTypeSoundBank, sBank);
  // The controller is not touched on failure and keeps the bank it had.
  if (!pBank) return false;
  pObject->GetSoundController()->SetSoundBank(static_cast<SoundBank*>(pBank));
  pBank->Release();
  return true;
}

// Takes the same steps as SetSoundBank, with the animation controller in place of the sound one. A
// change to the rules of one most likely belongs in the other.
bool SetAnimBank(Object* pObject, String const& sBank) {
  if (!pObject) return false;
  if (sBank.IsEmpty()) {
    pObject->DestroyAnimController();
    return true;
  }
  if (!pObject->HasAnimController() && !pObject->CreateAnimController()) return false;
  Resource* pBank = GetNamedResource(Resource::kTypeAnimBank, sBank);
  if (!pBank) return false;
  pObject->GetAnimController()->SetAnimBank(static_cast<AnimBank*>(pBank));
  pBank->Release();
  return true;
}

// Events ---------------------------------------------------------------------------------------------

MessageManager* GetEventManager(Object const* pObject) {
  // A null object gives a null manager even while a game is running, so the caller needs only one
  // test.
  Game* pGame = pObject ? Kernel::GetInstance()->GetCurrentGame() : nullptr;
  return pGame ? pGame->GetMessageManager() : nullptr;
}

// The manager is used without a test, so the caller must have checked what GetEventManager gave
// it.
void SendEvent(MessageManager* pManager, Object* pObject, char const* pModel, bool bPosted, float fDelay) {
  if (!pModel) pModel = "";
  // The delay counts only for a posted event; a sent one ignores it.
  if (bPosted) pManager->PostAIMessage(pObject, pModel, MessageManager::kTypeObjectEvent, fDelay);
  else pManager->SendAIMessage(pObject, pModel, MessageManager::kTypeObjectEvent);
}

}  // namespace Veldra::EngineCore::ObjectOperations
