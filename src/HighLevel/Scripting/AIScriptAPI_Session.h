#pragma once
// The `session` script package. Its records come with the session bindings; until then the package is
// listed in its place among the 35 and scripts find nothing in it.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Session : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Session oThePackage;

  char const* GetName() const override { return "session"; }
  unsigned int GetFunctionCount() const override { return 0; }
  unsigned int GetConstantCount() const override { return 0; }
  ScriptAPIFunction const* GetFunctionAt(unsigned int) const override { return nullptr; }
  ScriptAPIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }
};

}  // namespace Veldra::EngineCore
