// The native callbacks of the `user` package, called through the harness plug-in's table in a running
// game: identity, the local sound source with the references it holds, and user events whose values
// arrive in order, the ones an event cannot carry skipped with their warnings.

#include <gtest/gtest.h>

#include <string>

#include "HighLevel/AI/AIInstance.h"
#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/NativeRowsGame.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

class AINativeAPI_UserTest : public NativeRowsGame {
protected:
  void PlayWithEvents() {
    ModelRecipe oRecipe({{"onInit", "NativeLevel.lua"}, {"onPing", "NativeUserEvent_onPing.lua"}},
                        {{"nCount", AIVariable::kTypeNumber},
                         {"nNumber", AIVariable::kTypeNumber},
                         {"sText", AIVariable::kTypeString},
                         {"bNil", AIVariable::kTypeBoolean},
                         {"bBoolean", AIVariable::kTypeBoolean},
                         {"bObject", AIVariable::kTypeBoolean}});
    ASSERT_NO_FATAL_FAILURE(Play(oRecipe));
  }
  AIVariable const& Variable(char const* pName) { return *UserInstance()->GetVariable(pName); }
};

TEST_F(AINativeAPI_UserTest, IdentityAndTheLocalSoundSource) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  GamePlayer* pUser = pGame->GetCurrentPlayer();
  ASSERT_NE(pUser, nullptr);
  Object* pFirst = AddRuntimeObject();
  Object* pSecond = AddRuntimeObject();
  unsigned int const iFirstCount = pFirst->GetRefCount();
  unsigned int const iSecondCount = pSecond->GetRefCount();
  GamePlayer* pOther = pGame->CreatePlayer(0x80000000u, 0, 0);
  ASSERT_NE(pOther, nullptr);
  std::map<std::string, std::string> const oNames = {{"u", H(Handle::kKindUser, pUser)},
                                                     {"other", H(Handle::kKindUser, pOther)},
                                                     {"a", H(Handle::kKindObject, pFirst)},
                                                     {"b", H(Handle::kKindObject, pSecond)}};
  // The identifier is unsigned: 2^31 stays positive. Negative factors and distances are stored as 0.
  EXPECT_EQ(Rows("user.getID | $other | 2147483648 |\n"
                 "user.isLocal | $u | true |\n"
                 "user.getSceneName | $u | \"Level\" |\n"
                 "user.setLocalSoundSourceRolloffFactor | $u, -2 | |\n"
                 "user.getLocalSoundSourceRolloffFactor | $u | 0 |\n"
                 "user.setLocalSoundSourceRolloffFactor | $u, \"2.5\" | |\n"
                 "user.getLocalSoundSourceRolloffFactor | $u | 2.5 |\n"
                 "user.setLocalSoundSourceRolloffFactor | $u, \"abc\" | |\n"
                 "user.getLocalSoundSourceRolloffFactor | $u | 0 |\n"
                 "user.setLocalSoundSourceReferenceDistance | $u, 12.5 | |\n"
                 "user.getLocalSoundSourceReferenceDistance | $u | 12.5 |\n"
                 "user.getLocalSoundSourceObject | $u | nil |\n"
                 "user.setLocalSoundSourceObject | $u, $a | |\n"
                 "user.setLocalSoundSourceObject | $u, $a | |\n"
                 "user.getLocalSoundSourceObject | $u | h* |\n",
                 oNames),
            "");
  EXPECT_EQ(pUser->GetSoundSourceObject(), pFirst);
  EXPECT_EQ(pFirst->GetRefCount(), iFirstCount + 1) << "setting the object already set holds it once";
  // The user handle is no object: it clears the source, as nil does.
  EXPECT_EQ(Rows("user.setLocalSoundSourceObject | $u, $b | |\n"
                 "user.setLocalSoundSourceObject | $u, $u | |\n",
                 oNames),
            "");
  EXPECT_EQ(pUser->GetSoundSourceObject(), nullptr);
  EXPECT_EQ(pFirst->GetRefCount(), iFirstCount);
  EXPECT_EQ(pSecond->GetRefCount(), iSecondCount);
  // An object handle names no user.
  EXPECT_EQ(Rows("user.getID | $a | 0 |\n"
                 "user.isLocal | $a | false |\n"
                 "user.getSceneName | $a | \"\" |\n"
                 "user.getLocalSoundSourceObject | $a | nil |\n",
                 oNames),
            "");
}

TEST_F(AINativeAPI_UserTest, EventsCarryTheirValuesInOrder) {
  ASSERT_NO_FATAL_FAILURE(PlayWithEvents());
  GamePlayer* pUser = pGame->GetCurrentPlayer();
  Object* pObject = AddRuntimeObject();
  std::map<std::string, std::string> oNames = {{"u", H(Handle::kKindUser, pUser)}, {"o", H(Handle::kKindObject, pObject)}};
  // The user handle and the handle that names nothing are skipped with a warning each.
  EXPECT_EQ(Rows("user.sendEvent | $u, \"Tester\", \"onPing\", 3, \"text\", nil, $u, true, h999, $o | |\n", oNames), "");
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(Variable("nCount").GetNumberValue(), 5.0f) << Report();
  EXPECT_EQ(Variable("nNumber").GetNumberValue(), 3.0f);
  EXPECT_STREQ(Variable("sText").GetStringValue().GetBuffer(), "text");
  EXPECT_TRUE(Variable("bNil").GetBooleanValue());
  EXPECT_TRUE(Variable("bBoolean").GetBooleanValue());
  EXPECT_TRUE(Variable("bObject").GetBooleanValue());
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings, "5:Unsupported handle argument type : only use object handles"), 2);

  // Posted with exactly four arguments: the event carries no value at all. Handles last one frame.
  oNames["u"] = H(Handle::kKindUser, pUser);
  EXPECT_EQ(Rows("user.postEvent | $u, 0, \"Tester\", \"onPing\" | |\n", oNames), "");
  ASSERT_NO_FATAL_FAILURE(RunFrames(2));
  EXPECT_EQ(Variable("nCount").GetNumberValue(), 0.0f) << Report();
  EXPECT_EQ(Variable("nNumber").GetNumberValue(), -1.0f);
  // The delay is the second argument: an event posted 1000 seconds ahead has not arrived yet.
  oNames["u"] = H(Handle::kKindUser, pUser);
  EXPECT_EQ(Rows("user.postEvent | $u, 1000, \"Tester\", \"onPing\", 5 | |\n", oNames), "");
  ASSERT_NO_FATAL_FAILURE(RunFrames(2));
  EXPECT_EQ(Variable("nCount").GetNumberValue(), 0.0f) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
