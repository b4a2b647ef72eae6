#pragma once
// The static record of one script constant of a package. AI models and the AI stack point into each
// package's read-only array of them.

namespace Veldra::EngineCore {

struct ScriptAPIConstant {
  enum Type : int {
    kTypeNumber = 1,  // the value's bits are a 32-bit float
    kTypeString = 2,  // the value is the text; any other type registers nil
  };

  char const* pName;  // begins with "k"; may be null
  int iType;
  union {
    unsigned int iBits;
    char const* pText;
  } oValue;
  int iDeprecated;  // no effect at run time
};

}  // namespace Veldra::EngineCore
