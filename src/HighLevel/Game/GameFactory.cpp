#include "HighLevel/Game/GameFactory.h"

#include "HighLevel/Game/Game.h"
#include "LowLevel/Core/Log.h"
#include "Platform/DebugOutput.h"

namespace Veldra::EngineCore {

GameFactory::GameFactory() : sRootDirectory(kDefaultRootDirectory) {
  Platform::DebugOutput::Write("Game Factory created\n");
}

GameFactory::~GameFactory() {
  DumpContent();
  // No game outlives the kernel's parts.
  RemoveAllGames();
  Platform::DebugOutput::Write("Game Factory destroyed\n");
}

// Each game takes itself off the list when its last reference goes.
void GameFactory::RemoveAllGames() {
  while (!aGames.IsEmpty()) aGames[0]->Release();
}

Game* GameFactory::GetGame(String const& sName) {
  for (unsigned int i = 0; i < aGames.GetCount(); ++i) {
    Game* pGame = aGames[i];
    if (pGame->GetName().IsEmpty() ? sName.IsEmpty() : pGame->GetName() == sName) {
      pGame->AddRef();
      return pGame;
    }
  }
  Game* pGame = nullptr;
  if (!NewObject(pGame)) return nullptr;
  pGame->SetName(sName);
  if (!pGame->Load() || aGames.Add(pGame) == Array<Game*>::kInvalidIndex) {
    pGame->Release();
    return nullptr;
  }
  return pGame;
}

void GameFactory::ForEachGame(void (*pVisit)(Game* pGame, void* pData), void* pData) {
  for (unsigned int i = 0; i < aGames.GetCount();) {
    Game* pGame = aGames[i];
    pGame->AddRef();
    pVisit(pGame, pData);
    // Held, the game is still listed, though games before it may have gone. When this is its last
    // reference it leaves the list, and the game after it comes to its place.
    aGames.Search(pGame, i);
    bool const bGoes = pGame->GetRefCount() == 1;
    pGame->Release();
    if (!bGoes) ++i;
  }
}

bool GameFactory::RunAllGames() {
  bool bAllRun = true;
  ForEachGame([&bAllRun](Game* pGame) { bAllRun = pGame->Run() && bAllRun; });
  return bAllRun;
}

void GameFactory::PauseAllGames() {
  ForEachGame([](Game* pGame) { pGame->Pause(); });
}

void GameFactory::ResumeAllGames() {
  ForEachGame([](Game* pGame) { pGame->Resume(); });
}

void GameFactory::StopAllGames() {
  ForEachGame([](Game* pGame) { pGame->Stop(); });
}

void GameFactory::RestartAllGames() {
  ForEachGame([](Game* pGame) {
    pGame->Stop();
    pGame->Run();
  });
}

void GameFactory::DumpContent() const {
  Log::Message(kLogCategoryNone, "========================");
  Log::Message(kLogCategoryNone, "Dumping Game Factory :");
  Log::Message(kLogCategoryNone, "========================");
  Log::MessageF(kLogCategoryNone, "Games (%d) :", int(aGames.GetCount()));
  for (unsigned int i = 0; i < aGames.GetCount(); ++i) {
    Game const* pGame = aGames[i];
    Log::MessageF(kLogCategoryNone, "    -> '%s' (%d)",
                  pGame->GetName().IsEmpty() ? "Unknown" : pGame->GetName().GetBuffer(), int(pGame->GetRefCount()));
  }
  Log::Message(kLogCategoryNone, "========================");
}

}  // namespace Veldra::EngineCore
