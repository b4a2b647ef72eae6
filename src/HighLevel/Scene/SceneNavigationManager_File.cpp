// The navigation record of the scene file's navigation section. Version 6 is written. Older records
// lack fields (the precision before 3, the lookup table before 2, diagonal links before 4, clusters
// before 6) and are rebuilt by Remesh after reading, so the fields they lack never matter.
//
// The record comes from packs: every count is checked against the bytes left before anything is
// reserved, and the links, columns and cluster entries of a version-6 record are checked before any
// query follows them.

#include <cmath>

#include "HighLevel/Scene/SceneNavigationManager.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore {

namespace {

// Bytes of one node in a record of that version.
unsigned int NodeRecordSize(unsigned char iVersion) {
  unsigned int iSize = 2 + 12 + 16;
  if (iVersion > 3) iSize += 16;
  if (iVersion > 5) iSize += 4;
  return iSize;
}

bool Fits(File const& oFile, unsigned long long iCount, unsigned long long iSize) {
  return iCount * iSize <= oFile.GetBytesLeft();
}

}  // namespace

bool SceneNavigationManager::AreTablesInRange() const {
  unsigned int const n = aNodes.GetCount();
  for (unsigned int i = 0; i < aLookup.GetCount(); ++i) {
    NodeLookupInfo const& oColumn = aLookup[i];
    if (oColumn.iNodeCount == 0 || oColumn.iFirstNode >= n || oColumn.iNodeCount > n - oColumn.iFirstNode) return false;
  }
  if (n > 0 && aLookup.IsEmpty()) return false;
  for (unsigned int c = 0; c < aClusters.GetCount(); ++c) {
    auto const& aList = aClusters[c].aNodes;
    for (unsigned int i = 0; i < aList.GetCount(); ++i) {
      if (aList[i] >= n) return false;
    }
  }
  for (unsigned int i = 0; i < n; ++i) {
    if (aNodes[i].iCluster != kNone && aNodes[i].iCluster >= aClusters.GetCount()) return false;
  }
  return true;
}

bool SceneNavigationManager::Load(File& oFile) {
  aNodes.RemoveAll();
  aOpenList.RemoveAll();
  if (oFile.GetBytesLeft() == 0) {
    // An empty section: a scene saved without a graph.
    aLookup.RemoveAll();
    aClusters.RemoveAll();
    return true;
  }
  unsigned char iVersion = 0;
  oFile >> iVersion;
  float fStoredPrecision = fPrecision;
  if (iVersion > 2) oFile >> fStoredPrecision;
  unsigned int iNodeCount = 0;
  oFile >> iNodeCount;
  // A spacing that is no positive number would make every node one cell, or none.
  bool bFits = fStoredPrecision > 0.0f && std::isfinite(fStoredPrecision);
  if (bFits) fPrecision = fStoredPrecision;
  bFits = bFits && Fits(oFile, iNodeCount, NodeRecordSize(iVersion)) && aNodes.Reserve(iNodeCount);
  for (unsigned int i = 0; bFits && i < iNodeCount; ++i) {
    Node oNode{};
    oFile >> oNode.iFlags >> oNode.vPosition;
    oNode.iFlags &= static_cast<unsigned short>(~(kNodeFlagInUse | kNodeFlagDisabled));
    for (unsigned int d = 0; d < kDirectionCount; ++d) oNode.aLinks[d] = kNone;
    for (unsigned int d = 0; d < 4; ++d) oFile >> oNode.aLinks[d];
    if (iVersion > 3) {
      for (unsigned int d = 4; d < kDirectionCount; ++d) oFile >> oNode.aLinks[d];
    }
    oNode.iCluster = kNone;
    if (iVersion > 5) oFile >> oNode.iCluster;
    oNode.iParent = kNone;
    aNodes.Add(oNode);
  }
  aLookup.RemoveAll();
  if (bFits && iVersion > 1) {
    unsigned int iEntries = 0;
    oFile >> iEntries;
    bFits = Fits(oFile, iEntries, 12) && aLookup.Reserve(iEntries);
    for (unsigned int i = 0; bFits && i < iEntries; ++i) {
      NodeLookupInfo oColumn{};
      oFile >> oColumn.x >> oColumn.iFirstNode >> oColumn.iNodeCount;
      aLookup.Add(oColumn);
    }
  }
  if (bFits && iVersion > 5) {
    aClusters.RemoveAll();
    unsigned int iClusters = 0;
    oFile >> iClusters;
    bFits = Fits(oFile, iClusters, 4) && aClusters.Reserve(iClusters);
    for (unsigned int c = 0; bFits && c < iClusters; ++c) {
      unsigned int iCount = 0;
      oFile >> iCount;
      if (aClusters.AddEmpty(1, true) == Array<NodeClusterInfo>::kInvalidIndex) {
        bFits = false;
        break;
      }
      auto& aList = aClusters.GetLast().aNodes;
      bFits = Fits(oFile, iCount, 4) && aList.Reserve(iCount);
      for (unsigned int i = 0; bFits && i < iCount; ++i) {
        unsigned int iNode = kNone;
        oFile >> iNode;
        aList.Add(iNode);
      }
    }
  }
  if (!bFits || oFile.HasReadPastEnd()) {
    Log::Warning(kLogCategoryLoadSave, "Navigation record is truncated or malformed: the scene has no navigation graph");
    aNodes.RemoveAll();
    aLookup.RemoveAll();
    aClusters.RemoveAll();
    return true;
  }
  if (iVersion < 6) {
    Remesh();
    return true;
  }
  bool const bLinksIntact = CheckIntegrity(false);
  if (!bLinksIntact || !AreTablesInRange()) {
    Log::Warning(kLogCategoryLoadSave,
                 "Navigation record holds links, columns or clusters out of range: they are rebuilt");
    CheckIntegrity(true);
    BuildLookupTable();
    BuildClusterTable();
  }
  return true;
}

bool SceneNavigationManager::Save(File& oFile) const {
  oFile << kFileVersion << fPrecision << aNodes.GetCount();
  for (unsigned int i = 0; i < aNodes.GetCount(); ++i) {
    Node const& oNode = aNodes[i];
    oFile << oNode.iFlags << oNode.vPosition;
    for (unsigned int iLink : oNode.aLinks) oFile << iLink;
    oFile << oNode.iCluster;
  }
  oFile << aLookup.GetCount();
  for (unsigned int i = 0; i < aLookup.GetCount(); ++i) {
    oFile << aLookup[i].x << aLookup[i].iFirstNode << aLookup[i].iNodeCount;
  }
  oFile << aClusters.GetCount();
  for (unsigned int c = 0; c < aClusters.GetCount(); ++c) {
    auto const& aList = aClusters[c].aNodes;
    oFile << aList.GetCount();
    for (unsigned int i = 0; i < aList.GetCount(); ++i) oFile << aList[i];
  }
  return true;
}

}  // namespace Veldra::EngineCore
