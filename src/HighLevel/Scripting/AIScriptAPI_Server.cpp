/*
 * Defines the single static package object that the class declares.
 */
#include "HighLevel/Scripting/AIScriptAPI_Server.h"

namespace Veldra::EngineCore {

AIScriptAPI_Server AIScriptAPI_Server::oThePackage;

}  // namespace Veldra::EngineCore
