/*
 * Builds the vertices of simple shapes on the CPU and hands them to mesh subsets. A shape method
 * appends vertices to a local Builder in drawing order, without sharing any between triangles;
 * Fill then copies them into a vertex buffer of exactly that size and attaches it. Triangle shapes
 * go on to FinishTriangles, which needs the attached buffer, while line shapes stop after Fill.
 * The winding of the emitted triangles matters because the normals are computed from it. The
 * height map spreads the same finishing steps over its tiles so that it can report progress
 * between them.
 */
#include "LowLevel/Graphics/GFXMeshGenerator.h"

#include <cmath>

#include "LowLevel/Core/Array.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

// GetInstance returns the address of this object. Code run during another file's static
// initialisation may reach it before its constructor has run.
GFXMeshGenerator GFXMeshGenerator::oTheMeshGenerator;

namespace {

constexpr float kTwoPi = 6.2831853f;
// The 0.01 margin absorbs the rounding of summed angles. With 16 segments the sixteenth sum should
// be 2 pi but may land just below it, and a loop up to 2 pi would then emit a seventeenth segment.
// The margin has to stay smaller than a step; 255 segments, the most an unsigned char allows,
// still give steps of about 0.0246.
constexpr float kAngleLimit = 6.2731853f;  // 2 pi - 0.01
constexpr float kDegree = 0.017453292f;

// A vertex held on the CPU until Fill writes it. Whatever an adder doesn't set stays zero.
struct Vertex {
  Vector3 p{0.0f};
  Vector3 n{0.0f};
  float u = 0.0f, v = 0.0f;
};

// Gathers vertices first because the buffer is created with its final count, which several shapes
// only know once their loops have run.
class Builder {
public:
  // Leaves the normal at zero, so a triangle shape built with this needs a finishing mode that
  // computes normals.
  void Add(Vector3 const& p, float u, float v) {
    Vertex o;
    o.p = p;
    o.u = u;
    o.v = v;
    aVertices.Add(o);
  }
  // For shapes that know their normals, or that have no winding to derive them from; the texture
  // coordinates stay zero.
  void AddWithNormal(Vector3 const& p, Vector3 const& n) {
    Vertex o;
    o.p = p;
    o.n = n;
    aVertices.Add(o);
  }
  unsigned int GetCount() const { return aVertices.GetCount(); }
  // A format 1 buffer holding the vertices, given to the subset.
  bool Fill(GFXMeshSubset* pSubset, GFXMeshSubset::PrimitiveType eType) const {
    // This is the null check for callers that don't test the subset themselves: they chain Fill
    // and FinishTriangles with &&, and FinishTriangles dereferences the pointer without a test.
    if (!pSubset) return false;
    GFXVertexBuffer* pVB = nullptr;
    if (!GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, aVertices.GetCount(),
                                 pVB)) {
      if (pVB) pVB->Release();
      return false;
    }
    if (pVB->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0)) {
      for (unsigned int i = 0; i < aVertices.GetCount(); ++i) {
        pVB->SetPosition(i, aVertices[i].p);
        pVB->SetNormal(i, aVertices[i].n);
        pVB->SetTexCoord(i, 0, aVertices[i].u, aVertices[i].v);
      }
      pVB->Unlock();
    }
    // The Release after this drops the reference held here, so from then on the buffer lives by
    // the subset's hold on it. FinishTriangles fetches it again through GetVB.
    pSubset->SetVB(pVB);
    pVB->Release();
    pSubset->SetPrimitiveType(eType);
    return true;
  }

private:
  Array<Vertex> aVertices;
};

// How a triangle list is finished: computed normals only, computed then averaged, computed then
// smoothed with 45, or the normals already in the vertices kept and only indices built.
enum class Finish { kNormals, kAverage, kSmooth, kIndexOnly };

// Normals come first, while each triangle still has three vertices of its own; the index buffer is
// built and optimised from the result. It returns true in every case so that it can end an &&
// chain after Fill.
bool FinishTriangles(GFXMeshSubset* pSubset, Finish eFinish) {
  if (eFinish != Finish::kIndexOnly) pSubset->ComputeNormals();
  if (eFinish == Finish::kAverage) pSubset->AverageNormals();
  if (eFinish == Finish::kSmooth) pSubset->SmoothNormals(45.0f);
  // A shape can arrive with no vertices, such as a sphere of 0 segments or a cylinder with neither
  // rings nor caps; there is then nothing to index.
  if (pSubset->GetVB() && pSubset->GetVB()->GetVertexCount() > 0) {
    pSubset->BuildIB();
    pSubset->OptimizeIB();
  }
  return true;
}

// c + (+-s.x/2, +-s.y/2, +-s.z/2) for signs given as +1 / -1.
Vector3 Corner(Vector3 const& c, Vector3 const& s, int x, int y, int z) {
  // For example, size (2, 4, 6) about the origin with signs (1, -1, 1) gives (1, -2, 3).
  return c + Vector3(x * s.x * 0.5f, y * s.y * 0.5f, z * s.z * 0.5f);
}

// One table entry: the three signs that Corner takes, and texture coordinates of 0 or 1.
struct CornerTex {
  signed char x, y, z;
  unsigned char u, v;
};

// The axis frame of cylinders and cones.
void AxisFrame(Vector3 const& oAxis, Vector3& n, Vector3& A, Vector3& B) {
  // Gives the unit axis n and two vectors A and B perpendicular to it and to each other, with A x
  // B pointing along n. Growing angles in A cos + B sin therefore turn counterclockwise seen from
  // the tip of n, which the winding of sides and caps relies on. For the axis (0, 1, 0), T is (1,
  // 0, 0), B is (0, 0, 1) and A is (-1, 0, 0).
  n = oAxis;
  n.Normalize();
  // The helper axis is chosen so that it can't be parallel to n, which would make the cross
  // product zero: Z when n leans more than half toward Y, otherwise Y.
  Vector3 const T = std::fabs(n.y) > 0.5f ? n.CrossProduct(Vector3(0.0f, 0.0f, 1.0f)) : n.CrossProduct(Vector3(0.0f, 1.0f, 0.0f));
  B = T.CrossProduct(n);
  A = B.CrossProduct(n);
}

// The angles of a loop of fStep while the next is below 2 pi - 0.01, accumulated as floats.
template <typename F>
void ForEachAngle(float fStep, F&& f) {
  // The callback gets both ends of a segment, and the end is the same sum that starts the next
  // one, so neighbouring segments meet at equal positions. A step of zero would never end, and a
  // count of zero would make the step infinite, which is why the cylinder and the cone refuse 0
  // segments.
  for (float a = 0.0f; a < kAngleLimit; a += fStep) f(a, a + fStep);
}

}  // namespace

// Emits 36 vertices, six per face, so each face keeps its own normals and texture corners. A
// single negative size component mirrors the box and turns its winding inward.
bool GFXMeshGenerator::GenerateBox(GFXMeshSubset* pSubset, Vector3 const& s, Vector3 const& c) {
  // One row per face, in the order +Y, -Y, -X, +X, +Z, -Z. Both triangles of a row run
  // counterclockwise seen from outside; swapping two entries of a triangle would flip its normal.
  static CornerTex const kTable[36] = {
      {1, 1, 1, 1, 1},    {1, 1, -1, 1, 0},    {-1, 1, -1, 0, 0},  {-1, 1, -1, 0, 0},  {-1, 1, 1, 0, 1},   {1, 1, 1, 1, 1},
      {1, -1, 1, 1, 1},   {-1, -1, -1, 0, 0},  {1, -1, -1, 1, 0},  {-1, -1, -1, 0, 0}, {1, -1, 1, 1, 1},   {-1, -1, 1, 0, 1},
      {-1, 1, 1, 1, 1},   {-1, 1, -1, 1, 0},   {-1, -1, -1, 0, 0}, {-1, -1, -1, 0, 0}, {-1, -1, 1, 0, 1},  {-1, 1, 1, 1, 1},
      {1, 1, 1, 1, 1},    {1, -1, -1, 0, 0},   {1, 1, -1, 1, 0},   {1, -1, -1, 0, 0},  {1, 1, 1, 1, 1},    {1, -1, 1, 0, 1},
      {1, 1, 1, 1, 1},    {-1, -1, 1, 0, 0},   {1, -1, 1, 1, 0},   {-1, -1, 1, 0, 0},  {1, 1, 1, 1, 1},    {-1, 1, 1, 0, 1},
      {1, 1, -1, 1, 1},   {1, -1, -1, 1, 0},   {-1, -1, -1, 0, 0}, {-1, -1, -1, 0, 0}, {-1, 1, -1, 0, 1},  {1, 1, -1, 1, 1},
  };
  Builder oBuilder;
  for (CornerTex const& k : kTable) oBuilder.Add(Corner(c, s, k.x, k.y, k.z), k.u, k.v);
  return oBuilder.Fill(pSubset, GFXMeshSubset::kPrimitiveTypeTriangleList) && FinishTriangles(pSubset, Finish::kNormals);
}

// Writes 8 corners x 3 axes x 2 ends = 48 vertices. Lines have no winding to take a normal from,
// so each vertex gets +Y, and FinishTriangles is not called.
bool GFXMeshGenerator::GenerateBoxCorners(GFXMeshSubset* pSubset, Vector3 const& s, Vector3 const& c) {
  static signed char const kCorners[8][3] = {{1, 1, 1},  {-1, 1, 1},  {1, -1, 1},  {1, 1, -1},
                                             {-1, -1, 1}, {-1, 1, -1}, {1, -1, -1}, {-1, -1, -1}};
  Builder oBuilder;
  Vector3 const oUp(0.0f, 1.0f, 0.0f);
  for (auto const& k : kCorners) {
    Vector3 const p = Corner(c, s, k[0], k[1], k[2]);
    for (int iAxis = 0; iAxis < 3; ++iAxis) {
      Vector3 q = p;
      // Only one coordinate moves, from half the size to a quarter of it. With size 4 about 0 the
      // line runs from 2 to 1, so the two brackets on an edge leave its middle half open.
      q[iAxis] = c[iAxis] + k[iAxis] * s[iAxis] * 0.25f;
      oBuilder.AddWithNormal(p, oUp);
      oBuilder.AddWithNormal(q, oUp);
    }
  }
  return oBuilder.Fill(pSubset, GFXMeshSubset::kPrimitiveTypeLineList);
}

bool GFXMeshGenerator::GenerateVRCube(GFXMesh* pMesh, Vector3 const& s) {
  // The rows become subsets in the order -Z, +X, +Z, -X, +Y, -Y. A mesh instance looks up
  // materials by subset index, so reordering the rows would move materials to other faces. The
  // winding is the reverse of GenerateBox: the normals point into the cube.
  static CornerTex const kFaces[6][6] = {
      {{1, 1, -1, 1, 1}, {-1, 1, -1, 0, 1}, {-1, -1, -1, 0, 0}, {-1, -1, -1, 0, 0}, {1, -1, -1, 1, 0}, {1, 1, -1, 1, 1}},
      {{1, 1, 1, 1, 1}, {1, 1, -1, 0, 1}, {1, -1, -1, 0, 0}, {1, -1, -1, 0, 0}, {1, -1, 1, 1, 0}, {1, 1, 1, 1, 1}},
      {{1, 1, 1, 0, 1}, {1, -1, 1, 0, 0}, {-1, -1, 1, 1, 0}, {-1, -1, 1, 1, 0}, {-1, 1, 1, 1, 1}, {1, 1, 1, 0, 1}},
      {{-1, 1, 1, 0, 1}, {-1, -1, 1, 0, 0}, {-1, -1, -1, 1, 0}, {-1, -1, -1, 1, 0}, {-1, 1, -1, 1, 1}, {-1, 1, 1, 0, 1}},
      {{1, 1, 1, 1, 1}, {-1, 1, 1, 0, 1}, {-1, 1, -1, 0, 0}, {-1, 1, -1, 0, 0}, {1, 1, -1, 1, 0}, {1, 1, 1, 1, 1}},
      {{1, -1, 1, 1, 0}, {1, -1, -1, 1, 1}, {-1, -1, -1, 0, 1}, {-1, -1, -1, 0, 1}, {-1, -1, 1, 0, 0}, {1, -1, 1, 1, 0}},
  };
  if (!pMesh) return false;
  for (auto const& oFace : kFaces) {
    GFXMeshSubset* pSubset = pMesh->CreateSubset();
    Builder oBuilder;
    for (CornerTex const& k : oFace) oBuilder.Add(Corner(Vector3(0.0f), s, k.x, k.y, k.z), k.u, k.v);
    if (!pSubset || !oBuilder.Fill(pSubset, GFXMeshSubset::kPrimitiveTypeTriangleList)) return false;
    FinishTriangles(pSubset, Finish::kNormals);
  }
  return true;
}

// Lays a grid of cells from one corner, each cell four triangles around its midpoint, so 12
// vertices per cell. The directions may have any non-zero length since they are normalised, and
// the winding faces U x V.
bool GFXMeshGenerator::GeneratePlane(GFXMeshSubset* pSubset, Vector3 const& oCenter, Vector3 const& oU,
                                     Vector3 const& oV, float fSizeU, float fSizeV, float fCell) {
  if (!pSubset) return false;
  // A cell larger than the plane shrinks to the shorter side, so there is at least one cell each
  // way.
  fCell = std::fmin(fCell, std::fmin(fSizeU, fSizeV));
  // A cell of no size (or a size of none) would divide by zero and never finish a row.
  if (!(fCell > 0.0f)) return false;
  // Whole cells are counted first and a remainder adds one narrower cell. A size of 2.5 with cells
  // of 1 gives 2 whole cells, a remainder of 0.5 and so a count of 3. Remainders under 1e-6 are
  // treated as rounding and set to 0, which avoids a sliver at the edge.
  unsigned int iCountU = static_cast<unsigned int>(std::floor(fSizeU / fCell));
  unsigned int iCountV = static_cast<unsigned int>(std::floor(fSizeV / fCell));
  float fRemU = fSizeU - fCell * iCountU;
  float fRemV = fSizeV - fCell * iCountV;
  if (std::fabs(fRemU) >= 1e-6f) ++iCountU;
  else fRemU = 0.0f;
  if (std::fabs(fRemV) >= 1e-6f) ++iCountV;
  else fRemV = 0.0f;
  Vector3 u = oU, v = oV;
  u.Normalize();
  v.Normalize();
  Vector3 const oOrigin = oCenter - u * (fSizeU * 0.5f) - v * (fSizeV * 0.5f);
  auto P = [&](float s, float t) { return oOrigin + u * s + v * t; };
  Builder oBuilder;
  for (unsigned int i = 0; i < iCountU; ++i) {
    for (unsigned int j = 0; j < iCountV; ++j) {
      float const s0 = i * fCell, t0 = j * fCell;
      // Only the last column takes the remainder as its width, and only if there is one; dt does
      // the same for the last row.
      float const ds = (i + 1 == iCountU && fRemU > 0.0f) ? fRemU : fCell;
      float const dt = (j + 1 == iCountV && fRemV > 0.0f) ? fRemV : fCell;
      float const s1 = s0 + ds, t1 = t0 + dt;
      Vector3 const M = P(s0 + ds * 0.5f, t0 + dt * 0.5f);
      // Each cell shows the whole 0..1 texture range, a narrower one squeezed. The first
      // coordinate grows along V and the second along U: P(s0, t1) has (1, 0) and P(s1, t0) has
      // (0, 1).
      oBuilder.Add(P(s1, t0), 0, 1), oBuilder.Add(M, 0.5f, 0.5f), oBuilder.Add(P(s0, t0), 0, 0);
      oBuilder.Add(P(s1, t1), 1, 1), oBuilder.Add(M, 0.5f, 0.5f), oBuilder.Add(P(s1, t0), 0, 1);
      oBuilder.Add(P(s0, t1), 1, 0), oBuilder.Add(M, 0.5f, 0.5f), oBuilder.Add(P(s1, t1), 1, 1);
      oBuilder.Add(P(s0, t0), 0, 0), oBuilder.Add(M, 0.5f, 0.5f), oBuilder.Add(P(s0, t1), 1, 0);
    }
  }
  return oBuilder.Fill(pSubset, GFXMeshSubset::kPrimitiveTypeTriangleList) && FinishTriangles(pSubset, Finish::kNormals);
}

bool GFXMeshGenerator::GenerateQuad(GFXMesh* pMesh) {
  GFXMeshSubset* pSubset = pMesh ? pMesh->CreateSubset() : nullptr;
  // Size and cell are both 1, so GeneratePlane makes a single cell of four triangles reaching from
  // -0.5 to 0.5 in X and Y.
  return pSubset && GeneratePlane(pSubset, Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), 1.0f,
                                  1.0f, 1.0f);
}

bool GFXMeshGenerator::GeneratePerspectiveCorrectionPlane(GFXMesh* pMesh) {
  GFXMeshSubset* pSubset = pMesh ? pMesh->CreateSubset() : nullptr;
  if (!pSubset) return false;
  // Moves the grid lines while 0 and +-8 stay put: 4 goes to 5 and 1 to about 1.38. Cells are
  // therefore about 1.38 wide at the centre and 0.62 at the border.
  auto W = [](float w) { return w + std::sin(kTwoPi * w / 16.0f); };
  Builder oBuilder;
  // The texture coordinates come from the unwarped x and y, so the texture is stretched along with
  // the cells. The second one is flipped: y = 8 maps to 0.
  auto Add = [&](float x, float y) { oBuilder.Add(Vector3(W(x), W(y), 0.0f), (x + 8.0f) / 16.0f, 1.0f - (y + 8.0f) / 16.0f); };
  for (int y0 = -8; y0 < 8; ++y0) {
    for (int x0 = -8; x0 < 8; ++x0) {
      float const fx0 = float(x0), fy0 = float(y0), fx1 = fx0 + 1.0f, fy1 = fy0 + 1.0f;
      Add(fx1, fy1), Add(fx0, fy1), Add(fx0, fy0);
      Add(fx1, fy0), Add(fx1, fy1), Add(fx0, fy0);
    }
  }
  return oBuilder.Fill(pSubset, GFXMeshSubset::kPrimitiveTypeTriangleList) && FinishTriangles(pSubset, Finish::kNormals);
}

// Goes round the axis once and emits the side bands and the cap triangles of each segment. With 0
// rings the side loop doesn't run and only the requested caps are made.
bool GFXMeshGenerator::GenerateCylinder(GFXMeshSubset* pSubset, float r, float h, Vector3 const& oAxis,
                                        Vector3 const& oBase, unsigned char iSegments, unsigned char iRings,
                                        bool bBaseCap, bool bTopCap) {
  if (!pSubset || iSegments == 0) return false;
  Vector3 n, A, B;
  AxisFrame(oAxis, n, A, B);
  auto P = [&](float a, float e, float rho) { return oBase + (A * std::cos(a) + B * std::sin(a)) * rho + n * e; };
  Builder oBuilder;
  ForEachAngle(kTwoPi / iSegments, [&](float a, float a1) {
    for (unsigned int k = 0; k < iRings; ++k) {
      float const e0 = h * k / iRings, e1 = h * (k + 1) / iRings;
      // The first coordinate goes round from 0 to 1; the second is 1 at the base and 0 at the top.
      auto Add = [&](float fa, float e) { oBuilder.Add(P(fa, e, r), fa / kTwoPi, 1.0f - e / h); };
      Add(a, e0), Add(a1, e0), Add(a1, e1), Add(a1, e1), Add(a, e1), Add(a, e0);
    }
    if (bBaseCap) {
      // The base cap takes a1 before a and so faces away from the axis direction. The top cap
      // takes them the other way round and faces along it.
      oBuilder.Add(P(a1, 0.0f, r), 0.5f + 0.5f * std::cos(a1), 0.5f - 0.5f * std::sin(a1));
      oBuilder.Add(P(a, 0.0f, r), 0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a));
      oBuilder.Add(oBase, 0.5f, 0.5f);
    }
    if (bTopCap) {
      oBuilder.Add(P(a, h, r), 0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a));
      oBuilder.Add(P(a1, h, r), 0.5f + 0.5f * std::cos(a1), 0.5f - 0.5f * std::sin(a1));
      oBuilder.Add(oBase + n * h, 0.5f, 0.5f);
    }
  });
  return oBuilder.Fill(pSubset, GFXMeshSubset::kPrimitiveTypeTriangleList) && FinishTriangles(pSubset, Finish::kNormals);
}

bool GFXMeshGenerator::GenerateCone(GFXMeshSubset* pSubset, float r, float h, Vector3 const& oAxis,
                                    Vector3 const& oBase, unsigned char iSegments, unsigned char iRings, bool bCap) {
  // With 0 rings, iRings - 1 would become a huge unsigned count in the band loop, and Ring would
  // divide by zero.
  if (!pSubset || iSegments == 0 || iRings == 0) return false;
  Vector3 n, A, B;
  AxisFrame(oAxis, n, A, B);
  Builder oBuilder;
  // Adds one point on ring k, the radius shrinking evenly toward the tip. With radius 2, height 4
  // and 4 rings, ring 1 lies at height 1 with radius 1.5 and a second coordinate of 0.75.
  auto Ring = [&](unsigned int k, float a) {
    float const e = h * k / iRings;
    float const rho = r * (h - e) / h;
    oBuilder.Add(oBase + (A * std::cos(a) + B * std::sin(a)) * rho + n * e, a / kTwoPi, (h - e) / h);
  };
  ForEachAngle(kTwoPi / iSegments, [&](float a, float a1) {
    // The topmost band is one triangle per segment, because its upper edge shrinks to the tip.
    Ring(iRings - 1, a), Ring(iRings - 1, a1), oBuilder.Add(oBase + n * h, 1.0f, 1.0f);
    // Counts down over the remaining bands and stops at 1, so the unsigned k - 1 never goes below
    // ring 0. With one ring the loop is skipped and the tip triangles are the whole side.
    for (unsigned int k = iRings - 1; k >= 1; --k) {
      Ring(k - 1, a), Ring(k - 1, a1), Ring(k, a1), Ring(k, a1), Ring(k, a), Ring(k - 1, a);
    }
    if (bCap) {
      oBuilder.Add(oBase + (A * std::cos(a1) + B * std::sin(a1)) * r, 0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1));
      oBuilder.Add(oBase + (A * std::cos(a) + B * std::sin(a)) * r, 0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
      oBuilder.Add(oBase, 0.5f, 0.5f);
    }
  });
  return oBuilder.Fill(pSubset, GFXMeshSubset::kPrimitiveTypeTriangleList) && FinishTriangles(pSubset, Finish::kSmooth);
}

// Steps longitude f over 360 degrees and the angle t from the +Y pole over 180, with as many steps
// each way. Four segments give 4 x 4 patches of two triangles, 96 vertices. With 0 segments
// nothing is emitted and the step divisions are skipped.
bool GFXMeshGenerator::GenerateSphere(GFXMeshSubset* pSubset, Vector3 const& c, float r, unsigned char iSegments) {
  if (!pSubset) return false;
  Builder oBuilder;
  if (iSegments > 0) {
    float const fStepPhi = 360.0f / iSegments, fStepTheta = 180.0f / iSegments;
    auto P = [&](float t, float f) {
      float const rt = t * kDegree, rf = f * kDegree;
      oBuilder.Add(c + Vector3(r * std::sin(rt) * std::cos(rf), r * std::cos(rt), r * std::sin(rt) * std::sin(rf)),
                   f / 360.0f, t / 180.0f);
    };
    // The limits 359.99 and 179.99 have the same purpose as kAngleLimit: rounding in the summed
    // degrees must not start an extra column or row.
    for (float f = 0.0f; f < 359.99f; f += fStepPhi) {
      for (float t = 0.0f; t < 179.99f; t += fStepTheta) {
        float const f1 = f + fStepPhi, t1 = t + fStepTheta;
        P(t, f), P(t, f1), P(t1, f1);
        P(t1, f1), P(t1, f), P(t, f);
      }
    }
  }
  return oBuilder.Fill(pSubset, GFXMeshSubset::kPrimitiveTypeTriangleList) && FinishTriangles(pSubset, Finish::kAverage);
}

bool GFXMeshGenerator::GenerateCircle(GFXMeshSubset* pSubset, float r) {
  Builder oBuilder;
  for (unsigned int k = 0; k < 32; ++k) {
    // The step is 2 pi / 32. Multiplying by k instead of summing keeps rounding from building up
    // around the circle.
    float const a = k * 0.19634955f;
    oBuilder.Add(Vector3(r * std::cos(a), r * std::sin(a), 0.0f), 0.0f, 0.0f);
  }
  // Repeats the first point from its exact value instead of taking the cosine and sine of 2 pi, so
  // the strip closes without a gap.
  oBuilder.Add(Vector3(r, 0.0f, 0.0f), 0.0f, 0.0f);
  return oBuilder.Fill(pSubset, GFXMeshSubset::kPrimitiveTypeLineStrip);
}

// Emits 32 triangles from the centre, counterclockwise seen from +Z, so their normals point that
// way.
bool GFXMeshGenerator::GenerateDisk(GFXMeshSubset* pSubset, float r) {
  Builder oBuilder;
  ForEachAngle(0.19634955f, [&](float a, float a1) {
    oBuilder.Add(Vector3(0.0f), 0.0f, 0.0f);
    oBuilder.Add(Vector3(r * std::cos(a), r * std::sin(a), 0.0f), 0.0f, 0.0f);
    oBuilder.Add(Vector3(r * std::cos(a1), r * std::sin(a1), 0.0f), 0.0f, 0.0f);
  });
  return oBuilder.Fill(pSubset, GFXMeshSubset::kPrimitiveTypeTriangleList) && FinishTriangles(pSubset, Finish::kNormals);
}

bool GFXMeshGenerator::GenerateLine(GFXMeshSubset* pSubset, float) {
  Builder oBuilder;
  // Two vertices and no finishing step, so their normals stay zero.
  oBuilder.Add(Vector3(0.0f), 0.0f, 0.0f);
  oBuilder.Add(Vector3(1.0f), 0.0f, 0.0f);
  return oBuilder.Fill(pSubset, GFXMeshSubset::kPrimitiveTypeLineList);
}

// Builds one subset per tile, two triangles per cell, then finishes the new subsets together.
// Progress runs in two stages: first one position per cell, then one per finishing pass.
bool GFXMeshGenerator::GenerateHeightMap(GFXMesh* pMesh, Vector3 const& oScale, unsigned int W, unsigned int D,
                                         unsigned char const* pData, unsigned int N) {
  if (!pMesh || !pData || W == 0 || D == 0 || N == 0) return false;
  SetProgressMaxPosition(W * D);
  SetProgressStep(0);
  SetProgressPosition(0);
  // Coordinates outside the map take the nearest edge cell. They are signed so that the cell
  // before column 0 is -1 and gets clamped instead of wrapping.
  auto Cell = [&](long x, long z) {
    x = x < 0 ? 0 : (x >= long(W) ? long(W) - 1 : x);
    z = z < 0 ? 0 : (z >= long(D) ? long(D) - 1 : z);
    return float(pData[static_cast<unsigned long>(z) * W + static_cast<unsigned long>(x)]);
  };
  // A corner's height is the mean of the four cells that meet there: 10, 20, 30 and 40 at a scale
  // of 1 give 25. At the map's own corner all four clamp to the same cell. The position depends
  // only on grid coordinates, so adjoining tiles get equal border points and no cracks.
  auto CornerAt = [&](unsigned int cx, unsigned int cz) {
    float const fHeight = oScale.y * 0.25f *
                          (Cell(long(cx) - 1, long(cz) - 1) + Cell(cx, long(cz) - 1) + Cell(long(cx) - 1, cz) + Cell(cx, cz));
    return Vector3((float(cx) - W * 0.5f) * oScale.x, fHeight, (float(cz) - D * 0.5f) * oScale.z);
  };
  unsigned int const iFirstSubset = pMesh->GetSubsetCount();
  unsigned int iDone = 0;
  for (unsigned int x0 = 0; x0 < W; x0 += N) {
    // The last tile may be smaller: a width of 10 with tiles of 4 gives 4, 4 and 2.
    unsigned int const iTileW = W - x0 < N ? W - x0 : N;
    for (unsigned int z0 = 0; z0 < D; z0 += N) {
      unsigned int const iTileD = D - z0 < N ? D - z0 : N;
      GFXMeshSubset* pSubset = pMesh->CreateSubset();
      if (!pSubset) return false;
      Builder oBuilder;
      for (unsigned int x = x0; x < x0 + iTileW; ++x) {
        for (unsigned int z = z0; z < z0 + iTileD; ++z) {
          auto Add = [&](unsigned int i, unsigned int j) {
            // Dividing by the full tile size keeps the texture scale equal on a cut tile: one only
            // 2 of 4 cells wide ends at 0.5. The first coordinate follows z, the second x.
            oBuilder.Add(CornerAt(x + i, z + j), float(z + j - z0) / N, float(x + i - x0) / N);
          };
          // Both triangles are wound so that their normals point to +Y on level ground.
          Add(0, 0), Add(1, 1), Add(1, 0);
          Add(0, 1), Add(1, 1), Add(0, 0);
          SetProgressPosition(++iDone);
        }
      }
      if (!oBuilder.Fill(pSubset, GFXMeshSubset::kPrimitiveTypeTriangleList)) return false;
    }
  }
  // Only the tiles made here are finished: subsets the mesh had already keep their own normals and
  // indices rather than being rebuilt from a list they no longer are.
  SetProgressMaxPosition(4);
  SetProgressStep(1);
  SetProgressPosition(0);
  unsigned int const iLast = pMesh->GetSubsetCount();
  // The same order as FinishTriangles with kAverage, but each pass covers all new tiles before the
  // next begins, so progress can be reported between passes.
  for (unsigned int i = iFirstSubset; i < iLast; ++i) pMesh->GetSubsetAt(i)->ComputeNormals();
  SetProgressPosition(1);
  for (unsigned int i = iFirstSubset; i < iLast; ++i) pMesh->GetSubsetAt(i)->AverageNormals();
  SetProgressPosition(2);
  for (unsigned int i = iFirstSubset; i < iLast; ++i) pMesh->GetSubsetAt(i)->BuildIB();
  SetProgressPosition(3);
  for (unsigned int i = iFirstSubset; i < iLast; ++i) pMesh->GetSubsetAt(i)->OptimizeIB();
  SetProgressPosition(4);
  pMesh->ComputeBoundingVolumes();
  return true;
}

bool GFXMeshGenerator::GenerateCameraGizmo(GFXMesh* pMesh) {
  GFXMeshSubset* pSubset = pMesh ? pMesh->CreateSubset() : nullptr;
  if (!pSubset) return false;
  // Model space lies within +-0.13 x +-0.29 x +-0.5 and is written as (2x, 2y + 0.3, 2z): a body, two
  // film reels on top and a lens tube in front, 12 + 2 x 64 + 230 triangles.
  Builder oBuilder;
  // Computes the face normal from the winding before the points are scaled and moved. Scaling all
  // axes by 2 and shifting doesn't turn a face, so the normal still fits the written points.
  auto Emit = [&](Vector3 const& a, Vector3 const& b, Vector3 const& c) {
    Vector3 const aP[3] = {a, b, c};
    Vector3 const oNormal = (b - a).CrossProduct(c - b).Normalize();
    for (Vector3 const& p : aP) oBuilder.AddWithNormal(Vector3(2.0f * p.x, 2.0f * p.y + 0.3f, 2.0f * p.z), oNormal);
  };
  Vector3 const oBody(0.2f, 0.3f, 0.6f), oBodyCentre(0.0f, -0.12f, -0.1f);
  // The same corner signs and winding as the GenerateBox table; only the signs are read here.
  static CornerTex const kBox[36] = {
      {1, 1, 1, 0, 0},   {1, 1, -1, 0, 0},   {-1, 1, -1, 0, 0},  {-1, 1, -1, 0, 0},  {-1, 1, 1, 0, 0},  {1, 1, 1, 0, 0},
      {1, -1, 1, 0, 0},  {-1, -1, -1, 0, 0}, {1, -1, -1, 0, 0},  {-1, -1, -1, 0, 0}, {1, -1, 1, 0, 0},  {-1, -1, 1, 0, 0},
      {-1, 1, 1, 0, 0},  {-1, 1, -1, 0, 0},  {-1, -1, -1, 0, 0}, {-1, -1, -1, 0, 0}, {-1, -1, 1, 0, 0}, {-1, 1, 1, 0, 0},
      {1, 1, 1, 0, 0},   {1, -1, -1, 0, 0},  {1, 1, -1, 0, 0},   {1, -1, -1, 0, 0},  {1, 1, 1, 0, 0},   {1, -1, 1, 0, 0},
      {1, 1, 1, 0, 0},   {-1, -1, 1, 0, 0},  {1, -1, 1, 0, 0},   {-1, -1, 1, 0, 0},  {1, 1, 1, 0, 0},   {-1, 1, 1, 0, 0},
      {1, 1, -1, 0, 0},  {1, -1, -1, 0, 0},  {-1, -1, -1, 0, 0}, {-1, -1, -1, 0, 0}, {-1, 1, -1, 0, 0}, {1, 1, -1, 0, 0},
  };
  for (unsigned int t = 0; t < 36; t += 3) {
    Emit(Corner(oBodyCentre, oBody, kBox[t].x, kBox[t].y, kBox[t].z),
         Corner(oBodyCentre, oBody, kBox[t + 1].x, kBox[t + 1].y, kBox[t + 1].z),
         Corner(oBodyCentre, oBody, kBox[t + 2].x, kBox[t + 2].y, kBox[t + 2].z));
  }
  // A closed tube about the X axis (reels) or the Z axis (lens): per segment its side bands and caps.
  auto Tube = [&](Vector3 const& oCentre, int iAxis, float fRadius0, float fRadius1, float fLength, unsigned int iSegments,
                  unsigned int iRings) {
    // A point at angle a, offset e along the tube and distance rho from its centre line. Both axis
    // layouts turn counterclockwise about their own axis, so one vertex order faces outward for
    // reels and lens alike.
    auto Point = [&](float a, float e, float rho) {
      Vector3 p = oCentre;
      float const fCos = std::cos(a) * rho, fSin = std::sin(a) * rho;
      if (iAxis == 0) p += Vector3(e, fCos, fSin);
      else p += Vector3(fCos, fSin, e);
      return p;
    };
    float const fStep = kTwoPi / iSegments;
    for (unsigned int s = 0; s < iSegments; ++s) {
      float const a = s * fStep, a1 = (s + 1) * fStep;
      for (unsigned int k = 0; k < iRings; ++k) {
        // Offsets run from minus to plus half the length, which centres the tube on oCentre.
        float const e0 = fLength * k / iRings - fLength * 0.5f, e1 = fLength * (k + 1) / iRings - fLength * 0.5f;
        // The radius changes evenly from one end to the other: the lens, from 0.06 to 0.11 over 4
        // rings, is 0.085 in the middle.
        float const r0 = fRadius0 + (fRadius1 - fRadius0) * k / iRings;
        float const r1 = fRadius0 + (fRadius1 - fRadius0) * (k + 1) / iRings;
        Emit(Point(a, e0, r0), Point(a1, e0, r0), Point(a1, e1, r1));
        Emit(Point(a1, e1, r1), Point(a, e1, r1), Point(a, e0, r0));
      }
      // A distance of 0 puts the third point on the centre line whatever the angle. The two caps
      // take a and a1 in opposite order so that each faces outward.
      Emit(Point(a1, -fLength * 0.5f, fRadius0), Point(a, -fLength * 0.5f, fRadius0), Point(0.0f, -fLength * 0.5f, 0.0f));
      Emit(Point(a, fLength * 0.5f, fRadius1), Point(a1, fLength * 0.5f, fRadius1), Point(0.0f, fLength * 0.5f, 0.0f));
    }
  };
  // The reels touch the body's top: the centre at 0.15 less the radius 0.12 is 0.03, as is -0.12
  // plus half of 0.3. Along Z they end at -0.10 and begin at -0.08, a gap of 0.02.
  Tube(Vector3(0.0f, 0.15f, -0.22f), 0, 0.12f, 0.12f, 0.08f, 16, 1);
  Tube(Vector3(0.0f, 0.15f, 0.04f), 0, 0.12f, 0.12f, 0.08f, 16, 1);
  // The lens starts on the body's front face: 0.3 less half its length is 0.2, as is -0.1 plus
  // half of 0.6. A change to the body's size or centre has to be carried over here.
  Tube(Vector3(0.0f, -0.12f, 0.3f), 2, 0.06f, 0.11f, 0.2f, 23, 4);
  // Emit has already stored flat normals, so only the indices are built.
  return oBuilder.Fill(pSubset, GFXMeshSubset::kPrimitiveTypeTriangleList) && FinishTriangles(pSubset, Finish::kIndexOnly);
}

}  // namespace Veldra::EngineCore
