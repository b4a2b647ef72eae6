/*
 * Publishes scene functions and constants to Lua scripts as two constant tables, served through
 * the single package object. Code holding that object asks for a count, then fetches entries by
 * index from zero up to one less than the count, receiving pointers straight into the tables. Each
 * function entry pairs a script name with a native function from SceneBindings, so a script call
 * by that name can be routed to it. The small helpers at the top convert between script handles
 * and engine pointers, and must agree on the handle kind in both directions. The accessors change
 * nothing, so they can be called in any order as long as the index is in range.
 */
#include "HighLevel/Scripting/Scene/AIScriptAPI_Scene.h"

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scripting/Scene/AIScriptAPI_Scene_Bindings.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"

namespace Veldra::EngineCore {

// The one definition of the class's static package object. Its accessors use no instance data:
// they return sizes fixed at compile time and addresses inside the tables below. It therefore does
// not matter that this object is defined above those tables. As a namespace-scope static it exists
// for the whole run and is not owned by whoever uses it.
AIScriptAPI_Scene AIScriptAPI_Scene::oThePackage;

namespace SceneBindings {

using B = ScriptBinding;

// Stack position i holds the scene handle; the argument texts in the table list hScene first,
// which is position 1 in Lua's numbering. The static_cast does no runtime check, so the kind
// passed to ReadHandle is what ties the result to Scene. Changing the kind without the cast type,
// or the reverse, would still compile and yield a pointer of the wrong type.
Scene* ReadScene(lua_State* L, int i) { return static_cast<Scene*>(B::ReadHandle(L, i, Handle::kKindScene)); }

// Same pattern as ReadScene but with the object kind, which must stay the one PushObject writes.
// That match lets a handle given to a script by one call come back as an argument to a later one,
// for instance an hObject result passed on as the hObject argument of getObjectTag.
Object* ReadObject(lua_State* L, int i) { return static_cast<Object*>(B::ReadHandle(L, i, Handle::kKindObject)); }

// Pushes exactly one Lua value whichever branch runs, and returns that number so that a binding
// can end with "return PushObject(L, p)". Lua takes a C function's return value as the count of
// results sitting on top of the stack. A binding that pushes further values after this one has to
// return the larger total instead.
int PushObject(lua_State* L, Object* pObject) {
  // A null pointer becomes nil rather than a handle wrapping null, so a script can test the result
  // directly, as in "if hObject then". The kind given here has to remain the one ReadObject asks
  // for.
  if (pObject) B::PushHandle(L, Handle::kKindObject, pObject);
  else B::PushNil(L);
  // Stays 1 for the nil case too, since nil occupies a stack slot like any other value. Returning
  // 0 there would give the script no result at all, which differs from nil when the call is used
  // as the last argument of another call.
  return 1;
}

}  // namespace SceneBindings

namespace {

namespace S = SceneBindings;

// Each row gives the script name, the native function, the text of its results and the text of its
// arguments, followed by two further fields. The compiler checks the function's type but not that
// the texts match what it reads and pushes, so change them together. Result order varies:
// getFirstHitCollider lists object, distance, surface ID, while launchRay lists bHit first and
// distance d last. The WithID forms take the ID as a final argument and so leave it out of the
// results. The last field is 0 in all rows except launchRay, where it is 1.
ScriptAPIFunction const kFunctions[] = {
    {"getName", &S::GetName, "sName", "hScene", "", 0},
    {"getUserCount", &S::GetUserCount, "nCount", "hScene", "", 0},
    {"getUserAt", &S::GetUserAt, "hUser", "hScene, nIndex", "", 0},
    {"sendEventToAllUsers", &S::SendEventToAllUsers, "", "hScene, sAIModel, sEvent, ...", "", 0},
    {"sendEventToAllObjects", &S::SendEventToAllObjects, "", "hScene, sAIModel, sEvent, ...", "", 0},
    {"getTaggedObjectCount", &S::GetTaggedObjectCount, "nCount", "hScene", "", 0},
    {"getTaggedObjectAt", &S::GetTaggedObjectAt, "hObject", "hScene, nIndex", "", 0},
    {"getTaggedObjectTagAt", &S::GetTaggedObjectTagAt, "sTag", "hScene, nIndex", "", 0},
    {"getTaggedObject", &S::GetTaggedObject, "hObject", "hScene, sTag", "", 0},
    {"getObjectTag", &S::GetObjectTag, "sTag", "hScene, hObject", "", 0},
    {"setRuntimeObjectTag", &S::SetRuntimeObjectTag, "bOK", "hScene, hObject, sTag", "", 0},
    {"createRuntimeObject", &S::CreateRuntimeObject, "hObject", "hScene, sModel", "", 0},
    {"destroyRuntimeObject", &S::DestroyRuntimeObject, "", "hScene, hObject", "", 0},
    {"combineRuntimeObjectsGroup", &S::CombineRuntimeObjectsGroup, "hObject", "hScene, hGroupObject", "", 0},
    {"setBackgroundColor", &S::SetBackgroundColor, "", "hScene, r, g, b", "", 0},
    {"getBackgroundColor", &S::GetBackgroundColor, "r, g, b", "hScene", "", 0},
    {"setBackgroundOpacity", &S::SetBackgroundOpacity, "", "hScene, nOpacity", "", 0},
    {"getBackgroundOpacity", &S::GetBackgroundOpacity, "nOpacity", "hScene", "", 0},
    {"setBackgroundTexture", &S::SetBackgroundTexture, "", "hScene, sTexture", "", 0},
    {"setBackgroundTextureUVOffset", &S::SetBackgroundTextureUVOffset, "", "hScene, nOffsetU, nOffsetV", "", 0},
    {"setBackgroundTextureUVScale", &S::SetBackgroundTextureUVScale, "", "hScene, nScaleU, nScaleV", "", 0},
    {"setBackgroundTextureAddressingMode", &S::SetBackgroundTextureAddressingMode, "",
     "hScene, kAddressingModeU, kAddressingModeV", "", 0},
    {"setBackgroundTextureFilteringMode", &S::SetBackgroundTextureFilteringMode, "", "hScene, kFilteringMode", "", 0},
    {"setSkyBoxColor", &S::SetSkyBoxColor, "", "hScene, r, g, b", "", 0},
    {"getSkyBoxColor", &S::GetSkyBoxColor, "r, g, b", "hScene", "", 0},
    {"setSkyBoxFaceMap", &S::SetSkyBoxFaceMap, "", "hScene, kFace, sMapName", "", 0},
    {"setAmbientColor", &S::SetAmbientColor, "", "hScene, r, g, b", "", 0},
    {"getAmbientColor", &S::GetAmbientColor, "r, g, b", "hScene", "", 0},
    {"setShadowAmbientColor", &S::SetShadowAmbientColor, "", "hScene, r, g, b", "", 0},
    {"getShadowAmbientColor", &S::GetShadowAmbientColor, "r, g, b", "hScene", "", 0},
    {"setFogDensity", &S::SetFogDensity, "", "hScene, nDensity", "", 0},
    {"getFogDensity", &S::GetFogDensity, "nDensity", "hScene", "", 0},
    {"setFogColor", &S::SetFogColor, "", "hScene, r, g, b", "", 0},
    {"getFogColor", &S::GetFogColor, "r, g, b", "hScene", "", 0},
    {"createOcean", &S::CreateOcean, "bOK", "hScene, nGridSize, nUnitSize, nWavesTiling", "", 0},
    {"destroyOcean", &S::DestroyOcean, "", "hScene", "", 0},
    {"setOceanWavesAmplitude", &S::SetOceanWavesAmplitude, "", "hScene, nAmplitude", "", 0},
    {"getOceanWavesAmplitude", &S::GetOceanWavesAmplitude, "nAmplitude", "hScene", "", 0},
    {"setOceanWavesMeanHeight", &S::SetOceanWavesMeanHeight, "", "hScene, nHeight", "", 0},
    {"getOceanWavesMeanHeight", &S::GetOceanWavesMeanHeight, "nHeight", "hScene", "", 0},
    {"setOceanWavesFrequency", &S::SetOceanWavesFrequency, "", "hScene, nFrequency", "", 0},
    {"getOceanWavesFrequency", &S::GetOceanWavesFrequency, "nFrequency", "hScene", "", 0},
    {"setOceanUnderwaterFogDensity", &S::SetOceanUnderwaterFogDensity, "", "hScene, nDensity", "", 0},
    {"getOceanUnderwaterFogDensity", &S::GetOceanUnderwaterFogDensity, "nDensity", "hScene", "", 0},
    {"setOceanUnderwaterFogColor", &S::SetOceanUnderwaterFogColor, "", "hScene, r, g, b", "", 0},
    {"getOceanUnderwaterFogColor", &S::GetOceanUnderwaterFogColor, "r, g, b", "hScene", "", 0},
    {"setOceanSurfaceColor", &S::SetOceanSurfaceColor, "", "hScene, r, g, b", "", 0},
    {"getOceanSurfaceColor", &S::GetOceanSurfaceColor, "r, g, b", "hScene", "", 0},
    {"setOceanSurfaceColorFactor", &S::SetOceanSurfaceColorFactor, "", "hScene, nFactor", "", 0},
    {"getOceanSurfaceColorFactor", &S::GetOceanSurfaceColorFactor, "nFactor", "hScene", "", 0},
    {"setOceanSurfaceColorMaxDistance", &S::SetOceanSurfaceColorMaxDistance, "", "hScene, nDistance", "", 0},
    {"getOceanSurfaceColorMaxDistance", &S::GetOceanSurfaceColorMaxDistance, "nDistance", "hScene", "", 0},
    {"getOceanHeight", &S::GetOceanHeight, "nHeight", "hScene, x, z", "", 0},
    {"getOceanNormal", &S::GetOceanNormal, "i, j, k", "hScene, x, z", "", 0},
    {"setOceanFoamMap", &S::SetOceanFoamMap, "", "hScene, sMapName", "", 0},
    {"setOceanFoamMapTiling", &S::SetOceanFoamMapTiling, "", "hScene, nValue", "", 0},
    {"getOceanFoamMapTiling", &S::GetOceanFoamMapTiling, "nValue", "hScene", "", 0},
    {"setOceanNormalMapTiling", &S::SetOceanNormalMapTiling, "", "hScene, nValue", "", 0},
    {"getOceanNormalMapTiling", &S::GetOceanNormalMapTiling, "nValue", "hScene", "", 0},
    {"setOceanReflectionNoiseScale", &S::SetOceanReflectionNoiseScale, "", "hScene, nScale", "", 0},
    {"getOceanReflectionNoiseScale", &S::GetOceanReflectionNoiseScale, "nScale", "hScene", "", 0},
    {"setOceanRefractionNoiseScale", &S::SetOceanRefractionNoiseScale, "", "hScene, nScale", "", 0},
    {"getOceanRefractionNoiseScale", &S::GetOceanRefractionNoiseScale, "nScale", "hScene", "", 0},
    {"setOceanFresnelPower", &S::SetOceanFresnelPower, "", "hScene, nPower", "", 0},
    {"getOceanFresnelPower", &S::GetOceanFresnelPower, "nPower", "hScene", "", 0},
    {"setOceanFresnelBias", &S::SetOceanFresnelBias, "", "hScene, nBias", "", 0},
    {"getOceanFresnelBias", &S::GetOceanFresnelBias, "nBias", "hScene", "", 0},
    {"setOceanReflectorBias", &S::SetOceanReflectorBias, "", "hScene, nBias", "", 0},
    {"getOceanReflectorBias", &S::GetOceanReflectorBias, "nBias", "hScene", "", 0},
    {"setColorLevels", &S::SetColorLevels, "", "hScene, r, g, b, nFactor", "", 0},
    {"getColorLevels", &S::GetColorLevels, "r, g, b, nFactor", "hScene", "", 0},
    {"setColorSaturation", &S::SetColorSaturation, "", "hScene, r, g, b, nFactor", "", 0},
    {"getColorSaturation", &S::GetColorSaturation, "r, g, b, nFactor", "hScene", "", 0},
    {"setColorContrast", &S::SetColorContrast, "", "hScene, nContrast", "", 0},
    {"getColorContrast", &S::GetColorContrast, "nContrast", "hScene", "", 0},
    {"setMonochromeFilter", &S::SetMonochromeFilter, "", "hScene, r, g, b, nFactor", "", 0},
    {"getMonochromeFilter", &S::GetMonochromeFilter, "r, g, b, nFactor", "hScene", "", 0},
    {"setBloomIntensity", &S::SetBloomIntensity, "", "hScene, nIntensity", "", 0},
    {"getBloomIntensity", &S::GetBloomIntensity, "nIntensity", "hScene", "", 0},
    {"setBloomThreshold", &S::SetBloomThreshold, "", "hScene, nThreshold", "", 0},
    {"getBloomThreshold", &S::GetBloomThreshold, "nThreshold", "hScene", "", 0},
    {"setBloomColoring", &S::SetBloomColoring, "", "hScene, nColoring", "", 0},
    {"getBloomColoring", &S::GetBloomColoring, "nColoring", "hScene", "", 0},
    {"setBloomMotionBlurFactor", &S::SetBloomMotionBlurFactor, "", "hScene, nFactor", "", 0},
    {"getBloomMotionBlurFactor", &S::GetBloomMotionBlurFactor, "nFactor", "hScene", "", 0},
    {"getObjectCount", &S::GetObjectCount, "nCount", "hScene", "", 0},
    {"getObjectAt", &S::GetObjectAt, "hObject", "hScene, nIndex", "", 0},
    {"getFirstHitCollider", &S::GetFirstHitCollider, "hHitObject, nHitDist, nHitSurfaceID", "hScene, nRayPosX, nRayPosY, nRayPosZ, nRayDirX, nRayDirY, nRayDirZ, nRayLength", "", 0},
    {"getFirstHitColliderEx", &S::GetFirstHitColliderEx, "hHitObject, nHitDist, nHitSurfaceID, x, y, z, i, j, k", "hScene, nRayPosX, nRayPosY, nRayPosZ, nRayDirX, nRayDirY, nRayDirZ, nRayLength", "", 0},
    {"getFirstHitColliderWithID", &S::GetFirstHitColliderWithID, "hHitObject, nHitDist", "hScene, nRayPosX, nRayPosY, nRayPosZ, nRayDirX, nRayDirY, nRayDirZ, nRayLength, nSurfaceID", "", 0},
    {"getFirstHitColliderWithIDEx", &S::GetFirstHitColliderWithIDEx, "hHitObject, nHitDist, x, y, z, i, j, k",
     "hScene, nRayPosX, nRayPosY, nRayPosZ, nRayDirX, nRayDirY, nRayDirZ, nRayLength, nSurfaceID", "", 0},
    {"getFirstHitSensor", &S::GetFirstHitSensor, "hHitObject, nHitDist, nHitSensorID", "hScene, nRayPosX, nRayPosY, nRayPosZ, nRayDirX, nRayDirY, nRayDirZ, nRayLength", "", 0},
    {"getFirstHitSensorWithID", &S::GetFirstHitSensorWithID, "hHitObject, nHitDist", "hScene, nRayPosX, nRayPosY, nRayPosZ, nRayDirX, nRayDirY, nRayDirZ, nRayLength, nSensorID", "", 0},
    {"getFirstHitSensorWithIDInRange", &S::GetFirstHitSensorWithIDInRange, "hHitObject, nHitDist, nHitSensorID",
     "hScene, nRayPosX, nRayPosY, nRayPosZ, nRayDirX, nRayDirY, nRayDirZ, nRayLength, nMinSensorID, nMaxSensorID", "", 0},
    {"getFirstHitTerrainChunk", &S::GetFirstHitTerrainChunk, "nHitChunk, nHitDist, nHitSurfaceID", "hScene, nRayPosX, nRayPosY, nRayPosZ, nRayDirX, nRayDirY, nRayDirZ, nRayLength", "", 0},
    {"getTerrainHeight", &S::GetTerrainHeight, "nHeight", "hScene, x, z", "", 0},
    {"getTerrainNormal", &S::GetTerrainNormal, "i, j, k", "hScene, x, z", "", 0},
    {"getTerrainStatus", &S::GetTerrainStatus, "nStatus", "hScene", "", 0},
    {"setTerrainTextureFilteringMode", &S::SetTerrainTextureFilteringMode, "", "hScene, kFilteringMode", "", 0},
    {"setTerrainLODSwitchThreshold", &S::SetTerrainLODSwitchThreshold, "", "hScene, nThreshold", "", 0},
    {"setTerrainVegetationLayerMaxVisibleInstances", &S::SetTerrainVegetationLayerMaxVisibleInstances, "",
     "hScene, nLayer, nCount", "", 0},
    {"setTerrainVegetationLayerVisible", &S::SetTerrainVegetationLayerVisible, "", "hScene, nLayer, bVisible", "", 0},
    {"setTerrainVegetationLayerTextureFilteringMode", &S::SetTerrainVegetationLayerTextureFilteringMode, "",
     "hScene, nLayer, kFilteringMode", "", 0},
    {"getTerrainVegetationLayerCount", &S::GetTerrainVegetationLayerCount, "nCount", "hScene", "", 0},
    {"setDynamicsTimeStep", &S::SetDynamicsTimeStep, "", "hScene, nTimeStep", "", 0},
    {"getDynamicsTimeStep", &S::GetDynamicsTimeStep, "nTimeStep", "hScene", "", 0},
    {"setDynamicsIterationsPerStep", &S::SetDynamicsIterationsPerStep, "", "hScene, nIterations", "", 0},
    {"getDynamicsIterationsPerStep", &S::GetDynamicsIterationsPerStep, "nIterations", "hScene", "", 0},
    {"setPaused", &S::SetPaused, "", "hScene, bPaused", "", 0},
    {"setPerPixelLightingMinScreenSize", &S::SetPerPixelLightingMinScreenSize, "", "hScene, nSize", "", 0},
    {"getPerPixelLightingMinScreenSize", &S::GetPerPixelLightingMinScreenSize, "nSize", "hScene", "", 0},
    {"setNormalMappingMinScreenSize", &S::SetNormalMappingMinScreenSize, "", "hScene, nSize", "", 0},
    {"getNormalMappingMinScreenSize", &S::GetNormalMappingMinScreenSize, "nSize", "hScene", "", 0},
    {"setNormalMappingFadeScreenSize", &S::SetNormalMappingFadeScreenSize, "", "hScene, nSize", "", 0},
    {"getNormalMappingFadeScreenSize", &S::GetNormalMappingFadeScreenSize, "nSize", "hScene", "", 0},
    {"setSpecularLightingMinScreenSize", &S::SetSpecularLightingMinScreenSize, "", "hScene, nSize", "", 0},
    {"getSpecularLightingMinScreenSize", &S::GetSpecularLightingMinScreenSize, "nSize", "hScene", "", 0},
    {"setSpecularLightingFadeScreenSize", &S::SetSpecularLightingFadeScreenSize, "", "hScene, nSize", "", 0},
    {"getSpecularLightingFadeScreenSize", &S::GetSpecularLightingFadeScreenSize, "nSize", "hScene", "", 0},
    {"setDynamicShadowsFadeDistance", &S::SetDynamicShadowsFadeDistance, "", "hScene, nDistance", "", 0},
    {"getDynamicShadowsFadeDistance", &S::GetDynamicShadowsFadeDistance, "nDistance", "hScene", "", 0},
    {"setDynamicShadowsMaxDistance", &S::SetDynamicShadowsMaxDistance, "", "hScene, nDistance", "", 0},
    {"getDynamicShadowsMaxDistance", &S::GetDynamicShadowsMaxDistance, "nDistance", "hScene", "", 0},
    {"launchRay", &S::LaunchRay, "bHit, x, y, z, i, j, k, d", "hScene, nRayPosX, nRayPosY, nRayPosZ, nRayDirX, nRayDirY, nRayDirZ, nRayLength", "", 1},
};
// Stops the build if a row is added or dropped without updating this number. Dividing the whole
// array's size by one element's size gives the row count, here 124, so valid indexes run from 0 to
// 123. It checks the count only: swapped rows or a name paired with the wrong function would still
// pass.
static_assert(sizeof(kFunctions) / sizeof(kFunctions[0]) == 124);

// Values are stored as the raw bits of 32-bit floats, with the decimal value in the trailing
// comment. Take 0x40400000: its exponent field is 128, giving a scale of 2, and its fraction adds
// 0.5, so it is 1.5 * 2 = 3. Likewise 0x40A00000 is 1.25 * 4 = 5. Writing a plain integer such as
// 3u here would encode a tiny fraction instead of 3. Numbers are unique only within a group:
// Repeat, Nearest and Front are all 0, so the meaning depends on which argument receives the
// value.
ScriptAPIConstant const kConstants[] = {
    {"kAddressingModeClamp", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},    // 1
    {"kAddressingModeRepeat", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},   // 0
    {"kFilteringModeNearest", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},   // 0
    {"kFilteringModeBilinear", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kFilteringModeTrilinear", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0}, // 2
    {"kSkyBoxFaceFront", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},        // 0
    {"kSkyBoxFaceRight", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},        // 1
    {"kSkyBoxFaceBack", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},         // 2
    {"kSkyBoxFaceLeft", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0},         // 3
    {"kSkyBoxFaceTop", ScriptAPIConstant::kTypeNumber, {0x40800000u}, 0},          // 4
    {"kSkyBoxFaceBottom", ScriptAPIConstant::kTypeNumber, {0x40A00000u}, 0},       // 5
};

}  // namespace

// Computed from the array itself, so it follows the table when rows change. The result is the
// exclusive upper bound for GetFunctionAt.
unsigned int AIScriptAPI_Scene::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

// Follows the constant table in the same way, with no separate assertion on its size. It currently
// yields 11, which makes 10 the last valid index for GetConstantAt.
unsigned int AIScriptAPI_Scene::GetConstantCount() const { return sizeof(kConstants) / sizeof(kConstants[0]); }

// The caller must keep iIndex below GetFunctionCount(), as the index is used as given. It is
// unsigned, so a negative value passed in would wrap to a huge index. The pointer refers to the
// table row itself, not a copy: it stays valid for the whole run and must not be freed.
ScriptAPIFunction const* AIScriptAPI_Scene::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

// Has the same contract as GetFunctionAt, but bounded by GetConstantCount(). The two tables differ
// in length, so an index that is valid for functions, such as 50, is out of range here.
ScriptAPIConstant const* AIScriptAPI_Scene::GetConstantAt(unsigned int iIndex) const { return &kConstants[iIndex]; }

}  // namespace Veldra::EngineCore
