#pragma once
// One user of a multiplayer session as the client keeps it: the game it plays, the player the game
// made for it when it is remote, the scene it is in, whether it has left, and its incoming voice.

#include "LowLevel/Core/Buffer.h"

namespace Veldra::EngineCore {
class Game;
class GamePlayer;
class SNDStream;
}  // namespace Veldra::EngineCore

namespace Veldra::ClientCore {

class GameUser {
public:
  GameUser() = default;
  // Destroys the voice stream.
  ~GameUser();
  GameUser(GameUser const&) = delete;
  GameUser& operator=(GameUser const&) = delete;

  EngineCore::Game* pGame = nullptr;
  EngineCore::GamePlayer* pPlayer = nullptr;  // the game's; null for the local user
  unsigned int iUserID = 0;
  unsigned int iSceneID = 0;
  unsigned char iRemoved = 0;  // set by the session code when the user has left
  EngineCore::Buffer oStreamBuffer;
  EngineCore::SNDStream* pStream = nullptr;  // owned
};

}  // namespace Veldra::ClientCore
