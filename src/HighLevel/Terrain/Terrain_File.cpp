// The terrain section of a scene file: u8 version (36 written), then the chunks, geometry modifiers,
// material layers, vegetation layers, road layers (v > 31) and chunk tree (v > 11) sections, each a
// u32 byte count and its content, then u32 flags (v > 16). A reader that has taken what it knows
// of a section continues behind it. Every count is checked against the bytes left in its section.

#include "HighLevel/Terrain/Terrain.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore {

namespace {

// Holds a section open for reading and leaves it behind its end, whatever was read of it.
class ReadSection {
public:
  explicit ReadSection(File& oOfFile) : oFile(oOfFile), bOpen(oOfFile.BeginReadSection()) {}
  ~ReadSection() {
    if (bOpen) oFile.EndReadSection();
  }
  ReadSection(ReadSection const&) = delete;
  ReadSection& operator=(ReadSection const&) = delete;

private:
  File& oFile;
  bool bOpen;
};

// The fewest bytes a chunk record can take: flags, position, box, an empty geometry map record and
// the entry count, with two empty names.
constexpr unsigned int kMinChunkRecord = 4 + 12 + 24 + 7 + 8 + 4;
// The fewest bytes of a layer record of any version: the fields every version has, with empty names.
constexpr unsigned int kMinMaterialLayerRecord = 1 + 1 + 4 + 4 + 16 + 2;
constexpr unsigned int kMinVegetationLayerRecord = 2 + 4 + 8 + 12 + 2;
constexpr unsigned int kMinRoadLayerRecord = 4 + 2 + 8 + 4 + 4 + 2 + 2;

}  // namespace

bool Terrain::Load(File& oFile) {
  unsigned char iVersion = 0;
  oFile >> iVersion;
  {
    ReadSection oSection(oFile);
    LoadChunks(oFile, iVersion);
  }
  {
    ReadSection oSection(oFile);
    LoadGeometryModifiers(oFile, iVersion);
  }
  {
    ReadSection oSection(oFile);
    LoadTerrainMaterialLayers(oFile, iVersion);
  }
  {
    ReadSection oSection(oFile);
    LoadTerrainVegetationLayers(oFile, iVersion);
  }
  if (iVersion > 31) {
    ReadSection oSection(oFile);
    LoadTerrainRoadLayers(oFile, iVersion);
  }
  ComputeBoundingBoxAndGridSize();
  if (iVersion > 11) {
    ReadSection oSection(oFile);
    LoadChunkTree(oFile, iVersion);
  } else {
    oChunkTree.BuildForLoad(this);
  }
  if (iVersion > 16) oFile >> iFlags;
  if (iVersion < 22) iFlags |= kFlagDynamicLightingReceiver;
  Log::MessageF(kLogCategoryLoadSave, "Terrain loaded (%d chunks, %d nodes, %d levels)", int(aChunks.GetCount()),
                int(oChunkTree.GetNodeCount()), int(oChunkTree.GetLevelCount()));
  return true;
}

bool Terrain::Save(File& oFile) {
  oFile << kCurrentVersion;
  oFile.BeginWriteSection();
  SaveChunks(oFile);
  oFile.EndWriteSection();
  oFile.BeginWriteSection();
  SaveGeometryModifiers(oFile);
  oFile.EndWriteSection();
  oFile.BeginWriteSection();
  SaveTerrainMaterialLayers(oFile);
  oFile.EndWriteSection();
  oFile.BeginWriteSection();
  SaveTerrainVegetationLayers(oFile);
  oFile.EndWriteSection();
  oFile.BeginWriteSection();
  SaveTerrainRoadLayers(oFile);
  oFile.EndWriteSection();
  oFile.BeginWriteSection();
  SaveChunkTree(oFile);
  oFile.EndWriteSection();
  oFile << iFlags;
  return true;
}

void Terrain::LoadChunks(File& oFile, unsigned char iVersion) {
  if (iVersion > 10) oFile >> oBox.GetMin() >> oBox.GetMax();
  unsigned short iCount = 0;
  oFile >> iCount;
  if (iVersion > 10) oFile >> iChunkCountX >> iChunkCountZ;
  if (iVersion > 30) oFile >> iChunkSize;
  if (iVersion > 33) oFile >> iChunkTextureSize;
  // Records are mostly longer than the fewest bytes one can take: the count is checked before each,
  // so that a count past the records there makes no chunk out of the bytes after them.
  unsigned int k = 0;
  for (; k < iCount && oFile.GetBytesLeft() >= kMinChunkRecord; ++k) {
    unsigned int iIndex = 0;
    // A chunk that cannot be added leaves the rest of the section unread.
    if (!AddChunk(iIndex)) break;
    aChunks[iIndex]->Load(oFile, iVersion);
  }
  if (k < iCount && oFile.GetBytesLeft() < kMinChunkRecord) {
    Log::WarningF(kLogCategoryLoadSave, "Terrain chunk count %u runs past its section: %u read", unsigned(iCount), k);
  }
  if (iVersion <= 10) ComputeBoundingBoxAndGridSize();
}

void Terrain::SaveChunks(File& oFile) {
  ComputeBoundingBoxAndGridSize();
  UnifyChunksBorders();
  oFile << oBox.GetMin() << oBox.GetMax() << static_cast<unsigned short>(aChunks.GetCount()) << iChunkCountX
        << iChunkCountZ << iChunkSize << iChunkTextureSize;
  for (unsigned int i = 0; i < aChunks.GetCount(); ++i) {
    aChunks[i]->GetGeometryMap().SetComputeNormalsAtLoadingTime(ComputeNormalsAtLoadingTime());
    aChunks[i]->Save(oFile);
  }
}

void Terrain::LoadTerrainMaterialLayers(File& oFile, unsigned char iVersion) {
  if (iVersion > 25) oFile >> oEmissive;
  if (iVersion > 3) oFile >> oAmbient >> oDiffuse >> oSpecular;
  unsigned short iCount = 0;
  oFile >> iCount;
  // Each record is read whole, so a count past the section's bytes stops where they end.
  for (unsigned int k = 0; k < iCount && oFile.GetBytesLeft() >= kMinMaterialLayerRecord; ++k) {
    unsigned int iLayer = 0;
    if (!AddMaterialLayer(iLayer)) break;
    aMaterialLayers[iLayer]->Load(oFile, iVersion);
    RecordMaterialLayerInChunks(iLayer);
  }
}

void Terrain::SaveTerrainMaterialLayers(File& oFile) {
  oFile << oEmissive << oAmbient << oDiffuse << oSpecular << static_cast<unsigned short>(aMaterialLayers.GetCount());
  for (unsigned int i = 0; i < aMaterialLayers.GetCount(); ++i) aMaterialLayers[i]->Save(oFile);
}

void Terrain::LoadTerrainVegetationLayers(File& oFile, unsigned char iVersion) {
  unsigned short iCount = 0;
  oFile >> iCount;
  for (unsigned int k = 0; k < iCount && oFile.GetBytesLeft() >= kMinVegetationLayerRecord; ++k) {
    unsigned int iLayer = 0;
    if (!AddVegetationLayer(iLayer)) break;
    aVegetationLayers[iLayer]->Load(oFile, iVersion);
    RecordVegetationLayerInChunks(iLayer);
  }
}

void Terrain::SaveTerrainVegetationLayers(File& oFile) {
  oFile << static_cast<unsigned short>(aVegetationLayers.GetCount());
  for (unsigned int i = 0; i < aVegetationLayers.GetCount(); ++i) aVegetationLayers[i]->Save(oFile);
}

void Terrain::LoadTerrainRoadLayers(File& oFile, unsigned char iVersion) {
  unsigned short iCount = 0;
  oFile >> iCount;
  for (unsigned int k = 0; k < iCount && oFile.GetBytesLeft() >= kMinRoadLayerRecord; ++k) {
    unsigned int iLayer = 0;
    if (!AddRoadLayer(iLayer)) break;
    aRoadLayers[iLayer]->Load(oFile, iVersion);
  }
}

void Terrain::SaveTerrainRoadLayers(File& oFile) {
  oFile << static_cast<unsigned short>(aRoadLayers.GetCount());
  for (unsigned int i = 0; i < aRoadLayers.GetCount(); ++i) aRoadLayers[i]->Save(oFile);
}

void Terrain::LoadChunkTree(File& oFile, unsigned char iVersion) { oChunkTree.Load(oFile, iVersion, this); }

void Terrain::SaveChunkTree(File& oFile) { oChunkTree.Save(oFile); }

}  // namespace Veldra::EngineCore
