#pragma once
// The loadable description of a particle system (resource type 14), as far as the effects that objects
// carry need one today: a named, counted resource. A stand-in until the particle systems issue gives it its
// settings and its file: it has nothing to load or save and says so.

#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class ResourceFactory;

class GFXParticleSystem : public Resource {
public:
  static void RegisterResourceKind(ResourceFactory& oFactory);

  GFXParticleSystem() : Resource(kTypeParticleSystem) {}
  GFXParticleSystem(GFXParticleSystem const&) = delete;
  GFXParticleSystem& operator=(GFXParticleSystem const&) = delete;

  void Release() override;
  // No file form exists yet: false.
  bool Load() override { return false; }
  bool Reload() override { return false; }
  bool Save() override { return false; }
};

}  // namespace Veldra::EngineCore
