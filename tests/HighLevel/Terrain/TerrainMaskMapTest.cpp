// Terrain mask maps: the empty map covers everything, interpolation holds the last cell flat, a map
// full everywhere saves as one byte, and a record cut short fills only the cells it holds.

#include <gtest/gtest.h>

#include "HighLevel/Terrain/TerrainMaskMap.h"
#include "HighLevel/Terrain/TerrainRecords.h"

namespace Veldra::EngineCore::TerrainTesting {
namespace {

// Exercises the mask map through direct cell calls and in-memory File streams. A map with no side
// set reads as 255, or 1.0 when interpolated, so a full map can be stored as side 0 without
// changing what it reads. Writes count only once SetSize has given the map cells.
TEST(TerrainMaskMapTest, TheEmptyMapCoversEverythingAndIgnoresWrites) {
  TerrainMaskMap oMap;
  oMap.SetValue(0, 0, 3);
  oMap.Clear(7);
  EXPECT_TRUE(oMap.IsEmpty());
  EXPECT_EQ(oMap.GetValue(5, 9), 255);
  EXPECT_EQ(oMap.GetInterpolatedValue(0.3f, 0.8f), 1.0f);
  ASSERT_TRUE(oMap.SetSize(4));
  oMap.SetValue(3, 2, 9);
  // Setting the same side again keeps the cells, while the change to 8 below leaves this one at 0.
  ASSERT_TRUE(oMap.SetSize(4));
  EXPECT_EQ(oMap.GetValue(3, 2), 9);
  ASSERT_TRUE(oMap.SetSize(8));
  EXPECT_EQ(oMap.GetValue(3, 2), 0);
}

TEST(TerrainMaskMapTest, InterpolationRunsOverTheSideAndHoldsTheLastCell) {
  TerrainMaskMap oMap;
  ASSERT_TRUE(oMap.SetSize(2));
  oMap.SetValue(1, 0, 255);
  oMap.SetValue(1, 1, 255);
  // 0.25 times side 2 is 0.5, halfway between cell 0 (0) and cell 1 (255, read as 1.0); 0.75 gives
  // 1.5, past the last cell, whose value holds.
  EXPECT_NEAR(oMap.GetInterpolatedValue(0.25f, 0.0f), 0.5f, 1e-6f);
  EXPECT_NEAR(oMap.GetInterpolatedValue(0.75f, 0.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(oMap.GetInterpolatedValue(1.0f, 1.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(oMap.GetInterpolatedValue(0.0f, 0.5f), 0.0f, 1e-6f);
}

TEST(TerrainMaskMapTest, AFullMapSavesAsOneByteAndAnyOtherWhole) {
  TerrainMaskMap oMap;
  ASSERT_TRUE(oMap.SetSize(16));
  oMap.Clear(255);
  oMap.SetValue(7, 3, 254);
  File oPartial;
  ASSERT_TRUE(oMap.Save(oPartial));
  // One side byte plus 16 * 16 cells; a single 254 rules out the short form.
  EXPECT_EQ(oPartial.GetLength(), 257u);
  oPartial.Goto(0);
  TerrainMaskMap oBack;
  ASSERT_TRUE(oBack.Load(oPartial));
  EXPECT_EQ(oBack.GetValue(7, 3), 254);
  EXPECT_EQ(oBack.GetValue(8, 3), 255);

  oMap.SetValue(7, 3, 255);
  File oFull;
  // Save also empties the full map in memory, so it changes the object it writes.
  ASSERT_TRUE(oMap.Save(oFull));
  EXPECT_EQ(BytesOf(oFull), U8(0));
  EXPECT_TRUE(oMap.IsEmpty());
}

TEST(TerrainMaskMapTest, ARecordCutShortFillsTheCellsItHolds) {
  File oFile;
  Fill(oFile, U8(16) + std::string(100, char(9)));
  TerrainMaskMap oMap;
  ASSERT_TRUE(oMap.Load(oFile));
  ASSERT_EQ(oMap.GetSize(), 16);
  EXPECT_EQ(oMap.GetValue(3, 6), 9);   // cell 99
  EXPECT_EQ(oMap.GetValue(4, 6), 0);   // cell 100
  // One side byte plus the 100 cells present: Load stops at the bytes that remain.
  EXPECT_EQ(oFile.GetOffset(), 101u);
  EXPECT_FALSE(oFile.HasReadPastEnd());
}

}  // namespace
}  // namespace Veldra::EngineCore::TerrainTesting
