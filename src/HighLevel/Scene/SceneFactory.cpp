#include "HighLevel/Scene/SceneFactory.h"

#include "HighLevel/Scene/Scene.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "Platform/DebugOutput.h"

namespace Veldra::EngineCore {

SceneFactory::SceneFactory() : sRootDirectory(kDefaultRootDirectory) {
  Platform::DebugOutput::Write("Scene Factory created\n");
}

SceneFactory::~SceneFactory() {
  aScenes.RemoveAll(true);
  Platform::DebugOutput::Write("Scene Factory destroyed\n");
}

Scene* SceneFactory::GetScene(String const& sName) {
  if (sName.IsEmpty()) return nullptr;
  for (unsigned int i = 0; i < aScenes.GetCount(); ++i) {
    if (aScenes[i]->GetName() == sName) {
      aScenes[i]->AddRef();
      return aScenes[i];
    }
  }
  Scene* pScene = nullptr;
  if (!NewObject(pScene, sName)) return nullptr;
  if (aScenes.Add(pScene) == Array<Scene*>::kInvalidIndex) {
    Scene* pUnlisted = pScene;
    pUnlisted->Release();
    return nullptr;
  }
  return pScene;
}

void SceneFactory::DumpContent() const {
  Log::Message(kLogCategoryNone, "========================");
  Log::Message(kLogCategoryNone, "Dumping Scene Factory :");
  Log::Message(kLogCategoryNone, "========================");
  Log::MessageF(kLogCategoryNone, "Scenes (%d) :", int(GetSceneCount()));
  for (unsigned int i = 0; i < aScenes.GetCount(); ++i) {
    Scene const* pScene = aScenes[i];
    Log::MessageF(kLogCategoryNone, "    -> '%s' (%d)", pScene->GetName().GetBuffer(), int(pScene->GetRefCount()));
  }
  Log::Message(kLogCategoryNone, "========================");
}

}  // namespace Veldra::EngineCore
