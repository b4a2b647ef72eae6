#pragma once
// The native callbacks of the `music` package: a scene's music player cross-fades to a music of the
// scene's list or to a music resource by name, fades out, ramps its volume and tells how far the
// music has played. Each adapts the operation its script twin uses (AIScriptAPI_Music_Operations.h).
// The deprecated script functions pause, enableSpectrumAnalyzer and getSpectrumLevel have no slot.

#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore::NativeMusic {

#define VOX_NATIVE_CALLBACK(name) int name(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults)
VOX_NATIVE_CALLBACK(Play);
VOX_NATIVE_CALLBACK(Stop);
VOX_NATIVE_CALLBACK(SetVolume);
VOX_NATIVE_CALLBACK(GetPlaybackProgress);
VOX_NATIVE_CALLBACK(PlayAdditional);
#undef VOX_NATIVE_CALLBACK

}  // namespace Veldra::EngineCore::NativeMusic
