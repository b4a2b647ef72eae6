// What the rest of the engine asks the terrain: heights and normals, chunks at a point, rays and
// circles on the active nodes, the closest road point and the paint brush's quad; the per-frame
// update that gathers the visible vegetation instances; and what a pack must hold for the terrain.

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneSectorManager.h"
#include "HighLevel/Terrain/Terrain.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Ray3.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexV1N1T2.h"
#include "LowLevel/Resource/ResourceRef.h"

namespace Veldra::EngineCore {

namespace {

// Adds a reference unless an equal one is listed. False means that the list did not grow, either
// because of a duplicate or because the array could not take it; callers use this to report only
// new entries. The search is linear, so the cost rises with the list's length.
bool AddReference(Array<ResourceRef, 0>& aList, unsigned char iType, String const& sName) {
  ResourceRef const oRef(iType, sName);
  for (unsigned int i = 0; i < aList.GetCount(); ++i) {
    if (aList[i] == oRef) return false;
  }
  return aList.Add(oRef) != Array<ResourceRef>::kInvalidIndex;
}

// Follows the model to the mesh of its default object. Each link may be absent, and the first
// missing one makes the result null, so callers need just one test.
GFXMesh const* ModelMesh(ObjectModel const* pModel) {
  Object const* pObject = pModel ? pModel->GetDefaultObject() : nullptr;
  ObjectShapeAttributes const* pShape = pObject ? pObject->GetShapeAttributes() : nullptr;
  GFXMeshInstance const* pInstance = pShape ? pShape->GetMeshInstance() : nullptr;
  return pInstance ? pInstance->GetMesh() : nullptr;
}

}  // namespace

// Heights and chunks --------------------------------------------------------------------------------

bool Terrain::GetHeight(float x, float z, float& fHeight) const {
  // The borders belong to the terrain. The condition is negated as a whole so that a NaN
  // coordinate, which fails every comparison, is turned away too. On false, fHeight keeps its old
  // value.
  if (!(x >= oBox.GetMin().x && x <= oBox.GetMax().x && z >= oBox.GetMin().z && z <= oBox.GetMax().z)) return false;
  fHeight = oChunkTree.GetVertexHeight(x, z, true);
  return true;
}

// Accepts the same points as GetHeight, borders included, and likewise leaves the output alone on
// false.
bool Terrain::GetNormal(float x, float z, Vector3& vNormal) const {
  if (!(x >= oBox.GetMin().x && x <= oBox.GetMax().x && z >= oBox.GetMin().z && z <= oBox.GetMax().z)) return false;
  vNormal = oChunkTree.GetVertexNormal(x, z, true);
  return true;
}

// Both calls apply the same test to x and z, so they succeed or fail together and the outputs are
// never half written.
bool Terrain::GetHeightAndNormal(float x, float z, float& fHeight, Vector3& vNormal) const {
  return GetHeight(x, z, fHeight) && GetNormal(x, z, vNormal);
}

bool Terrain::GetNearestChunk(unsigned int& iChunk, Vector3 const& vPoint) const {
  float fBest = FLT_MAX;
  bool bFound = false;
  for (unsigned int i = 0; i < aChunks.GetCount(); ++i) {
    // Only a strictly nearer chunk replaces the best: the lower index wins a tie.
    float const d = vPoint.SqrDistTo(GetChunkPositionAt(i));
    // The first chunk is taken whatever its distance, so a terrain with chunks gives an answer
    // even for distances that are not below FLT_MAX. With no chunks, iChunk is left untouched.
    if (!bFound || d < fBest) {
      fBest = d;
      iChunk = i;
      bFound = true;
    }
  }
  return bFound;
}

// Works out the chunk from the point's place in the grid instead of searching, then checks the
// result against that chunk's own box. iChunk is written only on success.
bool Terrain::GetContainingChunk(unsigned int& iChunk, Vector3 const& vPoint, bool bIgnoreHeight) const {
  Vector3 p = vPoint;
  // With height ignored, the point is put halfway up the box, so that only x and z can make the
  // test fail. The same is done below with the chunk's box, whose middle may lie elsewhere.
  if (bIgnoreHeight) p.y = (oBox.GetMin().y + oBox.GetMax().y) * 0.5f;
  if (!oBox.Contains(p)) return false;
  // The offset into the terrain is scaled to a count of chunks, and the cast below drops the
  // fraction. On a terrain from 0 to 400 with 4 chunks along X, x = 250 gives 2.5 and so column 2.
  float const fz = (vPoint.z - oBox.GetMin().z) * Math::InvIfNotNull(oBox.GetMax().z - oBox.GetMin().z) * float(iChunkCountZ);
  float const fx = (vPoint.x - oBox.GetMin().x) * Math::InvIfNotNull(oBox.GetMax().x - oBox.GetMin().x) * float(iChunkCountX);
  unsigned int const zi = static_cast<unsigned int>(fz), xi = static_cast<unsigned int>(fx);
  // Chunks are stored row by row along X: with 4 chunks in a row, row 1 and column 2 give index 6.
  unsigned int const i = (zi * iChunkCountX + xi) & 0xFFFFu;
  if (i >= aChunks.GetCount()) return false;
  Box const& oChunkBox = aChunks[i]->GetBoundingBox();
  if (bIgnoreHeight) p.y = (oChunkBox.GetMin().y + oChunkBox.GetMax().y) * 0.5f;
  // When height counts, the point must also lie between the chunk's own lowest and highest levels,
  // which can be a narrower range than the whole terrain's.
  if (!oChunkBox.Contains(p)) return false;
  iChunk = i;
  return true;
}

// Active nodes --------------------------------------------------------------------------------------

bool Terrain::SearchNearestActiveNodeIntersection(Ray3 const& oRay, float* pDistance) const {
  // For a direction of length one, 0.99 means within about 8 degrees of straight up or down. Such
  // a ray stops at the first node it hits; flatter rays can cross several nodes, so all of them
  // are compared.
  bool const bVertical = std::fabs(oRay.GetDirection().y) > 0.99f;
  float fBest = FLT_MAX;
  bool bFound = false;
  for (unsigned int e = 0; e < oChunkTree.GetActiveNodeCount(); ++e) {
    Object const* pObject = oChunkTree.GetActiveNodeObjectAt(e);
    ObjectShapeAttributes const* pShape = pObject ? pObject->GetShapeAttributes() : nullptr;
    GFXMeshInstance const* pInstance = pShape ? pShape->GetMeshInstance() : nullptr;
    GFXMesh const* pMesh = pInstance ? pInstance->GetMesh() : nullptr;
    if (!pMesh) continue;
    Vector3 const T = pObject->GetTransform().GetTranslation(Transform::kSpaceGlobal);
    Array<unsigned int> aSubsets;
    Array<float> aDistances;
    // The ray is moved into the node's space by subtracting the translation alone. This keeps
    // distances comparable between nodes, but it counts on node objects that are neither rotated
    // nor scaled.
    if (!pMesh->SearchIntersectingSubsets(Ray3(oRay.GetOrigin() - T, oRay.GetEndPoint() - T), aSubsets, &aDistances, nullptr)) {
      continue;
    }
    for (unsigned int k = 0; k < aDistances.GetCount(); ++k) fBest = std::min(fBest, aDistances[k]);
    if (pDistance) *pDistance = fBest;
    if (bVertical) return true;
    bFound = true;
  }
  return bFound;
}

// Places n points evenly on a circle and lays them on the ground. They are appended, so the caller
// empties the array if it wants this circle alone. Fewer than three points give false and add
// nothing.
bool Terrain::SearchActiveNodeProjectedCirclePoints(Vector3 const& vCentre, float fRadius, unsigned int n,
                                                    Array<Vector3, 0>& aPoints) const {
  if (n < 3) return false;
  for (unsigned int i = 0; i < n; ++i) {
    // The factor is a full turn in radians. With n = 4 and a radius of 10 the offsets are +X, +Z,
    // -X and -Z, each 10 long; the first point is not repeated at the end.
    float const fAngle = float(i) * 6.2831855f / float(n);
    float const x = vCentre.x + fRadius * std::cos(fAngle);
    float const z = vCentre.z + fRadius * std::sin(fAngle);
    bool const bOver = x >= oBox.GetMin().x && x <= oBox.GetMax().x && z >= oBox.GetMin().z && z <= oBox.GetMax().z;
    // A point beyond the terrain's edge has no ground below it and keeps the centre's height, so
    // the circle still has n points.
    aPoints.Add(Vector3(x, bOver ? oChunkTree.GetVertexHeight(x, z, true) : vCentre.y, z));
  }
  return true;
}

// Roads ---------------------------------------------------------------------------------------------

bool Terrain::FindClosestRoad(Vector3 const& vPoint, unsigned int& iLayer, unsigned int& iCurve, Vector3& vClosest,
                              float fPrecision, bool bIgnoreHeight) const {
  // The outputs are set before the early return, so a failed search always leaves invalid indices
  // and a point at FLT_MAX.
  iLayer = iCurve = kInvalidIndex;
  vClosest = Vector3(FLT_MAX, FLT_MAX, FLT_MAX);
  // The steps halve down to half the precision: without a positive one they would never get there.
  if (aRoadLayers.IsEmpty() || !(fPrecision > 0.0f)) return false;
  // The best distance is shared by all the curves, so a later one replaces an earlier result only
  // by being strictly nearer.
  float fBest = FLT_MAX;
  for (unsigned int l = 0; l < aRoadLayers.GetCount(); ++l) {
    TerrainRoadLayer const& oLayer = *aRoadLayers[l];
    if (!oLayer.IsEnabled()) continue;
    for (unsigned int c = 0; c < oLayer.aCurves.GetCount(); ++c) {
      Curve3 const& oCurve = oLayer.aCurves[c];
      unsigned int const n = oCurve.GetPointCount();
      // A curve needs two points to have a length to search along.
      if (n < 2) continue;
      float L = 0.0f;
      // The sum of the straight lines between control points stands for the curve's length; t runs
      // from 0 to L, and t * fInvL is the 0 to 1 position given to Evaluate.
      for (unsigned int p = 1; p < n; ++p) L += oCurve.GetPointAt(p - 1).DistTo(oCurve.GetPointAt(p));
      float const fInvL = Math::InvIfNotNull(L);
      float fStep = std::max(fPrecision, 1.0f / float(n - 1));
      float const fStop = fPrecision * 0.5f;
      float lo = 0.0f, hi = L, tBest = 0.0f;
      // Each pass samples a range, then narrows it around the best sample and halves the step.
      // With five points and a precision of 0.1 the steps are 0.25, 0.125 and 0.0625; the next,
      // 0.03125, is under the stop of 0.05.
      while (fStep > fStop) {
        for (float t = lo; t <= hi; t += fStep) {
          Vector3 const Y = oCurve.Evaluate(t * fInvL);
          Vector3 e = Y - vPoint;
          // Only the difference is flattened. vClosest still receives the curve's real height.
          if (bIgnoreHeight) e.y = 0.0f;
          if (e.SqrLength() < fBest) {
            fBest = e.SqrLength();
            iLayer = l;
            iCurve = c;
            vClosest = Y;
            tBest = t;
          }
          // A step too small to move t (a huge road) ends the pass.
          if (t + fStep == t) break;
        }
        // The new range reaches one old step to each side of the best sample, kept within the
        // curve: a best t of 3 with a step of 0.25 gives 2.75 to 3.25.
        hi = std::min(tBest + fStep, L);
        lo = std::max(tBest - fStep, 0.0f);
        fStep *= 0.5f;
      }
    }
  }
  // iLayer is set only together with a found point, so it also serves as the sign of success.
  return iLayer != kInvalidIndex;
}

// Builds a flat quad for the brush, replacing whatever the array held. The corners stay at height
// 0 and the unnamed float has no effect.
bool Terrain::ComputeSplatVertices(Vector2 const& vCentre, Vector2 const& vSize, float,
                                   Array<GFXVertexV1N1T2, 0>& aVertices) const {
  aVertices.RemoveAll(false);
  // The vectors' y runs along world X and their x along world Z. A centre of (10, 20) and a size
  // of (4, 6) cover X from 17 to 23 and Z from 8 to 12.
  float const hx = vSize.y * 0.5f, hz = vSize.x * 0.5f;
  struct Corner {
    float x, z, u, v;
  };
  // Texture coordinates go from -1 to 1, with 0 at the brush's centre; u follows Z and v follows
  // X.
  Corner const aCorners[4] = {{vCentre.y - hx, vCentre.x - hz, -1, -1},
                              {vCentre.y + hx, vCentre.x - hz, -1, 1},
                              {vCentre.y + hx, vCentre.x + hz, 1, 1},
                              {vCentre.y - hx, vCentre.x + hz, 1, -1}};
  for (Corner const& c : aCorners) {
    GFXVertexV1N1T2 oVertex{};
    oVertex.vPosition = Vector3(c.x, 0.0f, c.z);
    oVertex.aTexCoords[0] = Vector2(c.u, c.v);
    aVertices.Add(oVertex);
  }
  return !aVertices.IsEmpty();
}

// The frame ----------------------------------------------------------------------------------------

void Terrain::Update(Object* pCamera) {
  if (!pCamera) return;
  oChunkTree.Update(pCamera);
  if (aVegetationLayers.IsEmpty()) return;
  // Emptied before the camera's attributes are checked, so a camera without them leaves no
  // vegetation visible instead of the previous frame's.
  for (unsigned int l = 0; l < aVegetationLayers.GetCount(); ++l) aVegetationLayers[l]->GetVisibleAnchors().RemoveAll(false);
  ObjectCameraAttributes const* pCameraAttributes = pCamera->GetCameraAttributes();
  if (!pCameraAttributes) return;
  Vector3 const P = pCamera->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  Frustum const& F = pCameraAttributes->GetFrustum();
  SceneSectorManager const* pSectors = pScene ? pScene->GetSectorManager() : nullptr;
  unsigned int iCameraSector = SceneSectorManager::kNone;
  // Outside the box of sector 0 the camera counts as being in no sector, and the sector test below
  // then rejects no chunk.
  if (pSectors && pSectors->GetSectorsCount() && pSectors->GetSectorBoundingBox(0).Contains(P)) {
    iCameraSector = pSectors->FindSector(P);
  }

  aSortedChunks.RemoveAll(false);
  for (unsigned int i = 0; i < aChunks.GetCount(); ++i) {
    Object const* pObject = aChunks[i]->GetObject();
    if (pSectors && pObject && pObject->GetSector() != SceneSectorManager::kNone && iCameraSector != SceneSectorManager::kNone &&
        !pSectors->AreSectorsMutuallyVisible(pObject->GetSector(), iCameraSector)) {
      continue;
    }
    unsigned char const r = F.Intersect(aChunks[i]->GetBoundingBox());
    if (r == Frustum::kOutside) continue;
    // The value 2 marks a chunk wholly inside the frustum, whose anchors can skip their own
    // frustum test; 0 marks one that only crosses it.
    aSortedChunks.Add(SortedChunk{P.SqrDistTo(GetChunkPositionAt(i)), r == Frustum::kInside ? 2u : 0u, i});
  }
  // Farthest chunks come first, so each layer's list runs from far chunks to near ones, the order
  // alpha blending needs.
  std::sort(aSortedChunks.GetData(), aSortedChunks.GetData() + aSortedChunks.GetCount(),
            [](SortedChunk const& a, SortedChunk const& b) { return a.fSqrDistance > b.fSqrDistance; });

  for (unsigned int s = 0; s < aSortedChunks.GetCount(); ++s) {
    TerrainChunk& oChunk = *aChunks[aSortedChunks[s].iChunk];
    bool const bWhollyInside = aSortedChunks[s].iVisibility == 2;
    Vector3 const Q = GetChunkPositionAt(aSortedChunks[s].iChunk);
    float const d = P.DistTo(Q);
    // Half the box's diagonal is taken off the distance to estimate the chunk's nearest reach. At
    // a distance of 100 with a diagonal of 60 it is 70: a layer seen up to 50 is skipped, one seen
    // up to 80 goes on.
    float const fNear = std::max(0.0f, d - oChunk.GetBoundingBox().GetDiagonalLength() * 0.5f);
    auto& oTable = oChunk.GetVegetation();
    for (unsigned int e = 0; e < oTable.GetCount(); ++e) {
      unsigned int const iLayer = *oTable.GetKeyAt(e);
      // Keys without a layer are passed over rather than used as an index.
      if (iLayer >= aVegetationLayers.GetCount()) continue;
      TerrainVegetationLayer& L = *aVegetationLayers[iLayer];
      // Everything is compared as squared distances, which avoids a square root for each anchor. H
      // is half the squared view distance, so fading starts at about 0.71 of V.
      float const V = L.fGrassViewDistance, V2 = V * V, H = V2 * 0.5f;
      float const fFadeRate = Math::InvIfNotNull(H);
      float R = 0.0f;
      if (L.iType == TerrainVegetationLayer::kTypeGrass) {
        // R is the radius used in the frustum test. Twice the instance's extent leaves a margin,
        // so plants don't vanish while part of them is still on screen.
        R = 2.0f * L.vGrassSize.Length();
      } else {
        GFXMesh const* pMesh = ModelMesh(L.GetMeshModel());
        if (!pMesh) continue;
        R = 2.0f * pMesh->GetBoundingSphere().GetRadius();
      }
      if (V < fNear) continue;
      // Takes the entry's position in the table, e, and not the layer index. The anchor list is
      // fetched only after this call, so the loop reads the entry as the call left it.
      oChunk.UpdateVegetationLayer(P, e);
      auto const& aAnchors = oTable.GetAt(e)->aAnchors;
      auto& aVisible = L.GetVisibleAnchors();
      for (unsigned int a = 0; a < aAnchors.GetCount(); ++a) {
        TerrainChunk::EntityAnchor const& A = aAnchors[a];
        Vector3 const W = Q + A.vPosition;
        float const q = P.SqrDistTo(W);
        if (q > V2) continue;
        if (!bWhollyInside && !F.IsInside(W, R)) continue;
        // With V = 100, H is 5000: a squared distance of 7500 gives 0.5, 10000 gives 0, and up to
        // 5000 the instance is fully opaque.
        float const fFade = q > H ? 1.0f - (q - H) * fFadeRate : 1.0f;
        // Joins two conversions: the scale byte over 255, and the 1/127 that brings the axis bytes
        // back to unit length. With scale byte 255, axis byte 127 and size 2, the matrix entry is
        // about 2.
        float const t = (float(A.aColour[0]) * 0.003921569f) * 0.007874016f;
        float const fa = t * L.vGrassSize.x, fb = t * L.vGrassSize.y;
        auto Axis = [&A](int k, float f) {
          return Vector3(float(A.aBasis[3 * k]) * f, float(A.aBasis[3 * k + 1]) * f, float(A.aBasis[3 * k + 2]) * f);
        };
        GFXEntityAnchor oVisible;
        oVisible.oMatrix.Set(Axis(0, fa), Axis(1, fb), Axis(2, fa), W);
        // The lowest byte is left at zero, because in the anchor it holds the scale. The fade
        // takes that place as the alpha.
        GFXColor oColor((unsigned(A.aColour[3]) << 24) | (unsigned(A.aColour[2]) << 16) | (unsigned(A.aColour[1]) << 8));
        oColor.SetAF(fFade);
        oVisible.oColor = oColor;
        aVisible.Add(oVisible);
      }
    }
  }
}

// Pack contents --------------------------------------------------------------------------------------

bool Terrain::SearchReferencedResources(int iType, Array<ResourceRef, 0>& aList, bool bOnlyModified,
                                        bool bSkipLayerMaps) const {
  bool const bTextures = iType == Resource::kTypeAny || iType == Resource::kTypeTexture;
  bool const bHeightMaps = iType == Resource::kTypeAny || iType == Resource::kTypeHeightMap;
  bool bAdded = false;
  auto AddTexture = [&](GFXTexture const* pTexture) {
    if (bTextures && pTexture && (!bOnlyModified || pTexture->HasBeenModified()) &&
        AddReference(aList, Resource::kTypeTexture, pTexture->GetName())) {
      bAdded = true;
    }
  };
  // A bare name has no loaded texture to ask whether it was modified, so names are left out when
  // only modified resources are wanted.
  auto AddName = [&](String const& sName) {
    if (bTextures && !bOnlyModified && !sName.IsEmpty() && AddReference(aList, Resource::kTypeTexture, sName)) bAdded = true;
  };
  for (unsigned int r = 0; r < oChunkTree.GetRootNodeCount(); ++r) {
    AddTexture(oChunkTree.GetRootNodeAlbedoMapAt(r));
    AddTexture(oChunkTree.GetRootNodeNormalMapAt(r));
    AddTexture(oChunkTree.GetRootNodeLightMapAt(r));
  }
  if (!ExcludeTexturesFromPack()) {
    for (unsigned int n = 0; n < oChunkTree.GetNodeCount(); ++n) {
      // A parent of -1 marks a root, whose maps were added above from the loaded textures. That
      // happens even when ExcludeTexturesFromPack holds back the other nodes' maps.
      if (oChunkTree.GetNodeParentAt(n) == -1) continue;
      AddName(oChunkTree.GetNodeAlbedoMapNameAt(n));
      AddName(oChunkTree.GetNodeNormalMapNameAt(n));
      AddName(oChunkTree.GetNodeLightMapNameAt(n));
    }
  }
  if (!bSkipLayerMaps) {
    for (unsigned int m = 0; m < aModifiers.GetCount(); ++m) {
      for (Resource const* pResource : aModifiers[m]->aResources) {
        if (bHeightMaps && pResource && (!bOnlyModified || pResource->HasBeenModified()) &&
            AddReference(aList, Resource::kTypeHeightMap, pResource->GetName())) {
          bAdded = true;
        }
      }
    }
    for (unsigned int l = 0; l < aMaterialLayers.GetCount(); ++l) {
      AddName(aMaterialLayers[l]->sAlbedoMap);
      AddName(aMaterialLayers[l]->sNormalMap);
    }
  }
  for (unsigned int l = 0; l < aVegetationLayers.GetCount(); ++l) {
    TerrainVegetationLayer const& oLayer = *aVegetationLayers[l];
    if (oLayer.iType == TerrainVegetationLayer::kTypeGrass) {
      AddTexture(oLayer.GetGrassTexture());
    } else if (oLayer.GetMeshModel() && oLayer.GetMeshModel()->GetDefaultObject()) {
      // The model's resources are collected in a list of their own and then merged one by one, so
      // that AddReference can drop those already present and bAdded reflects real additions.
      Array<ResourceRef> aFound;
      if (oLayer.GetMeshModel()->GetDefaultObject()->SearchReferencedResources(iType, aFound, bOnlyModified, false)) {
        for (unsigned int k = 0; k < aFound.GetCount(); ++k) {
          if (AddReference(aList, aFound[k].GetType(), aFound[k].GetName())) bAdded = true;
        }
      }
    }
  }
  return bAdded;
}

// Lists the models of the mesh layers, and through their default objects the models those refer
// to. Models are compared by pointer, so two layers sharing one add it once.
bool Terrain::SearchReferencedObjectModels(unsigned int iType, Array<ObjectModel*, 0>& aList) const {
  bool bAdded = false;
  for (unsigned int l = 0; l < aVegetationLayers.GetCount(); ++l) {
    TerrainVegetationLayer const& oLayer = *aVegetationLayers[l];
    ObjectModel* pModel = oLayer.GetMeshModel();
    if (oLayer.iType != TerrainVegetationLayer::kTypeMesh || !pModel) continue;
    bool bListed = false;
    for (unsigned int i = 0; i < aList.GetCount() && !bListed; ++i) bListed = aList[i] == pModel;
    if (!bListed && aList.Add(pModel) != Array<ObjectModel*>::kInvalidIndex) bAdded = true;
    // The default object is searched even when the model was already listed, since its own
    // references may still be absent from the list.
    if (pModel->GetDefaultObject() && pModel->GetDefaultObject()->SearchReferencedObjectModels(iType, aList)) bAdded = true;
  }
  return bAdded;
}

}  // namespace Veldra::EngineCore
