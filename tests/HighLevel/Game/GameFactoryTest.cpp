// The game factory: games by exact name, loaded once, and run, paused and stopped together.

#include <string>
#include <vector>

#include "HighLevel/Game/GameTesting.h"

namespace Veldra::EngineCore {
namespace {

using GameTesting::GameTest;

TEST_F(GameTest, TheFactoryAnswersTheLoadedGameOfAnExactNameWithOneMoreReference) {
  GameFactory* pFactory = oKernel.GetGameFactory();
  unsigned int const iCount = pGame->GetRefCount();
  EXPECT_EQ(pFactory->GetGame("Game"), pGame);
  EXPECT_EQ(pGame->GetRefCount(), iCount + 1);
  pGame->Release();
  // A trailing blank names another game, which has its own file.
  EXPECT_EQ(pFactory->GetGame("Game "), nullptr);
  GameFiles::WriteEmptyGame(oTemp, "Game ");
  Game* pOther = pFactory->GetGame("Game ");
  ASSERT_NE(pOther, nullptr);
  EXPECT_NE(pOther, pGame);
  EXPECT_EQ(pFactory->GetGameCount(), 2u);

  EXPECT_TRUE(pFactory->RunAllGames());
  EXPECT_TRUE(pGame->IsRunning() && pOther->IsRunning());
  pFactory->PauseAllGames();
  EXPECT_TRUE(pGame->IsPaused() && pOther->IsPaused());
  pFactory->ResumeAllGames();
  EXPECT_TRUE(pGame->IsRunning() && pOther->IsRunning());
  pFactory->RestartAllGames();
  EXPECT_TRUE(pGame->IsRunning() && pOther->IsRunning());
  pFactory->StopAllGames();
  EXPECT_FALSE(pGame->IsRunning() || pGame->IsPaused() || pOther->IsRunning() || pOther->IsPaused());
  pOther->Release();
  EXPECT_EQ(pFactory->GetGameCount(), 1u);
  pGame->Release();
  pGame = nullptr;
  EXPECT_EQ(pFactory->GetGameCount(), 0u);
  EXPECT_TRUE(pFactory->RunAllGames());
}

// The dump lists every game in loading order with its name (an unnamed one as "Unknown") and the
// references it has.
TEST_F(GameTest, TheDumpListsEachGameWithItsReferences) {
  GameFactory* pFactory = oKernel.GetGameFactory();
  GameFiles::WriteEmptyGame(oTemp, "Other");
  Game* pOther = pFactory->GetGame("Other");
  ASSERT_NE(pOther, nullptr);
  pOther->AddRef();
  pOther->SetName(String());
  std::string const sGameLine = "0:    -> 'Game' (" + std::to_string(pGame->GetRefCount()) + ")";
  KernelTesting::gMessages.clear();
  pFactory->DumpContent();
  std::string const sLine = "0:========================";
  EXPECT_EQ(KernelTesting::gMessages,
            (std::vector<std::string>{sLine, "0:Dumping Game Factory :", sLine, "0:Games (2) :", sGameLine,
                                      "0:    -> 'Unknown' (2)", sLine}));
  pOther->Release();
  pOther->Release();
}

// What the kernel's factory does to the whole list, in turn on the same two games, each also held by
// another holder; removing them all lets them go whatever holds them, as the factory's end does.
struct FactoryAccess : GameFactory {
  using GameFactory::RemoveAllGames;
};

TEST_F(GameTest, TheWholeListIsRunStoppedAndRemovedTogether) {
  GameFactory* pFactory = oKernel.GetGameFactory();
  GameFiles::WriteEmptyGame(oTemp, "Other");
  Game* pOther = pFactory->GetGame("Other");
  ASSERT_NE(pOther, nullptr);
  pGame->AddRef();
  pOther->AddRef();
  struct Case {
    char const* pWhat;
    void (GameFactory::*pOperation)();
    bool bRunning, bPaused;
    unsigned int iCount;
  } const aCases[] = {
      {"pause", &GameFactory::PauseAllGames, false, true, 2},
      {"resume", &GameFactory::ResumeAllGames, true, false, 2},
      {"restart", &GameFactory::RestartAllGames, true, false, 2},
      {"stop", &GameFactory::StopAllGames, false, false, 2},
      {"remove all", &FactoryAccess::RemoveAllGames, false, false, 0},
  };
  ASSERT_TRUE(pFactory->RunAllGames());
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pWhat);
    (pFactory->*c.pOperation)();
    EXPECT_EQ(pFactory->GetGameCount(), c.iCount);
    if (c.iCount == 0) break;
    for (Game* p : {pGame, pOther}) {
      EXPECT_EQ(p->IsRunning(), c.bRunning);
      EXPECT_EQ(p->IsPaused(), c.bPaused);
    }
  }
  pGame = nullptr;  // gone with its references
}

// Game names come from outside (packs, scripts, hosts): one that would leave the games folder is
// refused before any file is opened, as resource names are; one that stays inside it loads.
TEST_F(GameTest, AGameNameThatWouldLeaveTheGamesFolderIsRefused) {
  GameFactory* pFactory = oKernel.GetGameFactory();
  oTemp.Write("Outside.gam", GameFiles::EmptyGame());
  GameFiles::WriteEmptyGame(oTemp, "Sub/Inner");
  GameFiles::WriteEmptyGame(oTemp, "..Dots");
  GameFiles::WriteEmptyGame(oTemp, "Dots..");
  std::string const sAbsolute = oTemp.Root() + "/Outside";
  struct Case {
    std::string sName;
    bool bLoads;
  };
  for (Case const& oCase : {Case{"../Outside", false}, Case{"Sub/../../Outside", false}, Case{"..", false},
                            Case{"..\\Outside", false}, Case{"Sub\\..\\..\\Outside", false}, Case{"\\Outside", false},
                            Case{sAbsolute, false}, Case{"Sub/Inner", true}, Case{"..Dots", true},
                            Case{"Dots..", true}}) {
    SCOPED_TRACE(oCase.sName);
    long const iRefusals = Warnings("3:Bad game file name ( '" + oCase.sName + "' )");
    Game* pLoaded = pFactory->GetGame(oCase.sName.c_str());
    EXPECT_EQ(pLoaded != nullptr, oCase.bLoads);
    EXPECT_EQ(Warnings("3:Bad game file name ( '" + oCase.sName + "' )"), iRefusals + (oCase.bLoads ? 0 : 1));
    if (pLoaded) pLoaded->Release();
  }
  EXPECT_EQ(pFactory->GetGameCount(), 1u);

  // Nor is a game file written outside it.
  pGame->SetName("../Saved");
  EXPECT_FALSE(pGame->Save());
  EXPECT_FALSE(oTemp.Exists("Saved.gam"));
  pGame->SetName("Game");
}

// A host may let a game go from a callback while the factory serves all its games: that game goes
// once its own call has ended, and every game listed after it is still served.
TEST_F(GameTest, TheFactoryServesEveryGameWhenAHostLetsOneGoOnTheWay) {
  GameFactory* pFactory = oKernel.GetGameFactory();
  auto LetGo = [](Game*, void* pHeld) {
    Game* pGone = *static_cast<Game**>(pHeld);
    *static_cast<Game**>(pHeld) = nullptr;
    if (pGone) pGone->Release();
  };
  struct Case {
    char const* pAfter;  // the game listed after the one let go
    void (GameFactory::*pServe)();
    bool bRunningAfter;
  };
  for (Case const& oCase : {Case{"Second", &GameFactory::StopAllGames, false},
                            Case{"Third", &GameFactory::RestartAllGames, true}}) {
    SCOPED_TRACE(oCase.pAfter);
    GameFiles::WriteEmptyGame(oTemp, oCase.pAfter);
    Game* pAfter = pFactory->GetGame(oCase.pAfter);
    ASSERT_NE(pAfter, nullptr);
    ASSERT_TRUE(pFactory->RunAllGames());
    pAfter->RunOneFrame();
    ASSERT_EQ(pFactory->GetGameAt(0), pGame);
    // Stopping resets the game, which tells the host to stop its overlay movie.
    pGame->SetStopOverlayExternalMovieCallback(LetGo, &pGame);
    (pFactory->*oCase.pServe)();
    EXPECT_EQ(pGame, nullptr);
    EXPECT_EQ(pFactory->GetGameCount(), 1u);
    EXPECT_EQ(pAfter->IsRunning(), oCase.bRunningAfter);
    EXPECT_EQ(pAfter->GetCurrentFrame(), 0u);
    pGame = pAfter;
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
