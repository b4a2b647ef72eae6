#pragma once
// The platform's files and folders: queries, creation and removal, copies, times and wildcard
// searches. Paths use '/'. Every path that names something on the disk is looked up as the engine's
// content expects from a case-blind file system: each part of the path is taken as spelled when it
// exists, otherwise the entry of its folder that differs from it only in letter case.
//
// Nothing here logs; failure is false. Folder walks never enter a symbolic link to a folder.

#include <cstdint>
#include <string>
#include <vector>

namespace Veldra::Platform {

class FileSystem {
public:
  // Calendar form of a file time, in coordinated universal time.
  struct Time {
    std::uint16_t iYear;
    std::uint16_t iMonth;      // 1 to 12
    std::uint16_t iDayOfWeek;  // 0 Sunday to 6 Saturday
    std::uint16_t iDay;        // 1 to 31
    std::uint16_t iHour;
    std::uint16_t iMinute;
    std::uint16_t iSecond;
    std::uint16_t iMillisecond;
  };

  enum class TimeKind : unsigned char { kCreation, kLastAccess, kLastWrite };

  // One entry of a folder; "." and ".." are never listed.
  struct Entry {
    std::string sName;
    std::uint64_t iSize = 0;   // bytes of a file (through a link), 0 for a folder
    // What a file takes on the disk, in bytes (its blocks), 0 for a folder: a small file takes a
    // whole block, a sparse one less than its size.
    std::uint64_t iDiskBytes = 0;
    // The last write time, in nanoseconds since 1970, 0 for a folder.
    std::int64_t iLastWrite = 0;
    bool bDirectory = false;   // a folder, or a link to one
    bool bLink = false;        // a symbolic link
  };

  // The path as the disk spells it (see above); from the first part that has no match on, the rest
  // is kept as given, so the result also serves to create what is missing.
  static std::string ResolvePath(char const* pPath);

  // A file or a folder.
  static bool Exists(char const* pPath);
  static bool IsDirectory(char const* pPath);
  // The length of a regular file that can be opened for reading.
  static bool GetFileSize(char const* pPath, std::uint64_t& oSize);
  // A time of a regular file that can be opened for reading. File systems that do not record
  // creation times answer the last write time for it: a file is never created after it was written.
  static bool GetFileTime(char const* pPath, TimeKind eKind, Time& oTime);
  static bool GetCurrentTime(Time& oTime);
  // Sets a regular file's last write time to now; its bytes and its other times stay.
  static bool TouchFile(char const* pPath);

  // One folder level; false when it exists already or its parent is missing.
  static bool CreateDirectory(char const* pPath);
  // An empty folder only.
  static bool RemoveDirectory(char const* pPath);
  // A file or a link; never a folder.
  static bool DeleteFile(char const* pPath);
  // Copies a regular file's bytes, permission bits and last write time. The target is replaced only
  // once the whole copy is written (a failed copy leaves it as it was); with bFailIfExists an
  // existing target is left alone and the answer is false.
  static bool CopyFile(char const* pSource, char const* pTarget, bool bFailIfExists);

  // Appends the entries of the folder (in no particular order); false when it cannot be read.
  static bool ListDirectory(char const* pFolder, std::vector<Entry>& oEntries);
  // The search of a folder for a pattern: everything up to the last '/' names the folder, the rest
  // is a wildcard matched against each entry's name (see MatchWildcard). Appends the matches in
  // case-blind name order; false when the folder cannot be read.
  static bool Find(char const* pPattern, std::vector<Entry>& oMatches);
  // The same search with the folder and the name pattern apart; a pattern holding '/' matches no
  // entry.
  static bool Find(char const* pFolder, char const* pNamePattern, std::vector<Entry>& oMatches);
  // '*' stands for any run of characters, '?' for any one; letters match in either case; a pattern
  // that ends in ".*" also matches a name that has no dot at all ("*.*" matches every name).
  static bool MatchWildcard(char const* pPattern, char const* pName);
  // The absolute path without links, "." or ".."; empty when the path does not exist.
  static std::string GetCanonicalPath(char const* pPath);

  // The folder for temporary files: $TMPDIR when it is set and not empty, else "/tmp".
  static std::string GetTemporaryFolder();
  // Creates a new folder, readable by its owner only, whose name is the prefix followed by six
  // characters no other folder has (so that concurrent users of one prefix never share it); answers
  // its path, or an empty string on failure.
  static std::string CreateUniqueDirectory(char const* pPrefix);
};

}  // namespace Veldra::Platform
