// Terrain geometry maps: heights are saved in the narrowest steps their span allows after snapping
// to 0.01, and reload as saved; normals come back the same from both record versions, interior
// normals are computed when only the border ones are stored; records whose vertex count is not
// size x size and normals that cannot point upward are mended.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

#include "HighLevel/Terrain/TerrainGeometryMap.h"
#include "HighLevel/Terrain/TerrainRecords.h"
#include "LowLevel/Core/Log.h"
#include "Support/LogCapture.h"

namespace Veldra::EngineCore::TerrainTesting {
namespace {

TerrainGeometryMap Map(unsigned char iSize, float fLow, float fHigh) {
  TerrainGeometryMap oMap;
  EXPECT_TRUE(oMap.SetSize(iSize));
  oMap.Clear(fLow, Vector3(0, 1, 0));
  oMap.SetHeight(iSize - 1, iSize - 1, fHigh);
  return oMap;
}

TEST(TerrainGeometryMapTest, SaveUsesTheNarrowestStepsAndReloadsTheSnappedHeights) {
  struct Case {
    float fLow, fHigh;
    unsigned char iFlags;  // the step bits written
    unsigned int iVertexBytes;
  };
  Case const aCases[] = {
      {10.0f, 12.54f, 0x01, 3},  {10.0f, 12.55f, 0x02, 4},   {-3.0f, 652.34f, 0x02, 4},
      {0.0f, 655.35f, 0x00, 6},  {-1000.0f, 5000.0f, 0x00, 6}, {1.5f, 1.5f, 0x01, 3},
  };
  for (Case const& c : aCases) {
    TerrainGeometryMap oMap = Map(3, c.fLow, c.fHigh);
    oMap.SetHeight(1, 0, c.fLow + 0.37f);
    File oFile;
    ASSERT_TRUE(oMap.Save(oFile));
    std::string const sBytes = BytesOf(oFile);
    bool const bBase = c.iFlags != 0;
    ASSERT_EQ(sBytes.size(), 5u + (bBase ? 4 : 0) + 2 + 9 * c.iVertexBytes) << c.fHigh;
    EXPECT_EQ(sBytes[0], 1);
    EXPECT_EQ(sBytes[3] & 0x03, c.iFlags) << c.fHigh;
    oFile.Goto(0);
    TerrainGeometryMap oBack;
    ASSERT_TRUE(oBack.Load(oFile));
    ASSERT_EQ(oBack.GetSize(), 3);
    for (unsigned char j = 0; j < 3; ++j) {
      for (unsigned char i = 0; i < 3; ++i) {
        // The reader's single-precision step leaves large spans a unit in the last place off.
        EXPECT_FLOAT_EQ(oBack.GetHeight(i, j), oMap.GetHeight(i, j)) << c.fHigh << " at " << int(i) << "," << int(j);
        EXPECT_EQ(oBack.GetNormal(i, j).y, 1.0f);
      }
    }
    EXPECT_NEAR(oBack.GetHeight(2, 2), c.fHigh, 0.005f);
  }
}

TEST(TerrainGeometryMapTest, HeightsSnapToHundredthsWithHalvesGoingDown) {
  TerrainGeometryMap oMap = Map(2, 0.125f, 0.126f);  // 12.5 hundredths exactly, then 12.6
  oMap.SetHeight(1, 0, -0.375f);
  File oFile;
  ASSERT_TRUE(oMap.Save(oFile));
  EXPECT_EQ(oMap.GetHeight(0, 0), 0.12f);
  EXPECT_EQ(oMap.GetHeight(1, 1), 0.13f);
  EXPECT_EQ(oMap.GetHeight(1, 0), -0.38f);
}

TEST(TerrainGeometryMapTest, AnEmptyMapSavesTheEightBitFlagTheFloatMaximumAndNoVertex) {
  TerrainGeometryMap oMap;
  File oFile;
  ASSERT_TRUE(oMap.Save(oFile));
  EXPECT_EQ(BytesOf(oFile), U8(1) + U8(0) + U8(1) + U8(1) + U8(0) + F32(FLT_MAX) + U16(0));
  EXPECT_EQ(oMap.GetHeight(0, 0), 0.0f);
  EXPECT_EQ(oMap.GetInterpolatedNormal(0.5f, 0.5f).y, 1.0f);
  EXPECT_EQ(oMap.ComputeMinHeight(), FLT_MAX);
}

TEST(TerrainGeometryMapTest, VersionZeroAndOneRecordsGiveTheSameNormals) {
  // Two vertices: one leaning, one straight up; y of version 1 is trunc(sqrt(16129 - x^2 - z^2)).
  std::string const sHeights[2] = {F32(1.0f), F32(2.0f)};
  std::string const sV0 = U8(0) + U8(2) + U8(1) + U8(0) + U8(0) + U16(4) + sHeights[0] + U8(40) + U8(118) + U8(0x100 - 20) +
                          sHeights[1] + U8(0) + U8(127) + U8(0) + sHeights[0] + U8(0) + U8(127) + U8(0) + sHeights[1] +
                          U8(0) + U8(127) + U8(0);
  std::string const sV1 = U8(1) + U8(2) + U8(1) + U8(0) + U8(0) + U16(4) + sHeights[0] + U8(40) + U8(0x100 - 20) + sHeights[1] +
                          U8(0) + U8(0) + sHeights[0] + U8(0) + U8(0) + sHeights[1] + U8(0) + U8(0);
  TerrainGeometryMap aMaps[2];
  for (int k = 0; k < 2; ++k) {
    File oFile;
    Fill(oFile, k ? sV1 : sV0);
    ASSERT_TRUE(aMaps[k].Load(oFile));
    EXPECT_EQ(oFile.GetOffset(), oFile.GetLength());
  }
  for (unsigned char j = 0; j < 2; ++j) {
    for (unsigned char i = 0; i < 2; ++i) {
      Vector3 const a = aMaps[0].GetNormal(i, j), b = aMaps[1].GetNormal(i, j);
      EXPECT_EQ(a.x, b.x);
      EXPECT_EQ(a.y, b.y);
      EXPECT_EQ(a.z, b.z);
      EXPECT_EQ(aMaps[0].GetHeight(i, j), aMaps[1].GetHeight(i, j));
    }
  }
  EXPECT_EQ(aMaps[1].GetNormal(0, 0).y, 118.0f / 127.0f);  // sqrt(14129) = 118.9
}

TEST(TerrainGeometryMapTest, WithBorderNormalsOnlyTheInteriorIsComputed) {
  // 3 x 3, 8-bit steps from base 5, flat: the centre has no normal bytes and comes out straight up.
  std::string s = U8(1) + U8(3) + U8(2) + U8(0x01 | 0x08) + U8(0) + F32(5.0f) + U16(9);
  for (unsigned int k = 0; k < 9; ++k) {
    s += U8(0);
    if (k != 4) s += U8(30) + U8(0x100 - 30);
  }
  s += U8(0xAB);
  File oFile;
  Fill(oFile, s);
  TerrainGeometryMap oMap;
  ASSERT_TRUE(oMap.Load(oFile));
  EXPECT_TRUE(oMap.ComputeNormalsAtLoadingTime());
  unsigned char iNext = 0;
  oFile >> iNext;
  EXPECT_EQ(iNext, 0xAB);
  EXPECT_EQ(oMap.GetHeight(1, 1), 5.0f);
  EXPECT_EQ(oMap.GetNormal(1, 1).x, 0.0f);
  EXPECT_NEAR(oMap.GetNormal(1, 1).y, 1.0f, 0.01f);
  EXPECT_EQ(oMap.GetNormal(0, 0).x, 30.0f / 127.0f);
  EXPECT_EQ(oMap.GetNormal(2, 1).z, -30.0f / 127.0f);

  // Saved back, the bit still keeps the interior's bytes out.
  File oSaved;
  ASSERT_TRUE(oMap.Save(oSaved));
  EXPECT_EQ(oSaved.GetLength(), s.size() - 1);
}

TEST(TerrainGeometryMapTest, ComputedNormalsLeanAwayFromASlope) {
  TerrainGeometryMap oMap;
  ASSERT_TRUE(oMap.SetSize(3));
  for (unsigned char j = 0; j < 3; ++j) {
    for (unsigned char i = 0; i < 3; ++i) oMap.SetHeight(i, j, float(j));  // rises along X by 1 per unit
  }
  oMap.ComputeNormals(false);
  Vector3 const n = oMap.GetNormal(1, 1);
  EXPECT_NEAR(n.x, -0.7f, 0.02f);
  EXPECT_NEAR(n.y, 0.7f, 0.02f);
  EXPECT_EQ(n.z, 0.0f);
  EXPECT_EQ(oMap.ComputeMaxHeight(), 2.0f);
  EXPECT_EQ(oMap.GetInterpolatedHeight(0.0f, 0.75f), 1.5f);
  EXPECT_EQ(oMap.GetInterpolatedHeight(1.0f, 1.0f), 2.0f);
  oMap.ComputeRelaxedUVs(2);
  EXPECT_EQ(oMap.GetRelaxedUV(0, 0).x, 0.0f);
  EXPECT_EQ(oMap.GetRelaxedUV(2, 2).x, 1.0f);
  EXPECT_EQ(oMap.GetRelaxedUV(2, 2).y, 1.0f);
}

TEST(TerrainGeometryMapTest, AVertexCountOtherThanSizeSquaredIsPaddedOrCutWithAWarning) {
  Testing::gWarnings.clear();
  Log::SetWarningCallback(&Testing::RecordWarning);
  struct Case {
    unsigned char iSize;
    unsigned int iCount;
  };
  for (Case const c : {Case{3, 4}, Case{2, 7}, Case{0, 2}}) {
    std::string s = U8(1) + U8(c.iSize) + U8(1) + U8(0) + U8(0) + U16(c.iCount);
    for (unsigned int k = 0; k < c.iCount; ++k) s += F32(float(k + 1)) + U8(0) + U8(0);
    s += U8(0xCD);
    File oFile;
    Fill(oFile, s);
    TerrainGeometryMap oMap;
    ASSERT_TRUE(oMap.Load(oFile));
    unsigned char iNext = 0;
    oFile >> iNext;
    EXPECT_EQ(iNext, 0xCD) << "the whole record is read";
    unsigned char const n = c.iSize;
    for (unsigned int k = 0; k < unsigned(n) * n; ++k) {
      float const fExpected = k < c.iCount ? float(k + 1) : 0.0f;
      EXPECT_EQ(oMap.GetHeight(k % n, k / n), fExpected) << int(n) << " vertex " << k;
      EXPECT_EQ(oMap.GetNormal(k % n, k / n).y, 1.0f);
    }
    if (n) EXPECT_EQ(oMap.GetInterpolatedHeight(1.0f, 1.0f), c.iCount >= unsigned(n) * n ? float(n * n) : 0.0f);
    File oSaved;
    ASSERT_TRUE(oMap.Save(oSaved));
    std::string const sSaved = BytesOf(oSaved);
    unsigned int const iCountAt = 5 + ((sSaved[3] & 3) ? 4 : 0);
    EXPECT_EQ(U16(unsigned(n) * n), sSaved.substr(iCountAt, 2));
  }
  EXPECT_EQ(Testing::gWarnings.size(), 3u);
  Log::SetWarningCallback(nullptr);
}

TEST(TerrainGeometryMapTest, AVertexCountBeyondTheBytesLeftReadsWhatIsThere) {
  std::string const s = U8(1) + U8(2) + U8(1) + U8(0) + U8(0) + U16(60000) + F32(7.0f) + U8(0) + U8(0);
  File oFile;
  Fill(oFile, s);
  TerrainGeometryMap oMap;
  ASSERT_TRUE(oMap.Load(oFile));
  EXPECT_EQ(oMap.GetHeight(0, 0), 7.0f);
  EXPECT_EQ(oMap.GetHeight(1, 1), 0.0f);
  EXPECT_FALSE(oFile.HasReadPastEnd());
}

TEST(TerrainGeometryMapTest, WithBorderNormalsOnlyTheRecordEndsAfterItsLastWholeVertex) {
  // 4 x 4, 8-bit steps, normals on border vertices only (also on the first and last of any row
  // beyond the grid). A count beyond size x size reads the extra vertices and drops them; bytes that
  // stop inside a vertex leave it unread, with the cursor behind the last whole one.
  auto Vertex = [](unsigned int k) {
    unsigned int const i = k % 4, j = k / 4;
    bool const bBorder = i == 0 || j == 0 || i == 3 || j == 3;
    return U8(k + 1) + (bBorder ? U8(10) + U8(0) : std::string());
  };
  struct Case {
    unsigned int iCount;  // stored
    unsigned int iWhole;  // vertices whose bytes are all there
    bool bCut;            // one byte of the next vertex follows instead of the trailing 0xCD
  };
  for (Case const c : {Case{20, 20, false}, Case{16, 11, true}, Case{16, 7, true}, Case{16, 12, true}}) {
    std::string const sHead = U8(1) + U8(4) + U8(1) + U8(0x01 | 0x08) + U8(0) + F32(0.0f) + U16(c.iCount);
    std::string sVertices;
    for (unsigned int k = 0; k < c.iWhole; ++k) sVertices += Vertex(k);
    std::string const s = sHead + sVertices + (c.bCut ? Vertex(c.iWhole).substr(0, 1) : U8(0xCD));
    File oFile;
    Fill(oFile, s);
    TerrainGeometryMap oMap;
    ASSERT_TRUE(oMap.Load(oFile));
    EXPECT_EQ(oFile.GetOffset(), sHead.size() + sVertices.size()) << c.iCount << " " << c.iWhole;
    EXPECT_FALSE(oFile.HasReadPastEnd());
    for (unsigned int k = 0; k < 16; ++k) {
      float const fExpected = k < c.iWhole ? float(k + 1) * 0.01f : 0.0f;
      EXPECT_NEAR(oMap.GetHeight(k % 4, k / 4), fExpected, 1e-6f) << c.iWhole << " vertex " << k;
    }
    if (c.iWhole > 4) EXPECT_EQ(oMap.GetNormal(0, 1).x, 10.0f / 127.0f);
  }
}

TEST(TerrainGeometryMapTest, ANormalThatCannotPointUpGetsAZeroHeightComponent) {
  // x = z = -128: 16129 - 2 x 16384 is negative, whose root is no number.
  std::string const s = U8(1) + U8(1) + U8(1) + U8(0) + U8(0) + U16(1) + F32(0.0f) + U8(0x80) + U8(0x80);
  File oFile;
  Fill(oFile, s);
  TerrainGeometryMap oMap;
  ASSERT_TRUE(oMap.Load(oFile));
  EXPECT_EQ(oMap.GetNormal(0, 0).y, 0.0f);
  EXPECT_EQ(oMap.GetNormal(0, 0).x, -128.0f / 127.0f);
}

TEST(TerrainGeometryMapTest, HeightsThatAreNoNumberOrEndlessGiveUpwardNormals) {
  // Heights read from a damaged file: the slope toward them has no direction, so the normal has
  // none either; it is stored pointing up rather than converted from no number.
  for (float const fBad : {NAN, INFINITY, -INFINITY}) {
    TerrainGeometryMap oMap;
    ASSERT_TRUE(oMap.SetSize(3));
    for (unsigned char j = 0; j < 3; ++j) {
      for (unsigned char i = 0; i < 3; ++i) oMap.SetHeight(i, j, 0.0f);
    }
    oMap.SetHeight(1, 1, fBad);
    oMap.ComputeNormals(false);
    for (unsigned char j = 0; j < 3; ++j) {
      for (unsigned char i = 0; i < 3; ++i) {
        Vector3 const n = oMap.GetNormal(i, j);
        EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z)) << fBad;
        EXPECT_GT(n.y, 0.0f) << fBad;
      }
    }
  }
}

// Where no neighbour pair gives a slope its sum of crosses is too short to have a direction, and the
// normal stored is zero, not a guess at up.
TEST(TerrainGeometryMapTest, AVertexWithoutMeasurableSlopeGetsAZeroNormal) {
  struct Case {
    char const* sName;
    unsigned char iSize;
    unsigned char iUnitSize;
    float fCentre;  // the height of vertex (1, 1) where there is one, the others 0
    // The vertices whose normal is zero; the others point up.
    std::vector<std::pair<unsigned char, unsigned char>> aZero;
  };
  Case const aCases[] = {
      {"a grid of one vertex: no neighbour", 1, 1, 0.0f, {{0, 0}}},
      {"unit size 0: every direction upright", 3, 0, 1.0f,
       {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
      // The length toward a height this far up overflows: that direction is zero, which leaves the
      // spike and the corners, whose both pairs meet it, without a slope; the edges keep theirs.
      {"a spike too high to measure", 3, 1, FLT_MAX, {{1, 1}, {0, 0}, {2, 0}, {0, 2}, {2, 2}}},
      {"flat ground", 3, 1, 0.0f, {}},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.sName);
    TerrainGeometryMap oMap;
    ASSERT_TRUE(oMap.SetSize(c.iSize));
    ASSERT_TRUE(oMap.SetUnitSize(c.iUnitSize));
    oMap.Clear(0.0f, Vector3(0, 1, 0));
    if (c.iSize > 1) oMap.SetHeight(1, 1, c.fCentre);
    oMap.ComputeNormals(false);
    for (unsigned char j = 0; j < c.iSize; ++j) {
      for (unsigned char i = 0; i < c.iSize; ++i) {
        bool const bZero = std::find(c.aZero.begin(), c.aZero.end(), std::make_pair(i, j)) != c.aZero.end();
        Vector3 const n = oMap.GetNormal(i, j);
        if (bZero) {
          EXPECT_TRUE(n == Vector3(0.0f)) << int(i) << "," << int(j) << ": " << n.x << " " << n.y << " " << n.z;
        } else {
          EXPECT_GT(n.y, 0.5f) << int(i) << "," << int(j);
        }
      }
    }
  }
}

}  // namespace
}  // namespace Veldra::EngineCore::TerrainTesting

namespace Veldra::EngineCore::TerrainTesting {
namespace {

TEST(TerrainGeometryMapTest, InterpolatedNormalsMixAlongTheFirstIndexAndComeBackNormalised) {
  TerrainGeometryMap oEmpty;
  EXPECT_TRUE(oEmpty.GetInterpolatedNormal(0.5f, 0.5f) == Vector3(0.0f, 1.0f, 0.0f));
  EXPECT_TRUE(oEmpty.GetInterpolatedRelaxedUV(0.5f, 0.5f) == Vector2(0.0f, 0.0f));
  TerrainGeometryMap oMap;
  ASSERT_TRUE(oMap.SetSize(3));
  oMap.Clear(0.0f, Vector3(0, 1, 0));
  oMap.SetNormal(2, 0, Vector3(1, 0, 0));
  // Halfway between (1, 0) and (2, 0): (0.5, 0.5, 0) before normalising.
  Vector3 const n = oMap.GetInterpolatedNormal(0.75f, 0.0f);
  EXPECT_NEAR(n.x, std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(n.y, std::sqrt(0.5f), 1e-5f);
  EXPECT_EQ(n.z, 0.0f);
  EXPECT_TRUE(oMap.GetInterpolatedNormal(0.0f, 0.75f) == Vector3(0.0f, 1.0f, 0.0f));
  // No relaxed UVs computed yet.
  EXPECT_TRUE(oMap.GetInterpolatedRelaxedUV(0.5f, 0.5f) == Vector2(0.0f, 0.0f));
}

TEST(TerrainGeometryMapTest, RelaxedUVsFollowTheSurfaceThenSmoothTowardSteepGround) {
  // A cliff of 3 between the second and the last vertex of every row; the vertex (2, 1) leans so
  // that the steepness W rises along the first index around the interior vertex (1, 1).
  auto Build = [] {
    TerrainGeometryMap oMap;
    EXPECT_TRUE(oMap.SetSize(3));
    oMap.Clear(0.0f, Vector3(0, 1, 0));
    for (unsigned char j = 0; j < 3; ++j) oMap.SetHeight(2, j, 3.0f);
    oMap.SetNormal(2, 1, Vector3(0.8f, 0.6f, 0.0f));  // y byte 76
    return oMap;
  };
  float const fU = 1.0f / (1.0f + std::sqrt(10.0f));  // the row's first segment over the row's length
  float const a = 1.0f - 76.0f / 127.0f;              // W(2, 1) - W(0, 1)
  float const du = a * a;
  float const fU1 = ((1.0f + du) * 0.5f + 2.0f * fU) / 3.0f;
  // The border keeps its W, so the second pass sees the same du.
  float const fU2 = ((1.0f + du) * 0.5f + 2.0f * fU1) / 3.0f;
  struct Case {
    unsigned short iPasses;
    float fCentreU;
  };
  Case const aCases[] = {{0, fU}, {1, fU1}, {2, fU2}};
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.iPasses);
    TerrainGeometryMap oMap = Build();
    oMap.ComputeRelaxedUVs(c.iPasses);
    EXPECT_NEAR(oMap.GetRelaxedUV(1, 1).x, c.fCentreU, 1e-5f);
    EXPECT_NEAR(oMap.GetRelaxedUV(1, 1).y, 0.5f, 1e-5f);  // columns are level: evenly spaced
    EXPECT_NEAR(oMap.GetRelaxedUV(1, 0).x, fU, 1e-5f);    // border vertices keep their first values
    EXPECT_EQ(oMap.GetRelaxedUV(2, 1).x, 1.0f);
    EXPECT_EQ(oMap.GetRelaxedUV(0, 2).y, 1.0f);
    Vector2 const vMid = oMap.GetInterpolatedRelaxedUV(0.5f, 0.5f);
    EXPECT_NEAR(vMid.x, c.fCentreU, 1e-5f);
  }
  // One vertex: rows and columns have no length.
  TerrainGeometryMap oOne;
  ASSERT_TRUE(oOne.SetSize(1));
  oOne.SetHeight(0, 0, 5.0f);
  oOne.ComputeRelaxedUVs(1);
  EXPECT_TRUE(oOne.GetRelaxedUV(0, 0) == Vector2(0.0f, 0.0f));
}

}  // namespace
}  // namespace Veldra::EngineCore::TerrainTesting
