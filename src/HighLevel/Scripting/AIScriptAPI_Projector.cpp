/*
 * Holds the storage of the projector package's static object, which lives until program exit.
 */
#include "HighLevel/Scripting/AIScriptAPI_Projector.h"

namespace Veldra::EngineCore {

AIScriptAPI_Projector AIScriptAPI_Projector::oThePackage;

}  // namespace Veldra::EngineCore
