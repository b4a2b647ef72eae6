// The terrain and navigation selections: chunks, modifiers, vegetation, material and road layers by
// index, road control points by code, and the navigation nodes' own selected flags.

#include <algorithm>

#include "EditionLevel/Scene/SceneEditionManager.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneNavigationManager.h"
#include "HighLevel/Terrain/Terrain.h"
#include "LowLevel/Core/Curve3.h"

namespace Veldra::EngineCore {

void SceneEditionManager::SetIndexSelected(Array<unsigned int>& aList, unsigned int i, bool bSelected) {
  if (bSelected) {
    aList.AddIfNotPresent(i);
  } else {
    aList.Remove(i);
  }
}

// Appending skips the search for an existing entry that SetIndexSelected makes, so it suits a
// caller that knows the chunk is not listed yet. When deselecting, bAppend has no effect.
void SceneEditionManager::SetTerrainChunkSelected(unsigned int iChunk, bool bSelected, bool bAppend) {
  if (bSelected && bAppend) {
    aSelectedTerrainChunks.Add(iChunk);
  } else {
    SetIndexSelected(aSelectedTerrainChunks, iChunk, bSelected);
  }
}

// Remove reports whether it found the index, so one call both tests and deselects; only a chunk
// that was not listed gets added.
void SceneEditionManager::ToggleTerrainChunkSelection(unsigned int iChunk) {
  if (!aSelectedTerrainChunks.Remove(iChunk)) aSelectedTerrainChunks.Add(iChunk);
}

// Without a scene, a terrain or a chunk containing the point the answer is false, so iChunk is
// looked up in the selection only after GetContainingChunk has accepted it.
bool SceneEditionManager::IsPointInASelectedTerrainChunk(Vector3 const& oPoint) const {
  Terrain const* pTerrain = pScene ? pScene->GetTerrain() : nullptr;
  unsigned int iChunk = 0;
  if (!pTerrain || !pTerrain->GetContainingChunk(iChunk, oPoint, true)) return false;
  return IsTerrainChunkSelected(iChunk);
}

// Packs the three indices into 32 bits: 12 for the layer, 12 for the road, 8 for the point. Layer
// 2, road 3, point 5 give 0x00200305. With the layer on top and the point at the bottom, codes
// sort by layer, then road, then point, which DeleteSelectedTerrainRoadPoints relies on.
unsigned int SceneEditionManager::EncodeTerrainRoadPoint(unsigned int iLayer, unsigned int iRoad, unsigned int iPoint) {
  // A wider index would spill into its neighbour's bits and name another point.
  if (iLayer > 4095 || iRoad > 4095 || iPoint > 255) return kNone;
  return ((iLayer << 12) | iRoad) << 8 | iPoint;
}

void SceneEditionManager::DecodeTerrainRoadPoint(unsigned int iCode, unsigned int& iLayer, unsigned int& iRoad,
                                                 unsigned int& iPoint) {
  // The layer fills the top 12 bits, so the shift alone isolates it; the other two need a mask.
  // 0x00200305 comes apart as 2, 3 and 5.
  iLayer = iCode >> 20;
  iRoad = (iCode >> 8) & 4095;
  iPoint = iCode & 255;
}

void SceneEditionManager::SetTerrainRoadPointSelected(unsigned int iCode, bool b) {
  if (iCode != kNone) SetIndexSelected(aSelectedTerrainRoadPoints, iCode, b);
}

void SceneEditionManager::ToggleTerrainRoadPointSelection(unsigned int iCode) {
  if (iCode == kNone) return;
  if (!aSelectedTerrainRoadPoints.Remove(iCode)) aSelectedTerrainRoadPoints.Add(iCode);
}

// Codes are added at the end, so this is the point picked most recently; the gizmo sits on it when
// there is no reference object.
unsigned int SceneEditionManager::GetLastSelectedTerrainRoadPoint() const {
  return aSelectedTerrainRoadPoints.IsEmpty() ? kNone : aSelectedTerrainRoadPoints.GetLast();
}

// On false oPosition is left untouched. The two getters below count on that: they preset it to
// zero and ignore the result.
bool SceneEditionManager::GetRoadPointPosition(unsigned int iCode, Vector3& oPosition) const {
  Terrain* pTerrain = pScene ? pScene->GetTerrain() : nullptr;
  if (!pTerrain || iCode == kNone) return false;
  unsigned int iLayer, iRoad, iPoint;
  DecodeTerrainRoadPoint(iCode, iLayer, iRoad, iPoint);
  // The terrain may have lost the road since the point was selected.
  if (iLayer >= pTerrain->GetRoadLayerCount() || iRoad >= pTerrain->GetRoadLayerCurveCountAt(iLayer)) return false;
  // The curve may be fetched only after both indices have passed, and the layer is tested first
  // because the road count is asked of that layer.
  Curve3 const& oRoad = pTerrain->GetRoadLayerPositionCurveAt(iLayer, iRoad);
  if (iPoint >= oRoad.GetPointCount()) return false;
  oPosition = oRoad.GetPointAt(iPoint);
  return true;
}

Vector3 SceneEditionManager::GetLastSelectedTerrainRoadPointPosition() const {
  Vector3 oPosition(0.0f);
  GetRoadPointPosition(GetLastSelectedTerrainRoadPoint(), oPosition);
  return oPosition;
}

Vector3 SceneEditionManager::GetSelectedTerrainRoadPointPositionAt(unsigned int i) const {
  Vector3 oPosition(0.0f);
  if (i < aSelectedTerrainRoadPoints.GetCount()) GetRoadPointPosition(aSelectedTerrainRoadPoints[i], oPosition);
  return oPosition;
}

void SceneEditionManager::DeleteSelectedTerrainRoadPoints() {
  Terrain* pTerrain = pScene ? pScene->GetTerrain() : nullptr;
  // Largest first: removing a point or a road never renumbers one still to remove.
  Array<unsigned int> aCodes(aSelectedTerrainRoadPoints);
  // The emptiness test comes first because the address of element 0 is taken. With points 2 and 5
  // of one road selected, 5 goes first and 2 keeps its index.
  if (!aCodes.IsEmpty()) std::sort(&aCodes[0], &aCodes[0] + aCodes.GetCount(), [](unsigned int a, unsigned int b) { return a > b; });
  for (unsigned int i = 0; pTerrain && i < aCodes.GetCount(); ++i) {
    unsigned int iLayer, iRoad, iPoint;
    DecodeTerrainRoadPoint(aCodes[i], iLayer, iRoad, iPoint);
    // A stale code is skipped by itself, and the remaining ones are still deleted.
    if (iLayer >= pTerrain->GetRoadLayerCount() || iRoad >= pTerrain->GetRoadLayerCurveCountAt(iLayer)) continue;
    if (iPoint >= pTerrain->GetRoadLayerPositionCurveAt(iLayer, iRoad).GetPointCount()) continue;
    pTerrain->RemoveRoadLayerCurvePointAt(iLayer, iRoad, iPoint);
    // A road that lost its last point is removed too, while its layer stays.
    if (pTerrain->GetRoadLayerPositionCurveAt(iLayer, iRoad).GetPointCount() == 0) pTerrain->RemoveRoadLayerCurveAt(iLayer, iRoad);
  }
  // The removals have renumbered points and roads, so no old code may stay selected.
  aSelectedTerrainRoadPoints.RemoveAll();
}

// The nodes carry their own flags, so there is no list to empty and the whole set is walked.
void SceneEditionManager::ClearNavigationNodeSelection() {
  SceneNavigationManager* pNavigation = pScene ? pScene->GetNavigationManager() : nullptr;
  for (unsigned int i = 0; pNavigation && i < pNavigation->GetNodeCount(); ++i) pNavigation->SetNodeSelectedAt(i, false);
}

}  // namespace Veldra::EngineCore
