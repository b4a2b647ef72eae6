#pragma once
// The texture cube resource (kind 21, "tcm"): a kind the factory can create, name, load, save,
// reference and release like any other, but which holds no image and makes nothing on the device.
// Its file is the resource header alone (version 1).

#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class ResourceFactory;

class GFXTextureCube : public Resource {
public:
  static constexpr unsigned char kCurrentVersion = 1;

  // What CreateNormalizationCubemap would make; nothing is made.
  enum Usage : unsigned char { kUsageStatic = 0, kUsageDynamic = 1, kUsageRenderTarget = 2 };

  // Gives the factory the creation function of cube textures.
  static void RegisterResourceKind(ResourceFactory& oFactory);

  // Can be saved.
  GFXTextureCube();
  GFXTextureCube(GFXTextureCube const& other) = default;
  GFXTextureCube& operator=(GFXTextureCube const& other) = default;

  void Release() override;
  // A cube refers to nothing: false.
  bool SearchReferencedResources(int, Array<ResourceRef>&, bool, bool) override { return false; }
  // The header (versions up to 1; a newer one draws the header's warning and loads). False when the
  // file cannot be opened or its header is not a cube's.
  bool Load() override;
  bool Reload() override { return Load(); }
  // The header with version 1.
  bool Save() override;

  // Makes nothing: false.
  bool CreateNormalizationCubemap(unsigned short /*iEdgeSize*/, Usage /*eUsage*/) { return false; }

private:
  // False, with the error "Not enougth memory to allocate texture cube.", when memory runs out.
  static bool Create(GFXTextureCube*& pCube);
};

}  // namespace Veldra::EngineCore
