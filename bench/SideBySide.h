#pragma once
// Runs the engine's way and a baseline's way of doing the same work alternately, batch by batch, in
// one benchmark, and reports the engine's time over the baseline's as the counter
// "time engine/baseline" (below 1: the engine is faster). The times are the thread's processor time,
// so that a busy machine taking the processor away favours neither side; run with repetitions
// (tools/bench.sh does) and read the median.

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>

namespace Veldra::Bench {

inline double ThreadSeconds() {
  timespec oNow;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &oNow);
  return double(oNow.tv_sec) + double(oNow.tv_nsec) * 1e-9;
}

// Each operation does one batch of the work and answers false when it failed.
template <typename Engine, typename Baseline>
void SideBySide(benchmark::State& oState, Engine&& oEngine, Baseline&& oBaseline) {
  double fEngine = 0, fBaseline = 0;
  for (auto _ : oState) {
    double t0 = ThreadSeconds();
    bool bEngine = oEngine();
    double t1 = ThreadSeconds();
    bool bBaseline = oBaseline();
    double t2 = ThreadSeconds();
    fEngine += t1 - t0;
    fBaseline += t2 - t1;
    if (!bEngine || !bBaseline) {
      oState.SkipWithError(bEngine ? "the baseline failed" : "the engine failed");
      return;
    }
  }
  if (fBaseline > 0) oState.counters["time engine/baseline"] = fEngine / fBaseline;
}

// Frames drawn by the engine and by a plain OpenGL loop, alternately, timed by the wall clock (llvmpipe
// draws on threads of its own); each operation ends its frame with glFinish and answers false when it
// failed. oAfterBaseline runs untimed after each loop frame, to put OpenGL back as the engine left it.
// The counter "speed engine/baseline" is the loop's time over the engine's (above 1: the engine is
// faster).
template <typename Engine, typename Baseline, typename After>
void SideBySideFrames(benchmark::State& oState, Engine&& oEngine, Baseline&& oBaseline, After&& oAfterBaseline) {
  using Clock = std::chrono::steady_clock;
  Clock::duration oEngineTime{}, oBaselineTime{};
  for (auto _ : oState) {
    Clock::time_point t0 = Clock::now();
    bool const bEngine = oEngine();
    Clock::time_point t1 = Clock::now();
    bool const bBaseline = oBaseline();
    Clock::time_point t2 = Clock::now();
    oAfterBaseline();
    oEngineTime += t1 - t0;
    oBaselineTime += t2 - t1;
    if (!bEngine || !bBaseline) {
      oState.SkipWithError("a frame was not drawn");
      return;
    }
  }
  if (oEngineTime.count() > 0) {
    oState.counters["speed engine/baseline"] = double(oBaselineTime.count()) / double(oEngineTime.count());
  }
}

}  // namespace Veldra::Bench
