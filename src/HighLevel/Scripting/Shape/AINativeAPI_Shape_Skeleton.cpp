// The native callbacks of the `shape` package that read and pose the skeleton of a skinned shape.
// Joint vectors of a joint that is not found are three nils, not zeros.

#include "HighLevel/Scripting/Shape/AINativeAPI_Shape.h"
#include "HighLevel/Scripting/Shape/AIScriptAPI_Shape_Operations.h"

namespace Veldra::EngineCore::NativeShape {

namespace {

namespace O = ShapeOperations;
using Value = VoxX::AIVariable;

// Shared start of the callbacks that work on one joint: argument 0 is the object, argument 1 the
// joint name, and the lookup runs once, in the constructor. The later arguments differ between
// callbacks, so each passes its own index to VectorAt and SpaceAt. Read oJoint only when bFound is
// true.
struct JointCall {
  JointCall(int iCount, Value const* pArguments) : a(iCount, pArguments) {
    bFound = O::FindJoint(ObjectAt(a, 0), a.GetString(1), oJoint);
  }
  // Takes three arguments in a row: VectorAt(2) reads 2, 3 and 4, so the next free argument is 5.
  Vector3 VectorAt(unsigned int i) const { return Vector3(FloatAt(a, i), FloatAt(a, i + 1), FloatAt(a, i + 2)); }
  // Any value but 0 and 1 is the object's own space.
  int SpaceAt(unsigned int i) const { return static_cast<int>(a.GetUInt32(i)); }

  // Filled in the initialiser list, before the constructor body reads the object and the joint
  // name through it.
  NativeArguments a;
  O::Joint oJoint;
  bool bFound;
};

// Sets as many results as a vector has, so a script that assigns x, y, z gets nil in each.
int Nils(Value* pResults) {
  for (int i = 0; i < 3; ++i) pResults[i].SetNil();
  return 3;
}

int Vector(Value* pResults, Vector3 const& v) { return Numbers(pResults, {v.x, v.y, v.z}); }

// The three axis getters differ only in vUnit; the joint lookup, the space at argument 2 and the
// nil answer are handled here.
int Axis(int iArgumentCount, Value const* pArguments, Value* pResults, Vector3 const& vUnit) {
  JointCall const c(iArgumentCount, pArguments);
  return c.bFound ? Vector(pResults, O::GetJointAxis(c.oJoint, c.SpaceAt(2), vUnit)) : Nils(pResults);
}

}  // namespace

int GetSkeletonName(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  SetNativeResultString(pResults[0], O::GetSkeletonName(InstanceAt(a)));
  return 1;
}

int GetSkeletonJointCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The count travels as a float, which holds whole numbers exactly up to 16777216.
  return Numbers(pResults, {static_cast<float>(O::GetJointCount(InstanceAt(a)))});
}

int GetSkeletonJointNameAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  SetNativeResultString(pResults[0], O::GetJointNameAt(InstanceAt(a), a.GetUInt32(1)));
  return 1;
}

int OverrideSkeletonJointTranslation(int iArgumentCount, Value const* pArguments, Value* pResults) {
  JointCall const c(iArgumentCount, pArguments);
  // Arguments 2 to 4 are the vector, 5 the space and 6 the factor. If the joint is not found,
  // nothing is changed.
  if (c.bFound) O::OverrideJointTranslation(c.oJoint, c.VectorAt(2), c.SpaceAt(5), FloatAt(c.a, 6));
  return 0;
}

int OverrideSkeletonJointRotation(int iArgumentCount, Value const* pArguments, Value* pResults) {
  JointCall const c(iArgumentCount, pArguments);
  if (c.bFound) O::OverrideJointRotation(c.oJoint, c.VectorAt(2), c.SpaceAt(5), FloatAt(c.a, 6));
  return 0;
}

int SetSkeletonJointCustomScale(int iArgumentCount, Value const* pArguments, Value* pResults) {
  JointCall const c(iArgumentCount, pArguments);
  // Reads just the three scale numbers at 2 to 4; unlike the two overrides it takes no space and
  // no factor.
  if (c.bFound) O::SetJointRuntimeScale(c.oJoint, c.VectorAt(2));
  return 0;
}

int GetSkeletonJointTranslation(int iArgumentCount, Value const* pArguments, Value* pResults) {
  JointCall const c(iArgumentCount, pArguments);
  return c.bFound ? Vector(pResults, O::GetJointTranslation(c.oJoint, c.SpaceAt(2))) : Nils(pResults);
}

int GetSkeletonJointRotation(int iArgumentCount, Value const* pArguments, Value* pResults) {
  JointCall const c(iArgumentCount, pArguments);
  return c.bFound ? Vector(pResults, O::GetJointAngles(c.oJoint, c.SpaceAt(2))) : Nils(pResults);
}

int GetSkeletonJointXAxis(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return Axis(iArgumentCount, pArguments, pResults, Vector3(1.0f, 0.0f, 0.0f));
}
int GetSkeletonJointYAxis(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return Axis(iArgumentCount, pArguments, pResults, Vector3(0.0f, 1.0f, 0.0f));
}
int GetSkeletonJointZAxis(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return Axis(iArgumentCount, pArguments, pResults, Vector3(0.0f, 0.0f, 1.0f));
}

int GetSkeletonJointParentJointName(int iArgumentCount, Value const* pArguments, Value* pResults) {
  JointCall const c(iArgumentCount, pArguments);
  // A joint that is not found gives an empty string here, not nil as in the vector getters.
  SetNativeResultString(pResults[0], c.bFound ? O::GetJointParentName(c.oJoint) : "");
  return 1;
}

int AddSkeletonCloneModifier(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The order matters: argument 0 is the object that is linked, argument 1 the master it follows.
  O::AddCloneModifier(ObjectAt(a, 0), ObjectAt(a, 1));
  return 0;
}

}  // namespace Veldra::EngineCore::NativeShape
