#pragma once
// A scene's terrain, as far as scenes use one before terrains exist: an empty terrain that knows
// its scene. Terrain data in a scene file is skipped by its section's size.

namespace Veldra::EngineCore {

class Scene;
class Vector3;

class Terrain {
public:
  Terrain() : pScene(nullptr) {}
  Terrain(Terrain const&) = delete;
  Terrain& operator=(Terrain const&) = delete;

  void SetScene(Scene* pNewScene) { pScene = pNewScene; }
  Scene* GetScene() const { return pScene; }
  // The ground's height and normal under (x, z); false where the terrain has no ground, which is
  // everywhere until terrains hold data.
  bool GetHeightAndNormal(float, float, float&, Vector3&) const { return false; }

private:
  Scene* pScene;  // not counted
};

}  // namespace Veldra::EngineCore
