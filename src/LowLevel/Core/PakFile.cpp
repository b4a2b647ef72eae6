// Opening a pack: the header and the table checked against the file, the records into the map, and
// the look-ups by name. Reading entries is in PakFile_Read.cpp, the native plug-ins a pack carries in
// PakFile_Plugins.cpp and the builder in PakFile_Build.cpp.

#include "LowLevel/Core/PakFile.h"

#include <cstring>

#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/Log.h"
#include "Platform/DebugOutput.h"
#include "Platform/FileSystem.h"

namespace Veldra::EngineCore {

using Platform::DebugOutput;

namespace {

// A record's fixed part: name length, offset, stored length, size, CRC (u32 each) and flags (u16).
constexpr unsigned int kRecordFixedSize = 4 + 4 * 4 + 2;

// One set of values serves the whole process. The static setters write it and the packs read it
// with no lock, so the writes belong at start-up, before other threads use a pack.
struct HostValues {
  String sWorkPath;
  unsigned int iClientType = 0;
  bool bAllowUnsignedPlugins = false;
  PakFile::CloseCallback pCloseCallback = nullptr;
};

// Made on first use, so that it is destroyed before the string manager its texts came from.
HostValues& Host() {
  static HostValues oValues;
  return oValues;
}

// Built byte by byte, so neither the alignment of p nor the machine's byte order matters: 78 56 34
// 12 gives 0x12345678. The casts come before the shifts because a byte would otherwise be promoted
// to int, and a shift by 24 could reach its sign bit.
unsigned int ReadU32(unsigned char const* p) {
  return unsigned(p[0]) | unsigned(p[1]) << 8 | unsigned(p[2]) << 16 | unsigned(p[3]) << 24;
}

unsigned short ReadU16(unsigned char const* p) { return static_cast<unsigned short>(p[0] | p[1] << 8); }

// The length test has to come first: n - m is unsigned and would wrap for a text shorter than the
// ending.
bool EndsWith(String const& sText, String const& sEnd) {
  unsigned int n = sText.GetLength(), m = sEnd.GetLength();
  return n >= m && std::memcmp(sText.GetBuffer() + n - m, sEnd.GetBuffer(), m) == 0;
}

// strncmp stops at the text's closing zero, so a text shorter than pStart compares unequal without
// being read past its end.
bool BeginsWith(String const& sText, char const* pStart) {
  return std::strncmp(sText.GetBuffer(), pStart, std::strlen(pStart)) == 0;
}

// Plug-ins live one folder each below "Plugins/", their manifest at the folder's top.
bool IsPluginManifest(String const& sName) {
  static char const kFolder[] = "Plugins/";
  static char const kManifest[] = "/Manifest.xml";
  // More than 8 + 13 = 21 characters leaves at least one for the folder's name. Without this,
  // "Plugins/Manifest.xml" (20 characters) would pass both tests, its single slash counting twice.
  return sName.GetLength() > (sizeof(kFolder) - 1) + (sizeof(kManifest) - 1) && BeginsWith(sName, kFolder) &&
         EndsWith(sName, kManifest);
}

}  // namespace

PakFile::PakFile()
    : pFile(nullptr),
      iVersion(kCurrentVersion),
      iKey(0),
      iPakStart(0),
      iFilesOffset(0),
      iFilesBase(0),
      iFileSize(0),
      bUsePakSystem(false),
      iFileCount(0) {}

// The close callback therefore also runs during destruction. It gets a pack whose members are
// still alive, but it must not keep the pointer.
PakFile::~PakFile() { Close(); }

// Loading --------------------------------------------------------------------------------------------

bool PakFile::LoadPakFile(String const& sPath, String* pGameName, String const& sExtension, unsigned int iStart,
                          String* pPluginFolder) {
  Array<String> aManifests;
  if (!LoadTable(sPath, iStart, pGameName, sExtension, pPluginFolder ? &aManifests : nullptr)) return false;
  // Said once the whole table has been read: a table whose checksum holds may still be refused.
  if (iVersion > 1) DebugOutput::Write("Load Runtime PakFile CRC Check success.\n");
  if (!pPluginFolder) return true;
  if (aManifests.GetCount() == 0) {
    pPluginFolder->Empty();
    return true;
  }
  // The manifests and the plug-ins' files are read like any entry, so the pack serves meanwhile.
  bool bWasUsed = bUsePakSystem;
  // FindEntry answers null while this switch is off, which is how a new pack starts. The caller's
  // setting is put back after the extraction.
  bUsePakSystem = true;
  ExtractPlugins(aManifests, *pPluginFolder);
  *pPluginFolder += "/Plugins/";
  bUsePakSystem = bWasUsed;
  return true;
}

bool PakFile::IsValid(String const& sPath, unsigned int iStart) {
  PakFile oPak;
  bool bValid = oPak.LoadTable(sPath, iStart, nullptr, String(), nullptr);
  // With the handle already null, the Close in the destructor logs no "Closed PAK" line for a pack
  // that was only checked. It still calls the close callback.
  oPak.CloseFile();
  oPak.oEntries.RemoveAll();
  return bValid;
}

bool PakFile::LoadTable(String const& sPath, unsigned int iStart, String* pGameName, String const& sExtension,
                        Array<String>* pManifests) {
  // An empty path is refused before anything is given up, so a pack already open stays as it was.
  // Any later failure has already lost the old file and entries.
  if (sPath.IsEmpty()) return false;
  CloseFile();
  oEntries.RemoveAll();
  sPakFileName = sPath;
  pFile = std::fopen(Platform::FileSystem::ResolvePath(sPath.GetBuffer()).c_str(), "rb");
  if (!pFile) {
    DebugOutput::Write("LoadPakFile : fopen failed\n");
    return false;
  }
  iPakStart = iStart;
  // The size stays 0 when seeking or telling fails, and ReadHeader then refuses the pack as too
  // short.
  iFileSize = 0;
  if (std::fseek(pFile, 0, SEEK_END) == 0) {
    long iEnd = std::ftell(pFile);
    if (iEnd > 0) iFileSize = std::uint64_t(iEnd);
  }
  unsigned int iCount = 0;
  Buffer oTable;
  if (!ReadHeader(iStart, iCount, oTable)) return false;
  return ReadRecords(oTable, iCount, pGameName, sExtension, pManifests);
}

// The members are filled in as the header is read, so after a refusal the version, key and offsets
// may be those of the refused pack. Each check guards the arithmetic below it, so their order
// matters.
bool PakFile::ReadHeader(unsigned int iStart, unsigned int& oCount, Buffer& oTable) {
  if (iFileSize < std::uint64_t(iStart) + iHeaderSize) {
    DebugOutput::Write("LoadPakFile : iFileSize < iHeaderSize\n");
    return false;
  }
  unsigned char aHeader[iHeaderSize];
  if (!ReadAt(iStart, iHeaderSize, aHeader)) {
    DebugOutput::Write("LoadPakFile : fread failed\n");
    return false;
  }
  iVersion = aHeader[0];
  if (ReadU32(aHeader + 1) != kVersionTextSize) {
    DebugOutput::Write("LoadPakFile : iVersionLength != EngineCore_k_PakFile_VersionSize\n");
    return false;
  }
  sVersionText.Empty();
  sVersionText.AddData(kVersionTextSize, reinterpret_cast<char const*>(aHeader + 5));
  iKey = ReadU32(aHeader + 13);
  oCount = ReadU32(aHeader + 17);
  iFilesOffset = ReadU32(aHeader + 21);
  iFilesBase = std::uint64_t(iStart) + iFilesOffset;
  // A smaller offset would make the unsigned subtraction for iTableSize wrap to a huge value.
  if (iFilesOffset < iHeaderSize) {
    DebugOutput::Write("LoadPakFile : iFilesOffset < iHeaderSize\n");
    return false;
  }
  // Equality is allowed: the table may end exactly where the file does, in a pack without data.
  // This check also bounds the table's allocation by the file's length.
  if (iFilesBase > iFileSize) {
    DebugOutput::Write("LoadPakFile : iFileSize < iFilesOffset\n");
    return false;
  }
  unsigned int iTableSize = iFilesOffset - iHeaderSize;
  // A record takes at least 22 bytes, its name being empty, so a table of 100 bytes can hold 4 and
  // a count of 5 is refused before the loop starts.
  if (oCount > iTableSize / kRecordFixedSize) {
    DebugOutput::Write("LoadPakFile : iTableSize < iEntryCount\n");
    return false;
  }
  if (!oTable.Reserve(iTableSize) || !oTable.SetDataSize(iTableSize) ||
      !ReadAt(std::uint64_t(iStart) + iHeaderSize, iTableSize, oTable.GetDataAt(0))) {
    DebugOutput::Write("LoadPakFile : fread failed\n");
    return false;
  }
  unsigned char const aKey[4] = {static_cast<unsigned char>(iKey), static_cast<unsigned char>(iKey >> 8),
                                 static_cast<unsigned char>(iKey >> 16), static_cast<unsigned char>(iKey >> 24)};
  oTable.ApplyKey(4, aKey, 0, iTableSize, 0);
  // The key is also the expected CRC of the plain table, so the check can only follow ApplyKey.
  if (iVersion > 1) {
    if (Crc32::Compute(iTableSize, oTable.GetDataAt(0)) != iKey) {
      DebugOutput::Write("LoadPakFile CRC Check failed.\n");
      return false;
    }
  }
  return true;
}

// One pass over the plain table. iAt never passes iTableSize, which keeps the unsigned
// subtractions below from wrapping.
bool PakFile::ReadRecords(Buffer const& oTable, unsigned int iCount, String* pGameName, String const& sExtension,
                          Array<String>* pManifests) {
  // Where each data CRC was first met, to tell which entries' CRCs identify their data alone.
  struct DataSeen {
    unsigned int iOffset;
    // Once set it stays set, so later entries with this CRC lose the flag even at the first
    // offset.
    bool bSeveral;
  };
  IntegerHashTable<DataSeen> oSeen;
  String sGamePrefix = pGameName ? *pGameName : String();
  String sGameEnding = String(".") + sExtension;
  // Without a request or an extension the search counts as done, and *pGameName keeps the text it
  // came with. It also keeps it when no entry matches.
  bool bGameFound = !pGameName || sExtension.IsEmpty();

  unsigned char const* pTable = oTable.GetDataAt(0);
  unsigned int iTableSize = oTable.GetDataSize();
  unsigned int iAt = 0;
  for (unsigned int i = 0; i < iCount; ++i) {
    if (iTableSize - iAt < kRecordFixedSize) {
      DebugOutput::Write("LoadPakFile : iTableSize < oFatEntry\n");
      return false;
    }
    unsigned int iNameLength = ReadU32(pTable + iAt);
    iAt += 4;
    // 18 fixed bytes follow the name, and the check above left at least that many. With 40 bytes
    // left at the record's start, 36 remain after the length, so the name may take 18. Comparing
    // with a difference avoids a sum that a huge length could overflow.
    if (iNameLength > iTableSize - iAt - (kRecordFixedSize - 4)) {
      DebugOutput::Write("LoadPakFile : iTableSize < oFatEntry\n");
      return false;
    }
    // A name is a path: a zero byte in it would make it name another file.
    if (std::memchr(pTable + iAt, 0, iNameLength)) {
      DebugOutput::Write("LoadPakFile : invalid oFatEntry.sName\n");
      return false;
    }
    PakFileEntry oEntry;
    oEntry.sName.AddData(iNameLength, reinterpret_cast<char const*>(pTable + iAt));
    iAt += iNameLength;
    // Cleaned before its CRC is taken, because FindEntry cleans the name it is asked for in the
    // same way; otherwise the two CRCs would not meet.
    ConvertToValidFileName(oEntry.sName);
    oEntry.iOffset = ReadU32(pTable + iAt);
    oEntry.iLengthCompress = ReadU32(pTable + iAt + 4);
    oEntry.iSize = ReadU32(pTable + iAt + 8);
    oEntry.iCRC = ReadU32(pTable + iAt + 12);
    oEntry.iFlags = ReadU16(pTable + iAt + 16);
    iAt += kRecordFixedSize - 4;
    // iFilesBase is 64 bits wide, so the sum cannot wrap as two large u32 values could. Data
    // ending exactly at the file's end is accepted.
    if (iFilesBase + oEntry.iOffset + oEntry.iLengthCompress > iFileSize) {
      DebugOutput::Write("LoadPakFile : iFileSize < oFatEntry.iOffset + oFatEntry.iLengthCompress\n");
      return false;
    }

    oEntry.iFlags |= kFlagUniqueCRC;
    DataSeen* pSeen = oSeen.Get(oEntry.iCRC);
    // The same CRC at the same offset is one block of data under several names and leaves the flag
    // alone. At another offset the CRC no longer identifies the data.
    if (pSeen && (pSeen->bSeveral || pSeen->iOffset != oEntry.iOffset)) {
      oEntry.iFlags &= ~kFlagUniqueCRC;
      pSeen->bSeveral = true;
    }
    unsigned int iNameCRC = Crc32::Compute(oEntry.sName.GetLength(), oEntry.sName.GetBuffer());
    if (oEntries.Contains(iNameCRC)) continue;  // the first record of a name's CRC wins
    if (!oEntries.Add(iNameCRC, oEntry)) {
      DebugOutput::Write("LoadPakFile : out of memory\n");
      return false;
    }
    if (!pSeen) oSeen.Add(oEntry.iCRC, DataSeen{oEntry.iOffset, false});
    if (pManifests && IsPluginManifest(oEntry.sName)) pManifests->Add(oEntry.sName);
    // For the folder "Games/" and the extension "ext", "Games/Foo.ext" has 13 characters against 6
    // + 4 and yields "Foo". The length test refuses an empty name such as "Games/.ext".
    if (!bGameFound && BeginsWith(oEntry.sName, sGamePrefix.GetBuffer()) && EndsWith(oEntry.sName, sGameEnding) &&
        oEntry.sName.GetLength() > sGamePrefix.GetLength() + sGameEnding.GetLength()) {
      *pGameName = oEntry.sName.Mid(sGamePrefix.GetLength(),
                                    oEntry.sName.GetLength() - sGamePrefix.GetLength() - sGameEnding.GetLength());
      Log::MessageF(kLogCategoryDebug, "Found entry for : %s", oEntry.sName.GetBuffer());
      bGameFound = true;
    }
  }
  return true;
}

void PakFile::Close() {
  // Called first, while the entries and the file are still in place. A Close followed by
  // destruction calls it twice, so it must accept a pack it has already handled.
  if (CloseCallback pCallback = Host().pCloseCallback) pCallback(this);
  oEntries.RemoveAll();
  // Only a pack that was open is said to close: the destructor closes again, and a builder never opens.
  bool bWasOpen = pFile != nullptr;
  CloseFile();
  if (bWasOpen) Log::MessageF(kLogCategoryNone, "Closed PAK '%s'", sPakFileName.GetBuffer());
}

void PakFile::CloseFile() {
  if (!pFile) return;
  // Taking the lock makes the close wait for a read in progress, which would otherwise lose its
  // handle midway.
  Thread::Mutex& oLock = GetReadLock();
  oLock.Lock();
  std::fclose(pFile);
  pFile = nullptr;
  oLock.Unlock();
}

// Look-ups -------------------------------------------------------------------------------------------

void PakFile::ConvertToValidFileName(String& sName) {
  // Slashes are converted first so that a trailing '\' is dropped too: "Data\Maps\" becomes
  // "Data/Maps".
  sName.Replace('\\', '/');
  unsigned int n = sName.GetLength();
  if (n > 0 && sName[n - 1] == '/') sName = sName.Left(n - 1);
}

PakFile::PakFileEntry const* PakFile::FindEntry(String const& sName) const { return FindEntry(sName.GetBuffer()); }

// The answer points at the map's own entry, so it must not be kept across Close or another load.
PakFile::PakFileEntry const* PakFile::FindEntry(char const* pName) const {
  if (!bUsePakSystem || !pName) return nullptr;
  String const& sWorkPath = Host().sWorkPath;
  if (!sWorkPath.IsEmpty()) {
    // The work path may stand anywhere in the name, and whatever precedes it goes too: with
    // "C:/Work/", "C:/Work/Data/a.txt" becomes "Data/a.txt". The match is literal, made before
    // slashes are converted.
    if (char const* pAt = std::strstr(pName, sWorkPath.GetBuffer())) pName = pAt + sWorkPath.GetLength();
  }
  // The name as the table keeps it ('/' only, no trailing '/'), in a buffer of the call's own: the
  // file worker looks names up without taking memory.
  std::size_t iLength = std::strlen(pName);
  char aLocal[1024];
  char* pClean = aLocal;
  // Names of up to 1023 characters fit with their closing zero; longer ones take the heap. The
  // limit below keeps iLength + 1 within 32 bits, and a failed allocation answers like an absent
  // name.
  if (iLength >= sizeof(aLocal)) {
    if (iLength >= 0xFFFFFFFFu || !AllocArray(static_cast<unsigned int>(iLength + 1), pClean)) return nullptr;
  }
  for (std::size_t i = 0; i < iLength; ++i) pClean[i] = pName[i] == '\\' ? '/' : pName[i];
  if (iLength > 0 && pClean[iLength - 1] == '/') --iLength;
  pClean[iLength] = 0;
  unsigned int iNameCRC = Crc32::Compute(static_cast<unsigned int>(iLength), pClean);
  PakFileEntry const* pEntry = oEntries.Get(iNameCRC);
  // The CRC only picks a candidate. Comparing lengths first keeps memcmp inside both texts.
  if (pEntry && (pEntry->sName.GetLength() != iLength || std::memcmp(pEntry->sName.GetBuffer(), pClean, iLength) != 0))
    pEntry = nullptr;
  if (pClean != aLocal) FreeArray(pClean);
  return pEntry;
}

// A 0 means no usable CRC, so an entry whose CRC really is 0 cannot be told from an unknown name.
unsigned int PakFile::GetCRCFile(String const& sName) const {
  PakFileEntry const* pEntry = FindEntry(sName);
  return pEntry && (pEntry->iFlags & kFlagUniqueCRC) ? pEntry->iCRC : 0;
}

unsigned int PakFile::GetFileCount() {
  iFileCount = oEntries.GetCount();
  return iFileCount;
}

// Look-ups by position or by CRC bypass FindEntry, so they also answer while the pack is switched
// off.
String PakFile::GetFileNameAt(unsigned int i) const {
  return i < oEntries.GetCount() ? oEntries.GetAt(i)->sName : String();
}

PakFile::PakFileEntry const* PakFile::GetPakFileEntryAt(unsigned int i) const {
  return i < oEntries.GetCount() ? oEntries.GetAt(i) : nullptr;
}

PakFile::PakFileEntry const* PakFile::GetPakFileEntry(unsigned int iNameCRC) const { return oEntries.Get(iNameCRC); }

// Process-wide values --------------------------------------------------------------------------------

void PakFile::SetCloseCallback(CloseCallback pCallback) { Host().pCloseCallback = pCallback; }

// All packs share this one lock, so reads of different packs wait for each other too.
Thread::Mutex& PakFile::GetReadLock() {
  static Thread::Mutex oLock;
  return oLock;
}

void PakFile::SetWorkPath(String const& sPath) { Host().sWorkPath = sPath; }

String PakFile::GetWorkPath() { return Host().sWorkPath; }

void PakFile::SetClientType(unsigned int iType) { Host().iClientType = iType; }

// Client type 1 overrides this setting. Both are weighed when the question is asked, so the order
// of the two setters does not matter.
void PakFile::SetAllowUnsignedPlugins(bool bAllow) { Host().bAllowUnsignedPlugins = bAllow; }

// An embedded client never runs code that nobody signed.
bool PakFile::AreUnsignedPluginsAllowed() { return Host().bAllowUnsignedPlugins && Host().iClientType != 1; }

}  // namespace Veldra::EngineCore
