#pragma once
// The native callbacks of the `navigation` package: each reads its plug-in values, calls the
// operation its script twin calls (AIScriptAPI_Navigation_Operations.h) and writes its results.

#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore::NativeNavigation {

#define VOX_NATIVE_CALLBACK(name) int name(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults)
VOX_NATIVE_CALLBACK(SetTargetNode);
VOX_NATIVE_CALLBACK(SetAcceleration);
VOX_NATIVE_CALLBACK(GetAcceleration);
VOX_NATIVE_CALLBACK(SetSpeedLimit);
VOX_NATIVE_CALLBACK(GetSpeedLimit);
VOX_NATIVE_CALLBACK(SetHeightOffset);
VOX_NATIVE_CALLBACK(GetHeightOffset);
VOX_NATIVE_CALLBACK(GetNode);
VOX_NATIVE_CALLBACK(GetTargetNode);
VOX_NATIVE_CALLBACK(GetTargetNodeDistance);
VOX_NATIVE_CALLBACK(GetSpeed);
VOX_NATIVE_CALLBACK(GetVelocity);
VOX_NATIVE_CALLBACK(SetRandomTargetNode);
VOX_NATIVE_CALLBACK(SetNearestTargetNode);
VOX_NATIVE_CALLBACK(SetNearestNode);
VOX_NATIVE_CALLBACK(SetPathMaxLength);
VOX_NATIVE_CALLBACK(GetPathMaxLength);
VOX_NATIVE_CALLBACK(GetPathNodeCount);
VOX_NATIVE_CALLBACK(EnableNodesInBox);
VOX_NATIVE_CALLBACK(EnableNode);
VOX_NATIVE_CALLBACK(GetNodeTranslation);
VOX_NATIVE_CALLBACK(IsNodeOnBorder);
VOX_NATIVE_CALLBACK(IsNodeEnabled);
#undef VOX_NATIVE_CALLBACK

}  // namespace Veldra::EngineCore::NativeNavigation
