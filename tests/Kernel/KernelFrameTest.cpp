// The kernel's frame and rendering pass: the timer and the file manager, the games' turns in
// factory order with the game current for its pass, the persistent-pool flag, the render pass's
// early ends, and the counted current game and render target.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <thread>

#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/FileManager.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/Timer.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "Support/GameFiles.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore::KernelTesting {
namespace {

char const kNoTarget[] = "2:Kernel::Render ( ) failed : main render target not set";

// Each rendering pass of these tests ends at the missing target's warning; the game current at that
// moment is the one the pass is for.
std::vector<Game*> gCurrentAtRender;
void RecordCurrentAtRender(int iCategory, char const* pText) {
  RecordWarning(iCategory, pText);
  if (std::strcmp(pText, kNoTarget + 2) == 0) gCurrentAtRender.push_back(Kernel::GetInstance()->GetCurrentGame());
}

class KernelFrameTest : public KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    gCurrentAtRender.clear();
    Log::SetWarningCallback(&RecordCurrentAtRender);
    oKernel.Init(Kernel::kModePlayer);
    oKernel.SetWorkPath((oGames.Root() + "/").c_str());
  }
  void TearDown() override {
    FileUtils::bPersistentPoolManagerRunning = false;
    // A shut-down kernel's factory took its games with it.
    if (oKernel.IsInitialized()) {
      for (Game* pGame : aGames) pGame->Release();
    }
    KernelTest::TearDown();
  }

  enum State { kStopped, kRunning, kPaused };
  Game* MakeGame(char const* pName, State eState) {
    GameFiles::WriteEmptyGame(oGames, pName);
    Game* pGame = oKernel.GetGameFactory()->GetGame(pName);
    aGames.push_back(pGame);
    if (eState != kStopped) pGame->Run();
    if (eState == kPaused) pGame->Pause();
    return pGame;
  }

  std::vector<Game*> aGames;  // one reference each
  ::Veldra::Testing::TempFolder oGames;  // the work path with the games' files
};

TEST_F(KernelFrameTest, NothingRunsOrRendersBeforeInitOrAfterShutdown) {
  Game* pGame = MakeGame("Game", kRunning);
  oKernel.SetWillShutdown();
  EXPECT_TRUE(oKernel.RunOneFrame());
  // The game's frame stops at once and its pass does nothing while the kernel will shut down.
  EXPECT_EQ(pGame->GetCurrentFrame(), 0u);
  EXPECT_TRUE(gWarnings.empty());
  oKernel.Shutdown();
  EXPECT_FALSE(oKernel.RunOneFrame());
  oKernel.Render(true);
  EXPECT_TRUE(gWarnings.empty());
}

TEST_F(KernelFrameTest, AFrameWithoutRunningGamesUpdatesTheTimerAndTheFileManager) {
  Game* pPaused = MakeGame("Paused", kPaused);
  Game* pStopped = MakeGame("Stopped", kStopped);
  ::Veldra::Testing::TempFolder oTemp;
  String sPath(oTemp.Path("written.bin").c_str());
  FileManager* pManager = oKernel.GetFileManager();
  ASSERT_TRUE(pManager->PrewriteFile(sPath));
  FileManager::FileEntry* pEntry = pManager->GetPrewroteFile(sPath);
  pEntry->oData.AddData(4, "data");
  pEntry->SetReady(true);
  for (int i = 0; i < 500 && !oTemp.Exists("written.bin"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(oTemp.Exists("written.bin"));
  // Written by the worker, but only the frame takes it off the queue.
  EXPECT_TRUE(pManager->IsFilePrewriting(sPath));

  bool bTaken = false;
  for (int i = 0; i < 2500 && !bTaken; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(oKernel.RunOneFrame());
    bTaken = !pManager->IsFilePrewriting(sPath);
  }
  EXPECT_TRUE(bTaken);
  EXPECT_GT(oKernel.GetMainTimer()->GetElapsed(), 0.0f);
  EXPECT_EQ(pPaused->GetCurrentFrame() + pStopped->GetCurrentFrame(), 0u);
  EXPECT_TRUE(gWarnings.empty());  // nothing was rendered
}

// A process that dies in the middle of a burst of one line must leave its count in the log: the
// frame's end writes it.
TEST_F(KernelFrameTest, TheFrameEndWritesTheCountOfABurstStillGoing) {
  std::FILE* pFile = std::tmpfile();
  ASSERT_NE(pFile, nullptr);
  Log::SetOutputFile(pFile);
  for (int i = 0; i < 4; ++i) Log::Warning(kLogCategoryNetwork, "QBIN record refused");
  EXPECT_TRUE(oKernel.RunOneFrame());
  Log::Warning(kLogCategoryNetwork, "QBIN record refused");
  EXPECT_TRUE(oKernel.RunOneFrame());
  std::fflush(pFile);
  std::rewind(pFile);
  std::string sText(4096, '\0');
  sText.resize(std::fread(&sText[0], 1, sText.size(), pFile));
  Log::SetOutputFile(nullptr);
  std::fclose(pFile);
  std::vector<std::string> aTexts;
  for (std::size_t iAt = 0, iEnd; (iEnd = sText.find('\n', iAt)) != std::string::npos; iAt = iEnd + 1) {
    aTexts.push_back(sText.substr(iAt + 21, iEnd - iAt - 21));  // past the stamp and the marker
  }
  // A repeat after the count is the line again, so that "last line" always names it.
  EXPECT_EQ(aTexts, (std::vector<std::string>{"QBIN record refused", "last line repeated 3 more times",
                                              "QBIN record refused"}));
}

TEST_F(KernelFrameTest, RunningGamesTakeTheirTurnsInFactoryOrderEachCurrentForItsPass) {
  Game* pFirst = MakeGame("First", kRunning);
  Game* pPaused = MakeGame("Paused", kPaused);
  Game* pStopped = MakeGame("Stopped", kStopped);
  Game* pLast = MakeGame("Last", kRunning);

  EXPECT_TRUE(oKernel.RunOneFrame());
  EXPECT_EQ(pFirst->GetCurrentFrame(), 1u);
  EXPECT_EQ(pLast->GetCurrentFrame(), 1u);
  EXPECT_EQ(pPaused->GetCurrentFrame(), 0u);
  EXPECT_EQ(pStopped->GetCurrentFrame(), 0u);
  EXPECT_EQ(gCurrentAtRender, (std::vector<Game*>{pFirst, pLast}));
  EXPECT_EQ(CountOf(gWarnings, kNoTarget), 2);
  // No game is current between frames, and the turns gave every reference back.
  EXPECT_EQ(oKernel.GetCurrentGame(), nullptr);
  for (Game* pGame : aGames) EXPECT_EQ(pGame->GetRefCount(), 1u);
  EXPECT_FALSE(oKernel.GetLastRenderingError());

  pPaused->Resume();
  EXPECT_TRUE(oKernel.RunOneFrame());
  EXPECT_EQ(gCurrentAtRender, (std::vector<Game*>{pFirst, pLast, pFirst, pPaused, pLast}));
}

// A host may let a game go from its stop callback: the game lives to the end of its turn, its pass
// included, then goes, and the games listed after it still take their turns.
TEST_F(KernelFrameTest, AGameLetGoDuringItsTurnGoesWhenTheTurnEndsAndTheOthersStillTakeTheirs) {
  Game* pFirst = MakeGame("First", kRunning);
  Game* pSecond = MakeGame("Second", kRunning);
  Game* pThird = MakeGame("Third", kRunning);
  aGames.erase(aGames.begin());
  pFirst->SetStopCallback([](Game* pGame, void*) { pGame->Release(); }, nullptr);
  pFirst->StopNextFrame();

  EXPECT_TRUE(oKernel.RunOneFrame());
  EXPECT_EQ(gCurrentAtRender, (std::vector<Game*>{pFirst, pSecond, pThird}));
  EXPECT_EQ(oKernel.GetGameFactory()->GetGameCount(), 2u);
  EXPECT_EQ(pSecond->GetCurrentFrame(), 1u);
  EXPECT_EQ(pThird->GetCurrentFrame(), 1u);
  EXPECT_EQ(oKernel.GetCurrentGame(), nullptr);
}

TEST_F(KernelFrameTest, WhileThePersistentPoolRunsGamesAreRenderedButTheirFramesDoNotRun) {
  Game* pGame = MakeGame("Game", kRunning);
  FileUtils::bPersistentPoolManagerRunning = true;
  EXPECT_TRUE(oKernel.RunOneFrame());
  EXPECT_EQ(pGame->GetCurrentFrame(), 0u);
  EXPECT_EQ(gCurrentAtRender, std::vector<Game*>{pGame});
}

TEST_F(KernelFrameTest, WithATargetButNoOpenDeviceThePassHasNoRenderer) {
  GFXRenderTarget* pTarget = nullptr;
  ASSERT_TRUE(NewObject(pTarget));
  oKernel.SetMainRenderTarget(pTarget);
  oKernel.SetMainRenderTarget(pTarget);
  EXPECT_EQ(pTarget->GetRefCount(), 2u);
  MakeGame("Game", kRunning);

  EXPECT_TRUE(oKernel.RunOneFrame());
  EXPECT_EQ(CountOf(gWarnings, "2:Kernel::Render ( ) failed : main renderer not set"), 1);
  EXPECT_EQ(oKernel.GetMainRenderer(), nullptr);
  EXPECT_FALSE(oKernel.GetLastRenderingError());
  oKernel.Shutdown();
  EXPECT_EQ(pTarget->GetRefCount(), 1u);
  pTarget->Release();
}

// With an open device every pass of the current game presents and times its frame, whatever it
// draws: its user's view, nothing while its rendering is off, or the host's overlay movie; a pass
// without a current game times no game. The device's render target is current again afterwards.
TEST_F(KernelFrameTest, EachPassOfTheCurrentGameTimesItsFrameWhateverItDraws) {
  GFXDevice* pDevice = oKernel.GetGraphicsDevice();
  ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
  GFXRenderTarget* pTarget = pDevice->GetRenderTarget();
  ASSERT_NE(pTarget, nullptr);
  oKernel.SetMainRenderTarget(pTarget);
  Game* pGame = MakeGame("Game", kRunning);
  ASSERT_NE(pGame->GetCurrentPlayer(), nullptr);
  pGame->SetPlayOverlayExternalMovieCallback([](Game*, String const&, void*) { return true; }, nullptr);
  float fTotal = pGame->GetTotalFrameTime();
  auto const Timed = [&] {
    float const fNow = pGame->GetTotalFrameTime();
    bool const bTimed = fNow > fTotal;
    fTotal = fNow;
    return bTimed;
  };

  oKernel.Render(true);
  EXPECT_FALSE(Timed());
  oKernel.SetCurrentGame(pGame);
  for (bool bPresentFirst : {true, false}) {
    SCOPED_TRACE(bPresentFirst);
    oKernel.Render(bPresentFirst);
    EXPECT_TRUE(Timed());
    pGame->SetOption(Game::kOptionRenderingEnabled, 0, true);
    oKernel.Render(bPresentFirst);
    EXPECT_TRUE(Timed());
    pGame->SetOption(Game::kOptionRenderingEnabled, 1, true);
    ASSERT_TRUE(pGame->PlayOverlayExternalMovie("/movies/intro.ogg"));
    oKernel.Render(bPresentFirst);
    EXPECT_TRUE(Timed());
    pGame->StopOverlayMovie();
    EXPECT_EQ(pDevice->GetRenderTarget(), pTarget);
  }
  EXPECT_NE(oKernel.GetMainRenderer(), nullptr);
  EXPECT_FALSE(oKernel.GetLastRenderingError());
  oKernel.SetCurrentGame(nullptr);
  pGame->SetPlayOverlayExternalMovieCallback(nullptr, nullptr);
}

TEST_F(KernelFrameTest, TheCurrentGameHoldsOneReference) {
  Game* pFirst = MakeGame("First", kStopped);
  Game* pSecond = MakeGame("Second", kStopped);
  oKernel.SetCurrentGame(pFirst);
  oKernel.SetCurrentGame(pFirst);
  EXPECT_EQ(pFirst->GetRefCount(), 2u);
  oKernel.SetCurrentGame(pSecond);
  EXPECT_EQ(pFirst->GetRefCount(), 1u);
  EXPECT_EQ(pSecond->GetRefCount(), 2u);
  oKernel.SetCurrentGame(nullptr);
  EXPECT_EQ(pSecond->GetRefCount(), 1u);
  // Shutdown gives back a game still current (before the factory takes every game with it).
  oKernel.SetCurrentGame(pSecond);
  oKernel.Shutdown();
  EXPECT_EQ(oKernel.GetCurrentGame(), nullptr);
}

TEST_F(KernelFrameTest, TheSceneToRenderIsKeptOnlyWhileTheKernelRuns) {
  int iScene = 0;
  Scene* pScene = reinterpret_cast<Scene*>(&iScene);  // never dereferenced: not counted
  oKernel.SetSceneToRenderOnMainRenderTarget(pScene);
  EXPECT_EQ(oKernel.GetSceneToRenderOnMainRenderTarget(), pScene);
  oKernel.Shutdown();
  oKernel.SetSceneToRenderOnMainRenderTarget(nullptr);
  EXPECT_EQ(oKernel.GetSceneToRenderOnMainRenderTarget(), pScene);
  oKernel.Init(Kernel::kModePlayer);
  EXPECT_EQ(oKernel.GetSceneToRenderOnMainRenderTarget(), nullptr);
}

}  // namespace
}  // namespace Veldra::EngineCore::KernelTesting
