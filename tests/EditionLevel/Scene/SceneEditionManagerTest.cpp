// The scene's edition manager in editor mode: the colours of new and recoloured layers, objects
// moving between layers as layers go, swap and clear, what the display filter shows, and the scene
// file's edition section of every version, hand-made and saved.

#include "EditionLevel/Scene/SceneEditionManager.h"

#include <string>
#include <vector>

#include "EditionLevel/Object/ObjectEditionData.h"
#include "EditionLevel/Scene/SceneEditionTesting.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Scene/SceneFileTesting.h"
#include "LowLevel/Core/File.h"

namespace Veldra::EngineCore {
namespace {

using namespace SceneFileTesting;

// Builds small byte strings and colours, drives the edition manager with them and compares what it
// then reports. The section tests assemble a body with FieldsThroughVersion, push it through a
// temporary file with LoadSection and read the getters; the layer tests call the manager directly
// and let ExpectLayersMatchObjects compare its lists with the objects' own records. The save tests
// go through the whole scene file instead. The fixture's pManager and pScene are shared by the
// helpers, so a test that clears or reloads the scene fetches pManager again before using a
// helper.
std::string U16(unsigned int v) { return std::string{char(v), char(v >> 8)}; }

struct Rgba {
  unsigned int r, g, b, a;
};

GFXColor Color(Rgba c) {
  GFXColor o;
  // The casts keep the low eight bits, so components have to lie in 0 to 255: 256 would become 0
  // unnoticed.
  o.Set(static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g), static_cast<unsigned char>(c.b),
        static_cast<unsigned char>(c.a));
  return o;
}

void ExpectColor(GFXColor const& o, Rgba c) {
  // Four separate EXPECTs report all the differing components at once. A failure is located in
  // this helper, not at the call, which is why looping callers set a SCOPED_TRACE first.
  EXPECT_EQ(o.GetR(), c.r);
  EXPECT_EQ(o.GetG(), c.g);
  EXPECT_EQ(o.GetB(), c.b);
  EXPECT_EQ(o.GetA(), c.a);
}

class SceneEditionManagerTest : public SceneTesting::SceneEditionTest {
protected:

  // Every object a layer lists has that layer in its edition data, and every object with a layer is
  // listed once.
  void ExpectLayersMatchObjects() const {
    // The check runs both ways. The first loop walks the layers' lists and counts entries, the
    // second walks the scene and counts objects that claim an existing layer. An object listed
    // twice makes the first count too high, one missing from its layer's list makes it too low.
    unsigned int iListed = 0;
    for (unsigned short iLayer = 0; iLayer < pManager->GetLayerCount(); ++iLayer) {
      for (unsigned int i = 0; i < pManager->GetLayerObjectCount(iLayer); ++i) {
        EXPECT_EQ(pManager->GetObjectLayer(pManager->GetLayerObjectAt(iLayer, i)), iLayer);
        ++iListed;
      }
    }
    unsigned int iInALayer = 0;
    for (unsigned int i = 0; i < pScene->GetObjectCount(); ++i) {
      // An index at or above the layer count means no layer, so an object carrying kNoLayer is
      // left out here and must not be in a list either.
      if (pManager->GetObjectLayer(pScene->GetObjectAt(i)) < pManager->GetLayerCount()) ++iInALayer;
    }
    EXPECT_EQ(iListed, iInALayer);
  }

  // Reads a hand-made section body into the manager.
  void LoadSection(std::string const& sBody) {
    // The body goes through a real file because Load reads from a File. The same name is
    // overwritten on each call, so the cases of a loop do not see each other's bytes.
    oTemp.Write("section.bin", sBody);
    File oFile;
    // This ASSERT leaves only the helper; the calling test goes on with the manager as it was.
    ASSERT_TRUE(oFile.OpenForLoad(String(oTemp.Path("section.bin").c_str())));
    // Load has to report success for damaged bodies too, since the damaged-section test also comes
    // through here.
    EXPECT_TRUE(pManager->Load(oFile));
    oFile.Close();
  }
};

TEST_F(SceneEditionManagerTest, NewLayersTakeTheirColoursInTurnAndSetColoursKeepALightnessTheTintShows) {
  ASSERT_EQ(pManager->GetLayerCount(), 1);
  ExpectColor(pManager->GetLayerColor(0), {87, 87, 87, 255});
  std::vector<Rgba> const aExpected = {{87, 204, 87, 255}, {87, 87, 204, 255}, {87, 87, 0, 255}, {87, 122, 138, 255},
                                       {87, 239, 138, 255}};
  // Layer 0 exists from the start, so the first added layer gets index 1 and aExpected[i] belongs
  // to layer i + 1. The order matters: a colour depends on how many layers were added before.
  for (unsigned int i = 0; i < aExpected.size(); ++i) {
    unsigned short iLayer = 0;
    ASSERT_TRUE(pManager->AddLayer(iLayer));
    EXPECT_EQ(iLayer, i + 1);
    SCOPED_TRACE(iLayer);
    ExpectColor(pManager->GetLayerColor(iLayer), aExpected[i]);
  }

  struct Case {
    Rgba oAsked, oStored;
  };
  // The grey rows show the step: 16 on all three channels, up when too dark and down when too
  // light. 255 goes to 239, which is still too light, and then to 223, while 250 stops at 234
  // after one step. Alpha is stored as 255 whatever was asked.
  Case const aCases[] = {
      {{0, 0, 0, 0}, {16, 16, 16, 255}},           // too dark and transparent
      {{250, 250, 250, 255}, {234, 234, 234, 255}},  // too light
      {{10, 10, 10, 255}, {26, 26, 26, 255}},        // lightness 9
      {{100, 50, 20, 128}, {100, 50, 20, 255}},      // only made opaque
      {{30, 200, 90, 255}, {30, 200, 90, 255}},      // kept
      {{255, 255, 255, 255}, {223, 223, 223, 255}},  // one step leaves it too light: stepped again
  };
  for (Case const& c : aCases) {
    ASSERT_TRUE(pManager->SetLayerColor(1, Color(c.oAsked)));
    ExpectColor(pManager->GetLayerColor(1), c.oStored);
  }
  // For an index with no layer the setters return false and the getters give stand-by values, a
  // mid grey and an empty name, so callers can query without checking the count first.
  EXPECT_FALSE(pManager->SetLayerColor(99, Color({1, 2, 3, 4})));
  ExpectColor(pManager->GetLayerColor(99), {128, 128, 128, 255});
  EXPECT_EQ(pManager->GetLayerName(99), "");
  EXPECT_FALSE(pManager->SetLayerHide(99, true));
  // Hide and freeze are separate flags of one layer: taking hide away again must leave freeze set.
  EXPECT_TRUE(pManager->SetLayerHide(2, true));
  EXPECT_TRUE(pManager->SetLayerFreeze(2, true));
  EXPECT_TRUE(pManager->SetLayerHide(2, false));
  EXPECT_FALSE(pManager->GetLayerHide(2));
  EXPECT_TRUE(pManager->GetLayerFreeze(2));
}

TEST_F(SceneEditionManagerTest, ObjectsFollowTheirLayersThroughAddingRemovingSwappingAndClearing) {
  unsigned short iLayer = 0;
  ASSERT_TRUE(pManager->AddLayer(iLayer));
  ASSERT_TRUE(pManager->AddLayer(iLayer));
  // Objects the scene takes go to the default layer.
  Object* aObjects[5];
  for (Object*& p : aObjects) p = AddNew(Object::kTypeShape);
  for (Object* p : aObjects) EXPECT_EQ(pManager->GetObjectLayer(p), 0);
  ASSERT_TRUE(pManager->SetObjectLayer(aObjects[1], 1));
  ASSERT_TRUE(pManager->SetObjectLayer(aObjects[2], 1));
  ASSERT_TRUE(pManager->SetObjectLayer(aObjects[3], 2));
  // Setting the layer an object already has counts as success and must not list it a second time,
  // which the consistency check below would notice.
  EXPECT_TRUE(pManager->SetObjectLayer(aObjects[3], 2));
  EXPECT_FALSE(pManager->SetObjectLayer(nullptr, 1));
  EXPECT_EQ(pManager->GetLayerObjectCount(1), 2u);
  ExpectLayersMatchObjects();

  // Removing layer 1 while layer 2 is the default: its objects join the default, which becomes 1.
  pManager->SetDefaultLayer(2);
  // Layer 0 holds objects 0 and 4, layer 1 objects 1 and 2, layer 2 object 3. Objects 1 and 2 move
  // to layer 2, which then has three and slides down to index 1, so both the default index and the
  // layer number in those three objects must drop from 2 to 1.
  pManager->RemoveLayer(1);
  ASSERT_EQ(pManager->GetLayerCount(), 2);
  EXPECT_EQ(pManager->GetDefaultLayer(), 1);
  EXPECT_EQ(pManager->GetLayerObjectCount(1), 3u);
  EXPECT_EQ(pManager->GetObjectLayer(aObjects[1]), 1);
  ExpectLayersMatchObjects();
  pManager->RemoveLayer(1);  // the default stays
  EXPECT_EQ(pManager->GetLayerCount(), 2);

  // Swapping exchanges the indexes, so the objects' records have to change on both sides: object 0
  // goes from 0 to 1, object 3 from 1 to 0.
  pManager->SwapLayers(0, 1);
  EXPECT_EQ(pManager->GetObjectLayer(aObjects[0]), 1);
  EXPECT_EQ(pManager->GetObjectLayer(aObjects[3]), 0);
  ExpectLayersMatchObjects();

  // Objects that leave the scene leave their layer; runtime objects never get one.
  ASSERT_TRUE(pScene->RemoveObject(aObjects[4], true));
  ASSERT_TRUE(pManager->AddLayer(iLayer));
  ASSERT_TRUE(pManager->AddLayer(iLayer));
  // With the default at 3, the clearing further down has to bring the default back to 0 as well as
  // move the objects.
  pManager->SetDefaultLayer(3);
  Object* pRuntime = MakeObject(Object::kTypeShape, 0x80000005u);
  ASSERT_TRUE(pScene->AddObject(pRuntime));
  // This gives up the test's own reference; the scene's keeps the object alive for the query
  // below.
  pRuntime->Release();
  EXPECT_EQ(pManager->GetObjectLayer(pRuntime), ObjectEditionData::kNoLayer);
  ExpectLayersMatchObjects();

  pManager->RemoveAllLayers();
  ASSERT_EQ(pManager->GetLayerCount(), 1);
  EXPECT_EQ(pManager->GetDefaultLayer(), 0);
  // Four is objects 0 to 3: object 4 was destroyed and the runtime object has no layer to come
  // back from.
  EXPECT_EQ(pManager->GetLayerObjectCount(0), 4u);
  for (unsigned int i = 0; i < 4; ++i) EXPECT_EQ(pManager->GetObjectLayer(aObjects[i]), 0);
}

TEST_F(SceneEditionManagerTest, TheDisplayFilterShowsObjectsByKindAndDummiesByBitZero) {
  EXPECT_EQ(pManager->GetDisplayFilter(), 0x2207FFu);
  Object* pDummy = AddNew(0);
  Object* pLight = AddNew(Object::kTypeLight);
  // Both objects are made visible so that the filter alone decides in the table below.
  pDummy->SetVisible(true);
  pLight->SetVisible(true);
  struct Case {
    unsigned int iFilter;
    bool bDummy, bLight;
  };
  // The light answers to bit 3 (0x8) and the dummy to bit 0. 0x2 belongs to neither kind, so it
  // hides both just as 0 does.
  Case const aCases[] = {{0x1, true, false}, {0x8, false, true}, {0x9, true, true}, {0x2, false, false}, {0, false, false}};
  for (Case const& c : aCases) {
    pManager->SetDisplayFilter(c.iFilter);
    EXPECT_EQ(pManager->TestObjectVisibility(pDummy), c.bDummy) << c.iFilter;
    EXPECT_EQ(pManager->TestObjectVisibility(pLight), c.bLight) << c.iFilter;
  }
  // The table ends with filter 0, so adding 0x10 leaves exactly that bit, and removing the unset
  // 0x1 changes nothing.
  pManager->AddDisplayFilter(0x10);
  pManager->RemoveDisplayFilter(0x1);
  EXPECT_EQ(pManager->GetDisplayFilter(), 0x10u);
  // One shared bit is enough: 0x30 asks for two bits and only 0x10 is set.
  EXPECT_TRUE(pManager->TestDisplayFilter(0x30));

  // A hidden object, or one under a hidden group, is never shown.
  pManager->SetDisplayFilter(0x7FF);
  Object* pGroup = AddNew(Object::kTypeGroup);
  Object* pChild = AddNew(Object::kTypeLight);
  ASSERT_TRUE(pGroup->GetGroupAttributes()->AddSubObject(pChild));
  pGroup->SetVisible(true);
  pChild->SetVisible(true);
  EXPECT_TRUE(pManager->TestObjectVisibility(pChild));
  // The child's own flag stays true here; its answer changes only because the group above it is
  // hidden.
  pGroup->SetVisible(false);
  EXPECT_FALSE(pManager->TestObjectVisibility(pChild));
  pLight->SetVisible(false);
  EXPECT_FALSE(pManager->TestObjectVisibility(pLight));

  pManager->Clear();
  // Clear does not restore the filter the fixture starts with: 0x2607FF has the bit 0x40000 that
  // 0x2207FF lacks.
  EXPECT_EQ(pManager->GetDisplayFilter(), 0x2607FFu);
}

// Clear puts every tool, mode and filter back, drops every selection and lets go of the objects
// it held, and leaves one layer.
TEST_F(SceneEditionManagerTest, ClearPutsToolsModesAndFiltersBackAndEmptiesEverySelection) {
  Object* pSelected = AddNew(Object::kTypeLight);
  Object* pDeleted = AddNew(Object::kTypeLight);
  pManager->SetSelectionFilter(static_cast<SceneEditionManager::SelectionFilter>(3));
  pManager->SetGroupMode(SceneEditionManager::kGroupModeSingleObject);
  // Ignoring members does not stop the next toggle, because this light is in no group.
  pManager->SetSelectionMode(SceneEditionManager::kSelectionModeMembersIgnored);
  pManager->ToggleObjectSelection(pSelected);
  pManager->SetToolMode(SceneEditionManager::kToolModeTranslation);
  pManager->SetToolOption(SceneEditionManager::kToolOptionWorldAxes);
  pManager->SetToolDisabled(true);
  pManager->StartToolUsage();
  pManager->SetSelectionGrayed(true);
  pManager->SetTranslationToolAxisMode(SceneEditionManager::kTranslationAxisObject);
  pManager->SetTranslationToolSnapMode(static_cast<SceneEditionManager::TranslationToolSnapMode>(2));
  pManager->SetMeasureMode(static_cast<SceneEditionManager::MeasureMode>(1));
  pManager->SetTerrainChunkSelected(1, true, true);
  pManager->SetTerrainModifierSelected(2, true);
  pManager->SetTerrainVegetationLayerSelected(3, true);
  pManager->SetTerrainMaterialLayerSelected(4, true);
  pManager->SetTerrainRoadLayerSelected(5, true);
  pManager->SetTerrainRoadPointSelected(6, true);
  unsigned short iLayer = 0;
  ASSERT_TRUE(pManager->AddLayer(iLayer));
  pManager->BackupObjectSelection();
  // The copy buffer and the tool constraint below are checked to be filled before Clear, so that
  // finding them empty afterwards proves something.
  ASSERT_EQ(pManager->GetCopyBuffer().GetCount(), 1u);
  // The extra reference keeps the object alive through Clear so that its count can be read; a
  // count of 1 then means only the test still holds it.
  pDeleted->AddRef();
  ASSERT_TRUE(pManager->SetObjectAsToBeDeleted(pDeleted));
  ASSERT_TRUE(pManager->GetToolConstraint(0));

  pManager->Clear();
  EXPECT_FALSE(pManager->IsObjectSelected(pSelected));
  EXPECT_EQ(pManager->GetSelectedObjectCount(), 0u);
  for (unsigned int i = 0; i < 9; ++i) EXPECT_FALSE(pManager->GetToolConstraint(i)) << i;
  EXPECT_EQ(pManager->GetToolMode(), SceneEditionManager::kToolModeNone);
  EXPECT_EQ(pManager->GetToolOption(), SceneEditionManager::kToolOptionNone);
  EXPECT_EQ(pManager->GetToolSelectedAxis(), 0);
  EXPECT_FALSE(pManager->IsToolDisabled());
  EXPECT_FALSE(pManager->IsToolInUse());
  EXPECT_FALSE(pManager->IsSelectionGrayed());
  EXPECT_EQ(pManager->GetGroupMode(), SceneEditionManager::kGroupModeWholeHierarchy);
  EXPECT_EQ(pManager->GetSelectionMode(), SceneEditionManager::kSelectionModeRootOnClick);
  EXPECT_EQ(pManager->GetSelectionFilter(), SceneEditionManager::kSelectionFilterObjects);
  EXPECT_EQ(pManager->GetTranslationToolAxisMode(), SceneEditionManager::kTranslationAxisGlobal);
  EXPECT_EQ(pManager->GetTranslationToolSnapMode(), SceneEditionManager::kTranslationSnapNone);
  EXPECT_EQ(pManager->GetMeasureMode(), SceneEditionManager::kMeasureModeNone);
  EXPECT_EQ(pManager->GetPickedMeshSubset(), SceneEditionManager::kNone);
  EXPECT_EQ(pManager->GetPickedTerrainChunk(), SceneEditionManager::kNone);
  // The counts are unsigned, so a sum of 0 means that all six lists are empty.
  EXPECT_EQ(pManager->GetSelectedTerrainChunkCount() + pManager->GetSelectedTerrainModifierCount() +
                pManager->GetSelectedTerrainVegetationLayerCount() + pManager->GetSelectedTerrainMaterialLayerCount() +
                pManager->GetSelectedTerrainRoadLayerCount() + pManager->GetSelectedTerrainRoadPointCount(),
            0u);
  EXPECT_EQ(pManager->GetCopyBuffer().GetCount(), 0u);
  EXPECT_EQ(pManager->RestoreLastToBeDeletedObject(), nullptr);
  EXPECT_EQ(pDeleted->GetRefCount(), 1u) << "the list let go of its reference";
  pDeleted->Release();
  EXPECT_EQ(pManager->GetLayerCount(), 1);
  EXPECT_EQ(pManager->GetDisplayFilter(), 0x2607FFu);
}

// Field values a hand-made body carries, recognisable against the defaults.
std::string FieldsThroughVersion(unsigned char v, std::string const& sLayers) {
  // Byte 0 is the version, bytes 1 to 4 the selection filter and bytes 5 to 8 the display filter.
  // The lines below follow the order in the file, not the order of versions: the fields of version
  // 7 come before the layers of version 5, and moving a line would shift all that follows it.
  std::string s = U8(v) + U32(3) + U32(0x5);
  if (v >= 1) s += U32(7) + F32(2.5f);
  if (v >= 2) {
    s += F32(33.0f) + U32(0x11223344) + U8(1) + U16(77) + F32(0.25f) + F32(44.0f);
    // Among these bytes the 0 is read back as the quantizer being off and the 6 as its decimals.
    s += U8(1) + U8(9) + U8(8) + U8(7) + U8(0) + U8(6) + U8(1);
  }
  if (v >= 3) s += F32(0.75f);
  if (v >= 4) s += F32(0.125f);
  if (v >= 7) s += F32(0.5f) + F32(55.0f);
  if (v >= 5) s += sLayers;
  if (v >= 8) s += U8(0);
  return s;
}

TEST_F(SceneEditionManagerTest, EachVersionOfTheSectionReadsItsFieldsAndStopsWhereItEnds) {
  Object* pKnown = AddNew(Object::kTypeShape);
  // Default layer 1; layer 0 "Ground" holds the known object and an ID of no object.
  std::string const sLayers = U16(1) + U16(2) + Str("Ground") + U32(0x000000FFu) + U32(1) + U32(2) +
                              U32(pKnown->GetID()) + U32(999) + Str("Props") + U32(0x00FF00FFu) + U32(2) + U32(0);
  struct Case {
    unsigned char iVersion;
    unsigned int iGridCount;
    float fClip, fLightmapOffset, fAmount, fTerrainDistance;
    unsigned short iLayers;
    bool bBackface;
  };
  // A row differs from the one above only in what the newer versions add; the other columns keep
  // the manager's defaults, such as 20 grid cells and a clip distance of 10. The row for version 6
  // gains the two layers that version 5 brought in.
  Case const aCases[] = {
      {0, 20, 10.0f, 0.01f, 0.5f, 10.0f, 1, true},   {1, 7, 10.0f, 0.01f, 0.5f, 10.0f, 1, true},
      {2, 7, 33.0f, 0.01f, 0.5f, 10.0f, 1, true},    {3, 7, 33.0f, 0.75f, 0.5f, 10.0f, 1, true},
      {4, 7, 33.0f, 0.75f, 0.125f, 10.0f, 1, true},  {6, 7, 33.0f, 0.75f, 0.125f, 10.0f, 2, true},
      {7, 7, 33.0f, 0.75f, 0.125f, 55.0f, 2, true},  {8, 7, 33.0f, 0.75f, 0.125f, 55.0f, 2, false},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(int(c.iVersion));
    // Clearing gives each version fresh defaults, so a value read by the case before cannot pass
    // for one read now.
    pScene->Clear();
    pManager = pScene->GetEditionManager();
    pKnown = AddNew(Object::kTypeShape);
    // sLayers was built once, with the first object's ID. It fits the object made in this round
    // only because numbering starts again at 1 after Clear.
    ASSERT_EQ(pKnown->GetID(), 1u);
    LoadSection(FieldsThroughVersion(c.iVersion, sLayers));
    EXPECT_EQ(pManager->GetSelectionFilter(), 3u);
    // The body holds 0x5; loading adds the bit 0x200000 to whatever the file says.
    EXPECT_EQ(pManager->GetDisplayFilter(), 0x200005u);
    EXPECT_EQ(pManager->GetGridCellCount(), c.iGridCount);
    EXPECT_EQ(pManager->GetPrelightingClipDistance(), c.fClip);
    EXPECT_EQ(pManager->GetPrelightingLightmapSurfaceOffset(), c.fLightmapOffset);
    EXPECT_EQ(pManager->GetPrelightingAmbientOcclusionAmount(), c.fAmount);
    EXPECT_EQ(pManager->GetTerrainPrelightingAmbientOcclusionDistance(), c.fTerrainDistance);
    EXPECT_EQ(pManager->GetPrelightingUseBackfaceRayCasting(), c.bBackface);
    ASSERT_EQ(pManager->GetLayerCount(), c.iLayers);
    if (c.iVersion >= 2) {
      EXPECT_EQ(pManager->GetPrelightingSkylightColor().GetValue(), 0x11223344u);
      EXPECT_EQ(pManager->GetPrelightingAmbientOcclusionQuality(), 77);
      EXPECT_EQ(pManager->GetPrelightingLightmapQuantizerDecimals(), 6);
      EXPECT_FALSE(pManager->GetPrelightingLightmapUseQuantizer());
    }
    if (c.iLayers == 2) {
      EXPECT_EQ(pManager->GetDefaultLayer(), 1);
      EXPECT_EQ(pManager->GetLayerName(0), "Ground");
      // Read colours pass the lightness rule: black becomes (16, 16, 16).
      ExpectColor(pManager->GetLayerColor(0), {16, 16, 16, 255});
      // The flags word is 1 for Ground and 2 for Props: bit 0 hides, bit 1 freezes.
      EXPECT_TRUE(pManager->GetLayerHide(0));
      EXPECT_FALSE(pManager->GetLayerFreeze(0));
      EXPECT_TRUE(pManager->GetLayerFreeze(1));
      // Two IDs are listed, but 999 names no object and is dropped without disturbing the rest of
      // the record.
      ASSERT_EQ(pManager->GetLayerObjectCount(0), 1u);
      EXPECT_EQ(pManager->GetLayerObjectAt(0, 0), pKnown);
      EXPECT_EQ(pManager->GetLayerName(1), "Props");
    }
    ExpectLayersMatchObjects();
  }
}

TEST_F(SceneEditionManagerTest, DamagedSectionsLoadWhatTheyHoldAndNothingMore) {
  std::string const sHead = FieldsThroughVersion(8, "");
  // Dropping the last byte, the backface flag of version 8, leaves the body at the point where the
  // layers begin, so each case can append its own damaged layer data.
  std::string const sBody = sHead.substr(0, sHead.size() - 1);
  struct Case {
    char const* pWhat;
    std::string sBody;
    unsigned short iLayers;
  };
  // The counts and lengths are claims that the remaining bytes cannot meet, so the loader has to
  // stop at the end of the data. At least one layer is there afterwards in every case.
  std::vector<Case> const aCases = {
      {"cut inside the grid", U8(8) + U32(0) + U32(0) + U16(1), 1},
      {"a thousand layers claimed, none there", sBody + U16(0) + U16(1000), 1},
      {"a name longer than the section", sBody + U16(0) + U16(2) + U32(0x7FFFFFFF) + "ab", 1},
      {"a billion objects claimed", sBody + U16(0) + U16(2) + Str("A") + U32(0xFF808080u) + U32(0) + U32(1000000000) + U32(1), 1},
      {"the second record cut short", sBody + U16(0) + U16(3) + Str("A") + U32(0xFF808080u) + U32(0) + U32(0) + Str("B"), 2},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pWhat);
    pScene->Clear();
    pManager = pScene->GetEditionManager();
    LoadSection(c.sBody);
    EXPECT_EQ(pManager->GetLayerCount(), c.iLayers);
    // The first case stores a display filter of 0, so this bit comes from the loading and must be
    // set even when the section breaks off early.
    EXPECT_TRUE(pManager->TestDisplayFilter(0x200000));
  }
}

TEST_F(SceneEditionManagerTest, ASavedSceneKeepsItsEditionSectionByteForByte) {
  oTemp.MakeFolder("Scenes");
  Object* aObjects[4];
  for (Object*& p : aObjects) p = AddNew(Object::kTypeShape);
  unsigned short iLayer = 0;
  ASSERT_TRUE(pManager->AddLayer(iLayer));
  // Layer 0 lists object 3 before object 1, whose IDs come in the other order: a layer keeps its order.
  ASSERT_TRUE(pManager->SetObjectLayer(aObjects[1], 1));
  // Layer 0 starts as 0, 1, 2, 3. Sending object 1 away and back puts it at the end, and moving 0
  // and 2 out below leaves 3, 1.
  ASSERT_TRUE(pManager->SetObjectLayer(aObjects[1], 0));
  // The ID is kept as a number because the objects are looked up afresh after Reload.
  unsigned int const iFirstID = aObjects[3]->GetID();
  ASSERT_TRUE(pManager->SetLayerName(1, "Walls"));
  ASSERT_TRUE(pManager->SetLayerFreeze(1, true));
  ASSERT_TRUE(pManager->SetObjectLayer(aObjects[0], 1));
  ASSERT_TRUE(pManager->SetObjectLayer(aObjects[2], 1));
  pManager->SetDefaultLayer(1);
  pManager->SetGridCellCount(12);
  pManager->SetPrelightingUseBackfaceRayCasting(false);
  pManager->SetTerrainPrelightingAmbientOcclusionAmount(0.25f);
  ASSERT_TRUE(pScene->Save());
  // The second save writes to the same path, so the first result has to be read into memory now.
  std::string const sSaved = oTemp.Read("Scenes/Level.scn");

  ASSERT_TRUE(pScene->Reload());
  pManager = pScene->GetEditionManager();
  ASSERT_EQ(pManager->GetLayerCount(), 2);
  EXPECT_EQ(pManager->GetLayerName(1), "Walls");
  EXPECT_TRUE(pManager->GetLayerFreeze(1));
  EXPECT_EQ(pManager->GetLayerObjectCount(1), 2u);
  ASSERT_EQ(pManager->GetLayerObjectCount(0), 2u);
  EXPECT_EQ(pManager->GetLayerObjectAt(0, 0)->GetID(), iFirstID);
  EXPECT_EQ(pManager->GetDefaultLayer(), 1);
  EXPECT_EQ(pManager->GetGridCellCount(), 12u);
  EXPECT_FALSE(pManager->GetPrelightingUseBackfaceRayCasting());
  EXPECT_EQ(pManager->GetTerrainPrelightingAmbientOcclusionAmount(), 0.25f);
  ExpectLayersMatchObjects();
  ASSERT_TRUE(pScene->Save());
  // Equal bytes show that loading neither loses nor reorders anything the save writes, including
  // fields not checked one by one above.
  EXPECT_EQ(oTemp.Read("Scenes/Level.scn"), sSaved);
}

TEST_F(SceneEditionManagerTest, TheMeshFaceFilterIsSavedAsObjects) {
  // Offset 1 skips the version byte, so the four replaced bytes are the selection filter. The
  // ASSERT below shows that loading accepts 14 unchanged, so the 0 found after the round trip is
  // not the section reader's doing.
  LoadSection(FieldsThroughVersion(0, "").replace(1, 4, U32(14)));
  ASSERT_EQ(pManager->GetSelectionFilter(), 14u);
  oTemp.MakeFolder("Scenes");
  ASSERT_TRUE(pScene->Save());
  ASSERT_TRUE(pScene->Reload());
  EXPECT_EQ(pScene->GetEditionManager()->GetSelectionFilter(), 0u);
}

// This uses the plain scene fixture instead of the edition one. GetEditionManager returns null
// there, so code that runs in both modes has to test the pointer before using it.
class ScenePlayerModeTest : public SceneTesting::SceneTest {};

TEST_F(ScenePlayerModeTest, APlayersSceneHasNoEditionManager) { EXPECT_EQ(pScene->GetEditionManager(), nullptr); }

}  // namespace
}  // namespace Veldra::EngineCore
