// The pack builder. The table comes before the data in the file but is only known once every entry
// is compressed, so each entry's bytes wait in a work folder of the build's own, and the pack is
// written at the end: header and table, then the entries' bytes in key order. Each file is held in
// memory only while it is compressed.
//
// Two entries with the same bytes share one copy of the data: the later one's record takes over the
// earlier one's and is flagged kFlagShared (with kFlagStored kept, so that a reader knows how to read
// it). CRC and size only select the candidates; the bytes themselves are compared.

#include <cstring>

#include "LowLevel/Core/Compressor.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/PakFile.h"
#include "LowLevel/Core/StdString.h"
#include "Platform/DebugOutput.h"
#include "Platform/FileSystem.h"

namespace Veldra::EngineCore {

using Platform::DebugOutput;
using Platform::FileSystem;

namespace {

// The work files' own scrambling; they never leave the build.
unsigned char const kWorkKey[4] = {0x5A, 0xC3, 0x96, 0x3C};

// Least significant byte first, put together by shifts so that the pack does not depend on the
// machine's byte order: 0x01020304 is written as 04 03 02 01.
void AddU32(Buffer& oBuffer, unsigned int iValue) {
  unsigned char const aBytes[4] = {static_cast<unsigned char>(iValue), static_cast<unsigned char>(iValue >> 8),
                                   static_cast<unsigned char>(iValue >> 16), static_cast<unsigned char>(iValue >> 24)};
  oBuffer.AddData(4, aBytes);
}

void AddU16(Buffer& oBuffer, unsigned short iValue) {
  unsigned char const aBytes[2] = {static_cast<unsigned char>(iValue), static_cast<unsigned char>(iValue >> 8)};
  oBuffer.AddData(2, aBytes);
}

// The name as the pack keeps it, without the work path that the caller may have put in front.
String CleanName(String const& sName) {
  String sClean(sName);
  PakFile::ConvertToValidFileName(sClean);
  String sWorkPath = PakFile::GetWorkPath();
  if (!sWorkPath.IsEmpty()) {
    // Cuts up to the end of the work path: with a work path of "Game/", "Game/Data/a.txt" has iAt
    // 0 and length 5, and "Data/a.txt" is kept.
    int iAt = sClean.FindFirst(sWorkPath.GetBuffer());
    if (iAt >= 0) sClean = sClean.Mid(unsigned(iAt) + sWorkPath.GetLength(), String::kToEnd);
  }
  return sClean;
}

// Work files are named by the entry's index in the map, so both passes of BuildPakFile find the
// same file only while no entry is added or removed between them.
String WorkFileName(String const& sWorkFolder, unsigned int i) {
  String sName;
  sName.Format("%s/%u", sWorkFolder.GetBuffer(), i);
  return sName;
}

}  // namespace

// Only records where the file is; LoadEntryData reads it during the build. A source that does not
// exist is therefore not reported here but skipped and logged by BuildPakFile.
bool PakFile::AddFile(String const& sName, String const& sSourcePath, bool bStore) {
  PakFileEntry oEntry;
  oEntry.sName = CleanName(sName);
  oEntry.sSourcePath = sSourcePath;
  ConvertToValidFileName(oEntry.sSourcePath);
  String sWorkPath = GetWorkPath();
  // A source outside the work path is looked for under it first, and the path is kept as given
  // when nothing is found there.
  if (!sWorkPath.IsEmpty() && !oEntry.sSourcePath.BeginsBy(sWorkPath)) {
    String sInWorkPath = sWorkPath + oEntry.sSourcePath;
    if (FileUtils::FileExists(sInWorkPath)) oEntry.sSourcePath = sInWorkPath;
  }
  oEntry.iFlags = bStore ? kFlagStored : 0;
  return oEntries.Add(Crc32::Compute(oEntry.sName.GetLength(), oEntry.sName.GetBuffer()), oEntry);
}

// Leaves sSourcePath empty, which is how LoadEntryData knows to take the bytes from the entry
// instead of from a file.
bool PakFile::AddFile(String const& sName, Buffer const& oData, bool bStore) {
  PakFileEntry oEntry;
  oEntry.sName = CleanName(sName);
  oEntry.iFlags = bStore ? kFlagStored : 0;
  unsigned int iKeyCRC = Crc32::Compute(oEntry.sName.GetLength(), oEntry.sName.GetBuffer());
  // Refused before anything is added, so that the slot filled below is this call's own and an
  // earlier entry of the same name keeps its bytes.
  if (oEntries.Contains(iKeyCRC)) return false;
  // The copy is made in the map's own slot, so the bytes are copied once.
  if (!oEntries.Add(iKeyCRC, oEntry)) return false;
  Buffer& oCopy = oEntries.Get(iKeyCRC)->oData;
  oCopy = oData;
  // A copy of another size has failed. The entry is taken out again, so that the build never packs
  // a partial one.
  if (oCopy.GetDataSize() != oData.GetDataSize()) {
    oEntries.Remove(iKeyCRC);
    return false;
  }
  return true;
}

bool PakFile::LoadEntryData(PakFileEntry const& oEntry, Buffer& oData) const {
  if (oEntry.sSourcePath.IsEmpty()) {
    oData = oEntry.oData;
    return oData.GetDataSize() == oEntry.oData.GetDataSize();
  }
  String sPath = FromStdString(FileSystem::ResolvePath(oEntry.sSourcePath.GetBuffer()));
  std::uint64_t iSize = 0;
  // Lengths are 32-bit in the buffers and in the table's records, so a larger file counts as
  // unreadable.
  if (!FileSystem::GetFileSize(sPath.GetBuffer(), iSize) || iSize > 0xFFFFFFFFull) return false;
  // An empty file is a valid entry, not a failed load.
  if (iSize == 0) {
    oData.Empty();
    return true;
  }
  // The size must match the one asked for above: a file cut short between the two calls is not
  // packed.
  return oData.LoadFromFile(sPath.GetBuffer(), 0, 0) && oData.GetDataSize() == iSize;
}

// The earlier entry's bytes are loaded again from their source, since only its CRC and lengths
// were kept. If that fails now, the answer is false and the later entry simply gets a copy of its
// own.
bool PakFile::SameBytes(PakFileEntry const& oEarlier, Buffer const& oData) const {
  Buffer oOther;
  if (!LoadEntryData(oEarlier, oOther) || oOther.GetDataSize() != oData.GetDataSize()) return false;
  return oData.GetDataSize() == 0 || std::memcmp(oOther.GetDataAt(0), oData.GetDataAt(0), oData.GetDataSize()) == 0;
}

// Returns true even when some sources could not be read: those are logged and have no record. The
// offsets, lengths, CRCs and flags are written into the entries themselves, and iKey, iVersion and
// iFilesOffset are set too, so a build changes the object's state.
bool PakFile::BuildPakFile(String const& sVersion, String const& sTargetFolder, bool bSecondKind, bool bScramble) {
  bUsePakSystem = false;
  sVersionText = sVersion;
  sVersionText.TrimLeft(" ");
  String sFileName = sPakFileName;
  // With a pack name of "Data", the version " 1.2" gives "Data-1.2.zpa", and an empty version
  // gives "Data.zpa".
  if (!sVersionText.IsEmpty()) sFileName += String("-") + sVersionText;
  sFileName += bSecondKind ? ".zpb" : ".zpa";

  unsigned int iEntryCount = oEntries.GetCount();
  SetProgressAction("Building packfile");
  SetProgressMaxPosition(iEntryCount);

  String sWorkFolder =
      FromStdString(FileSystem::CreateUniqueDirectory((FileSystem::GetTemporaryFolder() + "/.KorvaneBuildPack-").c_str()));
  if (sWorkFolder.IsEmpty()) {
    Log::Warning(kLogCategoryImportExport, "PakFile::BuildPakFile : cannot create the work folder");
    return false;
  }
  // Every failure from here on leaves through this, so that the work folder does not outlive the
  // build.
  auto Fail = [&sWorkFolder]() {
    FileUtils::DeleteDirectory(sWorkFolder, true);
    return false;
  };

  // Which entries have a record in this pack (an unreadable source has none).
  Array<bool> aInPack;
  if (iEntryCount && aInPack.AddEmpty(iEntryCount, false) == Array<bool>::kInvalidIndex) return Fail();
  Buffer oTable;
  std::uint64_t iWritten = 0;
  unsigned int iRecordCount = 0;

  for (unsigned int i = 0; i < iEntryCount; ++i) {
    aInPack[i] = false;
    if (GetProgressState()) return Fail();
    PakFileEntry& oEntry = *oEntries.GetAt(i);
    SetProgressPosition(i);
    SetProgressStepDescr(oEntry.sName);

    Buffer oData;
    // The entry's aInPack stays false, which keeps it from serving as a twin and makes the second
    // pass skip it.
    if (!LoadEntryData(oEntry, oData)) {
      Log::MessageF(kLogCategoryImportExport, "failed to load : '%s'", oEntry.sSourcePath.GetBuffer());
      continue;
    }
    unsigned int iLength = oData.GetDataSize();
    // iDataCRC is taken over the plain bytes and serves to find twins; iCRC, set below, covers the
    // bytes in the form the pack holds them.
    oEntry.iDataCRC = Crc32::Compute(iLength, oData.GetDataAt(0));

    PakFileEntry const* pTwin = nullptr;
    // Shared entries are passed over because the owner of their data comes earlier and is compared
    // itself. SameBytes stands last in the test since it may read a whole file.
    for (unsigned int j = 0; j < i && !pTwin; ++j) {
      PakFileEntry const& oEarlier = *oEntries.GetAt(j);
      if (aInPack[j] && !(oEarlier.iFlags & kFlagShared) && oEarlier.iDataCRC == oEntry.iDataCRC &&
          oEarlier.iSize == iLength && SameBytes(oEarlier, oData))
        pTwin = &oEarlier;
    }

    Buffer oPacked;
    Buffer const* pBytes = nullptr;
    if (pTwin) {
      oEntry.iOffset = pTwin->iOffset;
      oEntry.iLengthCompress = pTwin->iLengthCompress;
      oEntry.iSize = pTwin->iSize;
      oEntry.iCRC = pTwin->iCRC;
      oEntry.iDataCRC = pTwin->iDataCRC;
      // The twin's form wins over the one asked for: an entry added with bStore whose twin was
      // compressed is recorded as compressed, because that is what lies at the offset.
      oEntry.iFlags = static_cast<unsigned short>(kFlagShared | (pTwin->iFlags & kFlagStored));
      Log::MessageF(kLogCategoryImportExport, "Merge file in package: '%s' ", oEntry.sName.GetBuffer());
    } else if (oEntry.iFlags & kFlagStored) {
      // A stored entry's two lengths must be equal, as ReadWhole refuses the record otherwise.
      oEntry.iCRC = oEntry.iDataCRC;
      oEntry.iLengthCompress = oEntry.iSize = iLength;
      oEntry.iOffset = static_cast<unsigned int>(iWritten);
      pBytes = &oData;
      Log::MessageF(kLogCategoryImportExport, "Add file to package: '%s' (%.3f Ko)", oEntry.sName.GetBuffer(),
                    iLength / 1024.0);
    } else {
      // Room for data that does not shrink: 100000 bytes get 100000 + 100 + 32 = 100132. The sum
      // is made in 64 bits so that it cannot wrap near 4 GiB, and is checked before the narrowed
      // value is used.
      std::uint64_t iRoom = std::uint64_t(iLength) + iLength / 1000 + 32;
      unsigned int iPacked = static_cast<unsigned int>(iRoom);
      if (iRoom > 0xFFFFFFFFull || !oPacked.Reserve(iPacked) ||
          !Compressor::CompressZLIB(oData.GetDataAt(0), iLength, oPacked.GetDataAt(0), iPacked)) {
        DebugOutput::Write("internal error - compression failed - this should NEVER happen\n");
        return Fail();
      }
      // Compression took iPacked as the room and gave it back as the length. The buffer has to be
      // told, as the limit check, the scrambling and the write below go by its data size.
      oPacked.SetDataSize(iPacked);
      DebugOutput::WriteF("%s compressed %lu into %lu bytes\n", oEntry.sName.GetBuffer(), (unsigned long)iLength,
                          (unsigned long)iPacked);
      // Taken over the compressed bytes, so that ReadWhole can check them before it decompresses.
      oEntry.iCRC = Crc32::Compute(iPacked, oPacked.GetDataAt(0));
      oEntry.iLengthCompress = iPacked;
      oEntry.iSize = iLength;
      oEntry.iOffset = static_cast<unsigned int>(iWritten);
      oEntry.iFlags = 0;
      pBytes = &oPacked;
      Log::MessageF(kLogCategoryImportExport, "Add file to package: '%s' (%.3f Ko)", oEntry.sName.GetBuffer(),
                    iPacked / 1024.0);
    }
    // Offsets are 32-bit: the data must end within 4 GiB of the files offset.
    if (pBytes && iWritten + pBytes->GetDataSize() > 0xFFFFFFFFull) {
      Log::Warning(kLogCategoryImportExport, "PakFile::BuildPakFile : the pack's data would pass 4 GiB");
      return Fail();
    }

    // One record is the name's length, its characters, four 32-bit numbers and the 16-bit flags:
    // 22 bytes plus the name, so 27 for "a.txt". Offsets count from iFilesOffset, which is why
    // they can be written before the table's size is known.
    AddU32(oTable, oEntry.sName.GetLength());
    oTable.AddData(oEntry.sName.GetLength(), oEntry.sName.GetBuffer());
    AddU32(oTable, oEntry.iOffset);
    AddU32(oTable, oEntry.iLengthCompress);
    AddU32(oTable, oEntry.iSize);
    AddU32(oTable, oEntry.iCRC);
    AddU16(oTable, oEntry.iFlags);

    // A shared entry has no bytes of its own: it writes no work file and leaves iWritten where it
    // is.
    if (pBytes) {
      Buffer& oWork = pBytes == &oData ? oData : oPacked;
      // Done only after the CRCs and lengths are taken, so that they describe the bytes without
      // this scrambling. The second pass applies the same key again to undo it.
      oWork.ApplyKey(4, kWorkKey, 0, oWork.GetDataSize(), 0);
      if (!oWork.DumpToFile(WorkFileName(sWorkFolder, i).GetBuffer())) {
        Log::Warning(kLogCategoryImportExport, "PakFile::BuildPakFile : cannot write to the work folder");
        return Fail();
      }
      // The running total is the next entry's offset: after entries of 100 and 50 bytes the third
      // starts at 150.
      iWritten += oWork.GetDataSize();
    }
    aInPack[i] = true;
    ++iRecordCount;
  }

  unsigned int iTableSize = oTable.GetDataSize();
  // Checked in 64 bits because iFilesOffset, their sum, is a 32-bit field.
  if (std::uint64_t(iTableSize) + iHeaderSize > 0xFFFFFFFFull) return Fail();
  // Unscrambled, the key is 0, which leaves the bytes as they are for a reader that unscrambles.
  iKey = bScramble ? Crc32::Compute(iTableSize, oTable.GetDataAt(0)) : 0;
  iFilesOffset = iHeaderSize + iTableSize;
  // At version 1 the reader's Decompress tries UCL first and falls back to zlib, and OpenFile
  // serves whole entries only, whatever range is asked for.
  iVersion = bScramble ? kCurrentVersion : 1;
  unsigned char const aKey[4] = {static_cast<unsigned char>(iKey), static_cast<unsigned char>(iKey >> 8),
                                 static_cast<unsigned char>(iKey >> 16), static_cast<unsigned char>(iKey >> 24)};
  // The key is the CRC of the plain table, so it has to be computed before this line changes the
  // bytes.
  oTable.ApplyKey(4, aKey, 0, iTableSize, 0);

  Buffer oHead;
  if (!oHead.Reserve(iFilesOffset)) return Fail();
  // The fields up to the table take 17 bytes plus kVersionTextSize, and must add up to
  // iHeaderSize: iFilesOffset was computed from it, and every entry is found through that.
  oHead.AddData(1, &iVersion);
  AddU32(oHead, kVersionTextSize);
  char aVersionText[kVersionTextSize + 1];
  // Fixed width, padded with spaces in front and cut at the end: in a width of 8, "1.2" becomes
  // five spaces and "1.2", and a longer text keeps its first 8 characters.
  std::snprintf(aVersionText, sizeof(aVersionText), "%*.*s", int(kVersionTextSize), int(kVersionTextSize),
                sVersionText.GetBuffer());
  oHead.AddData(kVersionTextSize, aVersionText);
  AddU32(oHead, iKey);
  AddU32(oHead, iRecordCount);
  AddU32(oHead, iFilesOffset);
  oHead.AddData(iTableSize, oTable.GetDataAt(0));

  String sFolder = sTargetFolder.IsEmpty() ? GetWorkPath() : sTargetFolder;
  String sTarget = sFolder.IsEmpty() ? sFileName
                   : sFolder[sFolder.GetLength() - 1] == '/' ? sFolder + sFileName
                                                             : sFolder + "/" + sFileName;
  sTarget = FromStdString(FileSystem::ResolvePath(sTarget.GetBuffer()));
  if (!oHead.DumpToFile(sTarget.GetBuffer())) {
    Log::WarningF(kLogCategoryImportExport, "PakFile::BuildPakFile : cannot write %s", sTarget.GetBuffer());
    return Fail();
  }

  // The data goes out in the same map order in which the first pass gave out the offsets; another
  // order would leave the records pointing at other entries' bytes.
  for (unsigned int i = 0; i < iEntryCount; ++i) {
    PakFileEntry const& oEntry = *oEntries.GetAt(i);
    // Shared entries point at bytes written for their twin, and an empty stored entry has none to
    // write.
    if (!aInPack[i] || (oEntry.iFlags & kFlagShared) || oEntry.iLengthCompress == 0) continue;
    if (GetProgressState()) return Fail();
    Buffer oWork;
    // A wrong length would shift every later entry away from its recorded offset, so it ends the
    // build.
    if (!oWork.LoadFromFile(WorkFileName(sWorkFolder, i).GetBuffer(), 0, 0) ||
        oWork.GetDataSize() != oEntry.iLengthCompress) {
      Log::Warning(kLogCategoryImportExport, "PakFile::BuildPakFile : cannot read the work folder");
      return Fail();
    }
    oWork.ApplyKey(4, kWorkKey, 0, oWork.GetDataSize(), 0);
    if (bScramble) {
      unsigned int iScrambled = oWork.GetDataSize();
      // Only the head of a stored entry is scrambled, which lets ReadRange serve ranges beyond it
      // straight from the file. Compressed entries are scrambled whole, and the key starts afresh
      // at each entry, as Scramble undoes it from version 4.
      if ((oEntry.iFlags & kFlagStored) && iScrambled > kScrambledStoredBytes) iScrambled = kScrambledStoredBytes;
      oWork.ApplyKey(4, aKey, 0, iScrambled, 0);
    }
    if (!oWork.AppendToFile(sTarget.GetBuffer())) {
      Log::WarningF(kLogCategoryImportExport, "PakFile::BuildPakFile : cannot write %s", sTarget.GetBuffer());
      return Fail();
    }
  }

  FileUtils::DeleteDirectory(sWorkFolder, true);
  Log::MessageF(kLogCategoryImportExport, "ZPA file generated : %d Ko", int(iWritten / 1024));
  return true;
}

}  // namespace Veldra::EngineCore
