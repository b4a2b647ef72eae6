#pragma once
// The kernel's members that the AI stack and its bindings reach: the current game (set only while
// one of that game's operations runs) and the last script that failed. The kernel's start-up,
// frame and engine parts are not here yet.

namespace Veldra::EngineCore {

class Game;
class Script;

class Kernel {
public:
  static Kernel* GetInstance() { return &oTheKernel; }

  // Null between a game's operations.
  Game* GetCurrentGame() const { return pCurrentGame; }
  void SetCurrentGame(Game* pGame) { pCurrentGame = pGame; }

  // Keeps the script with one reference, releasing the one kept before; null keeps none.
  void SetLastAIErrorScript(Script* pScript);
  Script* GetLastAIErrorScript() const { return pLastAIErrorScript; }

private:
  Kernel() : pCurrentGame(nullptr), pLastAIErrorScript(nullptr) {}
  Kernel(Kernel const&) = delete;
  Kernel& operator=(Kernel const&) = delete;

  static Kernel oTheKernel;

  Game* pCurrentGame;
  Script* pLastAIErrorScript;  // counted
};

}  // namespace Veldra::EngineCore
