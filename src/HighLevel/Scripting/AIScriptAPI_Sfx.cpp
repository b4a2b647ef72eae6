#include "HighLevel/Scripting/AIScriptAPI_Sfx.h"

namespace Veldra::EngineCore {

AIScriptAPI_Sfx AIScriptAPI_Sfx::oThePackage;

}  // namespace Veldra::EngineCore
