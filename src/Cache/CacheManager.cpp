// The download cache's folder, its game entry and its files: entries made from what the disk holds,
// requests, engine files, uploads and clean-ups. The transfer callbacks are in
// CacheManager_Transfer.cpp, the callbacks of the kernel and the file layer in
// CacheManager_Callbacks.cpp.

#include "Cache/CacheManager.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Cache/GameFolders.h"
#include "Engine/SystemInfo.h"
#include "Game/SavesBounds.h"
#include "LowLevel/Core/FileManager.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/PakFile.h"
#include "LowLevel/Core/StdString.h"
#include "LowLevel/Core/StringHashTable.h"
#include "Network/NetworkManager.h"
#include "Platform/Clock.h"
#include "Platform/DebugOutput.h"
#include "Platform/FileSystem.h"
#include "Platform/UserFolders.h"

namespace Veldra::ClientCore {

using EngineCore::Buffer;
using EngineCore::FileManager;
using EngineCore::FileUtils;
using EngineCore::FromStdString;
using EngineCore::KernelSettings;
using EngineCore::String;
using Platform::DebugOutput;

namespace {

// A folder path made valid, with one trailing "/".
String MakeFolderPath(String const& sPath) {
  String sFolder(sPath);
  FileUtils::ConvertToValidFileName(sFolder);
  // The empty test comes first because the index of the last character would otherwise be taken
  // from a length of zero. Other methods append names straight to the result, and CreateFolderOnce
  // cuts its last character, so the trailing "/" must be there.
  if (sFolder.IsEmpty() || sFolder[sFolder.GetLength() - 1] != '/') sFolder += '/';
  return sFolder;
}

// The day of the year, 0 to 365, of the local clock.
int LocalDayOfYear() {
  Platform::Clock::Calendar oNow{};
  // A clock that cannot be read gives 0, the same value as 1 January.
  if (!Platform::Clock::GetLocalCalendar(Platform::Clock::GetCalendarSeconds(), oNow)) return 0;
  static int const kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  int iMonth = oNow.iMonth >= 1 && oNow.iMonth <= 12 ? oNow.iMonth : 1;
  bool bLeap = (oNow.iYear % 4 == 0 && oNow.iYear % 100 != 0) || oNow.iYear % 400 == 0;
  // The table counts whole months before this one, the leap day is added only from March on, and
  // the final -1 makes the count start at 0. 1 March is 59 + 0 + 1 - 1 = 59 in a common year and
  // 60 in a leap year; 31 December of a leap year is 334 + 1 + 31 - 1 = 365.
  return kDaysBefore[iMonth - 1] + (bLeap && iMonth > 2 ? 1 : 0) + oNow.iDay - 1;
}

constexpr int kLogCategoryLoading = 102;

bool IsNetworkURL(String const& sURL) {
  return sURL.BeginsBy("http://") || sURL.BeginsBy("https://") || sURL.BeginsBy("ftp://");
}

// The result may be null, so callers test it before use.
FileManager* TheFileManager() { return KernelSettings::GetFileManager(); }

// A file of a cache folder that may go to make room, with what orders the removals.
struct RemovableFile {
  String sFile;  // as the folder spells it
  String sKey;   // its canonical folder, "/" and its name
  std::uint64_t iDiskBytes = 0;
  std::int64_t iLastWrite = 0;
  // Stays null when no entry of the current game owns the file, for instance one left by another
  // game; only the disk file is then removed.
  CacheFileEntry* pEntry = nullptr;
};

// Least recently used first; the key settles ties, so that the order never depends on the listing.
bool IsUsedBefore(RemovableFile const& a, RemovableFile const& b) {
  // TouchFile in AddNewFileEntry is what turns the write time into a time of last use.
  if (a.iLastWrite != b.iLastWrite) return a.iLastWrite < b.iLastWrite;
  return std::strcmp(a.sKey.GetBuffer(), b.sKey.GetBuffer()) < 0;
}

// What a file about to be written is taken to need on the disk: whole blocks.
std::uint64_t WholeBlocks(std::uint64_t iBytes) {
  // Adding one byte less than a block before the division rounds up: 0 bytes need no block, 1 byte
  // needs a whole one, and an exact multiple is not raised further.
  return (iBytes + SavesBounds::kBlockSize - 1) / SavesBounds::kBlockSize * SavesBounds::kBlockSize;
}

// The keys of the files of one MakeRoomFor: each folder made canonical once.
class FileKeys {
public:
  String Get(String const& sPath) {
    int const iSlash = sPath.FindLast("/");
    // Without a slash the folder is "."; a slash at position 0 keeps one character, so "/x" gives
    // the folder "/" and not an empty string. "a/b" splits into "a" and "b".
    String const sFolder = iSlash < 0 ? String(".") : sPath.Left(unsigned(iSlash > 0 ? iSlash : 1));
    String const sName = iSlash < 0 ? sPath : sPath.Mid(unsigned(iSlash) + 1, String::kToEnd);
    String const* pCanonical = oFolders.Get(sFolder);
    if (!pCanonical) {
      // Many files share few folders, so the canonical form is worked out once for each spelling.
      // Two spellings of one folder then give equal keys, which is what lets MakeRoomFor match
      // entries, packs and listed files by comparing strings.
      oFolders.Add(sFolder, GameFolders::Canonical(sFolder));
      pCanonical = oFolders.Get(sFolder);
    }
    // If the table could not take the folder, the spelling as given serves as the key's folder.
    return (pCanonical ? *pCanonical : sFolder) + "/" + sName;
  }

private:
  EngineCore::StringHashTable<String> oFolders;
};

// An upload the HTTP client refused fails at once: its send status reads as an error.
bool Sent(CacheEntry& oEntry, bool bQueued) {
  if (!bQueued) oEntry.SetSendProgress(CacheEntry::kSendProgressError, false);
  return bQueued;
}

}  // namespace

// Construction ----------------------------------------------------------------------------------------

CacheManager::CacheManager()
    : pNetworkManager(nullptr), pKernel(nullptr), pGameEntry(nullptr), bFolderCreated(false), bW3CValidation(true),
      bClearCacheOnQuit(false), iToday(LocalDayOfYear()), bLoadIncomingPack(true) {
  String sWork = SystemInfo::GetWorkDirectory();
  if (!sWork.IsEmpty()) {
    sCachePath = MakeFolderPath(sWork + "Cache");
    // Runs in the constructor's body because the validity test needs iToday, which the initialiser
    // list has set by then. Without a work directory sCachePath stays empty, and the clean-ups and
    // MakeRoomFor do nothing.
    CleanCache(false);
  }
}

CacheManager::~CacheManager() {
  // The callbacks go first, so that none is registered any more while the game entry and its files
  // are destroyed.
  UnregisterCallbacks();
  LockCacheAccess(true);
  EngineCore::DeleteObject(pGameEntry);
  LockCacheAccess(false);
}

void CacheManager::Init(NetworkManager* pManager, EngineCore::Kernel* pNewKernel) {
  pNetworkManager = pManager;
  pKernel = pNewKernel;
  RegisterCallbacks();
  std::string sDataHome;
  if (Platform::UserFolders::GetDataHome(sDataHome)) {
    String sOld = FromStdString(sDataHome + "/Morvast/.cache");
    // The folder goes with everything in it at each Init, so nothing that has to last may be
    // stored there.
    if (FileUtils::DirectoryExists(sOld)) FileUtils::DeleteDirectory(sOld, true);
  }
}

void CacheManager::SetCachePath(String const& sPath) {
  sCachePath = MakeFolderPath(sPath);
  CleanCache(false);
}

void CacheManager::CancelTransfersWith(void const* pArgument) {
  // SendFileRequest passes the entry and this manager with each transfer it starts for an entry.
  // Cancelling with the manager therefore aims at all of those, cancelling with an entry at that
  // file's alone.
  if (pNetworkManager) pNetworkManager->GetHTTPConnectionManager()->CancelRequestsWith(pArgument);
}

void CacheManager::SetGameKey(String const& sKey) {
  // The entries go with the game entry: a transfer still running would deliver into freed memory.
  CancelTransfersWith(this);
  // An empty old key means that no game was set before, so there is nothing to clear.
  if (bClearCacheOnQuit && !sGameKey.IsEmpty()) CleanCurrentCache(true);
  LockCacheAccess(true);
  sGameKey = sKey;
  EngineCore::DeleteObject(pGameEntry);
  // Until the first key is set the game entry is null; the lookups then answer with their failure
  // value, such as -1 for a progress or 0 for a header size.
  if (EngineCore::NewObject(pGameEntry)) pGameEntry->SetFriendlyName(sKey);
  LockCacheAccess(false);
}

void CacheManager::InitGame(String const& sKey) {
  // This has to run while sCachePath still names the folder of the game being left, since the
  // clean-up works on whatever the path is at that moment.
  if (bClearCacheOnQuit && !sGameKey.IsEmpty()) CleanCurrentCache(true);
  sCachePath = MakeFolderPath(KernelSettings::GetWorkPath() + "Cache");
  CleanCache(false);
  SetGameKey(sKey);
  // Only files that fail the validity check go here; folders derived from them are left alone,
  // unlike in the CleanCache call above.
  if (!sKey.IsEmpty()) CleanCurrentCache(false);
  // The path may have changed, so the next CreateFolderOnce must create the folder again rather
  // than trust the old flag.
  bFolderCreated = false;
}

void CacheManager::LockCacheAccess(bool bLock) {
  // Each Enter needs a matching Leave on every way out of the caller. The same lock guards the
  // list of player packs and the counting in MakeRoomFor.
  if (bLock) oLock.Enter();
  else oLock.Leave();
}

void CacheManager::CreateFolderOnce() {
  if (bFolderCreated) return;
  // Drops the trailing "/" that MakeFolderPath put there.
  String sFolder = sCachePath.Left(sCachePath.GetLength() - 1);
  FileUtils::CreateDirectoryA(sFolder);
  bFolderCreated = true;
}

// Validity ----------------------------------------------------------------------------------------------

// Stamps are days of the year (0 to 365); anything else cannot come from a header the cache wrote
// and counts as too old rather than as a file that never expires.
bool CacheManager::IsTooOld(int iDay) const {
  if (iDay < 0 || iDay > 365) return true;
  // A stamp later than today can only be from the year before, so a year is added. With today 3
  // and a stamp of 360 the age is 3 - 360 + 365 = 8 days; with today 20 and a stamp of 15 it is 5.
  int iAge = iDay <= iToday ? iToday - iDay : iToday - iDay + 365;
  return iAge > kMaxAgeInDays;
}

bool CacheManager::IsCacheFileValid(String const& sPath) const {
  Buffer oHead;
  if (sPath.IsEmpty() || !FileUtils::FileExists(sPath)) return false;
  String sResolved = FromStdString(Platform::FileSystem::ResolvePath(sPath.GetBuffer()));
  // Only the start of the file is read, enough for the header, so checking a folder of large packs
  // stays cheap. A file that cannot be read counts as invalid, and CleanFolder deletes it.
  if (!oHead.LoadFromFile(sResolved.GetBuffer(), 0, CacheEntry::kHeaderReadSize)) return false;
  return IsCacheHeaderValid(oHead.GetDataAt(0), oHead.GetDataSize());
}

bool CacheManager::IsCacheHeaderValid(unsigned char const* pHead, unsigned int iSize) const {
  if (!pHead || iSize < CacheEntry::kMagicSize) return false;
  // An engine file is valid by its first bytes alone: it carries no day stamp and so never
  // expires.
  if (std::memcmp(pHead, CacheEntry::kEngineMagic, CacheEntry::kMagicSize) == 0) return true;
  if (std::memcmp(pHead, CacheEntry::kHTTPMagic, CacheEntry::kMagicSize) != 0) return false;
  // Bytes 4 to 7 hold the day stamp, so anything shorter than 8 bytes cannot be a whole HTTP
  // header.
  if (iSize < 8) return false;
  int iStamp = 0;
  // Copied byte by byte because the address inside the buffer need not be aligned for an int.
  std::memcpy(&iStamp, pHead + 4, 4);
  if (IsTooOld(iStamp)) return false;
  unsigned int iHeaderSize = 0;
  // The size itself is not needed here; a header that cannot be parsed makes the file invalid even
  // when its stamp is recent.
  return CacheEntry::ParseHTTPHeaderSize(pHead, iSize, iHeaderSize);
}

// Clean-ups -------------------------------------------------------------------------------------------

void CacheManager::CleanFolder(bool bAll, bool bDerivedFolders) {
  // With an empty path the pattern below would be a bare "*", and the deletions would hit whatever
  // folder the process runs in.
  if (sCachePath.IsEmpty()) return;
  EngineCore::Array<String> aNames;
  FileUtils::FindFiles(sCachePath + "*", aNames);
  for (unsigned int i = 0; i < aNames.GetCount(); ++i) {
    String sPath = sCachePath + aNames[i];
    // With bAll set the file is not even opened; otherwise a valid one is kept, whether or not an
    // entry uses it.
    if (!bAll && IsCacheFileValid(sPath)) continue;
    DebugOutput::Write(bDerivedFolders ? "removing application from cache : " : "removing file from cache : ");
    DebugOutput::Write(sPath.GetBuffer());
    DebugOutput::Write("\n");
    FileUtils::DeleteFileA(sPath);
    if (bDerivedFolders) {
      // The derived folder has the file's own path with "0" appended: "Cache/abc" goes with
      // "Cache/abc0". RemoveFromFolder relies on the same naming.
      String sDerived = sPath + "0";
      if (FileUtils::DirectoryExists(sDerived)) FileUtils::DeleteDirectory(sDerived, true);
    }
  }
}

void CacheManager::CleanCache(bool bAll) { CleanFolder(bAll, true); }

void CacheManager::CleanCurrentCache(bool bAll) { CleanFolder(bAll, false); }

unsigned int CacheManager::GetCurrentCacheSize() const {
  EngineCore::Array<String> aNames;
  FileUtils::FindFiles(sCachePath + "*", aNames);
  unsigned int iTotal = 0;
  for (unsigned int i = 0; i < aNames.GetCount(); ++i) {
    unsigned int iSize = 0;
    // Adds the size GetFileSize reports, whereas MakeRoomFor weighs the bytes taken on the disk,
    // so the two totals can differ. A file whose size cannot be read adds nothing.
    if (FileUtils::GetFileSize(sCachePath + aNames[i], iSize)) iTotal += iSize;
  }
  return iTotal;
}

// Room ------------------------------------------------------------------------------------------------

void CacheManager::AddPlayerPack(String const& sName) {
  String sPath = GetCacheFileLocalPath(sName);
  FileUtils::ConvertToValidFileName(sPath);
  if (sCachePath.IsEmpty() || !sPath.BeginsBy(sCachePath)) return;
  Platform::CriticalSectionLock oGuard(oLock);
  // Removing before adding moves a pack that is already listed to the end and keeps it listed
  // once: after A, B and then A again the order is B, A, and B is the next to drop out.
  aPlayerPacks.Remove(sPath);
  // The oldest goes first: the packs of games left long ago are ordinary files again, and the bytes
  // the cache lets past its size stay bounded.
  if (aPlayerPacks.GetCount() >= kMostPlayerPacks) aPlayerPacks.RemoveAt(0);
  aPlayerPacks.Add(sPath);
}

// Compares the exact text, so the path has to be spelled as AddPlayerPack stored it; MakeRoomFor
// compares canonical keys instead.
bool CacheManager::IsPlayerPack(String const& sPath) const { return aPlayerPacks.Contains(sPath); }

bool CacheManager::HasRoomForWrite(String const& sPath, std::uint64_t iBytes, String const& sName) {
  // Two limits share the work: this one lets any path in a cache folder pass, and MakeRoomFor lets
  // any path outside them pass. Passing false below means that a write through here never gets the
  // exceptions made for downloads.
  if (!FitsOutsideCache(sPath, iBytes, "cache file")) return false;
  if (MakeRoomFor(sPath, iBytes, false)) return true;
  EngineCore::Log::WarningF(kLogCategoryLoading,
                            "%s : the cache cannot make room for its %llu bytes within %u bytes (CacheSize in "
                            "VoxClient.cfg)",
                            sName.GetBuffer(), static_cast<unsigned long long>(iBytes), iMaxCacheSize);
  return false;
}

void CacheManager::SetPlayerCacheFolder(String const& sFolder) {
  sPlayerCacheFolder = sFolder.IsEmpty() ? String() : MakeFolderPath(sFolder);
}

void CacheManager::ListCacheFolders(EngineCore::Array<Folder>& aFolders) const {
  EngineCore::Array<String> aPaths;
  if (!sCachePath.IsEmpty()) aPaths.Add(sCachePath);
  if (!sPlayerCacheFolder.IsEmpty()) aPaths.Add(sPlayerCacheFolder);
  EngineCore::Array<String> aGames;
  GameFolders::List(sGamesFolder, aGames);
  // The cache folders of the other games count too, so one size limit covers them all together and
  // room may be made in any of them.
  for (unsigned int i = 0; i < aGames.GetCount(); ++i) aPaths.Add(aGames[i] + GameFolders::kCacheFolder + "/");
  for (unsigned int i = 0; i < aPaths.GetCount(); ++i) {
    // Folders are compared in canonical form because one folder may be reached by two paths.
    // Listed twice, its files would be counted twice and more would be removed than needed. The
    // first spelling met is kept.
    Folder oFolder{aPaths[i], GameFolders::Canonical(aPaths[i])};
    bool bKnown = false;
    for (unsigned int j = 0; j < aFolders.GetCount() && !bKnown; ++j) {
      bKnown = aFolders[j].sCanonical == oFolder.sCanonical;
    }
    if (!bKnown) aFolders.Add(oFolder);
  }
}

bool CacheManager::FitsOutsideCache(String const& sPath, std::uint64_t iBytes, char const* pWhat) const {
  String const& sWork = KernelSettings::GetWorkPath();
  // The bound applies only inside the work folder; without a bound or a work path nothing is
  // refused here.
  if (!pSavesBounds || sWork.IsEmpty() || !FileUtils::IsInsideFolder(sPath, sWork)) return true;
  String sFolder, sName;
  GameFolders::SplitPath(sPath, sFolder, sName);
  EngineCore::Array<Folder> aFolders;
  ListCacheFolders(aFolders);
  for (unsigned int i = 0; i < aFolders.GetCount(); ++i) {
    // Files of a cache folder are left to MakeRoomFor, which can delete older ones; here a file
    // either fits or is refused.
    if (aFolders[i].sCanonical == sFolder) return true;
  }
  return pSavesBounds->Fits(sWork, sPath, iBytes, pWhat);
}

// Sorts what the cache folders hold into the files in use, which must stay, and loose ones, which
// may go, then deletes the loose ones from the oldest until the new file fits. True means the
// caller may write; false comes before anything has been deleted.
bool CacheManager::MakeRoomFor(String const& sPath, std::uint64_t iBytes, bool bDownload) {
  if (sCachePath.IsEmpty()) return true;
  EngineCore::Array<Folder> aFolders;
  ListCacheFolders(aFolders);
  FileKeys oKeys;
  String const sTarget = oKeys.Get(sPath);
  // A key always holds a "/", because FileKeys puts one between folder and name, so the search
  // cannot come back negative.
  String const sTargetFolder = sTarget.Left(unsigned(sTarget.FindLast("/")));
  bool bInCache = false;
  for (unsigned int i = 0; i < aFolders.GetCount() && !bInCache; ++i) {
    bInCache = aFolders[i].sCanonical == sTargetFolder;
  }
  if (!bInCache) return true;
  Platform::CriticalSectionLock oGuard(oLock);
  EngineCore::StringHashTable<bool> oPlayerPacks;
  // Player packs are recorded by canonical key. Below they are left out of both groups, so they
  // are neither counted against the limit nor removed for another file.
  for (unsigned int i = 0; i < aPlayerPacks.GetCount(); ++i) oPlayerPacks.Add(oKeys.Get(aPlayerPacks[i]), true);
  // Only a download: an engine file a script makes under the pack's name is the script's own.
  bool const bPlayerPack = bDownload && oPlayerPacks.Contains(sTarget);

  // What stays beside the new file: the files in use, each counting at least the room made for it
  // (its bytes may still be on their way to the disk).
  EngineCore::StringHashTable<std::uint64_t> oInUse;
  EngineCore::StringHashTable<CacheFileEntry*> oOwners;
  for (unsigned int i = 0; pGameEntry && i < pGameEntry->GetCacheFileCount(); ++i) {
    CacheFileEntry* pEntry = pGameEntry->GetCacheFileAt(i);
    if (pEntry->GetPath().IsEmpty()) continue;
    String const sKey = oKeys.Get(pEntry->GetPath());
    // The target is left out because its old copy is about to be replaced; counting both would
    // charge the same file twice.
    if (sKey == sTarget || oPlayerPacks.Contains(sKey)) continue;
    if (pEntry->IsInUse()) {
      // Several entries may lead to one file, so the largest room made for it is kept rather than
      // the sum.
      if (std::uint64_t* pRoom = oInUse.Get(sKey)) *pRoom = std::max(*pRoom, pEntry->GetRoomMade());
      else oInUse.Add(sKey, pEntry->GetRoomMade());
    } else if (!oOwners.Contains(sKey)) {
      // Remembers who owns a loose file, so that its removal can also stop the entry's transfers
      // and drop the entry.
      oOwners.Add(sKey, pEntry);
    }
  }
  // A pack the file manager reads is held by the running game, whether an entry still knows it or not
  // (a new game key drops the entries, not the packs).
  FileManager* pFiles = TheFileManager();
  for (unsigned int i = 0; pFiles && i < pFiles->GetPakFileCount(); ++i) {
    EngineCore::PakFile* pPack = pFiles->GetPakFileAt(i);
    if (!pPack || pPack->GetPakFileName().IsEmpty()) continue;
    String const sKey = oKeys.Get(pPack->GetPakFileName());
    // Starts at 0 and is raised to the real disk size when the listing below meets the file. A
    // pack outside the cache folders is never met there and so takes nothing from the limit.
    if (sKey != sTarget && !oPlayerPacks.Contains(sKey) && !oInUse.Contains(sKey)) oInUse.Add(sKey, 0);
  }

  EngineCore::Array<RemovableFile> aRemovable;
  std::uint64_t iLoose = 0;
  for (unsigned int f = 0; f < aFolders.GetCount(); ++f) {
    std::vector<Platform::FileSystem::Entry> aEntries;
    // A folder that cannot be listed, such as one not created yet, adds nothing.
    if (!Platform::FileSystem::ListDirectory(aFolders[f].sPath.GetBuffer(), aEntries)) continue;
    for (Platform::FileSystem::Entry const& oEntry : aEntries) {
      // A folder derived from a file goes with it.
      if (oEntry.bDirectory) continue;
      RemovableFile oFile;
      oFile.sFile = aFolders[f].sPath + oEntry.sName.c_str();
      oFile.sKey = aFolders[f].sCanonical + "/" + oEntry.sName.c_str();
      if (oFile.sKey == sTarget || oPlayerPacks.Contains(oFile.sKey)) continue;
      // A file in use is never a candidate for removal, but it counts with the larger of its room
      // made and its size on disk. A download with room for 50 blocks and 10 written so far counts
      // as 50.
      if (std::uint64_t* pRoom = oInUse.Get(oFile.sKey)) {
        *pRoom = std::max(*pRoom, oEntry.iDiskBytes);
        continue;
      }
      oFile.iDiskBytes = oEntry.iDiskBytes;
      oFile.iLastWrite = oEntry.iLastWrite;
      if (CacheFileEntry* const* ppOwner = oOwners.Get(oFile.sKey)) oFile.pEntry = *ppOwner;
      // Only files that made it into the list are added to iLoose, so the subtractions in the
      // removal loop can bring it down to 0 but never below.
      if (aRemovable.Add(oFile) == EngineCore::Array<RemovableFile>::kInvalidIndex) continue;
      iLoose += oFile.iDiskBytes;
    }
  }
  std::uint64_t iOthersInUse = 0;
  for (unsigned int i = 0; i < oInUse.GetCount(); ++i) iOthersInUse += *oInUse.GetAt(i);
  // Rounded to blocks so that it compares with the disk sizes from the listing.
  std::uint64_t const iNew = WholeBlocks(iBytes);
  std::uint64_t const iKept = iNew + iOthersInUse;
  if (iKept + iLoose <= iMaxCacheSize) return true;
  // Nothing goes for a file that would not fit even alone with the files in use, but for the player's
  // pack, which is what the player came for, and for a download larger than the whole cache that no
  // other file in use keeps company: whatever they need goes, and they are written.
  bool const bLarger = bDownload && iNew > iMaxCacheSize && iOthersInUse == 0;
  // With a limit of 100, a new file of 30 and 80 in use, iKept is 110: deleting every loose file
  // would not help, so none is touched.
  if (iKept > iMaxCacheSize && !bPlayerPack && !bLarger) return false;

  // Taking the address of element 0 needs at least one element, hence the test.
  if (aRemovable.GetCount()) std::sort(&aRemovable[0], &aRemovable[0] + aRemovable.GetCount(), IsUsedBefore);
  // With a limit of 100, 30 new, 40 in use and loose files of 20 (the oldest) and 25, the sum is
  // 115. Removing the 20 brings it to 95 and the loop stops, leaving the 25 in place.
  for (unsigned int i = 0; i < aRemovable.GetCount() && iKept + iLoose > iMaxCacheSize; ++i) {
    RemoveFromFolder(aRemovable[i].sFile, aRemovable[i].pEntry);
    iLoose -= aRemovable[i].iDiskBytes;
  }
  return bPlayerPack || bLarger || iKept + iLoose <= iMaxCacheSize;
}

void CacheManager::RemoveFromFolder(String const& sFile, CacheFileEntry* pEntry) {
  DebugOutput::Write("removing file from cache : ");
  DebugOutput::Write(sFile.GetBuffer());
  DebugOutput::Write("\n");
  // Stopped before the file is deleted, so that the transfer does not go on writing to it or
  // deliver into an entry about to be removed.
  if (pEntry) CancelTransfersWith(pEntry);
  // The file manager may hold the content in memory and would otherwise go on serving a file that
  // is no longer there.
  if (FileManager* pManager = TheFileManager()) pManager->InvalidateEntry(sFile);
  FileUtils::DeleteFileA(sFile);
  String const sDerived = sFile + "0";
  if (FileUtils::DirectoryExists(sDerived)) FileUtils::DeleteDirectory(sDerived, true);
  // Its name asks for a new entry from then on, which finds no file.
  if (pEntry && pGameEntry && pGameEntry->GetCacheFile(pEntry->GetFriendlyName()) == pEntry) {
    pGameEntry->RemoveCacheFile(pEntry->GetFriendlyName());
  }
}

// Entries ---------------------------------------------------------------------------------------------

String CacheManager::GetCacheFileLocalPath(String const& sName) const {
  // "file:///x" keeps its root: the path is "/x".
  if (sName.BeginsBy("file://")) return FileUtils::WithoutFileScheme(sName);
  return sCachePath + SystemInfo::ComputeKeyFileName(sName);
}

unsigned int CacheManager::GetCacheFileHeaderSize(String const& sName) const {
  CacheFileEntry const* pEntry = pGameEntry ? pGameEntry->GetCacheFile(sName) : nullptr;
  return pEntry ? pEntry->GetHeaderSize() : 0;
}

CacheFileEntry* CacheManager::AddNewFileEntry(String const& sName) {
  if (!pGameEntry) return nullptr;
  CacheFileEntry* pEntry = nullptr;
  if (!EngineCore::NewObject(pEntry)) return nullptr;
  pEntry->SetFriendlyName(sName);
  bool bUsable = false;
  // Temporary and stream files get no path and skip the disk check, so they start out as not
  // available.
  if (!pEntry->IsTempFile() && !pEntry->IsStreamFile()) {
    String sPath = GetCacheFileLocalPath(sName);
    FileUtils::ConvertToValidFileName(sPath);
    pEntry->SetPath(sPath);
    if (FileUtils::FileExists(sPath) && !FileUtils::DirectoryExists(sPath)) {
      if (!sPath.BeginsBy(sCachePath)) {
        pEntry->SetHeaderSize(0);
        if (!IsHTTPCachedFile(sPath)) {
          pEntry->SetFlag(CacheEntry::kFlagLocal, true);
          pEntry->SetFlag(CacheEntry::kFlagStale, false);
          bUsable = true;
        }
      } else if (IsHTTPCachedFile(sPath) && pEntry->LoadCacheHTTPHeader(sPath)) {
        // Any stamp other than today's marks the file as stale, even one still young enough to
        // pass IsTooOld.
        pEntry->SetFlag(CacheEntry::kFlagStale, int(pEntry->GetDayStamp()) != iToday);
        // With validation on, the copy on disk is not taken as it is: the header has been read,
        // but the progress is reset below and the file has to be requested.
        bUsable = !bW3CValidation;
        // Asked for again: the file is the last one to go when the cache makes room.
        FileUtils::TouchFile(sPath);
      } else if (pEntry->LoadCacheEngineHeader(sPath)) {
        pEntry->SetFlag(CacheEntry::kFlagStale, false);
        bUsable = true;
        FileUtils::TouchFile(sPath);
      }
    }
  }
  if (bUsable) {
    pEntry->SetFlag(CacheEntry::kFlagComplete | CacheEntry::kFlagAvailable, true);
    pEntry->SetProgress(1, 1, true);
    if (!sGameKey.IsEmpty() && !pEntry->HasFlag(CacheEntry::kFlagLoaded)) {
      pEntry->SetFlag(CacheEntry::kFlagLoaded, pEntry->LoadFile());
      // A load that is still under way in the background sets the preloading flag and is not a
      // failure; only a file neither loaded nor preloading is given up.
      if (!pEntry->HasFlag(CacheEntry::kFlagLoaded) && !pEntry->HasFlag(CacheEntry::kFlagPreloading)) bUsable = false;
    }
  }
  if (!bUsable) {
    pEntry->SetFlag(CacheEntry::kFlagAvailable, false);
    pEntry->SetProgress(CacheEntry::kProgressNone, 0, false);
    // Nothing usable was found, so a file may soon be written, and its folder has to exist by
    // then.
    CreateFolderOnce();
  }
  // Without a game key the load above is skipped, so this is where a pack gets its loaded flag.
  if (pEntry->IsPackFile() && (pEntry->HasFlag(CacheEntry::kFlagLoaded) || sGameKey.IsEmpty())) {
    pEntry->SetFlag(CacheEntry::kFlagLoaded, true);
  }
  if (!pGameEntry->AddCacheFile(sName, pEntry)) return nullptr;
  return pEntry;
}

bool CacheManager::IsHTTPCachedFile(String const& sPath) const {
  Buffer oHead;
  String sResolved = FromStdString(Platform::FileSystem::ResolvePath(sPath.GetBuffer()));
  if (!oHead.LoadFromFile(sResolved.GetBuffer(), 0, CacheEntry::kHeaderReadSize)) return false;
  if (oHead.GetDataSize() < CacheEntry::kMagicSize ||
      std::memcmp(oHead.GetDataAt(0), CacheEntry::kHTTPMagic, CacheEntry::kMagicSize) != 0)
    return false;
  // The first bytes were compared above because this check also accepts engine files. An HTTP file
  // that is too old or has a broken header fails here too.
  return IsCacheHeaderValid(oHead.GetDataAt(0), oHead.GetDataSize());
}

float CacheManager::GetCacheFileProgress(String const& sName, bool bLoad) {
  if (!pGameEntry) return -1.0f;
  CacheFileEntry* pEntry = pGameEntry->GetCacheFile(sName);
  // Asking for the progress is enough to create the entry, which also finds and loads a usable
  // file from the disk. GetSendCacheFileProgress creates nothing and gives -1 for an unknown name.
  if (!pEntry) pEntry = AddNewFileEntry(sName);
  if (!pEntry) return -1.0f;
  // The caller's wish to load is ignored while bLoadIncomingPack is off.
  return pEntry->GetProgressRatio(bLoad && bLoadIncomingPack);
}

float CacheManager::GetSendCacheFileProgress(String const& sName) const {
  CacheFileEntry const* pEntry = pGameEntry ? pGameEntry->GetCacheFile(sName) : nullptr;
  return pEntry ? pEntry->GetSendProgressRatio() : -1.0f;
}

void CacheManager::PauseFile(String const& sName) {
  if (CacheFileEntry* pEntry = pGameEntry ? pGameEntry->GetCacheFile(sName) : nullptr) {
    pEntry->SetFlag(CacheEntry::kFlagPaused, true);
  }
}

void CacheManager::ResumeFile(String const& sName) {
  if (CacheFileEntry* pEntry = pGameEntry ? pGameEntry->GetCacheFile(sName) : nullptr) {
    pEntry->SetFlag(CacheEntry::kFlagPaused, false);
  }
}

// Requests --------------------------------------------------------------------------------------------

void CacheManager::SendFileRequest(String const& sName, String const& sURL, String const& sExtra,
                                   String const& sPostData, HTTPDataCallback pCallback, void* pData, void* pUser,
                                   bool bStream) {
  if (sURL.IsEmpty() || !pGameEntry) return;
  HTTPConnectionManager* pHTTP = pNetworkManager ? pNetworkManager->GetHTTPConnectionManager() : nullptr;
  // A caller with its own callback or data gets the answer directly: no entry is made, and sName
  // and bStream play no part.
  if (pCallback || pData) {
    if (!pHTTP) return;
    if (!sPostData.IsEmpty()) {
      // Cleared first, or values left from an earlier post would be sent along.
      pHTTP->ClearPostBuffer();
      pHTTP->AddPostValue(sPostData);
      pHTTP->SendPostMessage(sURL, sExtra, pCallback, pData, pUser, nullptr, nullptr, nullptr);
    } else {
      pHTTP->SendGetMessage(sURL, sExtra, pCallback, pData, pUser, nullptr, nullptr, nullptr);
    }
    return;
  }

  // Without a name the URL itself becomes the key, so a second request for the same URL finds the
  // same entry.
  String sKey = sName.IsEmpty() ? sURL : sName;
  CacheFileEntry* pEntry = pGameEntry->GetCacheFile(sKey);
  if (pEntry) {
    // A failed transfer's file that is still being written is rewritten from its start by this one.
    pEntry->FinishDiscard();
    pEntry->SetFlag(CacheEntry::kFlagDiscard, false);
    pEntry->SetFlag(CacheEntry::kFlagClosed | CacheEntry::kFlagReaderClosed, false);
    pEntry->LockContent(true);
    // Done under the content lock because the buffers are shared with whoever reads the entry.
    pEntry->KeepFirstContentBufferEmpty();
    pEntry->LockContent(false);
  } else {
    pEntry = AddNewFileEntry(sKey);
    if (!pEntry) return;
  }
  // A pack, or a file known only by its URL, is not fetched twice once processed. A named file
  // that is not a pack is fetched again, and so is any temporary file.
  if (!pEntry->IsTempFile() && pEntry->IsProcessed() && (pEntry->IsPackFile() || sName.IsEmpty())) return;

  if (!IsNetworkURL(sURL)) {
    RequestLocalFile(*pEntry, sURL);
    return;
  }

  // Drops the copy held in memory, so that readers do not get the old content while the new one
  // arrives.
  if (FileManager* pManager = TheFileManager()) pManager->InvalidateEntry(pEntry->GetPath());
  pEntry->SetFlag(CacheEntry::kFlagLoaded | CacheEntry::kFlagPreloading | CacheEntry::kFlagComplete |
                      CacheEntry::kFlagAvailable | CacheEntry::kFlagHeaderChecked | CacheEntry::kFlagLocal,
                  false);
  // Whatever the disk holds under the path, the first bytes of this transfer start the file again
  // behind a new header: a refetch must never land behind the old body.
  pEntry->SetFlag(CacheEntry::kFlagStale, true);
  pEntry->SetProgress(0, 0, false);
  // The room made for an earlier transfer no longer applies; MakeRoomFor would otherwise go on
  // counting it for this entry.
  pEntry->SetRoomMade(0);
  if (bStream) pEntry->SetKind(CacheEntry::kKindStream);
  if (!pHTTP) return;
  bool bNamed = !sName.IsEmpty() && !pEntry->IsPackFile();
  // An unnamed file goes through the pack callback even when it is not a pack.
  HTTPDataCallback pReceive = bNamed ? &ReceiveNamedFileCallback : &ReceivePackFileCallback;
  bool bSent = false;
  if (!sPostData.IsEmpty()) {
    pHTTP->ClearPostBuffer();
    pHTTP->AddPostValue(sPostData);
    bSent = pHTTP->SendPostMessage(sURL, sExtra, pReceive, pEntry, this, &PauseQueryCallback, pEntry, this);
  } else {
    bSent = pHTTP->SendGetMessage(sURL, sExtra, pReceive, pEntry, this, &PauseQueryCallback, pEntry, this);
  }
  // A request the HTTP client refused never comes: the entry fails as a transfer that broke off.
  if (!bSent) {
    pEntry->SetFlag(CacheEntry::kFlagComplete | CacheEntry::kFlagAvailable, true);
    pEntry->SetProgress(CacheEntry::kProgressError, CacheEntry::kProgressError, true);
  }
}

void CacheManager::RequestLocalFile(CacheFileEntry& oEntry, String const& sURL) {
  String sPath = FileUtils::WithoutFileScheme(sURL);
  String sFound;
  // The path is tried as given, then under the kernel's work path, then under the system's work
  // directory; the first hit wins.
  if (FileUtils::FileExists(sPath)) {
    sFound = sPath;
  } else if (FileUtils::FileExists(KernelSettings::GetWorkPath() + "/" + sPath)) {
    sFound = KernelSettings::GetWorkPath() + "/" + sPath;
  } else if (FileUtils::FileExists(SystemInfo::GetWorkDirectory() + "/" + sPath)) {
    sFound = SystemInfo::GetWorkDirectory() + "/" + sPath;
  }
  oEntry.SetHeaderSize(0);
  oEntry.SetFlag(CacheEntry::kFlagLocal, true);
  if (sFound.IsEmpty()) {
    oEntry.SetFlag(CacheEntry::kFlagComplete | CacheEntry::kFlagAvailable, false);
    // A missing file is reported as having no progress, not as an error, and the entry keeps
    // whatever path it had.
    oEntry.SetProgress(CacheEntry::kProgressNone, 0, false);
    return;
  }
  oEntry.SetFlag(CacheEntry::kFlagStale, false);
  oEntry.SetFlag(CacheEntry::kFlagComplete | CacheEntry::kFlagAvailable, true);
  // The entry now points at the found file itself; nothing is copied into the cache folder.
  oEntry.SetPath(sFound);
  oEntry.SetProgress(1, 1, true);
  // A temporary file's reader takes its size from the total: one byte of it would be all it read.
  if (oEntry.IsTempFile()) {
    oEntry.LockContent(true);
    Buffer* pContent = oEntry.GetReadFileContent();
    if (!pContent) pContent = oEntry.AddContentBuffer(0);
    String sResolved = FromStdString(Platform::FileSystem::ResolvePath(sFound.GetBuffer()));
    if (pContent && pContent->LoadFromFile(sResolved.GetBuffer(), 0, 0)) {
      oEntry.SetProgress(pContent->GetDataSize(), pContent->GetDataSize(), true);
    }
    oEntry.LockContent(false);
  }
  if (!oEntry.HasFlag(CacheEntry::kFlagLoaded)) oEntry.SetFlag(CacheEntry::kFlagLoaded, oEntry.LoadFile());
}

bool CacheManager::CreateCacheFile(String const& sName, Buffer const& oData) {
  if (!pGameEntry) return false;
  CacheFileEntry* pEntry = pGameEntry->GetCacheFile(sName);
  // A new entry belongs to this method until AddCacheFile takes it at the end, so a return before
  // that has to delete it, but never an entry the game already knew.
  if (!pEntry && !EngineCore::NewObject(pEntry)) return false;
  pEntry->SetFriendlyName(sName);
  String sPath = GetCacheFileLocalPath(sName);
  FileUtils::ConvertToValidFileName(sPath);
  std::uint64_t const iFileBytes = std::uint64_t(CacheEntry::kEngineHeaderSize) + oData.GetDataSize();
  // Checked before the path, flags or content change, so a refusal leaves a known entry usable.
  // Temporary files live in memory and need no room.
  if (!pEntry->IsTempFile() && !HasRoomForWrite(sPath, iFileBytes, sName)) {
    // A file made before under the name stays as it was.
    if (pGameEntry->GetCacheFile(sName) != pEntry) EngineCore::DeleteObject(pEntry);
    return false;
  }
  pEntry->SetPath(sPath);
  // While the file is in use, MakeRoomFor counts it with at least this many bytes, even before
  // they show on the disk.
  pEntry->SetRoomMade(iFileBytes);
  pEntry->SetFlag(CacheEntry::kFlagStale, false);
  pEntry->SetFlag(CacheEntry::kFlagAvailable, true);
  pEntry->LockContent(true);
  Buffer* pWrite = pEntry->GetWriteFileContent();
  if (!pWrite) pWrite = pEntry->AddContentBuffer(0);
  bool bDone = pWrite != nullptr;
  if (bDone && pEntry->IsTempFile()) {
    pEntry->SetProgress(oData.GetDataSize(), oData.GetDataSize(), true);
    *pWrite = oData;
  } else if (bDone) {
    CreateFolderOnce();
    DebugOutput::Write("Create cache File : ");
    DebugOutput::Write(sPath.GetBuffer());
    DebugOutput::Write("\n");
    pEntry->SetHeaderSize(CacheEntry::kEngineHeaderSize);
    // The progress counts the data alone, without the header, as for a temporary file.
    pEntry->SetProgress(oData.GetDataSize(), oData.GetDataSize(), true);
    pWrite->Empty(false);
    // The header is nothing but the engine's first bytes, with no day stamp, which is why such a
    // file never ages.
    pWrite->AddData(CacheEntry::kMagicSize, CacheEntry::kEngineMagic);
    pWrite->AddData(oData.GetDataSize(), oData.GetDataAt(0));
    String sResolved = FromStdString(Platform::FileSystem::ResolvePath(sPath.GetBuffer()));
    bDone = pWrite->DumpToFile(sResolved.GetBuffer());
    if (FileManager* pManager = TheFileManager()) {
      // The old copy is dropped even when the write failed; the new one is pushed only after a
      // good write. The pushed bytes include the header, which SendCacheFile skips when it reads
      // them back.
      pManager->InvalidateEntry(sPath);
      if (bDone) pManager->PushEntry(sPath, pWrite->GetDataSize(), pWrite->GetDataAt(0));
    }
    // The bytes are on the disk and with the file manager by now, so the entry does not keep its
    // own copy.
    pWrite->Empty(false);
  }
  pEntry->LockContent(false);
  // The entry is registered even after a failed write; only the return value tells the caller
  // about it.
  if (pGameEntry->GetCacheFile(sName) != pEntry && !pGameEntry->AddCacheFile(sName, pEntry)) return false;
  // A file the disk refused is not reported as made.
  return bDone;
}

bool CacheManager::SendCacheFile(String const& sName, String const& sURL) {
  String sKey = sName;
  String const& sWork = KernelSettings::GetWorkPath();
  // Entries are keyed without the work path: with a work path of "/w/", the name "/w/a.png" is
  // looked up as "a.png".
  if (!sWork.IsEmpty() && sKey.BeginsBy(sWork)) sKey = sKey.Mid(sWork.GetLength(), String::kToEnd);
  CacheFileEntry* pEntry = pGameEntry ? pGameEntry->GetCacheFile(sKey) : nullptr;
  if (!pEntry || !pEntry->IsProcessed() || pEntry->IsClosed() || pEntry->GetProgress() == CacheEntry::kProgressError)
    return false;
  HTTPConnectionManager* pHTTP = pNetworkManager ? pNetworkManager->GetHTTPConnectionManager() : nullptr;
  bool bToFile = sURL.BeginsBy("file://");

  Buffer oBytes;
  if (pEntry->IsTempFile()) {
    pEntry->LockContent(true);
    // Copied under the lock, so the upload works on bytes that later changes to the entry cannot
    // touch.
    if (Buffer* pFirst = pEntry->GetReadFileContent()) oBytes = *pFirst;
    pEntry->LockContent(false);
    if (!bToFile) {
      if (!pHTTP) return false;
      pHTTP->ClearPostBuffer();
      pHTTP->AddPostValue("QContent", oBytes, oBytes.GetDataSize());
      pEntry->SetSendTotal(int(oBytes.GetDataSize()));
      // Total and progress are set before the send, because a refused request makes Sent put an
      // error in their place, which must stay.
      pEntry->SetSendProgress(0, false);
      return Sent(*pEntry,
                  pHTTP->SendPostMessage(sURL, String(), &SendFileCallback, pEntry, this, oBytes.GetDataSize()));
    }
  } else {
    unsigned int iSkip = pEntry->GetHeaderSize();
    FileManager::FileEntry* pCached = TheFileManager() ? TheFileManager()->GetPreloadedFile(pEntry->GetPath()) : nullptr;
    // The copy in memory is used only when it is ready and at least as long as the header to be
    // cut off; otherwise the disk is read from just behind the header.
    if (pCached && pCached->IsReady() && !pCached->iDoneOrInvalid && pCached->oData.GetDataSize() >= iSkip) {
      pCached->oData.Mid(iSkip, pCached->oData.GetDataSize(), oBytes);
    } else {
      String sResolved = FromStdString(Platform::FileSystem::ResolvePath(pEntry->GetPath().GetBuffer()));
      if (!oBytes.LoadFromFile(sResolved.GetBuffer(), iSkip, 0)) oBytes.Empty();
    }
    if (bToFile && pEntry->GetHeaderSize() != CacheEntry::kEngineHeaderSize) return false;
    if (!bToFile) {
      if (!pHTTP) return false;
      String sFileName = sName;
      int iSlash = sName.FindLast("/");
      // The server is given the bare name: "a/b/c.png" is sent as "c.png".
      if (iSlash >= 0) sFileName = sName.Mid(unsigned(iSlash) + 1, String::kToEnd);
      pEntry->SetSendTotal(int(oBytes.GetDataSize()));
      pEntry->SetSendProgress(0, false);
      return Sent(*pEntry, pHTTP->SendBuffer(sURL, String(), oBytes, sFileName, &SendFileCallback, pEntry, this));
    }
  }
  String sTarget = FileUtils::WithoutFileScheme(sURL);
  // The target may lie in the work folder or in a cache folder, so both limits apply to it.
  if (!HasRoomForWrite(sTarget, oBytes.GetDataSize(), sURL)) return false;
  String sResolved = FromStdString(Platform::FileSystem::ResolvePath(sTarget.GetBuffer()));
  if (!oBytes.DumpToFile(sResolved.GetBuffer())) return false;
  pEntry->SetSendTotal(int(oBytes.GetDataSize()));
  // The write is finished when DumpToFile returns, so the progress goes straight to the full size
  // with no callback involved.
  pEntry->SetSendProgress(int(oBytes.GetDataSize()), true);
  return true;
}

bool CacheManager::RemoveCacheFile(String const& sName) {
  CacheFileEntry* pEntry = pGameEntry ? pGameEntry->GetCacheFile(sName) : nullptr;
  if (!pEntry) return false;
  // Its transfer would deliver into the entry destroyed below.
  CancelTransfersWith(pEntry);
  // A temporary file has nothing on the disk, so only its entry is removed.
  if (!pEntry->IsTempFile()) {
    if (FileManager* pManager = TheFileManager()) pManager->InvalidateEntry(pEntry->GetPath());
    FileUtils::DeleteFileA(pEntry->GetPath());
  }
  return pGameEntry->RemoveCacheFile(sName);
}

}  // namespace Veldra::ClientCore
