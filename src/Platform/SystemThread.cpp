/*
 * Runs a thread behind a gate: CreateSuspended starts it at once, but ThreadStart waits on a
 * condition variable until Resume or Close sets a flag under the gate lock. Creator and thread
 * each hold one reference to the handle, and Close must be the creator side's last use of it.
 * Sleep and ExitCurrent act on the calling thread and need no handle.
 */
#include "Platform/SystemThread.h"

#include <errno.h>
#include <pthread.h>
#include <stdint.h>
#include <string.h>
#include <time.h>

#include <atomic>
#include <new>

namespace Veldra::Platform {

// Shared by the creator's handle and the new thread's start-up: whichever of the two lets go last
// destroys it, so a thread may close its own handle and the creator may close one whose thread has
// not started yet.
struct ThreadHandle {
  pthread_t oThread;
  pthread_mutex_t oGateLock;
  pthread_cond_t oGate;
  bool bResumed;
  bool bAbandoned;
  SystemThread::EntryFunction pEntry;
  void* pArgument;
  std::atomic<int> iReferences;
};

static void ReleaseHandle(ThreadHandle* pHandle) {
  // fetch_sub returns the count before the drop: of two holders the first sees 2 and leaves, the
  // second sees 1 and destroys.
  if (pHandle->iReferences.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  pthread_cond_destroy(&pHandle->oGate);
  pthread_mutex_destroy(&pHandle->oGateLock);
  delete pHandle;
}

extern "C" {
static void* ThreadStart(void* pRecord) {
  ThreadHandle* pHandle = static_cast<ThreadHandle*>(pRecord);
  pthread_mutex_lock(&pHandle->oGateLock);
  while (!pHandle->bResumed && !pHandle->bAbandoned) pthread_cond_wait(&pHandle->oGate, &pHandle->oGateLock);
  bool bRun = pHandle->bResumed;
  // Copied out before the release below, after which a Close may already have freed the handle.
  SystemThread::EntryFunction pEntry = pHandle->pEntry;
  void* pArgument = pHandle->pArgument;
  pthread_mutex_unlock(&pHandle->oGateLock);
  ReleaseHandle(pHandle);
  if (!bRun) return nullptr;
  return reinterpret_cast<void*>(static_cast<uintptr_t>(pEntry(pArgument)));
}
}

ThreadHandle* SystemThread::CreateSuspended(EntryFunction pEntry, void* pArgument, char const* pName) {
  ThreadHandle* pHandle = new (std::nothrow) ThreadHandle();
  if (!pHandle) return nullptr;
  pthread_mutex_init(&pHandle->oGateLock, nullptr);
  pthread_cond_init(&pHandle->oGate, nullptr);
  pHandle->bResumed = false;
  pHandle->bAbandoned = false;
  pHandle->pEntry = pEntry;
  pHandle->pArgument = pArgument;
  pHandle->iReferences.store(2, std::memory_order_relaxed);

  if (pthread_create(&pHandle->oThread, nullptr, ThreadStart, pHandle) != 0) {
    // No thread started, so its reference is taken back and the release below frees the handle.
    pHandle->iReferences.store(1, std::memory_order_relaxed);
    ReleaseHandle(pHandle);
    return nullptr;
  }
  if (pName && pName[0]) {
    char aShortName[kMaxNameLength + 1];
    strncpy(aShortName, pName, kMaxNameLength);
    // strncpy writes no terminator when the name has 15 characters or more.
    aShortName[kMaxNameLength] = 0;
    pthread_setname_np(pHandle->oThread, aShortName);
  }
  return pHandle;
}

void SystemThread::Resume(ThreadHandle* pHandle) {
  if (!pHandle) return;
  pthread_mutex_lock(&pHandle->oGateLock);
  pHandle->bResumed = true;
  pthread_cond_signal(&pHandle->oGate);
  pthread_mutex_unlock(&pHandle->oGateLock);
}

void SystemThread::Close(ThreadHandle* pHandle) {
  if (!pHandle) return;
  pthread_mutex_lock(&pHandle->oGateLock);
  if (!pHandle->bResumed) {
    pHandle->bAbandoned = true;
    pthread_cond_signal(&pHandle->oGate);
  }
  pthread_mutex_unlock(&pHandle->oGateLock);
  // Must precede the release, which may free the handle that holds oThread.
  pthread_detach(pHandle->oThread);
  ReleaseHandle(pHandle);
}

void SystemThread::ExitCurrent(unsigned int iExitCode) {
  pthread_exit(reinterpret_cast<void*>(static_cast<uintptr_t>(iExitCode)));
}

void SystemThread::Sleep(unsigned int iMilliseconds) {
  timespec remaining;
  remaining.tv_sec = iMilliseconds / 1000;
  // 2500 ms gives 2 s and 500000000 ns, keeping the nanoseconds below one second.
  remaining.tv_nsec = long(iMilliseconds % 1000) * 1000000L;
  // A signal ends nanosleep early with the unslept time in remaining, so the loop sleeps only the
  // rest.
  while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

}  // namespace Veldra::Platform
