#pragma once
// Maps by name: String keys kept strictly ascending in the key order (shorter stored length first,
// then unsigned bytes; no case folding, no locale) and found by bisection. Each key is the table's own
// String with its own buffer. Index i is the key of rank i.
//
// The lookup stops early on an equal key; the insertion search tries the two ends from two entries on
// and has no early stop.

#include "LowLevel/Core/HashTable.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

template <typename V, MemoryCategory N = 0>
class StringHashTable : public HashTable<String, V, N> {
public:
  ~StringHashTable() override = default;

  static int CompareKeys(String const& a, String const& b) { return String::CompareKeys(a, b); }

  bool Add(String const& key, V const& value) override { return Insert(key, &value); }
  bool AddEmpty(String const& key) override { return Insert(key, nullptr); }

  // Room for n more entries in both arrays; on failure for the keys, the values are not touched.
  bool Reserve(unsigned int n) { return n == 0 || (this->aKeys.Reserve(n) && this->aValues.Reserve(n)); }

protected:
  bool SearchIndex(String const& key, unsigned int& index) const override {
    unsigned int n = this->aKeys.GetCount();
    if (n == 0) return false;
    String const* keys = this->aKeys.GetData();
    unsigned int lo = 0;
    if (n > 1) {
      unsigned int hi = n;
      while (hi > lo + 1) {
        unsigned int mid = (lo + hi) / 2;
        int order = CompareKeys(key, keys[mid]);
        if (order == 0) {
          index = mid;
          return true;
        }
        if (order > 0) lo = mid;
        else hi = mid;
      }
    }
    if (CompareKeys(keys[lo], key) != 0) return false;
    index = lo;
    return true;
  }

  // False when an equal key is present; otherwise the index at which the key belongs (n >= 1).
  bool SearchInsertionIndex(String const& key, unsigned int& index) const {
    unsigned int n = this->aKeys.GetCount();
    String const* keys = this->aKeys.GetData();
    unsigned int lo = 0;
    if (n >= 2) {
      if (CompareKeys(key, keys[0]) < 0) {
        lo = 0;
      } else if (CompareKeys(key, keys[n - 1]) > 0) {
        lo = n - 1;
      } else {
        unsigned int hi = n;
        while (hi > lo + 1) {
          unsigned int mid = (lo + hi) / 2;
          if (CompareKeys(key, keys[mid]) < 0) hi = mid;
          else lo = mid;
        }
      }
    }
    int order = CompareKeys(key, keys[lo]);
    if (order == 0) return false;
    index = order < 0 ? lo : lo + 1;
    return true;
  }

private:
  bool Insert(String const& key, V const* value) {
    unsigned int index = 0;
    if (this->aKeys.GetCount() != 0 && !SearchInsertionIndex(key, index)) return false;
    return this->InsertEntry(index, key, value);
  }
};

}  // namespace Veldra::EngineCore
