#include "HighLevel/Scripting/ScriptAPI.h"

namespace Veldra::EngineCore {

bool ScriptAPI::RegisterPackage(ScriptAPIPackage const* pPackage) {
  if (!pPackage || aPackages.Search(pPackage)) return false;
  return aPackages.Add(pPackage) != Array<ScriptAPIPackage const*>::kInvalidIndex;
}

}  // namespace Veldra::EngineCore
