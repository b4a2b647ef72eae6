#pragma once
// The navigation graph of a scene, as far as scenes use it before path finding exists: an empty
// graph. The scene file's navigation section is written empty and skipped by its size when read.

namespace Veldra::EngineCore {

class File;
class Scene;

class SceneNavigationManager {
public:
  SceneNavigationManager() : pScene(nullptr) {}
  SceneNavigationManager(SceneNavigationManager const&) = delete;
  SceneNavigationManager& operator=(SceneNavigationManager const&) = delete;

  void SetScene(Scene* pNewScene) { pScene = pNewScene; }
  void Clear() {}
  // The section's content is left for the scene to skip. True.
  bool Load(File&) { return true; }
  bool Save(File&) const { return true; }

private:
  Scene* pScene;  // not counted
};

}  // namespace Veldra::EngineCore
