/*
 * Tests the reading side of PakFile on packs assembled by MakePack from PackRecord and PackOptions
 * values, so that a test can forge a single field of a header or a record. The helpers Ucl, Zlib
 * and Stored make a sound record, the test may spoil it, and the fixture writes the pack to disk
 * and loads it. Entries are served only once the pack is loaded and switched on, after which
 * OpenFile, StaticOpenFile and GetCRCFile are compared with the bytes that went in. Refused reads
 * are recognised by their warnings in gWarnings, refused packs by the text caught between
 * CaptureDebugOutput and TakeDebugOutput.
 */
#include "LowLevel/Core/PakFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "Support/DebugOutputCapture.h"
#include "Support/DecodedSizeBound.h"
#include "Support/LogCapture.h"
#include "Support/MemoryBaseline.h"
#include "Support/PackMaker.h"
#include "Support/TempFolder.h"

using namespace Veldra::EngineCore;
using namespace Veldra::Testing;

namespace {

// Copies the buffer's data, so a result can be kept and compared after the buffer was read into
// again.
Bytes BufferBytes(Buffer const& oBuffer) {
  return Bytes(oBuffer.GetDataAt(0), oBuffer.GetDataAt(0) + oBuffer.GetDataSize());
}

// Two names of the same length whose CRC-32 is the same (0x65C1291E).
char const kName[] = "Scripts/mmmmmmmmmm.lua";
// Serves here as an entry name, where the collision matters: entries are found by the CRC of their
// name.
char const kSameCrcName[] = "Scripts/aqkalckmmm.lua";

// Records warnings and messages for the test and resets PakFile's static settings afterwards.
class PakFileTest : public MemoryBaselineTest {
protected:
  void SetUp() override {
    MemoryBaselineTest::SetUp();
    // Globals shared by the tests, emptied so that a check for a line cannot be met by an earlier
    // test.
    gWarnings.clear();
    gMessages.clear();
    Log::SetWarningCallback(RecordWarning);
    Log::SetMessageCallback(RecordMessage);
  }
  void TearDown() override {
    Log::SetWarningCallback(nullptr);
    Log::SetMessageCallback(nullptr);
    // The work path and the close callback are static and would otherwise act on the packs of the
    // next test.
    PakFile::SetWorkPath(String());
    PakFile::SetCloseCallback(nullptr);
    MemoryBaselineTest::TearDown();
  }

  // With the default name, each call replaces the file an earlier PakFile was loaded from, so
  // finish with one pack before writing the next.
  String WritePack(Bytes const& oPack, std::string const& sName = "test.zpa") {
    oFolder.Write(sName, ToText(oPack));
    return String(oFolder.Path(sName).c_str());
  }
  // Loads and switches on; the answer is LoadPakFile's.
  bool Load(PakFile& oPak, Bytes const& oPack, unsigned int iStart = 0) {
    bool bLoaded = oPak.LoadPakFile(WritePack(oPack), nullptr, String(), iStart, nullptr);
    oPak.SetUsePakSystem(true);
    return bLoaded;
  }
  // Reads the whole entry. oBytes receives whatever the target holds, after a failed read too, so
  // look at the result first.
  static bool Read(PakFile& oPak, char const* pName, Bytes& oBytes, unsigned int* pSize = nullptr) {
    Buffer oTarget;
    // An unlikely start value, so that a size OpenFile did not set is not mistaken for a real one.
    unsigned int iSize = 0xDEAD;
    bool bRead = oPak.OpenFile(String(pName), oTarget, iSize, 0, 0);
    oBytes = BufferBytes(oTarget);
    if (pSize) *pSize = iSize;
    return bRead;
  }

  TempFolder oFolder;
};

// Versions 0 to 2 hold UCL streams, 3 on zlib ones; below 4 the scrambling runs on from the table
// through every entry, from 4 each entry starts it anew and stored entries appear.
TEST_F(PakFileTest, EveryFormatVersionReadsBack) {
  Bytes oGame = SampleBytes(3000, 1), oScript = SampleBytes(20000, 2), oTexture = SampleBytes(10000, 3);
  for (unsigned char iVersion = 0; iVersion <= 5; ++iVersion) {
    SCOPED_TRACE(int(iVersion));
    // Both helpers take a name and plain bytes, so the rest of the loop does not depend on the
    // kind of compression.
    auto Pack = iVersion < 3 ? Ucl : Zlib;
    std::vector<PackRecord> aRecords = {Pack("Games/Demo.gam", oGame), Pack("Scripts/a.lua", oScript)};
    if (iVersion >= 4) {
      aRecords.push_back(Stored("Textures/t.tga", oTexture));
      aRecords.push_back(Stored("Textures/empty.tga", Bytes()));
    }
    PackOptions oOptions;
    oOptions.iVersion = iVersion;
    PakFile oPak;
    // Goes in as the folder to search and comes out as the name found there: "Games/Demo.gam" with
    // the ending "gam" gives "Demo".
    String sGame("Games/");
    ASSERT_TRUE(oPak.LoadPakFile(WritePack(MakePack(aRecords, oOptions)), &sGame, String("gam"), 0, nullptr));
    EXPECT_STREQ(sGame.GetBuffer(), "Demo");
    EXPECT_EQ(oPak.GetVersion(), iVersion);
    EXPECT_EQ(oPak.GetFileCount(), aRecords.size());
    Bytes oRead;
    EXPECT_FALSE(Read(oPak, "Games/Demo.gam", oRead)) << "a pack serves nothing until it is switched on";
    oPak.SetUsePakSystem(true);
    unsigned int iSize = 0;
    EXPECT_TRUE(Read(oPak, "Games/Demo.gam", oRead, &iSize));
    EXPECT_EQ(oRead, oGame);
    EXPECT_EQ(iSize, oGame.size());
    EXPECT_TRUE(Read(oPak, "Scripts/a.lua", oRead));
    EXPECT_EQ(oRead, oScript);
    if (iVersion >= 4) {
      EXPECT_TRUE(Read(oPak, "Textures/t.tga", oRead, &iSize));
      EXPECT_EQ(oRead, oTexture);
      EXPECT_EQ(iSize, 10000u);
      EXPECT_TRUE(Read(oPak, "Textures/empty.tga", oRead, &iSize));
      EXPECT_TRUE(oRead.empty());
      EXPECT_EQ(iSize, 0u);
    }
  }
  EXPECT_TRUE(Contains(gMessages, "Found entry for : Games/Demo.gam"));
  EXPECT_TRUE(gWarnings.empty());
}

// Whatever their length and whatever the key, stored entries come back: small ones (whose bytes also
// pass the check as a compressed entry's), large ones under the key 0 (where scrambling them whole or
// in their head gives the same bytes), and shared copies that carry the shared flag alone.
TEST_F(PakFileTest, StoredEntriesReadBackWhateverTheirLengthAndKey) {
  for (bool bKeyZero : {false, true}) {
    // The scrambled head is 4096 bytes, so the lengths lie below, at and just above it, with an
    // empty entry and one that reaches far past it.
    for (std::size_t iLength : {0, 1, 4095, 4096, 4097, 10000}) {
      SCOPED_TRACE(testing::Message() << "length " << iLength << (bKeyZero ? ", key 0" : ""));
      Bytes oPlain = SampleBytes(iLength, unsigned(iLength));
      PackRecord oCopy = Stored("b.bin", oPlain);
      // Replaces the flags, so the stored flag is gone and the reader has to tell from elsewhere
      // that the bytes are not compressed.
      oCopy.iFlags = PakFile::kFlagShared;
      // The index of the record whose data it shares, here a.bin.
      oCopy.iShareWith = 0;
      PackOptions oOptions;
      oOptions.bKeyZero = bKeyZero;
      PakFile oPak;
      ASSERT_TRUE(Load(oPak, MakePack({Stored("a.bin", oPlain), oCopy}, oOptions)));
      // Makes sure the option took effect: the rounds differ only if one key is 0 and the other is
      // not.
      EXPECT_EQ(oPak.GetKey() == 0, bKeyZero);
      for (char const* pName : {"a.bin", "b.bin"}) {
        Bytes oRead;
        unsigned int iSize = 0;
        EXPECT_TRUE(Read(oPak, pName, oRead, &iSize)) << pName;
        EXPECT_EQ(oRead, oPlain) << pName;
        EXPECT_EQ(iSize, iLength) << pName;
      }
    }
  }
  EXPECT_TRUE(gWarnings.empty());
}

// Even with no bound on what an entry may take, a size is trusted only as far as its stream can go.
TEST_F(PakFileTest, EntryBytesAreCheckedAndSizesTrustedOnlyAsFarAsTheStreamGoes) {
  // Holds for this test's scope. It lifts the configured limit, so a refusal has to come from the
  // entry itself.
  ScopedDecodedSizeBound oUnbounded(0xFFFFFFFFu);
  Bytes oPlain = SampleBytes(50000, 4);
  // Each row changes the declared size, the CRC or the stored bytes of one good 50000-byte entry
  // and names the warning expected for it.
  struct Case {
    char const* pWhat;
    std::uint32_t iSize;
    bool bBadCrc;
    bool bGarbage;
    char const* pWarning;
  } const aCases[] = {
      {"wrong CRC", 50000, true, false, "Open file CRC Check failed"},
      {"size below the stream's", 49999, false, false, "Decompression failed"},
      {"size above the stream's", 50001, false, false, "Decompression failed"},
      {"size no stream could give", 0x80000000u, false, false, "Decompression failed"},
      {"largest size", 0xFFFFFFFFu, false, false, "Decompression failed"},
      {"not a stream", 50000, false, true, "Decompression failed"},
  };
  for (Case const& oCase : aCases) {
    SCOPED_TRACE(oCase.pWhat);
    gWarnings.clear();
    PackRecord oRecord = Zlib("a.bin", oPlain);
    if (oCase.bGarbage) {
      oRecord.oStored = SampleBytes(oRecord.oStored.size(), 9);
      // The CRC is taken over the stored bytes, so it is recomputed for the garbage. Without this
      // the CRC check would refuse the entry and the decompressor would never see it.
      oRecord.iCRC = Crc(oRecord.oStored);
    }
    oRecord.iSize = oCase.iSize;
    // One flipped bit is enough to make the sum wrong.
    if (oCase.bBadCrc) oRecord.iCRC ^= 1;
    PakFile oPak;
    ASSERT_TRUE(Load(oPak, MakePack({oRecord})));
    Buffer oTarget;
    unsigned int iSize = 0;
    EXPECT_FALSE(oPak.OpenFile(String("a.bin"), oTarget, iSize, 0, 0));
    // 1 MiB leaves ample room for the 50000 real bytes, while allocating the declared 0x80000000
    // bytes or more would go far beyond it.
    EXPECT_LE(oTarget.GetAllocSize(), 1u << 20) << "the target grew by a size no stream can give";
    EXPECT_TRUE(Contains(gWarnings, oCase.pWarning));
  }
}

// A stored entry's bytes are its file: a size field that says otherwise marks a damaged record, and
// no read serves it, whole, ranged, or through the file worker.
TEST_F(PakFileTest, StoredEntryWhoseSizeDisagreesWithItsLengthIsRefused) {
  Bytes oPlain = SampleBytes(6000, 8);
  // The data is 6000 bytes in each row; only the flags and the declared size change. Flags of 0
  // describe stored bytes that are not marked as stored.
  struct Case {
    char const* pWhat;
    std::uint16_t iFlags;
    std::uint32_t iSize;
  } const aCases[] = {
      {"stored, size below the length", PakFile::kFlagStored, 5999},
      {"stored, size above the length", PakFile::kFlagStored, 6001},
      {"stored, size 0", PakFile::kFlagStored, 0},
      {"stored, largest size", PakFile::kFlagStored, 0xFFFFFFFFu},
      {"unflagged, size below the length", 0, 100},
      {"unflagged, size above the length", 0, 7000},
  };
  Buffer oScratch;
  // Both worker buffers get the full size, so that a refusal cannot come from a lack of room.
  ASSERT_TRUE(oScratch.Reserve(PakFile::kStaticBufferSize));
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pWhat);
    PackRecord oRecord = Stored("s.bin", oPlain);
    oRecord.iFlags = c.iFlags;
    oRecord.iSize = c.iSize;
    PakFile oPak;
    ASSERT_TRUE(Load(oPak, MakePack({oRecord})));
    Buffer oTarget;
    unsigned int iSize = 0;
    EXPECT_FALSE(oPak.OpenFile(String("s.bin"), oTarget, iSize, 0, 0));
    EXPECT_FALSE(oPak.OpenFile(String("s.bin"), oTarget, iSize, 0, 5000));
    // 4097 lies behind the scrambled head. For a sound stored entry of 6000 bytes this range would
    // serve the last 1903, so the refusal is due to the size field.
    EXPECT_FALSE(oPak.OpenFile(String("s.bin"), oTarget, iSize, 4097, 5000));
    Buffer oWorkerTarget;
    ASSERT_TRUE(oWorkerTarget.Reserve(PakFile::kStaticBufferSize));
    // The worker has its own way into the pack and must refuse the same records.
    EXPECT_FALSE(oPak.StaticOpenFile("s.bin", oWorkerTarget, oScratch, 0, 0));
  }
}

TEST_F(PakFileTest, HeaderAndRecordsAreCheckedAgainstTheFile) {
  Bytes oPlain = SampleBytes(3000, 5);
  // One damaged pack and a part of the line that the failing check prints, which shows that the
  // intended check caught it and not another one.
  struct Case {
    char const* pWhat;
    std::vector<PackRecord> aRecords;
    PackOptions oOptions;
    char const* pLine;
  };
  // Change spoils the second record only; the sound b.bin in front shows that a good first entry
  // does not save the pack.
  auto Record = [&](auto Change) {
    PackRecord oRecord = Zlib("Scripts/a.lua", oPlain);
    Change(oRecord);
    return std::vector<PackRecord>{Stored("b.bin", oPlain), oRecord};
  };
  // Starts from the default options and lets Change set the one field under test.
  auto Options = [](auto Change) {
    PackOptions oOptions;
    Change(oOptions);
    return oOptions;
  };
  std::vector<PackRecord> const aGood = Record([](PackRecord&) {});
  // The good pack has two records, so a count of 3 is one too many. "Scripts/a.lua" has 13
  // characters, so a name length of 20 claims 7 bytes that are not part of it.
  std::vector<Case> const aCases = {
      {"version text of 7", aGood, Options([](PackOptions& o) { o.iVersionLength = 7; }),
       "iVersionLength != EngineCore_k_PakFile_VersionSize"},
      {"files offset past the end", aGood, Options([](PackOptions& o) { o.oFilesOffset = 1u << 20; }),
       "iFileSize < iFilesOffset"},
      {"files offset inside the header", aGood, Options([](PackOptions& o) { o.oFilesOffset = 10; }),
       "iFilesOffset < iHeaderSize"},
      {"offset + length past the end by one", Record([](PackRecord& r) { r.oLength = std::uint32_t(r.oStored.size()) + 1; }),
       PackOptions(), "iFileSize < oFatEntry.iOffset + oFatEntry.iLengthCompress"},
      {"offset + length wrapping 32 bits", Record([](PackRecord& r) {
         // 0xFFFFFFF0 + 0x20 is 0x100000010, which leaves just 0x10 in 32 bits. A sum made in 32
         // bits would look well inside the file, so the check has to add in a wider type.
         r.oOffset = 0xFFFFFFF0u;
         r.oLength = 0x20;
       }),
       PackOptions(), "iFileSize < oFatEntry.iOffset + oFatEntry.iLengthCompress"},
      {"name longer than the table", Record([](PackRecord& r) { r.oNameLength = 0xFFFFFFF0u; }), PackOptions(),
       "iTableSize < oFatEntry"},
      {"name running into the next record", Record([](PackRecord& r) { r.oNameLength = 20; }), PackOptions(),
       "iTableSize < oFatEntry"},
      {"more entries than the table holds", aGood, Options([](PackOptions& o) { o.oCount = 0x7FFFFFFFu; }),
       "iTableSize < iEntryCount"},
      {"one entry more than written", aGood, Options([](PackOptions& o) { o.oCount = 3; }), "iTableSize <"},
      {"zero byte in a name", Record([](PackRecord& r) { r.sName[3] = 0; }), PackOptions(),
       "invalid oFatEntry.sName"},
  };
  for (Case const& oCase : aCases) {
    SCOPED_TRACE(oCase.pWhat);
    String sPath = WritePack(MakePack(oCase.aRecords, oCase.oOptions));
    // Started before the load and ended after IsValid, so the text holds what both of them print.
    CaptureDebugOutput();
    PakFile oPak;
    EXPECT_FALSE(oPak.LoadPakFile(sPath, nullptr, String(), 0, nullptr));
    // IsValid has to come to the same verdict as the loader without keeping the pack.
    EXPECT_FALSE(PakFile::IsValid(sPath, 0));
    std::string sOutput = TakeDebugOutput();
    EXPECT_NE(sOutput.find(oCase.pLine), std::string::npos) << sOutput;
  }
  // The counterpart to the rows above: the same pack without a change is accepted, so the refusals
  // are due to the changes.
  EXPECT_TRUE(PakFile::IsValid(WritePack(MakePack(aGood)), 0));
}

// A pack may start inside a larger file; its entries are bounded by the file from the pack's start.
TEST_F(PakFileTest, PackInsideALargerFileIsBoundedFromItsStart) {
  Bytes oPlain = SampleBytes(5000, 6);
  Bytes oPack = MakePack({Stored("a.bin", oPlain)});
  // 1000 bytes of filler stand in front of the pack.
  Bytes oFile(1000, 'x');
  oFile.insert(oFile.end(), oPack.begin(), oPack.end());
  PakFile oPak;
  ASSERT_TRUE(Load(oPak, oFile, 1000));
  Bytes oRead;
  EXPECT_TRUE(Read(oPak, "a.bin", oRead));
  EXPECT_EQ(oRead, oPlain);

  // The same record, 1000 bytes longer: it fits the file, not the file behind the pack's start.
  PackRecord oLonger = Stored("a.bin", oPlain);
  // The record claims 6000 bytes where 5000 exist. Measured against the whole file, the 1000 bytes
  // of filler would hide the excess; measured from the pack's start, they do not.
  oLonger.oLength = 5000 + 1000;
  oPack = MakePack({oLonger});
  // Cuts the file back to the filler before the new pack is appended.
  oFile.resize(1000);
  oFile.insert(oFile.end(), oPack.begin(), oPack.end());
  CaptureDebugOutput();
  EXPECT_FALSE(Load(oPak, oFile, 1000));
  // Starting 24 bytes before the end leaves one byte less than the 25-byte header needs.
  EXPECT_FALSE(PakFile::IsValid(WritePack(oFile), std::uint32_t(oFile.size()) - 24)) << "header past the end";
  // A start far past the end of the file; subtracting it from the file size without a check would
  // wrap around to a large number.
  EXPECT_FALSE(PakFile::IsValid(WritePack(oFile), 0xFFFFFFF0u));
  std::string sOutput = TakeDebugOutput();
  EXPECT_NE(sOutput.find("iFileSize < oFatEntry.iOffset"), std::string::npos) << sOutput;
  EXPECT_NE(sOutput.find("iFileSize < iHeaderSize"), std::string::npos) << sOutput;
}

TEST_F(PakFileTest, AlteredTableIsRefusedByItsCrcFromVersionTwo) {
  std::vector<PackRecord> aRecords = {Zlib("Games/Demo.gam", SampleBytes(100, 7))};
  for (unsigned char iVersion : {1, 5}) {
    SCOPED_TRACE(int(iVersion));
    PackOptions oOptions;
    oOptions.iVersion = iVersion;
    if (iVersion == 1) aRecords[0] = Ucl("Games/Demo.gam", SampleBytes(100, 7));
    Bytes oPack = MakePack(aRecords, oOptions);
    // The table starts at 25 and the name four bytes into its first record. XOR with 'G' ^ 'H'
    // turns a 'G' into an 'H' and changes nothing else.
    oPack[25 + 4] ^= 'G' ^ 'H';  // the name's first letter
    CaptureDebugOutput();
    PakFile oPak;
    bool bLoaded = Load(oPak, oPack);
    std::string sOutput = TakeDebugOutput();
    if (iVersion == 1) {
      ASSERT_TRUE(bLoaded);
      // Version 1 has no check on its table, so the altered name is taken at its word, and the
      // entry can be read under it.
      EXPECT_STREQ(oPak.GetFileNameAt(0).GetBuffer(), "Hames/Demo.gam");
      Bytes oRead;
      EXPECT_TRUE(Read(oPak, "Hames/Demo.gam", oRead));
    } else {
      EXPECT_FALSE(bLoaded);
      EXPECT_NE(sOutput.find("LoadPakFile CRC Check failed."), std::string::npos) << sOutput;
    }
  }
  CaptureDebugOutput();
  PakFile oPak;
  EXPECT_TRUE(Load(oPak, MakePack(aRecords)));
  // The success line is printed only for an unaltered table; this load has to produce it.
  EXPECT_NE(TakeDebugOutput().find("Load Runtime PakFile CRC Check success."), std::string::npos);
}

// The line about success must wait until the entries were checked as well, or it would stand in
// the output of a pack that is then refused.
TEST_F(PakFileTest, ATableWhoseChecksumHoldsButWhoseEntriesAreCutSaysNoSuccess) {
  Bytes oPack = MakePack({Zlib("Games/Demo.gam", SampleBytes(100, 7))});
  oPack.pop_back();  // the last entry's data runs past the end; the table is whole
  CaptureDebugOutput();
  PakFile oPak;
  EXPECT_FALSE(Load(oPak, oPack));
  std::string const sOutput = TakeDebugOutput();
  EXPECT_EQ(sOutput.find("CRC Check success"), std::string::npos) << sOutput;
  EXPECT_NE(sOutput.find("iFileSize < oFatEntry.iOffset"), std::string::npos) << sOutput;
}

// Every cut and every flipped byte of a few packs is loaded and every entry read (the sanitizers
// watch that nothing is touched outside its buffer). A cut pack is refused; whatever a damaged pack
// serves is exactly what was packed. Whole reads check their bytes; ranged reads serve a stored
// entry's bytes as they lie, unchecked, so they are compared only when the flip is outside them.
TEST_F(PakFileTest, TruncatedAndCorruptPacksServeOnlyWhatWasPacked) {
  std::vector<std::string> const aNames = {"Games/Demo.gam", "Scripts/a.lua", "Textures/t.tga"};
  std::vector<Bytes> const aPlain = {SampleBytes(300, 1), SampleBytes(700, 2), SampleBytes(4200, 3)};
  for (unsigned char iVersion : {1, 2, 5}) {
    SCOPED_TRACE(int(iVersion));
    // Matches the compression to the version, as packs below version 3 are read as UCL.
    auto Pack = iVersion < 3 ? Ucl : Zlib;
    std::vector<PackRecord> aRecords = {Pack(aNames[0], aPlain[0]), Pack(aNames[1], aPlain[1])};
    // Stored entries exist from version 4 on. Without this record, reads of the third name simply
    // fail in versions 1 and 2.
    if (iVersion >= 4) aRecords.push_back(Stored(aNames[2], aPlain[2]));
    PackOptions oOptions;
    oOptions.iVersion = iVersion;
    Bytes const oPack = MakePack(aRecords, oOptions);
    // Where the stored entry's bytes lie: the data follows the table, entry after entry.
    std::size_t iStoredStart = GetU32(oPack, 21), iStoredEnd = iStoredStart;
    for (PackRecord const& oRecord : aRecords) {
      iStoredStart = iStoredEnd;
      iStoredEnd += oRecord.oStored.size();
    }

    CaptureDebugOutput();
    // The first 200 bytes, where the header and the table begin, are tried one by one; behind them
    // a step of 97 keeps the number of loads bearable.
    for (std::size_t i = 0; i < oPack.size(); i += (i < 200 ? 1 : 97)) {
      SCOPED_TRACE(testing::Message() << "cut at " << i);
      String sPath = WritePack(Bytes(oPack.begin(), oPack.begin() + i));
      PakFile oPak;
      EXPECT_FALSE(oPak.LoadPakFile(sPath, nullptr, String(), 0, nullptr));
      EXPECT_FALSE(PakFile::IsValid(sPath, 0));
    }
    for (std::size_t i = 0; i < oPack.size(); i += (i < 200 ? 1 : 13)) {
      // The lowest bit, the highest bit and all eight bits of the byte.
      for (unsigned char iFlip : {0x01, 0x80, 0xFF}) {
        SCOPED_TRACE(testing::Message() << "byte " << i << " ^ " << int(iFlip));
        Bytes oVariant = oPack;
        oVariant[i] ^= iFlip;
        String sPath = WritePack(oVariant);
        PakFile oPak;
        // A flipped byte may or may not be noticed here, so neither outcome is an error; what
        // counts is what the pack then serves.
        bool bLoaded = oPak.LoadPakFile(sPath, nullptr, String(), 0, nullptr);
        EXPECT_EQ(PakFile::IsValid(sPath, 0), bLoaded);
        oPak.SetUsePakSystem(true);
        // True when the flipped byte lies outside the stored entry's data, where a ranged read
        // still has to be exact.
        bool bRangesExact = i < iStoredStart || i >= iStoredEnd;
        for (std::size_t n = 0; n < aNames.size(); ++n) {
          Bytes const& oPlain = aPlain[n];
          String sName(aNames[n].c_str());
          Buffer oTarget;
          unsigned int iSize = 0;
          if (oPak.OpenFile(sName, oTarget, iSize, 0, 0)) {
            EXPECT_EQ(BufferBytes(oTarget), oPlain) << aNames[n];
            EXPECT_EQ(iSize, oPlain.size()) << aNames[n];
          }
          // Below version 5 (the version byte may be the flipped one) every read is whole, and a
          // compressed entry comes whole from offset 0.
          bool bWhole = oPak.GetVersion() < 5;
          // 5000 is more than the longest entry's 4200 bytes, so the range covers an entry to its
          // end.
          if (oPak.OpenFile(sName, oTarget, iSize, 0, 5000) && (bRangesExact || bWhole)) {
            Bytes oHead(oPlain.begin(), oPlain.begin() + std::min<std::size_t>(oPlain.size(), 5000));
            Bytes oRead = BufferBytes(oTarget);
            EXPECT_TRUE(oRead == oHead || oRead == oPlain) << aNames[n];
            EXPECT_EQ(iSize, oPlain.size()) << aNames[n];
          }
          // A range from an offset is appended to what the target holds, so its content is kept to
          // form the expected result.
          Bytes oBefore = BufferBytes(oTarget);
          // Of the three entries only the 4200-byte one reaches past 4097; the range is its last
          // 103 bytes.
          if (oPak.OpenFile(sName, oTarget, iSize, 4097, 5000) && (bRangesExact || bWhole)) {
            Bytes oExpected = oPlain;
            if (!bWhole) {
              // Stops the test before the insert below would form an iterator past the end of a
              // short entry.
              ASSERT_GT(oPlain.size(), 4097u) << aNames[n] << ": no range lies behind a short entry's end";
              oExpected = oBefore;
              oExpected.insert(oExpected.end(), oPlain.begin() + 4097, oPlain.end());
            }
            EXPECT_EQ(BufferBytes(oTarget), oExpected) << aNames[n];
          }
        }
      }
    }
    // Ends the capture begun for this version; its text is not needed.
    TakeDebugOutput();
  }
}

TEST_F(PakFileTest, NameNeverAnswersForAnotherWithTheSameCrc) {
  ASSERT_EQ(Crc(ToBytes(kName)), Crc(ToBytes(kSameCrcName)));
  Bytes oFirst = SampleBytes(100, 1), oSecond = SampleBytes(100, 2);
  PakFile oPak;
  // Both records are written to the pack, but the reader can keep only one entry for a name CRC.
  ASSERT_TRUE(Load(oPak, MakePack({Zlib(kName, oFirst), Zlib(kSameCrcName, oSecond)})));
  EXPECT_EQ(oPak.GetFileCount(), 1u) << "the first record of a CRC wins";
  Bytes oRead;
  EXPECT_TRUE(Read(oPak, kName, oRead));
  EXPECT_EQ(oRead, oFirst);
  // The CRC of the asked name leads to kName's entry, so the read can be refused only by comparing
  // the names themselves.
  EXPECT_FALSE(Read(oPak, kSameCrcName, oRead));
  EXPECT_NE(oPak.GetCRCFile(String(kName)), 0u);
  // 0 is the answer for an unknown name, and the colliding name has to count as one here too.
  EXPECT_EQ(oPak.GetCRCFile(String(kSameCrcName)), 0u);
}

TEST_F(PakFileTest, RangedReadsServeStoredEntriesAndCompressedOnesWhole) {
  Bytes oStored = SampleBytes(10000, 1), oPacked = SampleBytes(8000, 2);
  PackRecord oCopy = Stored("c.bin", oStored);  // a shared copy as older builders flagged it
  oCopy.iFlags = PakFile::kFlagShared;
  // Record 0 is s.bin, so c.bin has no data of its own.
  oCopy.iShareWith = 0;
  PakFile oPak;
  ASSERT_TRUE(Load(oPak, MakePack({Stored("s.bin", oStored), Zlib("z.bin", oPacked), oCopy})));
  Buffer oTarget;
  unsigned int iCopySize = 0;
  ASSERT_TRUE(oPak.OpenFile(String("c.bin"), oTarget, iCopySize, 0, 5000));
  EXPECT_EQ(BufferBytes(oTarget), Bytes(oStored.begin(), oStored.begin() + 5000));
  oTarget.Empty();
  // Something to be replaced: a range from offset 0 starts the target anew.
  oTarget.AddData(3, "old");
  unsigned int iSize = 0;
  ASSERT_TRUE(oPak.OpenFile(String("s.bin"), oTarget, iSize, 0, 5000));
  EXPECT_EQ(BufferBytes(oTarget), Bytes(oStored.begin(), oStored.begin() + 5000)) << "replaced, head unscrambled";
  EXPECT_EQ(iSize, 10000u);
  EXPECT_FALSE(oPak.OpenFile(String("s.bin"), oTarget, iSize, 4096, 100)) << "inside the scrambled head";
  // Length 0 means the whole entry only together with offset 0; behind an offset it is refused.
  EXPECT_FALSE(oPak.OpenFile(String("s.bin"), oTarget, iSize, 5000, 0));
  // Asks for 100000 bytes where 5000 are left, and gets those. The two refused reads before it
  // must have left the first 5000 bytes in the target, as this range is added to them.
  ASSERT_TRUE(oPak.OpenFile(String("s.bin"), oTarget, iSize, 5000, 100000));
  Bytes oExpected(oStored.begin(), oStored.begin() + 5000);
  oExpected.insert(oExpected.end(), oStored.begin() + 5000, oStored.end());
  EXPECT_EQ(BufferBytes(oTarget), oExpected) << "appended from the offset to the entry's end";
  EXPECT_FALSE(oPak.OpenFile(String("s.bin"), oTarget, iSize, 10000, 100)) << "nothing left";
  // A read that finds nothing left does not touch the target.
  EXPECT_EQ(BufferBytes(oTarget), oExpected);

  ASSERT_TRUE(oPak.OpenFile(String("z.bin"), oTarget, iSize, 0, 100));
  EXPECT_EQ(BufferBytes(oTarget), oPacked) << "a compressed entry comes whole, never as its stream";
  EXPECT_EQ(iSize, 8000u);
  // A compressed entry cannot be entered in the middle, so an offset is refused where offset 0
  // would have served it whole.
  EXPECT_FALSE(oPak.OpenFile(String("z.bin"), oTarget, iSize, 5000, 100));

  // Below version 5 every read is whole.
  PackOptions oOptions;
  oOptions.iVersion = 4;
  PakFile oOlder;
  ASSERT_TRUE(Load(oOlder, MakePack({Stored("s.bin", oStored)}, oOptions)));
  // Offset and length are ignored in version 4, and the target is replaced, not added to.
  ASSERT_TRUE(oOlder.OpenFile(String("s.bin"), oTarget, iSize, 5000, 100));
  EXPECT_EQ(BufferBytes(oTarget), oStored);
}

TEST_F(PakFileTest, StaticOpenFileReadsIntoTheGivenBuffersOnly) {
  Bytes oPacked = SampleBytes(300000, 1), oStored = SampleBytes(20000, 2);
  // Compresses to very little, so it is the decoded size that is too large for the worker, not the
  // entry in the pack.
  Bytes oZeros(PakFile::kStaticBufferSize - 1, 0);
  PakFile oPak;
  ASSERT_TRUE(Load(oPak, MakePack({Zlib("z.bin", oPacked), Stored("s.bin", oStored), Zlib("big.bin", oZeros)})));
  Buffer oScratch, oTarget;
  // The caller provides the room: the worker's read works with these two buffers and must not make
  // either of them larger.
  ASSERT_TRUE(oScratch.Reserve(PakFile::kStaticBufferSize));
  ASSERT_TRUE(oTarget.Reserve(PakFile::kStaticBufferSize));
  ASSERT_TRUE(oPak.StaticOpenFile("z.bin", oTarget, oScratch, 0, 0));
  EXPECT_EQ(BufferBytes(oTarget), oPacked);
  ASSERT_TRUE(oPak.StaticOpenFile("s.bin", oTarget, oScratch, 0, 0));
  EXPECT_EQ(BufferBytes(oTarget), oStored);
  // One byte less than the buffer's full size and still refused, so fitting by size alone is not
  // enough.
  EXPECT_FALSE(oPak.StaticOpenFile("big.bin", oTarget, oScratch, 0, 0)) << "too large for the worker";
  EXPECT_EQ(oTarget.GetAllocSize(), PakFile::kStaticBufferSize);
  EXPECT_EQ(oScratch.GetAllocSize(), PakFile::kStaticBufferSize);
  ASSERT_TRUE(oPak.StaticOpenFile("s.bin", oTarget, oScratch, 5000, 3000));
  // Unlike OpenFile, which appends a range behind an offset, the worker's read puts it in place of
  // the old content.
  EXPECT_EQ(BufferBytes(oTarget), Bytes(oStored.begin() + 5000, oStored.begin() + 8000)) << "ranges replace";

  Buffer oSmall;
  ASSERT_TRUE(oSmall.Reserve(1000));
  // The entry needs 300000 bytes and the target has room for 1000.
  EXPECT_FALSE(oPak.StaticOpenFile("z.bin", oSmall, oScratch, 0, 0));
  EXPECT_EQ(oSmall.GetAllocSize(), 1000u) << "never grown";
  Buffer oShortScratch;
  // The target is large enough here, so it is the scratch buffer without room that makes the read
  // fail.
  EXPECT_FALSE(oPak.StaticOpenFile("z.bin", oTarget, oShortScratch, 0, 0));

  unsigned int iSize = 0;
  // The same entry is served by OpenFile, so its refusal above is the worker's limit and not a
  // fault in the pack.
  EXPECT_TRUE(oPak.OpenFile(String("big.bin"), oTarget, iSize, 0, 0));
  EXPECT_EQ(BufferBytes(oTarget), oZeros);
}

// A whole read takes at most the largest decoded size: an entry declaring one byte more is refused
// before anything is allocated for it (so even with no memory to be had, the refusal is its size's),
// by the file worker too, and with a warning naming it. A stored entry still streams in ranges, which
// take only what is asked.
TEST_F(PakFileTest, AnEntryPastTheLargestDecodedSizeIsRefusedBeforeAnythingIsAllocated) {
  // Small enough to build entries exactly at the bound and one byte past it, once compressed and
  // once stored.
  constexpr unsigned int kBound = 60000;
  ScopedDecodedSizeBound oBound(kBound);
  Bytes const oAtLimit = SampleBytes(kBound, 1), oPast = SampleBytes(kBound + 1, 2);
  struct Case {
    char const* pName;
    bool bRead;
  } const aCases[] = {{"z-limit.bin", true}, {"z-past.bin", false}, {"s-limit.bin", true}, {"s-past.bin", false}};
  PakFile oPak;
  ASSERT_TRUE(Load(oPak, MakePack({Zlib("z-limit.bin", oAtLimit), Zlib("z-past.bin", oPast),
                                   Stored("s-limit.bin", oAtLimit), Stored("s-past.bin", oPast)})));
  Buffer oScratch, oWorkerTarget;
  ASSERT_TRUE(oScratch.Reserve(PakFile::kStaticBufferSize));
  ASSERT_TRUE(oWorkerTarget.Reserve(PakFile::kStaticBufferSize));
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pName);
    gWarnings.clear();
    Buffer oTarget;
    unsigned int iSize = 0;
    if (c.bRead) {
      ASSERT_TRUE(oPak.OpenFile(String(c.pName), oTarget, iSize, 0, 0));
      EXPECT_EQ(BufferBytes(oTarget), oAtLimit);
      EXPECT_TRUE(oPak.StaticOpenFile(c.pName, oWorkerTarget, oScratch, 0, 0));
      EXPECT_TRUE(gWarnings.empty());
      continue;
    }
    // Allocations are made to fail just around this one read.
    Memory::FailAllocations(1);
    EXPECT_FALSE(oPak.OpenFile(String(c.pName), oTarget, iSize, 0, 0));
    Memory::FailAllocations(0);
    EXPECT_EQ(oTarget.GetAllocSize(), 0u);
    // The worker's buffers are reserved already, so the bound has to be checked here as well and
    // not only where memory is taken.
    EXPECT_FALSE(oPak.StaticOpenFile(c.pName, oWorkerTarget, oScratch, 0, 0));
    std::string const sWarning =
        std::string("PakFile::OpenFile : '") + c.pName + "' would take 60001 bytes, more than the 60000 allowed";
    // One warning from each of the two reads, with the same text: the worker's read reports under
    // OpenFile's name too.
    EXPECT_EQ(gWarnings, (std::vector<std::string>{sWarning, sWarning}));
  }
  Buffer oTarget;
  unsigned int iSize = 0;
  ASSERT_TRUE(oPak.OpenFile(String("s-past.bin"), oTarget, iSize, 0, 5000));
  // Asks for 60000 bytes from 5000 on and gets the 55001 that are left, so the two ranges together
  // make the whole entry.
  ASSERT_TRUE(oPak.OpenFile(String("s-past.bin"), oTarget, iSize, 5000, kBound));
  EXPECT_EQ(BufferBytes(oTarget), oPast);

  // Under the default bound: 3.9 MB of zeros that declare 4,000,000,000 bytes, within deflate's ratio.
  KernelSettings::SetLargestDecodedSize(KernelSettings::kDefaultLargestDecodedSize);
  PakFile oBombPak;
  // Deflate can expand about 1032 times, which would allow roughly 4,024,800,000 bytes here, so
  // the declared size passes as possible and only the bound can refuse it. The zeros are never
  // decoded, so they need not be a real stream.
  ASSERT_TRUE(Load(oBombPak, MakePack({Record("zeros.bin", Bytes(3900000, 0), 4000000000u, 0)})));
  gWarnings.clear();
  Buffer oBombTarget;
  EXPECT_FALSE(oBombPak.OpenFile(String("zeros.bin"), oBombTarget, iSize, 0, 0));
  EXPECT_EQ(oBombTarget.GetAllocSize(), 0u);
  EXPECT_EQ(gWarnings, (std::vector<std::string>{
                           "PakFile::OpenFile : 'zeros.bin' would take 4000000000 bytes, more than the 268435456 allowed"}));
}

TEST_F(PakFileTest, CrcOfAnEntryIsAnsweredOnlyWhenNoOtherDataHasIt) {
  Bytes oData = SampleBytes(500, 1);
  // Makes a record that points at the data of record 0 and differs from it in name and flag.
  auto SharedWithA = [&](char const* pName) {
    PackRecord oShared = Zlib(pName, oData);
    oShared.iFlags = PakFile::kFlagShared;
    oShared.iShareWith = 0;
    return oShared;
  };
  PakFile oPak;
  // The order matters: b.bin shares a.bin's data before c.bin brings the same bytes at another
  // offset, e.bin shares it afterwards, and their answers differ for that reason.
  ASSERT_TRUE(Load(oPak, MakePack({Zlib("a.bin", oData), SharedWithA("b.bin"), Zlib("c.bin", oData),
                                   Zlib("d.bin", SampleBytes(9, 2)), SharedWithA("e.bin")})));
  // The sums are taken over the compressed bytes as they lie in the pack, not over the plain ones.
  std::uint32_t const iCrc = Crc(Zlib("a.bin", oData).oStored), iOther = Crc(Zlib("d.bin", SampleBytes(9, 2)).oStored);
  struct Case {
    char const* pName;
    std::uint32_t iAnswer;
    char const* pWhy;
  } const aCases[] = {
      {"a.bin", iCrc, "the first copy of its data"},
      {"b.bin", iCrc, "sharing a's copy, the only one met so far"},
      {"c.bin", 0, "the same bytes at another offset"},
      {"d.bin", iOther, "data of its own"},
      {"e.bin", 0, "sharing a's copy once the data was met at two offsets"},
      {"x.bin", 0, "no such entry"},
  };
  for (Case const& c : aCases) EXPECT_EQ(oPak.GetCRCFile(String(c.pName)), c.iAnswer) << c.pName << ": " << c.pWhy;
  oPak.SetUsePakSystem(false);
  // d.bin had an answer above, so the 0 comes from the pack being switched off.
  EXPECT_EQ(oPak.GetCRCFile(String("d.bin")), 0u);
}

TEST_F(PakFileTest, NamesAreCleanedBeforeTheyAreLookedUp) {
  String sName("a\\b\\c/");
  // Changes the string it is given: backslashes become slashes and the slash at the end is
  // dropped.
  PakFile::ConvertToValidFileName(sName);
  EXPECT_STREQ(sName.GetBuffer(), "a/b/c");

  Bytes oData = SampleBytes(100, 1);
  PakFile oPak;
  ASSERT_TRUE(Load(oPak, MakePack({Zlib("Games\\Demo.gam", oData)})));
  EXPECT_STREQ(oPak.GetFileNameAt(0).GetBuffer(), "Games/Demo.gam") << "a backslash read from a pack becomes '/'";
  Bytes oRead;
  // The cleaned name, one with a backslash and one with a slash at the end must lead to the same
  // entry.
  for (char const* pName : {"Games/Demo.gam", "Games\\Demo.gam", "Games/Demo.gam/"}) {
    EXPECT_TRUE(Read(oPak, pName, oRead)) << pName;
  }
  // Only slashes are evened out; upper and lower case stay distinct.
  EXPECT_FALSE(Read(oPak, "games/demo.gam", oRead));
  // With this work path set, a full path loses that part and is looked up by the rest,
  // "Games/Demo.gam".
  PakFile::SetWorkPath(String("/home/player/data/"));
  EXPECT_TRUE(Read(oPak, "/home/player/data/Games/Demo.gam", oRead));
  EXPECT_EQ(oRead, oData);
}

// The callback is a plain function that cannot carry state, so it leaves the closed pack here for
// the test to compare.
PakFile* gClosed = nullptr;
void RecordClose(PakFile* pPak) { gClosed = pPak; }

TEST_F(PakFileTest, CloseTakesThePackOffAndEmptiesIt) {
  PakFile::SetCloseCallback(RecordClose);
  // Cleared so that a pointer left by an earlier run cannot pass for this call.
  gClosed = nullptr;
  PakFile oPak;
  String sPath = WritePack(MakePack({Zlib("a.bin", SampleBytes(10, 1))}));
  String sPlugins("/nowhere");
  ASSERT_TRUE(oPak.LoadPakFile(sPath, nullptr, String(), 0, &sPlugins));
  EXPECT_TRUE(sPlugins.IsEmpty()) << "a pack without plug-ins empties the plug-in folder";
  oPak.Close();
  EXPECT_EQ(gClosed, &oPak);
  EXPECT_EQ(oPak.GetFileCount(), 0u);
  EXPECT_TRUE(Contains(gMessages, std::string("Closed PAK '") + sPath.GetBuffer() + "'"));
  CaptureDebugOutput();
  // Loads with the pack just closed, so the missing file is reported by an object that has been in
  // use before.
  EXPECT_FALSE(oPak.LoadPakFile(String(oFolder.Path("missing.zpa").c_str()), nullptr, String(), 0, nullptr));
  EXPECT_NE(TakeDebugOutput().find("LoadPakFile : fopen failed"), std::string::npos);
}

}  // namespace
