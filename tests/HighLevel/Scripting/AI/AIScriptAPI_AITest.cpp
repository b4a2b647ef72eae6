// The `ai` package in a running game: the scripts of Scripts/AI*.lua run in the user's AI.

#include <gtest/gtest.h>

#include <string>

#include "VoxX/VoxXSDK.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_AITest = ScriptGameTest;

TEST_F(AIScriptAPI_AITest, EveryRecordAnswersItsDefaultsWithoutAScriptError) {
  RunScripts({{{"onInit", "AIDefaults.lua"}}, {}}, 3);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
}

TEST_F(AIScriptAPI_AITest, SetWritesOnlyAValueThatFitsTheVariable) {
  ModelRecipe oRecipe{{{"onInit", "AISet.lua"}},
                  {{"nNumber", AIVariable::kTypeNumber},
                   {"sText", AIVariable::kTypeString},
                   {"bFlag", AIVariable::kTypeBoolean},
                   {"oObject", AIVariable::kTypeObject},
                   {"tList", AIVariable::kTypeTable},
                   {"htMap", AIVariable::kTypeHashTable},
                   {"htSpare", AIVariable::kTypeHashTable},
                   {"xDoc", AIVariable::kTypeXML},
                   {"xPage", AIVariable::kTypeXML}}};
  ASSERT_NO_FATAL_FAILURE(Author(oRecipe));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  AddRuntimeObject();
  ASSERT_NO_FATAL_FAILURE(RunFrames(2));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  AIInstance* pInstance = UserInstance();
  ASSERT_NE(pInstance, nullptr);
  EXPECT_EQ(pInstance->GetVariable("nNumber")->GetNumberValue(), 16.0f);
  EXPECT_EQ(pInstance->GetVariable("sText")->GetStringValue(), "abc");
  EXPECT_FALSE(pInstance->GetVariable("bFlag")->GetBooleanValue());
  EXPECT_EQ(pInstance->GetVariable("oObject")->GetObjectValue(), nullptr);
}

TEST_F(AIScriptAPI_AITest, AnEventComesBackToTheRunningAIWithItsValuesAndAPostedOneAFrameLater) {
  RunScripts({{{"onInit", "AIEvents.lua"}, {"onPing", "AIEvents_onPing.lua"}, {"onPosted", "AIEvents_onPosted.lua"}},
              {{"nPings", AIVariable::kTypeNumber}}},
             4);
  EXPECT_EQ(gDoneCount, 3) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_EQ(KernelTesting::CountOf(gErrors, "5:Unsupported argument : please contact support (because it should be)"), 1)
      << Report();
  EXPECT_EQ(KernelTesting::CountOf(gErrors, "5:Unsupported handle argument type : only use object handles"), 1) << Report();
}

TEST_F(AIScriptAPI_AITest, AStateChangeReachesTheRunningAIAtTheNextDeliveryAndAPostedOneAFrameLater) {
  ModelRecipe oRecipe{{{"onInit", "AIStates.lua"}}, {{"nStep", AIVariable::kTypeNumber}}};
  oRecipe.aStates = {{"second", "AIStates_second.lua"}, {"third", "AIStates_third.lua"}};
  ASSERT_NO_FATAL_FAILURE(Author(oRecipe));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 2) << Report();
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 3) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  AIInstance* pInstance = UserInstance();
  ASSERT_NE(pInstance, nullptr);
  ASSERT_NE(pInstance->GetCurrentStateName(), nullptr);
  EXPECT_STREQ(pInstance->GetCurrentStateName(), "third");
}

// A plug-in linked into the program: function 0 answers how many arguments it got and the last one
// (its number, else its type); 1 answers nothing; 2 a null text, a nil, true, then a value of no
// known type that ends the results; 3 has no callback.
int CountArguments(int iCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults) {
  pResults[0].iType = VoxX::AIVariable::kTypeNumber;
  pResults[0].oValue.fNumber = static_cast<float>(iCount);
  pResults[1].iType = VoxX::AIVariable::kTypeNumber;
  VoxX::AIVariable const& oLast = pArguments[iCount > 0 ? iCount - 1 : 0];
  pResults[1].oValue.fNumber = oLast.iType == VoxX::AIVariable::kTypeNumber ? oLast.oValue.fNumber : oLast.iType;
  return 2;
}
int AnswerNothing(int, VoxX::AIVariable const*, VoxX::AIVariable*) { return 0; }
int AnswerOddValues(int, VoxX::AIVariable const*, VoxX::AIVariable* pResults) {
  pResults[0].iType = VoxX::AIVariable::kTypeString;
  pResults[0].oValue.pString = nullptr;
  pResults[2].iType = VoxX::AIVariable::kTypeBoolean;
  pResults[2].oValue.bBoolean = 1;
  pResults[3].iType = 0x55;
  pResults[4].iType = VoxX::AIVariable::kTypeNumber;
  return 5;
}

class CountingPackage : public VoxX::AIPackage {
public:
  char const* GetName() const override { return "counting"; }
  unsigned int GetFunctionCount() const override { return 4; }
  unsigned int GetConstantCount() const override { return 0; }
  VoxX::AIFunction const* GetFunctionAt(unsigned int i) const override { return &aFunctions[i]; }
  VoxX::AIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }

private:
  VoxX::AIFunction aFunctions[4] = {
      {"count", &CountArguments}, {"nothing", &AnswerNothing}, {"odd", &AnswerOddValues}, {"none", nullptr}};
};

class CountingPlugin : public VoxX::Plugin {
public:
  unsigned int GetSDKVersion() const override { return VoxX::kSDKVersion; }
  void SetContentsDirectory(char const*) override {}
  VoxX::AIEngineAPI* GetEngineAPI() override { return nullptr; }
  unsigned int GetAIPackageCount() const override { return 1; }
  VoxX::AIPackage const* GetAIPackageAt(unsigned int) const override { return &oPackage; }

private:
  CountingPackage oPackage;
};

TEST_F(AIScriptAPI_AITest, ANativeFunctionGetsAtMost32ArgumentsAndItsResultsUpToAnUnknownType) {
  static CountingPlugin oPlugin;
  static bool const bAdded = VoxX::AddStaticallyLinkedNativePlugin(&oPlugin, "Counting");
  ASSERT_TRUE(bAdded);
  RunScripts({{{"onInit", "AINative.lua"}}, {}}, 2);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
}

// A plug-in that calls engine functions through the table the engine filled for it. ranging.fill
// (hTable) adds three texts of 200 KB and one of 600 KB, larger than the engine's ring of texts, each
// of its own letter; ranging.read (hTable) reads the four back with one table.getRangeAt and answers
// them; ranging.check records whether the texts a script hands it are those four, whole; ranging.many
// writes 1 to 32 and answers 40.
std::string const& RangingText(int i) {
  static std::string const aTexts[4] = {std::string(200000, 'a'), std::string(200000, 'b'), std::string(200000, 'c'),
                                        std::string(600000, 'd')};
  return aTexts[i];
}
VoxX::AIEngineFunctionTable oRangingTable;
int gRangingRead = -1;     // how many of the four texts the plug-in read back whole
int gRangingChecked = -1;  // how many of them a script handed back whole

int RangingWhole(int iCount, VoxX::AIVariable const* pValues) {
  int iWhole = 0;
  for (int i = 0; i < iCount && i < 4; ++i) {
    if (pValues[i].IsString() && pValues[i].oValue.pString && RangingText(i) == pValues[i].oValue.pString) ++iWhole;
  }
  return iWhole;
}
int RangingFill(int, VoxX::AIVariable const* pArguments, VoxX::AIVariable*) {
  VoxX::AICallback pAdd = oRangingTable.GetCallback(VoxX::kSlot_table_add);
  for (int i = 0; pAdd && i < 4; ++i) {
    VoxX::AIVariable aAdd[2] = {pArguments[0], {}};
    aAdd[1].SetStringValue(RangingText(i).c_str());
    VoxX::AIVariable aNone[VoxX::kMaxResultCount];
    pAdd(2, aAdd, aNone);
  }
  return 0;
}
int RangingRead(int, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults) {
  VoxX::AICallback pRange = oRangingTable.GetCallback(VoxX::kSlot_table_getRangeAt);
  if (!pRange) return 0;
  VoxX::AIVariable const aRange[3] = {pArguments[0], VoxX::AIVariable::Number(0), VoxX::AIVariable::Number(4)};
  int const iCount = pRange(3, aRange, pResults);
  gRangingRead = iCount == 4 ? RangingWhole(iCount, pResults) : -1;
  return iCount;
}
int RangingCheck(int iCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable*) {
  gRangingChecked = iCount == 4 ? RangingWhole(iCount, pArguments) : -1;
  return 0;
}
int RangingMany(int, VoxX::AIVariable const*, VoxX::AIVariable* pResults) {
  for (unsigned int i = 0; i < VoxX::kMaxResultCount; ++i) pResults[i].SetNumberValue(static_cast<float>(i + 1));
  return 40;
}

class RangingPackage : public VoxX::AIPackage {
public:
  char const* GetName() const override { return "ranging"; }
  unsigned int GetFunctionCount() const override { return 4; }
  unsigned int GetConstantCount() const override { return 0; }
  VoxX::AIFunction const* GetFunctionAt(unsigned int i) const override { return &aFunctions[i]; }
  VoxX::AIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }

private:
  VoxX::AIFunction aFunctions[4] = {
      {"fill", &RangingFill}, {"read", &RangingRead}, {"check", &RangingCheck}, {"many", &RangingMany}};
};

class RangingPlugin : public VoxX::Plugin {
public:
  unsigned int GetSDKVersion() const override { return VoxX::kSDKVersion; }
  void SetContentsDirectory(char const*) override {}
  VoxX::AIEngineAPI* GetEngineAPI() override { return &oRangingTable; }
  unsigned int GetAIPackageCount() const override { return 1; }
  VoxX::AIPackage const* GetAIPackageAt(unsigned int) const override { return &oPackage; }

private:
  RangingPackage oPackage;
};

// The texts the engine hands a plug-in function stay whole until it returns, however much it reads:
// four long texts from one table.getRangeAt come back whole and distinct, in the plug-in and in the
// script that gets them as results; and a plug-in function answering more than 32 results gives 32.
TEST_F(AIScriptAPI_AITest, TextsHandedToANativeFunctionStayWholeUntilItReturns) {
  static RangingPlugin oPlugin;
  static bool const bAdded = VoxX::AddStaticallyLinkedNativePlugin(&oPlugin, "Ranging");
  ASSERT_TRUE(bAdded);
  gRangingRead = gRangingChecked = -1;
  RunScripts({{{"onInit", "AINativeRange.lua"}}, {{"tList", AIVariable::kTypeTable}}}, 2);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_EQ(gRangingRead, 4);
  EXPECT_EQ(gRangingChecked, 4);
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
