#pragma once
// Files and folders of the disk for every part of the engine: existence, copies, deletion, sizes,
// checksums, times, searches, folder trees, whole-file loads and saves, path cleaning and file-time
// arithmetic; and the hooks of a platform save-data service (the persistent pool), which this
// platform does not have: they answer without doing anything.
//
// Paths use '/' and are looked up as Platform::FileSystem says (letter case is forgiven). A path of
// fewer than one character fails every operation at once with false. Nothing here logs: callers
// report what failed with their own context.

#include <cstdint>

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/String.h"

#include "Platform/FileSystem.h"

namespace Veldra::EngineCore {

class Buffer;

class FileUtils {
public:
  // A file time in calendar form, coordinated universal time. Streams store it as its eight 16-bit
  // values in order.
  using FileTime = Platform::FileSystem::Time;

  // A persistent pool of a save-data service; ignored on this platform.
  enum Pool { kPoolDefault = 0 };

  static constexpr unsigned int kPersistentPoolProductIDSize = 16;
  static constexpr unsigned int kPersistentPoolProductNameSize = 128;
  static constexpr unsigned int kPersistentPoolSavedataTitleSize = 128;
  static constexpr unsigned int kPersistentPoolSavedataDetailsSize = 1024;

  // Files ----------------------------------------------------------------------------------------

  // A file or a folder.
  static bool FileExists(String const& sPath);
  // A regular file's copy (see Platform::FileSystem::CopyFile: the target is replaced whole or not
  // at all, and keeps the source's last write time).
  static bool CopyFileA(String const& sSource, String const& sTarget, bool bFailIfExists);
  // A file, never a folder.
  static bool DeleteFileA(String const& sPath);
  // The low 32 bits of a readable regular file's length.
  static bool GetFileSize(String const& sPath, unsigned int& oSize);
  // The CRC-32 of the whole file (0 for an empty one); false unless every byte was read.
  static bool ComputeFileCrc32(String const& sPath, unsigned int& oCrc);
  // Times of a readable regular file. Where the file system keeps no creation time, the creation
  // time is the last write time.
  static bool GetFileCreationTime(String const& sPath, FileTime& oTime);
  static bool GetFileLastAccessTime(String const& sPath, FileTime& oTime);
  static bool GetFileLastWriteTime(String const& sPath, FileTime& oTime);
  // Sets a regular file's last write time to now, leaving its bytes as they are.
  static bool TouchFile(String const& sPath);

  // Searches -------------------------------------------------------------------------------------

  // Appends the names (without folder) of the files, not folders, that the pattern matches ("folder/
  // *.ext"; wildcards as Platform::FileSystem::MatchWildcard, in case-blind name order). True when
  // at least one name was appended.
  static bool FindFiles(String const& sPattern, Array<String>& oNames);
  // Appends the names of the folder's sub-folders; true when at least one was appended.
  static bool FindDirectories(String const& sFolder, Array<String>& oNames);
  // For each entry of the folder that the pattern matches: with bRecursive, a matching folder is
  // searched with the same pattern; everything else is appended as folder + "/" + name. The
  // pattern is matched against the folder's own entries only, so no match lies outside it. False
  // when the folder does not exist.
  static bool FindFilesInDirectory(Pool ePool, String const& sFolder, String const& sPattern, bool bRecursive,
                                   Array<String>& oNames);

  // Folders --------------------------------------------------------------------------------------

  static bool DirectoryExists(String const& sPath);
  // Creates every missing folder along the path; true when the whole path is a folder afterwards.
  static bool CreateDirectoryA(String const& sPath);
  // Not recursive: removes the folder when it is empty. Recursive: first deletes every file and,
  // recursively, every sub-folder in it (a link to a folder is removed, never entered). The answer
  // is that of the folder's own removal.
  static bool DeleteDirectory(String const& sPath, bool bRecursive);
  // Copies every file of the source folder into the target folder and, creating missing target
  // folders, every sub-folder recursively. True at once when both name the same folder; false when
  // either folder is missing, when the target lies inside the source, or when a file or folder
  // could not be copied (with bFailIfExists, a file that exists in the target is left alone and
  // does not count as a failure); the rest is still copied.
  static bool CopyDirectoryContent(String const& sSource, String const& sTarget, bool bFailIfExists);
  static bool DirectoryExists(Pool ePool, String const& sPath) { return DirectoryExists(sPath); }
  static bool CreateDirectoryA(Pool ePool, String const& sPath) { return CreateDirectoryA(sPath); }
  static bool DeleteDirectory(Pool ePool, String const& sPath, bool bRecursive) {
    return DeleteDirectory(sPath, bRecursive);
  }
  // The sum of the lengths of every file below the folder (0xFFFFFFFF at most).
  static bool GetDirectorySize(Pool ePool, String const& sFolder, unsigned int& oSize);

  // Names and times ------------------------------------------------------------------------------

  // A file URL or an engine path made a path of this system: "file://" dropped (a "file:///" URL
  // keeps its root '/'), percent escapes of a non-zero byte decoded, '\' made '/', '$' made ':',
  // then one trailing '/' dropped unless it is the whole path.
  static void ConvertToValidFileName(String& sPath);
  // The name without a leading "file://", as it stands otherwise (no escape decoded).
  static String WithoutFileScheme(String const& sName);
  static void ConvertToValidDirectoryName(String& sPath) { ConvertToValidFileName(sPath); }
  // Empty, or only the letters a to z and A to Z, the digits and '_'.
  static bool IsValidFileName(String const& sName);
  // A name from outside (a pack entry, a script, the network) that stays inside whatever folder it is
  // joined to: not empty, not beginning with '/', and no part ('/' or '\\' separated) that is "..".
  static bool IsContainedRelativePath(String const& sName);
  // Whether the path of this system (as ConvertToValidFileName gives it: no URL, no escapes) is the
  // folder or lies inside it, both taken as the disk has them: absolute, links followed, "." and ".."
  // resolved, a relative path from the current folder. A path that does not exist yet counts by its
  // longest existing folder with the rest appended, and is outside when a ".." name lies in that
  // rest. False for an empty path or folder, and for a folder that does not exist.
  static bool IsInsideFolder(String const& sPath, String const& sFolder);
  // The same, and no file or folder on the way from the folder to the path (the path included) has a
  // hidden name (one beginning with "."), once links are followed.
  static bool IsVisibleInsideFolder(String const& sPath, String const& sFolder);

  // -1, 0 or 1 as a is earlier than, equal to or later than b: year, month, day, hour, minute,
  // second, then millisecond decide in that order; the day of the week is ignored.
  static signed char CompareFileTime(FileTime const& a, FileTime const& b);
  // The same, but a field whose difference a - b lies within plus or minus the tolerance's same
  // field counts as equal; the first field outside its tolerance decides.
  static signed char CompareFileTime(FileTime const& a, FileTime const& b, FileTime const& tolerance);
  // Seconds from b to a by the calendar (months and leap years counted; milliseconds and the day of
  // the week ignored), limited to the range of int.
  static int DeltaFileTime(FileTime const& a, FileTime const& b);
  // DeltaFileTime (a, now), now being the current time in the same form (millisecond 0).
  static int DeltaFileTimeFromNow(FileTime const& a);

  // Whole files ----------------------------------------------------------------------------------

  // The buffer's data becomes the whole file (Buffer::DumpToFile).
  static bool SaveFileBuffer(Pool ePool, String const& sPath, Buffer const& oBuffer);
  // The whole file becomes the buffer's data (Buffer::LoadFromFile); an empty file cannot be loaded.
  static bool LoadFileBuffer(Pool ePool, String const& sPath, Buffer& oBuffer);

  // Persistent pool ------------------------------------------------------------------------------

  static bool CheckPersistentPoolDevice() { return true; }
  static bool CheckPersistentPoolStorageSpace(String const& sPath) { return true; }
  static bool CheckPersistentPoolStorageWriteAccess() { return true; }
  static bool CheckPersistentPoolFileExistence(String const& sPath) { return true; }
  static bool CheckPersistentPoolFileValidity(String const& sPath) { return true; }
  static bool HasPersistentPoolManager() { return false; }
  static bool StartPersistentPoolManager() { return false; }
  static void UpdatePersistentPoolManager() {}
  static bool IsPersistentPoolManagerRunning() { return bPersistentPoolManagerRunning; }
  // Copy the text into the matching array, at most its size in characters: a text that fills the
  // array is not terminated there, so readers take at most the array's size.
  static bool SetPersistentPoolProductID(char const* pText);
  static bool SetPersistentPoolProductName(char const* pText);
  static bool SetPersistentPoolSavedataTitle(char const* pText);
  static bool SetPersistentPoolSavedataDetails(char const* pText);
  static bool SetPersistentPoolProductParentalLevel(std::uint8_t iLevel);

  static char aPersistentPoolProductID[kPersistentPoolProductIDSize];
  static char aPersistentPoolProductName[kPersistentPoolProductNameSize];
  static char aPersistentPoolSavedataTitle[kPersistentPoolSavedataTitleSize];
  static char aPersistentPoolSavedataDetails[kPersistentPoolSavedataDetailsSize];
  static std::uint8_t iPersistentPoolProductParentalLevel;
  // While set, the kernel runs no game frame; nothing on this platform sets it.
  static bool bPersistentPoolManagerRunning;
};

}  // namespace Veldra::EngineCore
