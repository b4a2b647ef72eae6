#include "LowLevel/Core/Ray3.h"

#include <cmath>

#include "LowLevel/Core/Math.h"

namespace Veldra::EngineCore {

namespace {

constexpr float kTolerance = 1e-10f;
constexpr float kLargestFloat = 3.4028235e38f;
// Compared with a single-precision cosine, so in practice only an exactly parallel line counts.
constexpr float kParallelCosine = 0.9999999999f;

Vector3 CounterClockwiseNormal(Vector3 const& a, Vector3 const& b, Vector3 const& c) {
  Vector3 ab = b - a;
  Vector3 bc = c - b;
  return ab.Normalize().CrossProduct(bc.Normalize()).Normalize();
}

// False when both values lie below lo or both above hi: the segment cannot reach the range.
bool Overlaps(float s0, float s1, float lo, float hi) {
  if (s0 < lo && s1 < lo) return false;
  if (s0 > hi && s1 > hi) return false;
  return true;
}

bool Between(float t, float a, float b) { return a <= b ? (a <= t && t <= b) : (b <= t && t <= a); }

}  // namespace

float Ray3::SqrDistTo(Vector3 const& point) const {
  Vector3 d = GetDirection();
  float g = d.DotProduct(point - oOrigin);
  Vector3 nearest = g > 0.0f ? oOrigin + d * g : oOrigin;
  return nearest.SqrDistTo(point);
}

float Ray3::DistTo(Vector3 const& point) const { return std::sqrt(SqrDistTo(point)); }

bool Ray3::Intersect(Sphere const& sphere) const {
  float sqrDist;
  return Intersect(sphere, sqrDist);
}

bool Ray3::Intersect(Sphere const& sphere, float& sqrDist) const {
  Vector3 l = sphere.GetCenter() - oOrigin;
  Vector3 d = GetDirection();
  float tca = l.DotProduct(d);
  float r2 = sphere.GetRadius() * sphere.GetRadius();
  float l2 = l.SqrLength();
  if (r2 > l2) {
    sqrDist = 0.0f;
    return true;
  }
  if (tca < 0.0f) {
    sqrDist = kLargestFloat;
    return false;
  }
  float disc = r2 - l2 + tca * tca;
  if (disc <= 0.0f) {
    sqrDist = kLargestFloat;
    return false;
  }
  float t0 = tca - std::sqrt(disc);
  sqrDist = t0 * t0;
  return GetSqrLength() >= sqrDist;
}

bool Ray3::Intersect(Box const& box, float& sqrDist) const {
  float len = GetLength();
  Vector3 s = oEndPoint - oOrigin;
  Vector3 e = box.GetSize() * 0.5f;
  Vector3 p = oOrigin - box.GetCenter();
  float t0 = 0.0f;
  float t1 = kLargestFloat;
  // One face: the parameter range [t0, t1] shrinks to the stretch of the line on the face's inner side.
  auto clip = [&t0, &t1](float denom, float numer) {
    if (denom > 0.0f) {
      if (numer > denom * t1) return false;
      if (numer > denom * t0) t0 = numer / denom;
    } else if (denom < 0.0f) {
      if (numer > denom * t0) return false;
      if (numer > denom * t1) t1 = numer / denom;
    } else if (numer > 0.0f) {
      return false;
    }
    return true;
  };
  bool inside = clip(s.x, -p.x - e.x) && clip(-s.x, p.x - e.x) && clip(s.y, -p.y - e.y) &&
                clip(-s.y, p.y - e.y) && clip(s.z, -p.z - e.z) && clip(-s.z, p.z - e.z);
  if (!inside || (t0 == 0.0f && t1 == kLargestFloat)) return false;
  float len2 = len * len;
  sqrDist = t0 > 0.0f ? t0 * t0 * len2 : 0.0f;
  return sqrDist <= len2;
}

// The hit parameter t runs from 0 at the origin to 1 at the end point: a plane beyond the end point
// is not hit.
bool Ray3::Intersect(Plane const& plane, float& sqrDist, bool cull) const {
  Vector3 s = oEndPoint - oOrigin;
  Vector3 const& n = plane.GetNormal();
  float denom = n.DotProduct(s);
  if (cull && denom > kTolerance) return false;
  if (std::fabs(denom) < kTolerance) return false;
  float t = -(n.DotProduct(oOrigin) + plane.GetDistToOrigin()) / denom;
  if (t <= -kTolerance || t > 1.0f) return false;
  sqrDist = (s * t).SqrLength();
  return true;
}

bool Ray3::Intersect(Vector3 const& a, Vector3 const& b, Vector3 const& c, Vector3 const& n, float& sqrDist,
                     bool cull) const {
  // Quick rejection: a segment wholly to one side of the triangle's bounds on any axis misses.
  for (int axis = 0; axis < 3; ++axis) {
    float lo = Math::Min(a[axis], b[axis], c[axis]);
    float hi = Math::Max(a[axis], b[axis], c[axis]);
    if (!Overlaps(oOrigin[axis], oEndPoint[axis], lo, hi)) return false;
  }
  Vector3 s = oEndPoint - oOrigin;
  float denom = n.DotProduct(s);
  if (cull && denom > kTolerance) return false;
  if (std::fabs(denom) < kTolerance) return false;
  // As for the plane: t = 1 is the end point, so a triangle beyond it is not hit.
  float t = n.DotProduct(a - oOrigin) / denom;
  if (t <= -kTolerance || t > 1.0f) return false;
  Vector3 h = oOrigin + s * t;
  sqrDist = (h - oOrigin).SqrLength();
  if ((a - b).CrossProduct(a - h).DotProduct(n) < -kTolerance) return false;
  if ((b - c).CrossProduct(b - h).DotProduct(n) < -kTolerance) return false;
  if ((c - a).CrossProduct(c - h).DotProduct(n) < -kTolerance) return false;
  return true;
}

bool Ray3::Intersect(Vector3 const& a, Vector3 const& b, Vector3 const& c, float& sqrDist, bool cull) const {
  return Intersect(a, b, c, CounterClockwiseNormal(a, b, c), sqrDist, cull);
}

bool Ray3::Intersect(Vector3 const& a, Vector3 const& b, Vector3 const& c, Vector3 const& normal, bool cull) const {
  float sqrDist;
  return Intersect(a, b, c, normal, sqrDist, cull);
}

bool Ray3::Intersect(Vector3 const& a, Vector3 const& b, Vector3 const& c, bool cull) const {
  float sqrDist;
  return Intersect(a, b, c, CounterClockwiseNormal(a, b, c), sqrDist, cull);
}

// In the cylinder's frame (U, V across the axis, W along it, centred on its midpoint) the wall is
// x^2 + y^2 = r^2 and the caps are z = +-h; the line is P + t D.
bool Ray3::Intersect(Cylinder const& cylinder) const {
  Vector3 w = cylinder.GetAxis();
  Vector3 u;
  if (std::fabs(w.y) <= std::fabs(w.x)) {
    u = Vector3(-w.z, 0.0f, w.x) / std::sqrt(w.x * w.x + w.z * w.z);
  } else {
    u = Vector3(0.0f, w.z, -w.y) / std::sqrt(w.y * w.y + w.z * w.z);
  }
  Vector3 v = w.CrossProduct(u);
  Vector3 dir = GetDirection();
  Vector3 offset = oOrigin - cylinder.GetCenter();
  Vector3 d(dir.DotProduct(u), dir.DotProduct(v), dir.DotProduct(w));
  Vector3 p(offset.DotProduct(u), offset.DotProduct(v), offset.DotProduct(w));
  float h = cylinder.GetLength() * 0.5f;
  float r2 = cylinder.GetSqrRadius();

  if (std::fabs(d.z) >= kParallelCosine) return p.x * p.x + p.y * p.y <= r2;

  float qa = d.x * d.x + d.y * d.y;
  float qb = p.x * d.x + p.y * d.y;
  float qc = p.x * p.x + p.y * p.y - r2;
  float disc = qb * qb - qa * qc;
  if (std::fabs(d.z) <= kTolerance) return std::fabs(p.z) <= h && disc >= 0.0f;

  float tTop = (h - p.z) / d.z;
  float tBottom = (-h - p.z) / d.z;
  int count = 0;
  float const caps[2] = {tTop, tBottom};
  for (float t : caps) {
    float x = p.x + d.x * t;
    float y = p.y + d.y * t;
    if (x * x + y * y <= r2) ++count;
  }
  if (count == 2) return true;
  if (disc < 0.0f) return count > 0;
  if (disc > 0.0f) {
    float root = std::sqrt(disc);
    float const roots[2] = {(-qb - root) / qa, (-qb + root) / qa};
    for (float t : roots) {
      if (count < 2 && Between(t, tTop, tBottom)) ++count;
    }
  } else if (Between(-qb / qa, tTop, tBottom)) {
    ++count;
  }
  return count > 0;
}

bool Ray3::Intersect(Cylinder const& cylinder, float& sqrDist) const {
  if (!Intersect(cylinder)) return false;
  sqrDist = oOrigin.SqrDistTo(cylinder.GetCenter());
  return true;
}

bool Ray3::Intersect(Ray3 const& other, float& value) const {
  Vector3 u = other.GetDirection();
  Vector3 v = GetDirection();
  float v2 = v.SqrLength();
  if (std::fabs(v2) < 1e-6f) return false;
  value = u.CrossProduct(v).DotProduct(other.oOrigin - oOrigin) / v2;
  return true;
}

}  // namespace Veldra::EngineCore
