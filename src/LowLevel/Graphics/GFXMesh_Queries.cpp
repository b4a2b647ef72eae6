// The mesh's geometric queries: the subsets a ray segment hits and the triangles a box overlaps.

#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

// A triangle-list subset's buffers locked for reading, with its corners by triangle. Indices past
// the vertices (a buffer built by code) make no triangle.
class TriangleReader {
public:
  // bLocked turns true only when the locks needed are all held; in the other cases GetCount gives
  // 0, so the callers' loops skip the subset.
  explicit TriangleReader(GFXMeshSubset const* pSubset) : pVB(pSubset->GetVB()), pIB(pSubset->GetIB()) {
    if (pSubset->GetPrimitiveType() != GFXMeshSubset::kPrimitiveTypeTriangleList || !pVB ||
        !pVB->HasPositionInfos()) {
      return;
    }
    if (!pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) return;
    if (pIB && !pIB->Lock(GFXIndexBuffer::kLockModeRead, 0, 0)) {
      // The destructor does nothing while bLocked is false, so the vertex lock is given back here.
      pVB->Unlock();
      return;
    }
    bLocked = true;
    iCount = pIB ? pIB->GetIndexCount() : pVB->GetVertexCount();
  }
  ~TriangleReader() {
    if (!bLocked) return;
    if (pIB) pIB->Unlock();
    pVB->Unlock();
  }
  TriangleReader(TriangleReader const&) = delete;
  TriangleReader& operator=(TriangleReader const&) = delete;

  // The elements: whole triangles run from j = 0, 3, 6 ... while j + 2 is below the count.
  unsigned int GetCount() const { return bLocked ? iCount : 0; }
  // Call it only for j within GetCount, which also means the buffers are locked. Without an index
  // buffer the elements are the vertices themselves: j = 3 takes vertices 3, 4 and 5. On false the
  // corners are left untouched.
  bool GetTriangle(unsigned int j, Vector3& a, Vector3& b, Vector3& c) const {
    unsigned int const iVertexCount = pVB->GetVertexCount();
    unsigned int aCorner[3];
    for (unsigned int k = 0; k < 3; ++k) {
      aCorner[k] = pIB ? pIB->GetIndex(j + k) : j + k;
      if (aCorner[k] >= iVertexCount) return false;
    }
    a = Vector3(pVB->GetPosition(aCorner[0]));
    b = Vector3(pVB->GetPosition(aCorner[1]));
    c = Vector3(pVB->GetPosition(aCorner[2]));
    return true;
  }

private:
  GFXVertexBuffer* pVB;
  GFXIndexBuffer* pIB;
  bool bLocked = false;
  unsigned int iCount = 0;
};

}  // namespace

// Hits are appended to what the arrays already hold. The bounding sphere rules out a clear miss
// before any buffer is locked. Each optional array gets one entry for each one added to
// aHitSubsets, so the new entries run in parallel.
bool GFXMesh::SearchIntersectingSubsets(Ray3 const& oRay, Array<unsigned int>& aHitSubsets, Array<float>* pDistances,
                                        Array<unsigned int>* pTriangles) const {
  if (aSubsets.GetCount() == 0 || !oRay.Intersect(oBoundingSphere)) return false;
  bool bHit = false;
  for (unsigned int s = 0; s < aSubsets.GetCount(); ++s) {
    TriangleReader oReader(aSubsets[s]);
    unsigned int const iCount = oReader.GetCount();
    for (unsigned int j = 0; j + 2 < iCount; j += 3) {
      Vector3 a, b, c;
      float fSqrDist = 0.0f;
      if (!oReader.GetTriangle(j, a, b, c) || !oRay.Intersect(a, b, c, fSqrDist, true)) continue;
      bHit = true;
      aHitSubsets.Add(s);
      if (pDistances) pDistances->Add(fSqrDist);
      if (pTriangles) pTriangles->Add(j / 3);
      // One hit settles the subset when only its index is wanted; with either optional array the
      // search goes on, so s can be added several times.
      if (!pDistances && !pTriangles) break;
    }
  }
  return bHit;
}

bool GFXMesh::SearchIntersectingTriangles(Box const& oBox, Array<Vector3>& aCorners) const {
  if (aSubsets.GetCount() == 0) return false;
  bool bFound = false;
  for (unsigned int s = 0; s < aSubsets.GetCount(); ++s) {
    GFXMeshSubset const* pSubset = aSubsets[s];
    // The box test comes before the reader, so subsets that are out of reach are not locked.
    if (!pSubset->GetVB() || !pSubset->GetBoundingBox().Intersect(oBox)) continue;
    TriangleReader oReader(pSubset);
    unsigned int const iCount = oReader.GetCount();
    for (unsigned int j = 0; j + 2 < iCount; j += 3) {
      Vector3 a, b, c;
      if (!oReader.GetTriangle(j, a, b, c) || !Box::IntersectTriangle(oBox, a, b, c)) continue;
      // Three entries go in for each triangle, so triangle n of those added by this call starts 3
      // * n entries after the old end.
      aCorners.Add(a);
      aCorners.Add(b);
      aCorners.Add(c);
      bFound = true;
    }
  }
  return bFound;
}

}  // namespace Veldra::EngineCore
