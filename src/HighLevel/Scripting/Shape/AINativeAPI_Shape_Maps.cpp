// The native callbacks of the `shape` package that override a subset's maps for one object, read
// the maps of its material, move its texture coordinates and control the movie of its first colour
// map.

#include "HighLevel/Scripting/Shape/AINativeAPI_Shape.h"
#include "HighLevel/Scripting/Shape/AIScriptAPI_Shape_Operations.h"
#include "LowLevel/Movie/MOVMovie.h"

namespace Veldra::EngineCore::NativeShape {

namespace {

namespace O = ShapeOperations;
using Value = VoxX::AIVariable;
using Slot = GFXMeshInstance::MapSlot;

// The kind is read only when the call passes exactly that many arguments; otherwise it is a texture.
unsigned int KindAt(NativeArguments const& a, unsigned int iCount) {
  // The count includes the handle, and the kind is the last argument. OverrideSubsetMap passes 4
  // (handle, subset, name, kind), so the kind is read at index 3; a call with 3 arguments, or with
  // 5, gets the default kind.
  return a.GetCount() == iCount ? a.GetUInt8(iCount - 1) : O::kDefaultMapKind;
}

int OverrideSubsetMap(int iArgumentCount, Value const* pArguments, Slot eSlot) {
  NativeArguments const a(iArgumentCount, pArguments);
  // An empty name reaches the operation as an empty String, as ResourceNameAt builds no name from
  // it.
  O::OverrideSubsetMap(InstanceAt(a), a.GetUInt32(1), eSlot, ResourceNameAt(a, 2), KindAt(a, 4));
  return 0;
}

int OverrideMeshMap(int iArgumentCount, Value const* pArguments, Slot eSlot) {
  NativeArguments const a(iArgumentCount, pArguments);
  // Without a subset argument the name moves to 1 and the kind to 2, hence the count of 3 in place
  // of 4.
  O::OverrideMeshMap(InstanceAt(a), eSlot, ResourceNameAt(a, 1), KindAt(a, 3));
  return 0;
}

// Writes a map as two results, its name and its kind. MaterialMap and the override getter of the
// first colour map share it, so both answer in the same form.
int WriteMap(Value* pResults, O::Map const& oMap) {
  SetNativeResultString(pResults[0], oMap.pMap ? oMap.pMap->GetName().GetBuffer() : "");
  // The kind is taken only along with a map. Without one, 0 is written whatever iKind holds, next
  // to the empty name.
  pResults[1].SetNumberValue(static_cast<float>(oMap.pMap ? oMap.iKind : 0u));
  return 2;
}

int MaterialMap(int iArgumentCount, Value const* pArguments, Value* pResults, Slot eSlot) {
  NativeArguments const a(iArgumentCount, pArguments);
  // Asks for the map of the subset's material, not for the one overriding it on this object;
  // OverrideName and WriteMap with GetOverrideMap answer the latter.
  return WriteMap(pResults, O::GetMaterialMap(InstanceAt(a), a.GetUInt32(1), eSlot));
}

// The name alone, although the script table names a kind too.
int OverrideName(int iArgumentCount, Value const* pArguments, Value* pResults, Slot eSlot) {
  NativeArguments const a(iArgumentCount, pArguments);
  O::Map const oMap = O::GetOverrideMap(InstanceAt(a), a.GetUInt32(1), eSlot);
  SetNativeResultString(pResults[0], oMap.pMap ? oMap.pMap->GetName().GetBuffer() : "");
  return 1;
}

// Serves both offset and scale, which take the same two numbers at 2 and 3; only the setter tells
// them apart.
int SetUV(int iArgumentCount, Value const* pArguments, O::UVSetter pSet) {
  NativeArguments const a(iArgumentCount, pArguments);
  O::SetUV(InstanceAt(a), a.GetUInt32(1), pSet, Vector2(FloatAt(a, 2), FloatAt(a, 3)));
  return 0;
}

int SetUVRotation(int iArgumentCount, Value const* pArguments, O::UVRotationSetter pSet) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The three numbers are passed on in argument order and nothing is converted here, so the unit
  // of the angle is a matter for the operation.
  O::SetUVRotation(InstanceAt(a), a.GetUInt32(1), pSet, FloatAt(a, 2), FloatAt(a, 3), FloatAt(a, 4));
  return 0;
}

using UVGetter = Vector2 (GFXMeshInstance::*)(unsigned int) const;
using UVRotationGetter = Vector3 (GFXMeshInstance::*)(unsigned int) const;

int GetUV(int iArgumentCount, Value const* pArguments, Value* pResults, UVGetter pGet, Vector2 const& vDefault) {
  NativeArguments const a(iArgumentCount, pArguments);
  GFXMeshInstance const* pInstance = InstanceAt(a);
  // The caller supplies the fallback because the neutral value differs: an offset that moves
  // nothing is (0, 0), while a scale that changes nothing is (1, 1).
  Vector2 const v = pInstance ? (pInstance->*pGet)(a.GetUInt32(1)) : vDefault;
  return Numbers(pResults, {v.x, v.y});
}

// The angle as kept, in radians.
int GetUVRotation(int iArgumentCount, Value const* pArguments, Value* pResults, UVRotationGetter pGet) {
  NativeArguments const a(iArgumentCount, pArguments);
  GFXMeshInstance const* pInstance = InstanceAt(a);
  // Zero in all three numbers without an instance, so no default has to be passed in as GetUV
  // needs.
  Vector3 const v = pInstance ? (pInstance->*pGet)(a.GetUInt32(1)) : Vector3(0.0f);
  return Numbers(pResults, {v.x, v.y, v.z});
}

// Finds the movie from the raw arguments, with the handle at 0 and the subset at 1, so every movie
// callback must keep these two in front. The result may be null, and callers test for it or pass
// it on.
MOVMovie* MovieAt(int iArgumentCount, Value const* pArguments) {
  NativeArguments const a(iArgumentCount, pArguments);
  return O::FindEffectMap0Movie(InstanceAt(a), a.GetUInt32(1));
}

// The member pointer is not const, as MOVMovie's query methods are not, which is why the movie is
// held through a plain pointer.
int MovieQuery(int iArgumentCount, Value const* pArguments, Value* pResults, float (MOVMovie::*pQuery)()) {
  MOVMovie* pMovie = MovieAt(iArgumentCount, pArguments);
  // -1 says that there is no movie, which keeps that case apart from a movie standing at 0.
  return Numbers(pResults, {pMovie ? (pMovie->*pQuery)() : -1.0f});
}

}  // namespace

// Map overrides --------------------------------------------------------------------------------------

#define VOX_MAP_CALLBACKS(Name, Slot)                                                                                       \
  int OverrideMeshSubsetMaterial##Name(int iArgumentCount, Value const* pArguments, Value*) {                              \
    return OverrideSubsetMap(iArgumentCount, pArguments, GFXMeshInstance::Slot);                                           \
  }                                                                                                                        \
  int OverrideMeshMaterial##Name(int iArgumentCount, Value const* pArguments, Value*) {                                    \
    return OverrideMeshMap(iArgumentCount, pArguments, GFXMeshInstance::Slot);                                             \
  }                                                                                                                        \
  int GetMeshSubsetMaterial##Name(int iArgumentCount, Value const* pArguments, Value* pResults) {                         \
    return MaterialMap(iArgumentCount, pArguments, pResults, GFXMeshInstance::Slot);                                       \
  }
// Each line makes the subset override, the whole-mesh override and the material getter for one
// slot. The package's EffectMap0 is the instance's base slot and EffectMap1 its effect slot, so
// the digits must not be read as slot names. The override getters are written out below because
// they do not all return the same number of results.
VOX_MAP_CALLBACKS(EffectMap0, kMapBase)
VOX_MAP_CALLBACKS(EffectMap1, kMapEffect)
VOX_MAP_CALLBACKS(NormalMap, kMapNormal)
VOX_MAP_CALLBACKS(SpecularMap, kMapSpecular)
#undef VOX_MAP_CALLBACKS

// Only the first colour map's getter also answers the kind.
int GetMeshSubsetMaterialEffectMap0Override(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // Two results, name and kind, where the three getters after it return 1.
  return WriteMap(pResults, O::GetOverrideMap(InstanceAt(a), a.GetUInt32(1), GFXMeshInstance::kMapBase));
}
int GetMeshSubsetMaterialEffectMap1Override(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return OverrideName(iArgumentCount, pArguments, pResults, GFXMeshInstance::kMapEffect);
}
int GetMeshSubsetMaterialNormalMapOverride(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return OverrideName(iArgumentCount, pArguments, pResults, GFXMeshInstance::kMapNormal);
}
int GetMeshSubsetMaterialSpecularMapOverride(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return OverrideName(iArgumentCount, pArguments, pResults, GFXMeshInstance::kMapSpecular);
}

// Extra texture-coordinate transforms ----------------------------------------------------------------

#define VOX_UV_CALLBACKS(Name, Map)                                                                                           \
  int SetMeshSubsetMaterial##Name##AdditionalUVOffset(int iArgumentCount, Value const* pArguments, Value*) {                 \
    return SetUV(iArgumentCount, pArguments, &GFXMeshInstance::SetAdditional##Map##UVOffset);                                \
  }                                                                                                                          \
  int SetMeshSubsetMaterial##Name##AdditionalUVScale(int iArgumentCount, Value const* pArguments, Value*) {                  \
    return SetUV(iArgumentCount, pArguments, &GFXMeshInstance::SetAdditional##Map##UVScale);                                 \
  }                                                                                                                          \
  int SetMeshSubsetMaterial##Name##AdditionalUVRotation(int iArgumentCount, Value const* pArguments, Value*) {               \
    return SetUVRotation(iArgumentCount, pArguments, &GFXMeshInstance::SetAdditional##Map##UVRotation);                      \
  }                                                                                                                          \
  int GetMeshSubsetMaterial##Name##AdditionalUVOffset(int iArgumentCount, Value const* pArguments, Value* pResults) {        \
    return GetUV(iArgumentCount, pArguments, pResults, &GFXMeshInstance::GetAdditional##Map##UVOffset, Vector2(0.0f, 0.0f)); \
  }                                                                                                                          \
  int GetMeshSubsetMaterial##Name##AdditionalUVScale(int iArgumentCount, Value const* pArguments, Value* pResults) {         \
    return GetUV(iArgumentCount, pArguments, pResults, &GFXMeshInstance::GetAdditional##Map##UVScale, Vector2(1.0f, 1.0f));  \
  }                                                                                                                          \
  int GetMeshSubsetMaterial##Name##AdditionalUVRotation(int iArgumentCount, Value const* pArguments, Value* pResults) {      \
    return GetUVRotation(iArgumentCount, pArguments, pResults, &GFXMeshInstance::GetAdditional##Map##UVRotation);            \
  }
// Makes six callbacks a line, a setter and a getter each for offset, scale and rotation. The
// second word is pasted into the accessor names, so EffectMap0 with BaseMap leads to
// SetAdditionalBaseMapUVOffset. As with the slots, EffectMap1 goes with the accessors named
// EffectMap.
VOX_UV_CALLBACKS(EffectMap0, BaseMap)
VOX_UV_CALLBACKS(EffectMap1, EffectMap)
#undef VOX_UV_CALLBACKS

// Effect-map movies ----------------------------------------------------------------------------------

int PlayMeshSubsetMaterialEffectMap0Movie(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Without a movie the call does nothing and still returns 0 results, so a plug-in cannot tell
  // from it whether anything started; the progress queries below can, by their -1.
  if (MOVMovie* pMovie = MovieAt(iArgumentCount, pArguments)) pMovie->Play();
  return 0;
}
int PauseMeshSubsetMaterialEffectMap0Movie(int iArgumentCount, Value const* pArguments, Value* pResults) {
  if (MOVMovie* pMovie = MovieAt(iArgumentCount, pArguments)) pMovie->Pause();
  return 0;
}
int StopMeshSubsetMaterialEffectMap0Movie(int iArgumentCount, Value const* pArguments, Value* pResults) {
  if (MOVMovie* pMovie = MovieAt(iArgumentCount, pArguments)) pMovie->Stop();
  return 0;
}
int GetMeshSubsetMaterialEffectMap0MovieBufferingProgress(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return MovieQuery(iArgumentCount, pArguments, pResults, &MOVMovie::GetBufferringProgress);
}
int GetMeshSubsetMaterialEffectMap0MoviePlaybackProgress(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return MovieQuery(iArgumentCount, pArguments, pResults, &MOVMovie::GetPlaybackProgress);
}
int GetMeshSubsetMaterialEffectMap0MoviePlaybackCursor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // This one answers in seconds, going by the method it asks, so it can grow past 1 on a long
  // movie.
  return MovieQuery(iArgumentCount, pArguments, pResults, &MOVMovie::GetPlaybackCursorInSeconds);
}

// Floats 0 to 1 like every colour of the package, the tolerance in the key's alpha byte.
int SetMeshSubsetMaterialEffectMap0MovieTransparentColor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // MovieAt reads the handle and the subset from the same raw arguments, which leaves 2 to 4 for
  // the colour and 5 for the tolerance. A null movie is passed on untested, so the operation has
  // to accept it.
  O::SetMovieTransparentColor(MovieAt(iArgumentCount, pArguments), FloatAt(a, 2), FloatAt(a, 3), FloatAt(a, 4), FloatAt(a, 5));
  return 0;
}

}  // namespace Veldra::EngineCore::NativeShape
