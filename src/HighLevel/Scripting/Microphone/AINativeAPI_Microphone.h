#pragma once
// The native callbacks of the `microphone` package: the kernel's sound device captures, analyses and
// records the microphone, and the current user's diffusion list names who hears it. Each adapts the
// operation its script twin uses (AIScriptAPI_Microphone_Operations.h); without a current user the
// list setters do nothing and its getters answer false, 0 or nil.

#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore::NativeMicrophone {

#define VOX_NATIVE_CALLBACK(name) int name(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults)
VOX_NATIVE_CALLBACK(SetRate);
VOX_NATIVE_CALLBACK(Enable);
VOX_NATIVE_CALLBACK(GetActivityLevel);
VOX_NATIVE_CALLBACK(EnableSpectrumAnalyzer);
VOX_NATIVE_CALLBACK(SetSpectrumWidth);
VOX_NATIVE_CALLBACK(GetSpectrumWidth);
VOX_NATIVE_CALLBACK(GetSpectrumLevels);
VOX_NATIVE_CALLBACK(SetRecordingQuality);
VOX_NATIVE_CALLBACK(StartRecordingAsMusic);
// Also the stopDiffusion slot: both end whichever recording runs.
VOX_NATIVE_CALLBACK(StopRecording);
VOX_NATIVE_CALLBACK(StartDiffusion);
VOX_NATIVE_CALLBACK(AddUserToDiffusionList);
VOX_NATIVE_CALLBACK(RemoveUserFromDiffusionList);
VOX_NATIVE_CALLBACK(IsUserInDiffusionList);
VOX_NATIVE_CALLBACK(EmptyDiffusionList);
VOX_NATIVE_CALLBACK(GetDiffusionListUserCount);
VOX_NATIVE_CALLBACK(GetDiffusionListUserIDAt);
#undef VOX_NATIVE_CALLBACK

}  // namespace Veldra::EngineCore::NativeMicrophone
