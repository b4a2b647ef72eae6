// The scene's objects: IDs, the objects the scene makes, removal with tags and sub-objects, the
// fast-access sets and the iterator, tags and players.

#include <gtest/gtest.h>

#include <set>

#include "EditionLevel/Object/ObjectEditionData.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Scene/SceneObjectIterator.h"
#include "HighLevel/Scene/SceneSectorManager.h"
#include "HighLevel/Scene/SceneTesting.h"

using namespace Veldra::EngineCore;

namespace {

// Ownership differs between the two helpers the tests call. An object from AddNew is held by the
// scene alone, so its count is 1 and it may be gone once removed. One from MakeObject comes with a
// reference the test must release, even after the scene has taken the object in.
class SceneObjectsTest : public SceneTesting::SceneTest {
protected:
  // Gathers what a filtered walk meets. The set drops order and repeats, so a test that depends on
  // either drives the iterator itself.
  std::set<Object*> Walk(unsigned int iFilter) {
    std::set<Object*> aFound;
    SceneObjectIterator oIterator(pScene);
    for (Object* p = oIterator.GetFirstObject(iFilter); p; p = oIterator.GetNextObject()) aFound.insert(p);
    return aFound;
  }
};

TEST_F(SceneObjectsTest, IDsComeFromTheCounterUnlessRestoredAndZeroIsRefused) {
  Object* pFirst = AddNew(Object::kTypeShape);
  Object* pSecond = AddNew(0);
  EXPECT_EQ(pFirst->GetID(), 1u);
  EXPECT_EQ(pSecond->GetID(), 2u);

  // The second argument gives the object its ID before the add. With the runtime flag set,
  // AddObject keeps that ID instead of drawing 3 from the counter.
  Object* pRuntime = MakeObject(0, Object::kRuntimeIDFlag | 7);
  EXPECT_TRUE(pScene->AddObject(pRuntime)) << "runtime IDs are kept";
  EXPECT_EQ(pScene->GetObjectWithID(Object::kRuntimeIDFlag | 7), pRuntime);

  Object* pZero = MakeObject(0);
  EXPECT_FALSE(pScene->RestoreObject(pZero));
  EXPECT_EQ(Warnings("0:Skipping object with invalid ID"), 1);
  // ID 2 already belongs to pSecond. The warning total below is still 1, and that one came from
  // the zero ID.
  Object* pTaken = MakeObject(0, 2);
  EXPECT_FALSE(pScene->RestoreObject(pTaken));
  EXPECT_EQ(KernelTesting::gWarnings.size(), 1u) << "a taken ID fails without a word";
  EXPECT_EQ(pScene->GetObjectCount(), 3u);
  // The two refused objects were never taken by the scene, so these references are the test's to
  // give back, just as for the accepted one.
  for (Object* p : {pRuntime, pZero, pTaken}) p->Release();
}

// A creation whose add fails must not hand back an object nobody holds.
TEST_F(SceneObjectsTest, CreateObjectAnswersNullAndKeepsNothingWhenTheAddFails) {
  // Restoring an object under ID 1 does not move the counter, so the next creation draws 1 as well
  // and collides.
  Object* pRestored = MakeObject(0, 1);
  ASSERT_TRUE(pScene->RestoreObject(pRestored));
  pRestored->Release();
  unsigned int const iPooled = oKernel.GetObjectFactory()->GetObjectCount();
  EXPECT_EQ(pScene->CreateObject(Object::kTypeCamera), nullptr) << "the counter's ID 1 is taken";
  EXPECT_EQ(oKernel.GetObjectFactory()->GetObjectCount(), iPooled) << "the new object went back";
  // The failed creation has used up ID 1. If it had not, this call would meet the same taken ID
  // and fail too.
  Object* pMade = pScene->CreateObject(Object::kTypeCamera);
  ASSERT_NE(pMade, nullptr);
  EXPECT_EQ(pMade->GetRefCount(), 1u) << "the scene holds the only reference";
  // The cast picks the overload that copies an object; a null source gives null and adds nothing.
  // The final count of 3 is therefore the restored object, the camera and its copy.
  EXPECT_EQ(pScene->CreateObject(static_cast<Object const*>(nullptr)), nullptr);
  Object* pCopy = pScene->CreateObject(static_cast<Object const*>(pMade));
  ASSERT_NE(pCopy, nullptr);
  EXPECT_EQ(pCopy->GetType(), Object::kTypeCamera);
  EXPECT_EQ(pScene->GetObjectCount(), 3u);
}

TEST_F(SceneObjectsTest, TheIteratorWalksKindSetsAndTheTableByFilter) {
  Object* pCamera = AddNew(Object::kTypeCamera);
  Object* pShape = AddNew(Object::kTypeShape);
  Object* pDummy = AddNew(0);
  Object* pLight = AddNew(Object::kTypeLight);
  Object* pLitShape = AddNew(Object::kTypeShape | Object::kTypeLight);
  // A zero filter finds just the objects without a kind, while kTypeAll below also includes them,
  // hence 5.
  EXPECT_EQ(Walk(0), (std::set<Object*>{pDummy}));
  // Sharing one bit with the filter is enough: the plain camera and the plain shape both match,
  // and the shape that is also a light is returned once more when lights alone are asked for.
  EXPECT_EQ(Walk(0x11), (std::set<Object*>{pCamera, pShape, pLitShape}));
  EXPECT_EQ(Walk(Object::kTypeLight), (std::set<Object*>{pLight, pLitShape}));
  EXPECT_EQ(Walk(Object::kTypeAll).size(), 5u);
  EXPECT_TRUE(Walk(Object::kTypeSensor).empty());

  // The table is walked in ID order and meets objects added behind the walk.
  SceneObjectIterator oIterator(pScene);
  EXPECT_EQ(oIterator.GetFirstObject(Object::kTypeAll), pCamera);
  Object* pLate = AddNew(0);
  // Starts at 1 because GetFirstObject has already returned the camera. Four older objects and the
  // late one follow, which makes 6.
  unsigned int iCount = 1;
  Object* pLast = nullptr;
  for (Object* p = oIterator.GetNextObject(); p; p = oIterator.GetNextObject()) ++iCount, pLast = p;
  EXPECT_EQ(iCount, 6u);
  EXPECT_EQ(pLast, pLate);

  // Removal takes an object out of its sets.
  ASSERT_TRUE(pScene->RemoveObject(pLitShape, true));
  EXPECT_EQ(Walk(Object::kTypeLight), (std::set<Object*>{pLight}));
}

TEST_F(SceneObjectsTest, ControllerSetsFollowTheObjectsFlags) {
  Object* pThinker = MakeObject(Object::kTypeShape);
  // The controller exists before the add, so the scene has to file the object by what it already
  // carries. The changes further down test the other route, with the object already in the scene.
  ASSERT_TRUE(pThinker->CreateAIController());
  ASSERT_TRUE(pScene->AddObject(pThinker));
  pThinker->Release();
  // A shape without a controller: if the controller walk returned plain shapes, GetNextObject
  // would not answer null. It is also the one shape left at the end of the test.
  AddNew(Object::kTypeShape);
  SceneObjectIterator oIterator(pScene);
  EXPECT_EQ(oIterator.GetFirstObjectWithAIController(Object::kTypeAll), pThinker);
  EXPECT_EQ(oIterator.GetNextObject(), nullptr);
  EXPECT_EQ(oIterator.GetFirstObjectWithAIController(Object::kTypeCamera), nullptr) << "the filter still applies";
  EXPECT_EQ(oIterator.GetFirstObjectWithDYNController(Object::kTypeAll), nullptr);

  // Kinds and controllers made or destroyed while the object is in the scene move it between sets.
  ASSERT_TRUE(pThinker->CreateDYNController());
  EXPECT_EQ(oIterator.GetFirstObjectWithDYNController(Object::kTypeAll), pThinker);
  pThinker->DestroyAIController();
  EXPECT_EQ(oIterator.GetFirstObjectWithAIController(Object::kTypeAll), nullptr);
  pThinker->CreateAttributes(Object::kTypeLight);
  EXPECT_EQ(Walk(Object::kTypeLight), (std::set<Object*>{pThinker}));
  pThinker->DestroyAttributes(Object::kTypeShape);
  EXPECT_EQ(Walk(Object::kTypeShape).size(), 1u);
}

// Removing an object must let go of every tag that names it, not only the first.
TEST_F(SceneObjectsTest, TwoTagsFindTheObjectAndRemovalDropsBoth) {
  Object* pDoor = AddNew(Object::kTypeShape);
  Object* pKey = AddNew(Object::kTypeShape);
  ASSERT_TRUE(pScene->AddObjectTag("door", pDoor->GetID()));
  ASSERT_TRUE(pScene->AddObjectTag("exit", pDoor->GetID()));
  // Repeating a tag for its own object succeeds but takes no further reference, so the count below
  // is 3 and not 4.
  EXPECT_TRUE(pScene->AddObjectTag("door", pDoor->GetID())) << "the same object again";
  EXPECT_FALSE(pScene->AddObjectTag("door", pKey->GetID()));
  EXPECT_EQ(Warnings("1:Tag 'door' already in use"), 1);
  EXPECT_FALSE(pScene->AddObjectTag("ghost", 99));
  EXPECT_EQ(pScene->GetTaggedObject("door"), pDoor);
  EXPECT_EQ(pScene->GetTaggedObject("exit"), pDoor);
  ASSERT_NE(pScene->GetObjectTag(pDoor), nullptr);
  EXPECT_TRUE(*pScene->GetObjectTag(pDoor) == "door") << "the first tag";
  EXPECT_EQ(pScene->GetObjectTag(pKey), nullptr);
  EXPECT_EQ(pDoor->GetRefCount(), 3u) << "the table and one per tag";

  // Keeps the object alive past its removal so that it can still be inspected. The count goes from
  // 4 to 1 as the table and both tags let go.
  pDoor->AddRef();
  ASSERT_TRUE(pScene->RemoveObject(pDoor, true));
  EXPECT_EQ(pScene->GetTaggedObject("exit"), nullptr);
  EXPECT_EQ(pScene->GetTaggedObject("door"), nullptr);
  EXPECT_EQ(pScene->GetTaggedObjectCount(), 0u);
  EXPECT_EQ(pDoor->GetRefCount(), 1u) << "only the test's own reference is left";
  EXPECT_EQ(pDoor->GetScene(), nullptr);
  pDoor->Release();

  ASSERT_TRUE(pScene->AddObjectTag("key", pKey->GetID()));
  pScene->RemoveObjectTag("key");
  EXPECT_EQ(pKey->GetRefCount(), 1u);
}

TEST_F(SceneObjectsTest, RemovingAGroupKeepsOrTakesItsSubObjects) {
  for (bool bWithSubObjects : {false, true}) {
    Object* pGroup = MakeObject(Object::kTypeGroup);
    Object* pChild = MakeObject(Object::kTypeShape);
    // The child is attached while the group is outside the scene, so only adding the group can
    // bring it in.
    ASSERT_TRUE(pGroup->GetGroupAttributes()->AddSubObject(pChild));
    ASSERT_TRUE(pScene->AddObject(pGroup));
    EXPECT_EQ(pChild->GetScene(), pScene) << "sub-objects come with their group";
    EXPECT_TRUE(pScene->RemoveObject(pGroup, bWithSubObjects));
    EXPECT_EQ(pChild->GetScene(), bWithSubObjects ? nullptr : pScene);
    // Without its sub-objects the group is emptied and the child stays in the scene. With them the
    // child leaves but remains attached to the group.
    EXPECT_EQ(pGroup->GetChildCount(), bWithSubObjects ? 1u : 0u);
    EXPECT_FALSE(pScene->RemoveObject(pGroup, true));
    pChild->Release();
    pGroup->Release();
    // Takes out the child that the first round leaves behind and restarts the counter, so the
    // second group also gets ID 1 and both rounds give the same warning text.
    pScene->RemoveAllObjects();
  }
  EXPECT_EQ(Warnings("0:Trying to remove an object which is not in the scene (ID:1)"), 2);
}

// Every object leaves, the active camera with them; the counter starts again at 1.
TEST_F(SceneObjectsTest, RemovingAllObjectsLetsTheActiveCameraGo) {
  Object* pCamera = AddNew(Object::kTypeCamera);
  AddNew(Object::kTypeShape);
  pScene->SetActiveCamera(pCamera);
  pCamera->AddRef();
  EXPECT_TRUE(pScene->RemoveAllObjects());
  EXPECT_EQ(pScene->GetObjectCount(), 0u);
  EXPECT_EQ(pScene->GetActiveCamera(), nullptr);
  EXPECT_EQ(pCamera->GetScene(), nullptr);
  EXPECT_EQ(pCamera->GetRefCount(), 1u) << "only the test's own reference is left";
  pCamera->Release();
  EXPECT_EQ(AddNew(0)->GetID(), 1u);
}

TEST_F(SceneObjectsTest, TemporaryObjectsLeaveAndPlayersAreKeptInOrder) {
  Object* pKept = AddNew(Object::kTypeShape);
  Object* pUsers = AddNew(Object::kTypeCamera);
  // Two things make an object temporary here: this flag, or a runtime ID as on the next object,
  // which has no flag set.
  pUsers->SetFlags(Object::kFlagTemporary);
  Object* pRuntime = MakeObject(0, Object::kRuntimeIDFlag | 1);
  ASSERT_TRUE(pScene->AddObject(pRuntime));
  pRuntime->Release();
  EXPECT_TRUE(pScene->RemoveAllTemporaryObjects());
  EXPECT_EQ(pScene->GetObjectCount(), 1u);
  EXPECT_EQ(pScene->GetObjectAt(0), pKept);

  pScene->AddPlayer(5);
  pScene->AddPlayer(2);
  // A repeated player is ignored and the list is kept sorted: adding 5, 2, 5 leaves 2, 5.
  pScene->AddPlayer(5);
  EXPECT_EQ(pScene->GetPlayerCount(), 2u);
  EXPECT_EQ(pScene->GetPlayerIDAt(0), 2u);
  EXPECT_TRUE(pScene->ContainsPlayer(5));
  pScene->RemovePlayer(5);
  EXPECT_FALSE(pScene->ContainsPlayer(5));
  pScene->Clear();
  EXPECT_EQ(pScene->GetPlayerCount(), 0u);
  EXPECT_EQ(pScene->GetObjectCount(), 0u);
}

TEST_F(SceneObjectsTest, IntegrityMendsAnObjectThatChangedItsIDWhenAsked) {
  Object* pObject = AddNew(0);
  // Changes the ID behind the scene's back: the table still files the object under 1. The check
  // with false only reports this; with true it writes the table's 1 back into the object.
  pObject->SetID(40);
  EXPECT_FALSE(pScene->CheckIntegrity(false));
  EXPECT_EQ(Warnings("3:Found bad object SceneID, problem not corrected"), 1);
  EXPECT_TRUE(pScene->CheckIntegrity(true));
  EXPECT_EQ(pObject->GetID(), 1u);
  EXPECT_TRUE(pScene->CheckIntegrity(false));
}

// Sectors that come after the objects (as a scene file's do) leave the objects' sectors behind:
// Reinit finds them again from each box, and none for a box the root does not hold.
TEST_F(SceneObjectsTest, ReinitFindsEachObjectsSectorAgain) {
  for (Vector3 const& v : {Vector3(0.0f), Vector3(63.0f, 7.0f, 63.0f)}) {
    Object* p = AddNew(Object::kTypeShape);
    p->GetTransform().SetTranslation(v, Transform::kSpaceParent);
    // Sectors are worked out from bounding boxes, so each box must follow its new translation
    // before Sectorize runs.
    p->Update(true);
  }
  // Dummies: the sectors are cut around the shapes only.
  Object* pInside = AddNew(0);
  Object* pOutside = AddNew(0);
  pInside->GetTransform().SetTranslation(Vector3(1.0f), Transform::kSpaceParent);
  pOutside->GetTransform().SetTranslation(Vector3(500.0f, 0.0f, 0.0f), Transform::kSpaceParent);
  for (Object* p : {pInside, pOutside}) p->Update(true);
  SceneSectorManager& oSectors = *pScene->GetSectorManager();
  ASSERT_TRUE(oSectors.Sectorize());
  unsigned int const iDeep = oSectors.RecursivelyFindBestSector(0, pInside->GetBoundingBox());
  // Sector 0 is the value written just below. If the best sector were 0 too, the test would pass
  // even if Reinit did nothing.
  ASSERT_NE(iDeep, 0u);
  pInside->SetSector(0);
  pOutside->SetSector(0);
  pScene->Reinit();
  EXPECT_EQ(pInside->GetSector(), iDeep);
  EXPECT_EQ(pOutside->GetSector(), SceneSectorManager::kNone);
  EXPECT_EQ(Messages("3:Reinitializing scene 'Level'"), 1);
  EXPECT_EQ(Messages("0:Scene 'Level' reinitialized"), 1);
}

}  // namespace

namespace {

TEST_F(SceneObjectsTest, UpdatingAllObjectsBringsTheirPlacesAndBoxesUpToDate) {
  Object* pGroup = AddNew(Object::kTypeGroup);
  Object* pChild = MakeObject(Object::kTypeGroup);
  ASSERT_TRUE(pGroup->GetGroupAttributes()->AddSubObject(pChild, false));
  pChild->Release();
  Object* pLone = AddNew(Object::kTypeGroup);
  // Both start up to date, so it is the moves below that leave work for UpdateAllObjects.
  pGroup->Update(true);
  pLone->Update(true);
  pGroup->GetTransform().SetTranslation(Vector3(5.0f, 0.0f, 0.0f), Transform::kSpaceParent);
  pChild->GetTransform().SetTranslation(Vector3(0.0f, 2.0f, 0.0f), Transform::kSpaceParent);
  pLone->GetTransform().SetTranslation(Vector3(0.0f, 0.0f, -3.0f), Transform::kSpaceParent);
  pScene->UpdateAllObjects();
  // A group's box is its children's: the group's sphere sits on its child.
  struct {
    Object* pObject;
    // The expected global place. The child moved by (0, 2, 0) within a group at (5, 0, 0), so it
    // ends at (5, 2, 0).
    Vector3 oPlace;
    // Expected height of the sphere's centre. For the group it is 2 although the group itself sits
    // at height 0.
    float fSphereY;
  } const aCases[] = {{pGroup, Vector3(5.0f, 0.0f, 0.0f), 2.0f},
                      {pChild, Vector3(5.0f, 2.0f, 0.0f), 2.0f},
                      {pLone, Vector3(0.0f, 0.0f, -3.0f), 0.0f}};
  for (auto const& oCase : aCases) {
    Vector3 const p = oCase.pObject->GetTransform().GetTranslation(Transform::kSpaceGlobal);
    EXPECT_NEAR(p.x, oCase.oPlace.x, 1e-5f);
    EXPECT_NEAR(p.y, oCase.oPlace.y, 1e-5f);
    EXPECT_NEAR(p.z, oCase.oPlace.z, 1e-5f);
    EXPECT_TRUE(oCase.pObject->IsUpToDate(false));
    EXPECT_NEAR(oCase.pObject->GetBoundingSphere().GetCenter().y, oCase.fSphereY, 1e-5f);
  }
}

}  // namespace

class SceneObjectsEditorTest : public SceneObjectsTest {
protected:
  // gtest constructs the fixture before it calls SetUp, so the mode is already chosen when SetUp
  // runs.
  SceneObjectsEditorTest() { eMode = Kernel::kModeEditor; }
};

TEST_F(SceneObjectsEditorTest, ImportedObjectsLeaveWithTheirSubObjects) {
  Object* pKept = AddNew(Object::kTypeShape);
  Object* pImported = AddNew(Object::kTypeGroup);
  Object* pChild = AddNew(0);
  ASSERT_TRUE(pImported->GetGroupAttributes()->AddSubObject(pChild));
  // An imported sub-object goes with its group, not on its own.
  pChild->GetEditionData()->SetImported(true);
  // Parent and child are both marked, so the removal must cope with a child that its group has
  // already taken along. Of three objects only the unmarked shape remains.
  pImported->GetEditionData()->SetImported(true);
  EXPECT_TRUE(pScene->RemoveAllImportedObjects());
  EXPECT_EQ(pScene->GetObjectCount(), 1u);
  EXPECT_EQ(pScene->GetObjectAt(0), pKept);
}
