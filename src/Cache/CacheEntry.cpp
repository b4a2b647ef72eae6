#include "Cache/CacheEntry.h"

namespace Veldra::ClientCore {

using EngineCore::Buffer;
using EngineCore::String;

CacheEntry::CacheEntry()
    : iFlags(kFlagStale), iKind(kKindPlain), iDayStamp(0), iHeaderSize(0), pPrewrite(nullptr),
      iProgress(kProgressNone), iTotal(0), iSendProgress(kSendProgressNone), iSendTotal(0) {}

CacheEntry::~CacheEntry() { FreeContentBuffers(); }

CacheEntry::CacheEntry(CacheEntry const& other) : CacheEntry() { CopyFrom(other); }

CacheEntry& CacheEntry::operator=(CacheEntry const& other) {
  if (this != &other) CopyFrom(other);
  return *this;
}

void CacheEntry::CopyFrom(CacheEntry const&) {}

void CacheEntry::SetFriendlyName(String const& sName) { sFriendlyName = sName; }

void CacheEntry::SetProgress(unsigned int iNewProgress, unsigned int iNewTotal, bool bComplete) {
  SetFlag(kFlagComplete, bComplete);
  iProgress = iNewProgress;
  iTotal = iNewTotal;
}

void CacheEntry::SetSendProgress(int iNewProgress, bool bComplete) {
  SetFlag(kFlagSendComplete, bComplete);
  iSendProgress = iNewProgress;
}

float CacheEntry::GetProgressRatio(bool) { return -1.0f; }
float CacheEntry::GetSendProgressRatio() const { return -1.0f; }

void CacheEntry::SetValidators(String const& a, String const& b, String const& c) {
  sLastModified = a;
  sETag = b;
  sContentLength = c;
}

bool CacheEntry::LoadCacheEngineHeader(String const&) { return false; }
bool CacheEntry::LoadCacheHTTPHeader(String const&) { return false; }
bool CacheEntry::UpdateCacheHeader(int, bool) { return false; }
bool CacheEntry::CheckCacheHeader(String const&) { return false; }

Buffer* CacheEntry::GetReadFileContent() { return aContent.IsEmpty() ? nullptr : aContent[0]; }
Buffer* CacheEntry::GetWriteFileContent() { return aContent.IsEmpty() ? nullptr : aContent.GetLast(); }
Buffer* CacheEntry::AddContentBuffer(unsigned int) { return nullptr; }
void CacheEntry::KeepFirstContentBufferEmpty() {}
void CacheEntry::FreeContentBuffers() {}
void CacheEntry::FreeContentBufferAt(unsigned int) {}
void CacheEntry::LockContent(bool bLock) {
  if (bLock) oLock.Enter();
  else oLock.Leave();
}
bool CacheEntry::WriteFile() { return false; }
bool CacheEntry::LoadFile() { return false; }
bool CacheEntry::WriteThrough() { return false; }

}  // namespace Veldra::ClientCore
