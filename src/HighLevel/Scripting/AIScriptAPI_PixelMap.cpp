/*
 * Gives the pixel map package's static object its single, default-initialized definition.
 */
#include "HighLevel/Scripting/AIScriptAPI_PixelMap.h"

namespace Veldra::EngineCore {

AIScriptAPI_PixelMap AIScriptAPI_PixelMap::oThePackage;

}  // namespace Veldra::EngineCore
