#pragma once
// The kernel's maker and registry of scenes: persistent scenes, which have a unique name, a scene ID
// (the CRC-32 of the name) and a place in the list, and temporary ones, which have neither. It
// finds a scene by name (making it on first use), keeps the root folder of scene files and tells
// the host when a scene has been loaded or cleared. The kernel owns the one factory.
//
// The list holds no reference: a scene leaves it when its last reference goes.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class Scene;

class SceneFactory {
public:
  using SceneCallback = void (*)(String const& sSceneName, void* pUserData);

  static constexpr char const kDefaultRootDirectory[] = "Scenes/";

  // Root folder "Scenes/"; writes "Scene Factory created\n" to the debugger output.
  SceneFactory();
  // Forgets the list without releasing the scenes; writes "Scene Factory destroyed\n".
  ~SceneFactory();
  // The scenes take themselves out of the kernel's factory only: a copy's list would outlive them.
  SceneFactory(SceneFactory const&) = delete;
  SceneFactory& operator=(SceneFactory const&) = delete;

  // A new listed scene of that name whose first reference is the caller's; null when a listed scene
  // has the name or memory runs out.
  Scene* CreatePersistantScene(String const& sName);
  // A new scene with no name and ID 0, not listed; the caller holds its reference.
  Scene* CreateTemporaryScene();
  // The listed scene of that name (same length and bytes; two empty names are equal) with one more
  // reference, else a new persistent one. Null when memory runs out.
  Scene* GetScene(String const& sName);
  unsigned int GetScenesCount() const { return aScenes.GetCount(); }
  // The index is not tested.
  Scene* GetSceneAt(unsigned int iIndex) const { return aScenes[iIndex]; }

  String const& GetRootDirectory() const { return sRootDirectory; }
  void SetRootDirectory(String const& sDirectory) { sRootDirectory = sDirectory; }

  void SetSceneLoadedCallback(SceneCallback pCallback, void* pUserData) {
    pLoadedCallback = pCallback;
    pLoadedUserData = pUserData;
  }
  void SetSceneUnloadedCallback(SceneCallback pCallback, void* pUserData) {
    pUnloadedCallback = pCallback;
    pUnloadedUserData = pUserData;
  }
  // The listed scenes, as messages of category 0.
  void DumpContent() const;

protected:
  friend class Scene;

  // Gives the scene the name, its CRC-32 as ID and the persistent flag; false when a listed scene
  // has the name. The scene is not listed by this.
  bool SetScenePersistant(Scene* pScene, String const& sName);
  bool RemoveScene(Scene* pScene) { return aScenes.Remove(pScene); }
  // Does nothing: each scene leaves the list with its last reference, and the list holds none.
  void RemoveAllScenes() {}
  void OnSceneLoaded(Scene const* pScene) const;
  void OnSceneUnloaded(Scene const* pScene) const;

private:
  Scene* FindScene(String const& sName) const;

  Array<Scene*> aScenes;  // not counted, in creation order
  String sRootDirectory;
  SceneCallback pLoadedCallback;
  void* pLoadedUserData;
  SceneCallback pUnloadedCallback;
  void* pUnloadedUserData;
};

}  // namespace Veldra::EngineCore
