/*
 * Keeps a quadtree over the terrain's chunk grid and answers height and normal queries on that
 * grid. Square roots stand side by side along the longer side of the grid; a leaf shares its
 * chunk's object, while an inner node has an object of its own and a box around its four children.
 * Nodes refer to each other by index into one array, with -1 for none. Build makes the tree from
 * the chunks, and Load reads it from a record but falls back to building when the record does not
 * hold together. Both take the terrain's settings first, because chunk indices, cell lookup and
 * the height tables depend on them.
 */
#include "HighLevel/Terrain/TerrainChunkTree.h"

#include <cstdint>
#include <cstring>

#include <cmath>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneSectorManager.h"
#include "HighLevel/Terrain/Terrain.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

namespace {

// Deeper than any tree of 65535 nodes can be built; a deeper record is damaged.
constexpr unsigned int kMaxDepth = 64;

// 1 / f when f is a power of two whose inverse is a normal number too (the inverse is then exact),
// else 0.
float ExactInverse(float f) {
  std::uint32_t iBits = 0;
  std::memcpy(&iBits, &f, sizeof iBits);
  unsigned int const iExponent = iBits >> 23;  // the sign bit must be clear
  // For 64 the exponent field is 133 and the mantissa 0, so the result is 0.015625. A set sign bit
  // lifts the shifted value to 256 or more and fails the upper bound. Field 253 is 2^126, whose
  // inverse 2^-126 is the smallest normal float; 254 would give a subnormal one.
  return (iBits & 0x007FFFFFu) == 0 && iExponent >= 1 && iExponent <= 253 ? 1.0f / f : 0.0f;
}

}  // namespace

TerrainChunkTree::TerrainChunkTree()
    : pTerrain(nullptr),
      iChunkCountX(0),
      iChunkCountZ(0),
      iChunkSize(0),
      iTextureLoadInterval(1),
      iFramesSinceLoad(0),
      vCameraPosition(0.0f),
      fLoadingProgress(0.0f),
      fScreenSizeThreshold(0.5f),
      pNodeMaterial(nullptr),
      iVisualQuality(0),
      iLevelCount(0),
      pTextureSource(nullptr) {}

TerrainChunkTree::~TerrainChunkTree() {
  DestroyNodes();
  // Released here and not in DestroyNodes, which also runs before each build or load: the material
  // outlives a rebuild of the tree.
  if (pNodeMaterial) pNodeMaterial->Release();
}

// Gives back one reference for each node's object and for each texture slot in use, which balances
// the AddRef in MakeLeaf and the creation in MakeInnerObject. The roots are indices into the node
// array, so both arrays must be emptied together.
void TerrainChunkTree::DestroyNodes() {
  aActiveNodes.RemoveAll();
  for (unsigned int i = 0; i < aNodes.GetCount(); ++i) {
    Node* pNode = aNodes[i];
    if (pNode->pObject) pNode->pObject->Release();
    for (GFXTexture* pTexture : pNode->aTextures) {
      if (pTexture) pTexture->Release();
    }
    DeleteObject(pNode);
  }
  aNodes.RemoveAll();
  aRoots.RemoveAll();
  oTexturesByCRC.RemoveAll();
  iLevelCount = 0;
}

// Returns the new node's index, or -1 when memory runs out, in which case nothing is left behind.
// The node starts without children, chunk or object; iChunk stays -1 for an inner node, and that
// value is how the rest of the code tells inner nodes from leaves.
int TerrainChunkTree::AddNode(int iParent) {
  Node* pNode = nullptr;
  if (!NewObject(pNode)) return -1;
  pNode->iParent = iParent;
  for (int& c : pNode->aChildren) c = -1;
  pNode->iChunk = -1;
  pNode->iFlags = kNodeFlagMeshToBuild;
  pNode->oBox = Box();
  pNode->iLevel = 0;
  pNode->pObject = nullptr;
  for (int m = 0; m < 3; ++m) {
    pNode->aTextures[m] = nullptr;
    pNode->aCRCs[m] = 0;
  }
  unsigned int const iIndex = aNodes.Add(pNode);
  if (iIndex == Array<Node*>::kInvalidIndex) {
    DeleteObject(pNode);
    return -1;
  }
  return static_cast<int>(iIndex);
}

void TerrainChunkTree::TakeTerrainSettings(Terrain* pNewTerrain) {
  pTerrain = pNewTerrain;
  oTerrainBox = pTerrain->GetBoundingBox();
  iChunkCountX = pTerrain->GetChunkCountInX();
  iChunkCountZ = pTerrain->GetChunkCountInZ();
  // A box read from a file may be of any size, or no number: such a chunk width is taken as none.
  float const fChunkSize = iChunkCountX ? oTerrainBox.GetSizeX() / float(iChunkCountX) : 0.0f;
  // Converting a float outside the range of unsigned int is undefined in C++, hence the bounds;
  // NaN fails both comparisons. A box 512 wide over 8 columns gives 64, and a fractional width is
  // cut to a whole number. The width along x serves for z as well.
  iChunkSize = fChunkSize >= 0.0f && fChunkSize < 4294967040.0f ? static_cast<unsigned int>(fChunkSize) : 0;
  fScreenSizeThreshold = pTerrain->GetNodeScreenSizeThreshold();
  // Must come last, since it reads the box, the counts and the chunk size set above.
  UpdateHeightQueries();
}

void TerrainChunkTree::SetTerrainBox(Box const& oBox) {
  oTerrainBox = oBox;
  UpdateHeightQueries();
}

void TerrainChunkTree::UpdateHeightQueries() {
  pChunks = pTerrain ? &pTerrain->GetChunks() : nullptr;
  // The inline way serves grids whose chunk width and box sides are powers of two, the cells
  // covering the box exactly: a position over the width is then the cell and the fraction within it,
  // as exactly as FindChunk finds them. A non-negative float's bits order as its value does, so a
  // cell position is checked against a count by one comparison of bits (-0 and no number fail it).
  float const fChunkWidth = float(iChunkSize);
  float const fChunkCountX = float(iChunkCountX), fChunkCountZ = float(iChunkCountZ);
  fInverseChunkWidth = ExactInverse(fChunkWidth);
  // As bits, a count of 8 is 0x41000000. A cell position of 7.5 is 0x40F00000 and lies below it,
  // while -0.5 is 0xBF000000 and, taken as unsigned, lies above it.
  std::memcpy(&iChunkCountXBits, &fChunkCountX, sizeof iChunkCountXBits);
  std::memcpy(&iChunkCountZBits, &fChunkCountZ, sizeof iChunkCountZBits);
  // Lowered before anything can fail, so an early return leaves the inline way switched off.
  bQuickHeights = false;
  aHeightGrids.RemoveAll(false);
  // The table below keeps raw pointers into the maps' height storage, so the storage generation
  // they were taken at is noted with them.
  iHeightGridsGeneration = TerrainGeometryMap::GetStorageGeneration();
  if (!pChunks || !aHeightGrids.Reserve(pChunks->GetCount())) return;
  for (unsigned int i = 0; i < pChunks->GetCount(); ++i) {
    TerrainGeometryMap const& oMap = (*pChunks)[i]->GetGeometryMap();
    aHeightGrids.Add(HeightGrid{oMap.GetHeightData(), oMap.GetSize(), float(oMap.GetSize() - 1)});
  }
  // Counts below 2^24 are exact as floats; every cell of the grid has its entry, so queries index the
  // table without a check.
  bool const bCovered = fChunkCountX * fChunkWidth == oTerrainBox.GetSizeX() &&
                        fChunkCountZ * fChunkWidth == oTerrainBox.GetSizeZ();
  // With 8 x 4 chunks of width 64 and a box of 512 x 256 every condition holds. With 3 columns the
  // box is 192 wide, no power of two, and the inline way stays off. The product is taken in 64
  // bits because two counts below 2^24 can still overflow 32.
  bQuickHeights = bCovered && fInverseChunkWidth != 0.0f && ExactInverse(oTerrainBox.GetSizeX()) != 0.0f &&
                  ExactInverse(oTerrainBox.GetSizeZ()) != 0.0f && iChunkCountX && iChunkCountZ &&
                  (iChunkCountX | iChunkCountZ) < (1u << 24) &&
                  std::uint64_t(iChunkCountX) * iChunkCountZ <= aHeightGrids.GetCount();
}

// The node takes its own reference to the chunk's object, while the box and the names are copies
// that do not follow later changes of the chunk by themselves. Build passes false for the light
// map and Load passes true.
void TerrainChunkTree::MakeLeaf(Node& oNode, unsigned int iChunk, bool bWithLightMap) {
  TerrainChunk const& oChunk = pTerrain->GetChunkAt(iChunk);
  oNode.iChunk = static_cast<int>(iChunk);
  oNode.pObject = oChunk.GetObject();
  if (oNode.pObject) oNode.pObject->AddRef();
  oNode.oBox = oChunk.GetBoundingBox();
  oNode.sAlbedoMap = oChunk.GetAlbedoTextureName();
  oNode.sNormalMap = oChunk.GetNormalTextureName();
  if (bWithLightMap) oNode.sLightMap = oChunk.GetLightTextureName();
}

// Needs the node's box to be complete, as the object is placed at its centre in x and z, with
// height 0. Without a factory or an object the node's pointer stays null, which users of pObject
// have to check.
void TerrainChunkTree::MakeInnerObject(Node& oNode) {
  ObjectFactory* pFactory = Kernel::GetInstance()->GetObjectFactory();
  oNode.pObject = pFactory ? pFactory->CreateObject(Object::kTypeShape, 0) : nullptr;
  if (!oNode.pObject) return;
  Vector3 const vCentre = oNode.oBox.GetCenter();
  oNode.pObject->GetTransform().SetTranslation(Vector3(vCentre.x, 0.0f, vCentre.z), Transform::kSpaceGlobal);
}

bool TerrainChunkTree::Build(Terrain* pNewTerrain) {
  DestroyNodes();
  pTerrain = pNewTerrain;
  // Done ahead of the early return so that a null terrain also clears the chunk pointer and the
  // inline height path left from the previous terrain.
  UpdateHeightQueries();
  if (!pTerrain || pTerrain->GetChunkCount() == 0) return false;
  TakeTerrainSettings(pTerrain);
  unsigned int const iMin = iChunkCountX < iChunkCountZ ? iChunkCountX : iChunkCountZ;
  unsigned int const iMax = iChunkCountX < iChunkCountZ ? iChunkCountZ : iChunkCountX;
  if (iMin == 0) return false;
  // The grid is inferred from the chunks' boxes, which a file may place so that the grid holds more
  // cells than there are chunks: no tree is built over cells without a chunk.
  if (std::uint64_t(iChunkCountX) * iChunkCountZ > pTerrain->GetChunkCount()) {
    Log::WarningF(kLogCategoryNone, "Terrain quadtree not built : %u x %u cells for %u chunks", iChunkCountX,
                  iChunkCountZ, pTerrain->GetChunkCount());
    return false;
  }
  // A grid of 8 columns and 4 rows gives two roots of 4 x 4 cells: both span rows 0 to 4, the
  // first columns 0 to 4 and the second columns 4 to 8, end excluded.
  unsigned int const iRootCount = iMax / iMin;
  for (unsigned int k = 0; k < iRootCount; ++k) {
    int const iRoot = AddNode(-1);
    if (iRoot < 0 || aRoots.Add(unsigned(iRoot)) == Array<unsigned int>::kInvalidIndex) return false;
    if (iChunkCountX < iChunkCountZ) {
      BuildRecursive(iRoot, k * iMin, k * iMin + iMin, 0, iMin);
    } else {
      BuildRecursive(iRoot, 0, iMin, k * iMin, k * iMin + iMin);
    }
  }
  UpdateLevels();
  Log::MessageF(kLogCategoryNone, "Terrain quadtree built : %d nodes (total depth : %d)", int(aNodes.GetCount()),
                int(iLevelCount));
  return true;
}

// Covers rows r0 to r1 and columns c0 to c1, ends excluded, by halving both ranges until one cell
// is left. The parent is added before its children and their four indices follow one another, so
// node 0 of a built tree is its first root.
bool TerrainChunkTree::BuildRecursive(int iNode, unsigned int r0, unsigned int r1, unsigned int c0, unsigned int c1) {
  if (r0 + 1 >= r1 && c0 + 1 >= c1) {
    // Chunks are numbered row by row: with 8 columns, row 2 and column 3 give chunk 19.
    MakeLeaf(*aNodes[iNode], c0 + r0 * iChunkCountX, false);
    return true;
  }
  int aChildren[4];
  for (int& c : aChildren) {
    c = AddNode(iNode);
    if (c < 0) return false;
  }
  for (int k = 0; k < 4; ++k) aNodes[iNode]->aChildren[k] = aChildren[k];
  // Columns 4 to 8 split at 6. Children 0 and 1 take the lower columns, 2 and 3 the upper ones;
  // within each pair the lower rows come first.
  unsigned int const cm = c0 + (c1 - c0) / 2;
  unsigned int const rm = r0 + (r1 - r0) / 2;
  BuildRecursive(aChildren[0], r0, rm, c0, cm);
  BuildRecursive(aChildren[1], rm, r1, c0, cm);
  BuildRecursive(aChildren[2], r0, rm, cm, c1);
  BuildRecursive(aChildren[3], rm, r1, cm, c1);
  // Node pointers stay put while the array grows; the node is fetched again all the same.
  Node& oNode = *aNodes[iNode];
  // The children must be finished by now, as their boxes are joined here. The inner object comes
  // after that because its position is taken from the joined box.
  oNode.oBox = aNodes[aChildren[0]]->oBox;
  for (int k = 1; k < 4; ++k) oNode.oBox.AddBox(aNodes[aChildren[k]]->oBox);
  MakeInnerObject(oNode);
  return true;
}

// Reads into bare nodes first and creates or references objects only after the whole record has
// passed the checks. A damaged record is not reported as a failure: the tree is built from the
// chunks and the result is still true. Without a terrain nothing is read.
bool TerrainChunkTree::Load(File& oFile, unsigned char iVersion, Terrain* pNewTerrain) {
  DestroyNodes();
  if (!pNewTerrain) return true;
  TakeTerrainSettings(pNewTerrain);
  // Remembered so that a file already past its end before this record does not count against it.
  bool const bWasPastEnd = oFile.HasReadPastEnd();
  unsigned short iRootCount = 0;
  oFile >> iRootCount;
  // Each root index takes two bytes, so a count the remaining bytes cannot hold marks the record
  // as damaged before anything is allocated for it.
  bool bSound = iRootCount <= oFile.GetBytesLeft() / 2;
  for (unsigned int k = 0; bSound && k < iRootCount; ++k) {
    unsigned short iRoot = 0;
    oFile >> iRoot;
    bSound = aRoots.Add(iRoot) != Array<unsigned int>::kInvalidIndex;
  }
  unsigned short iNodeCount = 0;
  if (bSound) {
    oFile >> iNodeCount;
    bSound = iNodeCount <= oFile.GetBytesLeft() / 12;  // parent, chunk and flags at least
  }
  for (unsigned int k = 0; bSound && k < iNodeCount; ++k) {
    int const iIndex = AddNode(-1);
    if (iIndex < 0) {
      bSound = false;
      break;
    }
    Node& oNode = *aNodes[iIndex];
    unsigned int iFlags = 0;
    oFile >> oNode.iParent >> oNode.iChunk >> iFlags;
    // Meshes are rebuilt and failed textures tried again after a load.
    oNode.iFlags = (iFlags | kNodeFlagMeshToBuild) & ~(kNodeFlagAlbedoMapFailed | kNodeFlagNormalMapFailed | kNodeFlagLightMapFailed);
    // A leaf's record ends here; its box, names and object come from the chunk in MakeLeaf.
    if (oNode.iChunk != -1) continue;
    oFile >> oNode.oBox.GetMin() >> oNode.oBox.GetMax() >> oNode.sAlbedoMap >> oNode.sNormalMap;
    if (iVersion >= 18) oFile >> oNode.sLightMap;
    for (int& c : oNode.aChildren) oFile >> c;
  }
  // The check has to pass before any index from the record is followed: MakeLeaf indexes the
  // chunks with it and UpdateLevels recurses through the children.
  if (!bSound || (!bWasPastEnd && oFile.HasReadPastEnd()) || !IsConsistent()) {
    Log::Warning(kLogCategoryLoadSave, "Terrain quadtree record is corrupt: the quadtree is built from the chunks");
    BuildForLoad(pNewTerrain);
    return true;
  }
  for (unsigned int i = 0; i < aNodes.GetCount(); ++i) {
    Node& oNode = *aNodes[i];
    if (oNode.iChunk != -1) {
      MakeLeaf(oNode, unsigned(oNode.iChunk), true);
    } else {
      MakeInnerObject(oNode);
      if (oNode.pObject) oNode.pObject->Update(true);
    }
  }
  // Levels are not in the record, so they are worked out again from the children.
  UpdateLevels();
  PrepareLoadedRoots();
  return true;
}

bool TerrainChunkTree::BuildForLoad(Terrain* pNewTerrain) {
  if (!Build(pNewTerrain)) return false;
  PrepareLoadedRoots();
  return true;
}

void TerrainChunkTree::PrepareLoadedRoots() {
  for (unsigned int r = 0; r < aRoots.GetCount(); ++r) {
    BuildNodeMesh(aRoots[r]);
    LoadNodeTextures(aRoots[r]);
  }
}

// First checks each node by itself: parent and chunk in range, and each child of an inner node
// naming that node as its parent. A leaf's children are not looked at, since the record has none.
// Then walks down from the roots to find shared nodes and loops.
bool TerrainChunkTree::IsConsistent() const {
  int const n = static_cast<int>(aNodes.GetCount());
  unsigned int const iChunkCount = pTerrain->GetChunkCount();
  for (int i = 0; i < n; ++i) {
    Node const& oNode = *aNodes[i];
    if (oNode.iParent < -1 || oNode.iParent >= n) return false;
    if (oNode.iChunk != -1) {
      if (oNode.iChunk < 0 || unsigned(oNode.iChunk) >= iChunkCount) return false;
      continue;
    }
    for (int c : oNode.aChildren) {
      if (c < 0 || c >= n || c == i || aNodes[c]->iParent != i) return false;
    }
  }
  // From the roots down: a root has no parent, no node is reached twice, and depth stays bounded.
  Array<unsigned char> aSeen;
  if (n && aSeen.AddEmpty(unsigned(n), false) == Array<unsigned char>::kInvalidIndex) return false;
  for (int i = 0; i < n; ++i) aSeen[i] = 0;
  Array<std::pair<int, unsigned int>> aStack;
  for (unsigned int r = 0; r < aRoots.GetCount(); ++r) {
    int const iRoot = static_cast<int>(aRoots[r]);
    if (iRoot >= n || aNodes[iRoot]->iParent != -1) return false;
    // An explicit stack is used, so the depth of a record costs no call stack while it is still
    // unchecked.
    aStack.Add({iRoot, 0});
    while (!aStack.IsEmpty()) {
      auto const [iNode, iDepth] = aStack.GetLast();
      aStack.RemoveLast();
      // Children 5, 5, 6, 7 pass the first loop if node 5 names this parent, but node 5 is then
      // reached twice and the record is refused here. A root listed twice fails in the same way.
      if (aSeen[iNode] || iDepth > kMaxDepth) return false;
      aSeen[iNode] = 1;
      if (aNodes[iNode]->iChunk != -1) continue;
      for (int c : aNodes[iNode]->aChildren) aStack.Add({c, iDepth + 1});
    }
  }
  return true;
}

bool TerrainChunkTree::Save(File& oFile) {
  // Refreshes the inner boxes from the leaves before they are written, since Load takes them from
  // the record as they are.
  UpdateBoundingVolumes();
  oFile << static_cast<unsigned short>(aRoots.GetCount());
  for (unsigned int r = 0; r < aRoots.GetCount(); ++r) oFile << static_cast<unsigned short>(aRoots[r]);
  oFile << static_cast<unsigned short>(aNodes.GetCount());
  for (unsigned int i = 0; i < aNodes.GetCount(); ++i) {
    Node const& oNode = *aNodes[i];
    oFile << oNode.iParent << oNode.iChunk << oNode.iFlags;
    if (oNode.iChunk != -1) continue;
    // The light map name is written whatever the version, so the record reads back only with
    // version 18 or later.
    oFile << oNode.oBox.GetMin() << oNode.oBox.GetMax() << oNode.sAlbedoMap << oNode.sNormalMap << oNode.sLightMap;
    for (int c : oNode.aChildren) oFile << c;
  }
  return true;
}

void TerrainChunkTree::UpdateLevels() {
  for (unsigned int r = 0; r < aRoots.GetCount(); ++r) UpdateLevelsRecursive(aRoots[r]);
  // In a built tree node 0 is the first root and all roots span equally many cells, so its level
  // serves for the whole tree. A 4 x 4 root has leaves at 0, quarters at 1 and itself at 2, which
  // gives 3 levels.
  iLevelCount = aRoots.IsEmpty() || aNodes.IsEmpty() ? 0 : static_cast<unsigned char>(aNodes[0]->iLevel + 1);
}

void TerrainChunkTree::UpdateLevelsRecursive(unsigned int iNode) {
  Node& oNode = *aNodes[iNode];
  if (oNode.iChunk != -1) {
    oNode.iLevel = 0;
    return;
  }
  for (int c : oNode.aChildren) UpdateLevelsRecursive(unsigned(c));
  // Taken from the first child alone, whose level was set by the loop above.
  oNode.iLevel = static_cast<unsigned char>(aNodes[oNode.aChildren[0]]->iLevel + 1);
}

void TerrainChunkTree::UpdateBoundingVolumes() {
  for (unsigned int r = 0; r < aRoots.GetCount(); ++r) {
    // In a grid one chunk wide each root is itself a leaf and has no children to join.
    if (aNodes[aRoots[r]]->iChunk == -1) UpdateBoundingVolumesRecursive(aRoots[r]);
  }
}

// Works from the bottom up, as a parent's box is only right once its children's boxes are. Leaf
// boxes are used as they stand and are not read from the chunks again.
void TerrainChunkTree::UpdateBoundingVolumesRecursive(unsigned int iNode) {
  Node& oNode = *aNodes[iNode];
  if (oNode.iChunk != -1) return;
  for (int c : oNode.aChildren) UpdateBoundingVolumesRecursive(unsigned(c));
  oNode.oBox = aNodes[oNode.aChildren[0]]->oBox;
  for (int k = 1; k < 4; ++k) oNode.oBox.AddBox(aNodes[oNode.aChildren[k]]->oBox);
}

// Passes the chunks' modified flags on to the tree: the leaf takes over the new map names, and the
// leaf with all its ancestors is marked for a new mesh or loses the outdated texture.
void TerrainChunkTree::UpdateModificationFlags() {
  if (!pTerrain) return;
  for (unsigned int i = 0; i < aNodes.GetCount(); ++i) {
    Node& oNode = *aNodes[i];
    if (oNode.iChunk == -1 || unsigned(oNode.iChunk) >= pTerrain->GetChunkCount()) continue;
    TerrainChunk& oChunk = pTerrain->GetChunkAt(unsigned(oNode.iChunk));
    if (oChunk.HasGeometryBeenModified()) {
      for (int n = int(i); n != -1; n = aNodes[n]->iParent) aNodes[n]->iFlags |= kNodeFlagMeshToBuild;
    }
    // A changed map is dropped here and in every ancestor, whose maps were made from it.
    auto Refresh = [&](Map eMap, String const& sName) {
      UnloadNodeTexture(i, eMap);
      (eMap == kMapAlbedo ? oNode.sAlbedoMap : (eMap == kMapNormal ? oNode.sNormalMap : oNode.sLightMap)) = sName;
      for (int n = int(i); n != -1; n = aNodes[n]->iParent) {
        // The shift needs the three failed flags to be neighbouring bits in the order of the Map
        // values. Clearing the flag lets a map that failed earlier be tried again.
        aNodes[n]->iFlags &= ~(kNodeFlagAlbedoMapFailed << eMap);
        UnloadNodeTexture(unsigned(n), eMap);
      }
    };
    if (oChunk.HasAlbedoMapBeenModified()) Refresh(kMapAlbedo, oChunk.GetAlbedoTextureName());
    if (oChunk.HasNormalMapBeenModified()) Refresh(kMapNormal, oChunk.GetNormalTextureName());
    if (oChunk.HasLightMapBeenModified()) Refresh(kMapLight, oChunk.GetLightTextureName());
    // Lowered only after all four have been handled, so each change is passed on once.
    oChunk.SetFlags(oChunk.GetFlags() & ~TerrainChunk::kFlagsModified);
  }
}

// Sector 0 serves as the root of the search. A node whose box does not lie within it on all three
// axes gets 0xFFFFFFFF in place of a sector index.
void TerrainChunkTree::UpdateNodesSectors() {
  Scene* pScene = pTerrain ? pTerrain->GetScene() : nullptr;
  SceneSectorManager* pSectors = pScene ? pScene->GetSectorManager() : nullptr;
  if (!pSectors || pSectors->GetSectorsCount() == 0) return;
  Box const& oRoot = pSectors->GetSectorBoundingBox(0);
  for (unsigned int i = 0; i < aNodes.GetCount(); ++i) {
    Node const& oNode = *aNodes[i];
    if (!oNode.pObject) continue;
    Vector3 const& a = oNode.oBox.GetMin();
    Vector3 const& b = oNode.oBox.GetMax();
    Vector3 const& ra = oRoot.GetMin();
    Vector3 const& rb = oRoot.GetMax();
    float const e = 1e-6f;
    bool const bInside = a.x >= ra.x - e && a.y >= ra.y - e && a.z >= ra.z - e && b.x <= rb.x + e && b.y <= rb.y + e &&
                         b.z <= rb.z + e;
    oNode.pObject->SetSector(bInside ? pSectors->RecursivelyFindBestSector(0, oNode.oBox) : 0xFFFFFFFFu);
  }
}

// Returns the chunk index and, in lx and lz, the position within that chunk as a fraction of its
// width. The counts and the chunk size must not be 0, which the callers check. With a box of 512 x
// 256 from the origin and 8 x 4 chunks of 64, the point 100, 70 lies in column 1, row 1: chunk 9,
// with lx 0.5625 and lz 0.09375.
unsigned int TerrainChunkTree::FindChunk(float x, float z, float& lx, float& lz) const {
  float const fx = (x - oTerrainBox.GetMin().x) / oTerrainBox.GetSizeX();
  float const fz = (z - oTerrainBox.GetMin().z) / oTerrainBox.GetSizeZ();
  // A fraction below 0 taken as unsigned is past the last column: capped like one past the end.
  auto Cell = [](float f, unsigned int iCount) {
    float const fCell = f * float(iCount);
    unsigned int const iCell = fCell >= 0.0f && fCell < float(iCount) ? static_cast<unsigned int>(fCell) : iCount - 1;
    return iCell;
  };
  unsigned int const cx = Cell(fx, iChunkCountX);
  unsigned int const cz = Cell(fz, iChunkCountZ);
  float const fSize = float(iChunkSize);
  // For a point outside the box the cell is capped but the fraction is not: x = -10 in the example
  // gives column 7 and lx = -7.15625. Callers that index the map must clamp it.
  lx = (x - oTerrainBox.GetMin().x - float(cx) * fSize) / fSize;
  lz = (z - oTerrainBox.GetMin().z - float(cz) * fSize) / fSize;
  return cx + cz * iChunkCountX;
}

float TerrainChunkTree::ComputeVertexHeight(float x, float z, bool bInterpolate) const {
  if (!pTerrain || !iChunkCountX || !iChunkCountZ || !iChunkSize) return 0.0f;
  float lx = 0, lz = 0;
  unsigned int const iChunk = FindChunk(x, z, lx, lz);
  if (iChunk >= pTerrain->GetChunkCount()) return 0.0f;
  TerrainGeometryMap const& oMap = pTerrain->GetChunkAt(iChunk).GetGeometryMap();
  // The geometry map takes the z fraction first, then x.
  if (bInterpolate) return oMap.GetInterpolatedHeight(lz, lx);
  if (oMap.IsEmpty()) return 0.0f;
  float const fLast = float(oMap.GetSize() - 1);
  // Rounds down to a sample and clamps to the edges; NaN fails the first comparison and gives 0.
  // For a map of 33 samples a side, 0.5625 becomes 18. The index type holds at most 255.
  auto Index = [fLast](float f) { return static_cast<unsigned char>(f > 0.0f ? (f < 1.0f ? fLast * f : fLast) : 0.0f); };
  return oMap.GetHeight(Index(lz), Index(lx));
}

// Finds the chunk as ComputeVertexHeight does, and answers straight up where there is no grid or
// no chunk.
Vector3 TerrainChunkTree::GetVertexNormal(float x, float z, bool bInterpolate) const {
  if (!pTerrain || !iChunkCountX || !iChunkCountZ || !iChunkSize) return Vector3(0.0f, 1.0f, 0.0f);
  float lx = 0, lz = 0;
  unsigned int const iChunk = FindChunk(x, z, lx, lz);
  if (iChunk >= pTerrain->GetChunkCount()) return Vector3(0.0f, 1.0f, 0.0f);
  TerrainGeometryMap const& oMap = pTerrain->GetChunkAt(iChunk).GetGeometryMap();
  // An empty map has no sample to index, so it also goes through the interpolating call, whatever
  // the caller asked for.
  if (bInterpolate || oMap.IsEmpty()) return oMap.GetInterpolatedNormal(lz, lx);
  float const fLast = float(oMap.GetSize() - 1);
  auto Index = [fLast](float f) { return static_cast<unsigned char>(f > 0.0f ? (f < 1.0f ? fLast * f : fLast) : 0.0f); };
  return oMap.GetNormal(Index(lz), Index(lx));
}

}  // namespace Veldra::EngineCore
