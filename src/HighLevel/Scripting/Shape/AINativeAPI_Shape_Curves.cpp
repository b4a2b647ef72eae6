// The native callbacks of the `shape` package that add, edit, colour and evaluate a shape's curves.

#include "HighLevel/Scripting/Shape/AINativeAPI_Shape.h"
#include "HighLevel/Scripting/Shape/AIScriptAPI_Shape_Operations.h"

namespace Veldra::EngineCore::NativeShape {

namespace {

namespace O = ShapeOperations;
using Value = VoxX::AIVariable;

// Takes three arguments in a row starting at i, so the caller must leave i + 1 and i + 2 to the
// vector: AddCurvePoint starts at 2 and uses 2 to 4.
Vector3 VectorAt(NativeArguments const& a, unsigned int i) { return Vector3(FloatAt(a, i), FloatAt(a, i + 1), FloatAt(a, i + 2)); }

// Returns 3, the count of results written, so callbacks can return it directly.
int Vector(Value* pResults, Vector3 const& v) { return Numbers(pResults, {v.x, v.y, v.z}); }

// One body for both ends of a curve, with bStart true for the start. The three channels are passed
// on as floats, and there is no fourth number because opacity has its own callbacks.
int SetColor(int iArgumentCount, Value const* pArguments, bool bStart) {
  NativeArguments const a(iArgumentCount, pArguments);
  O::SetCurveColor(ObjectAt(a, 0), a.GetUInt32(1), bStart, FloatAt(a, 2), FloatAt(a, 3), FloatAt(a, 4));
  return 0;
}

int SetOpacity(int iArgumentCount, Value const* pArguments, bool bStart) {
  NativeArguments const a(iArgumentCount, pArguments);
  O::SetCurveOpacity(ObjectAt(a, 0), a.GetUInt32(1), bStart, FloatAt(a, 2));
  return 0;
}

// Reads back what SetColor sets for the same end, as three results.
int Color(int iArgumentCount, Value const* pArguments, Value* pResults, bool bStart) {
  NativeArguments const a(iArgumentCount, pArguments);
  return Vector(pResults, O::GetCurveColor(ObjectAt(a, 0), a.GetUInt32(1), bStart));
}

}  // namespace

int AddCurve(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // Adding a curve is the one edit in this group that reports back, as a boolean; the other edits
  // return 0 results, so a plug-in learns nothing from them about a bad curve or point index.
  pResults[0].SetBooleanValue(O::AddCurve(ObjectAt(a, 0), a.GetUInt32(1)));
  return 1;
}

int RemoveCurve(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  O::RemoveCurve(ObjectAt(a, 0), a.GetUInt32(1));
  return 0;
}

int GetCurveCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  return Numbers(pResults, {static_cast<float>(O::GetCurveCount(ObjectAt(a, 0)))});
}

int AddCurvePoint(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // There is no point index, so the coordinates begin right after the curve index, at argument 2.
  O::AddCurvePoint(ObjectAt(a, 0), a.GetUInt32(1), VectorAt(a, 2));
  return 0;
}

int RemoveCurvePoint(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  O::RemoveCurvePoint(ObjectAt(a, 0), a.GetUInt32(1), a.GetUInt32(2));
  return 0;
}

int GetCurvePointCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  return Numbers(pResults, {static_cast<float>(O::GetCurvePointCount(ObjectAt(a, 0), a.GetUInt32(1)))});
}

int GetCurvePoint(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // Three results are written whatever the indices are, since the operation returns its vector by
  // value; what a missing point gives is decided there.
  return Vector(pResults, O::GetCurvePoint(ObjectAt(a, 0), a.GetUInt32(1), a.GetUInt32(2)));
}

int SetCurvePoint(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The point index at 2 moves the coordinates to arguments 3 to 5, one place further than in
  // AddCurvePoint.
  O::SetCurvePoint(ObjectAt(a, 0), a.GetUInt32(1), a.GetUInt32(2), VectorAt(a, 3));
  return 0;
}

int SetCurveStartColor(int iArgumentCount, Value const* pArguments, Value* pResults) { return SetColor(iArgumentCount, pArguments, true); }
int SetCurveEndColor(int iArgumentCount, Value const* pArguments, Value* pResults) { return SetColor(iArgumentCount, pArguments, false); }
int SetCurveStartOpacity(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetOpacity(iArgumentCount, pArguments, true);
}
int SetCurveEndOpacity(int iArgumentCount, Value const* pArguments, Value* pResults) { return SetOpacity(iArgumentCount, pArguments, false); }
int GetCurveStartColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return Color(iArgumentCount, pArguments, pResults, true);
}
int GetCurveEndColor(int iArgumentCount, Value const* pArguments, Value* pResults) { return Color(iArgumentCount, pArguments, pResults, false); }

int EvaluateCurve(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  float aValues[7];
  // Argument 2 is the place on the curve to evaluate. The array starts without values and all
  // seven are copied out below, so the operation has to fill each of them for every input, a null
  // object included.
  O::EvaluateCurve(ObjectAt(a, 0), a.GetUInt32(1), FloatAt(a, 2), aValues);
  // The order of the results is the order in which the operation fills the array, the same for any
  // caller of it. Changing its length means changing the array, this loop and the returned count
  // together.
  for (int i = 0; i < 7; ++i) pResults[i].SetNumberValue(aValues[i]);
  return 7;
}

}  // namespace Veldra::EngineCore::NativeShape
