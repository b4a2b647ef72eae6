// Static collision meshes and ray casts: collider objects take part in the physics as body-less
// triangle meshes built from their shape mesh, in the object's frame (its scale and shear, and what it
// inherits of its parents', are baked in; translation and rotation are the geometry's placement).
// Rays are cast against them with one ray geometry, put back at rest after every cast.
//
// Keys: a collider attribute keeps 32-bit keys, which cannot hold a record's address here; the
// manager hands them out from a counter. Creation and removal hold their table's lock; updates and
// casts take none.

#include <ode/ode.h>

#include <cmath>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectColliderAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/SceneDynamicsManager.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Ray3.h"
#include "LowLevel/Core/Transform.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

namespace {

// Builds collision meshes from render meshes and finds what a ray hits among them. Creation copies
// each subset's vertices and indices into a record, hands the record's arrays to the library and
// files it under a key that the object's collider attribute also lists; removal walks that list
// back to the records. Casts go through a table one record at a time, rejecting by bounding box
// before the costly mesh test. They share one ray and change its state, so two casts must not
// overlap.
static_assert(sizeof(dTriIndex) == sizeof(unsigned int), "collision meshes hand over 32-bit indices");

// Compared with areas measured after scale is baked in, so a small triangle may pass or fail
// depending on the object's scale.
constexpr float kMinTriangleArea = 0.000001f;
constexpr float kMinRayLength = 0.000001f;
// One above the largest 8-bit surface ID, so that 0 to 255 all remain usable as filters.
constexpr unsigned int kAnySurface = 0x100;

// Sets the global position and rotation only. Scale and shear live in the vertices, so a change to
// them needs the mesh built anew.
void PlaceGeom(dGeomID g, Transform const& oTransform) {
  Vector3 const v = oTransform.GetTranslation(Transform::kSpaceGlobal);
  Quaternion const q = oTransform.GetRotation(Transform::kSpaceGlobal);
  dGeomSetPosition(g, v.x, v.y, v.z);
  // A quaternion of almost no length, or with a value that is not a number, describes no rotation:
  // the geometry keeps its previous one, although its position has already moved.
  if (!(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w > 1e-12f)) return;
  // The library wants w first. Negating w alone gives the inverse of the rotation that (w, x, y,
  // z) would stand for, which turns the engine's sense of rotation into the library's.
  dQuaternion const qODE = {-q.w, q.x, q.y, q.z};
  dGeomSetQuaternion(g, qODE);
}

bool BoxesOverlap(dGeomID a, dGeomID b) {
  dReal aa[6], ab[6];
  dGeomGetAABB(a, aa);
  dGeomGetAABB(b, ab);
  for (int i = 0; i < 6; i += 2) {
    // Boxes are laid out as min, max per axis, hence the step of 2. The comparison is strict, so
    // boxes that merely touch count as overlapping: 0 to 1 and 1 to 2 on x pass.
    if (aa[i] > ab[i + 1] || ab[i] > aa[i + 1]) return false;
  }
  return true;
}

// The material an object's shape uses for that subset; null without one.
GFXMaterial* SubsetMaterial(Object const* pObject, unsigned int iSubset) {
  // Each link may be absent, and a terrain record has no object at all; all these cases come out
  // as null.
  ObjectShapeAttributes const* pShape = pObject ? pObject->GetShapeAttributes() : nullptr;
  GFXMeshInstance const* pInstance = pShape ? pShape->GetMeshInstance() : nullptr;
  return pInstance ? pInstance->GetMaterial(iSubset) : nullptr;
}

// The subset's vertices in the object's frame, scaled and sheared as the object is. False when its
// vertex buffer is missing or does not lock.
bool ReadVertices(GFXMeshSubset* pSubset, Transform const& oTransform, Array<Vector3, kMemoryCategoryDynamics>& aVertices) {
  GFXVertexBuffer* pVB = pSubset->GetVB();
  // On success the vertex buffer is still locked when the function returns, and the caller must
  // unlock it; on failure it is not.
  if (!pVB || pVB->GetVertexCount() == 0 || !pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) return false;
  unsigned int const iCount = pVB->GetVertexCount();
  aVertices.RemoveAll(false);
  if (!aVertices.Reserve(iCount)) {
    pVB->Unlock();
    return false;
  }
  Transform const* pParent = oTransform.GetParent();
  for (unsigned int i = 0; i < iCount; ++i) {
    float const* p = pVB->GetPosition(i);
    // A vertex without a position becomes the origin instead of being skipped, since leaving one
    // out would shift the vertices after it and make the indices point at the wrong ones.
    Vector3 v = p ? Vector3(p[0], p[1], p[2]) : Vector3(0.0f);
    // A mesh from a pack may hold anything: a value that is not finite would spread through the world.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) v = Vector3(0.0f);
    // The two false flags leave out translation and rotation, which PlaceGeom applies to the
    // geometry; baking them in here would apply them twice.
    oTransform.LocalToParent(v, false, false, oTransform.HasScale(), oTransform.HasShear());
    // The parent's scale is added only when this transform inherits it.
    if (pParent) pParent->LocalToGlobal(v, false, false, oTransform.InheritsScale(), true);
    aVertices.Add(v);
  }
  return true;
}

// The subset's base indices, or 0, 1, 2 ... one per vertex without an index buffer. Indices past the
// vertices are refused with the whole list: the library would read past the vertex array.
bool ReadIndices(GFXMeshSubset* pSubset, unsigned int iVertexCount, Array<unsigned int, kMemoryCategoryDynamics>& aIndices) {
  aIndices.RemoveAll(false);
  GFXIndexBuffer* pIB = pSubset->GetIB(0);
  if (pIB && pIB->GetIndexCount() > 0 && pIB->Lock(GFXIndexBuffer::kLockModeRead, 0, 0)) {
    unsigned int const iCount = pIB->GetIndexCount();
    bool bValid = aIndices.Reserve(iCount);
    unsigned char const iSize = pIB->GetIndexSize();
    for (unsigned int i = 0; bValid && i < iCount; ++i) {
      unsigned char const* p = pIB->GetLockedData(i);
      unsigned int iIndex = 0;
      // Indices are put together byte by byte, low byte first, so the data needs no alignment:
      // bytes 0x34 0x12 give 0x1234, or 4660.
      if (iSize == 2) iIndex = static_cast<unsigned int>(p[0] | (p[1] << 8));
      else iIndex = static_cast<unsigned int>(p[0] | (p[1] << 8) | (p[2] << 16)) | (static_cast<unsigned int>(p[3]) << 24);
      if (iIndex >= iVertexCount) bValid = false;
      else aIndices.Add(iIndex);
    }
    pIB->Unlock();
    // The indices gathered before the bad one are thrown away too, so a refused list comes back
    // empty.
    if (!bValid) aIndices.RemoveAll(false);
    return bValid;
  }
  if (!aIndices.Reserve(iVertexCount)) return false;
  for (unsigned int i = 0; i < iVertexCount; ++i) aIndices.Add(i);
  return true;
}

// Takes out the triangles of null area, the following indices moving down; answers how many.
unsigned int RemoveNullAreaTriangles(Array<Vector3, kMemoryCategoryDynamics> const& aVertices,
                                     Array<unsigned int, kMemoryCategoryDynamics>& aIndices) {
  // Works in place: iKept is where the next good triangle goes and never passes the read position
  // i. With 9 indices and a flat second triangle, indices 6 to 8 move to 3 to 5, iKept ends at 6
  // and the last 3 entries are cut. The indices must already have been checked against the
  // vertices.
  unsigned int iRemoved = 0;
  unsigned int iKept = 0;
  // Leftover indices that form no whole triangle are not read, and the final cut takes them away.
  unsigned int const iCount = aIndices.GetCount() - aIndices.GetCount() % 3;
  for (unsigned int i = 0; i < iCount; i += 3) {
    float aPoints[9];
    for (unsigned int k = 0; k < 3; ++k) {
      Vector3 const& v = aVertices[aIndices[i + k]];
      aPoints[k * 3] = v.x;
      aPoints[k * 3 + 1] = v.y;
      aPoints[k * 3 + 2] = v.z;
    }
    if (Math::Calculate3DPolygonArea(aPoints, 3) < kMinTriangleArea) {
      ++iRemoved;
      continue;
    }
    for (unsigned int k = 0; k < 3; ++k) aIndices[iKept + k] = aIndices[i + k];
    iKept += 3;
  }
  aIndices.RemoveAt(iKept, aIndices.GetCount() - iKept);
  return iRemoved;
}

}  // namespace

// Copes with a half-built record, whose mesh data or geometry is still null. It neither takes the
// record out of its table nor releases the object: callers do both.
void SceneDynamicsManager::DestroyStaticGeom(ODEStaticGeom* pRecord) {
  if (pRecord->pMeshData) dGeomTriMeshDataDestroy(pRecord->pMeshData);
  if (pRecord->pGeom) {
    dGeomTriMeshClearTCCache(pRecord->pGeom);
    dGeomDestroy(pRecord->pGeom);
  }
  // The record goes last because it owns the vertex and index arrays the mesh data points into.
  DeleteObject(pRecord);
}

void SceneDynamicsManager::CreateObjectStaticGeom(Object* pObject) {
  if (!pObject || !pSpace) return;
  unsigned int const iNeeded = Object::kTypeShape | Object::kTypeCollider;
  // The object must have both type bits, the shape to supply the mesh and the collider to hold the
  // keys.
  if ((pObject->GetType() & iNeeded) != iNeeded) return;
  ObjectColliderAttributes* pCollider = pObject->GetColliderAttributes();
  ObjectShapeAttributes* pShape = pObject->GetShapeAttributes();
  if (!pCollider || !pShape) return;
  // Removal takes the same lock itself, so it has to come before the lock below. It also runs
  // before the mesh is looked up: an object that has lost its mesh ends up with no collision mesh
  // rather than an outdated one.
  if (pCollider->GetSceneStaticGeomIDCount() > 0) RemoveObjectStaticGeom(pObject);
  GFXMeshInstance* pInstance = pShape->GetMeshInstance();
  GFXMesh* pMesh = pInstance ? pInstance->GetMesh() : nullptr;
  if (!pMesh) return;
  Thread::MutexLock oLock(oObjectStaticGeomLock);
  Transform const& oTransform = pObject->GetTransform();
  Array<Vector3, kMemoryCategoryDynamics> aVertices;
  Array<unsigned int, kMemoryCategoryDynamics> aIndices;
  // Subsets are independent: one that cannot be used is skipped and the others are still built.
  // The two arrays above are scratch space, refilled for each subset.
  for (unsigned int j = 0; j < pMesh->GetSubsetCount(); ++j) {
    GFXMeshSubset* pSubset = pMesh->GetSubsetAt(j);
    if (!pSubset) continue;
    if (pSubset->GetPrimitiveType() != 0) {
      Log::Warning(kLogCategoryDebug, "Cannot build collision mesh from non triangle mesh primitives");
      continue;
    }
    if (!ReadVertices(pSubset, oTransform, aVertices)) continue;
    bool const bIndexed = ReadIndices(pSubset, aVertices.GetCount(), aIndices);
    // Ends the lock ReadVertices left open, and stands before the test so that refused indices do
    // not leave the buffer locked.
    pSubset->GetVB()->Unlock();
    if (!bIndexed) continue;
    // A list that does not end on a whole triangle keeps its whole triangles only.
    aIndices.RemoveAt(aIndices.GetCount() - aIndices.GetCount() % 3, aIndices.GetCount() % 3);
    if (aIndices.IsEmpty()) continue;
    // A subset flagged as having no flat triangles is spared the area computation over its whole
    // list.
    if (pSubset->HasNullAreaPolygons()) {
      unsigned int const iRemoved = RemoveNullAreaTriangles(aVertices, aIndices);
      if (iRemoved > 0) {
        Log::WarningF(kLogCategoryNone, "%d null area polygon(s) detected in collision mesh '%s' : ignored.",
                      static_cast<int>(iRemoved), pMesh->GetNameForSave().GetBuffer());
      }
    }
    // Tested again because the removal may have emptied the list, and an empty mesh is not worth a
    // record.
    if (aIndices.IsEmpty()) continue;
    ODEStaticGeom* pRecord = nullptr;
    if (!NewObject(pRecord)) continue;
    // Cleared at once because the failure path below hands the record to DestroyStaticGeom, which
    // tests these pointers. The object is set only when its reference is taken.
    pRecord->pObject = nullptr;
    pRecord->pGeom = nullptr;
    pRecord->iIndex = j;
    // The record needs arrays of its own: the library keeps pointers to them, while the scratch
    // arrays are overwritten by the next subset.
    pRecord->aVertices.Copy(aVertices);
    pRecord->aIndices.Copy(aIndices);
    pRecord->pMeshData = dGeomTriMeshDataCreate();
    unsigned int const iKey = iNextStaticGeomKey;
    // Comparing the counts shows whether the copies succeeded. Adding to the table comes last in
    // the chain, so a record that fails is in no table when it is destroyed, and its key remains
    // free for the next one.
    if (!pRecord->pMeshData || pRecord->aVertices.GetCount() != aVertices.GetCount() ||
        pRecord->aIndices.GetCount() != aIndices.GetCount() || !oObjectStaticGeoms.Add(iKey, pRecord)) {
      DestroyStaticGeom(pRecord);
      continue;
    }
    // The library takes the number of indices, not of triangles, while the last argument is the
    // distance between triangles: 3 indices of 4 bytes, 12 bytes.
    dGeomTriMeshDataBuildSingle(pRecord->pMeshData, pRecord->aVertices.GetData(), sizeof(Vector3),
                                static_cast<int>(pRecord->aVertices.GetCount()), pRecord->aIndices.GetData(),
                                static_cast<int>(pRecord->aIndices.GetCount()), 3 * sizeof(unsigned int));
    // No body is ever attached, which makes the geometry static: the near callback sees a null
    // body and ignores its contact with other static meshes.
    pRecord->pGeom = dCreateTriMesh(pSpace, pRecord->pMeshData, nullptr, nullptr, nullptr);
    PlaceGeom(pRecord->pGeom, oTransform);
    // One reference per mesh, so an object with three usable subsets is held three times and stays
    // alive until its meshes are removed.
    pObject->AddRef();
    pRecord->pObject = pObject;
    // Keys wrap after four billion meshes; 0 is never handed out.
    iNextStaticGeomKey = iNextStaticGeomKey == 0xFFFFFFFFu ? 1 : iNextStaticGeomKey + 1;
    // This list is how RemoveObjectStaticGeom finds the record again; a key missing from it would
    // leave the mesh and its reference in place until the manager is destroyed.
    pCollider->AddSceneStaticGeomID(iKey);
  }
}

void SceneDynamicsManager::RemoveObjectStaticGeom(Object* pObject) {
  ObjectColliderAttributes* pCollider = pObject ? pObject->GetColliderAttributes() : nullptr;
  if (!pCollider) return;
  Thread::MutexLock oLock(oObjectStaticGeomLock);
  // The loop gives back the meshes' references, which may be the last ones, while still reading
  // the collider that belongs to the object. Held by two meshes alone, the count goes from 2 to 3,
  // falls to 1 in the loop and reaches 0 only at the final release.
  pObject->AddRef();
  while (pCollider->GetSceneStaticGeomIDCount() > 0) {
    unsigned int const iKey = pCollider->GetSceneStaticGeomIDAt(0);
    unsigned int iIndex = 0;
    if (oObjectStaticGeoms.GetIndex(iKey, iIndex)) {
      ODEStaticGeom* pRecord = *oObjectStaticGeoms.GetAt(iIndex);
      oObjectStaticGeoms.RemoveAt(iIndex);
      DestroyStaticGeom(pRecord);
      pCollider->RemoveSceneStaticGeomID(iKey);
      pObject->Release();
    } else {
      // A key without a record had no reference to give back, so nothing is released. It must
      // still leave the list, or the loop would meet it at the front forever.
      pCollider->RemoveSceneStaticGeomID(iKey);
    }
  }
  pObject->Release();
}

// An unknown key is ignored. The object's current translation and rotation are applied; the
// vertices keep the scale they were built with.
void SceneDynamicsManager::UpdateStaticGeom(unsigned int iKey) {
  ODEStaticGeom* const* ppRecord = oObjectStaticGeoms.Get(iKey);
  if (!ppRecord || !(*ppRecord)->pObject || !(*ppRecord)->pGeom) return;
  PlaceGeom((*ppRecord)->pGeom, (*ppRecord)->pObject->GetTransform());
}

void SceneDynamicsManager::RemoveTerrainStaticGeom(unsigned int iChunk) {
  Thread::MutexLock oLock(oTerrainStaticGeomLock);
  unsigned int iIndex = 0;
  if (!oTerrainStaticGeoms.GetIndex(iChunk, iIndex)) return;
  ODEStaticGeom* pRecord = *oTerrainStaticGeoms.GetAt(iIndex);
  oTerrainStaticGeoms.RemoveAt(iIndex);
  // No release goes with it, as a terrain record holds no object.
  DestroyStaticGeom(pRecord);
}

// Each removal takes the terrain lock for itself, so this method takes none. Another thread may
// therefore find the table partly emptied between two removals.
void SceneDynamicsManager::ODEClearSceneStaticGeom() {
  while (!oTerrainStaticGeoms.IsEmpty()) RemoveTerrainStaticGeom(*oTerrainStaticGeoms.GetKeyAt(0));
  oTerrainStaticGeoms.RemoveAll(true);
}

// Ray casts ----------------------------------------------------------------------------------------

void SceneDynamicsManager::ResetRay() {
  // Needs a ray, so callers test pRay first. The resting direction is a unit vector, as the
  // library does not accept a null one.
  dGeomRaySet(pRay, 0, 0, 0, 0, 0, 1);
  dGeomRaySetLength(pRay, 0);
}

// Without a ray the outputs are left as they were.
bool SceneDynamicsManager::GetRay(Vector3& vOrigin, Vector3& vDirection, float& fLength) const {
  if (!pRay) return false;
  dVector3 oStart, oDirection;
  dGeomRayGet(pRay, oStart, oDirection);
  vOrigin = Vector3(static_cast<float>(oStart[0]), static_cast<float>(oStart[1]), static_cast<float>(oStart[2]));
  vDirection = Vector3(static_cast<float>(oDirection[0]), static_cast<float>(oDirection[1]),
                       static_cast<float>(oDirection[2]));
  fLength = static_cast<float>(dGeomRayGetLength(pRay));
  return true;
}

bool SceneDynamicsManager::LaunchRayOnObjectStaticGeomFast(Vector3 const& vOrigin, Vector3 const& vDirection,
                                                          float fLength, Vector3& vNormal) {
  // The library stops the program on a null direction.
  if (!pRay || !(vDirection.SqrLength() > 1e-12f)) return false;
  bool bHit = false;
  // Meshes are tried in table order and the loop ends at the first one hit, which need not be the
  // nearest. That suits a question such as whether anything blocks the way.
  for (unsigned int i = 0; i < oObjectStaticGeoms.GetCount() && !bHit; ++i) {
    ODEStaticGeom const* pRecord = *oObjectStaticGeoms.GetAt(i);
    // The library normalises the direction, so its length does not matter; the reach comes from
    // fLength alone.
    dGeomRaySet(pRay, vOrigin.x, vOrigin.y, vOrigin.z, vDirection.x, vDirection.y, vDirection.z);
    dGeomRaySetLength(pRay, fLength);
    if (!pRecord->pGeom || !BoxesOverlap(pRay, pRecord->pGeom)) continue;
    // Stop at the first contact and do not cull back faces, so a triangle is hit from either side.
    dGeomRaySetParams(pRay, 1, 0);
    dGeomRaySetClosestHit(pRay, 0);
    dContactGeom oContact;
    // One contact is enough, and CONTACTS_UNIMPORTANT tells the library that any one will do,
    // sparing it the search for the best.
    if (dCollide(pRay, pRecord->pGeom, 1 | CONTACTS_UNIMPORTANT, &oContact, sizeof(dContactGeom)) > 0) {
      vNormal = Vector3(static_cast<float>(oContact.normal[0]), static_cast<float>(oContact.normal[1]),
                        static_cast<float>(oContact.normal[2]));
      bHit = true;
    }
  }
  ResetRay();
  return bHit;
}

SceneDynamicsManager::ODEStaticGeom const* SceneDynamicsManager::CastOnStaticGeoms(
    IntegerHashTable<ODEStaticGeom*, kMemoryCategoryDynamics> const& oTable, Ray3 const& oRay, unsigned int iFilter,
    Vector3& vHitPoint, Vector3& vHitNormal, float& fHitDistance) {
  if (!pRay || oTable.IsEmpty()) return nullptr;
  float const fLength = oRay.GetLength();
  // The negated test also refuses a length that is not a number.
  if (!(fLength > kMinRayLength)) return nullptr;
  Vector3 const& vOrigin = oRay.GetOrigin();
  Vector3 const vDirection = oRay.GetDirection();
  // Too short to have a direction at float precision: the library would stop the program.
  if (vDirection.IsNull()) return nullptr;
  dGeomRaySet(pRay, vOrigin.x, vOrigin.y, vOrigin.z, vDirection.x, vDirection.y, vDirection.z);
  dGeomRaySetLength(pRay, fLength);
  // Serves as the best distance so far. On a ray of length 10 with hits at 7, 3 and 5 it goes 10,
  // 7, 3, and the hit at 5 is passed over. The comparison is strict, so of two equally near meshes
  // the earlier in the table wins.
  fHitDistance = fLength;
  ODEStaticGeom const* pHit = nullptr;
  for (unsigned int i = 0; i < oTable.GetCount(); ++i) {
    ODEStaticGeom const* pRecord = *oTable.GetAt(i);
    if (!pRecord->pGeom || !BoxesOverlap(pRay, pRecord->pGeom)) continue;
    // The material is checked before the mesh test because it is far cheaper. A record without an
    // object has no material and so never passes a surface filter.
    if (iFilter < kAnySurface) {
      GFXMaterial const* pMaterial = SubsetMaterial(pRecord->pObject, pRecord->iIndex);
      if (!pMaterial || pMaterial->GetSurfaceID() != iFilter) continue;
    }
    dGeomRaySetParams(pRay, 0, 0);
    // Asks for the closest hit within this mesh; the loop then keeps the closest among the meshes.
    dGeomRaySetClosestHit(pRay, 1);
    dContactGeom oContact;
    if (dCollide(pRay, pRecord->pGeom, 1, &oContact, sizeof(dContactGeom)) <= 0) continue;
    // For a ray, the library's depth is the distance from its origin to the hit.
    float const fDepth = static_cast<float>(oContact.depth);
    if (!(fDepth < fHitDistance)) continue;
    vHitPoint = Vector3(static_cast<float>(oContact.pos[0]), static_cast<float>(oContact.pos[1]),
                        static_cast<float>(oContact.pos[2]));
    vHitNormal = Vector3(static_cast<float>(oContact.normal[0]), static_cast<float>(oContact.normal[1]),
                         static_cast<float>(oContact.normal[2]));
    fHitDistance = fDepth;
    pHit = pRecord;
  }
  return pHit;
}

bool SceneDynamicsManager::CastOnObjects(Ray3 const& oRay, unsigned int iFilter, Object*& pHitObject,
                                         Vector3& vHitPoint, Vector3& vHitNormal, float& fHitDistance,
                                         unsigned int& iSubset) {
  ODEStaticGeom const* pHit = CastOnStaticGeoms(oObjectStaticGeoms, oRay, iFilter, vHitPoint, vHitNormal, fHitDistance);
  if (!pHit) return false;
  // No reference is added for the caller, who must add one to keep the object beyond the life of
  // its mesh.
  pHitObject = pHit->pObject;
  iSubset = pHit->iIndex;
  return true;
}

bool SceneDynamicsManager::LaunchRayOnTerrainStaticGeom(Ray3 const& oRay, unsigned int& iChunk, Vector3& vHitPoint,
                                                       Vector3& vHitNormal, float& fHitDistance,
                                                       unsigned char& iSurfaceID) {
  // Terrain has to be cast with kAnySurface: its records have no object, so a surface filter would
  // reject them all.
  ODEStaticGeom const* pHit =
      CastOnStaticGeoms(oTerrainStaticGeoms, oRay, kAnySurface, vHitPoint, vHitNormal, fHitDistance);
  if (pHit) {
    iChunk = pHit->iIndex;
    iSurfaceID = 0;
  }
  // Done on a miss as well, because the cast leaves the ray set either way.
  if (pRay) ResetRay();
  return pHit != nullptr;
}

bool SceneDynamicsManager::LaunchRayOnObjectStaticGeom(Ray3 const& oRay, Object*& pHitObject, Vector3& vHitPoint,
                                                      Vector3& vHitNormal, float& fHitDistance,
                                                      unsigned char& iSurfaceID) {
  unsigned int iSubset = 0;
  bool const bHit = CastOnObjects(oRay, kAnySurface, pHitObject, vHitPoint, vHitNormal, fHitDistance, iSubset);
  if (bHit) {
    // Looked up at the time of the hit, so a material changed since the mesh was built gives its
    // own surface, without a rebuild.
    GFXMaterial const* pMaterial = SubsetMaterial(pHitObject, iSubset);
    iSurfaceID = pMaterial ? pMaterial->GetSurfaceID() : 0;
  }
  if (pRay) ResetRay();
  return bHit;
}

bool SceneDynamicsManager::LaunchRayOnObjectStaticGeomWithSurfaceID(Ray3 const& oRay, Object*& pHitObject,
                                                                   Vector3& vHitPoint, Vector3& vHitNormal,
                                                                   float& fHitDistance, unsigned char iSurfaceID) {
  unsigned int iSubset = 0;
  // An 8-bit ID stays below kAnySurface, so this cast filters for any value given: 0 means surface
  // 0, not every surface.
  bool const bHit = CastOnObjects(oRay, iSurfaceID, pHitObject, vHitPoint, vHitNormal, fHitDistance, iSubset);
  if (pRay) ResetRay();
  return bHit;
}

}  // namespace Veldra::EngineCore
