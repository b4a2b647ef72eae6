// The user's AI messages of joypads and touches in a running game: an SDL virtual joystick's sticks
// and buttons, a scripted Wiimote's motion sensors and infrared points, and touch sequences, sent to
// every model of the user that handles them, until forwarding mappings send the joypad's to one model
// with their stick and button filters.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "HighLevel/Hud/HUDInputTesting.h"
#include "HighLevel/Scripting/Input/INPDeviceTesting.h"
#include "Support/ScriptedHIDDevice.h"

namespace Veldra::EngineCore {
namespace {

using Names = std::vector<std::string>;

class HUDInputMessagesTest : public HUDInputTesting::HUDInputTest {
protected:
  void TearDown() override {
    for (SDL_Joystick* p : aSticks) SDL_JoystickClose(p);
    HUDInputTest::TearDown();
    if (bJoysticks) {
      while (SDL_NumJoysticks() > 0) SDL_JoystickDetachVirtual(0);
      SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    }
    Platform::HIDDevice::SetSourceForTesting(nullptr);
  }

  // A game controller of six axes and 16 buttons as joypad 0 (SDL reads it while the window has the
  // focus): axes 0 and 1 are stick 0, axes 2 and 3 stick 1.
  ::testing::AssertionResult AttachPad() {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
      return ::testing::AssertionFailure() << SDL_GetError();
    }
    bJoysticks = true;
    SDL_VirtualJoystickDesc oDesc;
    SDL_zero(oDesc);
    oDesc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    oDesc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    oDesc.naxes = 6;
    oDesc.nbuttons = 16;
    oDesc.name = "virtual test pad";
    int const iIndex = SDL_JoystickAttachVirtualEx(&oDesc);
    SDL_Joystick* pStick = iIndex >= 0 ? SDL_JoystickOpen(iIndex) : nullptr;
    if (!pStick) return ::testing::AssertionFailure() << SDL_GetError();
    aSticks.push_back(pStick);
    if (!oKernel.GetInputDevice()->EnableJoypadHandling()) return ::testing::AssertionFailure() << "no joypads";
    return ::testing::AssertionSuccess();
  }

  // Runs the steps, then frames enough for a move to show (the joypads' move flags compare the two
  // reads before the newest); what each model handled meanwhile.
  void Expect(std::function<void()> const& fSteps, Names const& aTester, Names const& aOther = {}) {
    KernelTesting::gMessages.clear();
    fSteps();
    Frames(3);
    EXPECT_EQ(Handled("Tester"), aTester) << Log();
    EXPECT_EQ(Handled("Other"), aOther) << Log();
  }

  void Axes(Sint16 x, Sint16 y, int iFirst) {
    SDL_JoystickSetVirtualAxis(aSticks[0], iFirst, x);
    SDL_JoystickSetVirtualAxis(aSticks[0], iFirst + 1, y);
  }
  void Button(int iButton, bool bDown) {
    SDL_JoystickSetVirtualButton(aSticks[0], iButton, bDown ? SDL_PRESSED : SDL_RELEASED);
  }

  std::vector<SDL_Joystick*> aSticks;
  bool bJoysticks = false;
  Testing::ScriptedHIDSource oHID;
};

// Stick values in whole units: an axis at its low end reads -1, and y is turned to point up (at rest
// -0, which the logs would show).
TEST_F(HUDInputMessagesTest, AJoypadsSticksAndButtonsReachEveryModelUntilMappingsFilterThem) {
  ASSERT_TRUE(AttachPad());
  // The joypads found at rest have not moved.
  Expect([] {}, {});
  Expect([&] { Axes(-32768, -32768, 0); }, {"onJoypadStickMove 0 0 -1 1"});
  Expect([&] { Axes(-32768, -32768, 2); }, {"onJoypadStickMove 0 1 -1 1"});
  Expect([&] { Button(3, true); }, {"onJoypadButtonDown 0 3"}, {"onJoypadButtonDown 0 3"});
  Expect([&] { Button(3, false); }, {"onJoypadButtonUp 0 3"});

  // Mappings to the user's "Tester": stick 1 (2 names no stick), button 15 down and up (16 names no
  // button). From the first one on, nothing goes to a model unmapped.
  String const sTester("Tester");
  pTree->ForwardInputEvent(HUDTree::kEventTypeJoypadStickMove, 1, HUDTree::kCurrentUser, sTester);
  pTree->ForwardInputEvent(HUDTree::kEventTypeJoypadStickMove, 2, HUDTree::kCurrentUser, sTester);
  pTree->ForwardInputEvent(HUDTree::kEventTypeJoypadButtonDown, 15, HUDTree::kCurrentUser, sTester);
  pTree->ForwardInputEvent(HUDTree::kEventTypeJoypadButtonDown, 16, HUDTree::kCurrentUser, sTester);
  pTree->ForwardInputEvent(HUDTree::kEventTypeJoypadButtonUp, 15, HUDTree::kCurrentUser, sTester);
  Expect([&] { Axes(0, 0, 0); }, {});
  Expect([&] { Axes(0, -32768, 2); }, {"onJoypadStickMove 0 1 0 1"});
  Expect([&] { Button(3, true); }, {});
  Expect([&] { Button(15, true); }, {"onJoypadButtonDown 0 15"});
  Expect(
      [&] {
        Button(15, false);
        Button(3, false);
      },
      {"onJoypadButtonUp 0 15"});
}

unsigned char NunchukByte(unsigned char d) { return static_cast<unsigned char>((d - 0x17) ^ 0x17); }

// A report of the Wiimote's buttons (none), accelerometer and two infrared points in the basic
// format, and of its Nunchuk's stick and accelerometer (C and Z up). The accelerometers' calibration
// is 128 at rest and 154 (the Nunchuk's 176) at one g.
Testing::Report WiimoteReport(unsigned char iAccelerationX, unsigned char const (&aPoints)[5], unsigned char iStickX,
                              unsigned char iNunchukX) {
  Testing::Report a = Testing::ScriptedHIDDevice::Input(0x37);
  a[3] = iAccelerationX, a[4] = 128, a[5] = 154;
  std::copy(aPoints, aPoints + 5, a.begin() + 6);
  unsigned char const aNunchuk[6] = {iStickX, 122, iNunchukX, 128, 176, 0x03};
  for (int i = 0; i < 6; ++i) a[16 + i] = NunchukByte(aNunchuk[i]);
  return a;
}

// A Wiimote with a Nunchuk as joypad 0, settled with the Nunchuk's stick right, both accelerometers
// at (1, 0, 1) and an infrared point at the top right corner (1023, 767), then turned: the stick
// left, both at (-1, 0, 1), the point at the bottom left (0, 0). Each change reaches its handler
// once, a frame after it was read.
TEST_F(HUDInputMessagesTest, AWiimotesSensorsAndInfraredPointsReachTheirHandlers) {
  Platform::HIDDevice::SetSourceForTesting(&oHID);
  Testing::ScriptedHIDDevice& oController = oHID.AddWiimote(true);
  INPDevice* pInput = oKernel.GetInputDevice();
  ASSERT_TRUE(pInput->EnableJoypadHandling());
  ASSERT_EQ(pInput->GetJoypadType(0), INPDevice::kJoypadTypeWiimote);
  pInput->EnableJoypadMotionSensors(0, true);
  pInput->EnableJoypadIRMotionSensors(0, true);
  unsigned char const aTopRight[5] = {0xFF, 0xFF, 0xBE, 0x00, 0xFF};
  unsigned char const aBottomLeft[5] = {0x00, 0x00, 0x0E, 0x00, 0xFF};
  auto FeedUntil = [&](Testing::Report const& aReport, std::function<bool()> const& fDone) {
    auto const oEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!fDone() && std::chrono::steady_clock::now() < oEnd) {
      if (oController.Pending() == 0) oController.Queue(aReport);
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (int i = 0; i < 3; ++i) {
      if (oController.Pending() == 0) oController.Queue(aReport);
      Frames(1);
    }
  };
  FeedUntil(WiimoteReport(154, aTopRight, 229, 176),
            [&] { return pInput->GetJoypadIRPoint(0, 0, 0).x == 1.0f && pInput->GetJoypadAxis(0, 1).x == 1.0f; });
  ASSERT_TRUE(Logged("Tester onJoypadIRMove 0 0 1 1 -1")) << Log();
  KernelTesting::gMessages.clear();
  FeedUntil(WiimoteReport(102, aBottomLeft, 33, 80), [&] { return Logged("Tester onJoypadIRMove 0 0 -1 -1"); });
  Names const aExpected = {"onJoypadStickMove 0 0 -1 0", "onJoypadMove 0 0 -1 0 1", "onJoypadMove 0 1 -1 0 1",
                           "onJoypadIRMove 0 0 -1 -1 -1"};
  EXPECT_EQ(Handled("Tester"), aExpected) << Log();
}

// No device of this platform reports touches: the device's flag and records are set as one that
// did would set them. A sequence begins with its first touch and ends with its last; each change
// carries the states and places of touches 0 to 4.
TEST_F(HUDInputMessagesTest, TouchSequencesBeginChangeAndEndWithTheirTouches) {
  INPDevice* pInput = oKernel.GetInputDevice();
  auto Touch = [&](unsigned char i, bool bDown, float x, float y) {
    pInput->ExternalSetTouchState(i, 0, bDown ? 1 : 0, Vector2(x, y));
  };
  Expect([&] { Touch(0, true, 0.5f, -0.25f); }, {});
  Expect([&] { Touch(0, false, 0.0f, 0.0f); }, {});
  INPDeviceTestAccess::SetMultiTouchHandled(*pInput, true);
  Expect([&] { Touch(0, true, 0.5f, -0.25f); }, {"onTouchSequenceBegin", "onTouchSequenceChange 1 0.5 -0.25 0 0 0 0"});
  Expect([&] { Touch(1, true, -0.75f, 0.125f); }, {"onTouchSequenceChange 1 0.5 -0.25 1 -0.75 0.125 0"});
  Expect([] {}, {});
  Expect([&] { Touch(0, false, 0.5f, -0.25f); }, {"onTouchSequenceChange 0 0.5 -0.25 1 -0.75 0.125 0"});
  Expect([&] { Touch(1, false, -0.75f, 0.125f); },
         {"onTouchSequenceChange 0 0.5 -0.25 0 -0.75 0.125 0", "onTouchSequenceEnd"});
  INPDeviceTestAccess::SetMultiTouchHandled(*pInput, false);
}

}  // namespace
}  // namespace Veldra::EngineCore
