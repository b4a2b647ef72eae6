#pragma once
// The `application` script package: the running game as scripts see it. Its name and pack folder,
// the users, the current user's scene, cameras and viewport, captures, overlay movies, native
// plug-ins, restart and quit; the current user's environment, the frame-time controls and the game
// options. The game is the kernel's current game and the current user its current player.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Application : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Application oThePackage;

  char const* GetName() const override { return "application"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override;
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int iIndex) const override;
};

}  // namespace Veldra::EngineCore
