#include "EditionLevel/EditionData.h"

#include "LowLevel/Core/File.h"
#include "LowLevel/Resource/ResourceFileHeader.h"

namespace Veldra::EngineCore {

bool EditionData::Load(String const& sPath) {
  File oFile;
  if (!oFile.OpenForLoad(sPath, true)) return false;
  unsigned char iVersion = 0;
  if (!ResourceFileHeader::Read(oFile, ResourceFileHeader::kEditionDataTag, kVersion, sPath.GetBuffer(), iVersion)) {
    oFile.Close();
    return false;
  }
  StringHashTable<String> oRead;
  unsigned int iCount = 0;
  oFile >> iCount;
  // Each entry takes at least its two string counts: a count that the data cannot hold is cut to
  // what it can, instead of looping over entries that are not there.
  for (unsigned int i = 0; i < iCount && oFile.GetOffset() + 8 <= oFile.GetLength(); ++i) {
    String sKey, sText;
    oFile >> sKey >> sText;
    if (!oRead.Add(sKey, sText)) oRead.Set(sKey, sText);
  }
  oFile.Close();
  oEntries = oRead;
  return true;
}

bool EditionData::Save(String const& sPath) const {
  File oFile;
  if (!oFile.OpenForSave(sPath, true)) return false;
  ResourceFileHeader::Write(oFile, ResourceFileHeader::kEditionDataTag, kVersion);
  oFile << oEntries.GetCount();
  for (unsigned int i = 0; i < oEntries.GetCount(); ++i) oFile << *oEntries.GetKeyAt(i) << *oEntries.GetAt(i);
  oFile.Close();
  return true;
}

}  // namespace Veldra::EngineCore
