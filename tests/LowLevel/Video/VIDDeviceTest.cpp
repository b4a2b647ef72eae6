// The camera device on the kernel, fed by a fake camera source: the caps' names, start and stop by
// texture references and pixel maps, the warning without a main window, the texture's size and its
// buffer in a three-byte format, the pixel map's refresh when the picture fits, and the mirrored
// pictures it starts with. One test runs on the system's own cameras, which this machine lacks.

#include "LowLevel/Video/VIDDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/FakeCameraSource.h"

namespace Veldra::EngineCore {

// Gives the tests two VIDDevice members they need directly: the format the texture is made in and
// the pixel buffer behind it.
struct VIDDeviceTestAccess {
  static void SetTextureFormat(VIDDevice& o, GFXTexture::Format eFormat) { o.iTextureFormatOverride = eFormat; }
  static unsigned char const* TexturePixels(VIDDevice const& o) { return o.pTexturePixels; }
};

namespace {

using KernelTesting::CountOf;
using KernelTesting::gMessages;
using KernelTesting::gWarnings;

// Shared by the test that expects this warning once and the one that expects it not at all, so
// both look for the same text.
constexpr char kNoWindow[] = "0:You must have a main window in order to use video device...";

class VIDDeviceTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pVideo = oKernel.GetVideoDevice();
    ASSERT_NE(pVideo, nullptr);
  }
  // The map came from the kernel's resource factory, so it goes before the base class tears down.
  // A test that releases the map itself must set pMap to null, or it would be released twice.
  void TearDown() override {
    if (pMap) pMap->Release();
    KernelTest::TearDown();
  }
  // A failed ASSERT here returns from this helper only; the calling test is marked failed but runs
  // on.
  void OpenWindow() { ASSERT_TRUE(oKernel.GetGraphicsDevice()->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false)); }
  // Overwrites pMap without releasing the map it held, so a test that wants a second map releases
  // the first one before calling again. The checks are EXPECTs because ASSERT cannot be used in a
  // function that returns a value.
  GFXPixelMap* MakePixelMap(unsigned short w, unsigned short h) {
    pMap = static_cast<GFXPixelMap*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypePixelMap));
    EXPECT_NE(pMap, nullptr);
    EXPECT_TRUE(pMap && pMap->Resize(w, h));
    return pMap;
  }
  // Runs the device's frame update until the pixel map's first pixel is no longer 0 (or 2 s pass).
  bool UpdateUntilDrawn() {
    for (int i = 0; i < 400; ++i) {
      pVideo->Update();
      if (pMap->GetPixels()[0] != 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // The offset is counted in pixels and only then read as bytes, so the result is the four bytes
  // in memory order: red, green, blue, alpha. The coordinates are not range-checked.
  std::vector<int> MapPixel(unsigned int x, unsigned int y) const {
    unsigned char const* p = reinterpret_cast<unsigned char const*>(pMap->GetPixels() + x + y * pMap->GetWidth());
    return {p[0], p[1], p[2], p[3]};
  }

  // A member, so the fake exists before SetUp initialises the kernel and the device lists these
  // three names.
  Testing::FakeCameraSource oCamera{{"Integrated Camera", "USB2.0 HD UVC WebCam", "Cam"}};
  VIDDevice* pVideo = nullptr;
  GFXPixelMap* pMap = nullptr;
};

TEST_F(VIDDeviceTest, EveryNameIsKeptWholeAndTheEightByteTableHoldsThemCut) {
  VIDDevice::Caps const& o = pVideo->GetCaps();
  ASSERT_EQ(o.iDeviceCount, 3);
  // Each name has eight bytes, seven characters and the terminator, so name n starts at n * 8 and
  // "Integrated Camera" is cut to "Integra".
  EXPECT_STREQ(o.aDeviceNames + 0, "Integra");
  EXPECT_STREQ(o.aDeviceNames + 8, "USB2.0 ");
  EXPECT_STREQ(o.aDeviceNames + 16, "Cam");
  EXPECT_STREQ(pVideo->GetCaptureDeviceName(0), "Integrated Camera");
  EXPECT_STREQ(pVideo->GetCaptureDeviceName(1), "USB2.0 HD UVC WebCam");
  // Index 3 is one past the last camera and gives an empty text, not null.
  EXPECT_STREQ(pVideo->GetCaptureDeviceName(3), "");
}

TEST_F(VIDDeviceTest, WithoutAMainWindowNothingStartsAndTheDeviceSaysWhy) {
  EXPECT_FALSE(pVideo->CaptureToTextureAddRef());
  EXPECT_FALSE(pVideo->IsCapturing());
  EXPECT_EQ(CountOf(gWarnings, kNoWindow), 1);
  EXPECT_EQ(oCamera.iOpenStreams, 0);
}

TEST_F(VIDDeviceTest, TextureReferencesKeepCaptureUntilTheLastGoesUnlessAPixelMapTakesThePictures) {
  OpenWindow();
  // A rate of 0 is raised to 1.
  pVideo->CaptureSetDesiredRate(0);
  EXPECT_EQ(pVideo->CaptureGetDesiredRate(), 1);
  pVideo->CaptureSetDesiredRate(15);
  ASSERT_TRUE(pVideo->CaptureToTextureAddRef());
  EXPECT_EQ(oCamera.iAskedWidth, 320u);
  EXPECT_EQ(oCamera.iAskedHeight, 240u);
  // The frame time is ten million divided by the rate, in whole numbers: 666666 for a rate of 15.
  EXPECT_EQ(oCamera.iAskedFrameTime, 10000000u / 15);
  EXPECT_EQ(CountOf(gMessages, "1:Digital video capture device infos : 320x240, 24bpp"), 1);
  ASSERT_TRUE(pVideo->CaptureToTextureAddRef());
  pVideo->CaptureSetDesiredDevice(2);
  EXPECT_EQ(pVideo->CaptureGetDesiredDevice(), 0) << "not while capturing";
  pVideo->CaptureToTextureRelease();
  EXPECT_TRUE(pVideo->IsCapturing()) << "one camera view is left";
  pVideo->CaptureToTextureRelease();
  EXPECT_FALSE(pVideo->IsCapturing());
  EXPECT_EQ(oCamera.iOpenStreams, 0);

  // Now both kinds of user hold the capture. Dropping the last texture reference must not close
  // the camera while the map is set, and stopping the map closes it because no reference is left.
  ASSERT_TRUE(pVideo->CaptureToTextureAddRef());
  ASSERT_TRUE(pVideo->CaptureToPixelMapStart(MakePixelMap(320, 240)));
  pVideo->CaptureToTextureRelease();
  EXPECT_TRUE(pVideo->IsCapturing()) << "the pixel map still takes the pictures";
  pVideo->CaptureToPixelMapStop();
  EXPECT_FALSE(pVideo->IsCapturing());
  EXPECT_EQ(pVideo->CaptureGetPixelMap(), nullptr);
}

TEST_F(VIDDeviceTest, A320By240PictureGivesA512By256TextureWithThePictureInItsCorner) {
  OpenWindow();
  oCamera.SetPicture(Testing::FakeCameraSource::Solid(320, 240, 10, 20, 30));
  EXPECT_EQ(pVideo->CaptureGetTexture(), nullptr) << "no camera view yet";
  ASSERT_TRUE(pVideo->CaptureToTextureAddRef());
  GFXTexture* pTexture = pVideo->CaptureGetTexture();
  ASSERT_NE(pTexture, nullptr);
  // Each side is rounded up to a power of two: 320 to 512 and 240 to 256.
  EXPECT_EQ(pTexture->GetWidth(), 512);
  EXPECT_EQ(pTexture->GetHeight(), 256);
  // The buffer starts as opaque black, so its first byte turns non-zero only when a picture with
  // red 30 has arrived. CaptureGetTexture is called each round because it brings the new picture
  // in; after 400 rounds the checks below fail instead of the test hanging.
  for (int i = 0; i < 400 && VIDDeviceTestAccess::TexturePixels(*pVideo)[0] == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    pVideo->CaptureGetTexture();
  }
  unsigned char const* p = VIDDeviceTestAccess::TexturePixels(*pVideo);
  EXPECT_EQ(std::vector<int>(p, p + 4), (std::vector<int>{30, 20, 10, 255}));
  // The picture goes up packed, rows of its own width.
  EXPECT_EQ(std::vector<int>(p + (320 * 240 - 1) * 4, p + 320 * 240 * 4), (std::vector<int>{30, 20, 10, 255}));
  // This is pixel 76800. Were the rows laid out at the texture's width, it would be row 150,
  // column 0, inside the picture and not black.
  EXPECT_EQ(std::vector<int>(p + 320 * 240 * 4, p + (320 * 240 + 1) * 4), (std::vector<int>{0, 0, 0, 255}))
      << "past the picture the buffer keeps its opaque black";
  pVideo->CaptureToTextureRelease();
  EXPECT_EQ(pVideo->CaptureGetTexture(), nullptr) << "the last view gone, the texture goes";
}

TEST_F(VIDDeviceTest, PicturesAsLargeAsAThreeByteTextureStayInsideItsBuffer) {
  // The converter writes four bytes a pixel whatever the texture's format: a buffer of the texel
  // size would be overrun by a quarter here.
  OpenWindow();
  VIDDeviceTestAccess::SetTextureFormat(*pVideo, GFXTexture::kFormatR8G8B8);
  // Both sides are already powers of two, so the picture fills the whole texture: 131072 pixels,
  // 524288 bytes at four bytes each against 393216 at three.
  oCamera.SetFrameSize(512, 256);
  oCamera.SetPicture(Testing::FakeCameraSource::Solid(512, 256, 1, 2, 3));
  ASSERT_TRUE(pVideo->CaptureToTextureAddRef());
  // Read after the start, so that a higher count later shows pictures were read during the loop.
  unsigned int const iBefore = oCamera.iFramesRead;
  for (int i = 0; i < 20; ++i) {
    GFXTexture* pTexture = pVideo->CaptureGetTexture();
    ASSERT_NE(pTexture, nullptr);
    EXPECT_EQ(pTexture->GetFormat(), GFXTexture::kFormatR8G8B8);
    EXPECT_EQ(pTexture->GetWidth(), 512);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GT(oCamera.iFramesRead, iBefore);
  unsigned char const* p = VIDDeviceTestAccess::TexturePixels(*pVideo);
  EXPECT_EQ(std::vector<int>(p + (512 * 256 - 1) * 4, p + 512 * 256 * 4), (std::vector<int>{3, 2, 1, 255}))
      << "the picture's last pixel, at the buffer's end";
}

TEST_F(VIDDeviceTest, APixelMapGetsMirroredPicturesWhenTheyFitAndNothingWhenTheyDoNot) {
  OpenWindow();
  // One row of two pixels, blue then red (B, G, R bytes): mirrored from the start.
  oCamera.SetFrameSize(2, 1);
  oCamera.SetPicture({255, 0, 0, 0, 0, 255});
  pVideo->CaptureSetDesiredRate(60);
  EXPECT_TRUE(pVideo->CaptureGetHorizontalFlip());

  ASSERT_TRUE(pVideo->CaptureToPixelMapStart(MakePixelMap(1, 1)));
  // A picture that is turned down leaves nothing to wait for, so the test allows 200 ms, about
  // twelve frame times at the rate of 60, before it looks.
  for (int i = 0; i < 40; ++i) {
    pVideo->Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(pMap->GetPixels()[0], 0u) << "a map smaller than the picture gets nothing";
  pVideo->CaptureToPixelMapStop();
  pMap->Release();
  pMap = nullptr;

  ASSERT_TRUE(pVideo->CaptureToPixelMapStart(MakePixelMap(4, 2)));
  ASSERT_TRUE(UpdateUntilDrawn());
  // The source's second pixel, bytes 0, 0, 255 in blue, green, red order, comes out as 255, 0, 0
  // with alpha 255.
  EXPECT_EQ(MapPixel(0, 0), (std::vector<int>{255, 0, 0, 255})) << "the row's last pixel comes first";
  EXPECT_EQ(MapPixel(1, 0), (std::vector<int>{0, 0, 255, 255}));
  EXPECT_EQ(MapPixel(2, 0), (std::vector<int>{0, 0, 0, 0})) << "outside the picture the map is untouched";

  pVideo->CaptureSetHorizontalFlip(false);
  // UpdateUntilDrawn would return at once here, as the mirrored picture already left this pixel
  // non-zero. The loop waits for its blue byte, which is 0 until an unmirrored picture arrives.
  for (int i = 0; i < 400 && MapPixel(0, 0)[2] != 255; ++i) {
    pVideo->Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(MapPixel(0, 0), (std::vector<int>{0, 0, 255, 255}));
  EXPECT_FALSE(pVideo->CaptureGetHorizontalFlip());
}

TEST_F(VIDDeviceTest, AResetOrAFailedStartLetsThePixelMapGo) {
  OpenWindow();
  pVideo->CaptureSetDesiredWidth(64);
  pVideo->CaptureSetDesiredRate(30);
  ASSERT_TRUE(pVideo->CaptureToPixelMapStart(MakePixelMap(64, 64)));
  EXPECT_EQ(oCamera.iAskedWidth, 64u);
  // Reset answers false here, yet it ends the capture, lets the map go and puts the width back
  // from 64 to 320 and the rate from 30 to 15.
  EXPECT_FALSE(pVideo->Reset());
  EXPECT_FALSE(pVideo->IsCapturing());
  EXPECT_EQ(pVideo->CaptureGetPixelMap(), nullptr);
  EXPECT_EQ(pVideo->CaptureGetDesiredWidth(), 320);
  EXPECT_EQ(pVideo->CaptureGetDesiredRate(), 15);

  // A map whose buffer cannot be had is let go, and the camera with it.
  ASSERT_TRUE(pVideo->CaptureToPixelMapStart(pMap));
  Memory::FailAllocations(1);
  // The capture is already running with this map, so the failed second start has to undo the first
  // one too. The test's own reference keeps pMap valid for the next start.
  EXPECT_FALSE(pVideo->CaptureToPixelMapStart(pMap));
  Memory::FailAllocations(0);
  EXPECT_EQ(pVideo->CaptureGetPixelMap(), nullptr);
  EXPECT_FALSE(pVideo->IsCapturing());
  EXPECT_EQ(oCamera.iOpenStreams, 0);

  // Here the camera refuses, not the allocation, and the map must be let go on this path as well.
  oCamera.RefuseOpen(true);
  EXPECT_FALSE(pVideo->CaptureToPixelMapStart(pMap)) << "a camera that cannot be set up";
  EXPECT_EQ(pVideo->CaptureGetPixelMap(), nullptr);
}

using VIDDeviceSystemTest = KernelTesting::KernelTest;

TEST_F(VIDDeviceSystemTest, WithoutCamerasThereAreNoDevicesAndCaptureDoesNotStart) {
  for (auto const& oEntry : std::filesystem::directory_iterator("/dev")) {
    // Matches names that begin with "video", such as video0. The skip leaves the test before the
    // kernel is initialised.
    if (oEntry.path().filename().string().rfind("video", 0) == 0) GTEST_SKIP() << "this machine has a camera";
  }
  ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
  // With the window open, a refused capture can only be put down to the absent camera.
  ASSERT_TRUE(oKernel.GetGraphicsDevice()->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
  VIDDevice* pVideo = oKernel.GetVideoDevice();
  EXPECT_EQ(pVideo->GetCaps().iDeviceCount, 0);
  EXPECT_STREQ(pVideo->GetCaptureDeviceName(0), "");
  EXPECT_FALSE(pVideo->CaptureToTextureAddRef());
  EXPECT_FALSE(pVideo->IsCapturing());
  EXPECT_EQ(CountOf(gWarnings, kNoWindow), 0) << "the window is there; the camera is not";
  // Both start at 1, so the zero sum below shows that the call clears them even when it answers
  // false.
  unsigned short w = 1, h = 1;
  EXPECT_FALSE(pVideo->CaptureGetImageSize(w, h));
  EXPECT_EQ(w + h, 0);
}

}  // namespace
}  // namespace Veldra::EngineCore
