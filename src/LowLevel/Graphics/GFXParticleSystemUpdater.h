#pragma once
// The worker thread that runs particle simulation steps off the main thread: the kernel makes one at
// start; emitters that step asynchronously push their step each frame and pick the result up on a
// later frame (GFXParticleSystemInstance). Steps run one at a time in arrival order.
//
// One producer (the main thread) and one consumer (the thread). The ring of 256 items is fixed; the
// count and the head are atomics, so the consumer sees an item's fields once it sees the count that
// covers it, and the producer sees a slot free once the consumer has finished with it. The lock only
// serialises the changes of the count and the head. An item stays in the ring, as its head, until its
// step is done. The producer waiting in Flush helps: under the lock it takes the last item and steps
// it itself. The head goes to whichever side claims it first (bHeadClaimed): a thread the scheduler
// has not woken yet cannot keep Flush waiting for a step nobody runs. A Flush left with only the
// thread's step spins for about one step's time, then sleeps until the thread gives the head back:
// put to sleep at once, it would often wait for the scheduler to run it again long after the
// release. An idle thread sleeps until the push that fills the empty ring wakes it, so that it costs
// nothing between frames and a step queued mid-frame still starts at once.

#include <atomic>

#include "LowLevel/Core/Thread.h"

namespace Veldra::EngineCore {

class GFXParticleSystemInstance;
class Scene;

class GFXParticleSystemUpdater : public Thread {
public:
  static constexpr unsigned int kQueueCapacity = 256;

  struct ParticleSystemInfo {
    GFXParticleSystemInstance* pInstance = nullptr;  // not owned
    Scene const* pScene = nullptr;                   // not owned
    float fTimeStep = 0.0f;
  };

  // Idle: the thread starts with the first push.
  GFXParticleSystemUpdater();
  // Stops the thread after the step in progress and waits for it in 10 ms steps; queued steps are
  // dropped ("GFXParticleSystemUpdater::Exit", a debug line).
  ~GFXParticleSystemUpdater() override;

  // Queues one step, starting the thread first when needed. False, nothing queued, when the ring is
  // full (256 steps outstanding) or the thread cannot start: the caller keeps its time for the next
  // frame. The caller never pushes an instance whose step is still outstanding.
  bool PushParticleSystem(GFXParticleSystemInstance* pInstance, float fTimeStep, Scene const* pScene);
  // Returns once every queued step, the one running included, is done; at once when the thread never
  // started. The caller does not idle meanwhile: it takes steps from the back of the ring while the
  // thread takes them from the front.
  void Flush();
  unsigned int GetQueuedCount() const { return iCount.load(std::memory_order_acquire); }

protected:
  unsigned int Run() override;

private:
  // True when this side now owns the head item's step.
  bool ClaimHead();
  // Steps the claimed head, then advances the head past it and gives the claim back.
  void RunClaimedHead();
  // Gives the claim back, waking a Flush that sleeps on it.
  void ReleaseHead();
  // Flush's short busy wait for the head's release: true once released, false when the time ran out.
  bool SpinWhileHeadClaimed() const;

  std::atomic<bool> bStop;
  Thread::Mutex oLock;
  ParticleSystemInfo aItems[kQueueCapacity];
  std::atomic<unsigned int> iCount;
  std::atomic<unsigned int> iHead;
  // Set by the side stepping the head item, the thread or Flush; cleared with the head's advance.
  std::atomic<bool> bHeadClaimed;
  // Flush sleeps on oHeadReleased while the thread steps the head; the release wakes it.
  std::atomic<bool> bFlushWaiting;
  Thread::Signal oHeadReleased;
  // The idle thread's wait: pushes to an empty ring and the stop wake it.
  Thread::Signal oWake;
};

}  // namespace Veldra::EngineCore
