/*
 * Exercises object models on their way from .mdo files into the model factory, through cloning and
 * updating, and back to disk. GroupRecord and ModelFile build file images byte by byte; a test
 * writes one under Models/ through oTemp and asks the factory for it by name, and ReadWhole shows
 * what a load or save left on disk. The factory's list and the models' reference counts link the
 * steps of a test: a model stays listed until its last reference is released, and only then does
 * the same name lead back to the file. ObjectModelEditorTest repeats loading in editor mode, where
 * files are treated differently.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HighLevel/Object/ObjectTesting.h"

namespace Veldra::EngineCore {
namespace {

using ObjectTesting::Bytes;
using ObjectTesting::ObjectTest;

// A version 42 record of a group numbered 9 holding one dummy that names the model given (none for
// an empty name).
Bytes GroupRecord(std::string const& sChildModel) {
  Bytes b;
  // Writes the part that the group and its child have in common and returns the builder, so that
  // each caller can chain its own ending.
  auto Head = [&b](unsigned int iType, unsigned int iID) -> Bytes& {
    return b.Header(iType, 42).U32(iID).U32(0).F32(1).F32(2).F32(3).F32(4).U32(0x1F0000).Vec(0, 0, 0)
        .F32(0).F32(0).F32(0).F32(1).Vec(1, 1, 1).Vec(0, 0, 0);
  };
  // The first section holds the child count and the second the child itself, hence the two Close
  // calls at the end, innermost first.
  Head(Object::kTypeGroup, 9).Str("").EmptySection().Open().U32(1).Open();
  Head(0, 10).Str(sChildModel).EmptySection();
  return b.Close().Close();
}

// A model file of the version, with the values 7 and 8 and the record given (an empty section when
// there is none).
std::string ModelFile(unsigned int iVersion, Bytes const& oRecord, char const* pTag = "MDO") {
  // Versions below 4 carry both the old name and the four floats, version 4 only the floats,
  // version 5 neither. The version byte sits at offset 11 in each of them: 4 length bytes and 3
  // letters of the tag, then a 4-byte number.
  Bytes b;
  b.Str(pTag).U32(0).U8(iVersion).U8(0).U16(0).U32(7).U32(8);
  if (iVersion < 4) b.Str("old name");
  if (iVersion < 5) b.F32(1).F32(2).F32(3).F32(4);
  b.Open().Raw(oRecord.a).Close();
  // Built from a byte range, not from a C string, as the image is full of zero bytes.
  return std::string(b.a.begin(), b.a.end());
}

// Binary mode keeps the bytes as they are for exact comparison. A file that can't be opened gives
// an empty string.
std::string ReadWhole(std::string const& sPath) {
  std::ifstream oIn(sPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(oIn), std::istreambuf_iterator<char>());
}

class ObjectModelTest : public ObjectTest {
protected:
  // Names the same place as oTemp.Write("Models/<name>.mdo"), so a test can read back the file it
  // wrote.
  std::string Path(char const* pName) const { return oTemp.Root() + "/Models/" + pName + ".mdo"; }
};

TEST_F(ObjectModelTest, ModelFilesOfEveryVersionLoadAndForeignOnesAreRefusedButListed) {
  // pWarning is read only when bLoads is false, so the loading cases leave it null.
  struct Case {
    char const* pWhat;
    std::string sFile;
    bool bLoads;
    char const* pWarning;
  };
  Case const aCases[] = {
      {"version 1: old name and floats", ModelFile(1, GroupRecord("")), true, nullptr},
      {"version 3: floats, no old name", ModelFile(3, GroupRecord("")), true, nullptr},
      {"version 4: floats", ModelFile(4, GroupRecord("")), true, nullptr},
      {"version 5: neither", ModelFile(5, GroupRecord("")), true, nullptr},
      {"version 0", ModelFile(0, GroupRecord("")), false,
       "3:Trying to load a model with an unknown file version number"},
      {"foreign tag", ModelFile(5, GroupRecord(""), "MDX"), false, "3:Trying to load a model file with a bad magic number"},
      {"a tag cut short", std::string("\2\0\0\0MD", 6), false, "3:Trying to load a model file with a bad magic number"},
  };
  // c has to be a reference into aCases: the case's index, and with it the file name, comes from
  // its address.
  for (Case const& c : aCases) {
    // Warnings pile up across cases; clearing them lets the checks below count this case's alone.
    KernelTesting::gWarnings.clear();
    // A file of its own each time: the file layer may keep what it read under a name.
    std::string const sName = "Tree" + std::to_string(&c - aCases);
    oTemp.Write("Models/" + sName + ".mdo", c.sFile);
    ObjectModel* pModel = Models().GetObjectModel(String(sName.c_str()));
    // A refused file still answers the named model, listed, with the dummy default object.
    ASSERT_NE(pModel, nullptr) << c.pWhat;
    EXPECT_STREQ(pModel->GetName().GetBuffer(), sName.c_str()) << c.pWhat;
    // Holds in every round only because the round before released both of its references.
    EXPECT_EQ(Models().GetObjectModelCount(), 1u) << c.pWhat;
    Object* pDefault = pModel->GetDefaultObject();
    ASSERT_NE(pDefault, nullptr) << c.pWhat;
    // The record numbers its group 9, yet a default object has number 0.
    EXPECT_EQ(pDefault->GetID(), 0u) << c.pWhat;
    EXPECT_EQ(pDefault->GetModel(), pModel) << c.pWhat;
    if (c.bLoads) {
      EXPECT_TRUE(KernelTesting::gWarnings.empty()) << c.pWhat;
      EXPECT_EQ(pModel->GetValueA(), 7u) << c.pWhat;
      EXPECT_EQ(pModel->GetValueB(), 8u) << c.pWhat;
      EXPECT_EQ(pDefault->GetChildCount(), 1u) << c.pWhat;
    } else {
      // The total and the matching count are both 1, so the expected warning is the only one.
      EXPECT_EQ(KernelTesting::gWarnings.size(), 1u) << c.pWhat;
      EXPECT_EQ(Warnings(c.pWarning), 1) << c.pWhat;
      EXPECT_EQ(pDefault->GetChildCount(), 0u) << c.pWhat;
    }
    // A second request shares the model.
    ObjectModel* pAgain = Models().GetObjectModel(String(sName.c_str()));
    EXPECT_EQ(pAgain, pModel);
    // Each GetObjectModel call hands out a reference of its own, so two calls need two releases.
    EXPECT_EQ(pModel->GetRefCount(), 2u);
    pAgain->Release();
    pModel->Release();
    EXPECT_EQ(Models().GetObjectModelCount(), 0u);
  }
  // Unlike a refused file, an empty name gets no model at all.
  EXPECT_EQ(Models().GetObjectModel(String("")), nullptr);
}

TEST_F(ObjectModelTest, AModelThatHoldsItselfIsMendedOnLoad) {
  // The child in the file names "Tree", the very model being loaded.
  oTemp.Write("Models/Tree.mdo", ModelFile(5, GroupRecord("Tree")));
  ObjectModel* pModel = Models().GetObjectModel(String("Tree"));
  ASSERT_NE(pModel, nullptr);
  EXPECT_EQ(Warnings("3:Model 'Tree' had an integrity problem (looping references): fixed."), 1);
  ASSERT_EQ(pModel->GetDefaultObject()->GetChildCount(), 1u);
  // The mending cuts the link but keeps the child, so the group still has one.
  EXPECT_EQ(pModel->GetDefaultObject()->GetChildAt(0)->GetModel(), nullptr);
  // Only the test's reference is left. One held by the model's own child would keep the model
  // listed after the release below.
  EXPECT_EQ(pModel->GetRefCount(), 1u);
  EXPECT_TRUE(pModel->CheckIntegrity(false));
  pModel->Release();
  EXPECT_EQ(Models().GetObjectModelCount(), 0u);
}

TEST_F(ObjectModelTest, AnEmptySectionLeavesTheDummyDefaultObject) {
  // An empty record makes ModelFile write a section with nothing in it.
  oTemp.Write("Models/Void.mdo", ModelFile(5, Bytes()));
  ObjectModel* pModel = Models().GetObjectModel(String("Void"));
  ASSERT_NE(pModel, nullptr);
  ASSERT_NE(pModel->GetDefaultObject(), nullptr);
  EXPECT_EQ(pModel->GetDefaultObject()->GetType(), 0u);
  pModel->Release();
}

TEST_F(ObjectModelTest, AModelSavedToDiskLoadsTheSame) {
  // No oTemp.Write has run in this test, so the folder is made by hand.
  std::filesystem::create_directories(oTemp.Root() + "/Models");
  ObjectModel* pModel = Models().CreateObjectModel(Object::kTypeGroup);
  pModel->SetName("Lamp");
  Object* pChild = Make(0, 4);
  pChild->GetTransform().SetTranslation(Vector3(0.0f, 3.0f, 0.0f), Transform::kSpaceParent);
  ASSERT_TRUE(pModel->GetDefaultObject()->GetGroupAttributes()->AddSubObject(pChild, false));
  // The group holds the child from here on; the test gives up only its own reference.
  pChild->Release();
  ASSERT_TRUE(pModel->SaveToDisk());
  std::string const sSaved = ReadWhole(Path("Lamp"));
  // The explicit length of 7 is needed because the literal has zero bytes after its first
  // character.
  EXPECT_EQ(sSaved.substr(0, 7), std::string("\3\0\0\0MDO", 7));
  EXPECT_EQ(static_cast<unsigned char>(sSaved[11]), ObjectModel::kFileVersion);
  // The last reference must go before the next request, or the factory would share the listed
  // model and nothing would be read from disk.
  pModel->Release();
  ObjectModel* pLoaded = Models().GetObjectModel(String("Lamp"));
  ASSERT_NE(pLoaded, nullptr);
  ASSERT_EQ(pLoaded->GetDefaultObject()->GetChildCount(), 1u);
  EXPECT_TRUE(pLoaded->GetDefaultObject()->GetChildAt(0)->GetTransform().GetTranslation(Transform::kSpaceParent) ==
              Vector3(0.0f, 3.0f, 0.0f));
  // The default object is saved without its model, and linked again afterwards.
  EXPECT_TRUE(pLoaded->SaveToDisk());
  // Loading and saving again must give the same file byte for byte.
  EXPECT_EQ(ReadWhole(Path("Lamp")), sSaved);
  EXPECT_EQ(pLoaded->GetDefaultObject()->GetModel(), pLoaded);
  pLoaded->Release();
  // Names from outside cannot climb out of the models folder.
  EXPECT_EQ(Models().GetObjectModel(String("../Lamp")), nullptr);
  EXPECT_EQ(Warnings("3:Bad object model name ( '../Lamp' )"), 1);
}

// A clone has the source's values, name and objects of its own; updating a model from a placed
// object keeps the object's make-up and drops its place, turn, temporariness and number.
TEST_F(ObjectModelTest, AClonedModelOwnsCopiesAndAnUpdateDropsThePlacement) {
  oTemp.Write("Models/Tree.mdo", ModelFile(5, GroupRecord("")));
  ObjectModel* pSource = Models().GetObjectModel(String("Tree"));
  ASSERT_NE(pSource, nullptr);
  ObjectModel* pClone = Models().CloneObjectModel(pSource);
  ASSERT_NE(pClone, nullptr);
  EXPECT_NE(pClone, pSource);
  // Both models are called "Tree" and both are listed, so a name may occur twice in the factory.
  EXPECT_EQ(Models().GetObjectModelCount(), 2u);
  EXPECT_TRUE(pClone->IsReady());
  EXPECT_STREQ(pClone->GetName().GetBuffer(), "Tree");
  EXPECT_EQ(pClone->GetValueA(), 7u);
  EXPECT_EQ(pClone->GetValueB(), 8u);
  Object* pDefault = pClone->GetDefaultObject();
  ASSERT_NE(pDefault, nullptr);
  EXPECT_NE(pDefault, pSource->GetDefaultObject());
  EXPECT_EQ(pDefault->GetModel(), pClone);
  ASSERT_EQ(pDefault->GetChildCount(), 1u);
  EXPECT_NE(pDefault->GetChildAt(0), pSource->GetDefaultObject()->GetChildAt(0));
  // The clone keeps no reference to its source.
  EXPECT_EQ(pSource->GetRefCount(), 1u);

  // Two children here against one in the file, so the count below shows whose make-up the model
  // has.
  Object* pPlaced = Group({Make(0, 0), Make(0, 0)});
  pPlaced->SetID(12);
  pPlaced->SetTemporary(true);
  pPlaced->GetTransform().SetTranslation(Vector3(3.0f, 4.0f, 5.0f), Transform::kSpaceParent);
  pPlaced->GetTransform().SetRotation(Quaternion().SetAxisAngle(Vector3(0.0f, 1.0f, 0.0f), 0.5f),
                                      Transform::kSpaceParent);
  pPlaced->GetTransform().SetScale(Vector3(2.0f));
  ASSERT_TRUE(pClone->UpdateDefaultObject(pPlaced));
  // Fetched again, so that the checks don't depend on the update keeping the same object.
  pDefault = pClone->GetDefaultObject();
  EXPECT_EQ(pDefault->GetChildCount(), 2u);
  EXPECT_TRUE(pDefault->GetTransform().GetTranslation(Transform::kSpaceParent) == Vector3(0.0f));
  Quaternion const q = pDefault->GetTransform().GetRotation(Transform::kSpaceGlobal);
  EXPECT_TRUE(q.IsEqualTo(Quaternion(0.0f, 0.0f, 0.0f, 1.0f), 1e-6f));
  EXPECT_TRUE(pDefault->GetTransform().GetScale() == Vector3(2.0f)) << "the scale is the model's";
  EXPECT_FALSE(pDefault->IsTemporary());
  EXPECT_EQ(pDefault->GetID(), 0u);
  pPlaced->Release();
  pClone->Release();
  pSource->Release();
  EXPECT_EQ(Models().GetObjectModelCount(), 0u);
}

TEST_F(ObjectModelTest, TheDumpListsEachModelWithItsReferencesAndUnknownForNoName) {
  ObjectModel* pNamed = Models().CreateObjectModel(0);
  pNamed->SetName("Lamp");
  // Raises the count to 2 for the dump to show, and is the reason for the second release of pNamed
  // at the end.
  pNamed->AddRef();
  ObjectModel* pUnnamed = Models().CreateObjectModel(0);
  // Drops whatever was logged so far, as the whole list is compared below.
  KernelTesting::gMessages.clear();
  Models().DumpContent();
  std::string const sLine = "0:==============================";
  EXPECT_EQ(KernelTesting::gMessages, (std::vector<std::string>{sLine, "0:Dumping Object Model Factory :", sLine,
                                                                 "0:    -> 'Lamp' (2)", "0:    -> 'Unknown' (1)", sLine}));
  pUnnamed->Release();
  pNamed->Release();
  pNamed->Release();
  EXPECT_EQ(Models().GetObjectModelCount(), 0u);
}

TEST_F(ObjectModelTest, APlayerDoesNotRewriteOldModelFiles) {
  std::string const sOld = ModelFile(2, GroupRecord(""));
  oTemp.Write("Models/Old.mdo", sOld);
  ObjectModel* pModel = Models().GetObjectModel(String("Old"));
  ASSERT_NE(pModel, nullptr);
  // Version 2 is older than the current one, so a rewrite on load would change the bytes.
  EXPECT_EQ(ReadWhole(Path("Old")), sOld);
  pModel->Release();
}

class ObjectModelEditorTest : public ObjectModelTest {
protected:
  // Set in the constructor, which gtest runs before SetUp.
  ObjectModelEditorTest() { eMode = Kernel::kModeEditor; }
};

// The editor keeps no stand-in for a model it cannot find: an object naming a model whose file is
// refused must still be linked to it, or saving the object drops the name.
TEST_F(ObjectModelEditorTest, AnObjectNamingARefusedModelKeepsTheNameThroughASave) {
  // Version 0 is refused on load, though the file exists.
  oTemp.Write("Models/Broken.mdo", ModelFile(0, GroupRecord("")));
  Object* pGroup = LoadRecord(GroupRecord("Broken").a);
  ASSERT_NE(pGroup, nullptr);
  ASSERT_EQ(pGroup->GetChildCount(), 1u);
  ObjectModel* pModel = pGroup->GetChildAt(0)->GetModel();
  ASSERT_NE(pModel, nullptr);
  EXPECT_STREQ(pModel->GetName().GetBuffer(), "Broken");
  std::vector<std::uint8_t> const aSaved = SaveRecord(pGroup);
  std::string const sSaved(aSaved.begin(), aSaved.end());
  // The name is looked for with its length in front: 4 length bytes and 6 letters make the 10
  // given.
  EXPECT_NE(sSaved.find(std::string("\6\0\0\0Broken", 10)), std::string::npos);
  // GetModel handed out no reference to release, so freeing the group and its child is enough to
  // empty the factory.
  pGroup->Release();
  EXPECT_EQ(Models().GetObjectModelCount(), 0u);
}

TEST_F(ObjectModelEditorTest, TheEditorRewritesOldModelFilesAtTheCurrentVersion) {
  oTemp.Write("Models/Old.mdo", ModelFile(2, GroupRecord("")));
  ObjectModel* pModel = Models().GetObjectModel(String("Old"));
  ASSERT_NE(pModel, nullptr);
  // Nothing here calls SaveToDisk: the load alone has to bring the file up to date.
  std::string const sNow = ReadWhole(Path("Old"));
  // Guards the read of the version byte at offset 11, as a missing file would read as empty.
  ASSERT_GT(sNow.size(), 11u);
  EXPECT_EQ(static_cast<unsigned char>(sNow[11]), ObjectModel::kFileVersion);
  pModel->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
