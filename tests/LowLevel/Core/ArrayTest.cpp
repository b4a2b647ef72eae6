/*
 * Checks the growable Array: its capacity steps, its element operations, the memory it accounts
 * for, and its behaviour when an allocation fails. Plain numbers show values and capacities,
 * Tracked elements count constructions, destructions and assignments, and String elements bring
 * buffers of their own. CounterDelta measures the change in block count and byte size since its
 * creation, so where it is created decides what a check covers. Operations that return an index
 * report failure as 0xFFFFFFFF, and the others return false or leave the array unchanged.
 */
#include "LowLevel/Core/Array.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "LowLevel/Core/String.h"
#include "LowLevel/Core/TrackedElement.h"
#include "Support/MemoryBaseline.h"

using namespace Veldra::EngineCore;
using Veldra::Testing::CounterDelta;
using Veldra::Testing::Tracked;

namespace {

class ArrayTest : public Veldra::Testing::TrackedBaselineTest {};

// Stops at the count, so spare capacity never shows up in a comparison.
template <typename T, MemoryCategory N>
std::vector<unsigned int> Values(Array<T, N> const& a) {
  std::vector<unsigned int> v;
  for (unsigned int i = 0; i < a.GetCount(); ++i) v.push_back(a[i]);
  return v;
}

// Adding one by one makes the capacity follow the growth steps: three or four values end at
// capacity 4, five at 8. Several tests rely on these capacities.
Array<unsigned int> Make(std::vector<unsigned int> const& v) {
  Array<unsigned int> a;
  for (unsigned int x : v) a.Add(x);
  return a;
}

TEST_F(ArrayTest, GrowthFollowsTheLadder) {
  Array<unsigned int> a;
  std::vector<unsigned int> seen;
  for (unsigned int i = 0; i < 5000; ++i) {
    ASSERT_EQ(a.Add(i), i);
    // Records a capacity only when it changes, which leaves one entry per growth.
    if (seen.empty() || seen.back() != a.GetCapacity()) seen.push_back(a.GetCapacity());
  }
  std::vector<unsigned int> ladder = {4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 3072, 4096, 5120};
  EXPECT_EQ(seen, ladder);

  // A capacity off the ladder steps from where it stands; Grow by n adds exactly n.
  struct Step { unsigned int iFrom, iGrowBy, iTo; };
  // Grow(0) takes one step: it doubles below 1024 and adds 1024 from there on. So 3 becomes 6 and
  // 1000 becomes 2000, but 1500 becomes 2524. Reserve on an empty array gives exactly the room
  // asked for, which sets the starting point.
  for (Step s : {Step{3, 0, 6}, Step{1000, 0, 2000}, Step{1500, 0, 2524}, Step{4, 5, 9}}) {
    Array<unsigned int> b;
    ASSERT_TRUE(b.Reserve(s.iFrom));
    ASSERT_TRUE(b.Grow(s.iGrowBy));
    EXPECT_EQ(b.GetCapacity(), s.iTo) << s.iFrom << " + " << s.iGrowBy;
  }

  Array<unsigned int> c;
  // A single large request lands on a step too: 5120 is the first one that holds 5000. The result
  // is the index of the first new element, here 0.
  EXPECT_EQ(c.AddEmpty(5000, false), 0u);
  EXPECT_EQ(c.GetCapacity(), 5120u);
  EXPECT_EQ(c.GetCount(), 5000u);
}

// Growth in place or by moving the block: at every step the array holds one block accounted with its
// new capacity, and the elements keep their values, for plain values and for records alike; a plain
// element of the array itself, added when the array is full, arrives intact.
struct Record {
  float aPosition[3];
  unsigned int iFlags;
  // Compares the parts that vary with the index; the middle coordinate is 1.0f in every record
  // made here.
  bool operator==(Record const& o) const {
    return aPosition[0] == o.aPosition[0] && aPosition[2] == o.aPosition[2] && iFlags == o.iFlags;
  }
};

// Fills an array from make, which must give the same value again for the same index, since the
// elements are later compared with fresh ones. A block is accounted as 4 bytes plus the capacity
// times the element size, so 4 unsigned ints take 20 bytes. The inner scope ends the array's life
// before the last two checks, which expect both counters back at zero.
template <typename T>
void CheckGrowthAccounting(T (*make)(unsigned int)) {
  CounterDelta delta;
  {
    Array<T> a;
    unsigned int capacity = 0;
    for (unsigned int i = 0; i < 3000; ++i) {
      a.Add(make(i));
      if (a.GetCapacity() != capacity) {
        capacity = a.GetCapacity();
        ASSERT_EQ(delta.Count(), 1) << capacity;
        ASSERT_EQ(delta.Size(), int(4 + capacity * sizeof(T))) << capacity;
      }
    }
    for (unsigned int i = 0; i < a.GetCount(); ++i) ASSERT_TRUE(a[i] == make(i)) << i;
    // Trimming to 3000 makes the array exactly full, so the next Add has to grow, by 1024 to 4024,
    // while its argument still refers to an element in the old block.
    a.FreeExtra();
    ASSERT_EQ(a.GetCapacity(), 3000u);
    a.Add(a[1234]);
    EXPECT_EQ(a.GetCapacity(), 4024u);
    EXPECT_TRUE(a[3000] == make(1234));
    EXPECT_EQ(delta.Size(), int(4 + 4024 * sizeof(T)));
  }
  EXPECT_EQ(delta.Count(), 0);
  EXPECT_EQ(delta.Size(), 0);
}

TEST_F(ArrayTest, GrowthAccountsOneBlockAndKeepsTheElements) {
  // T is given explicitly because it cannot be deduced from a lambda; only then does the lambda
  // convert to the function pointer.
  CheckGrowthAccounting<unsigned int>([](unsigned int i) { return i * 7u; });
  CheckGrowthAccounting<Record>([](unsigned int i) { return Record{{float(i), 1.0f, float(i) / 2}, i}; });
}

TEST_F(ArrayTest, StorageOperations) {
  Array<unsigned int> a = Make({1, 2, 3});
  ASSERT_EQ(a.GetCapacity(), 4u);
  EXPECT_TRUE(a.Reserve(0));
  // Reserve asks for room beyond the count, not for a total: 3 elements plus 10 give 13.
  // Reserve(0) succeeds without growing, as a free slot is not required.
  EXPECT_TRUE(a.Reserve(10));
  EXPECT_EQ(a.GetCapacity(), 13u);

  // FreeExtra shrinks to the count, releases when empty, and allocates nothing at an exact fit.
  a.FreeExtra();
  EXPECT_EQ(a.GetCapacity(), 3u);
  EXPECT_EQ(Values(a), (std::vector<unsigned int>{1, 2, 3}));
  // Starts after the first FreeExtra, so the second one at an exact fit must show no change, and
  // the release further down shows as one block of 3 * 4 + 4 bytes less.
  CounterDelta delta;
  a.FreeExtra();
  EXPECT_EQ(delta.Count(), 0);
  // With false the elements go but the block stays at capacity 3; only the FreeExtra that follows
  // gives it back.
  a.RemoveAll(false);
  EXPECT_EQ(a.GetCapacity(), 3u);
  a.FreeExtra();
  EXPECT_EQ(a.GetData(), nullptr);
  EXPECT_EQ(delta.Count(), -1);
  EXPECT_EQ(delta.Size(), -(3 * 4 + 4));

  // Append reserves twice the own count plus the other's count.
  Array<unsigned int> five = Make({1, 2, 3, 4, 5});  // capacity 8
  Array<unsigned int> three = Make({6, 7, 8});
  // The result is the index of the first appended element, the old count 5. The capacity comes to
  // 2 * 5 + 3 = 13.
  EXPECT_EQ(five.Append(three), 5u);
  EXPECT_EQ(five.GetCount(), 8u);
  EXPECT_EQ(five.GetCapacity(), 13u);
  Array<unsigned int> other = Make({1, 2, 3, 4, 5});
  // Even an empty source triggers the reservation: 2 * 5 + 0 = 10, up from 8.
  EXPECT_EQ(other.Append(Array<unsigned int>()), 5u);
  EXPECT_EQ(other.GetCapacity(), 10u);

  // Copy keeps a large enough storage and grows exactly to the source's count otherwise.
  Array<unsigned int> ten;
  for (unsigned int i = 0; i < 10; ++i) ten.Add(i);
  Array<unsigned int> small = Make({9});
  small.Copy(ten);
  EXPECT_EQ(small.GetCount(), 10u);
  EXPECT_EQ(small.GetCapacity(), 10u);
  small.Copy(Array<unsigned int>());
  EXPECT_EQ(small.GetCount(), 0u);
  EXPECT_EQ(small.GetCapacity(), 10u);

  // Copying or appending an array to itself.
  Array<unsigned int> self = Make({1, 2});
  self.Copy(self);
  EXPECT_EQ(Values(self), (std::vector<unsigned int>{1, 2}));
  self = self;
  // The source count has to be taken before the array's own count changes, and the elements read
  // from wherever the block then lies; the result is each element exactly twice.
  self.Append(self);
  EXPECT_EQ(Values(self), (std::vector<unsigned int>{1, 2, 1, 2}));
}

// The element operations as one table: each row starts from [10, 20, 30, 40], runs one operation and
// checks the result and the elements.
TEST_F(ArrayTest, ElementOperations) {
  using Op = std::function<unsigned int(Array<unsigned int>&)>;
  struct Row {
    char const* sName;
    Op fOp;
    unsigned int iResult;
    std::vector<unsigned int> aAfter;
  };
  constexpr unsigned int kNone = 0xFFFFFFFF;
  // Rows worth noting: InsertEmptyAt leaves the old value in the opened slot, so 20 appears twice.
  // RemoveAt refuses a range that runs past the end instead of trimming it, and a sum that wraps
  // counts as past the end: 2 + 0xFFFFFFFF is 1 in 32 bits. RemoveAt 0,4 returns the capacity to
  // show that emptying the array keeps its block. A missed Search leaves the caller's index as it
  // was.
  std::vector<Row> rows = {
      {"Add", [](auto& a) { return a.Add(50); }, 4, {10, 20, 30, 40, 50}},
      {"AddEmpty 0", [](auto& a) { return a.AddEmpty(0, true); }, 4, {10, 20, 30, 40}},
      {"InsertAt 0", [](auto& a) { return unsigned(a.InsertAt(0, 5)); }, 1, {5, 10, 20, 30, 40}},
      {"InsertAt 2", [](auto& a) { return unsigned(a.InsertAt(2, 25)); }, 1, {10, 20, 25, 30, 40}},
      {"InsertAt count", [](auto& a) { return unsigned(a.InsertAt(4, 50)); }, 1, {10, 20, 30, 40, 50}},
      {"InsertAt past count", [](auto& a) { return unsigned(a.InsertAt(5, 50)); }, 0, {10, 20, 30, 40}},
      {"InsertEmptyAt 1", [](auto& a) { return unsigned(a.InsertEmptyAt(1)); }, 1, {10, 20, 20, 30, 40}},
      {"InsertEmptyAt past count", [](auto& a) { return unsigned(a.InsertEmptyAt(9)); }, 0, {10, 20, 30, 40}},
      {"RemoveAt 1,2", [](auto& a) { a.RemoveAt(1, 2); return 0u; }, 0, {10, 40}},
      {"RemoveAt 3,2 past end", [](auto& a) { a.RemoveAt(3, 2); return 0u; }, 0, {10, 20, 30, 40}},
      {"RemoveAt n=0", [](auto& a) { a.RemoveAt(77, 0); return 0u; }, 0, {10, 20, 30, 40}},
      {"RemoveAt wrapping sum", [](auto& a) { a.RemoveAt(2, 0xFFFFFFFF); return 0u; }, 0, {10, 20, 30, 40}},
      {"RemoveAt 0,4", [](auto& a) { a.RemoveAt(0, 4); return a.GetCapacity(); }, 4, {}},
      {"Remove present", [](auto& a) { return unsigned(a.Remove(30)); }, 1, {10, 20, 40}},
      {"Remove absent", [](auto& a) { return unsigned(a.Remove(31)); }, 0, {10, 20, 30, 40}},
      {"RemoveLast", [](auto& a) { return unsigned(a.RemoveLast()); }, 1, {10, 20, 30}},
      {"SetAt", [](auto& a) { a.SetAt(3, 7); return 0u; }, 0, {10, 20, 30, 7}},
      {"Search hit", [](auto& a) { unsigned i = kNone; a.Search(30, i); return i; }, 2, {10, 20, 30, 40}},
      {"Search miss keeps index", [](auto& a) { unsigned i = 99; a.Search(31, i); return i; }, 99, {10, 20, 30, 40}},
      {"AddIfNotPresent new", [](auto& a) { return unsigned(a.AddIfNotPresent(50)); }, 1, {10, 20, 30, 40, 50}},
      {"AddIfNotPresent present", [](auto& a) { return unsigned(a.AddIfNotPresent(20)); }, 0, {10, 20, 30, 40}},
      {"Swap 0,2", [](auto& a) { a.Swap(0, 2); return 0u; }, 0, {30, 20, 10, 40}},
      {"Swap i,i", [](auto& a) { a.Swap(1, 1); return 0u; }, 0, {10, 20, 30, 40}},
      {"GetUpperBound", [](auto& a) { return a.GetUpperBound(); }, 3, {10, 20, 30, 40}},
      {"Add own element", [](auto& a) { return a.Add(a[1]); }, 4, {10, 20, 30, 40, 20}},
      {"InsertAt own element", [](auto& a) { return unsigned(a.InsertAt(0, a[3])); }, 1, {40, 10, 20, 30, 40}},
  };
  for (Row const& row : rows) {
    Array<unsigned int> a = Make({10, 20, 30, 40});
    EXPECT_EQ(row.fOp(a), row.iResult) << row.sName;
    EXPECT_EQ(Values(a), row.aAfter) << row.sName;
  }

  Array<unsigned int> empty;
  // Count minus one wraps for an empty array, giving the same value that marks a failed Add.
  EXPECT_EQ(empty.GetUpperBound(), kNone);
  EXPECT_FALSE(empty.RemoveLast());
  EXPECT_FALSE(empty.Search(1));
  EXPECT_EQ(empty.GetSize(), empty.GetCount());
}

TEST_F(ArrayTest, PlainSlotsAreNeverWrittenByConstruction) {
  Array<unsigned int> a = Make({7, 8, 9});
  // The block is kept with its old contents, so the AddEmpty below, although asked to construct,
  // must expose 7, 8 and 9 again.
  a.RemoveAll(false);
  EXPECT_EQ(a.AddEmpty(3, true), 0u);
  EXPECT_EQ(Values(a), (std::vector<unsigned int>{7, 8, 9}));
}

TEST_F(ArrayTest, FailedGrowthLeavesTheArrayAsItWas) {
  Array<unsigned int> a = Make({1, 2, 3, 4});  // full at capacity 4
  unsigned int* before = a.GetData();
  Array<unsigned int> source = Make({5, 6, 7, 8, 9});
  CounterDelta delta;
  // Both arrays are built before this point, so the failures hit only the operations under test.
  // The array is full, which makes each growing call need a new block, even Reserve(1).
  Memory::FailAllocations(100);
  EXPECT_EQ(a.Add(5), 0xFFFFFFFFu);
  EXPECT_EQ(a.AddEmpty(3, true), 0xFFFFFFFFu);
  EXPECT_FALSE(a.InsertAt(0, 9));
  EXPECT_FALSE(a.InsertEmptyAt(1));
  EXPECT_FALSE(a.AddIfNotPresent(9));
  EXPECT_FALSE(a.Reserve(1));
  EXPECT_FALSE(a.Grow(0));
  EXPECT_EQ(a.Append(source), 0xFFFFFFFFu);
  a.Copy(source);
  // Removal needs no memory and works even now. It is the one change that gets through, hence 2,
  // 3, 4 below.
  a.RemoveAt(0, 1);
  a.FreeExtra();  // cannot allocate the smaller block: keeps the larger
  Memory::FailAllocations(0);
  EXPECT_EQ(Values(a), (std::vector<unsigned int>{2, 3, 4}));
  EXPECT_EQ(a.GetCapacity(), 4u);
  EXPECT_EQ(a.GetData(), before);
  EXPECT_EQ(delta.Count(), 0);

  // When the doubled reservation of Append cannot be had, exactly enough room will do.
  Array<unsigned int> full = Make({1, 2, 3, 4});
  // Only the first request fails: room for 2 * 4 + 5 = 13 is refused, then 4 + 5 = 9 is granted.
  Memory::FailAllocations(1);
  EXPECT_EQ(full.Append(source), 4u);
  Memory::FailAllocations(0);
  EXPECT_EQ(full.GetCount(), 9u);
  EXPECT_EQ(full.GetCapacity(), 9u);
  EXPECT_EQ(full[8], 9u);

  // Sizes whose byte count would not fit 32 bits are refused, not wrapped.
  Array<unsigned int> huge;
  // 0x40000000 elements of 4 bytes are 2^32 bytes, which would wrap to 0 in 32 bits and pass for a
  // tiny block.
  EXPECT_EQ(huge.AddEmpty(0x40000000u, false), 0xFFFFFFFFu);
  EXPECT_FALSE(huge.Reserve(0xFFFFFFFFu));
  EXPECT_EQ(huge.GetCount(), 0u);
}

TEST_F(ArrayTest, ConstructedElementsLiveExactlyOnce) {
  {
    Array<Tracked> a;
    for (int i = 0; i < 10; ++i) a.Add(Tracked(i));  // each temporary is one life of its own
    int afterAdds = Tracked::sConstructed;
    a.InsertAt(0, Tracked(100));
    a.InsertEmptyAt(3);
    // At this point the array reads 100, 0, 1, an empty element, 2, 3, 4 and so on, so indices 5
    // and 6 take out 3 and 4.
    a.RemoveAt(5, 2);
    a.Remove(Tracked(9));
    a.RemoveLast();
    a.Swap(0, 1);
    a.SetAt(2, Tracked(42));
    unsigned int countBefore = a.GetCount();
    EXPECT_EQ(a.AddEmpty(2, true), countBefore);
    Array<Tracked> b;
    b.Add(Tracked(1));
    b.Copy(a);
    b.Append(a);
    EXPECT_EQ(b.GetCount(), 2 * a.GetCount());
    EXPECT_GT(Tracked::sConstructed, afterAdds);
    // The Swap moved 100 from index 0 to 1, and SetAt then replaced the 1 at index 2.
    EXPECT_EQ(a[0].Value(), 0);
    EXPECT_EQ(a[1].Value(), 100);
    EXPECT_EQ(a[2].Value(), 42);
    b.RemoveAll(false);
    // The temporaries are gone and b is empty, so the living elements must be exactly those of a.
    EXPECT_EQ(Tracked::Live(), int(a.GetCount()));
    a.RemoveAll(true);
    EXPECT_EQ(Tracked::Live(), 0);
    // Refilled so that the array's destructor has elements to destroy; the check after the scope
    // depends on it.
    for (int i = 0; i < 3; ++i) a.Add(Tracked(i));
  }
  EXPECT_EQ(Tracked::Live(), 0);
}

// Which element steps each operation runs on constructed elements: a copy is a construction followed
// by an assignment, elements present are destroyed rather than assigned over, moves (growth, shifts,
// Swap) run no step at all, and removals destroy in ascending index order. Each row starts from
// [0, 1, 2, 3] at capacity 4, so that Add and InsertAt grow.
TEST_F(ArrayTest, ElementStepsPerOperation) {
  struct Row {
    char const* sName;
    void (*fOp)(Array<Tracked>&, Array<Tracked> const& two, Tracked const& x);
    int iConstructed, iDestroyed, iAssigned;
    std::vector<int> aDestroyedValues;
    std::vector<int> aAfter;
  };
  // The value -1 marks a default-constructed element. Remove shows one construction and two
  // destructions because its argument is a temporary: the stored 2 dies first, the temporary at
  // the end of the statement, which gives 2, 2.
  std::vector<Row> rows = {
      {"Add, growing", [](auto& a, auto&, auto& x) { a.Add(x); }, 1, 0, 1, {}, {0, 1, 2, 3, 9}},
      {"InsertAt 1, growing", [](auto& a, auto&, auto& x) { a.InsertAt(1, x); }, 1, 0, 1, {}, {0, 9, 1, 2, 3}},
      {"InsertEmptyAt 0", [](auto& a, auto&, auto&) { a.InsertEmptyAt(0); }, 1, 0, 0, {}, {-1, 0, 1, 2, 3}},
      {"AddEmpty 2 constructed", [](auto& a, auto&, auto&) { a.AddEmpty(2, true); }, 2, 0, 0, {}, {0, 1, 2, 3, -1, -1}},
      {"SetAt", [](auto& a, auto&, auto& x) { a.SetAt(2, x); }, 0, 0, 1, {}, {0, 1, 9, 3}},
      {"Swap", [](auto& a, auto&, auto&) { a.Swap(0, 3); }, 0, 0, 0, {}, {3, 1, 2, 0}},
      {"Reserve", [](auto& a, auto&, auto&) { a.Reserve(100); }, 0, 0, 0, {}, {0, 1, 2, 3}},
      {"RemoveAt 1,2", [](auto& a, auto&, auto&) { a.RemoveAt(1, 2); }, 0, 2, 0, {1, 2}, {0, 3}},
      {"Remove", [](auto& a, auto&, auto&) { a.Remove(Tracked(2)); }, 1, 2, 0, {2, 2}, {0, 1, 3}},
      {"RemoveLast", [](auto& a, auto&, auto&) { a.RemoveLast(); }, 0, 1, 0, {3}, {0, 1, 2}},
      {"RemoveAll false", [](auto& a, auto&, auto&) { a.RemoveAll(false); }, 0, 4, 0, {0, 1, 2, 3}, {}},
      {"RemoveAll true", [](auto& a, auto&, auto&) { a.RemoveAll(true); }, 0, 4, 0, {0, 1, 2, 3}, {}},
      {"Copy of two", [](auto& a, auto& two, auto&) { a.Copy(two); }, 2, 4, 2, {0, 1, 2, 3}, {7, 8}},
      {"operator= of two", [](auto& a, auto& two, auto&) { a = two; }, 2, 4, 2, {0, 1, 2, 3}, {7, 8}},
      {"Append of two", [](auto& a, auto& two, auto&) { a.Append(two); }, 2, 0, 2, {}, {0, 1, 2, 3, 7, 8}},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.sName);
    Array<Tracked> a;
    a.AddEmpty(4, true);
    for (unsigned int i = 0; i < 4; ++i) a[i].Set(int(i));
    Array<Tracked> two;
    two.AddEmpty(2, true);
    two[0].Set(7);
    two[1].Set(8);
    Tracked x(9);
    // Setting up a, two and x runs steps of its own, so the counts start from zero only once all
    // three exist. The checks run while they are still alive, so their final destruction is not
    // counted either.
    Tracked::ResetCounts();
    row.fOp(a, two, x);
    EXPECT_EQ(Tracked::sConstructed, row.iConstructed);
    EXPECT_EQ(Tracked::sDestroyed, row.iDestroyed);
    EXPECT_EQ(Tracked::sAssigned, row.iAssigned);
    EXPECT_EQ(Tracked::sDestroyedValues, row.aDestroyedValues);
    std::vector<int> after;
    for (unsigned int i = 0; i < a.GetCount(); ++i) after.push_back(a[i].Value());
    EXPECT_EQ(after, row.aAfter);
  }
  Tracked::ResetCounts();  // the rows' elements are gone; their counts were reset mid-life
}

TEST_F(ArrayTest, OwnArgumentSurvivesGrowth) {
  Array<String> a;
  for (char const* s : {"alpha", "beta", "gamma", "delta"}) a.Add(String(s));
  ASSERT_EQ(a.GetCount(), a.GetCapacity());
  a.Add(a[0]);  // growth moves the storage under the argument
  // No growth here, 5 of 8 slots are used, but the shift moves the argument: afterwards index 4
  // holds "delta". The value must still be the "alpha" that stood there at the call.
  a.InsertAt(0, a[4]);
  // The same with an argument just behind the gap: index 3 is "gamma" at the call and "beta" after
  // the shift.
  a.InsertAt(2, a[3]);
  ASSERT_EQ(a.GetCount(), 7u);
  std::vector<std::string> got;
  for (unsigned int i = 0; i < a.GetCount(); ++i) got.push_back(a[i].GetBuffer());
  EXPECT_EQ(got, (std::vector<std::string>{"alpha", "alpha", "gamma", "beta", "gamma", "delta", "alpha"}));
}

TEST_F(ArrayTest, StringElementsReleaseTheirBuffersOnce) {
  Array<String> a;
  a.Add(String("a"));
  a.Add(String("b"));
  // Grows from 4 to 8 as well, so the two existing strings change their place while three empty
  // ones are constructed behind them.
  EXPECT_EQ(a.AddEmpty(3, true), 2u);
  EXPECT_EQ(a.GetCount(), 5u);
  EXPECT_EQ(a[4].GetStoredLength(), 0u);
  a.RemoveAt(2, 3);
  a.InsertAt(0, String("x"));
  EXPECT_STREQ(a[0].GetBuffer(), "x");
  EXPECT_STREQ(a[1].GetBuffer(), "a");
  a.RemoveAt(0, 1);
  EXPECT_STREQ(a[0].GetBuffer(), "a");
  EXPECT_STREQ(a[1].GetBuffer(), "b");

  // Search by value: equal texts match, a shorter prefix does not.
  EXPECT_TRUE(a.Search(String("b")));
  Array<String> words;
  words.Add(String("ab"));
  EXPECT_FALSE(words.Search(String("abc")));
  EXPECT_TRUE(words.AddIfNotPresent(String("abc")));
  EXPECT_FALSE(words.AddIfNotPresent(String("abc")));

  Array<String> five;
  for (int i = 0; i < 5; ++i) five.Add(String("five"));
  unsigned int capacity = five.GetCapacity();
  // Copying two strings over five destroys the old ones but keeps the larger block, as capacity 8
  // is enough.
  five.Copy(a);
  EXPECT_EQ(five.GetCount(), 2u);
  EXPECT_EQ(five.GetCapacity(), capacity);
}

// Categories label instantiations only: the same values behave and are counted alike.
TEST_F(ArrayTest, CategoryDoesNotChangeBehaviour) {
  CounterDelta d0;
  Array<unsigned int, kMemoryCategoryGeneral> general;
  for (unsigned int i = 0; i < 100; ++i) general.Add(i);
  int generalSize = d0.Size();
  // Begins after the first array has finished growing, so it sees only the second. Each ends at
  // capacity 128, or 4 + 128 * 4 = 516 bytes.
  CounterDelta d22;
  Array<unsigned int, kMemoryCategoryTerrain> terrain;
  for (unsigned int i = 0; i < 100; ++i) terrain.Add(i);
  EXPECT_EQ(d22.Size(), generalSize);
  EXPECT_EQ(terrain.GetCapacity(), general.GetCapacity());

  // A record without members still counts its elements.
  struct NoMembers {};
  Array<NoMembers, kMemoryCategoryTerrain> empty;
  // An empty struct still has size 1 in C++, so each element takes a slot and gets the next index.
  EXPECT_EQ(empty.Add(NoMembers{}), 0u);
  EXPECT_EQ(empty.Add(NoMembers{}), 1u);
  EXPECT_EQ(empty.Add(NoMembers{}), 2u);
  EXPECT_EQ(empty.GetCount(), 3u);
}

}  // namespace
