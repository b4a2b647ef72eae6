#pragma once
// The camera motion-zone processor: the kernel's one front to the motion-zone worker
// (DVProcessorThread), made at kernel start not initialised. Init starts the worker; while it is not
// initialised every zone and tracker operation does nothing and answers false.

#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Core/Vector4.h"
#include "LowLevel/Video/DVProcessorThread.h"

namespace Veldra::EngineCore {

class DVProcessor {
public:
  // Tracker types 1 to 5 (see DVProcessorThread.h for their values).
  using TrackerType = unsigned char;

  // Not initialised, the worker not started.
  DVProcessor();
  // Stops the worker and waits for it.
  ~DVProcessor();
  DVProcessor(DVProcessor const&) = delete;
  DVProcessor& operator=(DVProcessor const&) = delete;

  // Starts the worker unless it runs; initialised = the worker runs; answers that.
  bool Init();
  // Asks the worker to stop (without waiting) and clears initialised; true.
  bool Shutdown();
  bool IsInitialized() const { return bInitialized; }
  // Removes every zone when initialised; true.
  bool Reset();
  // Sets the worker's paused flag, initialised or not.
  void Pause(bool bPause) { oThread.Pause(bPause); }

  // The worker's operations of the same names (DVProcessorThread.h).
  bool AddZone(String const& sName, Vector2 const& vCorner0, Vector2 const& vCorner1);
  bool RemoveZone(String const& sName);
  bool RemoveAllZones();
  bool AddZoneTracker(String const& sName, TrackerType iType);
  bool RemoveZoneTracker(String const& sName, TrackerType iType);
  bool StartZoneTracker(String const& sName, TrackerType iType);
  bool PauseZoneTracker(String const& sName, TrackerType iType);
  bool ResumeZoneTracker(String const& sName, TrackerType iType);
  bool StopZoneTracker(String const& sName, TrackerType iType);
  bool IsZoneTrackerReady(String const& sName, TrackerType iType);
  bool IsZoneTrackerStarted(String const& sName, TrackerType iType);
  bool IsZoneTrackerPaused(String const& sName, TrackerType iType);
  bool GetZoneTrackerValue(String const& sName, TrackerType iType, float& fValue);
  bool GetZoneTrackerValue(String const& sName, TrackerType iType, Vector2& vValue);
  bool GetZoneTrackerValue(String const& sName, TrackerType iType, Vector3& vValue);
  bool GetZoneTrackerValue(String const& sName, TrackerType iType, Vector4& vValue);

  // Whether the worker is paused.
  bool IsPaused() const { return oThread.IsPaused(); }
  // Whether the worker's system thread runs (it ends a little after Shutdown).
  bool IsWorkerRunning() const { return oThread.IsRunning(); }

private:
  bool bInitialized;
  DVProcessorThread oThread;
};

}  // namespace Veldra::EngineCore
