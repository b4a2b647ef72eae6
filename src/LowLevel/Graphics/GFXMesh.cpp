/*
 * Keeps a mesh's owned subsets and its counted skeleton, and carries out whole-mesh work by
 * walking the subset list. The factory reaches Create through the registered function, and Release
 * deletes the mesh once its last reference is dropped. Adding or destroying subsets leaves the
 * bounding volumes as they were, so ComputeBoundingVolumes has to run afterwards for them to
 * match.
 */
#include "LowLevel/Core/ItemLifetime.h"
#include "LowLevel/Graphics/GFXMesh.h"

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXSkeleton.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

void GFXMesh::RegisterResourceKind(ResourceFactory& oFactory) {
  oFactory.RegisterResourceCreator(kTypeMesh, [](Resource*& pResource) {
    // Create takes a GFXMesh pointer by reference, which a Resource pointer cannot bind to, hence
    // the local.
    GFXMesh* pMesh = nullptr;
    bool bCreated = Create(pMesh);
    pResource = pMesh;
    return bCreated;
  });
}

bool GFXMesh::Create(GFXMesh*& pMesh) {
  if (NewObject(pMesh)) return true;
  Log::Error(kLogCategoryNone, "Not enougth memory to allocate mesh.");
  return false;
}

GFXMesh::GFXMesh()
    : Resource(kTypeMesh), iMeshFlags(0), oBoundingBox(Vector3(0.0f), Vector3(0.0f)), pSkeleton(nullptr) {
  SetFlag(kFlagCanBeSaved, true);
}

GFXMesh::~GFXMesh() {
  ItemLifetime::End(this);
  DestroyAllSubsets();
  RefCounter::SetHeld(pSkeleton, static_cast<GFXSkeleton*>(nullptr));
}

void GFXMesh::Release() {
  if (DropReference()) {
    GFXMesh* pSelf = this;
    DeleteObject(pSelf);
  }
}

GFXMeshSubset* GFXMesh::CreateSubset() {
  GFXMeshSubset* pSubset = nullptr;
  if (!NewObject(pSubset)) return nullptr;
  // A subset that did not get into the list would have no owner, so it is deleted at once.
  if (aSubsets.Add(pSubset) == Array<GFXMeshSubset*>::kInvalidIndex) DeleteObject(pSubset);
  return pSubset;
}

void GFXMesh::DestroySubsetAt(unsigned int iIndex) {
  if (iIndex >= aSubsets.GetCount()) return;
  GFXMeshSubset* pSubset = aSubsets[iIndex];
  // Out of the list before it is deleted, so the list never holds a dead pointer.
  aSubsets.RemoveAt(iIndex);
  DeleteObject(pSubset);
}

void GFXMesh::DestroyAllSubsets() {
  for (unsigned int i = 0; i < aSubsets.GetCount(); ++i) DeleteObject(aSubsets[i]);
  aSubsets.RemoveAll(true);
}

void GFXMesh::SetSkeleton(GFXSkeleton* pNewSkeleton) {
  // Setting the same skeleton again does not resolve the joints again, even for subsets added
  // since.
  if (pNewSkeleton == pSkeleton) return;
  RefCounter::SetHeld(pSkeleton, pNewSkeleton);
  if (!pSkeleton) {
    iMeshFlags &= ~kFlagHasSkeleton;
    return;
  }
  iMeshFlags |= kFlagHasSkeleton;
  for (unsigned int i = 0; i < aSubsets.GetCount(); ++i) aSubsets[i]->ComputeInfluencingJointsIndices(pSkeleton);
}

void GFXMesh::ComputeBoundingVolumes() {
  if (aSubsets.GetCount() == 0) Log::WarningF(kLogCategoryNone, "Mesh '%s' has no subsets", GetName().GetBuffer());
  // Starts inside out, so that the first box added replaces both corners; a subset whose box
  // cannot be computed adds nothing.
  oBoundingBox = Box(Vector3(9999999.0f), Vector3(-9999999.0f));
  for (unsigned int i = 0; i < aSubsets.GetCount(); ++i) {
    if (aSubsets[i]->ComputeBoundingBox()) oBoundingBox.AddBox(aSubsets[i]->GetBoundingBox());
  }
  // The centre stays at the origin and only the radius grows: a farthest vertex at (3, 4, 0) gives
  // radius 5.
  oBoundingSphere = Sphere(Vector3(0.0f), 0.01f);
  for (unsigned int i = 0; i < aSubsets.GetCount(); ++i) {
    GFXVertexBuffer* pVB = aSubsets[i]->GetVB();
    // Lock is tried last, so a skipped subset never leaves a buffer locked.
    if (!pVB || !pVB->HasPositionInfos() || !pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) continue;
    for (unsigned int v = 0; v < pVB->GetVertexCount(); ++v) oBoundingSphere.Extend(Vector3(pVB->GetPosition(v)));
    pVB->Unlock();
  }
  SetModified(true);
}

unsigned int GFXMesh::ComputeDeviceMemoryUsed() {
  unsigned int iBytes = 0;
  for (unsigned int i = 0; i < aSubsets.GetCount(); ++i) iBytes += aSubsets[i]->ComputeDeviceMemoryUsed();
  return iBytes;
}

bool GFXMesh::Optimize() {
  for (unsigned int i = 0; i < aSubsets.GetCount(); ++i) {
    GFXMeshSubset* pSubset = aSubsets[i];
    if (!pSubset->GetVB()) continue;
    pSubset->GetVB()->OptimizeSkinningData();
    // OptimizeIB needs an index buffer to work on, so a subset without one gets it built first.
    if (!pSubset->GetIB()) pSubset->BuildIB();
    pSubset->OptimizeIB();
    pSubset->RemoveUnusedInfluencingJoints();
  }
  SetModified(true);
  return true;
}

bool GFXMesh::ComputeNormals() {
  bool bAll = true;
  // The subset call stands left of &&, so a failure does not stop the rest: with answers false,
  // true both subsets run and the result is false.
  for (unsigned int i = 0; i < aSubsets.GetCount(); ++i) bAll = aSubsets[i]->ComputeNormals() && bAll;
  // Set even after a failure, since other subsets may have changed.
  SetModified(true);
  return bAll;
}

bool GFXMesh::ComputeAverageNormals() {
  bool bAll = true;
  for (unsigned int i = 0; i < aSubsets.GetCount(); ++i) bAll = aSubsets[i]->ComputeAverageNormals() && bAll;
  SetModified(true);
  return bAll;
}

bool GFXMesh::AverageNormals() {
  bool bAll = true;
  for (unsigned int i = 0; i < aSubsets.GetCount(); ++i) bAll = aSubsets[i]->AverageNormals() && bAll;
  SetModified(true);
  return bAll;
}

bool GFXMesh::ComputeTexCoordsCubic(float fScale) {
  bool bAll = true;
  // With no subsets the loop does not run and the answer is true.
  for (unsigned int i = 0; i < aSubsets.GetCount(); ++i) bAll = aSubsets[i]->ComputeTexCoordsCubic(fScale) && bAll;
  SetModified(true);
  return bAll;
}

bool GFXMesh::ComputeTexCoordsPlanar(float) {
  SetModified(true);
  return true;
}

bool GFXMesh::ComputeTexCoordsSpherical(float) {
  SetModified(true);
  return true;
}

bool GFXMesh::ComputeTexCoordsCylindrical(float) {
  SetModified(true);
  return true;
}

}  // namespace Veldra::EngineCore
