#pragma once
// The `music` script package: scripts cross-fade a scene's music to one of the musics the scene lists
// or to any music resource by name, fade it out, ramp its volume and read how far it has played. Every
// binding works on the scene's music player (SceneSoundManager); a bad scene handle makes a setter do
// nothing and a getter answer its default.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Music : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Music oThePackage;

  char const* GetName() const override { return "music"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override { return 0; }
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }
};

}  // namespace Veldra::EngineCore
