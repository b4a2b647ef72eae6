// The native callbacks of the `dynamics` package that make, destroy and set up joints. A joint is
// named by a text, or by a number read as FloatToPooledString writes it ("1"), and known by the
// CRC-32 of that text; any other value names none and gives key 0, as the empty name does.

#include <cstring>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Dynamics/DYNController.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Dynamics/AINativeAPI_Dynamics.h"
#include "HighLevel/Scripting/Dynamics/AIScriptAPI_Dynamics_Operations.h"

namespace Veldra::EngineCore::NativeDynamics {

namespace {

namespace O = DynamicsOperations;
using C = DYNController;
using Value = VoxX::AIVariable;

// The cast checks nothing at run time, so the kind asked of GetHandle must stay paired with the
// type cast to.
Object* ObjectAt(NativeArguments const& a, unsigned int i) { return static_cast<Object*>(a.GetHandle(i, Handle::kKindObject)); }

// Turns argument i into the key the joint operations look joints up by. Both creation and the
// later setters go through here, so the same text leads to the same joint.
unsigned int JointKeyAt(NativeArguments const& a, unsigned int i) {
  char const* pName = a.GetString(i);
  // strlen must not be given a null pointer, so a null name is passed on with length 0. The name
  // "door" goes on with length 4; bytes after a first zero byte do not count.
  return O::JointKey(pName, pName ? static_cast<unsigned int>(std::strlen(pName)) : 0u);
}

// Common body of the five create callbacks, which differ just in eKind. Arguments 0 and 1 are the
// two objects and argument 2 is the name, one place later than in the setters, which take a single
// object.
int CreateJoint(int iArgumentCount, Value const* pArguments, Value* pResults, O::JointKind eKind) {
  NativeArguments const a(iArgumentCount, pArguments);
  // Nothing is tested here: whatever the lookups yield goes to the operation, and its answer
  // becomes the boolean result. The caller must provide room for one result, and the returned 1
  // tells it that one was written.
  pResults[0].SetBooleanValue(O::CreateJoint(ObjectAt(a, 0), ObjectAt(a, 1), eKind, JointKeyAt(a, 2)));
  return 1;
}

// x, y, z and the space follow the name.
int SetJointVector(int iArgumentCount, Value const* pArguments, O::JointVectorSetter pSet, bool bPoint) {
  // Common body of the anchor and axis setters. Argument 0 is the object, 1 the name, 2 to 4 the
  // vector and 5 the space. pSet picks the controller method, and bPoint tells the operation
  // whether the vector is a position (anchors) or a direction (axes).
  NativeArguments const a(iArgumentCount, pArguments);
  Vector3 const v(a.GetFloat(2), a.GetFloat(3), a.GetFloat(4));
  // The operation takes the space as a signed integer, the form the script bindings read it in,
  // hence the cast from the unsigned plug-in value. A value above 2147483647 turns negative:
  // 4294967295 becomes -1.
  O::SetJointVector(ObjectAt(a, 0), pSet, JointKeyAt(a, 1), v, static_cast<int>(a.GetUInt32(5)), bPoint);
  return 0;
}

// Common body of the setters that take one number, found at argument 2 after the object and the
// name. With bDegrees set the number is multiplied by pi/180 on its way to pSet, so 90 arrives as
// about 1.5708; otherwise it arrives unchanged.
int SetJointNumber(int iArgumentCount, Value const* pArguments, O::JointNumberSetter pSet, bool bDegrees) {
  NativeArguments const a(iArgumentCount, pArguments);
  O::SetJointNumber(ObjectAt(a, 0), pSet, JointKeyAt(a, 1), a.GetFloat(2), bDegrees);
  return 0;
}

// Names for the last argument of the two helpers above: the first pair belongs to SetJointVector,
// the second to SetJointNumber. All four are plain bools, so the compiler does not notice a name
// taken from the wrong pair.
constexpr bool kPoint = true, kDirection = false, kDegrees = true, kAsGiven = false;

}  // namespace


// The parameter list has to match the macro in the header exactly, here and in the callbacks
// below.
int CreateBallJoint(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return CreateJoint(iArgumentCount, pArguments, pResults, O::kJointBall);
}

int CreateSliderJoint(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return CreateJoint(iArgumentCount, pArguments, pResults, O::kJointSlider);
}

int CreateHingeJoint(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return CreateJoint(iArgumentCount, pArguments, pResults, O::kJointHinge);
}

int CreateHinge2Joint(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return CreateJoint(iArgumentCount, pArguments, pResults, O::kJointHinge2);
}

int CreateUniversalJoint(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return CreateJoint(iArgumentCount, pArguments, pResults, O::kJointUniversal);
}

// Writes no result and returns 0, so the caller does not learn whether a joint of that name
// existed.
int DestroyJoint(int iArgumentCount, Value const* pArguments, Value*) {
  NativeArguments const a(iArgumentCount, pArguments);
  O::DestroyJoint(ObjectAt(a, 0), JointKeyAt(a, 1));
  return 0;
}

// The setters below follow this pattern: the address of a controller method and one flag are all
// that tell them apart. The result array stays unnamed because nothing is written to it.
int SetBallJointAnchor(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointVector(iArgumentCount, pArguments, &C::SetBallJointAnchor, kPoint);
}

// An axis is a direction, so kDirection is passed; with kPoint the operation would be told to
// treat it as a position.
int SetSliderJointAxis(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointVector(iArgumentCount, pArguments, &C::SetSliderJointAxis, kDirection);
}

int SetHingeJointAnchor(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointVector(iArgumentCount, pArguments, &C::SetHingeJointAnchor, kPoint);
}

int SetHingeJointAxis(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointVector(iArgumentCount, pArguments, &C::SetHingeJointAxis, kDirection);
}

// Angle limits come in degrees: a minimum of -45 reaches the controller as about -0.7854.
int SetHingeJointAxisAngleLimitMin(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointNumber(iArgumentCount, pArguments, &C::SetHingeJointAxisAngleLimitMin, kDegrees);
}

int SetHingeJointAxisAngleLimitMax(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointNumber(iArgumentCount, pArguments, &C::SetHingeJointAxisAngleLimitMax, kDegrees);
}

// This value is not an angle, so it must go through unconverted: 0.2 stays 0.2, where kDegrees
// would shrink it to about 0.0035.
int SetHingeJointAxisAngleLimitERP(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointNumber(iArgumentCount, pArguments, &C::SetHingeJointAxisAngleLimitERP, kAsGiven);
}

int SetHingeJointAxisAngleLimitCFM(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointNumber(iArgumentCount, pArguments, &C::SetHingeJointAxisAngleLimitCFM, kAsGiven);
}

int SetHinge2JointAnchor(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointVector(iArgumentCount, pArguments, &C::SetHinge2JointAnchor, kPoint);
}

int SetHinge2JointAxis1(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointVector(iArgumentCount, pArguments, &C::SetHinge2JointAxis1, kDirection);
}

// The two axes of this joint have separate setters; the angle limits and the suspension belong to
// axis 1, the motor to axis 2.
int SetHinge2JointAxis2(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointVector(iArgumentCount, pArguments, &C::SetHinge2JointAxis2, kDirection);
}

int SetHinge2JointAxis1AngleLimitMin(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointNumber(iArgumentCount, pArguments, &C::SetHinge2JointAxis1AngleLimitMin, kDegrees);
}

int SetHinge2JointAxis1AngleLimitMax(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointNumber(iArgumentCount, pArguments, &C::SetHinge2JointAxis1AngleLimitMax, kDegrees);
}

int SetHinge2JointAxis1AngleLimitERP(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointNumber(iArgumentCount, pArguments, &C::SetHinge2JointAxis1AngleLimitERP, kAsGiven);
}

int SetHinge2JointAxis1AngleLimitCFM(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointNumber(iArgumentCount, pArguments, &C::SetHinge2JointAxis1AngleLimitCFM, kAsGiven);
}

// The controller method behind this name is SetHinge2JointAxis2MotorTargetSpeed. The speed is
// converted like an angle, so 360 becomes about 6.2832.
int SetHinge2JointAxis2MotorSpeedLimit(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointNumber(iArgumentCount, pArguments, &C::SetHinge2JointAxis2MotorTargetSpeed, kDegrees);
}

// The power is multiplied by pi/180 too, as its script twin does.
int SetHinge2JointAxis2MotorAcceleration(int iArgumentCount, Value const* pArguments, Value*) {
  // A power of 100 thus reaches the controller as about 1.7453. Passing kAsGiven here would make
  // native and script callers get different motors from the same number.
  return SetJointNumber(iArgumentCount, pArguments, &C::SetHinge2JointAxis2MotorPower, kDegrees);
}

int SetHinge2JointAxis1SuspensionERP(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointNumber(iArgumentCount, pArguments, &C::SetHinge2JointAxis1SuspensionERP, kAsGiven);
}

int SetHinge2JointAxis1SuspensionCFM(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointNumber(iArgumentCount, pArguments, &C::SetHinge2JointAxis1SuspensionCFM, kAsGiven);
}

int SetUniversalJointAnchor(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointVector(iArgumentCount, pArguments, &C::SetUniversalJointAnchor, kPoint);
}

int SetUniversalJointAxis1(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointVector(iArgumentCount, pArguments, &C::SetUniversalJointAxis1, kDirection);
}

int SetUniversalJointAxis2(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointVector(iArgumentCount, pArguments, &C::SetUniversalJointAxis2, kDirection);
}

int SetUniversalJointAxis1AngleLimitMin(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointNumber(iArgumentCount, pArguments, &C::SetUniversalJointAxis1AngleLimitMin, kDegrees);
}

int SetUniversalJointAxis1AngleLimitMax(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointNumber(iArgumentCount, pArguments, &C::SetUniversalJointAxis1AngleLimitMax, kDegrees);
}

int SetUniversalJointAxis1AngleLimitERP(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointNumber(iArgumentCount, pArguments, &C::SetUniversalJointAxis1AngleLimitERP, kAsGiven);
}

int SetUniversalJointAxis1AngleLimitCFM(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointNumber(iArgumentCount, pArguments, &C::SetUniversalJointAxis1AngleLimitCFM, kAsGiven);
}

// Axis 2 has its own four limit setters, with the same units as those of axis 1: degrees for the
// minimum and maximum, unconverted values for the other two.
int SetUniversalJointAxis2AngleLimitMin(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointNumber(iArgumentCount, pArguments, &C::SetUniversalJointAxis2AngleLimitMin, kDegrees);
}

int SetUniversalJointAxis2AngleLimitMax(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointNumber(iArgumentCount, pArguments, &C::SetUniversalJointAxis2AngleLimitMax, kDegrees);
}

int SetUniversalJointAxis2AngleLimitERP(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointNumber(iArgumentCount, pArguments, &C::SetUniversalJointAxis2AngleLimitERP, kAsGiven);
}

int SetUniversalJointAxis2AngleLimitCFM(int iArgumentCount, Value const* pArguments, Value*) {
  return SetJointNumber(iArgumentCount, pArguments, &C::SetUniversalJointAxis2AngleLimitCFM, kAsGiven);
}

}  // namespace Veldra::EngineCore::NativeDynamics
