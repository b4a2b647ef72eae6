#pragma once
// A scene's height-field ground: a regular grid of square chunks (each with its geometry map, its
// scene object and its texture names), the quadtree over them, the geometry modifiers that editing
// tools keep with the data, and the terrain's material colours and flags. Chunk i lies in column
// i mod (chunks in X), row i div (chunks in X); columns advance along +X and rows along +Z, and
// neighbours share their border vertices. The scene owns at most one terrain; the terrain owns its
// chunks, modifiers and tree. Terrains are not copied.
//
// The terrain section of a scene file is read and written here (Terrain_File.cpp). Material,
// vegetation and road layers are drawn by the terrain renderer, which is not built yet: their
// sections are kept as loaded and written back unchanged.

#include "HighLevel/Terrain/TerrainChunk.h"
#include "HighLevel/Terrain/TerrainChunkTree.h"
#include "HighLevel/Terrain/TerrainMaskMap.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/GFXColor.h"

namespace Veldra::EngineCore {

class File;
class GFXMesh;
class Object;
class Resource;
class Scene;
class Vector3;

class Terrain {
public:
  static constexpr unsigned char kCurrentVersion = 36;
  static constexpr unsigned int kInvalidIndex = 0xFFFFFFFF;

  enum Flags : unsigned int {
    kFlagStaticLightingReceiver = 0x02,
    kFlagDynamicShadowReceiver = 0x04,
    kFlagDynamicShadowCaster = 0x08,
    kFlagDynamicLightingReceiver = 0x10,
    kFlagCollider = 0x20,
    kFlagComputeNormalsAtLoadingTime = 0x40,
    kFlagExcludeTexturesFromPack = 0x80,
  };

  // An editing operation on heights kept with the data; its meaning belongs to the editor.
  struct GeometryModifier {
    unsigned char iFlags;  // 0x02: disabled
    unsigned char iType;
    unsigned char iOperatorType;
    float fAmount;
    float fSoftness;
    float fHeightMin, fHeightMax;
    float fDotMin, fDotMax;
    float aParameters[8];
    Resource* aResources[2];                                  // counted, or null
    Array<unsigned int, kMemoryCategoryTerrain> aAffectedChunks;  // distinct
    IntegerHashTable<TerrainMaskMap, kMemoryCategoryTerrain> oMaskMaps;  // by chunk
  };

  Terrain();
  // Removes every chunk (releasing their objects) and every modifier (releasing their resources).
  ~Terrain();
  Terrain(Terrain const&) = delete;
  Terrain& operator=(Terrain const&) = delete;

  void SetScene(Scene* pNewScene) { pScene = pNewScene; }
  Scene* GetScene() const { return pScene; }
  // The ground's height and normal under (x, z); false where the terrain has no ground, which is
  // everywhere until terrains hold data.
  bool GetHeightAndNormal(float, float, float&, Vector3&) const { return false; }

  // Settings ----------------------------------------------------------------------------------------

  Box const& GetBoundingBox() const { return oBox; }
  TerrainChunkTree& GetChunkTree() { return oChunkTree; }
  TerrainChunkTree const& GetChunkTree() const { return oChunkTree; }
  float GetNodeScreenSizeThreshold() const { return fNodeScreenSizeThreshold; }
  void SetNodeScreenSizeThreshold(float f) { fNodeScreenSizeThreshold = f; }
  unsigned char GetChunkSize() const { return iChunkSize; }
  void SetChunkSize(unsigned char i) { iChunkSize = i; }
  unsigned short GetChunkTextureSize() const { return iChunkTextureSize; }
  void SetChunkTextureSize(unsigned short i) { iChunkTextureSize = i; }
  unsigned char GetTextureFilteringMode() const { return iTextureFilteringMode; }
  void SetTextureFilteringMode(unsigned char i) { iTextureFilteringMode = i; }
  String const& GetDatasURL() const { return sDatasURL; }
  // A text that does not end with "/" gets one; an empty text stays empty.
  void SetDatasURL(String const& sURL);
  GFXColor GetMaterialEmissive() const { return oEmissive; }
  GFXColor GetMaterialAmbient() const { return oAmbient; }
  GFXColor GetMaterialDiffuse() const { return oDiffuse; }
  GFXColor GetMaterialSpecular() const { return oSpecular; }
  void SetMaterialEmissive(GFXColor c) { oEmissive = c; }
  void SetMaterialAmbient(GFXColor c) { oAmbient = c; }
  void SetMaterialDiffuse(GFXColor c) { oDiffuse = c; }
  void SetMaterialSpecular(GFXColor c) { oSpecular = c; }

  unsigned int GetFlags() const { return iFlags; }
  bool IsStaticLightingReceiver() const { return HasFlag(kFlagStaticLightingReceiver); }
  bool IsDynamicShadowReceiver() const { return HasFlag(kFlagDynamicShadowReceiver); }
  bool IsDynamicShadowCaster() const { return HasFlag(kFlagDynamicShadowCaster); }
  bool IsDynamicLightingReceiver() const { return HasFlag(kFlagDynamicLightingReceiver); }
  bool IsCollider() const { return HasFlag(kFlagCollider); }
  bool ComputeNormalsAtLoadingTime() const { return HasFlag(kFlagComputeNormalsAtLoadingTime); }
  bool ExcludeTexturesFromPack() const { return HasFlag(kFlagExcludeTexturesFromPack); }
  void SetStaticLightingReceiver(bool b) { SetFlag(kFlagStaticLightingReceiver, b); }
  void SetDynamicShadowReceiver(bool b) { SetFlag(kFlagDynamicShadowReceiver, b); }
  void SetDynamicShadowCaster(bool b) { SetFlag(kFlagDynamicShadowCaster, b); }
  void SetDynamicLightingReceiver(bool b) { SetFlag(kFlagDynamicLightingReceiver, b); }
  void SetCollider(bool b) { SetFlag(kFlagCollider, b); }
  void SetComputeNormalsAtLoadingTime(bool b) { SetFlag(kFlagComputeNormalsAtLoadingTime, b); }
  void SetExcludeTexturesFromPack(bool b) { SetFlag(kFlagExcludeTexturesFromPack, b); }

  // Recomputes the box and grid size from the chunks, then builds the tree from them.
  bool RebuildChunkTree();

  // The terrain section (Terrain_File.cpp): Load into a fresh terrain, always true; Save writes
  // version 36, unifying chunk borders first.
  bool Load(File& oFile);
  bool Save(File& oFile);

  // Chunks: setters ignore an index at or past the count; getters expect a valid one --------------

  unsigned int GetChunkCount() const { return aChunks.GetCount(); }
  unsigned int GetChunkCountInX() const { return iChunkCountX; }
  unsigned int GetChunkCountInZ() const { return iChunkCountZ; }
  TerrainChunk& GetChunkAt(unsigned int i) { return *aChunks[i]; }
  TerrainChunk const& GetChunkAt(unsigned int i) const { return *aChunks[i]; }
  Array<TerrainChunk*, kMemoryCategoryTerrain> const& GetChunks() const { return aChunks; }
  // A chunk with the box (-16, -16, -16)-(16, 16, 16) and a shape and collider object. False, with
  // the index kInvalidIndex, when it cannot be made.
  bool AddChunk(unsigned int& iIndex);
  void RemoveChunkAt(unsigned int i);
  void RemoveAllChunks();

  Vector3 GetChunkPositionAt(unsigned int i) const;
  void SetChunkPositionAt(unsigned int i, Vector3 const& vPosition);
  Object* GetChunkObjectAt(unsigned int i) const { return aChunks[i]->GetObject(); }
  Box const& GetChunkBoundingBoxAt(unsigned int i) const { return aChunks[i]->GetBoundingBox(); }
  void SetChunkBoundingBoxAt(unsigned int i, Box const& oNewBox);
  // The chunk box's height from its geometry map; the terrain box follows when it must.
  void UpdateChunkBoundingBoxAt(unsigned int i);
  TerrainGeometryMap& GetChunkGeometryMapAt(unsigned int i) { return aChunks[i]->GetGeometryMap(); }
  String const& GetChunkAlbedoMapNameAt(unsigned int i) const { return aChunks[i]->GetAlbedoTextureName(); }
  String const& GetChunkNormalMapNameAt(unsigned int i) const { return aChunks[i]->GetNormalTextureName(); }
  String const& GetChunkLightMapNameAt(unsigned int i) const { return aChunks[i]->GetLightTextureName(); }
  void SetChunkAlbedoMapNameAt(unsigned int i, String const& s);
  void SetChunkNormalMapNameAt(unsigned int i, String const& s);
  void SetChunkLightMapNameAt(unsigned int i, String const& s);
  bool GetChunkGeometryModifiedFlagAt(unsigned int i) const { return aChunks[i]->HasGeometryBeenModified(); }
  bool GetChunkAlbedoMapModifiedFlagAt(unsigned int i) const { return aChunks[i]->HasAlbedoMapBeenModified(); }
  bool GetChunkNormalMapModifiedFlagAt(unsigned int i) const { return aChunks[i]->HasNormalMapBeenModified(); }
  bool GetChunkLightMapModifiedFlagAt(unsigned int i) const { return aChunks[i]->HasLightMapBeenModified(); }
  // Setting a flag makes the tree take the change over at once (which lowers the flag again).
  void SetChunkGeometryModifiedFlagAt(unsigned int i, bool b);
  void SetChunkAlbedoMapModifiedFlagAt(unsigned int i, bool b);
  void SetChunkNormalMapModifiedFlagAt(unsigned int i, bool b);
  void SetChunkLightMapModifiedFlagAt(unsigned int i, bool b);

  // Neighbours: N next column (+X), S previous column, E next row (+Z), W previous row.
  bool GetChunkNAdjacentChunk(unsigned int i, unsigned int& iNeighbour) const;
  bool GetChunkSAdjacentChunk(unsigned int i, unsigned int& iNeighbour) const;
  bool GetChunkEAdjacentChunk(unsigned int i, unsigned int& iNeighbour) const;
  bool GetChunkWAdjacentChunk(unsigned int i, unsigned int& iNeighbour) const;
  bool GetChunkNEAdjacentChunk(unsigned int i, unsigned int& iNeighbour) const;
  bool GetChunkSEAdjacentChunk(unsigned int i, unsigned int& iNeighbour) const;
  bool GetChunkNWAdjacentChunk(unsigned int i, unsigned int& iNeighbour) const;
  bool GetChunkSWAdjacentChunk(unsigned int i, unsigned int& iNeighbour) const;

  // Gives the shared border vertices of a chunk and its four side neighbours their mean height and
  // normalised summed normal.
  void UnifyChunkBorders(unsigned int i);
  void UnifyChunksBorders();

  // Geometry modifiers (TerrainGeometryModifier.cpp): operations other than removal expect a valid
  // modifier index ----------------------------------------------------------------------------------

  unsigned int GetGeometryModifierCount() const { return aModifiers.GetCount(); }
  bool AddGeometryModifier(unsigned int& iIndex);
  void RemoveGeometryModifierAt(unsigned int i);
  void RemoveAllGeometryModifiers();
  GeometryModifier& GetGeometryModifierAt(unsigned int i) { return *aModifiers[i]; }
  GeometryModifier const& GetGeometryModifierAt(unsigned int i) const { return *aModifiers[i]; }
  bool IsGeometryModifierEnabledAt(unsigned int i) const { return (aModifiers[i]->iFlags & 0x02) == 0; }
  void SetGeometryModifierEnabledAt(unsigned int i, bool b);
  Resource* GetGeometryModifierResourceAt(unsigned int i, unsigned char iSlot) const;
  // Takes a reference on the new resource and releases the old one.
  void SetGeometryModifierResourceAt(unsigned int i, unsigned char iSlot, Resource* pResource);
  void AddGeometryModifierAffectedChunkAt(unsigned int i, unsigned int iChunk);
  void RemoveGeometryModifierAffectedChunkAt(unsigned int i, unsigned int iChunk);
  void RemoveGeometryModifierAllAffectedChunksAt(unsigned int i);
  unsigned int GetGeometryModifierAffectedChunkCountAt(unsigned int i) const { return aModifiers[i]->aAffectedChunks.GetCount(); }
  unsigned int GetGeometryModifierAffectedChunkAt(unsigned int i, unsigned int k) const { return aModifiers[i]->aAffectedChunks[k]; }
  TerrainMaskMap* GetGeometryModifierAffectedChunkMaskMap(unsigned int i, unsigned int iChunk) {
    return aModifiers[i]->oMaskMaps.Get(iChunk);
  }
  bool IsChunkAffectedByGeometryModifier(unsigned int iChunk, unsigned int i) const {
    return aModifiers[i]->oMaskMaps.Contains(iChunk);
  }

private:
  bool HasFlag(unsigned int iFlag) const { return (iFlags & iFlag) != 0; }
  void SetFlag(unsigned int iFlag, bool b) { iFlags = b ? (iFlags | iFlag) : (iFlags & ~iFlag); }
  // The terrain box from the chunk boxes, and the grid size inferred from it.
  void ComputeBoundingBoxAndGridSize();

  void LoadChunks(File& oFile, unsigned char iVersion);
  void SaveChunks(File& oFile);
  void LoadGeometryModifiers(File& oFile, unsigned char iVersion);
  void SaveGeometryModifiers(File& oFile);
  bool LoadGeometryModifier(File& oFile, unsigned char iVersion);
  void LoadMaterialLayers(File& oFile, unsigned char iVersion);
  void SaveMaterialLayers(File& oFile);
  // The rest of a layers section as it stands.
  static void KeepRest(File& oFile, Array<unsigned char, kMemoryCategoryTerrain>& aBytes);
  void SaveKeptLayers(File& oFile, Array<unsigned char, kMemoryCategoryTerrain> const& aBytes, char const* pKind);

  Array<TerrainChunk*, kMemoryCategoryTerrain> aChunks;          // owned
  Array<GeometryModifier*, kMemoryCategoryTerrain> aModifiers;   // owned
  // Layer sections as loaded (their count and records), for the terrain renderer to read.
  Array<unsigned char, kMemoryCategoryTerrain> aMaterialLayerBytes;
  Array<unsigned char, kMemoryCategoryTerrain> aVegetationLayerBytes;
  Array<unsigned char, kMemoryCategoryTerrain> aRoadLayerBytes;
  unsigned char iLayersVersion;  // the section version the kept layer bytes were written in
  GFXColor oEmissive;
  GFXColor oAmbient;
  GFXColor oDiffuse;
  GFXColor oSpecular;
  Box oBox;
  unsigned short iChunkCountX;
  unsigned short iChunkCountZ;
  unsigned char iChunkSize;             // cells along a chunk side for node meshes
  unsigned char iTextureFilteringMode;
  unsigned short iChunkTextureSize;     // texels along a chunk texture side
  unsigned int iFlags;
  float fNodeScreenSizeThreshold;
  Scene* pScene;  // not counted
  TerrainChunkTree oChunkTree;
  String sDatasURL;
};

}  // namespace Veldra::EngineCore
