#pragma once
// The material resource (kind 3, "mat"), as far as the game runtime and the device use one today: a
// counted resource that mesh instances hold per subset, with the vocabulary of map kinds and mapping
// modifiers the device shares. Its colours, maps and flags and the material file come with the
// graphics resources; until then the device draws a material as it draws without one.

#include "LowLevel/Core/Wave.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class ResourceFactory;

class GFXMaterial : public Resource {
public:
  // What a map slot holds; shared with the device's overrides.
  enum TextureMapType : unsigned char {
    kMapTypeNone = 0,
    kMapTypeTexture = 1,
    kMapTypeTextureClip = 2,
    kMapTypeRenderMap = 3,
    kMapTypeMovie = 4,
    kMapTypePixelMap = 5,
  };
  // How a map's texture coordinates are generated and animated; the device keeps one for the light
  // map. Materials own theirs once their maps come.
  struct TextureMappingModifier {
    // 0 none; 1 sphere mapping; 2 to 4 planar projections in world space, 6 to 8 in object space; 5
    // projection.
    unsigned char iMappingType = 0;
    // 0x1 the offset-U wave applies, 0x2 offset V, 0x4 scale U, 0x8 scale V.
    unsigned char iWaveFlags = 0;
    Wave oScaleU;
    Wave oScaleV;
    Wave oOffsetU;
    Wave oOffsetV;
    Wave oFifth;  // kept with the others; nothing evaluates it
  };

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
