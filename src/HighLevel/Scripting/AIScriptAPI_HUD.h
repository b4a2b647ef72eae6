#pragma once
// The `hud` script package. Of its records only hud.newTemplateInstance is here yet: scripts build
// pieces of interface from HUD templates; the other records come with the HUD bindings.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_HUD : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_HUD oThePackage;

  char const* GetName() const override { return "hud"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override { return 0; }
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }
};

}  // namespace Veldra::EngineCore
