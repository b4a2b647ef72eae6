// The converter thread: its mix of decoded voices (the combining rule, quiet voices consumed but not
// heard, late sound turned into a skip), who joins the mix and who plays on a slot of its own, and the
// thread's life: it ends after the last stream leaves, and a stream registered while it ends is served.

#include "LowLevel/Sound/SNDConverterThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "LowLevel/Sound/SNDDevice.h"
#include "LowLevel/Sound/SoundTestAccess.h"
#include "Support/SoundOutput.h"

namespace Veldra::EngineCore {
namespace {

using S = SNDStreamTestAccess;
using C = SNDConverterTestAccess;

void SetUpVoice(SNDStream& o, unsigned short iHz = 22050, unsigned char iChannels = 1) {
  o.SetAudioChannelCount(iChannels);
  o.SetAudioFrequency(iHz);
  o.SetTask(SNDStream::kTaskDecode | SNDStream::kTaskMix);
}

// Decoded sound in the voice's output, as the decoder leaves it.
void GiveDecoded(SNDStream& o, std::vector<short> const& aSamples, unsigned short iPeak) {
  o.GetOutputAudioBuffer().oBuffer.AddData(static_cast<unsigned int>(aSamples.size() * 2), aSamples.data());
  S::SetPeak(o, iPeak);
  S::SetHasDecoded(o);
}

std::vector<short> MixFrames(SNDConverterThread& o) {
  Buffer const& oMix = o.GetMixOutput().oBuffer;
  std::vector<short> a(oMix.GetDataSize() / 2);
  if (!a.empty()) std::memcpy(a.data(), oMix.GetDataAt(0), a.size() * 2);
  return a;
}

template <typename Condition>
bool WaitUntil(Condition fCondition, int iMilliseconds = 2000) {
  auto const tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(iMilliseconds);
  while (!fCondition()) {
    if (std::chrono::steady_clock::now() > tEnd) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

TEST(SNDConverterThreadTest, VoicesCombineAndQuietOnesAreConsumedUnheard) {
  struct Case {
    short iFirst, iSecond;
    unsigned short iFirstPeak, iSecondPeak;
    short iMixed;
  };
  // 1000 + 2000 - (2000 * 1000 >> 16) = 2970; a voice at or below a peak of 256 adds nothing; a mix
  // of quiet voices only is silence for the time that passed.
  for (Case c : {Case{1000, 2000, 1000, 2000, 2970}, Case{150, 1000, 256, 1000, 1000}, Case{150, 200, 150, 200, 0},
                 Case{-1000, 0, 1000, 300, -1000}}) {
    SNDConverterThread oThread;
    SNDStream oFirst, oSecond;
    SetUpVoice(oFirst);
    SetUpVoice(oSecond);
    ASSERT_TRUE(C::AddStream(oThread, &oFirst));
    ASSERT_TRUE(C::AddStream(oThread, &oSecond));
    EXPECT_EQ(oThread.GetMixedStreamCount(), 2);
    GiveDecoded(oFirst, std::vector<short>(200, c.iFirst), c.iFirstPeak);
    GiveDecoded(oSecond, std::vector<short>(200, c.iSecond), c.iSecondPeak);
    ASSERT_TRUE(C::RunPass(oThread, 0.005f));  // 110 samples due, 200 held: all 200 mixed
    std::vector<short> aFrames = MixFrames(oThread);
    ASSERT_EQ(aFrames.size(), 400u) << c.iMixed;
    for (short v : aFrames) ASSERT_EQ(v, c.iMixed);
    EXPECT_FALSE(oFirst.IsOutputAudioBufferReady());
    EXPECT_FALSE(oSecond.IsOutputAudioBufferReady());
    EXPECT_EQ(oFirst.GetPeakLevel(), 0);
  }
}

TEST(SNDConverterThreadTest, PanningScalesEachSide) {
  SNDConverterThread oThread;
  SNDStream oVoice;
  SetUpVoice(oVoice);
  oVoice.SetAudioPanning(0.5f, 1.0f);
  ASSERT_TRUE(C::AddStream(oThread, &oVoice));
  GiveDecoded(oVoice, std::vector<short>(100, 4000), 4000);
  ASSERT_TRUE(C::RunPass(oThread, 0.002f));
  std::vector<short> aFrames = MixFrames(oThread);
  ASSERT_EQ(aFrames.size(), 200u);
  EXPECT_EQ(aFrames[0], 2000);
  EXPECT_EQ(aFrames[1], 4000);
}

TEST(SNDConverterThreadTest, SoundMissingForMoreThanAFifthOfASecondIsSkippedWhenItArrives) {
  SNDConverterThread oThread;
  SNDStream oVoice;
  SetUpVoice(oVoice);
  ASSERT_TRUE(C::AddStream(oThread, &oVoice));
  S::SetHasDecoded(oVoice);
  ASSERT_TRUE(C::RunPass(oThread, 0.1f));
  EXPECT_EQ(oVoice.GetOutputSkip(), 0u) << "a tenth of a second: the mixer waits";
  ASSERT_TRUE(C::RunPass(oThread, 0.2f));
  unsigned int const iSkip = oVoice.GetOutputSkip();
  EXPECT_NEAR(iSkip, 2 * 0.3 * 22050, 4.0);
  // The late sound arrives: a ramp, so that where the mix starts in it shows.
  std::vector<short> aRamp(10000);
  for (unsigned int i = 0; i < aRamp.size(); ++i) aRamp[i] = static_cast<short>(i);
  GiveDecoded(oVoice, aRamp, 9999);
  ASSERT_TRUE(C::RunPass(oThread, 0.001f));
  std::vector<short> aFrames = MixFrames(oThread);
  ASSERT_EQ(aFrames.size(), 2 * (10000 - iSkip / 2));
  EXPECT_EQ(aFrames[0], static_cast<short>(iSkip / 2));
  EXPECT_EQ(aFrames[1], static_cast<short>(iSkip / 2));
  EXPECT_FALSE(oVoice.IsOutputAudioBufferReady());
  EXPECT_EQ(oVoice.GetOutputSkip(), 0u);
}

TEST(SNDConverterThreadTest, VoicesThatCannotJoinTheMixPlayOnASlotOfTheirOwn) {
  Testing::InChildProcess([] {
    Testing::UseSoundOutput(Testing::NullOutputConfig());
    SNDDevice oDevice;
    ASSERT_TRUE(oDevice.Init());
    SNDConverterThread& oThread = oDevice.GetConverterThread();
    SNDStream oMono, oStereo, oSlower;
    SetUpVoice(oMono);
    SetUpVoice(oStereo, 22050, 2);
    SetUpVoice(oSlower, 11025);
    ASSERT_TRUE(oDevice.RegisterStream(&oMono));
    ASSERT_TRUE(oDevice.RegisterStream(&oStereo));
    ASSERT_TRUE(oDevice.RegisterStream(&oSlower));
    EXPECT_EQ(oThread.GetMixedStreamCount(), 1);
    EXPECT_EQ(oThread.GetMixFrequency(), 22050u);
    EXPECT_NE(oMono.GetTask() & SNDStream::kTaskMix, 0u);
    for (SNDStream* p : {&oStereo, &oSlower}) {
      EXPECT_EQ(p->GetTask() & SNDStream::kTaskMix, 0u);
      EXPECT_TRUE(p->IsOutputOnSlot());
    }
    oDevice.UnregisterStream(&oStereo);
    EXPECT_FALSE(oThread.IsStreamRegistered(&oStereo));
    oDevice.UnregisterStream(&oMono);
    EXPECT_EQ(oThread.GetMixedStreamCount(), 0);
    oDevice.UnregisterStream(&oSlower);
    EXPECT_TRUE(WaitUntil([&] { return !oThread.IsRunning(); }));
    // Leaving frees the slots (the streams' and the mix's): the device holds nothing of them, and all
    // eight slots can be had again.
    SNDStream::AudioBuffer aOthers[8];
    int iRegistered = 0;
    for (SNDStream::AudioBuffer& o : aOthers) iRegistered += oDevice.RegisterPCMStream(&o) ? 1 : 0;
    EXPECT_EQ(iRegistered, 8);
    for (SNDStream::AudioBuffer& o : aOthers) oDevice.UnregisterPCMStream(&o);
    oDevice.Shutdown();
  });
}

TEST(SNDConverterThreadTest, TheThreadEndsAfterTheLastStreamAndARegistrationRacingTheEndIsServed) {
  SNDConverterThread oThread;
  SNDStream oVoice;
  SetUpVoice(oVoice);
  EXPECT_FALSE(oThread.IsRunning());
  ASSERT_TRUE(oThread.RegisterStream(&oVoice));
  EXPECT_TRUE(WaitUntil([&] { return oVoice.GetClock() > 0.0f; }));
  oThread.UnregisterStream(&oVoice);
  EXPECT_TRUE(WaitUntil([&] { return !oThread.IsRunning(); }));

  // Registrations at every moment of the thread's end: each one must be served.
  std::mt19937 oRandom(7);
  for (int i = 0; i < 60; ++i) {
    ASSERT_TRUE(oThread.RegisterStream(&oVoice));
    ASSERT_TRUE(WaitUntil([&] { return oVoice.GetClock() > 0.0f; }, 1000)) << "registration " << i << " not served";
    oThread.UnregisterStream(&oVoice);
    std::this_thread::sleep_for(std::chrono::microseconds(oRandom() % 3000));
  }
  ASSERT_TRUE(oThread.RegisterStream(&oVoice));
  EXPECT_TRUE(WaitUntil([&] { return oVoice.GetClock() > 0.0f; }, 1000));
  oThread.UnregisterStream(&oVoice);
}

TEST(SNDConverterThreadTest, AStreamThatGoesLeavesTheThread) {
  SNDConverterThread oThread;
  SNDStream* pVoice = nullptr;
  ASSERT_TRUE(SNDStream::Create(pVoice));
  SetUpVoice(*pVoice);
  ASSERT_TRUE(oThread.RegisterStream(pVoice));
  SNDStream::Destroy(pVoice);
  EXPECT_TRUE(WaitUntil([&] { return !oThread.IsRunning(); }));
}

}  // namespace
}  // namespace Veldra::EngineCore
