// The instance's runtime buffers, never saved: interleaved vertex buffers merging a subset's vertices
// with the instance's colours and lightmap coordinates (for devices that draw from one stream), and
// dynamic index buffers that a subset's culling tree refills each frame with the visible triangles.

#include <cstring>

#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXCullingTree.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

// The limit itself is refused, so the largest subset accepted has 65534 vertices. Its highest
// index is then 65533, which fits in 16 bits.
constexpr unsigned int kMaxDynamicVertexCount = 65535;
// The depth limit handed to BuildCullingTree when a subset has no tree yet.
constexpr unsigned char kCullingTreeDepth = 32;

// Without a graphics device the answer is false, so callers choose the layout for a device lacking
// the capability.
bool DeviceHas(unsigned int iFlag) {
  GFXDevice* pDevice = Kernel::GetInstance()->GetGraphicsDevice();
  return pDevice && pDevice->GetCaps()->Has(iFlag);
}

// Lengthens a per-subset list with null entries until index i exists. A null entry means that
// nothing has been built for that subset, which is how the builders below tell a new slot from a
// filled one. On failure the entries already added stay.
template <typename T>
bool GrowTo(Array<T*>& aList, unsigned int i) {
  while (aList.GetCount() <= i) {
    if (aList.Add(nullptr) == Array<T*>::kInvalidIndex) return false;
  }
  return true;
}

}  // namespace

// Answers the vertex buffer to draw a subset with, building the merged one on first use. Merging
// is needed only for a second texture set, instance colours or a lightmap; otherwise, or when
// building fails, the subset's own buffer is returned. The caller gets no reference of its own.
GFXVertexBuffer* GFXMeshInstance::GetRuntimeInterleavedVB(unsigned int iSubset) {
  if (!pMesh || iSubset >= pMesh->GetSubsetCount()) return nullptr;
  GFXVertexBuffer* pVB = pMesh->GetSubsetAt(iSubset)->GetVB();
  bool const bNeeds = (pVB && pVB->HasTexCoordInfos(1)) || GetColorVB(iSubset) || HasLightMap(iSubset);
  if (bNeeds && BuildRuntimeInterleavedVB(iSubset)) return aRuntimeInterleavedVBs[iSubset];
  return pVB;
}

// Builds the merged buffer once and keeps it: a later call finds the entry and returns at once.
// Colours or lightmap coordinates changed afterwards therefore show only after
// ClearRuntimeInterleavedVB has emptied the entry.
bool GFXMeshInstance::BuildRuntimeInterleavedVB(unsigned int iSubset) {
  if (!pMesh || iSubset >= pMesh->GetSubsetCount()) return false;
  GFXVertexBuffer* pSource = pMesh->GetSubsetAt(iSubset)->GetVB();
  if (!pSource || !GrowTo(aRuntimeInterleavedVBs, iSubset)) return false;
  if (aRuntimeInterleavedVBs[iSubset]) return true;

  // Without multitexturing both the second texture set and the lightmap are left out, so the
  // merged buffer carries a single set.
  bool const bMultitexture = DeviceHas(GFXDevice::Caps::kMultitexture);
  bool const T = pSource->HasTexCoordInfos(1) && bMultitexture;
  bool const W = pSource->HasSkinningInfos();
  bool const L = HasLightMap(iSubset) && bMultitexture;
  GFXVertexBuffer::VertexFormat eFormat;
  // The format has one texture set plus one each for T and L, and an S at the end when W holds. T
  // and L without W give PNCT3, W and L without T give PNCT2S, and W alone gives PNCTS. Only the
  // plain case, with none of the three, looks at the device's preferred component order.
  if (T) eFormat = W ? (L ? GFXVertexBuffer::kVertexFormatPNCT3S : GFXVertexBuffer::kVertexFormatPNCT2S)
                     : (L ? GFXVertexBuffer::kVertexFormatPNCT3 : GFXVertexBuffer::kVertexFormatPNCT2);
  else if (W) eFormat = L ? GFXVertexBuffer::kVertexFormatPNCT2S : GFXVertexBuffer::kVertexFormatPNCTS;
  else if (L) eFormat = GFXVertexBuffer::kVertexFormatPNCT2;
  else eFormat = DeviceHas(GFXDevice::Caps::kReversedVertexLayouts) ? GFXVertexBuffer::kVertexFormatTCNP
                                                                     : GFXVertexBuffer::kVertexFormatPNCT;
  unsigned int const n = pSource->GetVertexCount();
  GFXVertexBuffer* pBuffer = nullptr;
  if (!GFXVertexBuffer::Create(eFormat, GFXVertexBuffer::kUsageStatic, n, pBuffer)) {
    // A failed creation may still have handed back a buffer, whose reference has to be dropped
    // here.
    if (pBuffer) pBuffer->Release();
    return false;
  }
  aRuntimeInterleavedVBs[iSubset] = pBuffer;  // the creation's reference
  if (!pBuffer->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0)) return true;

  if (pSource->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) {
    for (unsigned int v = 0; v < n; ++v) {
      // Components that the source lacks are not written, so they keep what the new buffer was
      // created with.
      if (pSource->HasPositionInfos()) pBuffer->SetPosition(v, pSource->GetPosition(v));
      if (pSource->HasNormalInfos()) pBuffer->SetNormal(v, pSource->GetNormal(v));
      if (pSource->HasTexCoordInfos(0)) std::memcpy(pBuffer->GetTexCoord(v, 0), pSource->GetTexCoord(v, 0), 8);
      if (T) std::memcpy(pBuffer->GetTexCoord(v, 1), pSource->GetTexCoord(v, 1), 8);
      if (W) {
        // Matrix indices and weights are copied as raw bytes, four of each per vertex. The indices
        // are not renumbered, so they still refer to the subset's influencing-joint list.
        std::memcpy(pBuffer->GetLockedData(v) + pBuffer->GetMatrixOffset(), pSource->GetLockedData(v) + pSource->GetMatrixOffset(), 4);
        std::memcpy(pBuffer->GetLockedData(v) + pBuffer->GetWeightOffset(), pSource->GetLockedData(v) + pSource->GetWeightOffset(), 4);
      }
    }
    pSource->Unlock();
  }
  // Buffers set by code may hold another count than the subset: only the vertices both have.
  GFXVertexBuffer* pColors = GetColorVB(iSubset);
  if (pColors && pColors->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) {
    bool const bBGRA = DeviceHas(GFXDevice::Caps::kBGRAVertexColors);
    unsigned int const iCount = pColors->GetVertexCount() < n ? pColors->GetVertexCount() : n;
    for (unsigned int v = 0; v < iCount; ++v) {
      unsigned char const* pRGBA = pColors->GetLockedData(v) + pColors->GetColorOffset();
      unsigned char* pTarget = pBuffer->GetLockedData(v) + pBuffer->GetColorOffset();
      if (bBGRA) {
        // The colour buffer holds red, green, blue, alpha; this swaps the first and third bytes,
        // so 10, 20, 30, 255 becomes 30, 20, 10, 255.
        unsigned char const aBGRA[4] = {pRGBA[2], pRGBA[1], pRGBA[0], pRGBA[3]};
        std::memcpy(pTarget, aBGRA, 4);
      } else {
        std::memcpy(pTarget, pRGBA, 4);
      }
    }
    pColors->Unlock();
  }
  if (L) {
    GFXVertexBuffer* pLightMap = GetLightMapVB(iSubset);
    // The lightmap takes the set after the source's own: 2 when a second texture set was copied,
    // otherwise 1. Since the place varies, it is recorded on the buffer.
    unsigned char const iSet = T ? 2 : 1;
    pBuffer->SetLightmapTexCoordIndex(iSet);
    if (pLightMap->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) {
      unsigned int const iCount = pLightMap->GetVertexCount() < n ? pLightMap->GetVertexCount() : n;
      // The lightmap buffer keeps its coordinates in its set 0, whichever set they go to here.
      for (unsigned int v = 0; v < iCount; ++v) std::memcpy(pBuffer->GetTexCoord(v, iSet), pLightMap->GetTexCoord(v, 0), 8);
      pLightMap->Unlock();
    }
  }
  pBuffer->Unlock();
  return true;
}

// Only the entry becomes null and the list keeps its length, so the other subsets' indices still
// match. The next GetRuntimeInterleavedVB builds the buffer again if it is still needed.
void GFXMeshInstance::ClearRuntimeInterleavedVB(unsigned int iSubset) {
  if (iSubset >= aRuntimeInterleavedVBs.GetCount()) return;
  RefCounter::SetHeld(aRuntimeInterleavedVBs[iSubset], static_cast<GFXVertexBuffer*>(nullptr));
}

void GFXMeshInstance::ClearRuntimeInterleavedVBs() {
  // The references go first, while the list still has the pointers.
  for (unsigned int i = 0; i < aRuntimeInterleavedVBs.GetCount(); ++i) ClearRuntimeInterleavedVB(i);
  aRuntimeInterleavedVBs.RemoveAll(false);
}

// Prepares the buffer that UpdateRuntimeDynamicIB fills, and succeeds at once if it exists.
// Instances with skinning data are refused, as are subsets without a vertex buffer or with too
// many vertices.
bool GFXMeshInstance::CreateRuntimeDynamicIB(unsigned int iSubset) {
  if (!pMesh || iSubset >= pMesh->GetSubsetCount() || HasSkinningData()) return false;
  GFXMeshSubset* pSubset = pMesh->GetSubsetAt(iSubset);
  GFXVertexBuffer* pVB = pSubset->GetVB();
  if (!pVB || !GrowTo(aRuntimeDynamicIBs, iSubset)) return false;
  if (aRuntimeDynamicIBs[iSubset]) return true;
  if (pVB->GetVertexCount() >= kMaxDynamicVertexCount) return false;
  // The tree belongs to the subset, not to this instance, so instances sharing the mesh reuse the
  // one built first.
  if (!pSubset->HasCullingTree() && !pSubset->BuildCullingTree(kCullingTreeDepth)) return false;
  // Sized for the case where the whole subset is visible: 36 indices for a subset with a 36-entry
  // index buffer, or one per vertex when it has none.
  unsigned int const iCount = pSubset->GetIB() ? pSubset->GetIB()->GetIndexCount() : pVB->GetVertexCount();
  GFXIndexBuffer* pBuffer = nullptr;
  if (!GFXIndexBuffer::Create(2, GFXIndexBuffer::kUsageDynamic, iCount, pBuffer)) {
    if (pBuffer) pBuffer->Release();
    return false;
  }
  // Nothing counts as drawable until the first update has written the visible triangles.
  pBuffer->SetUsableIndexCount(0);
  aRuntimeDynamicIBs[iSubset] = pBuffer;  // the creation's reference
  iFlags |= kFlagHasDynamicIBs;
  return true;
}

void GFXMeshInstance::DestroyRuntimeDynamicIB(unsigned int iSubset) {
  if (iSubset >= aRuntimeDynamicIBs.GetCount()) return;
  RefCounter::SetHeld(aRuntimeDynamicIBs[iSubset], static_cast<GFXIndexBuffer*>(nullptr));
}

// Clears the flag along with the list. DestroyRuntimeDynamicIB leaves the flag set, since other
// subsets may still have buffers.
void GFXMeshInstance::DestroyRuntimeDynamicIBs() {
  for (unsigned int i = 0; i < aRuntimeDynamicIBs.GetCount(); ++i) DestroyRuntimeDynamicIB(i);
  aRuntimeDynamicIBs.RemoveAll(true);
  iFlags &= ~kFlagHasDynamicIBs;
}

GFXIndexBuffer* GFXMeshInstance::GetRuntimeDynamicIB(unsigned int iSubset) const {
  return HasRuntimeDynamicIBs() && iSubset < aRuntimeDynamicIBs.GetCount() ? aRuntimeDynamicIBs[iSubset] : nullptr;
}

// Answers false when the subset has no culling tree, since the tree does the refill.
bool GFXMeshInstance::UpdateRuntimeDynamicIB(unsigned int iSubset, Frustum const& oFrustum, Matrix44 const* pToLocal) {
  if (!pMesh || iSubset >= pMesh->GetSubsetCount()) return false;
  GFXCullingTree const* pTree = pMesh->GetSubsetAt(iSubset)->GetCullingTree();
  return pTree && pTree->UpdateIB(GetRuntimeDynamicIB(iSubset), oFrustum, pToLocal);
}

bool GFXMeshInstance::UpdateRuntimeDynamicIBs(Frustum const& oFrustum, Matrix44 const* pToLocal) {
  bool bAll = true;
  for (unsigned int i = 0; i < aRuntimeDynamicIBs.GetCount(); ++i) {
    // The update stands left of the && so that it still runs for the remaining buffers after one
    // has failed; the other way round, the first failure would skip them.
    if (aRuntimeDynamicIBs[i]) bAll = UpdateRuntimeDynamicIB(i, oFrustum, pToLocal) && bAll;
  }
  return bAll;
}

// The culled buffer is used only from a screen size of 1.0 up. At 0.4, for example, the choice
// goes to the subset's levels of detail even if a dynamic buffer exists.
GFXIndexBuffer* GFXMeshInstance::ChooseIB(unsigned int iSubset, float fScreenSize) const {
  if (fScreenSize >= 1.0f && GetRuntimeDynamicIB(iSubset)) return GetRuntimeDynamicIB(iSubset);
  if (!pMesh || iSubset >= pMesh->GetSubsetCount()) return nullptr;
  return pMesh->GetSubsetAt(iSubset)->ChooseIB(fScreenSize);
}

}  // namespace Veldra::EngineCore
