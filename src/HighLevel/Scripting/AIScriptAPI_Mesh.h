#pragma once
// The `mesh` script package. Its records come with the mesh bindings; until then the package is
// listed in its place among the 35 and scripts find nothing in it.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Mesh : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Mesh oThePackage;

  char const* GetName() const override { return "mesh"; }
  unsigned int GetFunctionCount() const override { return 0; }
  unsigned int GetConstantCount() const override { return 0; }
  ScriptAPIFunction const* GetFunctionAt(unsigned int) const override { return nullptr; }
  ScriptAPIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }
};

}  // namespace Veldra::EngineCore
