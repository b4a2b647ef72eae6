#pragma once
// The harness of the `hud` tests that play through SDL (under xvfb-run): the game of ScriptGameTest
// in the graphics device's window, which has the keyboard focus and whose mouse the input device
// handles, with frames run while SDL's pushed events reach the engine, points given in the HUD frame
// (-1 to 1 on both axes, y up), and the window read back once the current user's HUD tree is drawn
// over black. Also what such tests author: elements of templates and a font of white boxes. Suites
// that show the window are named *WindowTest: they take turns on the shared display, which gives one
// window at a time the keyboard focus (tests/CMakeLists.txt).

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTemplate.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Rendering/RendererHUDManager.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Input/INPDevice.h"
#include "Support/FocusedWindow.h"
#include "Support/HUDTemplateElements.h"
#include "Support/SDLEvents.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore::ScriptTesting {

using ::Veldra::Testing::AddTemplateElement;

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

  // The font "Glyphs", whose letters a to z are white boxes half as wide as high on the texture
  // "White", saved under the kernel's work path (its Resources/Textures and Resources/Fonts exist).
  void AuthorGlyphs() {
    std::vector<unsigned char> const aWhite(64 * 64 * 4, 255);
    ASSERT_TRUE(ImageUtils::WriteTGA(String(oTemp.Path("src/Resources/Textures/White.tga").c_str()), 64, 64, 4,
                                     aWhite.data(), false, false));
    // Named, not loaded: the font keeps the texture's name, and the pack carries its file.
    ResourceFactory* pFactory = oKernel.GetResourceFactory();
    auto* pWhite = static_cast<GFXTexture*>(pFactory->CreatePersistantResource(Resource::kTypeTexture, "White"));
    auto* pFont = static_cast<GFXFont*>(pFactory->CreatePersistantResource(Resource::kTypeFont, "Glyphs"));
    ASSERT_TRUE(pWhite && pFont);
    pFont->SetFontType(GFXFont::kFontTypeStatic);
    pFont->StaticFontSetTexture(pWhite);
    for (unsigned char c = 'a'; c <= 'z'; ++c) pFont->StaticFontSetGlyphWidth(c, 0.5f);
    ASSERT_TRUE(pFont->Save());
    pFont->Release();
    pWhite->Release();
  }

  // The device without a window shown, for what needs only its context.
  void InitDevice() {
    ASSERT_TRUE(oKernel.GetGraphicsDevice()->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
  }

  // The device's window with the keyboard focus and the mouse handled, for the game opened.
  void ShowWindow() {
    ASSERT_TRUE(Testing::ShowFocusedWindow(oKernel, kWidth, kHeight, false, pWindow));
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

  void PushMotion(float x, float y) { Testing::SDLEvents::PushMotion(pWindow, PixelX(x), PixelY(y)); }
  void PushButton(bool bDown, float x, float y) {
    Testing::SDLEvents::PushButton(pWindow, SDL_BUTTON_LEFT, bDown, PixelX(x), PixelY(y));
  }
  // The pointer moved there, pressed and released, each seen by frames of its own.
  void Click(float x, float y) {
    PushMotion(x, y);
    Frames(2);
    PushButton(true, x, y);
    Frames(2);
    PushButton(false, x, y);
    Frames(2);
  }

  // The window as 0xRRGGBB, bottom row first, once the tree is drawn over black.
  std::vector<unsigned int> Picture() {
    Renderer* pRenderer = oKernel.GetMainRenderer();
    pRenderer->SetDefaultClearColor(GFXColor(0x000000FFu));
    pRenderer->GetHUDManager()->DrawTree(Tree());
    EXPECT_TRUE(pRenderer->Draw(nullptr, true));
    return Testing::TargetPixels(oKernel.GetGraphicsDevice()->GetDefaultRenderTarget(), kWidth, kHeight);
  }
  // Pixels near the colour in the box of the HUD frame (-1..1, y up).
  static unsigned int CountNear(std::vector<unsigned int> const& a, float x0, float y0, float x1, float y1,
                                unsigned int iColour) {
    unsigned int n = 0;
    for (int py = int((y0 + 1.0f) * 0.5f * kHeight); py < int((y1 + 1.0f) * 0.5f * kHeight); ++py) {
      for (int px = int((x0 + 1.0f) * 0.5f * kWidth); px < int((x1 + 1.0f) * 0.5f * kWidth); ++px) {
        n += Testing::NearColour(a[unsigned(py * kWidth + px)], iColour, 8) ? 1 : 0;
      }
    }
    return n;
  }

  SDL_Window* pWindow = nullptr;

private:
  static int PixelX(float x) { return int((x + 1.0f) * 0.5f * kWidth); }
  static int PixelY(float y) { return int((1.0f - y) * 0.5f * kHeight); }
};

}  // namespace Veldra::EngineCore::ScriptTesting
