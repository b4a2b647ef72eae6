// The subset's levels of detail: coarser index buffers over the same vertices, each tagged with the
// screen size below which it is drawn, and their generation by edge collapses. A collapse moves every
// reference of an edge's from-vertex onto its to-vertex; vertices on the outline (ends of edges of
// one triangle) are never from-vertices, so the outline stays where it is.

#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

bool Contains(Array<unsigned int> const& aList, unsigned int v) {
  for (unsigned int i = 0; i < aList.GetCount(); ++i) {
    if (aList[i] == v) return true;
  }
  return false;
}

bool TriangleHas(unsigned int const* t, unsigned int v) { return t[0] == v || t[1] == v || t[2] == v; }

}  // namespace

// Levels stay in the order they are added, and ChooseIB stops at the first that does not fit, so
// add them from the largest screen size to the smallest. The subset takes its own reference, and
// only once the entry is stored.
void GFXMeshSubset::AddLOD(GFXIndexBuffer* pBuffer, float fScreenSize) {
  if (!pBuffer) return;
  if (aLODInfos.Add(GFXLODInfo{pBuffer, fScreenSize}) == Array<GFXLODInfo>::kInvalidIndex) return;
  pBuffer->AddRef();
  iFlags |= kFlagHasLOD;
}

void GFXMeshSubset::RemoveLOD(unsigned int i) {
  if (i >= aLODInfos.GetCount()) return;
  // The pointer is fetched first, because the entry that holds it is gone after RemoveAt.
  GFXIndexBuffer* pBuffer = aLODInfos[i].pIB;
  aLODInfos.RemoveAt(i);
  if (pBuffer) pBuffer->Release();
  // Removing the last level must also clear the flag, which RemoveAllLOD does.
  if (aLODInfos.GetCount() == 0) RemoveAllLOD();
}

void GFXMeshSubset::RemoveAllLOD() {
  for (unsigned int i = 0; i < aLODInfos.GetCount(); ++i) {
    if (aLODInfos[i].pIB) aLODInfos[i].pIB->Release();
  }
  aLODInfos.RemoveAll(true);
  iFlags &= ~kFlagHasLOD;
}

// With levels at 0.5 and 0.2, a size of 0.3 picks the first, 0.1 the second, and 0.5 the full
// buffer, since the comparison is strict. No reference is added for the caller.
GFXIndexBuffer* GFXMeshSubset::ChooseIB(float fScreenSize) const {
  GFXIndexBuffer* pChosen = pIB;
  if (!(iFlags & kFlagHasLOD)) return pChosen;
  for (unsigned int i = 0; i < aLODInfos.GetCount() && aLODInfos[i].fScreenSize > fScreenSize; ++i) {
    pChosen = aLODInfos[i].pIB;
  }
  return pChosen;
}

// Splits the edges into those shared by triangles, which may collapse, and the outline, whose
// vertices go to aBorder. Returns false when no edge can collapse. In a square fanned around a
// centre vertex, the four spokes remain, each running from the centre to a corner.
bool GFXMeshSubset::FindCollapsableEdgeList(Array<GFXLODEdge>& aEdges, Array<unsigned int>& aBorder) {
  if (!pVB || !pIB) return false;
  aEdges.RemoveAll(true);
  aBorder.RemoveAll(true);
  if (!pIB->Lock(GFXIndexBuffer::kLockModeRead, 0, 0)) return false;
  unsigned int const iCount = pIB->GetIndexCount() / 3 * 3;
  Array<unsigned int> aIndices;
  if (aIndices.AddEmpty(iCount, false) == Array<unsigned int>::kInvalidIndex) {
    pIB->Unlock();
    return false;
  }
  for (unsigned int k = 0; k < iCount; ++k) aIndices[k] = pIB->GetIndex(k);
  pIB->Unlock();

  for (unsigned int t = 0; t < iCount; t += 3) {
    unsigned int const* pT = &aIndices[t];
    for (unsigned int e = 0; e < 3; ++e) {
      unsigned int const h = pT[e], tail = pT[(e + 1) % 3];
      bool bShared = false;
      // Each edge is tested against the other triangles until one matches, so the cost grows with
      // the square of the triangle count. Winding does not matter.
      for (unsigned int o = 0; !bShared && o < iCount; o += 3) {
        if (o != t && TriangleHas(&aIndices[o], h) && TriangleHas(&aIndices[o], tail)) bShared = true;
      }
      if (bShared) {
        aEdges.Add(GFXLODEdge{h, tail});
      } else {
        if (!Contains(aBorder, h)) aBorder.Add(h);
        if (!Contains(aBorder, tail)) aBorder.Add(tail);
      }
    }
  }
  // An inner edge was entered once by each triangle that has it, often in opposite directions;
  // only the first entry stays.
  for (unsigned int i = 0; i < aEdges.GetCount(); ++i) {
    GFXLODEdge const oEdge = aEdges[i];
    for (unsigned int j = aEdges.GetCount(); j-- > i + 1;) {
      if ((aEdges[j].iFrom == oEdge.iFrom && aEdges[j].iTo == oEdge.iTo) ||
          (aEdges[j].iFrom == oEdge.iTo && aEdges[j].iTo == oEdge.iFrom)) {
        aEdges.RemoveAt(j);
      }
    }
  }
  // Keeps outline vertices out of iFrom. With 1 and 2 on the outline, edge 1-2 is removed, 1-5 is
  // turned into 5-1, and 5-6 stays as it is.
  for (unsigned int i = aEdges.GetCount(); i-- > 0;) {
    if (!Contains(aBorder, aEdges[i].iFrom)) continue;
    if (Contains(aBorder, aEdges[i].iTo)) {
      aEdges.RemoveAt(i);
    } else {
      aEdges[i] = GFXLODEdge{aEdges[i].iTo, aEdges[i].iFrom};
    }
  }
  return aEdges.GetCount() > 0;
}

// Performs the one collapse with the best score and brings the edge and index lists up to date;
// the vertices are only read and must be locked by the caller. aRemoved receives the offsets of
// the vanished triangles, and the result is false when there were none.
bool GFXMeshSubset::CollapseEdge(Array<GFXLODEdge>& aEdges, Array<unsigned int>& aBorder,
                                 Array<unsigned int>& aIndices, GFXVertexBuffer* pVertices,
                                 Array<unsigned int>& aRemoved) {
  float const fDiagonal = oBoundingBox.GetDiagonalLength();
  float const fInvDiagonal = fDiagonal > 0.0f ? 1.0f / fDiagonal : 0.0f;
  unsigned int const n = pVertices->GetVertexCount();
  float fBest = -999999.0f;
  unsigned int iBest = Array<GFXLODEdge>::kInvalidIndex;
  for (unsigned int i = 0; i < aEdges.GetCount(); ++i) {
    unsigned int const f = aEdges[i].iFrom, g = aEdges[i].iTo;
    if (f >= n || g >= n) continue;
    // Similar normals outweigh short length: a flat edge of a tenth of the diagonal scores 2.9,
    // while one of a hundredth across a right angle scores 0.99.
    float const fScore = 1.0f - Vector3(pVertices->GetPosition(f)).DistTo(Vector3(pVertices->GetPosition(g))) * fInvDiagonal +
                         2.0f * Vector3(pVertices->GetNormal(f)).DotProduct(Vector3(pVertices->GetNormal(g)));
    if (fScore > fBest) {
      fBest = fScore;
      iBest = i;
    }
  }
  aRemoved.RemoveAll(false);
  if (iBest == Array<GFXLODEdge>::kInvalidIndex) {
    aEdges.RemoveAll(true);
    return false;
  }
  unsigned int const f = aEdges[iBest].iFrom, g = aEdges[iBest].iTo;
  for (unsigned int k = 0; k < aIndices.GetCount(); ++k) {
    if (aIndices[k] == f) aIndices[k] = g;
  }
  bool const bBorderTarget = aBorder.GetCount() > 0 && Contains(aBorder, g);
  // Edges of f pass to g. If g is on the outline it may not become a from-vertex, so the edge is
  // reversed, or dropped when its other end is on the outline too.
  for (unsigned int i = aEdges.GetCount(); i-- > 0;) {
    if (aEdges[i].iTo == f) aEdges[i].iTo = g;
    if (aEdges[i].iFrom != f) continue;
    if (!bBorderTarget) {
      aEdges[i].iFrom = g;
    } else if (Contains(aBorder, aEdges[i].iTo)) {
      aEdges.RemoveAt(i);
    } else {
      aEdges[i] = GFXLODEdge{aEdges[i].iTo, g};
    }
  }
  // The collapsed edge itself has turned into g-g if g is an inner vertex.
  for (unsigned int i = aEdges.GetCount(); i-- > 0;) {
    if (aEdges[i].iFrom == g && aEdges[i].iTo == g) aEdges.RemoveAt(i);
  }
  auto RemoveJoining = [&](unsigned int c) {
    for (unsigned int i = aEdges.GetCount(); i-- > 0;) {
      if ((aEdges[i].iFrom == g && aEdges[i].iTo == c) || (aEdges[i].iFrom == c && aEdges[i].iTo == g)) {
        aEdges.RemoveAt(i);
      }
    }
  };
  for (unsigned int k = 0; k + 2 < aIndices.GetCount(); k += 3) {
    bool const b0 = aIndices[k] == g, b1 = aIndices[k + 1] == g, b2 = aIndices[k + 2] == g;
    // Two corners on the same vertex leave a triangle without area. The third corner's edges to f
    // and g now coincide, and RemoveJoining takes them out of the list.
    if (b0 + b1 + b2 < 2) continue;
    aRemoved.Add(k);
    if (b0 && b1) RemoveJoining(aIndices[k + 2]);
    else if (b1 && b2) RemoveJoining(aIndices[k]);
    else RemoveJoining(aIndices[k + 1]);
  }
  // Offsets were collected in rising order, so removing from the back keeps the earlier ones
  // valid: taking out 9 first leaves 3 correct.
  for (unsigned int i = aRemoved.GetCount(); i-- > 0;) aIndices.RemoveAt(aRemoved[i], 3);
  return aRemoved.GetCount() > 0;
}

// Adds one coarser level made from the full index buffer by repeated collapses. Returns the number
// of edges that could still collapse, not a triangle count.
unsigned int GFXMeshSubset::GenerateLOD(float fScreenSize, float fKeepRatio) {
  if (!pVB) return 0;
  // Without welded indices no two triangles share a vertex, and each edge would count as outline.
  if (!pIB && !(BuildIB() && OptimizeIB())) return 0;
  Array<GFXLODEdge> aEdges;
  Array<unsigned int> aBorder;
  if (!FindCollapsableEdgeList(aEdges, aBorder)) return 0;
  if (!pVB->HasPositionInfos() || !pVB->HasNormalInfos()) return aEdges.GetCount();

  unsigned int const iFullCount = pIB->GetIndexCount() / 3 * 3;
  Array<unsigned int> aIndices;
  if (aIndices.AddEmpty(iFullCount, false) == Array<unsigned int>::kInvalidIndex ||
      !pIB->Lock(GFXIndexBuffer::kLockModeRead, 0, 0)) {
    return aEdges.GetCount();
  }
  for (unsigned int k = 0; k < iFullCount; ++k) aIndices[k] = pIB->GetIndex(k);
  pIB->Unlock();
  float const fRatio = fKeepRatio < 0.0f ? 0.0f : (fKeepRatio > 1.0f ? 1.0f : fKeepRatio);
  // A count of triangles: 300 indices with a ratio of 0.25 give 0.75 * 300 / 3 = 75. One collapse
  // can remove several triangles, so the total may go past this.
  unsigned int const iToRemove = static_cast<unsigned int>((1.0f - fRatio) * static_cast<float>(iFullCount) / 3.0f);

  unsigned int iRemoved = 0;
  // CollapseEdge scales lengths by the diagonal of this box, and the box must be computed before
  // the lock below.
  ComputeBoundingBox();
  if (pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) {
    Array<unsigned int> aRemovedTriangles;
    // At least one collapse is tried, even with a keep ratio of 1.
    do {
      if (!CollapseEdge(aEdges, aBorder, aIndices, pVB, aRemovedTriangles)) break;
      iRemoved += aRemovedTriangles.GetCount();
    } while (aEdges.GetCount() > 0 && iRemoved < iToRemove);
    pVB->Unlock();
  }
  if (aIndices.GetCount() > 0) {
    GFXIndexBuffer* pLevel = nullptr;
    if (GFXIndexBuffer::Create(4, GFXIndexBuffer::kUsageStatic, aIndices.GetCount(), pLevel) &&
        pLevel->Lock(GFXIndexBuffer::kLockModeWrite, 0, 0)) {
      for (unsigned int k = 0; k < aIndices.GetCount(); ++k) pLevel->SetIndex(k, aIndices[k]);
      pLevel->Unlock();
      pLevel->Optimize();
      AddLOD(pLevel, fScreenSize);
      Log::MessageF(kLogCategoryNone, "%d faces removed ( %d%% left )", int(iRemoved),
                    int(aIndices.GetCount() * 100ull / (iFullCount ? iFullCount : 1)));
    }
    // AddLOD has taken its own reference, so the local one is dropped whether or not the level was
    // added.
    if (pLevel) pLevel->Release();
  }
  return aEdges.GetCount();
}

}  // namespace Veldra::EngineCore
