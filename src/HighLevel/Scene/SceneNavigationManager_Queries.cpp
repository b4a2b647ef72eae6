// The navigation graph's queries: nearest nodes by the lookup table, by brute force and within a
// cluster, random nodes, the nearest point on the links, enabling nodes in a box and node normals.

#include <cmath>

#include "HighLevel/Scene/SceneNavigationManager.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Math.h"

namespace Veldra::EngineCore {

namespace {

// r in [0, 1] (the generator's largest values round to 1 in single precision) times the count, capped
// at the last index, so that every one of the count is drawn, the last one included.
unsigned int DrawIndex(unsigned int iCount) {
  // Callers rule out a count of zero first, since iCount - 1 would then wrap. With four entries r
  // = 0.6 gives 2, and r = 1 gives 4, which is capped to 3.
  float const r = Math::Rand();
  unsigned int const i = static_cast<unsigned int>(r * static_cast<float>(iCount));
  return i < iCount ? i : iCount - 1;
}

// Nodes of one grid cell share x and z to this tolerance.
constexpr float kSameCell = 0.000001f;

}  // namespace

// Compares squared distances, which order the nodes as true distances would without a square root.
// Equal distances keep the lower index, and kNone comes back when no node is enabled.
unsigned int SceneNavigationManager::FindNearestNodeUsingBruteForce(Vector3 const& vPoint) const {
  unsigned int iBest = kNone;
  float fBest = 0.0f;
  for (unsigned int i = 0; i < aNodes.GetCount(); ++i) {
    if (aNodes[i].iFlags & kNodeFlagDisabled) continue;
    float const fDistance = vPoint.SqrDistTo(aNodes[i].vPosition);
    if (iBest == kNone || fDistance < fBest) {
      iBest = i;
      fBest = fDistance;
    }
  }
  return iBest;
}

// Picks a column by x, then a node in it by z, then a level by height, so the result is near along
// each axis in turn rather than by straight distance. It relies on columns in ascending x, and on
// each column's nodes lying together in aNodes in ascending z. The disabled flag is not looked at
// here; FindNearestNode does that.
unsigned int SceneNavigationManager::FindNearestNodeUsingLookupTable(Vector3 const& vPoint) const {
  unsigned int const iColumns = aLookup.GetCount();
  if (iColumns == 0) return kNone;
  unsigned int iColumn = 0;
  // A point at or before the first column keeps column 0; one that falls in no interval lies past
  // the last column and keeps the last.
  if (aLookup[0].x < vPoint.x) {
    iColumn = iColumns - 1;
    for (unsigned int i = 0; i + 1 < iColumns; ++i) {
      float const x0 = aLookup[i].x;
      float const x1 = aLookup[i + 1].x;
      if (x0 <= vPoint.x && vPoint.x <= x1) {
        // Halfway between two columns takes the right-hand one.
        iColumn = std::fabs(x1 - vPoint.x) <= std::fabs(x0 - vPoint.x) ? i + 1 : i;
        break;
      }
    }
  }
  NodeLookupInfo const& oColumn = aLookup[iColumn];
  if (oColumn.iNodeCount == 0) return kNone;
  unsigned int lo = oColumn.iFirstNode;
  unsigned int hi = oColumn.iFirstNode + oColumn.iNodeCount - 1;
  unsigned int iChosen;
  if (vPoint.z <= aNodes[lo].vPosition.z) {
    iChosen = lo;
  } else if (aNodes[hi].vPosition.z <= vPoint.z) {
    iChosen = hi;
  } else {
    // Keeps lo below the point's z and hi at or beyond it until they are neighbours: from 4 and 9
    // the middle is 6, and one of the ends moves there.
    while (hi > lo + 1) {
      unsigned int const mid = (lo + hi) / 2;
      if (aNodes[mid].vPosition.z < vPoint.z) lo = mid;
      else hi = mid;
    }
    iChosen = std::fabs(aNodes[hi].vPosition.z - vPoint.z) < std::fabs(aNodes[lo].vPosition.z - vPoint.z) ? hi : lo;
  }
  // The other heights of the chosen node's cell follow it; those before it are not looked at.
  Vector3 const& vChosen = aNodes[iChosen].vPosition;
  unsigned int iBest = iChosen;
  float fBest = std::fabs(vChosen.y - vPoint.y);
  for (unsigned int i = iChosen + 1; i < aNodes.GetCount(); ++i) {
    Vector3 const& v = aNodes[i].vPosition;
    if (std::fabs(v.x - vChosen.x) > kSameCell || std::fabs(v.z - vChosen.z) > kSameCell) break;
    float const fHeight = std::fabs(v.y - vPoint.y);
    if (fHeight < fBest) {
      iBest = i;
      fBest = fHeight;
    }
  }
  return iBest;
}

// The table is tried first because it searches a single column; the full scan is paid for only
// when the table's choice is disabled.
unsigned int SceneNavigationManager::FindNearestNode(Vector3 const& vPoint) const {
  unsigned int const iNode = FindNearestNodeUsingLookupTable(vPoint);
  if (iNode != kNone && (aNodes[iNode].iFlags & kNodeFlagDisabled)) return FindNearestNodeUsingBruteForce(vPoint);
  return iNode;
}

// A cluster of kNone means the whole graph, while an index past the last cluster finds nothing.
// The result is an index into aNodes, not a place in the cluster's list.
unsigned int SceneNavigationManager::FindNearestNodeInCluster(Vector3 const& vPoint, unsigned int iCluster) const {
  if (iCluster == kNone) return FindNearestNode(vPoint);
  if (iCluster >= aClusters.GetCount()) return kNone;
  auto const& aList = aClusters[iCluster].aNodes;
  unsigned int iBest = kNone;
  float fBest = 0.0f;
  for (unsigned int i = 0; i < aList.GetCount(); ++i) {
    Node const& oNode = aNodes[aList[i]];
    if (oNode.iFlags & kNodeFlagDisabled) continue;
    float const fDistance = vPoint.SqrDistTo(oNode.vPosition);
    if (iBest == kNone || fDistance < fBest) {
      iBest = aList[i];
      fBest = fDistance;
    }
  }
  return iBest;
}

unsigned int SceneNavigationManager::FindRandomNode() const {
  if (aNodes.IsEmpty()) return kNone;
  return DrawIndex(aNodes.GetCount());
}

unsigned int SceneNavigationManager::FindRandomNodeInCluster(unsigned int iCluster) const {
  if (iCluster == kNone) return FindRandomNode();
  if (aNodes.IsEmpty() || iCluster >= aClusters.GetCount()) return kNone;
  auto const& aList = aClusters[iCluster].aNodes;
  if (aList.IsEmpty()) return kNone;
  return aList[DrawIndex(aList.GetCount())];
}

// Looks only at the nearest node and the links that leave it, starting from the node's own
// position so that a node without links still gives a point. On false vResult is left as it was.
bool SceneNavigationManager::FindNearestPoint(Vector3 const& vPoint, Vector3& vResult) const {
  unsigned int const iNode = FindNearestNode(vPoint);
  if (iNode == kNone) return false;
  Node const& oNode = aNodes[iNode];
  vResult = oNode.vPosition;
  float fBest = vPoint.SqrDistTo(vResult);
  for (unsigned int iLink : oNode.aLinks) {
    if (iLink >= aNodes.GetCount()) continue;
    Vector3 const vOnLink = vPoint.ClosestPointOnSegment(oNode.vPosition, aNodes[iLink].vPosition);
    float const fDistance = vPoint.SqrDistTo(vOnLink);
    if (fDistance < fBest) {
      vResult = vOnLink;
      fBest = fDistance;
    }
  }
  return true;
}

void SceneNavigationManager::EnableNodesInBox(Box const& oBox, bool bEnable) {
  for (unsigned int i = 0; i < aNodes.GetCount(); ++i) {
    // The flag marks disabled nodes, hence the negated bEnable.
    if (oBox.Contains(aNodes[i].vPosition)) SetNodeFlag(i, kNodeFlagDisabled, !bEnable);
  }
}

// Sums the cross products of the unit edges into and out of the node over the pairs of
// neighbouring directions. A pair with a missing link adds nothing, so a border node uses the
// corners it has; with no full pair the sum is null and straight up is returned.
Vector3 SceneNavigationManager::GetNodeNormalVector(unsigned int i) const {
  static constexpr unsigned char kPairs[4][2] = {{kDirN, kDirE}, {kDirE, kDirS}, {kDirS, kDirW}, {kDirW, kDirN}};
  Node const& oNode = aNodes[i];
  Vector3 vSum(0.0f, 0.0f, 0.0f);
  for (auto const& aPair : kPairs) {
    unsigned int const iFirst = oNode.aLinks[aPair[0]];
    unsigned int const iSecond = oNode.aLinks[aPair[1]];
    if (iFirst >= aNodes.GetCount() || iSecond >= aNodes.GetCount()) continue;
    Vector3 vIn = oNode.vPosition - aNodes[iFirst].vPosition;
    Vector3 vOut = aNodes[iSecond].vPosition - oNode.vPosition;
    vSum += vIn.Normalize().CrossProduct(vOut.Normalize());
  }
  if (vSum.IsNull()) return Vector3(0.0f, 1.0f, 0.0f);
  return vSum.Normalize();
}

}  // namespace Veldra::EngineCore
