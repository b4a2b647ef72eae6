// Building the navigation graph: shape objects sampled with vertical rays on the precision's grid,
// and the rebuild that sorts, merges, links, marks borders and rebuilds the tables, logging each step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/NavigationTesting.h"
#include "HighLevel/Scene/SceneNavigationManager.h"
#include "HighLevel/Scene/SceneTesting.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {
namespace {

using namespace NavigationTesting;

// Builds navigation graphs and checks the nodes, links, borders, clusters and log lines that come
// out. One test samples real floor meshes placed in a scene, adding and removing objects on the
// same graph step by step, so each count it expects rests on the steps before. The others give
// LoadGraph a list of points and look at the merging, linking and cluster order of the rebuilt
// graph. This counter is shared between the tests and the editor callback, and is set to zero
// before each scene test.
int gRefreshCount = 0;
// The callback is a plain function with no object passed to it, which is why the count lives
// outside the fixture.
void CountRefresh() { ++gRefreshCount; }

class SceneNavigationManagerBuildingTest : public SceneTesting::SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    gRefreshCount = 0;
    oKernel.SetRefreshEditorUICallback(&CountRefresh);
  }
  // The callback goes first, so nothing released afterwards can reach it. The meshes and shapes
  // are the fixture's own references and are given back before the base class takes the scene and
  // kernel down.
  void TearDown() override {
    oKernel.SetRefreshEditorUICallback(nullptr);
    for (GFXMesh* p : aMeshes) p->Release();
    for (Object* p : aShapes) p->Release();
    SceneTest::TearDown();
  }

  // A shape whose mesh is a horizontal square of that size centred at the point, facing up.
  Object* MakeFloor(Vector3 const& vCentre, float fSize) {
    // The number of meshes so far makes the name, Floor0 and then Floor1, so that two floors do
    // not ask the factory for the same named resource.
    auto* pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreatePersistantResource(
        Resource::kTypeMesh, ("Floor" + std::to_string(aMeshes.size())).c_str()));
    EXPECT_NE(pMesh, nullptr);
    aMeshes.push_back(pMesh);
    GFXMeshSubset* pSubset = pMesh->CreateSubset();
    // The axes are passed as z and then x, whose cross product is +y, the upward direction.
    EXPECT_TRUE(GFXMeshGenerator::GetInstance()->GeneratePlane(pSubset, Vector3(0.0f), Vector3(0.0f, 0.0f, 1.0f),
                                                                Vector3(1.0f, 0.0f, 0.0f), fSize, fSize, fSize));
    pMesh->ComputeBoundingVolumes();
    Object* pObject = MakeObject(Object::kTypeShape);
    aShapes.push_back(pObject);
    EXPECT_TRUE(pObject->GetShapeAttributes()->CreateMeshInstance(pMesh));
    pObject->GetTransform().SetTranslation(vCentre, Transform::kSpaceParent);
    // The object is updated after it has been moved and before the graph samples it, so that the
    // move is taken into account.
    pObject->Update(true);
    return pObject;
  }

  // Keeps the messages that begin with the navigation prefix, in the order logged, so other kernel
  // messages cannot disturb the comparison. rfind with position 0 only tests the beginning of the
  // string.
  static std::vector<std::string> NavigationLines() {
    std::vector<std::string> aLines;
    for (std::string const& s : KernelTesting::gMessages) {
      if (s.rfind("1:Navigation mesh", 0) == 0) aLines.push_back(s);
    }
    return aLines;
  }

  SceneNavigationManager& Graph() { return *pScene->GetNavigationManager(); }

  std::vector<GFXMesh*> aMeshes;
  std::vector<Object*> aShapes;
};

TEST_F(SceneNavigationManagerBuildingTest, AFlatPlaneGivesANodePerGridPointLinkedToItsNeighbours) {
  // -0.5 to 9.5 on both axes: the grid lines 0 to 9.
  Object* pFloor = MakeFloor(Vector3(4.5f, 2.0f, 4.5f), 10.0f);
  KernelTesting::gMessages.clear();
  ASSERT_TRUE(Graph().Add(pFloor));
  std::vector<std::string> const aExpected = {
      "1:Navigation mesh : adding object...",          "1:Navigation mesh : object added",
      "1:Navigation mesh : sorting nodes...",          "1:Navigation mesh : sorted nodes in 0s",
      "1:Navigation mesh : cleaning nodes...",         "1:Navigation mesh : cleaned nodes in 0s",
      "1:Navigation mesh : connecting nodes...",       "1:Navigation mesh : connected nodes in 0s",
      "1:Navigation mesh : finding border nodes...",   "1:Navigation mesh : found border nodes in 0s",
      "1:Navigation mesh : building lookup table...",  "1:Navigation mesh : built lookup table in 0s",
      "1:Navigation mesh : building clusters table...", "1:Navigation mesh : built clusters table in 0s",
      "1:Navigation mesh : checking integrity...",     "1:Navigation mesh : checked integrity in 0s",
      "1:Navigation mesh updated : 100 nodes (7Ko+0Ko)"};
  EXPECT_EQ(NavigationLines(), aExpected);
  // Eight steps log a line before and a line after, which makes 16, and the closing summary is the
  // seventeenth.
  EXPECT_EQ(gRefreshCount, 17) << "the editor is refreshed after every step's message";

  SceneNavigationManager& oGraph = Graph();
  ASSERT_EQ(oGraph.GetNodeCount(), 100u);
  ASSERT_EQ(oGraph.GetClusterCount(), 1u);
  EXPECT_EQ(oGraph.GetLookupEntryCount(), 10u);
  for (unsigned int i = 0; i < 100; ++i) {
    Vector3 const& v = oGraph.GetNodePositionAt(i);
    // Nodes are sorted by x and then by z, so node 37 stands at x = 3, z = 7. Ten columns of ten
    // nodes also explain the ten lookup entries.
    EXPECT_TRUE(v.IsEqualTo(Vector3(static_cast<float>(i / 10), 2.0f, static_cast<float>(i % 10)), 1e-4f)) << i;
    bool const bRing = i / 10 == 0 || i / 10 == 9 || i % 10 == 0 || i % 10 == 9;
    EXPECT_EQ(oGraph.IsNodeOnBorderAt(i), bRing) << i;
    unsigned int iLinks = 0;
    // Each comparison adds 0 or 1, giving the number of directions that have a link. Only the 64
    // inner nodes must have all eight.
    for (unsigned int d = 0; d < 8; ++d) iLinks += oGraph.GetNodeConnectedNodeIndex(i, d) != kNone;
    if (!bRing) EXPECT_EQ(iLinks, 8u) << i;
  }
  // East is +x, one whole column of ten further on; south is +z, the next index; north of row 0
  // there is nothing.
  EXPECT_EQ(oGraph.GetNodeEConnectedNodeAt(0), 10u);
  EXPECT_EQ(oGraph.GetNodeSConnectedNodeAt(0), 1u);
  EXPECT_EQ(oGraph.GetNodeNConnectedNodeAt(0), kNone);

  // The same object again: cleaning removes the duplicates.
  ASSERT_TRUE(Graph().Add(pFloor));
  EXPECT_EQ(oGraph.GetNodeCount(), 100u);
  EXPECT_EQ(oGraph.GetNodePositionAt(99).x, 9.0f);

  // A raised floor over part of it: its nodes, and those of the lower floor below them, go with it.
  Object* pUpper = MakeFloor(Vector3(2.0f, 5.0f, 2.0f), 3.0f);  // 0.5 to 3.5: lines 1 to 3
  ASSERT_TRUE(Graph().Add(pUpper));
  EXPECT_EQ(oGraph.GetNodeCount(), 109u);
  EXPECT_EQ(oGraph.GetClusterCount(), 2u) << "3 apart in height: not linked";
  ASSERT_TRUE(Graph().Remove(pUpper));
  // Removal takes the 9 upper nodes and the 9 beneath them: 109 - 18 = 91, fewer than before the
  // upper floor was added.
  EXPECT_EQ(oGraph.GetNodeCount(), 91u);

  for (unsigned int i = 0; i < oGraph.GetNodeCount(); ++i) oGraph.SetNodeSelectedAt(i, oGraph.GetNodePositionAt(i).x == 0.0f);
  ASSERT_TRUE(Graph().RemoveSelection());
  EXPECT_EQ(oGraph.GetNodeCount(), 81u);

  Object* pDummy = AddNew(0);
  EXPECT_FALSE(Graph().Add(pDummy)) << "no shape";
  EXPECT_FALSE(Graph().Remove(pDummy));
}

TEST_F(SceneNavigationManagerBuildingTest, FloorsOfOneCellMergeUnder1Point6PrecisionsAndPlatformsLinkUnderOne) {
  struct Case {
    float fGap;
    unsigned int iNodes;
  };
  // Running both precisions shows that the limits scale with the spacing: a gap of 1.5 is 1.5
  // units in the first pass and 0.75 in the second, and merges in both.
  for (float fPrecision : {1.0f, 0.5f}) {
    for (Case c : {Case{1.0f, 1}, Case{1.5f, 1}, Case{2.0f, 2}}) {
      SceneNavigationManager oGraph;
      LoadGraph(oGraph, {Vector3(0.0f), Vector3(0.0f, c.fGap * fPrecision, 0.0f)}, fPrecision);
      EXPECT_EQ(oGraph.GetNodeCount(), c.iNodes) << c.fGap << " precisions apart";
      // Within a cell the highest node comes first, so index 0 is the upper one whether or not the
      // two were merged.
      EXPECT_EQ(oGraph.GetNodePositionAt(0).y, c.fGap * fPrecision) << "the upper node survives";
    }
    for (float fHeight : {0.9f, 1.1f}) {
      std::vector<Vector3> aPoints = Grid(3, 3, fPrecision);
      // The second platform is moved three columns along x, which sets it directly beside the
      // first. Together they have six columns of three nodes, and only the height between columns
      // 2 and 3 varies.
      for (Vector3 const& v : Grid(3, 3, fPrecision, fHeight * fPrecision)) aPoints.push_back(v + Vector3(3.0f * fPrecision, 0.0f, 0.0f));
      SceneNavigationManager oGraph;
      LoadGraph(oGraph, aPoints, fPrecision);
      ASSERT_EQ(oGraph.GetNodeCount(), 18u);
      bool const bLinked = fHeight < 1.0f;
      EXPECT_EQ(oGraph.GetClusterCount(), bLinked ? 1u : 2u) << fHeight;
      // Node 7 is column 2, row 1 and node 10 is column 3, row 1, so they face each other across
      // the step. The link must be there or missing in both directions.
      EXPECT_EQ(oGraph.GetNodeEConnectedNodeAt(7), bLinked ? 10u : kNone) << fHeight;
      EXPECT_EQ(oGraph.GetNodeWConnectedNodeAt(10), bLinked ? 7u : kNone) << fHeight;
    }
  }
}

// The flood of a cluster gives the depth-first pre-order of the links in direction order.
void FloodReference(SceneNavigationManager const& oGraph, unsigned int iNode, std::vector<int>& aCluster,
                    std::vector<unsigned int>& aOrder) {
  for (unsigned int d = 0; d < 8; ++d) {
    unsigned int const iLink = oGraph.GetNodeConnectedNodeIndex(iNode, d);
    if (iLink == kNone || aCluster[iLink] >= 0) continue;
    // The node is marked before the descent, so a loop in the links cannot list it twice.
    aCluster[iLink] = 0;
    aOrder.push_back(iLink);
    FloodReference(oGraph, iLink, aCluster, aOrder);
  }
}

TEST_F(SceneNavigationManagerBuildingTest, ClustersListTheirNodesInDepthFirstPreOrderEvenOnALongCorridor) {
  std::vector<Vector3> aPoints = Grid(5, 4);
  aPoints.erase(aPoints.begin() + 6);
  // The second erase counts in the list already shortened, so it takes what was point 14. The 18
  // points left have two holes, which make the flood turn and come back.
  aPoints.erase(aPoints.begin() + 13);
  SceneNavigationManager oGraph;
  LoadGraph(oGraph, aPoints);
  ASSERT_EQ(oGraph.GetClusterCount(), 1u);
  std::vector<int> aCluster(oGraph.GetNodeCount(), -1);
  // FloodReference lists only the nodes it reaches through a link, so the starting node is entered
  // and marked by hand.
  std::vector<unsigned int> aExpected = {0};
  aCluster[0] = 0;
  FloodReference(oGraph, 0, aCluster, aExpected);
  auto const& aList = oGraph.GetClusterAt(0).aNodes;
  EXPECT_EQ(std::vector<unsigned int>(aList.GetData(), aList.GetData() + aList.GetCount()), aExpected);

  // Each node of a corridor is one level deeper than the last: a recursion per node would overflow.
  constexpr unsigned int kLength = 200000;
  SceneNavigationManager oCorridor;
  LoadGraph(oCorridor, Grid(kLength, 1));
  ASSERT_EQ(oCorridor.GetNodeCount(), kLength);
  ASSERT_EQ(oCorridor.GetClusterCount(), 1u);
  EXPECT_EQ(oCorridor.GetClusterAt(0).aNodes.GetCount(), kLength);
  // With a single row there is one way forward from node 0, so the pre-order is the index order.
  // The recursive reference is not used for a corridor of this length.
  EXPECT_EQ(oCorridor.GetClusterAt(0).aNodes[kLength - 1], kLength - 1);
}

}  // namespace
}  // namespace Veldra::EngineCore
