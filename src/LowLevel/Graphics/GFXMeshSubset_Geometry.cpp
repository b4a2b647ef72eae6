// The subset's geometry operations: normals, tangents, box-projected texture coordinates, the
// bounding box, index-list construction, welding and de-indexing, the null-area check, the pruning
// of unused joints and the culling tree.
//
// Coincident vertices are found through their distance to the minimum corner of the bounding box:
// the (index, distance) pairs are sorted by distance, and the candidates of a vertex are those whose
// distance differs from its own by less than 0.001 (the vertex itself among them); an exact test
// then decides.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXCullingTree.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

// Sorting moves whole pairs, so iIndex keeps the place the point had in the caller's list.
struct GFXMeshSubsetIndexDist {
  unsigned int iIndex;
  float fDist;
};

// Two points cannot differ more in their distance to the corner than they lie apart. The window
// therefore has to stay wider than the position tolerance of the exact tests, 0.0001 in the
// averaging functions, or true neighbours would be missed.
constexpr float kSearchTolerance = 0.001f;

Vector3 Normalized(Vector3 v) { return v.Normalize(); }

// The sign follows the winding: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1). Normalizing the edges
// first makes the size of the cross product depend on their angle alone, not on how small the
// triangle is.
Vector3 FaceNormal(Vector3 const& p0, Vector3 const& p1, Vector3 const& p2) {
  return Normalized(Normalized(p1 - p0).CrossProduct(Normalized(p2 - p1)));
}

// The sorted search over a list of points.
class CoincidentSearch {
public:
  // Callers must measure the distance they pass to ForEachCandidate from this same origin. Returns
  // false when the list cannot be reserved.
  bool Build(Array<Vector3> const& aPoints, Vector3 const& oOrigin) {
    if (!aRecords.Reserve(aPoints.GetCount())) return false;
    for (unsigned int i = 0; i < aPoints.GetCount(); ++i) {
      aRecords.Add(GFXMeshSubsetIndexDist{i, (aPoints[i] - oOrigin).Length()});
    }
    // An empty list has no element 0 whose address could be taken.
    if (aRecords.GetCount() > 0) {
      std::sort(&aRecords[0], &aRecords[0] + aRecords.GetCount(),
                [](GFXMeshSubsetIndexDist const& a, GFXMeshSubsetIndexDist const& b) { return a.fDist < b.fDist; });
    }
    return true;
  }
  // Calls f(candidate index) for every record within the tolerance of d.
  template <typename F>
  void ForEachCandidate(float d, F&& f) const {
    unsigned int const n = aRecords.GetCount();
    // With distances 1.0, 2.0, 2.0005, 3.0 and d = 2.0 the bound is 1.999: hi drops to 2 and then
    // 1, lo rises to 1, and the walk below visits records 1 and 2 before 3.0 ends it.
    unsigned int lo = 0, hi = n;
    // The first record whose key is not below d - tolerance.
    while (lo < hi) {
      unsigned int const mid = (lo + hi) / 2;
      if (aRecords[mid].fDist < d - kSearchTolerance) lo = mid + 1;
      else hi = mid;
    }
    for (unsigned int k = lo; k < n && aRecords[k].fDist < d + kSearchTolerance; ++k) {
      // The binary search lets in a record lying exactly at d - tolerance; this strict test on
      // both sides drops it.
      if (std::fabs(aRecords[k].fDist - d) < kSearchTolerance) f(aRecords[k].iIndex);
    }
  }

private:
  Array<GFXMeshSubsetIndexDist> aRecords;
};

// The caller must hold a lock on the buffer and pass an empty list, since filling starts at entry
// 0. The positions are copies, so they stay usable after the unlock.
bool ReadPositions(GFXVertexBuffer* pVB, Array<Vector3>& aPositions) {
  if (aPositions.AddEmpty(pVB->GetVertexCount(), true) == Array<Vector3>::kInvalidIndex) return false;
  for (unsigned int i = 0; i < pVB->GetVertexCount(); ++i) aPositions[i] = Vector3(pVB->GetPosition(i));
  return true;
}

// Redirections of vertex references: every original vertex follows the set it belongs to, and each
// set answers to one vertex label. Redirecting label j to i merges j's set into i's.
class Redirections {
public:
  // At the start each vertex is a set of its own, is that set's root and answers to its own label.
  bool Init(unsigned int n) {
    if (aParent.AddEmpty(n, false) == Array<unsigned int>::kInvalidIndex ||
        aLabel.AddEmpty(n, false) == Array<unsigned int>::kInvalidIndex ||
        aOwner.AddEmpty(n, false) == Array<unsigned int>::kInvalidIndex) {
      return false;
    }
    for (unsigned int v = 0; v < n; ++v) aParent[v] = aLabel[v] = aOwner[v] = v;
    return true;
  }
  // Gives the same result as rewriting each reference to j into i at this moment. After
  // Redirect(1, 0), a Redirect(2, 1) sends 2 to 1 while 1 stays at 0, because label 1 had already
  // been emptied and now names a new set. This is why labels are kept apart from roots.
  void Redirect(unsigned int j, unsigned int i) {
    // A label without a set has no references left to move.
    if (i == j || aOwner[j] == kNone) return;
    unsigned int const rj = aOwner[j];
    unsigned int const ri = aOwner[i];
    aOwner[j] = kNone;
    // Label i was itself redirected earlier, so there is no set to merge with; j's set simply
    // takes over the name i.
    if (ri == kNone) {
      aLabel[rj] = i;
      aOwner[i] = rj;
    } else {
      aParent[rj] = ri;
    }
  }
  // Finds the root, then hangs each vertex passed on the way directly below it, which keeps later
  // lookups short. This writes to aParent, so the method cannot be const.
  unsigned int Target(unsigned int v) {
    unsigned int r = v;
    while (aParent[r] != r) r = aParent[r];
    while (aParent[v] != r) {
      unsigned int const next = aParent[v];
      aParent[v] = r;
      v = next;
    }
    return aLabel[r];
  }

private:
  static constexpr unsigned int kNone = 0xFFFFFFFF;
  // Links towards the root of the set; a root is its own parent.
  Array<unsigned int> aParent;
  // Meaningful at roots only: the vertex that references to the set end up at.
  Array<unsigned int> aLabel;
  // The reverse of aLabel: the root of the set answering to a label, or kNone once that label has
  // been redirected away.
  Array<unsigned int> aOwner;
};

// Rewrites every index of the buffer through the map (entries past the map untouched).
void RemapIndices(GFXIndexBuffer* pIB, Array<unsigned int> const& aMap) {
  // The lock is the last condition, so each early return leaves the buffer unlocked and its
  // indices as they were.
  if (!pIB || pIB->GetIndexCount() == 0 || !pIB->Lock(GFXIndexBuffer::kLockModeReadWrite, 0, 0)) return;
  for (unsigned int k = 0; k < pIB->GetIndexCount(); ++k) {
    unsigned int const v = pIB->GetIndex(k);
    if (v < aMap.GetCount()) pIB->SetIndex(k, aMap[v]);
  }
  pIB->Unlock();
}

}  // namespace

// Takes its own lock on the vertex buffer, so the callers here run it before locking. With no
// vertices, no positions or no lock it still returns true and the box keeps its former value.
bool GFXMeshSubset::ComputeBoundingBox() {
  if (!pVB || pVB->GetVertexCount() == 0 || !pVB->HasPositionInfos()) return true;
  if (!pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) return true;
  // The box starts inside out, so the first point added sets both corners.
  oBoundingBox = Box(Vector3(9999999.0f), Vector3(-9999999.0f));
  for (unsigned int i = 0; i < pVB->GetVertexCount(); ++i) oBoundingBox.AddPoint(Vector3(pVB->GetPosition(i)));
  pVB->Unlock();
  return true;
}

// Gives each triangle one flat normal. Corners shared by triangles facing different ways need
// separate vertices, so an indexed mesh is expanded first and welded again afterwards; the
// expansion also drops the levels of detail and the tangents.
bool GFXMeshSubset::ComputeNormals() {
  if (iPrimitiveType != kPrimitiveTypeTriangleList) return false;
  if (!pVB || pVB->GetVertexCount() == 0) return true;
  if (!pVB->HasNormalInfos() || !pVB->HasPositionInfos()) return false;
  bool const bRebuild = pIB != nullptr;
  if (bRebuild) RemoveIB();
  if (pVB->Lock(GFXVertexBuffer::kLockModeReadWrite, 0, 0)) {
    // Adding to k avoids the unsigned wrap that count - 2 would have on tiny buffers. With 8
    // vertices k takes 0 and 3, and vertices 6 and 7 keep their normals.
    for (unsigned int k = 0; k + 2 < pVB->GetVertexCount(); k += 3) {
      Vector3 const n = FaceNormal(Vector3(pVB->GetPosition(k)), Vector3(pVB->GetPosition(k + 1)),
                                   Vector3(pVB->GetPosition(k + 2)));
      for (unsigned int c = 0; c < 3; ++c) pVB->SetNormal(k + c, n);
    }
    pVB->Unlock();
  }
  // BuildIB lists the vertices one by one; OptimizeIB then merges those that are still equal with
  // their new normals, so hard edges stay split.
  if (bRebuild) {
    BuildIB();
    OptimizeIB();
  }
  return true;
}

// Works on the normals already stored, not on the faces. Each coincident vertex counts once:
// normals (0,0,1), (0,0,1) and (1,0,0) sum to (1,0,2) before normalizing, so duplicates pull the
// result their way.
bool GFXMeshSubset::AverageNormals() {
  if (!pVB || pVB->GetVertexCount() == 0 || !pVB->HasNormalInfos() || !pVB->HasPositionInfos()) return true;
  ComputeBoundingBox();
  if (!pVB->Lock(GFXVertexBuffer::kLockModeReadWrite, 0, 0)) return true;
  unsigned int const n = pVB->GetVertexCount();
  Array<Vector3> aPositions, aNormals;
  CoincidentSearch oSearch;
  if (ReadPositions(pVB, aPositions) && aNormals.AddEmpty(n, true) != Array<Vector3>::kInvalidIndex &&
      oSearch.Build(aPositions, oBoundingBox.GetMin())) {
    // All normals are read before the first is written; otherwise later vertices would average
    // results of earlier ones.
    for (unsigned int i = 0; i < n; ++i) aNormals[i] = Vector3(pVB->GetNormal(i));
    for (unsigned int i = 0; i < n; ++i) {
      Vector3 oSum(0.0f);
      oSearch.ForEachCandidate((aPositions[i] - oBoundingBox.GetMin()).Length(), [&](unsigned int j) {
        // Equal distance does not mean equal place: seen from the origin, (1,0,0) and (0,1,0) are
        // both at distance 1.
        if (aPositions[j].IsEqualTo(aPositions[i], 0.0001f)) oSum += aNormals[j];
      });
      pVB->SetNormal(i, oSum.Normalize());
    }
  }
  pVB->Unlock();
  return true;
}

// Derives smooth normals from the faces, position by position, and appends one per vertex to
// aResult; the vertex buffer is only read. The work is done per triangle corner, so split vertices
// at one place still receive a common normal.
bool GFXMeshSubset::ComputeAverageNormals(Array<Vector3>& aResult) {
  if (iPrimitiveType != kPrimitiveTypeTriangleList || !pVB || !pVB->HasNormalInfos() || !pVB->HasPositionInfos()) {
    return false;
  }
  if (pVB->GetVertexCount() == 0) return true;
  ComputeBoundingBox();
  unsigned int const iVertexCount = pVB->GetVertexCount();
  if (!pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) return false;
  bool const bIndexed = pIB && pIB->GetIndexCount() > 0 && pIB->Lock(GFXIndexBuffer::kLockModeRead, 0, 0);
  // Rounds down to whole triangles: 8 indices give 6 corners.
  unsigned int const iCorners = (bIndexed ? pIB->GetIndexCount() : iVertexCount) / 3 * 3;
  Array<unsigned int> aCornerVertex;
  Array<Vector3> aCornerPositions, aFaceNormals, aCornerNormals;
  bool bMade = aCornerVertex.AddEmpty(iCorners, false) != Array<unsigned int>::kInvalidIndex &&
               aCornerPositions.AddEmpty(iCorners, true) != Array<Vector3>::kInvalidIndex &&
               aFaceNormals.AddEmpty(iCorners, true) != Array<Vector3>::kInvalidIndex;
  for (unsigned int k = 0; bMade && k < iCorners; ++k) {
    unsigned int const v = bIndexed ? pIB->GetIndex(k) : k;
    // An index outside the buffer is replaced by vertex 0, so the position read below stays in
    // range.
    aCornerVertex[k] = v < iVertexCount ? v : 0;
    aCornerPositions[k] = Vector3(pVB->GetPosition(aCornerVertex[k]));
  }
  // From here on the work uses the copied corners alone, so both locks can go.
  if (bIndexed) pIB->Unlock();
  pVB->Unlock();
  for (unsigned int k = 0; bMade && k < iCorners; k += 3) {
    Vector3 const n = FaceNormal(aCornerPositions[k], aCornerPositions[k + 1], aCornerPositions[k + 2]);
    // The face normal is stored once per corner, so a corner found by the search leads straight to
    // its face.
    aFaceNormals[k] = aFaceNormals[k + 1] = aFaceNormals[k + 2] = n;
  }
  CoincidentSearch oSearch;
  bMade = bMade && aCornerNormals.AddEmpty(iCorners, true) != Array<Vector3>::kInvalidIndex &&
          oSearch.Build(aCornerPositions, oBoundingBox.GetMin());
  for (unsigned int k = 0; bMade && k < iCorners; ++k) {
    Vector3 oSum(0.0f);
    oSearch.ForEachCandidate((aCornerPositions[k] - oBoundingBox.GetMin()).Length(), [&](unsigned int j) {
      // Face normals have unit length, so large and small triangles weigh the same: faces (0,0,1)
      // and (1,0,0) meeting at a point give about (0.707, 0, 0.707).
      if (aCornerPositions[j].IsEqualTo(aCornerPositions[k], 0.0001f)) oSum += aFaceNormals[j];
    });
    aCornerNormals[k] = oSum.Normalize();
  }
  if (!bMade) return false;
  // The new entries start at iFirst, behind whatever the caller already had in the list.
  unsigned int const iFirst = aResult.AddEmpty(iVertexCount, true);
  if (iFirst == Array<Vector3>::kInvalidIndex) return false;
  // A vertex used by several triangles is written several times, but its corners share one
  // position and so hold the same sum. Vertices that no triangle uses keep the entry AddEmpty gave
  // them.
  for (unsigned int k = 0; k < iCorners; ++k) aResult[iFirst + aCornerVertex[k]] = aCornerNormals[k];
  return true;
}

// The overload takes and releases its own read locks, so the write lock here comes only after it
// has returned. It has also checked pVB, which is why pVB is used without a test.
bool GFXMeshSubset::ComputeAverageNormals() {
  Array<Vector3> aNormals;
  if (!ComputeAverageNormals(aNormals)) return false;
  if (aNormals.GetCount() == 0 || !pVB->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0)) return true;
  for (unsigned int i = 0; i < aNormals.GetCount(); ++i) pVB->SetNormal(i, aNormals[i]);
  pVB->Unlock();
  return true;
}

// Averages the stored normals of coincident vertices whose normals lie within fAngle radians of
// each other. Sharper edges stay hard. An angle of zero or less changes nothing and counts as
// success.
bool GFXMeshSubset::SmoothNormals(float fAngle) {
  if (!pVB || pVB->GetVertexCount() == 0 || fAngle <= 0.0f) return true;
  if (!pVB->HasNormalInfos() || !pVB->HasPositionInfos()) return false;
  // No two normals lie more than half a turn apart: from there on every coincident normal is within
  // the angle (the cosine alone would take 359 degrees for 1).
  float const fLimit = fAngle >= 3.1415927f ? -1.0f : std::cos(fAngle);
  if (!pVB->Lock(GFXVertexBuffer::kLockModeReadWrite, 0, 0)) return true;
  unsigned int const n = pVB->GetVertexCount();
  Array<Vector3> aPositions, aNormals;
  if (ReadPositions(pVB, aPositions) && aNormals.AddEmpty(n, true) != Array<Vector3>::kInvalidIndex) {
    for (unsigned int i = 0; i < n; ++i) aNormals[i] = Vector3(pVB->GetNormal(i));
    // Compares all pairs without the sorted search, so the cost grows with the square of the
    // vertex count: 10,000 vertices mean 100 million tests.
    for (unsigned int j = 0; j < n; ++j) {
      Vector3 oSum(0.0f);
      for (unsigned int k = 0; k < n; ++k) {
        // The dot product is the cosine only for unit normals. At 30 degrees the limit is about
        // 0.866, so a normal 45 degrees away (0.707) stays out. Each vertex compares with its own
        // old normal: with normals at 0, 25 and 50 degrees the middle one averages all three, the
        // outer ones two each.
        if (aPositions[k].IsEqualTo(aPositions[j], 0.00001f) && aNormals[j].DotProduct(aNormals[k]) >= fLimit) {
          oSum += aNormals[k];
        }
      }
      pVB->SetNormal(j, oSum.Normalize());
    }
  }
  pVB->Unlock();
  return true;
}

// Returns the unit direction in which U grows across the triangle. For (0,0,0), (1,0,0), (0,1,0)
// with U = x and V = y, t starts as (-1,0,0) and b is (0,1,0); their cross product opposes n =
// (0,0,1), so t is flipped to (1,0,0).
Vector3 GFXMeshSubset::CalculateTangentSpaceVector(Vector3 const& p0, Vector3 const& p1, Vector3 const& p2, float U0,
                                                   float V0, float U1, float V1, float U2, float V2) {
  Vector3 const e1 = p0 - p1;
  Vector3 const e2 = p2 - p0;
  Vector3 const n = Normalized(e2.CrossProduct(e1));
  Vector3 t = Normalized(e1 * (V2 - V0) - e2 * (V0 - V1));
  Vector3 const b = Normalized(e1 * (U2 - U0) - e2 * (U0 - U1));
  if (t.CrossProduct(b).DotProduct(n) < 0.0f) t = -t;
  return t;
}

// Sums the U and V directions of the triangles around each vertex, then stores one tangent per
// vertex, with the handedness in w, in a separate buffer that must match the vertex numbering.
// Needs positions, normals and the first texture coordinate set.
bool GFXMeshSubset::BuildTangentSpace() {
  if (iPrimitiveType != kPrimitiveTypeTriangleList) return false;
  if (!pVB || pVB->GetVertexCount() == 0) return true;
  if (!pVB->HasPositionInfos() || !pVB->HasNormalInfos() || !pVB->HasTexCoordInfos(0)) return false;
  RemoveTangentSpace();
  unsigned int const n = pVB->GetVertexCount();
  GFXVertexBuffer* pTangents = nullptr;
  if (!GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatTangent, GFXVertexBuffer::kUsageStatic, n, pTangents)) {
    if (pTangents) pTangents->Release();
    return false;
  }
  Array<Vector3> aTan1, aTan2;
  // The tangent lock comes last in the chain, so a failed list leaves nothing to unlock.
  bool bMade = aTan1.AddEmpty(n, false) != Array<Vector3>::kInvalidIndex &&
               aTan2.AddEmpty(n, false) != Array<Vector3>::kInvalidIndex &&
               pTangents->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0);
  // The block that normally unlocks the tangents is skipped in this case, so they are unlocked
  // here.
  if (bMade && !pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) {
    pTangents->Unlock();
    bMade = false;
  }
  if (bMade) {
    bool const bIndexed = pIB && pIB->GetIndexCount() > 0 && pIB->Lock(GFXIndexBuffer::kLockModeRead, 0, 0);
    for (unsigned int i = 0; i < n; ++i) aTan1[i] = aTan2[i] = Vector3(0.0f);
    unsigned int const iCorners = (bIndexed ? pIB->GetIndexCount() : n) / 3 * 3;
    for (unsigned int k = 0; k < iCorners; k += 3) {
      unsigned int i[3];
      for (unsigned int c = 0; c < 3; ++c) i[c] = bIndexed ? pIB->GetIndex(k + c) : k + c;
      if (i[0] >= n || i[1] >= n || i[2] >= n) continue;
      Vector3 const p0(pVB->GetPosition(i[0])), p1(pVB->GetPosition(i[1])), p2(pVB->GetPosition(i[2]));
      float const* w0 = pVB->GetTexCoord(i[0], 0);
      float const* w1 = pVB->GetTexCoord(i[1], 0);
      float const* w2 = pVB->GetTexCoord(i[2], 0);
      Vector3 const e1 = p1 - p0, e2 = p2 - p0;
      float const s1 = w1[0] - w0[0], s2 = w2[0] - w0[0];
      float const t1 = w1[1] - w0[1], t2 = w2[1] - w0[1];
      // The determinant is zero when the three texture coordinates lie on one line; such a
      // triangle has no usable inverse.
      float const r = Math::InvIfNotNull(s1 * t2 - s2 * t1);
      // Solves for the change in position per unit of U and V. With e1 = (1,0,0), e2 = (0,1,0), s1
      // = t2 = 2 and s2 = t1 = 0, r is 1/4 and sdir is (0.5, 0, 0).
      Vector3 const sdir = (e1 * t2 - e2 * t1) * r;
      Vector3 const tdir = (e2 * s1 - e1 * s2) * r;
      for (unsigned int c = 0; c < 3; ++c) {
        aTan1[i[c]] += sdir;
        aTan2[i[c]] += tdir;
      }
    }
    for (unsigned int v = 0; v < n; ++v) {
      Vector3 const nrm(pVB->GetNormal(v));
      // Takes out the part along the normal, leaving the tangent in the surface plane; this holds
      // only for unit normals.
      Vector3 const t = Normalized(aTan1[v] - nrm * nrm.DotProduct(aTan1[v]));
      // Mirrored texture coordinates give -1: with normal (0,0,1) and V direction (0,1,0), a U
      // direction of (1,0,0) gives 1 and (-1,0,0) gives -1.
      float const w = nrm.CrossProduct(aTan1[v]).DotProduct(aTan2[v]) < 0.0f ? -1.0f : 1.0f;
      pTangents->SetTangent(v, t.x, t.y, t.z, w);
    }
    if (bIndexed) pIB->Unlock();
    pVB->Unlock();
    pTangents->Unlock();
  }
  if (bMade) {
    RefCounter::SetHeld(pTangentVB, pTangents);
    iFlags |= kFlagHasTangentSpace;
  }
  // Reached on success and failure alike, it gives up the reference from Create.
  pTangents->Release();
  return bMade;
}

// Projects each triangle along the main axis of its summed normals. Neighbours may choose
// different axes and then need different coordinates at a shared corner, hence the expansion and
// later welding.
bool GFXMeshSubset::ComputeTexCoordsCubic(float fScale) {
  if (!pVB || iPrimitiveType != kPrimitiveTypeTriangleList || pVB->GetVertexCount() == 0) return false;
  if (!pVB->HasPositionInfos() || !pVB->HasNormalInfos() || !pVB->HasTexCoordInfos(0)) return false;
  bool const bRebuild = pIB != nullptr;
  if (bRebuild) RemoveIB();
  if (pVB->Lock(GFXVertexBuffer::kLockModeReadWrite, 0, 0)) {
    for (unsigned int k = 0; k + 2 < pVB->GetVertexCount(); k += 3) {
      Vector3 const oSum =
          Vector3(pVB->GetNormal(k)) + Vector3(pVB->GetNormal(k + 1)) + Vector3(pVB->GetNormal(k + 2));
      float const ax = std::fabs(oSum.x), ay = std::fabs(oSum.y), az = std::fabs(oSum.z);
      // X must beat both others, Y wins a tie with X, and Z takes the rest: (1,1,0) gives Y, while
      // (1,0,1) and (1,1,1) give Z.
      int const iAxis = (ay < ax && az < ax) ? 0 : (ax <= ay && az < ay) ? 1 : 2;
      for (unsigned int c = 0; c < 3; ++c) {
        Vector3 const p(pVB->GetPosition(k + c));
        // The coordinate along the chosen axis is dropped. With scale 0.5 and axis Z, position
        // (4,2,7) becomes (2,1).
        if (iAxis == 0) pVB->SetTexCoord(k + c, 0, fScale * p.y, fScale * p.z);
        else if (iAxis == 1) pVB->SetTexCoord(k + c, 0, fScale * p.x, fScale * p.z);
        else pVB->SetTexCoord(k + c, 0, fScale * p.x, fScale * p.y);
      }
    }
    pVB->Unlock();
  }
  if (bRebuild) {
    BuildIB();
    OptimizeIB();
  }
  return true;
}

// Lists the vertices in order, which draws the same triangles as no index buffer at all. An
// existing buffer is kept and counts as success.
bool GFXMeshSubset::BuildIB() {
  if (pIB) return true;
  if (!pVB || pVB->GetVertexCount() == 0) return false;
  GFXIndexBuffer* pBuffer = nullptr;
  if (!GFXIndexBuffer::Create(4, GFXIndexBuffer::kUsageStatic, pVB->GetVertexCount(), pBuffer) ||
      !pBuffer->Lock(GFXIndexBuffer::kLockModeWrite, 0, 0)) {
    if (pBuffer) pBuffer->Release();
    return false;
  }
  for (unsigned int i = 0; i < pBuffer->GetIndexCount(); ++i) pBuffer->SetIndex(i, i);
  pBuffer->Unlock();
  SetIB(pBuffer);
  pBuffer->Release();
  return true;
}

// Gives each index a vertex of its own: 0 1 2 0 2 3 over 4 vertices becomes 6 vertices, the fourth
// a copy of old vertex 0. If the new buffer cannot be created, the subset stays indexed and
// unchanged.
void GFXMeshSubset::RemoveIB() {
  if (!pVB || !pIB || iPrimitiveType != kPrimitiveTypeTriangleList || pVB->GetVertexCount() == 0) return;
  unsigned int const iCount = pIB->GetIndexCount();
  GFXVertexBuffer* pNew = nullptr;
  if (!GFXVertexBuffer::Create(pVB->GetVertexFormat(), pVB->GetUsage(), iCount, pNew)) {
    if (pNew) pNew->Release();
    return;
  }
  // Whole vertices are copied: every component of every format is kept.
  if (iCount > 0 && pNew->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0)) {
    if (pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) {
      if (pIB->Lock(GFXIndexBuffer::kLockModeRead, 0, 0)) {
        // The new buffer has its format's stride; a loaded one may be wider.
        unsigned int const iSize = pNew->GetVertexSize();
        for (unsigned int i = 0; i < iCount; ++i) {
          unsigned int const v = pIB->GetIndex(i);
          if (v < pVB->GetVertexCount()) std::memcpy(pNew->GetLockedData(i), pVB->GetLockedData(v), iSize);
        }
        pIB->Unlock();
      }
      pVB->Unlock();
    }
    pNew->Unlock();
  }
  if (pVB->UseFixedPointValues() != pNew->UseFixedPointValues()) pNew->SetUseFixedPointValues(pVB->UseFixedPointValues());
  SetVB(pNew);
  pNew->Release();
  SetIB(nullptr);
  // Levels and tangents refer to the old vertex numbers, which no longer exist.
  RemoveAllLOD();
  RemoveTangentSpace();
}

// Merges equal vertices, drops those that neither the indices nor a level refers to, and renumbers
// what is left.
bool GFXMeshSubset::OptimizeIB() {
  if (!pIB) return false;
  if (pIB->GetIndexCount() <= 2) return true;
  // Without positions there is nothing to weld by.
  if (!pVB || pVB->GetVertexCount() == 0 || !pVB->HasPositionInfos()) {
    pIB->Optimize();
    return true;
  }
  ComputeBoundingBox();
  unsigned int const n = pVB->GetVertexCount();
  unsigned int const iIndexCount = pIB->GetIndexCount();
  if (pIB->Lock(GFXIndexBuffer::kLockModeReadWrite, 0, 0)) {
    if (pVB->Lock(GFXVertexBuffer::kLockModeReadWrite, 0, 0)) {
      Array<Vector3> aPositions;
      CoincidentSearch oSearch;
      Redirections oRedirections;
      Array<unsigned int> aMap;  // old vertex -> new vertex
      Array<unsigned char> aUsed;
      bool bMade = ReadPositions(pVB, aPositions) && oSearch.Build(aPositions, oBoundingBox.GetMin()) &&
                   oRedirections.Init(n) && aMap.AddEmpty(n, false) != Array<unsigned int>::kInvalidIndex &&
                   aUsed.AddEmpty(n, false) != Array<unsigned char>::kInvalidIndex;
      unsigned int iReferenced = 0;
      if (bMade) {
        // The last vertex needs no turn of its own, since it turns up as a candidate of any
        // earlier vertex it equals.
        for (unsigned int i = 0; i + 1 < n; ++i) {
          oSearch.ForEachCandidate((aPositions[i] - oBoundingBox.GetMin()).Length(), [&](unsigned int j) {
            // The name of a group moves along with i. If vertices 0 and 1 of 3 are equal, i = 0
            // sends both to 0 and i = 1 then sends both to 1; one survivor remains either way.
            if (pVB->Compare(i, j)) oRedirections.Redirect(j, i);
          });
        }
        // Every reference through its redirection: indices, then the levels', which share the vertices.
        std::memset(&aUsed[0], 0, n);
        for (unsigned int v = 0; v < n; ++v) aMap[v] = oRedirections.Target(v);
        for (unsigned int k = 0; k < iIndexCount; ++k) {
          unsigned int const v = pIB->GetIndex(k);
          // The mark goes on the surviving vertex, not on the one the index names, so merged
          // duplicates count as unreferenced.
          if (v < n) aUsed[aMap[v]] = 1;
        }
        for (unsigned int l = 0; l < aLODInfos.GetCount(); ++l) {
          GFXIndexBuffer* pLOD = aLODInfos[l].pIB;
          if (!pLOD || pLOD->GetIndexCount() == 0 || !pLOD->Lock(GFXIndexBuffer::kLockModeRead, 0, 0)) continue;
          for (unsigned int k = 0; k < pLOD->GetIndexCount(); ++k) {
            unsigned int const v = pLOD->GetIndex(k);
            if (v < n) aUsed[aMap[v]] = 1;
          }
          pLOD->Unlock();
        }
        // Referenced vertices keep their order and move down over the unreferenced ones.
        Array<unsigned int> aNewNumber;
        bMade = aNewNumber.AddEmpty(n, false) != Array<unsigned int>::kInvalidIndex;
        for (unsigned int v = 0; bMade && v < n; ++v) {
          // The new number never exceeds v, so a copy cannot overwrite a vertex still to be read.
          // With 1 and 3 used out of 5, the numbers are 0 0 1 1 2: vertex 1 moves to 0 and 3 to 1.
          aNewNumber[v] = iReferenced;
          if (aUsed[v]) {
            if (!pVB->Compare(iReferenced, v)) pVB->Copy(iReferenced, v);
            ++iReferenced;
          }
        }
        // Chains both steps into one map, from old vertex to survivor to new number; the levels
        // need it as well.
        for (unsigned int v = 0; bMade && v < n; ++v) aMap[v] = aNewNumber[aMap[v]];
        for (unsigned int k = 0; bMade && k < iIndexCount; ++k) {
          unsigned int const v = pIB->GetIndex(k);
          if (v < n) pIB->SetIndex(k, aMap[v]);
        }
      }
      pVB->Unlock();
      // If each vertex is still referenced, nothing was merged and the map changes no number, so
      // levels and tangents remain valid.
      if (bMade && iReferenced < n) {
        pVB->Resize(iReferenced);
        for (unsigned int l = 0; l < aLODInfos.GetCount(); ++l) RemapIndices(aLODInfos[l].pIB, aMap);
        // Tangents follow the old numbering; the renderer builds them again on demand.
        RemoveTangentSpace();
      }
    }
    pIB->Unlock();
  }
  pIB->Optimize();
  return true;
}

// Returns true when a triangle of almost no area exists and clears the flag at the first one
// found. Without positions or a lock the flag stays set and the result is false.
bool GFXMeshSubset::CheckNullAreaPolygons() {
  iFlags |= kFlagNoNullAreaPolygons;
  if (!pVB || !pVB->HasPositionInfos() || !pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) return false;
  unsigned int const n = pVB->GetVertexCount();
  bool const bIndexed = pIB && pIB->GetIndexCount() > 0 && pIB->Lock(GFXIndexBuffer::kLockModeRead, 0, 0);
  unsigned int const iCount = bIndexed ? pIB->GetIndexCount() : n;
  for (unsigned int k = 0; k + 2 < iCount; k += 3) {
    float aPoints[9];
    bool bInside = true;
    for (unsigned int c = 0; c < 3; ++c) {
      unsigned int const v = bIndexed ? pIB->GetIndex(k + c) : k + c;
      if (v >= n) {
        bInside = false;
        break;
      }
      std::memcpy(aPoints + 3 * c, pVB->GetPosition(v), 12);
    }
    // Legs of 0.001 at a right angle enclose 0.0000005, which is under the limit.
    if (bInside && Math::Calculate3DPolygonArea(aPoints, 3) < 1e-6f) {
      iFlags &= ~kFlagNoNullAreaPolygons;
      break;
    }
  }
  if (bIndexed) pIB->Unlock();
  pVB->Unlock();
  return (iFlags & kFlagNoNullAreaPolygons) == 0;
}

// Drops joints that no vertex uses with a weight other than zero, and renumbers the matrix indices
// to match the shortened list.
void GFXMeshSubset::RemoveUnusedInfluencingJoints() {
  if (!HasInfluencingJoints() || !pVB || !pVB->HasSkinningInfos()) return;
  if (!pVB->Lock(GFXVertexBuffer::kLockModeReadWrite, 0, 0)) return;
  unsigned int const n = pVB->GetVertexCount();
  // Matrix indices are bytes, so 256 entries cover each value a vertex can hold.
  bool aUsedJoints[256] = {};
  for (unsigned int v = 0; v < n; ++v) {
    for (unsigned char s = 0; s < 4; ++s) {
      if (pVB->GetSkinningWeight(v, s) != 0) aUsedJoints[pVB->GetSkinningMatrixIndex(v, s)] = true;
    }
  }
  // Going down, a removal shifts only joints already handled, so aUsedJoints still fits the lower
  // numbers.
  for (unsigned int u = aJoints.GetCount(); u-- > 0;) {
    if (aUsedJoints[u]) continue;
    for (unsigned int v = 0; v < n; ++v) {
      for (unsigned char s = 0; s < 4; ++s) {
        unsigned char const m = pVB->GetSkinningMatrixIndex(v, s);
        // With joint 1 of 4 unused, 2 becomes 1 and 3 becomes 2. An index equal to u can only sit
        // in a slot of zero weight; the test for m > 0 keeps it from wrapping to 255.
        if (m >= u && m > 0) pVB->SetSkinningMatrixIndex(v, s, static_cast<unsigned char>(m - 1));
      }
    }
    aJoints.RemoveAt(u);
  }
  pVB->Unlock();
}

// Reuses an existing tree object. A failed build takes the tree away again, so no partly built one
// stays behind.
bool GFXMeshSubset::BuildCullingTree(unsigned char iMaxDepth) {
  if (!pCullingTree && !NewObject(pCullingTree)) return false;
  if (pCullingTree->Build(pVB, pIB, iMaxDepth)) {
    iFlags |= kFlagHasCullingTree;
    return true;
  }
  RemoveCullingTree();
  return false;
}

}  // namespace Veldra::EngineCore
