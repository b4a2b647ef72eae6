#pragma once
// The `string` script package: text operations on byte strings (length and bytes, search,
// replacement, splitting into a table, case, number parsing, substrings, CRC-32, MD5 and SHA-1
// texts, reversal, comparison, HTML and URL coding), and under their own names the Lua string
// library's format, len, sub, char, rep, byte, dump, find, gfind and gsub, which behave as that
// library defines them (their argument errors included).
//
// The package's own bindings raise no error and log nothing: an absent or non-text argument reads as
// the empty text and a missing number as 0. Texts count up to their first zero byte.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_String : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_String oThePackage;

  char const* GetName() const override { return "string"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override { return 0; }
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }
};

}  // namespace Veldra::EngineCore
