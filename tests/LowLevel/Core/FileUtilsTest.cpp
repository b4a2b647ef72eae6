/*
 * Exercises the file helpers against a real disk. The name and time checks work on values alone,
 * while the fixture's tests build small trees in a temporary folder with its own writing and
 * reading calls, run one helper on them, then look at the disk again, so a helper is seldom its
 * own witness. Many paths are spelled in a different case from the disk on purpose, because the
 * helpers are expected to find the entry anyway. The last test works on static fields that outlive
 * it.
 */
#include "LowLevel/Core/FileUtils.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "LowLevel/Core/Buffer.h"
#include "Support/TempFolder.h"

using Veldra::EngineCore::Array;
using Veldra::EngineCore::Buffer;
using Veldra::EngineCore::FileUtils;
using Veldra::EngineCore::String;
using Veldra::Testing::TempFolder;

namespace {

using FileTime = FileUtils::FileTime;

// Copies into standard strings so that one comparison checks content, count and order together,
// and a failure prints the whole list.
std::vector<std::string> Names(Array<String> const& names) {
  std::vector<std::string> out;
  for (unsigned int i = 0; i < names.GetCount(); ++i) out.push_back(names[i].GetBuffer());
  return out;
}

String S(std::string const& text) { return String(text.c_str()); }

// GoogleTest builds a new fixture object for each test, so each one starts with its own folder and
// no test sees files left by another.
class FileUtilsTest : public ::testing::Test {
protected:
  // A fatal failure here makes GoogleTest skip the test body, so no helper runs on paths of a
  // folder that could not be made.
  void SetUp() override { ASSERT_TRUE(oFolder.IsValid()); }
  String P(std::string const& relative) const { return S(oFolder.Path(relative)); }
  TempFolder oFolder;
};

// Paths --------------------------------------------------------------------------------------------

TEST(FileUtilsNameTest, ConvertToValidFileNameMakesUrlsAndEnginePathsSystemPaths) {
  struct Case {
    char const* in;
    char const* out;
  };
  Case const cases[] = {
      {"file:///tmp/My%20Games/a/", "/tmp/My Games/a"},
      {"file:///C$/My%20Games/a/", "/C:/My Games/a"},
      {"file://Plugins/Foo/Foo.so", "Plugins/Foo/Foo.so"},
      {"Games\\Level%5fOne\\", "Games/Level_One"},
      {"a%00b", "a%00b"},        // a zero byte is never decoded
      {"a%zzb%4", "a%zzb%4"},    // neither a non-hexadecimal escape nor a cut one
      {"%41%62c", "Abc"},
      {"dir%2F", "dir"},         // the decoded '/' is a trailing one
      {"/", "/"},
      {"a//", "a/"},             // one trailing separator goes
      {"", ""},
  };
  for (Case const& c : cases) {
    // The conversion rewrites its argument in place, so each case needs a string of its own.
    String path(c.in);
    FileUtils::ConvertToValidFileName(path);
    EXPECT_STREQ(path.GetBuffer(), c.out) << c.in;
  }
  String directory("file:///tmp/x/");
  FileUtils::ConvertToValidDirectoryName(directory);
  EXPECT_STREQ(directory.GetBuffer(), "/tmp/x");
}

TEST(FileUtilsNameTest, IsValidFileNameTakesOnlyLettersDigitsAndUnderscore) {
  // An empty name passes because it holds no forbidden character; a caller that needs a name has
  // to test for emptiness itself.
  EXPECT_TRUE(FileUtils::IsValidFileName(String()));
  EXPECT_TRUE(FileUtils::IsValidFileName(String("Level_01")));
  EXPECT_FALSE(FileUtils::IsValidFileName(String("level.dat")));
  EXPECT_FALSE(FileUtils::IsValidFileName(String("a-b")));
  EXPECT_FALSE(FileUtils::IsValidFileName(String("../x")));
  // The byte 0xE9 is negative where char is signed. It must be refused as a non-ASCII character
  // and not be taken for a letter of some locale.
  EXPECT_FALSE(FileUtils::IsValidFileName(String("caf\xe9")));
}

TEST(FileUtilsNameTest, IsContainedRelativePathRefusesNamesThatLeaveTheirFolder) {
  // Only a component that is exactly ".." climbs; "..a", "b.." and "..." are ordinary names and
  // must pass.
  for (char const* pName : {"a.txt", "Plugins/Foo/Contents/a.dll", "a/./b", "..a/b..", "a/...", "a\\b"}) {
    EXPECT_TRUE(FileUtils::IsContainedRelativePath(String(pName))) << pName;
  }
  // "a/.." is refused although it would end at the folder itself. The last entry shows that a
  // backslash separates components too, so "a\..\..\b" is read like "a/../../b".
  for (char const* pName : {"", "/etc/passwd", "\\share", "..", "../a", "a/..", "a/../../b", "a\\..\\..\\b"}) {
    EXPECT_FALSE(FileUtils::IsContainedRelativePath(String(pName))) << pName;
  }
}

// The folder itself and what lies in it, also what does not exist yet; never a sibling whose name
// begins with the folder's, what ".." leaves it for, nor what a link inside points to elsewhere.
TEST_F(FileUtilsTest, IsInsideFolderTakesPathsAsTheDiskResolvesThem) {
  oFolder.Write("app/a.txt", "a");
  oFolder.Write("app2/b.txt", "b");
  oFolder.Write("outside/c.txt", "c");
  // By its text "app/link" lies inside "app", but it resolves to the sibling "outside". A check on
  // the text alone would accept both it and "app/link/c.txt".
  ASSERT_EQ(symlink(oFolder.Path("outside").c_str(), oFolder.Path("app/link").c_str()), 0);
  struct Case {
    char const* pPath;
    bool bInside;
  } const cases[] = {
      {"app", true},           {"app/", true},          {"app/a.txt", true},     {"app/new/deeper", true},
      {"app/./a.txt", true},   {"app2", false},         {"app2/b.txt", false},   {"app/../app2/b.txt", false},
      {"app/new/../../outside", false},                 {"app/link", false},     {"app/link/c.txt", false},
      {"outside", false},
  };
  String const sFolder = P("app");
  // "app/new" does not exist, yet "app/new/../../outside" must still be worked out: the first ".."
  // returns to "app", the second leaves it, and the answer is false.
  for (Case const& c : cases) EXPECT_EQ(FileUtils::IsInsideFolder(P(c.pPath), sFolder), c.bInside) << c.pPath;
  // A folder given with its separator is the same folder; an empty or missing folder holds nothing.
  EXPECT_TRUE(FileUtils::IsInsideFolder(P("app/a.txt"), S(oFolder.Path("app") + "/")));
  EXPECT_FALSE(FileUtils::IsInsideFolder(P("app/a.txt"), String()));
  // The path lies below the folder by its text, but a folder that is not on the disk cannot
  // contain anything.
  EXPECT_FALSE(FileUtils::IsInsideFolder(P("missing/a.txt"), P("missing")));
  EXPECT_FALSE(FileUtils::IsInsideFolder(String(), sFolder));
  // The root holds everything.
  EXPECT_TRUE(FileUtils::IsInsideFolder(P("outside/c.txt"), String("/")));
}

// Times --------------------------------------------------------------------------------------------

FileTime Time(int year, int month, int day, int hour, int minute, int second, int ms = 0, int dow = 0) {
  // Brace initialisation refuses a narrowing conversion from int to a 16-bit field, hence the
  // explicit cast. Values up to 65535 are kept as they are.
  auto u = [](int v) { return static_cast<std::uint16_t>(v); };
  // The record holds the day of the week third, between month and day, whereas this function takes
  // it last so that callers can omit it. Swapping these two would silently shift the dates.
  return {u(year), u(month), u(dow), u(day), u(hour), u(minute), u(second), u(ms)};
}

TEST(FileUtilsTimeTest, CompareFileTimeOrdersByCalendarFieldsIgnoringTheDayOfWeek) {
  FileTime base = Time(2020, 5, 10, 12, 30, 15, 500, 0);
  // The two records differ only in the day of the week, 0 against 3, and must still be equal.
  EXPECT_EQ(FileUtils::CompareFileTime(base, Time(2020, 5, 10, 12, 30, 15, 500, 3)), 0);
  struct Case {
    FileTime later;
  };
  // Each entry raises one field above the base and has no greater value in the fields after it.
  // The first, for instance, has a later year but an earlier month and day, so a comparison that
  // let a lower field outweigh a higher one would fail.
  Case const laterCases[] = {{Time(2021, 1, 1, 0, 0, 0)},        {Time(2020, 6, 1, 0, 0, 0)},
                             {Time(2020, 5, 11, 0, 0, 0)},       {Time(2020, 5, 10, 13, 0, 0)},
                             {Time(2020, 5, 10, 12, 31, 0)},     {Time(2020, 5, 10, 12, 30, 16)},
                             {Time(2020, 5, 10, 12, 30, 15, 501)}};
  for (Case const& c : laterCases) {
    // The result is exactly 1 or -1, not just any positive or negative number.
    EXPECT_EQ(FileUtils::CompareFileTime(c.later, base), 1);
    EXPECT_EQ(FileUtils::CompareFileTime(base, c.later), -1);
  }
}

TEST(FileUtilsTimeTest, CompareFileTimeWithToleranceLetsTheFirstFieldOutsideItDecide) {
  FileTime tolerance = Time(0, 0, 0, 0, 0, 2, 999);
  FileTime a = Time(2020, 5, 10, 12, 30, 15, 0);
  // Fields are compared one by one, not as a total: 15 and 13 seconds differ by 2, which is
  // allowed, then 0 and 900 milliseconds differ by 900, within 999, so the result is 0. Against 18
  // seconds the difference of 3 decides, and a differing minute decides at once because its
  // tolerance is 0.
  EXPECT_EQ(FileUtils::CompareFileTime(a, Time(2020, 5, 10, 12, 30, 13, 900), tolerance), 0);
  EXPECT_EQ(FileUtils::CompareFileTime(a, Time(2020, 5, 10, 12, 30, 17, 0), tolerance), 0);
  EXPECT_EQ(FileUtils::CompareFileTime(a, Time(2020, 5, 10, 12, 30, 18, 0), tolerance), -1);
  EXPECT_EQ(FileUtils::CompareFileTime(a, Time(2020, 5, 10, 12, 29, 15, 0), tolerance), 1);
  // The seconds are within their tolerance, so the milliseconds decide, with theirs.
  EXPECT_EQ(FileUtils::CompareFileTime(Time(2020, 1, 1, 0, 0, 1, 0), Time(2020, 1, 1, 0, 0, 0, 0),
                                       Time(0, 0, 0, 0, 0, 1, 0)),
            0);
}

TEST(FileUtilsTimeTest, DeltaFileTimeCountsCalendarSeconds) {
  struct Case {
    FileTime a, b;
    int seconds;
  };
  // The difference is the first time minus the second in whole seconds, so 999 milliseconds count
  // as 0. The span of 65535 years is far beyond an int and must stop at its limits instead of
  // wrapping. The lower limit is written as a subtraction because 0x80000000 does not fit in an
  // int literal.
  Case const cases[] = {
      {Time(2020, 5, 10, 10, 0, 0), Time(2020, 5, 10, 9, 59, 30), 30},
      {Time(2020, 5, 11, 8, 0, 0), Time(2020, 5, 10, 8, 0, 0), 86400},
      {Time(2020, 5, 10, 8, 0, 0), Time(2020, 5, 11, 8, 0, 0), -86400},
      {Time(2023, 3, 1, 0, 0, 0), Time(2023, 2, 28, 0, 0, 0), 86400},       // across a month's end
      {Time(2024, 3, 1, 0, 0, 0), Time(2024, 2, 28, 0, 0, 0), 2 * 86400},   // a leap day
      {Time(2021, 1, 1, 0, 0, 0), Time(2020, 1, 1, 0, 0, 0), 366 * 86400},  // a leap year
      {Time(2020, 1, 1, 0, 0, 0, 999), Time(2020, 1, 1, 0, 0, 0, 0), 0},
      {Time(65535, 12, 31, 0, 0, 0), Time(0, 1, 1, 0, 0, 0), 0x7FFFFFFF},  // limited to int
      {Time(0, 1, 1, 0, 0, 0), Time(65535, 12, 31, 0, 0, 0), -0x7FFFFFFF - 1},
  };
  for (Case const& c : cases) EXPECT_EQ(FileUtils::DeltaFileTime(c.a, c.b), c.seconds);
  // A zeroed record (month 0) still gives a defined answer: the December before.
  EXPECT_EQ(FileUtils::DeltaFileTime(Time(2020, 0, 1, 0, 0, 0), Time(2019, 12, 1, 0, 0, 0)), 0);
}

TEST_F(FileUtilsTest, DeltaFileTimeFromNowOfAFreshFileIsNearZeroInAnyTimeZone) {
  char const* previous = getenv("TZ");
  // A copy is needed because the pointer from getenv may no longer be valid once setenv has
  // changed the variable.
  std::string saved = previous ? previous : "";
  // In POSIX notation the sign counts westwards, so "JST-9" is nine hours ahead of UTC. If the
  // file's time and the current time were taken in different zones, the delta would be off by
  // 32400 seconds.
  setenv("TZ", "JST-9", 1);
  tzset();
  oFolder.Write("fresh", "x");
  FileTime written;
  ASSERT_TRUE(FileUtils::GetFileLastWriteTime(P("fresh"), written));
  // Taken while the changed zone is still in force; the expectations wait until the old one is
  // back, so their outcome cannot affect other tests.
  int delta = FileUtils::DeltaFileTimeFromNow(written);
  if (previous) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
  // The delta is the file's time minus now, so it falls below zero as time passes. The range
  // allows a slow run of up to a minute and one second in the other direction.
  EXPECT_LE(delta, 1);
  EXPECT_GE(delta, -60);
}

// Files --------------------------------------------------------------------------------------------

TEST_F(FileUtilsTest, EveryOperationRefusesAnEmptyPath) {
  // The existing file serves as the good half of each copy, so that a refusal can only come from
  // the empty half.
  String empty, file = P("file");
  oFolder.Write("file", "x");
  unsigned int size = 0;
  FileTime time;
  Array<String> names;
  EXPECT_FALSE(FileUtils::FileExists(empty));
  EXPECT_FALSE(FileUtils::CopyFileA(empty, file, false));
  EXPECT_FALSE(FileUtils::CopyFileA(file, empty, false));
  EXPECT_FALSE(FileUtils::DeleteFileA(empty));
  EXPECT_FALSE(FileUtils::GetFileSize(empty, size));
  EXPECT_FALSE(FileUtils::ComputeFileCrc32(empty, size));
  Buffer data;
  EXPECT_FALSE(FileUtils::LoadFileBuffer(FileUtils::kPoolDefault, empty, data));
  EXPECT_FALSE(FileUtils::GetFileLastWriteTime(empty, time));
  EXPECT_FALSE(FileUtils::FindFiles(empty, names));
  EXPECT_FALSE(FileUtils::FindDirectories(empty, names));
  EXPECT_FALSE(FileUtils::DirectoryExists(empty));
  EXPECT_FALSE(FileUtils::CreateDirectoryA(empty));
  EXPECT_FALSE(FileUtils::DeleteDirectory(empty, true));
  EXPECT_FALSE(FileUtils::CopyDirectoryContent(empty, S(oFolder.Root()), false));
  EXPECT_FALSE(FileUtils::GetDirectorySize(FileUtils::kPoolDefault, empty, size));
  EXPECT_FALSE(FileUtils::FindFilesInDirectory(FileUtils::kPoolDefault, empty, String("*"), true, names));
  // A refused search must leave the list as it was, and a refused copy or deletion must not touch
  // the file.
  EXPECT_EQ(names.GetCount(), 0u);
  EXPECT_TRUE(oFolder.Exists("file"));
}

TEST_F(FileUtilsTest, FileOperationsCopyDeleteAndMeasure) {
  oFolder.Write("Data/Level.bin", "0123456789");
  oFolder.MakeFolder("Data/Sub");
  EXPECT_TRUE(FileUtils::FileExists(P("data/level.BIN")));
  // A folder counts as existing here, although it has no file size below and DeleteFileA refuses
  // it.
  EXPECT_TRUE(FileUtils::FileExists(P("Data/Sub")));
  EXPECT_FALSE(FileUtils::FileExists(P("Data/Other.bin")));

  unsigned int size = 0;
  EXPECT_TRUE(FileUtils::GetFileSize(P("Data/Level.bin"), size));
  EXPECT_EQ(size, 10u);
  EXPECT_FALSE(FileUtils::GetFileSize(P("Data/Sub"), size));

  // With true as the last argument the copy succeeds only while the target does not exist; the
  // same call fails further down and leaves the changed text alone.
  EXPECT_TRUE(FileUtils::CopyFileA(P("Data/Level.bin"), P("Data/Copy.bin"), true));
  EXPECT_EQ(oFolder.Read("Data/Copy.bin"), "0123456789");
  oFolder.Write("Data/Copy.bin", "changed");
  EXPECT_FALSE(FileUtils::CopyFileA(P("Data/Level.bin"), P("Data/Copy.bin"), true));
  EXPECT_EQ(oFolder.Read("Data/Copy.bin"), "changed");
  // The differently cased target must be matched to the existing "Copy.bin" and overwrite it.
  // Reading back the original spelling shows that no second file took the data.
  EXPECT_TRUE(FileUtils::CopyFileA(P("Data/Level.bin"), P("data/COPY.bin"), false));
  EXPECT_EQ(oFolder.Read("Data/Copy.bin"), "0123456789");

  EXPECT_FALSE(FileUtils::DeleteFileA(P("Data/Sub")));
  EXPECT_TRUE(FileUtils::DeleteFileA(P("Data/copy.bin")));
  EXPECT_FALSE(oFolder.Exists("Data/Copy.bin"));
  // The file is already gone, and deleting a missing file is a failure, not a success without
  // effect.
  EXPECT_FALSE(FileUtils::DeleteFileA(P("Data/Copy.bin")));
}

TEST_F(FileUtilsTest, FileTimesComeFromTheFileAndCompareAsWritten) {
  oFolder.Write("older", "a");
  oFolder.Write("newer", "b");
  // The first entry is the access time and the second the modification time; both are set so that
  // neither depends on when the test runs.
  timespec times[2] = {{1600000000, 0}, {1600000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, oFolder.Path("older").c_str(), times, 0), 0);
  times[0].tv_sec = times[1].tv_sec = 1600000090;
  ASSERT_EQ(utimensat(AT_FDCWD, oFolder.Path("newer").c_str(), times, 0), 0);

  FileTime older, newer, access, creation;
  ASSERT_TRUE(FileUtils::GetFileLastWriteTime(P("older"), older));
  ASSERT_TRUE(FileUtils::GetFileLastWriteTime(P("NEWER"), newer));
  ASSERT_TRUE(FileUtils::GetFileLastAccessTime(P("older"), access));
  // Only the success of the call is checked, as utimensat offers no way to set a creation time.
  ASSERT_TRUE(FileUtils::GetFileCreationTime(P("older"), creation));
  // 2020-09-13 12:26:40 UTC, a Sunday.
  EXPECT_EQ(older.iYear, 2020);
  EXPECT_EQ(older.iMonth, 9);
  EXPECT_EQ(older.iDay, 13);
  // Sunday is day 0, while months count from 1.
  EXPECT_EQ(older.iDayOfWeek, 0);
  EXPECT_EQ(older.iHour, 12);
  EXPECT_EQ(older.iMinute, 26);
  EXPECT_EQ(older.iSecond, 40);
  EXPECT_EQ(FileUtils::CompareFileTime(access, older), 0);
  EXPECT_EQ(FileUtils::CompareFileTime(newer, older), 1);
  EXPECT_EQ(FileUtils::DeltaFileTime(newer, older), 90);
  // 90 seconds after 12:26:40 is 12:28:10. The minutes differ by 2 and the seconds by 30, both
  // within the tolerance of 2 and 59, so the times count as equal.
  EXPECT_EQ(FileUtils::CompareFileTime(older, newer, Time(0, 0, 0, 0, 2, 59)), 0);

  oFolder.MakeFolder("folder");
  // A folder has a modification time on the disk, but these calls answer for files only.
  EXPECT_FALSE(FileUtils::GetFileLastWriteTime(P("folder"), older));
  EXPECT_FALSE(FileUtils::GetFileCreationTime(P("missing"), older));
}

TEST_F(FileUtilsTest, WholeFilesAreSavedLoadedAndChecksummed) {
  Buffer data;
  // The size of 9 leaves out the terminating zero, so the file and the checksum cover the digits
  // alone.
  ASSERT_TRUE(data.AddData(9, "123456789"));
  oFolder.MakeFolder("Saves");
  // The file is new but its folder is not: "saves" must be matched to "Saves", while the new file
  // keeps the spelling it was given.
  EXPECT_TRUE(FileUtils::SaveFileBuffer(FileUtils::kPoolDefault, P("saves/Slot.bin"), data));
  EXPECT_EQ(oFolder.Read("Saves/Slot.bin"), "123456789");

  Buffer loaded;
  EXPECT_TRUE(FileUtils::LoadFileBuffer(FileUtils::kPoolDefault, P("SAVES/slot.BIN"), loaded));
  // Stops the test on a wrong size, since the comparison below reads nine bytes.
  ASSERT_EQ(loaded.GetDataSize(), 9u);
  EXPECT_EQ(std::memcmp(loaded.GetDataAt(0), "123456789", 9), 0);
  EXPECT_FALSE(FileUtils::LoadFileBuffer(FileUtils::kPoolDefault, P("Saves/Missing.bin"), loaded));
  // Saving does not create a missing parent folder.
  EXPECT_FALSE(FileUtils::SaveFileBuffer(FileUtils::kPoolDefault, P("NoFolder/Slot.bin"), data));
  EXPECT_FALSE(FileUtils::SaveFileBuffer(FileUtils::kPoolDefault, String(), data));

  unsigned int crc = 0;
  EXPECT_TRUE(FileUtils::ComputeFileCrc32(P("Saves/slot.bin"), crc));
  // The well-known check value of the standard CRC-32 for the text "123456789".
  EXPECT_EQ(crc, 0xCBF43926u);
  oFolder.Write("Saves/Empty.bin", "");
  // A value other than the expected 0, so that a call which reports success without writing its
  // result is caught.
  crc = 1;
  EXPECT_TRUE(FileUtils::ComputeFileCrc32(P("Saves/Empty.bin"), crc));
  EXPECT_EQ(crc, 0u);
  EXPECT_FALSE(FileUtils::ComputeFileCrc32(P("Saves"), crc));
  EXPECT_FALSE(FileUtils::ComputeFileCrc32(P("Saves/Missing.bin"), crc));
}

// Searches -----------------------------------------------------------------------------------------

TEST_F(FileUtilsTest, FindFilesAppendsBareNamesOfFilesOnly) {
  oFolder.Write("Textures/b.tga", "");
  oFolder.Write("Textures/A.TGA", "");
  oFolder.Write("Textures/c.dds", "");
  oFolder.MakeFolder("Textures/Folder.tga");
  Array<String> names;
  // An entry put in beforehand shows that the search appends and does not clear the list.
  names.Add(String("kept"));
  EXPECT_TRUE(FileUtils::FindFiles(P("textures/*.tga"), names));
  // "Folder.tga" fits the pattern but is a folder, so it is left out. "A.TGA" fits because the
  // pattern ignores case.
  EXPECT_EQ(Names(names), (std::vector<std::string>{"kept", "A.TGA", "b.tga"}));

  Array<String> folders;
  // The only match is a folder, so the answer is false: the result tells whether a file was found,
  // and a missing folder gives the same answer as no match.
  EXPECT_FALSE(FileUtils::FindFiles(P("Textures/Folder.*"), folders));
  EXPECT_FALSE(FileUtils::FindFiles(P("Textures/*.png"), folders));
  EXPECT_FALSE(FileUtils::FindFiles(P("Missing/*"), folders));
  EXPECT_EQ(folders.GetCount(), 0u);
}

TEST_F(FileUtilsTest, FindDirectoriesAppendsSubFolderNames) {
  oFolder.MakeFolder("Games/Beta");
  oFolder.MakeFolder("Games/alpha/inner");
  oFolder.Write("Games/file", "");
  Array<String> names;
  EXPECT_TRUE(FileUtils::FindDirectories(P("games"), names));
  // The order ignores case; by byte value "Beta" would come first. "inner" is absent because the
  // search goes only one level down.
  EXPECT_EQ(Names(names), (std::vector<std::string>{"alpha", "Beta"}));
  Array<String> none;
  // An existing folder without subfolders also gives false, so a caller cannot tell it from a
  // missing one.
  EXPECT_FALSE(FileUtils::FindDirectories(P("Games/Beta"), none));
  EXPECT_FALSE(FileUtils::FindDirectories(P("Missing"), none));
  EXPECT_FALSE(FileUtils::FindDirectories(P("Games/file"), none));
  EXPECT_EQ(none.GetCount(), 0u);
}

TEST_F(FileUtilsTest, FindFilesInDirectoryGivesFullPathsAndSearchesMatchingFoldersWhenRecursive) {
  oFolder.Write("Save/a.sav", "");
  oFolder.Write("Save/b.txt", "");
  oFolder.Write("Save/old.sav/c.sav", "");
  oFolder.Write("Save/old.sav/d.txt", "");
  oFolder.Write("Save/other/e.sav", "");  // its folder does not match the pattern
  oFolder.Write("Outside.sav", "");
  String folder = P("Save");
  Array<String> names;
  EXPECT_TRUE(FileUtils::FindFilesInDirectory(FileUtils::kPoolDefault, folder, String("*.sav"), true, names));
  // The pattern applies to folders as well: "old.sav" is entered and yields "c.sav", while "other"
  // is not, so "e.sav" is never found.
  EXPECT_EQ(Names(names), (std::vector<std::string>{oFolder.Path("Save/a.sav"), oFolder.Path("Save/old.sav/c.sav")}));

  Array<String> flat;
  EXPECT_TRUE(FileUtils::FindFilesInDirectory(FileUtils::kPoolDefault, folder, String("*.sav"), false, flat));
  // Without recursion the matching folder is not entered but listed itself, next to the files.
  EXPECT_EQ(Names(flat), (std::vector<std::string>{oFolder.Path("Save/a.sav"), oFolder.Path("Save/old.sav")}));

  // The pattern never reaches past the folder.
  Array<String> escaped;
  // "Outside.sav" lies beside the folder and would be found if the pattern were joined to the path
  // as it stands. Unlike FindFiles, this search returns true when it finds nothing, and false when
  // the folder is missing.
  EXPECT_TRUE(FileUtils::FindFilesInDirectory(FileUtils::kPoolDefault, folder, String("../*.sav"), true, escaped));
  EXPECT_TRUE(FileUtils::FindFilesInDirectory(FileUtils::kPoolDefault, folder, String(".."), true, escaped));
  EXPECT_EQ(escaped.GetCount(), 0u);
  EXPECT_FALSE(FileUtils::FindFilesInDirectory(FileUtils::kPoolDefault, P("Missing"), String("*"), true, escaped));
}

// Folders ------------------------------------------------------------------------------------------

TEST_F(FileUtilsTest, CreateDirectoryMakesEveryMissingFolderAndAnswersWhetherItExists) {
  oFolder.MakeFolder("Work");
  // The first component must be matched to the existing "Work", and only the two below it are
  // created. Otherwise a second tree named "work" would appear, which the check two lines on rules
  // out.
  EXPECT_TRUE(FileUtils::CreateDirectoryA(P("work/Cache/Games/")));
  EXPECT_TRUE(oFolder.Exists("Work/Cache/Games"));
  EXPECT_FALSE(oFolder.Exists("work"));
  EXPECT_TRUE(FileUtils::DirectoryExists(P("WORK/cache")));
  // An existing folder is a success, so callers need not look for it first.
  EXPECT_TRUE(FileUtils::CreateDirectoryA(P("Work/Cache")));
  EXPECT_TRUE(FileUtils::CreateDirectoryA(FileUtils::kPoolDefault, P("Work/Cache/Other")));
  EXPECT_TRUE(FileUtils::DirectoryExists(FileUtils::kPoolDefault, P("Work/Cache/Other")));

  // A file in the way is no folder.
  oFolder.Write("Work/file", "x");
  EXPECT_FALSE(FileUtils::DirectoryExists(P("Work/file")));
  EXPECT_FALSE(FileUtils::CreateDirectoryA(P("Work/file")));
  EXPECT_FALSE(FileUtils::CreateDirectoryA(P("Work/file/below")));
  EXPECT_EQ(oFolder.Read("Work/file"), "x");

  // The 60 components add 1010 characters to "Deep", so with the temporary folder's own path the
  // total passes 1024. This fails if a path is built in a fixed buffer of that size.
  std::string longPath = "Deep";
  for (int i = 0; i < 60; ++i) longPath += "/folder_number_" + std::to_string(i);
  EXPECT_GT(oFolder.Path(longPath).size(), 1024u);
  EXPECT_TRUE(FileUtils::CreateDirectoryA(P(longPath)));
  EXPECT_TRUE(oFolder.Exists(longPath));
}

TEST_F(FileUtilsTest, DeleteDirectoryRemovesATreeButNeverFollowsLinks) {
  oFolder.Write("Tree/a", "a");
  oFolder.Write("Tree/Sub/b", "b");
  oFolder.Write("Tree/Sub/Deeper/c", "c");
  oFolder.Write("Kept/precious", "p");
  // The link sits two levels down, so the recursive part of the deletion is what meets it. The
  // link must be removed itself, with the folder behind it left untouched.
  ASSERT_EQ(symlink(oFolder.Path("Kept").c_str(), oFolder.Path("Tree/Sub/link").c_str()), 0);

  // Without recursion a folder that is not empty is refused as a whole, and its files stay.
  EXPECT_FALSE(FileUtils::DeleteDirectory(P("Tree"), false));
  EXPECT_TRUE(oFolder.Exists("Tree/a"));
  EXPECT_TRUE(FileUtils::DeleteDirectory(P("tree"), true));
  EXPECT_FALSE(oFolder.Exists("Tree"));
  EXPECT_EQ(oFolder.Read("Kept/precious"), "p");

  oFolder.MakeFolder("Empty");
  EXPECT_TRUE(FileUtils::DeleteDirectory(FileUtils::kPoolDefault, P("Empty"), false));
  // The folder was removed by the line before, and a missing folder is reported as a failure even
  // with recursion.
  EXPECT_FALSE(FileUtils::DeleteDirectory(P("Empty"), true));
}

TEST_F(FileUtilsTest, CopyDirectoryContentCopiesTheTreeIntoAnExistingFolder) {
  oFolder.Write("From/a", "a");
  oFolder.Write("From/Sub/b", "b");
  oFolder.Write("From/Sub/Deeper/c", "c");
  oFolder.Write("To/a", "old a");
  // "To/Sub" is already there and "To/Sub/Deeper" is not, so one copy has to both merge into a
  // folder and create one.
  oFolder.MakeFolder("To/Sub");
  // Files kept because they already exist do not count as failures, so the result is still true.
  EXPECT_TRUE(FileUtils::CopyDirectoryContent(P("From"), P("To"), true));
  EXPECT_EQ(oFolder.Read("To/a"), "old a");  // left alone when asked to
  EXPECT_EQ(oFolder.Read("To/Sub/b"), "b");
  EXPECT_EQ(oFolder.Read("To/Sub/Deeper/c"), "c");
  EXPECT_TRUE(FileUtils::CopyDirectoryContent(P("From"), P("To"), false));
  EXPECT_EQ(oFolder.Read("To/a"), "a");

  // The target folder must exist beforehand; the copy does not create it.
  EXPECT_FALSE(FileUtils::CopyDirectoryContent(P("From"), P("Missing"), false));
  EXPECT_FALSE(FileUtils::CopyDirectoryContent(P("Missing"), P("To"), false));
  EXPECT_FALSE(oFolder.Exists("Missing"));
}

TEST_F(FileUtilsTest, CopyDirectoryContentOntoItselfOrIntoItselfCopiesNothing) {
  oFolder.Write("Folder/a", "a");
  oFolder.MakeFolder("Folder/Inside");
  EXPECT_TRUE(FileUtils::CopyDirectoryContent(P("Folder"), P("Folder"), false));
  // "folder/Inside/.." is the source itself under another spelling, so comparing the two texts
  // would not reveal it. Copying onto itself is a success with nothing to do.
  EXPECT_TRUE(FileUtils::CopyDirectoryContent(P("Folder"), P("folder/Inside/.."), false));
  // A target inside the source would receive copies of itself without end.
  EXPECT_FALSE(FileUtils::CopyDirectoryContent(P("Folder"), P("Folder/Inside"), false));
  EXPECT_FALSE(oFolder.Exists("Folder/Inside/a"));
  EXPECT_FALSE(oFolder.Exists("Folder/Inside/Inside"));
  Array<String> names;
  EXPECT_TRUE(FileUtils::FindFiles(P("Folder/*"), names));
  // The one file must still be there after the three calls, without a second copy next to it.
  EXPECT_EQ(Names(names), (std::vector<std::string>{"a"}));
}

TEST_F(FileUtilsTest, CopyDirectoryContentReportsFilesThatCouldNotBeCopied) {
  oFolder.Write("From/a", "a");
  oFolder.Write("From/Sub/b", "b");
  // Opening a pipe for reading waits for a writer, so the copy has to recognise it by its type
  // before opening it, or the test would hang.
  ASSERT_EQ(mkfifo(oFolder.Path("From/Sub/pipe").c_str(), 0600), 0);  // no file to copy
  oFolder.MakeFolder("To");
  EXPECT_FALSE(FileUtils::CopyDirectoryContent(P("From"), P("To"), false));
  // The rest is still copied.
  EXPECT_EQ(oFolder.Read("To/a"), "a");
  // "b" shares its folder with the pipe, which shows that a failure is remembered for the result
  // but does not end the copying.
  EXPECT_EQ(oFolder.Read("To/Sub/b"), "b");
  EXPECT_FALSE(oFolder.Exists("To/Sub/pipe"));
}

TEST_F(FileUtilsTest, GetDirectorySizeSumsEveryFileBelow) {
  oFolder.Write("Sized/a", "12345");
  oFolder.Write("Sized/Sub/b", "123");
  oFolder.Write("Sized/Sub/Deeper/c", "1");
  oFolder.MakeFolder("Sized/Empty");
  // Starts at 99 so that adding to the old value would show: the sum must be 5 + 3 + 1 = 9, and
  // the empty folder afterwards must bring it back to 0.
  unsigned int size = 99;
  EXPECT_TRUE(FileUtils::GetDirectorySize(FileUtils::kPoolDefault, P("sized"), size));
  EXPECT_EQ(size, 9u);
  EXPECT_TRUE(FileUtils::GetDirectorySize(FileUtils::kPoolDefault, P("Sized/Empty"), size));
  EXPECT_EQ(size, 0u);
  EXPECT_FALSE(FileUtils::GetDirectorySize(FileUtils::kPoolDefault, P("Sized/a"), size));
}

// Persistent pool ----------------------------------------------------------------------------------

TEST(FileUtilsPersistentPoolTest, HooksAnswerWithoutAServiceAndTextsAreCutToTheirArrays) {
  // With no service behind them the checks answer yes, so callers that ask first can go on, while
  // the manager reports that it is absent and cannot be started.
  EXPECT_TRUE(FileUtils::CheckPersistentPoolDevice());
  EXPECT_TRUE(FileUtils::CheckPersistentPoolStorageSpace(String("save")));
  EXPECT_TRUE(FileUtils::CheckPersistentPoolStorageWriteAccess());
  EXPECT_TRUE(FileUtils::CheckPersistentPoolFileExistence(String("save")));
  EXPECT_TRUE(FileUtils::CheckPersistentPoolFileValidity(String("save")));
  EXPECT_FALSE(FileUtils::HasPersistentPoolManager());
  EXPECT_FALSE(FileUtils::StartPersistentPoolManager());
  // Has no result to check; the call is here because it must be harmless when no manager runs.
  FileUtils::UpdatePersistentPoolManager();
  EXPECT_FALSE(FileUtils::IsPersistentPoolManagerRunning());

  EXPECT_TRUE(FileUtils::SetPersistentPoolProductID("ABCDEFGHIJKLMNOPQRST"));
  // Of the 20 characters the first 16 are compared by bytes, which assumes no terminating zero
  // after them. The setter returns true even though the text was cut.
  EXPECT_EQ(std::memcmp(FileUtils::aPersistentPoolProductID, "ABCDEFGHIJKLMNOP", 16), 0);
  EXPECT_TRUE(FileUtils::SetPersistentPoolProductID("short"));
  // The shorter text must end with its own zero, or the rest of the previous one would show as
  // "shortFGHIJKLMNOP".
  EXPECT_STREQ(FileUtils::aPersistentPoolProductID, "short");
  EXPECT_TRUE(FileUtils::SetPersistentPoolProductName("Product"));
  EXPECT_STREQ(FileUtils::aPersistentPoolProductName, "Product");
  EXPECT_TRUE(FileUtils::SetPersistentPoolSavedataTitle("Title"));
  EXPECT_STREQ(FileUtils::aPersistentPoolSavedataTitle, "Title");
  EXPECT_TRUE(FileUtils::SetPersistentPoolSavedataDetails("Details"));
  EXPECT_STREQ(FileUtils::aPersistentPoolSavedataDetails, "Details");
  EXPECT_TRUE(FileUtils::SetPersistentPoolProductParentalLevel(12));
  EXPECT_EQ(FileUtils::iPersistentPoolProductParentalLevel, 12);
}

}  // namespace
