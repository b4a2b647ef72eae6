#pragma once
// The `ai` script package: the running AI's access to its own variables, owner, events and state
// changes, and the gate through which scripts call native plug-in functions. It is the one package
// that every script state holds whole: the glue generated for each AI model calls its functions.
//
// The running AI instance and the AI messages are not here yet: until they are, no AI instance is
// ever running, so the functions that act on it do what they do without one (ai.set and the
// getters answer nil; the events and state changes send nothing).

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
