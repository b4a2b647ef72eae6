#include "Cache/CacheManager.h"

namespace Veldra::ClientCore {

using EngineCore::Buffer;
using EngineCore::String;

CacheManager::CacheManager()
    : pNetworkManager(nullptr), pKernel(nullptr), pGameEntry(nullptr), bFolderCreated(false), bW3CValidation(true),
      bClearCacheOnQuit(false), iToday(0), bLoadIncomingPack(true) {}

CacheManager::~CacheManager() { EngineCore::DeleteObject(pGameEntry); }

void CacheManager::Init(NetworkManager* pManager, EngineCore::Kernel* pNewKernel) {
  pNetworkManager = pManager;
  pKernel = pNewKernel;
}
void CacheManager::SetCachePath(String const& sPath) { sCachePath = sPath; }
void CacheManager::SetGameKey(String const& sKey) { sGameKey = sKey; }
void CacheManager::InitGame(String const& sKey) { SetGameKey(sKey); }
void CacheManager::LockCacheAccess(bool bLock) {
  if (bLock) oLock.Enter();
  else oLock.Leave();
}
bool CacheManager::IsTooOld(int) const { return true; }
String CacheManager::GetCacheFileLocalPath(String const& sName) const { return sCachePath + sName; }
unsigned int CacheManager::GetCacheFileHeaderSize(String const&) const { return 0; }
float CacheManager::GetCacheFileProgress(String const&, bool) { return -1.0f; }
float CacheManager::GetSendCacheFileProgress(String const&) const { return -1.0f; }
void CacheManager::PauseFile(String const&) {}
void CacheManager::ResumeFile(String const&) {}
void CacheManager::SendFileRequest(String const&, String const&, String const&, String const&, HTTPDataCallback, void*,
                                   void*, bool) {}
bool CacheManager::CreateCacheFile(String const&, Buffer const&) { return false; }
bool CacheManager::SendCacheFile(String const&, String const&) { return false; }
bool CacheManager::RemoveCacheFile(String const&) { return false; }
void CacheManager::CleanCache(bool) {}
void CacheManager::CleanCurrentCache(bool) {}
unsigned int CacheManager::GetCurrentCacheSize() const { return 0; }
CacheFileEntry* CacheManager::AddNewFileEntry(String const&) { return nullptr; }
bool CacheManager::IsCacheFileValid(String const&) const { return false; }
void CacheManager::RegisterCallbacks() {}
void CacheManager::UnregisterCallbacks() {}
void CacheManager::CreateFolderOnce() {}
CacheFileEntry* CacheManager::FindEntryForPath(String const&, bool) const { return nullptr; }
int CacheManager::ReceiveNamedFileCallback(void const*, int, unsigned int, bool, String const&, void*, void*) {
  return HTTPConnectionManager::kAnswerError;
}
int CacheManager::ReceivePackFileCallback(void const*, int, unsigned int, bool, String const&, void*, void*) {
  return HTTPConnectionManager::kAnswerError;
}
int CacheManager::SendFileCallback(int, bool, void*, void*) { return HTTPConnectionManager::kAnswerError; }
bool CacheManager::PauseQueryCallback(void* pEntry, void*) {
  return pEntry && static_cast<CacheEntry*>(pEntry)->IsPausedFile();
}
int CacheManager::Receive(bool, void const*, int, unsigned int, bool, String const&, CacheEntry*, CacheManager*) {
  return HTTPConnectionManager::kAnswerError;
}

}  // namespace Veldra::ClientCore
