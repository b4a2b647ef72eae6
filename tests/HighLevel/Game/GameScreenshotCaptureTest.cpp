// What a screenshot needs before anything is encoded: a current user with a user file save callback
// and a main render target whose pixels can be copied. (Encoding and saving are GameScreenshot's.)

#include <gtest/gtest.h>

#include "HighLevel/Game/GameTesting.h"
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

}  // namespace
}  // namespace Veldra::EngineCore
