// The `scene` bindings that cast rays and ask the terrain. A ray runs from its origin to origin +
// direction x length (the direction is not normalised). Colliders are hit through the scene's
// physics world, which does not look at the given length again; sensors and terrain chunks are
// hit only within it. Scenes have no terrain yet: the terrain records answer as for a scene
// without one (no height, the up normal, status -1, no layers).

#include <lua.h>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scripting/AIScriptAPI_Scene_Bindings.h"
#include "HighLevel/Scripting/AIScriptAPI_Scene_Operations.h"
#include "HighLevel/Scripting/ScriptBinding.h"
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

unsigned char ReadByte(lua_State* L, int i) { return static_cast<unsigned char>(B::ReadInteger(L, i)); }

int PushVector(lua_State* L, Vector3 const& v) {
  B::PushNumber(L, v.x);
  B::PushNumber(L, v.y);
  B::PushNumber(L, v.z);
  return 3;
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

}  // namespace

int GetFirstHitCollider(lua_State* L) {
  ColliderHit o;
  if (!CastAtColliders(L, false, o)) return PushNils(L, 1) + PushZeros(L, 2);
  PushObject(L, o.pObject);
  B::PushNumber(L, o.fDistance);
  B::PushUnsigned(L, o.iSurface);
  return 3;
}

int GetFirstHitColliderEx(lua_State* L) {
  ColliderHit o;
  if (!CastAtColliders(L, false, o)) return PushNils(L, 1) + PushZeros(L, 8);
  PushObject(L, o.pObject);
  B::PushNumber(L, o.fDistance);
  B::PushUnsigned(L, o.iSurface);
  return 3 + PushVector(L, o.vPoint) + PushVector(L, o.vNormal);
}

int GetFirstHitColliderWithID(lua_State* L) {
  ColliderHit o;
  if (!CastAtColliders(L, true, o)) return PushNils(L, 1) + PushZeros(L, 1);
  PushObject(L, o.pObject);
  B::PushNumber(L, o.fDistance);
  return 2;
}

int GetFirstHitColliderWithIDEx(lua_State* L) {
  ColliderHit o;
  if (!CastAtColliders(L, true, o)) return PushNils(L, 1) + PushZeros(L, 7);
  PushObject(L, o.pObject);
  B::PushNumber(L, o.fDistance);
  return 2 + PushVector(L, o.vPoint) + PushVector(L, o.vNormal);
}

int LaunchRay(lua_State* L) {
  ColliderHit o;
  if (!CastAtColliders(L, false, o)) {
    B::PushBoolean(L, false);
    return 1 + PushZeros(L, 7);
  }
  B::PushBoolean(L, true);
  PushVector(L, o.vPoint);
  PushVector(L, o.vNormal);
  B::PushNumber(L, o.fDistance);
  return 8;
}

int GetFirstHitSensor(lua_State* L) {
  SensorCast o;
  if (!CastAtSensors(L, kAnySensor, o)) return PushNils(L, 1) + PushZeros(L, 2);
  PushObject(L, o.pObject);
  B::PushNumber(L, o.fDistance);
  B::PushUnsigned(L, o.iSensorID);
  return 3;
}

int GetFirstHitSensorWithID(lua_State* L) {
  SensorCast o;
  if (!CastAtSensors(L, kSensorWithID, o)) return PushNils(L, 1) + PushZeros(L, 1);
  PushObject(L, o.pObject);
  B::PushNumber(L, o.fDistance);
  return 2;
}

int GetFirstHitSensorWithIDInRange(lua_State* L) {
  SensorCast o;
  if (!CastAtSensors(L, kSensorInRange, o)) return PushNils(L, 1) + PushZeros(L, 2);
  PushObject(L, o.pObject);
  B::PushNumber(L, o.fDistance);
  B::PushUnsigned(L, o.iSensorID);
  return 3;
}

// Terrain --------------------------------------------------------------------------------------------------

int GetFirstHitTerrainChunk(lua_State* L) { return PushNils(L, 1) + PushZeros(L, 2); }

int GetTerrainHeight(lua_State* L) { return PushNils(L, 1); }

int GetTerrainNormal(lua_State* L) { return PushVector(L, Vector3(0.0f, 1.0f, 0.0f)); }

int GetTerrainStatus(lua_State* L) {
  B::PushNumber(L, -1.0f);
  return 1;
}

int SetTerrainTextureFilteringMode(lua_State*) { return 0; }

int SetTerrainLODSwitchThreshold(lua_State*) { return 0; }

int SetTerrainVegetationLayerMaxVisibleInstances(lua_State*) { return 0; }

int SetTerrainVegetationLayerVisible(lua_State*) { return 0; }

int SetTerrainVegetationLayerTextureFilteringMode(lua_State*) { return 0; }

int GetTerrainVegetationLayerCount(lua_State* L) { return PushZeros(L, 1); }

}  // namespace Veldra::EngineCore::SceneBindings
