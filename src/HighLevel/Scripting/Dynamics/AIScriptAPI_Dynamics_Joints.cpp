// The `dynamics` bindings of joints. Scripts name a joint; the controller keys it by the CRC-32 of
// the name (no name: key 0). The conversions, and which partner each kind of joint takes, are in the
// operations shared with the native callbacks (AIScriptAPI_Dynamics_Operations.h). No joint binding
// makes a controller.

#include <lua.h>

#include "HighLevel/Dynamics/DYNController.h"
#include "HighLevel/Scripting/Dynamics/AIScriptAPI_Dynamics_Bindings.h"
#include "HighLevel/Scripting/Dynamics/AIScriptAPI_Dynamics_Operations.h"
#include "HighLevel/Scripting/Object/AIScriptAPI_Object_Bindings.h"
#include "HighLevel/Scripting/ScriptBinding.h"

namespace Veldra::EngineCore::DynamicsBindings {

namespace {

using B = ScriptBinding;
using C = DYNController;
namespace O = DynamicsOperations;

// The characters and their length go to the key computation while sName is still in scope; only
// the number outlives the call. Joints of one object made without a name share key 0, so a script
// that needs two joints on an object has to name them.
unsigned int ReadJointKey(lua_State* L, int i) {
  ConstString const sName = B::ReadText(L, i);
  return O::JointKey(sName.GetBuffer(), sName.GetLength());
}

// Argument 1 is the object whose controller is to hold the joint, argument 2 the partner and
// argument 3 the joint's name. The script gets one boolean, false when the shared operation
// refuses the joint.
int CreateJoint(lua_State* L, O::JointKind eKind) {
  B::PushBoolean(L, O::CreateJoint(ObjectBindings::ReadObject(L, 1), ObjectBindings::ReadObject(L, 2), eKind, ReadJointKey(L, 3)));
  return 1;
}

// Common body of the anchor and axis bindings, with the controller's setter as a template
// argument. Scripts pass object, joint name, x, y, z and the space number. bPoint decides whether
// the object's position enters the conversion: for an unrotated object at 10, 0, 0, the global
// anchor 12, 0, 0 becomes 2, 0, 0, while the global axis 1, 0, 0 stays 1, 0, 0.
template <void (C::*Setter)(unsigned int, Vector3 const&), bool bPoint>
int SetJointVector(lua_State* L) {
  Vector3 const v(B::ReadNumber(L, 3), B::ReadNumber(L, 4), B::ReadNumber(L, 5));
  O::SetJointVector(ObjectBindings::ReadObject(L, 1), Setter, ReadJointKey(L, 2), v, B::ReadInteger(L, 6), bPoint);
  return 0;
}

// Common body of the bindings that set one number: object, joint name, value. With bDegrees a
// script's 90 reaches the controller as about 1.5708; without it 90 stays 90.
template <void (C::*Setter)(unsigned int, float), bool bDegrees>
int SetJointNumber(lua_State* L) {
  O::SetJointNumber(ObjectBindings::ReadObject(L, 1), Setter, ReadJointKey(L, 2), B::ReadNumber(L, 3), bDegrees);
  return 0;
}

}  // namespace

// The five creators differ only in the kind they pass on, and the kind decides how a missing or
// bodiless partner is treated.
int CreateBallJoint(lua_State* L) { return CreateJoint(L, O::kJointBall); }
int CreateSliderJoint(lua_State* L) { return CreateJoint(L, O::kJointSlider); }
int CreateHingeJoint(lua_State* L) { return CreateJoint(L, O::kJointHinge); }
int CreateHinge2Joint(lua_State* L) { return CreateJoint(L, O::kJointHinge2); }
int CreateUniversalJoint(lua_State* L) { return CreateJoint(L, O::kJointUniversal); }

// Gives the script no result, so a call on an object without a controller looks the same as one
// that removed a joint.
int DestroyJoint(lua_State* L) {
  O::DestroyJoint(ObjectBindings::ReadObject(L, 1), ReadJointKey(L, 2));
  return 0;
}

// Anchors pass true because they are points; axes pass false because they are directions, and
// would be bent by the object's position if converted as points.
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

// Min and Max are angles and are converted from degrees; ERP and CFM are not angles and must reach
// the controller unscaled.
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
// The script's speed limit is the controller's target speed for the motor. It is scaled like an
// angle: 360 arrives as about 6.2832.
int SetHinge2JointAxis2MotorSpeedLimit(lua_State* L) {
  return SetJointNumber<&C::SetHinge2JointAxis2MotorTargetSpeed, true>(L);
}
// The power is multiplied by pi/180 too, as old scripts expect.
int SetHinge2JointAxis2MotorAcceleration(lua_State* L) {
  return SetJointNumber<&C::SetHinge2JointAxis2MotorPower, true>(L);
}
// The suspension values belong to axis 1, as the steering limits above do, and are handed on
// without scaling.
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
// Axis 2 of a universal joint has limits of its own, under the same key as those of axis 1;
// setting one axis goes through different setters from the other.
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
