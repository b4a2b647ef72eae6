#pragma once
// The bindings of the `object` package, shared by the files that split it by concern: placement
// (AIScriptAPI_Object_Transform.cpp), events and AI models (AIScriptAPI_Object_AI.cpp), and identity,
// hierarchy, display, bounding volumes and banks (AIScriptAPI_Object_Identity.cpp).

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/ScriptBinding.h"

namespace Veldra::EngineCore {

class Object;

namespace ObjectBindings {

int GetHashCode(lua_State* L);
int IsEqualTo(lua_State* L);
int IsKindOf(lua_State* L);
int HasController(lua_State* L);
int GetScene(lua_State* L);
int GetParent(lua_State* L);
int SetParent(lua_State* L);
int GetModelName(lua_State* L);
int EnableDistanceClipping(lua_State* L);
int SetDistanceClippingThresholds(lua_State* L);
int SetDistanceClippingFadeTime(lua_State* L);
int SetCanBeReflected(lua_State* L);
int SetCanBeRefracted(lua_State* L);
int CanBeReflected(lua_State* L);
int CanBeRefracted(lua_State* L);
int SendEvent(lua_State* L);
int PostEvent(lua_State* L);
int SetTransformOption(lua_State* L);
int GetTransformOption(lua_State* L);
int GetTranslation(lua_State* L);
int GetRotation(lua_State* L);
int GetScale(lua_State* L);
int GetDirection(lua_State* L);
int GetXAxis(lua_State* L);
int GetYAxis(lua_State* L);
int GetZAxis(lua_State* L);
int ResetTranslation(lua_State* L);
int MatchTranslation(lua_State* L);
int SetTranslation(lua_State* L);
int Translate(lua_State* L);
int TranslateTo(lua_State* L);
int ResetRotation(lua_State* L);
int MatchRotation(lua_State* L);
int SetRotation(lua_State* L);
int SetRotationYPR(lua_State* L);
int SetRotationAxisAngle(lua_State* L);
int Rotate(lua_State* L);
int RotateYPR(lua_State* L);
int RotateAxisAngle(lua_State* L);
int RotateTo(lua_State* L);
int RotateToYPR(lua_State* L);
int RotateToAxisAngle(lua_State* L);
int RotateAround(lua_State* L);
int RotateAroundTo(lua_State* L);
int LookAt(lua_State* L);
int LookAtWithUp(lua_State* L);
int SetUniformScale(lua_State* L);
int SetScale(lua_State* L);
int IsActive(lua_State* L);
int SetVisible(lua_State* L);
int IsVisible(lua_State* L);
int GetDistanceToObject(lua_State* L);
int GetBoundingSphereRadius(lua_State* L);
int GetBoundingSphereCenter(lua_State* L);
int GetBoundingBoxMin(lua_State* L);
int GetBoundingBoxMax(lua_State* L);
int AddAIModel(lua_State* L);
int RemoveAIModel(lua_State* L);
int GetAIModelCount(lua_State* L);
int GetAIModelNameAt(lua_State* L);
int HasAIModel(lua_State* L);
int HasAIEventHandler(lua_State* L);
int GetAIVariable(lua_State* L);
int GetAIState(lua_State* L);
int SetSoundBank(lua_State* L);
int SetAnimBank(lua_State* L);
int TransformVector(lua_State* L);
int TransformPoint(lua_State* L);
int InterpolateTranslation(lua_State* L);
int InterpolateRotation(lua_State* L);

// The object of argument i when it is a handle of an object; null for anything else. In the header:
// nearly every call of the package starts here.
inline Object* ReadObject(lua_State* L, int i) {
  return static_cast<Object*>(ScriptBinding::ReadHandle(L, i, Handle::kKindObject));
}

}  // namespace ObjectBindings
}  // namespace Veldra::EngineCore
