#pragma once
// The picking and hit-testing primitive: a directed segment from an origin to an end point. Scenes
// find the first sensor or collider along a line with it, meshes the triangles a line crosses, the
// editor the object or gizmo axis under the cursor.
//
// The tests hand out the squared distance from the origin to the hit, so callers keep the nearest hit
// without a square root. Single precision throughout; 1e-10 is the tolerance of denominators and of
// the hit parameter. The plane, triangle, sphere and box tests accept a hit only between the origin and
// the end point. The cylinder test treats the segment as the infinite line through it.

#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Cylinder.h"
#include "LowLevel/Core/Plane.h"
#include "LowLevel/Core/Sphere.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class Ray3 {
public:
  Ray3() : oOrigin(0.0f), oEndPoint(0.0f) {}
  Ray3(Vector3 const& origin, Vector3 const& endPoint) : oOrigin(origin), oEndPoint(endPoint) {}
  Ray3(Vector3 const& origin, Vector3 const& direction, float length)
      : oOrigin(origin), oEndPoint(origin + direction * length) {}

  Vector3 const& GetOrigin() const { return oOrigin; }
  Vector3 const& GetEndPoint() const { return oEndPoint; }
  // Unit vector from the origin to the end point; zero for a segment without length.
  Vector3 GetDirection() const { return (oEndPoint - oOrigin).Normalize(); }
  float GetSqrLength() const { return oOrigin.SqrDistTo(oEndPoint); }
  float GetLength() const { return oOrigin.DistTo(oEndPoint); }
  Ray3 GetInverse() const { return Ray3(oEndPoint, oOrigin); }

  // To the nearest point of the half-line from the origin (the end point does not bound it).
  float SqrDistTo(Vector3 const& point) const;
  float DistTo(Vector3 const& point) const;

  // A segment starting inside the sphere hits at distance 0; a tangent line misses.
  bool Intersect(Sphere const& sphere) const;
  // sqrDist: 0 from inside, the entry distance squared for a hit (handed out also when the entry lies
  // beyond the end point and the answer is false), the largest float for a miss.
  bool Intersect(Sphere const& sphere, float& sqrDist) const;
  // Slab test on the axis-aligned box; sqrDist is 0 when the origin lies inside.
  bool Intersect(Box const& box, float& sqrDist) const;
  // With cull, a segment running along the plane's normal (towards its back) misses. A segment parallel
  // to the plane misses, even one lying in it.
  bool Intersect(Plane const& plane, float& sqrDist, bool cull) const;
  // Triangle a, b, c with its unit normal. Points on an edge count as inside. With cull, only a
  // triangle whose front (the side its normal points to) faces the origin is hit.
  bool Intersect(Vector3 const& a, Vector3 const& b, Vector3 const& c, Vector3 const& normal, float& sqrDist,
                 bool cull) const;
  // The same with the normal of the counter-clockwise triangle computed first.
  bool Intersect(Vector3 const& a, Vector3 const& b, Vector3 const& c, float& sqrDist, bool cull) const;
  bool Intersect(Vector3 const& a, Vector3 const& b, Vector3 const& c, Vector3 const& normal, bool cull) const;
  bool Intersect(Vector3 const& a, Vector3 const& b, Vector3 const& c, bool cull) const;
  // The line through the segment against the finite cylinder (caps included).
  bool Intersect(Cylinder const& cylinder) const;
  // On a hit, sqrDist is the squared distance from the origin to the cylinder's centre.
  bool Intersect(Cylinder const& cylinder, float& sqrDist) const;
  // (u x v) . w with u and v the unit directions of the other segment and of this one and w the offset
  // between their origins: the distance between the two lines scaled by the sine of their angle.
  // False when this segment has no length.
  bool Intersect(Ray3 const& other, float& value) const;

private:
  Vector3 oOrigin;
  Vector3 oEndPoint;
};

}  // namespace Veldra::EngineCore
