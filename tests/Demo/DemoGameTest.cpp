// The demo game played with the keyboard and the mouse: the demo pack the build makes runs in the
// window of the engine's graphics device, which has the keyboard focus of a display of its own, and
// the test pushes SDL's key, button and motion events into it as the system would. The current user's
// HUD tree turns them into the automatic messages of the user's AI, whose scripts walk the camera
// along the ground while W or S is held, turn it with the mouse while the right button is held, log
// one line per event, and quit on Escape.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Object/Object.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/FileManager.h"
#include "LowLevel/Core/PakFile.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Input/INPDevice.h"
#include "Support/DemoPicture.h"
#include "Support/FocusedWindow.h"
#include "Support/LogCapture.h"
#include "Support/SoundOutput.h"
#include "Support/SDLEvents.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

class DemoGameTest : public KernelTesting::KernelTest {
protected:
  // Plays the demo in a child process: the software renderer's threads do not survive a fork, so a
  // process that has drawn must not fork the test children of the other demo checks after it.
  void Play(std::function<void()> const& fBody) {
    Testing::InChildProcess([&] {
      Testing::UseNullSoundOutput();
      Start();
      if (!HasFatalFailure()) fBody();
      Finish();
    });
  }
  void Start() {
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    oTemp.MakeFolder("run");
    oKernel.SetWorkPath((oTemp.Path("run") + "/").c_str());
    ASSERT_TRUE(Testing::ShowFocusedWindow(oKernel, 320, 240, true, pWindow));

    pGame = Testing::OpenDemoPack(oKernel, VOX_DEMO_PACK, oTemp.Path("run"));
    ASSERT_NE(pGame, nullptr);
    ASSERT_TRUE(oKernel.GetGameFactory()->RunAllGames());
    Frames(5);
    ASSERT_NE(Camera(), nullptr);
  }
  void Finish() {
    if (pGame) {
      pGame->Stop();
      pGame->Release();
      pGame = nullptr;
    }
    if (INPDevice* pInput = oKernel.GetInputDevice()) pInput->Shutdown();
    oKernel.SetMainRenderTarget(nullptr);
    if (GFXDevice* pDevice = oKernel.GetGraphicsDevice()) pDevice->Shutdown();
    // The child's kernel is shut down and its memory checked in the child: the parent never ran it.
    KernelTest::TearDown();
  }

  // Frames of the kernel, the window's events taken between them as a host's loop would.
  void Frames(int iCount) {
    for (int i = 0; i < iCount; ++i) {
      SDL_PumpEvents();
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
      oKernel.RunOneFrame();
    }
  }
  Object* Camera() const {
    GamePlayer* pPlayer = pGame ? pGame->GetCurrentPlayer() : nullptr;
    return pPlayer ? pPlayer->GetActiveCamera() : nullptr;
  }

  void PushKey(SDL_Scancode eCode, SDL_Keycode iSym, bool bDown) { Testing::SDLEvents::PushKey(pWindow, eCode, iSym, bDown); }
  void PushButton(Uint8 iButton, bool bDown, int x, int y) {
    Testing::SDLEvents::PushButton(pWindow, iButton, bDown, x, y);
  }
  void PushMotion(int x, int y) { Testing::SDLEvents::PushMotion(pWindow, x, y); }

  static std::string Log() {
    std::string s;
    for (std::string const& w : KernelTesting::gWarnings) s += "warning " + w + "\n";
    for (std::string const& m : KernelTesting::gMessages) s += m + "\n";
    return s;
  }

  Testing::TempFolder oTemp;
  Game* pGame = nullptr;
  SDL_Window* pWindow = nullptr;
};

// The demo's camera looks down at the scene; W and S still walk it level, along where it looks.
TEST_F(DemoGameTest, HoldingWOrSWalksThePitchedCameraAlongTheGroundAndEachKeyIsLogged) {
  Play([&] {
    Object* pCamera = Camera();
    Vector3 const oStart = pCamera->GetTransform().GetTranslation(Transform::kSpaceGlobal);
    Vector3 oAhead = -pCamera->GetTransform().GetZAxis(Transform::kSpaceGlobal);
    ASSERT_LT(oAhead.y, -0.1f) << "the camera is pitched down";
    oAhead.y = 0.0f;
    oAhead.Normalize();
    PushKey(SDL_SCANCODE_W, SDLK_w, true);
    Frames(20);
    PushKey(SDL_SCANCODE_W, SDLK_w, false);
    Frames(3);
    Vector3 const oMoved = pCamera->GetTransform().GetTranslation(Transform::kSpaceGlobal) - oStart;
    EXPECT_GT(oMoved.DotProduct(oAhead), 0.05f) << Log();
    EXPECT_NEAR(oMoved.y, 0.0f, 1e-4f) << "the height is kept";
    EXPECT_LT((oMoved - oAhead * oMoved.DotProduct(oAhead)).Length(), 0.01f) << "straight ahead";
    EXPECT_TRUE(Testing::Contains(KernelTesting::gMessages, "Demo: key down 22")) << Log();
    EXPECT_TRUE(Testing::Contains(KernelTesting::gMessages, "Demo: key up 22")) << Log();

    // Released: it stands.
    Vector3 const oStopped = pCamera->GetTransform().GetTranslation(Transform::kSpaceGlobal);
    Frames(5);
    EXPECT_LT((pCamera->GetTransform().GetTranslation(Transform::kSpaceGlobal) - oStopped).Length(), 1e-5f);

    // S walks it back, level too.
    PushKey(SDL_SCANCODE_S, SDLK_s, true);
    Frames(10);
    PushKey(SDL_SCANCODE_S, SDLK_s, false);
    Frames(3);
    Vector3 const oBack = pCamera->GetTransform().GetTranslation(Transform::kSpaceGlobal) - oStopped;
    EXPECT_LT(oBack.DotProduct(oAhead), -0.02f) << Log();
    EXPECT_NEAR(oBack.y, 0.0f, 1e-4f) << "the height is kept";
    EXPECT_TRUE(Testing::Contains(KernelTesting::gMessages, "Demo: key up 18")) << Log();
  });
}

TEST_F(DemoGameTest, TheMouseTurnsTheCameraOnlyWhileTheRightButtonIsHeld) {
  Play([&] {
    Object* pCamera = Camera();
    Vector3 const oStart = -pCamera->GetTransform().GetZAxis(Transform::kSpaceGlobal);
    PushMotion(100, 120);
    Frames(2);
    PushMotion(200, 120);
    Frames(2);
    EXPECT_GT((-pCamera->GetTransform().GetZAxis(Transform::kSpaceGlobal)).DotProduct(oStart), 0.9999f) << "no button: no turn";
    EXPECT_TRUE(Testing::Contains(KernelTesting::gMessages, "Demo: mouse move")) << Log();

    PushButton(SDL_BUTTON_RIGHT, true, 200, 120);
    Frames(2);
    PushMotion(120, 120);
    Frames(2);
    PushButton(SDL_BUTTON_RIGHT, false, 120, 120);
    Frames(2);
    Vector3 const oTurned = -pCamera->GetTransform().GetZAxis(Transform::kSpaceGlobal);
    EXPECT_LT(oTurned.DotProduct(oStart), 0.99f) << Log();
    // Moved to the left: the view turns left, toward -X.
    EXPECT_LT(oTurned.x, oStart.x - 0.05f) << Log();
    EXPECT_TRUE(Testing::Contains(KernelTesting::gMessages, "Demo: button down 1")) << Log();
    EXPECT_TRUE(Testing::Contains(KernelTesting::gMessages, "Demo: button up 1")) << Log();
  });
}

TEST_F(DemoGameTest, EscapeQuitsTheGame) {
  Play([&] {
    ASSERT_TRUE(pGame->IsRunning());
    PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
    Frames(3);
    EXPECT_TRUE(Testing::Contains(KernelTesting::gMessages, "Demo: key down 34")) << Log();
    EXPECT_FALSE(pGame->IsRunning()) << Log();
  });
}

}  // namespace
}  // namespace Veldra::EngineCore
