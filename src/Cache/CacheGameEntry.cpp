/*
 * Maps names to heap-allocated file entries under one ownership rule: an entry leaves the table
 * only by being destroyed, so a pointer from either lookup dangles once its name is removed or
 * replaced.
 */
#include "Cache/CacheGameEntry.h"

namespace Veldra::ClientCore {

using EngineCore::String;

CacheGameEntry::~CacheGameEntry() {
  for (unsigned int i = 0; i < oFiles.GetCount(); ++i) EngineCore::DeleteObject(*oFiles.GetAt(i));
  oFiles.RemoveAll();
}

CacheFileEntry* CacheGameEntry::GetCacheFileAt(unsigned int iIndex) const {
  return iIndex < oFiles.GetCount() ? *oFiles.GetAt(iIndex) : nullptr;
}

CacheFileEntry* CacheGameEntry::GetCacheFile(String const& sName) const {
  CacheFileEntry* const* pEntry = oFiles.Get(sName);
  return pEntry ? *pEntry : nullptr;
}

bool CacheGameEntry::AddCacheFile(String const& sName, CacheFileEntry* pEntry) {
  if (!pEntry) return false;
  unsigned int iIndex = 0;
  if (oFiles.GetIndex(sName, iIndex)) {
    CacheFileEntry* pOld = *oFiles.GetAt(iIndex);
    // Adding the same entry again under its name must stop here, or the delete below would destroy
    // the very object about to be stored.
    if (pOld == pEntry) return true;
    EngineCore::DeleteObject(pOld);
    oFiles.SetAt(iIndex, pEntry);
    return true;
  }
  if (oFiles.Add(sName, pEntry)) return true;
  EngineCore::DeleteObject(pEntry);
  return false;
}

bool CacheGameEntry::RemoveCacheFile(String const& sName) {
  unsigned int iIndex = 0;
  if (!oFiles.GetIndex(sName, iIndex)) return false;
  CacheFileEntry* pEntry = *oFiles.GetAt(iIndex);
  // The slot goes before the object, so the table holds no pointer to this entry while its
  // destructor runs.
  oFiles.RemoveAt(iIndex);
  EngineCore::DeleteObject(pEntry);
  return true;
}

}  // namespace Veldra::ClientCore
