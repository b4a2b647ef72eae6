// The members of Math that keep state or need more than a line: start-up, the two random generators,
// the cubic basis functions, the polygon area and the oriented-box overlap test.

#include <cmath>
#include <cstdint>
#include <limits>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "Platform/Clock.h"

namespace Veldra::EngineCore {

std::atomic<int> Math::iRandomSeed{1};
unsigned int Math::iGaussianSeed = 1;

namespace {

constexpr std::int32_t kModulus = 2147483647;  // 2^31 - 1
constexpr std::int32_t kMultiplier = 16807;
constexpr std::int32_t kQuotient = 127773;  // kModulus div kMultiplier
constexpr std::int32_t kRemainder = 2836;   // kModulus mod kMultiplier
constexpr double kTwoToMinus31 = 1.0 / 2147483648.0;

// The low 31 bits of the calendar clock, never 0.
int ClockSeed() {
  int seed = static_cast<int>(Platform::Clock::GetCalendarSeconds() & 0x7FFFFFFF);
  return seed == 0 ? 1 : seed;
}

unsigned int XorShift(unsigned int x) {
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  return x;
}

float ClampUnit(float t) {
  if (!(t > 0.0f)) return 0.0f;
  if (!(t < 1.0f)) return 1.0f;
  return t;
}

}  // namespace

bool Math::Init() {
  bSupportSSE = DetectSSE();
  // Inside Math, plain `Log` names the logarithm.
  if (bSupportSSE) {
    ::Veldra::EngineCore::Log::Message(kLogCategoryNone, "SSE Processor detected. Using fast math function");
  }
  iRandomSeed = ClockSeed();
  iGaussianSeed = static_cast<unsigned int>(ClockSeed());
  for (int i = 0; i < 8; ++i) NextRandom();
  return true;
}

int Math::FloatToInt(float x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (x <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(x);
}

void Math::SetRandomSeed(int seed) { iRandomSeed = seed == 0 ? 1 : seed; }

// Schrage's method keeps the product inside 32 bits. For states up to 127773 the plain product fits;
// a state outside the generator's range (the caller's error) takes the same branch with 32-bit
// wrap-around, computed unsigned so the result is defined.
int Math::NextRandom() {
  std::int32_t iOld = iRandomSeed.load(std::memory_order_relaxed);
  std::int32_t s;
  do {
    s = iOld;
    if (s > kQuotient) {
      s = kMultiplier * (s % kQuotient) - kRemainder * (s / kQuotient);
      if (s <= 0) s += kModulus;
    } else {
      s = static_cast<std::int32_t>(static_cast<std::uint32_t>(s) * static_cast<std::uint32_t>(kMultiplier)) %
          kModulus;
    }
  } while (!iRandomSeed.compare_exchange_weak(iOld, s, std::memory_order_relaxed));
  return s;
}

float Math::Rand() { return static_cast<float>(NextRandom() * kTwoToMinus31); }

float Math::Rand(float max) { return max * static_cast<float>(NextRandom() * kTwoToMinus31); }

float Math::Rand(float min, float max) {
  if (Abs(max - min) < 0.000001f) return min;
  return min + (max - min) * static_cast<float>(NextRandom() * kTwoToMinus31);
}

void Math::SetGaussianRandomSeed(int seed) { iGaussianSeed = seed == 0 ? 1u : static_cast<unsigned int>(seed); }

// Three successive xorshift states give three pairwise sums, each about uniform in [-1, 1]; their mean
// is bell-shaped and never leaves [-1, 1].
float Math::GaussianRand(float mean, float deviation) {
  unsigned int s0 = iGaussianSeed;
  unsigned int s1 = XorShift(s0);
  unsigned int s2 = XorShift(s1);
  unsigned int s3 = XorShift(s2);
  iGaussianSeed = s3;
  double a = static_cast<std::int32_t>(s0 + s1) / double(kModulus);
  double b = static_cast<std::int32_t>(s1 + s2) / double(kModulus);
  double c = static_cast<std::int32_t>(s2 + s3) / double(kModulus);
  return static_cast<float>(mean + deviation * (a + b + c) / 3.0);
}

float Math::EvaluateBSpline(float p0, float p1, float p2, float p3, float t) {
  t = ClampUnit(t);
  float t2 = t * t;
  float t3 = t2 * t;
  float u = 1.0f - t;
  return u * u * u * p0 + (21.0f * t3 / 12.0f - 9.0f * t2 / 2.0f + 3.0f * t) * p1 +
         (3.0f * t2 / 2.0f - 11.0f * t3 / 12.0f) * p2 + (t3 / 6.0f) * p3;
}

float Math::EvaluateBezier(float p0, float p1, float p2, float p3, float t) {
  t = ClampUnit(t);
  float t2 = t * t;
  float t3 = t2 * t;
  return p0 + t * (3.0f * p1 - 3.0f * p0) + t2 * (3.0f * p0 - 6.0f * p1 + 3.0f * p2) +
         t3 * (3.0f * p1 - p0 - 3.0f * p2 + p3);
}

float Math::EvaluateCatmullRom(float p0, float p1, float p2, float p3, float t) {
  t = ClampUnit(t);
  float t2 = t * t;
  float t3 = t2 * t;
  return 0.5f * (2.0f * p1 + t * (p2 - p0) + t2 * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) +
                 t3 * (3.0f * p1 - p0 - 3.0f * p2 + p3));
}

float Math::Calculate3DPolygonArea(float const* points, unsigned int count) {
  if (count == 0) return 0.0f;
  float ax = 0.0f, ay = 0.0f, az = 0.0f;
  for (unsigned int i = 0, j = count - 1; i < count; j = i++) {
    float const* pi = points + 3 * i;
    float const* pj = points + 3 * j;
    ax += (pi[2] + pj[2]) * (pi[1] - pj[1]) * 0.5f;
    ay += (pi[2] - pj[2]) * (pi[0] + pj[0]) * 0.5f;
    az += (pi[1] + pj[1]) * (pi[0] - pj[0]) * 0.5f;
  }
  return std::sqrt(ax * ax + ay * ay + az * az);
}

// Fifteen candidate axes: A's three, B's three and the nine cross products. T is the offset of B's
// centre in A's frame and R[i][k] = A[i] . B[k], so every projection is a few products of them.
bool Math::TestOBBIntersection(float const* a, float const* centerA, float const* axesA, float const* b,
                               float const* centerB, float const* axesB) {
  float R[3][3], absR[3][3], T[3];
  float offset[3] = {centerB[0] - centerA[0], centerB[1] - centerA[1], centerB[2] - centerA[2]};
  for (int i = 0; i < 3; ++i) {
    float const* ai = axesA + 3 * i;
    T[i] = offset[0] * ai[0] + offset[1] * ai[1] + offset[2] * ai[2];
    for (int k = 0; k < 3; ++k) {
      float const* bk = axesB + 3 * k;
      R[i][k] = ai[0] * bk[0] + ai[1] * bk[1] + ai[2] * bk[2];
      absR[i][k] = std::fabs(R[i][k]);
    }
  }
  for (int i = 0; i < 3; ++i) {
    float rb = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
    if (std::fabs(T[i]) > a[i] + rb) return false;
  }
  for (int k = 0; k < 3; ++k) {
    float ra = a[0] * absR[0][k] + a[1] * absR[1][k] + a[2] * absR[2][k];
    float t = T[0] * R[0][k] + T[1] * R[1][k] + T[2] * R[2][k];
    if (std::fabs(t) > ra + b[k]) return false;
  }
  // A[i] x B[k], with (i1, i2) and (k1, k2) the other two indices in cyclic order.
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int k = 0; k < 3; ++k) {
      int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
      float ra = a[i1] * absR[i2][k] + a[i2] * absR[i1][k];
      float rb = b[k1] * absR[i][k2] + b[k2] * absR[i][k1];
      if (std::fabs(T[i2] * R[i1][k] - T[i1] * R[i2][k]) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace Veldra::EngineCore
