#include "HighLevel/Scripting/AIScriptAPI_Video.h"

namespace Veldra::EngineCore {

AIScriptAPI_Video AIScriptAPI_Video::oThePackage;

}  // namespace Veldra::EngineCore
