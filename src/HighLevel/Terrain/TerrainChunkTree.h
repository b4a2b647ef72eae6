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

#include "HighLevel/Terrain/TerrainChunk.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class File;
class Object;
class Terrain;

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
    Box oBox;
    unsigned char iLevel;  // 0 for a leaf
    Object* pObject;       // counted: the chunk's object for a leaf, a shape object of its own otherwise
    String sAlbedoMap;
    String sNormalMap;
    String sLightMap;
  };

  TerrainChunkTree();
  ~TerrainChunkTree();
  TerrainChunkTree(TerrainChunkTree const&) = delete;
  TerrainChunkTree& operator=(TerrainChunkTree const&) = delete;

  // False without a terrain or without chunks.
  bool Build(Terrain* pTerrain);
  // A record that cannot be trusted falls back to Build, with a warning (category 3).
  bool Load(File& oFile, unsigned char iVersion, Terrain* pTerrain);
  bool Save(File& oFile);

  // Positions inside the terrain box; the terrain checks the box first. Inline, as everything that
  // stands on the ground asks for the height under it: interpolated heights at points over the grid
  // of a terrain whose widths are powers of two (chunk grids are) are found here, everything else by
  // ComputeVertexHeight, with the same result.
  float GetVertexHeight(float x, float z, bool bInterpolate) const {
    if (bInterpolate && bQuickHeights) {
      float const dx = x - oTerrainBox.GetMin().x;
      float const dz = z - oTerrainBox.GetMin().z;
      // Widths that are powers of two have exact inverses: these products are the quotients.
      float const fCellX = dx * fInverseSizeX * fChunkCountX;
      float const fCellZ = dz * fInverseSizeZ * fChunkCountZ;
      if ((fCellX >= 0.0f) & (fCellX < fChunkCountX) & (fCellZ >= 0.0f) & (fCellZ < fChunkCountZ)) {
        unsigned int const cx = static_cast<unsigned int>(fCellX);
        unsigned int const cz = static_cast<unsigned int>(fCellZ);
        unsigned int const iChunk = cx + cz * iChunkCountX;
        if (iChunk < pChunks->GetCount()) {
          float const lx = (dx - float(cx) * fChunkWidth) * fInverseChunkWidth;
          float const lz = (dz - float(cz) * fChunkWidth) * fInverseChunkWidth;
          return (*pChunks)[iChunk]->GetGeometryMap().GetInterpolatedHeight(lz, lx);
        }
      }
    }
    return ComputeVertexHeight(x, z, bInterpolate);
  }
  float ComputeVertexHeight(float x, float z, bool bInterpolate) const;
  Vector3 GetVertexNormal(float x, float z, bool bInterpolate) const;

  void UpdateLevels();
  void UpdateBoundingVolumes();
  void UpdateModificationFlags();
  void DestroyNodes();

  unsigned int GetNodeCount() const { return aNodes.GetCount(); }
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
  unsigned char GetLevelCount() const { return iLevelCount; }
  Box const& GetTerrainBox() const { return oTerrainBox; }
  void SetTerrainBox(Box const& oBox);

private:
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

  Terrain* pTerrain;  // the owner; not counted
  Box oTerrainBox;
  unsigned int iChunkCountX;
  unsigned int iChunkCountZ;
  unsigned int iChunkSize;  // world width of a chunk
  // For GetVertexHeight's inline way, kept by UpdateHeightQueries: whether it may be taken, the
  // terrain's chunks, and the widths' inverses (exact: powers of two) and counts as floats.
  void UpdateHeightQueries();
  bool bQuickHeights = false;
  Array<TerrainChunk*, kMemoryCategoryTerrain> const* pChunks = nullptr;
  float fInverseSizeX = 0.0f, fInverseSizeZ = 0.0f;
  float fChunkWidth = 0.0f, fInverseChunkWidth = 0.0f;
  float fChunkCountX = 0.0f, fChunkCountZ = 0.0f;
  Array<unsigned int, kMemoryCategoryTerrain> aRoots;
  Array<Node*, kMemoryCategoryTerrain> aNodes;  // owned
  float fScreenSizeThreshold;
  unsigned char iLevelCount;
};

}  // namespace Veldra::EngineCore
