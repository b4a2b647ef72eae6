// The cost of one kernel frame: with no game (the main timer and the file manager), and with one
// empty running game (its frame, made current for its rendering pass, which stops at once without a
// render target: a headless kernel has none, so each pass also logs its one warning, to no file).

#include <benchmark/benchmark.h>

#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "Kernel/Kernel.h"

using namespace Veldra::EngineCore;

namespace {

void BM_KernelFrameWithoutGame(benchmark::State& state) {
  Kernel* pKernel = Kernel::GetInstance();
  pKernel->Init(Kernel::kModePlayer);
  for (auto _ : state) benchmark::DoNotOptimize(pKernel->RunOneFrame());
  pKernel->Shutdown();
}
BENCHMARK(BM_KernelFrameWithoutGame);

void BM_KernelFrameWithOneEmptyRunningGame(benchmark::State& state) {
  Kernel* pKernel = Kernel::GetInstance();
  pKernel->Init(Kernel::kModePlayer);
  Game* pGame = pKernel->GetGameFactory()->GetGame("Bench");
  pGame->Run();
  for (auto _ : state) benchmark::DoNotOptimize(pKernel->RunOneFrame());
  state.counters["frames"] = double(pGame->GetCurrentFrame());
  pGame->Release();
  pKernel->Shutdown();
}
BENCHMARK(BM_KernelFrameWithOneEmptyRunningGame);

}  // namespace
