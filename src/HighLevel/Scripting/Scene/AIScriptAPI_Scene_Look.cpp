// The `scene` bindings of what the renderer draws behind and around a scene and how it lights and
// fogs it: background colour, opacity and texture, sky box colour and faces, ambient and shadow
// ambient colours, fog. The background's alpha byte is its opacity; the other colours are set with
// alpha 1.

#include <lua.h>

#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "HighLevel/Scripting/Scene/AIScriptAPI_Scene_Bindings.h"
#include "HighLevel/Scripting/Scene/AIScriptAPI_Scene_Operations.h"
#include "HighLevel/Scripting/ScriptBinding.h"

namespace Veldra::EngineCore::SceneBindings {

namespace {

namespace O = SceneOperations;
using B = ScriptBinding;
using Settings = SceneRenderSettings;

// Null when argument 1 names no scene; setters then skip and getters push their defaults.
// Otherwise the pointer refers to the scene's own settings, so a setter called through it changes
// the scene directly.
Settings* ReadSettings(lua_State* L) {
  Scene* pScene = ReadScene(L, 1);
  return pScene ? &pScene->GetRenderSettings() : nullptr;
}

// Red, green and blue are arguments 2 to 4, after the scene handle.
GFXColor ReadOpaqueColor(lua_State* L) {
  return GFXColor(B::ReadNumber(L, 2), B::ReadNumber(L, 3), B::ReadNumber(L, 4), 1.0f);
}

// A null pColor stands for "no scene" and gives three zeros, so a script gets three numbers either
// way. Alpha is left out; for the background it is read through GetBackgroundOpacity.
int PushColor(lua_State* L, GFXColor const* pColor) {
  if (!pColor) return B::PushZeros(L, 3);
  B::PushNumber(L, B::ColorByteToComponent(pColor->GetR()));
  B::PushNumber(L, B::ColorByteToComponent(pColor->GetG()));
  B::PushNumber(L, B::ColorByteToComponent(pColor->GetB()));
  return 3;
}

}  // namespace

// This goes through the shared operation and not ReadOpaqueColor, because alpha 1 would overwrite
// the opacity kept in the same colour.
int SetBackgroundColor(lua_State* L) {
  O::SetBackgroundColor(ReadScene(L, 1), B::ReadNumber(L, 2), B::ReadNumber(L, 3), B::ReadNumber(L, 4));
  return 0;
}

// The colour is copied into a local so that its address can be passed on; the null pointer, not
// the colour value, tells PushColor that there is no scene.
int GetBackgroundColor(lua_State* L) {
  Settings* p = ReadSettings(L);
  GFXColor const o = p ? p->GetBackgroundColor() : GFXColor();
  return PushColor(L, p ? &o : nullptr);
}

int SetBackgroundOpacity(lua_State* L) {
  O::SetBackgroundOpacity(ReadScene(L, 1), B::ReadNumber(L, 2));
  return 0;
}

// Without a scene the answer is 1, fully opaque, where the colour getters answer zeros.
int GetBackgroundOpacity(lua_State* L) {
  Settings* p = ReadSettings(L);
  B::PushNumber(L, p ? B::ColorByteToComponent(p->GetBackgroundColor().GetA()) : 1.0f);
  return 1;
}

// An empty name removes the texture, while a name that finds no texture leaves the current one in
// place.
int SetBackgroundTexture(lua_State* L) {
  if (Scene* pScene = ReadScene(L, 1)) O::SetBackgroundTexture(pScene, String(B::ReadText(L, 2)));
  return 0;
}

int SetBackgroundTextureUVOffset(lua_State* L) {
  if (Settings* p = ReadSettings(L)) p->SetBackgroundTextureUVOffset(Vector2(B::ReadNumber(L, 2), B::ReadNumber(L, 3)));
  return 0;
}

int SetBackgroundTextureUVScale(lua_State* L) {
  if (Settings* p = ReadSettings(L)) p->SetBackgroundTextureUVScale(Vector2(B::ReadNumber(L, 2), B::ReadNumber(L, 3)));
  return 0;
}

// U and V wrap separately, from arguments 2 and 3. The cast keeps the low 8 bits of each and no
// range is checked here.
int SetBackgroundTextureAddressingMode(lua_State* L) {
  if (Settings* p = ReadSettings(L)) {
    p->SetBackgroundTextureWrapU(static_cast<unsigned char>(B::ReadInteger(L, 2)));
    p->SetBackgroundTextureWrapV(static_cast<unsigned char>(B::ReadInteger(L, 3)));
  }
  return 0;
}

int SetBackgroundTextureFilteringMode(lua_State* L) {
  if (Settings* p = ReadSettings(L)) p->SetBackgroundTextureFilteringMode(static_cast<unsigned char>(B::ReadInteger(L, 2)));
  return 0;
}

int SetSkyBoxColor(lua_State* L) {
  if (Settings* p = ReadSettings(L)) p->SetSkyBoxColor(ReadOpaqueColor(L));
  return 0;
}

int GetSkyBoxColor(lua_State* L) {
  Settings* p = ReadSettings(L);
  GFXColor const o = p ? p->GetSkyBoxColor() : GFXColor();
  return PushColor(L, p ? &o : nullptr);
}

// Argument 2 is the script's face number, 0 to 5, which the operation translates to the renderer's
// order. Unlike the background texture, a name that finds nothing clears the face.
int SetSkyBoxFaceMap(lua_State* L) {
  if (Scene* pScene = ReadScene(L, 1)) {
    O::SetSkyBoxFaceMap(pScene, static_cast<unsigned char>(B::ReadInteger(L, 2)), String(B::ReadText(L, 3)));
  }
  return 0;
}

int SetAmbientColor(lua_State* L) {
  if (Settings* p = ReadSettings(L)) p->SetAmbientColor(ReadOpaqueColor(L));
  return 0;
}

int GetAmbientColor(lua_State* L) {
  Settings* p = ReadSettings(L);
  GFXColor const o = p ? p->GetAmbientColor() : GFXColor();
  return PushColor(L, p ? &o : nullptr);
}

int SetShadowAmbientColor(lua_State* L) {
  if (Settings* p = ReadSettings(L)) p->SetShadowAmbientColor(ReadOpaqueColor(L));
  return 0;
}

int GetShadowAmbientColor(lua_State* L) {
  Settings* p = ReadSettings(L);
  GFXColor const o = p ? p->GetShadowAmbientColor() : GFXColor();
  return PushColor(L, p ? &o : nullptr);
}

// The density is passed on as read, with no clamping at this level.
int SetFogDensity(lua_State* L) {
  if (Settings* p = ReadSettings(L)) p->SetFogDensity(B::ReadNumber(L, 2));
  return 0;
}

int GetFogDensity(lua_State* L) {
  Settings* p = ReadSettings(L);
  B::PushNumber(L, p ? p->GetFogDensity() : 0.0f);
  return 1;
}

int SetFogColor(lua_State* L) {
  if (Settings* p = ReadSettings(L)) p->SetFogColor(ReadOpaqueColor(L));
  return 0;
}

int GetFogColor(lua_State* L) {
  Settings* p = ReadSettings(L);
  GFXColor const o = p ? p->GetFogColor() : GFXColor();
  return PushColor(L, p ? &o : nullptr);
}

}  // namespace Veldra::EngineCore::SceneBindings
