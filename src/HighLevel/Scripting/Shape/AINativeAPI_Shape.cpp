// The native callbacks of the `shape` package that read the mesh, choose subset materials and
// override their colours, opacity, threshold and intensity for one object. Every getter writes its
// whole result count, with the package's defaults when the object is no shape with a mesh instance.

#include "HighLevel/Scripting/Shape/AINativeAPI_Shape.h"

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/Shape/AIScriptAPI_Shape_Operations.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"

namespace Veldra::EngineCore::NativeShape {

namespace {

namespace O = ShapeOperations;
using Value = VoxX::AIVariable;

// The setter is a template argument: called directly, not through a member pointer, by a plug-in
// recolouring every shape each frame.
template <O::ColorSetter pSet>
int OverrideSubsetColor(int iArgumentCount, Value const* pArguments) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The instance before the colour: its loads, one after the other along handle, object, attributes
  // and instance, are under way while the four numbers are turned into bytes.
  GFXMeshInstance* const pInstance = InstanceAt(a);
  // Arguments 2 to 5 follow the object handle at 0 and the subset at 1. OverrideMeshColor has no
  // subset argument, so the same four numbers sit at 1 to 4 there.
  GFXColor const oColor = O::WeightedColor(FloatAt(a, 2), FloatAt(a, 3), FloatAt(a, 4), FloatAt(a, 5));
  // The instance is null when the handle names no shape with a mesh instance. It is handed on
  // untested, so the operation has to go on accepting null, and the subset index gets no range
  // check here either.
  O::OverrideSubsetColor(pInstance, a.GetUInt32(1), pSet, oColor);
  return 0;
}

// The whole-mesh counterpart of OverrideSubsetColor. The setter comes as an ordinary argument, so
// one body serves all four colour kinds at the price of a call through a member pointer.
int OverrideMeshColor(int iArgumentCount, Value const* pArguments, O::ColorSetter pSet) {
  NativeArguments const a(iArgumentCount, pArguments);
  O::OverrideMeshColor(InstanceAt(a), pSet, O::WeightedColor(FloatAt(a, 1), FloatAt(a, 2), FloatAt(a, 3), FloatAt(a, 4)));
  return 0;
}

// Common body of the opacity, threshold and intensity overrides: handle at 0, subset at 1, then
// two numbers at 2 and 3 that the operation gets in that order for the setter chosen by pSet.
int OverrideSubsetScalar(int iArgumentCount, Value const* pArguments, O::ScalarSetter pSet) {
  NativeArguments const a(iArgumentCount, pArguments);
  O::OverrideSubsetScalar(InstanceAt(a), a.GetUInt32(1), pSet, FloatAt(a, 2), FloatAt(a, 3));
  return 0;
}

// Reads back one overridden colour of a subset through the getter the caller picks, and always
// writes four results.
int OverrideColor(int iArgumentCount, Value const* pArguments, Value* pResults, O::ColorGetter pGet) {
  NativeArguments const a(iArgumentCount, pArguments);
  GFXMeshInstance const* pInstance = InstanceAt(a);
  // The subset index is read only when there is an instance to ask. Without one, the channels of a
  // default-built GFXColor are written, so the caller still gets its four numbers.
  GFXColor const c = pInstance ? (pInstance->*pGet)(a.GetUInt32(1)) : GFXColor();
  // A colour set through WeightedColor was turned into bytes, so it need not come back exactly:
  // 0.5 would be 127.5 of 255, which no byte holds.
  return Numbers(pResults, {c.GetRF(), c.GetGF(), c.GetBF(), c.GetAF()});
}

using ScalarGetter = float (GFXMeshInstance::*)(unsigned int) const;

// Writes a pair, the overriding value and then its factor. The caller names both getters and the
// value to report when there is no instance, because that value differs between the three scalars.
int OverrideScalar(int iArgumentCount, Value const* pArguments, Value* pResults, ScalarGetter pValue, ScalarGetter pFactor,
                   float fDefault) {
  NativeArguments const a(iArgumentCount, pArguments);
  GFXMeshInstance const* pInstance = InstanceAt(a);
  unsigned int const iSubset = a.GetUInt32(1);
  // The two getters must stay in this order, since the caller tells the results apart by position
  // only. For opacity on an object without a mesh instance the results are 1 and 0, and the return
  // value is 2.
  return Numbers(pResults, {pInstance ? (pInstance->*pValue)(iSubset) : fDefault, pInstance ? (pInstance->*pFactor)(iSubset) : 0.0f});
}

// Null without an instance, so both callers below must handle a null mesh.
GFXMesh* MeshAt(NativeArguments const& a) {
  GFXMeshInstance const* pInstance = InstanceAt(a);
  return pInstance ? pInstance->GetMesh() : nullptr;
}

}  // namespace

// Null or empty text skips BuildRunningModelResourceName and gives an empty String, so that an
// empty argument reaches the operations as empty and not as a name built from nothing. The pointer
// is tested before its first character is read.
String ResourceNameAt(NativeArguments const& a, unsigned int i) {
  char const* pName = a.GetString(i);
  String sName;
  if (pName && *pName) BuildRunningModelResourceName(sName, pName);
  return sName;
}

// Fills the results from index 0 on, so pResults needs room for the whole list. The count is
// returned because it is also what a callback returns: {r, g, b, a} fills results 0 to 3 and gives
// 4.
int Numbers(Value* pResults, std::initializer_list<float> aValues) {
  int i = 0;
  for (float f : aValues) pResults[i++].SetNumberValue(f);
  return i;
}

// The mesh -----------------------------------------------------------------------------------------

int SetMeshOpacity(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The number is clamped before it is stored, so 1.7 is kept as 1 and -0.2 as 0, and
  // GetMeshOpacity then reports the clamped value.
  if (GFXMeshInstance* pInstance = InstanceAt(a)) pInstance->SetOpacity(O::Clamp01(FloatAt(a, 1)));
  return 0;
}

// 0 without a mesh instance, not the opaque 1 of a new one.
int GetMeshOpacity(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  GFXMeshInstance const* pInstance = InstanceAt(a);
  return Numbers(pResults, {pInstance ? pInstance->GetOpacity() : 0.0f});
}

int GetMeshSubsetCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  return Numbers(pResults, {static_cast<float>(O::GetSubsetCount(InstanceAt(a)))});
}

int GetMesh(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The result is written even when there is no mesh: the null pointer goes in under the mesh kind
  // and the count stays 1.
  SetNativeResultHandle(pResults[0], Handle::kKindMesh, MeshAt(a));
  return 1;
}

int GetMeshName(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  GFXMesh const* pMesh = MeshAt(a);
  // A missing mesh gives an empty string, so the result is text in both cases and a caller need
  // not test its type.
  SetNativeResultString(pResults[0], pMesh ? pMesh->GetName().GetBuffer() : "");
  return 1;
}

int GetMeshTriangleCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // Counts leave as floats like every number here. A float holds each whole number exactly up to
  // 16777216; above that, neighbouring counts can fall together.
  return Numbers(pResults, {static_cast<float>(O::GetTriangleCount(InstanceAt(a)))});
}

int GetMeshVertexCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  return Numbers(pResults, {static_cast<float>(O::GetVertexCount(InstanceAt(a)))});
}

int CreateRuntimeMesh(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // Takes the object itself and not its mesh instance, unlike the other callbacks of this section,
  // so a shape that has no instance still reaches the operation.
  pResults[0].SetBooleanValue(O::CreateRuntimeMesh(ObjectAt(a, 0)));
  return 1;
}

int EnableMeshFrustumCulling(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The handle is the only argument read: this callback turns culling on and offers no way to turn
  // it off.
  O::EnableFrustumCulling(InstanceAt(a));
  return 0;
}

// Materials ----------------------------------------------------------------------------------------

int SetMeshSubsetMaterial(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The name passes through ResourceNameAt first, so the caller gives it as the running model
  // knows it, and an empty one arrives as an empty String.
  O::SetSubsetMaterial(InstanceAt(a), a.GetUInt32(1), ResourceNameAt(a, 2));
  return 0;
}

int GetMeshSubsetMaterialName(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // Null stands for a missing material whatever the cause, and the name written below is then
  // empty.
  GFXMaterial const* pMaterial = O::GetSubsetMaterial(InstanceAt(a), a.GetUInt32(1));
  SetNativeResultString(pResults[0], pMaterial ? pMaterial->GetName().GetBuffer() : "");
  return 1;
}

int SetMeshMaterial(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  O::SetMeshMaterial(InstanceAt(a), ResourceNameAt(a, 1));
  return 0;
}

int CompareMeshSubsetMaterial(int iArgumentCount, Value const* pArguments, Value* pResults) {
  NativeArguments const a(iArgumentCount, pArguments);
  // The text is compared as the caller passed it, without going through ResourceNameAt as the
  // setters' names do, so any matching of model names is left to the operation.
  pResults[0].SetBooleanValue(O::CompareSubsetMaterial(InstanceAt(a), a.GetUInt32(1), a.GetString(2)));
  return 1;
}

// Overrides ----------------------------------------------------------------------------------------

#define VOX_COLOR_OVERRIDES(Kind)                                                                                             \
  int OverrideMeshSubsetMaterial##Kind(int iArgumentCount, Value const* pArguments, Value*) {                                \
    return OverrideSubsetColor<&GFXMeshInstance::SetOverridden##Kind>(iArgumentCount, pArguments);                           \
  }                                                                                                                          \
  int OverrideMeshMaterial##Kind(int iArgumentCount, Value const* pArguments, Value*) {                                      \
    return OverrideMeshColor(iArgumentCount, pArguments, &GFXMeshInstance::SetOverridden##Kind);                             \
  }                                                                                                                          \
  int GetMeshSubsetMaterial##Kind##Override(int iArgumentCount, Value const* pArguments, Value* pResults) {                 \
    return OverrideColor(iArgumentCount, pArguments, pResults, &GFXMeshInstance::GetOverridden##Kind);                       \
  }
// Each line makes three callbacks; Emissive gives OverrideMeshSubsetMaterialEmissive,
// OverrideMeshMaterialEmissive and GetMeshSubsetMaterialEmissiveOverride. The word is pasted into
// the GFXMeshInstance accessors as well, so it must match both SetOverriddenEmissive and
// GetOverriddenEmissive, and the callback names must match the header's declarations.
VOX_COLOR_OVERRIDES(Emissive)
VOX_COLOR_OVERRIDES(Ambient)
VOX_COLOR_OVERRIDES(Diffuse)
VOX_COLOR_OVERRIDES(Specular)
#undef VOX_COLOR_OVERRIDES

int OverrideMeshSubsetMaterialOpacity(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return OverrideSubsetScalar(iArgumentCount, pArguments, &GFXMeshInstance::SetOverriddenOpacity);
}
int OverrideMeshSubsetMaterialOpacityThreshold(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The package's opacity threshold is the instance's alpha reference; the getter below reads the
  // same pair back.
  return OverrideSubsetScalar(iArgumentCount, pArguments, &GFXMeshInstance::SetOverriddenAlphaRef);
}
int OverrideMeshSubsetMaterialEffectIntensity(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return OverrideSubsetScalar(iArgumentCount, pArguments, &GFXMeshInstance::SetOverriddenEffectIntensity);
}
int GetMeshSubsetMaterialOpacityOverride(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return OverrideScalar(iArgumentCount, pArguments, pResults, &GFXMeshInstance::GetOverriddenOpacity,
                        &GFXMeshInstance::GetOverriddenOpacityFactor, 1.0f);
}
int GetMeshSubsetMaterialOpacityThresholdOverride(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // The threshold falls back to 0, while opacity and effect intensity fall back to 1. Without an
  // instance this writes 0 and 0.
  return OverrideScalar(iArgumentCount, pArguments, pResults, &GFXMeshInstance::GetOverriddenAlphaRef,
                        &GFXMeshInstance::GetOverriddenAlphaRefFactor, 0.0f);
}
int GetMeshSubsetMaterialEffectIntensityOverride(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return OverrideScalar(iArgumentCount, pArguments, pResults, &GFXMeshInstance::GetOverriddenEffectIntensity,
                        &GFXMeshInstance::GetOverriddenEffectIntensityFactor, 1.0f);
}

}  // namespace Veldra::EngineCore::NativeShape
