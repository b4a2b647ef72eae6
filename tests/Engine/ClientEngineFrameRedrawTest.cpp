// The embedded client has its host's window drawn anew each frame during its first three seconds:
// the X server's exposes, as the host's toolkit gets them, counted on the host window.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "Engine/ClientEngineFixture.h"
#include "Platform/Window.h"
#include "Support/WindowSystemSync.h"

namespace Veldra::ClientCore::Testing {
namespace {

class FrameRedrawTest : public ClientEngineTest {
protected:
  void SetUp() override {
    ClientEngineTest::SetUp();
    MakePack("Demo.zpa", true);
    // The engine's clock starts within Init: it reads no more than the first clock, and no less
    // than the second.
    oBeforeInit = std::chrono::steady_clock::now();
    ASSERT_TRUE(VoxClient_Init((oTemp.Path("root") + "/").c_str()));
    oAfterInit = std::chrono::steady_clock::now();
    hHost = Platform::Window::CreateOpenGLWindow(0, 0, 64, 48);
    ASSERT_NE(hHost, nullptr);
    Platform::Window::Show(hHost, true);
    SDL_AddEventWatch(&CountExposes, this);
    VoxClient_SetGraphicContainer(hHost, 0, 0, 64, 48);
    VoxClient_SetInputContainer(hHost, 0, 0, 64, 48);
    VoxClient_SetFullscreen(false);
    // The map's own expose is not the engine's.
    TakeExposes();
  }
  void TearDown() override {
    SDL_DelEventWatch(&CountExposes, this);
    VoxClient_Shutdown();
    Platform::Window::Destroy(hHost);
    ClientEngineTest::TearDown();
  }

  static int CountExposes(void* pUserData, SDL_Event* pEvent) {
    auto* pTest = static_cast<FrameRedrawTest*>(pUserData);
    if (pEvent->type == SDL_WINDOWEVENT && pEvent->window.event == SDL_WINDOWEVENT_EXPOSED &&
        pEvent->window.windowID == SDL_GetWindowID(static_cast<SDL_Window*>(pTest->hHost))) {
      ++pTest->iExposes;
    }
    return 1;
  }

  // The exposes the server sent the host window so far: a round trip makes sure every one asked for
  // has arrived before SDL reads them.
  int TakeExposes() {
    Veldra::Testing::SyncWithWindowSystem(hHost);
    int const n = iExposes;
    iExposes = 0;
    return n;
  }

  static double SecondsSince(std::chrono::steady_clock::time_point oFrom) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - oFrom).count();
  }

  void* hHost = nullptr;
  int iExposes = 0;
  std::chrono::steady_clock::time_point oBeforeInit;
  std::chrono::steady_clock::time_point oAfterInit;
};

TEST_F(FrameRedrawTest, TheEmbeddedClientRedrawsItsHostWindowForThreeSecondsThenNoMore) {
  ASSERT_TRUE(RunAsEmbeddedClient("Demo.zpa"));
  EXPECT_GT(TakeExposes(), 0) << "the first game frame redraws the host window";
  // The clock the next frame reads was taken in this one: under three seconds on a machine that
  // loaded the pack in time.
  bool const bInTime = SecondsSince(oBeforeInit) < 3.0;
  ASSERT_TRUE(VoxClient_RunOneFrame());
  if (bInTime) EXPECT_GT(TakeExposes(), 0) << "and so does every frame then";

  // Past three seconds, the frame that reads the clock there is the last to redraw.
  std::this_thread::sleep_for(std::chrono::duration<double>(3.2 - SecondsSince(oAfterInit)));
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(VoxClient_RunOneFrame());
  TakeExposes();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(VoxClient_RunOneFrame());
  EXPECT_EQ(TakeExposes(), 0);
}

TEST_F(FrameRedrawTest, ThePlayerLeavesItsWindowToTheWindowSystem) {
  VoxClient_SetClientType(VOXCLIENT_TYPE_PLAYER);
  VoxClient_LoadPack(nullptr, oTemp.Path("Demo.zpa").c_str(), nullptr);
  VoxClient_RunOneFrame();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(VoxClient_RunOneFrame());
  ASSERT_NE(Engine().GetGame(), nullptr);
  EXPECT_EQ(TakeExposes(), 0);
}

}  // namespace
}  // namespace Veldra::ClientCore::Testing
