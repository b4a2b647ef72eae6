#pragma once
// The engine's rotation type, (x, y, z, w) with the scalar last; angles are radians.
//
// Conventions every caller relies on:
// - SetAxisAngle (axis, a) = (axis * sin(a/2), cos(a/2)); TransformVector (v) = q v q* turns v by a,
//   right-handed, about the axis.
// - Matrix44::CreateRotation (q) is the inverse of that turn: its columns are GetXAxis, GetYAxis and
//   GetZAxis. An object's rotation q maps local vectors to its parent through that matrix.
// - p * q is the Hamilton product q (x) p, so that CreateRotation (p * q) = CreateRotation (p) *
//   CreateRotation (q): quaternions compose in the same order as their matrices.
// - SetAngles (ax, ay, az) = X(ax) * Z(az) * Y(ay); SetYawPitchRoll = Y(yaw) * X(pitch) * Z(roll).
//
// Nothing here reports an error: a near-zero axis gives the neutral rotation, a near-zero magnitude
// or divisor leaves the quaternion unchanged.

#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class Quaternion {
public:
  Quaternion() = default;
  Quaternion(float fx, float fy, float fz, float fw) : x(fx), y(fy), z(fz), w(fw) {}
  explicit Quaternion(float const* values) : x(values[0]), y(values[1]), z(values[2]), w(values[3]) {}

  operator float*() { return &x; }
  operator float const*() const { return &x; }

  Quaternion& Set(float fx, float fy, float fz, float fw) {
    x = fx;
    y = fy;
    z = fz;
    w = fw;
    return *this;
  }
  Quaternion& SetNeutral() { return Set(0.0f, 0.0f, 0.0f, 1.0f); }
  // Both (0, 0, 0, 1) and (0, 0, 0, -1), within 1e-6 per component.
  bool IsNeutral() const {
    return std::fabs(x) < Math::kEpsilon && std::fabs(y) < Math::kEpsilon && std::fabs(z) < Math::kEpsilon &&
           std::fabs(std::fabs(w) - 1.0f) < Math::kEpsilon;
  }

  Quaternion operator*(Quaternion const& q) const {
    return Quaternion(q.x * w + x * q.w + q.y * z - q.z * y, y * q.w + q.y * w + q.z * x - z * q.x,
                      q.z * w + z * q.w + y * q.x - q.y * x, q.w * w - q.x * x - y * q.y - q.z * z);
  }
  Quaternion& operator*=(Quaternion const& q) { return *this = *this * q; }
  Quaternion operator+(Quaternion const& q) const { return Quaternion(x + q.x, y + q.y, z + q.z, w + q.w); }
  // This minus the argument, as subtraction reads; the reversed order (the argument minus this) handed
  // every caller the negated difference.
  Quaternion operator-(Quaternion const& q) const { return Quaternion(x - q.x, y - q.y, z - q.z, w - q.w); }
  Quaternion operator*(float s) const { return Quaternion(x * s, y * s, z * s, w * s); }
  Quaternion& operator*=(float s) { return Set(x * s, y * s, z * s, w * s); }
  // A divisor below 1e-6 in magnitude leaves the quaternion as it is.
  Quaternion operator/(float s) const;
  Quaternion& operator/=(float s);

  float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Unchanged at a magnitude of 1e-6 or less.
  Quaternion& Normalize() {
    float const m = Magnitude();
    if (m > Math::kEpsilon) *this *= 1.0f / m;
    return *this;
  }
  Quaternion& Neg() { return Set(-x, -y, -z, -w); }
  // Negates w only: the same rotation as the conjugate, all signs flipped.
  Quaternion& Invert() {
    w = -w;
    return *this;
  }
  Quaternion GetInverse() const { return Quaternion(x, y, z, -w); }
  Quaternion GetConjugate() const { return Quaternion(-x, -y, -z, w); }
  // Every component strictly within eps; q and -q differ.
  bool IsEqualTo(Quaternion const& q, float eps) const;
  // Each component through Math::Round.
  Quaternion& Round(int decimals);
  // Logs "%f %f %f %f" in category 0.
  void DebugPrint() const;

  // q v q*, without normalising q (a non-unit q also scales v by its squared magnitude).
  Vector3 TransformVector(Vector3 const& v) const {
    float tx = w * v.x + y * v.z - z * v.y;
    float ty = w * v.y + z * v.x - x * v.z;
    float tz = w * v.z + x * v.y - y * v.x;
    float tw = -(x * v.x + y * v.y + z * v.z);
    return Vector3(w * tx - x * tw - z * ty + y * tz, w * ty - y * tw - x * tz + z * tx,
                   w * tz - z * tw - y * tx + x * ty);
  }
  // The columns of Matrix44::CreateRotation for a unit quaternion.
  Vector3 GetXAxis() const;
  Vector3 GetYAxis() const;
  Vector3 GetZAxis() const;

  // A squared axis length of 1e-6 or less gives the neutral rotation; an axis within 1e-6 of unit
  // length is used without normalising.
  Quaternion& SetAxisAngle(Vector3 const& axis, float angle);
  // False for a neutral rotation (w near +1): angle 0, and the axis left as passed unless it is
  // shorter than 1e-6, when it becomes (0, 1, 0).
  bool GetAxisAngle(Vector3& axis, float& angle) const;
  // The rotation whose matrix has the columns x, y, z (expected orthonormal).
  Quaternion& SetAxis(Vector3 const& xAxis, Vector3 const& yAxis, Vector3 const& zAxis);
  Quaternion& SetAngles(float ax, float ay, float az);
  Quaternion& SetAngles(Vector3 const& angles) { return SetAngles(angles.x, angles.y, angles.z); }
  // Inverse of SetAngles for ax, ay in (-pi, pi) and az in (-pi/2, pi/2); near az = +-pi/2 it answers
  // (0, +-2 atan2(x, w), +-pi/2). Always true.
  bool GetAngles(Vector3& angles) const;
  Quaternion& SetYawPitchRoll(float yaw, float pitch, float roll);
  // Inverse of SetYawPitchRoll for pitch and roll in (-pi/2, pi/2); a rotation that turns the Y axis
  // downward answers zeros. Always true.
  bool GetYawPitchRoll(float& yaw, float& pitch, float& roll) const;
  // Along the shorter arc, unnormalised, t unclamped; nearly equal rotations blend linearly.
  Quaternion& Slerp(Quaternion const& q1, Quaternion const& q2, float t);
  // From the neutral rotation toward this one, at t.
  Quaternion& Scale(float t);

  // Round-trips SetAngles and GetAngles over a 10-degree grid and logs the angles that come back
  // different (where GetAngles answers an equivalent triple). Always true.
  static bool TestValidity();

  float x;
  float y;
  float z;
  float w;
};

}  // namespace Veldra::EngineCore
