// The `shape` package's skeleton: the joints of a skinned shape read in the object's own, parent or
// scene space, moved at run time (translation, rotation and scale that the pose adds), overridden by a
// blended absolute translation or rotation, and driven by another shape's skeleton.

#include <lua.h>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Object/Transform.h"
#include "HighLevel/Scripting/AIScriptAPI_Shape_Bindings.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXSkeleton.h"
#include "LowLevel/Graphics/GFXSkinningData.h"

namespace Veldra::EngineCore::ShapeBindings {

namespace {

using B = ScriptBinding;

// Accepts null and answers null for an instance without skinning data, so callers can pass on a
// failed ReadInstance and test once.
GFXSkinningData* SkinningOf(GFXMeshInstance const* pInstance) {
  return pInstance && pInstance->HasSkinningData() ? pInstance->GetSkinningData() : nullptr;
}

// The skinned shape of argument 1 and the joint named by argument 2; false when either is missing.
struct Joint {
  Object* pObject = nullptr;
  GFXSkinningData* pSkinning = nullptr;
  // One byte wide, so joints 0 to 255 can be addressed.
  unsigned char iIndex = 0;
};

// Each step runs only if the one before found something. On false the fields may be partly filled,
// so oJoint must not be used then.
bool ReadJoint(lua_State* L, Joint& oJoint) {
  oJoint.pObject = ReadShapeObject(L);
  oJoint.pSkinning = oJoint.pObject ? SkinningOf(oJoint.pObject->GetShapeAttributes()->GetMeshInstance()) : nullptr;
  GFXSkeleton const* pSkeleton = oJoint.pSkinning ? oJoint.pSkinning->GetSkeleton() : nullptr;
  // The name is resolved by the skeleton but the index is used on the skinning data, so it is
  // checked against that object's own joint count too.
  return pSkeleton && pSkeleton->GetJointIndex(String(B::ReadText(L, 2)), oJoint.iIndex) &&
         oJoint.iIndex < oJoint.pSkinning->GetJointsCount();
}

Vector3 ReadVector(lua_State* L, int i) { return Vector3(B::ReadNumber(L, i), B::ReadNumber(L, i + 1), B::ReadNumber(L, i + 2)); }

// Euler degrees turned the script interface's way.
Quaternion ReadRotation(lua_State* L, int i) {
  Quaternion q;
  // Each angle is negated as it becomes radians: 90 turns into about -1.571.
  // GetSkeletonJointRotation negates again on the way out, so both signs must change together.
  q.SetAngles(B::ReadNumber(L, i) * -B::kDegreesToRadians, B::ReadNumber(L, i + 1) * -B::kDegreesToRadians,
              B::ReadNumber(L, i + 2) * -B::kDegreesToRadians);
  return q;
}

// Writes one value under a write lock, poses the skeleton again and makes the object's box stale.
template <typename F>
int WriteJoint(lua_State* L, F fWrite) {
  Joint oJoint;
  if (!ReadJoint(L, oJoint)) return 0;
  // The only early return comes before the lock, so each Lock meets its Unlock. The box is
  // invalidated last, once the new joint value is in place.
  oJoint.pSkinning->Lock(GFXSkinningData::kLockModeWrite);
  fWrite(oJoint);
  oJoint.pSkinning->Unlock();
  oJoint.pObject->InvalidateBoundingBox();
  return 0;
}

// Clamps to 0 to 1: 1.5 gives 1 and -2 gives 0. The comparison is written so that a NaN fails it
// and also becomes 0.
float ReadFactor(lua_State* L, int i) {
  float const f = B::ReadNumber(L, i);
  return f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f;
}

int PushVector(lua_State* L, Vector3 const& v) {
  B::PushNumber(L, v.x);
  B::PushNumber(L, v.y);
  B::PushNumber(L, v.z);
  return 3;
}

// Three nils, to match the three numbers of PushVector, so a script receives the same number of
// results whether or not the joint exists.
int PushNils(lua_State* L) {
  for (int i = 0; i < 3; ++i) B::PushNil(L);
  return 3;
}

// The joint's absolute rotation in the space of argument 3 (0 scene, 1 parent, else the object's).
bool ReadJointRotation(lua_State* L, Quaternion& q) {
  Joint oJoint;
  if (!ReadJoint(L, oJoint)) return false;
  // The lock covers only the copy into q. The change of space below works on that copy and needs
  // the object's transform, not the skinning data.
  oJoint.pSkinning->Lock(GFXSkinningData::kLockModeRead);
  q = oJoint.pSkinning->GetJointAbsoluteRotationAt(oJoint.iIndex);
  oJoint.pSkinning->Unlock();
  int const iSpace = B::ReadInteger(L, 3);
  Transform const& oTransform = oJoint.pObject->GetTransform();
  if (iSpace == 0) oTransform.LocalToGlobal(q);
  else if (iSpace == 1) oTransform.LocalToParent(q);
  return true;
}

int PushAxis(lua_State* L, Vector3 const& vUnit) {
  Quaternion q;
  if (!ReadJointRotation(L, q)) return PushNils(L);
  // The inverse turns the unit axis; using q itself would turn it the opposite way. The negated
  // angles in ReadRotation and GetSkeletonJointRotation reflect the same difference in direction.
  return PushVector(L, q.GetInverse().TransformVector(vUnit));
}

}  // namespace

int GetSkeletonName(lua_State* L) {
  GFXMeshInstance const* pInstance = ReadInstance(L);
  // The skeleton is reached through the mesh, not the skinning data, so an instance without
  // skinning data can still give a name.
  GFXMesh const* pMesh = pInstance ? pInstance->GetMesh() : nullptr;
  GFXSkeleton const* pSkeleton = pMesh ? pMesh->GetSkeleton() : nullptr;
  B::PushText(L, pSkeleton ? pSkeleton->GetName() : String());
  return 1;
}

int GetSkeletonJointCount(lua_State* L) {
  GFXSkinningData const* pSkinning = SkinningOf(ReadInstance(L));
  B::PushUnsigned(L, pSkinning ? pSkinning->GetJointsCount() : 0u);
  return 1;
}

// Only the low 8 bits of the index count: 256 names joint 0.
int GetSkeletonJointNameAt(lua_State* L) {
  GFXSkinningData const* pSkinning = SkinningOf(ReadInstance(L));
  GFXSkeleton const* pSkeleton = pSkinning ? pSkinning->GetSkeleton() : nullptr;
  auto const iJoint = static_cast<unsigned char>(B::ReadUnsigned(L, 2));
  B::PushText(L, pSkeleton && iJoint < pSkeleton->GetJointsCount() ? pSkeleton->GetJointNameAt(iJoint) : String());
  return 1;
}

int SetSkeletonJointTranslation(lua_State* L) {
  // The values are arguments 3 to 5, after the object and the joint name. They are read before
  // WriteJoint takes the lock, and capturing them by reference is fine because WriteJoint runs the
  // lambda before it returns.
  Vector3 const v = ReadVector(L, 3);
  return WriteJoint(L, [&](Joint& j) { j.pSkinning->SetJointRuntimeTranslationAt(j.iIndex, v); });
}

int SetSkeletonJointRotation(lua_State* L) {
  Quaternion const q = ReadRotation(L, 3);
  return WriteJoint(L, [&](Joint& j) { j.pSkinning->SetJointRuntimeRotationAt(j.iIndex, q); });
}

int SetSkeletonJointUniformScale(lua_State* L) {
  float const f = B::ReadNumber(L, 3);
  // One number fills all three components, so 2 becomes a scale of (2, 2, 2).
  return WriteJoint(L, [&](Joint& j) { j.pSkinning->SetJointRuntimeScaleAt(j.iIndex, Vector3(f)); });
}

int SetSkeletonJointCustomScale(lua_State* L) {
  Vector3 const v = ReadVector(L, 3);
  return WriteJoint(L, [&](Joint& j) { j.pSkinning->SetJointRuntimeScaleAt(j.iIndex, v); });
}

int OverrideSkeletonJointTranslation(lua_State* L) {
  // Not const, because the lambda converts it in place. The space is argument 6 and the blend
  // factor argument 7, behind the three components.
  Vector3 v = ReadVector(L, 3);
  int const iSpace = B::ReadInteger(L, 6);
  float const fFactor = ReadFactor(L, 7);
  return WriteJoint(L, [&](Joint& j) {
    Transform const& oTransform = j.pObject->GetTransform();
    // The override is handed over in the object's own space, so scene (0) and parent (1) values
    // are converted first and any other space number passes unchanged. GetSkeletonJointTranslation
    // makes the reverse conversions with the same four flags.
    if (iSpace == 0) oTransform.GlobalToLocal(v, true, true, true, true);
    else if (iSpace == 1) oTransform.ParentToLocal(v, true, true, true, true);
    j.pSkinning->SetJointAbsoluteTranslationOverrideAt(j.iIndex, v, fFactor);
  });
}

int OverrideSkeletonJointRotation(lua_State* L) {
  Quaternion q = ReadRotation(L, 3);
  int const iSpace = B::ReadInteger(L, 6);
  float const fFactor = ReadFactor(L, 7);
  return WriteJoint(L, [&](Joint& j) {
    Transform const& oTransform = j.pObject->GetTransform();
    // A rotation needs the same change of space as a translation, through the quaternion
    // overloads, which take no flags.
    if (iSpace == 0) oTransform.GlobalToLocal(q);
    else if (iSpace == 1) oTransform.ParentToLocal(q);
    j.pSkinning->SetJointAbsoluteRotationOverrideAt(j.iIndex, q, fFactor);
  });
}

int GetSkeletonJointTranslation(lua_State* L) {
  Joint oJoint;
  if (!ReadJoint(L, oJoint)) return PushNils(L);
  oJoint.pSkinning->Lock(GFXSkinningData::kLockModeRead);
  Vector3 v = oJoint.pSkinning->GetJointAbsoluteTranslationAt(oJoint.iIndex);
  oJoint.pSkinning->Unlock();
  int const iSpace = B::ReadInteger(L, 3);
  Transform const& oTransform = oJoint.pObject->GetTransform();
  if (iSpace == 0) oTransform.LocalToGlobal(v, true, true, true, true);
  else if (iSpace == 1) oTransform.LocalToParent(v, true, true, true, true);
  return PushVector(L, v);
}

int GetSkeletonJointRotation(lua_State* L) {
  Quaternion q;
  if (!ReadJointRotation(L, q)) return PushNils(L);
  Vector3 vAngles(0.0f);
  q.GetAngles(vAngles);
  // Undoes ReadRotation's conversion: about -1.571 radians comes out as 90 degrees.
  return PushVector(L, vAngles * -B::kRadiansToDegrees);
}

int GetSkeletonJointXAxis(lua_State* L) { return PushAxis(L, Vector3(1.0f, 0.0f, 0.0f)); }
int GetSkeletonJointYAxis(lua_State* L) { return PushAxis(L, Vector3(0.0f, 1.0f, 0.0f)); }
int GetSkeletonJointZAxis(lua_State* L) { return PushAxis(L, Vector3(0.0f, 0.0f, 1.0f)); }

// A root joint's parent key names no joint: "".
int GetSkeletonJointParentJointName(lua_State* L) {
  Joint oJoint;
  GFXSkeleton const* pSkeleton = ReadJoint(L, oJoint) ? oJoint.pSkinning->GetSkeleton() : nullptr;
  unsigned char iParent = 0;
  bool const bFound = pSkeleton && oJoint.iIndex < pSkeleton->GetJointsCount() &&
                      pSkeleton->GetJointIndex(pSkeleton->GetJointParentAt(oJoint.iIndex), iParent);
  B::PushText(L, bFound ? pSkeleton->GetJointNameAt(iParent) : String());
  return 1;
}

int AddSkeletonCloneModifier(lua_State* L) {
  Object* pObject = ReadShapeObject(L);
  auto* pMaster = static_cast<Object*>(B::ReadHandle(L, 2, Handle::kKindObject));
  // The second object comes from a bare handle, so its shape type and attributes are tested here
  // before they are used.
  if (!pObject || !pMaster || !(pMaster->GetType() & Object::kTypeShape) || !pMaster->GetShapeAttributes()) return 0;
  GFXSkinningData* pControlled = SkinningOf(pObject->GetShapeAttributes()->GetMeshInstance());
  GFXSkinningData* pDriver = SkinningOf(pMaster->GetShapeAttributes()->GetMeshInstance());
  // The driver keeps the link: argument 2 leads and argument 1 follows. Nothing happens unless
  // both are skinned.
  if (pControlled && pDriver) pDriver->AddControlledInstance(pControlled);
  return 0;
}

}  // namespace Veldra::EngineCore::ShapeBindings
