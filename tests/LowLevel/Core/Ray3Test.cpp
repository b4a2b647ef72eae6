/*
 * Fires ray segments at spheres, boxes, planes, triangles and cylinders, then checks the ray's own
 * accessors, its distance to points and its test against another line. Small helpers run one ray
 * against one volume and return the hit flag together with the squared distance; several of them
 * also demand that sibling overloads give the same flag. One table pairs these results with the
 * expected ones, and a single loop compares them. The distance starts from a sentinel, so a row
 * can also prove that a miss wrote nothing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "LowLevel/Core/Ray3.h"

namespace Veldra::EngineCore {
namespace {

// The sphere misses that find no entry hand out this value, the largest finite float, instead of
// leaving the distance alone.
constexpr float kLargestFloat = 3.4028235e38f;
constexpr float kUntouched = -12345.0f;  // an out value no test hands out
// Negative, so it cannot be mistaken for a real squared distance, and different from kUntouched,
// which rows do check.
constexpr float kAny = -1.0f;            // the distance is not checked

// The distance is kept even when hit is false, because some misses write it and the table checks
// that too.
struct Outcome {
  bool hit;
  float sqrDist;
};

// Two points give a segment from a to b; the second is an end point, not a direction.
Ray3 R(Vector3 a, Vector3 b) { return Ray3(a, b); }

Outcome WithSphere(Ray3 const& r, Sphere const& s) {
  Outcome o{false, kUntouched};
  o.hit = r.Intersect(s, o.sqrDist);
  EXPECT_EQ(r.Intersect(s), o.hit);
  return o;
}
Outcome WithBox(Ray3 const& r, Box const& b) {
  Outcome o{false, kUntouched};
  o.hit = r.Intersect(b, o.sqrDist);
  return o;
}
// With cull set, a ray that reaches the plane from behind its normal is a miss: from z = -5
// upwards against the normal (0, 0, 1) the answer is false, without culling it is true at 25.
Outcome WithPlane(Ray3 const& r, Plane const& p, bool cull) {
  Outcome o{false, kUntouched};
  o.hit = r.Intersect(p, o.sqrDist, cull);
  return o;
}
// The counter-clockwise triangle seen from +z, normal (0, 0, 1); every overload must agree.
Outcome WithTriangle(Ray3 const& r, bool cull) {
  // The corner order matters to the overloads that get no normal: (b - a) x (c - a) = (2, 0, 0) x
  // (1, 2, 0) = (0, 0, 4), the same side as n. Swapping two corners would turn the front into the
  // back and break the agreement under culling.
  Vector3 a(-1, -1, 0), b(1, -1, 0), c(0, 1, 0), n(0, 0, 1);
  Outcome o{false, kUntouched};
  o.hit = r.Intersect(a, b, c, n, o.sqrDist, cull);
  float computed = kUntouched;
  EXPECT_EQ(r.Intersect(a, b, c, computed, cull), o.hit);
  EXPECT_EQ(r.Intersect(a, b, c, n, cull), o.hit);
  EXPECT_EQ(r.Intersect(a, b, c, cull), o.hit);
  return o;
}
// Axis from (0, 0, -1) to (0, 0, 1), radius 1: the centre is the origin.
Outcome WithCylinder(Ray3 const& r) {
  // The distance expected for a cylinder runs to its centre: a start 5 away gives 25, although the
  // wall or cap is met after 4, which would give 16.
  Cylinder c(Vector3(0, 0, -1), Vector3(0, 0, 1), 1.0f);
  Outcome o{false, kUntouched};
  o.hit = r.Intersect(c, o.sqrDist);
  EXPECT_EQ(r.Intersect(c), o.hit);
  return o;
}

// The result is computed while the table is being built, so every ray has run before the first
// comparison; name tells which row failed there.
struct RayCase {
  char const* name;
  Outcome got;
  bool hit;
  float sqrDist;
};

TEST(Ray3Test, IntersectionTestsAgainstEveryVolume) {
  Sphere const unitSphere(Vector3(0, 0, 0), 1.0f);
  Box const unitBox(Vector3(-1, -1, -1), Vector3(1, 1, 1));
  // The plane z = 0, so the expected distance is the square of the starting height: 0.3 gives
  // 0.09.
  Plane const ground(Vector3(0, 0, 1), 0.0f);
  // Check the flag before using a distance. The sphere row ending at -1.5 is a miss and still
  // hands out 16, the entry at -1 being 4 from -5, and the triangle row at (0.9, 0.9) hands out 25
  // for the plane it crosses outside the corners.
  RayCase const cases[] = {
      {"sphere: through", WithSphere(R({-5, 0, 0}, {5, 0, 0}), unitSphere), true, 16},
      {"sphere: starting inside", WithSphere(R({0.5f, 0, 0}, {5, 0, 0}), unitSphere), true, 0},
      {"sphere: ending just before, entry still handed out", WithSphere(R({-5, 0, 0}, {-1.5f, 0, 0}), unitSphere),
       false, 16},
      {"sphere: tangent", WithSphere(R({-5, 1, 0}, {5, 1, 0}), unitSphere), false, kLargestFloat},
      {"sphere: behind the origin", WithSphere(R({5, 0, 0}, {10, 0, 0}), unitSphere), false, kLargestFloat},
      {"box: through", WithBox(R({-5, 0, 0}, {5, 0, 0}), unitBox), true, 16},
      {"box: wholly inside", WithBox(R({-0.5f, 0, 0}, {0.5f, 0, 0}), unitBox), true, 0},
      {"box: ending before it", WithBox(R({-5, 0, 0}, {-2, 0, 0}), unitBox), false, kAny},
      {"box: passing beside", WithBox(R({-5, 2, 0}, {5, 2, 0}), unitBox), false, kUntouched},
      {"box: pointing away", WithBox(R({-5, 0, 0}, {-6, 0, 0}), unitBox), false, kUntouched},
      {"plane: ending before it", WithPlane(R({0, 0, 5}, {0, 0, 4}), ground, false), false, kUntouched},
      {"plane: ending 1 above it", WithPlane(R({0, 0, 5}, {0, 0, 1}), ground, false), false, kUntouched},
      {"plane: crossing it", WithPlane(R({0, 0, 5}, {0, 0, -3}), ground, false), true, 25},
      {"plane: short segment crossing it", WithPlane(R({0, 0, 0.3f}, {0, 0, -0.2f}), ground, false), true, 0.09f},
      {"plane: from the back, culled", WithPlane(R({0, 0, -5}, {0, 0, 5}), ground, true), false, kUntouched},
      {"plane: from the back, not culled", WithPlane(R({0, 0, -5}, {0, 0, 5}), ground, false), true, 25},
      {"plane: lying in it", WithPlane(R({0, 0, 0}, {4, 0, 0}), ground, false), false, kUntouched},
      {"plane: behind the origin", WithPlane(R({0, 0, 5}, {0, 0, 8}), ground, false), false, kUntouched},
      {"triangle: front, culled", WithTriangle(R({0, 0, 5}, {0, 0, -5}), true), true, 25},
      {"triangle: back, culled", WithTriangle(R({0, 0, -5}, {0, 0, 5}), true), false, kUntouched},
      {"triangle: back, not culled", WithTriangle(R({0, 0, -5}, {0, 0, 5}), false), true, 25},
      {"triangle: through an edge", WithTriangle(R({0, -1, 5}, {0, -1, -5}), false), true, 25},
      {"triangle: through a corner", WithTriangle(R({1, -1, 5}, {1, -1, -5}), false), true, 25},
      {"triangle: beside it, within its bounds", WithTriangle(R({0.9f, 0.9f, 5}, {0.9f, 0.9f, -5}), false), false,
       25},
      {"triangle: ending above it", WithTriangle(R({0, 0, 5}, {0, 0, 0.5f}), false), false, kUntouched},
      {"cylinder: along the axis", WithCylinder(R({0, 0, -5}, {0, 0, 5})), true, 25},
      {"cylinder: parallel, outside the radius", WithCylinder(R({2, 0, -5}, {2, 0, 5})), false, kUntouched},
      {"cylinder: across the wall", WithCylinder(R({-5, 0, 0}, {5, 0, 0})), true, 25},
      {"cylinder: across, above the caps", WithCylinder(R({-5, 0, 2}, {5, 0, 2})), false, kUntouched},
      {"cylinder: oblique through both caps", WithCylinder(R({-0.5f, 0, -5}, {0.5f, 0, 5})), true, kAny},
      {"cylinder: oblique through the wall and a cap", WithCylinder(R({-3, 0, -0.5f}, {0, 0, 1.5f})), true, kAny},
      {"cylinder: oblique, passing beside", WithCylinder(R({3, 0, -5}, {4, 0, 5})), false, kUntouched},
      // The line through the segment is tested, so a segment ending short of the cylinder still hits.
      {"cylinder: segment ending short", WithCylinder(R({-5, 0, 0}, {-4, 0, 0})), true, 25},
  };
  for (RayCase const& c : cases) {
    EXPECT_EQ(c.got.hit, c.hit) << c.name;
    if (c.sqrDist != kAny) {
      // The tolerance grows with the expected value, about 0.0026 for 25. The absolute value is
      // needed for kUntouched, which would otherwise make the tolerance negative.
      EXPECT_NEAR(c.got.sqrDist, c.sqrDist, 1e-4f * (1.0f + std::fabs(c.sqrDist))) << c.name;
    }
  }
}

TEST(Ray3Test, MembersAndDistances) {
  // Three arguments mean origin, direction and length, so the end lies at (1, 0 + 4, 0).
  Ray3 r(Vector3(1, 0, 0), Vector3(0, 1, 0), 4.0f);
  EXPECT_EQ(r.GetEndPoint(), Vector3(1, 4, 0));
  EXPECT_EQ(r.GetDirection(), Vector3(0, 1, 0));
  EXPECT_EQ(r.GetSqrLength(), 16.0f);
  EXPECT_EQ(r.GetLength(), 4.0f);
  EXPECT_EQ(r.GetInverse().GetOrigin(), Vector3(1, 4, 0));
  EXPECT_EQ(Ray3().GetEndPoint(), Vector3(0, 0, 0));
  // Beside the segment, behind its origin, and beyond its end (not clamped there).
  EXPECT_EQ(r.SqrDistTo(Vector3(4, 2, 0)), 9.0f);
  EXPECT_EQ(r.SqrDistTo(Vector3(1, -3, 0)), 9.0f);
  // Six units past the end, yet just the 2 sideways count; stopping at the end point would give
  // the root of 40.
  EXPECT_EQ(r.DistTo(Vector3(3, 10, 0)), 2.0f);
}

TEST(Ray3Test, LineAgainstLineGivesTheScaledOffset) {
  Ray3 self(Vector3(0, 0, 0), Vector3(2, 0, 0));
  Ray3 other(Vector3(0, 0, 3), Vector3(0, 5, 3));
  float value = kUntouched;
  // True does not mean that the lines meet: these pass 3 apart along z.
  ASSERT_TRUE(self.Intersect(other, value));
  EXPECT_FLOAT_EQ(value, -3.0f);  // (0, 1, 0) x (1, 0, 0) = (0, 0, -1), times the offset (0, 0, 3)
  // Both points coincide, so there is no direction to work with; the test refuses and leaves the
  // value alone.
  Ray3 point(Vector3(1, 1, 1), Vector3(1, 1, 1));
  value = kUntouched;
  EXPECT_FALSE(point.Intersect(other, value));
  EXPECT_EQ(value, kUntouched);
}

}  // namespace
}  // namespace Veldra::EngineCore
