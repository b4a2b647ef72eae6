// The `object` bindings of placement: translation, rotation and scale in the scene's, the parent's
// or the object's own space, turning toward a point, orbiting, interpolating toward a target, and
// converting vectors and points between the spaces. Script angles are degrees: Euler triples cross
// negated (x -0.017453292), yaw, pitch and roll positive, axis-angle rotations with the axis negated.

#include <lua.h>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/Object/AIScriptAPI_Object_Bindings.h"
#include "HighLevel/Scripting/Object/AIScriptAPI_Object_Operations.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Transform.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore::ObjectBindings {

namespace {

using B = ScriptBinding;
namespace O = ObjectOperations;

// A number that names no space is read as local: 7 becomes 3 and then local space, while 1.9 is
// cut to 1, the parent's space.
Transform::Space ReadSpace(lua_State* L, int i) { return O::PlacementSpaceFromNumber(B::ReadNumber(L, i)); }

// Takes three arguments from i on, so whatever follows starts at i + 3.
Quaternion EulerRotation(lua_State* L, int i) { return O::EulerRotation(B::ReadVector(L, i)); }

// The three numbers are taken in the order yaw, pitch, roll.
Quaternion YawPitchRollRotation(lua_State* L, int i) {
  return O::YawPitchRollRotation(B::ReadNumber(L, i), B::ReadNumber(L, i + 1), B::ReadNumber(L, i + 2));
}

// Takes four arguments, the axis and then the degrees. This is why the space comes one place later
// in the axis-angle bindings than in the others.
Quaternion AxisAngleRotation(lua_State* L, int i) { return O::AxisAngleRotation(B::ReadVector(L, i), B::ReadNumber(L, i + 3)); }

// The pointer leads into the object itself, so it is only good while the object lives. It is null
// when argument 1 gives no object, and the bindings then either do nothing or push a default.
Transform* ReadTransform(lua_State* L, int i) {
  Object* pObject = ReadObject(L, i);
  return pObject ? &pObject->GetTransform() : nullptr;
}

// Shared by the three turning bindings, which differ in how the target is written and therefore in
// where the space and the factor stand.
int RotateToward(lua_State* L, Quaternion const& qTarget, int iSpace, int iFactor) {
  if (Transform* pTransform = ReadTransform(L, 1)) O::RotateToward(*pTransform, qTarget, ReadSpace(L, iSpace), B::ReadNumber(L, iFactor));
  return 0;
}

}  // namespace

// Getters -------------------------------------------------------------------------------------------------

int GetTranslation(lua_State* L) {
  Transform* pTransform = ReadTransform(L, 1);
  // The script gets a vector in either case, so zeros can mean the origin as well as no object.
  return B::PushVector(L, pTransform ? pTransform->GetTranslation(ReadSpace(L, 2)) : Vector3(0.0f, 0.0f, 0.0f));
}

int GetRotation(lua_State* L) {
  Transform* pTransform = ReadTransform(L, 1);
  return B::PushVector(L, pTransform ? O::GetEulerDegrees(*pTransform, ReadSpace(L, 2)) : Vector3(0.0f, 0.0f, 0.0f));
}

int GetScale(lua_State* L) {
  Transform* pTransform = ReadTransform(L, 1);
  // Takes no space argument. Without an object the answer is 1 on each axis, the scale that
  // changes nothing, rather than zeros.
  return B::PushVector(L, pTransform ? pTransform->GetScale() : Vector3(1.0f, 1.0f, 1.0f));
}

// The object looks along its -Z axis.
int GetDirection(lua_State* L) {
  Transform* pTransform = ReadTransform(L, 1);
  return B::PushVector(L, pTransform ? O::GetDirection(*pTransform, ReadSpace(L, 2)) : Vector3(0.0f, 0.0f, 0.0f));
}

int GetXAxis(lua_State* L) {
  Transform* pTransform = ReadTransform(L, 1);
  return B::PushVector(L, pTransform ? pTransform->GetXAxis(ReadSpace(L, 2)) : Vector3(0.0f, 0.0f, 0.0f));
}

int GetYAxis(lua_State* L) {
  Transform* pTransform = ReadTransform(L, 1);
  return B::PushVector(L, pTransform ? pTransform->GetYAxis(ReadSpace(L, 2)) : Vector3(0.0f, 0.0f, 0.0f));
}

int GetZAxis(lua_State* L) {
  Transform* pTransform = ReadTransform(L, 1);
  return B::PushVector(L, pTransform ? pTransform->GetZAxis(ReadSpace(L, 2)) : Vector3(0.0f, 0.0f, 0.0f));
}

// Translation ---------------------------------------------------------------------------------------------

int ResetTranslation(lua_State* L) {
  // In parent space this puts the object at its parent's origin, in global space at the scene's.
  if (Transform* pTransform = ReadTransform(L, 1)) pTransform->SetTranslation(Vector3(0.0f, 0.0f, 0.0f), ReadSpace(L, 2));
  return 0;
}

int MatchTranslation(lua_State* L) {
  Transform* pTransform = ReadTransform(L, 1);
  Transform* pOther = ReadTransform(L, 2);
  // Both objects are needed; when one is missing the other is left as it is.
  if (!pTransform || !pOther) return 0;
  Transform::Space const eSpace = ReadSpace(L, 3);
  // One space serves for the read and the write. In global space the two objects end at the same
  // place; in parent space only the numbers agree, and objects under different parents can still
  // stand apart.
  pTransform->SetTranslation(pOther->GetTranslation(eSpace), eSpace);
  return 0;
}

int SetTranslation(lua_State* L) {
  // The arguments are the object at 1, the vector at 2 to 4 and the space at 5.
  if (Transform* pTransform = ReadTransform(L, 1)) pTransform->SetTranslation(B::ReadVector(L, 2), ReadSpace(L, 5));
  return 0;
}

int Translate(lua_State* L) {
  if (Transform* pTransform = ReadTransform(L, 1)) pTransform->Translate(B::ReadVector(L, 2), ReadSpace(L, 5));
  return 0;
}

int TranslateTo(lua_State* L) {
  // The space stands at 5, ahead of the factor at 6, though the operation takes them in that same
  // order only after the target.
  if (Transform* pTransform = ReadTransform(L, 1)) O::TranslateTo(*pTransform, B::ReadVector(L, 2), ReadSpace(L, 5), B::ReadNumber(L, 6));
  return 0;
}

// Rotation ------------------------------------------------------------------------------------------------

int ResetRotation(lua_State* L) {
  // The quaternion (0, 0, 0, 1) is the identity, no turn at all.
  if (Transform* pTransform = ReadTransform(L, 1)) pTransform->SetRotation(Quaternion(0.0f, 0.0f, 0.0f, 1.0f), ReadSpace(L, 2));
  return 0;
}

int MatchRotation(lua_State* L) {
  Transform* pTransform = ReadTransform(L, 1);
  Transform* pOther = ReadTransform(L, 2);
  if (!pTransform || !pOther) return 0;
  Transform::Space const eSpace = ReadSpace(L, 3);
  // The quaternion is passed on whole, so no angles are converted and the sign change of the Euler
  // bindings plays no part.
  pTransform->SetRotation(pOther->GetRotation(eSpace), eSpace);
  return 0;
}

int SetRotation(lua_State* L) {
  if (Transform* pTransform = ReadTransform(L, 1)) pTransform->SetRotation(EulerRotation(L, 2), ReadSpace(L, 5));
  return 0;
}

int SetRotationYPR(lua_State* L) {
  if (Transform* pTransform = ReadTransform(L, 1)) pTransform->SetRotation(YawPitchRollRotation(L, 2), ReadSpace(L, 5));
  return 0;
}

int SetRotationAxisAngle(lua_State* L) {
  // The axis fills 2 to 4 and the angle 5, which moves the space to 6. An axis too short to use
  // gives the identity, so the call then resets the rotation.
  if (Transform* pTransform = ReadTransform(L, 1)) pTransform->SetRotation(AxisAngleRotation(L, 2), ReadSpace(L, 6));
  return 0;
}

int Rotate(lua_State* L) {
  if (Transform* pTransform = ReadTransform(L, 1)) pTransform->Rotate(EulerRotation(L, 2), ReadSpace(L, 5));
  return 0;
}

int RotateYPR(lua_State* L) {
  if (Transform* pTransform = ReadTransform(L, 1)) pTransform->Rotate(YawPitchRollRotation(L, 2), ReadSpace(L, 5));
  return 0;
}

int RotateAxisAngle(lua_State* L) {
  // Here an axis too short to use gives the identity as the turn to apply.
  if (Transform* pTransform = ReadTransform(L, 1)) pTransform->Rotate(AxisAngleRotation(L, 2), ReadSpace(L, 6));
  return 0;
}

int RotateTo(lua_State* L) { return RotateToward(L, EulerRotation(L, 2), 5, 6); }
int RotateToYPR(lua_State* L) { return RotateToward(L, YawPitchRollRotation(L, 2), 5, 6); }
// The target takes four arguments instead of three, so space and factor move from 5 and 6 to 6 and
// 7.
int RotateToAxisAngle(lua_State* L) { return RotateToward(L, AxisAngleRotation(L, 2), 6, 7); }

// Orbits the point: only the translation changes.
int RotateAround(lua_State* L) {
  if (Transform* pTransform = ReadTransform(L, 1)) {
    // The space is read with SpaceFromNumber and not ReadSpace, so that an unknown number stays 3
    // and the orbit does nothing. ReadSpace would turn it into an orbit in local space. The point
    // fills 2 to 4, the angles 5 to 7.
    O::RotateAround(*pTransform, B::ReadVector(L, 2), B::ReadVector(L, 5), O::SpaceFromNumber(B::ReadNumber(L, 8)));
  }
  return 0;
}

// Kept for old scripts: the factor is not read.
int RotateAroundTo(lua_State* L) { return RotateAround(L); }

namespace {

// The point stands at 2 to 4 for both callers. Only the up vector differs, and with it the places
// of the space and the factor.
int Target(lua_State* L, Vector3 const& vUp, int iSpace, int iFactor) {
  if (Transform* pTransform = ReadTransform(L, 1)) O::Target(*pTransform, B::ReadVector(L, 2), vUp, B::ReadNumber(L, iFactor), ReadSpace(L, iSpace));
  return 0;
}

}  // namespace

// The up vector is fixed to +Y, so no arguments are spent on it.
int LookAt(lua_State* L) { return Target(L, Vector3(0.0f, 1.0f, 0.0f), 5, 6); }
// The script's own up vector fills 5 to 7 and pushes the space to 8 and the factor to 9.
int LookAtWithUp(lua_State* L) { return Target(L, B::ReadVector(L, 5), 8, 9); }

// Scale: always relative to the parent ---------------------------------------------------------------------

int SetUniformScale(lua_State* L) {
  float const fScale = B::ReadNumber(L, 2);
  // One number goes to all three axes, so 2 gives (2, 2, 2) and replaces any uneven scale set
  // before.
  if (Transform* pTransform = ReadTransform(L, 1)) pTransform->SetScale(Vector3(fScale, fScale, fScale));
  return 0;
}

int SetScale(lua_State* L) {
  if (Transform* pTransform = ReadTransform(L, 1)) pTransform->SetScale(B::ReadVector(L, 2));
  return 0;
}

// Conversions between spaces --------------------------------------------------------------------------------

int TransformVector(lua_State* L) {
  // The two space numbers go on as they are, without ReadSpace's fallback to local, so an unknown
  // one gives the vector back unchanged. The same happens without an object, and the script always
  // gets a vector.
  return B::PushVector(L, O::TransformVector(ReadTransform(L, 1), B::ReadVector(L, 2), B::ReadInteger(L, 5), B::ReadInteger(L, 6)));
}

int TransformPoint(lua_State* L) {
  return B::PushVector(L, O::TransformPoint(ReadTransform(L, 1), B::ReadVector(L, 2), B::ReadInteger(L, 5), B::ReadInteger(L, 6)));
}

// Deprecated interpolators: arguments by position, argument 5 read and ignored.

int InterpolateTranslation(lua_State* L) {
  Transform* pTransform = ReadTransform(L, 1);
  if (!pTransform) return 0;
  (void)B::ReadNumber(L, 5);
  // Both ends come from the script, the start at 2 to 4 and the end at 6 to 8, so the object's
  // present position plays no part. TranslateTo differs in that it starts from where the object
  // is.
  pTransform->InterpolateTranslation(B::ReadVector(L, 2), B::ReadVector(L, 6), ReadSpace(L, 9), O::ClampFactor(B::ReadNumber(L, 10)));
  return 0;
}

int InterpolateRotation(lua_State* L) {
  Transform* pTransform = ReadTransform(L, 1);
  if (!pTransform) return 0;
  (void)B::ReadNumber(L, 5);
  Quaternion q;
  // The start is the script's too, not the present rotation, so the same arguments give the same
  // result on every call. The factor is clamped: 1.5 counts as 1 and gives the end rotation.
  q.Slerp(EulerRotation(L, 2), EulerRotation(L, 6), O::ClampFactor(B::ReadNumber(L, 10)));
  pTransform->SetRotation(q, ReadSpace(L, 9));
  return 0;
}

}  // namespace Veldra::EngineCore::ObjectBindings
