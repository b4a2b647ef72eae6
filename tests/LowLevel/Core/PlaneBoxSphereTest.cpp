/*
 * Checks the geometry of Plane, Box and Sphere with small cases worked by hand, backed by seeded
 * random loops where a property must hold for many inputs. Planes are built from a normal plus a
 * distance or a point, then asked for sides, distances and common points. Boxes and spheres are
 * tested for overlap, among themselves and against each other, and are then grown to take in more.
 * The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Plane.h"
#include "LowLevel/Core/Sphere.h"

namespace Veldra::EngineCore {
namespace {

TEST(PlaneTest, ConstructionNormalisesAsDocumented) {
  // The distance is divided by the normal's length along with the normal: length 2 turns (0, 2, 0)
  // and 4 into (0, 1, 0) and 2, which is still the same plane.
  Plane scaled(Vector3(0, 2, 0), 4.0f);
  EXPECT_EQ(scaled.GetNormal(), Vector3(0, 1, 0));
  EXPECT_EQ(scaled.GetDistToOrigin(), 2.0f);
  Plane unit(Vector3(0, 1, 0), 4.0f);
  EXPECT_EQ(unit.GetNormal(), Vector3(0, 1, 0));
  EXPECT_EQ(unit.GetDistToOrigin(), 4.0f);
  // A zero normal has no direction to scale to, so the distance is dropped to 0 with it instead of
  // keeping the 4.
  Plane degenerate(Vector3(0, 0, 0), 4.0f);
  EXPECT_TRUE(degenerate.GetNormal().IsNull());
  EXPECT_EQ(degenerate.GetDistToOrigin(), 0.0f);
  Plane standard;
  EXPECT_EQ(standard.GetNormal(), Vector3(0, 1, 0));
  EXPECT_EQ(standard.GetDistToOrigin(), 0.0f);
  EXPECT_EQ(standard.AsVector4(), Vector4(0, 1, 0, 0));
}

TEST(PlaneTest, SidesDistancesAndTranslation) {
  // Built from a normal and a point: the distance is minus the dot product of the unit normal and
  // the point, here -(1 * 5) = -5.
  Plane p(Vector3(0, 0, 3), Vector3(0, 0, 5));
  EXPECT_EQ(p.GetNormal(), Vector3(0, 0, 1));
  EXPECT_EQ(p.GetDistToOrigin(), -5.0f);
  // The point lies about 5e-7 in front of the plane, so the side test must have a tolerance and
  // cannot compare with exactly 0.
  EXPECT_EQ(p.ComputePointSide(Vector3(0, 0, 5.0000005f)), Plane::kSideOnPlane);
  EXPECT_EQ(p.ComputePointSide(Vector3(0, 0, 6)), Plane::kSideFront);
  EXPECT_EQ(p.ComputePointSide(Vector3(0, 0, 4)), Plane::kSideBack);
  EXPECT_EQ(p.ComputePointDistance(Vector3(7, 7, 8)), 3.0f);
  // Moving along the normal lowers the stored distance: -5 becomes -6, and the plane now passes
  // through z = 6.
  p.TranslateAlongNormal(1);
  EXPECT_EQ(p.GetDistToOrigin(), -6.0f);
  EXPECT_EQ(p.ComputePointSide(Vector3(0, 0, 6)), Plane::kSideOnPlane);
  // The Vector4 view is the same storage.
  p.AsVector4().w = 1.0f;
  EXPECT_EQ(p.GetDistToOrigin(), 1.0f);
}

TEST(PlaneTest, ThreePlanesMeetInOnePoint) {
  // A point p is on a plane when normal * p + distance = 0, so the distances -1, -2 and -3 put the
  // planes at x = 1, y = 2 and z = 3.
  Plane x(Vector3(1, 0, 0), -1.0f), y(Vector3(0, 1, 0), -2.0f), z(Vector3(0, 0, 1), -3.0f);
  Vector3 out(9, 9, 9);
  ASSERT_TRUE(x.ComputeIntersectionPoint(y, z, out));
  EXPECT_NEAR(out.x, 1.0f, 1e-6f);
  EXPECT_NEAR(out.y, 2.0f, 1e-6f);
  EXPECT_NEAR(out.z, 3.0f, 1e-6f);

  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(-1, 1);
  for (int i = 0; i < 50; ++i) {
    Vector3 point(u(rng) * 10, u(rng) * 10, u(rng) * 10);
    // All three planes pass through the same point, so that point is the expected answer. The 1 on
    // a different axis in each normal keeps them away from zero length, but they can still come
    // out nearly dependent.
    Plane a(Vector3(1, u(rng), u(rng)), point), b(Vector3(u(rng), 1, u(rng)), point),
        c(Vector3(u(rng), u(rng), 1), point);
    // Planes too close to dependent have no usable common point; such a draw is skipped and does
    // not count as a failure.
    if (!a.ComputeIntersectionPoint(b, c, out)) continue;
    EXPECT_NEAR(out.DistTo(point), 0.0f, 1e-3f);
  }

  // The planes x = 1 and x = 5 never meet. The odd start value shows that a refused intersection
  // leaves the output argument untouched.
  Vector3 kept(9, 9, 9);
  Plane parallel(Vector3(1, 0, 0), -5.0f);
  EXPECT_FALSE(x.ComputeIntersectionPoint(parallel, z, kept));
  EXPECT_EQ(kept, Vector3(9, 9, 9));
}

Box MakeBox(float lo, float hi) { return Box(Vector3(lo, lo, lo), Vector3(hi, hi, hi)); }

TEST(BoxTest, IntersectionContainmentAndGrowth) {
  EXPECT_TRUE(MakeBox(0, 1).Intersect(MakeBox(1, 2)));  // touching
  EXPECT_FALSE(MakeBox(0, 1).Intersect(MakeBox(1.001f, 2)));
  EXPECT_TRUE(MakeBox(0, 10).Intersect(MakeBox(4, 5)));
  // The boxes overlap in X and Y but are apart in Z (1 < 2); a gap on one axis is enough to
  // separate them.
  EXPECT_FALSE(Box(Vector3(0, 0, 0), Vector3(1, 1, 1)).Intersect(Box(Vector3(0, 0, 2), Vector3(1, 1, 3))));

  Box b = MakeBox(-1, 1);
  EXPECT_TRUE(b.Contains(Vector3(1, -1, 1)));  // borders included
  EXPECT_FALSE(b.Contains(Vector3(1, 1, 1.0001f)));

  Box grown;
  grown.Reset();
  EXPECT_TRUE(grown.IsZero());
  grown.AddPoint(Vector3(5, 5, 5));
  EXPECT_EQ(grown.oMin, Vector3(0, 0, 0));  // the origin stays in
  EXPECT_EQ(grown.GetMax(), Vector3(5, 5, 5));
  // Each corner component is merged on its own: the minimum X falls to -1 and the maximum Y rises
  // to 7, while the other components already cover the added box.
  grown.AddBox(Box(Vector3(-1, 2, 2), Vector3(3, 7, 4)));
  EXPECT_EQ(grown.oMin, Vector3(-1, 0, 0));
  EXPECT_EQ(grown.GetMax(), Vector3(5, 7, 5));
  EXPECT_EQ(grown.GetCenter(), Vector3(2, 3.5f, 2.5f));
  EXPECT_EQ(grown.GetSize(), Vector3(6, 7, 5));
  EXPECT_EQ(grown.GetSizeY(), 7.0f);
  EXPECT_FLOAT_EQ(grown.GetDiagonalLength(), std::sqrt(36.0f + 49.0f + 25.0f));
  // Corners are stored as given; sizes stay positive.
  Box inverted(Vector3(1, 1, 1), Vector3(0, 0, 0));
  EXPECT_EQ(inverted.GetSize(), Vector3(1, 1, 1));
}

TEST(SphereTest, Intersections) {
  EXPECT_FALSE(Sphere(Vector3(0, 0, 0), 1).Intersect(Sphere(Vector3(2, 0, 0), 1)));  // touching
  EXPECT_TRUE(Sphere(Vector3(0, 0, 0), 1).Intersect(Sphere(Vector3(1.9f, 0, 0), 1)));
  // The nearest box point is (1, 0, 0). Unlike two spheres, a sphere and a box count as
  // intersecting when they only touch.
  EXPECT_TRUE(Sphere(Vector3(2, 0, 0), 1).Intersect(MakeBox(-1, 1)));  // distance exactly 1
  // The nearest box point is (1, 1, 0), at distance sqrt(2), about 1.41, which exceeds the radius
  // although each axis alone is only 1 away.
  EXPECT_FALSE(Sphere(Vector3(2, 2, 0), 1).Intersect(MakeBox(-1, 1)));
  EXPECT_TRUE(Sphere(Vector3(0, 0, 0), 0.1f).Intersect(MakeBox(-1, 1)));
}

TEST(SphereTest, ExtendEnclosesWhatItIsGiven) {
  Sphere s(Vector3(1, 1, 1), 2);
  // This point is 1 from the centre, inside radius 2, so nothing changes. The next one is 4 away
  // and raises the radius to 4 without moving the centre.
  s.Extend(Vector3(2, 1, 1));
  EXPECT_EQ(s.GetRadius(), 2.0f);
  s.Extend(Vector3(1, 1, 5));
  EXPECT_EQ(s.GetRadius(), 4.0f);
  EXPECT_EQ(s.GetCenter(), Vector3(1, 1, 1));

  Sphere a(Vector3(0, 0, 0), 1);
  // The common bounding box runs from -1 to 11 on each axis: centre 5, half diagonal sqrt(3 * 36).
  // The tightest sphere would have a radius of about 9.66, so the result encloses both but is not
  // minimal.
  a.Extend(Sphere(Vector3(10, 10, 10), 1));
  EXPECT_EQ(a.GetCenter(), Vector3(5, 5, 5));
  EXPECT_NEAR(a.GetRadius(), std::sqrt(108.0f), 1e-5f);  // the half diagonal of the bounding box

  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(-10, 10);
  for (int i = 0; i < 200; ++i) {
    Sphere first(Vector3(u(rng), u(rng), u(rng)), std::fabs(u(rng)));
    Sphere second(Vector3(u(rng), u(rng), u(rng)), std::fabs(u(rng)));
    Sphere both = first;
    both.Extend(second);
    for (Sphere const* part : {&first, &second}) {
      // A sphere lies inside another when centre distance plus its radius does not exceed the
      // outer radius; the relative slack absorbs float rounding.
      EXPECT_LE(both.GetCenter().DistTo(part->GetCenter()) + part->GetRadius(), both.GetRadius() * (1 + 1e-5f));
    }
  }

  Sphere reset(Vector3(3, 3, 3), 5);
  reset.Reset();
  reset.Extend(Sphere(Vector3(4, 0, 0), 1));
  EXPECT_EQ(reset.GetCenter(), Vector3(2.5f, 0, 0));  // the origin is taken in
}

}  // namespace
}  // namespace Veldra::EngineCore
