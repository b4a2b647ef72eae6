#pragma once
// The `ai` script package: the running AI's access to its own variables, owner, events and state
// changes, and the gate through which scripts call native plug-in functions. It is the one package
// that every script state holds whole: the glue generated for each AI model calls its functions.
// Every record is deprecated and every one works.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_AI : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_AI oThePackage;

  char const* GetName() const override { return "ai"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override { return 0; }
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }
};

}  // namespace Veldra::EngineCore
