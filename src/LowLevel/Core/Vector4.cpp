#include "LowLevel/Core/Vector4.h"

namespace Veldra::EngineCore {

// LOG-SEAM: becomes Log::MessageF (category, format, ...) once the log is part of the build.
static void LogMessageF(unsigned char category, char const* format, ...) {}

void Vector4::DebugPrint() const { LogMessageF(1, "%f %f %f %f", x, y, z, w); }

}  // namespace Veldra::EngineCore
