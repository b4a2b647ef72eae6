// The `object` bindings of placement: translation, rotation and scale in the scene's, the parent's
// or the object's own space, turning toward a point, orbiting, interpolating toward a target, and
// converting vectors and points between the spaces. Script angles are degrees: Euler triples cross
// negated (x -0.017453292), yaw, pitch and roll positive, axis-angle rotations with the axis negated.

#include <lua.h>

#include <cmath>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/Transform.h"
#include "HighLevel/Scripting/AIScriptAPI_Object_Bindings.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore::ObjectBindings {

namespace {

using B = ScriptBinding;

// A space value other than 0, 1 and 2: each operation treats it as its tables say (as local for
// most, as nothing for orbits and conversions).
constexpr unsigned char kSpaceOther = 3;

// The space argument truncated toward zero and passed on unchanged; a value no space byte holds
// stays one that names no space.
Transform::Space ReadSpace(lua_State* L, int i) {
  // Truncated toward zero, so anything above -1 and below 3 is a space (NaN is not).
  float const fSpace = B::ReadNumber(L, i);
  unsigned char const iByte = fSpace > -1.0f && fSpace < 3.0f ? static_cast<unsigned char>(static_cast<int>(fSpace)) : kSpaceOther;
  return static_cast<Transform::Space>(iByte);
}

Vector3 ReadVector(lua_State* L, int i) { return Vector3(B::ReadNumber(L, i), B::ReadNumber(L, i + 1), B::ReadNumber(L, i + 2)); }

int PushVector(lua_State* L, Vector3 const& v) {
  B::PushNumber(L, v.x);
  B::PushNumber(L, v.y);
  B::PushNumber(L, v.z);
  return 3;
}

// The interpolation factor: not above 0 (or not a number) gives 0, 1 or more gives 1.
float ClampFactor(float f) { return f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f; }

Quaternion EulerRotation(lua_State* L, int i) {
  Quaternion q;
  float const k = -B::kDegreesToRadians;
  q.SetAngles(B::ReadNumber(L, i) * k, B::ReadNumber(L, i + 1) * k, B::ReadNumber(L, i + 2) * k);
  return q;
}

Quaternion YawPitchRollRotation(lua_State* L, int i) {
  Quaternion q;
  float const k = B::kDegreesToRadians;
  q.SetYawPitchRoll(B::ReadNumber(L, i) * k, B::ReadNumber(L, i + 1) * k, B::ReadNumber(L, i + 2) * k);
  return q;
}

// A counter-clockwise turn about the axis, like the Euler bindings: the engine is handed the negated
// axis. An axis of squared length up to 1e-6 gives no rotation.
Quaternion AxisAngleRotation(lua_State* L, int i) {
  Quaternion q(0.0f, 0.0f, 0.0f, 1.0f);
  Vector3 const vAxis = ReadVector(L, i);
  if (vAxis.x * vAxis.x + vAxis.y * vAxis.y + vAxis.z * vAxis.z > 1e-6f) {
    q.SetAxisAngle(-vAxis, B::ReadNumber(L, i + 3) * B::kDegreesToRadians);
  }
  return q;
}

Transform* ReadTransform(lua_State* L, int i) {
  Object* pObject = ReadObject(L, i);
  return pObject ? &pObject->GetTransform() : nullptr;
}

int RotateToward(lua_State* L, Quaternion const& qTarget, int iSpace, int iFactor) {
  Transform* pTransform = ReadTransform(L, 1);
  if (!pTransform) return 0;
  Transform::Space const eSpace = ReadSpace(L, iSpace);
  Quaternion q;
  q.Slerp(pTransform->GetRotation(eSpace), qTarget, ClampFactor(B::ReadNumber(L, iFactor)));
  pTransform->SetRotation(q, eSpace);
  return 0;
}

}  // namespace

// Getters -------------------------------------------------------------------------------------------------

int GetTranslation(lua_State* L) {
  Transform* pTransform = ReadTransform(L, 1);
  return PushVector(L, pTransform ? pTransform->GetTranslation(ReadSpace(L, 2)) : Vector3(0.0f, 0.0f, 0.0f));
}

int GetRotation(lua_State* L) {
  Transform* pTransform = ReadTransform(L, 1);
  Vector3 vAngles(0.0f, 0.0f, 0.0f);
  if (pTransform) {
    pTransform->GetRotation(ReadSpace(L, 2)).GetAngles(vAngles);
    vAngles *= -B::kRadiansToDegrees;
  }
  return PushVector(L, vAngles);
}

int GetScale(lua_State* L) {
  Transform* pTransform = ReadTransform(L, 1);
  return PushVector(L, pTransform ? pTransform->GetScale() : Vector3(1.0f, 1.0f, 1.0f));
}

// The object looks along its -Z axis.
int GetDirection(lua_State* L) {
  Transform* pTransform = ReadTransform(L, 1);
  Vector3 v(0.0f, 0.0f, 0.0f);
  if (pTransform) {
    v = pTransform->GetZAxis(ReadSpace(L, 2));
    v.Normalize();
    v = -v;
  }
  return PushVector(L, v);
}

int GetXAxis(lua_State* L) {
  Transform* pTransform = ReadTransform(L, 1);
  return PushVector(L, pTransform ? pTransform->GetXAxis(ReadSpace(L, 2)) : Vector3(0.0f, 0.0f, 0.0f));
}

int GetYAxis(lua_State* L) {
  Transform* pTransform = ReadTransform(L, 1);
  return PushVector(L, pTransform ? pTransform->GetYAxis(ReadSpace(L, 2)) : Vector3(0.0f, 0.0f, 0.0f));
}

int GetZAxis(lua_State* L) {
  Transform* pTransform = ReadTransform(L, 1);
  return PushVector(L, pTransform ? pTransform->GetZAxis(ReadSpace(L, 2)) : Vector3(0.0f, 0.0f, 0.0f));
}

// Translation ---------------------------------------------------------------------------------------------

int ResetTranslation(lua_State* L) {
  if (Transform* pTransform = ReadTransform(L, 1)) pTransform->SetTranslation(Vector3(0.0f, 0.0f, 0.0f), ReadSpace(L, 2));
  return 0;
}

int MatchTranslation(lua_State* L) {
  Transform* pTransform = ReadTransform(L, 1);
  Transform* pOther = ReadTransform(L, 2);
  if (!pTransform || !pOther) return 0;
  Transform::Space const eSpace = ReadSpace(L, 3);
  pTransform->SetTranslation(pOther->GetTranslation(eSpace), eSpace);
  return 0;
}

int SetTranslation(lua_State* L) {
  if (Transform* pTransform = ReadTransform(L, 1)) pTransform->SetTranslation(ReadVector(L, 2), ReadSpace(L, 5));
  return 0;
}

int Translate(lua_State* L) {
  if (Transform* pTransform = ReadTransform(L, 1)) pTransform->Translate(ReadVector(L, 2), ReadSpace(L, 5));
  return 0;
}

int TranslateTo(lua_State* L) {
  Transform* pTransform = ReadTransform(L, 1);
  if (!pTransform) return 0;
  Transform::Space const eSpace = ReadSpace(L, 5);
  Vector3 const vCurrent = pTransform->GetTranslation(eSpace);
  pTransform->InterpolateTranslation(vCurrent, ReadVector(L, 2), eSpace, ClampFactor(B::ReadNumber(L, 6)));
  return 0;
}

// Rotation ------------------------------------------------------------------------------------------------

int ResetRotation(lua_State* L) {
  if (Transform* pTransform = ReadTransform(L, 1)) pTransform->SetRotation(Quaternion(0.0f, 0.0f, 0.0f, 1.0f), ReadSpace(L, 2));
  return 0;
}

int MatchRotation(lua_State* L) {
  Transform* pTransform = ReadTransform(L, 1);
  Transform* pOther = ReadTransform(L, 2);
  if (!pTransform || !pOther) return 0;
  Transform::Space const eSpace = ReadSpace(L, 3);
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
  if (Transform* pTransform = ReadTransform(L, 1)) pTransform->Rotate(AxisAngleRotation(L, 2), ReadSpace(L, 6));
  return 0;
}

int RotateTo(lua_State* L) { return RotateToward(L, EulerRotation(L, 2), 5, 6); }
int RotateToYPR(lua_State* L) { return RotateToward(L, YawPitchRollRotation(L, 2), 5, 6); }
int RotateToAxisAngle(lua_State* L) { return RotateToward(L, AxisAngleRotation(L, 2), 6, 7); }

// Orbits the point: only the translation changes.
int RotateAround(lua_State* L) {
  Transform* pTransform = ReadTransform(L, 1);
  Transform::Space const eSpace = ReadSpace(L, 8);
  if (pTransform && eSpace != static_cast<Transform::Space>(kSpaceOther)) {
    pTransform->RotateAround(ReadVector(L, 2), EulerRotation(L, 5), eSpace);
  }
  return 0;
}

// Kept for old scripts: the factor is not read.
int RotateAroundTo(lua_State* L) { return RotateAround(L); }

namespace {

// The point and the up vector are in scene space whatever the space says. A factor that is not a
// number changes nothing: it would otherwise turn the orientation into NaNs.
int Target(lua_State* L, Vector3 const& vUp, int iSpace, int iFactor) {
  Transform* pTransform = ReadTransform(L, 1);
  float const fFactor = B::ReadNumber(L, iFactor);
  if (!pTransform || std::isnan(fFactor)) return 0;
  pTransform->Target(ReadVector(L, 2), vUp, fFactor, ReadSpace(L, iSpace));
  return 0;
}

}  // namespace

int LookAt(lua_State* L) { return Target(L, Vector3(0.0f, 1.0f, 0.0f), 5, 6); }
int LookAtWithUp(lua_State* L) { return Target(L, ReadVector(L, 5), 8, 9); }

// Scale: always relative to the parent ---------------------------------------------------------------------

int SetUniformScale(lua_State* L) {
  float const fScale = B::ReadNumber(L, 2);
  if (Transform* pTransform = ReadTransform(L, 1)) pTransform->SetScale(Vector3(fScale, fScale, fScale));
  return 0;
}

int SetScale(lua_State* L) {
  if (Transform* pTransform = ReadTransform(L, 1)) pTransform->SetScale(ReadVector(L, 2));
  return 0;
}

// Conversions between spaces --------------------------------------------------------------------------------

// A direction is turned and sheared, never translated nor scaled.
int TransformVector(lua_State* L) {
  Vector3 v = ReadVector(L, 2);
  Transform* pTransform = ReadTransform(L, 1);
  int const iFrom = B::ReadInteger(L, 5);
  int const iTo = B::ReadInteger(L, 6);
  bool const bKnown = iFrom >= 0 && iFrom <= 2 && iTo >= 0 && iTo <= 2;
  if (!pTransform || !bKnown || iFrom == iTo || (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f)) return PushVector(L, v);
  Transform* pParent = pTransform->GetParent();
  unsigned int const iFlags = pTransform->GetFlags();
  bool const bInheritsRotation = (iFlags & Transform::kFlagInheritsRotation) != 0;
  bool const bInheritsScale = (iFlags & Transform::kFlagInheritsScale) != 0;
  switch (iFrom * 3 + iTo) {
    case 0 * 3 + 1:  // global to parent
      if (pParent) pParent->GlobalToLocal(v, false, true, false, true);
      break;
    case 0 * 3 + 2:  // global to local
      if (pParent && (bInheritsRotation || bInheritsScale)) pParent->GlobalToLocal(v, false, true, false, true);
      pTransform->ParentToLocal(v, false, true, false, false);
      break;
    case 1 * 3 + 0:  // parent to global
      if (pParent) pParent->LocalToGlobal(v, false, true, false, true);
      break;
    case 1 * 3 + 2:  // parent to local
      pTransform->ParentToLocal(v, false, true, false, false);
      break;
    case 2 * 3 + 0:  // local to global
      pTransform->LocalToParent(v, false, true, false, true);
      if (pParent && bInheritsRotation) pParent->LocalToGlobal(v, false, true, false, true);
      break;
    case 2 * 3 + 1:  // local to parent
      pTransform->LocalToParent(v, false, true, false, true);
      break;
    default: break;
  }
  return PushVector(L, v);
}

// A point goes through the whole transform: translation, rotation, scale and shear.
int TransformPoint(lua_State* L) {
  Vector3 v = ReadVector(L, 2);
  Transform* pTransform = ReadTransform(L, 1);
  int const iFrom = B::ReadInteger(L, 5);
  int const iTo = B::ReadInteger(L, 6);
  bool const bKnown = iFrom >= 0 && iFrom <= 2 && iTo >= 0 && iTo <= 2;
  if (!pTransform || !bKnown || iFrom == iTo) return PushVector(L, v);
  Transform* pParent = pTransform->GetParent();
  switch (iFrom * 3 + iTo) {
    case 0 * 3 + 1:
      if (pParent) pParent->GlobalToLocal(v, true, true, true, true);
      break;
    case 0 * 3 + 2: pTransform->GlobalToLocal(v, true, true, true, true); break;
    case 1 * 3 + 0:
      if (pParent) pParent->LocalToGlobal(v, true, true, true, true);
      break;
    case 1 * 3 + 2: pTransform->ParentToLocal(v, true, true, true, true); break;
    case 2 * 3 + 0: pTransform->LocalToGlobal(v, true, true, true, true); break;
    case 2 * 3 + 1: pTransform->LocalToParent(v, true, true, true, true); break;
    default: break;
  }
  return PushVector(L, v);
}

// Deprecated interpolators: arguments by position, argument 5 read and ignored.

int InterpolateTranslation(lua_State* L) {
  Transform* pTransform = ReadTransform(L, 1);
  if (!pTransform) return 0;
  (void)B::ReadNumber(L, 5);
  pTransform->InterpolateTranslation(ReadVector(L, 2), ReadVector(L, 6), ReadSpace(L, 9), ClampFactor(B::ReadNumber(L, 10)));
  return 0;
}

int InterpolateRotation(lua_State* L) {
  Transform* pTransform = ReadTransform(L, 1);
  if (!pTransform) return 0;
  (void)B::ReadNumber(L, 5);
  Quaternion q;
  q.Slerp(EulerRotation(L, 2), EulerRotation(L, 6), ClampFactor(B::ReadNumber(L, 10)));
  pTransform->SetRotation(q, ReadSpace(L, 9));
  return 0;
}

}  // namespace Veldra::EngineCore::ObjectBindings
