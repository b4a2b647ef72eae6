// The controller's joints: records keyed by ID (so kept in ascending ID order), their defaults and
// setters, and the library's joints made from them by the world before its next step.
//
// Anchors and axes are read when the library's joint is made; limits, stiffness, suspension and
// motor are handed over at every stepping frame that follows a change. A joint names its other object
// without holding it; ForgetObject removes the joints that name an object being destroyed.

#include <ode/ode.h>

#include "HighLevel/Dynamics/DYNController.h"
#include "HighLevel/Object/Object.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Transform.h"

namespace Veldra::EngineCore {

namespace {

// Infinities clamp as well, so an infinite default stop set by CreateJoint cannot be restored
// through a setter: 4.0 and infinity both become pi. A NaN fails the first comparison and becomes
// -pi.
float ClampAngle(float f) { return f > -Math::kPi ? (f < Math::kPi ? f : Math::kPi) : -Math::kPi; }
// Keeps ERP and CFM in [0, 1]; a NaN fails the first comparison and gives 0.
float ClampUnit(float f) { return f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f; }

// The body of the other object's controller, when it has one in this world.
dBodyID OtherBody(Object const* pOther, dWorldID pWorld) {
  DYNController* pController = pOther ? pOther->GetDYNController() : nullptr;
  dBodyID pBody = pController ? pController->GetODEBody() : nullptr;
  // A null pWorld skips the world comparison. CreateODEJoints passes its world because it is about
  // to tie two bodies; the callers that work on a joint already made pass null.
  if (!pBody || (pWorld && dBodyGetWorld(pBody) != pWorld)) return nullptr;
  return pBody;
}

// The library refuses a null axis, and a wheel whose two axes are parallel, by stopping the program:
// such joints are not made.
bool UsableAxis(Vector3 const& v) { return v.SqrLength() > 1e-12f; }

// The squared cross product equals |a|²|b|² times the squared sine of the angle, so scaling the
// threshold by both squared lengths makes the test independent of length. For (0, 2, 0) and (0, 0,
// 3) the cross product is (6, 0, 0), and 36 is far above 1e-12 * 4 * 9; parallel axes give 0 and
// fail.
bool IndependentAxes(Vector3 const& a, Vector3 const& b) {
  Vector3 const c(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
  return c.SqrLength() > 1e-12f * a.SqrLength() * b.SqrLength();
}

// A ball joint uses no axis, so it falls to the default and passes whatever its axis fields hold.
bool UsableAxes(unsigned char iType, Vector3 const& vAxis1, Vector3 const& vAxis2) {
  switch (iType) {
    case DYNController::kJointTypeHinge:
    case DYNController::kJointTypeSlider: return UsableAxis(vAxis1);
    case DYNController::kJointTypeHinge2:
    case DYNController::kJointTypeUniversal:
      return UsableAxis(vAxis1) && UsableAxis(vAxis2) && IndependentAxes(vAxis1, vAxis2);
    default: return true;
  }
}

}  // namespace

// Only fills in a record and marks it; CreateODEJoints makes the library's joint later. The
// defaults are worked out from where the two objects stand now, then kept in the owner's frame.
bool DYNController::CreateJoint(unsigned int iID, Object* pOther, unsigned char iType) {
  if (iBodyType == kBodyTypeNone || oJoints.Contains(iID)) return false;
  float const fInfinity = dInfinity;
  Joint j{};
  j.iType = iType;
  j.iChanged = 1;
  j.pOtherObject = pOther;
  j.pODEJoint = nullptr;
  // Infinite stops leave the axis unlimited until a setter gives it a finite angle.
  j.fAxis1LowStop = j.fAxis2LowStop = -fInfinity;
  j.fAxis1HighStop = j.fAxis2HighStop = fInfinity;
  j.fAxis1StopERP = j.fAxis2StopERP = 0.5f;
  j.fAxis1StopCFM = j.fAxis2StopCFM = 0.01f;
  j.fSuspensionERP = 0.5f;
  j.fSuspensionCFM = 0.0f;
  j.fMotorTargetSpeed = j.fMotorPower = 0.0f;
  // With an owner, these start as world directions and are turned into its frame below; without
  // one they are stored as they stand.
  j.vAxis1 = Vector3(0.0f, 1.0f, 0.0f);
  j.vAxis2 = Vector3(1.0f, 0.0f, 0.0f);
  if (pObject) {
    Transform const& oOwn = pObject->GetTransform();
    Vector3 const vOwn = oOwn.GetTranslation(Transform::kSpaceGlobal);
    Vector3 const vOther = pOther ? pOther->GetTransform().GetTranslation(Transform::kSpaceGlobal) : vOwn;
    // These two kinds are anchored halfway between the objects: with the owner at (0, 0, 0) and
    // the other at (4, 0, 0), the anchor is (2, 0, 0). With no other object vOther equals vOwn, so
    // the midpoint is the owner's own position.
    j.vAnchor = (iType == kJointTypeHinge2 || iType == kJointTypeUniversal) ? (vOwn + vOther) * 0.5f : vOwn;
    // The anchor is a point and the axes are directions, which is why only the anchor's call
    // passes true as its first flag. CreateODEJoints converts back with the same flags; the two
    // places must stay in step.
    oOwn.GlobalToLocal(j.vAnchor, true, true, false, true);
    oOwn.GlobalToLocal(j.vAxis1, false, true, false, true);
    oOwn.GlobalToLocal(j.vAxis2, false, true, false, true);
    // A slider moves along the line from the owner to the other object, so the general default for
    // axis 1 is replaced here.
    if (iType == kJointTypeSlider) {
      if (pOther) {
        j.vAxis1 = vOther - vOwn;
        j.vAxis1.Normalize();
        oOwn.GlobalToLocal(j.vAxis1, false, true, false, true);
      } else {
        // Tied to the world, a slider takes the Y axis of the owner's own frame, not the world's Y
        // converted above.
        j.vAxis1 = Vector3(0.0f, 1.0f, 0.0f);
      }
    }
  }
  // Counting comes after the insertion has succeeded, so that the counts match the records that
  // exist.
  if (!oJoints.Add(iID, j)) return false;
  if (pOther) CountJointOther(pOther, 1);
  iDirtyMask |= kDirtyNewJoint;
  return true;
}

// Keeps the controller's own count and the class-wide one in step. ForgetObject and
// DetachJointsNamingOwner rely on them to skip controllers, or the whole walk, when no joint names
// an object; a missed update would leave joints behind.
void DYNController::CountJointOther(Object const*, int iDelta) {
  iOtherJointCount = static_cast<unsigned int>(static_cast<int>(iOtherJointCount) + iDelta);
  iLiveOtherJointCount = static_cast<unsigned int>(static_cast<int>(iLiveOtherJointCount) + iDelta);
}

void DYNController::RemoveJoint(unsigned int iID) {
  unsigned int iIndex = 0;
  if (!oJoints.GetIndex(iID, iIndex)) return;
  // p points into the table, so the library's joint and the count are dealt with before the record
  // is removed.
  Joint* p = oJoints.GetAt(iIndex);
  if (p->pODEJoint) dJointDestroy(p->pODEJoint);
  if (p->pOtherObject) CountJointOther(p->pOtherObject, -1);
  oJoints.RemoveAt(iIndex);
}

// Removes the first record until none is left, so each one goes through RemoveJoint and the counts
// stay right.
void DYNController::RemoveAllJoints() {
  while (!oJoints.IsEmpty()) RemoveJoint(*oJoints.GetKeyAt(0));
}

void DYNController::ForgetObject(Object const* pGone) {
  // A null pOtherObject means a tie to the world, so without the null test a null argument would
  // match and remove all those joints.
  if (!pGone || iLiveOtherJointCount == 0) return;
  for (DYNController* p = pFirstLive; p; p = p->pNextLive) {
    if (p->iOtherJointCount == 0) continue;
    // Goes from the last position to the first because RemoveJoint closes the gap: removing
    // position 1 of 3 moves position 2 down, and that one has already been examined.
    for (unsigned int i = p->oJoints.GetCount(); i-- > 0;) {
      if (p->oJoints.GetAt(i)->pOtherObject == pGone) p->RemoveJoint(*p->oJoints.GetKeyAt(i));
    }
  }
}

// Unlike ForgetObject, this keeps the records: the other controllers' joints lose only their
// library side and are marked, so CreateODEJoints can make them again once this object has a body.
// This controller's own joints are skipped here and belong to DestroyODEJoints.
void DYNController::DetachJointsNamingOwner() {
  if (!pObject || iLiveOtherJointCount == 0) return;
  for (DYNController* p = pFirstLive; p; p = p->pNextLive) {
    if (p == this || p->iOtherJointCount == 0) continue;
    for (unsigned int i = 0; i < p->oJoints.GetCount(); ++i) {
      Joint* j = p->oJoints.GetAt(i);
      if (j->pOtherObject != pObject || !j->pODEJoint) continue;
      dJointDestroy(j->pODEJoint);
      j->pODEJoint = nullptr;
      // A newly made library joint starts with the library's own parameters, so the recorded
      // limits must be handed over again.
      j->iChanged = 1;
      p->iDirtyMask |= kDirtyNewJoint;
    }
  }
}

// Destroys the library side of this controller's joints and keeps the records. It does not set
// kDirtyNewJoint, so the joints are made again only if that bit gets set elsewhere.
void DYNController::DestroyODEJoints() {
  for (unsigned int i = 0; i < oJoints.GetCount(); ++i) {
    Joint* p = oJoints.GetAt(i);
    if (!p->pODEJoint) continue;
    dJointDestroy(p->pODEJoint);
    p->pODEJoint = nullptr;
    p->iChanged = 1;
  }
}

// Setters ---------------------------------------------------------------------------------------------

DYNController::Joint* DYNController::JointOfType(unsigned int iID, unsigned char iType) {
  Joint* p = oJoints.Get(iID);
  if (!p || p->iType != iType) return nullptr;
  // Marked before the setter writes its value, which is enough because PushJointParameters reads
  // the record later. A lookup through this method therefore counts as a change; queries use
  // GetJoint instead.
  p->iChanged = 1;
  return p;
}

// Rule is the name of a function applied to the value before it is stored. A missing ID or a joint
// of another kind makes JointOfType return null, and the call then does nothing.
#define VOX_JOINT_SETTER(Name, Type, Field, Rule) \
  void DYNController::Name(unsigned int iID, float f) { \
    if (Joint* p = JointOfType(iID, Type)) p->Field = Rule(f); \
  }
// Vectors are stored without normalising or checking; an unusable axis is caught only when
// CreateODEJoints tests it.
#define VOX_JOINT_VECTOR_SETTER(Name, Type, Field) \
  void DYNController::Name(unsigned int iID, Vector3 const& v) { \
    if (Joint* p = JointOfType(iID, Type)) p->Field = v; \
  }

namespace {
// Fills the macro's Rule argument for a value that needs no limiting.
float Unchanged(float f) { return f; }
// A NaN also gives 0. With zero force the library's motor is off, whatever its target speed.
float NotAboveZero(float f) { return f > 0.0f ? f : 0.0f; }
}  // namespace

// The kinds share the same record fields, so the type given here is what stops a hinge setter from
// altering a universal joint. Minimum and maximum are clamped separately and not compared with
// each other.
VOX_JOINT_VECTOR_SETTER(SetBallJointAnchor, kJointTypeBall, vAnchor)
VOX_JOINT_VECTOR_SETTER(SetSliderJointAxis, kJointTypeSlider, vAxis1)
VOX_JOINT_VECTOR_SETTER(SetHingeJointAnchor, kJointTypeHinge, vAnchor)
VOX_JOINT_VECTOR_SETTER(SetHingeJointAxis, kJointTypeHinge, vAxis1)
VOX_JOINT_SETTER(SetHingeJointAxisAngleLimitMin, kJointTypeHinge, fAxis1LowStop, ClampAngle)
VOX_JOINT_SETTER(SetHingeJointAxisAngleLimitMax, kJointTypeHinge, fAxis1HighStop, ClampAngle)
VOX_JOINT_SETTER(SetHingeJointAxisAngleLimitERP, kJointTypeHinge, fAxis1StopERP, ClampUnit)
VOX_JOINT_SETTER(SetHingeJointAxisAngleLimitCFM, kJointTypeHinge, fAxis1StopCFM, ClampUnit)
VOX_JOINT_VECTOR_SETTER(SetHinge2JointAnchor, kJointTypeHinge2, vAnchor)
VOX_JOINT_VECTOR_SETTER(SetHinge2JointAxis1, kJointTypeHinge2, vAxis1)
VOX_JOINT_VECTOR_SETTER(SetHinge2JointAxis2, kJointTypeHinge2, vAxis2)
VOX_JOINT_SETTER(SetHinge2JointAxis1AngleLimitMin, kJointTypeHinge2, fAxis1LowStop, ClampAngle)
VOX_JOINT_SETTER(SetHinge2JointAxis1AngleLimitMax, kJointTypeHinge2, fAxis1HighStop, ClampAngle)
VOX_JOINT_SETTER(SetHinge2JointAxis1AngleLimitERP, kJointTypeHinge2, fAxis1StopERP, ClampUnit)
VOX_JOINT_SETTER(SetHinge2JointAxis1AngleLimitCFM, kJointTypeHinge2, fAxis1StopCFM, ClampUnit)
VOX_JOINT_SETTER(SetHinge2JointAxis1SuspensionERP, kJointTypeHinge2, fSuspensionERP, ClampUnit)
VOX_JOINT_SETTER(SetHinge2JointAxis1SuspensionCFM, kJointTypeHinge2, fSuspensionCFM, ClampUnit)
VOX_JOINT_SETTER(SetHinge2JointAxis2MotorTargetSpeed, kJointTypeHinge2, fMotorTargetSpeed, Unchanged)
VOX_JOINT_SETTER(SetHinge2JointAxis2MotorPower, kJointTypeHinge2, fMotorPower, NotAboveZero)
VOX_JOINT_VECTOR_SETTER(SetUniversalJointAnchor, kJointTypeUniversal, vAnchor)
VOX_JOINT_VECTOR_SETTER(SetUniversalJointAxis1, kJointTypeUniversal, vAxis1)
VOX_JOINT_VECTOR_SETTER(SetUniversalJointAxis2, kJointTypeUniversal, vAxis2)
VOX_JOINT_SETTER(SetUniversalJointAxis1AngleLimitMin, kJointTypeUniversal, fAxis1LowStop, ClampAngle)
VOX_JOINT_SETTER(SetUniversalJointAxis1AngleLimitMax, kJointTypeUniversal, fAxis1HighStop, ClampAngle)
VOX_JOINT_SETTER(SetUniversalJointAxis1AngleLimitERP, kJointTypeUniversal, fAxis1StopERP, ClampUnit)
VOX_JOINT_SETTER(SetUniversalJointAxis1AngleLimitCFM, kJointTypeUniversal, fAxis1StopCFM, ClampUnit)
VOX_JOINT_SETTER(SetUniversalJointAxis2AngleLimitMin, kJointTypeUniversal, fAxis2LowStop, ClampAngle)
VOX_JOINT_SETTER(SetUniversalJointAxis2AngleLimitMax, kJointTypeUniversal, fAxis2HighStop, ClampAngle)
VOX_JOINT_SETTER(SetUniversalJointAxis2AngleLimitERP, kJointTypeUniversal, fAxis2StopERP, ClampUnit)
VOX_JOINT_SETTER(SetUniversalJointAxis2AngleLimitCFM, kJointTypeUniversal, fAxis2StopCFM, ClampUnit)

#undef VOX_JOINT_SETTER
#undef VOX_JOINT_VECTOR_SETTER

// Queries by position -------------------------------------------------------------------------------------

unsigned char DYNController::GetJointTypeAt(unsigned int i) const {
  return i < oJoints.GetCount() ? oJoints.GetAt(i)->iType : 0;
}

Object* DYNController::GetJointOtherObjectAt(unsigned int i) const {
  // Null is also the answer for a joint tied to the world, so callers must compare with
  // GetJointCount to tell the two apart.
  return i < oJoints.GetCount() ? oJoints.GetAt(i)->pOtherObject : nullptr;
}

// The member pointer lets the typed getters share one body. A joint of another kind gives a zero
// vector, just as a position past the count does.
Vector3 DYNController::JointVectorAt(unsigned int i, unsigned char iType, Vector3 Joint::*pMember) const {
  if (i >= oJoints.GetCount()) return Vector3(0.0f);
  Joint const* p = oJoints.GetAt(i);
  return p->iType == iType ? p->*pMember : Vector3(0.0f);
}

// The library's joints ------------------------------------------------------------------------------------

bool DYNController::CreateODEJoints(dxWorld* pWorld, dxSpace*) {
  if (!(iDirtyMask & kDirtyNewJoint)) return false;
  // Without its own body a joint has nothing to tie: the records wait, marked, for the body.
  if (!pBody || !pObject) return false;
  iDirtyMask &= ~kDirtyNewJoint;
  // The library keeps anchors and axes relative to the bodies' poses at the moment they are set,
  // so this runs for the owner here, and for the other body below, before any of them is set.
  UpdateODETransform();
  Transform const& oTransform = pObject->GetTransform();
  bool bCreated = false;
  for (unsigned int i = 0; i < oJoints.GetCount(); ++i) {
    Joint* p = oJoints.GetAt(i);
    // Joints already made are left alone, so adding one does not rebuild the rest.
    if (p->pODEJoint) continue;
    dBodyID pOtherBody = nullptr;
    if (p->pOtherObject) {
      // A body in another world cannot be tied to this one.
      pOtherBody = OtherBody(p->pOtherObject, pWorld);
      // A joint needs two different bodies; an object naming itself is skipped here. A non-null
      // pOtherBody also proves that the other object has a controller, which the next line uses
      // unchecked.
      if (!pOtherBody || pOtherBody == pBody) continue;
      p->pOtherObject->GetDYNController()->UpdateODETransform();
    }
    // Works on copies: the record must stay in the owner's frame so that the joint can be made
    // again from another pose.
    Vector3 vAnchor = p->vAnchor, vAxis1 = p->vAxis1, vAxis2 = p->vAxis2;
    oTransform.LocalToGlobal(vAnchor, true, true, false, true);
    oTransform.LocalToGlobal(vAxis1, false, true, false, true);
    oTransform.LocalToGlobal(vAxis2, false, true, false, true);
    if (!UsableAxes(p->iType, vAxis1, vAxis2)) {
      Log::WarningF(kLogCategoryDebug, "Dynamics joint %u not created: its axes are null or parallel", *oJoints.GetKeyAt(i));
      continue;
    }
    dJointID j = nullptr;
    switch (p->iType) {
      // With a null group each joint is allocated on its own and is freed by dJointDestroy.
      case kJointTypeBall: j = dJointCreateBall(pWorld, nullptr); break;
      case kJointTypeHinge: j = dJointCreateHinge(pWorld, nullptr); break;
      case kJointTypeHinge2: j = dJointCreateHinge2(pWorld, nullptr); break;
      case kJointTypeSlider: j = dJointCreateSlider(pWorld, nullptr); break;
      case kJointTypeUniversal: j = dJointCreateUniversal(pWorld, nullptr); break;
      default: break;
    }
    if (!j) continue;
    // Attaching comes before the anchors and axes, which the library works out against the
    // attached bodies. A null second body ties the joint to the static world.
    dJointAttach(j, pBody, pOtherBody);
    switch (p->iType) {
      case kJointTypeBall: dJointSetBallAnchor(j, vAnchor.x, vAnchor.y, vAnchor.z); break;
      case kJointTypeHinge:
        dJointSetHingeAnchor(j, vAnchor.x, vAnchor.y, vAnchor.z);
        dJointSetHingeAxis(j, vAxis1.x, vAxis1.y, vAxis1.z);
        break;
      case kJointTypeHinge2:
        dJointSetHinge2Anchor(j, vAnchor.x, vAnchor.y, vAnchor.z);
      {
        // Both at once: one at a time would meet the other's default, which may be parallel to it.
        dReal const a1[3] = {vAxis1.x, vAxis1.y, vAxis1.z}, a2[3] = {vAxis2.x, vAxis2.y, vAxis2.z};
        dJointSetHinge2Axes(j, a1, a2);
      }
        // Finite rotation suits a wheel that turns far within one step. It needs the spin axis,
        // which UpdateWheelAxes supplies.
        if (pOtherBody) dBodySetFiniteRotationMode(pOtherBody, 1);
        break;
      case kJointTypeSlider: dJointSetSliderAxis(j, vAxis1.x, vAxis1.y, vAxis1.z); break;
      case kJointTypeUniversal:
        dJointSetUniversalAnchor(j, vAnchor.x, vAnchor.y, vAnchor.z);
        dJointSetUniversalAxis1(j, vAxis1.x, vAxis1.y, vAxis1.z);
        dJointSetUniversalAxis2(j, vAxis2.x, vAxis2.y, vAxis2.z);
        break;
      default: break;
    }
    p->pODEJoint = j;
    p->iChanged = 1;
    bCreated = true;
  }
  return bCreated;
}

void DYNController::PushJointParameters() {
  for (unsigned int i = 0; i < oJoints.GetCount(); ++i) {
    Joint* p = oJoints.GetAt(i);
    if (!p->pODEJoint || !p->iChanged) continue;
    // The change mark stays set when the other object has no body, so the values are tried again
    // on a later call.
    if (p->pOtherObject && !OtherBody(p->pOtherObject, nullptr)) continue;
    dJointID j = p->pODEJoint;
    switch (p->iType) {
      case kJointTypeHinge:
        // The low stop is written again after the high one so that it is last set against the new
        // high stop. Going from [-1, 0] to [1, 2], the first write of 1 meets the old high stop 0,
        // while the second meets 2.
        dJointSetHingeParam(j, dParamLoStop, p->fAxis1LowStop);
        dJointSetHingeParam(j, dParamHiStop, p->fAxis1HighStop);
        dJointSetHingeParam(j, dParamLoStop, p->fAxis1LowStop);
        dJointSetHingeParam(j, dParamStopERP, p->fAxis1StopERP);
        dJointSetHingeParam(j, dParamStopCFM, p->fAxis1StopCFM);
        break;
      case kJointTypeHinge2:
        dJointSetHinge2Param(j, dParamLoStop, p->fAxis1LowStop);
        dJointSetHinge2Param(j, dParamHiStop, p->fAxis1HighStop);
        dJointSetHinge2Param(j, dParamLoStop, p->fAxis1LowStop);
        dJointSetHinge2Param(j, dParamStopERP, p->fAxis1StopERP);
        dJointSetHinge2Param(j, dParamStopCFM, p->fAxis1StopCFM);
        dJointSetHinge2Param(j, dParamSuspensionERP, p->fSuspensionERP);
        dJointSetHinge2Param(j, dParamSuspensionCFM, p->fSuspensionCFM);
        // The parameters ending in 2 address the second axis: the motor spins the wheel about axis
        // 2, while the stops above limit axis 1.
        dJointSetHinge2Param(j, dParamVel2, p->fMotorTargetSpeed);
        dJointSetHinge2Param(j, dParamFMax2, p->fMotorPower);
        break;
      case kJointTypeUniversal:
        dJointSetUniversalParam(j, dParamLoStop, p->fAxis1LowStop);
        dJointSetUniversalParam(j, dParamHiStop, p->fAxis1HighStop);
        dJointSetUniversalParam(j, dParamLoStop, p->fAxis1LowStop);
        dJointSetUniversalParam(j, dParamStopERP, p->fAxis1StopERP);
        dJointSetUniversalParam(j, dParamStopCFM, p->fAxis1StopCFM);
        // The second axis has its own set of stops, written in the same low, high, low order.
        dJointSetUniversalParam(j, dParamLoStop2, p->fAxis2LowStop);
        dJointSetUniversalParam(j, dParamHiStop2, p->fAxis2HighStop);
        dJointSetUniversalParam(j, dParamLoStop2, p->fAxis2LowStop);
        dJointSetUniversalParam(j, dParamStopERP2, p->fAxis2StopERP);
        dJointSetUniversalParam(j, dParamStopCFM2, p->fAxis2StopCFM);
        break;
      // Ball and slider joints have no parameters to hand over; their change mark is still cleared
      // below.
      default: break;
    }
    p->iChanged = 0;
  }
}

// The other object of a hinge-2 joint is the wheel; axis 2 is its spin axis.
void DYNController::UpdateWheelAxes() {
  for (unsigned int i = 0; i < oJoints.GetCount(); ++i) {
    Joint const* p = oJoints.GetAt(i);
    if (p->iType != kJointTypeHinge2 || !p->pODEJoint) continue;
    // A hinge-2 joint tied to the world has no other object, so there is no wheel to update.
    dBodyID pWheel = OtherBody(p->pOtherObject, nullptr);
    if (!pWheel) continue;
    dVector3 vAxis;
    // The library gives this axis in world coordinates, and it turns with the wheel's steering and
    // the owner's motion, so a value set once would go stale.
    dJointGetHinge2Axis2(p->pODEJoint, vAxis);
    dBodySetFiniteRotationAxis(pWheel, vAxis[0], vAxis[1], vAxis[2]);
  }
}

}  // namespace Veldra::EngineCore
