#pragma once
// The static record of one script function of a package: the name scripts call it by, its binding and
// its documentation. Each package keeps its records in one read-only array; AI models and the AI stack
// point into it.

struct lua_State;

namespace Veldra::EngineCore {

struct ScriptAPIFunction {
  // Takes the script state, reads its arguments in place and answers how many results it pushed.
  using Binding = int (*)(lua_State* pState);

  char const* pName;  // the field name in the package's table; may be null
  Binding pFunction;
  char const* pResultNames;     // "x, y, z"; "" when nothing is returned
  char const* pParameterNames;  // "hObject, nSpeed"; "" when none
  char const* pDescription;     // "" for almost every record
  int iDeprecated;              // 1 for an old name kept for old scripts; no effect at run time
};

}  // namespace Veldra::EngineCore
