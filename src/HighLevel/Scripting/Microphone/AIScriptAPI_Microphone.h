#pragma once
// The `microphone` script package: scripts open the microphone, read its activity level and spectrum,
// record it to a music cache file, and broadcast it live (the diffusion) to the users listed in the
// current user's diffusion list. The device bindings work on the kernel's sound device; the list
// bindings on the current user of the current game, where a setter without one does nothing and a
// getter answers its default.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Microphone : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Microphone oThePackage;

  char const* GetName() const override { return "microphone"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override { return 0; }
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }
};

}  // namespace Veldra::EngineCore
