/*
 * Turns the animated local transforms of a skeleton's joints into absolute transforms and blending
 * matrices. A caller sets the skeleton, then writes joint values between a lock and Unlock, which
 * does the work: local values first, then a walk down a cached list of steps, then the bounding
 * box, then the controlled instances. The first two passes share the absolute fields, which hold
 * local values until UpdateJoint composes them with the parent's. Controlled instances are matched
 * joint by joint through the skeletons' keys.
 */
#include "LowLevel/Graphics/GFXSkinningData.h"

#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXSkeleton.h"

namespace Veldra::EngineCore {

namespace {

constexpr unsigned int kJointUpdated = 0x2;
constexpr float kOverrideThreshold = 0.000001f;

}  // namespace

bool GFXSkinningData::Create(GFXSkinningData*& pData) { return NewObject(pData); }

GFXSkinningData::GFXSkinningData()
    : iLockMode(kLockModeNone), pSkeleton(nullptr), oJointsBoundingBox(Vector3(0.0f), Vector3(0.0f)) {}

GFXSkinningData::~GFXSkinningData() {
  RefCounter::SetHeld(pSkeleton, static_cast<GFXSkeleton*>(nullptr));
  aJoints.RemoveAll(true);
  RemoveAllControlledInstances();
}

void GFXSkinningData::Release() {
  if (DropReference()) {
    GFXSkinningData* pSelf = this;
    DeleteObject(pSelf);
  }
}

void GFXSkinningData::SetSkeleton(GFXSkeleton* pNewSkeleton) {
  if (pNewSkeleton == pSkeleton) return;
  RefCounter::SetHeld(pSkeleton, pNewSkeleton);
  aJoints.RemoveAll(true);
  // Unlock compares just the counts, so steps kept from a former skeleton with as many joints
  // would pose the new one in the wrong order.
  aPoseSteps.RemoveAll(true);
  if (!pSkeleton) return;
  unsigned int const iCount = pSkeleton->GetJointsCount();
  if (aJoints.AddEmpty(iCount, true) == Array<Joint>::kInvalidIndex) return;
  for (unsigned int i = 0; i < iCount; ++i) {
    unsigned char iParent = kNoParent;
    // A parent key becomes an index here. 255 can mean "none" because a skeleton holds at most 255
    // joints, so real indices end at 254.
    if (!pSkeleton->GetJointIndex(pSkeleton->GetJointParentAt(static_cast<unsigned char>(i)), iParent)) {
      iParent = kNoParent;
    }
    aJoints[i].iParentIndex = iParent;
  }
  SetInitialPose();
}

void GFXSkinningData::SetInitialPose() {
  if (!pSkeleton) return;
  // Write mode makes the Unlock below pose the joints; after a read lock it would skip the work.
  Lock(kLockModeWrite);
  for (unsigned int i = 0; i < aJoints.GetCount(); ++i) {
    unsigned char const j = static_cast<unsigned char>(i);
    Joint& oJoint = aJoints[i];
    oJoint.oRelativeTranslation = pSkeleton->GetJointRelativeTranslationAt(j);
    oJoint.oRelativeRotation = pSkeleton->GetJointRelativeRotationAt(j);
    oJoint.oRelativeScale = pSkeleton->GetJointRelativeScaleAt(j);
    oJoint.oRuntimeScale = Vector3(1.0f);
    oJoint.oRuntimeTranslation = Vector3(0.0f);
    oJoint.oRuntimeRotation = Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
    oJoint.fTranslationOverrideFactor = 0.0f;
    oJoint.fRotationOverrideFactor = 0.0f;
    oJoint.oTranslationOverride = Vector3(0.0f);
    oJoint.oRotationOverride = Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
  }
  Unlock();
}

// On an allocation failure the list stays empty, so its count differs from the joints' and the
// next posing Unlock tries again. With parents {2, none, 1} for joints 0, 1 and 2, visiting joint
// 0 first goes up to 2 and then 1, which gives the order 1, 2, 0.
void GFXSkinningData::ComputePoseSteps() {
  aPoseSteps.RemoveAll(true);
  unsigned int const iCount = aJoints.GetCount();
  Array<unsigned char> aState;  // 0 not reached, 1 waiting for its parents, 2 posed
  if (!iCount || !aPoseSteps.Reserve(iCount) || aState.AddEmpty(iCount, false) == Array<unsigned char>::kInvalidIndex) {
    return;
  }
  for (unsigned int i = 0; i < iCount; ++i) aState[i] = 0;
  for (unsigned int i = 0; i < iCount; ++i) VisitForPoseSteps(i, aState);
}

// Depth first: the parent's step is added before the joint's own. State 1 is set before the parent
// is looked at, so a joint that is its own parent, or a chain 0 to 1 to 0, ends: joint 1 finds 0
// waiting and is posed as a root, then 0 takes its pose from 1.
void GFXSkinningData::VisitForPoseSteps(unsigned int j, Array<unsigned char>& aState) {
  if (aState[j]) return;
  aState[j] = 1;
  unsigned int const p = aJoints[j].iParentIndex;
  bool const bFromParent = p < aJoints.GetCount() && aState[p] != 1;
  if (bFromParent) VisitForPoseSteps(p, aState);
  aPoseSteps.Add(PoseStep{static_cast<unsigned char>(j), bFromParent});
  aState[j] = 2;
}

void GFXSkinningData::Unlock() {
  if (iLockMode != kLockModeRead && pSkeleton) {
    if (aPoseSteps.GetCount() != aJoints.GetCount()) ComputePoseSteps();
    // Local values first, in memory order (the steps jump from record to record).
    for (unsigned int i = 0; i < aJoints.GetCount(); ++i) {
      Joint& oJoint = aJoints[i];
      oJoint.oAbsoluteTranslation = oJoint.oRelativeTranslation;
      oJoint.oAbsoluteRotation =
          pSkeleton->GetJointRelativeOrientationAt(static_cast<unsigned char>(i)) * oJoint.oRelativeRotation;
      oJoint.oAbsoluteScale = oJoint.oRuntimeScale * oJoint.oRelativeScale;
      oJoint.iFlags &= ~kJointUpdated;
    }
    // Without a full list of steps the joints keep the local values written above.
    if (aPoseSteps.GetCount() == aJoints.GetCount()) {
      // Parents come before their children in the steps.
      for (unsigned int k = 0; k < aPoseSteps.GetCount(); ++k) {
        PoseStep const oStep = aPoseSteps[k];
        UpdateJoint(aJoints[oStep.iJoint], oStep.iJoint, oStep.bFromParent);
      }
    }
    if (aJoints.GetCount() == 0) {
      oJointsBoundingBox = Box(Vector3(0.0f), Vector3(0.0f));
    } else {
      // Starting at the first joint, not at the origin, keeps the origin out of the box when no
      // joint is near it.
      oJointsBoundingBox = Box(aJoints[0].oAbsoluteTranslation, aJoints[0].oAbsoluteTranslation);
      for (unsigned int i = 1; i < aJoints.GetCount(); ++i) oJointsBoundingBox.AddPoint(aJoints[i].oAbsoluteTranslation);
    }
    UpdateControlledInstances();
  }
  iLockMode = kLockModeNone;
}

// Composes in place, so it must run once per joint after Unlock has reset the absolute fields to
// local values, and after the parent's own call; a second run would apply the parent twice.
void GFXSkinningData::UpdateJoint(Joint& oJoint, unsigned int j, bool bFromParent) {
  if (bFromParent) {
    Joint const& oParent = aJoints[oJoint.iParentIndex];
    oJoint.oAbsoluteRotation = oParent.oAbsoluteRotation * oJoint.oAbsoluteRotation;
    Quaternion const& q = oParent.oAbsoluteRotation;
    // A unit scale (most parents) would multiply each component by 1, which changes nothing.
    Vector3 const& s = oParent.oAbsoluteScale;
    Vector3 const t = s.x == 1.0f && s.y == 1.0f && s.z == 1.0f ? oJoint.oAbsoluteTranslation : oJoint.oAbsoluteTranslation * s;
    // Negating w alone gives the same rotation as the conjugate, so TransformVector receives the
    // inverse of the parent's unit quaternion. The runtime offset below follows the same
    // convention.
    oJoint.oAbsoluteTranslation = Quaternion(q.x, q.y, q.z, -q.w).TransformVector(t) + oParent.oAbsoluteTranslation;
    if (!oJoint.oRuntimeTranslation.IsNull()) {
      Quaternion const& r = oJoint.oAbsoluteRotation;
      oJoint.oAbsoluteTranslation += Quaternion(r.x, r.y, r.z, -r.w).TransformVector(oJoint.oRuntimeTranslation);
    }
  }
  // A linear blend towards the override: from 4 to 8 with factor 0.25 gives 5. Children are posed
  // later and so follow the overridden joint.
  if (oJoint.fTranslationOverrideFactor > kOverrideThreshold) {
    oJoint.oAbsoluteTranslation +=
        (oJoint.oTranslationOverride - oJoint.oAbsoluteTranslation) * oJoint.fTranslationOverrideFactor;
  }
  if (oJoint.fRotationOverrideFactor > kOverrideThreshold) {
    Quaternion oFrom = oJoint.oAbsoluteRotation;
    oJoint.oAbsoluteRotation.Slerp(oFrom, oJoint.oRotationOverride, oJoint.fRotationOverrideFactor);
  }
  unsigned char const i = static_cast<unsigned char>(j);
  Vector3 const& oBindTranslation = pSkeleton->GetJointAbsoluteTranslationAt(i);
  Quaternion const& b = pSkeleton->GetJointAbsoluteRotationAt(i);
  oJoint.oBlendingTranslation = oJoint.oAbsoluteTranslation - oBindTranslation;
  oJoint.oBlendingRotation = oJoint.oAbsoluteRotation * Quaternion(b.x, b.y, b.z, -b.w);
  oJoint.oBlendingScale = oJoint.oAbsoluteScale;
  Matrix44& m = oJoint.oBlendingMatrix;
  // The bind offset goes through the rotated and scaled axes into the translation. Without
  // rotation, with scale 2, bind x 3 and absolute x 5, m[12] becomes 5 - 2 * 3 = -1; a vertex at x
  // 4 then lands at 7, which is 2 * (4 - 3) + 5.
  m.CreateTransfo(oJoint.oAbsoluteTranslation, oJoint.oBlendingRotation);
  m.Scale(oJoint.oBlendingScale);
  Vector3 const v = -oBindTranslation;
  m[12] += m[0] * v.x + m[4] * v.y + m[8] * v.z;
  m[13] += m[1] * v.x + m[5] * v.y + m[9] * v.z;
  m[14] += m[2] * v.x + m[6] * v.y + m[10] * v.z;
  oJoint.iFlags |= kJointUpdated;
}

// With the same skeleton the finished absolute values and matrix are copied; otherwise the local
// values are copied and the other instance poses itself against its own bind pose.
void GFXSkinningData::UpdateControlledInstances() {
  for (unsigned int c = 0; c < aControlled.GetCount(); ++c) {
    GFXSkinningData* pOther = aControlled[c];
    bool const bSameSkeleton = pOther->pSkeleton == pSkeleton;
    if (!bSameSkeleton) pOther->iLockMode = kLockModeWrite;
    if (!pOther->pSkeleton) continue;
    for (unsigned int j = 0; j < aJoints.GetCount(); ++j) {
      unsigned char k = 0;
      // Joints whose key the other skeleton lacks are left as they are. The count test covers an
      // instance whose joint records could not be allocated.
      if (!pOther->pSkeleton->GetJointIndex(pSkeleton->GetJointAt(static_cast<unsigned char>(j)), k) ||
          k >= pOther->aJoints.GetCount()) {
        continue;
      }
      Joint const& oFrom = aJoints[j];
      Joint& oTo = pOther->aJoints[k];
      oTo.oRelativeTranslation = oFrom.oRelativeTranslation;
      oTo.oRelativeRotation = oFrom.oRelativeRotation;
      oTo.oRelativeScale = oFrom.oRelativeScale;
      oTo.fTranslationOverrideFactor = oFrom.fTranslationOverrideFactor;
      oTo.oTranslationOverride = oFrom.oTranslationOverride;
      oTo.fRotationOverrideFactor = oFrom.fRotationOverrideFactor;
      oTo.oRotationOverride = oFrom.oRotationOverride;
      oTo.oRuntimeScale = oFrom.oRuntimeScale;
      if (bSameSkeleton) {
        oTo.oAbsoluteTranslation = oFrom.oAbsoluteTranslation;
        oTo.oAbsoluteRotation = oFrom.oAbsoluteRotation;
        oTo.oAbsoluteScale = oFrom.oAbsoluteScale;
        oTo.oBlendingMatrix = oFrom.oBlendingMatrix;
      }
    }
    if (!bSameSkeleton) pOther->Unlock();
  }
}

// Searches depth first from pFrom. If A controls B and B controls C, C asking to control A finds
// itself through A and B and is refused.
bool GFXSkinningData::IsControlledBy(GFXSkinningData const* pFrom) const {
  if (pFrom == this) return true;
  for (unsigned int c = 0; c < pFrom->aControlled.GetCount(); ++c) {
    if (IsControlledBy(pFrom->aControlled[c])) return true;
  }
  return false;
}

bool GFXSkinningData::AddControlledInstance(GFXSkinningData* pOther) {
  if (!pOther) return false;
  if (aControlled.Search(pOther)) return true;
  // Following pOther would make this one follow itself.
  if (IsControlledBy(pOther)) return false;
  if (aControlled.Add(pOther) == Array<GFXSkinningData*>::kInvalidIndex) return false;
  pOther->AddRef();
  return true;
}

void GFXSkinningData::RemoveControlledInstance(GFXSkinningData* pOther) {
  for (unsigned int c = 0; c < aControlled.GetCount(); ++c) {
    if (aControlled[c] != pOther) continue;
    // The entry goes before the Release, which may destroy the instance.
    aControlled.RemoveAt(c);
    pOther->Release();
    return;
  }
}

void GFXSkinningData::RemoveAllControlledInstances() {
  // The list is emptied before the first Release, so it holds no pointer to an instance that a
  // Release destroys.
  Array<GFXSkinningData*> aGone(aControlled);
  aControlled.RemoveAll(true);
  for (unsigned int c = 0; c < aGone.GetCount(); ++c) aGone[c]->Release();
}

}  // namespace Veldra::EngineCore
