// The game factory: games by exact name, loaded once, and run, paused and stopped together.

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

}  // namespace
}  // namespace Veldra::EngineCore
