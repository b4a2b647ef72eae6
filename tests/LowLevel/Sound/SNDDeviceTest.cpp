// The sound device on OpenAL Soft: its front (the state gate, volumes), the OpenAL back end's sources,
// samples and stream slots, read back from OpenAL itself, and what the wave-file output wrote. Each
// test runs in a child process that chooses its own output (Support/SoundOutput.h).

#include <AL/al.h>
#include <AL/alc.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "LowLevel/Sound/SNDMusic.h"
#include "LowLevel/Sound/SNDSound.h"
#include "Support/MemoryBaseline.h"
#include "Support/SoundOutput.h"
#include "Support/TempFolder.h"
#include "Support/VorbisEncoder.h"

using namespace Veldra::EngineCore;
using namespace Veldra::Testing;

namespace {

// Each entry is the category, a colon and the text, such as "7:Audio device resumed". The lists
// are shared by the whole process, so a test clears them before the step whose log it checks.
std::vector<std::string> gSoundMessages;
std::vector<std::string> gSoundWarnings;

void RecordMessage(int iCategory, char const* pText) { gSoundMessages.push_back(std::to_string(iCategory) + ":" + pText); }
void RecordWarning(int iCategory, char const* pText) { gSoundWarnings.push_back(std::to_string(iCategory) + ":" + pText); }

// Has to run before Init for the start-up messages to be caught.
void RecordLog() {
  gSoundMessages.clear();
  gSoundWarnings.clear();
  Log::SetMessageCallback(&RecordMessage);
  Log::SetWarningCallback(&RecordWarning);
}

// The samples in the machine's own byte order, as raw PCM for SampleLoad and the stream producers.
std::string Bytes(std::vector<short> const& aSamples) {
  return std::string(reinterpret_cast<char const*>(aSamples.data()), aSamples.size() * 2);
}

// A mono 440 Hz tone at the given amplitude, 16-bit at 44100 Hz.
std::string Tone(double fSeconds, double fAmplitude = 10000.0) {
  return Bytes(SineSamples(static_cast<unsigned int>(fSeconds * 44100), 1, 44100, 440.0, fAmplitude));
}

// A "VAGp" file: a 48-byte header (claiming 22050 Hz), the empty first block, then the blocks.
std::string VAGFile(std::vector<std::string> const& aBlocks) {
  std::string s = "VAGp";
  s.resize(48, '\0');
  // 0x5622 is 22050, written with its high byte first.
  s[16] = 0x00, s[17] = 0x00, s[18] = 0x56, s[19] = 0x22;  // 22050, big-endian
  // 48 header bytes and this empty block of 16 make the 64 bytes that come before the first sample
  // block.
  s.append(16, '\0');
  for (std::string const& b : aBlocks) s += b;
  return s;
}

std::string VAGBlock(unsigned char iFilterShift, unsigned char iFlags, unsigned char iFill) {
  // The fill reaches all 16 bytes and the next two lines overwrite the first two, so the 14 data
  // bytes keep it: 0x11 makes each of the 28 nibbles a 1.
  std::string b(16, static_cast<char>(iFill));
  b[0] = static_cast<char>(iFilterShift);
  b[1] = static_cast<char>(iFlags);
  return b;
}

// An AU image (Sun audio), 16-bit big-endian PCM mono, with the given length field.
std::string AUImage(unsigned int iLength, unsigned int iDataBytes, unsigned int iRate) {
  // AU fields are big-endian. After the 4-byte tag come five of them: the data offset (24, the
  // size of this header), the length, the encoding (3 is 16-bit linear PCM), the rate and the
  // channel count. A length of 0xFFFFFFFF means unknown.
  auto U32 = [](unsigned int v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
  return ".snd" + U32(24) + U32(iLength) + U32(3) + U32(iRate) + U32(1) + std::string(iDataBytes, '\x11');
}

// A RIFF WAVE image, 16-bit mono PCM, for freealut's loader.
std::string WavImage(std::vector<short> const& aSamples, unsigned int iRate) {
  // RIFF fields are little-endian, the reverse of AUImage.
  auto U32 = [](unsigned int v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto U16 = [](unsigned int v) { return std::string{char(v), char(v >> 8)}; };
  std::string sData = Bytes(aSamples);
  // The RIFF size leaves out its own 8 bytes: 36 is 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header. The sound therefore starts at byte 44, and the first 36 bytes end
  // just before the data chunk, which is where one of the load cases cuts the image.
  return "RIFF" + U32(36 + sData.size()) + "WAVE" + "fmt " + U32(16) + U16(1) + U16(1) + U32(iRate) + U32(iRate * 2) +
         U16(2) + U16(16) + "data" + U32(sData.size()) + sData;
}

ALint SourceInt(int iChannel, ALenum eParam) {
  // A query that OpenAL refuses leaves the variable alone, so this odd value in a failed
  // expectation means that nothing was read.
  ALint v = -12345;
  alGetSourcei(SNDDevice::OpenAL_GetSourceName(iChannel), eParam, &v);
  return v;
}
float SourceFloat(int iChannel, ALenum eParam) {
  ALfloat v = -12345.0f;
  alGetSourcef(SNDDevice::OpenAL_GetSourceName(iChannel), eParam, &v);
  return v;
}
float ListenerGain() {
  // No valid gain is negative, so -1 can only mean that the query failed, for instance without a
  // current context.
  ALfloat v = -1.0f;
  alGetListenerf(AL_GAIN, &v);
  return v;
}

// OpenAL's mixer runs on its own thread, in real time: waits (at most 10 s, for a loaded machine) until
// it has got as far as the condition says.
template <typename Condition>
bool WaitUntil(Condition fCondition) {
  auto const tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The condition is tried before the clock is looked at, so one that already holds costs no wait,
  // and a late wake-up still gets a last try.
  while (!fCondition()) {
    if (std::chrono::steady_clock::now() > tEnd) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// A started device with the null output and a looping sample ready to play.
struct NullDevice {
  // The order matters: the output is chosen and the log hooked before Init, which uses both. 0
  // sources leaves the configuration's own number. Tests must check bStarted first, since without
  // a device no sample is loaded and oSound has nothing to play.
  explicit NullDevice(unsigned int iSources = 0) {
    UseSoundOutput(NullOutputConfig(iSources));
    RecordLog();
    bStarted = oDevice.Init();
    unsigned int iSample = 0;
    std::string sTone = Tone(0.05);
    if (bStarted && oDevice.SampleLoad(iSample, sTone.data(), static_cast<unsigned int>(sTone.size()), true, 1, 44100)) {
      oSound.SetSample(iSample, 0.05f);
    }
  }
  // Without a position and with a roll-off of 0 the sound is not attenuated by distance. Looping
  // keeps the source taken until it is stopped, so tests can count on it being busy. Answers the
  // channel, or -1 when no source is free.
  int PlayLooping(float fVolume = 1.0f) { return oDevice.PlaySoundA(&oSound, fVolume, true, 1.0f, nullptr, 0.0f, 1.0f, 0.0f); }

  // Members are destroyed in reverse order, so oSound goes while the device still exists.
  SNDDevice oDevice;
  SNDSound oSound;
  bool bStarted = false;
};

}  // namespace

TEST(SNDDeviceTest, WithoutAUsableOutputTheDeviceStaysSilentAndAnswersItsDefaults) {
  InChildProcess([] {
    UseSoundOutput(NoOutputConfig());
    RecordLog();
    SNDDevice oDevice;
    // A failed start is an answer, not an error to recover from: each call below must still be
    // allowed, and give -1, false or 0.
    EXPECT_FALSE(oDevice.Init());
    EXPECT_FALSE(oDevice.IsInitialized());
    EXPECT_EQ(gSoundWarnings, std::vector<std::string>{"7:OpenAL could not be initialized."});
    // Tried again, as the next pack does: the log says once that the game plays without sound.
    EXPECT_FALSE(oDevice.Init());
    // The message is counted over both attempts; one logged by each would give 2.
    EXPECT_EQ(std::count(gSoundMessages.begin(), gSoundMessages.end(),
                         "7:No sound output could be opened: the game plays without sound"),
              1);

    SNDSound oSound;
    SNDMusic oMusic;
    oMusic.SetStream(1, 1.0f);
    unsigned int iHandle = 77;
    std::string sTone = Tone(0.01);
    EXPECT_EQ(oDevice.PlaySoundA(&oSound, 1.0f, false, 1.0f, nullptr, 0.0f, 1.0f, 0.0f), -1);
    EXPECT_EQ(oDevice.PlayMusic(&oMusic, 1.0f, true, 1.0f), -1);
    EXPECT_FALSE(oDevice.IsChannelPlaying(8));
    EXPECT_FALSE(oDevice.IsChannelPaused(8));
    EXPECT_FALSE(oDevice.SampleLoad(iHandle, sTone.data(), static_cast<unsigned int>(sTone.size()), true, 1, 44100));
    EXPECT_FALSE(oDevice.StreamOpen(iHandle, sTone.data(), static_cast<unsigned int>(sTone.size())));
    EXPECT_FALSE(oDevice.StopChannel(8));
    EXPECT_FALSE(oDevice.Update(Vector3(1, 2, 3), Vector3(0, 0, -1), Vector3(0, 1, 0)));
    EXPECT_FALSE(oDevice.Reset());
    EXPECT_EQ(oDevice.GetChannelPlaybackProgress(8), 0.0f);
    EXPECT_EQ(oDevice.SampleGetLength(1), 0.0f);
    EXPECT_EQ(oDevice.StreamGetLength(1), 0.0f);
    EXPECT_EQ(oDevice.StreamGetCursor(1), 0.0f);
    // Volumes change only on a started device.
    EXPECT_FALSE(oDevice.SetSoundsVolume(0.3f));
    EXPECT_FALSE(oDevice.SetMasterVolume(0.2f));
    // The refused calls stored nothing: both volumes still read the values the device was built
    // with.
    EXPECT_EQ(oDevice.GetSoundsVolume(), 1.0f);
    EXPECT_EQ(oDevice.GetMasterVolume(), 0.5f);
    // Shutting down a device that never started counts as success.
    EXPECT_TRUE(oDevice.Shutdown());
    Log::SetWarningCallback(nullptr);
    Log::SetMessageCallback(nullptr);
  });
}

TEST(SNDDeviceTest, TheNullOutputStartsAndReportsTheDriverInTheLog) {
  InChildProcess([] {
    NullDevice o;
    ASSERT_TRUE(o.bStarted);
    std::string const sRule = "7:--------------------------------------------";
    // The strings are asked from OpenAL itself, so the test does not depend on the installed
    // version. alGetString needs a current context, so this has to come after the start.
    std::vector<std::string> aExpected = {
        sRule,
        std::string("7:SND Driver Vendor : ") + alGetString(AL_VENDOR),
        std::string("7:SND Driver : ") + alGetString(AL_RENDERER),
        std::string("7:SND Driver Version : ") + alGetString(AL_VERSION),
        std::string("7:SND Output default specifier : ") + alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER),
        std::string("7:SND Capture default specifier : ") + alcGetString(nullptr, ALC_CAPTURE_DEFAULT_DEVICE_SPECIFIER),
        sRule,
        "7:SND ASA Support : No",
        "7:SND EFX Support : No",
        "7:SND EAX 2.0 Support : No",
        "7:SND EAX 3.0 Support : No",
        "7:SND EAX 4.0 Support : No",
        "7:SND EAX 5.0 Support : No"};
    // Compares the whole list, so an extra line or another order fails too.
    EXPECT_EQ(gSoundMessages, aExpected);
    EXPECT_TRUE(gSoundWarnings.empty());
    SNDDevice::Caps const& oCaps = o.oDevice.GetCaps();
    EXPECT_EQ(oCaps.iBackEndValue, 2u);
    EXPECT_TRUE(oCaps.bCapture);
    EXPECT_FALSE(oCaps.bOggFilesAsIs);
    EXPECT_EQ(o.oDevice.GetDriver(), SNDDevice::kDriverOpenAL);

    // Started once: a second start answers at once.
    gSoundMessages.clear();
    EXPECT_TRUE(o.oDevice.Init());
    EXPECT_TRUE(gSoundMessages.empty());
    // Sources are numbered from 0, so 63 is the last of 64.
    EXPECT_NE(SNDDevice::OpenAL_GetSourceName(63), 0u) << "64 sources made on an output that allows them";
  });
}

TEST(SNDDeviceTest, VolumesAreClampedAndScaleTheGainOfLaterPlays) {
  InChildProcess([] {
    NullDevice o;
    ASSERT_TRUE(o.bStarted);
    // Volumes are held to the range 0 to 1 and NaN becomes 0, so it never gets to OpenAL as a
    // gain.
    struct {
      float fIn, fStored;
    } const aMasterCases[] = {{1.7f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {-2.0f, 0.0f}, {0.25f, 0.25f}};
    for (auto const& c : aMasterCases) {
      EXPECT_TRUE(o.oDevice.SetMasterVolume(c.fIn));
      EXPECT_EQ(o.oDevice.GetMasterVolume(), c.fStored) << c.fIn;
      // The master volume is the listener's gain and acts on the whole mix; it is not multiplied
      // into the gains of the sources checked below.
      EXPECT_EQ(ListenerGain(), c.fStored) << c.fIn;
    }
    EXPECT_TRUE(o.oDevice.Mute(true));
    EXPECT_EQ(ListenerGain(), 0.0f);
    EXPECT_TRUE(o.oDevice.Mute(false));
    // Muting changes the listener's gain but not the stored volume, so lifting it brings back
    // 0.25, the last value set above.
    EXPECT_EQ(ListenerGain(), 0.25f);

    EXPECT_TRUE(o.oDevice.SetSoundsVolume(0.5f));
    EXPECT_TRUE(o.oDevice.SetMusicsVolume(0.25f));
    int iChannel = o.PlayLooping(0.8f);
    ASSERT_GE(iChannel, 8);
    // The play's volume times the sounds volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(SourceFloat(iChannel, AL_GAIN), 0.4f);
    EXPECT_TRUE(o.oDevice.SetSoundChannelVolume(iChannel, 1.0f));
    EXPECT_FLOAT_EQ(SourceFloat(iChannel, AL_GAIN), 0.5f);
    EXPECT_TRUE(o.oDevice.SetMusicChannelVolume(iChannel, 1.0f));
    // The call decides which volume scales the gain, not the channel: the same source now gets 1.0
    // * 0.25 from the musics volume instead of 1.0 * 0.5.
    EXPECT_FLOAT_EQ(SourceFloat(iChannel, AL_GAIN), 0.25f);
    // A new sounds volume leaves what plays alone.
    EXPECT_TRUE(o.oDevice.SetSoundsVolume(2.0f));
    EXPECT_EQ(o.oDevice.GetSoundsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(SourceFloat(iChannel, AL_GAIN), 0.25f);
    EXPECT_TRUE(o.oDevice.SetAllChannelsVolume(0.75f));
    EXPECT_FLOAT_EQ(SourceFloat(iChannel, AL_GAIN), 0.75f);
    // This call sets the gain as given. Source 0 gets 0.75 as well, although it plays nothing;
    // scaled by the musics volume it would be 0.1875.
    EXPECT_FLOAT_EQ(SourceFloat(0, AL_GAIN), 0.75f);
  });
}

// Effects take sources 8 and up in turn; the search starts at the cursor, which follows the last find
// and wraps to 8 after the last source.
TEST(SNDDeviceTest, EffectsTakeTheSourcesFromEightInTurn) {
  struct Case {
    unsigned int iSources;
    std::vector<int> aChannels;
  };
  // With 12 sources there are four for effects, 8 to 11, and the fifth looping sound gets -1. With
  // 8 sources there is none, because the first eight belong to the stream slots.
  for (Case const& c : {Case{12, {8, 9, 10, 11, -1}}, Case{8, {-1, -1}}}) {
    SCOPED_TRACE(c.iSources);
    InChildProcess([&c] {
      NullDevice o(c.iSources);
      ASSERT_TRUE(o.bStarted);
      std::vector<int> aChannels;
      for (std::size_t i = 0; i < c.aChannels.size(); ++i) aChannels.push_back(o.PlayLooping());
      EXPECT_EQ(aChannels, c.aChannels);
    });
  }

  InChildProcess([] {
    NullDevice o(12);
    ASSERT_TRUE(o.bStarted);
    EXPECT_EQ(o.PlayLooping(), 8);
    EXPECT_EQ(o.PlayLooping(), 9);
    EXPECT_EQ(o.PlayLooping(), 10);  // the cursor is at 10
    EXPECT_EQ(o.PlayLooping(), 11);  // 10 plays, 11 is free: the cursor goes back to 8
    EXPECT_TRUE(o.oDevice.StopChannel(9));
    EXPECT_TRUE(o.oDevice.StopChannel(10));
    // From 8 the search passes 8, which still plays, and takes 9. The cursor stays on 9 itself,
    // not on the one after it, so once all channels are stopped the next play gets 9 again and not
    // 8 or 10.
    EXPECT_EQ(o.PlayLooping(), 9);
    // A sound that ended frees its source.
    EXPECT_TRUE(o.oDevice.StopAllChannels());
    EXPECT_EQ(o.oDevice.PlaySoundA(&o.oSound, 1.0f, false, 1.0f, nullptr, 0.0f, 1.0f, 0.0f), 9);
    EXPECT_TRUE(o.oDevice.IsChannelPlaying(9));
    EXPECT_TRUE(WaitUntil([&o] { return !o.oDevice.IsChannelPlaying(9); }));
    EXPECT_EQ(o.PlayLooping(), 9);
  });
}

TEST(SNDDeviceTest, ChannelPropertiesReachTheSourceAndNegativeChannelsNothing) {
  InChildProcess([] {
    NullDevice o;
    ASSERT_TRUE(o.bStarted);
    float const aPosition[3] = {1.0f, 2.0f, 3.0f};
    int iChannel = o.oDevice.PlaySoundA(&o.oSound, 1.0f, false, 1.0f, aPosition, 2.0f, 5.0f, 0.0f);
    ASSERT_GE(iChannel, 8);
    // A position with a roll-off above 0 places the source in the world; without either it is
    // relative to the listener.
    EXPECT_EQ(SourceInt(iChannel, AL_SOURCE_RELATIVE), AL_FALSE);
    EXPECT_EQ(SourceFloat(iChannel, AL_ROLLOFF_FACTOR), 2.0f);
    EXPECT_EQ(SourceFloat(iChannel, AL_REFERENCE_DISTANCE), 5.0f);
    // A sample handle is the name of the OpenAL buffer, which is why tests pass it straight to al
    // calls.
    EXPECT_EQ(SourceInt(iChannel, AL_BUFFER), static_cast<ALint>(o.oSound.GetSample()));

    struct {
      float fPitch, fRead;
    } const aPitches[] = {{0.0f, 0.03125f}, {-1.0f, 0.03125f}, {std::numeric_limits<float>::quiet_NaN(), 0.03125f}, {2.0f, 2.0f}};
    for (auto const& c : aPitches) {
      EXPECT_TRUE(o.oDevice.SetChannelPitch(iChannel, c.fPitch));
      EXPECT_EQ(SourceFloat(iChannel, AL_PITCH), c.fRead) << c.fPitch;
    }
    struct {
      float fRolloff;
      ALint iRelative;
    } const aRolloffs[] = {{0.0f, AL_TRUE}, {0.000001f, AL_TRUE}, {0.00001f, AL_FALSE}};
    for (auto const& c : aRolloffs) {
      EXPECT_TRUE(o.oDevice.SetChannelRolloffFactor(iChannel, c.fRolloff));
      EXPECT_EQ(SourceInt(iChannel, AL_SOURCE_RELATIVE), c.iRelative) << c.fRolloff;
    }
    EXPECT_TRUE(o.oDevice.SetChannelLooping(iChannel, true));
    EXPECT_EQ(SourceInt(iChannel, AL_LOOPING), AL_TRUE);
    EXPECT_TRUE(o.oDevice.SetChannelPosition(iChannel, Vector3(4.0f, 5.0f, 6.0f)));
    ALfloat aRead[3] = {};
    alGetSourcefv(SNDDevice::OpenAL_GetSourceName(iChannel), AL_POSITION, aRead);
    EXPECT_EQ(Vector3(aRead[0], aRead[1], aRead[2]), Vector3(4.0f, 5.0f, 6.0f));

    EXPECT_TRUE(o.oDevice.PauseChannel(iChannel, true));
    EXPECT_TRUE(o.oDevice.IsChannelPaused(iChannel));
    // The looping flag alone makes IsChannelPlaying answer true, so a caller that must tell a
    // paused loop from a running one has to ask IsChannelPaused too.
    EXPECT_TRUE(o.oDevice.IsChannelPlaying(iChannel)) << "a looping channel counts as playing";
    EXPECT_TRUE(o.oDevice.PauseAllChannels(false));
    EXPECT_FALSE(o.oDevice.IsChannelPaused(iChannel));

    // Channel -1 never reaches OpenAL.
    alGetError();
    EXPECT_FALSE(o.oDevice.SetChannelPitch(-1, 2.0f));
    EXPECT_FALSE(o.oDevice.IsChannelPlaying(-1));
    EXPECT_FALSE(o.oDevice.PauseChannel(-1, true));
    EXPECT_FALSE(o.oDevice.StopChannel(-1));
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
  });
}

TEST(SNDDeviceTest, PlaybackProgressIsAFractionOfTheBufferWhilePlaying) {
  InChildProcess([] {
    NullDevice o;
    ASSERT_TRUE(o.bStarted);
    unsigned int iSample = 0;
    // Two seconds make the tolerance of 0.05 below worth 0.1 s, room for what the mixer plays
    // between setting the progress and reading it back.
    std::string sTone = Tone(2.0);
    ASSERT_TRUE(o.oDevice.SampleLoad(iSample, sTone.data(), static_cast<unsigned int>(sTone.size()), true, 1, 44100));
    SNDSound oLong;
    oLong.SetSample(iSample, 2.0f);
    int iChannel = o.oDevice.PlaySoundA(&oLong, 1.0f, false, 1.0f, nullptr, 0.0f, 1.0f, 0.0f);
    ASSERT_GE(iChannel, 8);
    EXPECT_TRUE(o.oDevice.SetChannelPlaybackProgress(iChannel, 0.5f));
    EXPECT_NEAR(o.oDevice.GetChannelPlaybackProgress(iChannel), 0.5f, 0.05f);

    // Stopped and not looping: nothing moves, and the progress reads 0.
    EXPECT_TRUE(o.oDevice.StopChannel(iChannel));
    // The call answers true although it moved nothing, so only the offset shows that it had no
    // effect.
    EXPECT_TRUE(o.oDevice.SetChannelPlaybackProgress(iChannel, 0.5f));
    EXPECT_EQ(SourceInt(iChannel, AL_BYTE_OFFSET), 0);
    EXPECT_EQ(o.oDevice.GetChannelPlaybackProgress(iChannel), 0.0f);
  });
}

// A looping source with no buffer has a size of 0: its progress is 0, not a division by it.
TEST(SNDDeviceTest, PlaybackProgressOfASourceWithoutABufferIsZero) {
  InChildProcess([] {
    NullDevice o;
    ASSERT_TRUE(o.bStarted);
    ASSERT_TRUE(o.oDevice.SetChannelLooping(20, true));
    // Channel 20 was never played, but its looping flag makes it count as playing. The progress
    // query thus gets past its "is it playing" answer and meets a buffer size of 0.
    ASSERT_TRUE(o.oDevice.IsChannelPlaying(20));
    EXPECT_EQ(o.oDevice.GetChannelPlaybackProgress(20), 0.0f);
  });
}

TEST(SNDDeviceTest, SamplesLoadFromPCMVAGAndFileImagesAndFailuresAreLogged) {
  struct Case {
    char const* pName;
    std::string sData;
    bool bRaw;
    unsigned int iChannels, iFrequency;
    // Expected: made or not; then the buffer's channels, frequency and size, or the warnings.
    bool bMade;
    ALint iReadChannels, iReadFrequency, iReadSize;
    std::vector<std::string> aWarnings;
  };
  // 2206 samples are 4412 bytes. The count is even so that the same bytes also load as stereo, in
  // 1103 whole frames.
  std::vector<short> const aTone = SineSamples(2206, 1, 22050, 440.0, 8000.0);
  // Sizes follow from the images. Two VAG blocks of 28 samples give 2 * 28 * 2 = 112 bytes. The
  // WAV cut at 400 bytes holds 356 of the 4412 its data chunk claims. The cuts at 101 and 21 bytes
  // leave half a sample, which OpenAL refuses. Empty data fails without a warning.
  Case const aCases[] = {
      {"raw mono", Bytes(aTone), true, 1, 22050, true, 1, 22050, 4412, {}},
      {"raw stereo", Bytes(aTone), true, 2, 22050, true, 2, 22050, 4412, {}},
      {"VAGp, mono at 44100 whatever the header", VAGFile({VAGBlock(0x00, 0, 0x11), VAGBlock(0x00, 0, 0x22)}), false, 2,
       8000, true, 1, 44100, 112, {}},
      {"WAV image through freealut", WavImage(aTone, 22050), false, 0, 0, true, 1, 22050, 4412, {}},
      {"MP3", std::string("\xFF\xFB\x90\x00", 4) + std::string(400, '\0'), false, 0, 0, false, 0, 0, 0,
       {"7:MP3 files not supported anymore. Use OGG Vorbis instead.", "1:SND Driver Error : Unsupported file type."}},
      {"raw PCM cut mid-sample", Bytes(aTone).substr(0, 101), true, 1, 22050, false, 0, 0, 0,
       {"1:SND Driver Error : AL_INVALID_VALUE"}},
      {"neither WAV nor AU", "ABCD" + std::string(100, '\0'), false, 0, 0, false, 0, 0, 0,
       {"1:SND Driver Error : Unsupported file type."}},
      // freealut reads past the end of what it is given and allocates what lengths claim: such images
      // never reach it.
      {"WAV without a data chunk", WavImage(aTone, 22050).substr(0, 36), false, 0, 0, false, 0, 0, 0,
       {"1:SND Driver Error : The sound data was corrupt or truncated."}},
      {"WAV whose data chunk claims more than the file holds", WavImage(aTone, 22050).substr(0, 400), false, 0, 0, false,
       0, 0, 0, {"1:SND Driver Error : The sound data was corrupt or truncated."}},
      {"AU of unknown length", AUImage(0xFFFFFFFFu, 64, 8000), false, 0, 0, true, 1, 8000, 64, {}},
      {"AU of unknown length holding half a sample", AUImage(0xFFFFFFFFu, 21, 8000), false, 0, 0, false, 0, 0, 0,
       {"1:SND Driver Error : There was an error passing buffer data to AL."}},
      {"AU whose length claims more than the file holds", AUImage(1000, 64, 8000), false, 0, 0, false, 0, 0, 0,
       {"1:SND Driver Error : The sound data was corrupt or truncated."}},
      {"empty", "", true, 1, 22050, false, 0, 0, 0, {}},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pName);
    InChildProcess([&c] {
      NullDevice o;
      ASSERT_TRUE(o.bStarted);
      gSoundWarnings.clear();
      // Starts as a number that is no handle here, so the 0 expected after a failure must have
      // been written by SampleLoad.
      unsigned int iHandle = 99;
      EXPECT_EQ(o.oDevice.SampleLoad(iHandle, c.sData.data(), static_cast<unsigned int>(c.sData.size()), c.bRaw,
                                     c.iChannels, c.iFrequency),
                c.bMade);
      EXPECT_EQ(gSoundWarnings, c.aWarnings);
      if (!c.bMade) {
        EXPECT_EQ(iHandle, 0u);
        return;
      }
      ALint iChannels = 0, iFrequency = 0, iSize = 0;
      alGetBufferi(iHandle, AL_CHANNELS, &iChannels);
      alGetBufferi(iHandle, AL_FREQUENCY, &iFrequency);
      alGetBufferi(iHandle, AL_SIZE, &iSize);
      EXPECT_EQ(iChannels, c.iReadChannels);
      EXPECT_EQ(iFrequency, c.iReadFrequency);
      EXPECT_EQ(iSize, c.iReadSize);
      // Bytes over 2, over the channels, over the rate: 4412 bytes at 22050 Hz last about 0.1 s in
      // mono and half that in stereo.
      EXPECT_FLOAT_EQ(o.oDevice.SampleGetLength(iHandle), float(c.iReadSize) / 2 / c.iReadChannels / c.iReadFrequency);
    });
  }
}

TEST(SNDDeviceTest, AFreedSampleIsTakenOffTheSourcesPlayingIt) {
  InChildProcess([] {
    NullDevice o;
    ASSERT_TRUE(o.bStarted);
    int iChannel = o.PlayLooping();
    ASSERT_GE(iChannel, 8);
    unsigned int const iSample = o.oSound.GetSample();
    EXPECT_TRUE(o.oDevice.SampleFree(iSample));
    // OpenAL refuses to delete a buffer that a source still holds. SampleFree therefore has to
    // stop the source and take the buffer off it first; the alIsBuffer check shows that the
    // deletion went through.
    EXPECT_EQ(SourceInt(iChannel, AL_BUFFER), 0);
    EXPECT_EQ(SourceInt(iChannel, AL_SOURCE_STATE), AL_STOPPED);
    EXPECT_FALSE(alIsBuffer(iSample));
    EXPECT_EQ(o.oDevice.SampleGetLength(iSample), 0.0f);
  });
}

TEST(SNDDeviceTest, MusicsStreamOnTheirSlotAndRepeat) {
  InChildProcess([] {
    // 0.1 s of mono sound: far less than one 16384-byte decode. Images outlive the device's slots.
    std::string const sOgg = EncodeVorbis(SineSamples(4410, 1, 44100, 441.0, 8000.0), 1, 44100);
    NullDevice o;
    ASSERT_TRUE(o.bStarted);
    ASSERT_FALSE(sOgg.empty());
    // The same image with one letter of its tag changed, so only the tag can be the reason for the
    // refusal.
    std::string const sNotOgg = "OggT" + sOgg.substr(4);
    unsigned int iHandle = 0;
    EXPECT_FALSE(o.oDevice.StreamOpen(iHandle, sNotOgg.data(), static_cast<unsigned int>(sNotOgg.size())));
    EXPECT_FALSE(o.oDevice.StreamOpen(iHandle, sOgg.data(), 3));

    std::vector<unsigned int> aHandles;
    for (int i = 0; i < 9; ++i) {
      iHandle = 0;
      if (o.oDevice.StreamOpen(iHandle, sOgg.data(), static_cast<unsigned int>(sOgg.size()))) aHandles.push_back(iHandle);
    }
    // Handles count from 1 and leave 0 for "no stream"; the slot and its channel are the handle
    // minus 1. Handle 3 therefore plays on channel 2 below.
    EXPECT_EQ(aHandles, (std::vector<unsigned int>{1, 2, 3, 4, 5, 6, 7, 8})) << "eight slots, no ninth";
    EXPECT_NEAR(o.oDevice.StreamGetLength(3), 0.1f, 0.001f);

    SNDMusic oMusic;
    oMusic.SetStream(3, 0.1f);
    EXPECT_EQ(o.oDevice.PlayMusic(&oMusic, 0.5f, false, 1.0f), 2);
    EXPECT_TRUE(o.oDevice.IsChannelPlaying(2));
    EXPECT_EQ(SourceInt(2, AL_BUFFERS_QUEUED), 64) << "every ring buffer holds the whole music";
    // Music is kept at the listener with no roll-off, so moving the listener does not change its
    // level.
    EXPECT_EQ(SourceInt(2, AL_SOURCE_RELATIVE), AL_TRUE);
    EXPECT_EQ(SourceFloat(2, AL_ROLLOFF_FACTOR), 0.0f);
    EXPECT_FLOAT_EQ(SourceFloat(2, AL_GAIN), 0.5f);

    // What was played is unqueued and refilled, at most two buffers an update.
    ASSERT_TRUE(WaitUntil([] { return SourceInt(2, AL_BUFFERS_PROCESSED) >= 3; }));
    EXPECT_TRUE(o.oDevice.PauseChannel(2, true));  // holds the count still; the update plays it again
    ALint iProcessed = SourceInt(2, AL_BUFFERS_PROCESSED);
    EXPECT_TRUE(o.oDevice.Update(Vector3(0, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0)));
    // The queue loses each processed buffer but gets back two at most: with 3 processed it goes
    // from 64 to 64 - 3 + 2 = 63. The wait above asks for at least 3 because with 2 or fewer this
    // limit would not show.
    EXPECT_EQ(SourceInt(2, AL_BUFFERS_QUEUED), 64 - iProcessed + 2);
    EXPECT_EQ(SourceInt(2, AL_SOURCE_STATE), AL_PLAYING);

    // Stopping sends the slot back to its start; it plays again, and a closed slot is free.
    EXPECT_TRUE(o.oDevice.StopChannel(2));
    EXPECT_FALSE(o.oDevice.IsChannelPlaying(2));
    EXPECT_EQ(o.oDevice.PlayMusic(&oMusic, 1.0f, false, 1.0f), 2);
    // Closing a slot that plays stops its channel as well; the handle is then refused until the
    // slot is opened again.
    EXPECT_TRUE(o.oDevice.StreamClose(3));
    EXPECT_FALSE(o.oDevice.IsChannelPlaying(2));
    EXPECT_EQ(o.oDevice.PlayMusic(&oMusic, 1.0f, false, 1.0f), -1);
    EXPECT_EQ(o.oDevice.StreamGetLength(3), 0.0f);
    iHandle = 0;
    EXPECT_TRUE(o.oDevice.StreamOpen(iHandle, sOgg.data(), static_cast<unsigned int>(sOgg.size())));
    // The other seven slots are still taken, so the new stream gets the one just closed, and its
    // old handle.
    EXPECT_EQ(iHandle, 3u);
    oMusic.SetStream(0, 0.0f);
    EXPECT_EQ(o.oDevice.PlayMusic(&oMusic, 1.0f, false, 1.0f), -1);
  });
}

// A music whose decoded sound ends exactly at a decode boundary (8192 mono samples, 16384 bytes) still
// repeats: the decode that finds the end starts again from the start.
TEST(SNDDeviceTest, AMusicEndingOnADecodeBoundaryRepeats) {
  InChildProcess([] {
    // 8192 samples of 2 bytes are exactly 16384, so the first decode fills up without meeting the
    // end and the next one finds nothing left.
    std::string const sOgg = EncodeVorbis(SineSamples(8192, 1, 44100, 441.0, 8000.0), 1, 44100);
    NullDevice o;
    ASSERT_TRUE(o.bStarted);
    unsigned int iHandle = 0;
    ASSERT_TRUE(o.oDevice.StreamOpen(iHandle, sOgg.data(), static_cast<unsigned int>(sOgg.size())));
    SNDMusic oMusic;
    // The music is given a length of 0 and still plays and repeats: the repeat comes from the
    // decoder reaching the end, not from this number.
    oMusic.SetStream(iHandle, 0.0f);
    ASSERT_EQ(o.oDevice.PlayMusic(&oMusic, 1.0f, false, 1.0f), 0);
    // A full ring of 64 shows that decoding went on past the end. If the empty decode had been
    // taken as the last one, far fewer buffers would be queued.
    EXPECT_EQ(SourceInt(0, AL_BUFFERS_QUEUED), 64);
  });
}

TEST(SNDDeviceTest, APCMStreamPlaysWhatItsProducerAppended) {
  InChildProcess([] {
    std::string const sOgg = EncodeVorbis(SineSamples(4410, 1, 44100, 441.0, 8000.0), 1, 44100);
    NullDevice o;
    ASSERT_TRUE(o.bStarted);
    // A missing producer is refused before it takes a slot; the mono stream below still gets the
    // first one.
    EXPECT_FALSE(o.oDevice.RegisterPCMStream(nullptr));
    MOVMovie oMovie;
    EXPECT_FALSE(o.oDevice.RegisterMovie(&oMovie)) << "a movie without sound takes no slot";

    std::string const sTone = Tone(0.1);
    SNDStream::AudioBuffer oMono, oSurround;
    oMono.iChannelCount = 1;
    oMono.iFrequency = 44100;
    oSurround.iChannelCount = 6;
    oSurround.iFrequency = 44100;
    // The two producers take slots 0 and 1 in the order they register. Registering starts nothing:
    // a slot begins to play in the Update that finds sound in its producer's buffer.
    ASSERT_TRUE(o.oDevice.RegisterPCMStream(&oMono));
    ASSERT_TRUE(o.oDevice.RegisterPCMStream(&oSurround));
    EXPECT_FALSE(o.oDevice.IsChannelPlaying(0)) << "registered, waiting for sound";
    ASSERT_TRUE(oMono.oBuffer.AddData(static_cast<unsigned int>(sTone.size()), sTone.data()));
    ASSERT_TRUE(oSurround.oBuffer.AddData(static_cast<unsigned int>(sTone.size()), sTone.data()));

    EXPECT_TRUE(o.oDevice.Update(Vector3(0, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0)));
    // Update empties the producer's buffer into one OpenAL buffer, so the producer can append new
    // sound without keeping track of what was played.
    EXPECT_EQ(oMono.oBuffer.GetDataSize(), 0u) << "taken whole";
    EXPECT_EQ(SourceInt(0, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(SourceInt(0, AL_BUFFERS_QUEUED), 1);
    // The six-channel sound is left in the producer's buffer, not dropped, and its source gets
    // nothing queued.
    EXPECT_EQ(oSurround.oBuffer.GetDataSize(), sTone.size()) << "more than two channels are not played";
    EXPECT_EQ(SourceInt(1, AL_BUFFERS_QUEUED), 0);

    // The device keeps a pointer to the producer, so it must be unregistered before it is
    // destroyed; that also stops its channel.
    EXPECT_TRUE(o.oDevice.UnregisterPCMStream(&oMono));
    EXPECT_TRUE(o.oDevice.UnregisterPCMStream(&oSurround));
    EXPECT_FALSE(o.oDevice.IsChannelPlaying(0));
    unsigned int iHandle = 0;
    EXPECT_TRUE(o.oDevice.StreamOpen(iHandle, sOgg.data(), static_cast<unsigned int>(sOgg.size())));
    EXPECT_EQ(iHandle, 1u) << "the slots were freed";
  });
}

// A producer that goes away while the device is suspended takes its slot with it: the resumed device
// must not read the freed producer at its next update.
TEST(SNDDeviceTest, AProducerUnregisteredWhileSuspendedLeavesItsSlot) {
  InChildProcess([] {
    NullDevice o;
    ASSERT_TRUE(o.bStarted);
    std::string const sTone = Tone(0.1);
    // Made on the heap so that it can be deleted while the device lives on; with a local it would
    // outlast the updates below.
    auto* pProducer = new SNDStream::AudioBuffer;
    pProducer->iChannelCount = 1;
    pProducer->iFrequency = 44100;
    ASSERT_TRUE(o.oDevice.RegisterPCMStream(pProducer));
    ASSERT_TRUE(pProducer->oBuffer.AddData(static_cast<unsigned int>(sTone.size()), sTone.data()));
    EXPECT_TRUE(o.oDevice.Update(Vector3(0, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0)));
    ASSERT_TRUE(o.oDevice.IsChannelPlaying(0));
    o.oDevice.Suspend(true);
    // Unlike playing, which a suspended device refuses, unregistering has to work in this state:
    // the caller deletes the producer next.
    EXPECT_TRUE(o.oDevice.UnregisterPCMStream(pProducer));
    delete pProducer;
    o.oDevice.Suspend(false);
    // This is the first update after the producer was deleted. A slot still open would read its
    // buffer here.
    EXPECT_TRUE(o.oDevice.Update(Vector3(0, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0)));
    EXPECT_FALSE(o.oDevice.IsChannelPlaying(0)) << "the slot was closed";
  });
}

// Whatever a shut-down leaves open (stream slots with their decoders) is released with the output.
TEST(SNDDeviceTest, ShutdownReleasesTheOpenStreamSlots) {
  InChildProcess([] {
    std::string const sOgg = EncodeVorbis(SineSamples(4410, 1, 44100, 441.0, 8000.0), 1, 44100);
    NullDevice o;
    ASSERT_TRUE(o.bStarted);
    WarmStringPools();
    // Taken after the device has started and the string pools are warm, so the difference comes
    // from the two slots opened below.
    unsigned int const iBefore = Memory::GetAllocCount();
    unsigned int iHandle = 0;
    SNDStream::AudioBuffer oProducer;
    ASSERT_TRUE(o.oDevice.StreamOpen(iHandle, sOgg.data(), static_cast<unsigned int>(sOgg.size())));
    ASSERT_TRUE(o.oDevice.RegisterPCMStream(&oProducer));
    // Makes sure that the slots do allocate; otherwise the equal counts after Shutdown would prove
    // nothing.
    EXPECT_GT(Memory::GetAllocCount(), iBefore);
    EXPECT_TRUE(o.oDevice.Shutdown());
    EXPECT_EQ(Memory::GetAllocCount(), iBefore);
    ASSERT_TRUE(o.oDevice.Init());
    iHandle = 0;
    EXPECT_TRUE(o.oDevice.StreamOpen(iHandle, sOgg.data(), static_cast<unsigned int>(sOgg.size())));
    // The restarted device hands out its first slot again, so no slot was left marked as taken.
    EXPECT_EQ(iHandle, 1u);
  });
}

// OpenAL errors are ignored where they happen (a refused property stays as it was); one still pending
// at shut-down must not keep the output open, or the device could never start again.
TEST(SNDDeviceTest, AnOpenALErrorLeftPendingDoesNotKeepTheOutputOpen) {
  InChildProcess([] {
    NullDevice o;
    ASSERT_TRUE(o.bStarted);
    // The call answers true even though OpenAL refused the gain, so the error stays pending and
    // nobody has been told of it.
    EXPECT_TRUE(o.oDevice.SetAllChannelsVolume(-1.0f));  // OpenAL refuses a negative gain
    EXPECT_TRUE(o.oDevice.Shutdown());
    // No current context is left, so the output was really given up, which the Init below depends
    // on.
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    EXPECT_TRUE(o.oDevice.Init());
  });
}

TEST(SNDDeviceTest, TheListenerFollowsUpdate) {
  InChildProcess([] {
    NullDevice o;
    ASSERT_TRUE(o.bStarted);
    EXPECT_TRUE(o.oDevice.Update(Vector3(1, 2, 3), Vector3(1, 0, 0), Vector3(0, 0, 1)));
    ALfloat aPosition[3] = {}, aOrientation[6] = {};
    alGetListenerfv(AL_POSITION, aPosition);
    alGetListenerfv(AL_ORIENTATION, aOrientation);
    EXPECT_EQ(std::vector<float>(aPosition, aPosition + 3), (std::vector<float>{1, 2, 3}));
    // OpenAL keeps the orientation as six floats, the forward vector and then the up vector, in
    // the order in which Update takes them.
    EXPECT_EQ(std::vector<float>(aOrientation, aOrientation + 6), (std::vector<float>{1, 0, 0, 0, 0, 1}));
  });
}

TEST(SNDDeviceTest, ASuspendedDeviceIsSilentAndResetStopsEverything) {
  InChildProcess([] {
    NullDevice o;
    ASSERT_TRUE(o.bStarted);
    int iChannel = o.PlayLooping();
    ASSERT_GE(iChannel, 8);
    gSoundMessages.clear();
    o.oDevice.Suspend(true);
    // The second call finds the device already suspended and does nothing: the log below has one
    // message for each change of state.
    o.oDevice.Suspend(true);
    EXPECT_TRUE(o.oDevice.IsSuspended());
    EXPECT_EQ(o.PlayLooping(), -1);
    // While suspended the device answers false for a looping channel too, but the sound is not
    // lost: after the resume the same channel plays on.
    EXPECT_FALSE(o.oDevice.IsChannelPlaying(iChannel));
    // Volumes differ here: the master volume goes to OpenAL at once and is refused, while the
    // sounds volume is just stored for later plays and is accepted.
    EXPECT_FALSE(o.oDevice.SetMasterVolume(1.0f));
    EXPECT_TRUE(o.oDevice.SetSoundsVolume(0.5f)) << "needs only a started device";
    o.oDevice.Suspend(false);
    EXPECT_EQ(gSoundMessages, (std::vector<std::string>{"7:Audio device suspended", "7:Audio device resumed"}));
    EXPECT_TRUE(o.oDevice.IsChannelPlaying(iChannel));

    // Reset ends the sounds but not the device, which stays started and needs no new Init.
    EXPECT_FALSE(o.oDevice.Reset()) << "false even when it stopped channels";
    EXPECT_FALSE(o.oDevice.IsChannelPlaying(iChannel));
    EXPECT_TRUE(o.oDevice.IsInitialized());
  });
}

// ---- What the wave-file output wrote ----

namespace {

// Plays the sound as the case says on a wave-file output and answers the largest absolute sample
// written.
struct LevelCase {
  char const* pName;
  float fVolume, fSoundsVolume, fRolloff, fReferenceDistance;
  // When false the sound is played with a null position; the roll-off and reference distance are
  // passed in either case.
  bool bPositioned;
  double fExpectedLevel;  // of the tone's 10000
};

}  // namespace

TEST(SNDDeviceTest, TheWaveOutputWritesTheToneAtItsGain) {
  // OpenAL's inverse distance gain is reference / (reference + roll-off * (distance - reference)).
  // At 100 units with both set to 1 this is 1 / (1 + 99) = 0.01, a peak of 100. In the first case
  // 0.8 * 0.5 = 0.4 gives 4000.
  LevelCase const aCases[] = {
      {"volume 0.8 with sounds volume 0.5", 0.8f, 0.5f, 0.0f, 1.0f, false, 0.4},
      {"roll-off 0 at 100 units: not attenuated", 1.0f, 1.0f, 0.0f, 1.0f, true, 1.0},
      {"roll-off 1 at 100 units: inverse distance", 1.0f, 1.0f, 1.0f, 1.0f, true, 0.01},
  };
  for (LevelCase const& c : aCases) {
    SCOPED_TRACE(c.pName);
    InChildProcess([&c] {
      TempFolder oFolder;
      std::string const sWave = oFolder.Path("out.wav");
      UseSoundOutput(WaveOutputConfig(sWave));
      RecordLog();
      SNDDevice oDevice;
      ASSERT_TRUE(oDevice.Init());
      std::string const sTone = Tone(0.5);
      unsigned int iSample = 0;
      ASSERT_TRUE(oDevice.SampleLoad(iSample, sTone.data(), static_cast<unsigned int>(sTone.size()), true, 1, 44100));
      SNDSound oSound;
      oSound.SetSample(iSample, 0.5f);
      ASSERT_TRUE(oDevice.SetSoundsVolume(c.fSoundsVolume));
      float const aPosition[3] = {0.0f, 0.0f, -100.0f};
      int const iChannel = oDevice.PlaySoundA(&oSound, c.fVolume, false, 1.0f, c.bPositioned ? aPosition : nullptr,
                                              c.fRolloff, c.fReferenceDistance, 0.0f);
      ASSERT_GE(iChannel, 8);
      // Waits until a quarter of a second of the half-second tone is mixed. The offset falls back
      // to 0 when the sound ends, so the 10 ms steps have to catch it in its second half.
      EXPECT_TRUE(WaitUntil([iChannel] { return SourceInt(iChannel, AL_SAMPLE_OFFSET) >= 11025; }));
      // The file is read after the shut-down, when the output has been closed and no longer writes
      // to it.
      oDevice.Shutdown();
      std::vector<short> const aWritten = ReadWaveSamples(sWave);
      ASSERT_GT(aWritten.size(), 4410u);
      int iPeak = 0;
      for (short s : aWritten) iPeak = std::max(iPeak, std::abs(static_cast<int>(s)));
      // The tolerance is 2 % of the expected peak plus 2 steps for rounding: 4000 may be off by
      // 82, and 100 by 4.
      EXPECT_NEAR(iPeak, 10000.0 * c.fExpectedLevel, 10000.0 * c.fExpectedLevel * 0.02 + 2);
    });
  }
}

// The music is 0.1 s, far shorter than one 16384-byte decode: every ring buffer holds it whole, and the
// output repeats it sample for sample, with nothing in between.
TEST(SNDDeviceTest, AShortMusicRepeatsWithoutAGap) {
  InChildProcess([] {
    TempFolder oFolder;
    std::string const sWave = oFolder.Path("out.wav");
    UseSoundOutput(WaveOutputConfig(sWave));
    RecordLog();
    // At 441 Hz a period is 100 samples, so 4410 samples end 10 samples into one. Each repetition
    // therefore starts with a jump in phase, and a tone that simply ran on would not match itself
    // one length later.
    unsigned int const iLength = 4410;
    std::string const sOgg = EncodeVorbis(SineSamples(iLength, 1, 44100, 441.0, 8000.0), 1, 44100);
    SNDDevice oDevice;
    ASSERT_TRUE(oDevice.Init());
    unsigned int iHandle = 0;
    ASSERT_TRUE(oDevice.StreamOpen(iHandle, sOgg.data(), static_cast<unsigned int>(sOgg.size())));
    SNDMusic oMusic;
    oMusic.SetStream(iHandle, 0.1f);
    ASSERT_EQ(oDevice.PlayMusic(&oMusic, 1.0f, false, 1.0f), 0);
    // Five repetitions mixed, each in a buffer of its own.
    EXPECT_TRUE(WaitUntil([] { return SourceInt(0, AL_BUFFERS_PROCESSED) >= 5; }));
    oDevice.Shutdown();

    std::vector<short> const aWritten = ReadWaveSamples(sWave);
    // The output may begin with silence from before the music was mixed; counting starts at the
    // first sample that is not 0.
    std::size_t iStart = 0;
    while (iStart < aWritten.size() && aWritten[iStart] == 0) ++iStart;
    // Past the first repetition (the gain settles at the start), three more must be there.
    std::size_t const iFrom = iStart + iLength;
    // The loop compares two lengths from iFrom with the samples one length further on, so it reads
    // up to iFrom + 3 * iLength.
    ASSERT_GE(aWritten.size(), iFrom + 3 * iLength) << "the output did not run long enough";
    int iLargestDifference = 0, iPeak = 0;
    for (std::size_t i = iFrom; i < iFrom + 2 * iLength; ++i) {
      // Repetitions two and three are compared with three and four. Even one sample inserted or
      // lost between them would shift the tone and give differences far above 2.
      iLargestDifference = std::max(iLargestDifference, std::abs(aWritten[i] - aWritten[i + iLength]));
      iPeak = std::max(iPeak, std::abs(static_cast<int>(aWritten[i])));
    }
    EXPECT_LE(iLargestDifference, 2);
    // Silence would also repeat without a difference, so the peak has to show that the tone of
    // 8000 is there.
    EXPECT_GT(iPeak, 6000) << "the music was heard";
  });
}
