/*
 * Passes zone and tracker calls on to the worker thread it owns, behind one flag that Init sets
 * and Shutdown clears. The flag is tested first in each forwarded call, so while it is clear the
 * worker's lock is not taken and output arguments keep their values. The flag is a plain bool
 * without a lock of its own, so the calls that read and write it belong on one thread.
 */
#include "LowLevel/Video/DVProcessor.h"

namespace Veldra::EngineCore {

DVProcessor::DVProcessor() : bInitialized(false) {}

// This only requests the stop; the wait happens in the destructor of oThread, which runs right
// after this body.
DVProcessor::~DVProcessor() { oThread.Stop(); }

bool DVProcessor::Init() {
  // After a recent Shutdown this can block until the old worker has ended. A failed start leaves
  // the flag clear and the operations switched off.
  bInitialized = oThread.StartWorker();
  return bInitialized;
}

bool DVProcessor::Shutdown() {
  if (bInitialized) {
    // The zones stay in the worker's table and are there again after the next Init. To drop them,
    // call Reset before Shutdown, as it does nothing afterwards.
    oThread.Stop();
    bInitialized = false;
  }
  return true;
}

bool DVProcessor::Reset() {
  if (bInitialized) oThread.RemoveAllZones();
  return true;
}

bool DVProcessor::AddZone(String const& sName, Vector2 const& vCorner0, Vector2 const& vCorner1) {
  return bInitialized && oThread.AddZone(sName, vCorner0, vCorner1);
}

bool DVProcessor::RemoveZone(String const& sName) { return bInitialized && oThread.RemoveZone(sName); }

bool DVProcessor::RemoveAllZones() { return bInitialized && oThread.RemoveAllZones(); }

bool DVProcessor::AddZoneTracker(String const& sName, TrackerType iType) {
  return bInitialized && oThread.AddZoneTracker(sName, iType);
}

bool DVProcessor::RemoveZoneTracker(String const& sName, TrackerType iType) {
  return bInitialized && oThread.RemoveZoneTracker(sName, iType);
}

bool DVProcessor::StartZoneTracker(String const& sName, TrackerType iType) {
  // False can only mean not initialised here, because the worker's method answers true even for an
  // unknown zone.
  return bInitialized && oThread.StartZoneTracker(sName, iType);
}

bool DVProcessor::PauseZoneTracker(String const& sName, TrackerType iType) {
  return bInitialized && oThread.PauseZoneTracker(sName, iType);
}

bool DVProcessor::ResumeZoneTracker(String const& sName, TrackerType iType) {
  return bInitialized && oThread.ResumeZoneTracker(sName, iType);
}

bool DVProcessor::StopZoneTracker(String const& sName, TrackerType iType) {
  return bInitialized && oThread.StopZoneTracker(sName, iType);
}

bool DVProcessor::IsZoneTrackerReady(String const& sName, TrackerType iType) {
  return bInitialized && oThread.IsZoneTrackerReady(sName, iType);
}

bool DVProcessor::IsZoneTrackerStarted(String const& sName, TrackerType iType) {
  return bInitialized && oThread.IsZoneTrackerStarted(sName, iType);
}

bool DVProcessor::IsZoneTrackerPaused(String const& sName, TrackerType iType) {
  return bInitialized && oThread.IsZoneTrackerPaused(sName, iType);
}

bool DVProcessor::GetZoneTrackerValue(String const& sName, TrackerType iType, float& fValue) {
  return bInitialized && oThread.GetZoneTrackerValue(sName, iType, fValue);
}

bool DVProcessor::GetZoneTrackerValue(String const& sName, TrackerType iType, Vector2& vValue) {
  return bInitialized && oThread.GetZoneTrackerValue(sName, iType, vValue);
}

bool DVProcessor::GetZoneTrackerValue(String const& sName, TrackerType iType, Vector3& vValue) {
  return bInitialized && oThread.GetZoneTrackerValue(sName, iType, vValue);
}

bool DVProcessor::GetZoneTrackerValue(String const& sName, TrackerType iType, Vector4& vValue) {
  return bInitialized && oThread.GetZoneTrackerValue(sName, iType, vValue);
}

}  // namespace Veldra::EngineCore
