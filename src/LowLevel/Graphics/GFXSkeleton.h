#pragma once
// The skeleton resource (kind 11, "ske"): the bind pose of a joint hierarchy. Each joint has a name,
// a parent and its pose relative to the parent, from which the absolute pose is derived at load time.
// Joints are identified by a 32-bit key, the CRC-32 of the name, and kept in a table sorted by key,
// so a joint's index is its position in key order; indices are 8-bit, so a skeleton holds at most
// 255 joints. Meshes refer to a skeleton by name, their subsets resolve joint keys against it and
// the skinning data of every animated instance reads its joints.
//
// The file (after the resource header, version 3): flags (u32), joint count (u32), then per joint a
// section holding the key, the relative translation, rotation, orientation and scale (14 floats), the
// parent key and, from version 3, the name. Versions 0 and 1 store the name first and the parent's
// name in place of its key. A parent key of 0xFFFFFFFF or one not in the table marks a root; a file
// whose parent chains loop is refused.

#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class ResourceFactory;

class GFXSkeleton : public Resource {
public:
  static constexpr unsigned char kCurrentVersion = 3;
  static constexpr unsigned int kMaxJoints = 255;
  static constexpr unsigned int kNoParent = 0xFFFFFFFF;

  struct Joint {
    Vector3 oRelativeTranslation{0.0f};
    Quaternion oRelativeRotation{0.0f, 0.0f, 0.0f, 1.0f};
    Quaternion oRelativeOrientation{0.0f, 0.0f, 0.0f, 1.0f};
    Vector3 oRelativeScale{1.0f};
    Vector3 oAbsoluteTranslation{0.0f};
    Quaternion oAbsoluteRotation{0.0f, 0.0f, 0.0f, 1.0f};
    Vector3 oAbsoluteScale{1.0f};
    unsigned int iParent = 0;  // key
    String sName;
  };

  // Gives the factory the creation function of skeletons.
  static void RegisterResourceKind(ResourceFactory& oFactory);

  GFXSkeleton();
  ~GFXSkeleton() override = default;
  GFXSkeleton(GFXSkeleton const&) = delete;
  GFXSkeleton& operator=(GFXSkeleton const&) = delete;

  void Release() override;
  // False, the table then empty, when the header is refused or the file is damaged: a joint count
  // above 255 or past the bytes left, or a parent chain that loops (warnings category 3).
  bool Load() override;
  bool Reload() override { return Load(); }
  bool Save() override;

  unsigned char GetJointsCount() const { return static_cast<unsigned char>(oJoints.GetCount()); }
  // The joint's position in key order; false when there is none.
  bool GetJointIndex(unsigned int iKey, unsigned char& iIndex) const;
  bool GetJointIndex(String const& sName, unsigned char& iIndex) const;

  // Fields of joint i; no range check (i below GetJointsCount).
  unsigned int GetJointAt(unsigned char i) const { return *oJoints.GetKeyAt(i); }
  String const& GetJointNameAt(unsigned char i) const { return JointAt(i).sName; }
  unsigned int const& GetJointParentAt(unsigned char i) const { return JointAt(i).iParent; }
  Vector3 const& GetJointRelativeTranslationAt(unsigned char i) const { return JointAt(i).oRelativeTranslation; }
  Quaternion const& GetJointRelativeRotationAt(unsigned char i) const { return JointAt(i).oRelativeRotation; }
  Quaternion const& GetJointRelativeOrientationAt(unsigned char i) const { return JointAt(i).oRelativeOrientation; }
  Vector3 const& GetJointRelativeScaleAt(unsigned char i) const { return JointAt(i).oRelativeScale; }
  Vector3 const& GetJointAbsoluteTranslationAt(unsigned char i) const { return JointAt(i).oAbsoluteTranslation; }
  Quaternion const& GetJointAbsoluteRotationAt(unsigned char i) const { return JointAt(i).oAbsoluteRotation; }
  Vector3 const& GetJointAbsoluteScaleAt(unsigned char i) const { return JointAt(i).oAbsoluteScale; }

  // Each stores the value in joint i and marks the skeleton modified; relative values do not
  // recompute the absolute ones.
  void SetJointRelativeTranslationAt(unsigned char i, Vector3 const& v);
  void SetJointRelativeRotationAt(unsigned char i, Quaternion const& q);
  void SetJointRelativeOrientationAt(unsigned char i, Quaternion const& q);
  void SetJointRelativeScaleAt(unsigned char i, Vector3 const& v);
  void SetJointAbsoluteTranslationAt(unsigned char i, Vector3 const& v);
  void SetJointAbsoluteRotationAt(unsigned char i, Quaternion const& q);
  void SetJointAbsoluteScaleAt(unsigned char i, Vector3 const& v);
  void SetJointParent(unsigned char i, unsigned int iKey);
  void SetJointParent(unsigned char i, String const& sName);

  // A default joint under the name's key at its sorted place (joints of greater keys move up one
  // index). False when the key is present or the table holds 255 joints.
  bool AddEmptyJoint(String const& sName);

private:
  // False, with "Not enougth memory to allocate skeleton" (category 0), when memory runs out.
  static bool Create(GFXSkeleton*& pSkeleton);

  Joint& JointAt(unsigned char i) { return *oJoints.GetAt(i); }
  Joint const& JointAt(unsigned char i) const { return *oJoints.GetAt(i); }
  // Whether some joint's chain of ancestors comes back to a joint already on it.
  bool HasLoopingParentChain() const;
  void ComputeAbsoluteValues();

  unsigned int iSkeletonFlags;
  IntegerHashTable<Joint> oJoints;
};

}  // namespace Veldra::EngineCore
