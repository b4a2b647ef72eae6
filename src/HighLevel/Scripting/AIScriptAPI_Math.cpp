#include "HighLevel/Scripting/AIScriptAPI_Math.h"

namespace Veldra::EngineCore {

AIScriptAPI_Math AIScriptAPI_Math::oThePackage;

}  // namespace Veldra::EngineCore
