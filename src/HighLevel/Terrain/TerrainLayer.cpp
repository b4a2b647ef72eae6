/*
 * Copies, loads and saves the material, vegetation and road layers of a terrain, and keeps the
 * list of chunks that the first two affect. Loading takes the version of the record and reads a
 * field only where that version has it; a field that is passed over keeps the value the layer had,
 * so a newly constructed layer ends up with the constructor's defaults. Saving has no version
 * tests and writes the newest layout, so its order must match the loader's with all fields
 * present. Counted pointers are shared between copies, and the copy operations and destructors
 * keep the counts balanced.
 */
#include "HighLevel/Terrain/TerrainLayer.h"

#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Model/ObjectModelFactory.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

// Influences --------------------------------------------------------------------------------------

bool TerrainLayerInfluence::Affects(unsigned int iChunk) const {
  for (unsigned int i = 0; i < aAffectedChunks.GetCount(); ++i) {
    if (aAffectedChunks[i] == iChunk) return true;
  }
  return false;
}

bool TerrainLayerInfluence::AddChunk(unsigned int iChunk) {
  // The chunk list and the mask table are filled separately, so a chunk that is already listed but
  // has no map still gets one, and a repeated call adds nothing.
  if (!Affects(iChunk) && aAffectedChunks.Add(iChunk) == Array<unsigned int>::kInvalidIndex) return false;
  return oMaskMaps.Contains(iChunk) || oMaskMaps.AddEmpty(iChunk);
}

void TerrainLayerInfluence::RemoveChunk(unsigned int iChunk) {
  for (unsigned int i = 0; i < aAffectedChunks.GetCount(); ++i) {
    if (aAffectedChunks[i] == iChunk) {
      aAffectedChunks.RemoveAt(i);
      // Stopping at the first match is enough because AddChunk and Load test Affects before they
      // add; it also avoids walking on with indices shifted by the removal.
      break;
    }
  }
  oMaskMaps.Remove(iChunk);
}

void TerrainLayerInfluence::Load(File& oFile, bool bWithMasks) {
  unsigned short iCount = 0;
  oFile >> iCount;
  // An entry takes its index and, with masks, the mask map's side byte at least.
  unsigned int const iEntryBytes = bWithMasks ? 3 : 2;
  // The count is cut to what the remaining bytes could hold at the minimum entry size: with masks,
  // a count of 5 and 10 bytes left, 10 / 3 keeps 3 entries.
  unsigned int const iKept = iCount < oFile.GetBytesLeft() / iEntryBytes ? iCount : oFile.GetBytesLeft() / iEntryBytes;
  for (unsigned int k = 0; k < iKept; ++k) {
    unsigned short iChunk = 0;
    oFile >> iChunk;
    // This has to be asked before AddEmpty below, after which the table would hold the chunk and a
    // first record would look like a repeat.
    bool const bNew = !oMaskMaps.Contains(iChunk);
    if (bNew && !Affects(iChunk)) aAffectedChunks.Add(iChunk);
    if (bNew) oMaskMaps.AddEmpty(iChunk);
    // Without masks the chunk is still listed and has an empty map, the same state AddChunk
    // leaves.
    if (!bWithMasks) continue;
    // A chunk listed twice keeps its first map; the second record is read past all the same.
    TerrainMaskMap* pMap = bNew ? oMaskMaps.Get(iChunk) : nullptr;
    TerrainMaskMap oSkipped;
    (pMap ? *pMap : oSkipped).Load(oFile);
  }
}

void TerrainLayerInfluence::Save(File& oFile) const {
  oFile << static_cast<unsigned short>(aAffectedChunks.GetCount());
  for (unsigned int i = 0; i < aAffectedChunks.GetCount(); ++i) {
    unsigned int const iChunk = aAffectedChunks[i];
    // Indices and the count are narrowed to 16 bits, so they must stay at or below 65535 to come
    // back unchanged.
    oFile << static_cast<unsigned short>(iChunk);
    TerrainMaskMap const* pMap = oMaskMaps.Get(iChunk);
    if (pMap) {
      const_cast<TerrainMaskMap*>(pMap)->Save(oFile);
    } else {
      // A listed chunk without a map still needs a record, because Load expects one after every
      // index; a default map keeps the entries aligned.
      TerrainMaskMap().Save(oFile);
    }
  }
}

// Material layers ---------------------------------------------------------------------------------

TerrainMaterialLayer::TerrainMaterialLayer()
    : iReserved(0),
      iFlags(0),
      iOperator(0),
      aReferences{nullptr, nullptr},
      oColor(0xFFFFFFFFu),
      vUVOffset(0.0f, 0.0f),
      vUVScale(1.0f, 1.0f),
      fSoftness(0.0f),
      fHeightMin(-10000.0f),
      fHeightMax(10000.0f),
      fHeightMinSoftness(0.0f),
      fHeightMaxSoftness(0.0f),
      fSlopeMin(0.0f),
      fSlopeMax(1.0f),
      fSlopeMinSoftness(0.0f),
      fSlopeMaxSoftness(0.0f),
      // Records before version 25 carry no count: such layers start, and are saved, with none.
      iRelaxingIterations(0) {}

// The two slots own a reference whenever they are not null, so destruction has to give both back.
TerrainMaterialLayer::~TerrainMaterialLayer() { ReleaseReferences(); }

TerrainMaterialLayer::TerrainMaterialLayer(TerrainMaterialLayer const& other)
    : iReserved(other.iReserved),
      iFlags(other.iFlags),
      iOperator(other.iOperator),
      sAlbedoMap(other.sAlbedoMap),
      sNormalMap(other.sNormalMap),
      aReferences{other.aReferences[0], other.aReferences[1]},
      oColor(other.oColor),
      vUVOffset(other.vUVOffset),
      vUVScale(other.vUVScale),
      fSoftness(other.fSoftness),
      fHeightMin(other.fHeightMin),
      fHeightMax(other.fHeightMax),
      fHeightMinSoftness(other.fHeightMinSoftness),
      fHeightMaxSoftness(other.fHeightMaxSoftness),
      fSlopeMin(other.fSlopeMin),
      fSlopeMax(other.fSlopeMax),
      fSlopeMinSoftness(other.fSlopeMinSoftness),
      fSlopeMaxSoftness(other.fSlopeMaxSoftness),
      iRelaxingIterations(other.iRelaxingIterations),
      oInfluence(other.oInfluence),
      sName(other.sName) {
  // The initializers copied bare pointers; without this the two layers would share one reference
  // and both destructors would release it.
  TakeReferences();
}

TerrainMaterialLayer& TerrainMaterialLayer::operator=(TerrainMaterialLayer const& other) {
  // For a self-assignment the release below would null the very slots that are then copied.
  if (this == &other) return *this;
  // The old references go before the slots are overwritten, since afterwards nothing would know
  // them. An object both layers point to survives this, as the other layer holds its own
  // reference.
  ReleaseReferences();
  iReserved = other.iReserved;
  iFlags = other.iFlags;
  iOperator = other.iOperator;
  sAlbedoMap = other.sAlbedoMap;
  sNormalMap = other.sNormalMap;
  aReferences[0] = other.aReferences[0];
  aReferences[1] = other.aReferences[1];
  TakeReferences();
  oColor = other.oColor;
  vUVOffset = other.vUVOffset;
  vUVScale = other.vUVScale;
  fSoftness = other.fSoftness;
  fHeightMin = other.fHeightMin;
  fHeightMax = other.fHeightMax;
  fHeightMinSoftness = other.fHeightMinSoftness;
  fHeightMaxSoftness = other.fHeightMaxSoftness;
  fSlopeMin = other.fSlopeMin;
  fSlopeMax = other.fSlopeMax;
  fSlopeMinSoftness = other.fSlopeMinSoftness;
  fSlopeMaxSoftness = other.fSlopeMaxSoftness;
  iRelaxingIterations = other.iRelaxingIterations;
  oInfluence = other.oInfluence;
  sName = other.sName;
  return *this;
}

void TerrainMaterialLayer::TakeReferences() {
  for (RefCounter* p : aReferences) {
    if (p) p->AddRef();
  }
}

void TerrainMaterialLayer::ReleaseReferences() {
  for (RefCounter*& p : aReferences) {
    if (p) p->Release();
    // Clearing the slot makes a second call do nothing and leaves no pointer to an object that may
    // be gone.
    p = nullptr;
  }
}

// The tests follow the order of fields in the file, not the order of versions. A version 10
// record, for example, has the operator and all four slope values, but no heights, softness,
// iteration count, masks, name or colour.
bool TerrainMaterialLayer::Load(File& oFile, unsigned char v) {
  oFile >> iReserved;
  if (v > 5) oFile >> iOperator;
  oFile >> iFlags >> sAlbedoMap >> sNormalMap >> vUVOffset >> vUVScale;
  if (v > 6) oFile >> fSlopeMin >> fSlopeMax >> fSlopeMinSoftness;
  if (v > 7) oFile >> fSlopeMaxSoftness;
  if (v > 23) oFile >> fHeightMin >> fHeightMax >> fHeightMinSoftness >> fHeightMaxSoftness >> fSoftness;
  if (v > 24) oFile >> iRelaxingIterations;
  // Stepping over these bytes puts the read position on the chunk count; otherwise the influence
  // would take its count from them.
  if (v < 4) oFile.Forward(12);
  oInfluence.Load(oFile, v > 27);
  if (v > 14) oFile >> sName;
  if (v > 15) oFile >> oColor;
  return true;
}

// Adding a field here needs a matching read at the same place in Load, behind a test for the new
// version, or older records are read out of step. The two counted references are not written.
bool TerrainMaterialLayer::Save(File& oFile) const {
  oFile << iReserved << iOperator << iFlags << sAlbedoMap << sNormalMap << vUVOffset << vUVScale << fSlopeMin
        << fSlopeMax << fSlopeMinSoftness << fSlopeMaxSoftness << fHeightMin << fHeightMax << fHeightMinSoftness
        << fHeightMaxSoftness << fSoftness << iRelaxingIterations;
  oInfluence.Save(oFile);
  oFile << sName << oColor;
  return true;
}

// Vegetation layers -------------------------------------------------------------------------------

TerrainVegetationLayer::TerrainVegetationLayer()
    : iType(kTypeGrass),
      iFlags(0),
      iGrassTextureFilteringMode(1),
      oGrassColor(0x808080FFu),
      vGrassSize(1.0f, 1.0f),
      fScaleRandomFactor(0.7f),
      fGrassViewDistance(0.0f),
      fGrassAlphaRef(0.0f),
      fGrassDensity(0.5f),
      fGrassSlopeMin(0.0f),
      fGrassSlopeMax(1.0f),
      fGrassSlopeMinSoftness(0.0f),
      fGrassSlopeMaxSoftness(0.0f),
      fGrassWindAmplitude(0.2f),
      fGrassWindSpeed(1.0f),
      fGrassAlbedoMapMix(0.0f),
      fGrassLightMapMix(0.0f),
      fGrassHeightMin(-10000.0f),
      fGrassHeightMax(10000.0f),
      fGrassHeightMinSoftness(0.0f),
      fGrassHeightMaxSoftness(0.0f),
      pGrassTexture(nullptr),
      pMeshModel(nullptr),
      iMaxVisibleAnchors(1000000) {}

TerrainVegetationLayer::~TerrainVegetationLayer() {
  // Setting null through the setters releases what the layer holds, so there is no separate
  // release code.
  SetGrassTexture(nullptr);
  SetMeshModel(nullptr);
}

// The default constructor runs first so that both counted pointers are null when the assignment
// hands them to the setters, which release the old value.
TerrainVegetationLayer::TerrainVegetationLayer(TerrainVegetationLayer const& other) : TerrainVegetationLayer() {
  *this = other;
}

TerrainVegetationLayer& TerrainVegetationLayer::operator=(TerrainVegetationLayer const& other) {
  if (this == &other) return *this;
  iType = other.iType;
  iFlags = other.iFlags;
  iGrassTextureFilteringMode = other.iGrassTextureFilteringMode;
  oGrassColor = other.oGrassColor;
  vGrassSize = other.vGrassSize;
  fScaleRandomFactor = other.fScaleRandomFactor;
  fGrassViewDistance = other.fGrassViewDistance;
  fGrassAlphaRef = other.fGrassAlphaRef;
  fGrassDensity = other.fGrassDensity;
  fGrassSlopeMin = other.fGrassSlopeMin;
  fGrassSlopeMax = other.fGrassSlopeMax;
  fGrassSlopeMinSoftness = other.fGrassSlopeMinSoftness;
  fGrassSlopeMaxSoftness = other.fGrassSlopeMaxSoftness;
  fGrassWindAmplitude = other.fGrassWindAmplitude;
  fGrassWindSpeed = other.fGrassWindSpeed;
  oInfluence = other.oInfluence;
  fGrassAlbedoMapMix = other.fGrassAlbedoMapMix;
  fGrassLightMapMix = other.fGrassLightMapMix;
  fGrassHeightMin = other.fGrassHeightMin;
  fGrassHeightMax = other.fGrassHeightMax;
  fGrassHeightMinSoftness = other.fGrassHeightMinSoftness;
  fGrassHeightMaxSoftness = other.fGrassHeightMaxSoftness;
  sText = other.sText;
  // The texture and model go through the setters and not through plain assignment, so this layer
  // takes its own references and drops its previous ones.
  SetGrassTexture(other.pGrassTexture);
  SetMeshModel(other.pMeshModel);
  iMaxVisibleAnchors = other.iMaxVisibleAnchors;
  aVisibleAnchors = other.aVisibleAnchors;
  return *this;
}

void TerrainVegetationLayer::SetGrassTexture(GFXTexture* pTexture) { RefCounter::SetHeld(pGrassTexture, pTexture); }

void TerrainVegetationLayer::SetMeshModel(ObjectModel* pModel) { RefCounter::SetHeld(pMeshModel, pModel); }

// Later additions sit between older fields: a version 10 record goes from the slope limits
// straight to the wind values, skipping the slope softnesses and heights. The type is read first
// because it decides whether a resource name follows.
bool TerrainVegetationLayer::Load(File& oFile, unsigned char v) {
  oFile >> iType >> iFlags >> oGrassColor >> vGrassSize >> fGrassViewDistance >> fGrassAlphaRef >> fGrassDensity;
  if (v > 1) oFile >> fGrassSlopeMin >> fGrassSlopeMax;
  if (v > 20) oFile >> fGrassSlopeMinSoftness >> fGrassSlopeMaxSoftness;
  if (v > 28) oFile >> fGrassHeightMin >> fGrassHeightMax >> fGrassHeightMinSoftness >> fGrassHeightMaxSoftness;
  if (v > 2) oFile >> fGrassWindAmplitude >> fGrassWindSpeed;
  if (v > 19) oFile >> fGrassAlbedoMapMix >> fGrassLightMapMix;
  if (v > 32) oFile >> fScaleRandomFactor;
  if (iType == kTypeGrass || iType == kTypeMesh) {
    String sResource;
    // The name is read before the kernel is looked at, so the read position is right for the
    // influence even when nothing can be fetched. With an empty name or no kernel the layer keeps
    // the texture or model it had.
    oFile >> sResource;
    Kernel* pKernel = Kernel::GetInstance();
    if (!sResource.IsEmpty() && pKernel) {
      String const sFull = pKernel->GetPackName() + sResource;
      if (iType == kTypeGrass && pKernel->GetResourceFactory()) {
        Resource* pResource = pKernel->GetResourceFactory()->GetResource(Resource::kTypeTexture, sFull);
        // The factory's reference becomes the layer's.
        SetGrassTexture(nullptr);
        // The pointer is stored directly because SetGrassTexture would take a second reference
        // that nothing gives back. A failed lookup stores null, so the layer ends without a
        // texture.
        pGrassTexture = static_cast<GFXTexture*>(pResource);
      } else if (iType == kTypeMesh && pKernel->GetObjectModelFactory()) {
        // The new model is fetched before the old one is dropped, so reloading the same model does
        // not release it in between.
        ObjectModel* pModel = pKernel->GetObjectModelFactory()->GetObjectModel(sFull);
        SetMeshModel(nullptr);
        pMeshModel = pModel;
      }
    }
  }
  oInfluence.Load(oFile, v > 26);
  if (v > 35) oFile >> sText;
  return true;
}

bool TerrainVegetationLayer::Save(File& oFile) const {
  oFile << iType << iFlags << oGrassColor << vGrassSize << fGrassViewDistance << fGrassAlphaRef << fGrassDensity
        << fGrassSlopeMin << fGrassSlopeMax << fGrassSlopeMinSoftness << fGrassSlopeMaxSoftness << fGrassHeightMin
        << fGrassHeightMax << fGrassHeightMinSoftness << fGrassHeightMaxSoftness << fGrassWindAmplitude
        << fGrassWindSpeed << fGrassAlbedoMapMix << fGrassLightMapMix << fScaleRandomFactor;
  // A missing texture or model is written as an empty name, because Load expects a string for
  // these two types. Any other type has no name on either side.
  if (iType == kTypeGrass) oFile << (pGrassTexture ? pGrassTexture->GetName() : String());
  if (iType == kTypeMesh) oFile << (pMeshModel ? pMeshModel->GetName() : String());
  oInfluence.Save(oFile);
  oFile << sText;
  return true;
}

// Road layers -------------------------------------------------------------------------------------

TerrainRoadLayer::TerrainRoadLayer()
    : iReserved(0),
      iFlags(0),
      aReferences{nullptr, nullptr},
      oColor(0xFFFFFFFFu),
      fValue(0.0f),
      fInnerWidth(2.0f),
      fOuterWidth(8.0f) {}

TerrainRoadLayer::~TerrainRoadLayer() { ReleaseReferences(); }

TerrainRoadLayer::TerrainRoadLayer(TerrainRoadLayer const& other)
    : iReserved(other.iReserved),
      iFlags(other.iFlags),
      aMapNames{other.aMapNames[0], other.aMapNames[1]},
      aReferences{other.aReferences[0], other.aReferences[1]},
      oColor(other.oColor),
      fValue(other.fValue),
      fInnerWidth(other.fInnerWidth),
      fOuterWidth(other.fOuterWidth),
      aCurves(other.aCurves),
      aIndices(other.aIndices),
      sName(other.sName) {
  // As with material layers, the copied pointers become references of this layer's own only here.
  TakeReferences();
}

TerrainRoadLayer& TerrainRoadLayer::operator=(TerrainRoadLayer const& other) {
  if (this == &other) return *this;
  // Releasing first and taking after the copy keeps the counts right; the self-assignment test
  // above must stay, since the release nulls the slots.
  ReleaseReferences();
  iReserved = other.iReserved;
  iFlags = other.iFlags;
  aMapNames[0] = other.aMapNames[0];
  aMapNames[1] = other.aMapNames[1];
  aReferences[0] = other.aReferences[0];
  aReferences[1] = other.aReferences[1];
  TakeReferences();
  oColor = other.oColor;
  fValue = other.fValue;
  fInnerWidth = other.fInnerWidth;
  fOuterWidth = other.fOuterWidth;
  aCurves = other.aCurves;
  aIndices = other.aIndices;
  sName = other.sName;
  return *this;
}

void TerrainRoadLayer::TakeReferences() {
  for (RefCounter* p : aReferences) {
    if (p) p->AddRef();
  }
}

void TerrainRoadLayer::ReleaseReferences() {
  for (RefCounter*& p : aReferences) {
    if (p) p->Release();
    p = nullptr;
  }
}

// Only the two widths depend on the version; an older record leaves them as they were, 2 and 8 in
// a new layer. Curves and index entries are added to those already held, so a new layer is needed
// to get just what the file contains.
bool TerrainRoadLayer::Load(File& oFile, unsigned char v) {
  oFile >> sName >> iReserved >> iFlags >> aMapNames[0] >> aMapNames[1] >> fValue >> oColor;
  if (v > 34) oFile >> fInnerWidth >> fOuterWidth;
  unsigned short iCurveCount = 0;
  oFile >> iCurveCount;
  // A curve takes its type and point count at least, a point twelve bytes.
  unsigned int const iCurves = iCurveCount < oFile.GetBytesLeft() / 3 ? iCurveCount : oFile.GetBytesLeft() / 3;
  for (unsigned int c = 0; c < iCurves; ++c) {
    unsigned char iType = 0;
    unsigned short iPointCount = 0;
    // The type is read to move past it and then dropped, as the curve gets a fixed type below.
    oFile >> iType >> iPointCount;
    // A point is three floats, so with 30 bytes left a count of 5 is cut to 2.
    unsigned int const iPoints = iPointCount < oFile.GetBytesLeft() / 12 ? iPointCount : oFile.GetBytesLeft() / 12;
    Curve3 oCurve;
    // Roads are always drawn and searched through their points.
    oCurve.SetType(Curve3::kCurveTypeCatmullRom);
    for (unsigned int p = 0; p < iPoints; ++p) {
      Vector3 vPoint;
      oFile >> vPoint;
      oCurve.AddPoint(vPoint);
    }
    aCurves.Add(oCurve);
  }
  unsigned short iIndexCount = 0;
  oFile >> iIndexCount;
  // The same cut as for curves and points, at two bytes an entry, bounds the loop when the count
  // claims more than the file has.
  unsigned int const iIndices = iIndexCount < oFile.GetBytesLeft() / 2 ? iIndexCount : oFile.GetBytesLeft() / 2;
  for (unsigned int i = 0; i < iIndices; ++i) {
    unsigned short iEntry = 0;
    oFile >> iEntry;
    aIndices.Add(iEntry);
  }
  return true;
}

bool TerrainRoadLayer::Save(File& oFile) const {
  oFile << sName << iReserved << iFlags << aMapNames[0] << aMapNames[1] << fValue << oColor << fInnerWidth
        << fOuterWidth << static_cast<unsigned short>(aCurves.GetCount());
  for (unsigned int c = 0; c < aCurves.GetCount(); ++c) {
    Curve3 const& oCurve = aCurves[c];
    // The type byte must be written even though Load ignores its value, because the point count is
    // read right after it.
    oFile << static_cast<unsigned char>(oCurve.GetType()) << static_cast<unsigned short>(oCurve.GetPointCount());
    for (unsigned int p = 0; p < oCurve.GetPointCount(); ++p) oFile << oCurve.GetPointAt(p);
  }
  oFile << static_cast<unsigned short>(aIndices.GetCount());
  // Entries are held as 32 bits and written as 16, so a value above 65535 would not come back as
  // it was.
  for (unsigned int i = 0; i < aIndices.GetCount(); ++i) oFile << static_cast<unsigned short>(aIndices[i]);
  return true;
}

}  // namespace Veldra::EngineCore
