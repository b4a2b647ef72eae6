#pragma once
// The factory of scenes: the list of the scenes in use, which hold no reference of the list (a
// scene leaves it when its last reference goes), and the root folder of scene files (which the
// download cache also places scene files under). The kernel owns the one factory.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class Scene;

class SceneFactory {
public:
  static constexpr char const kDefaultRootDirectory[] = "Scenes/";

  // Root folder "Scenes/"; writes "Scene Factory created\n" to the debugger output.
  SceneFactory();
  // Forgets the list without releasing the scenes; writes "Scene Factory destroyed\n".
  ~SceneFactory();
  SceneFactory(SceneFactory const&) = delete;
  SceneFactory& operator=(SceneFactory const&) = delete;

  String const& GetRootDirectory() const { return sRootDirectory; }
  void SetRootDirectory(String const& sDirectory) { sRootDirectory = sDirectory; }

  // The listed scene of that name (byte for byte) with one more reference, else a new listed scene
  // of that name, not loaded, whose first reference is the caller's. Null for an empty name or when
  // memory runs out.
  Scene* GetScene(String const& sName);
  unsigned int GetSceneCount() const { return aScenes.GetCount(); }
  // The listed scenes, as messages of category 0.
  void DumpContent() const;

protected:
  friend class Scene;
  bool RemoveScene(Scene* pScene) { return aScenes.Remove(pScene); }

private:
  Array<Scene*> aScenes;  // not counted
  String sRootDirectory;
};

}  // namespace Veldra::EngineCore
