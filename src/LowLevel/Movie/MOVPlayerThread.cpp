#include "LowLevel/Movie/MOVPlayerThread.h"

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Timer.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "Platform/SystemThread.h"

namespace Veldra::EngineCore {

namespace {

constexpr unsigned int kReservedMovies = 32;

}  // namespace

MOVPlayerThread::MOVPlayerThread() : bStop(false), bActive(false) {
  SetName("MOVPlayerThread");
  aMovies.Reserve(kReservedMovies);
}

MOVPlayerThread::~MOVPlayerThread() {
  bStop.store(true, std::memory_order_release);
  Wake();
  while (IsRunning()) Platform::SystemThread::Sleep(10);
  Thread::MutexLock oGuard(oListLock);
  aMovies.RemoveAll(true);
  bActive = false;
  Log::DebugMessage(kLogCategoryNone, "MOVPlayerThread::Exit");
}

bool MOVPlayerThread::RegisterMovieAndStart(MOVMovie* pMovie) {
  Thread::MutexLock oGuard(oListLock);
  aMovies.AddIfNotPresent(pMovie);
  if (bActive) {
    Wake();
    return true;
  }
  // A thread that found the list empty takes no more passes and never takes the list lock again: it
  // is only left to return.
  while (IsRunning()) Platform::SystemThread::Sleep(1);
  bStop.store(false, std::memory_order_release);
  bActive = Start();
  return bActive;
}

void MOVPlayerThread::RegisterMovie(MOVMovie* pMovie) {
  Thread::MutexLock oGuard(oListLock);
  aMovies.AddIfNotPresent(pMovie);
  Wake();
}

void MOVPlayerThread::UnregisterMovie(MOVMovie* pMovie) {
  Thread::MutexLock oGuard(oListLock);
  aMovies.Remove(pMovie);
  // A sleeping thread must see the list empty to end.
  Wake();
}

bool MOVPlayerThread::IsMovieRegistered(MOVMovie* pMovie) {
  Thread::MutexLock oGuard(oListLock);
  return aMovies.Contains(pMovie);
}

unsigned int MOVPlayerThread::Run() {
  Timer oPassTimer;
  oPassTimer.Reset();
  while (!bStop.load(std::memory_order_acquire)) {
    oPassTimer.Update();
    float const fElapsed = oPassTimer.GetElapsed();
    oPassTimer.Reset();
    bool bBusy = false;
    {
      Thread::MutexLock oGuard(oListLock);
      if (aMovies.IsEmpty()) {
        bStop.store(true, std::memory_order_release);
        bActive = false;
      }
      for (unsigned int i = 0; i < aMovies.GetCount(); ++i) bBusy |= AdvanceMovie(*aMovies[i], fElapsed);
    }
    if (bStop.load(std::memory_order_acquire)) break;
    if (bBusy) {
      Platform::SystemThread::Sleep(1);
      continue;
    }
    // Nothing plays: a wake posted since the pass above returns at once. No movie played while the
    // thread slept, so that time is nobody's.
    oWake.Wait();
    oPassTimer.Reset();
  }
  return 0;
}

bool MOVPlayerThread::AdvanceMovie(MOVMovie& oMovie, float fElapsed) {
  if (!(oMovie.fFrameRate > 0.0f)) return false;
  bool const bOgg = oMovie.iStreamKind == MOVMovie::kStreamOgg;
  if (oMovie.IsWaiting()) {
    if (!oMovie.TryLock()) return true;
    oMovie.BufferFrame();
    if (bOgg) oMovie.BufferAndDecodeAudio();
    if (bOgg && oMovie.fPlaybackTime <= oMovie.OGGStreamGetPlaybackCursorInSeconds() &&
        oMovie.OGGStreamGetBufferProgress() > 0.5f) {
      oMovie.OGGSetAudioTimeToVideoCursor();
      oMovie.ClearFlag(MOVMovie::kFlagWaiting);
    }
    oMovie.Unlock();
    return true;
  }
  // A picture buffered while the one before it still waits for its upload is held, not dropped, and
  // decoded once that upload is done: when the data ends with it (the movie pausing itself), it is
  // the clip's last picture, and a main thread slower than the clip would otherwise leave an older
  // one standing.
  if (oMovie.IsStopped()) return false;
  if (oMovie.IsPaused()) {
    // A held picture waits for the upload of the one before it, which wakes the thread. Whether a
    // picture is held is known under the lock only: a stop on the main thread clears it.
    if (oMovie.bFrameDecoded.load(std::memory_order_acquire)) return false;
    if (!oMovie.TryLock()) return true;
    DecodeHeldFrame(oMovie);
    oMovie.Unlock();
    return false;
  }
  if (!oMovie.TryLock()) return true;
  oMovie.fPlaybackTime.store(oMovie.fPlaybackTime.load() + fElapsed);
  if (bOgg) oMovie.BufferAndDecodeAudio();
  if (!oMovie.bFrameBuffered) oMovie.BufferFrame();
  DecodeHeldFrame(oMovie);
  oMovie.Unlock();
  return true;
}

void MOVPlayerThread::DecodeHeldFrame(MOVMovie& oMovie) {
  if (!oMovie.bFrameBuffered || oMovie.bFrameDecoded.load(std::memory_order_acquire)) return;
  oMovie.bFrameDecoded.store(oMovie.DecodeFrame(), std::memory_order_release);
  oMovie.bFrameBuffered = false;
}

}  // namespace Veldra::EngineCore
