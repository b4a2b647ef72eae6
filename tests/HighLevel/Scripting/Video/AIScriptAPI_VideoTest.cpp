// The `video` package in a running game, on a fake pair of cameras: Scripts/VideoPackage.lua lists
// them, limits the wanted size and rate, and starts and stops a capture into a pixel map; a probe
// package of the test's own reads back what the device was asked. The package's table of records
// is checked against its golden list.

#include <gtest/gtest.h>

#include "HighLevel/Scripting/GoldenRecords.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "HighLevel/Scripting/Video/AIScriptAPI_Video.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Video/VIDDevice.h"
#include "Support/FakeCameraSource.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

Testing::FakeCameraSource* pCamera = nullptr;

// probe.state ( ): the desired width, height, rate and device, then the camera last opened.
int ProbeState(lua_State* L) {
  VIDDevice const* p = Kernel::GetInstance()->GetVideoDevice();
  lua_pushnumber(L, p->CaptureGetDesiredWidth());
  lua_pushnumber(L, p->CaptureGetDesiredHeight());
  lua_pushnumber(L, p->CaptureGetDesiredRate());
  lua_pushnumber(L, p->CaptureGetDesiredDevice());
  lua_pushnumber(L, pCamera ? pCamera->iOpenedDevice.load() : 0);
  return 5;
}

class ProbePackage : public ScriptAPIPackage {
public:
  char const* GetName() const override { return "probe"; }
  unsigned int GetFunctionCount() const override { return 1; }
  unsigned int GetConstantCount() const override { return 0; }
  ScriptAPIFunction const* GetFunctionAt(unsigned int) const override { return &kState; }
  ScriptAPIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }

private:
  static constexpr ScriptAPIFunction kState = {"state", &ProbeState, "", "", "", 0};
};

ProbePackage gProbePackage;

class AIScriptAPI_VideoTest : public ScriptGameTest {
protected:
  void SetUp() override {
    ScriptGameTest::SetUp();
    pCamera = &oCamera;
  }
  void TearDown() override {
    ScriptGameTest::TearDown();
    pCamera = nullptr;
  }

  Testing::FakeCameraSource oCamera{{"Integrated Camera", "USB2.0 HD UVC WebCam"}};
};

TEST(AIScriptAPI_VideoRecordsTest, TheRecordsAreTheGoldenOnes) {
  EXPECT_EQ(GoldenRecords::Records(AIScriptAPI_Video::oThePackage), GoldenRecords::Golden("video"));
}

TEST_F(AIScriptAPI_VideoTest, ScriptsListTheCamerasLimitTheWantedValuesAndCaptureIntoAPixelMap) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "VideoPackage.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(oKernel.GetAIScriptAPI()->RegisterPackage(&gProbePackage));
  ASSERT_TRUE(oKernel.GetGraphicsDevice()->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
  auto* pMap = static_cast<GFXPixelMap*>(oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypePixelMap, "Canvas"));
  ASSERT_NE(pMap, nullptr);
  ASSERT_TRUE(pMap->Resize(320, 240));
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
  EXPECT_FALSE(oKernel.GetVideoDevice()->IsCapturing());
  EXPECT_EQ(oCamera.iOpenStreams, 0);
  pMap->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
