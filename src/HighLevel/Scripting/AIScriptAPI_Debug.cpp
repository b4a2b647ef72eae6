/*
 * Defines the static package object of AIScriptAPI_Debug and nothing else.
 */
#include "HighLevel/Scripting/AIScriptAPI_Debug.h"

namespace Veldra::EngineCore {

AIScriptAPI_Debug AIScriptAPI_Debug::oThePackage;

}  // namespace Veldra::EngineCore
