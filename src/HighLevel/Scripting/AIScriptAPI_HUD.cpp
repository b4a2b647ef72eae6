#include "HighLevel/Scripting/AIScriptAPI_HUD.h"

namespace Veldra::EngineCore {

AIScriptAPI_HUD AIScriptAPI_HUD::oThePackage;

}  // namespace Veldra::EngineCore
