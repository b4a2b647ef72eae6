#pragma once
// The native callbacks of the `server` and `session` packages: each reads its plug-in values, calls
// the operation its script twin calls (AIScriptAPI_Network_Operations.h) and writes its results.

#include "VoxX/VoxXValue.h"

#define VOX_NATIVE_CALLBACK(name) int name(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults)

namespace Veldra::EngineCore::NativeServer {

VOX_NATIVE_CALLBACK(GetStatus);
VOX_NATIVE_CALLBACK(GetName);
VOX_NATIVE_CALLBACK(GetCurrentPingDelay);
VOX_NATIVE_CALLBACK(GetAveragePingDelay);
VOX_NATIVE_CALLBACK(GetSessionCount);
VOX_NATIVE_CALLBACK(GetSessionNameAt);
VOX_NATIVE_CALLBACK(GetSessionUserCountAt);
VOX_NATIVE_CALLBACK(SetCurrentSession);
VOX_NATIVE_CALLBACK(GetCurrentSession);
VOX_NATIVE_CALLBACK(SendEvent);

}  // namespace Veldra::EngineCore::NativeServer

namespace Veldra::EngineCore::NativeSession {

VOX_NATIVE_CALLBACK(GetStatus);
VOX_NATIVE_CALLBACK(GetName);

}  // namespace Veldra::EngineCore::NativeSession

#undef VOX_NATIVE_CALLBACK
