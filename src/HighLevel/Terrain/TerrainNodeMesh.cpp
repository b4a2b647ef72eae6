// A chunk tree node's mesh: n x n cells (n the terrain's chunk size) over the node's box, heights
// and normals from the nearest geometry-map vertex, and a skirt 10 units deep (never below the
// terrain box) hanging from each edge so that neighbours drawn at other levels show no cracks.
// Vertex (zi, xi) lies at index zi + xi x (n + 1); the skirts follow the grid, one edge after the
// other (zi = 0, zi = n, xi = 0, xi = n). Sizes whose vertices 16-bit indices cannot reach get 32-bit
// indices.

#include <cmath>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Terrain/Terrain.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

void FillVertices(TerrainChunkTree const& oTree, GFXVertexBuffer& oVB, unsigned int n, float fStep, float fStart,
                  Vector3 const& T, float fFloor) {
  unsigned int const g = n + 1;
  float const fInv = 1.0f / float(n);
  for (unsigned int zi = 0; zi <= n; ++zi) {
    for (unsigned int xi = 0; xi <= n; ++xi) {
      float const x = fStart + float(xi) * fStep, z = fStart + float(zi) * fStep;
      float const h = oTree.GetVertexHeight(T.x + x, T.z + z, false);
      Vector3 const vNormal = oTree.GetVertexNormal(T.x + x, T.z + z, false);
      unsigned int const v = zi + xi * g;
      oVB.SetPosition(v, x, h, z);
      oVB.SetNormal(v, vNormal.x, vNormal.y, vNormal.z);
      oVB.SetTexCoord(v, 0, float(zi) * fInv, float(xi) * fInv);
    }
  }
  // Skirt k copies edge vertex e to g^2 + k g + i, lowered.
  auto Skirt = [&](unsigned int k, unsigned int i, unsigned int e) {
    unsigned int const s = g * g + k * g + i;
    float const* p = oVB.GetPosition(e);
    float const h = p[1] - 10.0f > fFloor ? p[1] - 10.0f : fFloor;
    oVB.SetPosition(s, p[0], h, p[2]);
    oVB.SetNormal(s, oVB.GetNormal(e));
    oVB.SetTexCoord(s, 0, oVB.GetTexCoord(e, 0));
  };
  for (unsigned int i = 0; i <= n; ++i) {
    Skirt(0, i, i * g);          // zi = 0
    Skirt(1, i, n + i * g);      // zi = n
    Skirt(2, i, i);              // xi = 0
    Skirt(3, i, i + n * g);      // xi = n
  }
}

void FillIndices(GFXIndexBuffer& oIB, unsigned int n) {
  unsigned int const g = n + 1, gg = g * g;
  unsigned int w = 0;
  auto Put = [&](unsigned int a, unsigned int b, unsigned int c, unsigned int d, unsigned int e, unsigned int f) {
    for (unsigned int v : {a, b, c, d, e, f}) oIB.SetIndex(w++, v);
  };
  for (unsigned int zi = 0; zi < n; ++zi) {
    for (unsigned int xi = 0; xi < n; ++xi) {
      unsigned int const q = zi + xi * g;
      Put(q, q + 1, q + g + 1, q + g + 1, q + g, q);
    }
  }
  for (unsigned int i = 0; i < n; ++i) {
    unsigned int const a = i * g, b = (i + 1) * g, s0 = gg + i, s1 = s0 + 1;
    Put(a, s1, s0, s1, a, b);
  }
  for (unsigned int i = 0; i < n; ++i) {
    unsigned int const a = n + i * g, b = n + (i + 1) * g, s0 = gg + g + i, s1 = s0 + 1;
    Put(a, s0, s1, s1, b, a);
  }
  for (unsigned int i = 0; i < n; ++i) {
    unsigned int const a = i, b = i + 1, s0 = gg + 2 * g + i, s1 = s0 + 1;
    Put(a, s0, s1, s1, b, a);
  }
  for (unsigned int i = 0; i < n; ++i) {
    unsigned int const a = i + n * g, b = i + 1 + n * g, s0 = gg + 3 * g + i, s1 = s0 + 1;
    Put(a, s1, s0, b, s1, a);
  }
}

}  // namespace

bool TerrainChunkTree::BuildNodeMesh(unsigned int iNode) {
  Node& oNode = *aNodes[iNode];
  oNode.iFlags &= ~kNodeFlagMeshToBuild;
  // A chunk size of 0 has no cells to divide the box into: no mesh.
  unsigned int const n = pTerrain ? pTerrain->GetChunkSize() : 0;
  Kernel* pKernel = Kernel::GetInstance();
  ResourceFactory* pFactory = pKernel ? pKernel->GetResourceFactory() : nullptr;
  if (n == 0 || !pFactory) return true;
  if (!pNodeMaterial) {
    pNodeMaterial = static_cast<GFXMaterial*>(pFactory->CreateTemporaryResource(Resource::kTypeMaterial));
    if (pNodeMaterial) {
      pNodeMaterial->SetDynLightingShadowCaster(true);
      pNodeMaterial->SetDynLightingShadowReceiver(true);
      pNodeMaterial->SetPreLightingReceiver(true);
      pNodeMaterial->SetPreLightingType(GFXMaterial::kPreLightingTypeLightmap);
    }
  }
  auto* pMesh = static_cast<GFXMesh*>(pFactory->CreateTemporaryResource(Resource::kTypeMesh));
  GFXMeshSubset* pSubset = pMesh ? pMesh->CreateSubset() : nullptr;
  if (!pSubset) {
    if (pMesh) pMesh->Release();
    return true;
  }
  unsigned int const g = n + 1;
  unsigned int const iVertexCount = g * g + 4 * g;
  unsigned int const iIndexCount = 6 * n * (n + 4);
  float const fStep = std::floor(std::fabs(oNode.oBox.GetSizeX()) / float(n));
  float const fStart = -float(n / 2) * fStep;
  Vector3 const T = oNode.pObject ? oNode.pObject->GetTransform().GetTranslation(Transform::kSpaceGlobal) : Vector3(0.0f);
  GFXVertexBuffer* pVB = nullptr;
  GFXIndexBuffer* pIB = nullptr;
  unsigned char const iIndexSize = iVertexCount > 65536 ? 4 : 2;
  if (GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, iVertexCount, pVB) &&
      GFXIndexBuffer::Create(iIndexSize, 0, iIndexCount, pIB) && pVB->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0) &&
      pIB->Lock(GFXIndexBuffer::kLockModeWrite, 0, 0)) {
    FillVertices(*this, *pVB, n, fStep, fStart, T, oTerrainBox.GetMin().y);
    FillIndices(*pIB, n);
    pIB->Unlock();
    pVB->Unlock();
    pSubset->SetVB(pVB);
    pSubset->SetIB(pIB);
    pMesh->ComputeBoundingVolumes();
    ObjectShapeAttributes* pShape = oNode.pObject ? oNode.pObject->GetShapeAttributes() : nullptr;
    if (pShape) {
      if (pShape->GetMeshInstance()) {
        pShape->GetMeshInstance()->SetMesh(pMesh);
      } else {
        pShape->CreateMeshInstance(pMesh);
      }
      if (GFXMeshInstance* pInstance = pShape->GetMeshInstance()) {
        pInstance->SetMaterial(0, pNodeMaterial);
        pInstance->SetRenderOption(1, true);
      }
      oNode.pObject->Update(true);
    }
  }
  if (pVB) pVB->Release();
  if (pIB) pIB->Release();
  pMesh->Release();
  return true;
}

void TerrainChunkTree::DestroyNodeMesh(unsigned int iNode) {
  Node& oNode = *aNodes[iNode];
  ObjectShapeAttributes* pShape = oNode.pObject ? oNode.pObject->GetShapeAttributes() : nullptr;
  GFXMeshInstance* pInstance = pShape ? pShape->GetMeshInstance() : nullptr;
  // Setting the mesh sets the instance's skinning data up again.
  if (pInstance && pInstance->GetMesh()) pInstance->SetMesh(nullptr);
  oNode.iFlags |= kNodeFlagMeshToBuild;
}

void TerrainChunkTree::EditionNeedsChunkMeshToBeLoaded(unsigned int iChunk, bool bNeeded) {
  for (unsigned int i = 0; i < aNodes.GetCount(); ++i) {
    if (aNodes[i]->iChunk != static_cast<int>(iChunk)) continue;
    if (bNeeded) {
      BuildNodeMesh(i);
    } else {
      DestroyNodeMesh(i);
    }
    return;
  }
}

}  // namespace Veldra::EngineCore
