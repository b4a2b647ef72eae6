#pragma once
// An oriented plane: the points p with normal . p + d = 0. The signed distance normal . p + d is
// positive on the side the normal points to. The four floats (normal, d) are also the plane as a
// Vector4, which is how projection code hands planes to matrices.

#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Core/Vector4.h"

namespace Veldra::EngineCore {

class Plane {
public:
  enum Side : unsigned char {
    kSideOnPlane = 0,  // within 1e-6 of the plane
    kSideFront = 1,
    kSideBack = 2,
  };

  Plane() : oNormal(0.0f, 1.0f, 0.0f), fDistance(0.0f) {}
  Plane(Vector3 const& normal, Vector3 const& point) { Set(normal, point); }
  Plane(Vector3 const& normal, float distance) { Set(normal, distance); }

  // The normal is normalised (a normal of squared length 1e-10 or less becomes zero) and the plane
  // passes through the point.
  Plane& Set(Vector3 const& normal, Vector3 const& point);
  // Stored as given when the normal is within 1e-6 of unit squared length; otherwise normal and
  // distance are both scaled by the normal's Vector3::Normalize factor.
  Plane& Set(Vector3 const& normal, float distance);

  Vector3 const& GetNormal() const { return oNormal; }
  float GetDistToOrigin() const { return fDistance; }
  Vector4& AsVector4() { return *reinterpret_cast<Vector4*>(this); }
  Vector4 const& AsVector4() const { return *reinterpret_cast<Vector4 const*>(this); }

  float ComputePointDistance(Vector3 const& p) const { return oNormal.DotProduct(p) + fDistance; }
  Side ComputePointSide(Vector3 const& p) const;
  // The one point common to this plane and the two others; false, with out untouched, when the
  // normals are within 1e-6 of linear dependence.
  bool ComputeIntersectionPoint(Plane const& plane2, Plane const& plane3, Vector3& out) const;
  // Moves the plane by t along its normal.
  void TranslateAlongNormal(float t) { fDistance -= t; }

private:
  Vector3 oNormal;
  float fDistance;
};

static_assert(sizeof(Plane) == sizeof(Vector4), "a Plane must read as a Vector4");

}  // namespace Veldra::EngineCore
