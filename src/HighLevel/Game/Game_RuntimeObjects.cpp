// The objects a game creates while it runs: IDs with bit 31 set, the table that holds one reference
// of each, destruction at once or at the end of the frame, and the merge of a group of static
// shapes into one object with one mesh.
//
// The next automatic ID never leaves the runtime range: at the top it stays at 0xFFFFFFFF, where a
// creation meets an ID in use and is refused, rather than wrapping to the scene objects' IDs.

#include <cmath>
#include <cstring>

#include "HighLevel/AI/AIController.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

constexpr unsigned int kLastRuntimeObjectID = 0xFFFFFFFF;
// Controllers that keep a shape from being merged: it moves or acts on its own.
constexpr unsigned int kControllerFlags = Object::kFlagHasAIController | Object::kFlagHasAnimController |
                                          Object::kFlagHasNAVController | Object::kFlagHasDYNController |
                                          Object::kFlagHasSoundController;
// A merged subset stays below this many vertices, so that 16-bit indices can address it.
constexpr unsigned int kMaxMergedVertexCount = 0xFFFF;

// The step up stops at the last ID: 0x80000005 gives 0x80000006, but 0xFFFFFFFF gives itself,
// where adding 1 would wrap to 0.
unsigned int OneAbove(unsigned int iObjectID) { return iObjectID == kLastRuntimeObjectID ? iObjectID : iObjectID + 1; }

// Every condition is something the merged mesh could not carry over: movement or behaviour of its
// own, a skeleton, curves, a light map or overridden material parameters. A nested group fails
// too, as its type is not a shape. CombineRuntimeObjectGroup relies on a true result when it later
// uses the mesh instance and mesh without null checks.
bool CanBeMerged(Object const* pObject) {
  if (!pObject->IsRuntime() || pObject->GetType() != Object::kTypeShape) return false;
  if (pObject->GetFlags() & kControllerFlags) return false;
  ObjectShapeAttributes const* pShape = pObject->GetShapeAttributes();
  GFXMeshInstance const* pInstance = pShape ? pShape->GetMeshInstance() : nullptr;
  GFXMesh const* pMesh = pInstance ? pInstance->GetMesh() : nullptr;
  return pMesh && !pMesh->HasSkeleton() && !pShape->HasCurves() && !pInstance->GetLightMapTexture() &&
         !pInstance->HasOverriddenMaterialParameters();
}

// The index of the first subset of the merged mesh that can take the source's geometry, else of a
// new one; kInvalidIndex when none can be made.
unsigned int ChooseTargetSubset(GFXMesh* pMesh, GFXMeshInstance* pInstance, GFXVertexBuffer const* pSourceVB,
                                GFXIndexBuffer const* pSourceIB, GFXMaterial* pMaterial,
                                GFXVertexBuffer const* pSourceColors) {
  for (unsigned int i = 0; i < pMesh->GetSubsetCount(); ++i) {
    GFXMeshSubset* pSubset = pMesh->GetSubsetAt(i);
    GFXVertexBuffer* pVB = pSubset->GetVB();
    // One buffer has one vertex format, so only a subset of the same format can take the vertices.
    if (!pVB || pVB->GetVertexFormat() != pSourceVB->GetVertexFormat()) continue;
    // Indexed and unindexed geometry cannot share a subset: vertices without indices would never
    // be reached through the index buffer.
    if ((pSubset->GetIB() != nullptr) != (pSourceIB != nullptr)) continue;
    if (pInstance->GetMaterial(i) != pMaterial) continue;
    if (pInstance->HasColorVB(i) != (pSourceColors != nullptr)) continue;
    // The sum is made in 64 bits, so it cannot wrap round and pass the test by accident. The bound
    // itself is excluded: 40000 and 25534 vertices make 65534 and are joined, while 40000 and
    // 25535 make 65535 and go on to another subset.
    if (static_cast<unsigned long long>(pVB->GetVertexCount()) + pSourceVB->GetVertexCount() < kMaxMergedVertexCount) {
      return i;
    }
  }
  // A new subset is appended, so its index is the new count less one.
  return pMesh->CreateSubset() ? pMesh->GetSubsetCount() - 1 : Array<GFXMeshSubset*>::kInvalidIndex;
}

// The buffer grown by iExtra vertices, or a new one of the source's format.
bool GrowVertexBuffer(GFXVertexBuffer*& pTarget, GFXVertexBuffer const* pSource, unsigned int iExtra) {
  // For an existing buffer iExtra is added to its length, while for a new one it is the whole
  // length. The pointer stays the same when the buffer is resized; a new buffer comes with a
  // reference that the caller must release.
  if (pTarget) return pTarget->Resize(pTarget->GetVertexCount() + iExtra);
  GFXVertexBuffer* pNew = nullptr;
  if (GFXVertexBuffer::Create(pSource->GetVertexFormat(), GFXVertexBuffer::kUsageStatic, iExtra, pNew)) {
    pTarget = pNew;
    return true;
  }
  // A failed creation may still have set the pointer, and then its reference has to go.
  if (pNew) pNew->Release();
  return false;
}

// Reverses the winding of unindexed triangles by swapping the first and third vertex of each
// three, so 0, 1, 2 becomes 2, 1, 0. Colours must be swapped with the same range as the vertices,
// or they would end up on the wrong corners. One or two vertices left over at the end stay where
// they are.
void SwapVertices(GFXVertexBuffer* pBuffer, unsigned int iFirst, unsigned int iCount) {
  if (!pBuffer || iCount < 3 || !pBuffer->Lock(GFXVertexBuffer::kLockModeReadWrite, iFirst, iCount)) return;
  unsigned char aScratch[256];
  unsigned int iSize = pBuffer->GetVertexSize();
  // The size test keeps the copies within the scratch space.
  for (unsigned int i = 0; i + 2 < iCount && iSize <= sizeof(aScratch); i += 3) {
    std::memcpy(aScratch, pBuffer->GetLockedData(i), iSize);
    std::memcpy(pBuffer->GetLockedData(i), pBuffer->GetLockedData(i + 2), iSize);
    std::memcpy(pBuffer->GetLockedData(i + 2), aScratch, iSize);
  }
  pBuffer->Unlock();
}

// Brings the normals of the given range back to unit length. A negative offset means that the
// format has no normals, and then there is nothing to do.
void RenormalizeNormals(GFXVertexBuffer* pBuffer, unsigned int iFirst, unsigned int iCount) {
  if (pBuffer->GetNormalOffset() < 0 || iCount == 0) return;
  if (!pBuffer->Lock(GFXVertexBuffer::kLockModeReadWrite, iFirst, iCount)) return;
  for (unsigned int i = 0; i < iCount; ++i) {
    unsigned char* pNormal = pBuffer->GetLockedData(i) + pBuffer->GetNormalOffset();
    Vector3 oNormal;
    // The normal is three floats, 12 bytes, inside a byte buffer. It is copied out and back, since
    // its address need not be aligned for a float.
    std::memcpy(&oNormal.x, pNormal, 12);
    float fSqrLength = oNormal.SqrLength();
    // A normal of (0, 0, 2) has a squared length of 4 and is divided by 2. One shorter than about
    // 0.00001 has no usable direction and becomes zero, which avoids dividing by almost nothing.
    oNormal = fSqrLength > 1e-10f ? oNormal / std::sqrt(fSqrLength) : Vector3(0.0f);
    std::memcpy(pNormal, &oNormal.x, 12);
  }
  pBuffer->Unlock();
}

// Appends one source subset (its vertices brought into the group's space by M) to the merged mesh.
bool MergeSubset(GFXMesh* pMesh, GFXMeshInstance* pInstance, GFXVertexBuffer* pSourceVB, GFXIndexBuffer* pSourceIB,
                 GFXMaterial* pMaterial, GFXVertexBuffer* pSourceColors, Matrix44 const& oMatrix) {
  unsigned int iTarget = ChooseTargetSubset(pMesh, pInstance, pSourceVB, pSourceIB, pMaterial, pSourceColors);
  if (iTarget == Array<GFXMeshSubset*>::kInvalidIndex) return false;
  GFXMeshSubset* pSubset = pMesh->GetSubsetAt(iTarget);
  // For a new subset this sets the material that ChooseTargetSubset compares for later sources;
  // for a reused one it is the same material again.
  pInstance->SetMaterial(iTarget, pMaterial);

  unsigned int iCount = pSourceVB->GetVertexCount();
  GFXVertexBuffer* pVB = pSubset->GetVB();
  // The count before growing is where the new vertices start. It is also the amount by which the
  // copied indices must be moved, so it has to be read before the buffer is resized.
  unsigned int iBase = pVB ? pVB->GetVertexCount() : 0;
  bool bNewVB = !pVB;
  // A failure from here on can leave the subset grown but not filled. Nothing is undone here,
  // because the caller throws away the whole merged object and its mesh.
  if (!GrowVertexBuffer(pVB, pSourceVB, iCount)) return false;
  if (bNewVB) {
    // The subset holds the buffer from here, so the creation reference can go while pVB stays
    // usable below. The colour and index buffers are handed over in the same way.
    pSubset->SetVB(pVB);
    pVB->Release();
  }
  GFXVertexBuffer* pColors = nullptr;
  if (pSourceColors) {
    pColors = pInstance->GetColorVB(iTarget);
    bool bNewColors = !pColors;
    // The colours follow the vertices one to one; a colour buffer of another length gives what it has.
    if (pColors ? !pColors->Resize(iBase + iCount) : !GrowVertexBuffer(pColors, pSourceColors, iBase + iCount)) {
      return false;
    }
    if (bNewColors) {
      pInstance->SetColorVB(iTarget, pColors);
      pColors->Release();
    }
  }
  GFXIndexBuffer* pIB = pSubset->GetIB();
  // Where the appended indices start; only those from here on may be reversed for a mirrored
  // source.
  unsigned int iIndexBase = pIB ? pIB->GetIndexCount() : 0;
  unsigned int iIndexCount = pSourceIB ? pSourceIB->GetIndexCount() : 0;
  if (pSourceIB) {
    if (pIB) {
      if (!pIB->Resize(iIndexBase + iIndexCount)) return false;
    } else {
      GFXIndexBuffer* pNew = nullptr;
      if (!GFXIndexBuffer::Create(pSourceIB->GetIndexSize(), 0, iIndexCount, pNew)) {
        if (pNew) pNew->Release();
        return false;
      }
      pSubset->SetIB(pNew);
      pNew->Release();
      pIB = pNew;
    }
  }

  if (!pVB->CopyRange(pSourceVB, 0, iBase, iCount, &oMatrix)) return false;
  if (pColors) {
    // The shorter length counts, so that the copy does not read past the end of the source's
    // colours.
    unsigned int iColorCount = pSourceColors->GetVertexCount() < iCount ? pSourceColors->GetVertexCount() : iCount;
    if (!pColors->CopyRange(pSourceColors, 0, iBase, iColorCount, nullptr)) return false;
  }
  // The source's indices count from its own first vertex, which now lies at iBase, so iBase goes
  // along with the copy: with 100 vertices already there, index 5 has to become 105.
  if (pSourceIB && !pIB->CopyRange(pSourceIB, 0, iIndexBase, iIndexCount, &iBase)) return false;

  // The sign tells whether the placement mirrors, and the distance from 1 whether it scales. A
  // scale of (-1, 1, 1) gives -1, and a uniform scale of 2 gives 8.
  float fDeterminant = oMatrix.Determinant33();
  // A mirroring placement turns the faces inside out: their winding is reversed to turn them back.
  if (fDeterminant < 0.0f) {
    if (pSourceIB) {
      if (iIndexCount >= 3 && pIB->Lock(GFXIndexBuffer::kLockModeReadWrite, iIndexBase, iIndexCount)) {
        // Swapping the first and third index of each triangle is enough; the vertices stay in
        // place, as other triangles may share them.
        for (unsigned int i = 0; i + 2 < iIndexCount; i += 3) {
          unsigned int iFirst = pIB->GetIndex(i);
          pIB->SetIndex(i, pIB->GetIndex(i + 2));
          pIB->SetIndex(i + 2, iFirst);
        }
        pIB->Unlock();
      }
    } else {
      SwapVertices(pVB, iBase, iCount);
      SwapVertices(pColors, iBase, iCount);
    }
  }
  // Plain rotation and translation have a determinant of 1, up to rounding, and leave the lengths
  // of normals alone, so the pass over the vertices is saved for them.
  if (std::fabs(fDeterminant - 1.0f) >= 0.000001f) RenormalizeNormals(pVB, iBase, iCount);
  return true;
}

}  // namespace

unsigned int Game::TakeNextRuntimeObjectID() {
  unsigned int iObjectID = iNextRuntimeObjectID;
  iNextRuntimeObjectID = OneAbove(iNextRuntimeObjectID);
  return iObjectID;
}

void Game::MoveNextRuntimeObjectIDAbove(unsigned int iObjectID) {
  // The next ID only moves up here. With 0x80000003 next, an explicit 0x80000010 moves it to
  // 0x80000011, while an explicit 0x80000001 leaves it as it is.
  if (OneAbove(iObjectID) > iNextRuntimeObjectID) iNextRuntimeObjectID = OneAbove(iObjectID);
}

// Works the next ID out afresh, one above the highest in use. IDs waiting to be destroyed count as
// well: if one were given out again, the pending destruction could hit the new object.
void Game::AdjustNextValidRuntimeObjectID() {
  iNextRuntimeObjectID = kFirstRuntimeObjectID;
  for (unsigned int i = 0; i < oRuntimeObjects.GetCount(); ++i) {
    MoveNextRuntimeObjectIDAbove(*oRuntimeObjects.GetKeyAt(i));
  }
  for (unsigned int i = 0; i < aObjectsToDestroy.GetCount(); ++i) MoveNextRuntimeObjectIDAbove(aObjectsToDestroy[i]);
}

Object* Game::CreateRuntimeObject(ObjectModel* pModel, unsigned int iObjectID) {
  if (iObjectID == kAutomaticRuntimeObjectID) {
    iObjectID = TakeNextRuntimeObjectID();
  } else if (!Object::IsRuntimeID(iObjectID)) {
    Log::Warning(kLogCategoryDebug, "Trying to create a runtime object without the ID runtime flag... ignored");
    return nullptr;
  } else {
    // Done before the object is made, so that its sub-objects, which draw automatic IDs, cannot be
    // given this one.
    MoveNextRuntimeObjectIDAbove(iObjectID);
  }
  return MakeRuntimeObject(pModel, iObjectID);
}

Object* Game::MakeRuntimeObject(ObjectModel* pModel, unsigned int iObjectID) {
  ObjectFactory* pFactory = Kernel::GetInstance()->GetObjectFactory();
  Object* pObject = pFactory ? pFactory->CreateObject(pModel, iObjectID) : nullptr;
  if (!pObject) {
    Log::Warning(kLogCategoryDebug, "Could not create a runtime object : model not found or object pool is full...");
    return nullptr;
  }
  // The table takes its own reference, so the one from the factory is released on both paths: on
  // failure it is the last one held here, on success the table's remains. The returned pointer
  // therefore carries no reference for the caller.
  if (!AddRuntimeObjectRecursive(iObjectID, pObject)) {
    Log::Warning(kLogCategoryDebug, "Could not create a runtime object : ID already in use...");
    pObject->Release();
    return nullptr;
  }
  // The table's reference keeps the object.
  pObject->Release();
  return pObject;
}

bool Game::AddRuntimeObjectRecursive(unsigned int iObjectID, Object* pObject) {
  // The object is entered under its own ID, which the rollback below looks it up by.
  pObject->SetID(iObjectID);
  // Add refuses an ID already in use, and the reference is taken only after it succeeds. A refusal
  // at this point has entered nothing, so there is nothing to roll back.
  if (!oRuntimeObjects.Add(iObjectID, pObject)) return false;
  pObject->AddRef();
  for (unsigned int i = 0; i < pObject->GetChildCount(); ++i) {
    // IDs are drawn depth first: a root 0x80000000 whose first child has a child of its own gives
    // them 0x80000001 and 0x80000002, and the second child gets 0x80000003.
    if (AddRuntimeObjectRecursive(TakeNextRuntimeObjectID(), pObject->GetChildAt(i))) continue;
    // A failed creation leaves nothing in the table: what this call entered goes again, the
    // sub-objects entered before the failing one with their whole subtrees.
    ForgetRuntimeObjectTree(pObject);
    return false;
  }
  return true;
}

// Only an entry that holds the very object goes: a sub-object not entered yet may carry an ID that
// another object is entered under.
void Game::ForgetRuntimeObjectTree(Object* pObject) {
  // The children go first, because the release at the end may destroy the object through which
  // they are reached.
  for (unsigned int i = 0; i < pObject->GetChildCount(); ++i) ForgetRuntimeObjectTree(pObject->GetChildAt(i));
  Object* const* pEntry = oRuntimeObjects.Get(pObject->GetID());
  if (!pEntry || *pEntry != pObject) return;
  oRuntimeObjects.Remove(pObject->GetID());
  pObject->Release();
}

bool Game::DestroyRuntimeObject(unsigned int iObjectID, bool bDeferred, bool bRecursive) {
  if (!Object::IsRuntimeID(iObjectID)) {
    Log::Warning(kLogCategoryDebug, "Trying to delete a non-runtime object... ignored");
    return false;
  }
  GamePlayer* pPlayer = GetCurrentPlayer();
  Object* const* pEntry = oRuntimeObjects.Get(iObjectID);
  Object* pObject = pEntry ? *pEntry : nullptr;

  if (bDeferred) {
    // Nothing to destroy counts as done for a deferred call, whereas an immediate one returns
    // false for an unknown ID.
    if (!pObject) return true;
    if (ObjectGroupAttributes* pGroup = pObject->GetGroupAttributes()) {
      for (unsigned int i = 0; bRecursive && i < pGroup->GetSubObjectCount(); ++i) {
        Object* pSubObject = pGroup->GetSubObjectAt(i);
        pSubObject->AddRef();
        DestroyRuntimeObject(pSubObject->GetID(), true, true);
        pSubObject->Release();
      }
      // The sub-objects are detached in either case. Without bRecursive they have not been marked
      // for deletion and outlive the group.
      pGroup->RemoveAllSubObjects(true);
      pObject->DestroyAttributes(Object::kTypeGroup);
    }
    pObject->SetToBeDeleted(true);
    // Only the ID is queued. The object stays in the table with its reference for now, so lookups
    // still find it, marked as to be deleted.
    aObjectsToDestroy.Add(iObjectID);
    if (pMessageManager) pMessageManager->InvalidateObjectReferences(pObject);
    if (pPlayer) pPlayer->InvalidateObjectReferences(pObject);
    return true;
  }

  if (!pEntry) return false;
  Scene* pScene = pObject->GetScene();
  // The entry goes before any handler runs: a handler that destroys the same ID again finds
  // nothing, so the table's reference is released only once. That reference keeps pObject alive
  // down to the release at the end, while pEntry must not be used any more.
  oRuntimeObjects.Remove(iObjectID);
  if (pObject->IsActive()) {
    pObject->SetActive(false);
    if (AIController* pController = pObject->GetAIController()) pController->OnObjectDeactivate();
  }
  if (ObjectGroupAttributes* pGroup = pObject->GetGroupAttributes()) {
    if (bRecursive) {
      for (unsigned int i = 0; i < pGroup->GetSubObjectCount(); ++i) {
        Object* pSubObject = pGroup->GetSubObjectAt(i);
        // The sub-object is held across the call, since its destruction can drop the last other
        // reference.
        pSubObject->AddRef();
        DestroyRuntimeObject(pSubObject->GetID(), false, true);
        pSubObject->Release();
      }
    } else {
      pGroup->RemoveAllSubObjects(true);
    }
  }
  if (pMessageManager) pMessageManager->InvalidateObjectReferences(pObject);
  if (pPlayer) pPlayer->InvalidateObjectReferences(pObject);
  if (pScene) pScene->RemoveObject(pObject, false);
  pObject->Release();
  return true;
}

void Game::DestroyAllRuntimeObjects() {
  while (!oRuntimeObjects.IsEmpty()) {
    Object* pObject = *oRuntimeObjects.GetAt(0);
    // Destruction starts at the topmost runtime ancestor and is not recursive. Sub-objects let go
    // by their group are still in the table and have their own turn in a later pass.
    Object* pTop = pObject;
    while (pTop->GetParent() && pTop->GetParent()->IsRuntime()) pTop = pTop->GetParent();
    if (DestroyRuntimeObject(pTop->GetID(), false, false)) continue;
    // The top object is not the game's: the table's reference of entry 0 still goes.
    oRuntimeObjects.RemoveAt(0);
    pObject->Release();
  }
  iNextRuntimeObjectID = kFirstRuntimeObjectID;
}

Object* Game::GetObjectA(unsigned int iObjectID, unsigned int iSceneID) const {
  // Scene ID 0 stands for the runtime table. For another scene an object is found only while that
  // scene is referenced and loaded.
  if (iSceneID != 0) {
    Scene* pScene = GetReferencedScene(iSceneID);
    return pScene && pScene->IsLoaded() ? pScene->GetObjectWithID(iObjectID) : nullptr;
  }
  Object* const* pEntry = oRuntimeObjects.Get(iObjectID);
  return pEntry ? *pEntry : nullptr;
}

Object* Game::GetRuntimeObjectAt(unsigned int iIndex) const {
  return iIndex < oRuntimeObjects.GetCount() ? *oRuntimeObjects.GetAt(iIndex) : nullptr;
}

Object* Game::CombineRuntimeObjectGroup(Object* pGroup, unsigned int iFlags) {
  if (!pGroup || pGroup->GetType() != Object::kTypeGroup || pGroup->GetChildCount() == 0) return nullptr;
  // All children are checked before anything is created, so one unsuitable child refuses the whole
  // merge and leaves no trace.
  for (unsigned int i = 0; i < pGroup->GetChildCount(); ++i) {
    if (!CanBeMerged(pGroup->GetChildAt(i))) return nullptr;
  }
  // The global matrices read below must be up to date with the group's present placement.
  pGroup->Update(true);
  ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
  auto* pMesh = pFactory ? static_cast<GFXMesh*>(pFactory->CreateTemporaryResource(Resource::kTypeMesh)) : nullptr;
  if (!pMesh) return nullptr;

  unsigned int iObjectID = TakeNextRuntimeObjectID();
  Object* pMerged = MakeRuntimeObject(nullptr, iObjectID);
  if (!pMerged) {
    pMesh->Release();
    return nullptr;
  }
  pMerged->CreateAttributes(Object::kTypeShape);
  ObjectShapeAttributes* pShape = pMerged->GetShapeAttributes();
  bool bMade = pShape && pShape->CreateMeshInstance(pMesh);
  GFXMeshInstance* pInstance = bMade ? pShape->GetMeshInstance() : nullptr;

  // Vertices are brought into the group's own space: with the group at x = 10 and a shape at x =
  // 12, the shape's vertices move by 2. The group's placement, given to the merged object at the
  // end, supplies the other 10.
  Matrix44 const& oGroupInverse = pGroup->GetTransform().GetGlobalMatrixInv();
  for (unsigned int i = 0; bMade && i < pGroup->GetChildCount(); ++i) {
    Object* pSubObject = pGroup->GetChildAt(i);
    Matrix44 oMatrix = oGroupInverse * pSubObject->GetTransform().GetGlobalMatrix();
    GFXMeshInstance* pSourceInstance = pSubObject->GetShapeAttributes()->GetMeshInstance();
    GFXMesh* pSourceMesh = pSourceInstance->GetMesh();
    for (unsigned int s = 0; bMade && s < pSourceMesh->GetSubsetCount(); ++s) {
      GFXMeshSubset* pSubset = pSourceMesh->GetSubsetAt(s);
      // A subset without vertices adds nothing and is no failure.
      if (!pSubset->GetVB()) continue;
      bMade = MergeSubset(pMesh, pInstance, pSubset->GetVB(), pSubset->GetIB(), pSourceInstance->GetMaterial(s),
                          pSourceInstance->GetColorVB(s), oMatrix);
    }
  }
  if (!bMade) {
    // Destroying the object drops the table's reference to it. The mesh has its own creation
    // reference, which has to be released separately.
    DestroyRuntimeObject(iObjectID, false, true);
    pMesh->Release();
    return nullptr;
  }
  // The bounds can be computed only now, when all the subsets have their final vertices.
  pMesh->ComputeBoundingVolumes();
  Transform const& oGroupTransform = pGroup->GetTransform();
  pMerged->GetTransform().SetTranslation(oGroupTransform.GetTranslation(Transform::kSpaceParent),
                                         Transform::kSpaceParent);
  pMerged->GetTransform().SetRotation(oGroupTransform.GetRotation(Transform::kSpaceParent), Transform::kSpaceParent);
  pMerged->GetTransform().SetScale(oGroupTransform.GetScale());
  pMerged->Update(true);
  // The mesh instance keeps the mesh.
  pMesh->Release();
  return pMerged;
}

}  // namespace Veldra::EngineCore
