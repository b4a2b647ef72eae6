/*
 * Pins down a byte buffer's contents, its exact block size and its heap use after each kind of
 * operation. A test fills a Buffer, runs an operation, often a lambda from a table of cases, and
 * reads the bytes back through Content. Heap use is the difference to start counters inherited
 * from the base fixture, so LiveBlocks and LiveBytes show what the running test holds. Failure
 * cases arm Memory::FailAllocations just before the operation under test, after the buffers it
 * needs have been filled. The file cases add a scratch path for each process and test.
 */
#include "Support/MemoryBaseline.h"
#include "LowLevel/Core/Buffer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {
namespace {

// Global because the warning callback is a plain function with no context argument. It keeps its
// entries between cases, so it has to be cleared before the callback is installed.
std::vector<std::string> gWarnings;
// Puts category and text in one string, so that a single comparison checks both.
void RecordWarning(int category, char const* text) {
  gWarnings.push_back(std::to_string(category) + " " + text);
}

using Bytes = std::vector<unsigned char>;

// Copies the bytes out, so the result stays valid after the buffer moves or frees its block. An
// empty buffer returns early because it may have no block to point into.
Bytes Content(Buffer const& buffer) {
  if (buffer.GetDataSize() == 0) return {};
  unsigned char const* data = buffer.GetDataAt(0);
  return Bytes(data, data + buffer.GetDataSize());
}

// Empty() gives up the old block first, so the new one is exactly as large as the bytes and the
// tests can compare GetAllocSize with exact numbers. A failed ASSERT leaves only this helper; the
// calling test runs on.
void Fill(Buffer& buffer, Bytes const& bytes) {
  buffer.Empty();
  ASSERT_TRUE(buffer.AddData(static_cast<unsigned int>(bytes.size()), bytes.data()));
}

// Every test must give back every block it took: the counters end where they started.
class BufferTest : public Veldra::Testing::MemoryBaselineTest {
protected:
  // Both counters are taken relative to the start of the test, so memory held elsewhere in the
  // process does not disturb the exact numbers compared below.
  unsigned int LiveBlocks() const { return Memory::GetAllocCount() - iStartCount; }
  unsigned int LiveBytes() const { return Memory::GetAllocSize() - iStartSize; }
};

TEST_F(BufferTest, GrowsToExactlyTheSizeAskedAndCountsItsOneBlock) {
  Buffer buffer;
  unsigned char const bytes[] = {1, 2, 3, 4};
  // Adding nothing succeeds without taking a block.
  EXPECT_TRUE(buffer.AddData(0, bytes));
  EXPECT_EQ(buffer.GetAllocSize(), 0u);
  EXPECT_EQ(LiveBlocks(), 0u);

  EXPECT_TRUE(buffer.AddData(3, bytes));
  EXPECT_EQ(buffer.GetAllocSize(), 3u);
  EXPECT_EQ(LiveBlocks(), 1u);
  EXPECT_EQ(LiveBytes(), 3u + 4u);  // the block and its count word

  // Growth takes no slack: 3 bytes and 1 more make a block of 4, and the old block is gone, since
  // the count stays at 1.
  EXPECT_TRUE(buffer.AddData(1, bytes + 3));
  EXPECT_EQ(buffer.GetAllocSize(), 4u);
  EXPECT_EQ(LiveBlocks(), 1u);
  EXPECT_EQ(LiveBytes(), 4u + 4u);

  // The word is stored low byte first, so 0x08070605 appends 5, 6, 7, 8.
  buffer.AddUInt32(0x08070605);
  EXPECT_EQ(Content(buffer), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(buffer.GetAllocSize(), 8u);

  EXPECT_TRUE(buffer.Reserve(100));
  EXPECT_EQ(buffer.GetAllocSize(), 100u);
  // Reserve only grows: the smaller request succeeds and leaves the block of 100 alone.
  EXPECT_TRUE(buffer.Reserve(50));
  EXPECT_EQ(buffer.GetAllocSize(), 100u);
  EXPECT_EQ(LiveBytes(), 100u + 4u);
  EXPECT_EQ(Content(buffer), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));

  buffer.FreeExtra();
  EXPECT_EQ(buffer.GetAllocSize(), 8u);
  EXPECT_EQ(LiveBytes(), 8u + 4u);
  // Setting the size to 0 keeps the block; the FreeExtra after it finds no data to hold and
  // releases the block altogether.
  EXPECT_TRUE(buffer.SetDataSize(0));
  buffer.FreeExtra();
  EXPECT_EQ(buffer.GetAllocSize(), 0u);
  EXPECT_EQ(LiveBlocks(), 0u);
}

TEST_F(BufferTest, EmptyReleasesTheBlockUnlessAskedToKeepIt) {
  Buffer buffer;
  Fill(buffer, {1, 2, 3});
  // With false only the data size drops to 0, and the 3-byte block stays for the next fill.
  buffer.Empty(false);
  EXPECT_EQ(buffer.GetDataSize(), 0u);
  EXPECT_EQ(buffer.GetAllocSize(), 3u);
  EXPECT_EQ(LiveBlocks(), 1u);
  buffer.Empty();
  EXPECT_EQ(buffer.GetAllocSize(), 0u);
  EXPECT_EQ(buffer.GetDataAt(0), nullptr);
  EXPECT_EQ(LiveBlocks(), 0u);
}

TEST_F(BufferTest, DataSizeCannotPassTheBlockAndGetDataAtStaysInside) {
  Buffer buffer;
  Fill(buffer, {9, 8, 7});
  // SetDataSize does not allocate: 4 is more than the 3 bytes of the block, so the call is refused
  // and the size stays 3.
  EXPECT_FALSE(buffer.SetDataSize(4));
  EXPECT_EQ(buffer.GetDataSize(), 3u);
  // The block still has 3 bytes, so offset 2 is inside the block but no longer inside the data,
  // and the data is the limit GetDataAt goes by.
  EXPECT_TRUE(buffer.SetDataSize(2));
  EXPECT_EQ(buffer.GetDataAt(1), buffer.GetDataAt(0) + 1);
  EXPECT_EQ(buffer.GetDataAt(2), buffer.GetDataAt(0));  // at or past the data: the first byte
  EXPECT_EQ(buffer.GetDataAt(1000), buffer.GetDataAt(0));
}

TEST_F(BufferTest, InsertsAndOverwritesWithinTheData) {
  unsigned char const src[] = {0xA, 0xB};
  // Each row works on a fresh {1, 2, 3} in a block of exactly 3 bytes, so allocAfter tells whether
  // the operation grew it. A refused operation must leave both bytes and block unchanged.
  struct Case {
    char const* name;
    std::function<bool(Buffer&)> op;
    bool result;
    Bytes after;
    unsigned int allocAfter;
  };
  // A count of 0 succeeds whatever the source or offset: null passes, and so does offset 9. The
  // overflow rows use sums that wrap in 32 bits. Appending 0xFFFFFFFE bytes to 3 gives 1, which
  // would seem to fit the block, and a write of 0xFFFFFFFF bytes at offset 2 would seem to end at
  // 1.
  Case const cases[] = {
      {"insert in the middle", [&](Buffer& b) { return b.InsertDataAt(2, src, 1); }, true, {1, 0xA, 0xB, 2, 3}, 5},
      {"insert at the front", [&](Buffer& b) { return b.InsertDataAt(2, src, 0); }, true, {0xA, 0xB, 1, 2, 3}, 5},
      {"insert at the end appends", [&](Buffer& b) { return b.InsertDataAt(2, src, 3); }, true, {1, 2, 3, 0xA, 0xB}, 5},
      {"insert past the end", [&](Buffer& b) { return b.InsertDataAt(2, src, 4); }, false, {1, 2, 3}, 3},
      {"insert from null", [&](Buffer& b) { return b.InsertDataAt(2, nullptr, 1); }, false, {1, 2, 3}, 3},
      {"insert nothing from null", [&](Buffer& b) { return b.InsertDataAt(0, nullptr, 1); }, true, {1, 2, 3}, 3},
      {"hole past the end", [&](Buffer& b) { return b.InsertHoleAt(1, 4); }, false, {1, 2, 3}, 3},
      {"empty hole", [&](Buffer& b) { return b.InsertHoleAt(0, 9); }, true, {1, 2, 3}, 3},
      {"overwrite inside", [&](Buffer& b) { return b.WriteDataAt(2, src, 0); }, true, {0xA, 0xB, 3}, 3},
      {"overwrite across the end", [&](Buffer& b) { return b.WriteDataAt(2, src, 2); }, true, {1, 2, 0xA, 0xB}, 4},
      {"overwrite at the end appends", [&](Buffer& b) { return b.WriteDataAt(2, src, 3); }, true, {1, 2, 3, 0xA, 0xB}, 5},
      {"overwrite past the end", [&](Buffer& b) { return b.WriteDataAt(2, src, 4); }, false, {1, 2, 3}, 3},
      {"overwrite from null", [&](Buffer& b) { return b.WriteDataAt(2, nullptr, 0); }, false, {1, 2, 3}, 3},
      {"data size overflow", [&](Buffer& b) { return b.InsertDataAt(0xFFFFFFFF, src, 1); }, false, {1, 2, 3}, 3},
      {"hole overflow", [&](Buffer& b) { return b.InsertHoleAt(0xFFFFFFFE, 0); }, false, {1, 2, 3}, 3},
      {"append overflow", [&](Buffer& b) { return b.AddData(0xFFFFFFFE, src); }, false, {1, 2, 3}, 3},
      {"write end overflow", [&](Buffer& b) { return b.WriteDataAt(0xFFFFFFFF, src, 2); }, false, {1, 2, 3}, 3},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Buffer buffer;
    Fill(buffer, {1, 2, 3});
    EXPECT_EQ(c.op(buffer), c.result);
    EXPECT_EQ(Content(buffer), c.after);
    EXPECT_EQ(buffer.GetAllocSize(), c.allocAfter);
  }
}

// A source inside the buffer itself: the bytes it named before the call arrive, whether the block
// grows under it (exactly 6 bytes to start with) or the buffer has room (16) and the bytes only shift.
TEST_F(BufferTest, SourceInsideTheBufferGivesTheBytesItNamedBeforeTheCall) {
  struct Case {
    char const* name;
    // Reserve does not shrink, so 6 leaves the block full and forces growth, while 16 leaves ten
    // spare bytes and the data shifts in place.
    unsigned int room;  // the block's size before the call
    std::function<bool(Buffer&)> op;
    Bytes after;
    unsigned int allocAfter;
  };
  // Fetches the source pointer while the operation runs, after Reserve may have moved the block. A
  // pointer taken when the table is built would have no buffer to point into.
  auto at = [](Buffer& b, unsigned int offset) { return b.GetDataAt(offset); };
  // When the run crosses the offset, the shift splits the source: inserting 2, 3, 4 from offset 1
  // at offset 2 leaves the 2 in place but moves 3 and 4 to offsets 5 and 6. In the forward
  // overwrite, a plain byte loop from the front would read bytes it had just written and give 1 2
  // 1 2 1 2 instead of 1 2 1 2 3 4.
  Case const cases[] = {
      {"append a middle run, growing", 6, [&](Buffer& b) { return b.AddData(3, at(b, 1)); }, {1, 2, 3, 4, 5, 6, 2, 3, 4}, 9},
      {"append everything, growing", 6, [&](Buffer& b) { return b.AddData(6, at(b, 0)); }, {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6}, 12},
      {"append everything, room", 16, [&](Buffer& b) { return b.AddData(6, at(b, 0)); }, {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6}, 16},
      {"insert a run from before, growing", 6, [&](Buffer& b) { return b.InsertDataAt(2, at(b, 0), 3); }, {1, 2, 3, 1, 2, 4, 5, 6}, 8},
      {"insert a run from behind, growing", 6, [&](Buffer& b) { return b.InsertDataAt(2, at(b, 4), 1); }, {1, 5, 6, 2, 3, 4, 5, 6}, 8},
      {"insert a run from behind, room", 16, [&](Buffer& b) { return b.InsertDataAt(2, at(b, 3), 2); }, {1, 2, 4, 5, 3, 4, 5, 6}, 16},
      {"insert a run across the offset, room", 16, [&](Buffer& b) { return b.InsertDataAt(3, at(b, 1), 2); }, {1, 2, 2, 3, 4, 3, 4, 5, 6}, 16},
      {"insert at the front from the end, room", 16, [&](Buffer& b) { return b.InsertDataAt(2, at(b, 4), 0); }, {5, 6, 1, 2, 3, 4, 5, 6}, 16},
      {"insert everything at the end, growing", 6, [&](Buffer& b) { return b.InsertDataAt(6, at(b, 0), 6); }, {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6}, 12},
      {"overwrite forward over itself, room", 16, [&](Buffer& b) { return b.WriteDataAt(4, at(b, 0), 2); }, {1, 2, 1, 2, 3, 4}, 16},
      {"overwrite backward over itself, room", 16, [&](Buffer& b) { return b.WriteDataAt(3, at(b, 3), 1); }, {1, 4, 5, 6, 5, 6}, 16},
      {"overwrite across the end, growing", 6, [&](Buffer& b) { return b.WriteDataAt(4, at(b, 2), 4); }, {1, 2, 3, 4, 3, 4, 5, 6}, 8},
      {"overwrite at the end, growing", 6, [&](Buffer& b) { return b.WriteDataAt(2, at(b, 1), 6); }, {1, 2, 3, 4, 5, 6, 2, 3}, 8},
      {"overwrite onto itself", 6, [&](Buffer& b) { return b.WriteDataAt(6, at(b, 0), 0); }, {1, 2, 3, 4, 5, 6}, 6},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Buffer buffer;
    Fill(buffer, {1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(buffer.Reserve(c.room));
    EXPECT_TRUE(c.op(buffer));
    EXPECT_EQ(Content(buffer), c.after);
    EXPECT_EQ(buffer.GetAllocSize(), c.allocAfter);
    // One block must remain: the old block after growth and any temporary copy of the source have
    // to be freed.
    EXPECT_EQ(LiveBlocks(), 1u);
  }
}

TEST_F(BufferTest, HoleAndNullSourceAppendMakeRoomOnly) {
  Buffer buffer;
  Fill(buffer, {1, 2, 3});
  // Offsets 1 and 2 are the hole, and the test leaves their contents open. The byte before it
  // stays, and 2 and 3 move to offsets 3 and 4.
  EXPECT_TRUE(buffer.InsertHoleAt(2, 1));
  ASSERT_EQ(buffer.GetDataSize(), 5u);
  EXPECT_EQ(buffer.GetAllocSize(), 5u);
  EXPECT_EQ(*buffer.GetDataAt(0), 1);
  EXPECT_EQ(*buffer.GetDataAt(3), 2);
  EXPECT_EQ(*buffer.GetDataAt(4), 3);
  // For AddData a null source with a count extends the data without copying, whereas InsertDataAt
  // and WriteDataAt refuse it.
  EXPECT_TRUE(buffer.AddData(2, nullptr));
  EXPECT_EQ(buffer.GetDataSize(), 7u);
  EXPECT_EQ(buffer.GetAllocSize(), 7u);
}

TEST_F(BufferTest, MidCopiesARangeIntoAnExactlySizedTarget) {
  Buffer buffer;
  Fill(buffer, {0, 1, 2, 3, 4, 5, 6});
  Buffer target;
  // The arguments are a start and an exclusive end, not a count: 2 and 5 give the three bytes at
  // offsets 2, 3 and 4.
  EXPECT_TRUE(buffer.Mid(2, 5, target));
  EXPECT_EQ(Content(target), (Bytes{2, 3, 4}));
  EXPECT_EQ(target.GetAllocSize(), 3u);

  EXPECT_TRUE(buffer.Mid(6, 6, target));  // an empty range keeps the target's block
  EXPECT_EQ(target.GetDataSize(), 0u);
  EXPECT_EQ(target.GetAllocSize(), 3u);

  EXPECT_FALSE(buffer.Mid(5, 8, target));  // past the data
  EXPECT_FALSE(buffer.Mid(4, 3, target));  // reversed
  EXPECT_EQ(target.GetDataSize(), 0u);

  // Source and target are the same object, so the range has to be taken before the old content
  // gives way.
  EXPECT_TRUE(buffer.Mid(1, 4, buffer));  // into itself
  EXPECT_EQ(Content(buffer), (Bytes{1, 2, 3}));
}

TEST_F(BufferTest, RemovingKeepsTheBlock) {
  Buffer buffer;
  Fill(buffer, {0, 1, 2, 3, 4, 5});
  // The end is exclusive: this takes out the bytes at offsets 1 and 2 and closes the gap.
  buffer.RemoveMid(1, 3);
  EXPECT_EQ(Content(buffer), (Bytes{0, 3, 4, 5}));
  buffer.RemoveMid(2, 100);  // the end is cut to the data
  EXPECT_EQ(Content(buffer), (Bytes{0, 3}));
  // The start lies past the 2 bytes left, so nothing is removed.
  buffer.RemoveMid(5, 9);
  EXPECT_EQ(Content(buffer), (Bytes{0, 3}));
  buffer.RemoveLeft(1);
  EXPECT_EQ(Content(buffer), (Bytes{3}));
  // Asking for more than there is removes the rest. The block still has its first 6 bytes after
  // all the removals, as none of them gives memory back.
  buffer.RemoveLeft(10);
  EXPECT_EQ(buffer.GetDataSize(), 0u);
  EXPECT_EQ(buffer.GetAllocSize(), 6u);
}

TEST_F(BufferTest, FindDataLooksOnlyWhereThePatternFits) {
  Buffer buffer;
  Fill(buffer, {1, 2, 3, 1, 2});
  unsigned char const pattern[] = {1, 2};
  unsigned char const longer[] = {1, 2, 3, 1, 2, 3};
  EXPECT_EQ(buffer.FindData(2, pattern, 0), 0);
  // The result counts from the start of the buffer, not from where the search began: starting at 1
  // still reports 3. A miss is -1, because 0 is a valid hit.
  EXPECT_EQ(buffer.FindData(2, pattern, 1), 3);
  // Only one byte is left from offset 4, too few for a pattern of two.
  EXPECT_EQ(buffer.FindData(2, pattern, 4), -1);
  EXPECT_EQ(buffer.FindData(2, pattern, 5), -1);
  EXPECT_EQ(buffer.FindData(2, nullptr, 0), -1);
  EXPECT_EQ(buffer.FindData(6, longer, 0), -1);
  // With a size of 5 only the first five bytes of the longer pattern count, and they match the
  // whole buffer.
  EXPECT_EQ(buffer.FindData(5, longer, 0), 0);
  EXPECT_EQ(Buffer().FindData(2, pattern, 0), -1);
}

TEST_F(BufferTest, ApplyKeyCyclesTheKeyFromThePhaseAndStopsAtTheData) {
  Buffer buffer;
  Fill(buffer, Bytes(13, 0));
  unsigned char const key[] = {0x11, 0x22, 0x33, 0x44};
  // Phase 2 starts the key at 0x33, so offsets 10, 11 and 12 take 0x33, 0x44 and then 0x11 after
  // the wrap. The count of 100 is cut to the three bytes left. XOR over zeros leaves the key bytes
  // themselves to compare.
  buffer.ApplyKey(4, key, 10, 100, 2);
  Bytes expected(13, 0);
  expected[10] = 0x33;
  expected[11] = 0x44;
  expected[12] = 0x11;
  EXPECT_EQ(Content(buffer), expected);

  // None of these three calls may change the data: the first key has no length to cycle through,
  // the second is null, and the last offset is already at the end of the 13 bytes.
  buffer.ApplyKey(0, key, 0, 13, 0);
  buffer.ApplyKey(4, nullptr, 0, 13, 0);
  buffer.ApplyKey(4, key, 13, 1, 0);
  EXPECT_EQ(Content(buffer), expected);
}

// Long runs go a word at a time for keys of 1, 2, 4 or 8 bytes: every key length, phase, offset and
// count gives the byte-by-byte result.
TEST_F(BufferTest, ApplyKeyOnLongRunsMatchesTheByteByByteCycle) {
  unsigned char const key[] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
  for (unsigned int keySize : {1u, 2u, 3u, 4u, 8u}) {
    // Phase 6 exceeds the shorter key lengths, so it has to be reduced first: a 4-byte key starts
    // at key[2].
    for (unsigned int phase : {0u, 1u, 3u, 6u}) {
      for (unsigned int offset : {0u, 1u, 5u}) {
        // 7, 8 and 9 lie around one 8-byte word, so they cover no full word, exactly one, and one
        // with a tail. 100 runs past the 72 bytes of data.
        for (unsigned int count : {7u, 8u, 9u, 40u, 100u}) {
          Bytes data(64 + 8);
          // 7 is odd, so the 72 values stay distinct after the cut to a byte.
          for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 7);
          Buffer buffer;
          Fill(buffer, data);
          buffer.ApplyKey(keySize, key, offset, count, phase);
          // The plain form of the rule. With key size 3, phase 1 and offset 5, the byte at 7 takes
          // key byte (1 + 2) % 3 = 0.
          for (std::size_t i = offset; i < data.size() && i < offset + count; ++i)
            data[i] ^= key[(phase + (i - offset)) % keySize];
          EXPECT_EQ(Content(buffer), data) << keySize << " " << phase << " " << offset << " " << count;
        }
      }
    }
  }
}

TEST_F(BufferTest, AssignmentCopiesTheBytesAndReusesAnEqualBlock) {
  Buffer source;
  Fill(source, {1, 2, 3, 4, 5, 6, 7, 8});
  Buffer target;
  Fill(target, {9, 9, 9, 9, 9, 9, 9, 9});
  unsigned char const* block = target.GetDataAt(0);
  // Both blocks are 8 bytes, so the bytes are copied into the block already there and its address
  // stays the same.
  target = source;
  EXPECT_EQ(Content(target), Content(source));
  EXPECT_EQ(target.GetDataAt(0), block);
  EXPECT_EQ(LiveBlocks(), 2u);

  Buffer shorter;
  Fill(shorter, {1, 2});
  target = shorter;
  EXPECT_EQ(Content(target), (Bytes{1, 2}));
  EXPECT_EQ(target.GetAllocSize(), 2u);
  // Three blocks are alive, 8 bytes in source and 2 each in target and shorter, with a 4-byte
  // count word per block: 12 + 6 + 6 = 24.
  EXPECT_EQ(LiveBytes(), (8u + 4u) + (2u + 4u) * 2u);

  // Assigning an empty buffer releases the target's block instead of only setting its size to 0.
  target = Buffer();
  EXPECT_EQ(target.GetAllocSize(), 0u);
  target = target;
  Buffer copy(source);
  EXPECT_EQ(Content(copy), Content(source));
  // The copy needs a block of its own; a shared one would be freed by both destructors.
  EXPECT_NE(copy.GetDataAt(0), source.GetDataAt(0));
}

TEST_F(BufferTest, FailingHeapAnswersFalseAndLeavesTheBufferAsItWas) {
  unsigned char const src[] = {0xA, 0xB, 0xC, 0xD};
  struct Case {
    char const* name;
    std::function<bool(Buffer&)> op;
  };
  // AddUInt32 and FreeExtra return nothing here, so their lambdas answer false to fit the table,
  // and the checks after the call decide. Inserting two of its own bytes needs 3 + 2 = 5, which
  // the block already has, so the allocation that fails there is not for growth.
  Case const cases[] = {
      {"AddData", [&](Buffer& b) { return b.AddData(4, src); }},
      {"AddUInt32", [&](Buffer& b) { b.AddUInt32(7); return false; }},
      {"Reserve", [&](Buffer& b) { return b.Reserve(64); }},
      {"InsertDataAt", [&](Buffer& b) { return b.InsertDataAt(4, src, 1); }},
      {"InsertHoleAt", [&](Buffer& b) { return b.InsertHoleAt(4, 0); }},
      {"WriteDataAt", [&](Buffer& b) { return b.WriteDataAt(4, src, 2); }},
      {"AddData of its own bytes", [&](Buffer& b) { return b.AddData(3, b.GetDataAt(0)); }},
      {"InsertDataAt of its own bytes, room", [&](Buffer& b) { return b.InsertDataAt(2, b.GetDataAt(1), 1); }},
      {"FreeExtra", [&](Buffer& b) { b.FreeExtra(); return false; }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Buffer buffer;
    // Three bytes of data in a block of five: the growing rows need at least 6 and must go to the
    // heap, while FreeExtra has two bytes to give up.
    ASSERT_TRUE(buffer.Reserve(5));
    ASSERT_TRUE(buffer.AddData(3, src));
    unsigned int blocks = LiveBlocks(), bytes = LiveBytes();
    gWarnings.clear();
    Log::SetWarningCallback(&RecordWarning);
    Memory::FailAllocations(1);
    EXPECT_FALSE(c.op(buffer));
    // The failure switch and the callback are set through static calls and outlast this pass, so
    // both are reset before the next case fills its buffer.
    Memory::FailAllocations(0);
    Log::SetWarningCallback(nullptr);
    EXPECT_EQ(gWarnings.size(), 1u);
    EXPECT_EQ(Content(buffer), (Bytes{0xA, 0xB, 0xC}));
    EXPECT_EQ(buffer.GetAllocSize(), 5u);
    EXPECT_EQ(LiveBlocks(), blocks);
    EXPECT_EQ(LiveBytes(), bytes);
  }

  // The shortage is told once, in category 0, with the exact size that was asked for.
  Buffer small;
  gWarnings.clear();
  Log::SetWarningCallback(&RecordWarning);
  Memory::FailAllocations(1);
  EXPECT_FALSE(small.Reserve(64));
  Memory::FailAllocations(0);
  Log::SetWarningCallback(nullptr);
  EXPECT_EQ(gWarnings, std::vector<std::string>{"0 Not enough memory to allocate buffer (64 bytes requested)"});

  Buffer source;
  Fill(source, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  Buffer target;
  Fill(target, {1});
  Memory::FailAllocations(1);
  // The 9 bytes do not fit the target's block of 1. Mid then keeps the target's old content,
  // unlike the assignment below.
  EXPECT_FALSE(source.Mid(0, 9, target));
  EXPECT_EQ(Content(target), (Bytes{1}));
  // Assignment gives up its block before it grows, so a failed growth leaves it empty, not stale.
  Memory::FailAllocations(1);
  target = source;
  Memory::FailAllocations(0);
  EXPECT_EQ(target.GetDataSize(), 0u);
  EXPECT_EQ(target.GetAllocSize(), 0u);
}

// Adds a scratch file to the fixture. The process id and test name in its path keep runs side by
// side from sharing a file, and removing it in SetUp clears what an interrupted run may have left
// under the same name.
class BufferFileTest : public BufferTest {
protected:
  void SetUp() override {
    BufferTest::SetUp();
    sPath = ::testing::TempDir() + "vox_buffer_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::remove(sPath.c_str());
  }
  void TearDown() override {
    std::remove(sPath.c_str());
    BufferTest::TearDown();
  }
  // Truncates first, so the file holds exactly these bytes. The stream closes on return, before a
  // Buffer opens the file.
  void WriteFile(Bytes const& bytes) {
    std::ofstream out(sPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A file that cannot be opened also reads as empty, so a match with no bytes does not prove that
  // the file exists.
  Bytes ReadFile() {
    std::ifstream in(sPath, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::string sPath;
};

TEST_F(BufferFileTest, DumpReplacesAndAppendExtendsTheFile) {
  // Longer than the dump that follows, so leftover 0xEE bytes would show if the file were only
  // overwritten from the front.
  WriteFile({0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
  Buffer buffer;
  Fill(buffer, {1, 2, 3});
  EXPECT_TRUE(buffer.DumpToFile(sPath.c_str()));
  EXPECT_EQ(ReadFile(), (Bytes{1, 2, 3}));
  EXPECT_TRUE(buffer.AppendToFile(sPath.c_str()));
  EXPECT_EQ(ReadFile(), (Bytes{1, 2, 3, 1, 2, 3}));
  EXPECT_TRUE(Buffer().DumpToFile(sPath.c_str()));
  EXPECT_EQ(ReadFile(), Bytes{});

  EXPECT_FALSE(buffer.DumpToFile(nullptr));
  EXPECT_FALSE(buffer.AppendToFile(nullptr));
  std::string const noFolder = sPath + "_missing/file";
  EXPECT_FALSE(buffer.DumpToFile(noFolder.c_str()));
  // A save that cannot be completed leaves the previous file whole (here the partial file cannot be made).
  std::string const partial = sPath + Buffer::kPartialSuffix;
  // A directory under the partial file's name makes it impossible to open that file for writing.
  // The empty content expected below comes from the empty dump above.
  ASSERT_EQ(::mkdir(partial.c_str(), 0700), 0);
  EXPECT_FALSE(buffer.DumpToFile(sPath.c_str()));
  EXPECT_EQ(ReadFile(), Bytes{});
  ::rmdir(partial.c_str());
  // On Linux this device opens normally and fails writes for lack of space. Other systems may not
  // have it, hence the check.
  if (::access("/dev/full", W_OK) == 0) {
    EXPECT_FALSE(buffer.DumpToFile("/dev/full"));  // a flush lost at close must not pass as written
  }
}

TEST_F(BufferFileTest, LoadFromFileReadsSlicesAndTheRestOfTheFile) {
  WriteFile({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  struct Case {
    unsigned int offset, size;
    bool result;
    Bytes content;
  };
  // Size 0 asks for the rest of the file, and finding none is a failure; an explicit size accepts
  // fewer bytes, even zero. So offset 10 fails with size 0 but succeeds with size 4. The 0xEE put
  // in beforehand must be gone either way.
  Case const cases[] = {
      {0, 0, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {7, 0, true, {7, 8, 9}},
      {2, 3, true, {2, 3, 4}},
      {8, 5, true, {8, 9}},    // an explicit size keeps what exists
      {10, 4, true, {}},
      {10, 0, false, {}},      // nothing left to read
      {11, 0, false, {}},      // past the end: refused, not wrapped
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset << " size " << c.size);
    Buffer buffer;
    Fill(buffer, {0xEE});
    EXPECT_EQ(buffer.LoadFromFile(sPath.c_str(), c.offset, c.size), c.result);
    EXPECT_EQ(Content(buffer), c.content);
  }

  Buffer buffer;
  // The casts choose between the path and the FILE* overload, since a bare nullptr fits both.
  EXPECT_FALSE(buffer.LoadFromFile(static_cast<char const*>(nullptr), 0, 0));
  EXPECT_FALSE(buffer.LoadFromFile((sPath + "_missing").c_str(), 0, 0));
  EXPECT_FALSE(buffer.LoadFromFile(static_cast<std::FILE*>(nullptr), 0, 0));
}

TEST_F(BufferFileTest, LoadFromFileCrossesReadChunks) {
  Bytes bytes(2 * 524288 + 1234);
  // i * 7 alone repeats every 256 bytes, so places 524288 apart would hold equal bytes. Adding i /
  // 251 makes them differ, and a piece loaded to the wrong place shows.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7 + i / 251);
  WriteFile(bytes);
  Buffer buffer;
  ASSERT_TRUE(buffer.LoadFromFile(sPath.c_str(), 0, 0));
  EXPECT_EQ(buffer.GetAllocSize(), bytes.size());
  EXPECT_TRUE(Content(buffer) == bytes);
  // Starts 3 bytes before the first multiple of 524288 and ends 7 bytes after the second, so the
  // slice crosses both.
  ASSERT_TRUE(buffer.LoadFromFile(sPath.c_str(), 524288 - 3, 524288 + 10));
  EXPECT_TRUE(Content(buffer) == Bytes(bytes.begin() + 524288 - 3, bytes.begin() + 2 * 524288 + 7));
}

TEST_F(BufferFileTest, LoadFromFileWithAFailingHeapFailsEmpty) {
  WriteFile({1, 2, 3, 4});
  Buffer buffer;
  Fill(buffer, {9, 9});
  Memory::FailAllocations(1);
  EXPECT_FALSE(buffer.LoadFromFile(sPath.c_str(), 0, 0));
  Memory::FailAllocations(0);
  // The old bytes are dropped even though the load fails, but their 2-byte block is kept.
  EXPECT_EQ(buffer.GetDataSize(), 0u);
  EXPECT_EQ(buffer.GetAllocSize(), 2u);
}

}  // namespace
}  // namespace Veldra::EngineCore
