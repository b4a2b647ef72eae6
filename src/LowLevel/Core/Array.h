#pragma once
// The growable array every subsystem keeps its lists in; one counted block, moved by byte copy.
//
// Growth ladder: a full array grows 0 -> 4, doubles below 1024, then adds 1024 per step; a capacity
// off the ladder (left by Reserve, FreeExtra or Append) steps from where it stands.
// Byte-move rule: elements change place only by byte moves (growth, insertion, removal, Swap); a
// moved element is neither constructed nor destroyed, so every element type must stay valid when its
// bytes move. A copy of an element is a construction of the slot followed by the element's
// assignment; the element's copy constructor is never used.
// Indexes and pointers handed out stay good only until the next operation that adds, inserts,
// removes, copies or replaces storage. Nothing here logs or throws: failure is 0xFFFFFFFF or false,
// and a failed operation leaves the array as it was.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

template <typename T, MemoryCategory N = 0>
class Array {
public:
  static constexpr unsigned int kInvalidIndex = 0xFFFFFFFF;

  Array() : pItems(nullptr), iCount(0), iCapacity(0) {}
  // Construction from another array gives an independent copy.
  Array(Array const& other) : Array() { Copy(other); }
  ~Array() { RemoveAll(true); }
  Array& operator=(Array const& other) {
    Copy(other);
    return *this;
  }

  // Storage -------------------------------------------------------------------------------------

  // Raises the capacity by n, or by one step of the ladder when n is 0; false (array unchanged) when
  // the new block cannot be had.
  bool Grow(unsigned int n) {
    if (!pItems) {
      unsigned int newCapacity;
      T* block = NewGrowthBlock(n, newCapacity);
      if (!block) return false;
      pItems = block;
      iCapacity = newCapacity;
      return true;
    }
    // Every element is movable by byte copy, so the heap may move the whole block (or extend it in
    // place) instead of a new block, a copy and a release: the same capacity and the same counts.
    std::uint64_t capacity = NextCapacity(n);
    if (capacity > 0xFFFFFFFFull) return false;
    void* block = CountedBlock::Reallocate(pItems, static_cast<unsigned int>(capacity), sizeof(T));
    if (!block) return false;
    pItems = static_cast<T*>(block);
    iCapacity = static_cast<unsigned int>(capacity);
    return true;
  }

  // Room for n more elements: capacity >= count + n afterwards (exactly count + n when it grew).
  bool Reserve(unsigned int n) {
    std::uint64_t wanted = std::uint64_t(iCount) + n;
    if (wanted <= iCapacity) return true;
    if (wanted > 0xFFFFFFFFull) return false;
    return Grow(static_cast<unsigned int>(wanted) - iCapacity);
  }

  // Shrinks the storage to exactly the count; releases it when the count is 0.
  void FreeExtra() {
    if (iCount == 0) {
      FreeArray(pItems);
      iCapacity = 0;
      return;
    }
    if (iCount == iCapacity) return;
    T* block = nullptr;
    if (!AllocArray<N>(iCount, block)) return;  // keep the larger block
    MoveElementBytes(block, pItems, iCount);
    FreeArray(pItems);
    pItems = block;
    iCapacity = iCount;
  }

  // Destroys every element (ascending order); with freeStorage, also releases the storage.
  void RemoveAll(bool freeStorage = true) {
    DestroyElements(pItems, iCount);
    iCount = 0;
    if (freeStorage) FreeExtra();
  }

  // Appends copies of every element of `other`; answers the count before the call, or
  // 0xFFFFFFFF (array unchanged) when the room cannot be had.
  unsigned int Append(Array const& other) {
    unsigned int first = iCount;
    unsigned int otherCount = other.iCount;
    // The engine's reservation asks for room for twice its own count plus the other's; when that
    // cannot be had, exactly enough room will do.
    std::uint64_t wanted = 2 * std::uint64_t(iCount) + otherCount;
    if (wanted > iCapacity) {
      bool grown = wanted <= 0xFFFFFFFFull && Grow(static_cast<unsigned int>(wanted) - iCapacity);
      if (!grown && !Reserve(otherCount)) return kInvalidIndex;
    }
    // Indexing through other.pItems each time keeps self-append correct: the room is already there,
    // so the storage does not move inside the loop.
    for (unsigned int i = 0; i < otherCount; ++i) {
      T* slot = pItems + iCount;
      ::new (static_cast<void*>(slot)) T;
      ++iCount;
      *slot = other.pItems[i];
    }
    return first;
  }

  // Replaces the elements by copies of `other`'s; keeps the storage unless it is too small. Copying
  // an array onto itself changes nothing.
  void Copy(Array const& other) {
    if (&other == this) return;
    if (other.iCount > iCapacity && !Grow(other.iCount - iCapacity)) return;
    RemoveAll(false);
    Append(other);
  }

  // Single elements ------------------------------------------------------------------------------

  // Appends a copy of x; answers its index or 0xFFFFFFFF when growth failed. x may be an element of
  // this array.
  unsigned int Add(T const& x) {
    unsigned int k = iCount;
    if (__builtin_expect(k < iCapacity, 1)) {
      // The element is written before the count: an element of the count's type may alias the
      // array's fields, and the count written last stays known to the next append.
      T* slot = pItems + k;
      ConstructOne(slot);
      *slot = x;
      iCount = k + 1;
      return k;
    }
    if constexpr (kCopiedByValue) return AddGrowingValue(x);
    else return AddGrowing(x);
  }

  // Appends n elements, constructed empty when `construct` is true (plain elements are never
  // written); answers the index of the first, or 0xFFFFFFFF (array unchanged) when growth failed.
  unsigned int AddEmpty(unsigned int n, bool construct) {
    unsigned int k = iCount;
    if (n == 0) return k;
    if (!EnsureRoom(n)) return kInvalidIndex;
    iCount += n;
    if (construct) ConstructElements(pItems + k, n);
    return k;
  }

  // Inserts a copy of x before position i (i <= count); false when i is past the count or growth
  // failed. x may be an element of this array.
  bool InsertAt(unsigned int i, T const& x) {
    if (i > iCount) return false;
    if (i == iCount) return Add(x) != kInvalidIndex;
    unsigned int inside = IndexOf(&x);
    if (AddEmpty(1, false) == kInvalidIndex) return false;
    MoveElementBytes(pItems + i + 1, pItems + i, iCount - 1 - i);
    T const* source = &x;
    if (inside != kInvalidIndex) source = pItems + (inside >= i ? inside + 1 : inside);
    ConstructOne(pItems + i);
    pItems[i] = *source;
    return true;
  }

  // Inserts one empty element before position i (i <= count).
  bool InsertEmptyAt(unsigned int i) {
    if (i > iCount) return false;
    if (i == iCount) return AddEmpty(1, true) != kInvalidIndex;
    if (AddEmpty(1, false) == kInvalidIndex) return false;
    MoveElementBytes(pItems + i + 1, pItems + i, iCount - 1 - i);
    ConstructOne(pItems + i);
    return true;
  }

  // Removes n elements from i on; a range not wholly inside the array is ignored.
  void RemoveAt(unsigned int i, unsigned int n = 1) {
    if (n == 0 || std::uint64_t(i) + n > iCount) return;
    DestroyElements(pItems + i, n);
    MoveElementBytes(pItems + i, pItems + i + n, iCount - i - n);
    iCount -= n;
  }

  // Removes the first element equal to x.
  bool Remove(T const& x) {
    unsigned int index;
    if (!Search(x, index)) return false;
    RemoveAt(index, 1);
    return true;
  }

  bool RemoveLast() {
    if (iCount == 0) return false;
    RemoveAt(iCount - 1, 1);
    return true;
  }

  void SetAt(unsigned int i, T const& x) { pItems[i] = x; }

  bool Search(T const& x) const {
    unsigned int index;
    return Search(x, index);
  }

  // On success writes the index of the first equal element; otherwise leaves `index` untouched.
  bool Search(T const& x, unsigned int& index) const {
    for (unsigned int i = 0; i < iCount; ++i) {
      if (pItems[i] == x) {
        index = i;
        return true;
      }
    }
    return false;
  }

  bool Contains(T const& x) const { return Search(x); }

  bool AddIfNotPresent(T const& x) {
    if (Search(x)) return false;
    return Add(x) != kInvalidIndex;
  }

  // Exchanges the bytes of two elements; nothing is constructed, assigned or destroyed.
  void Swap(unsigned int i, unsigned int j) {
    if (i == j) return;
    alignas(T) unsigned char tmp[sizeof(T)];
    std::memcpy(tmp, static_cast<void*>(pItems + i), sizeof(T));
    std::memcpy(static_cast<void*>(pItems + i), static_cast<void*>(pItems + j), sizeof(T));
    std::memcpy(static_cast<void*>(pItems + j), tmp, sizeof(T));
  }

  // Accessors: no index is tested; the caller keeps i below the count.
  T& GetAt(unsigned int i) { return pItems[i]; }
  T const& GetAt(unsigned int i) const { return pItems[i]; }
  T& operator[](unsigned int i) { return pItems[i]; }
  T const& operator[](unsigned int i) const { return pItems[i]; }
  T& GetFirst() { return pItems[0]; }
  T const& GetFirst() const { return pItems[0]; }
  T& GetLast() { return pItems[iCount - 1]; }
  T const& GetLast() const { return pItems[iCount - 1]; }
  T* GetData() { return pItems; }
  T const* GetData() const { return pItems; }
  unsigned int GetCount() const { return iCount; }
  unsigned int GetSize() const { return iCount; }
  unsigned int GetUpperBound() const { return iCount - 1; }
  bool IsEmpty() const { return iCount == 0; }
  // The number of slots of the storage block (not part of the engine's interface: for owners that
  // grow two arrays together, and for tests).
  unsigned int GetCapacity() const { return iCapacity; }
  // The byte offset of `p` from the first element when it points into one of the elements, else -1;
  // and the address at such an offset. Owners of parallel arrays use them to find an argument that
  // lies in their own storage again once it has moved.
  std::ptrdiff_t GetOffsetOf(void const* p) const {
    auto addr = reinterpret_cast<std::uintptr_t>(p);
    auto first = reinterpret_cast<std::uintptr_t>(pItems);
    if (addr < first || addr >= first + std::uintptr_t(iCount) * sizeof(T)) return -1;
    return static_cast<std::ptrdiff_t>(addr - first);
  }
  template <typename P>
  P const* GetAtOffset(std::ptrdiff_t offset) const {
    return reinterpret_cast<P const*>(reinterpret_cast<unsigned char const*>(pItems) + offset);
  }

  // Two-step growth, so that an owner of two parallel arrays can grow both or neither: the block is
  // made first (null on failure, nothing changed), then adopted or released.
  T* NewGrowthBlock(unsigned int n, unsigned int& newCapacity) const {
    std::uint64_t capacity = NextCapacity(n);
    if (capacity > 0xFFFFFFFFull) return nullptr;
    T* block = nullptr;
    if (!AllocArray<N>(static_cast<unsigned int>(capacity), block)) return nullptr;
    newCapacity = static_cast<unsigned int>(capacity);
    return block;
  }
  void AdoptGrowthBlock(T* block, unsigned int newCapacity) {
    MoveElementBytes(block, pItems, iCount);
    FreeArray(pItems);
    pItems = block;
    iCapacity = newCapacity;
  }
  static void DiscardGrowthBlock(T* block) { FreeArray(block); }

private:
  // Small plain elements reach the growing path as a value: it cannot be one of the elements, and
  // the common path need not keep the argument's address.
  static constexpr bool kCopiedByValue = std::is_trivially_copyable_v<T> && sizeof(T) <= 32;

  static void ConstructOne(T* slot) { ConstructElements(slot, 1); }

  // The capacity after growing by n, or by one step of the ladder when n is 0 (64 bits: the caller
  // refuses what does not fit).
  std::uint64_t NextCapacity(unsigned int n) const {
    if (n > 0) return std::uint64_t(iCapacity) + n;
    if (iCapacity == 0) return 4;
    if (iCapacity < 1024) return 2 * std::uint64_t(iCapacity);
    return std::uint64_t(iCapacity) + 1024;
  }

  // Add's slow paths, kept out of line so that the common append stays small.
  __attribute__((noinline)) unsigned int AddGrowingValue(T x) {
    if (!Grow(0)) return kInvalidIndex;
    unsigned int k = iCount++;
    ConstructOne(pItems + k);
    pItems[k] = x;
    return k;
  }
  __attribute__((noinline)) unsigned int AddGrowing(T const& x) {
    unsigned int inside = IndexOf(&x);
    if (!Grow(0)) return kInvalidIndex;
    T const* source = inside != kInvalidIndex ? pItems + inside : &x;
    unsigned int k = iCount++;
    ConstructOne(pItems + k);
    pItems[k] = *source;
    return k;
  }

  // The index of `p` when it points at one of this array's elements, else 0xFFFFFFFF.
  unsigned int IndexOf(T const* p) const {
    if (iCount == 0) return kInvalidIndex;
    auto addr = reinterpret_cast<std::uintptr_t>(p);
    auto first = reinterpret_cast<std::uintptr_t>(pItems);
    if (addr < first || addr >= first + std::uintptr_t(iCount) * sizeof(T)) return kInvalidIndex;
    return static_cast<unsigned int>((addr - first) / sizeof(T));
  }

  // Grows along the ladder until n more elements fit, with one reallocation.
  bool EnsureRoom(unsigned int n) {
    std::uint64_t wanted = std::uint64_t(iCount) + n;
    if (wanted <= iCapacity) return true;
    std::uint64_t capacity = iCapacity;
    while (capacity < wanted) {
      if (capacity == 0) capacity = 4;
      else if (capacity < 1024) capacity *= 2;
      else capacity += 1024;
    }
    if (capacity > 0xFFFFFFFFull) return false;
    return Grow(static_cast<unsigned int>(capacity - iCapacity));
  }

  T* pItems;               // first slot of the counted block; null while there is no storage
  unsigned int iCount;     // elements in use, slots 0 to iCount - 1
  unsigned int iCapacity;  // slots of the block; equals its count word
};

// Makes room for one more entry in two parallel arrays: both grow or neither does.
template <typename A, typename B, MemoryCategory N>
bool GrowTogether(Array<A, N>& first, Array<B, N>& second) {
  bool firstFull = first.GetCount() == first.GetCapacity();
  bool secondFull = second.GetCount() == second.GetCapacity();
  if (!firstFull && !secondFull) return true;
  if (!firstFull) return second.Grow(0);
  if (!secondFull) return first.Grow(0);
  unsigned int firstCapacity, secondCapacity;
  A* firstBlock = first.NewGrowthBlock(0, firstCapacity);
  if (!firstBlock) return false;
  B* secondBlock = second.NewGrowthBlock(0, secondCapacity);
  if (!secondBlock) {
    Array<A, N>::DiscardGrowthBlock(firstBlock);
    return false;
  }
  first.AdoptGrowthBlock(firstBlock, firstCapacity);
  second.AdoptGrowthBlock(secondBlock, secondCapacity);
  return true;
}

// GrowTogether for an insertion whose arguments may be elements of either array (a map asked to add
// one of its own keys or values): each such argument is pointed at its new place once the arrays
// have moved. Growth keeps every element's index, so its byte offset finds it again.
template <typename A, typename B, MemoryCategory N, typename... P>
bool GrowTogetherKeeping(Array<A, N>& first, Array<B, N>& second, P const*&... arguments) {
  if (first.GetCount() < first.GetCapacity() && second.GetCount() < second.GetCapacity()) return true;
  std::ptrdiff_t const inFirst[] = {first.GetOffsetOf(arguments)...};
  std::ptrdiff_t const inSecond[] = {second.GetOffsetOf(arguments)...};
  if (!GrowTogether(first, second)) return false;
  unsigned int i = 0;
  ((arguments = inFirst[i] >= 0    ? first.template GetAtOffset<P>(inFirst[i])
                : inSecond[i] >= 0 ? second.template GetAtOffset<P>(inSecond[i])
                                   : arguments,
    ++i),
   ...);
  return true;
}

// Inserts `key` at `index` of `keys` (room already made). A value argument that is one of those keys
// at or behind the index moves up one slot with them, and `value` is pointed at its new place.
template <typename K, typename V, MemoryCategory N>
void InsertKeyKeeping(Array<K, N>& keys, unsigned int index, K const& key, V const*& value) {
  std::ptrdiff_t inKeys = keys.GetOffsetOf(value);
  keys.InsertAt(index, key);
  if (inKeys >= std::ptrdiff_t(std::uint64_t(index) * sizeof(K)))
    value = keys.template GetAtOffset<V>(inKeys + std::ptrdiff_t(sizeof(K)));
}

// Copies two parallel arrays from two others: room is made in both first, so that on failure both
// stay as they were (false).
template <typename A, typename B, MemoryCategory N>
bool CopyTogether(Array<A, N>& first, Array<B, N>& second, Array<A, N> const& otherFirst,
                  Array<B, N> const& otherSecond) {
  if (&first == &otherFirst) return true;
  unsigned int n = otherFirst.GetCount();
  if (!first.Reserve(n > first.GetCount() ? n - first.GetCount() : 0) ||
      !second.Reserve(n > second.GetCount() ? n - second.GetCount() : 0))
    return false;
  first.Copy(otherFirst);
  second.Copy(otherSecond);
  return true;
}

}  // namespace Veldra::EngineCore
