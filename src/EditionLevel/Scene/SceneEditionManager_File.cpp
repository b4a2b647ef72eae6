// The edition manager's section of the scene file: each version reads the fields it holds and keeps
// the rest; counts and names never claim more than the bytes left in the section.

#include <algorithm>

#include "EditionLevel/Scene/SceneEditionManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "LowLevel/Core/File.h"

namespace Veldra::EngineCore {

namespace {

// Reads each value only while the section still holds it; once one is missing, nothing more is read.
class SectionFields {
public:
  explicit SectionFields(File& oOfFile) : oFile(oOfFile) {}
  template <typename T>
  SectionFields& operator>>(T& oValue) {
    if (bComplete && oFile.GetBytesLeft() >= sizeof(T)) {
      oFile >> oValue;
    } else {
      bComplete = false;
    }
    return *this;
  }
  SectionFields& operator>>(bool& bValue) {
    unsigned char iByte = bValue ? 1 : 0;
    *this >> iByte;
    bValue = iByte != 0;
    return *this;
  }
  SectionFields& operator>>(GFXColor& oColor) {
    unsigned int iValue = oColor.GetValue();
    *this >> iValue;
    oColor.SetValue(iValue);
    return *this;
  }
  SectionFields& operator>>(String& sValue) {
    unsigned int iLength = 0;
    *this >> iLength;
    if (!bComplete || iLength > oFile.GetBytesLeft()) {
      bComplete = false;
      return *this;
    }
    oFile.Backward(4);
    oFile.GetSecureString(sValue, iLength);
    return *this;
  }
  bool IsComplete() const { return bComplete; }

private:
  File& oFile;
  bool bComplete = true;
};

}  // namespace

bool SceneEditionManager::Save(File& oFile) const {
  // The face selection belongs to the preview object of a session; a reopened scene has none.
  unsigned int const iSelectionFilter =
      eSelectionFilter == kSelectionFilterMeshFaces ? 0u : static_cast<unsigned int>(eSelectionFilter);
  Prelighting const& p = oPrelighting;
  oFile << kVersion << iSelectionFilter << iDisplayFilter << iGridCellCount << fGridCellSize;
  oFile << p.fClipDistance << p.oSkylightColor.GetValue() << static_cast<unsigned char>(p.bUseAmbientOcclusion)
        << p.iAmbientOcclusionQuality << p.fAmbientOcclusionSurfaceOffset << p.fAmbientOcclusionDistance;
  oFile << static_cast<unsigned char>(p.bUseDistanceAttenuation) << p.iLightmapResolution << p.iLightmapCompression
        << p.iLightmapSubsampling << static_cast<unsigned char>(p.bLightmapUseQuantizer) << p.iLightmapQuantizerDecimals
        << static_cast<unsigned char>(p.bLightmapUseBlur);
  oFile << p.fLightmapSurfaceOffset << p.fAmbientOcclusionAmount << p.fTerrainAmbientOcclusionAmount
        << p.fTerrainAmbientOcclusionDistance;
  oFile << iDefaultLayer << GetLayerCount();
  for (unsigned int iLayer = 0; iLayer < aLayers.GetCount(); ++iLayer) {
    Layer const& oLayer = aLayers[iLayer];
    unsigned int iSaved = 0;
    for (unsigned int i = 0; i < oLayer.aObjects.GetCount(); ++i) {
      if (Scene::IsWrittenBySave(oLayer.aObjects[i])) ++iSaved;
    }
    oFile << oLayer.sName << oLayer.oColor.GetValue() << oLayer.iFlags << iSaved;
    for (unsigned int i = 0; i < oLayer.aObjects.GetCount(); ++i) {
      if (Scene::IsWrittenBySave(oLayer.aObjects[i])) oFile << oLayer.aObjects[i]->GetID();
    }
  }
  oFile << static_cast<unsigned char>(p.bUseBackfaceRayCasting);
  return true;
}

bool SceneEditionManager::Load(File& oFile) {
  SectionFields oIn(oFile);
  unsigned char iVersion = 0;
  unsigned int iSelectionFilter = eSelectionFilter;
  oIn >> iVersion >> iSelectionFilter >> iDisplayFilter;
  eSelectionFilter = static_cast<SelectionFilter>(iSelectionFilter);
  iDisplayFilter |= kDisplayAfterLoad;
  if (iVersion < 1) return true;
  oIn >> iGridCellCount >> fGridCellSize;
  if (iVersion < 2) return true;
  Prelighting& p = oPrelighting;
  oIn >> p.fClipDistance >> p.oSkylightColor >> p.bUseAmbientOcclusion >> p.iAmbientOcclusionQuality >>
      p.fAmbientOcclusionSurfaceOffset >> p.fAmbientOcclusionDistance;
  oIn >> p.bUseDistanceAttenuation >> p.iLightmapResolution >> p.iLightmapCompression >> p.iLightmapSubsampling >>
      p.bLightmapUseQuantizer >> p.iLightmapQuantizerDecimals >> p.bLightmapUseBlur;
  if (iVersion < 3) return true;
  oIn >> p.fLightmapSurfaceOffset;
  if (iVersion < 4) return true;
  oIn >> p.fAmbientOcclusionAmount;
  if (iVersion >= 7) oIn >> p.fTerrainAmbientOcclusionAmount >> p.fTerrainAmbientOcclusionDistance;
  if (iVersion < 5) return true;
  unsigned short iLayerCount = 0;
  oIn >> iDefaultLayer >> iLayerCount;
  for (unsigned int iRecord = 0; iRecord < iLayerCount && oIn.IsComplete(); ++iRecord) {
    unsigned short iLayer = 0;
    if (iRecord > 0 && !AddLayer(iLayer)) break;
    if (!LoadLayer(oFile, iLayer)) return true;
  }
  if (!oIn.IsComplete()) return true;
  if (iVersion >= 8) oIn >> p.bUseBackfaceRayCasting;
  return true;
}

bool SceneEditionManager::LoadLayer(File& oFile, unsigned short iLayer) {
  SectionFields oIn(oFile);
  Layer& oLayer = aLayers[iLayer];
  unsigned int iObjectCount = 0;
  oIn >> oLayer.sName >> oLayer.oColor >> oLayer.iFlags >> iObjectCount;
  oLayer.oColor = CorrectLayerColor(oLayer.oColor);
  if (!oIn.IsComplete() || iObjectCount > oFile.GetBytesLeft() / 4) return false;
  for (unsigned int i = 0; i < iObjectCount; ++i) {
    unsigned int iObjectID = 0;
    oFile >> iObjectID;
    // An identifier the scene does not hold names an object deleted since: it is left out. The
    // objects were put in the default layer as the scene took them, in the order of their IDs; each
    // is taken out first so that a layer lists its objects in the order the file gives.
    if (Object* pObject = pScene ? pScene->GetObjectWithID(iObjectID) : nullptr) {
      SetObjectLayer(pObject, kNoLayer);
      SetObjectLayer(pObject, iLayer);
    }
  }
  return true;
}

}  // namespace Veldra::EngineCore
