// A chunk's vegetation anchors are kept sorted far to near from the viewer so that the renderer,
// which draws the last ones of a layer, keeps the nearest. Sorting waits until the viewer has moved
// enough: a step near the chunk, a turn or a long walk far from it.

#include <algorithm>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Terrain/TerrainChunk.h"

namespace Veldra::EngineCore {

void TerrainChunk::UpdateVegetationLayer(Vector3 const& vViewer, unsigned int iEntry) {
  if (!pObject || iEntry >= oVegetation.GetCount()) return;
  VegetationInfos& oInfos = *oVegetation.GetAt(iEntry);
  Vector3 const T = pObject->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  Vector3 const V(vViewer.x, 0.0f, vViewer.z);
  Vector3 const P(oInfos.vLastSortPosition.x, 0.0f, oInfos.vLastSortPosition.z);
  Vector3 const vExtent = oBox.GetMax() - oBox.GetMin();
  float const D = vExtent.x * vExtent.x + vExtent.z * vExtent.z;
  bool bSort = !oInfos.bSorted || (vViewer.x == 0.0f && vViewer.y == 0.0f && vViewer.z == 0.0f);
  if (!bSort) {
    float const d = (V - T).SqrLength();
    float const fMoved = (V - P).SqrLength();
    if (d < D) {
      bSort = fMoved > 0.0001f;
    } else {
      Vector3 vToViewer = V - T, vToLast = P - T;
      vToViewer.y = vToLast.y = 0.0f;
      vToViewer.Normalize();
      vToLast.Normalize();
      bSort = vToViewer.DotProduct(vToLast) < 0.9f || fMoved > D;
    }
  }
  if (!bSort) return;
  for (unsigned int a = 0; a < oInfos.aAnchors.GetCount(); ++a) {
    EntityAnchor& oAnchor = oInfos.aAnchors[a];
    oAnchor.fSortKey = vViewer.SqrDistTo(oAnchor.vPosition + T);
  }
  std::sort(oInfos.aAnchors.GetData(), oInfos.aAnchors.GetData() + oInfos.aAnchors.GetCount(),
            [](EntityAnchor const& a, EntityAnchor const& b) { return a.fSortKey > b.fSortKey; });
  oInfos.vLastSortPosition = vViewer;
  oInfos.bSorted = true;
}

}  // namespace Veldra::EngineCore
