#pragma once
// The download cache: the files the player fetches by URL (game packs, files scripts add to the
// cache) kept in one folder so that they survive between runs, revalidated with the server's
// headers instead of being fetched again, and deleted after 30 days; files the engine makes itself;
// temporary files kept in memory; streamed files handed to their readers while they arrive; and
// uploads of cached files.
//
// The cache folder is the client's work path followed by "Cache/". A file fetched or made under a
// friendly name lies there under SystemInfo::ComputeKeyFileName (friendly name); a name beginning
// with "file://" names a local file. A folder named after a cached file followed by "0" may hold
// data derived from it and goes with it.
//
// The kernel's nine cache operations and the file layer's open and close hooks reach the manager
// through the callbacks Init registers (CacheManager_Callbacks.cpp); the HTTP client reports to the
// receive and send callbacks given with each request (CacheManager_Transfer.cpp).
//
// The HTTP client's requests of the cache carry raw pointers to their entries: whoever destroys
// entries ends their requests first (SetGameKey, RemoveCacheFile). The manager itself must outlive
// the HTTP client's requests, or the client must be reset before it goes (the client engine destroys
// the network manager first).
//
// The caches of all the player's games together (GameFolders.h: the player's own cache and each game's
// work folder's) hold at most the cache size's bytes (the player's CacheSize), each file counting what
// it takes on the disk: a pack that runs itself under another name gets a new folder, never a new
// bound. Before a file of a cache folder is written, the files least recently used (by their last
// write time, which the cache also renews when a request or a query finds a cached file), whichever
// game's, are removed until the new one fits; a file in use (CacheEntry::IsInUse: open, loading or
// transferring) is never removed. A file that cannot fit even then is not written: its download
// fails, an engine file is not made. A download larger than the whole cache is written once every
// file not in use has gone, when no other file is in use beside it: the cache then holds at most
// the larger of its size and that one file (the largest download still bounds it).
//
// The packs the client engine fetches for the player (its startup pack and its game pack, which
// AddPlayerPack names) are the exception: the player chose them. Such a pack is neither counted nor
// removed when room is made for another file, and its own download takes every file not in use that
// must go (least recently used first) and is written even if it still does not fit.
//
// A script writes by name ("file://") only inside its game's work folder (CheckScriptName), never in
// its native plug-ins' folder: such a file outside the cache folder counts against the saves' bounds
// (SavesBounds.h), which refuse rather than remove, before a byte of it is written.
//
// Threads: the main thread, except the file layer's hooks. The manager's lock guards the game entry
// (SetGameKey, the destructor, the open hook, LockCacheAccess, the removals that make room).

#include <cstdint>

#include "Cache/CacheGameEntry.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/String.h"
#include "Network/HTTPConnectionManager.h"
#include "Platform/CriticalSection.h"

namespace Veldra::EngineCore {
class Kernel;
}

namespace Veldra::ClientCore {

class NetworkManager;
class SavesBounds;

class CacheManager {
public:
  using HTTPDataCallback = HTTPConnectionManager::DataCallback;

  // A cached file older than this many days is deleted.
  static constexpr int kMaxAgeInDays = 30;
  // The largest download at start: a download is held in memory while it arrives (a temporary file
  // whole), and a server's file could otherwise fill the memory or the disk.
  static constexpr unsigned int kDefaultMaxDownloadSize = 256u << 20;
  // The most bytes the cache folder holds at start (the player's default CacheSize).
  static constexpr unsigned int kDefaultMaxCacheSize = 100u << 20;

  // The cache path from the work directory, clean-up of invalid files, no game entry, W3C
  // validation on, clear-on-quit off, load-incoming-pack on, today from the local clock.
  CacheManager();
  // Unregisters the callbacks, destroys the game entry.
  ~CacheManager();
  CacheManager(CacheManager const&) = delete;
  CacheManager& operator=(CacheManager const&) = delete;

  // Set-up --------------------------------------------------------------------------------------

  // Stores both, registers the kernel's cache callbacks and the file layer's hooks, and deletes the
  // older cache folder (data home + "/Morvast/.cache").
  void Init(NetworkManager* pManager, EngineCore::Kernel* pKernel);
  // The path (made valid, with a trailing "/") becomes the cache folder; then CleanCache (false).
  void SetCachePath(EngineCore::String const& sPath);
  EngineCore::String const& GetCachePath() const { return sCachePath; }
  // Clear-on-quit first empties the folder; then a new game entry named after the key replaces the
  // current one with all its entries. The HTTP client's transfers into them end first: none of them
  // reaches an entry that is gone.
  void SetGameKey(EngineCore::String const& sKey);
  EngineCore::String const& GetGameKey() const { return sGameKey; }
  // A game pack was loaded: the folder follows the kernel's work path, invalid files are cleaned,
  // and the key becomes the game key.
  void InitGame(EngineCore::String const& sKey);

  void SetClearCacheOnQuit(bool bClear) { bClearCacheOnQuit = bClear; }
  bool GetClearCacheOnQuit() const { return bClearCacheOnQuit; }
  // The most bytes one download may bring (the bytes it announces or the bytes that arrive): past it
  // the transfer fails with an error (category 102), its bytes in memory are freed and what it wrote
  // is removed.
  void SetMaxDownloadSize(unsigned int iBytes) { iMaxDownloadSize = iBytes; }
  unsigned int GetMaxDownloadSize() const { return iMaxDownloadSize; }
  // The most bytes the files of the cache folder may take together (see MakeRoomFor).
  void SetMaxCacheSize(unsigned int iBytes) { iMaxCacheSize = iBytes; }
  unsigned int GetMaxCacheSize() const { return iMaxCacheSize; }
  // The client engine names each pack it fetches for the player (or finds in the cache) before it asks
  // for it: the cache keeps the local paths of the last kMostPlayerPacks such packs in its folder,
  // whatever the game key (the file manager keeps the packs across it too). A name whose file lies
  // outside the folder is not kept.
  static constexpr unsigned int kMostPlayerPacks = 4;
  void AddPlayerPack(EngineCore::String const& sName);
  bool IsPlayerPack(EngineCore::String const& sPath) const;
  // Where the other caches the bound counts lie: the folder of the games' work folders, and the
  // player's own cache folder. Unset, only this game's cache folder counts.
  void SetGamesFolder(EngineCore::String const& sFolder) { sGamesFolder = sFolder; }
  void SetPlayerCacheFolder(EngineCore::String const& sFolder);
  // The bounds a script's file outside the cache folder is held to (not owned; none: not held).
  void SetSavesBounds(SavesBounds const* pBounds) { pSavesBounds = pBounds; }
  void UseW3CValidation(bool bUse) { bW3CValidation = bUse; }
  bool UsingW3CValidation() const { return bW3CValidation; }
  // Whether a progress query may load a completed pack (the client engine loads its own).
  void LoadIncomingPack(bool bLoad) { bLoadIncomingPack = bLoad; }
  bool IsLoadingIncomingPack() const { return bLoadIncomingPack; }
  // The day of the year (0 to 365), local time, taken at construction.
  int GetToday() const { return iToday; }
  void SetToday(int iDay) { iToday = iDay; }
  EngineCore::Kernel* GetCoreKernel() const { return pKernel; }
  NetworkManager* GetNetworkManager() const { return pNetworkManager; }
  CacheGameEntry* GetCurrentCacheGameEntry() { return pGameEntry; }
  CacheGameEntry const* GetCurrentCacheGameEntry() const { return pGameEntry; }
  void LockCacheAccess(bool bLock);

  // Files ---------------------------------------------------------------------------------------

  // The age of the day stamp is above 30 days (a stamp after today counts from the year before).
  bool IsTooOld(int iDay) const;
  // The rest after "file:///" or "file://", else the cache path and the name's key file name.
  EngineCore::String GetCacheFileLocalPath(EngineCore::String const& sName) const;
  // 0 for an unknown name.
  unsigned int GetCacheFileHeaderSize(EngineCore::String const& sName) const;
  // -1 without a game entry; an unknown name gets an entry first (-1 when it cannot).
  float GetCacheFileProgress(EngineCore::String const& sName, bool bLoad);
  // -1 for an unknown name.
  float GetSendCacheFileProgress(EngineCore::String const& sName) const;
  void PauseFile(EngineCore::String const& sName);
  void ResumeFile(EngineCore::String const& sName);
  // Fetches the URL under the name (the URL when the name is empty) into the cache, or, with a
  // callback or data given, past the cache to the caller. Nothing for an empty URL or without a
  // game entry.
  void SendFileRequest(EngineCore::String const& sName, EngineCore::String const& sURL,
                       EngineCore::String const& sExtra, EngineCore::String const& sPostData,
                       HTTPDataCallback pCallback, void* pData, void* pUser, bool bStream);
  // Makes a file of the engine under the name: "VEC2" and the data on the disk (a temporary name:
  // in memory only). False without a game entry.
  bool CreateCacheFile(EngineCore::String const& sName, EngineCore::Buffer const& oData);
  // Uploads a cached file to the URL, or copies it to a "file://" URL. False without a game entry,
  // for an unknown, unavailable, closed or failed entry.
  bool SendCacheFile(EngineCore::String const& sName, EngineCore::String const& sURL);
  // Deletes the file (not for a temporary entry) and the entry, whose transfers end first; false for
  // an unknown name.
  bool RemoveCacheFile(EngineCore::String const& sName);
  // Deletes the invalid files of the folder (every file with bAll), with their derived folders.
  void CleanCache(bool bAll);
  // The same without the derived folders.
  void CleanCurrentCache(bool bAll);
  // Bytes of the files in the folder.
  unsigned int GetCurrentCacheSize() const;
  // Makes the cache folders' files fit the cache size with the file at sPath taking iBytes (in place of
  // what it holds now): files that are not in use go, least recently used first, until it fits. The
  // bytes of a file in use count as at least the room made for it; the player's packs count nothing
  // and never go. False, removing nothing, when the file cannot fit beside the files in use; but a
  // download (bDownload) takes every file not in use that must go and is true even if it still does
  // not fit when it is a player's pack, or when it is larger than the cache and no other file is in
  // use. True at once for a path outside the cache folders.
  bool MakeRoomFor(EngineCore::String const& sPath, std::uint64_t iBytes, bool bDownload);

  // Transfer callbacks (CacheManager_Transfer.cpp): the HTTP client calls them with the entry and
  // this manager as arguments.
  static int ReceiveNamedFileCallback(void const* pData, int iLength, unsigned int iTotal, bool bComplete,
                                      EngineCore::String const& sResponseHeaders, void* pEntry, void* pManager);
  static int ReceivePackFileCallback(void const* pData, int iLength, unsigned int iTotal, bool bComplete,
                                     EngineCore::String const& sResponseHeaders, void* pEntry, void* pManager);
  static int SendFileCallback(int iProgress, bool bComplete, void* pEntry, void* pManager);
  static bool PauseQueryCallback(void* pEntry, void* pManager);

  // What the registered callbacks do (CacheManager_Callbacks.cpp) --------------------------------

  // A script's request (the kernel's add-file operation): a "file://" name must lie in the work path
  // and a local URL in the pack folder or the work path; otherwise it is refused with a warning.
  void SendScriptFileRequest(EngineCore::String const& sName, EngineCore::String const& sURL,
                             EngineCore::String const& sPostData, bool bStream);
  // A name that is not "file://" passes; a "file://" one must lie in the work path (bWrite) or in the
  // pack folder or the work path. A refusal is logged (category 0).
  bool CheckScriptName(EngineCore::String const& sName, bool bWrite) const;
  // The kernel's delete operation: the entry's buffers and file go, the entry stays closed.
  bool DeleteCacheEntry(EngineCore::String const& sName);
  // The file layer's hooks.
  bool OpenCacheFile(EngineCore::String& sName, EngineCore::Buffer& oData, float& fProgress, unsigned int& iOffset,
                     unsigned int& iSize);
  void CloseCacheFile(EngineCore::String const& sName);

protected:
  // A new entry under the name, set up from what the disk holds (see CacheManager.cpp); null
  // without a game entry.
  CacheFileEntry* AddNewFileEntry(EngineCore::String const& sName);
  // The file's first bytes hold a usable header: "VWC2" not too old and well formed, or "VEC2".
  bool IsCacheFileValid(EngineCore::String const& sPath) const;
  // The same check on the first bytes of a file (at most 255 of them).
  bool IsCacheHeaderValid(unsigned char const* pHead, unsigned int iSize) const;

private:
  bool IsScriptReadablePath(EngineCore::String const& sPath) const;
  bool IsScriptWritablePath(EngineCore::String const& sPath) const;
  void RegisterCallbacks();
  void UnregisterCallbacks();
  void CreateFolderOnce();
  void CleanFolder(bool bAll, bool bDerivedFolders);
  // A file with a usable "VWC2" header.
  bool IsHTTPCachedFile(EngineCore::String const& sPath) const;
  // Takes the file out of its cache folder: its pre-loaded copy, the file, the folder derived from it
  // and the entry kept for it, if any (whose transfers end first).
  void RemoveFromFolder(EngineCore::String const& sFile, CacheFileEntry* pEntry);
  // The cache folders the bound counts, this game's first (its entries' paths spell it so): each
  // spelled with its "/" and in canonical form (GameFolders::Canonical).
  struct Folder {
    EngineCore::String sPath;
    EngineCore::String sCanonical;
  };
  void ListCacheFolders(EngineCore::Array<Folder>& aFolders) const;
  // Whether a script's file written as sPath outside the cache folders keeps the saves' bounds
  // (warned when not); true for any other path.
  bool FitsOutsideCache(EngineCore::String const& sPath, std::uint64_t iBytes, char const* pWhat) const;
  // Whether a file of iBytes may be written as sPath: the saves' bounds outside the cache, room made
  // in it. A refusal is warned (category 102, the name given).
  bool HasRoomForWrite(EngineCore::String const& sPath, std::uint64_t iBytes, EngineCore::String const& sName);
  // A request whose URL names a file of this machine.
  void RequestLocalFile(CacheFileEntry& oEntry, EngineCore::String const& sURL);
  // The entry for a name the kernel or the file layer gives: without the kernel's work path, as it
  // is, then (bSearchFolders) without its leading folders one at a time. Null when none.
  CacheFileEntry* FindEntryForPath(EngineCore::String const& sName, bool bSearchFolders) const;
  // The HTTP client's requests that reach the object (an entry, or this manager: all of them) end.
  void CancelTransfersWith(void const* pArgument);
  // Whether the folder has room for the entry's file once a delivery of iLength bytes joins it (the
  // size it announced, iTotal, counting when larger); room is made when needed (MakeRoomFor).
  bool HasRoomForDelivery(CacheEntry& oEntry, int iLength, unsigned int iTotal);
  // Shared by both receive callbacks.
  static int Receive(bool bNamed, void const* pData, int iLength, unsigned int iTotal, bool bComplete,
                     EngineCore::String const& sResponseHeaders, CacheEntry* pEntry, CacheManager* pManager);

  NetworkManager* pNetworkManager;
  EngineCore::Kernel* pKernel;
  CacheGameEntry* pGameEntry;  // owned
  EngineCore::String sCachePath;
  EngineCore::String sGameKey;
  bool bFolderCreated;
  bool bW3CValidation;
  bool bClearCacheOnQuit;
  Platform::CriticalSection oLock;
  int iToday;
  bool bLoadIncomingPack;
  bool bCallbacksRegistered = false;
  unsigned int iMaxDownloadSize = kDefaultMaxDownloadSize;
  unsigned int iMaxCacheSize = kDefaultMaxCacheSize;
  EngineCore::Array<EngineCore::String> aPlayerPacks;  // local paths, the most recent last
  EngineCore::String sGamesFolder;
  EngineCore::String sPlayerCacheFolder;  // with its "/"
  SavesBounds const* pSavesBounds = nullptr;
};

}  // namespace Veldra::ClientCore
