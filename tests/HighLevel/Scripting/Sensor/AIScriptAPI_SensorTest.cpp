// The `sensor` package in a running game: its records, its defaults for handles that name nothing,
// and its bindings on a scaled runtime object.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/Object/ObjectSensorAttributes.h"
#include "HighLevel/Scripting/GoldenRecords.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "HighLevel/Scripting/Sensor/AIScriptAPI_Sensor.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using GoldenRecords::Golden;
using GoldenRecords::Records;
using AIScriptAPI_SensorTest = ScriptGameTest;

TEST(AIScriptAPI_SensorRecordsTest, TheRecordsAreTheGoldenOnes) {
  EXPECT_EQ(Records(AIScriptAPI_Sensor::oThePackage), Golden("sensor"));
  EXPECT_EQ(AIScriptAPI_Sensor::oThePackage.GetFunctionCount(), 18u);
  EXPECT_EQ(AIScriptAPI_Sensor::oThePackage.GetConstantCount(), 2u);
}

TEST_F(AIScriptAPI_SensorTest, EveryRecordAnswersItsDefaultsForAHandleThatNamesNothing) {
  RunScripts({{{"onInit", "SensorDefaults.lua"}}, {}}, 1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
}

TEST_F(AIScriptAPI_SensorTest, SensorsAreAddedShapedAndRemovedInTheObjectsFrame) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "SensorPackage.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  Object* pObject = AddRuntimeObject();
  Object* pPlain = AddRuntimeObject();
  pObject->GetTransform().SetTranslation(Vector3(10.0f, 0.0f, 0.0f), Transform::kSpaceParent);
  pObject->GetTransform().SetScale(Vector3(2.0f));
  pObject->Update(true);
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
  // Removing the last sensor takes the attributes and their type bit.
  EXPECT_EQ(pObject->GetType() & Object::kTypeSensor, 0u);
  EXPECT_EQ(pObject->GetSensorAttributes(), nullptr);
  EXPECT_EQ(pPlain->GetType() & Object::kTypeSensor, 0u);
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
