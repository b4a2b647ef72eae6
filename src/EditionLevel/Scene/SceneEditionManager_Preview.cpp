// The selection filter and the face preview: entering the mesh-face filter shows the first selected
// shape through a temporary copy whose own mesh will hold the faces picked on it.

#include "EditionLevel/Scene/SceneEditionManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

void SceneEditionManager::SetSelectionFilter(SelectionFilter eFilter) {
  if (eFilter == eSelectionFilter) return;
  if (eSelectionFilter == kSelectionFilterMeshFaces && pTemporaryPreviewObject) {
    aSelectedMeshFaces.RemoveAll();
    pPreviewObject = nullptr;
  }
  eSelectionFilter = eFilter;
  if (eFilter == kSelectionFilterMeshFaces) {
    SetTemporaryPreviewObject(GetFirstSelectedObject(Object::kTypeShape, false));
  } else {
    ClearObjectSelection(false);
  }
  ClearNavigationNodeSelection();
}

Object* SceneEditionManager::GetTemporaryPreviewObject() const { return pPreviewObject ? pTemporaryPreviewObject : nullptr; }

void SceneEditionManager::SetTemporaryPreviewObject(Object* pObject) {
  if (!pObject) {
    if (pTemporaryPreviewObject) {
      aSelectedMeshFaces.RemoveAll();
      pPreviewObject = nullptr;
    }
    return;
  }
  if (!(pObject->GetType() & Object::kTypeShape) || pObject == pPreviewObject) return;
  aSelectedMeshFaces.RemoveAll();
  pPreviewObject = pObject;
  Kernel* pKernel = Kernel::GetInstance();
  if (!pTemporaryPreviewObject && pKernel && pKernel->GetObjectFactory()) {
    pTemporaryPreviewObject = pKernel->GetObjectFactory()->CreateObject(pObject->GetType(), 0);
  }
  if (!pTemporaryPreviewObject) return;
  pTemporaryPreviewObject->Copy(pObject, false);
  // The preview's own mesh: one subset, empty, with room for as many vertices as the source's first
  // subset (it grows when faces of a larger subset are picked).
  ObjectShapeAttributes* pSource = pObject->GetShapeAttributes();
  ObjectShapeAttributes* pPreview = pTemporaryPreviewObject->GetShapeAttributes();
  GFXMesh const* pSourceMesh = pSource ? pSource->GetMesh() : nullptr;
  GFXVertexBuffer const* pSourceVB =
      pSourceMesh && pSourceMesh->GetSubsetCount() > 0 ? pSourceMesh->GetSubsetAt(0)->GetVB() : nullptr;
  ResourceFactory* pFactory = pKernel ? pKernel->GetResourceFactory() : nullptr;
  if (!pPreview || !pSourceVB || !pFactory) return;
  auto* pMesh = static_cast<GFXMesh*>(pFactory->CreateTemporaryResource(Resource::kTypeMesh));
  if (!pMesh) return;
  GFXVertexBuffer* pVB = nullptr;
  GFXMeshSubset* pSubset = pMesh->CreateSubset();
  if (pSubset && GFXVertexBuffer::Create(pSourceVB->GetVertexFormat(), GFXVertexBuffer::kUsageDynamic,
                                         pSourceVB->GetVertexCount(), pVB)) {
    pVB->SetUsableVertexCount(0);
    pSubset->SetVB(pVB);
  }
  if (pVB) pVB->Release();
  pPreview->CreateMeshInstance(pMesh);
  pMesh->Release();
}

}  // namespace Veldra::EngineCore
