#pragma once
// Navigation records made by hand, as packs carry them: the tests of the graph, of the controller, of
// the `navigation` package and the benchmark build their graphs by loading a version-5 record of bare
// node positions, which the loader rebuilds (links, borders, lookup and clusters) as any old record.

#include <vector>

#include "HighLevel/Scene/SceneNavigationManager.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore::NavigationTesting {

constexpr unsigned int kNone = SceneNavigationManager::kNone;

// The nodes of a w x d grid at height y, x in the outer loop: (i * p, y, k * p).
inline std::vector<Vector3> Grid(unsigned int w, unsigned int d, float p = 1.0f, float y = 0.0f) {
  std::vector<Vector3> aPoints;
  for (unsigned int i = 0; i < w; ++i) {
    for (unsigned int k = 0; k < d; ++k) aPoints.emplace_back(static_cast<float>(i) * p, y, static_cast<float>(k) * p);
  }
  return aPoints;
}

// A record of version 3, 4 or 5: the positions with every link none, no lookup entry.
inline File OldRecord(std::vector<Vector3> const& aPoints, float fPrecision = 1.0f, unsigned char iVersion = 5) {
  File oFile;
  oFile.GetStream().Reserve(static_cast<unsigned int>(16 + aPoints.size() * 46));
  oFile << iVersion << fPrecision << static_cast<unsigned int>(aPoints.size());
  for (Vector3 const& v : aPoints) {
    oFile << static_cast<unsigned short>(0) << v;
    for (int d = 0; d < (iVersion > 3 ? 8 : 4); ++d) oFile << kNone;
  }
  oFile << 0u;
  oFile.Goto(0);
  return oFile;
}

// The graph the loader rebuilds from those positions.
inline void LoadGraph(SceneNavigationManager& oGraph, std::vector<Vector3> const& aPoints, float fPrecision = 1.0f) {
  File oFile = OldRecord(aPoints, fPrecision);
  oGraph.Load(oFile);
}

}  // namespace Veldra::EngineCore::NavigationTesting

namespace Veldra::EngineCore::NavigationTesting {

// One node of a version-6 record, every field as stored.
struct StoredNode {
  Vector3 v;
  unsigned int aLinks[8] = {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone};
  unsigned int iCluster = kNone;
  unsigned short iFlags = 0;
};

struct StoredColumn {
  float x;
  unsigned int iFirst;
  unsigned int iCount;
};

inline File Record6(std::vector<StoredNode> const& aNodes, std::vector<StoredColumn> const& aColumns,
                    std::vector<std::vector<unsigned int>> const& aClusters, float fPrecision = 1.0f) {
  File oFile;
  oFile << static_cast<unsigned char>(6) << fPrecision << static_cast<unsigned int>(aNodes.size());
  for (StoredNode const& oNode : aNodes) {
    oFile << oNode.iFlags << oNode.v;
    for (unsigned int iLink : oNode.aLinks) oFile << iLink;
    oFile << oNode.iCluster;
  }
  oFile << static_cast<unsigned int>(aColumns.size());
  for (StoredColumn const& oColumn : aColumns) oFile << oColumn.x << oColumn.iFirst << oColumn.iCount;
  oFile << static_cast<unsigned int>(aClusters.size());
  for (auto const& aList : aClusters) {
    oFile << static_cast<unsigned int>(aList.size());
    for (unsigned int i : aList) oFile << i;
  }
  oFile.Goto(0);
  return oFile;
}

}  // namespace Veldra::EngineCore::NavigationTesting
