#pragma once
// The `sound` script package: scripts play, pause, stop and adjust the sounds of an object's sound
// bank by identifier, and switch the object's sounds between positional and plain playback. Every
// binding works on the object's sound controller; an object without one (or a bad handle) makes a
// setter do nothing and a getter answer its default. Identifiers are read as unsigned integers, so -1
// names no sound.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Sound : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Sound oThePackage;

  char const* GetName() const override { return "sound"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override { return 0; }
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }
};

}  // namespace Veldra::EngineCore
