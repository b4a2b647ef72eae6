/*
 * Defines the static package object that the class declares.
 */
#include "HighLevel/Scripting/AIScriptAPI_Table.h"

namespace Veldra::EngineCore {

AIScriptAPI_Table AIScriptAPI_Table::oThePackage;

}  // namespace Veldra::EngineCore
