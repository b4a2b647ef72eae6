// The frame a player sees against the driver's share of it: the demo pack (programs, shadows,
// reflections, the ocean, the bloom and the HUD all on) played in the player's window and loop at
// 1024 by 768, and, as the baseline, the GL calls of one of its frames, recorded with their data and
// replayed in a plain loop on the same context and the same GL objects. Both sides end each frame
// with glFinish, so the driver's queued work counts on both, and are timed by the wall clock (llvmpipe
// draws on threads of its own). "time engine/baseline" is the engine's frame time over the replay's;
// the goal is 1.25 or below: the engine's own work at most a quarter of what the driver needs for the
// same picture.
//
// Beside it: the frame's GL calls, those that change state, and the least the picture needs (the
// calls less those that set what is already set and uploads of what an object already holds), the
// draws, the bytes uploaded, frames per second and the main thread's processor time on either side.
// "time least/replay" is the replay without the redundant calls over the whole replay: what the
// driver would save if they went. The calls found redundant are listed by name on the standard
// error, and VOX_BENCH_GL_TRACE=<file> writes the replayed frame's calls there, a line each, for
// whoever looks for the next saving.
//
// The second case plays the demo with one setting changed at a time (shadows, their cascades,
// the bloom, the ocean's grid, the mirror's reflection, the window's size) and prints frames per
// second and the frame's time, the figures docs/Performance.md quotes.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "Engine/FrontEndEngineCalls.h"
#include "Engine/FrontEndWindow.h"
#include "FrameRecording.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneObjectIterator.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "SideBySide.h"

namespace {

using namespace Veldra;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// The frames that make what the scene needs the first time it is drawn (programs, reflection and
// shadow images, the HUD's textures) before anything is measured.
constexpr unsigned int kWarmUpFrames = 40;
constexpr int kFramesPerBatch = 3;

EngineCore::Game* TheGame() {
  EngineCore::GameFactory* pFactory = EngineCore::Kernel::GetInstance()->GetGameFactory();
  return pFactory && pFactory->GetGameCount() > 0 ? pFactory->GetGameAt(0) : nullptr;
}

void PrintRedundant(Bench::FrameRecording::Figures const& o) {
  static bool bPrinted = false;
  if (bPrinted) return;
  bPrinted = true;
  std::fprintf(stderr, "DemoFrameBench: %ld calls, %ld state changes (%ld redundant), %ld uploads (%ld redundant)\n",
               o.iCalls, o.iStateChanges, o.iRedundantStateChanges, o.iUploads, o.iRedundantUploads);
  for (auto const& [sName, n] : o.oRedundantByName) std::fprintf(stderr, "  redundant %-32s %ld\n", sName.c_str(), n);
  for (auto const& [sName, n] : o.oCallsByName) std::fprintf(stderr, "  calls %-36s %ld\n", sName.c_str(), n);
  for (auto const& [sName, n] : o.oUnfaithful) std::fprintf(stderr, "  not replayed as made: %s %ld\n", sName.c_str(), n);
}

// The engine started, the demo loaded into the player's window at that size and played past its
// first frames; Failure() says what went wrong when it did not.
class PlayedDemo {
public:
  PlayedDemo(int iWidth, int iHeight) : oEngine(ClientCore::FrontEnd::VoxClientEngineCalls()) {
    if (!oFolder.IsValid()) {
      sFailure = "no work folder";
      return;
    }
    // The player's data in the work folder, and sound going nowhere.
    setenv("XDG_DATA_HOME", (oFolder.Root() + "/data").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    if (!oEngine.Init("")) {
      sFailure = "the engine does not start";
      return;
    }
    bStarted = true;
    pLoop = std::make_unique<ClientCore::FrontEnd::PlayerLoop>(oEngine);
    if (!pLoop->CreatePlayerWindow(iWidth, iHeight, "Demo", false)) {
      sFailure = "no player window";
      return;
    }
    oEngine.SetFullscreen(false);
    oEngine.SetClientType(1);
    oEngine.LoadPack("", (std::string("file://") + VOX_DEMO_PACK).c_str(), nullptr);
    Clock::time_point const oGiveUp = Clock::now() + std::chrono::minutes(3);
    bool bRunning = true;
    while (bRunning && Clock::now() < oGiveUp && !(TheGame() && TheGame()->GetCurrentFrame() >= kWarmUpFrames)) {
      bRunning = pLoop->RunOnePass();
    }
    if (!bRunning || !TheGame() || TheGame()->GetCurrentFrame() < kWarmUpFrames) sFailure = "the demo does not play";
  }
  ~PlayedDemo() {
    pLoop.reset();
    if (bStarted) oEngine.Shutdown();
  }
  PlayedDemo(PlayedDemo const&) = delete;
  PlayedDemo& operator=(PlayedDemo const&) = delete;

  std::string const& Failure() const { return sFailure; }
  ClientCore::FrontEnd::PlayerLoop& Loop() { return *pLoop; }

private:
  Bench::BenchFolder oFolder;
  ClientCore::FrontEnd::EngineCalls const oEngine;
  std::unique_ptr<ClientCore::FrontEnd::PlayerLoop> pLoop;
  bool bStarted = false;
  std::string sFailure;
};

// The frame about to be shown: the back buffer's pixels, RGBA rows from the bottom.
std::vector<unsigned char> BackBuffer(EngineCore::GLFunctionTable const& oGL, int iWidth, int iHeight) {
  std::vector<unsigned char> aPixels(std::size_t(iWidth) * std::size_t(iHeight) * 4);
  GLint iReadBuffer = GL_BACK, iPackBuffer = 0, iFramebuffer = 0;
  oGL.glGetIntegerv(GL_READ_BUFFER, &iReadBuffer);
  oGL.glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING_ARB, &iPackBuffer);
  oGL.glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &iFramebuffer);
  if (iPackBuffer && oGL.glBindBufferARB) oGL.glBindBufferARB(GL_PIXEL_PACK_BUFFER_ARB, 0);
  if (iFramebuffer && oGL.glBindFramebufferEXT) oGL.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  oGL.glReadBuffer(GL_BACK);
  oGL.glReadPixels(0, 0, iWidth, iHeight, GL_RGBA, GL_UNSIGNED_BYTE, aPixels.data());
  oGL.glReadBuffer(GLenum(iReadBuffer));
  if (iFramebuffer && oGL.glBindFramebufferEXT) oGL.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, GLuint(iFramebuffer));
  if (iPackBuffer && oGL.glBindBufferARB) oGL.glBindBufferARB(GL_PIXEL_PACK_BUFFER_ARB, GLuint(iPackBuffer));
  return aPixels;
}

// The share of pixels (in percent) that differ between the frame the engine drew while recorded
// and the replay's; below 0 when the replay raised an OpenGL error or there is no picture to compare.
// A few percent differ, on what moves: the replay starts from the objects as the recorded frame left
// them, so data the engine sends once and keeps (a label's text, a moving mesh, a program's
// parameters unchanged since the frame before) is a frame later in the replay. The work is the same.
// VOX_BENCH_PICTURES=<prefix> keeps both pictures as <prefix>-engine.ppm and <prefix>-replay.ppm.
double ReplayedPictureDifference(Bench::FrameRecording const& oRecording, std::vector<unsigned char> const& aShown,
                                 int iWidth, int iHeight) {
  auto const& oGL = oRecording.Real();
  // A picture of one colour would make the comparison say nothing.
  std::size_t iOther = 0;
  for (std::size_t i = 4; i < aShown.size(); i += 4) iOther += std::memcmp(&aShown[i], &aShown[0], 3) != 0;
  if (aShown.empty() || iOther < aShown.size() / 40) {
    std::fprintf(stderr, "DemoFrameBench: the engine's frame is nearly of one colour\n");
    return -1;
  }
  while (oGL.glGetError() != GL_NO_ERROR) {
  }
  std::vector<unsigned char> aReplayed;
  oRecording.Replay([&] { aReplayed = BackBuffer(oGL, iWidth, iHeight); });
  oGL.glFinish();
  if (GLenum iError = oGL.glGetError(); iError != GL_NO_ERROR) {
    std::fprintf(stderr, "DemoFrameBench: the replay raised OpenGL error %#x\n", iError);
    return -1;
  }
  if (aReplayed.size() != aShown.size()) return -1;
  if (char const* pKeep = std::getenv("VOX_BENCH_PICTURES")) {
    for (int k = 0; k < 2; ++k) {
      std::vector<unsigned char> const& a = k ? aReplayed : aShown;
      if (std::FILE* f = std::fopen((std::string(pKeep) + (k ? "-replay.ppm" : "-engine.ppm")).c_str(), "wb")) {
        std::fprintf(f, "P6 %d %d 255\n", iWidth, iHeight);
        for (int y = iHeight - 1; y >= 0; --y)
          for (int x = 0; x < iWidth; ++x) std::fwrite(&a[(std::size_t(y) * std::size_t(iWidth) + std::size_t(x)) * 4], 1, 3, f);
        std::fclose(f);
      }
    }
  }
  std::size_t iDiffering = 0;
  for (std::size_t i = 0; i < aShown.size(); i += 4) iDiffering += std::memcmp(&aShown[i], &aReplayed[i], 3) != 0;
  return 100.0 * double(iDiffering) / double(aShown.size() / 4);
}

void BM_DemoFrameAgainstItsReplay(benchmark::State& oState) {
  PlayedDemo oDemo(kWidth, kHeight);
  if (!oDemo.Failure().empty()) {
    oState.SkipWithError(oDemo.Failure().c_str());
    return;
  }
  ClientCore::FrontEnd::PlayerLoop& oLoop = oDemo.Loop();
  {
    // Two frames recorded: the first tells the analysis the state the second starts from; the
    // second is the one replayed.
    Bench::FrameRecording oRecording;
    std::vector<unsigned char> aShown;
    oRecording.Start();
    oLoop.RunOnePass();
    oRecording.MarkFrame();
    oRecording.fBeforeSwap = [&] { aShown = BackBuffer(oRecording.Real(), kWidth, kHeight); };
    oLoop.RunOnePass();
    oRecording.Stop();
    Bench::FrameRecording::Figures const oFigures = oRecording.Analyse();
    PrintRedundant(oFigures);
    // The frame's calls, for a look at where the redundant ones come from.
    if (char const* pTrace = std::getenv("VOX_BENCH_GL_TRACE")) {
      if (std::FILE* pFile = std::fopen(pTrace, "w")) {
        oRecording.Write(pFile, oFigures);
        std::fclose(pFile);
      }
    }
    if (oRecording.CountOf("SwapBuffers") != 1) {
      oState.SkipWithError("the recorded pass did not show exactly one frame");
      return;
    }

    auto const& oGL = oRecording.Real();
    // The replay's own check: its picture against the one the engine drew in the recorded frame,
    // and no OpenGL error raised by it.
    double const fDiffering = ReplayedPictureDifference(oRecording, aShown, kWidth, kHeight);
    if (fDiffering < 0) {
      oState.SkipWithError("the replay's picture cannot be checked (see the standard error)");
      return;
    }
    Clock::duration oEngineTime{}, oReplayTime{}, oLeastTime{};
    // The main thread's own processor time on either side: what the engine and the replay loop
    // spend themselves, llvmpipe's threads apart.
    double fEngineThread = 0, fReplayThread = 0;
    bool bPlayed = true;
    for (auto _ : oState) {
      Clock::time_point const t0 = Clock::now();
      double const c0 = Bench::ThreadSeconds();
      for (int i = 0; i < kFramesPerBatch; ++i) {
        bPlayed = oLoop.RunOnePass() && bPlayed;
        oGL.glFinish();
      }
      Clock::time_point const t1 = Clock::now();
      double const c1 = Bench::ThreadSeconds();
      for (int i = 0; i < kFramesPerBatch; ++i) {
        oRecording.Replay();
        oGL.glFinish();
      }
      Clock::time_point const t2 = Clock::now();
      fEngineThread += c1 - c0;
      fReplayThread += Bench::ThreadSeconds() - c1;
      for (int i = 0; i < kFramesPerBatch; ++i) {
        oRecording.ReplayLeast(oFigures);
        oGL.glFinish();
      }
      Clock::time_point const t3 = Clock::now();
      oEngineTime += t1 - t0;
      oReplayTime += t2 - t1;
      oLeastTime += t3 - t2;
      if (!bPlayed) {
        oState.SkipWithError("the player's loop ended");
        break;
      }
    }
    double const fFrames = double(oState.iterations()) * kFramesPerBatch;
    double const fEngine = std::chrono::duration<double>(oEngineTime).count();
    double const fReplay = std::chrono::duration<double>(oReplayTime).count();
    double const fLeast = std::chrono::duration<double>(oLeastTime).count();
    if (fEngine > 0 && fReplay > 0 && fLeast > 0) {
      oState.counters["time least/replay"] = fLeast / fReplay;
      oState.counters["time engine/baseline"] = fEngine / fReplay;
      oState.counters["engine fps"] = fFrames / fEngine;
      oState.counters["replay fps"] = fFrames / fReplay;
      oState.counters["engine thread ms/frame"] = 1000.0 * fEngineThread / fFrames;
      oState.counters["replay thread ms/frame"] = 1000.0 * fReplayThread / fFrames;
    }
    oState.counters["calls/frame"] = double(oFigures.iCalls);
    oState.counters["state changes/frame"] = double(oFigures.iStateChanges);
    oState.counters["least calls/frame"] = double(oFigures.Least());
    oState.counters["redundant state/frame"] = double(oFigures.iRedundantStateChanges);
    oState.counters["redundant uploads/frame"] = double(oFigures.iRedundantUploads);
    oState.counters["draws/frame"] = double(oFigures.iDraws);
    oState.counters["upload kB/frame"] = double(oFigures.iUploadBytes) / 1024.0;
    oState.counters["replay pixels differing %"] = fDiffering;
  }
}
BENCHMARK(BM_DemoFrameAgainstItsReplay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The settings that trade picture for speed, one at a time.
enum Setting { kAllOn, kNoShadows, kOneCascade, kSmallShadowMaps, kNoBloom, kOceanGrid32, kNoOcean, kNoMirror, k800x600, k640x480 };

char const* NameOf(Setting e) {
  switch (e) {
    case kAllOn: return "everything on";
    case kNoShadows: return "no shadows";
    case kOneCascade: return "one shadow cascade";
    case kSmallShadowMaps: return "shadow maps of 128";
    case kNoBloom: return "no bloom";
    case kOceanGrid32: return "ocean grid 32";
    case kNoOcean: return "no ocean";
    case kNoMirror: return "no mirror";
    case k800x600: return "800x600";
    case k640x480: return "640x480";
  }
  return "";
}

bool Apply(Setting e) {
  EngineCore::Game* pGame = TheGame();
  EngineCore::Renderer* pRenderer = EngineCore::Kernel::GetInstance()->GetMainRenderer();
  EngineCore::Scene* pScene = pGame ? pGame->GetCurrentPlayerScene() : nullptr;
  if (!pRenderer || !pScene) return false;
  switch (e) {
    case kNoShadows: pRenderer->GetShadowManager()->Enable(false); break;
    case kOneCascade:
      // As the game option of one shadow buffer sets it.
      pRenderer->GetShadowManager()->SetShadowCascadeCount(1);
      pRenderer->GetShadowManager()->EnableCascadedShadows(false);
      break;
    case kSmallShadowMaps: pRenderer->GetShadowManager()->SetShadowMapSize(128); break;
    case kNoBloom: pScene->GetRenderSettings().SetBloomExposure(0.0f); break;
    case kOceanGrid32: {
      // Half the grid over the same water: cells twice the side.
      EngineCore::SceneOcean const& oOcean = pScene->GetOcean();
      if (!pScene->HasOcean() || oOcean.GetGridSize() <= 32) return false;
      float const fCells = float(oOcean.GetGridSize()) / 32.0f;
      return pScene->CreateOcean(32, oOcean.GetUnitSize() * fCells, oOcean.GetWavesTiling());
    }
    case kNoOcean: pScene->DestroyOcean(false); break;
    case kNoMirror: {
      EngineCore::SceneObjectIterator oIterator(pScene);
      bool bFound = false;
      for (EngineCore::Object* p = oIterator.GetFirstObject(EngineCore::Object::kTypeReflector); p; p = oIterator.GetNextObject()) {
        p->SetVisible(false);
        bFound = true;
      }
      return bFound;
    }
    default: break;
  }
  return true;
}

void BM_DemoFrameWithSetting(benchmark::State& oState) {
  Setting const e = Setting(oState.range(0));
  int const iWidth = e == k800x600 ? 800 : e == k640x480 ? 640 : kWidth;
  int const iHeight = e == k800x600 ? 600 : e == k640x480 ? 480 : kHeight;
  PlayedDemo oDemo(iWidth, iHeight);
  if (!oDemo.Failure().empty()) {
    oState.SkipWithError(oDemo.Failure().c_str());
    return;
  }
  if (!Apply(e)) {
    oState.SkipWithError("the setting does not apply to the demo");
    return;
  }
  oState.SetLabel(NameOf(e));
  auto const& oGL = EngineCore::GLFunctionTable::oTheTable;
  // The frames that make what the setting changes (maps, grids) before the timing.
  for (int i = 0; i < 5; ++i) oDemo.Loop().RunOnePass();
  Clock::duration oTime{};
  bool bPlayed = true;
  for (auto _ : oState) {
    Clock::time_point const t0 = Clock::now();
    for (int i = 0; i < kFramesPerBatch; ++i) {
      bPlayed = oDemo.Loop().RunOnePass() && bPlayed;
      oGL.glFinish();
    }
    oTime += Clock::now() - t0;
    if (!bPlayed) {
      oState.SkipWithError("the player's loop ended");
      break;
    }
  }
  double const fFrames = double(oState.iterations()) * kFramesPerBatch;
  double const fSeconds = std::chrono::duration<double>(oTime).count();
  if (fSeconds > 0) {
    oState.counters["engine fps"] = fFrames / fSeconds;
    oState.counters["frame ms"] = 1000.0 * fSeconds / fFrames;
  }
}
BENCHMARK(BM_DemoFrameWithSetting)->DenseRange(kAllOn, k640x480)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
