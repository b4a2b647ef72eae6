// The mesh instance record inside the owner's record, every field gated by the owner's version.

#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

constexpr unsigned char kEntryMarker = 0xFF;
constexpr unsigned int kOldOptionsMask = 0x02 | 0x10;

// A list count bounded by the bytes left (each entry has a marker byte at least).
unsigned int ReadCount(File& oFile) {
  unsigned int iCount = 0;
  oFile >> iCount;
  unsigned int const iLeft = oFile.GetBytesLeftInFile();
  return iCount < iLeft ? iCount : iLeft;
}

Resource* FindResource(Resource::Type eType, String const& sName) {
  ResourceFactory* pFactory = Resource::GetFactory();
  return pFactory ? pFactory->GetResource(eType, Kernel::GetInstance()->GetPackName() + sName) : nullptr;
}

}  // namespace

bool GFXMeshInstance::Load(File& oFile, unsigned char iVersion) {
  if (iVersion > 1) {
    oFile >> iRenderOptions;
    if (iVersion <= 32) iRenderOptions &= kOldOptionsMask;
  }
  if (iVersion > 8 && iVersion <= 10) {
    float fOpacity = 1.0f, fIgnored = 0.0f;
    oFile >> fOpacity >> fIgnored;
    SetOpacity(fOpacity);
  }
  if (iVersion > 10) oFile >> iOpacity;
  unsigned char iIgnored = 0;
  if (iVersion > 10 && iVersion < 15) oFile >> iIgnored;
  if (iVersion > 10 && iVersion < 14) oFile >> iIgnored;
  if (iVersion > 4) LoadMesh(oFile, iVersion);
  LoadMaterials(oFile, iVersion);
  LoadColorVBs(oFile, iVersion);
  LoadLightMapVBs(oFile, iVersion);
  // Older records told pre-lit colours from nothing: a material not lit dynamically whose colours
  // hold something other than black takes them as its pre-lighting.
  if (iVersion < 24) {
    for (unsigned int i = 0; i < aColorVBs.GetCount() && i < aMaterials.GetCount(); ++i) {
      GFXMaterial* m = aMaterials[i];
      if (!aColorVBs[i] || !m || m->IsDynLightingReceiver()) continue;
      bool bHasColor = false, bHasAlpha = false;
      aColorVBs[i]->AnalyzeColorValues(bHasColor, bHasAlpha);
      if (!bHasColor) continue;
      m->SetPreLightingReceiver(true);
      m->SetPreLightingType(GFXMaterial::kPreLightingTypeVertexColors);
      m->SetModified(true);
    }
  }
  Optimize();
  GFXDevice* pDevice = Kernel::GetInstance()->GetGraphicsDevice();
  if (pDevice && pMesh && pDevice->GetCaps()->Has(GFXDevice::Caps::kInterleavedInstanceBuffers)) {
    for (unsigned int i = 0; i < pMesh->GetSubsetCount(); ++i) GetRuntimeInterleavedVB(i);
  }
  return true;
}

void GFXMeshInstance::LoadMesh(File& oFile, unsigned char) {
  oFile.BeginReadSection();
  String sName;
  oFile >> sName;
  if (sName.IsEmpty()) {
    Log::Warning(kLogCategoryLoadSave, "Trying to load a mesh instance with empty mesh name");
  } else if (Resource* pFound = FindResource(Resource::kTypeMesh, sName)) {
    SetMesh(static_cast<GFXMesh*>(pFound));
    pFound->Release();
  } else {
    Log::Warning(kLogCategoryLoadSave, "Trying to load a mesh instance with unknown mesh name");
  }
  oFile.EndReadSection();
}

void GFXMeshInstance::LoadMaterials(File& oFile, unsigned char iVersion) {
  ClearMaterials();
  if (iVersion < 4) return;
  oFile.BeginReadSection();
  unsigned int const iCount = ReadCount(oFile);
  for (unsigned int i = 0; i < iCount; ++i) {
    unsigned char iMarker = 0;
    oFile >> iMarker;
    GFXMaterial* pMaterial = nullptr;
    if (iMarker == kEntryMarker) {
      String sName;
      oFile >> sName;
      if (sName.IsEmpty()) {
        Log::Warning(kLogCategoryLoadSave, "Null material name, discarding it.");
      } else {
        pMaterial = static_cast<GFXMaterial*>(FindResource(Resource::kTypeMaterial, sName));
        if (!pMaterial) Log::WarningF(kLogCategoryLoadSave, "Invalid material '%s', discarding it.", sName.GetBuffer());
      }
    }
    SetMaterial(i, pMaterial);
    if (pMaterial) pMaterial->Release();  // the entry holds its own reference, and counts it
  }
  oFile.EndReadSection();
}

void GFXMeshInstance::LoadColorVBs(File& oFile, unsigned char iVersion) {
  ClearColorVBs();
  bool const bSection = iVersion > 3;
  if (bSection) oFile.BeginReadSection();
  unsigned int const iCount = ReadCount(oFile);
  for (unsigned int i = 0; i < iCount; ++i) {
    unsigned char iMarker = 0;
    oFile >> iMarker;
    GFXVertexBuffer* pBuffer = nullptr;
    if (iMarker == kEntryMarker) {
      if (!GFXVertexBuffer::CreateEmpty(pBuffer)) {
        // The buffer has logged its own error.
        Log::WarningF(kLogCategoryLoadSave, "Could not load mesh instance vertex colors (%s.msh)", MeshNameForMessages());
      } else if (!pBuffer->Load(oFile) || pBuffer->GetVertexFormat() != GFXVertexBuffer::kVertexFormatColor) {
        // The list holds colour-only buffers, as SetColorVB keeps it: the colour operations read every
        // entry at that layout's offset, which other layouts do not have.
        pBuffer->Release();
        pBuffer = nullptr;
        Log::WarningF(kLogCategoryLoadSave, "Could not load mesh instance vertex colors (%s.msh)", MeshNameForMessages());
      }
    }
    if (pBuffer && pMesh) {
      if (i >= pMesh->GetSubsetCount()) {
        pBuffer->Release();
        pBuffer = nullptr;
        Log::WarningF(kLogCategoryLoadSave, "Invalid mesh instance vertex colors : discarded (%s.msh)", MeshNameForMessages());
      } else {
        GFXVertexBuffer const* pVB = pMesh->GetSubsetAt(i)->GetVB();
        unsigned int const iWanted = pVB ? pVB->GetVertexCount() : 0;
        if (pBuffer->GetVertexCount() != iWanted) {
          pBuffer->Resize(iWanted);
          Log::WarningF(kLogCategoryLoadSave, "Invalid mesh instance vertex colors : fixed (%s.msh)", MeshNameForMessages());
        }
      }
    }
    // The entry keeps the load's reference; a list that cannot grow lets the buffer go.
    if (aColorVBs.Add(pBuffer) == Array<GFXVertexBuffer*>::kInvalidIndex && pBuffer) pBuffer->Release();
    iFlags |= kFlagHasColorVBs;
  }
  if (bSection) oFile.EndReadSection();
}

void GFXMeshInstance::LoadLightMapVBs(File& oFile, unsigned char iVersion) {
  if (iVersion < 23) return;
  ClearLightMapVBs();
  oFile.BeginReadSection();
  unsigned int const iCount = ReadCount(oFile);
  for (unsigned int i = 0; i < iCount; ++i) {
    unsigned char iMarker = 0;
    oFile >> iMarker;
    GFXVertexBuffer* pBuffer = nullptr;
    if (iMarker == kEntryMarker) {
      if (!GFXVertexBuffer::CreateEmpty(pBuffer) || !pBuffer->Load(oFile) ||
          pBuffer->GetVertexFormat() != GFXVertexBuffer::kVertexFormatT) {
        if (pBuffer) pBuffer->Release();
        pBuffer = nullptr;
        Log::Warning(kLogCategoryLoadSave, "Could not load mesh instance lightmap UVs.");
      }
    }
    if (aLightMapVBs.Add(pBuffer) == Array<GFXVertexBuffer*>::kInvalidIndex && pBuffer) pBuffer->Release();
    iFlags |= kFlagHasLightMapVBs;
  }
  oFile.EndReadSection();
}

bool GFXMeshInstance::Save(File& oFile) {
  // The instance lets go of what its materials do not use, and then holds what its record holds.
  Optimize();
  oFile << iRenderOptions << iOpacity;
  SaveMesh(oFile);
  SaveMaterials(oFile);
  SaveColorVBs(oFile);
  SaveLightMapVBs(oFile);
  return true;
}

void GFXMeshInstance::SaveMesh(File& oFile) {
  oFile.BeginWriteSection();
  oFile << (pMesh && pMesh->IsPersistant() ? pMesh->GetNameForSave() : String());
  oFile.EndWriteSection();
}

namespace {

// Entries past the mesh's subsets are let go before a list is saved.
template <typename T>
void TrimToSubsets(Array<T*>& aList, GFXMesh const* pMesh) {
  if (!pMesh) return;
  while (aList.GetCount() > pMesh->GetSubsetCount()) {
    unsigned int const iLast = aList.GetCount() - 1;
    if (aList[iLast]) aList[iLast]->Release();
    aList.RemoveAt(iLast);
  }
}

// Entries past the subsets let go, then the count and each entry's record. An empty buffer writes no
// record: it is saved as no entry, so that the count stays true.
void SaveBufferList(File& oFile, Array<GFXVertexBuffer*>& aList, GFXMesh const* pMesh, char const* pWarning) {
  TrimToSubsets(aList, pMesh);
  oFile.BeginWriteSection();
  oFile << aList.GetCount();
  for (unsigned int i = 0; i < aList.GetCount(); ++i) {
    if (aList[i] && aList[i]->GetVertexCount() == 0) Log::Warning(kLogCategoryLoadSave, pWarning);
    if (!aList[i] || aList[i]->GetVertexCount() == 0) {
      oFile << static_cast<unsigned char>(0);
      continue;
    }
    oFile << kEntryMarker;
    aList[i]->Save(oFile);
  }
  oFile.EndWriteSection();
}

}  // namespace

void GFXMeshInstance::SaveMaterials(File& oFile) {
  // The shadow counts give back what the materials let go counted.
  for (unsigned int i = pMesh ? pMesh->GetSubsetCount() : aMaterials.GetCount(); i < aMaterials.GetCount(); ++i) {
    if (aMaterials[i]) CountMaterial(aMaterials[i], -1);
  }
  TrimToSubsets(aMaterials, pMesh);
  oFile.BeginWriteSection();
  oFile << aMaterials.GetCount();
  for (unsigned int i = 0; i < aMaterials.GetCount(); ++i) {
    String const sName = aMaterials[i] ? aMaterials[i]->GetNameForSave() : String();
    if (sName.IsEmpty()) {
      oFile << static_cast<unsigned char>(0);
    } else {
      oFile << kEntryMarker << sName;
    }
  }
  oFile.EndWriteSection();
}

void GFXMeshInstance::SaveColorVBs(File& oFile) {
  SaveBufferList(oFile, aColorVBs, pMesh, "Could not save mesh instance vertex colors.");
}

void GFXMeshInstance::SaveLightMapVBs(File& oFile) {
  SaveBufferList(oFile, aLightMapVBs, pMesh, "Could not save mesh instance lightmap UVs.");
}

}  // namespace Veldra::EngineCore
