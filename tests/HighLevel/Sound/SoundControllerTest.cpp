// The sound controller on a started kernel with OpenAL Soft's null or wave-file output: play does not
// restart a playing sound, finished sounds are forgotten at the next frame and paused ones kept,
// identifiers past the bank do nothing, nor do those whose channel table would pass the largest
// decoded size, a play without a free source tries again next time, the
// record by version, and the distance attenuation a listener hears, read back from the wave file.

#include "HighLevel/Sound/SoundController.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Transform.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SNDSound.h"
#include "LowLevel/Sound/SoundBank.h"
#include "LowLevel/Sound/SoundKernel.h"
#include "HighLevel/Object/ObjectTesting.h"
#include "Support/DecodedSizeBound.h"
#include "Support/LogCapture.h"
#include "Support/VorbisEncoder.h"

namespace Veldra::EngineCore {
namespace {

using SoundTesting::SoundKernel;
using Testing::InChildProcess;

// Plays a short tone through a SoundController and checks both its own answers and the state of
// the OpenAL source behind the channel. Each test runs in a child process and builds a Stage,
// which owns the kernel, bank and object. Playback takes real time, so tests poll with WaitUntil,
// and since the controller drops a finished sound only in RunOneFrame, they wait on the device
// first and run the frame after. Effects use channels from 8 up, above the eight stream slots. The
// record tests load hand-written files, and the last one measures the wave file that was played.
template <typename Condition>
bool WaitUntil(Condition fCondition) {
  auto const tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!fCondition()) {
    // The condition is tested before the clock, so one that already holds succeeds without a
    // sleep; after ten seconds the caller gets false instead of a hang.
    if (std::chrono::steady_clock::now() > tEnd) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// A kernel, a bank "Bank" holding a short tone under the identifiers asked, and an object whose
// controller plays from it.
struct Stage {
  explicit Stage(std::vector<unsigned int> const& aIDs, std::string const& sOutput = Testing::NullOutputConfig(),
                 double fSeconds = 0.05)
      : oKernel(sOutput) {
    // The pointers stay null when the kernel did not start, so IsReady answers false and the
    // destructor has nothing to release.
    if (!oKernel.bStarted) return;
    // One channel at 44100 samples a second: the default 0.05 seconds make 2205 samples.
    std::vector<short> aTone = Testing::SineSamples(static_cast<unsigned int>(fSeconds * 44100), 1, 44100, 440.0, 10000.0);
    // Has to be written before the factory is asked for "Tone", which it finds by this file.
    oKernel.WriteResource("Sounds/Tone.snd", SoundTesting::WavImage(aTone, 44100));
    pSound = static_cast<SNDSound*>(oKernel.Factory().GetResource(Resource::kTypeSound, "Tone"));
    pBank = static_cast<SoundBank*>(oKernel.Factory().CreatePersistantResource(Resource::kTypeSoundBank, "Bank"));
    // All identifiers share the one sound; those not asked for have none.
    for (unsigned int iID : aIDs) pBank->SetSound(iID, pSound);
    pObject = oKernel.oKernel.GetObjectFactory()->CreateObject(0u, 0u);
    pObject->CreateSoundController();
    pController = pObject->GetSoundController();
    pController->SetSoundBank(pBank);
  }
  // Releases from user to used: the object with its controller, then the bank, then the sound. The
  // kernel is a member, so it is destroyed after this body and is still there for the releases.
  ~Stage() {
    if (pObject) pObject->Release();
    if (pBank) pBank->Release();
    if (pSound) pSound->Release();
  }
  bool IsReady() const { return oKernel.bStarted && pSound && pSound->GetSample() && pBank && pController; }

  SoundKernel oKernel;
  SNDSound* pSound = nullptr;
  SoundBank* pBank = nullptr;
  Object* pObject = nullptr;
  SoundController* pController = nullptr;
};

// Starts at 8 to leave out the stream slots.
int PlayingSources(SNDDevice& o) {
  int iCount = 0;
  for (int i = 8; i < 64; ++i) iCount += o.IsChannelPlaying(i) ? 1 : 0;
  return iCount;
}

TEST(SoundControllerTest, PlayStartsASoundOnceAndAFinishedOneIsForgottenAtTheNextFrame) {
  InChildProcess([] {
    Stage o({2, 3, 7});
    ASSERT_TRUE(o.IsReady());
    SoundController& c = *o.pController;
    c.PlaySoundA(3, 1.0f, false, 1.0f);
    int const iChannel = c.GetSoundChannel(3);
    EXPECT_GE(iChannel, 8);
    // The second play asks for volume 0.2 while the sound is still running: it must change neither
    // the channel, nor the number of sources, nor the gain.
    c.PlaySoundA(3, 0.2f, false, 1.0f);
    EXPECT_EQ(c.GetSoundChannel(3), iChannel);
    EXPECT_EQ(PlayingSources(o.oKernel.Device()), 1);
    ALfloat fGain = 0.0f;
    alGetSourcef(SNDDevice::OpenAL_GetSourceName(iChannel), AL_GAIN, &fGain);
    EXPECT_FLOAT_EQ(fGain, 1.0f) << "the playing sound keeps its volume";
    // Listener-relative without attenuation.
    ALint iRelative = 0;
    alGetSourcei(SNDDevice::OpenAL_GetSourceName(iChannel), AL_SOURCE_RELATIVE, &iRelative);
    EXPECT_EQ(iRelative, AL_TRUE);

    // Started before the wait, so that the same frame meets one finished and one looping sound.
    c.PlaySoundA(7, 1.0f, true, 1.0f);
    // Asks the device, because the controller goes on reporting the channel until its next frame.
    ASSERT_TRUE(WaitUntil([&] { return !o.oKernel.Device().IsChannelPlaying(iChannel); }));
    EXPECT_EQ(c.GetSoundChannel(3), iChannel) << "forgotten only by the frame";
    c.RunOneFrame(0.016f);
    EXPECT_EQ(c.GetSoundChannel(3), -1);
    EXPECT_FALSE(c.IsSoundPlaying(3));
    EXPECT_GE(c.GetSoundChannel(7), 8) << "a looping sound keeps its channel";
    EXPECT_TRUE(c.IsSoundPlaying(7));
    // Paused, then played again: resumed with the new volume.
    c.PauseSound(7);
    EXPECT_TRUE(c.IsSoundPaused(7));
    // Unlike a play on a running sound, one on a paused sound takes the new volume.
    c.PlaySoundA(7, 0.5f, true, 1.0f);
    EXPECT_FALSE(c.IsSoundPaused(7));
    alGetSourcef(SNDDevice::OpenAL_GetSourceName(c.GetSoundChannel(7)), AL_GAIN, &fGain);
    EXPECT_FLOAT_EQ(fGain, 0.5f);
    c.StopSound(7);
    EXPECT_EQ(c.GetSoundChannel(7), -1);
    EXPECT_TRUE(c.Reinit());
  });
}

// A paused sound keeps its channel over the frames: resumed, it plays on from where it stood.
TEST(SoundControllerTest, APausedSoundKeepsItsChannelAndResumesWhereItStood) {
  InChildProcess([] {
    // Two seconds, so the tone does not run out during the few steps before the pause and after
    // the resume.
    Stage o({4}, Testing::NullOutputConfig(), 2.0);
    ASSERT_TRUE(o.IsReady());
    SoundController& c = *o.pController;
    c.PlaySoundA(4, 1.0f, false, 1.0f);
    int const iChannel = c.GetSoundChannel(4);
    ASSERT_GE(iChannel, 8);
    ALuint const iSource = SNDDevice::OpenAL_GetSourceName(iChannel);
    auto Offset = [&] {
      ALint iOffset = 0;
      alGetSourcei(iSource, AL_SAMPLE_OFFSET, &iOffset);
      return iOffset;
    };
    // The position must have left 0 first, or a sound restarted from the beginning would pass the
    // comparison after the resume too.
    ASSERT_TRUE(WaitUntil([&] { return Offset() > 0; }));
    c.PauseSound(4);
    ALint const iPausedAt = Offset();
    // A paused source is not playing either, so these frames check that the controller tells it
    // from a finished one.
    for (int i = 0; i < 3; ++i) c.RunOneFrame(0.016f);
    EXPECT_EQ(c.GetSoundChannel(4), iChannel);
    EXPECT_TRUE(c.IsSoundPaused(4));
    c.ResumeSound(4);
    EXPECT_TRUE(c.IsSoundPlaying(4));
    EXPECT_FALSE(c.IsSoundPaused(4));
    // Not an exact comparison, since the source may already have moved on between the resume and
    // this reading.
    EXPECT_GE(Offset(), iPausedAt);
    c.RunOneFrame(0.016f);
    EXPECT_EQ(c.GetSoundChannel(4), iChannel);
    c.StopSound(4);
  });
}

TEST(SoundControllerTest, IdentifiersPastTheBankOrWithoutASoundDoNothing) {
  InChildProcess([] {
    Stage o({2, 7});
    ASSERT_TRUE(o.IsReady());
    SoundController& c = *o.pController;
    // The bank ends at 7: 8 is the first identifier past it, and the last is the largest unsigned
    // value, where adding one to get a table size would wrap to 0.
    for (unsigned int iID : {8u, 100u, 0xFFFFFFFFu}) {
      c.PlaySoundA(iID, 1.0f, true, 1.0f);
      EXPECT_EQ(c.GetSoundChannel(iID), -1) << iID;
    }
    // Inside the bank's range, but no sound was set under it.
    c.PlaySoundA(0, 1.0f, true, 1.0f);
    EXPECT_EQ(c.GetSoundChannel(0), -1);
    EXPECT_EQ(PlayingSources(o.oKernel.Device()), 0);
    EXPECT_FALSE(c.IsSoundPlaying(0xFFFFFFFFu));
    EXPECT_EQ(c.GetSoundPlaybackProgress(50), 0.0f);
    c.SetSoundBank(nullptr);
    // This identifier has a sound in the bank, so only the missing bank keeps it silent.
    c.PlaySoundA(2, 1.0f, true, 1.0f);
    EXPECT_EQ(PlayingSources(o.oKernel.Device()), 0) << "no bank";
  });
}

// The channel table reaches the largest identifier played, which the bank's file gives: a table past
// the largest decoded size is refused before it grows, with a warning naming the bank, and the sound
// does not play; within it, it does.
TEST(SoundControllerTest, AChannelTablePastTheLargestDecodedSizeIsRefused) {
  InChildProcess([] {
    // The table needs an entry of four bytes for each identifier from 0 to 1000, so 4 * 1001 =
    // 4004 bytes.
    constexpr unsigned int kID = 1000, kTable = 4 * (kID + 1);
    Stage o({kID});
    ASSERT_TRUE(o.IsReady());
    SoundController& c = *o.pController;
    Log::SetWarningCallback(&Testing::RecordWarning);
    // 4003 is one byte short and must refuse; 4004 fits exactly. The refusal comes first because a
    // successful play would leave the table grown, and the smaller bound would then have nothing
    // to refuse.
    for (unsigned int iBound : {kTable - 1, kTable}) {
      SCOPED_TRACE(iBound);
      // Lives for one pass of the loop, so each bound is gone before the next is set.
      Testing::ScopedDecodedSizeBound oBound(iBound);
      Testing::gWarnings.clear();
      c.PlaySoundA(kID, 1.0f, true, 1.0f);
      bool const bPlays = iBound == kTable;
      EXPECT_EQ(c.GetSoundChannel(kID) >= 0, bPlays);
      EXPECT_EQ(PlayingSources(o.oKernel.Device()), bPlays ? 1 : 0);
      EXPECT_EQ(Testing::gWarnings,
                Testing::TooLargeWarnings(!bPlays, "Sound channel table", kTable, o.pBank->GetName().GetBuffer()));
    }
    Log::SetWarningCallback(nullptr);
  });
}

TEST(SoundControllerTest, WithoutAFreeSourceTheChannelStaysUnsetAndTheNextPlayTriesAgain) {
  InChildProcess([] {
    // Nine sources: the eight stream slots and a single effect source.
    Stage o({2, 7}, Testing::NullOutputConfig(9));
    ASSERT_TRUE(o.IsReady());
    SoundController& c = *o.pController;
    c.PlaySoundA(2, 1.0f, true, 1.0f);
    EXPECT_EQ(c.GetSoundChannel(2), 8);
    c.PlaySoundA(7, 1.0f, true, 1.0f);
    // The only effect source is held by the looping sound 2, so 7 gets no channel.
    EXPECT_EQ(c.GetSoundChannel(7), -1);
    c.StopSound(2);
    // Stopping gives the source back at once: this play succeeds with no frame in between.
    c.PlaySoundA(7, 1.0f, true, 1.0f);
    EXPECT_EQ(c.GetSoundChannel(7), 8);
    c.Reinit();
  });
}

TEST(SoundControllerTest, TheRecordCarriesTheAttenuationFromVersion42) {
  InChildProcess([] {
    Stage o({1});
    ASSERT_TRUE(o.IsReady());
    SoundController& c = *o.pController;
    c.EnableDistanceAttenuation(true);
    // Values that differ from a new controller's 1.0, so a field that was not loaded would show.
    c.SetAttenuationReferenceDistance(2.5f);
    c.SetAttenuationRolloffFactor(0.5f);
    File oFile;
    ASSERT_TRUE(c.Save(oFile));
    SoundController oCopy;
    oFile.Goto(0);
    ASSERT_TRUE(oCopy.Load(oFile, 42));
    // The whole record was read, with nothing left over.
    EXPECT_EQ(oFile.GetOffset(), oFile.GetLength());
    EXPECT_EQ(oCopy.GetSoundBank(), o.pBank);
    EXPECT_TRUE(oCopy.UseDistanceAttenuation());
    EXPECT_FLOAT_EQ(oCopy.GetAttenuationReferenceDistance(), 2.5f);
    EXPECT_FLOAT_EQ(oCopy.GetAttenuationRolloffFactor(), 0.5f);
    Array<ResourceRef> aRefs;
    EXPECT_TRUE(oCopy.SearchReferencedResources(Resource::kTypeAny, aRefs, false));
    EXPECT_EQ(aRefs.GetCount(), 2u) << "the bank and its sound";

    // Version 41: the bank's name alone; the settings stay a new controller's.
    File oOld;
    oOld.BeginWriteSection();
    oOld << String("Bank");
    oOld.EndWriteSection();
    oOld.Goto(0);
    SoundController oFromOld;
    // The file ends after the name, so a load that tried to read the settings would run past the
    // data.
    ASSERT_TRUE(oFromOld.Load(oOld, 41));
    EXPECT_EQ(oFromOld.GetSoundBank(), o.pBank);
    EXPECT_FALSE(oFromOld.UseDistanceAttenuation());
    EXPECT_FLOAT_EQ(oFromOld.GetAttenuationReferenceDistance(), 1.0f);
    EXPECT_FLOAT_EQ(oFromOld.GetAttenuationRolloffFactor(), 1.0f);

    SoundController oShared;
    EXPECT_FALSE(oShared.Copy(nullptr));
    ASSERT_TRUE(oShared.Copy(&c));
    EXPECT_EQ(oShared.GetSoundBank(), o.pBank);
    EXPECT_TRUE(oShared.UseDistanceAttenuation());
  });
}

// An object record of that version holding a sound controller's section: the bank's name, then (from
// version 42) the attenuation switch, reference distance and roll-off factor.
std::vector<std::uint8_t> ObjectRecord(unsigned int iVersion, std::string const& sBank, bool bSettings) {
  ObjectTesting::Bytes b;
  b.Header(0, iVersion).U32(5).U32(Object::kFlagHasSoundController);
  b.F32(1).F32(2).F32(3).F32(4).U32(0x1F0000);
  b.Vec(1.0f, 2.0f, 3.0f).F32(0.0f).F32(0.0f).F32(0.0f).F32(1.0f).Vec(2.0f, 2.0f, 2.0f).Vec(0, 0, 0);
  b.Str("").EmptySection();
  b.Open().Str(sBank);
  if (bSettings) b.U32(SoundController::kFlagDistanceAttenuation).F32(4.0f).F32(0.25f);
  b.Close();
  return b.a;
}

TEST(SoundControllerTest, ObjectRecordsBeforeVersion42KeepANewControllersSettings) {
  InChildProcess([] {
    Stage o({1});
    ASSERT_TRUE(o.IsReady());
    // The first three fields shape the record; the others are what the loaded object must show.
    struct Case {
      unsigned int iVersion;
      char const* pBank;
      bool bSettings, bController, bAttenuation;
      float fReference, fRolloff;
    };
    // In the last case the bank does not exist: the object still loads but has no controller, so
    // its two distances are not looked at.
    for (Case c : {Case{41, "Bank", false, true, false, 1.0f, 1.0f}, Case{42, "Bank", true, true, true, 4.0f, 0.25f},
                   Case{42, "Nowhere", true, false, false, 0.0f, 0.0f}}) {
      std::vector<std::uint8_t> const a = ObjectRecord(c.iVersion, c.pBank, c.bSettings);
      File oFile;
      ObjectTesting::Fill(oFile, a);
      Object* pObject = o.oKernel.oKernel.GetObjectFactory()->CreateObject(0u, 0u);
      ASSERT_TRUE(pObject->Load(oFile)) << c.iVersion;
      // Holds for the unknown bank too: the section is consumed even though its controller is
      // dropped, so whatever follows the object in a file would still be read from the right
      // place.
      EXPECT_EQ(oFile.GetOffset(), a.size()) << c.iVersion;
      SoundController* p = pObject->GetSoundController();
      ASSERT_EQ(p != nullptr, c.bController) << c.pBank;
      if (p) {
        EXPECT_EQ(p->GetSoundBank(), o.pBank);
        EXPECT_EQ(p->UseDistanceAttenuation(), c.bAttenuation) << c.iVersion;
        EXPECT_FLOAT_EQ(p->GetAttenuationReferenceDistance(), c.fReference) << c.iVersion;
        EXPECT_FLOAT_EQ(p->GetAttenuationRolloffFactor(), c.fRolloff) << c.iVersion;
      }
      pObject->Release();
    }
  });
}

// The loudest sample of the wave file in [from, to) seconds.
int PeakBetween(std::vector<short> const& a, double fFrom, double fTo) {
  // Seconds become indices at 44100 samples each, which assumes a single channel. A range past the
  // end gives 0, and samples are widened to int before abs because 32768 does not fit a short.
  int iPeak = 0;
  for (std::size_t i = static_cast<std::size_t>(fFrom * 44100); i < a.size() && i < fTo * 44100; ++i) {
    iPeak = std::max(iPeak, std::abs(static_cast<int>(a[i])));
  }
  return iPeak;
}

// With reference distance and roll-off both 1, the gain is 1 / (1 + (distance - 1)): 1 at distance
// 1, and 0.1 at distance 10.
TEST(SoundControllerTest, ASoundTenTimesFartherIsWrittenAtATenthOfItsLevel) {
  InChildProcess([] {
    Testing::TempFolder oWaveFolder;
    std::string const sWave = oWaveFolder.Path("out.wav");
    {
      // The inner block ends the stage before the file is read, so the device has closed and
      // finished writing it.
      Stage o({1}, Testing::WaveOutputConfig(sWave), 0.4);
      ASSERT_TRUE(o.IsReady());
      SoundController& c = *o.pController;
      c.EnableDistanceAttenuation(true);
      SNDDevice& oDevice = o.oKernel.Device();
      o.pObject->GetTransform().SetTranslation(0.0f, 0.0f, -1.0f, Transform::kSpaceGlobal);
      c.PlaySoundA(1, 1.0f, false, 1.0f);
      ASSERT_TRUE(WaitUntil([&] { return !oDevice.IsChannelPlaying(c.GetSoundChannel(1)); }));
      // Drops the finished sound, so the play after the move starts a new one at the new place.
      c.RunOneFrame(0.0f);
      // Leaves a silence in the file, by which the two bursts are told apart.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      o.pObject->GetTransform().SetTranslation(0.0f, 0.0f, -10.0f, Transform::kSpaceGlobal);
      c.PlaySoundA(1, 1.0f, false, 1.0f);
      ASSERT_TRUE(WaitUntil([&] { return !oDevice.IsChannelPlaying(c.GetSoundChannel(1)); }));
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::vector<short> aWritten = Testing::ReadWaveSamples(sWave);
    // Two tones of 0.4 seconds and pauses of 0.2 and 0.1 make about 1.1 seconds, more than 44100
    // samples.
    ASSERT_GT(aWritten.size(), 44100u);
    // Find the two bursts: the first loud stretch, then the next one after a silence.
    std::size_t iFirst = 0;
    while (iFirst < aWritten.size() && std::abs(aWritten[iFirst]) < 500) ++iFirst;
    ASSERT_LT(iFirst, aWritten.size());
    double const fFirst = iFirst / 44100.0;
    // The window from 0.05 to 0.3 seconds lies well inside the 0.4 second tone, away from its
    // start and end.
    int const iNear = PeakBetween(aWritten, fFirst + 0.05, fFirst + 0.3);
    // The first tone ends after 0.4 seconds and the second cannot start before 0.6, so 0.5 lands
    // in the silence. The threshold below is lower than for the first burst because this one is
    // ten times quieter.
    std::size_t iSecond = iFirst + static_cast<std::size_t>(0.5 * 44100);
    while (iSecond < aWritten.size() && std::abs(aWritten[iSecond]) < 100) ++iSecond;
    ASSERT_LT(iSecond, aWritten.size());
    double const fSecond = iSecond / 44100.0;
    int const iFar = PeakBetween(aWritten, fSecond + 0.05, fSecond + 0.3);
    // Makes sure that a real tone was measured, and keeps the divisor below from being zero.
    EXPECT_GT(iNear, 5000);
    EXPECT_NEAR(static_cast<double>(iFar) / iNear, 0.1, 0.015) << iNear << " " << iFar;
  });
}

}  // namespace
}  // namespace Veldra::EngineCore
