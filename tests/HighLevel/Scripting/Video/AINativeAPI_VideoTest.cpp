// The native callbacks of the `video` package, called through the harness plug-in's table in a
// running game on a fake pair of cameras: names by 8-bit device number with "" past the name table,
// the wanted size and rate held in their ranges, and a capture into a pixel map.

#include <gtest/gtest.h>

#include "HighLevel/Scripting/NativeRowsGame.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Video/VIDDevice.h"
#include "Support/FakeCameraSource.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

class AINativeAPI_VideoTest : public NativeRowsGame {
protected:
  Testing::FakeCameraSource oCamera{{"Integrated Camera", "USB2.0 HD UVC WebCam"}};
};

TEST_F(AINativeAPI_VideoTest, DevicesWantedValuesAndACapture) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  VIDDevice const& oDevice = *oKernel.GetVideoDevice();
  // 257 is device 1; 70 lies past the name table.
  EXPECT_EQ(Rows("video.getCaptureDeviceCount | | 2 |\n"
                 "video.getCaptureDeviceNameAt | 1 | \"USB2.0 HD UVC WebCam\" |\n"
                 "video.getCaptureDeviceNameAt | 257 | \"USB2.0 HD UVC WebCam\" |\n"
                 "video.getCaptureDeviceNameAt | 2 | \"\" |\n"
                 "video.getCaptureDeviceNameAt | 70 | \"\" |\n"
                 "video.getCaptureWidth | | 0 |\n"
                 "video.getCaptureHeight | | 0 |\n"
                 "video.setCaptureWidth | 2000 | |\n"
                 "video.setCaptureHeight | -5 | |\n"
                 "video.setCaptureRate | 0 | |\n"
                 "video.setCaptureHorizontalFlip | nil | |\n"
                 "video.getCaptureHorizontalFlip | | false |\n"
                 "video.startCaptureToPixelMap | \"Nothing\" | false |\n",
                 {}),
            "");
  EXPECT_EQ(oDevice.CaptureGetDesiredWidth(), 1024);
  EXPECT_EQ(oDevice.CaptureGetDesiredHeight(), 0);
  EXPECT_EQ(oDevice.CaptureGetDesiredRate(), 1);
  EXPECT_EQ(Rows("video.setCaptureWidth | 640.9 | |\n"
                 "video.setCaptureHeight | \"480\" | |\n"
                 "video.setCaptureRate | 100 | |\n"
                 "video.setActiveCaptureDevice | 1 | |\n"
                 "video.setCaptureHorizontalFlip | 0 | |\n"
                 "video.getCaptureHorizontalFlip | | true |\n",
                 {}),
            "");
  EXPECT_EQ(oDevice.CaptureGetDesiredWidth(), 640);
  EXPECT_EQ(oDevice.CaptureGetDesiredHeight(), 480);
  EXPECT_EQ(oDevice.CaptureGetDesiredRate(), 60);
  EXPECT_EQ(oDevice.CaptureGetDesiredDevice(), 1);

  // A capture into a pixel map, on a hidden window's graphics device; the device stays while it runs.
  ASSERT_TRUE(oKernel.GetGraphicsDevice()->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
  auto* pMap = static_cast<GFXPixelMap*>(oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypePixelMap, "Canvas"));
  ASSERT_NE(pMap, nullptr);
  ASSERT_TRUE(pMap->Resize(640, 480));
  EXPECT_EQ(Rows("video.startCaptureToPixelMap | \"Canvas\" | true |\n"
                 "video.setActiveCaptureDevice | 0 | |\n",
                 {}),
            "");
  EXPECT_TRUE(oDevice.IsCapturing());
  EXPECT_EQ(oDevice.CaptureGetDesiredDevice(), 1);
  EXPECT_EQ(oCamera.iOpenedDevice.load(), 1);
  EXPECT_EQ(Rows("video.getCaptureWidth | | 640 |\n"
                 "video.getCaptureHeight | | 480 |\n"
                 "video.stopCapture | | |\n"
                 "video.getCaptureWidth | | 0 |\n",
                 {}),
            "");
  EXPECT_FALSE(oDevice.IsCapturing());
  EXPECT_EQ(oCamera.iOpenStreams, 0);
  pMap->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
