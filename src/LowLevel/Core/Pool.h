#pragma once
// The fixed-capacity object pool: one counted block of nodes made by Create, a free list and a used
// list. New and Delete take constant time and never allocate; the block never grows or moves, so the
// address of every item is stable for the pool's life.
//
// Delete doubles as an ownership test: it refuses an address that is not the item of a node in use
// (outside the block, inside a node but not at its item, or already free), so an owner can offer an
// address to its pools in turn and fall back to the heap.
//
// Items of a constructed kind (a scene object) are live in every node at all times: constructed when
// the block is made, destroyed and constructed afresh by Delete, destroyed when the block is freed.
// Plain items are never constructed or destroyed. Not copyable.

#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

template <typename T, MemoryCategory N = 0>
class Pool {
public:
  struct Node {
    Node* pNext;  // toward older nodes on the used list; null at the end
    Node* pPrev;  // null at the head of its list
    T oItem;
    bool bInUse;
  };

  Pool() : pNodes(nullptr), pFirstUsed(nullptr), pFirstFree(nullptr), iCapacity(0), iCount(0), bDestroying(false) {}
  ~Pool() { Destroy(); }
  Pool(Pool const&) = delete;
  Pool& operator=(Pool const&) = delete;

  // Makes the block of n nodes, all free in address order. False when the block cannot be had, when
  // n is 0, or when the pool already has a block (which would otherwise be lost).
  bool Create(unsigned int n) {
    if (n == 0 || pNodes) return false;
    Node* nodes = nullptr;
    if (!AllocArray<N>(n, nodes, !std::is_trivially_default_constructible_v<T>)) return false;
    pNodes = nodes;
    iCapacity = n;
    pFirstUsed = nullptr;
    pFirstFree = nodes;
    for (unsigned int i = 0; i < n; ++i) {
      nodes[i].pPrev = i ? nodes + i - 1 : nullptr;
      nodes[i].pNext = i + 1 < n ? nodes + i + 1 : nullptr;
      nodes[i].bInUse = false;
    }
    return true;
  }

  // Frees the block, destroying every constructed item in it (in use or free), each once. The items
  // go while the lists and the count are whole, so a destructor may still delete other items of this
  // pool (an object releasing its sub-objects) and is not refused into freeing a pool address from
  // the heap; such a Delete only moves the node, since the item goes with the block.
  void Destroy() {
    if (pNodes) {
      bDestroying = true;
      FreeArray(pNodes, !std::is_trivially_destructible_v<T>);
      bDestroying = false;
    }
    pNodes = pFirstUsed = pFirstFree = nullptr;
    iCapacity = iCount = 0;
  }

  // The item of the first free node, now at the head of the used list; null when the pool is full.
  // Nothing is constructed here: the item is as the pool holds it.
  T* New() {
    Node* p = pFirstFree;
    if (!p) return nullptr;
    pFirstFree = p->pNext;
    if (pFirstFree) pFirstFree->pPrev = nullptr;
    p->pPrev = nullptr;
    p->pNext = pFirstUsed;
    if (pFirstUsed) pFirstUsed->pPrev = p;
    pFirstUsed = p;
    p->bInUse = true;
    ++iCount;
    return &p->oItem;
  }

  // Returns the node of p to the free list. The lists and the count are complete before a
  // constructed item is destroyed and rebuilt, so its destructor may delete other items of this pool.
  bool Delete(T* p) {
    Node* node = NodeOf(p);
    if (!node || !node->bInUse) return false;
    if (node->pNext) node->pNext->pPrev = node->pPrev;
    if (node->pPrev) node->pPrev->pNext = node->pNext;
    if (node == pFirstUsed) {
      pFirstUsed = node->pNext;
      if (pFirstUsed) pFirstUsed->pPrev = nullptr;
    }
    node->pNext = pFirstFree;
    if (pFirstFree) pFirstFree->pPrev = node;
    pFirstFree = node;
    node->pPrev = nullptr;
    node->bInUse = false;
    --iCount;
    if constexpr (!std::is_trivially_default_constructible_v<T> || !std::is_trivially_destructible_v<T>) {
      if (bDestroying) return true;
      node->oItem.~T();
      ::new (static_cast<void*>(&node->oItem)) T;
    }
    return true;
  }

  // True when some node is in use and p lies inside the node block (not whether p itself is in use).
  bool Contains(T const* p) const {
    if (iCount == 0 || !pNodes) return false;
    auto addr = reinterpret_cast<std::uintptr_t>(p);
    auto first = reinterpret_cast<std::uintptr_t>(pNodes);
    return addr >= first && addr < first + std::uintptr_t(iCapacity) * sizeof(Node);
  }

  // Walk of the items in use, newest first. An item not in use ends the walk: its links belong to the
  // free list, and following them would hand out free items as if they were in use.
  T* GetFirst() const { return pFirstUsed ? &pFirstUsed->oItem : nullptr; }
  T* GetNext(T const* p) const {
    Node* node = NodeOf(p);
    return node && node->bInUse && node->pNext ? &node->pNext->oItem : nullptr;
  }

  unsigned int GetCount() const { return iCount; }
  unsigned int GetSize() const { return iCapacity; }
  bool IsFull() const { return pFirstFree == nullptr; }

private:
  // The node whose item starts at p, or null.
  Node* NodeOf(T const* p) const {
    if (iCount == 0 || !pNodes) return nullptr;
    auto addr = reinterpret_cast<std::uintptr_t>(p);
    // The first node's item: offsetof is not defined for items of a polymorphic kind.
    auto first = reinterpret_cast<std::uintptr_t>(&pNodes->oItem);
    if (addr < first) return nullptr;
    std::uintptr_t offset = addr - first;
    if (offset % sizeof(Node) != 0 || offset / sizeof(Node) >= iCapacity) return nullptr;
    return pNodes + offset / sizeof(Node);
  }

  Node* pNodes;          // the counted block of iCapacity nodes; null while the pool has none
  Node* pFirstUsed;      // the node handed out last
  Node* pFirstFree;      // next node New hands out
  unsigned int iCapacity;
  unsigned int iCount;   // nodes in use
  bool bDestroying;      // Destroy is freeing the block: Delete leaves the items to it
};

}  // namespace Veldra::EngineCore
