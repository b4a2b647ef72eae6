// The navigation controller walking an object over its scene's graph: planning, acceleration, the
// course through the path's nodes, in-use marks, height offset, path length, targets of other
// clusters and node numbers the graph does not have.

#include "HighLevel/Dynamics/NAVController.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/NavigationTesting.h"
#include "HighLevel/Scene/SceneNavigationManager.h"
#include "HighLevel/Scene/SceneTesting.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Transform.h"

namespace Veldra::EngineCore {
namespace {

using namespace NavigationTesting;

// Puts one object on a small navigation graph and steps its controller by hand with chosen frame
// times, so that speeds and positions can be worked out beforehand. Walk has to run first: it
// loads the graph, then creates the walker and its controller and fills the two pointers the tests
// read through. A test then sets a target, and RunOneFrame finds the path, raises the speed and
// moves the object. Results are read in three places: the controller, the object's transform and
// the in-use marks, which belong to the scene's graph.
class NAVControllerTest : public SceneTesting::SceneTest {
protected:
  // A walker on node 0 of the graph made of those points.
  void Walk(std::vector<Vector3> const& aPoints) {
    LoadGraph(Graph(), aPoints);
    pWalker = AddNew(0);
    // A failed ASSERT leaves this helper alone, so the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE; without that they would go on with a null pNav.
    ASSERT_TRUE(pWalker->CreateNAVController());
    pNav = pWalker->GetNAVController();
    pNav->SetCurrentNode(0);
  }
  SceneNavigationManager& Graph() { return *pScene->GetNavigationManager(); }
  Vector3 Position() const { return pWalker->GetTransform().GetTranslation(Transform::kSpaceGlobal); }
  // The indices come out in ascending order, so a test can compare the whole list and also catch a
  // mark left on a node already passed.
  std::vector<unsigned int> InUse() {
    std::vector<unsigned int> a;
    for (unsigned int i = 0; i < Graph().GetNodeCount(); ++i) {
      if (Graph().IsNodeInUseAt(i)) a.push_back(i);
    }
    return a;
  }

  // Both are borrowed: the fixture releases neither.
  Object* pWalker = nullptr;
  NAVController* pNav = nullptr;
};

TEST_F(NAVControllerTest, TheSpeedGrowsByHalfTheAccelerationTimesTheFrameTimeUpToTheLimit) {
  ASSERT_NO_FATAL_FAILURE(Walk(Grid(100, 1)));
  EXPECT_EQ(pNav->GetCurrentCluster(), 0u);
  ASSERT_TRUE(pNav->SetTargetNode(99));
  for (int i = 1; i <= 6; ++i) {
    pNav->RunOneFrame(0.1f);
    // With the starting acceleration of 1 a frame adds 0.5 * 1 * 0.1 = 0.05, so the sixth ends at
    // 0.3.
    EXPECT_NEAR(pNav->GetCurrentSpeed(), 0.05f * i, 1e-6f) << i;
  }
  EXPECT_GT(Position().x, 0.0f);
  EXPECT_NEAR(pNav->GetCurrentVelocity().Length(), pNav->GetCurrentSpeed(), 1e-5f);
  EXPECT_GT(pNav->GetCurrentVelocity().x, 0.0f);
  EXPECT_NEAR(pNav->GetTargetNodeDistance(), 99.0f - Position().x, 1e-4f);

  pNav->SetAcceleration(1000.0f);
  pNav->SetSpeedLimit(2.0f);
  // 0.3 + 0.5 * 1000 * 0.1 would be 50.3; the limit cuts it to exactly 2.
  pNav->RunOneFrame(0.1f);
  EXPECT_EQ(pNav->GetCurrentSpeed(), 2.0f);
  // A negative limit is stored as 0.
  pNav->SetSpeedLimit(-3.0f);
  EXPECT_EQ(pNav->GetSpeedLimit(), 0.0f);
}

TEST_F(NAVControllerTest, ALimitOfZeroFindsThePathAndMeasuresTheDistanceButNeverMoves) {
  ASSERT_NO_FATAL_FAILURE(Walk(Grid(5, 1)));
  pNav->SetSpeedLimit(0.0f);
  ASSERT_TRUE(pNav->SetTargetNode(4));
  // Setting a target does not plan yet: the distance reads 0 until a frame has found the path,
  // then 4 for four segments of length 1.
  EXPECT_EQ(pNav->GetTargetNodeDistance(), 0.0f);
  for (int i = 0; i < 3; ++i) pNav->RunOneFrame(0.1f);
  EXPECT_EQ(pNav->GetCurrentPathNodeCount(), 4u) << "the target first, the next node last; the current node left out";
  EXPECT_EQ(pNav->GetCurrentPathNodeAt(0), 4u);
  EXPECT_EQ(pNav->GetCurrentPathNodeAt(3), 1u);
  EXPECT_TRUE(Position() == Vector3(0.0f));
  EXPECT_EQ(pNav->GetTargetNodeDistance(), 4.0f);
  EXPECT_EQ(InUse(), (std::vector<unsigned int>{0, 1})) << "the node it stands on and the one it heads for";
}

TEST_F(NAVControllerTest, ALongStepPassesSeveralNodesMarkingAndUnmarkingEach) {
  ASSERT_NO_FATAL_FAILURE(Walk(Grid(10, 1)));
  pNav->SetSpeedLimit(100.0f);
  pNav->SetAcceleration(700.0f);  // 35 units a second after the first 0.1 s
  ASSERT_TRUE(pNav->SetTargetNode(9));
  pNav->RunOneFrame(0.1f);
  // 35 * 0.1 = 3.5 units: nodes 1, 2 and 3 are reached in one frame with half a segment left over,
  // and 9 - 3.5 = 5.5 remain.
  EXPECT_EQ(pNav->GetCurrentNode(), 3u);
  EXPECT_EQ(InUse(), (std::vector<unsigned int>{3, 4}));
  EXPECT_NEAR(Position().x, 3.5f, 1e-4f) << "on the course, halfway into the segment reached";
  EXPECT_NEAR(pNav->GetTargetNodeDistance(), 5.5f, 1e-4f);

  // The last segment: the frame that reaches the goal does not move the object, which stays short of
  // it by less than the step, heading on; the next one clears the target and the speed.
  pNav->SetAcceleration(0.0f);
  // Without acceleration the speed stays 35, so this frame leads from 3.5 to 7; the one after
  // would end at 10.5, past the goal at 9.
  pNav->RunOneFrame(0.1f);  // 7
  float const fBefore = Position().x;
  EXPECT_NEAR(fBefore, 7.0f, 1e-4f);
  Vector3 const vHeading = pNav->GetCurrentVelocity();
  pNav->RunOneFrame(0.1f);
  EXPECT_EQ(pNav->GetCurrentNode(), 9u);
  EXPECT_EQ(Position().x, fBefore) << "arrived: not moved this frame";
  EXPECT_TRUE(pNav->GetCurrentVelocity() == vHeading) << "the heading of the last move";
  EXPECT_EQ(pNav->GetTargetNode(), 9u);
  EXPECT_EQ(InUse(), (std::vector<unsigned int>{9}));
  // Arrival takes two frames, so code that waits for the target to clear sees it one frame after
  // the goal became the current node.
  pNav->RunOneFrame(0.1f);
  EXPECT_EQ(pNav->GetTargetNode(), kNone);
  EXPECT_EQ(pNav->GetCurrentSpeed(), 0.0f);
  EXPECT_EQ(pNav->GetTargetNodeDistance(), 0.0f);
}

TEST_F(NAVControllerTest, TheCourseCurvesThroughTheNodesAndTheHeightIsLinearBetweenThem) {
  // An L: along x, then along z, rising so that the corner's diagonal is one precision high: no link.
  ASSERT_NO_FATAL_FAILURE(
      Walk({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0.5f, 0), Vector3(2, 1, 1), Vector3(2, 1, 2)}));
  // A diagonal link from node 1 to node 3 would let the path skip the corner at node 2, and the
  // numbers below would not hold.
  ASSERT_EQ(Graph().GetNodeSEConnectedNodeAt(1), kNone);
  pNav->SetSpeedLimit(1.0f);
  pNav->SetAcceleration(100.0f);
  ASSERT_TRUE(pNav->SetTargetNode(4));
  // The speed, 0.5 * 100 * 1.559, is cut to 1, so the distance covered equals the frame time: 1
  // for the first segment, then half of the second's 1.118. Lengths are those of the straight
  // segments, not of the curve.
  pNav->RunOneFrame(1.0f + Vector3(1.0f, 0.5f, 0.0f).Length() * 0.5f);  // halfway from node 1 to node 2
  ASSERT_EQ(pNav->GetCurrentNode(), 1u);
  // At t = 0.5 the four points weigh -1/16, 9/16, 9/16 and -1/16: x = (9 * 1 + 9 * 2 - 2) / 16 =
  // 25/16 and z = -1/16, slightly outside the corner. y is half of 0.5.
  Vector3 const v = Position();
  // Catmull-Rom through x 0, 1, 2, 2 at t = 0.5: 1.5625; z 0, 0, 0, 1: -0.0625; y linear.
  EXPECT_NEAR(v.x, 1.5625f, 1e-5f);
  EXPECT_NEAR(v.z, -0.0625f, 1e-5f);
  EXPECT_NEAR(v.y, 0.25f, 1e-5f);
}

TEST_F(NAVControllerTest, HeightOffsetAndPathLength) {
  ASSERT_NO_FATAL_FAILURE(Walk(Grid(6, 1)));
  pNav->SetYOffset(2.0f);
  EXPECT_EQ(Position().y, 2.0f);
  pNav->SetYOffset(0.5f);
  EXPECT_EQ(Position().y, 0.5f) << "+2 then -1.5";
  // The object moves by the difference to the former offset, so setting the same value again adds
  // nothing.
  pNav->SetYOffset(0.5f);
  EXPECT_EQ(Position().y, 0.5f);
  pNav->SetCurrentNode(2);
  EXPECT_TRUE(Position() == Vector3(2.0f, 0.5f, 0.0f)) << "placed on the node, raised by the offset";

  pNav->SetSpeedLimit(0.0f);
  ASSERT_TRUE(pNav->SetTargetNode(5));
  // From node 2, nodes 3, 4 and 5 lie 1, 2 and 3 away, so 2.5 keeps the first two.
  pNav->SetPathMaxLength(2.5f);
  pNav->RunOneFrame(0.1f);
  EXPECT_EQ(pNav->GetTargetNode(), 4u) << "cut to the farthest node within 2.5";
  EXPECT_EQ(pNav->GetCurrentPathNodeCount(), 2u);
  // A shorter length cuts the path already found at once, with no frame between. Even 0 leaves the
  // next node, though it is 1 away.
  pNav->SetPathMaxLength(0.0f);
  EXPECT_EQ(pNav->GetCurrentPathNodeCount(), 1u);
  EXPECT_EQ(pNav->GetTargetNode(), 3u) << "the end entry becomes the target";
  EXPECT_EQ(pNav->GetPathMaxLength(), 0.0f);
}

TEST_F(NAVControllerTest, TargetsOfAnotherClusterAndNodeNumbersPastTheGraphAreRefused) {
  // Two islands: nodes 0 to 2 and, far off, 3 and 4.
  std::vector<Vector3> aPoints = Grid(3, 1);
  aPoints.emplace_back(10.0f, 0.0f, 0.0f);
  aPoints.emplace_back(11.0f, 0.0f, 0.0f);
  ASSERT_NO_FATAL_FAILURE(Walk(aPoints));
  ASSERT_EQ(Graph().GetClusterCount(), 2u);
  ASSERT_TRUE(pNav->SetTargetNode(2));
  // Standing still keeps the walker on node 0, so the path stays 2, 1 while other targets are
  // tried.
  pNav->SetSpeedLimit(0.0f);
  pNav->RunOneFrame(0.1f);
  ASSERT_EQ(pNav->GetCurrentPathNodeCount(), 2u);
  EXPECT_TRUE(pNav->SetTargetNode(2)) << "already the target: nothing reset";
  EXPECT_EQ(pNav->GetCurrentPathNodeCount(), 2u);

  // The graph has nodes 0 to 4, so 5 is the first number past it.
  for (unsigned int iNode : {5u, 6u, 1000000u, 0xFFFFFFFFu}) {
    EXPECT_FALSE(pNav->SetTargetNode(iNode)) << iNode;
    EXPECT_EQ(pNav->GetTargetNode(), 2u) << iNode << ": nothing changes";
    EXPECT_EQ(pNav->GetCurrentPathNodeCount(), 2u) << iNode;
  }
  // Unlike a number past the graph, this refusal drops the old target and path, so false alone
  // does not tell a caller whether the former walk goes on.
  EXPECT_FALSE(pNav->SetTargetNode(3)) << "another cluster";
  EXPECT_EQ(pNav->GetTargetNode(), kNone);
  EXPECT_EQ(pNav->GetCurrentPathNodeCount(), 0u);
}

TEST_F(NAVControllerTest, ReinitCopyAndTheEmptyRecord) {
  ASSERT_NO_FATAL_FAILURE(Walk(Grid(4, 1)));
  pWalker->GetTransform().SetTranslation(Vector3(2.2f, 0.0f, 0.0f), Transform::kSpaceParent);
  // Moving the transform left the controller on node 0. 2.2 is nearest to node 2, and the mark
  // moves there with the current node.
  pNav->SetNearestCurrentNode();
  EXPECT_EQ(pNav->GetCurrentNode(), 2u);
  EXPECT_EQ(InUse(), (std::vector<unsigned int>{2}));
  pNav->SetAcceleration(3.0f);
  pNav->SetYOffset(1.0f);

  NAVController oCopy;
  EXPECT_FALSE(oCopy.Copy(nullptr));
  EXPECT_TRUE(oCopy.Copy(pNav));
  EXPECT_EQ(oCopy.GetCurrentNode(), 2u);
  EXPECT_EQ(oCopy.GetAcceleration(), 3.0f);
  // The offset is not copied: it is 1 in the source.
  EXPECT_EQ(oCopy.GetYOffset(), 0.0f);

  EXPECT_TRUE(pNav->Reinit());
  EXPECT_TRUE(InUse().empty());
  EXPECT_EQ(pNav->GetCurrentNode(), kNone);
  EXPECT_EQ(pNav->GetAcceleration(), 1.0f);
  EXPECT_EQ(pNav->GetSpeedLimit(), 10.0f);
  EXPECT_EQ(pNav->GetPathMaxLength(), FLT_MAX);
  EXPECT_EQ(pNav->GetYOffset(), 1.0f) << "kept";
  EXPECT_EQ(pNav->GetCurrentCluster(), 0u) << "kept";

  File oFile;
  EXPECT_TRUE(pNav->Save(oFile));
  // A marker behind the record: 4 bytes of section and 4 of marker make 8, and reading it back
  // intact shows that Load consumed just its own section.
  oFile << 0xABCDu;
  EXPECT_EQ(oFile.GetLength(), 8u) << "an empty section";
  oFile.Goto(0);
  EXPECT_TRUE(pNav->Load(oFile, 0));
  unsigned int iAfter = 0;
  oFile >> iAfter;
  EXPECT_EQ(iAfter, 0xABCDu);

  // An empty graph, and no owner at all.
  NAVController oAlone;
  oAlone.SetObject(AddNew(0));
  pScene->GetNavigationManager()->Clear();
  oAlone.SetCurrentNode(5);
  EXPECT_EQ(oAlone.GetCurrentNode(), 5u) << "a node the graph does not hold is placed nowhere";
  EXPECT_FALSE(oAlone.SetTargetNode(0));
  EXPECT_TRUE(oAlone.RunOneFrame(0.1f));
  NAVController oUnowned;
  EXPECT_FALSE(oUnowned.SetTargetNode(0));
  // Without an owner the number is not taken, whereas oAlone, which has one, kept 5 even on an
  // empty graph.
  oUnowned.SetCurrentNode(1);
  EXPECT_EQ(oUnowned.GetCurrentNode(), kNone);
}

}  // namespace
}  // namespace Veldra::EngineCore
