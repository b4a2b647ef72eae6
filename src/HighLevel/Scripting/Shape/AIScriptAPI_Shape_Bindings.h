/*
 * Declares the callbacks that Lua calls for the package, together with the small readers that turn
 * stack arguments into a shape, its mesh instance or a resource name. The callbacks share one
 * signature, taking the Lua state and returning the number of results pushed, which lets a single
 * table hold the address of each. The declarations have to be visible where that table is built,
 * because the definitions are spread over several source files. In the table each script function
 * takes the object as argument 1, so the arguments of its own start at 2.
 */
#pragma once
// The bindings of the `shape` package, shared by the files that split it by concern: the mesh and its
// records (AIScriptAPI_Shape.cpp), subset materials and colour overrides
// (AIScriptAPI_Shape_Materials.cpp), map overrides, extra texture transforms and effect-map movies
// (AIScriptAPI_Shape_Maps.cpp), the skeleton (AIScriptAPI_Shape_Skeleton.cpp) and curves
// (AIScriptAPI_Shape_Curves.cpp).

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "HighLevel/Scripting/Shape/AIScriptAPI_Shape_Operations.h"

namespace Veldra::EngineCore {

// Forward declarations are enough here, as both types appear only as pointers. A source file that
// calls their members has to include the full headers itself.
class GFXMeshInstance;
class Object;

namespace ShapeBindings {

// The object of argument 1 when it is a shape; null otherwise.
Object* ReadShapeObject(lua_State* L);
// The mesh instance of the shape of argument 1; null for anything else.
GFXMeshInstance* ReadInstance(lua_State* L);
// The text of argument i as the running model names resources; "" for no text.
String ReadResourceName(lua_State* L, int i);

// Mesh and records (AIScriptAPI_Shape.cpp)
int SetMeshOpacity(lua_State* L);
int GetMeshOpacity(lua_State* L);
int GetMeshSubsetCount(lua_State* L);
int GetMeshName(lua_State* L);
int GetMeshTriangleCount(lua_State* L);
int GetMeshVertexCount(lua_State* L);
// Accepts an object that is not a shape yet, so unlike its neighbours it must not start from
// ReadShapeObject.
int CreateRuntimeMesh(lua_State* L);
int GetMesh(lua_State* L);

// Materials and colour overrides (AIScriptAPI_Shape_Materials.cpp)
int SetMeshSubsetMaterial(lua_State* L);
int GetMeshSubsetMaterialName(lua_State* L);
int SetMeshMaterial(lua_State* L);
// The third argument is a material name to compare with; the single result is a boolean and not a
// name.
int CompareMeshSubsetMaterial(lua_State* L);
int EnableMeshFrustumCulling(lua_State* L);
int OverrideMeshSubsetMaterialEmissive(lua_State* L);
int OverrideMeshSubsetMaterialAmbient(lua_State* L);
int OverrideMeshSubsetMaterialDiffuse(lua_State* L);
int OverrideMeshSubsetMaterialSpecular(lua_State* L);
int OverrideMeshSubsetMaterialOpacity(lua_State* L);
int OverrideMeshSubsetMaterialOpacityThreshold(lua_State* L);
int OverrideMeshSubsetMaterialEffectIntensity(lua_State* L);
int GetMeshSubsetMaterialEmissiveOverride(lua_State* L);
int GetMeshSubsetMaterialAmbientOverride(lua_State* L);
int GetMeshSubsetMaterialDiffuseOverride(lua_State* L);
int GetMeshSubsetMaterialSpecularOverride(lua_State* L);
int GetMeshSubsetMaterialOpacityOverride(lua_State* L);
int GetMeshSubsetMaterialOpacityThresholdOverride(lua_State* L);
int GetMeshSubsetMaterialEffectIntensityOverride(lua_State* L);
// The whole-mesh form has no subset index, so red is argument 2 here and argument 3 in the subset
// form.
int OverrideMeshMaterialEmissive(lua_State* L);
int OverrideMeshMaterialAmbient(lua_State* L);
int OverrideMeshMaterialDiffuse(lua_State* L);
int OverrideMeshMaterialSpecular(lua_State* L);
// The Additional setters are registered with three colour numbers and no factor, unlike the
// Override ones.
int SetMeshSubsetAdditionalEmissive(lua_State* L);
int SetMeshSubsetAdditionalAmbient(lua_State* L);
int SetMeshSubsetAdditionalDiffuse(lua_State* L);
int SetMeshAdditionalEmissive(lua_State* L);
int SetMeshAdditionalAmbient(lua_State* L);
int SetMeshAdditionalDiffuse(lua_State* L);

// Map overrides, texture transforms and movies (AIScriptAPI_Shape_Maps.cpp)
int OverrideMeshSubsetMaterialEffectMap0(lua_State* L);
// Without a subset index the map name is argument 2 and the map type 3; the subset form has them
// at 3 and 4.
int OverrideMeshMaterialEffectMap0(lua_State* L);
int OverrideMeshSubsetMaterialEffectMap1(lua_State* L);
int OverrideMeshMaterialEffectMap1(lua_State* L);
int OverrideMeshSubsetMaterialNormalMap(lua_State* L);
int OverrideMeshMaterialNormalMap(lua_State* L);
int OverrideMeshSubsetMaterialSpecularMap(lua_State* L);
int OverrideMeshMaterialSpecularMap(lua_State* L);
int GetMeshSubsetMaterialEffectMap0Override(lua_State* L);
int GetMeshSubsetMaterialEffectMap1Override(lua_State* L);
int GetMeshSubsetMaterialNormalMapOverride(lua_State* L);
int GetMeshSubsetMaterialSpecularMapOverride(lua_State* L);
// Registered with the same arguments and results as its Override counterpart, so swapping the two
// in the table would go unnoticed by the compiler.
int GetMeshSubsetMaterialEffectMap0(lua_State* L);
int GetMeshSubsetMaterialEffectMap1(lua_State* L);
int GetMeshSubsetMaterialNormalMap(lua_State* L);
int GetMeshSubsetMaterialSpecularMap(lua_State* L);
int SetMeshSubsetMaterialEffectMap0AdditionalUVOffset(lua_State* L);
int SetMeshSubsetMaterialEffectMap0AdditionalUVScale(lua_State* L);
// The centre comes before the angle: arguments 3 and 4 are the centre, 5 is the angle. The
// matching getter lists its results in the same order.
int SetMeshSubsetMaterialEffectMap0AdditionalUVRotation(lua_State* L);
int SetMeshSubsetMaterialEffectMap1AdditionalUVOffset(lua_State* L);
int SetMeshSubsetMaterialEffectMap1AdditionalUVScale(lua_State* L);
int SetMeshSubsetMaterialEffectMap1AdditionalUVRotation(lua_State* L);
int GetMeshSubsetMaterialEffectMap0AdditionalUVOffset(lua_State* L);
int GetMeshSubsetMaterialEffectMap0AdditionalUVScale(lua_State* L);
int GetMeshSubsetMaterialEffectMap0AdditionalUVRotation(lua_State* L);
int GetMeshSubsetMaterialEffectMap1AdditionalUVOffset(lua_State* L);
int GetMeshSubsetMaterialEffectMap1AdditionalUVScale(lua_State* L);
int GetMeshSubsetMaterialEffectMap1AdditionalUVRotation(lua_State* L);
int PlayMeshSubsetMaterialEffectMap0Movie(lua_State* L);
int PauseMeshSubsetMaterialEffectMap0Movie(lua_State* L);
int StopMeshSubsetMaterialEffectMap0Movie(lua_State* L);
int GetMeshSubsetMaterialEffectMap0MovieBufferingProgress(lua_State* L);
int GetMeshSubsetMaterialEffectMap0MoviePlaybackProgress(lua_State* L);
int GetMeshSubsetMaterialEffectMap0MoviePlaybackCursor(lua_State* L);
int SetMeshSubsetMaterialEffectMap0MovieTransparentColor(lua_State* L);

// Skeleton (AIScriptAPI_Shape_Skeleton.cpp)
int GetSkeletonName(lua_State* L);
int GetSkeletonJointCount(lua_State* L);
int GetSkeletonJointNameAt(lua_State* L);
int OverrideSkeletonJointTranslation(lua_State* L);
int OverrideSkeletonJointRotation(lua_State* L);
// Serves two script names, setSkeletonJointCustomScale and setSkeletonJointScale, so its argument
// order is bound to both.
int SetSkeletonJointCustomScale(lua_State* L);
int GetSkeletonJointTranslation(lua_State* L);
int GetSkeletonJointRotation(lua_State* L);
int GetSkeletonJointXAxis(lua_State* L);
int GetSkeletonJointYAxis(lua_State* L);
int GetSkeletonJointZAxis(lua_State* L);
int GetSkeletonJointParentJointName(lua_State* L);
// Takes two objects, the linked one first and the master second.
int AddSkeletonCloneModifier(lua_State* L);
int SetSkeletonJointTranslation(lua_State* L);
int SetSkeletonJointRotation(lua_State* L);
int SetSkeletonJointUniformScale(lua_State* L);

// Curves (AIScriptAPI_Shape_Curves.cpp)
int AddCurve(lua_State* L);
int RemoveCurve(lua_State* L);
int GetCurveCount(lua_State* L);
// Registered without a result, so a script that needs the new number of points has to ask
// getCurvePointCount.
int AddCurvePoint(lua_State* L);
int RemoveCurvePoint(lua_State* L);
int GetCurvePointCount(lua_State* L);
int GetCurvePoint(lua_State* L);
int SetCurvePoint(lua_State* L);
int SetCurveStartColor(lua_State* L);
int SetCurveEndColor(lua_State* L);
int SetCurveStartOpacity(lua_State* L);
int SetCurveEndOpacity(lua_State* L);
int GetCurveStartColor(lua_State* L);
int GetCurveEndColor(lua_State* L);
// Registered with seven results, the position x, y, z followed by r, g, b, a; a script that wants
// only the position can ignore the rest.
int EvaluateCurve(lua_State* L);

}  // namespace ShapeBindings
}  // namespace Veldra::EngineCore
