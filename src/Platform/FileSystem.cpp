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

namespace Veldra::Platform {

using EngineCore::Array;
using EngineCore::String;

namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(char const* a, char const* b) {
  for (; *a && *b; ++a, ++b) {
    if (AsciiLower(*a) != AsciiLower(*b)) return false;
  }
  return *a == *b;
}

// Case-blind order first, byte order between names that differ only in case.
int CompareNames(char const* a, char const* b) {
  for (char const *x = a, *y = b;; ++x, ++y) {
    auto cx = static_cast<unsigned char>(AsciiLower(*x));
    auto cy = static_cast<unsigned char>(AsciiLower(*y));
    if (cx != cy) return cx < cy ? -1 : 1;
    if (cx == 0) break;
  }
  return strcmp(a, b);
}

String Slice(char const* pBegin, char const* pEnd) {
  String s;
  s.AddData(static_cast<unsigned int>(pEnd - pBegin), pBegin);
  return s;
}

// The entry of `folder` whose name equals `name` but for letter case; the first in byte order when
// several do.
bool FindCaseBlindMatch(char const* pFolder, String const& sName, String& oMatch) {
  DIR* pDir = opendir(pFolder);
  if (!pDir) return false;
  bool bFound = false;
  while (dirent* pEntry = readdir(pDir)) {
    if (!EqualIgnoringCase(pEntry->d_name, sName.GetBuffer())) continue;
    if (bFound && strcmp(pEntry->d_name, oMatch.GetBuffer()) >= 0) continue;
    oMatch = pEntry->d_name;
    bFound = true;
  }
  closedir(pDir);
  return bFound;
}

bool StatResolved(char const* pPath, struct stat& oStat) {
  if (!pPath || !*pPath) return false;
  String sPath = FileSystem::ResolvePath(pPath);
  return stat(sPath.GetBuffer(), &oStat) == 0;
}

// Opens a regular file for reading; a folder, a device or a pipe is refused without waiting on it.
int OpenRegularFile(char const* pResolved, struct stat& oStat) {
  int fd = open(pResolved, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  if (fstat(fd, &oStat) != 0 || !S_ISREG(oStat.st_mode)) {
    close(fd);
    return -1;
  }
  int flags = fcntl(fd, F_GETFL);
  if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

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
  oTime.iSecond = static_cast<std::uint16_t>(utc.tm_sec > 59 ? 59 : utc.tm_sec);
  oTime.iMillisecond = static_cast<std::uint16_t>(oWhen.tv_nsec / 1000000);
  return true;
}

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
  timespec aTimes[2];
  aTimes[0].tv_sec = 0;
  aTimes[0].tv_nsec = UTIME_NOW;
  aTimes[1] = oSource.st_mtim;
  return fchmod(to, oSource.st_mode & 07777) == 0 && futimens(to, aTimes) == 0;
}

bool NameBefore(Array<FileSystem::Entry> const& oEntries, unsigned int a, unsigned int b) {
  return CompareNames(oEntries[a].sName.GetBuffer(), oEntries[b].sName.GetBuffer()) < 0;
}

// Heap sort of the entries from iFirst on, by byte swaps.
void SortByName(Array<FileSystem::Entry>& oEntries, unsigned int iFirst) {
  unsigned int n = oEntries.GetCount() - iFirst;
  auto siftDown = [&](unsigned int root, unsigned int end) {
    for (;;) {
      unsigned int child = 2 * root + 1;
      if (child >= end) return;
      if (child + 1 < end && NameBefore(oEntries, iFirst + child, iFirst + child + 1)) ++child;
      if (!NameBefore(oEntries, iFirst + root, iFirst + child)) return;
      oEntries.Swap(iFirst + root, iFirst + child);
      root = child;
    }
  };
  for (unsigned int i = n / 2; i-- > 0;) siftDown(i, n);
  for (unsigned int end = n; end > 1; --end) {
    oEntries.Swap(iFirst, iFirst + end - 1);
    siftDown(0, end - 1);
  }
}

// Greedy match that returns to the last '*' on a mismatch: time in proportion to the pattern's
// length times the name's, whatever the pattern.
bool MatchFrom(char const* p, char const* n) {
  char const* pStar = nullptr;
  char const* pResume = nullptr;
  while (*n) {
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
  return *p == 0;
}

}  // namespace

String FileSystem::ResolvePath(char const* pPath) {
  struct stat st;
  if (!pPath || !*pPath || lstat(pPath, &st) == 0) return String(pPath);

  String sResolved;
  char const* p = pPath;
  while (*p == '/') ++p;
  if (p != pPath) sResolved = Slice(pPath, p);
  bool bMissing = false;
  while (*p) {
    char const* pEnd = strchr(p, '/');
    if (!pEnd) pEnd = p + strlen(p);
    String sPart = Slice(p, pEnd);
    String sCandidate = sResolved + sPart;
    if (!bMissing && lstat(sCandidate.GetBuffer(), &st) != 0) {
      String sMatch;
      char const* pFolder = sResolved.IsEmpty() ? "." : sResolved.GetBuffer();
      if (FindCaseBlindMatch(pFolder, sPart, sMatch)) sCandidate = sResolved + sMatch;
      else bMissing = true;
    }
    sResolved = sCandidate;
    char const* pNext = pEnd;
    while (*pNext == '/') ++pNext;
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
  int fd = OpenRegularFile(ResolvePath(pPath).GetBuffer(), st);
  if (fd < 0) return false;
  close(fd);
  oSize = std::uint64_t(st.st_size);
  return true;
}

bool FileSystem::GetFileTime(char const* pPath, TimeKind eKind, Time& oTime) {
  if (!pPath || !*pPath) return false;
  struct stat st;
  int fd = OpenRegularFile(ResolvePath(pPath).GetBuffer(), st);
  if (fd < 0) return false;
  timespec oWhen = st.st_mtim;
  if (eKind == TimeKind::kLastAccess) {
    oWhen = st.st_atim;
  } else if (eKind == TimeKind::kCreation) {
    struct statx sx;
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

bool FileSystem::CreateDirectory(char const* pPath) {
  if (!pPath || !*pPath) return false;
  return mkdir(ResolvePath(pPath).GetBuffer(), 0777) == 0;
}

bool FileSystem::RemoveDirectory(char const* pPath) {
  if (!pPath || !*pPath) return false;
  return rmdir(ResolvePath(pPath).GetBuffer()) == 0;
}

bool FileSystem::DeleteFile(char const* pPath) {
  if (!pPath || !*pPath) return false;
  String sPath = ResolvePath(pPath);
  struct stat st;
  if (lstat(sPath.GetBuffer(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return unlink(sPath.GetBuffer()) == 0;
}

bool FileSystem::CopyFile(char const* pSource, char const* pTarget, bool bFailIfExists) {
  if (!pSource || !*pSource || !pTarget || !*pTarget) return false;
  struct stat oSource;
  int from = OpenRegularFile(ResolvePath(pSource).GetBuffer(), oSource);
  if (from < 0) return false;
  String sTarget = ResolvePath(pTarget);

  bool bDone = false;
  if (bFailIfExists) {
    // Exclusive creation: an existing target is never touched, and a partial copy is taken back.
    int to = open(sTarget.GetBuffer(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (to >= 0) {
      bDone = CopyBytes(from, to) && CopyAttributes(to, oSource);
      if (close(to) != 0) bDone = false;
      if (!bDone) unlink(sTarget.GetBuffer());
    }
  } else {
    struct stat oExisting;
    if (stat(sTarget.GetBuffer(), &oExisting) == 0 && S_ISDIR(oExisting.st_mode)) {
      close(from);
      return false;
    }
    // Written beside the target and renamed over it, so that the target is never left half written
    // (and a file copied onto itself keeps its content).
    String sTemporary = sTarget + ".XXXXXX";
    // mkostemp fills in the X's within the string's own buffer; an empty string (no buffer) is not
    // handed to it.
    int to = sTemporary.IsEmpty() ? -1 : mkostemp(const_cast<char*>(sTemporary.GetBuffer()), O_CLOEXEC);
    if (to >= 0) {
      bDone = CopyBytes(from, to) && CopyAttributes(to, oSource);
      if (close(to) != 0) bDone = false;
      if (bDone) bDone = rename(sTemporary.GetBuffer(), sTarget.GetBuffer()) == 0;
      if (!bDone) unlink(sTemporary.GetBuffer());
    }
  }
  close(from);
  return bDone;
}

bool FileSystem::ListDirectory(char const* pFolder, Array<Entry>& oEntries) {
  if (!pFolder || !*pFolder) return false;
  String sFolder = ResolvePath(pFolder);
  DIR* pDir = opendir(sFolder.GetBuffer());
  if (!pDir) return false;
  int dirFd = dirfd(pDir);
  while (dirent* pEntry = readdir(pDir)) {
    char const* pName = pEntry->d_name;
    if (strcmp(pName, ".") == 0 || strcmp(pName, "..") == 0) continue;
    struct stat st;
    if (fstatat(dirFd, pName, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    Entry oEntry;
    oEntry.sName = pName;
    oEntry.bLink = S_ISLNK(st.st_mode);
    if (oEntry.bLink && fstatat(dirFd, pName, &st, 0) != 0) st.st_mode = S_IFLNK;  // dangling link
    oEntry.bDirectory = S_ISDIR(st.st_mode);
    oEntry.iSize = S_ISREG(st.st_mode) ? std::uint64_t(st.st_size) : 0;
    if (oEntries.Add(oEntry) == Array<Entry>::kInvalidIndex) break;
  }
  closedir(pDir);
  return true;
}

bool FileSystem::Find(char const* pPattern, Array<Entry>& oMatches) {
  if (!pPattern || !*pPattern) return false;
  char const* pSlash = strrchr(pPattern, '/');
  if (!pSlash) return Find(".", pPattern, oMatches);
  String sFolder = Slice(pPattern, pSlash == pPattern ? pSlash + 1 : pSlash);
  return Find(sFolder.GetBuffer(), pSlash + 1, oMatches);
}

bool FileSystem::Find(char const* pFolder, char const* pNamePattern, Array<Entry>& oMatches) {
  if (!pNamePattern) return false;
  Array<Entry> oEntries;
  if (!ListDirectory(pFolder, oEntries)) return false;
  unsigned int iFirst = oMatches.GetCount();
  for (unsigned int i = 0; i < oEntries.GetCount(); ++i) {
    if (MatchWildcard(pNamePattern, oEntries[i].sName.GetBuffer())) oMatches.Add(oEntries[i]);
  }
  SortByName(oMatches, iFirst);
  return true;
}

bool FileSystem::MatchWildcard(char const* pPattern, char const* pName) {
  if (!pPattern || !pName) return false;
  if (MatchFrom(pPattern, pName)) return true;
  size_t iLength = strlen(pPattern);
  if (iLength < 2 || strcmp(pPattern + iLength - 2, ".*") != 0 || strchr(pName, '.')) return false;
  String sStem = Slice(pPattern, pPattern + iLength - 2);
  return MatchFrom(sStem.GetBuffer(), pName);
}

String FileSystem::GetCanonicalPath(char const* pPath) {
  if (!pPath || !*pPath) return String();
  char* pReal = realpath(ResolvePath(pPath).GetBuffer(), nullptr);
  if (!pReal) return String();
  String sReal(pReal);
  free(pReal);  // realpath's own allocation
  return sReal;
}

String FileSystem::GetTemporaryFolder() {
  char const* pFolder = getenv("TMPDIR");
  return String(pFolder && *pFolder ? pFolder : "/tmp");
}

String FileSystem::CreateUniqueDirectory(char const* pPrefix) {
  if (!pPrefix || !*pPrefix) return String();
  String sTemplate = ResolvePath(pPrefix) + "XXXXXX";
  if (sTemplate.GetLength() < 7) return String();
  char* pTemplate = nullptr;
  if (!EngineCore::AllocArray(sTemplate.GetLength() + 1, pTemplate)) return String();
  memcpy(pTemplate, sTemplate.GetBuffer(), sTemplate.GetLength() + 1);
  String sMade;
  if (mkdtemp(pTemplate)) sMade = pTemplate;
  EngineCore::FreeArray(pTemplate);
  return sMade;
}

}  // namespace Veldra::Platform
