#pragma once
// The native callbacks of the `shape` package: each reads its plug-in values, calls the operation its
// script twin calls (AIScriptAPI_Shape_Operations.h) and writes its results. Split by concern: the
// mesh, materials and overrides (AINativeAPI_Shape.cpp), maps, texture transforms and movies
// (AINativeAPI_Shape_Maps.cpp), the skeleton (AINativeAPI_Shape_Skeleton.cpp) and curves
// (AINativeAPI_Shape_Curves.cpp).

#include <initializer_list>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Shape/AIScriptAPI_Shape_Operations.h"
#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore {

class String;

namespace NativeShape {

#define VOX_NATIVE_CALLBACK(name) int name(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults)
// Mesh, materials and overrides
VOX_NATIVE_CALLBACK(SetMeshOpacity);
VOX_NATIVE_CALLBACK(GetMeshOpacity);
VOX_NATIVE_CALLBACK(GetMeshSubsetCount);
VOX_NATIVE_CALLBACK(SetMeshSubsetMaterial);
VOX_NATIVE_CALLBACK(GetMeshSubsetMaterialName);
VOX_NATIVE_CALLBACK(SetMeshMaterial);
VOX_NATIVE_CALLBACK(CompareMeshSubsetMaterial);
VOX_NATIVE_CALLBACK(EnableMeshFrustumCulling);
VOX_NATIVE_CALLBACK(OverrideMeshSubsetMaterialEmissive);
VOX_NATIVE_CALLBACK(OverrideMeshSubsetMaterialAmbient);
VOX_NATIVE_CALLBACK(OverrideMeshSubsetMaterialDiffuse);
VOX_NATIVE_CALLBACK(OverrideMeshSubsetMaterialSpecular);
VOX_NATIVE_CALLBACK(OverrideMeshSubsetMaterialOpacity);
VOX_NATIVE_CALLBACK(OverrideMeshSubsetMaterialOpacityThreshold);
VOX_NATIVE_CALLBACK(OverrideMeshSubsetMaterialEffectIntensity);
VOX_NATIVE_CALLBACK(GetMeshSubsetMaterialEmissiveOverride);
VOX_NATIVE_CALLBACK(GetMeshSubsetMaterialAmbientOverride);
VOX_NATIVE_CALLBACK(GetMeshSubsetMaterialDiffuseOverride);
VOX_NATIVE_CALLBACK(GetMeshSubsetMaterialSpecularOverride);
VOX_NATIVE_CALLBACK(GetMeshSubsetMaterialOpacityOverride);
VOX_NATIVE_CALLBACK(GetMeshSubsetMaterialOpacityThresholdOverride);
VOX_NATIVE_CALLBACK(GetMeshSubsetMaterialEffectIntensityOverride);
VOX_NATIVE_CALLBACK(OverrideMeshMaterialEmissive);
VOX_NATIVE_CALLBACK(OverrideMeshMaterialAmbient);
VOX_NATIVE_CALLBACK(OverrideMeshMaterialDiffuse);
VOX_NATIVE_CALLBACK(OverrideMeshMaterialSpecular);
VOX_NATIVE_CALLBACK(GetMesh);
VOX_NATIVE_CALLBACK(GetMeshName);
VOX_NATIVE_CALLBACK(GetMeshTriangleCount);
VOX_NATIVE_CALLBACK(GetMeshVertexCount);
VOX_NATIVE_CALLBACK(CreateRuntimeMesh);
// Maps, texture transforms and movies
VOX_NATIVE_CALLBACK(OverrideMeshSubsetMaterialEffectMap0);
VOX_NATIVE_CALLBACK(OverrideMeshMaterialEffectMap0);
VOX_NATIVE_CALLBACK(OverrideMeshSubsetMaterialEffectMap1);
VOX_NATIVE_CALLBACK(OverrideMeshMaterialEffectMap1);
VOX_NATIVE_CALLBACK(OverrideMeshSubsetMaterialNormalMap);
VOX_NATIVE_CALLBACK(OverrideMeshMaterialNormalMap);
VOX_NATIVE_CALLBACK(OverrideMeshSubsetMaterialSpecularMap);
VOX_NATIVE_CALLBACK(OverrideMeshMaterialSpecularMap);
VOX_NATIVE_CALLBACK(GetMeshSubsetMaterialEffectMap0Override);
VOX_NATIVE_CALLBACK(GetMeshSubsetMaterialEffectMap1Override);
VOX_NATIVE_CALLBACK(GetMeshSubsetMaterialNormalMapOverride);
VOX_NATIVE_CALLBACK(GetMeshSubsetMaterialSpecularMapOverride);
VOX_NATIVE_CALLBACK(GetMeshSubsetMaterialEffectMap0);
VOX_NATIVE_CALLBACK(GetMeshSubsetMaterialEffectMap1);
VOX_NATIVE_CALLBACK(GetMeshSubsetMaterialNormalMap);
VOX_NATIVE_CALLBACK(GetMeshSubsetMaterialSpecularMap);
VOX_NATIVE_CALLBACK(SetMeshSubsetMaterialEffectMap0AdditionalUVOffset);
VOX_NATIVE_CALLBACK(SetMeshSubsetMaterialEffectMap0AdditionalUVScale);
VOX_NATIVE_CALLBACK(SetMeshSubsetMaterialEffectMap0AdditionalUVRotation);
VOX_NATIVE_CALLBACK(SetMeshSubsetMaterialEffectMap1AdditionalUVOffset);
VOX_NATIVE_CALLBACK(SetMeshSubsetMaterialEffectMap1AdditionalUVScale);
VOX_NATIVE_CALLBACK(SetMeshSubsetMaterialEffectMap1AdditionalUVRotation);
VOX_NATIVE_CALLBACK(GetMeshSubsetMaterialEffectMap0AdditionalUVOffset);
VOX_NATIVE_CALLBACK(GetMeshSubsetMaterialEffectMap0AdditionalUVScale);
VOX_NATIVE_CALLBACK(GetMeshSubsetMaterialEffectMap0AdditionalUVRotation);
VOX_NATIVE_CALLBACK(GetMeshSubsetMaterialEffectMap1AdditionalUVOffset);
VOX_NATIVE_CALLBACK(GetMeshSubsetMaterialEffectMap1AdditionalUVScale);
VOX_NATIVE_CALLBACK(GetMeshSubsetMaterialEffectMap1AdditionalUVRotation);
VOX_NATIVE_CALLBACK(PlayMeshSubsetMaterialEffectMap0Movie);
VOX_NATIVE_CALLBACK(PauseMeshSubsetMaterialEffectMap0Movie);
VOX_NATIVE_CALLBACK(StopMeshSubsetMaterialEffectMap0Movie);
VOX_NATIVE_CALLBACK(GetMeshSubsetMaterialEffectMap0MovieBufferingProgress);
VOX_NATIVE_CALLBACK(GetMeshSubsetMaterialEffectMap0MoviePlaybackProgress);
VOX_NATIVE_CALLBACK(GetMeshSubsetMaterialEffectMap0MoviePlaybackCursor);
VOX_NATIVE_CALLBACK(SetMeshSubsetMaterialEffectMap0MovieTransparentColor);
// Skeleton
VOX_NATIVE_CALLBACK(GetSkeletonName);
VOX_NATIVE_CALLBACK(GetSkeletonJointCount);
VOX_NATIVE_CALLBACK(GetSkeletonJointNameAt);
VOX_NATIVE_CALLBACK(OverrideSkeletonJointTranslation);
VOX_NATIVE_CALLBACK(OverrideSkeletonJointRotation);
VOX_NATIVE_CALLBACK(SetSkeletonJointCustomScale);
VOX_NATIVE_CALLBACK(GetSkeletonJointTranslation);
VOX_NATIVE_CALLBACK(GetSkeletonJointRotation);
VOX_NATIVE_CALLBACK(GetSkeletonJointXAxis);
VOX_NATIVE_CALLBACK(GetSkeletonJointYAxis);
VOX_NATIVE_CALLBACK(GetSkeletonJointZAxis);
VOX_NATIVE_CALLBACK(GetSkeletonJointParentJointName);
VOX_NATIVE_CALLBACK(AddSkeletonCloneModifier);
// Curves
VOX_NATIVE_CALLBACK(AddCurve);
VOX_NATIVE_CALLBACK(RemoveCurve);
VOX_NATIVE_CALLBACK(GetCurveCount);
VOX_NATIVE_CALLBACK(AddCurvePoint);
VOX_NATIVE_CALLBACK(RemoveCurvePoint);
VOX_NATIVE_CALLBACK(GetCurvePointCount);
VOX_NATIVE_CALLBACK(GetCurvePoint);
VOX_NATIVE_CALLBACK(SetCurvePoint);
VOX_NATIVE_CALLBACK(SetCurveStartColor);
VOX_NATIVE_CALLBACK(SetCurveEndColor);
VOX_NATIVE_CALLBACK(SetCurveStartOpacity);
VOX_NATIVE_CALLBACK(SetCurveEndOpacity);
VOX_NATIVE_CALLBACK(GetCurveStartColor);
VOX_NATIVE_CALLBACK(GetCurveEndColor);
VOX_NATIVE_CALLBACK(EvaluateCurve);
#undef VOX_NATIVE_CALLBACK

// The object of argument i; null when the handle names no object.
inline Object* ObjectAt(NativeArguments const& a, unsigned int i) {
  return static_cast<Object*>(a.GetHandle(i, Handle::kKindObject));
}
// The mesh instance of the shape of argument 0; null for anything else. Inline: a plug-in overriding
// a colour on a thousand objects a frame pays for it on every call.
inline GFXMeshInstance* InstanceAt(NativeArguments const& a) { return ShapeOperations::GetInstance(ObjectAt(a, 0)); }
// The text of argument i as the running model names resources; "" for no text.
String ResourceNameAt(NativeArguments const& a, unsigned int i);
// A number as itself without a call, anything else as NativeVariableToFloat reads it.
inline float FloatAt(NativeArguments const& a, unsigned int i) {
  VoxX::AIVariable const& v = a[i];
  return v.iType == VoxX::AIVariable::kTypeNumber ? v.oValue.fNumber : a.GetFloat(i);
}
// Writes the numbers into the results; their count.
int Numbers(VoxX::AIVariable* pResults, std::initializer_list<float> aValues);

}  // namespace NativeShape
}  // namespace Veldra::EngineCore
