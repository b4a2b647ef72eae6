/*
 * Keeps each registered package pointer once, so registering it again changes nothing.
 */
#include "HighLevel/Scripting/ScriptAPI.h"

namespace Veldra::EngineCore {

bool ScriptAPI::RegisterPackage(ScriptAPIPackage* pPackage) { return aPackages.AddIfNotPresent(pPackage); }

}  // namespace Veldra::EngineCore
