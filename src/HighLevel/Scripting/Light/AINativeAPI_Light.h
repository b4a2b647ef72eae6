#pragma once
// The native callbacks of the `light` package: each reads or changes a light object as its script
// twin does.

#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore::NativeLight {

#define VOX_NATIVE_CALLBACK(name) int name(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults)
VOX_NATIVE_CALLBACK(GetType);
VOX_NATIVE_CALLBACK(IsDynamic);
VOX_NATIVE_CALLBACK(IsActive);
VOX_NATIVE_CALLBACK(SetActive);
VOX_NATIVE_CALLBACK(SetColor);
VOX_NATIVE_CALLBACK(GetColor);
#undef VOX_NATIVE_CALLBACK

}  // namespace Veldra::EngineCore::NativeLight
