#pragma once
// One square tile of a terrain: its geometry map, its world box, the scene object that places it
// and carries its mesh and collider, the names of its albedo, normal and light maps, and per
// vegetation layer the anchors where vegetation stands. The terrain owns its chunks; a chunk holds
// one reference to its object. Chunks are not copied: a copy would share the object uncounted.
//
// Record (the section version v comes from the terrain): u32 flags, 3 f32 position, 3 f32 box
// minimum, 3 f32 box maximum, the geometry map record, albedo and normal map names, the light map
// name (v >= 18), u32 vegetation entry count, then per entry u32 key, u32 anchor count and the
// anchors: 3 f32 position, nine basis bytes, four colour bytes (v < 30: five, the second skipped).

#include "HighLevel/Terrain/TerrainGeometryMap.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class File;
class GFXMesh;
class Object;

class TerrainChunk {
public:
  enum Flags : unsigned int {
    kFlagGeometryModified = 0x02,
    kFlagAlbedoMapModified = 0x04,
    kFlagNormalMapModified = 0x08,
    kFlagLightMapModified = 0x10,
    kFlagsModified = 0x1E,
  };

  struct EntityAnchor {
    Vector3 vPosition;          // relative to the chunk object's translation
    signed char aBasis[9];      // right, up, front; each component x 127
    unsigned char aColour[4];   // packed colour; byte 0 is also the scale (/ 255)
    float fSortKey;             // squared viewer distance at the last sort; not stored
  };

  // A chunk records the material layers over it by layer index; the layer keeps the data.
  struct MaterialInfos {};

  struct VegetationInfos {
    // Where the viewer stood at the last sort; until a first sort there is none to compare with.
    Vector3 vLastSortPosition{0.0f, 0.0f, 0.0f};
    bool bSorted = false;
    Array<EntityAnchor, kMemoryCategoryTerrain> aAnchors;
  };

  TerrainChunk() : iFlags(0), pObject(nullptr) {}
  // Releases the object.
  ~TerrainChunk();
  TerrainChunk(TerrainChunk const&) = delete;  // a copy would share the counted object unreferenced
  TerrainChunk& operator=(TerrainChunk const&) = delete;

  // Takes over the caller's reference.
  void SetObject(Object* pNewObject);
  Object* GetObject() const { return pObject; }
  // A new mesh instance of the mesh on the object's shape (the instance holds the mesh), drawn with
  // a material of its own that casts and receives dynamic shadows; the object's box follows. Nothing
  // when the object has no shape or the instance cannot be made.
  void SetMesh(GFXMesh* pMesh);

  unsigned int GetFlags() const { return iFlags; }
  void SetFlags(unsigned int iNewFlags) { iFlags = iNewFlags; }
  bool HasGeometryBeenModified() const { return (iFlags & kFlagGeometryModified) != 0; }
  bool HasAlbedoMapBeenModified() const { return (iFlags & kFlagAlbedoMapModified) != 0; }
  bool HasNormalMapBeenModified() const { return (iFlags & kFlagNormalMapModified) != 0; }
  bool HasLightMapBeenModified() const { return (iFlags & kFlagLightMapModified) != 0; }
  void SetGeometryModified(bool b) { SetFlag(kFlagGeometryModified, b); }
  void SetAlbedoMapModified(bool b) { SetFlag(kFlagAlbedoMapModified, b); }
  void SetNormalMapModified(bool b) { SetFlag(kFlagNormalMapModified, b); }
  void SetLightMapModified(bool b) { SetFlag(kFlagLightMapModified, b); }

  Box& GetBoundingBox() { return oBox; }
  Box const& GetBoundingBox() const { return oBox; }
  TerrainGeometryMap& GetGeometryMap() { return oGeometryMap; }
  TerrainGeometryMap const& GetGeometryMap() const { return oGeometryMap; }
  String const& GetAlbedoTextureName() const { return sAlbedoMap; }
  String const& GetNormalTextureName() const { return sNormalMap; }
  String const& GetLightTextureName() const { return sLightMap; }
  void SetAlbedoTextureName(String const& s) { sAlbedoMap = s; }
  void SetNormalTextureName(String const& s) { sNormalMap = s; }
  void SetLightTextureName(String const& s) { sLightMap = s; }

  IntegerHashTable<MaterialInfos, kMemoryCategoryTerrain>& GetMaterials() { return oMaterials; }
  IntegerHashTable<MaterialInfos, kMemoryCategoryTerrain> const& GetMaterials() const { return oMaterials; }
  IntegerHashTable<VegetationInfos, kMemoryCategoryTerrain>& GetVegetation() { return oVegetation; }
  IntegerHashTable<VegetationInfos, kMemoryCategoryTerrain> const& GetVegetation() const { return oVegetation; }

  // Sorts the anchors of the entry (by position in the table) far to near from the viewer, when the
  // viewer has moved enough since the last sort (TerrainChunk_Vegetation.cpp).
  void UpdateVegetationLayer(Vector3 const& vViewer, unsigned int iEntry);

  // Loading lowers the four modified flags whatever the record says. Counts beyond the bytes left
  // in the record's section are cut to what the bytes hold.
  bool Load(File& oFile, unsigned char iVersion);
  bool Save(File& oFile);

private:
  void SetFlag(unsigned int iFlag, bool b) { iFlags = b ? (iFlags | iFlag) : (iFlags & ~iFlag); }

  unsigned int iFlags;
  Box oBox{};
  Object* pObject;  // counted
  TerrainGeometryMap oGeometryMap;
  String sAlbedoMap;
  String sNormalMap;
  String sLightMap;
  IntegerHashTable<MaterialInfos, kMemoryCategoryTerrain> oMaterials;     // by material layer key; not stored
  IntegerHashTable<VegetationInfos, kMemoryCategoryTerrain> oVegetation;  // by vegetation layer key
};

}  // namespace Veldra::EngineCore
