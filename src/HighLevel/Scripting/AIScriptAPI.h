#pragma once
// The engine's script API, made at kernel start and destroyed at shut-down: the script packages in
// their fixed order, `ai` first (the one every game's script state holds whole), then `log`. The
// other packages come with the script API subsystem.

#include "HighLevel/Scripting/ScriptAPI.h"

namespace Veldra::EngineCore {

class AIScriptAPI : public ScriptAPI {
public:
  AIScriptAPI();
  ~AIScriptAPI() override = default;
};

}  // namespace Veldra::EngineCore
