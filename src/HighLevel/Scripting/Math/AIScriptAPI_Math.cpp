// The `math` package's records and its scalar and random bindings, over the package's operations.

#include "HighLevel/Scripting/Math/AIScriptAPI_Math.h"

#include <lua.h>

#include "HighLevel/Scripting/Math/AIScriptAPI_Math_Bindings.h"
#include "HighLevel/Scripting/Math/AIScriptAPI_Math_Operations.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"

namespace Veldra::EngineCore {

// The getters at the end of the file serve the two tables below through this object.
AIScriptAPI_Math AIScriptAPI_Math::oThePackage;

namespace {

using B = ScriptBinding;
namespace Op = MathOperations;

// Positions count from 1, as on the Lua stack. A missing argument reads as 0 and still takes part:
// min(5) compares 5 with 0 and gives 0.
float Arg(lua_State* L, int i) { return B::ReadNumber(L, i); }

// Returns the count of values pushed, which Lua needs from a binding, so callers can return it
// directly.
int Push(lua_State* L, float fValue) {
  B::PushNumber(L, fValue);
  return 1;
}

// The lower bound is tested first and wins when the bounds are crossed: clamp(5, 10, 0) gives 10.
// A NaN value also gives the minimum.
int Clamp(lua_State* L) { return Push(L, Op::Clamp(Arg(L, 1), Arg(L, 2), Arg(L, 3))); }
// The factor is held to 0 to 1, so interpolate(10, 20, 1.5) gives 20; vectorInterpolate has no
// such limit.
int Interpolate(lua_State* L) { return Push(L, Op::Interpolate(Arg(L, 1), Arg(L, 2), Arg(L, 3))); }
// Degrees are turned into radians in single precision before the library call, so sin(180) is a
// tiny number and not exactly 0.
int Sin(lua_State* L) { return Push(L, Op::Sin(Arg(L, 1))); }
int Cos(lua_State* L) { return Push(L, Op::Cos(Arg(L, 1))); }
int Tan(lua_State* L) { return Push(L, Op::Tan(Arg(L, 1))); }
// The inverse functions answer in degrees: asin(1) is about 90. Outside -1 to 1, asin and acos
// give NaN.
int ASin(lua_State* L) { return Push(L, Op::ASin(Arg(L, 1))); }
int ACos(lua_State* L) { return Push(L, Op::ACos(Arg(L, 1))); }
int ATan(lua_State* L) { return Push(L, Op::ATan(Arg(L, 1))); }
// The first argument is y and the second x, and their signs choose the quadrant: atan2(1, -1) is
// about 135.
int ATan2(lua_State* L) { return Push(L, Op::ATan2(Arg(L, 1), Arg(L, 2))); }
// Every comparison with NaN is false, and then min and max both return the second argument:
// min(NaN, 1) is 1, while min(1, NaN) is NaN.
int Min(lua_State* L) { return Push(L, Op::Min(Arg(L, 1), Arg(L, 2))); }
int Max(lua_State* L) { return Push(L, Op::Max(Arg(L, 1), Arg(L, 2))); }
int Sqrt(lua_State* L) { return Push(L, Op::Sqrt(Arg(L, 1))); }

// Pushes nothing, so it returns 0 instead of going through Push. A negative seed is moved up by
// 2^31 - 1: -1 seeds with 2147483646.
int ResetRandomSeed(lua_State* L) {
  Op::ResetRandomSeed(Arg(L, 1));
  return 0;
}

int Random(lua_State* L) { return Push(L, Op::Random(Arg(L, 1), Arg(L, 2))); }
int GaussianRandom(lua_State* L) { return Push(L, Op::GaussianRandom(Arg(L, 1), Arg(L, 2))); }
int Pow(lua_State* L) { return Push(L, Op::Pow(Arg(L, 1), Arg(L, 2))); }
// Rounds towards minus infinity, so floor(-2.5) is -3 where ceil(-2.5) is -2.
int Floor(lua_State* L) { return Push(L, Op::Floor(Arg(L, 1))); }
int Ceil(lua_State* L) { return Push(L, Op::Ceil(Arg(L, 1))); }
// Cuts towards zero at the given decimal: -2.57 with 1 decimal becomes -25.7, then -25 by rounding
// up, then -2.5.
int Trunc(lua_State* L) { return Push(L, Op::Trunc(Arg(L, 1), B::ReadUnsigned(L, 2))); }
int RoundToNearestInteger(lua_State* L) { return Push(L, Op::RoundToNearestInteger(Arg(L, 1))); }

// 0 goes to 1 for scripts.
int RoundToNearestPowerOfTwo(lua_State* L) {
  // The zero case stays in the binding because the native callback answers it differently. The
  // value is read and pushed as an unsigned integer, not through Arg and Push.
  unsigned int const n = B::ReadUnsigned(L, 1);
  B::PushUnsigned(L, n == 0 ? 1u : Op::RoundToNearestPowerOfTwo(n));
  return 1;
}

int Abs(lua_State* L) { return Push(L, Op::Abs(Arg(L, 1))); }
// The result takes the sign of the first argument, so mod(-7, 3) is -1 where Lua's own % gives 2.
// A divisor smaller than 1e-6 in size gives 0.
int Mod(lua_State* L) { return Push(L, Op::Mod(Arg(L, 1), Arg(L, 2))); }
// log and log10 read a negative value as 0, so they give minus infinity for it and not NaN.
int Log(lua_State* L) { return Push(L, Op::Log(Arg(L, 1))); }
int Log10(lua_State* L) { return Push(L, Op::Log10(Arg(L, 1))); }

using namespace MathBindings;

// Each record pairs a script name with its binding and with the texts naming its results and
// arguments. Those texts do not drive the bindings, so a changed argument order has to be made in
// both places. The curve, ray and vector bindings come from MathBindings through the using
// directive above.
ScriptAPIFunction const kFunctions[] = {
    {"clamp", &Clamp, "nResult", "nNumber, nMin, nMax", "", 0},
    {"interpolate", &Interpolate, "nResult", "nSrc, nDst, nFactor", "", 0},
    {"sin", &Sin, "nResult", "nAngle", "", 0},
    {"cos", &Cos, "nResult", "nAngle", "", 0},
    {"tan", &Tan, "nResult", "nAngle", "", 0},
    {"asin", &ASin, "nResult", "nValue", "", 0},
    {"acos", &ACos, "nResult", "nValue", "", 0},
    {"atan", &ATan, "nResult", "nValue", "", 0},
    {"atan2", &ATan2, "nResult", "nValue1, nValue2", "", 0},
    {"min", &Min, "nResult", "nValue1, nValue2", "", 0},
    {"max", &Max, "nResult", "nValue1, nValue2", "", 0},
    {"sqrt", &Sqrt, "nResult", "nValue", "", 0},
    {"resetRandomSeed", &ResetRandomSeed, "", "nValue", "", 0},
    {"random", &Random, "nValue", "nMin, nMax", "", 0},
    {"gaussianRandom", &GaussianRandom, "nValue", "nCenter, nRadius", "", 0},
    {"pow", &Pow, "nResult", "nValue, nPower", "", 0},
    {"floor", &Floor, "nResult", "nValue", "", 0},
    {"trunc", &Trunc, "nResult", "nValue, nDecimals", "", 0},
    {"roundToNearestInteger", &RoundToNearestInteger, "nResult", "nValue", "", 0},
    {"roundToNearestPowerOfTwo", &RoundToNearestPowerOfTwo, "nResult", "nValue", "", 0},
    {"ceil", &Ceil, "nResult", "nValue", "", 0},
    {"abs", &Abs, "nResult", "nValue", "", 0},
    {"mod", &Mod, "nResult", "nValue1, nValue2", "", 0},
    {"log", &Log, "nResult", "nValue", "", 0},
    {"log10", &Log10, "nResult", "nValue", "", 0},
    {"evaluateBSpline", &EvaluateBSpline, "nResult", "nValue1, nValue2, nValue3, nValue4, nFactor", "", 0},
    {"evaluateBezier", &EvaluateBezier, "nResult", "nValue1, nValue2, nValue3, nValue4, nFactor", "", 0},
    {"evaluateCatmullRom", &EvaluateCatmullRom, "nResult", "nValue1, nValue2, nValue3, nValue4, nFactor", "", 0},
    {"computeRayPlaneIntersection", &ComputeRayPlaneIntersection, "x, y, z",
     "nRayPntX, nRayPntY, nRayPntZ, nRayDirX, nRayDirY, nRayDirZ, nRayLength, nPlaneA, nPlaneB, nPlaneC, nPlaneD", "", 0},
    {"computeRaySphereIntersection", &ComputeRaySphereIntersection, "x, y, z",
     "nRayPntX, nRayPntY, nRayPntZ, nRayDirX, nRayDirY, nRayDirZ, nRayLength, nSphereX, nSphereY, nSphereZ, nSphereR", "",
     0},
    {"computeRayAABoxIntersection", &ComputeRayAABoxIntersection, "x, y, z",
     "nRayPntX, nRayPntY, nRayPntZ, nRayDirX, nRayDirY, nRayDirZ, nRayLength, nBoxMinX, nBoxMinY, nBoxMinZ, nBoxMaxX, "
     "nBoxMaxY, nBoxMaxZ",
     "", 0},
    {"vectorAdd", &VectorAdd, "x, y, z", "nV1x, nV1y, nV1z, nV2x, nV2y, nV2z", "", 0},
    {"vectorSubtract", &VectorSubtract, "x, y, z", "nV1x, nV1y, nV1z, nV2x, nV2y, nV2z", "", 0},
    {"vectorDotProduct", &VectorDotProduct, "nResult", "nV1x, nV1y, nV1z, nV2x, nV2y, nV2z", "", 0},
    {"vectorCrossProduct", &VectorCrossProduct, "x, y, z", "nV1x, nV1y, nV1z, nV2x, nV2y, nV2z", "", 0},
    {"vectorNormalize", &VectorNormalize, "x, y, z", "nV1x, nV1y, nV1z", "", 0},
    {"vectorLength", &VectorLength, "nResult", "nV1x, nV1y, nV1z", "", 0},
    {"vectorScale", &VectorScale, "x, y, z", "nV1x, nV1y, nV1z, nScale", "", 0},
    {"vectorInterpolate", &VectorInterpolate, "x, y, z", "nV1x, nV1y, nV1z, nV2x, nV2y, nV2z, nFactor", "", 0},
    {"vectorReflect", &VectorReflect, "x, y, z", "nV1x, nV1y, nV1z, nV2x, nV2y, nV2z", "", 0},
    {"vectorSetLength", &VectorSetLength, "x, y, z", "nV1x, nV1y, nV1z, nLength", "", 0},
};
// Adding or removing a record stops the build until this count is changed with it.
static_assert(sizeof(kFunctions) / sizeof(kFunctions[0]) == 41);

// Their bits, not a literal to round: the largest finite float, 1e-6 and pi as floats.
ScriptAPIConstant const kConstants[] = {
    {"kInfinity", ScriptAPIConstant::kTypeNumber, {0x7F7FFFFFu}, 0},
    {"kEpsilon", ScriptAPIConstant::kTypeNumber, {0x358637BDu}, 0},
    {"kPi", ScriptAPIConstant::kTypeNumber, {0x40490FDBu}, 0},
};

}  // namespace

unsigned int AIScriptAPI_Math::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

// Derived from the table, so a new constant needs no change here.
unsigned int AIScriptAPI_Math::GetConstantCount() const { return sizeof(kConstants) / sizeof(kConstants[0]); }

// The index is not checked: it must be below GetFunctionCount(). The record is static, so the
// pointer stays good for the whole run.
ScriptAPIFunction const* AIScriptAPI_Math::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

// The same rule holds here, with GetConstantCount() as the limit.
ScriptAPIConstant const* AIScriptAPI_Math::GetConstantAt(unsigned int iIndex) const { return &kConstants[iIndex]; }

}  // namespace Veldra::EngineCore
