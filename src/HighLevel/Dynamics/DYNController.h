#pragma once
// The dynamics controller of an object: its rigid body (a sphere, box, capsule or a composite of
// them), the joints that tie it to other bodies or to the world, and the forces scripts add to it.
//
// Setters only store values and mark them in the dirty mask; nothing reaches the physics library
// when they run. The scene's dynamics manager creates the body and joints before its next step,
// hands the marked values over once per stepping frame (UpdateBeforeODE), applies forces before every
// step and reads velocities and the pose back after it, and finally places the object between the
// last two poses. Rotations cross to the library as (x, y, z, w) -> (-w, x, y, z) and back; its
// double-precision values are converted to floats here, at the boundary.
//
// A joint names another object without holding it: when that object is destroyed, every joint that
// names it is removed (ForgetObject), so that no joint ever reaches a destroyed object. Main thread only.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Vector3.h"

struct dxBody;
struct dxJoint;
struct dxSpace;
struct dxWorld;

namespace Veldra::EngineCore {

class File;
class Object;

class DYNController {
public:
  enum BodyType : unsigned char {
    kBodyTypeNone = 0,
    kBodyTypeSphere = 1,
    kBodyTypeBox = 2,
    kBodyTypeCapsule = 3,
    kBodyTypeComposite = 4,
  };
  enum Axis : unsigned char { kAxisX = 0, kAxisY = 1, kAxisZ = 2 };
  enum JointType : unsigned char {
    kJointTypeBall = 1,
    kJointTypeHinge = 2,
    kJointTypeHinge2 = 3,
    kJointTypeSlider = 4,
    kJointTypeUniversal = 5,
  };
  enum Option : unsigned short {
    kOptionDynamics = 0x02,
    kOptionCollisions = 0x04,
    kOptionRotations = 0x08,
    kOptionGuardBox = 0x10,
    kOptionGravity = 0x20,
    kOptionAutoIdle = 0x40,
    kOptionIdle = 0x80,
  };
  static constexpr unsigned short kDefaultOptions = kOptionRotations | kOptionGravity;
  // Dirty bits 22 and 23: a body, a joint, waiting to be created by the world.
  static constexpr unsigned int kDirtyNewBody = 1u << 22;
  static constexpr unsigned int kDirtyNewJoint = 1u << 23;
  static constexpr unsigned int kDirtyDefault = ~(kDirtyNewBody | kDirtyNewJoint);
  // A mass of the largest finite float makes a kinematic body.
  static constexpr float kKinematicMass = 3.4028235e38f;
  // Velocity limits at or above this impose nothing.
  static constexpr float kNoLinearVelocityLimit = 9999.0f;

  // One part of a composite body; its size reads as the body size does.
  struct Geom {
    unsigned short iReserved;
    unsigned char iType;  // 1 sphere, 2 box, 3 capsule
    Vector3 vSize;
    Vector3 vOffset;  // in the object's frame
  };
  // A contact of the latest step, in world coordinates.
  struct Contact {
    Vector3 vPosition;
    Vector3 vNormal;
  };
  // A joint as the controller records it: points and directions in the object's frame, angles in
  // radians. Each kind uses the values its setters name; the others keep their defaults.
  struct Joint {
    unsigned char iType;
    unsigned char iChanged;  // 1: the limits, stiffness and motor are to be handed over
    Object* pOtherObject;    // null: tied to the static world; not counted (see ForgetObject)
    dxJoint* pODEJoint;      // null until the world creates it
    Vector3 vAnchor;
    Vector3 vAxis1;
    Vector3 vAxis2;
    float fAxis1LowStop, fAxis1HighStop, fAxis1StopERP, fAxis1StopCFM;
    float fAxis2LowStop, fAxis2HighStop, fAxis2StopERP, fAxis2StopCFM;
    float fSuspensionERP, fSuspensionCFM;
    float fMotorTargetSpeed, fMotorPower;
  };

  DYNController();
  // Destroys the body (its joints with it) and frees the mass record.
  ~DYNController();
  DYNController(DYNController const&) = delete;
  DYNController& operator=(DYNController const&) = delete;

  Object* GetObject() const { return pObject; }
  void SetObject(Object* pOwner) { pObject = pOwner; }

  // Settings -------------------------------------------------------------------------------------
  // Negative values are stored as 0.
  void SetMass(float f);
  void SetFriction(float f);
  void SetSoftness(float f);
  void SetBounce(float f);
  void SetBounceThreshold(float f);
  // Each negative component is stored as 0.
  void SetLinearDamping(float x, float y, float z);
  void SetAngularDamping(float x, float y, float z);
  void SetLinearVelocityLimit(float f);
  void SetAngularVelocityLimit(float f);
  // In world space; angular velocities in radians per second.
  void SetLinearVelocity(Vector3 const& v);
  void SetAngularVelocity(Vector3 const& v);
  void SetGuardBox(Box const& oBox);
  void SetAutoIdleLinearThreshold(float f);
  void SetAutoIdleAngularThreshold(float f);
  void SetAutoIdleTime(float f);
  void EnableDynamics(bool b) { SetOption(kOptionDynamics, b, 12); }
  void EnableCollisions(bool b) { SetOption(kOptionCollisions, b, 13); }
  void EnableRotations(bool b) { SetOption(kOptionRotations, b, 14); }
  void EnableGuardBox(bool b) { SetOption(kOptionGuardBox, b, 15); }
  void EnableGravity(bool b) { SetOption(kOptionGravity, b, 16); }
  void EnableAutoIdle(bool b) { SetOption(kOptionAutoIdle, b, 17); }
  void SetIdle(bool b) { SetOption(kOptionIdle, b, 21); }
  // Marks nothing: it is read where the body is placed.
  void SetBodyOffset(Vector3 const& v) { vBodyOffset = v; }
  // Ponctual: applied once, spread over the next step. Constant: applied at every step of the next
  // stepping frame, then cleared.
  void AddPonctualForce(Vector3 const& v) { vPonctualForce += v; }
  void AddPonctualTorque(Vector3 const& v) { vPonctualTorque += v; }
  void AddConstantForce(Vector3 const& v) { vConstantForce += v; }
  void AddConstantTorque(Vector3 const& v) { vConstantTorque += v; }

  float GetMass() const { return fMass; }
  float GetFriction() const { return fFriction; }
  float GetSoftness() const { return fSoftness; }
  float GetBounce() const { return fBounce; }
  float GetBounceThreshold() const { return fBounceThreshold; }
  Vector3 const& GetLinearDamping() const { return vLinearDamping; }
  Vector3 const& GetAngularDamping() const { return vAngularDamping; }
  float GetLinearVelocityLimit() const { return fLinearVelocityLimit; }
  float GetAngularVelocityLimit() const { return fAngularVelocityLimit; }
  Vector3 const& GetLinearVelocity() const { return vLinearVelocity; }
  Vector3 const& GetAngularVelocity() const { return vAngularVelocity; }
  Box const& GetGuardBox() const { return oGuardBox; }
  float GetAutoIdleLinearThreshold() const { return fAutoIdleLinearThreshold; }
  float GetAutoIdleAngularThreshold() const { return fAutoIdleAngularThreshold; }
  float GetAutoIdleTime() const { return fAutoIdleTime; }
  Vector3 const& GetBodyOffset() const { return vBodyOffset; }
  unsigned short GetOptions() const { return iOptions; }
  bool UseDynamics() const { return (iOptions & kOptionDynamics) != 0; }
  bool UseCollisions() const { return (iOptions & kOptionCollisions) != 0; }
  bool UseRotations() const { return (iOptions & kOptionRotations) != 0; }
  bool UseGuardBox() const { return (iOptions & kOptionGuardBox) != 0; }
  bool UseGravity() const { return (iOptions & kOptionGravity) != 0; }
  bool UseAutoIdle() const { return (iOptions & kOptionAutoIdle) != 0; }
  bool IsIdle() const { return (iOptions & kOptionIdle) != 0; }
  Vector3 const& GetPonctualForce() const { return vPonctualForce; }
  Vector3 const& GetConstantForce() const { return vConstantForce; }
  Vector3 const& GetPonctualTorque() const { return vPonctualTorque; }
  Vector3 const& GetConstantTorque() const { return vConstantTorque; }
  unsigned int GetDirtyMask() const { return iDirtyMask; }

  // Body shape -----------------------------------------------------------------------------------
  // Each keeps a body of the same shape and dimensions; otherwise destroys the body (and every
  // joint), records the absolute dimensions and marks the body to be created.
  void CreateSphereBody(float fRadius);
  void CreateBoxBody(Vector3 const& vSize);
  void CreateCapsuleBody(float fRadius, float fLength, unsigned char iAxis);
  // Makes the type composite (destroying any other body); geometries added before stay when it is
  // composite already.
  void CreateCompositeBody();
  // False unless the body is composite.
  bool AddCompositeBodySphereGeom(Vector3 const& vOffset, float fRadius);
  bool AddCompositeBodyBoxGeom(Vector3 const& vOffset, Vector3 const& vSize);
  bool AddCompositeBodyCapsuleGeom(Vector3 const& vOffset, float fRadius, float fLength, unsigned char iAxis);
  // False unless composite with at least one part; then the body is marked to be created.
  bool FinalizeCompositeBody();
  // Removes every joint, destroys the body and empties the composite list; the type stays.
  void DestroyBody() { DestroyBody(true, true); }

  unsigned char GetBodyType() const { return iBodyType; }
  float GetSphereBodyRadius() const { return vBodySize.x; }
  float GetCapsuleBodyRadius() const { return vBodySize.x; }
  float GetCapsuleBodyLength() const { return vBodySize.y; }
  Axis GetCapsuleBodyAxis() const { return ToAxis(vBodySize.z); }
  Vector3 const& GetBoxBodySize() const { return vBodySize; }
  Vector3 const& GetCompositeCenter() const { return vCompositeCenter; }
  // Past the count the composite queries answer type 0, zero vectors and 0.
  unsigned int GetCompositeBodyGeomCount() const { return aCompositeGeoms.GetCount(); }
  unsigned char GetCompositeBodyGeomTypeAt(unsigned int i) const;
  Vector3 GetCompositeBodyGeomOffsetAt(unsigned int i) const;
  Vector3 GetCompositeBodyBoxGeomSizeAt(unsigned int i) const;
  float GetCompositeBodySphereGeomRadiusAt(unsigned int i) const;
  float GetCompositeBodyCapsuleGeomRadiusAt(unsigned int i) const;
  float GetCompositeBodyCapsuleGeomLengthAt(unsigned int i) const;
  Axis GetCompositeBodyCapsuleGeomAxisAt(unsigned int i) const;
  bool HasNewlyCreatedBody() const { return (iDirtyMask & kDirtyNewBody) != 0; }
  bool HasNewlyCreatedJoint() const { return (iDirtyMask & kDirtyNewJoint) != 0; }
  dxBody* GetODEBody() const { return pBody; }

  // Contacts -------------------------------------------------------------------------------------
  float GetLastCollisionTime() const { return fLastCollisionTime; }
  unsigned int GetLastCollisionContactCount() const { return aContacts.GetCount(); }
  // Null past the count.
  Contact const* GetLastCollisionContactAt(unsigned int i) const;
  // The world's collision callback reports each contact point to both controllers.
  void AddContact(Vector3 const& vPosition, Vector3 const& vNormal);

  // Joints (DYNController_Joints.cpp) --------------------------------------------------------------
  // False without a body type or when the ID is taken; otherwise the joint is recorded with its
  // kind's defaults and the world creates it before its next step.
  bool CreateBallJoint(unsigned int iID, Object* pOther) { return CreateJoint(iID, pOther, kJointTypeBall); }
  bool CreateSliderJoint(unsigned int iID, Object* pOther) { return CreateJoint(iID, pOther, kJointTypeSlider); }
  bool CreateHingeJoint(unsigned int iID, Object* pOther) { return CreateJoint(iID, pOther, kJointTypeHinge); }
  bool CreateHinge2Joint(unsigned int iID, Object* pOther) { return CreateJoint(iID, pOther, kJointTypeHinge2); }
  bool CreateUniversalJoint(unsigned int iID, Object* pOther) { return CreateJoint(iID, pOther, kJointTypeUniversal); }
  void RemoveJoint(unsigned int iID);
  void RemoveAllJoints();
  // Setters do nothing unless the ID names a joint of their kind. Points and directions are in the
  // object's frame; angles in radians, clamped to [-pi, pi]; ERP and CFM clamped to [0, 1].
  void SetBallJointAnchor(unsigned int iID, Vector3 const& v);
  void SetSliderJointAxis(unsigned int iID, Vector3 const& v);
  void SetHingeJointAnchor(unsigned int iID, Vector3 const& v);
  void SetHingeJointAxis(unsigned int iID, Vector3 const& v);
  void SetHingeJointAxisAngleLimitMin(unsigned int iID, float f);
  void SetHingeJointAxisAngleLimitMax(unsigned int iID, float f);
  void SetHingeJointAxisAngleLimitERP(unsigned int iID, float f);
  void SetHingeJointAxisAngleLimitCFM(unsigned int iID, float f);
  void SetHinge2JointAnchor(unsigned int iID, Vector3 const& v);
  void SetHinge2JointAxis1(unsigned int iID, Vector3 const& v);
  void SetHinge2JointAxis2(unsigned int iID, Vector3 const& v);
  void SetHinge2JointAxis1AngleLimitMin(unsigned int iID, float f);
  void SetHinge2JointAxis1AngleLimitMax(unsigned int iID, float f);
  void SetHinge2JointAxis1AngleLimitERP(unsigned int iID, float f);
  void SetHinge2JointAxis1AngleLimitCFM(unsigned int iID, float f);
  void SetHinge2JointAxis1SuspensionERP(unsigned int iID, float f);
  void SetHinge2JointAxis1SuspensionCFM(unsigned int iID, float f);
  // Radians per second, unchanged.
  void SetHinge2JointAxis2MotorTargetSpeed(unsigned int iID, float f);
  // Not above 0 gives 0.
  void SetHinge2JointAxis2MotorPower(unsigned int iID, float f);
  void SetUniversalJointAnchor(unsigned int iID, Vector3 const& v);
  void SetUniversalJointAxis1(unsigned int iID, Vector3 const& v);
  void SetUniversalJointAxis2(unsigned int iID, Vector3 const& v);
  void SetUniversalJointAxis1AngleLimitMin(unsigned int iID, float f);
  void SetUniversalJointAxis1AngleLimitMax(unsigned int iID, float f);
  void SetUniversalJointAxis1AngleLimitERP(unsigned int iID, float f);
  void SetUniversalJointAxis1AngleLimitCFM(unsigned int iID, float f);
  void SetUniversalJointAxis2AngleLimitMin(unsigned int iID, float f);
  void SetUniversalJointAxis2AngleLimitMax(unsigned int iID, float f);
  void SetUniversalJointAxis2AngleLimitERP(unsigned int iID, float f);
  void SetUniversalJointAxis2AngleLimitCFM(unsigned int iID, float f);
  // By position in ascending ID order; past the count: type 0, no object, zero vectors.
  unsigned int GetJointCount() const { return oJoints.GetCount(); }
  unsigned char GetJointTypeAt(unsigned int i) const;
  Object* GetJointOtherObjectAt(unsigned int i) const;
  Vector3 GetBallJointAnchorAt(unsigned int i) const { return JointVectorAt(i, kJointTypeBall, &Joint::vAnchor); }
  Vector3 GetSliderJointAxisAt(unsigned int i) const { return JointVectorAt(i, kJointTypeSlider, &Joint::vAxis1); }
  Vector3 GetHingeJointAnchorAt(unsigned int i) const { return JointVectorAt(i, kJointTypeHinge, &Joint::vAnchor); }
  Vector3 GetHingeJointAxisAt(unsigned int i) const { return JointVectorAt(i, kJointTypeHinge, &Joint::vAxis1); }
  Vector3 GetHinge2JointAnchorAt(unsigned int i) const { return JointVectorAt(i, kJointTypeHinge2, &Joint::vAnchor); }
  Vector3 GetHinge2JointAxis1At(unsigned int i) const { return JointVectorAt(i, kJointTypeHinge2, &Joint::vAxis1); }
  Vector3 GetHinge2JointAxis2At(unsigned int i) const { return JointVectorAt(i, kJointTypeHinge2, &Joint::vAxis2); }
  Vector3 GetUniversalJointAnchorAt(unsigned int i) const {
    return JointVectorAt(i, kJointTypeUniversal, &Joint::vAnchor);
  }
  Vector3 GetUniversalJointAxis1At(unsigned int i) const {
    return JointVectorAt(i, kJointTypeUniversal, &Joint::vAxis1);
  }
  Vector3 GetUniversalJointAxis2At(unsigned int i) const {
    return JointVectorAt(i, kJointTypeUniversal, &Joint::vAxis2);
  }
  // The joint record of that ID; null when there is none.
  Joint const* GetJoint(unsigned int iID) const { return oJoints.Get(iID); }
  // Removes, from every live controller, the joints whose other object is this one. The object
  // calls it as it is destroyed.
  static void ForgetObject(Object const* pGone);

  // Life cycle and record ------------------------------------------------------------------------
  // Forgets velocities, forces and poses, destroys the body and the library's joints (whose world
  // may be gone: the object calls this when it changes scene) and marks everything dirty, so that
  // the world of the scene that holds the object then recreates body and joints. The joint
  // records and the composite list stay. True.
  bool Reinit();
  // Destroys the body, then reads the record's fields when the object record's version is above
  // 30; anything unread is skipped. True.
  bool Load(File& oFile, unsigned char iVersion);
  bool Save(File& oFile) const;
  // The settings, shape and composite list of the other controller (not its joints, forces,
  // velocities or body); every dirty bit set. False for null.
  bool Copy(DYNController const* pOther);

  // Called by the scene's dynamics manager (DYNController_Step.cpp) --------------------------------
  // Creates the marked body in the world and space; false when none was created.
  bool CreateODEBody(dxWorld* pWorld, dxSpace* pSpace);
  // Creates the library's joints of the records that have none; false when none was created.
  bool CreateODEJoints(dxWorld* pWorld, dxSpace* pSpace);
  void UpdateBeforeODE();
  void StepBeforeODE(float fStep);
  void StepAfterODE(float fStep);
  void UpdateAfterODE(float fFactor);
  void ComputeCurrentTransform(float fFactor);
  void ClearConstantForces();

private:
  static Axis ToAxis(float f);
  void SetOption(unsigned short iOption, bool bOn, unsigned int iDirtyBit);
  void DestroyBody(bool bRemoveJoints, bool bClearComposite);
  void DestroyODEBody();
  bool AddCompositeGeom(unsigned char iType, Vector3 const& vSize, Vector3 const& vOffset);
  Geom const* CompositeGeomAt(unsigned int i) const {
    return i < aCompositeGeoms.GetCount() ? &aCompositeGeoms[i] : nullptr;
  }
  // The body's centre in the object's frame: the offset, plus the composite centre.
  Vector3 GetBodyCenterOffset() const;
  void ComputeMass();
  void CreateODEGeoms(dxSpace* pSpace);

  bool CreateJoint(unsigned int iID, Object* pOther, unsigned char iType);
  Joint* JointOfType(unsigned int iID, unsigned char iType);
  Vector3 JointVectorAt(unsigned int i, unsigned char iType, Vector3 Joint::*pMember) const;
  void DestroyODEJoints();
  // Destroys the library's joints of other controllers that tie to this object's body, marking them
  // to be made again.
  void DetachJointsNamingOwner();
  void PushJointParameters();
  void UpdateWheelAxes();
  void CountJointOther(Object const* pOther, int iDelta);

  void UpdateODETransform();
  void ComputeNextStepTransform();

  Object* pObject;  // the owner; not owned
  unsigned int iDirtyMask;
  unsigned short iOptions;
  unsigned char iBodyType;
  float fAutoIdleLinearThreshold;
  float fAutoIdleAngularThreshold;
  float fAutoIdleTime;  // seconds
  float fMass;
  float fFriction;
  float fSoftness;
  float fBounce;
  float fBounceThreshold;
  Vector3 vLinearDamping;   // per world axis, per second
  Vector3 vAngularDamping;  // per world axis, per second
  Vector3 vBodySize;        // sphere: x radius; box: sides; capsule: radius, length, axis
  Vector3 vPonctualForce;
  Vector3 vPonctualTorque;
  Vector3 vConstantForce;
  Vector3 vConstantTorque;
  Vector3 vLinearVelocity;
  Vector3 vAngularVelocity;  // radians per second
  float fLinearVelocityLimit;
  float fAngularVelocityLimit;
  Vector3 vPreviousTranslation, vNextTranslation, vCurrentTranslation;
  Quaternion qPreviousRotation, qNextRotation, qCurrentRotation;
  Box oGuardBox;
  Vector3 vBodyOffset;
  IntegerHashTable<Joint, kMemoryCategoryDynamics> oJoints;
  Array<Geom, kMemoryCategoryDynamics> aCompositeGeoms;
  Vector3 vCompositeCenter;
  Array<Contact, kMemoryCategoryDynamics> aContacts;
  float fLastCollisionTime;  // seconds
  dxBody* pBody;             // in the world of the scene that held the object when it was made
  void* pMassRecord;         // the library's mass, a counted block; null when it could not be had
  unsigned int iOtherJointCount;  // joints of this controller that name another object
  // Every live controller, so that ForgetObject finds the joints that name an object.
  DYNController* pPreviousLive;
  DYNController* pNextLive;
  static DYNController* pFirstLive;
  static unsigned int iLiveOtherJointCount;
};

}  // namespace Veldra::EngineCore
