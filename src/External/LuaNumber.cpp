#include "External/LuaNumber.h"

#include <charconv>
#include <system_error>

namespace Veldra::EngineCore {

double LuaNumber::FromShortestDecimal(float fValue) {
  // Both conversions are locale-free; the float's shortest text has at most 9 digits and an exponent.
  char aText[32];
  std::to_chars_result const oWritten = std::to_chars(aText, aText + sizeof aText, fValue);
  double fWide = static_cast<double>(fValue);
  if (oWritten.ec == std::errc()) std::from_chars(aText, oWritten.ptr, fWide);
  return fWide;
}

}  // namespace Veldra::EngineCore
