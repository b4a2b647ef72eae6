/*
 * Keeps a terrain's chunks in one flat list and derives from it the bounding box, the grid counts
 * and the neighbour arithmetic. The counts are inferred from the chunk boxes, so once chunks have
 * been added, removed or given other boxes, RebuildChunkTree has to run before neighbour lookups
 * and border unification match the list again. Border unification finds its partners through those
 * lookups and writes into the geometry maps of both chunks. Raised modification flags and changed
 * terrain heights are passed on to the chunk tree without a rebuild.
 */
#include "HighLevel/Terrain/Terrain.h"

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

Terrain::Terrain()
    : oEmissive(0x000000FFu),
      oAmbient(0x404040FFu),
      oDiffuse(0x808080FFu),
      oSpecular(0x000000FFu),
      iChunkCountX(0),
      iChunkCountZ(0),
      iChunkSize(32),
      iTextureFilteringMode(1),
      iChunkTextureSize(1024),
      iFlags(0),
      fNodeScreenSizeThreshold(0.5f),
      pScene(nullptr) {}

Terrain::~Terrain() {
  // The tree holds references on chunk objects: it goes first.
  oChunkTree.DestroyNodes();
  RemoveAllChunks();
  RemoveAllMaterialLayers();
  RemoveAllVegetationLayers();
  RemoveAllGeometryModifiers();
  RemoveAllRoadLayers();
}

void Terrain::SetDatasURL(String const& sURL) {
  sDatasURL = sURL;
  // The length is tested first because n - 1 would wrap round for an empty text.
  unsigned int const n = sDatasURL.GetLength();
  if (n && sDatasURL.GetBuffer()[n - 1] != '/') sDatasURL += "/";
}

bool Terrain::RebuildChunkTree() {
  // Build is handed this terrain, so the box and the counts are brought up to date before it can
  // read them.
  ComputeBoundingBoxAndGridSize();
  return oChunkTree.Build(this);
}

// Chunks -----------------------------------------------------------------------------------------

bool Terrain::AddChunk(unsigned int& iIndex) {
  // Set before anything can fail, so that every failing return leaves the invalid index behind.
  iIndex = kInvalidIndex;
  TerrainChunk* pChunk = nullptr;
  if (!NewObject(pChunk)) return false;
  unsigned int const iAt = aChunks.Add(pChunk);
  if (iAt == kInvalidIndex) {
    // The list did not take the chunk, so nothing else would ever free it.
    DeleteObject(pChunk);
    return false;
  }
  pChunk->SetFlags(0);
  // A placeholder until the real box is set. Chunks that still share it coincide and count as a
  // single column and row.
  pChunk->GetBoundingBox() = Box(Vector3(-16.0f), Vector3(16.0f));
  ObjectFactory* pFactory = Kernel::GetInstance()->GetObjectFactory();
  // Without a factory the chunk is kept with no object and the call still succeeds, which is why
  // the accessors below test the object for null.
  if (pFactory) pChunk->SetObject(pFactory->CreateObject(Object::kTypeShape | Object::kTypeCollider, 0));
  iIndex = iAt;
  return true;
}

void Terrain::RemoveChunkAt(unsigned int i) {
  if (i >= aChunks.GetCount()) return;
  // The pointer is saved first, since the list entry is gone by the time the chunk is deleted. The
  // grid counts and the tree are not refreshed here.
  TerrainChunk* pChunk = aChunks[i];
  aChunks.RemoveAt(i);
  DeleteObject(pChunk);
}

void Terrain::RemoveAllChunks() {
  while (!aChunks.IsEmpty()) RemoveChunkAt(aChunks.GetCount() - 1);
}

Vector3 Terrain::GetChunkPositionAt(unsigned int i) const {
  Object const* pObject = aChunks[i]->GetObject();
  return pObject ? pObject->GetTransform().GetTranslation(Transform::kSpaceGlobal) : Vector3(0.0f);
}

void Terrain::SetChunkPositionAt(unsigned int i, Vector3 const& vPosition) {
  if (i >= aChunks.GetCount() || !aChunks[i]->GetObject()) return;
  aChunks[i]->GetObject()->GetTransform().SetTranslation(vPosition, Transform::kSpaceGlobal);
}

GFXMesh* Terrain::GetChunkMeshAt(unsigned int i) const {
  // Scripts and tools name chunks by number: one past the chunks reads nothing.
  Object const* pObject = i < aChunks.GetCount() ? aChunks[i]->GetObject() : nullptr;
  ObjectShapeAttributes const* pShape = pObject ? pObject->GetShapeAttributes() : nullptr;
  return pShape ? pShape->GetMesh() : nullptr;
}

void Terrain::SetChunkMeshAt(unsigned int i, GFXMesh* pMesh) {
  if (i < aChunks.GetCount()) aChunks[i]->SetMesh(pMesh);
}

void Terrain::SetChunkBoundingBoxAt(unsigned int i, Box const& oNewBox) {
  // Only the chunk's own box changes; the terrain box and grid counts keep their values until they
  // are next computed.
  if (i < aChunks.GetCount()) aChunks[i]->GetBoundingBox() = oNewBox;
}

void Terrain::SetChunkAlbedoMapNameAt(unsigned int i, String const& s) {
  if (i < aChunks.GetCount()) aChunks[i]->SetAlbedoTextureName(s);
}

void Terrain::SetChunkNormalMapNameAt(unsigned int i, String const& s) {
  if (i < aChunks.GetCount()) aChunks[i]->SetNormalTextureName(s);
}

void Terrain::SetChunkLightMapNameAt(unsigned int i, String const& s) {
  if (i < aChunks.GetCount()) aChunks[i]->SetLightTextureName(s);
}

void Terrain::SetChunkGeometryModifiedFlagAt(unsigned int i, bool b) {
  if (i >= aChunks.GetCount()) return;
  aChunks[i]->SetGeometryModified(b);
  // Only raising the flag calls the tree; lowering it just stores the value.
  if (b) oChunkTree.UpdateModificationFlags();
}

void Terrain::SetChunkAlbedoMapModifiedFlagAt(unsigned int i, bool b) {
  if (i >= aChunks.GetCount()) return;
  aChunks[i]->SetAlbedoMapModified(b);
  if (b) oChunkTree.UpdateModificationFlags();
}

void Terrain::SetChunkNormalMapModifiedFlagAt(unsigned int i, bool b) {
  if (i >= aChunks.GetCount()) return;
  aChunks[i]->SetNormalMapModified(b);
  if (b) oChunkTree.UpdateModificationFlags();
}

void Terrain::SetChunkLightMapModifiedFlagAt(unsigned int i, bool b) {
  if (i >= aChunks.GetCount()) return;
  aChunks[i]->SetLightMapModified(b);
  if (b) oChunkTree.UpdateModificationFlags();
}

// The grid --------------------------------------------------------------------------------------

bool Terrain::GetChunkNAdjacentChunk(unsigned int i, unsigned int& iNeighbour) const {
  unsigned int const n = aChunks.GetCount(), c = iChunkCountX;
  // The last column has no next one: with 4 columns, chunk 3 gives (3 + 1) % 4 = 0 and is refused,
  // though chunk 4 exists in the next row. A column count of 0 is refused before the modulo.
  if (!c || !(i + 1 < n && (i + 1) % c != 0)) return false;
  iNeighbour = i + 1;
  return true;
}

bool Terrain::GetChunkSAdjacentChunk(unsigned int i, unsigned int& iNeighbour) const {
  unsigned int const c = iChunkCountX;
  if (!c || !(i != 0 && i % c != 0)) return false;
  iNeighbour = i - 1;
  return true;
}

bool Terrain::GetChunkEAdjacentChunk(unsigned int i, unsigned int& iNeighbour) const {
  unsigned int const n = aChunks.GetCount(), c = iChunkCountX;
  if (!c || !(i + c < n)) return false;
  iNeighbour = i + c;
  return true;
}

bool Terrain::GetChunkWAdjacentChunk(unsigned int i, unsigned int& iNeighbour) const {
  unsigned int const c = iChunkCountX;
  if (!c || !(i >= c)) return false;
  iNeighbour = i - c;
  return true;
}

bool Terrain::GetChunkNEAdjacentChunk(unsigned int i, unsigned int& iNeighbour) const {
  unsigned int const n = aChunks.GetCount(), c = iChunkCountX;
  if (!c || !(i + c + 1 < n && (i + 1) % c != 0)) return false;
  iNeighbour = i + c + 1;
  return true;
}

bool Terrain::GetChunkSEAdjacentChunk(unsigned int i, unsigned int& iNeighbour) const {
  unsigned int const n = aChunks.GetCount(), c = iChunkCountX;
  // In a 3 by 3 grid chunk 4 gives 6. Chunk 3 would give 5, which lies in its own row, so the
  // first column is refused.
  if (!c || !(i + c - 1 < n && i % c != 0)) return false;
  iNeighbour = i + c - 1;
  return true;
}

bool Terrain::GetChunkNWAdjacentChunk(unsigned int i, unsigned int& iNeighbour) const {
  unsigned int const c = iChunkCountX;
  if (!c || !(i >= c && (i + 1) % c != 0)) return false;
  iNeighbour = i - c + 1;
  return true;
}

bool Terrain::GetChunkSWAdjacentChunk(unsigned int i, unsigned int& iNeighbour) const {
  unsigned int const c = iChunkCountX;
  // Passing both tests means i is at least c + 1, so the subtraction cannot wrap below zero.
  if (!c || !(i >= c && i % c != 0)) return false;
  iNeighbour = i - c - 1;
  return true;
}

// Counts a column or row each time a chunk pushes the box outwards along X or Z. The chunks must
// therefore come in an order that skips none: with 32-wide chunks starting at x = 0, 32 and 64 the
// count is 3, but visiting 64 before 32 would give 2.
void Terrain::ComputeBoundingBoxAndGridSize() {
  if (aChunks.IsEmpty()) {
    oBox = Box();
    iChunkCountX = iChunkCountZ = 0;
    return;
  }
  oBox = aChunks[0]->GetBoundingBox();
  iChunkCountX = iChunkCountZ = 1;
  for (unsigned int i = 1; i < aChunks.GetCount(); ++i) {
    Vector3 const& vMin = aChunks[i]->GetBoundingBox().GetMin();
    Vector3 const& vMax = aChunks[i]->GetBoundingBox().GetMax();
    Vector3& vBoxMin = oBox.GetMin();
    Vector3& vBoxMax = oBox.GetMax();
    // The half-unit margin keeps small differences between chunk edges from counting as another
    // column.
    if (vMax.x > vBoxMax.x + 0.5f) {
      ++iChunkCountX;
      vBoxMax.x = vMax.x;
    }
    if (vMin.x < vBoxMin.x - 0.5f) {
      ++iChunkCountX;
      vBoxMin.x = vMin.x;
    }
    // Height has no count to infer, so it grows without a margin.
    if (vMax.y > vBoxMax.y) vBoxMax.y = vMax.y;
    if (vMin.y < vBoxMin.y) vBoxMin.y = vMin.y;
    if (vMax.z > vBoxMax.z + 0.5f) {
      ++iChunkCountZ;
      vBoxMax.z = vMax.z;
    }
    if (vMin.z < vBoxMin.z - 0.5f) {
      ++iChunkCountZ;
      vBoxMin.z = vMin.z;
    }
  }
}

void Terrain::UpdateChunkBoundingBoxAt(unsigned int i) {
  if (i >= aChunks.GetCount()) return;
  Box& oChunkBox = aChunks[i]->GetBoundingBox();
  TerrainGeometryMap const& oMap = aChunks[i]->GetGeometryMap();
  // The old heights are copied now because oChunkBox is a reference to the box overwritten below.
  float const fOldMin = oChunkBox.GetMin().y, fOldMax = oChunkBox.GetMax().y;
  float const fNewMin = oMap.ComputeMinHeight(), fNewMax = oMap.ComputeMaxHeight();
  oChunkBox.GetMin().y = fNewMin;
  oChunkBox.GetMax().y = fNewMax;
  float const fBoxMin = oBox.GetMin().y, fBoxMax = oBox.GetMax().y;
  bool const bOutside = fNewMin < fBoxMin || fNewMax > fBoxMax;
  // A full pass over the chunks is needed when this one set the terrain's limit and has drawn back
  // from it, as another chunk may now hold the limit. In a terrain of 0 to 50, a chunk going from
  // 10..50 to 10..40 triggers it, while 10..30 to 12..28 does not. Exact comparison works because
  // the computed limits are copies of chunk values.
  bool const bWasLowest = fOldMin == fBoxMin && fNewMin > fOldMin;
  bool const bWasHighest = fOldMax == fBoxMax && fNewMax < fOldMax;
  if (bOutside || bWasLowest || bWasHighest) {
    ComputeBoundingBoxAndGridSize();
    oChunkTree.SetTerrainBox(oBox);
  }
}

void Terrain::UnifyChunkBorders(unsigned int c) {
  if (c >= aChunks.GetCount()) return;
  TerrainGeometryMap& oMap = aChunks[c]->GetGeometryMap();
  unsigned int const k = oMap.GetSize();
  unsigned int iN = 0, iS = 0, iE = 0, iW = 0;
  // With grid counts still at 0 no neighbour is found and nothing is changed.
  bool const bN = GetChunkNAdjacentChunk(c, iN), bS = GetChunkSAdjacentChunk(c, iS);
  bool const bE = GetChunkEAdjacentChunk(c, iE), bW = GetChunkWAdjacentChunk(c, iW);
  auto Pair = [&](unsigned int r, unsigned int i, unsigned int iOther, unsigned int r2, unsigned int i2) {
    TerrainGeometryMap& oOther = aChunks[iOther]->GetGeometryMap();
    // A neighbour of another side shares no whole border: its vertices are left alone.
    if (oOther.GetSize() != k) return;
    // The map takes its indices as bytes, so a side may have at most 256 vertices.
    auto const a = [](unsigned int v) { return static_cast<unsigned char>(v); };
    Vector3 vNormal = oMap.GetNormal(a(r), a(i)) + oOther.GetNormal(a(r2), a(i2));
    vNormal.Normalize();
    // Both maps are read before either is written, so heights 10 and 14 become 12 on both sides
    // and the surfaces meet.
    float const fHeight = (oMap.GetHeight(a(r), a(i)) + oOther.GetHeight(a(r2), a(i2))) * 0.5f;
    oMap.SetHeight(a(r), a(i), fHeight);
    oMap.SetNormal(a(r), a(i), vNormal);
    oOther.SetHeight(a(r2), a(i2), fHeight);
    oOther.SetNormal(a(r2), a(i2), vNormal);
  };
  // Vertices are (z index, x index): the first map index runs along Z, the second along X.
  for (unsigned int r = 0; r < k; ++r) {
    for (unsigned int i = 0; i < k; ++i) {
      // Each side pairs with the opposite edge of its neighbour: for k = 33, vertex (r, 32) here
      // is (r, 0) in the next column's chunk.
      if (i == k - 1 && bN) Pair(r, i, iN, r, 0);
      if (i == 0 && bS) Pair(r, i, iS, r, k - 1);
      if (r == k - 1 && bE) Pair(r, i, iE, 0, i);
      if (r == 0 && bW) Pair(r, i, iW, k - 1, i);
    }
  }
}

void Terrain::UnifyChunksBorders() {
  // A border between two chunks is met once from each side; away from the corners, the second
  // visit averages values the first has already made equal.
  for (unsigned int i = 0; i < aChunks.GetCount(); ++i) UnifyChunkBorders(i);
}

}  // namespace Veldra::EngineCore
