/*
 * Defines the one network package object that the program shares.
 */
#include "HighLevel/Scripting/AIScriptAPI_Network.h"

namespace Veldra::EngineCore {

AIScriptAPI_Network AIScriptAPI_Network::oThePackage;

}  // namespace Veldra::EngineCore
