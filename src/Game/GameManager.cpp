#include "Game/GameManager.h"

namespace Veldra::ClientCore {

using EngineCore::String;

GameManager::GameManager()
    : pNetworkManager(nullptr), pGame(nullptr), iLocalUserID(0), iApplicationID(0), iLastUserID(5),
      eEnvironnementMethod(kEnvironnementMethodXML), bSavesFolderCreated(false), aArguments{},
      bExternalToggle(false) {}

GameManager::~GameManager() {
  while (oUsers.GetCount()) DestroyUserAt(0);
}

void GameManager::Init(NetworkManager* pManager) { pNetworkManager = pManager; }
void GameManager::InitGame(EngineCore::Game* pNewGame, String const&) { SetGame(pNewGame); }
void GameManager::Reset(bool) {}
void GameManager::SetGame(EngineCore::Game* pNewGame) {
  pGame = pNewGame;
  iApplicationID = 0;
}
bool GameManager::IsPolymorphApplication() const { return iApplicationID == kPolymorphApplicationID; }
void GameManager::SetLocalUserID(unsigned int iID) { iLocalUserID = iID; }
GameUser* GameManager::GetGameUserAt(unsigned int iIndex) const {
  return iIndex < oUsers.GetCount() ? *oUsers.GetAt(iIndex) : nullptr;
}
GameUser* GameManager::GetGameUser(unsigned int iID) const {
  GameUser* const* pUser = oUsers.Get(iID);
  return pUser ? *pUser : nullptr;
}
unsigned int GameManager::GetGameUserSceneID(unsigned int) const { return 0; }
GameUser* GameManager::AddGameUser(unsigned int) { return nullptr; }
void GameManager::AddNewGameUser(unsigned int, unsigned int) {}
void GameManager::RemoveGameUser(unsigned int) {}
void GameManager::RemoveGameUserAt(unsigned int) {}
bool GameManager::GetEnvironnementConfig(String const&) { return false; }
void GameManager::RunOneFrame() {}
void GameManager::InstallGameCallbacks() {}
void GameManager::RemoveGameCallbacks() {}
void GameManager::DestroyUserAt(unsigned int iIndex) {
  GameUser* pUser = *oUsers.GetAt(iIndex);
  oUsers.RemoveAt(iIndex);
  EngineCore::DeleteObject(pUser);
}
void GameManager::SendSessionCommand(unsigned int) {}
bool GameManager::IsSessionConnected() const { return false; }

}  // namespace Veldra::ClientCore
