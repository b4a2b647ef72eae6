#pragma once
// The material resource (kind 3, "mat"): how a mesh subset is shaded. Rendering switches, colours,
// scalars kept as bytes, the texture addressing, filtering and effect modes, and four map roles
// (base, effect, normal, specular), each holding at most one counted resource whose kind the flag
// bits record; the base and effect roles may carry a texture-coordinate modifier of their own.
//
// Fractions (shininess, opacity, alpha reference) are stored as bytes: clamped to 0 to 1, times 255,
// truncated; read back as the byte / 255. Setters change the material in place and never mark it
// modified: only Load and Save touch that flag.
//
// File (version 20; older versions load): after the resource header, with v the file's version,
//   v < 6:  u32 (ignored; the effect type becomes 1)     v >= 6: effect type byte (one lower below 8)
//   v > 13: 4 x f32 effect parameters                    material flags u32; v > 19: second flags u32
//   emissive, ambient, diffuse, specular: 4 bytes each, red, green, blue, alpha
//   v < 12: shininess and opacity as f32 (clamped)       v >= 12: as 2 bytes
//   v > 10: priority; v > 11: depth bias; v > 14: alpha reference; v > 16: surface id (bytes)
//   v > 15: pre-lighting emission factor f32;            v > 3: addressing and filtering mode bytes
//   the map records (GFXMaterial_Maps.cpp), then for v > 6 the modifier records of flag bits 8 and 9
//   v > 17: fresnel colour, 4 bytes.
// After reading: below version 19 an effect type other than 5 gets effect parameter 0 = 1; below
// version 12 depth writing is on. Fields an older file lacks keep the values the material had.

#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Wave.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class File;
class GFXPixelMap;
class GFXRenderMap;
class GFXTexture;
class GFXTextureClip;
class MOVMovie;
class ResourceFactory;

class GFXMaterial : public Resource {
public:
  static constexpr unsigned char kCurrentVersion = 20;

  // What a map slot holds; shared with mesh-instance overrides and the device's override state.
  enum TextureMapType : unsigned char {
    kMapTypeNone = 0,
    kMapTypeTexture = 1,
    kMapTypeTextureClip = 2,
    kMapTypeRenderMap = 3,
    kMapTypeMovie = 4,
    kMapTypePixelMap = 5,
  };
  enum TextureAddressingMode : unsigned char {
    kTextureAddressingModeWrap = 0,
    kTextureAddressingModeClamp = 1,
    kTextureAddressingModeMirroredWrap = 2,
  };
  // 3 and 4 are the device's two further modes (plain nearest without bias, plain linear).
  enum TextureFilteringMode : unsigned char {
    kTextureFilteringModeNearest = 0,
    kTextureFilteringModeBilinear = 1,
    kTextureFilteringModeTrilinear = 2,
    kTextureFilteringModeNearestNoBias = 3,
    kTextureFilteringModeLinearNoBias = 4,
  };
  // How the base and effect maps combine; the fragment programs implement each.
  enum TextureEffectType : unsigned char {
    kTextureEffectTypeBaseOnly = 1,
    kTextureEffectTypeModulate = 2,
    kTextureEffectTypeVertexAlpha = 3,
    kTextureEffectTypeDecal = 4,
    kTextureEffectTypeDistortion = 5,
    kTextureEffectTypeAdd = 6,
    kTextureEffectTypeBurst = 7,
    kTextureEffectTypeAlphaMap = 8,
    kTextureEffectTypeOverlay = 9,
  };
  // What the base texture's alpha does: makes the material blend (0), is tested against the alpha
  // reference (1), mixes in the fragment programs (2), nothing (3).
  enum TextureAlphaMode : unsigned char {
    kTextureAlphaModeBlend = 0,
    kTextureAlphaModeTest = 1,
    kTextureAlphaModeMix = 2,
    kTextureAlphaModeNone = 3,
  };
  enum PreLightingType : unsigned char {
    kPreLightingTypeVertexColors = 1,
    kPreLightingTypeLightmap = 2,
  };
  // The material flags.
  enum Flag : unsigned int {
    kFlagBaseMap = 0x1,
    kFlagEffectMap = 0x2,
    kFlagNormalMap = 0x4,
    kFlagSpecularMap = 0x8,
    kFlagSharpDynLighting = 0x10,
    kFlagDepthWrite = 0x20,
    kFlagAdditiveBlending = 0x40,
    kFlagDoubleSided = 0x80,
    kFlagBaseMapModifier = 0x100,
    kFlagEffectMapModifier = 0x200,
    kFlagFog = 0x400,
    kFlagPreLightingReceiver = 0x800,
    kFlagDynLightingReceiver = 0x1000,
    kFlagDynLightingShadowCaster = 0x2000,
    kFlagDynLightingShadowReceiver = 0x4000,
    kFlagPreLightingShadowCaster = 0x8000,
    kFlagPreLightingLightmap = 0x10000,
    kFlagBaseMapClip = 0x20000,
    kFlagEffectMapClip = 0x40000,
    kFlagPerPixelDynLighting = 0x80000,
    kFlagNormalMapClip = 0x100000,
    kFlagSpecularMapClip = 0x200000,
    kFlagOutline = 0x400000,
    kFlagNormalMapUseBaseMapUVs = 0x800000,
    kFlagSpecularMapUseBaseMapUVs = 0x1000000,
    kFlagBaseRenderMap = 0x2000000,
    kFlagEffectRenderMap = 0x4000000,
    kFlagBaseMapMovie = 0x8000000,
    kFlagBaseMapAlphaModeMask = 0x30000000,
    kFlagFresnelOpacity = 0x40000000,
    kFlagFresnelInvOpacity = 0x80000000,
  };
  static constexpr unsigned int kBaseMapAlphaModeShift = 28;
  // The second flags; bits not named are kept as loaded.
  enum Flag2 : unsigned int {
    kFlag2ZShellForTransparency = 0x1,
    kFlag2BasePixelMap = 0x2,
    kFlag2EffectMapMovie = 0x4,
    kFlag2EffectPixelMap = 0x8,
  };

  // How a map's texture coordinates are generated and animated; the device keeps one for the light
  // map. A material's modifiers are made by CreateBaseMapModifier and CreateEffectMapModifier.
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
  enum WaveFlag : unsigned char {
    kWaveFlagOffsetU = 0x1,
    kWaveFlagOffsetV = 0x2,
    kWaveFlagScaleU = 0x4,
    kWaveFlagScaleV = 0x8,
  };

  // Gives the factory the creation function of materials.
  static void RegisterResourceKind(ResourceFactory& oFactory);
  // A new unnamed material with the default settings, kept in the factory's temporary list (made
  // directly when the kernel has no factory or no material kind); null when memory runs out.
  static GFXMaterial* CreateTemporary();

  // The defaults: depth writing, Z shell, bilinear filtering, base-only effect, grey diffuse.
  GFXMaterial();
  // Releases every map and frees both modifiers.
  ~GFXMaterial() override;
  GFXMaterial(GFXMaterial const&) = delete;
  GFXMaterial& operator=(GFXMaterial const&) = delete;

  void Release() override;
  // The base, effect, normal and specular maps (only modified ones with bOnlyModified) of the asked
  // kind (kTypeAny: every kind), each pair once; clips, render maps and movies are asked for their
  // own references. True when anything was added.
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified, bool bNested) override;
  unsigned int ComputeDeviceMemoryUsed() override { return 0; }
  unsigned int ComputeSystemMemoryUsed() override { return 32; }
  // False, changing nothing, when the file cannot be opened or its header is refused. Maps that
  // cannot be had leave their role empty after a warning; loading goes on.
  bool Load() override;
  // Clears the four maps and both modifiers, then loads.
  bool Reload() override;
  // Writes the newest layout.
  bool Save() override;

  // Colours, stored unchanged.
  void SetEmissive(GFXColor oColor) { oEmissive = oColor; }
  void SetAmbient(GFXColor oColor) { oAmbient = oColor; }
  void SetDiffuse(GFXColor oColor) { oDiffuse = oColor; }
  void SetSpecular(GFXColor oColor) { oSpecular = oColor; }
  void SetFresnel(GFXColor oColor) { oFresnel = oColor; }
  GFXColor GetEmissive() const { return oEmissive; }
  GFXColor GetAmbient() const { return oAmbient; }
  GFXColor GetDiffuse() const { return oDiffuse; }
  GFXColor GetSpecular() const { return oSpecular; }
  GFXColor GetFresnel() const { return oFresnel; }

  // Fractions kept as bytes (see above).
  void SetShininess(float fValue) { iShininess = FractionToByte(fValue); }
  void SetOpacity(float fValue) { iOpacity = FractionToByte(fValue); }
  void SetAlphaRef(float fValue) { iAlphaRef = FractionToByte(fValue); }
  float GetShininess() const { return ByteToFraction(iShininess); }
  float GetOpacity() const { return ByteToFraction(iOpacity); }
  float GetAlphaRef() const { return ByteToFraction(iAlphaRef); }
  unsigned char GetShininessByte() const { return iShininess; }
  unsigned char GetOpacityByte() const { return iOpacity; }
  unsigned char GetAlphaRefByte() const { return iAlphaRef; }
  // Clamped to 0 to 10 and truncated.
  void SetDepthBias(float fValue);
  float GetDepthBias() const { return static_cast<float>(iDepthBias); }
  void SetPriority(unsigned char iValue) { iPriority = iValue; }
  unsigned char GetPriority() const { return iPriority; }
  void SetSurfaceID(unsigned char iValue) { iSurfaceID = iValue; }
  unsigned char GetSurfaceID() const { return iSurfaceID; }
  void SetPreLightingEmissionFactor(float fValue) { fPreLightingEmissionFactor = fValue; }
  float GetPreLightingEmissionFactor() const { return fPreLightingEmissionFactor; }

  // Switches.
  void SetUseDepthWrite(bool b) { SetFlagBits(kFlagDepthWrite, b); }
  void SetUseAdditiveBlending(bool b) { SetFlagBits(kFlagAdditiveBlending, b); }
  void SetDoubleSided(bool b) { SetFlagBits(kFlagDoubleSided, b); }
  void SetUseFog(bool b) { SetFlagBits(kFlagFog, b); }
  void SetPreLightingReceiver(bool b) { SetFlagBits(kFlagPreLightingReceiver, b); }
  void SetDynLightingReceiver(bool b) { SetFlagBits(kFlagDynLightingReceiver, b); }
  void SetDynLightingShadowCaster(bool b) { SetFlagBits(kFlagDynLightingShadowCaster, b); }
  void SetDynLightingShadowReceiver(bool b) { SetFlagBits(kFlagDynLightingShadowReceiver, b); }
  void SetPreLightingShadowCaster(bool b) { SetFlagBits(kFlagPreLightingShadowCaster, b); }
  void SetUsePerPixelDynLighting(bool b) { SetFlagBits(kFlagPerPixelDynLighting, b); }
  void SetUseSharpDynLighting(bool b) { SetFlagBits(kFlagSharpDynLighting, b); }
  void SetUseOutline(bool b) { SetFlagBits(kFlagOutline, b); }
  void SetUseZShellForTransparency(bool b) {
    iFlags2 = b ? (iFlags2 | kFlag2ZShellForTransparency) : (iFlags2 & ~kFlag2ZShellForTransparency);
  }
  // Inverse fresnel opacity implies fresnel opacity: switching fresnel opacity off clears both,
  // switching the inverse off leaves fresnel opacity on.
  void SetUseFresnelOpacity(bool b) { SetFlagBits(b ? kFlagFresnelOpacity : kFlagFresnelOpacity | kFlagFresnelInvOpacity, b); }
  void SetUseFresnelInvOpacity(bool b) { SetFlagBits(b ? kFlagFresnelOpacity | kFlagFresnelInvOpacity : kFlagFresnelInvOpacity, b); }
  bool UseDepthWrite() const { return HasFlag(kFlagDepthWrite); }
  bool UseAdditiveBlending() const { return HasFlag(kFlagAdditiveBlending); }
  bool IsDoubleSided() const { return HasFlag(kFlagDoubleSided); }
  bool UseFog() const { return HasFlag(kFlagFog); }
  bool IsPreLightingReceiver() const { return HasFlag(kFlagPreLightingReceiver); }
  bool IsDynLightingReceiver() const { return HasFlag(kFlagDynLightingReceiver); }
  bool IsDynLightingShadowCaster() const { return HasFlag(kFlagDynLightingShadowCaster); }
  bool IsDynLightingShadowReceiver() const { return HasFlag(kFlagDynLightingShadowReceiver); }
  bool IsPreLightingShadowCaster() const { return HasFlag(kFlagPreLightingShadowCaster); }
  bool UsePerPixelDynLighting() const { return HasFlag(kFlagPerPixelDynLighting); }
  bool UseSharpDynLighting() const { return HasFlag(kFlagSharpDynLighting); }
  bool UseOutline() const { return HasFlag(kFlagOutline); }
  bool UseZShellForTransparency() const { return (iFlags2 & kFlag2ZShellForTransparency) != 0; }
  bool UseFresnelOpacity() const { return HasFlag(kFlagFresnelOpacity); }
  bool UseFresnelInvOpacity() const { return HasFlag(kFlagFresnelInvOpacity); }
  // Type 2 is the light map; any other value is per-vertex colours.
  void SetPreLightingType(unsigned char iType) { SetFlagBits(kFlagPreLightingLightmap, iType == kPreLightingTypeLightmap); }
  PreLightingType GetPreLightingType() const {
    return HasFlag(kFlagPreLightingLightmap) ? kPreLightingTypeLightmap : kPreLightingTypeVertexColors;
  }
  // The raw flag words, as a file stores them.
  unsigned int GetFlags() const { return iFlags; }
  unsigned int GetFlags2() const { return iFlags2; }

  // Modes, stored unchanged.
  void SetTextureAddressingMode(TextureAddressingMode eMode) { eTextureAddressingMode = eMode; }
  TextureAddressingMode GetTextureAddressingMode() const { return eTextureAddressingMode; }
  void SetTextureFilteringMode(TextureFilteringMode eMode) { eTextureFilteringMode = eMode; }
  TextureFilteringMode GetTextureFilteringMode() const { return eTextureFilteringMode; }
  void SetTextureEffectType(TextureEffectType eType) { eTextureEffectType = eType; }
  TextureEffectType GetTextureEffectType() const { return eTextureEffectType; }
  // Indices 0 to 3; others are ignored (and read as 0).
  void SetTextureEffectParameter(unsigned char iIndex, float fValue) {
    if (iIndex < 4) aTextureEffectParameters[iIndex] = fValue;
  }
  float GetTextureEffectParameter(unsigned char iIndex) const { return iIndex < 4 ? aTextureEffectParameters[iIndex] : 0.0f; }
  bool UseVertexAlpha() const { return eTextureEffectType == kTextureEffectTypeVertexAlpha; }

  // Whether drawing blends: opacity below 1, a base texture with alpha under alpha mode 0, additive
  // blending or fresnel opacity.
  bool UseColorOrAlphaBlending() const;

  // Maps (GFXMaterial_Maps.cpp) ------------------------------------------------------------------
  // Each setter puts its resource in its role with one reference and makes that kind the role's
  // only one, releasing what the role held; null empties the role. The same resource of the same
  // kind again changes nothing.
  void SetBaseMap(GFXTexture* pTexture);
  void SetBaseMapClip(GFXTextureClip* pClip);
  void SetBaseRenderMap(GFXRenderMap* pRenderMap);
  void SetBasePixelMap(GFXPixelMap* pPixelMap);
  void SetBaseMapMovie(MOVMovie* pMovie);
  void SetEffectMap(GFXTexture* pTexture);
  void SetEffectMapClip(GFXTextureClip* pClip);
  void SetEffectRenderMap(GFXRenderMap* pRenderMap);
  void SetEffectPixelMap(GFXPixelMap* pPixelMap);
  void SetEffectMapMovie(MOVMovie* pMovie);
  void SetNormalMap(GFXTexture* pTexture);
  void SetNormalMapClip(GFXTextureClip* pClip);
  void SetSpecularMap(GFXTexture* pTexture);
  void SetSpecularMapClip(GFXTextureClip* pClip);
  void SetNormalMapUseBaseMapUVs(bool b) { SetFlagBits(kFlagNormalMapUseBaseMapUVs, b); }
  void SetSpecularMapUseBaseMapUVs(bool b) { SetFlagBits(kFlagSpecularMapUseBaseMapUVs, b); }
  bool NormalMapUseBaseMapUVs() const { return HasFlag(kFlagNormalMapUseBaseMapUVs); }
  bool SpecularMapUseBaseMapUVs() const { return HasFlag(kFlagSpecularMapUseBaseMapUVs); }
  // Stored in flag bits 28 and 29 as given; only 0 to 3 are meant.
  void SetBaseMapAlphaMode(TextureAlphaMode eMode) {
    iFlags = (iFlags & ~kFlagBaseMapAlphaModeMask) | (static_cast<unsigned int>(eMode) << kBaseMapAlphaModeShift);
  }
  TextureAlphaMode GetBaseMapAlphaMode() const {
    return static_cast<TextureAlphaMode>((iFlags & kFlagBaseMapAlphaModeMask) >> kBaseMapAlphaModeShift);
  }

  bool HasBaseMap() const;
  bool HasEffectMap() const;
  bool HasNormalMap() const { return HasFlag(kFlagNormalMap | kFlagNormalMapClip); }
  bool HasSpecularMap() const { return HasFlag(kFlagSpecularMap | kFlagSpecularMapClip); }
  bool HasBaseMapClip() const { return HasFlag(kFlagBaseMapClip); }
  bool HasBaseRenderMap() const { return HasFlag(kFlagBaseRenderMap); }
  bool HasBasePixelMap() const { return (iFlags2 & kFlag2BasePixelMap) != 0; }
  bool HasBaseMapMovie() const { return HasFlag(kFlagBaseMapMovie); }
  bool HasEffectMapClip() const { return HasFlag(kFlagEffectMapClip); }
  bool HasEffectRenderMap() const { return HasFlag(kFlagEffectRenderMap); }
  bool HasEffectPixelMap() const { return (iFlags2 & kFlag2EffectPixelMap) != 0; }
  bool HasEffectMapMovie() const { return (iFlags2 & kFlag2EffectMapMovie) != 0; }
  bool HasNormalMapClip() const { return HasFlag(kFlagNormalMapClip); }
  bool HasSpecularMapClip() const { return HasFlag(kFlagSpecularMapClip); }
  // The role's kind; a role without map answers texture (1).
  TextureMapType GetBaseMapType() const { return RoleKind(kRoleBase); }
  TextureMapType GetEffectMapType() const { return RoleKind(kRoleEffect); }
  TextureMapType GetNormalMapType() const { return RoleKind(kRoleNormal); }
  TextureMapType GetSpecularMapType() const { return RoleKind(kRoleSpecular); }
  // The role's resource, null unless the role holds that kind.
  GFXTextureClip* GetBaseMapClip() const;
  GFXRenderMap* GetBaseRenderMap() const;
  GFXPixelMap* GetBasePixelMap() const;
  MOVMovie* GetBaseMapMovie() const;
  GFXTextureClip* GetEffectMapClip() const;
  GFXRenderMap* GetEffectRenderMap() const;
  GFXPixelMap* GetEffectPixelMap() const;
  MOVMovie* GetEffectMapMovie() const;
  GFXTextureClip* GetNormalMapClip() const;
  GFXTextureClip* GetSpecularMapClip() const;
  // The texture to bind now: a render map's colour texture, a pixel map's texture, a clip's texture
  // at fTime (seconds of the device's animation clock), a movie's current frame, or the texture.
  GFXTexture* GetBaseMap(float fTime) const;
  GFXTexture* GetEffectMap(float fTime) const;
  // The same for any map of that kind (an override's too); null when the resource is not of it.
  static GFXTexture* GetMapTexture(Resource* pMap, TextureMapType eKind, float fTime);
  // A clip answers its first texture (null when it has none).
  GFXTexture* GetNormalMap() const;
  GFXTexture* GetSpecularMap() const;

  // Modifiers: an existing one answers true; a new one has no generation, no waves applied and
  // scale waves of base 1. False when memory runs out.
  bool CreateBaseMapModifier();
  bool CreateEffectMapModifier();
  void DestroyBaseMapModifier();
  void DestroyEffectMapModifier();
  bool HasBaseMapModifier() const { return HasFlag(kFlagBaseMapModifier); }
  bool HasEffectMapModifier() const { return HasFlag(kFlagEffectMapModifier); }
  TextureMappingModifier* GetBaseMapModifier() const { return pBaseMapModifier; }
  TextureMappingModifier* GetEffectMapModifier() const { return pEffectMapModifier; }

private:
  enum Role : unsigned char { kRoleBase = 0, kRoleEffect = 1, kRoleNormal = 2, kRoleSpecular = 3, kRoleCount = 4 };

  // False, with the error "Not enougth memory to allocate material", when memory runs out.
  static bool Create(GFXMaterial*& pMaterial);

  static unsigned char FractionToByte(float fValue) { return Math::FractionToByte(fValue); }
  static float ByteToFraction(unsigned char iValue) { return static_cast<float>(iValue) * (1.0f / 255.0f); }
  bool HasFlag(unsigned int iMask) const { return (iFlags & iMask) != 0; }
  void SetFlagBits(unsigned int iMask, bool b) { iFlags = b ? (iFlags | iMask) : (iFlags & ~iMask); }

  // The map roles (GFXMaterial_Maps.cpp).
  TextureMapType RoleKind(Role eRole) const;
  // Whether the flag words give the role that kind (its own bit; for a texture, the texture bit
  // without any other kind's).
  static bool RoleHasKind(unsigned int iFlags, unsigned int iFlags2, Role eRole, TextureMapType eKind);
  void SetMap(Role eRole, TextureMapType eKind, Resource* pMap);
  Resource* GetMapOfKind(Role eRole, TextureMapType eKind) const;
  bool CreateModifier(TextureMappingModifier*& pModifier, unsigned int iFlag);
  void DestroyModifier(TextureMappingModifier*& pModifier, unsigned int iFlag);

  // The records of the file (GFXMaterial_File.cpp). iFlags and iFlags2 are the file's flag words.
  void LoadMapRecord(File& oFile, Role eRole, TextureMapType eKind, unsigned int iFileFlags, unsigned int iFileFlags2);
  void SaveMapRecord(File& oFile, Role eRole, TextureMapType eKind) const;
  static void LoadModifierRecord(File& oFile, unsigned char iVersion, TextureMappingModifier& oModifier);
  static void SaveModifierRecord(File& oFile, TextureMappingModifier const& oModifier);

  unsigned int iFlags;
  unsigned int iFlags2;
  TextureAddressingMode eTextureAddressingMode;
  TextureFilteringMode eTextureFilteringMode;
  TextureEffectType eTextureEffectType;
  unsigned char iPriority;
  unsigned char iDepthBias;  // 0 to 10
  unsigned char iShininess;
  unsigned char iOpacity;
  unsigned char iAlphaRef;
  GFXColor oEmissive;
  GFXColor oAmbient;
  GFXColor oDiffuse;
  GFXColor oSpecular;
  GFXColor oFresnel;
  Resource* apMaps[kRoleCount];  // base, effect, normal, specular: one reference each, kind by the flags
  TextureMappingModifier* pBaseMapModifier;  // owned
  TextureMappingModifier* pEffectMapModifier;
  float aTextureEffectParameters[4];
  float fPreLightingEmissionFactor;
  unsigned char iSurfaceID;
};

}  // namespace Veldra::EngineCore
