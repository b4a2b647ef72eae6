// The terrain's static collision meshes: a collider terrain's chunks take part in the physics as
// body-less triangle meshes built from their height samples, one per chunk, placed at the chunk
// object's translation, and rays are cast against them.
//
// A chunk of N samples per side and width w gets vertices on whole coordinates spaced
// s = floor(w / (N - 1)) from -((N - 1) div 2) s, relative to its position; fewer than two samples
// make no triangle and no mesh.

#include <ode/ode.h>

#include <cmath>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneDynamicsManager.h"
#include "HighLevel/Terrain/Terrain.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

void SceneDynamicsManager::CreateTerrainStaticGeom(unsigned int iChunk) {
  Terrain* pTerrain = pScene ? pScene->GetTerrain() : nullptr;
  if (!pSpace || !pTerrain || !pTerrain->IsCollider() || iChunk >= pTerrain->GetChunkCount()) return;
  RemoveTerrainStaticGeom(iChunk);
  Thread::MutexLock oLock(oTerrainStaticGeomLock);
  TerrainChunk const& oChunk = pTerrain->GetChunkAt(iChunk);
  TerrainGeometryMap const& oMap = oChunk.GetGeometryMap();
  unsigned int const n = oMap.GetSize();
  // Below two samples a side there is no cell to make triangles of (and the spacing divides by 0).
  if (n < 2) return;
  float const fWidth = oChunk.GetBoundingBox().GetSizeX();
  float const fSpacing = std::floor(fWidth / float(n - 1));
  Object const* pObject = oChunk.GetObject();
  Vector3 const vPosition = pObject ? pObject->GetTransform().GetTranslation(Transform::kSpaceGlobal) : Vector3(0.0f);
  // A chunk read from a file may be of any size or place: what is not finite would spread through the world.
  if (!std::isfinite(fSpacing) || !std::isfinite(vPosition.x) || !std::isfinite(vPosition.y) || !std::isfinite(vPosition.z)) {
    return;
  }
  float const fStart = -float((n - 1) / 2) * fSpacing;
  ODEStaticGeom* pRecord = nullptr;
  if (!NewObject(pRecord)) return;
  pRecord->pObject = nullptr;
  pRecord->pGeom = nullptr;
  pRecord->pMeshData = nullptr;
  pRecord->iIndex = iChunk;
  if (!pRecord->aVertices.Reserve(n * n) || !pRecord->aIndices.Reserve(6 * (n - 1) * (n - 1))) {
    DestroyStaticGeom(pRecord);
    return;
  }
  for (unsigned int i = 0; i < n; ++i) {
    for (unsigned int j = 0; j < n; ++j) {
      float h = oMap.GetHeight(static_cast<unsigned char>(i), static_cast<unsigned char>(j));
      if (!std::isfinite(h)) h = 0.0f;
      pRecord->aVertices.Add(Vector3(std::trunc(fStart + float(j) * fSpacing), h, std::trunc(fStart + float(i) * fSpacing)));
    }
  }
  for (unsigned int a = 0; a + 1 < n; ++a) {
    for (unsigned int b = 0; b + 1 < n; ++b) {
      unsigned int const p = b * n + a, q = (b + 1) * n + a;
      unsigned int const aTriangles[6] = {p, q + 1, p + 1, q + 1, p, q};
      for (unsigned int t : aTriangles) pRecord->aIndices.Add(t);
    }
  }
  pRecord->pMeshData = pRecord->aIndices.IsEmpty() ? nullptr : dGeomTriMeshDataCreate();
  if (!pRecord->pMeshData || !oTerrainStaticGeoms.Add(iChunk, pRecord)) {
    DestroyStaticGeom(pRecord);
    return;
  }
  dGeomTriMeshDataBuildSingle(pRecord->pMeshData, pRecord->aVertices.GetData(), sizeof(Vector3),
                              static_cast<int>(pRecord->aVertices.GetCount()), pRecord->aIndices.GetData(),
                              static_cast<int>(pRecord->aIndices.GetCount()), 3 * sizeof(unsigned int));
  pRecord->pGeom = dCreateTriMesh(pSpace, pRecord->pMeshData, nullptr, nullptr, nullptr);
  dGeomSetPosition(pRecord->pGeom, vPosition.x, vPosition.y, vPosition.z);
}

void SceneDynamicsManager::ODERebuildSceneStaticGeom() {
  Terrain* pTerrain = pScene ? pScene->GetTerrain() : nullptr;
  if (!pWorld || !pSpace || !pTerrain) return;
  for (unsigned int i = 0; i < pTerrain->GetChunkCount(); ++i) CreateTerrainStaticGeom(i);
}

unsigned int SceneDynamicsManager::GetTerrainStaticGeomCount() const { return oTerrainStaticGeoms.GetCount(); }

bool SceneDynamicsManager::GetTerrainStaticGeomVertices(unsigned int iChunk, Array<Vector3>& aVertices) const {
  ODEStaticGeom* const* ppRecord = oTerrainStaticGeoms.Get(iChunk);
  if (!ppRecord) return false;
  aVertices.RemoveAll();
  for (unsigned int i = 0; i < (*ppRecord)->aVertices.GetCount(); ++i) aVertices.Add((*ppRecord)->aVertices[i]);
  return true;
}

}  // namespace Veldra::EngineCore
