/*
 * Checks polygon clipping by a plane, a box and a frustum, the planes of a box's faces, and the
 * box-triangle overlap test. Helpers turn vectors of points into engine arrays and back, so that
 * whole polygons can be compared. A clip that leaves nothing returns false and empties its output,
 * which lets the tests reuse one output array. The last test plays two algorithms against each
 * other: clipping a random triangle by a box must leave something exactly when the overlap test
 * says yes.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "LowLevel/Core/Clipper.h"
#include "LowLevel/Core/Math.h"

namespace Veldra::EngineCore {
namespace {

Array<Vector3> Polygon(std::vector<Vector3> const& points) {
  Array<Vector3> a;
  for (Vector3 const& p : points) a.Add(p);
  return a;
}

std::vector<Vector3> Points(Array<Vector3> const& a) {
  std::vector<Vector3> v;
  for (unsigned int i = 0; i < a.GetCount(); ++i) v.push_back(a[i]);
  return v;
}

// Flattens the points to x, y, z triples; the count passed on is that of vertices, not floats.
float Area(Array<Vector3> const& a) {
  std::vector<float> flat;
  for (unsigned int i = 0; i < a.GetCount(); ++i) flat.insert(flat.end(), {a[i].x, a[i].y, a[i].z});
  return Math::Calculate3DPolygonArea(flat.data(), a.GetCount());
}

Plane const kRightHalf(Vector3(1, 0, 0), 0.0f);  // keeps x > 0

TEST(ClipperTest, ClipAgainstAPlane) {
  Clipper clipper;
  Array<Vector3> square = Polygon({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
  Array<Vector3> out;
  // The two edges between x = -1 and x = 1 are cut at x = 0, so new points replace the left
  // corners and the order around the polygon is kept.
  ASSERT_TRUE(clipper.ClipPolygon(kRightHalf, square, out));
  EXPECT_EQ(Points(out), (std::vector<Vector3>{{0, -1, 0}, {1, -1, 0}, {1, 1, 0}, {0, 1, 0}}));

  Array<Vector3> inside = Polygon({{1, 0, 0}, {2, 0, 0}, {2, 1, 5}});
  ASSERT_TRUE(clipper.ClipPolygon(kRightHalf, inside, out));
  EXPECT_EQ(Points(out), Points(inside));

  Array<Vector3> outside = Polygon({{-1, 0, 0}, {-2, 0, 0}, {-2, 1, 0}});
  EXPECT_FALSE(clipper.ClipPolygon(kRightHalf, outside, out));
  EXPECT_EQ(out.GetCount(), 0u);
  // Each corner has distance 0, and a polygon lying in the plane counts as outside.
  Array<Vector3> inPlane = Polygon({{0, 0, 0}, {0, 1, 0}, {0, 1, 1}});
  EXPECT_FALSE(clipper.ClipPolygon(kRightHalf, inPlane, out));
  EXPECT_EQ(out.GetCount(), 0u);
  EXPECT_FALSE(clipper.ClipPolygon(kRightHalf, Array<Vector3>(), out));

  // A vertex on the plane after an inside one comes out as the crossing point, and again as the entry
  // crossing before the next inside vertex: repeated points stay.
  Array<Vector3> touching = Polygon({{1, -1, 0}, {1, 1, 0}, {0, 0, 0}});
  ASSERT_TRUE(clipper.ClipPolygon(kRightHalf, touching, out));
  EXPECT_EQ(Points(out), (std::vector<Vector3>{{0, 0, 0}, {1, -1, 0}, {1, 1, 0}, {0, 0, 0}}));
}

TEST(ClipperTest, ClipAgainstABoxKeepsThePartInside) {
  Clipper clipper;
  Box unit(Vector3(0, 0, 0), Vector3(1, 1, 1));
  // A large triangle in the plane z = x: inside the box it is the 1 by sqrt 2 rectangle from the z = 0
  // edge to the z = 1 face.
  Array<Vector3> tilted = Polygon({{-5, -5, -5}, {5, -5, 5}, {0, 10, 0}});
  Array<Vector3> out;
  ASSERT_TRUE(clipper.ClipPolygon(unit, tilted, out));
  bool onTopFace = false;
  for (Vector3 const& p : Points(out)) {
    // Crossing points are rounded and may fall slightly outside, so the box is widened by 1e-5 on
    // each side.
    EXPECT_TRUE(Box(Vector3(-1e-5f), Vector3(1 + 1e-5f)).Contains(p)) << p.x << " " << p.y << " " << p.z;
    onTopFace = onTopFace || std::fabs(p.z - 1) < 1e-5f;
  }
  EXPECT_TRUE(onTopFace);
  EXPECT_NEAR(Area(out), std::sqrt(2.0f), 1e-4f);

  Array<Vector3> away = Polygon({{3, 3, 3}, {4, 3, 3}, {4, 4, 3}});
  EXPECT_FALSE(clipper.ClipPolygon(unit, away, out));
  EXPECT_EQ(out.GetCount(), 0u);
}

TEST(ClipperTest, ClipAgainstAFrustumLeavesNothingBehindWhenItFails) {
  Matrix44 view, projection;
  view.SetIdentity();
  // With an identity view the camera looks along negative z, so near 1 and far 10 keep z from -1
  // to -10. The wall at z = -5 is cut to the 2 by 2 window, an area of 4.
  projection.CreateOrtho(Vector2(-1, -1), Vector2(1, 1), 1.0f, 10.0f);
  Frustum frustum(view, projection);
  Clipper clipper;
  Array<Vector3> wall = Polygon({{-10, -10, -5}, {10, -10, -5}, {10, 10, -5}, {-10, 10, -5}});
  Array<Vector3> out;
  ASSERT_TRUE(clipper.ClipPolygon(frustum, wall, out));
  EXPECT_NEAR(Area(out), 4.0f, 1e-4f);

  // Inside the four sides but beyond the far plane: the fifth plane leaves nothing, and the output,
  // which held the polygon after the fourth, is emptied.
  Array<Vector3> far = Polygon({{-0.5f, -0.5f, -20}, {0.5f, -0.5f, -20}, {0, 0.5f, -20}});
  EXPECT_FALSE(clipper.ClipPolygon(frustum, far, out));
  EXPECT_EQ(out.GetCount(), 0u);

  // Assigning a clipper that has already been used must give one that clips the same wall to its
  // four corners.
  Clipper copy;
  copy = clipper;
  ASSERT_TRUE(copy.ClipPolygon(frustum, wall, out));
  EXPECT_EQ(out.GetCount(), 4u);
}

TEST(BoxFaceTest, FacePlanesFaceTheInside) {
  Box b(Vector3(-1, -2, -3), Vector3(4, 5, 6));
  // Faces 0 to 2 are the maximum sides and 3 to 5 the minimum ones. With inward normals the
  // distance is the maximum itself or the negated minimum: face 0 is -x + 4 = 0 and face 3 is x +
  // 1 = 0.
  Vector3 const normals[6] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  float const distances[6] = {4, 5, 6, 1, 2, 3};
  for (unsigned char i = 0; i < 6; ++i) {
    Plane p;
    Plane& same = Box::GetFacePlane(b, i, p);
    EXPECT_EQ(&same, &p);
    EXPECT_EQ(p.GetNormal(), normals[i]) << int(i);
    EXPECT_EQ(p.GetDistToOrigin(), distances[i]) << int(i);
    EXPECT_GT(p.ComputePointDistance(b.GetCenter()), 0.0f) << int(i);
  }
  // Index 6 names no face: the plane passed in is overwritten with normal (0, 1, 0) and distance
  // 0, not left as it was.
  Plane other(Vector3(1, 0, 0), 7.0f);
  Box::GetFacePlane(b, 6, other);
  EXPECT_EQ(other.GetNormal(), Vector3(0, 1, 0));
  EXPECT_EQ(other.GetDistToOrigin(), 0.0f);
}

TEST(BoxTriangleTest, OverlapBySeparatingAxes) {
  Box const b(Vector3(-1, -1, -1), Vector3(1, 1, 1));
  // Touching counts as overlap, as the triangle lying on a face shows. In the edge row each corner
  // has x + y = 2.1 while the box reaches only 2. The ranges along x, y and z all overlap there,
  // so the box's own axes cannot part the two, but the triangle's plane does.
  struct Case {
    char const* name;
    Vector3 a, b, c;
    bool overlap;
  } const cases[] = {
      {"passing through without a corner inside", {-5, -5, 0}, {5, -5, 0}, {0, 5, 0}, true},
      {"a corner inside", {0, 0, 0}, {5, 5, 5}, {5, 6, 5}, true},
      {"just outside a face", {-5, -5, 1.001f}, {5, -5, 1.001f}, {0, 5, 1.001f}, false},
      {"lying on a face", {-5, -5, 1}, {5, -5, 1}, {0, 5, 1}, true},
      {"beyond an edge, its plane apart", {4.1f, -2, 0}, {-2, 4.1f, 0}, {1.05f, 1.05f, 5}, false},
      {"far away", {10, 10, 10}, {11, 10, 10}, {10, 11, 10}, false},
  };
  for (Case const& c : cases) EXPECT_EQ(Box::IntersectTriangle(b, c.a, c.b, c.c), c.overlap) << c.name;
}

TEST(BoxTriangleTest, AgreesWithClippingTheTriangleByTheBox) {
  // Clipping is an independent way to tell overlap: random triangles near the box touch it with
  // probability 0, so the two answers must agree.
  Box const b(Vector3(-1, -2, -0.5f), Vector3(1.5f, 1, 2));
  // The fixed seed repeats the same triangles on a given build, so the index printed with a
  // failure leads back to its triangle.
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> u(-4, 4);
  Clipper clipper;
  Array<Vector3> out;
  int overlaps = 0;
  for (int i = 0; i < 3000; ++i) {
    Vector3 p(u(rng), u(rng), u(rng)), q(u(rng), u(rng), u(rng)), r(u(rng), u(rng), u(rng));
    Array<Vector3> tri = Polygon({p, q, r});
    bool clipped = clipper.ClipPolygon(b, tri, out);
    bool sat = Box::IntersectTriangle(b, p, q, r);
    EXPECT_EQ(sat, clipped) << i;
    overlaps += sat;
  }
  // Guards the comparison itself: if nearly all 3000 triangles hit or nearly all missed, two tests
  // giving a constant answer could agree.
  EXPECT_GT(overlaps, 300);
  EXPECT_LT(overlaps, 2700);
}

}  // namespace
}  // namespace Veldra::EngineCore
