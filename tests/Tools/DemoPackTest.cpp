// The demo pack the build makes (tools/vox-demo from demo/, packed by vox-pack) opens on an empty work
// folder and its game runs: the user's AI puts the user in the demo scene and logs its help line, no
// script fails, and the kernel's pass draws the scene through the scene's
// camera into a 320 by 240 window of the test display: the background in the scene's colour, the
// ground's two colours, the still orange cube's face toward the sun brighter than its face toward the
// camera.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/FileManager.h"
#include "LowLevel/Core/PakFile.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXPixelBuffer.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "Support/DemoSceneBuilder.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

namespace Demo = Testing::DemoScene;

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
    PakFile* pPack = nullptr;
    ASSERT_TRUE(NewObject(pPack));
    String sGame("Games/");
    if (!pPack->LoadPakFile(VOX_DEMO_PACK, &sGame, "gam", 0, nullptr)) {
      DeleteObject(pPack);
      FAIL() << "the demo pack " << VOX_DEMO_PACK << " does not load";
    }
    pPack->SetUsePakSystem(true);
    pPack->SetFriendlyName(oTemp.Path("run").c_str());
    ASSERT_TRUE(oKernel.GetFileManager()->AddPakFile(pPack));
    ASSERT_EQ(sGame, "Demo");
    pGame = oKernel.GetGameFactory()->GetGame(sGame);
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

  static int Luma(unsigned char const* p) { return (p[0] * 3 + p[1] * 6 + p[2]) / 10; }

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
  ASSERT_EQ(aPixels.size(), size_t(kWidth) * kHeight * 3);
  auto const At = [&](Vector3 const& oPoint) {
    Vector3 oOut;
    pScene->GetActiveCamera()->GetCameraAttributes()->ProjectPoint(oOut, oPoint);
    int const x = std::clamp(int((oOut.x + 1.0f) * 0.5f * kWidth), 0, kWidth - 1);
    int const y = std::clamp(int((oOut.y + 1.0f) * 0.5f * kHeight), 0, kHeight - 1);
    return &aPixels[(y * kWidth + x) * 3];
  };
  unsigned char const* pSky = &aPixels[((kHeight - 2) * kWidth + kWidth / 2) * 3];
  EXPECT_NEAR(pSky[0], 0x28, 3);
  EXPECT_NEAR(pSky[1], 0x3C, 3);
  EXPECT_NEAR(pSky[2], 0x5A, 3);
  int iMin = 255, iMax = 0;
  for (float x = -3.0f; x <= 3.0f; x += 0.25f) {
    int const l = Luma(At(Vector3(x, Demo::kGroundY, 2.5f)));
    iMin = std::min(iMin, l);
    iMax = std::max(iMax, l);
  }
  EXPECT_GT(iMax - iMin, 60) << iMin << " to " << iMax;
  Vector3 const oBox(-1.2f, 0.0f, 0.0f);
  int const iLit = Luma(At(oBox + Vector3(0.5f, 0.1f, 0.2f)));
  int const iAway = Luma(At(oBox + Vector3(0.1f, 0.1f, 0.5f)));
  EXPECT_GT(iLit, iAway + 20) << iLit << " against " << iAway;
}

}  // namespace
}  // namespace Veldra::EngineCore
