// The `shape` package's skeleton: the joints of a skinned shape read in the object's own, parent or
// scene space, moved at run time (translation, rotation and scale that the pose adds), overridden by a
// blended absolute translation or rotation, and driven by another shape's skeleton.

#include <lua.h>

#include "HighLevel/Scripting/Shape/AIScriptAPI_Shape_Bindings.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore::ShapeBindings {

namespace {

using B = ScriptBinding;
namespace O = ShapeOperations;

// The skinned shape of argument 1 and the joint named by argument 2; false when either is missing.
bool ReadJoint(lua_State* L, O::Joint& oJoint) { return O::FindJoint(ReadShapeObject(L), B::ReadText(L, 2).GetBuffer(), oJoint); }

// Runs fWrite on the joint of arguments 1 and 2 and only when it was found, so a bad handle or an
// unknown name makes the whole call a silent no-op. The lambdas capture their values by reference,
// which holds because fWrite is called before this returns. The 0 tells Lua that no results were
// pushed.
template <typename F>
int WriteJoint(lua_State* L, F fWrite) {
  O::Joint oJoint;
  if (ReadJoint(L, oJoint)) fWrite(oJoint);
  return 0;
}

// The space is argument 3. A missing joint answers three nils rather than zeros, so a script can
// tell it from a real vector.
int PushAxis(lua_State* L, Vector3 const& vUnit) {
  O::Joint oJoint;
  if (!ReadJoint(L, oJoint)) return B::PushNils(L, 3);
  return B::PushVector(L, O::GetJointAxis(oJoint, B::ReadInteger(L, 3), vUnit));
}

}  // namespace

int GetSkeletonName(lua_State* L) {
  B::PushText(L, O::GetSkeletonName(ReadInstance(L)));
  return 1;
}

int GetSkeletonJointCount(lua_State* L) {
  B::PushUnsigned(L, O::GetJointCount(ReadInstance(L)));
  return 1;
}

// The index is passed on unchecked and loses everything above its low 8 bits in the operation, so
// 257 names joint 1.
int GetSkeletonJointNameAt(lua_State* L) {
  B::PushText(L, O::GetJointNameAt(ReadInstance(L), B::ReadUnsigned(L, 2)));
  return 1;
}

int SetSkeletonJointTranslation(lua_State* L) {
  Vector3 const v = B::ReadVector(L, 3);
  return WriteJoint(L, [&](O::Joint const& j) { O::SetJointRuntimeTranslation(j, v); });
}

int SetSkeletonJointRotation(lua_State* L) {
  Vector3 const v = B::ReadVector(L, 3);
  return WriteJoint(L, [&](O::Joint const& j) { O::SetJointRuntimeRotation(j, v); });
}

// One number serves all three axes: 2 scales by (2, 2, 2).
int SetSkeletonJointUniformScale(lua_State* L) {
  float const f = B::ReadNumber(L, 3);
  return WriteJoint(L, [&](O::Joint const& j) { O::SetJointRuntimeScale(j, Vector3(f)); });
}

int SetSkeletonJointCustomScale(lua_State* L) {
  Vector3 const v = B::ReadVector(L, 3);
  return WriteJoint(L, [&](O::Joint const& j) { O::SetJointRuntimeScale(j, v); });
}

// The vector takes arguments 3 to 5, which is why the space follows at 6 and the blend factor at
// 7.
int OverrideSkeletonJointTranslation(lua_State* L) {
  Vector3 const v = B::ReadVector(L, 3);
  int const iSpace = B::ReadInteger(L, 6);
  float const fFactor = B::ReadNumber(L, 7);
  return WriteJoint(L, [&](O::Joint const& j) { O::OverrideJointTranslation(j, v, iSpace, fFactor); });
}

int OverrideSkeletonJointRotation(lua_State* L) {
  Vector3 const v = B::ReadVector(L, 3);
  int const iSpace = B::ReadInteger(L, 6);
  float const fFactor = B::ReadNumber(L, 7);
  return WriteJoint(L, [&](O::Joint const& j) { O::OverrideJointRotation(j, v, iSpace, fFactor); });
}

int GetSkeletonJointTranslation(lua_State* L) {
  O::Joint oJoint;
  if (!ReadJoint(L, oJoint)) return B::PushNils(L, 3);
  return B::PushVector(L, O::GetJointTranslation(oJoint, B::ReadInteger(L, 3)));
}

// Answers Euler degrees, not the quaternion, in the same convention that the rotation setters
// take.
int GetSkeletonJointRotation(lua_State* L) {
  O::Joint oJoint;
  if (!ReadJoint(L, oJoint)) return B::PushNils(L, 3);
  return B::PushVector(L, O::GetJointAngles(oJoint, B::ReadInteger(L, 3)));
}

int GetSkeletonJointXAxis(lua_State* L) { return PushAxis(L, Vector3(1.0f, 0.0f, 0.0f)); }
int GetSkeletonJointYAxis(lua_State* L) { return PushAxis(L, Vector3(0.0f, 1.0f, 0.0f)); }
int GetSkeletonJointZAxis(lua_State* L) { return PushAxis(L, Vector3(0.0f, 0.0f, 1.0f)); }

// An empty text stands both for a root joint and for a joint that was not found; a script cannot
// tell the two apart from this result.
int GetSkeletonJointParentJointName(lua_State* L) {
  O::Joint oJoint;
  B::PushText(L, ReadJoint(L, oJoint) ? O::GetJointParentName(oJoint) : "");
  return 1;
}

// Argument 1 is the object that gets driven, argument 2 the master that drives it. Neither is
// tested here: a handle that finds nothing goes on as null and the operation leaves things as they
// are.
int AddSkeletonCloneModifier(lua_State* L) {
  O::AddCloneModifier(ReadShapeObject(L), static_cast<Object*>(B::ReadHandle(L, 2, Handle::kKindObject)));
  return 0;
}

}  // namespace Veldra::EngineCore::ShapeBindings
