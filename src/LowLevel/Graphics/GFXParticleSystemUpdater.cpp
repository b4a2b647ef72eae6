#include "LowLevel/Graphics/GFXParticleSystemUpdater.h"

#include <thread>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"
#include "Platform/SystemThread.h"

namespace Veldra::EngineCore {

GFXParticleSystemUpdater::GFXParticleSystemUpdater() : bStop(false), iCount(0), iHead(0) {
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

void GFXParticleSystemUpdater::Flush() {
  while (IsRunning()) {
    ParticleSystemInfo oItem;
    bool bTaken = false;
    {
      Thread::MutexLock oGuard(oLock);
      unsigned int const n = iCount.load(std::memory_order_acquire);
      if (n == 0) return;
      // The thread reads only the head, so every item behind it is free to take: the caller works
      // from the back while the thread works from the front, and they meet in the middle. The one
      // left is the thread's, which may have started it already.
      if (n >= 2) {
        oItem = aItems[(iHead.load(std::memory_order_acquire) + n - 1) % kQueueCapacity];
        iCount.store(n - 1, std::memory_order_release);
        bTaken = true;
      }
    }
    if (!bTaken) {
      std::this_thread::yield();
    } else if (oItem.pInstance) {
      oItem.pInstance->UpdateParticlesFromUpdater(oItem.fTimeStep, oItem.pScene);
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
    ParticleSystemInfo const oItem = aItems[iHead.load(std::memory_order_acquire)];
    if (oItem.pInstance) oItem.pInstance->UpdateParticlesFromUpdater(oItem.fTimeStep, oItem.pScene);
    {
      Thread::MutexLock oGuard(oLock);
      unsigned int const n = iCount.load(std::memory_order_acquire);
      if (n != 0) {
        iHead.store((iHead.load(std::memory_order_relaxed) + 1) % kQueueCapacity, std::memory_order_release);
        iCount.store(n - 1, std::memory_order_release);
      }
    }
  }
  return 0;
}

}  // namespace Veldra::EngineCore
