// Numbers that cross from the engine into a running game's scripts: Scripts/ScriptNumbers.lua sets
// values through several packages (an object's translation, a number variable and a table element
// through `this`, a HUD position, a light colour, package constants, event arguments) and checks, as
// doubles, that each reads back equal to the literal that set it and prints as it was written. The
// engine's own side keeps its floats.

#include <gtest/gtest.h>

#include <cmath>

#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Core/Transform.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using ScriptNumbersTest = ScriptGameTest;

TEST_F(ScriptNumbersTest, NumbersReadBackAsTheLiteralsThatSetThem) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "ScriptNumbers.lua"}, {"onValues", "ScriptNumbers_onValues.lua"}},
                                  {{"nValue", AIVariable::kTypeNumber}, {"tList", AIVariable::kTypeTable}}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  Object* pObject = AddRuntimeObject();
  Object* pLamp = AddRuntimeObject();
  ASSERT_TRUE(pLamp->CreateLightAttributes());
  ASSERT_NO_FATAL_FAILURE(RunFrames(2));
  EXPECT_EQ(gDoneCount, 2) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();

  // What the engine holds is the float of the last literal set, unchanged by the crossing.
  Vector3 const v = pObject->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  EXPECT_EQ(v.x, -2.5f);
  AIInstance* pInstance = UserInstance();
  ASSERT_NE(pInstance, nullptr);
  AIVariable const* pValue = pInstance->GetVariable("nValue");
  ASSERT_NE(pValue, nullptr);
  EXPECT_EQ(pValue->GetNumberValue(), 0.0f);
  EXPECT_TRUE(std::signbit(pValue->GetNumberValue())) << "-0 was kept";
  AIVariable const* pList = pInstance->GetVariable("tList");
  ASSERT_NE(pList, nullptr);
  ASSERT_EQ(pList->GetTableValue()->GetCount(), 3u);
  EXPECT_EQ((*pList->GetTableValue())[0].GetNumberValue(), 0.1f);
  EXPECT_EQ((*pList->GetTableValue())[1].GetNumberValue(), 1.0f / 3.0f);
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
