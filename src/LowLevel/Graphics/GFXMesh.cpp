#include "LowLevel/Graphics/GFXMesh.h"

#include <cstring>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

void GFXMesh::RegisterResourceKind(ResourceFactory& oFactory) {
  oFactory.RegisterResourceCreator(kTypeMesh, [](Resource*& pResource) {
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

GFXMesh::GFXMesh() : Resource(kTypeMesh), iMeshFlags(0), oBoundingBox(Vector3(0.0f), Vector3(0.0f)) {
  SetFlag(kFlagCanBeSaved, true);
}

GFXMesh::~GFXMesh() { DestroyAllSubsets(); }

void GFXMesh::Release() {
  if (DropReference()) {
    GFXMesh* pSelf = this;
    DeleteObject(pSelf);
  }
}

GFXMeshSubset* GFXMesh::CreateSubset() {
  GFXMeshSubset* pSubset = nullptr;
  if (!NewObject(pSubset)) return nullptr;
  if (aSubsets.Add(pSubset) == Array<GFXMeshSubset*>::kInvalidIndex) DeleteObject(pSubset);
  return pSubset;
}

void GFXMesh::DestroySubsetAt(unsigned int iIndex) {
  if (iIndex >= aSubsets.GetCount()) return;
  GFXMeshSubset* pSubset = aSubsets[iIndex];
  aSubsets.RemoveAt(iIndex);
  DeleteObject(pSubset);
}

void GFXMesh::DestroyAllSubsets() {
  for (unsigned int i = 0; i < aSubsets.GetCount(); ++i) DeleteObject(aSubsets[i]);
  aSubsets.RemoveAll(true);
}

void GFXMesh::ComputeBoundingVolumes() {
  bool bFirst = true;
  oBoundingBox.Reset();
  for (unsigned int i = 0; i < aSubsets.GetCount(); ++i) {
    GFXVertexBuffer* pVB = aSubsets[i]->GetVB();
    if (!pVB || pVB->GetPositionOffset() < 0 || !pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) continue;
    for (unsigned int v = 0; v < pVB->GetVertexCount(); ++v) {
      Vector3 oPosition;
      std::memcpy(&oPosition.x, pVB->GetLockedData(v) + pVB->GetPositionOffset(), 12);
      if (bFirst) oBoundingBox = Box(oPosition, oPosition);
      else oBoundingBox.AddPoint(oPosition);
      bFirst = false;
    }
    pVB->Unlock();
  }
  oBoundingSphere.SetCenter(oBoundingBox.GetCenter());
  oBoundingSphere.SetRadius(oBoundingBox.GetDiagonalLength() * 0.5f);
}

}  // namespace Veldra::EngineCore
