#pragma once
// The `input` script package: what scripts may do to a local user's input devices (joypad
// vibration, the joypad type, a Wiimote's motion and infrared sensors, multi-touch, a virtual mouse
// the script drives itself) and the deprecated event mapping to AI handlers. Reading keys, buttons
// and sticks is not here: the HUD delivers input to the AI handlers as events. Its constants name
// joypad types, Wiimote and handheld-console buttons, the key codes of keyboard events and the
// deprecated mapping codes.
//
// Every record but bindEvent acts only for a local user; for any other handle it does nothing and
// answers 0 or false. Nothing is logged.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Input : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Input oThePackage;

  char const* GetName() const override { return "input"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override;
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int iIndex) const override;
};

}  // namespace Veldra::EngineCore
