#pragma once
// A scene's height-field ground: a regular grid of square chunks (each with its geometry map, its
// scene object and its texture names), the quadtree over them, the geometry modifiers that editing
// tools keep with the data, and the terrain's material colours and flags. Chunk i lies in column
// i mod (chunks in X), row i div (chunks in X); columns advance along +X and rows along +Z, and
// neighbours share their border vertices. The scene owns at most one terrain; the terrain owns its
// chunks, modifiers and tree. Terrains are not copied.
//
// The terrain section of a scene file is read and written here (Terrain_File.cpp); the material,
// vegetation and road layers and the chunks' tables of them are kept in step in Terrain_Layers.cpp.

#include "HighLevel/Terrain/TerrainChunk.h"
#include "HighLevel/Terrain/TerrainChunkTree.h"
#include "HighLevel/Terrain/TerrainLayer.h"
#include "HighLevel/Terrain/TerrainMaskMap.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/GFXColor.h"

namespace Veldra::EngineCore {

class File;
class GFXMesh;
class Object;
class ObjectModel;
class Ray3;
class Resource;
class ResourceRef;
class Scene;
class Vector3;
struct GFXVertexV1N1T2;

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

  // How a material layer combines with those under it; the editor's values, kept but not interpreted.
  enum Operator : unsigned char {};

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

  // Queries (Terrain_Queries.cpp), in global space ---------------------------------------------------

  // The ground under (x, z), interpolated; false, the outputs untouched, outside the terrain box.
  bool GetHeight(float x, float z, float& fHeight) const;
  bool GetNormal(float x, float z, Vector3& vNormal) const;
  bool GetHeightAndNormal(float x, float z, float& fHeight, Vector3& vNormal) const;
  // The chunk whose object is nearest (the lower index among equals); false without chunks.
  bool GetNearestChunk(unsigned int& iChunk, Vector3 const& vPoint) const;
  // The grid cell under the point; with bIgnoreHeight the point is taken at the box's mid height.
  bool GetContainingChunk(unsigned int& iChunk, Vector3 const& vPoint, bool bIgnoreHeight) const;
  // The nearest hit of the ray on the active nodes' meshes (distances as the mesh reports them).
  bool SearchNearestActiveNodeIntersection(Ray3 const& oRay, float* pDistance) const;
  // Appends n points of the circle at the ground's height (the centre's height off the terrain);
  // false for fewer than 3 points.
  bool SearchActiveNodeProjectedCirclePoints(Vector3 const& vCentre, float fRadius, unsigned int n,
                                             Array<Vector3, 0>& aPoints) const;
  // The closest point of an enabled road's curves, searched in steps down to half the precision;
  // false without such a road, or for a precision that is not above 0 (the search would not end).
  bool FindClosestRoad(Vector3 const& vPoint, unsigned int& iLayer, unsigned int& iCurve, Vector3& vClosest,
                       float fPrecision, bool bIgnoreHeight) const;
  // The paint brush's quad: the vectors' first component runs along Z, the second along X.
  bool ComputeSplatVertices(Vector2 const& vCentre, Vector2 const& vSize, float fIgnored,
                            Array<GFXVertexV1N1T2, 0>& aVertices) const;

  // Once per drawn frame with the scene's camera: the tree's level of detail, then the visible
  // vegetation instances, far chunks first.
  void Update(Object* pCamera);
  float GetLoadingProgress() const { return oChunkTree.GetLoadingProgress(); }
  // What a pack must hold for the terrain (type 0x7FFFFFFF: every type); true when any was added.
  bool SearchReferencedResources(int iType, Array<ResourceRef, 0>& aList, bool bOnlyModified,
                                 bool bSkipLayerMaps) const;
  bool SearchReferencedObjectModels(unsigned int iType, Array<ObjectModel*, 0>& aList) const;

  // Settings ----------------------------------------------------------------------------------------

  Box const& GetBoundingBox() const { return oBox; }
  TerrainChunkTree& GetChunkTree() { return oChunkTree; }
  TerrainChunkTree const& GetChunkTree() const { return oChunkTree; }
  float GetNodeScreenSizeThreshold() const { return fNodeScreenSizeThreshold; }
  // The tree keeps its own copy, read each frame.
  void SetNodeScreenSizeThreshold(float f) {
    fNodeScreenSizeThreshold = f;
    oChunkTree.SetScreenSizeThreshold(f);
  }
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
  // The mesh the chunk object's shape draws; null without one, and for an index past the chunks.
  GFXMesh* GetChunkMeshAt(unsigned int i) const;
  // Hands the mesh to the chunk (TerrainChunk::SetMesh).
  void SetChunkMeshAt(unsigned int i, GFXMesh* pMesh);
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
  unsigned char GetGeometryModifierTypeAt(unsigned int i) const { return aModifiers[i]->iType; }
  void SetGeometryModifierTypeAt(unsigned int i, unsigned char iType) { aModifiers[i]->iType = iType; }
  unsigned char GetGeometryModifierOperatorTypeAt(unsigned int i) const { return aModifiers[i]->iOperatorType; }
  void SetGeometryModifierOperatorTypeAt(unsigned int i, unsigned char iType) { aModifiers[i]->iOperatorType = iType; }
  float GetGeometryModifierAmountAt(unsigned int i) const { return aModifiers[i]->fAmount; }
  void SetGeometryModifierAmountAt(unsigned int i, float f) { aModifiers[i]->fAmount = f; }
  float GetGeometryModifierSoftnessAt(unsigned int i) const { return aModifiers[i]->fSoftness; }
  void SetGeometryModifierSoftnessAt(unsigned int i, float f) { aModifiers[i]->fSoftness = f; }
  float GetGeometryModifierHeightMinAt(unsigned int i) const { return aModifiers[i]->fHeightMin; }
  void SetGeometryModifierHeightMinAt(unsigned int i, float f) { aModifiers[i]->fHeightMin = f; }
  float GetGeometryModifierHeightMaxAt(unsigned int i) const { return aModifiers[i]->fHeightMax; }
  void SetGeometryModifierHeightMaxAt(unsigned int i, float f) { aModifiers[i]->fHeightMax = f; }
  float GetGeometryModifierDotMinAt(unsigned int i) const { return aModifiers[i]->fDotMin; }
  void SetGeometryModifierDotMinAt(unsigned int i, float f) { aModifiers[i]->fDotMin = f; }
  float GetGeometryModifierDotMaxAt(unsigned int i) const { return aModifiers[i]->fDotMax; }
  void SetGeometryModifierDotMaxAt(unsigned int i, float f) { aModifiers[i]->fDotMax = f; }
  // Eight parameters: past the eighth the getter answers 0 and the setter changes nothing.
  float GetGeometryModifierParameterAt(unsigned int i, unsigned char iParameter) const {
    return iParameter < 8 ? aModifiers[i]->aParameters[iParameter] : 0.0f;
  }
  void SetGeometryModifierParameterAt(unsigned int i, unsigned char iParameter, float f) {
    if (iParameter < 8) aModifiers[i]->aParameters[iParameter] = f;
  }
  Resource* GetGeometryModifierResourceAt(unsigned int i, unsigned char iSlot) const;
  // Takes a reference on the new resource and releases the old one.
  void SetGeometryModifierResourceAt(unsigned int i, unsigned char iSlot, Resource* pResource);
  void AddGeometryModifierAffectedChunkAt(unsigned int i, unsigned int iChunk);
  void RemoveGeometryModifierAffectedChunkAt(unsigned int i, unsigned int iChunk);
  void RemoveGeometryModifierAllAffectedChunksAt(unsigned int i);
  unsigned int GetGeometryModifierAffectedChunkCountAt(unsigned int i) const {
    return aModifiers[i]->aAffectedChunks.GetCount();
  }
  unsigned int GetGeometryModifierAffectedChunkAt(unsigned int i, unsigned int k) const {
    return aModifiers[i]->aAffectedChunks[k];
  }
  TerrainMaskMap* GetGeometryModifierAffectedChunkMaskMap(unsigned int i, unsigned int iChunk) {
    return aModifiers[i]->oMaskMaps.Get(iChunk);
  }
  bool IsChunkAffectedByGeometryModifier(unsigned int iChunk, unsigned int i) const {
    return aModifiers[i]->oMaskMaps.Contains(iChunk);
  }

  // Layers (Terrain_Layers.cpp): the Get...LayerAt accessors expect a valid index; the operations
  // named here ignore a layer index at or past the count unless said otherwise ---------------------

  unsigned int GetMaterialLayerCount() const { return aMaterialLayers.GetCount(); }
  TerrainMaterialLayer& GetMaterialLayerAt(unsigned int i) { return *aMaterialLayers[i]; }
  TerrainMaterialLayer const& GetMaterialLayerAt(unsigned int i) const { return *aMaterialLayers[i]; }
  // False, with kInvalidIndex, when the list cannot grow.
  bool AddMaterialLayer(unsigned int& iIndex);
  // The chunks' keys of the later layers move down with them.
  void RemoveMaterialLayerAt(unsigned int i);
  void RemoveAllMaterialLayers();
  // The chunks' keys of the two layers are exchanged with them.
  void SwapMaterialLayers(unsigned int a, unsigned int b);
  bool IsMaterialLayerEnabledAt(unsigned int i) const { return aMaterialLayers[i]->IsEnabled(); }
  void SetMaterialLayerEnabledAt(unsigned int i, bool b);
  String const& GetMaterialLayerAlbedoMapNameAt(unsigned int i) const { return aMaterialLayers[i]->sAlbedoMap; }
  String const& GetMaterialLayerNormalMapNameAt(unsigned int i) const { return aMaterialLayers[i]->sNormalMap; }
  GFXColor GetMaterialLayerColorAt(unsigned int i) const { return aMaterialLayers[i]->oColor; }
  Vector2 const& GetMaterialLayerUVOffsetAt(unsigned int i) const { return aMaterialLayers[i]->vUVOffset; }
  Vector2 const& GetMaterialLayerUVScaleAt(unsigned int i) const { return aMaterialLayers[i]->vUVScale; }
  float GetMaterialLayerSoftnessAt(unsigned int i) const { return aMaterialLayers[i]->fSoftness; }
  float GetMaterialLayerHeightMinAt(unsigned int i) const { return aMaterialLayers[i]->fHeightMin; }
  float GetMaterialLayerHeightMaxAt(unsigned int i) const { return aMaterialLayers[i]->fHeightMax; }
  float GetMaterialLayerHeightMinSoftnessAt(unsigned int i) const { return aMaterialLayers[i]->fHeightMinSoftness; }
  float GetMaterialLayerHeightMaxSoftnessAt(unsigned int i) const { return aMaterialLayers[i]->fHeightMaxSoftness; }
  float GetMaterialLayerSlopeMinAt(unsigned int i) const { return aMaterialLayers[i]->fSlopeMin; }
  float GetMaterialLayerSlopeMaxAt(unsigned int i) const { return aMaterialLayers[i]->fSlopeMax; }
  float GetMaterialLayerSlopeMinSoftnessAt(unsigned int i) const { return aMaterialLayers[i]->fSlopeMinSoftness; }
  float GetMaterialLayerSlopeMaxSoftnessAt(unsigned int i) const { return aMaterialLayers[i]->fSlopeMaxSoftness; }
  String const& GetMaterialLayerNameAt(unsigned int i) const { return aMaterialLayers[i]->sName; }
  Operator GetMaterialLayerOperatorAt(unsigned int i) const { return Operator(aMaterialLayers[i]->iOperator); }
  unsigned short GetMaterialLayerRelaxingIterationsAt(unsigned int i) const {
    return aMaterialLayers[i]->iRelaxingIterations;
  }
  bool GetMaterialLayerUseTerrainUVSpaceAt(unsigned int i) const {
    return (aMaterialLayers[i]->iFlags & TerrainMaterialLayer::kFlagUseTerrainUVSpace) != 0;
  }
  bool GetMaterialLayerDisappearUnderRoadsAt(unsigned int i) const {
    return (aMaterialLayers[i]->iFlags & TerrainMaterialLayer::kFlagDisappearUnderRoads) != 0;
  }
  unsigned int GetMaterialLayerAffectedChunkCountAt(unsigned int i) const {
    return aMaterialLayers[i]->oInfluence.aAffectedChunks.GetCount();
  }
  unsigned int GetMaterialLayerAffectedChunkAt(unsigned int i, unsigned int k) const {
    return aMaterialLayers[i]->oInfluence.aAffectedChunks[k];
  }
  // Null when the layer keeps no map for the chunk.
  TerrainMaskMap* GetMaterialLayerAffectedChunkMaskMap(unsigned int i, unsigned int iChunk) {
    return aMaterialLayers[i]->oInfluence.oMaskMaps.Get(iChunk);
  }
  // The k-th map in ascending chunk order.
  TerrainMaskMap* GetMaterialLayerAffectedChunkMaskMapAt(unsigned int i, unsigned int k) {
    return aMaterialLayers[i]->oInfluence.oMaskMaps.GetAt(k);
  }
  void SetMaterialLayerAlbedoMapNameAt(unsigned int i, String const& s);
  void SetMaterialLayerNormalMapNameAt(unsigned int i, String const& s);
  void SetMaterialLayerColorAt(unsigned int i, GFXColor oColor);
  void SetMaterialLayerHeightRangeAt(unsigned int i, float fMin, float fMax, float fMinSoftness, float fMaxSoftness);
  void SetMaterialLayerSlopeRangeAt(unsigned int i, float fMin, float fMax, float fMinSoftness, float fMaxSoftness);
  void SetMaterialLayerNameAt(unsigned int i, String const& s);
  void SetMaterialLayerOperatorAt(unsigned int i, Operator eOperator);
  void SetMaterialLayerRelaxingIterationsAt(unsigned int i, unsigned short iIterations);
  void SetMaterialLayerSoftnessAt(unsigned int i, float f);
  void SetMaterialLayerUVOffsetAt(unsigned int i, Vector2 const& v);
  void SetMaterialLayerUVScaleAt(unsigned int i, Vector2 const& v);
  void SetMaterialLayerUseTerrainUVSpaceAt(unsigned int i, bool b);
  void SetMaterialLayerDisappearUnderRoadsAt(unsigned int i, bool b);
  // False when the chunk is out of range or already records the layer; the layer index must be valid.
  bool AddChunkMaterialLayerInfluence(unsigned int iChunk, unsigned int iLayer);
  void RemoveChunkMaterialLayerInfluence(unsigned int iChunk, unsigned int iLayer);
  unsigned int GetChunkMaterialLayerInfluenceCount(unsigned int iChunk) const;
  unsigned int GetChunkMaterialLayerInfluenceAt(unsigned int iChunk, unsigned int i) const;
  bool IsChunkAffectedByMaterialLayer(unsigned int iChunk, unsigned int iLayer) const {
    return aMaterialLayers[iLayer]->oInfluence.Affects(iChunk);
  }

  unsigned int GetVegetationLayerCount() const { return aVegetationLayers.GetCount(); }
  TerrainVegetationLayer& GetVegetationLayerAt(unsigned int i) { return *aVegetationLayers[i]; }
  TerrainVegetationLayer const& GetVegetationLayerAt(unsigned int i) const { return *aVegetationLayers[i]; }
  bool AddVegetationLayer(unsigned int& iIndex);
  void RemoveVegetationLayerAt(unsigned int i);
  void RemoveAllVegetationLayers();
  // Anchors move with their layer's key; both layers' visible lists are freed.
  void SwapVegetationLayers(unsigned int a, unsigned int b);
  bool IsVegetationLayerEnabledAt(unsigned int i) const { return aVegetationLayers[i]->IsEnabled(); }
  void SetVegetationLayerEnabledAt(unsigned int i, bool b);
  bool IsVegetationLayerReflectableAt(unsigned int i) const { return aVegetationLayers[i]->IsReflectable(); }
  bool IsVegetationLayerRefractableAt(unsigned int i) const { return aVegetationLayers[i]->IsRefractable(); }
  bool GetVegetationLayerGrowOnRoadsAt(unsigned int i) const {
    return (aVegetationLayers[i]->iFlags & TerrainVegetationLayer::kFlagGrowOnRoads) != 0;
  }
  unsigned int GetVegetationLayerMaxVisibleAnchors(unsigned int i) const {
    return aVegetationLayers[i]->GetMaxVisibleAnchors();
  }
  unsigned char GetVegetationLayerGrassTextureFilteringModeAt(unsigned int i) const {
    return aVegetationLayers[i]->iGrassTextureFilteringMode;
  }
  unsigned char GetVegetationLayerTypeAt(unsigned int i) const { return aVegetationLayers[i]->iType; }
  GFXColor GetVegetationLayerGrassColorAt(unsigned int i) const { return aVegetationLayers[i]->oGrassColor; }
  Vector2 const& GetVegetationLayerGrassSizeAt(unsigned int i) const { return aVegetationLayers[i]->vGrassSize; }
  float GetVegetationLayerGrassDensityAt(unsigned int i) const { return aVegetationLayers[i]->fGrassDensity; }
  float GetVegetationLayerGrassAlphaRefAt(unsigned int i) const { return aVegetationLayers[i]->fGrassAlphaRef; }
  float GetVegetationLayerGrassViewDistanceAt(unsigned int i) const { return aVegetationLayers[i]->fGrassViewDistance; }
  float GetVegetationLayerGrassHeightMinAt(unsigned int i) const { return aVegetationLayers[i]->fGrassHeightMin; }
  float GetVegetationLayerGrassHeightMaxAt(unsigned int i) const { return aVegetationLayers[i]->fGrassHeightMax; }
  float GetVegetationLayerGrassHeightMinSoftnessAt(unsigned int i) const {
    return aVegetationLayers[i]->fGrassHeightMinSoftness;
  }
  float GetVegetationLayerGrassHeightMaxSoftnessAt(unsigned int i) const {
    return aVegetationLayers[i]->fGrassHeightMaxSoftness;
  }
  float GetVegetationLayerGrassSlopeMinAt(unsigned int i) const { return aVegetationLayers[i]->fGrassSlopeMin; }
  float GetVegetationLayerGrassSlopeMaxAt(unsigned int i) const { return aVegetationLayers[i]->fGrassSlopeMax; }
  float GetVegetationLayerGrassSlopeMinSoftnessAt(unsigned int i) const {
    return aVegetationLayers[i]->fGrassSlopeMinSoftness;
  }
  float GetVegetationLayerGrassSlopeMaxSoftnessAt(unsigned int i) const {
    return aVegetationLayers[i]->fGrassSlopeMaxSoftness;
  }
  float GetVegetationLayerScaleRandomFactorAt(unsigned int i) const { return aVegetationLayers[i]->fScaleRandomFactor; }
  float GetVegetationLayerGrassWindAmplitudeAt(unsigned int i) const {
    return aVegetationLayers[i]->fGrassWindAmplitude;
  }
  float GetVegetationLayerGrassWindSpeedAt(unsigned int i) const { return aVegetationLayers[i]->fGrassWindSpeed; }
  float GetVegetationLayerGrassAlbedoMapMixAt(unsigned int i) const { return aVegetationLayers[i]->fGrassAlbedoMapMix; }
  float GetVegetationLayerGrassLightMapMixAt(unsigned int i) const { return aVegetationLayers[i]->fGrassLightMapMix; }
  GFXTexture* GetVegetationLayerGrassTextureAt(unsigned int i) const { return aVegetationLayers[i]->GetGrassTexture(); }
  ObjectModel* GetVegetationLayerMeshModelAt(unsigned int i) const { return aVegetationLayers[i]->GetMeshModel(); }
  unsigned int GetVegetationLayerAffectedChunkCountAt(unsigned int i) const {
    return aVegetationLayers[i]->oInfluence.aAffectedChunks.GetCount();
  }
  unsigned int GetVegetationLayerAffectedChunkAt(unsigned int i, unsigned int k) const {
    return aVegetationLayers[i]->oInfluence.aAffectedChunks[k];
  }
  // Null when the layer keeps no map for the chunk.
  TerrainMaskMap* GetVegetationLayerAffectedChunkMaskMap(unsigned int i, unsigned int iChunk) {
    return aVegetationLayers[i]->oInfluence.oMaskMaps.Get(iChunk);
  }
  // The k-th map in ascending chunk order.
  TerrainMaskMap* GetVegetationLayerAffectedChunkMaskMapAt(unsigned int i, unsigned int k) {
    return aVegetationLayers[i]->oInfluence.oMaskMaps.GetAt(k);
  }
  void SetVegetationLayerMaxVisibleAnchors(unsigned int i, unsigned int iMax);
  void SetVegetationLayerGrassTextureFilteringModeAt(unsigned int i, unsigned char iMode);
  // TerrainVegetationLayer::kTypeGrass or kTypeMesh.
  void SetVegetationLayerTypeAt(unsigned int i, unsigned char iType);
  void SetVegetationLayerGrassColorAt(unsigned int i, GFXColor oColor);
  void SetVegetationLayerGrassSizeAt(unsigned int i, Vector2 const& v);
  void SetVegetationLayerGrassDensityAt(unsigned int i, float f);
  void SetVegetationLayerGrassAlphaRefAt(unsigned int i, float f);
  void SetVegetationLayerGrassViewDistanceAt(unsigned int i, float f);
  void SetVegetationLayerGrassHeightRangeAt(unsigned int i, float fMin, float fMax, float fMinSoftness,
                                            float fMaxSoftness);
  void SetVegetationLayerGrassSlopeRangeAt(unsigned int i, float fMin, float fMax, float fMinSoftness,
                                           float fMaxSoftness);
  void SetVegetationLayerScaleRandomFactorAt(unsigned int i, float f);
  void SetVegetationLayerGrassWindAmplitudeAt(unsigned int i, float f);
  void SetVegetationLayerGrassWindSpeedAt(unsigned int i, float f);
  void SetVegetationLayerGrassAlbedoMapMixAt(unsigned int i, float f);
  void SetVegetationLayerGrassLightMapMixAt(unsigned int i, float f);
  void SetVegetationLayerReflectableAt(unsigned int i, bool b);
  void SetVegetationLayerRefractableAt(unsigned int i, bool b);
  void SetVegetationLayerGrowOnRoadsAt(unsigned int i, bool b);
  // Both take a reference on the new one and release the old one.
  void SetVegetationLayerGrassTextureAt(unsigned int i, GFXTexture* pTexture);
  void SetVegetationLayerMeshModelAt(unsigned int i, ObjectModel* pModel);
  Array<GFXEntityAnchor, 0> const& GetVegetationLayerVisibleAnchors(unsigned int i) const {
    return aVegetationLayers[i]->GetVisibleAnchors();
  }
  bool AddChunkVegetationLayerInfluence(unsigned int iChunk, unsigned int iLayer);
  void RemoveChunkVegetationLayerInfluence(unsigned int iChunk, unsigned int iLayer);
  unsigned int GetChunkVegetationLayerInfluenceCount(unsigned int iChunk) const;
  unsigned int GetChunkVegetationLayerInfluenceAt(unsigned int iChunk, unsigned int i) const;
  // The basis is stored as bytes x 127 and the scale, capped at 1, in the colour's alpha. False when
  // the chunk is out of range, not influenced by the layer, or its list cannot grow.
  bool AddChunkVegetationAnchor(unsigned int iChunk, unsigned int iLayer, Vector3 const& vPosition,
                                Vector3 const& vRight, Vector3 const& vUp, Vector3 const& vFront, float fScale,
                                GFXColor oColor);
  void ClearChunkVegetationAnchorList(unsigned int iChunk, unsigned int iLayer);
  // 0 when the chunk is not influenced by the layer. The anchor getters expect an influenced chunk
  // and an anchor below the count.
  unsigned int GetChunkVegetationAnchorCount(unsigned int iChunk, unsigned int iLayer) const;
  Vector3 GetChunkVegetationAnchorPosition(unsigned int iChunk, unsigned int iLayer, unsigned int a) const;
  Vector3 GetChunkVegetationAnchorBasisRight(unsigned int iChunk, unsigned int iLayer, unsigned int a) const;
  Vector3 GetChunkVegetationAnchorBasisUp(unsigned int iChunk, unsigned int iLayer, unsigned int a) const;
  Vector3 GetChunkVegetationAnchorBasisFront(unsigned int iChunk, unsigned int iLayer, unsigned int a) const;
  float GetChunkVegetationAnchorScale(unsigned int iChunk, unsigned int iLayer, unsigned int a) const;
  GFXColor GetChunkVegetationAnchorColor(unsigned int iChunk, unsigned int iLayer, unsigned int a) const;
  // An anchor, once added, is not edited in place: these change nothing.
  void SetChunkVegetationAnchorPosition(unsigned int, unsigned int, unsigned int, Vector3 const&) {}
  void SetChunkVegetationAnchorBasis(unsigned int, unsigned int, unsigned int, Vector3 const&, Vector3 const&,
                                     Vector3 const&) {}
  void SetChunkVegetationAnchorScale(unsigned int, unsigned int, unsigned int, float) {}
  void SetChunkVegetationAnchorColor(unsigned int, unsigned int, unsigned int, GFXColor) {}

  // Road layers: operations other than the enabled, name and width setters expect valid indices.
  unsigned int GetRoadLayerCount() const { return aRoadLayers.GetCount(); }
  TerrainRoadLayer& GetRoadLayerAt(unsigned int i) { return *aRoadLayers[i]; }
  TerrainRoadLayer const& GetRoadLayerAt(unsigned int i) const { return *aRoadLayers[i]; }
  bool AddRoadLayer(unsigned int& iIndex);
  void RemoveRoadLayerAt(unsigned int i);
  void RemoveAllRoadLayers();
  void SwapRoadLayers(unsigned int a, unsigned int b);
  bool IsRoadLayerEnabledAt(unsigned int i) const { return aRoadLayers[i]->IsEnabled(); }
  void SetRoadLayerEnabledAt(unsigned int i, bool b);
  float GetRoadLayerInnerWidthAt(unsigned int i) const { return aRoadLayers[i]->fInnerWidth; }
  float GetRoadLayerOuterWidthAt(unsigned int i) const { return aRoadLayers[i]->fOuterWidth; }
  String const& GetRoadLayerNameAt(unsigned int i) const { return aRoadLayers[i]->sName; }
  void SetRoadLayerInnerWidthAt(unsigned int i, float f);
  void SetRoadLayerOuterWidthAt(unsigned int i, float f);
  void SetRoadLayerNameAt(unsigned int i, String const& s);
  unsigned int GetRoadLayerCurveCountAt(unsigned int i) const { return aRoadLayers[i]->aCurves.GetCount(); }
  Curve3& GetRoadLayerPositionCurveAt(unsigned int i, unsigned int c) { return aRoadLayers[i]->aCurves[c]; }
  // An empty Catmull-Rom curve; false, with kInvalidIndex, when the list cannot grow.
  bool AddRoadLayerCurveAt(unsigned int i, unsigned int& iCurve);
  void RemoveRoadLayerCurveAt(unsigned int i, unsigned int c);
  bool AddRoadLayerCurvePointAt(unsigned int i, unsigned int c, Vector3 const& vPoint);
  // Neither updates the curve's box.
  bool SetRoadLayerCurvePointAt(unsigned int i, unsigned int c, unsigned int p, Vector3 const& vPoint);
  void RemoveRoadLayerCurvePointAt(unsigned int i, unsigned int c, unsigned int p);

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
  void LoadTerrainMaterialLayers(File& oFile, unsigned char iVersion);
  void SaveTerrainMaterialLayers(File& oFile);
  void LoadTerrainVegetationLayers(File& oFile, unsigned char iVersion);
  void SaveTerrainVegetationLayers(File& oFile);
  void LoadTerrainRoadLayers(File& oFile, unsigned char iVersion);
  void SaveTerrainRoadLayers(File& oFile);
  void LoadChunkTree(File& oFile, unsigned char iVersion);
  void SaveChunkTree(File& oFile);
  // The chunks a layer read from a file affects record it under its position.
  void RecordMaterialLayerInChunks(unsigned int iLayer);
  void RecordVegetationLayerInChunks(unsigned int iLayer);
  TerrainChunk::VegetationInfos* GetChunkVegetationInfos(unsigned int iChunk, unsigned int iLayer) const;

  Array<TerrainChunk*, kMemoryCategoryTerrain> aChunks;          // owned
  Array<GeometryModifier*, kMemoryCategoryTerrain> aModifiers;   // owned
  Array<TerrainVegetationLayer*, kMemoryCategoryTerrain> aVegetationLayers;  // owned
  Array<TerrainRoadLayer*, kMemoryCategoryTerrain> aRoadLayers;              // owned
  Array<TerrainMaterialLayer*, kMemoryCategoryTerrain> aMaterialLayers;      // owned
  // Update's scratch list of the chunks in view: squared distance, 2 when wholly inside, index.
  struct SortedChunk {
    float fSqrDistance;
    unsigned int iVisibility;
    unsigned int iChunk;
  };
  Array<SortedChunk, kMemoryCategoryTerrain> aSortedChunks;
  GFXColor oEmissive;
  GFXColor oAmbient;
  GFXColor oDiffuse;
  GFXColor oSpecular;
  Box oBox{};  // all zero, "not set", until the chunks give it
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
