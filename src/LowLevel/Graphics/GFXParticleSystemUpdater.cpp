#include "LowLevel/Graphics/GFXParticleSystemUpdater.h"

#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"
#include "Platform/SystemThread.h"

namespace Veldra::EngineCore {

GFXParticleSystemUpdater::GFXParticleSystemUpdater() : bStop(false), iCount(0), iHead(0) {
  SetName("GFXParticleSystemUpdaterThread");
}

GFXParticleSystemUpdater::~GFXParticleSystemUpdater() {
  bStop.store(true, std::memory_order_release);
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
  return true;
}

void GFXParticleSystemUpdater::Flush() {
  while (IsRunning() && iCount.load(std::memory_order_acquire) != 0) Platform::SystemThread::Sleep(10);
}

unsigned int GFXParticleSystemUpdater::Run() {
  while (!bStop.load(std::memory_order_acquire)) {
    if (iCount.load(std::memory_order_acquire) == 0) {
      Platform::SystemThread::Sleep(1);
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
    Platform::SystemThread::Sleep(0);
  }
  return 0;
}

}  // namespace Veldra::EngineCore
