// The editor's record of an object inside the object's record: what the editor makes, reads and
// writes of it in editor mode, what a copy keeps, and the player skipping it by its length.

#include <string>
#include <vector>

#include "EditionLevel/Object/ObjectEditionData.h"
#include "ObjectTesting.h"

namespace Veldra::EngineCore {
namespace {

using ObjectTesting::Bytes;

class ObjectEditionTest : public ObjectTesting::ObjectTest {
protected:
  ObjectEditionTest() { eMode = Kernel::kModeEditor; }

  // A dummy object's record of the current version whose edition section holds the body.
  static Bytes DummyRecord(Bytes const& oEditionBody) {
    Bytes b;
    b.Header(0, Object::kFileVersion).U32(5).U32(0).F32(100.0f).F32(100.0f).F32(125.0f).F32(0.5f).U32(0x1F0000);
    b.Vec(0.0f, 0.0f, 0.0f).F32(0.0f).F32(0.0f).F32(0.0f).F32(1.0f).Vec(1.0f, 1.0f, 1.0f).Vec(0.0f, 0.0f, 0.0f);
    b.Str("").Open().Raw(oEditionBody.a).Close();
    return b;
  }
};

struct Expected {
  unsigned int iFlags;
  char const* pName;
  std::vector<std::pair<int, int>> aLODs;
  bool bCustomLightmap;
  unsigned short iWidth, iHeight;
};

// Each version reads only the fields it holds; the others keep the values a new record has.
TEST_F(ObjectEditionTest, SectionsOfEveryVersionLoadWithTheDefaultsOfWhatTheyLack) {
  struct Case {
    char const* pWhat;
    Bytes oBody;
    Expected oExpected;
  };
  std::vector<Case> const aCases = {
      {"v1: state flags only", Bytes().U8(1).U32(0x5), {0x5, "Unknown", {}, false, 0, 0}},
      {"v2: and the name", Bytes().U8(2).U32(0x1).Str("Crate"), {0x1, "Crate", {}, false, 0, 0}},
      {"v3, shape v1: no LODs", Bytes().U8(3).U32(0).Str("Crate").U8(1), {0, "Crate", {}, false, 0, 0}},
      {"v3, shape v2: LODs, no lightmap size",
       Bytes().U8(3).U32(0).Str("Crate").U8(2).U8(2).U8(10).U8(20).U8(30).U8(40),
       {0, "Crate", {{10, 20}, {30, 40}}, false, 0, 0}},
      {"v3, shape v3: LODs and lightmap size",
       Bytes().U8(3).U32(0x4).Str("Crate").U8(3).U8(1).U8(50).U8(60).U32(1).U16(256).U16(128),
       {0x4, "Crate", {{50, 60}}, true, 256, 128}},
      {"v3, shape v3 cut after its LODs", Bytes().U8(3).U32(0).Str("Cut").U8(3).U8(1).U8(1).U8(2).U16(0),
       {0, "Cut", {{1, 2}}, false, 0, 0}},
      {"v3 claiming more LODs than it holds", Bytes().U8(3).U32(0).Str("Few").U8(3).U8(200).U8(7).U8(8),
       {0, "Few", {{7, 8}}, false, 0, 0}},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pWhat);
    Bytes const oRecord = DummyRecord(c.oBody);
    Object* pObject = LoadRecord(oRecord.a);
    ASSERT_NE(pObject, nullptr);
    EXPECT_EQ(iLastReadEnd, oRecord.a.size());
    ObjectEditionData const* pEdition = pObject->GetEditionData();
    ASSERT_NE(pEdition, nullptr);
    EXPECT_EQ(pEdition->GetFlags(), c.oExpected.iFlags);
    EXPECT_EQ(pEdition->GetName(), c.oExpected.pName);
    EXPECT_EQ(pEdition->GetAcceptFlags(), ObjectEditionData::kAcceptAllTransforms);
    EXPECT_EQ(pEdition->GetLayer(), ObjectEditionData::kNoLayer);
    ObjectShapeEditionData const* pShape = pEdition->GetShapeEditionData();
    ASSERT_EQ(pShape->GetLODCount(), c.oExpected.aLODs.size());
    for (unsigned int i = 0; i < pShape->GetLODCount(); ++i) {
      EXPECT_EQ(pShape->GetLODScreenSizeAt(i), c.oExpected.aLODs[i].first);
      EXPECT_EQ(pShape->GetLODFactorAt(i), c.oExpected.aLODs[i].second);
    }
    EXPECT_EQ(pShape->UseCustomLightmapTexCoords(), c.oExpected.bCustomLightmap);
    EXPECT_EQ(pShape->GetCustomLightmapWidth(), c.oExpected.iWidth);
    EXPECT_EQ(pShape->GetCustomLightmapHeight(), c.oExpected.iHeight);
    pObject->Release();
  }
}

// Loading a record into an object that has LODs already gives the record's LODs, not both.
TEST_F(ObjectEditionTest, ARecordReadIntoAnObjectReplacesItsLODs) {
  Bytes const oRecord = DummyRecord(Bytes().U8(3).U32(0).Str("One").U8(3).U8(1).U8(9).U8(9).U32(0).U16(0).U16(0));
  File oFile;
  ObjectTesting::Fill(oFile, oRecord.a);
  Object* pObject = Make();
  pObject->GetEditionData()->GetShapeEditionData()->SetLODCount(3);
  ASSERT_TRUE(pObject->Load(oFile));
  ASSERT_EQ(pObject->GetEditionData()->GetShapeEditionData()->GetLODCount(), 1u);
  EXPECT_EQ(pObject->GetEditionData()->GetShapeEditionData()->GetLODFactorAt(0), 9);
  pObject->Release();
}

// What the editor saves of a group and its named sub-objects loads and saves to the same bytes.
TEST_F(ObjectEditionTest, AGroupOfNamedObjectsSavedByTheEditorComesBackByteForByte) {
  Object* pFirst = Make(0, 2);
  pFirst->GetEditionData()->SetName("Left door");
  pFirst->GetEditionData()->SetImported(true);
  ObjectShapeEditionData* pShape = pFirst->GetEditionData()->GetShapeEditionData();
  pShape->SetLODCount(2);
  pShape->SetLODScreenSizeAt(1, 33);
  pShape->SetCustomLightmapTexCoords(true);
  pShape->SetCustomLightmapWidth(512);
  pShape->SetCustomLightmapHeight(64);
  Object* pSecond = Make(0, 3);
  pSecond->GetEditionData()->SetName("Right door");
  pSecond->GetEditionData()->SetSelected(true, true);
  Object* pGroup = Group({pFirst, pSecond});
  pGroup->SetID(1);
  pGroup->GetEditionData()->SetName("Doors");

  std::vector<std::uint8_t> const aSaved = SaveRecord(pGroup);
  Object* pLoaded = LoadRecord(aSaved);
  ASSERT_NE(pLoaded, nullptr);
  ASSERT_EQ(pLoaded->GetChildCount(), 2u);
  EXPECT_EQ(pLoaded->GetEditionData()->GetName(), "Doors");
  EXPECT_EQ(pLoaded->GetChildAt(0)->GetEditionData()->GetName(), "Left door");
  EXPECT_TRUE(pLoaded->GetChildAt(0)->GetEditionData()->IsImported());
  EXPECT_EQ(pLoaded->GetChildAt(0)->GetEditionData()->GetShapeEditionData()->GetLODScreenSizeAt(1), 33);
  EXPECT_EQ(pLoaded->GetChildAt(0)->GetEditionData()->GetShapeEditionData()->GetCustomLightmapWidth(), 512);
  EXPECT_EQ(pLoaded->GetChildAt(1)->GetEditionData()->GetName(), "Right door");
  EXPECT_TRUE(pLoaded->GetChildAt(1)->GetEditionData()->IsImplicitlySelected());
  EXPECT_EQ(SaveRecord(pLoaded), aSaved);
  pLoaded->Release();
  pGroup->Release();
}

// The factory's dump tells the editor's objects apart by the names given them.
TEST_F(ObjectEditionTest, TheFactoryDumpNamesEachObject) {
  Object* pLamp = Make(0, 2);
  pLamp->GetEditionData()->SetName("Lamp");
  Object* pDoor = Make(0, 3);
  pDoor->GetEditionData()->SetName("Door");
  pDoor->AddRef();
  KernelTesting::gMessages.clear();
  Factory().DumpContent();
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gMessages, "1:2 Objects :"), 1);
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gMessages, "1:    -> 'Lamp' (1)"), 1);
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gMessages, "1:    -> 'Door' (2)"), 1);
  pDoor->Release();
  pDoor->Release();
  pLamp->Release();
}

// A copy keeps the name, layer settings and shape data but is neither selected nor imported.
TEST_F(ObjectEditionTest, ACopyIsNeitherSelectedNorImported) {
  Object* pSource = Make(0, 2);
  ObjectEditionData* pEdition = pSource->GetEditionData();
  pEdition->SetName("Lamp");
  pEdition->SetSelected(true, true);
  pEdition->SetImported(true);
  pEdition->SetForceUniformScale(true);
  pEdition->GetShapeEditionData()->SetLODCount(2);
  Object* pCopy = Make(0, 3);
  pCopy->GetEditionData()->GetShapeEditionData()->SetLODCount(4);
  ASSERT_TRUE(pCopy->Copy(pSource, false));
  ObjectEditionData const* pCopied = pCopy->GetEditionData();
  EXPECT_EQ(pCopied->GetName(), "Lamp");
  EXPECT_FALSE(pCopied->IsSelected() || pCopied->IsImplicitlySelected() || pCopied->IsImported());
  EXPECT_TRUE(pCopied->ForceUniformScale());
  EXPECT_EQ(pCopied->GetShapeEditionData()->GetLODCount(), 2u);
  EXPECT_TRUE(pEdition->IsSelected() && pEdition->IsImported()) << "the source is left as it was";
  pCopy->Release();
  pSource->Release();
}

// The player makes no edition data: an editor's record is read past its edition section by the
// section's length, and the controllers behind it load.
TEST_F(ObjectEditionTest, ThePlayerSkipsTheSectionAndLoadsTheControllersBehindIt) {
  Object* pObject = Make(0, 8);
  pObject->GetEditionData()->SetName("A name long enough to be mistaken for something else");
  pObject->GetEditionData()->GetShapeEditionData()->SetLODCount(5);
  ASSERT_TRUE(pObject->CreateNAVController());
  ASSERT_TRUE(pObject->CreateDYNController());
  std::vector<std::uint8_t> const aSaved = SaveRecord(pObject);
  pObject->Release();

  oKernel.Shutdown();
  ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
  oKernel.SetWorkPath((oTemp.Root() + "/").c_str());
  Object* pLoaded = LoadRecord(aSaved);
  ASSERT_NE(pLoaded, nullptr);
  EXPECT_EQ(iLastReadEnd, aSaved.size());
  EXPECT_EQ(pLoaded->GetEditionData(), nullptr);
  EXPECT_EQ(pLoaded->GetID(), 8u);
  EXPECT_NE(pLoaded->GetNAVController(), nullptr);
  EXPECT_NE(pLoaded->GetDYNController(), nullptr);
  pLoaded->Release();
}

// The editor makes no stand-in for a model the pack lacks: the object is left without one.
TEST_F(ObjectEditionTest, AMissingModelLeavesTheObjectWithoutOne) {
  Bytes b;
  b.Header(0, Object::kFileVersion).U32(5).U32(0).F32(100.0f).F32(100.0f).F32(125.0f).F32(0.5f).U32(0x1F0000);
  b.Vec(0.0f, 0.0f, 0.0f).F32(0.0f).F32(0.0f).F32(0.0f).F32(1.0f).Vec(1.0f, 1.0f, 1.0f).Vec(0.0f, 0.0f, 0.0f);
  b.Str("Missing").EmptySection();
  Object* pLoaded = LoadRecord(b.a);
  ASSERT_NE(pLoaded, nullptr);
  EXPECT_EQ(pLoaded->GetModel(), nullptr);
  EXPECT_EQ(Models().GetObjectModelCount(), 0u);
  pLoaded->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
