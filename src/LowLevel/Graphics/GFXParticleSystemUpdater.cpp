#include "LowLevel/Graphics/GFXParticleSystemUpdater.h"

#include <chrono>
#include <thread>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"
#include "Platform/SystemThread.h"

namespace Veldra::EngineCore {

namespace {

// About the longest one emitter's step takes on a busy machine: a head still claimed past it
// belongs to a thread the scheduler has taken off the processor.
constexpr std::chrono::microseconds kHeadSpin(200);

inline void PauseProcessor() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

}  // namespace

GFXParticleSystemUpdater::GFXParticleSystemUpdater()
    : bStop(false), iCount(0), iHead(0), bHeadClaimed(false), bFlushWaiting(false) {
  SetName("GFXParticleSystemUpdaterThread");
}

GFXParticleSystemUpdater::~GFXParticleSystemUpdater() {
  bStop.store(true, std::memory_order_release);
  oWake.Notify();
  while (IsRunning()) Platform::SystemThread::Sleep(10);
  Log::DebugMessage(kLogCategoryNone, "GFXParticleSystemUpdater::Exit");
}

bool GFXParticleSystemUpdater::PushParticleSystem(GFXParticleSystemInstance* pInstance, float fTimeStep,
                                                  Scene const* pScene) {
  if (!IsRunning() && !Start()) return false;
  if (iCount.load(std::memory_order_acquire) >= kQueueCapacity) return false;
  Thread::MutexLock oGuard(oLock);
  unsigned int const n = iCount.load(std::memory_order_acquire);
  if (n >= kQueueCapacity) return false;
  ParticleSystemInfo& oItem = aItems[(iHead.load(std::memory_order_acquire) + n) % kQueueCapacity];
  oItem.pInstance = pInstance;
  oItem.pScene = pScene;
  oItem.fTimeStep = fTimeStep;
  // Publishes the item's fields with the count that covers them.
  iCount.store(n + 1, std::memory_order_release);
  // The thread may wait only on an empty ring.
  if (n == 0) oWake.Notify();
  return true;
}

bool GFXParticleSystemUpdater::ClaimHead() {
  bool bFree = false;
  if (!bHeadClaimed.compare_exchange_strong(bFree, true, std::memory_order_acq_rel)) return false;
  // The other side may have stepped and retired the head just before: nothing is left to claim.
  if (iCount.load(std::memory_order_acquire) == 0) {
    ReleaseHead();
    return false;
  }
  return true;
}

void GFXParticleSystemUpdater::ReleaseHead() {
  // Sequentially consistent with Flush's flag and look: either Flush sees the claim gone or this
  // side sees Flush waiting.
  bHeadClaimed.store(false);
  if (bFlushWaiting.load()) oHeadReleased.Notify();
}

void GFXParticleSystemUpdater::RunClaimedHead() {
  // The producer never writes the head's slot while the count covers it.
  ParticleSystemInfo const oItem = aItems[iHead.load(std::memory_order_acquire)];
  if (oItem.pInstance) oItem.pInstance->UpdateParticlesFromUpdater(oItem.fTimeStep, oItem.pScene);
  Thread::MutexLock oGuard(oLock);
  unsigned int const n = iCount.load(std::memory_order_acquire);
  if (n != 0) {
    iHead.store((iHead.load(std::memory_order_relaxed) + 1) % kQueueCapacity, std::memory_order_release);
    iCount.store(n - 1, std::memory_order_release);
  }
  ReleaseHead();
}

bool GFXParticleSystemUpdater::SpinWhileHeadClaimed() const {
  using Clock = std::chrono::steady_clock;
  Clock::time_point const tEnd = Clock::now() + kHeadSpin;
  for (unsigned int i = 1;; ++i) {
    if (!bHeadClaimed.load(std::memory_order_acquire)) return true;
    PauseProcessor();
    if (i % 64 == 0 && Clock::now() >= tEnd) return false;
  }
}

void GFXParticleSystemUpdater::Flush() {
  while (IsRunning()) {
    ParticleSystemInfo oItem;
    bool bTaken = false;
    {
      Thread::MutexLock oGuard(oLock);
      unsigned int const n = iCount.load(std::memory_order_acquire);
      if (n == 0) return;
      // Every item behind the head is free to take: the caller works from the back while the thread
      // works from the front, and they meet in the middle.
      if (n >= 2) {
        oItem = aItems[(iHead.load(std::memory_order_acquire) + n - 1) % kQueueCapacity];
        iCount.store(n - 1, std::memory_order_release);
        bTaken = true;
      }
    }
    if (bTaken) {
      if (oItem.pInstance) oItem.pInstance->UpdateParticlesFromUpdater(oItem.fTimeStep, oItem.pScene);
    } else if (ClaimHead()) {
      RunClaimedHead();
    } else if (!SpinWhileHeadClaimed()) {
      // The thread is stepping the head. Asleep rather than yielding: on a busy machine a yield can
      // hand the processor to other programs for a whole time slice.
      bFlushWaiting.store(true);
      if (bHeadClaimed.load()) oHeadReleased.Wait();
      bFlushWaiting.store(false);
    }
  }
}

unsigned int GFXParticleSystemUpdater::Run() {
  while (!bStop.load(std::memory_order_acquire)) {
    if (iCount.load(std::memory_order_acquire) == 0) {
      // A push after this look leaves its call pending, so the wait cannot miss it.
      oWake.Wait();
      continue;
    }
    if (ClaimHead()) {
      RunClaimedHead();
    } else {
      // Flush is stepping the head: it retires it in a moment.
      std::this_thread::yield();
    }
  }
  return 0;
}

}  // namespace Veldra::EngineCore
