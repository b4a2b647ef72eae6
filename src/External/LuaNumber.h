#pragma once
// The one way an engine number becomes a script number. The engine's numbers are 32-bit floats and
// the script state's are doubles; a float crosses as the double nearest to its shortest decimal form
// (the shortest text that reads back as the same float), so that 0.1f arrives as 0.1 rather than as
// its exact value 0.100000001490116. A script that set a value from the literal 0.1 then reads back
// a number equal to 0.1 that prints as 0.1. The float constants of compiled 5.0 chunks cross the same
// way, so a literal and a pushed value of the same float are the same double on both sides.
//
// Narrowing the double back to a float gives the float again (for the two floats whose shortest
// decimal's double would narrow to a neighbour, the float crosses exactly); NaN and the infinities
// cross as themselves, and -0 stays -0.

#include <cstdint>
#include <cstring>

namespace Veldra::EngineCore {

class LuaNumber {
public:
  static double FromFloat(float fValue) {
    // Most numbers that cross are whole or a few halvings away from whole (counts, indices, 0.5,
    // 0.25): their exact decimal is already the shortest, and the double of the float is the
    // double of that decimal. Only the others pay for the decimal form.
    std::uint32_t iBits;
    std::memcpy(&iBits, &fValue, sizeof iBits);
    std::uint32_t const iExponent = (iBits >> 23) & 0xFF;
    if (iExponent == 0xFF || (iBits & 0x7FFFFFFF) == 0) return static_cast<double>(fValue);  // NaN, infinities, ±0
    if (iExponent != 0 && IsShortAsItIs(iExponent, (iBits & 0x7FFFFF) | 0x800000)) return static_cast<double>(fValue);
    return FromShortestDecimal(fValue);
  }

private:
  // Whether the exact decimal of significand x 2^(exponent - 150) is its shortest: every other
  // decimal of as few digits lies at least one unit of its last digit away, and that unit must be
  // wider than half the float's spacing, 2^(exponent - 151). A whole number's unit is at least 1,
  // which half the spacing reaches from 2^24 on (where 3.4e38 is shorter than the float's exact
  // value); a value with b binary places (k / 2^b, k odd) has b decimal places, and 10^-b is wider
  // while 5^b < 2^(trailing zeros + 1).
  static bool IsShortAsItIs(std::uint32_t iExponent, std::uint32_t iSignificand) {
    static constexpr std::uint32_t kPowersOfFive[] = {1, 5, 25, 125, 625, 3125, 15625, 78125, 390625, 1953125, 9765625};
    int const iTrailingZeros = __builtin_ctz(iSignificand);
    int const iPlaces = 150 - static_cast<int>(iExponent) - iTrailingZeros;  // binary places of the value
    if (iPlaces <= 0) return iExponent <= 150;
    return iPlaces <= 10 && (std::uint32_t{1} << (iTrailingZeros + 1)) > kPowersOfFive[iPlaces];
  }

  static double FromShortestDecimal(float fValue);
};

}  // namespace Veldra::EngineCore
