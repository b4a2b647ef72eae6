// The QBIN connection thread: accepting users on a host, connecting and keeping alive a client's
// connections (a ping after 20 s of silence, a retry 5 s after a failure, given up after the third
// failure without a frame in between), moving bytes between sockets and requests, and a step of a
// LAN search at the start of each pass.

#include <chrono>
#include <vector>

#include "Game/GameManager.h"
#include "LowLevel/Core/Log.h"
#include "Network/NetworkManager.h"
#include "Network/QBINConnectionManager.h"
#include "Platform/Socket.h"
#include "Platform/SystemThread.h"

namespace Veldra::ClientCore {

using MutexLock = EngineCore::Thread::MutexLock;

namespace {

// After an accept finds the descriptors used up, the listener (which stays readable) is left alone
// this long: the pass would otherwise end every wait at once.
constexpr long long kAcceptPauseMs = 100;

long long SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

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

void QBINConnectionManager::AcceptUsers() {
  if (iAcceptPausedUntilMs && SteadyMilliseconds() < iAcceptPausedUntilMs) return;
  iAcceptPausedUntilMs = 0;
  for (;;) {
    int const iSocket = pListener.load()->TCP_Accept();
    if (iSocket == Platform::Socket::kNoRoom) {
      EngineCore::Log::WarningF(EngineCore::kLogCategoryNetwork,
                                "Cannot accept user : the process may hold %u files (%u connections).",
                                Platform::Socket::GetOpenFileLimit(), oConnections.GetCount());
      iAcceptPausedUntilMs = SteadyMilliseconds() + kAcceptPauseMs;
      return;
    }
    if (iSocket < 0) return;
    if (!AddConnection(iSocket)) {
      int iClosed = iSocket;
      Platform::Socket::Close(iClosed);
    }
  }
}

void QBINConnectionManager::EndUserConnection(QBINRequest* p) {
  p->SetDead(true);
  // Its socket is not waited on again: a closed one would end every wait at once.
  p->Disconnect();
  p->ReleaseHeld();
}

bool QBINConnectionManager::PrepareConnection(unsigned int& iIndex, QBINRequest* p) {
  bool const bHost = IsHosting();
  if (!p) return false;
  bool const bLocal = p == pLocalBufferRequest || p == pLocalStreamRequest;
  if (bLocal && (!p->IsValid() || bHost)) return false;
  // A host's user whose connection is over (closed, refused a frame) is removed once a frame has
  // told the others; the request lives until then for that frame to read.
  if (bHost && p->IsDead()) {
    if (p->IsLeaveTold()) {
      if (RemoveConnection(p)) --iIndex;
    } else if (p->GetSocket() >= 0) {
      p->Disconnect();
    }
    return false;
  }
  if (p == pLocalStreamRequest && !p->Connected() && !p->HasDataToSend()) return false;
  // A peer that keeps a frame incomplete holds its bytes for nothing, and a peer that sends a byte now
  // and then would hold them for ever.
  if (p->IsDistant() && !p->IsDead() && p->GetPartialFrameTime() > fPartialFrameTimeOut.load()) {
    p->DropPeer("QBIN peer left a frame incomplete too long: dropped");
    return false;
  }
  bool bSkipToSelect = false;
  if (!bHost && !p->IsDead() && !p->Connected()) {
    p->TCP_Connect();
    if (p->IsAdditionnalConnection()) {
      bSkipToSelect = true;
    } else if (p->Connected() && !p->IsDead()) {
      p->SendSystemMessage(QBINMessageBuilder::kCommandSessionGetList);
    }
  }
  if (!bSkipToSelect) {
    if (!p->IsAdditionnalConnection() && p->Connected() && p->IdleTimeOut() && !p->IsPingPending()) {
      p->ResetIdleTimeOut();
      EngineCore::Log::DebugMessage(EngineCore::kLogCategoryNetwork, "ServerPing");
      p->SendSystemMessage(QBINMessageBuilder::kCommandServerPing);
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
          EndUserConnection(p);
        } else {
          p->SetDead(true);
        }
        return false;
      }
      if (!bRecovered && p == pLocalBufferRequest && p->TCP_Reconnect()) {
        EngineCore::Log::DebugMessage(EngineCore::kLogCategoryNetwork, "ServerPing failed : reconnect");
        p->SendSystemMessage(QBINMessageBuilder::kCommandSessionGetList);
        p->SendSystemMessage(QBINMessageBuilder::kCommandSessionJoin);
        p->SendSystemMessage(QBINMessageBuilder::kCommandSceneJoin);
        p->ResetIdleTimeOut();
      }
    }
  }
  if (p->IsDead() || !p->Connected()) return false;
  if (!bHost && GetPingTime() > QBINRequest::kIdleTimeOut && pLocalBufferRequest)
    pLocalBufferRequest->SendSystemMessage(QBINMessageBuilder::kCommandServerPing);
  return true;
}

bool QBINConnectionManager::EndForWantOfWork() {
  MutexLock oLock(oEndLock);
  if (bLookAgain) return false;
  bWantStop.store(true);
  return true;
}

unsigned int QBINConnectionManager::TCP_Run() {
  // One slot per waited connection, then the wake-up and the listener. No cap of our own: the users
  // a host takes are bounded by the process's descriptors (Socket::GetOpenFileLimit, RLIMIT_NOFILE,
  // often 1,024 by default), past which AcceptUsers warns and leaves them waiting.
  std::vector<int> aSockets;
  std::vector<unsigned int> aWanted;
  std::vector<unsigned int> aReady;
  std::vector<QBINRequest*> aWaited;
  while (!bWantStop.load()) {
    {
      // What the frame thread sets up from here on, this pass sees.
      MutexLock oLock(oEndLock);
      bLookAgain = false;
    }
    bool const bSearching = iLANSearchPort.load() != -1;
    if (bSearching) {
      _TCP_SearchLANServerOnPort();
      if (bWantStop.load()) break;
    }
    QBINRequest* const pListening = pListener.load();
    bool const bListening = pListening && pListening->Connected();
    if ((!bListening && pLocalBufferRequest && pLocalBufferRequest->IsDead()) ||
        (pLocalStreamRequest && pLocalStreamRequest->IsDead())) {
      EngineCore::Log::DebugMessage(EngineCore::kLogCategoryNetwork, "exit on timeout");
      bWantStop.store(true);
      break;
    }
    if (bListening) AcceptUsers();
    aSockets.clear();
    aWanted.clear();
    aWaited.clear();
    bRetryPending = false;
    for (unsigned int i = 0; i < oConnections.GetCount() && !bWantStop.load(); ++i) {
      QBINRequest* p = oConnections[i];
      if (!PrepareConnection(i, p)) continue;
      int const iSocket = p->GetSocket();
      if (iSocket < 0) continue;
      // A socket is waited on for writing only while it has bytes to send: one that always can take
      // more would end every wait at once, and the pass would spin instead of waiting for input.
      aSockets.push_back(iSocket);
      aWanted.push_back(Platform::Socket::kReadable | (p->HasDataToSend() ? Platform::Socket::kWritable : 0u));
      aWaited.push_back(p);
    }
    // A connection waiting out its retry delay is still work: ending here would never retry it. A
    // host without users still waits for the next one.
    if (aWaited.empty() && !oConnections.IsEmpty() && !IsHosting() && !bSearching && !bRetryPending) {
      if (IdleHook pHook = pIdleHookForTesting.load()) pHook(*this);
      if (EndForWantOfWork()) break;
      continue;
    }
    unsigned int const iConnectionSlots = static_cast<unsigned int>(aWaited.size());
    aSockets.push_back(iWakeUp);
    aWanted.push_back(Platform::Socket::kReadable);
    if (bListening && !iAcceptPausedUntilMs) {
      aSockets.push_back(pListening->GetSocket());
      aWanted.push_back(Platform::Socket::kReadable);
    }
    aReady.resize(aSockets.size());
    // A search step blocks on its own probes: the sweep goes on at once.
    unsigned int const iWaitUs = bSearching ? 0u : kMaxWaitMs * 1000u;
    if (!Platform::Socket::Poll(aSockets.data(), static_cast<unsigned int>(aSockets.size()), aReady.data(), iWaitUs,
                                aWanted.data()))
      continue;
    // Cleared before the sends below: a send queued from now on wakes the next wait.
    if (aReady[iConnectionSlots]) Platform::Socket::ClearWakeUp(iWakeUp);
    bool const bHost = IsHosting();
    for (unsigned int k = 0; k < iConnectionSlots && !bWantStop.load(); ++k) {
      QBINRequest* p = aWaited[k];
      bool bOK = true;
      // A socket in error is read like a readable one, so that its failure is seen.
      if (aReady[k] & (Platform::Socket::kReadable | Platform::Socket::kFailed)) bOK = p->Receive();
      if (p->HasDataToSend() && !p->Send()) bOK = false;
      if (bOK) continue;
      // A host's user whose peer has closed, reset or failed a send is gone: waiting for three
      // failed pings would keep it listed for a minute, and a user who reconnects meanwhile would be
      // found, and sent to, through the broken connection listed before its new one.
      if (bHost) {
        EndUserConnection(p);
        continue;
      }
      p->ResetFailureTimer();
      p->SetFailureCount(p->GetFailureCount() + 1);
      // A client's stream connection is not retried: its closed socket would end every wait at once.
      if (p->IsPeerGone() && p->IsAdditionnalConnection()) p->Disconnect();
    }
  }
  // The network record is the frame thread's: it clears the current server at its next frame.
  bServerClearPending.store(true);
  return 0;
}

}  // namespace Veldra::ClientCore
