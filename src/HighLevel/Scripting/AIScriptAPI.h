#pragma once
// The engine's script API, made at kernel start and destroyed at shut-down: the 35 script packages
// in their fixed order, `ai` first (the one every game's script state holds whole).

#include "HighLevel/Scripting/ScriptAPI.h"

namespace Veldra::EngineCore {

class AIScriptAPI : public ScriptAPI {
public:
  AIScriptAPI();
  ~AIScriptAPI() override = default;
};

}  // namespace Veldra::EngineCore
