#pragma once
// The engine's map: keys in one Array, values in a parallel one (entry i is key i with value i). No
// hashing: this base finds a key by a linear scan and keeps insertion order; the sorted maps derive
// from it and replace Add, AddEmpty and SearchIndex. Every lookup passes through the virtual
// SearchIndex, so the derived maps' bisection serves all of them.
//
// The two arrays always hold the same count: an insertion makes room in both before it writes either
// (GrowTogether), so a failed growth answers false and leaves the map as it was. Indexes and value
// pointers stay good until the next operation that adds, removes or copies entries; a key or value
// of the map itself may still be passed to the adding operations.

#include <type_traits>

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

template <typename K, typename V, MemoryCategory N = 0>
class HashTable {
public:
  HashTable() = default;
  // Construction from another map gives an independent copy.
  HashTable(HashTable const& other) { CopyEntries(other); }
  HashTable& operator=(HashTable const& other) {
    CopyEntries(other);
    return *this;
  }

  // Virtual operations, in the engine's slot order.
  virtual ~HashTable() = default;

  // False, nothing changed, when the key is present or room cannot be had.
  virtual bool Add(K const& key, V const& value) {
    unsigned int index;
    if (SearchIndex(key, index)) return false;
    return InsertEntry(aKeys.GetCount(), key, &value);
  }

  // As Add, with a value constructed empty (a plain value is left for the caller to set).
  virtual bool AddEmpty(K const& key) {
    unsigned int index;
    if (SearchIndex(key, index)) return false;
    return InsertEntry(aKeys.GetCount(), key, nullptr);
  }

  virtual void Remove(K const& key) {
    unsigned int index;
    if (SearchIndex(key, index)) RemoveAt(index);
  }

  virtual void RemoveAt(unsigned int index) {
    aKeys.RemoveAt(index, 1);
    aValues.RemoveAt(index, 1);
  }

  virtual void RemoveAll(bool freeStorage = true) {
    aKeys.RemoveAll(freeStorage);
    aValues.RemoveAll(freeStorage);
  }

  // The other map's entries in its order, nothing searched or sorted. False, map unchanged, when room
  // cannot be had. Copying a map onto itself changes nothing.
  virtual bool Copy(HashTable const& other) { return CopyEntries(other); }

  // Non-virtual queries and access.
  unsigned int GetCount() const { return aKeys.GetCount(); }
  bool IsEmpty() const { return aKeys.GetCount() == 0; }
  bool Contains(K const& key) const {
    unsigned int index;
    return SearchIndex(key, index);
  }
  bool GetIndex(K const& key, unsigned int& index) const { return SearchIndex(key, index); }
  V* Get(K const& key) {
    unsigned int index;
    return SearchIndex(key, index) ? &aValues[index] : nullptr;
  }
  V const* Get(K const& key) const {
    unsigned int index;
    return SearchIndex(key, index) ? &aValues[index] : nullptr;
  }
  // No index is tested: the caller keeps i below GetCount.
  V* GetAt(unsigned int i) { return &aValues[i]; }
  V const* GetAt(unsigned int i) const { return &aValues[i]; }
  K const* GetKeyAt(unsigned int i) const { return &aKeys[i]; }
  bool Set(K const& key, V const& value) {
    unsigned int index;
    if (!SearchIndex(key, index)) return false;
    aValues[index] = value;
    return true;
  }
  bool SetAt(unsigned int i, V const& value) {
    if (i >= aKeys.GetCount()) return false;
    aValues[i] = value;
    return true;
  }

  // The key and value arrays themselves (read-only), for owners and tests.
  Array<K, N> const& GetKeys() const { return aKeys; }
  Array<V, N> const& GetValues() const { return aValues; }

protected:
  // Slot 7: on success writes the key's index; otherwise leaves `index` untouched.
  virtual bool SearchIndex(K const& key, unsigned int& index) const {
    for (unsigned int i = 0; i < aKeys.GetCount(); ++i) {
      if (KeysEqual(aKeys[i], key)) {
        index = i;
        return true;
      }
    }
    return false;
  }

  // String keys are equal by the key order (lengths, then bytes up to the first zero).
  static bool KeysEqual(K const& a, K const& b) {
    if constexpr (std::is_same_v<K, String>) return String::CompareKeys(a, b) == 0;
    else return a == b;
  }

  // Inserts the entry at `index` (the count appends), the value copied from *value or constructed
  // empty when value is null. Room is made in both arrays first, so neither changes on failure. The
  // key and the value may be this map's own: they are followed through the growth and the shift.
  bool InsertEntry(unsigned int index, K const& key, V const* value) {
    K const* keyArgument = &key;
    if (!GrowTogetherKeeping(aKeys, aValues, keyArgument, value)) return false;
    InsertKeyKeeping(aKeys, index, *keyArgument, value);
    if (value) aValues.InsertAt(index, *value);
    else aValues.InsertEmptyAt(index);
    return true;
  }

  bool CopyEntries(HashTable const& other) { return CopyTogether(aKeys, aValues, other.aKeys, other.aValues); }

  Array<K, N> aKeys;
  Array<V, N> aValues;
};

}  // namespace Veldra::EngineCore
