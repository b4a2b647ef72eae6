#pragma once
// The `scene` script package: an AI model works on one scene through a scene handle. It lists the
// scene's objects and users, finds objects by tag, creates, tags, merges and destroys runtime objects
// and sends one event to every user or AI model of the scene (AIScriptAPI_Scene_Objects.cpp); casts
// rays at colliders, sensors and terrain and asks the terrain (AIScriptAPI_Scene_Rays.cpp); sets the
// background, sky box, ambient light and fog (AIScriptAPI_Scene_Look.cpp); and tunes the full-screen
// effects, the screen sizes of lighting effects, the shadow distances, the physics step and the pause
// (AIScriptAPI_Scene_Settings.cpp).
//
// An invalid scene handle makes a setter do nothing and a getter answer its defaults; nothing is
// logged but what runtime-object creation and event arguments log. Scenes have no terrain yet: the
// terrain records give their answers for a scene without one.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Scene : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Scene oThePackage;

  char const* GetName() const override { return "scene"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override;
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int iIndex) const override;
};

}  // namespace Veldra::EngineCore
