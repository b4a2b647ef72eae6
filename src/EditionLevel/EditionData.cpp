#include "EditionLevel/EditionData.h"

#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Resource/ResourceFileHeader.h"

namespace Veldra::EngineCore {

namespace {

// The smallest entry record: its length word, the name's count and the type byte.
constexpr unsigned int kMinRecordBytes = 4 + 4 + 1;
// A save's first room; the stream doubles its block for a larger file.
constexpr unsigned int kSaveReserve = 1048576;

}  // namespace

unsigned char EditionData::GetEntryType(String const& sName) const {
  Entry const* pEntry = oEntries.Get(sName);
  return pEntry ? pEntry->GetType() : static_cast<unsigned char>(kEntryTypeNone);
}

bool EditionData::AddEntry(String const& sName) {
  if (oEntries.Contains(sName) || !oEntries.AddEmpty(sName)) return false;
  SetModified(true);
  return true;
}

void EditionData::RemoveEntry(String const& sName) {
  oEntries.Remove(sName);
  SetModified(true);
}

void EditionData::RemoveAllEntries() {
  if (oEntries.IsEmpty()) return;
  oEntries.RemoveAll(true);
  SetModified(true);
}

bool EditionData::Load(String const& sPath) {
  RemoveAllEntries();
  if (sPath.IsEmpty()) {
    Log::Warning(kLogCategoryLoadSave, "Trying to load a edition file with an empty name");
    return false;
  }
  File oFile;
  if (!oFile.OpenForLoad(sPath, true)) return false;
  unsigned char iVersion = 0;
  bool bLoaded = oFile.GetLength() != 0 &&
                 ResourceFileHeader::Read(oFile, ResourceFileHeader::kEditionDataTag, kVersion, sPath.GetBuffer(),
                                          iVersion) &&
                 LoadEntries(oFile);
  oFile.Close();
  if (!bLoaded) {
    oEntries.RemoveAll(true);
    return false;
  }
  SetModified(false);
  return true;
}

bool EditionData::LoadEntries(File& oFile) {
  unsigned int iCount = 0;
  if (oFile.GetBytesLeft() < 4) return false;
  oFile >> iCount;
  if (iCount > oFile.GetBytesLeft() / kMinRecordBytes) return false;
  oEntries.Reserve(iCount);
  for (unsigned int i = 0; i < iCount; ++i) {
    if (oFile.GetBytesLeft() < kMinRecordBytes) return false;
    oFile.BeginReadSection();
    // Past the section's length word, the bytes left are the section's unless it claims more than
    // the file holds.
    if (oFile.GetCurrentSectionSize() > oFile.GetBytesLeft()) return false;
    unsigned int iLength = 0;
    oFile >> iLength;
    if (iLength > oFile.GetBytesLeft()) return false;
    oFile.Backward(4);
    String sName;
    oFile.GetSecureString(sName, iLength);
    if (oFile.GetBytesLeft() < 1) return false;
    unsigned char iCode = 0;
    oFile >> iCode;
    // The first record of a name wins: a later one is skipped whole.
    if (!oEntries.Contains(sName)) {
      if (!oEntries.AddEmpty(sName)) return false;
      if (!oEntries.Get(sName)->LoadValue(oFile, iCode)) return false;
    }
    oFile.EndReadSection();
  }
  return true;
}

bool EditionData::Save(String const& sPath) {
  if (sPath.IsEmpty()) {
    Log::Warning(kLogCategoryLoadSave, "Trying to save an edition file with no file name");
    return false;
  }
  File oFile;
  if (!oFile.OpenForSave(sPath, true, kSaveReserve)) return false;
  ResourceFileHeader::Write(oFile, ResourceFileHeader::kEditionDataTag, kVersion);
  oFile << oEntries.GetCount();
  for (unsigned int i = 0; i < oEntries.GetCount(); ++i) {
    Entry const* pEntry = oEntries.GetAt(i);
    oFile.BeginWriteSection();
    oFile << *oEntries.GetKeyAt(i) << pEntry->GetType();
    pEntry->SaveValue(oFile);
    oFile.EndWriteSection();
  }
  // A file that could not be written out is no save: the dictionary stays modified.
  if (!oFile.Close()) return false;
  SetModified(false);
  return true;
}

}  // namespace Veldra::EngineCore
