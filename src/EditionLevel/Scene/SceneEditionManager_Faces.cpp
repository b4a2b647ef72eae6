// Faces of the previewed shape: picking a face copies its three corners into the preview's mesh (or
// takes them out again), and the picked faces can be cut out of the mesh into a mesh of their own.

#include <cmath>

#include "EditionLevel/Scene/SceneEditionManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

// Keeps two records of picked faces: a set of face numbers, and vertex triples in the preview's
// buffer, where only the usable count is live. A toggle resolves a face number to three vertex
// numbers, then appends those vertices or finds them by position and closes the gap. The split
// works on the source mesh itself: it removes the index buffer, so that a face is three
// consecutive vertices, and deals each triangle to one of two new meshes by whether its number is
// in the set. Both depend on the subset recorded by the last mouse pick.
GFXMeshSubset* SubsetOf(Object const* pObject, unsigned int iSubset) {
  ObjectShapeAttributes const* pShape = pObject ? pObject->GetShapeAttributes() : nullptr;
  GFXMesh* pMesh = pShape ? pShape->GetMesh() : nullptr;
  return pMesh && iSubset < pMesh->GetSubsetCount() ? pMesh->GetSubsetAt(iSubset) : nullptr;
}

// The vertex numbers of a face's corners: through the index buffer when the subset has one.
bool FaceCorners(GFXMeshSubset* pSubset, unsigned int iFace, unsigned int (&aCorners)[3]) {
  GFXVertexBuffer* pVB = pSubset->GetVB();
  if (!pVB) return false;
  GFXIndexBuffer* pIB = pSubset->HasIB() ? pSubset->GetIB() : nullptr;
  if (!pIB) {
    // Dividing the count leaves out an incomplete last triangle and keeps iFace * 3 from
    // overflowing: 7 vertices hold faces 0 and 1, and face 2 is refused.
    if (iFace >= pVB->GetVertexCount() / 3) return false;
    for (unsigned int i = 0; i < 3; ++i) aCorners[i] = iFace * 3 + i;
    return true;
  }
  if (iFace >= pIB->GetIndexCount() / 3 || !pIB->Lock(GFXIndexBuffer::kLockModeRead, iFace * 3, 3)) return false;
  // Indices are read relative to the locked range, which starts at the face's first corner.
  for (unsigned int i = 0; i < 3; ++i) aCorners[i] = pIB->GetIndex(i);
  pIB->Unlock();
  // A corner past the vertex buffer refuses the face here, because the caller uses these numbers
  // without testing them again.
  for (unsigned int iCorner : aCorners) {
    if (iCorner >= pVB->GetVertexCount()) return false;
  }
  return true;
}

bool SamePosition(float const* a, float const* b) {
  return std::fabs(a[0] - b[0]) <= 0.000001f && std::fabs(a[1] - b[1]) <= 0.000001f && std::fabs(a[2] - b[2]) <= 0.000001f;
}

}  // namespace

void SceneEditionManager::ToggleObjectFaceSelection(unsigned int iSubset, unsigned int iFace) {
  // The set stores face numbers without their subset, so a toggle is accepted only for the subset
  // the mouse pick recorded.
  if (iSubset != iPickedMeshSubset || !pPreviewObject || !pTemporaryPreviewObject) return;
  GFXMeshSubset* pSource = SubsetOf(pPreviewObject, iSubset);
  GFXMeshSubset* pPreview = SubsetOf(pTemporaryPreviewObject, 0);
  GFXVertexBuffer* pSourceVB = pSource ? pSource->GetVB() : nullptr;
  GFXVertexBuffer* pPreviewVB = pPreview ? pPreview->GetVB() : nullptr;
  unsigned int aCorners[3];
  if (!pSourceVB || !pPreviewVB || !pSourceVB->HasPositionInfos() || !FaceCorners(pSource, iFace, aCorners)) return;
  unsigned int const iUsable = pPreviewVB->GetUsableVertexCount();

  if (aSelectedMeshFaces.Contains(iFace)) {
    float aPositions[3][3];
    if (!pSourceVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) return;
    for (unsigned int i = 0; i < 3; ++i) {
      // The positions are copied out because they are compared after the source buffer is
      // unlocked.
      float const* p = pSourceVB->GetPosition(aCorners[i]);
      aPositions[i][0] = p[0], aPositions[i][1] = p[1], aPositions[i][2] = p[2];
    }
    pSourceVB->Unlock();
    if (iUsable >= 3 && pPreviewVB->HasPositionInfos() && pPreviewVB->Lock(GFXVertexBuffer::kLockModeReadWrite, 0, 0)) {
      for (unsigned int i = 0; i + 3 <= iUsable; ++i) {
        if (!SamePosition(pPreviewVB->GetPosition(i), aPositions[0]) || !SamePosition(pPreviewVB->GetPosition(i + 1), aPositions[1]) ||
            !SamePosition(pPreviewVB->GetPosition(i + 2), aPositions[2])) {
          continue;
        }
        // Closes the gap in ascending order, so each vertex is read before it is overwritten. With
        // 9 usable vertices and a match at 3, vertices 6 to 8 move to 3 to 5 and the usable count
        // becomes 6.
        for (unsigned int j = i; j + 3 < iUsable; ++j) pPreviewVB->Copy(j, j + 3);
        pPreviewVB->SetUsableVertexCount(iUsable - 3);
        break;
      }
      pPreviewVB->Unlock();
    }
    aSelectedMeshFaces.Remove(iFace);
  } else {
    // The preview was sized for the source's first subset; a face of a larger one makes it grow.
    if (iUsable + 3 > pPreviewVB->GetVertexCount() && !pPreviewVB->Resize((iUsable + 3) * 2)) return;
    // Corners go one by one, since indexed corners need not be neighbours, and in face order,
    // which the position search needs to find the triple again.
    for (unsigned int i = 0; i < 3; ++i) pPreviewVB->CopyRange(pSourceVB, aCorners[i], iUsable + i, 1, nullptr);
    pPreviewVB->SetUsableVertexCount(iUsable + 3);
    aSelectedMeshFaces.Add(iFace);
  }
  pTemporaryPreviewObject->Update(true);
}

bool SceneEditionManager::ExplodeMeshFromSelection(GFXMesh*& pFirst, GFXMesh*& pSecond, String const& sFirstName,
                                                   String const& sSecondName) {
  pFirst = pSecond = nullptr;
  GFXMeshSubset* pSource = SubsetOf(pPreviewObject, iPickedMeshSubset);
  Kernel* pKernel = Kernel::GetInstance();
  ResourceFactory* pFactory = pKernel ? pKernel->GetResourceFactory() : nullptr;
  if (aSelectedMeshFaces.IsEmpty() || !pSource || !pSource->GetVB() || !pFactory) return false;
  // From here on face n is read as vertices 3n to 3n + 2. The vertex buffer is fetched again
  // afterwards instead of reusing an earlier pointer.
  pSource->RemoveIB();
  GFXVertexBuffer* pSourceVB = pSource->GetVB();
  unsigned int const iTriangles = pSourceVB->GetVertexCount() / 3;
  unsigned int iSelected = 0;
  for (unsigned int iFace = 0; iFace < iTriangles; ++iFace) {
    if (aSelectedMeshFaces.Contains(iFace)) ++iSelected;
  }
  GFXVertexBuffer* aTargets[2] = {};
  GFXMesh* aMeshes[2] = {};
  String const* aNames[2] = {&sFirstName, &sSecondName};
  unsigned int const aCounts[2] = {(iTriangles - iSelected) * 3, iSelected * 3};
  for (unsigned int m = 0; m < 2; ++m) {
    aMeshes[m] = static_cast<GFXMesh*>(pFactory->CreatePersistantResource(Resource::kTypeMesh, *aNames[m]));
    GFXMeshSubset* pSubset = aMeshes[m] ? aMeshes[m]->CreateSubset() : nullptr;
    if (pSubset && aCounts[m] > 0 &&
        GFXVertexBuffer::Create(pSourceVB->GetVertexFormat(), GFXVertexBuffer::kUsageStatic, aCounts[m], aTargets[m])) {
      pSubset->SetVB(aTargets[m]);
    }
  }
  unsigned int aNext[2] = {0, 0};
  for (unsigned int iFace = 0; iFace < iTriangles; ++iFace) {
    unsigned int const m = aSelectedMeshFaces.Contains(iFace) ? 1 : 0;
    // Each mesh has its own write position. With faces 0 to 3 and only face 1 picked, faces 0, 2
    // and 3 land at vertices 0, 3 and 6 of the first mesh, and face 1 at vertex 0 of the second.
    if (aTargets[m]) aTargets[m]->CopyRange(pSourceVB, iFace * 3, aNext[m], 3, nullptr);
    aNext[m] += 3;
  }
  // Success depends on the picked faces' buffer alone: when every face was picked, the remainder
  // has no vertices and gets no buffer.
  bool const bMade = aTargets[1] != nullptr;
  for (unsigned int m = 0; m < 2; ++m) {
    if (aTargets[m]) aTargets[m]->Release();
    if (aMeshes[m]) aMeshes[m]->Optimize();
  }
  if (GFXMesh* pSourceMesh = pPreviewObject->GetShapeAttributes()->GetMesh()) pSourceMesh->Optimize();
  // The meshes are handed out even when the result is false, so a caller must look at both
  // pointers; after the early return above they are null.
  pFirst = aMeshes[0];
  pSecond = aMeshes[1];
  return bMade;
}

}  // namespace Veldra::EngineCore
