/*
 * Defines the static package object that the class declares.
 */
#include "HighLevel/Scripting/AIScriptAPI_System.h"

namespace Veldra::EngineCore {

AIScriptAPI_System AIScriptAPI_System::oThePackage;

}  // namespace Veldra::EngineCore
