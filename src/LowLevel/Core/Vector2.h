#pragma once
// Two-component single-precision vector: screen positions, texture coordinates, HUD sizes.
//
// Vector3 and Vector4 hand out their leading components as a Vector2 reference over the same storage.
// The vector types are therefore declared may_alias: without it the optimiser may assume that a write
// through such a view leaves the larger vector untouched.
//
// Default construction leaves the components unset. Normalize divides by sqrt(length^2 + 1e-10), so
// very short vectors come out shorter than 1 and a vector of length about 1e-9 or less becomes zero.

#include <cmath>

namespace Veldra::EngineCore {

class __attribute__((__may_alias__)) Vector2 {
public:
  Vector2() = default;
  Vector2(float fx, float fy) : x(fx), y(fy) {}
  explicit Vector2(float const* values) : x(values[0]), y(values[1]) {}

  operator float*() { return &x; }
  operator float const*() const { return &x; }

  Vector2& Set(float fx, float fy) {
    x = fx;
    y = fy;
    return *this;
  }
  Vector2& SetNull() { return Set(0.0f, 0.0f); }
  // Exact: -0 counts as 0.
  bool IsNull() const { return x == 0.0f && y == 0.0f; }
  // Logs "%f %f" in the Debug category.
  void DebugPrint() const;

  Vector2 operator+() const { return *this; }
  Vector2 operator-() const { return Vector2(-x, -y); }
  Vector2 operator+(Vector2 const& v) const { return Vector2(x + v.x, y + v.y); }
  Vector2 operator-(Vector2 const& v) const { return Vector2(x - v.x, y - v.y); }
  Vector2 operator*(Vector2 const& v) const { return Vector2(x * v.x, y * v.y); }
  Vector2 operator/(Vector2 const& v) const { return Vector2(x / v.x, y / v.y); }
  Vector2 operator*(float s) const { return Vector2(x * s, y * s); }
  Vector2 operator/(float s) const {
    float inv = 1.0f / s;
    return Vector2(x * inv, y * inv);
  }
  Vector2& operator+=(Vector2 const& v) {
    x += v.x;
    y += v.y;
    return *this;
  }
  Vector2& operator-=(Vector2 const& v) {
    x -= v.x;
    y -= v.y;
    return *this;
  }
  Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  Vector2& operator/=(float s) {
    float inv = 1.0f / s;
    x *= inv;
    y *= inv;
    return *this;
  }
  bool operator==(Vector2 const& v) const { return x == v.x && y == v.y; }
  bool operator!=(Vector2 const& v) const { return !(*this == v); }

  float DotProduct(Vector2 const& v) const { return x * v.x + y * v.y; }
  float SqrLength() const { return x * x + y * y; }
  float Length() const { return std::sqrt(SqrLength()); }
  float SqrDistTo(Vector2 const& p) const { return (p - *this).SqrLength(); }
  float DistTo(Vector2 const& p) const { return std::sqrt(SqrDistTo(p)); }
  Vector2& Normalize() { return Scale(NormalizeFactor()); }
  // A vector that Normalize would zero stays zero.
  Vector2& SetLength(float length) { return Scale(NormalizeFactor() * length); }
  // Every component strictly within eps.
  bool IsEqualTo(Vector2 const& v, float eps) const { return std::fabs(x - v.x) < eps && std::fabs(y - v.y) < eps; }
  // Distance from this point to the unbounded line through a and b; to a when a and b coincide.
  float DistToLine(Vector2 const& a, Vector2 const& b) const;
  // Inside or on the axis-aligned ellipse; false when either radius is below 1e-6.
  bool InInsideEllipsoid(Vector2 const& centre, Vector2 const& radii) const;

  float x;
  float y;

private:
  float NormalizeFactor() const {
    float s = x * x + y * y + 1e-10f;
    return s > 1e-10f ? 1.0f / std::sqrt(s) : 0.0f;
  }
  Vector2& Scale(float f) {
    x *= f;
    y *= f;
    return *this;
  }
};

}  // namespace Veldra::EngineCore
