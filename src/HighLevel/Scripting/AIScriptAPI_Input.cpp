/*
 * Gives the input package's static object its one definition, default-constructed without
 * arguments.
 */
#include "HighLevel/Scripting/AIScriptAPI_Input.h"

namespace Veldra::EngineCore {

AIScriptAPI_Input AIScriptAPI_Input::oThePackage;

}  // namespace Veldra::EngineCore
