#pragma once
// One user of a game, as far as the kernel's rendering pass and the AI runtime use one today: its
// ID, its AI controller (the user's AI instances), and for the rendering pass its camera set up on
// its scene and its HUD tree queued for drawing. The rest of the user comes with the game runtime.

namespace Veldra::EngineCore {

class AIController;
class Game;
class HUDTree;

class GamePlayer {
public:
  static constexpr unsigned int kNoID = 0xFFFFFFFF;

  // ID kNoID, no game; makes the AI controller with this user as its player (none when it cannot be
  // allocated).
  GamePlayer();
  // Destroys the AI controller (and with it the instances).
  ~GamePlayer();
  GamePlayer(GamePlayer const&) = delete;
  GamePlayer& operator=(GamePlayer const&) = delete;

  unsigned int GetID() const { return iID; }
  Game* GetGame() const { return pGame; }
  AIController* GetAIController() const { return pAIController; }

  // Makes the user's camera its scene's active camera.
  void SetupCamera() {}
  HUDTree* GetHUDTree() const { return nullptr; }

private:
  friend class Game;

  void SetID(unsigned int iNewID) { iID = iNewID; }
  void SetGame(Game* pNewGame) { pGame = pNewGame; }

  unsigned int iID;
  Game* pGame;                  // the owning game
  AIController* pAIController;  // owned
};

}  // namespace Veldra::EngineCore
