#pragma once
// A scene's terrain, as far as scenes use one before terrains exist: an empty terrain that knows
// its scene. Terrain data in a scene file is skipped by its section's size.

namespace Veldra::EngineCore {

class Scene;

class Terrain {
public:
  Terrain() : pScene(nullptr) {}
  Terrain(Terrain const&) = delete;
  Terrain& operator=(Terrain const&) = delete;

  void SetScene(Scene* pNewScene) { pScene = pNewScene; }
  Scene* GetScene() const { return pScene; }

private:
  Scene* pScene;  // not counted
};

}  // namespace Veldra::EngineCore
