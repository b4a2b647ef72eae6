#pragma once
// One user of a game, as far as the kernel's rendering pass uses one today: its camera is set up on
// its scene and its HUD tree is queued for drawing. Users come with the game runtime.

namespace Veldra::EngineCore {

class HUDTree;

class GamePlayer {
public:
  GamePlayer() = default;
  GamePlayer(GamePlayer const&) = delete;
  GamePlayer& operator=(GamePlayer const&) = delete;

  // Makes the user's camera its scene's active camera.
  void SetupCamera() {}
  HUDTree* GetHUDTree() const { return nullptr; }
};

}  // namespace Veldra::EngineCore
