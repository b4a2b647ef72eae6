#pragma once
// Where the running program's file lies, read from /proc/self/exe, and the file of the program or
// library that holds a piece of loaded code.

#include <string>

namespace Veldra::Platform {

class ProgramFile {
public:
  // The program file's full path; false (empty) when the system does not tell.
  static bool GetPath(std::string& oPath);
  // Its folder, ending in "/"; false (empty) when the system does not tell.
  static bool GetFolder(std::string& oFolder);
  // The full path, without links, of the file the code at that address was loaded from: a library's
  // own file, or the program's when the code is linked into it. False (empty) for an address no
  // loaded file holds.
  static bool GetModulePath(void const* pCode, std::string& oPath);
};

}  // namespace Veldra::Platform
