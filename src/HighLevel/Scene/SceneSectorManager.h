#pragma once
// The spatial sectors of a scene: a binary tree of axis-aligned boxes, the root holding the scene's
// shapes (over terrain, the terrain), each inner sector cut in half along its longer horizontal
// axis (over terrain, vertically at the terrain's top) down to a maximum depth or a minimum leaf
// size. Objects and the camera carry the index of the deepest sector that holds them whole; sensor
// contacts are only sought between objects whose sectors overlap, and the renderer skips sectors a
// sector's visibility set says cannot be seen.
//
// Indices: the root is 0, children always come after their parent, kNone (0xFFFFFFFF) is no
// sector. A scene file's sectoring section is trusted only as far as it is consistent: a section
// whose indices break the tree is dropped whole (the scene is then sectorized again on load), a
// visibility set never reads more than its sector count's bytes, and the depth a file asks for is
// capped at kMaxFileDepth, so that damaged data cannot loop the tree walks or blow up a later
// sectorization.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class File;
class Object;
class Scene;
class Terrain;

// One bit per sector: whether the sector may be seen from the owner. Without bits every sector is.
// Copies copy the bits.
class SceneSectorPVS {
public:
  SceneSectorPVS() : pBits(nullptr), iByteCount(0) {}
  ~SceneSectorPVS() { Destroy(); }
  SceneSectorPVS(SceneSectorPVS const& o) : pBits(nullptr), iByteCount(0) { *this = o; }
  SceneSectorPVS& operator=(SceneSectorPVS const& o);

  // ceil(n / 8) bytes, every sector visible; false, without bits, for 7 sectors or fewer or when
  // memory runs out.
  bool Create(unsigned int n);
  void Destroy();
  bool HasBits() const { return pBits != nullptr; }
  unsigned int GetByteCount() const { return iByteCount; }
  unsigned char* GetBytes() { return pBits; }
  unsigned char const* GetBytes() const { return pBits; }
  // Nothing without bits or past them.
  void SetSectorVisible(unsigned int i, bool bVisible);
  // True without bits or past them.
  bool IsSectorVisible(unsigned int i) const {
    return !pBits || (i >> 3) >= iByteCount || (pBits[i >> 3] & (1u << (i & 7))) != 0;
  }

private:
  unsigned char* pBits;  // owned
  unsigned int iByteCount;
};

class SceneSectorManager {
public:
  static constexpr unsigned int kNone = 0xFFFFFFFF;
  static constexpr unsigned int kDefaultMaxDepth = 10;
  // The deepest tree a scene file may ask for: 2^13 sectors at most.
  static constexpr unsigned int kMaxFileDepth = 12;
  enum SplitAxis : unsigned char { kAxisNone = 0, kAxisX = 1, kAxisY = 2, kAxisZ = 3 };
  enum Flag : unsigned int { kFlagConstraintToTerrainHBounds = 0x1 };

  struct Sector {
    unsigned int iParent = kNone;
    unsigned int iFirstChild = kNone;
    unsigned int iSecondChild = kNone;
    unsigned char iSplitAxis = kAxisNone;
    float fSplitPosition = 0.0f;
    Box oBox = Box(Vector3(0.0f), Vector3(0.0f));
    SceneSectorPVS oPVS;
  };

  SceneSectorManager();
  SceneSectorManager(SceneSectorManager const&) = delete;
  SceneSectorManager& operator=(SceneSectorManager const&) = delete;

  void SetScene(Scene* pNewScene) { pScene = pNewScene; }
  // Removes every sector and its visibility set.
  void RemoveAllSectors() { aSectors.RemoveAll(true); }

  Vector3 const& GetMinLeafSize() const { return vMinLeafSize; }
  void SetMinLeafSize(Vector3 const& v) { vMinLeafSize = v; }
  unsigned int GetMaxDepth() const { return iMaxDepth; }
  void SetMaxDepth(unsigned int i) { iMaxDepth = i; }
  bool GetConstraintToTerrainHBounds() const { return (iFlags & kFlagConstraintToTerrainHBounds) != 0; }
  void SetConstraintToTerrainHBounds(bool b) {
    iFlags = b ? (iFlags | kFlagConstraintToTerrainHBounds) : (iFlags & ~kFlagConstraintToTerrainHBounds);
  }

  unsigned int GetSectorsCount() const { return aSectors.GetCount(); }
  // The index is not tested.
  Sector const& GetSectorAt(unsigned int i) const { return aSectors[i]; }
  Box const& GetSectorBoundingBox(unsigned int i) const { return aSectors[i].oBox; }
  bool DoSectorHasChildren(unsigned int i) const { return aSectors[i].iFirstChild != kNone; }
  // True when there is no root or its box has no size on some axis: the scene needs sectorizing.
  bool IsRootSectorFlat() const;

  // Builds the tree anew from the scene's terrain and shapes and places every object and terrain node
  // again; logs the count.
  // False without a scene.
  bool Sectorize();
  // Sectorizes, then gives every sector a visibility set; false with 7 sectors or fewer (no sets).
  bool RebuildPVS();
  void ClearPVS();

  // The deepest sector holding the point (faces included); kNone outside the root or without sectors.
  unsigned int FindSector(Vector3 const& vPoint) const;
  // The deepest sector below i holding the box whole (within 1e-6).
  unsigned int RecursivelyFindBestSector(unsigned int i, Box const& oBox) const;
  // The object's sector from its box (or the box given): kNone when the root does not hold it.
  // Nothing without sectors.
  void UpdateObject(Object* pObject, Box const* pBox = nullptr) const;
  // Equal, either none, or one an ancestor of the other.
  bool AreSectorsOverlapping(unsigned int a, unsigned int b) const;
  bool AreSectorsMutuallyVisible(unsigned int a, unsigned int b) const;

  // The sectoring section's content; true.
  bool Load(File& oFile, unsigned char iSceneVersion);
  // Without terrain the sectors are not stored (count 0): a loading scene sectorizes itself.
  bool Save(File& oFile) const;
  void Copy(SceneSectorManager const* pOther);

private:
  Box ComputeRootSectorBoundingBox() const;
  unsigned char FindBestSplitAxis(unsigned int i, bool bHorizontal, bool bVertical) const;
  void RecursivelySectorize(unsigned int i, unsigned int iDepth);
  unsigned int RecursivelyFindSector(unsigned int i, Vector3 const& vPoint) const;
  // Rays between points near the two sectors' tops, sampled a unit apart against the ground.
  bool ComputeIfSectorsAreMutuallyVisible(unsigned int a, unsigned int b) const;
  // The scene's terrain when it has chunks, else null.
  Terrain const* GetChunkedTerrain() const;
  // The highest top of the terrain chunks lying whole in the box (within 1e-6); false when none does.
  bool FindTerrainHeightMaxInBox(Box const& oBox, float& fTop) const;
  // Parents before children, every link in range: what the walks rely on.
  bool IsTreeConsistent() const;

  Scene* pScene;  // not counted
  Array<Sector, kMemoryCategorySceneSectors> aSectors;
  unsigned int iFlags;
  unsigned int iMaxDepth;
  Vector3 vMinLeafSize;
};

}  // namespace Veldra::EngineCore
