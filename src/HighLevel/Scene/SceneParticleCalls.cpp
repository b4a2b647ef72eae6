/*
 * Hands a scene's ground and collider queries to particle code through a table of plain functions.
 * Each one forwards to the scene's terrain or dynamics manager. The pointers from GetGround and
 * GetColliders are passed back into the other calls as their first argument, so nothing is stored
 * here.
 */
#include "HighLevel/Scene/SceneParticleCalls.h"

#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneDynamicsManager.h"
#include "HighLevel/Scene/SceneObjectIterator.h"
#include "HighLevel/Terrain/Terrain.h"
#include "LowLevel/Graphics/GFXParticleSceneCalls.h"

namespace Veldra::EngineCore {

namespace {

Terrain const* GetGround(Scene const* pScene) { return pScene->GetTerrain(); }

bool GetGroundHeightAndNormal(Terrain const* pGround, float x, float z, float& oHeight, Vector3& oNormal) {
  return pGround->GetHeightAndNormal(x, z, oHeight, oNormal);
}

// Particles bounce on colliders only while the scene holds an object with collider attributes.
SceneDynamicsManager* GetColliders(Scene const* pScene) {
  // The iterator takes a non-const scene, hence the cast.
  SceneObjectIterator oColliders(const_cast<Scene*>(pScene));
  return oColliders.GetFirstObject(0x80) ? pScene->GetDynamicsManager() : nullptr;
}

// This and the two calls below dereference the pointer unchecked, so they must be skipped when
// GetColliders returned null.
void LockColliders(SceneDynamicsManager* pColliders) { pColliders->LockObjectStaticGeom(); }

void UnlockColliders(SceneDynamicsManager* pColliders) { pColliders->UnlockObjectStaticGeom(); }

bool LaunchRay(SceneDynamicsManager* pColliders, Vector3 const& vOrigin, Vector3 const& vDirection, float fLength,
               Vector3& oNormal) {
  return pColliders->LaunchRayOnObjectStaticGeomFast(vOrigin, vDirection, fLength, oNormal);
}

}  // namespace

// Entries are matched by position, so their order must follow the struct's.
GFXParticleSceneCalls const kSceneParticleCalls = {GetGround, GetGroundHeightAndNormal, GetColliders,
                                                   LockColliders, UnlockColliders, LaunchRay};

}  // namespace Veldra::EngineCore
