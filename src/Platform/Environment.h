#pragma once
// The process's environment variables. Changing them is not safe while another thread reads the
// environment: the engine changes them only from its main thread.

#include <string>

namespace Veldra::Platform {

class Environment {
public:
  // False (oValue untouched) when the variable is not set.
  static bool Get(char const* pName, std::string& oValue);
  static bool Set(char const* pName, char const* pValue);
  static bool Unset(char const* pName);
};

}  // namespace Veldra::Platform
