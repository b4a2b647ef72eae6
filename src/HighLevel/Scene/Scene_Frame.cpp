// One frame of a scene: physics, then the activation of every object by the active camera, each
// active object's frame, the camera's own frame, then the music, which runs even while the scene
// is paused.
//
// Activation: without an active camera every object is active and runs, and nobody is told. With
// one, an object that asks for none of distance activation (0x2), frustum activation (0x4000) and
// distance clipping (0x8) is active; the others are active while they are in the camera's frustum
// (when they ask for it) and nearer than their activation distance (when they ask for it: a
// distance equal to it is too far). An object marked to delete is skipped: the game removes it
// after the frame. Objects created during the pass take IDs above the others and are met from the
// next frame.

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneDynamicsManager.h"
#include "HighLevel/Scene/SceneSoundManager.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Frustum.h"

namespace Veldra::EngineCore {

namespace {

constexpr unsigned int kActivationFlags =
    Object::kFlagDistanceAutoActivation | Object::kFlagFrustumAutoActivation | Object::kFlagDistanceClipping;

}  // namespace

Vector3 Scene::GetCameraPosition() const {
  if (!pActiveCamera) return Vector3(0.0f, 0.0f, 0.0f);
  Transform const& oTransform = pActiveCamera->GetTransform();
  return pActiveCamera->HasParent() ? oTransform.ComputeGlobalTranslation() : oTransform.GetTranslation(Transform::kSpaceParent);
}

float Scene::ComputeDistanceToCamera(Object const* pObject, Vector3 const& oCameraPosition) {
  return (pObject->GetBoundingSphere().GetCenter() - oCameraPosition).Length();
}

void Scene::UpdateAllObjects() {
  for (unsigned int i = 0; i < oObjects.GetCount(); ++i) {
    Object* pObject = *oObjects.GetAt(i);
    if (!pObject->HasParent()) pObject->Update(false);
  }
}

void Scene::RunOneFrame(float fElapsedSeconds) {
  if (Kernel::GetInstance()->WillShutdown()) return;
  if (!IsPaused()) {
    if (pDynamicsManager) pDynamicsManager->RunOneFrame(fElapsedSeconds);
    aActiveSensors.RemoveAll(false);
    Object* pCamera = pActiveCamera;
    Vector3 const oCameraPosition = GetCameraPosition();
    ObjectCameraAttributes const* pCameraAttributes = pCamera ? pCamera->GetCameraAttributes() : nullptr;
    Frustum const* pFrustum = pCameraAttributes ? &pCameraAttributes->GetFrustum() : nullptr;
    // Read once: what the pass creates waits for the next frame.
    unsigned int const iCount = oObjects.GetCount();
    for (unsigned int i = 0; i < iCount && i < oObjects.GetCount(); ++i) {
      Object* pObject = *oObjects.GetAt(i);
      if (pObject->IsToBeDeleted()) continue;
      if (!pCamera) {
        pObject->SetActive(true);
        pObject->RunOneFrame(fElapsedSeconds, nullptr);
      } else if (pObject != pCamera) {
        bool const bWasActive = pObject->IsActive();
        unsigned int const iFlags = pObject->GetFlags();
        if (iFlags & kActivationFlags) {
          float const fDistance = ComputeDistanceToCamera(pObject, oCameraPosition);
          bool const bInFrustum =
              !(iFlags & Object::kFlagFrustumAutoActivation) || !pFrustum || pObject->IsInFrustum(*pFrustum);
          bool const bActive = (iFlags & Object::kFlagDistanceAutoActivation)
                                   ? bInFrustum && fDistance < pObject->GetAutoActivationDistance()
                                   : bInFrustum;
          pObject->SetActive(bActive);
          if (iFlags & Object::kFlagDistanceClipping) pObject->UpdateDistanceClipping(fDistance, fElapsedSeconds);
        } else {
          pObject->SetActive(true);
        }
        if (!bWasActive && pObject->IsActive()) {
          pObject->OnActivate();
        } else if (bWasActive && !pObject->IsActive()) {
          pObject->OnDeactivate();
        }
        if (pObject->IsActive()) pObject->RunOneFrame(fElapsedSeconds, pCamera);
      }
      if (pObject->IsKindOf(Object::kTypeSensor) && pObject->IsActive()) aActiveSensors.Add(pObject);
    }
    if (pCamera) {
      pCamera->RunOneFrame(fElapsedSeconds, nullptr);
      pCamera->UpdateTopLevelParent(true);
    }
    UpdateSensors();
    UpdateOcean(fElapsedSeconds);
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
