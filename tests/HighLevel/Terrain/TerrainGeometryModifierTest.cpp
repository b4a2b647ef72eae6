// The geometry modifiers' fields through the terrain: each getter answers a new modifier's default,
// then what its setter stored in the modifier it names; parameters past the eighth are not there.
// (Modifier records: Terrain_FileTest.)

#include <gtest/gtest.h>

#include <functional>

#include "HighLevel/Terrain/TerrainTesting.h"
#include "LowLevel/Resource/Resource.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore::TerrainTesting {
namespace {

using TerrainGeometryModifierTest = TerrainTest;

// Each row runs against its own terrain holding two modifiers. The setter is applied to modifier 1
// only, so a setter or getter that ignored its index would show up in modifier 0.
TEST_F(TerrainGeometryModifierTest, GettersAnswerTheDefaultsThenWhatTheSettersStored) {
  struct Row {
    char const* sName;
    std::function<void(Terrain&, unsigned int)> fSet;
    // Integer and float getters both widen to double without loss, so one exact comparison serves
    // every row. The float constants in the table need their f suffix: 1.1754944e-38 as a double
    // would differ from the widened float the getter returns.
    std::function<double(Terrain const&, unsigned int)> fGet;
    double fDefault;
    double fStored;
  };
  // The sum of the eight parameters: a write past the eighth must reach none of them.
  auto Parameters = [](Terrain const& t, unsigned int i) {
    // The parameters start at 0, so the sum stays 0 until a write lands in one of them. A stray
    // 6.0 from the ninth-parameter row would make it 6.
    double f = 0.0;
    for (unsigned char k = 0; k < 8; ++k) f += t.GetGeometryModifierParameterAt(i, k);
    return f;
  };
  Row const aRows[] = {
      {"type", [](Terrain& t, unsigned int i) { t.SetGeometryModifierTypeAt(i, 5); },
       [](Terrain const& t, unsigned int i) { return t.GetGeometryModifierTypeAt(i); }, 0, 5},
      {"operator type", [](Terrain& t, unsigned int i) { t.SetGeometryModifierOperatorTypeAt(i, 2); },
       [](Terrain const& t, unsigned int i) { return t.GetGeometryModifierOperatorTypeAt(i); }, 0, 2},
      {"amount", [](Terrain& t, unsigned int i) { t.SetGeometryModifierAmountAt(i, 3.0f); },
       [](Terrain const& t, unsigned int i) { return t.GetGeometryModifierAmountAt(i); }, 1.0f, 3.0f},
      {"softness", [](Terrain& t, unsigned int i) { t.SetGeometryModifierSoftnessAt(i, 0.25f); },
       [](Terrain const& t, unsigned int i) { return t.GetGeometryModifierSoftnessAt(i); }, 0.5f, 0.25f},
      // The lower bounds start at the smallest positive normal float, not the most negative one.
      {"height min", [](Terrain& t, unsigned int i) { t.SetGeometryModifierHeightMinAt(i, -5.0f); },
       [](Terrain const& t, unsigned int i) { return t.GetGeometryModifierHeightMinAt(i); }, 1.1754944e-38f, -5.0f},
      {"height max", [](Terrain& t, unsigned int i) { t.SetGeometryModifierHeightMaxAt(i, 50.0f); },
       [](Terrain const& t, unsigned int i) { return t.GetGeometryModifierHeightMaxAt(i); }, 3.4028235e38f, 50.0f},
      {"dot min", [](Terrain& t, unsigned int i) { t.SetGeometryModifierDotMinAt(i, 0.125f); },
       [](Terrain const& t, unsigned int i) { return t.GetGeometryModifierDotMinAt(i); }, 1.1754944e-38f, 0.125f},
      {"dot max", [](Terrain& t, unsigned int i) { t.SetGeometryModifierDotMaxAt(i, 0.875f); },
       [](Terrain const& t, unsigned int i) { return t.GetGeometryModifierDotMaxAt(i); }, 3.4028235e38f, 0.875f},
      {"first parameter", [](Terrain& t, unsigned int i) { t.SetGeometryModifierParameterAt(i, 0, 2.5f); },
       [](Terrain const& t, unsigned int i) { return t.GetGeometryModifierParameterAt(i, 0); }, 0, 2.5f},
      {"eighth parameter", [](Terrain& t, unsigned int i) { t.SetGeometryModifierParameterAt(i, 7, 4.0f); },
       [](Terrain const& t, unsigned int i) { return t.GetGeometryModifierParameterAt(i, 7); }, 0, 4.0f},
      {"ninth parameter", [](Terrain& t, unsigned int i) { t.SetGeometryModifierParameterAt(i, 8, 6.0f); },
       [&](Terrain const& t, unsigned int i) { return Parameters(t, i) + t.GetGeometryModifierParameterAt(i, 8); },
       0, 0},
  };
  for (Row const& r : aRows) {
    SCOPED_TRACE(r.sName);
    Terrain oTerrain;
    // The rows address the modifiers by the literal indices 0 and 1; i is here only because the
    // call needs an argument.
    unsigned int i = 0;
    ASSERT_TRUE(oTerrain.AddGeometryModifier(i));
    ASSERT_TRUE(oTerrain.AddGeometryModifier(i));
    // The default has to be read before the setter runs. For the amount row, modifier 1 goes from
    // 1.0 to 3.0 while modifier 0 must still answer 1.0.
    EXPECT_EQ(r.fGet(oTerrain, 1), r.fDefault);
    r.fSet(oTerrain, 1);
    EXPECT_EQ(r.fGet(oTerrain, 0), r.fDefault);
    EXPECT_EQ(r.fGet(oTerrain, 1), r.fStored);
  }
}

// Affected chunks come and go with their mask maps; a chunk added twice is listed once.
TEST_F(TerrainGeometryModifierTest, AffectedChunksComeAndGoWithTheirMaskMaps) {
  Terrain oTerrain;
  unsigned int i = 0;
  ASSERT_TRUE(oTerrain.AddGeometryModifier(i));
  // Four additions with chunk 3 repeated leave 3, 5, 8, hence the count of 3 below.
  for (unsigned int c : {3u, 5u, 3u, 8u}) oTerrain.AddGeometryModifierAffectedChunkAt(i, c);
  ASSERT_EQ(oTerrain.GetGeometryModifierAffectedChunkCountAt(i), 3u);
  // An assertion rather than an expectation, because the next line dereferences the pointer. A
  // newly added chunk has a mask map object, but one without content.
  ASSERT_NE(oTerrain.GetGeometryModifierAffectedChunkMaskMap(i, 3), nullptr);
  EXPECT_TRUE(oTerrain.GetGeometryModifierAffectedChunkMaskMap(i, 3)->IsEmpty());
  // The 3 is a chunk number, not a position: chunk 3 sits at position 0, and position 3 would be
  // past the end of the list.
  oTerrain.RemoveGeometryModifierAffectedChunkAt(i, 3);
  EXPECT_EQ(oTerrain.GetGeometryModifierAffectedChunkCountAt(i), 2u);
  // Here the second argument is a position. With chunk 3 gone, chunk 5 has moved up to position 0.
  EXPECT_EQ(oTerrain.GetGeometryModifierAffectedChunkAt(i, 0), 5u);
  EXPECT_EQ(oTerrain.GetGeometryModifierAffectedChunkMaskMap(i, 3), nullptr);
  // This query takes the chunk first and the modifier second, the reverse of the calls above. Both
  // are plain integers, so a swap would still compile.
  EXPECT_FALSE(oTerrain.IsChunkAffectedByGeometryModifier(3, i));
  EXPECT_TRUE(oTerrain.IsChunkAffectedByGeometryModifier(8, i));
  oTerrain.RemoveGeometryModifierAllAffectedChunksAt(i);
  EXPECT_EQ(oTerrain.GetGeometryModifierAffectedChunkCountAt(i), 0u);
  EXPECT_FALSE(oTerrain.IsChunkAffectedByGeometryModifier(8, i));
}

// A modifier holds one reference on each resource it is given, gives it back when the slot takes
// another or the modifier goes, and takes no second one for the same resource.
TEST_F(TerrainGeometryModifierTest, AModifierHoldsOneReferenceOnEachOfItsResources) {
  ResourceFactory* pFactory = oKernel.GetResourceFactory();
  // The test owns one reference on each resource from creation, so the counts below are that one
  // plus whatever the modifiers hold.
  Resource* pFirst = pFactory->CreateTemporaryResource(Resource::kTypeMesh);
  Resource* pSecond = pFactory->CreateTemporaryResource(Resource::kTypeMesh);
  ASSERT_NE(pFirst, nullptr);
  ASSERT_NE(pSecond, nullptr);
  {
    // The inner scope ends the terrain's life before the final count is read.
    Terrain oTerrain;
    unsigned int i = 0;
    ASSERT_TRUE(oTerrain.AddGeometryModifier(i));
    ASSERT_TRUE(oTerrain.AddGeometryModifier(i));
    oTerrain.SetGeometryModifierResourceAt(0, 1, pFirst);
    // Setting the same resource again must leave the count at 1 + 1 = 2, not 3.
    oTerrain.SetGeometryModifierResourceAt(0, 1, pFirst);
    EXPECT_EQ(pFirst->GetRefCount(), 2u);
    EXPECT_EQ(oTerrain.GetGeometryModifierResourceAt(0, 1), pFirst);
    EXPECT_EQ(oTerrain.GetGeometryModifierResourceAt(0, 0), nullptr);
    // Replacing the slot's resource moves the modifier's reference: the first drops from 2 to 1,
    // the second rises from 1 to 2.
    oTerrain.SetGeometryModifierResourceAt(0, 1, pSecond);
    EXPECT_EQ(pFirst->GetRefCount(), 1u);
    EXPECT_EQ(pSecond->GetRefCount(), 2u);
    oTerrain.SetGeometryModifierResourceAt(1, 0, pFirst);
    // Removing modifier 0 shifts modifier 1 down to index 0, which is why its resource is then
    // looked up at (0, 0). The shift must neither drop nor add a reference, so the first resource
    // stays at 2.
    oTerrain.RemoveGeometryModifierAt(0);
    EXPECT_EQ(pSecond->GetRefCount(), 1u);
    EXPECT_EQ(oTerrain.GetGeometryModifierResourceAt(0, 0), pFirst);
    EXPECT_EQ(pFirst->GetRefCount(), 2u);
  }
  EXPECT_EQ(pFirst->GetRefCount(), 1u) << "the terrain's end gives the last modifier's reference back";
  // These give back the test's own references and must follow the last GetRefCount call, since
  // nothing else keeps the resources alive here.
  pFirst->Release();
  pSecond->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore::TerrainTesting
