#pragma once
// The native callbacks of the `log` package: each writes one line of its values to the engine's log,
// in the scripting category, as its script twin does.

#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore::NativeLog {

#define VOX_NATIVE_CALLBACK(name) int name(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults)
VOX_NATIVE_CALLBACK(Message);
VOX_NATIVE_CALLBACK(Warning);
VOX_NATIVE_CALLBACK(Error);
#undef VOX_NATIVE_CALLBACK

}  // namespace Veldra::EngineCore::NativeLog
