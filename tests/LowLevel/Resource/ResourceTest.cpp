/*
 * Runs resource loading, saving, naming, copying and edition data against real files in a
 * temporary folder, with TestKind standing in for the engine's kinds. A test typically writes
 * bytes first, then either asks the fixture's factory for the resource by type and name or drives
 * a TestKind of its own, and compares the payload or the bytes on disk. Failures are checked
 * through gResourceWarnings, shared by the whole fixture and holding "category:text" strings, so a
 * test clears it before a step whose warnings must stand alone. Resources obtained through Get
 * carry a reference that the test releases.
 */
#include "LowLevel/Resource/Resource.h"

#include "EditionLevel/EditionData.h"
#include "LowLevel/Resource/ResourceFileHeader.h"
#include "TestKinds.h"

namespace Veldra::EngineCore {
namespace {

using ResourceTesting::TestKind;
using ResourceTesting::gResourceWarnings;

class ResourceTest : public ResourceTesting::ResourceTestBase {};

TEST_F(ResourceTest, NamesMapToTheKindFolderUnderTheWorkPathWithThePackInFront) {
  struct Case {
    int iType;
    char const* pName;
    char const* pFile;
  };
  // The last slash splits a name: "Pack/Sub/Stone" of type 3 gives the pack "Pack/Sub", then the
  // kind's folder, then "Stone.mat".
  Case const aCases[] = {
      {2, "Hero", "Resources/Meshes/Hero.msh"},
      {2, "Pack/Hero", "Pack/Resources/Meshes/Hero.msh"},
      {3, "Pack/Sub/Stone", "Pack/Sub/Resources/Materials/Stone.mat"},
      {4, "Title", "Resources/Fonts/Title.fnt"},
  };
  unsigned int iPayload = 100;
  for (Case const& c : aCases) {
    // The payload goes up before each write, so the files hold 101 to 104 and loading the wrong
    // one would show in the comparison below.
    WriteResourceFile(c.pFile, ResourceFileHeader::GetTag(c.iType), TestKind::kCurrentVersion, ++iPayload);
    TestKind* pKind = Get(c.iType, c.pName);
    ASSERT_NE(pKind, nullptr) << c.pName;
    EXPECT_EQ(pKind->iPayload, iPayload) << c.pName;
    EXPECT_TRUE(pKind->IsReady());
    EXPECT_TRUE(pKind->IsPersistant());
    pKind->Release();
  }
  EXPECT_TRUE(gResourceWarnings.empty());
}

TEST_F(ResourceTest, TheAlternativeWorkPathsCopyWinsAndItsAbsenceIsSilent) {
  // Three different payloads tell the copies apart: Hero must give 2, from the alternative path,
  // while Rock exists only under the work path and must give 3 by falling back without a warning.
  WriteResourceFile("work/Resources/Meshes/Hero.msh", "MSH", 8, 1);
  WriteResourceFile("work/Resources/Meshes/Rock.msh", "MSH", 8, 3);
  WriteResourceFile("alt/Resources/Meshes/Hero.msh", "MSH", 8, 2);
  KernelSettings::SetWorkPath((oTemp.Root() + "/work/").c_str());
  KernelSettings::SetAlternativeWorkPath((oTemp.Root() + "/alt/").c_str());
  TestKind* pHero = Get(2, "Hero");
  TestKind* pRock = Get(2, "Rock");
  ASSERT_NE(pHero, nullptr);
  ASSERT_NE(pRock, nullptr);
  EXPECT_EQ(pHero->iPayload, 2u);
  EXPECT_EQ(pRock->iPayload, 3u);
  EXPECT_TRUE(gResourceWarnings.empty());
  pHero->Release();
  pRock->Release();
}

TEST_F(ResourceTest, TheHeaderIsCheckedForTheKindsTagAndANewerVersionStillLoads) {
  WriteResourceFile("Resources/Meshes/Bad.msh", "XYZ", 8);
  WriteResourceFile("Resources/Meshes/Material.msh", "MAT", 8);
  WriteResourceFile("Resources/Meshes/Newer.msh", "MSH", 9, 42);

  EXPECT_EQ(Get(2, "Bad"), nullptr);
  // One failed load leaves two warnings, the header check's and then the one for the load as a
  // whole.
  EXPECT_TRUE(Warned("3:Trying to load corrupted resource file 'Bad'"));
  EXPECT_TRUE(Warned("3:Cannot load Resource 'Bad'"));

  // A material's file under a mesh's name is not a mesh.
  EXPECT_EQ(Get(2, "Material"), nullptr);
  EXPECT_TRUE(Warned("3:Trying to load corrupted resource file 'Material'"));

  // The tag alone: the missing version byte must not read as a version.
  oTemp.Write("Resources/Meshes/NoVersion.msh", std::string("\x03\0\0\0MSH", 7));
  // Those seven bytes are a four-byte length of 3 and the letters MSH; the version would have been
  // the eighth.
  EXPECT_EQ(Get(2, "NoVersion"), nullptr);
  EXPECT_TRUE(Warned("3:Trying to load corrupted resource file 'NoVersion'"));

  // Cleared so that the comparison with the whole list below proves the newer version gives
  // exactly one warning.
  gResourceWarnings.clear();
  TestKind* pNewer = Get(2, "Newer");
  ASSERT_NE(pNewer, nullptr);
  // The version kept is the file's 9, not the 8 that TestKind writes, so a loader can tell which
  // format it is reading.
  EXPECT_EQ(pNewer->iVersion, 9);
  EXPECT_EQ(pNewer->iPayload, 42u);
  EXPECT_EQ(gResourceWarnings,
            std::vector<std::string>{"3:Trying to load resource file 'Newer' which has been saved in a more recent format"});
  pNewer->Release();
}

TEST_F(ResourceTest, OpeningForLoadFailsOnEmptyNamesMissingAndEmptyFilesAndNamesThatLeaveTheFolder) {
  oTemp.Write("Resources/Meshes/Empty.msh", "");
  oTemp.Write("Secret.msh", "MSH");
  // This one lives on the stack, so it must not be released: dropping its last reference would
  // pass it to DeleteObject.
  TestKind oKind(Resource::kTypeMesh);
  File oFile;

  EXPECT_FALSE(oKind.OpenForLoad(oFile, true, nullptr));
  EXPECT_TRUE(Warned("3:Trying to load a resource file with an empty name"));

  gResourceWarnings.clear();
  oKind.SetName("Empty");
  EXPECT_FALSE(oKind.OpenForLoad(oFile, true, nullptr));
  EXPECT_TRUE(gResourceWarnings.empty()) << "an empty file fails without a message";
  EXPECT_FALSE(oFile.IsOpen());

  oKind.SetName("Missing");
  EXPECT_FALSE(oKind.OpenForLoad(oFile, true, nullptr));
  EXPECT_TRUE(Warned("3:Cannot open resource file '" + oTemp.Root() + "/Resources/Meshes/Missing.msh' for load"));

  // From Resources/Meshes, "../../Secret" reaches the Secret.msh written above. That file exists,
  // so the refusal has to come from the name itself, which the warning confirms.
  for (char const* pName : {"../../Secret", "/etc/passwd", "Pack/../../../Secret"}) {
    gResourceWarnings.clear();
    oKind.SetName(pName);
    EXPECT_FALSE(oKind.OpenForLoad(oFile, true, nullptr)) << pName;
    EXPECT_TRUE(Warned("3:Bad resource file name")) << pName;
  }

  // A given extension replaces the kind's.
  oTemp.Write("Resources/Meshes/Hero.bin", "x");
  oKind.SetName("Hero");
  // Only Hero.bin exists under this name, so success shows the given extension was used. Its
  // single byte is no header, and opening alone does not check for one.
  EXPECT_TRUE(oKind.OpenForLoad(oFile, true, "bin"));
  oFile.Close();
}

TEST_F(ResourceTest, SavingWritesTheHeaderUnderTheNameWithoutTheImportMarker) {
  oTemp.MakeFolder("Resources/Meshes");
  TestKind oKind(Resource::kTypeMesh);
  oKind.SetName("@@ImPOrT@@Rock");
  oKind.iPayload = 0x01020304;
  // A new resource lacks the flag that permits saving, so a complete name is not enough.
  EXPECT_FALSE(oKind.Save());
  EXPECT_TRUE(Warned("3:Trying to save a resource that cannot be saved"));

  oKind.SetFlag(Resource::kFlagCanBeSaved, true);
  ASSERT_TRUE(oKind.Save());
  // Twelve bytes: the tag's length in four, the tag in three, the version 8 in one, then the
  // payload with its lowest byte first, 0x01020304 becoming 04 03 02 01.
  EXPECT_EQ(oTemp.Read("Resources/Meshes/Rock.msh"), std::string("\3\0\0\0MSH\x08\x04\x03\x02\x01", 12));

  TestKind oEmpty(Resource::kTypeMesh);
  // With the flag set, the missing name is the one reason left to refuse.
  oEmpty.SetFlag(Resource::kFlagCanBeSaved, true);
  gResourceWarnings.clear();
  EXPECT_FALSE(oEmpty.Save());
  EXPECT_TRUE(Warned("3:Trying to save a resource with no file name"));
}

TEST_F(ResourceTest, NameHelpers) {
  struct Case {
    char const* pName;
    char const* pForSave;
    char const* pPackWithSlash;
    char const* pPackWithoutSlash;
  };
  // The pack is whatever stands before the last slash, and the flag passed to ExtractPackName
  // decides whether that slash is dropped. A name made of the marker alone leaves nothing to save
  // under.
  Case const aCases[] = {
      {"@@ImPOrT@@Rock", "Rock", "", ""},
      {"Rock", "Rock", "", ""},
      {"Pack/Sub/Hero", "Pack/Sub/Hero", "Pack/Sub/", "Pack/Sub"},
      {"@@ImPOrT@@", "", "", ""},
  };
  for (Case const& c : aCases) {
    TestKind oKind(Resource::kTypeMesh);
    oKind.SetName(c.pName);
    EXPECT_STREQ(oKind.GetNameForSave().GetBuffer(), c.pForSave) << c.pName;
    EXPECT_STREQ(oKind.ExtractPackName(false).GetBuffer(), c.pPackWithSlash) << c.pName;
    EXPECT_STREQ(oKind.ExtractPackName(true).GetBuffer(), c.pPackWithoutSlash) << c.pName;
  }
}

TEST_F(ResourceTest, BaseOperationsAndTheCount) {
  TestKind oKind(Resource::kTypeMesh);
  // The creator holds the first reference, which is why a new object starts at 1 rather than 0.
  EXPECT_EQ(oKind.GetRefCount(), 1u);
  oKind.AddRef();
  EXPECT_EQ(oKind.GetRefCount(), 2u);
  EXPECT_EQ(oKind.GetType(), Resource::kTypeMesh);
  EXPECT_TRUE(oKind.GetName().IsEmpty());
  EXPECT_FALSE(oKind.IsReady() || oKind.IsPersistant() || oKind.CanBeSaved() || oKind.HasBeenModified());
  oKind.SetModified(true);
  EXPECT_TRUE(oKind.HasBeenModified());
  Array<ResourceRef> aList;
  EXPECT_FALSE(oKind.SearchReferencedResources(Resource::kTypeAny, aList, false, true));
  EXPECT_TRUE(aList.IsEmpty());
  EXPECT_EQ(oKind.ComputeSystemMemoryUsed(), 32u);
  EXPECT_EQ(oKind.ComputeDeviceMemoryUsed(), 0u);
  EXPECT_EQ(oKind.GetEditionData(), nullptr) << "player mode keeps no edition data";
  EXPECT_EQ(Resource::GetFactory(), &*oFactory);
}

TEST_F(ResourceTest, EditionDataExistsOnlyInEditorModeAndLivesInTheEdfFileBesideTheResource) {
  oTemp.Write("Resources/Meshes/Hero.edf", "stale");
  {
    TestKind oPlayer(Resource::kTypeMesh);
    oPlayer.SetName("Hero");
    EXPECT_FALSE(oPlayer.LoadEditionData());
    EXPECT_FALSE(oPlayer.SaveEditionData());
    EXPECT_EQ(oTemp.Read("Resources/Meshes/Hero.edf"), "stale");
  }

  // The mode has to change before the object is built: the record is already there right after
  // construction. TearDown restores player mode for the next test.
  KernelSettings::SetMode(KernelSettings::kModeEditor);
  TestKind oEditor(Resource::kTypeMesh);
  oEditor.SetName("Hero");
  ASSERT_NE(oEditor.GetEditionData(), nullptr);
  EXPECT_TRUE(oEditor.SaveEditionData());
  EXPECT_FALSE(oTemp.Exists("Resources/Meshes/Hero.edf")) << "empty edition data removes the stale file";

  ASSERT_TRUE(oEditor.GetEditionData()->AddEntry("note"));
  ASSERT_TRUE(oEditor.GetEditionData()->SetEntryValueAsString("note", "keep the hat"));
  ASSERT_TRUE(oEditor.SaveEditionData());
  std::string sFile = oTemp.Read("Resources/Meshes/Hero.edf");
  // Same shape as a resource header: a length of 3, the tag EDF and one version byte.
  EXPECT_EQ(sFile.substr(0, 8), std::string("\3\0\0\0EDF\1", 8));

  TestKind oReader(Resource::kTypeMesh);
  oReader.SetName("Hero");
  // A separate object does the reading, so the note can only have come from the file.
  ASSERT_TRUE(oReader.LoadEditionData());
  String sNote;
  ASSERT_TRUE(oReader.GetEditionData()->GetEntryValueAsString("note", sNote));
  EXPECT_STREQ(sNote.GetBuffer(), "keep the hat");

  // A copy keeps a record of its own: both are freed once each (the allocator counters check it).
  TestKind oCopy(oEditor);
  ASSERT_NE(oCopy.GetEditionData(), nullptr);
  EXPECT_NE(oCopy.GetEditionData(), oEditor.GetEditionData());
  EXPECT_EQ(oCopy.GetEditionData()->GetEntryCount(), 1u);
}

TEST_F(ResourceTest, ACopyOfARegisteredResourceLeavesTheRegistrationToTheOriginal) {
  WriteResourceFile("Resources/Meshes/Hero.msh", "MSH", 8);
  TestKind* pHero = Get(2, "Hero");
  ASSERT_NE(pHero, nullptr);
  {
    TestKind oCopy(*pHero);
    // The copy takes over the persistent flag, yet its destruction at the end of this block must
    // not remove the original's entry from the factory.
    EXPECT_TRUE(oCopy.IsPersistant());
  }
  EXPECT_EQ(oFactory->SearchResource(Resource::kTypeMesh, "Hero"), pHero);
  pHero->Release();
  // One Release was enough to end the resource and its entry, so the searches hold no reference of
  // their own.
  EXPECT_EQ(oFactory->SearchResource(Resource::kTypeMesh, "Hero"), nullptr);
}

TEST_F(ResourceTest, AReferenceIsStoredAsItsTypeByteAndItsName) {
  ResourceRef oRef(5, "Hero_Function_run");
  {
    File oFile;
    oFile.OpenForSave(String(oTemp.Path("ref.bin").c_str()));
    oRef.Save(oFile);
    oFile.Close();
  }
  // One type byte, a four-byte length of 0x11 and 17 letters make 22 bytes.
  EXPECT_EQ(oTemp.Read("ref.bin"), std::string("\5\x11\0\0\0Hero_Function_run", 22));
  File oFile;
  ASSERT_TRUE(oFile.OpenForLoad(String(oTemp.Path("ref.bin").c_str())));
  ResourceRef oRead;
  oRead.Load(oFile);
  EXPECT_EQ(oRead, oRef);
  EXPECT_NE(oRead, ResourceRef(5, "hero_Function_run")) << "names compare case-sensitively";
  EXPECT_NE(oRead, ResourceRef(8, "Hero_Function_run"));
  EXPECT_EQ(ResourceRef().GetType(), 0);
  EXPECT_TRUE(ResourceRef().GetName().IsEmpty());
}

}  // namespace
}  // namespace Veldra::EngineCore
