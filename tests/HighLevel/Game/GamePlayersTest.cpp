// The game's users: what the default user starts with, the default-user rules, destruction, and the
// current user's moves between scenes.

#include <gtest/gtest.h>

#include <vector>

#include "HighLevel/AI/AIController.h"
#include "HighLevel/AI/AIInstance.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Game/GameTesting.h"

namespace Veldra::EngineCore {
namespace {

using GameTesting::GameTest;

// Follows the game's users through creation, a change of default ID, moves between scenes and
// destruction. Main models and initial variables have to be given to the game before CreatePlayer,
// because the default user receives them as it is created. The tests then compare the game's
// tables, the scenes' contents and the logged messages with what each step should have changed.
// Scene changes are also recorded through a callback into a global list, which the test using it
// clears first.
class GamePlayersTest : public GameTest {
protected:
  // The game's main models: two AI models, a main object and a main camera.
  void GiveMainModels() {
    // The fixture keeps its references to both AI models so that tests can compare against them;
    // TearDown gives them back.
    pFirstModel = MakeAIModel("First");
    pSecondModel = MakeAIModel("Second");
    ASSERT_TRUE(pGame->AddPlayerMainAIModel(pFirstModel));
    ASSERT_TRUE(pGame->AddPlayerMainAIModel(pSecondModel));
    ObjectModel* pBody = MakeObjectModel("Body", Object::kTypeShape);
    ObjectModel* pEye = MakeObjectModel("Eye", Object::kTypeCamera);
    pGame->SetPlayerMainObjectModel(pBody);
    pGame->SetPlayerMainCameraModel(pEye);
    // The game goes on using both object models after this, so the test's own references can go at
    // once.
    pBody->Release();
    pEye->Release();
  }
  void TearDown() override {
    // The pointers are null in tests that never call GiveMainModels.
    if (pFirstModel) pFirstModel->Release();
    if (pSecondModel) pSecondModel->Release();
    GameTest::TearDown();
  }

  AIModel* pFirstModel = nullptr;
  AIModel* pSecondModel = nullptr;
};

TEST_F(GamePlayersTest, TheDefaultUserStartsWithTheMainModelsAndTheInitialEnvironmentOthersStartEmpty) {
  GiveMainModels();
  AIVariable oLevel;
  oLevel.Set(3.0f);
  pGame->SetPlayerInitialEnvironmentVariable("Level", oLevel);
  pGame->AddPlayerInitialEnvironmentVariable("Nickname")->SetStringValue("Ann");

  GamePlayer* pDefault = pGame->CreatePlayer(0, Game::kAutomaticRuntimeObjectID, Game::kAutomaticRuntimeObjectID);
  ASSERT_NE(pDefault, nullptr);
  EXPECT_EQ(Messages("6:Created player 0"), 1);
  EXPECT_EQ(pDefault->GetID(), 0u);
  EXPECT_EQ(pDefault->GetGame(), pGame);
  EXPECT_TRUE(pDefault->IsLocal());
  AIController* pController = pDefault->GetAIController();
  // The AI instances follow the order in which the models were added.
  ASSERT_EQ(pController->GetAIInstanceCount(), 2u);
  EXPECT_EQ(pController->GetAIInstanceAt(0)->GetModel(), pFirstModel);
  EXPECT_EQ(pController->GetAIInstanceAt(1)->GetModel(), pSecondModel);
  EXPECT_EQ(pController->GetAIInstanceAt(0)->GetPlayer(), pDefault);

  Object* pBody = pDefault->GetMainObject();
  Object* pEye = pDefault->GetMainCamera();
  ASSERT_NE(pBody, nullptr);
  ASSERT_NE(pEye, nullptr);
  // Automatic IDs are handed out in sequence, the main object before the camera: 0x80000008, then
  // 0x80000009.
  EXPECT_EQ(pBody->GetID(), 0x80000008u);
  EXPECT_EQ(pEye->GetID(), 0x80000009u);
  EXPECT_EQ(pBody->GetType(), unsigned(Object::kTypeShape));
  EXPECT_EQ(pEye->GetType(), unsigned(Object::kTypeCamera));
  EXPECT_NE(pBody->GetFlags() & Object::kFlagTemporary, 0u);
  EXPECT_EQ(pGame->GetObjectA(0x80000008, 0), pBody);
  EXPECT_EQ(pBody->GetRefCount(), 2u);  // the game's table and the user

  ASSERT_EQ(pDefault->GetEnvironmentVariableCount(), 2u);
  EXPECT_EQ(pDefault->GetEnvironmentVariableA("Level")->GetNumberValue(), 3.0f);
  EXPECT_TRUE(pDefault->GetEnvironmentVariableA("Nickname")->GetStringValue() == "Ann");
  // Names are sorted, so Level comes before Nickname.
  EXPECT_TRUE(*pDefault->GetEnvironmentVariableNameAt(0) == "Level");

  // The same arguments as for user 0, but this is not the default user: it gets no models, objects
  // or variables, and the runtime object count stays at 2.
  GamePlayer* pOther = pGame->CreatePlayer(5, Game::kAutomaticRuntimeObjectID, Game::kAutomaticRuntimeObjectID);
  ASSERT_NE(pOther, nullptr);
  EXPECT_EQ(Messages("6:Created player 5"), 1);
  EXPECT_EQ(pOther->GetAIController()->GetAIInstanceCount(), 0u);
  EXPECT_EQ(pOther->GetMainObject(), nullptr);
  EXPECT_EQ(pOther->GetMainCamera(), nullptr);
  EXPECT_EQ(pOther->GetEnvironmentVariableCount(), 0u);
  EXPECT_EQ(pGame->GetRuntimeObjectCount(), 2u);

  // A user that exists is answered as it is, without a message.
  EXPECT_EQ(pGame->CreatePlayer(0, 0x80000100, 0x80000101), pDefault);
  EXPECT_EQ(Messages("6:Created player 0"), 1);
  EXPECT_EQ(pGame->GetPlayerCount(), 2u);
  // Both users are listed as newly connected, the default one and the other.
  EXPECT_TRUE(pGame->GetNewlyConnectedPlayerIDs().Contains(0));
  EXPECT_TRUE(pGame->GetNewlyConnectedPlayerIDs().Contains(5));
}

TEST_F(GamePlayersTest, DestroyingAUserDestroysItsMainObjectAndCamera) {
  GiveMainModels();
  // The main object takes an automatic ID while the camera is given a fixed one.
  pGame->CreatePlayer(0, Game::kAutomaticRuntimeObjectID, 0x80000040);
  EXPECT_NE(pGame->GetObjectA(0x80000040, 0), nullptr);
  // The counter moves past an ID given by hand, here 0x80000040 + 1, so later automatic IDs do not
  // collide with it.
  EXPECT_EQ(pGame->GetNextRuntimeObjectID(), 0x80000041u);

  pGame->DestroyPlayer(7);  // no such user
  EXPECT_EQ(pGame->GetPlayerCount(), 1u);
  pGame->DestroyPlayer(0);
  EXPECT_EQ(pGame->GetPlayerCount(), 0u);
  // Both objects have left the runtime table, the one with the automatic ID and the one with the
  // fixed ID.
  EXPECT_EQ(pGame->GetRuntimeObjectCount(), 0u);
  EXPECT_EQ(Messages("6:Destroyed player 0"), 1);
  EXPECT_TRUE(pGame->GetNewlyDisconnectedPlayerIDs().Contains(0));
  EXPECT_EQ(oKernel.GetObjectFactory()->GetObjectCount(), 2u);  // the two models' default objects
}

TEST_F(GamePlayersTest, TheDefaultUserIDMovesItsUserUnlessAnotherUserHasTheNewID) {
  // Setting the ID it already has succeeds, even with no users at all.
  EXPECT_TRUE(pGame->SetDefaultPlayerID(0));
  EXPECT_TRUE(pGame->SetDefaultPlayerID(4));  // no user to move
  EXPECT_EQ(pGame->GetDefaultPlayerID(), 4u);
  EXPECT_TRUE(pGame->SetDefaultPlayerID(0));

  GamePlayer* pDefault = pGame->CreatePlayer(0, 0, 0);
  GamePlayer* pOther = pGame->CreatePlayer(7, 0, 0);
  // User 0 would have to become user 7, but that ID is taken, so the call reports failure and
  // neither user is renumbered.
  EXPECT_FALSE(pGame->SetDefaultPlayerID(7));
  EXPECT_EQ(pGame->GetDefaultPlayerID(), 7u);  // kept although the move failed
  EXPECT_EQ(pGame->GetPlayer(0), pDefault);
  // As the new default ID stayed in force, the default user is now the one that already had ID 7.
  EXPECT_EQ(pGame->GetDefaultPlayer(), pOther);

  // Now the default user is pOther and 9 is free, so the move goes through: the same object is
  // found under 9 and no longer under 7.
  EXPECT_TRUE(pGame->SetDefaultPlayerID(9));
  EXPECT_EQ(pGame->GetPlayer(7), nullptr);
  EXPECT_EQ(pGame->GetPlayer(9), pOther);
  EXPECT_EQ(pOther->GetID(), 9u);
  // The test never calls SetCurrentPlayer, yet the moved default user is the current one.
  EXPECT_EQ(pGame->GetCurrentPlayer(), pOther);
  EXPECT_EQ(Messages("6:Changed default user ID from 0x00000007 to 0x00000009"), 1);
  EXPECT_EQ(pGame->GetPlayerCount(), 2u);
}

// Global because the callback is a plain function; its address doubles as the user data, which
// shows that the pointer is handed through unchanged.
std::vector<GamePlayer*> gSceneChanges;
void RecordSceneChange(GamePlayer* pPlayer, void* pUserData) {
  gSceneChanges.push_back(pPlayer);
  EXPECT_EQ(pUserData, &gSceneChanges);
}

TEST_F(GamePlayersTest, MovingTheCurrentUserMovesItsMainObjectAndCameraAndTellsTheHost) {
  GiveMainModels();
  gSceneChanges.clear();
  pGame->SetPlayerSceneChangedCallback(&RecordSceneChange, &gSceneChanges);
  Scene* pHall = ReferenceScene("Hall");
  Scene* pGarden = ReferenceScene("Garden");
  Object* pStatue = MakeObject(Object::kTypeShape);
  // The scene keeps the statue alive from here on, so the test can drop its reference and still
  // look at pStatue later.
  ASSERT_TRUE(pHall->AddObject(pStatue));
  pStatue->Release();

  pGame->SetCurrentPlayerScene(pHall);  // no current user yet
  EXPECT_EQ(pGame->GetCurrentPlayerScene(), nullptr);
  GamePlayer* pUser = pGame->CreatePlayer(0, Game::kAutomaticRuntimeObjectID, Game::kAutomaticRuntimeObjectID);
  // The user has to be current before the move, as SetCurrentPlayerScene takes no user.
  pGame->SetCurrentPlayer(0);
  Object* pBody = pUser->GetMainObject();
  Object* pEye = pUser->GetMainCamera();

  pGame->SetCurrentPlayerScene(pHall);
  EXPECT_EQ(pGame->GetCurrentPlayerScene(), pHall);
  EXPECT_EQ(pHall->GetObjectWithID(pBody->GetID()), pBody);  // runtime objects keep their IDs
  EXPECT_EQ(pHall->GetObjectWithID(pEye->GetID()), pEye);
  EXPECT_EQ(pBody->GetScene(), pHall);
  // Entering makes the user's main camera the scene's active one.
  EXPECT_EQ(pHall->GetActiveCamera(), pEye);
  EXPECT_EQ(pUser->GetCurrentSceneID(), pHall->GetID());
  EXPECT_TRUE(pHall->ContainsPlayer(0));
  // Exactly one entry: the earlier call without a current user told the host nothing.
  EXPECT_EQ(gSceneChanges, std::vector<GamePlayer*>{pUser});

  pGame->SetCurrentPlayerScene(pGarden);
  // The objects are taken out of the old scene, not shared between the two.
  EXPECT_EQ(pHall->GetObjectWithID(pBody->GetID()), nullptr);
  EXPECT_EQ(pHall->GetObjectWithID(pEye->GetID()), nullptr);
  EXPECT_FALSE(pStatue->IsActive());  // what stays behind is deactivated
  EXPECT_EQ(pGarden->GetObjectWithID(pBody->GetID()), pBody);
  EXPECT_EQ(pGarden->GetActiveCamera(), pEye);
  EXPECT_EQ(pEye->GetScene(), pGarden);
  EXPECT_EQ(pUser->GetCurrentSceneID(), pGarden->GetID());
  EXPECT_EQ(pGarden->GetRefCount(), 2u);  // the game's reference and the current scene
  EXPECT_EQ(gSceneChanges.size(), 2u);

  // Asking for the present scene is no change, so the count of calls stays at 2.
  pGame->SetCurrentPlayerScene(pGarden);  // already there
  EXPECT_EQ(gSceneChanges.size(), 2u);

  // Null takes the user out of any scene: its objects belong to none, its scene ID returns to 0,
  // the scene's reference count drops from 2 to 1, and the host is told a third time.
  pGame->SetCurrentPlayerScene(nullptr);
  EXPECT_EQ(pBody->GetScene(), nullptr);
  EXPECT_EQ(pUser->GetCurrentSceneID(), 0u);
  EXPECT_EQ(pGarden->GetRefCount(), 1u);
  EXPECT_EQ(gSceneChanges.size(), 3u);
}

TEST_F(GamePlayersTest, AUserWithoutMainCameraTakesTheScenesCamera) {
  Scene* pHall = ReferenceScene("Hall");
  Object* pCamera = MakeObject(Object::kTypeCamera);
  ASSERT_TRUE(pHall->AddObject(pCamera));
  pHall->SetActiveCamera(pCamera);
  pCamera->Release();
  // No main models were given and 3 is not the default ID, so this user has no main camera of its
  // own.
  GamePlayer* pUser = pGame->CreatePlayer(3, 0, 0);
  pGame->SetCurrentPlayer(3);
  pGame->SetCurrentPlayerScene(pHall);
  // On entry the scene's active camera becomes the user's active camera, while the main camera
  // stays empty.
  EXPECT_EQ(pUser->GetActiveCamera(), pCamera);
  EXPECT_EQ(pUser->GetMainCamera(), nullptr);

  // The rendering pass makes the user's camera the scene's camera, for a local user only.
  Object* pOtherCamera = MakeObject(Object::kTypeCamera);
  pHall->AddObject(pOtherCamera);
  // Scene and user now disagree about the camera, so the checks below can see whether SetupCamera
  // writes to the scene.
  pHall->SetActiveCamera(pOtherCamera);
  pUser->SetLocal(false);
  pUser->SetupCamera();
  // For a user who is not local the scene keeps its own choice.
  EXPECT_EQ(pHall->GetActiveCamera(), pOtherCamera);
  pUser->SetLocal(true);
  pUser->SetupCamera();
  // Once local again, the user's camera replaces the one set on the scene.
  EXPECT_EQ(pHall->GetActiveCamera(), pCamera);
  pOtherCamera->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
