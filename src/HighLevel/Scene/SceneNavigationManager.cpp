/*
 * Empties, copies and repairs the navigation graph and gives access to single nodes by index. A
 * changed precision runs through Clear, which drops the nodes and columns and then puts the search
 * marks back to their first values. CheckIntegrity finds links that point outside the node array;
 * Remesh runs it as its last check with repair on, while Load first runs it without repair and
 * repairs only when something is out of range.
 */
#include "HighLevel/Scene/SceneNavigationManager.h"

#include <cmath>

namespace Veldra::EngineCore {

namespace {

// New nodes are zero-initialised, so their mark of 0 matches neither first value and they count as
// untouched.
constexpr unsigned char kFirstOpenMark = 2;
constexpr unsigned char kFirstClosedMark = 3;

}  // namespace

SceneNavigationManager::SceneNavigationManager()
    : pScene(nullptr), fPrecision(1.0f), iOpenMark(kFirstOpenMark), iClosedMark(kFirstClosedMark) {}

// The nodes' own mark bytes stay as they are, which is why Clear empties the nodes before calling
// this.
void SceneNavigationManager::ResetSearchState() {
  aOpenList.RemoveAll();
  iOpenMark = kFirstOpenMark;
  iClosedMark = kFirstClosedMark;
}

void SceneNavigationManager::Clear() {
  aNodes.RemoveAll();
  aLookup.RemoveAll();
  ResetSearchState();
}

void SceneNavigationManager::SetPrecision(float fNewPrecision) {
  if (std::fabs(fNewPrecision - fPrecision) < 0.000001f) return;
  fPrecision = fNewPrecision;
  Clear();
}

void SceneNavigationManager::Copy(SceneNavigationManager const* pOther) {
  if (!pOther || pOther == this) return;
  aNodes.Copy(pOther->aNodes);
  aLookup.Copy(pOther->aLookup);
  aClusters.Copy(pOther->aClusters);
  fPrecision = pOther->fPrecision;
}

unsigned int SceneNavigationManager::ComputeSystemMemoryUsed() const {
  return aNodes.GetCount() * kNodeMemorySize + aLookup.GetCount() * kLookupEntryMemorySize;
}

void SceneNavigationManager::SetNodeSelectedAt(unsigned int i, bool b) {
  if (b) aNodes[i].iSelection |= 1;
  else aNodes[i].iSelection &= static_cast<unsigned char>(~1u);
}

void SceneNavigationManager::SetNodeFlag(unsigned int i, unsigned short iFlag, bool b) {
  if (b) aNodes[i].iFlags |= iFlag;
  else aNodes[i].iFlags &= static_cast<unsigned short>(~iFlag);
}

unsigned int SceneNavigationManager::GetNodeConnectedNodeIndex(unsigned int i, unsigned int iDirection) const {
  return iDirection < kDirectionCount ? aNodes[i].aLinks[iDirection] : kNone;
}

SceneNavigationManager::Node const* SceneNavigationManager::GetNodeConnectedNode(unsigned int i,
                                                                                 unsigned int iDirection) const {
  unsigned int const iLink = GetNodeConnectedNodeIndex(i, iDirection);
  // kNone is the largest unsigned value, so this one comparison turns both a missing link and an
  // out-of-range one into null.
  return iLink < aNodes.GetCount() ? &aNodes[iLink] : nullptr;
}

bool SceneNavigationManager::CheckIntegrity(bool bRepair) {
  bool bIntact = true;
  unsigned int const iCount = aNodes.GetCount();
  for (unsigned int i = 0; i < iCount; ++i) {
    Node& oNode = aNodes[i];
    bool bBroken = false;
    for (unsigned int& iLink : oNode.aLinks) {
      // With 10 nodes, link 9 and kNone pass, while link 10 is broken.
      if (iLink == kNone || iLink < iCount) continue;
      bBroken = true;
      if (bRepair) iLink = kNone;
    }
    if (!bBroken) continue;
    bIntact = false;
    if (!bRepair) continue;
    // Cutting a link can take away a straight neighbour, so the bit is worked out again from the
    // four straight links; diagonals have no say.
    bool const bBorder = oNode.aLinks[kDirN] == kNone || oNode.aLinks[kDirS] == kNone ||
                         oNode.aLinks[kDirE] == kNone || oNode.aLinks[kDirW] == kNone;
    SetNodeFlag(i, kNodeFlagBorder, bBorder);
  }
  return bIntact;
}

}  // namespace Veldra::EngineCore
