// The `math` package's operations. Every argument and result is a 32-bit float; the library
// functions run in double precision on the float argument and round back.

#include "HighLevel/Scripting/Math/AIScriptAPI_Math_Operations.h"

#include <cmath>

#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Plane.h"
#include "LowLevel/Core/Ray3.h"
#include "LowLevel/Core/Sphere.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore::MathOperations {

namespace {

constexpr float kDegreesToRadians = ScriptBinding::kDegreesToRadians;
constexpr float kRadiansToDegrees = ScriptBinding::kRadiansToDegrees;

// A library function of double precision on a float, rounded back.
float InDouble(double (*pFunction)(double), float fValue) {
  return static_cast<float>(pFunction(static_cast<double>(fValue)));
}

// The point at the hit's squared distance from the origin, along the segment.
Vector3 HitPoint(Ray3 const& oRay, float fSqrDistance) {
  return oRay.GetOrigin() + oRay.GetDirection() * Math::Sqrt(fSqrDistance);
}

}  // namespace

float Clamp(float fValue, float fMin, float fMax) {
  if (!(fValue > fMin)) return fMin;
  return !(fValue < fMax) ? fMax : fValue;
}

float Interpolate(float fSrc, float fDst, float fFactor) {
  float const f = !(fFactor > 0.0f) ? 0.0f : (fFactor < 1.0f ? fFactor : 1.0f);
  return fSrc + (fDst - fSrc) * f;
}

float Sin(float fDegrees) { return InDouble(std::sin, fDegrees * kDegreesToRadians); }
float Cos(float fDegrees) { return InDouble(std::cos, fDegrees * kDegreesToRadians); }
float Tan(float fDegrees) { return InDouble(std::tan, fDegrees * kDegreesToRadians); }
float ASin(float fValue) { return InDouble(std::asin, fValue) * kRadiansToDegrees; }
float ACos(float fValue) { return InDouble(std::acos, fValue) * kRadiansToDegrees; }
float ATan(float fValue) { return InDouble(std::atan, fValue) * kRadiansToDegrees; }

float ATan2(float fY, float fX) {
  return static_cast<float>(std::atan2(static_cast<double>(fY), static_cast<double>(fX))) * kRadiansToDegrees;
}

float Min(float a, float b) { return b > a ? a : b; }
float Max(float a, float b) { return b < a ? a : b; }
float Sqrt(float fValue) { return InDouble(std::sqrt, fValue); }
float Pow(float fValue, float fPower) {
  return static_cast<float>(std::pow(static_cast<double>(fValue), static_cast<double>(fPower)));
}
float Floor(float fValue) { return InDouble(std::floor, fValue); }
float Ceil(float fValue) { return InDouble(std::ceil, fValue); }

// A negative count of decimals is a huge unsigned one: its power of ten is infinite and the result
// NaN, which scripts have always seen.
float Trunc(float fValue, unsigned int iDecimals) {
  if (iDecimals == 0) return std::trunc(fValue);
  float const p = static_cast<float>(std::pow(10.0, static_cast<double>(iDecimals)));
  float const y = fValue * p;
  return (fValue >= 0.0f ? std::floor(y) : std::ceil(y)) / p;
}

float RoundToNearestInteger(float fValue) { return Math::GetNearestInteger(fValue); }

unsigned int RoundToNearestPowerOfTwo(unsigned int n) { return Math::GetNearestPowerOf2(n, false); }

float Abs(float fValue) { return fValue > 0.0f ? fValue : -fValue; }

float Mod(float a, float b) {
  if (std::fabs(b) < 1e-6f) return 0.0f;
  return static_cast<float>(std::fmod(static_cast<double>(a), static_cast<double>(b)));
}

float Log(float fValue) { return InDouble(std::log, fValue < 0.0f ? 0.0f : fValue); }
float Log10(float fValue) { return InDouble(std::log10, fValue < 0.0f ? 0.0f : fValue); }

// The generator's cycle is 1 to 2^31 - 2: 2^31 - 1 would repeat itself for ever and a negative
// state would make random leave its bounds, so the seed is taken modulo 2^31 - 1 (0 becoming 1). A
// seed with no finite value (NaN, infinities) seeds as 0 does.
void ResetRandomSeed(float fSeed) {
  double const dSeed = std::trunc(static_cast<double>(fSeed));
  double dInCycle = std::isfinite(dSeed) ? std::fmod(dSeed, 2147483647.0) : 0.0;
  if (dInCycle < 0.0) dInCycle += 2147483647.0;
  Math::SetRandomSeed(dInCycle == 0.0 ? 1 : static_cast<int>(dInCycle));
}

float Random(float fMin, float fMax) { return Math::Rand(fMin, fMax); }
float GaussianRandom(float fCenter, float fRadius) { return Math::GaussianRand(fCenter, fRadius); }

bool IntersectRayPlane(Ray3 const& oRay, Vector3 const& vNormal, float fDistance, Vector3& vHit) {
  Plane const oPlane(vNormal, fDistance);
  float fSqrDistance = 0.0f;
  if (!oRay.Intersect(oPlane, fSqrDistance, false)) return false;
  vHit = HitPoint(oRay, fSqrDistance);
  return true;
}

bool IntersectRaySphere(Ray3 const& oRay, Vector3 const& vCenter, float fRadius, Vector3& vHit) {
  Sphere const oSphere(vCenter, fRadius);
  float fSqrDistance = 0.0f;
  if (!oRay.Intersect(oSphere, fSqrDistance)) return false;
  vHit = HitPoint(oRay, fSqrDistance);
  return true;
}

bool IntersectRayAABox(Ray3 const& oRay, Vector3 const& vMin, Vector3 const& vMax, Vector3& vHit) {
  Box const oBox(vMin, vMax);
  float fSqrDistance = 0.0f;
  if (!oRay.Intersect(oBox, fSqrDistance)) return false;
  vHit = HitPoint(oRay, fSqrDistance);
  return true;
}

Vector3 VectorInterpolate(Vector3 const& a, Vector3 const& b, float fFactor) { return a + (b - a) * fFactor; }

}  // namespace Veldra::EngineCore::MathOperations
