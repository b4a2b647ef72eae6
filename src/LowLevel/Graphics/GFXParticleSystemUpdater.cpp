#include "LowLevel/Graphics/GFXParticleSystemUpdater.h"

#include <chrono>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"
#include "Platform/SystemThread.h"

namespace Veldra::EngineCore {

GFXParticleSystemUpdater::GFXParticleSystemUpdater() : bStop(false), iCount(0), iHead(0) {
  SetName("GFXParticleSystemUpdaterThread");
}

GFXParticleSystemUpdater::~GFXParticleSystemUpdater() {
  bStop.store(true, std::memory_order_release);
  Wake();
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
  if (n == 0) Wake();
  return true;
}

void GFXParticleSystemUpdater::Wake() {
  // Taking the wait's lock orders this with the thread's last look at the count: it either saw the
  // new count or is waiting, and then the signal reaches it.
  { std::lock_guard<std::mutex> oGuard(oWakeLock); }
  oWake.notify_one();
}

void GFXParticleSystemUpdater::Flush() {
  while (IsRunning() && iCount.load(std::memory_order_acquire) != 0) Platform::SystemThread::Sleep(10);
}

unsigned int GFXParticleSystemUpdater::Run() {
  while (!bStop.load(std::memory_order_acquire)) {
    if (iCount.load(std::memory_order_acquire) == 0) {
      std::unique_lock<std::mutex> oWait(oWakeLock);
      oWake.wait_for(oWait, std::chrono::milliseconds(1), [this] {
        return iCount.load(std::memory_order_acquire) != 0 || bStop.load(std::memory_order_acquire);
      });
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
