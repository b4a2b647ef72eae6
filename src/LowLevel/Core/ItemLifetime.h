#pragma once
// Scripts and native plug-ins name engine items (objects, users, scenes, HUD items, tables, XML
// nodes, meshes, pixel maps) through temporary handles that hold the item's address. Every such item
// calls ItemLifetime::End as its memory goes, and each handle naming it answers from then on as an
// invalid handle does, whatever freed it: no handle outlives what it names, and using one costs no
// more than before. The handle tables listen here, as the items (some of them low-level) cannot
// know them.

#include <atomic>

namespace Veldra::EngineCore {

class ItemLifetime {
public:
  // Called by an item as it is freed. One test while no handle names anything, which is nearly
  // always so: a scene being cleared frees its items by the thousand.
  static void End(void const* pItem) {
    if (iNamedCount.load(std::memory_order_relaxed) != 0 && pListener) pListener(pItem);
  }

  // For the handle tables: who forgets an item's entries, and how many items the entries of all
  // tables name together.
  static void SetListener(void (*pNewListener)(void const*)) { pListener = pNewListener; }
  static void AddNamed(unsigned int iCount) { iNamedCount.fetch_add(iCount, std::memory_order_relaxed); }
  static void RemoveNamed(unsigned int iCount) { iNamedCount.fetch_sub(iCount, std::memory_order_relaxed); }

private:
  static inline std::atomic<unsigned int> iNamedCount{0};
  static inline void (*pListener)(void const*) = nullptr;
};

}  // namespace Veldra::EngineCore
