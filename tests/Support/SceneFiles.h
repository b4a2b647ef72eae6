#pragma once
// Scene files for tests that need a scene that loads.

#include <string>

namespace Veldra::EngineCore::SceneFiles {

// The smallest scene file: the tag and a version byte, no body. Every section then reads as
// empty, so the scene loads empty with a cleared scene's settings.
inline std::string EmptyScene(unsigned char iVersion = 34) {
  std::string s("\x03\0\0\0SCN", 7);
  s += static_cast<char>(iVersion);
  return s;
}

}  // namespace Veldra::EngineCore::SceneFiles
