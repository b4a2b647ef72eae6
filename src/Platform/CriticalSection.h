#pragma once
// The platform's re-entrant lock. A thread that holds it may take it again (the engine's locks nest,
// as Windows critical sections do); each Enter is matched by one Leave.

namespace Veldra::Platform {

class CriticalSection {
public:
  CriticalSection();
  ~CriticalSection();
  CriticalSection(CriticalSection const&) = delete;
  CriticalSection& operator=(CriticalSection const&) = delete;

  void Enter();
  void Leave();
  // Takes the lock only when no other thread holds it; never waits.
  bool TryEnter();

private:
  // Opaque storage for the system lock, so that no system header reaches engine headers.
  alignas(8) unsigned char aStorage[40];
};

// Holds a critical section for the lifetime of a scope.
class CriticalSectionLock {
public:
  explicit CriticalSectionLock(CriticalSection& oLock) : rLock(oLock) { rLock.Enter(); }
  ~CriticalSectionLock() { rLock.Leave(); }
  CriticalSectionLock(CriticalSectionLock const&) = delete;
  CriticalSectionLock& operator=(CriticalSectionLock const&) = delete;

private:
  CriticalSection& rLock;
};

}  // namespace Veldra::Platform
