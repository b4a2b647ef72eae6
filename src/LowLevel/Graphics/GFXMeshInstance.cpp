#include "LowLevel/Graphics/GFXMeshInstance.h"

#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

GFXMeshInstance::~GFXMeshInstance() {
  ClearColorVBs();
  ClearMaterials();
  SetMesh(nullptr);
}

void GFXMeshInstance::SetMesh(GFXMesh* pNewMesh) { RefCounter::SetHeld(pMesh, pNewMesh); }

void GFXMeshInstance::SetMaterial(unsigned int iIndex, GFXMaterial* pMaterial) {
  while (aMaterials.GetCount() <= iIndex) {
    if (aMaterials.Add(nullptr) == Array<GFXMaterial*>::kInvalidIndex) return;
  }
  RefCounter::SetHeld(aMaterials[iIndex], pMaterial);
}

GFXMaterial* GFXMeshInstance::GetMaterial(unsigned int iIndex) const {
  return iIndex < aMaterials.GetCount() ? aMaterials[iIndex] : nullptr;
}

void GFXMeshInstance::ClearMaterials() {
  for (unsigned int i = 0; i < aMaterials.GetCount(); ++i) {
    RefCounter::SetHeld(aMaterials[i], static_cast<GFXMaterial*>(nullptr));
  }
  aMaterials.RemoveAll(true);
}

void GFXMeshInstance::SetColorVB(unsigned int iIndex, GFXVertexBuffer* pBuffer) {
  if (pBuffer && pBuffer->GetVertexFormat() != GFXVertexBuffer::kVertexFormatColor) return;
  while (aColorVBs.GetCount() <= iIndex) {
    if (aColorVBs.Add(nullptr) == Array<GFXVertexBuffer*>::kInvalidIndex) return;
  }
  RefCounter::SetHeld(aColorVBs[iIndex], pBuffer);
  if (pBuffer) {
    iFlags |= kFlagHasColorVBs;
    return;
  }
  for (unsigned int i = 0; i < aColorVBs.GetCount(); ++i) {
    if (aColorVBs[i]) return;
  }
  ClearColorVBs();
}

GFXVertexBuffer* GFXMeshInstance::GetColorVB(unsigned int iIndex) const {
  return HasColorVBs() && iIndex < aColorVBs.GetCount() ? aColorVBs[iIndex] : nullptr;
}

void GFXMeshInstance::ClearColorVBs() {
  for (unsigned int i = 0; i < aColorVBs.GetCount(); ++i) {
    RefCounter::SetHeld(aColorVBs[i], static_cast<GFXVertexBuffer*>(nullptr));
  }
  aColorVBs.RemoveAll(true);
  iFlags &= ~kFlagHasColorVBs;
}

bool GFXMeshInstance::Copy(GFXMeshInstance const* pOther) {
  if (!pOther) return false;
  if (pOther == this) return true;
  SetMesh(pOther->pMesh);
  ClearMaterials();
  for (unsigned int i = 0; i < pOther->aMaterials.GetCount(); ++i) SetMaterial(i, pOther->aMaterials[i]);
  ClearColorVBs();
  for (unsigned int i = 0; i < pOther->aColorVBs.GetCount(); ++i) SetColorVB(i, pOther->aColorVBs[i]);
  return true;
}

}  // namespace Veldra::EngineCore
