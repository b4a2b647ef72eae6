/*
 * Checks the flags a handler takes from a model file and the script reference each copy holds. The
 * flags are bits of one number: 1 protected, 2 custom, 4 empty.
 */
#include "HighLevel/AI/AIHandler.h"

#include "HighLevel/AI/AIModelTesting.h"

namespace Veldra::EngineCore {
namespace {

using AIModelTesting::ModelFile;

class AIHandlerTest : public AIModelTesting::AIModelTestBase {};

TEST_F(AIHandlerTest, FlagsReadFromAFileAnswerEachBit) {
  WriteModel("Hero", ModelFile({}, {}, "", {{"onHit", 7}, {"onInit", 0}, {"onJump", 1}, {"onWalk", 2}, {"onRun", 4}}));
  AIModel* pModel = GetModel("Hero");
  ASSERT_NE(pModel, nullptr);
  struct Case {
    char const* pName;
    bool bProtected, bCustom, bEmpty;
  };
  // 7 sets all three bits, 0 none, and 1, 2 and 4 one each, so a getter that tests the wrong bit
  // fails on a single flag.
  for (Case const& oCase : {Case{"onHit", true, true, true}, Case{"onInit", false, false, false},
                            Case{"onJump", true, false, false}, Case{"onWalk", false, true, false},
                            Case{"onRun", false, false, true}}) {
    SCOPED_TRACE(oCase.pName);
    AIHandler const* pHandler = pModel->GetHandler(oCase.pName);
    ASSERT_NE(pHandler, nullptr);
    EXPECT_EQ(pHandler->IsProtected(), oCase.bProtected);
    EXPECT_EQ(pHandler->IsCustom(), oCase.bCustom);
    EXPECT_EQ(pHandler->IsEmpty(), oCase.bEmpty);
    EXPECT_EQ(pHandler->GetNativeProc(), nullptr);
  }
  pModel->Release();
}

TEST_F(AIHandlerTest, CopiesTakeTheirOwnReferenceAndKeepTheFlags) {
  WriteModel("Hero", ModelFile({}, {}, "", {{"onHit", 3}, {"onInit", 0}}));
  WriteScript("Hero_Handler_onHit", "function Hero.onHit ( n )\n\tx = n\nend\n");
  AIModel* pModel = GetModel("Hero");
  ASSERT_NE(pModel, nullptr);
  AIHandler const& oHit = *pModel->GetHandler("onHit");
  Script* pScript = oHit.GetScript();
  ASSERT_NE(pScript, nullptr);
  EXPECT_EQ(pScript->GetRefCount(), 1u);
  {
    AIHandler oCopy(oHit);
    EXPECT_EQ(pScript->GetRefCount(), 2u);
    EXPECT_TRUE(oCopy.IsProtected() && oCopy.IsCustom() && !oCopy.IsEmpty());
    // No script was written for onInit, so the assignment only gives back the copy's reference, 2
    // to 1, and replaces the flags 3 by 0.
    oCopy = *pModel->GetHandler("onInit");
    EXPECT_EQ(pScript->GetRefCount(), 1u);
    EXPECT_FALSE(oCopy.IsCustom());
    // Takes a reference again, so the count of 1 after the block shows that the destructor returns
    // it.
    oCopy = oHit;
  }
  EXPECT_EQ(pScript->GetRefCount(), 1u);
  pModel->Release();
  EXPECT_EQ(FindScript("Hero_Handler_onHit"), nullptr);
}

}  // namespace
}  // namespace Veldra::EngineCore
