#pragma once
// Game files for tests that need a game from the factory: the factory only makes games it can load.

#include <string>

#include "Support/GameFileBytes.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore::GameFiles {

// Writes Games/<name>.gam under the folder (the kernel's work path in the tests).
inline void WriteEmptyGame(Testing::TempFolder const& oFolder, std::string const& sName) {
  oFolder.Write("Games/" + sName + ".gam", EmptyGame());
}

}  // namespace Veldra::EngineCore::GameFiles
