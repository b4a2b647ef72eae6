/*
 * Binds the `light` package to Lua. Each callback turns argument 1 into light attributes through
 * ReadLight, which gives null when the handle names no light, and then reads or changes them
 * directly or, for colours, through LightOperations. Two static tables list the callbacks and the
 * kind constants, and the package object hands them out by index.
 */
#include "HighLevel/Scripting/Light/AIScriptAPI_Light.h"

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Scripting/Light/AIScriptAPI_Light_Operations.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"

namespace Veldra::EngineCore {

AIScriptAPI_Light AIScriptAPI_Light::oThePackage;

namespace {

using B = ScriptBinding;

ObjectLightAttributes* ReadLight(lua_State* L) {
  return LightOperations::GetLight(static_cast<Object*>(B::ReadHandle(L, 1, Handle::kKindObject)));
}

int GetType(lua_State* L) {
  ObjectLightAttributes const* pLight = ReadLight(L);
  // The kind number is pushed untranslated, so the kType constants below have to agree with it.
  if (pLight) B::PushUnsigned(L, static_cast<unsigned int>(pLight->GetType()));
  else B::PushNil(L);
  return 1;
}

int IsDynamic(lua_State* L) {
  ObjectLightAttributes const* pLight = ReadLight(L);
  B::PushBoolean(L, pLight && pLight->IsDynamic());
  return 1;
}

int IsActive(lua_State* L) {
  ObjectLightAttributes const* pLight = ReadLight(L);
  B::PushBoolean(L, pLight && pLight->IsActive());
  return 1;
}

int SetActive(lua_State* L) {
  if (ObjectLightAttributes* pLight = ReadLight(L)) pLight->SetActive(B::ReadBoolean(L, 2));
  return 0;
}

int SetColor(lua_State* L) {
  if (ObjectLightAttributes* pLight = ReadLight(L)) {
    // Arguments 2 to 4 are read only when there is a light to colour.
    LightOperations::SetColor(*pLight, B::ReadNumber(L, 2), B::ReadNumber(L, 3), B::ReadNumber(L, 4));
  }
  return 0;
}

int GetColor(lua_State* L) {
  float aComponents[3];
  // ReadLight's null is passed on as it is, because the operation answers it with black.
  LightOperations::GetColor(ReadLight(L), aComponents);
  // Lua returns values in the order they were pushed, so this order gives r, g, b as the table
  // states.
  for (float f : aComponents) B::PushNumber(L, f);
  return 3;
}

constexpr ScriptAPIFunction kFunctions[] = {
    {"getType", &GetType, "kType", "hObject", "", 0},
    {"isDynamic", &IsDynamic, "bYes", "hObject", "", 0},
    {"isActive", &IsActive, "bYes", "hObject", "", 0},
    {"setActive", &SetActive, "", "hObject, bActive", "", 0},
    {"setColor", &SetColor, "", "hObject, nRed, nGreen, nBlue", "", 0},
    {"getColor", &GetColor, "r, g, b", "hObject", "", 0},
};

// The values are float bits: 0x3F800000 is 1.0 and 0x40000000 is 2.0.
ScriptAPIConstant const kConstants[] = {
    {"kTypePoint", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},        // 1
    {"kTypeDirectional", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
};

}  // namespace

unsigned int AIScriptAPI_Light::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }
unsigned int AIScriptAPI_Light::GetConstantCount() const { return sizeof(kConstants) / sizeof(kConstants[0]); }
// No range check is made: the index must be below the matching count.
ScriptAPIFunction const* AIScriptAPI_Light::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }
ScriptAPIConstant const* AIScriptAPI_Light::GetConstantAt(unsigned int iIndex) const { return &kConstants[iIndex]; }

}  // namespace Veldra::EngineCore
