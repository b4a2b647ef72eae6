// The `shape` package's subset materials and the per-object colour, opacity, threshold and
// intensity overrides that the renderer blends over a subset's material by their factor.

#include <lua.h>

#include "HighLevel/Scripting/Shape/AIScriptAPI_Shape_Bindings.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"

namespace Veldra::EngineCore::ShapeBindings {

namespace {

using B = ScriptBinding;
namespace O = ShapeOperations;
using O::ColorGetter;
using O::ColorSetter;
using O::ScalarSetter;
using MaterialColor = GFXColor (GFXMaterial::*)() const;

float Read01(lua_State* L, int i) { return O::Clamp01(B::ReadNumber(L, i)); }

// Red, green, blue and the factor from argument i on, the factor in the alpha byte.
GFXColor ReadWeightedColor(lua_State* L, int i) {
  // Takes four consecutive arguments: subset calls start at 3, after the instance and subset, and
  // mesh calls start at 2.
  return O::WeightedColor(B::ReadNumber(L, i), B::ReadNumber(L, i + 1), B::ReadNumber(L, i + 2), B::ReadNumber(L, i + 3));
}

// pSet decides which of the material's colours is overridden. The colour and its factor travel
// together in one GFXColor, so a single setter call stores both.
int OverrideSubsetColor(lua_State* L, ColorSetter pSet) {
  GFXMeshInstance* pInstance = ReadInstance(L);
  unsigned int const iSubset = B::ReadUnsigned(L, 2);
  O::OverrideSubsetColor(pInstance, iSubset, pSet, ReadWeightedColor(L, 3));
  return 0;
}

// Gives every subset the same colour and factor, replacing what each had before.
int OverrideMeshColor(lua_State* L, ColorSetter pSet) {
  O::OverrideMeshColor(ReadInstance(L), pSet, ReadWeightedColor(L, 2));
  return 0;
}

// Pushes four numbers from the highest byte to the lowest, so the factor, kept in the alpha byte,
// comes last. A stored 0xFF800040 is split into 255, 128, 0 and 64 before conversion. Without an
// instance all four bytes are zero.
int PushOverrideColor(lua_State* L, ColorGetter pGet) {
  GFXMeshInstance const* pInstance = ReadInstance(L);
  unsigned int const iValue = pInstance ? (pInstance->*pGet)(B::ReadUnsigned(L, 2)).GetValue() : 0u;
  // The shift must be signed: the loop ends when it drops from 0 to -8, and an unsigned counter
  // would wrap round and never end.
  for (int iShift = 24; iShift >= 0; iShift -= 8) {
    B::PushNumber(L, B::ColorByteToComponent(static_cast<unsigned char>(iValue >> iShift)));
  }
  return 4;
}

using ScalarGetter = float (GFXMeshInstance::*)(unsigned int) const;

// Argument 3 is the value and 4 the factor, handed to the setter as two floats instead of being
// packed as they are for colours.
int OverrideSubsetScalar(lua_State* L, ScalarSetter pSet) {
  GFXMeshInstance* pInstance = ReadInstance(L);
  unsigned int const iSubset = B::ReadUnsigned(L, 2);
  O::OverrideSubsetScalar(pInstance, iSubset, pSet, B::ReadNumber(L, 3), B::ReadNumber(L, 4));
  return 0;
}

// Answers the value, then its factor. Without an instance the factor is 0, meaning that nothing is
// blended, and fDefault only supplies a neutral value to go with it.
int PushOverrideScalar(lua_State* L, ScalarGetter pValue, ScalarGetter pFactor, float fDefault) {
  GFXMeshInstance const* pInstance = ReadInstance(L);
  unsigned int const iSubset = B::ReadUnsigned(L, 2);
  B::PushNumber(L, pInstance ? (pInstance->*pValue)(iSubset) : fDefault);
  B::PushNumber(L, pInstance ? (pInstance->*pFactor)(iSubset) : 0.0f);
  return 2;
}

// Each byte saturates at 255.
GFXColor AddColors(GFXColor a, GFXColor b) {
  unsigned int iSum = 0;
  for (int iShift = 0; iShift < 32; iShift += 8) {
    // Bytes are added one at a time and limited before being shifted back, so no carry reaches the
    // neighbouring channel. For example, 200 + 100 gives 300, which is stored as 255.
    unsigned int const c = ((a.GetValue() >> iShift) & 0xFFu) + ((b.GetValue() >> iShift) & 0xFFu);
    iSum |= (c > 255u ? 255u : c) << iShift;
  }
  return GFXColor(iSum);
}

// The subset's material colour (opaque black without a material) plus the given colour, at full
// weight: the added alpha is 255, so the factor is too.
void AddToSubset(GFXMeshInstance* pInstance, unsigned int iSubset, GFXColor oAdded, MaterialColor pColor, ColorSetter pSet) {
  // pInstance is used unchecked here, so callers must settle the index first: AddSubsetColor asks
  // AcceptsSubsetIndex, and AddMeshColor stays below the subset count.
  GFXMaterial const* pMaterial = pInstance->GetMaterial(iSubset);
  // The sum starts from the material's own colour and not from the current override, so repeated
  // calls do not build up: adding 0.1 twice gives the same result as adding it once.
  GFXColor const oBase = pMaterial ? (pMaterial->*pColor)() : GFXColor(0x000000FFu);
  (pInstance->*pSet)(iSubset, AddColors(oBase, oAdded));
}

GFXColor ReadAddedColor(lua_State* L, int i) {
  // The alpha of 1 has a purpose: added to any base alpha it saturates at 255, which the override
  // reads as full weight.
  return GFXColor(B::BuildColor(Read01(L, i), Read01(L, i + 1), Read01(L, i + 2), 1.0f));
}

int AddSubsetColor(lua_State* L, MaterialColor pColor, ColorSetter pSet) {
  GFXMeshInstance* pInstance = ReadInstance(L);
  unsigned int const iSubset = B::ReadUnsigned(L, 2);
  GFXColor const oAdded = ReadAddedColor(L, 3);
  // All arguments have been read by now, so a rejected index simply leaves the overrides as they
  // were.
  if (O::AcceptsSubsetIndex(pInstance, iSubset)) AddToSubset(pInstance, iSubset, oAdded, pColor, pSet);
  return 0;
}

// Each subset adds to the colour of its own material, so subsets with different materials keep
// their differences, apart from channels that saturate. OverrideMeshColor would make them all
// alike.
int AddMeshColor(lua_State* L, MaterialColor pColor, ColorSetter pSet) {
  GFXMeshInstance* pInstance = ReadInstance(L);
  GFXColor const oAdded = ReadAddedColor(L, 2);
  for (unsigned int i = 0, n = O::GetSubsetCount(pInstance); i < n; ++i) AddToSubset(pInstance, i, oAdded, pColor, pSet);
  return 0;
}

}  // namespace

// Subset materials -----------------------------------------------------------------------------------

int SetMeshSubsetMaterial(lua_State* L) {
  GFXMeshInstance* pInstance = ReadInstance(L);
  unsigned int const iSubset = B::ReadUnsigned(L, 2);
  // An empty name takes the material off the subset. A name that is not found leaves the current
  // material.
  O::SetSubsetMaterial(pInstance, iSubset, ReadResourceName(L, 3));
  return 0;
}

int GetMeshSubsetMaterialName(lua_State* L) {
  GFXMaterial const* pMaterial = O::GetSubsetMaterial(ReadInstance(L), B::ReadUnsigned(L, 2));
  // A subset without a material answers an empty text.
  B::PushText(L, pMaterial ? pMaterial->GetName() : String());
  return 1;
}

int SetMeshMaterial(lua_State* L) {
  // The name is looked up once for the whole mesh, before any subset is touched, so the change
  // reaches all subsets or none.
  O::SetMeshMaterial(ReadInstance(L), ReadResourceName(L, 2));
  return 0;
}

int CompareMeshSubsetMaterial(lua_State* L) {
  GFXMeshInstance const* pInstance = ReadInstance(L);
  // The buffer is passed on within the same expression that reads the text, so a temporary
  // returned by ReadText lives until the comparison is over. A subset without a material compares
  // false, even with an empty name.
  B::PushBoolean(L, O::CompareSubsetMaterial(pInstance, B::ReadUnsigned(L, 2), B::ReadText(L, 3).GetBuffer()));
  return 1;
}

int EnableMeshFrustumCulling(lua_State* L) {
  // Works on every subset at once and answers nothing to the script.
  O::EnableFrustumCulling(ReadInstance(L));
  return 0;
}

// Colour overrides -----------------------------------------------------------------------------------

int OverrideMeshSubsetMaterialEmissive(lua_State* L) { return OverrideSubsetColor(L, &GFXMeshInstance::SetOverriddenEmissive); }
int OverrideMeshSubsetMaterialAmbient(lua_State* L) { return OverrideSubsetColor(L, &GFXMeshInstance::SetOverriddenAmbient); }
int OverrideMeshSubsetMaterialDiffuse(lua_State* L) { return OverrideSubsetColor(L, &GFXMeshInstance::SetOverriddenDiffuse); }
int OverrideMeshSubsetMaterialSpecular(lua_State* L) { return OverrideSubsetColor(L, &GFXMeshInstance::SetOverriddenSpecular); }
int OverrideMeshMaterialEmissive(lua_State* L) { return OverrideMeshColor(L, &GFXMeshInstance::SetOverriddenEmissive); }
int OverrideMeshMaterialAmbient(lua_State* L) { return OverrideMeshColor(L, &GFXMeshInstance::SetOverriddenAmbient); }
int OverrideMeshMaterialDiffuse(lua_State* L) { return OverrideMeshColor(L, &GFXMeshInstance::SetOverriddenDiffuse); }
int OverrideMeshMaterialSpecular(lua_State* L) { return OverrideMeshColor(L, &GFXMeshInstance::SetOverriddenSpecular); }
int GetMeshSubsetMaterialEmissiveOverride(lua_State* L) { return PushOverrideColor(L, &GFXMeshInstance::GetOverriddenEmissive); }
int GetMeshSubsetMaterialAmbientOverride(lua_State* L) { return PushOverrideColor(L, &GFXMeshInstance::GetOverriddenAmbient); }
int GetMeshSubsetMaterialDiffuseOverride(lua_State* L) { return PushOverrideColor(L, &GFXMeshInstance::GetOverriddenDiffuse); }
int GetMeshSubsetMaterialSpecularOverride(lua_State* L) { return PushOverrideColor(L, &GFXMeshInstance::GetOverriddenSpecular); }

int OverrideMeshSubsetMaterialOpacity(lua_State* L) { return OverrideSubsetScalar(L, &GFXMeshInstance::SetOverriddenOpacity); }
int OverrideMeshSubsetMaterialOpacityThreshold(lua_State* L) {
  // What scripts call the opacity threshold is the alpha reference in the mesh instance; the
  // getter below uses the same pair of names.
  return OverrideSubsetScalar(L, &GFXMeshInstance::SetOverriddenAlphaRef);
}
int OverrideMeshSubsetMaterialEffectIntensity(lua_State* L) {
  return OverrideSubsetScalar(L, &GFXMeshInstance::SetOverriddenEffectIntensity);
}
int GetMeshSubsetMaterialOpacityOverride(lua_State* L) {
  // The value and its factor come from separate getters, which must belong to the same property.
  // Fully opaque is the neutral value.
  return PushOverrideScalar(L, &GFXMeshInstance::GetOverriddenOpacity, &GFXMeshInstance::GetOverriddenOpacityFactor, 1.0f);
}
int GetMeshSubsetMaterialOpacityThresholdOverride(lua_State* L) {
  // The neutral threshold is 0, where opacity and effect intensity use 1.
  return PushOverrideScalar(L, &GFXMeshInstance::GetOverriddenAlphaRef, &GFXMeshInstance::GetOverriddenAlphaRefFactor, 0.0f);
}
int GetMeshSubsetMaterialEffectIntensityOverride(lua_State* L) {
  return PushOverrideScalar(L, &GFXMeshInstance::GetOverriddenEffectIntensity,
                            &GFXMeshInstance::GetOverriddenEffectIntensityFactor, 1.0f);
}

int SetMeshSubsetAdditionalEmissive(lua_State* L) {
  // Reads the material's emissive colour and writes the emissive override, so the two pointers
  // must name the same property. This is the same storage OverrideMeshSubsetMaterialEmissive
  // writes, and whichever call comes last wins.
  return AddSubsetColor(L, &GFXMaterial::GetEmissive, &GFXMeshInstance::SetOverriddenEmissive);
}
int SetMeshSubsetAdditionalAmbient(lua_State* L) {
  return AddSubsetColor(L, &GFXMaterial::GetAmbient, &GFXMeshInstance::SetOverriddenAmbient);
}
int SetMeshSubsetAdditionalDiffuse(lua_State* L) {
  return AddSubsetColor(L, &GFXMaterial::GetDiffuse, &GFXMeshInstance::SetOverriddenDiffuse);
}
int SetMeshAdditionalEmissive(lua_State* L) { return AddMeshColor(L, &GFXMaterial::GetEmissive, &GFXMeshInstance::SetOverriddenEmissive); }
int SetMeshAdditionalAmbient(lua_State* L) { return AddMeshColor(L, &GFXMaterial::GetAmbient, &GFXMeshInstance::SetOverriddenAmbient); }
int SetMeshAdditionalDiffuse(lua_State* L) { return AddMeshColor(L, &GFXMaterial::GetDiffuse, &GFXMeshInstance::SetOverriddenDiffuse); }

}  // namespace Veldra::EngineCore::ShapeBindings
