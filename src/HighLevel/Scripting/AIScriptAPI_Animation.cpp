#include "HighLevel/Scripting/AIScriptAPI_Animation.h"

namespace Veldra::EngineCore {

AIScriptAPI_Animation AIScriptAPI_Animation::oThePackage;

}  // namespace Veldra::EngineCore
