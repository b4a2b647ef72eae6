#pragma once
// The view frustum as six planes whose positive sides face inwards, and its containment tests: the
// scene, the renderer, the shadow and projector code and the terrain cull with it.
//
// Plane order, as extracted from projection * view: x = w, x = -w, y = -w, y = w, the far plane
// z = w, the near plane z = -w. The polygon clipper walks them in this order.
//
// The graded tests answer 0 outside, 1 crossing, 2 inside. A volume that only touches a plane from
// outside is outside; the point test counts a point on a plane as inside.

#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Cylinder.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Plane.h"
#include "LowLevel/Core/Sphere.h"

namespace Veldra::EngineCore {

class Frustum {
public:
  enum : unsigned char {
    kOutside = 0,
    kIntersecting = 1,
    kInside = 2,
  };
  static constexpr unsigned char kPlaneCount = 6;

  // Six default planes (normal (0, 1, 0), distance 0).
  Frustum() = default;
  Frustum(Matrix44 const& view, Matrix44 const& projection) { Setup(view, projection); }

  // The planes of projection * view, in world coordinates.
  void Setup(Matrix44 const& view, Matrix44 const& projection);
  // Moves the planes by the matrix; a matrix that cannot be inverted leaves them unchanged.
  void Transform(Matrix44 const& m);

  // No range check: index stays below 6.
  Plane& GetPlane(unsigned char index) { return aPlanes[index]; }
  Plane const& GetPlane(unsigned char index) const { return aPlanes[index]; }

  unsigned char Intersect(Box const& box) const;
  unsigned char Intersect(Sphere const& sphere) const;
  // Never answers 2: the cylinder is tested per plane as the segment swept by its radius, so one
  // inside the frustum answers 1.
  unsigned char Intersect(Cylinder const& cylinder) const;
  // False only when the volume is outside.
  bool IntersectFast(Box const& box) const;
  bool IntersectFast(Sphere const& sphere) const;
  bool IntersectFast(Cylinder const& cylinder) const;
  // False as soon as the point lies further than radius behind a plane.
  bool IsInside(Vector3 const& point, float radius) const;
  bool IsInside(Vector3 const& point) const { return IsInside(point, 0.0f); }

private:
  // Per plane: 0 when every corner of the box is on or behind it, 2 when every corner is in front.
  static unsigned char ClassifyBox(Plane const& plane, Box const& box);
  // The largest signed distance any point of the cylinder reaches from the plane.
  static float CylinderReach(Plane const& plane, Cylinder const& cylinder);

  Plane aPlanes[kPlaneCount];
};

}  // namespace Veldra::EngineCore
