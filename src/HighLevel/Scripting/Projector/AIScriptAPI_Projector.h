#pragma once
// The `projector` script package: an AI model sets and reads a projector object's colour, opacity,
// field of view and clip distances, chooses its map by resource name and kind, and plays the movie
// used as its map. Games rely on the movie controls as they stand: pauseMapMovie stops the movie and
// rewinds it, stopMapMovie resumes it as playMapMovie does.
//
// No warnings: an invalid handle or an object that is no projector gives zeros and changes nothing.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Projector : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Projector oThePackage;

  char const* GetName() const override { return "projector"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override;
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int iIndex) const override;
};

}  // namespace Veldra::EngineCore
