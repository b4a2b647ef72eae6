#pragma once
// The `user` script package: a user's scene, identity and AI models, events sent now or posted for
// later to one of the user's AI models, and the user's local sound source (an object and its
// rolloff factor and reference distance, which the engine keeps on the user).
//
// Models are listed by resource name ("Folder/Name") and found by their script name ("Name").
// Event values become message arguments as those of object events do; a value of another type is
// skipped with a warning (category 5). Nothing else is logged: an invalid user gives the defaults.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_User : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_User oThePackage;

  char const* GetName() const override { return "user"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override { return 0; }
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }
};

}  // namespace Veldra::EngineCore
