// The Wiimote driver against a scripted controller, without its reader thread: the reports of a
// connection, the decoding of input reports, memory reads, status reports and read time-outs, and
// the orientation read from crafted reports.

#include "LowLevel/Input/INPWiimoteDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "Platform/Clock.h"
#include "Support/ScriptedHIDDevice.h"

using Veldra::EngineCore::WiimoteDevice;
using Veldra::Platform::HIDDevice;
using Veldra::Testing::Report;
using Veldra::Testing::ScriptedHIDDevice;
using Veldra::Testing::ScriptedHIDSource;

namespace {

// An output report: the bytes given, zeros up to 22.
Report R(std::initializer_list<unsigned char> aBytes) {
  Report a(aBytes);
  a.resize(22, 0);
  return a;
}

// The writes of the infrared camera's setup in the given data format, after the camera is switched on.
std::vector<Report> CameraSetup(unsigned char iFormat) {
  return {R({0x13, 0x04}),
          R({0x1A, 0x04}),
          R({0x16, 0x04, 0xB0, 0x00, 0x30, 0x01, 0x01}),
          R({0x16, 0x04, 0xB0, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x90, 0x00, 0xC0}),
          R({0x16, 0x04, 0xB0, 0x00, 0x1A, 0x02, 0x40, 0x00}),
          R({0x16, 0x04, 0xB0, 0x00, 0x30, 0x01, 0x08}),
          R({0x16, 0x04, 0xB0, 0x00, 0x33, 0x01, iFormat})};
}

std::vector<Report> Concat(std::initializer_list<std::vector<Report>> aParts) {
  std::vector<Report> a;
  for (auto const& aPart : aParts) a.insert(a.end(), aPart.begin(), aPart.end());
  return a;
}

// The raw Nunchuk byte that decodes to d.
unsigned char Encode(unsigned char d) { return static_cast<unsigned char>((d - 0x17) ^ 0x17); }

class WiimoteDeviceTest : public testing::Test {
protected:
  void SetUp() override { HIDDevice::SetSourceForTesting(&oSource); }
  void TearDown() override {
    pDevice.reset();
    HIDDevice::SetSourceForTesting(nullptr);
  }

  // A connected device whose answers to the connection's status requests are handled; the writes so
  // far forgotten. Its accelerometer reads 1 g at iOneG counts above its zero-g 128.
  WiimoteDevice& Connected(bool bNunchuk, unsigned char iOneG = 154) {
    pController = &oSource.AddWiimote(bNunchuk);
    for (unsigned int i = 0; i < 3; ++i) pController->aMemory[0x16 + 4 + i] = iOneG;
    pDevice = std::make_unique<WiimoteDevice>();
    EXPECT_TRUE(pDevice->Connect());
    // With a Nunchuk the first status report restarts the camera, which asks for another.
    EXPECT_TRUE(pDevice->ReadReport());
    while (pDevice->ReadReport()) {
    }
    pController->ClearWritten();
    return *pDevice;
  }

  ScriptedHIDSource oSource;
  ScriptedHIDDevice* pController = nullptr;
  std::unique_ptr<WiimoteDevice> pDevice;
};

TEST_F(WiimoteDeviceTest, ConnectingSendsTheProtocolInOrder) {
  for (bool bNunchuk : {true, false}) {
    SCOPED_TRACE(bNunchuk ? "with a Nunchuk" : "without a Nunchuk");
    ScriptedHIDSource oOwn;
    HIDDevice::SetSourceForTesting(&oOwn);
    ScriptedHIDDevice& oController = oOwn.AddWiimote(bNunchuk);
    WiimoteDevice oDevice;
    ASSERT_TRUE(oDevice.Connect());
    EXPECT_TRUE(oDevice.IsRunning());
    EXPECT_EQ(oDevice.IsExtensionReady(), bNunchuk);
    EXPECT_TRUE(oDevice.IsIRCameraEnabled());
    EXPECT_TRUE(oDevice.IsIRReportingActive());
    std::vector<Report> const aExpected = Concat({
        {R({0x12, 0x00, 0x30}), R({0x11, 0x00}), R({0x17, 0x00, 0x00, 0x00, 0x16, 0x00, 0x07}),
         R({0x16, 0x04, 0xA4, 0x00, 0x40, 0x01, 0x00}), R({0x17, 0x04, 0xA4, 0x00, 0x20, 0x00, 0x10}),
         R({0x12, 0x04, static_cast<unsigned char>(bNunchuk ? 0x37 : 0x33)})},
        CameraSetup(bNunchuk ? 0x01 : 0x03),
        {R({0x15})},
    });
    EXPECT_EQ(oController.Written(), aExpected);
    HIDDevice::SetSourceForTesting(&oSource);
  }
}

TEST_F(WiimoteDeviceTest, AConnectionFailsWhenTheControllerDoesNotAnswer) {
  ScriptedHIDDevice& oController = oSource.AddWiimote(false);
  oController.bController = false;  // reads nothing back
  oController.bZeroWhenEmpty = true;
  WiimoteDevice oDevice;
  EXPECT_FALSE(oDevice.Connect());
  EXPECT_FALSE(oDevice.IsRunning());

  ScriptedHIDSource oRefusing;
  HIDDevice::SetSourceForTesting(&oRefusing);
  oRefusing.AddWiimote(false).bFailWrites = true;
  WiimoteDevice oSecond;
  EXPECT_FALSE(oSecond.Connect());
  HIDDevice::SetSourceForTesting(&oSource);
}

struct NunchukCase {
  unsigned char iDecoded;  // every stick and acceleration byte
  unsigned char iButtons;  // the decoded sixth byte
  bool bZ, bC;
};

TEST_F(WiimoteDeviceTest, NunchukBytesDecode) {
  WiimoteDevice& oDevice = Connected(true);
  // 0x00 decodes to 0x2E, 0x17 to itself.
  EXPECT_EQ(Encode(0x2E), 0x00);
  EXPECT_EQ(Encode(0x17), 0x17);
  for (NunchukCase const& c : {NunchukCase{0x2E, 0x03, false, false}, NunchukCase{0x17, 0x00, true, true},
                               NunchukCase{0xFF, 0x02, true, false}, NunchukCase{0x80, 0xFD, false, true}}) {
    SCOPED_TRACE(int(c.iDecoded));
    Report a = ScriptedHIDDevice::Input(0x35);
    for (int i = 6; i < 11; ++i) a[i] = Encode(c.iDecoded);
    a[11] = Encode(c.iButtons);
    pController->Queue(a);
    ASSERT_TRUE(oDevice.ReadReport());
    EXPECT_EQ(Report(oDevice.GetNunchukBytes(), oDevice.GetNunchukBytes() + 5), Report(5, c.iDecoded));
    EXPECT_EQ(oDevice.IsNunchukZPressed(), c.bZ);
    EXPECT_EQ(oDevice.IsNunchukCPressed(), c.bC);
  }
  // Mode 0x37 carries them in its last six bytes.
  Report a = ScriptedHIDDevice::Input(0x37);
  a[16] = Encode(229);
  pController->Queue(a);
  ASSERT_TRUE(oDevice.ReadReport());
  EXPECT_EQ(oDevice.GetNunchukBytes()[0], 229);
}

TEST_F(WiimoteDeviceTest, ExtendedInfraredPointsCarryTheirSizes) {
  WiimoteDevice& oDevice = Connected(false);
  Report a = ScriptedHIDDevice::Input(0x33, WiimoteDevice::kButtonA | WiimoteDevice::kButtonHome | 0x6000);
  a[3] = 10, a[4] = 20, a[5] = 30;
  unsigned char const aPoints[6] = {0xFF, 0xFF, 0xBF, 0xFF, 0xFF, 0xFF};  // (1023, 767, 15), then none
  std::copy(aPoints, aPoints + 6, a.begin() + 6);
  pController->Queue(a);
  ASSERT_TRUE(oDevice.ReadReport());
  EXPECT_EQ(oDevice.GetButtons(), WiimoteDevice::kButtonA | WiimoteDevice::kButtonHome);  // masked
  EXPECT_EQ(Report(oDevice.GetRawAcceleration(), oDevice.GetRawAcceleration() + 3), Report({10, 20, 30}));
  WiimoteDevice::IRPoint const& p0 = oDevice.GetIRPoint(0);
  EXPECT_EQ(p0.x, 1023);
  EXPECT_EQ(p0.y, 767);
  EXPECT_EQ(p0.iSize, 15);
  EXPECT_TRUE(p0.bFound);
  EXPECT_FALSE(oDevice.GetIRPoint(1).bFound);
  float x = 0.0f, y = 0.0f;
  ASSERT_TRUE(oDevice.GetIRPointNormalized(0, x, y));
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_FLOAT_EQ(y, 1.0f);
  EXPECT_FALSE(oDevice.GetIRPointNormalized(1, x, y));
  EXPECT_TRUE(oDevice.IsAnyIRPointVisible());

  Report b = ScriptedHIDDevice::Input(0x3F);
  unsigned char const aMore[6] = {0x05, 0x06, 0x13, 0x00, 0x00, 0x00};  // (261, 6, 3) and (0, 0, 0)
  std::copy(aMore, aMore + 6, b.begin() + 6);
  pController->Queue(b);
  ASSERT_TRUE(oDevice.ReadReport());
  EXPECT_EQ(oDevice.GetIRPoint(2).x, 261);
  EXPECT_EQ(oDevice.GetIRPoint(2).y, 6);
  EXPECT_EQ(oDevice.GetIRPoint(2).iSize, 3);
  EXPECT_TRUE(oDevice.GetIRPoint(3).bFound);
  EXPECT_TRUE(oDevice.GetIRPoint(0).bFound);  // untouched by 0x3F
}

TEST_F(WiimoteDeviceTest, BasicInfraredPointsWithANunchuk) {
  WiimoteDevice& oDevice = Connected(true);
  Report a = ScriptedHIDDevice::Input(0x37);
  unsigned char const aPoints[5] = {0xFF, 0x00, 0x3C, 0x05, 0xFF};  // (1023, 0) and (5, 1023): absent
  std::copy(aPoints, aPoints + 5, a.begin() + 6);
  pController->Queue(a);
  ASSERT_TRUE(oDevice.ReadReport());
  EXPECT_EQ(oDevice.GetIRPoint(0).x, 1023);
  EXPECT_EQ(oDevice.GetIRPoint(0).y, 0);
  EXPECT_TRUE(oDevice.GetIRPoint(0).bFound);
  EXPECT_EQ(oDevice.GetIRPoint(0).iSize, 8);
  EXPECT_EQ(oDevice.GetIRPoint(1).x, 5);
  EXPECT_FALSE(oDevice.GetIRPoint(1).bFound);
  // Points 2 and 3 do not come while the Nunchuk is there.
  Report b = ScriptedHIDDevice::Input(0x3F);
  pController->Queue(b);
  ASSERT_TRUE(oDevice.ReadReport());
  EXPECT_FALSE(oDevice.GetIRPoint(2).bFound);
  EXPECT_FALSE(oDevice.GetIRPoint(3).bFound);
}

// A read that times out handles nothing: the status report before it is not answered twice and the
// buttons pressed by the report before it stay pressed.
TEST_F(WiimoteDeviceTest, ATimedOutReadHandlesNothing) {
  WiimoteDevice& oDevice = Connected(false);
  pController->Queue(ScriptedHIDDevice::Input(0x20));
  ASSERT_TRUE(oDevice.ReadReport());
  EXPECT_EQ(pController->Written(), std::vector<Report>{R({0x12})});
  EXPECT_FALSE(oDevice.ReadReport());
  EXPECT_EQ(pController->Written().size(), 1u);

  pController->Queue(ScriptedHIDDevice::Input(0x30, WiimoteDevice::kButtonB));
  ASSERT_TRUE(oDevice.ReadReport());
  EXPECT_FALSE(oDevice.ReadReport());
  EXPECT_EQ(oDevice.GetPressedButtons(), WiimoteDevice::kButtonB);
  EXPECT_TRUE(oDevice.HaveButtonsChanged());
  // The words against a given word: B down now, nothing before, B newly pressed, nothing released.
  EXPECT_TRUE(oDevice.AreButtonsEqual(WiimoteDevice::kButtonB));
  EXPECT_FALSE(oDevice.AreButtonsEqual(WiimoteDevice::kButtonB | WiimoteDevice::kButtonA));
  EXPECT_TRUE(oDevice.ArePreviousButtonsEqual(0));
  EXPECT_TRUE(oDevice.ArePressedButtonsEqual(WiimoteDevice::kButtonB));
  EXPECT_FALSE(oDevice.AreReleasedButtonsEqual(WiimoteDevice::kButtonB));
}

TEST_F(WiimoteDeviceTest, PluggingANunchukRestartsTheCameraInTheBasicFormat) {
  WiimoteDevice& oDevice = Connected(false);
  pController->bNunchuk = true;
  Report aStatus = ScriptedHIDDevice::Input(0x20);
  aStatus[3] = 0x12;  // extension, LED 1
  aStatus[6] = 0x64;
  pController->Queue(aStatus);
  ASSERT_TRUE(oDevice.ReadReport());
  EXPECT_TRUE(oDevice.IsExtensionReady());
  EXPECT_EQ(oDevice.GetReportMode(), WiimoteDevice::kModeInfraredExtension);
  EXPECT_EQ(oDevice.GetBatteryLevel(), 0x64);
  EXPECT_FLOAT_EQ(oDevice.GetBatteryPercent(), 50.0f);
  std::vector<Report> const aExpected = Concat({
      {R({0x12}), R({0x13}), R({0x1A}), R({0x12, 0x00, 0x30}), R({0x16, 0x04, 0xA4, 0x00, 0x40, 0x01, 0x00}),
       R({0x17, 0x04, 0xA4, 0x00, 0x20, 0x00, 0x10}), R({0x12, 0x04, 0x37})},
      CameraSetup(0x01),
      {R({0x15})},
  });
  EXPECT_EQ(pController->Written(), aExpected);

  // Unplugged: back to the extended format, without reading the extension.
  pController->ClearWritten();
  ASSERT_TRUE(oDevice.ReadReport());  // the status the restart asked for
  pController->ClearWritten();
  pController->Queue(ScriptedHIDDevice::Input(0x20));
  ASSERT_TRUE(oDevice.ReadReport());
  EXPECT_FALSE(oDevice.IsExtensionReady());
  EXPECT_EQ(oDevice.GetReportMode(), WiimoteDevice::kModeInfrared);
  EXPECT_EQ(pController->Written()[4], R({0x12, 0x04, 0x33}));
}

// The data reports of a memory read are taken only at the expected offset and only while they fit.
TEST_F(WiimoteDeviceTest, MemoryReadsTakeOnlyTheExpectedChunks) {
  WiimoteDevice& oDevice = Connected(false);
  pController->bController = false;
  auto Data = [](unsigned char iFlags, unsigned short iOffset, unsigned char iFill) {
    Report a = ScriptedHIDDevice::Input(0x21);
    a[3] = iFlags;
    a[4] = static_cast<unsigned char>(iOffset >> 8);
    a[5] = static_cast<unsigned char>(iOffset);
    std::fill(a.begin() + 6, a.end(), iFill);
    return a;
  };
  std::vector<unsigned char> aBuffer(20, 0);
  ASSERT_TRUE(oDevice.RequestMemoryRead(0x0001FFF8, aBuffer.data(), 20));
  EXPECT_EQ(pController->Written().back(), R({0x17, 0x00, 0x01, 0xFF, 0xF8, 0x00, 0x14}));
  unsigned char aOther[4];
  EXPECT_FALSE(oDevice.RequestMemoryRead(0x20, aOther, 4));  // one read at a time

  pController->Queue(Data(0xF0, 0xFFF9, 1));  // wrong offset
  pController->Queue(Data(0xF0, 0xFFF8, 2));  // 16 bytes
  pController->Queue(Data(0xF0, 0x0008, 3));  // 16 more do not fit (the offset wrapped)
  pController->Queue(Data(0x30, 0x0008, 4));  // the last 4
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(oDevice.ReadReport());
  EXPECT_EQ(oDevice.GetMemoryReadState(), WiimoteDevice::kReadComplete);
  std::vector<unsigned char> aExpected(16, 2);
  aExpected.insert(aExpected.end(), 4, 4);
  EXPECT_EQ(aBuffer, aExpected);

  ASSERT_TRUE(oDevice.RequestMemoryRead(0x20, aOther, 4));
  pController->Queue(Data(0x37, 0x0020, 5));  // an error code
  ASSERT_TRUE(oDevice.ReadReport());
  EXPECT_EQ(oDevice.GetMemoryReadState(), WiimoteDevice::kReadFailed);
}

// A synchronous read that ends without its data gives its buffer up: a late answer reaches nothing.
TEST_F(WiimoteDeviceTest, AnUnansweredSynchronousReadIsGivenUp) {
  WiimoteDevice& oDevice = Connected(false);
  pController->bController = false;
  pController->bZeroWhenEmpty = true;  // an unknown report ends the wait at once
  std::vector<unsigned char> aBuffer(4, 0xEE);
  EXPECT_FALSE(oDevice.ReadMemory(0x20, aBuffer.data(), 4));
  EXPECT_EQ(oDevice.GetMemoryReadState(), WiimoteDevice::kReadFailed);
  Report a = ScriptedHIDDevice::Input(0x21);
  a[3] = 0x30, a[5] = 0x20, a[6] = 1;
  pController->Queue(a);
  ASSERT_TRUE(oDevice.ReadReport());
  EXPECT_EQ(aBuffer, std::vector<unsigned char>(4, 0xEE));
}

TEST_F(WiimoteDeviceTest, TheRumbleBitRidesOnEveryReport) {
  WiimoteDevice& oDevice = Connected(false);
  oDevice.SetRumble(true);
  EXPECT_EQ(pController->Written().back(), R({0x11, 0x01}));
  unsigned char const iByte = 0x55;
  ASSERT_TRUE(oDevice.WriteMemory(0x04B00033, &iByte, 1));
  EXPECT_EQ(pController->Written().back(), R({0x16, 0x05, 0xB0, 0x00, 0x33, 0x01, 0x55}));
  unsigned char aBuffer[2];
  ASSERT_TRUE(oDevice.RequestMemoryRead(0x04A40020, aBuffer, 2));
  EXPECT_EQ(pController->Written().back(), R({0x17, 0x05, 0xA4, 0x00, 0x20, 0x00, 0x02}));
  ASSERT_TRUE(oDevice.SetReportMode(WiimoteDevice::kModeButtons));
  EXPECT_EQ(pController->Written().back(), R({0x12, 0x01, 0x30}));
  // Modes with extension bytes need the extension.
  EXPECT_FALSE(oDevice.SetReportMode(WiimoteDevice::kModeExtension));
  oDevice.SetRumble(false);
  EXPECT_EQ(pController->Written().back(), R({0x11, 0x00}));
  unsigned char aLong[17] = {};
  EXPECT_FALSE(oDevice.WriteMemory(0x04B00000, aLong, 17));
}

// What the engine does not call: LED changes kept or sent, the infrared cursor and the smoothing.
TEST_F(WiimoteDeviceTest, LEDsCursorAndSmoothing) {
  WiimoteDevice& oDevice = Connected(false);
  oDevice.ChangeLEDs(0xFF, false);
  EXPECT_EQ(oDevice.GetLEDs(), 0xF1);
  EXPECT_TRUE(pController->Written().empty());
  oDevice.ToggleLEDs(0x11, true);
  oDevice.ClearLEDBits(0x20, false);
  oDevice.ResendLEDs();
  EXPECT_EQ(pController->Written(), (std::vector<Report>{R({0x11, 0xE0}), R({0x11, 0xC0})}));

  EXPECT_FALSE(oDevice.UpdateIRCursor());  // no point yet
  Report a = ScriptedHIDDevice::Input(0x33);
  a[3] = 154, a[4] = 128, a[5] = 154;  // (1, 0, 1) g
  unsigned char const aPoints[6] = {0x00, 0x00, 0x05, 0xFF, 0xFF, 0xBF};  // (0, 0) and (1023, 767)
  std::copy(aPoints, aPoints + 6, a.begin() + 6);
  pController->Queue(a);
  ASSERT_TRUE(oDevice.ReadReport());
  ASSERT_TRUE(oDevice.UpdateIRCursor());
  EXPECT_FLOAT_EQ(oDevice.GetIRCursor().x, 0.0f);
  EXPECT_FLOAT_EQ(oDevice.GetIRCursor().y, 0.0f);
  EXPECT_FLOAT_EQ(oDevice.GetIRCursor().z, 2.0f * std::sqrt(2.0f) - 1.0f);

  EXPECT_FLOAT_EQ(oDevice.GetFilterFactor(WiimoteDevice::kFilterNunchukStick).y, 0.05f);
  std::uint32_t const iBefore = Veldra::Platform::Clock::GetMilliseconds();
  oDevice.UpdateFilters();
  EXPECT_GE(oDevice.GetFilterLastStep(WiimoteDevice::kFilterNunchukStick), iBefore);
  EXPECT_FLOAT_EQ(oDevice.GetSmoothed(WiimoteDevice::kFilterAcceleration).x, 0.05f);
  EXPECT_FLOAT_EQ(oDevice.GetSmoothed(WiimoteDevice::kFilterAcceleration).y, 0.0f);
  oDevice.SetFilterFactor(WiimoteDevice::kFilterIRCursor, Veldra::EngineCore::Vector3(1.0f));
  EXPECT_FLOAT_EQ(oDevice.GetFilterFactor(WiimoteDevice::kFilterIRCursor).z, 1.0f);
  oDevice.UpdateFilters();
  EXPECT_FLOAT_EQ(oDevice.GetSmoothed(WiimoteDevice::kFilterIRCursor).z, 2.0f * std::sqrt(2.0f) - 1.0f);
  oDevice.ResetFilter(WiimoteDevice::kFilterAcceleration);
  EXPECT_FLOAT_EQ(oDevice.GetSmoothed(WiimoteDevice::kFilterAcceleration).z, 1.0f);
}

// Pitch and roll from the accelerations of crafted 0x37 reports, one row after the other on one
// device (the upside-down flags and the kept roll carry over). The controller reads 16 counts a g and
// the Nunchuk 48; the angles are those of 3-4-5 triangles: asin(0.6) = 36.87 degrees.
TEST_F(WiimoteDeviceTest, OrientationFromCraftedReports) {
  WiimoteDevice& oDevice = Connected(true, 128 + 16);
  float const a = 36.869897f, b = 180.0f - a;
  struct Row {
    char const* sWhat;
    int x, y, z;     // counts from zero-g
    bool bPoints;    // point 0 seen by the camera
    bool bComputed;  // false: the magnitude gate kept everything
    float fPitch, fRoll;
    bool bPitchUpsideDown, bRollUpsideDown;
  };
  Row const aController[] = {
      {"level", 0, 0, 16, false, true, 0, 0, false, false},
      {"rolled", 12, 0, 16, false, true, 0, a, false, false},
      {"pitched", 0, 12, 16, false, true, a, 0, false, false},
      {"nose straight up: no roll to read", 0, 16, 0, false, true, 90, 0, false, false},
      {"pitched over the top", 0, 12, -16, false, true, b, 0, true, false},
      {"on its back", 0, 0, -16, false, true, 180, 0, true, false},
      {"pitched on past 180: wrapped", 0, -12, -16, false, true, -b, 0, true, false},
      {"level again", 0, 0, 16, false, true, 0, 0, false, false},
      {"rolled over facing the screen", 12, 0, -16, true, true, 0, b, false, true},
      {"rolled on past 180, the points lost: wrapped", -12, 0, -16, false, true, 0, -b, false, true},
      {"level", 0, 0, 16, false, true, 0, 0, false, false},
      {"rolled over from level, no points", 12, 0, -16, false, true, 0, b, false, true},
      {"1.8125 g: too far from 1 g", 0, 0, 29, false, false, 0, b, false, true},
      {"1.75 g", 0, 0, 28, false, true, 0, 0, false, false},
      {"rolled", 12, 0, 16, false, true, 0, a, false, false},
      {"0.1875 g: too far from 1 g", 0, 0, 3, false, false, 0, a, false, false},
      {"0.25 g, x and z under 0.4 g: the roll kept", 0, 0, 4, false, true, 0, a, false, false},
      {"x and z 0.4375 g: the roll read", 0, 0, 7, false, true, 0, 0, false, false},
  };
  auto Check = [](WiimoteDevice::Orientation const& o, Row const& r) {
    EXPECT_NEAR(o.fPitch, r.fPitch, 1e-3f);
    EXPECT_NEAR(o.fRoll, r.fRoll, 1e-3f);
    EXPECT_EQ(o.bPitchUpsideDown, r.bPitchUpsideDown);
    EXPECT_EQ(o.bRollUpsideDown, r.bRollUpsideDown);
  };
  auto Report37 = [](Row const& rController, Row const& rNunchuk) {
    Report a = ScriptedHIDDevice::Input(0x37);
    a[3] = static_cast<unsigned char>(128 + rController.x);
    a[4] = static_cast<unsigned char>(128 + rController.y);
    a[5] = static_cast<unsigned char>(128 + rController.z);
    std::fill(a.begin() + 6, a.begin() + 16, 0xFF);  // no point
    if (rController.bPoints) a[6] = 0x10, a[7] = 0x20, a[8] = 0x0C;  // point 0 at (16, 32)
    a[16] = Encode(124), a[17] = Encode(122);
    a[18] = Encode(static_cast<unsigned char>(128 + rNunchuk.x));
    a[19] = Encode(static_cast<unsigned char>(128 + rNunchuk.y));
    a[20] = Encode(static_cast<unsigned char>(128 + rNunchuk.z));
    a[21] = Encode(0x03);
    return a;
  };
  Row const oNunchukLevel{"", 0, 0, 48, false, true, 0, 0, false, false};
  for (Row const& r : aController) {
    SCOPED_TRACE(r.sWhat);
    pController->Queue(Report37(r, oNunchukLevel));
    ASSERT_TRUE(oDevice.ReadReport());
    EXPECT_EQ(oDevice.IsAnyIRPointVisible(), r.bPoints);
    EXPECT_EQ(oDevice.UpdateOrientation(), r.bComputed);
    Check(oDevice.GetOrientation(), r);
  }

  // The Nunchuk's flags follow its own pitch, whatever the controller's camera sees.
  Row const aNunchuk[] = {
      {"level", 0, 0, 48, true, true, 0, 0, false, false},
      {"straight up", 0, 48, 0, true, true, 90, 0, false, false},
      {"pitched over with the controller's points seen", 0, 36, -48, true, true, b, 0, true, false},
      {"2 g", 0, 0, 96, true, false, b, 0, true, false},
  };
  Row oControllerLevel = aController[0];
  oControllerLevel.bPoints = true;
  for (Row const& r : aNunchuk) {
    SCOPED_TRACE(r.sWhat);
    pController->Queue(Report37(oControllerLevel, r));
    ASSERT_TRUE(oDevice.ReadReport());
    EXPECT_EQ(oDevice.UpdateNunchukOrientation(), r.bComputed);
    Check(oDevice.GetNunchukOrientation(), r);
  }
}

}  // namespace
