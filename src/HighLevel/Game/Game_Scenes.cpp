// The scenes a game refers to, keyed by scene ID (the CRC-32 of the scene's name).

#include "HighLevel/Game/Game.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Crc32.h"

namespace Veldra::EngineCore {

namespace {

// Every lookup by name goes through this hash, so a scene is found under the same key whether the
// caller holds its name or its ID.
unsigned int SceneIDOf(String const& sName) { return Crc32::Compute(sName.GetLength(), sName.GetBuffer()); }

}  // namespace

// A scene that is already referenced keeps its old flags: the method returns before iFlags is
// looked at.
void Game::AddReferencedScene(String const& sName, unsigned int iFlags) {
  unsigned int iSceneID = SceneIDOf(sName);
  if (oReferencedScenes.Contains(iSceneID)) return;
  SceneFactory* pFactory = Kernel::GetInstance()->GetSceneFactory();
  Scene* pScene = pFactory ? pFactory->GetScene(sName) : nullptr;
  if (!pScene) return;
  SceneRef oRef;
  oRef.pScene = pScene;
  oRef.iFlags = iFlags;
  // The reference got from the factory passes to the table entry. If the entry cannot be added, it
  // is given back here, or nothing would release it later.
  if (!oReferencedScenes.Add(iSceneID, oRef)) pScene->Release();
}

void Game::RemoveReferencedScene(String const& sName) {
  unsigned int iIndex;
  if (oReferencedScenes.GetIndex(SceneIDOf(sName), iIndex)) RemoveReferencedSceneAt(iIndex);
}

// An entry whose scene pointer is null is left in the table, just as an index out of range is
// ignored.
void Game::RemoveReferencedSceneAt(unsigned int iIndex) {
  if (iIndex >= oReferencedScenes.GetCount()) return;
  Scene* pScene = oReferencedScenes.GetAt(iIndex)->pScene;
  if (!pScene) return;
  // The entry goes before the release, so the table never holds a pointer to a scene that Release
  // may have destroyed.
  oReferencedScenes.RemoveAt(iIndex);
  pScene->Release();
}

void Game::RemoveAllReferencedScenes() {
  for (unsigned int i = 0; i < oReferencedScenes.GetCount(); ++i) {
    if (Scene* pScene = oReferencedScenes.GetAt(i)->pScene) pScene->Release();
  }
  oReferencedScenes.RemoveAll(true);
}

Scene* Game::GetReferencedSceneAt(unsigned int iIndex) const {
  return iIndex < oReferencedScenes.GetCount() ? oReferencedScenes.GetAt(iIndex)->pScene : nullptr;
}

unsigned int Game::GetReferencedSceneIDAt(unsigned int iIndex) const {
  return iIndex < oReferencedScenes.GetCount() ? *oReferencedScenes.GetKeyAt(iIndex) : 0;
}

String const* Game::GetReferencedSceneNameAt(unsigned int iIndex) const {
  Scene const* pScene = GetReferencedSceneAt(iIndex);
  return pScene ? &pScene->GetName() : nullptr;
}

unsigned int Game::GetReferencedSceneFlagsAt(unsigned int iIndex) const {
  return iIndex < oReferencedScenes.GetCount() ? oReferencedScenes.GetAt(iIndex)->iFlags : 0;
}

// Changes the external bit alone, through a reference into the table entry; the other flags stay
// as they were.
void Game::SetReferencedSceneExternalAt(unsigned int iIndex, bool bExternal) {
  if (iIndex >= oReferencedScenes.GetCount()) return;
  unsigned int& iFlags = oReferencedScenes.GetAt(iIndex)->iFlags;
  iFlags = bExternal ? (iFlags | kSceneRefExternal) : (iFlags & ~kSceneRefExternal);
}

Scene* Game::GetReferencedScene(unsigned int iSceneID) const {
  SceneRef const* pRef = oReferencedScenes.Get(iSceneID);
  return pRef ? pRef->pScene : nullptr;
}

Scene* Game::GetReferencedScene(String const& sName) const { return GetReferencedScene(SceneIDOf(sName)); }

// Runtime scenes are skipped, and a failure does not stop the loop. If the second of three scenes
// fails, the third is still loaded; the result is false unless the second is marked external.
bool Game::LoadAllReferencedScenes() {
  bool bResult = true;
  for (unsigned int i = 0; i < oReferencedScenes.GetCount(); ++i) {
    SceneRef const* pRef = oReferencedScenes.GetAt(i);
    if ((pRef->iFlags & kSceneRefRuntime) || !pRef->pScene) continue;
    if (!pRef->pScene->Load() && !(pRef->iFlags & kSceneRefExternal)) bResult = false;
  }
  return bResult;
}

// The scenes are emptied but stay referenced, so LoadAllReferencedScenes can load them again.
void Game::UnloadAllReferencedScenes() {
  for (unsigned int i = 0; i < oReferencedScenes.GetCount(); ++i) {
    if (Scene* pScene = oReferencedScenes.GetAt(i)->pScene) {
      pScene->StopPreloading();
      pScene->Clear();
    }
  }
}

// Nothing is unloaded here: the ID is only noted in aScenesToClear, once however often it is asked
// for.
void Game::UnloadReferencedScene(unsigned int iSceneID) { aScenesToClear.AddIfNotPresent(iSceneID); }

}  // namespace Veldra::EngineCore
