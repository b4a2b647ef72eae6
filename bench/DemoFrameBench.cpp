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
// draws, the bytes uploaded, and frames per second on either side. The calls found redundant are
// listed by name on the standard error, for whoever looks for the next saving.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "BenchGame.h"
#include "Engine/FrontEndEngineCalls.h"
#include "Engine/FrontEndWindow.h"
#include "FrameRecording.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"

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

void BM_DemoFrameAgainstItsReplay(benchmark::State& oState) {
  Bench::BenchFolder oFolder;
  if (!oFolder.IsValid()) {
    oState.SkipWithError("no work folder");
    return;
  }
  // The player's data in the work folder, and sound going nowhere.
  setenv("XDG_DATA_HOME", (oFolder.Root() + "/data").c_str(), 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  ClientCore::FrontEnd::EngineCalls const oEngine = ClientCore::FrontEnd::VoxClientEngineCalls();
  if (!oEngine.Init("")) {
    oState.SkipWithError("the engine does not start");
    return;
  }
  {
    ClientCore::FrontEnd::PlayerLoop oLoop(oEngine);
    if (!oLoop.CreatePlayerWindow(kWidth, kHeight, "Demo", false)) {
      oState.SkipWithError("no player window");
      oEngine.Shutdown();
      return;
    }
    oEngine.SetFullscreen(false);
    oEngine.SetClientType(1);
    oEngine.LoadPack("", (std::string("file://") + VOX_DEMO_PACK).c_str(), nullptr);
    Clock::time_point const oGiveUp = Clock::now() + std::chrono::minutes(3);
    bool bRunning = true;
    while (bRunning && Clock::now() < oGiveUp && !(TheGame() && TheGame()->GetCurrentFrame() >= kWarmUpFrames)) {
      bRunning = oLoop.RunOnePass();
    }
    EngineCore::Game* pGame = TheGame();
    if (!bRunning || !pGame || pGame->GetCurrentFrame() < kWarmUpFrames) {
      oState.SkipWithError("the demo does not play");
      oEngine.Shutdown();
      return;
    }

    // Two frames recorded: the first tells the analysis the state the second starts from; the
    // second is the one replayed.
    Bench::FrameRecording oRecording;
    oRecording.Start();
    oLoop.RunOnePass();
    oRecording.MarkFrame();
    oLoop.RunOnePass();
    oRecording.Stop();
    Bench::FrameRecording::Figures const oFigures = oRecording.Analyse();
    PrintRedundant(oFigures);
    if (oRecording.CountOf("SwapBuffers") != 1) {
      oState.SkipWithError("the recorded pass did not show exactly one frame");
      oEngine.Shutdown();
      return;
    }

    auto const& oGL = oRecording.Real();
    Clock::duration oEngineTime{}, oReplayTime{};
    bool bPlayed = true;
    for (auto _ : oState) {
      Clock::time_point const t0 = Clock::now();
      for (int i = 0; i < kFramesPerBatch; ++i) {
        bPlayed = oLoop.RunOnePass() && bPlayed;
        oGL.glFinish();
      }
      Clock::time_point const t1 = Clock::now();
      for (int i = 0; i < kFramesPerBatch; ++i) {
        oRecording.Replay();
        oGL.glFinish();
      }
      Clock::time_point const t2 = Clock::now();
      oEngineTime += t1 - t0;
      oReplayTime += t2 - t1;
      if (!bPlayed) {
        oState.SkipWithError("the player's loop ended");
        break;
      }
    }
    double const fFrames = double(oState.iterations()) * kFramesPerBatch;
    double const fEngine = std::chrono::duration<double>(oEngineTime).count();
    double const fReplay = std::chrono::duration<double>(oReplayTime).count();
    if (fEngine > 0 && fReplay > 0) {
      oState.counters["time engine/baseline"] = fEngine / fReplay;
      oState.counters["engine fps"] = fFrames / fEngine;
      oState.counters["replay fps"] = fFrames / fReplay;
    }
    oState.counters["calls/frame"] = double(oFigures.iCalls);
    oState.counters["state changes/frame"] = double(oFigures.iStateChanges);
    oState.counters["least calls/frame"] = double(oFigures.Least());
    oState.counters["redundant state/frame"] = double(oFigures.iRedundantStateChanges);
    oState.counters["redundant uploads/frame"] = double(oFigures.iRedundantUploads);
    oState.counters["draws/frame"] = double(oFigures.iDraws);
    oState.counters["upload kB/frame"] = double(oFigures.iUploadBytes) / 1024.0;
  }
  oEngine.Shutdown();
}
BENCHMARK(BM_DemoFrameAgainstItsReplay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
