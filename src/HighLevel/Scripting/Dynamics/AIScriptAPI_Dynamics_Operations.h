#pragma once
// What the `dynamics` package does to an object's rigid body, once for both of its callers: the
// script bindings and the native plug-in callbacks read their arguments their own way and then call
// these, so that a plug-in and a script asking the same thing get the same answer. A null object is
// allowed wherever the caller may have found none, and answers the package's defaults.

#include "HighLevel/Dynamics/DYNController.h"
#include "HighLevel/Object/Object.h"
#include "LowLevel/Core/Transform.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore::DynamicsOperations {

// The controller and the space conversions are inline: a plug-in pushing every body each frame
// reaches them twice a body.

// The object's dynamics controller; null without an object or a controller. The pointer alone
// answers (it is null whenever the flag is clear): the flags sit on another cache line than the
// pointer and the transform, and a plug-in pushing every body each frame would load it for nothing.
inline DYNController* GetController(Object const* pObject) { return pObject ? pObject->GetDYNController() : nullptr; }

// Bodies -------------------------------------------------------------------------------------------

// Each gives the object a controller when it has none, then its body; false without an object and
// when no controller can be had (the allocator refused it), and nothing is then made.
bool CreateSphereBody(Object* pObject, float fRadius);
bool CreateBoxBody(Object* pObject, Vector3 const& vSize);
bool CreateCapsuleBody(Object* pObject, float fRadius, float fLength, unsigned char iAxis);
bool CreateCompositeBody(Object* pObject);
// An axis number cut to its low 8 bits, as the controller keeps it.
inline unsigned char AxisFromInteger(unsigned int iAxis) { return static_cast<unsigned char>(iAxis & 0xFF); }
// The body type, 0 without a controller: callers answer nil for 0.
unsigned char GetBodyType(Object const* pObject);

// Forces and velocities ----------------------------------------------------------------------------

using VectorSetter = void (DYNController::*)(Vector3 const&);
using VectorGetter = Vector3 const& (DYNController::*)() const;

// Vectors cross spaces by rotation and shear only: translations and scales never apply, so a local
// force of length 1 on a scaled object stays of length 1. Space 1 without a parent, and any number
// but 1 and 2, leave the vector as it is: global.
inline Vector3 ToGlobal(Object const& oObject, Vector3 v, int iSpace) {
  Transform const& oTransform = oObject.GetTransform();
  if (iSpace == Transform::kSpaceParent) oTransform.ParentToGlobal(v, false, true, false, true);
  else if (iSpace == Transform::kSpaceLocal) oTransform.LocalToGlobal(v, false, true, false, true);
  return v;
}
inline Vector3 FromGlobal(Object const& oObject, Vector3 v, int iSpace) {
  Transform const& oTransform = oObject.GetTransform();
  if (iSpace == Transform::kSpaceParent) oTransform.GlobalToParent(v, false, true, false, true);
  else if (iSpace == Transform::kSpaceLocal) oTransform.GlobalToLocal(v, false, true, false, true);
  return v;
}
// The vector brought into global space and handed to the controller's adder or setter; nothing
// without a controller. The member is a template argument so that it is inlined.
template <VectorSetter pApply>
inline void ApplyVector(Object* pObject, Vector3 const& v, int iSpace) {
  if (DYNController* p = GetController(pObject)) (p->*pApply)(ToGlobal(*pObject, v, iSpace));
}
// The controller's global vector in the asked space; 0, 0, 0 without a controller.
template <VectorGetter pGet>
inline Vector3 GetVector(Object* pObject, int iSpace) {
  DYNController const* p = GetController(pObject);
  return p ? FromGlobal(*pObject, (p->*pGet)(), iSpace) : Vector3(0.0f);
}

// Idling and contacts ------------------------------------------------------------------------------

// True without a controller: nothing moves.
bool IsIdle(Object const* pObject);
// Contact iIndex of the last collision; null past the contacts (a negative index read unsigned is
// past them) and without a controller.
DYNController::Contact const* GetContact(Object const* pObject, unsigned int iIndex);

// Joints ---------------------------------------------------------------------------------------------

enum JointKind : unsigned char { kJointBall, kJointSlider, kJointHinge, kJointHinge2, kJointUniversal };
using JointVectorSetter = void (DYNController::*)(unsigned int, Vector3 const&);
using JointNumberSetter = void (DYNController::*)(unsigned int, float);

// The CRC-32 of the name's characters; no name and the empty one both give 0.
unsigned int JointKey(char const* pName, unsigned int iLength);
// False without a controller. A ball joint takes a partner only when it has a controller (otherwise
// the world); a wheel (hinge2) needs a partner with one and is refused without; the other kinds
// take any partner as it is.
bool CreateJoint(Object* pObject, Object* pOther, JointKind eKind, unsigned int iKey);
void DestroyJoint(Object* pObject, unsigned int iKey);
// The anchor (bPoint) or axis in the space of iSpace, brought into the object's unscaled local frame:
// 0 from global, 1 from parent, anything else as it is.
void SetJointVector(Object* pObject, JointVectorSetter pSet, unsigned int iKey, Vector3 const& v, int iSpace, bool bPoint);
// Angles (bDegrees) arrive in degrees and are handed on in radians, multiplied by the float
// 0.0174532924; other values as they are.
void SetJointNumber(Object* pObject, JointNumberSetter pSet, unsigned int iKey, float f, bool bDegrees);

}  // namespace Veldra::EngineCore::DynamicsOperations
