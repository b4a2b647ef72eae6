/*
 * Defines the single static package object that the class declares.
 */
#include "HighLevel/Scripting/AIScriptAPI_Session.h"

namespace Veldra::EngineCore {

AIScriptAPI_Session AIScriptAPI_Session::oThePackage;

}  // namespace Veldra::EngineCore
