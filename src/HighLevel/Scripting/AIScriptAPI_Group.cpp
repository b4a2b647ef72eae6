/*
 * Defines the static package object of AIScriptAPI_Group and nothing else.
 */
#include "HighLevel/Scripting/AIScriptAPI_Group.h"

namespace Veldra::EngineCore {

AIScriptAPI_Group AIScriptAPI_Group::oThePackage;

}  // namespace Veldra::EngineCore
