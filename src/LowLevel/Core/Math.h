#pragma once
// Scalar helpers every subsystem uses: clamping, tolerant comparisons, guarded reciprocals, rounding at
// a number of decimals, powers of two, trigonometry in radians with fast approximations, and the
// processor feature flags that choose the four-wide paths of Matrix44.
//
// Angles are radians. Comparisons that take an epsilon are strict. Nothing here reports an error:
// degenerate input gives the result each member states.
//
// The two random generators keep their state in statics; every draw advances the shared state, so
// any user changes the sequence the others see. The uniform generator is also drawn from by the
// particle updater thread: its state is an atomic advanced by compare-and-swap, so draws from two
// threads take distinct consecutive values of the one sequence.

#include <atomic>
#include <cmath>

namespace Veldra::EngineCore {

class Math {
public:
  // Single-precision constants; the wrapping and the fast approximations use exactly these values.
  static constexpr float kPi = 3.14159265358979f;
  static constexpr float kTwoPi = 6.28318530717959f;
  static constexpr float kHalfPi = 1.57079632679490f;
  static constexpr float kEpsilon = 1e-6f;

  Math& operator=(Math const&) { return *this; }

  // Kernel start-up, before anything draws a number: sets bSupportSSE from the processor (and says so
  // in the log) and seeds both generators from the calendar clock. Always true.
  static bool Init();

  // Lower bound tested first, so an inverted range answers min.
  static float Clamp(float v, float min, float max) { return v <= min ? min : (v >= max ? max : v); }
  // A fraction of 0 to 1 as a byte of 0 to 255, clamped; a value that is not a number gives 0, as
  // converting it would be undefined.
  static unsigned char FractionToByte(float f) {
    if (!(f > 0.0f)) return 0;
    if (f >= 1.0f) return 255;
    return static_cast<unsigned char>(f * 255.0f);
  }
  static float Min(float a, float b) { return b <= a ? b : a; }
  static float Max(float a, float b) { return b >= a ? b : a; }
  static float Min(float a, float b, float c) { return Min(Min(a, b), c); }
  static float Max(float a, float b, float c) { return Max(Max(a, b), c); }
  static float Min(float a, float b, float c, float d) { return Min(Min(a, b), Min(c, d)); }
  static float Max(float a, float b, float c, float d) { return Max(Max(a, b), Max(c, d)); }
  static float Avg(float a, float b) { return (a + b) * 0.5f; }
  static float Avg(float a, float b, float c) { return (a + b + c) / 3.0f; }
  static float Avg(float a, float b, float c, float d) { return (a + b + c + d) * 0.25f; }

  static float Abs(float x) { return std::fabs(x); }
  // 0 for zero (either sign) and NaN.
  static float Sgn(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }
  static float Sqr(float x) { return x * x; }
  static float Inv(float x) { return 1.0f / x; }
  static float InvIfNotNull(float x) { return Abs(x) < kEpsilon ? 0.0f : 1.0f / x; }
  static bool IsEqualEps(float a, float b, float eps) { return Abs(a - b) < eps; }
  static bool IsNullEps(float a, float eps) { return Abs(a) < eps; }

  static float Sqrt(float x);
  // 0 for x at or below 1e-10.
  static float RSqrt(float x);
  // Bit-level approximations with one Newton step (relative error about 1e-3).
  static float FastSqrt(float x);
  static float FastRSqrt(float x);
  static float Power(float a, float b);
  // Remainder with the sign of a.
  static float Mod(float a, float b);
  static float Log(float x);
  static float Log10(float x);
  static float Sin(float x);
  static float Cos(float x);
  static float Tan(float x);
  static float ASin(float x);
  static float ACos(float x);
  static float ATan(float x);
  static float ATan2(float y, float x);
  // Parabolic approximations, valid for arguments in [-pi, pi].
  static float FastSin(float x);
  static float FastCos(float x);
  static float DegToRad(float d) { return d * 0.017453292f; }
  static float RadToDeg(float r) { return r * 57.29578f; }
  static float WrapBetweenMinusPiAndPi(float a);
  static float Ceil(float x);
  static float Floor(float x);

  // Halves round down: 2.5 gives 2, -2.5 gives -3.
  static float GetNearestInteger(float x);
  // Rounds at `decimals` places with the same halves-down rule, in single precision throughout.
  static float Round(float x, int decimals);
  // Toward zero at `decimals` places.
  static float Trunc(float x, int decimals);
  // Within 1e-6 of the value truncated toward zero (so 2.9999998f, the float just below 3, is not;
  // 3.0000004f is).
  static bool IsInteger(float x);

  static bool IsPowerOf2(unsigned int n) { return n != 0 && (n & (n - 1)) == 0; }
  // Strictly greater; 2 below 2. No 32-bit power of two exceeds 2^31, so inputs from 2^31 up
  // answer 2^31.
  static unsigned int GetNextPowerOf2(unsigned int n);
  // Strictly less; 1 at or below 2.
  static unsigned int GetPrevPowerOf2(unsigned int n);
  // The nearer neighbour (distances unsigned, so 0 gives 2); a tie goes up when roundUp is set.
  static unsigned int GetNearestPowerOf2(unsigned int n, bool roundUp);

  // Feature flags, written once at kernel start and read afterwards. Only SSE exists on this
  // platform; tests may clear bSupportSSE to run the scalar paths.
  static bool SupportSSE() { return bSupportSSE; }
  static bool SupportVFP() { return false; }
  static bool SupportVFPU() { return false; }
  static bool SupportNEON() { return false; }
  static bool SupportSSE_NotInline();
  static bool SupportVFP_NotInline();
  static bool SupportVFPU_NotInline();
  static bool SupportNEON_NotInline();
  // Asks the processor itself (CPUID leaf 1, EDX bit 25).
  static bool DetectSSE();
  static bool DetectVFP() { return false; }
  static bool DetectVFPU() { return false; }
  static bool DetectNEON() { return false; }

  // Float to integer for values that come from outside: truncation toward zero, saturated to the int
  // range, and 0 for NaN, so no input is undefined.
  static int FloatToInt(float x);

  // Uniform numbers: the minimal-standard generator, state = state * 16807 mod (2^31 - 1). A seed of
  // 0 becomes 1; other seeds outside 1 to 2147483646 are not brought into range.
  static void SetRandomSeed(int seed);
  // The next raw value, 1 to 2147483646 for a seed in range.
  static int NextRandom();
  // NextRandom * 2^-31 rounded to float: (0, 1], the largest raw values rounding to exactly 1.
  static float Rand();
  static float Rand(float max);
  // min when the bounds are within 1e-6 (and then the generator does not advance); the bounds are not
  // ordered, so max below min gives values between them all the same.
  static float Rand(float min, float max);
  // Bell-shaped numbers within mean +- deviation, from a xorshift generator of their own; a seed of 0
  // becomes 1 so the state cannot stick at 0.
  static void SetGaussianRandomSeed(int seed);
  static float GaussianRand(float mean, float deviation);

  // Cubic basis functions over four control values; t is clamped to [0, 1] first. The B-spline is the
  // first span of a clamped uniform cubic B-spline (it starts at p0); Catmull-Rom runs from p1 to p2.
  static float EvaluateBSpline(float p0, float p1, float p2, float p3, float t);
  static float EvaluateBezier(float p0, float p1, float p2, float p3, float t);
  static float EvaluateCatmullRom(float p0, float p1, float p2, float p3, float t);
  // The forms over a whole list of values are not implemented and answer 0.
  static float EvaluateBSpline(float const* values, unsigned int count, float t) { return 0.0f; }
  static float EvaluateBezier(float const* values, unsigned int count, float t) { return 0.0f; }
  static float EvaluateCatmullRom(float const* values, unsigned int count, float t) { return 0.0f; }

  // Area of a planar polygon given as `count` points of three consecutive floats (Newell's method),
  // whatever its winding.
  static float Calculate3DPolygonArea(float const* points, unsigned int count);
  // Separating-axis test of two oriented boxes: extents and centres are three floats, axes three unit
  // vectors of three floats. No tolerance: touching boxes overlap.
  static bool TestOBBIntersection(float const* extentsA, float const* centerA, float const* axesA,
                                  float const* extentsB, float const* centerB, float const* axesB);

  static bool bSupportSSE;
  static bool bSupportVFP;
  static bool bSupportVFPU;
  static bool bSupportNEON;

private:
  static std::atomic<int> iRandomSeed;
  static unsigned int iGaussianSeed;
};

}  // namespace Veldra::EngineCore
