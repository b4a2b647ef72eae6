/*
 * Carries out file and folder work through POSIX calls, after turning each given path into the
 * spelling found on the disk. ResolvePath does that turning; the queries, the creating and
 * removing calls and the copy pass their paths through it before any system call acts on them.
 * Reads of a file's size, times or bytes then go through OpenRegularFile, which accepts regular
 * files alone. Searches run from ListDirectory through MatchWildcard to SortByName. No state is
 * kept between calls, so each answer reflects the disk at that moment.
 */
#include "Platform/FileSystem.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <utility>

namespace Veldra::Platform {


namespace {

// Folds the 26 ASCII letters alone, whatever the locale; bytes of accented letters in UTF-8 pass
// unchanged and so must match exactly.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The loop stops at the end of the shorter name; the last comparison then holds only if both
// ended, so "map" does not equal "maps".
bool EqualIgnoringCase(char const* a, char const* b) {
  for (; *a && *b; ++a, ++b) {
    if (AsciiLower(*a) != AsciiLower(*b)) return false;
  }
  return *a == *b;
}

// Case-blind order first, byte order between names that differ only in case.
int CompareNames(char const* a, char const* b) {
  // Bytes are compared as unsigned, so those above 127 sort after ASCII. A full case-blind tie
  // falls through to strcmp, which gives 0 only for identical names and so keeps the order
  // definite.
  for (char const *x = a, *y = b;; ++x, ++y) {
    auto cx = static_cast<unsigned char>(AsciiLower(*x));
    auto cy = static_cast<unsigned char>(AsciiLower(*y));
    if (cx != cy) return cx < cy ? -1 : 1;
    if (cx == 0) break;
  }
  return strcmp(a, b);
}

std::string Slice(char const* pBegin, char const* pEnd) { return std::string(pBegin, pEnd); }

// The entry of `folder` whose name equals `name` but for letter case; the first in byte order when
// several do.
bool FindCaseBlindMatch(char const* pFolder, std::string const& sName, std::string& oMatch) {
  // Scans the whole folder rather than stopping at the first hit, because readdir promises no
  // order. Looking for "FOO" among "foo" and "Foo" gives "Foo", since 'F' (0x46) comes before 'f'
  // (0x66).
  DIR* pDir = opendir(pFolder);
  if (!pDir) return false;
  bool bFound = false;
  while (dirent* pEntry = readdir(pDir)) {
    if (!EqualIgnoringCase(pEntry->d_name, sName.c_str())) continue;
    if (bFound && strcmp(pEntry->d_name, oMatch.c_str()) >= 0) continue;
    oMatch = pEntry->d_name;
    bFound = true;
  }
  closedir(pDir);
  return bFound;
}

// Uses stat, which follows links: a link to a folder counts as a folder, and a link whose target
// is gone counts as not existing.
bool StatResolved(char const* pPath, struct stat& oStat) {
  if (!pPath || !*pPath) return false;
  std::string sPath = FileSystem::ResolvePath(pPath);
  return stat(sPath.c_str(), &oStat) == 0;
}

// Opens a regular file for reading; a folder, a device or a pipe is refused without waiting on it.
int OpenRegularFile(char const* pResolved, struct stat& oStat) {
  int fd = open(pResolved, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  // The type is checked on the open descriptor, not on the path, so the answer concerns the very
  // file that later calls read.
  if (fstat(fd, &oStat) != 0 || !S_ISREG(oStat.st_mode)) {
    close(fd);
    return -1;
  }
  // Non-blocking mode was needed only for the open itself; it is cleared so that the caller gets a
  // descriptor with ordinary reads.
  int flags = fcntl(fd, F_GETFL);
  if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

// Fails, before writing any field, when the year does not fit the 16-bit form.
bool ToCalendar(timespec const& oWhen, FileSystem::Time& oTime) {
  tm utc;
  time_t seconds = oWhen.tv_sec;
  if (!gmtime_r(&seconds, &utc)) return false;
  long year = long(utc.tm_year) + 1900;
  if (year < 0 || year > 0xFFFF) return false;
  oTime.iYear = static_cast<std::uint16_t>(year);
  oTime.iMonth = static_cast<std::uint16_t>(utc.tm_mon + 1);
  oTime.iDayOfWeek = static_cast<std::uint16_t>(utc.tm_wday);
  oTime.iDay = static_cast<std::uint16_t>(utc.tm_mday);
  oTime.iHour = static_cast<std::uint16_t>(utc.tm_hour);
  oTime.iMinute = static_cast<std::uint16_t>(utc.tm_min);
  // A leap second can show as 60; it is reported as 59 to stay within the usual range.
  oTime.iSecond = static_cast<std::uint16_t>(utc.tm_sec > 59 ? 59 : utc.tm_sec);
  oTime.iMillisecond = static_cast<std::uint16_t>(oWhen.tv_nsec / 1000000);
  return true;
}

// A write may take only part of the data, so the loop goes on from where it stopped. An
// interrupted call is repeated; any other failure, or no progress, ends it.
bool WriteAll(int fd, char const* pData, size_t iCount) {
  while (iCount) {
    ssize_t n = write(fd, pData, iCount);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    pData += n;
    iCount -= size_t(n);
  }
  return true;
}

bool CopyBytes(int from, int to) {
  char aChunk[32768];
  for (;;) {
    ssize_t n = read(from, aChunk, sizeof aChunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!WriteAll(to, aChunk, size_t(n))) return false;
  }
}

// Permission bits and last write time of the source; the access time becomes now, as for any new file.
bool CopyAttributes(int to, struct stat const& oSource) {
  // Must run after the bytes are written, since each write would move the last write time again.
  // futimens takes the access time first and the write time second.
  timespec aTimes[2];
  aTimes[0].tv_sec = 0;
  aTimes[0].tv_nsec = UTIME_NOW;
  aTimes[1] = oSource.st_mtim;
  return fchmod(to, oSource.st_mode & 07777) == 0 && futimens(to, aTimes) == 0;
}

bool NameBefore(std::vector<FileSystem::Entry> const& oEntries, std::size_t a, std::size_t b) {
  return CompareNames(oEntries[a].sName.c_str(), oEntries[b].sName.c_str()) < 0;
}

// Heap sort of the entries from iFirst on, by byte swaps.
void SortByName(std::vector<FileSystem::Entry>& oEntries, std::size_t iFirst) {
  // Works on positions relative to iFirst, so entries before it are neither compared nor moved.
  // With n of 0 or 1 both loops below do nothing.
  std::size_t n = oEntries.size() - iFirst;
  auto siftDown = [&](std::size_t root, std::size_t end) {
    for (;;) {
      // The children of position r are 2r+1 and 2r+2: those of 1 are 3 and 4. The larger child
      // moves up until the root is no smaller than it.
      std::size_t child = 2 * root + 1;
      if (child >= end) return;
      if (child + 1 < end && NameBefore(oEntries, iFirst + child, iFirst + child + 1)) ++child;
      if (!NameBefore(oEntries, iFirst + root, iFirst + child)) return;
      std::swap(oEntries[iFirst + root], oEntries[iFirst + child]);
      root = child;
    }
  };
  for (std::size_t i = n / 2; i-- > 0;) siftDown(i, n);
  // The largest remaining name sits at the front; it goes to the end of the unsorted part, which
  // then shrinks by one.
  for (std::size_t end = n; end > 1; --end) {
    std::swap(oEntries[iFirst], oEntries[iFirst + end - 1]);
    siftDown(0, end - 1);
  }
}

// Greedy match that returns to the last '*' on a mismatch: time in proportion to the pattern's
// length times the name's, whatever the pattern.
bool MatchFrom(char const* p, char const* n) {
  // With "*ab" against "aab", the first 'a' matches, 'b' fails on the second 'a', and matching
  // resumes with "ab" from the second character, which succeeds.
  char const* pStar = nullptr;
  char const* pResume = nullptr;
  while (*n) {
    // Tested before the literal comparison, so a '*' in the pattern stays a wildcard even when the
    // name itself holds that character.
    if (*p == '*') {
      pStar = ++p;
      pResume = n;
    } else if (*p && (*p == '?' || AsciiLower(*p) == AsciiLower(*n))) {
      ++p;
      ++n;
    } else if (pStar) {
      p = pStar;
      n = ++pResume;
    } else {
      return false;
    }
  }
  while (*p == '*') ++p;
  // Stars left over may stand for nothing; any other pattern character left over means the name
  // was too short.
  return *p == 0;
}

}  // namespace

std::string FileSystem::ResolvePath(char const* pPath) {
  struct stat st;
  if (!pPath) return std::string();
  // A path that exists as spelled costs one lstat and no folder scan. lstat rather than stat lets
  // a dangling link count as present, so that DeleteFile can still find it.
  if (!*pPath || lstat(pPath, &st) == 0) return std::string(pPath);

  std::string sResolved;
  char const* p = pPath;
  while (*p == '/') ++p;
  if (p != pPath) sResolved = Slice(pPath, p);
  // Once one part has no match, nothing below it can exist, so later parts are appended without
  // lookups. With only "data/maps" on the disk, "Data/Maps/New/a.txt" becomes
  // "data/maps/New/a.txt".
  bool bMissing = false;
  while (*p) {
    char const* pEnd = strchr(p, '/');
    if (!pEnd) pEnd = p + strlen(p);
    std::string sPart = Slice(p, pEnd);
    std::string sCandidate = sResolved + sPart;
    if (!bMissing && lstat(sCandidate.c_str(), &st) != 0) {
      std::string sMatch;
      // The first part of a relative path has no folder before it, so the current folder is
      // scanned.
      char const* pFolder = sResolved.empty() ? "." : sResolved.c_str();
      if (FindCaseBlindMatch(pFolder, sPart, sMatch)) sCandidate = sResolved + sMatch;
      else bMissing = true;
    }
    sResolved = sCandidate;
    char const* pNext = pEnd;
    while (*pNext == '/') ++pNext;
    // Separators are copied as given, so doubled and trailing slashes survive.
    if (pNext != pEnd) sResolved += Slice(pEnd, pNext);
    p = pNext;
  }
  return sResolved;
}

bool FileSystem::Exists(char const* pPath) {
  struct stat st;
  return StatResolved(pPath, st);
}

bool FileSystem::IsDirectory(char const* pPath) {
  struct stat st;
  return StatResolved(pPath, st) && S_ISDIR(st.st_mode);
}

bool FileSystem::GetFileSize(char const* pPath, std::uint64_t& oSize) {
  if (!pPath || !*pPath) return false;
  struct stat st;
  int fd = OpenRegularFile(ResolvePath(pPath).c_str(), st);
  if (fd < 0) return false;
  close(fd);
  oSize = std::uint64_t(st.st_size);
  return true;
}

bool FileSystem::GetFileTime(char const* pPath, TimeKind eKind, Time& oTime) {
  if (!pPath || !*pPath) return false;
  struct stat st;
  int fd = OpenRegularFile(ResolvePath(pPath).c_str(), st);
  if (fd < 0) return false;
  // The write time is the starting value, and remains the answer when no creation time is found.
  timespec oWhen = st.st_mtim;
  if (eKind == TimeKind::kLastAccess) {
    oWhen = st.st_atim;
  } else if (eKind == TimeKind::kCreation) {
    struct statx sx;
    // statx can succeed without supplying a creation time, so the returned mask has to be checked
    // as well.
    if (statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME)) {
      oWhen.tv_sec = sx.stx_btime.tv_sec;
      oWhen.tv_nsec = sx.stx_btime.tv_nsec;
    }
  }
  close(fd);
  return ToCalendar(oWhen, oTime);
}

bool FileSystem::GetCurrentTime(Time& oTime) {
  timespec now;
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
  return ToCalendar(now, oTime);
}

bool FileSystem::TouchFile(char const* pPath) {
  if (!pPath || !*pPath) return false;
  struct stat st;
  int fd = OpenRegularFile(ResolvePath(pPath).c_str(), st);
  if (fd < 0) return false;
  timespec const aTimes[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
  bool bTouched = futimens(fd, aTimes) == 0;
  close(fd);
  return bTouched;
}

bool FileSystem::CreateDirectory(char const* pPath) {
  if (!pPath || !*pPath) return false;
  // If "data" exists, asking for "Data" resolves to "data" and mkdir fails, so no second folder
  // differing only in case appears. The process's umask reduces the mode.
  return mkdir(ResolvePath(pPath).c_str(), 0777) == 0;
}

bool FileSystem::RemoveDirectory(char const* pPath) {
  if (!pPath || !*pPath) return false;
  return rmdir(ResolvePath(pPath).c_str()) == 0;
}

bool FileSystem::DeleteFile(char const* pPath) {
  if (!pPath || !*pPath) return false;
  std::string sPath = ResolvePath(pPath);
  struct stat st;
  // lstat looks at the link itself, so a link to a folder can be deleted while the folder behind
  // it stays.
  if (lstat(sPath.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return unlink(sPath.c_str()) == 0;
}

bool FileSystem::CopyFile(char const* pSource, char const* pTarget, bool bFailIfExists) {
  if (!pSource || !*pSource || !pTarget || !*pTarget) return false;
  struct stat oSource;
  // The source is opened before the target is touched, so an unreadable source leaves no trace.
  int from = OpenRegularFile(ResolvePath(pSource).c_str(), oSource);
  if (from < 0) return false;
  std::string sTarget = ResolvePath(pTarget);

  bool bDone = false;
  if (bFailIfExists) {
    // Exclusive creation: an existing target is never touched, and a partial copy is taken back.
    int to = open(sTarget.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (to >= 0) {
      bDone = CopyBytes(from, to) && CopyAttributes(to, oSource);
      // close can report a write error that came late, so its result counts towards success.
      if (close(to) != 0) bDone = false;
      if (!bDone) unlink(sTarget.c_str());
    }
  } else {
    struct stat oExisting;
    // stat follows links, so a link to a folder is refused as a target too.
    if (stat(sTarget.c_str(), &oExisting) == 0 && S_ISDIR(oExisting.st_mode)) {
      close(from);
      return false;
    }
    // Written beside the target and renamed over it, so that the target is never left half written
    // (and a file copied onto itself keeps its content).
    std::string sTemporary = sTarget + ".XXXXXX";
    // mkostemp fills in the X's within the string's own buffer.
    int to = mkostemp(sTemporary.data(), O_CLOEXEC);
    if (to >= 0) {
      bDone = CopyBytes(from, to) && CopyAttributes(to, oSource);
      if (close(to) != 0) bDone = false;
      if (bDone) bDone = rename(sTemporary.c_str(), sTarget.c_str()) == 0;
      if (!bDone) unlink(sTemporary.c_str());
    }
  }
  close(from);
  return bDone;
}

bool FileSystem::ListDirectory(char const* pFolder, std::vector<Entry>& oEntries) {
  if (!pFolder || !*pFolder) return false;
  std::string sFolder = ResolvePath(pFolder);
  DIR* pDir = opendir(sFolder.c_str());
  if (!pDir) return false;
  // This descriptor belongs to pDir and is closed by closedir. Looking names up relative to it
  // avoids building a path for each entry.
  int dirFd = dirfd(pDir);
  while (dirent* pEntry = readdir(pDir)) {
    char const* pName = pEntry->d_name;
    if (strcmp(pName, ".") == 0 || strcmp(pName, "..") == 0) continue;
    struct stat st;
    // An entry removed between the listing and this call is skipped, and does not fail the whole
    // listing.
    if (fstatat(dirFd, pName, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    Entry oEntry;
    oEntry.sName = pName;
    oEntry.bLink = S_ISLNK(st.st_mode);
    // The second call replaces the link's own data with its target's, so type, size and time below
    // describe the target. A dangling link ends up neither folder nor file, with zero sizes.
    if (oEntry.bLink && fstatat(dirFd, pName, &st, 0) != 0) st.st_mode = S_IFLNK;  // dangling link
    oEntry.bDirectory = S_ISDIR(st.st_mode);
    if (S_ISREG(st.st_mode)) {
      oEntry.iSize = std::uint64_t(st.st_size);
      // st_blocks counts units of 512 bytes, whatever the file system's block size: 8 units are
      // 4096 bytes.
      oEntry.iDiskBytes = std::uint64_t(st.st_blocks) * 512u;
      oEntry.iLastWrite = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    }
    oEntries.push_back(std::move(oEntry));
  }
  closedir(pDir);
  return true;
}

bool FileSystem::Find(char const* pPattern, std::vector<Entry>& oMatches) {
  if (!pPattern || !*pPattern) return false;
  char const* pSlash = strrchr(pPattern, '/');
  if (!pSlash) return Find(".", pPattern, oMatches);
  std::string sFolder = Slice(pPattern, pSlash == pPattern ? pSlash + 1 : pSlash);
  return Find(sFolder.c_str(), pSlash + 1, oMatches);
}

bool FileSystem::Find(char const* pFolder, char const* pNamePattern, std::vector<Entry>& oMatches) {
  if (!pNamePattern) return false;
  std::vector<Entry> oEntries;
  if (!ListDirectory(pFolder, oEntries)) return false;
  // Matches the caller already holds stay in front and keep their order; only those appended from
  // here on are sorted.
  std::size_t iFirst = oMatches.size();
  for (Entry& oEntry : oEntries) {
    if (MatchWildcard(pNamePattern, oEntry.sName.c_str())) oMatches.push_back(std::move(oEntry));
  }
  SortByName(oMatches, iFirst);
  return true;
}

bool FileSystem::MatchWildcard(char const* pPattern, char const* pName) {
  if (!pPattern || !pName) return false;
  if (MatchFrom(pPattern, pName)) return true;
  size_t iLength = strlen(pPattern);
  // "readme.*" fails directly against "readme", so the pattern is tried again as "readme". A name
  // containing any dot gets no second try.
  if (iLength < 2 || strcmp(pPattern + iLength - 2, ".*") != 0 || strchr(pName, '.')) return false;
  std::string sStem = Slice(pPattern, pPattern + iLength - 2);
  return MatchFrom(sStem.c_str(), pName);
}

std::string FileSystem::GetCanonicalPath(char const* pPath) {
  if (!pPath || !*pPath) return std::string();
  // realpath looks names up in exact case, so the path is resolved to the disk's spelling first.
  char* pReal = realpath(ResolvePath(pPath).c_str(), nullptr);
  if (!pReal) return std::string();
  std::string sReal(pReal);
  free(pReal);  // realpath's own allocation
  return sReal;
}

std::string FileSystem::GetTemporaryFolder() {
  char const* pFolder = getenv("TMPDIR");
  return std::string(pFolder && *pFolder ? pFolder : "/tmp");
}

std::string FileSystem::CreateUniqueDirectory(char const* pPrefix) {
  if (!pPrefix || !*pPrefix) return std::string();
  // Resolving first matters for the folder part of the prefix, which has to exist under its real
  // spelling for mkdtemp to succeed.
  std::string sTemplate = ResolvePath(pPrefix) + "XXXXXX";
  // mkdtemp fills in the X's within the string's own buffer.
  if (!mkdtemp(sTemplate.data())) return std::string();
  return sTemplate;
}

}  // namespace Veldra::Platform
