// The `scene` bindings that cast rays and ask the terrain. A ray runs from its origin to origin +
// direction x length (the direction is not normalised). Colliders are hit through the scene's
// physics world, which does not look at the given length again; sensors and terrain chunks are
// hit only within it. The terrain records answer from the scene's terrain; a scene without one (or
// a handle that does not resolve) gets no height, the up normal, status -1 and no layers, and its
// setters do nothing.

#include <lua.h>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scripting/Scene/AIScriptAPI_Scene_Bindings.h"
#include "HighLevel/Scripting/Scene/AIScriptAPI_Scene_Operations.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "HighLevel/Terrain/Terrain.h"
#include "LowLevel/Core/Ray3.h"

namespace Veldra::EngineCore::SceneBindings {

namespace {

using B = ScriptBinding;

Ray3 ReadRay(lua_State* L, float& fLength) {
  Vector3 const vOrigin(B::ReadNumber(L, 2), B::ReadNumber(L, 3), B::ReadNumber(L, 4));
  Vector3 const vDirection(B::ReadNumber(L, 5), B::ReadNumber(L, 6), B::ReadNumber(L, 7));
  fLength = B::ReadNumber(L, 8);
  return Ray3(vOrigin, vDirection, fLength);
}

// The low byte of the truncated number, however large it is: 257 reads as 1, -1 as 255.
unsigned char ReadByte(lua_State* L, int i) { return static_cast<unsigned char>(B::ReadUnsigned(L, i)); }

// The terrain of the scene of argument 1; null when the handle does not resolve or there is none.
Terrain* ReadTerrain(lua_State* L) { return SceneOperations::GetTerrain(ReadScene(L, 1)); }

// The terrain when argument 2, as an unsigned number, is one of its vegetation layers.
Terrain* ReadTerrainLayer(lua_State* L, unsigned int& iLayer) {
  iLayer = B::ReadUnsigned(L, 2);
  return SceneOperations::GetTerrainWithLayer(ReadScene(L, 1), iLayer);
}

namespace O = SceneOperations;
using ColliderHit = O::ColliderHit;
using SensorCast = O::SensorHit;

// With bWithSurface only the meshes of that surface (argument 9) take part.
bool CastAtColliders(lua_State* L, bool bWithSurface, ColliderHit& o) {
  float fLength = 0.0f;
  Ray3 const oRay = ReadRay(L, fLength);
  return O::CastAtColliders(ReadScene(L, 1), oRay, bWithSurface, bWithSurface ? ReadByte(L, 9) : 0, o);
}

enum SensorForm { kAnySensor = O::kAnySensor, kSensorWithID = O::kSensorWithID, kSensorInRange = O::kSensorInRange };

// The hit only within the length the script gave.
bool CastAtSensors(lua_State* L, SensorForm eForm, SensorCast& o) {
  float fLength = 0.0f;
  Ray3 const oRay = ReadRay(L, fLength);
  unsigned char const iMin = eForm == kAnySensor ? 0 : ReadByte(L, 9);
  unsigned char const iMax = eForm == kSensorInRange ? ReadByte(L, 10) : 0;
  return O::CastAtSensors(ReadScene(L, 1), oRay, fLength, static_cast<O::SensorForm>(eForm), iMin, iMax, o);
}

// The hit sensor's object and distance, and its ID unless the script named the ID; nil and zeros for
// no hit.
int PushSensorHit(lua_State* L, SensorForm eForm) {
  bool const bPushID = eForm != kSensorWithID;
  SensorCast o;
  if (!CastAtSensors(L, eForm, o)) return B::PushNils(L, 1) + B::PushZeros(L, bPushID ? 2 : 1);
  PushObject(L, o.pObject);
  B::PushNumber(L, o.fDistance);
  if (!bPushID) return 2;
  B::PushUnsigned(L, o.iSensorID);
  return 3;
}

}  // namespace

int GetFirstHitCollider(lua_State* L) {
  ColliderHit o;
  if (!CastAtColliders(L, false, o)) return B::PushNils(L, 1) + B::PushZeros(L, 2);
  PushObject(L, o.pObject);
  B::PushNumber(L, o.fDistance);
  B::PushUnsigned(L, o.iSurface);
  return 3;
}

int GetFirstHitColliderEx(lua_State* L) {
  ColliderHit o;
  if (!CastAtColliders(L, false, o)) return B::PushNils(L, 1) + B::PushZeros(L, 8);
  PushObject(L, o.pObject);
  B::PushNumber(L, o.fDistance);
  B::PushUnsigned(L, o.iSurface);
  return 3 + B::PushVector(L, o.vPoint) + B::PushVector(L, o.vNormal);
}

int GetFirstHitColliderWithID(lua_State* L) {
  ColliderHit o;
  if (!CastAtColliders(L, true, o)) return B::PushNils(L, 1) + B::PushZeros(L, 1);
  PushObject(L, o.pObject);
  B::PushNumber(L, o.fDistance);
  return 2;
}

int GetFirstHitColliderWithIDEx(lua_State* L) {
  ColliderHit o;
  if (!CastAtColliders(L, true, o)) return B::PushNils(L, 1) + B::PushZeros(L, 7);
  PushObject(L, o.pObject);
  B::PushNumber(L, o.fDistance);
  return 2 + B::PushVector(L, o.vPoint) + B::PushVector(L, o.vNormal);
}

int LaunchRay(lua_State* L) {
  ColliderHit o;
  if (!CastAtColliders(L, false, o)) {
    B::PushBoolean(L, false);
    return 1 + B::PushZeros(L, 7);
  }
  B::PushBoolean(L, true);
  B::PushVector(L, o.vPoint);
  B::PushVector(L, o.vNormal);
  B::PushNumber(L, o.fDistance);
  return 8;
}

int GetFirstHitSensor(lua_State* L) { return PushSensorHit(L, kAnySensor); }
int GetFirstHitSensorWithID(lua_State* L) { return PushSensorHit(L, kSensorWithID); }
int GetFirstHitSensorWithIDInRange(lua_State* L) { return PushSensorHit(L, kSensorInRange); }

// Terrain --------------------------------------------------------------------------------------------------

int GetFirstHitTerrainChunk(lua_State* L) {
  float fLength = 0.0f;
  Ray3 const oRay = ReadRay(L, fLength);
  O::TerrainHit o;
  if (!O::CastAtTerrain(ReadScene(L, 1), oRay, fLength, o)) return B::PushNils(L, 1) + B::PushZeros(L, 2);
  B::PushUnsigned(L, o.iChunk);
  B::PushNumber(L, o.fDistance);
  B::PushUnsigned(L, o.iSurface);
  return 3;
}

int GetTerrainHeight(lua_State* L) {
  Terrain const* pTerrain = ReadTerrain(L);
  float fHeight = 0.0f;
  if (!pTerrain || !pTerrain->GetHeight(B::ReadNumber(L, 2), B::ReadNumber(L, 3), fHeight)) return B::PushNils(L, 1);
  B::PushNumber(L, fHeight);
  return 1;
}

int GetTerrainNormal(lua_State* L) {
  Vector3 vNormal(0.0f, 1.0f, 0.0f);
  // Where the terrain gives no normal the up vector stands.
  if (Terrain const* pTerrain = ReadTerrain(L)) pTerrain->GetNormal(B::ReadNumber(L, 2), B::ReadNumber(L, 3), vNormal);
  return B::PushVector(L, vNormal);
}

int GetTerrainStatus(lua_State* L) {
  Terrain const* pTerrain = ReadTerrain(L);
  B::PushNumber(L, pTerrain ? pTerrain->GetLoadingProgress() : -1.0f);
  return 1;
}

int SetTerrainTextureFilteringMode(lua_State* L) {
  if (Terrain* pTerrain = ReadTerrain(L)) pTerrain->SetTextureFilteringMode(ReadByte(L, 2));
  return 0;
}

int SetTerrainLODSwitchThreshold(lua_State* L) {
  if (Terrain* pTerrain = ReadTerrain(L)) pTerrain->SetNodeScreenSizeThreshold(B::ReadNumber(L, 2));
  return 0;
}

int SetTerrainVegetationLayerMaxVisibleInstances(lua_State* L) {
  unsigned int iLayer = 0;
  if (Terrain* pTerrain = ReadTerrainLayer(L, iLayer)) pTerrain->SetVegetationLayerMaxVisibleAnchors(iLayer, B::ReadUnsigned(L, 3));
  return 0;
}

int SetTerrainVegetationLayerVisible(lua_State* L) {
  unsigned int iLayer = 0;
  if (Terrain* pTerrain = ReadTerrainLayer(L, iLayer)) pTerrain->SetVegetationLayerEnabledAt(iLayer, B::ReadBoolean(L, 3));
  return 0;
}

int SetTerrainVegetationLayerTextureFilteringMode(lua_State* L) {
  unsigned int iLayer = 0;
  if (Terrain* pTerrain = ReadTerrainLayer(L, iLayer)) {
    pTerrain->SetVegetationLayerGrassTextureFilteringModeAt(iLayer, ReadByte(L, 3));
  }
  return 0;
}

int GetTerrainVegetationLayerCount(lua_State* L) {
  Terrain const* pTerrain = ReadTerrain(L);
  B::PushUnsigned(L, pTerrain ? pTerrain->GetVegetationLayerCount() : 0u);
  return 1;
}

}  // namespace Veldra::EngineCore::SceneBindings
