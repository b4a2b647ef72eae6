// Terrain editing overlays: the selected chunks, the roads of the selected road layers and the
// selected road points.

#include "EditionLevel/Rendering/RendererEditionManager.h"
#include "EditionLevel/Scene/SceneEditionManager.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Terrain/Terrain.h"
#include "HighLevel/Terrain/TerrainLayer.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Curve3.h"

namespace Veldra::EngineCore {

namespace {

// The side of a segment: horizontal, across its direction; none for a segment too short to have one.
Vector3 SideOf(Vector3 const& a, Vector3 const& b) {
  Vector3 d = b - a;
  if (d.Length() < 1e-5f) return Vector3(0.0f, 0.0f, 0.0f);
  d.Normalize();
  return Vector3(d.z, 0.0f, -d.x);
}

}  // namespace

bool RendererEditionManager::DrawTerrainGizmos(Scene* pDrawScene) {
  Terrain* pTerrain = pDrawScene->GetTerrain();
  SceneEditionManager const* pEdition = pDrawScene->GetEditionManager();
  if (!pTerrain || !pEdition) return false;
  for (unsigned int i = 0; i < pEdition->GetSelectedTerrainChunkCount(); ++i) {
    unsigned int const iChunk = pEdition->GetSelectedTerrainChunkAt(i);
    if (iChunk >= pTerrain->GetChunkCount()) continue;
    Box const& b = pTerrain->GetChunkBoundingBoxAt(iChunk);
    QueryDraw3DAABoxCorners(b.GetMin(), b.GetMax(), GFXColor(0x218851FFu));
  }
  DrawTerrainRoads(*pTerrain, *pEdition);
  return true;
}

bool RendererEditionManager::DrawTerrainRoads(Terrain const& oTerrain, SceneEditionManager const& oEdition) {
  for (unsigned int l = 0; l < oEdition.GetSelectedTerrainRoadLayerCount(); ++l) {
    unsigned int const iLayer = oEdition.GetSelectedTerrainRoadLayerAt(l);
    if (iLayer >= oTerrain.GetRoadLayerCount()) continue;
    TerrainRoadLayer const& oLayer = oTerrain.GetRoadLayerAt(iLayer);
    float const w = oLayer.fInnerWidth;
    for (unsigned int r = 0; r < oLayer.aCurves.GetCount(); ++r) {
      Curve3 const& C = oLayer.aCurves[r];
      unsigned int const c = C.GetPointCount();
      unsigned int const N = c < 2 ? 0 : 8 * (c - 1);
      float const fN = static_cast<float>(N);
      for (unsigned int i = 1; i <= N; ++i) {
        Vector3 const a = C.Evaluate(float(i - 1) / fN);
        Vector3 const b = C.Evaluate(float(i) / fN);
        Vector3 const oSideA = SideOf(a, b);
        Vector3 const oSideB = i < N ? SideOf(b, C.Evaluate(float(i + 1) / fN)) : oSideA;
        QueryDraw3DLine(a - oSideA * w, a + oSideA * w, GFXColor(0x8080807Fu));
        QueryDraw3DLine(a - oSideA * w, b - oSideB * w, GFXColor(0x808022FFu));
        QueryDraw3DLine(a + oSideA * w, b + oSideB * w, GFXColor(0x808022FFu));
      }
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
    SceneEditionManager::DecodeTerrainRoadPoint(oEdition.GetSelectedTerrainRoadPointAt(i), iLayer, iRoad, iPoint);
    if (iLayer >= oTerrain.GetRoadLayerCount()) continue;
    TerrainRoadLayer const& oLayer = oTerrain.GetRoadLayerAt(iLayer);
    if (iRoad >= oLayer.aCurves.GetCount() || iPoint >= oLayer.aCurves[iRoad].GetPointCount()) continue;
    QueryDraw3DSphere(oLayer.aCurves[iRoad].GetPointAt(iPoint), 0.2f, GFXColor(0x800000FFu));
  }
  return true;
}

}  // namespace Veldra::EngineCore
