#include "External/LuaNumber.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace Veldra::EngineCore {

namespace {

// The powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The double nearest to the decimal text, by one exact operation when its digits and its power of
// ten are both exact doubles (always so for the values a script meets, from 1e-22 to 1e22); by the
// library's reader otherwise. False when the text is not of the form the float writer gives.
bool ReadShortText(char const* pText, char const* pEnd, double& fOut) {
  char const* p = pText;
  bool const bNegative = *p == '-';
  if (bNegative) ++p;
  std::uint64_t iDigits = 0;
  int iDigitCount = 0;
  int iExponent = 0;
  bool bFraction = false;
  for (; p < pEnd && *p != 'e'; ++p) {
    if (*p == '.') {
      bFraction = true;
      continue;
    }
    iDigits = iDigits * 10 + static_cast<unsigned>(*p - '0');
    if (iDigits != 0) ++iDigitCount;
    if (bFraction) --iExponent;
  }
  if (p < pEnd) {  // e, a sign, digits
    char const* pPower = p + 1;
    if (pPower < pEnd && *pPower == '+') ++pPower;
    int iPower = 0;
    if (std::from_chars(pPower, pEnd, iPower).ec != std::errc()) return false;
    iExponent += iPower;
  }
  if (iDigitCount > 15 || iExponent < -22 || iExponent > 22) return std::from_chars(pText, pEnd, fOut).ec == std::errc();
  double const fDigits = static_cast<double>(iDigits);
  double const fValue = iExponent < 0 ? fDigits / kExactPowersOfTen[-iExponent] : fDigits * kExactPowersOfTen[iExponent];
  fOut = bNegative ? -fValue : fValue;
  return true;
}

}  // namespace

double LuaNumber::FromShortestDecimal(float fValue) {
  // The float writer's text is locale-free and has at most 9 significant digits.
  char aText[64];
  std::to_chars_result const oWritten = std::to_chars(aText, aText + sizeof aText, fValue);
  double fWide = 0.0;
  if (oWritten.ec != std::errc() || !ReadShortText(aText, oWritten.ptr, fWide)) return static_cast<double>(fValue);
  // A decimal that lies a hair from the midpoint between two floats can have a nearest double on the
  // midpoint's far side (7.038531e-26 and its negative are the only ones): the float itself then
  // crosses, so that the engine always reads back the float it pushed.
  return static_cast<float>(fWide) == fValue ? fWide : static_cast<double>(fValue);
}

}  // namespace Veldra::EngineCore
