// The `dynamics` bindings of bodies, surfaces, forces, velocities, switches and contacts, and the
// package's records. What they do beyond reading and pushing values is in the operations they share
// with the native callbacks (AIScriptAPI_Dynamics_Operations.h).

#include "HighLevel/Scripting/Dynamics/AIScriptAPI_Dynamics.h"

#include <lua.h>

#include "HighLevel/Dynamics/DYNController.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/Dynamics/AIScriptAPI_Dynamics_Bindings.h"
#include "HighLevel/Scripting/Dynamics/AIScriptAPI_Dynamics_Operations.h"
#include "HighLevel/Scripting/Object/AIScriptAPI_Object_Bindings.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/Box.h"

namespace Veldra::EngineCore {

// The package's static instance. Its four methods at the end of the file read the constant tables
// below and no state of the instance.
AIScriptAPI_Dynamics AIScriptAPI_Dynamics::oThePackage;

namespace DynamicsBindings {

// Reads argument i as an object and goes on to its controller. Callers test the result for null
// before use, which is how a call on an object without a body falls back to doing nothing, to
// zeros or to false. It stands outside the unnamed namespace, so bindings in other files can link
// to it.
DYNController* ReadController(lua_State* L, int i) { return DynamicsOperations::GetController(ObjectBindings::ReadObject(L, i)); }

namespace {

using B = ScriptBinding;
namespace O = DynamicsOperations;

// Builds a binding for a controller setter that takes one float. The method is a template argument
// rather than a runtime value, so each instantiation is a plain function with the signature Lua
// expects, and the table below can take its address. Without a controller, the number is not read
// and nothing happens.
template <void (DYNController::*Setter)(float)>
int SetNumber(lua_State* L) {
  if (DYNController* p = ReadController(L, 1)) (p->*Setter)(B::ReadNumber(L, 2));
  return 0;
}

// The reading counterpart of SetNumber, for getters that return a float.
template <float (DYNController::*Getter)() const>
int GetNumber(lua_State* L) {
  DYNController* p = ReadController(L, 1);
  // Without a controller the script still gets a number, 0, so it cannot tell a missing body from
  // a value that is really 0.
  B::PushNumber(L, p ? (p->*Getter)() : 0.0f);
  return 1;
}

// Same scheme as SetNumber for methods that take a bool; it serves the enable functions and
// setIdle.
template <void (DYNController::*Switch)(bool)>
int SetSwitch(lua_State* L) {
  if (DYNController* p = ReadController(L, 1)) (p->*Switch)(B::ReadBoolean(L, 2));
  return 0;
}

// Despite its name this serves the velocity setters too, not just forces, torques and impulses:
// what it does to the vector depends wholly on the method given as Add.
template <void (DYNController::*Add)(Vector3 const&)>
int AddVector(lua_State* L) {
  // A vector takes three argument places, so the one starting at 2 covers 2, 3 and 4, and the
  // space follows at 5. The object is handed over rather than its controller, because the
  // operation looks the controller up itself.
  O::ApplyVector<Add>(ObjectBindings::ReadObject(L, 1), B::ReadVector(L, 2), B::ReadInteger(L, 5));
  return 0;
}

// Converts a script axis, kAxisX to kAxisZ being 0 to 2, to the form the controller takes. The
// cast makes a negative number large, -1 becoming 4294967295, so it cannot be mistaken for one of
// the small valid ones.
unsigned char ReadAxis(lua_State* L, int i) { return O::AxisFromInteger(static_cast<unsigned int>(B::ReadInteger(L, i))); }

// Bodies ---------------------------------------------------------------------------------------------

int GetBodyType(lua_State* L) {
  // Asks the operation rather than the controller, so that an object without a body also has an
  // answer.
  unsigned char const iType = O::GetBodyType(ObjectBindings::ReadObject(L, 1));
  // No body is reported as nil and not as a number, which lets a script test the result directly.
  // One result is pushed on either path, in keeping with the returned 1.
  if (iType == DYNController::kBodyTypeNone) B::PushNil(L);
  else B::PushNumber(L, iType);
  return 1;
}

// The create bindings pass the object and not a controller, unlike the composite add calls below,
// which need a controller to be there already.
int CreateSphereBody(lua_State* L) {
  B::PushBoolean(L, O::CreateSphereBody(ObjectBindings::ReadObject(L, 1), B::ReadNumber(L, 2)));
  return 1;
}

int CreateBoxBody(lua_State* L) {
  // The vector at 2 to 4 holds the three box sizes.
  B::PushBoolean(L, O::CreateBoxBody(ObjectBindings::ReadObject(L, 1), B::ReadVector(L, 2)));
  return 1;
}

int CreateCapsuleBody(lua_State* L) {
  // The arguments are read by position and not popped, so the order in which C++ evaluates these
  // calls does not matter.
  B::PushBoolean(L, O::CreateCapsuleBody(ObjectBindings::ReadObject(L, 1), B::ReadNumber(L, 2), B::ReadNumber(L, 3), ReadAxis(L, 4)));
  return 1;
}

int CreateCompositeBody(lua_State* L) {
  B::PushBoolean(L, O::CreateCompositeBody(ObjectBindings::ReadObject(L, 1)));
  return 1;
}

// Adds a sphere to a composite body. Together with the two functions after it, it works on the
// controller itself, so the object must have one first; otherwise the answer is false.
int AddCompositeBodySphereGeometry(lua_State* L) {
  DYNController* p = ReadController(L, 1);
  // The script gives the radius first and the offset after it, while the controller wants the
  // offset first, hence 3 before 2. For (h, 0.5, 1, 0, 0) the radius is 0.5 and the offset (1, 0,
  // 0). Without a controller, && stops before the arguments are read.
  B::PushBoolean(L, p && p->AddCompositeBodySphereGeom(B::ReadVector(L, 3), B::ReadNumber(L, 2)));
  return 1;
}

int AddCompositeBodyBoxGeometry(lua_State* L) {
  DYNController* p = ReadController(L, 1);
  // Both are vectors, so swapping them would still compile: the sizes are at 2 to 4 and the
  // offset, which the controller takes first, at 5 to 7.
  B::PushBoolean(L, p && p->AddCompositeBodyBoxGeom(B::ReadVector(L, 5), B::ReadVector(L, 2)));
  return 1;
}

int AddCompositeBodyCapsuleGeometry(lua_State* L) {
  DYNController* p = ReadController(L, 1);
  // The radius, length and axis fill places 2 to 4, which puts the offset at 5 to 7 as for the
  // box.
  B::PushBoolean(L, p && p->AddCompositeBodyCapsuleGeom(B::ReadVector(L, 5), B::ReadNumber(L, 2), B::ReadNumber(L, 3),
                                                         ReadAxis(L, 4)));
  return 1;
}

int FinalizeCompositeBody(lua_State* L) {
  DYNController* p = ReadController(L, 1);
  // The script gets the controller's own answer, or false if there is no controller.
  B::PushBoolean(L, p && p->FinalizeCompositeBody());
  return 1;
}

int DestroyBody(lua_State* L) {
  Object* pObject = ObjectBindings::ReadObject(L, 1);
  // Destruction goes through the object, not the controller, and is requested just when the object
  // reports having one. A controller pointer obtained before this call must not be used after it.
  if (pObject && pObject->HasDYNController()) pObject->DestroyDYNController();
  return 0;
}

int SetOffset(lua_State* L) {
  // The offset comes without a space argument, unlike the vectors of forces and velocities.
  if (DYNController* p = ReadController(L, 1)) p->SetBodyOffset(B::ReadVector(L, 2));
  return 0;
}

int GetOffset(lua_State* L) {
  DYNController* p = ReadController(L, 1);
  // PushVector returns the number of values it pushed, so its result doubles as the binding's own
  // return value. An object without a controller gives 0, 0, 0.
  return B::PushVector(L, p ? p->GetBodyOffset() : Vector3(0.0f));
}

// Ignores its arguments and stores nothing, so the getter below answers 0, 0, 0 whatever was set.
// Their table entries both end in 1.
int SetCenterOfGravityOffset(lua_State*) { return 0; }

int GetCenterOfGravityOffset(lua_State* L) { return B::PushVector(L, Vector3(0.0f)); }

// Damping --------------------------------------------------------------------------------------------

int SetLinearDamping(lua_State* L) {
  // One coefficient serves the three axes: 0.2 becomes (0.2, 0.2, 0.2). The getter therefore
  // returns three values even after this single-value call.
  float const f = B::ReadNumber(L, 2);
  if (DYNController* p = ReadController(L, 1)) p->SetLinearDamping(f, f, f);
  return 0;
}

int SetLinearDampingEx(lua_State* L) {
  if (DYNController* p = ReadController(L, 1)) {
    // The axes are set together; a script that wants to change one must pass the other two again.
    p->SetLinearDamping(B::ReadNumber(L, 2), B::ReadNumber(L, 3), B::ReadNumber(L, 4));
  }
  return 0;
}

int GetLinearDamping(lua_State* L) {
  DYNController* p = ReadController(L, 1);
  // Zeros also stand for a missing controller, so they do not prove that damping is off.
  return B::PushVector(L, p ? p->GetLinearDamping() : Vector3(0.0f));
}

int SetAngularDamping(lua_State* L) {
  // Mirrors SetLinearDamping, for rotation: a single coefficient repeated on the three axes.
  float const f = B::ReadNumber(L, 2);
  if (DYNController* p = ReadController(L, 1)) p->SetAngularDamping(f, f, f);
  return 0;
}

int SetAngularDampingEx(lua_State* L) {
  if (DYNController* p = ReadController(L, 1)) {
    // Places 2, 3 and 4 are the x, y and z coefficients, as in SetLinearDampingEx.
    p->SetAngularDamping(B::ReadNumber(L, 2), B::ReadNumber(L, 3), B::ReadNumber(L, 4));
  }
  return 0;
}

int GetAngularDamping(lua_State* L) {
  DYNController* p = ReadController(L, 1);
  return B::PushVector(L, p ? p->GetAngularDamping() : Vector3(0.0f));
}

// Velocities -----------------------------------------------------------------------------------------

int GetLinearVelocity(lua_State* L) {
  // The space is argument 2 here because no vector comes before it; in the setters it is argument
  // 5. The controller method is a template argument, so the linear and angular readers share one
  // operation.
  return B::PushVector(L, O::GetVector<&DYNController::GetLinearVelocity>(ObjectBindings::ReadObject(L, 1), B::ReadInteger(L, 2)));
}

int GetAngularVelocity(lua_State* L) {
  return B::PushVector(L, O::GetVector<&DYNController::GetAngularVelocity>(ObjectBindings::ReadObject(L, 1), B::ReadInteger(L, 2)));
}

int GetLinearSpeed(lua_State* L) {
  DYNController* p = ReadController(L, 1);
  // The speed is the length of the velocity vector, so (3, 4, 0) gives 5. A rotation does not
  // change a length, which is why this function takes no space argument.
  B::PushNumber(L, p ? p->GetLinearVelocity().Length() : 0.0f);
  return 1;
}

int SetGuardBox(lua_State* L) {
  // Arguments 2 to 4 are the minimum corner and 5 to 7 the maximum. The corners are passed on in
  // the order given; nothing here swaps them if a script mixes them up.
  if (DYNController* p = ReadController(L, 1)) p->SetGuardBox(Box(B::ReadVector(L, 2), B::ReadVector(L, 5)));
  return 0;
}

// Collisions -----------------------------------------------------------------------------------------

int GetLastCollisionContactCount(lua_State* L) {
  DYNController* p = ReadController(L, 1);
  // The count is converted because numbers are pushed to the script as floats, which hold whole
  // numbers exactly up to 16777216.
  B::PushNumber(L, p ? static_cast<float>(p->GetLastCollisionContactCount()) : 0.0f);
  return 1;
}

// An index past the contacts (a negative one included) answers as no controller does.
DYNController::Contact const* ReadContact(lua_State* L) {
  // Contacts are looked up by an unsigned index, so -1 turns into 4294967295 and fails the same
  // upper bound as any index that is too large.
  return O::GetContact(ObjectBindings::ReadObject(L, 1), static_cast<unsigned int>(B::ReadInteger(L, 2)));
}

int GetLastCollisionContactPositionAt(lua_State* L) {
  DYNController::Contact const* p = ReadContact(L);
  // Three values are returned in either case, so a script can always assign x, y, z. Nils rather
  // than zeros mark a missing contact, since (0, 0, 0) is a possible position.
  return p ? B::PushVector(L, p->vPosition) : B::PushNils(L, 3);
}

int GetLastCollisionContactNormalAt(lua_State* L) {
  DYNController::Contact const* p = ReadContact(L);
  // Uses the same nil convention as the position, so one test on x covers both functions.
  return p ? B::PushVector(L, p->vNormal) : B::PushNils(L, 3);
}

int IsIdle(lua_State* L) {
  // The object goes to the operation, which also decides the answer when there is no body.
  B::PushBoolean(L, O::IsIdle(ObjectBindings::ReadObject(L, 1)));
  return 1;
}

}  // namespace
}  // namespace DynamicsBindings

namespace {

namespace D = DynamicsBindings;
using C = DYNController;

// The functions scripts can call. An entry holds the script name, the binding, the names of the
// results and of the arguments, an empty text and a number that is 0 or 1. Scripts depend on the
// names, while the bindings may be shared: addForce and addConstantForce run the same function, as
// do setHinge2JointAxis1AngleLimitMin and setHinge2JointAxis1AngleMin. The argument names are text
// and are not checked against what a binding reads, so change both together. The ten entries
// ending in 1 stand last.
ScriptAPIFunction const kFunctions[] = {
    {"getBodyType", &D::GetBodyType, "kType", "hObject", "", 0},
    {"createSphereBody", &D::CreateSphereBody, "bOK", "hObject, nRadius", "", 0},
    {"createBoxBody", &D::CreateBoxBody, "bOK", "hObject, nSx, nSy, nSz", "", 0},
    {"createCapsuleBody", &D::CreateCapsuleBody, "bOK", "hObject, nRadius, nLength, kAxis", "", 0},
    {"createCompositeBody", &D::CreateCompositeBody, "bOK", "hObject", "", 0},
    {"addCompositeBodySphereGeometry", &D::AddCompositeBodySphereGeometry, "bOK", "hObject, nRadius, nOx, nOy, nOz", "", 0},
    {"addCompositeBodyBoxGeometry", &D::AddCompositeBodyBoxGeometry, "bOK", "hObject, nSx, nSy, nSz, nOx, nOy, nOz", "", 0},
    {"addCompositeBodyCapsuleGeometry", &D::AddCompositeBodyCapsuleGeometry, "bOK",
     "hObject, nRadius, nLength, kAxis, nOx, nOy, nOz", "", 0},
    {"finalizeCompositeBody", &D::FinalizeCompositeBody, "bOK", "hObject", "", 0},
    {"destroyBody", &D::DestroyBody, "", "hObject", "", 0},
    {"setOffset", &D::SetOffset, "", "hObject, x, y, z", "", 0},
    {"getOffset", &D::GetOffset, "x, y, z", "hObject", "", 0},
    {"setMass", &D::SetNumber<&C::SetMass>, "", "hObject, nMass", "", 0},
    {"getMass", &D::GetNumber<&C::GetMass>, "nMass", "hObject", "", 0},
    {"setFriction", &D::SetNumber<&C::SetFriction>, "", "hObject, nCoef", "", 0},
    {"getFriction", &D::GetNumber<&C::GetFriction>, "nFriction", "hObject", "", 0},
    {"setBounce", &D::SetNumber<&C::SetBounce>, "", "hObject, nCoef", "", 0},
    {"getBounce", &D::GetNumber<&C::GetBounce>, "nBounce", "hObject", "", 0},
    {"setBounceThreshold", &D::SetNumber<&C::SetBounceThreshold>, "", "hObject, nThreshold", "", 0},
    {"getBounceThreshold", &D::GetNumber<&C::GetBounceThreshold>, "nThreshold", "hObject", "", 0},
    {"setLinearDamping", &D::SetLinearDamping, "", "hObject, nCoef", "", 0},
    {"setLinearDampingEx", &D::SetLinearDampingEx, "", "hObject, x, y, z", "", 0},
    {"getLinearDamping", &D::GetLinearDamping, "x, y, z", "hObject", "", 0},
    {"setAngularDamping", &D::SetAngularDamping, "", "hObject, nCoef", "", 0},
    {"setAngularDampingEx", &D::SetAngularDampingEx, "", "hObject, x, y, z", "", 0},
    {"getAngularDamping", &D::GetAngularDamping, "x, y, z", "hObject", "", 0},
    {"addForce", &D::AddVector<&C::AddConstantForce>, "", "hObject, x, y, z, kSpace", "", 0},
    {"addTorque", &D::AddVector<&C::AddConstantTorque>, "", "hObject, x, y, z, kSpace", "", 0},
    {"addLinearImpulse", &D::AddVector<&C::AddPonctualForce>, "", "hObject, x, y, z, kSpace", "", 0},
    {"addAngularImpulse", &D::AddVector<&C::AddPonctualTorque>, "", "hObject, x, y, z, kSpace", "", 0},
    {"getAngularVelocity", &D::GetAngularVelocity, "vx, vy, vz", "hObject, kSpace", "", 0},
    {"setAngularVelocity", &D::AddVector<&C::SetAngularVelocity>, "", "hObject, x, y, z, kSpace", "", 0},
    {"setAngularSpeedLimit", &D::SetNumber<&C::SetAngularVelocityLimit>, "", "hObject, nLimit", "", 0},
    {"getLinearVelocity", &D::GetLinearVelocity, "vx, vy, vz", "hObject, kSpace", "", 0},
    {"setLinearVelocity", &D::AddVector<&C::SetLinearVelocity>, "", "hObject, x, y, z, kSpace", "", 0},
    {"getLinearSpeed", &D::GetLinearSpeed, "nSpeed", "hObject", "", 0},
    {"setLinearSpeedLimit", &D::SetNumber<&C::SetLinearVelocityLimit>, "", "hObject, nLimit", "", 0},
    {"setGuardBox", &D::SetGuardBox, "", "hObject, xmin, ymin, zmin, xmax, ymax, zmax", "", 0},
    {"enableDynamics", &D::SetSwitch<&C::EnableDynamics>, "", "hObject, bEnable", "", 0},
    {"enableCollisions", &D::SetSwitch<&C::EnableCollisions>, "", "hObject, bEnable", "", 0},
    {"enableRotations", &D::SetSwitch<&C::EnableRotations>, "", "hObject, bEnable", "", 0},
    {"enableGuardBox", &D::SetSwitch<&C::EnableGuardBox>, "", "hObject, bEnable", "", 0},
    {"enableGravity", &D::SetSwitch<&C::EnableGravity>, "", "hObject, bEnable", "", 0},
    {"enableAutoIdle", &D::SetSwitch<&C::EnableAutoIdle>, "", "hObject, bEnable", "", 0},
    {"setAutoIdleLinearThreshold", &D::SetNumber<&C::SetAutoIdleLinearThreshold>, "", "hObject, nThreshold", "", 0},
    {"setAutoIdleAngularThreshold", &D::SetNumber<&C::SetAutoIdleAngularThreshold>, "", "hObject, nThreshold", "", 0},
    {"setAutoIdleTime", &D::SetNumber<&C::SetAutoIdleTime>, "", "hObject, nTime", "", 0},
    {"setIdle", &D::SetSwitch<&C::SetIdle>, "", "hObject, bIdle", "", 0},
    {"isIdle", &D::IsIdle, "bIdle", "hObject", "", 0},
    {"getLastCollisionTime", &D::GetNumber<&C::GetLastCollisionTime>, "nTime", "hObject", "", 0},
    {"getLastCollisionContactCount", &D::GetLastCollisionContactCount, "nCount", "hObject", "", 0},
    {"getLastCollisionContactPositionAt", &D::GetLastCollisionContactPositionAt, "x, y, z", "hObject, nContact", "", 0},
    {"getLastCollisionContactNormalAt", &D::GetLastCollisionContactNormalAt, "x, y, z", "hObject, nContact", "", 0},
    {"createBallJoint", &D::CreateBallJoint, "bOK", "hObject, hOtherObject, sJointName", "", 0},
    {"createSliderJoint", &D::CreateSliderJoint, "bOK", "hObject, hOtherObject, sJointName", "", 0},
    {"createHingeJoint", &D::CreateHingeJoint, "bOK", "hObject, hOtherObject, sJointName", "", 0},
    {"createHinge2Joint", &D::CreateHinge2Joint, "bOK", "hObject, hOtherObject, sJointName", "", 0},
    {"createUniversalJoint", &D::CreateUniversalJoint, "bOK", "hObject, hOtherObject, sJointName", "", 0},
    {"destroyJoint", &D::DestroyJoint, "", "hObject, sJointName", "", 0},
    {"setBallJointAnchor", &D::SetBallJointAnchor, "", "hObject, sJointName, x, y, z, kSpace", "", 0},
    {"setSliderJointAxis", &D::SetSliderJointAxis, "", "hObject, sJointName, x, y, z, kSpace", "", 0},
    {"setHingeJointAnchor", &D::SetHingeJointAnchor, "", "hObject, sJointName, x, y, z, kSpace", "", 0},
    {"setHingeJointAxis", &D::SetHingeJointAxis, "", "hObject, sJointName, x, y, z, kSpace", "", 0},
    {"setHinge2JointAnchor", &D::SetHinge2JointAnchor, "", "hObject, sJointName, x, y, z, kSpace", "", 0},
    {"setHinge2JointAxis1", &D::SetHinge2JointAxis1, "", "hObject, sJointName, x, y, z, kSpace", "", 0},
    {"setHinge2JointAxis2", &D::SetHinge2JointAxis2, "", "hObject, sJointName, x, y, z, kSpace", "", 0},
    {"setUniversalJointAnchor", &D::SetUniversalJointAnchor, "", "hObject, sJointName, x, y, z, kSpace", "", 0},
    {"setUniversalJointAxis1", &D::SetUniversalJointAxis1, "", "hObject, sJointName, x, y, z, kSpace", "", 0},
    {"setUniversalJointAxis2", &D::SetUniversalJointAxis2, "", "hObject, sJointName, x, y, z, kSpace", "", 0},
    {"setHingeJointAxisAngleLimitMin", &D::SetHingeJointAxisAngleLimitMin, "", "hObject, sJointName, nAngle", "", 0},
    {"setHingeJointAxisAngleLimitMax", &D::SetHingeJointAxisAngleLimitMax, "", "hObject, sJointName, nAngle", "", 0},
    {"setHingeJointAxisAngleLimitERP", &D::SetHingeJointAxisAngleLimitERP, "", "hObject, sJointName, nValue", "", 0},
    {"setHingeJointAxisAngleLimitCFM", &D::SetHingeJointAxisAngleLimitCFM, "", "hObject, sJointName, nValue", "", 0},
    {"setHinge2JointAxis1AngleLimitMin", &D::SetHinge2JointAxis1AngleLimitMin, "", "hObject, sJointName, nAngle", "", 0},
    {"setHinge2JointAxis1AngleLimitMax", &D::SetHinge2JointAxis1AngleLimitMax, "", "hObject, sJointName, nAngle", "", 0},
    {"setHinge2JointAxis1AngleLimitERP", &D::SetHinge2JointAxis1AngleLimitERP, "", "hObject, sJointName, nValue", "", 0},
    {"setHinge2JointAxis1AngleLimitCFM", &D::SetHinge2JointAxis1AngleLimitCFM, "", "hObject, sJointName, nValue", "", 0},
    {"setHinge2JointAxis2MotorSpeedLimit", &D::SetHinge2JointAxis2MotorSpeedLimit, "", "hObject, sJointName, nSpeed", "", 0},
    {"setHinge2JointAxis2MotorAcceleration", &D::SetHinge2JointAxis2MotorAcceleration, "",
     "hObject, sJointName, nPower", "", 0},
    {"setHinge2JointAxis1SuspensionERP", &D::SetHinge2JointAxis1SuspensionERP, "", "hObject, sJointName, nValue", "", 0},
    {"setHinge2JointAxis1SuspensionCFM", &D::SetHinge2JointAxis1SuspensionCFM, "", "hObject, sJointName, nValue", "", 0},
    {"setUniversalJointAxis1AngleLimitMin", &D::SetUniversalJointAxis1AngleLimitMin, "", "hObject, sJointName, nAngle", "", 0},
    {"setUniversalJointAxis1AngleLimitMax", &D::SetUniversalJointAxis1AngleLimitMax, "", "hObject, sJointName, nAngle", "", 0},
    {"setUniversalJointAxis1AngleLimitERP", &D::SetUniversalJointAxis1AngleLimitERP, "", "hObject, sJointName, nValue", "", 0},
    {"setUniversalJointAxis1AngleLimitCFM", &D::SetUniversalJointAxis1AngleLimitCFM, "", "hObject, sJointName, nValue", "", 0},
    {"setUniversalJointAxis2AngleLimitMin", &D::SetUniversalJointAxis2AngleLimitMin, "", "hObject, sJointName, nAngle", "", 0},
    {"setUniversalJointAxis2AngleLimitMax", &D::SetUniversalJointAxis2AngleLimitMax, "", "hObject, sJointName, nAngle", "", 0},
    {"setUniversalJointAxis2AngleLimitERP", &D::SetUniversalJointAxis2AngleLimitERP, "", "hObject, sJointName, nValue", "", 0},
    {"setUniversalJointAxis2AngleLimitCFM", &D::SetUniversalJointAxis2AngleLimitCFM, "", "hObject, sJointName, nValue", "", 0},
    {"setCenterOfGravityOffset", &D::SetCenterOfGravityOffset, "", "hObject, x, y, z", "", 1},
    {"getCenterOfGravityOffset", &D::GetCenterOfGravityOffset, "x, y, z", "hObject", "", 1},
    {"addPonctualForce", &D::AddVector<&C::AddPonctualForce>, "", "", "", 1},
    {"addConstantForce", &D::AddVector<&C::AddConstantForce>, "", "", "", 1},
    {"addPonctualTorque", &D::AddVector<&C::AddPonctualTorque>, "", "", "", 1},
    {"addConstantTorque", &D::AddVector<&C::AddConstantTorque>, "", "", "", 1},
    {"setSoftness", &D::SetNumber<&C::SetSoftness>, "", "hObject, nCoef", "", 1},
    {"getSoftness", &D::GetNumber<&C::GetSoftness>, "nSoftness", "hObject", "", 1},
    {"setHinge2JointAxis1AngleMin", &D::SetHinge2JointAxis1AngleLimitMin, "", "hObject, sJointName, nAngle", "", 1},
    {"setHinge2JointAxis1AngleMax", &D::SetHinge2JointAxis1AngleLimitMax, "", "hObject, sJointName, nAngle", "", 1},
};
// Stops the build when an entry is added or lost by accident; a deliberate change has to update
// the number as well.
static_assert(sizeof(kFunctions) / sizeof(kFunctions[0]) == 99);

// Values are stored as the bit patterns of 32-bit floats, not as integers. For 0x40400000 the
// exponent gives 2 and the fraction 1.5, so the value is 3; writing a plain 3 there would mean a
// tiny fraction close to zero. The axis values are those createCapsuleBody expects as kAxis.
ScriptAPIConstant const kConstants[] = {
    {"kTypeSphere", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kTypeBox", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},     // 2
    {"kTypeCapsule", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0}, // 3
    {"kAxisX", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},       // 0
    {"kAxisY", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},       // 1
    {"kAxisZ", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},       // 2
};

}  // namespace

// Computed from the table at compile time, so it follows the table without a second number to
// maintain.
unsigned int AIScriptAPI_Dynamics::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

// Gives 6 for the table above, three body types and three axes.
unsigned int AIScriptAPI_Dynamics::GetConstantCount() const { return sizeof(kConstants) / sizeof(kConstants[0]); }

// The index is not checked: it must be below GetFunctionCount, so 0 to 98. The pointer leads into
// the static table, so the caller must not free it.
ScriptAPIFunction const* AIScriptAPI_Dynamics::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

// Same rule as GetFunctionAt, with valid indexes from 0 to 5.
ScriptAPIConstant const* AIScriptAPI_Dynamics::GetConstantAt(unsigned int iIndex) const { return &kConstants[iIndex]; }

}  // namespace Veldra::EngineCore
