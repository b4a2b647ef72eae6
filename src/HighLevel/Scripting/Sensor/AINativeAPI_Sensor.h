#pragma once
// The native callbacks of the `sensor` package: each reads its plug-in values, calls the operation its
// script twin calls (AIScriptAPI_Sensor_Operations.h) and writes its results.

#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore::NativeSensor {

#define VOX_NATIVE_CALLBACK(name) int name(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults)
VOX_NATIVE_CALLBACK(GetCount);
VOX_NATIVE_CALLBACK(SetActiveAt);
VOX_NATIVE_CALLBACK(IsActiveAt);
VOX_NATIVE_CALLBACK(SetAllActive);
VOX_NATIVE_CALLBACK(RemoveAll);
VOX_NATIVE_CALLBACK(RemoveAt);
VOX_NATIVE_CALLBACK(Add);
VOX_NATIVE_CALLBACK(GetIDAt);
VOX_NATIVE_CALLBACK(SetIDAt);
VOX_NATIVE_CALLBACK(GetShapeTypeAt);
VOX_NATIVE_CALLBACK(SetSphereCenterAt);
VOX_NATIVE_CALLBACK(SetSphereRadiusAt);
VOX_NATIVE_CALLBACK(GetSphereCenterAt);
VOX_NATIVE_CALLBACK(GetSphereRadiusAt);
VOX_NATIVE_CALLBACK(SetBoxCenterAt);
VOX_NATIVE_CALLBACK(SetBoxSizeAt);
VOX_NATIVE_CALLBACK(GetBoxCenterAt);
VOX_NATIVE_CALLBACK(GetBoxSizeAt);
#undef VOX_NATIVE_CALLBACK

}  // namespace Veldra::EngineCore::NativeSensor
