// The draw records' sort orders: priorities first (descending, occluders ahead of every material),
// then distance near to far for opaque records and far to near for translucent ones, then object
// and subset; particle and trail records by priority then object.

#include "HighLevel/Rendering/RenderInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"

namespace Veldra::EngineCore {
namespace {

// Records told apart by their subset index, which names them in the expected orders.
RenderInfo Record(unsigned int iName, unsigned short iPriority, float fSqrDistance, std::uintptr_t iObject = 0x100,
                  std::uintptr_t iMaterial = 0x100) {
  // The object and material are plain numbers cast to pointers, so a case can choose which address
  // sorts first; no such object exists, and nothing may dereference them.
  return RenderInfo(reinterpret_cast<Object*>(iObject), nullptr, 1, iName, reinterpret_cast<GFXMaterial*>(iMaterial),
                    iPriority, fSqrDistance, 1.0f, 1.0f, false, false);
}

// Copies the records into the engine's own array, since Sort works on that, and reads the order
// back as subset indices.
std::vector<unsigned int> SortedNames(std::vector<RenderInfo> const& aRecords,
                                      bool (*pOrder)(RenderInfo const&, RenderInfo const&)) {
  Array<RenderInfo> a;
  for (RenderInfo const& r : aRecords) a.Add(r);
  RenderInfo::Sort(a, pOrder);
  std::vector<unsigned int> aNames;
  for (unsigned int i = 0; i < a.GetCount(); ++i) aNames.push_back(a[i].iSubsetIndex);
  return aNames;
}

class RenderInfoTest : public KernelTesting::KernelTest {};

TEST_F(RenderInfoTest, OrdersSortByPriorityThenDistanceThenObjectAndSubset) {
  // In the first case names 3, 2 and 1 have priorities 5, 10, 10 and distances 1, 9, 4: priority
  // puts 3 last although it is nearest, then 4 before 9 puts 1 ahead of 2. In the material case,
  // name 3 is again nearest but has the higher material address, so it comes last.
  struct {
    char const* pName;
    bool (*pOrder)(RenderInfo const&, RenderInfo const&);
    std::vector<RenderInfo> aRecords;
    std::vector<unsigned int> aExpected;
  } const aCases[] = {
      {"opaque: priority 10 before 5, then near to far", RenderInfo::DistanceFirst,
       {Record(3, 5, 1.0f), Record(2, 10, 9.0f), Record(1, 10, 4.0f)}, {1, 2, 3}},
      {"translucent: priority 10 before 5, then far to near", RenderInfo::BackToFront,
       {Record(3, 5, 9.0f), Record(1, 10, 9.0f), Record(2, 10, 4.0f)}, {1, 2, 3}},
      {"an occluder's records come before every material's", RenderInfo::DistanceFirst,
       {Record(2, 255, 1.0f), Record(1, RenderInfo::kOccluderPriority, 50.0f)}, {1, 2}},
      {"equal distances: by object address, then subset", RenderInfo::DistanceFirst,
       {Record(4, 0, 1.0f, 0x200), Record(3, 0, 1.0f, 0x100), Record(1, 0, 1.0f, 0x100)}, {1, 3, 4}},
      {"material first groups by material before distance", RenderInfo::MaterialFirst,
       {Record(3, 0, 1.0f, 0x100, 0x200), Record(2, 0, 9.0f, 0x100, 0x100), Record(1, 0, 4.0f, 0x100, 0x100)},
       {1, 2, 3}},
      {"sfx: priority, then object; distance plays no part", RenderInfo::SfxOrder,
       {Record(3, 1, 0.0f, 0x300), Record(2, 1, 9.0f, 0x200), Record(1, RenderInfo::kTrailPriority, 99.0f, 0x900)},
       {1, 2, 3}},
  };
  for (auto const& oCase : aCases) {
    SCOPED_TRACE(oCase.pName);
    EXPECT_EQ(SortedNames(oCase.aRecords, oCase.pOrder), oCase.aExpected);
  }
}

TEST_F(RenderInfoTest, ConstructorsSetTheirFieldsAndZeroTheRest) {
  // The fields left unchecked still have distinct values, and the last of the three floats, 0.25,
  // must arrive as the fade factor. The two trues at the end must each set their own flag.
  RenderInfo const oSubset(reinterpret_cast<Object*>(0x10), nullptr, 15, 2, nullptr, 7, 4.0f, 0.5f, 0.25f, true, true);
  EXPECT_EQ(oSubset.iFlags, RenderInfo::kFlagBatchable | RenderInfo::kFlagHasColorVB);
  EXPECT_EQ(oSubset.iVertexFormat, 15);
  EXPECT_EQ(oSubset.fFadeFactor, 0.25f);
  // The typed null picks the trail constructor.
  RenderInfo const oTrail(reinterpret_cast<Object*>(0x10), static_cast<GFXPolygonTrailInstance*>(nullptr),
                          RenderInfo::kTrailPriority, 0.5f);
  EXPECT_EQ(oTrail.iFlags, 0);
  // The number is written out, so changing the constant fails here.
  EXPECT_EQ(oTrail.iPriority, 127);
  // The 0.5 passed above must not end up as the distance.
  EXPECT_EQ(oTrail.fSqrDistance, 0.0f);
  EXPECT_EQ(oTrail.iSubsetIndex, 0u);
}

}  // namespace
}  // namespace Veldra::EngineCore
