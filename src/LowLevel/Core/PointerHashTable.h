#pragma once
// The map from an address to a value, and with key and value the same pointer, the set of live
// objects that tells in logarithmic time whether a pointer still names one of them. Keys are compared,
// never dereferenced, and kept as full pointer-sized numbers (never truncated), ascending in unsigned
// order; the null pointer is an ordinary key. A class of its own: only its destructor is virtual.
//
// The two arrays grow together or not at all, so they never get out of step.

#include <cstdint>

#include "LowLevel/Core/IntegerHashTable.h"

namespace Veldra::EngineCore {

template <typename V, MemoryCategory N = 0>
class PointerHashTable {
public:
  PointerHashTable() = default;
  PointerHashTable(PointerHashTable const& other) { *this = other; }
  virtual ~PointerHashTable() = default;

  // The source's entries in order, in blocks of this table's own; assigning a table to itself, or
  // failing to find room, leaves it unchanged.
  PointerHashTable& operator=(PointerHashTable const& other) {
    CopyTogether(aKeys, aValues, other.aKeys, other.aValues);
    return *this;
  }

  // Inserts at the sorted place; false, nothing changed, when the key is present or room cannot be
  // had.
  bool Add(void const* key, V const& value) {
    std::uintptr_t k = ToKey(key);
    unsigned int index = 0;
    if (aKeys.GetCount() != 0 && !SearchSortedInsertion(aKeys.GetData(), aKeys.GetCount(), k, index)) return false;
    // The value may be one of this table's own: it is followed through the growth and the shift.
    V const* valueArgument = &value;
    if (!GrowTogetherKeeping(aKeys, aValues, valueArgument)) return false;
    InsertKeyKeeping(aKeys, index, k, valueArgument);
    aValues.InsertAt(index, *valueArgument);
    return true;
  }

  void Remove(void const* key) {
    unsigned int index;
    if (SearchIndex(key, index)) RemoveAt(index);
  }

  void RemoveAt(unsigned int index) {
    aKeys.RemoveAt(index, 1);
    aValues.RemoveAt(index, 1);
  }

  void RemoveAll(bool freeStorage = true) {
    aKeys.RemoveAll(freeStorage);
    aValues.RemoveAll(freeStorage);
  }

  V* Get(void const* key) {
    unsigned int index;
    return SearchIndex(key, index) ? &aValues[index] : nullptr;
  }
  // No index is tested: the caller keeps i below GetCount.
  V* GetAt(unsigned int i) { return &aValues[i]; }
  V const* GetAt(unsigned int i) const { return &aValues[i]; }
  void const* GetKeyAt(unsigned int i) const { return reinterpret_cast<void const*>(aKeys[i]); }
  bool SetAt(unsigned int i, V const& value) {
    if (i >= aKeys.GetCount()) return false;
    aValues[i] = value;
    return true;
  }
  bool GetIndex(void const* key, unsigned int& index) const { return SearchIndex(key, index); }
  bool Contains(void const* key) const {
    unsigned int index;
    return SearchIndex(key, index);
  }
  bool IsEmpty() const { return aKeys.GetCount() == 0; }
  unsigned int GetCount() const { return aKeys.GetCount(); }

  Array<std::uintptr_t, N> const& GetKeys() const { return aKeys; }
  Array<V, N> const& GetValues() const { return aValues; }

protected:
  bool SearchIndex(void const* key, unsigned int& index) const {
    return SearchSortedKeys(aKeys.GetData(), aKeys.GetCount(), ToKey(key), index);
  }

private:
  static std::uintptr_t ToKey(void const* key) { return reinterpret_cast<std::uintptr_t>(key); }

  Array<std::uintptr_t, N> aKeys;
  Array<V, N> aValues;
};

}  // namespace Veldra::EngineCore
