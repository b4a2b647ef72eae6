// The objects a game makes while it runs: their IDs, their destruction at once or at the end of the
// frame, the look-up that AI values use, and the merge of a group of shapes into one mesh.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "HighLevel/AI/AIController.h"
#include "HighLevel/AI/AIInstance.h"
#include "HighLevel/AI/AIRuntimeTesting.h"
#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Game/GameTesting.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {
namespace {

constexpr char kNotRuntime[] = "1:Trying to create a runtime object without the ID runtime flag... ignored";
constexpr char kInUse[] = "1:Could not create a runtime object : ID already in use...";
constexpr char kNotRuntimeDelete[] = "1:Trying to delete a non-runtime object... ignored";

class GameRuntimeObjectsTest : public GameTesting::GameTest {
protected:
  Object* Create(unsigned int iID) { return pGame->CreateRuntimeObject(nullptr, iID); }
};

TEST_F(GameRuntimeObjectsTest, RuntimeIDsComeInOrderAndSceneIDsAreRefused) {
  Object* pFirst = Create(Game::kAutomaticRuntimeObjectID);
  Object* pSecond = Create(Game::kAutomaticRuntimeObjectID);
  ASSERT_NE(pFirst, nullptr);
  ASSERT_NE(pSecond, nullptr);
  EXPECT_EQ(pFirst->GetID(), 0x80000008u);
  EXPECT_EQ(pSecond->GetID(), 0x80000009u);
  EXPECT_EQ(pFirst->GetRefCount(), 1u);  // the game's only

  EXPECT_NE(Create(0x80000100), nullptr);
  EXPECT_EQ(pGame->GetNextRuntimeObjectID(), 0x80000101u);
  EXPECT_NE(Create(0x80000050), nullptr);  // below the next ID: the next ID stays
  EXPECT_EQ(Create(Game::kAutomaticRuntimeObjectID)->GetID(), 0x80000101u);

  EXPECT_EQ(Create(0x80000050), nullptr);
  EXPECT_EQ(Warnings(kInUse), 1);
  EXPECT_EQ(Create(42), nullptr);
  EXPECT_EQ(Warnings(kNotRuntime), 1);
  EXPECT_EQ(pGame->GetRuntimeObjectCount(), 5u);
  EXPECT_EQ(oKernel.GetObjectFactory()->GetObjectCount(), 5u);  // refused objects are gone
  EXPECT_EQ(pGame->GetRuntimeObjectAt(0), pFirst);
  EXPECT_EQ(pGame->GetRuntimeObjectAt(5), nullptr);

  pGame->DestroyAllRuntimeObjects();
  EXPECT_EQ(pGame->GetRuntimeObjectCount(), 0u);
  EXPECT_EQ(pGame->GetNextRuntimeObjectID(), Game::kFirstRuntimeObjectID);
  EXPECT_EQ(oKernel.GetObjectFactory()->GetObjectCount(), 0u);
}

TEST_F(GameRuntimeObjectsTest, TheTopOfTheRangeNeverWrapsToSceneIDs) {
  ASSERT_NE(Create(0xFFFFFFFE), nullptr);
  EXPECT_EQ(pGame->GetNextRuntimeObjectID(), 0xFFFFFFFFu);
  Object* pLast = Create(Game::kAutomaticRuntimeObjectID);
  ASSERT_NE(pLast, nullptr);
  EXPECT_EQ(pLast->GetID(), 0xFFFFFFFFu);
  EXPECT_EQ(pGame->GetNextRuntimeObjectID(), 0xFFFFFFFFu);
  // The range is used up: the next one is refused rather than numbered as a scene object.
  EXPECT_EQ(Create(Game::kAutomaticRuntimeObjectID), nullptr);
  EXPECT_EQ(Warnings(kInUse), 1);
  EXPECT_EQ(Create(0xFFFFFFFF), nullptr);
  EXPECT_EQ(pGame->GetNextRuntimeObjectID(), 0xFFFFFFFFu);
  EXPECT_EQ(pGame->GetRuntimeObjectCount(), 2u);
}

TEST_F(GameRuntimeObjectsTest, AnObjectMadeFromAModelCopiesItsDefaultObject) {
  ObjectModel* pModel = MakeObjectModel("Lamp", Object::kTypeCamera);
  Object* pLamp = pGame->CreateRuntimeObject(pModel, Game::kAutomaticRuntimeObjectID);
  ASSERT_NE(pLamp, nullptr);
  EXPECT_EQ(pLamp->GetType(), unsigned(Object::kTypeCamera));
  EXPECT_EQ(pLamp->GetModel(), pModel);
  EXPECT_EQ(pModel->GetRefCount(), 2u);
  pGame->DestroyRuntimeObject(pLamp->GetID(), false, true);
  EXPECT_EQ(pModel->GetRefCount(), 1u);
  pModel->Release();
  EXPECT_EQ(oKernel.GetObjectModelFactory()->GetObjectModelCount(), 0u);
}

TEST_F(GameRuntimeObjectsTest, DeferredDestructionKeepsTheObjectUntilTheEndOfTheFrame) {
  Scene* pHall = ReferenceScene("Hall");
  Object* pCrate = Create(Game::kAutomaticRuntimeObjectID);
  unsigned int iID = pCrate->GetID();
  ASSERT_TRUE(pHall->RestoreObject(pCrate));

  EXPECT_TRUE(pGame->DestroyRuntimeObject(iID, true, true));
  EXPECT_EQ(pGame->GetObjectA(iID, 0), pCrate);
  EXPECT_EQ(pHall->GetObjectWithID(iID), pCrate);
  EXPECT_TRUE(pCrate->IsToBeDeleted());
  EXPECT_EQ(pGame->GetObjectsToDestroy().GetCount(), 1u);
  EXPECT_TRUE(pGame->DestroyRuntimeObject(iID, true, true));  // queued twice, destroyed once

  pGame->RunOneFrame();
  EXPECT_EQ(pGame->GetObjectA(iID, 0), nullptr);
  EXPECT_EQ(pHall->GetObjectWithID(iID), nullptr);
  EXPECT_EQ(pGame->GetObjectsToDestroy().GetCount(), 0u);
  EXPECT_EQ(oKernel.GetObjectFactory()->GetObjectCount(), 0u);

  // An ID that is not in the table: at once false, deferred true; a scene ID: refused.
  EXPECT_FALSE(pGame->DestroyRuntimeObject(0x80000123, false, true));
  EXPECT_TRUE(pGame->DestroyRuntimeObject(0x80000123, true, true));
  EXPECT_TRUE(pGame->GetObjectsToDestroy().IsEmpty());
  EXPECT_FALSE(pGame->DestroyRuntimeObject(12, false, true));
  EXPECT_EQ(Warnings(kNotRuntimeDelete), 1);
}

TEST_F(GameRuntimeObjectsTest, AGroupDestroyedWithoutRecursionLetsItsSubObjectsGo) {
  ObjectModel* pModel = MakeObjectModel("Crowd", Object::kTypeGroup);
  Object* pGroup = pGame->CreateRuntimeObject(pModel, Game::kAutomaticRuntimeObjectID);
  Object* pFirst = Create(Game::kAutomaticRuntimeObjectID);
  Object* pSecond = Create(Game::kAutomaticRuntimeObjectID);
  ASSERT_TRUE(pGroup->GetGroupAttributes()->AddSubObject(pFirst));
  ASSERT_TRUE(pGroup->GetGroupAttributes()->AddSubObject(pSecond));

  EXPECT_TRUE(pGame->DestroyRuntimeObject(pGroup->GetID(), false, false));
  EXPECT_EQ(pGame->GetRuntimeObjectCount(), 2u);
  EXPECT_EQ(pFirst->GetParent(), nullptr);
  EXPECT_EQ(pFirst->GetRefCount(), 1u);

  Object* pOther = pGame->CreateRuntimeObject(pModel, Game::kAutomaticRuntimeObjectID);
  pOther->GetGroupAttributes()->AddSubObject(pFirst);
  pOther->GetGroupAttributes()->AddSubObject(pSecond);
  EXPECT_TRUE(pGame->DestroyRuntimeObject(pOther->GetID(), false, true));
  EXPECT_EQ(pGame->GetRuntimeObjectCount(), 0u);
  pModel->Release();
  EXPECT_EQ(oKernel.GetObjectFactory()->GetObjectCount(), 0u);
}

// A group queued for destruction lets its sub-objects go at once; with recursion they are queued
// with it, without it they stay. The group is no group any more from the call on.
TEST_F(GameRuntimeObjectsTest, AGroupQueuedForDestructionTakesItsSubObjectsOnlyWhenRecursive) {
  ObjectModel* pModel = MakeObjectModel("Crowd", Object::kTypeGroup);
  for (bool bRecursive : {true, false}) {
    SCOPED_TRACE(bRecursive ? "recursive" : "alone");
    Object* pGroup = pGame->CreateRuntimeObject(pModel, Game::kAutomaticRuntimeObjectID);
    Object* pFirst = Create(Game::kAutomaticRuntimeObjectID);
    Object* pSecond = Create(Game::kAutomaticRuntimeObjectID);
    ASSERT_TRUE(pGroup->GetGroupAttributes()->AddSubObject(pFirst));
    ASSERT_TRUE(pGroup->GetGroupAttributes()->AddSubObject(pSecond));

    EXPECT_TRUE(pGame->DestroyRuntimeObject(pGroup->GetID(), true, bRecursive));
    EXPECT_TRUE(pGroup->IsToBeDeleted());
    EXPECT_EQ(pGroup->GetGroupAttributes(), nullptr);
    EXPECT_EQ(pFirst->GetParent(), nullptr);
    EXPECT_EQ(pSecond->GetParent(), nullptr);
    EXPECT_EQ(pFirst->IsToBeDeleted(), bRecursive);
    EXPECT_EQ(pSecond->IsToBeDeleted(), bRecursive);
    EXPECT_EQ(pGame->GetObjectsToDestroy().GetCount(), bRecursive ? 3u : 1u);
    EXPECT_EQ(pGame->GetRuntimeObjectCount(), 3u);

    pGame->RunOneFrame();
    EXPECT_EQ(pGame->GetRuntimeObjectCount(), bRecursive ? 0u : 2u);
    // Beside the model's default object, only what the game still holds is alive.
    EXPECT_EQ(oKernel.GetObjectFactory()->GetObjectCount(), bRecursive ? 1u : 3u);
    pGame->DestroyAllRuntimeObjects();
  }
  pModel->Release();
}

// Clearing a scene takes its runtime objects with it; the next automatic ID then follows the
// highest ID left, whichever objects went.
TEST_F(GameRuntimeObjectsTest, ClearingASceneBringsTheNextIDDownToTheObjectsLeft) {
  Scene* pHall = ReferenceScene("Hall");
  ASSERT_NE(Create(0x80000020), nullptr);  // in no scene: stays
  Object* pCrate = Create(0x80000030);
  ASSERT_TRUE(pHall->RestoreObject(pCrate));
  EXPECT_EQ(pGame->GetNextRuntimeObjectID(), 0x80000031u);

  pGame->UnloadReferencedScene(pHall->GetID());
  pGame->RunOneFrame();
  EXPECT_EQ(pGame->GetRuntimeObjectCount(), 1u);
  EXPECT_EQ(pGame->GetNextRuntimeObjectID(), 0x80000021u);
  EXPECT_EQ(Create(Game::kAutomaticRuntimeObjectID)->GetID(), 0x80000021u);

  // With none left it starts again from the first.
  pGame->DestroyRuntimeObject(0x80000020, false, true);
  pGame->DestroyRuntimeObject(0x80000021, false, true);
  Object* pBarrel = Create(0x80000040);
  ASSERT_TRUE(pHall->RestoreObject(pBarrel));
  pGame->UnloadReferencedScene(pHall->GetID());
  pGame->RunOneFrame();
  EXPECT_EQ(pGame->GetRuntimeObjectCount(), 0u);
  EXPECT_EQ(pGame->GetNextRuntimeObjectID(), Game::kFirstRuntimeObjectID);
}

// A model whose default object is a group of groups: "A" holds "A1", which holds "A11"; "B" holds
// "B1". An object made from it brings copies of all of them.
class GameRuntimeTreeTest : public GameRuntimeObjectsTest {
protected:
  void SetUp() override {
    GameRuntimeObjectsTest::SetUp();
    pTree = MakeObjectModel("Tree", Object::kTypeGroup);
    Object* pA = Sub(pTree->GetDefaultObject());
    Sub(Sub(pA));
    Sub(Sub(pTree->GetDefaultObject()));
  }
  void TearDown() override {
    if (pTree) pTree->Release();
    GameRuntimeObjectsTest::TearDown();
  }
  Object* Sub(Object* pParent) {
    Object* pSub = MakeObject(Object::kTypeGroup);
    EXPECT_TRUE(pParent->GetGroupAttributes()->AddSubObject(pSub));
    pSub->Release();
    return pSub;
  }
  std::vector<unsigned int> TableIDs() const {
    std::vector<unsigned int> aIDs;
    for (unsigned int i = 0; i < pGame->GetRuntimeObjectCount(); ++i) aIDs.push_back(pGame->GetRuntimeObjectAt(i)->GetID());
    return aIDs;
  }

  ObjectModel* pTree = nullptr;
  static constexpr unsigned int kTreeSize = 6;
};

TEST_F(GameRuntimeTreeTest, AGroupsSubObjectsAreNumberedDepthFirstAndEnteredToo) {
  Object* pRoot = pGame->CreateRuntimeObject(pTree, Game::kAutomaticRuntimeObjectID);
  ASSERT_NE(pRoot, nullptr);
  EXPECT_EQ(TableIDs(), (std::vector<unsigned int>{0x80000008, 0x80000009, 0x8000000A, 0x8000000B, 0x8000000C, 0x8000000D}));
  Object* pA1 = pGame->GetObjectA(0x8000000A, 0);
  ASSERT_NE(pA1, nullptr);
  EXPECT_EQ(pA1->GetParent(), pGame->GetObjectA(0x80000009, 0));
  EXPECT_EQ(pA1->GetChildAt(0), pGame->GetObjectA(0x8000000B, 0));
  EXPECT_EQ(pGame->GetObjectA(0x8000000D, 0)->GetParent(), pGame->GetObjectA(0x8000000C, 0));
  EXPECT_TRUE(pGame->DestroyRuntimeObject(pRoot->GetID(), false, true));
  EXPECT_EQ(pGame->GetRuntimeObjectCount(), 0u);
  EXPECT_EQ(oKernel.GetObjectFactory()->GetObjectCount(), kTreeSize);  // the model's own
}

// Near the top of the range the second branch's sub-object meets an ID in use (its own parent's):
// the creation fails there, and nothing of the tree stays in the table or alive, the first branch's
// grandchildren included.
TEST_F(GameRuntimeTreeTest, ACreationThatFailsDeepInsideLeavesNoneOfTheTree) {
  ASSERT_NE(Create(0xFFFFFFFA), nullptr);
  unsigned int const iObjectsBefore = oKernel.GetObjectFactory()->GetObjectCount();
  EXPECT_EQ(pGame->CreateRuntimeObject(pTree, Game::kAutomaticRuntimeObjectID), nullptr);
  EXPECT_EQ(Warnings(kInUse), 1);
  EXPECT_EQ(TableIDs(), std::vector<unsigned int>{0xFFFFFFFA});
  EXPECT_EQ(oKernel.GetObjectFactory()->GetObjectCount(), iObjectsBefore);
}

TEST_F(GameRuntimeObjectsTest, AIValuesFindTheCurrentGamesObjects) {
  Scene* pHall = ReferenceScene("Hall");
  Scene* pCellar = ReferenceScene("Cellar", 0, false);
  ASSERT_FALSE(pGame->LoadAllReferencedScenes());  // the cellar has no file
  Object* pStatue = MakeObject(Object::kTypeShape);
  ASSERT_TRUE(pHall->AddObject(pStatue));
  Object* pBarrel = MakeObject(Object::kTypeShape, 5);
  ASSERT_TRUE(pCellar->RestoreObject(pBarrel));
  Object* pCrate = Create(Game::kAutomaticRuntimeObjectID);

  EXPECT_EQ(pGame->GetObjectA(pStatue->GetID(), pHall->GetID()), pStatue);
  EXPECT_EQ(pGame->GetObjectA(5, pCellar->GetID()), nullptr);  // not loaded
  EXPECT_EQ(pGame->GetObjectA(pStatue->GetID(), 0x1234), nullptr);
  EXPECT_EQ(pGame->GetObjectA(pCrate->GetID(), 0), pCrate);

  oKernel.SetCurrentGame(pGame);
  AIVariable oStatue, oCrate;
  oStatue.Set(pStatue);
  oCrate.Set(pCrate);
  EXPECT_EQ(oStatue.GetObjectValue(), pStatue);
  EXPECT_EQ(oCrate.GetObjectValue(), pCrate);
  pGame->DestroyRuntimeObject(pCrate->GetID(), false, true);
  EXPECT_EQ(oCrate.GetObjectValue(), nullptr);
  oKernel.SetCurrentGame(nullptr);
  EXPECT_EQ(oStatue.GetObjectValue(), nullptr);
  pStatue->Release();
  pBarrel->Release();
}

// A shape of one subset: a triangle list over vertices at x = 0, 1, 2 ... (y = z = 0) with
// normals +Z, and 16-bit indices 0, 1, 2, 3, 4, 5 ... when asked.
class GameMergeTest : public GameRuntimeObjectsTest {
protected:
  void TearDown() override {
    if (pMaterial) pMaterial->Release();
    if (pShapeModel) pShapeModel->Release();
    if (pGroupModel) pGroupModel->Release();
    GameRuntimeObjectsTest::TearDown();
  }

  // The shape joins the group, then takes its place in the group's space.
  Object* MakeShape(Object* pGroup, unsigned int iVertices, bool bIndexed, Vector3 const& oPlace, Vector3 const& oScale) {
    auto* pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
    GFXMeshSubset* pSubset = pMesh->CreateSubset();
    GFXVertexBuffer* pVB = nullptr;
    EXPECT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, iVertices, pVB));
    pVB->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0);
    for (unsigned int i = 0; i < iVertices; ++i) {
      float aVertex[6] = {float(i), 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
      std::memcpy(pVB->GetLockedData(i), aVertex, sizeof(aVertex));
    }
    pVB->Unlock();
    pSubset->SetVB(pVB);
    pVB->Release();
    if (bIndexed) {
      GFXIndexBuffer* pIB = nullptr;
      EXPECT_TRUE(GFXIndexBuffer::Create(2, 0, iVertices, pIB));
      pIB->Lock(GFXIndexBuffer::kLockModeWrite, 0, 0);
      for (unsigned int i = 0; i < iVertices; ++i) pIB->SetIndex(i, i);
      pIB->Unlock();
      pSubset->SetIB(pIB);
      pIB->Release();
    }
    Object* pShape = pGame->CreateRuntimeObject(pShapeModel, Game::kAutomaticRuntimeObjectID);
    pShape->GetShapeAttributes()->CreateMeshInstance(pMesh);
    pShape->GetShapeAttributes()->GetMeshInstance()->SetMaterial(0, pMaterial);
    pMesh->Release();
    pGroup->GetGroupAttributes()->AddSubObject(pShape);
    pShape->GetTransform().SetTranslation(oPlace, Transform::kSpaceParent);
    pShape->GetTransform().SetScale(oScale);
    return pShape;
  }
  Object* MakeGroup(Vector3 const& oPlace) {
    Object* pGroup = pGame->CreateRuntimeObject(pGroupModel, Game::kAutomaticRuntimeObjectID);
    pGroup->GetTransform().SetTranslation(oPlace, Transform::kSpaceParent);
    return pGroup;
  }
  void SetUp() override {
    GameRuntimeObjectsTest::SetUp();
    pShapeModel = MakeObjectModel("Shape", Object::kTypeShape);
    pGroupModel = MakeObjectModel("Group", Object::kTypeGroup);
    pMaterial = static_cast<GFXMaterial*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMaterial));
  }
  static Vector3 PositionOf(GFXVertexBuffer* pVB, unsigned int i) {
    Vector3 oPosition;
    pVB->Lock(GFXVertexBuffer::kLockModeRead, i, 1);
    std::memcpy(&oPosition.x, pVB->GetLockedData(0), 12);
    pVB->Unlock();
    return oPosition;
  }
  static std::vector<unsigned int> IndicesOf(GFXIndexBuffer* pIB) {
    std::vector<unsigned int> aIndices;
    pIB->Lock(GFXIndexBuffer::kLockModeRead, 0, 0);
    for (unsigned int i = 0; i < pIB->GetIndexCount(); ++i) aIndices.push_back(pIB->GetIndex(i));
    pIB->Unlock();
    return aIndices;
  }

  ObjectModel* pShapeModel = nullptr;
  ObjectModel* pGroupModel = nullptr;
  GFXMaterial* pMaterial = nullptr;
};

TEST_F(GameMergeTest, AGroupOfShapesBecomesOneShapeInTheGroupsSpace) {
  Object* pGroup = MakeGroup(Vector3(100.0f, 0.0f, 0.0f));
  MakeShape(pGroup, 3, true, Vector3(0.0f, 10.0f, 0.0f), Vector3(1.0f));
  MakeShape(pGroup, 3, true, Vector3(0.0f, 20.0f, 0.0f), Vector3(-1.0f, 1.0f, 1.0f));  // mirrored
  unsigned int iObjects = pGame->GetRuntimeObjectCount();

  Object* pMerged = pGame->CombineRuntimeObjectGroup(pGroup, 0);
  ASSERT_NE(pMerged, nullptr);
  EXPECT_TRUE(pMerged->IsRuntime());
  EXPECT_EQ(pMerged->GetType(), unsigned(Object::kTypeShape));
  EXPECT_EQ(pGame->GetRuntimeObjectCount(), iObjects + 1);
  EXPECT_EQ(pGroup->GetChildCount(), 2u);  // the group is left as it was
  EXPECT_TRUE(pMerged->GetTransform().GetTranslation(Transform::kSpaceParent) == Vector3(100.0f, 0.0f, 0.0f));

  GFXMeshInstance* pInstance = pMerged->GetShapeAttributes()->GetMeshInstance();
  GFXMesh* pMesh = pInstance->GetMesh();
  ASSERT_EQ(pMesh->GetSubsetCount(), 1u);
  EXPECT_EQ(pMesh->GetRefCount(), 1u);  // the instance's
  EXPECT_EQ(pInstance->GetMaterial(0), pMaterial);
  GFXVertexBuffer* pVB = pMesh->GetSubsetAt(0)->GetVB();
  ASSERT_EQ(pVB->GetVertexCount(), 6u);
  EXPECT_TRUE(PositionOf(pVB, 2) == Vector3(2.0f, 10.0f, 0.0f));
  EXPECT_TRUE(PositionOf(pVB, 5) == Vector3(-2.0f, 20.0f, 0.0f));
  // The second triangle's indices are offset, and turned back since its placement mirrors it.
  EXPECT_EQ(IndicesOf(pMesh->GetSubsetAt(0)->GetIB()), (std::vector<unsigned int>{0, 1, 2, 5, 4, 3}));
  EXPECT_TRUE(pMesh->GetBoundingBox().GetMax() == Vector3(2.0f, 20.0f, 0.0f));
}

// A scaled placement stretches the normals with the vertices: they are made unit length again.
TEST_F(GameMergeTest, NormalsOfAScaledShapeComeOutUnitLength) {
  Object* pGroup = MakeGroup(Vector3(0.0f));
  MakeShape(pGroup, 3, true, Vector3(0.0f), Vector3(2.0f));
  Object* pMerged = pGame->CombineRuntimeObjectGroup(pGroup, 0);
  ASSERT_NE(pMerged, nullptr);
  GFXVertexBuffer* pVB = pMerged->GetShapeAttributes()->GetMeshInstance()->GetMesh()->GetSubsetAt(0)->GetVB();
  ASSERT_EQ(pVB->GetVertexCount(), 3u);
  EXPECT_TRUE(PositionOf(pVB, 2) == Vector3(4.0f, 0.0f, 0.0f));
  ASSERT_GE(pVB->GetNormalOffset(), 0);
  ASSERT_TRUE(pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 3));
  for (unsigned int i = 0; i < 3; ++i) {
    Vector3 oNormal;
    std::memcpy(&oNormal.x, pVB->GetLockedData(i) + pVB->GetNormalOffset(), 12);
    EXPECT_TRUE(oNormal == Vector3(0.0f, 0.0f, 1.0f)) << i << ": " << oNormal.z;
  }
  pVB->Unlock();
}

TEST_F(GameMergeTest, SubsetsThatWouldReach65535VerticesAreSpreadOverSeveralSubsets) {
  Object* pGroup = MakeGroup(Vector3(0.0f));
  for (int i = 0; i < 3; ++i) MakeShape(pGroup, 30000, false, Vector3(0.0f), Vector3(1.0f));
  Object* pMerged = pGame->CombineRuntimeObjectGroup(pGroup, 0);
  ASSERT_NE(pMerged, nullptr);
  GFXMesh* pMesh = pMerged->GetShapeAttributes()->GetMeshInstance()->GetMesh();
  ASSERT_EQ(pMesh->GetSubsetCount(), 2u);
  EXPECT_EQ(pMesh->GetSubsetAt(0)->GetVB()->GetVertexCount(), 60000u);
  EXPECT_EQ(pMesh->GetSubsetAt(1)->GetVB()->GetVertexCount(), 30000u);
  EXPECT_EQ(pMesh->GetSubsetAt(0)->GetIB(), nullptr);
}

TEST_F(GameMergeTest, AGroupWithAnAnimatedOrSceneSubObjectIsNotMerged) {
  Object* pGroup = MakeGroup(Vector3(0.0f));
  Object* pShape = MakeShape(pGroup, 3, true, Vector3(0.0f), Vector3(1.0f));
  ASSERT_TRUE(pShape->CreateAIController());
  unsigned int iObjects = pGame->GetRuntimeObjectCount();
  EXPECT_EQ(pGame->CombineRuntimeObjectGroup(pGroup, 0), nullptr);
  pShape->DestroyAIController();

  Object* pSceneShape = MakeObject(Object::kTypeShape, 7);
  pGroup->GetGroupAttributes()->AddSubObject(pSceneShape);
  pSceneShape->Release();
  EXPECT_EQ(pGame->CombineRuntimeObjectGroup(pGroup, 0), nullptr);
  EXPECT_EQ(pGame->CombineRuntimeObjectGroup(MakeGroup(Vector3(0.0f)), 0), nullptr);  // empty
  EXPECT_EQ(pGame->GetRuntimeObjectCount(), iObjects + 1);  // only the empty group was added
}

// A destroyed object must not be reached through what still names it: the queued messages and the
// current user's AI let go of it, so that not even a new object under its ID is found in its place.
class GameRuntimeObjectAITest : public AIRuntimeTesting::AIRuntimeTest {};

TEST_F(GameRuntimeObjectAITest, ADestroyedObjectIsForgottenByTheQueueAndTheCurrentUsersAI) {
  AIModel* pHero = Model("Hero");
  Handler(pHero, "onHit");
  unsigned int iTarget;
  ASSERT_TRUE(pHero->AddVariable("target"));
  ASSERT_TRUE(pHero->GetVariableIndex("target", iTarget));
  pHero->SetVariableType(iTarget, AIVariable::kTypeObject);
  GamePlayer* pUser = pGame->CreatePlayer(1, 0, 0);
  pGame->SetCurrentPlayer(1);
  AIInstance* pInstance = pUser->GetAIController()->AddAIInstance(pHero);
  pInstance->RunOneFrame();

  Object* pCrate = pGame->CreateRuntimeObject(nullptr, 0x80000010);
  pInstance->GetVariable("target")->Set(pCrate);
  MessageManager& oMessages = *pGame->GetMessageManager();
  oMessages.PushMessageArgument("onHit");
  oMessages.PushMessageArgument(pCrate);
  oMessages.SendAIMessage(pUser, "Hero", MessageManager::kTypeUserEvent);
  EXPECT_EQ(pInstance->GetVariable("target")->GetObjectValue(), pCrate);

  ASSERT_TRUE(pGame->DestroyRuntimeObject(0x80000010, false, true));
  ASSERT_NE(pGame->CreateRuntimeObject(nullptr, 0x80000010), nullptr);
  AIRuntimeTesting::gCalls.clear();
  EXPECT_TRUE(oMessages.FlushAIMessages());
  EXPECT_EQ(AIRuntimeTesting::gCalls, (AIRuntimeTesting::Calls{"Hero.onHit(nil)"}));
  EXPECT_EQ(pInstance->GetVariable("target")->GetObjectValue(), nullptr);
}

// The user's main camera may carry AI of its own: what it holds of a destroyed object is forgotten
// too, whether the object goes at once or is only queued to go at the end of the frame.
TEST_F(GameRuntimeObjectAITest, ADestroyedObjectIsForgottenByTheMainCamerasAITooAtOnceOrDeferred) {
  AIModel* pEyeModel = Model("Eye");
  unsigned int iWatched;
  ASSERT_TRUE(pEyeModel->AddVariable("watched"));
  ASSERT_TRUE(pEyeModel->GetVariableIndex("watched", iWatched));
  pEyeModel->SetVariableType(iWatched, AIVariable::kTypeObject);
  GamePlayer* pUser = pGame->CreatePlayer(1, 0, 0);
  pGame->SetCurrentPlayer(1);
  Object* pEye = oKernel.GetObjectFactory()->CreateObject(Object::kTypeCamera, 5);
  aObjects.push_back(pEye);
  ASSERT_TRUE(pEye->CreateAIController());
  pUser->SetMainCamera(pEye);
  ASSERT_EQ(pUser->GetMainCamera(), pEye);
  AIInstance* pInstance = pEye->GetAIController()->AddAIInstance(pEyeModel);
  ASSERT_NE(pInstance, nullptr);
  pInstance->RunOneFrame();

  for (bool bDeferred : {false, true}) {
    SCOPED_TRACE(bDeferred ? "deferred" : "at once");
    Object* pCrate = pGame->CreateRuntimeObject(nullptr, 0x80000010);
    ASSERT_NE(pCrate, nullptr);
    AIVariable* pWatched = pInstance->GetVariable("watched");
    ASSERT_NE(pWatched, nullptr);
    pWatched->Set(pCrate);
    ASSERT_EQ(pWatched->GetObjectValue(), pCrate);
    ASSERT_TRUE(pGame->DestroyRuntimeObject(0x80000010, bDeferred, true));
    // Gone at once, a new object under the same ID must not be taken for it; queued, the object
    // itself is still there and must not be reached.
    if (!bDeferred) ASSERT_NE(pGame->CreateRuntimeObject(nullptr, 0x80000010), nullptr);
    EXPECT_EQ(pWatched->GetObjectValue(), nullptr);
    if (!bDeferred) ASSERT_TRUE(pGame->DestroyRuntimeObject(0x80000010, false, true));
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
