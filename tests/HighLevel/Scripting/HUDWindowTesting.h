#pragma once
// The harness of the `hud` tests that play through SDL (under xvfb-run): the game of ScriptGameTest
// in the graphics device's window, which has the keyboard focus and whose mouse the input device
// handles, with frames run while SDL's pushed events reach the engine, and points given in the HUD
// frame (-1 to 1 on both axes, y up). Suites that show the window are named *WindowTest: they take
// turns on the shared display, which gives one window at a time the keyboard focus
// (tests/CMakeLists.txt).

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Input/INPDevice.h"

namespace Veldra::EngineCore::ScriptTesting {

class HUDWindowTest : public ScriptGameTest {
protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void TearDown() override {
    if (INPDevice* pInput = oKernel.GetInputDevice()) pInput->Shutdown();
    oKernel.SetMainRenderTarget(nullptr);
    // The game's components let go of their textures and movies before the device goes.
    if (pGame) {
      pGame->Stop();
      pGame->Release();
      pGame = nullptr;
    }
    if (GFXDevice* pDevice = oKernel.GetGraphicsDevice()) pDevice->Shutdown();
    ScriptGameTest::TearDown();
  }

  HUDTree* Tree() const { return pGame->GetCurrentPlayer() ? pGame->GetCurrentPlayer()->GetHUDTree() : nullptr; }
  HUDElement* Element(char const* pTag) const { return Tree() ? Tree()->GetElementFromTag(pTag) : nullptr; }

  // The device without a window shown, for what needs only its context.
  void InitDevice() {
    ASSERT_TRUE(oKernel.GetGraphicsDevice()->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
  }

  // The device's window with the keyboard focus and the mouse handled, for the game opened.
  void ShowWindow() {
    GFXDevice* pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, kWidth, kHeight, false, true, 0, false, nullptr, false, false));
    oKernel.SetMainRenderTarget(pDevice->GetDefaultRenderTarget());
    pWindow = static_cast<SDL_Window*>(pDevice->GetDefaultRenderTarget()->GetWindow());
    ASSERT_NE(pWindow, nullptr);
    INPDevice* pInput = oKernel.GetInputDevice();
    ASSERT_TRUE(pInput->Init());
    pInput->SetWindow(pWindow);
    ASSERT_TRUE(pInput->EnableMouseHandling());
    SDL_ShowWindow(pWindow);
    for (int i = 0; i < 400 && SDL_GetKeyboardFocus() != pWindow; ++i) {
      SDL_RaiseWindow(pWindow);
      SDL_SetWindowInputFocus(pWindow);
      SDL_PumpEvents();
      SDL_Delay(5);
    }
    ASSERT_EQ(SDL_GetKeyboardFocus(), pWindow) << "the window never got the keyboard focus";
  }

  void Frames(int iCount) {
    for (int i = 0; i < iCount; ++i) {
      SDL_PumpEvents();
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
      oKernel.RunOneFrame();
    }
  }
  // Frames until the condition holds or the time is over; whether it held. The interface's clock
  // (its timers) is the real one.
  bool FramesUntil(std::function<bool()> const& fCondition, int iMilliseconds) {
    auto const oEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(iMilliseconds);
    while (!fCondition()) {
      if (std::chrono::steady_clock::now() > oEnd) return false;
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  void PushMotion(float x, float y) {
    SDL_Event o;
    std::memset(&o, 0, sizeof o);
    o.type = SDL_MOUSEMOTION;
    o.motion.windowID = SDL_GetWindowID(pWindow);
    o.motion.x = PixelX(x);
    o.motion.y = PixelY(y);
    SDL_PushEvent(&o);
  }
  void PushButton(bool bDown, float x, float y) {
    SDL_Event o;
    std::memset(&o, 0, sizeof o);
    o.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    o.button.windowID = SDL_GetWindowID(pWindow);
    o.button.button = SDL_BUTTON_LEFT;
    o.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    o.button.x = PixelX(x);
    o.button.y = PixelY(y);
    SDL_PushEvent(&o);
  }

  SDL_Window* pWindow = nullptr;

private:
  static int PixelX(float x) { return int((x + 1.0f) * 0.5f * kWidth); }
  static int PixelY(float y) { return int((1.0f - y) * 0.5f * kHeight); }
};

}  // namespace Veldra::EngineCore::ScriptTesting
