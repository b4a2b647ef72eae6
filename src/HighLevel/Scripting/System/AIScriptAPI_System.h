#pragma once
// The `system` script package: what the machine is (system type, version and language, graphics
// device and its capabilities, a device identifier, model and name, display resolutions), the client
// type, the screen-saver wake lock, the clipboard, the local date and time, location and heading, the
// user's folders, file and folder searches into a script list, and the host's URL and pack services.
//
// Queries that fail give "", 0, nil pairs or nil; nothing is logged except the kernel's warnings when
// the host has not registered its URL or pack operations.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_System : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_System oThePackage;

  char const* GetName() const override { return "system"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override;
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int iIndex) const override;
};

}  // namespace Veldra::EngineCore
