// The cost of one kernel frame: with no game (the main timer and the file manager), and with one
// empty running game, saved by the engine and loaded from its file (its frame, made current for its rendering pass, which stops at once without a
// render target: a headless kernel has none, so each pass also logs its one warning, to no file).

#include <benchmark/benchmark.h>

#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "Kernel/Kernel.h"
#include "BenchGame.h"

using namespace Veldra::EngineCore;

namespace {

void BM_KernelFrameWithoutGame(benchmark::State& state) {
  Kernel* pKernel = Kernel::GetInstance();
  if (!pKernel->Init(Kernel::kModePlayer)) {
    state.SkipWithError("the kernel did not start");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(pKernel->RunOneFrame());
  pKernel->Shutdown();
}
BENCHMARK(BM_KernelFrameWithoutGame);

void BM_KernelFrameWithOneEmptyRunningGame(benchmark::State& state) {
  Veldra::Bench::BenchFolder oFolder;
  Kernel* pKernel = Kernel::GetInstance();
  if (!oFolder.IsValid() || !pKernel->Init(Kernel::kModePlayer)) {
    state.SkipWithError("no work folder or the kernel did not start");
    return;
  }
  pKernel->SetWorkPath(oFolder.WorkPath().c_str());
  Game* pGame = Veldra::Bench::LoadSavedGame("Bench");
  if (!pGame || !pGame->Run()) {
    state.SkipWithError(pGame ? "the game did not run" : "the saved game did not load");
    if (pGame) pGame->Release();
    pKernel->Shutdown();
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(pKernel->RunOneFrame());
  state.counters["frames"] = double(pGame->GetCurrentFrame());
  pGame->Release();
  pKernel->Shutdown();
}
BENCHMARK(BM_KernelFrameWithOneEmptyRunningGame);

}  // namespace
