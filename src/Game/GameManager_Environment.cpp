// The player-environment handlers the game manager installs on the game. Until environments land
// (the environment server and the ".zps" save files) nothing is loaded or saved, and each handler
// answers false so that scripts see the failure.

#include "Game/GameManager.h"

namespace Veldra::ClientCore {

using EngineCore::GamePlayer;
using EngineCore::String;

bool GameManager::GetGamePlayerEnvironment(GamePlayer*, String const&) { return false; }
bool GameManager::SendGamePlayerEnvironment(GamePlayer*, String const&) { return false; }
bool GameManager::GetGamePlayerEnvironmentVariable(GamePlayer*, String const&, String const&) { return false; }
bool GameManager::SendGamePlayerEnvironmentVariable(GamePlayer*, String const&, String const&) { return false; }
bool GameManager::SaveGamePlayerFile(GamePlayer*, String const&, EngineCore::Buffer const&) { return false; }

}  // namespace Veldra::ClientCore
