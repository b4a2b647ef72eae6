// The terrain's layers: defaults, the setters by index and the getters that read them back, the
// affected chunks and their mask maps, the chunks' tables kept in step through removal and swaps,
// vegetation anchors, the layer records of each version gate, a whole section with layers saved and
// loaded back, and copies that hold their own references.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>

#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Model/ObjectModelFactory.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Terrain/TerrainTesting.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/RefCounter.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore::TerrainTesting {
namespace {

using TerrainLayerTest = TerrainTest;

// The length in front counts the body alone, not its own bytes. An empty list, `Section(U16(0))`,
// is therefore a length of 2 followed by a zero count, which is the pattern the last section test
// searches for.
std::string Section(std::string const& s) { return U32(unsigned(s.size())) + s; }
// x goes before y, the order in which the records below store UV offsets, UV scales and grass
// sizes.
std::string V2(float x, float y) { return F32(x) + F32(y); }

// What a getter answers, as the tables below write it.
std::string Show(float f) {
  // The stream's default format keeps six significant digits, so 0.7f reads "0.7" and -10000.0f
  // reads "-10000", and the tables can hold short texts. A float of a million would come out as
  // "1e+06"; the anchor limit escapes this because it is an unsigned int and takes the overload
  // below.
  std::ostringstream o;
  o << f;
  return o.str();
}
// A bool or an unsigned char is promoted to int, which C++ prefers to a conversion to float or
// unsigned int, so such getters land here without ambiguity and a flag reads "0" or "1".
std::string Show(int i) { return std::to_string(i); }  // flags, bytes and the operator
std::string Show(unsigned int i) { return std::to_string(i); }
std::string Show(Vector2 const& v) { return Show(v.x) + " " + Show(v.y); }
// An empty String is answered before its buffer is asked for, because building a std::string from
// a null pointer is undefined.
std::string Show(String const& s) { return s.IsEmpty() ? std::string() : std::string(s.GetBuffer()); }
// Eight lowercase hex digits with leading zeros kept, so the table texts for colours must be
// lowercase too: 0x40A040FF reads "40a040ff". The last two digits are the alpha byte.
std::string Show(GFXColor c) {
  // Eight digits and the terminating zero; a 32-bit value never needs more.
  char a[9];
  std::snprintf(a, sizeof a, "%08x", c.GetValue());
  return a;
}

// Copies the keys in the order the table holds them, so comparing with a vector checks which
// layers are there, how many, and their order. As a copy, it doesn't follow later changes to the
// terrain.
std::vector<unsigned int> KeysOf(IntegerHashTable<TerrainChunk::MaterialInfos, kMemoryCategoryTerrain> const& o) {
  return std::vector<unsigned int>(o.GetKeys().GetData(), o.GetKeys().GetData() + o.GetCount());
}

// A stand-in for what a layer counts: it knows how many references are held.
class Counted : public RefCounter {
public:
  // Gives the reference back and deletes nothing here: the instances are locals of the test, which
  // still reads their counts after the layers have let go.
  void Release() override { DropReference(); }
};

// Add calls answer success and write the new layer's index into their argument, and the checks go
// through that index. The values matter beyond new layers: a record too old to store a field
// leaves it at the default seen here, as the version gate test shows.
TEST_F(TerrainLayerTest, NewLayersHaveTheirDefaults) {
  Terrain oTerrain;
  unsigned int m = 0, v = 0, r = 0;
  ASSERT_TRUE(oTerrain.AddMaterialLayer(m));
  ASSERT_TRUE(oTerrain.AddVegetationLayer(v));
  ASSERT_TRUE(oTerrain.AddRoadLayer(r));
  TerrainMaterialLayer const& oMaterial = oTerrain.GetMaterialLayerAt(m);
  EXPECT_EQ(oMaterial.oColor.GetValue(), 0xFFFFFFFFu);
  EXPECT_EQ(oMaterial.vUVScale.x, 1.0f);
  EXPECT_EQ(oMaterial.fHeightMin, -10000.0f);
  EXPECT_EQ(oMaterial.fSlopeMax, 1.0f);
  EXPECT_EQ(oMaterial.iRelaxingIterations, 0);
  EXPECT_TRUE(oTerrain.IsMaterialLayerEnabledAt(m));
  oTerrain.SetMaterialLayerEnabledAt(m, false);
  // The flag byte marks a disabled layer, not an enabled one: a new layer has no bit set and
  // counts as enabled, and disabling it sets 0x02. A record with a zero flag byte is thus an
  // enabled layer.
  EXPECT_EQ(oMaterial.iFlags, 0x02);
  TerrainVegetationLayer const& oVegetation = oTerrain.GetVegetationLayerAt(v);
  EXPECT_EQ(oVegetation.iType, 0);
  // The alpha is the lowest byte, so this is an opaque mid grey.
  EXPECT_EQ(oVegetation.oGrassColor.GetValue(), 0x808080FFu);
  EXPECT_EQ(oVegetation.fGrassDensity, 0.5f);
  EXPECT_EQ(oVegetation.fScaleRandomFactor, 0.7f);
  EXPECT_EQ(oVegetation.fGrassWindAmplitude, 0.2f);
  EXPECT_EQ(oVegetation.iGrassTextureFilteringMode, 1);
  EXPECT_EQ(oVegetation.GetMaxVisibleAnchors(), 1000000u);
  EXPECT_EQ(oTerrain.GetRoadLayerAt(r).fInnerWidth, 2.0f);
  EXPECT_EQ(oTerrain.GetRoadLayerAt(r).fOuterWidth, 8.0f);
}

// Each setter stores into the layer it names and leaves the others; an index at the count changes
// nothing.
TEST_F(TerrainLayerTest, SettersStoreInTheLayerTheyNameAndIgnoreAnIndexPastTheCount) {
  using M = TerrainMaterialLayer const&;
  using V = TerrainVegetationLayer const&;
  struct Row {
    char const* sName;
    // The index is left open so that one row can be aimed first at the count and then at a real
    // layer.
    std::function<void(Terrain&, unsigned int)> fSet;
    // Whether layer i holds what fSet stored (a new layer does not).
    std::function<bool(Terrain const&, unsigned int)> fStored;
  };
  // Turns a check on a material layer into one on a terrain and an index. The check is captured by
  // value because it is a parameter of this lambda: a reference would dangle once the row is
  // built.
  auto Mat = [](std::function<bool(M)> f) {
    return [f](Terrain const& t, unsigned int i) { return f(t.GetMaterialLayerAt(i)); };
  };
  // The same for vegetation layers. The loop below gives both kinds two layers, so one index means
  // "past the end" or "last" whichever kind a row is about.
  auto Veg = [](std::function<bool(V)> f) {
    return [f](Terrain const& t, unsigned int i) { return f(t.GetVegetationLayerAt(i)); };
  };
  // A new row needs a value that differs from the field's default, or the checks before the real
  // store would fail. The flag rows compare the whole byte, so they also prove that the setter
  // touched no other bit.
  Row const aRows[] = {
      {"albedo map", [](Terrain& t, unsigned int i) { t.SetMaterialLayerAlbedoMapNameAt(i, String("rock")); },
       Mat([](M L) { return L.sAlbedoMap == String("rock"); })},
      {"normal map", [](Terrain& t, unsigned int i) { t.SetMaterialLayerNormalMapNameAt(i, String("bump")); },
       Mat([](M L) { return L.sNormalMap == String("bump"); })},
      {"colour", [](Terrain& t, unsigned int i) { t.SetMaterialLayerColorAt(i, GFXColor(0x11223344u)); },
       Mat([](M L) { return L.oColor.GetValue() == 0x11223344u; })},
      {"height range", [](Terrain& t, unsigned int i) { t.SetMaterialLayerHeightRangeAt(i, 1.0f, 2.0f, 3.0f, 4.0f); },
       Mat([](M L) {
         // Four different numbers, so that a setter storing a minimum as a maximum, or a range
         // limit as a softness, is caught. The arguments run minimum, maximum, minimum softness,
         // maximum softness.
         return L.fHeightMin == 1.0f && L.fHeightMax == 2.0f && L.fHeightMinSoftness == 3.0f &&
                L.fHeightMaxSoftness == 4.0f;
       })},
      {"slope range", [](Terrain& t, unsigned int i) { t.SetMaterialLayerSlopeRangeAt(i, 0.1f, 0.2f, 0.3f, 0.4f); },
       Mat([](M L) {
         // Exact comparison works although 0.1 has no exact float: the same literal is stored and
         // compared, with no arithmetic in between.
         return L.fSlopeMin == 0.1f && L.fSlopeMax == 0.2f && L.fSlopeMinSoftness == 0.3f &&
                L.fSlopeMaxSoftness == 0.4f;
       })},
      {"material name", [](Terrain& t, unsigned int i) { t.SetMaterialLayerNameAt(i, String("cliff")); },
       Mat([](M L) { return L.sName == String("cliff"); })},
      {"operator", [](Terrain& t, unsigned int i) { t.SetMaterialLayerOperatorAt(i, Terrain::Operator(3)); },
       Mat([](M L) { return L.iOperator == 3; })},
      {"relaxing iterations", [](Terrain& t, unsigned int i) { t.SetMaterialLayerRelaxingIterationsAt(i, 7); },
       Mat([](M L) { return L.iRelaxingIterations == 7; })},
      {"softness", [](Terrain& t, unsigned int i) { t.SetMaterialLayerSoftnessAt(i, 0.25f); },
       Mat([](M L) { return L.fSoftness == 0.25f; })},
      {"UV offset", [](Terrain& t, unsigned int i) { t.SetMaterialLayerUVOffsetAt(i, Vector2(0.5f, 0.75f)); },
       Mat([](M L) { return L.vUVOffset.x == 0.5f && L.vUVOffset.y == 0.75f; })},
      {"UV scale", [](Terrain& t, unsigned int i) { t.SetMaterialLayerUVScaleAt(i, Vector2(2.0f, 3.0f)); },
       Mat([](M L) { return L.vUVScale.x == 2.0f && L.vUVScale.y == 3.0f; })},
      {"terrain UV space", [](Terrain& t, unsigned int i) { t.SetMaterialLayerUseTerrainUVSpaceAt(i, true); },
       Mat([](M L) { return L.iFlags == TerrainMaterialLayer::kFlagUseTerrainUVSpace; })},
      {"under roads", [](Terrain& t, unsigned int i) { t.SetMaterialLayerDisappearUnderRoadsAt(i, true); },
       Mat([](M L) { return L.iFlags == TerrainMaterialLayer::kFlagDisappearUnderRoads; })},
      {"type", [](Terrain& t, unsigned int i) { t.SetVegetationLayerTypeAt(i, TerrainVegetationLayer::kTypeMesh); },
       Veg([](V L) { return L.iType == TerrainVegetationLayer::kTypeMesh; })},
      {"grass colour", [](Terrain& t, unsigned int i) { t.SetVegetationLayerGrassColorAt(i, GFXColor(0x40A040FFu)); },
       Veg([](V L) { return L.oGrassColor.GetValue() == 0x40A040FFu; })},
      {"grass size", [](Terrain& t, unsigned int i) { t.SetVegetationLayerGrassSizeAt(i, Vector2(3.0f, 6.0f)); },
       Veg([](V L) { return L.vGrassSize.x == 3.0f && L.vGrassSize.y == 6.0f; })},
      {"density", [](Terrain& t, unsigned int i) { t.SetVegetationLayerGrassDensityAt(i, 0.125f); },
       Veg([](V L) { return L.fGrassDensity == 0.125f; })},
      {"alpha ref", [](Terrain& t, unsigned int i) { t.SetVegetationLayerGrassAlphaRefAt(i, 0.5f); },
       Veg([](V L) { return L.fGrassAlphaRef == 0.5f; })},
      {"view distance", [](Terrain& t, unsigned int i) { t.SetVegetationLayerGrassViewDistanceAt(i, 200.0f); },
       Veg([](V L) { return L.fGrassViewDistance == 200.0f; })},
      {"grass heights",
       [](Terrain& t, unsigned int i) { t.SetVegetationLayerGrassHeightRangeAt(i, 5.0f, 6.0f, 7.0f, 8.0f); },
       Veg([](V L) {
         // The grass heights take their arguments in the material layers' order, here with 5 to 8
         // so that none equals a default.
         return L.fGrassHeightMin == 5.0f && L.fGrassHeightMax == 6.0f && L.fGrassHeightMinSoftness == 7.0f &&
                L.fGrassHeightMaxSoftness == 8.0f;
       })},
      {"grass slopes",
       [](Terrain& t, unsigned int i) { t.SetVegetationLayerGrassSlopeRangeAt(i, 0.5f, 0.6f, 0.7f, 0.8f); },
       Veg([](V L) {
         return L.fGrassSlopeMin == 0.5f && L.fGrassSlopeMax == 0.6f && L.fGrassSlopeMinSoftness == 0.7f &&
                L.fGrassSlopeMaxSoftness == 0.8f;
       })},
      {"scale random factor", [](Terrain& t, unsigned int i) { t.SetVegetationLayerScaleRandomFactorAt(i, 0.25f); },
       Veg([](V L) { return L.fScaleRandomFactor == 0.25f; })},
      {"wind amplitude", [](Terrain& t, unsigned int i) { t.SetVegetationLayerGrassWindAmplitudeAt(i, 0.75f); },
       Veg([](V L) { return L.fGrassWindAmplitude == 0.75f; })},
      {"wind speed", [](Terrain& t, unsigned int i) { t.SetVegetationLayerGrassWindSpeedAt(i, 4.0f); },
       Veg([](V L) { return L.fGrassWindSpeed == 4.0f; })},
      {"albedo map mix", [](Terrain& t, unsigned int i) { t.SetVegetationLayerGrassAlbedoMapMixAt(i, 0.5f); },
       Veg([](V L) { return L.fGrassAlbedoMapMix == 0.5f; })},
      {"light map mix", [](Terrain& t, unsigned int i) { t.SetVegetationLayerGrassLightMapMixAt(i, 0.375f); },
       Veg([](V L) { return L.fGrassLightMapMix == 0.375f; })},
      {"reflectable", [](Terrain& t, unsigned int i) { t.SetVegetationLayerReflectableAt(i, true); },
       Veg([](V L) { return L.iFlags == TerrainVegetationLayer::kFlagReflectable; })},
      {"refractable", [](Terrain& t, unsigned int i) { t.SetVegetationLayerRefractableAt(i, true); },
       Veg([](V L) { return L.iFlags == TerrainVegetationLayer::kFlagRefractable; })},
      {"grow on roads", [](Terrain& t, unsigned int i) { t.SetVegetationLayerGrowOnRoadsAt(i, true); },
       Veg([](V L) { return L.iFlags == TerrainVegetationLayer::kFlagGrowOnRoads; })},
  };
  for (Row const& r : aRows) {
    SCOPED_TRACE(r.sName);
    // A fresh terrain for each row: flags left by an earlier row would break the whole-byte
    // comparisons.
    Terrain oTerrain;
    // Two layers of each kind leave `i` at 1 and both counts at 2, so 2 is the first index out of
    // range for either.
    for (int k = 0; k < 2; ++k) {
      unsigned int i = 0;
      ASSERT_TRUE(oTerrain.AddMaterialLayer(i));
      ASSERT_TRUE(oTerrain.AddVegetationLayer(i));
    }
    // Aimed at the count first, while both layers are still new: whatever this call changed in a
    // checked field would show in the next two lines.
    r.fSet(oTerrain, 2);
    EXPECT_FALSE(r.fStored(oTerrain, 0));
    EXPECT_FALSE(r.fStored(oTerrain, 1));
    // The second layer is the target because a setter that ignored its index and wrote to the
    // first would pass if the target were 0.
    r.fSet(oTerrain, 1);
    EXPECT_FALSE(r.fStored(oTerrain, 0));
    EXPECT_TRUE(r.fStored(oTerrain, 1));
  }

  // The counted ones move the layer's reference from the old texture or model to the new one.
  ResourceFactory& oResources = *oKernel.GetResourceFactory();
  GFXTexture* aTextures[2];
  ObjectModel* aModels[2];
  // The test holds one reference to each object from its creation. Those keep the objects alive
  // throughout, so the counts can still be read after the terrain has dropped its own.
  for (int k = 0; k < 2; ++k) {
    aTextures[k] = static_cast<GFXTexture*>(oResources.CreateTemporaryResource(Resource::kTypeTexture));
    aModels[k] = oKernel.GetObjectModelFactory()->CreateObjectModel(Object::kTypeShape);
    ASSERT_NE(aTextures[k], nullptr);
    ASSERT_NE(aModels[k], nullptr);
  }
  // Reads the four counts afresh at each call, textures first and then models. Comparing them as
  // one vector shows a change in an object that should have been left alone.
  auto Counts = [&] {
    return std::vector<unsigned int>{aTextures[0]->GetRefCount(), aTextures[1]->GetRefCount(),
                                     aModels[0]->GetRefCount(), aModels[1]->GetRefCount()};
  };
  {
    // The terrain has its own scope so that its destruction, which must give back what its layer
    // still holds, happens before the last count.
    Terrain oTerrain;
    unsigned int v = 0;
    ASSERT_TRUE(oTerrain.AddVegetationLayer(v));
    oTerrain.SetVegetationLayerGrassTextureAt(v, aTextures[0]);
    oTerrain.SetVegetationLayerMeshModelAt(v, aModels[0]);
    EXPECT_EQ(Counts(), (std::vector<unsigned int>{2, 1, 2, 1}));
    // `v + 1` is 1, the layer count. The setters must refuse it before taking a reference, or the
    // second texture and model would rise to 2 with no layer to release them.
    oTerrain.SetVegetationLayerGrassTextureAt(v + 1, aTextures[1]);
    oTerrain.SetVegetationLayerMeshModelAt(v + 1, aModels[1]);
    EXPECT_EQ(Counts(), (std::vector<unsigned int>{2, 1, 2, 1}));
    // The first pass moves the layer from the old objects to the new ones. The second sets what is
    // already held, where a setter that added without releasing would push the counts to 3.
    for (int k = 0; k < 2; ++k) {
      oTerrain.SetVegetationLayerGrassTextureAt(v, aTextures[1]);
      oTerrain.SetVegetationLayerMeshModelAt(v, aModels[1]);
    }
    // The first texture and model are back to the test's single reference; the second ones have
    // the layer's as well.
    EXPECT_EQ(Counts(), (std::vector<unsigned int>{1, 2, 1, 2}));
    EXPECT_EQ(oTerrain.GetVegetationLayerAt(v).GetGrassTexture(), aTextures[1]);
    EXPECT_EQ(oTerrain.GetVegetationLayerAt(v).GetMeshModel(), aModels[1]);
    // Null empties the texture slot and releases what it held. The model is a separate slot and
    // keeps its reference, hence the 2 still in last place.
    oTerrain.SetVegetationLayerGrassTextureAt(v, nullptr);
    EXPECT_EQ(Counts(), (std::vector<unsigned int>{1, 1, 1, 2}));
  }
  // The model still held when the terrain went out of scope has been released with it, leaving the
  // test's references.
  EXPECT_EQ(Counts(), (std::vector<unsigned int>{1, 1, 1, 1}));
  for (int k = 0; k < 2; ++k) {
    aTextures[k]->Release();
    aModels[k]->Release();
  }
}

// Each getter answers a new layer's default, then what its setter stored in the layer it names; a
// setter given the count changes no layer.
TEST_F(TerrainLayerTest, GettersAnswerTheDefaultsThenWhatTheSettersStored) {
  ResourceFactory& oResources = *oKernel.GetResourceFactory();
  auto* pTexture = static_cast<GFXTexture*>(oResources.CreateTemporaryResource(Resource::kTypeTexture));
  ObjectModel* pModel = oKernel.GetObjectModelFactory()->CreateObjectModel(Object::kTypeShape);
  ASSERT_NE(pTexture, nullptr);
  ASSERT_NE(pModel, nullptr);
  // Reduces a pointer to a word so that the texture and model rows fit the text table: "null" for
  // the default, "set" for the very object stored, "other" for a wrong one.
  auto Ptr = [](void const* p, void const* pExpected) { return p ? (p == pExpected ? "set" : "other") : "null"; };
  using T = Terrain const&;
  struct Row {
    char const* sName;
    std::function<void(Terrain&, unsigned int)> fSet;
    std::function<std::string(T, unsigned int)> fGet;
    // Both texts must be written as `Show` prints them, with several values in one row joined by
    // single spaces.
    std::string sDefault;
    std::string sStored;
  };
  // Unlike the table of the test before, this one reads through the terrain's getters, so a getter
  // bound to the wrong field fails even where the setter is right. It also covers road layers and
  // the limit on visible anchors.
  Row const aRows[] = {
      {"albedo map", [](Terrain& t, unsigned int i) { t.SetMaterialLayerAlbedoMapNameAt(i, String("rock")); },
       [](T t, unsigned int i) { return Show(t.GetMaterialLayerAlbedoMapNameAt(i)); }, "", "rock"},
      {"normal map", [](Terrain& t, unsigned int i) { t.SetMaterialLayerNormalMapNameAt(i, String("bump")); },
       [](T t, unsigned int i) { return Show(t.GetMaterialLayerNormalMapNameAt(i)); }, "", "bump"},
      {"colour", [](Terrain& t, unsigned int i) { t.SetMaterialLayerColorAt(i, GFXColor(0x11223344u)); },
       [](T t, unsigned int i) { return Show(t.GetMaterialLayerColorAt(i)); }, "ffffffff", "11223344"},
      {"UV offset", [](Terrain& t, unsigned int i) { t.SetMaterialLayerUVOffsetAt(i, Vector2(0.5f, 0.75f)); },
       [](T t, unsigned int i) { return Show(t.GetMaterialLayerUVOffsetAt(i)); }, "0 0", "0.5 0.75"},
      {"UV scale", [](Terrain& t, unsigned int i) { t.SetMaterialLayerUVScaleAt(i, Vector2(2.0f, 3.0f)); },
       [](T t, unsigned int i) { return Show(t.GetMaterialLayerUVScaleAt(i)); }, "1 1", "2 3"},
      {"softness", [](Terrain& t, unsigned int i) { t.SetMaterialLayerSoftnessAt(i, 0.25f); },
       [](T t, unsigned int i) { return Show(t.GetMaterialLayerSoftnessAt(i)); }, "0", "0.25"},
      {"height range", [](Terrain& t, unsigned int i) { t.SetMaterialLayerHeightRangeAt(i, 1.0f, 2.0f, 3.0f, 4.0f); },
       [](T t, unsigned int i) {
         // One row reads four getters into one text, in the setter's argument order. Stored as 1,
         // 2, 3, 4, a getter answering a neighbour's field shows as a repeated or misplaced
         // number.
         return Show(t.GetMaterialLayerHeightMinAt(i)) + " " + Show(t.GetMaterialLayerHeightMaxAt(i)) + " " +
                Show(t.GetMaterialLayerHeightMinSoftnessAt(i)) + " " + Show(t.GetMaterialLayerHeightMaxSoftnessAt(i));
       },
       "-10000 10000 0 0", "1 2 3 4"},
      {"slope range", [](Terrain& t, unsigned int i) { t.SetMaterialLayerSlopeRangeAt(i, 0.1f, 0.2f, 0.3f, 0.4f); },
       [](T t, unsigned int i) {
         // The slope defaults, 0 to 1 with no softness, differ from the height defaults, so mixing
         // up the two groups fails before anything is stored.
         return Show(t.GetMaterialLayerSlopeMinAt(i)) + " " + Show(t.GetMaterialLayerSlopeMaxAt(i)) + " " +
                Show(t.GetMaterialLayerSlopeMinSoftnessAt(i)) + " " + Show(t.GetMaterialLayerSlopeMaxSoftnessAt(i));
       },
       "0 1 0 0", "0.1 0.2 0.3 0.4"},
      {"material name", [](Terrain& t, unsigned int i) { t.SetMaterialLayerNameAt(i, String("cliff")); },
       [](T t, unsigned int i) { return Show(t.GetMaterialLayerNameAt(i)); }, "", "cliff"},
      {"operator", [](Terrain& t, unsigned int i) { t.SetMaterialLayerOperatorAt(i, Terrain::Operator(3)); },
       [](T t, unsigned int i) { return Show(t.GetMaterialLayerOperatorAt(i)); }, "0", "3"},
      {"relaxing iterations", [](Terrain& t, unsigned int i) { t.SetMaterialLayerRelaxingIterationsAt(i, 7); },
       [](T t, unsigned int i) { return Show(t.GetMaterialLayerRelaxingIterationsAt(i)); }, "0", "7"},
      {"terrain UV space", [](Terrain& t, unsigned int i) { t.SetMaterialLayerUseTerrainUVSpaceAt(i, true); },
       [](T t, unsigned int i) { return Show(t.GetMaterialLayerUseTerrainUVSpaceAt(i)); }, "0", "1"},
      {"under roads", [](Terrain& t, unsigned int i) { t.SetMaterialLayerDisappearUnderRoadsAt(i, true); },
       [](T t, unsigned int i) { return Show(t.GetMaterialLayerDisappearUnderRoadsAt(i)); }, "0", "1"},
      {"type", [](Terrain& t, unsigned int i) { t.SetVegetationLayerTypeAt(i, TerrainVegetationLayer::kTypeMesh); },
       [](T t, unsigned int i) { return Show(t.GetVegetationLayerTypeAt(i)); }, "0", "1"},
      {"reflectable", [](Terrain& t, unsigned int i) { t.SetVegetationLayerReflectableAt(i, true); },
       [](T t, unsigned int i) { return Show(t.IsVegetationLayerReflectableAt(i)); }, "0", "1"},
      {"refractable", [](Terrain& t, unsigned int i) { t.SetVegetationLayerRefractableAt(i, true); },
       [](T t, unsigned int i) { return Show(t.IsVegetationLayerRefractableAt(i)); }, "0", "1"},
      {"grow on roads", [](Terrain& t, unsigned int i) { t.SetVegetationLayerGrowOnRoadsAt(i, true); },
       [](T t, unsigned int i) { return Show(t.GetVegetationLayerGrowOnRoadsAt(i)); }, "0", "1"},
      {"max visible", [](Terrain& t, unsigned int i) { t.SetVegetationLayerMaxVisibleAnchors(i, 50); },
       [](T t, unsigned int i) { return Show(t.GetVegetationLayerMaxVisibleAnchors(i)); }, "1000000", "50"},
      {"filtering mode", [](Terrain& t, unsigned int i) { t.SetVegetationLayerGrassTextureFilteringModeAt(i, 2); },
       [](T t, unsigned int i) { return Show(t.GetVegetationLayerGrassTextureFilteringModeAt(i)); }, "1", "2"},
      {"grass colour", [](Terrain& t, unsigned int i) { t.SetVegetationLayerGrassColorAt(i, GFXColor(0x40A040FFu)); },
       [](T t, unsigned int i) { return Show(t.GetVegetationLayerGrassColorAt(i)); }, "808080ff", "40a040ff"},
      {"grass size", [](Terrain& t, unsigned int i) { t.SetVegetationLayerGrassSizeAt(i, Vector2(3.0f, 6.0f)); },
       [](T t, unsigned int i) { return Show(t.GetVegetationLayerGrassSizeAt(i)); }, "1 1", "3 6"},
      {"density", [](Terrain& t, unsigned int i) { t.SetVegetationLayerGrassDensityAt(i, 0.125f); },
       [](T t, unsigned int i) { return Show(t.GetVegetationLayerGrassDensityAt(i)); }, "0.5", "0.125"},
      {"alpha ref", [](Terrain& t, unsigned int i) { t.SetVegetationLayerGrassAlphaRefAt(i, 0.5f); },
       [](T t, unsigned int i) { return Show(t.GetVegetationLayerGrassAlphaRefAt(i)); }, "0", "0.5"},
      {"view distance", [](Terrain& t, unsigned int i) { t.SetVegetationLayerGrassViewDistanceAt(i, 200.0f); },
       [](T t, unsigned int i) { return Show(t.GetVegetationLayerGrassViewDistanceAt(i)); }, "0", "200"},
      {"grass heights",
       [](Terrain& t, unsigned int i) { t.SetVegetationLayerGrassHeightRangeAt(i, 5.0f, 6.0f, 7.0f, 8.0f); },
       [](T t, unsigned int i) {
         // Same layout as the material heights, but from the vegetation layer, which keeps its own
         // range.
         return Show(t.GetVegetationLayerGrassHeightMinAt(i)) + " " + Show(t.GetVegetationLayerGrassHeightMaxAt(i)) +
                " " + Show(t.GetVegetationLayerGrassHeightMinSoftnessAt(i)) + " " +
                Show(t.GetVegetationLayerGrassHeightMaxSoftnessAt(i));
       },
       "-10000 10000 0 0", "5 6 7 8"},
      {"grass slopes",
       [](Terrain& t, unsigned int i) { t.SetVegetationLayerGrassSlopeRangeAt(i, 0.5f, 0.6f, 0.7f, 0.8f); },
       [](T t, unsigned int i) {
         return Show(t.GetVegetationLayerGrassSlopeMinAt(i)) + " " + Show(t.GetVegetationLayerGrassSlopeMaxAt(i)) +
                " " + Show(t.GetVegetationLayerGrassSlopeMinSoftnessAt(i)) + " " +
                Show(t.GetVegetationLayerGrassSlopeMaxSoftnessAt(i));
       },
       "0 1 0 0", "0.5 0.6 0.7 0.8"},
      {"scale random factor", [](Terrain& t, unsigned int i) { t.SetVegetationLayerScaleRandomFactorAt(i, 0.25f); },
       [](T t, unsigned int i) { return Show(t.GetVegetationLayerScaleRandomFactorAt(i)); }, "0.7", "0.25"},
      {"wind amplitude", [](Terrain& t, unsigned int i) { t.SetVegetationLayerGrassWindAmplitudeAt(i, 0.75f); },
       [](T t, unsigned int i) { return Show(t.GetVegetationLayerGrassWindAmplitudeAt(i)); }, "0.2", "0.75"},
      {"wind speed", [](Terrain& t, unsigned int i) { t.SetVegetationLayerGrassWindSpeedAt(i, 4.0f); },
       [](T t, unsigned int i) { return Show(t.GetVegetationLayerGrassWindSpeedAt(i)); }, "1", "4"},
      {"albedo map mix", [](Terrain& t, unsigned int i) { t.SetVegetationLayerGrassAlbedoMapMixAt(i, 0.5f); },
       [](T t, unsigned int i) { return Show(t.GetVegetationLayerGrassAlbedoMapMixAt(i)); }, "0", "0.5"},
      {"light map mix", [](Terrain& t, unsigned int i) { t.SetVegetationLayerGrassLightMapMixAt(i, 0.375f); },
       [](T t, unsigned int i) { return Show(t.GetVegetationLayerGrassLightMapMixAt(i)); }, "0", "0.375"},
      {"grass texture", [&](Terrain& t, unsigned int i) { t.SetVegetationLayerGrassTextureAt(i, pTexture); },
       [&](T t, unsigned int i) { return Ptr(t.GetVegetationLayerGrassTextureAt(i), pTexture); }, "null", "set"},
      {"mesh model", [&](Terrain& t, unsigned int i) { t.SetVegetationLayerMeshModelAt(i, pModel); },
       [&](T t, unsigned int i) { return Ptr(t.GetVegetationLayerMeshModelAt(i), pModel); }, "null", "set"},
      {"inner width", [](Terrain& t, unsigned int i) { t.SetRoadLayerInnerWidthAt(i, 3.0f); },
       [](T t, unsigned int i) { return Show(t.GetRoadLayerInnerWidthAt(i)); }, "2", "3"},
      {"outer width", [](Terrain& t, unsigned int i) { t.SetRoadLayerOuterWidthAt(i, 12.0f); },
       [](T t, unsigned int i) { return Show(t.GetRoadLayerOuterWidthAt(i)); }, "8", "12"},
      {"road name", [](Terrain& t, unsigned int i) { t.SetRoadLayerNameAt(i, String("main")); },
       [](T t, unsigned int i) { return Show(t.GetRoadLayerNameAt(i)); }, "", "main"},
  };
  for (Row const& r : aRows) {
    SCOPED_TRACE(r.sName);
    Terrain oTerrain;
    for (int k = 0; k < 2; ++k) {
      unsigned int i = 0;
      ASSERT_TRUE(oTerrain.AddMaterialLayer(i));
      ASSERT_TRUE(oTerrain.AddVegetationLayer(i));
      // All three kinds get two layers, so index 2 is past the end and index 1 valid for any row,
      // road rows included.
      ASSERT_TRUE(oTerrain.AddRoadLayer(i));
    }
    // The store past the end comes before the defaults are read, so the two checks that follow
    // prove both the defaults and that the call changed nothing.
    r.fSet(oTerrain, 2);
    EXPECT_EQ(r.fGet(oTerrain, 0), r.sDefault);
    EXPECT_EQ(r.fGet(oTerrain, 1), r.sDefault);
    // After this store the first layer must still answer its default: it is the control for a
    // setter or getter that ignores the index.
    r.fSet(oTerrain, 1);
    EXPECT_EQ(r.fGet(oTerrain, 0), r.sDefault);
    EXPECT_EQ(r.fGet(oTerrain, 1), r.sStored);
  }
  // The terrains of the loop are gone by now, and with them the layers that held these two; what
  // is given back here is the test's own reference.
  pTexture->Release();
  pModel->Release();
}

// The affected chunks read back in the order they were added; their mask maps by chunk, or by
// position in ascending chunk order. The anchor setters change nothing.
TEST_F(TerrainLayerTest, AffectedChunksAndTheirMaskMapsReadBackThroughTheTerrain) {
  // Pointers to member functions let the same steps run on material and vegetation layers, whose
  // influence calls share their signatures. A step added to the loop is then checked for both.
  struct Kind {
    char const* sName;
    bool (Terrain::*fAdd)(unsigned int&);
    bool (Terrain::*fInfluence)(unsigned int, unsigned int);
    unsigned int (Terrain::*fCount)(unsigned int) const;
    unsigned int (Terrain::*fChunkAt)(unsigned int, unsigned int) const;
    // These two differ in their second argument: `fMap` takes a chunk number, `fMapAt` a position
    // among the affected chunks.
    TerrainMaskMap* (Terrain::*fMap)(unsigned int, unsigned int);
    TerrainMaskMap* (Terrain::*fMapAt)(unsigned int, unsigned int);
  };
  Kind const aKinds[] = {
      {"material", &Terrain::AddMaterialLayer, &Terrain::AddChunkMaterialLayerInfluence,
       &Terrain::GetMaterialLayerAffectedChunkCountAt, &Terrain::GetMaterialLayerAffectedChunkAt,
       &Terrain::GetMaterialLayerAffectedChunkMaskMap, &Terrain::GetMaterialLayerAffectedChunkMaskMapAt},
      {"vegetation", &Terrain::AddVegetationLayer, &Terrain::AddChunkVegetationLayerInfluence,
       &Terrain::GetVegetationLayerAffectedChunkCountAt, &Terrain::GetVegetationLayerAffectedChunkAt,
       &Terrain::GetVegetationLayerAffectedChunkMaskMap, &Terrain::GetVegetationLayerAffectedChunkMaskMapAt},
  };
  for (Kind const& k : aKinds) {
    SCOPED_TRACE(k.sName);
    Terrain oTerrain;
    // Two by two gives chunks 0 to 3.
    MakeGrid(oTerrain, 2, 2);
    unsigned int iLayer = 0;
    // The first layer is added as a control that is never given a chunk; the second call leaves
    // `iLayer` at 1, the layer under test.
    ASSERT_TRUE((oTerrain.*k.fAdd)(iLayer));
    ASSERT_TRUE((oTerrain.*k.fAdd)(iLayer));
    // Chunk 3 goes in before chunk 1 so that the order of adding and ascending order differ; added
    // the other way round, the two lookups could not be told apart.
    ASSERT_TRUE((oTerrain.*k.fInfluence)(3, iLayer));
    ASSERT_TRUE((oTerrain.*k.fInfluence)(1, iLayer));
    EXPECT_EQ((oTerrain.*k.fCount)(0), 0u);
    ASSERT_EQ((oTerrain.*k.fCount)(iLayer), 2u);
    EXPECT_EQ((oTerrain.*k.fChunkAt)(iLayer, 0), 3u);
    EXPECT_EQ((oTerrain.*k.fChunkAt)(iLayer, 1), 1u);
    // Chunk 2 is not affected by this layer, and the next line asks for a layer that affects no
    // chunk. Both answer null, so callers must test the result before using a mask map.
    EXPECT_EQ((oTerrain.*k.fMap)(iLayer, 2), nullptr);
    EXPECT_EQ((oTerrain.*k.fMap)(0, 3), nullptr);
    TerrainMaskMap* pMap = (oTerrain.*k.fMap)(iLayer, 1);
    ASSERT_NE(pMap, nullptr);
    EXPECT_NE(pMap, (oTerrain.*k.fMap)(iLayer, 3));
    // Position 0 is chunk 1, the lowest number, although the chunk list above answers 3 at
    // position 0. A position from one list must not be used in the other.
    EXPECT_EQ((oTerrain.*k.fMapAt)(iLayer, 0), pMap);
    EXPECT_EQ((oTerrain.*k.fMapAt)(iLayer, 1), (oTerrain.*k.fMap)(iLayer, 3));
  }

  Terrain oTerrain;
  MakeGrid(oTerrain, 1, 1);
  unsigned int iLayer = 0;
  ASSERT_TRUE(oTerrain.AddVegetationLayer(iLayer));
  ASSERT_TRUE(oTerrain.AddChunkVegetationLayerInfluence(0, iLayer));
  Vector3 const vX(1, 0, 0), vY(0, 1, 0), vZ(0, 0, 1);
  // The colour comes with alpha 0x40, but that byte is replaced by the scale: 0.5 x 255 is 127.5,
  // cut to 127, or 0x7F. The last check of this test relies on it.
  ASSERT_TRUE(oTerrain.AddChunkVegetationAnchor(0, iLayer, Vector3(1, 2, 3), vX, vY, vZ, 0.5f, GFXColor(0x10203040u)));
  oTerrain.SetChunkVegetationAnchorPosition(0, iLayer, 0, Vector3(9, 9, 9));
  oTerrain.SetChunkVegetationAnchorBasis(0, iLayer, 0, vZ, vX, vY);
  oTerrain.SetChunkVegetationAnchorScale(0, iLayer, 0, 1.0f);
  oTerrain.SetChunkVegetationAnchorColor(0, iLayer, 0, GFXColor(0xFFFFFFFFu));
  EXPECT_EQ(oTerrain.GetChunkVegetationAnchorPosition(0, iLayer, 0).x, 1.0f);
  // The basis goes through a byte for each component, so the comparison allows a small rounding
  // error; the position is compared exactly.
  EXPECT_NEAR(oTerrain.GetChunkVegetationAnchorBasisRight(0, iLayer, 0).x, 1.0f, 1e-6f);
  EXPECT_EQ(oTerrain.GetChunkVegetationAnchorColor(0, iLayer, 0).GetValue(), 0x1020307Fu);
}

TEST_F(TerrainLayerTest, RemovingAMaterialLayerMovesTheLaterKeysDown) {
  Terrain oTerrain;
  // Three by two gives chunks 0 to 5, so 5 is the last one and 6 the first that does not exist.
  MakeGrid(oTerrain, 3, 2);
  for (int k = 0; k < 3; ++k) {
    unsigned int i = 0;
    ASSERT_TRUE(oTerrain.AddMaterialLayer(i));
  }
  ASSERT_TRUE(oTerrain.AddChunkMaterialLayerInfluence(5, 0));
  ASSERT_TRUE(oTerrain.AddChunkMaterialLayerInfluence(5, 2));
  // A layer can affect a chunk once: a repeated request is refused, as is one for a chunk that
  // isn't there.
  EXPECT_FALSE(oTerrain.AddChunkMaterialLayerInfluence(5, 2));
  EXPECT_FALSE(oTerrain.AddChunkMaterialLayerInfluence(6, 0));
  // The chunk's table is keyed by layer index, so a removal must rename keys. Key 0 goes with its
  // layer and key 2 becomes 1; left at 2, it would point past the two layers that remain.
  oTerrain.RemoveMaterialLayerAt(0);
  EXPECT_EQ(KeysOf(oTerrain.GetChunkAt(5).GetMaterials()), std::vector<unsigned int>{1});
  EXPECT_TRUE(oTerrain.IsChunkAffectedByMaterialLayer(5, 1));
  // A swap carries the keys with the layers.
  oTerrain.SwapMaterialLayers(0, 1);
  // The influenced layer now sits at index 0, so its key in the chunk went from 1 to 0. Both the
  // key table and the query must agree on it.
  EXPECT_EQ(KeysOf(oTerrain.GetChunkAt(5).GetMaterials()), std::vector<unsigned int>{0});
  EXPECT_TRUE(oTerrain.IsChunkAffectedByMaterialLayer(5, 0));
  oTerrain.RemoveChunkMaterialLayerInfluence(5, 0);
  EXPECT_EQ(oTerrain.GetChunkMaterialLayerInfluenceCount(5), 0u);
  EXPECT_FALSE(oTerrain.IsChunkAffectedByMaterialLayer(5, 0));
}

TEST_F(TerrainLayerTest, VegetationAnchorsFollowTheirLayerThroughSwapsAndRemovals) {
  Terrain oTerrain;
  MakeGrid(oTerrain, 3, 1);
  for (int k = 0; k < 3; ++k) {
    unsigned int i = 0;
    ASSERT_TRUE(oTerrain.AddVegetationLayer(i));
  }
  ASSERT_TRUE(oTerrain.AddChunkVegetationLayerInfluence(2, 0));
  Vector3 const vX(1, 0, 0), vY(0, 1, 0), vZ(0, 0, 1);
  ASSERT_TRUE(oTerrain.AddChunkVegetationAnchor(2, 0, Vector3(1, 2, 3), vX, vY, vZ, 1.0f, GFXColor(0x10203040u)));
  // Refused because the chunk is not under layer 1. An influence must be added before any anchor
  // of that layer.
  EXPECT_FALSE(oTerrain.AddChunkVegetationAnchor(2, 1, Vector3(), vX, vY, vZ, 1.0f, GFXColor()));
  // One side of this swap has nothing in chunk 2. The entry must move to key 1 and leave no empty
  // entry at key 0, which the `Contains` check tells apart from a mere count of zero.
  oTerrain.SwapVegetationLayers(0, 1);
  EXPECT_EQ(oTerrain.GetChunkVegetationAnchorCount(2, 0), 0u);
  EXPECT_FALSE(oTerrain.GetChunkAt(2).GetVegetation().Contains(0));
  ASSERT_EQ(oTerrain.GetChunkVegetationAnchorCount(2, 1), 1u);
  EXPECT_EQ(oTerrain.GetChunkVegetationAnchorPosition(2, 1, 0).z, 3.0f);
  // The layer's own list of affected chunks moves with it, so that both directions, chunk to layer
  // and layer to chunk, still agree.
  EXPECT_EQ(oTerrain.GetVegetationLayerAt(1).oInfluence.aAffectedChunks.GetCount(), 1u);
  // A chunk under both layers exchanges their anchors; the swapped layers' visible lists start again.
  ASSERT_TRUE(oTerrain.AddChunkVegetationLayerInfluence(1, 1));
  ASSERT_TRUE(oTerrain.AddChunkVegetationLayerInfluence(1, 2));
  // One anchor at z 5 under layer 1 and two at z 7 and 8 under layer 2: different counts and
  // positions show whether whole lists change places.
  ASSERT_TRUE(oTerrain.AddChunkVegetationAnchor(1, 1, Vector3(0, 0, 5), vX, vY, vZ, 1.0f, GFXColor()));
  ASSERT_TRUE(oTerrain.AddChunkVegetationAnchor(1, 2, Vector3(0, 0, 7), vX, vY, vZ, 1.0f, GFXColor()));
  ASSERT_TRUE(oTerrain.AddChunkVegetationAnchor(1, 2, Vector3(0, 0, 8), vX, vY, vZ, 1.0f, GFXColor()));
  // Puts one entry in the visible list of layer 2, so that finding the list empty after the swap
  // means it was cleared and not merely never filled.
  oTerrain.GetVegetationLayerAt(2).GetVisibleAnchors().Add(GFXEntityAnchor());
  oTerrain.SwapVegetationLayers(1, 2);
  ASSERT_EQ(oTerrain.GetChunkVegetationAnchorCount(1, 1), 2u);
  EXPECT_EQ(oTerrain.GetChunkVegetationAnchorPosition(1, 1, 1).z, 8.0f);
  ASSERT_EQ(oTerrain.GetChunkVegetationAnchorCount(1, 2), 1u);
  EXPECT_EQ(oTerrain.GetChunkVegetationAnchorPosition(1, 2, 0).z, 5.0f);
  EXPECT_TRUE(oTerrain.GetVegetationLayerVisibleAnchors(1).IsEmpty());
  // The indices are given in reverse to show that their order doesn't matter. Chunk 2's anchor
  // went from key 1 to key 2 with the first swap and returns here.
  oTerrain.SwapVegetationLayers(2, 1);  // and back, chunk 2's anchors with them
  EXPECT_EQ(oTerrain.GetChunkVegetationAnchorCount(2, 1), 1u);
  // Removing layer 0 moves layer 1's anchors to key 0.
  oTerrain.RemoveVegetationLayerAt(0);
  EXPECT_EQ(oTerrain.GetChunkVegetationAnchorCount(2, 0), 1u);
  // The anchor was added with scale 1, so its alpha byte is 0xFF in place of the 0x40 passed in;
  // colour and scale have survived the swaps and the renumbering.
  EXPECT_EQ(oTerrain.GetChunkVegetationAnchorColor(2, 0, 0).GetValue(), 0x102030FFu);
}

TEST_F(TerrainLayerTest, AnAnchorKeepsItsScaleInTheAlphaByteAndItsBasisInBytes) {
  Terrain oTerrain;
  MakeGrid(oTerrain, 1, 1);
  unsigned int iLayer = 0;
  ASSERT_TRUE(oTerrain.AddVegetationLayer(iLayer));
  ASSERT_TRUE(oTerrain.AddChunkVegetationLayerInfluence(0, iLayer));
  struct Case {
    float fScale;
    unsigned char iAlpha;
  };
  // Scales are held to 0 to 1 and then cut to a byte: 2 becomes 1 and gives 255, 0.5 gives 127.5
  // and so 127, and -1 becomes 0.
  for (Case const c : {Case{2.0f, 255}, Case{0.5f, 127}, Case{-1.0f, 0}}) {
    // Empties the list but keeps the layer's influence on the chunk, so the next anchor is
    // accepted and again lands at index 0.
    oTerrain.ClearChunkVegetationAnchorList(0, iLayer);
    ASSERT_TRUE(oTerrain.AddChunkVegetationAnchor(0, iLayer, Vector3(), Vector3(1, 0, 0), Vector3(0, 1, 0),
                                                  Vector3(0, 0, -1), c.fScale, GFXColor(0xFFFFFFFFu)));
    EXPECT_EQ(oTerrain.GetChunkVegetationAnchorColor(0, iLayer, 0).GetA(), c.iAlpha) << c.fScale;
    // Reading back gives the stored byte over 255, so 0.5 returns as about 0.498. A scale can't be
    // expected to return exactly as it was given.
    EXPECT_NEAR(oTerrain.GetChunkVegetationAnchorScale(0, iLayer, 0), c.iAlpha / 255.0f, 1e-6f);
  }
  // This is the anchor of the loop's last case; the basis was the same in all three. The vectors
  // lie one after another, so byte 0 is the first one's x and byte 8 the third one's z, scaled by
  // 127.
  TerrainChunk::EntityAnchor const& oAnchor = oTerrain.GetChunkAt(0).GetVegetation().Get(iLayer)->aAnchors[0];
  EXPECT_EQ(oAnchor.aBasis[0], 127);
  EXPECT_EQ(oAnchor.aBasis[1], 0);
  EXPECT_EQ(oAnchor.aBasis[8], -127);
  EXPECT_NEAR(oTerrain.GetChunkVegetationAnchorBasisRight(0, iLayer, 0).x, 1.0f, 1e-6f);
  EXPECT_NEAR(oTerrain.GetChunkVegetationAnchorBasisFront(0, iLayer, 0).z, -1.0f, 1e-6f);
}

// Road points are edited in the curve and layer named; a point past the count is not removed, and
// swapped layers keep their curves.
TEST_F(TerrainLayerTest, RoadPointsAndCurvesAreEditedWhereNamed) {
  Terrain oTerrain;
  // The curves go to the second layer and the points to its second curve, so an edit that ignored
  // either index would land somewhere the later checks find empty or wrong.
  unsigned int r0 = 0, r1 = 0, c0 = 0, c1 = 0;
  ASSERT_TRUE(oTerrain.AddRoadLayer(r0));
  ASSERT_TRUE(oTerrain.AddRoadLayer(r1));
  ASSERT_TRUE(oTerrain.AddRoadLayerCurveAt(r1, c0));
  ASSERT_TRUE(oTerrain.AddRoadLayerCurveAt(r1, c1));
  EXPECT_EQ(c1, 1u);
  EXPECT_EQ(oTerrain.GetRoadLayerPositionCurveAt(r1, c1).GetType(), Curve3::kCurveTypeCatmullRom);
  for (float x : {1.0f, 2.0f, 3.0f}) EXPECT_TRUE(oTerrain.AddRoadLayerCurvePointAt(r1, c1, Vector3(x, 0, 0)));
  // The points have x 1, 2, 3 and become 1, 20, 3. Index 3 is then the count, so the first removal
  // does nothing; the second takes index 0 and leaves 20, 3.
  EXPECT_TRUE(oTerrain.SetRoadLayerCurvePointAt(r1, c1, 1, Vector3(20, 0, 0)));
  oTerrain.RemoveRoadLayerCurvePointAt(r1, c1, 3);
  oTerrain.RemoveRoadLayerCurvePointAt(r1, c1, 0);
  Curve3& oCurve = oTerrain.GetRoadLayerPositionCurveAt(r1, c1);
  ASSERT_EQ(oCurve.GetPointCount(), 2u);
  EXPECT_EQ(oCurve.GetPointAt(0).x, 20.0f);
  EXPECT_EQ(oCurve.GetPointAt(1).x, 3.0f);
  EXPECT_EQ(oTerrain.GetRoadLayerPositionCurveAt(r1, c0).GetPointCount(), 0u);
  // Layers trade places with their curves. Later checks fetch the curve again by index and leave
  // `oCurve` unused, since a reference may not follow a swap or a removal.
  oTerrain.SwapRoadLayers(r0, r1);
  EXPECT_EQ(oTerrain.GetRoadLayerCurveCountAt(r0), 2u);
  EXPECT_EQ(oTerrain.GetRoadLayerCurveCountAt(r1), 0u);
  // Removes the empty curve, so the one with two points moves down to index 0.
  oTerrain.RemoveRoadLayerCurveAt(r0, 0);
  ASSERT_EQ(oTerrain.GetRoadLayerCurveCountAt(r0), 1u);
  EXPECT_EQ(oTerrain.GetRoadLayerPositionCurveAt(r0, 0).GetPointCount(), 2u);
  oTerrain.RemoveRoadLayerAt(r0);
  ASSERT_EQ(oTerrain.GetRoadLayerCount(), 1u);
  EXPECT_EQ(oTerrain.GetRoadLayerCurveCountAt(0), 0u);
}

// A vegetation record names its grass texture inside the current pack: the layer holds the texture
// found under the pack's name (one reference of its own) and saves that full name.
TEST_F(TerrainLayerTest, AVegetationRecordFindsItsTextureInTheCurrentPack) {
  // The resource is registered under its full name, pack included, while the record below says
  // just "grass": the layer must put the current pack's name in front to find it.
  Resource* pTexture = oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeTexture, String("Pack/grass"));
  ASSERT_NE(pTexture, nullptr);
  // The name stays current for loading and saving alike and is popped before the test ends, so
  // that it can't leak into later lookups.
  oKernel.PushPackName(String("Pack/"));
  std::string const sBody = U8(0) + U8(0) + U32(0x808080FF) + V2(1, 1);
  std::string sFloats;
  // A type 0 record at this version has sixteen floats between the grass size and the texture
  // name. One more or fewer would shift the name and the counts after it.
  for (int k = 0; k < 16; ++k) sFloats += F32(0.5f);
  File oFile;
  Fill(oFile, sBody + sFloats + Str("grass") + U16(0) + Str("text"));
  {
    TerrainVegetationLayer oLayer;
    ASSERT_TRUE(oLayer.Load(oFile, 36));
    // Reading must stop exactly at the end. This catches a field skipped or read twice even where
    // the values checked happen to look right.
    EXPECT_EQ(oFile.GetOffset(), oFile.GetLength());
    EXPECT_EQ(oLayer.GetGrassTexture(), pTexture);
    // One reference from the creation above and one for the layer, which its destruction at the
    // end of this scope gives back.
    EXPECT_EQ(pTexture->GetRefCount(), 2u);
    File oSaved;
    ASSERT_TRUE(oLayer.Save(oSaved));
    // Saved with the pack's name although the record had the short one, so a record doesn't come
    // back byte for byte after load and save.
    EXPECT_NE(BytesOf(oSaved).find(Str("Pack/grass") + U16(0) + Str("text")), std::string::npos);
  }
  EXPECT_EQ(pTexture->GetRefCount(), 1u);
  oKernel.PopPackName();
  pTexture->Release();
}

TEST_F(TerrainLayerTest, LayerRecordsReadByTheirVersionGates) {
  {
    // Version 3 material: no operator, no slopes, heights or relaxing count; three ignored u32 before
    // the chunk count; no name or colour.
    File oFile;
    // Two affected chunks, 4 and 7, close the record. The three u32 hold 1, 2 and 3 so that taking
    // one of them for the chunk count would misread what follows.
    Fill(oFile, U8(9) + U8(0x04) + Str("alb") + Str("nrm") + V2(0.5f, 0.25f) + V2(2, 3) + U32(1) + U32(2) + U32(3) +
                    U16(2) + U16(4) + U16(7));
    TerrainMaterialLayer oLayer;
    ASSERT_TRUE(oLayer.Load(oFile, 3));
    EXPECT_EQ(oFile.GetOffset(), oFile.GetLength());
    EXPECT_EQ(oLayer.iReserved, 9);
    EXPECT_EQ(oLayer.iFlags, 0x04);
    EXPECT_EQ(oLayer.sNormalMap, String("nrm"));
    EXPECT_EQ(oLayer.vUVScale.y, 3.0f);
    // The record has no slopes, so the value from the constructor stays. A field added to the
    // format needs a usable default for the same reason.
    EXPECT_EQ(oLayer.fSlopeMax, 1.0f);
    ASSERT_EQ(oLayer.oInfluence.aAffectedChunks.GetCount(), 2u);
    EXPECT_EQ(oLayer.oInfluence.aAffectedChunks[1], 7u);
    // The old record stores no mask data, yet the chunk gets a map, empty, so code that looks it
    // up for an affected chunk finds one.
    EXPECT_TRUE(oLayer.oInfluence.oMaskMaps.Get(7)->IsEmpty());
    EXPECT_EQ(oLayer.oColor.GetValue(), 0xFFFFFFFFu);
  }
  {
    // Version 24 material: no relaxing count, which starts at 0 and is saved so.
    File oFile;
    // The second byte is the operator, 1, a field the version 3 record above lacks. The chunk
    // count is 0, so the name follows it directly.
    Fill(oFile, U8(0) + U8(1) + U8(0) + Str("") + Str("") + V2(0, 0) + V2(1, 1) + F32(0.1f) + F32(0.9f) + F32(0) +
                    F32(0) + F32(-5) + F32(5) + F32(0) + F32(0) + F32(0.5f) + U16(0) + Str("name") + U32(0x11223344));
    TerrainMaterialLayer oLayer;
    ASSERT_TRUE(oLayer.Load(oFile, 24));
    EXPECT_EQ(oFile.GetOffset(), oFile.GetLength());
    EXPECT_EQ(oLayer.iRelaxingIterations, 0);
    EXPECT_EQ(oLayer.fSoftness, 0.5f);
    EXPECT_EQ(oLayer.sName, String("name"));
    File oSaved;
    ASSERT_TRUE(oLayer.Save(oSaved));
    // Saving takes no version and writes the current layout, read back here as 36, now with a
    // relaxing count. The file must go back to its start first, since saving leaves it at the end.
    TerrainMaterialLayer oBack;
    oSaved.Goto(0);
    ASSERT_TRUE(oBack.Load(oSaved, 36));
    EXPECT_EQ(oBack.iRelaxingIterations, 0);
    EXPECT_EQ(oBack.iOperator, 1);
  }
  {
    // Version 2 vegetation of type 2: slopes but no softnesses, wind, mixes or heights; no name.
    File oFile;
    // Type 2 has no texture name, unlike the type 0 record of the test before, so the chunk count
    // comes straight after the slopes. The last float, 0.8, is the greatest slope.
    Fill(oFile, U8(2) + U8(0) + U32(0x11223344) + V2(2, 3) + F32(50) + F32(0.5f) + F32(0.25f) + F32(0.1f) +
                    F32(0.8f) + U16(1) + U16(3));
    TerrainVegetationLayer oLayer;
    ASSERT_TRUE(oLayer.Load(oFile, 2));
    EXPECT_EQ(oFile.GetOffset(), oFile.GetLength());
    EXPECT_EQ(oLayer.fGrassSlopeMax, 0.8f);
    // This and the next two fields are missing at version 2 and keep the defaults of a new layer.
    EXPECT_EQ(oLayer.fGrassWindAmplitude, 0.2f);
    EXPECT_EQ(oLayer.fGrassHeightMin, -10000.0f);
    EXPECT_EQ(oLayer.fScaleRandomFactor, 0.7f);
    EXPECT_EQ(oLayer.oInfluence.aAffectedChunks[0], 3u);
  }
  {
    // A road curve stored as a polyline loads as Catmull-Rom; version 34 has no widths.
    File oFile;
    // The flag byte 2 is the disabled mark. After one curve of two points, with type byte 0, come
    // one index and its value, 9.
    Fill(oFile, Str("road") + U8(0) + U8(2) + Str("") + Str("") + F32(1) + U32(0) + U16(1) + U8(0) + U16(2) +
                    F32(0) + F32(0) + F32(0) + F32(10) + F32(0) + F32(0) + U16(1) + U16(9));
    TerrainRoadLayer oLayer;
    ASSERT_TRUE(oLayer.Load(oFile, 34));
    EXPECT_EQ(oFile.GetOffset(), oFile.GetLength());
    EXPECT_FALSE(oLayer.IsEnabled());
    EXPECT_EQ(oLayer.fOuterWidth, 8.0f);
    ASSERT_EQ(oLayer.aCurves.GetCount(), 1u);
    // The stored type is not kept: a loaded curve has the type that `AddRoadLayerCurveAt` gives a
    // new one, with its points unchanged.
    EXPECT_EQ(oLayer.aCurves[0].GetType(), Curve3::kCurveTypeCatmullRom);
    EXPECT_EQ(oLayer.aCurves[0].GetPointAt(1).x, 10.0f);
    EXPECT_EQ(oLayer.aIndices[0], 9u);
  }
}

TEST_F(TerrainLayerTest, ASectionWithLayersSavesAndLoadsBackTheSame) {
  Terrain oTerrain;
  MakeGrid(oTerrain, 2, 2);
  unsigned int m = 0, v = 0, r = 0, c = 0;
  // Two material layers, so that the one with data has index 1; with a single layer, a key wrongly
  // reset to 0 would pass.
  ASSERT_TRUE(oTerrain.AddMaterialLayer(m));
  ASSERT_TRUE(oTerrain.AddMaterialLayer(m));
  oTerrain.SetMaterialLayerAlbedoMapNameAt(m, String("rock"));
  oTerrain.SetMaterialLayerRelaxingIterationsAt(m, 3);
  ASSERT_TRUE(oTerrain.AddChunkMaterialLayerInfluence(3, m));
  // A new mask map is empty, so it needs a size before it can take a value. The single 9 at (1,
  // 0), off the diagonal, would also reveal swapped coordinates.
  ASSERT_TRUE(oTerrain.GetMaterialLayerAt(m).oInfluence.oMaskMaps.Get(3)->SetSize(2));
  oTerrain.GetMaterialLayerAt(m).oInfluence.oMaskMaps.Get(3)->SetValue(1, 0, 9);
  ASSERT_TRUE(oTerrain.AddVegetationLayer(v));
  oTerrain.GetVegetationLayerAt(v).sText = String("grass");
  ASSERT_TRUE(oTerrain.AddChunkVegetationLayerInfluence(1, v));
  ASSERT_TRUE(oTerrain.AddChunkVegetationAnchor(1, v, Vector3(1, 0, 1), Vector3(1, 0, 0), Vector3(0, 1, 0),
                                                Vector3(0, 0, 1), 0.5f, GFXColor(0x80FF80FFu)));
  ASSERT_TRUE(oTerrain.AddRoadLayer(r));
  ASSERT_TRUE(oTerrain.AddRoadLayerCurveAt(r, c));
  oTerrain.AddRoadLayerCurvePointAt(r, c, Vector3(0, 0, 0));
  oTerrain.AddRoadLayerCurvePointAt(r, c, Vector3(5, 0, 5));
  oTerrain.SetRoadLayerInnerWidthAt(r, 3.0f);
  // The tree is part of what is saved, so it is built after the chunks and layers are in place.
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  File oFile;
  ASSERT_TRUE(oTerrain.Save(oFile));
  std::string const sSaved = BytesOf(oFile);
  oFile.Goto(0);
  Terrain oBack;
  ASSERT_TRUE(oBack.Load(oFile));
  // The whole file is consumed, which shows that the loader read as many bytes as the save wrote
  // across all the sections.
  EXPECT_EQ(oFile.GetOffset(), oFile.GetLength());
  ASSERT_EQ(oBack.GetMaterialLayerCount(), 2u);
  EXPECT_EQ(oBack.GetMaterialLayerAt(1).sAlbedoMap, String("rock"));
  EXPECT_EQ(oBack.GetMaterialLayerAt(1).iRelaxingIterations, 3);
  // The chunk's key table must name layer 1 again after loading, in agreement with the mask map
  // the layer holds for chunk 3.
  EXPECT_EQ(KeysOf(oBack.GetChunkAt(3).GetMaterials()), std::vector<unsigned int>{1});
  EXPECT_EQ(oBack.GetMaterialLayerAt(1).oInfluence.oMaskMaps.Get(3)->GetValue(1, 0), 9);
  ASSERT_EQ(oBack.GetVegetationLayerCount(), 1u);
  EXPECT_EQ(oBack.GetVegetationLayerAt(0).sText, String("grass"));
  EXPECT_EQ(oBack.GetChunkVegetationAnchorCount(1, 0), 1u);
  // The alpha is 0x7F, the scale of 0.5 as it was packed when the anchor was added, and the colour
  // bytes are untouched: loading must not pack it a second time.
  EXPECT_EQ(oBack.GetChunkVegetationAnchorColor(1, 0, 0).GetValue(), 0x80FF807Fu);
  ASSERT_EQ(oBack.GetRoadLayerCount(), 1u);
  EXPECT_EQ(oBack.GetRoadLayerAt(0).fInnerWidth, 3.0f);
  EXPECT_EQ(oBack.GetRoadLayerPositionCurveAt(0, 0).GetPointAt(1).z, 5.0f);
  // Loading builds the root's mesh, which clears its flag in the tree record: the rest is the same.
  File oAgain;
  ASSERT_TRUE(oBack.Save(oAgain));
  // Sizes are compared here and not bytes because of that one flag.
  EXPECT_EQ(BytesOf(oAgain).size(), sSaved.size());
  oAgain.Goto(0);
  // From the second save onwards the flag is already clear, so another load and save must give
  // identical bytes. This is the strict check that nothing is lost or altered on the way.
  Terrain oThird;
  ASSERT_TRUE(oThird.Load(oAgain));
  File oThirdSaved;
  ASSERT_TRUE(oThird.Save(oThirdSaved));
  EXPECT_EQ(BytesOf(oThirdSaved), BytesOf(oAgain));
}

TEST_F(TerrainLayerTest, ALayerReadFromASectionIsRecordedByTheChunksItNames) {
  Terrain oTerrain;
  MakeGrid(oTerrain, 2, 1);
  File oChunks;
  ASSERT_TRUE(oTerrain.Save(oChunks));
  // The saved section's empty vegetation list becomes one layer over chunks 1 and 40 (not there).
  std::string s = BytesOf(oChunks);
  // This pattern is short and the section after the vegetation list looks just the same when
  // empty, so it can't be searched for by itself.
  std::string const sEmpty = Section(U16(0));
  // A type 2 layer, so no texture name, with its sixteen floats, then two chunks, each a number
  // followed by a zero byte, and an empty text. Chunk 40 is far outside the grid of two.
  std::string sLayer = U8(2) + U8(0) + U32(0x808080FF) + V2(1, 1) + F32(0) + F32(0) + F32(0) + F32(0) + F32(1) +
                       F32(0) + F32(0) + F32(-1) + F32(1) + F32(0) + F32(0) + F32(0.2f) + F32(1) + F32(0) + F32(0) +
                       F32(0.7f) + U16(2) + U16(1) + U8(0) + U16(40) + U8(0) + Str("");
  // The material section of a terrain without layers: four colours and a zero count. It stands
  // right before the vegetation list and makes the search precise. If the default colours change,
  // this must change too.
  std::string const sMaterial = Section(U32(0x000000FF) + U32(0x404040FF) + U32(0x808080FF) + U32(0x000000FF) + U16(0));
  size_t const iVegetation = s.find(sMaterial + sEmpty + sEmpty);
  ASSERT_NE(iVegetation, std::string::npos);
  // The match begins at the material section, so its size is added to reach the vegetation list.
  // `Section` works out the new length, since the layer is much longer than the empty list it
  // replaces.
  s.replace(iVegetation + sMaterial.size(), sEmpty.size(), Section(U16(1) + sLayer));
  File oFile;
  Fill(oFile, s);
  Terrain oBack;
  // A layer naming a chunk that doesn't exist must not make the load fail.
  ASSERT_TRUE(oBack.Load(oFile));
  ASSERT_EQ(oBack.GetVegetationLayerCount(), 1u);
  // The record holds no anchors, yet the chunk must have an entry for the layer. Without it,
  // adding an anchor would be refused.
  EXPECT_TRUE(oBack.GetChunkAt(1).GetVegetation().Contains(0));
  EXPECT_EQ(oBack.GetChunkVegetationAnchorCount(1, 0), 0u);
  EXPECT_FALSE(oBack.GetChunkAt(0).GetVegetation().Contains(0));
}

TEST_F(TerrainLayerTest, ACopyOfALayerHoldsItsOwnReferences) {
  // Declared outside the inner scope so that they outlive the layers pointing at them. Each starts
  // with one reference.
  Counted oFirst, oSecond;
  {
    TerrainMaterialLayer oLayer;
    // Writing into the array takes no reference by itself, but the layer gives one back when
    // destroyed, so the count is raised by hand first.
    oFirst.AddRef();
    oLayer.aReferences[0] = &oFirst;
    TerrainRoadLayer oRoad;
    oSecond.AddRef();
    // The road layer uses slot 1 where the material layer used slot 0, so copying or releasing
    // just the first slot would not pass.
    oRoad.aReferences[1] = &oSecond;
    {
      TerrainMaterialLayer const oCopy(oLayer);
      // Copy construction and assignment are separate paths and each must add a reference. The
      // first object reaches 4: its own, the layer, the copy and the assigned layer. The second
      // has no assigned copy and reaches 3.
      TerrainMaterialLayer oAssigned;
      oAssigned = oLayer;
      TerrainRoadLayer const oRoadCopy(oRoad);
      EXPECT_EQ(oFirst.GetRefCount(), 4u);
      EXPECT_EQ(oSecond.GetRefCount(), 3u);
    }
    // The copies have given back theirs and the originals still hold one each; a copy that shared
    // without counting would leave less than 2 here.
    EXPECT_EQ(oFirst.GetRefCount(), 2u);
    EXPECT_EQ(oSecond.GetRefCount(), 2u);
  }
  EXPECT_EQ(oFirst.GetRefCount(), 1u);
  EXPECT_EQ(oSecond.GetRefCount(), 1u);
}

}  // namespace
}  // namespace Veldra::EngineCore::TerrainTesting
