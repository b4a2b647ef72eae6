// The Wiimote's HID access over a scripted list of HID devices: which device is taken, what is closed
// again, what a read hands back.

#include "LowLevel/Input/INPWiimoteHid.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "LowLevel/Core/Log.h"
#include "Support/LogCapture.h"
#include "Support/ScriptedHIDDevice.h"

using Veldra::EngineCore::Log;
using Veldra::EngineCore::WiimoteHid;
using Veldra::Platform::HIDDevice;
using Veldra::Testing::Report;
using Veldra::Testing::ScriptedHIDDevice;
using Veldra::Testing::ScriptedHIDSource;

namespace {

// Each test gets its own scripted device list, while the captured warnings and messages are
// globals shared by the whole process. They are therefore emptied before each test, or a text
// logged by an earlier test could satisfy a later check.
class WiimoteHidTest : public testing::Test {
protected:
  void SetUp() override {
    HIDDevice::SetSourceForTesting(&oSource);
    Log::SetWarningCallback(Veldra::Testing::RecordWarning);
    Log::SetMessageCallback(Veldra::Testing::RecordMessage);
    Veldra::Testing::gWarnings.clear();
    Veldra::Testing::gMessages.clear();
  }

  // Runs before the fixture's members are destroyed, so the driver's pointer to oSource is dropped
  // while oSource still exists.
  void TearDown() override {
    HIDDevice::SetSourceForTesting(nullptr);
    Log::SetWarningCallback(nullptr);
    Log::SetMessageCallback(nullptr);
  }

  ScriptedHIDSource oSource;
};

TEST_F(WiimoteHidTest, TheFirstControllerIsTakenAndOtherDevicesClosedAgain) {
  // The references are used after further Add calls, so the source must keep its devices in place
  // as the list grows.
  ScriptedHIDDevice& oKeyboard = oSource.Add(0x046D, 0xC31C);
  oSource.Add(0x057E, 0x0306, false);  // a controller the system will not open
  ScriptedHIDDevice& oSameVendor = oSource.Add(0x057E, 0x0330);
  ScriptedHIDDevice& oFirst = oSource.Add(0x057E, 0x0306);
  ScriptedHIDDevice& oSecond = oSource.Add(0x057E, 0x0306);

  WiimoteHid oHid;
  ASSERT_TRUE(oHid.Open());
  // Positions in the list: 1 refused to open and is not recorded, 2 was opened but has another
  // product number, 3 matched. The search ends there, so the second controller at 4 is never
  // opened.
  EXPECT_EQ(oSource.aOpened, (std::vector<unsigned int>{0, 2, 3}));
  EXPECT_TRUE(oKeyboard.bClosed);
  EXPECT_TRUE(oSameVendor.bClosed);
  EXPECT_FALSE(oFirst.bClosed);
  EXPECT_TRUE(Veldra::Testing::Contains(Veldra::Testing::gMessages, "Wiimote device detected"));

  // The bytes not given are zero, so the comparison below covers the whole report.
  unsigned char aReport[WiimoteHid::kReportSize] = {0x11, 0x10};
  ASSERT_TRUE(oHid.Write(aReport));
  ASSERT_EQ(oFirst.Written().size(), 1u);
  EXPECT_EQ(oFirst.Written()[0], Report(aReport, aReport + WiimoteHid::kReportSize));
  EXPECT_TRUE(oSecond.Written().empty());

  EXPECT_TRUE(oHid.Close());
  EXPECT_TRUE(oFirst.bClosed);
  EXPECT_FALSE(oHid.Write(aReport));
}

TEST_F(WiimoteHidTest, NoControllerAmongTheFirstSixteenInterfaces) {
  // These fill positions 0 to 15, which puts the matching controller at 16, just past the limit.
  for (int i = 0; i < 16; ++i) oSource.Add(0x1234, 0x0001);
  oSource.Add(0x057E, 0x0306);  // the seventeenth

  WiimoteHid oHid;
  EXPECT_FALSE(oHid.Open());
  EXPECT_FALSE(oHid.IsConnected());
  EXPECT_EQ(oSource.aOpened.size(), 16u);
  EXPECT_TRUE(Veldra::Testing::Contains(Veldra::Testing::gWarnings, "No Wiimote device found."));
}

TEST_F(WiimoteHidTest, WithoutHIDAccessNothingIsOpenedOrLogged) {
  oSource.bAvailable = false;
  oSource.Add(0x057E, 0x0306);
  WiimoteHid oHid;
  EXPECT_FALSE(oHid.Open());
  EXPECT_TRUE(oSource.aOpened.empty());
  // Unlike a search that finds nothing, which warns.
  EXPECT_TRUE(Veldra::Testing::gWarnings.empty());
}

// The process keeps the first write that worked for good, so the check runs in a fresh process.
TEST_F(WiimoteHidTest, OnlyAFailureBeforeAnyWriteWorkedWarnsOfTheStack) {
  // This style runs the test binary again for the child, so a write that worked in an earlier test
  // does not count there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ScriptedHIDDevice& oDevice = oSource.Add(0x057E, 0x0306);
  // Expectations failing in the child would not reach the parent, so the results are gathered in
  // bOk and handed over as the exit code: a failed write warns, one then works, and the next
  // failure stays silent.
  EXPECT_EXIT(
      {
        WiimoteHid oHid;
        bool bOk = oHid.Open();
        unsigned char aReport[WiimoteHid::kReportSize] = {0x15};
        oDevice.bFailWrites = true;
        Veldra::Testing::gWarnings.clear();
        bOk = bOk && !oHid.Write(aReport) &&
              Veldra::Testing::Contains(Veldra::Testing::gWarnings, "Unable to determine bluetooth stack type.");
        oDevice.bFailWrites = false;
        bOk = bOk && oHid.Write(aReport);
        oDevice.bFailWrites = true;
        Veldra::Testing::gWarnings.clear();
        bOk = bOk && !oHid.Write(aReport) && Veldra::Testing::gWarnings.empty();
        std::_Exit(bOk ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// Reports are 22 bytes whatever the device sent: short ones padded with zeros, long ones cut; a
// time-out leaves zeros, never the previous report.
TEST_F(WiimoteHidTest, ReadsAreWholeReports) {
  ScriptedHIDDevice& oDevice = oSource.Add(0x057E, 0x0306);
  WiimoteHid oHid;
  unsigned char aReport[WiimoteHid::kReportSize];
  EXPECT_FALSE(oHid.Read(aReport));  // not connected
  ASSERT_TRUE(oHid.Open());

  // The long report goes first on purpose: it fills the buffer with 0xAB, so zeros from byte 3 on
  // after the second read prove the padding is written. That read must also not return the 18
  // bytes cut from the first.
  oDevice.Queue(Report(40, 0xAB));
  oDevice.Queue(Report{0x30, 0x08, 0x00});
  ASSERT_TRUE(oHid.Read(aReport));
  EXPECT_EQ(Report(aReport, aReport + 22), Report(22, 0xAB));
  ASSERT_TRUE(oHid.Read(aReport));
  Report aExpected(22, 0);
  aExpected[0] = 0x30;
  aExpected[1] = 0x08;
  EXPECT_EQ(Report(aReport, aReport + 22), aExpected);
  // The queue is empty now, and the buffer still holds 0x30, 0x08 until this read clears it.
  EXPECT_FALSE(oHid.Read(aReport));
  EXPECT_EQ(Report(aReport, aReport + 22), Report(22, 0));
}

}  // namespace
