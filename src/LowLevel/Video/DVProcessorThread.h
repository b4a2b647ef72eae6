#pragma once
// The motion-zone worker, "DVProcessorThread": named rectangles of the camera image, each with up to
// five trackers (types 1 to 5) that an analysis step is to evaluate on the captured frames. The
// engine has no analysis step, so no tracker ever becomes ready and every value stays 0. What is
// here is the bookkeeping and the schedule that such a step would plug into.
//
// The zone table is shared between the main thread (every zone operation) and the worker, and every
// access holds the lock. The worker keeps its own copy of the zones (the cache): a zone enters it
// once, when first seen, and stays in it; only ready bits and values flow back to the shared table.
// A tracker type owns bit 1 << type of each of a zone's four sets and one value:
//   1 Vector3, 2 float, 3 Vector2, 4 Vector4, 5 Vector3.

#include <atomic>

#include "LowLevel/Core/String.h"
#include "LowLevel/Core/StringHashTable.h"
#include "LowLevel/Core/Thread.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Core/Vector4.h"

namespace Veldra::EngineCore {

class DVProcessorThread : public Thread {
public:
  struct Zone {
    Vector2 vCorner0{0.0f, 0.0f};
    Vector2 vCorner1{0.0f, 0.0f};
    unsigned char iAdded = 0;  // bit sets, bit 1 << tracker type
    unsigned char iStarted = 0;
    unsigned char iPaused = 0;
    unsigned char iReady = 0;
    Vector3 vValue1{0.0f, 0.0f, 0.0f};
    float fValue2 = 0.0f;
    Vector2 vValue3{0.0f, 0.0f};
    Vector4 vValue4{0.0f, 0.0f, 0.0f, 0.0f};
    Vector3 vValue5{0.0f, 0.0f, 0.0f};
  };
  using ZoneTable = StringHashTable<Zone>;

  static constexpr unsigned char kFirstTrackerType = 1;
  static constexpr unsigned char kLastTrackerType = 5;

  // Not started, not paused.
  DVProcessorThread();
  // Requests the stop and waits for the worker in 10 ms steps, then empties the zones
  // ("DVProcessorThread::Exit", a debug line).
  ~DVProcessorThread() override;

  // Starts the worker; a worker still ending after a stop request is waited for first, so that the
  // new start is not lost. True when it runs.
  bool StartWorker();
  // The worker ends after its current pass; does not wait.
  void Stop() { bStop.store(true, std::memory_order_release); }
  // A paused worker only sleeps.
  void Pause(bool bPause) { bPaused.store(bPause, std::memory_order_release); }
  bool IsPaused() const { return bPaused.load(std::memory_order_acquire); }

  // Zones, found by name. AddZone is false when the name is taken (the zone there untouched).
  bool AddZone(String const& sName, Vector2 const& vCorner0, Vector2 const& vCorner1);
  bool RemoveZone(String const& sName);
  bool RemoveAllZones();

  // Trackers. A type outside 1 to 5 names no tracker: nothing changes and the answer is false (true
  // for StartZoneTracker). AddZoneTracker adds a tracker not added yet, cleared, and answers false
  // in every case; StartZoneTracker sets the started bit of an existing zone and answers true in
  // every case. The others answer whether the zone exists.
  bool AddZoneTracker(String const& sName, unsigned char iType);
  bool RemoveZoneTracker(String const& sName, unsigned char iType);
  bool StartZoneTracker(String const& sName, unsigned char iType);
  bool PauseZoneTracker(String const& sName, unsigned char iType);
  bool ResumeZoneTracker(String const& sName, unsigned char iType);
  bool StopZoneTracker(String const& sName, unsigned char iType);
  bool IsZoneTrackerReady(String const& sName, unsigned char iType);
  bool IsZoneTrackerStarted(String const& sName, unsigned char iType);
  bool IsZoneTrackerPaused(String const& sName, unsigned char iType);
  // The value of a ready tracker. Each overload serves the types of its value (float 2, Vector2 3,
  // Vector3 1 and 5, Vector4 4) and answers false for the others without looking the zone up.
  bool GetZoneTrackerValue(String const& sName, unsigned char iType, float& fValue);
  bool GetZoneTrackerValue(String const& sName, unsigned char iType, Vector2& vValue);
  bool GetZoneTrackerValue(String const& sName, unsigned char iType, Vector3& vValue);
  bool GetZoneTrackerValue(String const& sName, unsigned char iType, Vector4& vValue);

protected:
  // Until stopped: a pass at most every 0.15 s, a second apart (see DVProcessorThread.cpp).
  unsigned int Run() override;

private:
  // Shared zones not cached yet enter the cache.
  void UpdateCacheFromZones(ZoneTable& oCache);
  // The cache's ready bits and values go back to the shared zones that still exist.
  void UpdateZonesFromCache(ZoneTable const& oCache);
  // The zone of a tracker operation, null when the type names no tracker or the zone is missing;
  // the lock held by the caller.
  Zone* FindTrackerZone(String const& sName, unsigned char iType);
  // Sleeps up to the milliseconds, waking early on a stop request.
  void SleepUnlessStopped(unsigned int iMilliseconds) const;

  std::atomic<bool> bStop;
  std::atomic<bool> bPaused;
  float fAnalysisInterval;  // seconds
  Thread::Mutex oLock;
  ZoneTable oZones;
};

}  // namespace Veldra::EngineCore
