/*
 * Holds a skeleton as a table of joints, each found by the checksum of its name and linked to its
 * parent by the same kind of key. The relative pose is the source, and the absolute pose is
 * derived from it by walking up the parents. Loading reads the joints, rejects parent loops and
 * only then derives the absolute pose, because that walk ends only on chains without a loop.
 * Saving writes the relative pose alone.
 */
#include "LowLevel/Graphics/GFXSkeleton.h"

#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

unsigned int KeyOf(String const& sName) { return Crc32::Compute(sName.GetLength(), sName.GetBuffer()); }

}  // namespace

void GFXSkeleton::RegisterResourceKind(ResourceFactory& oFactory) {
  oFactory.RegisterResourceCreator(kTypeSkeleton, [](Resource*& pResource) {
    GFXSkeleton* pSkeleton = nullptr;
    bool bCreated = Create(pSkeleton);
    pResource = pSkeleton;
    return bCreated;
  });
}

bool GFXSkeleton::Create(GFXSkeleton*& pSkeleton) {
  if (NewObject(pSkeleton)) return true;
  Log::Error(kLogCategoryNone, "Not enougth memory to allocate skeleton");
  return false;
}

GFXSkeleton::GFXSkeleton() : Resource(kTypeSkeleton), iSkeletonFlags(0) { SetFlag(kFlagCanBeSaved, true); }

// The object deletes itself with its last reference, so a caller must not touch it after this
// call.
void GFXSkeleton::Release() {
  if (DropReference()) {
    GFXSkeleton* pSelf = this;
    DeleteObject(pSelf);
  }
}

bool GFXSkeleton::GetJointIndex(unsigned int iKey, unsigned char& iIndex) const {
  unsigned int i = 0;
  if (!oJoints.GetIndex(iKey, i)) return false;
  // The index is written only when the joint is found. It fits eight bits because the table is
  // kept within kMaxJoints.
  iIndex = static_cast<unsigned char>(i);
  return true;
}

bool GFXSkeleton::GetJointIndex(String const& sName, unsigned char& iIndex) const {
  return GetJointIndex(KeyOf(sName), iIndex);
}

// Like the other setters, this changes one value and marks the skeleton as modified. The absolute
// pose does not follow a change of a relative value until ComputeAbsoluteValues runs.
void GFXSkeleton::SetJointRelativeTranslationAt(unsigned char i, Vector3 const& v) {
  JointAt(i).oRelativeTranslation = v;
  SetModified(true);
}
void GFXSkeleton::SetJointRelativeRotationAt(unsigned char i, Quaternion const& q) {
  JointAt(i).oRelativeRotation = q;
  SetModified(true);
}
void GFXSkeleton::SetJointRelativeOrientationAt(unsigned char i, Quaternion const& q) {
  JointAt(i).oRelativeOrientation = q;
  SetModified(true);
}
void GFXSkeleton::SetJointRelativeScaleAt(unsigned char i, Vector3 const& v) {
  JointAt(i).oRelativeScale = v;
  SetModified(true);
}
void GFXSkeleton::SetJointAbsoluteTranslationAt(unsigned char i, Vector3 const& v) {
  JointAt(i).oAbsoluteTranslation = v;
  SetModified(true);
}
void GFXSkeleton::SetJointAbsoluteRotationAt(unsigned char i, Quaternion const& q) {
  JointAt(i).oAbsoluteRotation = q;
  SetModified(true);
}
void GFXSkeleton::SetJointAbsoluteScaleAt(unsigned char i, Vector3 const& v) {
  JointAt(i).oAbsoluteScale = v;
  SetModified(true);
}
// The key is not looked up here, so the parent may be added later. A key that matches no joint
// ends the chain, as if the joint were a root.
void GFXSkeleton::SetJointParent(unsigned char i, unsigned int iKey) {
  JointAt(i).iParent = iKey;
  SetModified(true);
}
void GFXSkeleton::SetJointParent(unsigned char i, String const& sName) { SetJointParent(i, KeyOf(sName)); }

bool GFXSkeleton::AddEmptyJoint(String const& sName) {
  if (oJoints.GetCount() >= kMaxJoints) return false;
  unsigned int const iKey = KeyOf(sName);
  if (!oJoints.AddEmpty(iKey)) return false;
  oJoints.Get(iKey)->sName = sName;
  return true;
}

// Two joints that are each other's parent show the count at work: with two entries the third step
// still finds an ancestor, so the result is true. A straight chain of n joints has at most n - 1
// ancestors and never gets that far.
bool GFXSkeleton::HasLoopingParentChain() const {
  unsigned int const iCount = oJoints.GetCount();
  for (unsigned int j = 0; j < iCount; ++j) {
    unsigned int iParent = oJoints.GetAt(j)->iParent;
    // A chain longer than the table has visited some joint twice.
    for (unsigned int iSteps = 0; iParent != kNoParent; ++iSteps) {
      Joint const* pAncestor = oJoints.Get(iParent);
      if (!pAncestor) break;
      if (iSteps >= iCount) return true;
      iParent = pAncestor->iParent;
    }
  }
  return false;
}

// First gives every joint its own local pose, then applies its ancestors from the nearest up to
// the root. Parent loops must be ruled out beforehand.
void GFXSkeleton::ComputeAbsoluteValues() {
  unsigned int const iCount = oJoints.GetCount();
  for (unsigned int j = 0; j < iCount; ++j) {
    Joint& oJoint = *oJoints.GetAt(j);
    oJoint.oAbsoluteTranslation = oJoint.oRelativeTranslation;
    oJoint.oAbsoluteRotation = oJoint.oRelativeOrientation * oJoint.oRelativeRotation;
    oJoint.oAbsoluteRotation.Normalize();
    // Scale is not inherited: the absolute scale is the joint's own, and the translations below
    // ignore the ancestors' scales.
    oJoint.oAbsoluteScale = oJoint.oRelativeScale;
  }
  for (unsigned int j = 0; j < iCount; ++j) {
    Joint& oJoint = *oJoints.GetAt(j);
    unsigned int iParent = oJoint.iParent;
    while (iParent != kNoParent) {
      Joint const* pAncestor = oJoints.Get(iParent);
      if (!pAncestor) break;
      // Uses the ancestor's relative values, since its absolute ones may or may not be finished,
      // depending on the table order.
      Quaternion q = pAncestor->oRelativeOrientation * pAncestor->oRelativeRotation;
      q.Normalize();
      oJoint.oAbsoluteRotation = q * oJoint.oAbsoluteRotation;
      oJoint.oAbsoluteRotation.Normalize();
      // For a unit quaternion, negating w gives the inverse rotation, so q must be normalized
      // first. Without rotations the translations just add up: 2 under a parent at 1 gives 3.
      oJoint.oAbsoluteTranslation =
          pAncestor->oRelativeTranslation + Quaternion(q.x, q.y, q.z, -q.w).TransformVector(oJoint.oAbsoluteTranslation);
      iParent = pAncestor->iParent;
    }
  }
}

bool GFXSkeleton::Load() {
  File oFile;
  unsigned char iVersion = 0;
  if (!OpenForLoadAndCheckHeader(oFile, iVersion, kCurrentVersion)) return false;
  unsigned int iCount = 0;
  oFile >> iSkeletonFlags >> iCount;
  // The old joints go before the new data is checked, so a load that fails from here on leaves the
  // skeleton empty.
  oJoints.RemoveAll(true);
  // Each joint is a section of four bytes at least; indices are 8-bit.
  if (iCount > kMaxJoints || iCount > oFile.GetBytesLeftInFile() / 4 || !oJoints.Reserve(iCount)) {
    oFile.Close();
    Log::WarningF(kLogCategoryLoadSave, "Trying to load corrupted resource file '%s'", GetName().GetBuffer());
    return false;
  }
  for (unsigned int i = 0; i < iCount; ++i) {
    oFile.BeginReadSection();
    Joint oJoint;
    unsigned int iKey = 0;
    // Before version 2 joints and parents are stored by name and hashed here; version 3 adds the
    // name next to the key. Joints from older files have a key but no stored name.
    if (iVersion >= 2) {
      oFile >> iKey;
    } else {
      String sName;
      oFile >> sName;
      iKey = KeyOf(sName);
    }
    // The scale has to be read even though it is replaced below, because the parent follows it in
    // the file.
    oFile >> oJoint.oRelativeTranslation >> oJoint.oRelativeRotation >> oJoint.oRelativeOrientation >>
        oJoint.oRelativeScale;
    if (iVersion >= 2) {
      oFile >> oJoint.iParent;
      if (iVersion >= 3) oFile >> oJoint.sName;
    } else {
      String sParentName;
      oFile >> sParentName;
      oJoint.iParent = KeyOf(sParentName);
    }
    // The bind pose has no scale.
    oJoint.oRelativeScale = Vector3(1.0f);
    oJoints.Add(iKey, oJoint);
    oFile.EndReadSection();
  }
  if (!CloseLoadedFile(oFile)) {
    oJoints.RemoveAll(true);
    return false;
  }
  // The absolute pose walks each chain to its root: a loop would never end it.
  if (HasLoopingParentChain()) {
    oJoints.RemoveAll(true);
    Log::WarningF(kLogCategoryLoadSave, "Skeleton '%s' has a joint that is its own ancestor", GetName().GetBuffer());
    return false;
  }
  ComputeAbsoluteValues();
  SetModified(false);
  return true;
}

bool GFXSkeleton::Save() {
  File oFile;
  if (!OpenForSaveAndSaveHeader(oFile, kCurrentVersion)) return false;
  oFile << iSkeletonFlags << oJoints.GetCount();
  for (unsigned int i = 0; i < oJoints.GetCount(); ++i) {
    Joint const& oJoint = *oJoints.GetAt(i);
    oFile.BeginWriteSection();
    // The order must match what Load reads for the current version. A new field needs a higher
    // version and a branch there.
    oFile << *oJoints.GetKeyAt(i) << oJoint.oRelativeTranslation << oJoint.oRelativeRotation
          << oJoint.oRelativeOrientation << oJoint.oRelativeScale << oJoint.iParent << oJoint.sName;
    oFile.EndWriteSection();
  }
  // The modified mark is cleared only after the file has closed properly, so a failed save still
  // counts as unsaved.
  if (!oFile.Close()) return false;
  SetModified(false);
  return true;
}

}  // namespace Veldra::EngineCore
