/*
 * Builds, combines, inverts and applies 4x4 float matrices held column by column in one array of
 * sixteen elements. The Create functions first fill the whole array and then write their own
 * terms; Translate, Scale, Shear and Rotate instead multiply an existing matrix on the right, so
 * the last one appended acts first on a point. Both kinds return the matrix, so calls can be
 * chained. Full 4x4 products go through Multiply, which collects its result locally before writing
 * it. Math::bSupportSSE, set by Math::Init, picks the four-wide or the scalar path there and in
 * the single-vector transforms.
 */
#include "LowLevel/Core/Matrix44.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Plane.h"
#include "LowLevel/Core/Log.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace Veldra::EngineCore {

// The four-wide path is only taken when the processor flag says so; it sums in the same order as
// the scalar code, so both give the same numbers.
static bool UseSSE() {
#if defined(__SSE__)
  // Math::Init stores DetectSSE's answer in this flag. The surrounding #if is a separate
  // condition: a build without __SSE__ has no four-wide code to choose, whatever the processor
  // offers.
  return Math::bSupportSSE;
#else
  return false;
#endif
}

Matrix44::Matrix44(float const* values) { std::memcpy(aElements, values, sizeof aElements); }

Matrix44& Matrix44::Set(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13,
                        float m20, float m21, float m22, float m23, float m30, float m31, float m32, float m33) {
  float* e = aElements;
  e[0] = m00, e[4] = m01, e[8] = m02, e[12] = m03;
  e[1] = m10, e[5] = m11, e[9] = m12, e[13] = m13;
  e[2] = m20, e[6] = m21, e[10] = m22, e[14] = m23;
  e[3] = m30, e[7] = m31, e[11] = m32, e[15] = m33;
  return *this;
}

Matrix44& Matrix44::Set(Vector3 const& xAxis, Vector3 const& yAxis, Vector3 const& zAxis, Vector3 const& translation) {
  float* e = aElements;
  e[0] = xAxis.x, e[1] = xAxis.y, e[2] = xAxis.z, e[3] = 0.0f;
  e[4] = yAxis.x, e[5] = yAxis.y, e[6] = yAxis.z, e[7] = 0.0f;
  e[8] = zAxis.x, e[9] = zAxis.y, e[10] = zAxis.z, e[11] = 0.0f;
  e[12] = translation.x, e[13] = translation.y, e[14] = translation.z, e[15] = 1.0f;
  return *this;
}

// Reads the columns as they stand: the bottom row is ignored and nothing is divided by e[15],
// unlike GetTranslation and ExtractTransfo.
void Matrix44::Get(Vector3& xAxis, Vector3& yAxis, Vector3& zAxis, Vector3& translation) const {
  float const* e = aElements;
  xAxis.Set(e[0], e[1], e[2]);
  yAxis.Set(e[4], e[5], e[6]);
  zAxis.Set(e[8], e[9], e[10]);
  translation.Set(e[12], e[13], e[14]);
}

Matrix44& Matrix44::SetIdentity() {
  std::memset(aElements, 0, sizeof aElements);
  aElements[0] = aElements[5] = aElements[10] = aElements[15] = 1.0f;
  return *this;
}

// The comparisons have no tolerance, so a rotation turned forth and back may fail by a rounding
// error. A negative zero still counts as zero, and a NaN element makes the answer false.
bool Matrix44::IsIdentity33() const {
  float const* e = aElements;
  return e[0] == 1.0f && e[1] == 0.0f && e[2] == 0.0f && e[4] == 0.0f && e[5] == 1.0f && e[6] == 0.0f && e[8] == 0.0f &&
         e[9] == 0.0f && e[10] == 1.0f;
}

bool Matrix44::IsIdentity44() const {
  float const* e = aElements;
  return IsIdentity33() && e[3] == 0.0f && e[7] == 0.0f && e[11] == 0.0f && e[12] == 0.0f && e[13] == 0.0f &&
         e[14] == 0.0f && e[15] == 1.0f;
}

static void Swap(float& a, float& b) {
  float t = a;
  a = b;
  b = t;
}

// Swaps the six pairs mirrored across the diagonal. Element 4 * column + row trades places with 4
// * row + column, so e[7] (row 3, column 1) goes with e[13] (row 1, column 3).
Matrix44& Matrix44::Transpose() {
  float* e = aElements;
  Swap(e[1], e[4]);
  Swap(e[2], e[8]);
  Swap(e[3], e[12]);
  Swap(e[6], e[9]);
  Swap(e[7], e[13]);
  Swap(e[11], e[14]);
  return *this;
}

// The translation and the bottom row stay where they are. For a pure rotation block, the
// transposed block is also its inverse.
Matrix44& Matrix44::Transpose33() {
  float* e = aElements;
  Swap(e[1], e[4]);
  Swap(e[2], e[8]);
  Swap(e[6], e[9]);
  return *this;
}

Matrix44& Matrix44::SetTransposed(Matrix44 const& m) {
  *this = m;
  // Transposing in place after the copy means m may be this same matrix.
  return Transpose();
}

// Column c of the result is the sum of a's four columns weighted by the four elements of b's
// column c. Both paths are built on that view, and both allow out to be a or b, which operator*=
// relies on.
void Matrix44::Multiply(Matrix44 const& a, Matrix44 const& b, Matrix44& out) {
  float const* ea = a.aElements;
  float const* eb = b.aElements;
#if defined(__SSE__)
  if (UseSSE()) {
    // Unaligned loads are needed because the class asks for no more than float alignment.
    __m128 a0 = _mm_loadu_ps(ea), a1 = _mm_loadu_ps(ea + 4), a2 = _mm_loadu_ps(ea + 8), a3 = _mm_loadu_ps(ea + 12);
    __m128 r[4];
    for (int c = 0; c < 4; ++c) {
      __m128 bc = _mm_loadu_ps(eb + 4 * c);
      // The shuffle copies one element of b's column into all four lanes, so a single
      // multiplication weights a whole column of a.
      __m128 sum = _mm_mul_ps(a0, _mm_shuffle_ps(bc, bc, _MM_SHUFFLE(0, 0, 0, 0)));
      sum = _mm_add_ps(sum, _mm_mul_ps(a1, _mm_shuffle_ps(bc, bc, _MM_SHUFFLE(1, 1, 1, 1))));
      sum = _mm_add_ps(sum, _mm_mul_ps(a2, _mm_shuffle_ps(bc, bc, _MM_SHUFFLE(2, 2, 2, 2))));
      r[c] = _mm_add_ps(sum, _mm_mul_ps(a3, _mm_shuffle_ps(bc, bc, _MM_SHUFFLE(3, 3, 3, 3))));
    }
    // Stored only once every column is computed: out may be a or b.
    for (int c = 0; c < 4; ++c) _mm_storeu_ps(out.aElements + 4 * c, r[c]);
    return;
  }
#endif
  // Collected in a local array for the same reason as above: writing straight into out would
  // change a or b while later columns still read them.
  float r[16];
  for (int c = 0; c < 4; ++c) {
    float const* k = eb + 4 * c;
    for (int row = 0; row < 4; ++row) {
      r[4 * c + row] = ea[row] * k[0] + ea[4 + row] * k[1] + ea[8 + row] * k[2] + ea[12 + row] * k[3];
    }
  }
  std::memcpy(out.aElements, r, sizeof r);
}

Matrix44& Matrix44::SetProduct(Matrix44 const& a, Matrix44 const& b) {
  Multiply(a, b, *this);
  return *this;
}

Matrix44 Matrix44::operator*(Matrix44 const& m) const {
  Matrix44 r;
  Multiply(*this, m, r);
  return r;
}

Matrix44& Matrix44::operator*=(Matrix44 const& m) {
  Multiply(*this, m, *this);
  return *this;
}

Matrix44 Matrix44::operator+(Matrix44 const& m) const {
  Matrix44 r = *this;
  return r += m;
}

Matrix44 Matrix44::operator-(Matrix44 const& m) const {
  Matrix44 r = *this;
  return r -= m;
}

// Adds the bottom row too, so the sum of two affine matrices has 2 in e[15]. GetTranslation would
// then halve the summed translation.
Matrix44& Matrix44::operator+=(Matrix44 const& m) {
  for (int i = 0; i < 16; ++i) aElements[i] += m.aElements[i];
  return *this;
}

Matrix44& Matrix44::operator-=(Matrix44 const& m) {
  for (int i = 0; i < 16; ++i) aElements[i] -= m.aElements[i];
  return *this;
}

Matrix44 Matrix44::operator-() const {
  Matrix44 r;
  for (int i = 0; i < 16; ++i) r.aElements[i] = -aElements[i];
  return r;
}

Matrix44 Matrix44::operator*(float s) const {
  Matrix44 r = *this;
  return r *= s;
}

// Scales all sixteen elements, the bottom row included. Results divided by w' therefore stay the
// same apart from rounding, while TransformVector34 gives scaled ones. Scale is the method that
// resizes an object.
Matrix44& Matrix44::operator*=(float s) {
  for (float& e : aElements) e *= s;
  return *this;
}

Matrix44 Matrix44::operator/(float s) const {
  Matrix44 r = *this;
  return r /= s;
}

// Divides each element directly, which rounds once; multiplying by 1 / s would round twice. A zero
// s yields infinities or NaNs in all elements.
Matrix44& Matrix44::operator/=(float s) {
  for (float& e : aElements) e /= s;
  return *this;
}

// Determinant of the 3x3 block taken from rows r0..r2 and columns c0..c2.
static float Minor(float const* e, int r0, int r1, int r2, int c0, int c1, int c2) {
  auto at = [e](int row, int column) { return e[row + 4 * column]; };
  return at(r0, c0) * (at(r1, c1) * at(r2, c2) - at(r1, c2) * at(r2, c1)) -
         at(r0, c1) * (at(r1, c0) * at(r2, c2) - at(r1, c2) * at(r2, c0)) +
         at(r0, c2) * (at(r1, c0) * at(r2, c1) - at(r1, c1) * at(r2, c0));
}

float Matrix44::Determinant33() const { return Minor(aElements, 0, 1, 2, 0, 1, 2); }

// Expands along the top row: each of its elements times the 3x3 determinant left after removing
// row 0 and that element's column, with signs +, -, +, -.
float Matrix44::Determinant44() const {
  float const* e = aElements;
  return e[0] * Minor(e, 1, 2, 3, 1, 2, 3) - e[4] * Minor(e, 1, 2, 3, 0, 2, 3) + e[8] * Minor(e, 1, 2, 3, 0, 1, 3) -
         e[12] * Minor(e, 1, 2, 3, 0, 1, 2);
}

bool Matrix44::Invert() {
  // Row r holds the matrix row in a[r][0..3] and the matching identity row in a[r][4..7].
  float a[4][8];
  // The elimination works on this copy, so a failure part-way leaves aElements as it was.
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      a[r][c] = aElements[r + 4 * c];
      a[r][4 + c] = r == c ? 1.0f : 0.0f;
    }
  }
  // Exchanges all eight columns, keeping each row's right half in step with the row operations
  // done on its left half.
  auto swapRows = [&a](int r1, int r2) {
    for (int c = 0; c < 8; ++c) Swap(a[r1][c], a[r2][c]);
  };
  for (int col = 0; col < 4; ++col) {
    // Bubble the largest magnitude up from the bottom; ties keep the upper row.
    for (int r = 3; r > col; --r) {
      // Neighbouring swaps carry the largest magnitude to row col and push the passed rows down
      // one place. A first column of 1, 0, 0, 4 becomes 4, 1, 0, 0. A large pivot keeps the
      // factors f at or below 1 in magnitude, which limits rounding growth.
      if (std::fabs(a[r][col]) > std::fabs(a[r - 1][col])) swapRows(r, r - 1);
    }
    float pivot = a[col][col];
    // The pivot is the largest magnitude left in its column, so a zero here means that the whole
    // rest of the column is zero and no inverse exists.
    if (pivot == 0.0f) return false;
    for (int r = col + 1; r < 4; ++r) {
      // Taken before the inner loop, whose first step overwrites a[r][col]. Columns left of col
      // are already zero in both rows, so the loop can start at col.
      float f = a[r][col] / pivot;
      for (int c = col; c < 8; ++c) a[r][c] -= f * a[col][c];
    }
  }
  // Back substitution from the bottom row up: when row r is solved, the right halves of the rows
  // below already hold finished rows of the inverse. The divisor a[r][r] is a pivot that passed
  // the zero test.
  for (int r = 3; r >= 0; --r) {
    for (int c = 4; c < 8; ++c) {
      float v = a[r][c];
      for (int k = r + 1; k < 4; ++k) v -= a[r][k] * a[k][c];
      a[r][c] = v / a[r][r];
    }
  }
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) aElements[r + 4 * c] = a[r][4 + c];
  }
  return true;
}

bool Matrix44::SetInverse(Matrix44 const& m) {
  *this = m;
  // The copy comes first, so m may be this same matrix; Invert's answer is passed on.
  return Invert();
}

void Matrix44::DebugPrint() const {
  float const* e = aElements;
  for (int r = 0; r < 4; ++r) Log::MessageF(1, "%.2f %.2f %.2f %.2f", e[r], e[r + 4], e[r + 8], e[r + 12]);
}

Vector3 Matrix44::TransformVector33(Vector3 const& p) const {
  float const* e = aElements;
#if defined(__SSE__)
  if (UseSSE()) {
    __m128 sum = _mm_mul_ps(_mm_loadu_ps(e), _mm_set1_ps(p.x));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(e + 4), _mm_set1_ps(p.y)));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(e + 8), _mm_set1_ps(p.z)));
    // The store writes four floats, so it goes to a local array. The fourth lane comes from the
    // bottom row and is dropped.
    float r[4];
    _mm_storeu_ps(r, sum);
    return Vector3(r[0], r[1], r[2]);
  }
#endif
  return Vector3(e[0] * p.x + e[4] * p.y + e[8] * p.z, e[1] * p.x + e[5] * p.y + e[9] * p.z,
                 e[2] * p.x + e[6] * p.y + e[10] * p.z);
}

Vector3 Matrix44::TransformVector34(Vector3 const& p) const {
  float const* e = aElements;
#if defined(__SSE__)
  if (UseSSE()) {
    __m128 sum = _mm_mul_ps(_mm_loadu_ps(e), _mm_set1_ps(p.x));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(e + 4), _mm_set1_ps(p.y)));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(e + 8), _mm_set1_ps(p.z)));
    // The translation is added without a factor, which treats the point as having w = 1.
    sum = _mm_add_ps(sum, _mm_loadu_ps(e + 12));
    float r[4];
    _mm_storeu_ps(r, sum);
    return Vector3(r[0], r[1], r[2]);
  }
#endif
  return Vector3(e[0] * p.x + e[4] * p.y + e[8] * p.z + e[12], e[1] * p.x + e[5] * p.y + e[9] * p.z + e[13],
                 e[2] * p.x + e[6] * p.y + e[10] * p.z + e[14]);
}

Vector3 Matrix44::TransformVector44(Vector3 const& p) const {
  float const* e = aElements;
  float x = e[0] * p.x + e[4] * p.y + e[8] * p.z + e[12];
  float y = e[1] * p.x + e[5] * p.y + e[9] * p.z + e[13];
  float z = e[2] * p.x + e[6] * p.y + e[10] * p.z + e[14];
  // With a matrix from CreatePersp, w is -p.z: positive in front of the eye and negative behind
  // it. Points behind are still divided, so their x and y come out mirrored; a caller that needs
  // to tell them apart has to use the Vector4 form.
  float w = e[3] * p.x + e[7] * p.y + e[11] * p.z + e[15];
  if (w == 0.0f) return Vector3(x, y, z);
  float inv = 1.0f / w;
  return Vector3(x * inv, y * inv, z * inv);
}

Vector4 Matrix44::TransformVector44(Vector4 const& v) const {
  float const* e = aElements;
#if defined(__SSE__)
  if (UseSSE()) {
    __m128 sum = _mm_mul_ps(_mm_loadu_ps(e), _mm_set1_ps(v.x));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(e + 4), _mm_set1_ps(v.y)));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(e + 8), _mm_set1_ps(v.z)));
    sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(e + 12), _mm_set1_ps(v.w)));
    Vector4 r;
    // Storing through &r.x relies on Vector4 keeping x, y, z and w next to each other in that
    // order.
    _mm_storeu_ps(&r.x, sum);
    return r;
  }
#endif
  return Vector4(e[0] * v.x + e[4] * v.y + e[8] * v.z + e[12] * v.w, e[1] * v.x + e[5] * v.y + e[9] * v.z + e[13] * v.w,
                 e[2] * v.x + e[6] * v.y + e[10] * v.z + e[14] * v.w,
                 e[3] * v.x + e[7] * v.y + e[11] * v.z + e[15] * v.w);
}

// Steps a vector pointer by a byte stride, for vectors embedded in larger vertex records.
template <typename T>
static T* Advance(T* p, unsigned int stride) {
  using Byte = typename std::conditional<std::is_const<T>::value, unsigned char const, unsigned char>::type;
  // The step is made on a byte pointer because arithmetic on T* would multiply the stride by
  // sizeof(T). The stride has to keep each vector aligned for its floats.
  return reinterpret_cast<T*>(reinterpret_cast<Byte*>(p) + stride);
}

// The 3x3 and 3x4 forms unroll four vectors per step, which lets the compiler keep the matrix in
// registers across the group.
// Applies `one` to each of `count` strided vectors, four at a time so that the independent
// transforms can overlap.
template <typename Transform>
static void TransformStrided(unsigned int count, Vector3 const* source, unsigned int sourceStride,
                             Vector3* destination, unsigned int destinationStride, Transform one) {
  unsigned int i = 0;
  // A count of 10 runs two groups of four here and leaves two vectors to the loop below. With a
  // count of 0 neither loop runs and no pointer is read.
  for (; i + 4 <= count; i += 4) {
    Vector3 const* s1 = Advance(source, sourceStride);
    Vector3 const* s2 = Advance(s1, sourceStride);
    Vector3 const* s3 = Advance(s2, sourceStride);
    Vector3* d1 = Advance(destination, destinationStride);
    Vector3* d2 = Advance(d1, destinationStride);
    Vector3* d3 = Advance(d2, destinationStride);
    one(*source, *destination);
    one(*s1, *d1);
    one(*s2, *d2);
    one(*s3, *d3);
    source = Advance(s3, sourceStride);
    destination = Advance(d3, destinationStride);
  }
  for (; i < count; ++i) {
    one(*source, *destination);
    source = Advance(source, sourceStride);
    destination = Advance(destination, destinationStride);
  }
}

void Matrix44::BatchTransformVector33(unsigned int count, Vector3 const* source, unsigned int sourceStride,
                                      Vector3* destination, unsigned int destinationStride) const {
  float const* e = aElements;
  auto one = [e](Vector3 const& p, Vector3& out) {
    // The inputs are copied before out is written. If p and out are the same vector, out.y and
    // out.z would otherwise be computed from an already changed x.
    float x = p.x, y = p.y, z = p.z;
    out.x = e[0] * x + e[4] * y + e[8] * z;
    out.y = e[1] * x + e[5] * y + e[9] * z;
    out.z = e[2] * x + e[6] * y + e[10] * z;
  };
  TransformStrided(count, source, sourceStride, destination, destinationStride, one);
}

void Matrix44::BatchTransformVector34(unsigned int count, Vector3 const* source, unsigned int sourceStride,
                                      Vector3* destination, unsigned int destinationStride) const {
  float const* e = aElements;
  auto one = [e](Vector3 const& p, Vector3& out) {
    float x = p.x, y = p.y, z = p.z;
    out.x = e[0] * x + e[4] * y + e[8] * z + e[12];
    out.y = e[1] * x + e[5] * y + e[9] * z + e[13];
    out.z = e[2] * x + e[6] * y + e[10] * z + e[14];
  };
  TransformStrided(count, source, sourceStride, destination, destinationStride, one);
}

void Matrix44::BatchTransformVector44(unsigned int count, Vector3 const* source, unsigned int sourceStride,
                                      Vector3* destination, unsigned int destinationStride) const {
  for (unsigned int i = 0; i < count; ++i) {
    *destination = TransformVector44(*source);
    source = Advance(source, sourceStride);
    destination = Advance(destination, destinationStride);
  }
}

Matrix44& Matrix44::CreateTranslation(float x, float y, float z) {
  SetIdentity();
  return SetTranslation(x, y, z);
}

Matrix44& Matrix44::CreateScale(float x, float y, float z) {
  SetIdentity();
  aElements[0] = x;
  aElements[5] = y;
  aElements[10] = z;
  return *this;
}

// Sends (x, y, z) to (x + a * y + b * z, y + c * z, z).
Matrix44& Matrix44::CreateShear(float a, float b, float c) {
  SetIdentity();
  aElements[4] = a;
  aElements[8] = b;
  aElements[9] = c;
  return *this;
}

Matrix44& Matrix44::CreateRotation(Quaternion const& q) {
  SetIdentity();
  if (q.IsNeutral()) return *this;
  // Dividing by the squared length makes normalising unnecessary. For x = y = 0 and z = w = 1 the
  // squared length is 2 and h is 1, so e[0] = e[5] = 0, e[1] = -1, e[4] = 1 and e[10] = 1: an
  // exact quarter turn.
  float h = 2.0f / q.SqrMagnitude();
  float x = q.x, y = q.y, z = q.z, w = q.w;
  float* e = aElements;
  e[0] = 1.0f - h * (y * y + z * z);
  e[1] = h * (x * y - z * w);
  e[2] = h * (x * z + y * w);
  e[4] = h * (x * y + z * w);
  e[5] = 1.0f - h * (x * x + z * z);
  e[6] = h * (y * z - x * w);
  e[8] = h * (x * z - y * w);
  e[9] = h * (y * z + x * w);
  e[10] = 1.0f - h * (x * x + y * y);
  return *this;
}

Matrix44& Matrix44::CreateTransfo(Vector3 const& translation, Quaternion const& rotation) {
  // Has to come first, because CreateRotation resets the whole matrix and would erase a
  // translation set earlier.
  CreateRotation(rotation);
  return SetTranslation(translation);
}

Matrix44& Matrix44::CreateTransfo(Vector3 const& translation, Quaternion const& rotation, float scale) {
  CreateTransfo(translation, rotation);
  // Scale touches only the first three columns, so the translation keeps its length.
  return Scale(scale, scale, scale);
}

Matrix44& Matrix44::CreateTransfo(Vector3 const& translation, Quaternion const& rotation, Vector3 const& scale) {
  CreateTransfo(translation, rotation);
  return Scale(scale);
}

Matrix44& Matrix44::CreateTransfo(Vector3 const& translation, Quaternion const& rotation, Vector3 const& scale,
                                  Vector3 const& shear) {
  CreateTransfo(translation, rotation);
  // Each modifier multiplies on the right, so Shear before Scale gives Sh * S. ExtractTransfo
  // takes the factors apart on the assumption of this order.
  Shear(shear);
  return Scale(scale);
}

bool Matrix44::ExtractTransfo(Vector3& translation, Quaternion& rotation, Vector3& scale, Vector3& shear) const {
  float const* e = aElements;
  if (std::fabs(e[15]) < Math::kEpsilon) return false;
  // Removes a common factor carried by e[15], so a matrix multiplied as a whole by a number gives
  // the same parts, apart from rounding.
  float k = 1.0f / e[15];
  translation = Vector3(e[12], e[13], e[14]) * k;
  Vector3 c0 = Vector3(e[0], e[1], e[2]) * k;
  Vector3 c1 = Vector3(e[4], e[5], e[6]) * k;
  Vector3 c2 = Vector3(e[8], e[9], e[10]) * k;

  // Gram-Schmidt: each column loses its components along the earlier ones, and those components,
  // relative to the column's own length, are the shear factors.
  scale.x = c0.Length();
  c0.Normalize();
  shear.x = c0.DotProduct(c1);
  c1 -= c0 * shear.x;
  scale.y = c1.Length();
  c1.Normalize();
  shear.x /= scale.y;
  shear.y = c0.DotProduct(c2);
  c2 -= c0 * shear.y;
  shear.z = c1.DotProduct(c2);
  c2 -= c1 * shear.z;
  scale.z = c2.Length();
  c2.Normalize();
  shear.y /= scale.z;
  shear.z /= scale.z;

  // A negative triple product means that the axes are mirrored, which no quaternion can express.
  // Flipping all axes and all scales leaves their products, and so the shear, unchanged. A matrix
  // built with scale (-1, 1, 1) comes back as (-1, -1, -1) with a half turn about X: the same
  // matrix, but not the same parts.
  if (c1.CrossProduct(c2).DotProduct(c0) < 0.0f) {
    scale = -scale;
    c0 = -c0;
    c1 = -c1;
    c2 = -c2;
  }
  rotation.SetAxis(c0, c1, c2);
  return true;
}

Matrix44& Matrix44::CreateLookAt(Vector3 const& eye, Vector3 const& target, Vector3 const& up) {
  Vector3 f = target - eye;
  f.Normalize();
  Vector3 s = up.CrossProduct(f);
  // Both cross products are taken before either is normalised; lengths do not affect the
  // directions, so up need not have unit length. With eye at the origin, target (0, 0, 5) and up
  // (0, 1, 0) the result is the identity.
  Vector3 u = f.CrossProduct(s);
  s.Normalize();
  u.Normalize();
  return Set(s, u, f, eye);
}

Matrix44& Matrix44::CreateFrustum(float left, float right, float bottom, float top, float zNear, float zFar) {
  std::memset(aElements, 0, sizeof aElements);
  float* e = aElements;
  e[0] = 2.0f * zNear / (right - left);
  e[8] = (right + left) / (right - left);
  e[5] = 2.0f * zNear / (top - bottom);
  e[9] = (top + bottom) / (top - bottom);
  // With zNear 1 and zFar 3, e[10] is -2 and e[14] is -3. Depth -1 gives z = -1 and w = 1, hence
  // -1; depth -3 gives z = 3 and w = 3, hence +1. Opposite planes must differ, since these
  // divisions have no guard.
  e[10] = -(zFar + zNear) / (zFar - zNear);
  e[14] = -2.0f * zFar * zNear / (zFar - zNear);
  e[11] = -1.0f;
  return *this;
}

Matrix44& Matrix44::CreatePersp(float a, float b, float zNear, float zFar) {
  float top = zNear * std::tan(b);
  // The width follows from the ratio of the two parameters, not from a second tangent: a at half
  // of b makes the window twice as wide as it is high.
  float right = top * (b / a);
  return CreateFrustum(-right, right, -top, top, zNear, zFar);
}

Matrix44& Matrix44::CreatePerspTile(float a, float b, float zNear, float zFar, float x0, float y0, float x1, float y1) {
  float top = zNear * std::tan(b);
  float bottom = -top;
  float right = top * (b / a);
  float left = -right;
  // Fractions run from the left and from the bottom edge. (0, 0)-(1, 1) covers the window of
  // CreatePersp, and x0 = 0.5 with x1 = 1 its right half. Tiles that share a fraction get the same
  // edge, so they join up.
  return CreateFrustum(left + (right - left) * x0, left + (right - left) * x1, bottom + (top - bottom) * y0,
                       bottom + (top - bottom) * y1, zNear, zFar);
}

Matrix44& Matrix44::CreateOrtho(Vector2 const& min, Vector2 const& max, float zNear, float zFar) {
  float ix = Math::InvIfNotNull(max.x - min.x);
  float iy = Math::InvIfNotNull(max.y - min.y);
  float iz = Math::InvIfNotNull(zFar - zNear);
  std::memset(aElements, 0, sizeof aElements);
  float* e = aElements;
  // For x from 0 to 800, ix is 1 / 800, e[0] is 0.0025 and e[12] is -1, so 0 maps to -1 and 800 to
  // +1.
  e[0] = 2.0f * ix;
  e[12] = -(min.x + max.x) * ix;
  e[5] = 2.0f * iy;
  e[13] = -(min.y + max.y) * iy;
  e[10] = -2.0f * iz;
  e[14] = -(zNear + zFar) * iz;
  e[15] = 1.0f;
  return *this;
}

Matrix44& Matrix44::CreateOblique(Matrix44 const& m, Plane const& plane) {
  // Planes transform by the inverse transpose. Invert's answer is not checked: a singular m is used
  // transposed but uninverted.
  Matrix44 toClip = m;
  toClip.Invert();
  toClip.Transpose();
  Vector4 c = toClip.TransformVector44(plane.AsVector4());
  // The absolute value keeps the sign of c.z for the test further down. A plane whose z part is
  // almost zero is left unscaled.
  float az = std::fabs(c.z);
  if (az > Math::kEpsilon) c.Set(c.x / az, c.y / az, c.z / az, c.w / az);
  // The new depth row is the plane minus w, so a point on the plane gets z = -w, the near limit.
  // Plane (0, 0, 2, 1) scales to (0, 0, 1, 0.5) and becomes (0, 0, 1, -0.5); the point z = -0.5, w
  // = 1 then yields -1. When c.z is negative the negation below turns this into z = +w.
  c.w -= 1.0f;
  if (c.z < 0.0f) c = -c;
  SetIdentity();
  aElements[2] = c.x;
  aElements[6] = c.y;
  aElements[10] = c.z;
  aElements[14] = c.w;
  return *this;
}

Matrix44& Matrix44::CreatePointBillboardTransfo(Vector3 const& position, Vector3 const& viewpoint, Vector3 const& up,
                                                Vector3 const& scale) {
  // Local +Z points away from the viewpoint. The cross products below are not normalised, so full
  // size requires up to have unit length and be perpendicular to this direction.
  Vector3 f = position - viewpoint;
  f.Normalize();
  Vector3 x = up.CrossProduct(f);
  Vector3 y = f.CrossProduct(x);
  Set(x, y, f, position);
  return Scale(scale);
}

Matrix44& Matrix44::CreatePointBillboardTransfo(Vector3 const& position, Vector3 const& viewpoint, Vector3 const& up,
                                                float const& scale) {
  return CreatePointBillboardTransfo(position, viewpoint, up, Vector3(scale));
}

Matrix44& Matrix44::CreateAxisBillboardTransfo(Vector3 const& position, Vector3 const& viewpoint, Vector3 const& axis,
                                               Vector3 const& scale) {
  Vector3 d = position - viewpoint;
  Vector3 x = axis.CrossProduct(d);
  // Only x is normalised. The axis goes into the Y column as given and also sets the length of z,
  // so it should have unit length unless stretching is wanted.
  x.Normalize();
  Vector3 z = x.CrossProduct(axis);
  Set(x, axis, z, position);
  return Scale(scale);
}

Matrix44& Matrix44::CreateAxisBillboardTransfo(Vector3 const& position, Vector3 const& viewpoint, Vector3 const& axis,
                                               float const& scale) {
  return CreateAxisBillboardTransfo(position, viewpoint, axis, Vector3(scale));
}

Vector3 Matrix44::GetTranslation() const {
  float k = std::fabs(aElements[15]) < Math::kEpsilon ? 0.0f : 1.0f / aElements[15];
  return Vector3(aElements[12], aElements[13], aElements[14]) * k;
}

Matrix44& Matrix44::SetTranslation(float x, float y, float z) {
  aElements[12] = x;
  aElements[13] = y;
  aElements[14] = z;
  return *this;
}

Matrix44& Matrix44::Translate(float x, float y, float z) {
  // The move passes through the linear part, so on a matrix scaled by 2 a step of 1 shifts the
  // origin by 2. The bottom row is not updated, so the result equals the full product only when
  // e[3], e[7] and e[11] are 0.
  Vector3 move = TransformVector33(Vector3(x, y, z));
  aElements[12] += move.x;
  aElements[13] += move.y;
  aElements[14] += move.z;
  return *this;
}

Matrix44& Matrix44::Scale(float x, float y, float z) {
  float const factors[3] = {x, y, z};
  for (int c = 0; c < 3; ++c) {
    // Each factor is tested separately, so one near 1 does not stop the others from being applied.
    if (std::fabs(factors[c] - 1.0f) < Math::kEpsilon) continue;
    for (int r = 0; r < 3; ++r) aElements[4 * c + r] *= factors[c];
  }
  return *this;
}

Matrix44& Matrix44::Scale(float s) {
  if (std::fabs(s - 1.0f) < Math::kEpsilon) return *this;
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) aElements[4 * c + r] *= s;
  }
  return *this;
}

Matrix44& Matrix44::Shear(float a, float b, float c) {
  float* e = aElements;
  // Column 2 needs the old column 1, which the loop changes first. On the identity with a = 2, b =
  // 0 and c = 3, column 2 becomes (0, 3, 1); reading the updated column 1 would give (6, 3, 1).
  float const column1[3] = {e[4], e[5], e[6]};
  for (int r = 0; r < 3; ++r) {
    if (std::fabs(a) >= Math::kEpsilon) e[4 + r] += a * e[r];
    if (std::fabs(b) >= Math::kEpsilon) e[8 + r] += b * e[r];
    if (std::fabs(c) >= Math::kEpsilon) e[8 + r] += c * column1[r];
  }
  return *this;
}

Matrix44& Matrix44::Rotate(Quaternion const& q) {
  if (q.IsNeutral()) return *this;
  Matrix44 rotation;
  rotation.CreateRotation(q);
  float* e = aElements;
  float const* m = rotation.aElements;
  // Each new column mixes all three old ones, so the block is completed here before any is
  // overwritten. Translation and bottom row keep their values.
  float block[9];
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) block[3 * c + r] = e[r] * m[4 * c] + e[4 + r] * m[4 * c + 1] + e[8 + r] * m[4 * c + 2];
  }
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) e[4 * c + r] = block[3 * c + r];
  }
  return *this;
}

}  // namespace Veldra::EngineCore
