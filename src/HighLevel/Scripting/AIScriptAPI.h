#pragma once
// The engine's script API, made at kernel start and destroyed at shut-down. Its packages come with
// the script API subsystem; until then it registers none.

#include "HighLevel/Scripting/ScriptAPI.h"

namespace Veldra::EngineCore {

class AIScriptAPI : public ScriptAPI {
public:
  AIScriptAPI() = default;
  ~AIScriptAPI() override = default;
};

}  // namespace Veldra::EngineCore
