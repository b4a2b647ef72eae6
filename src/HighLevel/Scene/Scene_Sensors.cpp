// Sensor contacts and sensor ray casts.
//
// Each unpaused frame the active sensor objects are sorted by how far their bounding sphere's
// nearest point lies from the scene origin, so that a pair is only tested while their distance
// bands overlap; a pair is then tested only when one of them runs AI, their sectors overlap and
// their boxes meet, before any sensor shape is. Every overlapping pair of sensors is a contact
// keyed by both objects' IDs and sensor IDs (the object met first in the sort in the high half):
// state 3 new, 2 still overlapping, 1 waiting. The event pass then tells both sides' AI models:
// "onSensorCollisionBegin" for a new contact, "onSensorCollision" while it lasts, and
// "onSensorCollisionEnd" once, in the first frame it is not met, when the contact goes. Models only
// hear the events they have a handler of their own for (custom handlers of those names are not
// sensor handlers). The events are queued messages, handled in the next game frame.

#include <algorithm>
#include <cmath>

#include "HighLevel/AI/AIController.h"
#include "HighLevel/AI/AIHandler.h"
#include "HighLevel/AI/AIInstance.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectSensorAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneObjectIterator.h"
#include "HighLevel/Scene/SceneSectorManager.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Ray3.h"

namespace Veldra::EngineCore {

namespace {

using Sensors = ObjectSensorAttributes;

enum ContactState : unsigned char { kContactWaiting = 1, kContactOngoing = 2, kContactNew = 3 };

constexpr unsigned int kObjectIDMask = 0x807FFFFF;

unsigned int KeyHalf(Object const* pObject, unsigned char iSensorID) {
  return (static_cast<unsigned int>(iSensorID) << 23) | pObject->GetID();
}

// Where the object's bounding sphere begins and ends, seen from the scene origin.
float NearDistance(Object const* p) {
  return p->GetBoundingSphere().GetCenter().Length() - p->GetBoundingSphere().GetRadius();
}

float FarDistance(Object const* p) {
  return p->GetBoundingSphere().GetCenter().Length() + p->GetBoundingSphere().GetRadius();
}

bool IsDetecting(Sensors const* p, unsigned int i) {
  return p->IsSensorActiveAt(i) && p->GetSensorTypeAt(i) == Sensors::kTypeDetectable;
}

// A scene point in the object's own frame without its scale: what the scaled local boxes are in.
Vector3 ToUnscaledLocal(Object const* pObject, Vector3 const& v) {
  Transform const& t = pObject->GetTransform();
  return t.GetRotation(Transform::kSpaceGlobal).TransformVector(v - t.GetTranslation(Transform::kSpaceGlobal));
}

bool SphereMeetsBox(Sphere const& oSphere, Object const* pBoxOwner, Sensors const* pBoxSensors, unsigned int i) {
  Sphere const oLocal(ToUnscaledLocal(pBoxOwner, oSphere.GetCenter()), oSphere.GetRadius());
  return oLocal.Intersect(pBoxSensors->GetSensorLocalBoxScaledAt(i));
}

// The scaled box as an oriented box in the scene: centre, half sizes and the object's axes.
struct OrientedBox {
  float aCentre[3];
  float aHalf[3];
  float aAxes[9];
};

OrientedBox OrientedBoxOf(Object const* pObject, Sensors const* p, unsigned int i) {
  Transform const& t = pObject->GetTransform();
  Box const oBox = p->GetSensorLocalBoxScaledAt(i);
  Vector3 vCentre = oBox.GetCenter();
  t.LocalToParent(vCentre, false, true, false, true);
  if (t.GetParent() && t.InheritsRotation()) t.GetParent()->LocalToGlobal(vCentre, false, true, false, true);
  vCentre += t.GetTranslation(Transform::kSpaceGlobal);
  Vector3 const vHalf = oBox.GetSize() * 0.5f;
  Quaternion const q = t.GetRotation(Transform::kSpaceGlobal).GetInverse();
  Vector3 const aAxes[3] = {q.TransformVector(Vector3(1.0f, 0.0f, 0.0f)), q.TransformVector(Vector3(0.0f, 1.0f, 0.0f)),
                            q.TransformVector(Vector3(0.0f, 0.0f, 1.0f))};
  OrientedBox o{{vCentre.x, vCentre.y, vCentre.z}, {vHalf.x, vHalf.y, vHalf.z}, {}};
  for (int k = 0; k < 3; ++k) {
    o.aAxes[k * 3] = aAxes[k].x;
    o.aAxes[k * 3 + 1] = aAxes[k].y;
    o.aAxes[k * 3 + 2] = aAxes[k].z;
  }
  return o;
}

bool SensorsOverlap(Object const* pA, Sensors const* a, unsigned int i, Object const* pB, Sensors const* b,
                    unsigned int j) {
  unsigned char const iShapeA = a->GetSensorShapeTypeAt(i);
  unsigned char const iShapeB = b->GetSensorShapeTypeAt(j);
  if (iShapeA == Sensors::kShapeSphere && iShapeB == Sensors::kShapeSphere) {
    return a->GetSensorSphereAt(i).Intersect(b->GetSensorSphereAt(j));
  }
  if (iShapeA == Sensors::kShapeSphere && iShapeB == Sensors::kShapeBox) return SphereMeetsBox(a->GetSensorSphereAt(i), pB, b, j);
  if (iShapeA == Sensors::kShapeBox && iShapeB == Sensors::kShapeSphere) return SphereMeetsBox(b->GetSensorSphereAt(j), pA, a, i);
  if (iShapeA == Sensors::kShapeBox && iShapeB == Sensors::kShapeBox) {
    OrientedBox const oA = OrientedBoxOf(pA, a, i);
    OrientedBox const oB = OrientedBoxOf(pB, b, j);
    return Math::TestOBBIntersection(oA.aHalf, oA.aCentre, oA.aAxes, oB.aHalf, oB.aCentre, oB.aAxes);
  }
  return false;
}

// Queues the event for every enabled instance of the target whose model has its own handler of that name.
void TellObject(MessageManager* pMessages, Object* pTarget, String const& sHandler, unsigned char iOwnID,
                Object* pOther, unsigned char iOtherID) {
  if (!pTarget || !pTarget->HasAIController()) return;
  AIController* pController = pTarget->GetAIController();
  for (unsigned int i = 0; pController && i < pController->GetAIInstanceCount(); ++i) {
    AIInstance* pInstance = pController->GetAIInstanceAt(i);
    AIModel* pModel = pInstance ? pInstance->GetModel() : nullptr;
    if (!pModel || !pInstance->IsEnabled()) continue;
    AIHandler const* pHandler = pModel->GetHandler(sHandler);
    if (!pHandler || pHandler->IsCustom()) continue;
    pMessages->PushMessageArgument(sHandler.GetBuffer());
    pMessages->PushMessageArgument(static_cast<float>(iOwnID));
    pMessages->PushMessageArgument(pOther);
    pMessages->PushMessageArgument(static_cast<float>(iOtherID));
    pMessages->SendAIMessage(pTarget, pModel->GetLuaName().GetBuffer(), MessageManager::kTypeObjectEvent);
  }
}

}  // namespace

void Scene::UpdateSensors() {
  Game* pGame = Kernel::GetInstance() ? Kernel::GetInstance()->GetCurrentGame() : nullptr;
  MessageManager* pMessages = pGame ? pGame->GetMessageManager() : nullptr;
  if (!pMessages) return;

  unsigned int const n = aActiveSensors.GetCount();
  if (n != 0) {
    Object** p = aActiveSensors.GetData();
    // Scripts may have moved them this frame: the sweep reads their boxes.
    for (unsigned int i = 0; i < n; ++i) {
      if (!p[i]->IsUpToDate(false)) p[i]->UpdateTopLevelParent(false);
    }
    std::stable_sort(p, p + n, [](Object const* a, Object const* b) { return NearDistance(a) < NearDistance(b); });
    for (unsigned int ia = 0; ia < n; ++ia) {
      Object* pA = p[ia];
      Sensors const* a = pA->GetSensorAttributes();
      if (!a) continue;
      float const fFarA = FarDistance(pA);
      for (unsigned int ib = ia + 1; ib < n; ++ib) {
        Object* pB = p[ib];
        if (fFarA < NearDistance(pB)) break;
        Sensors const* b = pB->GetSensorAttributes();
        if (!b || (!pA->HasAIController() && !pB->HasAIController())) continue;
        if (pSectorManager && !pSectorManager->AreSectorsOverlapping(pA->GetSector(), pB->GetSector())) continue;
        if (!pA->GetBoundingBox().Intersect(pB->GetBoundingBox())) continue;
        for (unsigned int i = 0; i < a->GetSensorCount(); ++i) {
          if (!IsDetecting(a, i)) continue;
          for (unsigned int j = 0; j < b->GetSensorCount(); ++j) {
            if (!IsDetecting(b, j) || !SensorsOverlap(pA, a, i, pB, b, j)) continue;
            unsigned long long const iKey =
                (static_cast<unsigned long long>(KeyHalf(pA, a->GetSensorIDAt(i))) << 32) | KeyHalf(pB, b->GetSensorIDAt(j));
            if (unsigned char* pState = oSensorContacts.Get(iKey)) *pState = kContactOngoing;
            else oSensorContacts.Add(iKey, kContactNew);
          }
        }
      }
    }
  }

  static String const kBegin("onSensorCollisionBegin");
  static String const kDuring("onSensorCollision");
  static String const kEnd("onSensorCollisionEnd");
  for (unsigned int i = 0; i < oSensorContacts.GetCount();) {
    unsigned long long const iKey = *oSensorContacts.GetKeyAt(i);
    unsigned char& iState = *oSensorContacts.GetAt(i);
    unsigned int const iHigh = static_cast<unsigned int>(iKey >> 32);
    unsigned int const iLow = static_cast<unsigned int>(iKey);
    Object* pA = GetObjectWithID(iHigh & kObjectIDMask);
    Object* pB = GetObjectWithID(iLow & kObjectIDMask);
    unsigned char const iSensorA = static_cast<unsigned char>(iHigh >> 23);
    unsigned char const iSensorB = static_cast<unsigned char>(iLow >> 23);
    unsigned char const iNow = iState;
    for (int iSide = 0; iSide < 2; ++iSide) {
      Object* pTarget = iSide == 0 ? pA : pB;
      Object* pOther = iSide == 0 ? pB : pA;
      unsigned char const iOwn = iSide == 0 ? iSensorA : iSensorB;
      unsigned char const iTheirs = iSide == 0 ? iSensorB : iSensorA;
      if (iNow == kContactNew) TellObject(pMessages, pTarget, kBegin, iOwn, pOther, iTheirs);
      if (iNow >= kContactOngoing) TellObject(pMessages, pTarget, kDuring, iOwn, pOther, iTheirs);
      else TellObject(pMessages, pTarget, kEnd, iOwn, pOther, iTheirs);
    }
    if (iNow >= kContactOngoing) {
      *oSensorContacts.GetAt(i) = kContactWaiting;
      ++i;
    } else {
      oSensorContacts.RemoveAt(i);
    }
  }
}

namespace {

// What a ray cast over the sensors keeps: the nearest hit so far.
struct SensorHit {
  Object* pObject = nullptr;
  float fSqrDistance = 3.4028235e38f;
  unsigned char iSensorID = 0;
};

template <class Accept>
bool CastAtSensors(Scene const* pScene, Ray3 const& oRay, SensorHit& oHit, Accept const& fAccept) {
  SceneObjectIterator oIterator(pScene);
  for (Object* pObject = oIterator.GetFirstObject(Object::kTypeSensor); pObject; pObject = oIterator.GetNextObject()) {
    if (!pObject->IsActive()) continue;
    Sensors const* p = pObject->GetSensorAttributes();
    if (!p) continue;
    float fSphere = 0.0f;
    if (!oRay.Intersect(pObject->GetBoundingSphere(), fSphere) || fSphere >= oHit.fSqrDistance) continue;
    Ray3 oLocalRay;
    bool bLocalRay = false;
    for (unsigned int i = 0; i < p->GetSensorCount(); ++i) {
      if (!IsDetecting(p, i) || !fAccept(p->GetSensorIDAt(i))) continue;
      float fDistance = 0.0f;
      bool bHit = false;
      if (p->GetSensorShapeTypeAt(i) == Sensors::kShapeSphere) {
        bHit = oRay.Intersect(p->GetSensorSphereAt(i), fDistance);
      } else if (p->GetSensorShapeTypeAt(i) == Sensors::kShapeBox) {
        if (!bLocalRay) {
          oLocalRay = Ray3(ToUnscaledLocal(pObject, oRay.GetOrigin()), ToUnscaledLocal(pObject, oRay.GetEndPoint()));
          bLocalRay = true;
        }
        bHit = oLocalRay.Intersect(p->GetSensorLocalBoxScaledAt(i), fDistance);
      }
      if (bHit && fDistance < oHit.fSqrDistance) {
        oHit.pObject = pObject;
        oHit.fSqrDistance = fDistance;
        oHit.iSensorID = p->GetSensorIDAt(i);
      }
    }
  }
  return oHit.pObject != nullptr;
}

}  // namespace

bool Scene::GetFirstHitSensorObject(Ray3 const& oRay, Object*& pHit, float& fSqrDistance, unsigned char& iSensorID) const {
  SensorHit oHit;
  bool const bHit = CastAtSensors(this, oRay, oHit, [](unsigned char) { return true; });
  pHit = oHit.pObject;
  fSqrDistance = oHit.fSqrDistance;
  iSensorID = oHit.iSensorID;
  return bHit;
}

bool Scene::GetFirstHitSensorObjectWithID(Ray3 const& oRay, Object*& pHit, float& fSqrDistance,
                                          unsigned char iSensorID) const {
  SensorHit oHit;
  bool const bHit = CastAtSensors(this, oRay, oHit, [iSensorID](unsigned char iID) { return iID == iSensorID; });
  pHit = oHit.pObject;
  fSqrDistance = oHit.fSqrDistance;
  return bHit;
}

bool Scene::GetFirstHitSensorObjectWithIDInRange(Ray3 const& oRay, Object*& pHit, float& fSqrDistance,
                                                 unsigned char& iSensorID, unsigned char iMinID,
                                                 unsigned char iMaxID) const {
  SensorHit oHit;
  bool const bHit =
      CastAtSensors(this, oRay, oHit, [iMinID, iMaxID](unsigned char iID) { return iMinID <= iID && iID <= iMaxID; });
  pHit = oHit.pObject;
  fSqrDistance = oHit.fSqrDistance;
  iSensorID = oHit.iSensorID;
  return bHit;
}

}  // namespace Veldra::EngineCore
