#include "LowLevel/Core/Box.h"

#include <cmath>

#include "LowLevel/Core/Math.h"

namespace Veldra::EngineCore {

Plane& Box::GetFacePlane(Box const& box, unsigned char index, Plane& out) {
  switch (index) {
    case 0: return out.Set(Vector3(-1.0f, 0.0f, 0.0f), box.oMax.x);
    case 1: return out.Set(Vector3(0.0f, -1.0f, 0.0f), box.oMax.y);
    case 2: return out.Set(Vector3(0.0f, 0.0f, -1.0f), box.oMax.z);
    case 3: return out.Set(Vector3(1.0f, 0.0f, 0.0f), -box.oMin.x);
    case 4: return out.Set(Vector3(0.0f, 1.0f, 0.0f), -box.oMin.y);
    case 5: return out.Set(Vector3(0.0f, 0.0f, 1.0f), -box.oMin.z);
    default: return out = Plane();
  }
}

// Akenine-Moller's test, with the box centred on the origin: the nine cross products of the box axes
// with the edges, the three box axes, then the triangle's plane. Along each cross-product axis two of
// the three corners project to the same value, so only the two distinct projections are taken.
bool Box::IntersectTriangle(Box const& box, Vector3 const& a, Vector3 const& b, Vector3 const& c) {
  Vector3 center = box.GetCenter();
  Vector3 h = box.GetSize() * 0.5f;
  Vector3 v0 = a - center, v1 = b - center, v2 = c - center;
  Vector3 e0 = v1 - v0, e1 = v2 - v1, e2 = v0 - v2;

  // Separated when the projected interval [min(p, q), max(p, q)] lies beyond the box's radius.
  auto separated = [](float p, float q, float radius) {
    return Math::Min(p, q) > radius || Math::Max(p, q) < -radius;
  };
  // X axis cross edge (0, ez, -ey): projection ez * y - ey * z, radius |ez| hy + |ey| hz.
  auto axisX = [&h, &separated](Vector3 const& e, Vector3 const& p, Vector3 const& q) {
    return separated(e.z * p.y - e.y * p.z, e.z * q.y - e.y * q.z, std::fabs(e.z) * h.y + std::fabs(e.y) * h.z);
  };
  auto axisY = [&h, &separated](Vector3 const& e, Vector3 const& p, Vector3 const& q) {
    return separated(-e.z * p.x + e.x * p.z, -e.z * q.x + e.x * q.z, std::fabs(e.z) * h.x + std::fabs(e.x) * h.z);
  };
  auto axisZ = [&h, &separated](Vector3 const& e, Vector3 const& p, Vector3 const& q) {
    return separated(e.y * p.x - e.x * p.y, e.y * q.x - e.x * q.y, std::fabs(e.y) * h.x + std::fabs(e.x) * h.y);
  };
  if (axisX(e0, v0, v2) || axisY(e0, v0, v2) || axisZ(e0, v1, v2)) return false;
  if (axisX(e1, v0, v2) || axisY(e1, v0, v2) || axisZ(e1, v0, v1)) return false;
  if (axisX(e2, v0, v1) || axisY(e2, v0, v1) || axisZ(e2, v1, v2)) return false;

  for (int axis = 0; axis < 3; ++axis) {
    if (Math::Min(v0[axis], v1[axis], v2[axis]) > h[axis]) return false;
    if (Math::Max(v0[axis], v1[axis], v2[axis]) < -h[axis]) return false;
  }

  Vector3 normal = e0.CrossProduct(e1);
  float d = -normal.DotProduct(v0);
  Vector3 vmin, vmax;
  for (int axis = 0; axis < 3; ++axis) {
    if (normal[axis] > 0.0f) {
      vmin[axis] = -h[axis];
      vmax[axis] = h[axis];
    } else {
      vmin[axis] = h[axis];
      vmax[axis] = -h[axis];
    }
  }
  if (normal.DotProduct(vmin) + d > 0.0f) return false;
  return normal.DotProduct(vmax) + d >= 0.0f;
}

}  // namespace Veldra::EngineCore
