#pragma once
// One script function of a script package: a static, read-only record. The AI stack registers the
// binding under the record's name in the package's global table, and remembers the record's address
// so that it never registers it twice.

struct lua_State;

namespace Veldra::EngineCore {

struct ScriptAPIFunction {
  // The binding: reads its arguments in place, pushes its results, answers their count.
  using Binding = int (*)(lua_State* pState);

  char const* pName;        // the field name in the package table; may be null (never registered)
  Binding pFunction;
  char const* pResults;     // "x, y, z"; "" without results
  char const* pParameters;  // "hObject, nIndex"; "" without parameters
  char const* pDescription;
  unsigned int iDeprecated;  // 1 for a deprecated name; no effect at run time
};

}  // namespace Veldra::EngineCore
