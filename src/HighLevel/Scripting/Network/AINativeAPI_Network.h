#pragma once
// The native callbacks of the `network` package: each reads its plug-in values, calls the operation
// its script twin calls (AIScriptAPI_Network_Operations.h) and writes its results.

#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore::NativeNetwork {

#define VOX_NATIVE_CALLBACK(name) int name(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults)
VOX_NATIVE_CALLBACK(Authenticate);
VOX_NATIVE_CALLBACK(Disconnect);
VOX_NATIVE_CALLBACK(GetStatus);
VOX_NATIVE_CALLBACK(GetServerCount);
VOX_NATIVE_CALLBACK(GetServerNameAt);
VOX_NATIVE_CALLBACK(SetCurrentServer);
VOX_NATIVE_CALLBACK(GetCurrentServer);
VOX_NATIVE_CALLBACK(CreateServer);
VOX_NATIVE_CALLBACK(SearchForServers);
#undef VOX_NATIVE_CALLBACK

}  // namespace Veldra::EngineCore::NativeNetwork
