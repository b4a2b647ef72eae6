// A* over the navigation graph. Costs count grid steps (10 straight, 14 diagonal) and the estimate is
// the Manhattan distance on the ground plane times 10, so the two agree only at a precision of 1; the
// search stops when the goal is first reached, which gives a good path but not always a cheapest one.
//
// Rolling marks: each search takes the next even open mark and odd closed mark, so marks left by
// earlier searches are simply not the current ones and no node needs clearing; every mark byte is
// cleared only when the closed mark would reach 255, once every 126 searches.
//
// The open list is a heap of node pointers whose position k has the children 2k and 2k + 1: position
// 0 is its own first child, so it sits above position 1, which heads the rest. Decreasing a key finds
// the node by a linear search of the list.

#include <cmath>

#include "HighLevel/Scene/SceneNavigationManager.h"

namespace Veldra::EngineCore {

namespace {

constexpr float kStraightStep = 10.0f;
constexpr float kDiagonalStep = 14.0f;
constexpr unsigned char kLastClosedMark = 255;

}  // namespace

void SceneNavigationManager::SiftDown(unsigned int k) {
  unsigned int const n = aOpenList.GetCount();
  for (;;) {
    unsigned int const c1 = 2 * k;
    unsigned int const c2 = 2 * k + 1;
    unsigned int iPick = k;
    if (c2 < n) {
      iPick = GetF(c1) <= GetF(k) ? c1 : k;
      if (GetF(c2) <= GetF(iPick)) iPick = c2;
    } else if (c1 < n) {
      if (GetF(c1) <= GetF(k)) iPick = c1;
    }
    if (iPick == k) return;
    aOpenList.Swap(k, iPick);
    k = iPick;
  }
}

void SceneNavigationManager::SiftUpInserted(unsigned int j) {
  while (j > 0 && GetF(j / 2) >= GetF(j)) {
    aOpenList.Swap(j, j / 2);
    j /= 2;
  }
}

// Never moves the element at position 1 to position 0.
void SceneNavigationManager::SiftUpDecreased(unsigned int j) {
  while (j != 1 && GetF(j / 2) > GetF(j)) {
    aOpenList.Swap(j, j / 2);
    j /= 2;
  }
}

bool SceneNavigationManager::FindPath(unsigned int iStart, unsigned int iGoal, Path& aPath) {
  if (iStart == iGoal) return true;
  if (iClosedMark + 2 >= kLastClosedMark) {
    for (unsigned int i = 0; i < aNodes.GetCount(); ++i) aNodes[i].iMark = 0;
    iOpenMark = 2;
    iClosedMark = 3;
  } else {
    iOpenMark += 2;
    iClosedMark += 2;
  }
  Node* const pGoal = &aNodes[iGoal];
  Node* const pStart = &aNodes[iStart];
  pStart->f = pStart->g = pStart->h = 0.0f;
  pStart->iParent = kNone;
  aOpenList.RemoveAll(false);
  if (aOpenList.Add(pStart) == OpenList::kInvalidIndex) return false;

  for (;;) {
    if (aOpenList.IsEmpty()) return false;
    Node* const pCurrent = aOpenList[0];
    pCurrent->iMark = iClosedMark;
    aOpenList[0] = aOpenList.GetLast();
    aOpenList.RemoveLast();
    SiftDown(0);

    unsigned int const iCurrent = NodeIndexOf(pCurrent);
    for (unsigned int d = 0; d < kDirectionCount; ++d) {
      unsigned int const iLink = pCurrent->aLinks[d];
      if (iLink == kNone) continue;
      Node* const pNeighbour = &aNodes[iLink];
      if (pNeighbour->iMark == iClosedMark || (pNeighbour->iFlags & kNodeFlagDisabled)) continue;
      float const fStep = d < kDirNE ? kStraightStep : kDiagonalStep;
      if (pNeighbour->iMark == iOpenMark) {
        float const g = pCurrent->g + fStep;
        if (pNeighbour->g > g) {
          pNeighbour->g = g;
          pNeighbour->iParent = iCurrent;
          unsigned int j = 0;
          while (j < aOpenList.GetCount() && aOpenList[j] != pNeighbour) ++j;
          pNeighbour->f = pNeighbour->g + pNeighbour->h;
          if (j < aOpenList.GetCount()) SiftUpDecreased(j);
        }
      } else {
        if (aOpenList.Add(pNeighbour) == OpenList::kInvalidIndex) return false;
        pNeighbour->g = fStep + pCurrent->g;
        pNeighbour->h = (std::fabs(pNeighbour->vPosition.x - pGoal->vPosition.x) +
                         std::fabs(pNeighbour->vPosition.z - pGoal->vPosition.z)) *
                        10.0f;
        pNeighbour->iParent = iCurrent;
        pNeighbour->f = pNeighbour->h + pNeighbour->g;
        SiftUpInserted(aOpenList.GetCount() - 1);
        pNeighbour->iMark = iOpenMark;
      }
    }
    if (pGoal->iMark == iOpenMark) break;
  }

  for (unsigned int i = iGoal; i != kNone; i = aNodes[i].iParent) {
    if (aPath.Add(i) == Path::kInvalidIndex) return false;
  }
  return true;
}

}  // namespace Veldra::EngineCore
