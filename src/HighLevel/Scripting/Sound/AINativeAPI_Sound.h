#pragma once
// The native callbacks of the `sound` package: each calls the object's sound controller as its script
// twin does. The two getters of the spatialization values have no callback.

#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore::NativeSound {

#define VOX_NATIVE_CALLBACK(name) int name(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults)
VOX_NATIVE_CALLBACK(Play);
VOX_NATIVE_CALLBACK(Pause);
VOX_NATIVE_CALLBACK(Resume);
VOX_NATIVE_CALLBACK(Stop);
VOX_NATIVE_CALLBACK(SetVolume);
VOX_NATIVE_CALLBACK(SetPitch);
VOX_NATIVE_CALLBACK(IsPlaying);
VOX_NATIVE_CALLBACK(IsPaused);
VOX_NATIVE_CALLBACK(GetPlaybackProgress);
VOX_NATIVE_CALLBACK(SetPlaybackProgress);
VOX_NATIVE_CALLBACK(GetName);
VOX_NATIVE_CALLBACK(EnableSpatialization);
VOX_NATIVE_CALLBACK(IsSpatializationEnabled);
VOX_NATIVE_CALLBACK(SetSpatializationRolloffFactor);
VOX_NATIVE_CALLBACK(SetSpatializationReferenceDistance);
#undef VOX_NATIVE_CALLBACK

}  // namespace Veldra::EngineCore::NativeSound
