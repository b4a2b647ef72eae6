#include "LowLevel/Core/StringHashTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/MemoryBaseline.h"

using namespace Veldra::EngineCore;
using Veldra::Testing::CounterDelta;

namespace {

class StringHashTableTest : public Veldra::Testing::MemoryBaselineTest {};

std::vector<std::string> Keys(StringHashTable<unsigned int> const& t) {
  std::vector<std::string> keys;
  for (unsigned int i = 0; i < t.GetCount(); ++i) keys.push_back(t.GetKeyAt(i)->GetBuffer());
  return keys;
}

// Each row adds one key to a start table and checks where it lands: with one entry the candidate is
// key 0; from two entries on the ends are tried first, then the bisection; an equal key (the empty
// one included) is refused wherever it stands and its value kept.
TEST_F(StringHashTableTest, AddPutsEachKeyAtItsPlaceInTheKeyOrder) {
  struct Row {
    std::vector<char const*> aStart;
    char const* sKey;
    bool bAdded;
    std::vector<std::string> aAfter;
  };
  std::vector<Row> rows = {
      {{}, "m", true, {"m"}},
      {{"m"}, "a", true, {"a", "m"}},
      {{"m"}, "z", true, {"m", "z"}},
      {{"m"}, "m", false, {"m"}},
      {{"m"}, "", true, {"", "m"}},
      {{"b", "d"}, "a", true, {"a", "b", "d"}},
      {{"b", "d"}, "c", true, {"b", "c", "d"}},
      {{"b", "d"}, "e", true, {"b", "d", "e"}},
      {{"b", "d"}, "b", false, {"b", "d"}},
      {{"b", "d"}, "d", false, {"b", "d"}},
      {{"b", "d"}, "aa", true, {"b", "d", "aa"}},
      {{"", "b", "aa", "zz"}, "", false, {"", "b", "aa", "zz"}},
      {{"", "b", "aa", "zz"}, "c", true, {"", "b", "c", "aa", "zz"}},
      {{"", "b", "aa", "zz"}, "zz", false, {"", "b", "aa", "zz"}},
      {{"", "b", "aa", "zz"}, "aaa", true, {"", "b", "aa", "zz", "aaa"}},
      {{"b", "aa", "zz"}, "", true, {"", "b", "aa", "zz"}},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(std::string("key '") + row.sKey + "'");
    StringHashTable<unsigned int> t;
    for (char const* k : row.aStart) ASSERT_TRUE(t.Add(String(k), 1));
    EXPECT_EQ(t.Add(String(row.sKey), 2), row.bAdded);
    EXPECT_EQ(Keys(t), row.aAfter);
    unsigned int index = 77;
    ASSERT_TRUE(t.GetIndex(String(row.sKey), index));
    EXPECT_EQ(*t.GetAt(index), row.bAdded ? 2u : 1u);
  }
}

// Reserve makes room for n more entries in both arrays, exactly; a failure for the keys leaves the
// values untouched, one for the values keeps the keys' new room.
TEST_F(StringHashTableTest, ReserveSizesBothArraysAndStopsAtTheFirstFailure) {
  StringHashTable<unsigned int> t;
  {
    CounterDelta delta;
    EXPECT_TRUE(t.Reserve(0));
    EXPECT_EQ(delta.Count(), 0);
  }
  EXPECT_TRUE(t.Reserve(10));
  EXPECT_EQ(t.GetKeys().GetCapacity(), 10u);
  EXPECT_EQ(t.GetValues().GetCapacity(), 10u);
  for (char const* k : {"a", "b", "c"}) t.Add(String(k), 1);
  {
    CounterDelta delta;
    EXPECT_TRUE(t.Reserve(7));
    EXPECT_EQ(delta.Count(), 0) << "capacities that suffice allocate nothing";
  }

  struct Row {
    unsigned int iFailAfter;  // allocations that succeed before the failure
    unsigned int iKeyCapacity;
  };
  for (Row row : {Row{0, 10u}, Row{1, 13u}}) {
    StringHashTable<unsigned int> other;
    other.Reserve(10);
    for (char const* k : {"a", "b", "c"}) other.Add(String(k), 1);
    Memory::FailAllocations(1, row.iFailAfter);
    EXPECT_FALSE(other.Reserve(10)) << row.iFailAfter;
    Memory::FailAllocations(0);
    EXPECT_EQ(other.GetKeys().GetCapacity(), row.iKeyCapacity) << row.iFailAfter;
    EXPECT_EQ(other.GetValues().GetCapacity(), 10u) << row.iFailAfter;
    EXPECT_EQ(other.GetCount(), 3u);
  }
}

}  // namespace
