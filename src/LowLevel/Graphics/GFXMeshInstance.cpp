/*
 * Keeps what one placed copy of a shared mesh has of its own: materials, colour and light-map
 * vertex buffers, a light-map texture, opacity and skinning data. The per-subset lists are matched
 * to the mesh by subset index and may contain null entries. What they hold is reference counted,
 * so entries are changed through the setters, which also keep the flags and the shadow counts in
 * step. Optimize reads the materials to decide which buffers are still of use, so it belongs after
 * the materials are set.
 */
#include "LowLevel/Graphics/GFXMeshInstance.h"

#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXSkinningData.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

// Entry i of a list of counted buffers set to pBuffer, the list grown with empty entries; false when
// memory runs out.
template <typename T>
bool SetEntry(Array<T*>& aList, unsigned int i, T* pBuffer) {
  // Setting index 3 in an empty list first adds four null entries. If memory runs out, those
  // already added stay as nulls and the entry is not set.
  while (aList.GetCount() <= i) {
    if (aList.Add(nullptr) == Array<T*>::kInvalidIndex) return false;
  }
  RefCounter::SetHeld(aList[i], pBuffer);
  return true;
}

// The list is copied and emptied before the first Release, so anything a destructor triggers finds
// an empty list and no pointer that has already been let go.
template <typename T>
void ReleaseAll(Array<T*>& aList) {
  Array<T*> aGone(aList);
  aList.RemoveAll(true);
  for (unsigned int i = 0; i < aGone.GetCount(); ++i) {
    if (aGone[i]) aGone[i]->Release();
  }
}

// Tells a list of nothing but nulls from one in use; the setters clear the whole list and its flag
// in the first case.
template <typename T>
bool AnyEntry(Array<T*> const& aList) {
  for (unsigned int i = 0; i < aList.GetCount(); ++i) {
    if (aList[i]) return true;
  }
  return false;
}

}  // namespace

GFXMeshInstance::GFXMeshInstance()
    : iRenderOptions(0),
      iFlags(0),
      iOpacity(255),
      iDynShadowCasterCount(0),
      iDynShadowReceiverCount(0),
      fLastRenderTime(0.0f),
      pMesh(nullptr),
      pLightMapTexture(nullptr),
      pSkinningData(nullptr) {}

// The runtime buffers are dropped while the mesh is still held. SetMesh(nullptr) then releases the
// mesh and, through SetupSkinningData, the skinning data too, which is why that has no release of
// its own here.
GFXMeshInstance::~GFXMeshInstance() {
  DestroyRuntimeDynamicIBs();
  ClearRuntimeInterleavedVBs();
  ClearOverrides();
  ClearColorVBs();
  ClearMaterials();
  ClearLightMapVBs();
  SetMesh(nullptr);
  RefCounter::SetHeld(pLightMapTexture, static_cast<GFXTexture*>(nullptr));
  aOverrides.RemoveAll(true);
}

void GFXMeshInstance::SetMesh(GFXMesh* pNewMesh) {
  // Setting the same mesh again keeps the runtime buffers and the skinning data as they are.
  if (pNewMesh == pMesh) return;
  // The runtime buffers hold the old mesh's vertices and indices: drawn with the new mesh's subsets
  // they would read past its buffers. Interleaved buffers are rebuilt when next asked for; frustum
  // culling, once turned on, stays on for the new mesh's subsets.
  bool const bCulled = HasRuntimeDynamicIBs();
  DestroyRuntimeDynamicIBs();
  ClearRuntimeInterleavedVBs();
  RefCounter::SetHeld(pMesh, pNewMesh);
  // Has to follow the change of pMesh, since it reads the skeleton from there.
  SetupSkinningData();
  for (unsigned int i = 0; bCulled && pMesh && i < pMesh->GetSubsetCount(); ++i) CreateRuntimeDynamicIB(i);
}

// Brings the skinning data in line with the current mesh: made on first need, reused with the new
// skeleton when the mesh changes, and released when there is no skeleton. The flag follows the
// pointer, so a failed Create leaves it cleared, although the result is still true.
bool GFXMeshInstance::SetupSkinningData() {
  if (pMesh && pMesh->HasSkeleton() && pMesh->GetSkeleton()) {
    if (!pSkinningData) GFXSkinningData::Create(pSkinningData);
    if (pSkinningData) pSkinningData->SetSkeleton(pMesh->GetSkeleton());
  } else if (pSkinningData) {
    pSkinningData->Release();
    pSkinningData = nullptr;
  }
  iFlags = pSkinningData ? (iFlags | kFlagHasSkinningData) : (iFlags & ~kFlagHasSkinningData);
  return true;
}

namespace {

// A material whose flags changed since it was counted takes back what it never added: the counts
// stop at 0 rather than wrap (RebuildDynShadowProperties makes them true again).
void Step(unsigned short& iCount, int iStep) {
  // At the top the count stays at 65535 instead of wrapping to 0, which would read as having no
  // caster or receiver.
  if (iStep > 0 && iCount < 0xFFFF) ++iCount;
  if (iStep < 0 && iCount > 0) --iCount;
}

}  // namespace

// Adds or takes back one list entry, by the flags the material has at this moment. A material in
// two entries counts twice, and one that both casts and receives goes into both counts.
void GFXMeshInstance::CountMaterial(GFXMaterial const* pMaterial, int iStep) {
  if (!pMaterial) return;
  if (pMaterial->IsDynLightingShadowCaster()) Step(iDynShadowCasterCount, iStep);
  if (pMaterial->IsDynLightingShadowReceiver()) Step(iDynShadowReceiverCount, iStep);
}

void GFXMeshInstance::SetMaterial(unsigned int iIndex, GFXMaterial* pMaterial) {
  // The list grows first, a null entry included: its count is what the record saves.
  while (aMaterials.GetCount() <= iIndex) {
    if (aMaterials.Add(nullptr) == Array<GFXMaterial*>::kInvalidIndex) return;
  }
  GFXMaterial* pOld = aMaterials[iIndex];
  // The same pointer changes nothing, not even the counts. If the material's own flags have
  // changed, RebuildDynShadowProperties is the way to recount.
  if (pOld == pMaterial) return;
  // The old entry's counts are taken back before it goes: the entry may hold its last reference.
  if (pOld) {
    CountMaterial(pOld, -1);
    pOld->Release();
  }
  aMaterials[iIndex] = pMaterial;
  if (pMaterial) {
    pMaterial->AddRef();
    CountMaterial(pMaterial, +1);
  }
}

// Null means either an index past the end or an empty entry, so callers have to test the result.
GFXMaterial* GFXMeshInstance::GetMaterial(unsigned int iIndex) const {
  return iIndex < aMaterials.GetCount() ? aMaterials[iIndex] : nullptr;
}

void GFXMeshInstance::ClearMaterials() {
  ReleaseAll(aMaterials);
  // With no entries left both counts are 0 by definition, so they are set directly instead of
  // being stepped down per material.
  iDynShadowCasterCount = 0;
  iDynShadowReceiverCount = 0;
}

// Recounts from the current flags. Needed after a material already in the list has changed whether
// it casts or receives.
void GFXMeshInstance::RebuildDynShadowProperties() {
  iDynShadowCasterCount = 0;
  iDynShadowReceiverCount = 0;
  for (unsigned int i = 0; i < aMaterials.GetCount(); ++i) CountMaterial(aMaterials[i], +1);
}

// A buffer of another vertex format is ignored and the old entry stays. Null empties the entry,
// and once the last buffer is gone the list and its flag are cleared as well.
void GFXMeshInstance::SetColorVB(unsigned int iIndex, GFXVertexBuffer* pBuffer) {
  if (pBuffer && pBuffer->GetVertexFormat() != GFXVertexBuffer::kVertexFormatColor) return;
  if (!SetEntry(aColorVBs, iIndex, pBuffer)) return;
  if (pBuffer) iFlags |= kFlagHasColorVBs;
  else if (!AnyEntry(aColorVBs)) ClearColorVBs();
}

GFXVertexBuffer* GFXMeshInstance::GetColorVB(unsigned int iIndex) const {
  return HasColorVBs() && iIndex < aColorVBs.GetCount() ? aColorVBs[iIndex] : nullptr;
}

void GFXMeshInstance::ClearColorVBs() {
  ReleaseAll(aColorVBs);
  iFlags &= ~kFlagHasColorVBs;
}

// Zeroes the first three bytes of each colour and leaves the fourth, the alpha, alone. The bytes
// change in the buffer itself, so any other holder of it sees the change too.
void GFXMeshInstance::ClearColors(GFXVertexBuffer* pBuffer) {
  if (!pBuffer || !pBuffer->Lock(GFXVertexBuffer::kLockModeReadWrite, 0, 0)) return;
  for (unsigned int v = 0; v < pBuffer->GetVertexCount(); ++v) {
    unsigned char* pColor = pBuffer->GetLockedData(v) + pBuffer->GetColorOffset();
    pColor[0] = pColor[1] = pColor[2] = 0;
  }
  pBuffer->Unlock();
}

void GFXMeshInstance::MakeAlphasOpaque(GFXVertexBuffer* pBuffer) {
  if (!pBuffer || !pBuffer->Lock(GFXVertexBuffer::kLockModeReadWrite, 0, 0)) return;
  // Alpha is the fourth byte of the colour, hence the offset of 3; the other three keep their
  // values.
  for (unsigned int v = 0; v < pBuffer->GetVertexCount(); ++v) pBuffer->GetLockedData(v)[pBuffer->GetColorOffset() + 3] = 255;
  pBuffer->Unlock();
}

void GFXMeshInstance::ClearColorVBColor(unsigned int iIndex) { ClearColors(GetColorVB(iIndex)); }

void GFXMeshInstance::ClearColorVBAlpha(unsigned int iIndex) { MakeAlphasOpaque(GetColorVB(iIndex)); }

// Follows the same rules as SetColorVB, but for buffers of the T format.
void GFXMeshInstance::SetLightMapVB(unsigned int iIndex, GFXVertexBuffer* pBuffer) {
  if (pBuffer && pBuffer->GetVertexFormat() != GFXVertexBuffer::kVertexFormatT) return;
  if (!SetEntry(aLightMapVBs, iIndex, pBuffer)) return;
  if (pBuffer) iFlags |= kFlagHasLightMapVBs;
  else if (!AnyEntry(aLightMapVBs)) ClearLightMapVBs();
}

GFXVertexBuffer* GFXMeshInstance::GetLightMapVB(unsigned int iIndex) const {
  return (iFlags & kFlagHasLightMapVBs) && iIndex < aLightMapVBs.GetCount() ? aLightMapVBs[iIndex] : nullptr;
}

void GFXMeshInstance::ClearLightMapVBs() {
  ReleaseAll(aLightMapVBs);
  iFlags &= ~kFlagHasLightMapVBs;
}

bool GFXMeshInstance::HasLightMap(unsigned int iIndex) const {
  return (iFlags & kFlagHasLightMapTexture) && GetLightMapVB(iIndex) != nullptr;
}

void GFXMeshInstance::SetLightMapTexture(GFXTexture* pTexture) {
  iFlags |= kFlagHasLightMapTexture;
  RefCounter::SetHeld(pLightMapTexture, pTexture);
}

void GFXMeshInstance::SetOpacity(float fOpacity) {
  iOpacity = Math::FractionToByte(fOpacity);
}

char const* GFXMeshInstance::MeshNameForMessages() const { return pMesh ? pMesh->GetName().GetBuffer() : ""; }

// Decides what a subset's colour buffer is still good for. The material may use its colours as
// light, its alpha for a vertex-alpha effect, both or neither; light without alpha gives
// kColorVBAlphaOpaque, for instance. A missing material counts as neither. With no buffer, no mesh
// or an index past the subsets the answer is kColorVBKept, so Optimize does nothing.
GFXMeshInstance::ColorVBUse GFXMeshInstance::GetColorVBUse(unsigned int iSubset) const {
  GFXVertexBuffer const* pColors = GetColorVB(iSubset);
  if (!pColors || !pMesh || iSubset >= pMesh->GetSubsetCount()) return kColorVBKept;
  GFXMaterial const* m = GetMaterial(iSubset);
  bool const bColorLights = m && m->IsPreLightingReceiver() && m->GetPreLightingType() == GFXMaterial::kPreLightingTypeVertexColors;
  bool const bAlpha = m && m->GetTextureEffectType() == GFXMaterial::kTextureEffectTypeVertexAlpha;
  GFXVertexBuffer const* pVB = pMesh->GetSubsetAt(iSubset)->GetVB();
  // Colours are matched to vertices one by one, so a buffer of a different length can't belong to
  // this subset, whatever the material wants.
  if (pVB && pVB->GetVertexCount() != pColors->GetVertexCount()) return kColorVBDropped;
  if (!bColorLights) return bAlpha ? kColorVBColorCleared : kColorVBDropped;
  return bAlpha ? kColorVBKept : kColorVBAlphaOpaque;
}

bool GFXMeshInstance::UsesLightMapVB(unsigned int iSubset) const {
  GFXMaterial const* m = GetMaterial(iSubset);
  return m && m->IsPreLightingReceiver() && m->GetPreLightingType() == GFXMaterial::kPreLightingTypeLightmap;
}

// Works through the mesh's subsets twice: first it drops or trims the buffers their materials
// don't use, then it checks whether any subset still has one. Dropping the last buffer may empty a
// list during the first loop; the getters then return null for the later subsets and nothing more
// is done to them.
void GFXMeshInstance::Optimize() {
  if (!pMesh) return;
  unsigned int const iSubsets = pMesh->GetSubsetCount();
  for (unsigned int i = 0; i < iSubsets; ++i) {
    switch (GetColorVBUse(i)) {
      case kColorVBDropped: SetColorVB(i, nullptr); break;
      case kColorVBColorCleared: ClearColorVBColor(i); break;
      case kColorVBAlphaOpaque: ClearColorVBAlpha(i); break;
      case kColorVBKept: break;
    }
    if (!UsesLightMapVB(i) && GetLightMapVB(i)) SetLightMapVB(i, nullptr);
  }
  bool bColors = false, bLightMaps = false;
  // Only indices the mesh has are looked at. With 3 subsets, a colour buffer left at index 5
  // doesn't keep the list alive and goes with it when subsets 0 to 2 have none.
  for (unsigned int i = 0; i < iSubsets; ++i) {
    bColors = bColors || GetColorVB(i);
    bLightMaps = bLightMaps || GetLightMapVB(i);
  }
  if (!bColors) ClearColorVBs();
  if (!bLightMaps) {
    ClearLightMapVBs();
    RefCounter::SetHeld(pLightMapTexture, static_cast<GFXTexture*>(nullptr));
    iFlags |= kFlagHasLightMapTexture;
  }
}

bool GFXMeshInstance::Copy(GFXMeshInstance const* pOther) {
  if (!pOther) return false;
  if (pOther == this) return true;
  iRenderOptions = pOther->iRenderOptions;
  iOpacity = pOther->iOpacity;
  SetMesh(pOther->pMesh);
  // With equal list lengths SetMaterial replaces the entries in place and adjusts the counts.
  // Otherwise the list is cleared first, so that no surplus entries of a longer list remain.
  bool const bNewList = aMaterials.GetCount() != pOther->aMaterials.GetCount();
  if (bNewList) ClearMaterials();
  // Null entries are passed on too, because SetMaterial grows the list for them and the lengths
  // end up equal.
  for (unsigned int i = 0; i < pOther->aMaterials.GetCount(); ++i) SetMaterial(i, pOther->aMaterials[i]);
  // For a new list the source's counts replace those SetMaterial has just made from the materials'
  // present flags, so both instances agree.
  if (bNewList) {
    iDynShadowCasterCount = pOther->iDynShadowCasterCount;
    iDynShadowReceiverCount = pOther->iDynShadowReceiverCount;
  }
  // Colour buffers are duplicated: each instance changes its own.
  ClearColorVBs();
  for (unsigned int i = 0; i < pOther->aColorVBs.GetCount(); ++i) {
    GFXVertexBuffer* pSource = pOther->GetColorVB(i);
    GFXVertexBuffer* pCopy = nullptr;
    // An empty source entry, or a buffer that can't be created, is skipped: this instance then has
    // no colours for that subset, and Copy still returns true.
    if (!pSource || !GFXVertexBuffer::Create(pSource->GetVertexFormat(), pSource->GetUsage(), pSource->GetVertexCount(), pCopy)) {
      if (pCopy) pCopy->Release();
      continue;
    }
    pCopy->CopyRange(pSource, 0, 0, pSource->GetVertexCount(), nullptr);
    // SetColorVB stores a reference of its own, so the one from Create is released right after.
    SetColorVB(i, pCopy);
    pCopy->Release();
  }
  return true;
}

}  // namespace Veldra::EngineCore
