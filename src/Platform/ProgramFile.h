#pragma once
// Where the running program's file lies, read from /proc/self/exe.

#include "LowLevel/Core/String.h"

namespace Veldra::Platform {

class ProgramFile {
public:
  // The program file's full path; false (empty) when the system does not tell.
  static bool GetPath(EngineCore::String& oPath);
  // Its folder, ending in "/"; false (empty) when the system does not tell.
  static bool GetFolder(EngineCore::String& oFolder);
};

}  // namespace Veldra::Platform
