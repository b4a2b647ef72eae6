// The object selection: toggling objects and whole group hierarchies, the list and the objects' own
// selected bits kept in step, questions about what is selected, the backup copies, and the sphere
// around everything selected.

#include "EditionLevel/Object/ObjectEditionData.h"
#include "EditionLevel/Scene/SceneEditionManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneNavigationManager.h"
#include "HighLevel/Terrain/Terrain.h"
#include "HighLevel/Terrain/TerrainChunk.h"
#include "Kernel/Kernel.h"

namespace Veldra::EngineCore {

namespace {

// Maintains the selection in two places that must agree: an ordered list, which the queries walk,
// and a bit in each object's edition data, which answers whether one object is selected. An object
// without edition data cannot hold the bit and is kept off the list. Toggling acts on an object,
// its whole group or its topmost ancestor, depending on the group and selection modes, and then
// refreshes the tool constraints. The backup owns separate copies, while the bounding sphere also
// takes in selected navigation nodes, terrain chunks and road points.
constexpr unsigned int kAllTypes = 0x7FFFFFFF;

// Climbs the parent chain and compares each ancestor, so an object is not its own descendant.
// pObject must not be null.
bool IsDescendantOf(Object const* pObject, Object const* pAncestor) {
  for (Object const* p = pObject; p->HasParent() && p->GetParent(); p = p->GetParent()) {
    if (p->GetParent() == pAncestor) return true;
  }
  return false;
}

void SetSelectedBits(Object* pObject, bool bSelected, bool bImplicitly) {
  if (ObjectEditionData* pData = pObject->GetEditionData()) pData->SetSelected(bSelected, bImplicitly);
}

}  // namespace

bool SceneEditionManager::IsObjectSelected(Object const* pObject) const {
  ObjectEditionData const* pData = pObject ? pObject->GetEditionData() : nullptr;
  return pData && pData->IsSelected();
}

void SceneEditionManager::ToggleObjectSelection(Object* pObject) {
  if (!pObject) return;
  Object* pRoot = nullptr;
  // Ends with the topmost ancestor, or null for an object without a parent: for C inside B inside
  // A, pRoot is first B and then A.
  for (Object* p = pObject; p->HasParent() && p->GetParent(); p = p->GetParent()) pRoot = p->GetParent();
  if (!pRoot || eGroupMode != kGroupModeWholeHierarchy) {
    if ((pObject->GetType() & Object::kTypeGroup) && eGroupMode == kGroupModeWholeHierarchy) {
      SetGroupSelected(pObject, !IsObjectSelected(pObject));
    } else if (IsObjectSelected(pObject)) {
      aSelectedObjects.Remove(pObject);
      SetSelectedBits(pObject, false, false);
    } else if (pObject->GetEditionData()) {
      aSelectedObjects.Add(pObject);
      SetSelectedBits(pObject, true, false);
    }
  } else if (eSelectionMode == kSelectionModeRootOnClick) {
    // The root has no parent, so this call takes the first branch and goes no deeper. In any other
    // selection mode, a click on a member of a hierarchy changes nothing.
    ToggleObjectSelection(pRoot);
  }
  ComputeToolConstraints();
}

void SceneEditionManager::SetGroupSelected(Object* pGroup, bool bSelected) {
  if (!pGroup) return;
  if (ObjectGroupAttributes const* pAttributes = pGroup->GetGroupAttributes()) {
    for (unsigned int i = 0; i < pAttributes->GetSubObjectCount(); ++i) {
      Object* pMember = pAttributes->GetSubObjectAt(i);
      if (!pMember) continue;
      if (pMember->GetType() & Object::kTypeGroup) {
        // A nested group handles its own members and, like the outer group, gets its bit without
        // the implicit mark that plain members receive.
        SetGroupSelected(pMember, bSelected);
      } else if (bSelected) {
        // The bit is tested before it is set; the other way round, the member would look selected
        // already and never reach the list.
        if (!IsObjectSelected(pMember) && pMember->GetEditionData()) aSelectedObjects.Add(pMember);
        SetSelectedBits(pMember, true, true);
      } else {
        if (IsObjectSelected(pMember)) aSelectedObjects.Remove(pMember);
        SetSelectedBits(pMember, false, false);
      }
    }
  }
  if (bSelected) {
    // The group is added after its members, so selecting a group of a and b lists a, b, group.
    if (!IsObjectSelected(pGroup) && pGroup->GetEditionData()) aSelectedObjects.Add(pGroup);
    SetSelectedBits(pGroup, true, false);
  } else {
    SetSelectedBits(pGroup, false, false);
    aSelectedObjects.Remove(pGroup);
  }
}

void SceneEditionManager::ClearObjectSelection(bool bWholeScene) {
  if (bWholeScene && pScene) {
    // The walk over the scene also reaches objects whose bit is set although the list does not
    // hold them.
    for (unsigned int i = 0; i < pScene->GetObjectCount(); ++i) SetSelectedBits(pScene->GetObjectAt(i), false, false);
  } else {
    // The bits go first, because the list is what tells which objects carry them.
    for (unsigned int i = 0; i < aSelectedObjects.GetCount(); ++i) SetSelectedBits(aSelectedObjects[i], false, false);
  }
  aSelectedObjects.RemoveAll();
  iSelectionCursor = 0;
}

void SceneEditionManager::RebuildObjectSelectionFromScene() {
  ClearObjectSelection(false);
  if (!pScene) return;
  // Objects are added in the order of the scene's table, which then decides what counts as first
  // and last selected.
  for (unsigned int i = 0; i < pScene->GetObjectCount(); ++i) {
    Object* pObject = pScene->GetObjectAt(i);
    if (!IsObjectSelected(pObject)) continue;
    aSelectedObjects.Add(pObject);
    UpdateToolConstraints(pObject);
  }
}

bool SceneEditionManager::MatchesType(Object const* pObject, unsigned int iType, bool bSkipChildren) const {
  if (bSkipChildren && pObject->HasParent()) return false;
  // The full mask needs its own case, because an object with no type bits would fail the test at
  // the end; a type of 0 asks for exactly those objects.
  if (iType == kAllTypes) return true;
  if (iType == 0) return pObject->GetType() == 0;
  return (pObject->GetType() & iType) != 0;
}

unsigned int SceneEditionManager::SearchSelectedObjectCount(unsigned int iType) const {
  unsigned int iCount = 0;
  for (unsigned int i = 0; i < aSelectedObjects.GetCount(); ++i) {
    if (MatchesType(aSelectedObjects[i], iType, false)) ++iCount;
  }
  return iCount;
}

bool SceneEditionManager::AreAllSelectedObjectsOfClass(unsigned int iType) const {
  // An empty selection gives true, since both counts are 0.
  return SearchSelectedObjectCount(iType) == aSelectedObjects.GetCount();
}

bool SceneEditionManager::IsSelectionMatchingPattern(unsigned int iPattern) const {
  unsigned int const iCount = aSelectedObjects.GetCount();
  switch (iPattern) {
    case 0: return iCount == 0;
    case 1: return iCount == 1;
    case 2:
      for (unsigned int g = 0; g < iCount; ++g) {
        Object const* pGroup = aSelectedObjects[g];
        if (!(pGroup->GetType() & Object::kTypeGroup)) continue;
        bool bHoldsAll = true;
        for (unsigned int i = 0; i < iCount && bHoldsAll; ++i) {
          // The group is not compared with itself, so a group selected alone matches. With G and
          // its members a and b selected the answer is true; adding an object outside G makes it
          // false.
          if (i != g) bHoldsAll = IsDescendantOf(aSelectedObjects[i], pGroup);
        }
        if (bHoldsAll) return true;
      }
      return false;
    case 3: return iCount > 1;
    case 4: return pMainObject && IsObjectSelected(pMainObject);
    case 5: return SearchSelectedObjectCount(Object::kTypeGroup) > 0;
    default: return false;
  }
}

Object* SceneEditionManager::GetFirstSelectedObject(unsigned int iType, bool bSkipChildren) const {
  for (unsigned int i = 0; i < aSelectedObjects.GetCount(); ++i) {
    if (MatchesType(aSelectedObjects[i], iType, bSkipChildren)) return aSelectedObjects[i];
  }
  return nullptr;
}

Object* SceneEditionManager::GetLastSelectedObject(unsigned int iType, bool bSkipChildren) const {
  // The decrement inside the test lets an unsigned index reach 0 and stop: 3 entries are visited
  // as 2, 1, 0, and an empty list is not entered.
  for (unsigned int i = aSelectedObjects.GetCount(); i-- > 0;) {
    if (MatchesType(aSelectedObjects[i], iType, bSkipChildren)) return aSelectedObjects[i];
  }
  return nullptr;
}

Object* SceneEditionManager::GetNextSelectedObject(Object const* pObject, unsigned int iType, bool bSkipChildren) {
  unsigned int iPosition = iSelectionCursor;
  // The cursor only saves a search and is trusted just when its entry is still pObject. In a list
  // A, B, C, asking after A leaves it at 1, so asking after B needs no search. An object no longer
  // listed ends the walk with null.
  if (iPosition >= aSelectedObjects.GetCount() || aSelectedObjects[iPosition] != pObject) {
    if (!aSelectedObjects.Search(const_cast<Object*>(pObject), iPosition)) return nullptr;
  }
  for (unsigned int i = iPosition + 1; i < aSelectedObjects.GetCount(); ++i) {
    if (MatchesType(aSelectedObjects[i], iType, bSkipChildren)) {
      iSelectionCursor = i;
      return aSelectedObjects[i];
    }
  }
  return nullptr;
}

void SceneEditionManager::BackupObjectSelection() {
  ClearObjectSelectionBackup();
  ObjectFactory* pFactory = Kernel::GetInstance() ? Kernel::GetInstance()->GetObjectFactory() : nullptr;
  if (!pFactory) return;
  for (unsigned int i = 0; i < aSelectedObjects.GetCount(); ++i) {
    Object const* pSource = aSelectedObjects[i];
    // In whole-hierarchy mode only parentless objects are copied, so a group's listed members do
    // not become separate copies beside it.
    if (pSource->HasParent() && eGroupMode == kGroupModeWholeHierarchy) continue;
    Object* pCopy = pFactory->CreateObject(pSource->GetType(), 0);
    if (!pCopy) continue;
    // A copy belongs to the buffer once it is added; if copying or adding fails, it is released
    // here because nothing else would do so.
    if (!pCopy->Copy(pSource, true) || aCopyBuffer.Add(pCopy) == Array<Object*>::kInvalidIndex) pCopy->Release();
  }
}

void SceneEditionManager::ClearObjectSelectionBackup() {
  // Each copy is released before the list is emptied, as these pointers are the backup's only hold
  // on them.
  for (unsigned int i = 0; i < aCopyBuffer.GetCount(); ++i) aCopyBuffer[i]->Release();
  aCopyBuffer.RemoveAll();
}

bool SceneEditionManager::ComputeSelectionBoundingSphere(Sphere& oSphere) const {
  Terrain const* pTerrain = pScene ? pScene->GetTerrain() : nullptr;
  SceneNavigationManager const* pNavigation = pScene ? pScene->GetNavigationManager() : nullptr;
  Array<Vector3> aPoints;
  Array<Sphere> aSpheres;
  for (unsigned int i = 0; i < aSelectedObjects.GetCount(); ++i) {
    aPoints.Add(aSelectedObjects[i]->GetBoundingBox().GetCenter());
    aSpheres.Add(aSelectedObjects[i]->GetBoundingSphere());
  }
  for (unsigned int i = 0; pNavigation && i < aSelectedNavigationNodes.GetCount(); ++i) {
    // Nodes and chunks are selected by index, so one past the current count is skipped.
    if (aSelectedNavigationNodes[i] >= pNavigation->GetNodeCount()) continue;
    Vector3 const& oNode = pNavigation->GetNodePositionAt(aSelectedNavigationNodes[i]);
    aPoints.Add(oNode);
    aSpheres.Add(Sphere(oNode, 0.0f));
  }
  for (unsigned int i = 0; pTerrain && i < aSelectedTerrainChunks.GetCount(); ++i) {
    if (aSelectedTerrainChunks[i] >= pTerrain->GetChunkCount()) continue;
    Box const& oBox = pTerrain->GetChunkAt(aSelectedTerrainChunks[i]).GetBoundingBox();
    aPoints.Add(oBox.GetCenter());
    // Half the diagonal reaches the corners of the box: a diagonal of 10 gives a radius of 5.
    aSpheres.Add(Sphere(oBox.GetCenter(), oBox.GetDiagonalLength() * 0.5f));
  }
  for (unsigned int i = 0; i < aSelectedTerrainRoadPoints.GetCount(); ++i) {
    Vector3 oPoint;
    if (!GetRoadPointPosition(aSelectedTerrainRoadPoints[i], oPoint)) continue;
    aPoints.Add(oPoint);
    aSpheres.Add(Sphere(oPoint, 0.0f));
  }
  // With nothing to enclose, oSphere keeps the caller's value.
  if (aPoints.IsEmpty()) return false;
  Vector3 oCenter(0.0f);
  for (unsigned int i = 0; i < aPoints.GetCount(); ++i) oCenter += aPoints[i];
  // Each item counts once, whatever its size, so a large object pulls the centre no more than a
  // single node does.
  oCenter *= 1.0f / float(aPoints.GetCount());
  // Grown about the average: only the radius moves, so the centre stays where the selection weighs.
  float fRadius = 0.0f;
  for (unsigned int i = 0; i < aSpheres.GetCount(); ++i) {
    // The reach is the distance to the far side of an item's sphere. Radii 1 at x = 0 and 2 at x =
    // 10 give centre 5, reaches 6 and 7, and so a radius of 7.
    float const fReach = oCenter.DistTo(aSpheres[i].GetCenter()) + aSpheres[i].GetRadius();
    if (fReach > fRadius) fRadius = fReach;
  }
  oSphere = Sphere(oCenter, fRadius);
  return true;
}

}  // namespace Veldra::EngineCore
