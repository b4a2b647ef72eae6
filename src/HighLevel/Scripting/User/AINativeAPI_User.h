#pragma once
// The native callbacks of the `user` package: each queries a game user, sends it events or sets its
// local sound source as its script twin does. The AI model queries and the old main camera and
// object records have no callback.

#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore::NativeUser {

#define VOX_NATIVE_CALLBACK(name) int name(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults)
VOX_NATIVE_CALLBACK(GetSceneName);
VOX_NATIVE_CALLBACK(IsLocal);
VOX_NATIVE_CALLBACK(GetID);
VOX_NATIVE_CALLBACK(SendEvent);
VOX_NATIVE_CALLBACK(PostEvent);
VOX_NATIVE_CALLBACK(SetLocalSoundSourceObject);
VOX_NATIVE_CALLBACK(GetLocalSoundSourceObject);
VOX_NATIVE_CALLBACK(SetLocalSoundSourceRolloffFactor);
VOX_NATIVE_CALLBACK(GetLocalSoundSourceRolloffFactor);
VOX_NATIVE_CALLBACK(SetLocalSoundSourceReferenceDistance);
VOX_NATIVE_CALLBACK(GetLocalSoundSourceReferenceDistance);
#undef VOX_NATIVE_CALLBACK

}  // namespace Veldra::EngineCore::NativeUser
