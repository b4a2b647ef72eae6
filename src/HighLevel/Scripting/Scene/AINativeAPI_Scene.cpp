// The native callbacks of the `scene` package's objects, events, ray casts and simulation. Handles
// resolve only to entries of the kind asked for: an object handle given as the scene is no scene.
// Every getter writes its whole result count, a ray cast on a hit and on a miss alike. The terrain
// callbacks answer from the scene's terrain through the operations their twins use.

#include "HighLevel/Scripting/Scene/AINativeAPI_Scene.h"

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneDynamicsManager.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Object/AINativeAPI_Object.h"
#include "HighLevel/Scripting/Scene/AIScriptAPI_Scene_Operations.h"
#include "HighLevel/Terrain/Terrain.h"

namespace Veldra::EngineCore::NativeScene {

namespace {

namespace O = SceneOperations;
using Value = VoxX::AIVariable;

// One callback's arguments and results, built on the stack by CALL. The writers take the index to
// write at and return the next free one, so calls nest and the last index is also the result count
// the callback must return. Both arrays are borrowed for the length of the call. The unnamed
// namespace keeps this struct apart from the one of the same name among the look callbacks, whose
// writers work differently.
struct Call {
  Call(int iCount, Value const* pArguments, Value* pResults) : a(iCount, pArguments), pResults(pResults) {}

  // The cast from the untyped entry is right only while the kind asked for matches the type cast
  // to; change the two together.
  Scene* SceneAt(unsigned int i) const { return static_cast<Scene*>(a.GetHandle(i, Handle::kKindScene)); }
  Object* ObjectAt(unsigned int i) const { return static_cast<Object*>(a.GetHandle(i, Handle::kKindObject)); }
  // Null without a scene, and callers test the manager itself, so one check covers both cases.
  SceneDynamicsManager* Dynamics() const {
    Scene* pScene = SceneAt(0);
    return pScene ? pScene->GetDynamicsManager() : nullptr;
  }
  String TextAt(unsigned int i) const { return String(a.GetString(i)); }
  // The ray of arguments 1 to 7: origin, direction (as given, not normalised) and length.
  Ray3 RayAt(float& fLength) const {
    // The length is also handed back on its own because the sensor and terrain casts take it
    // beside the ray.
    fLength = a.GetFloat(7);
    return Ray3(Vector3(a.GetFloat(1), a.GetFloat(2), a.GetFloat(3)), Vector3(a.GetFloat(4), a.GetFloat(5), a.GetFloat(6)), fLength);
  }

  // Results from index i on; each answers the index after it.
  unsigned int Nil(unsigned int i) const {
    pResults[i].SetNil();
    return i + 1;
  }
  unsigned int Number(unsigned int i, float f) const {
    pResults[i].SetNumberValue(f);
    return i + 1;
  }
  // Fills the numeric places of a miss. With n at 0 it writes nothing and returns i unchanged.
  unsigned int Zeros(unsigned int i, unsigned int n) const {
    for (unsigned int k = 0; k < n; ++k) pResults[i + k].SetNumberValue(0.0f);
    return i + n;
  }
  // The innermost call runs first, so x lands at i, y at i + 1 and z at i + 2, and the result is i
  // + 3.
  unsigned int Vector(unsigned int i, Vector3 const& v) const { return Number(Number(Number(i, v.x), v.y), v.z); }
  unsigned int ObjectHandle(unsigned int i, Object* pObject) const {
    SetNativeResultHandle(pResults[i], Handle::kKindObject, pObject);
    return i + 1;
  }
  unsigned int Text(unsigned int i, char const* p) const {
    SetNativeResultString(pResults[i], p);
    return i + 1;
  }

  // Reads the arguments by index and type. It is public because callbacks also read plain numbers
  // and booleans straight from it.
  NativeArguments a;
  Value* pResults;
};

// Relies on the parameter names iArgumentCount, pArguments and pResults, so a callback that uses
// it must keep them.
#define CALL Call const c(iArgumentCount, pArguments, pResults)

}  // namespace

// pContext must point to a live EventCall, since the cast is unchecked. The name goes in before
// the values, and that order is what the receiver sees: with five arguments, index 2 is pushed
// first, then 3 and 4.
void PushEventArguments(MessageManager* pManager, void* pContext) {
  auto const& o = *static_cast<EventCall const*>(pContext);
  pManager->PushMessageArgument(NativeArguments(o.iArgumentCount, o.pArguments).GetString(2));
  NativeObject::PushNativeEventValues(pManager, o.iArgumentCount, o.pArguments, 3, O::kUnsupportedHandle,
                                      O::kUnsupportedArgument, true);
}

// Name, users, objects and tags --------------------------------------------------------------------

int GetName(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Scene* pScene = c.SceneAt(0);
  // A missing scene still writes a string result rather than nil, so the count stays at one.
  return static_cast<int>(c.Text(0, pScene ? pScene->GetName().GetBuffer() : ""));
}

int GetUserCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Scene* pScene = c.SceneAt(0);
  // Counts travel as floats, which hold whole numbers exactly up to 16777216.
  return static_cast<int>(c.Number(0, static_cast<float>(pScene ? pScene->GetPlayerCount() : 0u)));
}

int GetUserAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // The scene and index go to the operation untested here, unlike in GetObjectAt, which checks
  // both itself.
  SetNativeResultHandle(pResults[0], Handle::kKindUser, O::GetUserAt(c.SceneAt(0), c.a.GetUInt32(1)));
  return 1;
}

int GetObjectCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Scene* pScene = c.SceneAt(0);
  return static_cast<int>(c.Number(0, static_cast<float>(pScene ? pScene->GetObjectCount() : 0u)));
}

int GetObjectAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Scene* pScene = c.SceneAt(0);
  unsigned int const i = c.a.GetUInt32(1);
  // Indexes start at 0: with three objects 0 to 2 are valid and 3 gives the null object. The scene
  // is tested first, so the count is never read through a null pointer.
  return static_cast<int>(c.ObjectHandle(0, pScene && i < pScene->GetObjectCount() ? pScene->GetObjectAt(i) : nullptr));
}

int GetTaggedObjectCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Scene* pScene = c.SceneAt(0);
  return static_cast<int>(c.Number(0, static_cast<float>(pScene ? pScene->GetTaggedObjectCount() : 0u)));
}

// Walks the tagged objects, a list with its own count; an index from GetObjectAt doesn't carry
// over to it.
int GetTaggedObjectAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Scene* pScene = c.SceneAt(0);
  unsigned int const i = c.a.GetUInt32(1);
  return static_cast<int>(c.ObjectHandle(0, pScene && i < pScene->GetTaggedObjectCount() ? pScene->GetTaggedObjectAt(i) : nullptr));
}

int GetTaggedObjectTagAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Scene* pScene = c.SceneAt(0);
  unsigned int const i = c.a.GetUInt32(1);
  // Uses the same index and bound as GetTaggedObjectAt, so one index gives an object and its tag
  // as long as the list doesn't change between the two calls.
  return static_cast<int>(c.Text(0, pScene && i < pScene->GetTaggedObjectCount() ? pScene->GetObjectTagAt(i).GetBuffer() : ""));
}

int GetTaggedObject(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Scene* pScene = c.SceneAt(0);
  return static_cast<int>(c.ObjectHandle(0, pScene ? pScene->GetTaggedObject(c.TextAt(1)) : nullptr));
}

int GetObjectTag(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Scene* pScene = c.SceneAt(0);
  Object* pObject = c.ObjectAt(1);
  // The object must belong to this scene before its tag is looked up; an object handle from
  // elsewhere gets the same answer as an untagged one. The lookup returns a pointer, so no tag
  // shows as null.
  String const* pTag = pScene && O::IsOfScene(pObject, pScene) ? pScene->GetObjectTag(pObject) : nullptr;
  return static_cast<int>(c.Text(0, pTag ? pTag->GetBuffer() : ""));
}

int SetRuntimeObjectTag(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // The operation's own success or failure is the single result, so a caller can tell whether the
  // tag was taken.
  pResults[0].SetBooleanValue(O::SetRuntimeObjectTag(c.SceneAt(0), c.ObjectAt(1), c.TextAt(2)));
  return 1;
}

// Runtime objects ----------------------------------------------------------------------------------

int CreateRuntimeObject(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // The new object is answered as a handle; a null from the operation goes through the same
  // writer.
  return static_cast<int>(c.ObjectHandle(0, O::CreateRuntimeObject(c.SceneAt(0), c.TextAt(1))));
}

int DestroyRuntimeObject(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  O::DestroyRuntimeObject(c.SceneAt(0), c.ObjectAt(1));
  // Zero is the number of results written, not a status: the caller learns nothing about whether
  // an object was destroyed.
  return 0;
}

int CombineRuntimeObjectsGroup(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return static_cast<int>(c.ObjectHandle(0, O::CombineRuntimeObjectsGroup(c.SceneAt(0), c.ObjectAt(1))));
}

// Events ---------------------------------------------------------------------------------------------

int SendEventToAllUsers(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Scene* pScene = c.SceneAt(0);
  MessageManager* pManager = O::GetEventManager(pScene);
  // Leaves before anything is pushed, so no arguments stay behind for a later message.
  if (!pManager) return 0;
  EventCall oCall = {iArgumentCount, pArguments};
  // The arguments must be in place before the send, as they belong to the next message. They are
  // pushed here once for the whole call to the operation.
  PushEventArguments(pManager, &oCall);
  O::SendEventToAllUsers(pManager, pScene, c.a.GetString(1));
  return 0;
}

int SendEventToAllObjects(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Scene* pScene = c.SceneAt(0);
  MessageManager* pManager = O::GetEventManager(pScene);
  if (!pManager) return 0;
  EventCall oCall = {iArgumentCount, pArguments};
  // Here the pushing is handed over as a function and a context, so the operation decides when the
  // arguments are pushed. oCall lives in this frame and points into the plug-in's array, so
  // neither may be kept after the call returns.
  O::SendEventToAllObjects(pManager, pScene, c.TextAt(1), c.TextAt(2), &PushEventArguments, &oCall);
  return 0;
}

// Ray casts ----------------------------------------------------------------------------------------

namespace {

// hHitObject, nHitDist, [nHitSurfaceID], [point, normal]; a miss nil and zeros.
int WriteColliderHit(Call const& c, bool bHit, O::ColliderHit const& o, bool bWithSurface, bool bEx) {
  // Worked out up front so that a miss fills as many places as a hit: 2 for object and distance, 1
  // for the surface, 6 for point and normal. With both extras that is 9, and a miss writes one nil
  // and 8 zeros.
  unsigned int const iCount = 2 + (bWithSurface ? 1 : 0) + (bEx ? 6 : 0);
  if (!bHit) return static_cast<int>(c.Zeros(c.Nil(0), iCount - 1));
  // Here the count comes from the running index instead, and must end equal to iCount. A result
  // added to one path has to be added to the other.
  unsigned int i = c.Number(c.ObjectHandle(0, o.pObject), o.fDistance);
  if (bWithSurface) i = c.Number(i, o.iSurface);
  if (bEx) i = c.Vector(c.Vector(i, o.vPoint), o.vNormal);
  return static_cast<int>(i);
}

// Shared by the four collider casts. Asking for an ID changes both ends: argument 8 is read as the
// ID to look for, and the surface is left out of the results. Without it the surface is reported
// and argument 8 is not read.
int CastAtColliders(Call const& c, bool bWithID, bool bEx) {
  float fLength = 0.0f;
  Ray3 const oRay = c.RayAt(fLength);
  O::ColliderHit o;
  bool const bHit = O::CastAtColliders(c.SceneAt(0), oRay, bWithID, bWithID ? c.a.GetUInt8(8) : 0, o);
  return WriteColliderHit(c, bHit, o, !bWithID, bEx);
}

// Shared by the three sensor casts. The form decides which arguments are read: none beyond the ray
// for any sensor, argument 8 for a single ID, arguments 8 and 9 for a range. Bounds a form doesn't
// use are passed as 0.
int CastAtSensors(Call const& c, O::SensorForm eForm) {
  float fLength = 0.0f;
  Ray3 const oRay = c.RayAt(fLength);
  O::SensorHit o;
  unsigned char const iMin = eForm == O::kAnySensor ? 0 : c.a.GetUInt8(8);
  unsigned char const iMax = eForm == O::kSensorInRange ? c.a.GetUInt8(9) : 0;
  bool const bHit = O::CastAtSensors(c.SceneAt(0), oRay, fLength, eForm, iMin, iMax, o);
  // A cast for one ID doesn't repeat it in the results; the other two forms report which sensor
  // was hit.
  bool const bReportsID = eForm != O::kSensorWithID;
  // Keeps the size of a hit: nil and two zeros where the ID is reported, nil and one zero where it
  // isn't.
  if (!bHit) return static_cast<int>(c.Zeros(c.Nil(0), bReportsID ? 2 : 1));
  unsigned int const i = c.Number(c.ObjectHandle(0, o.pObject), o.fDistance);
  return static_cast<int>(bReportsID ? c.Number(i, o.iSensorID) : i);
}

}  // namespace

int GetFirstHitCollider(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Three results: object, distance and surface.
  return CastAtColliders(c, false, false);
}

int GetFirstHitColliderEx(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Nine results: the three of the plain form, then the hit point and the normal.
  return CastAtColliders(c, false, true);
}

int GetFirstHitColliderWithID(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Two results: object and distance.
  return CastAtColliders(c, true, false);
}

int GetFirstHitColliderWithIDEx(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Eight results: object and distance, then point and normal, with no surface between them.
  return CastAtColliders(c, true, true);
}

int GetFirstHitSensor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return CastAtSensors(c, O::kAnySensor);
}

int GetFirstHitSensorWithID(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return CastAtSensors(c, O::kSensorWithID);
}

int GetFirstHitSensorWithIDInRange(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return CastAtSensors(c, O::kSensorInRange);
}

// Terrain --------------------------------------------------------------------------------------------

int GetFirstHitTerrainChunk(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  float fLength = 0.0f;
  Ray3 const oRay = c.RayAt(fLength);
  O::TerrainHit o;
  // Nil takes the place of the chunk index, so a miss can't be mistaken for chunk 0.
  if (!O::CastAtTerrain(c.SceneAt(0), oRay, fLength, o)) return static_cast<int>(c.Zeros(c.Nil(0), 2));
  return static_cast<int>(c.Number(c.Number(c.Number(0, static_cast<float>(o.iChunk)), o.fDistance), o.iSurface));
}

int GetTerrainHeight(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Terrain const* pTerrain = O::GetTerrain(c.SceneAt(0));
  float fHeight = 0.0f;
  // Nil rather than 0 marks no terrain or a point without a height, since 0 is a possible height.
  // The terrain test comes first and guards the call after it.
  if (!pTerrain || !pTerrain->GetHeight(c.a.GetFloat(1), c.a.GetFloat(2), fHeight)) return static_cast<int>(c.Nil(0));
  return static_cast<int>(c.Number(0, fHeight));
}

// Where the terrain gives no normal the up vector stands.
int GetTerrainNormal(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Vector3 vNormal(0.0f, 1.0f, 0.0f);
  if (Terrain const* pTerrain = O::GetTerrain(c.SceneAt(0))) pTerrain->GetNormal(c.a.GetFloat(1), c.a.GetFloat(2), vNormal);
  return static_cast<int>(c.Vector(0, vNormal));
}

int GetTerrainStatus(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Terrain const* pTerrain = O::GetTerrain(c.SceneAt(0));
  // -1 stands for a scene without terrain, which keeps it apart from a terrain whose progress is
  // still 0.
  return static_cast<int>(c.Number(0, pTerrain ? pTerrain->GetLoadingProgress() : -1.0f));
}

int SetTerrainTextureFilteringMode(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (Terrain* pTerrain = O::GetTerrain(c.SceneAt(0))) pTerrain->SetTextureFilteringMode(c.a.GetUInt8(1));
  return 0;
}

int SetTerrainLODSwitchThreshold(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (Terrain* pTerrain = O::GetTerrain(c.SceneAt(0))) pTerrain->SetNodeScreenSizeThreshold(c.a.GetFloat(1));
  return 0;
}

int SetTerrainVegetationLayerMaxVisibleInstances(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  unsigned int const iLayer = c.a.GetUInt32(1);
  // The layer index takes part in finding the terrain, and the setter runs only when that
  // succeeds. The same value is then used for both calls, so the layer set is the layer checked.
  if (Terrain* pTerrain = O::GetTerrainWithLayer(c.SceneAt(0), iLayer)) {
    pTerrain->SetVegetationLayerMaxVisibleAnchors(iLayer, c.a.GetUInt32(2));
  }
  return 0;
}

int SetTerrainVegetationLayerVisible(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  unsigned int const iLayer = c.a.GetUInt32(1);
  if (Terrain* pTerrain = O::GetTerrainWithLayer(c.SceneAt(0), iLayer)) pTerrain->SetVegetationLayerEnabledAt(iLayer, c.a.GetBoolean(2));
  return 0;
}

int SetTerrainVegetationLayerTextureFilteringMode(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  unsigned int const iLayer = c.a.GetUInt32(1);
  if (Terrain* pTerrain = O::GetTerrainWithLayer(c.SceneAt(0), iLayer)) {
    pTerrain->SetVegetationLayerGrassTextureFilteringModeAt(iLayer, c.a.GetUInt8(2));
  }
  return 0;
}

int GetTerrainVegetationLayerCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Terrain const* pTerrain = O::GetTerrain(c.SceneAt(0));
  // No terrain and a terrain without vegetation layers both read as 0, so a loop over the layers
  // simply doesn't run.
  return static_cast<int>(c.Number(0, pTerrain ? static_cast<float>(pTerrain->GetVegetationLayerCount()) : 0.0f));
}

// The physics step ---------------------------------------------------------------------------------

// The world keeps its step for one at or below zero, or not finite.
int SetDynamicsTimeStep(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (SceneDynamicsManager* p = c.Dynamics()) p->SetFixedTimeStep(c.a.GetFloat(1));
  return 0;
}

int GetDynamicsTimeStep(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  SceneDynamicsManager* p = c.Dynamics();
  // Without a dynamics manager the engine's default step is answered, not 0, so a caller that
  // divides by the result doesn't meet a zero from a bad handle.
  return static_cast<int>(c.Number(0, p ? p->GetFixedTimeStep() : SceneDynamicsManager::kDefaultTimeStep));
}

// Truncated, taken as unsigned: negative counts are large ones, and become 100.
int SetDynamicsIterationsPerStep(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (SceneDynamicsManager* p = c.Dynamics()) p->SetIterationsPerStep(c.a.GetUInt32(1));
  return 0;
}

int GetDynamicsIterationsPerStep(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  SceneDynamicsManager* p = c.Dynamics();
  // Falls back to the default count in the same way as the time step.
  return static_cast<int>(c.Number(0, static_cast<float>(p ? p->GetIterationsPerStep() : SceneDynamicsManager::kDefaultIterations)));
}

int SetPaused(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (Scene* pScene = c.SceneAt(0)) pScene->SetPaused(c.a.GetBoolean(1));
  return 0;
}

}  // namespace Veldra::EngineCore::NativeScene
