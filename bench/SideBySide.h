#pragma once
// Runs the engine's way and a baseline's way of doing the same work alternately, batch by batch, in
// one benchmark, and reports the engine's time over the baseline's as the counter
// "time engine/baseline" (below 1: the engine is faster). The times are the thread's processor time,
// so that a busy machine taking the processor away favours neither side; run with repetitions
// (tools/bench.sh does) and read the median.

#include <benchmark/benchmark.h>
#include <time.h>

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

}  // namespace Veldra::Bench
