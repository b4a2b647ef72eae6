#pragma once
// Three-component single-precision vector: positions, directions, scales, normals. Its x, y are also
// a Vector2 over the same storage (may_alias: see Vector2.h).
//
// Normalize scales by 1/length when the squared length exceeds 1e-10 and zeroes the vector
// otherwise; SetLength follows the same rule. The plain divisions do not guard against zero.

#include <cmath>

#include "LowLevel/Core/Vector2.h"

namespace Veldra::EngineCore {

class __attribute__((__may_alias__)) Vector3 {
public:
  Vector3() = default;
  explicit Vector3(float f) : x(f), y(f), z(f) {}
  Vector3(float fx, float fy, float fz) : x(fx), y(fy), z(fz) {}
  explicit Vector3(float const* values) : x(values[0]), y(values[1]), z(values[2]) {}

  operator float*() { return &x; }
  operator float const*() const { return &x; }
  operator Vector2&() { return *reinterpret_cast<Vector2*>(this); }
  operator Vector2 const&() const { return *reinterpret_cast<Vector2 const*>(this); }

  Vector3& Set(float fx, float fy, float fz) {
    x = fx;
    y = fy;
    z = fz;
    return *this;
  }
  Vector3& Set(float const* values) { return Set(values[0], values[1], values[2]); }
  Vector3& SetNull() { return Set(0.0f, 0.0f, 0.0f); }
  // Exact: -0 counts as 0.
  bool IsNull() const { return x == 0.0f && y == 0.0f && z == 0.0f; }
  // Logs "%f %f %f" in the Debug category.
  void DebugPrint() const;

  Vector3 operator+() const { return *this; }
  Vector3 operator-() const { return Vector3(-x, -y, -z); }
  Vector3 operator+(Vector3 const& v) const { return Vector3(x + v.x, y + v.y, z + v.z); }
  Vector3 operator-(Vector3 const& v) const { return Vector3(x - v.x, y - v.y, z - v.z); }
  Vector3 operator*(Vector3 const& v) const { return Vector3(x * v.x, y * v.y, z * v.z); }
  Vector3 operator/(Vector3 const& v) const { return Vector3(x / v.x, y / v.y, z / v.z); }
  Vector3 operator*(float s) const { return Vector3(x * s, y * s, z * s); }
  Vector3 operator/(float s) const {
    float inv = 1.0f / s;
    return Vector3(x * inv, y * inv, z * inv);
  }
  Vector3& operator+=(Vector3 const& v) { return Set(x + v.x, y + v.y, z + v.z); }
  Vector3& operator-=(Vector3 const& v) { return Set(x - v.x, y - v.y, z - v.z); }
  Vector3& operator*=(Vector3 const& v) { return Set(x * v.x, y * v.y, z * v.z); }
  Vector3& operator/=(Vector3 const& v) { return Set(x / v.x, y / v.y, z / v.z); }
  Vector3& operator*=(float s) { return Set(x * s, y * s, z * s); }
  Vector3& operator/=(float s) {
    float inv = 1.0f / s;
    return Set(x * inv, y * inv, z * inv);
  }
  bool operator==(Vector3 const& v) const { return x == v.x && y == v.y && z == v.z; }
  bool operator!=(Vector3 const& v) const { return !(*this == v); }

  float DotProduct(Vector3 const& v) const { return x * v.x + y * v.y + z * v.z; }
  float SqrLength() const { return x * x + y * y + z * z; }
  float Length() const { return std::sqrt(SqrLength()); }
  float SqrDistTo(Vector3 const& p) const { return (p - *this).SqrLength(); }
  float DistTo(Vector3 const& p) const { return std::sqrt(SqrDistTo(p)); }
  Vector3& Normalize() { return *this *= NormalizeFactor(); }
  // A vector that Normalize would zero stays zero.
  Vector3& SetLength(float length) { return *this *= NormalizeFactor() * length; }
  // The factor Normalize scales by: 1/length, or 0 at a squared length of 1e-10 or less.
  float NormalizeFactor() const {
    float s = SqrLength();
    return s > 1e-10f ? 1.0f / std::sqrt(s) : 0.0f;
  }
  // Every component strictly within eps.
  bool IsEqualTo(Vector3 const& v, float eps) const {
    return std::fabs(x - v.x) < eps && std::fabs(y - v.y) < eps && std::fabs(z - v.z) < eps;
  }
  bool IsEqualToXAxis(float eps) const { return IsEqualTo(Vector3(1.0f, 0.0f, 0.0f), eps); }
  bool IsEqualToYAxis(float eps) const { return IsEqualTo(Vector3(0.0f, 1.0f, 0.0f), eps); }
  bool IsEqualToZAxis(float eps) const { return IsEqualTo(Vector3(0.0f, 0.0f, 1.0f), eps); }
  Vector3 CrossProduct(Vector3 const& v) const {
    return Vector3(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
  }
  // n is expected to be of unit length and is used as given.
  Vector3 Reflect(Vector3 const& n) const { return *this - n * (2.0f * DotProduct(n)); }

  // Distance from this point to the unbounded line through a and b; to a when a and b coincide.
  float DistToLine(Vector3 const& a, Vector3 const& b) const;
  // Nearest point of the segment a-b; a degenerate segment answers a.
  Vector3 ClosestPointOnSegment(Vector3 const& a, Vector3 const& b) const;
  // Nearest point on the triangle's edges (not its interior); ties keep the earlier edge.
  Vector3 ClosestPointOnTriangle(Vector3 const& a, Vector3 const& b, Vector3 const& c) const;
  // Right-handed rotation by angle (radians) about the unit axis through the origin.
  Vector3 RotateAroundVector(Vector3 const& axis, float angle) const;

  float x;
  float y;
  float z;
};

}  // namespace Veldra::EngineCore
