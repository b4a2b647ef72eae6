/*
 * Computes the scalar functions declared in Math.h. The plain ones pass straight to the standard
 * library's float overloads, so input outside their domain comes back as NaN or infinity, while
 * the fast ones trade accuracy for a few multiplications. Results depend on the arguments alone.
 * The processor flags are the only state defined here, and no function below writes them.
 */
#include "LowLevel/Core/Math.h"

#include <cstdint>
#include <cstring>

#include "Platform/Processor.h"

namespace Veldra::EngineCore {

bool Math::bSupportSSE = false;
bool Math::bSupportVFP = false;
bool Math::bSupportVFPU = false;
bool Math::bSupportNEON = false;

float Math::Sqrt(float x) { return std::sqrt(x); }

// The test is also false for negative numbers and NaN, so they give 0 too.
float Math::RSqrt(float x) { return x > 1e-10f ? 1.0f / std::sqrt(x) : 0.0f; }

// The magic constant seeds the Newton step with a first guess read off the exponent bits; it is the
// value the engine has always used, so every consumer of the approximation sees the same numbers.
float Math::FastRSqrt(float x) {
  std::int32_t i;
  std::memcpy(&i, &x, sizeof i);
  i = 1597463174 - (i >> 1);
  float y;
  std::memcpy(&y, &i, sizeof y);
  return y * (1.5f - 0.5f * x * y * y);
}

// Zero gives about 5e-20, not 0, because FastRSqrt(0) stays finite at about 2e19.
float Math::FastSqrt(float x) { return 1.0f / FastRSqrt(x); }

float Math::Power(float a, float b) { return std::pow(a, b); }
float Math::Mod(float a, float b) { return std::fmod(a, b); }
float Math::Log(float x) { return std::log(x); }
float Math::Log10(float x) { return std::log10(x); }
float Math::Sin(float x) { return std::sin(x); }
float Math::Cos(float x) { return std::cos(x); }
float Math::Tan(float x) { return std::tan(x); }
float Math::ASin(float x) { return std::asin(x); }
float Math::ACos(float x) { return std::acos(x); }
float Math::ATan(float x) { return std::atan(x); }
float Math::ATan2(float y, float x) { return std::atan2(y, x); }
float Math::Ceil(float x) { return std::ceil(x); }
float Math::Floor(float x) { return std::floor(x); }

// A parabola through the zeros and peaks of the sine, then a correction blending in its signed
// square: pi/6 gives 0.5556 first and 0.5 after.
float Math::FastSin(float x) {
  float y = 1.2732395f * x - 0.4052847f * x * Abs(x);
  return y + 0.225f * (y * Abs(y) - y);
}

// The shift can leave FastSin's range, hence the wrap: pi becomes 3pi/2, then -pi/2, giving -1.
float Math::FastCos(float x) {
  float a = x + kHalfPi;
  if (a > kPi) a -= kTwoPi;
  return FastSin(a);
}

float Math::WrapBetweenMinusPiAndPi(float x) {
  // The remainder keeps the sign of x and stays within one turn of 0, so a single correction is
  // enough: 4 becomes about -2.283.
  float a = std::fmod(x, kTwoPi);
  if (a < -kPi) return a + kTwoPi;
  if (a > kPi) return a - kTwoPi;
  return a;
}

float Math::GetNearestInteger(float x) {
  float f = std::floor(x);
  return (x - f > 0.5f) ? f + 1.0f : f;
}

float Math::Round(float x, int decimals) {
  if (decimals == 0) return GetNearestInteger(x);
  float p = std::pow(10.0f, static_cast<float>(decimals));
  float y = x * p;
  float f = std::floor(y);
  return ((y - f > 0.5f) ? f + 1.0f : f) / p;
}

float Math::Trunc(float x, int decimals) {
  if (decimals == 0) return x >= 0.0f ? std::floor(x) : std::ceil(x);
  float p = std::pow(10.0f, static_cast<float>(decimals));
  float y = x * p;
  return (y >= 0.0f ? std::floor(y) : std::ceil(y)) / p;
}

bool Math::IsInteger(float x) {
  float t = x > 0.0f ? std::floor(x) : std::ceil(x);
  return Abs(x - t) < kEpsilon;
}

unsigned int Math::GetNextPowerOf2(unsigned int n) {
  if (n < 2) return 2;
  // Without this return, p would wrap to 0 in the loop below and never exceed n.
  if (n >= 0x80000000u) return 0x80000000u;
  unsigned int p = 2;
  while (p <= n) p <<= 1;
  return p;
}

unsigned int Math::GetPrevPowerOf2(unsigned int n) {
  // Also keeps 0 away from the loop, where n - 1 would wrap to the largest value.
  if (n <= 2) return 1;
  unsigned int p = 1;
  // Stops at the highest power of two below n; the doubling cannot wrap because n - 1 < 2^32.
  while (p <= (n - 1) >> 1) p <<= 1;
  return p;
}

// Ties fall midway between neighbours: 6 is 2 away from both 4 and 8. Above 2^31 both neighbours
// are 2^31, so the wrapped distance does not matter.
unsigned int Math::GetNearestPowerOf2(unsigned int n, bool roundUp) {
  if (IsPowerOf2(n)) return n;
  unsigned int lower = GetPrevPowerOf2(n);
  unsigned int upper = GetNextPowerOf2(n);
  unsigned int toLower = n - lower;
  unsigned int toUpper = upper - n;
  if (toUpper < toLower) return upper;
  if (toLower < toUpper) return lower;
  return roundUp ? upper : lower;
}

bool Math::SupportSSE_NotInline() { return bSupportSSE; }
bool Math::SupportVFP_NotInline() { return bSupportVFP; }
bool Math::SupportVFPU_NotInline() { return bSupportVFPU; }
bool Math::SupportNEON_NotInline() { return bSupportNEON; }

// Asks afresh and leaves bSupportSSE as it is.
bool Math::DetectSSE() { return Platform::Processor::HasSSE(); }

}  // namespace Veldra::EngineCore
