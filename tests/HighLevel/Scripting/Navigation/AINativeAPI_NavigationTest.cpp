// The native callbacks of the `navigation` package, called through the harness plug-in's table on a
// 3 x 3 graph loaded into the scene of a running game: nodes as plain indices and none past the
// node count, a speed limit kept at 0 or above, boxes whose corners come in either order, placing an
// object without controller on the nearest enabled node, and one table of calls that the script
// bindings and the slots answer alike.

#include <gtest/gtest.h>

#include <string>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Dynamics/NAVController.h"
#include "HighLevel/Scene/NavigationTesting.h"
#include "HighLevel/Scene/SceneNavigationManager.h"
#include "HighLevel/Scripting/NativeRowsGame.h"
#include "HighLevel/Scripting/NativeTwinCalls.h"
#include "HighLevel/Scripting/Navigation/AIScriptAPI_Navigation.h"
#include "LowLevel/Core/Transform.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using namespace NativeTesting;

// Each test gets a running game whose scene holds a fresh nine-node graph. Objects made through
// NewObject stay referenced by the fixture until TearDown.
class AINativeAPI_NavigationTest : public NativeRowsGame {
protected:
  void SetUp() override {
    NativeRowsGame::SetUp();
    // An ASSERT inside Play leaves only Play, so this wrapper is what stops SetUp before it reads
    // a scene that was not set.
    ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
    pGraph = pScene->GetNavigationManager();
    ASSERT_NE(pGraph, nullptr);
    // The tests rely on the order of the grid's points: node i stands at (i / 3, 0, i % 3) in
    // whole-number division, so node 4 is at (1, 0, 1) and node 7 at (2, 0, 1).
    NavigationTesting::LoadGraph(*pGraph, NavigationTesting::Grid(3, 3));
    // With nine nodes the last index is 8, which makes 9 the first index past the end in the rows
    // below.
    ASSERT_EQ(pGraph->GetNodeCount(), 9u);
  }
  void TearDown() override {
    // The test's references go before the base class closes the plug-in and takes the game down.
    for (Object* p : aMade) p->Release();
    aMade.clear();
    NativeRowsGame::TearDown();
  }
  // An object of the scene at that place.
  Object* NewObject(Vector3 const& vAt) {
    Object* pObject = oKernel.GetObjectFactory()->CreateObject(0u, 0u);
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_NE(pObject, nullptr);
    aMade.push_back(pObject);
    EXPECT_TRUE(pScene->AddObject(pObject));
    pObject->GetTransform().SetTranslation(vAt, Transform::kSpaceGlobal);
    return pObject;
  }
  // Indices come out in ascending order, so the tests can compare them with a plain list.
  std::vector<unsigned int> DisabledNodes() const {
    std::vector<unsigned int> a;
    for (unsigned int i = 0; i < pGraph->GetNodeCount(); ++i) {
      if (pGraph->IsNodeDisabledAt(i)) a.push_back(i);
    }
    return a;
  }

  // Belongs to the scene; the fixture only borrows it and does not release it.
  SceneNavigationManager* pGraph = nullptr;
  // Holds one reference for each object made, given back in TearDown.
  std::vector<Object*> aMade;
};

// The rows run top to bottom on one walker, and later rows depend on earlier ones: the refused
// targets 9 and -1 must leave the target at nil, and only then does 4 set it. A limit of -3 reads
// back as 0.
TEST_F(AINativeAPI_NavigationTest, NodesArePlainIndicesAndNonePastTheCount) {
  Object* pWalker = NewObject(Vector3(0.0f));
  // This is 0.1 from node 8 at (2, 0, 2), 0.9 from node 7 and about 1.005 from node 5, so
  // disabling 8 leaves 7 as the clear nearest.
  Object* pMark = NewObject(Vector3(2.0f, 0.0f, 1.9f));
  std::map<std::string, std::string> const oNames = {
      {"w", H(Handle::kKindObject, pWalker)}, {"m", H(Handle::kKindObject, pMark)}, {"s", H(Handle::kKindScene, pScene)}};
  // Node 8 nearest the mark is disabled: the walker, which has no controller yet, gets one on the
  // nearest enabled node, 7 at (2, 0, 1).
  EXPECT_EQ(Rows("navigation.enableNode | $s, 8, false | |\n"
                 "navigation.getPathMaxLength | $w | 3.4028235e38 |\n"
                 "navigation.setNearestNode | $w, $m | true |\n"
                 "navigation.getNode | $w | 7 |\n"
                 "navigation.getTargetNode | $w | nil |\n"
                 "navigation.setTargetNode | $w, 9 | false |\n"
                 "navigation.setTargetNode | $w, -1 | false |\n"
                 "navigation.getTargetNode | $w | nil |\n"
                 "navigation.setTargetNode | $w, 4 | true |\n"
                 "navigation.getTargetNode | $w | 4 |\n"
                 "navigation.setSpeedLimit | $w, -3 | |\n"
                 "navigation.getSpeedLimit | $w | 0 |\n"
                 "navigation.setSpeedLimit | $w, 2.5 | |\n"
                 "navigation.getSpeedLimit | $w | 2.5 |\n"
                 "navigation.isNodeEnabled | $s, 8 | false |\n"
                 "navigation.isNodeEnabled | $s, 9 | false |\n"
                 "navigation.isNodeEnabled | $s, 0 | true |\n"
                 "navigation.isNodeOnBorder | $s, 9 | false |\n"
                 "navigation.getNodeTranslation | $s, 4 | 1, 0, 1 |\n"
                 "navigation.getNodeTranslation | $s, 9 | nil, nil, nil |\n"
                 "navigation.enableNode | $s, 9, false | |\n"
                 // A scene handle is no object, an object handle no scene.
                 "navigation.getNode | $s | nil |\n"
                 "navigation.isNodeEnabled | $w, 0 | false |\n",
                 oNames),
            "");
  // Stops here if no controller was made, since the next line goes through its pointer.
  ASSERT_TRUE(pWalker->HasNAVController());
  EXPECT_EQ(pWalker->GetNAVController()->GetCurrentNode(), 7u);
  // Node 8 alone also shows that the enableNode row for index 9 changed no other node.
  EXPECT_EQ(DisabledNodes(), std::vector<unsigned int>{8});
}

TEST_F(AINativeAPI_NavigationTest, BoxCornersInEitherOrderActOnTheSameNodes) {
  std::string const s = H(Handle::kKindScene, pScene);
  // The same box three times: as low then high corner, fully swapped, and with only x swapped. It
  // spans -0.5 to 1.5 in x and z, so it takes in the nodes at 0 and 1 on both axes, which are 0,
  // 1, 3 and 4.
  for (char const* pCorners : {"-0.5, -1, -0.5, 1.5, 1, 1.5", "1.5, 1, 1.5, -0.5, -1, -0.5", "1.5, -1, -0.5, -0.5, 1, 1.5"}) {
    SCOPED_TRACE(pCorners);
    EXPECT_EQ(Rows("navigation.enableNodesInBox | $s, " + std::string(pCorners) + ", false | |\n", {{"s", s}}), "");
    EXPECT_EQ(DisabledNodes(), (std::vector<unsigned int>{0, 1, 3, 4}));
    // Enabling through the same corners tests the other direction and also gives the next corner
    // order a graph with no disabled nodes.
    EXPECT_EQ(Rows("navigation.enableNodesInBox | $s, " + std::string(pCorners) + ", true | |\n", {{"s", s}}), "");
    EXPECT_TRUE(DisabledNodes().empty());
  }
}

// Agreement is all the table proves: a row passes when both sides give the same results, whatever
// these are. The expected values themselves are checked by the tests above.
TEST_F(AINativeAPI_NavigationTest, TheScriptBindingsAndTheSlotsAnswerOneTableAlike) {
  // Node 6 at (2, 0, 0) is 0.2 away. Once a row disables it, node 7 at 0.8 is the nearest enabled
  // one, ahead of node 3 at about 1.02.
  Object* pMark = NewObject(Vector3(2.0f, 0.0f, 0.2f));
  // Items 1 and 4 are pairs of separate objects at equal places, so setters act on each side's
  // own. The mark and the scene are shared, so a node switched on or off by the script side is set
  // again to the same state by the native side.
  std::vector<TwinItem> const aItems = {{Handle::kKindObject, NewObject(Vector3(0.0f)), NewObject(Vector3(0.0f))},
                                        {Handle::kKindObject, pMark, pMark},
                                        {Handle::kKindScene, pScene, pScene},
                                        {Handle::kKindObject, NewObject(Vector3(1.0f)), NewObject(Vector3(1.0f))}};
  // Item counts from 1 while the list above is indexed from 0, so Item(1) stands for aItems[0].
  NativeTesting::Value const w = Item(1), m = Item(2), s = Item(3), bare = Item(4);
  auto N = [](float f) { return Number(f); };
  // Order matters, as each row sees the state left by those before it. Besides plain calls there
  // are handles of the wrong kind, nil handles, a fractional index (6.9), a text for a number and
  // a number for a boolean. The box from (3, 1, 3) to (1.5, -1, 1.5) holds only node 8 at (2, 0,
  // 2), so the rows after it ask about 8 and about 4, which lies outside.
  std::vector<TwinRow> const aRows = {
      {"getNode", {w}}, {"getPathMaxLength", {w}}, {"setTargetNode", {w, N(1)}}, {"isNodeEnabled", {s, N(9)}},
      {"setNearestTargetNode", {w, m}}, {"setNearestNode", {w, Nil()}}, {"setNearestNode", {s, m}},
      {"enableNode", {s, N(6), Boolean(false)}}, {"isNodeEnabled", {s, N(6)}}, {"isNodeEnabled", {s, N(6.9f)}},
      {"setNearestNode", {w, m}}, {"getNode", {w}}, {"getTargetNode", {w}},
      {"setTargetNode", {w, N(9)}}, {"setTargetNode", {w, N(-1)}}, {"setTargetNode", {w, N(2)}}, {"getTargetNode", {w}},
      {"setNearestTargetNode", {w, m}}, {"getTargetNode", {w}}, {"setNearestTargetNode", {w, Nil()}},
      {"setAcceleration", {w, N(-2)}}, {"getAcceleration", {w}},
      {"setSpeedLimit", {w, N(-3)}}, {"getSpeedLimit", {w}}, {"setSpeedLimit", {w, Text("4")}}, {"getSpeedLimit", {w}},
      {"setHeightOffset", {w, N(0.5f)}}, {"getHeightOffset", {w}},
      {"getTargetNodeDistance", {w}}, {"getSpeed", {w}}, {"getVelocity", {w}},
      {"setPathMaxLength", {w, N(1.5f)}}, {"getPathMaxLength", {w}}, {"getPathNodeCount", {w}},
      {"getNode", {bare}}, {"getPathMaxLength", {bare}}, {"setTargetNode", {bare, N(0)}}, {"setRandomTargetNode", {bare}},
      {"enableNodesInBox", {s, N(3), N(1), N(3), N(1.5f), N(-1), N(1.5f), Boolean(false)}},
      {"isNodeEnabled", {s, N(8)}}, {"isNodeEnabled", {s, N(4)}}, {"isNodeOnBorder", {s, N(4)}}, {"isNodeOnBorder", {s, N(0)}},
      {"getNodeTranslation", {s, N(7)}}, {"getNodeTranslation", {s, N(-1)}}, {"getNodeTranslation", {w, N(7)}},
      {"enableNodesInBox", {w, N(-9), N(-9), N(-9), N(9), N(9), N(9), Boolean(true)}}, {"isNodeEnabled", {s, N(8)}},
      {"enableNode", {s, N(8), N(0)}}, {"isNodeEnabled", {s, N(8)}},
      {"setRandomTargetNode", {w}},
  };
  // TwinDifferences takes the game from the kernel and answers "no game runs" without one. The
  // other tests get this from H and Rows, which are not used here.
  oKernel.SetCurrentGame(pGame);
  // No tolerance is given, so numbers from the two sides must be exactly equal.
  EXPECT_EQ(TwinDifferences(AIScriptAPI_Navigation::oThePackage, aItems, aRows), "");
  // The two walkers behind Item(1), one for each side.
  auto* pScript = static_cast<Object*>(aItems[0].pScriptSide)->GetNAVController();
  auto* pNative = static_cast<Object*>(aItems[0].pNativeSide)->GetNAVController();
  ASSERT_TRUE(pScript && pNative);
  // Compares the state the setters left in the controllers themselves, without going through
  // either side's getters.
  EXPECT_EQ(pScript->GetCurrentNode(), pNative->GetCurrentNode());
  EXPECT_EQ(pScript->GetYOffset(), pNative->GetYOffset());
  EXPECT_EQ(pScript->GetPathMaxLength(), pNative->GetPathMaxLength());
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
