/*
 * Defines the static package object of AIScriptAPI_Dynamics and nothing else.
 */
#include "HighLevel/Scripting/AIScriptAPI_Dynamics.h"

namespace Veldra::EngineCore {

AIScriptAPI_Dynamics AIScriptAPI_Dynamics::oThePackage;

}  // namespace Veldra::EngineCore
