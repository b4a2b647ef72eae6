// The chunk tree's level of detail: each frame the tree descends from its roots while a node covers
// at least the threshold of the screen, keeps the coarsest nodes small enough as the active list
// (visible and near first), builds their missing meshes and lets one texture load succeed.

#include <algorithm>

#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Terrain/Terrain.h"
#include "HighLevel/Terrain/TerrainNodeTextures.h"
#include "Kernel/Kernel.h"

namespace Veldra::EngineCore {

namespace {

// Visible entries first, then nearer ones.
bool NodeSortFunc(TerrainChunkTree::ActiveNode const& a, TerrainChunkTree::ActiveNode const& b) {
  if (a.bInFrustum != b.bInFrustum) return a.bInFrustum;
  return a.fDistanceKey < b.fDistanceKey;
}

}  // namespace

void TerrainChunkTree::SetVisualQuality(unsigned int iQuality) {
  // The option is a script's to set: past 4 the skipped levels would be multiples of nothing.
  unsigned char const iClamped = static_cast<unsigned char>(iQuality > 4 ? 4 : iQuality);
  // Update calls this on every pass that finds a game, so the test limits
  // HandleVisualQualityChange to real changes.
  if (iClamped == iVisualQuality) return;
  iVisualQuality = iClamped;
  HandleVisualQualityChange();
}

void TerrainChunkTree::Update(Object* pCamera) {
  if (!pTerrain || !pCamera || !pCamera->GetCameraAttributes()) return;
  // Position and frustum are stored before the descent because AddActiveNode reads them for its
  // distance key and visibility.
  vCameraPosition = pCamera->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  oCameraFrustum = pCamera->GetCameraAttributes()->GetFrustum();
  oTerrainBox = pTerrain->GetBoundingBox();
  UpdateHeightQueries();
  if (sPackName.IsEmpty() && pTerrain->GetScene()) sPackName = pTerrain->GetScene()->ExtractPackName(false);
  Kernel* pKernel = Kernel::GetInstance();
  GameFactory* pGames = pKernel ? pKernel->GetGameFactory() : nullptr;
  if (pGames && pGames->GetGameAt(0)) SetVisualQuality(pGames->GetGameAt(0)->GetOption(Game::kOptionTerrainsQuality));

  aActiveNodes.RemoveAll(false);
  aActiveNodes.Reserve(pTerrain->GetChunkCount());
  for (unsigned int r = 0; r < aRoots.GetCount(); ++r) {
    // False means the root is below the threshold and added nothing, so it goes in whole.
    if (!UpdateRecursive(aRoots[r], pCamera)) AddActiveNode(aRoots[r]);
  }
  std::sort(aActiveNodes.GetData(), aActiveNodes.GetData() + aActiveNodes.GetCount(), NodeSortFunc);

  if (!sPendingDownload.IsEmpty() && GetTextureSource().GetCacheFileStatus(sPendingDownload) >= 1.0f) {
    sPendingDownload.Empty();
  }
  ++iFramesSinceLoad;
  unsigned int iWaiting = 0;
  for (unsigned int e = 0; e < aActiveNodes.GetCount(); ++e) {
    unsigned int const n = aActiveNodes[e].iNode;
    // Meshes are built before the texture test, whose continue would otherwise skip nodes with
    // complete maps.
    if (aNodes[n]->iFlags & kNodeFlagMeshToBuild) BuildNodeMesh(n);
    if (AreMapsComplete(*aNodes[n])) continue;
    int t = ChooseBestTexturesAndUVsForActiveNode(e);
    if (t == -1) {
      if (NodeTexturesCanBeIgnored(n)) continue;
      t = static_cast<int>(n);
    }
    // With an interval of 1 or more, a success resets the counter and turns away the rest of this
    // pass; a failed load leaves it alone, so the next entry may try. The sort order thus decides
    // who is served first.
    if (iFramesSinceLoad >= iTextureLoadInterval && LoadNodeTextures(unsigned(t))) {
      iFramesSinceLoad = 0;
    } else {
      ++iWaiting;
    }
  }
  // With 8 active nodes and 2 waiting this gives 0.75; the empty case avoids dividing by zero.
  fLoadingProgress = aActiveNodes.IsEmpty() ? 1.0f : 1.0f - float(iWaiting) / float(aActiveNodes.GetCount());
}

// True means the node is already represented on the active list, by itself or by its descendants;
// false means nothing was added and the caller must add the node whole. With children A and B
// refined and C and D too small, A and B have added their own entries and C and D are added here.
bool TerrainChunkTree::UpdateRecursive(unsigned int iNode, Object* pCamera) {
  Node const& oNode = *aNodes[iNode];
  float const s = pCamera->GetCameraAttributes()->ComputeScreenSize(oNode.oBox);
  if (s < fScreenSizeThreshold) return false;
  bool aRefined[4] = {false, false, false, false};
  bool bAny = false;
  for (int k = 0; k < 4; ++k) {
    int const c = oNode.aChildren[k];
    aRefined[k] = c >= 0 && UpdateRecursive(unsigned(c), pCamera);
    bAny = bAny || aRefined[k];
  }
  // A leaf ends here too, since a child index below 0 never counts as refined.
  if (!bAny) {
    AddActiveNode(iNode);
    // The detail below is given up.
    if (oNode.iChunk == -1) {
      for (int c : oNode.aChildren) {
        if (c >= 0) UnloadResourcesRecursive(unsigned(c));
      }
    }
    return true;
  }
  for (int k = 0; k < 4; ++k) {
    if (!aRefined[k] && oNode.aChildren[k] >= 0) AddActiveNode(unsigned(oNode.aChildren[k]));
  }
  return true;
}

bool TerrainChunkTree::AddActiveNode(unsigned int iNode) {
  Node const& oNode = *aNodes[iNode];
  ActiveNode oEntry{};
  oEntry.iNode = iNode;
  // A squared distance sorts like the distance itself; a node without an object gets 0 and so
  // comes first among entries of equal visibility.
  oEntry.fDistanceKey = oNode.pObject ? oNode.pObject->SqrDistTo(vCameraPosition) : 0.0f;
  oEntry.bInFrustum = oCameraFrustum.Intersect(oNode.oBox) != Frustum::kOutside;
  for (int m = 0; m < 3; ++m) oEntry.aTextures[m] = oNode.aTextures[m];
  oEntry.vUVOffset = Vector2(0.0f, 0.0f);
  oEntry.vUVScale = Vector2(1.0f, 1.0f);
  return aActiveNodes.Add(oEntry) != Array<ActiveNode>::kInvalidIndex;
}

}  // namespace Veldra::EngineCore
