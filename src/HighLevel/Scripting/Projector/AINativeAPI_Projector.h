#pragma once
// The native callbacks of the `projector` package: a projector object's colour, opacity, field of
// view, clip distances, map and map movie. Each adapts the operation its script twin uses
// (AIScriptAPI_Projector_Operations.h); an object that is no projector changes nothing and reads as
// zeros.

#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore::NativeProjector {

#define VOX_NATIVE_CALLBACK(name) int name(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults)
VOX_NATIVE_CALLBACK(SetColor);
VOX_NATIVE_CALLBACK(GetColor);
VOX_NATIVE_CALLBACK(SetOpacity);
VOX_NATIVE_CALLBACK(GetOpacity);
VOX_NATIVE_CALLBACK(SetFieldOfView);
VOX_NATIVE_CALLBACK(GetFieldOfView);
VOX_NATIVE_CALLBACK(SetMinClipDistance);
VOX_NATIVE_CALLBACK(GetMinClipDistance);
VOX_NATIVE_CALLBACK(SetMaxClipDistance);
VOX_NATIVE_CALLBACK(GetMaxClipDistance);
VOX_NATIVE_CALLBACK(SetMap);
VOX_NATIVE_CALLBACK(PlayMapMovie);
VOX_NATIVE_CALLBACK(PauseMapMovie);
VOX_NATIVE_CALLBACK(StopMapMovie);
#undef VOX_NATIVE_CALLBACK

}  // namespace Veldra::EngineCore::NativeProjector
