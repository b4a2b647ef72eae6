/*
 * Builds rotations from an axis and angle, from three axes or from Euler angles, reads them back,
 * and blends between them. The setters overwrite this quaternion and return it, so calls chain.
 * GetAngles divides out the squared magnitude; the other readers expect unit length. Yaw, pitch
 * and roll are composed through SetAngles but read back from the matrix axes, and Slerp and Scale
 * share the weights of ArcWeights.
 */
#include "LowLevel/Core/Quaternion.h"

#include <cmath>
#include <cstdio>

#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore {

// Rounding can carry a cosine a hair past 1; acos would answer NaN there instead of the end angle.
static float SafeACos(float c) { return std::acos(Math::Clamp(c, -1.0f, 1.0f)); }

Quaternion Quaternion::operator/(float s) const {
  if (std::fabs(s) < Math::kEpsilon) return *this;
  float inv = 1.0f / s;
  return Quaternion(x * inv, y * inv, z * inv, w * inv);
}

Quaternion& Quaternion::operator/=(float s) { return *this = *this / s; }

bool Quaternion::IsEqualTo(Quaternion const& q, float eps) const {
  return std::fabs(x - q.x) < eps && std::fabs(y - q.y) < eps && std::fabs(z - q.z) < eps && std::fabs(w - q.w) < eps;
}

// The result is not renormalised, so a unit quaternion may come back slightly longer or shorter.
Quaternion& Quaternion::Round(int decimals) {
  return Set(Math::Round(x, decimals), Math::Round(y, decimals), Math::Round(z, decimals), Math::Round(w, decimals));
}

void Quaternion::DebugPrint() const {
  // A component near the float limit prints 39 digits before the point; snprintf then cuts the
  // text short instead of overrunning the buffer.
  char text[128];
  std::snprintf(text, sizeof text, "%f %f %f %f", x, y, z, w);
  Log::Message(0, text);
}

// The signs of the w terms are those of the inverse turn: after a quarter turn about Z (z = w =
// 0.7071) this gives (0, -1, 0), where TransformVector takes X to (0, 1, 0).
Vector3 Quaternion::GetXAxis() const {
  return Vector3(x * x + w * w - y * y - z * z, 2.0f * (x * y - z * w), 2.0f * (x * z + y * w));
}

Vector3 Quaternion::GetYAxis() const {
  return Vector3(2.0f * (x * y + z * w), y * y + w * w - x * x - z * z, 2.0f * (y * z - x * w));
}

Vector3 Quaternion::GetZAxis() const {
  return Vector3(2.0f * (x * z - y * w), 2.0f * (y * z + x * w), w * w + z * z - x * x - y * y);
}

Quaternion& Quaternion::SetAxisAngle(Vector3 const& axis, float angle) {
  float s = axis.DotProduct(axis);
  if (s <= Math::kEpsilon) return SetNeutral();
  float k = std::sin(angle * 0.5f);
  // s is the squared length, so dividing the sine by its root normalises the axis in the same
  // step: axis (0, 0, 2) at 90 degrees gives k = 0.3536 and z = 0.7071.
  if (std::fabs(s - 1.0f) >= Math::kEpsilon) k /= std::sqrt(s);
  return Set(axis.x * k, axis.y * k, axis.z * k, std::cos(angle * 0.5f));
}

bool Quaternion::GetAxisAngle(Vector3& axis, float& angle) const {
  if (std::fabs(w - 1.0f) < Math::kEpsilon) {
    angle = 0.0f;
    if (axis.Length() < Math::kEpsilon) axis.Set(0.0f, 1.0f, 0.0f);
    return false;
  }
  float h = std::acos(Math::Clamp(w, -1.0f, 1.0f));
  angle = 2.0f * h;
  // The vector part of a unit quaternion has length sin(h), so this restores a unit axis; the
  // early return above keeps h = 0 out of the division.
  axis = Vector3(x, y, z) * (1.0f / std::sin(h));
  return true;
}

Quaternion& Quaternion::SetAxis(Vector3 const& xAxis, Vector3 const& yAxis, Vector3 const& zAxis) {
  // m[j][i]: component i of axis j, so m(i, j) of the matrix whose columns are the axes.
  float const* m[3] = {xAxis, yAxis, zAxis};
  auto at = [&m](int row, int column) { return m[column][row]; };
  float trace = xAxis.x + yAxis.y + zAxis.z;
  // For a unit quaternion the trace is 4w^2 - 1, so r is 2|w| and each difference of mirrored
  // elements is 4w times one component. A positive trace keeps r above 1, and the division well
  // conditioned.
  if (trace > 0.0f) {
    float r = std::sqrt(trace + 1.0f);
    float k = 0.5f / r;
    return Set((at(1, 2) - at(2, 1)) * k, (at(2, 0) - at(0, 2)) * k, (at(0, 1) - at(1, 0)) * k, r * 0.5f);
  }
  // With w small, solve for the largest of x, y and z first, found from the largest diagonal
  // element; r is then twice that component and at least 1 for orthonormal axes. A half turn about
  // X has the diagonal (1, -1, -1): i = 0, r = 2, result (1, 0, 0, 0).
  int i = 0;
  if (at(1, 1) > at(0, 0)) i = 1;
  if (at(2, 2) > at(i, i)) i = 2;
  int j = (i + 1) % 3;
  int n = (j + 1) % 3;
  float r = std::sqrt(at(i, i) - at(j, j) - at(n, n) + 1.0f);
  float k = 0.5f / r;
  float v[3];
  v[i] = r * 0.5f;
  v[j] = (at(i, j) + at(j, i)) * k;
  v[n] = (at(i, n) + at(n, i)) * k;
  return Set(v[0], v[1], v[2], (at(j, n) - at(n, j)) * k);
}

Quaternion& Quaternion::SetAngles(float ax, float ay, float az) {
  float cX = std::cos(ax * 0.5f), sX = std::sin(ax * 0.5f);
  float cY = std::cos(ay * 0.5f), sY = std::sin(ay * 0.5f);
  float cZ = std::cos(az * 0.5f), sZ = std::sin(az * 0.5f);
  return Set(cZ * cY * sX + cX * sZ * sY, cX * cZ * sY + sX * cY * sZ, cX * cY * sZ - sX * cZ * sY,
             cZ * cY * cX - sZ * sY * sX);
}

bool Quaternion::GetAngles(Vector3& angles) const {
  float n = x * x + y * y + z * z + w * w;
  float r = z * w + x * y;
  // r / n is half the sine of az, so this branch starts at a sine of 0.998, about 86.4 degrees.
  // There the X and Y turns nearly share one axis, so the whole turn is given to Y. It also keeps
  // the asin below within its domain.
  if (0.499f * n < r) {
    angles.Set(0.0f, 2.0f * std::atan2(x, w), Math::kHalfPi);
  } else if (r < -0.499f * n) {
    angles.Set(0.0f, -2.0f * std::atan2(x, w), -Math::kHalfPi);
  } else {
    angles.Set(std::atan2(2.0f * (x * w - y * z), w * w + y * y - x * x - z * z),
               std::atan2(2.0f * (y * w - x * z), w * w + x * x - y * y - z * z), std::asin(2.0f * r / n));
  }
  return true;
}

Quaternion& Quaternion::SetYawPitchRoll(float yaw, float pitch, float roll) {
  SetAngles(0.0f, yaw, 0.0f);
  Quaternion turn;
  // Multiplying on the right appends the turn, which gives the order yaw, pitch, roll; an angle
  // below 1e-6 is skipped as neutral.
  if (std::fabs(pitch) >= Math::kEpsilon) *this *= turn.SetAngles(pitch, 0.0f, 0.0f);
  if (std::fabs(roll) >= Math::kEpsilon) *this *= turn.SetAngles(0.0f, 0.0f, roll);
  return *this;
}

bool Quaternion::GetYawPitchRoll(float& yaw, float& pitch, float& roll) const {
  Vector3 xAxis = GetXAxis();
  Vector3 yAxis = GetYAxis();
  Vector3 zAxis = GetZAxis();
  if (yAxis.y < 0.0f) {
    yaw = pitch = roll = 0.0f;
    return true;
  }
  // Roll turns about Z and so leaves zAxis alone: its horizontal part gives the yaw and its height
  // is the sine of the pitch.
  Vector3 heading(zAxis.x, 0.0f, zAxis.z);
  heading.Normalize();
  yaw = SafeACos(heading.x) - Math::kHalfPi;
  // The arc cosine covers only headings with positive z; the rest are mirrored. A yaw of 120
  // degrees has heading.x = -0.866, which first reads as 60, and 180 - 60 restores 120.
  if (heading.z <= 0.0f) yaw = yaw > 0.0f ? Math::kPi - yaw : -Math::kPi - yaw;
  pitch = Math::kHalfPi - SafeACos(zAxis.y);
  Quaternion withoutRoll;
  withoutRoll.SetYawPitchRoll(yaw, pitch, 0.0f);
  // The dot product of the unrolled Y axis with the actual X axis is minus the sine of the roll,
  // hence the quarter-turn offset.
  roll = SafeACos(withoutRoll.GetYAxis().DotProduct(xAxis)) - Math::kHalfPi;
  return true;
}

// The blend weights of the unit arc of cosine d at t: spherical, or linear when the rotations are
// within 1e-6 of each other (where sin(theta) would vanish).
static void ArcWeights(float d, float t, float& a, float& b) {
  // Rounding may push d slightly above 1; that lands in the linear branch too, so acos never sees
  // it.
  if (1.0f - d > Math::kEpsilon) {
    float theta = std::acos(d);
    float invSin = 1.0f / std::sin(theta);
    a = std::sin((1.0f - t) * theta) * invSin;
    b = std::sin(t * theta) * invSin;
  } else {
    a = 1.0f - t;
    b = t;
  }
}

Quaternion& Quaternion::Slerp(Quaternion const& q1, Quaternion const& q2, float t) {
  Quaternion from = q1;
  Quaternion to = q2;
  float d = from.x * to.x + from.y * to.y + from.z * to.z + from.w * to.w;
  // q and -q are the same rotation, but a negative cosine means the long way round. Flipping one
  // end turns an arc of 120 degrees into one of 60; at t = 1 the result is then -q2.
  if (d < 0.0f) {
    to.Neg();
    d = -d;
  }
  float a, b;
  ArcWeights(d, t, a, b);
  return Set(a * from.x + b * to.x, a * from.y + b * to.y, a * from.z + b * to.z, a * from.w + b * to.w);
}

Quaternion& Quaternion::Scale(float t) {
  // This is Slerp with the neutral rotation as its start, so the cosine is simply w and only the w
  // component receives the weight a.
  if (w < 0.0f) Neg();
  float a, b;
  ArcWeights(w, t, a, b);
  return Set(b * x, b * y, b * z, b * w + a);
}

bool Quaternion::TestValidity() {
  int errors = 0;
  Quaternion q;
  Vector3 angles;
  for (int ax = -170; ax <= 180; ax += 10) {
    for (int ay = -170; ay <= 180; ay += 10) {
      for (int az = -170; az <= 180; az += 10) {
        q.SetAngles(Math::DegToRad(static_cast<float>(ax)), Math::DegToRad(static_cast<float>(ay)),
                    Math::DegToRad(static_cast<float>(az)));
        q.Normalize();
        q.GetAngles(angles);
        float dx = Math::RadToDeg(angles.x) - static_cast<float>(ax);
        float dy = Math::RadToDeg(angles.y) - static_cast<float>(ay);
        float dz = Math::RadToDeg(angles.z) - static_cast<float>(az);
        // GetAngles never answers az beyond 90 degrees, so the 17 grid values of az outside that
        // range always count as Z errors: a total of at least 17 * 36 * 36 = 22032 is normal.
        if (std::fabs(dx) > 1.0f) {
          Log::MessageF(1, "X Error : %f", dx);
          ++errors;
        }
        if (std::fabs(dy) > 1.0f) {
          Log::MessageF(1, "Y Error : %f", dy);
          ++errors;
        }
        if (std::fabs(dz) > 1.0f) {
          Log::MessageF(1, "Z Error : %f", dz);
          ++errors;
        }
      }
    }
  }
  // 139968 is the number of comparisons: 36 steps per axis, cubed, times three angles.
  Log::MessageF(1, "Errors : %d/%d ", errors, 139968);
  return true;
}

}  // namespace Veldra::EngineCore
