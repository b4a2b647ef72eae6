/*
 * Holds the light package's static object, defined once here so that linking succeeds.
 */
#include "HighLevel/Scripting/AIScriptAPI_Light.h"

namespace Veldra::EngineCore {

AIScriptAPI_Light AIScriptAPI_Light::oThePackage;

}  // namespace Veldra::EngineCore
