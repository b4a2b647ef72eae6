/*
 * Exercises the map family: a base table that keeps insertion order, and integer, 64-bit, string
 * and pointer tables that keep their keys sorted and unique. Each map stores keys and values in
 * two parallel arrays, and entry i of one belongs to entry i of the other, so the tests look at
 * both arrays after insertions, removals, copies and failed allocations. Allocation failures are
 * armed with Memory::FailAllocations just before the call under test and switched off again before
 * the checks. A typed suite repeats the insertions whose argument lives inside the map itself for
 * six map types.
 */
#include "LowLevel/Core/HashTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Core/PointerHashTable.h"
#include "LowLevel/Core/StringHashTable.h"
#include "LowLevel/Core/TrackedElement.h"
#include "Support/MemoryBaseline.h"

using namespace Veldra::EngineCore;
using Veldra::Testing::CounterDelta;
using Veldra::Testing::Tracked;

namespace {

class HashTableTest : public Veldra::Testing::TrackedBaselineTest {};

// Lists the keys in storage order, widened to 64 bits so that one expected type serves 32-bit and
// 64-bit tables. It dereferences GetKeyAt, so it does not suit the pointer map, whose GetKeyAt
// returns the key itself.
template <typename Table>
std::vector<unsigned long long> Keys(Table const& t) {
  std::vector<unsigned long long> keys;
  for (unsigned int i = 0; i < t.GetCount(); ++i) keys.push_back(*t.GetKeyAt(i));
  return keys;
}

// Overload resolution prefers this more specialised template for string tables. Copying into
// std::string makes the comparison go by text rather than by buffer address.
template <typename V, MemoryCategory N>
std::vector<std::string> Keys(StringHashTable<V, N> const& t) {
  std::vector<std::string> keys;
  for (unsigned int i = 0; i < t.GetCount(); ++i) keys.push_back(t.GetKeyAt(i)->GetBuffer());
  return keys;
}

TEST_F(HashTableTest, BaseTableKeepsInsertionOrder) {
  HashTable<unsigned int, char> t;
  EXPECT_TRUE(t.IsEmpty());
  EXPECT_EQ(t.Get(1), nullptr);
  EXPECT_FALSE(t.Set(1, 'x'));
  EXPECT_FALSE(t.SetAt(0, 'x'));
  // Removing at an index past the end, or a key that is absent, must be harmless on a table that
  // has never held anything.
  t.RemoveAt(0);
  t.Remove(4);

  EXPECT_TRUE(t.Add(5, 'a'));
  EXPECT_TRUE(t.Add(3, 'b'));
  EXPECT_TRUE(t.Add(9, 'c'));
  // A duplicate is refused rather than overwritten: key 3 keeps 'b'. Changing a stored value takes
  // Set, which in turn refuses a key that is absent.
  EXPECT_FALSE(t.Add(3, 'z'));
  EXPECT_EQ(*t.Get(3), 'b');
  EXPECT_EQ(Keys(t), (std::vector<unsigned long long>{5, 3, 9}));
  t.Remove(3);
  EXPECT_EQ(Keys(t), (std::vector<unsigned long long>{5, 9}));
  EXPECT_EQ(*t.GetAt(1), 'c');
  // The 77 is a marker: a failed GetIndex must leave the caller's variable alone.
  unsigned int index = 77;
  EXPECT_FALSE(t.GetIndex(3, index));
  EXPECT_EQ(index, 77u);
  EXPECT_TRUE(t.Set(9, 'd'));
  EXPECT_EQ(*t.Get(9), 'd');
  // With false the entries go but the room for four stays in both arrays; with true the arrays are
  // freed as well and their data pointers become null.
  t.RemoveAll(false);
  EXPECT_TRUE(t.IsEmpty());
  EXPECT_EQ(t.GetKeys().GetCapacity(), 4u);
  EXPECT_EQ(t.GetValues().GetCapacity(), 4u);
  t.RemoveAll(true);
  EXPECT_EQ(t.GetKeys().GetData(), nullptr);
  EXPECT_EQ(t.GetValues().GetData(), nullptr);

  HashTable<String, unsigned int> names;
  names.Add(String("b"), 1);
  names.Add(String("a"), 2);
  names.Add(String("c"), 3);
  EXPECT_STREQ(names.GetKeyAt(0)->GetBuffer(), "b");
  EXPECT_STREQ(names.GetKeyAt(1)->GetBuffer(), "a");
  EXPECT_FALSE(names.Add(String("a"), 9));
}

// Adding keys in every order gives the same ascending table; each row inserts one key into a start
// table and checks where it lands (the shortcuts start at three entries).
TEST_F(HashTableTest, IntegerKeysStaySortedAndUnique) {
  struct Row {
    std::vector<unsigned int> aStart;
    unsigned int iKey;
    bool bAdded;
    std::vector<unsigned long long> aAfter;
  };
  // The start tables hold zero to three keys, and the new key goes in front, between, behind or is
  // refused as a duplicate. The rows with 0x80000000 need an unsigned comparison: as signed
  // numbers, those keys would sort before 1.
  std::vector<Row> rows = {
      {{}, 5, true, {5}},
      {{5}, 3, true, {3, 5}},
      {{5}, 7, true, {5, 7}},
      {{5}, 5, false, {5}},
      {{3, 5}, 4, true, {3, 4, 5}},
      {{3, 5}, 1, true, {1, 3, 5}},
      {{3, 5}, 9, true, {3, 5, 9}},
      {{3, 5, 7}, 1, true, {1, 3, 5, 7}},
      {{3, 5, 7}, 9, true, {3, 5, 7, 9}},
      {{3, 5, 7}, 6, true, {3, 5, 6, 7}},
      {{3, 5, 7}, 7, false, {3, 5, 7}},
      {{1, 0x80000000u}, 0xFFFFFFFFu, true, {1, 0x80000000u, 0xFFFFFFFFu}},
      {{1, 0x80000000u}, 2, true, {1, 2, 0x80000000u}},
  };
  for (Row const& row : rows) {
    IntegerHashTable<unsigned int> t;
    // Each value is ten times its key, so a value that did not move along with its key shows up in
    // the loop below. For 0x80000000 the product wraps to 0 on both sides and still matches.
    for (unsigned int k : row.aStart) ASSERT_TRUE(t.Add(k, k * 10));
    EXPECT_EQ(t.Add(row.iKey, row.iKey * 10), row.bAdded) << row.iKey;
    EXPECT_EQ(Keys(t), row.aAfter) << row.iKey;
    for (unsigned int i = 0; i < t.GetCount(); ++i) EXPECT_EQ(*t.GetAt(i), *t.GetKeyAt(i) * 10);
  }

  IntegerHashTable<String> t;
  for (unsigned int k : {9u, 1u, 5u, 3u, 7u}) t.Add(k, String(std::to_string(k).c_str()));
  EXPECT_EQ(Keys(t), (std::vector<unsigned long long>{1, 3, 5, 7, 9}));
  for (unsigned int k : {1u, 3u, 5u, 7u, 9u}) EXPECT_STREQ(t.Get(k)->GetBuffer(), std::to_string(k).c_str());
  EXPECT_EQ(t.Get(4), nullptr);
  t.Remove(5);
  EXPECT_EQ(Keys(t), (std::vector<unsigned long long>{1, 3, 7, 9}));
  // AddEmpty inserts a key with a default value at its sorted place: between 3 and 7, at index 2,
  // moving 7 and 9 up.
  EXPECT_TRUE(t.AddEmpty(5));
  unsigned int index;
  ASSERT_TRUE(t.GetIndex(5, index));
  EXPECT_EQ(index, 2u);
  EXPECT_TRUE(t.GetAt(2)->IsEmpty());

  EXPECT_TRUE(t.Reserve(0));
  IntegerHashTable<unsigned int> reserved;
  EXPECT_TRUE(reserved.Reserve(10));
  EXPECT_EQ(reserved.GetKeys().GetCapacity(), 10u);
  EXPECT_EQ(reserved.GetValues().GetCapacity(), 10u);
  IntegerHashTable<unsigned int> half;
  // The first argument is how many allocations fail, the second how many succeed before that. Here
  // the key array gets its room for 10 and the value array does not. Reserve does not undo the
  // first step, so the capacities differ afterwards, while both arrays are still empty and in
  // step.
  Memory::FailAllocations(1, 1);
  EXPECT_FALSE(half.Reserve(10)) << "the value array's room cannot be had";
  Memory::FailAllocations(0);
  EXPECT_EQ(half.GetKeys().GetCapacity(), 10u);
  EXPECT_EQ(half.GetValues().GetCapacity(), 0u);
}

TEST_F(HashTableTest, SixtyFourBitKeysCompareBothHalves) {
  IntegerHashTable64<signed char> t;
  // Here the key with the larger high half has the smaller low half, so an order by low halves
  // alone would put 0x100000000 before 0xFFFFFFFF.
  EXPECT_TRUE(t.Add(0x100000000ull, 1));
  EXPECT_TRUE(t.Add(0xFFFFFFFFull, 2));
  EXPECT_TRUE(t.Add(0x200000005ull, 3));
  EXPECT_TRUE(t.Add(0x100000005ull, 4));  // same low half as the previous key
  EXPECT_FALSE(t.Add(0x100000000ull, 5));
  EXPECT_EQ(Keys(t), (std::vector<unsigned long long>{0xFFFFFFFFull, 0x100000000ull, 0x100000005ull, 0x200000005ull}));
  EXPECT_EQ(*t.Get(0x200000005ull), 3);
}

TEST_F(HashTableTest, StringKeysOrderByLengthThenBytes) {
  StringHashTable<unsigned int> t;
  std::vector<char const*> names = {"zz", "aaa", "b", "aa", "abc", "ABc", "ABC", "\xE9z", "", "zz"};
  unsigned int added = 0;
  // The value stored is the number of keys added so far, so every key has a different value: "zz"
  // gets 0, "abc" 4 and "ABC" 6. The refused second "zz" adds nothing to the count.
  for (char const* n : names) added += t.Add(String(n), added);
  EXPECT_EQ(added, 9u) << "the second zz is refused";
  // Shorter strings come first whatever their letters, so "zz" precedes "aaa". Bytes compare as
  // unsigned: 0xE9 is above 'z' and sorts last among the two-byte keys, where a signed comparison
  // would put it first.
  EXPECT_EQ(Keys(t), (std::vector<std::string>{"", "b", "aa", "zz", "\xE9z", "ABC", "ABc", "aaa", "abc"}));
  EXPECT_NE(t.Get(String("abc")), nullptr);
  EXPECT_NE(*t.Get(String("abc")), *t.Get(String("ABC")));
  EXPECT_NE(t.Get(String("")), nullptr) << "the empty key is found";
  EXPECT_EQ(t.Get(String("abd")), nullptr);
  unsigned int before = *t.Get(String("zz"));
  EXPECT_FALSE(t.Add(String("zz"), 99));
  EXPECT_EQ(*t.Get(String("zz")), before);

  // Lookups find every key whatever the count.
  StringHashTable<unsigned int> many;
  // 7919 and 1000 have no common factor, so the 300 remainders are all different and no Add meets
  // a duplicate. They arrive out of order, as "0", "919", "838" and so on, with one to three
  // digits.
  for (unsigned int i = 0; i < 300; ++i) ASSERT_TRUE(many.Add(String(std::to_string(i * 7919 % 1000).c_str()), i));
  for (unsigned int i = 0; i < 300; ++i) {
    unsigned int* v = many.Get(String(std::to_string(i * 7919 % 1000).c_str()));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(*v, i);
  }
  // Strictly ascending neighbours prove both the order and that no key occurs twice.
  for (unsigned int i = 1; i < many.GetCount(); ++i)
    EXPECT_LT(String::CompareKeys(*many.GetKeyAt(i - 1), *many.GetKeyAt(i)), 0);

  StringHashTable<String, kMemoryCategoryAI> strings;
  strings.Add(String("b"), String("2"));
  strings.Add(String("c"), String("3"));
  strings.Add(String("a"), String("1"));
  strings.Remove(String("b"));
  EXPECT_EQ(Keys(strings), (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(strings.AddEmpty(String("b")));
  EXPECT_EQ(Keys(strings), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(strings.GetAt(1)->IsEmpty());
  EXPECT_TRUE(strings.Reserve(10));
}

TEST_F(HashTableTest, PointerKeysAreFullWidthAndUnsigned) {
  PointerHashTable<unsigned int> t;
  // Turns plain numbers into addresses so that the test can choose their bits; they refer to no
  // objects.
  auto key = [](std::uintptr_t v) { return reinterpret_cast<void const*>(v); };
  std::uintptr_t high = std::uintptr_t(0x7FFF0000ABCDull);  // above 32 bits: must not be truncated
  std::uintptr_t low = 0x12345678;
  // The top bit is set, so a signed comparison would sort this key first instead of last.
  std::uintptr_t top = std::uintptr_t(0x8000000000000000ull);
  EXPECT_TRUE(t.Add(key(high), 1));
  EXPECT_TRUE(t.Add(key(low), 2));
  EXPECT_TRUE(t.Add(key(top), 3));
  EXPECT_TRUE(t.Add(nullptr, 4));
  EXPECT_FALSE(t.Add(key(low), 5));
  EXPECT_EQ(*t.Get(key(high)), 1u);
  EXPECT_EQ(*t.Get(key(low)), 2u);
  // Cut to 32 bits, the high key would become 0xABCD. That address was not added, so it must not
  // be found.
  EXPECT_EQ(t.Get(key(high & 0xFFFFFFFFu)), nullptr);
  std::vector<std::uintptr_t> keys;
  for (unsigned int i = 0; i < t.GetCount(); ++i) keys.push_back(reinterpret_cast<std::uintptr_t>(t.GetKeyAt(i)));
  EXPECT_EQ(keys, (std::vector<std::uintptr_t>{0, low, high, top}));
  // Indices follow the sorted order null, low, high, top, so index 2 is the high key. Index 4 is
  // one past the end: SetAt refuses it and RemoveAt ignores it.
  EXPECT_TRUE(t.SetAt(2, 9));
  EXPECT_EQ(*t.Get(key(high)), 9u);
  EXPECT_FALSE(t.SetAt(4, 9));
  t.RemoveAt(4);
  t.Remove(key(1));
  EXPECT_EQ(t.GetCount(), 4u);
  t.Remove(key(low));
  EXPECT_FALSE(t.Contains(key(low)));

  PointerHashTable<String> tags;
  tags.Add(key(10), String("ten"));
  tags.Add(key(20), String("twenty"));
  PointerHashTable<String> copy(tags);
  // The copy must own its strings, since the original drops its entries before the copy is read.
  tags.RemoveAll(false);
  EXPECT_EQ(copy.GetCount(), 2u);
  EXPECT_STREQ(copy.Get(key(20))->GetBuffer(), "twenty");
  copy = copy;
  EXPECT_EQ(copy.GetCount(), 2u);
}

// Every map kind, keyed and valued by one type so that an argument can be taken from either array;
// entries are named by small numbers.
template <typename M>
struct MapKind {
  using Map = M;
  using Value = std::remove_reference_t<decltype(*std::declval<M&>().GetAt(0))>;
  // Tells the pointer map apart: its values are integers that can hold an address, while its keys
  // are void pointers, so the two need a cast between them.
  static constexpr bool kPointerKeys = std::is_same_v<M, PointerHashTable<std::uintptr_t>>;
  // Make and Number are inverses: 21 becomes the string "21" or the integer 21, and Number turns
  // either back into 21. The test body can thus reason in small numbers for all map types.
  static Value Make(unsigned int n) {
    if constexpr (std::is_same_v<Value, String>) return String(std::to_string(n).c_str());
    else return Value(n);
  }
  static unsigned int Number(Value const& v) {
    if constexpr (std::is_same_v<Value, String>) return unsigned(std::atoi(v.GetBuffer()));
    else return unsigned(v);
  }
  // The key a value names: for the pointer map the address it holds, for the others the value
  // itself, wherever it lives (so that an argument taken from the map stays the map's own).
  static decltype(auto) Key(Value const& v) {
    // With decltype(auto), returning the plain name v gives a reference to the caller's object. A
    // return type of plain auto would copy it, and the argument would no longer live inside the
    // map. An address is returned by value, as the cast makes a new pointer.
    if constexpr (kPointerKeys) return reinterpret_cast<void const*>(v);
    else return v;
  }
};

template <typename Kind>
class MapSelfArgumentTest : public HashTableTest {};
using MapKinds = ::testing::Types<MapKind<HashTable<unsigned int, unsigned int>>, MapKind<HashTable<String, String>>,
                                  MapKind<IntegerHashTable<unsigned int>>, MapKind<IntegerHashTable64<unsigned long long>>,
                                  MapKind<StringHashTable<String>>, MapKind<PointerHashTable<std::uintptr_t>>>;
TYPED_TEST_SUITE(MapSelfArgumentTest, MapKinds);

// An insertion whose key or value is one of the map's own keys or values: the growth moves both
// arrays and the insertion shifts them, yet the entry gets what the argument held before the call.
// The map holds keys 10, 20, 30 (40) with values 11, 21, 31 (41); four entries fill both arrays.
TYPED_TEST(MapSelfArgumentTest, AddOfItsOwnKeyOrValueStoresWhatItHeld) {
  using Kind = TypeParam;
  // Says which of the map's own parts is passed to the insertion, and in which role: a stored
  // value or key as the new value, or a stored value as the new key, with or without a value.
  enum class Source { kValue, kKey, kValueAsKey, kValueAsEmptyKey };
  struct Row {
    char const* sName;
    unsigned int iEntries;
    Source eSource;
    unsigned int iFrom;  // index of the entry the argument comes from
    unsigned int iNew;   // the new key, or the new value when the key comes from the map
  };
  std::vector<Row> rows = {
      {"value, growing, appended", 4, Source::kValue, 1, 50},
      {"value, growing, in front", 4, Source::kValue, 3, 5},
      {"value, room, in front", 3, Source::kValue, 2, 5},
      {"key as value, growing", 4, Source::kKey, 2, 50},
      {"key as value, room, in front", 3, Source::kKey, 2, 5},
      {"value as key, growing", 4, Source::kValueAsKey, 1, 99},
      {"value as key, room", 3, Source::kValueAsKey, 0, 99},
      {"value as empty key, growing", 4, Source::kValueAsEmptyKey, 2, 0},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.sName);
    typename Kind::Map t;
    for (unsigned int i = 1; i <= row.iEntries; ++i) ASSERT_TRUE(t.Add(Kind::Key(Kind::Make(10 * i)), Kind::Make(10 * i + 1)));
    // The rows depend on this: with four entries the next insertion must grow the arrays, with
    // three there is a free place and the entries only shift.
    ASSERT_EQ(t.GetKeys().GetCount() == t.GetKeys().GetCapacity(), row.iEntries == 4);
    unsigned int key = 0, value = 0;
    bool added = false;
    switch (row.eSource) {
      case Source::kValue:
        // Entry iFrom was added as number iFrom + 1, so it holds key 10 * iFrom + 10 and value 10
        // * iFrom + 11. For iFrom = 3 the value is 41; the new key 5 then goes in front in the
        // sorted maps, and the source moves while it is being stored.
        key = row.iNew, value = 10 * row.iFrom + 11;
        added = t.Add(Kind::Key(Kind::Make(key)), *t.GetAt(row.iFrom));
        break;
      case Source::kKey:
        key = row.iNew, value = 10 * row.iFrom + 10;
        added = t.Add(Kind::Key(Kind::Make(key)), t.GetKeys()[row.iFrom]);
        break;
      case Source::kValueAsKey:
        // The stored value becomes the key: with iFrom = 0 that is 11, which in the sorted maps
        // lands between 10 and 20.
        key = 10 * row.iFrom + 11, value = row.iNew;
        added = t.Add(Kind::Key(*t.GetAt(row.iFrom)), Kind::Make(value));
        break;
      case Source::kValueAsEmptyKey:
        key = 10 * row.iFrom + 11;
        if constexpr (Kind::kPointerKeys) {
          added = t.Add(Kind::Key(*t.GetAt(row.iFrom)), 0);  // it has no AddEmpty
        } else {
          added = t.AddEmpty(Kind::Key(*t.GetAt(row.iFrom)));
        }
        break;
    }
    EXPECT_TRUE(added);
    ASSERT_EQ(t.GetCount(), row.iEntries + 1);
    auto* stored = t.Get(Kind::Key(Kind::Make(key)));
    ASSERT_NE(stored, nullptr);
    // The empty insertion passes no value of the map's own, so only the presence of its key is
    // checked.
    if (row.eSource != Source::kValueAsEmptyKey) {
      EXPECT_EQ(Kind::Number(*stored), value);
    }
    // The old entries must all survive with their own values, which also catches a shift that
    // moved one array and not the other.
    for (unsigned int i = 1; i <= row.iEntries; ++i) {
      auto* kept = t.Get(Kind::Key(Kind::Make(10 * i)));
      ASSERT_NE(kept, nullptr) << i;
      EXPECT_EQ(Kind::Number(*kept), 10 * i + 1) << i;
    }
  }
}

TEST_F(HashTableTest, FailedGrowthKeepsKeysAndValuesInStep) {
  IntegerHashTable<Tracked> t;
  // The keys 0, 2, 4, 6 fill all four places, so the next insertion has to grow both arrays; the
  // gaps between them leave room for 3 and 5 to land in the middle.
  for (unsigned int k = 0; k < 4; ++k) t.Add(k * 2, Tracked(int(k)));
  ASSERT_EQ(t.GetKeys().GetCapacity(), 4u);

  // Every failure point: the key array's growth, the value array's growth.
  for (unsigned int after : {0u, 1u}) {
    // Built before the live count and the counter are read, so that this object is not mistaken
    // for one leaked by the failed insertions.
    Tracked three(3);
    CounterDelta delta;
    int live = Tracked::Live();
    Memory::FailAllocations(1, after);
    EXPECT_FALSE(t.Add(3, three)) << after;
    // Armed again because the single failure was used up by the Add above.
    Memory::FailAllocations(1, after);
    EXPECT_FALSE(t.AddEmpty(5)) << after;
    Memory::FailAllocations(0);
    EXPECT_EQ(t.GetKeys().GetCount(), 4u);
    EXPECT_EQ(t.GetValues().GetCount(), 4u);
    // With after = 1 the key array's allocation succeeds before the value array's fails, yet both
    // capacities must still be 4. Unlike Reserve, a failed insertion leaves no trace of the half
    // that succeeded.
    EXPECT_EQ(t.GetKeys().GetCapacity(), 4u);
    EXPECT_EQ(t.GetValues().GetCapacity(), 4u);
    EXPECT_EQ(Keys(t), (std::vector<unsigned long long>{0, 2, 4, 6}));
    EXPECT_EQ(Tracked::Live(), live);
    EXPECT_EQ(delta.Count(), 0);
  }
  // The same insertion succeeds once memory is available, so the failures left the table usable.
  // It now holds five entries, which the failed Copy below must preserve.
  EXPECT_TRUE(t.Add(3, Tracked(3)));
  EXPECT_EQ(t.Get(3)->Value(), 3);

  StringHashTable<unsigned int> names;
  for (char const* n : {"a", "b", "c", "d"}) names.Add(String(n), 1);
  // The temporary String is created after the failure is armed, so an allocation of its own would
  // count as well. Equal counts are required whichever allocation fails.
  Memory::FailAllocations(1, 1);
  EXPECT_FALSE(names.Add(String("e"), 2));
  Memory::FailAllocations(0);
  EXPECT_EQ(names.GetKeys().GetCount(), names.GetValues().GetCount());

  PointerHashTable<unsigned int> pointers;
  for (std::uintptr_t k = 1; k <= 4; ++k) pointers.Add(reinterpret_cast<void*>(k), 1);
  Memory::FailAllocations(1, 1);
  EXPECT_FALSE(pointers.Add(reinterpret_cast<void*>(9), 2));
  Memory::FailAllocations(0);
  EXPECT_EQ(pointers.GetKeys().GetCount(), pointers.GetValues().GetCount());

  IntegerHashTable<Tracked> other;
  for (unsigned int k = 0; k < 9; ++k) other.Add(k, Tracked(int(k)));
  Memory::FailAllocations(1, 1);
  EXPECT_FALSE(t.Copy(other));
  Memory::FailAllocations(0);
  EXPECT_EQ(t.GetKeys().GetCount(), t.GetValues().GetCount());
  EXPECT_EQ(t.GetCount(), 5u);
}

TEST_F(HashTableTest, CopiesAreIndependentAndSelfCopyIsHarmless) {
  IntegerHashTable<Tracked> a;
  for (unsigned int k = 0; k < 5; ++k) a.Add(k, Tracked(int(k)));
  IntegerHashTable<Tracked> b;
  for (unsigned int k = 10; k < 13; ++k) b.Add(k, Tracked(int(k)));
  // Copying three entries into a table that held five reuses its room: the capacity neither
  // shrinks nor grows.
  unsigned int keyCapacity = a.GetKeys().GetCapacity();
  EXPECT_TRUE(a.Copy(b));
  EXPECT_EQ(Keys(a), (std::vector<unsigned long long>{10, 11, 12}));
  EXPECT_EQ(a.GetKeys().GetCapacity(), keyCapacity);
  EXPECT_TRUE(a.Copy(a));
  a = a;
  EXPECT_EQ(a.GetCount(), 3u);

  IntegerHashTable<Tracked> c(a);
  // The original is changed and then freed, so a copy sharing its elements would show 99 or read
  // released memory.
  a.Get(10)->Set(99);
  a.RemoveAll(true);
  EXPECT_EQ(c.GetCount(), 3u);
  EXPECT_EQ(c.Get(10)->Value(), 10);
  EXPECT_EQ(a.GetKeys().GetCapacity(), 0u);

  // Maps as elements of maps: nested copies share nothing.
  IntegerHashTable<IntegerHashTable<String>> nested;
  // AddEmpty creates the inner map in place, and Get then returns a pointer to it that can be
  // filled directly.
  nested.AddEmpty(1);
  nested.Get(1)->Add(7, String("seven"));
  IntegerHashTable<IntegerHashTable<String>> nestedCopy;
  nestedCopy = nested;
  nested.Get(1)->RemoveAll(true);
  EXPECT_STREQ(nestedCopy.Get(1)->Get(7)->GetBuffer(), "seven");
}

}  // namespace
