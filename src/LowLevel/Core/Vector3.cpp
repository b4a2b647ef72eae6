/*
 * Answers distance, nearest-point and rotation queries for a point by projecting it onto a
 * direction; the triangle query is built from three segment queries.
 */
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Core/Log.h"

#include <cmath>

namespace Veldra::EngineCore {

void Vector3::DebugPrint() const { Log::MessageF(1, "%f %f %f", x, y, z); }

float Vector3::DistToLine(Vector3 const& a, Vector3 const& b) const {
  Vector3 d = b - a;
  float sqrLength = d.DotProduct(d);
  // Coincident points define no line; the nearest thing they define is the point itself.
  if (sqrLength == 0.0f) return DistTo(a);
  // A fraction of a-b, not clamped, so the foot may lie beyond either end.
  float t = (*this - a).DotProduct(d) / sqrLength;
  return (*this - (a + d * t)).Length();
}

Vector3 Vector3::ClosestPointOnSegment(Vector3 const& a, Vector3 const& b) const {
  Vector3 d = b - a;
  float length = d.Length();
  Vector3 n = d;
  n.Normalize();
  // A distance along the segment, since n has unit length. If a and b nearly coincide, Normalize
  // zeroes n, t is 0 and the result is a.
  float t = (*this - a).DotProduct(n);
  if (t < 0.0f) return a;
  if (t > length) return b;
  return a + n * t;
}

Vector3 Vector3::ClosestPointOnTriangle(Vector3 const& a, Vector3 const& b, Vector3 const& c) const {
  Vector3 best = ClosestPointOnSegment(a, b);
  float bestDist = SqrDistTo(best);
  Vector3 onBC = ClosestPointOnSegment(b, c);
  float distBC = SqrDistTo(onBC);
  if (distBC < bestDist) {
    best = onBC;
    bestDist = distBC;
  }
  Vector3 onCA = ClosestPointOnSegment(c, a);
  if (SqrDistTo(onCA) < bestDist) best = onCA;
  return best;
}

Vector3 Vector3::RotateAroundVector(Vector3 const& u, float angle) const {
  float c = std::cos(angle);
  float s = std::sin(angle);
  float along = u.DotProduct(*this);
  // Cosine scales the part across the axis, sine the cross product u x v, and the part along u is
  // kept. This needs a unit u: (1, 0, 0) turned a quarter about z gives (0, 1, 0).
  float rx = ((u.z * u.z + u.y * u.y) * x - (u.y * y + u.z * z) * u.x) * c + along * u.x + (u.y * z - u.z * y) * s;
  float ry = ((u.z * u.z + u.x * u.x) * y - (u.x * x + u.z * z) * u.y) * c + along * u.y + (u.z * x - u.x * z) * s;
  float rz = ((u.y * u.y + u.x * u.x) * z - (u.y * y + u.x * x) * u.z) * c + along * u.z + (u.x * y - u.y * x) * s;
  return Vector3(rx, ry, rz);
}

}  // namespace Veldra::EngineCore
