#pragma once
// The worker that updates particle systems off the main thread, as far as the kernel drives it
// today: made at kernel start and destroyed at shut-down. No particle system exists yet, so it
// queues nothing and starts no thread.

namespace Veldra::EngineCore {

class GFXParticleSystemUpdater {
public:
  GFXParticleSystemUpdater() = default;
  virtual ~GFXParticleSystemUpdater() = default;
  GFXParticleSystemUpdater(GFXParticleSystemUpdater const&) = delete;
  GFXParticleSystemUpdater& operator=(GFXParticleSystemUpdater const&) = delete;
};

}  // namespace Veldra::EngineCore
