// The `group` package in a running game: the children of a group object by count and position.

#include <gtest/gtest.h>

#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_GroupTest = ScriptGameTest;

// The script checks the group from inside the game, and the test only builds the family and reads
// the script's verdict.
TEST_F(AIScriptAPI_GroupTest, AGroupListsItsChildrenAndAnythingElseHasNone) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "GroupPackage.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  Object* pGroup = AddRuntimeObject();
  Object* pFirst = AddRuntimeObject();
  Object* pSecond = AddRuntimeObject();
  ASSERT_TRUE(pGroup && pFirst && pSecond);
  // A runtime object is no group until it has these attributes, and the children are added through
  // them.
  ASSERT_TRUE(pGroup->CreateGroupAttributes());
  // The children go in one after the other, before the frame is run, so their count and order are
  // settled by then.
  ASSERT_TRUE(pGroup->GetGroupAttributes()->AddSubObject(pFirst));
  ASSERT_TRUE(pGroup->GetGroupAttributes()->AddSubObject(pSecond));
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
