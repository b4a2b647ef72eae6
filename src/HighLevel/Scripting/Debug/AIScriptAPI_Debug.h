#pragma once
// The `debug` script package: the engine allocator's current total, and line drawing requests that
// the player accepts and ignores (only the authoring tool draws them).

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Debug : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Debug oThePackage;

  char const* GetName() const override { return "debug"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override { return 0; }
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }
};

}  // namespace Veldra::EngineCore
