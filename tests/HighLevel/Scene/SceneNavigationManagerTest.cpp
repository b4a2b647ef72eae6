// The navigation graph: nearest-node and random queries, enabling nodes, normals, A* paths and their
// rolling marks, and the navigation record (round trip, old records rebuilt, damaged records
// repaired or refused).

#include "HighLevel/Scene/SceneNavigationManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "HighLevel/Scene/NavigationTesting.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Math.h"

namespace Veldra::EngineCore {
namespace {

using namespace NavigationTesting;
using KernelTesting::CountOf;
using KernelTesting::gWarnings;

using SceneNavigationManagerTest = KernelTesting::KernelTest;

// Checks the graph's queries, its path search and its stored record on small graphs whose node
// numbers can be worked out by hand. Most graphs come from a list of points through LoadGraph,
// which leaves the nodes sorted by x, then z, then from the highest down. Tests of damaged data
// write the record field by field and load it. This helper runs one search into an empty path,
// checks whether a route was to be found, and returns the nodes from goal to start. A failed
// search is expected to return an empty list.
std::vector<unsigned int> Path(SceneNavigationManager& oGraph, unsigned int iStart, unsigned int iGoal, bool bFound = true) {
  SceneNavigationManager::Path aPath;
  EXPECT_EQ(oGraph.FindPath(iStart, iGoal, aPath), bFound) << iStart << " -> " << iGoal;
  return std::vector<unsigned int>(aPath.GetData(), aPath.GetData() + aPath.GetCount());
}

// Takes the bytes from the beginning of the stream, whatever the current position of the file, so
// it can be used right after saving or loading.
std::string BytesOf(File const& oFile) {
  return std::string(reinterpret_cast<char const*>(oFile.GetStream().GetDataAt(0)), oFile.GetLength());
}

TEST_F(SceneNavigationManagerTest, TheLookupTableChoosesTheColumnTheRowAndTheHeightOfACell) {
  SceneNavigationManager oGraph;
  LoadGraph(oGraph, Grid(3, 3));  // node i * 3 + k at (i, 0, k)
  ASSERT_EQ(oGraph.GetNodeCount(), 9u);
  ASSERT_EQ(oGraph.GetLookupEntryCount(), 3u);
  struct Case {
    Vector3 vPoint;
    unsigned int iExpected;
    char const* pWhy;
  };
  // A query first picks a column by x and then a row in it by z. Ties go opposite ways: x = 0.5
  // takes the right-hand column, so node 3, while z = 1.5 takes the lower row, so node 7 and not
  // 8.
  Case const aCases[] = {
      {Vector3(-5.0f, 0.0f, 1.0f), 1, "left of every column: column 0"},
      {Vector3(9.0f, 0.0f, 2.0f), 8, "right of every column: the last"},
      {Vector3(0.5f, 0.0f, 0.0f), 3, "halfway between two columns: the right-hand one"},
      {Vector3(0.4f, 0.0f, 0.0f), 0, "nearer the left column"},
      {Vector3(1.0f, 0.0f, -3.0f), 3, "before the column's first row"},
      {Vector3(1.0f, 0.0f, 7.0f), 5, "past its last row"},
      {Vector3(2.0f, 0.0f, 1.4f), 7, "bisection, nearer the lower row"},
      {Vector3(2.0f, 0.0f, 1.6f), 8, "bisection, nearer the upper row"},
      {Vector3(2.0f, 0.0f, 1.5f), 7, "bisection, halfway between rows: the lower one"},
  };
  for (Case const& c : aCases) EXPECT_EQ(oGraph.FindNearestNodeUsingLookupTable(c.vPoint), c.iExpected) << c.pWhy;

  // One cell holding heights 10, 5 and 0, stored from the highest down.
  SceneNavigationManager oCell;
  // The heights are far enough apart for all three nodes to survive the merging. They are given
  // out of order, which shows that the graph sorts them itself.
  LoadGraph(oCell, {Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, 5.0f, 0.0f)});
  ASSERT_EQ(oCell.GetNodeCount(), 3u);
  EXPECT_EQ(oCell.GetNodePositionAt(0).y, 10.0f);
  // From a height of 4 the node at 5 is 1 away, the one at 0 is 4 away and the one at 10 is 6
  // away.
  EXPECT_EQ(oCell.FindNearestNodeUsingLookupTable(Vector3(0.0f, 4.0f, 0.0f)), 1u) << "the node at 5";
  EXPECT_EQ(oCell.GetNodePositionAt(1).y, 5.0f);
  // The same cell between two rows of its column: bisection lands on the cell's first node, the
  // highest, and the heights after it are searched.
  SceneNavigationManager oStack;
  // All five nodes share one column: node 0 at z = 0, nodes 1 to 3 at z = 1 with heights 10, 5 and
  // 0, and node 4 at z = 2. The answer must be node 2, neither the first of its cell nor the
  // nearest row's edge.
  LoadGraph(oStack, {Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), Vector3(0.0f, 10.0f, 1.0f),
                     Vector3(0.0f, 5.0f, 1.0f), Vector3(0.0f, 0.0f, 2.0f)});
  ASSERT_EQ(oStack.GetNodeCount(), 5u);
  ASSERT_EQ(oStack.GetNodePositionAt(1).y, 10.0f);
  EXPECT_EQ(oStack.FindNearestNodeUsingLookupTable(Vector3(0.0f, 4.0f, 1.0f)), 2u) << "the node at 5";
  EXPECT_EQ(SceneNavigationManager().FindNearestNode(Vector3(0.0f)), kNone);
}

TEST_F(SceneNavigationManagerTest, ADisabledAnswerFallsBackToTheNearestEnabledNode) {
  SceneNavigationManager oGraph;
  LoadGraph(oGraph, Grid(3, 3));
  Vector3 const vCentre(1.0f, 0.0f, 1.0f);
  EXPECT_EQ(oGraph.FindNearestNode(vCentre), 4u);
  oGraph.SetNodeDisabledAt(4, true);
  EXPECT_EQ(oGraph.FindNearestNodeUsingLookupTable(vCentre), 4u) << "the table does not skip disabled nodes";
  // Nodes 1, 3, 5 and 7 are all one step from the centre. The table is only a first guess here;
  // its answer is disabled, so another node has to be found.
  EXPECT_EQ(oGraph.FindNearestNode(vCentre), 1u) << "four at distance 1: the lowest index";
  EXPECT_EQ(oGraph.FindNearestNodeInCluster(vCentre, 0), 1u);
  EXPECT_EQ(oGraph.FindNearestNodeInCluster(vCentre, 1), kNone) << "no such cluster";
  // The box reaches from -1 to 3 and so covers the whole grid, leaving no enabled node to answer
  // with.
  oGraph.EnableNodesInBox(Box(Vector3(-1.0f), Vector3(3.0f)), false);
  EXPECT_EQ(oGraph.FindNearestNode(vCentre), kNone);
  EXPECT_EQ(oGraph.FindNearestNodeInCluster(vCentre, 0), kNone);
  Vector3 vPoint;
  EXPECT_FALSE(oGraph.FindNearestPoint(vCentre, vPoint));
}

TEST_F(SceneNavigationManagerTest, EnablingInABoxIncludesNodesOnItsFaces) {
  SceneNavigationManager oGraph;
  LoadGraph(oGraph, Grid(3, 3));
  // The box has no thickness in height and its sides run exactly through the nodes. Nodes 0, 1, 3
  // and 4 lie on its corners and still count as inside.
  oGraph.EnableNodesInBox(Box(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 1.0f)), false);
  std::set<unsigned int> aDisabled;
  for (unsigned int i = 0; i < oGraph.GetNodeCount(); ++i) {
    if (oGraph.IsNodeDisabledAt(i)) aDisabled.insert(i);
  }
  EXPECT_EQ(aDisabled, (std::set<unsigned int>{0, 1, 3, 4}));
  // This box is a vertical line at x = 1, z = 1 and holds node 4 alone. Nodes outside a box keep
  // their state, so node 0 remains disabled.
  oGraph.EnableNodesInBox(Box(Vector3(1.0f, -1.0f, 1.0f), Vector3(1.0f, 1.0f, 1.0f)), true);
  EXPECT_FALSE(oGraph.IsNodeDisabledAt(4));
  EXPECT_TRUE(oGraph.IsNodeDisabledAt(0));
}

TEST_F(SceneNavigationManagerTest, NormalsOfFlatAndIsolatedNodesPointUpAndTheNearestPointLiesOnALink) {
  SceneNavigationManager oGraph;
  LoadGraph(oGraph, Grid(3, 3));
  Vector3 const vFlat = oGraph.GetNodeNormalVector(4);
  EXPECT_TRUE(vFlat.IsEqualTo(Vector3(0.0f, 1.0f, 0.0f), 1e-6f)) << vFlat.x << " " << vFlat.y << " " << vFlat.z;
  EXPECT_TRUE(oGraph.GetNodeNormalVector(0).IsEqualTo(Vector3(0.0f, 1.0f, 0.0f), 1e-6f)) << "a corner: one pair";

  SceneNavigationManager oSlope;  // rising along x: the normal leans back toward -x
  // The ground rises 0.5 per unit of x. The exact normal of such a plane is about (-0.45, 0.89,
  // 0), well within the loose limits below.
  LoadGraph(oSlope, {Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, 2), Vector3(1, 0.5f, 0), Vector3(1, 0.5f, 1),
                     Vector3(1, 0.5f, 2), Vector3(2, 1, 0), Vector3(2, 1, 1), Vector3(2, 1, 2)});
  Vector3 const vSlope = oSlope.GetNodeNormalVector(4);
  EXPECT_LT(vSlope.x, -0.1f);
  EXPECT_GT(vSlope.y, 0.8f);

  SceneNavigationManager oAlone;
  LoadGraph(oAlone, {Vector3(3.0f, 2.0f, 1.0f)});
  // With no links there is nothing to compute a slope from, so the answer is exactly straight up.
  EXPECT_TRUE(oAlone.GetNodeNormalVector(0) == Vector3(0.0f, 1.0f, 0.0f));

  Vector3 vPoint;
  // The query floats 2 above the grid. The result drops onto the link at height 0 and keeps x =
  // 0.3, where the nearest node alone would have given x = 0.
  ASSERT_TRUE(oGraph.FindNearestPoint(Vector3(0.3f, 2.0f, 0.0f), vPoint));
  EXPECT_TRUE(vPoint.IsEqualTo(Vector3(0.3f, 0.0f, 0.0f), 1e-6f)) << "on the link from node 0 to node 3";
}

TEST_F(SceneNavigationManagerTest, RandomDrawsReachEveryNodeTheLastIncluded) {
  SceneNavigationManager oEmpty;
  EXPECT_EQ(oEmpty.FindRandomNode(), kNone);
  // An index that names no cluster is answered with kNone, also when the graph is empty.
  EXPECT_EQ(oEmpty.FindRandomNodeInCluster(kNone), kNone);
  SceneNavigationManager oOne;
  LoadGraph(oOne, {Vector3(0.0f)});
  SceneNavigationManager oTwo;
  LoadGraph(oTwo, {Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f)});
  ASSERT_EQ(oTwo.GetClusterCount(), 1u);
  // A fixed seed makes the 200 draws the same on every run.
  Math::SetRandomSeed(7);
  std::set<unsigned int> aAll, aInCluster;
  for (int i = 0; i < 200; ++i) {
    // With a single node the draw has a range of one, and any result other than 0 would lie
    // outside the graph.
    EXPECT_EQ(oOne.FindRandomNode(), 0u);
    aAll.insert(oTwo.FindRandomNode());
    aInCluster.insert(oTwo.FindRandomNodeInCluster(0));
  }
  // The sets hold the distinct results. A draw that left out the last node would leave only 0 in
  // them, and one that went past it would add a third value.
  EXPECT_EQ(aAll, (std::set<unsigned int>{0, 1}));
  EXPECT_EQ(aInCluster, (std::set<unsigned int>{0, 1}));
  EXPECT_EQ(oTwo.FindRandomNodeInCluster(1), kNone);
}

TEST_F(SceneNavigationManagerTest, PathsRunFromTheGoalBackToTheStart) {
  SceneNavigationManager oPair;
  LoadGraph(oPair, {Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f)});
  SceneNavigationManager::Path aPath;
  // An entry put in beforehand shows that FindPath adds to the caller's path and does not clear
  // it. The same path is used for the next search, which therefore ends with 99, 1, 0.
  aPath.Add(99);
  EXPECT_TRUE(oPair.FindPath(1, 1, aPath));
  EXPECT_EQ(aPath.GetCount(), 1u) << "start = goal appends nothing";
  ASSERT_TRUE(oPair.FindPath(0, 1, aPath));
  ASSERT_EQ(aPath.GetCount(), 3u);
  EXPECT_EQ(aPath[1], 1u);
  EXPECT_EQ(aPath[2], 0u);

  SceneNavigationManager oGrid;
  LoadGraph(oGrid, Grid(3, 3));
  // Nodes 0, 4 and 8 stand at (0, 0), (1, 1) and (2, 2), so two diagonal steps reach the corner.
  EXPECT_EQ(Path(oGrid, 0, 8), (std::vector<unsigned int>{8, 4, 0})) << "along the diagonal";
  EXPECT_EQ(Path(oGrid, 0, 2), (std::vector<unsigned int>{2, 1, 0}));

  // On a 4 x 4 grid with one node disabled (node i stands at x = i / 4, z = i % 4), the route taken
  // shows how the open list treats a cheaper way and equal scores.
  struct Detour {
    unsigned int iDisabled, iStart, iGoal;
    std::vector<unsigned int> aPath;
    char const* pWhat;
  };
  // In the first case two diagonals bring the search to node 6 at a length of about 2.83, while
  // the way through node 5 takes 2, so the parent has to be replaced while the node is still open.
  // In the second the ways through nodes 4 and 6 are equally long, and the order of equal scores
  // decides. In the third the expected route, two straight steps and a diagonal, is the only
  // shortest one.
  Detour const aDetours[] = {
      {2, 4, 3, {3, 6, 5, 4}, "(1, 2), opened from (0, 1) by a diagonal, is reached cheaper from (1, 1)"},
      {5, 1, 9, {9, 6, 1}, "a node appended rises above a parent of equal score"},
      {6, 0, 7, {7, 2, 1, 0}, "sifting down passes a child of equal score"},
  };
  for (Detour const& c : aDetours) {
    SceneNavigationManager oDetour;
    LoadGraph(oDetour, Grid(4, 4));
    oDetour.SetNodeDisabledAt(c.iDisabled, true);
    EXPECT_EQ(Path(oDetour, c.iStart, c.iGoal), c.aPath) << c.pWhat;
  }

  SceneNavigationManager oCorridor;
  LoadGraph(oCorridor, Grid(5, 1));
  EXPECT_EQ(Path(oCorridor, 0, 4), (std::vector<unsigned int>{4, 3, 2, 1, 0}));
  // Node 4 is reached only through node 3, so disabling that one cuts off the goal even though
  // both ends are enabled and in the same cluster.
  oCorridor.SetNodeDisabledAt(3, true);
  EXPECT_TRUE(Path(oCorridor, 0, 4, false).empty()) << "the goal's only link leads from a disabled node";
  // The in-use flag is kept on the node but does not block a search, unlike the disabled flag.
  oCorridor.SetNodeInUseAt(1, true);
  EXPECT_EQ(Path(oCorridor, 0, 2), (std::vector<unsigned int>{2, 1, 0})) << "in use does not matter";

  SceneNavigationManager oApart;
  // The two points are five units apart, too far for a link, so each forms a cluster of its own
  // and no route exists.
  LoadGraph(oApart, {Vector3(0.0f), Vector3(5.0f, 0.0f, 0.0f)});
  EXPECT_EQ(oApart.GetClusterCount(), 2u);
  EXPECT_TRUE(Path(oApart, 0, 1, false).empty());
}

TEST_F(SceneNavigationManagerTest, MarksRollForwardAndAreClearedOnceEvery126Searches) {
  SceneNavigationManager oGraph;
  LoadGraph(oGraph, Grid(5, 1));
  EXPECT_EQ(oGraph.GetOpenMark(), 2);
  EXPECT_EQ(oGraph.GetClosedMark(), 3);
  for (int i = 0; i < 125; ++i) Path(oGraph, 0, 4);
  // Each search moves both marks up by 2 before it starts: 2 + 125 * 2 = 252. Marks of earlier
  // searches thus no longer match and need no clearing.
  EXPECT_EQ(oGraph.GetOpenMark(), 252);
  EXPECT_EQ(oGraph.GetClosedMark(), 253);
  // Node 3 was expanded and carries the closed mark. The goal still has the open mark, because the
  // search ends on reaching it.
  EXPECT_EQ(oGraph.GetNodeMarkAt(3), 253);
  EXPECT_EQ(oGraph.GetNodeMarkAt(4), 252);
  // The 126th search would use 254 and 255. Instead the marks start again at 2 and 3 and every
  // node is cleared first, as old marks could otherwise match the numbers when they come round
  // again.
  EXPECT_EQ(Path(oGraph, 0, 1), (std::vector<unsigned int>{1, 0}));
  EXPECT_EQ(oGraph.GetOpenMark(), 2);
  EXPECT_EQ(oGraph.GetClosedMark(), 3);
  EXPECT_EQ(oGraph.GetNodeMarkAt(0), 3);
  EXPECT_EQ(oGraph.GetNodeMarkAt(1), 2);
  EXPECT_EQ(oGraph.GetNodeMarkAt(3), 0) << "cleared, not reached this time";
  EXPECT_EQ(oGraph.GetNodeMarkAt(4), 0);
  EXPECT_EQ(Path(oGraph, 4, 0), (std::vector<unsigned int>{0, 1, 2, 3, 4}));
  oGraph.Clear();
  // The search just before had moved the open mark to 4, so the 2 here is the work of Clear.
  EXPECT_EQ(oGraph.GetOpenMark(), 2);
  EXPECT_EQ(oGraph.GetNodeCount(), 0u);
}

TEST_F(SceneNavigationManagerTest, AVersion6RecordSavesLoadsAndSavesBackToTheSameBytes) {
  SceneNavigationManager oGraph;
  LoadGraph(oGraph, Grid(4, 3, 0.5f), 0.5f);
  ASSERT_EQ(oGraph.GetNodeCount(), 12u);
  File oFirst;
  ASSERT_TRUE(oGraph.Save(oFirst));
  // In order: version, precision, node count, 12 nodes of 50 bytes, column count, 4 columns of 12
  // bytes, cluster count, then one cluster with its own count and 12 indices of 4 bytes. That
  // makes 717 bytes, and a change to the stored layout shows up here first.
  EXPECT_EQ(oFirst.GetLength(), 1u + 4 + 4 + 12 * 50 + 4 + 4 * 12 + 4 + (4 + 12 * 4));
  // Saving leaves the file positioned at its end, so it has to be rewound before it can be loaded.
  oFirst.Goto(0);
  SceneNavigationManager oLoaded;
  ASSERT_TRUE(oLoaded.Load(oFirst));
  EXPECT_EQ(oLoaded.GetPrecision(), 0.5f);
  File oSecond;
  ASSERT_TRUE(oLoaded.Save(oSecond));
  // Comparing whole records covers each stored field at once, including links, flags and tables
  // that have no check of their own here. The copy below is tested in the same way.
  EXPECT_EQ(BytesOf(oSecond), BytesOf(oFirst));
  EXPECT_EQ(oLoaded.ComputeSystemMemoryUsed(), 12u * 72 + 4u * 12);
  EXPECT_TRUE(gWarnings.empty());

  SceneNavigationManager oCopy;
  oCopy.Copy(&oLoaded);
  File oThird;
  oCopy.Save(oThird);
  EXPECT_EQ(BytesOf(oThird), BytesOf(oFirst));
}

TEST_F(SceneNavigationManagerTest, AVersion3RecordIsRebuiltWithLinksBordersClustersAndLookup) {
  File oFile = OldRecord(Grid(3, 3), 1.0f, 3);
  SceneNavigationManager oGraph;
  ASSERT_TRUE(oGraph.Load(oFile));
  ASSERT_EQ(oGraph.GetNodeCount(), 9u);
  for (unsigned int d = 0; d < 8; ++d) EXPECT_NE(oGraph.GetNodeConnectedNodeIndex(4, d), kNone) << d;
  // North is -z and east is +x, so from (1, 1) the north-east node is (2, 0), index 6, and the
  // south-west node is (0, 2), index 2.
  EXPECT_EQ(oGraph.GetNodeNEConnectedNodeAt(4), 6u);
  EXPECT_EQ(oGraph.GetNodeSWConnectedNodeAt(4), 2u);
  // Directions run from 0 to 7; 8 is answered with kNone instead of being used as an index.
  EXPECT_EQ(oGraph.GetNodeConnectedNodeIndex(4, 8), kNone);
  for (unsigned int i = 0; i < 9; ++i) {
    EXPECT_EQ(oGraph.IsNodeOnBorderAt(i), i != 4) << i;
    EXPECT_EQ(oGraph.GetNodeClusterAt(i), 0u);
  }
  ASSERT_EQ(oGraph.GetClusterCount(), 1u);
  EXPECT_EQ(oGraph.GetClusterAt(0).aNodes.GetCount(), 9u);
  ASSERT_EQ(oGraph.GetLookupEntryCount(), 3u);
  // The last of the three columns starts at node 2 * 3 = 6 and holds three nodes.
  EXPECT_EQ(oGraph.GetLookupEntryAt(2).iFirstNode, 6u);
  EXPECT_EQ(oGraph.GetLookupEntryAt(2).iNodeCount, 3u);
}

TEST_F(SceneNavigationManagerTest, LoadingClearsRuntimeBitsAndAnEmptySectionIsAnEmptyGraph) {
  std::vector<StoredNode> aNodes(2);
  aNodes[0].v = Vector3(0.0f);
  aNodes[1].v = Vector3(0.0f, 0.0f, 1.0f);
  aNodes[0].iFlags = SceneNavigationManager::kNodeFlagBorder | SceneNavigationManager::kNodeFlagInUse |
                     SceneNavigationManager::kNodeFlagDisabled;
  aNodes[0].aLinks[SceneNavigationManager::kDirS] = 1;
  aNodes[1].aLinks[SceneNavigationManager::kDirN] = 0;
  aNodes[0].iCluster = aNodes[1].iCluster = 0;
  // A column is written as its x, its first node and its node count. Here one column at x = 0
  // holds both nodes, and one cluster lists them.
  File oFile = Record6(aNodes, {{0.0f, 0, 2}}, {{0, 1}});
  SceneNavigationManager oGraph;
  ASSERT_TRUE(oGraph.Load(oFile));
  // Of the three flags stored only the border one survives. Had the disabled flag been kept, node
  // 0 would not be a usable start for the path below.
  EXPECT_EQ(oGraph.GetNodeFlagsAt(0), SceneNavigationManager::kNodeFlagBorder);
  EXPECT_EQ(Path(oGraph, 0, 1), (std::vector<unsigned int>{1, 0}));

  File oEmpty;
  // The file has no bytes at all, not even a version. Load accepts that without a warning and
  // drops the two nodes the graph held before.
  EXPECT_TRUE(oGraph.Load(oEmpty));
  EXPECT_EQ(oGraph.GetNodeCount(), 0u);
  EXPECT_EQ(oGraph.GetClusterCount(), 0u);
  EXPECT_TRUE(gWarnings.empty());
}

// Links, columns and cluster entries come from packs; one out of range is cut or rebuilt before any
// query or search follows it.
TEST_F(SceneNavigationManagerTest, OutOfRangeLinksColumnsAndClusterEntriesAreRepairedWithAWarning) {
  std::string const sWarning = "3:Navigation record holds links, columns or clusters out of range: they are rebuilt";
  // Returns a sound row of three nodes, each linked to its neighbours to the west and east. Each
  // case starts from a fresh copy and breaks one thing, so a failure points to that kind of
  // damage.
  auto const Corridor = [] {
    std::vector<StoredNode> aNodes(3);
    for (unsigned int i = 0; i < 3; ++i) {
      aNodes[i].v = Vector3(static_cast<float>(i), 0.0f, 0.0f);
      aNodes[i].iCluster = 0;
      aNodes[i].iFlags = SceneNavigationManager::kNodeFlagBorder;
      if (i > 0) aNodes[i].aLinks[SceneNavigationManager::kDirW] = i - 1;
      if (i < 2) aNodes[i].aLinks[SceneNavigationManager::kDirE] = i + 1;
    }
    return aNodes;
  };
  std::vector<StoredColumn> const aColumns = {{0.0f, 0, 1}, {1.0f, 1, 1}, {2.0f, 2, 1}};
  std::vector<std::vector<unsigned int>> const aClusters = {{0, 1, 2}};

  struct Case {
    char const* pWhat;
    std::vector<StoredNode> aNodes;
    std::vector<StoredColumn> aColumns;
    std::vector<std::vector<unsigned int>> aClusters;
  };
  std::vector<Case> aCases;
  aCases.push_back({"a link past the nodes", Corridor(), aColumns, aClusters});
  // With three nodes the valid indices are 0 to 2, so 3 is the smallest one out of range.
  aCases.back().aNodes[2].aLinks[SceneNavigationManager::kDirE] = 3;
  aCases.push_back({"a diagonal link far past them", Corridor(), aColumns, aClusters});
  aCases.back().aNodes[0].aLinks[SceneNavigationManager::kDirSW] = 0x7FFFFFFF;
  aCases.push_back({"a column past the nodes", Corridor(), {{0.0f, 0, 1}, {1.0f, 1, 1}, {2.0f, 2, 5}}, aClusters});
  // In 32 bits 1 + 0xFFFFFFFF wraps to 0, so a test that only compares the sum of first node and
  // count with the number of nodes would let this column pass.
  aCases.push_back({"a column whose count wraps", Corridor(), {{0.0f, 0, 1}, {1.0f, 1, 0xFFFFFFFF}}, aClusters});
  // A column of no nodes has no row to offer a query, so it counts as damage even though its
  // numbers stay inside the graph.
  aCases.push_back({"an empty column", Corridor(), {{0.0f, 0, 0}}, aClusters});
  aCases.push_back({"a cluster entry past the nodes", Corridor(), aColumns, {{0, 1, 2, 40000}}});
  // The nodes name cluster 0 while the table has no clusters, so the index held by the nodes is
  // the one out of range.
  aCases.push_back({"a node's cluster past the table", Corridor(), aColumns, {}});

  for (Case const& c : aCases) {
    gWarnings.clear();
    File oFile = Record6(c.aNodes, c.aColumns, c.aClusters);
    SceneNavigationManager oGraph;
    ASSERT_TRUE(oGraph.Load(oFile)) << c.pWhat;
    // One warning covers the whole record, whatever was broken in it, and loading still succeeds.
    EXPECT_EQ(CountOf(gWarnings, sWarning), 1) << c.pWhat;
    ASSERT_EQ(oGraph.GetNodeCount(), 3u) << c.pWhat;
    EXPECT_TRUE(oGraph.CheckIntegrity(false)) << c.pWhat;
    // Node 2 is the eastern end and node 0 the western one, so after the repair the broken links
    // must be gone and not pointed at some other node.
    EXPECT_EQ(oGraph.GetNodeEConnectedNodeAt(2), kNone) << c.pWhat;
    EXPECT_EQ(oGraph.GetNodeSWConnectedNodeAt(0), kNone) << c.pWhat;
    ASSERT_EQ(oGraph.GetLookupEntryCount(), 3u) << c.pWhat;
    ASSERT_EQ(oGraph.GetClusterCount(), 1u) << c.pWhat;
    EXPECT_EQ(oGraph.GetClusterAt(0).aNodes.GetCount(), 3u) << c.pWhat;
    EXPECT_TRUE(oGraph.IsNodeOnBorderAt(0)) << c.pWhat;
    // Every query and search now stays inside the graph.
    for (float x : {-1.0f, 0.5f, 1.0f, 2.5f, 9.0f}) {
      // The positions lie before the row, between nodes, on a node and beyond the end, so both
      // limits of the lookup are tried as well as its inside.
      EXPECT_NE(oGraph.FindNearestNode(Vector3(x, 0.0f, 0.0f)), kNone) << c.pWhat;
      Vector3 vPoint;
      EXPECT_TRUE(oGraph.FindNearestPoint(Vector3(x, 0.0f, 1.0f), vPoint)) << c.pWhat;
    }
    EXPECT_NE(oGraph.FindRandomNodeInCluster(0), kNone) << c.pWhat;
    // Searching both ways shows that the links between neighbours came through the repair in each
    // direction.
    EXPECT_EQ(Path(oGraph, 0, 2), (std::vector<unsigned int>{2, 1, 0})) << c.pWhat;
    EXPECT_EQ(Path(oGraph, 2, 0), (std::vector<unsigned int>{0, 1, 2})) << c.pWhat;
  }
}

// Only a node that lost a link has its border bit worked out again: set when a straight link is
// missing, cleared when all four remain.
TEST_F(SceneNavigationManagerTest, RepairingALinkRecomputesTheBorderOfItsNodeOnly) {
  using SNM = SceneNavigationManager;
  // A cross: the west, north, centre, south and east nodes, in sorted order.
  std::vector<StoredNode> aNodes(5);
  Vector3 const aAt[5] = {Vector3(0.0f, 0.0f, 1.0f), Vector3(1.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 1.0f),
                          Vector3(1.0f, 0.0f, 2.0f), Vector3(2.0f, 0.0f, 1.0f)};
  for (unsigned int i = 0; i < 5; ++i) {
    aNodes[i].v = aAt[i];
    aNodes[i].iCluster = 0;
  }
  aNodes[2].aLinks[SNM::kDirW] = 0;
  aNodes[2].aLinks[SNM::kDirN] = 1;
  aNodes[2].aLinks[SNM::kDirS] = 3;
  aNodes[2].aLinks[SNM::kDirE] = 4;
  // Each arm is linked back to the centre and to nothing else. Every arm therefore lacks three
  // straight links, which matters for the border checks at the end.
  aNodes[0].aLinks[SNM::kDirE] = aNodes[1].aLinks[SNM::kDirS] = aNodes[3].aLinks[SNM::kDirN] = aNodes[4].aLinks[SNM::kDirW] = 2;
  aNodes[2].aLinks[SNM::kDirSW] = 99;                 // broken, on a node whose straight links are whole
  aNodes[2].iFlags = SNM::kNodeFlagBorder;            // stale
  aNodes[3].aLinks[SNM::kDirNE] = 0x7FFFFFFF;         // broken, on a node lacking straight links
  // The west node lacks straight links but is stored without the bit: it lost nothing, so it keeps it so.
  File oFile = Record6(aNodes, {{0.0f, 0, 1}, {1.0f, 1, 3}, {2.0f, 4, 1}}, {{0, 1, 2, 3, 4}});
  SceneNavigationManager oGraph;
  ASSERT_TRUE(oGraph.Load(oFile));
  ASSERT_EQ(oGraph.GetNodeCount(), 5u);
  EXPECT_EQ(oGraph.GetNodeSWConnectedNodeAt(2), kNone);
  EXPECT_EQ(oGraph.GetNodeNEConnectedNodeAt(3), kNone);
  EXPECT_EQ(oGraph.GetNodeEConnectedNodeAt(2), 4u) << "the sound links stay";
  // The border bit was stored as set. That it is now clear proves it was worked out again from the
  // links, though the one that broke was a diagonal.
  EXPECT_FALSE(oGraph.IsNodeOnBorderAt(2)) << "all four straight links remain";
  EXPECT_TRUE(oGraph.IsNodeOnBorderAt(3)) << "its west link is missing";
  EXPECT_FALSE(oGraph.IsNodeOnBorderAt(0)) << "no link of its was broken";
  EXPECT_TRUE(oGraph.CheckIntegrity(false));
}

// Counts are checked against the bytes left before anything is reserved.
TEST_F(SceneNavigationManagerTest, CountsPastTheBytesLeftLeaveTheGraphEmptyWithAWarning) {
  std::string const sWarning = "3:Navigation record is truncated or malformed: the scene has no navigation graph";
  // Writes only the start of a record: version, precision and node count. Cases that need more
  // append their fields to the returned file.
  auto const Header = [](unsigned char iVersion, float fPrecision, unsigned int iCount) {
    File oFile;
    oFile << iVersion << fPrecision << iCount;
    return oFile;
  };
  std::vector<File> aFiles;
  aFiles.push_back(Header(6, 1.0f, 0x10000000u));  // 268 million nodes in a few bytes
  aFiles.push_back(Header(5, 1.0f, 2));
  aFiles.push_back(Header(6, 0.0f, 0));  // no spacing
  aFiles.push_back(Header(6, -1.0f, 0));
  {
    File oFile = Header(6, 1.0f, 0);
    oFile << 0xFFFFFFF0u;  // lookup entries
    aFiles.push_back(oFile);
  }
  {
    File oFile = Header(6, 1.0f, 0);
    // After the node count come no columns, one cluster and that cluster's entry count. At 4 bytes
    // an entry, 0x40000000 entries are exactly 2 to the power of 32 bytes, which is 0 in 32-bit
    // arithmetic, so the size has to be compared without wrapping.
    oFile << 0u << 1u << 0x40000000u;  // one cluster claiming a billion entries
    aFiles.push_back(oFile);
  }
  {
    File oFile = Header(6, 1.0f, 0);
    oFile << 0u;  // the cluster count is missing
    aFiles.push_back(oFile);
  }
  for (unsigned int i = 0; i < aFiles.size(); ++i) {
    gWarnings.clear();
    aFiles[i].Goto(0);
    SceneNavigationManager oGraph;
    // The graph is filled with four nodes first, so finding it empty afterwards shows that a
    // refused record also removes what was there.
    LoadGraph(oGraph, Grid(2, 2));
    // A malformed record does not make Load fail; the outcome is an empty graph and a single
    // warning.
    EXPECT_TRUE(oGraph.Load(aFiles[i])) << i;
    EXPECT_EQ(oGraph.GetNodeCount(), 0u) << i;
    EXPECT_EQ(oGraph.GetLookupEntryCount(), 0u) << i;
    EXPECT_EQ(oGraph.GetClusterCount(), 0u) << i;
    EXPECT_EQ(CountOf(gWarnings, sWarning), 1) << i;
  }
}

TEST_F(SceneNavigationManagerTest, PrecisionChangesEmptyTheGraphButKeepItsClusters) {
  SceneNavigationManager oGraph;
  LoadGraph(oGraph, Grid(2, 2));
  // The change is about 5e-7, below the tolerance, so the nodes stay.
  oGraph.SetPrecision(1.0000005f);
  EXPECT_EQ(oGraph.GetNodeCount(), 4u) << "within 1e-6: ignored";
  oGraph.SetPrecision(2.0f);
  EXPECT_EQ(oGraph.GetPrecision(), 2.0f);
  EXPECT_EQ(oGraph.GetNodeCount(), 0u);
  EXPECT_EQ(oGraph.GetLookupEntryCount(), 0u);
  // The cluster table outlives the nodes here, so a cluster count above zero does not mean that
  // the graph has nodes.
  EXPECT_EQ(oGraph.GetClusterCount(), 1u);
  EXPECT_EQ(oGraph.GetTaggedNodeCount(), 0u);
  // No node is tagged, so index 0 is already past the end and is answered with kNone.
  EXPECT_EQ(oGraph.GetTaggedNodeAt(0), kNone);
}

}  // namespace
}  // namespace Veldra::EngineCore
