#pragma once
// What a shape object draws: one mesh plus everything that differs per object. Per subset it holds
// the material to draw it with, an optional per-vertex colour buffer (pre-lit colours), an optional
// lightmap texture-coordinate buffer and an optional record of material overrides; it also holds the
// instance's opacity, its render options, the skinning data that animates the mesh's skeleton (present
// exactly while the mesh has one) and runtime buffers that are never saved (GFXMeshInstance_Runtime.cpp):
// interleaved vertex buffers for devices that draw from one stream, and dynamic index buffers that a
// subset's culling tree refills each frame. Not counted: its owner makes and deletes it.
//
// The record lives inside the owner's record and every field is gated by the owner's record version
// v: render options (v > 1; only bits 0x02 and 0x10 kept for v <= 32), the opacity as a float then an
// ignored float (8 < v <= 10) or as a byte (v > 10), ignored bytes (10 < v < 15 and 10 < v < 14), a
// section with the mesh's name (v > 4), a section with the materials' names (v > 3), the colour buffers
// (in a section when v > 3) and a section with the lightmap buffers (v > 22). Entries of the lists are a
// marker byte, 0xFF followed by a name or a vertex buffer record, anything else for none. Saving writes
// the newest layout. Loading reports what it could not take only by warnings and answers true.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Graphics/GFXColor.h"

namespace Veldra::EngineCore {

class File;
class Frustum;
class GFXIndexBuffer;
class GFXMaterial;
class GFXMesh;
class GFXMorphingData;
class GFXPixelMap;
class GFXRenderMap;
class GFXSkinningData;
class GFXTexture;
class GFXTextureClip;
class GFXVertexBuffer;
class Matrix44;
class MOVMovie;
class Resource;

class GFXMeshInstance {
public:
  enum RenderOption : unsigned int {
    kRenderOptionSortPriority = 0x01,
    kRenderOptionBillboardPoint = 0x02,
    kRenderOptionBillboardAxis = 0x10,
  };
  // Map slots of an override record.
  enum MapSlot : unsigned char { kMapBase = 0, kMapEffect = 1, kMapNormal = 2, kMapSpecular = 3, kMapSlotCount = 4 };

  struct OverriddenParams {
    GFXColor oEmissive{0u}, oAmbient{0u}, oDiffuse{0u}, oSpecular{0u};
    unsigned char aMapTypes[kMapSlotCount] = {};
    Resource* aMaps[kMapSlotCount] = {};  // each counted
    float fOpacity = 0.0f, fOpacityFactor = 0.0f;
    float fAlphaRef = 0.0f, fAlphaRefFactor = 0.0f;
    Vector2 oBaseMapUVOffset{0.0f, 0.0f}, oBaseMapUVScale{1.0f, 1.0f};
    Vector3 oBaseMapUVRotation{0.0f};
    Vector2 oEffectMapUVOffset{0.0f, 0.0f}, oEffectMapUVScale{1.0f, 1.0f};
    Vector3 oEffectMapUVRotation{0.0f};
    float fEffectIntensity = 0.0f, fEffectIntensityFactor = 0.0f;
    float fNormalMapIntensity = 0.0f, fNormalMapIntensityFactor = 0.0f;
  };

  // No mesh, opacity 1, no options.
  GFXMeshInstance();
  // Lets every buffer, map, material, texture and the mesh (with the skinning data) go.
  ~GFXMeshInstance();
  GFXMeshInstance(GFXMeshInstance const&) = delete;
  GFXMeshInstance& operator=(GFXMeshInstance const&) = delete;

  // Mesh, materials, buffers ---------------------------------------------------------------------
  // Holds one reference; the same mesh changes nothing. The skinning data follows the skeleton, and
  // the runtime buffers are made again for the new mesh (dynamic index buffers when it had some).
  void SetMesh(GFXMesh* pNewMesh);
  GFXMesh* GetMesh() const { return pMesh; }
  // The list grows with empty entries up to the index; each entry holds one reference.
  void SetMaterial(unsigned int iIndex, GFXMaterial* pMaterial);
  // Null past the count.
  GFXMaterial* GetMaterial(unsigned int iIndex) const;
  void ClearMaterials();
  void RebuildDynShadowProperties();
  bool IsDynShadowCaster() const { return iDynShadowCasterCount > 0; }
  bool IsDynShadowReceiver() const { return iDynShadowReceiverCount > 0; }

  // Colour buffers are of vertex format 3 (another format is ignored). When the last one goes the
  // list is emptied.
  void SetColorVB(unsigned int iIndex, GFXVertexBuffer* pBuffer);
  bool HasColorVBs() const { return (iFlags & kFlagHasColorVBs) != 0; }
  bool HasColorVB(unsigned int iIndex) const { return GetColorVB(iIndex) != nullptr; }
  GFXVertexBuffer* GetColorVB(unsigned int iIndex) const;
  void ClearColorVBs();
  // Red, green and blue of every colour set to 0; or every alpha to 255.
  void ClearColorVBColor(unsigned int iIndex);
  void ClearColorVBAlpha(unsigned int iIndex);
  // Lightmap buffers are of vertex format 7.
  void SetLightMapVB(unsigned int iIndex, GFXVertexBuffer* pBuffer);
  GFXVertexBuffer* GetLightMapVB(unsigned int iIndex) const;
  void ClearLightMapVBs();
  bool HasLightMap(unsigned int iIndex) const;
  void SetLightMapTexture(GFXTexture* pTexture);
  GFXTexture* GetLightMapTexture() const { return (iFlags & kFlagHasLightMapTexture) ? pLightMapTexture : nullptr; }

  // Clamped to [0, 1] and kept as a byte.
  void SetOpacity(float fOpacity);
  float GetOpacity() const { return iOpacity * (1.0f / 255.0f); }
  unsigned char GetOpacityByte() const { return iOpacity; }
  void SetRenderOption(unsigned int iOption, bool bSet) {
    iRenderOptions = bSet ? (iRenderOptions | iOption) : (iRenderOptions & ~iOption);
  }
  bool GetRenderOption(unsigned int iOption) const { return (iRenderOptions & iOption) != 0; }
  unsigned int GetRenderOptions() const { return iRenderOptions; }
  bool HasSkinningData() const { return (iFlags & kFlagHasSkinningData) != 0; }
  GFXSkinningData* GetSkinningData() const { return pSkinningData; }
  // Nothing makes morphing data: false and null.
  bool HasMorphingData() const { return false; }
  GFXMorphingData* GetMorphingData() const { return nullptr; }
  // When the renderer last drew the instance, in kernel main-timer seconds (0: never); animation
  // controllers leave the joints of instances unseen for a while unposed.
  float GetLastRenderTime() const { return fLastRenderTime; }
  void SetLastRenderTime(float fTime) { fLastRenderTime = fTime; }

  // Overrides (GFXMeshInstance_Overrides.cpp) ------------------------------------------------------
  // Each setter first makes records up to the index. Getters answer the defaults (opacity 1 with
  // factor 0, scale (1, 1), intensities 1 with factor 0) past the records.
  bool HasOverriddenMaterialParameters() const { return (iFlags & kFlagHasOverrides) != 0; }
  unsigned int GetOverridesCount() const { return aOverrides.GetCount(); }
  void SetOverriddenEmissive(unsigned int i, GFXColor oColor);
  void SetOverriddenAmbient(unsigned int i, GFXColor oColor);
  void SetOverriddenDiffuse(unsigned int i, GFXColor oColor);
  void SetOverriddenSpecular(unsigned int i, GFXColor oColor);
  GFXColor GetOverriddenEmissive(unsigned int i) const;
  GFXColor GetOverriddenAmbient(unsigned int i) const;
  GFXColor GetOverriddenDiffuse(unsigned int i) const;
  GFXColor GetOverriddenSpecular(unsigned int i) const;
  // A map in a slot: the held one let go, the new one held, its kind stored (0 for null).
  void SetOverriddenMap(unsigned int i, MapSlot eSlot, GFXTexture* pMap);
  void SetOverriddenMap(unsigned int i, MapSlot eSlot, GFXTextureClip* pMap);
  void SetOverriddenMap(unsigned int i, MapSlot eSlot, GFXRenderMap* pMap);
  void SetOverriddenMap(unsigned int i, MapSlot eSlot, GFXPixelMap* pMap);
  void SetOverriddenMap(unsigned int i, MapSlot eSlot, MOVMovie* pMap);
  template <typename T>
  void SetOverriddenBaseMap(unsigned int i, T* pMap) { SetOverriddenMap(i, kMapBase, pMap); }
  template <typename T>
  void SetOverriddenEffectMap(unsigned int i, T* pMap) { SetOverriddenMap(i, kMapEffect, pMap); }
  template <typename T>
  void SetOverriddenNormalMap(unsigned int i, T* pMap) { SetOverriddenMap(i, kMapNormal, pMap); }
  template <typename T>
  void SetOverriddenSpecularMap(unsigned int i, T* pMap) { SetOverriddenMap(i, kMapSpecular, pMap); }
  unsigned char GetOverriddenMapType(unsigned int i, MapSlot eSlot) const;
  Resource* GetOverriddenMap(unsigned int i, MapSlot eSlot) const;
  unsigned char GetOverriddenBaseMapType(unsigned int i) const { return GetOverriddenMapType(i, kMapBase); }
  Resource* GetOverriddenBaseMap(unsigned int i) const { return GetOverriddenMap(i, kMapBase); }
  unsigned char GetOverriddenEffectMapType(unsigned int i) const { return GetOverriddenMapType(i, kMapEffect); }
  Resource* GetOverriddenEffectMap(unsigned int i) const { return GetOverriddenMap(i, kMapEffect); }
  unsigned char GetOverriddenNormalMapType(unsigned int i) const { return GetOverriddenMapType(i, kMapNormal); }
  Resource* GetOverriddenNormalMap(unsigned int i) const { return GetOverriddenMap(i, kMapNormal); }
  unsigned char GetOverriddenSpecularMapType(unsigned int i) const { return GetOverriddenMapType(i, kMapSpecular); }
  Resource* GetOverriddenSpecularMap(unsigned int i) const { return GetOverriddenMap(i, kMapSpecular); }
  // The texture to bind now: the texture, the clip's at the time, the render map's colour texture,
  // the movie's current picture, the pixel map's texture.
  GFXTexture* GetOverriddenMapTexture(unsigned int i, MapSlot eSlot, float fTime) const;
  GFXTexture* GetOverriddenBaseMapTexture(unsigned int i, float fTime) const { return GetOverriddenMapTexture(i, kMapBase, fTime); }
  GFXTexture* GetOverriddenEffectMapTexture(unsigned int i, float fTime) const { return GetOverriddenMapTexture(i, kMapEffect, fTime); }
  GFXTexture* GetOverriddenNormalMapTexture(unsigned int i, float fTime) const { return GetOverriddenMapTexture(i, kMapNormal, fTime); }
  GFXTexture* GetOverriddenSpecularMapTexture(unsigned int i, float fTime) const { return GetOverriddenMapTexture(i, kMapSpecular, fTime); }
  // Value and factor each clamped to [0, 1].
  void SetOverriddenEffectIntensity(unsigned int i, float fValue, float fFactor);
  void SetOverriddenNormalMapIntensity(unsigned int i, float fValue, float fFactor);
  void SetOverriddenOpacity(unsigned int i, float fValue, float fFactor);
  void SetOverriddenAlphaRef(unsigned int i, float fValue, float fFactor);
  float GetOverriddenEffectIntensity(unsigned int i) const;
  float GetOverriddenEffectIntensityFactor(unsigned int i) const;
  float GetOverriddenNormalMapIntensity(unsigned int i) const;
  float GetOverriddenNormalMapIntensityFactor(unsigned int i) const;
  float GetOverriddenOpacity(unsigned int i) const;
  float GetOverriddenOpacityFactor(unsigned int i) const;
  float GetOverriddenAlphaRef(unsigned int i) const;
  float GetOverriddenAlphaRefFactor(unsigned int i) const;
  void SetAdditionalBaseMapUVOffset(unsigned int i, Vector2 const& v);
  void SetAdditionalBaseMapUVScale(unsigned int i, Vector2 const& v);
  void SetAdditionalBaseMapUVRotation(unsigned int i, Vector3 const& v);
  void SetAdditionalEffectMapUVOffset(unsigned int i, Vector2 const& v);
  void SetAdditionalEffectMapUVScale(unsigned int i, Vector2 const& v);
  void SetAdditionalEffectMapUVRotation(unsigned int i, Vector3 const& v);
  Vector2 GetAdditionalBaseMapUVOffset(unsigned int i) const;
  Vector2 GetAdditionalBaseMapUVScale(unsigned int i) const;
  Vector3 GetAdditionalBaseMapUVRotation(unsigned int i) const;
  Vector2 GetAdditionalEffectMapUVOffset(unsigned int i) const;
  Vector2 GetAdditionalEffectMapUVScale(unsigned int i) const;
  Vector3 GetAdditionalEffectMapUVRotation(unsigned int i) const;
  // Every map let go and every record removed; the instance still says it has overrides.
  void ClearOverrides();

  // Whole instance ---------------------------------------------------------------------------------
  // Drops what the materials do not use: colour buffers of another size than their subset's, or
  // whose colours and alphas the material ignores (their colours cleared when only the alpha is
  // used, their alphas made opaque when only the colours are), and lightmap buffers of materials
  // not lit by lightmaps; then the lists when nothing is left in them.
  void Optimize();
  // The render options, opacity, mesh and materials; colour buffers duplicated. False for null.
  bool Copy(GFXMeshInstance const* pOther);
  // The record at the owner's version; true even when parts of it could not be taken.
  bool Load(File& oFile, unsigned char iVersion);
  // Runs Optimize, lets go of the materials and buffers past the mesh's subsets, then writes the
  // newest record: the instance holds afterwards what its record holds.
  bool Save(File& oFile);

  // Runtime buffers (GFXMeshInstance_Runtime.cpp) --------------------------------------------------
  // The subset's interleaved buffer when it needs one (texture set 1, a colour or a lightmap buffer)
  // and it can be built, else the subset's own vertex buffer; null without a mesh or past its subsets.
  GFXVertexBuffer* GetRuntimeInterleavedVB(unsigned int iSubset);
  bool BuildRuntimeInterleavedVB(unsigned int iSubset);
  void ClearRuntimeInterleavedVB(unsigned int iSubset);
  void ClearRuntimeInterleavedVBs();
  // False for a skinned instance, a subset of 65535 vertices or more, or when the culling tree cannot
  // be built.
  bool CreateRuntimeDynamicIB(unsigned int iSubset);
  void DestroyRuntimeDynamicIB(unsigned int iSubset);
  void DestroyRuntimeDynamicIBs();
  bool HasRuntimeDynamicIBs() const { return (iFlags & kFlagHasDynamicIBs) != 0; }
  bool HasRuntimeDynamicIB(unsigned int iSubset) const { return GetRuntimeDynamicIB(iSubset) != nullptr; }
  GFXIndexBuffer* GetRuntimeDynamicIB(unsigned int iSubset) const;
  bool UpdateRuntimeDynamicIB(unsigned int iSubset, Frustum const& oFrustum, Matrix44 const* pToLocal);
  bool UpdateRuntimeDynamicIBs(Frustum const& oFrustum, Matrix44 const* pToLocal);
  // The dynamic buffer for a subset at least the screen's size, else the subset's own choice.
  GFXIndexBuffer* ChooseIB(unsigned int iSubset, float fScreenSize) const;

private:
  enum Flag : unsigned char {
    kFlagHasOverrides = 0x02,
    kFlagHasColorVBs = 0x04,
    kFlagHasLightMapVBs = 0x08,
    kFlagHasLightMapTexture = 0x10,
    kFlagHasSkinningData = 0x20,
    kFlagHasDynamicIBs = 0x80,
  };

  // What Optimize does with the colour buffer of a subset.
  enum ColorVBUse : unsigned char { kColorVBKept, kColorVBDropped, kColorVBColorCleared, kColorVBAlphaOpaque };
  ColorVBUse GetColorVBUse(unsigned int iSubset) const;
  bool UsesLightMapVB(unsigned int iSubset) const;
  // Colour buffer contents: red, green and blue zeroed; alpha made 255.
  static void ClearColors(GFXVertexBuffer* pBuffer);
  static void MakeAlphasOpaque(GFXVertexBuffer* pBuffer);

  bool SetupSkinningData();
  // Adds (+1) or takes back (-1) what the material counts as a shadow caster and receiver.
  void CountMaterial(GFXMaterial const* pMaterial, int iStep);
  bool SetupMissingMaterialsOverriddes(unsigned int i);
  OverriddenParams const* OverridesAt(unsigned int i) const {
    return HasOverriddenMaterialParameters() && i < aOverrides.GetCount() ? &aOverrides[i] : nullptr;
  }
  void SetMap(unsigned int i, MapSlot eSlot, Resource* pMap, unsigned char iType);
  void LoadMesh(File& oFile, unsigned char iVersion);
  void SaveMesh(File& oFile);
  void LoadMaterials(File& oFile, unsigned char iVersion);
  void SaveMaterials(File& oFile);
  void LoadColorVBs(File& oFile, unsigned char iVersion);
  void SaveColorVBs(File& oFile);
  void LoadLightMapVBs(File& oFile, unsigned char iVersion);
  void SaveLightMapVBs(File& oFile);
  // The mesh's name for messages; empty without a mesh.
  char const* MeshNameForMessages() const;

  unsigned int iRenderOptions;
  unsigned char iFlags;
  unsigned char iOpacity;  // 0 to 255 for 0 to 1
  unsigned short iDynShadowCasterCount;
  unsigned short iDynShadowReceiverCount;
  float fLastRenderTime;  // kernel main-timer seconds
  GFXMesh* pMesh;  // counted
  Array<GFXMaterial*> aMaterials;  // each counted, or null
  Array<OverriddenParams> aOverrides;
  Array<GFXVertexBuffer*> aColorVBs;     // format 3; each counted, or null
  Array<GFXVertexBuffer*> aLightMapVBs;  // format 7; each counted, or null
  GFXTexture* pLightMapTexture;          // counted
  GFXSkinningData* pSkinningData;        // counted
  Array<GFXVertexBuffer*> aRuntimeInterleavedVBs;  // each counted, or null
  Array<GFXIndexBuffer*> aRuntimeDynamicIBs;       // each counted, or null
};

}  // namespace Veldra::EngineCore
