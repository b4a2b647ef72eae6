// The game's options: their defaults, the quality tables that set the options depending on them,
// what applying each one does to the devices and the renderer, and the host's option callback.

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

#include "HighLevel/Game/GameTesting.h"
#include "HighLevel/Rendering/Renderer.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Input/INPDevice.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "Platform/Display.h"
#include "Support/SoundOutput.h"

namespace Veldra::EngineCore {
namespace {

// Sets options on a new game through SetOption and reads the result back from two sides: GetOption
// gives the stored number, while the graphics, input and sound devices and the renderer's managers
// show what took effect. The last argument of SetOption decides whether a value is applied or just
// stored, so the two sides may differ, as they also do after a refused value. Tests that check
// graphics state call OpenDevice first, which also yields the shadow manager. The callback tests
// share one global record of calls, so each empties it before registering.
class GameOptionsTest : public GameTesting::GameTest {
protected:
  // The main renderer exists once the device is open (a hidden window of its own).
  // The probe gives llvmpipe no anisotropic filtering (it stalls on it): the options are tested on a
  // device that filters up to 16 times, as hardware does.
  RendererShadowManager* OpenDevice() {
    // The width of 320 matters later: the display test expects the window to come back to it after
    // fullscreen.
    oKernel.GetGraphicsDevice()->Init(0, 0, 320, 240, false, false, 0, false, nullptr, false, false);
    // GetCaps gives a read-only view of the device's own table, so the cast changes what the
    // device itself will allow. It has to follow Init, whose probe settles the capabilities.
    const_cast<GFXDevice::Caps*>(Device()->GetCaps())->iMaxAnisotropy = 16;
    Renderer* pRenderer = oKernel.GetMainRenderer();
    // A fatal assertion needs a void function, so a missing renderer is passed on as null for the
    // caller's ASSERT_NE to stop the test.
    return pRenderer ? pRenderer->GetShadowManager() : nullptr;
  }
  GFXDevice* Device() { return oKernel.GetGraphicsDevice(); }
};

TEST_F(GameOptionsTest, ANewGameHasTheDefaults) {
  // Each pair is an option and the value it must read. The plain numbers 3 and 31 must read 0 too.
  std::vector<std::pair<unsigned int, unsigned int>> const aDefaults = {
      {Game::kOptionFullscreen, 0},
      {Game::kOptionTexturesQuality, 1},
      {Game::kOptionDynamicShadowsQuality, 0},
      {Game::kOptionSwapInterval, 0},
      {Game::kOptionTerrainsQuality, 0},
      {Game::kOptionNetworkStreams, 1},
      {Game::kOptionShadersQuality, 2},
      {Game::kOptionViewportRotation, 0},
      {Game::kOptionAutomaticVirtualKeyboard, 0},
      {Game::kOptionDynamicShadowsBufferCount, 4},
      {Game::kOptionDynamicShadowsBufferSize, 1024},
      {Game::kOptionDynamicShadowsScreenSpaceBlur, 1},
      {Game::kOptionDynamicShadowsPCFSampleCount, 0},
      {Game::kOptionDynamicShadowsConstantSampling, 0},
      {Game::kOptionHardwareOcclusion, 1},
      {Game::kOptionAudioMasterVolume, 0},
      {Game::kOptionTexturesAnisotropyLevel, 2},  // stored by the texture quality
      {Game::kOptionTexturesMipmapBias, 0},
      {Game::kOptionRenderingEnabled, 1},
      {3, 0},
      {31, 0},
  };
  for (auto const& [iOption, iValue] : aDefaults) EXPECT_EQ(pGame->GetOption(iOption), iValue) << iOption;
  // The device takes what its capabilities allow: nothing while it is closed, the defaults once open.
  EXPECT_EQ(Device()->GetTextureAnisotropy(), 0u);
  EXPECT_FALSE(Device()->UseFragmentPrograms());
  ASSERT_NE(OpenDevice(), nullptr);
  // Writing an option back to itself leaves the stored number as it was but applies it again, this
  // time to an open device. SetOption must therefore not skip a value equal to the stored one.
  for (unsigned int iOption : {Game::kOptionTexturesQuality, Game::kOptionShadersQuality}) {
    pGame->SetOption(iOption, pGame->GetOption(iOption), true);
  }
  EXPECT_EQ(Device()->GetTextureAnisotropy(), 2u);
  EXPECT_TRUE(Device()->UseVertexPrograms());
  EXPECT_TRUE(Device()->UseFragmentPrograms());
}

TEST_F(GameOptionsTest, TheTexturesQualityChoosesTheAnisotropy) {
  ASSERT_NE(OpenDevice(), nullptr);
  // Indexed by quality, each level doubling the one before: quality 3 gives 8.
  unsigned int const aLevels[] = {1, 2, 4, 8, 16};
  for (unsigned int iQuality = 0; iQuality < 5; ++iQuality) {
    pGame->SetOption(Game::kOptionTexturesQuality, iQuality, true);
    EXPECT_EQ(Device()->GetTextureAnisotropy(), aLevels[iQuality]);
    EXPECT_EQ(pGame->GetOption(Game::kOptionTexturesAnisotropyLevel), aLevels[iQuality]);
  }
  // One past the table: the 5 is stored, but the level that depends on it stays at the 16 left by
  // quality 4.
  pGame->SetOption(Game::kOptionTexturesQuality, 5, true);
  EXPECT_EQ(pGame->GetOption(Game::kOptionTexturesQuality), 5u);
  EXPECT_EQ(pGame->GetOption(Game::kOptionTexturesAnisotropyLevel), 16u);
  // The refused 3 leaves the device at 16. The 4 after it shows that a level can also be set
  // directly, without the quality.
  pGame->SetOption(Game::kOptionTexturesAnisotropyLevel, 3, true);  // not a level
  EXPECT_EQ(Device()->GetTextureAnisotropy(), 16u);
  pGame->SetOption(Game::kOptionTexturesAnisotropyLevel, 4, true);
  EXPECT_EQ(Device()->GetTextureAnisotropy(), 4u);
}

TEST_F(GameOptionsTest, TheShadowsQualityChoosesCascadesBlurFilteringAndMapSize) {
  RendererShadowManager* pShadows = OpenDevice();
  ASSERT_NE(pShadows, nullptr);
  // Quality: cascades, blur, PCF samples.
  std::vector<std::tuple<unsigned int, unsigned int, unsigned int, unsigned int>> const aQualities = {
      {1, 3, 0, 0}, {2, 3, 1, 0}, {3, 4, 1, 0}, {4, 4, 1, 4}, {5, 4, 1, 8}};
  for (auto const& [iQuality, iCascades, iBlur, iSamples] : aQualities) {
    // Moves the size away from 1024 first; otherwise the check below would pass on the default or
    // on the previous round's value.
    pGame->SetOption(Game::kOptionDynamicShadowsBufferSize, 256, true);
    pGame->SetOption(Game::kOptionDynamicShadowsQuality, iQuality, true);
    EXPECT_EQ(pGame->GetOption(Game::kOptionDynamicShadowsBufferCount), iCascades) << iQuality;
    EXPECT_EQ(pGame->GetOption(Game::kOptionDynamicShadowsScreenSpaceBlur), iBlur) << iQuality;
    EXPECT_EQ(pGame->GetOption(Game::kOptionDynamicShadowsPCFSampleCount), iSamples) << iQuality;
    EXPECT_EQ(pGame->GetOption(Game::kOptionDynamicShadowsBufferSize), 1024u) << iQuality;
    EXPECT_TRUE(pShadows->IsEnabled());
    EXPECT_TRUE(pShadows->IsCascadedShadowsRequested());
    EXPECT_EQ(pShadows->GetShadowCascadeCountRequested(), iCascades);
    EXPECT_EQ(pShadows->IsSoftShadowsRequested(), iBlur != 0);
    EXPECT_EQ(pShadows->GetShadowPCFSampleCount(), iSamples);
    EXPECT_EQ(pShadows->GetShadowMapSizeRequested(), 1024u);
  }
  // Quality 0 just switches the shadows off: the 4 cascades and 8 samples checked next are those
  // quality 5 left behind.
  pGame->SetOption(Game::kOptionDynamicShadowsQuality, 0, true);
  EXPECT_FALSE(pShadows->IsEnabled());
  EXPECT_EQ(pShadows->GetShadowCascadeCountRequested(), 4u);  // nothing else changes
  EXPECT_EQ(pGame->GetOption(Game::kOptionDynamicShadowsPCFSampleCount), 8u);
  // The shadows are already off here, so this shows that 6 does not turn them on, although the
  // number is stored.
  pGame->SetOption(Game::kOptionDynamicShadowsQuality, 6, true);
  EXPECT_FALSE(pShadows->IsEnabled());
  EXPECT_EQ(pGame->GetOption(Game::kOptionDynamicShadowsQuality), 6u);

  // Without a renderer the dependent options are still stored.
  oKernel.GetGraphicsDevice()->Shutdown();
  // The count was 4 after quality 5, so reading 3 proves the table was used. pShadows came from
  // the renderer and is not touched after the shutdown.
  pGame->SetOption(Game::kOptionDynamicShadowsQuality, 1, true);
  EXPECT_EQ(pGame->GetOption(Game::kOptionDynamicShadowsBufferCount), 3u);
}

TEST_F(GameOptionsTest, TheShadowBufferOptionsRefuseOtherValuesWithAWarning) {
  RendererShadowManager* pShadows = OpenDevice();
  ASSERT_NE(pShadows, nullptr);
  // A single cascade is a valid count, yet it does not make the shadows cascaded; 3 and 4 do in
  // the quality test.
  pGame->SetOption(Game::kOptionDynamicShadowsBufferCount, 1, true);
  EXPECT_EQ(pShadows->GetShadowCascadeCountRequested(), 1u);
  EXPECT_FALSE(pShadows->IsCascadedShadowsRequested());
  // A refused count is still stored, so GetOption says 5 while the renderer goes on with 1.
  pGame->SetOption(Game::kOptionDynamicShadowsBufferCount, 5, true);
  EXPECT_EQ(Warnings("0:kOptionDynamicShadowsBufferCount : invalid parameter (use 1, 2, 3 or 4)"), 1);
  EXPECT_EQ(pGame->GetOption(Game::kOptionDynamicShadowsBufferCount), 5u);
  EXPECT_EQ(pShadows->GetShadowCascadeCountRequested(), 1u);

  pGame->SetOption(Game::kOptionDynamicShadowsBufferSize, 2048, true);
  EXPECT_EQ(pShadows->GetShadowMapSizeRequested(), 2048u);
  // 1000 is not rounded to the nearby 1024: the renderer keeps the 2048 set before it.
  pGame->SetOption(Game::kOptionDynamicShadowsBufferSize, 1000, true);
  EXPECT_EQ(Warnings("0:kOptionDynamicShadowsBufferSize : invalid parameter (use 128, 256, 512, 1024, 2048 or 4096)"), 1);
  EXPECT_EQ(pShadows->GetShadowMapSizeRequested(), 2048u);

  pGame->SetOption(Game::kOptionDynamicShadowsPCFSampleCount, 4, true);
  // 6 is not taken, so the 4 from the line above must survive.
  pGame->SetOption(Game::kOptionDynamicShadowsPCFSampleCount, 6, true);
  EXPECT_EQ(pShadows->GetShadowPCFSampleCount(), 4u);
  // The option acts as a flag: 3 switches it on just as a 1 would.
  pGame->SetOption(Game::kOptionDynamicShadowsConstantSampling, 3, true);
  EXPECT_TRUE(pShadows->IsFixedResolutionEnabled());
  pGame->SetOption(Game::kOptionHardwareOcclusion, 0, true);
  EXPECT_FALSE(oKernel.GetMainRenderer()->GetOcclusionManager()->IsEnabled());
}

TEST_F(GameOptionsTest, TheOtherOptionsReachTheDevices) {
  ASSERT_NE(OpenDevice(), nullptr);
  pGame->SetOption(Game::kOptionShadersQuality, 1, true);
  EXPECT_TRUE(Device()->UseVertexPrograms());
  EXPECT_FALSE(Device()->UseFragmentPrograms());
  pGame->SetOption(Game::kOptionShadersQuality, 0, true);
  EXPECT_FALSE(Device()->UseVertexPrograms());
  // Quality 3 is tried while both program kinds are off, so treating it as the highest quality
  // would show as vertex programs coming on.
  pGame->SetOption(Game::kOptionShadersQuality, 3, true);  // nothing
  EXPECT_FALSE(Device()->UseVertexPrograms());

  // Indexed by the option's value, in degrees: 1 is -90 and 3 is 90. Graphics and input must get
  // the same angle.
  short const aRotations[] = {0, -90, 180, 90};
  for (unsigned int i = 0; i < 4; ++i) {
    pGame->SetOption(Game::kOptionViewportRotation, i, true);
    EXPECT_EQ(Device()->GetViewportRotation(), aRotations[i]);
    EXPECT_EQ(oKernel.GetInputDevice()->GetViewportRotation(), aRotations[i]);
  }
  // 4 is past the table, so the 90 from the loop's last round stays.
  pGame->SetOption(Game::kOptionViewportRotation, 4, true);
  EXPECT_EQ(Device()->GetViewportRotation(), 90);

  pGame->SetOption(Game::kOptionSwapInterval, 3, true);
  EXPECT_EQ(Device()->GetSwapInterval(), 3);
  pGame->SetOption(Game::kOptionSwapInterval, 4, true);
  EXPECT_EQ(Device()->GetSwapInterval(), 4);
  // 4 was still accepted, but 9 leaves the interval at 4.
  pGame->SetOption(Game::kOptionSwapInterval, 9, true);
  EXPECT_EQ(Device()->GetSwapInterval(), 4);

  // The sound device takes a volume once it is started (here on OpenAL's null output).
  Testing::UseNullSoundOutput();
  // The null output has to be chosen before Init, which opens the sound device.
  ASSERT_TRUE(oKernel.GetSoundDevice()->Init());
  // The option is a percentage, so 40 becomes 0.4. It is checked in the device and again in
  // OpenAL, where the master volume is the listener's gain.
  pGame->SetOption(Game::kOptionAudioMasterVolume, 40, true);
  EXPECT_FLOAT_EQ(oKernel.GetSoundDevice()->GetMasterVolume(), 0.4f);
  ALfloat fListenerGain = 0.0f;
  alGetListenerf(AL_GAIN, &fListenerGain);
  EXPECT_FLOAT_EQ(fListenerGain, 0.4f);
  float fBias = -1.5f;
  unsigned int iBits;
  // Option values are unsigned integers, so a float travels as its bit pattern: -1.5 goes in as
  // 0xBFC00000. A numeric conversion would lose the sign and the fraction.
  std::memcpy(&iBits, &fBias, 4);
  pGame->SetOption(Game::kOptionTexturesMipmapBias, iBits, true);
  EXPECT_EQ(Device()->GetTextureMipmapBias(), -1.5f);

  // Stored without being applied.
  pGame->SetOption(Game::kOptionViewportRotation, 1, false);
  EXPECT_EQ(pGame->GetOption(Game::kOptionViewportRotation), 1u);
  // Applying the 1 would have turned the device to -90.
  EXPECT_EQ(Device()->GetViewportRotation(), 90);
}

// One call of the option callback; the equality lets a test compare the whole record, order
// included, in a single check.
struct OptionCall {
  Game* pGame;
  unsigned int iOption;
  unsigned int iValue;
  bool operator==(OptionCall const& other) const {
    return pGame == other.pGame && iOption == other.iOption && iValue == other.iValue;
  }
};
// Global because the callback is a plain function; its address also serves as the user data.
std::vector<OptionCall> gOptionCalls;
void RecordOption(Game* pGame, unsigned int iOption, unsigned int iValue, void* pUserData) {
  // The pointer given to SetOptionCallback must come back unchanged.
  EXPECT_EQ(pUserData, &gOptionCalls);
  gOptionCalls.push_back({pGame, iOption, iValue});
}

TEST_F(GameOptionsTest, AnOptionCallbackHearsEveryAppliedOptionAndTakesOverTheDisplay) {
  ASSERT_NE(OpenDevice(), nullptr);
  GFXRenderTarget* pWindow = Device()->GetDefaultRenderTarget();
  int iDesktopWidth = 0, iDesktopHeight = 0;
  ASSERT_TRUE(Platform::Display::GetDesktopSize(iDesktopWidth, iDesktopHeight));
  // Bit 16 is set on purpose: a desktop width of 1920 is passed as 67456 and must still give 1920.
  // Both sizes are set before the switch to fullscreen, which uses them.
  pGame->SetOption(Game::kOptionFullscreenWidth, 0x10000 + iDesktopWidth, true);  // taken as 16 bits
  pGame->SetOption(Game::kOptionFullscreenHeight, iDesktopHeight, false);
  pGame->SetOption(Game::kOptionFullscreen, 1, true);
  EXPECT_TRUE(Device()->GetFullScreenState());
  EXPECT_EQ(pWindow->GetWidth(), iDesktopWidth);
  EXPECT_EQ(pWindow->GetHeight(), iDesktopHeight);
  pGame->SetOption(Game::kOptionFullscreen, 0, true);
  EXPECT_FALSE(Device()->GetFullScreenState());
  EXPECT_EQ(pWindow->GetWidth(), 320);

  gOptionCalls.clear();
  pGame->SetOptionCallback(&RecordOption, &gOptionCalls);
  // With a callback registered, the switch to fullscreen is left to the host: the option is
  // reported, but the window stays as it is.
  pGame->SetOption(Game::kOptionFullscreen, 1, true);
  EXPECT_FALSE(Device()->GetFullScreenState());
  pGame->SetOption(Game::kOptionTexturesQuality, 3, true);
  EXPECT_EQ(Device()->GetTextureAnisotropy(), 8u);  // other options are still applied
  pGame->SetOption(Game::kOptionTerrainsQuality, 2, false);
  EXPECT_EQ(pGame->GetOption(Game::kOptionTerrainsQuality), 2u);
  // Two entries exactly: the option that was stored without being applied is not reported, nor is
  // the anisotropy level that the textures quality set along the way.
  EXPECT_EQ(gOptionCalls, (std::vector<OptionCall>{{pGame, Game::kOptionFullscreen, 1},
                                                   {pGame, Game::kOptionTexturesQuality, 3}}));
}

TEST_F(GameOptionsTest, NumbersPastTheOptionsAreIgnored) {
  gOptionCalls.clear();
  pGame->SetOptionCallback(&RecordOption, &gOptionCalls);
  // kOptionCount is the first number past the options and 0xFFFFFFFF the largest, which a signed
  // comparison would take for -1. Reading either gives 0, and the callback hears of neither.
  pGame->SetOption(Game::kOptionCount, 5, true);
  pGame->SetOption(0xFFFFFFFF, 5, true);
  EXPECT_EQ(pGame->GetOption(Game::kOptionCount), 0u);
  EXPECT_EQ(pGame->GetOption(0xFFFFFFFF), 0u);
  EXPECT_TRUE(gOptionCalls.empty());
}

}  // namespace
}  // namespace Veldra::EngineCore
