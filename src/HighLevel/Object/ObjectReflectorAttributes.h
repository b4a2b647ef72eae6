#pragma once
// A planar mirror or water surface: the render maps into which the renderer draws the scene
// mirrored in the object's plane (reflection) and seen through it (refraction), with the clip
// distance, clear colour and fog of each of the two images. The plane passes through the object's
// position and faces away from its z axis. The scene's ocean owns one reflector object.

#include "HighLevel/Object/ObjectAttributes.h"
#include "LowLevel/Core/Plane.h"
#include "LowLevel/Graphics/GFXColor.h"

namespace Veldra::EngineCore {

class GFXRenderMap;

class ObjectReflectorAttributes : public ObjectAttributes {
public:
  enum Flag : unsigned int {
    kFlagReflectionUsesHeightFog = 0x1,
    kFlagRefractionUsesHeightFog = 0x2,
  };

  ObjectReflectorAttributes() = default;
  // Releases both render maps.
  ~ObjectReflectorAttributes() override;
  ObjectReflectorAttributes(ObjectReflectorAttributes const&) = delete;
  ObjectReflectorAttributes& operator=(ObjectReflectorAttributes const&) = delete;

  // Render maps are looked up under the pack's name; a missing one is warned about and the current
  // one kept. Older records lack the later fields: version 32 brought the refraction clip distance,
  // the colours and densities, 28 the refraction map, 34 the flags and height-fog levels.
  bool Load(File& oFile, unsigned char iVersion) override;
  bool Save(File& oFile) override;
  // Everything the source's reflector holds, its flags and height-fog levels included.
  bool Copy(Object const* pSource) override;
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aFound, bool bOnlyModified,
                                 bool bSkipModelObjects) const override;
  // The box of the reflector's quad, the corners (+-scale.x, +-scale.y, 0) carried to scene space.
  bool ComputeBoundingBox(Box& oBox) const override;

  // Each setter keeps one reference of its map; the same map changes nothing.
  GFXRenderMap* GetReflectionRenderMap() const { return pReflectionMap; }
  void SetReflectionRenderMap(GFXRenderMap* pMap);
  GFXRenderMap* GetRefractionRenderMap() const { return pRefractionMap; }
  void SetRefractionRenderMap(GFXRenderMap* pMap);

  float GetReflectionClipMax() const { return fReflectionClipMax; }
  void SetReflectionClipMax(float f) { fReflectionClipMax = f; }
  float GetRefractionClipMax() const { return fRefractionClipMax; }
  void SetRefractionClipMax(float f) { fRefractionClipMax = f; }
  GFXColor GetReflectionClearColor() const { return oReflectionClearColor; }
  void SetReflectionClearColor(GFXColor c) { oReflectionClearColor = c; }
  GFXColor GetRefractionClearColor() const { return oRefractionClearColor; }
  void SetRefractionClearColor(GFXColor c) { oRefractionClearColor = c; }
  GFXColor GetReflectionFogColor() const { return oReflectionFogColor; }
  void SetReflectionFogColor(GFXColor c) { oReflectionFogColor = c; }
  GFXColor GetRefractionFogColor() const { return oRefractionFogColor; }
  void SetRefractionFogColor(GFXColor c) { oRefractionFogColor = c; }
  float GetReflectionFogDensity() const { return fReflectionFogDensity; }
  void SetReflectionFogDensity(float f) { fReflectionFogDensity = f; }
  float GetRefractionFogDensity() const { return fRefractionFogDensity; }
  void SetRefractionFogDensity(float f) { fRefractionFogDensity = f; }
  float GetReflectionHeightFogLevel() const { return fReflectionHeightFogLevel; }
  void SetReflectionHeightFogLevel(float f) { fReflectionHeightFogLevel = f; }
  float GetRefractionHeightFogLevel() const { return fRefractionHeightFogLevel; }
  void SetRefractionHeightFogLevel(float f) { fRefractionHeightFogLevel = f; }
  bool GetReflectionUseHeightFog() const { return (iFlags & kFlagReflectionUsesHeightFog) != 0; }
  void SetReflectionUseHeightFog(bool b) { SetFlag(kFlagReflectionUsesHeightFog, b); }
  bool GetRefractionUseHeightFog() const { return (iFlags & kFlagRefractionUsesHeightFog) != 0; }
  void SetRefractionUseHeightFog(bool b) { SetFlag(kFlagRefractionUsesHeightFog, b); }
  unsigned int GetFlags() const { return iFlags; }

  // Through the owner's global position, its normal the opposite of the owner's global z axis.
  Plane GetPlane() const;

private:
  void SetFlag(unsigned int iBit, bool b) { iFlags = b ? (iFlags | iBit) : (iFlags & ~iBit); }

  unsigned int iFlags = 0;
  GFXRenderMap* pReflectionMap = nullptr;  // counted
  GFXRenderMap* pRefractionMap = nullptr;  // counted
  float fReflectionClipMax = 1000.0f;
  float fRefractionClipMax = 1000.0f;
  GFXColor oReflectionClearColor{0x000000FFu};
  GFXColor oRefractionClearColor{0x000000FFu};
  GFXColor oReflectionFogColor{0x000000FFu};
  GFXColor oRefractionFogColor{0x000000FFu};
  float fReflectionFogDensity = 0.0f;
  float fRefractionFogDensity = 0.0f;
  float fReflectionHeightFogLevel = 0.0f;
  float fRefractionHeightFogLevel = 0.0f;
};

}  // namespace Veldra::EngineCore
