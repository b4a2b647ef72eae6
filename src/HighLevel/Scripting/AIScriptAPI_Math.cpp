// The `math` package's records and its scalar and random bindings. Every argument and result is a
// 32-bit float; the library functions run in double precision on the float argument and round back.

#include "HighLevel/Scripting/AIScriptAPI_Math.h"

#include <lua.h>

#include <cmath>

#include "HighLevel/Scripting/AIScriptAPI_Math_Bindings.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/Math.h"

namespace Veldra::EngineCore {

// The one package object; its accessors at the end of the file serve the two tables below.
AIScriptAPI_Math AIScriptAPI_Math::oThePackage;

namespace {

using B = ScriptBinding;

float Arg(lua_State* L, int i) { return B::ReadNumber(L, i); }

// Returns 1, the number of results Lua is to take from the stack, so a binding can end with return
// Push(...).
int Push(lua_State* L, float fValue) {
  B::PushNumber(L, fValue);
  return 1;
}

// A library function of double precision on a float, rounded back.
float InDouble(double (*pFunction)(double), float fValue) {
  // The parameter's type picks the double overload of names such as std::sin. Widening a float is
  // exact, so the only rounding to float is the one on the way back.
  return static_cast<float>(pFunction(static_cast<double>(fValue)));
}

// With bounds in the wrong order the lower test still wins: clamp(5, 10, 0) gives 10, while
// clamp(20, 10, 0) passes it and gives 0.
int Clamp(lua_State* L) {
  float const v = Arg(L, 1), fMin = Arg(L, 2), fMax = Arg(L, 3);
  // The lower bound first, and NaN lands on it.
  if (!(v > fMin)) return Push(L, fMin);
  // Written as a negation, so a NaN upper bound is returned as it is instead of being ignored.
  return Push(L, !(v < fMax) ? fMax : v);
}

int Interpolate(lua_State* L) {
  float const fSrc = Arg(L, 1), fDst = Arg(L, 2), fFactor = Arg(L, 3);
  // The factor is held to 0 to 1, so the result does not run past either end; a NaN factor fails
  // the first test and counts as 0.
  float const f = !(fFactor > 0.0f) ? 0.0f : (fFactor < 1.0f ? fFactor : 1.0f);
  // For 10, 20 and 0.25 this is 10 + 10 * 0.25 = 12.5.
  return Push(L, fSrc + (fDst - fSrc) * f);
}

// Scripts give angles in degrees. The product is rounded to float before the sine is taken, and no
// float is exactly pi, so the sine of 180 is a tiny number and not 0.
int Sin(lua_State* L) { return Push(L, InDouble(std::sin, Arg(L, 1) * B::kDegreesToRadians)); }
int Cos(lua_State* L) { return Push(L, InDouble(std::cos, Arg(L, 1) * B::kDegreesToRadians)); }
int Tan(lua_State* L) { return Push(L, InDouble(std::tan, Arg(L, 1) * B::kDegreesToRadians)); }
// The angle is rounded to float first and then turned into degrees: 1 gives about 90. An argument
// outside -1 to 1 gives NaN.
int ASin(lua_State* L) { return Push(L, InDouble(std::asin, Arg(L, 1)) * B::kRadiansToDegrees); }
int ACos(lua_State* L) { return Push(L, InDouble(std::acos, Arg(L, 1)) * B::kRadiansToDegrees); }
int ATan(lua_State* L) { return Push(L, InDouble(std::atan, Arg(L, 1)) * B::kRadiansToDegrees); }

// The first argument is y and the second x. Both signs count, so the answer covers -180 to 180
// degrees: atan2(1, -1) is about 135, where atan(-1) would give -45.
int ATan2(lua_State* L) {
  double const y = Arg(L, 1), x = Arg(L, 2);
  return Push(L, static_cast<float>(std::atan2(y, x)) * B::kRadiansToDegrees);
}

// A comparison with NaN is false and then b is returned: a NaN first argument is dropped, a NaN
// second one comes through. Max behaves the same way.
int Min(lua_State* L) {
  float const a = Arg(L, 1), b = Arg(L, 2);
  return Push(L, b > a ? a : b);
}

int Max(lua_State* L) {
  float const a = Arg(L, 1), b = Arg(L, 2);
  return Push(L, b < a ? a : b);
}

// Negative arguments are not clamped as they are in Log, so they give NaN.
int Sqrt(lua_State* L) { return Push(L, InDouble(std::sqrt, Arg(L, 1))); }

// The generator's cycle is 1 to 2^31 - 2: 2^31 - 1 would repeat itself for ever and a negative
// state would make random leave its bounds, so the seed is taken modulo 2^31 - 1 (0 becoming 1).
int ResetRandomSeed(lua_State* L) {
  // The fraction is dropped before the modulo: 3.9 seeds as 3.
  double const dSeed = std::trunc(static_cast<double>(Arg(L, 1)));
  double dInCycle = std::isnan(dSeed) ? 0.0 : std::fmod(dSeed, 2147483647.0);
  // fmod keeps the sign of the seed, so negative results are moved up by one modulus: -5 becomes
  // 2147483642.
  if (dInCycle < 0.0) dInCycle += 2147483647.0;
  // Seeds 0 and 1 therefore start the same sequence.
  Math::SetRandomSeed(dInCycle == 0.0 ? 1 : static_cast<int>(dInCycle));
  return 0;
}

// The bounds go on in the order given; nothing here swaps them when nMin is above nMax.
int Random(lua_State* L) { return Push(L, Math::Rand(Arg(L, 1), Arg(L, 2))); }

int GaussianRandom(lua_State* L) { return Push(L, Math::GaussianRand(Arg(L, 1), Arg(L, 2))); }

// Two arguments do not fit InDouble, so the widening and the rounding back are spelled out. A
// negative base with a fractional power, such as pow(-8, 0.5), gives NaN.
int Pow(lua_State* L) {
  return Push(L, static_cast<float>(std::pow(static_cast<double>(Arg(L, 1)), static_cast<double>(Arg(L, 2)))));
}

// Rounds towards minus infinity: -1.5 gives -2, where ceil gives -1 and trunc with 0 decimals -1.
int Floor(lua_State* L) { return Push(L, InDouble(std::floor, Arg(L, 1))); }
int Ceil(lua_State* L) { return Push(L, InDouble(std::ceil, Arg(L, 1))); }

// A negative count of decimals is a huge unsigned one: its power of ten is infinite and the result
// NaN, which scripts have always seen.
int Trunc(lua_State* L) {
  float const fValue = Arg(L, 1);
  unsigned int const iDecimals = B::ReadUnsigned(L, 2);
  // With no decimals the value needs no scaling, which spares it the rounding of a multiplication
  // and a division.
  if (iDecimals == 0) return Push(L, std::trunc(fValue));
  float const p = static_cast<float>(std::pow(10.0, static_cast<double>(iDecimals)));
  float const y = fValue * p;
  // The sign chooses floor or ceil so that both move towards zero. For -1.239 and 2 decimals p is
  // 100, y about -123.9, its ceil -123, and the result -1.23; floor would have given -1.24.
  return Push(L, (fValue >= 0.0f ? std::floor(y) : std::ceil(y)) / p);
}

int RoundToNearestInteger(lua_State* L) { return Push(L, Math::GetNearestInteger(Arg(L, 1))); }

// Ties go to the lower power, and 0 to 1.
int RoundToNearestPowerOfTwo(lua_State* L) {
  // Read as an unsigned integer, unlike the float arguments of most bindings here.
  unsigned int const n = B::ReadUnsigned(L, 1);
  unsigned int iResult;
  // Zero is answered here and does not reach the search for a power of two.
  if (n == 0) iResult = 1;
  else iResult = Math::GetNearestPowerOf2(n, false);
  B::PushUnsigned(L, iResult);
  return 1;
}

// 0 gives -0, as scripts have always seen it.
int Abs(lua_State* L) {
  float const v = Arg(L, 1);
  // The -0 compares equal to 0, but dividing 1 by it gives minus infinity.
  return Push(L, v > 0.0f ? v : -v);
}

// The result takes the sign of the first argument: mod(-7, 3) is -1, not 2.
int Mod(lua_State* L) {
  float const a = Arg(L, 1), b = Arg(L, 2);
  // A divisor this close to zero answers 0, where fmod by zero would give NaN.
  if (std::fabs(b) < 1e-6f) return Push(L, 0.0f);
  return Push(L, static_cast<float>(std::fmod(static_cast<double>(a), static_cast<double>(b))));
}

// Negative arguments are raised to 0, so they give minus infinity like 0 itself, and not NaN.
int Log(lua_State* L) {
  float const v = Arg(L, 1);
  return Push(L, InDouble(std::log, v < 0.0f ? 0.0f : v));
}

// Same treatment of negatives as Log, in base 10: 1000 gives 3.
int Log10(lua_State* L) {
  float const v = Arg(L, 1);
  return Push(L, InDouble(std::log10, v < 0.0f ? 0.0f : v));
}

using namespace MathBindings;

// Each record holds the script name, the function, then the names of its results and of its
// arguments. The argument names follow the stack positions the function reads, so the two must
// change together. The spline, ray and vector functions come from MathBindings.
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
// Adding or removing a record stops the build until this count is changed too, so a binding cannot
// vanish unnoticed.
static_assert(sizeof(kFunctions) / sizeof(kFunctions[0]) == 41);

// Their bits, not a literal to round: the largest finite float, 1e-6 and pi as floats.
ScriptAPIConstant const kConstants[] = {
    {"kInfinity", ScriptAPIConstant::kTypeNumber, {0x7F7FFFFFu}, 0},
    {"kEpsilon", ScriptAPIConstant::kTypeNumber, {0x358637BDu}, 0},
    {"kPi", ScriptAPIConstant::kTypeNumber, {0x40490FDBu}, 0},
};

}  // namespace

// Taken from the table's size, so it follows the table by itself.
unsigned int AIScriptAPI_Math::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

unsigned int AIScriptAPI_Math::GetConstantCount() const { return sizeof(kConstants) / sizeof(kConstants[0]); }

// The index is not checked: the caller keeps it below GetFunctionCount.
ScriptAPIFunction const* AIScriptAPI_Math::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

ScriptAPIConstant const* AIScriptAPI_Math::GetConstantAt(unsigned int iIndex) const { return &kConstants[iIndex]; }

}  // namespace Veldra::EngineCore
