// Microphone capture on a started device: the rate ladder, opening capture where no capture device
// exists, and the activity and spectrum levels of polls that enter through ProcessCapturedSamples
// (the machine has no microphone). Spectra are made of cosines that sit exactly on transform bins,
// so that each bin's value is the cosine's amplitude and nothing leaks into its neighbours.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "LowLevel/Sound/SNDDevice.h"
#include "LowLevel/Sound/SoundKernel.h"
#include "Support/SoundOutput.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

using SoundTesting::SoundKernel;
using Testing::InChildProcess;

struct Cosine {
  unsigned int iBin;  // of a 1024-sample transform
  double fAmplitude;
};

// iCount samples: the sum of the cosines over the first 1024, iTail after them.
std::vector<short> Cosines(std::vector<Cosine> const& aCosines, unsigned int iCount, short iTail = 0) {
  std::vector<short> a(iCount, iTail);
  for (unsigned int i = 0; i < iCount && i < 1024; ++i) {
    double f = 0.0;
    for (Cosine const& c : aCosines) f += c.fAmplitude * std::cos(2.0 * M_PI * c.iBin * i / 1024.0);
    a[i] = static_cast<short>(std::lround(f));
  }
  return a;
}

void Poll(SNDDevice& o, std::vector<short> const& a) {
  o.ProcessCapturedSamples(a.data(), static_cast<unsigned int>(a.size() * 2));
}

TEST(SNDDeviceCaptureTest, TheRateLadderAppliesOnlyToAStartedAwakeDevice) {
  SNDDevice oStopped;
  oStopped.SetAudioCaptureFrequency(44100);
  EXPECT_EQ(oStopped.GetAudioCaptureFrequency(), 11025u);
  EXPECT_FALSE(oStopped.EnableAudioCapture(true));
  EXPECT_EQ(oStopped.GetAudioCaptureChannels(), 1u);
  InChildProcess([] {
    SoundKernel k;
    ASSERT_TRUE(k.bStarted);
    SNDDevice& o = k.Device();
    struct Case {
      unsigned int iAsked, iStored;
    };
    for (Case c : {Case{16000, 11025}, Case{7999, 5000}, Case{96000, 44100}, Case{44099, 22050}, Case{22050, 22050},
                   Case{8000, 8000}, Case{0, 5000}}) {
      o.SetAudioCaptureFrequency(c.iAsked);
      EXPECT_EQ(o.GetAudioCaptureFrequency(), c.iStored) << c.iAsked;
    }
    o.Suspend(true);
    o.SetAudioCaptureFrequency(44100);
    EXPECT_EQ(o.GetAudioCaptureFrequency(), 5000u);
    EXPECT_FALSE(o.EnableAudioCapture(true));
    o.Suspend(false);
    // OpenAL Soft's null back end plays but has no capture device at any rate.
    ASSERT_TRUE(o.GetCaps().bCapture);
    EXPECT_FALSE(o.EnableAudioCapture(true));
  });
}

TEST(SNDDeviceCaptureTest, ThePeakOfEachPollIsTheActivityLevel) {
  InChildProcess([] {
    SoundKernel k;
    ASSERT_TRUE(k.bStarted);
    SNDDevice& o = k.Device();
    EXPECT_EQ(o.GetAudioCaptureActivityLevel(), 0.0f);
    Poll(o, {100, -16384, 2000});
    EXPECT_EQ(o.GetAudioCaptureActivityLevel(), 0.5f);
    Poll(o, {-32768, 32767});
    EXPECT_EQ(o.GetAudioCaptureActivityLevel(), 1.0f);
    Poll(o, {0, 0});
    EXPECT_EQ(o.GetAudioCaptureActivityLevel(), 0.0f);
  });
}

TEST(SNDDeviceCaptureTest, SpectrumLevelsGroupTheBinsAboveTheLowestGroup) {
  InChildProcess([] {
    SoundKernel k;
    ASSERT_TRUE(k.bStarted);
    SNDDevice& o = k.Device();
    EXPECT_FALSE(o.IsAudioCaptureSpectrumAnalyzerEnabled());
    // Without the analyser only the activity level moves.
    Poll(o, Cosines({{2, 2550}}, 1024));
    EXPECT_EQ(o.GetAudioCaptureSpectrumLevelAt(0), 0.0f);

    ASSERT_TRUE(o.EnableAudioCaptureSpectrumAnalyzer(true));
    ASSERT_TRUE(o.EnableAudioCaptureSpectrumAnalyzer(true));
    EXPECT_TRUE(o.IsAudioCaptureSpectrumAnalyzerEnabled());
    EXPECT_EQ(o.GetAudioCaptureSpectrumLevelCount(), 256u);

    // 1500 samples: 1024 are analysed (the loud tail is not); 256 levels take groups of two bins,
    // bins 0 and 1 are dropped and level 255 is never reached.
    Poll(o, Cosines({{1, 5100}, {2, 2550}, {300, 510}, {511, 1275}}, 1500, 30000));
    EXPECT_NEAR(o.GetAudioCaptureSpectrumLevelAt(0), 10.0f, 0.01f);
    EXPECT_EQ(o.GetAudioCaptureSpectrumLevelAt(1), 0.0f);
    EXPECT_NEAR(o.GetAudioCaptureSpectrumLevelAt(149), 2.0f, 0.01f);
    EXPECT_NEAR(o.GetAudioCaptureSpectrumLevelAt(254), 5.0f, 0.01f);
    EXPECT_EQ(o.GetAudioCaptureSpectrumLevelAt(255), 0.0f);
    EXPECT_EQ(o.GetAudioCaptureSpectrumLevelAt(256), 0.0f);

    // 100 samples (200 bytes) are too few for the analyser: the levels stay.
    Poll(o, std::vector<short>(100, 1000));
    EXPECT_EQ(o.GetAudioCaptureActivityLevel(), 1000.0f / 32768.0f);
    EXPECT_NEAR(o.GetAudioCaptureSpectrumLevelAt(0), 10.0f, 0.01f);

    // 8 levels: groups of 57 bins; bins 0-56 dropped, levels 0-6 from bins 57-455, level 7 from the
    // 56 bins left over. A negative bin counts as 0.
    o.SetAudioCaptureSpectrumLevelCount(8);
    Poll(o, Cosines({{56, 5100}, {57, 2550}, {120, -1000}, {455, 1275}, {456, 765}}, 1024));
    std::vector<float> aExpected = {10, 0, 0, 0, 0, 0, 5, 3};
    for (unsigned int i = 0; i < 8; ++i) EXPECT_NEAR(o.GetAudioCaptureSpectrumLevelAt(i), aExpected[i], 0.01f) << i;
    EXPECT_EQ(o.GetAudioCaptureSpectrumLevelAt(8), 0.0f) << "past the count";

    o.SetAudioCaptureSpectrumLevelCount(300);
    EXPECT_EQ(o.GetAudioCaptureSpectrumLevelCount(), 256u);
    EXPECT_TRUE(o.EnableAudioCaptureSpectrumAnalyzer(false));
    EXPECT_FALSE(o.IsAudioCaptureSpectrumAnalyzerEnabled());

    // A shut-down device has no analyser left running.
    ASSERT_TRUE(o.EnableAudioCaptureSpectrumAnalyzer(true));
    EXPECT_TRUE(o.Shutdown());
    EXPECT_FALSE(o.IsAudioCaptureSpectrumAnalyzerEnabled());
  });
}

// A real capture device: OpenAL Soft's ALSA back end reading an ALSA "file" PCM whose input is a raw
// file of samples (the user's ALSA configuration is read from HOME), while playback stays on the null
// back end. That device is not paced by a clock and claims far more samples than it has: a poll
// takes one capture ring's worth.
TEST(SNDDeviceCaptureTest, EachUpdatePollsTheOpenCaptureDevice) {
  InChildProcess([] {
    Testing::TempFolder oHome;
    std::vector<short> aTone(20000);
    for (unsigned int i = 0; i < aTone.size(); ++i) aTone[i] = static_cast<short>(std::lround(16384.0 * std::sin(i * 0.2)));
    oHome.Write("in.raw", std::string(reinterpret_cast<char const*>(aTone.data()), aTone.size() * 2));
    oHome.Write(".asoundrc", "pcm.voxmic {\n type file\n slave.pcm \"null\"\n file \"/dev/null\"\n infile \"" +
                                 oHome.Path("in.raw") + "\"\n format \"raw\"\n}\n");
    setenv("HOME", oHome.Root().c_str(), 1);
    SoundKernel k("[general]\ndrivers = null,alsa\n[alsa]\ncapture = voxmic\n");
    ASSERT_TRUE(k.bStarted);
    SNDDevice& o = k.Device();
    ASSERT_TRUE(o.EnableAudioCapture(true));
    EXPECT_EQ(o.GetAudioCaptureFrequency(), 11025u);
    ASSERT_TRUE(o.StartRecordingAsMusic("Voice"));
    Vector3 const oOrigin(0.0f, 0.0f, 0.0f), oForward(0.0f, 0.0f, -1.0f), oUp(0.0f, 1.0f, 0.0f);
    for (int i = 0; i < 50; ++i) {
      ASSERT_TRUE(o.Update(oOrigin, oForward, oUp));
      o.LockRecordingBuffer();
      unsigned int const iHeld = o.GetRecordingBuffer().GetDataSize();
      o.UnlockRecordingBuffer();
      if (iHeld >= 16384 * 2) break;
    }
    o.LockRecordingBuffer();
    Buffer const& oCaptured = o.GetRecordingBuffer();
    ASSERT_GE(oCaptured.GetDataSize(), 16384u * 2);
    EXPECT_EQ(oCaptured.GetDataSize() % (16384 * 2), 0u) << "whole rings per poll";
    std::vector<short> aFirst(1000);
    std::memcpy(aFirst.data(), oCaptured.GetDataAt(0), aFirst.size() * 2);
    o.UnlockRecordingBuffer();
    EXPECT_EQ(aFirst, std::vector<short>(aTone.begin(), aTone.begin() + 1000));
    EXPECT_GT(o.GetAudioCaptureActivityLevel(), 0.0f);
    EXPECT_TRUE(o.EnableAudioCapture(false));
    EXPECT_FALSE(o.IsRecording());
  });
}

}  // namespace
}  // namespace Veldra::EngineCore
