#pragma once
// The native callbacks of the `video` package: each drives the kernel's camera capture as its script
// twin does.

#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore::NativeVideo {

#define VOX_NATIVE_CALLBACK(name) int name(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults)
VOX_NATIVE_CALLBACK(GetCaptureDeviceCount);
VOX_NATIVE_CALLBACK(GetCaptureDeviceNameAt);
VOX_NATIVE_CALLBACK(SetActiveCaptureDevice);
VOX_NATIVE_CALLBACK(StartCaptureToPixelMap);
VOX_NATIVE_CALLBACK(StopCapture);
VOX_NATIVE_CALLBACK(GetCaptureWidth);
VOX_NATIVE_CALLBACK(GetCaptureHeight);
VOX_NATIVE_CALLBACK(GetCaptureHorizontalFlip);
VOX_NATIVE_CALLBACK(SetCaptureWidth);
VOX_NATIVE_CALLBACK(SetCaptureHeight);
VOX_NATIVE_CALLBACK(SetCaptureRate);
VOX_NATIVE_CALLBACK(SetCaptureHorizontalFlip);
#undef VOX_NATIVE_CALLBACK

}  // namespace Veldra::EngineCore::NativeVideo
