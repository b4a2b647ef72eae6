#pragma once
// The `math` package's operations, shared by its script bindings and its native callbacks so that a
// script and a plug-in get the same number for the same arguments. Single precision throughout;
// angles in degrees. The random operations use Math's shared generators.

namespace Veldra::EngineCore {

class Ray3;
class Vector3;

namespace MathOperations {

// The lower bound first, and NaN lands on it.
float Clamp(float fValue, float fMin, float fMax);
// The factor is held to 0..1 (NaN gives 0).
float Interpolate(float fSrc, float fDst, float fFactor);
float Sin(float fDegrees);
float Cos(float fDegrees);
float Tan(float fDegrees);
float ASin(float fValue);
float ACos(float fValue);
float ATan(float fValue);
float ATan2(float fY, float fX);
// The second value when it is not above (below) the first or when either is NaN.
float Min(float a, float b);
float Max(float a, float b);
float Sqrt(float fValue);
float Pow(float fValue, float fPower);
float Floor(float fValue);
float Ceil(float fValue);
// Toward zero, keeping that many decimals.
float Trunc(float fValue, unsigned int iDecimals);
// Halves go down: 2.5 gives 2, -2.5 gives -3.
float RoundToNearestInteger(float fValue);
// Ties go to the lower power; above 2^31 the answer is 2^31. 0 is the caller's: scripts and
// plug-ins have always seen different answers for it.
unsigned int RoundToNearestPowerOfTwo(unsigned int n);
// 0 gives -0.
float Abs(float fValue);
// 0 for a divisor of magnitude below 1e-6; otherwise with the sign of the dividend.
float Mod(float a, float b);
// Negative values are taken as 0, giving minus infinity.
float Log(float fValue);
float Log10(float fValue);
// The uniform generator's seed, the same value for every number in the same 2^31 - 1 cycle slot.
void ResetRandomSeed(float fSeed);
float Random(float fMin, float fMax);
float GaussianRandom(float fCenter, float fRadius);

// The first point where the segment meets the shape, from the segment's origin; false on a miss.
// Both sides of the plane count, and a plane beyond the segment's end is not hit.
bool IntersectRayPlane(Ray3 const& oRay, Vector3 const& vNormal, float fDistance, Vector3& vHit);
bool IntersectRaySphere(Ray3 const& oRay, Vector3 const& vCenter, float fRadius, Vector3& vHit);
// Only the box's centre and extents count, so its corners may come in either order.
bool IntersectRayAABox(Ray3 const& oRay, Vector3 const& vMin, Vector3 const& vMax, Vector3& vHit);
// Unlike the scalar interpolate, the factor is not limited: outside 0..1 it extrapolates.
Vector3 VectorInterpolate(Vector3 const& a, Vector3 const& b, float fFactor);

}  // namespace MathOperations
}  // namespace Veldra::EngineCore
