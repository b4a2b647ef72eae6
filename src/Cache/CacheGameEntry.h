#pragma once
// The current game's set of cached files: an entry named after the game key, and the game's file
// entries by friendly name, which it owns.

#include "Cache/CacheEntry.h"
#include "LowLevel/Core/StringHashTable.h"

namespace Veldra::ClientCore {

// A cached file of a game; it adds nothing to CacheEntry.
class CacheFileEntry : public CacheEntry {};

class CacheGameEntry : public CacheEntry {
public:
  CacheGameEntry() = default;
  // Destroys every file entry.
  ~CacheGameEntry() override;
  CacheGameEntry(CacheGameEntry const&) = delete;
  CacheGameEntry& operator=(CacheGameEntry const&) = delete;

  unsigned int GetCacheFileCount() const { return oFiles.GetCount(); }
  // Null past the count or for an unknown name.
  CacheFileEntry* GetCacheFileAt(unsigned int iIndex) const;
  CacheFileEntry* GetCacheFile(EngineCore::String const& sName) const;
  // Takes the entry; one already under that name is destroyed first. False (the entry destroyed)
  // when the table cannot grow.
  bool AddCacheFile(EngineCore::String const& sName, CacheFileEntry* pEntry);
  // Destroys the entry of that name; false when there is none.
  bool RemoveCacheFile(EngineCore::String const& sName);

private:
  EngineCore::StringHashTable<CacheFileEntry*> oFiles;
};

}  // namespace Veldra::ClientCore
