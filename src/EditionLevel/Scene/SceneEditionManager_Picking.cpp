// What lies under the mouse: every kind of object met along the mouse ray by the shape its editor
// marker has, the terrain behind them, and the point, subset and material hit; and the selection
// toggled by a screen rectangle.

#include <cmath>

#include "EditionLevel/Object/ObjectEditionData.h"
#include "EditionLevel/Scene/SceneEditionManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Object/ObjectProjectorAttributes.h"
#include "HighLevel/Object/ObjectSensorAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneNavigationManager.h"
#include "HighLevel/Terrain/Terrain.h"
#include "HighLevel/Terrain/TerrainChunk.h"
#include "LowLevel/Core/Curve3.h"
#include "LowLevel/Core/Cylinder.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"

namespace Veldra::EngineCore {

namespace {

// Turns the mouse ray or a dragged rectangle into picks, limited by the current selection filter.
// For the ray, candidates from the scene are each reduced to one squared distance, the nearest
// wins, and terrain replaces it only when nearer still; the winner then gives the picked point,
// subset, face and material that later edits read. Distances stay squared until a point on the ray
// is needed. The rectangle path projects points through the active camera and toggles what falls
// inside. Both paths pass over hidden objects, frozen layers and the active camera itself.
constexpr float kNearestCountedHit = 0.0025f;  // squared: nearer hits are the camera inside a shape
constexpr float kFar = 3.4028235e38f;
// Scene files keep a third sensor shape beside the sphere and the box: the owner's own cylinder.
constexpr unsigned char kSensorShapeCylinder = 3;

bool FilterIs(unsigned int iFilter, std::initializer_list<unsigned int> aValues) {
  for (unsigned int v : aValues) {
    // The filter values are plain numbers, and 0 stands in each list because it lets every kind
    // through.
    if (iFilter == v) return true;
  }
  return false;
}

// The squared distance of the ray's entry into the volume, or kFar for a miss.
template <typename Volume>
float HitDistance(Ray3 const& oRay, Volume const& oVolume) {
  float fSquared = kFar;
  return oRay.Intersect(oVolume, fSquared) ? fSquared : kFar;
}

float CameraDistance(Object const* pCamera, Vector3 const& oPoint) {
  // Without a camera the distance is 0, which is why the radii computed from it have a lower
  // bound.
  return pCamera ? pCamera->GetTransform().GetTranslation(Transform::kSpaceGlobal).DistTo(oPoint) : 0.0f;
}

// The eight corners of a frustum: the meeting points of a side plane, a top or bottom plane and the
// near or far plane.
bool FrustumCorners(Frustum const& oFrustum, Vector3 (&aCorners)[8]) {
  unsigned int n = 0;
  for (unsigned char iSide : {0, 1}) {
    for (unsigned char iVertical : {2, 3}) {
      for (unsigned char iDepth : {4, 5}) {
        // The loop order fixes the numbering: side 1, vertical 2 and depth 5 give corner 4 + 0 + 1
        // = 5. If three planes do not meet in a point, the array is only partly filled and must
        // not be used.
        if (!oFrustum.GetPlane(iSide).ComputeIntersectionPoint(oFrustum.GetPlane(iVertical), oFrustum.GetPlane(iDepth), aCorners[n++])) {
          return false;
        }
      }
    }
  }
  return true;
}

}  // namespace

bool SceneEditionManager::SearchCollidingObjectsInFrustum(unsigned int iType, Ray3 const& oRay, Array<Object*>& aFound) const {
  // Without a scene the result is false and aFound is left untouched.
  return pScene && pScene->SearchCollidingObjects(iType, oRay, aFound);
}

bool SceneEditionManager::IsOnFrozenLayer(Object const* pObject) const {
  unsigned short const iLayer = GetObjectLayer(pObject);
  // The layer number is checked before the freeze flag is asked for, so an object without a valid
  // layer counts as not frozen.
  return IsLayer(iLayer) && GetLayerFreeze(iLayer);
}

// Returns the squared distance of the nearest counted hit, or kFar when nothing is hit or the
// filter excludes the object. An object with several type bits is tested as each of those kinds,
// and the nearest result is kept.
float SceneEditionManager::ComputeObjectHitDistance(Object const* pObject) const {
  unsigned int const iType = pObject->GetType();
  unsigned int const iFilter = eSelectionFilter;
  Object const* pCamera = pScene ? pScene->GetActiveCamera() : nullptr;
  Transform const& oTransform = pObject->GetTransform();
  Vector3 const oTranslation = oTransform.GetTranslation(Transform::kSpaceGlobal);
  float fBest = kFar;
  auto Consider = [&](float fSquared) {
    // The limit of 0.0025 is 0.05 units squared, so a hit at 0.05 or less is dropped. A miss
    // arrives as kFar and can never be below fBest.
    if (fSquared > kNearestCountedHit && fSquared < fBest) fBest = fSquared;
  };
  ObjectShapeAttributes const* pShape = pObject->GetShapeAttributes();
  if ((iType & Object::kTypeShape) && pShape && FilterIs(iFilter, {0, 5, 10, 12, 13, 14})) {
    unsigned int iSubset = 0;
    float fSquared = kFar;
    if (pShape->SearchNearestIntersectingMeshSubset(oMouseRay, iSubset, &fSquared, nullptr)) Consider(fSquared);
  }
  ObjectLightAttributes const* pLight = pObject->GetLightAttributes();
  if ((iType & Object::kTypeLight) && pLight && FilterIs(iFilter, {0, 3})) {
    if (pLight->GetType() == GFXLight::kKindPoint) {
      Consider(HitDistance(oMouseRay, Sphere(oTranslation, 0.2f)));
    } else if (pLight->GetType() == GFXLight::kKindDirectional) {
      // A directional light shines along its -Z axis.
      Vector3 const oDirection = -oTransform.GetZAxis(Transform::kSpaceGlobal);
      Consider(HitDistance(oMouseRay, Cylinder(oTranslation, oTranslation + oDirection, 0.2f)));
    }
  }
  ObjectSensorAttributes const* pSensors = pObject->GetSensorAttributes();
  if ((iType & Object::kTypeSensor) && pSensors && FilterIs(iFilter, {0, 6})) {
    Quaternion const oRotation = oTransform.GetRotation(Transform::kSpaceGlobal);
    // Only the box test uses this ray, taken relative to the object's position and turned by its
    // rotation. Moving and turning keep lengths, so its squared distances compare directly with
    // those of the mouse ray.
    Ray3 const oLocalRay(oRotation.TransformVector(oMouseRay.GetOrigin() - oTranslation),
                         oRotation.TransformVector(oMouseRay.GetEndPoint() - oTranslation));
    for (unsigned int i = 0; i < pSensors->GetSensorCount(); ++i) {
      if (pSensors->GetSensorShapeTypeAt(i) == ObjectSensorAttributes::kShapeSphere) {
        Consider(HitDistance(oMouseRay, pSensors->GetSensorSphereAt(i)));
      } else if (pSensors->GetSensorShapeTypeAt(i) == ObjectSensorAttributes::kShapeBox) {
        Consider(HitDistance(oLocalRay, pSensors->GetSensorLocalBoxScaledAt(i)));
      } else if (pSensors->GetSensorShapeTypeAt(i) == kSensorShapeCylinder) {
        Consider(HitDistance(oMouseRay, pSensors->GetSensorCylinderAt(i)));
      }
    }
  }
  if ((iType & Object::kTypeGroup) && FilterIs(iFilter, {0, 2})) Consider(HitDistance(oMouseRay, Sphere(oTranslation, 0.1f)));
  Vector3 const oBoxCenter = pObject->GetBoundingBox().GetCenter();
  // An object with no type bits cannot match a mask, so it is tested by equality and can be picked
  // only under filter 0.
  if (iType == 0 && iFilter == 0) {
    ObjectCameraAttributes const* pView = pCamera ? pCamera->GetCameraAttributes() : nullptr;
    float const fCoefficient = pView ? pView->GetCoef2dTo3d() : 0.0f;
    // The radius grows with the camera distance, so a far object stays about as easy to hit as a
    // near one: at 100 units with a coefficient of 1 it is 1.5. The lower bound keeps it above
    // zero when the camera or the coefficient is missing.
    float const fRadius = std::max(CameraDistance(pCamera, oBoxCenter) * 0.015f * fCoefficient, 0.001f);
    Consider(HitDistance(oMouseRay, Sphere(oBoxCenter, fRadius)));
  }
  if ((iType & Object::kTypeSfx) && FilterIs(iFilter, {0, 4})) {
    // The same scaling without the view's coefficient: 40 units away gives a radius of 1.
    Consider(HitDistance(oMouseRay, Sphere(oBoxCenter, std::max(CameraDistance(pCamera, oBoxCenter) * 0.025f, 0.001f))));
  }
  if ((iType & Object::kTypeCamera) && FilterIs(iFilter, {0, 1})) Consider(HitDistance(oMouseRay, Sphere(oTranslation, 0.5f)));
  ObjectProjectorAttributes const* pProjector = pObject->GetProjectorAttributes();
  Vector3 aCorners[8];
  if ((iType & Object::kTypeProjector) && pProjector && FilterIs(iFilter, {0, 15}) &&
      FrustumCorners(pProjector->GetFrustum(), aCorners)) {
    // Corners are numbered side * 4 + vertical * 2 + depth: an edge joins two that differ in one bit.
    for (unsigned int a = 0; a < 8; ++a) {
      Consider(HitDistance(oMouseRay, Sphere(aCorners[a], 0.1f)));
      for (unsigned int iBit : {1u, 2u, 4u}) {
        // Testing only clear bits visits each of the 12 edges once: corner 0 joins 1, 2 and 4,
        // corner 5 joins only 7, and corner 7 starts none.
        if ((a & iBit) == 0) Consider(HitDistance(oMouseRay, Cylinder(aCorners[a], aCorners[a | iBit], 0.1f)));
      }
    }
  }
  return fBest;
}

void SceneEditionManager::ComputePickedObject() {
  float fBest = kFar;
  pPickedObject = nullptr;
  Array<Object*> aCandidates;
  SearchCollidingObjectsInFrustum(0x7FFFFFFF, oMouseRay, aCandidates);
  Object const* pCamera = pScene ? pScene->GetActiveCamera() : nullptr;
  for (unsigned int i = 0; i < aCandidates.GetCount(); ++i) {
    Object* pObject = aCandidates[i];
    // The active camera is left out because the user is looking through it.
    if (!pObject || !TestObjectVisibility(pObject) || pObject == pCamera || IsOnFrozenLayer(pObject)) continue;
    float const fSquared = ComputeObjectHitDistance(pObject);
    // The strict comparison keeps the earlier candidate when two are equally near, and leaves the
    // pick null when all of them return kFar.
    if (fSquared < fBest) {
      fBest = fSquared;
      pPickedObject = pObject;
    }
  }
  iPickedTerrainChunk = kNone;
  Vector3 const oDirection = oMouseRay.GetDirection();
  if (Terrain const* pTerrain = pScene ? pScene->GetTerrain() : nullptr) {
    float fTerrain = kFar;
    // The ground under the camera is no pick either: the same nearest-hit rule as the objects.
    if (pTerrain->SearchNearestActiveNodeIntersection(oMouseRay, &fTerrain) && fTerrain > kNearestCountedHit &&
        fTerrain < fBest) {
      fBest = fTerrain;
      // Nearer ground hides the object behind it, so an object and a terrain chunk are never
      // picked together.
      pPickedObject = nullptr;
      unsigned int iChunk = kNone;
      if (pTerrain->GetNearestChunk(iChunk, oMouseRay.GetOrigin() + oDirection * std::sqrt(fTerrain))) iPickedTerrainChunk = iChunk;
    }
  }
  if (fBest < kFar) {
    // The root is taken only here, because the ray needs a length and not a square.
    oPickedPoint = oMouseRay.GetOrigin() + oDirection * std::sqrt(fBest);
  } else if (pCamera) {
    // With nothing hit, the point lies 10 units ahead of the camera along the ray; without a
    // camera the previous point stays.
    oPickedPoint = pCamera->GetTransform().GetTranslation(Transform::kSpaceGlobal) + oDirection * 10.0f;
  }

  pPickedMaterial = nullptr;
  iPickedMeshSubset = kNone;
  ObjectShapeAttributes* pShape = pPickedObject ? pPickedObject->GetShapeAttributes() : nullptr;
  unsigned int iSubset = 0, iFace = 0;
  // The search runs again on the winner alone to learn its subset and face. On a miss
  // iPickedMeshFace keeps its old value, so it means something only while iPickedMeshSubset is not
  // kNone.
  if (pShape && pShape->SearchNearestIntersectingMeshSubset(oMouseRay, iSubset, nullptr, &iFace)) {
    iPickedMeshSubset = iSubset;
    iPickedMeshFace = iFace;
    GFXMeshInstance const* pInstance = pShape->GetMeshInstance();
    GFXMesh const* pMesh = pShape->GetMesh();
    if (pInstance && pMesh && iSubset < pMesh->GetSubsetCount()) pPickedMaterial = pInstance->GetMaterial(iSubset);
  }
}

void SceneEditionManager::ToggleInRectangleSelection() {
  Object const* pCamera = pScene ? pScene->GetActiveCamera() : nullptr;
  ObjectCameraAttributes const* pView = pCamera ? pCamera->GetCameraAttributes() : nullptr;
  if (!pView) return;
  // The drag may run in any direction: from (300, 200) to (100, 50) gives x 100 to 300 and y 50 to
  // 200.
  float const fMinX = std::min(oRectangleSelectionStart.x, oRectangleSelectionEnd.x);
  float const fMaxX = std::max(oRectangleSelectionStart.x, oRectangleSelectionEnd.x);
  float const fMinY = std::min(oRectangleSelectionStart.y, oRectangleSelectionEnd.y);
  float const fMaxY = std::max(oRectangleSelectionStart.y, oRectangleSelectionEnd.y);
  auto Passes = [&](Vector3 const& oPoint) {
    // The frustum test comes first because a point behind the camera can still project into the
    // rectangle.
    if (!pView->GetFrustum().IsInside(oPoint)) return false;
    Vector3 oProjected;
    pView->ProjectPoint(oProjected, oPoint);
    // All bounds are strict, so a rectangle without width or height holds nothing.
    return fMinX < oProjected.x && oProjected.x < fMaxX && fMinY < oProjected.y && oProjected.y < fMaxY && 0.0f < oProjected.z &&
           oProjected.z < 1.0f;
  };
  unsigned int const iFilter = eSelectionFilter;
  if (iFilter == kSelectionFilterNavigationNodes) {
    SceneNavigationManager* pNavigation = pScene->GetNavigationManager();
    for (unsigned int i = 0; pNavigation && i < pNavigation->GetNodeCount(); ++i) {
      if (!Passes(pNavigation->GetNodePositionAt(i))) continue;
      pNavigation->SetNodeSelectedAt(i, !pNavigation->IsNodeSelectedAt(i));
      aSelectedNavigationNodes.Add(i);
    }
    return;
  }
  Terrain* pTerrain = pScene->GetTerrain();
  if (iFilter == kSelectionFilterTerrainRoadPoints) {
    for (unsigned int iLayer = 0; pTerrain && iLayer < pTerrain->GetRoadLayerCount(); ++iLayer) {
      for (unsigned int iRoad = 0; iRoad < pTerrain->GetRoadLayerCurveCountAt(iLayer); ++iRoad) {
        Curve3 const& oRoad = pTerrain->GetRoadLayerPositionCurveAt(iLayer, iRoad);
        for (unsigned int iPoint = 0; iPoint < oRoad.GetPointCount(); ++iPoint) {
          // Layer, road and point are packed into one number, the form in which the road point
          // selection is kept.
          if (Passes(oRoad.GetPointAt(iPoint))) ToggleTerrainRoadPointSelection(EncodeTerrainRoadPoint(iLayer, iRoad, iPoint));
        }
      }
    }
    return;
  }
  if (iFilter == kSelectionFilterTerrainChunks) {
    for (unsigned int i = 0; pTerrain && i < pTerrain->GetChunkCount(); ++i) {
      if (Passes(pTerrain->GetChunkAt(i).GetBoundingBox().GetCenter())) ToggleTerrainChunkSelection(i);
    }
    return;
  }
  // The remaining filters have no rectangle selection, and the shift below is meant for 1 to 7
  // only.
  if (iFilter > 7) return;
  // 1 to 7: cameras, groups, lights, sfx, shapes, sensors, occluders; 0 all.
  unsigned int const iKinds = iFilter == 0 ? 0x7FFFFFFFu : 1u << (iFilter - 1);
  Array<Object*> aToggled;
  for (unsigned int i = 0; i < pScene->GetObjectCount(); ++i) {
    Object* pObject = pScene->GetObjectAt(i);
    // Filter 0 bypasses the mask, since an object without type bits would fail even the full one.
    // Filter 3 gives the mask 1 << 2 = 4.
    if ((pObject->GetType() & iKinds) == 0 && iFilter != 0) continue;
    if (!TestObjectVisibility(pObject) || pObject == pCamera || IsOnFrozenLayer(pObject)) continue;
    // Either point is enough, so an object whose origin lies far from its geometry can be caught
    // by both.
    if (Passes(pObject->GetBoundingBox().GetCenter()) || Passes(pObject->GetTransform().GetTranslation(Transform::kSpaceGlobal))) {
      aToggled.Add(pObject);
    }
  }
  // Toggled after the walk: toggling may select whole hierarchies, never the scene's table itself.
  for (unsigned int i = 0; i < aToggled.GetCount(); ++i) ToggleObjectSelection(aToggled[i]);
}

}  // namespace Veldra::EngineCore
