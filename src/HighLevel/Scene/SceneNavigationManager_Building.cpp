// Building the navigation graph from shape objects: vertical rays on the precision's grid put a node
// on each upper surface they hit, and Remesh sorts the nodes, merges those of one cell that lie less
// than 1.6 precisions apart, links grid neighbours less than one precision apart in height, marks the
// borders and rebuilds both tables. q, a quarter of the precision, is the matching tolerance.
//
// Sorting by column keeps cleaning and connecting local: each scan passes the rest of its own column
// and one neighbouring column, then stops. Each step is logged (category 1) and followed by the
// kernel's editor refresh, the only progress an editor sees of a long rebuild.

#include <cmath>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/SceneNavigationManager.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Ray3.h"
#include "LowLevel/Core/Timer.h"

namespace Veldra::EngineCore {

namespace {

void Step(char const* pText) {
  Log::Message(kLogCategoryDebug, pText);
  Kernel::GetInstance()->RefreshEditorUI();
}

// pFormat must hold exactly one integer conversion, which receives the elapsed time cut to a whole
// number.
void StepDone(char const* pFormat, Timer& oTimer) {
  oTimer.Update();
  Log::MessageF(kLogCategoryDebug, pFormat, static_cast<int>(oTimer.GetElapsed()));
  Kernel::GetInstance()->RefreshEditorUI();
}

// The comparison is strict: values exactly q apart are not near.
bool IsNear(float a, float b, float q) { return std::fabs(a - b) < q; }

// The grid lines an object's box is sampled on, as multiples of the precision: a bound lying exactly
// on a multiple is sampled for a positive minimum and a negative maximum only.
long long FirstGridLine(float fMin, float p) {
  // With p = 1, a minimum of 2.5 gives 3 - 2 = 1 and a minimum of 2 gives 0, so sampling may start
  // outside the box, where a ray simply misses. A minimum of -2.5 gives -3 + 1 = -2, the first
  // line inside.
  if (fMin > 0.0f) return static_cast<long long>(std::ceil(fMin / p)) - 2;
  if (fMin < 0.0f) return static_cast<long long>(std::floor(fMin / p)) + 1;
  return 0;
}

long long LastGridLine(float fMax, float p) {
  // With p = 1, a maximum of 2.5 gives 3 - 1 = 2, the last line inside, and a maximum of 2 gives
  // 1. A maximum of -2.5 gives -3 + 2 = -1, one line past the box.
  if (fMax > 0.0f) return static_cast<long long>(std::ceil(fMax / p)) - 1;
  if (fMax < 0.0f) return static_cast<long long>(std::floor(fMax / p)) + 2;
  return 1;
}

// Lines beyond this many per axis are not sampled: a box that large is no walkable surface.
constexpr long long kMaxGridLines = 1 << 16;

ObjectShapeAttributes const* ShapeOf(Object const* pObject) {
  if (!pObject || !(pObject->GetType() & Object::kTypeShape)) return nullptr;
  return pObject->GetShapeAttributes();
}

// Brings a stale object up to date before its box is read, since both the sampled lines and the
// ray heights are derived from that box.
Box const& UpToDateBox(Object* pObject) {
  if (!pObject->IsUpToDate(false)) pObject->Update(false);
  return pObject->GetBoundingBox();
}

}  // namespace

bool SceneNavigationManager::Add(Object* pObject) {
  ObjectShapeAttributes const* pShape = ShapeOf(pObject);
  if (!pShape) return false;
  Box const oBox = UpToDateBox(pObject);
  // r is at least half the box's height, so a ray from 2r above the centre to 2r below it spans
  // the box with room to spare. A box from y = 0 to 8 with a diagonal of 10 has r = 5, and its
  // rays run from 14 down to -6.
  float const r = oBox.GetDiagonalLength() * 0.5f;
  float const fTop = oBox.GetCenter().y + 2.0f * r;
  float const p = fPrecision;
  Step("Navigation mesh : adding object...");
  // The grid lines come from dividing by p and converting to integers, so a zero spacing or an
  // infinite box must not get that far.
  if (p > 0.0f && std::isfinite(r)) {
    long long const x0 = FirstGridLine(oBox.GetMin().x, p), x1 = LastGridLine(oBox.GetMax().x, p);
    long long const z0 = FirstGridLine(oBox.GetMin().z, p), z1 = LastGridLine(oBox.GetMax().z, p);
    if (x1 - x0 < kMaxGridLines && z1 - z0 < kMaxGridLines) {
      for (long long i = x0; i <= x1; ++i) {
        for (long long k = z0; k <= z1; ++k) {
          // Multiplying the line number, instead of adding p step by step, keeps rounding errors
          // from piling up and gives the same line the same coordinate for every object added.
          float const x = static_cast<float>(i) * p;
          float const z = static_cast<float>(k) * p;
          unsigned int iSubset = 0;
          float fDistance = 0.0f;
          Ray3 const oRay(Vector3(x, fTop, z), Vector3(x, fTop - 4.0f * r, z));
          // The nearest hit from above is the only one kept, so a grid line yields at most one
          // node per call; floors stacked on one line come from separate calls.
          if (!pShape->SearchNearestIntersectingMeshSubset(oRay, iSubset, &fDistance, nullptr)) continue;
          Node oNode{};
          oNode.iCluster = kNone;
          oNode.iParent = kNone;
          // The square root makes a length of the returned distance, and the ray points straight
          // down, so the hit lies that far below fTop. From 14, a value of 36 gives y = 8.
          oNode.vPosition = Vector3(x, fTop - std::sqrt(fDistance), z);
          for (unsigned int& iLink : oNode.aLinks) iLink = kNone;
          if (aNodes.Add(oNode) == Array<Node>::kInvalidIndex) break;
        }
      }
    }
  }
  Step("Navigation mesh : object added");
  return Remesh();
}

// Drops the nodes whose vertical line meets the object, using the same ray span as Add. The node's
// own height is not compared, so nodes above or below the object on that line go too.
bool SceneNavigationManager::Remove(Object* pObject) {
  ObjectShapeAttributes const* pShape = ShapeOf(pObject);
  if (!pShape) return false;
  Box const oBox = UpToDateBox(pObject);
  float const d = oBox.GetDiagonalLength();
  float const fTop = oBox.GetCenter().y + d;
  unsigned int w = 0;
  for (unsigned int i = 0; i < aNodes.GetCount(); ++i) {
    Vector3 const& v = aNodes[i].vPosition;
    unsigned int iSubset = 0;
    if (pShape->SearchNearestIntersectingMeshSubset(Ray3(Vector3(v.x, fTop, v.z), Vector3(v.x, fTop - 2.0f * d, v.z)),
                                                    iSubset, nullptr, nullptr)) {
      continue;
    }
    // Survivors slide down in place and keep their order; w never passes i, so no unread node is
    // overwritten. Links still hold the old indices until Remesh rebuilds them.
    if (w != i) aNodes[w] = aNodes[i];
    ++w;
  }
  aNodes.RemoveAt(w, aNodes.GetCount() - w);
  return Remesh();
}

bool SceneNavigationManager::RemoveSelection() {
  unsigned int w = 0;
  for (unsigned int i = 0; i < aNodes.GetCount(); ++i) {
    if (aNodes[i].iSelection & 1) continue;
    if (w != i) aNodes[w] = aNodes[i];
    ++w;
  }
  aNodes.RemoveAt(w, aNodes.GetCount() - w);
  return Remesh();
}

// Orders by column, then row, then height from the top, treating coordinates within q as equal.
// Two nodes of one cell whose heights differ by less than q each come before the other, so a
// caller must ask both ways to recognise a tie.
bool SceneNavigationManager::NodeSortFunc(Node const& a, Node const& b, float q) {
  if (a.vPosition.x < b.vPosition.x - q) return true;
  if (a.vPosition.x > b.vPosition.x + q) return false;
  if (a.vPosition.z < b.vPosition.z - q) return true;
  if (a.vPosition.z > b.vPosition.z + q) return false;
  return a.vPosition.y > b.vPosition.y - q;
}

// A bottom-up merge sort: the tolerant comparison is no strict weak order, and a merge never reads
// outside its runs whatever the comparison answers.
void SceneNavigationManager::SortNodes(float q) {
  unsigned int const n = aNodes.GetCount();
  if (n < 2) return;
  Array<Node, kMemoryCategoryNavigation> aScratch;
  if (aScratch.AddEmpty(n, false) == Array<Node>::kInvalidIndex) return;
  Node* pFrom = aNodes.GetData();
  Node* pTo = aScratch.GetData();
  for (unsigned int iWidth = 1; iWidth < n; iWidth *= 2) {
    for (unsigned int iLeft = 0; iLeft < n; iLeft += 2 * iWidth) {
      // Both ends are clamped to n, so a last run without a partner is merged with an empty one,
      // which just copies it across. With n = 5 and width 2, the run at 4 has middle and end at 5.
      unsigned int const iMid = iLeft + iWidth < n ? iLeft + iWidth : n;
      unsigned int const iEnd = iMid + iWidth < n ? iMid + iWidth : n;
      unsigned int a = iLeft, b = iMid, o = iLeft;
      while (a < iMid && b < iEnd) {
        // The right node goes first only when it wins in one direction and not in the other; ties
        // take the left one, which keeps the earlier order.
        bool const bRightFirst = NodeSortFunc(pFrom[b], pFrom[a], q) && !NodeSortFunc(pFrom[a], pFrom[b], q);
        pTo[o++] = bRightFirst ? pFrom[b++] : pFrom[a++];
      }
      while (a < iMid) pTo[o++] = pFrom[a++];
      while (b < iEnd) pTo[o++] = pFrom[b++];
    }
    Node* pSwap = pFrom;
    pFrom = pTo;
    pTo = pSwap;
  }
  // The buffers swap roles after each pass, so an odd number of passes ends in the scratch array.
  // Five nodes take widths 1, 2 and 4, three passes, and need this copy.
  if (pFrom != aNodes.GetData()) {
    for (unsigned int i = 0; i < n; ++i) aNodes[i] = pFrom[i];
  }
}

// Relies on the sort: the nodes of one cell lie next to each other with the highest first, so the
// upper node survives a merge.
void SceneNavigationManager::CleanNodes(float q) {
  unsigned int const n = aNodes.GetCount();
  float const fMerge = 1.6f * fPrecision;
  Array<unsigned char, kMemoryCategoryNavigation> aRemoved;
  if (aRemoved.AddEmpty(n, false) == Array<unsigned char>::kInvalidIndex) return;
  for (unsigned int i = 0; i < n; ++i) aRemoved[i] = 0;
  for (unsigned int i = 0; i < n; ++i) {
    if (aRemoved[i]) continue;
    Node& oNode = aNodes[i];
    // Old links would point at the wrong nodes after sorting, so they are dropped here. Clearing
    // the flags also drops the in-use and disabled bits, which therefore do not outlive a rebuild;
    // the selection does.
    oNode.iFlags = 0;
    oNode.iCluster = kNone;
    for (unsigned int& iLink : oNode.aLinks) iLink = kNone;
    for (unsigned int j = i + 1; j < n; ++j) {
      if (aRemoved[j]) continue;
      Vector3 const& v = aNodes[j].vPosition;
      // In sorted order the first node outside the cell ends it, so nothing further on can belong
      // to it.
      if (std::fabs(v.x - oNode.vPosition.x) >= q || std::fabs(v.z - oNode.vPosition.z) >= q) break;
      // With a precision of 1, a node at height 5 absorbs one at 3.5, since 3.5 + 1.6 is above 5,
      // but leaves one at 3.
      if (v.y + fMerge > oNode.vPosition.y) aRemoved[j] = 1;
    }
  }
  unsigned int w = 0;
  for (unsigned int i = 0; i < n; ++i) {
    if (aRemoved[i]) continue;
    if (w != i) aNodes[w] = aNodes[i];
    ++w;
  }
  aNodes.RemoveAt(w, n - w);
}

void SceneNavigationManager::ConnectNodes(float q) {
  unsigned int const n = aNodes.GetCount();
  float const p = fPrecision;
  for (unsigned int iNode = 0; iNode < n; ++iNode) {
    Node& oNode = aNodes[iNode];
    // FindBorderNodes only sets this bit, so it has to be cleared beforehand.
    oNode.iFlags &= static_cast<unsigned short>(~kNodeFlagBorder);
    Vector3 const vN = oNode.vPosition;
    unsigned int iLinks = 0;
    // Forward through the rest of the list, then backward from the nearest earlier node.
    for (int iScan = 0; iScan < 2 && iLinks < kDirectionCount; ++iScan) {
      bool const bForward = iScan == 0;
      // The backward scan counts c down to 1 and looks at c - 1, so the unsigned index never goes
      // below zero. Node 3 looks at 2, 1 and 0.
      for (unsigned int c = bForward ? iNode + 1 : iNode; bForward ? c < n : c > 0; bForward ? ++c : --c) {
        unsigned int const iCandidate = bForward ? c : c - 1;
        Vector3 const& vC = aNodes[iCandidate].vPosition;
        // The height test comes before the position tests, so a candidate too far above or below
        // is passed over without ending the scan, even if it lies columns away.
        if (!(std::fabs(vN.y - vC.y) < p)) continue;
        int iDirection = -1;
        if (IsNear(vN.z, vC.z, q)) {
          if (IsNear(vC.x, vN.x + p, q)) iDirection = kDirE;
          else if (IsNear(vC.x, vN.x - p, q)) iDirection = kDirW;
          else if (IsNear(vN.x, vC.x, q)) continue;  // another height of the same cell
          else break;  // the same row, columns away: past the neighbouring column
        } else if (IsNear(vN.x, vC.x, q)) {
          if (IsNear(vC.z, vN.z + p, q)) iDirection = kDirS;
          else if (IsNear(vC.z, vN.z - p, q)) iDirection = kDirN;
          else continue;
        } else if (IsNear(vC.x, vN.x + p, q)) {
          if (IsNear(vC.z, vN.z + p, q)) iDirection = kDirSE;
          else if (IsNear(vC.z, vN.z - p, q)) iDirection = kDirNE;
          else continue;
        } else if (IsNear(vC.x, vN.x - p, q)) {
          if (IsNear(vC.z, vN.z + p, q)) iDirection = kDirSW;
          else if (IsNear(vC.z, vN.z - p, q)) iDirection = kDirNW;
          else continue;
        } else {
          // The candidate is in neither this column nor a neighbouring one, and in sorted order
          // the ones after it are further off still.
          break;
        }
        oNode.aLinks[iDirection] = iCandidate;
        if (++iLinks >= kDirectionCount) break;
      }
    }
  }
}

void SceneNavigationManager::FindBorderNodes() {
  for (unsigned int i = 0; i < aNodes.GetCount(); ++i) {
    Node& oNode = aNodes[i];
    if (oNode.aLinks[kDirN] == kNone || oNode.aLinks[kDirS] == kNone || oNode.aLinks[kDirE] == kNone ||
        oNode.aLinks[kDirW] == kNone) {
      oNode.iFlags |= kNodeFlagBorder;
    }
  }
}

bool SceneNavigationManager::BuildLookupTable() {
  aLookup.RemoveAll();
  if (aNodes.IsEmpty()) return true;
  float const q = fPrecision * 0.25f;
  NodeLookupInfo oColumn{aNodes[0].vPosition.x, 0, 1};
  for (unsigned int i = 1; i < aNodes.GetCount(); ++i) {
    // Compares with the x of the column's first node, not of the previous node. With a precision
    // of 1, a column at 3 takes nodes up to 3.25, and a node at 4 opens the next one.
    if (aNodes[i].vPosition.x > oColumn.x + q) {
      aLookup.Add(oColumn);
      oColumn = NodeLookupInfo{aNodes[i].vPosition.x, i, 1};
    } else {
      ++oColumn.iNodeCount;
    }
  }
  // The loop stores a column only when the next one begins, so the last is still pending here.
  aLookup.Add(oColumn);
  return true;
}

bool SceneNavigationManager::BuildClusterTable() {
  aClusters.RemoveAll();
  // kNone means not yet visited, both in the loop below and in the flood, so old cluster numbers
  // must go first.
  for (unsigned int i = 0; i < aNodes.GetCount(); ++i) aNodes[i].iCluster = kNone;
  for (unsigned int i = 0; i < aNodes.GetCount(); ++i) {
    if (aNodes[i].iCluster != kNone) continue;
    unsigned int const iCluster = aClusters.GetCount();
    if (aClusters.AddEmpty(1, true) == Array<NodeClusterInfo>::kInvalidIndex) return true;
    // The flood fills this entry's list but adds no clusters, so the reference stays valid
    // throughout. A node without links ends up in a cluster of its own.
    BuildClusterTableRecursive(i, iCluster, aClusters[iCluster]);
  }
  return true;
}

void SceneNavigationManager::BuildClusterTableRecursive(unsigned int iStart, unsigned int iCluster,
                                                        NodeClusterInfo& oCluster) {
  // Each frame is a node and the next direction to look at, so the order is the recursion's.
  struct Frame {
    unsigned int iNode;
    unsigned int iDirection;
  };
  Array<Frame, kMemoryCategoryNavigation> aStack;
  // Nodes are marked when they are pushed, not when they are popped, so one reachable by several
  // links is listed once. If 0 links to 1 and 2, and 1 links to 2, the list is 0, 1, 2.
  aNodes[iStart].iCluster = iCluster;
  oCluster.aNodes.Add(iStart);
  aStack.Add(Frame{iStart, 0});
  while (!aStack.IsEmpty()) {
    Frame& oTop = aStack.GetLast();
    if (oTop.iDirection >= kDirectionCount) {
      aStack.RemoveLast();
      continue;
    }
    // The direction advances before the push below, and oTop is not read after it, so it does not
    // matter if the stack's storage moves.
    unsigned int const iLink = aNodes[oTop.iNode].aLinks[oTop.iDirection++];
    // The range test also covers kNone, and it is needed because Load can call this for a graph
    // read from a file.
    if (iLink >= aNodes.GetCount() || aNodes[iLink].iCluster != kNone) continue;
    aNodes[iLink].iCluster = iCluster;
    oCluster.aNodes.Add(iLink);
    if (aStack.Add(Frame{iLink, 0}) == Array<Frame>::kInvalidIndex) return;
  }
}

// The order of the steps matters. Cleaning needs sorted nodes; links are indices, so connecting
// must wait until sorting and cleaning have stopped moving nodes; borders and clusters are read
// off the finished links.
bool SceneNavigationManager::Remesh() {
  float const q = fPrecision * 0.25f;
  Timer oTimer;
  Step("Navigation mesh : sorting nodes...");
  // Restarted after the announcement, so the log write and the editor refresh stay out of the
  // measured time.
  oTimer.Reset();
  SortNodes(q);
  StepDone("Navigation mesh : sorted nodes in %ds", oTimer);

  Step("Navigation mesh : cleaning nodes...");
  oTimer.Reset();
  CleanNodes(q);
  StepDone("Navigation mesh : cleaned nodes in %ds", oTimer);

  Step("Navigation mesh : connecting nodes...");
  oTimer.Reset();
  ConnectNodes(q);
  StepDone("Navigation mesh : connected nodes in %ds", oTimer);

  Step("Navigation mesh : finding border nodes...");
  oTimer.Reset();
  FindBorderNodes();
  StepDone("Navigation mesh : found border nodes in %ds", oTimer);

  Step("Navigation mesh : building lookup table...");
  oTimer.Reset();
  BuildLookupTable();
  StepDone("Navigation mesh : built lookup table in %ds", oTimer);

  Step("Navigation mesh : building clusters table...");
  oTimer.Reset();
  BuildClusterTable();
  StepDone("Navigation mesh : built clusters table in %ds", oTimer);

  Step("Navigation mesh : checking integrity...");
  oTimer.Reset();
  // Repairs whatever it finds, and its answer is not passed on: Remesh returns true either way.
  CheckIntegrity(true);
  StepDone("Navigation mesh : checked integrity in %ds", oTimer);

  // The sizes are whole kilobytes, rounded down: 100 nodes take 7200 bytes and show as 7. The
  // cluster table is not included.
  Log::MessageF(kLogCategoryDebug, "Navigation mesh updated : %d nodes (%dKo+%dKo)", static_cast<int>(aNodes.GetCount()),
                static_cast<int>(aNodes.GetCount() * kNodeMemorySize / 1024),
                static_cast<int>(aLookup.GetCount() * kLookupEntryMemorySize / 1024));
  Kernel::GetInstance()->RefreshEditorUI();
  return true;
}

}  // namespace Veldra::EngineCore
