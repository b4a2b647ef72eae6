/*
 * Defines the static `xml` package object that the class declares.
 */
#include "HighLevel/Scripting/AIScriptAPI_XML.h"

namespace Veldra::EngineCore {

AIScriptAPI_XML AIScriptAPI_XML::oThePackage;

}  // namespace Veldra::EngineCore
