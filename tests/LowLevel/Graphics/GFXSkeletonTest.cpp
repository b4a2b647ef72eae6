// The skeleton resource: its file at versions 0 to 3 (scale not kept, names from version 3, sections
// skipped to their end, repeated keys dropped), damaged files and looping parent chains refused, the
// absolute pose derived from the parents, and joints kept in key order.

#include "LowLevel/Graphics/GFXSkeleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/MeshRecords.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

using Testing::F32;
using Testing::Header;
using Testing::Str;
using Testing::U32;

// A version 2 or 3 joint record: translation t, neutral rotation and orientation, scale s.
std::string Joint(unsigned int iKey, std::vector<float> t, float s, unsigned int iParent, std::string const& sName,
                  unsigned char iVersion = 3, std::string const& sExtra = "") {
  std::string r = U32(iKey) + F32(t[0]) + F32(t[1]) + F32(t[2]) + F32(0) + F32(0) + F32(0) + F32(1) + F32(0) + F32(0) +
                  F32(0) + F32(1) + F32(s) + F32(s) + F32(s) + U32(iParent);
  if (iVersion == 3) r += Str(sName);
  r += sExtra;
  return U32(static_cast<unsigned int>(r.size())) + r;
}

std::string SkeletonFile(unsigned char iVersion, std::vector<std::string> const& aJoints, unsigned int iCount = 0xFFFFFFFF) {
  std::string s = Header("SKE", iVersion) + U32(7) + U32(iCount == 0xFFFFFFFF ? unsigned(aJoints.size()) : iCount);
  for (std::string const& j : aJoints) s += j;
  return s;
}

class GFXSkeletonTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    oKernel.SetWorkPath((oTemp.Path("work") + "/").c_str());
    oTemp.MakeFolder("work/Resources/Skeletons");
    pFactory = oKernel.GetResourceFactory();
  }
  void TearDown() override {
    for (Resource* p : aHeld) p->Release();
    KernelTest::TearDown();
  }
  GFXSkeleton* Load(std::string const& sName, std::string const& sBytes) {
    oTemp.Write("work/Resources/Skeletons/" + sName + ".ske", sBytes);
    auto* p = static_cast<GFXSkeleton*>(pFactory->GetResource(Resource::kTypeSkeleton, sName.c_str()));
    if (p) aHeld.push_back(p);
    return p;
  }

  Testing::TempFolder oTemp;
  ResourceFactory* pFactory = nullptr;
  std::vector<Resource*> aHeld;
};

TEST_F(GFXSkeletonTest, AVersion3FileLoadsWithoutScaleAndSavesTheSameAgain) {
  unsigned int const iHip = Crc32::Compute("hip"), iKnee = Crc32::Compute("knee");
  GFXSkeleton* pSkeleton = Load("Legs", SkeletonFile(3, {Joint(iHip, {0, 1, 0}, 2.0f, 0xFFFFFFFF, "hip"),
                                                         Joint(iKnee, {0, 2, 0}, 1.0f, iHip, "knee")}));
  ASSERT_NE(pSkeleton, nullptr);
  ASSERT_EQ(pSkeleton->GetJointsCount(), 2u);
  unsigned char iIndex = 0;
  ASSERT_TRUE(pSkeleton->GetJointIndex(String("knee"), iIndex));
  EXPECT_EQ(pSkeleton->GetJointNameAt(iIndex), String("knee"));
  EXPECT_TRUE(pSkeleton->GetJointAbsoluteTranslationAt(iIndex) == Vector3(0, 3, 0)) << "the parent's offset added";
  ASSERT_TRUE(pSkeleton->GetJointIndex(iHip, iIndex));
  EXPECT_TRUE(pSkeleton->GetJointRelativeScaleAt(iIndex) == Vector3(1.0f));

  ASSERT_TRUE(pSkeleton->Save());
  std::string const sSaved = oTemp.Read("work/Resources/Skeletons/Legs.ske");
  EXPECT_EQ(sSaved.find(F32(2.0f) + F32(2.0f) + F32(2.0f)), std::string::npos) << "the scale saved is 1";
  ASSERT_TRUE(pSkeleton->Reload());
  ASSERT_TRUE(pSkeleton->Save());
  EXPECT_EQ(oTemp.Read("work/Resources/Skeletons/Legs.ske"), sSaved);
}

// A chain of three joints turned about different axes: each ancestor turns the translation built so
// far back by its own turn (orientation, then rotation) and adds its offset, and the turns compose
// from the root down.
TEST_F(GFXSkeletonTest, TheAbsolutePoseWalksEveryAncestorToTheRoot) {
  float const h = 0.70710677f;  // sin and cos of 45 degrees: quarter turns
  auto Record = [](unsigned int iKey, std::vector<float> t, std::vector<float> r, std::vector<float> o, unsigned int iParent) {
    std::string s = U32(iKey);
    for (float f : t) s += F32(f);
    for (float f : r) s += F32(f);
    for (float f : o) s += F32(f);
    s += F32(1) + F32(1) + F32(1) + U32(iParent) + Str("");
    return U32(static_cast<unsigned int>(s.size())) + s;
  };
  // Root 1: a quarter turn about z held in its orientation; 2: about x in its rotation; 3: about y.
  GFXSkeleton* pSkeleton = Load("Arm", SkeletonFile(3, {Record(3, {0, 1, 0}, {0, h, 0, h}, {0, 0, 0, 1}, 2),
                                                        Record(1, {0, 0, 5}, {0, 0, 0, 1}, {0, 0, h, h}, 0xFFFFFFFF),
                                                        Record(2, {1, 0, 0}, {h, 0, 0, h}, {0, 0, 0, 1}, 1)}));
  ASSERT_NE(pSkeleton, nullptr);
  Quaternion const qZ(0, 0, h, h), qX(h, 0, 0, h), qY(0, h, 0, h);
  struct Case {
    unsigned int iKey;
    Vector3 oTranslation;
    Quaternion oRotation;
  };
  Case const aCases[] = {
      {1, Vector3(0, 0, 5), qZ},
      // (1, 0, 0) turned back a quarter about z is (0, -1, 0).
      {2, Vector3(0, -1, 5), qZ * qX},
      // (0, 1, 0) turned back about x is (0, 0, -1); plus (1, 0, 0), turned back about z: (0, -1, -1).
      {3, Vector3(0, -1, 4), qZ * (qX * qY)},
  };
  for (Case const& oCase : aCases) {
    unsigned char iIndex = 0;
    ASSERT_TRUE(pSkeleton->GetJointIndex(oCase.iKey, iIndex));
    EXPECT_TRUE(pSkeleton->GetJointAbsoluteTranslationAt(iIndex).IsEqualTo(oCase.oTranslation, 1e-5f)) << oCase.iKey;
    EXPECT_TRUE(pSkeleton->GetJointAbsoluteRotationAt(iIndex).IsEqualTo(oCase.oRotation, 1e-5f)) << oCase.iKey;
  }
}

TEST_F(GFXSkeletonTest, OlderAndLongerRecordsAndRepeatedKeys) {
  unsigned int const iKey = Crc32::Compute("spine");
  // Version 2 keeps no names; lookups by name still work through the keys. A section longer than its
  // fields is skipped to its end, and a key seen before keeps its first joint.
  GFXSkeleton* pSkeleton = Load("Old", SkeletonFile(2, {Joint(iKey, {1, 0, 0}, 1, 0, "", 2, "newer fields"),
                                                        Joint(iKey, {9, 9, 9}, 1, 0, "", 2), Joint(5, {0, 0, 0}, 1, 0, "", 2)}));
  ASSERT_NE(pSkeleton, nullptr);
  ASSERT_EQ(pSkeleton->GetJointsCount(), 2u);
  unsigned char iIndex = 0;
  ASSERT_TRUE(pSkeleton->GetJointIndex(String("spine"), iIndex));
  EXPECT_TRUE(pSkeleton->GetJointNameAt(iIndex).IsEmpty());
  EXPECT_TRUE(pSkeleton->GetJointAbsoluteTranslationAt(iIndex) == Vector3(1, 0, 0)) << "parent 0 is not a joint: a root";

  // Versions 0 and 1 name the joint and its parent.
  std::string sRecord = Str("root") + std::string(14 * 4, '\0') + Str("");
  std::string sChild = Str("arm");
  sChild += F32(0) + F32(5) + F32(0) + std::string(11 * 4, '\0') + Str("root");
  GFXSkeleton* pOldest = Load("Oldest", SkeletonFile(1, {U32(unsigned(sRecord.size())) + sRecord, U32(unsigned(sChild.size())) + sChild}));
  ASSERT_NE(pOldest, nullptr);
  ASSERT_TRUE(pOldest->GetJointIndex(String("arm"), iIndex));
  EXPECT_EQ(pOldest->GetJointParentAt(iIndex), Crc32::Compute("root"));
}

TEST_F(GFXSkeletonTest, DamagedFilesAndLoopingParentsAreRefused) {
  std::vector<std::string> aMany;
  for (unsigned int i = 0; i < 256; ++i) aMany.push_back(Joint(i + 1, {0, 0, 0}, 1, 0xFFFFFFFF, ""));
  struct Case {
    char const* pWhat;
    std::string sFile;
  };
  Case const aCases[] = {
      {"256 joints", SkeletonFile(3, aMany)},
      {"a count past the bytes", SkeletonFile(3, {}, 0x7FFFFFFF)},
      {"a joint that is its own parent", SkeletonFile(3, {Joint(1, {0, 0, 0}, 1, 1, "a")})},
      {"two joints each the other's parent", SkeletonFile(3, {Joint(1, {0, 0, 0}, 1, 2, "a"), Joint(2, {0, 0, 0}, 1, 1, "b"),
                                                              Joint(3, {0, 0, 0}, 1, 0xFFFFFFFF, "c")})},
  };
  int i = 0;
  for (Case const& oCase : aCases) EXPECT_EQ(Load("Bad" + std::to_string(i++), oCase.sFile), nullptr) << oCase.pWhat;
  EXPECT_NE(Load("Chain", SkeletonFile(3, {Joint(1, {0, 0, 0}, 1, 2, "a"), Joint(2, {0, 0, 0}, 1, 3, "b"),
                                             Joint(3, {0, 0, 0}, 1, 0xFFFFFFFF, "c")})),
            nullptr);
}

TEST_F(GFXSkeletonTest, JointsStayInKeyOrder) {
  auto* pSkeleton = static_cast<GFXSkeleton*>(pFactory->CreateTemporaryResource(Resource::kTypeSkeleton));
  aHeld.push_back(pSkeleton);
  // Keys: CRC-32 of the names; find two names whose keys sort either way round.
  String sLow("b"), sHigh("a");
  if (Crc32::Compute("b") > Crc32::Compute("a")) std::swap(sLow, sHigh);
  ASSERT_TRUE(pSkeleton->AddEmptyJoint(sHigh));
  EXPECT_FALSE(pSkeleton->AddEmptyJoint(sHigh));
  EXPECT_FALSE(pSkeleton->HasBeenModified());
  unsigned char iIndex = 9;
  ASSERT_TRUE(pSkeleton->GetJointIndex(sHigh, iIndex));
  EXPECT_EQ(iIndex, 0u);
  ASSERT_TRUE(pSkeleton->AddEmptyJoint(sLow));
  ASSERT_TRUE(pSkeleton->GetJointIndex(sHigh, iIndex));
  EXPECT_EQ(iIndex, 1u) << "moved up by the joint of the smaller key";
  pSkeleton->SetJointRelativeTranslationAt(0, Vector3(1.0f));
  EXPECT_TRUE(pSkeleton->HasBeenModified());
  EXPECT_TRUE(pSkeleton->GetJointAbsoluteTranslationAt(0) == Vector3(0.0f)) << "not recomputed";
}

}  // namespace
}  // namespace Veldra::EngineCore
