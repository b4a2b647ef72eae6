// The object's bounding volumes and its fade with distance.
#include <algorithm>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneSectorManager.h"

namespace Veldra::EngineCore {

namespace {

// Bit indices of the kinds that give a box, in the order they are asked: shape, occluder, group,
// sensor, light, reflector, projector, sfx. Cameras and colliders have no extent of their own.
constexpr unsigned int kBoxOrder[] = {4, 6, 1, 5, 2, 8, 9, 3};

}  // namespace

void Object::UpdateBoundingBox() {
  // Cleared first: the sector manager reads the box back through its accessor.
  bBoundsPending = false;
  bool bAnswered = false;
  for (unsigned int iIndex : kBoxOrder) {
    if (!(iType & (1u << iIndex))) continue;
    ObjectAttributes const* pAttributes = GetAttributesAt(iIndex);
    if (!pAttributes) continue;
    if (!bAnswered) {
      bAnswered = pAttributes->ComputeBoundingBox(oBoundingBox);
      continue;
    }
    Box oScratch;
    oScratch.Reset();
    pAttributes->ComputeBoundingBox(oScratch);
    if (!oScratch.IsZero()) oBoundingBox.AddBox(oScratch);
  }
  if (!bAnswered || oBoundingBox.IsZero()) {
    // Right after an update the global matrix already holds the place; walking the parents again
    // would convert it level by level.
    Vector3 const vCentre = oTransform.IsUpToDate() ? oTransform.GetGlobalMatrix().GetTranslation()
                                                    : oTransform.GetTranslation(Transform::kSpaceGlobal);
    oBoundingBox = Box(vCentre - Vector3(0.5f), vCentre + Vector3(0.5f));
  }
  oBoundingSphere.SetCenter(oBoundingBox.GetCenter());
  oBoundingSphere.SetRadius(oBoundingBox.GetDiagonalLength() * 0.5f);
  iState &= ~kStateBoundingBoxOutOfDate;
  // The sector follows the box: sensor contacts are only sought between overlapping sectors.
  if (SceneSectorManager const* pSectors = pScene ? pScene->GetSectorManager() : nullptr) pSectors->UpdateObject(this);
}

void Object::UpdateDistanceClipping(float fDistance, float fElapsedSeconds) {
  if (!UseDistanceClipping()) return;
  float const fT = fFadeTime;
  if (fT <= 0.000001f) {
    if (fDistance <= fClippingThresholdIn) {
      fFadeOpacity = 1.0f;
    } else if (fDistance >= fClippingThresholdOut) {
      fFadeOpacity = 0.0f;
    }
    return;
  }
  float c = fFadeCursor;
  if (fDistance <= fClippingThresholdIn) {
    if (c < fT) c = std::min(fT, std::max(0.0f, c) + fElapsedSeconds);
  } else if (fDistance >= fClippingThresholdOut) {
    if (c > -fT) c = std::max(-fT, std::min(0.0f, c) - fElapsedSeconds);
  } else if (c > 0.0f && c < fT) {
    c = std::min(fT, c + fElapsedSeconds);
  } else if (c < 0.0f && c > -fT) {
    c = std::max(-fT, c - fElapsedSeconds);
  }
  if (c == fFadeCursor) return;
  fFadeCursor = c;
  fFadeOpacity = c >= 0.0f ? c / fT : (fT + c) / fT;
}

}  // namespace Veldra::EngineCore
