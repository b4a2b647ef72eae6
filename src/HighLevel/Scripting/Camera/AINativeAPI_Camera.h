/*
 * Declares thirty callbacks with one common signature: an argument count, a read-only argument
 * array and a result array in, an int out. They match the script package's function table name for
 * name, apart from the case of the first letter, and in the same order, so a change to one list
 * needs the same change in the other. Setters and getters come in pairs over one stored value. The
 * four questions between them rest on CameraOperations, which the script functions use too, so
 * both sides answer alike.
 */
#pragma once
// The native callbacks of the `camera` package: the optics and post effects of camera objects, and
// the projection questions asked of the camera as the current view shows it. An object that is no
// camera gives 0 (1 for the aspect scale), three zeros or false, and its setters do nothing.

#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore::NativeCamera {

// The angle is in degrees for the caller, while the camera attributes hold radians. The script
// twin turns 90 into about 1.5708 on the way in, and its getter applies the inverse factor.
int SetFieldOfView(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetFieldOfView(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetMinViewDistance(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetMinViewDistance(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetMaxViewDistance(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetMaxViewDistance(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// Gives x, y and z in the view as the user sees it, with the viewport's rotation already undone.
// UnprojectPoint expects its point in those same coordinates.
int ProjectPoint(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int UnprojectPoint(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int IsPointInFrustum(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// Takes a radius after the three coordinates. It can be true where IsPointInFrustum is false for
// the same centre, since a sphere across the frustum's edge counts.
int IsSphereInFrustum(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetAspectRatioScale(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
// The fallback is 1 because this is a scale: multiplying by it changes nothing, where 0 would wipe
// the value out.
int GetAspectRatioScale(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetMotionBlurFactor(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetMotionBlurFactor(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetVelocityBlurFactor(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetVelocityBlurFactor(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetDepthBlurFactor(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetDepthBlurFactor(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetDepthBlurFocusRangeMin(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetDepthBlurFocusRangeMin(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetDepthBlurFocusRangeMax(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetDepthBlurFocusRangeMax(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetDistortionFactor(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetDistortionFactor(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetDistortionAmplitude(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetDistortionAmplitude(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetDistortionFrequency(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetDistortionFrequency(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int SetDistortionTiling(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);
int GetDistortionTiling(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults);

}  // namespace Veldra::EngineCore::NativeCamera
