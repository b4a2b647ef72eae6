// The `light` package in a running game: Scripts/LightPackage.lua reads and switches a light object
// the test makes, colours it, and finds nothing on an object that is no light. The package's table
// of records is checked against its golden list.

#include <gtest/gtest.h>

#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Scripting/GoldenRecords.h"
#include "HighLevel/Scripting/Light/AIScriptAPI_Light.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_LightTest = ScriptGameTest;

TEST(AIScriptAPI_LightRecordsTest, TheRecordsAreTheGoldenOnes) {
  EXPECT_EQ(GoldenRecords::Records(AIScriptAPI_Light::oThePackage), GoldenRecords::Golden("light"));
}

TEST_F(AIScriptAPI_LightTest, LightsAnswerTheirScripts) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "LightPackage.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  Object* pLight = AddRuntimeObject();
  AddRuntimeObject();
  Object* pOdd = AddRuntimeObject();
  ASSERT_TRUE(pLight->CreateLightAttributes());
  ASSERT_TRUE(pOdd->CreateLightAttributes());
  ObjectLightAttributes* pAttributes = pLight->GetLightAttributes();
  pAttributes->SetType(GFXLight::kKindPoint);
  pAttributes->SetDynamic(true);
  pAttributes->SetActive(true);
  pAttributes->SetColor(GFXColor(0xFFFFFF40u));
  pOdd->GetLightAttributes()->SetType(static_cast<GFXLight::Kind>(7));
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
  EXPECT_EQ(pAttributes->GetColor().GetValue(), 0xFF7FFFFFu) << "a set colour is opaque";
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
