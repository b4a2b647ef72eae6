// The `math` package's curve segments, ray segment intersections and vector arithmetic. Vectors come
// and go as three loose numbers; a ray is an origin, a direction and a length, the segment running to
// origin + direction x length (the direction is not normalised). A hit pushes the point at the hit's
// distance along the segment, a miss three nils.

#include <lua.h>

#include "HighLevel/Scripting/Math/AIScriptAPI_Math_Bindings.h"
#include "HighLevel/Scripting/Math/AIScriptAPI_Math_Operations.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Ray3.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore::MathBindings {

namespace {

using B = ScriptBinding;

Vector3 ReadVector(lua_State* L, int i) {
  return Vector3(B::ReadNumber(L, i), B::ReadNumber(L, i + 1), B::ReadNumber(L, i + 2));
}

int Push(lua_State* L, float fValue) {
  B::PushNumber(L, fValue);
  return 1;
}

int Push(lua_State* L, Vector3 const& v) {
  B::PushNumber(L, v.x);
  B::PushNumber(L, v.y);
  B::PushNumber(L, v.z);
  return 3;
}

int PushMiss(lua_State* L) {
  B::PushNil(L);
  B::PushNil(L);
  B::PushNil(L);
  return 3;
}

// The segment of arguments 1 to 7.
Ray3 ReadRay(lua_State* L) { return Ray3(ReadVector(L, 1), ReadVector(L, 4), B::ReadNumber(L, 7)); }

int PushHit(lua_State* L, bool bHit, Vector3 const& vHit) { return bHit ? Push(L, vHit) : PushMiss(L); }

using Curve = float (*)(float, float, float, float, float);

int EvaluateCurve(lua_State* L, Curve pCurve) {
  return Push(L, pCurve(B::ReadNumber(L, 1), B::ReadNumber(L, 2), B::ReadNumber(L, 3), B::ReadNumber(L, 4),
                        B::ReadNumber(L, 5)));
}

}  // namespace

int EvaluateBSpline(lua_State* L) { return EvaluateCurve(L, &Math::EvaluateBSpline); }
int EvaluateBezier(lua_State* L) { return EvaluateCurve(L, &Math::EvaluateBezier); }
int EvaluateCatmullRom(lua_State* L) { return EvaluateCurve(L, &Math::EvaluateCatmullRom); }

int ComputeRayPlaneIntersection(lua_State* L) {
  Vector3 vHit;
  return PushHit(L, MathOperations::IntersectRayPlane(ReadRay(L), ReadVector(L, 8), B::ReadNumber(L, 11), vHit), vHit);
}

int ComputeRaySphereIntersection(lua_State* L) {
  Vector3 vHit;
  return PushHit(L, MathOperations::IntersectRaySphere(ReadRay(L), ReadVector(L, 8), B::ReadNumber(L, 11), vHit), vHit);
}

int ComputeRayAABoxIntersection(lua_State* L) {
  Vector3 vHit;
  return PushHit(L, MathOperations::IntersectRayAABox(ReadRay(L), ReadVector(L, 8), ReadVector(L, 11), vHit), vHit);
}

int VectorAdd(lua_State* L) { return Push(L, ReadVector(L, 1) + ReadVector(L, 4)); }
int VectorSubtract(lua_State* L) { return Push(L, ReadVector(L, 1) - ReadVector(L, 4)); }
int VectorDotProduct(lua_State* L) { return Push(L, ReadVector(L, 1).DotProduct(ReadVector(L, 4))); }
int VectorCrossProduct(lua_State* L) { return Push(L, ReadVector(L, 1).CrossProduct(ReadVector(L, 4))); }
int VectorNormalize(lua_State* L) { return Push(L, ReadVector(L, 1).Normalize()); }
int VectorLength(lua_State* L) { return Push(L, ReadVector(L, 1).Length()); }
int VectorScale(lua_State* L) { return Push(L, ReadVector(L, 1) * B::ReadNumber(L, 4)); }

int VectorInterpolate(lua_State* L) {
  return Push(L, MathOperations::VectorInterpolate(ReadVector(L, 1), ReadVector(L, 4), B::ReadNumber(L, 7)));
}

// The normal is used as given, not normalised.
int VectorReflect(lua_State* L) { return Push(L, ReadVector(L, 1).Reflect(ReadVector(L, 4))); }

int VectorSetLength(lua_State* L) { return Push(L, ReadVector(L, 1).SetLength(B::ReadNumber(L, 4))); }

}  // namespace Veldra::EngineCore::MathBindings
