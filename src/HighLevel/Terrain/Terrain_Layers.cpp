// The terrain's material, vegetation and road layers, and the chunks' tables of the material and
// vegetation layers over them: adding, removing (with the later layers' keys moved down in every
// chunk), swapping, influences and vegetation anchors.

#include <cmath>

#include "HighLevel/Terrain/Terrain.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

namespace {

// Appends a new layer and hands back its index. The index is set to kInvalidIndex before anything
// can fail, so a caller that ignores the return value still can't take an old number for a new
// layer.
template <typename Layer>
bool AddLayer(Array<Layer*, kMemoryCategoryTerrain>& aLayers, unsigned int& iIndex) {
  iIndex = Terrain::kInvalidIndex;
  Layer* pLayer = nullptr;
  if (!NewObject(pLayer)) return false;
  unsigned int const iAt = aLayers.Add(pLayer);
  // The array holds bare pointers, so a layer it could not take has no other owner and must be
  // deleted here or it would leak.
  if (iAt == Terrain::kInvalidIndex) {
    DeleteObject(pLayer);
    return false;
  }
  iIndex = iAt;
  return true;
}

// Takes the layer out of the array and destroys it. It touches only the array: moving the keys in
// the chunks' tables is the caller's job and has to come first. The index must be below the count.
template <typename Layer>
void RemoveLayer(Array<Layer*, kMemoryCategoryTerrain>& aLayers, unsigned int i) {
  // The pointer is read before RemoveAt, because afterwards the slot i belongs to the next layer
  // or to none.
  Layer* pLayer = aLayers[i];
  aLayers.RemoveAt(i);
  DeleteObject(pLayer);
}

// The setters of layer fields ignore an index at or past the count.
template <typename Layer, typename Change>
void ChangeLayerAt(Array<Layer*, kMemoryCategoryTerrain>& aLayers, unsigned int i, Change fChange) {
  if (i < aLayers.GetCount()) fChange(*aLayers[i]);
}

// A range as the layers keep it: minimum, maximum and the softness at each end.
void SetRange(float& fMin, float& fMax, float& fMinSoftness, float& fMaxSoftness, float a, float b, float c, float d) {
  fMin = a;
  fMax = b;
  fMinSoftness = c;
  fMaxSoftness = d;
}

// The layer type supplies SetFlag and the flag's bit. An index past the end is dropped by
// ChangeLayerAt, as with the plain fields.
template <typename Layer>
void SetLayerFlagAt(Array<Layer*, kMemoryCategoryTerrain>& aLayers, unsigned int i, unsigned char iFlag, bool b) {
  ChangeLayerAt(aLayers, i, [&](Layer& L) { L.SetFlag(iFlag, b); });
}

// A basis component as stored: trunc(component x 127), kept to a signed byte.
signed char BasisByte(float f) {
  float const v = f * 127.0f;
  // The test is written as a negation so that NaN lands here too: NaN is not below zero and gives
  // 0, while values at or under -128 give -128. Converting either one directly to a signed char
  // would be undefined.
  if (!(v > -128.0f)) return v < 0.0f ? -128 : 0;
  // The cast drops the fraction: 0.5 becomes 63.5 and is stored as 63, 1.0 as 127 and -1.0 as
  // -127. Anything larger than 1.0 is held at 127.
  return static_cast<signed char>(v < 127.0f ? v : 127.0f);
}

// Undoes BasisByte for three consecutive bytes: the factor is about 1/127, so 127 comes back as
// 1.0 and 63 as about 0.496. The result is close to the axis that was stored but not exactly
// equal, and is not normalised again.
Vector3 BasisVector(signed char const* p) {
  float const k = 0.007874016f;
  return Vector3(float(p[0]) * k, float(p[1]) * k, float(p[2]) * k);
}

// The anchor's colour bytes are the packed colour's bytes in the order a file holds them.
GFXColor AnchorColor(TerrainChunk::EntityAnchor const& oAnchor) {
  // Byte 0 is the lowest byte of the packed value, so the bytes 11 22 33 44 (hex) give 0x44332211.
  // AddChunkVegetationAnchor splits the colour in the same order, and both must change together.
  unsigned char const* c = oAnchor.aColour;
  return GFXColor((unsigned(c[3]) << 24) | (unsigned(c[2]) << 16) | (unsigned(c[1]) << 8) | c[0]);
}

}  // namespace

// Material layers ---------------------------------------------------------------------------------

bool Terrain::AddMaterialLayer(unsigned int& iIndex) { return AddLayer(aMaterialLayers, iIndex); }

// Removes a layer in three steps: its own key leaves the chunks it influences, the keys of the
// later layers move down by one, and only then is the layer destroyed. With layers 0 to 3 and k =
// 1, a chunk holding 1, 2 and 3 ends up holding 1 and 2, which name the former layers 2 and 3.
void Terrain::RemoveMaterialLayerAt(unsigned int k) {
  if (k >= aMaterialLayers.GetCount()) return;
  unsigned int const n = aChunks.GetCount();
  // This refers to data inside the layer itself, so the layer has to live until the loops are
  // done.
  TerrainLayerInfluence const& oRemoved = aMaterialLayers[k]->oInfluence;
  for (unsigned int i = 0; i < oRemoved.aAffectedChunks.GetCount(); ++i) {
    // A layer's list may name chunks at or past the current chunk count; those entries are passed
    // over.
    if (oRemoved.aAffectedChunks[i] < n) aChunks[oRemoved.aAffectedChunks[i]]->GetMaterials().Remove(k);
  }
  // The layers are taken in rising order, so key j - 1 has already been freed or moved down when
  // key j takes its place. In falling order a chunk holding both 2 and 3 would lose one of them.
  for (unsigned int j = k + 1; j < aMaterialLayers.GetCount(); ++j) {
    TerrainLayerInfluence const& oLater = aMaterialLayers[j]->oInfluence;
    for (unsigned int i = 0; i < oLater.aAffectedChunks.GetCount(); ++i) {
      unsigned int const c = oLater.aAffectedChunks[i];
      // The Contains test also covers a chunk that the list names twice: by the second visit its
      // key has moved and nothing is left to do.
      if (c >= n || !aChunks[c]->GetMaterials().Contains(j)) continue;
      aChunks[c]->GetMaterials().Remove(j);
      aChunks[c]->GetMaterials().AddEmpty(j - 1);
    }
  }
  RemoveLayer(aMaterialLayers, k);
}

void Terrain::RemoveAllMaterialLayers() {
  while (!aMaterialLayers.IsEmpty()) RemoveMaterialLayerAt(aMaterialLayers.GetCount() - 1);
}

// Exchanges two layers. Each layer object carries its own list of affected chunks along, so only
// the keys on the chunks' side need changing. Equal or out-of-range indices change nothing.
void Terrain::SwapMaterialLayers(unsigned int a, unsigned int b) {
  if (a == b || a >= aMaterialLayers.GetCount() || b >= aMaterialLayers.GetCount()) return;
  // The chunks' keys follow their layers, so that a chunk goes on naming the layers over it.
  for (unsigned int c = 0; c < aChunks.GetCount(); ++c) {
    auto& oTable = aChunks[c]->GetMaterials();
    bool const bA = oTable.Contains(a), bB = oTable.Contains(b);
    // A chunk with both layers or neither has the same set of keys after the swap. A material
    // entry carries no data of its own here, so there is nothing else to exchange.
    if (bA == bB) continue;
    // Only one of the two keys is present, and it is replaced by the other: with a = 1 and b = 3,
    // a chunk holding just 1 ends up holding just 3.
    oTable.Remove(bA ? a : b);
    oTable.AddEmpty(bA ? b : a);
  }
  aMaterialLayers.Swap(a, b);
}

// The stored flag means disabled, so the argument is inverted. A layer with no flags set is
// enabled.
void Terrain::SetMaterialLayerEnabledAt(unsigned int i, bool b) {
  SetLayerFlagAt(aMaterialLayers, i, TerrainMaterialLayer::kFlagDisabled, !b);
}

// Only the name is kept; no texture is loaded here. SearchReferencedResources later lists the map
// by this name, and skips it when it is empty.
void Terrain::SetMaterialLayerAlbedoMapNameAt(unsigned int i, String const& s) {
  ChangeLayerAt(aMaterialLayers, i, [&](TerrainMaterialLayer& L) { L.sAlbedoMap = s; });
}

void Terrain::SetMaterialLayerNormalMapNameAt(unsigned int i, String const& s) {
  ChangeLayerAt(aMaterialLayers, i, [&](TerrainMaterialLayer& L) { L.sNormalMap = s; });
}

void Terrain::SetMaterialLayerColorAt(unsigned int i, GFXColor oColor) {
  ChangeLayerAt(aMaterialLayers, i, [&](TerrainMaterialLayer& L) { L.oColor = oColor; });
}

void Terrain::SetMaterialLayerHeightRangeAt(unsigned int i, float fMin, float fMax, float fMinSoftness,
                                            float fMaxSoftness) {
  ChangeLayerAt(aMaterialLayers, i, [&](TerrainMaterialLayer& L) {
    SetRange(L.fHeightMin, L.fHeightMax, L.fHeightMinSoftness, L.fHeightMaxSoftness, fMin, fMax, fMinSoftness,
             fMaxSoftness);
  });
}

void Terrain::SetMaterialLayerSlopeRangeAt(unsigned int i, float fMin, float fMax, float fMinSoftness,
                                           float fMaxSoftness) {
  ChangeLayerAt(aMaterialLayers, i, [&](TerrainMaterialLayer& L) {
    SetRange(L.fSlopeMin, L.fSlopeMax, L.fSlopeMinSoftness, L.fSlopeMaxSoftness, fMin, fMax, fMinSoftness,
             fMaxSoftness);
  });
}

void Terrain::SetMaterialLayerNameAt(unsigned int i, String const& s) {
  ChangeLayerAt(aMaterialLayers, i, [&](TerrainMaterialLayer& L) { L.sName = s; });
}

void Terrain::SetMaterialLayerOperatorAt(unsigned int i, Operator eOperator) {
  ChangeLayerAt(aMaterialLayers, i, [&](TerrainMaterialLayer& L) { L.iOperator = eOperator; });
}

void Terrain::SetMaterialLayerRelaxingIterationsAt(unsigned int i, unsigned short iIterations) {
  ChangeLayerAt(aMaterialLayers, i, [&](TerrainMaterialLayer& L) { L.iRelaxingIterations = iIterations; });
}

void Terrain::SetMaterialLayerSoftnessAt(unsigned int i, float f) {
  ChangeLayerAt(aMaterialLayers, i, [&](TerrainMaterialLayer& L) { L.fSoftness = f; });
}

void Terrain::SetMaterialLayerUVOffsetAt(unsigned int i, Vector2 const& v) {
  ChangeLayerAt(aMaterialLayers, i, [&](TerrainMaterialLayer& L) { L.vUVOffset = v; });
}

void Terrain::SetMaterialLayerUVScaleAt(unsigned int i, Vector2 const& v) {
  ChangeLayerAt(aMaterialLayers, i, [&](TerrainMaterialLayer& L) { L.vUVScale = v; });
}

void Terrain::SetMaterialLayerUseTerrainUVSpaceAt(unsigned int i, bool b) {
  SetLayerFlagAt(aMaterialLayers, i, TerrainMaterialLayer::kFlagUseTerrainUVSpace, b);
}

void Terrain::SetMaterialLayerDisappearUnderRoadsAt(unsigned int i, bool b) {
  SetLayerFlagAt(aMaterialLayers, i, TerrainMaterialLayer::kFlagDisappearUnderRoads, b);
}

// Links a chunk and a layer on both sides: the key in the chunk's table and the chunk in the
// layer's influence. Returns false, with nothing changed, if the chunk doesn't exist, already has
// the layer or can't take the key. iLayer must name an existing layer, as it is used as an index
// without a test.
bool Terrain::AddChunkMaterialLayerInfluence(unsigned int iChunk, unsigned int iLayer) {
  if (iChunk >= aChunks.GetCount() || aChunks[iChunk]->GetMaterials().Contains(iLayer)) return false;
  if (!aChunks[iChunk]->GetMaterials().AddEmpty(iLayer)) return false;
  // The layer's side is written only once the table has accepted the key, so a failed AddEmpty
  // doesn't leave the two sides in disagreement.
  aMaterialLayers[iLayer]->oInfluence.AddChunk(iChunk);
  return true;
}

// Undoes AddChunkMaterialLayerInfluence on both sides. A chunk index past the end is still taken
// out of the layer's list, which lets entries for chunks that no longer exist be dropped.
void Terrain::RemoveChunkMaterialLayerInfluence(unsigned int iChunk, unsigned int iLayer) {
  if (iLayer >= aMaterialLayers.GetCount()) return;
  if (iChunk < aChunks.GetCount()) aChunks[iChunk]->GetMaterials().Remove(iLayer);
  aMaterialLayers[iLayer]->oInfluence.RemoveChunk(iChunk);
}

unsigned int Terrain::GetChunkMaterialLayerInfluenceCount(unsigned int iChunk) const {
  return aChunks[iChunk]->GetMaterials().GetCount();
}

// Here i is a position in the chunk's table, below GetChunkMaterialLayerInfluenceCount, and the
// result is the layer index stored as the key there. Adding or removing influences can change
// which layer a position gives.
unsigned int Terrain::GetChunkMaterialLayerInfluenceAt(unsigned int iChunk, unsigned int i) const {
  return *aChunks[iChunk]->GetMaterials().GetKeyAt(i);
}

// Rebuilds the chunks' side of the link from the layer's influence list, for when the list is
// filled but the tables are not yet. Keys already there are left alone, so calling it twice does
// no harm.
void Terrain::RecordMaterialLayerInChunks(unsigned int iLayer) {
  TerrainLayerInfluence const& oInfluence = aMaterialLayers[iLayer]->oInfluence;
  for (unsigned int i = 0; i < oInfluence.aAffectedChunks.GetCount(); ++i) {
    unsigned int const c = oInfluence.aAffectedChunks[i];
    if (c < aChunks.GetCount() && !aChunks[c]->GetMaterials().Contains(iLayer)) aChunks[c]->GetMaterials().AddEmpty(iLayer);
  }
}

// Vegetation layers -------------------------------------------------------------------------------

bool Terrain::AddVegetationLayer(unsigned int& iIndex) { return AddLayer(aVegetationLayers, iIndex); }

// Follows the same order as RemoveMaterialLayerAt, but each entry here holds anchors, so a later
// layer's entry has to be carried to its new key and not just created empty.
void Terrain::RemoveVegetationLayerAt(unsigned int k) {
  if (k >= aVegetationLayers.GetCount()) return;
  unsigned int const n = aChunks.GetCount();
  TerrainLayerInfluence const& oRemoved = aVegetationLayers[k]->oInfluence;
  for (unsigned int i = 0; i < oRemoved.aAffectedChunks.GetCount(); ++i) {
    if (oRemoved.aAffectedChunks[i] < n) aChunks[oRemoved.aAffectedChunks[i]]->GetVegetation().Remove(k);
  }
  for (unsigned int j = k + 1; j < aVegetationLayers.GetCount(); ++j) {
    TerrainLayerInfluence const& oLater = aVegetationLayers[j]->oInfluence;
    for (unsigned int i = 0; i < oLater.aAffectedChunks.GetCount(); ++i) {
      unsigned int const c = oLater.aAffectedChunks[i];
      if (c >= n || !aChunks[c]->GetVegetation().Contains(j)) continue;
      auto& oTable = aChunks[c]->GetVegetation();
      // A copy, not a reference: Get points into the table, and the Remove on the next line would
      // destroy what it points to.
      TerrainChunk::VegetationInfos const oMoved = *oTable.Get(j);
      oTable.Remove(j);
      // Set overwrites an entry that already exists under j - 1; if it reports that there is none,
      // Add creates it. Either way the chunk's anchors stay with their layer.
      if (!oTable.Set(j - 1, oMoved)) oTable.Add(j - 1, oMoved);
    }
  }
  RemoveLayer(aVegetationLayers, k);
}

void Terrain::RemoveAllVegetationLayers() {
  while (!aVegetationLayers.IsEmpty()) RemoveVegetationLayerAt(aVegetationLayers.GetCount() - 1);
}

// Exchanges two layers and moves each chunk's anchors to the key that now names their layer.
// Unlike the material version, equal indices don't return at once: they skip the exchange but
// still clear the layer's visible anchors.
void Terrain::SwapVegetationLayers(unsigned int a, unsigned int b) {
  if (a >= aVegetationLayers.GetCount() || b >= aVegetationLayers.GetCount()) return;
  if (a != b) {
    for (unsigned int c = 0; c < aChunks.GetCount(); ++c) {
      auto& oTable = aChunks[c]->GetVegetation();
      bool const bA = oTable.Contains(a), bB = oTable.Contains(b);
      if (bA && bB) {
        // Keeps the entry of a, because the next line overwrites its anchors before they are
        // handed to b. Only the anchor lists are exchanged; both keys stay where they are.
        TerrainChunk::VegetationInfos const oA = *oTable.Get(a);
        oTable.Get(a)->aAnchors = oTable.Get(b)->aAnchors;
        oTable.Get(b)->aAnchors = oA.aAnchors;
      } else if (bA || bB) {
        unsigned int const iFrom = bA ? a : b, iTo = bA ? b : a;
        // The entry starts out value-initialised and receives the anchors alone. They are copied
        // before Remove, since that ends the entry they come from.
        TerrainChunk::VegetationInfos oMoved{};
        oMoved.aAnchors = oTable.Get(iFrom)->aAnchors;
        oTable.Remove(iFrom);
        oTable.Add(iTo, oMoved);
      }
    }
    aVegetationLayers.Swap(a, b);
  }
  // The visible lists were gathered before the swap, so they are emptied. Terrain::Update fills
  // them again the next time it runs with a usable camera.
  aVegetationLayers[a]->GetVisibleAnchors().RemoveAll(true);
  aVegetationLayers[b]->GetVisibleAnchors().RemoveAll(true);
}

void Terrain::SetVegetationLayerEnabledAt(unsigned int i, bool b) {
  SetLayerFlagAt(aVegetationLayers, i, TerrainVegetationLayer::kFlagDisabled, !b);
}

void Terrain::SetVegetationLayerMaxVisibleAnchors(unsigned int i, unsigned int iMax) {
  ChangeLayerAt(aVegetationLayers, i, [&](TerrainVegetationLayer& L) { L.SetMaxVisibleAnchors(iMax); });
}

void Terrain::SetVegetationLayerGrassTextureFilteringModeAt(unsigned int i, unsigned char iMode) {
  ChangeLayerAt(aVegetationLayers, i, [&](TerrainVegetationLayer& L) { L.iGrassTextureFilteringMode = iMode; });
}

// The type decides how the layer is read elsewhere: Update takes kTypeGrass by its grass size and
// handles other values as a mesh layer, which it skips if the model yields no mesh.
void Terrain::SetVegetationLayerTypeAt(unsigned int i, unsigned char iType) {
  ChangeLayerAt(aVegetationLayers, i, [&](TerrainVegetationLayer& L) { L.iType = iType; });
}

void Terrain::SetVegetationLayerGrassColorAt(unsigned int i, GFXColor oColor) {
  ChangeLayerAt(aVegetationLayers, i, [&](TerrainVegetationLayer& L) { L.oGrassColor = oColor; });
}

// In Update, x scales an instance's right and front axes and y its up axis. This applies to mesh
// layers as well, so a zero size flattens their models too.
void Terrain::SetVegetationLayerGrassSizeAt(unsigned int i, Vector2 const& v) {
  ChangeLayerAt(aVegetationLayers, i, [&](TerrainVegetationLayer& L) { L.vGrassSize = v; });
}

void Terrain::SetVegetationLayerGrassDensityAt(unsigned int i, float f) {
  ChangeLayerAt(aVegetationLayers, i, [&](TerrainVegetationLayer& L) { L.fGrassDensity = f; });
}

void Terrain::SetVegetationLayerGrassAlphaRefAt(unsigned int i, float f) {
  ChangeLayerAt(aVegetationLayers, i, [&](TerrainVegetationLayer& L) { L.fGrassAlphaRef = f; });
}

// Anchors farther from the camera than this are not gathered, and the fade starts at about 0.71 of
// it. See Terrain::Update.
void Terrain::SetVegetationLayerGrassViewDistanceAt(unsigned int i, float f) {
  ChangeLayerAt(aVegetationLayers, i, [&](TerrainVegetationLayer& L) { L.fGrassViewDistance = f; });
}

void Terrain::SetVegetationLayerGrassHeightRangeAt(unsigned int i, float fMin, float fMax, float fMinSoftness,
                                                   float fMaxSoftness) {
  ChangeLayerAt(aVegetationLayers, i, [&](TerrainVegetationLayer& L) {
    SetRange(L.fGrassHeightMin, L.fGrassHeightMax, L.fGrassHeightMinSoftness, L.fGrassHeightMaxSoftness, fMin, fMax,
             fMinSoftness, fMaxSoftness);
  });
}

void Terrain::SetVegetationLayerGrassSlopeRangeAt(unsigned int i, float fMin, float fMax, float fMinSoftness,
                                                  float fMaxSoftness) {
  ChangeLayerAt(aVegetationLayers, i, [&](TerrainVegetationLayer& L) {
    SetRange(L.fGrassSlopeMin, L.fGrassSlopeMax, L.fGrassSlopeMinSoftness, L.fGrassSlopeMaxSoftness, fMin, fMax,
             fMinSoftness, fMaxSoftness);
  });
}

void Terrain::SetVegetationLayerScaleRandomFactorAt(unsigned int i, float f) {
  ChangeLayerAt(aVegetationLayers, i, [&](TerrainVegetationLayer& L) { L.fScaleRandomFactor = f; });
}

void Terrain::SetVegetationLayerGrassWindAmplitudeAt(unsigned int i, float f) {
  ChangeLayerAt(aVegetationLayers, i, [&](TerrainVegetationLayer& L) { L.fGrassWindAmplitude = f; });
}

void Terrain::SetVegetationLayerGrassWindSpeedAt(unsigned int i, float f) {
  ChangeLayerAt(aVegetationLayers, i, [&](TerrainVegetationLayer& L) { L.fGrassWindSpeed = f; });
}

void Terrain::SetVegetationLayerGrassAlbedoMapMixAt(unsigned int i, float f) {
  ChangeLayerAt(aVegetationLayers, i, [&](TerrainVegetationLayer& L) { L.fGrassAlbedoMapMix = f; });
}

void Terrain::SetVegetationLayerGrassLightMapMixAt(unsigned int i, float f) {
  ChangeLayerAt(aVegetationLayers, i, [&](TerrainVegetationLayer& L) { L.fGrassLightMapMix = f; });
}

void Terrain::SetVegetationLayerReflectableAt(unsigned int i, bool b) {
  SetLayerFlagAt(aVegetationLayers, i, TerrainVegetationLayer::kFlagReflectable, b);
}

void Terrain::SetVegetationLayerRefractableAt(unsigned int i, bool b) {
  SetLayerFlagAt(aVegetationLayers, i, TerrainVegetationLayer::kFlagRefractable, b);
}

void Terrain::SetVegetationLayerGrowOnRoadsAt(unsigned int i, bool b) {
  SetLayerFlagAt(aVegetationLayers, i, TerrainVegetationLayer::kFlagGrowOnRoads, b);
}

void Terrain::SetVegetationLayerGrassTextureAt(unsigned int i, GFXTexture* pTexture) {
  ChangeLayerAt(aVegetationLayers, i, [&](TerrainVegetationLayer& L) { L.SetGrassTexture(pTexture); });
}

void Terrain::SetVegetationLayerMeshModelAt(unsigned int i, ObjectModel* pModel) {
  ChangeLayerAt(aVegetationLayers, i, [&](TerrainVegetationLayer& L) { L.SetMeshModel(pModel); });
}

// Gives the chunk an entry without anchors for the layer; AddChunkVegetationAnchor needs that
// entry to exist. The failures and the need for a valid iLayer are those of
// AddChunkMaterialLayerInfluence.
bool Terrain::AddChunkVegetationLayerInfluence(unsigned int iChunk, unsigned int iLayer) {
  if (iChunk >= aChunks.GetCount() || aChunks[iChunk]->GetVegetation().Contains(iLayer)) return false;
  if (!aChunks[iChunk]->GetVegetation().AddEmpty(iLayer)) return false;
  aVegetationLayers[iLayer]->oInfluence.AddChunk(iChunk);
  return true;
}

// Dropping the chunk's entry also discards the anchors placed for this layer there.
void Terrain::RemoveChunkVegetationLayerInfluence(unsigned int iChunk, unsigned int iLayer) {
  if (iLayer >= aVegetationLayers.GetCount()) return;
  if (iChunk < aChunks.GetCount()) aChunks[iChunk]->GetVegetation().Remove(iLayer);
  aVegetationLayers[iLayer]->oInfluence.RemoveChunk(iChunk);
}

unsigned int Terrain::GetChunkVegetationLayerInfluenceCount(unsigned int iChunk) const {
  return aChunks[iChunk]->GetVegetation().GetCount();
}

unsigned int Terrain::GetChunkVegetationLayerInfluenceAt(unsigned int iChunk, unsigned int i) const {
  return *aChunks[iChunk]->GetVegetation().GetKeyAt(i);
}

void Terrain::RecordVegetationLayerInChunks(unsigned int iLayer) {
  TerrainLayerInfluence const& oInfluence = aVegetationLayers[iLayer]->oInfluence;
  for (unsigned int i = 0; i < oInfluence.aAffectedChunks.GetCount(); ++i) {
    unsigned int const c = oInfluence.aAffectedChunks[i];
    // A chunk whose record brought anchors for the layer keeps them.
    if (c < aChunks.GetCount() && !aChunks[c]->GetVegetation().Contains(iLayer)) aChunks[c]->GetVegetation().AddEmpty(iLayer);
  }
}

// Returns the live entry in the chunk's table, not a copy, or null if the chunk or its entry for
// the layer is missing. Don't hold the pointer across additions to or removals from the table.
TerrainChunk::VegetationInfos* Terrain::GetChunkVegetationInfos(unsigned int iChunk, unsigned int iLayer) const {
  if (iChunk >= aChunks.GetCount()) return nullptr;
  return aChunks[iChunk]->GetVegetation().Get(iLayer);
}

// Stores one plant in a packed form: a position relative to the chunk, nine signed bytes for the
// three axes and four colour bytes. The axes should have components from -1 to 1, as larger ones
// are clipped. Returns false if the chunk has no entry for the layer or the array can't grow.
bool Terrain::AddChunkVegetationAnchor(unsigned int iChunk, unsigned int iLayer, Vector3 const& vPosition,
                                       Vector3 const& vRight, Vector3 const& vUp, Vector3 const& vFront, float fScale,
                                       GFXColor oColor) {
  TerrainChunk::VegetationInfos* pInfos = GetChunkVegetationInfos(iChunk, iLayer);
  if (!pInfos) return false;
  TerrainChunk::EntityAnchor oAnchor = {};
  oAnchor.vPosition = vPosition;
  Vector3 const aAxes[3] = {vRight, vUp, vFront};
  // The bytes lie as right at 0, up at 3 and front at 6; the basis getters and Update rely on
  // these offsets.
  for (int k = 0; k < 3; ++k) {
    oAnchor.aBasis[3 * k + 0] = BasisByte(aAxes[k].x);
    oAnchor.aBasis[3 * k + 1] = BasisByte(aAxes[k].y);
    oAnchor.aBasis[3 * k + 2] = BasisByte(aAxes[k].z);
  }
  // The alpha channel carries the scale, so the caller's own alpha is lost. A scale above 1 is
  // stored as 1; larger plants need a larger size in the layer.
  oColor.SetAF(fScale < 1.0f ? fScale : 1.0f);
  unsigned int const v = oColor.GetValue();
  // The lowest byte of the packed value is the alpha, so the scale ends up in aColour[0], where
  // GetChunkVegetationAnchorScale and Update read it.
  oAnchor.aColour[0] = static_cast<unsigned char>(v);
  oAnchor.aColour[1] = static_cast<unsigned char>(v >> 8);
  oAnchor.aColour[2] = static_cast<unsigned char>(v >> 16);
  oAnchor.aColour[3] = static_cast<unsigned char>(v >> 24);
  return pInfos->aAnchors.Add(oAnchor) != Array<TerrainChunk::EntityAnchor>::kInvalidIndex;
}

void Terrain::ClearChunkVegetationAnchorList(unsigned int iChunk, unsigned int iLayer) {
  if (TerrainChunk::VegetationInfos* pInfos = GetChunkVegetationInfos(iChunk, iLayer)) pInfos->aAnchors.RemoveAll();
}

// Gives 0 when the chunk or its entry is missing, so a loop up to this count never reaches the
// getters below, which need both to exist.
unsigned int Terrain::GetChunkVegetationAnchorCount(unsigned int iChunk, unsigned int iLayer) const {
  TerrainChunk::VegetationInfos const* pInfos = GetChunkVegetationInfos(iChunk, iLayer);
  return pInfos ? pInfos->aAnchors.GetCount() : 0;
}

// The position is relative to the chunk; Update adds the chunk's position to get a world position.
// The entry must exist and a must be below its anchor count.
Vector3 Terrain::GetChunkVegetationAnchorPosition(unsigned int iChunk, unsigned int iLayer, unsigned int a) const {
  return GetChunkVegetationInfos(iChunk, iLayer)->aAnchors[a].vPosition;
}

Vector3 Terrain::GetChunkVegetationAnchorBasisRight(unsigned int iChunk, unsigned int iLayer, unsigned int a) const {
  return BasisVector(GetChunkVegetationInfos(iChunk, iLayer)->aAnchors[a].aBasis);
}

Vector3 Terrain::GetChunkVegetationAnchorBasisUp(unsigned int iChunk, unsigned int iLayer, unsigned int a) const {
  return BasisVector(GetChunkVegetationInfos(iChunk, iLayer)->aAnchors[a].aBasis + 3);
}

Vector3 Terrain::GetChunkVegetationAnchorBasisFront(unsigned int iChunk, unsigned int iLayer, unsigned int a) const {
  return BasisVector(GetChunkVegetationInfos(iChunk, iLayer)->aAnchors[a].aBasis + 6);
}

// Turns the byte back into a fraction with a factor of about 1/255: 255 gives 1.0 and 128 about
// 0.502.
float Terrain::GetChunkVegetationAnchorScale(unsigned int iChunk, unsigned int iLayer, unsigned int a) const {
  return float(GetChunkVegetationInfos(iChunk, iLayer)->aAnchors[a].aColour[0]) * 0.003921569f;
}

// The alpha of the returned colour is the anchor's scale, not an opacity.
GFXColor Terrain::GetChunkVegetationAnchorColor(unsigned int iChunk, unsigned int iLayer, unsigned int a) const {
  return AnchorColor(GetChunkVegetationInfos(iChunk, iLayer)->aAnchors[a]);
}

// Road layers -------------------------------------------------------------------------------------

bool Terrain::AddRoadLayer(unsigned int& iIndex) { return AddLayer(aRoadLayers, iIndex); }

// Chunks keep no keys for road layers, so nothing has to be moved down in them. Later roads do
// take new indices, and a layer index held from FindClosestRoad may then name another road.
void Terrain::RemoveRoadLayerAt(unsigned int i) {
  if (i < aRoadLayers.GetCount()) RemoveLayer(aRoadLayers, i);
}

void Terrain::RemoveAllRoadLayers() {
  while (!aRoadLayers.IsEmpty()) RemoveRoadLayerAt(aRoadLayers.GetCount() - 1);
}

// Both indices must be below the count. No table refers to the roads, so exchanging the pointers
// is enough.
void Terrain::SwapRoadLayers(unsigned int a, unsigned int b) {
  if (a != b) aRoadLayers.Swap(a, b);
}

// As with the other layers the stored bit means disabled: enabling clears it, disabling sets it,
// and the other bits stay as they are. FindClosestRoad skips disabled layers.
void Terrain::SetRoadLayerEnabledAt(unsigned int i, bool b) {
  ChangeLayerAt(aRoadLayers, i, [&](TerrainRoadLayer& L) {
    L.iFlags = b ? (L.iFlags & ~TerrainRoadLayer::kFlagDisabled) : (L.iFlags | TerrainRoadLayer::kFlagDisabled);
  });
}

void Terrain::SetRoadLayerInnerWidthAt(unsigned int i, float f) {
  ChangeLayerAt(aRoadLayers, i, [&](TerrainRoadLayer& L) { L.fInnerWidth = f; });
}

void Terrain::SetRoadLayerOuterWidthAt(unsigned int i, float f) {
  ChangeLayerAt(aRoadLayers, i, [&](TerrainRoadLayer& L) { L.fOuterWidth = f; });
}

void Terrain::SetRoadLayerNameAt(unsigned int i, String const& s) {
  ChangeLayerAt(aRoadLayers, i, [&](TerrainRoadLayer& L) { L.sName = s; });
}

// Adds an empty Catmull-Rom curve, a kind that passes through its control points. It has no effect
// in FindClosestRoad until it has two points. The layer index must be valid; on failure iCurve is
// kInvalidIndex.
bool Terrain::AddRoadLayerCurveAt(unsigned int i, unsigned int& iCurve) {
  Curve3 oCurve;
  oCurve.SetType(Curve3::kCurveTypeCatmullRom);
  iCurve = aRoadLayers[i]->aCurves.Add(oCurve);
  return iCurve != kInvalidIndex;
}

void Terrain::RemoveRoadLayerCurveAt(unsigned int i, unsigned int c) { aRoadLayers[i]->aCurves.RemoveAt(c); }

bool Terrain::AddRoadLayerCurvePointAt(unsigned int i, unsigned int c, Vector3 const& vPoint) {
  aRoadLayers[i]->aCurves[c].AddPoint(vPoint);
  return true;
}

// GetPointAt gives a reference to the stored point, so the assignment moves it in place. The
// layer, curve and point must all exist.
bool Terrain::SetRoadLayerCurvePointAt(unsigned int i, unsigned int c, unsigned int p, Vector3 const& vPoint) {
  aRoadLayers[i]->aCurves[c].GetPointAt(p) = vPoint;
  return true;
}

void Terrain::RemoveRoadLayerCurvePointAt(unsigned int i, unsigned int c, unsigned int p) {
  aRoadLayers[i]->aCurves[c].RemovePointAt(p);
}

}  // namespace Veldra::EngineCore
