// The session protocol's system frames: what this process builds for each command, and what the frame
// thread does with the commands a connection received, as a host and as a client. Payloads are read
// from a copy of the one frame, so that no count or string of a peer reaches past its frame.

#include "Game/GameManager.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Scene/Scene.h"
#include "Kernel/KernelNetworkInfos.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/Log.h"
#include "Network/NetworkManager.h"
#include "Network/QBINConnectionManager.h"
#include "Network/QBINMessageBuilder.h"

namespace Veldra::ClientCore {

using EngineCore::Buffer;
using EngineCore::CommandBuffer;
using EngineCore::String;

namespace {

constexpr int kCategory = EngineCore::kLogCategoryNetwork;
// An array rather than a pointer, so that sizeof counts the characters and the terminator: 8 bytes
// here, which the SessionGetList length relies on.
constexpr char const kDefaultSession[] = "Default";

// The kernel record's name of its current session; empty when there is none.
String CurrentSessionName() {
  EngineCore::Kernel::NetworkInfos* pRecord = EngineCore::Kernel::GetInstance()->GetNetworkInfos();
  // An id of 0 stands for no current server or session, so neither list is searched with it.
  if (!pRecord || !pRecord->iCurrentServerID || !pRecord->iCurrentSessionID) return String();
  EngineCore::Kernel::ServerInfos* pServer = pRecord->oServers.Get(pRecord->iCurrentServerID);
  EngineCore::Kernel::SessionInfos* pSession = pServer ? pServer->oSessions.Get(pRecord->iCurrentSessionID) : nullptr;
  return pSession ? pSession->sName : String();
}

// Appends the frames for one command to pOut. The header's sender field takes iUser and its target
// field takes the command code, which is where ProcessSystem looks for both. Each length given to
// WriteFrameHeader has to equal the bytes written after it, or the receiver would look for the
// next frame in the wrong place. Some paths append nothing, and SendSystemMessage then sends
// nothing.
void AppendServerMessage(GameManager* pGame, QBINConnectionManager* pConnections, unsigned int iUser,
                         QBINMessageBuilder::ServerCommandCode eCode, Buffer* pOut) {
  using MB = QBINMessageBuilder;
  bool const bHosting = pConnections->IsHosting();
  switch (eCode) {
    case MB::kCommandSessionJoin: {
      EngineCore::Log::DebugMessage(kCategory, "Sending System SessionJoin");
      String const sName = CurrentSessionName();
      // Without a session name there is no join to send, and a client's list request below is left
      // out with it.
      if (sName.IsEmpty()) return;
      // The 8 covers the application id and the 4 bytes a string takes besides its characters and
      // terminator. For the name "Default" that is 7 + 1 + 8 = 16.
      MB::WriteFrameHeader(pOut, MB::kFrameSystem, sName.GetLength() + 1 + 8, iUser, eCode);
      MB::Buffer_Write_uint32(pOut, pGame->GetApplicationID());
      MB::Buffer_Write_string(pOut, sName.GetBuffer());
      // A client asks for the list again right behind its join, in the same buffer. The recursion
      // ends there, as the list case calls nothing further.
      if (!bHosting) AppendServerMessage(pGame, pConnections, iUser, MB::kCommandSessionGetList, pOut);
      return;
    }
    case MB::kCommandSessionLeave:
      EngineCore::Log::DebugMessage(kCategory, "Sending System SessionLeave");
      MB::WriteFrameHeader(pOut, MB::kFrameSystem, 0, iUser, eCode);
      if (!bHosting) AppendServerMessage(pGame, pConnections, iUser, MB::kCommandSessionGetList, pOut);
      return;
    case MB::kCommandSessionGetList:
      EngineCore::Log::DebugMessage(kCategory, "Sending System SessionGetList");
      if (bHosting) {
        // Session count, name, user count, marker and user id: 4 + (4 + 8) + 4 + 1 + 4 = 25 bytes.
        // ProcessClientCommand reads them in this same order.
        MB::WriteFrameHeader(pOut, MB::kFrameSystem, 4 + 4 + sizeof(kDefaultSession) + 4 + 1 + 4, iUser, eCode);
        MB::Buffer_Write_uint32(pOut, 1);
        MB::Buffer_Write_string(pOut, kDefaultSession);
        MB::Buffer_Write_uint32(pOut, pGame->GetGameUserCount());
        // The marker tells the client that a user id follows the sessions. The client takes that
        // id as its own.
        MB::Buffer_Write_uint8(pOut, 'U');
        MB::Buffer_Write_uint32(pOut, iUser);
      } else {
        MB::WriteFrameHeader(pOut, MB::kFrameSystem, 4, iUser, eCode);
        MB::Buffer_Write_uint32(pOut, pGame->GetApplicationID());
      }
      return;
    case MB::kCommandSceneJoin:
      EngineCore::Log::DebugMessage(kCategory, "Sending System SceneJoin");
      MB::WriteFrameHeader(pOut, MB::kFrameSystem, 4, iUser, eCode);
      MB::Buffer_Write_uint32(pOut, pGame->GetGameUserSceneID(iUser));
      return;
    case MB::kCommandSceneLeave:
      EngineCore::Log::DebugMessage(kCategory, "Sending System SceneLeave");
      MB::WriteFrameHeader(pOut, MB::kFrameSystem, 0, iUser, eCode);
      return;
    case MB::kCommandSoundDiffusionList: {
      EngineCore::Log::DebugMessage(kCategory, "Sending System SoundDiffusionList");
      EngineCore::GamePlayer* pPlayer = pGame->GetGame() ? pGame->GetGame()->GetCurrentPlayer() : nullptr;
      if (!pPlayer) return;
      unsigned int const iCount = pPlayer->GetSoundDiffusionListUserCount();
      // Two leading words and one word for each user: a list of 3 users makes 4 * 3 + 8 = 20
      // bytes.
      MB::WriteFrameHeader(pOut, MB::kFrameSystem, 4 * iCount + 8, iUser, eCode);
      // The host's handler reads this word and drops it, but it must stay, because the count is
      // expected in the second word.
      MB::Buffer_Write_uint32(pOut, 0);
      MB::Buffer_Write_uint32(pOut, iCount);
      for (unsigned int i = 0; i < iCount; ++i) MB::Buffer_Write_uint32(pOut, pPlayer->GetSoundDiffusionListUserIDAt(i));
      return;
    }
    case MB::kCommandServerPing:
      EngineCore::Log::DebugMessage(kCategory, "Sending System ServerPing");
      // Only a ping in the local user's name restarts the timer; the client's pong handler takes
      // its delay from GetPingTime. A ping for another user leaves a running measurement alone.
      if (iUser == pGame->GetLocalUserID()) pConnections->ResetPingTimer();
      MB::WriteFrameHeader(pOut, MB::kFrameSystem, 0, iUser, eCode);
      return;
    case MB::kCommandServerPong:
      EngineCore::Log::DebugMessage(kCategory, "Sending System ServerPong");
      MB::WriteFrameHeader(pOut, MB::kFrameSystem, 0, iUser, eCode);
      return;
    default:
      return;
  }
}

// One received command, its payload in oPayload (read cursor at 0). The result is -1 unless a
// SessionGetList gave or named a user id.
int ProcessHostCommand(NetworkManager* pNetwork, unsigned int iSender, unsigned int iCode, CommandBuffer& oPayload) {
  using MB = QBINMessageBuilder;
  GameManager* pGame = pNetwork->GetGameManager();
  QBINConnectionManager* pConnections = pNetwork->GetQBINConnectionManager();
  unsigned int const iLocal = pGame->GetLocalUserID();
  auto Broadcast = [&](MB::ServerCommandCode eCode) { pConnections->BroadcastSystemMessageA(eCode, iSender, iLocal); };
  switch (iCode) {
    case MB::kCommandSessionJoin: {
      // A remote user is registered with scene 0 before the others hear of it; its own SceneJoin
      // brings the scene later.
      if (iSender != iLocal) pGame->AddNewGameUser(iSender, 0);
      Broadcast(MB::kCommandSessionJoin);
      QBINRequest* pRequest = pConnections->GetBufferRequestForUser(iSender);
      if (!pRequest) return -1;
      // The newcomer learns every user's scene, the host's first.
      pRequest->SendSystemMessage(MB::kCommandSceneJoin, iLocal);
      // Each frame carries the listed user's id as its sender, so the client files the scene under
      // that user. The newcomer's own entry does no harm: a client ignores a SceneJoin that bears
      // its local id.
      for (unsigned int i = 0; i < pGame->GetGameUserCount(); ++i)
        if (GameUser* pUser = pGame->GetGameUserAt(i)) pRequest->SendSystemMessage(MB::kCommandSceneJoin, pUser->iUserID);
      return -1;
    }
    case MB::kCommandSessionLeave:
      if (iSender != iLocal) pGame->RemoveGameUser(iSender);
      Broadcast(MB::kCommandSessionLeave);
      return -1;
    case MB::kCommandSessionGetList: {
      unsigned int const iApplication = oPayload.Read_uint32();
      if (oPayload.HasReadError()) return -1;
      // A request from a different application gets no user id, unless this one is polymorph.
      if (iApplication != pGame->GetApplicationID() && !pGame->IsPolymorphApplication()) return -1;
      unsigned int iUser = iSender;
      // Sender 0 is a client that has no id yet: it gets a new one and is registered with scene 0.
      // A sender that already has an id keeps it, and that id is returned.
      if (iUser == 0) {
        EngineCore::Log::DebugMessage(kCategory, "Add new user !");
        iUser = pGame->GetNewUserID();
        pGame->AddNewGameUser(iUser, 0);
      }
      return int(iUser);
    }
    case MB::kCommandSceneJoin:
      if (iSender == iLocal) {
        EngineCore::Log::DebugMessage(kCategory, "SceneJoin from the local user");
      } else {
        // A payload too short for the scene id ends the command before the user is changed or
        // anything is broadcast.
        unsigned int const iScene = oPayload.Read_uint32();
        if (oPayload.HasReadError()) return -1;
        pGame->AddNewGameUser(iSender, iScene);
      }
      Broadcast(MB::kCommandSceneJoin);
      return -1;
    case MB::kCommandSceneLeave:
      // Leaving a scene puts the user back to scene 0 but keeps it in the session; only
      // SessionLeave removes it.
      if (iSender != iLocal) pGame->AddNewGameUser(iSender, 0);
      Broadcast(MB::kCommandSceneLeave);
      return -1;
    case MB::kCommandSoundDiffusionList: {
      GameUser* pUser = iSender != iLocal ? pGame->GetGameUser(iSender) : nullptr;
      if (!pUser || !pUser->pPlayer) return -1;
      oPayload.Read_uint32();
      // The read error has to be tested before the size is used: a payload under 8 bytes would
      // make GetSize() - 8 wrap to a huge number. With 20 bytes, at most (20 - 8) / 4 = 3 ids are
      // accepted.
      unsigned int const iCount = oPayload.Read_uint32();
      // The count must fit the frame: a larger one is not read at all.
      if (oPayload.HasReadError() || iCount > (oPayload.GetSize() - 8) / 4) return -1;
      // The new list replaces the old one, which is emptied only once the count has passed, so a
      // malformed frame leaves the previous list as it was.
      pUser->pPlayer->EmptySoundDiffusionList();
      for (unsigned int i = 0; i < iCount; ++i) pUser->pPlayer->AddUserToSoundDiffusionList(oPayload.Read_uint32());
      return -1;
    }
    case MB::kCommandServerPing:
    case MB::kCommandServerPong:
      if (QBINRequest* pRequest = pConnections->GetBufferRequestForUser(iSender)) {
        pRequest->ResetIdleTimeOut();
        // Only a ping is answered. Answering a pong as well would keep two peers replying to each
        // other without end.
        if (iCode == MB::kCommandServerPing) pRequest->SendSystemMessage(MB::kCommandServerPong);
      }
      return -1;
    case MB::kCommandConnectionRefused:
      return -1;
    default:
      EngineCore::Log::DebugMessageF(kCategory, "Unknown system command %u", iCode);
      return -1;
  }
}

// The client's counterpart of ProcessHostCommand. The sender field names the user a command is
// about: the local id means the client's own request has come back, another id is news of another
// user.
int ProcessClientCommand(NetworkManager* pNetwork, unsigned int iSender, unsigned int iCode, CommandBuffer& oPayload) {
  using MB = QBINMessageBuilder;
  GameManager* pGame = pNetwork->GetGameManager();
  QBINConnectionManager* pConnections = pNetwork->GetQBINConnectionManager();
  NetworkInfos* pInfos = pNetwork->GetNetworkInfo();
  unsigned int const iLocal = pGame->GetLocalUserID();
  switch (iCode) {
    case MB::kCommandSessionJoin:
      if (iSender == iLocal) {
        pInfos->iCurrentSessionState = NetworkInfos::kStateConnected;
        EngineCore::Game* pTheGame = pGame->GetGame();
        EngineCore::Scene* pScene = pTheGame ? pTheGame->GetCurrentPlayerScene() : nullptr;
        // If the player is already in a scene when the join is confirmed, the host is told at
        // once.
        if (pScene && pScene->GetID()) pConnections->GetLocalBufferRequest()->SendSystemMessage(MB::kCommandSceneJoin);
      } else {
        pGame->AddNewGameUser(iSender, 0);
      }
      return -1;
    case MB::kCommandSessionLeave:
      if (iSender == iLocal) {
        pInfos->iCurrentSessionState = NetworkInfos::kStateNone;
        // After its own leave the client also gives up the host: an empty name and kNoPort, the
        // port with which a request no longer counts as valid.
        pConnections->SetHost(String(), QBINRequest::kNoPort);
      } else {
        pGame->RemoveGameUser(iSender);
      }
      return -1;
    case MB::kCommandSessionGetList: {
      ServerInfos* pServer = pNetwork->GetCurrentServerInfo();
      // The old sessions go before the payload is examined, so an empty or broken reply still
      // clears the list.
      if (pServer) pServer->oSessions.RemoveAll();
      if (oPayload.GetSize() <= 4) return -1;
      unsigned int const iSessions = oPayload.Read_uint32();
      // The count comes from the peer, so the loop also stops at the first read that fails,
      // however large the count is.
      for (unsigned int i = 0; i < iSessions && !oPayload.HasReadError(); ++i) {
        SessionInfos oSession;
        char const* pName = oPayload.Read_string();
        oSession.sName = pName ? pName : "";
        oSession.iUserCount = oPayload.Read_uint32();
        // A session cut off by the end of the payload is not stored; the whole ones before it
        // stay.
        if (oPayload.HasReadError()) break;
        if (pServer) {
          unsigned int const iKey = EngineCore::Crc32::Compute(oSession.sName.GetBuffer());
          // Sessions are keyed by the checksum of their name. Removing the key first lets a
          // repeated name replace its earlier entry.
          pServer->oSessions.Remove(iKey);
          pServer->oSessions.Add(iKey, oSession);
        }
      }
      if (oPayload.HasReadError()) return -1;
      pInfos->iCurrentServerState = pInfos->iCurrentServerID ? NetworkInfos::kStateConnected : NetworkInfos::kStateNone;
      pInfos->iCurrentSessionState = pInfos->iCurrentSessionID ? NetworkInfos::kStateConnected : NetworkInfos::kStateNone;
      // The user id is optional: a list without it has still updated the states above. The cursor
      // is tested first so that the marker is never read past the end.
      if (oPayload.GetReadCursorPosition() >= oPayload.GetSize() || oPayload.Read_uint8() != 'U') return -1;
      unsigned int const iUser = oPayload.Read_uint32();
      if (oPayload.HasReadError()) return -1;
      // The id is taken over only after it was read whole. The game manager, the connection
      // manager and the game's default player must agree on it, since later commands are told
      // apart by comparing their sender with the local id.
      pGame->SetLocalUserID(iUser);
      pConnections->SetLocalUserID(iUser);
      if (pGame->GetGame()) pGame->GetGame()->SetDefaultPlayerID(iUser);
      pGame->AddNewGameUser(iUser, 0);
      return int(iUser);
    }
    case MB::kCommandSceneJoin:
    case MB::kCommandSceneLeave:
      if (iSender != iLocal) {
        // A SceneLeave has no payload, so nothing is read for it and the user is filed under scene
        // 0.
        unsigned int const iScene = iCode == MB::kCommandSceneJoin ? oPayload.Read_uint32() : 0;
        if (!oPayload.HasReadError()) pGame->AddNewGameUser(iSender, iScene);
      }
      return -1;
    case MB::kCommandServerPing:
      pConnections->GetLocalBufferRequest()->SendSystemMessage(MB::kCommandServerPong);
      return -1;
    case MB::kCommandServerPong:
      if (ServerInfos* pServer = pNetwork->GetCurrentServerInfo()) {
        pServer->fPingDelay = float(pConnections->GetPingTime());
        // A running average in which the newest delay weighs half: an average of 40 and a delay of
        // 60 give 50, and another 60 gives 55.
        pServer->fAveragePingDelay = (pServer->fPingDelay + pServer->fAveragePingDelay) / 2.0f;
      }
      return -1;
    case MB::kCommandConnectionRefused:
      pInfos->iCurrentServerState = NetworkInfos::kStateNone;
      pInfos->iCurrentSessionState = NetworkInfos::kStateNone;
      return -1;
    default:
      EngineCore::Log::DebugMessageF(kCategory, "Unhandled system command %u", iCode);
      return -1;
  }
}

}  // namespace

// False means only that there is no connection manager to build for. True does not promise a
// frame, so callers check whether the buffer holds anything; a null pOut merely asks whether
// building is possible.
bool QBINMessageBuilder::BuildServerMessage_BIN(GameManager* pGame, unsigned int iUserID, ServerCommandCode eCode,
                                                Buffer* pOut) {
  NetworkManager* pNetwork = pGame ? pGame->GetNetworkManager() : nullptr;
  QBINConnectionManager* pConnections = pNetwork ? pNetwork->GetQBINConnectionManager() : nullptr;
  if (!pConnections) return false;
  if (pOut) AppendServerMessage(pGame, pConnections, iUserID, eCode, pOut);
  return true;
}

// Handles the complete system frames in the input and removes what it has gone through. When
// several commands yield a user id, the last one is returned; -1 means none did.
int QBINMessageBuilder::ProcessSystem(CommandBuffer* pInput, NetworkManager* pNetwork) {
  GameManager* pGame = pNetwork ? pNetwork->GetGameManager() : nullptr;
  QBINConnectionManager* pConnections = pNetwork ? pNetwork->GetQBINConnectionManager() : nullptr;
  if (!pInput || !pGame || !pConnections) return -1;
  int iResult = -1;
  unsigned int iPosition = pInput->GetReadCursorPosition();
  CommandBuffer oPayload;
  // The position is compared with the size first, so that the unsigned subtraction cannot wrap.
  while (iPosition < pInput->GetSize() && pInput->GetSize() - iPosition > 4) {
    unsigned int iStart = 0, iLength = 0;
    if (FindFrame(*pInput, iPosition, iStart, iLength) != kFrameComplete) break;
    // The position moves on before the frame is looked at, so a skipped frame of another kind
    // cannot be found again and hold up the loop.
    iPosition = iStart + kFrameHeaderSize + iLength;
    if (Buffer_Read_uint8(pInput, iStart + kFrameKindOffset) != kFrameSystem) continue;
    unsigned int const iSender = Buffer_Read_uint32(pInput, iStart + kFrameSenderOffset);
    unsigned int const iCode = Buffer_Read_uint32(pInput, iStart + kFrameTargetOffset);
    // One buffer serves all frames of the call. Its cursor and read error must be reset along with
    // its bytes, or one short payload would make the commands after it fail too.
    oPayload.Empty(false);
    oPayload.SetReadCursorPosition(0);
    oPayload.ClearReadError();
    // Without a payload there may be no byte behind the header to point at, so nothing is copied.
    if (iLength) oPayload.AddData(iLength, pInput->GetDataAt(iStart + kFrameHeaderSize));
    int const iUser = pConnections->IsHosting() ? ProcessHostCommand(pNetwork, iSender, iCode, oPayload)
                                                : ProcessClientCommand(pNetwork, iSender, iCode, oPayload);
    if (iUser != -1) iResult = iUser;
  }
  // An incomplete frame at the end stays for the next call. The bytes left move to the front,
  // which is why the cursor goes back to 0.
  pInput->RemoveLeft(iPosition < pInput->GetSize() ? iPosition : pInput->GetSize());
  pInput->SetReadCursorPosition(0);
  return iResult;
}

}  // namespace Veldra::ClientCore
