// The `navigation` package in a running game: its records, its defaults for handles that name
// nothing, and its bindings on a scene whose navigation graph and controllers come from the scene
// file.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "HighLevel/Dynamics/NAVController.h"
#include "HighLevel/Scene/NavigationTesting.h"
#include "HighLevel/Scene/SceneNavigationManager.h"
#include "HighLevel/Scripting/Navigation/AIScriptAPI_Navigation.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_NavigationTest = ScriptGameTest;

// A plain TEST, as the package's records can be read without a running game. Both lists keep their
// order, so a moved record fails just as a changed one does.
TEST(AIScriptAPI_NavigationRecordsTest, TheRecordsAreTheGoldenOnes) {
  std::ifstream oIn(std::string(VOX_SCRIPTING_TEST_DIR) + "/Golden/navigation.txt");
  std::vector<std::string> aGolden;
  for (std::string sLine; std::getline(oIn, sLine);) {
    // Blank lines and lines starting with # are not records.
    if (!sLine.empty() && sLine[0] != '#') aGolden.push_back(sLine);
  }
  std::vector<std::string> aRecords;
  ScriptAPIPackage const& oPackage = AIScriptAPI_Navigation::oThePackage;
  for (unsigned int i = 0; i < oPackage.GetFunctionCount(); ++i) {
    ScriptAPIFunction const& r = *oPackage.GetFunctionAt(i);
    // Checked apart, since the text line built below does not show whether a record has a binding.
    EXPECT_NE(r.pFunction, nullptr);
    // One line per record: "function name|results|parameters|description|deprecated", the last as
    // a number.
    aRecords.push_back(std::string("function ") + r.pName + "|" + r.pResultNames + "|" + r.pParameterNames + "|" +
                       r.pDescription + "|" + std::to_string(r.iDeprecated));
  }
  EXPECT_EQ(aRecords, aGolden);
  EXPECT_EQ(oPackage.GetConstantCount(), 0u);
}

TEST_F(AIScriptAPI_NavigationTest, EveryRecordAnswersItsDefaultsForAHandleThatNamesNothing) {
  RunScripts({{{"onInit", "NavigationDefaults.lua"}}, {}}, 1);
  // The done count matters beside the two empty lists, which a script that never ran would also
  // leave empty.
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
}

TEST_F(AIScriptAPI_NavigationTest, ControllersAndNodesOfASceneGraphLoadedFromTheSceneFile) {
  ModelRecipe oRecipe{{{"onInit", "Navigation.lua"}}, {}, {"Level"}};
  // The ASSERTs in this set-up leave only the lambda; the test itself goes on to the checks below.
  oRecipe.fSceneSetUp = [](Scene* pScene) {
    std::vector<Vector3> aPoints = NavigationTesting::Grid(3, 3);
    // Becomes node 9, far off the grid: its nearest neighbour, node 6 at (2, 0, 0), is 8 away.
    aPoints.emplace_back(10.0f, 0.0f, 0.0f);
    NavigationTesting::LoadGraph(*pScene->GetNavigationManager(), aPoints);
    Object* pMark = Object::GetFactory()->CreateObject(0u, 0u);
    ASSERT_NE(pMark, nullptr);
    ASSERT_TRUE(pScene->AddObject(pMark));
    // Exactly the place of node 7 in the 3 x 3 grid.
    pMark->GetTransform().SetTranslation(Vector3(2.0f, 0.0f, 1.0f), Transform::kSpaceParent);
    ASSERT_TRUE(pMark->CreateNAVController());
    ASSERT_TRUE(pScene->AddObjectTag("mark", pMark->GetID()));
    // Gives up the creator's reference, last because the tag above still needs the object's ID.
    pMark->Release();
  };
  RunScripts(oRecipe, 1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
  // A single warning that mentions "Navigation" fails the test, and its text is shown; other
  // warnings are let through.
  for (std::string const& sWarning : KernelTesting::gWarnings) {
    EXPECT_EQ(sWarning.find("Navigation"), std::string::npos) << "the graph loads whole from the scene file: " << sWarning;
  }
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
