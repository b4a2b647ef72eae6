#pragma once
// What a particle step asks of the scene its system moves in: the ground that particles land on and
// the static geometry of the colliders that they bounce on. Scenes belong to the layer above, which
// fills these calls in when its first scene is made (see SceneParticleCalls.cpp); a step that finds
// them unset collides with nothing, as it does without a scene.

namespace Veldra::EngineCore {

class Scene;
class SceneDynamicsManager;
class Terrain;
class Vector3;

struct GFXParticleSceneCalls {
  // The scene's ground, or null when it has none.
  Terrain const* (*GetGround)(Scene const* pScene);
  // The ground's height and normal under (x, z) of scene space; false where the ground has no cell.
  bool (*GetGroundHeightAndNormal)(Terrain const* pGround, float x, float z, float& oHeight, Vector3& oNormal);
  // The dynamics of the scene's colliders, or null when the scene holds no collider object.
  SceneDynamicsManager* (*GetColliders)(Scene const* pScene);
  // Held around a step's rays so that the colliders' geometry does not change under them.
  void (*LockColliders)(SceneDynamicsManager* pColliders);
  void (*UnlockColliders)(SceneDynamicsManager* pColliders);
  // The first hit of the ray from vOrigin along the unit vDirection within fLength: true, with the
  // surface's normal in oNormal, when there is one (oNormal untouched on a miss).
  bool (*LaunchRay)(SceneDynamicsManager* pColliders, Vector3 const& vOrigin, Vector3 const& vDirection,
                    float fLength, Vector3& oNormal);
};

}  // namespace Veldra::EngineCore
