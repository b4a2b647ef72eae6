#pragma once
// The native callbacks of the `input` package: each drives the kernel's input device for a local
// user as its script twin does. The deprecated event mapping has no callback.

#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore::NativeInput {

#define VOX_NATIVE_CALLBACK(name) int name(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults)
VOX_NATIVE_CALLBACK(SetJoypadVibrationsMagnitude);
VOX_NATIVE_CALLBACK(GetJoypadType);
VOX_NATIVE_CALLBACK(EnableJoypadMotionSensors);
VOX_NATIVE_CALLBACK(EnableJoypadIRMotionSensors);
VOX_NATIVE_CALLBACK(EnableMultiTouch);
VOX_NATIVE_CALLBACK(EnableVirtualMouse);
VOX_NATIVE_CALLBACK(SetVirtualMousePosition);
VOX_NATIVE_CALLBACK(SetVirtualMouseButtonDown);
#undef VOX_NATIVE_CALLBACK

}  // namespace Veldra::EngineCore::NativeInput
