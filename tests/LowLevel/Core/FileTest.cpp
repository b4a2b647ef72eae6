/*
 * Exercises File from the outside: values are written into its in-memory buffer, compared byte for
 * byte, saved by Close, and read back through a fresh open. The fixture gives each test a
 * temporary folder and puts the global settings back afterwards, since the work path, file
 * manager, mode and cache hooks are shared by the whole process. Tables of small cases pin what a
 * read does at the end of the data, with damaged sections or compressed blocks, and in text mode.
 * The later tests follow a name through its sources: the work path, the pre-load cache, the
 * streaming worker and the download hooks. There the manager has to be detached before it is
 * deleted.
 */
#include "LowLevel/Core/File.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "LowLevel/Core/FileManager.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Core/Wave.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "Platform/SystemThread.h"
#include "Support/MemoryBaseline.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

using Bytes = std::vector<unsigned char>;

// Copies the file's buffer, so the result stays valid after the file is closed or reopened. An
// empty buffer is answered before GetDataAt(0) is asked for a first byte that does not exist.
Bytes Held(File const& oFile) {
  Buffer const& oData = oFile.GetStream();
  if (oData.GetDataSize() == 0) return {};
  return Bytes(oData.GetDataAt(0), oData.GetDataAt(0) + oData.GetDataSize());
}

// Built from iterators, so zero bytes inside the data are kept instead of ending the string.
std::string Text(Bytes const& b) { return std::string(b.begin(), b.end()); }

// Serialises the appends, so that two threads warning at the same moment cannot corrupt the
// vector.
std::mutex gWarningsLock;
std::vector<std::string> gWarnings;

// Stores "category:text" as one string, so a test can compare both at once, as in "3:Could not
// write file '...'".
void RecordWarning(int category, char const* text) {
  std::lock_guard<std::mutex> guard(gWarningsLock);
  gWarnings.push_back(std::to_string(category) + ":" + text);
}

// Every test runs without a file manager, with an empty work path and in player mode, records the
// warnings, and must give back every block it took.
class FileTest : public Testing::MemoryBaselineTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(oTemp.IsValid());
    // The list is global and would still hold the previous test's warnings, so it is emptied
    // before the callback can add new ones.
    gWarnings.clear();
    Log::SetWarningCallback(&RecordWarning);
    MemoryBaselineTest::SetUp();
  }
  void TearDown() override {
    // The globals go back to the state the next test expects before the base class finishes, and
    // the warning callback is detached as well, so nothing logged later reaches this fixture's
    // list.
    KernelSettings::SetFileManager(nullptr);
    KernelSettings::SetWorkPath("");
    KernelSettings::SetMode(KernelSettings::kModePlayer);
    File::SetOpenCacheFileCallback(nullptr, nullptr);
    File::SetCloseCacheFileCallback(nullptr, nullptr);
    Log::SetWarningCallback(nullptr);
    MemoryBaselineTest::TearDown();
  }

  String PathOf(char const* pName) const { return String(oTemp.Path(pName).c_str()); }

  // A file of the given bytes opened for binary reading.
  void Load(File& oFile, Bytes const& aBytes, bool bBinary = true, char const* pSeparators = nullptr) {
    // The same name is rewritten on each call. That works because the tests using this helper set
    // no file manager, so no pre-load cache can answer with the earlier bytes.
    oTemp.Write("in.bin", std::string(aBytes.begin(), aBytes.end()));
    // A failed ASSERT returns from this helper only; the calling test goes on with a file that did
    // not open.
    ASSERT_TRUE(oFile.OpenForLoad(PathOf("in.bin"), bBinary, pSeparators));
  }

  Testing::TempFolder oTemp;
};

// Exact bytes --------------------------------------------------------------------------------------------

TEST_F(FileTest, BinaryValuesHaveTheirExactLittleEndianBytes) {
  struct Case {
    char const* pWhat;
    // A plain function pointer is enough because the lambdas below capture nothing, which lets one
    // table hold differently typed writes.
    void (*pWrite)(File&);
    Bytes aExpected;
  };
  // The two colour rows fix the channel order: the value is stored as one little-endian integer
  // with red in its top byte, so pure red with alpha 0 is 0xFF000000 and comes out as 00 00 00 FF.
  Case const aCases[] = {
      {"string", [](File& f) { f << String("abc"); }, {3, 0, 0, 0, 'a', 'b', 'c'}},
      {"empty string", [](File& f) { f << String(); }, {0, 0, 0, 0}},
      {"colour red 1 alpha 0", [](File& f) { f << GFXColor(1.0f, 0.0f, 0.0f, 0.0f); }, {0x00, 0x00, 0x00, 0xFF}},
      {"colour channels", [](File& f) { f << GFXColor(0x11223344u); }, {0x44, 0x33, 0x22, 0x11}},
      {"integers", [](File& f) { f << static_cast<signed char>(-2) << static_cast<unsigned short>(0x1234) << -2 << 0x01020304u; },
       {0xFE, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01}},
      {"float", [](File& f) { f << 1.0f; }, {0x00, 0x00, 0x80, 0x3F}},
      {"vector2", [](File& f) { f << Vector2(1.0f, -2.0f); }, {0, 0, 0x80, 0x3F, 0, 0, 0, 0xC0}},
      {"quaternion", [](File& f) { f << Quaternion(0.0f, 0.0f, 0.0f, 1.0f); }, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F}},
      {"wave",
       [](File& f) {
         // Twenty bytes in all: the shape as a four-byte integer, the base 1.0 (00 00 80 3F), two
         // floats that are zero here, and last the frequency 2.0 (00 00 00 40).
         Wave w;
         w.SetShapeType(Wave::kWaveTypeSquare);
         w.SetBase(1.0f);
         w.SetFrequency(2.0f);
         f << w;
       },
       {3, 0, 0, 0, 0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40}},
      {"file time",
       [](File& f) { f << FileUtils::FileTime{2024, 2, 4, 29, 13, 5, 59, 999}; },
       {0xE8, 0x07, 2, 0, 4, 0, 29, 0, 13, 0, 5, 0, 59, 0, 0xE7, 0x03}},
      {"section around 10 bytes",
       [](File& f) {
         // The size in front counts the content without its own four bytes: 4 + 4 + 2 = 10.
         f.BeginWriteSection();
         f << 1 << 2 << static_cast<unsigned short>(3);
         f.EndWriteSection();
       },
       {10, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0}},
  };
  for (Case const& c : aCases) {
    File oFile;
    oFile.OpenForSave(PathOf("out.bin"));
    c.pWrite(oFile);
    // The bytes are taken from the buffer while the file is still open, so this checks the
    // encoding alone and not the save.
    EXPECT_EQ(Held(oFile), c.aExpected) << c.pWhat;
    // Also proves that ending a section leaves the cursor behind the content and not at the size
    // field that was filled in.
    EXPECT_EQ(oFile.GetOffset(), c.aExpected.size()) << c.pWhat;
  }
}

TEST_F(FileTest, ValuesWrittenToTheDiskReadBackEqual) {
  Wave oWave;
  oWave.SetShapeType(Wave::kWaveTypeSinus);
  oWave.SetAmplitude(0.5f);
  oWave.SetPhase(0.25f);
  {
    File oFile;
    ASSERT_TRUE(oFile.OpenForSave(PathOf("all.bin")));
    oFile << static_cast<unsigned char>(200) << static_cast<short>(-300) << -70000 << 3.5f << String("name")
          << Vector3(1.0f, 2.0f, 3.0f) << GFXColor(0.0f, 1.0f, 0.5f, 1.0f) << oWave
          << FileUtils::FileTime{2001, 12, 1, 31, 23, 59, 58, 7};
    // Close is what puts the buffer on the disk; the block around the writer also ends its life
    // before the reader opens the path.
    oFile.Close();
    EXPECT_FALSE(oFile.IsOpen());
  }
  File oFile;
  ASSERT_TRUE(oFile.OpenForLoad(PathOf("all.bin")));
  unsigned char iByte;
  short iShort;
  int iInt;
  float fFloat;
  String sName;
  Vector3 oVector;
  GFXColor oColour;
  Wave oRead;
  FileUtils::FileTime oTime;
  oFile >> iByte;
  // Checked right after the one-byte read, because the larger reads that follow may change the
  // last byte.
  EXPECT_EQ(oFile.GetLastByteRead(), 200);
  oFile >> iShort >> iInt >> fFloat >> sName >> oVector >> oColour >> oRead >> oTime;
  EXPECT_EQ(iByte, 200);
  EXPECT_EQ(iShort, -300);
  EXPECT_EQ(iInt, -70000);
  EXPECT_EQ(fFloat, 3.5f);
  EXPECT_STREQ(sName.GetBuffer(), "name");
  EXPECT_EQ(oVector.z, 3.0f);
  // Green 1.0 gives FF and blue 0.5 gives 127.5, cut down to 7F, so the value is 00 FF 7F FF from
  // red to alpha.
  EXPECT_EQ(oColour.GetValue(), 0x00FF7FFFu);
  EXPECT_EQ(oRead.GetShapeType(), Wave::kWaveTypeSinus);
  EXPECT_EQ(oRead.GetPhase(), 0.25f);
  EXPECT_EQ(oTime.iYear, 2001);
  EXPECT_EQ(oTime.iMillisecond, 7);
  // Ending exactly at the length shows that the reads consumed as many bytes as the writes
  // produced, which equal values alone would not prove.
  EXPECT_EQ(oFile.GetOffset(), oFile.GetLength());
  EXPECT_EQ(oFile.GetFileSize(), oFile.GetLength());
}

// Strings -----------------------------------------------------------------------------------------------

TEST_F(FileTest, SecureStringRefusesCountsAboveTheLimitOrTheBytesLeft) {
  struct Case {
    char const* pWhat;
    Bytes aData;
    unsigned int iMax;
    char const* pExpected;
    // Where the cursor must stand afterwards: 4 when the count was refused and only the count
    // consumed, 4 + count when the characters were taken. The row starting with a zero character
    // ends at 6 although the string looks empty.
    unsigned int iCursor;
  };
  Case const aCases[] = {
      {"within the limit", {3, 0, 0, 0, 'a', 'b', 'c'}, 3, "abc", 7},
      {"above the limit", {3, 0, 0, 0, 'a', 'b', 'c'}, 2, "", 4},
      {"count 0", {0, 0, 0, 0, 'a'}, 10, "", 4},
      {"one byte more than is left", {4, 0, 0, 0, 'a', 'b', 'c'}, 0xFFFFFFFFu, "", 4},
      {"a huge count", {0xFF, 0xFF, 0xFF, 0x7F, 'a'}, 0xFFFFFFFFu, "", 4},
      {"first character zero", {2, 0, 0, 0, 0, 'b'}, 10, "", 6},
  };
  for (Case const& c : aCases) {
    File oFile;
    Load(oFile, c.aData);
    // Starting from "old" shows that a refused read empties the target and does not leave the
    // earlier text in it.
    String sValue("old");
    oFile.GetSecureString(sValue, c.iMax);
    EXPECT_STREQ(sValue.GetBuffer(), c.pExpected) << c.pWhat;
    EXPECT_EQ(oFile.GetOffset(), c.iCursor) << c.pWhat;
  }
}

// Reads past the end (run under AddressSanitizer: none may touch memory outside the data).
TEST_F(FileTest, ReadsAtOrPastTheEndStayInsideTheData) {
  File oFile;
  // Six bytes; a four-byte read at 4 finds 05 06 and two missing bytes, giving 0x00000605.
  Load(oFile, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06});
  unsigned int iValue;
  oFile.Goto(4) >> iValue;  // starts inside, runs past: the two bytes that are there, then zeros
  EXPECT_EQ(iValue, 0x0605u);
  // A scalar read moves the cursor by its full size even beyond the data, here from 4 to 8 and
  // then to 12, unlike ReadBuffer below, which stops at the length 6.
  EXPECT_EQ(oFile.GetOffset(), 8u);
  oFile >> iValue;  // at or past the end: zeros, never bytes from elsewhere in the file
  EXPECT_EQ(iValue, 0u);
  EXPECT_EQ(oFile.GetOffset(), 12u);

  unsigned char aTarget[8];
  // The filler 0xEE differs from both the data and zero, so bytes the read failed to write would
  // show.
  std::memset(aTarget, 0xEE, sizeof(aTarget));
  // Three of the eight bytes exist (04 05 06); the other five must be written as zeros, up to
  // aTarget[7].
  oFile.Goto(3).ReadBuffer(aTarget, 1, 8);
  EXPECT_EQ(oFile.GetOffset(), 6u);
  EXPECT_EQ(aTarget[2], 0x06);
  EXPECT_EQ(aTarget[3], 0);
  EXPECT_EQ(aTarget[7], 0);
  // Nothing is left to read, yet the target is still cleared: aTarget[0] held 04 from the call
  // before.
  oFile.ReadBuffer(aTarget, 1, 8);
  EXPECT_EQ(oFile.GetOffset(), 6u);
  EXPECT_EQ(aTarget[0], 0);

  // Moves are held within the data at both ends, so 2 + 100 stops at 6 and 6 - 100 stops at 0 and
  // does not wrap.
  oFile.Goto(2).Forward(100);
  EXPECT_EQ(oFile.GetOffset(), 6u);
  oFile.Backward(100);
  EXPECT_EQ(oFile.GetOffset(), 0u);
}

// Every binary read that wants bytes the data does not hold gives zeros for them and marks the
// stream, so that a loader can tell a missing field from a stored zero; reads that end exactly at
// the end do not, and opening the file again clears the mark.
TEST_F(FileTest, EveryReadPastTheEndGivesZerosAndMarksTheStream) {
  struct Case {
    char const* pWhat;
    Bytes aData;
    // Goto position before the read; one row uses 9 in four bytes of data, to start beyond the end
    // and not just at it.
    unsigned int iFrom;
    // Reads one value and answers whether it came out as zeros (a refused string: empty).
    bool (*pRead)(File&);
    bool bPastEnd;
  };
  // The value readers start from something other than zero, so a read that left its target alone
  // would not pass for one that gave zeros.
  auto const U8 = [](File& f) { unsigned char v = 0xEE; f >> v; return v == 0; };
  auto const S8 = [](File& f) { signed char v = 1; f >> v; return v == 0; };
  auto const U16 = [](File& f) { unsigned short v = 0xEEEE; f >> v; return v == 0; };
  auto const S16 = [](File& f) { short v = 1; f >> v; return v == 0; };
  auto const U32 = [](File& f) { unsigned int v = 0xEEEEEEEEu; f >> v; return v == 0; };
  auto const S32 = [](File& f) { int v = 1; f >> v; return v == 0; };
  auto const F32 = [](File& f) { float v = 1.0f; f >> v; return v == 0.0f; };
  auto const Str = [](File& f) { String v("old"); f >> v; return v.IsEmpty(); };
  // With eight bytes of data x and y are complete and only z is missing, so z alone tells whether
  // the gap was filled.
  auto const Vec = [](File& f) { Vector3 v(1.0f, 1.0f, 1.0f); f >> v; return v.z == 0.0f; };
  auto const Quat = [](File& f) { Quaternion v(1.0f, 1.0f, 1.0f, 1.0f); f >> v; return v.w == 0.0f; };
  auto const Colour = [](File& f) { GFXColor v(0xEEEEEEEEu); f >> v; return v.GetValue() == 0; };
  auto const WaveValue = [](File& f) { Wave v; v.SetFrequency(3.0f); f >> v; return v.GetFrequency() == 0.0f; };
  auto const Time = [](File& f) { FileUtils::FileTime v{1, 1, 1, 1, 1, 1, 1, 1}; f >> v; return v.iMillisecond == 0; };
  auto const Block = [](File& f) { unsigned char a[4] = {1, 1, 1, 1}; f.ReadBuffer(a, 2, 2); return a[3] == 0; };
  // Here the answer is a refusal: the block claims 50 bytes while two follow its length.
  auto const Packed = [](File& f) { unsigned char a[4]; return !f.ReadCompressedBuffer(a, 1, 4); };
  // There is no value to inspect, so this answers true and the row rests on the mark alone.
  auto const Section = [](File& f) { f.BeginReadSection(); f.EndReadSection(); return true; };
  // The last rows read up to the exact end and must leave the stream unmarked. Four stored zeros
  // give the same value as four missing ones, and the mark is the one thing that tells them apart.
  Case const aCases[] = {
      {"u8 at the end", {7}, 1, U8, true},
      {"s8 at the end", {7}, 1, S8, true},
      {"u16 at the end", {7, 7}, 2, U16, true},
      {"s16 at the end", {7, 7}, 2, S16, true},
      {"u32 at the end", {7, 7, 7, 7}, 4, U32, true},
      {"s32 past the end", {7, 7, 7, 7}, 9, S32, true},
      {"float at the end", {7, 7, 7, 7}, 4, F32, true},
      {"u32 at the end of one byte", {7}, 1, U32, true},
      {"string count past the end", {7, 7}, 2, Str, true},
      {"string characters past the end", {3, 0, 0, 0, 'a', 'b'}, 0, Str, true},
      {"vector whose last float is missing", {7, 7, 7, 7, 7, 7, 7, 7}, 0, Vec, true},
      {"quaternion at the end", {7}, 1, Quat, true},
      {"colour at the end", {7}, 1, Colour, true},
      {"wave at the end", {7}, 1, WaveValue, true},
      {"file time at the end", {7}, 1, Time, true},
      {"block running past the end", {9, 9, 9}, 0, Block, true},
      {"compressed block longer than the data", {50, 0, 0, 0, 1, 2}, 0, Packed, true},
      {"section longer than the data", {8, 0, 0, 0, 1, 2}, 0, Section, true},
      {"section size missing", {7, 7}, 2, Section, true},
      {"u32 ending at the end", {0, 0, 0, 0}, 0, U32, false},
      {"string ending at the end", {0, 0, 0, 0}, 0, Str, false},
      {"section ending at the end", {2, 0, 0, 0, 1, 2}, 0, Section, false},
  };
  for (Case const& c : aCases) {
    File oFile;
    Load(oFile, c.aData);
    EXPECT_FALSE(oFile.HasReadPastEnd()) << c.pWhat;
    oFile.Goto(c.iFrom);
    EXPECT_TRUE(c.pRead(oFile)) << c.pWhat;
    EXPECT_EQ(oFile.HasReadPastEnd(), c.bPastEnd) << c.pWhat;
    // Reuses the same File on purpose; a new object would start unmarked and prove nothing about
    // reopening.
    Load(oFile, c.aData);
    EXPECT_FALSE(oFile.HasReadPastEnd()) << c.pWhat << ": opening again clears the mark";
  }
}

TEST_F(FileTest, ShortDataReadAtTheEndYieldsZerosForTheMissingBytes) {
  File oFile;
  Load(oFile, {0xAA});
  unsigned int iValue;
  oFile.Goto(1) >> iValue;
  EXPECT_EQ(iValue, 0u);
  // One byte exists, and as the lowest of the four it gives 0x000000AA once the other three are
  // zeros.
  oFile.Goto(0) >> iValue;
  EXPECT_EQ(iValue, 0xAAu);
  String sValue;
  oFile.Goto(0) >> sValue;  // a count of 0xAA with nothing behind it
  EXPECT_TRUE(sValue.IsEmpty());
}

// Sections ----------------------------------------------------------------------------------------------

TEST_F(FileTest, SectionsNestAndAReaderSkipsOneByItsSize) {
  File oFile;
  oFile.OpenForSave(PathOf("sections.bin"));
  // The outer content is the integer (4), the inner size field (4) and the inner string (4 + 5 =
  // 9), 17 bytes in total. With its own size field the section takes 21, which is where 99 is
  // stored.
  oFile.BeginWriteSection();
  oFile << 7;
  oFile.BeginWriteSection();
  oFile << String("inner");
  oFile.EndWriteSection();
  oFile.EndWriteSection();
  oFile << 99;
  oFile.Close();

  ASSERT_TRUE(oFile.OpenForLoad(PathOf("sections.bin")));
  EXPECT_TRUE(oFile.BeginReadSection());
  EXPECT_EQ(oFile.GetCurrentSectionSize(), 4u + 4u + 9u);
  EXPECT_EQ(oFile.GetBytesLeft(), 4u + 4u + 9u) << "the section's bytes, not the file's";
  // The integer is consumed first so that the cursor stands on the inner section's size field,
  // which the next BeginReadSection reads.
  int iSeven;
  oFile >> iSeven;
  EXPECT_TRUE(oFile.BeginReadSection());
  EXPECT_EQ(oFile.GetCurrentSectionSize(), 9u);
  EXPECT_EQ(oFile.GetBytesLeft(), 9u);
  EXPECT_TRUE(oFile.EndReadSection());  // the inner content is skipped unread
  // Ending goes to the end recorded for that section, wherever the cursor is; the read of 99 below
  // depends on it.
  EXPECT_TRUE(oFile.EndReadSection());
  int iLast;
  oFile >> iLast;
  EXPECT_EQ(iSeven, 7);
  EXPECT_EQ(iLast, 99);
  EXPECT_EQ(oFile.GetBytesLeft(), 0u);
  // No section is open any more, so ending one is refused and the current size is 0.
  EXPECT_FALSE(oFile.EndReadSection());
  EXPECT_EQ(oFile.GetCurrentSectionSize(), 0u);

  // Skipping the outer section alone leaves the cursor 4 + size after its start.
  oFile.Goto(0);
  oFile.BeginReadSection();
  oFile.EndReadSection();
  EXPECT_EQ(oFile.GetOffset(), 21u);
}

TEST_F(FileTest, ACorruptSectionSizeNeverWrapsTheCursor) {
  File oFile;
  // The size field at offset 4 holds 0xFFFFFFFE. Added to 4 + 4 in 32 bits it would wrap to 6,
  // back inside the size field, so a loader could read the same bytes again.
  Load(oFile, {0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 2});
  oFile.Goto(4);
  oFile.BeginReadSection();
  EXPECT_EQ(oFile.GetBytesLeft(), 2u) << "a section longer than the data ends with the data";
  EXPECT_TRUE(oFile.EndReadSection());
  EXPECT_EQ(oFile.GetOffset(), 10u);  // the end of the data, not 4 + 4 + 0xFFFFFFFE wrapped
  // Only a read section was ever begun here, and ending a write section without a matching begin
  // answers false.
  EXPECT_FALSE(oFile.EndWriteSection());
}

// Compressed blocks -------------------------------------------------------------------------------------

TEST_F(FileTest, CompressedBlockIsItsLengthThenAZlibStreamOfTheBytes) {
  std::vector<unsigned short> aSource(5000);
  // Repeating every 97 values makes the 10000 bytes compress well while still exposing values that
  // were shifted or lost.
  for (size_t i = 0; i < aSource.size(); ++i) aSource[i] = static_cast<unsigned short>(i % 97);
  File oFile;
  oFile.OpenForSave(PathOf("packed.bin"));
  // The values before and after the block check that it starts at the cursor and that both sides
  // leave the cursor just behind it.
  oFile << 0x12345678u;
  ASSERT_TRUE(oFile.WriteCompressedBuffer(aSource.data(), 2, 5000));
  oFile << 0x9ABCDEF0u;
  Bytes aBytes = Held(oFile);

  unsigned int iPacked;
  // The block's length sits behind the first four bytes, and the stream itself starts at offset 8.
  std::memcpy(&iPacked, aBytes.data() + 4, 4);
  ASSERT_EQ(aBytes.size(), 4u + 4u + iPacked + 4u);
  EXPECT_EQ(aBytes[8], 0x78);  // a zlib stream at the best compression
  EXPECT_EQ(aBytes[9], 0xDA);
  std::vector<unsigned short> aInflated(5000);
  // For uncompress this is the room available on entry and the number of bytes produced on return.
  uLongf iInflated = 10000;
  // Inflating with zlib directly proves the stored format on its own; a round trip through File
  // could hide an error made the same way on both sides.
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(aInflated.data()), &iInflated, aBytes.data() + 8, iPacked), Z_OK);
  EXPECT_EQ(aInflated, aSource);
  oFile.Close();

  ASSERT_TRUE(oFile.OpenForLoad(PathOf("packed.bin")));
  unsigned int iHead, iTail;
  std::vector<unsigned short> aRead(5000);
  oFile >> iHead;
  EXPECT_TRUE(oFile.ReadCompressedBuffer(aRead.data(), 2, 5000));
  oFile >> iTail;
  EXPECT_EQ(aRead, aSource);
  EXPECT_EQ(iTail, 0x9ABCDEF0u);
}

TEST_F(FileTest, CompressedBlockFailuresAreReportedAsFailures) {
  Bytes const aPayload(300, 'x');
  Bytes aStream(400);
  // Holds the room (400) on entry and the packed size on return, to which the vector is then cut.
  uLongf iPacked = aStream.size();
  ASSERT_EQ(compress2(aStream.data(), &iPacked, aPayload.data(), aPayload.size(), 9), Z_OK);
  aStream.resize(iPacked);
  // Builds a block by hand: a little-endian length, then the body. Only the two low bytes of the
  // length are stored, which suffices because the lengths used here stay below 65536.
  auto Block = [](unsigned int iLength, Bytes const& aBody) {
    Bytes a = {static_cast<unsigned char>(iLength), static_cast<unsigned char>(iLength >> 8), 0, 0};
    a.insert(a.end(), aBody.begin(), aBody.end());
    return a;
  };
  Bytes aCorrupt = aStream;
  aCorrupt[aCorrupt.size() / 2] ^= 0x55;
  // A zlib stream ends in a four-byte checksum, so cutting three bytes damages it. The row states
  // the shortened length too, which means the length check passes and the inflation has to notice.
  Bytes aTruncated(aStream.begin(), aStream.end() - 3);

  struct Case {
    char const* pWhat;
    Bytes aData;
    // The size the caller asks for. The last row asks for 301 from an intact stream of 300, so a
    // clean inflation that yields too little must still fail.
    unsigned int iExpected;
  };
  Case const aCases[] = {
      {"the written failure marker", Block(0, {}), 300},
      {"a corrupt stream", Block(iPacked, aCorrupt), 300},
      {"a length beyond the data", Block(iPacked + 50, aStream), 300},
      {"a truncated stream", Block(iPacked - 3, aTruncated), 300},
      {"fewer bytes than expected", Block(iPacked, aStream), 301},
  };
  for (Case const& c : aCases) {
    File oFile;
    Load(oFile, c.aData);
    Bytes aTarget(c.iExpected);
    gWarnings.clear();
    EXPECT_FALSE(oFile.ReadCompressedBuffer(aTarget.data(), 1, c.iExpected)) << c.pWhat;
    // Whatever the stated length was, the cursor may not end up beyond the data.
    EXPECT_LE(oFile.GetOffset(), oFile.GetLength()) << c.pWhat;
    EXPECT_EQ(gWarnings.size(), 1u) << c.pWhat;
  }

  // A block that cannot be compressed is stored as the length 0 alone.
  File oFile;
  oFile.OpenForSave(PathOf("failed.bin"));
  // Armed after the open and lifted right after the write, so the failure hits the compression and
  // not the opening or later code.
  Memory::FailAllocations(1);
  EXPECT_FALSE(oFile.WriteCompressedBuffer(aPayload.data(), 1, 300));
  Memory::FailAllocations(0);
  // These four zeros are the marker that the first row above reads back as a failure.
  EXPECT_EQ(Held(oFile), (Bytes{0, 0, 0, 0}));
}

// Text mode ---------------------------------------------------------------------------------------------

TEST_F(FileTest, TextStringsRunToAndIncludeTheNextSeparator) {
  File oFile;
  // The two leading separators are skipped. The first string then takes offsets 2 to 4 with its
  // separator, leaving the cursor at 5.
  Load(oFile, {' ', ' ', 'a', 'b', ' ', 'c', 'd'}, false, " ");
  String sValue;
  oFile >> sValue;
  EXPECT_STREQ(sValue.GetBuffer(), "ab ");
  EXPECT_EQ(oFile.GetOffset(), 5u);
  EXPECT_EQ(oFile.GetLastByteRead(), ' ');
  oFile >> sValue;
  EXPECT_STREQ(sValue.GetBuffer(), "cd");
  // The data ended before a separator came, and 255 stands for that end.
  EXPECT_EQ(oFile.GetLastByteRead(), 255);
  oFile >> sValue;
  EXPECT_TRUE(sValue.IsEmpty());

  Load(oFile, {'a', '<', 'b', 0xFF, 'c'}, false, nullptr);
  oFile >> sValue;  // no separator at all: up to and including the byte 255
  // 'a', '<', 'b' and the byte 255 itself, which is part of the string; 'c' is left unread.
  EXPECT_EQ(sValue.GetLength(), 4u);
  EXPECT_EQ(oFile.GetLastByteRead(), 255);
}

TEST_F(FileTest, TextValuesAreDecimalAndFloatTexts) {
  File oFile;
  oFile.OpenForSave(PathOf("text.txt"), false);
  // In text mode the string gets no length in front, the zero byte leaves no trace in the output,
  // floats have three decimals and the vector puts a space between its parts. The colour is one
  // decimal number: 0x01020304 is 16909060.
  oFile << String("v=") << -42 << static_cast<unsigned char>(' ') << static_cast<unsigned char>(0) << 1.5f
        << static_cast<unsigned char>(' ') << Vector2(0.25f, 2.0f) << static_cast<unsigned char>(' ') << GFXColor(0x01020304u);
  EXPECT_EQ(Text(Held(oFile)), "v=-42 1.500 0.250 2.000 16909060");
  ASSERT_TRUE(oFile.Close());

  ASSERT_TRUE(oFile.OpenForLoad(PathOf("text.txt"), false));
  unsigned char c1, c2;
  int iValue;
  float fValue;
  Vector2 oVector;
  GFXColor oColour;
  // Single bytes are taken as they are, so 'v' and '=' must be read off first; the numbers then
  // skip the spaces between them.
  oFile >> c1 >> c2 >> iValue >> fValue >> oVector >> oColour;
  EXPECT_EQ(c1, 'v');
  EXPECT_EQ(c2, '=');
  EXPECT_EQ(iValue, -42);
  EXPECT_EQ(fValue, 1.5f);
  EXPECT_EQ(oVector.y, 2.0f);
  EXPECT_EQ(oColour.GetValue(), 0x01020304u);
  EXPECT_EQ(oFile.GetOffset(), oFile.GetLength());
  unsigned char cEnd;
  oFile >> cEnd;  // the end of the data
  // At the end a text read gives 255 and leaves the cursor in place, while a binary read gives 0
  // and moves on.
  EXPECT_EQ(cEnd, 255);
  EXPECT_EQ(oFile.GetLastByteRead(), 255);
  EXPECT_EQ(oFile.GetOffset(), oFile.GetLength());
  oFile >> iValue;  // no number left: 0, cursor unchanged
  EXPECT_EQ(iValue, 0);
}

// Saving ------------------------------------------------------------------------------------------------

TEST_F(FileTest, AFailedSaveIsLoggedWithItsPathAndTheFileEndsClosed) {
  File oFile;
  String sPath = PathOf("missing-folder/out.bin");
  // Opening succeeds although the folder does not exist, because the path is first needed when
  // Close writes the buffer out.
  ASSERT_TRUE(oFile.OpenForSave(sPath));
  oFile << 5;
  EXPECT_FALSE(oFile.Close()) << "the failure is answered, not only logged";
  EXPECT_FALSE(oFile.IsOpen());
  EXPECT_EQ(oFile.GetLength(), 0u);
  // ASSERT and not EXPECT, since gWarnings[0] below needs an element to be there.
  ASSERT_EQ(gWarnings.size(), 1u);
  EXPECT_TRUE(oFile.Close()) << "a closed file has nothing left to write";
  EXPECT_EQ(gWarnings[0], std::string("3:Could not write file '") + sPath.GetBuffer() + "'");
}

TEST_F(FileTest, SaveReservationHalvesUntilItSucceeds) {
  File oFile;
  // Two failing allocations halve the reservation twice: 1000, then 500, then 250.
  Memory::FailAllocations(2);
  ASSERT_TRUE(oFile.OpenForSave(PathOf("r.bin"), true, 1000));
  Memory::FailAllocations(0);
  EXPECT_EQ(oFile.GetStream().GetAllocSize(), 250u);
  gWarnings.clear();
  oFile.Close();
}

// Search ------------------------------------------------------------------------------------------------

TEST_F(FileTest, OpenForLoadFindsTheNameThenUnderTheWorkPath) {
  oTemp.Write("work/Games/demo.gam", "game");
  oTemp.Write("work/c.x", "short");
  KernelSettings::SetWorkPath((oTemp.Path("work") + "/").c_str());
  File oFile;
  EXPECT_FALSE(oFile.OpenForLoad(""));
  EXPECT_FALSE(oFile.OpenForLoad("nowhere.bin"));
  EXPECT_FALSE(oFile.IsOpen());

  ASSERT_TRUE(oFile.OpenForLoad("Games/demo.gam"));
  EXPECT_EQ(Text(Held(oFile)), "game");
  // The file remembers both names: the path where it was found and the name the caller asked for.
  EXPECT_EQ(std::string(oFile.GetFilePath().GetBuffer()), oTemp.Path("work") + "/Games/demo.gam");
  EXPECT_STREQ(oFile.GetRequestedName().GetBuffer(), "Games/demo.gam");

  // A name that holds the work path is tried with its leading folders dropped.
  String sLong((oTemp.Path("work") + "/a/b/c.x").c_str());
  ASSERT_TRUE(oFile.OpenForLoad(sLong));
  EXPECT_EQ(Text(Held(oFile)), "short");
  EXPECT_EQ(std::string(oFile.GetFilePath().GetBuffer()), oTemp.Path("work") + "/c.x");
}

TEST_F(FileTest, NamesJoinedToTheWorkPathNeverLeaveIt) {
  // Lies beside the work folder, so both names below really lead to an existing file and their
  // failure comes from the path rule, not from a missing file.
  oTemp.Write("secret.txt", "outside");
  oTemp.Write("work/inside.txt", "inside");
  KernelSettings::SetWorkPath((oTemp.Path("work") + "/").c_str());
  File oFile;
  EXPECT_FALSE(oFile.OpenForLoad("../secret.txt"));
  // Starts with the work path as text, but the two steps up from x end outside it.
  EXPECT_FALSE(oFile.OpenForLoad((oTemp.Path("work") + "/x/../../secret.txt").c_str()));
  // Shows that the work path itself is in order, so the two refusals above mean something.
  EXPECT_TRUE(oFile.OpenForLoad("inside.txt"));
}

// The folder the process runs in for as long as the object lives.
struct CurrentFolder {
  explicit CurrentFolder(std::string const& sFolder) : oBefore(std::filesystem::current_path()) {
    // The current folder belongs to the whole process. The old one is saved by the initialiser
    // before this line changes it, and the destructor restores it even if an ASSERT leaves the
    // test early.
    std::filesystem::current_path(sFolder);
  }
  ~CurrentFolder() { std::filesystem::current_path(oBefore); }
  std::filesystem::path oBefore;
};

// A relative name is a file of the work folder: wherever the player was started, the files beside it
// are none of a game's business.
TEST_F(FileTest, ARelativeNameIsNeverLookedForInTheCurrentFolder) {
  oTemp.Write("current/notes/x", "current");
  oTemp.Write("current/notes/both", "current");
  oTemp.Write("work/notes/both", "work");
  std::string const sWork = oTemp.Path("work") + "/";
  // The first three names exist under the current folder and must still not be found. "notes/both"
  // exists in both places with different text, which tells which one was read, and the last row
  // shows that a path into the temporary folder works without a work path.
  struct Row {
    std::string sWorkPath;
    std::string sName;
    char const* pFound;  // the text read, or null for nothing found
  } const aRows[] = {
      {sWork, "notes/x", nullptr},
      {sWork, "./notes/x", nullptr},
      {"", "notes/x", nullptr},
      {sWork, "notes/both", "work"},
      {"", oTemp.Path("current/notes/x"), "current"},
  };
  CurrentFolder const oCurrent(oTemp.Path("current"));
  for (Row const& oRow : aRows) {
    SCOPED_TRACE(oRow.sWorkPath + " | " + oRow.sName);
    KernelSettings::SetWorkPath(oRow.sWorkPath.c_str());
    File oFile;
    bool const bFound = oFile.OpenForLoad(oRow.sName.c_str());
    EXPECT_EQ(bFound, oRow.pFound != nullptr);
    if (bFound && oRow.pFound) EXPECT_EQ(Text(Held(oFile)), oRow.pFound);
  }
}

TEST_F(FileTest, PlayerModeCachesWholeDiskLoadsAndSaves) {
  FileManager* pManager = nullptr;
  ASSERT_TRUE(NewObject(pManager));
  KernelSettings::SetFileManager(pManager);
  String sPath = PathOf("cached.bin");
  oTemp.Write("cached.bin", "first");
  {
    File oFile;
    // This load fills the pre-load cache, since a manager is set and the mode is player.
    ASSERT_TRUE(oFile.OpenForLoad(sPath));
  }
  // Changed behind the cache's back, so the text read next reveals whether it came from memory or
  // from the disk.
  oTemp.Write("cached.bin", "changed on the disk");
  {
    File oFile;
    ASSERT_TRUE(oFile.OpenForLoad(sPath));
    EXPECT_EQ(Text(Held(oFile)), "first");  // from the pre-load cache
    oFile.OpenForSave(sPath);
    oFile << String("saved");
    oFile.Close();
    ASSERT_TRUE(oFile.OpenForLoad(sPath));
    // "saved" takes 4 bytes of length and 5 characters, 9 in all; the next line finds the same
    // count on the disk.
    EXPECT_EQ(Held(oFile).size(), 9u);
    EXPECT_EQ(oTemp.Read("cached.bin").size(), 9u);
  }
  // Editor mode leaves the cache alone.
  KernelSettings::SetMode(KernelSettings::kModeEditor);
  oTemp.Write("other.bin", "x");
  File oFile;
  ASSERT_TRUE(oFile.OpenForLoad(PathOf("other.bin")));
  EXPECT_EQ(pManager->GetPreloadedFile(PathOf("other.bin")), nullptr);
  // This File outlives the manager within the test, so it is closed while the manager still
  // exists.
  oFile.Close();
  // Detached before deletion so that the global setting does not keep a pointer to a destroyed
  // object.
  KernelSettings::SetFileManager(nullptr);
  DeleteObject(pManager);
}

TEST_F(FileTest, AFailedSaveIsNotServedFromTheCache) {
  FileManager* pManager = nullptr;
  ASSERT_TRUE(NewObject(pManager));
  KernelSettings::SetFileManager(pManager);
  // The folder is not created, so the save has to fail while the cache already holds "old" for the
  // same path.
  String sPath = PathOf("gone/file.bin");
  ASSERT_TRUE(pManager->PushEntry(sPath, 3, "old"));
  File oFile;
  oFile.OpenForSave(sPath);
  oFile << 1;
  oFile.Close();
  EXPECT_EQ(gWarnings.size(), 1u);
  // Neither the old cached bytes nor the unsaved new ones may be served, and the disk has no such
  // file.
  EXPECT_FALSE(oFile.OpenForLoad(sPath));
  KernelSettings::SetFileManager(nullptr);
  DeleteObject(pManager);
}

// A save the cache cannot hold (over its bound, or empty) still puts the cached old bytes out of use:
// the next load reads what the save wrote.
TEST_F(FileTest, ASaveTheCacheCannotHoldIsReadBackFromTheDisk) {
  FileManager* pManager = nullptr;
  ASSERT_TRUE(NewObject(pManager));
  KernelSettings::SetFileManager(pManager);
  struct Case {
    char const* pWhat;
    std::string sSaved;
  };
  Case const aCases[] = {
      {"one byte over the bound", std::string(FileManager::kChunkSize + 1, 'n')},
      {"empty", std::string()},
  };
  for (Case const& c : aCases) {
    String sPath = PathOf("saved.bin");
    // Seeds stale bytes under the path, so reading "old" back would mean the save did not remove
    // them.
    ASSERT_TRUE(pManager->PushEntry(sPath, 3, "old"));
    File oFile;
    oFile.OpenForSave(sPath);
    oFile.WriteBuffer(c.sSaved.data(), 1, unsigned(c.sSaved.size()));
    EXPECT_TRUE(oFile.Close()) << c.pWhat;
    // An empty file does not load at all; that is what the disk holds.
    std::string const sLoaded = oFile.OpenForLoad(sPath) ? Text(Held(oFile)) : std::string();
    EXPECT_EQ(sLoaded.size(), c.sSaved.size()) << c.pWhat;
    // Compared inside EXPECT_TRUE so that a failure does not print the whole large string.
    EXPECT_TRUE(sLoaded == c.sSaved) << c.pWhat;
  }
  KernelSettings::SetFileManager(nullptr);
  DeleteObject(pManager);
}

// Streams -----------------------------------------------------------------------------------------------

TEST_F(FileTest, AStreamedDiskFileArrivesWholeThroughTheWorker) {
  FileManager* pManager = nullptr;
  ASSERT_TRUE(NewObject(pManager));
  KernelSettings::SetFileManager(pManager);
  // Longer than one chunk, so the open cannot deliver everything and the rest has to come from the
  // worker.
  std::string sContent(File::kStreamChunkSize + 300000, '\0');
  // The pattern shifts every 2048 bytes, so pieces that arrive in the wrong order change the
  // content.
  for (size_t i = 0; i < sContent.size(); ++i) sContent[i] = static_cast<char>((i * 7) ^ (i >> 11));
  oTemp.Write("movie.ogg", sContent);

  File oFile;
  ASSERT_TRUE(oFile.OpenForLoad(PathOf("movie.ogg"), true, nullptr, true, true));
  EXPECT_TRUE(oFile.IsStreaming());
  // The size is already that of the whole file while the buffer holds just its beginning.
  EXPECT_EQ(oFile.GetFileSize(), sContent.size());
  EXPECT_TRUE(oFile.OpenForLoad(PathOf("movie.ogg"), true, nullptr, true, true));  // left as it is
  // The first chunk is not the file: it never goes to the pre-load cache.
  EXPECT_EQ(pManager->GetPreloadedFile(PathOf("movie.ogg")), nullptr);

  std::string sReceived;
  // Bounded so that a stalled worker makes the test fail and not hang; with a pause of one
  // millisecond per pass that allows at least ten seconds.
  for (int iPass = 0; iPass < 10000; ++iPass) {
    // Copying, removing and asking for the state happen under one lock. Otherwise the worker could
    // append between the copy and RemoveLeft, and those bytes would be dropped uncounted.
    oFile.LockStream(true);
    Bytes aChunk = Held(oFile);
    sReceived.append(aChunk.begin(), aChunk.end());
    oFile.GetStream().RemoveLeft(oFile.GetLength());
    // Taken under the same lock as the copy, so "finished" goes with a buffer whose last bytes
    // have already been collected.
    bool bMore = oFile.IsStreaming();
    oFile.LockStream(false);
    if (!bMore && oFile.GetLength() == 0) break;
    // Sleeps after the lock is released, which gives the worker its chance to append.
    Platform::SystemThread::Sleep(1);
  }
  EXPECT_FALSE(oFile.IsStreaming());
  EXPECT_TRUE(sReceived == sContent);
  oFile.Close();
  KernelSettings::SetFileManager(nullptr);
  DeleteObject(pManager);
}

// Download cache ----------------------------------------------------------------------------------------

std::vector<std::string> gClosed;

// Set by the test before it opens the file, because the hook is a plain function and cannot
// capture the fixture's folder.
std::string gCacheFolder;

// Answers in one of two ways: it replaces the name with a path on the disk and leaves the buffer
// alone, or it fills the buffer and gives the size. False means the name is not in this cache.
bool OpenFromTestCache(String& sName, Buffer& oData, float& fProgress, unsigned int& iOffset, unsigned int& iSize,
                       void* pOwner) {
  if (std::string(sName.GetBuffer()) == "http/on-disk.bin") {
    // The cache keeps this one on the disk: it answers the path.
    sName = (gCacheFolder + "/on-disk.bin").c_str();
    fProgress = 1.0f;
    return true;
  }
  if (std::string(sName.GetBuffer()) != "http/cached.bin") return false;
  oData.Empty(false);
  oData.AddData(6, "cached");
  iSize = 6;
  fProgress = 1.0f;
  // True only if the pointer registered with the hook came back unchanged, so a lost owner makes
  // the open fail.
  return pOwner == &gClosed;
}

void CloseInTestCache(String const& sName, void* pOwner) { gClosed.push_back(sName.GetBuffer()); }

TEST_F(FileTest, TheDownloadCacheIsAskedOnlyWhileItsHookIsSet) {
  File oFile;
  // The same name that succeeds below fails here, which ties the later success to the hook.
  EXPECT_FALSE(oFile.OpenForLoad("http/cached.bin"));
  File::SetOpenCacheFileCallback(&OpenFromTestCache, &gClosed);
  File::SetCloseCacheFileCallback(&CloseInTestCache, &gClosed);
  gClosed.clear();
  ASSERT_TRUE(oFile.OpenForLoad("http/cached.bin"));
  EXPECT_EQ(Text(Held(oFile)), "cached");
  // The bytes came from the hook's buffer, so the disk flag is absent; the file answered by path
  // below carries both flags.
  EXPECT_EQ(oFile.GetStreamFlags(), File::kStreamFlagCache);
  oFile.Close();
  EXPECT_EQ(gClosed, std::vector<std::string>{"http/cached.bin"});

  gCacheFolder = oTemp.Root();
  oTemp.Write("on-disk.bin", "downloaded");
  ASSERT_TRUE(oFile.OpenForLoad("http/on-disk.bin"));
  EXPECT_EQ(Text(Held(oFile)), "downloaded");
  EXPECT_EQ(std::string(oFile.GetFilePath().GetBuffer()), oTemp.Path("on-disk.bin"));
  EXPECT_EQ(oFile.GetStreamFlags(), File::kStreamFlagDisk | File::kStreamFlagCache);
  oFile.Close();
  // The close hook is told the path that the open hook put in place of the requested name, so a
  // cache has to recognise it by that path.
  EXPECT_EQ(gClosed.back(), oTemp.Path("on-disk.bin"));
}

}  // namespace
}  // namespace Veldra::EngineCore
