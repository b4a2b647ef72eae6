/*
 * Defines the static package object that the class declares.
 */
#include "HighLevel/Scripting/AIScriptAPI_User.h"

namespace Veldra::EngineCore {

AIScriptAPI_User AIScriptAPI_User::oThePackage;

}  // namespace Veldra::EngineCore
