// Height map resources: saved and reloaded through the resource factory, values placed at
// x + width y; a file whose value count is not width x height loads what it stores, and reads and
// writes outside the values held answer 0 and change nothing; damaged counts are refused.

#include <gtest/gtest.h>

#include "HighLevel/Terrain/TerrainHeightMap.h"
#include "HighLevel/Terrain/TerrainRecords.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore::TerrainTesting {
namespace {

class TerrainHeightMapTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    oKernel.SetWorkPath((oTemp.Path("work") + "/").c_str());
    oTemp.MakeFolder("work/Resources/HeightMaps");
    pFactory = oKernel.GetResourceFactory();
  }
  void TearDown() override {
    for (Resource* p : aHeld) p->Release();
    aHeld.clear();
    KernelTest::TearDown();
  }
  TerrainHeightMap* LoadMap(std::string const& sName, std::string const& sBytes) {
    oTemp.Write("work/Resources/HeightMaps/" + sName + ".hmp", sBytes);
    auto* p = static_cast<TerrainHeightMap*>(pFactory->GetResource(Resource::kTypeHeightMap, sName.c_str()));
    if (p) aHeld.push_back(p);
    return p;
  }
  static std::string MapFile(unsigned int w, unsigned int h, unsigned int iCount, std::vector<float> const& aValues) {
    std::string s = Header("HMP", 0) + U16(w) + U16(h) + U16(4) + U8(1) + U8(2) + U32(iCount);
    for (float f : aValues) s += F32(f);
    return s;
  }

  Testing::TempFolder oTemp;
  ResourceFactory* pFactory = nullptr;
  std::vector<Resource*> aHeld;
};

TEST_F(TerrainHeightMapTest, AMapMadeInCodeSavesAndLoadsBack) {
  auto* pMap = static_cast<TerrainHeightMap*>(pFactory->CreatePersistantResource(Resource::kTypeHeightMap, String("Hills")));
  ASSERT_NE(pMap, nullptr);
  aHeld.push_back(pMap);
  EXPECT_TRUE(pMap->IsEmpty());
  EXPECT_EQ(pMap->GetValue(0, 0), 0.0f);
  EXPECT_EQ(pMap->GetInterpolatedValue(0.5f, 0.5f), 1.0f);
  ASSERT_TRUE(pMap->SetSize(3, 2));
  pMap->SetUnitSize(8);
  for (unsigned short y = 0; y < 2; ++y) {
    for (unsigned short x = 0; x < 3; ++x) pMap->SetValue(x, y, float(10 * y + x));
  }
  ASSERT_TRUE(pMap->Save());
  std::string const sSaved = oTemp.Read("work/Resources/HeightMaps/Hills.hmp");
  EXPECT_EQ(sSaved, Header("HMP", 0) + U16(3) + U16(2) + U16(8) + U8(0) + U8(0) + U32(6) + F32(0) + F32(1) + F32(2) +
                        F32(10) + F32(11) + F32(12));
  ASSERT_TRUE(pMap->Reload());
  EXPECT_EQ(pMap->GetValue(2, 1), 12.0f);
  EXPECT_EQ(pMap->GetInterpolatedValue(1.0f, 1.0f), 12.0f);
  float fMin = 0, fMax = 0;
  pMap->FindValueRange(fMin, fMax);
  EXPECT_EQ(fMin, 0.0f);
  EXPECT_EQ(fMax, 12.0f);
  // Loading again appends the file's values to those held; reloading starts from none.
  ASSERT_TRUE(pMap->Load());
  EXPECT_EQ(pMap->GetValueCount(), 12u);
  EXPECT_EQ(pMap->GetValue(2, 1), 12.0f);
  ASSERT_TRUE(pMap->Reload());
  EXPECT_EQ(pMap->GetValueCount(), 6u);
  // Below zero everywhere: the greatest value is negative.
  pMap->Clear(-5.0f);
  pMap->FindValueRange(fMin, fMax);
  EXPECT_EQ(fMin, -5.0f);
  EXPECT_EQ(fMax, -5.0f);
}

TEST_F(TerrainHeightMapTest, InterpolationAtTheMiddleOfTwoByTwoTakesTheLastValue) {
  TerrainHeightMap* pMap = LoadMap("Square", MapFile(2, 2, 4, {1, 2, 3, 4}));
  ASSERT_NE(pMap, nullptr);
  EXPECT_EQ(pMap->GetInterpolatedValue(0.5f, 0.5f), 4.0f);
  EXPECT_EQ(pMap->GetInterpolatedValue(0.25f, 0.0f), 1.5f);
  EXPECT_EQ(pMap->GetInterpolatedValue(0.0f, 0.25f), 2.0f);  // halfway down the first column
  EXPECT_EQ(pMap->GetUnitSize(), 4);
}

TEST_F(TerrainHeightMapTest, ValuesOutsideThoseHeldReadZeroAndTakeNoWrite) {
  // 3 x 3 declared, 4 stored: (1, 1) at index 4 is not held; (0, 1) at 3 is.
  TerrainHeightMap* pShort = LoadMap("Short", MapFile(3, 3, 4, {1, 2, 3, 4}));
  ASSERT_NE(pShort, nullptr);
  EXPECT_EQ(pShort->GetValueCount(), 4u);
  EXPECT_EQ(pShort->GetValue(0, 1), 4.0f);
  EXPECT_EQ(pShort->GetValue(1, 1), 0.0f);
  pShort->SetValue(2, 2, 9.0f);
  pShort->SetValue(5, 0, 9.0f);  // past the row: would land on (2, 1)
  EXPECT_EQ(pShort->GetValueCount(), 4u);
  EXPECT_EQ(pShort->GetInterpolatedValue(1.0f, 1.0f), 0.0f);
  float fMin = 0, fMax = 0;
  pShort->FindValueRange(fMin, fMax);
  EXPECT_EQ(fMax, 4.0f);

  // 2 x 1 declared, 3 stored: all three load, the third out of reach.
  TerrainHeightMap* pLong = LoadMap("Long", MapFile(2, 1, 3, {5, 6, 7}));
  ASSERT_NE(pLong, nullptr);
  EXPECT_EQ(pLong->GetValueCount(), 3u);
  EXPECT_EQ(pLong->GetValue(0, 1), 0.0f);
  EXPECT_EQ(pLong->GetValue(2, 0), 0.0f);
}

TEST_F(TerrainHeightMapTest, ACountBeyondTheFileIsRefused) {
  EXPECT_EQ(LoadMap("Damaged", MapFile(2, 2, 0x40000000, {1, 2})), nullptr);
  EXPECT_EQ(LoadMap("Cut", Header("HMP", 0) + U16(2)), nullptr);
}

}  // namespace
}  // namespace Veldra::EngineCore::TerrainTesting
