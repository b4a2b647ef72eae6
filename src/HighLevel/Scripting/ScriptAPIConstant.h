#pragma once
// One constant of a script package: a static, read-only record that the AI stack puts into the
// package's global table as a number (type 1), a text (type 2) or nil (any other type).

namespace Veldra::EngineCore {

struct ScriptAPIConstant {
  enum Type : unsigned int { kTypeNumber = 1, kTypeString = 2 };

  char const* pName;  // "kPlaybackModeLoop"; may be null (never registered)
  unsigned int iType;
  union {
    float fNumber;       // type 1
    char const* pText;   // type 2
  } oValue;
  unsigned int iDeprecated;
};

}  // namespace Veldra::EngineCore
