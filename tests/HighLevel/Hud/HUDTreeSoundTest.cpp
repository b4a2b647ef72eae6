// The HUD sound bank of a tree on OpenAL Soft's null output: play, pause and resume, finished sounds
// forgotten at the next frame, a channel table held to the largest decoded size, and the channels
// the tree forgets (stop all, a new bank, a reset) stopped rather than left playing.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "HighLevel/Hud/HUDTree.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SNDSound.h"
#include "LowLevel/Sound/SoundBank.h"
#include "LowLevel/Sound/SoundKernel.h"
#include "Support/DecodedSizeBound.h"
#include "Support/LogCapture.h"
#include "Support/VorbisEncoder.h"

namespace Veldra::EngineCore {
namespace {

using SoundTesting::SoundKernel;
using Testing::InChildProcess;

struct Stage {
  Stage() {
    if (!oKernel.bStarted) return;
    std::vector<short> aTone = Testing::SineSamples(2205, 1, 44100, 440.0, 10000.0);
    oKernel.WriteResource("Sounds/Tone.snd", SoundTesting::WavImage(aTone, 44100));
    pSound = static_cast<SNDSound*>(oKernel.Factory().GetResource(Resource::kTypeSound, "Tone"));
    pBank = static_cast<SoundBank*>(oKernel.Factory().CreatePersistantResource(Resource::kTypeSoundBank, "Bank"));
    if (pBank && pSound) {
      pBank->SetSound(0, pSound);
      pBank->SetSound(2, pSound);
    }
    NewObject(pTree);
    if (pTree) pTree->SetSoundBank(pBank);
  }
  ~Stage() {
    if (pTree) pTree->Release();
    if (pBank) pBank->Release();
    if (pSound) pSound->Release();
  }
  bool IsReady() const { return oKernel.bStarted && pSound && pSound->GetSample() && pBank && pTree; }

  SoundKernel oKernel;
  SNDSound* pSound = nullptr;
  SoundBank* pBank = nullptr;
  HUDTree* pTree = nullptr;
};

TEST(HUDTreeSoundTest, SoundsPlayPauseAndAFinishedOneIsForgottenAtTheNextFrame) {
  InChildProcess([] {
    Stage o;
    ASSERT_TRUE(o.IsReady());
    HUDTree& t = *o.pTree;
    t.PlaySound(1, 1.0f, false);  // no sound under 1
    t.PlaySound(7, 1.0f, false);  // past the bank
    EXPECT_FALSE(t.IsSoundPlaying(1));
    EXPECT_EQ(t.GetSoundChannelCount(), 2u) << "extended up to the index asked";
    t.PlaySound(0, 1.0f, false);
    ASSERT_TRUE(t.IsSoundPlaying(0));
    int const iChannel = t.GetSoundChannelAt(0);
    t.PlaySound(0, 0.5f, false);
    EXPECT_EQ(t.GetSoundChannelAt(0), iChannel) << "a playing sound is left alone";
    t.PauseSound(0);
    EXPECT_TRUE(t.IsSoundPaused(0));
    t.PlaySound(0, 0.5f, false);
    EXPECT_FALSE(t.IsSoundPaused(0)) << "played again: resumed";
    auto const tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (o.oKernel.Device().IsChannelPlaying(iChannel) && std::chrono::steady_clock::now() < tEnd) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(t.IsSoundPlaying(0)) << "until the next frame";
    t.RunOneFrame(0.016f);
    EXPECT_FALSE(t.IsSoundPlaying(0));
  });
}

// The channel table reaches the largest index played, which the bank's file gives: a table past the
// largest decoded size is refused before it grows, with a warning naming the bank, and the sound does
// not play; within it, it does.
TEST(HUDTreeSoundTest, AChannelTablePastTheLargestDecodedSizeIsRefused) {
  InChildProcess([] {
    constexpr unsigned int kIndex = 1000, kTable = 4 * (kIndex + 1);
    Stage o;
    ASSERT_TRUE(o.IsReady());
    o.pBank->SetSound(kIndex, o.pSound);
    HUDTree& t = *o.pTree;
    Log::SetWarningCallback(&Testing::RecordWarning);
    for (unsigned int iBound : {kTable - 1, kTable}) {
      SCOPED_TRACE(iBound);
      Testing::ScopedDecodedSizeBound oBound(iBound);
      Testing::gWarnings.clear();
      t.PlaySound(kIndex, 1.0f, false);
      bool const bPlays = iBound == kTable;
      EXPECT_EQ(t.GetSoundChannelCount(), bPlays ? kIndex + 1 : 0u);
      EXPECT_EQ(t.IsSoundPlaying(kIndex), bPlays);
      EXPECT_EQ(Testing::gWarnings,
                Testing::TooLargeWarnings(!bPlays, "Sound channel table", kTable, o.pBank->GetName().GetBuffer()));
    }
    Log::SetWarningCallback(nullptr);
  });
}

TEST(HUDTreeSoundTest, ForgottenChannelsAreStopped) {
  InChildProcess([] {
    Stage o;
    ASSERT_TRUE(o.IsReady());
    HUDTree& t = *o.pTree;
    SNDDevice& d = o.oKernel.Device();
    t.PlaySound(2, 1.0f, true);
    int const iLoop = t.GetSoundChannelAt(2);
    ASSERT_GE(iLoop, 0);
    t.StopAllSounds();
    EXPECT_EQ(t.GetSoundChannelCount(), 0u);
    EXPECT_FALSE(d.IsChannelPlaying(iLoop)) << "a looping sound would play on with nothing to stop it";

    t.PlaySound(2, 1.0f, true);
    int const iAgain = t.GetSoundChannelAt(2);
    ASSERT_GE(iAgain, 0);
    t.SetSoundBank(nullptr);
    EXPECT_FALSE(d.IsChannelPlaying(iAgain));

    t.SetSoundBank(o.pBank);
    t.PlaySound(0, 1.0f, true);
    int const iLast = t.GetSoundChannelAt(0);
    ASSERT_GE(iLast, 0);
    t.Reset();
    EXPECT_FALSE(d.IsChannelPlaying(iLast));
    EXPECT_EQ(t.GetSoundBank(), nullptr);
  });
}

}  // namespace
}  // namespace Veldra::EngineCore
