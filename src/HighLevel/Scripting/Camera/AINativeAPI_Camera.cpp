// The native callbacks of the `camera` package.

#include "HighLevel/Scripting/Camera/AINativeAPI_Camera.h"

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Camera/AIScriptAPI_Camera.h"
#include "HighLevel/Scripting/ScriptBinding.h"

namespace Veldra::EngineCore::NativeCamera {

namespace {

using VoxX::AIVariable;
using Camera = ObjectCameraAttributes;

// The camera is argument 0 of every callback here. The cast relies on asking for the object kind,
// and the result can be null, so each caller tests it before use.
Camera* ReadCamera(NativeArguments const& oArguments) {
  return CameraOperations::GetCamera(static_cast<Object*>(oArguments.GetHandle(0, Handle::kKindObject)));
}

// The coordinates follow the camera, hence arguments 1 to 3; a callback with more to read goes on
// at 4.
Vector3 ReadPoint(NativeArguments const& oArguments) {
  return Vector3(oArguments.GetFloat(1), oArguments.GetFloat(2), oArguments.GetFloat(3));
}

// Needs room for three results, and returns that count so that a callback can end with it.
int WriteVector(AIVariable* pResults, Vector3 const& v) {
  pResults[0].SetNumberValue(v.x);
  pResults[1].SetNumberValue(v.y);
  pResults[2].SetNumberValue(v.z);
  return 3;
}

// The setter is a template argument, so each plain setting below is one line naming its member
// function. The float is handed over as given: a setting that needs a conversion, such as the
// field of view, cannot use this.
template <void (Camera::*Set)(float)>
int SetValue(int iArgumentCount, AIVariable const* pArguments) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  // Without a camera the call is silently ignored, and the value is not even read.
  if (Camera* pCamera = ReadCamera(oArguments)) (pCamera->*Set)(oArguments.GetFloat(1));
  return 0;
}

// The reading counterpart of SetValue. A result is written with or without a camera, so the
// returned 1 holds in both cases; fFallback is for settings whose answer without a camera should
// not be 0.
template <float (Camera::*Get)() const>
int GetValue(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults, float fFallback = 0.0f) {
  Camera* pCamera = ReadCamera(NativeArguments(iArgumentCount, pArguments));
  pResults[0].SetNumberValue(pCamera ? (pCamera->*Get)() : fFallback);
  return 1;
}

}  // namespace

// The angle conversions of the script twin, so that both sides read back the same degrees.
int SetFieldOfView(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  // Plug-ins speak degrees and the camera stores radians: 90 becomes about 1.5708.
  if (Camera* pCamera = ReadCamera(oArguments)) pCamera->SetFov(oArguments.GetFloat(1) * ScriptBinding::kDegreesToRadians);
  return 0;
}

int GetFieldOfView(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  Camera* pCamera = ReadCamera(NativeArguments(iArgumentCount, pArguments));
  // The reverse conversion, so about 1.5708 reads as 90 again, give or take float rounding. This
  // is also why GetValue, which converts nothing, is not used.
  pResults[0].SetNumberValue(pCamera ? pCamera->GetFov() * ScriptBinding::kRadiansToDegrees : 0.0f);
  return 1;
}

int GetAspectRatioScale(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  // The fallback is 1, the scale that changes nothing, where the other getters answer 0.
  return GetValue<&Camera::GetAspect>(iArgumentCount, pArguments, pResults, 1.0f);
}

int ProjectPoint(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  Camera* pCamera = ReadCamera(oArguments);
  // Three numbers are written in either case, zeros without a camera, so a plug-in can read all
  // three results unconditionally.
  return WriteVector(pResults, pCamera ? CameraOperations::ProjectPoint(*pCamera, ReadPoint(oArguments)) : Vector3(0.0f));
}

int UnprojectPoint(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  Camera* pCamera = ReadCamera(oArguments);
  // Same arguments and same zero answer as ProjectPoint, with the opposite operation.
  return WriteVector(pResults, pCamera ? CameraOperations::UnprojectPoint(*pCamera, ReadPoint(oArguments)) : Vector3(0.0f));
}

int IsPointInFrustum(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  Camera* pCamera = ReadCamera(oArguments);
  // The test for a camera comes first and cuts the expression short, so the pointer is never
  // followed when null; the answer is then false.
  pResults[0].SetBooleanValue(pCamera && CameraOperations::IsPointInFrustum(*pCamera, ReadPoint(oArguments)));
  return 1;
}

int IsSphereInFrustum(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  NativeArguments const oArguments(iArgumentCount, pArguments);
  Camera* pCamera = ReadCamera(oArguments);
  // The radius comes after the point: (camera, 0, 0, 10, 2) tests a sphere of radius 2 around (0,
  // 0, 10). Without a camera the answer is false.
  pResults[0].SetBooleanValue(pCamera &&
                              CameraOperations::IsSphereInFrustum(*pCamera, ReadPoint(oArguments), oArguments.GetFloat(4)));
  return 1;
}

// The plain settings ------------------------------------------------------------------------------------

int SetMinViewDistance(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  // The two view distances are set by separate calls, each paired with the other's old value. To
  // move a range from 1-100 to 200-1000, set the maximum first; otherwise the minimum of 200
  // stands for a while above a maximum of 100.
  return SetValue<&Camera::SetClipMin>(iArgumentCount, pArguments);
}

int GetMinViewDistance(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  return GetValue<&Camera::GetClipMin>(iArgumentCount, pArguments, pResults);
}

int SetMaxViewDistance(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  // Not compared with the minimum here; the value goes to the camera as given.
  return SetValue<&Camera::SetClipMax>(iArgumentCount, pArguments);
}

int GetMaxViewDistance(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  return GetValue<&Camera::GetClipMax>(iArgumentCount, pArguments, pResults);
}

int SetAspectRatioScale(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  // Its getter stands apart, further up, because of its fallback of 1.
  return SetValue<&Camera::SetAspect>(iArgumentCount, pArguments);
}

int SetMotionBlurFactor(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  // What plug-ins call a factor is an amount on the camera, here and for the velocity blur, depth
  // blur and distortion.
  return SetValue<&Camera::SetMotionBlurAmount>(iArgumentCount, pArguments);
}

int GetMotionBlurFactor(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  // A 0 can mean no blur or no camera; the getters below share this.
  return GetValue<&Camera::GetMotionBlurAmount>(iArgumentCount, pArguments, pResults);
}

int SetVelocityBlurFactor(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  return SetValue<&Camera::SetVelocityBlurAmount>(iArgumentCount, pArguments);
}

int GetVelocityBlurFactor(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  return GetValue<&Camera::GetVelocityBlurAmount>(iArgumentCount, pArguments, pResults);
}

int SetDepthBlurFactor(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  return SetValue<&Camera::SetDepthBlurAmount>(iArgumentCount, pArguments);
}

int GetDepthBlurFactor(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  return GetValue<&Camera::GetDepthBlurAmount>(iArgumentCount, pArguments, pResults);
}

int SetDepthBlurFocusRangeMin(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  // The focus range is set one end at a time, like the view distances, so the order of the calls
  // matters in the same way when the whole range moves.
  return SetValue<&Camera::SetDepthBlurFocusMin>(iArgumentCount, pArguments);
}

int GetDepthBlurFocusRangeMin(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  return GetValue<&Camera::GetDepthBlurFocusMin>(iArgumentCount, pArguments, pResults);
}

int SetDepthBlurFocusRangeMax(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  return SetValue<&Camera::SetDepthBlurFocusMax>(iArgumentCount, pArguments);
}

int GetDepthBlurFocusRangeMax(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  // Reads the far end alone; a plug-in that wants the range makes two calls.
  return GetValue<&Camera::GetDepthBlurFocusMax>(iArgumentCount, pArguments, pResults);
}

int SetDistortionFactor(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  // The distortion is spread over four separate settings: factor, amplitude, frequency and tiling.
  // Setting one leaves the call for the others to the plug-in.
  return SetValue<&Camera::SetDistortionAmount>(iArgumentCount, pArguments);
}

int GetDistortionFactor(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  return GetValue<&Camera::GetDistortionAmount>(iArgumentCount, pArguments, pResults);
}

int SetDistortionAmplitude(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  return SetValue<&Camera::SetDistortionAmplitude>(iArgumentCount, pArguments);
}

int GetDistortionAmplitude(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  return GetValue<&Camera::GetDistortionAmplitude>(iArgumentCount, pArguments, pResults);
}

int SetDistortionFrequency(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  return SetValue<&Camera::SetDistortionFrequency>(iArgumentCount, pArguments);
}

int GetDistortionFrequency(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  return GetValue<&Camera::GetDistortionFrequency>(iArgumentCount, pArguments, pResults);
}

int SetDistortionTiling(int iArgumentCount, AIVariable const* pArguments, AIVariable*) {
  // The value stays a float, so a fractional tiling such as 1.5 reaches the camera unrounded.
  return SetValue<&Camera::SetDistortionTiling>(iArgumentCount, pArguments);
}

int GetDistortionTiling(int iArgumentCount, AIVariable const* pArguments, AIVariable* pResults) {
  return GetValue<&Camera::GetDistortionTiling>(iArgumentCount, pArguments, pResults);
}

}  // namespace Veldra::EngineCore::NativeCamera
