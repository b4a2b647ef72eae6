/*
 * Holds a shape's levels of detail and lightmap settings and streams them behind the object's own
 * fields. SetLODCount is what sizes the list, and the setters by index only change entries that
 * exist.
 */
#include "EditionLevel/Object/ObjectShapeEditionData.h"

#include "LowLevel/Core/File.h"

namespace Veldra::EngineCore {

void ObjectShapeEditionData::SetLODCount(unsigned int iCount) {
  if (iCount > kMaxLODCount) iCount = kMaxLODCount;
  // Cuts the tail: going from 5 LODs to 2 removes 3, starting at index 2.
  if (iCount < aLODs.GetCount()) aLODs.RemoveAt(iCount, aLODs.GetCount() - iCount);
  while (aLODs.GetCount() < iCount) {
    // Without this return a failing Add would loop for ever, as the count would never be reached.
    if (aLODs.Add(LODInfo{kNewLODValue, kNewLODValue}) == Array<LODInfo>::kInvalidIndex) return;
  }
}

void ObjectShapeEditionData::SetLODScreenSizeAt(unsigned int iIndex, unsigned char iValue) {
  if (iIndex < aLODs.GetCount()) aLODs[iIndex].iScreenSize = iValue;
}

void ObjectShapeEditionData::SetLODFactorAt(unsigned int iIndex, unsigned char iValue) {
  if (iIndex < aLODs.GetCount()) aLODs[iIndex].iFactor = iValue;
}

void ObjectShapeEditionData::SetCustomLightmapTexCoords(bool bUse) {
  iFlags = bUse ? (iFlags | kFlagCustomLightmapTexCoords) : (iFlags & ~kFlagCustomLightmapTexCoords);
}

bool ObjectShapeEditionData::Load(File& oFile) {
  if (oFile.GetBytesLeft() < 1) return true;
  unsigned char iVersion = 0;
  oFile >> iVersion;
  if (iVersion <= 1 || oFile.GetBytesLeft() < 1) return true;
  unsigned char iCount = 0;
  oFile >> iCount;
  Array<LODInfo> aRead;
  // Only whole pairs are read: a count of 3 with 5 bytes left gives two LODs.
  for (unsigned int i = 0; i < iCount && oFile.GetBytesLeft() >= 2; ++i) {
    LODInfo oLOD{};
    oFile >> oLOD.iScreenSize >> oLOD.iFactor;
    aRead.Add(oLOD);
  }
  aLODs = aRead;
  // The eight bytes are the u32 flags and two u16 sizes, taken together or not at all.
  if (iVersion == 2 || oFile.GetBytesLeft() < 8) return true;
  oFile >> iFlags >> iCustomLightmapWidth >> iCustomLightmapHeight;
  return true;
}

bool ObjectShapeEditionData::Save(File& oFile) const {
  oFile << kVersion << static_cast<unsigned char>(aLODs.GetCount());
  for (unsigned int i = 0; i < aLODs.GetCount(); ++i) oFile << aLODs[i].iScreenSize << aLODs[i].iFactor;
  oFile << iFlags << iCustomLightmapWidth << iCustomLightmapHeight;
  return true;
}

bool ObjectShapeEditionData::Copy(ObjectShapeEditionData const& oOther) {
  iFlags = oOther.iFlags;
  aLODs = oOther.aLODs;
  iCustomLightmapWidth = oOther.iCustomLightmapWidth;
  iCustomLightmapHeight = oOther.iCustomLightmapHeight;
  return true;
}

}  // namespace Veldra::EngineCore
