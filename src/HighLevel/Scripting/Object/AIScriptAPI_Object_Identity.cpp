// The `object` bindings of identity (hash code, equality, kind, controllers, model, scene), place in
// the hierarchy (parent, transform inheritance), display switches (visibility, distance clipping,
// reflection, refraction), distance and bounding volumes, and the banks of its controllers.

#include <lua.h>


#include "HighLevel/AI/Handle.h"
#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/Object/AIScriptAPI_Object_Bindings.h"
#include "HighLevel/Scripting/Object/AIScriptAPI_Object_Operations.h"
#include "HighLevel/Scripting/ScriptBinding.h"

namespace Veldra::EngineCore::ObjectBindings {

namespace {

using B = ScriptBinding;

namespace O = ObjectOperations;

// Masks handed to SetFlags and UnsetFlags; they have to match the bits Object itself uses.
constexpr unsigned int kFlagVisible = 0x1;
constexpr unsigned int kFlagDistanceClipping = 0x8;

// Does not test pObject, so callers check the handle first, as SetVisible and
// EnableDistanceClipping do.
void SetFlag(Object* pObject, unsigned int iFlag, bool bSet) {
  if (bSet) pObject->SetFlags(iFlag);
  else pObject->UnsetFlags(iFlag);
}

}  // namespace

// Identity --------------------------------------------------------------------------------------------

// "%#.8x": "0x" and eight digits, or eight zeros for 0.
int GetHashCode(lua_State* L) {
  // The longest text is "0x", eight digits and the closing zero, 11 characters, so 16 leave room.
  char aText[16];
  O::FormatHashCode(ReadObject(L, 1), aText);
  B::PushText(L, aText);
  return 1;
}

// Two handles that name no object compare equal.
int IsEqualTo(lua_State* L) {
  // Compares the objects' addresses, so two handles of one object are equal. Arguments that are no
  // object handles read as null too: nil and a number also compare equal.
  B::PushBoolean(L, ReadObject(L, 1) == ReadObject(L, 2));
  return 1;
}

int IsKindOf(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  // The && keeps a null object from being called and answers false for it. The kind comes as a
  // number, such as 4 for kTypeLight.
  B::PushBoolean(L, pObject && pObject->IsKindOf(B::ReadUnsigned(L, 2)));
  return 1;
}

int HasController(lua_State* L) {
  // The object goes on untested, null included; the answer for it is left to the operation.
  B::PushBoolean(L, O::HasController(ReadObject(L, 1), B::ReadUnsigned(L, 2)));
  return 1;
}

int GetScene(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  // The kind is given apart from the pointer, so it must fit what is pushed: a scene here, an
  // object in GetParent.
  B::PushHandle(L, Handle::kKindScene, pObject ? pObject->GetScene() : nullptr);
  return 1;
}

int GetModelName(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  ObjectModel* pModel = pObject ? pObject->GetModel() : nullptr;
  // An object without a model and a handle without an object both give the empty text.
  B::PushText(L, pModel ? pModel->GetName() : String());
  return 1;
}

// Hierarchy ------------------------------------------------------------------------------------------

int GetParent(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  // GetParent is called only once HasParent has said yes; a root object gives a null object
  // pointer.
  B::PushHandle(L, Handle::kKindObject, pObject && pObject->HasParent() ? pObject->GetParent() : nullptr);
  return 1;
}

int SetParent(lua_State* L) {
  // Either object may be null here. The third argument is bKeepGlobalTransform.
  O::SetParent(ReadObject(L, 1), ReadObject(L, 2), B::ReadBoolean(L, 3));
  return 0;
}

int SetTransformOption(lua_State* L) {
  // The option is one of the kTransformOption numbers, 0 to 4; the result is the bOK of the
  // table's row.
  B::PushBoolean(L, O::SetTransformOption(ReadObject(L, 1), B::ReadUnsigned(L, 2), B::ReadBoolean(L, 3)));
  return 1;
}

int GetTransformOption(lua_State* L) {
  B::PushBoolean(L, O::GetTransformOption(ReadObject(L, 1), B::ReadUnsigned(L, 2)));
  return 1;
}

// Display ----------------------------------------------------------------------------------------------

int IsActive(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  B::PushBoolean(L, pObject && pObject->IsActive());
  return 1;
}

int SetVisible(lua_State* L) {
  // The switch is read only when there is an object. Returning 0 tells Lua that no results were
  // pushed.
  if (Object* pObject = ReadObject(L, 1)) SetFlag(pObject, kFlagVisible, B::ReadBoolean(L, 2));
  return 0;
}

int IsVisible(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  // Asks the object itself rather than testing kFlagVisible here.
  B::PushBoolean(L, pObject && pObject->IsVisible());
  return 1;
}

int EnableDistanceClipping(lua_State* L) {
  if (Object* pObject = ReadObject(L, 1)) SetFlag(pObject, kFlagDistanceClipping, B::ReadBoolean(L, 2));
  return 0;
}

int SetDistanceClippingThresholds(lua_State* L) {
  if (Object* pObject = ReadObject(L, 1)) {
    // Argument 2 is the in distance and argument 3 the out distance, in the order of the table's
    // row.
    pObject->SetDistanceClippingThresholdIn(B::ReadNumber(L, 2));
    pObject->SetDistanceClippingThresholdOut(B::ReadNumber(L, 3));
  }
  return 0;
}

int SetDistanceClippingFadeTime(lua_State* L) {
  if (Object* pObject = ReadObject(L, 1)) pObject->SetDistanceClippingFadeTime(B::ReadNumber(L, 2));
  return 0;
}

int SetCanBeReflected(lua_State* L) {
  if (Object* pObject = ReadObject(L, 1)) pObject->SetReflectable(B::ReadBoolean(L, 2));
  return 0;
}

int SetCanBeRefracted(lua_State* L) {
  if (Object* pObject = ReadObject(L, 1)) pObject->SetRefractable(B::ReadBoolean(L, 2));
  return 0;
}

int CanBeReflected(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  // A null object answers false, as in the other yes-or-no getters here.
  B::PushBoolean(L, pObject && pObject->IsReflectable());
  return 1;
}

int CanBeRefracted(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  B::PushBoolean(L, pObject && pObject->IsRefractable());
  return 1;
}

// Distance and bounding volumes, in scene space ------------------------------------------------------

int GetDistanceToObject(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  Object* pOther = ReadObject(L, 2);
  // Nil, not 0, marks a missing object, because 0 is a real distance between two objects at one
  // place. Scripts must test for nil before calculating with the result.
  if (pObject && pOther) B::PushNumber(L, O::GetDistance(pObject, pOther));
  else B::PushNil(L);
  return 1;
}

int GetBoundingSphereRadius(lua_State* L) {
  // Unlike GetDistanceToObject, this pushes a number even when there is no object.
  B::PushNumber(L, O::GetBoundingSphereRadius(ReadObject(L, 1)));
  return 1;
}

// PushVector's return value serves as the count of Lua results, which the table lists as x, y, z.
int GetBoundingSphereCenter(lua_State* L) { return B::PushVector(L, O::GetBoundingSphereCenter(ReadObject(L, 1))); }
int GetBoundingBoxMin(lua_State* L) { return B::PushVector(L, O::GetBoundingBoxMin(ReadObject(L, 1))); }
int GetBoundingBoxMax(lua_State* L) { return B::PushVector(L, O::GetBoundingBoxMax(ReadObject(L, 1))); }

int SetSoundBank(lua_State* L) {
  // The text is copied into a String for the operation, whose success becomes bOK.
  B::PushBoolean(L, O::SetSoundBank(ReadObject(L, 1), String(B::ReadText(L, 2))));
  return 1;
}

int SetAnimBank(lua_State* L) {
  B::PushBoolean(L, O::SetAnimBank(ReadObject(L, 1), String(B::ReadText(L, 2))));
  return 1;
}

}  // namespace Veldra::EngineCore::ObjectBindings
