/*
 * Steps through a scene's objects that pass a type filter. A start call resets the index, stores
 * the filter and chooses between one fast-access set and the scene's objects table; GetNextObject
 * then carries that state forward until the chosen table runs out. The start calls end in
 * GetNextObject themselves, so the first object goes through the same test as the later ones.
 */
#include "HighLevel/Scene/SceneObjectIterator.h"

#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"

namespace Veldra::EngineCore {

SceneObjectIterator::SceneObjectIterator(Scene const* pOfScene)
    : pScene(pOfScene), iIndex(0), iFilter(Object::kTypeAll), pSet(nullptr) {}

bool SceneObjectIterator::Matches(Object const* pObject) const {
  if (iFilter == Object::kTypeAll) return true;
  // An AND with 0 can never match, so filter 0 needs a test of its own.
  if (iFilter == 0) return pObject->GetType() == 0;
  return (pObject->GetType() & iFilter) != 0;
}

Object* SceneObjectIterator::GetFirstObject(unsigned int iTypeFilter) {
  // Exactly one of the ten attribute bits has a set of its own.
  bool const bOneKind = iTypeFilter != 0 && (iTypeFilter & (iTypeFilter - 1)) == 0 && iTypeFilter <= Object::kTypeProjector;
  if (bOneKind) {
    // The set's number is the position of the bit: a filter of 8 stops at set 3. The sets must
    // therefore stay numbered in bit order.
    unsigned int iSet = 0;
    while ((1u << iSet) != iTypeFilter) ++iSet;
    return StartSet(iSet, iTypeFilter);
  }
  iIndex = 0;
  iFilter = iTypeFilter;
  pSet = nullptr;
  return GetNextObject();
}

Object* SceneObjectIterator::GetFirstObjectWithAIController(unsigned int f) { return StartSet(Scene::kSetAIController, f); }
Object* SceneObjectIterator::GetFirstObjectWithAnimController(unsigned int f) {
  return StartSet(Scene::kSetAnimController, f);
}
Object* SceneObjectIterator::GetFirstObjectWithDYNController(unsigned int f) {
  return StartSet(Scene::kSetDYNController, f);
}
Object* SceneObjectIterator::GetFirstObjectWithNAVController(unsigned int f) {
  return StartSet(Scene::kSetNAVController, f);
}
Object* SceneObjectIterator::GetFirstObjectWithSoundController(unsigned int f) {
  return StartSet(Scene::kSetSoundController, f);
}

Object* SceneObjectIterator::StartSet(unsigned int iSet, unsigned int iTypeFilter) {
  iIndex = 0;
  iFilter = iTypeFilter;
  pSet = pScene ? &pScene->GetFastAccessSet(iSet) : nullptr;
  return GetNextObject();
}

Object* SceneObjectIterator::GetNextObject() {
  if (!pScene) return nullptr;
  while (true) {
    Object* pObject;
    if (pSet) {
      if (iIndex >= pSet->GetCount()) return nullptr;
      // The index moves on before the test, so the next call resumes behind the object returned.
      pObject = *pSet->GetAt(iIndex++);
    } else {
      if (iIndex >= pScene->GetObjectCount()) return nullptr;
      pObject = pScene->GetObjectAt(iIndex++);
    }
    if (Matches(pObject)) return pObject;
  }
}

}  // namespace Veldra::EngineCore
