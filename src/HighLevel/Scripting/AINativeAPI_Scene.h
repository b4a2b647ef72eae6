#pragma once
// The native callbacks of the `scene` package that work on what a scene holds and simulates: its
// name, users, objects and tags, runtime objects, events to every user or object, ray casts,
// terrain, and its physics step. Each reads its plug-in values, calls the operation its script twin
// calls (AIScriptAPI_Scene_Operations.h, or the engine's own) and writes its results.

#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore::NativeScene {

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
#undef VOX_NATIVE_CALLBACK

}  // namespace Veldra::EngineCore::NativeScene
