#include "LowLevel/Core/Frustum.h"

#include <cmath>

namespace Veldra::EngineCore {

void Frustum::Setup(Matrix44 const& view, Matrix44 const& projection) {
  Matrix44 m = projection * view;
  float const* e = m;
  // Row i of m is (e[i], e[i + 4], e[i + 8], e[i + 12]); each plane is row 3 plus or minus another.
  auto plane = [e](int row, float sign) {
    return Plane(Vector3(e[3] + sign * e[row], e[7] + sign * e[row + 4], e[11] + sign * e[row + 8]),
                 e[15] + sign * e[row + 12]);
  };
  aPlanes[0] = plane(0, -1.0f);
  aPlanes[1] = plane(0, 1.0f);
  aPlanes[2] = plane(1, 1.0f);
  aPlanes[3] = plane(1, -1.0f);
  aPlanes[4] = plane(2, -1.0f);
  aPlanes[5] = plane(2, 1.0f);
}

void Frustum::Transform(Matrix44 const& m) {
  Matrix44 inverse;
  if (!inverse.SetInverse(m)) return;
  // Normals go by the inverse transpose; a point of each plane goes by the matrix itself.
  inverse.Transpose();
  for (Plane& p : aPlanes) {
    Vector3 point = m.TransformVector34(p.GetNormal() * -p.GetDistToOrigin());
    Vector3 normal = inverse.TransformVector33(p.GetNormal());
    normal.Normalize();
    p.Set(normal, -normal.DotProduct(point));
  }
}

unsigned char Frustum::ClassifyBox(Plane const& plane, Box const& box) {
  Vector3 const& lo = box.oMin;
  Vector3 const& hi = box.oMax;
  int front = 0;
  for (int corner = 0; corner < 8; ++corner) {
    Vector3 c((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
    if (plane.ComputePointDistance(c) > 0.0f) ++front;
  }
  return front == 0 ? kOutside : (front == 8 ? kInside : kIntersecting);
}

unsigned char Frustum::Intersect(Box const& box) const {
  bool allPassed = true;
  for (Plane const& p : aPlanes) {
    unsigned char side = ClassifyBox(p, box);
    if (side == kOutside) return kOutside;
    if (side != kInside) allPassed = false;
  }
  return allPassed ? kInside : kIntersecting;
}

unsigned char Frustum::Intersect(Sphere const& sphere) const {
  bool allPassed = true;
  float r = sphere.GetRadius();
  for (Plane const& p : aPlanes) {
    float d = p.ComputePointDistance(sphere.GetCenter());
    if (d <= -r) return kOutside;
    if (!(r < d)) allPassed = false;
  }
  return allPassed ? kInside : kIntersecting;
}

// How far the cylinder reaches along the plane normal n: the farther end point, plus the radius times
// the component of n that lies across the axis (the rim of an end disc reaches that much further).
float Frustum::CylinderReach(Plane const& plane, Cylinder const& cylinder) {
  Vector3 const& n = plane.GetNormal();
  float along = n.DotProduct(cylinder.GetAxis());
  float across = std::sqrt(std::fmax(0.0f, n.SqrLength() - along * along));
  float d1 = plane.ComputePointDistance(cylinder.GetBound1());
  float d2 = plane.ComputePointDistance(cylinder.GetBound2());
  return std::fmax(d1, d2) + cylinder.GetRadius() * across;
}

unsigned char Frustum::Intersect(Cylinder const& cylinder) const {
  return IntersectFast(cylinder) ? kIntersecting : kOutside;
}

bool Frustum::IntersectFast(Box const& box) const {
  for (Plane const& p : aPlanes) {
    if (ClassifyBox(p, box) == kOutside) return false;
  }
  return true;
}

bool Frustum::IntersectFast(Sphere const& sphere) const {
  for (Plane const& p : aPlanes) {
    if (p.ComputePointDistance(sphere.GetCenter()) <= -sphere.GetRadius()) return false;
  }
  return true;
}

bool Frustum::IntersectFast(Cylinder const& cylinder) const {
  for (Plane const& p : aPlanes) {
    if (CylinderReach(p, cylinder) <= 0.0f) return false;
  }
  return true;
}

bool Frustum::IsInside(Vector3 const& point, float radius) const {
  for (Plane const& p : aPlanes) {
    if (p.ComputePointDistance(point) < -radius) return false;
  }
  return true;
}

}  // namespace Veldra::EngineCore
