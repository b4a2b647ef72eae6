/*
 * Defines the one microphone package object that the program shares.
 */
#include "HighLevel/Scripting/AIScriptAPI_Microphone.h"

namespace Veldra::EngineCore {

AIScriptAPI_Microphone AIScriptAPI_Microphone::oThePackage;

}  // namespace Veldra::EngineCore
