/*
 * Gives the package class's static member oThePackage its single definition.
 */
#include "HighLevel/Scripting/AIScriptAPI_Sound.h"

namespace Veldra::EngineCore {

AIScriptAPI_Sound AIScriptAPI_Sound::oThePackage;

}  // namespace Veldra::EngineCore
