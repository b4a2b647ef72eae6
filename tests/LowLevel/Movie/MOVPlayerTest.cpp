// Movies played by the kernel's movie player and its thread, on the test display's device and
// OpenAL's null output: the textures they get, the open warnings, the sound reaching its stream slot,
// pause, stop and play, the thread that ends after the last movie and starts again, and a file that
// is still arriving.

#include "LowLevel/Movie/MOVPlayer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "Support/MovieAccess.h"
#include "Support/SoundOutput.h"
#include "Support/TempFolder.h"
#include "Support/TheoraEncoder.h"
#include "Support/ThreadActivity.h"
#include "Support/VorbisEncoder.h"

namespace Veldra::EngineCore {
namespace {

using Access = MOVMovieTestAccess;
using KernelTesting::CountOf;
using KernelTesting::gWarnings;
using Testing::EncodeMovie;
using Testing::MovieClip;
using Testing::SolidClip;
using Testing::YCbCr;

// This program only ever plays on the null output, chosen before OpenAL is first called.
bool const gNullOutput = (Testing::UseNullSoundOutput(), true);

// Waits up to the limit for the condition, polling every millisecond.
bool WaitFor(std::function<bool()> const& fCondition, int iMilliseconds = 3000) {
  auto const oEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(iMilliseconds);
  while (!fCondition()) {
    if (std::chrono::steady_clock::now() > oEnd) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Frame f of this clip has Y = 40 + 4f, so a picture tells which frame it is.
MovieClip RampClip(unsigned int iFrames) {
  MovieClip o;
  o.iFrames = iFrames;
  o.fPixel = [](unsigned int f, unsigned int, unsigned int) {
    return YCbCr{static_cast<unsigned char>(40 + 4 * (f % 50)), 128, 128};
  };
  return o;
}

class MOVPlayerTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    oKernel.SetWorkPath((oTemp.Path("work") + "/").c_str());
    oKernel.SetAlternativeWorkPath((oTemp.Path("alt") + "/").c_str());
    pPlayer = oKernel.GetMoviePlayer();
    ASSERT_NE(pPlayer, nullptr);
  }
  void TearDown() override {
    for (MOVMovie* pMovie : aMovies) pMovie->Release();
    File::SetOpenCacheFileCallback(nullptr, nullptr);
    KernelTest::TearDown();
  }
  void OpenDevice() {
    ASSERT_TRUE(oKernel.GetGraphicsDevice()->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
    gWarnings.clear();
  }
  // The external movie of that path, released by the fixture.
  MOVMovie* Open(std::string const& sPath) {
    MOVMovie* pMovie = pPlayer->OpenExternalMovie(sPath.c_str());
    if (pMovie) aMovies.push_back(pMovie);
    return pMovie;
  }

  Testing::TempFolder oTemp;
  MOVPlayer* pPlayer = nullptr;
  std::vector<MOVMovie*> aMovies;
};

TEST_F(MOVPlayerTest, AMovieGetsATextureOfItsSizeRaisedToPowersOfTwo) {
  OpenDevice();
  struct Case {
    unsigned int w, h;
    unsigned short iTextureWidth, iTextureHeight;
  };
  for (Case c : {Case{64, 48, 64, 64}, Case{320, 240, 512, 256}}) {
    // Each its own name: the kernel's file cache keeps what it read by path.
    std::string const sName = "clip" + std::to_string(c.w) + ".ogg";
    oTemp.Write("alt/" + sName, EncodeMovie(SolidClip({128, 128, 128}, c.w, c.h, 3)));
    MOVMovie* pMovie = Open(sName);
    ASSERT_NE(pMovie, nullptr);
    EXPECT_EQ(pMovie->GetWidth(), c.w);
    EXPECT_FLOAT_EQ(Access::FrameDuration(*pMovie), 0.04f);
    GFXTexture* pTexture = pMovie->GetTexture();
    ASSERT_NE(pTexture, nullptr);
    EXPECT_EQ(pTexture->GetWidth(), c.iTextureWidth);
    EXPECT_EQ(pTexture->GetHeight(), c.iTextureHeight);
    EXPECT_EQ(Access::PixelsSize(*pMovie), std::size_t(c.iTextureWidth) * c.iTextureHeight * pTexture->GetTexelSize());
  }
  EXPECT_EQ(gWarnings, std::vector<std::string>{});
}

// A material's movie map, or a movie overriding the base map, draws the movie's own texture.
TEST_F(MOVPlayerTest, AMovieAsAMaterialsMapOrAnOverrideBindsItsTexture) {
  OpenDevice();
  GFXDevice* pDevice = oKernel.GetGraphicsDevice();
  oTemp.Write("alt/map.ogg", EncodeMovie(SolidClip({128, 128, 128}, 64, 48, 3)));
  MOVMovie* pMovie = Open("map.ogg");
  ASSERT_NE(pMovie, nullptr);
  GFXTexture* pTexture = pMovie->GetTexture();
  ASSERT_NE(pTexture, nullptr);
  GFXMaterial* pMaterial = GFXMaterial::CreateTemporary();
  ASSERT_NE(pMaterial, nullptr);
  pMaterial->SetEffectMapMovie(pMovie);
  pMaterial->SetTextureEffectType(GFXMaterial::kTextureEffectTypeModulate);
  EXPECT_EQ(pMaterial->GetEffectMap(0.0f), pTexture);
  ASSERT_TRUE(pDevice->SetMaterial(pMaterial));
  pDevice->ResetMaterialOverrides();
  GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
  ASSERT_NE(pContext, nullptr);
  pDevice->SetupEffectTexture(1);
  EXPECT_EQ(pContext->GetStage(1).iTexture, pTexture->GetDeviceTexture());
  ASSERT_TRUE(pDevice->SetMaterialOverriddenBaseMap(pMovie, GFXMaterial::kMapTypeMovie));
  pDevice->SetupBaseTexture(0);
  EXPECT_EQ(pContext->GetStage(0).iTexture, pTexture->GetDeviceTexture());
  pDevice->ResetMaterialOverrides();
  pDevice->SetMaterial(nullptr);
  pMaterial->Release();
}

// External paths come from scripts: they stay under the alternative work path.
TEST_F(MOVPlayerTest, ExternalPathsAreCheckedBeforeTheyOpen) {
  OpenDevice();
  std::string const sClip = EncodeMovie(SolidClip({128, 128, 128}, 64, 48, 2));
  oTemp.Write("alt/x.OGG", sClip);
  oTemp.Write("alt/x.avi", sClip);
  oTemp.Write("alt/abs.ogg", sClip);
  oTemp.Write("outside.ogg", sClip);
  oTemp.Write("alt/voice.ogg", Testing::EncodeVorbis(Testing::SineSamples(4410, 1, 44100, 440.0, 8000.0), 1, 44100));
  struct Case {
    char const* pPath;
    bool bOpens;
    char const* pWarning;  // null: none
  };
  for (Case c : {Case{"x.OGG", true, nullptr},
                 Case{"x.avi", false, "3:Error while opening movie 'x.avi' : unsupported file extension."},
                 Case{"voice.ogg", false, "3:Error while opening movie 'voice.ogg'"},
                 Case{"../outside.ogg", false, "3:Error while opening movie '../outside.ogg'"},
                 Case{"/abs.ogg", false, "3:Error while opening movie '/abs.ogg'"},
                 Case{"sub/../x.OGG", false, "3:Error while opening movie 'sub/../x.OGG'"},
                 Case{"ogg", false, nullptr}, Case{"xogg", false, nullptr}}) {
    SCOPED_TRACE(c.pPath);
    gWarnings.clear();
    EXPECT_EQ(Open(c.pPath) != nullptr, c.bOpens);
    if (c.pWarning) {
      EXPECT_EQ(gWarnings, std::vector<std::string>{c.pWarning});
    } else {
      EXPECT_TRUE(gWarnings.empty());
    }
  }
}

TEST_F(MOVPlayerTest, TheMoviesSoundReachesItsStreamSlot) {
  OpenDevice();
  SNDDevice* pSound = oKernel.GetSoundDevice();
  ASSERT_TRUE(pSound->Init());
  MovieClip oClip = SolidClip({128, 128, 128}, 64, 48, 50);
  oClip.iSoundChannels = 1;
  oTemp.Write("alt/clip.ogg", EncodeMovie(oClip));
  MOVMovie* pMovie = Open("clip.ogg");
  ASSERT_NE(pMovie, nullptr);
  EXPECT_EQ(pSound->GetMovieQueuedTime(pMovie), 0.0f);
  EXPECT_TRUE(WaitFor([&] {
    pMovie->GetTexture();
    pSound->Update(Vector3(0, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0));
    return pSound->GetMovieQueuedTime(pMovie) > 0.0f;
  }));
}

// A suspended device still holds the movie's slot: the movie leaves it when it goes, so that the
// resumed device never reads a movie that is gone.
TEST_F(MOVPlayerTest, AMovieDestroyedWhileTheSoundIsSuspendedLeavesItsSlot) {
  OpenDevice();
  SNDDevice* pSound = oKernel.GetSoundDevice();
  ASSERT_TRUE(pSound->Init());
  MovieClip oClip = SolidClip({128, 128, 128}, 64, 48, 50);
  oClip.iSoundChannels = 1;
  oTemp.Write("alt/clip.ogg", EncodeMovie(oClip));
  MOVMovie* pMovie = pPlayer->OpenExternalMovie("clip.ogg");
  ASSERT_NE(pMovie, nullptr);
  ASSERT_TRUE(WaitFor([&] {
    pMovie->GetTexture();
    pSound->Update(Vector3(0, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0));
    return pSound->IsChannelPlaying(0);
  }));
  pSound->Suspend(true);
  pMovie->Release();
  pSound->Suspend(false);
  EXPECT_TRUE(pSound->Update(Vector3(0, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0)));
  EXPECT_FALSE(pSound->IsChannelPlaying(0)) << "the slot was closed";
}

TEST_F(MOVPlayerTest, PauseHoldsTheClockAndStopThenPlayRestartsAtTheFirstFrame) {
  OpenDevice();
  oTemp.Write("alt/clip.ogg", EncodeMovie(RampClip(50)));
  MOVMovie* pMovie = Open("clip.ogg");
  ASSERT_NE(pMovie, nullptr);
  ASSERT_TRUE(WaitFor([&] {
    pMovie->GetTexture();
    return pMovie->GetPlaybackCursorInSeconds() > 0.2f;
  }));

  pMovie->Pause();
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  float const fHeld = Access::PlaybackTime(*pMovie);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(Access::PlaybackTime(*pMovie), fHeld);

  pMovie->Stop();
  EXPECT_NE(pMovie->GetTexture(), nullptr);
  EXPECT_TRUE(pMovie->IsPaused());
  EXPECT_FALSE(pMovie->IsStopped());
  EXPECT_EQ(pMovie->GetPlaybackCursorInSeconds(), 0.0f);
  EXPECT_EQ(Access::PlaybackTime(*pMovie), 0.0f);

  EXPECT_TRUE(pMovie->Play());
  // The picture is held until the frame thread takes it: the first one after the rewind.
  ASSERT_TRUE(WaitFor([&] { return Access::IsFrameDecoded(*pMovie); }));
  EXPECT_FLOAT_EQ(pMovie->GetPlaybackCursorInSeconds(), 0.04f);
  EXPECT_NEAR(Access::Pixels(*pMovie)[(10 * 64 + 10) * 4], 40, 2);
}

// While its only movie is paused the thread sleeps: over a second it hardly wakes. Play wakes it at
// once, and the second it slept is not added to the movie's clock.
TEST_F(MOVPlayerTest, TheThreadSleepsWhileNoMoviePlays) {
  oTemp.Write("clip.ogg", EncodeMovie(RampClip(50)));
  MOVMovie oMovie;
  ASSERT_TRUE(Access::Open(oMovie, oTemp.Path("clip.ogg").c_str()));
  pPlayer->RegisterMovie(&oMovie);
  ASSERT_TRUE(WaitFor([&] { return Access::PlaybackTime(oMovie) > 0.0f; }));
  oMovie.Pause();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  float const fHeld = Access::PlaybackTime(oMovie);

  Testing::ThreadActivity const oIdle = Testing::WatchThreads("MOVPlayerThread", std::chrono::seconds(1));
  ASSERT_EQ(oIdle.iThreads, 1u);
  EXPECT_LT(oIdle.iVoluntarySleeps, 20u);
  EXPECT_LT(oIdle.fCpuSeconds, 0.05);
  EXPECT_EQ(Access::PlaybackTime(oMovie), fHeld);

  EXPECT_TRUE(oMovie.Play());
  ASSERT_TRUE(WaitFor([&] { return Access::PlaybackTime(oMovie) > fHeld; })) << "Play wakes the thread";
  EXPECT_LT(Access::PlaybackTime(oMovie), fHeld + 0.5f) << "the second asleep is nobody's";
  pPlayer->UnregisterMovie(&oMovie);
  EXPECT_TRUE(WaitFor([&] { return !pPlayer->IsThreadRunning(); })) << "no movie left";
}

// The thread runs while a movie is registered, ends by itself once none is, and a movie registered
// while it ends starts it again.
TEST_F(MOVPlayerTest, TheThreadEndsAfterTheLastMovieAndAMovieRegisteredAsItEndsPlays) {
  oTemp.Write("clip.ogg", EncodeMovie(RampClip(50)));
  MOVMovie oFirst, oSecond;
  ASSERT_TRUE(Access::Open(oFirst, oTemp.Path("clip.ogg").c_str()));
  ASSERT_TRUE(Access::Open(oSecond, oTemp.Path("clip.ogg").c_str()));
  MOVPlayerThread& oThread = Access::ThreadOf(*pPlayer);

  pPlayer->RegisterMovie(&oFirst);
  EXPECT_TRUE(pPlayer->IsThreadRunning());
  EXPECT_TRUE(WaitFor([&] { return Access::PlaybackTime(oFirst) > 0.0f; }));
  pPlayer->UnregisterMovie(&oFirst);
  EXPECT_TRUE(WaitFor([&] { return !pPlayer->IsThreadRunning(); })) << "no movie left";

  // Registered in the moment between the thread's decision to end and its end.
  bool bInTheMoment = false;
  for (int iTry = 0; iTry < 50 && !bInTheMoment; ++iTry) {
    pPlayer->RegisterMovie(&oFirst);
    pPlayer->UnregisterMovie(&oFirst);
    while (!Access::HasDecidedToEnd(oThread) && pPlayer->IsThreadRunning()) {
    }
    bInTheMoment = pPlayer->IsThreadRunning();
    if (bInTheMoment) {
      pPlayer->RegisterMovie(&oSecond);
    } else {
      WaitFor([&] { return !pPlayer->IsThreadRunning(); });
    }
  }
  ASSERT_TRUE(bInTheMoment);
  EXPECT_TRUE(WaitFor([&] { return Access::PlaybackTime(oSecond) > 0.05f; })) << "the second movie plays";
  EXPECT_TRUE(pPlayer->IsThreadRunning());
  pPlayer->UnregisterMovie(&oSecond);
  EXPECT_TRUE(WaitFor([&] { return !pPlayer->IsThreadRunning(); }));
}

TEST_F(MOVPlayerTest, OpeningByNameFindsTheMovieOfThePack) {
  OpenDevice();
  oTemp.Write("work/Resources/Movies/Intro.ogg", EncodeMovie(SolidClip({128, 128, 128}, 64, 48, 2)));
  MOVMovie* pMovie = pPlayer->OpenMovie("Intro");
  ASSERT_NE(pMovie, nullptr);
  aMovies.push_back(pMovie);
  EXPECT_EQ(std::string(pMovie->GetName().GetBuffer()), "Intro");
  EXPECT_TRUE(pPlayer->IsMovieRegistered(pMovie));
  EXPECT_EQ(pPlayer->OpenMovie("Missing"), nullptr);
}

// The download cache hands the movie over as it arrives: a file on the disk that grows.
struct ArrivingFile {
  std::string sRequested;  // the name the engine asks for
  std::string sOnDisk;
  std::atomic<float> fProgress{0.0f};
  unsigned int iSize = 0;
};
ArrivingFile gArriving;

bool OpenArrivingFile(String& sName, Buffer&, float& fProgress, unsigned int&, unsigned int& iSize, void*) {
  if (gArriving.sRequested != sName.GetBuffer()) return false;
  sName = gArriving.sOnDisk.c_str();
  fProgress = gArriving.fProgress.load();
  iSize = gArriving.iSize;
  return true;
}

TEST_F(MOVPlayerTest, AMovieStillArrivingDefersItsOpenAndPlaysOnceComplete) {
  OpenDevice();
  std::string const sClip = EncodeMovie(RampClip(25));
  ASSERT_GT(sClip.size(), 2048u);
  gArriving.sRequested = oTemp.Path("alt/arriving.ogg");
  gArriving.sOnDisk = oTemp.Path("cache/arriving.ogg");
  gArriving.iSize = static_cast<unsigned int>(sClip.size());
  gArriving.fProgress = 1024.0f / sClip.size();
  oTemp.Write("cache/arriving.ogg", sClip.substr(0, 1024));
  File::SetOpenCacheFileCallback(&OpenArrivingFile, nullptr);

  MOVMovie* pMovie = Open("arriving.ogg");
  ASSERT_NE(pMovie, nullptr) << "the headers are not in yet: the open waits";
  EXPECT_TRUE(Access::IsOpenDeferred(*pMovie));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(pMovie->GetTexture(), nullptr);

  oTemp.Write("cache/arriving.ogg", sClip);
  gArriving.fProgress = 1.0f;
  EXPECT_TRUE(WaitFor([&] { return pMovie->GetTexture() != nullptr; }));
  EXPECT_FALSE(Access::IsOpenDeferred(*pMovie));
  EXPECT_TRUE(WaitFor([&] {
    pMovie->GetTexture();
    return pMovie->GetPlaybackCursorInSeconds() >= 0.2f;
  })) << "it plays";
}

// No stream open yet (or no video in it): the thread leaves the movie alone, playing or waiting.
TEST(MOVPlayerThreadTest, AMovieWithoutAFrameRateIsSkipped) {
  MOVMovie oMovie;
  ASSERT_EQ(Access::FrameRate(oMovie), 0.0f);
  Access::Advance(oMovie, 0.5f);
  EXPECT_EQ(Access::PlaybackTime(oMovie), 0.0f);
  Access::SetFlag(oMovie, Access::kFlagWaiting);
  Access::Advance(oMovie, 0.5f);
  EXPECT_TRUE(oMovie.IsWaiting());
  EXPECT_EQ(Access::PlaybackTime(oMovie), 0.0f);
}

// The frame thread and the movie thread both write the flags: no change of one is lost to the other.
TEST(MOVMovieFlagsTest, FlagsWrittenByBothThreadsAreNeverLost) {
  MOVMovie oMovie;
  constexpr int kRounds = 1000000;
  std::atomic<int> iLost{0};
  std::atomic<int> iReady{0};
  auto Together = [&] {
    ++iReady;
    while (iReady.load() < 2) {
    }
  };
  std::thread oMovieThread([&] {
    Together();
    for (int i = 0; i < kRounds; ++i) {
      Access::SetFlag(oMovie, Access::kFlagWaiting);
      if (!oMovie.IsWaiting()) ++iLost;
      Access::ClearFlag(oMovie, Access::kFlagWaiting);
      if (oMovie.IsWaiting()) ++iLost;
    }
  });
  Together();
  for (int i = 0; i < kRounds; ++i) {
    oMovie.Pause();
    if (!oMovie.IsPaused()) ++iLost;
    oMovie.Play();
    if (oMovie.IsPaused()) ++iLost;
  }
  oMovieThread.join();
  EXPECT_EQ(iLost.load(), 0);
}

}  // namespace
}  // namespace Veldra::EngineCore
