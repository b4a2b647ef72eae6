/*
 * Sorts a mesh's triangles into a binary tree of boxes, then uses it to fill an index buffer with
 * the triangles of the nodes a frustum touches. Build measures the root box and splits the
 * triangle list downward; nodes refer to each other by position in one array, and each owns a
 * consecutive run in a second array of indices. UpdateIB walks that tree and drops a whole branch
 * once its box misses the frustum. The boxes and indices are copies taken during Build, so changed
 * positions or indices need a new Build before the next UpdateIB.
 */
#include "LowLevel/Graphics/GFXCullingTree.h"

#include <cmath>
#include <cstring>

#include "LowLevel/Core/Frustum.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

// Indices are stored as unsigned short, and with this limit the highest one is 65534.
constexpr unsigned int kMaxVertexCount = 65535;

float Coordinate(GFXVertexBuffer const* pVB, unsigned int iVertex, GFXCullingTree::SplitAxis eAxis) {
  // The axis must not be kSplitAxisNone: X, Y and Z are numbered one above the component they
  // select.
  return pVB->GetPosition(iVertex)[eAxis - 1];
}

bool Inside(Box const& oBox, GFXVertexBuffer const* pVB, unsigned int const* pTriangle) {
  for (unsigned int k = 0; k < 3; ++k) {
    if (!oBox.Contains(Vector3(pVB->GetPosition(pTriangle[k])))) return false;
  }
  return true;
}

}  // namespace

GFXCullingTree& GFXCullingTree::operator=(GFXCullingTree const& other) {
  // Without this test, assigning a tree to itself would empty the arrays before they are copied.
  if (&other == this) return *this;
  aNodes.RemoveAll(false);
  aIndices.RemoveAll(false);
  aNodes.Append(other.aNodes);
  aIndices.Append(other.aIndices);
  iDepth = other.iDepth;
  return *this;
}

void GFXCullingTree::Clear() {
  iDepth = 0;
  aNodes.RemoveAll(true);
  aIndices.RemoveAll(true);
}

unsigned int GFXCullingTree::AddNode(unsigned int iParent, Box const& oBox) {
  // The node starts without children or indices. The parent is recorded here, but the caller must
  // store the returned position as the parent's child.
  Node oNode{0.0f, kSplitAxisNone, kNoNode, kNoNode, iParent, 0, 0, oBox};
  return aNodes.Add(oNode);
}

bool GFXCullingTree::ComputeRootNodeBoundingBox(GFXVertexBuffer* pVB, GFXIndexBuffer* pIB, Box& oBox) const {
  oBox = Box(Vector3(0.0f), Vector3(0.0f));
  if (pIB && !pIB->Lock(GFXIndexBuffer::kLockModeRead, 0, 0)) return true;
  if (!pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) {
    if (pIB) pIB->Unlock();
    return false;
  }
  unsigned int const iCount = pIB ? pIB->GetIndexCount() : pVB->GetVertexCount();
  unsigned int const iVertexCount = pVB->GetVertexCount();
  bool bInside = true;
  for (unsigned int i = 0; i < iCount; ++i) {
    unsigned int const iVertex = pIB ? pIB->GetIndex(i) : i;
    // An index past the vertices would have the tree read outside them.
    if (iVertex >= iVertexCount) {
      bInside = false;
      break;
    }
    Vector3 const oPosition(pVB->GetPosition(iVertex));
    // The first position replaces the zero box; growing that box instead would always include the
    // origin.
    if (i == 0) oBox = Box(oPosition, oPosition);
    else oBox.AddPoint(oPosition);
  }
  pVB->Unlock();
  if (pIB) pIB->Unlock();
  return bInside;
}

GFXCullingTree::SplitAxis GFXCullingTree::FindBestSplitAxis(Box const& oBox) {
  // Picks the longest side. On a tie the later axis wins: sizes 4, 4, 1 give Y and 4, 4, 4 give Z.
  float const ex = oBox.GetSizeX(), ey = oBox.GetSizeY(), ez = oBox.GetSizeZ();
  if (ey < ex) return ez < ex ? kSplitAxisX : kSplitAxisZ;
  return ez < ey ? kSplitAxisY : kSplitAxisZ;
}

bool GFXCullingTree::Build(GFXVertexBuffer* pVB, GFXIndexBuffer* pIB, unsigned int iMaxDepth) {
  Clear();
  // A buffer without positions has nothing for the boxes to be made of.
  if (!pVB || pVB->GetVertexCount() == 0 || pVB->GetVertexCount() > kMaxVertexCount || !pVB->HasPositionInfos()) {
    return false;
  }
  if (pIB && pIB->GetIndexCount() == 0) return false;
  // Rounds down to whole triangles: 10 indices use 9.
  unsigned int const iCount = (pIB ? pIB->GetIndexCount() : pVB->GetVertexCount()) / 3 * 3;
  if (iCount == 0) return false;
  Box oRootBox;
  if (!ComputeRootNodeBoundingBox(pVB, pIB, oRootBox) || !aNodes.Reserve(iCount / 3 + 1)) {
    Clear();
    return false;
  }
  AddNode(kNoNode, oRootBox);
  if (oRootBox.IsZero()) {
    Clear();
    return false;
  }
  // During the build this holds the smallest remaining depth at which a node was split; it becomes
  // a level count only at the end.
  iDepth = iMaxDepth;

  unsigned int* pList = nullptr;
  unsigned int* pUpper = nullptr;
  unsigned int* pLower = nullptr;
  bool bMade = AllocArray(iCount, pList) && AllocArray(iCount, pUpper) && AllocArray(iCount, pLower) &&
               aIndices.Reserve(iCount);
  if (bMade && pIB) {
    bMade = pIB->Lock(GFXIndexBuffer::kLockModeRead, 0, 0);
    for (unsigned int i = 0; bMade && i < iCount; ++i) pList[i] = pIB->GetIndex(i);
    if (bMade) pIB->Unlock();
  } else if (bMade) {
    for (unsigned int i = 0; i < iCount; ++i) pList[i] = i;
  }
  // The lock spans the whole recursion, which reads positions at every split.
  bMade = bMade && pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0);
  if (bMade) {
    BuildRecursive(0, iMaxDepth, pVB, pList, 0, iCount, pUpper, pLower);
    pVB->Unlock();
  }
  FreeArray(pList);
  FreeArray(pUpper);
  FreeArray(pLower);
  if (!bMade) {
    Clear();
    return false;
  }
  aNodes.FreeExtra();
  // With 8 levels allowed and the deepest split made at 6 remaining, this gives 3. A root that was
  // never split gives 1.
  iDepth = iMaxDepth - iDepth + 1;
  return true;
}

void GFXCullingTree::BuildRecursive(unsigned int iNode, unsigned int iRemainingDepth, GFXVertexBuffer* pVB,
                                    unsigned int* pList, unsigned int iStart, unsigned int iCount,
                                    unsigned int* pUpper, unsigned int* pLower) {
  // Handles the range of pList from iStart over iCount entries. The upper half recurses while the
  // lower half continues this loop, which saves stack. All levels share pUpper and pLower, so
  // their contents must be back in pList before any descent.
  while (iCount > 0) {
    if (iRemainingDepth == 0 || iCount <= kLeafIndexCount) {
      aNodes[iNode].iFirstIndex = aIndices.GetCount();
      aNodes[iNode].iIndexCount = iCount;
      for (unsigned int i = 0; i < iCount; ++i) aIndices.Add(static_cast<unsigned short>(pList[iStart + i]));
      return;
    }
    if (iRemainingDepth < iDepth) iDepth = iRemainingDepth;
    SplitAxis const eAxis = FindBestSplitAxis(aNodes[iNode].oBox);

    double fSum = 0.0;
    for (unsigned int i = 0; i < iCount; ++i) fSum += Coordinate(pVB, pList[iStart + i], eAxis);
    float const fMean = static_cast<float>(fSum / iCount);
    // Splits at the corner coordinate nearest the mean, not at the mean itself: 0, 1 and 10 have a
    // mean of about 3.67 and split at 1.
    float fSplit = Coordinate(pVB, pList[iStart], eAxis);
    for (unsigned int i = 1; i < iCount; ++i) {
      float const c = Coordinate(pVB, pList[iStart + i], eAxis);
      if (std::fabs(c - fMean) < std::fabs(fSplit - fMean)) fSplit = c;
    }
    aNodes[iNode].fSplitValue = fSplit;
    aNodes[iNode].eSplitAxis = eAxis;

    Box oUpper = aNodes[iNode].oBox;
    Box oLower = aNodes[iNode].oBox;
    oUpper.GetMin()[eAxis - 1] = fSplit;
    oLower.GetMax()[eAxis - 1] = fSplit;

    // Triangles that fit neither half stay with this node. They are all added before any child is
    // built, which keeps the node's run consecutive.
    aNodes[iNode].iFirstIndex = aIndices.GetCount();
    aNodes[iNode].iIndexCount = 0;
    unsigned int iUpperCount = 0, iLowerCount = 0;
    for (unsigned int i = 0; i < iCount; i += 3) {
      unsigned int const* pTriangle = pList + iStart + i;
      // The upper box is tested first, so a triangle that both boxes contain goes there and is
      // stored once.
      if (Inside(oUpper, pVB, pTriangle)) {
        std::memcpy(pUpper + iUpperCount, pTriangle, 3 * sizeof(unsigned int));
        iUpperCount += 3;
      } else if (Inside(oLower, pVB, pTriangle)) {
        std::memcpy(pLower + iLowerCount, pTriangle, 3 * sizeof(unsigned int));
        iLowerCount += 3;
      } else {
        for (unsigned int k = 0; k < 3; ++k) aIndices.Add(static_cast<unsigned short>(pTriangle[k]));
        aNodes[iNode].iIndexCount += 3;
      }
    }
    // Of 30 indices with 12 upper, 9 lower and 9 kept here, the upper ones take places 0 to 11 of
    // the range and the lower ones 12 to 20.
    std::memcpy(pList + iStart, pUpper, iUpperCount * sizeof(unsigned int));
    std::memcpy(pList + iStart + iUpperCount, pLower, iLowerCount * sizeof(unsigned int));
    --iRemainingDepth;

    if (iUpperCount > 0) {
      unsigned int const iChild = AddNode(iNode, oUpper);
      // The node is looked up again by position, so no reference into the array is held while
      // AddNode extends it.
      aNodes[iNode].iFirstChild = iChild;
      BuildRecursive(iChild, iRemainingDepth, pVB, pList, iStart, iUpperCount, pUpper, pLower);
    }
    if (iLowerCount == 0) return;
    unsigned int const iChild = AddNode(iNode, oLower);
    aNodes[iNode].iSecondChild = iChild;
    iNode = iChild;
    iStart += iUpperCount;
    iCount = iLowerCount;
  }
}

bool GFXCullingTree::UpdateIB(GFXIndexBuffer* pTarget, Frustum const& oFrustum, Matrix44 const* pToLocal) const {
  // The copies are of 2-byte indices: a target of another size would take them as something else.
  if (!pTarget || pTarget->GetIndexSize() != 2) return false;
  if (!pTarget->Lock(GFXIndexBuffer::kLockModeWrite, 0, 0)) return false;
  pTarget->SetUsableIndexCount(0);
  // The boxes are in the space of the vertex positions, so the frustum is moved there once instead
  // of moving every box. A null matrix uses it as given.
  Frustum oLocal = oFrustum;
  if (pToLocal) oLocal.Transform(*pToLocal);
  if (aNodes.GetCount() > 0) UpdateIBRecursive(0, pTarget, oLocal);
  pTarget->Unlock();
  return true;
}

void GFXCullingTree::UpdateIBRecursive(unsigned int iNode, GFXIndexBuffer* pTarget, Frustum const& oFrustum) const {
  while (iNode != kNoNode) {
    Node const& oNode = aNodes[iNode];
    if (!oFrustum.IntersectFast(oNode.oBox)) return;
    // Inner nodes can hold indices too, so the copy is not limited to leaves.
    if (oNode.iIndexCount > 0) {
      unsigned int const iUsed = pTarget->GetUsableIndexCount();
      unsigned int const iRoom = pTarget->GetIndexCount() - iUsed;
      // Limits the copy to the space left: a target of 300 indices with 294 used takes 6 of a
      // node's 12, and later nodes add nothing.
      unsigned int const iCopied = oNode.iIndexCount < iRoom ? oNode.iIndexCount : iRoom;
      std::memcpy(pTarget->GetLockedData(iUsed), &aIndices[oNode.iFirstIndex], iCopied * sizeof(unsigned short));
      pTarget->SetUsableIndexCount(iUsed + iCopied);
    }
    if (oNode.iFirstChild != kNoNode) UpdateIBRecursive(oNode.iFirstChild, pTarget, oFrustum);
    iNode = oNode.iSecondChild;
  }
}

}  // namespace Veldra::EngineCore
