// One frame of a scene: physics, then the activation of every object by the active camera, each
// active object's frame, the camera's own frame, then the music, which runs even while the scene
// is paused.
//
// Activation: without an active camera every object is active and runs, and nobody is told. With
// one, an object that asks for nothing (none of the flags distance auto-activation, frustum
// auto-activation, distance clipping) is active; the others are active while they pass their
// tests. An object marked to delete is skipped: the game removes it after the frame. Objects
// created during the pass take IDs above the others and are met from the next frame.

#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneDynamicsManager.h"
#include "HighLevel/Scene/SceneSoundManager.h"
#include "Kernel/Kernel.h"

namespace Veldra::EngineCore {

void Scene::RunOneFrame(float fElapsedSeconds) {
  if (Kernel::GetInstance()->WillShutdown()) return;
  if (!IsPaused()) {
    if (pDynamicsManager) pDynamicsManager->RunOneFrame(fElapsedSeconds);
    aActiveSensors.RemoveAll(false);
    // Read once: what the pass creates waits for the next frame.
    unsigned int const iCount = oObjects.GetCount();
    Object* pCamera = pActiveCamera;
    for (unsigned int i = 0; i < iCount && i < oObjects.GetCount(); ++i) {
      Object* pObject = *oObjects.GetAt(i);
      if (pObject->IsToBeDeleted()) continue;
      if (pObject != pCamera) {
        bool const bWasActive = pObject->IsActive();
        pObject->SetActive(true);
        if (pCamera && !bWasActive) pObject->OnActivate();
        if (pObject->IsActive()) pObject->RunOneFrame(fElapsedSeconds);
      }
      if (pObject->IsKindOf(Object::kTypeSensor) && pObject->IsActive()) {
        aActiveSensors.Add(pObject);
      }
    }
    if (pCamera) {
      pCamera->RunOneFrame(fElapsedSeconds);
      Object* pTop = pCamera;
      while (pTop->HasParent() && pTop->GetParent()) pTop = pTop->GetParent();
      pTop->Update(true);
    }
  }
  if (pSoundManager) pSoundManager->RunOneFrame(fElapsedSeconds);
}

void Scene::DeactivateAllObjects() {
  for (unsigned int i = 0; i < oObjects.GetCount(); ++i) {
    Object* pObject = *oObjects.GetAt(i);
    if (!pObject->IsActive()) continue;
    pObject->SetActive(false);
    pObject->OnDeactivate();
  }
}

}  // namespace Veldra::EngineCore
