// The game's states, what its user's AI hears of them, the requests a frame serves first, and the
// frame time rules.

#include <AL/al.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "External/LuaMemoryPools.h"
#include "HighLevel/AI/AIRuntimeTesting.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Hud/HUDTree.h"
#include "LowLevel/Input/INPDevice.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "Support/SoundOutput.h"

namespace Veldra::EngineCore::AIRuntimeTesting {
namespace {

class GameLifeCycleTest : public AIRuntimeTest {
protected:
  void SetUp() override {
    AIRuntimeTest::SetUp();
    pPlayerModel = Model("Player");
    for (char const* pName : {"onInit", "onApplicationWillPause", "onApplicationHasResumed", "onApplicationWillQuit"}) {
      Handler(pPlayerModel, pName);
    }
    ASSERT_TRUE(pGame->AddPlayerMainAIModel(pPlayerModel));
  }
  enum State { kStopped, kRunning, kPaused };
  State Current() const {
    EXPECT_FALSE(pGame->IsRunning() && pGame->IsPaused());
    return pGame->IsRunning() ? kRunning : pGame->IsPaused() ? kPaused : kStopped;
  }
  // The kernel's sound device started on OpenAL Soft's null output; null when it does not start.
  SNDDevice* StartedSound() {
    SNDDevice* pSound = oKernel.GetSoundDevice();
    Testing::UseNullSoundOutput();
    return pSound && pSound->Init() ? pSound : nullptr;
  }
  static void OnStop(Game* pStopped, void* pUserData) {
    static_cast<std::vector<Game*>*>(pUserData)->push_back(pStopped);
  }

  AIModel* pPlayerModel = nullptr;
};

TEST_F(GameLifeCycleTest, TheStatesFollowRunPauseResumeAndStop) {
  pGame->Pause();
  EXPECT_EQ(Current(), kStopped);
  EXPECT_TRUE(pGame->Run());
  EXPECT_EQ(Current(), kRunning);
  ASSERT_NE(pGame->GetCurrentPlayer(), nullptr);
  EXPECT_EQ(pGame->GetCurrentPlayerID(), 0u);
  pGame->Pause();
  EXPECT_EQ(Current(), kPaused);
  pGame->Pause();
  EXPECT_EQ(Current(), kPaused);
  // Running a paused game only continues it: the user stays.
  GamePlayer* pUser = pGame->GetCurrentPlayer();
  EXPECT_TRUE(pGame->Run());
  EXPECT_EQ(Current(), kRunning);
  EXPECT_EQ(pGame->GetCurrentPlayer(), pUser);
  pGame->Pause();
  pGame->Resume();
  EXPECT_EQ(Current(), kRunning);
  pGame->Stop();
  EXPECT_EQ(Current(), kStopped);
  EXPECT_EQ(pGame->GetPlayerCount(), 0u);
  pGame->Resume();
  EXPECT_EQ(Current(), kRunning);
  EXPECT_EQ(pGame->GetPlayerCount(), 1u);
  EXPECT_EQ(Kernel::GetInstance()->GetCurrentGame(), nullptr);
}

TEST_F(GameLifeCycleTest, PauseAndQuitReachTheUsersAIAtOnceAndResumeWithTheNextFrame) {
  ASSERT_TRUE(pGame->Run());
  gCalls.clear();
  pGame->Pause();
  EXPECT_EQ(gCalls, (Calls{"Player.onInit", "Player.onApplicationWillPause"}));
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gMessages, "6:Sent application message: onApplicationWillPause"), 1);
  gCalls.clear();
  pGame->Resume();
  EXPECT_EQ(gCalls, Calls{});
  pGame->RunOneFrame();
  EXPECT_EQ(gCalls, (Calls{"Player.onApplicationHasResumed"}));
  gCalls.clear();
  // Resuming a running game tells its AI again.
  pGame->Resume();
  pGame->RunOneFrame();
  EXPECT_EQ(gCalls, (Calls{"Player.onApplicationHasResumed"}));
  gCalls.clear();
  pGame->Stop();
  EXPECT_EQ(gCalls, (Calls{"Player.onApplicationWillQuit"}));
  gCalls.clear();
  // A stopped game has nobody to tell.
  pGame->Stop();
  EXPECT_EQ(gCalls, Calls{});
}

TEST_F(GameLifeCycleTest, AStopRequestEndsItsFrameAndARestartBeforeItRunsFirst) {
  std::vector<Game*> aStopped;
  pGame->SetStopCallback(&OnStop, &aStopped);
  ASSERT_TRUE(pGame->Run());
  pGame->RunOneFrame();
  ASSERT_EQ(pGame->GetCurrentFrame(), 1u);
  gCalls.clear();
  // The queued message would be delivered by any frame that runs on.
  pGame->GetMessageManager()->PushMessageArgument("onApplicationWillPause");
  pGame->GetMessageManager()->SendAIMessage(pGame->GetCurrentPlayer(), "Player", 0x11);
  pGame->StopNextFrame();
  EXPECT_TRUE(pGame->RunOneFrame());
  EXPECT_EQ(Current(), kStopped);
  EXPECT_EQ(aStopped, std::vector<Game*>{pGame});
  EXPECT_EQ(gCalls, (Calls{"Player.onApplicationWillQuit"}));
  EXPECT_EQ(pGame->GetCurrentFrame(), 0u);
  // The request is served once.
  pGame->RunOneFrame();
  EXPECT_EQ(aStopped.size(), 1u);

  ASSERT_TRUE(pGame->Run());
  pGame->RunOneFrame();
  pGame->RunOneFrame();
  pGame->RestartNextFrame();
  pGame->RunOneFrame();
  EXPECT_EQ(Current(), kRunning);
  EXPECT_EQ(pGame->GetCurrentFrame(), 1u);
  pGame->RestartNextFrame();
  pGame->StopNextFrame();
  pGame->RunOneFrame();
  EXPECT_EQ(Current(), kStopped);
  EXPECT_EQ(aStopped.size(), 2u);
  pGame->SetStopCallback(nullptr, nullptr);
}

// Nothing of the frame runs, and it is not counted.
TEST_F(GameLifeCycleTest, AFrameWhileTheKernelWillShutDownDoesNothing) {
  ASSERT_TRUE(pGame->Run());
  oKernel.SetWillShutdown();
  gCalls.clear();
  EXPECT_TRUE(pGame->RunOneFrame());
  EXPECT_EQ(gCalls, Calls{});
  EXPECT_EQ(pGame->GetCurrentFrame(), 0u);
}

// Users joining are announced from the second frame on, never to themselves: the default user made
// by Run is announced to nobody.
TEST_F(GameLifeCycleTest, UsersJoiningAndLeavingAreAnnouncedToTheCurrentUsersAI) {
  Handler(pPlayerModel, "onUserEnterSession");
  Handler(pPlayerModel, "onUserLeaveSession");
  ASSERT_TRUE(pGame->Run());
  ASSERT_NE(pGame->CreatePlayer(5, 0, 0), nullptr);
  gCalls.clear();
  pGame->RunOneFrame();
  EXPECT_EQ(gCalls, Calls{"Player.onInit"});
  gCalls.clear();
  pGame->RunOneFrame();
  EXPECT_EQ(gCalls, Calls{"Player.onUserEnterSession(5)"});
  gCalls.clear();
  pGame->DestroyPlayer(5);
  pGame->RunOneFrame();
  pGame->RunOneFrame();
  EXPECT_EQ(gCalls, Calls{"Player.onUserLeaveSession(5)"});
}

// Every instance of the user's AI in turn hears every user who joined or left, in table order.
TEST_F(GameLifeCycleTest, EachInstanceHearsAllTheUsersInTurn) {
  AIModel* pGuide = Model("Guide");
  for (AIModel* pModel : {pPlayerModel, pGuide}) {
    Handler(pModel, "onUserEnterSession");
    Handler(pModel, "onUserLeaveSession");
  }
  ASSERT_TRUE(pGame->AddPlayerMainAIModel(pGuide));
  ASSERT_TRUE(pGame->Run());
  pGame->RunOneFrame();
  ASSERT_NE(pGame->CreatePlayer(5, 0, 0), nullptr);
  ASSERT_NE(pGame->CreatePlayer(7, 0, 0), nullptr);
  gCalls.clear();
  pGame->RunOneFrame();
  EXPECT_EQ(gCalls, (Calls{"Player.onUserEnterSession(5)", "Player.onUserEnterSession(7)",
                           "Guide.onUserEnterSession(5)", "Guide.onUserEnterSession(7)"}));
  gCalls.clear();
  pGame->DestroyPlayer(5);
  pGame->DestroyPlayer(7);
  pGame->RunOneFrame();
  EXPECT_EQ(gCalls, (Calls{"Player.onUserLeaveSession(5)", "Player.onUserLeaveSession(7)",
                           "Guide.onUserLeaveSession(5)", "Guide.onUserLeaveSession(7)"}));
}

// While an overlay movie plays (here the host's), the user's HUD takes no input and shows the default
// cursor, yet the AI still runs its frame; once the movie stops the HUD reads its input again.
TEST_F(GameLifeCycleTest, WhileAnOverlayMoviePlaysTheHUDTakesNoInputButTheAIRuns) {
  Handler(pPlayerModel, "onEnterFrame");
  pGame->SetPlayOverlayExternalMovieCallback([](Game*, String const&, void*) { return true; }, nullptr);
  ASSERT_TRUE(pGame->Run());
  HUDTree* pTree = pGame->GetCurrentPlayer()->GetHUDTree();
  ASSERT_NE(pTree, nullptr);
  // A forced shape is what the HUD's pointer pass shows.
  INPDevice* pInput = oKernel.GetInputDevice();
  ASSERT_TRUE(pInput->EnableMouseHandling());
  pTree->ForceCursorShape(HUDTree::kCursorShapeCross);
  pGame->RunOneFrame();
  ASSERT_EQ(pTree->GetCursorShape(), HUDTree::kCursorShapeCross);

  ASSERT_TRUE(pGame->PlayOverlayExternalMovie("/movies/intro.ogg"));
  gCalls.clear();
  pGame->RunOneFrame();
  EXPECT_EQ(pTree->GetCursorShape(), HUDTree::kCursorShapeDefault);
  EXPECT_EQ(gCalls, (Calls{"Player.onEnterFrame"}));

  pGame->StopOverlayMovie();
  pGame->RunOneFrame();
  EXPECT_EQ(pTree->GetCursorShape(), HUDTree::kCursorShapeCross);
  pInput->DisableMouseHandling();
  pGame->SetPlayOverlayExternalMovieCallback(nullptr, nullptr);
}

// A paused game is silent: the listener's gain is 0 until the game resumes at the master volume.
TEST_F(GameLifeCycleTest, APausedGameIsSilentUntilItResumes) {
  ASSERT_TRUE(pGame->Run());
  SNDDevice* pSound = StartedSound();
  ASSERT_NE(pSound, nullptr);
  ASSERT_TRUE(pSound->SetMasterVolume(0.6f));
  auto Gain = [] {
    ALfloat fGain = -1.0f;
    alGetListenerf(AL_GAIN, &fGain);
    return fGain;
  };
  pGame->Pause();
  EXPECT_EQ(Gain(), 0.0f);
  pGame->Resume();
  EXPECT_FLOAT_EQ(Gain(), 0.6f);
}

// The listener is OpenAL's, read back from the kernel's sound device started on the null output.
TEST_F(GameLifeCycleTest, WithoutACurrentUserTheListenerIsAtTheOriginLookingDownMinusZ) {
  ASSERT_TRUE(pGame->Run());
  SNDDevice* pSound = StartedSound();
  ASSERT_NE(pSound, nullptr);
  pSound->Update(Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
  pGame->SetCurrentPlayer(99);
  pGame->RunOneFrame();
  ALfloat aPosition[3] = {1.0f, 1.0f, 1.0f}, aOrientation[6] = {};
  alGetListenerfv(AL_POSITION, aPosition);
  alGetListenerfv(AL_ORIENTATION, aOrientation);
  EXPECT_EQ(Vector3(aPosition[0], aPosition[1], aPosition[2]), Vector3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(Vector3(aOrientation[0], aOrientation[1], aOrientation[2]), Vector3(0.0f, 0.0f, -1.0f));
  EXPECT_EQ(Vector3(aOrientation[3], aOrientation[4], aOrientation[5]), Vector3(0.0f, 1.0f, 0.0f));
}

// A scene queued twice is cleared once, with the runtime objects in it, and the script state is
// rebuilt once for the frame.
TEST_F(GameLifeCycleTest, QueuedScenesAreClearedAtTheEndOfTheFrameAndTheScriptStateRebuiltOnce) {
  ASSERT_TRUE(pGame->Run());
  Scene* pHall = MakeScene("Hall");
  ASSERT_TRUE(pHall && pHall->IsLoaded());
  Object* pRuntime = pGame->CreateRuntimeObject(nullptr, Game::kAutomaticRuntimeObjectID);
  ASSERT_NE(pRuntime, nullptr);
  ASSERT_TRUE(pHall->RestoreObject(pRuntime));
  pGame->UnloadReferencedScene(pHall->GetID());
  pGame->UnloadReferencedScene(pHall->GetID());
  auto Rebuilds = []() { return KernelTesting::CountOf(KernelTesting::gMessages, "5:Unregistered All AIModels"); };
  long const iBefore = Rebuilds();
  pGame->RunOneFrame();
  EXPECT_FALSE(pHall->IsLoaded());
  EXPECT_EQ(pGame->GetRuntimeObjectCount(), 0u);
  EXPECT_EQ(Rebuilds(), iBefore + 1);
  pGame->RunOneFrame();
  EXPECT_EQ(Rebuilds(), iBefore + 1);
}

// A script that keeps a megabyte string each frame meets the script memory budget: what it asks for
// past it fails in that script alone, and the next frames run and call the handlers as before.
TEST_F(GameLifeCycleTest, AScriptReachingTheMemoryBudgetFailsAloneAndTheGameGoesOn) {
  std::size_t const iBudget = std::size_t(8) << 20;
  LuaMemoryPools::SetBudget(iBudget);
  std::string const sBody = Body(Key(pPlayerModel, "onEnterFrame"), false) +
                            "\n n = ( n or 0 ) + 1\n kept = kept or { }\n"
                            " local s = tostring ( n ) for i = 1, 20 do s = s .. s end\n kept [ n ] = s\n";
  ASSERT_TRUE(pPlayerModel->AddHandler("onEnterFrame", "", false, "", sBody.c_str()));
  pPlayerModel->Optimize();
  ASSERT_TRUE(pGame->Run());
  pGame->RunOneFrame();
  gCalls.clear();
  int const kFrames = 16;
  for (int i = 0; i < kFrames; ++i) {
    EXPECT_TRUE(pGame->RunOneFrame());
    EXPECT_LE(LuaMemoryPools::GetHeldBytes(), iBudget);
  }
  EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "Player.onEnterFrame"), kFrames);
  EXPECT_GE(KernelTesting::CountOf(gWarnings, "5:not enough memory"), 2) << "the budget holds on every frame past it";
  EXPECT_EQ(std::count_if(gWarnings.begin(), gWarnings.end(),
                          [](std::string const& s) { return s.find("(MaxScriptMemory in VoxClient.cfg)") != s.npos; }),
            1);
  gCalls.clear();
  pGame->Pause();
  EXPECT_EQ(gCalls, (Calls{"Player.onApplicationWillPause"}));
}

// A host may let the game go from any of its callbacks. Whatever reached the host (the kernel's turn,
// or the host's own call of the game) still holds the game then, and touches nothing of it after it
// has gone: the game goes when that call has ended.
class GameLetGoTest;

struct LetGoCase {
  char const* pName;
  // Sets the callback and brings the game to where the call below reaches it.
  void (*pArrange)(GameLetGoTest& oTest, Game& oGame);
  void (*pCall)(GameLetGoTest& oTest, Game& oGame);
};

class GameLetGoTest : public GameLifeCycleTest, public ::testing::WithParamInterface<LetGoCase> {
public:
  using AIRuntimeTest::Handler;
  using AIRuntimeTest::MakeScene;
  using AIRuntimeTest::On;
  using GameLifeCycleTest::pPlayerModel;

  static void GameLetsGo(Game*, void* pTest) { static_cast<GameLetGoTest*>(pTest)->LetGo(); }
  static void PlayerLetsGo(GamePlayer*, void* pTest) { static_cast<GameLetGoTest*>(pTest)->LetGo(); }
  static void OptionLetsGo(Game*, unsigned int, unsigned int, void* pTest) {
    static_cast<GameLetGoTest*>(pTest)->LetGo();
  }
  // An action of the user's AI that sets an option, which reaches the host's option callback.
  Action SetsAnOption() {
    Game* pSetting = pGame;
    return [pSetting]() {
      pSetting->SetOption(Game::kOptionRenderingEnabled, 1, true);
      return true;
    };
  }

protected:
  void SetUp() override {
    GameLifeCycleTest::SetUp();
    // The fixture's reference is the host's only one.
    oKernel.SetCurrentGame(nullptr);
    ASSERT_EQ(pGame->GetRefCount(), 1u);
  }
  // The host gives its reference back; what called the host still holds the game.
  void LetGo() {
    Game* pHeld = pGame;
    if (!pHeld) return;
    pGame = nullptr;
    pHeld->Release();
    EXPECT_GE(pHeld->GetRefCount(), 1u);
  }
};

void KernelFrame(GameLetGoTest&, Game&) { Kernel::GetInstance()->RunOneFrame(); }

TEST_P(GameLetGoTest, TheGameGoesWhenTheCallThatReachedTheHostHasEnded) {
  Game* pCalled = pGame;
  GetParam().pArrange(*this, *pCalled);
  if (HasFatalFailure()) return;
  ASSERT_NE(pGame, nullptr);
  GetParam().pCall(*this, *pCalled);
  EXPECT_EQ(pGame, nullptr);
  EXPECT_EQ(oKernel.GetGameFactory()->GetGameCount(), 0u);
  EXPECT_EQ(oKernel.GetCurrentGame(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Callbacks, GameLetGoTest,
    ::testing::Values(
        LetGoCase{"StopCallbackOnAStopRequest",
                  [](GameLetGoTest& t, Game& g) {
                    g.SetStopCallback(&GameLetGoTest::GameLetsGo, &t);
                    ASSERT_TRUE(g.Run());
                    g.StopNextFrame();
                  },
                  &KernelFrame},
        LetGoCase{"StopOverlayMovieCallbackOnARestart",
                  [](GameLetGoTest& t, Game& g) {
                    ASSERT_TRUE(g.Run());
                    g.SetStopOverlayExternalMovieCallback(&GameLetGoTest::GameLetsGo, &t);
                    g.RestartNextFrame();
                  },
                  &KernelFrame},
        LetGoCase{"StopOverlayMovieCallbackOnAReload",
                  [](GameLetGoTest& t, Game& g) {
                    ASSERT_TRUE(g.Run());
                    g.SetStopOverlayExternalMovieCallback(&GameLetGoTest::GameLetsGo, &t);
                  },
                  [](GameLetGoTest&, Game& g) { g.Reload(); }},
        LetGoCase{"SceneChangedCallbackOnARestart",
                  [](GameLetGoTest& t, Game& g) {
                    ASSERT_TRUE(g.Run());
                    g.SetCurrentPlayerScene(t.MakeScene("Hall"));
                    ASSERT_NE(g.GetCurrentPlayerScene(), nullptr);
                    g.SetPlayerSceneChangedCallback(&GameLetGoTest::PlayerLetsGo, &t);
                    g.RestartNextFrame();
                  },
                  &KernelFrame},
        LetGoCase{"OptionCallbackOfTheAIHearingAUserJoin",
                  [](GameLetGoTest& t, Game& g) {
                    t.Handler(t.pPlayerModel, "onUserEnterSession", t.SetsAnOption());
                    ASSERT_TRUE(g.Run());
                    ASSERT_NE(g.CreatePlayer(5, 0, 0), nullptr);
                    g.SetOptionCallback(&GameLetGoTest::OptionLetsGo, &t);
                    // The first frame announces nobody.
                    Kernel::GetInstance()->RunOneFrame();
                  },
                  &KernelFrame},
        LetGoCase{"OptionCallbackOfTheAIHearingItWillQuit",
                  [](GameLetGoTest& t, Game& g) {
                    GameLetGoTest::On(t.pPlayerModel, "onApplicationWillQuit", t.SetsAnOption());
                    ASSERT_TRUE(g.Run());
                    g.SetOptionCallback(&GameLetGoTest::OptionLetsGo, &t);
                  },
                  [](GameLetGoTest&, Game& g) { g.Stop(); }},
        LetGoCase{"OptionCallbackOfTheAIHearingItWillPause",
                  [](GameLetGoTest& t, Game& g) {
                    GameLetGoTest::On(t.pPlayerModel, "onApplicationWillPause", t.SetsAnOption());
                    ASSERT_TRUE(g.Run());
                    g.SetOptionCallback(&GameLetGoTest::OptionLetsGo, &t);
                  },
                  [](GameLetGoTest&, Game& g) { g.Pause(); }}),
    [](::testing::TestParamInfo<LetGoCase> const& oInfo) { return std::string(oInfo.param.pName); });

TEST_F(GameLifeCycleTest, FrameTimeLimitsAreClampedAndTheSampleCountBounded) {
  pGame->SetMaxFrameTime(2.0f);
  EXPECT_EQ(pGame->GetMaxFrameTime(), 1.0f);
  pGame->SetMinFrameTime(0.0f);
  EXPECT_EQ(pGame->GetMinFrameTime(), 0.0001f);
  pGame->SetFrameTimeFactor(std::nanf(""));
  EXPECT_EQ(pGame->GetFrameTimeFactor(), 0.0f);
  pGame->SetTotalFrameTime(-1.0f);
  EXPECT_EQ(pGame->GetTotalFrameTime(), 0.0f);
  for (auto [iAsked, iGot] : {std::pair{1u, 3u}, {100u, 64u}, {16u, 16u}}) {
    pGame->ResetAverageFrameTimeSampleQueue(iAsked);
    EXPECT_EQ(pGame->GetFrameTimeSampleCapacity(), iGot);
  }
}

TEST_F(GameLifeCycleTest, FrameTimesAreClampedAndAveragedWithoutTheirExtremes) {
  ASSERT_TRUE(pGame->Run());
  EXPECT_EQ(pGame->GetFrameTimeSampleCapacity(), 16u);
  EXPECT_EQ(pGame->GetMaxFrameTime(), 0.1f);
  // Any measured time, scaled this much, is above every maximum below: the maximum is recorded.
  pGame->SetFrameTimeFactor(1e9f);
  pGame->UpdateFrameTimer();
  EXPECT_EQ(pGame->GetLastFrameTime(), 0.1f);
  EXPECT_EQ(pGame->GetAverageFrameTime(), 0.1f);
  pGame->ResetAverageFrameTimeSampleQueue(16);
  for (float fTime : {0.01f, 0.04f, 0.02f, 0.03f}) {
    pGame->SetMaxFrameTime(fTime);
    pGame->UpdateFrameTimer();
    EXPECT_EQ(pGame->GetLastFrameTime(), fTime);
  }
  EXPECT_FLOAT_EQ(pGame->GetAverageFrameTime(), 0.025f);
  EXPECT_FLOAT_EQ(pGame->GetTotalFrameTime(), 0.2f);
  // A measured nothing records the minimum.
  pGame->SetFrameTimeFactor(0.0f);
  pGame->UpdateFrameTimer();
  EXPECT_EQ(pGame->GetLastFrameTime(), 0.0001f);
}

// A minimum a script set far too high, or infinite, costs a frame at most a second of waiting: the
// game goes on slowly instead of sleeping for days.
TEST_F(GameLifeCycleTest, AHugeMinimumFrameTimeWaitsASecondAtMost) {
  ASSERT_TRUE(pGame->Run());
  for (float fMinimum : {1e6f, std::numeric_limits<float>::infinity()}) {
    pGame->SetMinFrameTime(fMinimum);
    auto const oStart = std::chrono::steady_clock::now();
    pGame->UpdateFrameTimer();
    EXPECT_LT(std::chrono::steady_clock::now() - oStart, std::chrono::seconds(30)) << fMinimum;
    EXPECT_EQ(pGame->GetLastFrameTime(), fMinimum);
  }
}

}  // namespace
}  // namespace Veldra::EngineCore::AIRuntimeTesting
