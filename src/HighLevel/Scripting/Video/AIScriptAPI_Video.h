#pragma once
// The `video` script package: scripts list the cameras, choose one, set the wanted capture size,
// rate and mirroring, and stream the pictures into a pixel map, all on the kernel's one camera
// device. No binding takes a handle, and none logs: the device warns when capture cannot start.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Video : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Video oThePackage;

  char const* GetName() const override { return "video"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override { return 0; }
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }
};

}  // namespace Veldra::EngineCore
