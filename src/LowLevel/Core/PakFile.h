#pragma once
// A game pack (".zpa"): the reader that serves its files to the file manager, and the builder that
// writes one. Layout (little-endian), from the pack's start inside its file:
//
//   0   version (u8)              1  length of the version text (u32, always 8)
//   5   version text (8 chars)    13 key (u32): CRC-32 of the plain file table
//   17  entry count (u32)         21 files offset (u32) = 25 + table length
//   25  file table, each byte i XORed with key byte (i % 4), the key's bytes in file order
//   files offset: the entries' data
//
// A table record: name length (u32), name ('/' separated), data offset from the files offset,
// stored length, size, CRC-32 of the stored bytes once unscrambled (u32 each), flags (u16).
//
// What the version changes: below 3 entries are UCL NRV2B streams, from 3 zlib streams; below 4 the
// scrambling of the table runs on through the data (pack byte p XOR key byte (p - 25) % 4), from 4
// each entry is scrambled from its own first byte, and an entry stored without compression has only
// its first 4096 bytes scrambled; from 5 a stored entry can be read in ranges (streaming). Versions 0
// and 1 carry no check of the table. The builder's unscrambled packs are version 1 with the key 0 and
// zlib streams, which a reader tries when an entry of an old version is no UCL stream.
//
// Everything a pack says is checked against the file before use: the header against the file's
// length, every record against the table's bytes, every entry's bytes against the file's length, and
// sizes against what the stored bytes can give. Entries are found by the CRC-32 of their name and
// then compared by name, so a name never answers for another that shares its CRC.

#include <cstdint>
#include <cstdio>

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Core/ProgressData.h"
#include "LowLevel/Core/StaticString.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Thread.h"

namespace Veldra::EngineCore {

class PakFile : public ProgressData {
public:
  struct PakFileEntry {
    String sName;            // the path inside the pack, '/' separated, no trailing '/'
    String sSourcePath;      // builder: the disk file read at build time, or empty
    Buffer oData;            // builder: the bytes given to AddFile
    unsigned int iOffset = 0;          // of the data, from the files offset
    unsigned int iLengthCompress = 0;  // bytes in the pack
    unsigned int iSize = 0;            // bytes once decompressed
    unsigned int iCRC = 0;             // of the stored bytes once unscrambled
    unsigned int iDataCRC = 0;         // builder: of the plain bytes
    unsigned short iFlags = 0;         // kFlag*
  };

  enum : unsigned short {
    kFlagShared = 1,     // the data is an earlier entry's
    kFlagStored = 2,     // no compression
    kFlagUniqueCRC = 4,  // set by the reader: no other data shares this CRC (GetCRCFile answers it)
  };

  static constexpr unsigned int iHeaderSize = 25;
  static constexpr unsigned int kVersionTextSize = 8;
  static constexpr unsigned char kCurrentVersion = 5;
  // Bytes of a stored entry that are scrambled (version 4 on).
  static constexpr unsigned int kScrambledStoredBytes = 4096;
  // The file worker's fixed buffers: StaticOpenFile needs a scratch buffer of this size and serves
  // entries below it.
  static constexpr unsigned int kStaticBufferSize = 4718592;

  using StaticName = StaticString<1024>;
  // Called by Close with the closing pack; the file manager sets it to take the pack off its list.
  using CloseCallback = void (*)(PakFile* pPak);

  PakFile();
  // Closes the pack.
  ~PakFile() override;
  // Two objects never share one file handle.
  PakFile(PakFile const&) = delete;
  PakFile& operator=(PakFile const&) = delete;

  // Reading -------------------------------------------------------------------------------------

  // Opens the pack that starts at iPakStart in the file and loads its table; the file stays open
  // until Close. A pack already open gives its file and entries up first. Refusals write one
  // debugger-output line
  // ("LoadPakFile : ..." or "LoadPakFile CRC Check failed.") and answer false; the entries read
  // before the fault stay in the map and the caller deletes the pack.
  //   pGameName: null, or in: the games folder (for example "Games/"); out: the name of the first
  //   entry in that folder ending with "." + sExtension, less the folder and the extension.
  //   pPluginFolder: null, or in: the folder the pack's native plug-ins are extracted into (below it,
  //   under their "Plugins/..." names); out: that folder + "/Plugins/", or empty when the pack
  //   carries no plug-in. Only plug-ins whose signature holds are extracted, and of them only the
  //   manifest and the files the signature covers; unsigned ones only when SetAllowUnsignedPlugins
  //   allows them and the client is not embedded; warnings (category 0) tell why a plug-in was refused.
  bool LoadPakFile(String const& sPath, String* pGameName, String const& sExtension, unsigned int iPakStart,
                   String* pPluginFolder);
  // The checks of LoadPakFile (header, table, records) on a pack, keeping nothing; the file is closed
  // in every case. Refusals write LoadPakFile's debugger-output lines.
  static bool IsValid(String const& sPath, unsigned int iPakStart);
  // Calls the close callback, empties the entries and closes the file ("Closed PAK '%s'", category 0,
  // when a file was open). The pack can be loaded again afterwards.
  void Close();

  // One entry into oTarget; any thread, under the pack-read lock for each file access. A name that
  // holds the work path is cut to what follows it, and '\' stands for '/'. False for a pack switched
  // off, a name not in the pack, or bytes that fail their check (warning, category 0: "PakFile::
  // OpenFile : Open file CRC Check failed", "... Decompression failed - file must be corrupted" or,
  // for a stored entry whose size is not its length, "... Stored file size differs from its length -
  // file must be corrupted"); the target may then hold part of the bytes.
  //   Whole read (offset and count 0, or a pack below version 5): the target's data becomes the
  //   entry's bytes and oSize their count. An entry whose size passes the largest decoded size
  //   (KernelSettings) is refused before anything is allocated or read, with the warning "PakFile::
  //   OpenFile : '<name>' would take <size> bytes, more than the <largest> allowed".
  //   Ranged read from offset 0 (count above 0): the first min(count, stored length) bytes of a
  //   stored entry replace the target's data; a compressed entry is read whole instead. oSize is the
  //   entry's size.
  //   Ranged read from an offset above 4096 (count above 0): up to count of the stored entry's bytes
  //   from that offset are appended to the target's data; false when none are left, for a compressed
  //   entry and for offsets 1 to 4096. oSize is the entry's size.
  bool OpenFile(String const& sName, Buffer& oTarget, unsigned int& oSize, unsigned int iOffset,
                unsigned int iCount);
  // OpenFile for the file worker, which must not allocate: bytes pass through oScratch (at least
  // kStaticBufferSize allocated, else false) and go into the target's allocated room, which is never
  // grown (an entry that does not fit fails); entries of kStaticBufferSize - 1 bytes or more, stored
  // or decompressed, are refused, and so are whole reads that OpenFile refuses by their size. Ranged
  // reads replace the target's data and copy at most its allocated size.
  bool StaticOpenFile(StaticName const& sName, Buffer& oTarget, Buffer& oScratch, unsigned int iOffset,
                      unsigned int iCount);

  // The CRC-32 of the entry's stored bytes when no other data in the pack has it (flag
  // kFlagUniqueCRC); 0 otherwise, for an unknown name and for a pack switched off.
  unsigned int GetCRCFile(String const& sName) const;
  bool CompareCRC(unsigned int iValue) const { return iValue == iKey; }
  // Every '\' becomes '/', and one trailing '/' is dropped.
  static void ConvertToValidFileName(String& sName);

  // Entries by position in the order of their name's CRC-32; null or empty past the end.
  unsigned int GetFileCount();
  String GetFileNameAt(unsigned int i) const;
  PakFileEntry const* GetPakFileEntryAt(unsigned int i) const;
  // By the CRC-32 of the name alone: the caller compares the name when it matters. Null when absent.
  PakFileEntry const* GetPakFileEntry(unsigned int iNameCRC) const;

  // Building ------------------------------------------------------------------------------------

  // Registers a file read from the disk at build time (the source path is cleaned as the name, and
  // the work path is put in front of it when the file exists there), or a copy of the given bytes.
  // The name is cleaned (ConvertToValidFileName) and loses a leading work path. bStore keeps the
  // bytes uncompressed. False, nothing registered, when the name's CRC is already registered (the
  // same name, or another name with the same CRC, which the pack could not tell apart) or the map
  // cannot grow.
  bool AddFile(String const& sName, String const& sSourcePath, bool bStore);
  bool AddFile(String const& sName, Buffer const& oData, bool bStore);
  // Writes every registered entry into <target folder>/<pack file name>[-<version text>].zpa (".zpb"
  // with bSecondKind); the target folder defaults to the work path, then to the current folder.
  // Files with the same bytes are stored once. Unscrambled (bScramble false) the pack is version 1
  // with the key 0; otherwise version 5. Progress: the action "Building packfile", one position per
  // entry; the cancel flag stops the build. Messages in category 4 name each file; a source that
  // cannot be read is left out with "failed to load : '%s'". False after a cancel, a compression
  // failure, data beyond 4 GiB, or a pack file that cannot be written (warning, category 4); the
  // work folder is removed in every case. The entries stay registered and the pack switched off.
  bool BuildPakFile(String const& sVersionText, String const& sTargetFolder, bool bSecondKind, bool bScramble);

  // Queries and settings ------------------------------------------------------------------------

  // While off (the start), the pack serves no file.
  void SetUsePakSystem(bool bUse) { bUsePakSystem = bUse; }
  bool IsUsingPakSystem() const { return bUsePakSystem; }
  void SetPakFileName(String const& sName) { sPakFileName = sName; }
  String const& GetPakFileName() const { return sPakFileName; }
  // A pack with a friendly name serves only names holding that name followed by '/' (the file
  // manager applies the rule).
  void SetFriendlyName(String const& sName) { sFriendlyName = sName; }
  String const& GetFriendlyName() const { return sFriendlyName; }
  unsigned char GetVersion() const { return iVersion; }
  String const& GetVersionText() const { return sVersionText; }
  unsigned int GetKey() const { return iKey; }

  // Process-wide, set by the host at start-up before any pack is loaded ---------------------------

  static void SetCloseCallback(CloseCallback pCallback);
  // The pack-read lock: held around every seek and read of a pack's file, by the packs and by the
  // file manager.
  static Thread::Mutex& GetReadLock();
  // The kernel's work path (ending with '/') and client type (1: embedded), as the packs use them.
  static void SetWorkPath(String const& sPath);
  static String GetWorkPath();
  static void SetClientType(unsigned int iType);
  // Off by default: a pack's native plug-in without a certificate is then never extracted.
  static void SetAllowUnsignedPlugins(bool bAllow);
  // Whether a native plug-in without a valid signature may be used: the setting is on and the client
  // is not embedded. The games ask it too, for the plug-ins in their folders.
  static bool AreUnsignedPluginsAllowed();

private:
  // LoadPakFile without its plug-ins: the header, the table and its records; the manifests of the
  // native plug-ins are noted in pManifests when it is given.
  bool LoadTable(String const& sPath, unsigned int iPakStart, String* pGameName, String const& sExtension,
                 Array<String>* pManifests);
  bool ReadHeader(unsigned int iPakStart, unsigned int& oCount, Buffer& oTable);
  bool ReadRecords(Buffer const& oTable, unsigned int iCount, String* pGameName, String const& sExtension,
                   Array<String>* pManifests);
  void CloseFile();

  // The name as the map knows it: work path cut, '\' made '/'. Null when the pack is off or holds no
  // entry of that exact name.
  PakFileEntry const* FindEntry(String const& sName) const;
  PakFileEntry const* FindEntry(char const* pName) const;
  // iCount bytes of the pack from the file offset iPosition, under the pack-read lock.
  bool ReadAt(std::uint64_t iPosition, unsigned int iCount, unsigned char* pTarget) const;
  // Undoes (or applies: XOR is its own inverse) the scrambling of an entry's first iCount bytes, held
  // at the start of oBytes; bStoredForm limits version-4 scrambling to the first
  // kScrambledStoredBytes.
  void Scramble(PakFileEntry const& oEntry, Buffer& oBytes, unsigned int iCount, bool bStoredForm) const;
  bool ReadWhole(PakFileEntry const& oEntry, Buffer& oTarget, unsigned int& oSize, Buffer& oScratch, bool bMayGrow);
  bool Decompress(PakFileEntry const& oEntry, unsigned char const* pSource, Buffer& oTarget, bool bMayGrow);
  bool ReadRange(PakFileEntry const& oEntry, Buffer& oTarget, unsigned int iOffset, unsigned int iCount,
                 bool bReplace, bool bMayGrow);

  // Native plug-ins of LoadPakFile. An accepted plug-in is signed (oSigned then holds the files its
  // signature covers, by the CRC of their names) or an allowed unsigned one; only the covered files
  // and the manifest of a signed plug-in are extracted (pSigned), every file of an unsigned one (null).
  void ExtractPlugins(Array<String> const& aManifests, String const& sFolder);
  bool IsPluginAccepted(String const& sManifest, Buffer const& oManifest, IntegerHashTable<String>& oSigned,
                        bool& bSigned);
  void ExtractPluginFiles(String const& sManifest, String const& sFolder, IntegerHashTable<String> const* pSigned);

  // The builder's steps.
  bool LoadEntryData(PakFileEntry const& oEntry, Buffer& oData) const;
  bool SameBytes(PakFileEntry const& oEarlier, Buffer const& oData) const;

  std::FILE* pFile;              // the open pack, or null
  unsigned char iVersion;
  String sVersionText;
  unsigned int iKey;
  unsigned int iPakStart;
  unsigned int iFilesOffset;     // from the pack's start
  std::uint64_t iFilesBase;      // file offset of the first data byte: pack start + files offset
  std::uint64_t iFileSize;       // of the whole file
  bool bUsePakSystem;
  IntegerHashTable<PakFileEntry> oEntries;  // by CRC-32 of the name
  unsigned int iFileCount;       // as GetFileCount last answered
  String sPakFileName;
  String sFriendlyName;
};

}  // namespace Veldra::EngineCore
