#pragma once
// The engine's 4x4 single-precision matrix: object transforms, camera views, projections, billboards
// and the batch transformation of vertex arrays.
//
// Layout and convention, shared by every subsystem:
// - Matrices act on column vectors; element e[4 * column + row]. Columns 0 to 2 are the images of the
//   local axes, elements 12 to 14 the translation, e[15] the homogeneous term.
// - A * B is the ordinary product: B acts first. A child's global matrix is parent global * local.
// - Rotations come from Quaternion with CreateRotation (q), whose columns are q's GetXAxis, GetYAxis
//   and GetZAxis; CreateRotation (p * q) = CreateRotation (p) * CreateRotation (q).
// - Projections are OpenGL's: the eye looks down -Z and eye depths -near and -far map to -1 and +1.
//
// With Math::bSupportSSE the product and the single-vector transforms (other than the divided
// TransformVector44) run four wide; the scalar path computes the same sums in the same order.
// Default construction leaves the elements unset. Nothing reports an error except Invert and
// ExtractTransfo, which answer false.

#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Core/Vector4.h"

namespace Veldra::EngineCore {

class Plane;

class Matrix44 {
public:
  Matrix44() = default;
  explicit Matrix44(float const* values);

  operator float*() { return aElements; }
  operator float const*() const { return aElements; }

  // Arguments row by row: argument k is stored in e[4 * (k mod 4) + k div 4].
  Matrix44& Set(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13, float m20,
                float m21, float m22, float m23, float m30, float m31, float m32, float m33);
  // Columns 0 to 2 and the translation of an affine transform (bottom row 0, 0, 0, 1).
  Matrix44& Set(Vector3 const& xAxis, Vector3 const& yAxis, Vector3 const& zAxis, Vector3 const& translation);
  void Get(Vector3& xAxis, Vector3& yAxis, Vector3& zAxis, Vector3& translation) const;
  // No range check: row and column stay below 4.
  void SetAt(unsigned char row, unsigned char column, float value) { aElements[row + 4 * column] = value; }
  float GetAt(unsigned char row, unsigned char column) const { return aElements[row + 4 * column]; }
  float& ElementAt(unsigned char row, unsigned char column) { return aElements[row + 4 * column]; }

  Matrix44& SetIdentity();
  // Exact comparisons with the identity.
  bool IsIdentity33() const;
  bool IsIdentity44() const;
  Matrix44& Transpose();
  Matrix44& Transpose33();
  Matrix44& SetTransposed(Matrix44 const& m);
  Matrix44& SetProduct(Matrix44 const& a, Matrix44 const& b);

  Matrix44 operator*(Matrix44 const& m) const;
  Matrix44& operator*=(Matrix44 const& m);
  Matrix44 operator+(Matrix44 const& m) const;
  Matrix44 operator-(Matrix44 const& m) const;
  Matrix44& operator+=(Matrix44 const& m);
  Matrix44& operator-=(Matrix44 const& m);
  Matrix44 operator+() const { return *this; }
  Matrix44 operator-() const;
  Matrix44 operator*(float s) const;
  Matrix44& operator*=(float s);
  // No guard against zero.
  Matrix44 operator/(float s) const;
  Matrix44& operator/=(float s);

  float Determinant33() const;
  float Determinant44() const;
  // Gauss-Jordan with partial pivoting. False, with the matrix unchanged, only when a pivot is
  // exactly zero: nearly singular matrices invert to large values.
  bool Invert();
  // Copies m, then Invert; on failure this holds the copy of m.
  bool SetInverse(Matrix44 const& m);
  // Four lines "%.2f %.2f %.2f %.2f" in the Debug category, one per row.
  void DebugPrint() const;

  // Linear part only.
  Vector3 TransformVector33(Vector3 const& p) const;
  // Linear part plus translation, no division.
  Vector3 TransformVector34(Vector3 const& p) const;
  // Divided by w' unless w' is exactly 0 (then returned undivided).
  Vector3 TransformVector44(Vector3 const& p) const;
  Vector4 TransformVector44(Vector4 const& v) const;
  // Strides are bytes between consecutive vectors, so positions and normals can be transformed in
  // place inside vertex records. Source and destination must not overlap.
  void BatchTransformVector33(unsigned int count, Vector3 const* source, unsigned int sourceStride,
                              Vector3* destination, unsigned int destinationStride) const;
  void BatchTransformVector34(unsigned int count, Vector3 const* source, unsigned int sourceStride,
                              Vector3* destination, unsigned int destinationStride) const;
  void BatchTransformVector44(unsigned int count, Vector3 const* source, unsigned int sourceStride,
                              Vector3* destination, unsigned int destinationStride) const;

  // Builders overwrite all 16 elements.
  Matrix44& CreateTranslation(float x, float y, float z);
  Matrix44& CreateTranslation(Vector3 const& t) { return CreateTranslation(t.x, t.y, t.z); }
  Matrix44& CreateScale(float x, float y, float z);
  Matrix44& CreateScale(Vector3 const& s) { return CreateScale(s.x, s.y, s.z); }
  // Row 0 = (1, a, b, 0), row 1 = (0, 1, c, 0).
  Matrix44& CreateShear(float a, float b, float c);
  Matrix44& CreateShear(Vector3 const& s) { return CreateShear(s.x, s.y, s.z); }
  // The quaternion need not be normalised; a neutral one gives the identity block.
  Matrix44& CreateRotation(Quaternion const& q);
  Matrix44& CreateTransfo(Vector3 const& translation, Quaternion const& rotation);
  Matrix44& CreateTransfo(Vector3 const& translation, Quaternion const& rotation, float scale);
  Matrix44& CreateTransfo(Vector3 const& translation, Quaternion const& rotation, Vector3 const& scale);
  // T * R * Sh * S: a point is scaled, sheared, rotated, then translated.
  Matrix44& CreateTransfo(Vector3 const& translation, Quaternion const& rotation, Vector3 const& scale,
                          Vector3 const& shear);
  // Inverse of the four-part CreateTransfo for positive scales; a mirroring shows as negative scales.
  // False, with nothing written, when abs(e[15]) < 1e-6.
  bool ExtractTransfo(Vector3& translation, Quaternion& rotation, Vector3& scale, Vector3& shear) const;
  // Object-to-world placement at eye with local +Z toward the target (not a view matrix). No
  // substitute is chosen for an up vector parallel to the view: those axes come out zero.
  Matrix44& CreateLookAt(Vector3 const& eye, Vector3 const& target, Vector3 const& up);
  // b: the angle between the view axis and the top plane; a: b times the caller's aspect factor.
  Matrix44& CreatePersp(float a, float b, float zNear, float zFar);
  // The sub-rectangle (x0, y0)-(x1, y1) of the full window, in fractions of it.
  Matrix44& CreatePerspTile(float a, float b, float zNear, float zFar, float x0, float y0, float x1, float y1);
  // A degenerate extent collapses its axis instead of dividing by zero.
  Matrix44& CreateOrtho(Vector2 const& min, Vector2 const& max, float zNear, float zFar);
  // The matrix that, multiplied in front of the projection, makes the plane (in the space of m's
  // input) the near clipping plane; m is the view-projection. The camera must lie behind the plane, as
  // a mirrored camera does: seen from its front side the plane becomes the far plane instead.
  Matrix44& CreateOblique(Matrix44 const& m, Plane const& plane);
  Matrix44& CreatePointBillboardTransfo(Vector3 const& position, Vector3 const& viewpoint, Vector3 const& up,
                                        Vector3 const& scale);
  Matrix44& CreatePointBillboardTransfo(Vector3 const& position, Vector3 const& viewpoint, Vector3 const& up,
                                        float const& scale);
  // Turns about the given axis (kept as the Y column) toward the viewpoint.
  Matrix44& CreateAxisBillboardTransfo(Vector3 const& position, Vector3 const& viewpoint, Vector3 const& axis,
                                       Vector3 const& scale);
  Matrix44& CreateAxisBillboardTransfo(Vector3 const& position, Vector3 const& viewpoint, Vector3 const& axis,
                                       float const& scale);
  // Divided by e[15]; (0, 0, 0) when abs(e[15]) < 1e-6.
  Vector3 GetTranslation() const;

  // Modifiers change only the elements they name.
  Matrix44& SetTranslation(float x, float y, float z);
  Matrix44& SetTranslation(Vector3 const& t) { return SetTranslation(t.x, t.y, t.z); }
  Matrix44& ResetTranslation() { return SetTranslation(0.0f, 0.0f, 0.0f); }
  // M * T(t): a move along the matrix's own axes.
  Matrix44& Translate(float x, float y, float z);
  Matrix44& Translate(Vector3 const& t) { return Translate(t.x, t.y, t.z); }
  // M * S; a factor within 1e-6 of 1 leaves its column untouched.
  Matrix44& Scale(float x, float y, float z);
  Matrix44& Scale(Vector3 const& s) { return Scale(s.x, s.y, s.z); }
  Matrix44& Scale(float s);
  // M * Sh with Sh as CreateShear builds it; factors below 1e-6 are skipped.
  Matrix44& Shear(float a, float b, float c);
  Matrix44& Shear(Vector3 const& s) { return Shear(s.x, s.y, s.z); }
  // Upper-left block times the rotation's block; nothing at all for a neutral quaternion.
  Matrix44& Rotate(Quaternion const& q);

private:
  static void Multiply(Matrix44 const& a, Matrix44 const& b, Matrix44& out);
  Matrix44& CreateFrustum(float left, float right, float bottom, float top, float zNear, float zFar);

  float aElements[16];
};

}  // namespace Veldra::EngineCore
