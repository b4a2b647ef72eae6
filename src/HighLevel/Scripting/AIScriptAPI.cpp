#include "HighLevel/Scripting/AIScriptAPI.h"

#include "HighLevel/Scripting/AIScriptAPI_AI.h"
#include "HighLevel/Scripting/AIScriptAPI_Log.h"

namespace Veldra::EngineCore {

AIScriptAPI::AIScriptAPI() {
  RegisterPackage(&AIScriptAPI_AI::oThePackage);
  RegisterPackage(&AIScriptAPI_Log::oThePackage);
}

}  // namespace Veldra::EngineCore
