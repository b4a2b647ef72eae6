// The `shape` package's map overrides (a texture, texture clip, render map, movie or pixel map in
// place of one of a subset's four material maps, for one object), the extra texture-coordinate
// transforms of the two colour maps, and the controls of the movie a subset's first colour map
// shows.

#include <lua.h>

#include "HighLevel/Scripting/AIScriptAPI_Shape_Bindings.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXTextureClip.h"
#include "LowLevel/Movie/MOVMovie.h"

namespace Veldra::EngineCore::ShapeBindings {

namespace {

using B = ScriptBinding;
using Slot = GFXMeshInstance::MapSlot;

// The resource type a map kind is looked up as; 0 outside 1 to 5.
Resource::Type ResourceTypeOfKind(unsigned int iKind) {
  // This switch and the one in PutMap must list the same kinds: the type picked here decides what
  // the lookup returns, and PutMap casts the result by kind alone.
  switch (iKind) {
    case GFXMaterial::kMapTypeTexture: return Resource::kTypeTexture;
    case GFXMaterial::kMapTypeTextureClip: return Resource::kTypeTextureClip;
    case GFXMaterial::kMapTypeRenderMap: return Resource::kTypeRenderMap;
    case GFXMaterial::kMapTypeMovie: return Resource::kTypeMovie;
    case GFXMaterial::kMapTypePixelMap: return Resource::kTypePixelMap;
    default: return Resource::kTypeUnknown;
  }
}

// The kind is read only when the call passed exactly that many arguments (scripts have relied on
// this); otherwise it is a texture.
unsigned int ReadKind(lua_State* L, int iArgument) {
  // Only the low byte counts, so 257 reads as kind 1, while 256 reads as 0 and -1 as 255, which
  // both find no resource type. With iArgument 4, a call of three or of five arguments gets the
  // texture kind, and in the longer call the fourth argument is ignored.
  return lua_gettop(L) == iArgument ? static_cast<unsigned int>(B::ReadInteger(L, iArgument)) & 0xFFu
                                    : static_cast<unsigned int>(GFXMaterial::kMapTypeTexture);
}

// The casts choose the SetOverriddenMap overload, which a plain Resource pointer could not do.
// They are unchecked, so pMap must have been looked up with ResourceTypeOfKind for this same
// iKind. An unlisted kind writes nothing.
void PutMap(GFXMeshInstance* pInstance, unsigned int iSubset, Slot eSlot, unsigned int iKind, Resource* pMap) {
  switch (iKind) {
    case GFXMaterial::kMapTypeTexture: pInstance->SetOverriddenMap(iSubset, eSlot, static_cast<GFXTexture*>(pMap)); break;
    case GFXMaterial::kMapTypeTextureClip:
      pInstance->SetOverriddenMap(iSubset, eSlot, static_cast<GFXTextureClip*>(pMap));
      break;
    case GFXMaterial::kMapTypeRenderMap: pInstance->SetOverriddenMap(iSubset, eSlot, static_cast<GFXRenderMap*>(pMap)); break;
    case GFXMaterial::kMapTypeMovie: pInstance->SetOverriddenMap(iSubset, eSlot, static_cast<MOVMovie*>(pMap)); break;
    case GFXMaterial::kMapTypePixelMap: pInstance->SetOverriddenMap(iSubset, eSlot, static_cast<GFXPixelMap*>(pMap)); break;
    default: break;
  }
}

// An empty name empties the slot whatever the kind; a kind outside 1 to 5, or a name that finds
// nothing, leaves it as it was.
int OverrideSubsetMap(lua_State* L, Slot eSlot) {
  // All arguments are read before anything is checked, and each failure returns 0 results, so a
  // script gets no value and no sign that the override was refused.
  GFXMeshInstance* pInstance = ReadInstance(L);
  unsigned int const iSubset = B::ReadUnsigned(L, 2);
  String const sName(B::ReadText(L, 3));
  unsigned int const iKind = ReadKind(L, 4);
  if (!pInstance || !AcceptsSubsetIndex(pInstance, iSubset)) return 0;
  if (sName.IsEmpty()) {
    // The cast is needed because a bare nullptr would not tell the compiler which of the pointer
    // overloads is meant. This path comes before the kind is looked at, so an empty name clears
    // the slot even with kind 9.
    pInstance->SetOverriddenMap(iSubset, eSlot, static_cast<GFXTexture*>(nullptr));
    return 0;
  }
  Resource::Type const eType = ResourceTypeOfKind(iKind);
  // The lookup is skipped for an unknown type, which then takes the same exit as a name that finds
  // nothing. No reference is held at that exit, so there is nothing to release.
  Resource* pMap = eType != Resource::kTypeUnknown ? GetNamedResource(eType, sName) : nullptr;
  if (!pMap) return 0;
  PutMap(pInstance, iSubset, eSlot, iKind, pMap);
  // The reference that came with the lookup is given back only after PutMap has handed the map
  // over. Releasing it earlier could leave PutMap with a pointer to a destroyed resource.
  pMap->Release();
  return 0;
}

// The whole-mesh form has no subset argument, so the name and the kind each sit one place earlier
// than in OverrideSubsetMap: the kind counts only in a call of exactly three arguments.
int OverrideMeshMap(lua_State* L, Slot eSlot) {
  GFXMeshInstance* pInstance = ReadInstance(L);
  String const sName(B::ReadText(L, 2));
  unsigned int const iKind = ReadKind(L, 3);
  // The count also stands in for the null check: the instance goes to GetSubsetCount untested, and
  // a count of 0 ends the call before pInstance is used.
  unsigned int const iCount = GetSubsetCount(pInstance);
  if (iCount == 0) return 0;
  if (sName.IsEmpty()) {
    for (unsigned int i = 0; i < iCount; ++i) pInstance->SetOverriddenMap(i, eSlot, static_cast<GFXTexture*>(nullptr));
    return 0;
  }
  Resource::Type const eType = ResourceTypeOfKind(iKind);
  Resource* pMap = eType != Resource::kTypeUnknown ? GetNamedResource(eType, sName) : nullptr;
  if (!pMap) return 0;
  // One lookup serves every subset: a mesh of three subsets gets three PutMap calls but a single
  // Release, which therefore has to stay behind the loop.
  for (unsigned int i = 0; i < iCount; ++i) PutMap(pInstance, i, eSlot, iKind, pMap);
  pMap->Release();
  return 0;
}

// The caller borrows the returned map and must not release it, unlike the pointer from
// GetNamedResource in the override functions.
Resource* OverriddenMap(lua_State* L, Slot eSlot) {
  GFXMeshInstance const* pInstance = ReadInstance(L);
  return pInstance ? pInstance->GetOverriddenMap(B::ReadUnsigned(L, 2), eSlot) : nullptr;
}

// One result is pushed in every case. A missing object and a slot without an override both read as
// an empty name, so a script can't tell them apart here.
int PushOverrideName(lua_State* L, Slot eSlot) {
  Resource const* pMap = OverriddenMap(L, eSlot);
  B::PushText(L, pMap ? pMap->GetName() : String());
  return 1;
}

// Two results are pushed in every case, so a script can unpack name and kind without a test. The
// kind is forced to 0 when pMap is null, even if the caller passed a real one, so a kind other
// than 0 comes only with a map.
int PushMaterialMap(lua_State* L, Resource const* pMap, unsigned int iKind) {
  B::PushText(L, pMap ? pMap->GetName() : String());
  B::PushUnsigned(L, pMap ? iKind : 0u);
  return 2;
}

// Null covers both a missing object and a subset for which the instance has no material, so
// callers need one test before asking about maps.
GFXMaterial const* ReadSubsetMaterial(lua_State* L) {
  GFXMeshInstance const* pInstance = ReadInstance(L);
  return pInstance ? pInstance->GetMaterial(B::ReadUnsigned(L, 2)) : nullptr;
}

// The first colour map's movie: the one overridden onto it, else the material's own; only for a
// subset that has a material.
MOVMovie* ReadMovie(lua_State* L) {
  GFXMeshInstance const* pInstance = ReadInstance(L);
  unsigned int const iSubset = B::ReadUnsigned(L, 2);
  GFXMaterial const* pMaterial = pInstance ? pInstance->GetMaterial(iSubset) : nullptr;
  if (!pMaterial) return nullptr;
  // The kind is tested before the cast, since the slot holds a plain Resource pointer that may be
  // any of the five kinds. An override of another kind does not end the search: with a texture in
  // the slot, the material's own movie is still the one returned.
  if (pInstance->GetOverriddenMapType(iSubset, GFXMeshInstance::kMapBase) == GFXMaterial::kMapTypeMovie) {
    return static_cast<MOVMovie*>(pInstance->GetOverriddenMap(iSubset, GFXMeshInstance::kMapBase));
  }
  return pMaterial->GetBaseMapMovie();
}

using Vector2Setter = void (GFXMeshInstance::*)(unsigned int, Vector2 const&);
using Vector3Setter = void (GFXMeshInstance::*)(unsigned int, Vector3 const&);
using Vector2Getter = Vector2 (GFXMeshInstance::*)(unsigned int) const;
using Vector3Getter = Vector3 (GFXMeshInstance::*)(unsigned int) const;

// The member pointer lets the offset and scale setters of both colour maps share this argument
// handling: object, subset, then two numbers. A missing object or a refused subset index leaves
// everything as it was.
int SetUV(lua_State* L, Vector2Setter pSet) {
  GFXMeshInstance* pInstance = ReadInstance(L);
  unsigned int const iSubset = B::ReadUnsigned(L, 2);
  Vector2 const v(B::ReadNumber(L, 3), B::ReadNumber(L, 4));
  if (pInstance && AcceptsSubsetIndex(pInstance, iSubset)) (pInstance->*pSet)(iSubset, v);
  return 0;
}

// The angle is given in degrees and kept in radians.
int SetUVRotation(lua_State* L, Vector3Setter pSet) {
  GFXMeshInstance* pInstance = ReadInstance(L);
  unsigned int const iSubset = B::ReadUnsigned(L, 2);
  // Only the fifth argument is an angle and gets converted: 180 is stored as about 3.14159. The
  // third and fourth go through unchanged.
  Vector3 const v(B::ReadNumber(L, 3), B::ReadNumber(L, 4), B::ReadNumber(L, 5) * B::kDegreesToRadians);
  if (pInstance && AcceptsSubsetIndex(pInstance, iSubset)) (pInstance->*pSet)(iSubset, v);
  return 0;
}

// The default is used only when there is no object. Each caller passes the value that changes
// nothing, 0 for an offset and 1 for a scale, so a script can go on computing with the result.
int PushUV(lua_State* L, Vector2Getter pGet, Vector2 const& vDefault) {
  GFXMeshInstance const* pInstance = ReadInstance(L);
  Vector2 const v = pInstance ? (pInstance->*pGet)(B::ReadUnsigned(L, 2)) : vDefault;
  B::PushNumber(L, v.x);
  B::PushNumber(L, v.y);
  return 2;
}

// The angle as kept, in radians: scripts have always read it so.
int PushUVRotation(lua_State* L, Vector3Getter pGet) {
  // What is read here can't be handed straight back to SetUVRotation: an angle set as 90 reads as
  // about 1.571, which the setter would take for degrees and shrink to about 0.027.
  GFXMeshInstance const* pInstance = ReadInstance(L);
  Vector3 const v = pInstance ? (pInstance->*pGet)(B::ReadUnsigned(L, 2)) : Vector3(0.0f);
  B::PushNumber(L, v.x);
  B::PushNumber(L, v.y);
  B::PushNumber(L, v.z);
  return 3;
}

// The answer is -1 when ReadMovie finds no movie, which keeps that case apart from a movie that
// stands at 0. The query members are not const, so the movie pointer can't be const either.
int PushMovieQuery(lua_State* L, float (MOVMovie::*pQuery)()) {
  MOVMovie* pMovie = ReadMovie(L);
  B::PushNumber(L, pMovie ? (pMovie->*pQuery)() : -1.0f);
  return 1;
}

}  // namespace

// Map overrides --------------------------------------------------------------------------------------

int OverrideMeshSubsetMaterialEffectMap0(lua_State* L) { return OverrideSubsetMap(L, GFXMeshInstance::kMapBase); }
// In the script names, EffectMap0 means the kMapBase slot and EffectMap1 the kMapEffect slot; the
// getters and the coordinate transforms below pair them the same way.
int OverrideMeshMaterialEffectMap0(lua_State* L) { return OverrideMeshMap(L, GFXMeshInstance::kMapBase); }
int OverrideMeshSubsetMaterialEffectMap1(lua_State* L) { return OverrideSubsetMap(L, GFXMeshInstance::kMapEffect); }
int OverrideMeshMaterialEffectMap1(lua_State* L) { return OverrideMeshMap(L, GFXMeshInstance::kMapEffect); }
int OverrideMeshSubsetMaterialNormalMap(lua_State* L) { return OverrideSubsetMap(L, GFXMeshInstance::kMapNormal); }
int OverrideMeshMaterialNormalMap(lua_State* L) { return OverrideMeshMap(L, GFXMeshInstance::kMapNormal); }
int OverrideMeshSubsetMaterialSpecularMap(lua_State* L) { return OverrideSubsetMap(L, GFXMeshInstance::kMapSpecular); }
int OverrideMeshMaterialSpecularMap(lua_State* L) { return OverrideMeshMap(L, GFXMeshInstance::kMapSpecular); }

// Only the first colour map's getter also answers the kind; the other three answer the name alone.
int GetMeshSubsetMaterialEffectMap0Override(lua_State* L) {
  GFXMeshInstance const* pInstance = ReadInstance(L);
  unsigned int const iSubset = B::ReadUnsigned(L, 2);
  Resource const* pMap = pInstance ? pInstance->GetOverriddenMap(iSubset, GFXMeshInstance::kMapBase) : nullptr;
  // Testing pMap also protects the call on pInstance, because pMap can be non-null only if there
  // was an instance to ask.
  return PushMaterialMap(L, pMap, pMap ? pInstance->GetOverriddenMapType(iSubset, GFXMeshInstance::kMapBase) : 0u);
}
int GetMeshSubsetMaterialEffectMap1Override(lua_State* L) { return PushOverrideName(L, GFXMeshInstance::kMapEffect); }
int GetMeshSubsetMaterialNormalMapOverride(lua_State* L) { return PushOverrideName(L, GFXMeshInstance::kMapNormal); }
int GetMeshSubsetMaterialSpecularMapOverride(lua_State* L) { return PushOverrideName(L, GFXMeshInstance::kMapSpecular); }

// The material's own maps --------------------------------------------------------------------------

int GetMeshSubsetMaterialEffectMap0(lua_State* L) {
  GFXMaterial const* m = ReadSubsetMaterial(L);
  // A missing object, a missing material and a material without this map all give the same pair,
  // an empty name and kind 0.
  if (!m || !m->HasBaseMap()) return PushMaterialMap(L, nullptr, 0);
  unsigned int const iKind = m->GetBaseMapType();
  switch (iKind) {
    case GFXMaterial::kMapTypeTextureClip: return PushMaterialMap(L, m->GetBaseMapClip(), iKind);
    case GFXMaterial::kMapTypeRenderMap: return PushMaterialMap(L, m->GetBaseRenderMap(), iKind);
    case GFXMaterial::kMapTypeMovie: return PushMaterialMap(L, m->GetBaseMapMovie(), iKind);
    case GFXMaterial::kMapTypePixelMap: return PushMaterialMap(L, m->GetBasePixelMap(), iKind);
    // Plain textures have no case of their own and arrive here, as would any kind added later. The
    // kind is passed on as the material reported it, not replaced by the texture kind.
    default: return PushMaterialMap(L, m->GetBaseMap(0.0f), iKind);
  }
}

// The same steps as for the first colour map, but through the effect-map accessors. A new map kind
// needs a case in both switches, as well as in ResourceTypeOfKind and PutMap.
int GetMeshSubsetMaterialEffectMap1(lua_State* L) {
  GFXMaterial const* m = ReadSubsetMaterial(L);
  if (!m || !m->HasEffectMap()) return PushMaterialMap(L, nullptr, 0);
  unsigned int const iKind = m->GetEffectMapType();
  switch (iKind) {
    case GFXMaterial::kMapTypeTextureClip: return PushMaterialMap(L, m->GetEffectMapClip(), iKind);
    case GFXMaterial::kMapTypeRenderMap: return PushMaterialMap(L, m->GetEffectRenderMap(), iKind);
    case GFXMaterial::kMapTypeMovie: return PushMaterialMap(L, m->GetEffectMapMovie(), iKind);
    case GFXMaterial::kMapTypePixelMap: return PushMaterialMap(L, m->GetEffectPixelMap(), iKind);
    default: return PushMaterialMap(L, m->GetEffectMap(0.0f), iKind);
  }
}

int GetMeshSubsetMaterialNormalMap(lua_State* L) {
  GFXMaterial const* m = ReadSubsetMaterial(L);
  if (!m || !m->HasNormalMap()) return PushMaterialMap(L, nullptr, 0);
  // There is no stored kind to switch on here, so the kind is derived: the clip is asked for
  // first, and without one the map counts as a texture. Only these two kinds are reported,
  // although an override of this slot may be any of the five.
  if (m->HasNormalMapClip()) return PushMaterialMap(L, m->GetNormalMapClip(), GFXMaterial::kMapTypeTextureClip);
  return PushMaterialMap(L, m->GetNormalMap(), GFXMaterial::kMapTypeTexture);
}

// Follows the normal map's order, clip before texture, and reports the same two kinds.
int GetMeshSubsetMaterialSpecularMap(lua_State* L) {
  GFXMaterial const* m = ReadSubsetMaterial(L);
  if (!m || !m->HasSpecularMap()) return PushMaterialMap(L, nullptr, 0);
  if (m->HasSpecularMapClip()) return PushMaterialMap(L, m->GetSpecularMapClip(), GFXMaterial::kMapTypeTextureClip);
  return PushMaterialMap(L, m->GetSpecularMap(), GFXMaterial::kMapTypeTexture);
}

// Extra texture-coordinate transforms ----------------------------------------------------------------

int SetMeshSubsetMaterialEffectMap0AdditionalUVOffset(lua_State* L) {
  // The member pointer alone decides which map and which property is written, so a wrong one would
  // compile without complaint: the offset and scale setters have the same signature.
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
  // The fallback is 1 rather than 0 because a scale of 0 would collapse the coordinates to a
  // single point.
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
  // Without a movie the call does nothing and returns no value. The movie is looked up anew on
  // each call, so a changed override takes effect with the next one.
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
  // The three queries differ only in the member they pass, and all answer -1 without a movie.
  return PushMovieQuery(L, &MOVMovie::GetBufferringProgress);
}
int GetMeshSubsetMaterialEffectMap0MoviePlaybackProgress(lua_State* L) {
  return PushMovieQuery(L, &MOVMovie::GetPlaybackProgress);
}
int GetMeshSubsetMaterialEffectMap0MoviePlaybackCursor(lua_State* L) {
  return PushMovieQuery(L, &MOVMovie::GetPlaybackCursorInSeconds);
}

// A negative tolerance switches the key off; otherwise the tolerance rides in the alpha byte.
int SetMeshSubsetMaterialEffectMap0MovieTransparentColor(lua_State* L) {
  float const r = B::ReadNumber(L, 3), g = B::ReadNumber(L, 4), b = B::ReadNumber(L, 5), fTolerance = B::ReadNumber(L, 6);
  MOVMovie* pMovie = ReadMovie(L);
  if (!pMovie) return 0;
  // The limit is strict: a tolerance of 0 still switches the key on, with 0 passed as the fourth
  // component, and only a value such as -1 switches it off.
  if (fTolerance < 0.0f) pMovie->DisableTransparentColorKey();
  else pMovie->EnableTransparentColorKey(GFXColor(B::BuildColor(r, g, b, fTolerance)));
  return 0;
}

}  // namespace Veldra::EngineCore::ShapeBindings
