#pragma once
// The native callbacks of the `scene` package. AINativeAPI_Scene.cpp holds those that work on what a
// scene holds and simulates: its name, users, objects and tags, runtime objects, events to every
// user or object, ray casts, terrain, and its physics step. AINativeAPI_Scene_Look.cpp holds those
// of how it looks: background, sky box, ambient light, fog, ocean, full-screen colour effects and the
// lighting and shadow thresholds. Each reads its plug-in values, calls the operation its script twin
// calls (AIScriptAPI_Scene_Operations.h, or the engine's own) and writes its results.

#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore {
class MessageManager;
}

namespace Veldra::EngineCore::NativeScene {

// An event call's plug-in values: the event's name at index 2, its values from index 3 on.
struct EventCall {
  int iArgumentCount;
  VoxX::AIVariable const* pArguments;
};
// Pushes them (pContext: an EventCall) for the next message: values by their type, a value of another
// type or a handle that names no object skipped with a warning.
void PushEventArguments(MessageManager* pManager, void* pContext);

#define VOX_NATIVE_CALLBACK(name) int name(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults)
VOX_NATIVE_CALLBACK(GetName);
VOX_NATIVE_CALLBACK(GetUserCount);
VOX_NATIVE_CALLBACK(GetUserAt);
VOX_NATIVE_CALLBACK(SendEventToAllUsers);
VOX_NATIVE_CALLBACK(SendEventToAllObjects);
VOX_NATIVE_CALLBACK(GetTaggedObjectCount);
VOX_NATIVE_CALLBACK(GetTaggedObjectAt);
VOX_NATIVE_CALLBACK(GetTaggedObjectTagAt);
VOX_NATIVE_CALLBACK(GetTaggedObject);
VOX_NATIVE_CALLBACK(GetObjectTag);
VOX_NATIVE_CALLBACK(SetRuntimeObjectTag);
VOX_NATIVE_CALLBACK(CreateRuntimeObject);
VOX_NATIVE_CALLBACK(DestroyRuntimeObject);
VOX_NATIVE_CALLBACK(CombineRuntimeObjectsGroup);
VOX_NATIVE_CALLBACK(GetObjectCount);
VOX_NATIVE_CALLBACK(GetObjectAt);
VOX_NATIVE_CALLBACK(GetFirstHitCollider);
VOX_NATIVE_CALLBACK(GetFirstHitColliderEx);
VOX_NATIVE_CALLBACK(GetFirstHitColliderWithID);
VOX_NATIVE_CALLBACK(GetFirstHitColliderWithIDEx);
VOX_NATIVE_CALLBACK(GetFirstHitSensor);
VOX_NATIVE_CALLBACK(GetFirstHitSensorWithID);
VOX_NATIVE_CALLBACK(GetFirstHitSensorWithIDInRange);
VOX_NATIVE_CALLBACK(GetFirstHitTerrainChunk);
VOX_NATIVE_CALLBACK(GetTerrainHeight);
VOX_NATIVE_CALLBACK(GetTerrainNormal);
VOX_NATIVE_CALLBACK(GetTerrainStatus);
VOX_NATIVE_CALLBACK(SetTerrainTextureFilteringMode);
VOX_NATIVE_CALLBACK(SetTerrainLODSwitchThreshold);
VOX_NATIVE_CALLBACK(SetTerrainVegetationLayerMaxVisibleInstances);
VOX_NATIVE_CALLBACK(SetTerrainVegetationLayerVisible);
VOX_NATIVE_CALLBACK(SetTerrainVegetationLayerTextureFilteringMode);
VOX_NATIVE_CALLBACK(GetTerrainVegetationLayerCount);
VOX_NATIVE_CALLBACK(SetDynamicsTimeStep);
VOX_NATIVE_CALLBACK(GetDynamicsTimeStep);
VOX_NATIVE_CALLBACK(SetDynamicsIterationsPerStep);
VOX_NATIVE_CALLBACK(GetDynamicsIterationsPerStep);
VOX_NATIVE_CALLBACK(SetPaused);
VOX_NATIVE_CALLBACK(SetBackgroundColor);
VOX_NATIVE_CALLBACK(GetBackgroundColor);
VOX_NATIVE_CALLBACK(SetBackgroundOpacity);
VOX_NATIVE_CALLBACK(GetBackgroundOpacity);
VOX_NATIVE_CALLBACK(SetBackgroundTexture);
VOX_NATIVE_CALLBACK(SetBackgroundTextureUVOffset);
VOX_NATIVE_CALLBACK(SetBackgroundTextureUVScale);
VOX_NATIVE_CALLBACK(SetBackgroundTextureAddressingMode);
VOX_NATIVE_CALLBACK(SetBackgroundTextureFilteringMode);
VOX_NATIVE_CALLBACK(SetSkyBoxColor);
VOX_NATIVE_CALLBACK(GetSkyBoxColor);
VOX_NATIVE_CALLBACK(SetSkyBoxFaceMap);
VOX_NATIVE_CALLBACK(SetAmbientColor);
VOX_NATIVE_CALLBACK(GetAmbientColor);
VOX_NATIVE_CALLBACK(SetShadowAmbientColor);
VOX_NATIVE_CALLBACK(GetShadowAmbientColor);
VOX_NATIVE_CALLBACK(SetFogDensity);
VOX_NATIVE_CALLBACK(GetFogDensity);
VOX_NATIVE_CALLBACK(SetFogColor);
VOX_NATIVE_CALLBACK(GetFogColor);
VOX_NATIVE_CALLBACK(CreateOcean);
VOX_NATIVE_CALLBACK(DestroyOcean);
VOX_NATIVE_CALLBACK(SetOceanWavesAmplitude);
VOX_NATIVE_CALLBACK(GetOceanWavesAmplitude);
VOX_NATIVE_CALLBACK(SetOceanWavesMeanHeight);
VOX_NATIVE_CALLBACK(GetOceanWavesMeanHeight);
VOX_NATIVE_CALLBACK(SetOceanWavesFrequency);
VOX_NATIVE_CALLBACK(GetOceanWavesFrequency);
VOX_NATIVE_CALLBACK(SetOceanUnderwaterFogDensity);
VOX_NATIVE_CALLBACK(GetOceanUnderwaterFogDensity);
VOX_NATIVE_CALLBACK(SetOceanUnderwaterFogColor);
VOX_NATIVE_CALLBACK(GetOceanUnderwaterFogColor);
VOX_NATIVE_CALLBACK(SetOceanSurfaceColor);
VOX_NATIVE_CALLBACK(GetOceanSurfaceColor);
VOX_NATIVE_CALLBACK(SetOceanSurfaceColorFactor);
VOX_NATIVE_CALLBACK(GetOceanSurfaceColorFactor);
VOX_NATIVE_CALLBACK(SetOceanSurfaceColorMaxDistance);
VOX_NATIVE_CALLBACK(GetOceanSurfaceColorMaxDistance);
VOX_NATIVE_CALLBACK(GetOceanHeight);
VOX_NATIVE_CALLBACK(GetOceanNormal);
VOX_NATIVE_CALLBACK(SetOceanFoamMap);
VOX_NATIVE_CALLBACK(SetOceanFoamMapTiling);
VOX_NATIVE_CALLBACK(GetOceanFoamMapTiling);
VOX_NATIVE_CALLBACK(SetOceanNormalMapTiling);
VOX_NATIVE_CALLBACK(GetOceanNormalMapTiling);
VOX_NATIVE_CALLBACK(SetOceanReflectionNoiseScale);
VOX_NATIVE_CALLBACK(GetOceanReflectionNoiseScale);
VOX_NATIVE_CALLBACK(SetOceanRefractionNoiseScale);
VOX_NATIVE_CALLBACK(GetOceanRefractionNoiseScale);
VOX_NATIVE_CALLBACK(SetOceanFresnelPower);
VOX_NATIVE_CALLBACK(GetOceanFresnelPower);
VOX_NATIVE_CALLBACK(SetOceanFresnelBias);
VOX_NATIVE_CALLBACK(GetOceanFresnelBias);
VOX_NATIVE_CALLBACK(SetOceanReflectorBias);
VOX_NATIVE_CALLBACK(GetOceanReflectorBias);
VOX_NATIVE_CALLBACK(SetColorLevels);
VOX_NATIVE_CALLBACK(GetColorLevels);
VOX_NATIVE_CALLBACK(SetColorSaturation);
VOX_NATIVE_CALLBACK(GetColorSaturation);
VOX_NATIVE_CALLBACK(SetColorContrast);
VOX_NATIVE_CALLBACK(GetColorContrast);
VOX_NATIVE_CALLBACK(SetMonochromeFilter);
VOX_NATIVE_CALLBACK(GetMonochromeFilter);
VOX_NATIVE_CALLBACK(SetBloomIntensity);
VOX_NATIVE_CALLBACK(GetBloomIntensity);
VOX_NATIVE_CALLBACK(SetBloomThreshold);
VOX_NATIVE_CALLBACK(GetBloomThreshold);
VOX_NATIVE_CALLBACK(SetBloomColoring);
VOX_NATIVE_CALLBACK(GetBloomColoring);
VOX_NATIVE_CALLBACK(SetBloomMotionBlurFactor);
VOX_NATIVE_CALLBACK(GetBloomMotionBlurFactor);
VOX_NATIVE_CALLBACK(SetPerPixelLightingMinScreenSize);
VOX_NATIVE_CALLBACK(GetPerPixelLightingMinScreenSize);
VOX_NATIVE_CALLBACK(SetNormalMappingMinScreenSize);
VOX_NATIVE_CALLBACK(GetNormalMappingMinScreenSize);
VOX_NATIVE_CALLBACK(SetNormalMappingFadeScreenSize);
VOX_NATIVE_CALLBACK(GetNormalMappingFadeScreenSize);
VOX_NATIVE_CALLBACK(SetSpecularLightingMinScreenSize);
VOX_NATIVE_CALLBACK(GetSpecularLightingMinScreenSize);
VOX_NATIVE_CALLBACK(SetSpecularLightingFadeScreenSize);
VOX_NATIVE_CALLBACK(GetSpecularLightingFadeScreenSize);
VOX_NATIVE_CALLBACK(SetDynamicShadowsFadeDistance);
VOX_NATIVE_CALLBACK(GetDynamicShadowsFadeDistance);
VOX_NATIVE_CALLBACK(SetDynamicShadowsMaxDistance);
VOX_NATIVE_CALLBACK(GetDynamicShadowsMaxDistance);
#undef VOX_NATIVE_CALLBACK

}  // namespace Veldra::EngineCore::NativeScene
