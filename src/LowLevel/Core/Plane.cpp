/*
 * Normalises and stores planes, tells which side a point lies on, and solves for the point three
 * planes share.
 */
#include "LowLevel/Core/Plane.h"

#include <cmath>

namespace Veldra::EngineCore {

Plane& Plane::Set(Vector3 const& normal, Vector3 const& point) {
  oNormal = normal;
  oNormal.Normalize();
  // Uses the unit normal: (0, 2, 0) through the point (0, 3, 0) becomes (0, 1, 0) with distance
  // -3.
  fDistance = -oNormal.DotProduct(point);
  return *this;
}

Plane& Plane::Set(Vector3 const& normal, float distance) {
  oNormal = normal;
  fDistance = distance;
  if (std::fabs(normal.DotProduct(normal) - 1.0f) >= 1e-6f) {
    float factor = normal.NormalizeFactor();
    oNormal *= factor;
    fDistance *= factor;
  }
  return *this;
}

Plane::Side Plane::ComputePointSide(Vector3 const& p) const {
  float distance = ComputePointDistance(p);
  if (distance > 1e-6f) return kSideFront;
  if (distance < -1e-6f) return kSideBack;
  return kSideOnPlane;
}

bool Plane::ComputeIntersectionPoint(Plane const& plane2, Plane const& plane3, Vector3& out) const {
  Vector3 const& a = oNormal;
  Vector3 const& b = plane2.oNormal;
  Vector3 const& c = plane3.oNormal;
  Vector3 bc = b.CrossProduct(c);
  float det = a.DotProduct(bc);
  if (std::fabs(det) < 1e-6f) return false;
  // Cramer's rule; the test above keeps det away from zero. Planes x = 1, y = 2, z = 3 hold
  // distances -1, -2, -3 and give (1, 2, 3).
  out = -(bc * fDistance + c.CrossProduct(a) * plane2.fDistance + a.CrossProduct(b) * plane3.fDistance) / det;
  return true;
}

}  // namespace Veldra::EngineCore
