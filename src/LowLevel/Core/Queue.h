#pragma once
// The fixed-capacity first-in, first-out ring. It never grows: a push into a full queue is refused
// and the owner decides what to drop. Position i (0 is the oldest) lives in slot (iFirst + i) mod
// capacity; elements never move between slots.
//
// For a constructed element type every slot holds a live element for the whole life of the block:
// Create constructs them all, a push assigns, a pop destroys and constructs afresh, Destroy destroys
// them all. Plain slots are only ever written by a push. No lock: owners that share a queue between
// threads guard it themselves (a consumer works on GetFirst and pops afterwards). Not copyable.

#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

template <typename T>
class Queue {
public:
  Queue() : pItems(nullptr), iCount(0), iCapacity(0), iFirst(0) {}
  ~Queue() { Destroy(); }
  Queue(Queue const&) = delete;
  Queue& operator=(Queue const&) = delete;

  // Makes the ring of n slots; n = 0 succeeds and leaves the queue without block. A queue that
  // already has a block is refused (the block would otherwise be lost).
  bool Create(unsigned int n) {
    if (pItems) return false;
    T* items = nullptr;
    if (!AllocArray(n, items, kConstructed)) return false;
    pItems = items;
    iCapacity = n;
    iCount = 0;
    iFirst = 0;
    return true;
  }

  void Destroy() {
    Empty();
    if (pItems) FreeArray(pItems, kConstructed);
    iCount = iCapacity = iFirst = 0;
  }

  // Removes every element; keeps the block and the capacity.
  void Empty() {
    if constexpr (kConstructed) {
      for (unsigned int i = 0; i < iCount; ++i) ResetSlot((iFirst + i) % iCapacity);
    }
    iCount = 0;
    iFirst = 0;
  }

  // Appends a copy of x; false, nothing changed, when the queue is full. The element is stored
  // before the count is raised.
  bool PushBack(T const& x) {
    if (iCount == iCapacity) return false;
    unsigned int slot = (iFirst + iCount) % iCapacity;
    pItems[slot] = x;
    ++iCount;
    return true;
  }

  void PopFirst() {
    if (iCount == 0) return;
    if constexpr (kConstructed) ResetSlot(iFirst);
    --iCount;
    iFirst = (iFirst + 1) % iCapacity;
  }

  T* GetFirst() { return iCount ? pItems + iFirst : nullptr; }
  T const* GetFirst() const { return iCount ? pItems + iFirst : nullptr; }
  T* GetAt(unsigned int i) { return i < iCount ? pItems + (iFirst + i) % iCapacity : nullptr; }
  T const* GetAt(unsigned int i) const { return i < iCount ? pItems + (iFirst + i) % iCapacity : nullptr; }
  unsigned int GetCount() const { return iCount; }
  unsigned int GetSize() const { return iCapacity; }
  bool IsEmpty() const { return iCount == 0; }
  bool IsFull() const { return iCount == iCapacity; }

private:
  static constexpr bool kConstructed =
      !std::is_trivially_default_constructible_v<T> || !std::is_trivially_destructible_v<T>;

  void ResetSlot(unsigned int slot) {
    pItems[slot].~T();
    ::new (static_cast<void*>(pItems + slot)) T;
  }

  T* pItems;               // counted block of iCapacity slots; null without block
  unsigned int iCount;
  unsigned int iCapacity;
  unsigned int iFirst;     // slot of the oldest element
};

}  // namespace Veldra::EngineCore
