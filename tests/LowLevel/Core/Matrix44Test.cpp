/*
 * Checks Matrix44 by comparing its results with hand-worked elements, with a second route through
 * the class, or with a property such as a matrix times its inverse giving identity. The helpers at
 * the top read raw elements, compare within a tolerance and draw random rotations and matrices
 * from a seeded generator, which makes failures repeatable. Two pieces of process-wide state are
 * touched, the SSE switch and the log callback, and the tests that change them put them back so
 * that later tests are unaffected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Plane.h"

namespace Veldra::EngineCore {
namespace {

constexpr float kPi = 3.14159265f;

// Uses the matrix's own conversion to a float pointer, so the result is good only while the matrix
// lives. Index i is row i % 4, column i / 4.
float const* E(Matrix44 const& m) { return m; }

void ExpectNear(Vector3 const& got, Vector3 const& expected, float tolerance) {
  EXPECT_NEAR(got.x, expected.x, tolerance);
  EXPECT_NEAR(got.y, expected.y, tolerance);
  EXPECT_NEAR(got.z, expected.z, tolerance);
}

// A tolerance of 0 demands equal values, though 0 and -0 still match, which BitIdentical would
// reject.
void ExpectNear(Matrix44 const& got, Matrix44 const& expected, float tolerance) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(E(got)[i], E(expected)[i], tolerance) << "element " << i;
}

void ExpectSameRotation(Quaternion const& got, Quaternion const& expected, float tolerance) {
  // A quaternion and its negation describe the same turn, so an extraction may return either sign.
  EXPECT_TRUE(got.IsEqualTo(expected, tolerance) || got.IsEqualTo(expected * -1.0f, tolerance));
}

// Compares bytes, not values, to prove that a matrix was left untouched rather than recomputed to
// nearly the same numbers.
bool BitIdentical(Matrix44 const& a, Matrix44 const& b) { return std::memcmp(E(a), E(b), 16 * sizeof(float)) == 0; }

Matrix44 Identity() {
  Matrix44 m;
  return m.SetIdentity();
}

// Four independent draws are scaled to unit length. The order in which the constructor's arguments
// are evaluated is unspecified, so one seed may give different rotations under different
// compilers.
Quaternion RandomRotation(std::mt19937& rng) {
  std::uniform_real_distribution<float> u(-1, 1);
  Quaternion q(u(rng), u(rng), u(rng), u(rng));
  return q.Normalize();
}

// Fills all sixteen elements, bottom row included, so the result is a general matrix and not an
// affine one. Code that assumes a bottom row of 0 0 0 1 shows up against it.
Matrix44 RandomMatrix(std::mt19937& rng) {
  std::uniform_real_distribution<float> u(-2, 2);
  float values[16];
  for (float& v : values) v = u(rng);
  return Matrix44(values);
}

// Chooses the product and transform path for the scope of a test.
class ScopedSSE {
public:
  // The old value is saved in the initialiser list, before the body overwrites the flag. The
  // destructor restores it on every way out of the scope, including the early return of a failed
  // ASSERT.
  explicit ScopedSSE(bool on) : bSaved(Math::bSupportSSE) { Math::bSupportSSE = on; }
  ~ScopedSSE() { Math::bSupportSSE = bSaved; }

private:
  bool bSaved;
};

TEST(Matrix44Test, LayoutIsColumnMajorWithTranslationIn12To14) {
  Matrix44 m;
  // Set takes its arguments row by row while storage runs down the columns, so the second argument
  // lands at index 4. GetAt and ElementAt take row, then column: (3, 2) is 2 * 4 + 3 = index 11.
  m.Set(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  EXPECT_EQ(E(m)[0], 1);
  EXPECT_EQ(E(m)[4], 2);
  EXPECT_EQ(E(m)[8], 3);
  EXPECT_EQ(E(m)[12], 4);
  EXPECT_EQ(E(m)[1], 5);
  EXPECT_EQ(m.GetAt(1, 0), 5);
  EXPECT_EQ(m.GetAt(0, 3), 4);
  m.ElementAt(3, 2) = 99;
  EXPECT_EQ(E(m)[11], 99);

  Matrix44 t;
  t.CreateTranslation(1, 2, 3);
  // The 34 form adds the translation and the 33 form leaves it out, so the origin moves in the
  // first and stays put in the second.
  EXPECT_EQ(t.TransformVector34(Vector3(0, 0, 0)), Vector3(1, 2, 3));
  EXPECT_EQ(t.TransformVector33(Vector3(0, 0, 0)), Vector3(0, 0, 0));
  EXPECT_EQ(E(t)[12], 1);
  EXPECT_EQ(E(t)[14], 3);

  Matrix44 s;
  s.CreateScale(2, 2, 2);
  // The right-hand factor acts first. Here x = 1 is doubled and then moved, 1 * 2 + 1 = 3; in the
  // swapped product below it is moved and then doubled, (1 + 1) * 2 = 4.
  EXPECT_EQ((t.CreateTranslation(1, 0, 0) * s).TransformVector34(Vector3(1, 0, 0)), Vector3(3, 0, 0));
  EXPECT_EQ((s * t).TransformVector34(Vector3(1, 0, 0)), Vector3(4, 0, 0));

  Matrix44 transposed;
  transposed.SetTransposed(m);
  EXPECT_EQ(transposed.GetAt(0, 1), m.GetAt(1, 0));
  EXPECT_EQ(transposed.GetAt(3, 2), m.GetAt(2, 3));
  EXPECT_TRUE(Identity().IsIdentity44());
  EXPECT_FALSE(t.IsIdentity44());
  // t still holds a translation, which the 3x3 check ignores and the 4x4 check above does not.
  EXPECT_TRUE(t.IsIdentity33());
}

TEST(Matrix44Test, RotationIsTheInverseTurnOfTransformVector) {
  Quaternion q;
  q.SetAxisAngle(Vector3(0, 0, 1), kPi / 2);
  Matrix44 m;
  m.CreateRotation(q);
  // A quarter turn about Z takes +X to -Y here, the opposite of the quaternion's own
  // TransformVector. The loop below confirms that on random rotations by comparing with the
  // inverse quaternion.
  ExpectNear(m.TransformVector33(Vector3(1, 0, 0)), Vector3(0, -1, 0), 1e-6f);
  std::mt19937 rng(11);
  for (int i = 0; i < 100; ++i) {
    Quaternion r = RandomRotation(rng);
    m.CreateRotation(r);
    Vector3 v(1.5f, -0.5f, 2.0f);
    ExpectNear(m.TransformVector33(v), r.GetInverse().TransformVector(v), 1e-5f);
    // Unnormalised quaternions give the same matrix.
    Matrix44 scaled;
    ExpectNear(scaled.CreateRotation(r * 3.0f), m, 1e-5f);
  }
  // The negated identity quaternion is still no turn at all.
  EXPECT_TRUE(m.CreateRotation(Quaternion(0, 0, 0, -1)).IsIdentity44());
}

TEST(Matrix44Test, TransfoRoundTripsThroughExtract) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(-1, 1);
  for (int i = 0; i < 500; ++i) {
    Vector3 t(u(rng) * 100, u(rng) * 100, u(rng) * 100);
    Quaternion q = RandomRotation(rng);
    // Each factor lies between 0.5 and 2.5. Keeping them positive rules out mirroring, where the
    // extraction returns other signs than those put in.
    Vector3 scale(1.5f + u(rng), 1.5f + u(rng), 1.5f + u(rng));
    Matrix44 m;
    m.CreateTransfo(t, q, scale);
    Vector3 t2, s2, shear;
    Quaternion q2;
    ASSERT_TRUE(m.ExtractTransfo(t2, q2, s2, shear));
    // Translations reach 100, so the allowed error is scaled by the same amount.
    ExpectNear(t2, t, 1e-5f * 100);
    ExpectNear(s2, scale, 1e-5f);
    ExpectNear(shear, Vector3(0, 0, 0), 1e-5f);
    ExpectSameRotation(q2, q, 1e-5f);
  }

  Vector3 t(1, -2, 3), s(2, 3, 4), sh(0.5f, 0.25f, 0.125f);
  Quaternion q;
  q.SetAngles(0.3f, 1.1f, -0.4f);
  Matrix44 m;
  m.CreateTransfo(t, q, s, sh);
  Vector3 t2, s2, sh2;
  Quaternion q2;
  ASSERT_TRUE(m.ExtractTransfo(t2, q2, s2, sh2));
  ExpectNear(t2, t, 1e-5f);
  ExpectNear(s2, s, 1e-5f);
  ExpectNear(sh2, sh, 1e-5f);
  ExpectSameRotation(q2, q, 1e-5f);

  // Scale and shear act before the rotation: T * R * Sh * S.
  Matrix44 tm, rm, shm, sm;
  tm.CreateTranslation(t);
  rm.CreateRotation(q);
  shm.CreateShear(sh);
  sm.CreateScale(s);
  ExpectNear(m, tm * rm * shm * sm, 1e-5f);

  Matrix44 uniform, perAxis;
  // The single-factor overload must equal the per-axis one exactly, hence the zero tolerance.
  ExpectNear(uniform.CreateTransfo(t, q, 2.0f), perAxis.CreateTransfo(t, q, Vector3(2, 2, 2)), 0.0f);

  // A mirroring comes back as all three scales negated, with a rotation that rebuilds the matrix.
  m.CreateTransfo(t, q, Vector3(2, 3, -4));
  ASSERT_TRUE(m.ExtractTransfo(t2, q2, s2, sh2));
  // Negating all three factors turns (2, 3, -4) into (-2, -3, -4), which leaves a half turn about
  // Z for the rotation to absorb. That is why q2 is not compared with q and the matrix is rebuilt
  // instead.
  ExpectNear(s2, Vector3(-2, -3, -4), 1e-5f);
  Matrix44 rebuilt;
  ExpectNear(rebuilt.CreateTransfo(t2, q2, s2, sh2), m, 1e-5f);

  Vector3 untouched(7, 7, 7);
  Matrix44 flat = Identity();
  // With a zero in the bottom right corner the extraction reports failure and must not have
  // written to the translation output.
  flat.ElementAt(3, 3) = 0;
  EXPECT_FALSE(flat.ExtractTransfo(untouched, q2, s2, sh2));
  EXPECT_EQ(untouched, Vector3(7, 7, 7));
}

TEST(Matrix44Test, ModifiersChangeOnlyWhatTheyName) {
  Matrix44 sheared = Identity();
  sheared.Shear(1, 0, 1);
  Vector3 x, y, z, t;
  sheared.Get(x, y, z, t);
  // Get returns the columns. The arguments 1, 0, 1 are the XY, XZ and YZ shears: XY puts 1 in the
  // x of the Y column, XZ and YZ put 0 and 1 in the x and y of the Z column.
  EXPECT_EQ(z, Vector3(0, 1, 1));
  EXPECT_EQ(y, Vector3(1, 1, 0));
  Vector3 t2, s2, sh2;
  Quaternion q2;
  ASSERT_TRUE(sheared.ExtractTransfo(t2, q2, s2, sh2));
  ExpectNear(sh2, Vector3(1, 0, 1), 1e-6f);

  std::mt19937 rng(6);
  Matrix44 m = RandomMatrix(rng);
  Matrix44 before = m;
  // The first factor is not exactly 1 as a float, yet the X column must come back unchanged, so a
  // factor this close to 1 counts as 1. The 2 applies to the Y column but not to its bottom
  // element, index 7.
  m.Scale(1.0000001f, 2, 1);
  for (int i : {0, 1, 2, 8, 9, 10, 3, 7, 11, 12, 13, 14, 15}) EXPECT_EQ(E(m)[i], E(before)[i]) << i;
  EXPECT_EQ(E(m)[5], 2 * E(before)[5]);

  m = before;
  m.Rotate(Quaternion(0, 0, 0, 1));
  // Rotating by the identity must not disturb even the last bit.
  EXPECT_TRUE(BitIdentical(m, before));
  Quaternion q = RandomRotation(rng);
  m.Rotate(q);
  Matrix44 r;
  r.CreateRotation(q);
  Matrix44 expected = before * r;
  // Rotate matches a product with the rotation on the right, but for the 3x3 part only. The full
  // product would also mix the bottom row, which is random here, so those elements and the
  // translation are compared with the old matrix.
  for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) EXPECT_NEAR(E(m)[i], E(expected)[i], 1e-5f) << i;
  for (int i : {3, 7, 11, 12, 13, 14, 15}) EXPECT_EQ(E(m)[i], E(before)[i]) << i;

  Matrix44 affine;
  affine.CreateTransfo(Vector3(1, 1, 1), q, Vector3(2, 3, 4));
  m = affine;
  m.Translate(1, 2, 3);
  Matrix44 move;
  move.CreateTranslation(1, 2, 3);
  // The offset is applied on the right, so it passes through the matrix's own scale and rotation
  // before it joins the translation.
  ExpectNear(m, affine * move, 1e-5f);

  affine.CreateTranslation(2, 4, 6);
  affine.ElementAt(3, 3) = 2;
  // The translation is divided by the bottom right element: (2, 4, 6) / 2 = (1, 2, 3). When that
  // element is as small as 1e-7 the answer is the zero vector instead of a huge quotient.
  EXPECT_EQ(affine.GetTranslation(), Vector3(1, 2, 3));
  affine.ElementAt(3, 3) = 1e-7f;
  EXPECT_EQ(affine.GetTranslation(), Vector3(0, 0, 0));
}

TEST(Matrix44Test, InverseMultipliesToIdentity) {
  Matrix44 m;
  Quaternion q;
  q.SetAngles(0.4f, -0.9f, 0.2f);
  m.CreateTransfo(Vector3(3, -1, 2), q, 2.0f);
  Matrix44 inverse;
  ASSERT_TRUE(inverse.SetInverse(m));
  ExpectNear(inverse * m, Identity(), 1e-5f);

  std::mt19937 rng(8);
  for (int i = 0; i < 200; ++i) {
    Matrix44 a = RandomMatrix(rng);
    // Rounding error in an inverse grows as the determinant nears zero, so nearly singular draws
    // are passed over to keep the fixed tolerances meaningful.
    if (std::fabs(a.Determinant44()) < 0.1f) continue;
    Matrix44 inv = a;
    ASSERT_TRUE(inv.Invert());
    ExpectNear(inv * a, Identity(), 1e-4f);
    ExpectNear(a * inv, Identity(), 1e-4f);
    EXPECT_NEAR(a.Determinant44() * inv.Determinant44(), 1.0f, 1e-3f);
  }

  // A zero leading entry needs the row swaps.
  Matrix44 permutation;
  permutation.Set(0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1);
  Matrix44 pinv = permutation;
  ASSERT_TRUE(pinv.Invert());
  // Only zeros and ones take part, so the result has to be exact.
  ExpectNear(pinv * permutation, Identity(), 0.0f);

  for (int column = 0; column < 4; ++column) {
    Matrix44 singular = RandomMatrix(rng);
    // A zero column makes the matrix singular. Trying each column in turn makes the elimination
    // fail at different stages.
    for (int row = 0; row < 4; ++row) singular.SetAt(row, column, 0);
    Matrix44 copy = singular;
    EXPECT_FALSE(singular.Invert()) << column;
    // A failed Invert leaves its matrix as it was, whereas a failed SetInverse leaves the target
    // holding a copy of the source, not its former contents.
    EXPECT_TRUE(BitIdentical(singular, copy));
    Matrix44 target = Identity();
    EXPECT_FALSE(target.SetInverse(copy));
    EXPECT_TRUE(BitIdentical(target, copy));
  }
}

TEST(Matrix44Test, Determinants) {
  Matrix44 m;
  m.Set(2, 0, 0, 5, 0, 3, 0, 6, 0, 0, 4, 7, 0, 0, 0, 1);
  // The matrix is upper triangular, so both determinants are the product of the diagonal, 2 * 3 *
  // 4 * 1 = 24.
  EXPECT_EQ(m.Determinant33(), 24.0f);
  EXPECT_EQ(m.Determinant44(), 24.0f);
  m.Set(1, 2, 3, 4, 5, 6, 7, 8, 2, 6, 4, 8, 3, 1, 1, 2);
  EXPECT_NEAR(m.Determinant44(), 72.0f, 1e-4f);
  // Expanding along the first row: 1 * (24 - 42) - 2 * (20 - 14) + 3 * (30 - 12) = -18 - 12 + 54 =
  // 24.
  EXPECT_NEAR(m.Determinant33(), 24.0f, 1e-5f);
}

TEST(Matrix44Test, PerspectiveMatchesTheOpenGLFrustum) {
  Matrix44 p;
  // The angles are measured from the axis to the edge: tan(pi / 4) = 1 puts the top edge at 1 on a
  // near plane at 1, so the scale is 1 / 1.
  p.CreatePersp(kPi / 4, kPi / 4, 1, 100);
  float const* e = p;
  EXPECT_NEAR(e[0], 1.0f, 1e-6f);
  EXPECT_NEAR(e[5], 1.0f, 1e-6f);
  EXPECT_NEAR(e[10], -101.0f / 99.0f, 1e-6f);
  EXPECT_NEAR(e[14], -200.0f / 99.0f, 1e-6f);
  EXPECT_EQ(e[11], -1.0f);
  EXPECT_EQ(e[15], 0.0f);
  for (int i : {1, 2, 3, 4, 6, 7, 12, 13}) EXPECT_EQ(e[i], 0.0f) << i;
  EXPECT_NEAR(e[8], 0.0f, 1e-7f);
  // At z = -1 the depth is (101 - 200) / 99 = -1 over w = 1. At z = -100 it is (10100 - 200) / 99
  // = 100 over w = 100, giving 1.
  EXPECT_NEAR(p.TransformVector44(Vector3(0, 0, -1)).z, -1.0f, 1e-5f);
  EXPECT_NEAR(p.TransformVector44(Vector3(0, 0, -100)).z, 1.0f, 1e-5f);

  // right = top * (b / a): a wider a narrows the horizontal extent.
  p.CreatePersp(kPi / 2, kPi / 4, 1, 100);
  // Here right = 1 * (pi / 4) / (pi / 2) = 0.5, and near / right = 2.
  EXPECT_NEAR(E(p)[0], 2.0f, 1e-6f);

  Matrix44 tile;
  // A tile that spans the whole 0 to 1 range must reproduce the full frustum.
  tile.CreatePerspTile(0.7f, 0.5f, 0.5f, 50, 0, 0, 1, 1);
  ExpectNear(tile, p.CreatePersp(0.7f, 0.5f, 0.5f, 50), 1e-6f);
  // The lower-left quarter: left' = left, right' = 0, bottom' = bottom, top' = 0.
  tile.CreatePerspTile(kPi / 4, kPi / 4, 1, 100, 0, 0, 0.5f, 0.5f);
  // The tile runs from -1 to 0, so the scale is 2 * 1 / (0 + 1) = 2 and the off-centre term is (0
  // - 1) / (0 + 1) = -1, on both axes.
  EXPECT_NEAR(E(tile)[0], 2.0f, 1e-5f);
  EXPECT_NEAR(E(tile)[8], -1.0f, 1e-5f);
  EXPECT_NEAR(E(tile)[5], 2.0f, 1e-5f);
  EXPECT_NEAR(E(tile)[9], -1.0f, 1e-5f);

  // With w' = 0 the point comes back undivided.
  Matrix44 flat;
  flat.CreateScale(2, 3, 4).ElementAt(3, 3) = 0;
  EXPECT_EQ(flat.TransformVector44(Vector3(1, 1, 1)), Vector3(2, 3, 4));
}

TEST(Matrix44Test, Orthographic) {
  Matrix44 o;
  o.CreateOrtho(Vector2(-2, -1), Vector2(6, 3), 1, 11);
  float const* e = o;
  // The box is 8 wide, 4 high and 10 deep: scales are 2 / 8, 2 / 4 and -2 / 10, offsets -(6 - 2) /
  // 8, -(3 - 1) / 4 and -(11 + 1) / 10.
  EXPECT_FLOAT_EQ(e[0], 0.25f);
  EXPECT_FLOAT_EQ(e[12], -0.5f);
  EXPECT_FLOAT_EQ(e[5], 0.5f);
  EXPECT_FLOAT_EQ(e[13], -0.5f);
  EXPECT_FLOAT_EQ(e[10], -0.2f);
  EXPECT_FLOAT_EQ(e[14], -1.2f);
  EXPECT_EQ(e[15], 1.0f);
  ExpectNear(o.TransformVector44(Vector3(-2, -1, -1)), Vector3(-1, -1, -1), 1e-6f);
  ExpectNear(o.TransformVector44(Vector3(6, 3, -11)), Vector3(1, 1, 1), 1e-6f);

  // Both corners share x = 2. A box without width gets a zero scale and offset on that axis
  // instead of a division by zero, and the Y axis is unaffected.
  o.CreateOrtho(Vector2(2, -1), Vector2(2, 3), 1, 11);
  EXPECT_EQ(E(o)[0], 0.0f);
  EXPECT_EQ(E(o)[12], 0.0f);
  EXPECT_FLOAT_EQ(E(o)[5], 0.5f);
}

TEST(Matrix44Test, LookAtAndBillboards) {
  Matrix44 m;
  m.CreateLookAt(Vector3(1, 2, 3), Vector3(1, 2, -7), Vector3(0, 1, 0));
  Vector3 x, y, z, t;
  m.Get(x, y, z, t);
  // Z points from the position to the target, X is up cross Z, and Y completes the set. The
  // translation is the position itself, so this matrix places an object; it is not a view matrix.
  EXPECT_EQ(x, Vector3(-1, 0, 0));
  EXPECT_EQ(y, Vector3(0, 1, 0));
  EXPECT_EQ(z, Vector3(0, 0, -1));
  EXPECT_EQ(t, Vector3(1, 2, 3));
  EXPECT_EQ(E(m)[15], 1.0f);

  m.CreateLookAt(Vector3(0, 0, 0), Vector3(0, 5, 0), Vector3(0, 1, 0));
  m.Get(x, y, z, t);
  // Looking straight along the up vector leaves no sideways direction, so X and Y come back null.
  // With the target on the position, below, Z is null as well.
  EXPECT_TRUE(x.IsNull());
  EXPECT_TRUE(y.IsNull());
  m.CreateLookAt(Vector3(4, 4, 4), Vector3(4, 4, 4), Vector3(0, 1, 0));
  m.Get(x, y, z, t);
  EXPECT_TRUE(x.IsNull() && y.IsNull() && z.IsNull());

  Vector3 position(0, 0, -10), viewpoint(0, 0, 0);
  m.CreatePointBillboardTransfo(position, viewpoint, Vector3(0, 1, 0), Vector3(2, 2, 2));
  m.Get(x, y, z, t);
  // Z points from the viewpoint to the billboard, away from the viewer, and carries the scale of 2
  // in its length.
  ExpectNear(z, Vector3(0, 0, -2), 1e-6f);
  ExpectNear(x, Vector3(-2, 0, 0), 1e-6f);
  ExpectNear(y, Vector3(0, 2, 0), 1e-6f);
  EXPECT_EQ(t, position);
  Matrix44 byFloat;
  float scale = 2.0f;
  ExpectNear(byFloat.CreatePointBillboardTransfo(position, viewpoint, Vector3(0, 1, 0), scale), m, 0.0f);

  Vector3 axis(0, 1, 0);
  m.CreateAxisBillboardTransfo(Vector3(5, 3, 0), Vector3(0, 0, 0), axis, Vector3(1.5f, 1.5f, 1.5f));
  m.Get(x, y, z, t);
  ExpectNear(x, Vector3(0, 0, -1.5f), 1e-6f);  // turned about Y toward the viewpoint
  ExpectNear(y, Vector3(0, 1.5f, 0), 1e-6f);
  // The billboard stands 3 above the viewpoint, but only turning about the axis is allowed, so Z
  // loses its height part and stays level.
  ExpectNear(z, Vector3(1.5f, 0, 0), 1e-6f);
  scale = 1.5f;
  ExpectNear(byFloat.CreateAxisBillboardTransfo(Vector3(5, 3, 0), Vector3(0, 0, 0), axis, scale), m, 0.0f);
}

TEST(Matrix44Test, ObliqueNearPlaneBecomesTheMirrorPlane) {
  Matrix44 projection;
  projection.CreatePersp(kPi / 4, kPi / 4, 1, 100);
  Matrix44 cameraToWorld, view;
  Quaternion q;
  q.SetAngles(0.1f, 0.2f, 0.0f);
  cameraToWorld.CreateTransfo(Vector3(0.5f, -1, 2), q);
  ASSERT_TRUE(view.SetInverse(cameraToWorld));
  Matrix44 viewProjection = projection * view;
  // A mirrored camera sits behind the mirror plane and must only see what lies in front of it.
  Plane mirror(Vector3(0.1f, 1, -0.3f), cameraToWorld.TransformVector34(Vector3(0, 0.5f, -10)));
  // Precondition of the checks below: with the camera on the back side, the half to keep is the
  // front one.
  ASSERT_EQ(mirror.ComputePointSide(cameraToWorld.TransformVector34(Vector3(0, 0, 0))), Plane::kSideBack);
  Matrix44 oblique;
  oblique.CreateOblique(viewProjection, mirror);
  float const* e = oblique;
  // Apart from row 2 (indices 2, 6, 10 and 14) the matrix is the identity. Multiplied in front of
  // the projection it changes depth alone and leaves x, y and w as they were.
  for (int i : {0, 5, 15}) EXPECT_EQ(e[i], 1.0f);
  for (int i : {1, 3, 4, 7, 8, 9, 11, 12, 13}) EXPECT_EQ(e[i], 0.0f);

  Matrix44 clip = oblique * viewProjection;
  std::mt19937 rng(13);
  std::uniform_real_distribution<float> u(-3, 3);
  for (int i = 0; i < 50; ++i) {
    // Points ahead of the camera, some on each side of the plane and some on it.
    Vector3 eye(u(rng), u(rng), -6 + u(rng));
    Vector3 world = cameraToWorld.TransformVector34(eye);
    float side = mirror.ComputePointDistance(world);
    float depth = clip.TransformVector44(world).z;
    // Every fifth point is dropped onto the plane along its normal and must land on the near
    // limit, depth -1. Others must lie beyond it or be cut off, according to their side; those
    // within 1e-3 are not judged, as rounding could decide them.
    if (i % 5 == 0) {
      world -= mirror.GetNormal() * side;
      EXPECT_NEAR(clip.TransformVector44(world).z, -1.0f, 1e-4f);
    } else if (side > 1e-3f) {
      EXPECT_GT(depth, -1.0f) << side;
    } else if (side < -1e-3f) {
      EXPECT_LT(depth, -1.0f) << side;
    }
  }
}

TEST(Matrix44Test, BatchTransformsWalkVertexRecords) {
  // The two trailing floats make a record longer than its position, so a batch that ignored the
  // strides would read and write the wrong places.
  struct Vertex {
    Vector3 position;
    float u, v;
  };
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> d(-5, 5);
  Vertex source[7];
  for (Vertex& vertex : source) vertex = {Vector3(d(rng), d(rng), d(rng)), 0.25f, 0.75f};
  Matrix44 m;
  m.CreatePersp(0.8f, 0.7f, 0.5f, 40);
  // The random factor fills the bottom row, so w differs from point to point and the 44 form has a
  // real division to do.
  m *= RandomMatrix(rng);
  Vertex out[7];
  for (int pass = 0; pass < 3; ++pass) {
    // The -1 markers in u and v show afterwards whether a write ran past a position.
    for (Vertex& vertex : out) vertex = {Vector3(0, 0, 0), -1, -1};
    if (pass == 0) m.BatchTransformVector33(7, &source[0].position, sizeof(Vertex), &out[0].position, sizeof(Vertex));
    if (pass == 1) m.BatchTransformVector34(7, &source[0].position, sizeof(Vertex), &out[0].position, sizeof(Vertex));
    if (pass == 2) m.BatchTransformVector44(7, &source[0].position, sizeof(Vertex), &out[0].position, sizeof(Vertex));
    for (int i = 0; i < 7; ++i) {
      Vector3 expected = pass == 0   ? m.TransformVector33(source[i].position)
                         : pass == 1 ? m.TransformVector34(source[i].position)
                                     : m.TransformVector44(source[i].position);
      ExpectNear(out[i].position, expected,
                 1e-5f * (1 + std::fabs(expected.x) + std::fabs(expected.y) + std::fabs(expected.z)));
      EXPECT_EQ(out[i].u, -1.0f);
      EXPECT_EQ(out[i].v, -1.0f);
    }
  }
  // Packed destination, and a count of zero touches nothing.
  Vector3 packed[7];
  m.BatchTransformVector34(7, &source[0].position, sizeof(Vertex), packed, sizeof(Vector3));
  ExpectNear(packed[6], m.TransformVector34(source[6].position), 1e-4f);
  Vector3 sentinel(9, 9, 9);
  m.BatchTransformVector33(0, &source[0].position, sizeof(Vertex), &sentinel, sizeof(Vector3));
  EXPECT_EQ(sentinel, Vector3(9, 9, 9));
}

// Relative agreement within 1e-6 (absolute near zero).
void ExpectAgree(float a, float b) {
  EXPECT_LE(std::fabs(a - b), 1e-6f * std::fmax(1.0f, std::fabs(b))) << a << " vs " << b;
}

TEST(Matrix44Test, FourWideAndScalarPathsAgree) {
  // Stops the test when SSE is not reported, before the wide path is ever switched on.
  ASSERT_TRUE(Math::DetectSSE());
  std::mt19937 rng(10);
  std::uniform_real_distribution<float> d(-100, 100);
  for (int i = 0; i < 500; ++i) {
    Matrix44 a = RandomMatrix(rng), b = RandomMatrix(rng);
    Vector3 p(d(rng), d(rng), d(rng));
    Vector4 v(d(rng), d(rng), d(rng), d(rng));
    Matrix44 productScalar, productWide, compoundWide;
    Vector3 t33[2], t34[2];
    Vector4 t44[2];
    for (int path = 0; path < 2; ++path) {
      // Pass 0 runs the scalar code and pass 1 the four-wide code. The results are stored by pass
      // and compared after the switch is restored, with the scalar ones as reference.
      ScopedSSE sse(path == 1);
      (path ? productWide : productScalar) = a * b;
      if (path) {
        compoundWide = a;
        compoundWide *= b;
      }
      t33[path] = a.TransformVector33(p);
      t34[path] = a.TransformVector34(p);
      t44[path] = a.TransformVector44(v);
    }
    for (int k = 0; k < 16; ++k) {
      ExpectAgree(E(productWide)[k], E(productScalar)[k]);
      ExpectAgree(E(compoundWide)[k], E(productScalar)[k]);
    }
    for (int k = 0; k < 3; ++k) {
      ExpectAgree(static_cast<float const*>(t33[1])[k], static_cast<float const*>(t33[0])[k]);
      ExpectAgree(static_cast<float const*>(t34[1])[k], static_cast<float const*>(t34[0])[k]);
    }
    for (int k = 0; k < 4; ++k) ExpectAgree(static_cast<float const*>(t44[1])[k], static_cast<float const*>(t44[0])[k]);
  }
  // The product may alias its operands on either path.
  for (bool wide : {false, true}) {
    ScopedSSE sse(wide);
    Matrix44 a = RandomMatrix(rng);
    // Worked out into a separate matrix before a is overwritten. Both products take the same path,
    // so they must match exactly.
    Matrix44 expected = a * a;
    a *= a;
    ExpectNear(a, expected, 0.0f);
    Matrix44 b = RandomMatrix(rng), c = RandomMatrix(rng);
    Matrix44 bc = b * c;
    b.SetProduct(b, c);
    ExpectNear(b, bc, 0.0f);
  }
}

TEST(Matrix44Test, ElementWiseArithmetic) {
  std::mt19937 rng(12);
  Matrix44 a = RandomMatrix(rng), b = RandomMatrix(rng);
  Matrix44 sum = a + b, difference = a - b, scaled = a * 4.0f, divided = a / 4.0f, negated = -a;
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(E(sum)[i], E(a)[i] + E(b)[i]);
    EXPECT_EQ(E(difference)[i], E(a)[i] - E(b)[i]);
    EXPECT_EQ(E(scaled)[i], E(a)[i] * 4.0f);
    // Dividing by a power of two is exact here, so equality holds even if the operator multiplies
    // by the reciprocal.
    EXPECT_EQ(E(divided)[i], E(a)[i] / 4.0f);
    EXPECT_EQ(E(negated)[i], -E(a)[i]);
  }
  Matrix44 c = a;
  c += b;
  c -= b;
  // Adding and then subtracting b may round, so this one needs a tolerance.
  ExpectNear(c, a, 1e-6f);
}

// Global because the log callback is a plain function and can't carry a destination of its own.
std::vector<std::string> gLogged;
void RecordLine(int category, char const* text) { gLogged.push_back(std::to_string(category) + ":" + text); }

TEST(Matrix44Test, DebugPrintLogsOneLinePerRow) {
  Matrix44 m;
  m.Set(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16.25f);
  gLogged.clear();
  Log::SetMessageCallback(&RecordLine);
  m.DebugPrint();
  // Unhooked before the comparison so that later log output does not reach the recorder.
  Log::SetMessageCallback(nullptr);
  std::vector<std::string> const expected = {"1:1.00 2.00 3.00 4.00", "1:5.00 6.00 7.00 8.00",
                                             "1:9.00 10.00 11.00 12.00", "1:13.00 14.00 15.00 16.25"};
  EXPECT_EQ(gLogged, expected);
}

}  // namespace
}  // namespace Veldra::EngineCore
