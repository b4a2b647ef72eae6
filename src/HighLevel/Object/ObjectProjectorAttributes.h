#pragma once
// Makes an object cast an image onto the scene like a slide projector: a map (texture, texture clip,
// render map, movie or pixel map) projected along the object's view through a perspective or
// orthographic projection, tinted by a colour and blended by a blend mode, onto objects and/or the
// terrain. The attribute keeps the projection matrix and the frustum the renderer culls with.
//
// The projection looks along the object's own axes; the object's scale shapes it too.

#include "HighLevel/Object/ObjectAttributes.h"
#include "LowLevel/Core/Frustum.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Graphics/GFXColor.h"

namespace Veldra::EngineCore {

class GFXPixelMap;
class GFXRenderMap;
class GFXTexture;
class GFXTextureClip;
class MOVMovie;

class ObjectProjectorAttributes : public ObjectAttributes {
public:
  enum Flag : unsigned int {
    kFlagOrthographic = 0x1,
    kFlagParentOnly = 0x2,
    kFlagGroupOnly = 0x4,
    kFlagNotObjects = 0x8,
    kFlagNotTerrain = 0x10,
  };
  // The kinds of map, as the material's texture map types number them.
  enum MapType : unsigned char {
    kMapNone = 0,
    kMapTexture = 1,
    kMapTextureClip = 2,
    kMapRenderMap = 3,
    kMapMovie = 4,
    kMapPixelMap = 5,
  };
  static constexpr float kMinClip = 0.001f;
  static constexpr float kMinFov = 0.001f;

  ObjectProjectorAttributes();
  // Releases the map.
  ~ObjectProjectorAttributes() override;
  // A copy would share the map without holding it.
  ObjectProjectorAttributes(ObjectProjectorAttributes const&) = delete;
  ObjectProjectorAttributes& operator=(ObjectProjectorAttributes const&) = delete;

  // The record exists from object version 38; older records leave the defaults. Values are taken as
  // stored; a map that cannot be found leaves the kind with no map.
  bool Load(File& oFile, unsigned char iVersion) override;
  bool Save(File& oFile) override;
  bool Copy(Object const* pSource) override;
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aFound, bool bOnlyModified,
                                 bool bSkipModelObjects) const override;
  // The box of the frustum's eight corners; true.
  bool ComputeBoundingBox(Box& oBox) const override;

  // Map setters: the current map changes nothing; otherwise the old map is released and the new one
  // (when not null) kept with one reference and its kind.
  void SetMapAsTexture(GFXTexture* pNew);
  void SetMapAsTextureClip(GFXTextureClip* pNew);
  void SetMapAsRenderMap(GFXRenderMap* pNew);
  void SetMapAsMovie(MOVMovie* pNew);
  void SetMapAsPixelMap(GFXPixelMap* pNew);
  void SetMapAsUnknown();
  unsigned char GetMapType() const { return iMapType; }
  // The stored map, whatever the kind: callers check GetMapType first.
  GFXTexture* GetMapAsTexture() const;
  GFXTextureClip* GetMapAsTextureClip() const;
  GFXRenderMap* GetMapAsRenderMap() const;
  MOVMovie* GetMapAsMovie() const;
  GFXPixelMap* GetMapAsPixelMap() const;
  Resource* GetMapAsUnknown() const { return pMap; }
  // The resource type a map kind is looked up as; 0 outside 1 to 5.
  static int GetResourceTypeOfMap(unsigned char iKind);
  // The resource with one more reference stored under the kind's setter; kinds outside 1 to 5 do nothing.
  void SetMapOfType(Resource* pResource, unsigned char iKind);

  // Projection setters: each rebuilds the projection and marks the owner's box out of date.
  void SetOrthographic(bool b);
  bool IsOrthographic() const { return (iFlags & kFlagOrthographic) != 0; }
  void SetClipMin(float f);  // at least 0.001
  void SetClipMax(float f);
  void SetAspect(float f);
  void SetPerspFov(float f);  // within [0.001, 2 pi]; NaN gives 2 pi
  void SetOrthoSize(float f);
  float GetClipMin() const { return fClipMin; }
  float GetClipMax() const { return fClipMax; }
  float GetAspect() const { return fAspect; }
  float GetPerspFov() const { return fFov; }
  float GetOrthoSize() const { return fOrthoSize; }
  void SetColor(GFXColor c) { oColor = c; }
  GFXColor GetColor() const { return oColor; }
  void SetBlendMode(unsigned char i) { iBlendMode = i; }
  unsigned char GetBlendMode() const { return iBlendMode; }
  Matrix44 const& GetProjMatrix() const { return oProjection; }
  Frustum const& GetFrustum() const { return oFrustum; }

  void AffectParentOnly() { iFlags = (iFlags | kFlagParentOnly) & ~kFlagGroupOnly; }
  bool DoAffectParentOnly() const { return (iFlags & kFlagParentOnly) != 0; }
  void AffectGroupOnly() { iFlags = (iFlags | kFlagGroupOnly) & ~kFlagParentOnly; }
  bool DoAffectGroupOnly() const { return (iFlags & kFlagGroupOnly) != 0; }
  void AffectAllObjects() { iFlags &= ~(kFlagParentOnly | kFlagGroupOnly); }
  bool DoAffectAllObjects() const { return (iFlags & (kFlagParentOnly | kFlagGroupOnly)) == 0; }
  void AffectObjects(bool b) { SetFlag(kFlagNotObjects, !b); }
  bool DoAffectObjects() const { return (iFlags & kFlagNotObjects) == 0; }
  void AffectTerrain(bool b) { SetFlag(kFlagNotTerrain, !b); }
  bool DoAffectTerrain() const { return (iFlags & kFlagNotTerrain) == 0; }
  unsigned int GetFlags() const { return iFlags; }

  // Rebuilds the projection matrix and the frustum from the settings and the owner's placement.
  void UpdateProjectionMatrix();

protected:
  void OnObjectUpdate() override;
  void OnObjectChanged() override;

private:
  void SetFlag(unsigned int iBit, bool b) { iFlags = b ? (iFlags | iBit) : (iFlags & ~iBit); }
  void SetMap(Resource* pNew, unsigned char iKind);
  void ProjectionChanged();

  unsigned int iFlags = 0;
  float fClipMin = 0.1f;
  float fClipMax = 50.0f;
  float fAspect = 1.0f;
  float fFov = 0.5235988f;
  float fOrthoSize = 2.0f;
  GFXColor oColor{0x7F7F7FFFu};
  unsigned char iBlendMode = 0;
  unsigned char iMapType = kMapNone;
  Resource* pMap = nullptr;  // counted while the kind is 1 to 5
  Matrix44 oProjection;
  Frustum oFrustum;
};

}  // namespace Veldra::EngineCore
