// A call into an AI instance made while a script runs (a scene change raising "onDeactivate", a
// finaliser that changes the scene): the running script gets back every value it held on the
// script stack, the handles it had taken and its own `this`, however much the nested call allocates
// and collects.

#include <gtest/gtest.h>

#include "HighLevel/AI/AIRuntimeTesting.h"

namespace Veldra::EngineCore::AIRuntimeTesting {
namespace {

class AIInstanceNestedCallTest : public AIRuntimeTest {
protected:
  void SetUp() override {
    AIRuntimeTest::SetUp();
    pHall = MakeScene("Hall");
    // The guard's "onDeactivate" collects, fills the pools with new tables and collects again: what
    // nothing holds any more is freed, and its blocks are handed out anew.
    AIModel* pWatch = Model("Watch");
    ASSERT_TRUE(pWatch->AddHandler("onDeactivate", "", false, "",
                                   "collectgarbage ( ) local t = { } for i = 1, 4000 do t [ i ] = { i } end "
                                   "collectgarbage ( ) ai.run ( \"Watch.onDeactivate\" )"));
    pWatch->Optimize();
    pGuard = MakeObject(7, pHall);
    ASSERT_NE(AI(pGuard).AddAIInstance(pWatch), nullptr);
    pHero = Model("Hero");
    pHeroObject = MakeObject(8, pHall);
    ASSERT_NE(AI(pHeroObject).AddAIInstance(pHero), nullptr);
    // Both instances initialise on their first frame.
    pHall->RunOneFrame(0.02f);
    // What a scene change does to the scene the user leaves.
    gActions["Hero.change"] = [this]() {
      pHall->DeactivateAllObjects();
      return true;
    };
  }

  // Runs the Hero's handler of that body with the guard active again; the calls it recorded.
  Calls Run(char const* pName, std::string const& sBody) {
    EXPECT_TRUE(pHero->AddHandler(pName, "", true, "", sBody.c_str()));
    pHero->Optimize();
    pGame->GetAIStack()->Reinit();
    pGuard->SetActive(true);
    gCalls.clear();
    EXPECT_TRUE(AI(pHeroObject).GetAIInstance(pHero)->CallHandler(pName, 0, nullptr)) << pName;
    return gCalls;
  }

  Scene* pHall = nullptr;
  Object* pGuard = nullptr;
  AIModel* pHero = nullptr;
  Object* pHeroObject = nullptr;
};

TEST_F(AIInstanceNestedCallTest, TheRunningScriptKeepsItsValuesHandlesAndThis) {
  // Where each body makes the nested call, and what the script must still hold after it: its own
  // object's handle, taken before, and its model's table as `this`.
  struct {
    char const* pName;
    char const* pBody;
  } const aCases[] = {
      {"direct", "local hMe = this.getObject ( ) ai.run ( \"Hero.change\" ) "
                 "ai.run ( \"Hero.after\", \"direct\", hMe, this == Hero )"},
      // The coroutine is held by nothing but resume's argument on the script stack.
      {"coroutine", "local bOk, sError = coroutine.resume ( coroutine.create ( function ( ) "
                    "local hMe = this.getObject ( ) local tKept = { \"coroutine\" } ai.run ( \"Hero.change\" ) "
                    "ai.run ( \"Hero.after\", tKept [ 1 ], hMe, this == Hero ) end ) ) "
                    "ai.run ( \"Hero.resumed\", bOk, sError )"},
      {"finaliser", "local hMe = this.getObject ( ) local p = newproxy ( true ) "
                    "getmetatable ( p ).__gc = function ( ) ai.run ( \"Hero.change\" ) end p = nil collectgarbage ( ) "
                    "ai.run ( \"Hero.after\", \"finaliser\", hMe, this == Hero )"},
  };
  for (auto const& c : aCases) {
    Calls aExpected = {"Hero.change", "Watch.onDeactivate",
                       "Hero.after(\"" + std::string(c.pName) + "\",object 8,true)"};
    if (std::string(c.pName) == "coroutine") aExpected.push_back("Hero.resumed(true,nil)");
    EXPECT_EQ(Run(c.pName, c.pBody), aExpected) << c.pName;
  }
  EXPECT_TRUE(gWarnings.empty()) << gWarnings.front();
}

// The state's close runs the finalisers still pending; one that reaches an instance whose model is
// not registered must not register it into the closing state, or the model would read as registered
// in the next state and never run again.
TEST_F(AIInstanceNestedCallTest, AFinaliserRunAsTheStateClosesLeavesEveryModelToRegisterAnew) {
  Run("keep", "kept = newproxy ( true ) getmetatable ( kept ).__gc = function ( ) ai.run ( \"Hero.change\" ) end");
  pGuard->SetActive(true);
  pGame->GetAIStack()->Reinit();
  pGuard->SetActive(true);
  gCalls.clear();
  pHall->DeactivateAllObjects();
  EXPECT_EQ(gCalls, (Calls{"Watch.onDeactivate"}));
}

}  // namespace
}  // namespace Veldra::EngineCore::AIRuntimeTesting
