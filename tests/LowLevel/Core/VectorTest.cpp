/*
 * Checks the two-, three- and four-component vectors with small worked values, chiefly where the
 * types differ or a divisor comes near zero. Results that should come out exactly are compared
 * with ==, rounded ones within a tolerance. Rotation is also compared with the quaternion over
 * many random inputs. The logging test goes through a callback and a global list, which it has to
 * set up and detach itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Core/Vector4.h"

namespace Veldra::EngineCore {
namespace {

constexpr float kPi = 3.14159265f;

void ExpectNear(Vector3 const& got, Vector3 const& expected, float tolerance) {
  EXPECT_NEAR(got.x, expected.x, tolerance);
  EXPECT_NEAR(got.y, expected.y, tolerance);
  EXPECT_NEAR(got.z, expected.z, tolerance);
}

TEST(VectorTest, Vector3NormalizeZeroesAtOrBelowTheThreshold) {
  struct Case {
    Vector3 in, out;
  };
  Case const cases[] = {
      {Vector3(1e-6f, 0, 0), Vector3(0, 0, 0)},  // squared length 1e-12
      {Vector3(2e-5f, 0, 0), Vector3(1, 0, 0)},  // squared length 4e-10
      {Vector3(0, 0, 0), Vector3(0, 0, 0)},
      {Vector3(0, -3, 4), Vector3(0, -0.6f, 0.8f)},
  };
  for (Case const& c : cases) {
    Vector3 v = c.in;
    // Normalize changes the vector and also returns it, hence the copy of the constant row.
    ExpectNear(v.Normalize(), c.out, 1e-6f);
  }
  Vector3 v(0, 3, 4);
  // The length is 5, so each component is doubled.
  ExpectNear(v.SetLength(10), Vector3(0, 6, 8), 1e-5f);
  Vector3 tiny(1e-6f, 0, 0);
  // SetLength has the same threshold: a vector too short to have a direction becomes zero, not 10
  // long.
  EXPECT_TRUE(tiny.SetLength(10).IsNull());
}

TEST(VectorTest, Vector2NormalizeAddsTheConstantFirst) {
  Vector2 a(3, 4);
  a.Normalize();
  EXPECT_NEAR(a.x, 0.6f, 1e-6f);
  EXPECT_NEAR(a.y, 0.8f, 1e-6f);
  Vector2 b(1e-5f, 0);
  b.Normalize();
  EXPECT_NEAR(b.x, 0.70710677f, 1e-4f);  // divided by sqrt(2e-10), not by its length
  Vector2 c(1e-9f, 0);
  // The squared length 1e-18 vanishes beside the added constant. The result must be exactly zero,
  // not the 1e-4 that a plain division by the root would leave.
  EXPECT_TRUE(c.Normalize().IsNull());
  Vector2 d(0, 0);
  EXPECT_TRUE(d.Normalize().IsNull());
  Vector2 e(0, 2);
  EXPECT_NEAR(e.SetLength(5).y, 5.0f, 1e-5f);
}

TEST(VectorTest, DivisionGuardsDifferByType) {
  Vector4 q = Vector4(1, 2, 3, 4) / Vector4(2, 0, 1e-7f, -4);
  // Divisors of 0 and 1e-7 give 0 instead of a huge value, while -4 divides normally, so the guard
  // looks at the magnitude.
  EXPECT_EQ(q, Vector4(0.5f, 0, 0, -1));
  EXPECT_TRUE((Vector4(1, 1, 1, 1) / 1e-7f).IsNull());
  // Vector3 has no such guard: the same divisor gives 1e7, and the division by a zero component
  // below gives infinity.
  Vector3 big = Vector3(1, 1, 1) / 1e-7f;
  EXPECT_NEAR(big.x, 1e7f, 1.0f);
  Vector4 compound(1, 1, 1, 1);
  compound /= 0.5f;
  EXPECT_EQ(compound, Vector4(2, 2, 2, 2));
  Vector3 plain(1, 2, 3);
  plain /= Vector3(1, 0, 3);
  EXPECT_TRUE(std::isinf(plain.y));
}

TEST(VectorTest, ComparisonsAndNullTests) {
  // The difference must be smaller than the tolerance, so with a tolerance of 0 even equal vectors
  // do not match.
  EXPECT_FALSE(Vector3(1, 2, 3).IsEqualTo(Vector3(1, 2, 3), 0.0f));
  EXPECT_FALSE(Vector3(1, 0, 0).IsEqualTo(Vector3(1.5f, 0, 0), 0.5f));  // strict
  EXPECT_TRUE(Vector3(1, 0, 0).IsEqualTo(Vector3(1.25f, 0, 0), 0.5f));
  // The fourth component counts as well: here it alone differs, by 1.
  EXPECT_FALSE(Vector4(0, 0, 0, 1).IsEqualTo(Vector4(0, 0, 0, 2), 0.5f));
  EXPECT_TRUE(Vector3(-0.0f, 0, 0).IsNull());
  EXPECT_TRUE(Vector3(0.9999995f, 0, 0).IsEqualToXAxis(1e-6f));
  EXPECT_FALSE(Vector3(0, 1, 0).IsEqualToZAxis(0.5f));
  EXPECT_NE(Vector2(1, 2), Vector2(1, 3));
}

TEST(VectorTest, LeadingComponentsShareStorage) {
  Vector4 v(1, 2, 3, 4);
  // A reference to the leading components, not a copy, so writes through it change v.
  Vector3& xyz = v;
  xyz.z = 30;
  Vector2& xy = v;
  xy.x = 10;
  EXPECT_EQ(v, Vector4(10, 2, 30, 4));
  Vector3 p(5, 6, 7);
  static_cast<Vector2&>(p) += Vector2(1, 1);
  EXPECT_EQ(p, Vector3(6, 7, 7));
  // Relies on the components lying one after the other in memory.
  float const* raw = p;
  EXPECT_EQ(raw[2], 7.0f);
}

TEST(VectorTest, CrossReflectAndDistances) {
  EXPECT_EQ(Vector3(1, 0, 0).CrossProduct(Vector3(0, 1, 0)), Vector3(0, 0, 1));
  // The part along the normal is reversed: (1, -1, 0) + 2 * (0, 1, 0) = (1, 1, 0).
  EXPECT_EQ(Vector3(1, -1, 0).Reflect(Vector3(0, 1, 0)), Vector3(1, 1, 0));
  EXPECT_FLOAT_EQ(Vector3(0, 5, 0).DistToLine(Vector3(-1, 0, 0), Vector3(1, 0, 0)), 5.0f);
  // The line is unbounded: a point beyond b still measures to the line.
  EXPECT_FLOAT_EQ(Vector3(10, 3, 0).DistToLine(Vector3(0, 0, 0), Vector3(1, 0, 0)), 3.0f);
  EXPECT_FLOAT_EQ(Vector2(10, 3).DistToLine(Vector2(0, 0), Vector2(1, 0)), 3.0f);
  // Coincident line points measure to the point instead of dividing by zero.
  EXPECT_FLOAT_EQ(Vector3(1, 2, 2).DistToLine(Vector3(0, 0, 0), Vector3(0, 0, 0)), 3.0f);
  EXPECT_FLOAT_EQ(Vector2(4, 4).DistToLine(Vector2(1, 0), Vector2(1, 0)), 5.0f);
  EXPECT_FLOAT_EQ(Vector3(1, 2, 2).DistTo(Vector3(0, 0, 0)), 3.0f);
  EXPECT_FLOAT_EQ(Vector2(3, 4).SqrDistTo(Vector2(0, 0)), 25.0f);
}

TEST(VectorTest, ClosestPointOnSegment) {
  Vector3 a(1, 1, 1), b(4, 1, 1);
  // The nearest point of the line would be at x = 9, past the end, so it is held at b.
  EXPECT_EQ(Vector3(9, 5, 0).ClosestPointOnSegment(a, b), b);
  EXPECT_EQ(Vector3(1, 7, 3).ClosestPointOnSegment(a, b), a);
  EXPECT_EQ(Vector3(-2, 0, 0).ClosestPointOnSegment(a, b), a);
  ExpectNear(Vector3(2.5f, 9, -3).ClosestPointOnSegment(a, b), Vector3(2.5f, 1, 1), 1e-6f);
  // A segment without length answers with its one point and must not divide by zero.
  EXPECT_EQ(Vector3(5, 5, 5).ClosestPointOnSegment(a, a), a);
}

TEST(VectorTest, ClosestPointOnTriangleAnswersOnTheEdges) {
  Vector3 a(0, 0, 0), b(3, 0, 0), c(0, 3, 0);
  Vector3 centroid(1, 1, 0);
  // Only the edges count: the interior point is answered with the nearest edge point.
  ExpectNear(centroid.ClosestPointOnTriangle(a, b, c), Vector3(1.5f, 1.5f, 0), 1e-6f);
  // Equally near to a-b and c-a: the earlier edge wins.
  Vector3 b4(4, 0, 0), c4(0, 4, 0);
  // With corners at 4 the slanted edge is about 1.41 away and the other two are 1 away, so (0, 1,
  // 0) would be just as near.
  EXPECT_EQ(centroid.ClosestPointOnTriangle(a, b4, c4), Vector3(1, 0, 0));
  EXPECT_EQ(Vector3(-1, -1, 5).ClosestPointOnTriangle(a, b, c), a);
}

TEST(VectorTest, RotateAroundVectorIsRightHanded) {
  ExpectNear(Vector3(1, 0, 0).RotateAroundVector(Vector3(0, 0, 1), kPi / 2), Vector3(0, 1, 0), 1e-6f);
  ExpectNear(Vector3(0, 1, 0).RotateAroundVector(Vector3(1, 0, 0), kPi / 2), Vector3(0, 0, 1), 1e-6f);
  // The fixed seed gives the same inputs on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-1, 1);
  for (int i = 0; i < 200; ++i) {
    Vector3 axis(u(rng), u(rng), u(rng));
    // Done before the axis is used, so both ways of rotating get the same unit axis.
    axis.Normalize();
    float angle = u(rng) * kPi;
    Vector3 p(u(rng) * 5, u(rng) * 5, u(rng) * 5);
    Quaternion q;
    q.SetAxisAngle(axis, angle);
    ExpectNear(p.RotateAroundVector(axis, angle), q.TransformVector(p), 1e-5f);
  }
}

TEST(VectorTest, InsideEllipse) {
  Vector2 centre(1, 1), radii(2, 1);
  EXPECT_TRUE(Vector2(3, 1).InInsideEllipsoid(centre, radii));  // on the ellipse counts
  EXPECT_TRUE(Vector2(1, 2).InInsideEllipsoid(centre, radii));
  EXPECT_TRUE(Vector2(2, 1.5f).InInsideEllipsoid(centre, radii));
  // Inside the bounding box but outside the ellipse: 0.95² + 0.9² is about 1.71, above 1.
  EXPECT_FALSE(Vector2(2.9f, 1.9f).InInsideEllipsoid(centre, radii));
  // A radius of zero leaves nothing inside, not even the centre, and must not lead to a division
  // by zero.
  for (Vector2 p : {Vector2(0, 0), Vector2(0, 1), Vector2(0, 4)}) {
    EXPECT_FALSE(p.InInsideEllipsoid(Vector2(0, 0), Vector2(0, 5)));
  }
}

std::vector<std::string> gLogged;
// The callback is a plain function and carries no state, so the lines are collected in a global.
void RecordLine(int category, char const* text) { gLogged.push_back(std::to_string(category) + ":" + text); }

TEST(VectorTest, DebugPrintLogsTheComponentsInTheDebugCategory) {
  gLogged.clear();
  Log::SetMessageCallback(&RecordLine);
  Vector2(1.5f, -2).DebugPrint();
  Vector3(0.25f, 3, -4).DebugPrint();
  Vector4(1, 2, 3, 0.5f).DebugPrint();
  // Detached before the check, so that messages logged later do not reach the list.
  Log::SetMessageCallback(nullptr);
  std::vector<std::string> const expected = {"1:1.500000 -2.000000", "1:0.250000 3.000000 -4.000000",
                                             "1:1.000000 2.000000 3.000000 0.500000"};
  EXPECT_EQ(gLogged, expected);
}

}  // namespace
}  // namespace Veldra::EngineCore
