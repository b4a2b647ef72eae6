// The `dynamics` bindings of joints. Scripts name a joint; the controller keys it by the CRC-32 of
// the name (no name: key 0). Anchors are points and axes directions, held in the first object's
// unscaled local frame; angles arrive in degrees and are stored in radians. No joint binding makes a
// controller.

#include <lua.h>

#include "HighLevel/Dynamics/DYNController.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/Transform.h"
#include "HighLevel/Scripting/AIScriptAPI_Dynamics_Bindings.h"
#include "HighLevel/Scripting/AIScriptAPI_Object_Bindings.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/Crc32.h"

namespace Veldra::EngineCore::DynamicsBindings {

namespace {

using B = ScriptBinding;
using C = DYNController;

// Creation, removal and all the setters get their key here, so a joint is found again only when
// the script repeats the very same name. Unnamed joints share key 0, so a controller sees them as
// one joint.
unsigned int ReadJointKey(lua_State* L, int i) {
  ConstString const sName = B::ReadText(L, i);
  if (sName.GetLength() == 0) return 0;
  return Crc32::Compute(sName.GetLength(), sName.GetBuffer());
}

// Argument i..i+2 in the space of argument i+3, into the object's unscaled local frame: as a point
// (bPoint) or as a direction.
Vector3 ReadLocal(lua_State* L, int i, Object const* pObject, bool bPoint) {
  // Reads four arguments in a row: with i = 3 the components are arguments 3, 4 and 5 and the
  // space is argument 6. The object is dereferenced without a test, so the caller must have
  // checked it.
  Vector3 v(B::ReadNumber(L, i), B::ReadNumber(L, i + 1), B::ReadNumber(L, i + 2));
  Transform const& oTransform = pObject->GetTransform();
  switch (B::ReadInteger(L, i + 3)) {
    case Transform::kSpaceGlobal: oTransform.GlobalToLocal(v, bPoint, true, false, true); break;
    case Transform::kSpaceParent: oTransform.ParentToLocal(v, bPoint, true, false, false); break;
    // Any other space value leaves the vector as given, that is, already taken as local.
    default: break;
  }
  return v;
}

// bResolvedWithoutController: an other object without a controller is passed on as it is; otherwise
// it ties the body to the world.
int CreateJoint(lua_State* L, bool (C::*Create)(unsigned int, Object*), bool bResolvedWithoutController) {
  // Each path pushes exactly one boolean, so the script always gets an answer; without a
  // controller nothing is created.
  DYNController* p = ReadController(L, 1);
  if (!p) {
    B::PushBoolean(L, false);
    return 1;
  }
  Object* pOther = ObjectBindings::ReadObject(L, 2);
  // A null other object stands for the world. For a ball joint, an object without a controller
  // becomes null here; for the kinds that pass true it reaches the controller unchanged.
  if (pOther && !pOther->HasDYNController() && !bResolvedWithoutController) pOther = nullptr;
  B::PushBoolean(L, (p->*Create)(ReadJointKey(L, 3), pOther));
  return 1;
}

// Shared body of the anchor and axis setters. The script passes the object, the joint name, x, y,
// z and the space. The setter is a template argument, so each binding below is one line and cannot
// mix up points and directions at run time.
template <void (C::*Setter)(unsigned int, Vector3 const&), bool bPoint>
int SetJointVector(lua_State* L) {
  Object* pObject = ObjectBindings::ReadObject(L, 1);
  // The object itself is kept, and not only its controller, because ReadLocal needs its transform.
  if (!pObject || !pObject->HasDYNController()) return 0;
  (pObject->GetDYNController()->*Setter)(ReadJointKey(L, 2), ReadLocal(L, 3, pObject, bPoint));
  return 0;
}

// Shared body of the setters of one number: object, joint name, value. With bDegrees the value is
// scaled by pi/180, so 90 is stored as about 1.5708; otherwise it passes unchanged.
template <void (C::*Setter)(unsigned int, float), bool bDegrees>
int SetJointNumber(lua_State* L) {
  DYNController* p = ReadController(L, 1);
  if (!p) return 0;
  float const f = B::ReadNumber(L, 3);
  (p->*Setter)(ReadJointKey(L, 2), bDegrees ? f * B::kDegreesToRadians : f);
  return 0;
}

}  // namespace

// The flag is the only difference in handling between these four: the ball joint turns an other
// object without a controller into the world, the other three hand it on.
int CreateBallJoint(lua_State* L) { return CreateJoint(L, &C::CreateBallJoint, false); }
int CreateSliderJoint(lua_State* L) { return CreateJoint(L, &C::CreateSliderJoint, true); }
int CreateHingeJoint(lua_State* L) { return CreateJoint(L, &C::CreateHingeJoint, true); }
int CreateUniversalJoint(lua_State* L) { return CreateJoint(L, &C::CreateUniversalJoint, true); }

// A wheel needs a body on both sides.
int CreateHinge2Joint(lua_State* L) {
  DYNController* p = ReadController(L, 1);
  Object* pOther = ObjectBindings::ReadObject(L, 2);
  // Differs from CreateJoint in that a missing other object, or one without a controller, is
  // refused before the controller is called, and never replaced by the world.
  if (!p || !pOther || !pOther->HasDYNController()) {
    B::PushBoolean(L, false);
    return 1;
  }
  B::PushBoolean(L, p->CreateHinge2Joint(ReadJointKey(L, 3), pOther));
  return 1;
}

// Pushes nothing, so the script is not told whether a joint of that name existed.
int DestroyJoint(lua_State* L) {
  if (DYNController* p = ReadController(L, 1)) p->RemoveJoint(ReadJointKey(L, 2));
  return 0;
}

// Anchors pass true and axes false, because a point moves with the object's position and a
// direction does not. For an unrotated object at (10, 0, 0), the global point (12, 0, 0) becomes
// (2, 0, 0), while the global direction (1, 0, 0) stays the same.
int SetBallJointAnchor(lua_State* L) { return SetJointVector<&C::SetBallJointAnchor, true>(L); }
int SetSliderJointAxis(lua_State* L) { return SetJointVector<&C::SetSliderJointAxis, false>(L); }
int SetHingeJointAnchor(lua_State* L) { return SetJointVector<&C::SetHingeJointAnchor, true>(L); }
int SetHingeJointAxis(lua_State* L) { return SetJointVector<&C::SetHingeJointAxis, false>(L); }
int SetHinge2JointAnchor(lua_State* L) { return SetJointVector<&C::SetHinge2JointAnchor, true>(L); }
int SetHinge2JointAxis1(lua_State* L) { return SetJointVector<&C::SetHinge2JointAxis1, false>(L); }
int SetHinge2JointAxis2(lua_State* L) { return SetJointVector<&C::SetHinge2JointAxis2, false>(L); }
int SetUniversalJointAnchor(lua_State* L) { return SetJointVector<&C::SetUniversalJointAnchor, true>(L); }
int SetUniversalJointAxis1(lua_State* L) { return SetJointVector<&C::SetUniversalJointAxis1, false>(L); }
int SetUniversalJointAxis2(lua_State* L) { return SetJointVector<&C::SetUniversalJointAxis2, false>(L); }

// Minimum and maximum limits are angles, so they pass true: -45 is stored as about -0.785. The ERP
// and CFM values are not angles and must pass false, here and for the other joints below.
int SetHingeJointAxisAngleLimitMin(lua_State* L) { return SetJointNumber<&C::SetHingeJointAxisAngleLimitMin, true>(L); }
int SetHingeJointAxisAngleLimitMax(lua_State* L) { return SetJointNumber<&C::SetHingeJointAxisAngleLimitMax, true>(L); }
int SetHingeJointAxisAngleLimitERP(lua_State* L) { return SetJointNumber<&C::SetHingeJointAxisAngleLimitERP, false>(L); }
int SetHingeJointAxisAngleLimitCFM(lua_State* L) { return SetJointNumber<&C::SetHingeJointAxisAngleLimitCFM, false>(L); }
int SetHinge2JointAxis1AngleLimitMin(lua_State* L) {
  return SetJointNumber<&C::SetHinge2JointAxis1AngleLimitMin, true>(L);
}
int SetHinge2JointAxis1AngleLimitMax(lua_State* L) {
  return SetJointNumber<&C::SetHinge2JointAxis1AngleLimitMax, true>(L);
}
int SetHinge2JointAxis1AngleLimitERP(lua_State* L) {
  return SetJointNumber<&C::SetHinge2JointAxis1AngleLimitERP, false>(L);
}
int SetHinge2JointAxis1AngleLimitCFM(lua_State* L) {
  return SetJointNumber<&C::SetHinge2JointAxis1AngleLimitCFM, false>(L);
}
// The script name speaks of a speed limit, but the value is set as the motor's target speed. It is
// scaled as an angle: 360 becomes about 6.283.
int SetHinge2JointAxis2MotorSpeedLimit(lua_State* L) {
  return SetJointNumber<&C::SetHinge2JointAxis2MotorTargetSpeed, true>(L);
}
// The power is multiplied by pi/180 too, as old scripts expect.
int SetHinge2JointAxis2MotorAcceleration(lua_State* L) {
  return SetJointNumber<&C::SetHinge2JointAxis2MotorPower, true>(L);
}
// The suspension values are stored as given, without the angle scaling used for the motor above.
int SetHinge2JointAxis1SuspensionERP(lua_State* L) {
  return SetJointNumber<&C::SetHinge2JointAxis1SuspensionERP, false>(L);
}
int SetHinge2JointAxis1SuspensionCFM(lua_State* L) {
  return SetJointNumber<&C::SetHinge2JointAxis1SuspensionCFM, false>(L);
}
int SetUniversalJointAxis1AngleLimitMin(lua_State* L) {
  return SetJointNumber<&C::SetUniversalJointAxis1AngleLimitMin, true>(L);
}
int SetUniversalJointAxis1AngleLimitMax(lua_State* L) {
  return SetJointNumber<&C::SetUniversalJointAxis1AngleLimitMax, true>(L);
}
int SetUniversalJointAxis1AngleLimitERP(lua_State* L) {
  return SetJointNumber<&C::SetUniversalJointAxis1AngleLimitERP, false>(L);
}
int SetUniversalJointAxis1AngleLimitCFM(lua_State* L) {
  return SetJointNumber<&C::SetUniversalJointAxis1AngleLimitCFM, false>(L);
}
// Axis 2 follows the same pattern as axis 1: limits in degrees, ERP and CFM unscaled. A wrong flag
// here would compile and only show as a wrong joint.
int SetUniversalJointAxis2AngleLimitMin(lua_State* L) {
  return SetJointNumber<&C::SetUniversalJointAxis2AngleLimitMin, true>(L);
}
int SetUniversalJointAxis2AngleLimitMax(lua_State* L) {
  return SetJointNumber<&C::SetUniversalJointAxis2AngleLimitMax, true>(L);
}
int SetUniversalJointAxis2AngleLimitERP(lua_State* L) {
  return SetJointNumber<&C::SetUniversalJointAxis2AngleLimitERP, false>(L);
}
int SetUniversalJointAxis2AngleLimitCFM(lua_State* L) {
  return SetJointNumber<&C::SetUniversalJointAxis2AngleLimitCFM, false>(L);
}

}  // namespace Veldra::EngineCore::DynamicsBindings
