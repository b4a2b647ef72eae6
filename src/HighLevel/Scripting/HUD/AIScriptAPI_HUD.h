#pragma once
// The `hud` script package: scripts build and drive their users' 2D interfaces (components, actions,
// timers, sounds, cursor, templates). The bindings live in the AIScriptAPI_HUD_*.cpp files, declared
// in AIScriptAPI_HUD_Bindings.h.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_HUD : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_HUD oThePackage;

  char const* GetName() const override { return "hud"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override;
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int iIndex) const override;
};

}  // namespace Veldra::EngineCore
