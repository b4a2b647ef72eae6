/*
 * Turns requests about servers and sessions into changes of the kernel's network record, or passes
 * them on to the kernel's host operations. Queries that take a key go through small lookups that
 * compare it with the current server or session key and give null on a mismatch, so a query needs
 * one null test before its default. Choosing a server or session stores its key, lists an entry if
 * there is none and sets the pending status. A server must be current before a session can be
 * chosen. User events bypass the record and go through the running game's message manager.
 */
#include "HighLevel/Scripting/Network/AIScriptAPI_Network_Operations.h"

#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Game/MessageManager.h"
#include "Kernel/Kernel.h"
#include "Kernel/KernelNetworkInfos.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore::NetworkOperations {

namespace {

// Also the answer of the status queries when there is no record or the key is not current.
constexpr unsigned int kStatusNone = 0;
constexpr unsigned int kStatusPending = 1;

// May be null: callers here test the result before they touch a field.
Kernel::NetworkInfos* Record() { return Kernel::GetInstance()->GetNetworkInfos(); }

// Hands out the entry's own text, not a copy, so use it before the entry can change or go.
char const* NameOf(String const* pName) { return pName ? pName->GetBuffer() : ""; }

// The record when the key is that of the current server.
Kernel::NetworkInfos* RecordFor(unsigned int iServer) {
  Kernel::NetworkInfos* pRecord = Record();
  // With no current server the stored key is 0 too, so without the test against 0 an unresolved
  // handle would match it.
  return pRecord && iServer != 0 && iServer == pRecord->iCurrentServerID ? pRecord : nullptr;
}

// The current server's entry when the key is the current server's; it may be unlisted.
Kernel::ServerInfos* CurrentServer(unsigned int iServer) {
  Kernel::NetworkInfos* pRecord = RecordFor(iServer);
  return pRecord ? pRecord->oServers.Get(iServer) : nullptr;
}

// Takes a position, not a key: with 3 sessions, 0 to 2 give an entry and 3 gives null.
Kernel::SessionInfos* SessionAt(unsigned int iServer, unsigned int iIndex) {
  Kernel::ServerInfos* pServer = CurrentServer(iServer);
  return pServer && iIndex < pServer->oSessions.GetCount() ? pServer->oSessions.GetAt(iIndex) : nullptr;
}

// The record when the key is that of the current session of a current server. The key 0 is no
// session: after the empty name is chosen, a handle that resolves to nothing must not read the
// pending status as its own.
Kernel::NetworkInfos* RecordForSession(unsigned int iSession) {
  Kernel::NetworkInfos* pRecord = Record();
  // Choosing the empty server name leaves the session key in the record, so the test of the server
  // key is what stops that session from answering.
  return pRecord && pRecord->iCurrentServerID != 0 && iSession != 0 && iSession == pRecord->iCurrentSessionID
             ? pRecord
             : nullptr;
}

}  // namespace

// Null and "" give 0 without computing a checksum, which keeps 0 free to mean "none".
unsigned int KeyOf(char const* pName) { return pName && *pName ? Crc32::Compute(pName) : 0u; }

// network -------------------------------------------------------------------------------------------------

void Authenticate(String const& sURL, String const& sLogin, String const& sPassword) {
  Kernel::GetInstance()->NetworkAuthenticate(sURL, sLogin, sPassword);
}

void Disconnect() { Kernel::GetInstance()->NetworkDisconnect(); }

void CreateServer(unsigned short iPort) {
  // Cleared before the call, so that a status set during the host operation is not overwritten.
  if (Kernel::NetworkInfos* pRecord = Record()) pRecord->iCurrentServerStatus = kStatusNone;
  Kernel::GetInstance()->NetworkCreateHost(iPort);
}

// The host sets the status itself: pending while it probes, search finished once every address was.
void SearchForServers(unsigned short iPort) { Kernel::GetInstance()->NetworkSearchLANServer(iPort); }

unsigned int GetStatus() {
  Kernel::NetworkInfos* pRecord = Record();
  return pRecord ? pRecord->iNetworkStatus : kStatusNone;
}

unsigned int GetServerCount() {
  Kernel::NetworkInfos* pRecord = Record();
  return pRecord ? pRecord->oServers.GetCount() : 0u;
}

char const* GetServerNameAt(unsigned int iIndex) {
  Kernel::NetworkInfos* pRecord = Record();
  // Tested before GetAt, which takes a position; Get takes a key.
  bool const bListed = pRecord && iIndex < pRecord->oServers.GetCount();
  return NameOf(bListed ? &pRecord->oServers.GetAt(iIndex)->sName : nullptr);
}

void SetCurrentServer(char const* pName) {
  Kernel::NetworkInfos* pRecord = Record();
  if (!pRecord) return;
  unsigned int const iKey = KeyOf(pName);
  pRecord->iCurrentServerID = iKey;
  // A name that is already listed keeps its entry and its sessions. If AddEmpty fails, the server
  // is current but unlisted, and its name reads as "". A key other than 0 also proves that pName
  // is not null for the assignment below.
  if (iKey != 0 && !pRecord->oServers.Get(iKey) && pRecord->oServers.AddEmpty(iKey)) {
    pRecord->oServers.Get(iKey)->sName = pName;
  }
  // Set for a server that was already current as well: choosing it again puts its status back to
  // pending.
  pRecord->iCurrentServerStatus = kStatusPending;
}

unsigned int GetCurrentServerKey() {
  Kernel::NetworkInfos* pRecord = Record();
  return pRecord ? pRecord->iCurrentServerID : 0u;
}

// server --------------------------------------------------------------------------------------------------

unsigned int GetServerStatus(unsigned int iServer) {
  Kernel::NetworkInfos* pRecord = RecordFor(iServer);
  return pRecord ? pRecord->iCurrentServerStatus : kStatusNone;
}

char const* GetServerName(unsigned int iServer) {
  Kernel::ServerInfos* pServer = CurrentServer(iServer);
  return NameOf(pServer ? &pServer->sName : nullptr);
}

float GetCurrentPingDelay(unsigned int iServer) {
  Kernel::NetworkInfos* pRecord = RecordFor(iServer);
  return pRecord ? pRecord->fCurrentServerPing : 0.0f;
}

float GetAveragePingDelay(unsigned int iServer) {
  Kernel::NetworkInfos* pRecord = RecordFor(iServer);
  return pRecord ? pRecord->fCurrentServerAveragePing : 0.0f;
}

unsigned int GetSessionCount(unsigned int iServer) {
  Kernel::ServerInfos* pServer = CurrentServer(iServer);
  return pServer ? pServer->oSessions.GetCount() : 0u;
}

char const* GetSessionNameAt(unsigned int iServer, unsigned int iIndex) {
  Kernel::SessionInfos* pSession = SessionAt(iServer, iIndex);
  return NameOf(pSession ? &pSession->sName : nullptr);
}

unsigned int GetSessionUserCountAt(unsigned int iServer, unsigned int iIndex) {
  Kernel::SessionInfos* pSession = SessionAt(iServer, iIndex);
  return pSession ? pSession->iUserCount : 0u;
}

// Without a current server the key 0 of an unresolved handle would match it and leave a pending
// session that no server holds; that case warns like any other server.
void SetCurrentSession(unsigned int iServer, char const* pName) {
  Kernel::NetworkInfos* pRecord = RecordFor(iServer);
  if (!pRecord) {
    Log::Warning(kLogCategoryScripting, "You must connect to a server in order to create or connect to a session");
    return;
  }
  unsigned int const iKey = KeyOf(pName);
  pRecord->iCurrentSessionID = iKey;
  pRecord->iCurrentSessionStatus = kStatusPending;
  // The key and status are already stored here, so a session stays current and pending even if the
  // server is unlisted or the entry cannot be added. The key 0 skips the listing.
  Kernel::ServerInfos* pServer = iKey != 0 ? pRecord->oServers.Get(iServer) : nullptr;
  if (!pServer || pServer->oSessions.Get(iKey) || !pServer->oSessions.AddEmpty(iKey)) return;
  Kernel::SessionInfos* pSession = pServer->oSessions.Get(iKey);
  pSession->iUserCount = 0;
  pSession->sName = pName;
}

unsigned int GetCurrentSessionKey(unsigned int iServer) {
  Kernel::NetworkInfos* pRecord = RecordFor(iServer);
  return pRecord ? pRecord->iCurrentSessionID : 0u;
}

void SendEvent(unsigned int iServer, char const* pModel, PushEventArguments fPush, void* pContext) {
  Game* pGame = iServer != 0 ? Kernel::GetInstance()->GetCurrentGame() : nullptr;
  MessageManager* pManager = pGame ? pGame->GetMessageManager() : nullptr;
  if (!pManager) return;
  for (unsigned int i = 0; i < pGame->GetPlayerCount(); ++i) {
    GamePlayer* pUser = pGame->GetPlayerAt(i);
    // Skipped before fPush runs, so no arguments are left on the manager without a message to take
    // them.
    if (!pUser) continue;
    fPush(pManager, pContext);
    pManager->SendAIMessage(pUser, pModel ? pModel : "", MessageManager::kTypeUserEvent);
  }
}

// session -------------------------------------------------------------------------------------------------

unsigned int GetSessionStatus(unsigned int iSession) {
  Kernel::NetworkInfos* pRecord = RecordForSession(iSession);
  return pRecord ? pRecord->iCurrentSessionStatus : kStatusNone;
}

char const* GetSessionName(unsigned int iSession) {
  Kernel::NetworkInfos* pRecord = RecordForSession(iSession);
  // Two lookups by key, server then session; a current session that is not listed reads as "".
  Kernel::ServerInfos* pServer = pRecord ? pRecord->oServers.Get(pRecord->iCurrentServerID) : nullptr;
  Kernel::SessionInfos* pSession = pServer ? pServer->oSessions.Get(iSession) : nullptr;
  return NameOf(pSession ? &pSession->sName : nullptr);
}

}  // namespace Veldra::EngineCore::NetworkOperations
