/*
 * Evaluates curves of the four types at a parameter t and compares the results with values worked
 * out by hand, then checks how the bounding box and copies relate to the point list. The parameter
 * runs from 0 at the first point to 1 at the last, and values outside that range give the nearer
 * end. The last test makes an allocation fail on purpose to see that a refused point leaves the
 * curve as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "LowLevel/Core/Curve3.h"
#include "Support/MemoryBaseline.h"

namespace Veldra::EngineCore {
namespace {

// Uses EXPECT_TRUE because the ASSERT macros return without a value and so cannot stand in a
// function that returns a curve. A refused point is reported, and the curve comes back without it.
Curve3 MakeCurve(Curve3::Type type, std::initializer_list<Vector3> points) {
  Curve3 c;
  c.SetType(type);
  for (Vector3 const& p : points) EXPECT_TRUE(c.AddPoint(p));
  return c;
}

// A failure is reported at the line in this helper, so the text in what has to tell which
// evaluation it was.
void ExpectNear(Vector3 const& got, Vector3 const& expected, char const* what) {
  EXPECT_TRUE(got.IsEqualTo(expected, 1e-5f)) << what << ": " << got.x << " " << got.y << " " << got.z;
}

TEST(Curve3Test, PolyLineRunsStraightBetweenItsPoints) {
  Curve3 c = MakeCurve(Curve3::kCurveTypePolyLine, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  // Three points make two spans, so t = 0.75 lies at 0.75 * 2 = 1.5, halfway along the second.
  ExpectNear(c.Evaluate(0.75f), Vector3(1, 0.5f, 0), "t 0.75");
  ExpectNear(c.Evaluate(1.0f), Vector3(1, 1, 0), "t 1");
  ExpectNear(c.Evaluate(2.0f), Vector3(1, 1, 0), "t 2");
  ExpectNear(c.Evaluate(-1.0f), Vector3(0, 0, 0), "t -1");
  ExpectNear(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), Vector3(0, 0, 0), "NaN");
  // A type outside the four evaluates as a polyline.
  c.SetType(static_cast<Curve3::Type>(9));
  ExpectNear(c.Evaluate(0.75f), Vector3(1, 0.5f, 0), "unknown type");
}

TEST(Curve3Test, EveryTypePassesThroughOrNearItsPointsAsDesigned) {
  for (auto type : {Curve3::kCurveTypePolyLine, Curve3::kCurveTypeBSpline, Curve3::kCurveTypeBezier,
                    Curve3::kCurveTypeCatmullRom}) {
    Curve3 two = MakeCurve(type, {{0, 0, 0}, {4, 8, -4}});
    // With two points each type falls back to the straight line: a quarter of (4, 8, -4) is (1, 2,
    // -1).
    ExpectNear(two.Evaluate(0.25f), Vector3(1, 2, -1), "two points at a quarter");
    Curve3 one = MakeCurve(type, {{3, 2, 1}});
    ExpectNear(one.Evaluate(0.7f), Vector3(3, 2, 1), "a single point");
    ExpectNear(Curve3().Evaluate(0.5f), Vector3(0, 0, 0), "no points");
  }

  Curve3 bezier = MakeCurve(Curve3::kCurveTypeBezier, {{0, 0, 0}, {1, 2, 0}, {2, 2, 0}, {3, 0, 0}});
  ExpectNear(bezier.Evaluate(0.0f), Vector3(0, 0, 0), "bezier start");
  ExpectNear(bezier.Evaluate(1.0f), Vector3(3, 0, 0), "bezier end");
  // The cubic weights at 0.5 are 1/8, 3/8, 3/8, 1/8, so x = 3/8 + 6/8 + 3/8 = 1.5 and y = 6/8 +
  // 6/8 = 1.5.
  ExpectNear(bezier.Evaluate(0.5f), Vector3(1.5f, 1.5f, 0), "bezier middle");
  // Seven points form two groups of four that share the fourth point, and t = 0.5 falls on it: 0.5
  // * 6 spans = 3.
  Curve3 seven = MakeCurve(Curve3::kCurveTypeBezier,
                           {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {4, -1, 0}, {5, -1, 0}, {6, 0, 0}});
  EXPECT_EQ(seven.Evaluate(0.5f), Vector3(3, 0, 0));  // the shared end point, exactly
  // Five points: the second group has two points, the last repeated, its parameter over one span.
  Curve3 five = MakeCurve(Curve3::kCurveTypeBezier, {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {5, 0, 0}});
  ExpectNear(five.Evaluate(1.0f), Vector3(5, 0, 0), "short last group end");
  // t = 0.875 is halfway along that span: Bezier (3, 5, 5, 5) at 0.5 is 3/8 + 35/8 = 4.75.
  ExpectNear(five.Evaluate(0.875f), Vector3(4.75f, 0, 0), "short last group halfway");

  Curve3 bspline = MakeCurve(Curve3::kCurveTypeBSpline, {{0, 0, 0}, {1, 2, 0}, {2, 2, 0}, {3, 0, 0}});
  ExpectNear(bspline.Evaluate(0.0f), Vector3(0, 0, 0), "b-spline start");
  Vector3 mid = bspline.Evaluate(0.5f);
  EXPECT_GT(mid.y, 0.0f);
  EXPECT_LT(mid.y, 2.0f);
  // s = 0.5 in the only group: the weights 1/8, 19/32, 25/96, 1/48.
  ExpectNear(mid, Vector3(113.0f / 96.0f, 164.0f / 96.0f, 0), "b-spline middle");

  Curve3 catmull = MakeCurve(Curve3::kCurveTypeCatmullRom, {{0, 0, 0}, {1, 3, 0}, {4, 1, 2}});
  // At 0.5 * 2 spans = 1 the curve is exactly at the second point, since this type passes through
  // its inner points.
  ExpectNear(catmull.Evaluate(0.5f), Vector3(1, 3, 0), "catmull-rom middle point");
  ExpectNear(catmull.Evaluate(0.0f), Vector3(0, 0, 0), "catmull-rom start");
  ExpectNear(catmull.Evaluate(1.0f), Vector3(4, 1, 2), "catmull-rom end");
  // Halfway along each span, the missing outer neighbour is the end point itself:
  // 0.5 p0 + 0.5625 p1 - 0.0625 p2 on the first span, -0.0625 p0 + 0.5625 p1 + 0.5 p2 on the last.
  ExpectNear(catmull.Evaluate(0.25f), Vector3(0.3125f, 1.625f, -0.125f), "catmull-rom first span");
  ExpectNear(catmull.Evaluate(0.75f), Vector3(2.5625f, 2.1875f, 1.0f), "catmull-rom last span");
}

TEST(Curve3Test, BoundingBoxGrowsWithPointsAndResetsOnlyWhenEmptied) {
  Curve3 c;
  EXPECT_TRUE(c.GetBoundingBox().IsZero());
  ASSERT_TRUE(c.AddPoint(Vector3(2, 3, 4)));
  EXPECT_EQ(c.GetBoundingBox().oMin, Vector3(2, 3, 4));  // the origin is not taken in
  EXPECT_EQ(c.GetBoundingBox().oMax, Vector3(2, 3, 4));
  ASSERT_TRUE(c.AddPoint(Vector3(10, 0, 4)));
  // Removing (10, 0, 4) leaves the box as it was, so its maximum x is still 10 below.
  c.RemovePointAt(1);
  // An index past the end is ignored.
  c.RemovePointAt(7);
  EXPECT_EQ(c.GetPointCount(), 1u);
  EXPECT_EQ(c.GetBoundingBox().oMax, Vector3(10, 3, 4));
  c.RemoveAllPoints();
  EXPECT_EQ(c.GetPointCount(), 0u);
  EXPECT_TRUE(c.GetBoundingBox().IsZero());
  ASSERT_TRUE(c.AddPoint(Vector3(-1, -1, -1)));
  // After emptying, the first point sets both corners again; a box that grew from zero would keep
  // a maximum of 0.
  EXPECT_EQ(c.GetBoundingBox().oMax, Vector3(-1, -1, -1));
}

class Curve3MemoryTest : public Testing::MemoryBaselineTest {};

TEST_F(Curve3MemoryTest, CopiesOwnTheirPointsAndFailedGrowthChangesNothing) {
  Curve3 a = MakeCurve(Curve3::kCurveTypeCatmullRom, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  Curve3 b(a);
  Curve3 c;
  // Gives c a point of its own first, so that the assignment has to replace contents and not just
  // fill an empty curve.
  ASSERT_TRUE(c.AddPoint(Vector3(9, 9, 9)));
  c = a;
  // Writing through b must not show in a, which it would if the copy shared the point array.
  b.GetPointAt(0) = Vector3(5, 5, 5);
  EXPECT_EQ(a.GetPointAt(0), Vector3(0, 0, 0));
  EXPECT_EQ(c.GetPointCount(), 3u);
  EXPECT_EQ(c.GetType(), Curve3::kCurveTypeCatmullRom);
  EXPECT_EQ(c.GetBoundingBox().oMax, Vector3(2, 0, 0));

  // Four points fill the array, so adding a fifth needs a new allocation, the one made to fail
  // next.
  Curve3 full = MakeCurve(Curve3::kCurveTypePolyLine, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  Memory::FailAllocations(1);
  EXPECT_FALSE(full.AddPoint(Vector3(50, 50, 50)));
  Memory::FailAllocations(0);
  EXPECT_EQ(full.GetPointCount(), 4u);
  // The box must not take in (50, 50, 50), because the point was never stored.
  EXPECT_EQ(full.GetBoundingBox().oMax, Vector3(3, 0, 0));
}

}  // namespace
}  // namespace Veldra::EngineCore
