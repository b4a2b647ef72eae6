#pragma once
// The engine's String to and from the standard strings that the platform layer speaks at its
// interface. A platform text never holds a zero byte, so both directions keep every byte.

#include <string>
#include <string_view>

#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

inline String FromStdString(std::string_view sText) {
  String s;
  if (!sText.empty()) s.AddData(static_cast<unsigned int>(sText.size()), sText.data());
  return s;
}

inline std::string_view ToStdStringView(String const& s) { return std::string_view(s.GetBuffer(), s.GetLength()); }

inline std::string ToStdString(String const& s) { return std::string(ToStdStringView(s)); }

}  // namespace Veldra::EngineCore
