/*
 * Wraps the C library's environment calls: a null or empty name, an unset variable or a failed
 * call gives false, and a value found is copied into the caller's string.
 */
#include "Platform/Environment.h"

#include <stdlib.h>

namespace Veldra::Platform {

bool Environment::Get(char const* pName, std::string& oValue) {
  if (!pName || !*pName) return false;
  char const* pValue = getenv(pName);
  if (!pValue) return false;
  oValue = pValue;
  return true;
}

bool Environment::Set(char const* pName, char const* pValue) {
  if (!pName || !*pName || !pValue) return false;
  return setenv(pName, pValue, 1) == 0;
}

bool Environment::Unset(char const* pName) {
  if (!pName || !*pName) return false;
  return unsetenv(pName) == 0;
}

}  // namespace Veldra::Platform
