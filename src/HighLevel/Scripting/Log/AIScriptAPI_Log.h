#pragma once
// The `log` script package: scripts write lines to the engine's log, in the scripting category, as
// messages, warnings or errors. The values of one call are joined without separators.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Log : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Log oThePackage;

  char const* GetName() const override { return "log"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override { return 0; }
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }
};

}  // namespace Veldra::EngineCore
