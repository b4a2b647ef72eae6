// The transform tools: which moves the selection allows, which gizmo axis lies under the mouse, how
// large the gizmo is, and the translation, rotation, scale and drop a mouse move makes; the paint
// brush's splat; and the deletions the editor can take back.

#include <cmath>

#include "EditionLevel/Object/ObjectEditionData.h"
#include "EditionLevel/Scene/SceneEditionManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneSectorManager.h"
#include "HighLevel/Terrain/Terrain.h"
#include "LowLevel/Core/Cylinder.h"

namespace Veldra::EngineCore {

namespace {

constexpr float kDirectionProbe = 5.0f;  // how far along each ray mouse moves are compared

Vector3 PointAlong(Ray3 const& oRay, float fDistance) { return oRay.GetOrigin() + oRay.GetDirection() * fDistance; }

// A mouse ray shorter than this has no direction to measure a move by.
constexpr float kShortestRay = 1e-6f;

}  // namespace

// The flags come in threes, for x, y and z: 0 to 2 govern translation, 3 to 5 rotation and 6 to 8
// scale.
void SceneEditionManager::ResetToolConstraints(bool bAllowed) {
  for (unsigned char& iConstraint : aToolConstraints) iConstraint = bAllowed ? 1 : 0;
}

// A selected main object can only be scaled, whatever else is selected. Otherwise all moves start
// out allowed and each selected object may only take some away, so the result is what all of them
// accept. A selection matching pattern 2 skips the objects' own limits.
void SceneEditionManager::ComputeToolConstraints() {
  if (pMainObject && IsObjectSelected(pMainObject)) {
    ResetToolConstraints(false);
    aToolConstraints[6] = aToolConstraints[7] = aToolConstraints[8] = 1;
    return;
  }
  ResetToolConstraints(true);
  if (IsSelectionMatchingPattern(2)) return;
  for (unsigned int i = 0; i < aSelectedObjects.GetCount(); ++i) UpdateToolConstraints(aSelectedObjects[i]);
}

// Bit i of the accept flags answers for constraint i: flags of 7 keep the three translations and
// clear 3 to 8. It never sets a flag, so the constraints must be reset to allowed first. An object
// without edition data sets no limit.
void SceneEditionManager::UpdateToolConstraints(Object const* pObject) {
  ObjectEditionData const* pData = pObject ? pObject->GetEditionData() : nullptr;
  if (!pData) return;
  for (unsigned int i = 0; i < 9; ++i) {
    if ((pData->GetAcceptFlags() & (1u << i)) == 0) aToolConstraints[i] = 0;
  }
}

// The constraints must be up to date before the axis is picked, because picking drops an axis they
// forbid.
void SceneEditionManager::SetToolMode(ToolMode e) {
  eToolMode = e;
  ComputeToolConstraints();
  ComputeToolSelectedAxis();
}

void SceneEditionManager::SetToolOption(ToolOption e) {
  eToolOption = e;
  ComputeToolConstraints();
  ComputeToolSelectedAxis();
}

void SceneEditionManager::SetMouseRay(Ray3 const& oRay) {
  // The old ray is saved before it is overwritten, so the two members span the latest mouse move.
  oPreviousMouseRay = oMouseRay;
  oMouseRay = oRay;
}

// The scale comes first: the spheres and cylinders the ray is tested against are sized by it.
void SceneEditionManager::ComputeToolAxisOnMouseRay() {
  ComputeToolScale();
  ComputeToolSelectedAxis();
}

// Axes count from 1, so rotation about axis 2 reads constraint 3 + 2 - 1 = 4. While the tool is in
// use only the held axis stays enabled, except in a uniform scale, held as axis 4, where each
// unconstrained axis does.
bool SceneEditionManager::IsAxisEnabled(unsigned char iAxis) const {
  if (bToolDisabled || iAxis < 1 || iAxis > 3) return false;
  unsigned int iFirst;
  switch (eToolMode) {
    case kToolModeTranslation: iFirst = 0; break;
    case kToolModeRotation: iFirst = 3; break;
    case kToolModeScale: iFirst = 6; break;
    default: return false;
  }
  if (!aToolConstraints[iFirst + iAxis - 1]) return false;
  if (!bToolInUse || iToolSelectedAxis == iAxis) return true;
  return eToolMode == kToolModeScale && iToolSelectedAxis == 4;
}

// Makes the gizmo grow with its distance from the ray's origin, so that it keeps about the same
// size on screen. A distance of 16 gives 2, and a camera coefficient of 0.5 then makes that 0.5 *
// 1.5 * 2 = 1.5. With nothing to measure to, the distance part stays 1.
void SceneEditionManager::ComputeToolScale() {
  fToolScale = 1.0f;
  if (eToolMode != kToolModeNone) {
    if (Object const* pReference = GetReferenceObject()) {
      fToolScale = oMouseRay.GetOrigin().DistTo(pReference->GetTransform().GetTranslation(Transform::kSpaceGlobal)) * 0.125f;
    } else if (!aSelectedTerrainRoadPoints.IsEmpty() && GetLastSelectedTerrainRoadPoint() != kNone) {
      fToolScale = oMouseRay.GetOrigin().DistTo(GetLastSelectedTerrainRoadPointPosition()) * 0.125f;
    }
  }
  Object const* pCamera = pScene ? pScene->GetActiveCamera() : nullptr;
  if (ObjectCameraAttributes const* pAttributes = pCamera ? pCamera->GetCameraAttributes() : nullptr) {
    fToolScale = pAttributes->GetCoef2dTo3d() * 1.5f * fToolScale;
  }
}

// Starts from no axis, finds the one under the mouse ray, then withdraws it if the constraints or
// the tool option forbid it. The result is 0 for none, 1 to 3 for x, y and z, and 4 for the centre
// of the scale gizmo.
void SceneEditionManager::ComputeToolSelectedAxis() {
  iToolSelectedAxis = 0;
  bool const bGizmoMode = eToolMode == kToolModeTranslation || eToolMode == kToolModeRotation || eToolMode == kToolModeScale;
  Object const* pReference = GetReferenceObject();
  // The first hit in x, y, z order wins, not the nearest, so where two axes overlap on screen the
  // earlier one is taken.
  auto PickAxis = [&](Vector3 const& oCenter, Vector3 const (&aAxes)[3]) {
    for (unsigned char i = 0; i < 3; ++i) {
      if (oMouseRay.Intersect(Cylinder(oCenter, oCenter + aAxes[i], fToolScale * 0.1f))) {
        iToolSelectedAxis = static_cast<unsigned char>(i + 1);
        return;
      }
    }
  };
  Vector3 const aWorld[3] = {Vector3(fToolScale, 0.0f, 0.0f), Vector3(0.0f, fToolScale, 0.0f), Vector3(0.0f, 0.0f, fToolScale)};
  if (pReference) {
    Transform const& oTransform = pReference->GetTransform();
    Vector3 const oCenter = oTransform.GetTranslation(Transform::kSpaceGlobal);
    // A ray that misses the sphere around the whole gizmo skips the separate axis tests.
    if (bGizmoMode && oMouseRay.Intersect(Sphere(oCenter, fToolScale))) {
      bool const bWorldAxes = eToolOption == kToolOptionWorldAxes ||
                              (eToolMode == kToolModeTranslation && eTranslationAxisMode == kTranslationAxisGlobal);
      Vector3 const aOwn[3] = {oTransform.GetXAxis(Transform::kSpaceGlobal) * fToolScale,
                               oTransform.GetYAxis(Transform::kSpaceGlobal) * fToolScale,
                               oTransform.GetZAxis(Transform::kSpaceGlobal) * fToolScale};
      // The centre ball is tested before the axes because all three start inside it and would
      // otherwise take the hit.
      if (eToolMode == kToolModeScale && oMouseRay.Intersect(Sphere(oCenter, fToolScale * 0.175f))) {
        iToolSelectedAxis = 4;
      } else {
        PickAxis(oCenter, bWorldAxes ? aWorld : aOwn);
      }
    }
  } else if (!aSelectedTerrainRoadPoints.IsEmpty() && GetLastSelectedTerrainRoadPoint() != kNone) {
    Vector3 const oCenter = GetLastSelectedTerrainRoadPointPosition();
    // A road point has no orientation of its own, so it can only be translated, and along the
    // world axes.
    if (eToolMode == kToolModeTranslation && oMouseRay.Intersect(Sphere(oCenter, fToolScale))) PickAxis(oCenter, aWorld);
  }

  ObjectEditionData const* pData = pReference ? pReference->GetEditionData() : nullptr;
  // An object that must scale uniformly turns a hit on any axis into axis 4. This precedes the
  // constraint test, which then demands all three scale flags instead of one.
  if (eToolMode == kToolModeScale && iToolSelectedAxis != 0 && pData && pData->ForceUniformScale()) iToolSelectedAxis = 4;
  if (!bGizmoMode || iToolSelectedAxis == 0) return;
  // This needs translation, rotation and scale to be modes 1, 2 and 3, in step with the switch in
  // IsAxisEnabled. Scale on axis 3 reads flag 6 + 3 - 1 = 8.
  unsigned int const iFirst = (eToolMode - 1) * 3;
  if (iToolSelectedAxis == 4) {
    if (!aToolConstraints[iFirst] || !aToolConstraints[iFirst + 1] || !aToolConstraints[iFirst + 2]) iToolSelectedAxis = 0;
  } else if (!aToolConstraints[iFirst + iToolSelectedAxis - 1]) {
    iToolSelectedAxis = 0;
  }
  // With the world axes option, translation offers no vertical axis.
  if (eToolMode == kToolModeTranslation && eToolOption == kToolOptionWorldAxes && iToolSelectedAxis == 2) iToolSelectedAxis = 0;
}

// The object must not be null. Without a single axis, that is for 0 or 4, the result is the zero
// vector, which ComputeTranslationVector tests for.
Vector3 SceneEditionManager::GetSelectedObjectAxis(Object const* pObject) const {
  Transform const& oTransform = pObject->GetTransform();
  switch (iToolSelectedAxis) {
    case 1: return oTransform.GetXAxis(Transform::kSpaceGlobal);
    case 2: return oTransform.GetYAxis(Transform::kSpaceGlobal);
    case 3: return oTransform.GetZAxis(Transform::kSpaceGlobal);
    default: return Vector3(0.0f);
  }
}

// Turns a move of the mouse ray into a shift along the selected axis, or zero when there is no
// axis or pivot. The size comes from the whole move of the ray's end, and the axis only decides
// the direction and the sign.
Vector3 SceneEditionManager::ComputeTranslationVector(Ray3 const& oFrom, Ray3 const& oTo) const {
  Vector3 const oZero(0.0f);
  if (iToolSelectedAxis < 1 || iToolSelectedAxis > 3) return oZero;
  Object const* pReference = GetReferenceObject();
  Vector3 oPivot;
  if (pReference) {
    oPivot = pReference->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  } else if (GetLastSelectedTerrainRoadPoint() != kNone) {
    oPivot = GetLastSelectedTerrainRoadPointPosition();
  } else {
    return oZero;
  }
  Vector3 oAxis(0.0f);
  // Only an object can supply axes of its own; a road point falls through to the world axis.
  if (pReference && eTranslationAxisMode == kTranslationAxisObject) {
    oAxis = GetSelectedObjectAxis(pReference);
  } else {
    oAxis[iToolSelectedAxis - 1] = 1.0f;
  }
  float const fFromLength = std::sqrt(oFrom.GetSqrLength());
  // The length is a divisor below, so a degenerate ray has to leave here.
  if (fFromLength < kShortestRay || oAxis.SqrLength() == 0.0f) return oZero;
  // Similar triangles bring the move at the ray's end back to the pivot's distance: an end that
  // moved 10 on a ray 100 long, with the pivot 20 away, gives 10 / 100 * 20 = 2.
  float fAmount = oFrom.GetEndPoint().DistTo(oTo.GetEndPoint()) / fFromLength * oFrom.GetOrigin().DistTo(oPivot);
  if ((oTo.GetEndPoint() - oFrom.GetEndPoint()).DotProduct(oAxis) < 0.0f) fAmount = -fAmount;
  return oAxis * fAmount;
}

Quaternion SceneEditionManager::ComputeRotationQuaternion(Ray3 const& oFrom, Ray3 const& oTo, Vector3 const&) const {
  Quaternion oResult(0.0f, 0.0f, 0.0f, 1.0f);
  Object const* pReference = GetReferenceObject();
  if (!pReference || iToolSelectedAxis < 1 || iToolSelectedAxis > 3) return oResult;
  float fAngle = PointAlong(oFrom, kDirectionProbe).DistTo(PointAlong(oTo, kDirectionProbe));
  // This vector is perpendicular to both the view and the axis, so the move's component along it
  // tells which way to turn.
  Vector3 const oSide = oFrom.GetDirection().CrossProduct(GetSelectedObjectAxis(pReference));
  if ((oTo.GetEndPoint() - oFrom.GetEndPoint()).DotProduct(oSide) > 0.0f) fAngle = -fAngle;
  Vector3 oLocalAxis(0.0f);
  // The axis is a unit vector of the object's own frame, whereas the sign above was found with its
  // global direction.
  oLocalAxis[iToolSelectedAxis - 1] = 1.0f;
  oResult.SetAxisAngle(oLocalAxis, fAngle);
  return oResult;
}

// Returns factors, not differences: 1 on each axis means no change, and a single-axis scale leaves
// the other two at 1.
Vector3 SceneEditionManager::ComputeScaleVector(Ray3 const& oFrom, Ray3 const& oTo, Vector3 const& oUniformDirection) const {
  Vector3 oResult(1.0f, 1.0f, 1.0f);
  Object const* pReference = GetReferenceObject();
  if (!pReference || iToolSelectedAxis < 1 || iToolSelectedAxis > 4) return oResult;
  // A uniform scale has no axis to compare the move with, so the caller's direction decides what
  // counts as growing.
  Vector3 const oDirection = iToolSelectedAxis == 4 ? oUniformDirection : GetSelectedObjectAxis(pReference);
  float fAmount = PointAlong(oFrom, kDirectionProbe).DistTo(PointAlong(oTo, kDirectionProbe));
  if ((oTo.GetEndPoint() - oFrom.GetEndPoint()).DotProduct(oDirection) < 0.0f) fAmount = -fAmount;
  if (iToolSelectedAxis == 4) {
    // Keeps the uniform factor at 0.1 or more: an amount of -1.5 becomes -0.9, and 1 - 0.9 leaves
    // 0.1.
    if (fAmount < -0.9f) fAmount = -0.9f;
    oResult += Vector3(fAmount);
  } else {
    oResult[iToolSelectedAxis - 1] += fAmount;
  }
  return oResult;
}

// Moves the reference object horizontally with the mouse, then casts a ray straight down at the
// new place and sets y so that the object rests on the nearest shape or terrain below. Axis 1
// moves x, axis 3 moves z and axis 4 moves both; the height follows from the drop alone.
Vector3 SceneEditionManager::ComputeGravityVector(Ray3 const& oFrom, Ray3 const& oTo) const {
  Vector3 oResult(0.0f);
  Object const* pReference = GetReferenceObject();
  float const fFromLength = std::sqrt(oFrom.GetSqrLength());
  if (!pReference || iToolSelectedAxis == 0 || fFromLength < kShortestRay) return oResult;
  Vector3 const oTranslation = pReference->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  float const k = oFrom.GetOrigin().DistTo(oTranslation) / fFromLength;
  if (iToolSelectedAxis == 1 || iToolSelectedAxis == 4) oResult.x = k * (oTo.GetEndPoint().x - oFrom.GetEndPoint().x);
  if (iToolSelectedAxis == 3 || iToolSelectedAxis == 4) oResult.z = k * (oTo.GetEndPoint().z - oFrom.GetEndPoint().z);

  // Outside a sector the ray starts at y 250 and reaches down to -50. Inside one it runs from the
  // top of the sector's box to its bottom, so nothing above or below the sector is considered.
  float fTop = 250.0f, fRange = 300.0f;
  SceneSectorManager const* pSectors = pScene ? pScene->GetSectorManager() : nullptr;
  if (pSectors && pSectors->GetSectorsCount() > 0) {
    unsigned int const iSector = pSectors->FindSector(oTranslation);
    if (iSector != SceneSectorManager::kNone) {
      Box const& oBox = pSectors->GetSectorBoundingBox(iSector);
      fTop = oBox.GetMax().y;
      fRange = std::fabs(oBox.GetMax().y - oBox.GetMin().y);
    }
  }
  Ray3 const oDown(Vector3(oTranslation.x + oResult.x, fTop, oTranslation.z + oResult.z), Vector3(0.0f, -1.0f, 0.0f), fRange);
  // A negative value stands for no hit yet, which works because a distance cannot be negative.
  float fNearest = -1.0f;
  auto Consider = [&](float fDistance) {
    if (fNearest < 0.0f || fDistance < fNearest) fNearest = fDistance;
  };
  for (unsigned int i = 0; pScene && i < pScene->GetObjectCount(); ++i) {
    Object const* pObject = pScene->GetObjectAt(i);
    ObjectShapeAttributes const* pShape = pObject->GetShapeAttributes();
    // What is being dropped never catches itself.
    if (!pShape || pObject == pReference || IsObjectSelected(pObject)) continue;
    bool bDescendant = false;
    // Children of the reference object move along with it, so they must not stop its fall either.
    // The walk up the parents ends at the first match.
    for (Object const* p = pObject; p->HasParent() && p->GetParent() && !bDescendant; p = p->GetParent()) {
      bDescendant = p->GetParent() == pReference;
    }
    unsigned int iSubset = 0;
    float fSquared = 0.0f;
    // The search gives a squared distance. The root is taken here because fNearest is later
    // subtracted from a height.
    if (!bDescendant && pShape->SearchNearestIntersectingMeshSubset(oDown, iSubset, &fSquared, nullptr)) Consider(std::sqrt(fSquared));
  }
  float fTerrain = 0.0f;
  if (Terrain const* pTerrain = pScene ? pScene->GetTerrain() : nullptr;
      pTerrain && pTerrain->SearchNearestActiveNodeIntersection(oDown, &fTerrain)) {
    Consider(std::sqrt(fTerrain));
  }
  // With nothing underneath, the horizontal move still stands and the height does not change.
  if (fNearest < 0.0f) return oResult;
  Box oMeshBox;
  ObjectShapeAttributes const* pOwnShape = pReference->GetShapeAttributes();
  if (!pOwnShape || !pOwnShape->ComputeBoundingBox(oMeshBox)) oMeshBox = pReference->GetBoundingBox();
  float const fHalfHeight = std::fabs(oMeshBox.GetMax().y - oMeshBox.GetMin().y) * 0.5f;
  float const fCenterY = pReference->GetBoundingBox().GetCenter().y;
  // The hit height plus half the object's height is where its centre belongs. With a top of 250, a
  // hit after 240, a half height of 1 and the centre at 4, y is 10 + 1 - 4 = 7.
  oResult.y = (fTop - fNearest) + fHalfHeight - fCenterY;
  return oResult;
}

void SceneEditionManager::ComputePaintBrushSplatVB(Vector2 const& oFirstCorner, Vector2 const& oSecondCorner, float fSize) {
  // Emptied before the terrain is looked for, so without one no old splat remains.
  aPaintBrushSplatVertices.RemoveAll(false);
  if (Terrain* pTerrain = pScene ? pScene->GetTerrain() : nullptr) {
    pTerrain->ComputeSplatVertices(oFirstCorner, oSecondCorner, fSize, aPaintBrushSplatVertices);
  }
}

// Takes the object out of the scene but keeps it alive for RestoreLastToBeDeletedObject. The
// list's reference is taken before the scene lets go, since the scene's might be the last. If the
// list cannot grow, nothing has changed and the object stays in the scene.
bool SceneEditionManager::SetObjectAsToBeDeleted(Object* pObject) {
  if (!pObject || aToBeDeletedObjects.Add(pObject) == Array<Object*>::kInvalidIndex) return false;
  pObject->AddRef();
  if (pScene) pScene->RemoveObject(pObject, true);
  return true;
}

// Works as a stack: the latest deletion comes back first. The list's reference is given up only
// after AddObject, so the object survives the hand-over.
Object* SceneEditionManager::RestoreLastToBeDeletedObject() {
  if (!pScene || aToBeDeletedObjects.IsEmpty()) return nullptr;
  Object* pObject = aToBeDeletedObjects.GetLast();
  aToBeDeletedObjects.RemoveLast();
  bool const bAdded = pScene->AddObject(pObject);
  // Refused by the scene, the list's reference was the last one: nothing is left to hand back.
  pObject->Release();
  return bAdded ? pObject : nullptr;
}

// Gives back the one reference held for each entry. After this the deletions can no longer be
// undone.
void SceneEditionManager::ReleaseToBeDeletedObjects() {
  for (unsigned int i = 0; i < aToBeDeletedObjects.GetCount(); ++i) aToBeDeletedObjects[i]->Release();
  aToBeDeletedObjects.RemoveAll();
}

}  // namespace Veldra::EngineCore
