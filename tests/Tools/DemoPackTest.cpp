// The demo pack the build makes (tools/vox-demo from demo/, packed by vox-pack) opens on an empty work
// folder and its game runs: the user's AI puts the user in the demo scene and logs its help line, no
// script fails, no resource fails to load (its sounds and music on a started, silent sound device), and
// the kernel's pass draws the scene through the scene's
// camera into a 320 by 240 window of the test display: the background in the scene's colour, the
// ground's two colours, the still orange cube's face toward the sun brighter than its face toward the
// camera.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXPixelBuffer.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "Support/DemoPicture.h"
#include "Support/LogCapture.h"
#include "Support/SoundOutput.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

constexpr unsigned short kWidth = 320;
constexpr unsigned short kHeight = 240;

class DemoPackTest : public KernelTesting::KernelTest {
protected:
  void TearDown() override {
    if (pGame) {
      pGame->Stop();
      pGame->Release();
    }
    oKernel.SetMainRenderTarget(nullptr);
    if (GFXDevice* pDevice = oKernel.GetGraphicsDevice()) pDevice->Shutdown();
    KernelTest::TearDown();
  }

  void OpenAndRun(unsigned int iFrames) {
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    oTemp.MakeFolder("run");
    oKernel.SetWorkPath((oTemp.Path("run") + "/").c_str());
    GFXDevice* pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, kWidth, kHeight, false, false, 0, false, nullptr, false, false));
    oKernel.SetMainRenderTarget(pDevice->GetDefaultRenderTarget());
    // Sounds and musics load only on a started device, as in the player.
    Testing::UseNullSoundOutput();
    ASSERT_TRUE(oKernel.GetSoundDevice()->Init());
    pGame = Testing::OpenDemoPack(oKernel, VOX_DEMO_PACK, oTemp.Path("run"));
    ASSERT_NE(pGame, nullptr);
    ASSERT_TRUE(oKernel.GetGameFactory()->RunAllGames());
    for (unsigned int i = 0; i < iFrames; ++i) oKernel.RunOneFrame();
  }

  // The window as the last pass drew it, bottom row first, R, G, B.
  std::vector<unsigned char> ReadBack() {
    GFXDevice* pDevice = oKernel.GetGraphicsDevice();
    GFXPixelBuffer* pBuffer = nullptr;
    std::vector<unsigned char> a;
    if (!GFXPixelBuffer::Create(kWidth * kHeight, GFXPixelBuffer::kPixelFormatRGB, pBuffer)) return a;
    if (pDevice->GetRenderTarget()->CopyToPixelBuffer(pBuffer, 0, 0, kWidth, kHeight) &&
        pBuffer->Lock(GFXPixelBuffer::kLockModeRead, 0, kWidth * kHeight)) {
      a.assign(pBuffer->GetLockedData(0), pBuffer->GetLockedData(0) + kWidth * kHeight * 3);
      pBuffer->Unlock();
    }
    pBuffer->Release();
    return a;
  }

  Testing::TempFolder oTemp;
  Game* pGame = nullptr;
};

TEST_F(DemoPackTest, TheDemoGameRunsItsSceneAndDrawsIt) {
  OpenAndRun(30);
  std::string sLog;
  for (std::string const& s : KernelTesting::gWarnings) sLog += "warning " + s + "\n";
  EXPECT_TRUE(Testing::Contains(KernelTesting::gMessages, "Demo: W, A, S, D or the arrows move")) << sLog;
  Scene* pScene = pGame->GetCurrentPlayerScene();
  ASSERT_NE(pScene, nullptr) << sLog;
  for (std::string const& s : KernelTesting::gWarnings) {
    EXPECT_NE(s.rfind(std::to_string(kLogCategoryScripting) + ":", 0), 0u) << s;
    EXPECT_NE(s.rfind(std::to_string(kLogCategoryLoadSave) + ":", 0), 0u) << s;
  }
  ASSERT_NE(pScene->GetActiveCamera(), nullptr);
  EXPECT_EQ(pScene->GetTaggedObject("DemoCamera"), pScene->GetActiveCamera());

  std::vector<unsigned char> const aPixels = ReadBack();
  Testing::CheckDemoPicture(aPixels, kWidth, kHeight, pScene->GetActiveCamera());
}

}  // namespace
}  // namespace Veldra::EngineCore
