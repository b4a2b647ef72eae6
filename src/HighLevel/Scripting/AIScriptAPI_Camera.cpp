/*
 * Defines the static package object of AIScriptAPI_Camera and nothing else.
 */
#include "HighLevel/Scripting/AIScriptAPI_Camera.h"

namespace Veldra::EngineCore {

AIScriptAPI_Camera AIScriptAPI_Camera::oThePackage;

}  // namespace Veldra::EngineCore
