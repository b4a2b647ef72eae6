// The traffic between a controller and its body while the scene's world steps: the body and its
// geometries made from the settings, the marked settings handed over once per stepping frame, forces
// before every step, velocities, damping, limits and the guard box after it, and the object placed
// between the last two poses.
//
// Poses are those of the object's origin; the body's centre lies at the origin plus the body offset
// (plus the composite centre), turned with the object. The library works in doubles: values are
// converted here, rotations as (x, y, z, w) -> (-w, x, y, z) and back.

#include <ode/ode.h>

#include <cmath>

#include "HighLevel/Dynamics/DYNController.h"
#include "HighLevel/Object/Object.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Transform.h"

namespace Veldra::EngineCore {

namespace {

constexpr unsigned int Bit(unsigned int i) { return 1u << i; }

// A rotation the library can normalise: a null one would stop the program.
void ToODE(Quaternion const& q, dQuaternion out) {
  if (!(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w > 1e-12f)) {
    out[0] = 1;
    out[1] = out[2] = out[3] = 0;
    return;
  }
  out[0] = -q.w;
  out[1] = q.x;
  out[2] = q.y;
  out[3] = q.z;
}

Quaternion RotationFromODE(dReal const* q) {
  return Quaternion(static_cast<float>(q[1]), static_cast<float>(q[2]), static_cast<float>(q[3]),
                    static_cast<float>(-q[0]));
}

Vector3 VectorFromODE(dReal const* v) {
  return Vector3(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
}

// A vector the library can take: a component that is not finite (a script may pass one) becomes 0,
// as one would spread through the whole world and stop the program in its collision or mass checks.
Vector3 Finite(Vector3 const& v) {
  return Vector3(std::isfinite(v.x) ? v.x : 0.0f, std::isfinite(v.y) ? v.y : 0.0f, std::isfinite(v.z) ? v.z : 0.0f);
}

template <typename Target>
void SetVector(void (*pSet)(Target, dReal, dReal, dReal), Target pTarget, Vector3 const& v) {
  Vector3 const f = Finite(v);
  pSet(pTarget, f.x, f.y, f.z);
}

// A dimension the library accepts: a record from outside may hold anything.
dReal Dimension(float f) { return std::isfinite(f) ? std::fabs(f) : 0.0; }

// The library's mass direction (1 X, 2 Y, 3 Z); any other axis value lies along Z.
int MassDirection(float fAxis) { return fAxis == 0.0f ? 1 : (fAxis == 1.0f ? 2 : 3); }

// A mass the library takes: positive, with a positive definite inertia.
bool UsableMass(dMass const& m) {
  for (dReal f : m.I) {
    if (!std::isfinite(f)) return false;
  }
  return std::isfinite(m.mass) && m.mass > 0.0 && std::isfinite(m.c[0]) && std::isfinite(m.c[1]) &&
         std::isfinite(m.c[2]) && dMassCheck(&m);
}

// A geometry of the shape in the space, not yet on a body.
dGeomID CreateShape(dSpaceID pSpace, unsigned char iType, Vector3 const& vSize) {
  switch (iType) {
    case DYNController::kBodyTypeSphere: return dCreateSphere(pSpace, Dimension(vSize.x));
    case DYNController::kBodyTypeBox:
      return dCreateBox(pSpace, Dimension(vSize.x), Dimension(vSize.y), Dimension(vSize.z));
    case DYNController::kBodyTypeCapsule: return dCreateCapsule(pSpace, Dimension(vSize.x), Dimension(vSize.y));
    default: return nullptr;
  }
}

// Capsules of the library lie along their local Z axis.
void TurnCapsule(dGeomID g, float fAxis) {
  if (fAxis != 0.0f && fAxis != 1.0f) return;
  dQuaternion q;
  if (fAxis == 0.0f) dQFromAxisAndAngle(q, 0, 1, 0, M_PI * 0.5);
  else dQFromAxisAndAngle(q, 1, 0, 0, M_PI * 0.5);
  dGeomSetOffsetQuaternion(g, q);
}

void PartMass(dMass* pPart, DYNController::Geom const& oGeom) {
  switch (oGeom.iType) {
    case DYNController::kBodyTypeSphere: dMassSetSphere(pPart, 1.0, Dimension(oGeom.vSize.x)); break;
    case DYNController::kBodyTypeBox:
      dMassSetBox(pPart, 1.0, Dimension(oGeom.vSize.x), Dimension(oGeom.vSize.y), Dimension(oGeom.vSize.z));
      break;
    case DYNController::kBodyTypeCapsule:
      dMassSetCapsule(pPart, 1.0, MassDirection(oGeom.vSize.z), Dimension(oGeom.vSize.x), Dimension(oGeom.vSize.y));
      break;
    default: dMassSetZero(pPart); break;
  }
}

}  // namespace

// Body creation -------------------------------------------------------------------------------------

bool DYNController::CreateODEBody(dxWorld* pWorld, dxSpace* pSpace) {
  if (!(iDirtyMask & kDirtyNewBody)) return false;
  iDirtyMask &= ~kDirtyNewBody;
  if (pBody || iBodyType == kBodyTypeNone || !pWorld) return false;
  if (iBodyType == kBodyTypeComposite && aCompositeGeoms.IsEmpty()) return false;
  pBody = dBodyCreate(pWorld);
  if (!pBody) return false;
  dBodySetPosition(pBody, 0, 0, 0);
  dBodySetForce(pBody, 0, 0, 0);
  dBodySetTorque(pBody, 0, 0, 0);
  dBodySetLinearVel(pBody, 0, 0, 0);
  dBodySetAngularVel(pBody, 0, 0, 0);
  dBodySetMaxAngularSpeed(pBody, 999.0);
  dBodySetData(pBody, this);
  ComputeMass();
  CreateODEGeoms(pSpace);
  // A new body starts with the library's defaults: every setting is handed to it again at the next
  // UpdateBeforeODE, so that a shape change keeps dynamics, collisions and the rest as they were set.
  // Velocities are handed over only when a script asked for them.
  iDirtyMask |= kDirtyDefault & ~(Bit(8) | Bit(10));
  UpdateODETransform();
  return true;
}

void DYNController::ComputeMass() {
  if (!pMassRecord) return;
  auto* pMass = static_cast<dMass*>(pMassRecord);
  dReal const m = fMass == kKinematicMass ? 1.0 : fMass;
  switch (iBodyType) {
    case kBodyTypeSphere: dMassSetSphereTotal(pMass, m, Dimension(vBodySize.x)); break;
    case kBodyTypeBox:
      dMassSetBoxTotal(pMass, m, Dimension(vBodySize.x), Dimension(vBodySize.y), Dimension(vBodySize.z));
      break;
    case kBodyTypeCapsule:
      dMassSetCapsuleTotal(pMass, m, MassDirection(vBodySize.z), Dimension(vBodySize.x), Dimension(vBodySize.y));
      break;
    case kBodyTypeComposite: {
      dMassSetZero(pMass);
      for (unsigned int i = 0; i < aCompositeGeoms.GetCount(); ++i) {
        Geom const& oGeom = aCompositeGeoms[i];
        dMass oPart;
        PartMass(&oPart, oGeom);
        Vector3 const vOffset = Finite(oGeom.vOffset);
        if (!UsableMass(oPart)) continue;
        dMassTranslate(&oPart, vOffset.x, vOffset.y, vOffset.z);
        dMassAdd(pMass, &oPart);
      }
      if (!UsableMass(*pMass)) return;
      vCompositeCenter = VectorFromODE(pMass->c);
      dMassTranslate(pMass, -pMass->c[0], -pMass->c[1], -pMass->c[2]);
      // What rounding leaves of the centre after the move (far parts): the library wants it at 0.
      pMass->c[0] = pMass->c[1] = pMass->c[2] = 0;
      dMassAdjust(pMass, m);
      break;
    }
    default: return;
  }
  // A zero or broken mass would give the body infinite inverse mass: it keeps the library's default.
  if (UsableMass(*pMass)) dBodySetMass(pBody, pMass);
  if (fMass == kKinematicMass) dBodySetKinematic(pBody);
}

void DYNController::CreateODEGeoms(dxSpace* pSpace) {
  if (iBodyType != kBodyTypeComposite) {
    dGeomID g = CreateShape(pSpace, iBodyType, vBodySize);
    if (!g) return;
    dGeomSetBody(g, pBody);
    if (iBodyType == kBodyTypeCapsule) TurnCapsule(g, vBodySize.z);
    return;
  }
  for (unsigned int i = 0; i < aCompositeGeoms.GetCount(); ++i) {
    Geom const& oGeom = aCompositeGeoms[i];
    dGeomID g = CreateShape(pSpace, oGeom.iType, oGeom.vSize);
    if (!g) continue;
    dGeomSetBody(g, pBody);
    if (oGeom.iType == kBodyTypeCapsule) TurnCapsule(g, oGeom.vSize.z);
    Vector3 const v = Finite(oGeom.vOffset) - vCompositeCenter;
    SetVector(&dGeomSetOffsetPosition, g, v);
  }
}

// Once per stepping frame ---------------------------------------------------------------------------

void DYNController::UpdateBeforeODE() {
  if (!pBody) return;
  auto Take = [this](unsigned int i) {
    if (!(iDirtyMask & Bit(i))) return false;
    iDirtyMask &= ~Bit(i);
    return true;
  };
  if (Take(17)) dBodySetAutoDisableFlag(pBody, UseAutoIdle() ? 1 : 0);
  if (Take(18)) dBodySetAutoDisableLinearThreshold(pBody, fAutoIdleLinearThreshold);
  if (Take(19)) dBodySetAutoDisableAngularThreshold(pBody, fAutoIdleAngularThreshold);
  Take(7);  // the linear limit is applied after each step
  if (Take(9)) dBodySetMaxAngularSpeed(pBody, UseRotations() ? fAngularVelocityLimit : 0.0);
  if (Take(20)) dBodySetAutoDisableTime(pBody, fAutoIdleTime);
  if (Take(12)) {
    if (UseDynamics()) dBodyEnable(pBody);
    else dBodyDisable(pBody);
  }
  if (Take(21)) {
    if (!UseDynamics() || IsIdle()) dBodyDisable(pBody);
    else dBodyEnable(pBody);
  }
  if (Take(13)) {
    for (dGeomID g = dBodyGetFirstGeom(pBody); g; g = dBodyGetNextGeom(g)) {
      if (UseCollisions()) dGeomEnable(g);
      else dGeomDisable(g);
    }
  }
  if (Take(16)) dBodySetGravityMode(pBody, UseGravity() ? 1 : 0);
  if (Take(14)) {
    dBodySetGyroscopicMode(pBody, UseRotations() ? 1 : 0);
    dBodySetMaxAngularSpeed(pBody, UseRotations() ? fAngularVelocityLimit : 0.0);
  }
  UpdateODETransform();
  if (Take(8)) {
    if (UseDynamics() && !vLinearVelocity.IsNull()) dBodyEnable(pBody);
    SetVector(&dBodySetLinearVel, pBody, vLinearVelocity);
  }
  if (Take(10)) {
    if (UseDynamics() && !vAngularVelocity.IsNull()) dBodyEnable(pBody);
    SetVector(&dBodySetAngularVel, pBody, vAngularVelocity);
  }
  if (Take(0) && pMassRecord) {
    auto* pMass = static_cast<dMass*>(pMassRecord);
    if (fMass == kKinematicMass) {
      dBodySetKinematic(pBody);
    } else if (fMass > 0.0f && UsableMass(*pMass)) {
      // Setting a mass does not end the kinematic state by itself.
      if (dBodyIsKinematic(pBody)) dBodySetDynamic(pBody);
      dMassAdjust(pMass, fMass);
      dBodySetMass(pBody, pMass);
    }
  }
  PushJointParameters();
  UpdateWheelAxes();
}

// Every step ------------------------------------------------------------------------------------------

void DYNController::StepBeforeODE(float fStep) {
  if (pBody && UseDynamics()) {
    Vector3 const vForce = vConstantForce + vPonctualForce * (1.0f / fStep);
    Vector3 const vTorque = vConstantTorque + vPonctualTorque * (1.0f / fStep);
    if (!Math::IsNullEps(vForce.Length(), 0.000001f) || !Math::IsNullEps(vTorque.Length(), 0.000001f)) {
      if (!dBodyIsEnabled(pBody)) dBodyEnable(pBody);
      SetVector(&dBodySetForce, pBody, vForce);
      SetVector(&dBodySetTorque, pBody, vTorque);
    }
    UpdateWheelAxes();
  } else if (pBody) {
    dBodySetForce(pBody, 0, 0, 0);
    dBodySetTorque(pBody, 0, 0, 0);
    dBodySetLinearVel(pBody, 0, 0, 0);
    dBodySetAngularVel(pBody, 0, 0, 0);
  }
  vPonctualForce = vPonctualTorque = Vector3(0.0f);
  fLastCollisionTime += fStep;
  aContacts.RemoveAll(false);
}

void DYNController::StepAfterODE(float fStep) {
  if (pBody) {
    // The idle option follows the library's auto-disable.
    if (dBodyIsEnabled(pBody)) iOptions &= static_cast<unsigned short>(~kOptionIdle);
    else iOptions |= kOptionIdle;
  }
  if (!pBody || !UseDynamics() || !dBodyIsEnabled(pBody)) {
    vLinearVelocity = vAngularVelocity = Vector3(0.0f);
    return;
  }
  vLinearVelocity = VectorFromODE(dBodyGetLinearVel(pBody));
  if (UseRotations()) vAngularVelocity = VectorFromODE(dBodyGetAngularVel(pBody));
  auto Damp = [fStep](Vector3& v, Vector3 const& d) {
    if (d.x <= 0.000001f && d.y <= 0.000001f && d.z <= 0.000001f) return false;
    v.x *= Math::Clamp(1.0f - d.x * fStep, 0.0f, 1.0f);
    v.y *= Math::Clamp(1.0f - d.y * fStep, 0.0f, 1.0f);
    v.z *= Math::Clamp(1.0f - d.z * fStep, 0.0f, 1.0f);
    return true;
  };
  if (Damp(vLinearVelocity, vLinearDamping)) {
    SetVector(&dBodySetLinearVel, pBody, vLinearVelocity);
  }
  if (Damp(vAngularVelocity, vAngularDamping)) {
    SetVector(&dBodySetAngularVel, pBody, vAngularVelocity);
  }
  if (fLinearVelocityLimit < kNoLinearVelocityLimit) {
    float const fSpeed = vLinearVelocity.Length();
    if (fSpeed > fLinearVelocityLimit) {
      vLinearVelocity *= fLinearVelocityLimit * Math::InvIfNotNull(fSpeed);
      SetVector(&dBodySetLinearVel, pBody, vLinearVelocity);
    }
  }
  if (UseGuardBox()) {
    Vector3 const vPosition = VectorFromODE(dBodyGetPosition(pBody));
    Vector3 const& vMin = oGuardBox.GetMin();
    Vector3 const& vMax = oGuardBox.GetMax();
    Vector3 const vClamped(Math::Clamp(vPosition.x, vMin.x, vMax.x), Math::Clamp(vPosition.y, vMin.y, vMax.y),
                           Math::Clamp(vPosition.z, vMin.z, vMax.z));
    if (vClamped.x != vPosition.x || vClamped.y != vPosition.y || vClamped.z != vPosition.z) {
      SetVector(&dBodySetPosition, pBody, vClamped);
      // The stored velocity keeps what the body had; only the library's loses the clamped axes.
      Vector3 v = vLinearVelocity;
      if (vClamped.x != vPosition.x) v.x = 0.0f;
      if (vClamped.y != vPosition.y) v.y = 0.0f;
      if (vClamped.z != vPosition.z) v.z = 0.0f;
      SetVector(&dBodySetLinearVel, pBody, v);
    }
  }
  ComputeNextStepTransform();
}

// Once per stepping frame, after the last step -------------------------------------------------------

void DYNController::UpdateAfterODE(float fFactor) {
  ComputeCurrentTransform(fFactor);
  ClearConstantForces();
}

void DYNController::ClearConstantForces() { vConstantForce = vConstantTorque = Vector3(0.0f); }

void DYNController::ComputeNextStepTransform() {
  if (!pObject) return;
  Transform const& oTransform = pObject->GetTransform();
  if (pBody && UseDynamics() && dBodyIsEnabled(pBody)) {
    vPreviousTranslation = vNextTranslation;
    qPreviousRotation = qNextRotation;
    qNextRotation = UseRotations() ? RotationFromODE(dBodyGetQuaternion(pBody))
                                   : oTransform.GetRotation(Transform::kSpaceGlobal);
    // The offset turns with the rotation the object had before this step, not the body's new one.
    Vector3 vOffset = GetBodyCenterOffset();
    if (!vOffset.IsNull()) oTransform.LocalToGlobal(vOffset, false, true, false, true);
    vNextTranslation = VectorFromODE(dBodyGetPosition(pBody)) - vOffset;
  } else {
    vNextTranslation = oTransform.GetTranslation(Transform::kSpaceGlobal);
    qNextRotation = oTransform.GetRotation(Transform::kSpaceGlobal);
  }
}

void DYNController::ComputeCurrentTransform(float fFactor) {
  if (!(pBody && UseDynamics() && dBodyIsEnabled(pBody)) || !pObject) {
    vCurrentTranslation = vNextTranslation;
    qCurrentRotation = qNextRotation;
    return;
  }
  Transform& oTransform = pObject->GetTransform();
  if (UseRotations()) {
    qCurrentRotation.Slerp(qPreviousRotation, qNextRotation, fFactor);
    oTransform.SetRotation(qCurrentRotation, Transform::kSpaceGlobal);
  } else {
    qCurrentRotation = qNextRotation;
  }
  vCurrentTranslation = vPreviousTranslation + (vNextTranslation - vPreviousTranslation) * fFactor;
  // Converted into the parent's space when the translation is inherited.
  oTransform.SetTranslation(vCurrentTranslation, Transform::kSpaceGlobal);
}

// A move by anything but the physics is a jump: no interpolation from the old pose.
void DYNController::UpdateODETransform() {
  if (!pBody || !pObject) return;
  Transform const& oTransform = pObject->GetTransform();
  Vector3 const vTranslation = oTransform.GetTranslation(Transform::kSpaceGlobal);
  if (!vTranslation.IsEqualTo(vCurrentTranslation, 0.000001f)) {
    Vector3 vCenter = GetBodyCenterOffset();
    oTransform.LocalToGlobal(vCenter, true, true, false, true);
    SetVector(&dBodySetPosition, pBody, vCenter);
    vPreviousTranslation = vNextTranslation = vCurrentTranslation = vTranslation;
  }
  Quaternion const qRotation = oTransform.GetRotation(Transform::kSpaceGlobal);
  if (!qRotation.IsEqualTo(qCurrentRotation, 0.000001f)) {
    dQuaternion q;
    ToODE(qRotation, q);
    dBodySetQuaternion(pBody, q);
    qPreviousRotation = qNextRotation = qCurrentRotation = qRotation;
  }
}

}  // namespace Veldra::EngineCore
