#include "LowLevel/Core/CommandBuffer.h"

#include <cstdint>
#include <cstring>

namespace Veldra::EngineCore {

namespace {

// The stored count of a string: its bytes with the terminator, 0 for no string. False for a text too
// long for a 32-bit count.
bool StringCount(char const* text, unsigned int& count) {
  count = 0;
  if (!text) return true;
  std::size_t length = std::strlen(text);
  if (length >= 0xFFFFFFFFu) return false;
  count = static_cast<unsigned int>(length + 1);
  return true;
}

}  // namespace

void CommandBuffer::Write_uint8(unsigned char value) { AddData(1, &value); }
void CommandBuffer::Write_int8(signed char value) { AddData(1, &value); }
void CommandBuffer::Write_int16(short value) { AddData(2, &value); }
void CommandBuffer::Write_int32(int value) { AddData(4, &value); }
void CommandBuffer::Write_float(float value) { AddData(4, &value); }
void CommandBuffer::Write_pointer(void const* pointer) { AddData(sizeof pointer, &pointer); }

void CommandBuffer::Write_string(char const* text) { Write_string(GetDataSize(), text); }

void CommandBuffer::Write_uint8(unsigned int offset, unsigned char value) { WriteDataAt(1, &value, offset); }
void CommandBuffer::Write_int8(unsigned int offset, signed char value) { WriteDataAt(1, &value, offset); }
void CommandBuffer::Write_uint16(unsigned int offset, unsigned short value) { WriteDataAt(2, &value, offset); }
void CommandBuffer::Write_int16(unsigned int offset, short value) { WriteDataAt(2, &value, offset); }
void CommandBuffer::Write_uint32(unsigned int offset, unsigned int value) { WriteDataAt(4, &value, offset); }
void CommandBuffer::Write_int32(unsigned int offset, int value) { WriteDataAt(4, &value, offset); }
void CommandBuffer::Write_float(unsigned int offset, float value) { WriteDataAt(4, &value, offset); }

void CommandBuffer::Write_pointer(unsigned int offset, void const* pointer) {
  WriteDataAt(sizeof pointer, &pointer, offset);
}

void CommandBuffer::Write_string(unsigned int offset, char const* text) {
  unsigned int count;
  if (!StringCount(text, count) || offset > GetDataSize()) return;
  // A string read from this buffer lies in the block that the reservation may move and the count may
  // overwrite: it is copied out first.
  Buffer copy;
  if (Holds(text)) {
    if (!copy.AddData(count, text)) return;
    text = reinterpret_cast<char const*>(copy.GetDataAt(0));
  }
  // A count without its bytes would shift every later value, so the room for both is made first.
  std::uint64_t end = std::uint64_t(offset) + 4 + count;
  if (end > 0xFFFFFFFFull || !Reserve(static_cast<unsigned int>(end))) return;
  WriteDataAt(4, &count, offset);
  WriteDataAt(count, text, offset + 4);
}

void CommandBuffer::ReadBytes(void* value, unsigned int width) {
  std::uint64_t end = std::uint64_t(iReadCursor) + width;
  if (end <= GetDataSize()) {
    std::memcpy(value, GetDataAt(iReadCursor), width);
  } else {
    std::memset(value, 0, width);
    bReadError = true;
  }
  iReadCursor += width;
}

unsigned char CommandBuffer::Read_uint8() { return ReadValue<unsigned char>(); }

signed char CommandBuffer::Read_int8() { return ReadValue<signed char>(); }

unsigned short CommandBuffer::Read_uint16() { return ReadValue<unsigned short>(); }

short CommandBuffer::Read_int16() { return ReadValue<short>(); }

unsigned int CommandBuffer::Read_uint32() { return ReadValue<unsigned int>(); }

int CommandBuffer::Read_int32() { return ReadValue<int>(); }

float CommandBuffer::Read_float() { return ReadValue<float>(); }

void* CommandBuffer::Read_pointer() { return ReadValue<void*>(); }

char const* CommandBuffer::Read_string() {
  unsigned int countAt = iReadCursor;
  unsigned int count = Read_uint32();
  if (std::uint64_t(countAt) + 4 > GetDataSize()) return "";  // Read_uint32 raised the error
  if (count == 0) return nullptr;
  unsigned int start = iReadCursor;
  iReadCursor += count;
  // The characters must lie inside the data and end with their terminator, or they would be read
  // past the buffer by whoever takes them as a C string.
  if (std::uint64_t(start) + count > GetDataSize() || *GetDataAt(start + count - 1) != 0) {
    bReadError = true;
    return "";
  }
  return reinterpret_cast<char const*>(GetDataAt(start));
}

}  // namespace Veldra::EngineCore
