// The `input` package in a running game: its records, then three runs of one script against the
// kernel's input device (joypads not handled; joypads handled with a scripted Wiimote; the user made
// remote), the device read back after each: clamped vibration magnitudes, the joypad type, the
// virtual mouse, and the deprecated event mapping stored in the current user's tree.

#include <gtest/gtest.h>

#include <memory>

#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/GoldenRecords.h"
#include "HighLevel/Scripting/Input/AIScriptAPI_Input.h"
#include "HighLevel/Scripting/Input/INPDeviceTesting.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Input/INPDevice.h"
#include "LowLevel/Input/INPWiimote.h"
#include "Platform/HIDDevice.h"
#include "Platform/Window.h"
#include "Support/ScriptedHIDDevice.h"

namespace Veldra::EngineCore {

namespace ScriptTesting {
namespace {

using Access = INPDeviceTestAccess;

class AIScriptAPI_InputTest : public ScriptGameTest {
protected:
  void TearDown() override {
    if (INPDevice* pDevice = oKernel.GetInputDevice()) pDevice->DisableJoypadHandling();
    Platform::HIDDevice::SetSourceForTesting(nullptr);
    ScriptGameTest::TearDown();
  }

  void RunPhase(char const* pPhase) {
    MessageManager* pMessages = pGame->GetMessageManager();
    pMessages->PushMessageArgument("onRun");
    pMessages->PushMessageArgument(pPhase);
    ASSERT_TRUE(pMessages->SendAIMessage(pGame->GetCurrentPlayer(), "Tester", MessageManager::kTypeUserEvent));
    ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  }
};

TEST(AIScriptAPI_InputRecordsTest, TheRecordsAreTheGoldenOnes) {
  EXPECT_EQ(GoldenRecords::Records(AIScriptAPI_Input::oThePackage), GoldenRecords::Golden("input"));
}

TEST_F(AIScriptAPI_InputTest, ALocalUserDrivesTheDeviceAndARemoteOneNothing) {
  ASSERT_NO_FATAL_FAILURE(Author(ModelRecipe(ModelRecipe::Handlers{{"onRun", "InputPackage_onRun.lua"}})));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  INPDevice* pDevice = oKernel.GetInputDevice();
  GamePlayer* pUser = pGame->GetCurrentPlayer();
  ASSERT_NE(pUser, nullptr);
  HUDTree* pTree = pUser->GetHUDTree();
  ASSERT_NE(pTree, nullptr);
  unsigned int const iMappings = pTree->GetInputEventMappingCount();
  Access::SetRumble(*pDevice, 0.5f);

  ASSERT_NO_FATAL_FAILURE(RunPhase("local"));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
  // 3 -> 1, -7 -> -1, "abc" -> 0; joypad 259 is joypad 3.
  EXPECT_EQ(Access::Magnitude(*pDevice, 0), 1.0f);
  EXPECT_EQ(Access::Magnitude(*pDevice, 1), -1.0f);
  EXPECT_EQ(Access::Magnitude(*pDevice, 2), 0.0f);
  EXPECT_EQ(Access::Magnitude(*pDevice, 3), 0.25f);
  EXPECT_FALSE(pDevice->IsMultiTouchHandled());
  // Button 33 is button 1 (right); 2 (middle) went down and up again.
  EXPECT_TRUE(pDevice->IsVirtualMouseHandled());
  EXPECT_EQ(Access::VirtualButtons(*pDevice), 0x2);
  EXPECT_EQ(pDevice->GetMousePos().x, 0.25f);
  EXPECT_EQ(pDevice->GetMousePos().y, -0.5f);
  // Stored in the current user's tree although the handle named no user.
  ASSERT_EQ(pTree->GetInputEventMappingCount(), iMappings + 1);
  HUDTree::InputEventMapping const* pMapping = pTree->GetInputEventMappingAt(iMappings);
  EXPECT_EQ(pMapping->iTypeAndFilter, 4u * (1u << 24) + 30u);
  EXPECT_EQ(pMapping->iDestination, 255u);
  EXPECT_STREQ(pMapping->sAIModel.GetBuffer(), "Player");

  // A Wiimote answering as one over the HID layer connects when joypads are handled, which takes a
  // window attached to the device: a hidden one, which takes no focus from the tests that need it.
  std::unique_ptr<void, void (*)(void*)> pWindow(Platform::Window::CreateOpenGLWindow(0, 0, 64, 64),
                                                 &Platform::Window::Destroy);
  ASSERT_NE(pWindow, nullptr);
  pDevice->SetWindow(pWindow.get());
  Veldra::Testing::ScriptedHIDSource oHID;
  oHID.AddWiimote(false);
  Platform::HIDDevice::SetSourceForTesting(&oHID);
  ASSERT_TRUE(pDevice->EnableJoypadHandling()) << Report();
  INPWiimote::EnableWiimoteMotionSensors(false);
  INPWiimote::EnableWiimoteIRSensors(false);
  ASSERT_NO_FATAL_FAILURE(RunPhase("wiimote"));
  EXPECT_EQ(gDoneCount, 2) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(INPWiimote::AreWiimoteMotionSensorsEnabled());
  EXPECT_TRUE(INPWiimote::AreWiimoteIRSensorsEnabled());
  pDevice->DisableJoypadHandling();
  pDevice->SetWindow(nullptr);
  Platform::HIDDevice::SetSourceForTesting(nullptr);

  pUser->SetLocal(false);
  Access::SetRumble(*pDevice, 0.5f);
  ASSERT_NO_FATAL_FAILURE(RunPhase("remote"));
  EXPECT_EQ(gDoneCount, 3) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_EQ(Access::Magnitude(*pDevice, 0), 0.5f);
  EXPECT_TRUE(pDevice->IsVirtualMouseHandled());
  EXPECT_EQ(Access::VirtualButtons(*pDevice), 0x2);
  EXPECT_EQ(pDevice->GetMousePos().x, 0.25f);
  ASSERT_EQ(pTree->GetInputEventMappingCount(), iMappings + 2);
  EXPECT_EQ(pTree->GetInputEventMappingAt(iMappings + 1)->iTypeAndFilter, 1u << 24);
  EXPECT_EQ(pTree->GetInputEventMappingAt(iMappings + 1)->iDestination, 0u);
  pUser->SetLocal(true);
}

}  // namespace
}  // namespace ScriptTesting
}  // namespace Veldra::EngineCore
