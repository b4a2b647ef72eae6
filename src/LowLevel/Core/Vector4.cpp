/*
 * Writes the four components to the log as one message.
 */
#include "LowLevel/Core/Vector4.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore {

void Vector4::DebugPrint() const { Log::MessageF(1, "%f %f %f %f", x, y, z, w); }

}  // namespace Veldra::EngineCore
