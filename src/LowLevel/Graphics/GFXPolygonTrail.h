#pragma once
// The polygon trail resource (kind 20, "tra"): a ribbon left behind by two moving anchors, whose
// segments live a fixed time, pass from a start to a middle to an end colour and narrow toward the
// trail's end. Trails placed on objects (GFXPolygonTrailInstance) keep the segments; this holds the
// settings. Every setter marks the resource modified; loading and saving clear the mark.
//
// File (version 1, little-endian, behind the resource header): flags (u32), segment max count
// (u16), life time (f32), middle time (u8, byte / 255), generation step (f32), start, middle and end
// colours (their 32-bit values, so the bytes run alpha, blue, green, red), end spacing (f32), the
// texture name (u32 count, then the bytes).

#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class GFXTexture;
class ResourceFactory;

class GFXPolygonTrail : public Resource {
public:
  static constexpr unsigned char kCurrentVersion = 1;
  enum Flag : unsigned int { kFlagAdditiveBlending = 0x1, kFlagTextureWrapping = 0x2, kFlagAutoStart = 0x4 };

  static void RegisterResourceKind(ResourceFactory& oFactory);

  // 32 segments of one second, one every 0.1 s, grey fading out, narrowing to a line.
  GFXPolygonTrail();
  // Releases the texture.
  ~GFXPolygonTrail() override;
  // Every field; the copy holds its own reference on the texture.
  GFXPolygonTrail(GFXPolygonTrail const& other);
  GFXPolygonTrail& operator=(GFXPolygonTrail const& other);

  void Release() override;
  // Its texture (kind 1) for kTypeTexture and kTypeAny; true when it was added.
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified, bool bNested) override;
  // False, nothing changed, when the file cannot be opened or is not a trail's. A texture that cannot
  // be had leaves none, with the warning "Could not load texture" (category 3).
  bool Load() override;
  // Releases the texture, then loads.
  bool Reload() override;
  bool Save() override;

  unsigned short GetSegmentMaxCount() const { return iSegmentMaxCount; }
  void SetSegmentMaxCount(unsigned short i) { iSegmentMaxCount = i, SetModified(true); }
  GFXColor GetSegmentStartColor() const { return oStartColor; }
  GFXColor GetSegmentMiddleColor() const { return oMiddleColor; }
  GFXColor GetSegmentEndColor() const { return oEndColor; }
  void SetSegmentStartColor(GFXColor c) { oStartColor = c, SetModified(true); }
  void SetSegmentMiddleColor(GFXColor c) { oMiddleColor = c, SetModified(true); }
  void SetSegmentEndColor(GFXColor c) { oEndColor = c, SetModified(true); }
  float GetSegmentEndSpacing() const { return fEndSpacing; }
  void SetSegmentEndSpacing(float f) { fEndSpacing = f, SetModified(true); }
  float GetSegmentGenerationStep() const { return fGenerationStep; }
  void SetSegmentGenerationStep(float f) { fGenerationStep = f, SetModified(true); }
  float GetSegmentLifeTime() const { return fLifeTime; }
  void SetSegmentLifeTime(float f) { fLifeTime = f, SetModified(true); }
  float GetSegmentMiddleTime() const { return static_cast<float>(iMiddleTime) * (1.0f / 255.0f); }
  // The value * 255 truncated, its low 8 bits kept: callers pass 0 to 1.
  void SetSegmentMiddleTime(float f);
  GFXTexture* GetTexture() const { return pTexture; }
  // Holds one reference; null allowed.
  void SetTexture(GFXTexture* p);

  bool UseAdditiveBlending() const { return (iFlags & kFlagAdditiveBlending) != 0; }
  bool UseTextureWrapping() const { return (iFlags & kFlagTextureWrapping) != 0; }
  bool UseAutoStart() const { return (iFlags & kFlagAutoStart) != 0; }
  void SetUseAdditiveBlending(bool b) { SetBit(kFlagAdditiveBlending, b); }
  void SetUseTextureWrapping(bool b) { SetBit(kFlagTextureWrapping, b); }
  void SetUseAutoStart(bool b) { SetBit(kFlagAutoStart, b); }

private:
  static bool Create(GFXPolygonTrail*& pTrail);
  void SetBit(unsigned int iBit, bool b) {
    iFlags = b ? (iFlags | iBit) : (iFlags & ~iBit);
    SetModified(true);
  }

  unsigned int iFlags;
  GFXTexture* pTexture;  // counted
  GFXColor oStartColor;
  GFXColor oMiddleColor;
  GFXColor oEndColor;
  float fEndSpacing;
  float fGenerationStep;
  unsigned short iSegmentMaxCount;
  unsigned char iMiddleTime;
  float fLifeTime;
};

}  // namespace Veldra::EngineCore
