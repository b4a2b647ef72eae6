/*
 * Checks that an AIFunction counts as one holder of its script, through copying, assignment and
 * destruction, and that the script is gone once its model is released.
 */
#include "HighLevel/AI/AIFunction.h"

#include "HighLevel/AI/AIModelTesting.h"

namespace Veldra::EngineCore {
namespace {

using AIModelTesting::ModelFile;

class AIFunctionTest : public AIModelTesting::AIModelTestBase {};

TEST_F(AIFunctionTest, EachCopyHoldsAndReleasesItsOwnReference) {
  WriteModel("Hero", ModelFile({"jump"}, {}, "", {}));
  WriteScript("Hero_Function_jump", "function Hero.jump ( )\n\tx = 1\nend\n");
  AIModel* pModel = GetModel("Hero");
  ASSERT_NE(pModel, nullptr);
  AIFunction const& oJump = *pModel->GetFunction("jump");
  Script* pScript = oJump.GetScript();
  ASSERT_NE(pScript, nullptr);
  EXPECT_STREQ(pScript->GetName().GetBuffer(), "Hero_Function_jump");
  EXPECT_EQ(pScript->GetRefCount(), 1u);
  {
    AIFunction oConstructed(oJump);
    AIFunction oAssigned;
    oAssigned = oJump;
    EXPECT_EQ(pScript->GetRefCount(), 3u);
    // Assigning an empty function gives up the reference oAssigned held, 3 to 2; the end of the
    // block gives up oConstructed's, 2 to 1.
    oAssigned = AIFunction();
    EXPECT_EQ(oAssigned.GetScript(), nullptr);
    EXPECT_EQ(pScript->GetRefCount(), 2u);
  }
  EXPECT_EQ(pScript->GetRefCount(), 1u);
  pModel->Release();
  EXPECT_EQ(FindScript("Hero_Function_jump"), nullptr);
}

}  // namespace
}  // namespace Veldra::EngineCore
