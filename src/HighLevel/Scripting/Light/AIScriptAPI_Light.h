#pragma once
// The `light` script package: scripts read a light object's kind, its dynamic and active switches and
// its colour, switch it on and off and colour it. A handle that names no light object changes
// nothing; its getters answer nil (kind), false (switches) or black (colour). Colours are fractions
// 0 to 1 stored as bytes; a set colour is always opaque.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Light : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Light oThePackage;

  char const* GetName() const override { return "light"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override;
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int iIndex) const override;
};

}  // namespace Veldra::EngineCore
