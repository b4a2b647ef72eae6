// The `shape` package's curves: coloured 3D lines a shape carries besides its mesh, which scripts add
// and remove, edit point by point, colour and fade at both ends, and evaluate at a parameter.

#include <lua.h>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/Shape/AIScriptAPI_Shape_Bindings.h"

namespace Veldra::EngineCore::ShapeBindings {

namespace {

using B = ScriptBinding;
namespace O = ShapeOperations;

// One body serves both ends of the curve, with bStart choosing which. Arguments 3 to 5 are red,
// green and blue; the operation replaces only those three, so an opacity set earlier survives.
int SetColor(lua_State* L, bool bStart) {
  O::SetCurveColor(ReadShapeObject(L), B::ReadUnsigned(L, 2), bStart, B::ReadNumber(L, 3), B::ReadNumber(L, 4), B::ReadNumber(L, 5));
  return 0;
}

int SetOpacity(lua_State* L, bool bStart) {
  O::SetCurveOpacity(ReadShapeObject(L), B::ReadUnsigned(L, 2), bStart, B::ReadNumber(L, 3));
  return 0;
}

}  // namespace

int AddCurve(lua_State* L) {
  // The handle is read directly as an object because O::AddCurve also accepts one without shape
  // attributes and creates them. The result is false if that or the curve itself fails.
  B::PushBoolean(L, O::AddCurve(static_cast<Object*>(B::ReadHandle(L, 1, Handle::kKindObject)), B::ReadUnsigned(L, 2)));
  return 1;
}

int RemoveCurve(lua_State* L) {
  O::RemoveCurve(ReadShapeObject(L), B::ReadUnsigned(L, 2));
  return 0;
}

int GetCurveCount(lua_State* L) {
  B::PushUnsigned(L, O::GetCurveCount(ReadShapeObject(L)));
  return 1;
}

int AddCurvePoint(lua_State* L) {
  O::AddCurvePoint(ReadShapeObject(L), B::ReadUnsigned(L, 2), B::ReadVector(L, 3));
  return 0;
}

int RemoveCurvePoint(lua_State* L) {
  // Both indices count from zero and must be below their counts; a point index past the end
  // removes nothing.
  O::RemoveCurvePoint(ReadShapeObject(L), B::ReadUnsigned(L, 2), B::ReadUnsigned(L, 3));
  return 0;
}

int GetCurvePointCount(lua_State* L) {
  B::PushUnsigned(L, O::GetCurvePointCount(ReadShapeObject(L), B::ReadUnsigned(L, 2)));
  return 1;
}

// A missing curve or point reads as the zero vector, so a script must check the count to tell it
// from a point at the origin.
int GetCurvePoint(lua_State* L) { return B::PushVector(L, O::GetCurvePoint(ReadShapeObject(L), B::ReadUnsigned(L, 2), B::ReadUnsigned(L, 3))); }

int SetCurvePoint(lua_State* L) {
  O::SetCurvePoint(ReadShapeObject(L), B::ReadUnsigned(L, 2), B::ReadUnsigned(L, 3), B::ReadVector(L, 4));
  return 0;
}

int SetCurveStartColor(lua_State* L) { return SetColor(L, true); }
int SetCurveEndColor(lua_State* L) { return SetColor(L, false); }
int SetCurveStartOpacity(lua_State* L) { return SetOpacity(L, true); }
int SetCurveEndOpacity(lua_State* L) { return SetOpacity(L, false); }
int GetCurveStartColor(lua_State* L) { return B::PushVector(L, O::GetCurveColor(ReadShapeObject(L), B::ReadUnsigned(L, 2), true)); }
int GetCurveEndColor(lua_State* L) { return B::PushVector(L, O::GetCurveColor(ReadShapeObject(L), B::ReadUnsigned(L, 2), false)); }

int EvaluateCurve(lua_State* L) {
  float aValues[7];
  // No initial values are needed, since O::EvaluateCurve zeroes all seven before it looks for the
  // curve.
  O::EvaluateCurve(ReadShapeObject(L), B::ReadUnsigned(L, 2), B::ReadNumber(L, 3), aValues);
  // Pushes position x, y, z, then red, green, blue and opacity. The returned count must match the
  // array's length.
  for (float f : aValues) B::PushNumber(L, f);
  return 7;
}

}  // namespace Veldra::EngineCore::ShapeBindings
