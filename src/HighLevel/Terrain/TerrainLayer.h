#pragma once
// The three kinds of layers a terrain carries besides its chunks. Material layers say how a surface
// material covers the terrain by height and slope (the drawn terrain has them baked into the chunk
// textures: the terrain keeps and saves them for the editor). Vegetation layers populate chunks with
// grass quads (type 0) or copies of a model's mesh (type 1); the chunks hold the instances and the
// layer keeps the ones the last update found visible. Road layers hold roads as Catmull-Rom curves.
//
// Material and vegetation layers list the chunks they affect and keep a mask map per chunk; each
// chunk keeps the reverse table by layer index (TerrainChunk). The terrain keeps both sides in step
// (Terrain_Layers.cpp). Copies of a layer take references of their own on what the layer counts.
//
// Records (read with the terrain section's version v, written as version 36):
// material: u8 reserved, u8 operator (v > 5), u8 flags, albedo and normal map names, f32 x 2 UV
//   offset and UV scale, f32 slope min, max, min softness (v > 6), slope max softness (v > 7), f32
//   height min, max, min softness, max softness and softness (v > 23), u16 relaxing iterations
//   (v > 24), three ignored u32 (v < 4), u16 chunk count and per chunk u16 index and (v > 27) its mask
//   map, the name (v > 14), the colour (v > 15).
// vegetation: u8 type, u8 flags, colour, f32 x 2 size, f32 view distance, alpha ref, density, slope
//   min and max (v > 1), slope softnesses (v > 20), heights (v > 28), wind amplitude and speed
//   (v > 2), albedo and light map mixes (v > 19), scale random factor (v > 32), the texture's or
//   model's name (types 0 and 1), u16 chunk count and per chunk u16 index and (v > 26) its mask map,
//   a text (v > 35).
// road: name, u8 reserved, u8 flags, two map names, f32 value, colour, f32 inner and outer width
//   (v > 34), u16 curve count and per curve u8 type (always read as Catmull-Rom), u16 point count and
//   the points, u16 count and that many u16 entries of the index list.

#include "HighLevel/Terrain/TerrainMaskMap.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Curve3.h"
#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Graphics/GFXEntityAnchor.h"

namespace Veldra::EngineCore {

class File;
class GFXTexture;
class ObjectModel;
class RefCounter;

// The chunks a layer affects, in insertion order, and a mask map per affected chunk.
struct TerrainLayerInfluence {
  Array<unsigned int, kMemoryCategoryTerrain> aAffectedChunks;
  IntegerHashTable<TerrainMaskMap, kMemoryCategoryTerrain> oMaskMaps;  // by chunk index

  bool Affects(unsigned int iChunk) const;
  // Adds the chunk when not listed, with an empty mask map when none is kept.
  bool AddChunk(unsigned int iChunk);
  void RemoveChunk(unsigned int iChunk);
  // u16 count, then per chunk its u16 index and, with masks, its mask map record. A chunk read twice
  // keeps its first map; counts beyond the bytes left are cut.
  void Load(File& oFile, bool bWithMasks);
  void Save(File& oFile) const;
};

class TerrainMaterialLayer {
public:
  enum Flags : unsigned char {
    kFlagDisabled = 0x02,
    kFlagUseTerrainUVSpace = 0x04,
    kFlagDisappearUnderRoads = 0x08,
  };

  TerrainMaterialLayer();
  ~TerrainMaterialLayer();
  TerrainMaterialLayer(TerrainMaterialLayer const& other);
  TerrainMaterialLayer& operator=(TerrainMaterialLayer const& other);

  bool Load(File& oFile, unsigned char iVersion);
  bool Save(File& oFile) const;

  bool IsEnabled() const { return (iFlags & kFlagDisabled) == 0; }
  void SetFlag(unsigned char iFlag, bool b) { iFlags = b ? (iFlags | iFlag) : (iFlags & ~iFlag); }

  unsigned char iReserved;
  unsigned char iFlags;
  unsigned char iOperator;  // kept for the editor, not interpreted
  String sAlbedoMap;
  String sNormalMap;
  RefCounter* aReferences[2];  // counted, or null; neither loaded nor saved
  GFXColor oColor;
  Vector2 vUVOffset;
  Vector2 vUVScale;
  float fSoftness;
  float fHeightMin, fHeightMax, fHeightMinSoftness, fHeightMaxSoftness;
  float fSlopeMin, fSlopeMax, fSlopeMinSoftness, fSlopeMaxSoftness;
  unsigned short iRelaxingIterations;
  TerrainLayerInfluence oInfluence;
  String sName;

private:
  void TakeReferences();
  void ReleaseReferences();
};

class TerrainVegetationLayer {
public:
  enum Type : unsigned char { kTypeGrass = 0, kTypeMesh = 1 };
  enum Flags : unsigned char {
    kFlagDisabled = 0x02,
    kFlagReflectable = 0x04,
    kFlagRefractable = 0x08,
    kFlagGrowOnRoads = 0x10,
  };

  TerrainVegetationLayer();
  ~TerrainVegetationLayer();
  TerrainVegetationLayer(TerrainVegetationLayer const& other);
  TerrainVegetationLayer& operator=(TerrainVegetationLayer const& other);

  // The texture or model is asked for under the kernel's current pack name.
  bool Load(File& oFile, unsigned char iVersion);
  bool Save(File& oFile) const;

  bool IsEnabled() const { return (iFlags & kFlagDisabled) == 0; }
  bool IsReflectable() const { return (iFlags & kFlagReflectable) != 0; }
  bool IsRefractable() const { return (iFlags & kFlagRefractable) != 0; }
  void SetFlag(unsigned char iFlag, bool b) { iFlags = b ? (iFlags | iFlag) : (iFlags & ~iFlag); }
  unsigned int GetMaxVisibleAnchors() const { return iMaxVisibleAnchors; }
  void SetMaxVisibleAnchors(unsigned int i) { iMaxVisibleAnchors = i; }

  GFXTexture* GetGrassTexture() const { return pGrassTexture; }
  ObjectModel* GetMeshModel() const { return pMeshModel; }
  // Both take a reference on the new one and release the old one.
  void SetGrassTexture(GFXTexture* pTexture);
  void SetMeshModel(ObjectModel* pModel);

  Array<GFXEntityAnchor, 0>& GetVisibleAnchors() { return aVisibleAnchors; }
  Array<GFXEntityAnchor, 0> const& GetVisibleAnchors() const { return aVisibleAnchors; }

  unsigned char iType;
  unsigned char iFlags;
  unsigned char iGrassTextureFilteringMode;  // not saved
  GFXColor oGrassColor;
  Vector2 vGrassSize;  // x scales an instance's right and front axes, y its up axis
  float fScaleRandomFactor;
  float fGrassViewDistance;
  float fGrassAlphaRef;
  float fGrassDensity;
  float fGrassSlopeMin, fGrassSlopeMax, fGrassSlopeMinSoftness, fGrassSlopeMaxSoftness;
  float fGrassWindAmplitude, fGrassWindSpeed;
  TerrainLayerInfluence oInfluence;
  float fGrassAlbedoMapMix, fGrassLightMapMix;
  float fGrassHeightMin, fGrassHeightMax, fGrassHeightMinSoftness, fGrassHeightMaxSoftness;
  String sText;

private:
  GFXTexture* pGrassTexture;  // counted
  ObjectModel* pMeshModel;    // counted
  unsigned int iMaxVisibleAnchors;  // not saved
  Array<GFXEntityAnchor, 0> aVisibleAnchors;  // filled by Terrain::Update
};

class TerrainRoadLayer {
public:
  enum Flags : unsigned char { kFlagDisabled = 0x02 };

  TerrainRoadLayer();
  ~TerrainRoadLayer();
  TerrainRoadLayer(TerrainRoadLayer const& other);
  TerrainRoadLayer& operator=(TerrainRoadLayer const& other);

  bool Load(File& oFile, unsigned char iVersion);
  bool Save(File& oFile) const;

  bool IsEnabled() const { return (iFlags & kFlagDisabled) == 0; }

  unsigned char iReserved;
  unsigned char iFlags;
  String aMapNames[2];           // kept for the editor
  RefCounter* aReferences[2];    // counted, or null; neither loaded nor saved
  GFXColor oColor;               // kept for the editor
  float fValue;                  // kept for the editor
  float fInnerWidth;
  float fOuterWidth;
  Array<Curve3, kMemoryCategoryTerrain> aCurves;  // Catmull-Rom
  Array<unsigned int, kMemoryCategoryTerrain> aIndices;  // kept for the editor; saved as u16
  String sName;

private:
  void TakeReferences();
  void ReleaseReferences();
};

}  // namespace Veldra::EngineCore
