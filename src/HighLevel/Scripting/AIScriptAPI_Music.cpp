#include "HighLevel/Scripting/AIScriptAPI_Music.h"

namespace Veldra::EngineCore {

AIScriptAPI_Music AIScriptAPI_Music::oThePackage;

}  // namespace Veldra::EngineCore
