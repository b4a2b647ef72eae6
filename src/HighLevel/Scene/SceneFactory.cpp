/*
 * Creates scenes, keeps the named ones in a list searched from front to back, and passes load and
 * unload events to the host's callbacks. GetScene and SetScenePersistant both look names up
 * through FindScene, so a name is checked against the list before a scene takes it. Naming and
 * listing are separate steps: SetScenePersistant names the scene, then CreatePersistantScene lists
 * it. A scene that is created or fetched by name comes with one reference, which the caller must
 * release.
 */
#include "HighLevel/Scene/SceneFactory.h"

#include "HighLevel/Scene/Scene.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "Platform/DebugOutput.h"

namespace Veldra::EngineCore {

SceneFactory::SceneFactory()
    : sRootDirectory(kDefaultRootDirectory),
      pLoadedCallback(nullptr),
      pLoadedUserData(nullptr),
      pUnloadedCallback(nullptr),
      pUnloadedUserData(nullptr) {
  Platform::DebugOutput::Write("Scene Factory created\n");
}

SceneFactory::~SceneFactory() {
  aScenes.RemoveAll(true);
  Platform::DebugOutput::Write("Scene Factory destroyed\n");
}

Scene* SceneFactory::FindScene(String const& sName) const {
  for (unsigned int i = 0; i < aScenes.GetCount(); ++i) {
    // An empty text may or may not keep its terminator: two empty names are one name all the same.
    String const& sListed = aScenes[i]->GetName();
    if (sListed == sName || (sListed.IsEmpty() && sName.IsEmpty())) return aScenes[i];
  }
  return nullptr;
}

Scene* SceneFactory::CreatePersistantScene(String const& sName) {
  Scene* pScene = CreateTemporaryScene();
  if (!pScene) return nullptr;
  // Naming comes first because it fails on a duplicate, so a second scene of that name never
  // reaches the list. Either failure gives back the reference taken at creation.
  if (!SetScenePersistant(pScene, sName) || aScenes.Add(pScene) == Array<Scene*>::kInvalidIndex) {
    pScene->Release();
    return nullptr;
  }
  return pScene;
}

Scene* SceneFactory::CreateTemporaryScene() {
  Scene* pScene = nullptr;
  return NewObject(pScene) ? pScene : nullptr;
}

Scene* SceneFactory::GetScene(String const& sName) {
  if (Scene* pScene = FindScene(sName)) {
    // A new scene already carries the caller's reference, so only a listed one needs another; the
    // caller releases once in both cases.
    pScene->AddRef();
    return pScene;
  }
  return CreatePersistantScene(sName);
}

bool SceneFactory::SetScenePersistant(Scene* pScene, String const& sName) {
  if (!pScene || FindScene(sName)) return false;
  pScene->SetNameAndID(sName, Crc32::Compute(sName.GetLength(), sName.GetBuffer()));
  return true;
}

void SceneFactory::OnSceneLoaded(Scene const* pScene) const {
  if (pLoadedCallback) pLoadedCallback(pScene->GetName(), pLoadedUserData);
}

void SceneFactory::OnSceneUnloaded(Scene const* pScene) const {
  if (pUnloadedCallback) pUnloadedCallback(pScene->GetName(), pUnloadedUserData);
}

void SceneFactory::DumpContent() const {
  Log::Message(kLogCategoryNone, "========================");
  Log::Message(kLogCategoryNone, "Dumping Scene Factory :");
  Log::Message(kLogCategoryNone, "========================");
  Log::MessageF(kLogCategoryNone, "Scenes (%d) :", int(GetScenesCount()));
  for (unsigned int i = 0; i < aScenes.GetCount(); ++i) {
    Scene const* pScene = aScenes[i];
    Log::MessageF(kLogCategoryNone, "    -> '%s' (%d)", pScene->GetName().IsEmpty() ? "Unknown" : pScene->GetName().GetBuffer(),
                  int(pScene->GetRefCount()));
  }
  Log::Message(kLogCategoryNone, "========================");
}

}  // namespace Veldra::EngineCore
