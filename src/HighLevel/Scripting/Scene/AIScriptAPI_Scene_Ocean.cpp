// The `scene` bindings of the scene's ocean: creating and destroying it, its wave and look settings,
// and its height and normal at a point. The settings live in the scene whether or not the ocean
// exists and take effect when it does; the surface colour and its factor need the ocean's reflector,
// the surface colour distance the ocean itself.

#include <lua.h>

#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scripting/Scene/AIScriptAPI_Scene_Bindings.h"
#include "HighLevel/Scripting/Scene/AIScriptAPI_Scene_Operations.h"
#include "HighLevel/Scripting/ScriptBinding.h"

namespace Veldra::EngineCore::SceneBindings {

namespace {

namespace O = SceneOperations;
using B = ScriptBinding;

// The ocean record is part of the scene, so this is non-null for a valid scene even before
// CreateOcean. Code that needs the real ocean must also test HasOcean or GetReflector.
SceneOcean* ReadOcean(lua_State* L) {
  Scene* pScene = ReadScene(L, 1);
  return pScene ? &pScene->GetOcean() : nullptr;
}

// Pushes red, green and blue as components and leaves alpha out. A missing scene is handled by the
// callers, which push zeros instead.
int PushColor(lua_State* L, GFXColor o) {
  B::PushNumber(L, B::ColorByteToComponent(o.GetR()));
  B::PushNumber(L, B::ColorByteToComponent(o.GetG()));
  B::PushNumber(L, B::ColorByteToComponent(o.GetB()));
  return 3;
}

// Shared body of the plain number getters: pGet names the SceneOcean getter to call, and a null
// ocean gives 0.
int PushValue(lua_State* L, SceneOcean const* p, float (SceneOcean::*pGet)() const) {
  B::PushNumber(L, p ? (p->*pGet)() : 0.0f);
  return 1;
}

// Shared body of the plain number setters. The value is argument 2, passed on unclamped; without a
// scene nothing is read or set.
void SetValue(lua_State* L, void (SceneOcean::*pSet)(float)) {
  if (SceneOcean* p = ReadOcean(L)) (p->*pSet)(B::ReadNumber(L, 2));
}

}  // namespace

// Pushes whether the ocean was made, so an invalid scene handle answers false and not nil.
// Argument 2 is the grid size; arguments 3 and 4 are passed on as numbers.
int CreateOcean(lua_State* L) {
  Scene* pScene = ReadScene(L, 1);
  bool bMade = false;
  if (pScene) {
    // The grid size reaches the scene as its low 16 bits.
    auto const iSize = static_cast<unsigned short>(B::ReadUnsigned(L, 2));
    bMade = pScene->CreateOcean(iSize, B::ReadNumber(L, 3), B::ReadNumber(L, 4));
  }
  B::PushBoolean(L, bMade);
  return 1;
}

int DestroyOcean(lua_State* L) {
  if (Scene* pScene = ReadScene(L, 1)) pScene->DestroyOcean(false);
  return 0;
}

int SetOceanWavesAmplitude(lua_State* L) {
  SetValue(L, &SceneOcean::SetWavesAmplitude);
  return 0;
}
int GetOceanWavesAmplitude(lua_State* L) { return PushValue(L, ReadOcean(L), &SceneOcean::GetWavesAmplitude); }
int SetOceanWavesMeanHeight(lua_State* L) {
  SetValue(L, &SceneOcean::SetWavesMeanHeight);
  return 0;
}
int GetOceanWavesMeanHeight(lua_State* L) { return PushValue(L, ReadOcean(L), &SceneOcean::GetWavesMeanHeight); }
// What scripts call the frequency is stored as the ocean's wind speed. The getter reads the same
// field, so a script gets back what was stored and not a converted value.
int SetOceanWavesFrequency(lua_State* L) {
  SetValue(L, &SceneOcean::SetWavesWindSpeed);
  return 0;
}
int GetOceanWavesFrequency(lua_State* L) { return PushValue(L, ReadOcean(L), &SceneOcean::GetWavesWindSpeed); }
int SetOceanUnderwaterFogDensity(lua_State* L) {
  SetValue(L, &SceneOcean::SetUnderwaterFogDensity);
  return 0;
}
int GetOceanUnderwaterFogDensity(lua_State* L) {
  return PushValue(L, ReadOcean(L), &SceneOcean::GetUnderwaterFogDensity);
}

int SetOceanUnderwaterFogColor(lua_State* L) {
  if (SceneOcean* p = ReadOcean(L)) {
    p->SetUnderwaterFogColor(GFXColor(B::ReadNumber(L, 2), B::ReadNumber(L, 3), B::ReadNumber(L, 4), 1.0f));
  }
  return 0;
}

int GetOceanUnderwaterFogColor(lua_State* L) {
  SceneOcean const* p = ReadOcean(L);
  return p ? PushColor(L, p->GetUnderwaterFogColor()) : B::PushZeros(L, 3);
}

// The surface colour is the ocean's reflection colour. Only its red, green and blue change, since
// its alpha holds the surface colour factor.
int SetOceanSurfaceColor(lua_State* L) {
  O::SetOceanSurfaceColor(ReadScene(L, 1), B::ReadNumber(L, 2), B::ReadNumber(L, 3), B::ReadNumber(L, 4));
  return 0;
}

// Without a reflector the answer is three zeros, which a script cannot tell from a black surface.
int GetOceanSurfaceColor(lua_State* L) {
  SceneOcean const* p = ReadOcean(L);
  return p && p->GetReflector() ? PushColor(L, p->GetReflectionColor()) : B::PushZeros(L, 3);
}

// The type is tested first because lua_tonumber also converts numeric strings: the string "0.5"
// gives 0 here, the number 0.5 gives 0.5. The operation then limits the factor to 0 to 1.
int SetOceanSurfaceColorFactor(lua_State* L) {
  float const f = lua_type(L, 2) == LUA_TNUMBER ? static_cast<float>(lua_tonumber(L, 2)) : 0.0f;
  O::SetOceanSurfaceColorFactor(ReadScene(L, 1), f);
  return 0;
}

// The factor is the alpha of the reflection colour, read as a float and not through the byte
// conversion used for the other channels.
int GetOceanSurfaceColorFactor(lua_State* L) {
  SceneOcean const* p = ReadOcean(L);
  B::PushNumber(L, p && p->GetReflector() ? p->GetReflectionColor().GetAF() : 0.0f);
  return 1;
}

// Unlike the wave settings, this distance is dropped when no ocean exists, so a script has to
// create the ocean before setting it.
int SetOceanSurfaceColorMaxDistance(lua_State* L) {
  SceneOcean* p = ReadOcean(L);
  if (p && p->HasOcean()) p->SetFullReflectionDistance(B::ReadNumber(L, 2));
  return 0;
}

int GetOceanSurfaceColorMaxDistance(lua_State* L) {
  SceneOcean const* p = ReadOcean(L);
  B::PushNumber(L, p && p->HasOcean() ? p->GetFullReflectionDistance() : 0.0f);
  return 1;
}

// Arguments 2 and 3 are the point's two coordinates. Without an ocean the height is 0, not the
// mean height setting.
int GetOceanHeight(lua_State* L) {
  SceneOcean const* p = ReadOcean(L);
  B::PushNumber(L, p && p->HasOcean() ? p->GetHeightAtPoint(B::ReadNumber(L, 2), B::ReadNumber(L, 3)) : 0.0f);
  return 1;
}

// Without an ocean the normal points straight up, (0, 1, 0), so a script still gets a unit vector.
int GetOceanNormal(lua_State* L) {
  SceneOcean const* p = ReadOcean(L);
  Vector3 const n =
      p && p->HasOcean() ? p->GetNormalAtPoint(B::ReadNumber(L, 2), B::ReadNumber(L, 3)) : Vector3(0.0f, 1.0f, 0.0f);
  B::PushNumber(L, n.x);
  B::PushNumber(L, n.y);
  B::PushNumber(L, n.z);
  return 3;
}

// An empty name, or one that finds no texture, hands the ocean a null foam map.
int SetOceanFoamMap(lua_State* L) {
  if (Scene* pScene = ReadScene(L, 1)) O::SetOceanFoamMap(pScene, String(B::ReadText(L, 2)));
  return 0;
}

int SetOceanFoamMapTiling(lua_State* L) {
  SetValue(L, &SceneOcean::SetFoamMapTiling);
  return 0;
}
int GetOceanFoamMapTiling(lua_State* L) { return PushValue(L, ReadOcean(L), &SceneOcean::GetFoamMapTiling); }
int SetOceanNormalMapTiling(lua_State* L) {
  SetValue(L, &SceneOcean::SetNormalMapTiling);
  return 0;
}
int GetOceanNormalMapTiling(lua_State* L) { return PushValue(L, ReadOcean(L), &SceneOcean::GetNormalMapTiling); }
int SetOceanReflectionNoiseScale(lua_State* L) {
  SetValue(L, &SceneOcean::SetReflectionNoiseScale);
  return 0;
}
int GetOceanReflectionNoiseScale(lua_State* L) {
  return PushValue(L, ReadOcean(L), &SceneOcean::GetReflectionNoiseScale);
}
int SetOceanRefractionNoiseScale(lua_State* L) {
  SetValue(L, &SceneOcean::SetRefractionNoiseScale);
  return 0;
}
int GetOceanRefractionNoiseScale(lua_State* L) {
  return PushValue(L, ReadOcean(L), &SceneOcean::GetRefractionNoiseScale);
}
int SetOceanFresnelPower(lua_State* L) {
  SetValue(L, &SceneOcean::SetFresnelPower);
  return 0;
}
int GetOceanFresnelPower(lua_State* L) { return PushValue(L, ReadOcean(L), &SceneOcean::GetFresnelPower); }
int SetOceanFresnelBias(lua_State* L) {
  SetValue(L, &SceneOcean::SetFresnelBias);
  return 0;
}
int GetOceanFresnelBias(lua_State* L) { return PushValue(L, ReadOcean(L), &SceneOcean::GetFresnelBias); }
// The script's reflector bias is the ocean's reflector offset; setter and getter use the same
// field.
int SetOceanReflectorBias(lua_State* L) {
  SetValue(L, &SceneOcean::SetReflectorOffset);
  return 0;
}
int GetOceanReflectorBias(lua_State* L) { return PushValue(L, ReadOcean(L), &SceneOcean::GetReflectorOffset); }

}  // namespace Veldra::EngineCore::SceneBindings
