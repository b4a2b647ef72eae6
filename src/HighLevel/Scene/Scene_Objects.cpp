// The scene's objects: the table by ID, adding and removing with their sub-objects, the objects the
// scene makes itself, the fast-access sets and the tags.
//
// The objects table holds one reference per object (through the object's scene link), each tag one
// more. The fast-access sets hold none: an object is in them exactly while it is in the table.

#include "EditionLevel/Object/ObjectEditionData.h"
#include "EditionLevel/Scene/SceneEditionManager.h"
#include "HighLevel/Animation/AnimController.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXParticleSystemUpdater.h"

namespace Veldra::EngineCore {

namespace {

// Object flags that put an object in the controller sets 10 to 14.
constexpr unsigned int kControllerSetFlags[] = {
    Object::kFlagHasAIController,  Object::kFlagHasAnimController,   Object::kFlagHasDYNController,
    Object::kFlagHasNAVController, Object::kFlagHasSoundController,
};

}  // namespace

bool Scene::IsRuntimeObjectID(Object const* pObject) { return pObject && pObject->IsRuntime(); }

bool Scene::IsInFastAccessSet(Object const* pObject, unsigned int iSet) {
  if (iSet < kSetAIController) return (pObject->GetType() & (1u << iSet)) != 0;
  return (pObject->GetFlags() & kControllerSetFlags[iSet - kSetAIController]) != 0;
}

bool Scene::AddObject(Object* pObject, bool bGenerate) {
  // An object lives in one scene at a time: the other scene's table still names it.
  if (!pObject || (pObject->GetScene() && pObject->GetScene() != this)) return false;
  unsigned int const iObjectID = bGenerate ? GenerateValidObjectID() : pObject->GetID();
  if (iObjectID == 0) {
    Log::Warning(kLogCategoryNone, "Skipping object with invalid ID");
    return false;
  }
  // A group that keeps its IDs is checked whole before any part of it goes in: refused for one
  // sub-object, it leaves nothing of itself in the table, and a loader that then adds it under
  // fresh IDs does not list it twice.
  if (!bGenerate && (pObject->GetType() & Object::kTypeGroup) && !oObjects.Get(iObjectID)) {
    IntegerHashTable<unsigned char> oClaimed;
    if (!oClaimed.Add(iObjectID, 1) || !SubObjectsCanKeepTheirIDs(pObject, oClaimed)) {
      Log::Warning(kLogCategoryNone, "Could not add group object sub objects");
      return false;
    }
  }
  if (!oObjects.Add(iObjectID, pObject)) return false;
  pObject->SetID(iObjectID);
  if (pObject->GetScene() != this) pObject->SetScene(this);
  // Runtime objects (the top bit of the ID) are the game's, not the author's: they get no layer.
  if (pEditionManager && pObject->GetEditionData() && iObjectID < 0x80000000u) {
    pEditionManager->SetObjectLayer(pObject, pEditionManager->GetDefaultLayer());
  }
  UpdateFastAccessCacheForObject(pObject);
  if ((pObject->GetType() & Object::kTypeGroup) &&
      !AddGroupObjectSubObjects(pObject, bGenerate)) {
    Log::Warning(kLogCategoryNone, "Could not add group object sub objects");
    return false;
  }
  // A runtime object takes its first pose before it is placed.
  if (pObject->IsRuntime() && pObject->GetAnimController()) pObject->GetAnimController()->RunOneFrame(0.0f, pObject, true);
  pObject->Update(true);
  // The long step completes any fade at once: the object appears as the distance wants it.
  if (pActiveCamera && pObject->UseDistanceClipping()) {
    pObject->UpdateDistanceClipping(ComputeDistanceToCamera(pObject, GetCameraPosition()), 1000.0f);
  }
  return true;
}

bool Scene::AddGroupObjectSubObjects(Object* pObject, bool bGenerate) {
  for (unsigned int i = 0; i < pObject->GetChildCount(); ++i) {
    if (!AddObject(pObject->GetChildAt(i), bGenerate)) return false;
  }
  return true;
}

bool Scene::SubObjectsCanKeepTheirIDs(Object const* pGroup, IntegerHashTable<unsigned char>& oClaimed) const {
  for (unsigned int i = 0; i < pGroup->GetChildCount(); ++i) {
    Object const* pChild = pGroup->GetChildAt(i);
    unsigned int const iChildID = pChild->GetID();
    if (iChildID == 0 || oObjects.Get(iChildID) || !oClaimed.Add(iChildID, 1)) return false;
    if ((pChild->GetType() & Object::kTypeGroup) && !SubObjectsCanKeepTheirIDs(pChild, oClaimed)) return false;
  }
  return true;
}

void Scene::ComputeNextValidObjectID() {
  iNextObjectID = 1;
  for (unsigned int i = 0; i < oObjects.GetCount(); ++i) {
    unsigned int const iObjectID = *oObjects.GetKeyAt(i);
    if (iObjectID >= iNextObjectID) iNextObjectID = iObjectID + 1;
  }
}

Object* Scene::AdoptCreatedObject(Object* pObject) {
  if (!pObject) return nullptr;
  bool const bAdded = AddObject(pObject);
  // On success the scene's reference is the object's only one; on failure nobody would hold it.
  pObject->Release();
  return bAdded ? pObject : nullptr;
}

Object* Scene::CreateObject(unsigned int iType) {
  ObjectFactory* pFactory = GetObjectFactory();
  return pFactory ? AdoptCreatedObject(pFactory->CreateObject(iType, 0)) : nullptr;
}

Object* Scene::CreateObject(Object const* pSource) {
  ObjectFactory* pFactory = GetObjectFactory();
  return pSource && pFactory ? AdoptCreatedObject(pFactory->CreateObject(pSource, 0)) : nullptr;
}

Object* Scene::CreateObject(ObjectModel* pModel) {
  ObjectFactory* pFactory = GetObjectFactory();
  return pFactory ? AdoptCreatedObject(pFactory->CreateObject(pModel, 0)) : nullptr;
}

bool Scene::RemoveObject(Object* pObject, bool bWithSubObjects) {
  if (!pObject) return false;
  unsigned int iIndex;
  if (!oObjects.GetIndex(pObject->GetID(), iIndex) || *oObjects.GetAt(iIndex) != pObject) {
    Log::WarningF(kLogCategoryNone, "Trying to remove an object which is not in the scene (ID:%x)", pObject->GetID());
    return false;
  }
  // Held across the removal: the table's reference may be the last one.
  pObject->AddRef();
  // Every tag naming the object goes, not only the first one the reverse table knows.
  for (unsigned int i = oTags.GetCount(); i-- > 0;) {
    if (*oTags.GetAt(i) == pObject) RemoveObjectTag(*oTags.GetKeyAt(i));
  }
  oObjectTags.Remove(pObject);
  oObjects.RemoveAt(iIndex);
  if ((pObject->GetType() & Object::kTypeGroup)) {
    if (bWithSubObjects) {
      for (unsigned int i = 0; i < pObject->GetChildCount(); ++i) RemoveObject(pObject->GetChildAt(i), true);
    } else if (ObjectGroupAttributes* pGroup = pObject->GetGroupAttributes()) {
      pGroup->RemoveAllSubObjects(true);
    }
  }
  if (pEditionManager) pEditionManager->OnObjectRemoved(pObject);
  pObject->SetScene(nullptr);
  RemoveFastAccessCacheForObject(pObject);
  pObject->Release();
  return true;
}

bool Scene::RemoveAllObjects() {
  // Emitters step on the updater thread against this scene's ground and colliders, and an object kept
  // alive elsewhere (a runtime object in the game's table) keeps its step queued after it leaves:
  // every queued step is done before the objects go and the caller tears the ground down.
  if (GFXParticleSystemUpdater* pUpdater = Kernel::GetInstance()->GetParticleSystemUpdater()) pUpdater->Flush();
  // The table empties before any object goes, so that no destruction meets a half-emptied table.
  Array<Object*> aObjects(oObjects.GetValues());
  oObjects.RemoveAll(true);
  RemoveAllObjectTags();
  for (unsigned int i = 0; i < aObjects.GetCount(); ++i) aObjects[i]->AddRef();
  if (pEditionManager) {
    for (unsigned int i = 0; i < aObjects.GetCount(); ++i) pEditionManager->OnObjectRemoved(aObjects[i]);
  }
  for (unsigned int i = 0; i < aObjects.GetCount(); ++i) aObjects[i]->SetScene(nullptr);
  for (unsigned int i = 0; i < aObjects.GetCount(); ++i) aObjects[i]->Release();
  // Clear has let the camera go already; any other caller would keep a camera that is no longer in
  // the scene, so its reference is given back here rather than dropped.
  SetActiveCamera(nullptr);
  iNextObjectID = 1;
  return true;
}

bool Scene::RemoveAllTopLevelObjectsWhere(bool (*pTest)(Object const&)) {
  // Gathered first: removing an object changes the table being walked.
  aScratch.RemoveAll(false);
  for (unsigned int i = 0; i < oObjects.GetCount(); ++i) {
    Object* pObject = *oObjects.GetAt(i);
    if (!pObject->HasParent() && pTest(*pObject)) aScratch.Add(pObject);
  }
  bool bResult = true;
  for (unsigned int i = 0; i < aScratch.GetCount(); ++i) bResult = RemoveObject(aScratch[i], true) && bResult;
  aScratch.RemoveAll(false);
  return bResult;
}

bool Scene::RemoveAllTemporaryObjects() {
  return RemoveAllTopLevelObjectsWhere(
      [](Object const& oObject) { return (oObject.GetFlags() & Object::kFlagTemporary) != 0 || oObject.IsRuntime(); });
}

bool Scene::RemoveAllImportedObjects() {
  return RemoveAllTopLevelObjectsWhere([](Object const& oObject) {
    ObjectEditionData const* pEdition = oObject.GetEditionData();
    return pEdition && pEdition->IsImported();
  });
}

Object* Scene::GetObjectWithID(unsigned int iObjectID) const {
  Object* const* pEntry = oObjects.Get(iObjectID);
  return pEntry ? *pEntry : nullptr;
}

bool Scene::CheckIntegrity(bool bFix) {
  bool bResult = true;
  for (unsigned int i = 0; i < oObjects.GetCount(); ++i) {
    Object* pObject = *oObjects.GetAt(i);
    unsigned int const iKey = *oObjects.GetKeyAt(i);
    if (pObject->GetID() == iKey) continue;
    if (bFix) {
      pObject->SetID(iKey);
      Log::Warning(kLogCategoryLoadSave, "Found bad object SceneID, problem corrected");
    } else {
      Log::Warning(kLogCategoryLoadSave, "Found bad object SceneID, problem not corrected");
      bResult = false;
    }
  }
  return bResult;
}

// Fast-access sets --------------------------------------------------------------------------------

void Scene::UpdateFastAccessCacheForObject(Object* pObject) {
  if (!pObject) return;
  for (unsigned int iSet = 0; iSet < kFastAccessSetCount; ++iSet) {
    if (IsInFastAccessSet(pObject, iSet)) {
      aFastAccess[iSet].Add(pObject, pObject);
    } else {
      aFastAccess[iSet].Remove(pObject);
    }
  }
}

void Scene::RemoveFastAccessCacheForObject(Object* pObject) {
  for (PointerHashTable<Object*>& oSet : aFastAccess) oSet.Remove(pObject);
}

void Scene::ClearFastAccessCacheForObject() {
  for (PointerHashTable<Object*>& oSet : aFastAccess) oSet.RemoveAll(true);
}

// Tags ----------------------------------------------------------------------------------------------

bool Scene::AddObjectTag(String const& sTag, unsigned int iObjectID) {
  if (Object* const* pTagged = oTags.Get(sTag)) {
    if (*pTagged && (*pTagged)->GetID() == iObjectID) return true;
    Log::WarningF(kLogCategoryDebug, "Tag '%s' already in use", sTag.GetBuffer());
    return false;
  }
  Object* pObject = GetObjectWithID(iObjectID);
  if (!pObject || !oTags.Add(sTag, pObject)) return false;
  // The reverse table keeps the object's first tag only.
  oObjectTags.Add(pObject, sTag);
  pObject->AddRef();
  return true;
}

void Scene::RemoveObjectTag(String const& sTag) {
  unsigned int iIndex;
  if (!oTags.GetIndex(sTag, iIndex)) return;
  Object* pObject = *oTags.GetAt(iIndex);
  if (String const* pFirst = oObjectTags.Get(pObject); pFirst && *pFirst == sTag) oObjectTags.Remove(pObject);
  oTags.RemoveAt(iIndex);
  if (pObject) pObject->Release();
}

void Scene::RemoveAllObjectTags() {
  Array<Object*> aTagged(oTags.GetValues());
  oTags.RemoveAll(true);
  oObjectTags.RemoveAll(true);
  for (unsigned int i = 0; i < aTagged.GetCount(); ++i) {
    if (aTagged[i]) aTagged[i]->Release();
  }
}

Object* Scene::GetTaggedObject(String const& sTag) const {
  Object* const* pTagged = oTags.Get(sTag);
  return pTagged ? *pTagged : nullptr;
}

String const* Scene::GetObjectTag(Object const* pObject) const {
  return const_cast<PointerHashTable<String>&>(oObjectTags).Get(pObject);
}

}  // namespace Veldra::EngineCore
