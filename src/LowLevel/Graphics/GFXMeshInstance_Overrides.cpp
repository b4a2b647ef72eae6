// The instance's material overrides: one record per subset, made on first use, whose colours carry
// their weight in their alpha and whose scalars carry it in a paired factor (0 leaves the material's
// value in force).

#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXTextureClip.h"
#include "LowLevel/Movie/MOVMovie.h"

namespace Veldra::EngineCore {

namespace {

// Values inside the range pass through: 1.7 gives 1, -0.5 gives 0 and 0.3 stays 0.3.
float Clamp01(float f) { return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }

}  // namespace

// Grows the list until index i exists, so the subsets below i get records too: a first call with i
// = 3 on an empty list adds records 0 to 3. When an append fails it answers false, the records
// added so far stay in the list and the flag is left as it was. The setters here call it before
// they index aOverrides, which is what keeps their index in range.
bool GFXMeshInstance::SetupMissingMaterialsOverriddes(unsigned int i) {
  while (aOverrides.GetCount() <= i) {
    if (aOverrides.AddEmpty(1, true) == Array<OverriddenParams>::kInvalidIndex) return false;
  }
  iFlags |= kFlagHasOverrides;
  return true;
}

// Makes a setter and getter for one colour. The setter stores the colour as given, without
// clamping, and drops it silently when the record can't be made. The getter is const and never
// makes a record: without one it answers the colour 0, whose zero alpha is a zero weight, so a
// caller that blends by alpha needs no separate test for a missing override.
#define VOX_OVERRIDE_COLOR(Name, Field)                                      \
  void GFXMeshInstance::SetOverridden##Name(unsigned int i, GFXColor oColor) { \
    if (SetupMissingMaterialsOverriddes(i)) aOverrides[i].Field = oColor;      \
  }                                                                            \
  GFXColor GFXMeshInstance::GetOverridden##Name(unsigned int i) const {        \
    OverriddenParams const* p = OverridesAt(i);                                \
    return p ? p->Field : GFXColor(0u);                                        \
  }
VOX_OVERRIDE_COLOR(Emissive, oEmissive)
VOX_OVERRIDE_COLOR(Ambient, oAmbient)
VOX_OVERRIDE_COLOR(Diffuse, oDiffuse)
VOX_OVERRIDE_COLOR(Specular, oSpecular)
#undef VOX_OVERRIDE_COLOR

void GFXMeshInstance::SetMap(unsigned int i, MapSlot eSlot, Resource* pMap, unsigned char iType) {
  // The slot is tested first, so a slot out of range returns before records are made for the
  // subset.
  if (eSlot >= kMapSlotCount || !SetupMissingMaterialsOverriddes(i)) return;
  // The slot keeps a counted reference to the map, so the replacement goes through SetHeld and not
  // through a plain assignment.
  RefCounter::SetHeld(aOverrides[i].aMaps[eSlot], pMap);
  // The tag changes together with the pointer because GetOverriddenMapTexture picks its cast by
  // the tag. A null map is tagged kMapTypeNone whichever overload passed it.
  aOverrides[i].aMapTypes[eSlot] = pMap ? iType : static_cast<unsigned char>(GFXMaterial::kMapTypeNone);
}

// The five overloads differ only in the tag they hand to SetMap. The slot stores a plain Resource
// pointer, so the tag is the record of which class the map was set as.
void GFXMeshInstance::SetOverriddenMap(unsigned int i, MapSlot eSlot, GFXTexture* pMap) {
  SetMap(i, eSlot, pMap, GFXMaterial::kMapTypeTexture);
}
void GFXMeshInstance::SetOverriddenMap(unsigned int i, MapSlot eSlot, GFXTextureClip* pMap) {
  SetMap(i, eSlot, pMap, GFXMaterial::kMapTypeTextureClip);
}
void GFXMeshInstance::SetOverriddenMap(unsigned int i, MapSlot eSlot, GFXRenderMap* pMap) {
  SetMap(i, eSlot, pMap, GFXMaterial::kMapTypeRenderMap);
}
void GFXMeshInstance::SetOverriddenMap(unsigned int i, MapSlot eSlot, GFXPixelMap* pMap) {
  SetMap(i, eSlot, pMap, GFXMaterial::kMapTypePixelMap);
}
void GFXMeshInstance::SetOverriddenMap(unsigned int i, MapSlot eSlot, MOVMovie* pMap) {
  SetMap(i, eSlot, pMap, GFXMaterial::kMapTypeMovie);
}

// A subset without a record and a slot out of range both answer kMapTypeNone, the same as a slot
// whose map was set to null.
unsigned char GFXMeshInstance::GetOverriddenMapType(unsigned int i, MapSlot eSlot) const {
  OverriddenParams const* p = OverridesAt(i);
  return p && eSlot < kMapSlotCount ? p->aMapTypes[eSlot] : static_cast<unsigned char>(GFXMaterial::kMapTypeNone);
}

// Hands out the pointer without adding a reference: a caller that keeps it past the next SetMap or
// ClearOverrides on this slot must take its own.
Resource* GFXMeshInstance::GetOverriddenMap(unsigned int i, MapSlot eSlot) const {
  OverriddenParams const* p = OverridesAt(i);
  return p && eSlot < kMapSlotCount ? p->aMaps[eSlot] : nullptr;
}

// Turns whatever kind of map is in the slot into the texture to draw with. Null means that the
// slot has no map, that its tag is not one of the five cases, or that the map itself answered
// null.
GFXTexture* GFXMeshInstance::GetOverriddenMapTexture(unsigned int i, MapSlot eSlot, float fTime) const {
  Resource* pMap = GetOverriddenMap(i, eSlot);
  if (!pMap) return nullptr;
  // The static casts do no checking of their own and rely on SetMap having written pointer and tag
  // as a pair. A new kind of map needs its tag, its SetOverriddenMap overload and a case here.
  switch (GetOverriddenMapType(i, eSlot)) {
    case GFXMaterial::kMapTypeTexture: return static_cast<GFXTexture*>(pMap);
    // The one case that uses fTime: a clip answers a different texture depending on the time asked
    // for, while the other kinds ignore it.
    case GFXMaterial::kMapTypeTextureClip: return static_cast<GFXTextureClip*>(pMap)->GetTextureAtTime(fTime);
    case GFXMaterial::kMapTypeRenderMap: return static_cast<GFXRenderMap*>(pMap)->GetColorTexture();
    case GFXMaterial::kMapTypePixelMap: return static_cast<GFXPixelMap*>(pMap)->GetTexture();
    case GFXMaterial::kMapTypeMovie: return static_cast<MOVMovie*>(pMap)->GetTexture();
    default: return nullptr;
  }
}

// Makes a setter and two getters for a scalar and its weight. Both are clamped to 0..1 on the way
// in, so a value of 1.5 with a factor of 0.25 is stored as 1 and 0.25. Without a record the value
// getter answers DefaultValue and the factor getter 0, so the default carries no weight.
#define VOX_OVERRIDE_PAIR(Name, kValue, kFactor, DefaultValue)                                   \
  void GFXMeshInstance::SetOverridden##Name(unsigned int i, float fValue, float fFactor) {       \
    if (!SetupMissingMaterialsOverriddes(i)) return;                                            \
    aOverrides[i].kValue = Clamp01(fValue);                                                      \
    aOverrides[i].kFactor = Clamp01(fFactor);                                                    \
  }                                                                                             \
  float GFXMeshInstance::GetOverridden##Name(unsigned int i) const {                            \
    OverriddenParams const* p = OverridesAt(i);                                                 \
    return p ? p->kValue : DefaultValue;                                                         \
  }                                                                                             \
  float GFXMeshInstance::GetOverridden##Name##Factor(unsigned int i) const {                    \
    OverriddenParams const* p = OverridesAt(i);                                                 \
    return p ? p->kFactor : 0.0f;                                                                \
  }
// The last argument is only what the getter answers for a subset without a record; it is not
// written into new records.
VOX_OVERRIDE_PAIR(EffectIntensity, fEffectIntensity, fEffectIntensityFactor, 1.0f)
VOX_OVERRIDE_PAIR(NormalMapIntensity, fNormalMapIntensity, fNormalMapIntensityFactor, 1.0f)
VOX_OVERRIDE_PAIR(Opacity, fOpacity, fOpacityFactor, 1.0f)
VOX_OVERRIDE_PAIR(AlphaRef, fAlphaRef, fAlphaRefFactor, 0.0f)
#undef VOX_OVERRIDE_PAIR

#define VOX_OVERRIDE_UV(Name, Type, Field, Default)                                    \
  void GFXMeshInstance::SetAdditional##Name(unsigned int i, Type const& v) {           \
    if (SetupMissingMaterialsOverriddes(i)) aOverrides[i].Field = v;                   \
  }                                                                                    \
  Type GFXMeshInstance::GetAdditional##Name(unsigned int i) const {                    \
    OverriddenParams const* p = OverridesAt(i);                                        \
    return p ? p->Field : Default;                                                     \
  }
VOX_OVERRIDE_UV(BaseMapUVOffset, Vector2, oBaseMapUVOffset, Vector2(0.0f, 0.0f))
VOX_OVERRIDE_UV(BaseMapUVScale, Vector2, oBaseMapUVScale, Vector2(1.0f, 1.0f))
VOX_OVERRIDE_UV(BaseMapUVRotation, Vector3, oBaseMapUVRotation, Vector3(0.0f))
VOX_OVERRIDE_UV(EffectMapUVOffset, Vector2, oEffectMapUVOffset, Vector2(0.0f, 0.0f))
VOX_OVERRIDE_UV(EffectMapUVScale, Vector2, oEffectMapUVScale, Vector2(1.0f, 1.0f))
VOX_OVERRIDE_UV(EffectMapUVRotation, Vector3, oEffectMapUVRotation, Vector3(0.0f))
#undef VOX_OVERRIDE_UV

void GFXMeshInstance::ClearOverrides() {
  // Works from the last record down, so no removal has later records to move.
  while (aOverrides.GetCount() > 0) {
    unsigned int const iLast = aOverrides.GetCount() - 1;
    // The maps' references are given back while the record still exists; after RemoveAt the
    // pointers can no longer be reached.
    for (unsigned int s = 0; s < kMapSlotCount; ++s) {
      RefCounter::SetHeld(aOverrides[iLast].aMaps[s], static_cast<Resource*>(nullptr));
    }
    aOverrides.RemoveAt(iLast);
  }
}

}  // namespace Veldra::EngineCore
