#include "HighLevel/Scene/Scene.h"

#include "HighLevel/AI/AIController.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

Scene::Scene(String const& sSceneName)
    : sName(sSceneName),
      iID(Crc32::Compute(sSceneName.GetLength(), sSceneName.GetBuffer())),
      pActiveCamera(nullptr),
      iNextObjectID(1),
      bLoaded(false),
      bPreloading(false),
      fPreloadingStatus(0.0f) {}

Scene::~Scene() {
  Clear();
  oUserIDs.RemoveAll(true);
}

void Scene::Release() {
  if (!DropReference()) return;
  if (SceneFactory* pFactory = GetFactory()) pFactory->RemoveScene(this);
  Scene* pSelf = this;
  DeleteObject(pSelf);
}

SceneFactory* Scene::GetFactory() { return Kernel::GetInstance()->GetSceneFactory(); }

bool Scene::Load() {
  // Scene names come from game files and scripts: a name that would leave the work path opens nothing.
  if (!FileUtils::IsContainedRelativePath(sName)) return false;
  SceneFactory* pFactory = GetFactory();
  String sFolder = sName.TrimAfterLastSlash(false, true);
  String sFile = sName.Right(sName.GetLength() - sFolder.GetLength());
  String sPath = Kernel::GetInstance()->GetWorkPath() + sFolder +
                 (pFactory ? pFactory->GetRootDirectory() : String(SceneFactory::kDefaultRootDirectory)) + sFile +
                 "." + kFileExtension;
  File oFile;
  if (!oFile.OpenForLoad(sPath)) return false;
  oFile.Close();
  bLoaded = true;
  return true;
}

void Scene::Clear() {
  StopPreloading();
  SetActiveCamera(nullptr);
  // Each object gives its reference back after the table is empty, so that no destruction on the
  // way meets a half-emptied table.
  Array<Object*> aObjects(oObjects.GetValues());
  oObjects.RemoveAll(true);
  for (unsigned int i = 0; i < aObjects.GetCount(); ++i) aObjects[i]->AddRef();
  for (unsigned int i = 0; i < aObjects.GetCount(); ++i) aObjects[i]->SetScene(nullptr);
  for (unsigned int i = 0; i < aObjects.GetCount(); ++i) aObjects[i]->Release();
  iNextObjectID = 1;
  bLoaded = false;
}

bool Scene::AddObject(Object* pObject, bool bNewID) {
  if (!pObject || (pObject->GetScene() && pObject->GetScene() != this)) return false;
  if (!bNewID && (pObject->GetID() == 0 || oObjects.Contains(pObject->GetID()))) return false;
  return AddObjectRecursive(pObject, bNewID);
}

bool Scene::AddObjectRecursive(Object* pObject, bool bNewID) {
  if (bNewID) {
    while (oObjects.Contains(iNextObjectID)) ++iNextObjectID;
    pObject->SetID(iNextObjectID++);
  }
  if (pObject->GetID() == 0 || !oObjects.Add(pObject->GetID(), pObject)) return false;
  pObject->SetScene(this);
  for (unsigned int i = 0; i < pObject->GetChildCount(); ++i) {
    Object* pChild = pObject->GetChildAt(i);
    if (pChild->GetScene() != this) AddObjectRecursive(pChild, bNewID);
  }
  return true;
}

bool Scene::RemoveObject(Object* pObject, bool bRecursive) {
  Object* const* pEntry = pObject ? oObjects.Get(pObject->GetID()) : nullptr;
  if (!pEntry || *pEntry != pObject) {
    Log::WarningF(kLogCategoryDebug, "Trying to remove an object which is not in the scene (ID:%x)",
                  pObject ? pObject->GetID() : 0u);
    return false;
  }
  pObject->AddRef();
  if (bRecursive) {
    RemoveObjectRecursive(pObject);
  } else {
    oObjects.Remove(pObject->GetID());
    if (ObjectGroupAttributes* pGroup = pObject->GetGroupAttributes()) pGroup->RemoveAllSubObjects(true);
    pObject->SetScene(nullptr);
  }
  pObject->Release();
  return true;
}

void Scene::RemoveObjectRecursive(Object* pObject) {
  unsigned int iIndex;
  if (!oObjects.GetIndex(pObject->GetID(), iIndex) || *oObjects.GetAt(iIndex) != pObject) return;
  oObjects.RemoveAt(iIndex);
  for (unsigned int i = 0; i < pObject->GetChildCount(); ++i) RemoveObjectRecursive(pObject->GetChildAt(i));
  pObject->SetScene(nullptr);
}

Object* Scene::GetObjectWithID(unsigned int iObjectID) const {
  Object* const* pEntry = oObjects.Get(iObjectID);
  return pEntry ? *pEntry : nullptr;
}

void Scene::DeactivateAllObjects() {
  for (unsigned int i = 0; i < oObjects.GetCount(); ++i) {
    Object* pObject = *oObjects.GetAt(i);
    if (!pObject->IsActive()) continue;
    pObject->SetActive(false);
    pObject->OnDeactivate();
  }
}

void Scene::SetActiveCamera(Object* pCamera) { RefCounter::SetHeld(pActiveCamera, pCamera); }

bool Scene::StartPreloading() {
  bPreloading = true;
  fPreloadingStatus = 0.0f;
  return true;
}

// Nothing needs making ready yet: one step completes the preloading.
float Scene::StepPreloading() {
  if (bPreloading) {
    fPreloadingStatus = 1.0f;
    bPreloading = false;
  }
  return fPreloadingStatus;
}

void Scene::StopPreloading() { bPreloading = false; }

bool Scene::SearchReferencedResources(unsigned int iObjectTypes, int iType, Array<ResourceRef>& aList,
                                      bool bOnlyModified, bool bNested, bool bSkipModelObjects) const {
  bool bAdded = false;
  for (unsigned int i = 0; i < oObjects.GetCount(); ++i) {
    Object const* pObject = *oObjects.GetAt(i);
    if (pObject->IsKindOf(iObjectTypes) &&
        pObject->SearchReferencedResources(iType, aList, bOnlyModified, bSkipModelObjects)) {
      bAdded = true;
    }
  }
  return bAdded;
}

bool Scene::SearchReferencedObjectModels(unsigned int iObjectTypes, Array<ObjectModel*>& aList, bool bFlag) const {
  bool bAdded = false;
  for (unsigned int i = 0; i < oObjects.GetCount(); ++i) {
    Object const* pObject = *oObjects.GetAt(i);
    if (pObject->IsKindOf(iObjectTypes) && pObject->SearchReferencedObjectModels(iObjectTypes, aList)) bAdded = true;
  }
  return bAdded;
}

}  // namespace Veldra::EngineCore
