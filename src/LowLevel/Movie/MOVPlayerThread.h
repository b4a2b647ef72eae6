#pragma once
// The movie thread, "MOVPlayerThread": each pass (about a millisecond apart) advances the clock of
// every registered movie that plays and buffers and decodes its sound and picture ahead of the frame
// thread. It runs only while a movie is registered: the pass that finds the list empty ends it.
// While no listed movie plays or waits for data, it sleeps until it is woken (Wake): by a change of
// the list, a movie set playing, or the upload of a paused movie's picture that frees the way for
// the one held behind it. The time it slept is not added to any clock.
//
// The list lock is held for a whole pass; registration and removal take it from the frame thread, so
// a movie is never removed during its step. Each movie's decoder lock is only tried: a movie busy on
// the frame thread (a rewind) is skipped for that pass. The decision to end and the "active" flag that
// registration reads are one step under the list lock, so that a movie registered while the thread
// ends starts it again rather than waiting for another registration.

#include <atomic>

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Thread.h"

namespace Veldra::EngineCore {

class MOVMovie;

class MOVPlayerThread : public Thread {
public:
  MOVPlayerThread();
  // Stops the thread and waits for it in 10 ms steps, then empties the list ("MOVPlayerThread::Exit",
  // a debug line).
  ~MOVPlayerThread() override;

  // Adds the movie unless it is listed, and starts the thread when no pass is to come (waiting for a
  // thread that has decided to end to be gone first). False when the thread cannot be started.
  bool RegisterMovieAndStart(MOVMovie* pMovie);
  // The list changes alone.
  void RegisterMovie(MOVMovie* pMovie);
  void UnregisterMovie(MOVMovie* pMovie);
  bool IsMovieRegistered(MOVMovie* pMovie);
  // Has an idle thread take a pass; kept for its next wait when it is busy.
  void Wake() { oWake.Notify(); }

protected:
  unsigned int Run() override;

private:
  friend struct MOVMovieTestAccess;

  // One movie's step of a pass; dt in seconds. Answers whether the movie needs the next pass
  // without anyone waking the thread (it plays, waits for data, or was busy on the frame thread).
  static bool AdvanceMovie(MOVMovie& oMovie, float fElapsed);
  // Decodes the buffered picture when no decoded one waits for its upload (the movie's lock held).
  static void DecodeHeldFrame(MOVMovie& oMovie);

  std::atomic<bool> bStop;
  bool bActive;  // a pass is to come; guarded by the list lock
  Thread::Mutex oListLock;
  Array<MOVMovie*> aMovies;
  Thread::Signal oWake;
};

}  // namespace Veldra::EngineCore
