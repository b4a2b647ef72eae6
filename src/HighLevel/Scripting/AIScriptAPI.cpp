#include "HighLevel/Scripting/AIScriptAPI.h"

#include "HighLevel/Scripting/AIScriptAPI_AI.h"

namespace Veldra::EngineCore {

AIScriptAPI::AIScriptAPI() { RegisterPackage(&AIScriptAPI_AI::oThePackage); }

}  // namespace Veldra::EngineCore
