/*
 * Exercises a string type together with the shared manager that hands out its buffers, checking
 * both the text and where the memory came from. A request goes to the size-class pools first, then
 * to a block source if one is in scope, and otherwise to the heap. Pool use counts and
 * CounterDelta, which shows the net change in heap blocks and bytes since it was constructed, tell
 * which of them served. Stored lengths include the terminator, so 0 means no buffer at all. The
 * manager is one static object, so most pool checks compare with a count read at the start of the
 * test.
 */
#include "LowLevel/Core/String.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "LowLevel/Core/ConstString.h"
#include "LowLevel/Core/CountedBlockSource.h"
#include "LowLevel/Core/StringManager.h"
#include "Support/MemoryBaseline.h"
#include "Support/OneBlockSource.h"

using namespace Veldra::EngineCore;
using Veldra::Testing::CounterDelta;
using Veldra::Testing::OneBlockSource;

namespace {

class StringTest : public Veldra::Testing::MemoryBaselineTest {};

TEST_F(StringTest, ConstructionAndConversions) {
  struct Row {
    String oValue;
    char const* sText;
    unsigned int iStoredLength;
  };
  // INT_MIN prints as 11 characters with its sign and so stores 12; 1.5f prints six decimals, 8
  // characters, and stores 9. Null and "" both store 0, not 1.
  Row rows[] = {
      {String(static_cast<char const*>(nullptr)), "", 0},
      {String(""), "", 0},
      {String("abc"), "abc", 4},
      {String(0), "0", 2},
      {String(-45), "-45", 4},
      {String(INT_MIN), "-2147483648", 12},
      {String(255u, 16), "ff", 3},
      {String(4294967295u, 10), "4294967295", 11},
      {String(0u, 16), "0", 2},
      {String(1.5f), "1.500000", 9},
  };
  for (Row const& row : rows) {
    EXPECT_STREQ(row.oValue.GetBuffer(), row.sText);
    EXPECT_EQ(row.oValue.GetStoredLength(), row.iStoredLength) << row.sText;
    // The test for 0 keeps the unsigned subtraction from wrapping round for strings without a
    // buffer.
    EXPECT_EQ(row.oValue.GetLength(), row.iStoredLength ? row.iStoredLength - 1 : 0);
  }
}

TEST_F(StringTest, BuffersComeFromTheSizeClassPools) {
  StringManager& m = StringManager::oTheStringManager;
  unsigned int used16 = m.GetPoolUsedCount(16), used32 = m.GetPoolUsedCount(32);
  CounterDelta delta;
  String small("abc");                 // length 4: 16-byte pool
  String medium("0123456789abcdef");   // length 17: 32-byte pool
  EXPECT_EQ(m.GetPoolUsedCount(16), used16 + 1);
  EXPECT_EQ(m.GetPoolUsedCount(32), used32 + 1);
  EXPECT_EQ(delta.Count(), 0) << "pooled buffers do not reach the heap";
  // 64 characters and the terminator make 65, one byte too many for the 64-byte pool.
  String large(std::string(64, 'x').c_str());  // length 65: a heap block of exactly 65 bytes
  EXPECT_EQ(delta.Count(), 1);
  // The counter sees 4 bytes more than were asked for, as in the other heap checks here.
  EXPECT_EQ(delta.Size(), 65 + 4);
  large.Empty();
  EXPECT_EQ(delta.Count(), 0);
}

TEST_F(StringTest, AssignmentAppendingAndCopies) {
  String a("abc");
  char const* buffer = a.GetBuffer();
  a = String("xyz");
  EXPECT_EQ(a.GetBuffer(), buffer) << "equal lengths reuse the buffer";
  a = "longer text";
  EXPECT_STREQ(a.GetBuffer(), "longer text");
  // Self-assignment must not give up the buffer before reading from it.
  a = a;
  EXPECT_STREQ(a.GetBuffer(), "longer text");
  a = 'q';
  EXPECT_STREQ(a.GetBuffer(), "q");
  a = "";
  EXPECT_EQ(a.GetStoredLength(), 0u);

  String s;
  s += "";
  s += String();
  EXPECT_EQ(s.GetStoredLength(), 0u) << "appending nothing takes no buffer";
  s += "ab";
  s += 'c';
  s += String("de");
  EXPECT_STREQ(s.GetBuffer(), "abcde");
  // Source and target are the same string, so growing must not lose the characters still to be
  // copied: 5 + 5 and a terminator give 11.
  s += s;
  EXPECT_STREQ(s.GetBuffer(), "abcdeabcde");
  EXPECT_EQ(s.GetStoredLength(), 11u);

  String data;
  // The explicit count carries the zero byte in the middle along: 3 bytes and a terminator are
  // stored.
  data.AddData(3, "a\0b");
  EXPECT_EQ(data.GetStoredLength(), 4u);
  EXPECT_EQ(data.GetAt(1), '\0');
  data.AddData(0, "xyz");
  data.AddData(2, "\0x");
  EXPECT_EQ(data.GetStoredLength(), 4u) << "a first byte of 0 appends nothing";
  // The new bytes go after the stored data, not after the first zero byte: 4 + 2 is 6, while
  // appending behind the "a" would have left 4.
  data.AddData("zz");
  EXPECT_EQ(data.GetStoredLength(), 6u);

  String left("left");
  EXPECT_STREQ((left + String("+") + "right" + '!').GetBuffer(), "left+right!");
  EXPECT_STREQ(left.GetBuffer(), "left");

  // Assigning a view of this string's own characters.
  String self("hello world");
  // The source lies inside the buffer being replaced, 6 characters in, so it has to be copied
  // before that buffer is overwritten or released.
  self = self.GetBuffer() + 6;
  EXPECT_STREQ(self.GetBuffer(), "world");

  EXPECT_TRUE(left.Contains('f'));
  // The terminator does not count as content, even though it is stored.
  EXPECT_FALSE(left.Contains('\0'));
  EXPECT_FALSE(String().Contains('a'));
  left.SetAt(0, 'L');
  EXPECT_STREQ(left.GetBuffer(), "Left");
}

TEST_F(StringTest, ComparisonAndOrder) {
  EXPECT_TRUE(String("ab") == String("ab"));
  EXPECT_FALSE(String("ab") == String("abc"));
  EXPECT_TRUE(String() == String(""));
  EXPECT_TRUE(String("ab") == "ab");
  EXPECT_TRUE(String() == static_cast<char const*>(nullptr));
  EXPECT_TRUE(String() == "");
  EXPECT_FALSE(String("ab") == "abc");
  EXPECT_TRUE(String("ab") != String("ac"));

  // A string holding only its terminator reads as empty but is not equal to a string with no buffer.
  String one = static_cast<String const&>(ConstString("", 1));
  // String("") would store 0, so the terminator-only string is made by copying a ConstString with
  // an explicit length of 1.
  EXPECT_EQ(one.GetStoredLength(), 1u);
  EXPECT_TRUE(one.IsEmpty());
  EXPECT_FALSE(one == String());

  struct Row {
    char const* a;
    char const* b;
    // Key order puts the shorter string first and compares bytes only at equal length, so "b"
    // comes before "aa". Case-sensitive order takes the byte 0xE9 as 233, after 'z' (122);
    // case-insensitive order puts it before, as the signed value -23 would be. Results are exactly
    // -1, 0 or 1.
    int iKeyOrder, iCaseSensitive, iCaseInsensitive;
  };
  Row rows[] = {
      {"b", "aa", -1, 1, 1},
      {"ab", "ac", -1, -1, -1},
      {"ab", "ab", 0, 0, 0},
      {"\xE9", "z", 1, 1, -1},
      {"\xE9", "Z", 1, 1, -1},
      {"abc", "ABC", 1, 1, 0},
      {"ab", "abc", -1, -1, -1},
      {"", "a", -1, -1, -1},
  };
  for (Row const& r : rows) {
    EXPECT_EQ(String::CompareKeys(String(r.a), String(r.b)), r.iKeyOrder) << r.a << " vs " << r.b;
    EXPECT_EQ(String(r.a).Compare(String(r.b), true), r.iCaseSensitive) << r.a << " vs " << r.b;
    EXPECT_EQ(String(r.a).Compare(String(r.b), false), r.iCaseInsensitive) << r.a << " vs " << r.b;
  }
}

TEST_F(StringTest, ShrunkBufferGoesBackToItsOwnPool) {
  StringManager& m = StringManager::oTheStringManager;
  unsigned int used64 = m.GetPoolUsedCount(64);
  char* buffer = m.GetBuffer(40);
  EXPECT_EQ(m.GetPoolUsedCount(64), used64 + 1);
  // 40 bytes came from the 64-byte pool, but a length of 20 would point to the 32-byte one. The
  // owner must therefore be found from the buffer, not from the length passed in. The call also
  // sets the caller's pointer to null.
  m.ReleaseBuffer(20, buffer);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_EQ(m.GetPoolUsedCount(64), used64);
  m.ReleaseBuffer(0, buffer);  // nothing to do
}

TEST_F(StringTest, FullPoolFallsBackToTheHeap) {
  StringManager& m = StringManager::oTheStringManager;
  std::vector<char*> held;
  while (m.GetPoolUsedCount(16) < 8192) held.push_back(m.GetBuffer(8));
  // Starts only after the pool is full, so the growth of the held vector cannot enter the counts.
  CounterDelta delta;
  // With all 8192 buffers out, the request goes straight to the heap and not to the next larger
  // pool.
  char* extra = m.GetBuffer(8);
  EXPECT_EQ(delta.Count(), 1);
  EXPECT_EQ(delta.Size(), 8 + 4);
  m.ReleaseBuffer(8, extra);
  EXPECT_EQ(delta.Count(), 0) << "the heap block is freed, not given to the pool";
  EXPECT_EQ(m.GetPoolUsedCount(16), 8192u);
  {
    // Number texts ask for their widest buffer, whatever the value: 12 bytes for an int, 11 for an
    // unsigned, as the heap block then shows.
    CounterDelta numbers;
    String five(5);
    EXPECT_EQ(numbers.Size(), 12 + 4);
    String hex(255u, 16);
    EXPECT_EQ(numbers.Size(), 12 + 4 + 11 + 4);
    EXPECT_STREQ(five.GetBuffer(), "5");
    EXPECT_EQ(hex.GetStoredLength(), 3u);
  }
  // Once a pool buffer is back, the pool serves again rather than the heap.
  m.ReleaseBuffer(8, held.back());
  // The release above set this entry to null, so it is filled again to keep each held pointer
  // valid for the last loop.
  held.back() = m.GetBuffer(8);
  EXPECT_EQ(m.GetPoolUsedCount(16), 8192u);
  EXPECT_EQ(delta.Count(), 0);
  // Taken by reference because ReleaseBuffer writes null into the pointer it is given.
  for (char*& p : held) m.ReleaseBuffer(8, p);
}

TEST_F(StringTest, ASourceInScopeTakesOnlyWhatTheHeapWouldServe) {
  StringManager& m = StringManager::oTheStringManager;
  OneBlockSource source;
  unsigned int used16 = m.GetPoolUsedCount(16);
  CounterDelta delta;
  // Declared outside the scope, so that the placed text outlives it, and after the source, so that
  // the strings are destroyed first.
  String pooled, placed;
  {
    CountedBlockSource::Scope scope(&source);
    pooled = "abc";
    EXPECT_EQ(m.GetPoolUsedCount(16), used16 + 1);
    EXPECT_FALSE(source.IsOut()) << "the pools still come first";
    // 70 characters and a terminator are 71 bytes, beyond the largest pool, so this request
    // reaches the source.
    placed = std::string(70, 'x').c_str();
    EXPECT_TRUE(source.IsOut());
    EXPECT_EQ(static_cast<void const*>(placed.GetBuffer()), static_cast<char const*>(source.GetStorage()) + 16);
  }
  EXPECT_EQ(delta.Count(), 1);
  EXPECT_EQ(delta.Size(), 71 + 4) << "counted as the heap block it replaces";
  // Out of the scope, the next long text comes from the heap, and the placed one still goes home.
  String heap(std::string(80, 'y').c_str());
  EXPECT_EQ(delta.Count(), 2);
  // No scope is active here, so the block must find its way back to the source by itself. One
  // counted block remains, the 81-byte heap text.
  placed.Empty();
  EXPECT_FALSE(source.IsOut());
  EXPECT_EQ(delta.Count(), 1);
}

TEST_F(StringTest, FailingHeapLeavesStringsEmpty) {
  String big(std::string(100, 'x').c_str());
  Memory::FailAllocations(10);
  String other(std::string(200, 'y').c_str());
  EXPECT_EQ(other.GetStoredLength(), 0u);
  // The old 101-byte buffer cannot hold 201 bytes. When the larger one is refused, the earlier
  // text is lost as well, so a caller cannot count on keeping it.
  big += std::string(100, 'z').c_str();
  EXPECT_EQ(big.GetStoredLength(), 0u) << "no buffer to grow into: the string ends empty, never half-written";
  // Ends the forced failures so that later tests can allocate again.
  Memory::FailAllocations(0);
}

TEST_F(StringTest, ManyThreadsShareTheManager) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 2000; ++i) {
        String s("thread ");
        s += String(t);
        // Stored lengths run from 9 (7 + 1 + 0 + 1) to 98 (7 + 1 + 89 + 1), so every thread keeps
        // crossing between the three pools and the heap.
        s += std::string(size_t(i % 90), 'x').c_str();
        String copy(s);
        ASSERT_TRUE(copy == s);
      }
    });
  }
  // Joining is required before the vector goes away: destroying a running std::thread ends the
  // program.
  for (auto& t : threads) t.join();
}

}  // namespace
