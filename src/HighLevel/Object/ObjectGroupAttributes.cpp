/*
 * Keeps an object's sub-objects in an ordered list, in step with each one's parent link and scene.
 * AddSubObject makes the connection for direct calls, copying and loading alike; the removers undo
 * it through SetParent with null. The list itself counts no references, so an entry leaves it
 * before the link that keeps its object alive is cut. Box and resource queries are answered by
 * asking the sub-objects.
 */
#include "HighLevel/Object/ObjectGroupAttributes.h"

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Scene/Scene.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore {

namespace {

// Every sub-object section holds at least its size field.
constexpr unsigned int kMinChildSectionSize = 4;

}  // namespace

bool ObjectGroupAttributes::AddSubObject(Object* pSubObject, bool bKeepGlobal) {
  Object* pOwner = GetObject();
  if (!pSubObject || !pOwner) return false;
  if (pSubObject->GetParent() == pOwner) return true;
  // A group cannot hold itself nor one of its ancestors: every walk up the parent links would loop.
  if (pSubObject == pOwner || pSubObject->IsAncestorOf(pOwner)) return false;
  // Appended before anything else changes, so a failure here leaves the parent, the scene and the
  // former group as they were.
  if (aSubObjects.Add(pSubObject) == Array<Object*>::kInvalidIndex) return false;
  // Holds the object through the move: cutting the old parent link drops that link's reference,
  // which could be the last one before the new link exists.
  pSubObject->AddRef();
  Scene* pScene = pOwner->GetScene();
  if (pScene && pSubObject->GetScene() != pScene) {
    if (pSubObject->GetScene()) pSubObject->GetScene()->RemoveObject(pSubObject, true);
    pScene->AddObject(pSubObject);
  } else if (!pScene && pSubObject->GetScene()) {
    pSubObject->GetScene()->RemoveObject(pSubObject, true);
  }
  if (Object* pOldParent = pSubObject->GetParent()) {
    // The former group lets it go first, so that no list keeps an object it is not the parent of.
    if (ObjectGroupAttributes* pOldGroup = pOldParent->GetGroupAttributes()) pOldGroup->aSubObjects.Remove(pSubObject);
    pSubObject->SetParent(nullptr, bKeepGlobal);
  }
  pSubObject->SetParent(pOwner, bKeepGlobal);
  pOwner->GetTransform().Invalidate();
  pSubObject->Release();
  return true;
}

bool ObjectGroupAttributes::RemoveSubObject(Object* pSubObject, bool bKeepGlobal) {
  unsigned int iIndex = 0;
  if (!pSubObject || !aSubObjects.Search(pSubObject, iIndex)) return false;
  // SetParent with null may drop the last reference, so the entry goes first and the pointer is
  // not used afterwards.
  aSubObjects.RemoveAt(iIndex);
  pSubObject->SetParent(nullptr, bKeepGlobal);
  if (GetObject()) GetObject()->GetTransform().Invalidate();
  return true;
}

void ObjectGroupAttributes::RemoveAllSubObjects(bool bKeepGlobal) {
  while (!aSubObjects.IsEmpty()) {
    // The last entry is read afresh on each turn and dropped before unlinking, so the list never
    // keeps a pointer to an object that may be freed.
    Object* pSubObject = aSubObjects.GetLast();
    aSubObjects.RemoveLast();
    if (pSubObject->GetParent()) pSubObject->SetParent(nullptr, bKeepGlobal);
  }
  aSubObjects.RemoveAll(true);
}

void ObjectGroupAttributes::SetAllSubObjectsVisible(bool bVisible) {
  for (unsigned int i = 0; i < aSubObjects.GetCount(); ++i) aSubObjects[i]->SetVisible(bVisible);
}

bool ObjectGroupAttributes::ComputeBoundingBox(Box& oBox) const {
  if (aSubObjects.IsEmpty()) return false;
  // The first box seeds the result, so nothing the caller left in oBox widens it.
  oBox = aSubObjects[0]->GetBoundingBox();
  for (unsigned int i = 1; i < aSubObjects.GetCount(); ++i) oBox.AddBox(aSubObjects[i]->GetBoundingBox());
  return true;
}

bool ObjectGroupAttributes::Copy(Object const* pSource) {
  ObjectGroupAttributes const* pOther = pSource ? pSource->GetGroupAttributes() : nullptr;
  // Nothing to copy counts as success and keeps the present sub-objects. Copying from itself must
  // stop here, as the next step would empty the source.
  if (!pOther || pOther == this) return true;
  RemoveAllSubObjects(true);
  ObjectFactory* pFactory = Object::GetFactory();
  if (!pFactory) return pOther->aSubObjects.IsEmpty();
  for (unsigned int i = 0; i < pOther->aSubObjects.GetCount(); ++i) {
    Object* pCopy = pFactory->CreateObject(pOther->aSubObjects[i], 0);
    if (!pCopy) return false;
    bool const bAdded = AddSubObject(pCopy, false);
    // The parent link holds the copy from now on.
    pCopy->Release();
    if (!bAdded) return false;
  }
  return true;
}

bool ObjectGroupAttributes::SearchReferencedResources(int iType, Array<ResourceRef>& aFound, bool bOnlyModified,
                                                      bool bSkipModelObjects) const {
  bool bAdded = false;
  for (unsigned int i = 0; i < aSubObjects.GetCount(); ++i) {
    if (aSubObjects[i]->SearchReferencedResources(iType, aFound, bOnlyModified, bSkipModelObjects)) bAdded = true;
  }
  return bAdded;
}

bool ObjectGroupAttributes::SearchReferencedObjectModels(unsigned int iType, Array<ObjectModel*>& aFound) const {
  bool bAdded = false;
  for (unsigned int i = 0; i < aSubObjects.GetCount(); ++i) {
    if (aSubObjects[i]->SearchReferencedObjectModels(iType, aFound)) bAdded = true;
  }
  return bAdded;
}

bool ObjectGroupAttributes::Save(File& oFile) {
  // Filtered first because the count precedes the sections: with five sub-objects, two of them
  // temporary, 3 is written and three sections follow.
  Array<Object*> aSaved;
  for (unsigned int i = 0; i < aSubObjects.GetCount(); ++i) {
    Object* pSubObject = aSubObjects[i];
    if (!pSubObject->IsTemporary() && pSubObject->GetParent() == GetObject()) aSaved.Add(pSubObject);
  }
  oFile << aSaved.GetCount();
  for (unsigned int i = 0; i < aSaved.GetCount(); ++i) {
    oFile.BeginWriteSection();
    aSaved[i]->Save(oFile);
    oFile.EndWriteSection();
  }
  return true;
}

bool ObjectGroupAttributes::Load(File& oFile, unsigned char /*iVersion*/) {
  RemoveAllSubObjects(true);
  unsigned int iCount = 0;
  oFile >> iCount;
  // The sections follow the count inside the group's own section, which the caller opened.
  unsigned int const iRoom = oFile.GetCurrentSectionSize() > 4 ? oFile.GetCurrentSectionSize() - 4 : 0;
  // Dividing the room avoids the overflow that multiplying the count could cause. A section of 20
  // bytes leaves 16 after the count, so more than 4 sub-objects are refused.
  if (iCount > iRoom / kMinChildSectionSize) {
    Log::WarningF(kLogCategoryLoadSave, "Group record announces %u sub-objects but holds %u bytes", iCount, iRoom);
    return false;
  }
  ObjectFactory* pFactory = Object::GetFactory();
  for (unsigned int i = 0; i < iCount && !oFile.HasReadPastEnd(); ++i) {
    oFile.BeginReadSection();
    if (oFile.GetCurrentSectionSize() != 0 && pFactory) {
      // The 0u selects the overload taking type bits; a plain 0 would convert equally well to the
      // pointer overloads and be ambiguous.
      Object* pSubObject = pFactory->CreateObject(0u, 0);
      if (pSubObject) {
        if (pSubObject->Load(oFile)) AddSubObject(pSubObject, false);
        // Drops the creation reference: the parent link keeps an added object, while one that
        // failed to load goes back to the factory.
        pSubObject->Release();
      }
    }
    oFile.EndReadSection();
  }
  return true;
}

}  // namespace Veldra::EngineCore
