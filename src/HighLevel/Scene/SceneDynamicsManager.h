#pragma once
// The rigid-body world of one scene: one physics world, one hash space holding every geometry of the
// scene, one group for the contact joints of a step and one ray for the casts. The world steps at a
// fixed step (1/120 s by default) however long the frame was, and the objects are placed between the
// last two steps; every touching pair of geometries becomes contact joints whose surface mixes the two
// controllers' settings. Collider objects take part as static triangle meshes, which rays are cast
// against (SceneDynamicsManager_StaticGeom.cpp).
//
// Made inert when the library refuses a world: nothing steps and every cast answers false. The
// library's memory is counted engine memory. Main thread only, inside the scene frame; the two
// static-geometry locks let another thread hold a table steady across several calls.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Core/Thread.h"
#include "LowLevel/Core/Vector3.h"

struct dxGeom;
struct dxJointGroup;
struct dxSpace;
struct dxTriMeshData;
struct dxWorld;

namespace Veldra::EngineCore {

class DYNController;
class File;
class Object;
class Ray3;
class ResourceRef;
class Scene;

class SceneDynamicsManager {
public:
  static constexpr float kDefaultTimeStep = 1.0f / 120.0f;  // seconds
  static constexpr unsigned int kDefaultIterations = 10;
  // The finest step a scene may ask for (10 kHz, ten times the finest a game has use for): finer
  // steps are raised to it, so that a frame's steps stay a count the bound below can afford.
  static constexpr float kMinTimeStep = 0.0001f;
  // The most steps one frame runs; the time owed beyond them is dropped, not carried, so that a frame
  // that fell behind cannot make the next one longer still. At the default step it is the 1 s a
  // frame counts at most, so default-step games never meet it; with a step a script made fine it
  // keeps a frame's work to what one second costs at the default step, which leaves a game that
  // falls behind running at a few frames a second instead of hanging.
  static constexpr unsigned int kDefaultMaxStepsPerFrame = 120;

  // One collision mesh: the vertices and indices are the record's, as the library keeps pointers
  // into them.
  struct ODEStaticGeom {
    Object* pObject;  // the collider object, counted; null for a terrain chunk
    dxGeom* pGeom;
    dxTriMeshData* pMeshData;
    Array<Vector3, kMemoryCategoryDynamics> aVertices;
    Array<unsigned int, kMemoryCategoryDynamics> aIndices;
    unsigned int iIndex;  // the mesh subset, or the terrain chunk
  };

  // Builds the world; without one the manager stays inert.
  SceneDynamicsManager();
  ~SceneDynamicsManager();
  SceneDynamicsManager(SceneDynamicsManager const&) = delete;
  SceneDynamicsManager& operator=(SceneDynamicsManager const&) = delete;

  // The kernel opens the library before any scene exists and closes it after the last one.
  static bool Init();
  static void Shutdown();
  // "ODE Configuration :" and then each word the library reports, each a message of category 1.
  static void PrintODEConfiguration();

  void SetScene(Scene* pNewScene) { pScene = pNewScene; }
  Scene* GetScene() const { return pScene; }
  // Advances the world by the frame time (seconds): frames at or below 0.00001 s are ignored, longer
  // ones than 1 s count as 1 s; whole steps run, at most GetMaxStepsPerFrame of them, and the time
  // short of a whole step carries to the next frame. Whole steps beyond the bound are dropped (a warning
  // says so once in the manager's life).
  void RunOneFrame(float fElapsedSeconds);
  // Empties the controller lists, forgets the carried time and restores the step, the iterations and
  // the bound of steps.
  void Reinit();
  // Empties the controller lists and removes the terrain's meshes; the step settings stay.
  void Clear();

  dxWorld* GetODEWorld() const { return pWorld; }
  dxSpace* GetODESpace() const { return pSpace; }
  float GetFixedTimeStep() const { return fTimeStep; }
  // A step of zero or less, infinite or not a number keeps the step as it was; a positive one below
  // kMinTimeStep gives kMinTimeStep.
  void SetFixedTimeStep(float fStep);
  unsigned int GetIterationsPerStep() const { return iIterations; }
  // 0 gives 1; above 100 gives 100.
  void SetIterationsPerStep(unsigned int iCount);
  unsigned int GetMaxStepsPerFrame() const { return iMaxStepsPerFrame; }
  // 0 gives 1: a frame that owes a step always runs one.
  void SetMaxStepsPerFrame(unsigned int iCount);
  float GetAccumulatedTime() const { return fAccumulatedTime; }

  // The scene record's byte: read and ignored; written as 1. True.
  bool Load(File& oFile);
  bool Save(File& oFile);
  // The world refers to no resource: false, the list untouched.
  bool SearchReferencedResources(int /*iType*/, Array<ResourceRef>& /*aList*/, bool /*bOnlyModified*/) const {
    return false;
  }

  // Static geometry and ray casts (SceneDynamicsManager_StaticGeom.cpp) ----------------------------
  // (Re)builds one mesh per triangle-list subset of a collider object's shape mesh, its key listed by
  // the object's collider attribute; each mesh holds one reference on the object. Degenerate triangles
  // are dropped (a warning counts them) unless the subset's flag 0x20 says it has none.
  void CreateObjectStaticGeom(Object* pObject);
  void RemoveObjectStaticGeom(Object* pObject);
  // Moves the mesh of that key to its object's placement.
  void UpdateStaticGeom(unsigned int iKey);
  void RemoveTerrainStaticGeom(unsigned int iChunk);
  void ODEClearSceneStaticGeom();
  // Terrain meshes (SceneDynamicsManager_Terrain.cpp): (re)builds the mesh of one chunk of the
  // scene's terrain when the terrain is a collider; every chunk's when world and space exist.
  void CreateTerrainStaticGeom(unsigned int iChunk);
  void ODERebuildSceneStaticGeom();
  // The nearest hit on terrain chunk meshes, as LaunchRayOnObjectStaticGeom; the surface is 0.
  bool LaunchRayOnTerrainStaticGeom(Ray3 const& oRay, unsigned int& iChunk, Vector3& vHitPoint, Vector3& vHitNormal,
                                    float& fHitDistance, unsigned char& iSurfaceID);
  unsigned int GetTerrainStaticGeomCount() const;
  // A copy of a chunk mesh's vertices, relative to the chunk; false when the chunk has none.
  bool GetTerrainStaticGeomVertices(unsigned int iChunk, Array<Vector3>& aVertices) const;
  void LockObjectStaticGeom() { oObjectStaticGeomLock.Lock(); }
  void UnlockObjectStaticGeom() { oObjectStaticGeomLock.Unlock(); }
  void LockTerrainStaticGeom() { oTerrainStaticGeomLock.Lock(); }
  void UnlockTerrainStaticGeom() { oTerrainStaticGeomLock.Unlock(); }
  unsigned int GetObjectStaticGeomCount() const { return oObjectStaticGeoms.GetCount(); }
  // Any hit on a collider mesh, stopping at the first; its surface normal in vNormal (untouched on a
  // miss).
  bool LaunchRayOnObjectStaticGeomFast(Vector3 const& vOrigin, Vector3 const& vDirection, float fLength,
                                       Vector3& vNormal);
  // The nearest hit on collider meshes; false for a ray of length up to 0.000001. Without a hit,
  // fHitDistance holds the ray's length and the other outputs are untouched. The surface is that of
  // the material the hit subset uses, 0 without one.
  bool LaunchRayOnObjectStaticGeom(Ray3 const& oRay, Object*& pHitObject, Vector3& vHitPoint, Vector3& vHitNormal,
                                   float& fHitDistance, unsigned char& iSurfaceID);
  // The same among the meshes whose material has that surface.
  bool LaunchRayOnObjectStaticGeomWithSurfaceID(Ray3 const& oRay, Object*& pHitObject, Vector3& vHitPoint,
                                                Vector3& vHitNormal, float& fHitDistance, unsigned char iSurfaceID);
  // The ray the casts share, as it stands (origin, direction, length): it is put back at the origin,
  // along +Z, with length 0 after every cast.
  bool GetRay(Vector3& vOrigin, Vector3& vDirection, float& fLength) const;

  // The contacts of the step being run: the library calls this for each pair of geometries whose
  // boxes overlap.
  static void ODENearCollisionCallback(void* pData, dxGeom* g1, dxGeom* g2);

private:
  bool UpdateObjectCaches();
  void UpdateObjectsBeforeODE();
  void UpdateObjectsJustBeforeODE(float fStep);
  void UpdateObjectsJustAfterODE(float fStep);
  void UpdateObjectsAfterODE(float fFactor);
  void EmptyControllerLists();
  // Forgets the whole steps a frame owes past the bound; warns the first time.
  void DropOwedSteps();
  // The record with its geometry and mesh data; frees it.
  static void DestroyStaticGeom(ODEStaticGeom* pRecord);
  // The nearest hit over the table's meshes that pass the filter (a surface ID, or any when iFilter is
  // above 255): its record, or null. The distance is the ray's length when nothing is hit; the ray is
  // left set.
  ODEStaticGeom const* CastOnStaticGeoms(IntegerHashTable<ODEStaticGeom*, kMemoryCategoryDynamics> const& oTable,
                                         Ray3 const& oRay, unsigned int iFilter, Vector3& vHitPoint,
                                         Vector3& vHitNormal, float& fHitDistance);
  // The same over the object meshes.
  bool CastOnObjects(Ray3 const& oRay, unsigned int iFilter, Object*& pHitObject, Vector3& vHitPoint,
                     Vector3& vHitNormal, float& fHitDistance, unsigned int& iSubset);
  void ResetRay();

  Scene* pScene;  // not counted
  float fAccumulatedTime;  // seconds owed to the world
  float fTimeStep;         // seconds
  unsigned int iIterations;
  unsigned int iMaxStepsPerFrame;
  bool bDroppedTimeReported;  // the warning on dropped time is given once
  Array<DYNController*, kMemoryCategoryDynamics> aFrameControllers;
  Array<DYNController*, kMemoryCategoryDynamics> aBodyCreations;
  Array<DYNController*, kMemoryCategoryDynamics> aJointCreations;
  dxWorld* pWorld;
  dxSpace* pSpace;
  dxJointGroup* pContactGroup;
  dxGeom* pRay;
  // Collider meshes by key. A 32-bit key cannot hold an address here: keys come from a counter, so
  // the table is in creation order.
  IntegerHashTable<ODEStaticGeom*, kMemoryCategoryDynamics> oObjectStaticGeoms;
  IntegerHashTable<ODEStaticGeom*, kMemoryCategoryDynamics> oTerrainStaticGeoms;  // by chunk index
  unsigned int iNextStaticGeomKey;
  Thread::Mutex oObjectStaticGeomLock;
  Thread::Mutex oTerrainStaticGeomLock;

  // The world, space and contact group of the manager inside RunOneFrame; null at any other time.
  static dxWorld* pODECurrentWorld;
  static dxSpace* pODECurrentSpace;
  static dxJointGroup* pODECurrentJointGroup;
};

}  // namespace Veldra::EngineCore
