// The terrain's geometry modifiers and their records. Record (version v): u8 type, u8 operator,
// u8 flags (v > 18), f32 amount, f32 softness (v > 13), f32 height min, height max, dot min, dot max
// and the eight parameters, two resource slots (v > 9: u8 resource kind, then the name when the kind
// is not 0), u16 affected chunk count and per chunk its u16 index and (v > 12) its mask map record.

#include <cfloat>

#include "HighLevel/Terrain/Terrain.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Resource/Resource.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

// Type, operator, amount, the twelve range and parameter floats and the affected chunk count.
constexpr unsigned int kMinModifierRecord = 1 + 1 + 4 + 48 + 2;

}  // namespace

// The array holds plain pointers, so each modifier made here lives until RemoveGeometryModifierAt
// deletes it. On failure iIndex is left at kInvalidIndex. The values set here also serve
// LoadGeometryModifier, which starts from a fresh modifier: a field that an older record lacks
// keeps its default, such as softness 0.5 at version 13 or flags 0 at version 18.
bool Terrain::AddGeometryModifier(unsigned int& iIndex) {
  iIndex = kInvalidIndex;
  GeometryModifier* pModifier = nullptr;
  if (!NewObject(pModifier)) return false;
  pModifier->iFlags = 0;
  pModifier->iType = 0;
  pModifier->iOperatorType = 0;
  pModifier->fAmount = 1.0f;
  pModifier->fSoftness = 0.5f;
  // The lower bounds are the smallest positive normal float, not the most negative one.
  pModifier->fHeightMin = FLT_MIN;
  pModifier->fHeightMax = FLT_MAX;
  pModifier->fDotMin = FLT_MIN;
  pModifier->fDotMax = FLT_MAX;
  for (float& f : pModifier->aParameters) f = 0.0f;
  pModifier->aResources[0] = pModifier->aResources[1] = nullptr;
  unsigned int const iAt = aModifiers.Add(pModifier);
  // The array did not take the pointer, so nothing else would free the modifier.
  if (iAt == kInvalidIndex) {
    DeleteObject(pModifier);
    return false;
  }
  iIndex = iAt;
  return true;
}

// An index past the end is ignored here, while the other methods that take a modifier index do not
// check it and need one below the count.
void Terrain::RemoveGeometryModifierAt(unsigned int i) {
  if (i >= aModifiers.GetCount()) return;
  GeometryModifier* pModifier = aModifiers[i];
  aModifiers.RemoveAt(i);
  // The slots are raw pointers that each hold one reference, given back by hand before the
  // modifier goes.
  for (Resource* pResource : pModifier->aResources) {
    if (pResource) pResource->Release();
  }
  DeleteObject(pModifier);
}

void Terrain::RemoveAllGeometryModifiers() {
  while (!aModifiers.IsEmpty()) RemoveGeometryModifierAt(aModifiers.GetCount() - 1);
}

// Bit 0x02 means disabled, so the flags value 0 of a new modifier, or of a record too old to store
// flags, leaves it enabled.
void Terrain::SetGeometryModifierEnabledAt(unsigned int i, bool b) {
  GeometryModifier& oModifier = *aModifiers[i];
  oModifier.iFlags = b ? (oModifier.iFlags & ~0x02) : (oModifier.iFlags | 0x02);
}

// The pointer comes without a reference of its own: a caller that keeps it past the slot's next
// change must call AddRef.
Resource* Terrain::GetGeometryModifierResourceAt(unsigned int i, unsigned char iSlot) const {
  return iSlot < 2 ? aModifiers[i]->aResources[iSlot] : nullptr;
}

void Terrain::SetGeometryModifierResourceAt(unsigned int i, unsigned char iSlot, Resource* pResource) {
  if (iSlot >= 2) return;
  Resource*& pHeld = aModifiers[i]->aResources[iSlot];
  if (pHeld == pResource) return;
  // The new resource is referenced before the old one is released, in case the old one held the
  // last reference to it. Null simply empties the slot.
  if (pResource) pResource->AddRef();
  if (pHeld) pHeld->Release();
  pHeld = pResource;
}

// A chunk is listed once, and adding it again leaves its mask map untouched. Should the mask map
// not be made, the chunk stays listed without one, which is why loading and saving both test for
// null.
void Terrain::AddGeometryModifierAffectedChunkAt(unsigned int i, unsigned int iChunk) {
  GeometryModifier& oModifier = *aModifiers[i];
  if (oModifier.aAffectedChunks.Contains(iChunk)) return;
  if (oModifier.aAffectedChunks.Add(iChunk) == kInvalidIndex) return;
  if (!oModifier.oMaskMaps.Contains(iChunk)) oModifier.oMaskMaps.AddEmpty(iChunk);
}

// The list and the mask maps are keyed by the same chunk index and must shrink together, or a
// chunk added again later would find its old mask.
void Terrain::RemoveGeometryModifierAffectedChunkAt(unsigned int i, unsigned int iChunk) {
  GeometryModifier& oModifier = *aModifiers[i];
  oModifier.aAffectedChunks.Remove(iChunk);
  oModifier.oMaskMaps.Remove(iChunk);
}

void Terrain::RemoveGeometryModifierAllAffectedChunksAt(unsigned int i) {
  aModifiers[i]->aAffectedChunks.RemoveAll();
  aModifiers[i]->oMaskMaps.RemoveAll();
}

// Loaded modifiers are appended to those already present; nothing is cleared first.
void Terrain::LoadGeometryModifiers(File& oFile, unsigned char iVersion) {
  unsigned short iCount = 0;
  oFile >> iCount;
  // Checked before each record, as records are mostly longer than the fewest bytes one can take.
  unsigned int k = 0;
  // The smallest record takes 1 + 1 + 4 + 48 + 2 = 56 bytes, so with 55 left the loop stops before
  // creating a modifier.
  for (; k < iCount && oFile.GetBytesLeft() >= kMinModifierRecord; ++k) {
    if (!LoadGeometryModifier(oFile, iVersion)) break;
  }
  if (k < iCount && oFile.GetBytesLeft() < kMinModifierRecord) {
    Log::WarningF(kLogCategoryLoadSave, "Terrain geometry modifier count %u runs past its section: %u read",
                  unsigned(iCount), k);
  }
}

// False only when no modifier could be added, in which case none of the record has been read.
bool Terrain::LoadGeometryModifier(File& oFile, unsigned char iVersion) {
  unsigned int iIndex = 0;
  if (!AddGeometryModifier(iIndex)) return false;
  GeometryModifier& oModifier = *aModifiers[iIndex];
  oFile >> oModifier.iType >> oModifier.iOperatorType;
  if (iVersion > 18) oFile >> oModifier.iFlags;
  oFile >> oModifier.fAmount;
  if (iVersion > 13) oFile >> oModifier.fSoftness;
  oFile >> oModifier.fHeightMin >> oModifier.fHeightMax >> oModifier.fDotMin >> oModifier.fDotMax;
  for (float& f : oModifier.aParameters) oFile >> f;
  if (iVersion > 9) {
    for (Resource*& pResource : oModifier.aResources) {
      unsigned char iKind = 0;
      oFile >> iKind;
      if (!iKind) continue;
      String sName;
      // The name is read even when no factory exists, as the cursor must reach the next slot.
      oFile >> sName;
      ResourceFactory* pFactory = Resource::GetFactory();
      if (pFactory && !sName.IsEmpty()) {
        // The pointer is stored without AddRef and released on removal, so the slot relies on
        // GetResource handing over a reference.
        pResource = pFactory->GetResource(static_cast<Resource::Type>(iKind), sName);
      }
    }
  }
  unsigned short iChunkCount = 0;
  oFile >> iChunkCount;
  unsigned int const iPerChunk = iVersion > 12 ? 3 : 2;  // the index, and a mask map's side at least
  unsigned int iKept = iChunkCount;
  // With 10 bytes left at 3 per chunk, a stored count of 500 is cut to 3.
  if (iKept > oFile.GetBytesLeft() / iPerChunk) iKept = oFile.GetBytesLeft() / iPerChunk;
  for (unsigned int k = 0; k < iKept; ++k) {
    unsigned short iChunk = 0;
    oFile >> iChunk;
    // An index repeated in the record adds no second entry; its mask is then loaded into the map
    // the first one made.
    AddGeometryModifierAffectedChunkAt(iIndex, iChunk);
    TerrainMaskMap* pMask = oModifier.oMaskMaps.Get(iChunk);
    if (iVersion > 12) {
      if (pMask) {
        pMask->Load(oFile);
      } else {
        // The mask's bytes must still be consumed, or the next chunk index would be read from the
        // middle of them.
        TerrainMaskMap oSkipped;
        oSkipped.Load(oFile);
      }
    }
  }
  return true;
}

// Every optional field is written, so the version stored by the caller must be above 18 for
// LoadGeometryModifier to read the same layout.
void Terrain::SaveGeometryModifiers(File& oFile) {
  oFile << static_cast<unsigned short>(aModifiers.GetCount());
  for (unsigned int i = 0; i < aModifiers.GetCount(); ++i) {
    GeometryModifier& oModifier = *aModifiers[i];
    oFile << oModifier.iType << oModifier.iOperatorType << oModifier.iFlags << oModifier.fAmount << oModifier.fSoftness
          << oModifier.fHeightMin << oModifier.fHeightMax << oModifier.fDotMin << oModifier.fDotMax;
    for (float f : oModifier.aParameters) oFile << f;
    for (Resource* pResource : oModifier.aResources) {
      if (pResource) {
        oFile << static_cast<unsigned char>(pResource->GetType()) << pResource->GetNameForSave();
      } else {
        oFile << static_cast<unsigned char>(0);
      }
    }
    oFile << static_cast<unsigned short>(oModifier.aAffectedChunks.GetCount());
    for (unsigned int k = 0; k < oModifier.aAffectedChunks.GetCount(); ++k) {
      unsigned int const iChunk = oModifier.aAffectedChunks[k];
      oFile << static_cast<unsigned short>(iChunk);
      TerrainMaskMap* pMask = oModifier.oMaskMaps.Get(iChunk);
      if (pMask) {
        pMask->Save(oFile);
      } else {
        // One zero byte stands in for the mask record, since a reader above version 12 loads one
        // after every chunk index.
        oFile << static_cast<unsigned char>(0);
      }
    }
  }
}

}  // namespace Veldra::EngineCore
