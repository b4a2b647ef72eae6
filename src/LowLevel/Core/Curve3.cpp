/*
 * Keeps a list of control points with a box around them and turns a parameter into a point on the
 * curve. Evaluate clamps t, answers lists of up to two points itself and otherwise scales t to u,
 * whose whole part i names a span. The curve type then chooses the helper that blends the points
 * around i. The helpers do no clamping of their own and count on i being a valid index.
 */
#include "LowLevel/Core/Curve3.h"

#include "LowLevel/Core/Math.h"

namespace Veldra::EngineCore {

Curve3::Curve3() : eType(kCurveTypePolyLine), iReserved8(0), iReserved16(0) { oBoundingBox.Reset(); }

Curve3::Curve3(Curve3 const& other)
    : eType(other.eType), iReserved8(other.iReserved8), iReserved16(other.iReserved16),
      oBoundingBox(other.oBoundingBox), aPoints(other.aPoints) {}

Curve3& Curve3::operator=(Curve3 const& other) {
  // Self-assignment has to stop here: RemoveAll below would empty the very list that is then
  // appended.
  if (&other == this) return *this;
  eType = other.eType;
  iReserved8 = other.iReserved8;
  iReserved16 = other.iReserved16;
  oBoundingBox = other.oBoundingBox;
  aPoints.RemoveAll(false);
  aPoints.Append(other.aPoints);
  return *this;
}

bool Curve3::AddPoint(Vector3 const& p) {
  // Asked before the add, because the first point must replace the box: extending the zero box of
  // an empty curve would draw the origin into it.
  bool first = aPoints.GetCount() == 0;
  if (aPoints.Add(p) == Array<Vector3>::kInvalidIndex) return false;
  if (first) {
    oBoundingBox = Box(p, p);
  } else {
    oBoundingBox.AddPoint(p);
  }
  return true;
}

void Curve3::RemovePointAt(unsigned int i) {
  if (i < aPoints.GetCount()) aPoints.RemoveAt(i);
}

void Curve3::RemoveAllPoints() {
  aPoints.RemoveAll(false);
  oBoundingBox.Reset();
}

Vector3 Curve3::Evaluate(float t) const {
  unsigned int n = aPoints.GetCount();
  if (n == 0) return Vector3(0.0f);
  if (n == 1) return aPoints[0];
  // Written as a negation so that NaN, which fails every comparison, lands here too.
  if (!(t > 0.0f)) {
    t = 0.0f;
  } else if (!(t < 1.0f)) {
    t = 1.0f;
  }
  if (n == 2) return aPoints[0] + (aPoints[1] - aPoints[0]) * t;
  // With 5 points and t = 0.6, u is 2.4: span 2, four tenths of the way along. At t = 1, i is the
  // last index, and each helper then returns the last point without dividing.
  float u = t * float(n - 1);
  unsigned int i = static_cast<unsigned int>(u);
  if (i > n - 1) i = n - 1;  // rounding of u can only reach n - 1 itself
  switch (eType) {
    case kCurveTypeBSpline:
    case kCurveTypeBezier: return EvaluateGroup(u, i);
    case kCurveTypeCatmullRom: return EvaluateCatmullRom(u, i);
    default: return EvaluatePolyLine(u, i);
  }
}

Vector3 Curve3::EvaluatePolyLine(float u, unsigned int i) const {
  unsigned int n = aPoints.GetCount();
  unsigned int j = i + 1 < n ? i + 1 : n - 1;
  if (i == j) return aPoints[i];
  return aPoints[i] + (aPoints[j] - aPoints[i]) * ((u - float(i)) / float(j - i));
}

// Groups of four points, consecutive groups sharing an end point; a last group shorter than four
// repeats its last point and runs its parameter over its actual length.
Vector3 Curve3::EvaluateGroup(float u, unsigned int i) const {
  unsigned int n = aPoints.GetCount();
  // Past this test point g + 1 exists and span is at least 1; with n = 4 and i = 3, g would be 3
  // and span 0.
  if (i == n - 1) return aPoints[n - 1];
  // With 6 points and u = 4.5, i is 4, g is 3 and span is 2, so s is 0.75 over points 3, 4, 5 and
  // 5 again.
  unsigned int g = 3 * (i / 3);
  unsigned int span = n - g - 1 < 3 ? n - g - 1 : 3;
  float s = (u - float(g)) / float(span);
  Vector3 const& p0 = aPoints[g];
  Vector3 const& p1 = aPoints[g + 1];
  Vector3 const& p2 = g + 2 < n ? aPoints[g + 2] : p1;
  Vector3 const& p3 = g + 3 < n ? aPoints[g + 3] : p2;
  Vector3 result;
  for (int c = 0; c < 3; ++c) {
    result[c] = eType == kCurveTypeBSpline ? Math::EvaluateBSpline(p0[c], p1[c], p2[c], p3[c], s)
                                           : Math::EvaluateBezier(p0[c], p1[c], p2[c], p3[c], s);
  }
  return result;
}

// The end tangents use the end points twice.
Vector3 Curve3::EvaluateCatmullRom(float u, unsigned int i) const {
  unsigned int n = aPoints.GetCount();
  unsigned int j = i + 1 < n ? i + 1 : n - 1;
  if (i == j) return aPoints[i];
  float s = (u - float(i)) / float(j - i);
  Vector3 const& p0 = i > 0 ? aPoints[i - 1] : aPoints[i];
  Vector3 const& p1 = aPoints[i];
  Vector3 const& p2 = aPoints[j];
  Vector3 const& p3 = j + 1 < n ? aPoints[j + 1] : aPoints[j];
  Vector3 result;
  for (int c = 0; c < 3; ++c) result[c] = Math::EvaluateCatmullRom(p0[c], p1[c], p2[c], p3[c], s);
  return result;
}

}  // namespace Veldra::EngineCore
