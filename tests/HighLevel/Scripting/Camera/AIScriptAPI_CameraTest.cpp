// The `camera` package in a running game: its records, the settings and their clamps, the defaults
// of objects that are no cameras, and the projection questions on a device whose viewport is turned
// by 90 degrees. Runs on a display (the test command gives it a virtual one).

#include <gtest/gtest.h>

#include "HighLevel/Scripting/Camera/AIScriptAPI_Camera.h"
#include "HighLevel/Scripting/GoldenRecords.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Graphics/GFXDevice.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_CameraTest = ScriptGameTest;

TEST(AIScriptAPI_CameraRecordsTest, TheRecordsAreTheGoldenOnes) {
  EXPECT_EQ(GoldenRecords::Records(AIScriptAPI_Camera::oThePackage), GoldenRecords::Golden("camera"));
}

TEST_F(AIScriptAPI_CameraTest, SettingsClampAndProjectionsRoundTripOnAQuarterTurnedViewport) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "CameraPackage.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  GFXDevice* pDevice = oKernel.GetGraphicsDevice();
  ASSERT_TRUE(pDevice->Init(0, 0, 320, 240, false, false, 0, false, nullptr, false, false));
  pDevice->SetViewportRotation(90);
  ASSERT_NO_FATAL_FAILURE(Start());
  Object* pCamera = AddRuntimeObject();
  ASSERT_TRUE(pCamera->CreateCameraAttributes());
  AddRuntimeObject();
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
