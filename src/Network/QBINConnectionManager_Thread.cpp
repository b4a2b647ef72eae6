// The QBIN connection thread: accepting users on a host, connecting and keeping alive a client's
// connections (a ping after 20 s of silence, a retry 5 s after a failure, given up after the third
// failure without a frame in between), moving bytes between sockets and requests, and a step of a
// LAN search at the start of each pass.

#include "Game/GameManager.h"
#include "LowLevel/Core/Log.h"
#include "Network/NetworkManager.h"
#include "Network/QBINConnectionManager.h"
#include "Platform/Socket.h"
#include "Platform/SystemThread.h"

namespace Veldra::ClientCore {

using MutexLock = EngineCore::Thread::MutexLock;

namespace {

constexpr unsigned int kSelectWaitUs = 100;
constexpr unsigned int kMaxSelected = 1024;

}  // namespace

unsigned int QBINConnectionManager::Run() {
  switch (eProtocol) {
    case QBINRequest::kProtocolTCP:
      return TCP_Run();
    case QBINRequest::kProtocolBLT:
      return BLT_Run();
    case QBINRequest::kProtocolPSP:
      return PSP_Run();
    case QBINRequest::kProtocolWII:
      return WII_Run();
  }
  return 0;
}

void QBINConnectionManager::SleepIdle() {
  // A sleep of 0 ms is no sleep: the call alone would give the processor away for a timer's slack.
  if (iIdleSleepMs) Platform::SystemThread::Sleep(iIdleSleepMs);
}

void QBINConnectionManager::DropUserConnection(unsigned int& iIndex, QBINRequest* p) {
  p->SetDead(true);
  unsigned int const iOwner = p->GetGameUserOwner();
  GameManager* pGame = pNetworkManager ? pNetworkManager->GetGameManager() : nullptr;
  // A user that never had an id has told no one it joined.
  if (iOwner != 0 && (!pGame || iOwner != pGame->GetLocalUserID()))
    BroadcastSystemMessageA(MessageBuilder::kCommandSessionLeave, iOwner, iOwner);
  RemoveConnection(p);
  --iIndex;
}

bool QBINConnectionManager::PrepareConnection(unsigned int& iIndex, QBINRequest* p) {
  bool const bHost = IsHosting();
  if (!p) return false;
  bool const bLocal = p == pLocalBufferRequest || p == pLocalStreamRequest;
  if (bLocal && (!p->IsValid() || bHost)) return false;
  // A host's user whose connection is over (closed, refused a frame) leaves at once.
  if (bHost && p->IsDead()) {
    DropUserConnection(iIndex, p);
    return false;
  }
  if (p == pLocalStreamRequest && !p->Connected() && !p->HasDataToSend()) return false;
  bool bSkipToSelect = false;
  if (!bHost && !p->IsDead() && !p->Connected()) {
    p->TCP_Connect();
    if (p->IsAdditionnalConnection()) {
      bSkipToSelect = true;
    } else if (p->Connected() && !p->IsDead()) {
      p->SendSystemMessage(MessageBuilder::kCommandSessionGetList);
    }
  }
  if (!bSkipToSelect) {
    if (!p->IsAdditionnalConnection() && p->Connected() && p->IdleTimeOut() && !p->IsPingPending()) {
      p->ResetIdleTimeOut();
      EngineCore::Log::DebugMessage(EngineCore::kLogCategoryNetwork, "ServerPing");
      p->SendSystemMessage(MessageBuilder::kCommandServerPing);
      p->SetPingPending(true);
    }
    bool bRecovered = false;
    if (!p->IsAdditionnalConnection() && p->GetFailureCount() > 0) {
      if (p->GetFailureTime() < kFailureRetryDelay) {
        bRetryPending = true;
        return false;
      }
      // A frame arrived since the last failure: the connection works again.
      if (p->GetIdleTime() < p->GetFailureTime()) {
        p->SetFailureCount(0);
        bRecovered = true;
      }
      if (!bRecovered && p->GetFailureCount() >= kMaxFailures) {
        if (bHost) {
          EngineCore::Log::DebugMessage(EngineCore::kLogCategoryNetwork, "timeout detected");
          DropUserConnection(iIndex, p);
        } else {
          p->SetDead(true);
        }
        return false;
      }
      if (!bRecovered && p == pLocalBufferRequest && p->TCP_Reconnect()) {
        EngineCore::Log::DebugMessage(EngineCore::kLogCategoryNetwork, "ServerPing failed : reconnect");
        p->SendSystemMessage(MessageBuilder::kCommandSessionGetList);
        p->SendSystemMessage(MessageBuilder::kCommandSessionJoin);
        p->SendSystemMessage(MessageBuilder::kCommandSceneJoin);
        p->ResetIdleTimeOut();
      }
    }
  }
  if (p->IsDead() || !p->Connected()) return false;
  if (!bHost && GetPingTime() > QBINRequest::kIdleTimeOut && pLocalBufferRequest)
    pLocalBufferRequest->SendSystemMessage(MessageBuilder::kCommandServerPing);
  return true;
}

unsigned int QBINConnectionManager::TCP_Run() {
  // The connections' sockets, then the listener's.
  int aSockets[kMaxSelected + 1];
  unsigned int aWanted[kMaxSelected + 1];
  unsigned int aReady[kMaxSelected + 1];
  while (!bWantStop.load()) {
    if (iLANSearchPort.load() != -1) {
      _TCP_SearchLANServerOnPort();
      if (bWantStop.load()) break;
    }
    bool const bListening = pListener && pListener->Connected();
    if ((!bListening && pLocalBufferRequest && pLocalBufferRequest->IsDead()) ||
        (pLocalStreamRequest && pLocalStreamRequest->IsDead())) {
      EngineCore::Log::DebugMessage(EngineCore::kLogCategoryNetwork, "exit on timeout");
      bWantStop.store(true);
      break;
    }
    // Users that connect wake the pass's one wait below; here the listener is only looked at.
    if (bListening && pListener->TCP_IsReadable(0)) {
      int const iSocket = pListener->TCP_Accept();
      if (iSocket >= 0 && !AddConnection(iSocket)) {
        int iClosed = iSocket;
        Platform::Socket::Close(iClosed);
      }
    }
    if (oConnections.IsEmpty()) {
      SleepIdle();
      continue;
    }
    unsigned int iSelected = 0;
    bRetryPending = false;
    for (unsigned int i = 0; i < oConnections.GetCount() && !bWantStop.load(); ++i) {
      QBINRequest* p = oConnections[i];
      if (!PrepareConnection(i, p)) continue;
      int const iSocket = p->GetSocket();
      // A socket is waited on for writing only while it has bytes to send: one that always can take
      // more would end every wait at once, and the pass would spin instead of waiting for input.
      unsigned int const iWanted = Platform::Socket::kReadable | (p->HasDataToSend() ? Platform::Socket::kWritable : 0u);
      unsigned int j = 0;
      while (j < iSelected && aSockets[j] != iSocket) ++j;
      if (j < iSelected) {
        aWanted[j] |= iWanted;
      } else if (iSocket >= 0 && iSelected < kMaxSelected) {
        aSockets[iSelected] = iSocket;
        aWanted[iSelected++] = iWanted;
      }
    }
    if (!iSelected) {
      // A connection waiting out its retry delay is still work: ending here would never retry it.
      if (!IsHosting() && iLANSearchPort == -1 && !bRetryPending) bWantStop.store(true);
      // A host without users still waits for the next one below.
      if (!bListening) {
        Platform::SystemThread::Sleep(iIdleSleepMs);
        continue;
      }
    }
    unsigned int iWaited = iSelected;
    if (bListening) {
      aSockets[iWaited] = pListener->GetSocket();
      aWanted[iWaited++] = Platform::Socket::kReadable;
    }
    if (!Platform::Socket::Poll(aSockets, iWaited, aReady, kSelectWaitUs, aWanted)) {
      SleepIdle();
      continue;
    }
    for (unsigned int i = 0; i < oConnections.GetCount() && !bWantStop.load(); ++i) {
      QBINRequest* p = oConnections[i];
      if (!p || !p->Connected()) {
        if (iIdleSleepMs < kMaxIdleSleepMs) ++iIdleSleepMs;
        continue;
      }
      iIdleSleepMs = 0;
      // A connection left out of this pass (one waiting out its retry delay) is not touched: its
      // failed socket would fail again and restart the delay, and it would never be retried or
      // dropped while other users kept the pass busy.
      int const iSocket = p->GetSocket();
      unsigned int j = 0;
      while (j < iSelected && aSockets[j] != iSocket) ++j;
      if (iSocket >= 0 && j == iSelected) continue;
      // The select's error set held out-of-band data, which QBIN never sends: a socket in error is
      // read and written like any other, so that its failure is counted.
      for (bool bOK : {p->Receive(), p->Send()}) {
        if (bOK) continue;
        p->ResetFailureTimer();
        p->SetFailureCount(p->GetFailureCount() + 1);
      }
    }
    SleepIdle();
  }
  ClearCurrentServer();
  return 0;
}

}  // namespace Veldra::ClientCore
