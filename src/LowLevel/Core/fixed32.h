#pragma once
// Signed 16.16 fixed-point numbers for the integer-only paths (the ADPCM encoder of sound streams, the
// software skinning of the device). The number is raw / 65536.
//
// Integers convert by a 32-bit shift left by 16, so only their low 16 bits count (an unsigned short of
// 40000 becomes -25536.0); floats convert truncated toward zero, saturated to the raw range. Integer
// and float operands of the operators convert the same way first. Sums and products wrap at 32 bits.

#include <cstdint>

namespace Veldra::EngineCore {

class fixed32 {
public:
  // Leaves the raw value unset.
  fixed32() = default;
  fixed32(signed char v) : iValue(FromInteger(static_cast<std::uint32_t>(v))) {}
  fixed32(unsigned char v) : iValue(FromInteger(v)) {}
  fixed32(short v) : iValue(FromInteger(static_cast<std::uint32_t>(v))) {}
  fixed32(unsigned short v) : iValue(FromInteger(v)) {}
  fixed32(int v) : iValue(FromInteger(static_cast<std::uint32_t>(v))) {}
  fixed32(unsigned int v) : iValue(FromInteger(v)) {}
  fixed32(float v);

  std::int32_t GetFixedValue() const { return iValue; }
  void SetFixedValue(std::int32_t raw) { iValue = raw; }

  // Chars take bits 16 to 23, shorts bits 16 to 31; int is the arithmetic shift right by 16, which
  // rounds toward minus infinity (-0.5 gives -1).
  explicit operator signed char() const { return static_cast<signed char>(iValue >> 16); }
  explicit operator unsigned char() const { return static_cast<unsigned char>(iValue >> 16); }
  explicit operator short() const { return static_cast<short>(iValue >> 16); }
  explicit operator unsigned short() const { return static_cast<unsigned short>(iValue >> 16); }
  explicit operator int() const { return iValue >> 16; }
  explicit operator unsigned int() const { return static_cast<unsigned int>(iValue >> 16); }
  explicit operator float() const { return static_cast<float>(iValue) * (1.0f / 65536.0f); }

  fixed32 operator+() const { return *this; }
  fixed32 operator-() const { return Raw(0u - Bits(iValue)); }
  fixed32 operator+(fixed32 b) const { return Raw(Bits(iValue) + Bits(b.iValue)); }
  fixed32 operator-(fixed32 b) const { return Raw(Bits(iValue) - Bits(b.iValue)); }
  // A whole-number b multiplies the raw value directly; otherwise the product of the 16-bit halves of
  // the magnitudes, the low product's fraction truncated.
  fixed32 operator*(fixed32 b) const;
  // A zero divisor answers the largest magnitude with the dividend's sign (0 for 0 / 0).
  fixed32 operator/(fixed32 b) const;

private:
  static std::int32_t FromInteger(std::uint32_t v) { return static_cast<std::int32_t>(v << 16); }
  // Raw values as unsigned bits, so that wrapping arithmetic is defined.
  static std::uint32_t Bits(std::int32_t raw) { return static_cast<std::uint32_t>(raw); }
  static fixed32 Raw(std::uint32_t raw) {
    fixed32 f;
    f.iValue = static_cast<std::int32_t>(raw);
    return f;
  }

  std::int32_t iValue;
};

}  // namespace Veldra::EngineCore
