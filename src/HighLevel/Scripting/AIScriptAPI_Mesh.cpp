#include "HighLevel/Scripting/AIScriptAPI_Mesh.h"

namespace Veldra::EngineCore {

AIScriptAPI_Mesh AIScriptAPI_Mesh::oThePackage;

}  // namespace Veldra::EngineCore
