// The `hud` bindings of the components that show media or a value, in a running game:
// Scripts/HUDMedia.lua drives progress bars, sliders, render and pixel maps and a movie component
// without a clip; Scripts/HUDMovie.lua opens movies from the pack and from the alternative work folder
// (on a graphics device under xvfb-run), whose paths may not leave it; and Scripts/HUDSlider.lua builds
// a slider with an on-changed action it writes itself, which SDL's pushed mouse events drag.

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/HUD/HUDWindowTesting.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "Support/MovieAccess.h"
#include "Support/TheoraEncoder.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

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

// One picture of noise, 32 seconds long (so that a loaded machine still finds the movie on it),
// whose packet is exactly half of the file: the rest of the file is padding after the last page.
std::string HalfwayClip() {
  Testing::MovieClip oClip;
  oClip.iWidth = 128;
  oClip.iHeight = 128;
  oClip.iFrames = 1;
  oClip.iFpsNumerator = 1;
  oClip.iFpsDenominator = 32;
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

using AIScriptAPI_HUDMediaTest = HUDWindowTest;
using AIScriptAPI_HUDMediaWindowTest = HUDWindowTest;

TEST_F(AIScriptAPI_HUDMediaTest, ProgressBarsSlidersAndMapsKeepTheirWidths) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "HUDMedia.lua"}}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  // Pixel maps keep their pixels in a texture of the device.
  ASSERT_NO_FATAL_FAILURE(InitDevice());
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
  // Slow enough never to reach its end, which pauses a movie, while the test looks.
  Testing::MovieClip oSlow = Testing::SolidClip({150, 54, 34}, 64, 48, 5);
  oSlow.iFpsNumerator = 1;
  oSlow.iFpsDenominator = 32;
  std::string const sClip = Testing::EncodeMovie(oSlow);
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
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "HUDMovie.lua"}, {"onEnterFrame", "HUDMovie_onEnterFrame.lua"}}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  gValues["secret"] = oTemp.Path("secret.ogg");
  oKernel.SetAlternativeWorkPath((oTemp.Path("alt") + "/").c_str());
  ASSERT_NO_FATAL_FAILURE(InitDevice());
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  ASSERT_TRUE(gFailures.empty()) << Report();

  using Access = MOVMovieTestAccess;
  MOVMovie* pKeyed = Element("keyed")->MovieGetClip();
  MOVMovie* pUnkeyed = Element("unkeyed")->MovieGetClip();
  ASSERT_TRUE(pKeyed && pUnkeyed);
  EXPECT_NE(Access::Flags(*pKeyed) & Access::kFlagColorKey, 0u);
  EXPECT_EQ(Access::ColorKey(*pKeyed), 0x01FF2C0Au) << "red 1, green 255, blue 300 and tolerance 65546";
  EXPECT_TRUE(pKeyed->IsPaused() && pKeyed->IsStopped());
  EXPECT_EQ(Access::Flags(*pUnkeyed) & Access::kFlagColorKey, 0u) << "a negative tolerance switches the key off";
  EXPECT_FALSE(pUnkeyed->IsPaused());
  EXPECT_EQ(Element("dropped")->MovieGetClip(), nullptr);
  EXPECT_NE(Element("file")->MovieGetClip(), nullptr);
  EXPECT_EQ(Element("refused")->MovieGetClip(), nullptr);
  EXPECT_GE(KernelTesting::CountOf(KernelTesting::gWarnings, "3:Error while opening movie '../secret.ogg'"), 1) << Report();

  // The movie thread takes the first picture at once, and would look for the next only 32 seconds
  // later; paused, it stays half-way.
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

TEST_F(AIScriptAPI_HUDMediaWindowTest, APushedDragMovesTheSliderAndRunsItsScriptedAction) {
  ModelRecipe oRecipe({{"onEnterFrame", "HUDSlider.lua"}}, {{"nStep", AIVariable::kTypeNumber}});
  ASSERT_NO_FATAL_FAILURE(Author(oRecipe));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  ASSERT_NO_FATAL_FAILURE(Start());
  Frames(2);
  ASSERT_TRUE(gFailures.empty()) << Report();
  HUDElement* pSlider = Element("slider");
  HUDElement* pMoved = Element("moved");
  ASSERT_TRUE(pSlider && pMoved);
  EXPECT_STREQ(pMoved->GetText().GetBuffer(), "");
  // The slider spans x -0.5 to 0.5 at y -0.5: pressed beside the thumb, which jumps there, then
  // dragged to the right.
  PushMotion(-0.2f, -0.5f);
  Frames(1);
  PushButton(true, -0.2f, -0.5f);
  Frames(1);
  PushMotion(0.3f, -0.5f);
  Frames(1);
  PushButton(false, 0.3f, -0.5f);
  Frames(1);
  short const iValue = pSlider->SliderGetValue();
  EXPECT_GT(iValue, 60);
  EXPECT_LT(iValue, 95);
  EXPECT_STREQ(pMoved->GetText().GetBuffer(), "moved") << "the script's on-changed action ran";
  gValues["slider"] = std::to_string(iValue);
  Frames(1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
