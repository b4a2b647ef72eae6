#pragma once
// The physics world of a scene, as far as scenes use it before rigid bodies exist: its step
// settings and nothing to step. Objects keep their places; no static geometry is built.

namespace Veldra::EngineCore {

class Scene;

class SceneDynamicsManager {
public:
  static constexpr float kDefaultTimeStep = 1.0f / 120.0f;  // seconds
  static constexpr unsigned int kDefaultIterations = 10;

  SceneDynamicsManager() : pScene(nullptr), fTimeStep(kDefaultTimeStep), iIterations(kDefaultIterations) {}
  SceneDynamicsManager(SceneDynamicsManager const&) = delete;
  SceneDynamicsManager& operator=(SceneDynamicsManager const&) = delete;

  void SetScene(Scene* pNewScene) { pScene = pNewScene; }
  void RunOneFrame(float) {}
  void Reinit() {
    fTimeStep = kDefaultTimeStep;
    iIterations = kDefaultIterations;
  }
  void ClearObjectLists() {}
  void ODEClearSceneStaticGeom() {}
  float GetTimeStep() const { return fTimeStep; }
  unsigned int GetIterations() const { return iIterations; }

private:
  Scene* pScene;  // not counted
  float fTimeStep;
  unsigned int iIterations;
};

}  // namespace Veldra::EngineCore
