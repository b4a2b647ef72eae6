/*
 * Checks a view frustum against shapes and points whose place relative to its six planes can be
 * worked out by hand. An orthographic box gives simple plane equations for the order, volume and
 * point tests; a second, perspective frustum adds slanted sides and a moved camera. The last test
 * transforms a frustum and compares its answers with those of an untransformed one for the same
 * points. Normals face inwards, so a positive distance means the inner side of a plane, and a
 * volume lies outside once one plane has it wholly on the outer side.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "LowLevel/Core/Frustum.h"

namespace Veldra::EngineCore {
namespace {

// The camera at the origin looking down -Z through an orthographic box: x and y in [-1, 1], eye depth
// from 1 to 10 (z from -1 to -10).
Frustum OrthoFrustum() {
  Matrix44 view, projection;
  view.SetIdentity();
  projection.CreateOrtho(Vector2(-1, -1), Vector2(1, 1), 1.0f, 10.0f);
  return Frustum(view, projection);
}

Box MakeBox(Vector3 const& lo, Vector3 const& hi) { return Box(lo, hi); }

TEST(FrustumTest, PlanesComeInTheirFixedOrderFacingInwards) {
  Frustum f = OrthoFrustum();
  // A point is on the inner side when normal · p + distance >= 0. The first entry reads -x + 1 >=
  // 0, so x <= 1; the last reads -z - 1 >= 0, so z <= -1, which is the near plane at index 5.
  struct Expected {
    Vector3 normal;
    float distance;
  } const expected[6] = {
      {Vector3(-1, 0, 0), 1}, {Vector3(1, 0, 0), 1},  {Vector3(0, 1, 0), 1},
      {Vector3(0, -1, 0), 1}, {Vector3(0, 0, 1), 10}, {Vector3(0, 0, -1), -1},
  };
  for (unsigned char i = 0; i < 6; ++i) {
    EXPECT_TRUE(f.GetPlane(i).GetNormal().IsEqualTo(expected[i].normal, 1e-6f)) << int(i);
    EXPECT_NEAR(f.GetPlane(i).GetDistToOrigin(), expected[i].distance, 1e-5f) << int(i);
  }
  // A default-constructed frustum has usable planes too: plane 5 faces +Y through the origin,
  // compared exactly because no arithmetic should have touched it.
  Frustum standard;
  EXPECT_EQ(standard.GetPlane(5).GetNormal(), Vector3(0, 1, 0));
  EXPECT_EQ(standard.GetPlane(5).GetDistToOrigin(), 0.0f);
}

// Holds both answers already computed, so that boxes, spheres and cylinders can share one table
// and one checking loop.
struct VolumeCase {
  char const* name;
  unsigned char graded;
  bool fast;
  unsigned char expected;
};

TEST(FrustumTest, BoxesSpheresAndCylindersInsideCrossingTangentAndOutside) {
  Frustum const f = OrthoFrustum();
  auto box = [&f](char const* name, Vector3 lo, Vector3 hi, unsigned char expected) {
    Box b = MakeBox(lo, hi);
    return VolumeCase{name, f.Intersect(b), f.IntersectFast(b), expected};
  };
  auto sphere = [&f](char const* name, Vector3 c, float r, unsigned char expected) {
    Sphere s(c, r);
    return VolumeCase{name, f.Intersect(s), f.IntersectFast(s), expected};
  };
  auto cylinder = [&f](char const* name, Vector3 b1, Vector3 b2, float r, unsigned char expected) {
    Cylinder c(b1, b2, r);
    return VolumeCase{name, f.Intersect(c), f.IntersectFast(c), expected};
  };
  // Contact counts differently from each side: a sphere of radius 0.5 at x = 0.5 just reaches the
  // plane x = 1 and is crossing, while one at x = 1.5 reaches the same plane and is outside. A
  // cylinder wholly inside still answers kIntersecting, so kInside cannot be expected for it.
  VolumeCase const cases[] = {
      box("box inside", Vector3(-0.5f, -0.5f, -5), Vector3(0.5f, 0.5f, -4), Frustum::kInside),
      box("box crossing the near plane", Vector3(-0.5f, -0.5f, -2), Vector3(0.5f, 0.5f, 0), Frustum::kIntersecting),
      box("box enclosing the frustum", Vector3(-5, -5, -20), Vector3(5, 5, 5), Frustum::kIntersecting),
      box("box with one face on a plane, the rest outside", Vector3(1, -0.5f, -5), Vector3(2, 0.5f, -4),
          Frustum::kOutside),
      box("box beyond the far plane", Vector3(-0.5f, -0.5f, -30), Vector3(0.5f, 0.5f, -11), Frustum::kOutside),
      sphere("sphere inside", Vector3(0, 0, -5), 0.5f, Frustum::kInside),
      sphere("sphere crossing a side", Vector3(1, 0, -5), 0.5f, Frustum::kIntersecting),
      sphere("sphere touching a side from inside", Vector3(0.5f, 0, -5), 0.5f, Frustum::kIntersecting),
      sphere("sphere tangent from outside", Vector3(1.5f, 0, -5), 0.5f, Frustum::kOutside),
      sphere("sphere of radius 0 on a plane", Vector3(1, 0, -5), 0.0f, Frustum::kOutside),
      sphere("sphere behind the camera", Vector3(0, 0, 5), 1.0f, Frustum::kOutside),
      cylinder("cylinder inside answers crossing", Vector3(0, 0, -4), Vector3(0, 0, -6), 0.5f, Frustum::kIntersecting),
      cylinder("cylinder crossing the near plane", Vector3(0, 0, -5), Vector3(0, 0, 3), 0.5f, Frustum::kIntersecting),
      cylinder("cylinder whose wall reaches inside", Vector3(1.3f, 0, -4), Vector3(1.3f, 0, -6), 0.5f,
               Frustum::kIntersecting),
      cylinder("cylinder tangent from outside", Vector3(1.5f, 0, -4), Vector3(1.5f, 0, -6), 0.5f, Frustum::kOutside),
      // Its end disc stands across the x axis at x = 1.2, so its radius does not reach back inside.
      cylinder("cylinder beside a side, end disc facing it", Vector3(1.2f, 0, -5), Vector3(3, 0, -5), 1.0f,
               Frustum::kOutside),
      cylinder("cylinder far outside", Vector3(3, -5, -5), Vector3(3, 5, -5), 1.0f, Frustum::kOutside),
  };
  for (VolumeCase const& c : cases) {
    EXPECT_EQ(c.graded, c.expected) << c.name;
    // The fast test has only two answers: true stands for inside and crossing alike, false for
    // outside.
    EXPECT_EQ(c.fast, c.expected != Frustum::kOutside) << c.name;
  }
}

TEST(FrustumTest, PointsOnAPlaneAreInside) {
  Frustum f = OrthoFrustum();
  // A point on the plane counts as inside, unlike the sphere of radius 0 at the same place, which
  // Intersect calls outside.
  EXPECT_TRUE(f.IsInside(Vector3(1, 0, -5)));
  EXPECT_FALSE(f.IsInside(Vector3(1.01f, 0, -5)));
  // The radius lets a point lie that far beyond a plane: 1.4 - 0.5 = 0.9 is within x <= 1. Below,
  // z = -0.5 is 0.5 in front of the near plane, more than the 0.25 allowed.
  EXPECT_TRUE(f.IsInside(Vector3(1.4f, 0, -5), 0.5f));
  EXPECT_FALSE(f.IsInside(Vector3(0, 0, -0.5f), 0.25f));
}

TEST(FrustumTest, PerspectiveViewFromAMovedCamera) {
  // A camera at (0, 0, 10) looking down -Z with a 90 degree view: the view matrix is the inverse of its
  // placement.
  Matrix44 view, projection;
  view.CreateTranslation(0, 0, -10);
  // The two angles are half angles: 0.785398163 is 45 degrees, which gives the 90 degree view.
  projection.CreatePersp(0.785398163f, 0.785398163f, 1.0f, 100.0f);
  Frustum f(view, projection);
  EXPECT_EQ(f.Intersect(MakeBox(Vector3(-1, -1, -1), Vector3(1, 1, 1))), Frustum::kInside);
  // The near plane lies at z = 9: a box around the camera itself is outside, one across z = 9 crosses.
  EXPECT_EQ(f.Intersect(MakeBox(Vector3(-0.25f, -0.25f, 9.5f), Vector3(0.25f, 0.25f, 10.5f))), Frustum::kOutside);
  EXPECT_EQ(f.Intersect(MakeBox(Vector3(-0.25f, -0.25f, 8), Vector3(0.25f, 0.25f, 9.5f))), Frustum::kIntersecting);
  EXPECT_EQ(f.Intersect(Sphere(Vector3(0, 0, 20), 1.0f)), Frustum::kOutside);
  // At 10 units away the view is 20 units wide: x = 12 is outside, x = 9 inside.
  EXPECT_EQ(f.Intersect(Sphere(Vector3(12, 0, 0), 1.0f)), Frustum::kOutside);
  // The side plane is slanted by 45 degrees, so the centre is (10 - 8) / sqrt(2) = 1.41 from it,
  // more than the radius of 1.
  EXPECT_EQ(f.Intersect(Sphere(Vector3(8, 0, 0), 1.0f)), Frustum::kInside);
}

TEST(FrustumTest, TransformMovesThePlanesAndIgnoresSingularMatrices) {
  Frustum f = OrthoFrustum();
  Matrix44 move;
  move.CreateTranslation(5, 0, 0);
  f.Transform(move);
  EXPECT_EQ(f.Intersect(Sphere(Vector3(5, 0, -5), 0.5f)), Frustum::kInside);
  EXPECT_EQ(f.Intersect(Sphere(Vector3(0, 0, -5), 0.5f)), Frustum::kOutside);

  // Under a matrix that shears as well as turns and moves, the planes must still bound exactly the
  // moved points: normals go by the inverse transpose, not by the matrix itself.
  Frustum const original = OrthoFrustum();
  Frustum moved = original;
  Matrix44 shear, turn, place;
  shear.CreateShear(0.5f, 0.3f, -0.4f);
  Quaternion q;
  q.SetAngles(0.3f, 0.8f, -0.2f);
  turn.CreateRotation(q);
  place.CreateTranslation(3, -2, 1);
  Matrix44 const m = place * turn * shear;
  moved.Transform(m);
  int checked = 0, inside = 0;
  // The steps are exact in binary, so both ends of each range are visited: 13 * 13 * 25 = 4225
  // points on both sides of every plane.
  for (float x = -1.5f; x <= 1.5f; x += 0.25f) {
    for (float y = -1.5f; y <= 1.5f; y += 0.25f) {
      for (float z = -11.5f; z <= 0.5f; z += 0.5f) {
        Vector3 p(x + 0.01f, y - 0.02f, z + 0.03f);
        bool nearAPlane = false;
        // Points within 0.05 of a plane are skipped, since rounding on the way through m could put
        // them on the other side and fail the comparison without a real error.
        for (unsigned char i = 0; i < 6; ++i) nearAPlane |= std::fabs(original.GetPlane(i).ComputePointDistance(p)) < 0.05f;
        if (nearAPlane) continue;
        ++checked;
        bool in = original.IsInside(p);
        inside += in;
        EXPECT_EQ(moved.IsInside(m.TransformVector34(p)), in) << p.x << " " << p.y << " " << p.z;
      }
    }
  }
  // Guards against a loop that passes because it compared almost nothing, or only points on one
  // side.
  EXPECT_GT(inside, 100);
  EXPECT_GT(checked - inside, 100);

  // A zero scale in y has no inverse, so no plane normals can be derived from it. The call must
  // leave every plane exactly as it was, hence the comparison without a tolerance.
  Matrix44 flat;
  flat.CreateScale(1, 0, 1);
  Frustum before = f;
  f.Transform(flat);
  for (unsigned char i = 0; i < 6; ++i) {
    EXPECT_EQ(f.GetPlane(i).GetNormal(), before.GetPlane(i).GetNormal());
    EXPECT_EQ(f.GetPlane(i).GetDistToOrigin(), before.GetPlane(i).GetDistToOrigin());
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
