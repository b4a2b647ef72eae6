/*
 * Defines the single static package object that the class declares.
 */
#include "HighLevel/Scripting/AIScriptAPI_Shape.h"

namespace Veldra::EngineCore {

AIScriptAPI_Shape AIScriptAPI_Shape::oThePackage;

}  // namespace Veldra::EngineCore
