/*
 * Gives instrumented code empty static functions that hold no state, so calls need no order,
 * pairing or prior Init. Arguments are still evaluated at each call. Reports that loop up to a
 * count run zero times and so never reach the null names.
 */
#pragma once
// The interface of the engine's timing and counting instrumentation. This build collects nothing:
// every operation is inert, registrations succeed and every reading is zero or null, so callers may
// instrument freely at no cost.

namespace Veldra::EngineCore {

class Profiler {
public:
  Profiler& operator=(Profiler const&) { return *this; }

  static void Init() {}
  static void Shutdown() {}
  static void BeginProfiling() {}
  static void EndProfiling() {}
  static void DumpResults() {}

  // The id and name are dropped: GetTimerCount stays 0 even after this returns true.
  static bool RegisterTimer(unsigned int, char const*) { return true; }
  static void StartTimer(unsigned int) {}
  static void StopTimer(unsigned int) {}
  static void ResetTimer(unsigned int, bool) {}
  static void ResetAllTimers(bool) {}
  // A caller that divides by this total must test it for zero first.
  static unsigned int GetProfilingTime() { return 0; }
  static unsigned int GetTimerCount() { return 0; }
  // Null for every index, so the result must be tested before it is used as text.
  static char const* GetTimerName(unsigned int) { return nullptr; }
  static float GetTimerValue(unsigned int) { return 0.0f; }
  static float GetTimerPercentage(unsigned int) { return 0.0f; }
  static float GetTimerMaxValue(unsigned int) { return 0.0f; }
  static float GetTimerMaxPercentage(unsigned int) { return 0.0f; }

  static bool RegisterCounter(unsigned int, char const*) { return true; }
  static void IncrementCounter(unsigned int, int) {}
  static void ResetCounter(unsigned int) {}
  static void ResetAllCounters() {}
  static unsigned int GetCounterCount() { return 0; }
  static char const* GetCounterName(unsigned int) { return nullptr; }
  static int GetCounterValue(unsigned int) { return 0; }
  static int GetCounterMaxValue(unsigned int) { return 0; }

  // The name is not read, so null is accepted here.
  static void IncrementNamedCounter(char const*, int) {}
  static void ResetNamedCounter(char const*) {}
  static void ResetAllNamedCounters() {}
  static void UnregisterAllNamedCounters() {}
  static unsigned int GetNamedCounterCount() { return 0; }
  static char const* GetNamedCounterNameAt(unsigned int) { return nullptr; }
  static int GetNamedCounterValueAt(unsigned int) { return 0; }
  static int GetNamedCounterMaxValueAt(unsigned int) { return 0; }
};

}  // namespace Veldra::EngineCore
