#pragma once
// The material resource (kind 3, "mat"), as far as the game runtime uses one today: a counted
// resource that mesh instances hold per subset. Its colours, maps and flags and the material file
// come with the graphics subsystem.

#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class ResourceFactory;

class GFXMaterial : public Resource {
public:
  // Gives the factory the creation function of materials.
  static void RegisterResourceKind(ResourceFactory& oFactory);

  GFXMaterial() : Resource(kTypeMaterial) {}
  GFXMaterial(GFXMaterial const&) = delete;
  GFXMaterial& operator=(GFXMaterial const&) = delete;

  void Release() override;
  // Material files are not read or written yet: false.
  bool Load() override { return false; }
  bool Reload() override { return false; }
  bool Save() override { return false; }

private:
  // False, with the error "Not enougth memory to allocate material", when memory runs out.
  static bool Create(GFXMaterial*& pMaterial);
};

}  // namespace Veldra::EngineCore
