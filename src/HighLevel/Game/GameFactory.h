#pragma once
// The list of loaded games and the folder of game files; the kernel owns the one factory. The list
// holds no reference of its own: a game leaves it when its last reference goes.

#include <type_traits>

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class Game;

class GameFactory {
public:
  static constexpr char const kDefaultRootDirectory[] = "Games/";

  // Empty list, root folder "Games/"; writes "Game Factory created\n" to the debugger output.
  GameFactory();
  // Dumps the list, releases the first game until none is left, writes "Game Factory destroyed\n".
  ~GameFactory();
  // Not copied: a copy would share the list's storage with this factory and free it a second time.
  GameFactory(GameFactory const&) = delete;
  GameFactory& operator=(GameFactory const&) = delete;

  // The loaded game of that name with one more reference, else a new game of that name, loaded and
  // listed, whose first reference is the caller's. Null when the game cannot be made or loaded, and
  // for a name that would leave the games folder (Game::Load).
  Game* GetGame(String const& sName);
  // The list in loading order; the count may change while the kernel walks it.
  unsigned int GetGameCount() const { return aGames.GetCount(); }
  Game* GetGameAt(unsigned int iIndex) const { return iIndex < aGames.GetCount() ? aGames[iIndex] : nullptr; }

  // Calls the operation (any callable taking a Game*) on every listed game in order, each game held
  // for its call. A game let go during its call (by a host callback) goes when the call has ended,
  // and the walk goes on with the game listed after it; games listed during the walk are reached too.
  template <typename Operation>
  void ForEachGame(Operation&& oOperation) {
    using Callable = std::remove_reference_t<Operation>;
    ForEachGame([](Game* pGame, void* pCallable) { (*static_cast<Callable*>(pCallable))(pGame); },
                const_cast<void*>(static_cast<void const*>(&oOperation)));
  }
  void ForEachGame(void (*pVisit)(Game* pGame, void* pData), void* pData);

  // Game::Run on every game in order; true when every run succeeded (also for no game).
  bool RunAllGames();
  void PauseAllGames();
  void ResumeAllGames();
  void StopAllGames();
  // Stops and runs each game in turn.
  void RestartAllGames();

  String const& GetRootDirectory() const { return sRootDirectory; }
  void SetRootDirectory(String const& sDirectory) { sRootDirectory = sDirectory; }
  // The games and their reference counts, as messages of category 0.
  void DumpContent() const;

protected:
  friend class Game;
  bool RemoveGame(Game* pGame) { return aGames.Remove(pGame); }
  // Releases the first game until the list is empty: a game that others still hold goes all the same.
  void RemoveAllGames();

private:
  Array<Game*> aGames;
  String sRootDirectory;
};

}  // namespace Veldra::EngineCore
