/*
 * Keeps a locked table of named zones with their tracker bits and values, and runs a worker loop
 * that copies new zones into a private cache, fetches a camera frame and writes ready bits and
 * values back. Callers change the added, started and paused bits in the shared table, while the
 * worker hands back only results. The lock is held just for the two copies, so callers do not wait
 * while a frame is captured. Stopping and pausing go through atomic flags, and a stopped worker
 * must have ended before it is started again or its object is destroyed.
 */
#include "LowLevel/Video/DVProcessorThread.h"

#include "Kernel/Kernel.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/Timer.h"
#include "LowLevel/Video/VIDDevice.h"
#include "Platform/SystemThread.h"

namespace Veldra::EngineCore {

namespace {

// Compared with the time since the last analysis pass. The pause after every pass is longer, so in
// practice that pause sets the pace.
constexpr float kAnalysisInterval = 0.15f;  // seconds
constexpr unsigned int kPassPause = 1000;   // milliseconds after every pass
// Long waits are cut into steps of this length, which bounds how late a stop request is noticed
// while sleeping.
constexpr unsigned int kStopStep = 10;      // milliseconds

// Type 1 gives 2 and type 5 gives 32, so all five bits fit an unsigned char and the lowest bit
// stays unused.
unsigned char TrackerBit(unsigned char iType) { return static_cast<unsigned char>(1u << iType); }

bool IsTrackerType(unsigned char iType) {
  return iType >= DVProcessorThread::kFirstTrackerType && iType <= DVProcessorThread::kLastTrackerType;
}

// Each type has its own member, so clearing one tracker leaves the values of the zone's others
// alone.
void ClearValue(DVProcessorThread::Zone& oZone, unsigned char iType) {
  switch (iType) {
    case 1: oZone.vValue1.Set(0.0f, 0.0f, 0.0f); break;
    case 2: oZone.fValue2 = 0.0f; break;
    case 3: oZone.vValue3.Set(0.0f, 0.0f); break;
    case 4: oZone.vValue4 = Vector4(0.0f); break;
    case 5: oZone.vValue5.Set(0.0f, 0.0f, 0.0f); break;
    default: break;
  }
}

}  // namespace

DVProcessorThread::DVProcessorThread() : bStop(false), bPaused(false), fAnalysisInterval(kAnalysisInterval) {
  SetName("DVProcessorThread");
}

DVProcessorThread::~DVProcessorThread() {
  // The worker uses this object's lock, table and flags, so it has to end before they are
  // destroyed; Stop alone does not wait.
  Stop();
  while (IsRunning()) Platform::SystemThread::Sleep(kStopStep);
  RemoveAllZones();
  Log::DebugMessage(kLogCategoryNone, "DVProcessorThread::Exit");
}

bool DVProcessorThread::StartWorker() {
  // A running worker counts as started only if no stop is pending. Otherwise it is about to end,
  // and the wait below lets it do so.
  if (IsRunning() && !bStop.load(std::memory_order_acquire)) return true;
  while (IsRunning()) Platform::SystemThread::Sleep(kStopStep);
  // Cleared only after the old worker has ended, which could otherwise miss its stop request, and
  // before Start, as the new Run would return at once on seeing the flag set.
  bStop.store(false, std::memory_order_release);
  return Start();
}

// Zones ----------------------------------------------------------------------------------------------

bool DVProcessorThread::AddZone(String const& sName, Vector2 const& vCorner0, Vector2 const& vCorner1) {
  Thread::MutexLock oGuard(oLock);
  if (!oZones.AddEmpty(sName)) return false;
  Zone* pZone = oZones.Get(sName);
  *pZone = Zone();
  // The corners are stored as given, neither ordered nor clipped to the image.
  pZone->vCorner0 = vCorner0;
  pZone->vCorner1 = vCorner1;
  return true;
}

bool DVProcessorThread::RemoveZone(String const& sName) {
  Thread::MutexLock oGuard(oLock);
  unsigned int iIndex = 0;
  if (!oZones.GetIndex(sName, iIndex)) return false;
  oZones.RemoveAt(iIndex);
  return true;
}

bool DVProcessorThread::RemoveAllZones() {
  Thread::MutexLock oGuard(oLock);
  oZones.RemoveAll();
  return true;
}

// Trackers -------------------------------------------------------------------------------------------

DVProcessorThread::Zone* DVProcessorThread::FindTrackerZone(String const& sName, unsigned char iType) {
  // The pointer leads into the shared table, so it is valid only while the caller keeps the lock;
  // a removal by another thread could invalidate it.
  return IsTrackerType(iType) ? oZones.Get(sName) : nullptr;
}

bool DVProcessorThread::AddZoneTracker(String const& sName, unsigned char iType) {
  Thread::MutexLock oGuard(oLock);
  Zone* pZone = FindTrackerZone(sName, iType);
  unsigned char const iBit = TrackerBit(iType);
  // Adding a tracker a second time changes nothing, so one that is already running keeps its state
  // and value.
  if (pZone && !(pZone->iAdded & iBit)) {
    pZone->iAdded |= iBit;
    // Starting and pausing do not check the added bit, so these bits may be set before the tracker
    // is added; clearing them gives it a fresh start.
    pZone->iStarted &= ~iBit;
    pZone->iPaused &= ~iBit;
    pZone->iReady &= ~iBit;
    ClearValue(*pZone, iType);
  }
  return false;
}

bool DVProcessorThread::RemoveZoneTracker(String const& sName, unsigned char iType) {
  Thread::MutexLock oGuard(oLock);
  Zone* pZone = FindTrackerZone(sName, iType);
  if (!pZone) return false;
  unsigned char const iBit = TrackerBit(iType);
  if (pZone->iAdded & iBit) {
    // Only this type's bit goes: with types 2 and 3 added the set is 12, and removing type 2
    // leaves 8.
    pZone->iAdded &= ~iBit;
    pZone->iStarted &= ~iBit;
    pZone->iPaused &= ~iBit;
    pZone->iReady &= ~iBit;
    ClearValue(*pZone, iType);
  }
  return true;
}

bool DVProcessorThread::StartZoneTracker(String const& sName, unsigned char iType) {
  Thread::MutexLock oGuard(oLock);
  // The paused bit is left as it is, so a tracker paused earlier stays paused until it is resumed
  // or stopped.
  if (Zone* pZone = FindTrackerZone(sName, iType)) pZone->iStarted |= TrackerBit(iType);
  return true;
}

bool DVProcessorThread::PauseZoneTracker(String const& sName, unsigned char iType) {
  Thread::MutexLock oGuard(oLock);
  Zone* pZone = FindTrackerZone(sName, iType);
  // Started and paused are independent bits; the started bit survives a pause, so resuming only
  // has to clear this one.
  if (pZone) pZone->iPaused |= TrackerBit(iType);
  return pZone != nullptr;
}

bool DVProcessorThread::ResumeZoneTracker(String const& sName, unsigned char iType) {
  Thread::MutexLock oGuard(oLock);
  Zone* pZone = FindTrackerZone(sName, iType);
  if (pZone) pZone->iPaused &= ~TrackerBit(iType);
  return pZone != nullptr;
}

bool DVProcessorThread::StopZoneTracker(String const& sName, unsigned char iType) {
  Thread::MutexLock oGuard(oLock);
  Zone* pZone = FindTrackerZone(sName, iType);
  if (pZone) {
    // The ready bit and the value are kept, so stopping does not erase a result; removing the
    // tracker does.
    pZone->iStarted &= ~TrackerBit(iType);
    pZone->iPaused &= ~TrackerBit(iType);
  }
  return pZone != nullptr;
}

bool DVProcessorThread::IsZoneTrackerReady(String const& sName, unsigned char iType) {
  Thread::MutexLock oGuard(oLock);
  Zone const* pZone = FindTrackerZone(sName, iType);
  return pZone && (pZone->iReady & TrackerBit(iType));
}

bool DVProcessorThread::IsZoneTrackerStarted(String const& sName, unsigned char iType) {
  Thread::MutexLock oGuard(oLock);
  Zone const* pZone = FindTrackerZone(sName, iType);
  return pZone && (pZone->iStarted & TrackerBit(iType));
}

bool DVProcessorThread::IsZoneTrackerPaused(String const& sName, unsigned char iType) {
  Thread::MutexLock oGuard(oLock);
  Zone const* pZone = FindTrackerZone(sName, iType);
  return pZone && (pZone->iPaused & TrackerBit(iType));
}

bool DVProcessorThread::GetZoneTrackerValue(String const& sName, unsigned char iType, float& fValue) {
  if (iType != 2) return false;
  Thread::MutexLock oGuard(oLock);
  Zone const* pZone = FindTrackerZone(sName, iType);
  // The ready bit and the value are read under one lock, so they belong together. On false the
  // caller's variable is untouched.
  if (!pZone || !(pZone->iReady & TrackerBit(iType))) return false;
  fValue = pZone->fValue2;
  return true;
}

bool DVProcessorThread::GetZoneTrackerValue(String const& sName, unsigned char iType, Vector2& vValue) {
  if (iType != 3) return false;
  Thread::MutexLock oGuard(oLock);
  Zone const* pZone = FindTrackerZone(sName, iType);
  if (!pZone || !(pZone->iReady & TrackerBit(iType))) return false;
  vValue = pZone->vValue3;
  return true;
}

bool DVProcessorThread::GetZoneTrackerValue(String const& sName, unsigned char iType, Vector3& vValue) {
  if (iType != 1 && iType != 5) return false;
  Thread::MutexLock oGuard(oLock);
  Zone const* pZone = FindTrackerZone(sName, iType);
  if (!pZone || !(pZone->iReady & TrackerBit(iType))) return false;
  // The check at the top leaves only types 1 and 5 here.
  vValue = iType == 1 ? pZone->vValue1 : pZone->vValue5;
  return true;
}

bool DVProcessorThread::GetZoneTrackerValue(String const& sName, unsigned char iType, Vector4& vValue) {
  if (iType != 4) return false;
  Thread::MutexLock oGuard(oLock);
  Zone const* pZone = FindTrackerZone(sName, iType);
  if (!pZone || !(pZone->iReady & TrackerBit(iType))) return false;
  vValue = pZone->vValue4;
  return true;
}

// The worker -----------------------------------------------------------------------------------------

void DVProcessorThread::SleepUnlessStopped(unsigned int iMilliseconds) const {
  // 1000 ms becomes 100 sleeps of 10 ms with a look at the stop flag before each. Other lengths
  // round up to a full step: 25 gives three sleeps.
  for (unsigned int i = 0; i < iMilliseconds && !bStop.load(std::memory_order_acquire); i += kStopStep) {
    Platform::SystemThread::Sleep(kStopStep);
  }
}

void DVProcessorThread::UpdateCacheFromZones(ZoneTable& oCache) {
  Thread::MutexLock oGuard(oLock);
  for (unsigned int i = 0; i < oZones.GetCount(); ++i) {
    String const& sName = *oZones.GetKeyAt(i);
    // The name refers into the shared table and is good only under the lock; the cache gets a copy
    // of the whole zone to use without it.
    if (!oCache.Contains(sName)) oCache.Add(sName, *oZones.GetAt(i));
  }
}

void DVProcessorThread::UpdateZonesFromCache(ZoneTable const& oCache) {
  Thread::MutexLock oGuard(oLock);
  for (unsigned int i = 0; i < oCache.GetCount(); ++i) {
    // Looked up by name again, because zones may have been added or removed since the cache was
    // filled and positions may have shifted.
    Zone* pZone = oZones.Get(*oCache.GetKeyAt(i));
    if (!pZone) continue;
    Zone const& oCached = *oCache.GetAt(i);
    // The added, started and paused bits are not written back, as callers may have changed them
    // since the zone was cached.
    pZone->iReady = oCached.iReady;
    pZone->vValue1 = oCached.vValue1;
    pZone->fValue2 = oCached.fValue2;
    pZone->vValue3 = oCached.vValue3;
    pZone->vValue4 = oCached.vValue4;
    pZone->vValue5 = oCached.vValue5;
  }
}

unsigned int DVProcessorThread::Run() {
  // The cache and the frame buffer are local to the worker, so they need no lock.
  ZoneTable oCache;
  unsigned char* pFrame = nullptr;
  unsigned int iFrameSize = 0;
  Timer oTimer;
  oTimer.Reset();
  while (!bStop.load(std::memory_order_acquire)) {
    // One pass; every early end still sleeps before the next.
    do {
      if (bPaused.load(std::memory_order_acquire)) break;
      oTimer.Update();
      // The first pass normally ends here, since the timer was reset just before the loop; zones
      // are therefore first copied about a second after the start.
      if (oTimer.GetElapsed() < fAnalysisInterval) break;
      // Reset before the camera is checked, so a pass that finds no zones or no camera also starts
      // a new interval.
      oTimer.Reset();
      UpdateCacheFromZones(oCache);
      if (oCache.IsEmpty()) break;
      VIDDevice* pCamera = Kernel::GetInstance()->GetVideoDevice();
      if (!pCamera || !pCamera->IsCapturing()) break;
      bool bImage = false;
      unsigned short iWidth = 0, iHeight = 0;
      if (pCamera->IsInitialized() && pCamera->CaptureGetImageSize(iWidth, iHeight)) {
        // Four bytes a pixel: 640 by 480 needs 1,228,800 bytes.
        unsigned int const iBytes = unsigned(iWidth) * iHeight * 4u;
        // The buffer only grows; a smaller image reuses it.
        if (iBytes > iFrameSize) {
          FreeArray(pFrame);
          // Set to 0 before allocating, so that after a failure the next pass tries again instead
          // of relying on the freed buffer's size.
          iFrameSize = 0;
          if (!AllocArray(iBytes, pFrame)) break;
          iFrameSize = iBytes;
        }
        // Sized: a capture restarted larger since the size was read answers false.
        bImage = pFrame && pCamera->CaptureGetImageData(pFrame, iFrameSize);
      }
      // An analysis step would read the frame (4 bytes a pixel) here and write the cached trackers.
      if (bImage) UpdateZonesFromCache(oCache);
    } while (false);
    // Reached after every break above, which keeps a paused or idle worker from spinning.
    SleepUnlessStopped(kPassPause);
  }
  // The loop has no other way out, so the frame buffer is freed here on every stop.
  FreeArray(pFrame);
  oCache.RemoveAll();
  return 0;
}

}  // namespace Veldra::EngineCore
