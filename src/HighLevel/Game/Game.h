#pragma once
// One running game, as far as the AI stack's bindings reach it: the game owns its AI stack, made
// with the game. The rest of the game is not here yet.

namespace Veldra::EngineCore {

class AIStack;

class Game {
public:
  // Makes the game's AI stack; GetAIStack answers null when it could not be made.
  Game();
  ~Game();
  Game(Game const&) = delete;
  Game& operator=(Game const&) = delete;

  AIStack* GetAIStack() const { return pAIStack; }

private:
  AIStack* pAIStack;  // owned
};

}  // namespace Veldra::EngineCore
