/*
 * Defines the static package object of AIScriptAPI_Cache and nothing else.
 */
#include "HighLevel/Scripting/AIScriptAPI_Cache.h"

namespace Veldra::EngineCore {

AIScriptAPI_Cache AIScriptAPI_Cache::oThePackage;

}  // namespace Veldra::EngineCore
