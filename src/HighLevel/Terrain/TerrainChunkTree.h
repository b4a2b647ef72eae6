#pragma once
// The quadtree over a terrain's chunks: leaves are chunks, each inner node stands for the 2 x 2
// block of nodes below it, and the roots are square blocks of chunks side by side. It answers height
// and normal queries and keeps node boxes and levels. The terrain embeds it and builds or loads it.
// Trees are not copied: a copy would share node objects uncounted.
//
// Record (a section of the terrain record): u16 root count, the roots as u16 node indices, u16 node
// count, then per node s32 parent, s32 chunk, u32 flags and, for an inner node (chunk -1), 3 f32 box
// minimum, 3 f32 box maximum, the albedo, normal and (section version >= 18) light map names and
// four s32 child indices. Indices are checked: a record that names a node or chunk that is not there,
// or whose links do not form trees, is dropped with a warning and the tree is built from the chunks.
//
// Each frame Update chooses the nodes to draw by their size on screen (TerrainLOD.cpp), builds the
// meshes they lack (TerrainNodeMesh.cpp) and lets one texture load succeed (TerrainNodeTextures.cpp).

#include <cstring>

#include "HighLevel/Terrain/TerrainChunk.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Frustum.h"
#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class File;
class GFXMaterial;
class GFXTexture;
class Object;
class Terrain;
class TerrainTextureSource;

class TerrainChunkTree {
public:
  enum NodeFlags : unsigned int {
    kNodeFlagMeshToBuild = 0x02,
    kNodeFlagAlbedoMapFailed = 0x04,
    kNodeFlagNormalMapFailed = 0x08,
    kNodeFlagLightMapFailed = 0x10,
  };

  struct Node {
    int iParent;        // -1 for a root
    int aChildren[4];   // -1 for a leaf
    int iChunk;         // -1 for an inner node
    unsigned int iFlags;
    Box oBox{};
    unsigned char iLevel;  // 0 for a leaf
    Object* pObject;       // counted: the chunk's object for a leaf, a shape object of its own otherwise
    String sAlbedoMap;
    String sNormalMap;
    String sLightMap;
    GFXTexture* aTextures[3];  // albedo, normal, light map: one reference each, or null
    unsigned int aCRCs[3];     // the CRC-32 each texture is shared under, 0 when not shared
  };

  enum Map : unsigned int { kMapAlbedo = 0, kMapNormal = 1, kMapLight = 2 };

  // A node to draw this frame, with the textures it shows (its own or an ancestor's, not counted)
  // and where its part of them lies.
  struct ActiveNode {
    unsigned int iNode;
    float fDistanceKey;  // squared distance from the camera to the node's object
    bool bInFrustum;
    GFXTexture* aTextures[3];
    Vector2 vUVOffset;
    Vector2 vUVScale;
  };

  // A texture shared by nodes naming files of one CRC-32: the table holds no reference of its own.
  struct TextureInfo {
    GFXTexture* pTexture;
    int iUseCount;
  };

  TerrainChunkTree();
  ~TerrainChunkTree();
  TerrainChunkTree(TerrainChunkTree const&) = delete;
  TerrainChunkTree& operator=(TerrainChunkTree const&) = delete;

  // False without a terrain or without chunks.
  bool Build(Terrain* pTerrain);
  // A record that cannot be trusted falls back to BuildForLoad, with a warning (category 3).
  bool Load(File& oFile, unsigned char iVersion, Terrain* pTerrain);
  // Build for a file that holds no tree: the roots are then made ready as a loaded tree's are, so
  // that whatever a file held, the loaded terrain is the same, and so is what it saves.
  bool BuildForLoad(Terrain* pTerrain);
  bool Save(File& oFile);

  // Positions inside the terrain box; the terrain checks the box first. Inline, as everything that
  // stands on the ground asks for the height under it: interpolated heights at points over the grid
  // of a terrain whose chunk width and sides are powers of two, the chunks covering it exactly, are
  // found here, everything else by ComputeVertexHeight, with the same result.
  float GetVertexHeight(float x, float z, bool bInterpolate) const {
    float fHeight;
    if (__builtin_expect(bInterpolate && bQuickHeights && QuickHeight(x, z, fHeight), 1)) return fHeight;
    return ComputeVertexHeight(x, z, bInterpolate);
  }
  float ComputeVertexHeight(float x, float z, bool bInterpolate) const;
  Vector3 GetVertexNormal(float x, float z, bool bInterpolate) const;

  void UpdateLevels();
  void UpdateBoundingVolumes();
  void UpdateModificationFlags();
  void UpdateNodesSectors();
  void DestroyNodes();

  // Level of detail (TerrainLOD.cpp): the per-frame choice of nodes for the camera object.
  void Update(Object* pCamera);
  float GetLoadingProgress() const { return fLoadingProgress; }
  void SetScreenSizeThreshold(float f) { fScreenSizeThreshold = f; }
  unsigned int GetActiveNodeCount() const { return aActiveNodes.GetCount(); }
  ActiveNode const& GetActiveNodeAt(unsigned int i) const { return aActiveNodes[i]; }
  unsigned int GetActiveNodeIndexAt(unsigned int i) const { return aActiveNodes[i].iNode; }
  Box const& GetActiveNodeAABBoxAt(unsigned int i) const { return aNodes[aActiveNodes[i].iNode]->oBox; }
  Object* GetActiveNodeObjectAt(unsigned int i) const { return aNodes[aActiveNodes[i].iNode]->pObject; }
  int GetActiveNodeChunkAt(unsigned int i) const { return aNodes[aActiveNodes[i].iNode]->iChunk; }
  GFXTexture* GetActiveNodeAlbedoMapAt(unsigned int i) const { return aActiveNodes[i].aTextures[kMapAlbedo]; }
  GFXTexture* GetActiveNodeNormalMapAt(unsigned int i) const { return aActiveNodes[i].aTextures[kMapNormal]; }
  GFXTexture* GetActiveNodeLightMapAt(unsigned int i) const { return aActiveNodes[i].aTextures[kMapLight]; }
  Vector2 const& GetActiveNodeUVOffsetAt(unsigned int i) const { return aActiveNodes[i].vUVOffset; }
  Vector2 const& GetActiveNodeUVScaleAt(unsigned int i) const { return aActiveNodes[i].vUVScale; }
  // Appends the node's entry as the frame's pass makes it (the editor and tests place nodes so).
  bool AddActiveNode(unsigned int iNode);

  // Node meshes (TerrainNodeMesh.cpp): a grid of chunk-size cells over the node's box with a skirt
  // hanging from each edge. Building always clears the node's mesh bit and answers true.
  bool BuildNodeMesh(unsigned int iNode);
  void DestroyNodeMesh(unsigned int iNode);
  void EditionNeedsChunkMeshToBeLoaded(unsigned int iChunk, bool bNeeded);
  GFXMaterial* GetNodeMaterial() const { return pNodeMaterial; }

  // Node textures (TerrainNodeTextures.cpp).
  bool LoadNodeTextures(unsigned int iNode);
  // Lets the entry show a complete ancestor's maps; the node whose maps to load next, or -1.
  int ChooseBestTexturesAndUVsForActiveNode(unsigned int iEntry);
  bool NodeTexturesCanBeIgnored(unsigned int iNode) const;
  void HandleVisualQualityChange();
  GFXTexture* SearchForTextureWithSameCrc32(unsigned int iCRC) const;
  void RememberTextureWithCrc32(unsigned int iCRC, GFXTexture* pTexture);
  void ForgetTextureWithCrc32(unsigned int iCRC);
  unsigned int GetSharedTextureCount() const { return oTexturesByCRC.GetCount(); }
  void UnloadNodeTexture(unsigned int iNode, Map eMap);
  void UnloadNodeAlbedoTexture(unsigned int iNode) { UnloadNodeTexture(iNode, kMapAlbedo); }
  void UnloadNodeNormalTexture(unsigned int iNode) { UnloadNodeTexture(iNode, kMapNormal); }
  void UnloadNodeLightTexture(unsigned int iNode) { UnloadNodeTexture(iNode, kMapLight); }
  void UnloadResourcesRecursive(unsigned int iNode);
  void SetNodeMapNameAt(unsigned int iNode, Map eMap, String const& sName);
  void SetNodeAlbedoMapNameAt(unsigned int iNode, String const& sName) { SetNodeMapNameAt(iNode, kMapAlbedo, sName); }
  void SetNodeNormalMapNameAt(unsigned int iNode, String const& sName) { SetNodeMapNameAt(iNode, kMapNormal, sName); }
  void SetNodeLightMapNameAt(unsigned int iNode, String const& sName) { SetNodeMapNameAt(iNode, kMapLight, sName); }
  GFXTexture* GetNodeTextureAt(unsigned int iNode, Map eMap) const { return aNodes[iNode]->aTextures[eMap]; }
  // The files and downloads node textures come from; null goes back to the kernel's.
  void SetTextureSource(TerrainTextureSource* pSource) { pTextureSource = pSource; }
  // The terrain quality option as a game sets it: values past 4 are taken as 4.
  void SetVisualQuality(unsigned int iQuality);
  unsigned char GetVisualQuality() const { return iVisualQuality; }
  String const& GetPendingDownload() const { return sPendingDownload; }

  unsigned int GetNodeCount() const { return aNodes.GetCount(); }
  // A node's ID is its index (neither the record nor the nodes carry another); null past the count.
  Node const* GetNodeFromID(unsigned int iID) const { return iID < aNodes.GetCount() ? aNodes[iID] : nullptr; }
  int GetNodeParentAt(unsigned int i) const { return aNodes[i]->iParent; }
  int GetNodeChildAt(unsigned int i, unsigned int iChild) const { return aNodes[i]->aChildren[iChild]; }
  int GetNodeChunkAt(unsigned int i) const { return aNodes[i]->iChunk; }
  unsigned int GetNodeFlagsAt(unsigned int i) const { return aNodes[i]->iFlags; }
  unsigned char GetNodeLevelAt(unsigned int i) const { return aNodes[i]->iLevel; }
  Box const& GetNodeAABBoxAt(unsigned int i) const { return aNodes[i]->oBox; }
  Object* GetNodeObjectAt(unsigned int i) const { return aNodes[i]->pObject; }
  String const& GetNodeAlbedoMapNameAt(unsigned int i) const { return aNodes[i]->sAlbedoMap; }
  String const& GetNodeNormalMapNameAt(unsigned int i) const { return aNodes[i]->sNormalMap; }
  String const& GetNodeLightMapNameAt(unsigned int i) const { return aNodes[i]->sLightMap; }
  unsigned int GetRootNodeCount() const { return aRoots.GetCount(); }
  unsigned int GetRootNodeAt(unsigned int i) const { return aRoots[i]; }
  GFXTexture* GetRootNodeAlbedoMapAt(unsigned int i) const { return aNodes[aRoots[i]]->aTextures[kMapAlbedo]; }
  GFXTexture* GetRootNodeNormalMapAt(unsigned int i) const { return aNodes[aRoots[i]]->aTextures[kMapNormal]; }
  GFXTexture* GetRootNodeLightMapAt(unsigned int i) const { return aNodes[aRoots[i]]->aTextures[kMapLight]; }
  unsigned char GetLevelCount() const { return iLevelCount; }
  Box const& GetTerrainBox() const { return oTerrainBox; }
  void SetTerrainBox(Box const& oBox);

private:
  // A loaded tree's roots have their meshes built and their textures asked for at once.
  void PrepareLoadedRoots();
  // A fresh node appended; its index, or -1 when the array cannot grow.
  int AddNode(int iParent);
  bool BuildRecursive(int iNode, unsigned int r0, unsigned int r1, unsigned int c0, unsigned int c1);
  void MakeLeaf(Node& oNode, unsigned int iChunk, bool bWithLightMap);
  // Gives an inner node its shape object at the box centre.
  void MakeInnerObject(Node& oNode);
  void UpdateLevelsRecursive(unsigned int iNode);
  void UpdateBoundingVolumesRecursive(unsigned int iNode);
  // Whether the nodes as read form trees under the roots: every index in range, every node reached
  // once, children pointing back at their parent, leaves naming a chunk there is.
  bool IsConsistent() const;
  void TakeTerrainSettings(Terrain* pTerrain);
  unsigned int FindChunk(float x, float z, float& lx, float& lz) const;
  bool UpdateRecursive(unsigned int iNode, Object* pCamera);
  bool IsMapComplete(Node const& oNode, Map eMap) const;
  bool AreMapsComplete(Node const& oNode) const;
  String const& GetNodeMapName(Node const& oNode, Map eMap) const;
  TerrainTextureSource& GetTextureSource();
  bool LoadRootTextures(unsigned int iNode);
  bool LoadPackTexture(unsigned int iNode, Map eMap);
  bool LoadDownloadedTexture(unsigned int iNode, Map eMap, bool& bAnswered);

  Terrain* pTerrain;  // the owner; not counted
  Box oTerrainBox{};
  unsigned int iChunkCountX;
  unsigned int iChunkCountZ;
  unsigned int iChunkSize;  // world width of a chunk
  // For GetVertexHeight's inline way, kept by UpdateHeightQueries: whether it may be taken, the
  // terrain's chunks, the inverse of the chunk width (exact: a power of two) and the counts.
  void UpdateHeightQueries();
  // The inline way: false where the general way must answer (off the grid, a map's heights moved
  // since they were taken, the point on a grid's last row or column), with the same numbers. With
  // widths w and w n that are powers of two, FindChunk's (d / (w n)) x n is d / w, and its
  // (d - c w) / w is d / w - c (Sterbenz: c <= d / w < c + 1), both exactly; where d / (w n) would
  // underflow, d / w is taken only when +0 or more, and both ways find cell 0.
  bool QuickHeight(float x, float z, float& fHeight) const {
    float const fCellX = (x - oTerrainBox.GetMin().x) * fInverseChunkWidth;
    float const fCellZ = (z - oTerrainBox.GetMin().z) * fInverseChunkWidth;
    std::uint32_t iBitsX, iBitsZ;
    std::memcpy(&iBitsX, &fCellX, sizeof iBitsX);
    std::memcpy(&iBitsZ, &fCellZ, sizeof iBitsZ);
    if (!((iBitsX < iChunkCountXBits) & (iBitsZ < iChunkCountZBits))) return false;
    unsigned int const cx = static_cast<unsigned int>(fCellX);
    unsigned int const cz = static_cast<unsigned int>(fCellZ);
    // The chunks' heights as last seen, while no map's heights have moved since (a chunk added or
    // removed makes or ends a map, so the table still holds every cell of the grid).
    if (iHeightGridsGeneration != TerrainGeometryMap::GetStorageGeneration()) return false;
    HeightGrid const& oGrid = aHeightGrids[cx + cz * iChunkCountX];
    // An empty map's last index, -1, sends its points the general way.
    return TerrainGeometryMap::InterpolateInside(oGrid.pHeights, oGrid.iSide, oGrid.fLast, fCellZ - float(cz),
                                                 fCellX - float(cx), fHeight);
  }
  bool bQuickHeights = false;
  Array<TerrainChunk*, kMemoryCategoryTerrain> const* pChunks = nullptr;
  float fInverseChunkWidth = 0.0f;
  std::uint32_t iChunkCountXBits = 0, iChunkCountZBits = 0;  // the counts' bits as floats
  // Each chunk's heights, so that a query reads them without going through the chunk; taken by
  // UpdateHeightQueries and trusted only while the maps' storage generation is the one seen then.
  struct HeightGrid {
    float const* pHeights;
    unsigned int iSide;
    float fLast;  // iSide - 1: -1 for an empty map
  };
  Array<HeightGrid, kMemoryCategoryTerrain> aHeightGrids;
  unsigned int iHeightGridsGeneration = 0;
  Array<unsigned int, kMemoryCategoryTerrain> aRoots;
  Array<Node*, kMemoryCategoryTerrain> aNodes;  // owned
  Array<ActiveNode, kMemoryCategoryTerrain> aActiveNodes;
  IntegerHashTable<TextureInfo, kMemoryCategoryTerrain> oTexturesByCRC;
  unsigned int iTextureLoadInterval;  // frames between two texture loads
  unsigned int iFramesSinceLoad;
  Vector3 vCameraPosition;
  Frustum oCameraFrustum;
  float fLoadingProgress;
  float fScreenSizeThreshold;
  String sPendingDownload;
  GFXMaterial* pNodeMaterial;  // counted; made with the first node mesh
  unsigned char iVisualQuality;  // 0 to 4
  unsigned char iLevelCount;
  String sPackName;
  TerrainTextureSource* pTextureSource;  // not owned; null for the kernel's
};

}  // namespace Veldra::EngineCore
