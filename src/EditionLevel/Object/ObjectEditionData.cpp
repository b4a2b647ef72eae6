/*
 * Streams an object's editor state in a layout that grew with its version: Load stops, still
 * returning true, where an older or shorter body ends, and otherwise passes the file on to the
 * shape's data.
 */
#include "EditionLevel/Object/ObjectEditionData.h"

#include "LowLevel/Core/File.h"

namespace Veldra::EngineCore {

void ObjectEditionData::SetSelected(bool bSelected, bool bImplicitly) {
  if (!bSelected) {
    // Both bits go together, so a later explicit selection does not inherit the implicit mark.
    iFlags &= ~(kFlagSelected | kFlagImplicitlySelected);
    return;
  }
  iFlags |= kFlagSelected;
  if (bImplicitly) iFlags |= kFlagImplicitlySelected;
}

void ObjectEditionData::SetImported(bool bImported) {
  iFlags = bImported ? (iFlags | kFlagImported) : (iFlags & ~kFlagImported);
}

bool ObjectEditionData::Load(File& oFile) {
  if (oFile.GetBytesLeft() < 5) return true;
  unsigned char iVersion = 0;
  oFile >> iVersion >> iFlags;
  if (iVersion < 2 || oFile.GetBytesLeft() < 4) return true;
  unsigned int iLength = 0;
  oFile >> iLength;
  if (iLength > oFile.GetBytesLeft()) return true;
  oFile.Backward(4);
  oFile.GetSecureString(sName, iLength);
  if (iVersion < 3) return true;
  return oShapeEditionData.Load(oFile);
}

bool ObjectEditionData::Save(File& oFile) const {
  oFile << kVersion << iFlags << sName;
  return oShapeEditionData.Save(oFile);
}

bool ObjectEditionData::Copy(ObjectEditionData const& oOther) {
  iAcceptFlags = oOther.iAcceptFlags;
  iLayer = oOther.iLayer;
  sName = oOther.sName;
  oShapeEditionData.Copy(oOther.oShapeEditionData);
  // Other bits survive the mask: 0xB arrives as 0x8.
  iFlags = oOther.iFlags & ~(kFlagSelected | kFlagImplicitlySelected | kFlagImported);
  return true;
}

}  // namespace Veldra::EngineCore
