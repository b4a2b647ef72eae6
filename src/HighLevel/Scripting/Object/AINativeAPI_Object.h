#pragma once
// The native callbacks of the `object` package: each reads its plug-in values, calls the operation
// its script twin calls (AIScriptAPI_Object_Operations.h) and writes its results.

#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore {

class MessageManager;

namespace NativeObject {

#define VOX_NATIVE_CALLBACK(name) int name(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults)
VOX_NATIVE_CALLBACK(GetHashCode);
VOX_NATIVE_CALLBACK(IsEqualTo);
VOX_NATIVE_CALLBACK(IsKindOf);
VOX_NATIVE_CALLBACK(HasController);
VOX_NATIVE_CALLBACK(GetScene);
VOX_NATIVE_CALLBACK(GetParent);
VOX_NATIVE_CALLBACK(SetParent);
VOX_NATIVE_CALLBACK(GetModelName);
VOX_NATIVE_CALLBACK(EnableDistanceClipping);
VOX_NATIVE_CALLBACK(SetDistanceClippingThresholds);
VOX_NATIVE_CALLBACK(SetDistanceClippingFadeTime);
VOX_NATIVE_CALLBACK(SetCanBeReflected);
VOX_NATIVE_CALLBACK(SetCanBeRefracted);
VOX_NATIVE_CALLBACK(CanBeReflected);
VOX_NATIVE_CALLBACK(CanBeRefracted);
VOX_NATIVE_CALLBACK(SendEvent);
VOX_NATIVE_CALLBACK(PostEvent);
VOX_NATIVE_CALLBACK(SetTransformOption);
VOX_NATIVE_CALLBACK(GetTransformOption);
VOX_NATIVE_CALLBACK(GetTranslation);
VOX_NATIVE_CALLBACK(GetRotation);
VOX_NATIVE_CALLBACK(GetScale);
VOX_NATIVE_CALLBACK(GetDirection);
VOX_NATIVE_CALLBACK(GetXAxis);
VOX_NATIVE_CALLBACK(GetYAxis);
VOX_NATIVE_CALLBACK(GetZAxis);
VOX_NATIVE_CALLBACK(ResetTranslation);
VOX_NATIVE_CALLBACK(MatchTranslation);
VOX_NATIVE_CALLBACK(SetTranslation);
VOX_NATIVE_CALLBACK(Translate);
VOX_NATIVE_CALLBACK(TranslateTo);
VOX_NATIVE_CALLBACK(ResetRotation);
VOX_NATIVE_CALLBACK(MatchRotation);
VOX_NATIVE_CALLBACK(SetRotation);
VOX_NATIVE_CALLBACK(SetRotationYPR);
VOX_NATIVE_CALLBACK(SetRotationAxisAngle);
VOX_NATIVE_CALLBACK(Rotate);
VOX_NATIVE_CALLBACK(RotateYPR);
VOX_NATIVE_CALLBACK(RotateAxisAngle);
VOX_NATIVE_CALLBACK(RotateTo);
VOX_NATIVE_CALLBACK(RotateToYPR);
VOX_NATIVE_CALLBACK(RotateToAxisAngle);
VOX_NATIVE_CALLBACK(RotateAround);
VOX_NATIVE_CALLBACK(LookAt);
VOX_NATIVE_CALLBACK(LookAtWithUp);
VOX_NATIVE_CALLBACK(SetUniformScale);
VOX_NATIVE_CALLBACK(SetScale);
VOX_NATIVE_CALLBACK(IsActive);
VOX_NATIVE_CALLBACK(SetVisible);
VOX_NATIVE_CALLBACK(IsVisible);
VOX_NATIVE_CALLBACK(GetDistanceToObject);
VOX_NATIVE_CALLBACK(GetBoundingSphereRadius);
VOX_NATIVE_CALLBACK(GetBoundingSphereCenter);
VOX_NATIVE_CALLBACK(GetBoundingBoxMin);
VOX_NATIVE_CALLBACK(GetBoundingBoxMax);
VOX_NATIVE_CALLBACK(AddAIModel);
VOX_NATIVE_CALLBACK(RemoveAIModel);
VOX_NATIVE_CALLBACK(GetAIModelCount);
VOX_NATIVE_CALLBACK(GetAIModelNameAt);
VOX_NATIVE_CALLBACK(HasAIModel);
VOX_NATIVE_CALLBACK(HasAIEventHandler);
VOX_NATIVE_CALLBACK(GetAIVariable);
VOX_NATIVE_CALLBACK(GetAIState);
VOX_NATIVE_CALLBACK(SetSoundBank);
VOX_NATIVE_CALLBACK(SetAnimBank);
VOX_NATIVE_CALLBACK(TransformVector);
VOX_NATIVE_CALLBACK(TransformPoint);
#undef VOX_NATIVE_CALLBACK

// Pushes the event values from argument iFirst (0-based) on: nil as no object, booleans, numbers and
// texts as themselves, an object handle as its object. Any other handle, and any other value, is
// left out and logged with the sender's texts, as an error or a warning.
void PushNativeEventValues(MessageManager* pManager, int iArgumentCount, VoxX::AIVariable const* pArguments,
                           unsigned int iFirst, char const* pHandleText, char const* pArgumentText, bool bAsWarning);

}  // namespace NativeObject
}  // namespace Veldra::EngineCore
