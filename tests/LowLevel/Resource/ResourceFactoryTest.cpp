/*
 * Drives the resource factory with test resources that count their loads and destructions, over
 * files written to a temporary folder. A test writes the files it needs, asks for them by kind and
 * name, then compares what the factory finds with the reference counts, the counters and the exact
 * list of warnings. The counters and the warning list are shared state, so the loops that compare
 * warnings clear the list before each case. References taken by a test are given back by it,
 * except where another owner or the factory is meant to drop them.
 */
#include "LowLevel/Resource/ResourceFactory.h"

#include "TestKinds.h"

namespace Veldra::EngineCore {
namespace {

using ResourceTesting::gResourceWarnings;
using ResourceTesting::TestKind;

class ResourceFactoryTest : public ResourceTesting::ResourceTestBase {
protected:
  // The payload comes back as iPayload of the loaded resource, so distinct values show which file
  // was read: a copy of a mesh written with 5 must answer 5.
  void WriteMesh(char const* pName, unsigned int iPayload = 7) {
    WriteResourceFile(std::string("Resources/Meshes/") + pName + ".msh", "MSH", 8, iPayload);
  }
};

// The second request must answer from the table: the count goes from 1 to 2 while iLoads stays at
// 1, so the file is read once.
TEST_F(ResourceFactoryTest, TheSameResourceTwiceIsOneObjectWithTwoReferencesAndTheLastReleaseDestroysIt) {
  WriteMesh("Hero");
  TestKind* pFirst = Get(2, "Hero");
  ASSERT_NE(pFirst, nullptr);
  EXPECT_EQ(pFirst->GetRefCount(), 1u);
  TestKind* pSecond = Get(2, "Hero");
  EXPECT_EQ(pSecond, pFirst);
  EXPECT_EQ(pFirst->GetRefCount(), 2u);
  EXPECT_EQ(TestKind::iLoads, 1);

  pSecond->Release();
  EXPECT_EQ(TestKind::iDestroyed, 0);
  // A search adds no reference: the single Release after it still brings the count from 1 to 0 and
  // destroys the resource.
  EXPECT_EQ(oFactory->SearchResource(Resource::kTypeMesh, "Hero"), pFirst);
  pFirst->Release();
  EXPECT_EQ(TestKind::iDestroyed, 1);
  EXPECT_EQ(oFactory->SearchResource(Resource::kTypeMesh, "Hero"), nullptr);
}

// The object exists before its file is opened, so a failed load costs one destruction. If the
// failed object stayed registered, the second request would find it instead of trying the file
// again.
TEST_F(ResourceFactoryTest, AFailedLoadIsReportedAndForgottenSoTheNextRequestLoadsAgain) {
  EXPECT_EQ(Get(2, "Hero"), nullptr);
  EXPECT_TRUE(Warned("3:Cannot open resource file '" + oTemp.Root() + "/Resources/Meshes/Hero.msh' for load"));
  EXPECT_TRUE(Warned("3:Cannot load Resource 'Hero'"));
  EXPECT_EQ(TestKind::iDestroyed, 1);

  WriteMesh("Hero");
  TestKind* pHero = Get(2, "Hero");
  ASSERT_NE(pHero, nullptr);
  // The failed attempt counts as a load too: one without the file, one with it.
  EXPECT_EQ(TestKind::iLoads, 2);
  pHero->Release();
}

// An empty name, an absolute path and paths that climb out are refused alike. "Pack/../../Hero"
// goes down one folder and up two, so it ends outside the kind's folder although it does not start
// with dots.
TEST_F(ResourceFactoryTest, BadNamesAreRefusedBeforeAnythingIsCreated) {
  for (char const* pName : {"", "../Hero", "/tmp/Hero", "Pack/../../Hero"}) {
    gResourceWarnings.clear();
    EXPECT_EQ(Get(2, pName), nullptr) << pName;
    EXPECT_EQ(oFactory->CreatePersistantResource(Resource::kTypeMesh, pName), nullptr) << pName;
    // One warning from each of the two calls. The request adds no "Cannot load Resource" line
    // here, unlike a load that fails later.
    EXPECT_EQ(gResourceWarnings, (std::vector<std::string>{"3:Bad resource file name", "3:Bad resource file name"}))
        << pName;
  }
  EXPECT_EQ(TestKind::iLoads, 0);
  EXPECT_EQ(TestKind::iDestroyed, 0);
}

TEST_F(ResourceFactoryTest, AfterShutdownIsAnnouncedNewLoadsAreCancelledButRegisteredResourcesAreFound) {
  WriteMesh("Hero");
  WriteMesh("Rock");
  TestKind* pHero = Get(2, "Hero");
  ASSERT_NE(pHero, nullptr);
  // Set only after Hero is loaded, so that one resource is registered and the other is known by
  // its file alone.
  KernelSettings::SetWillShutdown(true);

  // Rock's file exists, so the null answer comes from the shutdown flag and not from a missing
  // file.
  EXPECT_EQ(Get(2, "Rock"), nullptr);
  EXPECT_EQ(gResourceWarnings, (std::vector<std::string>{"3:Cancelled resource loading because engine will shutdown",
                                                         "3:Cannot load Resource 'Rock'"}));
  EXPECT_EQ(Get(2, "Hero"), pHero);
  EXPECT_EQ(pHero->GetRefCount(), 2u);
  pHero->Release();
  pHero->Release();
}

// Two files share the name Hero, with payloads 1 and 2, so a lookup by name alone would hand back
// the mesh where the material was asked for.
TEST_F(ResourceFactoryTest, ALookupNeverAnswersAResourceOfAnotherKind) {
  WriteMesh("Hero", 1);
  WriteResourceFile("Resources/Materials/Hero.mat", "MAT", 8, 2);
  TestKind* pMesh = Get(2, "Hero");
  TestKind* pMaterial = Get(3, "Hero");
  ASSERT_NE(pMesh, nullptr);
  ASSERT_NE(pMaterial, nullptr);
  EXPECT_NE(static_cast<Resource*>(pMesh), static_cast<Resource*>(pMaterial));
  EXPECT_EQ(pMaterial->GetType(), Resource::kTypeMaterial);
  EXPECT_EQ(pMaterial->iPayload, 2u);

  // Temporary resources are found by name in their own kind's list only.
  TestKind* pTemporary = static_cast<TestKind*>(oFactory->CreateTemporaryResource(Resource::kTypeFont));
  ASSERT_NE(pTemporary, nullptr);
  EXPECT_STREQ(pTemporary->GetName().GetBuffer(), "Temporary resource");
  EXPECT_FALSE(pTemporary->IsPersistant());
  pTemporary->SetName("Ghost");
  EXPECT_EQ(oFactory->SearchResource(Resource::kTypeFont, "Ghost"), pTemporary);
  EXPECT_EQ(oFactory->SearchResource(Resource::kTypeMesh, "Ghost"), nullptr);
  // A kind outside the table must answer null rather than index past its end.
  EXPECT_EQ(oFactory->SearchResource(static_cast<Resource::Type>(99), "Ghost"), nullptr);

  pTemporary->Release();
  EXPECT_EQ(oFactory->SearchResource(Resource::kTypeFont, "Ghost"), nullptr);
  pMesh->Release();
  pMaterial->Release();
}

TEST_F(ResourceFactoryTest, PersistentCreationRegistersWithoutLoadingAndKeepsNamesUnique) {
  // Creation only registers the name: no file is read, so the resource is persistent but not
  // ready.
  Resource* pNew = oFactory->CreatePersistantResource(Resource::kTypeMesh, "Fresh");
  ASSERT_NE(pNew, nullptr);
  EXPECT_TRUE(pNew->IsPersistant());
  EXPECT_FALSE(pNew->IsReady());
  EXPECT_EQ(TestKind::iLoads, 0);
  EXPECT_EQ(oFactory->SearchResource(Resource::kTypeMesh, "Fresh"), pNew);

  EXPECT_EQ(oFactory->CreatePersistantResource(Resource::kTypeMesh, "Fresh"), nullptr);
  EXPECT_TRUE(Warned("3:Resource 'Fresh' already exists"));
  EXPECT_EQ(oFactory->SearchResource(Resource::kTypeMesh, "Fresh"), pNew);

  // The unregistered form names the resource but leaves the table alone.
  Resource* pLoose = oFactory->CreatePersistantResource(Resource::kTypeMesh, "Fresh", false);
  ASSERT_NE(pLoose, nullptr);
  // The loose resource has the same kind and name as the registered one. If its release removed
  // the table entry by name alone, pNew would be lost from the table while still alive.
  pLoose->Release();
  EXPECT_EQ(oFactory->SearchResource(Resource::kTypeMesh, "Fresh"), pNew);
  pNew->Release();
  EXPECT_EQ(oFactory->SearchResource(Resource::kTypeMesh, "Fresh"), nullptr);
}

TEST_F(ResourceFactoryTest, KindsWithoutACreationFunctionCannotBeCreated) {
  // Kind 2 gets a creator that fails, so the loop covers a failing creator as well as kinds that
  // have none.
  oFactory->RegisterResourceCreator(Resource::kTypeMesh, &ResourceTesting::FailToCreate);
  for (int iType : {0, 2, 5, 6, 7, 25, -1}) {
    gResourceWarnings.clear();
    EXPECT_EQ(oFactory->CreateTemporaryResource(static_cast<Resource::Type>(iType)), nullptr) << iType;
    EXPECT_EQ(gResourceWarnings, std::vector<std::string>{"0:Cannot allocate memory for a resource"}) << iType;
  }
  EXPECT_FALSE(oFactory->RegisterResourceCreator(static_cast<Resource::Type>(6), &ResourceTesting::CreateTestKind<6>));
  EXPECT_FALSE(oFactory->RegisterResourceCreator(static_cast<Resource::Type>(25), &ResourceTesting::CreateTestKind<25>));
  gResourceWarnings.clear();
  // Kind 0 has no file extension to look for, so the request stops before creation and the
  // allocation warning does not appear.
  EXPECT_EQ(Get(0, "Hero"), nullptr);
  EXPECT_EQ(gResourceWarnings, (std::vector<std::string>{"3:Could not load resource : unknown file extension",
                                                         "3:Cannot load Resource 'Hero'"}));
}

TEST_F(ResourceFactoryTest, PendingResourcesHoldAReferenceUntilTheyFinish) {
  EXPECT_EQ(oFactory->FlushPendingResources(), 0u);
  TestKind* pFirst = static_cast<TestKind*>(oFactory->CreateTemporaryResource(Resource::kTypeMesh));
  TestKind* pSecond = static_cast<TestKind*>(oFactory->CreateTemporaryResource(Resource::kTypeMesh));
  ASSERT_TRUE(pFirst && pSecond);
  pFirst->bFinished = false;
  pSecond->bFinished = false;
  oFactory->AddPendingResource(pFirst);
  oFactory->AddPendingResource(pSecond);
  // Adding the same resource again changes nothing: the list still counts 2, and pFirst has 2
  // references, the test's and the list's.
  oFactory->AddPendingResource(pFirst);
  EXPECT_EQ(oFactory->GetPendingResourceCount(), 2u);
  EXPECT_EQ(pFirst->GetRefCount(), 2u);

  // Their holders let go: the pending list keeps them alive.
  pFirst->Release();
  pSecond->Release();
  // The flush answers how many resources are still pending, not how many it let go.
  EXPECT_EQ(oFactory->FlushPendingResources(), 2u);
  EXPECT_EQ(TestKind::iDestroyed, 0);

  // Writing through pFirst is valid here only because the list still holds it. The next flush
  // drops that last reference, and the pointer must not be used afterwards.
  pFirst->bFinished = true;
  EXPECT_EQ(oFactory->FlushPendingResources(), 1u);
  EXPECT_EQ(TestKind::iDestroyed, 1);
  EXPECT_EQ(pSecond->GetRefCount(), 1u);

  // Removal gives back the list's reference even though the resource never finished, which
  // destroys it.
  oFactory->RemovePendingResource(pSecond);
  EXPECT_EQ(TestKind::iDestroyed, 2);
  EXPECT_EQ(oFactory->FlushPendingResources(), 0u);
}

TEST_F(ResourceFactoryTest, KindsFromExtensionsAndFileNames) {
  struct Case {
    char const* pText;
    bool bFileName;
    int iType;
    char const* pWarning;  // null: none
  };
  // Only the last extension of a file name counts, so "Hero.msh.bak" is of unknown kind 0, without
  // a warning because its form is valid. Upper case is accepted in a file name, but a bare "MSH"
  // answers 0.
  Case const aCases[] = {
      {"Hero.MSH", true, 2, nullptr},
      {"Hero.msh.bak", true, 0, nullptr},
      {".msh", true, 0, "3:Invalid file name ( '.msh' ) : format must be 'filename.ext'"},
      {"Hero", true, 0, "3:Invalid file name ( 'Hero' ) : format must be 'filename.ext'"},
      {"a.lub", true, 5, nullptr},
      {"MSH", false, 0, nullptr},
      {"mesh", false, 0, "3:Invalid file extension ( 'mesh' )"},
      {"etc", false, 1, nullptr},
      {"ske", false, 11, nullptr},
      {"aim", false, 8, nullptr},
      {"ogg", false, 16, nullptr},
      {"pmp", false, 24, nullptr},
  };
  for (Case const& c : aCases) {
    gResourceWarnings.clear();
    int iType = c.bFileName ? oFactory->GetResourceTypeFromFileName(c.pText)
                            : oFactory->GetResourceTypeFromExtension(c.pText);
    EXPECT_EQ(iType, c.iType) << c.pText;
    EXPECT_EQ(gResourceWarnings, c.pWarning ? std::vector<std::string>{c.pWarning} : std::vector<std::string>{})
        << c.pText;
  }
}

TEST_F(ResourceFactoryTest, FoldersExtensionsAndWhatEachKindCanDo) {
  EXPECT_STREQ(oFactory->GetRootDirectory().GetBuffer(), "Resources/");
  EXPECT_STREQ(oFactory->GetDirectory(6).GetBuffer(), "");
  EXPECT_STREQ(oFactory->GetDirectory(19).GetBuffer(), "HUD/");
  EXPECT_TRUE(gResourceWarnings.empty());
  EXPECT_STREQ(oFactory->GetDirectory(25).GetBuffer(), "Unknown/");
  EXPECT_STREQ(oFactory->GetExtension(0, 0).GetBuffer(), "xxx");
  // One warning each for folder 25 and for the extension of kind 0. Kind 6 has an empty folder and
  // stays silent.
  EXPECT_EQ(gResourceWarnings, (std::vector<std::string>{"0:Unknown resource type", "0:Unknown resource type"}));

  EXPECT_EQ(oFactory->GetExtensionCount(1), 6u);
  EXPECT_EQ(oFactory->GetExtensionCount(5), 2u);
  EXPECT_EQ(oFactory->GetExtensionCount(12), 1u);
  EXPECT_EQ(oFactory->GetExtensionCount(7), 0u);
  EXPECT_EQ(oFactory->GetExtensionCount(30), 0u);
  EXPECT_STREQ(oFactory->GetExtension(1, 5).GetBuffer(), "etc");
  EXPECT_STREQ(oFactory->GetExtension(5, 1).GetBuffer(), "lub");
  // Indices start at 0: kind 5 has two extensions, so 1 is the last and 2 is already past the end,
  // which answers an empty string.
  EXPECT_STREQ(oFactory->GetExtension(5, 2).GetBuffer(), "");
  EXPECT_STREQ(oFactory->GetExtension(5, 200).GetBuffer(), "");

  oFactory->SetDirectory(2, "Models/");
  // Kind 0 cannot be given a folder: it still answers "Unknown/" below.
  oFactory->SetDirectory(0, "Nowhere/");
  EXPECT_STREQ(oFactory->GetDirectory(2).GetBuffer(), "Models/");
  EXPECT_STREQ(oFactory->GetDirectory(0).GetBuffer(), "Unknown/");

  // Numbers outside the known kinds, such as 25 and 100, answer true as well.
  for (int iType : {2, 3, 4, 6, 7, 8, 10, 14, 17, 18, 19, 20, 21, 25, 100}) {
    EXPECT_TRUE(ResourceFactory::CanResourceTypeHaveReferences(iType)) << iType;
  }
  for (int iType : {0, 1, 5, 9, 11, 12, 13, 15, 16, 22, 23, 24}) {
    EXPECT_FALSE(ResourceFactory::CanResourceTypeHaveReferences(iType)) << iType;
  }
  for (int iType = 0; iType <= 25; ++iType) EXPECT_EQ(ResourceFactory::CanResourceTypeBeStreamed(iType), iType == 16);
}

TEST_F(ResourceFactoryTest, DuplicationCopiesTheFileUnderTheNewName) {
  WriteMesh("Hero", 5);
  EXPECT_EQ(oFactory->DuplicatePersistantResource(Resource::kTypeMesh, "Hero", "Hero"), nullptr);
  EXPECT_EQ(oFactory->DuplicatePersistantResource(Resource::kTypeMesh, "", ""), nullptr);
  EXPECT_FALSE(oTemp.Exists("Resources/Meshes/.msh"));

  TestKind* pCopy = static_cast<TestKind*>(oFactory->DuplicatePersistantResource(Resource::kTypeMesh, "Hero", "Villain"));
  ASSERT_NE(pCopy, nullptr);
  EXPECT_STREQ(pCopy->GetName().GetBuffer(), "Villain");
  EXPECT_EQ(pCopy->iPayload, 5u);
  EXPECT_EQ(oTemp.Read("Resources/Meshes/Villain.msh"), oTemp.Read("Resources/Meshes/Hero.msh"));
  pCopy->Release();

  EXPECT_EQ(oFactory->DuplicatePersistantResource(Resource::kTypeMesh, "Missing", "Other"), nullptr);
  EXPECT_EQ(oFactory->DuplicatePersistantResource(Resource::kTypeMesh, "Hero", "../Outside"), nullptr);
  // From Resources/Meshes/, "../Outside" would land here, so the absent file shows that nothing
  // was copied before the name was refused.
  EXPECT_FALSE(oTemp.Exists("Resources/Outside.msh"));
}

TEST_F(ResourceFactoryTest, CallbacksHearOfLoadsAndOfRegisteredResourcesGoing) {
  struct Heard {
    std::vector<std::string> aEvents;
  } oHeard;
  // The lambdas capture nothing, so they reach oHeard through the data pointer. It is a local, so
  // every resource that could report is released before the test ends.
  oFactory->SetResourceLoadedCallback(
      [](Resource::Type eType, String const& sName, void* pData) {
        static_cast<Heard*>(pData)->aEvents.push_back("loaded " + std::to_string(eType) + " " + sName.GetBuffer());
      },
      &oHeard);
  oFactory->SetResourceUnloadedCallback(
      [](Resource::Type eType, String const& sName, void* pData) {
        static_cast<Heard*>(pData)->aEvents.push_back("unloaded " + std::to_string(eType) + " " + sName.GetBuffer());
      },
      &oHeard);
  WriteMesh("Hero");
  TestKind* pHero = Get(2, "Hero");
  ASSERT_NE(pHero, nullptr);
  EXPECT_EQ(Get(2, "Missing"), nullptr);
  Resource* pTemporary = oFactory->CreateTemporaryResource(Resource::kTypeMesh);
  pTemporary->Release();
  pHero->Release();
  // The failed load and the temporary resource leave no event, neither on arrival nor on going.
  EXPECT_EQ(oHeard.aEvents, (std::vector<std::string>{"loaded 2 Hero", "unloaded 2 Hero"}));
}

TEST_F(ResourceFactoryTest, ReleasingEverythingReleasesEachRegisteredResourceOnceEvenWhenOneHoldsAnother) {
  WriteMesh("Hero");
  WriteResourceFile("Resources/Materials/Skin.mat", "MAT", 8);
  TestKind* pHero = Get(2, "Hero");
  TestKind* pSkin = Get(3, "Skin");
  ASSERT_TRUE(pHero && pSkin);
  // The mesh holds the only reference to its material.
  pHero->pHeld = pSkin;
  TestKind* pTemporary = static_cast<TestKind*>(oFactory->CreateTemporaryResource(Resource::kTypeFont));
  ASSERT_NE(pTemporary, nullptr);

  // Destroying Hero also destroys Skin, so the release must cope with entries that vanish while it
  // runs. The three destructions are Hero, Skin and the temporary font, each once.
  oFactory->ReleaseAllResources();
  EXPECT_EQ(TestKind::iDestroyed, 3);
  EXPECT_EQ(oFactory->SearchResource(Resource::kTypeMesh, "Hero"), nullptr);
  EXPECT_EQ(oFactory->SearchResource(Resource::kTypeMaterial, "Skin"), nullptr);
}

TEST_F(ResourceFactoryTest, ResourcesThatOutliveTheFactoryDoNotReachIt) {
  WriteMesh("Hero");
  TestKind* pHero = Get(2, "Hero");
  ASSERT_NE(pHero, nullptr);
  // The test's reference keeps Hero alive past the factory, so its last Release must cope with
  // there being no factory to unregister from.
  oFactory.reset();
  EXPECT_EQ(KernelSettings::GetResourceFactory(), nullptr);
  pHero->Release();
  EXPECT_EQ(TestKind::iDestroyed, 1);
}

TEST_F(ResourceFactoryTest, CopiesShareTheRegisteredResourcesWithoutCountingThem) {
  WriteMesh("Hero");
  TestKind* pHero = Get(2, "Hero");
  ASSERT_NE(pHero, nullptr);
  {
    ResourceFactory oCopy(*oFactory);
    EXPECT_EQ(oCopy.SearchResource(Resource::kTypeMesh, "Hero"), pHero);
    // The copy takes no reference of its own, so its end at the closing brace must not release
    // Hero, which the test still holds.
    EXPECT_EQ(pHero->GetRefCount(), 1u);
    EXPECT_EQ(oCopy.GetResourceCreator(Resource::kTypeMesh), oFactory->GetResourceCreator(Resource::kTypeMesh));
  }
  pHero->Release();
}

TEST_F(ResourceFactoryTest, TheDumpListsTemporaryThenPersistentResourcesOfEachKind) {
  std::vector<std::string> aMessages;
  // The message callback has no data pointer and the lambda cannot capture, so a static pointer
  // leads it to the local list.
  static std::vector<std::string>* pMessages;
  pMessages = &aMessages;
  Log::SetMessageCallback([](int iCategory, char const* pText) {
    pMessages->push_back(std::to_string(iCategory) + ":" + pText);
  });
  WriteMesh("Hero");
  TestKind* pHero = Get(2, "Hero");
  Resource* pTemporary = oFactory->CreateTemporaryResource(Resource::kTypeMesh);
  Resource* pFont = oFactory->CreateTemporaryResource(Resource::kTypeFont);
  static_cast<TestKind*>(pFont)->SetName("");
  oFactory->DumpContent();
  // Removed before aMessages goes out of scope, since later messages would otherwise be written
  // through a dangling pointer.
  Log::SetMessageCallback(nullptr);
  // The index runs on across kinds, and within kind 2 the temporary resource comes first although
  // Hero was created before it. An empty name is printed as 'Unknown'.
  EXPECT_EQ(aMessages, (std::vector<std::string>{
                           "1:==========================",
                           "1:Dumping Resource Factory :",
                           "1:==========================",
                           "1:    [000] 'Temporary resource' (type: T, cat: 2, ref: 1)",
                           "1:    [001] 'Hero' (type: P, cat: 2, ref: 1)",
                           "1:    [002] 'Unknown' (type: T, cat: 4, ref: 1)",
                           "1:==========================",
                       }));
  pHero->Release();
  pTemporary->Release();
  pFont->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
