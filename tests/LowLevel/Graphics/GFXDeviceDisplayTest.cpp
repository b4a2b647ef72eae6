// The display modes the device lists, and its window going full screen and back: over the whole
// desktop without a change of mode, falling back to the desktop's size, and leaving full screen when
// an embedded player's window loses the focus.

#include "LowLevel/Graphics/GFXDevice.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "HighLevel/Game/GameTesting.h"
#include "LowLevel/Graphics/GFXPixelBuffer.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "Platform/Display.h"
#include "Platform/Window.h"

namespace Veldra::EngineCore {
namespace {

using Platform::Display;
using Platform::Window;

// As the log prints a pointer.
std::string Pointer(void* p) {
  char aText[32];
  std::snprintf(aText, sizeof(aText), "%p", p);
  return aText;
}

// Runs on the game fixture, since one test drives full screen through the game's options and
// others count lines of its message log. The tests share the device pointer and the desktop size.
// The window is asked for anew at each use, so a helper works on whatever window the device has at
// that moment.
class GFXDeviceDisplayTest : public GameTesting::GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    pDevice = oKernel.GetGraphicsDevice();
    // The desktop's size is read and not assumed, so the full-screen checks hold on a display of
    // any size.
    ASSERT_TRUE(Display::GetDesktopSize(iDesktopWidth, iDesktopHeight));
  }
  void TearDown() override {
    // The mode list and the client type are set outside the fixture's own members, so both are put
    // back here, before the base class tears the game down.
    Display::SetModesForTesting(nullptr, 0);
    oKernel.SetClientType(Kernel::kClientTypeStandalone);
    GameTest::TearDown();
  }

  // A windowed 320 by 240 device at (0, 0); the tests expect this size again whenever full screen
  // is left or fails.
  bool Open() { return pDevice->Init(0, 0, 320, 240, false, false, 0, false, nullptr, false, false); }
  void* WindowOf() { return pDevice->GetDefaultRenderTarget()->GetWindow(); }
  Window::Rect RectOf() {
    Window::Rect oRect;
    Window::GetRect(WindowOf(), oRect);
    return oRect;
  }
  static bool SameRect(Window::Rect const& a, Window::Rect const& b) {
    return a.iLeft == b.iLeft && a.iTop == b.iTop && a.iWidth == b.iWidth && a.iHeight == b.iHeight;
  }

  GFXDevice* pDevice = nullptr;
  int iDesktopWidth = 0;
  int iDesktopHeight = 0;
};

TEST_F(GFXDeviceDisplayTest, TheDisplayModesAreThe32BitSizesEachOnceByWidthThenHeight) {
  // The third number is bytes per pixel, and entries of 2 and 3 are dropped. That leaves 1024 x
  // 768 once and 800 x 600 twice; the pair becomes one entry and the narrower size comes first, so
  // five offers give two modes.
  Display::Mode const aOffered[] = {{1024, 768, 2, 0}, {1024, 768, 4, 0}, {800, 600, 4, 0}, {800, 600, 4, 0}, {640, 480, 3, 0}};
  Display::SetModesForTesting(aOffered, 5);
  Array<GFXDevice::DisplayMode> aModes;
  ASSERT_TRUE(GFXDevice::DetectValidDisplayModes(aModes));
  ASSERT_EQ(aModes.GetCount(), 2u);
  EXPECT_EQ(aModes[0].iWidth, 800);
  EXPECT_EQ(aModes[0].iHeight, 600);
  EXPECT_EQ(aModes[1].iWidth, 1024);
  EXPECT_EQ(aModes[1].iHeight, 768);

  // Opening runs the detection as well, while the test's list is still in place, and logs the
  // modes numbered from 00 in the sorted order.
  ASSERT_TRUE(Open());
  EXPECT_EQ(pDevice->GetSupportedDisplayModeCount(), 2u);
  EXPECT_EQ(Messages("2:Valid display modes :"), 1);
  EXPECT_EQ(Messages("2:00) 800 x 600"), 1);
  EXPECT_EQ(Messages("2:01) 1024 x 768"), 1);

  // With no 4-byte mode on offer the detection fails, and it also empties the array, which still
  // held the two modes found above.
  Display::Mode const aNone[] = {{1024, 768, 2, 0}};
  Display::SetModesForTesting(aNone, 1);
  EXPECT_FALSE(GFXDevice::DetectValidDisplayModes(aModes));
  EXPECT_TRUE(aModes.IsEmpty());
  aModes.RemoveAll(true);
}

TEST_F(GFXDeviceDisplayTest, FullScreenAtNoSizeCoversTheDesktopWithoutChangingTheModeAndWindowedPutsTheWindowBack) {
  ASSERT_TRUE(Open());
  Display::Mode oModeBefore;
  ASSERT_TRUE(Display::GetCurrentMode(oModeBefore));
  // Taken before the switch, as the place and size the window must come back to.
  Window::Rect const oWindowed = RectOf();
  GFXRenderTarget* pTarget = pDevice->GetDefaultRenderTarget();

  EXPECT_TRUE(pDevice->SwitchToWindowed()) << "windowed already";
  ASSERT_TRUE(pDevice->SwitchToFullScreen(0, 0));
  EXPECT_TRUE(pDevice->GetFullScreenState());
  EXPECT_TRUE(SameRect(RectOf(), Window::Rect{0, 0, iDesktopWidth, iDesktopHeight}));
  EXPECT_EQ(pTarget->GetWidth(), iDesktopWidth);
  EXPECT_EQ(pTarget->GetHeight(), iDesktopHeight);
  EXPECT_TRUE(Window::IsShown(WindowOf()));
  Display::Mode oModeNow;
  ASSERT_TRUE(Display::GetCurrentMode(oModeNow));
  EXPECT_EQ(oModeNow.iWidth, oModeBefore.iWidth);
  EXPECT_EQ(oModeNow.iHeight, oModeBefore.iHeight);
  // The parent prints as (nil) because Open passes a null one, and that is how the GNU C library
  // prints a null pointer. A count of 1 also shows that the switch is logged once.
  EXPECT_EQ(Messages("1:Switching from windowed 320x240 at (0,0) to fullscreen " + std::to_string(iDesktopWidth) + "x" +
                     std::to_string(iDesktopHeight) + " (window=" + Pointer(WindowOf()) + ", parent=(nil))"),
            1);

  // The scene covers the whole screen.
  pDevice->SetClearColor(GFXColor(0x00FF00FFu));
  ASSERT_TRUE(pDevice->BeginScene(true));
  GFXPixelBuffer* pBuffer = nullptr;
  ASSERT_TRUE(GFXPixelBuffer::Create(1, GFXPixelBuffer::kPixelFormatRGB, pBuffer));
  // The pixel in the far corner is read because a drawing area still at 320 by 240 would not reach
  // it. The clear colour has alpha in its low byte, so 0x00FF00FF is opaque green, and byte 1 of
  // the RGB pixel must be 255.
  EXPECT_TRUE(pTarget->CopyToPixelBuffer(pBuffer, iDesktopWidth - 1, iDesktopHeight - 1, 1, 1));
  ASSERT_TRUE(pBuffer->Lock(GFXPixelBuffer::kLockModeRead, 0, 1));
  EXPECT_EQ(pBuffer->GetLockedData(0)[1], 255);
  pBuffer->Unlock();
  pBuffer->Release();
  EXPECT_TRUE(pDevice->EndScene());

  EXPECT_TRUE(pDevice->SwitchToFullScreen(640, 480)) << "full screen already: nothing changes";
  // The call above succeeds, yet its 640 by 480 is not applied.
  EXPECT_EQ(pTarget->GetWidth(), iDesktopWidth);

  ASSERT_TRUE(pDevice->SwitchToWindowed());
  EXPECT_FALSE(pDevice->GetFullScreenState());
  EXPECT_TRUE(SameRect(RectOf(), oWindowed));
  EXPECT_EQ(pTarget->GetWidth(), 320);
  EXPECT_EQ(pTarget->GetHeight(), 240);
  EXPECT_FALSE(Window::IsShown(WindowOf()));

  // Without an open device both switches are refused and return false.
  pDevice->Shutdown();
  EXPECT_FALSE(pDevice->SwitchToFullScreen(0, 0));
  EXPECT_FALSE(pDevice->SwitchToWindowed());
}

TEST_F(GFXDeviceDisplayTest, ASizeTheDisplayDoesNotOfferFallsBackToTheDesktopAndAModeThatCannotBeSetLeavesFullScreen) {
  ASSERT_TRUE(Open());
  // No test list is set here, so the size is looked up among the display's own modes. An unlisted
  // size is not a failure: the switch succeeds at the desktop's size.
  ASSERT_TRUE(pDevice->SwitchToFullScreen(1000, 700));
  EXPECT_EQ(pDevice->GetDefaultRenderTarget()->GetWidth(), iDesktopWidth);
  EXPECT_EQ(pDevice->GetDefaultRenderTarget()->GetHeight(), iDesktopHeight);
  ASSERT_TRUE(pDevice->SwitchToWindowed());

  // Listed, but the display cannot be set to it.
  Display::Mode const aListed[] = {{1000, 700, 4, 0}};
  // Now the size passes the lookup and setting the mode is what fails. The switch then returns
  // false and the target is back at 320 wide, unlike the unlisted size above.
  Display::SetModesForTesting(aListed, 1);
  EXPECT_FALSE(pDevice->SwitchToFullScreen(1000, 700));
  EXPECT_FALSE(pDevice->GetFullScreenState());
  EXPECT_EQ(pDevice->GetDefaultRenderTarget()->GetWidth(), 320);
}

TEST_F(GFXDeviceDisplayTest, AnEmbeddedFullScreenWindowThatLosesTheFocusTurnsTheGamesFullScreenOptionOff) {
  ASSERT_TRUE(pGame->Run());
  ASSERT_TRUE(Open());
  // SDL runs its event watches inside SDL_PushEvent, so the checks can follow the call at once
  // without pumping the queue. The window's ID is read at each call, so the event names the window
  // of that moment.
  auto LoseFocus = [this] {
    SDL_Event oEvent = {};
    oEvent.type = SDL_WINDOWEVENT;
    oEvent.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    oEvent.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(WindowOf()));
    SDL_PushEvent(&oEvent);
  };

  // A standalone player keeps its full screen: its own front end deals with the focus.
  pGame->SetOption(Game::kOptionFullscreen, 1, true);
  // Setting the game's option is what switched the device; the test does not call the device's
  // switch itself.
  ASSERT_TRUE(pDevice->GetFullScreenState());
  LoseFocus();
  EXPECT_TRUE(pDevice->GetFullScreenState());
  EXPECT_EQ(pGame->GetOption(Game::kOptionFullscreen), 1u);
  pGame->SetOption(Game::kOptionFullscreen, 0, true);

  // The type changes while the window is windowed, so the next full screen is entered as an
  // embedded player from the start.
  oKernel.SetClientType(Kernel::kClientTypeEmbedded);
  pGame->SetOption(Game::kOptionFullscreen, 1, true);
  ASSERT_TRUE(pDevice->GetFullScreenState());
  LoseFocus();
  // Both sides must agree afterwards: the option reads 0 and the device has left full screen.
  EXPECT_EQ(pGame->GetOption(Game::kOptionFullscreen), 0u);
  EXPECT_FALSE(pDevice->GetFullScreenState());
  // The watch went with the full screen.
  LoseFocus();
  EXPECT_EQ(pGame->GetOption(Game::kOptionFullscreen), 0u);
  pGame->Stop();
}

}  // namespace
}  // namespace Veldra::EngineCore
