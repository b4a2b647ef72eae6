// The game manager's game, users, environment configuration and frame. The host calls and the
// event hooks are in GameManager_HostCalls.cpp, the player-environment handlers in
// GameManager_Environment.cpp.

#include "Game/GameManager.h"

#include "Engine/SystemInfo.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Xml/XMLNode.h"
#include "Kernel/Kernel.h"
#include "Kernel/KernelNetworkInfos.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/FileManager.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "Network/HTTPMessageBuilder.h"
#include "Network/NetworkManager.h"
#include "Network/QBINMessageBuilder.h"

namespace Veldra::ClientCore {

using EngineCore::Game;
using EngineCore::GamePlayer;
using EngineCore::KernelSettings;
using EngineCore::Log;
using EngineCore::String;

namespace {

// Both places that make a remote user's player, InitGame and AddNewGameUser, pass this for the
// last two arguments of CreatePlayer, so the two paths make players alike.
constexpr unsigned int kAutomaticObjectID = 0x80000000;
// The kernel's session state while the current session is connected.
constexpr unsigned int kSessionConnected = 2;

// The game takes plain functions with a user pointer, so this one and the five below turn pUser
// back into the manager that InstallGameCallbacks registered and hand the method's answer to the
// game. A null pUser answers false.
bool OnPlayerEnvironmentSave(GamePlayer* pPlayer, String const& sName, void* pUser) {
  return pUser && static_cast<GameManager*>(pUser)->SendGamePlayerEnvironment(pPlayer, sName);
}
bool OnPlayerEnvironmentLoad(GamePlayer* pPlayer, String const& sName, void* pUser) {
  return pUser && static_cast<GameManager*>(pUser)->GetGamePlayerEnvironment(pPlayer, sName);
}
bool OnPlayerEnvironmentVariableSave(GamePlayer* pPlayer, String const& sName, String const& sVariable, void* pUser) {
  return pUser && static_cast<GameManager*>(pUser)->SendGamePlayerEnvironmentVariable(pPlayer, sName, sVariable);
}
bool OnPlayerEnvironmentVariableLoad(GamePlayer* pPlayer, String const& sName, String const& sVariable, void* pUser) {
  return pUser && static_cast<GameManager*>(pUser)->GetGamePlayerEnvironmentVariable(pPlayer, sName, sVariable);
}
bool OnPlayerFileSave(GamePlayer* pPlayer, String const& sFileName, EngineCore::Buffer const& oData, void* pUser) {
  return pUser && static_cast<GameManager*>(pUser)->SaveGamePlayerFile(pPlayer, sFileName, oData);
}
bool OnFlushAIMessage(EngineCore::CommandBuffer& oQueue, void* pUser) {
  return pUser && static_cast<GameManager*>(pUser)->SendAIMetaMessage(&oQueue);
}

}  // namespace

// The session tells the server which scene the local user is in.
void GameManager::OnPlayerSceneChanged(GamePlayer* pPlayer, void* pUser) {
  auto* pManager = static_cast<GameManager*>(pUser);
  // Changes of remote players are not reported: the session is told only about the local user, and
  // only while it is connected.
  if (!pManager || !pPlayer || !pPlayer->IsLocal() || !pManager->IsSessionConnected()) return;
  // The scene is read from the game at the moment of the call: one present sends a join, none (or
  // no game) sends a leave.
  bool bInScene = pManager->pGame && pManager->pGame->GetCurrentPlayerScene();
  pManager->SendSessionCommand(bInScene ? QBINMessageBuilder::kCommandSceneJoin : QBINMessageBuilder::kCommandSceneLeave);
}

// The 5 in iLastUserID is the local ID 0 plus the offset of 5 that InitGame and SetLocalUserID
// also use.
GameManager::GameManager()
    : pNetworkManager(nullptr), pGame(nullptr), iLocalUserID(0), iApplicationID(0), iLastUserID(5),
      eEnvironnementMethod(kEnvironnementMethodXML), bSavesFolderCreated(false), aArguments{},
      bExternalToggle(false) {}

GameManager::~GameManager() {
  // Another manager may have been attached since, and its link must stay. Clearing our own link
  // also makes a configuration answer that arrives later find no manager in OnEnvironnementConfig.
  if (pNetworkManager && pNetworkManager->GetGameManager() == this) pNetworkManager->SetGameManager(nullptr);
  // The game holds this object as the user pointer of its callbacks and may outlive it, so they go
  // first. Destroying the players below then no longer calls back into a manager that is being
  // torn down.
  if (pGame) RemoveGameCallbacks();
  while (oUsers.GetCount()) RemoveGameUserAt(0);
  EmptyHostCallQueues();
}

// Game --------------------------------------------------------------------------------------------------

void GameManager::Init(NetworkManager* pManager) { pNetworkManager = pManager; }

// Attaches the game and derives the application ID without starting anything. The game's own
// network ID wins; without one the ID comes from the checksum of its name, so the same name gives
// the same ID in every run. No game gives 0.
void GameManager::SetGame(Game* pNewGame) {
  pGame = pNewGame;
  if (!pGame) {
    iApplicationID = 0;
  } else if (pGame->GetNetworkID()) {
    iApplicationID = pGame->GetNetworkID();
  } else {
    iApplicationID = EngineCore::Crc32::Compute(pGame->GetName().GetBuffer()) ^ kApplicationIDKey;
  }
}

void GameManager::InitGame(Game* pNewGame, String const& sPackKey) {
  // Detaching keeps the users: their records stay in oUsers and a later InitGame gives the remote
  // ones new players. The queued host calls are dropped.
  if (!pNewGame) {
    pGame = nullptr;
    iApplicationID = 0;
    EmptyHostCallQueues();
    return;
  }
  SetGame(pNewGame);
  // Eight hexadecimal digits, padded with zeros, so the name has a fixed length: an ID of 0x1A2B
  // gives 00001a2b.
  sApplicationFolderName.Format("%.8x", iApplicationID);
  sPackKeyFileName = SystemInfo::ComputeKeyFileName(sPackKey);
  sSavesFolder = KernelSettings::GetWorkPath() + "Saves";
  iLastUserID = iLocalUserID + 5;
  sCurrentSavesFolder = sSavesFolder;
  bSavesFolderCreated = false;
  // The callbacks and the default player ID must be in place before Run, so that an environment
  // load or scene change raised while the game starts reaches this manager under the right user.
  InstallGameCallbacks();
  pGame->SetDefaultPlayerID(iLocalUserID);
  pGame->Stop();
  pGame->Run();
  // Users can be known before the game is, or remain from an earlier one. Each remote user gets a
  // player in the new game, placed in the scene its record kept; the local one is skipped, its ID
  // having gone to the game through SetDefaultPlayerID.
  for (unsigned int i = 0; i < oUsers.GetCount(); ++i) {
    GameUser* pUser = *oUsers.GetAt(i);
    if (!pUser || pUser->iUserID == iLocalUserID) continue;
    pUser->pGame = pGame;
    pUser->pPlayer = pGame->CreatePlayer(pUser->iUserID, kAutomaticObjectID, kAutomaticObjectID);
    if (pUser->pPlayer) {
      pUser->pPlayer->SetCurrentSceneID(pUser->iSceneID);
      pUser->pPlayer->SetLocal(false);
    }
  }
}

// Needs pGame set. Every callback registered here carries this object, so RemoveGameCallbacks must
// clear the same set: one added here and not there would leave the game with a dangling pointer.
void GameManager::InstallGameCallbacks() {
  pGame->SetPlayerEnvironmentSaveCallback(&OnPlayerEnvironmentSave, this);
  pGame->SetPlayerEnvironmentLoadCallback(&OnPlayerEnvironmentLoad, this);
  pGame->SetPlayerEnvironmentVariableSaveCallback(&OnPlayerEnvironmentVariableSave, this);
  pGame->SetPlayerEnvironmentVariableLoadCallback(&OnPlayerEnvironmentVariableLoad, this);
  pGame->SetPlayerFileSaveCallback(&OnPlayerFileSave, this);
  pGame->SetPlayerSceneChangedCallback(&OnPlayerSceneChanged, this);
  if (EngineCore::MessageManager* pMessages = pGame->GetMessageManager()) {
    pMessages->SetAIMessageFlushCallback(&OnFlushAIMessage, this);
  }
}

void GameManager::RemoveGameCallbacks() {
  pGame->SetPlayerEnvironmentSaveCallback(nullptr, nullptr);
  pGame->SetPlayerEnvironmentLoadCallback(nullptr, nullptr);
  pGame->SetPlayerEnvironmentVariableSaveCallback(nullptr, nullptr);
  pGame->SetPlayerEnvironmentVariableLoadCallback(nullptr, nullptr);
  pGame->SetPlayerFileSaveCallback(nullptr, nullptr);
  pGame->SetPlayerSceneChangedCallback(nullptr, nullptr);
  if (EngineCore::MessageManager* pMessages = pGame->GetMessageManager()) {
    pMessages->SetAIMessageFlushCallback(nullptr, nullptr);
  }
}

// The users go first, while iLocalUserID still names the local one and the network manager is not
// yet reset, so that RemoveGameUserAt can still send the session leave. bKeepUsers concerns the
// network manager alone; the records here go either way.
void GameManager::Reset(bool bKeepUsers) {
  while (oUsers.GetCount()) RemoveGameUserAt(0);
  if (pNetworkManager) pNetworkManager->Reset(bKeepUsers);
  iLocalUserID = 0;
  eEnvironnementMethod = kEnvironnementMethodXML;
  if (EngineCore::FileManager* pFiles = KernelSettings::GetFileManager()) pFiles->RemoveAllPakFile(true);
}

bool GameManager::IsPolymorphApplication() const {
  // The name counts as well as the ID, because a game with a network ID of its own gets that as
  // its application ID.
  return iApplicationID == kPolymorphApplicationID || (pGame && pGame->GetName() == "KorvaneRemote");
}

// Users ---------------------------------------------------------------------------------------------------

void GameManager::SetLocalUserID(unsigned int iID) {
  iLocalUserID = iID;
  // Same offset as in InitGame: a local ID of 7 gives 12.
  iLastUserID = iID + 5;
  sCurrentSavesFolder = sSavesFolder;
  bSavesFolderCreated = false;
}

GameUser* GameManager::GetGameUserAt(unsigned int iIndex) const {
  // Null means an index past the end or an empty slot, so a scan must stop on the count and not on
  // the first null.
  return iIndex < oUsers.GetCount() ? *oUsers.GetAt(iIndex) : nullptr;
}

GameUser* GameManager::GetGameUser(unsigned int iID) const {
  GameUser* const* ppUser = oUsers.Get(iID);
  return ppUser ? *ppUser : nullptr;
}

unsigned int GameManager::GetGameUserSceneID(unsigned int iID) const {
  // The local user's scene is asked of the game, since AddNewGameUser stores none in its record; a
  // remote user's comes from the record. 0 stands for no game, no scene or an unknown user.
  if (iID == iLocalUserID) {
    EngineCore::Scene* pScene = pGame ? pGame->GetCurrentPlayerScene() : nullptr;
    return pScene ? pScene->GetID() : 0;
  }
  GameUser* pUser = GetGameUser(iID);
  return pUser ? pUser->iSceneID : 0;
}

GameUser* GameManager::AddGameUser(unsigned int iID) {
  // Adding a known ID returns the existing record, so a repeated call neither duplicates nor
  // resets a user. No player is made here.
  if (GameUser* pUser = GetGameUser(iID)) return pUser;
  GameUser* pUser = nullptr;
  if (!EngineCore::NewObject(pUser)) return nullptr;
  pUser->pGame = pGame;
  pUser->iUserID = iID;
  // The list owns the record once it is in; until then a failed add must delete it here.
  if (!oUsers.Add(iID, pUser)) {
    EngineCore::DeleteObject(pUser);
    return nullptr;
  }
  return pUser;
}

void GameManager::AddNewGameUser(unsigned int iID, unsigned int iSceneID) {
  Log::MessageF(EngineCore::kLogCategoryNone, "GameManager::AddNewGameUser %i, %i", int(iID), int(iSceneID));
  // A known user only changes scene, in the record and in its player when it has one.
  if (GameUser* pUser = GetGameUser(iID)) {
    pUser->iSceneID = iSceneID;
    if (pUser->pPlayer) pUser->pPlayer->SetCurrentSceneID(iSceneID);
    return;
  }
  GameUser* pUser = AddGameUser(iID);
  if (!pUser || iID == iLocalUserID) return;
  // Kept even while no game is attached: the next InitGame gives the user's player this scene.
  pUser->iSceneID = iSceneID;
  if (!pGame) return;
  pUser->pPlayer = pGame->CreatePlayer(iID, kAutomaticObjectID, kAutomaticObjectID);
  if (pUser->pPlayer) {
    pUser->pPlayer->SetCurrentSceneID(iSceneID);
    pUser->pPlayer->SetLocal(false);
  }
}

// The leave message or the player's destruction comes before the record is deleted. An unknown ID
// does nothing.
void GameManager::RemoveGameUser(unsigned int iID) {
  unsigned int iIndex = 0;
  if (!oUsers.GetIndex(iID, iIndex)) return;
  if (iID == iLocalUserID) {
    SendSessionCommand(QBINMessageBuilder::kCommandSessionLeave);
  } else if (pGame) {
    pGame->DestroyPlayer(iID);
  }
  DestroyUserAt(iIndex);
}

void GameManager::RemoveGameUserAt(unsigned int iIndex) {
  GameUser* pUser = GetGameUserAt(iIndex);
  // An empty slot goes too: the frame's scan and the destructor call this at the same index until
  // the slot is gone, and would never end otherwise.
  if (!pUser) {
    if (iIndex < oUsers.GetCount()) oUsers.RemoveAt(iIndex);
    return;
  }
  Log::MessageF(EngineCore::kLogCategoryNone, "GameManager::RemoveGameUser : %d", int(pUser->iUserID));
  if (pUser->iUserID == iLocalUserID) {
    if (pNetworkManager) SendSessionCommand(QBINMessageBuilder::kCommandSessionLeave);
  } else if (pGame) {
    pGame->DestroyPlayer(pUser->iUserID);
  }
  DestroyUserAt(iIndex);
}

// The index must be valid. The pointer is taken out before the slot goes, as the record is still
// to be deleted.
void GameManager::DestroyUserAt(unsigned int iIndex) {
  GameUser* pUser = *oUsers.GetAt(iIndex);
  oUsers.RemoveAt(iIndex);
  EngineCore::DeleteObject(pUser);
}

// Session -------------------------------------------------------------------------------------------------

bool GameManager::IsSessionConnected() const {
  EngineCore::Kernel::NetworkInfos* pInfos = EngineCore::Kernel::GetInstance()->GetNetworkInfos();
  return pInfos && pInfos->iCurrentSessionStatus == kSessionConnected;
}

void GameManager::SendSessionCommand(unsigned int iCode) {
  // Without a network manager, a session manager or a local request the command is dropped, and
  // the caller is not told.
  QBINConnectionManager* pSessions = pNetworkManager ? pNetworkManager->GetQBINConnectionManager() : nullptr;
  QBINRequest* pRequest = pSessions ? pSessions->GetLocalBufferRequest() : nullptr;
  if (pRequest) pRequest->SendSystemMessage(QBINMessageBuilder::ServerCommandCode(iCode));
}

// Environment configuration and frame ---------------------------------------------------------------

bool GameManager::GetEnvironnementConfig(String const& sURL) {
  // The address is kept for the failure text of an answer that comes later, and an earlier failure
  // is cleared so that the text speaks of this request alone.
  sEnvironnementConfigURL = sURL;
  sEnvironnementConfigFailure.Empty();
  if (sURL.GetLength() < 1) return false;
  if (sURL.FindFirst("file:/") < 0) {
    HTTPConnectionManager* pHTTP = pNetworkManager ? pNetworkManager->GetHTTPConnectionManager() : nullptr;
    // The network manager travels as the callback's pointer instead of this object: the answer may
    // come after this manager is gone, and OnEnvironnementConfig then finds none attached.
    if (!pHTTP || !pHTTP->SendGetMessage(pNetworkManager->BuildValidUrl(sURL, String()), String(),
                                         &GameManager::OnEnvironnementConfig, pNetworkManager, nullptr, nullptr,
                                         nullptr, nullptr)) {
      sEnvironnementConfigFailure.Format("%s: the configuration cannot be fetched", sURL.GetBuffer());
    }
    return true;
  }
  // The conversion works in place, so it gets a copy and the failure texts keep the address as
  // given.
  String sPath(sURL);
  EngineCore::FileUtils::ConvertToValidFileName(sPath);
  EngineCore::Buffer oText;
  if (!EngineCore::FileUtils::LoadFileBuffer(EngineCore::FileUtils::kPoolDefault, sPath, oText)) {
    sEnvironnementConfigFailure.Format("%s: the configuration cannot be read", sURL.GetBuffer());
    return true;
  }
  return ReadEnvironnementConfig(oText.GetDataAt(0), int(oText.GetDataSize()), sURL);
}

bool GameManager::ReadEnvironnementConfig(void const* pData, int iLength, String const& sURL) {
  // The text is handed over whole, its length given as both the piece and the total and marked
  // complete. An empty text skips the reader and falls into the failure below.
  int iAnswer = iLength > 0 ? HTTPMessageBuilder::XMLCallback(pData, iLength, unsigned(iLength), true, String(),
                                                              nullptr, pNetworkManager)
                            : HTTPConnectionManager::kAnswerStop;
  // What the reader keeps is what the next frame applies: without an element there is nothing to
  // apply, and nothing else will come.
  if (iLength <= 0 || !oEnvironnementDocument.GetDocument().RootElement()) {
    // Emptied so that RunOneFrame does not take a document without a root for a pending
    // configuration.
    oEnvironnementDocument.Empty();
    sEnvironnementConfigFailure.Format("%s: the configuration is not an environment document", sURL.GetBuffer());
    return false;
  }
  return iAnswer > 0;
}

int GameManager::OnEnvironnementConfig(void const* pData, int iLength, unsigned int, bool bComplete,
                                       String const&, void* pFirst, void*) {
  auto* pNetwork = static_cast<NetworkManager*>(pFirst);
  GameManager* pThis = pNetwork ? pNetwork->GetGameManager() : nullptr;
  if (!pThis) return HTTPConnectionManager::kAnswerError;
  if (iLength == -2) {
    pThis->sEnvironnementConfigFailure.Format("%s: the configuration cannot be fetched",
                                              pThis->sEnvironnementConfigURL.GetBuffer());
    return HTTPConnectionManager::kAnswerError;
  }
  // A partial text is not parsed, since ReadEnvironnementConfig takes what it gets as the whole
  // document.
  if (!bComplete) return HTTPConnectionManager::kAnswerOutOfMemory;
  // Null data counts as length 0, which ends in a recorded failure.
  pThis->ReadEnvironnementConfig(pData, pData ? iLength : 0, pThis->sEnvironnementConfigURL);
  return HTTPConnectionManager::kAnswerStop;
}

void GameManager::RunOneFrame() {
  // Without a game a configuration already read stays pending and is applied in the first frame
  // that has one.
  if (!pGame) return;
  if (!oEnvironnementDocument.IsEmpty()) {
    EngineCore::XMLNode* pRoot = oEnvironnementDocument.GetDocument().RootElement();
    EngineCore::XMLNode* pSaved = pRoot ? pRoot->FirstChildElement("VE") : nullptr;
    HTTPMessageBuilder::GamePlayerEnvironmentLoad(pSaved, pGame);
    // Emptying marks the document as applied; otherwise every frame would load it again over the
    // player's current values.
    oEnvironnementDocument.Empty();
  }
  // The index moves on only past a user that stays. With the second of three users flagged,
  // removing it at index 1 brings the third to index 1, which the next pass examines.
  for (unsigned int i = 0; i < oUsers.GetCount();) {
    GameUser* pUser = *oUsers.GetAt(i);
    if (!pUser || pUser->iRemoved) {
      RemoveGameUserAt(i);
    } else {
      ++i;
    }
  }
  // The queued calls run last, so they meet the new environment and no longer see the users
  // removed above.
  ProcessExternalAIMessage();
  ProcessLuaCommand();
  ProcessHUDCall();
  ProcessAudioStream();
}

}  // namespace Veldra::ClientCore
