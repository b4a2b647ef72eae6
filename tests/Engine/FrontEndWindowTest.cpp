// The player's window and loop over a recording engine: the calls the front end makes, in order; the
// window's client area; the loop's end; and the minimise and restore of a full-screen player that
// loses the focus, driven by SDL window events the test pushes. Needs a display (the test suite runs
// on Xvfb).

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/FrontEndStartPlan.h"
#include "Engine/FrontEndWindow.h"

namespace Veldra::ClientCore::FrontEnd {
namespace {

// What the recording engine was asked, one text a call, and what it answers.
struct Recording {
  std::vector<std::string> aCalls;
  bool bInit = true;
  bool bFullScreen = false;
  int iFramesBeforeStop = -1;  // below 0: never stops
  int iFrames = 0;
  int iPauses = 0;
  char const* pLoadFailure = "";
};
Recording gEngine;

void Record(std::string const& s) { gEngine.aCalls.push_back(s); }
std::string Rect(void* h, int l, int t, int r, int b) {
  return std::string(h ? "window" : "none") + " " + std::to_string(l) + "," + std::to_string(t) + "," +
         std::to_string(r) + "," + std::to_string(b);
}
std::string Text(char const* p) { return p ? std::string("\"") + p + "\"" : "null"; }

EngineCalls const kRecordingEngine = {
    [](char const* p) { Record("Init " + Text(p)); return gEngine.bInit; },
    [](bool b) { Record(std::string("SetFullscreen ") + (b ? "1" : "0")); gEngine.bFullScreen = b; return true; },
    []() { return gEngine.bFullScreen; },
    [](void* h, int l, int t, int r, int b) { Record("SetGraphicContainer " + Rect(h, l, t, r, b)); },
    [](void* h, int l, int t, int r, int b) { Record("SetInputContainer " + Rect(h, l, t, r, b)); },
    [](int i) { Record("SetClientType " + std::to_string(i)); },
    [](int i, int v) { Record("SetOption " + std::to_string(i) + " " + std::to_string(v)); },
    [](char const* s, char const* p, char const* c) { Record("LoadPack " + Text(s) + " " + Text(p) + " " + Text(c)); },
    [](char const* p) { Record("DisplayOption " + Text(p)); },
    [](char const* p) { Record("DisplayAbout " + Text(p)); },
    []() { ++gEngine.iFrames; return true; },
    [](bool b) { Record(std::string("Pause ") + (b ? "1" : "0")); ++gEngine.iPauses; },
    []() { return gEngine.iFramesBeforeStop >= 0 && gEngine.iFrames >= gEngine.iFramesBeforeStop; },
    []() { Record("Shutdown"); },
    []() { return gEngine.pLoadFailure; },
};

class FrontEndWindowTest : public ::testing::Test {
protected:
  void SetUp() override { gEngine = Recording(); }

  // Every event the window system has queued so far, taken by the loop (the window's own activation
  // among them), so that the events the test pushes come next.
  // The window system's own events may come a little late: a few rounds.
  static void Drain(PlayerLoop& oLoop) {
    for (int i = 0; i < 4; ++i) {
      SDL_Delay(25);
      SDL_PumpEvents();
      while (oLoop.PumpOneMessage()) {
      }
    }
  }
  static void Push(PlayerLoop const& oLoop, Uint8 iWindowEvent) {
    SDL_Event oEvent{};
    oEvent.type = SDL_WINDOWEVENT;
    oEvent.window.event = iWindowEvent;
    oEvent.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(oLoop.GetWindow()));
    ASSERT_EQ(SDL_PushEvent(&oEvent), 1);
  }
};

TEST_F(FrontEndWindowTest, APlayerStartsTheEngineInItsWindowAndRunsUntilTheEngineStops) {
  FrontEndSettings o;
  o.sWorkingFolder = "/srv/work";
  o.iWindowWidth = 320;
  o.iWindowHeight = 200;
  o.bFullScreen = false;
  o.iForceFailsafe = 1;
  o.iAntialiasLevel = 2;
  o.iShadowLevel = 3;
  o.iPostRenderEffectsLevel = 4;
  o.iReflectionLevel = 5;
  StartPlan oPlan;
  oPlan.sDataURI = "file:///games/Demo.zpa";
  oPlan.sTitle = "Demo";
  gEngine.iFramesBeforeStop = 5;
  EXPECT_EQ(RunPlayer(kRecordingEngine, o, oPlan), 0);
  std::vector<std::string> const aExpected = {
      "Init \"/srv/work\"",
      "SetInputContainer window 0,0,320,200",
      "SetGraphicContainer window 0,0,320,200",
      "SetFullscreen 0",
      "SetClientType 1",
      "SetOption 32 1",
      "SetOption 256 2",
      "SetOption 512 3",
      "SetOption 1024 4",
      "SetOption 2048 5",
      "LoadPack \"\" \"file:///games/Demo.zpa\" null",
      "Shutdown",
  };
  EXPECT_EQ(gEngine.aCalls, aExpected);
  EXPECT_EQ(gEngine.iFrames, 5);
}

TEST_F(FrontEndWindowTest, ThePanelsOpenTheirOwnWindowAndAFailedStartIsShutDown) {
  FrontEndSettings o;
  o.iMode = FrontEndSettings::kModeAbout;
  StartPlan oPlan;
  oPlan.sDataURI = "file://VoxOptions.zpa";
  oPlan.sConfigURI = "file:///games/Demo.xml";
  gEngine.iFramesBeforeStop = 1;
  EXPECT_EQ(RunPlayer(kRecordingEngine, o, oPlan), 0);
  std::vector<std::string> const aPanel = {
      "Init \"\"", "SetInputContainer window 0,0,500,370", "SetGraphicContainer window 0,0,500,370", "SetFullscreen 0",
      "SetClientType 3", "DisplayAbout \"file://VoxOptions.zpa\"", "Shutdown"};
  EXPECT_EQ(gEngine.aCalls, aPanel);

  // A start that fails is no success.
  gEngine = Recording();
  gEngine.bInit = false;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunPlayer(kRecordingEngine, o, oPlan), kExitFailure);
  std::string const sError = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(sError.find("VoxClient: VoxOptions.zpa: cannot be played: the engine could not be started"), std::string::npos)
      << sError;
  EXPECT_EQ(gEngine.aCalls, (std::vector<std::string>{"Init \"\"", "Shutdown"}));
  EXPECT_EQ(gEngine.iFrames, 0);
}

TEST_F(FrontEndWindowTest, AnEngineThatStopsOnAFailedLoadEndsThePlayerWithItsReason) {
  FrontEndSettings o;
  o.bFullScreen = false;
  StartPlan oPlan;
  oPlan.sDataURI = "file:///games/Broken.zpa";
  gEngine.iFramesBeforeStop = 2;
  gEngine.pLoadFailure = "/games/Broken.zpa: is not a game pack, or a damaged one";
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunPlayer(kRecordingEngine, o, oPlan), kExitFailure);
  std::string const sError = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(sError.find("VoxClient: /games/Broken.zpa: is not a game pack, or a damaged one\n"), std::string::npos) << sError;
  EXPECT_EQ(sError.find("VoxClient: "), sError.rfind("VoxClient: ")) << "one line: " << sError;
  // Read while the engine was there, and the engine shut down all the same.
  EXPECT_EQ(gEngine.aCalls.back(), "Shutdown");

  // An engine that stopped without a failure (the game quit) ends the player with 0, and so does an
  // engine that has no such call.
  gEngine = Recording();
  gEngine.iFramesBeforeStop = 2;
  EXPECT_EQ(RunPlayer(kRecordingEngine, o, oPlan), 0);
  EngineCalls oWithout = kRecordingEngine;
  oWithout.GetLoadFailure = nullptr;
  gEngine = Recording();
  gEngine.iFramesBeforeStop = 2;
  EXPECT_EQ(RunPlayer(oWithout, o, oPlan), 0);
}

TEST_F(FrontEndWindowTest, AFullScreenPlayerThatLosesTheFocusIsReducedAndPausedOnTheThirdPass) {
  PlayerLoop oLoop(kRecordingEngine);
  ASSERT_TRUE(oLoop.CreatePlayerWindow(320, 200, "Demo", true));
  gEngine.bFullScreen = true;
  Drain(oLoop);
  gEngine.aCalls.clear();

  Push(oLoop, SDL_WINDOWEVENT_FOCUS_LOST);
  for (int iPass = 1; iPass <= 2; ++iPass) {
    ASSERT_TRUE(oLoop.RunOnePass());
    EXPECT_TRUE(oLoop.IsRequestPending()) << "pass " << iPass;
    EXPECT_EQ(gEngine.iPauses, 0) << "pass " << iPass;
  }
  ASSERT_TRUE(oLoop.RunOnePass());
  EXPECT_FALSE(oLoop.IsRequestPending());
  EXPECT_EQ(oLoop.GetFrameSleep(), PlayerLoop::kReducedFrameSleep);
  EXPECT_EQ(gEngine.aCalls, (std::vector<std::string>{"SetFullscreen 0", "SetGraphicContainer window 0,0,0,0", "Pause 1"}));

  // Back: restored, into full screen again, and running at full speed on the third pass.
  Drain(oLoop);
  gEngine.aCalls.clear();
  Push(oLoop, SDL_WINDOWEVENT_FOCUS_GAINED);
  oLoop.RunOnePass();
  EXPECT_TRUE(oLoop.IsRestoreRequested());
  oLoop.RunOnePass();
  oLoop.RunOnePass();
  EXPECT_FALSE(oLoop.IsRequestPending());
  EXPECT_EQ(oLoop.GetFrameSleep(), 0);
  EXPECT_EQ(gEngine.aCalls, (std::vector<std::string>{"SetFullscreen 1", "Pause 0"}));
}

TEST_F(FrontEndWindowTest, AReactivationBeforeTheThirdPassCancelsTheReduce) {
  PlayerLoop oLoop(kRecordingEngine);
  ASSERT_TRUE(oLoop.CreatePlayerWindow(320, 200, "Demo", true));
  gEngine.bFullScreen = true;
  Drain(oLoop);
  Push(oLoop, SDL_WINDOWEVENT_FOCUS_LOST);
  oLoop.RunOnePass();
  Push(oLoop, SDL_WINDOWEVENT_FOCUS_GAINED);
  for (int i = 0; i < 5; ++i) oLoop.RunOnePass();
  EXPECT_FALSE(oLoop.IsRequestPending());
  EXPECT_EQ(gEngine.iPauses, 0);
  EXPECT_EQ(oLoop.GetFrameSleep(), 0);
}

TEST_F(FrontEndWindowTest, AWindowedPlayerIsNeitherPausedNorSlowedWhenItLosesTheFocus) {
  PlayerLoop oLoop(kRecordingEngine);
  ASSERT_TRUE(oLoop.CreatePlayerWindow(320, 200, "Demo", true));
  Drain(oLoop);
  Push(oLoop, SDL_WINDOWEVENT_FOCUS_LOST);
  for (int i = 0; i < 5; ++i) oLoop.RunOnePass();
  EXPECT_FALSE(oLoop.IsRequestPending());
  EXPECT_EQ(gEngine.iPauses, 0);
}

// A pass takes every event waiting, not one: with the user's input queued in front of it, the close
// is taken in the same pass.
TEST_F(FrontEndWindowTest, APassTakesEveryWaitingEvent) {
  PlayerLoop oLoop(kRecordingEngine);
  ASSERT_TRUE(oLoop.CreatePlayerWindow(320, 200, "Demo", true));
  Drain(oLoop);
  for (int i = 0; i < 40; ++i) {
    SDL_Event oMotion{};
    oMotion.type = SDL_MOUSEMOTION;
    oMotion.motion.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(oLoop.GetWindow()));
    oMotion.motion.x = i;
    ASSERT_EQ(SDL_PushEvent(&oMotion), 1);
  }
  Push(oLoop, SDL_WINDOWEVENT_CLOSE);
  EXPECT_FALSE(oLoop.RunOnePass());
  EXPECT_EQ(gEngine.iFrames, 1);
}

TEST_F(FrontEndWindowTest, ClosingTheWindowOrAQuitRequestEndsTheLoop) {
  PlayerLoop oLoop(kRecordingEngine);
  ASSERT_TRUE(oLoop.CreatePlayerWindow(0, 0, "Demo", true));
  int iWidth = 0, iHeight = 0;
  ASSERT_TRUE(Platform::PlayerWindow::GetClientSize(oLoop.GetWindow(), iWidth, iHeight));
  EXPECT_GT(iWidth, 0) << "no size: half the desktop";
  Drain(oLoop);
  Push(oLoop, SDL_WINDOWEVENT_CLOSE);
  EXPECT_FALSE(oLoop.RunOnePass());
  EXPECT_EQ(oLoop.Run(), 0u);

  PlayerLoop oOther(kRecordingEngine);
  ASSERT_TRUE(oOther.CreatePlayerWindow(320, 200, "Demo", true));
  Drain(oOther);
  SDL_Event oQuit{};
  oQuit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&oQuit), 1);
  EXPECT_EQ(oOther.Run(100), 1u);
}

}  // namespace
}  // namespace Veldra::ClientCore::FrontEnd
