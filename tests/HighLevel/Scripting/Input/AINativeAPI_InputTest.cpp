// The native callbacks of the `input` package, called through the harness plug-in's table in a
// running game: the input device driven for a local user and left alone for a remote one.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/Input/INPDeviceTesting.h"
#include "HighLevel/Scripting/NativeRowsGame.h"
#include "LowLevel/Input/INPDevice.h"
#include "LowLevel/Input/INPWiimote.h"
#include "Platform/HIDDevice.h"
#include "Platform/Window.h"
#include "Support/ScriptedHIDDevice.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using Access = INPDeviceTestAccess;
using AINativeAPI_InputTest = NativeRowsGame;

// Runs tables of native calls through Rows, which must answer an empty string, then reads the
// kernel's input device back to see what the calls did. Both tests start the game with Play before
// they touch the device, and pass the current user as the handle $u. The first works through
// rumble, touch and the virtual mouse, then repeats some calls with the user made remote. The
// second connects a scripted Wiimote and switches its sensors. Device state carries over from one
// table to the next, so the order of the tables matters.
TEST_F(AINativeAPI_InputTest, ALocalUserDrivesTheDeviceAndARemoteOneNothing) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  INPDevice& oDevice = *oKernel.GetInputDevice();
  GamePlayer* pUser = pGame->GetCurrentPlayer();
  ASSERT_NE(pUser, nullptr);
  std::string const u = H(Handle::kKindUser, pUser);
  // Every joypad starts at 0.5, a value none of the rows writes, so each magnitude read back below
  // must come from its own row.
  Access::SetRumble(oDevice, 0.5f);
  // Magnitudes are held in [-1, 1]; joypad 258 is joypad 2.
  EXPECT_EQ(Rows("input.setJoypadVibrationsMagnitude | $u, 0, 3 | |\n"
                 "input.setJoypadVibrationsMagnitude | $u, 1, -7 | |\n"
                 "input.setJoypadVibrationsMagnitude | $u, 258, 0.25 | |\n"
                 "input.enableMultiTouch | $u, true | false |\n"
                 "input.enableMultiTouch | $u, false | true |\n"
                 "input.enableVirtualMouse | $u, 1 | true |\n"
                 "input.setVirtualMousePosition | $u, 0.25, -0.5 | |\n"
                 "input.setVirtualMouseButtonDown | $u, 2, true | |\n",
                 {{"u", u}}),
            "");
  EXPECT_EQ(Access::Magnitude(oDevice, 0), 1.0f);
  EXPECT_EQ(Access::Magnitude(oDevice, 1), -1.0f);
  EXPECT_EQ(Access::Magnitude(oDevice, 2), 0.25f);
  // Enabling answered false and disabling true, and either way the device ends up not handling
  // touches.
  EXPECT_FALSE(oDevice.IsMultiTouchHandled());
  EXPECT_TRUE(oDevice.IsVirtualMouseHandled());
  EXPECT_EQ(oDevice.GetMousePos().x, 0.25f);
  EXPECT_EQ(oDevice.GetMousePos().y, -0.5f);
  // One bit per button: button 2 down is 1 << 2, or 0x4.
  EXPECT_EQ(Access::VirtualButtons(oDevice), 0x4);
  // Past the eight buttons nothing changes, 40 included; 258 keeps its low 8 bits and is button 2.
  EXPECT_EQ(Rows("input.setVirtualMouseButtonDown | $u, 9, true | |\n"
                 "input.setVirtualMouseButtonDown | $u, 40, true | |\n",
                 {{"u", u}}),
            "");
  EXPECT_EQ(Access::VirtualButtons(oDevice), 0x4);
  EXPECT_EQ(Rows("input.setVirtualMouseButtonDown | $u, 258, false | |\n", {{"u", u}}), "");
  EXPECT_EQ(Access::VirtualButtons(oDevice), 0x0);

  pUser->SetLocal(false);
  // Joypad 0 still holds 1.0 from the local run, the very value the next table tries to set. Back
  // at 0.5, it shows whether the remote call got through.
  Access::SetRumble(oDevice, 0.5f);
  EXPECT_EQ(Rows("input.setJoypadVibrationsMagnitude | $u, 0, 1 | |\n"
                 "input.getJoypadType | $u, 0 | 0 |\n"
                 "input.enableMultiTouch | $u, false | false |\n"
                 "input.enableVirtualMouse | $u, false | false |\n"
                 "input.setVirtualMouseButtonDown | $u, 1, true | |\n",
                 {{"u", u}}),
            "");
  EXPECT_EQ(Access::Magnitude(oDevice, 0), 0.5f);
  // Still on from the local run: the remote user's call to disable it answered false and changed
  // nothing.
  EXPECT_TRUE(oDevice.IsVirtualMouseHandled());
  EXPECT_EQ(Access::VirtualButtons(oDevice), 0x0);
  pUser->SetLocal(true);
  oDevice.DisableVirtualMouseHandling();
}

// A Wiimote answering over the HID layer is joypad 0, which the joypad number finds by its low 8 bits;
// only there do its sensors switch. Connecting it takes a window attached to the device: a hidden one.
TEST_F(AINativeAPI_InputTest, AWiimoteIsJoypadZeroAndOnlyThereItsSensorsSwitch) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  INPDevice& oDevice = *oKernel.GetInputDevice();
  // Declared before the source and the guard below, so it is destroyed after them, once the device
  // has let go of the window.
  std::unique_ptr<void, void (*)(void*)> pWindow(Platform::Window::CreateOpenGLWindow(0, 0, 64, 64),
                                                 &Platform::Window::Destroy);
  ASSERT_NE(pWindow, nullptr);
  oDevice.SetWindow(pWindow.get());
  Veldra::Testing::ScriptedHIDSource oHID;
  oHID.AddWiimote(false);
  Platform::HIDDevice::SetSourceForTesting(&oHID);
  // Used as a scope guard: the deleter frees nothing but undoes the device's setup, even when a
  // later ASSERT returns early. Being declared last, it runs first, while the source and the
  // window still exist.
  std::unique_ptr<INPDevice, void (*)(INPDevice*)> pRestore(&oDevice, [](INPDevice* p) {
    p->DisableJoypadHandling();
    p->SetWindow(nullptr);
    Platform::HIDDevice::SetSourceForTesting(nullptr);
  });
  ASSERT_TRUE(oDevice.EnableJoypadHandling()) << Report();
  // Both switches are static, not kept per joypad. Starting from off, a true read later can only
  // come from the rows.
  INPWiimote::EnableWiimoteMotionSensors(false);
  INPWiimote::EnableWiimoteIRSensors(false);
  std::string const u = H(Handle::kKindUser, pGame->GetCurrentPlayer());
  // 256 keeps low bits 0 and finds the Wiimote, type 2. 1 and 257 both come to joypad 1, which has
  // type 0, so their sensor calls must leave the switches off.
  EXPECT_EQ(Rows("input.getJoypadType | $u, 0 | 2 |\n"
                 "input.getJoypadType | $u, 256 | 2 |\n"
                 "input.getJoypadType | $u, 1 | 0 |\n"
                 "input.enableJoypadMotionSensors | $u, 1, true | |\n"
                 "input.enableJoypadIRMotionSensors | $u, 257, true | |\n",
                 {{"u", u}}),
            "");
  EXPECT_FALSE(INPWiimote::AreWiimoteMotionSensorsEnabled());
  EXPECT_FALSE(INPWiimote::AreWiimoteIRSensorsEnabled());
  EXPECT_EQ(Rows("input.enableJoypadMotionSensors | $u, 256, true | |\n"
                 "input.enableJoypadIRMotionSensors | $u, 256, 1 | |\n",
                 {{"u", u}}),
            "");
  EXPECT_TRUE(INPWiimote::AreWiimoteMotionSensorsEnabled());
  EXPECT_TRUE(INPWiimote::AreWiimoteIRSensorsEnabled());
  // A nil flag counts as false and turns the infrared sensors off again, just as the 1 above
  // counted as true.
  EXPECT_EQ(Rows("input.enableJoypadIRMotionSensors | $u, 0, nil | |\n", {{"u", u}}), "");
  EXPECT_FALSE(INPWiimote::AreWiimoteIRSensorsEnabled());
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
