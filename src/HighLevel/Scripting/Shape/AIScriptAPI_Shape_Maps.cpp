// The `shape` package's map overrides (a texture, texture clip, render map, movie or pixel map in
// place of one of a subset's four material maps, for one object), the extra texture-coordinate
// transforms of the two colour maps, and the controls of the movie a subset's first colour map
// shows.

#include <lua.h>

#include "HighLevel/Scripting/Shape/AIScriptAPI_Shape_Bindings.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Movie/MOVMovie.h"

namespace Veldra::EngineCore::ShapeBindings {

namespace {

using B = ScriptBinding;
namespace O = ShapeOperations;
using Slot = GFXMeshInstance::MapSlot;

// The kind is read only when the call passed exactly that many arguments (scripts have relied on
// this); otherwise it is a texture.
unsigned int ReadKind(lua_State* L, int iArgument) {
  // Only the low byte counts, so 257 reads as kind 1. A value such as -1 becomes 255, which
  // matches no resource type, and the override then stays as it was.
  return lua_gettop(L) == iArgument ? static_cast<unsigned int>(B::ReadInteger(L, iArgument)) & 0xFFu : O::kDefaultMapKind;
}

// Arguments are the subset, the resource name and an optional kind. An empty name removes the
// override, while a name that cannot be found leaves the present one in place.
int OverrideSubsetMap(lua_State* L, Slot eSlot) {
  GFXMeshInstance* pInstance = ReadInstance(L);
  unsigned int const iSubset = B::ReadUnsigned(L, 2);
  O::OverrideSubsetMap(pInstance, iSubset, eSlot, ReadResourceName(L, 3), ReadKind(L, 4));
  return 0;
}

// The whole-mesh form has no subset argument, so the name and kind each sit one place earlier than
// in OverrideSubsetMap, and ReadKind must be told 3 instead of 4.
int OverrideMeshMap(lua_State* L, Slot eSlot) {
  O::OverrideMeshMap(ReadInstance(L), eSlot, ReadResourceName(L, 2), ReadKind(L, 3));
  return 0;
}

// Answers one value, unlike PushMap. The text is empty when the subset has no override in this
// slot.
int PushOverrideName(lua_State* L, Slot eSlot) {
  O::Map const oMap = O::GetOverrideMap(ReadInstance(L), B::ReadUnsigned(L, 2), eSlot);
  B::PushText(L, oMap.pMap ? oMap.pMap->GetName() : String());
  return 1;
}

// Pushes the name, then the kind. Without a map the pair is an empty text and 0, and 0 is not one
// of the kinds a map can be looked up by, so scripts can test the number alone.
int PushMap(lua_State* L, O::Map const& oMap) {
  B::PushText(L, oMap.pMap ? oMap.pMap->GetName() : String());
  B::PushUnsigned(L, oMap.pMap ? oMap.iKind : 0u);
  return 2;
}

// Asks the subset's material and ignores overrides, so the answer does not change when a script
// overrides the slot.
int PushMaterialMap(lua_State* L, Slot eSlot) { return PushMap(L, O::GetMaterialMap(ReadInstance(L), B::ReadUnsigned(L, 2), eSlot)); }

// Null when there is no instance or the subset has no material. Every caller has to allow for
// that.
MOVMovie* ReadMovie(lua_State* L) { return O::FindEffectMap0Movie(ReadInstance(L), B::ReadUnsigned(L, 2)); }

using Vector2Getter = Vector2 (GFXMeshInstance::*)(unsigned int) const;
using Vector3Getter = Vector3 (GFXMeshInstance::*)(unsigned int) const;

// The member pointer selects both the map and whether the offset or the scale is written, so the
// bindings differ only in what they pass. Arguments 3 and 4 are the two components, and a subset
// index that is not accepted changes nothing.
int SetUV(lua_State* L, O::UVSetter pSet) {
  GFXMeshInstance* pInstance = ReadInstance(L);
  unsigned int const iSubset = B::ReadUnsigned(L, 2);
  O::SetUV(pInstance, iSubset, pSet, Vector2(B::ReadNumber(L, 3), B::ReadNumber(L, 4)));
  return 0;
}

// Arguments 3 and 4 are the centre of the turn and argument 5 is the angle in degrees, which
// O::SetUVRotation converts. The getter does not convert back: a script that sets 90 reads about
// 1.5708.
int SetUVRotation(lua_State* L, O::UVRotationSetter pSet) {
  GFXMeshInstance* pInstance = ReadInstance(L);
  unsigned int const iSubset = B::ReadUnsigned(L, 2);
  O::SetUVRotation(pInstance, iSubset, pSet, B::ReadNumber(L, 3), B::ReadNumber(L, 4), B::ReadNumber(L, 5));
  return 0;
}

// The default is answered only when there is no instance. Callers pass the value that leaves
// coordinates unchanged: zero for an offset, one for a scale.
int PushUV(lua_State* L, Vector2Getter pGet, Vector2 const& vDefault) {
  GFXMeshInstance const* pInstance = ReadInstance(L);
  Vector2 const v = pInstance ? (pInstance->*pGet)(B::ReadUnsigned(L, 2)) : vDefault;
  B::PushNumber(L, v.x);
  B::PushNumber(L, v.y);
  return 2;
}

// The angle as kept, in radians: scripts have always read it so.
int PushUVRotation(lua_State* L, Vector3Getter pGet) {
  GFXMeshInstance const* pInstance = ReadInstance(L);
  // x and y are the centre and z is the angle, in the order SetUVRotation stored them.
  Vector3 const v = pInstance ? (pInstance->*pGet)(B::ReadUnsigned(L, 2)) : Vector3(0.0f);
  B::PushNumber(L, v.x);
  B::PushNumber(L, v.y);
  B::PushNumber(L, v.z);
  return 3;
}

// Answers -1 when there is no movie, so scripts can tell that apart from a movie whose value is 0.
int PushMovieQuery(lua_State* L, float (MOVMovie::*pQuery)()) {
  MOVMovie* pMovie = ReadMovie(L);
  B::PushNumber(L, pMovie ? (pMovie->*pQuery)() : -1.0f);
  return 1;
}

}  // namespace

// Map overrides --------------------------------------------------------------------------------------

int OverrideMeshSubsetMaterialEffectMap0(lua_State* L) { return OverrideSubsetMap(L, GFXMeshInstance::kMapBase); }
// Applies the map to every subset after a single lookup, so a name that cannot be found changes
// none of them.
int OverrideMeshMaterialEffectMap0(lua_State* L) { return OverrideMeshMap(L, GFXMeshInstance::kMapBase); }
int OverrideMeshSubsetMaterialEffectMap1(lua_State* L) { return OverrideSubsetMap(L, GFXMeshInstance::kMapEffect); }
int OverrideMeshMaterialEffectMap1(lua_State* L) { return OverrideMeshMap(L, GFXMeshInstance::kMapEffect); }
int OverrideMeshSubsetMaterialNormalMap(lua_State* L) { return OverrideSubsetMap(L, GFXMeshInstance::kMapNormal); }
int OverrideMeshMaterialNormalMap(lua_State* L) { return OverrideMeshMap(L, GFXMeshInstance::kMapNormal); }
int OverrideMeshSubsetMaterialSpecularMap(lua_State* L) { return OverrideSubsetMap(L, GFXMeshInstance::kMapSpecular); }
int OverrideMeshMaterialSpecularMap(lua_State* L) { return OverrideMeshMap(L, GFXMeshInstance::kMapSpecular); }

// Only the first colour map's getter also answers the kind; the other three answer the name alone.
int GetMeshSubsetMaterialEffectMap0Override(lua_State* L) {
  // Answers two values where the three getters below answer one. Scripts that unpack the results
  // depend on this difference.
  return PushMap(L, O::GetOverrideMap(ReadInstance(L), B::ReadUnsigned(L, 2), GFXMeshInstance::kMapBase));
}
int GetMeshSubsetMaterialEffectMap1Override(lua_State* L) { return PushOverrideName(L, GFXMeshInstance::kMapEffect); }
int GetMeshSubsetMaterialNormalMapOverride(lua_State* L) { return PushOverrideName(L, GFXMeshInstance::kMapNormal); }
int GetMeshSubsetMaterialSpecularMapOverride(lua_State* L) { return PushOverrideName(L, GFXMeshInstance::kMapSpecular); }

// The material's own maps --------------------------------------------------------------------------

int GetMeshSubsetMaterialEffectMap0(lua_State* L) { return PushMaterialMap(L, GFXMeshInstance::kMapBase); }
int GetMeshSubsetMaterialEffectMap1(lua_State* L) { return PushMaterialMap(L, GFXMeshInstance::kMapEffect); }
// The kind reported for a normal or specular map is only ever texture or texture clip, because the
// material lookup tells just those two apart for these slots.
int GetMeshSubsetMaterialNormalMap(lua_State* L) { return PushMaterialMap(L, GFXMeshInstance::kMapNormal); }
int GetMeshSubsetMaterialSpecularMap(lua_State* L) { return PushMaterialMap(L, GFXMeshInstance::kMapSpecular); }

// Extra texture-coordinate transforms ----------------------------------------------------------------

int SetMeshSubsetMaterialEffectMap0AdditionalUVOffset(lua_State* L) {
  // What scripts call effect map 0 is the base map in the mesh instance, and effect map 1 is its
  // effect map. The pairing must stay the same in setters, getters and slots.
  return SetUV(L, &GFXMeshInstance::SetAdditionalBaseMapUVOffset);
}
int SetMeshSubsetMaterialEffectMap0AdditionalUVScale(lua_State* L) {
  return SetUV(L, &GFXMeshInstance::SetAdditionalBaseMapUVScale);
}
int SetMeshSubsetMaterialEffectMap0AdditionalUVRotation(lua_State* L) {
  return SetUVRotation(L, &GFXMeshInstance::SetAdditionalBaseMapUVRotation);
}
int SetMeshSubsetMaterialEffectMap1AdditionalUVOffset(lua_State* L) {
  return SetUV(L, &GFXMeshInstance::SetAdditionalEffectMapUVOffset);
}
int SetMeshSubsetMaterialEffectMap1AdditionalUVScale(lua_State* L) {
  return SetUV(L, &GFXMeshInstance::SetAdditionalEffectMapUVScale);
}
int SetMeshSubsetMaterialEffectMap1AdditionalUVRotation(lua_State* L) {
  return SetUVRotation(L, &GFXMeshInstance::SetAdditionalEffectMapUVRotation);
}
int GetMeshSubsetMaterialEffectMap0AdditionalUVOffset(lua_State* L) {
  return PushUV(L, &GFXMeshInstance::GetAdditionalBaseMapUVOffset, Vector2(0.0f, 0.0f));
}
int GetMeshSubsetMaterialEffectMap0AdditionalUVScale(lua_State* L) {
  // A scale of one in both directions is the neutral answer; zero here would tell scripts that the
  // texture had collapsed.
  return PushUV(L, &GFXMeshInstance::GetAdditionalBaseMapUVScale, Vector2(1.0f, 1.0f));
}
int GetMeshSubsetMaterialEffectMap0AdditionalUVRotation(lua_State* L) {
  return PushUVRotation(L, &GFXMeshInstance::GetAdditionalBaseMapUVRotation);
}
int GetMeshSubsetMaterialEffectMap1AdditionalUVOffset(lua_State* L) {
  return PushUV(L, &GFXMeshInstance::GetAdditionalEffectMapUVOffset, Vector2(0.0f, 0.0f));
}
int GetMeshSubsetMaterialEffectMap1AdditionalUVScale(lua_State* L) {
  return PushUV(L, &GFXMeshInstance::GetAdditionalEffectMapUVScale, Vector2(1.0f, 1.0f));
}
int GetMeshSubsetMaterialEffectMap1AdditionalUVRotation(lua_State* L) {
  return PushUVRotation(L, &GFXMeshInstance::GetAdditionalEffectMapUVRotation);
}

// Effect-map movies ----------------------------------------------------------------------------------

int PlayMeshSubsetMaterialEffectMap0Movie(lua_State* L) {
  // Without a movie the call does nothing and reports nothing. Pause and Stop behave the same way.
  if (MOVMovie* pMovie = ReadMovie(L)) pMovie->Play();
  return 0;
}
int PauseMeshSubsetMaterialEffectMap0Movie(lua_State* L) {
  if (MOVMovie* pMovie = ReadMovie(L)) pMovie->Pause();
  return 0;
}
int StopMeshSubsetMaterialEffectMap0Movie(lua_State* L) {
  if (MOVMovie* pMovie = ReadMovie(L)) pMovie->Stop();
  return 0;
}
int GetMeshSubsetMaterialEffectMap0MovieBufferingProgress(lua_State* L) {
  return PushMovieQuery(L, &MOVMovie::GetBufferringProgress);
}
int GetMeshSubsetMaterialEffectMap0MoviePlaybackProgress(lua_State* L) {
  return PushMovieQuery(L, &MOVMovie::GetPlaybackProgress);
}
int GetMeshSubsetMaterialEffectMap0MoviePlaybackCursor(lua_State* L) {
  // This query is in seconds, unlike the two progress queries above, but it shares their -1 for a
  // missing movie.
  return PushMovieQuery(L, &MOVMovie::GetPlaybackCursorInSeconds);
}

int SetMeshSubsetMaterialEffectMap0MovieTransparentColor(lua_State* L) {
  // Arguments 3 to 5 are the key colour and 6 is the tolerance. A negative tolerance switches the
  // colour key off, whatever the colour is.
  float const r = B::ReadNumber(L, 3), g = B::ReadNumber(L, 4), b = B::ReadNumber(L, 5), fTolerance = B::ReadNumber(L, 6);
  O::SetMovieTransparentColor(ReadMovie(L), r, g, b, fTolerance);
  return 0;
}

}  // namespace Veldra::EngineCore::ShapeBindings
