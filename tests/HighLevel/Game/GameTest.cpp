/*
 * Runs a game made by the kernel's factory through its scene references, additional references,
 * forced loads, reference searches, pack paths, host callbacks and overlay movies. The fixture
 * gives each test a fresh kernel, temporary work folder and game, and releases the game
 * afterwards, so a test releases only the models it makes itself. Ownership is checked by
 * reference counts and factory counts, failures by the text in the recorded log. The host
 * callbacks are plain functions that write to global vectors, which is why a test clears its
 * vector before it relies on the contents.
 */
#include "HighLevel/Game/Game.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "External/LuaMemoryPools.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/AI/AIStack.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Game/GameTesting.h"
#include "Kernel/KernelNetworkInfos.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "Support/TheoraEncoder.h"

namespace Veldra::EngineCore {
namespace {

using GameTesting::GameTest;

// A game's AI stack lives in the kernel's script pools and holds the kernel's `ai` package; a model
// that reloads is forgotten by the first game's stack.
TEST_F(GameTest, AGamesStackUsesTheKernelsPoolsAndAPIAndForgetsReloadedModels) {
  // The fixture's game goes first, so that the block count taken below includes nothing of it. The
  // pointer must then be null, or TearDown would release the game a second time.
  pGame->Release();
  pGame = nullptr;
  unsigned int iBefore = LuaMemoryPools::GetBlocksInUse(96);
  GameFiles::WriteEmptyGame(oTemp, "Other");
  Game* pOther = oKernel.GetGameFactory()->GetGame("Other");
  ASSERT_NE(pOther, nullptr);
  AIStack* pStack = pOther->GetAIStack();
  ASSERT_NE(pStack, nullptr);
  // More blocks in use once the game exists shows that its stack allocates from these pools. The
  // equality at the end shows that it gives them all back.
  EXPECT_GT(LuaMemoryPools::GetBlocksInUse(96), iBefore);
  EXPECT_EQ(pStack->GetLoadedScriptAPI(), oKernel.GetAIScriptAPI());
  EXPECT_TRUE(Messages("5:Unregistered All AIModels") > 0);

  AIModel* pModel = MakeAIModel("Hero");
  ASSERT_NE(pModel, nullptr);
  ASSERT_TRUE(pStack->RegisterAIModel(pModel));
  pModel->Reload();
  EXPECT_FALSE(pStack->IsAIModelRegistered(pModel));
  EXPECT_EQ(Messages("5:Unregistered AIModel 'Hero'"), 1);
  pModel->Release();
  pOther->Release();
  EXPECT_EQ(LuaMemoryPools::GetBlocksInUse(96), iBefore);
  // Each game says its average frame rate when it goes: for the two games here, which never ran,
  // from the initial 0.03 seconds.
  char aFPS[64];
  // The value must start as a float. Widened to double, 0.03f is slightly below 0.03, so the text
  // ends in 33.333334, while a plain 0.03 would print 33.333333 and match nothing.
  std::snprintf(aFPS, sizeof(aFPS), "0:Average FPS : %f", 1.0 / double(0.03f));
  EXPECT_EQ(Messages(aFPS), 2);
}

TEST_F(GameTest, ReferencedScenesAreKeptOncePerNameAndExternalOnesMayFailToLoad) {
  Scene* pHall = ReferenceScene("Hall");
  // The second add changes nothing, not even the flags: they are still 0 further down, without the
  // external flag given here.
  pGame->AddReferencedScene("Hall", Game::kSceneRefExternal);  // once only
  Scene* pLowerHall = ReferenceScene("hall", 0, false);        // another scene: names keep their case
  Scene* pCellar = ReferenceScene("Cellar", Game::kSceneRefExternal, false);
  Scene* pArena = ReferenceScene("Arena", Game::kSceneRefRuntime, false);
  ASSERT_EQ(pGame->GetReferencedScenesCount(), 4u);
  EXPECT_NE(pLowerHall, pHall);
  // The game's own reference is the only one. Neither the repeated add nor the lookup leaves
  // another behind.
  EXPECT_EQ(pHall->GetRefCount(), 1u);
  // A scene's ID is the CRC-32 of its name, so the lookup by ID and the lookup by name find the
  // same scene.
  EXPECT_EQ(pHall->GetID(), Crc32::Compute("Hall"));
  EXPECT_EQ(pGame->GetReferencedScene(Crc32::Compute("Hall")), pHall);
  EXPECT_EQ(pGame->GetReferencedScene(String("Garden")), nullptr);
  // Finds a scene's position by search, so the test does not depend on the order in which the game
  // keeps its references. A scene that is not listed gives the count, which is already an invalid
  // index.
  auto IndexOf = [this](Scene* pScene) {
    unsigned int i = 0;
    while (i < pGame->GetReferencedScenesCount() && pGame->GetReferencedSceneAt(i) != pScene) ++i;
    return i;
  };
  unsigned int iHall = IndexOf(pHall);
  EXPECT_TRUE(*pGame->GetReferencedSceneNameAt(iHall) == "Hall");
  EXPECT_EQ(pGame->GetReferencedSceneIDAt(iHall), pHall->GetID());
  EXPECT_EQ(pGame->GetReferencedSceneFlagsAt(iHall), 0u);
  EXPECT_TRUE(pGame->IsReferencedSceneRuntimeAt(IndexOf(pArena)));
  // Four scenes have the indices 0 to 3, so 4 is the first one past the end and gives null instead
  // of an entry.
  EXPECT_EQ(pGame->GetReferencedSceneAt(4), nullptr);
  EXPECT_EQ(pGame->GetReferencedSceneNameAt(4), nullptr);

  // The cellar is external and has no file; the arena is a runtime scene, never loaded.
  EXPECT_TRUE(pGame->LoadAllReferencedScenes());
  EXPECT_TRUE(pHall->IsLoaded());
  EXPECT_FALSE(pArena->IsLoaded());
  // Without the external flag the cellar has to load. This is the only thing that changes between
  // the load that succeeded above and the one that fails below.
  pGame->SetReferencedSceneExternalAt(IndexOf(pCellar), false);
  EXPECT_FALSE(pGame->IsReferencedSceneExternalAt(IndexOf(pCellar)));
  pGame->UnloadAllReferencedScenes();
  EXPECT_FALSE(pHall->IsLoaded());
  EXPECT_FALSE(pGame->LoadAllReferencedScenes());
  EXPECT_TRUE(pHall->IsLoaded());  // the others are still tried
  EXPECT_EQ(pGame->GetReferencedScenesCount(), 4u);

  pGame->RemoveReferencedScene("hall");
  // An index past the end is ignored: of the two removals only the one by name counts, which takes
  // the four references to three.
  pGame->RemoveReferencedSceneAt(7);
  EXPECT_EQ(pGame->GetReferencedScenesCount(), 3u);
  // The factory's count falls along with the game's, since nobody else holds these scenes and a
  // removed reference is the last one.
  EXPECT_EQ(oKernel.GetSceneFactory()->GetScenesCount(), 3u);
  pGame->RemoveAllReferencedScenes();
  EXPECT_EQ(oKernel.GetSceneFactory()->GetScenesCount(), 0u);
}

TEST_F(GameTest, PreloadingIsForAnotherSceneThanTheCurrentOne) {
  // With no player and nothing preloading the status is -1, which keeps it apart from a real
  // progress value such as the 1 for finished below.
  EXPECT_EQ(pGame->GetCurrentPlayerScenePreloadingStatus(), -1.0f);
  Scene* pHall = ReferenceScene("Hall");
  Scene* pGarden = ReferenceScene("Garden");
  pGame->CreatePlayer(0, 0, 0);
  pGame->SetCurrentPlayer(0);
  pGame->SetCurrentPlayerScene(pHall);
  EXPECT_FALSE(pGame->StartCurrentPlayerScenePreloading(pHall));
  EXPECT_TRUE(pGame->StartCurrentPlayerScenePreloading(pGarden));
  // Asking again for the scene already being preloaded counts as success and leaves it in place.
  EXPECT_TRUE(pGame->StartCurrentPlayerScenePreloading(pGarden));
  EXPECT_EQ(pGame->GetCurrentPlayerPreloadingScene(), pGarden);
  // The garden's file refers to no resource: there is nothing to wait for.
  EXPECT_EQ(pGame->GetCurrentPlayerScenePreloadingStatus(), 1.0f);
  pGarden->StepPreloading();
  EXPECT_EQ(pGame->GetCurrentPlayerScenePreloadingStatus(), 1.0f);
  // Entering the preloaded scene ends the preloading, so the game no longer names a preloading
  // scene.
  pGame->SetCurrentPlayerScene(pGarden);
  EXPECT_EQ(pGame->GetCurrentPlayerPreloadingScene(), nullptr);
}

TEST_F(GameTest, AdditionalReferencesAreListedOnce) {
  pGame->AddAdditionalObjectModelReference("Tree");
  pGame->AddAdditionalObjectModelReference("Tree");
  pGame->AddAdditionalObjectModelReference("Rock");
  EXPECT_EQ(pGame->GetAdditionalObjectModelReferenceCount(), 2u);
  EXPECT_TRUE(pGame->HasAdditionalObjectModelReference("Rock"));
  EXPECT_TRUE(*pGame->GetAdditionalObjectModelReferenceNameAt(1) == "Rock");
  EXPECT_EQ(pGame->GetAdditionalObjectModelReferenceNameAt(2), nullptr);
  // Index 5 is out of range and removes nothing. Only the removal by name takes effect, leaving
  // "Rock".
  pGame->RemoveAdditionalObjectModelReferenceAt(5);
  pGame->RemoveAdditionalObjectModelReference("Tree");
  EXPECT_EQ(pGame->GetAdditionalObjectModelReferenceCount(), 1u);

  pGame->AddAdditionalResourceReference(Resource::kTypeSound, "Bell");
  pGame->AddAdditionalResourceReference(Resource::kTypeSound, "Bell");
  // Type and name together identify a resource reference: three adds give two entries, because the
  // music "Bell" differs from the sound "Bell".
  pGame->AddAdditionalResourceReference(Resource::kTypeMusic, "Bell");
  EXPECT_EQ(pGame->GetAdditionalResourceReferenceCount(), 2u);
  EXPECT_TRUE(pGame->HasAdditionalResourceReference(Resource::kTypeMusic, "Bell"));
  EXPECT_FALSE(pGame->HasAdditionalResourceReference(Resource::kTypeTexture, "Bell"));
  EXPECT_EQ(pGame->GetAdditionalResourceReferenceTypeAt(1), Resource::kTypeMusic);
  EXPECT_EQ(pGame->GetAdditionalResourceReferenceTypeAt(2), Resource::kTypeUnknown);
  pGame->RemoveAdditionalResourceReference(Resource::kTypeSound, "Bell");
  // The sound was at index 0. Once it is removed, the music moves down from index 1 to take its
  // place.
  EXPECT_TRUE(*pGame->GetAdditionalResourceReferenceNameAt(0) == "Bell");
  EXPECT_EQ(pGame->GetAdditionalResourceReferenceCount(), 1u);
}

TEST_F(GameTest, ForcedLoadsHoldTheirModelsAndResourcesUntilLetGo) {
  ObjectModel* pTree = MakeObjectModel("Tree", Object::kTypeShape);
  pGame->ForceObjectModelToBeLoaded("Tree", true);
  pGame->ForceObjectModelToBeLoaded("Tree", true);
  // One reference is the test's and one the game's: forcing the same model twice takes only one.
  EXPECT_EQ(pTree->GetRefCount(), 2u);
  pGame->ForceObjectModelToBeLoaded("Rock", true);
  EXPECT_EQ(Warnings("0:Cannot load object model 'Rock'"), 1);
  pGame->ForceObjectModelToBeLoaded("Rock", false);
  pGame->ForceObjectModelToBeLoaded("", true);
  EXPECT_EQ(pGame->GetObjectModelForcedToBeLoadedCount(), 1u);
  // The test gives up its reference, so from here the forced load alone keeps the model alive.
  // Ending the forced load then destroys it.
  pTree->Release();
  EXPECT_EQ(oKernel.GetObjectModelFactory()->GetObjectModelCount(), 1u);  // kept by the game
  pGame->ForceObjectModelToBeLoaded("Tree", false);
  EXPECT_EQ(oKernel.GetObjectModelFactory()->GetObjectModelCount(), 0u);

  AIModel* pBrain = MakeAIModel("Brain");
  pGame->ForceResourceToBeLoaded(Resource::kTypeAIModel, "Brain", true);
  pGame->ForceResourceToBeLoaded(Resource::kTypeAIModel, "Brain", true);
  EXPECT_EQ(pBrain->GetRefCount(), 2u);
  pGame->ForceResourceToBeLoaded(Resource::kTypeSound, "Brain", false);  // another kind: nothing
  EXPECT_EQ(pGame->GetResourceForcedToBeLoadedCount(), 1u);
  pGame->RemoveAllResourcesForcedToBeLoaded();
  EXPECT_EQ(pBrain->GetRefCount(), 1u);
  pBrain->Release();
}

TEST_F(GameTest, TheSearchCollectsTheMainModelsAndTheirReferences) {
  AIModel* pBrain = MakeAIModel("Brain");
  AIModel* pHeart = MakeAIModel("Heart");
  pGame->AddPlayerMainAIModel(pBrain);
  EXPECT_FALSE(pGame->AddPlayerMainAIModel(pBrain));
  EXPECT_FALSE(pGame->AddPlayerMainAIModel(nullptr));
  pGame->AddPlayerMainAIModel(pHeart);
  // Again one reference for the test and one for the game. The refused second add must not take
  // another.
  EXPECT_EQ(pBrain->GetRefCount(), 2u);
  pGame->AddAdditionalObjectModelReference("Missing");

  Array<ResourceRef> aFound;
  EXPECT_TRUE(pGame->SearchReferencedResources(Resource::kTypeAny, aFound, false, false));
  ASSERT_EQ(aFound.GetCount(), 2u);
  EXPECT_TRUE(aFound[0] == ResourceRef(Resource::kTypeAIModel, "Brain"));
  EXPECT_EQ(Warnings("0:Cannot load object model 'Missing'"), 1);
  // The result tells whether the search added something, not whether something matches: both AI
  // models match, but the array has them from the first search.
  EXPECT_FALSE(pGame->SearchReferencedResources(Resource::kTypeAIModel, aFound, false, false));  // listed already
  Array<ResourceRef> aModified;
  // The array is empty this time, so the false comes from the third argument, which leaves both
  // models out, and not from entries listed before.
  EXPECT_FALSE(pGame->SearchReferencedResources(Resource::kTypeAIModel, aModified, true, false));

  ObjectModel* pBody = MakeObjectModel("Body", Object::kTypeShape);
  pGame->SetPlayerMainObjectModel(pBody);
  Array<ObjectModel*> aModels;
  EXPECT_TRUE(pGame->SearchReferencedObjectModels(Object::kTypeAll, aModels, false));
  // The missing model from above adds no entry, so the main object model is the only one found.
  EXPECT_EQ(aModels.GetCount(), 1u);
  pBody->Release();

  // Index 4 is ignored. Removing index 0 then gives back the game's reference to the first model
  // and moves the second one to the front.
  pGame->RemovePlayerMainAIModelAt(4);
  pGame->RemovePlayerMainAIModelAt(0);
  EXPECT_EQ(pGame->GetPlayerMainAIModelAt(0), pHeart);
  EXPECT_EQ(pGame->GetPlayerMainAIModelAt(1), nullptr);
  EXPECT_EQ(pBrain->GetRefCount(), 1u);
  pBrain->Release();
  pHeart->Release();
}

TEST_F(GameTest, ThePackFolderIsThePackPathUpToItsLastSlash) {
  EXPECT_TRUE(pGame->GetNativePluginsDirectory() == (oTemp.Root() + "/Plugins/").c_str());
  pGame->SetPackPath("C:\\Games\\Pong.zpa");
  EXPECT_TRUE(pGame->GetPackPath() == "C:/Games/Pong.zpa");
  EXPECT_TRUE(pGame->GetPackDirectory() == "C:/Games/");
  // With no slash in the path nothing comes before the last one, and the folder is a lone "/"
  // rather than an empty text.
  pGame->SetPackPath("Pong.zpa");
  EXPECT_TRUE(pGame->GetPackDirectory() == "/");
}

// One call as the host received it. The texts are copied, so an entry can be checked after the
// callback's arguments are gone.
struct HostCall {
  std::string sWhat;
  GamePlayer* pPlayer;
  std::string sEnvironment;
  std::string sVariable;
};
std::vector<HostCall> gHostCalls;
bool OnSave(GamePlayer* pPlayer, String const& sEnvironment, void*) {
  gHostCalls.push_back({"save", pPlayer, sEnvironment.GetBuffer(), ""});
  return true;
}
// Answers false where the save callback answers true, so the test can see that the game passes on
// the host's answer and not a fixed one.
bool OnLoad(GamePlayer* pPlayer, String const& sEnvironment, void*) {
  gHostCalls.push_back({"load", pPlayer, sEnvironment.GetBuffer(), ""});
  return false;
}
bool OnSaveVariable(GamePlayer* pPlayer, String const& sEnvironment, String const& sVariable, void*) {
  gHostCalls.push_back({"save variable", pPlayer, sEnvironment.GetBuffer(), sVariable.GetBuffer()});
  return true;
}

TEST_F(GameTest, TheCurrentUsersEnvironmentIsHandedToTheHost) {
  gHostCalls.clear();
  pGame->SetPlayerEnvironmentSaveCallback(&OnSave, nullptr);
  pGame->SetPlayerEnvironmentLoadCallback(&OnLoad, nullptr);
  pGame->SetPlayerEnvironmentVariableSaveCallback(&OnSaveVariable, nullptr);
  // This fails before the host is asked, so it adds no entry: the three calls counted below are
  // the save, the load and the variable save.
  EXPECT_FALSE(pGame->SaveCurrentPlayerEnvironment());  // no current user
  GamePlayer* pUser = pGame->CreatePlayer(2, 0, 0);
  pGame->SetCurrentPlayer(2);
  EXPECT_TRUE(pGame->SaveCurrentPlayerEnvironment());
  EXPECT_FALSE(pGame->LoadCurrentPlayerEnvironment("Slot1"));  // the host's answer
  // The user takes the new environment name even though the host refused the load.
  EXPECT_TRUE(pUser->GetEnvironmentName() == "Slot1");
  EXPECT_TRUE(pGame->SaveCurrentPlayerEnvironmentVariable("Score"));
  EXPECT_FALSE(pGame->LoadCurrentPlayerEnvironmentVariable("Score"));  // no callback
  ASSERT_EQ(gHostCalls.size(), 3u);
  EXPECT_EQ(gHostCalls[0].sEnvironment, "Default");
  EXPECT_EQ(gHostCalls[0].pPlayer, pUser);
  EXPECT_EQ(gHostCalls[1].sEnvironment, "Slot1");
  EXPECT_EQ(gHostCalls[2].sVariable, "Score");

  EXPECT_TRUE(pGame->SetCurrentPlayerEnvironmentURL("http://example.invalid/env"));
  EXPECT_TRUE(pGame->SetCurrentPlayerEnvironmentMethod(2));
  // The URL set through the game ends up in the kernel's network infos, not just in the game.
  EXPECT_TRUE(oKernel.GetNetworkInfos()->sEnvironmentURL == "http://example.invalid/env");
  EXPECT_EQ(pGame->GetCurrentPlayerEnvironmentMethod(), 2);
}

std::vector<std::string> gMovieCalls;
// The user data decides the answer: any non-null pointer accepts the movie, null refuses it.
bool OnPlayMovie(Game*, String const& sPath, void* pUserData) {
  gMovieCalls.push_back(std::string("play ") + sPath.GetBuffer());
  return pUserData != nullptr;
}
void OnStopMovie(Game*, void*) { gMovieCalls.push_back("stop"); }

TEST_F(GameTest, TheHostPlaysOverlayMoviesWhenItHasTheCallback) {
  gMovieCalls.clear();
  // No such movie in the game or under the alternative work path: none plays.
  EXPECT_FALSE(pGame->PlayOverlayMovie("Intro"));
  EXPECT_FALSE(pGame->PlayOverlayExternalMovie("/movies/intro.ogg"));
  EXPECT_FALSE(pGame->IsOverlayMoviePlaying());

  pGame->SetPlayOverlayExternalMovieCallback(&OnPlayMovie, &gMovieCalls);
  pGame->SetStopOverlayExternalMovieCallback(&OnStopMovie, nullptr);
  EXPECT_TRUE(pGame->PlayOverlayExternalMovie("/movies/intro.ogg"));
  EXPECT_TRUE(pGame->IsOverlayMoviePlaying());
  EXPECT_EQ(pGame->GetPlayingOverlayMovie(), nullptr);  // the host's
  EXPECT_TRUE(pGame->PlayOverlayMovie("/movies/intro.ogg"));  // playing already: nothing happens
  // Starting a movie first tells the host to stop, even when none was playing, so "stop" comes
  // before "play". The second play request adds nothing.
  EXPECT_EQ(gMovieCalls, (std::vector<std::string>{"stop", "play /movies/intro.ogg"}));
  pGame->StopOverlayMovie();
  EXPECT_FALSE(pGame->IsOverlayMoviePlaying());

  pGame->SetPlayOverlayExternalMovieCallback(&OnPlayMovie, nullptr);  // the host refuses
  EXPECT_FALSE(pGame->PlayOverlayExternalMovie("/movies/outro.ogg"));
}

// The game current when the host hears that the overlay movie stops.
std::vector<Game*> gCurrentAtMovieStop;
// Asks the kernel, not the game passed in, because the test is about which game is current at that
// moment.
void OnStopMovieRecordCurrent(Game*, void*) {
  gCurrentAtMovieStop.push_back(Kernel::GetInstance()->GetCurrentGame());
}

// The overlay movie comes from the game's files, plays on the movie thread and stops by itself once
// it has played to its end: the frame stops it before it makes its game current.
TEST_F(GameTest, TheOverlayMoviePlaysToItsEndAndStops) {
  ASSERT_TRUE(oKernel.GetGraphicsDevice()->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
  oTemp.Write("Resources/Movies/Intro.ogg", Testing::EncodeMovie(Testing::SolidClip({128, 128, 128}, 64, 48, 5)));
  ASSERT_TRUE(pGame->PlayOverlayMovie("Intro"));
  gCurrentAtMovieStop.clear();
  // Set only after the movie has started, because starting one also reports a stop, which would be
  // recorded as an extra entry.
  pGame->SetStopOverlayExternalMovieCallback(&OnStopMovieRecordCurrent, nullptr);
  MOVMovie* pMovie = pGame->GetPlayingOverlayMovie();
  ASSERT_NE(pMovie, nullptr);
  EXPECT_NE(pMovie->GetTexture(), nullptr);
  // The deadline makes a movie that never ends fail the checks after the loop instead of hanging
  // the test. A steady clock is not moved by changes to the system time.
  auto const oEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (pGame->IsOverlayMoviePlaying() && std::chrono::steady_clock::now() < oEnd) {
    EXPECT_EQ(pGame->GetPlayingOverlayMovie(), pMovie);
    pMovie->GetTexture();
    pGame->RunOneFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(pGame->IsOverlayMoviePlaying());
  EXPECT_EQ(pGame->GetPlayingOverlayMovie(), nullptr);
  // A single null entry shows two things: the stop was reported exactly once, and no game was
  // current when it happened.
  EXPECT_EQ(gCurrentAtMovieStop, std::vector<Game*>{nullptr});
  // Taken off before TearDown releases the game, so that nothing more is recorded from here on.
  pGame->SetStopOverlayExternalMovieCallback(nullptr, nullptr);
}

}  // namespace
}  // namespace Veldra::EngineCore
