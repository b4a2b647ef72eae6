#pragma once
// The bytes of the smallest game file, for whoever needs a game from the factory before the engine
// rewrites it: the factory only makes games it can load. Free of the test framework, so that the demo
// builder shares it.

#include <string>

namespace Veldra::EngineCore::GameFiles {

// Tag, version 2, one empty main AI model name, an empty obsolete name and no referenced scene; every
// later field is absent, so the game keeps its defaults.
inline std::string EmptyGame() {
  std::string s("\x03\0\0\0GAM\x02", 8);
  s.append(12, '\0');
  return s;
}

}  // namespace Veldra::EngineCore::GameFiles
