// The platform capture on a fake camera source: the size the device gives, the newest frame handed
// out once, a destination too small refused, a second set-up replacing the first, and a stop that
// ends the reader and closes the stream.

#include "Platform/CameraCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "Support/FakeCameraSource.h"
#include "Support/MemoryBaseline.h"

namespace Veldra::Platform {
namespace {

using CameraCaptureTest = Testing::MemoryBaselineTest;

// Waits up to 2 s for a new frame.
bool WaitForFrame(CameraCapture& o, std::vector<unsigned char>& aFrame) {
  for (int i = 0; i < 400; ++i) {
    if (o.TakeNewFrame(aFrame.data(), static_cast<unsigned int>(aFrame.size()))) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

TEST_F(CameraCaptureTest, TheNewestFrameIsHandedOutOnceInTheSizeTheDeviceGives) {
  Testing::FakeCameraSource oCamera({"A", "B"});
  oCamera.SetFrameSize(4, 2);
  oCamera.SetPicture(Testing::FakeCameraSource::Solid(4, 2, 1, 2, 3));
  CameraCapture oCapture;
  EXPECT_EQ(CameraCapture::GetDeviceCount(), 2u);
  ASSERT_TRUE(oCapture.Setup(1, 640, 480, 666666));
  EXPECT_EQ(oCamera.iOpenedDevice, 1u);
  EXPECT_EQ(oCamera.iAskedFrameTime, 666666u);
  EXPECT_TRUE(oCapture.IsSetup(1));
  EXPECT_FALSE(oCapture.IsSetup(0));
  EXPECT_EQ(oCapture.GetWidth(), 4u);
  EXPECT_EQ(oCapture.GetHeight(), 2u);
  EXPECT_EQ(oCapture.GetFrameSize(), 24u);

  std::vector<unsigned char> aSmall(23), aFrame(24);
  for (int i = 0; i < 40; ++i) {
    EXPECT_FALSE(oCapture.TakeNewFrame(aSmall.data(), 23)) << "one byte short";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(WaitForFrame(oCapture, aFrame));
  EXPECT_EQ(aFrame, Testing::FakeCameraSource::Solid(4, 2, 1, 2, 3));

  // The camera goes quiet: whatever it sent last is handed out once, then nothing.
  oCamera.SetPicture({});
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  oCapture.TakeNewFrame(aFrame.data(), 24);
  EXPECT_FALSE(oCapture.TakeNewFrame(aFrame.data(), 24));

  ASSERT_TRUE(oCapture.Setup(0, 8, 8, 0));
  EXPECT_EQ(oCamera.iOpenStreams, 1) << "the first stream was closed";
  oCapture.Stop();
  EXPECT_EQ(oCamera.iOpenStreams, 0);
  EXPECT_FALSE(oCapture.IsSetup(0));
  EXPECT_EQ(oCapture.GetWidth(), 0u);
  EXPECT_FALSE(oCapture.TakeNewFrame(aFrame.data(), 24));
}

TEST_F(CameraCaptureTest, ADeviceThatCannotOpenLeavesNothingSetUp) {
  Testing::FakeCameraSource oCamera;
  CameraCapture oCapture;
  EXPECT_FALSE(oCapture.Setup(3, 320, 240, 0)) << "no such device";
  oCamera.RefuseOpen(true);
  EXPECT_FALSE(oCapture.Setup(0, 320, 240, 0));
  EXPECT_FALSE(oCapture.IsSetup(0));
  EXPECT_EQ(oCapture.GetFrameSize(), 0u);
}

}  // namespace
}  // namespace Veldra::Platform
