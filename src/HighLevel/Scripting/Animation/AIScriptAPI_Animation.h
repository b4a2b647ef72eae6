#pragma once
// The `animation` script package: scripts drive an object's animation controller through it: which
// clip of the object's bank each of the eight blend layers plays, how fast, with which weight, over
// which key-frame range, in which playback mode, where its cursor stands; the channel that animates
// the object itself; and the key-frame ranges and names of the bank's clips.
//
// A layer is the second argument, an integer cut to its low 8 bits: setters ignore a layer above 7
// and getters answer 0, false or "" for it, as they do for an object without animation controller.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Animation : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Animation oThePackage;

  char const* GetName() const override { return "animation"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override;
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int iIndex) const override;
};

}  // namespace Veldra::EngineCore
