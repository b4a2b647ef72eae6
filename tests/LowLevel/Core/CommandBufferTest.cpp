/*
 * Pins down the byte layout that CommandBuffer writes and the way its read cursor behaves on good,
 * cut short and hostile data. Writes go to the end or to a given offset, while reads go through
 * one separate cursor that moves on with each value. Most tests compare the raw bytes through
 * Content and then read values back, checking the sticky read error. Fill gives blocks without
 * spare room, and one test makes the heap fail to show that a write happens whole or not at all.
 */
#include "Support/MemoryBaseline.h"
#include "LowLevel/Core/CommandBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {
namespace {

using Bytes = std::vector<unsigned char>;

// Returns early for an empty buffer, so GetDataAt is not asked for a position that holds no data.
Bytes Content(Buffer const& buffer) {
  if (buffer.GetDataSize() == 0) return {};
  unsigned char const* data = buffer.GetDataAt(0);
  return Bytes(data, data + buffer.GetDataSize());
}

// Little-endian bytes of an address, as this process stores pointers.
Bytes AddressBytes(void const* pointer) {
  auto value = reinterpret_cast<std::uintptr_t>(pointer);
  Bytes bytes;
  for (std::size_t i = 0; i < sizeof value; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
  return bytes;
}

Bytes Join(std::vector<Bytes> const& parts) {
  Bytes all;
  for (Bytes const& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A buffer holding exactly these bytes in a block of exactly their size, so that a read one byte too
// far leaves the block (and the sanitizer build stops the test).
void Fill(CommandBuffer& buffer, Bytes const& bytes) {
  // A failed ASSERT leaves only this helper, not the test that called it, but the failure is still
  // recorded. The second check matters because spare room behind the data would hide an overrun
  // from the sanitizer.
  ASSERT_TRUE(buffer.AddData(static_cast<unsigned int>(bytes.size()), bytes.data()));
  ASSERT_EQ(buffer.GetAllocSize(), bytes.size());
}

class CommandBufferTest : public Veldra::Testing::MemoryBaselineTest {};

TEST_F(CommandBufferTest, MixedRecordHasTheDocumentedBytes) {
  CommandBuffer buffer;
  buffer.Write_uint8(7);
  buffer.Write_string("ab");
  buffer.Write_int32(-1);
  // One byte for 7, then the count 3 in four little-endian bytes, "ab" with its terminator, and
  // four bytes of -1: 1 + 4 + 3 + 4 = 12. The count includes the terminator.
  EXPECT_EQ(Content(buffer), (Bytes{0x07, 0x03, 0x00, 0x00, 0x00, 0x61, 0x62, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(buffer.GetSize(), 12u);

  EXPECT_EQ(buffer.Read_uint8(), 7);
  EXPECT_STREQ(buffer.Read_string(), "ab");
  EXPECT_EQ(buffer.Read_int32(), -1);
  EXPECT_FALSE(buffer.HasReadError());
}

TEST_F(CommandBufferTest, EveryTypedValueHasItsExactBytesAndReadsBack) {
  int anchor = 0;
  CommandBuffer buffer;
  buffer.Write_uint8(0xAB);
  buffer.Write_int8(-2);
  buffer.Write_int16(0x1234);
  buffer.Write_int16(-2);
  buffer.Write_int32(0x01020304);
  // Written as a subtraction because 2147483648 does not fit an int, so the smallest value cannot
  // be spelled as one negated literal.
  buffer.Write_int32(-2147483647 - 1);
  buffer.Write_float(1.0f);
  buffer.Write_float(-2.5f);
  buffer.Write_pointer(&anchor);
  buffer.Write_pointer(nullptr);
  // Null and empty strings stay distinguishable: null is a count of 0 with nothing behind it,
  // while "" is a count of 1 followed by the terminator.
  buffer.Write_string(nullptr);
  buffer.Write_string("");
  buffer.Write_string("xyz");
  Bytes const expected = Join({
      {0xAB},
      {0xFE},
      {0x34, 0x12},
      {0xFE, 0xFF},
      {0x04, 0x03, 0x02, 0x01},
      {0x00, 0x00, 0x00, 0x80},
      {0x00, 0x00, 0x80, 0x3F},
      {0x00, 0x00, 0x20, 0xC0},
      AddressBytes(&anchor),
      Bytes(sizeof(void*), 0),
      {0x00, 0x00, 0x00, 0x00},
      {0x01, 0x00, 0x00, 0x00, 0x00},
      {0x04, 0x00, 0x00, 0x00, 'x', 'y', 'z', 0x00},
  });
  EXPECT_EQ(Content(buffer), expected);
  EXPECT_EQ(buffer.GetAllocSize(), expected.size());  // every value grew the block exactly

  EXPECT_EQ(buffer.Read_uint8(), 0xAB);
  EXPECT_EQ(buffer.Read_int8(), -2);
  // The value was written as signed and is read as unsigned. Both use the same two bytes, and
  // 0x1234 means the same in either type.
  EXPECT_EQ(buffer.Read_uint16(), 0x1234);
  EXPECT_EQ(buffer.Read_int16(), -2);
  EXPECT_EQ(buffer.Read_uint32(), 0x01020304u);
  EXPECT_EQ(buffer.Read_int32(), -2147483647 - 1);
  EXPECT_EQ(buffer.Read_float(), 1.0f);
  EXPECT_EQ(buffer.Read_float(), -2.5f);
  EXPECT_EQ(buffer.Read_pointer(), &anchor);
  EXPECT_EQ(buffer.Read_pointer(), nullptr);
  EXPECT_EQ(buffer.Read_string(), nullptr);  // a string written as null reads as none
  EXPECT_STREQ(buffer.Read_string(), "");
  char const* text = buffer.Read_string();
  EXPECT_STREQ(text, "xyz");
  // The returned pointer refers to the buffer's own bytes, not to a copy: "xyz" and its terminator
  // are the last four bytes written. It is therefore usable only as long as the block is neither
  // moved nor overwritten.
  EXPECT_EQ(reinterpret_cast<unsigned char const*>(text), buffer.GetDataAt(buffer.GetSize() - 4));
  EXPECT_FALSE(buffer.HasReadError());
  EXPECT_EQ(buffer.Read_uint8(), 0);  // the cursor stood at the end
  EXPECT_TRUE(buffer.HasReadError());
}

// A string read back from the buffer is a view of its own block, which the write may move (growth)
// or overwrite (its count) before the bytes are copied.
TEST_F(CommandBufferTest, AStringReadFromTheBufferItselfIsWrittenAsItWas) {
  // The string takes 13 bytes, its count at 0 to 3 and its text at 4 to 12. Appending needs a
  // bigger block, so the text may move away. Writing at offset 1 puts the new count on bytes 1 to
  // 4, over the first letter, and the text on 5 to 13, over its own source.
  struct Case {
    char const* name;
    bool append;          // at the end, else at `offset`
    unsigned int offset;  // from the string's count
    bool grow;            // no room behind the data
  };
  for (Case const& c : {Case{"append, growing", true, 0, true}, Case{"over its own count", false, 0, false},
                        Case{"one byte on", false, 1, false}}) {
    SCOPED_TRACE(c.name);
    CommandBuffer buffer;
    buffer.Write_string("abcdefgh");  // 4 + 9 bytes
    // With room for 64 bytes the block need not move, so these cases test the overlap alone.
    if (!c.grow) {
      ASSERT_TRUE(buffer.Reserve(64));
    }
    char const* text = buffer.Read_string();
    ASSERT_STREQ(text, "abcdefgh");
    // The append offset is taken from the current size, 13, before the write changes it.
    unsigned int offset = c.append ? buffer.GetSize() : c.offset;
    buffer.Write_string(offset, text);
    // The first read left the cursor at 13, so it is set to the start of the new copy before
    // reading that back.
    buffer.SetReadCursorPosition(offset);
    EXPECT_STREQ(buffer.Read_string(), "abcdefgh");
    EXPECT_FALSE(buffer.HasReadError());
  }
}

TEST_F(CommandBufferTest, UnsignedAndSignedReadsShareTheirBytes) {
  CommandBuffer buffer;
  // Byte 0 is read as int8, bytes 1 and 2 as a 16-bit value, and bytes 3 to 6 as a 32-bit one.
  // Stepping back by 2 reads the middle pair a second time, as 0xFFFE and then as -2.
  Fill(buffer, {0xFF, 0xFE, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(buffer.Read_int8(), -1);
  EXPECT_EQ(buffer.Read_uint16(), 0xFFFE);
  buffer.DecReadCursorPosition(2);
  EXPECT_EQ(buffer.Read_int16(), -2);
  EXPECT_EQ(buffer.Read_uint32(), 0xFFFFFFFEu);
  // Going back by 100 from position 7 stops at 0. Reading one byte and skipping two then lands on
  // 3, where the 32-bit value starts.
  buffer.DecReadCursorPosition(100);  // not below the start
  EXPECT_EQ(buffer.Read_uint8(), 0xFF);
  buffer.IncReadCursorPosition(2);
  EXPECT_EQ(buffer.Read_int32(), -2);
  EXPECT_FALSE(buffer.HasReadError());
}

TEST_F(CommandBufferTest, PositionedWritesOverwriteInsideAndAppendAtTheEnd) {
  int anchor = 0;
  unsigned int const p = sizeof(void*);
  struct Case {
    char const* name;
    std::function<void(CommandBuffer&, unsigned int)> write;
    Bytes bytes;
  };
  Case const cases[] = {
      {"uint8", [](CommandBuffer& b, unsigned int o) { b.Write_uint8(o, 0x81); }, {0x81}},
      {"int8", [](CommandBuffer& b, unsigned int o) { b.Write_int8(o, -3); }, {0xFD}},
      {"uint16", [](CommandBuffer& b, unsigned int o) { b.Write_uint16(o, 0xBEEF); }, {0xEF, 0xBE}},
      {"int16", [](CommandBuffer& b, unsigned int o) { b.Write_int16(o, -3); }, {0xFD, 0xFF}},
      {"uint32", [](CommandBuffer& b, unsigned int o) { b.Write_uint32(o, 0xA1B2C3D4); }, {0xD4, 0xC3, 0xB2, 0xA1}},
      {"int32", [](CommandBuffer& b, unsigned int o) { b.Write_int32(o, -3); }, {0xFD, 0xFF, 0xFF, 0xFF}},
      {"float", [](CommandBuffer& b, unsigned int o) { b.Write_float(o, 0.5f); }, {0x00, 0x00, 0x00, 0x3F}},
      {"pointer", [&](CommandBuffer& b, unsigned int o) { b.Write_pointer(o, &anchor); }, AddressBytes(&anchor)},
      {"string", [](CommandBuffer& b, unsigned int o) { b.Write_string(o, "hi"); }, {3, 0, 0, 0, 'h', 'i', 0}},
      {"null string", [](CommandBuffer& b, unsigned int o) { b.Write_string(o, nullptr); }, {0, 0, 0, 0}},
  };
  // Long enough for the widest value at offset 1: with 8-byte pointers the base has 20 bytes, and
  // the longest case covers bytes 1 to 8. The filler 0x55 shows any byte changed outside that
  // range.
  Bytes const base(12 + p, 0x55);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    auto width = static_cast<unsigned int>(c.bytes.size());
    {
      // Inside the data: the bytes change, the size does not.
      CommandBuffer buffer;
      Fill(buffer, base);
      c.write(buffer, 1);
      Bytes expected = base;
      std::copy(c.bytes.begin(), c.bytes.end(), expected.begin() + 1);
      EXPECT_EQ(Content(buffer), expected);
    }
    {
      // Across the end: the block grows to exactly offset + width.
      CommandBuffer buffer;
      Fill(buffer, {1, 2, 3});
      c.write(buffer, 2);
      // A one-byte value at offset 2 just fits the three bytes, so there the block keeps its size
      // of 3. Wider values grow it, for example to 6 for a uint32.
      EXPECT_EQ(buffer.GetAllocSize(), 2 + width);
      EXPECT_EQ(Content(buffer), Join({{1, 2}, c.bytes}));
    }
    {
      // At the end: appended.
      CommandBuffer buffer;
      Fill(buffer, {1, 2, 3});
      c.write(buffer, 3);
      EXPECT_EQ(Content(buffer), Join({{1, 2, 3}, c.bytes}));
    }
    {
      // Past the end: nothing.
      CommandBuffer buffer;
      Fill(buffer, {1, 2, 3});
      // Offset 4 would leave a gap of one byte behind the three, so the write is dropped instead
      // of filling it. Offset 3, just above, is the last one accepted.
      c.write(buffer, 4);
      EXPECT_EQ(Content(buffer), (Bytes{1, 2, 3}));
    }
  }
}

// The contents hold no zero bytes, so a zero result cannot come from the data, not even from the
// part of a value that is still inside. The pointer case counts on pointers wider than 4 bytes.
TEST_F(CommandBufferTest, ReadsThatWouldLeaveTheDataGiveZeroAndRaiseTheError) {
  struct Case {
    char const* name;
    Bytes content;
    unsigned int skip;
    std::function<bool(CommandBuffer&)> readIsZero;
    unsigned int width;
  };
  Case const cases[] = {
      {"uint8 at the end", {1, 2}, 2, [](CommandBuffer& b) { return b.Read_uint8() == 0; }, 1},
      {"int8 past the end", {1, 2}, 9, [](CommandBuffer& b) { return b.Read_int8() == 0; }, 1},
      {"uint16 across the end", {1, 2, 3}, 2, [](CommandBuffer& b) { return b.Read_uint16() == 0; }, 2},
      {"int16 in a 1-byte buffer", {7}, 0, [](CommandBuffer& b) { return b.Read_int16() == 0; }, 2},
      {"uint32 across the end", {1, 2, 3, 4, 5}, 2, [](CommandBuffer& b) { return b.Read_uint32() == 0; }, 4},
      {"int32 in a 3-byte buffer", {1, 2, 3}, 0, [](CommandBuffer& b) { return b.Read_int32() == 0; }, 4},
      {"float across the end", {1, 2, 3, 4}, 1, [](CommandBuffer& b) { return b.Read_float() == 0.0f; }, 4},
      {"pointer in a 4-byte buffer", {1, 2, 3, 4}, 0, [](CommandBuffer& b) { return b.Read_pointer() == nullptr; },
       sizeof(void*)},
      {"uint32 of an empty buffer", {}, 0, [](CommandBuffer& b) { return b.Read_uint32() == 0; }, 4},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    CommandBuffer buffer;
    if (!c.content.empty()) Fill(buffer, c.content);
    // The skip is not limited to the data: the second case puts the cursor at 9 in a buffer of 2
    // bytes, and only the read after it raises the error.
    buffer.IncReadCursorPosition(c.skip);
    EXPECT_TRUE(c.readIsZero(buffer));
    EXPECT_TRUE(buffer.HasReadError());
    // The cursor moved on by the width all the same.
    buffer.DecReadCursorPosition(c.width);
    // The error stays set until it is cleared, so it has to go before the next read can show that
    // it succeeds.
    buffer.ClearReadError();
    // Reading the byte at the original position proves that the failed read moved by exactly its
    // width. With the cursor at or past the end there is no such byte to check.
    if (c.skip < c.content.size()) {
      EXPECT_EQ(buffer.Read_uint8(), c.content[c.skip]);
      EXPECT_FALSE(buffer.HasReadError());
    }
  }
}

TEST_F(CommandBufferTest, StringReadsNeverRunPastTheData) {
  struct Case {
    char const* name;
    Bytes content;
  };
  // Each case breaks a different check. The huge count is the subtle one: added to position 4 in
  // 32 bits it wraps to 3, which would look like it is inside the data. In the last case all three
  // bytes exist, but the final one is not a terminator.
  Case const cases[] = {
      {"count cut short", {3, 0}},
      {"count beyond the data", {9, 0, 0, 0, 'a', 'b', 0}},
      {"huge count", {0xFF, 0xFF, 0xFF, 0xFF, 'a', 0}},
      {"no terminator", {3, 0, 0, 0, 'a', 'b', 'c'}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    CommandBuffer buffer;
    Fill(buffer, c.content);
    char const* text = buffer.Read_string();
    // Bad data gives an empty string, not null, because null is the answer for a string that was
    // written as null.
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "");
    EXPECT_TRUE(buffer.HasReadError());
  }

  // A null string as the last value: the cursor moves past its count only.
  CommandBuffer buffer;
  buffer.Write_string(nullptr);
  EXPECT_EQ(buffer.Read_string(), nullptr);
  EXPECT_FALSE(buffer.HasReadError());
  // Back to the start of the count. The write that follows appends and leaves the read cursor
  // alone, so reading 5 after the null string shows that just four bytes were passed.
  buffer.DecReadCursorPosition(4);
  buffer.Write_uint8(5);
  EXPECT_EQ(buffer.Read_string(), nullptr);
  EXPECT_EQ(buffer.Read_uint8(), 5);
  EXPECT_FALSE(buffer.HasReadError());
}

TEST_F(CommandBufferTest, FailingHeapDropsTheWholeValue) {
  CommandBuffer buffer;
  buffer.Write_uint8(1);
  // Taken after the first write, so the one-byte block already belongs to the totals that must
  // stay unchanged.
  unsigned int const count = Memory::GetAllocCount(), size = Memory::GetAllocSize();
  struct Case {
    char const* name;
    std::function<void(CommandBuffer&)> write;
  };
  Case const cases[] = {
      {"uint8", [](CommandBuffer& b) { b.Write_uint8(2); }},
      {"int16", [](CommandBuffer& b) { b.Write_int16(2); }},
      {"int32", [](CommandBuffer& b) { b.Write_int32(2); }},
      {"float", [](CommandBuffer& b) { b.Write_float(2.0f); }},
      {"pointer", [](CommandBuffer& b) { b.Write_pointer(&b); }},
      {"string", [](CommandBuffer& b) { b.Write_string("abc"); }},
      {"positioned uint32", [](CommandBuffer& b) { b.Write_uint32(0, 9); }},
      {"positioned string", [](CommandBuffer& b) { b.Write_string(0, "abc"); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The failure is in force only during the write and is switched off before the checks run.
    Memory::FailAllocations(1);
    c.write(buffer);
    Memory::FailAllocations(0);
    EXPECT_EQ(Content(buffer), (Bytes{1}));
    EXPECT_EQ(buffer.GetAllocSize(), 1u);
    EXPECT_EQ(Memory::GetAllocCount(), count);
    EXPECT_EQ(Memory::GetAllocSize(), size);
  }
}

TEST_F(CommandBufferTest, CopiesOwnTheirBytes) {
  CommandBuffer buffer;
  buffer.Write_int32(42);
  buffer.Write_string("copy");
  // Moves the cursor to 4 before copying, so that the copy can show that it starts reading at the
  // string and not at the beginning.
  EXPECT_EQ(buffer.Read_int32(), 42);
  CommandBuffer copy(buffer);
  EXPECT_EQ(Content(copy), Content(buffer));
  // Separate blocks, so that a write to one buffer does not show in the other and each can free
  // its own.
  EXPECT_NE(copy.GetDataAt(0), buffer.GetDataAt(0));
  EXPECT_STREQ(copy.Read_string(), "copy");  // the cursor came along
  CommandBuffer assigned;
  assigned = buffer;
  EXPECT_EQ(Content(assigned), Content(buffer));
}

}  // namespace
}  // namespace Veldra::EngineCore
