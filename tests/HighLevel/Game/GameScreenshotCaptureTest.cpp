// What a screenshot needs before anything is encoded: a current user with a user file save callback
// and a main render target whose pixels can be copied; and a capture of the device's window as it was
// drawn. (Encoding and saving are GameScreenshot's.)

#include <gtest/gtest.h>

#include <vector>

#include "HighLevel/Game/GameTesting.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"

namespace Veldra::EngineCore {
namespace {

using GameTesting::GameTest;

int gSavedFiles = 0;
bool CountSave(GamePlayer*, String const&, Buffer const&, void*) {
  ++gSavedFiles;
  return true;
}

class GameScreenshotCaptureTest : public GameTest {};

TEST_F(GameScreenshotCaptureTest, ACaptureNeedsAUserACallbackAndARenderTarget) {
  gSavedFiles = 0;
  EXPECT_FALSE(pGame->TakeScreenshot("shot.bmp", false, 0, 0)) << "no current user";
  ASSERT_TRUE(pGame->Run());
  EXPECT_FALSE(pGame->TakeScreenshot("shot.bmp", false, 0, 0)) << "no user file save callback";
  pGame->SetPlayerFileSaveCallback(&CountSave, nullptr);
  EXPECT_FALSE(pGame->TakeScreenshot("shot.bmp", true, 0, 0)) << "no main render target";

  // A target that no device draws into has no pixels to copy. Until the device renders, the main
  // target has no pixels at all (its size is 0), so this refusal is all a capture can show yet.
  GFXRenderTarget* pTarget = nullptr;
  ASSERT_TRUE(NewObject(pTarget));
  oKernel.SetMainRenderTarget(pTarget);
  EXPECT_FALSE(pGame->TakeScreenshot("shot.jpg", false, 320, 200));
  oKernel.SetMainRenderTarget(nullptr);
  pTarget->Release();
  EXPECT_EQ(gSavedFiles, 0);
  pGame->Stop();
}

std::vector<unsigned char> gSavedFile;
bool KeepSave(GamePlayer*, String const&, Buffer const& oData, void*) {
  gSavedFile.assign(oData.GetDataAt(0), oData.GetDataAt(0) + oData.GetDataSize());
  return true;
}

TEST_F(GameScreenshotCaptureTest, TheDevicesWindowIsCapturedAsDrawnBottomRowFirst) {
  GFXDevice* pDevice = oKernel.GetGraphicsDevice();
  ASSERT_TRUE(pDevice->Init(0, 0, 320, 240, false, false, 0, false, nullptr, false, false));
  oKernel.SetMainRenderTarget(pDevice->GetRenderTarget());
  ASSERT_TRUE(pGame->Run());
  pGame->SetPlayerFileSaveCallback(&KeepSave, nullptr);

  // Red over the whole window, then green over its lower half.
  pDevice->SetClearColor(GFXColor(0xFF0000FFu));
  ASSERT_TRUE(pDevice->BeginScene(true));
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  oGL.glMatrixMode(GL_PROJECTION);
  oGL.glLoadIdentity();
  oGL.glOrtho(0.0, 1.0, 0.0, 1.0, -1.0, 1.0);
  oGL.glMatrixMode(GL_MODELVIEW);
  oGL.glLoadIdentity();
  oGL.glColor4ub(0, 255, 0, 255);
  oGL.glBegin(GL_QUADS);
  oGL.glVertex3f(0.0f, 0.0f, 0.0f);
  oGL.glVertex3f(1.0f, 0.0f, 0.0f);
  oGL.glVertex3f(1.0f, 0.5f, 0.0f);
  oGL.glVertex3f(0.0f, 0.5f, 0.0f);
  oGL.glEnd();
  ASSERT_TRUE(pDevice->EndScene());

  gSavedFile.clear();
  ASSERT_TRUE(pGame->TakeScreenshot("shot.bmp", false, 0, 0));
  // 54 bytes of headers, then rows of 320 blue-green-red pixels from the bottom one up.
  ASSERT_EQ(gSavedFile.size(), 54u + 320u * 3u * 240u);
  auto U32 = [](unsigned char const* p) { return unsigned(p[0]) | unsigned(p[1]) << 8 | unsigned(p[2]) << 16 | unsigned(p[3]) << 24; };
  EXPECT_EQ(U32(&gSavedFile[18]), 320u);
  EXPECT_EQ(U32(&gSavedFile[22]), 240u);
  auto PixelOfRow = [](unsigned int iRow) {
    unsigned char const* p = &gSavedFile[54 + iRow * 320 * 3 + 160 * 3];
    return std::vector<int>{p[2], p[1], p[0]};
  };
  EXPECT_EQ(PixelOfRow(0), (std::vector<int>{0, 255, 0}));
  EXPECT_EQ(PixelOfRow(119), (std::vector<int>{0, 255, 0}));
  EXPECT_EQ(PixelOfRow(120), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(PixelOfRow(239), (std::vector<int>{255, 0, 0}));
  pGame->Stop();
  oKernel.SetMainRenderTarget(nullptr);
}

}  // namespace
}  // namespace Veldra::EngineCore
