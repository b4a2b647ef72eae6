#include "Game/GameManager.h"

namespace Veldra::ClientCore {

using EngineCore::String;

bool GameManager::AddLuaCommand(String const&, short, String const&) { return false; }
bool GameManager::CallHUDAction(char const*, unsigned short, char const**) { return false; }
bool GameManager::InstallCurrentUserEventHook(char const*, char const*, EventHookCallback, void*) { return false; }
void GameManager::RemoveCurrentUserEventHook(char const*, char const*) {}
bool GameManager::AddAIMetaMessage(char const*, char const*, unsigned char, void const*) { return false; }
bool GameManager::SendAIMetaMessage(EngineCore::CommandBuffer*) { return false; }
bool GameManager::ProcessExternalAIMessage() { return false; }
bool GameManager::ProcessLuaCommand() { return false; }
bool GameManager::ProcessHUDCall() { return false; }
void GameManager::ProcessAudioStream() {}
void GameManager::EmptyHostCallQueues() {
  aLuaCommands.RemoveAll();
  aHUDCalls.RemoveAll();
}

}  // namespace Veldra::ClientCore
