/*
 * Reads and sets mesh-level properties of a shape object for Lua scripts, and publishes the tables
 * that describe the whole package. Except when a runtime mesh is created, a callback resolves
 * argument 1 to a shape and then to its mesh instance, and acts on that instance or falls back to
 * a default when there is none. The value a callback returns to Lua is the number of results it
 * has pushed. The package object adds no state of its own: its counting and indexing methods read
 * constant tables, whose rows point to the callbacks here and to those declared in the shared
 * bindings header.
 */
#include "HighLevel/Scripting/Shape/AIScriptAPI_Shape.h"

#include <lua.h>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/Shape/AIScriptAPI_Shape_Bindings.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"

namespace Veldra::EngineCore {

// The definition needs no set-up of its own, because the function and constant tables are
// file-level constants and not members. kFunctions is constexpr, so it is filled before any
// dynamic initialisation runs, whatever the order in which static objects are constructed.
AIScriptAPI_Shape AIScriptAPI_Shape::oThePackage;

namespace ShapeBindings {

using B = ScriptBinding;

namespace O = ShapeOperations;

// Argument 1 passes two steps: ReadHandle is asked for a handle of the object kind, then AsShape
// narrows that object to a shape. The kind and the cast belong together: static_cast does not
// check what the pointer refers to, so asking for another kind here would need another target type
// as well.
Object* ReadShapeObject(lua_State* L) { return O::AsShape(static_cast<Object*>(B::ReadHandle(L, 1, Handle::kKindObject))); }

// One null stands for several cases: a handle that names no object, an object that is not a shape,
// and a shape without a mesh instance. Callers cannot tell them apart; they test this one pointer
// or hand it on to a ShapeOperations function.
GFXMeshInstance* ReadInstance(lua_State* L) { return O::GetInstance(ReadShapeObject(L)); }

// Index i is a Lua stack position, so it counts from 1, and position 1 holds the object in this
// package.
String ReadResourceName(lua_State* L, int i) {
  String const sName(B::ReadText(L, i));
  // An empty name is returned as it is, before the name for the running model is built, so that a
  // caller can still recognise "no resource" with IsEmpty.
  return sName.IsEmpty() ? sName : B::BuildRunningModelResourceName(sName);
}

// A value at or below 0, or not a number, gives 0; at or above 1 gives 1.
int SetMeshOpacity(lua_State* L) {
  // Without a mesh instance, argument 2 is not read and the call ends with no results and no
  // change.
  if (GFXMeshInstance* pInstance = ReadInstance(L)) {
    float const f = B::ReadNumber(L, 2);
    // The comparison is written this way round for the sake of NaN: NaN > 0 is false, so NaN takes
    // the 0 branch, whereas a test for f < 0 would let it through. For example -0.5 gives 0 and
    // 0.25 stays 0.25. A value such as 3 is passed on as 3, so the upper limit is not applied on
    // this line but is left to SetOpacity.
    pInstance->SetOpacity(f > 0.0f ? f : 0.0f);
  }
  return 0;
}

// Reads the opacity back from its byte form, so a script gets one of at most 256 levels and not
// necessarily the exact number it passed to setMeshOpacity.
int GetMeshOpacity(lua_State* L) {
  GFXMeshInstance const* pInstance = ReadInstance(L);
  // The factor is 1/255 and maps the byte range 0 to 255 onto 0 to 1: a byte of 128 gives about
  // 0.502. Without a mesh instance the answer is 0, which a script cannot tell from a fully
  // transparent mesh.
  B::PushNumber(L, pInstance ? pInstance->GetOpacityByte() * 0.003921569f : 0.0f);
  return 1;
}

// The instance goes to GetSubsetCount without a null test here, so that function has to keep
// accepting null. The triangle and vertex counts below rely on the same rule.
int GetMeshSubsetCount(lua_State* L) {
  B::PushUnsigned(L, O::GetSubsetCount(ReadInstance(L)));
  return 1;
}

int GetMeshName(lua_State* L) {
  GFXMeshInstance const* pInstance = ReadInstance(L);
  // Two links can be missing: the shape may have no mesh instance, and the instance may have no
  // mesh. Both end in a null pMesh, so the next line needs a single test.
  GFXMesh const* pMesh = pInstance ? pInstance->GetMesh() : nullptr;
  // A missing mesh gives an empty string and not nil, so a script always receives a string.
  B::PushText(L, pMesh ? pMesh->GetName() : String());
  return 1;
}

// The count is pushed even when there is no mesh instance, because the table promises one result;
// returning 1 without a push would hand Lua whatever lies on top of the stack.
int GetMeshTriangleCount(lua_State* L) {
  B::PushUnsigned(L, O::GetTriangleCount(ReadInstance(L)));
  return 1;
}

// Works like the triangle count, with the null case again left to the ShapeOperations function.
int GetMeshVertexCount(lua_State* L) {
  B::PushUnsigned(L, O::GetVertexCount(ReadInstance(L)));
  return 1;
}

int CreateRuntimeMesh(lua_State* L) {
  // The object is read directly and not through ReadShapeObject, which would turn an object that
  // is not yet a shape into null. This call is meant to make a shape of such an object, so the
  // filter must stay out. The boolean tells the script whether it worked.
  B::PushBoolean(L, O::CreateRuntimeMesh(static_cast<Object*>(B::ReadHandle(L, 1, Handle::kKindObject))));
  return 1;
}

int GetMesh(lua_State* L) {
  GFXMeshInstance const* pInstance = ReadInstance(L);
  // The handle kind must match the pointer type, since scripts pass this handle on to functions
  // that expect a mesh. Without a mesh instance a null pointer is pushed under the same kind, so
  // the script still gets one result.
  B::PushHandle(L, Handle::kKindMesh, pInstance ? pInstance->GetMesh() : nullptr);
  return 1;
}

}  // namespace ShapeBindings

namespace {

using namespace ShapeBindings;

// Kept as a named array with static storage because kFunctions is constexpr and may only hold
// addresses that are constant expressions. The two literals are joined by the compiler, so the
// space at the end of the first one is needed to keep the words apart. It is the only description
// in the table that is not empty.
constexpr char kCloneDescription[] =
    "Call this function to link the transformations of the skeleton attached to the object with the ones of the "
    "specified master object.";

// Each row holds, in this order, the script name, the callback, the result names, the argument
// names, a description and a number. The fields are positional and the callbacks share one
// signature, so a row that names the wrong callback still compiles. Keep the result names in step
// with what the callback pushes: getMeshOpacity lists nOpacity and returns 1, setMeshOpacity lists
// nothing and returns 0. setSkeletonJointCustomScale and setSkeletonJointScale share one callback,
// so a change to it reaches both names. The rows from setSkeletonJointTranslation onwards end in
// 1, the earlier ones in 0.
constexpr ScriptAPIFunction kFunctions[] = {
    {"setMeshOpacity", &SetMeshOpacity, "", "hObject, nOpacity", "", 0},
    {"getMeshOpacity", &GetMeshOpacity, "nOpacity", "hObject", "", 0},
    {"getMeshSubsetCount", &GetMeshSubsetCount, "nCount", "hObject", "", 0},
    {"setMeshSubsetMaterial", &SetMeshSubsetMaterial, "", "hObject, nSubsetIndex, sMaterialName", "", 0},
    {"getMeshSubsetMaterialName", &GetMeshSubsetMaterialName, "sMaterialName", "hObject, nSubsetIndex", "", 0},
    {"setMeshMaterial", &SetMeshMaterial, "", "hObject, sMaterialName", "", 0},
    {"compareMeshSubsetMaterial", &CompareMeshSubsetMaterial, "bEqual", "hObject, nSubsetIndex, sMaterialName", "", 0},
    {"enableMeshFrustumCulling", &EnableMeshFrustumCulling, "", "hObject, bEnable", "", 0},
    {"overrideMeshSubsetMaterialEmissive", &OverrideMeshSubsetMaterialEmissive, "", "hObject, nSubsetIndex, nRed, nGreen, nBlue, nFactor", "", 0},
    {"overrideMeshSubsetMaterialAmbient", &OverrideMeshSubsetMaterialAmbient, "", "hObject, nSubsetIndex, nRed, nGreen, nBlue, nFactor", "", 0},
    {"overrideMeshSubsetMaterialDiffuse", &OverrideMeshSubsetMaterialDiffuse, "", "hObject, nSubsetIndex, nRed, nGreen, nBlue, nFactor", "", 0},
    {"overrideMeshSubsetMaterialSpecular", &OverrideMeshSubsetMaterialSpecular, "", "hObject, nSubsetIndex, nRed, nGreen, nBlue, nFactor", "", 0},
    {"overrideMeshSubsetMaterialOpacity", &OverrideMeshSubsetMaterialOpacity, "", "hObject, nSubsetIndex, nOpacity, nFactor", "", 0},
    {"overrideMeshSubsetMaterialOpacityThreshold", &OverrideMeshSubsetMaterialOpacityThreshold, "", "hObject, nSubsetIndex, nOpacity, nFactor", "", 0},
    {"overrideMeshSubsetMaterialEffectIntensity", &OverrideMeshSubsetMaterialEffectIntensity, "", "hObject, nSubsetIndex, nIntensity, nFactor", "", 0},
    {"getMeshSubsetMaterialEmissiveOverride", &GetMeshSubsetMaterialEmissiveOverride, "nRed, nGreen, nBlue, nFactor", "hObject, nSubsetIndex", "", 0},
    {"getMeshSubsetMaterialAmbientOverride", &GetMeshSubsetMaterialAmbientOverride, "nRed, nGreen, nBlue, nFactor", "hObject, nSubsetIndex", "", 0},
    {"getMeshSubsetMaterialDiffuseOverride", &GetMeshSubsetMaterialDiffuseOverride, "nRed, nGreen, nBlue, nFactor", "hObject, nSubsetIndex", "", 0},
    {"getMeshSubsetMaterialSpecularOverride", &GetMeshSubsetMaterialSpecularOverride, "nRed, nGreen, nBlue, nFactor", "hObject, nSubsetIndex", "", 0},
    {"getMeshSubsetMaterialOpacityOverride", &GetMeshSubsetMaterialOpacityOverride, "nOpacity, nFactor", "hObject, nSubsetIndex", "", 0},
    {"getMeshSubsetMaterialOpacityThresholdOverride", &GetMeshSubsetMaterialOpacityThresholdOverride, "nThreshold, nFactor", "hObject, nSubsetIndex", "", 0},
    {"getMeshSubsetMaterialEffectIntensityOverride", &GetMeshSubsetMaterialEffectIntensityOverride, "nIntensity, nFactor", "hObject, nSubsetIndex", "", 0},
    {"overrideMeshMaterialEmissive", &OverrideMeshMaterialEmissive, "", "hObject, nRed, nGreen, nBlue, nFactor", "", 0},
    {"overrideMeshMaterialAmbient", &OverrideMeshMaterialAmbient, "", "hObject, nRed, nGreen, nBlue, nFactor", "", 0},
    {"overrideMeshMaterialDiffuse", &OverrideMeshMaterialDiffuse, "", "hObject, nRed, nGreen, nBlue, nFactor", "", 0},
    {"overrideMeshMaterialSpecular", &OverrideMeshMaterialSpecular, "", "hObject, nRed, nGreen, nBlue, nFactor", "", 0},
    {"overrideMeshSubsetMaterialEffectMap0", &OverrideMeshSubsetMaterialEffectMap0, "", "hObject, nSubsetIndex, sMapName, kMapType", "", 0},
    {"overrideMeshMaterialEffectMap0", &OverrideMeshMaterialEffectMap0, "", "hObject, sMapName, kMapType", "", 0},
    {"overrideMeshSubsetMaterialEffectMap1", &OverrideMeshSubsetMaterialEffectMap1, "", "hObject, nSubsetIndex, sMapName, kMapType", "", 0},
    {"overrideMeshMaterialEffectMap1", &OverrideMeshMaterialEffectMap1, "", "hObject, sMapName, kMapType", "", 0},
    {"overrideMeshSubsetMaterialNormalMap", &OverrideMeshSubsetMaterialNormalMap, "", "hObject, nSubsetIndex, sMapName, kMapType", "", 0},
    {"overrideMeshMaterialNormalMap", &OverrideMeshMaterialNormalMap, "", "hObject, sMapName, kMapType", "", 0},
    {"overrideMeshSubsetMaterialSpecularMap", &OverrideMeshSubsetMaterialSpecularMap, "", "hObject, nSubsetIndex, sMapName, kMapType", "", 0},
    {"overrideMeshMaterialSpecularMap", &OverrideMeshMaterialSpecularMap, "", "hObject, sMapName, kMapType", "", 0},
    {"getMeshSubsetMaterialEffectMap0Override", &GetMeshSubsetMaterialEffectMap0Override, "sMapName, kMapType", "hObject, nSubsetIndex", "", 0},
    {"getMeshSubsetMaterialEffectMap1Override", &GetMeshSubsetMaterialEffectMap1Override, "sMapName, kMapType", "hObject, nSubsetIndex", "", 0},
    {"getMeshSubsetMaterialNormalMapOverride", &GetMeshSubsetMaterialNormalMapOverride, "sMapName, kMapType", "hObject, nSubsetIndex", "", 0},
    {"getMeshSubsetMaterialSpecularMapOverride", &GetMeshSubsetMaterialSpecularMapOverride, "sMapName, kMapType", "hObject, nSubsetIndex", "", 0},
    {"getMeshSubsetMaterialEffectMap0", &GetMeshSubsetMaterialEffectMap0, "sMapName, kMapType", "hObject, nSubsetIndex", "", 0},
    {"getMeshSubsetMaterialEffectMap1", &GetMeshSubsetMaterialEffectMap1, "sMapName, kMapType", "hObject, nSubsetIndex", "", 0},
    {"getMeshSubsetMaterialNormalMap", &GetMeshSubsetMaterialNormalMap, "sMapName, kMapType", "hObject, nSubsetIndex", "", 0},
    {"getMeshSubsetMaterialSpecularMap", &GetMeshSubsetMaterialSpecularMap, "sMapName, kMapType", "hObject, nSubsetIndex", "", 0},
    {"setMeshSubsetMaterialEffectMap0AdditionalUVOffset", &SetMeshSubsetMaterialEffectMap0AdditionalUVOffset, "", "hObject, nSubsetIndex, u, v", "", 0},
    {"setMeshSubsetMaterialEffectMap0AdditionalUVScale", &SetMeshSubsetMaterialEffectMap0AdditionalUVScale, "", "hObject, nSubsetIndex, u, v", "", 0},
    {"setMeshSubsetMaterialEffectMap0AdditionalUVRotation", &SetMeshSubsetMaterialEffectMap0AdditionalUVRotation, "", "hObject, nSubsetIndex, nCenterU, nCenterV, nAngle", "", 0},
    {"setMeshSubsetMaterialEffectMap1AdditionalUVOffset", &SetMeshSubsetMaterialEffectMap1AdditionalUVOffset, "", "hObject, nSubsetIndex, u, v", "", 0},
    {"setMeshSubsetMaterialEffectMap1AdditionalUVScale", &SetMeshSubsetMaterialEffectMap1AdditionalUVScale, "", "hObject, nSubsetIndex, u, v", "", 0},
    {"setMeshSubsetMaterialEffectMap1AdditionalUVRotation", &SetMeshSubsetMaterialEffectMap1AdditionalUVRotation, "", "hObject, nSubsetIndex, nCenterU, nCenterV, nAngle", "", 0},
    {"getMeshSubsetMaterialEffectMap0AdditionalUVOffset", &GetMeshSubsetMaterialEffectMap0AdditionalUVOffset, "u, v", "hObject, nSubsetIndex", "", 0},
    {"getMeshSubsetMaterialEffectMap0AdditionalUVScale", &GetMeshSubsetMaterialEffectMap0AdditionalUVScale, "u, v", "hObject, nSubsetIndex", "", 0},
    {"getMeshSubsetMaterialEffectMap0AdditionalUVRotation", &GetMeshSubsetMaterialEffectMap0AdditionalUVRotation, "nCenterU, nCenterV, nAngle", "hObject, nSubsetIndex", "", 0},
    {"getMeshSubsetMaterialEffectMap1AdditionalUVOffset", &GetMeshSubsetMaterialEffectMap1AdditionalUVOffset, "u, v", "hObject, nSubsetIndex", "", 0},
    {"getMeshSubsetMaterialEffectMap1AdditionalUVScale", &GetMeshSubsetMaterialEffectMap1AdditionalUVScale, "u, v", "hObject, nSubsetIndex", "", 0},
    {"getMeshSubsetMaterialEffectMap1AdditionalUVRotation", &GetMeshSubsetMaterialEffectMap1AdditionalUVRotation, "nCenterU, nCenterV, nAngle", "hObject, nSubsetIndex", "", 0},
    {"playMeshSubsetMaterialEffectMap0Movie", &PlayMeshSubsetMaterialEffectMap0Movie, "", "hObject, nSubsetIndex", "", 0},
    {"pauseMeshSubsetMaterialEffectMap0Movie", &PauseMeshSubsetMaterialEffectMap0Movie, "", "hObject, nSubsetIndex", "", 0},
    {"stopMeshSubsetMaterialEffectMap0Movie", &StopMeshSubsetMaterialEffectMap0Movie, "", "hObject, nSubsetIndex", "", 0},
    {"getMeshSubsetMaterialEffectMap0MovieBufferingProgress", &GetMeshSubsetMaterialEffectMap0MovieBufferingProgress, "nProgress", "hObject, nSubsetIndex", "", 0},
    {"getMeshSubsetMaterialEffectMap0MoviePlaybackProgress", &GetMeshSubsetMaterialEffectMap0MoviePlaybackProgress, "nProgress", "hObject, nSubsetIndex", "", 0},
    {"getMeshSubsetMaterialEffectMap0MoviePlaybackCursor", &GetMeshSubsetMaterialEffectMap0MoviePlaybackCursor, "nCursor", "hObject, nSubsetIndex", "", 0},
    {"setMeshSubsetMaterialEffectMap0MovieTransparentColor", &SetMeshSubsetMaterialEffectMap0MovieTransparentColor, "", "hObject, nSubsetIndex, nRed, nGreen, nBlue, nTolerance", "", 0},
    {"getMeshName", &GetMeshName, "sName", "hObject", "", 0},
    {"getMeshTriangleCount", &GetMeshTriangleCount, "nCount", "hObject", "", 0},
    {"getMeshVertexCount", &GetMeshVertexCount, "nCount", "hObject", "", 0},
    {"getSkeletonName", &GetSkeletonName, "sName", "hObject", "", 0},
    {"getSkeletonJointCount", &GetSkeletonJointCount, "nCount", "hObject", "", 0},
    {"getSkeletonJointNameAt", &GetSkeletonJointNameAt, "sName", "hObject, iJointIndex", "", 0},
    {"createRuntimeMesh", &CreateRuntimeMesh, "bOK", "hObject", "", 0},
    {"getMesh", &GetMesh, "hMesh", "hObject", "", 0},
    {"overrideSkeletonJointTranslation", &OverrideSkeletonJointTranslation, "", "hObject, sJointName, tx, ty, tz, kSpace, nFactor", "", 0},
    {"overrideSkeletonJointRotation", &OverrideSkeletonJointRotation, "", "hObject, sJointName, rx, ry, rz, kSpace, nFactor", "", 0},
    {"setSkeletonJointCustomScale", &SetSkeletonJointCustomScale, "", "hObject, sJointName, sx, sy, sz", "", 0},
    {"getSkeletonJointTranslation", &GetSkeletonJointTranslation, "x, y, z", "hObject, sJointName, kSpace", "", 0},
    {"getSkeletonJointRotation", &GetSkeletonJointRotation, "x, y, z", "hObject, sJointName, kSpace", "", 0},
    {"getSkeletonJointXAxis", &GetSkeletonJointXAxis, "x, y, z", "hObject, sJointName, kSpace", "", 0},
    {"getSkeletonJointYAxis", &GetSkeletonJointYAxis, "x, y, z", "hObject, sJointName, kSpace", "", 0},
    {"getSkeletonJointZAxis", &GetSkeletonJointZAxis, "x, y, z", "hObject, sJointName, kSpace", "", 0},
    {"getSkeletonJointParentJointName", &GetSkeletonJointParentJointName, "sParent", "hObject, sJointName", "", 0},
    {"addSkeletonCloneModifier", &AddSkeletonCloneModifier, "", "hObject, hMasterObject", kCloneDescription, 0},
    {"addCurve", &AddCurve, "bOK", "hObject, kCurveType", "", 0},
    {"removeCurve", &RemoveCurve, "", "hObject, nCurveIndex", "", 0},
    {"getCurveCount", &GetCurveCount, "nCount", "hObject", "", 0},
    {"addCurvePoint", &AddCurvePoint, "", "hObject, nCurveIndex, x, y, z", "", 0},
    {"removeCurvePoint", &RemoveCurvePoint, "", "hObject, nCurveIndex, nPointIndex", "", 0},
    {"getCurvePointCount", &GetCurvePointCount, "nCount", "hObject, nCurveIndex", "", 0},
    {"getCurvePoint", &GetCurvePoint, "x, y, z", "hObject, nCurveIndex, nPointIndex", "", 0},
    {"setCurvePoint", &SetCurvePoint, "", "hObject, nCurveIndex, nPointIndex, x, y, z", "", 0},
    {"setCurveStartColor", &SetCurveStartColor, "", "hObject, nCurveIndex, nRed, nGreen, nBlue", "", 0},
    {"setCurveEndColor", &SetCurveEndColor, "", "hObject, nCurveIndex, nRed, nGreen, nBlue", "", 0},
    {"setCurveStartOpacity", &SetCurveStartOpacity, "", "hObject, nCurveIndex, nOpacity", "", 0},
    {"setCurveEndOpacity", &SetCurveEndOpacity, "", "hObject, nCurveIndex, nOpacity", "", 0},
    {"getCurveStartColor", &GetCurveStartColor, "r, g, b", "hObject, nCurveIndex", "", 0},
    {"getCurveEndColor", &GetCurveEndColor, "r, g, b", "hObject, nCurveIndex", "", 0},
    {"evaluateCurve", &EvaluateCurve, "x, y, z, r, g, b, a", "hObject, nCurveIndex, nFactor", "", 0},
    {"setSkeletonJointTranslation", &SetSkeletonJointTranslation, "", "hObject, sJointName, tx, ty, tz", "", 1},
    {"setSkeletonJointRotation", &SetSkeletonJointRotation, "", "hObject, sJointName, rx, ry, rz", "", 1},
    {"setSkeletonJointUniformScale", &SetSkeletonJointUniformScale, "", "hObject, sJointName, nScale", "", 1},
    {"setSkeletonJointScale", &SetSkeletonJointCustomScale, "", "hObject, sJointName, sx, sy, sz", "", 1},
    {"setMeshSubsetAdditionalEmissive", &SetMeshSubsetAdditionalEmissive, "", "hObject, nSubsetIndex, nRed, nGreen, nBlue", "", 1},
    {"setMeshSubsetAdditionalAmbient", &SetMeshSubsetAdditionalAmbient, "", "hObject, nSubsetIndex, nRed, nGreen, nBlue", "", 1},
    {"setMeshSubsetAdditionalDiffuse", &SetMeshSubsetAdditionalDiffuse, "", "hObject, nSubsetIndex, nRed, nGreen, nBlue", "", 1},
    {"setMeshAdditionalEmissive", &SetMeshAdditionalEmissive, "", "hObject, nRed, nGreen, nBlue", "", 1},
    {"setMeshAdditionalAmbient", &SetMeshAdditionalAmbient, "", "hObject, nRed, nGreen, nBlue", "", 1},
    {"setMeshAdditionalDiffuse", &SetMeshAdditionalDiffuse, "", "hObject, nRed, nGreen, nBlue", "", 1},
};

// The numbers are stored as the bits of a single-precision float, not as integers, so a new row
// needs the bit pattern: writing 5 would give a tiny fraction and not 5. For example 0x40A00000
// has the exponent field 129, which means 2 to the power 2, and the fraction 1.25, and 4 times
// 1.25 is 5. The values of a group need not follow the row order: kMapTypePixelMap is 5 and stands
// before kMapTypeMovie, which is 4. Scripts see these values, so renumbering them would change
// what callbacks receive.
ScriptAPIConstant const kConstants[] = {
    {"kCurveTypePolyLine", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},     // 0
    {"kCurveTypeBSpline", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},      // 1
    {"kCurveTypeBezier", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},       // 2
    {"kCurveTypeCatmullRom", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0},   // 3
    {"kMapTypeUnknown", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},        // 0
    {"kMapTypeTexture", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},        // 1
    {"kMapTypeTextureClip", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},    // 2
    {"kMapTypeRenderMap", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0},      // 3
    {"kMapTypePixelMap", ScriptAPIConstant::kTypeNumber, {0x40A00000u}, 0},       // 5
    {"kMapTypeMovie", ScriptAPIConstant::kTypeNumber, {0x40800000u}, 0},          // 4
};

}  // namespace

// Derived from the array itself, so adding or removing a row needs no second edit. This works only
// while kFunctions is a true array in this file; on a pointer, sizeof would give the size of the
// pointer.
unsigned int AIScriptAPI_Shape::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }
// Counts the rows in the same way; with four curve types and six map types the result is 10, and
// the valid indexes are 0 to 9.
unsigned int AIScriptAPI_Shape::GetConstantCount() const { return sizeof(kConstants) / sizeof(kConstants[0]); }
// iIndex must be below GetFunctionCount(), as no range check is made here. The pointer refers to a
// row of the static table, so it stays valid for the whole run and the caller must not free it.
ScriptAPIFunction const* AIScriptAPI_Shape::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }
// Follows the same rules as GetFunctionAt, with GetConstantCount() as the limit. The index is the
// row and not the value of the constant: index 8 is kMapTypePixelMap, whose value is 5.
ScriptAPIConstant const* AIScriptAPI_Shape::GetConstantAt(unsigned int iIndex) const { return &kConstants[iIndex]; }

}  // namespace Veldra::EngineCore
