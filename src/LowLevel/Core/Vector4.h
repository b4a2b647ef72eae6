#pragma once
// Four-component single-precision vector: homogeneous points, plane equations, colours held as four
// floats. Its leading components are also a Vector2 and a Vector3 over the same storage (may_alias:
// see Vector2.h).
//
// Unlike the smaller vectors, the non-compound divisions are guarded: a divisor (or divisor
// component) below 1e-6 in magnitude gives 0 in place of its reciprocal. The compound divisions are
// plain.

#include <cmath>

#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class __attribute__((__may_alias__)) Vector4 {
public:
  Vector4() = default;
  explicit Vector4(float f) : x(f), y(f), z(f), w(f) {}
  Vector4(float fx, float fy, float fz, float fw) : x(fx), y(fy), z(fz), w(fw) {}
  explicit Vector4(float const* values) : x(values[0]), y(values[1]), z(values[2]), w(values[3]) {}

  operator float*() { return &x; }
  operator float const*() const { return &x; }
  operator Vector2&() { return *reinterpret_cast<Vector2*>(this); }
  operator Vector2 const&() const { return *reinterpret_cast<Vector2 const*>(this); }
  operator Vector3&() { return *reinterpret_cast<Vector3*>(this); }
  operator Vector3 const&() const { return *reinterpret_cast<Vector3 const*>(this); }

  Vector4& Set(float fx, float fy, float fz, float fw) {
    x = fx;
    y = fy;
    z = fz;
    w = fw;
    return *this;
  }
  Vector4& Set(float const* values) { return Set(values[0], values[1], values[2], values[3]); }
  Vector4& SetNull() { return Set(0.0f, 0.0f, 0.0f, 0.0f); }
  // Exact: -0 counts as 0.
  bool IsNull() const { return x == 0.0f && y == 0.0f && z == 0.0f && w == 0.0f; }
  // Logs "%f %f %f %f" in the Debug category.
  void DebugPrint() const;

  Vector4 operator+() const { return *this; }
  Vector4 operator-() const { return Vector4(-x, -y, -z, -w); }
  Vector4 operator+(Vector4 const& v) const { return Vector4(x + v.x, y + v.y, z + v.z, w + v.w); }
  Vector4 operator-(Vector4 const& v) const { return Vector4(x - v.x, y - v.y, z - v.z, w - v.w); }
  Vector4 operator*(Vector4 const& v) const { return Vector4(x * v.x, y * v.y, z * v.z, w * v.w); }
  Vector4 operator/(Vector4 const& v) const {
    return Vector4(x * GuardedInverse(v.x), y * GuardedInverse(v.y), z * GuardedInverse(v.z), w * GuardedInverse(v.w));
  }
  Vector4 operator*(float s) const { return Vector4(x * s, y * s, z * s, w * s); }
  Vector4 operator/(float s) const {
    if (std::fabs(s) < 1e-6f) return Vector4(0.0f);
    float inv = 1.0f / s;
    return Vector4(x * inv, y * inv, z * inv, w * inv);
  }
  Vector4& operator+=(Vector4 const& v) { return Set(x + v.x, y + v.y, z + v.z, w + v.w); }
  Vector4& operator-=(Vector4 const& v) { return Set(x - v.x, y - v.y, z - v.z, w - v.w); }
  Vector4& operator*=(Vector4 const& v) { return Set(x * v.x, y * v.y, z * v.z, w * v.w); }
  Vector4& operator/=(Vector4 const& v) { return Set(x / v.x, y / v.y, z / v.z, w / v.w); }
  Vector4& operator*=(float s) { return Set(x * s, y * s, z * s, w * s); }
  Vector4& operator/=(float s) {
    float inv = 1.0f / s;
    return Set(x * inv, y * inv, z * inv, w * inv);
  }
  bool operator==(Vector4 const& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
  bool operator!=(Vector4 const& v) const { return !(*this == v); }

  float DotProduct(Vector4 const& v) const { return x * v.x + y * v.y + z * v.z + w * v.w; }
  // Every component strictly within eps.
  bool IsEqualTo(Vector4 const& v, float eps) const {
    return std::fabs(x - v.x) < eps && std::fabs(y - v.y) < eps && std::fabs(z - v.z) < eps && std::fabs(w - v.w) < eps;
  }

  float x;
  float y;
  float z;
  float w;

private:
  static float GuardedInverse(float f) { return std::fabs(f) < 1e-6f ? 0.0f : 1.0f / f; }
};

}  // namespace Veldra::EngineCore
