#pragma once
// The axis-aligned bounding box of the scene, renderer, terrain and object code: the minimum corner
// then the maximum corner. The all-zero box means "not set yet"; there is no separate empty flag, so
// AddPoint on a reset box keeps the origin inside (callers set the first point explicitly).
//
// Default construction leaves the corners unset; callers Reset the box or build it from corners.

#include <cmath>

#include "LowLevel/Core/Plane.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class Box {
public:
  Box() = default;
  // Stored as given, without reordering.
  Box(Vector3 const& min, Vector3 const& max) : oMin(min), oMax(max) {}

  void Reset() {
    oMin.SetNull();
    oMax.SetNull();
  }
  bool IsZero() const { return oMin.IsNull() && oMax.IsNull(); }
  Vector3& GetMin() { return oMin; }
  Vector3 const& GetMin() const { return oMin; }
  Vector3& GetMax() { return oMax; }
  Vector3 const& GetMax() const { return oMax; }
  Vector3 GetCenter() const { return (oMin + oMax) * 0.5f; }
  Vector3 GetSize() const {
    return Vector3(std::fabs(oMax.x - oMin.x), std::fabs(oMax.y - oMin.y), std::fabs(oMax.z - oMin.z));
  }
  float GetSizeX() const { return std::fabs(oMax.x - oMin.x); }
  float GetSizeY() const { return std::fabs(oMax.y - oMin.y); }
  float GetSizeZ() const { return std::fabs(oMax.z - oMin.z); }
  float GetDiagonalLength() const { return (oMax - oMin).Length(); }

  void AddPoint(Vector3 const& p) {
    if (p.x < oMin.x) oMin.x = p.x;
    if (p.y < oMin.y) oMin.y = p.y;
    if (p.z < oMin.z) oMin.z = p.z;
    if (p.x > oMax.x) oMax.x = p.x;
    if (p.y > oMax.y) oMax.y = p.y;
    if (p.z > oMax.z) oMax.z = p.z;
  }
  void AddBox(Box const& b) {
    AddPoint(b.oMin);
    AddPoint(b.oMax);
  }
  // Borders included.
  bool Contains(Vector3 const& p) const {
    return oMin.x <= p.x && oMin.y <= p.y && oMin.z <= p.z && p.x <= oMax.x && p.y <= oMax.y && p.z <= oMax.z;
  }
  // Overlapping or touching.
  bool Intersect(Box const& b) const {
    Vector3 gap = GetCenter() - b.GetCenter();
    Vector3 half = (GetSize() + b.GetSize()) * 0.5f;
    if (half.x < std::fabs(gap.x)) return false;
    if (half.y < std::fabs(gap.y)) return false;
    if (half.z < std::fabs(gap.z)) return false;
    return true;
  }

  // The plane of face 0 to 5 (max x, max y, max z, min x, min y, min z) whose positive side is the
  // inside of the box; any other index gives the default plane. The polygon clipper walks them in order.
  static Plane& GetFacePlane(Box const& box, unsigned char index, Plane& out);
  // Whether the triangle overlaps the box, touching included (separating-axis test).
  static bool IntersectTriangle(Box const& box, Vector3 const& a, Vector3 const& b, Vector3 const& c);

  // The minimum corner starts the box: code that reads a box as six floats relies on this order.
  Vector3 oMin;
  Vector3 oMax;
};

}  // namespace Veldra::EngineCore
