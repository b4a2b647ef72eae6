/*
 * Defines the one navigation package object that the program shares.
 */
#include "HighLevel/Scripting/AIScriptAPI_Navigation.h"

namespace Veldra::EngineCore {

AIScriptAPI_Navigation AIScriptAPI_Navigation::oThePackage;

}  // namespace Veldra::EngineCore
