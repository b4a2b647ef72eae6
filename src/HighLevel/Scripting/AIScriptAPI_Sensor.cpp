#include "HighLevel/Scripting/AIScriptAPI_Sensor.h"

namespace Veldra::EngineCore {

AIScriptAPI_Sensor AIScriptAPI_Sensor::oThePackage;

}  // namespace Veldra::EngineCore
