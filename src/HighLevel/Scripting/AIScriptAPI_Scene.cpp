/*
 * Defines the scene package's static object; a second definition elsewhere would break linking.
 */
#include "HighLevel/Scripting/AIScriptAPI_Scene.h"

namespace Veldra::EngineCore {

AIScriptAPI_Scene AIScriptAPI_Scene::oThePackage;

}  // namespace Veldra::EngineCore
