#pragma once
// Where the running program's file lies, read from /proc/self/exe.

#include <string>

namespace Veldra::Platform {

class ProgramFile {
public:
  // The program file's full path; false (empty) when the system does not tell.
  static bool GetPath(std::string& oPath);
  // Its folder, ending in "/"; false (empty) when the system does not tell.
  static bool GetFolder(std::string& oFolder);
};

}  // namespace Veldra::Platform
