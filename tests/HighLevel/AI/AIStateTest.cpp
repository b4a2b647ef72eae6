/*
 * Tests that an AI state holds one reference on each of its scripts, from the model's load through
 * copies, assignments and the model's release. The fixture writes a model and its scripts to disk
 * and loads it before each test; the tests then read the scripts' counts through one helper. A
 * count too high would mean a script that is never freed, one too low a script freed while a state
 * still points to it.
 */
#include "HighLevel/AI/AIState.h"

#include "HighLevel/AI/AIModelTesting.h"

namespace Veldra::EngineCore {
namespace {

using AIModelTesting::ModelFile;

// A model "Hero" with the states "idle" and "run", each with its three scripts on the disk.
class AIStateTest : public AIModelTesting::AIModelTestBase {
protected:
  void SetUp() override {
    AIModelTestBase::SetUp();
    WriteModel("Hero", ModelFile({}, {{"idle", 0}, {"run", 0}}, "idle", {}));
    for (char const* pState : {"idle", "run"}) {
      for (char const* pProcedure : {"onEnter", "onLoop", "onLeave"}) {
        std::string sMember = std::string(pState) + "_" + pProcedure;
        WriteScript("Hero_State_" + sMember, "function Hero." + sMember + " ( )\n\tx = 1\nend\n");
      }
    }
    // Comes after the writes, so the model file and all six scripts (two states, three procedures
    // each) are in place for the load.
    pModel = GetModel("Hero");
    ASSERT_NE(pModel, nullptr);
  }
  void TearDown() override {
    // Null when a test has released the model itself, as the first one does.
    if (pModel) pModel->Release();
    AIModelTestBase::TearDown();
  }

  static std::vector<unsigned int> Counts(AIState const& oState) {
    return {oState.GetOnEnterScript()->GetRefCount(), oState.GetOnLoopScript()->GetRefCount(),
            oState.GetOnLeaveScript()->GetRefCount()};
  }

  AIModel* pModel = nullptr;
};

TEST_F(AIStateTest, ALoadedStateHoldsTheOnlyReferenceOnEachOfItsScripts) {
  AIState const* pIdle = pModel->GetState("idle");
  ASSERT_NE(pIdle, nullptr);
  EXPECT_STREQ(pIdle->GetOnEnterScript()->GetName().GetBuffer(), "Hero_State_idle_onEnter");
  EXPECT_STREQ(pIdle->GetOnLoopScript()->GetName().GetBuffer(), "Hero_State_idle_onLoop");
  EXPECT_STREQ(pIdle->GetOnLeaveScript()->GetName().GetBuffer(), "Hero_State_idle_onLeave");
  EXPECT_EQ(Counts(*pIdle), (std::vector<unsigned int>{1, 1, 1}));
  EXPECT_EQ(pIdle->GetOnEnterNativeProc(), nullptr);
  EXPECT_FALSE(pIdle->IsOnEnterScriptEmpty() || pIdle->IsOnLoopScriptEmpty() || pIdle->IsOnLeaveScriptEmpty());

  // The model's last reference takes the scripts with it.
  pModel->Release();
  pModel = nullptr;
  EXPECT_EQ(FindScript("Hero_State_idle_onEnter"), nullptr);
  EXPECT_EQ(FindScript("Hero_State_run_onLeave"), nullptr);
}

// Copies hold references of their own, so destroying a copy never takes the original's.
TEST_F(AIStateTest, CopiesTakeTheirOwnReferencesAndAssignmentReleasesWhatWasHeld) {
  AIState const& oIdle = *pModel->GetState("idle");
  AIState const& oRun = *pModel->GetState("run");
  {
    AIState oConstructed(oIdle);
    EXPECT_EQ(Counts(oIdle), (std::vector<unsigned int>{2, 2, 2}));
    AIState oAssigned;
    oAssigned = oIdle;
    EXPECT_EQ(Counts(oIdle), (std::vector<unsigned int>{3, 3, 3}));
    oAssigned = oAssigned;
    EXPECT_EQ(Counts(oIdle), (std::vector<unsigned int>{3, 3, 3}));
    oAssigned = oRun;
    // Taking the run scripts gives back the idle ones: idle falls from 3 to 2 (the original and
    // oConstructed), run rises from 1 to 2.
    EXPECT_EQ(Counts(oIdle), (std::vector<unsigned int>{2, 2, 2}));
    EXPECT_EQ(Counts(oRun), (std::vector<unsigned int>{2, 2, 2}));
    oAssigned = AIState();
    EXPECT_EQ(oAssigned.GetOnEnterScript(), nullptr);
    EXPECT_EQ(Counts(oRun), (std::vector<unsigned int>{1, 1, 1}));

    // A table copy, as the containers make it: construct the slot, then assign.
    Array<AIState> aStates;
    aStates.Add(oIdle);
    aStates.Add(oIdle);
    // Four holders: the model's own state, oConstructed and the two array slots. oAssigned was
    // emptied above and no longer counts.
    EXPECT_EQ(Counts(oIdle), (std::vector<unsigned int>{4, 4, 4}));
  }
  EXPECT_EQ(Counts(oIdle), (std::vector<unsigned int>{1, 1, 1}));
}

}  // namespace
}  // namespace Veldra::EngineCore
