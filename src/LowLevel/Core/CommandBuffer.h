#pragma once
// A byte buffer with a read cursor and typed values: queued AI messages and their arguments, HUD
// action programs, network message bodies. Every Buffer operation applies to it.
//
// Layout of the values: native byte order (little-endian here), no tags, no padding. 8-, 16- and
// 32-bit integers and floats (their IEEE single pattern) take 1, 2, 4 and 4 bytes; a pointer takes
// the process's pointer size (8 bytes here) and means something only inside this process; a string
// is a 32-bit count that includes the terminating zero (0 for no string), then that many bytes, the
// zero included.
//
// The reader trusts no count: a value that does not lie wholly inside the data reads as 0 (a string
// as "") and raises the read error, which stays raised until ClearReadError. The cursor still moves
// on by the value's width, so a reader's position arithmetic holds either way.
// A writer that cannot grow the buffer drops the whole value and logs once through Buffer.

#include "LowLevel/Core/Buffer.h"

namespace Veldra::EngineCore {

class CommandBuffer : public Buffer {
public:
  CommandBuffer() : iReadCursor(0), bReadError(false) {}

  unsigned int GetSize() const { return GetDataSize(); }

  // Appending writes.
  void Write_uint8(unsigned char value);
  void Write_int8(signed char value);
  void Write_int16(short value);
  void Write_int32(int value);
  void Write_float(float value);
  void Write_pointer(void const* pointer);
  void Write_string(char const* text);

  // Positioned writes: at the data size they append; inside the data they overwrite, growing to
  // exactly offset + width when the value runs past the block, and the data size becomes the larger
  // of itself and offset + width. An offset past the data size writes nothing.
  void Write_uint8(unsigned int offset, unsigned char value);
  void Write_int8(unsigned int offset, signed char value);
  void Write_uint16(unsigned int offset, unsigned short value);
  void Write_int16(unsigned int offset, short value);
  void Write_uint32(unsigned int offset, unsigned int value);
  void Write_int32(unsigned int offset, int value);
  void Write_float(unsigned int offset, float value);
  void Write_pointer(unsigned int offset, void const* pointer);
  // The count at `offset`, the bytes at offset + 4; both or neither are written.
  void Write_string(unsigned int offset, char const* text);

  // A float travels as its own value, never as an integer holding its bit pattern: an integer
  // argument would be converted to a different number without a word.
  void Write_float(unsigned int) = delete;
  void Write_float(unsigned int, unsigned int) = delete;

  unsigned char Read_uint8();
  signed char Read_int8();
  unsigned short Read_uint16();
  short Read_int16();
  unsigned int Read_uint32();
  int Read_int32();
  float Read_float();
  void* Read_pointer();
  // The characters, which stay in the buffer and are good until it changes; null for a string
  // written as null, "" (with the read error raised) when the bytes are missing or unterminated.
  char const* Read_string();

  // Where the next read starts; readers that hand the buffer on (a message flush) keep their place.
  unsigned int GetReadCursorPosition() const { return iReadCursor; }
  void SetReadCursorPosition(unsigned int position) { iReadCursor = position; }
  void IncReadCursorPosition(unsigned int count) { iReadCursor += count; }
  // Moves the cursor back, never below 0.
  void DecReadCursorPosition(unsigned int count) { iReadCursor = count > iReadCursor ? 0 : iReadCursor - count; }

  // Raised by a read that would have gone outside the data.
  bool HasReadError() const { return bReadError; }
  void ClearReadError() { bReadError = false; }

private:
  // Copies `width` bytes at the cursor into `value` and advances the cursor by `width`; zero-fills
  // and raises the read error when they do not lie inside the data.
  void ReadBytes(void* value, unsigned int width);
  // One value of the type's width at the cursor (0 and the read error when it is not all there).
  template <typename T>
  T ReadValue() {
    T value;
    ReadBytes(&value, sizeof value);
    return value;
  }

  unsigned int iReadCursor;  // offset of the next byte to read
  bool bReadError;
};

}  // namespace Veldra::EngineCore
