#pragma once
// The bindings of the `scene` package, by the file that holds them, and what they share.

struct lua_State;

namespace Veldra::EngineCore {

class MessageManager;
class Object;
class Scene;

namespace SceneBindings {

// An event's arguments on the Lua stack: its name at iEvent, its values after it.
struct EventCall {
  lua_State* L;
  int iEvent;
};
// Pushes them (pContext: an EventCall) for the next message, as user events take them: values by
// their script type, a value of another type or a handle of another kind skipped with a warning.
void PushEventArguments(MessageManager* pManager, void* pContext);

// The scene of argument i; null for a handle that names none.
Scene* ReadScene(lua_State* L, int i);
Object* ReadObject(lua_State* L, int i);
// Pushes an object handle, or nil for no object; 1.
int PushObject(lua_State* L, Object* pObject);

// Objects, users, tags, runtime objects and events.
int GetName(lua_State* L);
int GetUserCount(lua_State* L);
int GetUserAt(lua_State* L);
int SendEventToAllUsers(lua_State* L);
int SendEventToAllObjects(lua_State* L);
int GetTaggedObjectCount(lua_State* L);
int GetTaggedObjectAt(lua_State* L);
int GetTaggedObjectTagAt(lua_State* L);
int GetTaggedObject(lua_State* L);
int GetObjectTag(lua_State* L);
int SetRuntimeObjectTag(lua_State* L);
int CreateRuntimeObject(lua_State* L);
int DestroyRuntimeObject(lua_State* L);
int CombineRuntimeObjectsGroup(lua_State* L);
int GetObjectCount(lua_State* L);
int GetObjectAt(lua_State* L);

// Ray casts and terrain.
int GetFirstHitCollider(lua_State* L);
int GetFirstHitColliderEx(lua_State* L);
int GetFirstHitColliderWithID(lua_State* L);
int GetFirstHitColliderWithIDEx(lua_State* L);
int GetFirstHitSensor(lua_State* L);
int GetFirstHitSensorWithID(lua_State* L);
int GetFirstHitSensorWithIDInRange(lua_State* L);
int GetFirstHitTerrainChunk(lua_State* L);
int GetTerrainHeight(lua_State* L);
int GetTerrainNormal(lua_State* L);
int GetTerrainStatus(lua_State* L);
int SetTerrainTextureFilteringMode(lua_State* L);
int SetTerrainLODSwitchThreshold(lua_State* L);
int SetTerrainVegetationLayerMaxVisibleInstances(lua_State* L);
int SetTerrainVegetationLayerVisible(lua_State* L);
int SetTerrainVegetationLayerTextureFilteringMode(lua_State* L);
int GetTerrainVegetationLayerCount(lua_State* L);
int LaunchRay(lua_State* L);

// The ocean.
int CreateOcean(lua_State* L);
int DestroyOcean(lua_State* L);
int SetOceanWavesAmplitude(lua_State* L);
int GetOceanWavesAmplitude(lua_State* L);
int SetOceanWavesMeanHeight(lua_State* L);
int GetOceanWavesMeanHeight(lua_State* L);
int SetOceanWavesFrequency(lua_State* L);
int GetOceanWavesFrequency(lua_State* L);
int SetOceanUnderwaterFogDensity(lua_State* L);
int GetOceanUnderwaterFogDensity(lua_State* L);
int SetOceanUnderwaterFogColor(lua_State* L);
int GetOceanUnderwaterFogColor(lua_State* L);
int SetOceanSurfaceColor(lua_State* L);
int GetOceanSurfaceColor(lua_State* L);
int SetOceanSurfaceColorFactor(lua_State* L);
int GetOceanSurfaceColorFactor(lua_State* L);
int SetOceanSurfaceColorMaxDistance(lua_State* L);
int GetOceanSurfaceColorMaxDistance(lua_State* L);
int GetOceanHeight(lua_State* L);
int GetOceanNormal(lua_State* L);
int SetOceanFoamMap(lua_State* L);
int SetOceanFoamMapTiling(lua_State* L);
int GetOceanFoamMapTiling(lua_State* L);
int SetOceanNormalMapTiling(lua_State* L);
int GetOceanNormalMapTiling(lua_State* L);
int SetOceanReflectionNoiseScale(lua_State* L);
int GetOceanReflectionNoiseScale(lua_State* L);
int SetOceanRefractionNoiseScale(lua_State* L);
int GetOceanRefractionNoiseScale(lua_State* L);
int SetOceanFresnelPower(lua_State* L);
int GetOceanFresnelPower(lua_State* L);
int SetOceanFresnelBias(lua_State* L);
int GetOceanFresnelBias(lua_State* L);
int SetOceanReflectorBias(lua_State* L);
int GetOceanReflectorBias(lua_State* L);

// Background, sky box, ambient light and fog.
int SetBackgroundColor(lua_State* L);
int GetBackgroundColor(lua_State* L);
int SetBackgroundOpacity(lua_State* L);
int GetBackgroundOpacity(lua_State* L);
int SetBackgroundTexture(lua_State* L);
int SetBackgroundTextureUVOffset(lua_State* L);
int SetBackgroundTextureUVScale(lua_State* L);
int SetBackgroundTextureAddressingMode(lua_State* L);
int SetBackgroundTextureFilteringMode(lua_State* L);
int SetSkyBoxColor(lua_State* L);
int GetSkyBoxColor(lua_State* L);
int SetSkyBoxFaceMap(lua_State* L);
int SetAmbientColor(lua_State* L);
int GetAmbientColor(lua_State* L);
int SetShadowAmbientColor(lua_State* L);
int GetShadowAmbientColor(lua_State* L);
int SetFogDensity(lua_State* L);
int GetFogDensity(lua_State* L);
int SetFogColor(lua_State* L);
int GetFogColor(lua_State* L);

// Post effects, rendering thresholds, physics step and pause.
int SetColorLevels(lua_State* L);
int GetColorLevels(lua_State* L);
int SetColorSaturation(lua_State* L);
int GetColorSaturation(lua_State* L);
int SetColorContrast(lua_State* L);
int GetColorContrast(lua_State* L);
int SetMonochromeFilter(lua_State* L);
int GetMonochromeFilter(lua_State* L);
int SetBloomIntensity(lua_State* L);
int GetBloomIntensity(lua_State* L);
int SetBloomThreshold(lua_State* L);
int GetBloomThreshold(lua_State* L);
int SetBloomColoring(lua_State* L);
int GetBloomColoring(lua_State* L);
int SetBloomMotionBlurFactor(lua_State* L);
int GetBloomMotionBlurFactor(lua_State* L);
int SetDynamicsTimeStep(lua_State* L);
int GetDynamicsTimeStep(lua_State* L);
int SetDynamicsIterationsPerStep(lua_State* L);
int GetDynamicsIterationsPerStep(lua_State* L);
int SetPaused(lua_State* L);
int SetPerPixelLightingMinScreenSize(lua_State* L);
int GetPerPixelLightingMinScreenSize(lua_State* L);
int SetNormalMappingMinScreenSize(lua_State* L);
int GetNormalMappingMinScreenSize(lua_State* L);
int SetNormalMappingFadeScreenSize(lua_State* L);
int GetNormalMappingFadeScreenSize(lua_State* L);
int SetSpecularLightingMinScreenSize(lua_State* L);
int GetSpecularLightingMinScreenSize(lua_State* L);
int SetSpecularLightingFadeScreenSize(lua_State* L);
int GetSpecularLightingFadeScreenSize(lua_State* L);
int SetDynamicShadowsFadeDistance(lua_State* L);
int GetDynamicShadowsFadeDistance(lua_State* L);
int SetDynamicShadowsMaxDistance(lua_State* L);
int GetDynamicShadowsMaxDistance(lua_State* L);

}  // namespace SceneBindings
}  // namespace Veldra::EngineCore
