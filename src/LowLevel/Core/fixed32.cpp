/*
 * Multiplies and divides 16.16 numbers with 32-bit arithmetic alone, working on unsigned
 * magnitudes and restoring the sign last; only a whole-number right factor skips that split.
 */
#include "LowLevel/Core/fixed32.h"

#include "LowLevel/Core/Math.h"

namespace Veldra::EngineCore {

namespace {

std::uint32_t Magnitude(std::int32_t v) {
  return v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
}

}  // namespace

fixed32::fixed32(float v) : iValue(Math::FloatToInt(v * 65536.0f)) {}

fixed32 fixed32::operator*(fixed32 b) const {
  if ((b.iValue & 0xFFFF) == 0) {
    return Raw(static_cast<std::uint32_t>(b.iValue >> 16) * static_cast<std::uint32_t>(iValue));
  }
  std::uint32_t A = Magnitude(iValue);
  std::uint32_t B = Magnitude(b.iValue);
  std::uint32_t ah = A >> 16, al = A & 0xFFFF;
  std::uint32_t bh = B >> 16, bl = B & 0xFFFF;
  // 1.5 * 2.5 has halves 1, 0x8000 and 2, 0x8000: 0x10000 + 0x4000 + 0x8000 + 0x20000 = 0x3C000,
  // which is 3.75.
  std::uint32_t m = al * bh + ((al * bl) >> 16) + bl * ah + ((ah * bh) << 16);
  bool negative = (iValue < 0) != (b.iValue < 0);
  return Raw(negative ? 0u - m : m);
}

// The remainder and divisor are halved together until the remainder's shift by 16 fits 32 bits.
fixed32 fixed32::operator/(fixed32 b) const {
  bool negative = (iValue < 0) != (b.iValue < 0);
  if (b.iValue == 0) {
    if (iValue == 0) return Raw(0);
    return Raw(iValue < 0 ? 0x80000001u : 0x7FFFFFFFu);
  }
  std::uint32_t A = Magnitude(iValue);
  std::uint32_t B = Magnitude(b.iValue);
  std::uint32_t q = A / B;
  std::uint32_t r = A % B;
  // The remainder starts below B, so B cannot reach 0 here. For 1 / 3, r goes from 65536 to 32768
  // and B from 196608 to 98304, giving 21845 / 65536.
  while (r > 65535) {
    r /= 2;
    B /= 2;
  }
  std::uint32_t m = (r << 16) / B + (q << 16);
  return Raw(negative ? 0u - m : m);
}

}  // namespace Veldra::EngineCore
