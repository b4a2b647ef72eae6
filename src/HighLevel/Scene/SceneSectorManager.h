#pragma once
// The spatial sectors of a scene, as far as scenes use them before sectors exist: a manager that
// holds no sector. Sectorizing has nothing to divide, and the scene file's sectoring section is
// written empty and skipped by its size when read.

namespace Veldra::EngineCore {

class File;
class Scene;

class SceneSectorManager {
public:
  SceneSectorManager() : pScene(nullptr) {}
  SceneSectorManager(SceneSectorManager const&) = delete;
  SceneSectorManager& operator=(SceneSectorManager const&) = delete;

  void SetScene(Scene* pNewScene) { pScene = pNewScene; }
  unsigned int GetSectorCount() const { return 0; }
  void RemoveAllSectors() {}
  // No sectors to build: true.
  bool Sectorize() { return true; }
  // The section's content is left for the scene to skip. True.
  bool Load(File&, unsigned char) { return true; }
  bool Save(File&) const { return true; }

private:
  Scene* pScene;  // not counted
};

}  // namespace Veldra::EngineCore
