#pragma once
// Maps by unsigned 32-bit and 64-bit key (identifiers and checksums), keys kept strictly ascending in
// unsigned order and found by bisection; index i is the i-th smallest key.
//
// The bisection always runs to its end (no early stop); the insertion search tries the two ends first
// once the table holds three entries, so appending above the largest key or below the smallest skips
// the bisection.

#include "LowLevel/Core/HashTable.h"

namespace Veldra::EngineCore {

// The last index whose key is at or below x, or 0 when every key is above it (n >= 2).
template <typename K>
inline unsigned int BisectKeys(K const* keys, unsigned int n, K const& x) {
  unsigned int lo = 0, hi = n;
  while (hi > lo + 1) {
    unsigned int mid = (lo + hi) / 2;
    if (x < keys[mid]) hi = mid;
    else lo = mid;
  }
  return lo;
}

template <typename K>
inline bool SearchSortedKeys(K const* keys, unsigned int n, K const& x, unsigned int& index) {
  if (n == 0) return false;
  unsigned int lo = n == 1 ? 0 : BisectKeys(keys, n, x);
  if (!(keys[lo] == x)) return false;
  index = lo;
  return true;
}

// False when x is present; otherwise the index at which it belongs (n >= 1).
template <typename K>
inline bool SearchSortedInsertion(K const* keys, unsigned int n, K const& x, unsigned int& index) {
  unsigned int lo;
  if (n > 2 && x < keys[0]) lo = 0;
  else if (n > 2 && keys[n - 1] < x) lo = n - 1;
  else lo = n == 1 ? 0 : BisectKeys(keys, n, x);
  if (keys[lo] == x) return false;
  index = x < keys[lo] ? lo : lo + 1;
  return true;
}

template <typename K, typename V, MemoryCategory N>
class SortedIntegerHashTable : public HashTable<K, V, N> {
  using Base = HashTable<K, V, N>;

public:
  ~SortedIntegerHashTable() override = default;

  bool Add(K const& key, V const& value) override { return Insert(key, &value); }
  bool AddEmpty(K const& key) override { return Insert(key, nullptr); }

  // Room for n more entries in both arrays; false when a block cannot be had.
  bool Reserve(unsigned int n) { return n == 0 || (this->aKeys.Reserve(n) && this->aValues.Reserve(n)); }

protected:
  bool SearchIndex(K const& key, unsigned int& index) const override {
    return SearchSortedKeys(this->aKeys.GetData(), this->aKeys.GetCount(), key, index);
  }

  bool SearchInsertionIndex(K const& key, unsigned int& index) const {
    return SearchSortedInsertion(this->aKeys.GetData(), this->aKeys.GetCount(), key, index);
  }

private:
  bool Insert(K const& key, V const* value) {
    unsigned int index = 0;
    if (this->aKeys.GetCount() != 0 && !SearchInsertionIndex(key, index)) return false;
    return this->InsertEntry(index, key, value);
  }
};

template <typename V, MemoryCategory N = 0>
class IntegerHashTable : public SortedIntegerHashTable<unsigned int, V, N> {};

template <typename V, MemoryCategory N = 0>
class IntegerHashTable64 : public SortedIntegerHashTable<unsigned long long, V, N> {};

}  // namespace Veldra::EngineCore
