#pragma once
// The `group` script package: the children of a group object, by count and by position in the
// group's list.
//
// No warnings: a handle that names no object, an object that is not a group and a position out of
// range give 0 or nil.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Group : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Group oThePackage;

  char const* GetName() const override { return "group"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override { return 0; }
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }
};

}  // namespace Veldra::EngineCore
