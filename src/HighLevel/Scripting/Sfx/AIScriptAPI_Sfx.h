#pragma once
// The `sfx` script package: scripts count an object's particle emitters and trails, start, pause and
// stop them one by one or all together, place and turn an emitter relative to its object, scale its
// size, emission rate, particle life time and initial speed, read those back with its living particle
// count, and place a trail's two anchors.
//
// An index is the low 32 bits of the number and must be below the count of its list. An invalid
// handle, an object without effects or an index out of range changes nothing: counts answer 0, the
// factor getters 1 and the living count 0. Nothing is logged.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Sfx : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Sfx oThePackage;

  char const* GetName() const override { return "sfx"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override { return 0; }
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }
};

}  // namespace Veldra::EngineCore
