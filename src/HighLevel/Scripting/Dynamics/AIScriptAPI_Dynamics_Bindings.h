#pragma once
// The bindings of the `dynamics` package shared by its two files: bodies, forces and contacts
// (AIScriptAPI_Dynamics.cpp) and joints (AIScriptAPI_Dynamics_Joints.cpp).

struct lua_State;

namespace Veldra::EngineCore {

class DYNController;

namespace DynamicsBindings {

// The dynamics controller of the object of argument i; null for a handle that names no object or an
// object without one.
DYNController* ReadController(lua_State* L, int i);

int CreateBallJoint(lua_State* L);
int CreateSliderJoint(lua_State* L);
int CreateHingeJoint(lua_State* L);
int CreateHinge2Joint(lua_State* L);
int CreateUniversalJoint(lua_State* L);
int DestroyJoint(lua_State* L);
int SetBallJointAnchor(lua_State* L);
int SetSliderJointAxis(lua_State* L);
int SetHingeJointAnchor(lua_State* L);
int SetHingeJointAxis(lua_State* L);
int SetHinge2JointAnchor(lua_State* L);
int SetHinge2JointAxis1(lua_State* L);
int SetHinge2JointAxis2(lua_State* L);
int SetUniversalJointAnchor(lua_State* L);
int SetUniversalJointAxis1(lua_State* L);
int SetUniversalJointAxis2(lua_State* L);
int SetHingeJointAxisAngleLimitMin(lua_State* L);
int SetHingeJointAxisAngleLimitMax(lua_State* L);
int SetHingeJointAxisAngleLimitERP(lua_State* L);
int SetHingeJointAxisAngleLimitCFM(lua_State* L);
int SetHinge2JointAxis1AngleLimitMin(lua_State* L);
int SetHinge2JointAxis1AngleLimitMax(lua_State* L);
int SetHinge2JointAxis1AngleLimitERP(lua_State* L);
int SetHinge2JointAxis1AngleLimitCFM(lua_State* L);
int SetHinge2JointAxis2MotorSpeedLimit(lua_State* L);
int SetHinge2JointAxis2MotorAcceleration(lua_State* L);
int SetHinge2JointAxis1SuspensionERP(lua_State* L);
int SetHinge2JointAxis1SuspensionCFM(lua_State* L);
int SetUniversalJointAxis1AngleLimitMin(lua_State* L);
int SetUniversalJointAxis1AngleLimitMax(lua_State* L);
int SetUniversalJointAxis1AngleLimitERP(lua_State* L);
int SetUniversalJointAxis1AngleLimitCFM(lua_State* L);
int SetUniversalJointAxis2AngleLimitMin(lua_State* L);
int SetUniversalJointAxis2AngleLimitMax(lua_State* L);
int SetUniversalJointAxis2AngleLimitERP(lua_State* L);
int SetUniversalJointAxis2AngleLimitCFM(lua_State* L);

}  // namespace DynamicsBindings
}  // namespace Veldra::EngineCore
