// Terrain editing overlays: the selected chunks, the masks of the selected material layers over them,
// the roads of the selected road layers and the selected road points.

#include "EditionLevel/Rendering/RendererEditionManager.h"
#include "EditionLevel/Scene/SceneEditionManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Terrain/Terrain.h"
#include "HighLevel/Terrain/TerrainLayer.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Curve3.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

// The side of a segment: horizontal, across its direction; none for a segment too short to have one.
Vector3 SideOf(Vector3 const& a, Vector3 const& b) {
  Vector3 d = b - a;
  // Normalizing a near-zero vector would divide by almost nothing. With a zero side both road
  // edges fall on the curve itself.
  if (d.Length() < 1e-5f) return Vector3(0.0f, 0.0f, 0.0f);
  d.Normalize();
  // The dot product with d is d.x * d.z - d.z * d.x, which is zero, so the result lies across the
  // segment. Direction (1, 0, 0) gives (0, 0, -1).
  return Vector3(d.z, 0.0f, -d.x);
}

}  // namespace

// Chunk corners and roads become draw queries, shown when the queue is processed, while the mask
// preview draws chunk geometry at once. The result is false when the scene has no terrain or no
// edition manager, and true otherwise, even with nothing selected.
bool RendererEditionManager::DrawTerrainGizmos(Scene* pDrawScene) {
  Terrain* pTerrain = pDrawScene->GetTerrain();
  SceneEditionManager const* pEdition = pDrawScene->GetEditionManager();
  if (!pTerrain || !pEdition) return false;
  for (unsigned int i = 0; i < pEdition->GetSelectedTerrainChunkCount(); ++i) {
    unsigned int const iChunk = pEdition->GetSelectedTerrainChunkAt(i);
    // The selection stores bare indices, which are checked against the terrain before use here and
    // in the methods below.
    if (iChunk >= pTerrain->GetChunkCount()) continue;
    Box const& b = pTerrain->GetChunkBoundingBoxAt(iChunk);
    QueryDraw3DAABoxCorners(b.GetMin(), b.GetMax(), GFXColor(0x218851FFu));
  }
  if (pEdition->GetPaintMode() == 4) DrawTerrainMaskPreview(*pTerrain, *pEdition);
  DrawTerrainRoads(*pTerrain, *pEdition);
  return true;
}

// Writes a layer's mask into the vertex colours of one chunk. The buffer is expected to hold the
// chunk's vertices row by row, iChunkSize + 1 to a row.
void RendererEditionManager::FillMaskColors(TerrainMaskMap const& oMask, unsigned int iChunkSize,
                                            GFXVertexBuffer* pBuffer) {
  // k is the number of mask values per chunk cell along one side: 8 cells with 4, 16 with 2 and 32
  // with 1 all make a mask of side 32. Another chunk size gives 0 and leaves the buffer untouched.
  unsigned int const k = iChunkSize == 8 ? 4 : (iChunkSize == 16 ? 2 : (iChunkSize == 32 ? 1 : 0));
  if (!k || !pBuffer) return;
  // An empty mask reads 255 everywhere, over the side a full mask of the chunk has.
  unsigned int const m = oMask.IsEmpty() ? iChunkSize * k : oMask.GetSize();
  unsigned int const iCount = pBuffer->GetVertexCount();
  if (!pBuffer->Lock(GFXVertexBuffer::kLockModeWrite, 0, iCount)) return;
  for (unsigned int y = 0; y < m; ++y) {
    for (unsigned int x = 0; x < m; ++x) {
      // With 16 cells, k is 2 and a row has 17 vertices: mask position (5, 3) goes to vertex 1 *
      // 17 + 2 = 19. Positions (4, 2), (5, 2) and (4, 3) go there too, and the last one written
      // stays.
      unsigned int const iVertex = (y / k) * (iChunkSize + 1) + x / k;
      if (iVertex >= iCount) continue;
      unsigned int const g = oMask.GetValue(static_cast<unsigned char>(x), static_cast<unsigned char>(y)) / 2u;
      // The multiplication copies g into all four channels: a mask value of 255 is halved to 127
      // and becomes 0x7F7F7F7F. As g fits in one byte, nothing carries into the next channel.
      pBuffer->SetColorRGBA(iVertex, GFXColor(g * 0x01010101u));
    }
  }
  pBuffer->Unlock();
}

// Draws each selected chunk once per selected material layer that has a mask for it. Every draw in
// one call takes its own colour buffer from aColorVertexBuffers, so filling one does not alter the
// colours of an earlier draw. The buffers stay in the array and are filled again on the next call.
bool RendererEditionManager::DrawTerrainMaskPreview(Terrain const& oTerrain, SceneEditionManager const& oEdition) {
  GFXDevice* pDevice = pRenderer->GetDevice();
  Object* pCamera = pScene->GetActiveCamera();
  SetDepthTestNoWrite();
  pDevice->RemoveAllLights();
  pDevice->RemoveAllSkinMatrices();
  unsigned int iNext = 0;
  for (unsigned int l = 0; l < oEdition.GetSelectedTerrainMaterialLayerCount(); ++l) {
    unsigned int const iLayer = oEdition.GetSelectedTerrainMaterialLayerAt(l);
    if (iLayer >= oTerrain.GetMaterialLayerCount()) continue;
    TerrainMaterialLayer const& oLayer = oTerrain.GetMaterialLayerAt(iLayer);
    for (unsigned int c = 0; c < oEdition.GetSelectedTerrainChunkCount(); ++c) {
      unsigned int const iChunk = oEdition.GetSelectedTerrainChunkAt(c);
      if (iChunk >= oTerrain.GetChunkCount()) continue;
      TerrainMaskMap const* pMask = oLayer.oInfluence.oMaskMaps.Get(iChunk);
      Object* pObject = oTerrain.GetChunkObjectAt(iChunk);
      // A missing link anywhere from the object to its mesh passes null down the chain, and the
      // pair is skipped below.
      ObjectShapeAttributes const* pShape = pObject ? pObject->GetShapeAttributes() : nullptr;
      GFXMeshInstance const* pInstance = pShape ? pShape->GetMeshInstance() : nullptr;
      GFXMesh const* pMesh = pInstance ? pInstance->GetMesh() : nullptr;
      GFXVertexBuffer const* pGeometry =
          pMesh && pMesh->GetSubsetCount() ? pMesh->GetSubsetAt(0)->GetVB() : nullptr;
      if (!pMask || !pGeometry) continue;
      // iNext moves up by one after a draw, so it is at most the buffer count and a single new
      // buffer is enough here. After a failure it stays put, and the next pair tries the same
      // slot.
      if (iNext >= aColorVertexBuffers.GetCount()) {
        GFXVertexBuffer* pBuffer = nullptr;
        if (!GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatColor, GFXVertexBuffer::kUsageDynamic,
                                     pGeometry->GetVertexCount(), pBuffer) ||
            aColorVertexBuffers.Add(pBuffer) == Array<GFXVertexBuffer*>::kInvalidIndex) {
          // A buffer that was created but could not be stored has no other owner, so it is
          // released here.
          if (pBuffer) pBuffer->Release();
          Log::Warning(kLogCategoryRendering, "Not enougth memory to allocate vertex buffer");
          continue;
        }
      }
      GFXVertexBuffer* pBuffer = aColorVertexBuffers[iNext];
      FillMaskColors(*pMask, oTerrain.GetChunkSize(), pBuffer);
      pRenderer->DrawShapeObjectGeometry(pCamera, pObject, GFXColor(0x000000C0u), false, true, false, false, false, 1.0f,
                                         pBuffer);
      ++iNext;
    }
  }
  return true;
}

// Queues the road outlines, the straight lines between control points, the curves and the point
// markers of the selected road layers, then larger markers for the selected points.
bool RendererEditionManager::DrawTerrainRoads(Terrain const& oTerrain, SceneEditionManager const& oEdition) {
  for (unsigned int l = 0; l < oEdition.GetSelectedTerrainRoadLayerCount(); ++l) {
    unsigned int const iLayer = oEdition.GetSelectedTerrainRoadLayerAt(l);
    if (iLayer >= oTerrain.GetRoadLayerCount()) continue;
    TerrainRoadLayer const& oLayer = oTerrain.GetRoadLayerAt(iLayer);
    // The offset is applied to both sides of the curve, so the two edges lie up to twice this
    // value apart.
    float const w = oLayer.fInnerWidth;
    for (unsigned int r = 0; r < oLayer.aCurves.GetCount(); ++r) {
      Curve3 const& C = oLayer.aCurves[r];
      unsigned int const c = C.GetPointCount();
      // Eight steps per span between control points: 3 points give 16 steps. Fewer than two points
      // give 0, and the loops that divide by fN then never run.
      unsigned int const N = c < 2 ? 0 : 8 * (c - 1);
      float const fN = static_cast<float>(N);
      for (unsigned int i = 1; i <= N; ++i) {
        Vector3 const a = C.Evaluate(float(i - 1) / fN);
        Vector3 const b = C.Evaluate(float(i) / fN);
        Vector3 const oSideA = SideOf(a, b);
        // The side at b is that of the following segment, which is the side the next step uses at
        // its start, so the edge lines join without gaps. The last segment has no follower and
        // keeps its own side.
        Vector3 const oSideB = i < N ? SideOf(b, C.Evaluate(float(i + 1) / fN)) : oSideA;
        QueryDraw3DLine(a - oSideA * w, a + oSideA * w, GFXColor(0x8080807Fu));
        QueryDraw3DLine(a - oSideA * w, b - oSideB * w, GFXColor(0x808022FFu));
        QueryDraw3DLine(a + oSideA * w, b + oSideB * w, GFXColor(0x808022FFu));
      }
      // Written as p + 1 < c because c - 1 would wrap to a huge unsigned number for a curve
      // without points.
      for (unsigned int p = 0; p + 1 < c; ++p) {
        QueryDraw3DLine(C.GetPointAt(p), C.GetPointAt(p + 1), GFXColor(0x802280FFu));
      }
      for (unsigned int i = 1; i <= N; ++i) {
        QueryDraw3DLine(C.Evaluate(float(i - 1) / fN), C.Evaluate(float(i) / fN), GFXColor(0x228080FFu));
      }
      for (unsigned int p = 0; p < c; ++p) QueryDraw3DSphere(C.GetPointAt(p), 0.05f, GFXColor(0x8022807Fu));
    }
  }
  for (unsigned int i = 0; i < oEdition.GetSelectedTerrainRoadPointCount(); ++i) {
    unsigned int iLayer, iRoad, iPoint;
    // A selected road point is one packed value holding the layer, the road and the point. The
    // three indices are checked in that order, since each one is needed to reach the next.
    SceneEditionManager::DecodeTerrainRoadPoint(oEdition.GetSelectedTerrainRoadPointAt(i), iLayer, iRoad, iPoint);
    if (iLayer >= oTerrain.GetRoadLayerCount()) continue;
    TerrainRoadLayer const& oLayer = oTerrain.GetRoadLayerAt(iLayer);
    if (iRoad >= oLayer.aCurves.GetCount() || iPoint >= oLayer.aCurves[iRoad].GetPointCount()) continue;
    // The radius of 0.2 encloses the 0.05 marker that an ordinary control point gets.
    QueryDraw3DSphere(oLayer.aCurves[iRoad].GetPointAt(iPoint), 0.2f, GFXColor(0x800000FFu));
  }
  return true;
}

}  // namespace Veldra::EngineCore
