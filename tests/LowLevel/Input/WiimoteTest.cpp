// A scripted Wiimote as joypad 0 of the input device: what its reader thread publishes, rumble, the
// sensor switches, stopping, and what the device answers when there is no Wiimote.

#include "LowLevel/Input/INPWiimote.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Input/INPDevice.h"
#include "LowLevel/Input/INPWiimoteDevice.h"
#include "SDLTestWindow.h"
#include "Support/LogCapture.h"
#include "Support/ScriptedHIDDevice.h"

using Veldra::EngineCore::INPDevice;
using Veldra::EngineCore::INPWiimote;
using Veldra::EngineCore::Log;
using Veldra::EngineCore::Vector3;
using Veldra::EngineCore::WiimoteDevice;
using Veldra::Platform::HIDDevice;
using Veldra::Testing::Report;
using Veldra::Testing::ScriptedHIDDevice;
using Veldra::Testing::ScriptedHIDSource;
using Veldra::Testing::SDLTestWindow;

namespace {

unsigned char Encode(unsigned char d) { return static_cast<unsigned char>((d - 0x17) ^ 0x17); }

// Updates the device until the condition holds, for at most two seconds. A controller given sends
// the report again whenever it has nothing else to send, as a controller in a continuous mode does.
bool UpdateUntil(INPDevice& oDevice, std::function<bool()> const& fCondition,
                 ScriptedHIDDevice* pController = nullptr, Report const& aReport = Report()) {
  auto const oEnd = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  do {
    if (pController && pController->Pending() == 0) pController->Queue(aReport);
    oDevice.Update();
    if (fCondition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while (std::chrono::steady_clock::now() < oEnd);
  return false;
}

bool HasWritten(ScriptedHIDDevice& oController, Report const& aReport) {
  for (Report const& a : oController.Written()) {
    if (a == aReport) return true;
  }
  return false;
}

Report LEDs(unsigned char iState) {
  Report a(22, 0);
  a[0] = 0x11;
  a[1] = iState;
  return a;
}

class WiimoteTest : public testing::Test {
protected:
  void SetUp() override {
    HIDDevice::SetSourceForTesting(&oSource);
    ASSERT_TRUE(oWindow.Open(320, 240, false));
    oDevice.SetWindow(oWindow.Get());
    Log::SetWarningCallback(Veldra::Testing::RecordWarning);
    Veldra::Testing::gWarnings.clear();
  }

  void TearDown() override {
    oDevice.Shutdown();
    HIDDevice::SetSourceForTesting(nullptr);
    Log::SetWarningCallback(nullptr);
  }

  // A Wiimote with a Nunchuk as joypad 0, both sensor kinds on; its connection's traffic forgotten.
  ScriptedHIDDevice& Connect() {
    ScriptedHIDDevice& oController = oSource.AddWiimote(true);
    EXPECT_TRUE(oDevice.EnableJoypadHandling());
    EXPECT_EQ(oDevice.GetJoypadType(0), INPDevice::kJoypadTypeWiimote);
    oDevice.EnableJoypadMotionSensors(0, true);
    oDevice.EnableJoypadIRMotionSensors(0, true);
    return oController;
  }

  ScriptedHIDSource oSource;
  SDLTestWindow oWindow;
  INPDevice oDevice;
};

// The stick (229, 122) with the Nunchuk at (176, 128, 176), the controller at (154, 128, 154) over its
// calibration (128 and 154), A, Plus, Z and a point (1023, 767, 15).
Report Sample() {
  Report a = ScriptedHIDDevice::Input(0x37, WiimoteDevice::kButtonA | WiimoteDevice::kButtonPlus);
  a[3] = 154, a[4] = 128, a[5] = 154;
  unsigned char const aPoints[5] = {0xFF, 0xFF, 0xBE, 0x00, 0xFF};  // basic: (1023, 767), (512, 1023)
  std::copy(aPoints, aPoints + 5, a.begin() + 6);
  unsigned char const aNunchuk[6] = {229, 122, 176, 128, 176, 0x02};
  for (int i = 0; i < 6; ++i) a[16 + i] = Encode(aNunchuk[i]);
  return a;
}

TEST_F(WiimoteTest, TheReaderPublishesJoypadZero) {
  ScriptedHIDDevice& oController = Connect();
  ASSERT_TRUE(UpdateUntil(
      oDevice, [&] { return oDevice.IsJoypadButtonDown(0, INPWiimote::kButtonA); }, &oController, Sample()));
  EXPECT_TRUE(oDevice.IsJoypadButtonDown(0, INPWiimote::kButtonPlus));
  EXPECT_TRUE(oDevice.IsJoypadButtonDown(0, INPWiimote::kButtonZ));
  EXPECT_FALSE(oDevice.IsJoypadButtonDown(0, INPWiimote::kButtonC));
  EXPECT_FALSE(oDevice.IsJoypadButtonDown(0, INPWiimote::kButtonB));
  EXPECT_FLOAT_EQ(oDevice.GetJoypadStickAxis(0, 0).x, 1.0f);
  EXPECT_FLOAT_EQ(oDevice.GetJoypadStickAxis(0, 0).y, 0.0f);
  Vector3 const vAcceleration = oDevice.GetJoypadAxis(0, 0);
  EXPECT_FLOAT_EQ(vAcceleration.x, 1.0f);
  EXPECT_FLOAT_EQ(vAcceleration.y, 0.0f);
  EXPECT_FLOAT_EQ(vAcceleration.z, 1.0f);
  Vector3 const vNunchuk = oDevice.GetJoypadAxis(0, 1);
  EXPECT_FLOAT_EQ(vNunchuk.x, 1.0f);
  EXPECT_FLOAT_EQ(vNunchuk.y, 0.0f);
  EXPECT_FLOAT_EQ(vNunchuk.z, 1.0f);
  // The basic format tells no size: 8 of 15.
  Vector3 const vPoint = oDevice.GetJoypadIRPoint(0, 0, 0);
  EXPECT_FLOAT_EQ(vPoint.x, 1.0f);
  EXPECT_FLOAT_EQ(vPoint.y, 1.0f);
  EXPECT_FLOAT_EQ(vPoint.z, 8.0f / 15.0f);
  for (unsigned char i = 1; i < 4; ++i) EXPECT_FLOAT_EQ(oDevice.GetJoypadIRPoint(0, 0, i).z, -1.0f) << int(i);

  // The stick's ends and centre.
  struct StickCase {
    unsigned char iRaw;
    float fValue;
  };
  for (StickCase const& c : {StickCase{124, 0.0f}, StickCase{33, -1.0f}, StickCase{229, 1.0f}}) {
    Report a = Sample();
    a[16] = Encode(c.iRaw);
    EXPECT_TRUE(UpdateUntil(
        oDevice, [&] { return oDevice.GetJoypadStickAxis(0, 0).x == c.fValue; }, &oController, a))
        << int(c.iRaw);
  }
}

// Each frame sees the values of one report: A is down exactly with the stick right, B exactly with
// it left (status reports carry buttons alone and may come between).
TEST_F(WiimoteTest, AFrameTakesOneReportsValues) {
  ScriptedHIDDevice& oController = Connect();
  Report aLeft = Sample();
  aLeft[1] = static_cast<unsigned char>(WiimoteDevice::kButtonB);
  aLeft[2] = static_cast<unsigned char>(WiimoteDevice::kButtonB >> 8);
  aLeft[16] = Encode(33);
  ASSERT_TRUE(UpdateUntil(
      oDevice, [&] { return oDevice.IsJoypadButtonDown(0, INPWiimote::kButtonA); }, &oController, Sample()));
  for (int i = 0; i < 100; ++i) {
    oController.Queue(Sample());
    oController.Queue(aLeft);
  }
  int iFrames = 0, iChanges = 0;
  bool bLastA = true;
  while (oController.Pending() > 0 && iFrames < 5000) {
    oDevice.Update();
    bool const bA = oDevice.IsJoypadButtonDown(0, INPWiimote::kButtonA);
    bool const bB = oDevice.IsJoypadButtonDown(0, INPWiimote::kButtonB);
    float const fStick = oDevice.GetJoypadStickAxis(0, 0).x;
    ASSERT_FALSE(bA && bB) << "frame " << iFrames;
    if (bA) {
      ASSERT_EQ(fStick, 1.0f) << "frame " << iFrames;
    } else if (bB) {
      ASSERT_EQ(fStick, -1.0f) << "frame " << iFrames;
    }
    iChanges += bA != bLastA;
    bLastA = bA;
    ++iFrames;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  EXPECT_GT(iChanges, 2);
}

TEST_F(WiimoteTest, ExtendedPointsPublishTheirSizes) {
  ScriptedHIDDevice& oController = oSource.AddWiimote(false);
  ASSERT_TRUE(oDevice.EnableJoypadHandling());
  oDevice.EnableJoypadIRMotionSensors(0, true);
  Report a = ScriptedHIDDevice::Input(0x33, WiimoteDevice::kButtonOne);
  unsigned char const aPoints[6] = {0xFF, 0xFF, 0xBF, 0x00, 0x00, 0x06};  // (1023, 767, 15), (0, 0, 6)
  std::copy(aPoints, aPoints + 6, a.begin() + 6);
  ASSERT_TRUE(UpdateUntil(
      oDevice, [&] { return oDevice.IsJoypadButtonDown(0, INPWiimote::kButtonOne); }, &oController, a));
  Vector3 const v0 = oDevice.GetJoypadIRPoint(0, 0, 0), v1 = oDevice.GetJoypadIRPoint(0, 0, 1);
  EXPECT_FLOAT_EQ(v0.x, 1.0f);
  EXPECT_FLOAT_EQ(v0.y, 1.0f);
  EXPECT_FLOAT_EQ(v0.z, 1.0f);
  EXPECT_FLOAT_EQ(v1.x, -1.0f);
  EXPECT_FLOAT_EQ(v1.y, -1.0f);
  EXPECT_FLOAT_EQ(v1.z, 6.0f / 15.0f);
  // Without the Nunchuk its values rest.
  EXPECT_FLOAT_EQ(oDevice.GetJoypadAxis(0, 1).z, 1.0f);
  EXPECT_FLOAT_EQ(oDevice.GetJoypadStickAxis(0, 0).x, 0.0f);
}

TEST_F(WiimoteTest, SensorsSwitchedOffRest) {
  ScriptedHIDDevice& oController = Connect();
  oDevice.EnableJoypadMotionSensors(0, false);
  oDevice.EnableJoypadIRMotionSensors(0, false);
  EXPECT_FALSE(INPWiimote::AreWiimoteMotionSensorsEnabled());
  ASSERT_TRUE(UpdateUntil(
      oDevice, [&] { return oDevice.IsJoypadButtonDown(0, INPWiimote::kButtonA); }, &oController, Sample()));
  Vector3 const vAcceleration = oDevice.GetJoypadAxis(0, 0);
  EXPECT_FLOAT_EQ(vAcceleration.x, 0.0f);
  EXPECT_FLOAT_EQ(vAcceleration.z, 1.0f);
  EXPECT_FLOAT_EQ(oDevice.GetJoypadAxis(0, 1).x, 0.0f);
  EXPECT_FLOAT_EQ(oDevice.GetJoypadIRPoint(0, 0, 0).z, -1.0f);
  // The stick is no motion sensor.
  EXPECT_FLOAT_EQ(oDevice.GetJoypadStickAxis(0, 0).x, 1.0f);
  // Only joypad 0 holds the Wiimote.
  oDevice.EnableJoypadMotionSensors(1, true);
  EXPECT_FALSE(INPWiimote::AreWiimoteMotionSensorsEnabled());
}

// The rumble bit goes out with report 0x11 from the reader thread, between two of its reads: no
// write of the device ever overlaps a read.
TEST_F(WiimoteTest, VibrationAboveHalfRumbles) {
  ScriptedHIDDevice& oController = Connect();
  oController.ClearWritten();
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(oDevice.SetForceFeedbackMagnitude(0, 0.6f));
    ASSERT_TRUE(UpdateUntil(oDevice, [&] { return HasWritten(oController, LEDs(0x01)); }));
    ASSERT_TRUE(oDevice.SetForceFeedbackMagnitude(0, -0.5f));
    ASSERT_TRUE(UpdateUntil(oDevice, [&] { return HasWritten(oController, LEDs(0x00)); }));
    oController.ClearWritten();
  }
  ASSERT_TRUE(oDevice.SetForceFeedbackMagnitude(0, -0.75f));
  ASSERT_TRUE(UpdateUntil(oDevice, [&] { return HasWritten(oController, LEDs(0x01)); }));
  oDevice.DisableJoypadHandling();
  EXPECT_EQ(oController.iMaxOverlap, 0);
}

// Stopping raises the reader's flag and waits for it: the reader's read lasts at most 50 ms, and
// nothing reads or writes the device once the joypads are off.
TEST_F(WiimoteTest, DisablingJoinsTheReader) {
  ScriptedHIDDevice& oController = Connect();
  auto const oStart = std::chrono::steady_clock::now();
  oDevice.DisableJoypadHandling();
  EXPECT_LT(std::chrono::steady_clock::now() - oStart, std::chrono::milliseconds(500));
  EXPECT_TRUE(oController.bClosed);
  EXPECT_FALSE(INPWiimote::IsWiimoteConnected());
  EXPECT_EQ(oDevice.GetJoypadType(0), INPDevice::kJoypadTypeNone);
  std::size_t const iWritten = oController.Written().size();
  oController.Queue(ScriptedHIDDevice::Input(0x20));
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(oController.Written().size(), iWritten);
  // The switches outlive the connection.
  EXPECT_TRUE(INPWiimote::AreWiimoteMotionSensorsEnabled());
  // A second connection works again.
  ASSERT_TRUE(oDevice.EnableJoypadHandling());
  EXPECT_EQ(oDevice.GetJoypadType(0), INPDevice::kJoypadTypeWiimote);
  EXPECT_FALSE(INPWiimote::ConnectWiimote());  // only one
}

// A joystick takes the first slot the Wiimote leaves: the Wiimote's type is joypad 0's alone.
TEST_F(WiimoteTest, AJoystickTakesTheSlotAfterTheWiimote) {
  struct Case {
    char const* pName;
    bool bWiimote;
    unsigned char aTypes[4];
  };
  Case const aCases[] = {
      {"without a Wiimote joypad 0 stays a joystick", false, {INPDevice::kJoypadTypeStandard, 0, 0, 0}},
      {"with a Wiimote the joystick is joypad 1", true,
       {INPDevice::kJoypadTypeWiimote, INPDevice::kJoypadTypeStandard, 0, 0}},
  };
  oSource.Add(0x046D, 0xC31C);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  SDL_VirtualJoystickDesc oDesc;
  SDL_zero(oDesc);
  oDesc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  oDesc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  oDesc.naxes = 2;
  oDesc.nbuttons = 4;
  oDesc.name = "virtual test pad";
  int const iIndex = SDL_JoystickAttachVirtualEx(&oDesc);
  ASSERT_GE(iIndex, 0) << SDL_GetError();

  EXPECT_FALSE(INPWiimote::ConnectWiimote());
  EXPECT_TRUE(Veldra::Testing::Contains(Veldra::Testing::gWarnings, "No Wiimote device found."));
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pName);
    if (c.bWiimote) oSource.AddWiimote(true);
    ASSERT_TRUE(oDevice.EnableJoypadHandling());
    for (unsigned char i = 0; i < 4; ++i) EXPECT_EQ(oDevice.GetJoypadType(i), c.aTypes[i]) << int(i);
    EXPECT_EQ(INPWiimote::IsWiimoteConnected(), c.bWiimote);
    oDevice.DisableJoypadHandling();
  }
  oDevice.Shutdown();
  SDL_JoystickDetachVirtual(iIndex);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace
