/*
 * Defines the object package's one shared instance; its bindings live elsewhere.
 */
#include "HighLevel/Scripting/AIScriptAPI_Object.h"

namespace Veldra::EngineCore {

AIScriptAPI_Object AIScriptAPI_Object::oThePackage;

}  // namespace Veldra::EngineCore
