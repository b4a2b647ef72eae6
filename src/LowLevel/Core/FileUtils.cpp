/*
 * Carries out file and folder work by path (tests, copies, deletes, searches, sizes, checksums,
 * times, whole-file loads and saves) on top of the platform's FileSystem layer. Public functions
 * turn away empty paths, then pass the path on or walk the tree with recursive helpers that do not
 * enter linked folders. Containment checks first reduce both paths to canonical form, so that
 * links and ".." are judged by where they lead. File times are compared field by field or turned
 * into seconds since 1970. The persistent pool setters fill static fields shared by the whole
 * program.
 */
#include "LowLevel/Core/FileUtils.h"

#include <cstring>
#include <vector>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/StdString.h"
#include "Platform/FileSystem.h"

namespace Veldra::EngineCore {

using Platform::FileSystem;

char FileUtils::aPersistentPoolProductID[kPersistentPoolProductIDSize];
char FileUtils::aPersistentPoolProductName[kPersistentPoolProductNameSize];
char FileUtils::aPersistentPoolSavedataTitle[kPersistentPoolSavedataTitleSize];
char FileUtils::aPersistentPoolSavedataDetails[kPersistentPoolSavedataDetailsSize];
std::uint8_t FileUtils::iPersistentPoolProductParentalLevel = 0;
bool FileUtils::bPersistentPoolManagerRunning = false;

namespace {

// Keeps an empty path from reaching the platform layer; callers then answer false.
bool IsUsable(String const& sPath) { return !sPath.IsEmpty(); }

String Child(String const& sFolder, String const& sName) { return sFolder + "/" + sName; }

bool GetTime(String const& sPath, FileSystem::TimeKind eKind, FileUtils::FileTime& oTime) {
  if (!IsUsable(sPath)) return false;
  return FileSystem::GetFileTime(sPath.GetBuffer(), eKind, oTime);
}

// Returns -1 for a character that is no hexadecimal digit, which the caller must test before it
// combines two digits.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// C++ division rounds toward zero, but the calendar arithmetic needs rounding down: -1 / 12 is 0,
// while this gives -1, so month 0 falls in the year before.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days from 1970-01-01 of a proleptic Gregorian date; a month outside 1 to 12 carries into the year.
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
  // Month 14 of 2023 gives mm = 13, one year to carry and month 2 of 2024; month 0 gives December
  // of the previous year.
  std::int64_t mm = m - 1;
  y += FloorDiv(mm, 12);
  m = mm - 12 * FloorDiv(mm, 12) + 1;
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last in its year.
  y -= m <= 2;
  std::int64_t era = FloorDiv(y, 400);
  std::int64_t yoe = y - era * 400;
  // The five months from March to July have 153 days, and that pattern repeats, so the integer
  // division gives the days before each month: 0 for March, 306 for January. The day is added
  // without a range check, so day 32 simply runs into the next month.
  std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years or 146097 days. For 1970-01-01 the year is 1969, era 4, yoe 369, doy 306
  // and doe 135080; 584388 + 135080 - 719468 is 0.
  return era * 146097 + doe - 719468;
}

// Milliseconds are left out, and the fields are summed in 64 bits without range checks, so hour 24
// equals hour 0 of the next day.
std::int64_t SecondsOf(FileUtils::FileTime const& t) {
  std::int64_t days = DaysFromCivil(t.iYear, t.iMonth, t.iDay);
  return ((days * 24 + t.iHour) * 60 + t.iMinute) * 60 + t.iSecond;
}

// Fields in the order that decides a comparison.
void OrderedFields(FileUtils::FileTime const& t, int (&aFields)[7]) {
  aFields[0] = t.iYear;
  aFields[1] = t.iMonth;
  aFields[2] = t.iDay;
  aFields[3] = t.iHour;
  aFields[4] = t.iMinute;
  aFields[5] = t.iSecond;
  aFields[6] = t.iMillisecond;
}

// Merges the source tree into an existing target folder. A failure is remembered in bAll and the
// walk goes on, so false can mean a partial copy; nothing is rolled back.
bool CopyTree(String const& sSource, String const& sTarget, bool bFailIfExists) {
  std::vector<FileSystem::Entry> oEntries;
  if (!FileSystem::ListDirectory(sSource.GetBuffer(), oEntries)) return false;
  bool bAll = true;
  for (std::size_t i = 0; i < oEntries.size(); ++i) {
    FileSystem::Entry const& oEntry = oEntries[i];
    String sFrom = Child(sSource, FromStdString(oEntry.sName));
    String sTo = Child(sTarget, FromStdString(oEntry.sName));
    if (oEntry.bDirectory) {
      if (oEntry.bLink) continue;  // never entered: it may lead back into the tree
      // A target folder that already exists is reused. If it can't be made, the whole subtree is
      // skipped, since its files would have nowhere to go.
      if (!FileSystem::IsDirectory(sTo.GetBuffer()) && !FileSystem::CreateDirectory(sTo.GetBuffer())) {
        bAll = false;
        continue;
      }
      if (!CopyTree(sFrom, sTo, bFailIfExists)) bAll = false;
      continue;
    }
    // With bFailIfExists, a file already present is left alone and does not count as a failure,
    // unlike in CopyFileA, which passes the flag straight to the platform.
    if (bFailIfExists && FileSystem::Exists(sTo.GetBuffer())) continue;
    if (!FileSystem::CopyFile(sFrom.GetBuffer(), sTo.GetBuffer(), bFailIfExists)) bAll = false;
  }
  return bAll;
}

// Sums in 64 bits so that the caller can detect a total beyond 32 bits. The result of the listing
// is not checked, so a folder that yields no entries counts as 0.
std::uint64_t TreeSize(String const& sFolder) {
  std::vector<FileSystem::Entry> oEntries;
  FileSystem::ListDirectory(sFolder.GetBuffer(), oEntries);
  std::uint64_t iTotal = 0;
  for (std::size_t i = 0; i < oEntries.size(); ++i) {
    FileSystem::Entry const& oEntry = oEntries[i];
    if (oEntry.bDirectory) {
      // Linked folders add nothing; following one could count files twice or loop back into the
      // tree.
      if (!oEntry.bLink) iTotal += TreeSize(Child(sFolder, FromStdString(oEntry.sName)));
    } else {
      iTotal += oEntry.iSize;
    }
  }
  return iTotal;
}

bool SetText(char* pTarget, unsigned int iSize, char const* pText) {
  // A null text is stored as an empty one. strncpy fills what a shorter text leaves over with
  // zeros, so no tail of an earlier text stays behind.
  std::strncpy(pTarget, pText ? pText : "", iSize);
  return true;
}

}  // namespace

// Files ------------------------------------------------------------------------------------------

bool FileUtils::FileExists(String const& sPath) {
  return IsUsable(sPath) && FileSystem::Exists(sPath.GetBuffer());
}

bool FileUtils::CopyFileA(String const& sSource, String const& sTarget, bool bFailIfExists) {
  if (!IsUsable(sSource) || !IsUsable(sTarget)) return false;
  return FileSystem::CopyFile(sSource.GetBuffer(), sTarget.GetBuffer(), bFailIfExists);
}

bool FileUtils::DeleteFileA(String const& sPath) {
  return IsUsable(sPath) && FileSystem::DeleteFile(sPath.GetBuffer());
}

bool FileUtils::GetFileSize(String const& sPath, unsigned int& oSize) {
  if (!IsUsable(sPath)) return false;
  std::uint64_t iSize;
  if (!FileSystem::GetFileSize(sPath.GetBuffer(), iSize)) return false;
  oSize = static_cast<unsigned int>(iSize);
  return true;
}

// Loads the whole file into memory, so the cost grows with its size. oCrc is written only on
// success.
bool FileUtils::ComputeFileCrc32(String const& sPath, unsigned int& oCrc) {
  if (!IsUsable(sPath)) return false;
  std::uint64_t iSize;
  if (!FileSystem::GetFileSize(sPath.GetBuffer(), iSize) || iSize > 0xFFFFFFFFull) return false;
  // An empty file has a valid checksum too, and is answered here without loading a buffer that
  // would hold no data.
  if (iSize == 0) {
    oCrc = Crc32::Compute(0, nullptr);
    return true;
  }
  Buffer oData;
  if (!oData.LoadFromFile(FileSystem::ResolvePath(sPath.GetBuffer()).c_str(), 0, 0)) return false;
  // Catches a short read, or a file whose size changed between the size query and the load; a
  // checksum of partial data would look valid.
  if (oData.GetDataSize() != iSize) return false;
  oCrc = Crc32::Compute(oData.GetDataSize(), oData.GetDataAt(0));
  return true;
}

bool FileUtils::GetFileCreationTime(String const& sPath, FileTime& oTime) {
  return GetTime(sPath, FileSystem::TimeKind::kCreation, oTime);
}

bool FileUtils::GetFileLastAccessTime(String const& sPath, FileTime& oTime) {
  return GetTime(sPath, FileSystem::TimeKind::kLastAccess, oTime);
}

bool FileUtils::GetFileLastWriteTime(String const& sPath, FileTime& oTime) {
  return GetTime(sPath, FileSystem::TimeKind::kLastWrite, oTime);
}

bool FileUtils::TouchFile(String const& sPath) { return IsUsable(sPath) && FileSystem::TouchFile(sPath.GetBuffer()); }

// Searches ---------------------------------------------------------------------------------------

bool FileUtils::FindFiles(String const& sPattern, Array<String>& oNames) {
  if (!IsUsable(sPattern)) return false;
  std::vector<FileSystem::Entry> oMatches;
  if (!FileSystem::Find(sPattern.GetBuffer(), oMatches)) return false;
  bool bAppended = false;
  for (std::size_t i = 0; i < oMatches.size(); ++i) {
    if (oMatches[i].bDirectory) continue;
    if (oNames.Add(FromStdString(oMatches[i].sName)) != Array<String>::kInvalidIndex) bAppended = true;
  }
  return bAppended;
}

bool FileUtils::FindDirectories(String const& sFolder, Array<String>& oNames) {
  if (!DirectoryExists(sFolder)) return false;
  std::vector<FileSystem::Entry> oMatches;
  if (!FileSystem::Find(sFolder.GetBuffer(), "*", oMatches)) return false;
  bool bAppended = false;
  for (std::size_t i = 0; i < oMatches.size(); ++i) {
    if (!oMatches[i].bDirectory) continue;
    if (oNames.Add(FromStdString(oMatches[i].sName)) != Array<String>::kInvalidIndex) bAppended = true;
  }
  return bAppended;
}

// Unlike FindFiles, this puts the folder before each name and returns true whenever the folder
// exists, even if nothing matched.
bool FileUtils::FindFilesInDirectory(Pool ePool, String const& sFolder, String const& sPattern, bool bRecursive,
                                     Array<String>& oNames) {
  if (!DirectoryExists(sFolder)) return false;
  std::vector<FileSystem::Entry> oMatches;
  FileSystem::Find(sFolder.GetBuffer(), sPattern.GetBuffer(), oMatches);
  for (std::size_t i = 0; i < oMatches.size(); ++i) {
    String sPath = Child(sFolder, FromStdString(oMatches[i].sName));
    // A real folder is searched in place of being listed. Without bRecursive, or when it is a
    // link, a matching folder is appended like a file.
    if (bRecursive && oMatches[i].bDirectory && !oMatches[i].bLink) {
      FindFilesInDirectory(ePool, sPath, sPattern, true, oNames);
    } else {
      oNames.Add(sPath);
    }
  }
  return true;
}

// Folders ----------------------------------------------------------------------------------------

bool FileUtils::DirectoryExists(String const& sPath) {
  return IsUsable(sPath) && FileSystem::IsDirectory(sPath.GetBuffer());
}

// Creates every absent folder along the path, not just the last, and succeeds at once when the
// folder is already there.
bool FileUtils::CreateDirectoryA(String const& sPath) {
  if (!IsUsable(sPath)) return false;
  if (FileSystem::IsDirectory(sPath.GetBuffer())) return true;
  // Existing folders along the path keep the spelling the disk gives them.
  String sResolved = FromStdString(FileSystem::ResolvePath(sPath.GetBuffer()));
  char const* pPath = sResolved.GetBuffer();
  unsigned int iLength = sResolved.GetLength();
  unsigned int iStart = 0;
  while (iStart < iLength && pPath[iStart] == '/') ++iStart;
  // Runs up to and including iLength so that the last part, which has no separator after it, is
  // handled too. "/a/b" gives the prefixes "/a" and "/a/b".
  for (unsigned int i = iStart; i <= iLength; ++i) {
    if (i < iLength && pPath[i] != '/') continue;
    if (i == iStart || pPath[i - 1] == '/') continue;  // no new part since the last separator
    String sPrefix;
    sPrefix.AddData(i, pPath);
    // The result of a single creation is ignored, because the test after the loop decides. A plain
    // file in the way counts as existing here and makes that final test fail.
    if (!FileSystem::Exists(sPrefix.GetBuffer())) FileSystem::CreateDirectory(sPrefix.GetBuffer());
  }
  return FileSystem::IsDirectory(pPath);
}

// The contents go first, then the folder. Failures on children are not reported by themselves; the
// answer is that of the final RemoveDirectory.
bool FileUtils::DeleteDirectory(String const& sPath, bool bRecursive) {
  if (!IsUsable(sPath)) return false;
  if (bRecursive) {
    std::vector<FileSystem::Entry> oEntries;
    FileSystem::ListDirectory(sPath.GetBuffer(), oEntries);
    String sFolder = FromStdString(FileSystem::ResolvePath(sPath.GetBuffer()));
    for (std::size_t i = 0; i < oEntries.size(); ++i) {
      String sChild = Child(sFolder, FromStdString(oEntries[i].sName));
      // A link to a folder is deleted as a file, so the folder it points to keeps its contents.
      if (oEntries[i].bDirectory && !oEntries[i].bLink) DeleteDirectory(sChild, true);
      else FileSystem::DeleteFile(sChild.GetBuffer());
    }
  }
  return FileSystem::RemoveDirectory(sPath.GetBuffer());
}

// Copies what the source holds, not the source folder itself, into a target that must already
// exist. Identical path texts return true before either folder is checked.
bool FileUtils::CopyDirectoryContent(String const& sSource, String const& sTarget, bool bFailIfExists) {
  if (!IsUsable(sSource) || !IsUsable(sTarget)) return false;
  if (sSource == sTarget) return true;
  if (!DirectoryExists(sSource) || !DirectoryExists(sTarget)) return false;
  // Canonical forms expose two spellings of one folder, or a nested target reached through a link,
  // which comparing the given texts would miss.
  String sFrom = FromStdString(FileSystem::GetCanonicalPath(sSource.GetBuffer()));
  String sTo = FromStdString(FileSystem::GetCanonicalPath(sTarget.GetBuffer()));
  if (sFrom.IsEmpty() || sTo.IsEmpty()) return false;
  if (sFrom == sTo) return true;
  // A target inside the source would receive copies of itself without end.
  unsigned int iFromLength = sFrom.GetLength();
  bool bRoot = iFromLength == 1;  // "/" holds everything
  // The separator test tells a child from a sibling: for "/data", "/data/x" is refused but
  // "/data2" is allowed. The root needs its own case because its only character is already the
  // separator.
  if (bRoot || (std::strncmp(sTo.GetBuffer(), sFrom.GetBuffer(), iFromLength) == 0 && sTo[iFromLength] == '/'))
    return false;
  return CopyTree(sFrom, sTo, bFailIfExists);
}

bool FileUtils::GetDirectorySize(Pool ePool, String const& sFolder, unsigned int& oSize) {
  if (!DirectoryExists(sFolder)) return false;
  std::uint64_t iTotal = TreeSize(FromStdString(FileSystem::ResolvePath(sFolder.GetBuffer())));
  // A total that does not fit in 32 bits is reported as 4294967295 instead of wrapping to a small
  // number.
  oSize = iTotal > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<unsigned int>(iTotal);
  return true;
}

// Whole files ------------------------------------------------------------------------------------

bool FileUtils::SaveFileBuffer(Pool ePool, String const& sPath, Buffer const& oBuffer) {
  if (!IsUsable(sPath)) return false;
  return oBuffer.DumpToFile(FileSystem::ResolvePath(sPath.GetBuffer()).c_str());
}

bool FileUtils::LoadFileBuffer(Pool ePool, String const& sPath, Buffer& oBuffer) {
  if (!IsUsable(sPath)) return false;
  return oBuffer.LoadFromFile(FileSystem::ResolvePath(sPath.GetBuffer()).c_str(), 0, 0);
}

// Names and times --------------------------------------------------------------------------------

String FileUtils::WithoutFileScheme(String const& sName) {
  return sName.BeginsBy("file://") ? sName.Mid(7, String::kToEnd) : sName;
}

// Rewrites the path in place: drops a file scheme, decodes escapes, then maps characters. If the
// working buffer can't be allocated, the path stays as it was.
void FileUtils::ConvertToValidFileName(String& sPath) {
  unsigned int iLength = sPath.GetLength();
  if (iLength == 0) return;
  char const* pIn = sPath.GetBuffer();
  // A file URL's path is absolute here: "file:///dir" names "/dir".
  if (std::strncmp(pIn, "file://", 7) == 0) {
    pIn += 7;
    iLength -= 7;
  }
  char* pOut = nullptr;
  // Every step keeps or shortens the text, so the input length plus a terminator is enough.
  if (!AllocArray(iLength + 1, pOut)) return;
  unsigned int n = 0;
  for (unsigned int i = 0; i < iLength; ++i) {
    char c = pIn[i];
    // Only two hexadecimal digits make an escape: reading what is there as a number would turn a
    // text such as "%4g" into a control byte.
    if (c == '%' && i + 2 < iLength) {
      int hi = HexValue(pIn[i + 1]);
      int lo = HexValue(pIn[i + 2]);
      // "%00" is left as text, since a decoded zero would end the string early.
      if (hi >= 0 && lo >= 0 && (hi | lo) != 0) {
        // "%20" gives 2 * 16 + 0 = 32, a space. The result still passes through the mapping below,
        // so "%5C" ends up as '/', but it is not decoded again: "%2541" becomes "%41".
        c = static_cast<char>(hi * 16 + lo);
        i += 2;
      }
    }
    if (c == '\\') c = '/';
    else if (c == '$') c = ':';
    pOut[n++] = c;
  }
  // Removes one trailing separator; the length test keeps the root "/" intact.
  if (n > 1 && pOut[n - 1] == '/') --n;
  pOut[n] = 0;
  sPath = pOut;
  FreeArray(pOut);
}

// Accepts a non-empty name that does not start with a separator and has no ".." part. Both slash
// kinds separate parts, and a ".." is refused even where it would stay inside, as in "a/../b".
bool FileUtils::IsContainedRelativePath(String const& sName) {
  char const* p = sName.GetBuffer();
  if (*p == 0 || *p == '/' || *p == '\\') return false;
  while (*p) {
    char const* pPart = p;
    while (*p && *p != '/' && *p != '\\') ++p;
    // Only a part of exactly two dots is refused; "..b" is an ordinary name.
    if (p - pPart == 2 && pPart[0] == '.' && pPart[1] == '.') return false;
    if (*p) ++p;
  }
  return true;
}

namespace {

// The absolute path without links, "." or "..", of a path that may not exist yet: its longest
// existing folder made canonical and the rest appended. Empty for a path with a ".." name past
// what exists, or when nothing of it exists.
String CanonicalTarget(String const& sPath) {
  if (sPath.IsEmpty()) return String();
  String sHead = sPath;
  String sTail;
  // Each turn moves the last name from sHead to sTail until sHead exists. With only "/data"
  // present, "/data/new/a.txt" leaves the tail "a.txt", then "new/a.txt", and returns
  // "/data/new/a.txt".
  for (;;) {
    String sCanonical = FromStdString(FileSystem::GetCanonicalPath(sHead.GetBuffer()));
    if (!sCanonical.IsEmpty()) return sTail.IsEmpty() ? sCanonical : sCanonical + "/" + sTail;
    int iSlash = sHead.FindLast("/");
    if (iSlash < 0) {
      // Nothing of it exists: relative to the current folder.
      String sHere = FromStdString(FileSystem::GetCanonicalPath("."));
      if (sHere.IsEmpty()) return String();
      sTail = sTail.IsEmpty() ? sHead : sHead + "/" + sTail;
      if (!FileUtils::IsContainedRelativePath(sTail)) return String();
      return sHere + "/" + sTail;
    }
    String sName = sHead.Mid(unsigned(iSlash) + 1, String::kToEnd);
    // Past the existing part there is no folder on disk to go up from, so ".." can't be resolved
    // reliably.
    if (sName == "..") return String();
    sTail = sTail.IsEmpty() ? sName : sName + "/" + sTail;
    // A slash at position 0 means the parent is the root; Left(0) would give an empty path
    // instead.
    sHead = iSlash == 0 ? String("/") : sHead.Left(unsigned(iSlash));
  }
}

// The path's canonical form below the folder's ("" for the folder itself); false when it is not inside.
bool PathBelow(String const& sPath, String const& sFolder, String& sBelow) {
  if (sFolder.IsEmpty()) return false;
  String sTarget = CanonicalTarget(sPath);
  String sBase = FromStdString(FileSystem::GetCanonicalPath(sFolder.GetBuffer()));
  if (sTarget.IsEmpty() || sBase.IsEmpty()) return false;
  // The root already ends in a separator, so the prefix "//" built by the general case would match
  // nothing.
  if (sBase == "/") {
    sBelow = sTarget.Mid(1, String::kToEnd);
    return true;
  }
  if (sTarget == sBase) {
    sBelow.Empty();
    return true;
  }
  // The added separator keeps "/data2" from passing as a child of "/data". For "/data/a/b" the
  // part below is "a/b".
  if (!sTarget.BeginsBy(sBase + "/")) return false;
  sBelow = sTarget.Mid(sBase.GetLength() + 1, String::kToEnd);
  return true;
}

}  // namespace

// The folder itself counts as inside, and the path need not exist yet.
bool FileUtils::IsInsideFolder(String const& sPath, String const& sFolder) {
  String sBelow;
  return PathBelow(sPath, sFolder, sBelow);
}

// Refuses paths with a dot-led name below the folder. Dots in the folder's own path don't matter,
// because only the part below it is examined.
bool FileUtils::IsVisibleInsideFolder(String const& sPath, String const& sFolder) {
  String sBelow;
  if (!PathBelow(sPath, sFolder, sBelow)) return false;
  for (char const* p = sBelow.GetBuffer(); *p;) {
    // Each turn starts at the first character of a name, so this tests the start of names and not
    // dots within them.
    if (*p == '.') return false;
    while (*p && *p != '/') ++p;
    if (*p) ++p;
  }
  return true;
}

// Only ASCII letters, digits and underscores pass, so "save_01" is valid and "save.dat" is not. An
// empty name passes.
bool FileUtils::IsValidFileName(String const& sName) {
  char const* p = sName.GetBuffer();
  for (; *p; ++p) {
    char c = *p;
    bool bValid = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!bValid) return false;
  }
  return true;
}

signed char FileUtils::CompareFileTime(FileTime const& a, FileTime const& b) {
  FileTime oExact = {0, 0, 0, 0, 0, 0, 0, 0};
  return CompareFileTime(a, b, oExact);
}

// The first field whose difference exceeds its own tolerance decides, from the year down. With 2
// allowed for seconds, 5 against 7 gives -2, which is within range, so the milliseconds decide
// next. Nothing is carried between fields.
signed char FileUtils::CompareFileTime(FileTime const& a, FileTime const& b, FileTime const& tolerance) {
  int aA[7], aB[7], aTolerance[7];
  OrderedFields(a, aA);
  OrderedFields(b, aB);
  OrderedFields(tolerance, aTolerance);
  for (int i = 0; i < 7; ++i) {
    int iDelta = aA[i] - aB[i];
    if (iDelta > aTolerance[i]) return 1;
    if (iDelta < -aTolerance[i]) return -1;
  }
  return 0;
}

// Seconds from b to a, positive when a is later, held at the limits of int when the dates lie more
// than about 68 years apart.
int FileUtils::DeltaFileTime(FileTime const& a, FileTime const& b) {
  std::int64_t iDelta = SecondsOf(a) - SecondsOf(b);
  if (iDelta > 0x7FFFFFFF) return 0x7FFFFFFF;
  // The lowest int is written as a subtraction because 0x80000000 is an unsigned literal, and
  // negating it would stay positive.
  if (iDelta < -0x7FFFFFFF - 1) return -0x7FFFFFFF - 1;
  return static_cast<int>(iDelta);
}

// Negative for a time in the past, positive for one in the future.
int FileUtils::DeltaFileTimeFromNow(FileTime const& a) {
  FileSystem::Time oNow = {};
  FileSystem::GetCurrentTime(oNow);
  FileTime oNowTime = oNow;
  oNowTime.iMillisecond = 0;
  return DeltaFileTime(a, oNowTime);
}

// Persistent pool --------------------------------------------------------------------------------

bool FileUtils::SetPersistentPoolProductID(char const* pText) {
  return SetText(aPersistentPoolProductID, kPersistentPoolProductIDSize, pText);
}

bool FileUtils::SetPersistentPoolProductName(char const* pText) {
  return SetText(aPersistentPoolProductName, kPersistentPoolProductNameSize, pText);
}

bool FileUtils::SetPersistentPoolSavedataTitle(char const* pText) {
  return SetText(aPersistentPoolSavedataTitle, kPersistentPoolSavedataTitleSize, pText);
}

bool FileUtils::SetPersistentPoolSavedataDetails(char const* pText) {
  return SetText(aPersistentPoolSavedataDetails, kPersistentPoolSavedataDetailsSize, pText);
}

bool FileUtils::SetPersistentPoolProductParentalLevel(std::uint8_t iLevel) {
  iPersistentPoolProductParentalLevel = iLevel;
  return true;
}

}  // namespace Veldra::EngineCore
