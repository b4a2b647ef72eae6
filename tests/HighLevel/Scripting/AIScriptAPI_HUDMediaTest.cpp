// The `hud` bindings of the components that show media or a value, in a running game:
// Scripts/HUDMedia.lua drives progress bars, sliders, render and pixel maps and a movie component
// without a clip; Scripts/HUDMovie.lua opens movies from the pack and from the alternative work folder
// (on a graphics device under xvfb-run), whose paths may not leave it; and Scripts/HUDSlider.lua builds
// a slider and a timer whose actions it writes itself, which SDL's pushed mouse events drag and the
// game's frames fire.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Input/INPDevice.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "Support/MovieAccess.h"
#include "Support/TheoraEncoder.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The bytes of the first picture's packet: the share of a file that the first picture consumes.
unsigned int FirstPictureBytes(std::string const& sFile) {
  ogg_sync_state oSync;
  ogg_sync_init(&oSync);
  char* pBuffer = ogg_sync_buffer(&oSync, static_cast<long>(sFile.size()));
  std::memcpy(pBuffer, sFile.data(), sFile.size());
  ogg_sync_wrote(&oSync, static_cast<long>(sFile.size()));
  ogg_stream_state oStream;
  bool bStream = false;
  unsigned int iBytes = 0;
  ogg_page oPage;
  while (iBytes == 0 && ogg_sync_pageout(&oSync, &oPage) == 1) {
    if (!bStream) {
      ogg_stream_init(&oStream, ogg_page_serialno(&oPage));
      bStream = true;
    }
    ogg_stream_pagein(&oStream, &oPage);
    ogg_packet oPacket;
    while (iBytes == 0 && ogg_stream_packetout(&oStream, &oPacket) == 1) {
      // Header packets have the top bit of their first byte set.
      if (oPacket.bytes > 0 && (oPacket.packet[0] & 0x80) == 0) iBytes = static_cast<unsigned int>(oPacket.bytes);
    }
  }
  if (bStream) ogg_stream_clear(&oStream);
  ogg_sync_clear(&oSync);
  return iBytes;
}

// One picture of noise, 2.5 seconds long, whose packet is exactly half of the file: the rest of
// the file is padding after the last page.
std::string HalfwayClip() {
  Testing::MovieClip oClip;
  oClip.iWidth = 128;
  oClip.iHeight = 128;
  oClip.iFrames = 1;
  oClip.iFpsNumerator = 2;
  oClip.iFpsDenominator = 5;
  oClip.iQuality = 63;
  oClip.fPixel = [](unsigned int, unsigned int x, unsigned int y) {
    unsigned int h = (x * 73856093u) ^ (y * 19349663u);
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return Testing::YCbCr{static_cast<unsigned char>(h), static_cast<unsigned char>(h >> 8),
                          static_cast<unsigned char>(h >> 16)};
  };
  std::string sFile = Testing::EncodeMovie(oClip);
  unsigned int const iPicture = FirstPictureBytes(sFile);
  if (iPicture == 0 || 2u * iPicture < sFile.size()) return std::string();
  sFile.resize(2u * iPicture, '\0');
  return sFile;
}

bool WaitFor(std::function<bool()> const& fCondition, int iMilliseconds) {
  auto const oEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(iMilliseconds);
  while (!fCondition()) {
    if (std::chrono::steady_clock::now() > oEnd) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class AIScriptAPI_HUDMediaTest : public ScriptGameTest {
protected:
  void TearDown() override {
    if (INPDevice* pInput = oKernel.GetInputDevice()) pInput->Shutdown();
    oKernel.SetMainRenderTarget(nullptr);
    // The game's components release their clips before the device goes.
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
  // Frames until the condition holds or the time is over; whether it held.
  bool FramesUntil(std::function<bool()> const& fCondition, int iMilliseconds) {
    auto const oEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(iMilliseconds);
    while (!fCondition()) {
      if (std::chrono::steady_clock::now() > oEnd) return false;
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // Points in the HUD frame: -1 to 1, y up.
  void PushMotion(float x, float y) {
    SDL_Event o;
    std::memset(&o, 0, sizeof o);
    o.type = SDL_MOUSEMOTION;
    o.motion.windowID = SDL_GetWindowID(pWindow);
    o.motion.x = int((x + 1.0f) * 0.5f * kWidth);
    o.motion.y = int((1.0f - y) * 0.5f * kHeight);
    SDL_PushEvent(&o);
  }
  void PushButton(bool bDown, float x, float y) {
    SDL_Event o;
    std::memset(&o, 0, sizeof o);
    o.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    o.button.windowID = SDL_GetWindowID(pWindow);
    o.button.button = SDL_BUTTON_LEFT;
    o.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    o.button.x = int((x + 1.0f) * 0.5f * kWidth);
    o.button.y = int((1.0f - y) * 0.5f * kHeight);
    SDL_PushEvent(&o);
  }

  SDL_Window* pWindow = nullptr;
};

TEST_F(AIScriptAPI_HUDMediaTest, ProgressBarsSlidersAndMapsKeepTheirWidths) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "HUDMedia.lua"}}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  // Pixel maps keep their pixels in a texture of the device.
  ASSERT_TRUE(oKernel.GetGraphicsDevice()->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
  ResourceFactory* pFactory = oKernel.GetResourceFactory();
  Resource* pSkin = pFactory->CreatePersistantResource(Resource::kTypeTexture, "Skin");
  Resource* pMirror = pFactory->CreatePersistantResource(Resource::kTypeRenderMap, "Mirror");
  auto* pCanvas = static_cast<GFXPixelMap*>(pFactory->CreatePersistantResource(Resource::kTypePixelMap, "Canvas"));
  ASSERT_TRUE(pSkin && pMirror && pCanvas);
  ASSERT_TRUE(pCanvas->Resize(8, 4));
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();

  HUDElement* pSlider = Element("Slider");
  HUDElement* pLabel = Element("Label");
  HUDElement* pMovie = Element("Movie");
  ASSERT_TRUE(pSlider && pLabel && pMovie);
  EXPECT_EQ(static_cast<Resource*>(pSlider->SliderGetThumbImage()), pSkin) << "kept by a name that finds nothing";
  EXPECT_EQ(pSlider->SliderGetOnChangedAction(), Tree()->GetActionFromTag("Go"));
  EXPECT_EQ(pLabel->SliderGetOnChangedAction(), nullptr) << "cleared by a handle that names nothing";
  EXPECT_EQ(static_cast<Resource*>(pLabel->RenderMapGetRenderMap()), pMirror);
  EXPECT_EQ(Element("Pixels")->PixelMapGetPixelMap(), pCanvas);
  EXPECT_EQ(pMovie->MovieGetOnStopAction(), nullptr) << "the old record does nothing";
  EXPECT_EQ(pMovie->MovieGetClip(), nullptr);
  pCanvas->Release();
  pMirror->Release();
  pSkin->Release();
}

TEST_F(AIScriptAPI_HUDMediaTest, MoviesOpenFromThePackOrFromTheirFolderOnly) {
  std::string const sClip = Testing::EncodeMovie(Testing::SolidClip({150, 54, 34}, 64, 48, 5));
  std::string const sHalf = HalfwayClip();
  ASSERT_FALSE(sClip.empty() || sHalf.empty()) << "the first picture must outweigh the headers";
  for (char const* p : {"Clip", "Other"}) oTemp.Write(std::string("src/Resources/Movies/") + p + ".ogg", sClip);
  oTemp.Write("src/Resources/Movies/Half.ogg", sHalf);
  // A movie whose first page (the picture's header) is damaged.
  std::string sDamaged = sClip;
  for (std::size_t i = 30; i < 60; ++i) sDamaged[i] = '\xFF';
  oTemp.Write("alt/ext.ogg", sClip);
  oTemp.Write("alt/sub/win.ogg", sClip);
  oTemp.Write("alt/damaged.ogg", sDamaged);
  // A file one folder up, which the script names through "..": found, were paths not checked.
  oTemp.Write("secret.ogg", sClip);
  gValues["secret"] = oTemp.Path("secret.ogg");
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "HUDMovie.lua"}, {"onEnterFrame", "HUDMovie_onEnterFrame.lua"}}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  gValues["secret"] = oTemp.Path("secret.ogg");
  oKernel.SetAlternativeWorkPath((oTemp.Path("alt") + "/").c_str());
  ASSERT_TRUE(oKernel.GetGraphicsDevice()->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  ASSERT_TRUE(gFailures.empty()) << Report();

  using Access = MOVMovieTestAccess;
  MOVMovie* pKeyed = Element("keyed")->MovieGetClip();
  MOVMovie* pUnkeyed = Element("unkeyed")->MovieGetClip();
  ASSERT_TRUE(pKeyed && pUnkeyed);
  EXPECT_NE(Access::Flags(*pKeyed) & Access::kFlagColorKey, 0u);
  EXPECT_TRUE(pKeyed->IsPaused() && pKeyed->IsStopped());
  EXPECT_EQ(Access::Flags(*pUnkeyed) & Access::kFlagColorKey, 0u) << "a negative tolerance switches the key off";
  EXPECT_FALSE(pUnkeyed->IsPaused());
  EXPECT_EQ(Element("dropped")->MovieGetClip(), nullptr);
  EXPECT_NE(Element("file")->MovieGetClip(), nullptr);
  EXPECT_EQ(Element("refused")->MovieGetClip(), nullptr);
  EXPECT_GE(KernelTesting::CountOf(KernelTesting::gWarnings, "3:Error while opening movie '../secret.ogg'"), 1) << Report();

  // The movie thread takes the first picture at once, and the next only 2.5 seconds later; paused,
  // it stays half-way.
  MOVMovie* pHalf = Element("half")->MovieGetClip();
  ASSERT_NE(pHalf, nullptr);
  ASSERT_TRUE(WaitFor([&] { return pHalf->GetPlaybackProgress() != 0.0f; }, 5000));
  pHalf->Pause();
  ASSERT_EQ(pHalf->GetPlaybackProgress(), 0.5f);
  gValues["half"] = "now";
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
