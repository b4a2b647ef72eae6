#pragma once
// The base of every worker thread. A derived class implements Run and keeps its own stop flag: its
// owner sets the flag, then waits in 10 ms steps while IsRunning is true, and only then destroys the
// object and what the thread used. The destructor neither stops nor waits for the thread.
//
// Start creates the system thread suspended and stores its handle before resuming it, so the body
// always finds the handle set. When Run returns the thread gives its handle up, clears the running
// flag (the last thing it does with the object) and ends.

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "Platform/CriticalSection.h"

namespace Veldra::Platform {
struct ThreadHandle;
}

namespace Veldra::EngineCore {

class Thread {
public:
  // The engine's lock: recursive for its holder (it must leave as often as it entered), not fair,
  // held only for short sections. Never copied.
  class Mutex {
  public:
    Mutex() = default;
    ~Mutex() = default;
    Mutex(Mutex const&) = delete;
    Mutex& operator=(Mutex const&) = delete;

    void Lock() { oSection.Enter(); }
    void Unlock() { oSection.Leave(); }
    // Takes the lock only when no other thread holds it; never waits.
    bool TryLock() { return oSection.TryEnter(); }

  private:
    Platform::CriticalSection oSection;
  };

  // Holds a Mutex for the lifetime of a scope.
  class MutexLock {
  public:
    explicit MutexLock(Mutex& oMutex) : rMutex(oMutex) { rMutex.Lock(); }
    ~MutexLock() { rMutex.Unlock(); }
    MutexLock(MutexLock const&) = delete;
    MutexLock& operator=(MutexLock const&) = delete;

  private:
    Mutex& rMutex;
  };

  // How an idle worker sleeps until someone has work for it, rather than looking every millisecond.
  // A call made while nobody waits is kept (calls made meanwhile count as one), so that the worker's
  // next wait returns at once: a worker that looked for work, found none and is about to wait never
  // misses work posted in between. Never copied.
  class Signal {
  public:
    Signal() = default;
    ~Signal() = default;
    Signal(Signal const&) = delete;
    Signal& operator=(Signal const&) = delete;

    // Wakes the waiting thread, or the next wait.
    void Notify();
    // Returns once notified, consuming the call.
    void Wait();

  private:
    std::mutex oLock;
    std::condition_variable oCondition;
    bool bNotified = false;
  };

  static constexpr unsigned int kMaxNameLength = 63;

  Thread();
  virtual ~Thread();
  Thread(Thread const&) = delete;
  Thread& operator=(Thread const&) = delete;

  // True when the thread runs: at once when it already did (no second thread), after a successful
  // creation otherwise. False, nothing logged, when the system refuses to create the thread.
  bool Start();
  // Records the name (its first 63 characters); the system thread gets its first 15 at Start.
  void SetName(char const* pName);
  // Records the priority clamped to [-1, 1] (a NaN gives -1); nothing applies it.
  void SetPriority(float fNewPriority);

  bool IsRunning() const { return bRunning.load(std::memory_order_acquire); }
  char const* GetName() const { return aName; }
  float GetPriority() const { return fPriority; }

protected:
  // The thread's body; its result is the thread's exit code.
  virtual unsigned int Run() = 0;
  // Start without the already-running test.
  bool CreateThread();
  // Ends the calling thread with exit code 0 after giving the handle up; only from the thread itself,
  // and nothing when no handle is held.
  void ExitThread();
  bool HasHandle() const { return pHandle != nullptr; }

private:
  static unsigned int EntryPoint(void* pObject);
  // Gives the handle up and marks the thread stopped; the object may be gone right after.
  void ReleaseHandle();

  std::atomic<bool> bRunning;
  Platform::ThreadHandle* pHandle;
  float fPriority;
  char aName[kMaxNameLength + 1];
};

}  // namespace Veldra::EngineCore
