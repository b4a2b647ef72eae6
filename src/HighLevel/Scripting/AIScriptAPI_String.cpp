#include "HighLevel/Scripting/AIScriptAPI_String.h"

namespace Veldra::EngineCore {

AIScriptAPI_String AIScriptAPI_String::oThePackage;

}  // namespace Veldra::EngineCore
