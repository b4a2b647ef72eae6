/*
 * Builds packs with one PakFile, checks the raw bytes written to disk, and reads the packs back
 * through a second PakFile that shares nothing with the builder but the file. A test registers its
 * files with AddFile, names the pack with SetPakFileName and calls BuildPakFile; the reader then
 * needs LoadPakFile followed by SetUsePakSystem(true) before it serves an entry. The fixture
 * redirects TMPDIR, the Log callbacks and stderr, which belong to the whole process, and puts them
 * back in TearDown. Captured log lines arrive in gWarnings and gMessages, so a check can tell why
 * a build failed and not just that it did.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/PakFile.h"
#include "Platform/Environment.h"
#include "Support/LogCapture.h"
#include "Support/MemoryBaseline.h"
#include "Support/PackMaker.h"
#include "Support/TempFolder.h"

using namespace Veldra::EngineCore;
using namespace Veldra::Testing;

namespace {

Buffer MakeBuffer(Bytes const& oBytes) {
  Buffer oBuffer;
  // For empty bytes data() may be null; the size 0 goes with it, and empty entries are built this
  // way too.
  oBuffer.AddData(static_cast<unsigned int>(oBytes.size()), oBytes.data());
  return oBuffer;
}

Bytes BufferBytes(Buffer const& oBuffer) {
  // Copies the range from byte 0 up to the data size, so the result stays valid after the buffer
  // is gone.
  return Bytes(oBuffer.GetDataAt(0), oBuffer.GetDataAt(0) + oBuffer.GetDataSize());
}

// The builder's work folders go to the test's own temporary folder, where the test can see that none
// is left behind.
class PakFileBuildTest : public MemoryBaselineTest {
protected:
  // The base's SetUp runs first and its TearDown last, so what this fixture sets up and takes down
  // lies between the two.
  void SetUp() override {
    MemoryBaselineTest::SetUp();
    // The two lists are globals and still hold what an earlier test logged, so they are emptied
    // before the recorders go in.
    gWarnings.clear();
    gMessages.clear();
    Log::SetWarningCallback(RecordWarning);
    Log::SetMessageCallback(RecordMessage);
    oFolder.MakeFolder("tmp");
    oFolder.MakeFolder("out");
    // Keeps both the old value and whether there was one: a variable that was unset has to be
    // unset again, not set to an empty text.
    bHadTemp = Veldra::Platform::Environment::Get("TMPDIR", sOldTemp);
    // The folder was made above, so it exists by the time the builder looks for a temporary
    // folder.
    Veldra::Platform::Environment::Set("TMPDIR", oFolder.Path("tmp").c_str());
    // GoogleTest allows one stderr capture at a time, so a test using this fixture cannot start
    // its own, and TearDown has to end this one.
    testing::internal::CaptureStderr();  // the builder's debugger lines
  }
  void TearDown() override {
    // Ends the capture and drops its text; left running, it would make the next test's
    // CaptureStderr abort.
    testing::internal::GetCapturedStderr();
    if (bHadTemp) Veldra::Platform::Environment::Set("TMPDIR", sOldTemp.c_str());
    else Veldra::Platform::Environment::Unset("TMPDIR");
    sOldTemp.clear();
    Log::SetWarningCallback(nullptr);
    Log::SetMessageCallback(nullptr);
    // The work path is static, so a path set by one test would otherwise change how the next one's
    // names are cleaned.
    PakFile::SetWorkPath(String());
    MemoryBaselineTest::TearDown();
  }

  // is_empty throws when the folder does not exist, so this relies on SetUp having made "tmp".
  bool WorkFoldersLeft() const { return !std::filesystem::is_empty(oFolder.Path("tmp")); }
  String Out() const { return String(oFolder.Path("out").c_str()); }
  Bytes ReadOut(std::string const& sName) const { return ToBytes(oFolder.Read("out/" + sName)); }
  // Offset 0 with length 0 asks for the whole entry. The answer is true only if the read succeeded
  // and the reported size equals the bytes received; oBytes is overwritten either way, so after a
  // failure it holds no earlier result.
  static bool Read(PakFile& oPak, char const* pName, Bytes& oBytes) {
    Buffer oTarget;
    unsigned int iSize = 0;
    bool bRead = oPak.OpenFile(String(pName), oTarget, iSize, 0, 0);
    oBytes = BufferBytes(oTarget);
    return bRead && iSize == oBytes.size();
  }

  TempFolder oFolder;
  std::string sOldTemp;
  bool bHadTemp = false;
};

// Two names of the same length whose CRC-32 is the same: as file contents, the same CRC and size with
// different bytes.
char const kName[] = "Scripts/mmmmmmmmmm.lua";
// Differs from kName only in the seven letters after the slash; both are 22 characters long.
char const kSameCrcName[] = "Scripts/aqkalckmmm.lua";

TEST_F(PakFileBuildTest, BuiltPackReadsBackWithEqualBytesStoredOnce) {
  // One file to pack. bStore goes to AddFile as its last argument: true asks for an entry kept as
  // it is, false for a compressed one.
  struct File {
    char const* pName;
    Bytes oBytes;
    bool bStore;
  };
  Bytes oScript = SampleBytes(20000, 1), oTexture = SampleBytes(10000, 2);
  // The rows cover two pairs with equal bytes, one compressed and one stored, empty files in both
  // modes, stored sizes on either side of the 4096-byte scrambled head, and two contents that
  // agree in CRC and size but not in bytes.
  std::vector<File> const aFiles = {
      {"Scripts/a.lua", oScript, false},       {"Scripts/copy.lua", oScript, false},
      {"Textures/t.tga", oTexture, true},      {"Textures/copy.tga", oTexture, true},
      {"empty.bin", Bytes(), true},            {"empty.z", Bytes(), false},
      {"small.bin", SampleBytes(100, 3), true}, {"head.bin", SampleBytes(4096, 4), true},
      {"past.bin", SampleBytes(4097, 5), true}, {"x1.bin", ToBytes(kName), false},
      {"x2.bin", ToBytes(kSameCrcName), false},
  };
  // If the two contents no longer collided, the later check that x1.bin and x2.bin are kept apart
  // would prove nothing.
  ASSERT_EQ(Crc(ToBytes(kName)), Crc(ToBytes(kSameCrcName)));
  // This file exists only on disk, to go through the AddFile overload that takes a source path. It
  // is not in aFiles, hence the "+ 1" in the counts below.
  oFolder.Write("disk/level.scn", ToText(SampleBytes(3000, 6)));

  PakFile oBuilder;
  for (File const& oFile : aFiles) ASSERT_TRUE(oBuilder.AddFile(String(oFile.pName), MakeBuffer(oFile.oBytes), oFile.bStore));
  // The name is given with a backslash and read back below as "Scenes/level.scn".
  ASSERT_TRUE(oBuilder.AddFile(String("Scenes\\level.scn"), String(oFolder.Path("disk/level.scn").c_str()), false));
  oBuilder.SetPakFileName(String("game"));
  // The leading blank matters: the file name uses the trimmed text, giving "game-1.0.zpa", while
  // the header pads it to eight characters. The third argument picks the .zpa ending, the last one
  // turns scrambling on.
  ASSERT_TRUE(oBuilder.BuildPakFile(String(" 1.0"), Out(), false, true));
  EXPECT_FALSE(WorkFoldersLeft());
  EXPECT_EQ(oBuilder.GetVersion(), 5);
  // Eleven rows and the file on disk make 12 steps.
  EXPECT_EQ(oBuilder.GetProgressMaxPosition(), aFiles.size() + 1);
  EXPECT_STREQ(oBuilder.GetProgressAction().GetBuffer(), "Building packfile");
  // The text stops at the folder because which of the two scripts is merged into the other depends
  // on the CRCs of their names.
  EXPECT_TRUE(Contains(gMessages, "Merge file in package: 'Scripts/"));
  // A stored entry is told with its own length in KiB, three decimals.
  EXPECT_TRUE(Contains(gMessages, "Add file to package: 'head.bin' (4.000 Ko)"));
  EXPECT_TRUE(Contains(gMessages, "ZPA file generated : "));

  Bytes const oPack = ReadOut("game-1.0.zpa");
  // The header takes 25 bytes: the format version at 0, the length of the version text at 1, its
  // eight characters at 5, the key at 13, the entry count at 17 and the start of the data at 21.
  // The table begins at 25, so a shorter file must not be indexed.
  ASSERT_GT(oPack.size(), 25u);
  EXPECT_EQ(oPack[0], 5);
  EXPECT_EQ(GetU32(oPack, 1), 8u);
  EXPECT_EQ(std::string(oPack.begin() + 5, oPack.begin() + 13), "     1.0");
  EXPECT_EQ(GetU32(oPack, 13), Crc(PlainTable(oPack))) << "the key is the plain table's CRC";
  EXPECT_EQ(GetU32(oPack, 17), aFiles.size() + 1);
  EXPECT_NE(Bytes(oPack.begin() + 25, oPack.begin() + GetU32(oPack, 21)), PlainTable(oPack)) << "scrambled";

  PakFile oReader;
  ASSERT_TRUE(oReader.LoadPakFile(String(oFolder.Path("out/game-1.0.zpa").c_str()), nullptr, String(), 0, nullptr));
  oReader.SetUsePakSystem(true);
  ASSERT_EQ(oReader.GetFileCount(), aFiles.size() + 1);
  Bytes oRead;
  for (File const& oFile : aFiles) {
    EXPECT_TRUE(Read(oReader, oFile.pName, oRead)) << oFile.pName;
    EXPECT_EQ(oRead, oFile.oBytes) << oFile.pName;
  }
  EXPECT_TRUE(Read(oReader, "Scenes/level.scn", oRead));
  EXPECT_EQ(oRead, SampleBytes(3000, 6));

  // GetPakFileEntry answers null for an unknown name, and this dereferences it, so ask only for
  // names that were packed.
  auto Entry = [&oReader](char const* pName) {
    return *oReader.GetPakFileEntry(Crc(ToBytes(pName)));
  };
  // Of two files with the same bytes, the one whose name's CRC comes later shares the other's data.
  auto ExpectShared = [&Entry](char const* pOne, char const* pOther, unsigned short iKind) {
    // The flag decides which entry is the sharer, so the pair may be passed in either order. If
    // neither or both carried it, one of the flag checks below would fail.
    PakFile::PakFileEntry const oOne = Entry(pOne), oOther = Entry(pOther);
    PakFile::PakFileEntry const& oShared = (oOne.iFlags & PakFile::kFlagShared) ? oOne : oOther;
    PakFile::PakFileEntry const& oOwner = (oOne.iFlags & PakFile::kFlagShared) ? oOther : oOne;
    EXPECT_EQ(oShared.iFlags & 3, PakFile::kFlagShared | iKind) << pOne;
    EXPECT_EQ(oOwner.iFlags & 3, iKind) << pOne;
    EXPECT_EQ(oShared.iOffset, oOwner.iOffset) << pOne;
  };
  ExpectShared("Scripts/a.lua", "Scripts/copy.lua", 0);
  ExpectShared("Textures/t.tga", "Textures/copy.tga", PakFile::kFlagStored);
  EXPECT_NE(Entry("x1.bin").iOffset, Entry("x2.bin").iOffset) << "same CRC and size, other bytes";
  EXPECT_EQ(Entry("x2.bin").iFlags & PakFile::kFlagShared, 0);

  // A stored entry is scrambled in its first 4096 bytes only.
  PakFile::PakFileEntry const oTextureEntry = Entry("Textures/t.tga");
  // An entry's offset counts from the start of the data, not of the file. The two textures share
  // one offset, so it does not matter which of them owns the bytes.
  std::size_t iAt = GetU32(oPack, 21) + oTextureEntry.iOffset;
  EXPECT_NE(Bytes(oPack.begin() + iAt, oPack.begin() + iAt + 4096), Bytes(oTexture.begin(), oTexture.begin() + 4096));
  EXPECT_EQ(Bytes(oPack.begin() + iAt + 4096, oPack.begin() + iAt + 10000), Bytes(oTexture.begin() + 4096, oTexture.end()));
}

// The header field is always eight characters in these cases, padded on the left or cut on the
// right, while the file name takes the trimmed text uncut.
TEST_F(PakFileBuildTest, VersionTextIsRightAlignedInEightCharactersAndNamesTheFile) {
  // "  1.2" trims to three characters and gets five blanks in front. The ten digits lose "89" in
  // the header but keep them in the file name. An empty text gives eight blanks and a file name
  // without the dash.
  struct Case {
    char const* pText;
    char const* pWritten;
    bool bSecondKind;
    char const* pFile;
  } const aCases[] = {
      {"  1.2", "     1.2", false, "pack-1.2.zpa"},
      {"0123456789", "01234567", false, "pack-0123456789.zpa"},
      {"", "        ", true, "pack.zpb"},
  };
  for (Case const& oCase : aCases) {
    SCOPED_TRACE(oCase.pText);
    PakFile oBuilder;
    ASSERT_TRUE(oBuilder.AddFile(String("a.txt"), MakeBuffer(ToBytes("a")), false));
    oBuilder.SetPakFileName(String("pack"));
    ASSERT_TRUE(oBuilder.BuildPakFile(String(oCase.pText), Out(), oCase.bSecondKind, true));
    Bytes oPack = ReadOut(oCase.pFile);
    ASSERT_GT(oPack.size(), 25u);
    EXPECT_EQ(std::string(oPack.begin() + 5, oPack.begin() + 13), oCase.pWritten);
  }
}

TEST_F(PakFileBuildTest, AddFileCleansNamesAndKeepsTheFirstRegistration) {
  PakFile oBuilder;
  EXPECT_TRUE(oBuilder.AddFile(String("a.txt"), MakeBuffer(ToBytes("first")), false));
  // The refusal must also leave the first bytes in place, which the read of "first" further down
  // confirms.
  EXPECT_FALSE(oBuilder.AddFile(String("a.txt"), MakeBuffer(ToBytes("second")), false));
  EXPECT_TRUE(oBuilder.AddFile(String(kName), MakeBuffer(ToBytes("x")), false));
  EXPECT_FALSE(oBuilder.AddFile(String(kSameCrcName), MakeBuffer(ToBytes("y")), false))
      << "a name whose CRC is taken could never be found in the pack";
  // The backslash becomes a slash and the trailing slash goes, so the entry is found as
  // "Games/b.gam".
  EXPECT_TRUE(oBuilder.AddFile(String("Games\\b.gam/"), MakeBuffer(ToBytes("b")), false));
  oFolder.Write("work/Textures/c.tga", "c");
  PakFile::SetWorkPath(String((oFolder.Path("work") + "/").c_str()));
  EXPECT_TRUE(oBuilder.AddFile(String((oFolder.Path("work") + "/Textures/c.tga").c_str()), String("Textures/c.tga"), true))
      << "the name loses the work path, the source finds the file in it";
  oBuilder.SetPakFileName(String("names"));
  ASSERT_TRUE(oBuilder.BuildPakFile(String(), Out(), false, true));

  PakFile oReader;
  ASSERT_TRUE(oReader.LoadPakFile(String(oFolder.Path("out/names.zpa").c_str()), nullptr, String(), 0, nullptr));
  oReader.SetUsePakSystem(true);
  // With the work path cleared, the names below are looked up just as they are spelled.
  PakFile::SetWorkPath(String());
  Bytes oRead;
  EXPECT_TRUE(Read(oReader, "a.txt", oRead));
  EXPECT_EQ(ToText(oRead), "first");
  EXPECT_TRUE(Read(oReader, "Games/b.gam", oRead));
  EXPECT_TRUE(Read(oReader, "Textures/c.tga", oRead));
  EXPECT_EQ(ToText(oRead), "c");
  // a.txt, kName, Games/b.gam and Textures/c.tga; the two refused names add nothing.
  EXPECT_EQ(oReader.GetFileCount(), 4u);
}

TEST_F(PakFileBuildTest, UnreadableSourceIsLeftOutOfThePack) {
  PakFile oBuilder;
  // A source path is not opened when it is registered, so the missing file shows only during the
  // build, which reports it as a message and still succeeds.
  ASSERT_TRUE(oBuilder.AddFile(String("gone.txt"), String(oFolder.Path("nowhere.txt").c_str()), false));
  ASSERT_TRUE(oBuilder.AddFile(String("here.txt"), MakeBuffer(ToBytes("here")), false));
  oBuilder.SetPakFileName(String("partial"));
  ASSERT_TRUE(oBuilder.BuildPakFile(String(), Out(), false, true));
  EXPECT_TRUE(Contains(gMessages, "failed to load : '" + oFolder.Path("nowhere.txt") + "'"));
  Bytes oPack = ReadOut("partial.zpa");
  ASSERT_GT(oPack.size(), 25u);
  EXPECT_EQ(GetU32(oPack, 17), 1u) << "the header counts the records written";
  PakFile oReader;
  ASSERT_TRUE(oReader.LoadPakFile(String(oFolder.Path("out/partial.zpa").c_str()), nullptr, String(), 0, nullptr));
  EXPECT_EQ(oReader.GetFileCount(), 1u);
}

TEST_F(PakFileBuildTest, CancelledOrUnwritableBuildFailsAndLeavesNoWorkFolder) {
  PakFile oBuilder;
  ASSERT_TRUE(oBuilder.AddFile(String("a.txt"), MakeBuffer(SampleBytes(1000, 1)), false));
  oBuilder.SetPakFileName(String("never"));
  // The flag is raised before the build starts, so BuildPakFile has to notice it by itself and
  // give up.
  oBuilder.GetProgressCancel()->store(true);
  EXPECT_FALSE(oBuilder.BuildPakFile(String(), Out(), false, true));
  EXPECT_FALSE(WorkFoldersLeft());
  EXPECT_FALSE(oFolder.Exists("out/never.zpa"));

  // The same builder is used again. With the flag still raised, the build would fail for being
  // cancelled and not for the missing folder.
  oBuilder.GetProgressCancel()->store(false);
  EXPECT_FALSE(oBuilder.BuildPakFile(String(), String(oFolder.Path("missing/folder").c_str()), false, true));
  EXPECT_TRUE(Contains(gWarnings, "PakFile::BuildPakFile : cannot write"));
  EXPECT_FALSE(WorkFoldersLeft());
}

// Unscrambled, the pack is version 1 with the key 0: plain table and data, zlib streams.
TEST_F(PakFileBuildTest, UnscrambledPackReadsBack) {
  Bytes oPacked = SampleBytes(5000, 1), oStored = SampleBytes(6000, 2);
  PakFile oBuilder;
  ASSERT_TRUE(oBuilder.AddFile(String("z.bin"), MakeBuffer(oPacked), false));
  ASSERT_TRUE(oBuilder.AddFile(String("s.bin"), MakeBuffer(oStored), true));
  oBuilder.SetPakFileName(String("plain"));
  // The last argument turns scrambling off.
  ASSERT_TRUE(oBuilder.BuildPakFile(String(), Out(), false, false));
  Bytes oPack = ReadOut("plain.zpa");
  ASSERT_GT(oPack.size(), 25u);
  EXPECT_EQ(oPack[0], 1);
  EXPECT_EQ(GetU32(oPack, 13), 0u);
  Bytes const oName = ToBytes("s.bin");
  EXPECT_NE(std::search(oPack.begin(), oPack.end(), oName.begin(), oName.end()), oPack.end()) << "plain table";
  // At 6000 bytes the entry is longer than the 4096-byte head that scrambling would change, so
  // finding it in one piece shows that its head is plain too.
  EXPECT_NE(std::search(oPack.begin(), oPack.end(), oStored.begin(), oStored.end()), oPack.end()) << "plain data";
  PakFile oReader;
  ASSERT_TRUE(oReader.LoadPakFile(String(oFolder.Path("out/plain.zpa").c_str()), nullptr, String(), 0, nullptr));
  oReader.SetUsePakSystem(true);
  Bytes oRead;
  EXPECT_TRUE(Read(oReader, "z.bin", oRead));
  EXPECT_EQ(oRead, oPacked);
  EXPECT_TRUE(Read(oReader, "s.bin", oRead));
  EXPECT_EQ(oRead, oStored);
}

}  // namespace
