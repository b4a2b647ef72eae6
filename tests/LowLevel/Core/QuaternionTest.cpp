/*
 * Tests Quaternion against independent references: hand-worked turns, rotation matrices and
 * products of single-axis turns. Most conversions are checked as round trips, building a
 * quaternion from angles or axes, reading them back and comparing. As q and -q are the same
 * rotation, comparisons use a sign-blind helper wherever the sign may differ. Random inputs come
 * from fixed seeds. The last test routes the log into a global list to check printed text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Quaternion.h"

namespace Veldra::EngineCore {
namespace {

constexpr float kPi = 3.14159265f;

void ExpectNear(Vector3 const& got, Vector3 const& expected, float tolerance) {
  // The tolerance applies to each component separately, not to the distance between the vectors.
  EXPECT_NEAR(got.x, expected.x, tolerance);
  EXPECT_NEAR(got.y, expected.y, tolerance);
  EXPECT_NEAR(got.z, expected.z, tolerance);
}

// Same rotation: q or -q.
void ExpectSameRotation(Quaternion const& got, Quaternion const& expected, float tolerance) {
  EXPECT_TRUE(got.IsEqualTo(expected, tolerance) || got.IsEqualTo(expected * -1.0f, tolerance))
      << got.x << " " << got.y << " " << got.z << " " << got.w << " vs " << expected.x << " " << expected.y << " "
      << expected.z << " " << expected.w;
}

Quaternion AxisAngle(float x, float y, float z, float angle) {
  Quaternion q;
  return q.SetAxisAngle(Vector3(x, y, z), angle);
}

// Draws four components and scales them to unit length. The rotations are not evenly spread, which
// is enough for checking identities.
Quaternion RandomRotation(std::mt19937& rng) {
  std::uniform_real_distribution<float> u(-1, 1);
  Quaternion q(u(rng), u(rng), u(rng), u(rng));
  return q.Normalize();
}

TEST(QuaternionTest, AxisAngleTurnsVectorsRightHanded) {
  // The three turns go round the axes, X to Y, Y to Z and Z to X, so a wrong sign on one axis
  // shows up.
  Quaternion q = AxisAngle(0, 0, 1, kPi / 2);
  ExpectNear(q.TransformVector(Vector3(1, 0, 0)), Vector3(0, 1, 0), 1e-6f);
  ExpectNear(AxisAngle(1, 0, 0, kPi / 2).TransformVector(Vector3(0, 1, 0)), Vector3(0, 0, 1), 1e-6f);
  ExpectNear(AxisAngle(0, 1, 0, kPi / 2).TransformVector(Vector3(0, 0, 1)), Vector3(1, 0, 0), 1e-6f);
  // A non-unit quaternion also scales by its squared magnitude.
  ExpectNear((q * 2.0f).TransformVector(Vector3(1, 0, 0)), Vector3(0, 4, 0), 1e-5f);

  // The axis has length 2 and is normalised first; otherwise z would be 2 instead of sin(pi / 2) =
  // 1.
  Quaternion half = AxisAngle(0, 0, 2, kPi);
  EXPECT_TRUE(half.IsEqualTo(Quaternion(0, 0, 1, std::cos(kPi / 2)), 1e-7f));
  // An axis this short is treated as having no direction, and the result is the neutral rotation
  // whatever the angle.
  EXPECT_TRUE(AxisAngle(0, 0, 1e-4f, 1.0f).IsEqualTo(Quaternion(0, 0, 0, 1), 0.0f + 1e-12f));
}

TEST(QuaternionTest, GetAxisAngle) {
  Vector3 axis(0, 0, 0);
  float angle = 5;
  // A neutral rotation has no axis of its own. The call answers false with angle 0, replaces a
  // null axis by (0, 1, 0) and keeps one that already has a direction.
  EXPECT_FALSE(Quaternion(0, 0, 0, 1).GetAxisAngle(axis, angle));
  EXPECT_EQ(angle, 0.0f);
  EXPECT_EQ(axis, Vector3(0, 1, 0));
  axis.Set(1, 0, 0);
  EXPECT_FALSE(Quaternion(0, 0, 0, 1).GetAxisAngle(axis, angle));
  EXPECT_EQ(axis, Vector3(1, 0, 0));

  Vector3 direction(1, 2, -2);
  direction.Normalize();
  Quaternion q;
  q.SetAxisAngle(direction, 1.2f);
  EXPECT_TRUE(q.GetAxisAngle(axis, angle));
  EXPECT_NEAR(angle, 1.2f, 1e-5f);
  ExpectNear(axis, direction, 1e-5f);
}

TEST(QuaternionTest, ArithmeticEdgeCases) {
  // Subtraction is this minus the argument.
  EXPECT_TRUE((Quaternion(1, 2, 3, 4) - Quaternion(1, 1, 1, 1)).IsEqualTo(Quaternion(0, 1, 2, 3), 1e-7f));
  EXPECT_TRUE((Quaternion(1, 2, 3, 4) + Quaternion(1, 1, 1, 1)).IsEqualTo(Quaternion(2, 3, 4, 5), 1e-7f));
  // Dividing by a value this close to zero leaves the quaternion as it was instead of blowing up
  // its components.
  Quaternion unchanged = Quaternion(1, 2, 3, 4) / 1e-7f;
  EXPECT_TRUE(unchanged.IsEqualTo(Quaternion(1, 2, 3, 4), 1e-7f));
  Quaternion halved(2, 4, 6, 8);
  halved /= 2.0f;
  EXPECT_TRUE(halved.IsEqualTo(Quaternion(1, 2, 3, 4), 1e-6f));
  // A magnitude of 1e-7 is too small to divide by, so normalising keeps the value; callers cannot
  // count on unit length here.
  Quaternion tiny(0, 0, 0, 1e-7f);
  tiny.Normalize();
  EXPECT_EQ(tiny.w, 1e-7f);
  // Both signs of w count as neutral. The next two lines place the limit on the other components
  // between 5e-7 and 2e-6.
  EXPECT_TRUE(Quaternion(0, 0, 0, -1).IsNeutral());
  EXPECT_TRUE(Quaternion(5e-7f, 0, 0, 1).IsNeutral());
  EXPECT_FALSE(Quaternion(2e-6f, 0, 0, 1).IsNeutral());
  Quaternion q(0.5f, 0.5f, 0.5f, 0.5f);
  // Equality compares components, not rotations: each of them differs by 1 here, above the
  // tolerance of 0.5.
  EXPECT_FALSE(q.IsEqualTo(q * -1.0f, 0.5f));
  EXPECT_TRUE(Quaternion(q).Invert().IsEqualTo(q.GetInverse(), 0.0f + 1e-12f));
  Quaternion rounded(0.12345f, -0.5551f, 2.5f, 1.0f);
  // Rounds to two decimals, to the nearest: 0.12345 becomes 0.12 and -0.5551 becomes -0.56.
  rounded.Round(2);
  EXPECT_TRUE(rounded.IsEqualTo(Quaternion(0.12f, -0.56f, 2.5f, 1.0f), 1e-6f));
}

TEST(QuaternionTest, ProductComposesLikeMatricesOnRandomPairs) {
  std::mt19937 rng(1);
  for (int i = 0; i < 1000; ++i) {
    Quaternion p = RandomRotation(rng);
    Quaternion q = RandomRotation(rng);
    Matrix44 product, mp, mq;
    product.CreateRotation(p * q);
    // The matrix product takes its factors in the same order as the quaternion product, so code
    // can switch between the two forms without swapping operands.
    Matrix44 composed = mp.CreateRotation(p) * mq.CreateRotation(q);
    for (int k = 0; k < 16; ++k)
      ASSERT_NEAR(static_cast<float const*>(product)[k], static_cast<float const*>(composed)[k], 1e-5f);
    // As vector turns, p * q turns by p first, then by q.
    Vector3 v(0.3f, -1.2f, 2.0f);
    ExpectNear((p * q).TransformVector(v), q.TransformVector(p.TransformVector(v)), 1e-5f);
    Quaternion inPlace = p;
    inPlace *= q;
    ASSERT_TRUE(inPlace.IsEqualTo(p * q, 1e-7f));
  }
}

TEST(QuaternionTest, AxesAreTheRotationMatrixColumns) {
  std::mt19937 rng(2);
  for (int i = 0; i < 50; ++i) {
    Quaternion q = RandomRotation(rng);
    Matrix44 m;
    m.CreateRotation(q);
    Vector3 x, y, z, t;
    m.Get(x, y, z, t);
    ExpectNear(q.GetXAxis(), x, 1e-6f);
    ExpectNear(q.GetYAxis(), y, 1e-6f);
    ExpectNear(q.GetZAxis(), z, 1e-6f);
    // SetAxis recovers the rotation, whichever branch the trace picks.
    Quaternion back;
    back.SetAxis(x, y, z);
    // The sign of a quaternion cannot be recovered from its axes, so either one is accepted.
    ExpectSameRotation(back, q, 1e-5f);
  }
  // Half turns have a negative trace and take the other branch.
  for (Quaternion q :
       {AxisAngle(1, 0, 0, kPi), AxisAngle(0, 1, 0, kPi), AxisAngle(0, 0, 1, 3.0f), AxisAngle(1, 1, 0, 3.1f)}) {
    // The 3x3 trace is 1 + 2 cos(angle): -1 for a half turn and about -0.98 for 3.0. The four axes
    // make different diagonal entries the largest, including a tie between X and Y.
    Quaternion back;
    back.SetAxis(q.GetXAxis(), q.GetYAxis(), q.GetZAxis());
    ExpectSameRotation(back, q, 1e-5f);
  }
}

TEST(QuaternionTest, EulerAnglesComposeXThenZThenY) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(-1, 1);
  for (int i = 0; i < 200; ++i) {
    // The Z range stays below pi / 2 and the others below pi, which makes the triple unique and
    // lets the test compare the angles themselves.
    float ax = u(rng) * 3.1f, ay = u(rng) * 3.1f, az = u(rng) * 1.5f;
    Quaternion q;
    q.SetAngles(ax, ay, az);
    ExpectSameRotation(q, AxisAngle(1, 0, 0, ax) * AxisAngle(0, 0, 1, az) * AxisAngle(0, 1, 0, ay), 1e-5f);
    Vector3 angles;
    EXPECT_TRUE(q.GetAngles(angles));
    // Looser than the rotation check, because near a Z of 90 degrees a small error in the
    // components moves the angles much more.
    ExpectNear(angles, Vector3(ax, ay, az), 2e-3f);
  }
  Quaternion q;
  Vector3 angles;
  q.SetAngles(Vector3(0.3f, -1.2f, 1.2f)).GetAngles(angles);
  ExpectNear(angles, Vector3(0.3f, -1.2f, 1.2f), 1e-4f);

  // At the pole the answer is (0, 2 atan2(x, w), pi/2).
  q.SetAngles(0.0f, 0.7f, kPi / 2);
  // With Z at 90 degrees, X and Y turn about the same line and only their combination is defined,
  // so X is fixed at 0 and Y carries it all.
  q.GetAngles(angles);
  EXPECT_EQ(angles.x, 0.0f);
  EXPECT_NEAR(angles.z, kPi / 2, 1e-6f);
  EXPECT_NEAR(angles.y, 2 * std::atan2(q.x, q.w), 1e-6f);

  // Beyond +-90 degrees about Z the answer is a different but equivalent triple.
  q.SetAngles(0.5f, 0.4f, 2.5f);
  q.GetAngles(angles);
  // The equivalent triple has Z at pi - 2.5, about 0.64, with X and Y each shifted by half a turn.
  // Only the rotation can be expected to survive this round trip.
  EXPECT_GT(std::fabs(angles.z - 2.5f), 0.1f);
  Quaternion again;
  ExpectSameRotation(again.SetAngles(angles), q, 1e-5f);
}

TEST(QuaternionTest, YawPitchRoll) {
  Quaternion q;
  q.SetYawPitchRoll(2.5f, 0.1f, 0.05f);
  // The factors are yaw about Y, pitch about X and roll about Z, applied to a vector in that
  // order.
  ExpectSameRotation(q, AxisAngle(0, 1, 0, 2.5f) * AxisAngle(1, 0, 0, 0.1f) * AxisAngle(0, 0, 1, 0.05f), 1e-6f);
  float yaw, pitch, roll;
  EXPECT_TRUE(q.GetYawPitchRoll(yaw, pitch, roll));
  EXPECT_NEAR(yaw, 2.5f, 1e-3f);
  EXPECT_NEAR(pitch, 0.1f, 1e-3f);
  EXPECT_NEAR(roll, 0.05f, 1e-3f);

  std::mt19937 rng(4);
  std::uniform_real_distribution<float> u(-1, 1);
  for (int i = 0; i < 200; ++i) {
    // The turned Y axis has height cos(pitch) * cos(roll). Limits of 1.4 keep it above about
    // 0.029, clear of the downward case that cannot be read back.
    float y0 = u(rng) * 3.1f, p0 = u(rng) * 1.4f, r0 = u(rng) * 1.4f;
    q.SetYawPitchRoll(y0, p0, r0);
    q.GetYawPitchRoll(yaw, pitch, roll);
    EXPECT_NEAR(yaw, y0, 2e-3f);
    EXPECT_NEAR(pitch, p0, 2e-3f);
    EXPECT_NEAR(roll, r0, 2e-3f);
  }

  // A rotation that turns the Y axis downward answers zeros.
  AxisAngle(1, 0, 0, 2.5f).GetYawPitchRoll(yaw, pitch, roll);
  // A turn of 2.5 about X gives the Y axis a height of cos(2.5), about -0.8. The zeros overwrite
  // the values left from the loop.
  EXPECT_EQ(yaw, 0.0f);
  EXPECT_EQ(pitch, 0.0f);
  EXPECT_EQ(roll, 0.0f);
}

TEST(QuaternionTest, YawPitchRollStaysFiniteAtTheLimits) {
  // Rounding can carry the cosines fed to acos just past 1 here.
  for (float yaw = -3.1f; yaw < 3.1f; yaw += 0.1f) {
    for (float pitch : {kPi / 2, -kPi / 2, 0.0f}) {
      Quaternion q;
      q.SetYawPitchRoll(yaw, pitch, 0.0f);
      float y, p, r;
      q.GetYawPitchRoll(y, p, r);
      // Only finiteness is checked: at a pitch of 90 degrees yaw and roll are not unique, and acos
      // of a value beyond 1 would give NaN.
      EXPECT_TRUE(std::isfinite(y) && std::isfinite(p) && std::isfinite(r)) << yaw << " " << pitch;
    }
  }
}

TEST(QuaternionTest, SlerpAndScale) {
  Quaternion r;
  // The inputs are one rotation with opposite signs. Blending them directly would pass through
  // zero at the middle, so the second has to be flipped first.
  r.Slerp(Quaternion(0, 0, 0, 1), Quaternion(0, 0, 0, -1), 0.5f);
  EXPECT_TRUE(r.IsEqualTo(Quaternion(0, 0, 0, 1), 1e-7f));

  Quaternion a = AxisAngle(0, 0, 1, 0.2f), b = AxisAngle(0, 0, 1, 1.4f);
  EXPECT_TRUE(r.Slerp(a, b, 0.0f).IsEqualTo(a, 1e-6f));
  EXPECT_TRUE(r.Slerp(a, b, 1.0f).IsEqualTo(b, 1e-6f));
  // A quarter of the way from 0.2 to 1.4 is 0.2 + 0.25 * 1.2 = 0.5.
  ExpectSameRotation(r.Slerp(a, b, 0.25f), AxisAngle(0, 0, 1, 0.5f), 1e-6f);
  // The shorter arc: -b is the same rotation and gives the same path.
  ExpectSameRotation(r.Slerp(a, b * -1.0f, 0.25f), AxisAngle(0, 0, 1, 0.5f), 1e-6f);
  // Nearly equal rotations blend linearly.
  Quaternion c(0, 0, 0, 1), d(0, 0, 1e-4f, 1);
  EXPECT_TRUE(r.Slerp(c, d, 0.5f).IsEqualTo(Quaternion(0, 0, 0.5e-4f, 1), 1e-9f));
  // The result may alias an argument.
  Quaternion e = a;
  e.Slerp(e, b, 0.5f);
  ExpectSameRotation(e, AxisAngle(0, 0, 1, 0.8f), 1e-6f);

  Quaternion s = AxisAngle(0, 1, 0, 1.0f);
  ExpectSameRotation(s.Scale(0.5f), AxisAngle(0, 1, 0, 0.5f), 1e-6f);
  // Read literally, the negated form is a turn of about 5.28 the other way, and half of that is a
  // different rotation. Scaling has to take the short turn of 1.0 first.
  Quaternion negated = AxisAngle(0, 1, 0, 1.0f) * -1.0f;
  ExpectSameRotation(negated.Scale(0.5f), AxisAngle(0, 1, 0, 0.5f), 1e-6f);
  Quaternion neutral(0, 0, 0, 1);
  EXPECT_TRUE(neutral.Scale(0.3f).IsEqualTo(Quaternion(0, 0, 0, 1), 1e-7f));
}

// The log callback has no context argument, so lines are collected in a global as "category:text",
// which lets one comparison check both.
std::vector<std::string> gLogged;
void RecordLine(int category, char const* text) { gLogged.push_back(std::to_string(category) + ":" + text); }

TEST(QuaternionTest, DebugPrintAndTheEulerSelfTestLog) {
  gLogged.clear();
  Log::SetMessageCallback(&RecordLine);
  Quaternion(0.5f, -0.25f, 0, 1).DebugPrint();
  ASSERT_EQ(gLogged.size(), 1u);
  EXPECT_EQ(gLogged[0], "0:0.500000 -0.250000 0.000000 1.000000");

  // Beyond +-90 degrees about Z the angles come back as an equivalent triple and count as errors.
  gLogged.clear();
  // The self-test answers true even though it logs errors, so its return value does not tell
  // whether errors were found; the log does.
  EXPECT_TRUE(Quaternion::TestValidity());
  // Removed before the assertions below, since a failed ASSERT leaves the function at once and
  // would keep the callback installed.
  Log::SetMessageCallback(nullptr);
  ASSERT_GE(gLogged.size(), 2u);
  int errors = -1;
  ASSERT_EQ(std::sscanf(gLogged.back().c_str(), "1:Errors : %d/139968 ", &errors), 1) << gLogged.back();
  // sscanf reports only the converted number and not whether the text after it matched, so the
  // line is rebuilt and compared whole.
  EXPECT_EQ(gLogged.back(), "1:Errors : " + std::to_string(errors) + "/139968 ");
  EXPECT_GT(errors, 0);
  // One line for each error plus the closing summary: 3 errors would make 4 lines.
  EXPECT_EQ(gLogged.size(), std::size_t(errors) + 1);
  for (std::size_t i = 0; i + 1 < gLogged.size(); ++i) {
    std::string const& line = gLogged[i];
    // rfind with position 0 can match only at the start, which makes it a prefix test. The loop
    // stops before the last entry because that is the summary.
    ASSERT_TRUE(line.rfind("1:X Error : ", 0) == 0 || line.rfind("1:Y Error : ", 0) == 0 ||
                line.rfind("1:Z Error : ", 0) == 0)
        << line;
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
