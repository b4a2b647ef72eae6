/*
 * Finds the machine's byte order and reverses 16-bit and 32-bit values; the signed forms go
 * through the unsigned ones, so that no sign bit is smeared by a shift.
 */
#include "LowLevel/Core/Endian.h"

#include <cstdint>
#include <cstring>

namespace Veldra::EngineCore {

bool Endian::IsLittle() {
  std::uint32_t one = 0;
  unsigned char* bytes = reinterpret_cast<unsigned char*>(&one);
  bytes[0] = 1;
  return one == 1;
}

unsigned int Endian::Flip32(unsigned int v) {
  // 0x11223344 splits into 0x11, 0x2200, 0x330000 and 0x44000000, which join to 0x44332211.
  return (v >> 24) | ((v >> 8) & 0x0000FF00u) | ((v << 8) & 0x00FF0000u) | (v << 24);
}

int Endian::Flip32(int v) { return static_cast<int>(Flip32(static_cast<unsigned int>(v))); }

unsigned short Endian::Flip16(unsigned short v) { return static_cast<unsigned short>((v >> 8) | (v << 8)); }

short Endian::Flip16(short v) { return static_cast<short>(Flip16(static_cast<unsigned short>(v))); }

float Endian::FlipFloat(float v) {
  unsigned int bits;
  std::memcpy(&bits, &v, sizeof bits);
  bits = Flip32(bits);
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

}  // namespace Veldra::EngineCore
