/*
 * Declares the callbacks through which plug-ins reach the engine's math, all with one signature. A
 * callback reads its arguments by position from pArguments, writes its results from pResults[0] on
 * and returns how many it wrote. That is 1 for a scalar, 3 for a vector or an intersection, and 0
 * for ResetRandomSeed, so pResults needs room for three values.
 */
#pragma once
// The native callbacks of the `math` package: the script twins' operations, read from and written to
// plug-in values.

#include "VoxX/VoxXSDK.h"

namespace Veldra::EngineCore::NativeMath {

#define VOX_NATIVE_CALLBACK(name) int name(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults)
VOX_NATIVE_CALLBACK(Clamp);
VOX_NATIVE_CALLBACK(Interpolate);
VOX_NATIVE_CALLBACK(Sin);
VOX_NATIVE_CALLBACK(Cos);
VOX_NATIVE_CALLBACK(Tan);
VOX_NATIVE_CALLBACK(ASin);
VOX_NATIVE_CALLBACK(ACos);
VOX_NATIVE_CALLBACK(ATan);
VOX_NATIVE_CALLBACK(ATan2);
VOX_NATIVE_CALLBACK(Min);
VOX_NATIVE_CALLBACK(Max);
VOX_NATIVE_CALLBACK(Sqrt);
VOX_NATIVE_CALLBACK(ResetRandomSeed);
VOX_NATIVE_CALLBACK(Random);
VOX_NATIVE_CALLBACK(GaussianRandom);
VOX_NATIVE_CALLBACK(Pow);
VOX_NATIVE_CALLBACK(Floor);
VOX_NATIVE_CALLBACK(Trunc);
VOX_NATIVE_CALLBACK(RoundToNearestInteger);
// Answers 2 for 0, where the script function answers 1.
VOX_NATIVE_CALLBACK(RoundToNearestPowerOfTwo);
VOX_NATIVE_CALLBACK(Ceil);
VOX_NATIVE_CALLBACK(Abs);
VOX_NATIVE_CALLBACK(Mod);
VOX_NATIVE_CALLBACK(Log);
VOX_NATIVE_CALLBACK(Log10);
VOX_NATIVE_CALLBACK(EvaluateBSpline);
VOX_NATIVE_CALLBACK(EvaluateBezier);
VOX_NATIVE_CALLBACK(EvaluateCatmullRom);
// The three intersections take the ray first, as origin, direction and length, then the shape; a
// miss gives three nils.
VOX_NATIVE_CALLBACK(ComputeRayPlaneIntersection);
VOX_NATIVE_CALLBACK(ComputeRaySphereIntersection);
VOX_NATIVE_CALLBACK(ComputeRayAABoxIntersection);
VOX_NATIVE_CALLBACK(VectorAdd);
VOX_NATIVE_CALLBACK(VectorSubtract);
VOX_NATIVE_CALLBACK(VectorDotProduct);
VOX_NATIVE_CALLBACK(VectorCrossProduct);
VOX_NATIVE_CALLBACK(VectorNormalize);
VOX_NATIVE_CALLBACK(VectorLength);
VOX_NATIVE_CALLBACK(VectorScale);
VOX_NATIVE_CALLBACK(VectorInterpolate);
VOX_NATIVE_CALLBACK(VectorReflect);
VOX_NATIVE_CALLBACK(VectorSetLength);
#undef VOX_NATIVE_CALLBACK

}  // namespace Veldra::EngineCore::NativeMath
