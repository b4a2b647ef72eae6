// The scene's music on the kernel's sound device (OpenAL Soft's null output, in a child process):
// cross-fades and the volume ramp read back as the channels' gains, the playlist and its section.

#include "HighLevel/Scene/SceneSoundManager.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <string>

#include "HighLevel/Scene/SceneTesting.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "LowLevel/Sound/SNDMusic.h"
#include "Support/SoundOutput.h"
#include "Support/VorbisEncoder.h"

using namespace Veldra::EngineCore;

namespace {

// Reads a channel's gain from OpenAL itself, so the tests check what reached the source and not
// what the manager believes. Gains are not negative, and a failed query writes nothing, so -1 left
// in v cannot pass for a real volume.
float Gain(int iChannel) {
  ALfloat v = -1.0f;
  alGetSourcef(SNDDevice::OpenAL_GetSourceName(iChannel), AL_GAIN, &v);
  return v;
}

// The fade and volume tests run their bodies through WithMusics. The playlist tests build managers
// of their own and never start the sound device.
class SceneSoundManagerTest : public SceneTesting::SceneTest {
protected:
  // Runs the body with the kernel's sound device started on the null output and two musics of a
  // second each, "Rain" and "Wind", listed in the scene's playlist in that order.
  void WithMusics(std::function<void(SceneSoundManager&, SNDMusic*, SNDMusic*)> const& fBody) {
    // The ASSERTs in this lambda return from the lambda alone, so a failed set-up skips the body
    // and the clean-up below it.
    Veldra::Testing::InChildProcess([&] {
      Veldra::Testing::UseSoundOutput(Veldra::Testing::NullOutputConfig());
      SNDDevice* pDevice = oKernel.GetSoundDevice();
      ASSERT_TRUE(pDevice->Init());
      // 44100 mono samples at 44100 Hz make exactly one second, the length the fade test expects
      // back from the manager.
      std::string const sOgg = Veldra::Testing::EncodeVorbis(Veldra::Testing::SineSamples(44100, 1, 44100, 441.0, 8000.0), 1, 44100);
      SNDMusic* aMusics[2] = {};
      // The loop variable is a reference to the pointer, so each music made is stored in aMusics.
      // Each gets a stream slot of its own over the same encoded data.
      for (SNDMusic*& pMusic : aMusics) {
        unsigned int iStream = 0;
        ASSERT_TRUE(pDevice->StreamOpen(iStream, sOgg.data(), static_cast<unsigned int>(sOgg.size())));
        pMusic = static_cast<SNDMusic*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMusic));
        ASSERT_NE(pMusic, nullptr);
        pMusic->SetStream(iStream, 1.0f);
      }
      SceneSoundManager& oManager = *pScene->GetSoundManager();
      oManager.AddReferencedMusic(aMusics[0]);
      oManager.AddReferencedMusic(aMusics[1]);
      // A music already listed is not added twice: three calls leave a count of 2, and index 1
      // stays Wind.
      oManager.AddReferencedMusic(aMusics[0]);
      EXPECT_EQ(oManager.GetReferencedMusicCount(), 2u);
      fBody(oManager, aMusics[0], aMusics[1]);
      // Clearing the scene drops the references of the playlist and of the playback, leaving the
      // one from creation, which the loop checks before releasing it.
      pScene->Clear();
      // Each music closes its stream slot when it goes.
      for (SNDMusic* pMusic : aMusics) {
        EXPECT_EQ(pMusic->GetRefCount(), 1u);
        pMusic->Release();
      }
      // The musics must be gone by now, since their release closes streams on this device. The
      // scene goes next, while its kernel still runs, and the null pointer keeps TearDown from
      // releasing it again.
      pDevice->Shutdown();
      pScene->Release();
      pScene = nullptr;
      oKernel.Shutdown();
    });
  }
};

TEST_F(SceneSoundManagerTest, AFadeToSilenceTakesItsTimeAndLeavesNoMusic) {
  WithMusics([](SceneSoundManager& o, SNDMusic* pRain, SNDMusic*) {
    o.SetMusicVolume(1.0f, 0.0f);
    o.SetNextMusic(0, 0.0f);
    EXPECT_EQ(o.GetCurrentMusic(), pRain);
    o.RunOneFrame(0.5f);  // the cross-fade of no length ends
    int const iChannel = 0;
    // The cast picks the const GetCurrentMusic, which answers the music heard. The plain call
    // answers the one asked for as soon as SetNextMusic returns, so the two can differ during a
    // fade.
    EXPECT_EQ(static_cast<SceneSoundManager const&>(o).GetCurrentMusic(), pRain);
    EXPECT_EQ(o.GetCurrentMusicLength(), 1.0f);
    o.RunOneFrame(0.5f);
    EXPECT_FLOAT_EQ(Gain(iChannel), 1.0f);

    // The largest unsigned index names no playlist entry, which asks for silence.
    o.SetNextMusic(static_cast<unsigned int>(-1), 2.0f);
    // A frame sets the gain from the time elapsed before it: 1 - t / 2 at t = 0, 0.5, 1 and 1.5.
    // The fifth frame finds t = 2 and ends the fade.
    float const aExpected[] = {1.0f, 0.75f, 0.5f, 0.25f};
    for (float fGain : aExpected) {
      o.RunOneFrame(0.5f);
      EXPECT_FLOAT_EQ(Gain(iChannel), fGain);
      EXPECT_EQ(static_cast<SceneSoundManager const&>(o).GetCurrentMusic(), pRain) << "heard until the fade ends";
    }
    o.RunOneFrame(0.5f);
    EXPECT_EQ(static_cast<SceneSoundManager const&>(o).GetCurrentMusic(), nullptr);
    EXPECT_FALSE(Kernel::GetInstance()->GetSoundDevice()->IsChannelPlaying(iChannel));
    EXPECT_EQ(o.GetCurrentMusicLength(), 0.0f);
  });
}

TEST_F(SceneSoundManagerTest, ACrossFadeMovesTheVolumeFromOneChannelToTheOther) {
  WithMusics([](SceneSoundManager& o, SNDMusic* pRain, SNDMusic* pWind) {
    o.SetMusicVolume(0.8f, 0.0f);
    o.SetNextMusic(0, 0.0f);
    o.RunOneFrame(0.25f);
    o.SetNextMusic(1, 1.0f);
    // The music asked for already changes nothing, whatever the time.
    o.SetNextMusicAdditional(pWind, 9.0f);
    EXPECT_EQ(o.GetCurrentMusic(), pWind);
    o.RunOneFrame(0.25f);
    o.RunOneFrame(0.25f);
    // The second frame of the fade sees t = 0.25 of 1 second, so the volume of 0.8 splits into 0.8
    // * 0.75 = 0.6 and 0.8 * 0.25 = 0.2.
    EXPECT_FLOAT_EQ(Gain(0), 0.6f);
    EXPECT_FLOAT_EQ(Gain(1), 0.2f);
    o.RunOneFrame(0.25f);
    o.RunOneFrame(0.25f);
    // Fifth frame of the fade: t has reached 1, so Rain's channel stops and its playback reference
    // is dropped.
    o.RunOneFrame(0.25f);
    EXPECT_EQ(static_cast<SceneSoundManager const&>(o).GetCurrentMusic(), pWind);
    EXPECT_FALSE(Kernel::GetInstance()->GetSoundDevice()->IsChannelPlaying(0));
    EXPECT_EQ(pRain->GetRefCount(), 2u) << "the test's and the playlist's";
  });
}

TEST_F(SceneSoundManagerTest, AskingAgainMidFadeStopsTheMusicAskedBeforeAndStartsTheFadeAfresh) {
  WithMusics([](SceneSoundManager& o, SNDMusic*, SNDMusic* pWind) {
    SNDDevice* pDevice = Kernel::GetInstance()->GetSoundDevice();
    o.SetMusicVolume(1.0f, 0.0f);
    o.SetNextMusic(0, 0.0f);
    o.RunOneFrame(0.25f);
    o.SetNextMusic(1, 1.0f);
    o.RunOneFrame(0.25f);
    o.RunOneFrame(0.25f);
    EXPECT_FLOAT_EQ(Gain(0), 0.75f);
    ASSERT_TRUE(pDevice->IsChannelPlaying(1));
    o.SetNextMusic(static_cast<unsigned int>(-1), 2.0f);
    EXPECT_FALSE(pDevice->IsChannelPlaying(1)) << "the music asked before stops at once";
    EXPECT_TRUE(pDevice->IsChannelPlaying(0)) << "the one heard fades";
    EXPECT_EQ(pWind->GetRefCount(), 2u) << "the test's and the playlist's";
    // The new fade counts from nothing: the music heard starts it at full volume.
    o.RunOneFrame(0.5f);
    // Had the old fade's time carried on, this gain would be below 1. The next frame sees t = 0.5
    // of 2 seconds, hence 0.75.
    EXPECT_FLOAT_EQ(Gain(0), 1.0f);
    o.RunOneFrame(0.5f);
    EXPECT_FLOAT_EQ(Gain(0), 0.75f);
  });
}

TEST_F(SceneSoundManagerTest, TheVolumeRampsToItsTargetAndAZeroTimeAppliesAtTheNextFrame) {
  WithMusics([](SceneSoundManager& o, SNDMusic*, SNDMusic*) {
    o.SetNextMusic(0, 0.0f);
    EXPECT_EQ(o.GetMusicVolume(), 0.0f);
    o.RunOneFrame(0.25f);
    // Unlike the cross-fade, the ramp counts the current frame's time: 0.25 of 0.5 seconds already
    // gives half the volume.
    EXPECT_FLOAT_EQ(o.GetMusicVolume(), 0.5f) << "a new scene fades in over half a second";
    o.RunOneFrame(0.25f);
    EXPECT_FLOAT_EQ(o.GetMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Gain(0), 1.0f);
    o.SetMusicVolume(0.3f, 0.0f);
    // Even with a zero time the setter leaves the volume alone; the next frame applies it, however
    // short.
    EXPECT_FLOAT_EQ(o.GetMusicVolume(), 1.0f);
    o.RunOneFrame(0.01f);
    EXPECT_FLOAT_EQ(o.GetMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(Gain(0), 0.3f);
  });
}

TEST_F(SceneSoundManagerTest, ThePlaylistSectionSkipsMusicsThatCannotBeFetched) {
  // Load looks musics up by name, so this one must stay alive under "Rain" until the section has
  // been read.
  SNDMusic* pRain = static_cast<SNDMusic*>(oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeMusic, "Rain"));
  ASSERT_NE(pRain, nullptr);
  SceneSoundManager oWritten;
  oWritten.AddReferencedMusic(pRain);
  File oOut;
  ASSERT_TRUE(oOut.OpenForSave(String(oTemp.Path("sound.bin").c_str())));
  oOut.BeginWriteSection();
  // The section holds the version, the count, then that many names. Two of the three yield no
  // music and are skipped, so the count read back is 1, not 3.
  oOut << SceneSoundManager::kFileVersion << 3u << String("Missing") << String("Rain") << String("");
  oOut.EndWriteSection();
  // Written outside the section, so reading it back intact shows that the skipped names left the
  // file position right.
  oOut << String("after");
  oOut.Close();
  File oIn;
  ASSERT_TRUE(oIn.OpenForLoad(String(oTemp.Path("sound.bin").c_str())));
  SceneSoundManager oRead;
  oIn.BeginReadSection();
  EXPECT_TRUE(oRead.Load(oIn));
  oIn.EndReadSection();
  String sAfter;
  oIn >> sAfter;
  EXPECT_TRUE(sAfter == "after") << "the section reads to its end";
  ASSERT_EQ(oRead.GetReferencedMusicCount(), 1u);
  EXPECT_EQ(oRead.GetReferencedMusicAt(0), pRain);
  // An index equal to the count answers null.
  EXPECT_EQ(oRead.GetReferencedMusicAt(1), nullptr);
  oRead.RemoveReferencedMusic(pRain);
  EXPECT_EQ(oRead.GetReferencedMusicCount(), 0u);
  pRain->Release();
}

TEST_F(SceneSoundManagerTest, ACopiedPlaylistReplacesTheOldOneWithReferencesOfItsOwn) {
  ResourceFactory* pFactory = oKernel.GetResourceFactory();
  SNDMusic* pRain = static_cast<SNDMusic*>(pFactory->CreatePersistantResource(Resource::kTypeMusic, "Rain"));
  SNDMusic* pWind = static_cast<SNDMusic*>(pFactory->CreatePersistantResource(Resource::kTypeMusic, "Wind"));
  SNDMusic* pOld = static_cast<SNDMusic*>(pFactory->CreatePersistantResource(Resource::kTypeMusic, "Old"));
  ASSERT_TRUE(pRain && pWind && pOld);
  {
    SceneSoundManager oSource, oCopy;
    oSource.AddReferencedMusic(pWind);
    oSource.AddReferencedMusic(pRain);
    oCopy.AddReferencedMusic(pOld);
    oCopy.AddReferencedMusic(pRain);
    oCopy.Copy(&oSource);
    ASSERT_EQ(oCopy.GetReferencedMusicCount(), 2u);
    EXPECT_EQ(oCopy.GetReferencedMusicAt(0), pWind);
    EXPECT_EQ(oCopy.GetReferencedMusicAt(1), pRain);
    EXPECT_EQ(pOld->GetRefCount(), 1u) << "the old playlist let go";
    EXPECT_EQ(pWind->GetRefCount(), 3u);
    // Creation, source and copy make 3. Rain was in the copy's old playlist too, so that reference
    // must be let go as the new one is taken, or the count would be 4.
    EXPECT_EQ(pRain->GetRefCount(), 3u);
    // Nothing to copy from, or itself: the playlist stays.
    oCopy.Copy(nullptr);
    // Emptying the playlist before reading from the source would lose everything here, as both are
    // the same object.
    oCopy.Copy(&oCopy);
    EXPECT_EQ(oCopy.GetReferencedMusicCount(), 2u);
    EXPECT_EQ(pRain->GetRefCount(), 3u);
    oSource.RemoveAllReferencedMusics();
    EXPECT_EQ(oCopy.GetReferencedMusicAt(1), pRain) << "the copy holds its own";
  }
  for (SNDMusic* pMusic : {pRain, pWind, pOld}) {
    EXPECT_EQ(pMusic->GetRefCount(), 1u);
    pMusic->Release();
  }
}

}  // namespace
