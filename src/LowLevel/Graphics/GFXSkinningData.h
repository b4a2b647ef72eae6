#pragma once
// The pose of one skinned instance: a record per joint of its skeleton (in the skeleton's joint
// order) with the animated local transform, the computed absolute transform and the blending matrix
// that the device skins vertices with. Writers lock it (mode 2), set relative, runtime or override
// values and unlock, which recomputes the pose, the joints' bounding box and the pose of every
// skinning data this one controls; readers lock with mode 1, whose unlock recomputes nothing.
//
// A blending matrix maps a bind-pose vertex v to R S (v - bind translation) + absolute translation.
// Scale is not inherited: a parent's scale only stretches its children's offsets. The controlled
// instances form no cycle: a link that would close one is refused. Main thread only.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Resource/RefCounter.h"

namespace Veldra::EngineCore {

class GFXSkeleton;

class GFXSkinningData : public RefCounter {
public:
  enum LockMode : unsigned char { kLockModeNone = 0, kLockModeRead = 1, kLockModeWrite = 2 };
  static constexpr unsigned char kNoParent = 255;

  // What a pose reads and writes comes first, in the order posing goes through it, and the values
  // it never reads last: a frame then touches fewer cache lines of each record.
  struct Joint {
    Vector3 oRelativeTranslation{0.0f};
    Quaternion oRelativeRotation{0.0f, 0.0f, 0.0f, 1.0f};
    Vector3 oRelativeScale{1.0f};
    Vector3 oAbsoluteTranslation{0.0f};
    Quaternion oAbsoluteRotation{0.0f, 0.0f, 0.0f, 1.0f};
    Vector3 oAbsoluteScale{1.0f};
    Vector3 oRuntimeScale{1.0f};
    Vector3 oRuntimeTranslation{0.0f};
    float fTranslationOverrideFactor = 0.0f;
    float fRotationOverrideFactor = 0.0f;
    unsigned int iFlags = 0;  // 0x2: updated during the current unlock
    Vector3 oBlendingTranslation{0.0f};
    Quaternion oBlendingRotation{0.0f, 0.0f, 0.0f, 1.0f};
    Vector3 oBlendingScale{1.0f};
    Matrix44 oBlendingMatrix;
    unsigned char iParentIndex = kNoParent;
    Quaternion oRuntimeRotation{0.0f, 0.0f, 0.0f, 1.0f};
    Vector3 oTranslationOverride{0.0f};  // read only under a factor
    Quaternion oRotationOverride{0.0f, 0.0f, 0.0f, 1.0f};
    Joint() { oBlendingMatrix.SetIdentity(); }
  };

  // A skinning data with one reference and no skeleton; false, null, when memory runs out.
  static bool Create(GFXSkinningData*& pData);

  void Release() override;
  // Lets the skeleton and every controlled instance go.
  ~GFXSkinningData() override;
  GFXSkinningData(GFXSkinningData const&) = delete;
  GFXSkinningData& operator=(GFXSkinningData const&) = delete;

  // One joint record per skeleton joint, parents resolved (255 when not found), then the rest pose.
  void SetSkeleton(GFXSkeleton* pNewSkeleton);
  GFXSkeleton* GetSkeleton() const { return pSkeleton; }
  // The skeleton's relative values with neutral runtime values and no overrides, posed.
  void SetInitialPose();
  bool Lock(LockMode eMode) {
    iLockMode = eMode;
    return true;
  }
  // Unless locked for reading: the pose, the joints' box and the controlled instances.
  void Unlock();

  // Adds it (with a reference) when not yet present; false for null, itself, or an instance that
  // controls this one already, directly or through others (the unlocks would recurse without end).
  bool AddControlledInstance(GFXSkinningData* pOther);
  void RemoveControlledInstance(GFXSkinningData* pOther);
  void RemoveAllControlledInstances();
  unsigned int GetControlledInstancesCount() const { return aControlled.GetCount(); }

  // Joint accessors; no range check (i below GetJointsCount).
  unsigned char GetJointsCount() const { return static_cast<unsigned char>(aJoints.GetCount()); }
  unsigned char GetJointParentIndexAt(unsigned char i) const { return aJoints[i].iParentIndex; }
  Vector3 const& GetJointAbsoluteTranslationAt(unsigned char i) const { return aJoints[i].oAbsoluteTranslation; }
  Quaternion const& GetJointAbsoluteRotationAt(unsigned char i) const { return aJoints[i].oAbsoluteRotation; }
  Vector3 const& GetJointAbsoluteScaleAt(unsigned char i) const { return aJoints[i].oAbsoluteScale; }
  Vector3 const& GetJointBlendingTranslationAt(unsigned char i) const { return aJoints[i].oBlendingTranslation; }
  Quaternion const& GetJointBlendingRotationAt(unsigned char i) const { return aJoints[i].oBlendingRotation; }
  Vector3 const& GetJointBlendingScaleAt(unsigned char i) const { return aJoints[i].oBlendingScale; }
  Matrix44 const& GetJointBlendingMatrixAt(unsigned char i) const { return aJoints[i].oBlendingMatrix; }
  void SetJointRelativeTranslationAt(unsigned char i, Vector3 const& v) { aJoints[i].oRelativeTranslation = v; }
  void SetJointRelativeRotationAt(unsigned char i, Quaternion const& q) { aJoints[i].oRelativeRotation = q; }
  void SetJointRelativeScaleAt(unsigned char i, Vector3 const& v) { aJoints[i].oRelativeScale = v; }
  void SetJointRuntimeTranslationAt(unsigned char i, Vector3 const& v) { aJoints[i].oRuntimeTranslation = v; }
  void SetJointRuntimeRotationAt(unsigned char i, Quaternion const& q) { aJoints[i].oRuntimeRotation = q; }
  void SetJointRuntimeScaleAt(unsigned char i, Vector3 const& v) { aJoints[i].oRuntimeScale = v; }
  void SetJointAbsoluteTranslationOverrideAt(unsigned char i, Vector3 const& v, float fWeight) {
    aJoints[i].fTranslationOverrideFactor = fWeight;
    aJoints[i].oTranslationOverride = v;
  }
  void SetJointAbsoluteRotationOverrideAt(unsigned char i, Quaternion const& q, float fWeight) {
    aJoints[i].fRotationOverrideFactor = fWeight;
    aJoints[i].oRotationOverride = q;
  }
  Box const& GetJointsBoundingBox() const { return oJointsBoundingBox; }

  // For Create; users call Create.
  GFXSkinningData();

private:
  // One step of the pose: a joint, and whether it takes its parent's pose (false for a root, and
  // where a parent chain loops back to a joint still waiting for it).
  struct PoseStep {
    unsigned char iJoint;
    bool bFromParent;
  };

  // The steps in the order that posing each joint after its parents gives: found once per skeleton,
  // as the parents do not change, so that Unlock runs down a list instead of recursing.
  void ComputePoseSteps();
  void VisitForPoseSteps(unsigned int j, Array<unsigned char>& aState);
  void UpdateJoint(Joint& oJoint, unsigned int j, bool bFromParent);
  void UpdateControlledInstances();
  // Whether this one is reachable from pFrom through controlled links.
  bool IsControlledBy(GFXSkinningData const* pFrom) const;

  unsigned char iLockMode;
  GFXSkeleton* pSkeleton;  // counted
  Array<Joint> aJoints;
  Array<PoseStep> aPoseSteps;  // one per joint once computed; empty: none yet (out of memory)
  Array<GFXSkinningData*> aControlled;  // each counted
  Box oJointsBoundingBox;
};

}  // namespace Veldra::EngineCore
