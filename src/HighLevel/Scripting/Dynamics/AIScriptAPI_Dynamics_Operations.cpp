/*
 * Carries out what scripts and native callbacks ask of an object's rigid body and joints, so that
 * both get the same behaviour. Creating a body may first give the object a controller; everything
 * else only looks one up and falls back to a default or does nothing when there is none. Joint
 * work runs from a name to a key, and then to the controller, which finds the joint by that key.
 * Vectors and angles are converted here, before the controller's setter is called.
 */
#include "HighLevel/Scripting/Dynamics/AIScriptAPI_Dynamics_Operations.h"

#include "HighLevel/Scripting/Object/AIScriptAPI_Object_Operations.h"
#include "LowLevel/Core/Crc32.h"

namespace Veldra::EngineCore::DynamicsOperations {

namespace {

// The controller, made when the object has none.
DYNController* GetOrCreateController(Object* pObject) {
  if (!pObject) return nullptr;
  // The flag is tested first so that an existing controller, with its body and joints, is kept;
  // creation is tried only when there is none.
  if (!pObject->HasDYNController() && !pObject->CreateDYNController()) return nullptr;
  return pObject->GetDYNController();
}

}  // namespace

// Bodies -------------------------------------------------------------------------------------------

bool CreateSphereBody(Object* pObject, float fRadius) {
  DYNController* p = GetOrCreateController(pObject);
  if (p) p->CreateSphereBody(fRadius);
  // The result tells that a controller was there to take the request; it does not report on the
  // body itself.
  return p != nullptr;
}

bool CreateBoxBody(Object* pObject, Vector3 const& vSize) {
  DYNController* p = GetOrCreateController(pObject);
  if (p) p->CreateBoxBody(vSize);
  return p != nullptr;
}

bool CreateCapsuleBody(Object* pObject, float fRadius, float fLength, unsigned char iAxis) {
  DYNController* p = GetOrCreateController(pObject);
  if (p) p->CreateCapsuleBody(fRadius, fLength, iAxis);
  return p != nullptr;
}

bool CreateCompositeBody(Object* pObject) {
  DYNController* p = GetOrCreateController(pObject);
  if (p) p->CreateCompositeBody();
  return p != nullptr;
}

unsigned char GetBodyType(Object const* pObject) {
  DYNController const* p = GetController(pObject);
  return p ? p->GetBodyType() : static_cast<unsigned char>(DYNController::kBodyTypeNone);
}

// Idling and contacts ------------------------------------------------------------------------------

bool IsIdle(Object const* pObject) {
  DYNController const* p = GetController(pObject);
  // The null test must come first: it both gives the default and guards the call.
  return !p || p->IsIdle();
}

DYNController::Contact const* GetContact(Object const* pObject, unsigned int iIndex) {
  DYNController const* p = GetController(pObject);
  return p ? p->GetLastCollisionContactAt(iIndex) : nullptr;
}

// Joints ---------------------------------------------------------------------------------------------

unsigned int JointKey(char const* pName, unsigned int iLength) {
  // Both tests lead to key 0, so a null pointer never reaches the CRC.
  return pName && iLength ? Crc32::Compute(iLength, pName) : 0u;
}

bool CreateJoint(Object* pObject, Object* pOther, JointKind eKind, unsigned int iKey) {
  DYNController* p = GetController(pObject);
  if (!p) return false;
  // This asks for a controller on the partner, which is not the same as asking whether a body has
  // been created in it.
  bool const bOtherHasBody = pOther && pOther->HasDYNController();
  switch (eKind) {
    case kJointBall: return p->CreateBallJoint(iKey, bOtherHasBody ? pOther : nullptr);
    case kJointSlider: return p->CreateSliderJoint(iKey, pOther);
    case kJointHinge: return p->CreateHingeJoint(iKey, pOther);
    case kJointHinge2: return bOtherHasBody && p->CreateHinge2Joint(iKey, pOther);
    case kJointUniversal: return p->CreateUniversalJoint(iKey, pOther);
  }
  // Reached only by a value outside the enumeration.
  return false;
}

void DestroyJoint(Object* pObject, unsigned int iKey) {
  if (DYNController* p = GetController(pObject)) p->RemoveJoint(iKey);
}

void SetJointVector(Object* pObject, JointVectorSetter pSet, unsigned int iKey, Vector3 const& v, int iSpace, bool bPoint) {
  DYNController* p = GetController(pObject);
  if (!p) return;
  // The conversions change the vector in place, so they work on a copy and leave the caller's
  // vector alone.
  Vector3 vLocal = v;
  Transform const& oTransform = pObject->GetTransform();
  switch (iSpace) {
    case Transform::kSpaceGlobal: oTransform.GlobalToLocal(vLocal, bPoint, true, false, true); break;
    case Transform::kSpaceParent: oTransform.ParentToLocal(vLocal, bPoint, true, false, false); break;
    default: break;
  }
  (p->*pSet)(iKey, vLocal);
}

void SetJointNumber(Object* pObject, JointNumberSetter pSet, unsigned int iKey, float f, bool bDegrees) {
  if (DYNController* p = GetController(pObject)) (p->*pSet)(iKey, bDegrees ? f * ObjectOperations::kDegreesToRadians : f);
}

}  // namespace Veldra::EngineCore::DynamicsOperations
