#pragma once
// Game files for tests that need a game from the factory: the factory only makes games it can load.

#include <string>

#include "Support/TempFolder.h"

namespace Veldra::EngineCore::GameFiles {

// The smallest game file: tag, version 2, one empty main AI model name, an empty obsolete name and
// no referenced scene; every later field is absent, so the game keeps its defaults.
inline std::string EmptyGame() {
  std::string s("\x03\0\0\0GAM\x02", 8);
  s.append(12, '\0');
  return s;
}

// Writes Games/<name>.gam under the folder (the kernel's work path in the tests).
inline void WriteEmptyGame(Testing::TempFolder const& oFolder, std::string const& sName) {
  oFolder.Write("Games/" + sName + ".gam", EmptyGame());
}

}  // namespace Veldra::EngineCore::GameFiles
