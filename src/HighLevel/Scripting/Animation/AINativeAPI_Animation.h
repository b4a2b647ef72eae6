/*
 * Declares one free function per native callback of the package, all through a macro that spells
 * out the shared parameter list once: the argument count, the read-only argument array and the
 * result array to write. The macro is undefined again at the end, so no includer sees it.
 */
#pragma once
// The native callbacks of the `animation` package: each reads its plug-in values, calls the
// operation its script twin calls (AIScriptAPI_Animation_Operations.h) and writes its results.

#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore::NativeAnimation {

#define VOX_NATIVE_CALLBACK(name) int name(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults)
// The script table lists this function under two names, setCurrentClip and changeClip; here there
// is only one declaration.
VOX_NATIVE_CALLBACK(SetCurrentClip);
VOX_NATIVE_CALLBACK(GetCurrentClip);
VOX_NATIVE_CALLBACK(SetPlaybackSpeed);
VOX_NATIVE_CALLBACK(GetPlaybackSpeed);
VOX_NATIVE_CALLBACK(SetPlaybackLevel);
VOX_NATIVE_CALLBACK(GetPlaybackLevel);
VOX_NATIVE_CALLBACK(SetPlaybackKeyFrameBegin);
VOX_NATIVE_CALLBACK(GetPlaybackKeyFrameBegin);
VOX_NATIVE_CALLBACK(SetPlaybackKeyFrameEnd);
VOX_NATIVE_CALLBACK(GetPlaybackKeyFrameEnd);
VOX_NATIVE_CALLBACK(SetPlaybackMode);
VOX_NATIVE_CALLBACK(GetPlaybackMode);
VOX_NATIVE_CALLBACK(SetPlaybackCursor);
VOX_NATIVE_CALLBACK(GetPlaybackCursor);
VOX_NATIVE_CALLBACK(MatchPlaybackCursor);
VOX_NATIVE_CALLBACK(SetSkeletonScale);
VOX_NATIVE_CALLBACK(GetSkeletonScale);
VOX_NATIVE_CALLBACK(SetObjectChannel);
// The script twins of this, GetClipKeyFrameRangeMax and GetClipName take a clip number of the
// object's bank, not a layer.
VOX_NATIVE_CALLBACK(GetClipKeyFrameRangeMin);
VOX_NATIVE_CALLBACK(GetClipKeyFrameRangeMax);
VOX_NATIVE_CALLBACK(GetClipName);
VOX_NATIVE_CALLBACK(SetPlaybackIgnoreNotAnimatedChannels);
VOX_NATIVE_CALLBACK(GetPlaybackIgnoreNotAnimatedChannels);
VOX_NATIVE_CALLBACK(SetPlaybackIgnoreIfCursorOutOfRange);
VOX_NATIVE_CALLBACK(GetPlaybackIgnoreIfCursorOutOfRange);
#undef VOX_NATIVE_CALLBACK

}  // namespace Veldra::EngineCore::NativeAnimation
