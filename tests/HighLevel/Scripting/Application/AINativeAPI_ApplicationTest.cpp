// The native callbacks of the `application` package in a running game, called through the kernel's
// table as a plug-in calls them: what only a test outside the harness rows can see (the game's own
// state, the log, the answers without game or user).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scripting/NativeCallbackTesting.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "HighLevel/Terrain/Terrain.h"
#include "Support/LogCapture.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using namespace NativeTesting;
using NativeTesting::Value;
using NativeTesting::Values;
using NativeTesting::Describe;
using KernelTesting::gMessages;
using KernelTesting::gWarnings;

// Calls the `application` natives by slot number and checks both their answers and what they leave
// in the game, its user and the log. Play authors and opens a game, runs its first frame and makes
// it the kernel's current game, which the calls depend on. ExpectCases then takes rows of slot,
// arguments and expected answers, while Call is used where the effect is read from the game
// itself. The message, warning and host-call lists are shared globals, so tests clear them before
// the step they measure.
class AINativeAPI_ApplicationTest : public ScriptGameTest {
protected:
  // Call this first, inside ASSERT_NO_FATAL_FAILURE: a fatal failure here returns from Play alone
  // and the test would go on without a game. The scene names become the scenes that the game can
  // refer to.
  void Play(std::vector<std::string> aScenes = {}) {
    ModelRecipe oRecipe(ModelRecipe::Handlers{{"onInit", "NativeCallbacks.lua"}});
    oRecipe.aScenes = std::move(aScenes);
    ASSERT_NO_FATAL_FAILURE(Author(oRecipe));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(RunFrames(1));
    // One finished script shows that onInit has run and that the game is really up before a native
    // is called.
    ASSERT_EQ(gDoneCount, 1) << Report();
    // Plug-ins call while the game runs its frame, when it is the kernel's current game.
    oKernel.SetCurrentGame(pGame);
    // The tests use the current user without checking it again.
    ASSERT_NE(pGame->GetCurrentPlayer(), nullptr);
  }
};

// The answers that need a current user, given by a game without one, then every answer without a
// game at all.
TEST_F(AINativeAPI_ApplicationTest, WithoutGameOrUserEveryCallbackWritesItsFallback) {
  ASSERT_NO_FATAL_FAILURE(Play());
  // A row is the slot, its arguments and the answers it must write; an empty last list means that
  // nothing is written. Not every fallback is nil, zero or false: a variable's status answers 1
  // and the two local storage checks answer true.
  std::vector<Case> const aUserCases = {
      {VoxX::kSlot_application_getCurrentUser, {}, {Nil()}},
      {VoxX::kSlot_application_getCurrentUserMainCamera, {}, {Nil()}},
      {VoxX::kSlot_application_getCurrentUserActiveCamera, {}, {Nil()}},
      {VoxX::kSlot_application_setCurrentUserActiveCamera, {HandleValue(1)}, {}},
      {VoxX::kSlot_application_resetCurrentUserActiveCamera, {}, {}},
      {VoxX::kSlot_application_getCurrentUserEnvironmentVariableCount, {}, {Number(0)}},
      {VoxX::kSlot_application_getCurrentUserEnvironmentVariableNameAt, {Number(0)}, {Text("")}},
      {VoxX::kSlot_application_setCurrentUserEnvironmentVariable, {Text("a"), Number(1)}, {}},
      {VoxX::kSlot_application_getCurrentUserEnvironmentVariable, {Text("a")}, {Nil()}},
      {VoxX::kSlot_application_unsetCurrentUserEnvironmentVariable, {Text("a*")}, {}},
      {VoxX::kSlot_application_clearCurrentUserEnvironment, {}, {}},
      {VoxX::kSlot_application_saveCurrentUserEnvironment, {}, {Boolean(false)}},
      {VoxX::kSlot_application_setCurrentUserEnvironmentName, {Text("n")}, {}},
      {VoxX::kSlot_application_setCurrentUserEnvironmentTitle, {Text("t")}, {}},
      {VoxX::kSlot_application_setCurrentUserEnvironmentDescription, {Text("d")}, {}},
      {VoxX::kSlot_application_loadCurrentUserEnvironment, {Text("e")}, {Boolean(false)}},
      {VoxX::kSlot_application_getCurrentUserEnvironmentVariableStatus, {Text("a")}, {Number(1)}},
      {VoxX::kSlot_application_checkCurrentUserEnvironmentLocalStorageSpace, {}, {Boolean(true)}},
      {VoxX::kSlot_application_checkCurrentUserEnvironmentLocalStorageValidity, {}, {Boolean(true)}},
  };
  // Moving the current player to an ID 1000 higher, which no player has, leaves the game current
  // but without a user. The real ID is put back before the second half, which needs the game as it
  // was.
  unsigned int const iUser = pGame->GetCurrentPlayerID();
  pGame->SetCurrentPlayer(iUser + 1000);
  ExpectCases(aUserCases, "without user");
  pGame->SetCurrentPlayer(iUser);

  // These rows run with no current game. Their fallbacks differ by meaning: a preloading status of
  // -1, a frame time factor of 1 and true for the storage checks, against 0, false, nil or empty
  // text elsewhere.
  std::vector<Case> aGameCases = {
      {VoxX::kSlot_application_getName, {}, {Text("")}},
      {VoxX::kSlot_application_getPackDirectory, {}, {Text("")}},
      {VoxX::kSlot_application_getUserCount, {}, {Number(0)}},
      {VoxX::kSlot_application_getUserAt, {Number(0)}, {Nil()}},
      {VoxX::kSlot_application_getUser, {Number(static_cast<float>(iUser))}, {Nil()}},
      {VoxX::kSlot_application_getCurrentUserScene, {}, {Nil()}},
      {VoxX::kSlot_application_getCurrentUserSceneName, {}, {Text("")}},
      {VoxX::kSlot_application_setCurrentUserScene, {Text("Level")}, {Boolean(false)}},
      {VoxX::kSlot_application_getCurrentUserSceneTaggedObject, {Text("door")}, {Nil()}},
      {VoxX::kSlot_application_playOverlayExternalMovie, {Text("intro.ogg")}, {Boolean(false)}},
      {VoxX::kSlot_application_playOverlayMovie, {Text("intro")}, {Boolean(false)}},
      {VoxX::kSlot_application_stopOverlayMovie, {}, {}},
      {VoxX::kSlot_application_isOverlayMoviePlaying, {}, {Boolean(false)}},
      {VoxX::kSlot_application_startCurrentUserScenePreloading, {Text("Level")}, {Boolean(false)}},
      {VoxX::kSlot_application_getCurrentUserScenePreloadingStatus, {}, {Number(-1)}},
      {VoxX::kSlot_application_forceModelToStayLoaded, {Text("Tester"), Boolean(true)}, {}},
      {VoxX::kSlot_application_forceResourceToStayLoaded, {Text("t"), Number(1), Boolean(true)}, {}},
      {VoxX::kSlot_application_saveCurrentUserViewportToTexture, {Text("t"), Number(8), Number(8)}, {Boolean(false)}},
      {VoxX::kSlot_application_saveCurrentUserEnvironmentVariable, {Text("a")}, {}},
      {VoxX::kSlot_application_loadCurrentUserEnvironmentVariable, {Text("a")}, {}},
      {VoxX::kSlot_application_setCurrentUserEnvironmentURL, {Text("http://127.0.0.1:9/env")}, {}},
      {VoxX::kSlot_application_getCurrentUserEnvironmentURL, {}, {Text("")}},
      {VoxX::kSlot_application_checkCurrentUserEnvironmentLocalStorageDevice, {}, {Boolean(true)}},
      {VoxX::kSlot_application_checkCurrentUserEnvironmentLocalStorageWriteAccess, {}, {Boolean(true)}},
      {VoxX::kSlot_application_checkCurrentUserEnvironmentLocalStorageExistence, {}, {Boolean(true)}},
      {VoxX::kSlot_application_getLastFrameTime, {}, {Number(0)}},
      {VoxX::kSlot_application_getAverageFrameTime, {}, {Number(0)}},
      {VoxX::kSlot_application_setMinFrameTime, {Number(0.5f)}, {}},
      {VoxX::kSlot_application_setMaxFrameTime, {Number(0.5f)}, {}},
      {VoxX::kSlot_application_getTotalFrameTime, {}, {Number(0)}},
      {VoxX::kSlot_application_resetTotalFrameTime, {Number(3)}, {}},
      {VoxX::kSlot_application_resetAverageFrameTime, {Number(4)}, {}},
      {VoxX::kSlot_application_setFrameTimeFactor, {Number(3)}, {}},
      {VoxX::kSlot_application_getFrameTimeFactor, {}, {Number(1)}},
      {VoxX::kSlot_application_setOption, {Number(1), Number(2)}, {}},
      {VoxX::kSlot_application_getOption, {Number(1)}, {Number(0)}},
      {VoxX::kSlot_application_restart, {}, {}},
      {VoxX::kSlot_application_quit, {}, {}},
  };
  // The rows that lacked a user must give the same fallbacks when the game is gone too, so they
  // are reused and not written twice.
  aGameCases.insert(aGameCases.end(), aUserCases.begin(), aUserCases.end());
  // Taken before the calls, because the rows pass other values (a factor of 3, limits of 0.5) that
  // would show here if a setter still found the game.
  float const fFactor = pGame->GetFrameTimeFactor();
  unsigned int const iOption = pGame->GetOption(Game::kOptionTexturesQuality);
  float const fMinFrameTime = pGame->GetMinFrameTime();
  float const fMaxFrameTime = pGame->GetMaxFrameTime();
  // This only takes the game away from the kernel; the object lives on, so pGame can be read
  // afterwards. It is made current again before the checks.
  oKernel.SetCurrentGame(nullptr);
  ExpectCases(aGameCases, "without game");
  oKernel.SetCurrentGame(pGame);
  // Nothing reached the game.
  EXPECT_EQ(pGame->GetFrameTimeFactor(), fFactor);
  EXPECT_EQ(pGame->GetOption(Game::kOptionTexturesQuality), iOption);
  // Both limits were sent 0.5, so a change in either would mean that a setter had reached the
  // game.
  EXPECT_EQ(pGame->GetMinFrameTime(), fMinFrameTime);
  EXPECT_EQ(pGame->GetMaxFrameTime(), fMaxFrameTime);
}

TEST_F(AINativeAPI_ApplicationTest, PackDirectoryHasForwardSlashesAndNoTrailingSlash) {
  ASSERT_NO_FATAL_FAILURE(Play());
  // A pack path and the directory that the callback must answer for it.
  struct Row {
    char const* pPackPath;
    char const* pDirectory;
  };
  // The last row goes through all the steps: backslashes turn into slashes, giving
  // C:/mixed/dir//pack.zpa, the file name is cut off, and both slashes at the end are dropped,
  // which leaves C:/mixed/dir. A bare file name has no directory and answers an empty text.
  Row const aRows[] = {
      {"C:\\games\\x\\pack.zpa", "C:/games/x"},
      {"pack.zpa", ""},
      {"/srv/games/pack.zpa", "/srv/games"},
      {"C:/mixed\\dir//pack.zpa", "C:/mixed/dir"},
  };
  for (Row const& oRow : aRows) {
    // The path is set on the game directly, so no pack has to exist there. It also serves as the
    // label that tells which row failed.
    pGame->SetPackPath(oRow.pPackPath);
    ExpectCases({{VoxX::kSlot_application_getPackDirectory, {}, {Text(oRow.pDirectory)}}}, oRow.pPackPath);
  }
}

TEST_F(AINativeAPI_ApplicationTest, FrameTimeLimitsAreHeldInTheirRanges) {
  ASSERT_NO_FATAL_FAILURE(Play());
  // Values outside the range are moved to its nearest end and not refused: a minimum of 0 becomes
  // 0.0001 and a maximum of 5 becomes 1.
  Call(VoxX::kSlot_application_setMinFrameTime, {Number(0)});
  Call(VoxX::kSlot_application_setMaxFrameTime, {Number(5)});
  EXPECT_FLOAT_EQ(pGame->GetMinFrameTime(), 0.0001f);
  EXPECT_FLOAT_EQ(pGame->GetMaxFrameTime(), 1.0f);
  // A text that holds a number is accepted as one, with the blanks around it ignored. Both values
  // lie inside the range this time and must be kept as they are.
  Call(VoxX::kSlot_application_setMinFrameTime, {Text(" 0.25 ")});
  Call(VoxX::kSlot_application_setMaxFrameTime, {Number(0.5f)});
  EXPECT_FLOAT_EQ(pGame->GetMinFrameTime(), 0.25f);
  EXPECT_FLOAT_EQ(pGame->GetMaxFrameTime(), 0.5f);
}

// The scene already current changes nothing and says nothing; an unknown one leaves the user without
// scene; only the two-argument form gives a terrain its streaming address.
TEST_F(AINativeAPI_ApplicationTest, ChangingTheUsersSceneAndItsTerrainsAddress) {
  ASSERT_NO_FATAL_FAILURE(Play({"Level", "Other"}));
  Scene* pOther = pGame->GetReferencedScene("Other");
  ASSERT_NE(pOther, nullptr);
  // The scene is loaded before it gets its terrain, so that the later change of scene finds it in
  // memory with this terrain in place.
  ASSERT_TRUE(pOther->Load());
  ASSERT_TRUE(pOther->CreateTerrain());
  // Set without a slash at the end; the terrain gives it back with one, which is why the checks
  // below expect "kept/".
  pOther->GetTerrain()->SetDatasURL("http://127.0.0.1:9/kept");

  // Cleared so that the message found below can only come from this change.
  gMessages.clear();
  ExpectCases({{VoxX::kSlot_application_setCurrentUserScene, {Text("Level")}, {Boolean(true)}}}, "first change");
  EXPECT_TRUE(Testing::Contains(gMessages, "Changing current user scene to : 'Level'")) << Report();
  gMessages.clear();
  gWarnings.clear();
  // Asking for the scene that is already current still answers true, but must leave both lists
  // empty. The tagged object is checked for being a handle, whatever its value.
  ExpectCases({{VoxX::kSlot_application_setCurrentUserScene, {Text("Level")}, {Boolean(true)}},
               {VoxX::kSlot_application_getCurrentUserSceneName, {}, {Text("Level")}},
               {VoxX::kSlot_application_getCurrentUserSceneTaggedObject, {Text("door")}, {HandleValue(kAnyHandle)}}},
              "the current scene");
  EXPECT_TRUE(gMessages.empty() && gWarnings.empty()) << Report();

  // Without a second argument the address stored in the terrain must survive the change.
  ExpectCases({{VoxX::kSlot_application_setCurrentUserScene, {Text("Other")}, {Boolean(true)}}}, "one argument");
  EXPECT_STREQ(pOther->GetTerrain()->GetDatasURL().GetBuffer(), "http://127.0.0.1:9/kept/");
  // The user is already in Other, and naming the current scene changes nothing. Going to Level
  // first makes the second call a real change, and that one brings the new address.
  ExpectCases({{VoxX::kSlot_application_setCurrentUserScene, {Text("Level"), Text("http://127.0.0.1:9/no")}, {Boolean(true)}},
               {VoxX::kSlot_application_setCurrentUserScene, {Text("Other"), Text("http://127.0.0.1:9/stream")}, {Boolean(true)}}},
              "two arguments");
  EXPECT_STREQ(pOther->GetTerrain()->GetDatasURL().GetBuffer(), "http://127.0.0.1:9/stream/");

  // The false answer does not mean that nothing happened: the user has left Other and is in no
  // scene, so the two reads that follow answer nil and an empty text.
  ExpectCases({{VoxX::kSlot_application_setCurrentUserScene, {Text("Nowhere")}, {Boolean(false)}},
               {VoxX::kSlot_application_getCurrentUserScene, {}, {Nil()}},
               {VoxX::kSlot_application_getCurrentUserSceneName, {}, {Text("")}}},
              "unknown scene");
  EXPECT_EQ(pGame->GetCurrentPlayerScene(), nullptr);
}

// Another scene preloads, said in the log each time it is asked for; the current scene answers true
// at once, says nothing and does not preload.
TEST_F(AINativeAPI_ApplicationTest, AnotherScenePreloadsTheCurrentOneAnswersAtOnce) {
  ASSERT_NO_FATAL_FAILURE(Play({"Level", "Other"}));
  // Level has to be the current scene first, or the request below would start a real preload.
  ExpectCases({{VoxX::kSlot_application_setCurrentUserScene, {Text("Level")}, {Boolean(true)}}}, "first change");
  gMessages.clear();
  // The status stays at -1 after the true answer, which shows that no preload was started.
  ExpectCases({{VoxX::kSlot_application_startCurrentUserScenePreloading, {Text("Level")}, {Boolean(true)}},
               {VoxX::kSlot_application_getCurrentUserScenePreloadingStatus, {}, {Number(-1)}}},
              "the current scene");
  EXPECT_TRUE(gMessages.empty()) << Report();

  ExpectCases({{VoxX::kSlot_application_startCurrentUserScenePreloading, {Text("Other")}, {Boolean(true)}},
               {VoxX::kSlot_application_startCurrentUserScenePreloading, {Text("Other")}, {Boolean(true)}}},
              "another scene");
  // Two requests give two messages: the second is logged although the first has already been made.
  EXPECT_EQ(KernelTesting::CountOf(gMessages, "5:Preloading current user scene : 'Other'"), 2) << Report();
  Scene* pOther = pGame->GetReferencedScene("Other");
  ASSERT_NE(pOther, nullptr);
  // How far the preload has come by now is not fixed, so the test asks for a value of at least 0
  // that equals the scene's own status, not for a set number.
  Values const aStatus = Call(VoxX::kSlot_application_getCurrentUserScenePreloadingStatus);
  ASSERT_EQ(aStatus.size(), 1u);
  // The kind is asserted before the number is read from the value.
  ASSERT_TRUE(aStatus[0].IsNumber());
  EXPECT_GE(aStatus[0].oValue.fNumber, 0.0f);
  EXPECT_EQ(aStatus[0].oValue.fNumber, pOther->GetPreloadingStatus());
}

// The requests wait for the game's next frame: a restart runs the game again from its first frame, a
// quit stops it.
TEST_F(AINativeAPI_ApplicationTest, RestartAndQuitActAtTheNextFrame) {
  ASSERT_NO_FATAL_FAILURE(Play());
  // A second frame brings the counter to at least 2. Without it, the count of 1 expected after the
  // restart could not be told from a game that never restarted.
  oKernel.RunOneFrame();
  ASSERT_GE(pGame->GetCurrentFrame(), 2u);
  // Running a frame goes through the kernel, so the game is made current again before the next
  // native call.
  oKernel.SetCurrentGame(pGame);
  Call(VoxX::kSlot_application_restart);
  // The call itself changes nothing yet; the request is carried out by RunOneFrame.
  EXPECT_TRUE(pGame->IsRunning());
  oKernel.RunOneFrame();
  EXPECT_TRUE(pGame->IsRunning());
  // The frame that carries out the restart is itself counted as the first frame of the new run.
  EXPECT_EQ(pGame->GetCurrentFrame(), 1u);

  oKernel.SetCurrentGame(pGame);
  Call(VoxX::kSlot_application_quit);
  // As with the restart, the game still runs right after the call and stops during the next frame.
  EXPECT_TRUE(pGame->IsRunning());
  oKernel.RunOneFrame();
  EXPECT_FALSE(pGame->IsRunning());
}

TEST_F(AINativeAPI_ApplicationTest, OnlyACameraBecomesTheActiveCamera) {
  ASSERT_NO_FATAL_FAILURE(Play());
  GamePlayer* pUser = pGame->GetCurrentPlayer();
  // An object without camera attributes, which must be refused as the active camera.
  Object* pDummy = AddRuntimeObject();
  Object* pCamera = AddRuntimeObject();
  ASSERT_TRUE(pCamera->CreateCameraAttributes());
  Object* const pBefore = pUser->GetActiveCamera();
  // If the dummy were already the active camera, the unchanged result below would prove nothing.
  ASSERT_NE(pBefore, pDummy);
  // The handle is valid and of the right kind; it is refused because its object has no camera. A
  // refusal gives no answer, so it shows only in the unchanged active camera.
  Call(VoxX::kSlot_application_setCurrentUserActiveCamera, {HandleOf(Handle::kKindObject, pDummy)});
  EXPECT_EQ(pUser->GetActiveCamera(), pBefore);
  // A handle of another kind names no object.
  Call(VoxX::kSlot_application_setCurrentUserActiveCamera, {HandleOf(Handle::kKindUser, pCamera)});
  EXPECT_EQ(pUser->GetActiveCamera(), pBefore);
  // The same object that was refused under the user kind is accepted under the object kind, so the
  // kind of the handle made the difference.
  Call(VoxX::kSlot_application_setCurrentUserActiveCamera, {HandleOf(Handle::kKindObject, pCamera)});
  EXPECT_EQ(pUser->GetActiveCamera(), pCamera);
  ExpectCases({{VoxX::kSlot_application_getCurrentUserActiveCamera, {}, {HandleValue(kAnyHandle)}}}, "active camera");
  // Reset goes back to the user's main camera and not to the camera that was active before.
  Call(VoxX::kSlot_application_resetCurrentUserActiveCamera);
  EXPECT_EQ(pUser->GetActiveCamera(), pUser->GetMainCamera());
}

TEST_F(AINativeAPI_ApplicationTest, EnvironmentValuesOfOtherKindsAndTheAddressMethod) {
  ASSERT_NO_FATAL_FAILURE(Play());
  GamePlayer* pUser = pGame->GetCurrentPlayer();
  // Cleared so that the count of 2 below stands for exactly these two calls.
  gWarnings.clear();
  // A nil value and a handle both add the variable, say why and leave it nil.
  Call(VoxX::kSlot_application_setCurrentUserEnvironmentVariable, {Text("empty"), Nil()});
  Call(VoxX::kSlot_application_setCurrentUserEnvironmentVariable, {Text("other"), HandleValue(1)});
  EXPECT_EQ(KernelTesting::CountOf(gWarnings, "5:application.setCurrentUserEnvironmentVariable : invalid variable type."), 2)
      << Report();
  // Finding a nil variable is different from finding none: the lookup must return a variable, and
  // its type must be nil.
  for (char const* pName : {"empty", "other"}) {
    AIVariable const* pVariable = pUser->GetEnvironmentVariable(pName);
    ASSERT_NE(pVariable, nullptr) << pName;
    EXPECT_EQ(pVariable->GetType(), AIVariable::kTypeNil) << pName;
  }
  // A value of another kind leaves a variable that has one as it was.
  Call(VoxX::kSlot_application_setCurrentUserEnvironmentVariable, {Text("score"), Number(12)});
  Call(VoxX::kSlot_application_setCurrentUserEnvironmentVariable, {Text("score"), Nil()});
  // The number 12 outlives the refused nil. A variable that exists but is nil answers nil, just
  // like the fallback.
  ExpectCases({{VoxX::kSlot_application_getCurrentUserEnvironmentVariable, {Text("score")}, {Number(12)}},
               {VoxX::kSlot_application_getCurrentUserEnvironmentVariable, {Text("empty")}, {Nil()}}},
              "after refused values");

  // The method is put to 0 first so that the switch to 1 can be seen. Setting the address makes
  // that switch even when the address is empty.
  ASSERT_TRUE(pGame->SetCurrentPlayerEnvironmentMethod(0));
  Call(VoxX::kSlot_application_setCurrentUserEnvironmentURL, {Text("")});
  EXPECT_EQ(pGame->GetCurrentPlayerEnvironmentMethod(), 1);
  EXPECT_TRUE(pGame->GetCurrentPlayerEnvironmentURL().IsEmpty());
}

// What the host's environment callbacks were asked, one line each; each answers what its name says.
std::vector<std::string> gEnvironmentCalls;
// The answer of the two callbacks for a whole environment; the callbacks for one variable ignore
// it and return true.
bool gHostAnswers = true;
// Logs "save" and the environment's name. The last parameter is the pointer given at registration,
// null in these tests.
bool SaveEnvironment(GamePlayer*, String const& sName, void*) {
  gEnvironmentCalls.push_back(std::string("save ") + sName.GetBuffer());
  return gHostAnswers;
}
bool LoadEnvironment(GamePlayer*, String const& sName, void*) {
  gEnvironmentCalls.push_back(std::string("load ") + sName.GetBuffer());
  return gHostAnswers;
}
// Logs the environment's name and then the variable's, so the list shows under which environment a
// variable was saved.
bool SaveVariable(GamePlayer*, String const& sName, String const& sVariable, void*) {
  gEnvironmentCalls.push_back(std::string("save ") + sName.GetBuffer() + " " + sVariable.GetBuffer());
  return true;
}
bool LoadVariable(GamePlayer*, String const& sName, String const& sVariable, void*) {
  gEnvironmentCalls.push_back(std::string("load ") + sName.GetBuffer() + " " + sVariable.GetBuffer());
  return true;
}

// The name, title and description land in the user's environment; saving and loading, whole or one
// variable at a time, go to the host under the environment's name and answer what the host answers.
TEST_F(AINativeAPI_ApplicationTest, EnvironmentTextsReachTheUserAndSavesReachTheHost) {
  ASSERT_NO_FATAL_FAILURE(Play());
  GamePlayer* pUser = pGame->GetCurrentPlayer();
  Call(VoxX::kSlot_application_setCurrentUserEnvironmentName, {Text("Profile")});
  Call(VoxX::kSlot_application_setCurrentUserEnvironmentTitle, {Text("Title")});
  Call(VoxX::kSlot_application_setCurrentUserEnvironmentDescription, {Text("Description")});
  EXPECT_STREQ(pUser->GetEnvironmentName().GetBuffer(), "Profile");
  EXPECT_STREQ(pUser->GetEnvironmentTitle().GetBuffer(), "Title");
  EXPECT_STREQ(pUser->GetEnvironmentDescription().GetBuffer(), "Description");

  // A variable's status is its own status word.
  Call(VoxX::kSlot_application_setCurrentUserEnvironmentVariable, {Text("score"), Number(12)});
  // Written straight into the user with a value other than 1, the answer given without a user, so
  // the read must come from the variable.
  pUser->SetEnvironmentVariableStatus("score", 3);
  ExpectCases({{VoxX::kSlot_application_getCurrentUserEnvironmentVariableStatus, {Text("score")}, {Number(3)}}}, "status");

  gEnvironmentCalls.clear();
  // The four callbacks replace the host's storage, so the calls below end in the log.
  pGame->SetPlayerEnvironmentSaveCallback(&SaveEnvironment, nullptr);
  pGame->SetPlayerEnvironmentLoadCallback(&LoadEnvironment, nullptr);
  pGame->SetPlayerEnvironmentVariableSaveCallback(&SaveVariable, nullptr);
  pGame->SetPlayerEnvironmentVariableLoadCallback(&LoadVariable, nullptr);
  // Both answers are tried, so a native that returned a fixed value would fail one of the rounds.
  // Each round adds one save line and one load line under "Profile".
  for (bool bAnswer : {true, false}) {
    gHostAnswers = bAnswer;
    ExpectCases({{VoxX::kSlot_application_saveCurrentUserEnvironment, {}, {Boolean(bAnswer)}},
                 {VoxX::kSlot_application_loadCurrentUserEnvironment, {Text("Profile")}, {Boolean(bAnswer)}}},
                bAnswer ? "the host agrees" : "the host refuses");
  }
  // The host still refuses here, as the loop ended with false. Loading "Other" answers false but
  // makes it the environment's name, so the two calls for single variables go out under "Other".
  ExpectCases({{VoxX::kSlot_application_loadCurrentUserEnvironment, {Text("Other")}, {Boolean(false)}},
               {VoxX::kSlot_application_saveCurrentUserEnvironmentVariable, {Text("score")}, {}},
               {VoxX::kSlot_application_loadCurrentUserEnvironmentVariable, {Text("lives")}, {}}},
              "another environment");
  // The callbacks are taken out again before the log is compared, so nothing the game does later
  // reaches them.
  pGame->SetPlayerEnvironmentSaveCallback(nullptr, nullptr);
  pGame->SetPlayerEnvironmentLoadCallback(nullptr, nullptr);
  pGame->SetPlayerEnvironmentVariableSaveCallback(nullptr, nullptr);
  pGame->SetPlayerEnvironmentVariableLoadCallback(nullptr, nullptr);
  // Four lines come from the two rounds and three from the last table. The order counts, and an
  // extra call to the host would fail the comparison too.
  EXPECT_EQ(gEnvironmentCalls, (std::vector<std::string>{"save Profile", "load Profile", "save Profile", "load Profile",
                                                         "load Other", "save Other score", "load Other lives"}));
  // The refused load has still renamed the environment.
  EXPECT_STREQ(pUser->GetEnvironmentName().GetBuffer(), "Other");
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
