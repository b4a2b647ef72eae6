/*
 * Exercises the file layer on real files in a temporary folder: lookup that ignores letter case,
 * wildcard search, copying, size and time queries, deletion, links and unique folders. The fixture
 * gives each test its own folder, and a helper stamps fixed times so that expected values can be
 * written as numbers. Results are often checked through stat or the folder's own reader instead of
 * the layer under test. Many calls get a path in the wrong case on purpose, which tests the lookup
 * along with the operation.
 */
#include "Platform/FileSystem.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Support/TempFolder.h"

using Veldra::Platform::FileSystem;
using Veldra::Testing::TempFolder;

namespace {

// Keeps the order of the entries, so comparing the result checks the sorting as well as the
// matches.
std::vector<std::string> Names(std::vector<FileSystem::Entry> const& entries) {
  std::vector<std::string> names;
  for (FileSystem::Entry const& entry : entries) names.push_back(entry.sName);
  return names;
}

std::string Resolve(std::string const& path) { return FileSystem::ResolvePath(path.c_str()); }

// Sets the access time and the write time to the same instant; the touch and calendar tests rely
// on both. A failed assertion here leaves only this helper, and the calling test runs on with the
// failure recorded.
void SetWriteTime(std::string const& path, time_t seconds, long nanoseconds) {
  timespec times[2];
  times[0].tv_sec = seconds;
  times[0].tv_nsec = nanoseconds;
  times[1] = times[0];
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// GoogleTest builds a new fixture object for each test, so no test sees another's files. A fatal
// failure in SetUp keeps the test body from running without a folder.
class FileSystemTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(oFolder.IsValid()); }
  TempFolder oFolder;
};

TEST_F(FileSystemTest, ResolvePathForgivesLetterCaseAndKeepsMissingPartsAsGiven) {
  oFolder.Write("Data/Textures/Stone.tga", "x");
  EXPECT_EQ(Resolve(oFolder.Path("Data/Textures/Stone.tga")), oFolder.Path("Data/Textures/Stone.tga"));
  EXPECT_EQ(Resolve(oFolder.Path("data/TEXTURES/stone.TGA")), oFolder.Path("Data/Textures/Stone.tga"));
  // From the first part without a match on, the path stays as given.
  EXPECT_EQ(Resolve(oFolder.Path("DATA/Meshes/Rock.msh")), oFolder.Path("Data/Meshes/Rock.msh"));
  // Only the names are corrected: the doubled slash and the one at the end come back as given.
  EXPECT_EQ(Resolve(oFolder.Path("data//textures/")), oFolder.Path("Data//Textures/"));
  EXPECT_TRUE(FileSystem::Exists(oFolder.Path("DATA/textures/STONE.tga").c_str()));
  // A name that is merely the beginning of an entry is no match.
  EXPECT_FALSE(FileSystem::Exists(oFolder.Path("Data/Textures/Stone.tg").c_str()));
}

TEST_F(FileSystemTest, ResolvePathPrefersTheExactSpelling) {
  // The three names differ in case alone, so the disk must tell cases apart. Capitals sort before
  // small letters in bytes, which gives README, Readme, readme.
  oFolder.Write("readme", "lower");
  oFolder.Write("README", "upper");
  oFolder.Write("Readme", "mixed");
  EXPECT_EQ(Resolve(oFolder.Path("Readme")), oFolder.Path("Readme"));
  // Without an exact entry, the first case-blind match in byte order.
  EXPECT_EQ(Resolve(oFolder.Path("ReadMe")), oFolder.Path("README"));
}

TEST(FileSystemWildcardTest, MatchesAsTheFolderSearchDoes) {
  struct Case {
    char const* pattern;
    char const* name;
    bool match;
  };
  // The pattern must cover the whole name, and case is ignored. "*.*" also takes names without a
  // dot, as does the ".*" ending "Level_*.*". Brackets are ordinary characters, not a set.
  Case const cases[] = {
      {"*.txt", "notes.TXT", true},   {"*.txt", "notes.txt.bak", false}, {"a?c", "abc", true},
      {"a?c", "ac", false},           {"*", "anything", true},           {"*.*", "README", true},
      {"*.*", "a.b", true},           {"Level_*.*", "level_2", true},    {"*.b", "a.b.b", true},
      {"a*b*c", "aXXbYYc", true},     {"a*b*c", "aXXcYYb", false},       {"", "a", false},
      {"data.bin", "DATA.BIN", true}, {"[ab]", "a", false},              {"[ab]", "[AB]", true},
  };
  for (Case const& c : cases) {
    EXPECT_EQ(FileSystem::MatchWildcard(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
  }
  // Many stars against a long name that never matches: answered without runaway backtracking.
  std::string name(4000, 'a');
  // The name has no b, so the match can only fail at the last part. Retrying every way to place
  // the ten a's before it would take a number of steps that grows with the tenth power of the
  // length.
  EXPECT_FALSE(FileSystem::MatchWildcard("*a*a*a*a*a*a*a*a*a*a*b", name.c_str()));
}

TEST_F(FileSystemTest, FindListsMatchesInCaseBlindOrderWithKindAndSize) {
  oFolder.Write("Find/b.txt", "bb");
  oFolder.Write("Find/A.txt", "a");
  oFolder.Write("Find/c.dat", "ccc");
  oFolder.MakeFolder("Find/D.txt");
  std::vector<FileSystem::Entry> matches;
  ASSERT_TRUE(FileSystem::Find(oFolder.Path("find/*.TXT").c_str(), matches));
  // Plain byte order would put D.txt before b.txt. The folder is listed among the files, and c.dat
  // drops out by its ending.
  EXPECT_EQ(Names(matches), (std::vector<std::string>{"A.txt", "b.txt", "D.txt"}));
  EXPECT_EQ(matches[1].iSize, 2u);
  EXPECT_FALSE(matches[1].bDirectory);
  EXPECT_TRUE(matches[2].bDirectory);
  // What a file takes on the disk and when it was last written, as the disk tells them; a folder none.
  struct stat oStat {};
  ASSERT_EQ(stat(oFolder.Path("Find/b.txt").c_str(), &oStat), 0);
  // st_blocks counts units of 512 bytes, whatever block size the file system uses.
  EXPECT_EQ(matches[1].iDiskBytes, std::uint64_t(oStat.st_blocks) * 512u);
  EXPECT_EQ(matches[1].iLastWrite, std::int64_t(oStat.st_mtim.tv_sec) * 1000000000 + oStat.st_mtim.tv_nsec);
  SetWriteTime(oFolder.Path("Find/b.txt"), 1000000000, 123456789);
  matches.clear();
  ASSERT_TRUE(FileSystem::Find(oFolder.Path("find/*.TXT").c_str(), matches));
  // Nanoseconds since 1970 in one integer: 1000000000 s times 10^9, plus 123456789. A double could
  // not hold all these digits.
  EXPECT_EQ(matches[1].iLastWrite, 1000000000123456789LL);
  EXPECT_EQ(matches[2].iDiskBytes, 0u);
  EXPECT_EQ(matches[2].iLastWrite, 0);

  std::vector<FileSystem::Entry> none;
  // A missing folder is a failure, whereas a folder without matches, as below, is a success with
  // an empty list.
  EXPECT_FALSE(FileSystem::Find(oFolder.Path("Missing/*").c_str(), none));
  // A name pattern is matched inside its folder only.
  EXPECT_TRUE(FileSystem::Find(oFolder.Path("Find").c_str(), "../*", none));
  EXPECT_TRUE(none.empty());
}

TEST_F(FileSystemTest, CopyFileKeepsContentPermissionsAndWriteTime) {
  // The length is passed because the text has a zero byte inside; without it the string would end
  // after the first letter.
  oFolder.Write("source.bin", std::string("a\0b", 3));
  chmod(oFolder.Path("source.bin").c_str(), 0640);
  SetWriteTime(oFolder.Path("source.bin"), 1600000000, 0);
  ASSERT_TRUE(FileSystem::CopyFile(oFolder.Path("SOURCE.bin").c_str(), oFolder.Path("target.bin").c_str(), false));
  EXPECT_EQ(oFolder.Read("target.bin"), std::string("a\0b", 3));
  struct stat st;
  ASSERT_EQ(stat(oFolder.Path("target.bin").c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(st.st_mtim.tv_sec, 1600000000);
}

TEST_F(FileSystemTest, CopyFileNeverDamagesTheTarget) {
  oFolder.Write("source", "new");
  oFolder.Write("target", "old");
  // An existing target is left alone when asked to.
  EXPECT_FALSE(FileSystem::CopyFile(oFolder.Path("source").c_str(), oFolder.Path("target").c_str(), true));
  EXPECT_EQ(oFolder.Read("target"), "old");
  // A source that cannot be read leaves the target as it was.
  EXPECT_FALSE(FileSystem::CopyFile(oFolder.Path("missing").c_str(), oFolder.Path("target").c_str(), false));
  EXPECT_EQ(oFolder.Read("target"), "old");
  // A file copied onto itself keeps its content.
  EXPECT_TRUE(FileSystem::CopyFile(oFolder.Path("target").c_str(), oFolder.Path("target").c_str(), false));
  EXPECT_EQ(oFolder.Read("target"), "old");
  // Folders are neither copied nor overwritten.
  oFolder.MakeFolder("folder");
  EXPECT_FALSE(FileSystem::CopyFile(oFolder.Path("folder").c_str(), oFolder.Path("copy").c_str(), false));
  EXPECT_FALSE(FileSystem::CopyFile(oFolder.Path("source").c_str(), oFolder.Path("folder").c_str(), false));
  // The flag refuses only a target that exists, so a new name is still written.
  EXPECT_TRUE(FileSystem::CopyFile(oFolder.Path("source").c_str(), oFolder.Path("fresh").c_str(), true));
  EXPECT_EQ(oFolder.Read("fresh"), "new");
  // Nothing but the files themselves is left behind.
  std::vector<FileSystem::Entry> entries;
  ASSERT_TRUE(FileSystem::ListDirectory(oFolder.Root().c_str(), entries));
  // The four are source, target, folder and fresh. A leftover temporary file or a "copy" made by
  // the refused call would raise the count, and the "." and ".." entries are not listed.
  EXPECT_EQ(entries.size(), 4u);
}

TEST_F(FileSystemTest, FileQueriesAnswerForReadableRegularFilesOnly) {
  oFolder.Write("file", "12345");
  oFolder.MakeFolder("folder");
  // Opening a pipe for reading normally blocks until a writer comes, and none does here, so a
  // query that did so would hang the test.
  ASSERT_EQ(mkfifo(oFolder.Path("pipe").c_str(), 0600), 0);
  std::uint64_t size = 0;
  EXPECT_TRUE(FileSystem::GetFileSize(oFolder.Path("FILE").c_str(), size));
  EXPECT_EQ(size, 5u);
  FileSystem::Time time;
  EXPECT_FALSE(FileSystem::GetFileSize(oFolder.Path("folder").c_str(), size));
  EXPECT_FALSE(FileSystem::GetFileTime(oFolder.Path("folder").c_str(), FileSystem::TimeKind::kLastWrite, time));
  // A pipe is refused without waiting for a writer.
  EXPECT_FALSE(FileSystem::GetFileSize(oFolder.Path("pipe").c_str(), size));
  EXPECT_TRUE(FileSystem::Exists(oFolder.Path("pipe").c_str()));
  EXPECT_TRUE(FileSystem::IsDirectory(oFolder.Path("FOLDER").c_str()));
  EXPECT_FALSE(FileSystem::IsDirectory(oFolder.Path("file").c_str()));
}

TEST_F(FileSystemTest, FileTimesAreCalendarFieldsInUniversalTime) {
  oFolder.Write("dated", "x");
  // 2021-03-04 05:06:07.089 UTC, a Thursday.
  SetWriteTime(oFolder.Path("dated"), 1614834367, 89000000);
  FileSystem::Time time;
  ASSERT_TRUE(FileSystem::GetFileTime(oFolder.Path("dated").c_str(), FileSystem::TimeKind::kLastWrite, time));
  EXPECT_EQ(time.iYear, 2021);
  EXPECT_EQ(time.iMonth, 3);
  EXPECT_EQ(time.iDayOfWeek, 4);
  EXPECT_EQ(time.iDay, 4);
  EXPECT_EQ(time.iHour, 5);
  EXPECT_EQ(time.iMinute, 6);
  EXPECT_EQ(time.iSecond, 7);
  // 89000000 ns are 89 ms.
  EXPECT_EQ(time.iMillisecond, 89);
  // The helper stamped the access time too, hence the same year.
  ASSERT_TRUE(FileSystem::GetFileTime(oFolder.Path("dated").c_str(), FileSystem::TimeKind::kLastAccess, time));
  EXPECT_EQ(time.iYear, 2021);
  // A file is never created after its last write.
  FileSystem::Time creation;
  ASSERT_TRUE(FileSystem::GetFileTime(oFolder.Path("dated").c_str(), FileSystem::TimeKind::kCreation, creation));
  // A lower bound only: the stamped year and the year in which the test really made the file both
  // pass.
  EXPECT_GE(creation.iYear, 2021);
}

// Touching a file renews its last write time only: its bytes and its last access time stay.
TEST_F(FileSystemTest, TouchRenewsTheLastWriteTimeOfAFileOnly) {
  oFolder.Write("old", "bytes");
  SetWriteTime(oFolder.Path("old"), 1614834367, 0);
  ASSERT_TRUE(FileSystem::TouchFile(oFolder.Path("OLD").c_str()));
  struct stat st;
  // The times are taken before the content is read below, since reading may itself renew the
  // access time.
  ASSERT_EQ(stat(oFolder.Path("old").c_str(), &st), 0);
  // One day past the old stamp is margin enough to show that the time was renewed, without
  // comparing against the current clock.
  EXPECT_GT(st.st_mtim.tv_sec, 1614834367 + 86400);
  EXPECT_EQ(st.st_atim.tv_sec, 1614834367);
  EXPECT_EQ(oFolder.Read("old"), "bytes");
  oFolder.MakeFolder("folder");
  EXPECT_FALSE(FileSystem::TouchFile(oFolder.Path("folder").c_str()));
  EXPECT_FALSE(FileSystem::TouchFile(oFolder.Path("missing").c_str()));
}

TEST_F(FileSystemTest, DeleteAndRemoveTakeOnlyTheirOwnKind) {
  oFolder.Write("folder/file", "x");
  EXPECT_FALSE(FileSystem::DeleteFile(oFolder.Path("folder").c_str()));
  // Refused because the folder still holds a file; the same call succeeds once that file is
  // deleted.
  EXPECT_FALSE(FileSystem::RemoveDirectory(oFolder.Path("folder").c_str()));
  EXPECT_TRUE(FileSystem::DeleteFile(oFolder.Path("Folder/FILE").c_str()));
  EXPECT_TRUE(FileSystem::RemoveDirectory(oFolder.Path("FOLDER").c_str()));
  EXPECT_FALSE(oFolder.Exists("folder"));
  EXPECT_TRUE(FileSystem::CreateDirectory(oFolder.Path("made").c_str()));
  // A folder that is already there counts as a failure, and a missing parent is not created on the
  // way.
  EXPECT_FALSE(FileSystem::CreateDirectory(oFolder.Path("made").c_str()));
  EXPECT_FALSE(FileSystem::CreateDirectory(oFolder.Path("no/parent").c_str()));
}

TEST_F(FileSystemTest, CanonicalPathFollowsLinks) {
  oFolder.MakeFolder("real/inner");
  ASSERT_EQ(symlink(oFolder.Path("real").c_str(), oFolder.Path("link").c_str()), 0);
  std::string canonical = FileSystem::GetCanonicalPath(oFolder.Path("link/inner/..").c_str());
  // The expected side is made canonical too, because the temporary folder may itself be reached
  // through a link. The tested path goes from link/inner/.. to real/inner/.. and so to real.
  EXPECT_EQ(canonical, FileSystem::GetCanonicalPath(oFolder.Path("real").c_str()));
  EXPECT_TRUE(FileSystem::GetCanonicalPath(oFolder.Path("missing").c_str()).empty());
}

TEST_F(FileSystemTest, UniqueDirectoriesNeverShareAName) {
  std::string prefix = oFolder.Path("work-");
  std::string first = FileSystem::CreateUniqueDirectory(prefix.c_str());
  std::string second = FileSystem::CreateUniqueDirectory(prefix.c_str());
  // Searching backwards from position 0 can match only at the start, so this tests for the prefix.
  ASSERT_EQ(first.rfind(prefix, 0), 0u) << first;
  // Six characters are added to the prefix to make the name unique.
  EXPECT_EQ(first.size(), prefix.size() + 6);
  EXPECT_NE(first, second);
  struct stat st;
  ASSERT_EQ(stat(first.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u) << "only its owner may look inside";
  // Failure is told by an empty path; the parent folder must already exist.
  EXPECT_TRUE(FileSystem::CreateUniqueDirectory(oFolder.Path("missing/work-").c_str()).empty());
  EXPECT_TRUE(FileSystem::CreateUniqueDirectory("").empty());
}

}  // namespace
