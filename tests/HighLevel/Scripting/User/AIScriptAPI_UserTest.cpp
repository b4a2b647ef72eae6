// The `user` package in a running game: its records, the user's identity and models, its local sound
// source with the references it holds, the defaults of a handle that names no user, and a user event
// whose values arrive in order with the one that is no value skipped.

#include <gtest/gtest.h>

#include <string>

#include "HighLevel/Scripting/GoldenRecords.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "HighLevel/Scripting/User/AIScriptAPI_User.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_UserTest = ScriptGameTest;

TEST(AIScriptAPI_UserRecordsTest, TheRecordsAreTheGoldenOnes) {
  EXPECT_EQ(GoldenRecords::Records(AIScriptAPI_User::oThePackage), GoldenRecords::Golden("user"));
}

TEST_F(AIScriptAPI_UserTest, IdentityModelsSoundSourceAndAUserEvent) {
  ASSERT_NO_FATAL_FAILURE(
      Author({{{"onInit", "UserPackage.lua"}, {"onPing", "UserPackage_onPing.lua"}, {"onPosted", "UserPackage_onPosted.lua"}},
              {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  GamePlayer* pUser = pGame->GetCurrentPlayer();
  ASSERT_NE(pUser, nullptr);
  Object* pFirst = AddRuntimeObject();
  Object* pSecond = AddRuntimeObject();
  unsigned int const iFirstCount = pFirst->GetRefCount();
  unsigned int const iSecondCount = pSecond->GetRefCount();
  gValues["id"] = std::to_string(pUser->GetID());
  gValues["camera"] = pUser->GetMainCamera() ? "yes" : "no";
  pUser->SetMainObject(pSecond);
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  pUser->SetLocal(false);
  ASSERT_NO_FATAL_FAILURE(RunFrames(3));
  pUser->SetLocal(true);
  pUser->SetMainObject(nullptr);
  EXPECT_EQ(gDoneCount, 2) << "the sent event and the posted one without a delay\n" << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings,
                                   "5:Unsupported argument : please contact support (because it should be)"),
            1)
      << Report();
  // The first object was held once, then let go; the second is held once.
  EXPECT_EQ(pFirst->GetRefCount(), iFirstCount);
  EXPECT_EQ(pUser->GetSoundSourceObject(), pSecond);
  EXPECT_EQ(pSecond->GetRefCount(), iSecondCount + 1);
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
