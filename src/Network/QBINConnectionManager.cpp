// The QBIN connection manager: roles, the connection list and its look-ups, sending to many, and the
// frame thread's share. The connection thread's loop is in QBINConnectionManager_Thread.cpp.

#include "Network/QBINConnectionManager.h"

#include <cstdio>
#include <cstring>

#include "Game/GameManager.h"
#include "Kernel/KernelNetworkInfos.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/Log.h"
#include "Network/NetworkManager.h"
#include "Platform/Socket.h"
#include "Platform/SystemThread.h"

namespace Veldra::ClientCore {

using EngineCore::String;
using MutexLock = EngineCore::Thread::MutexLock;

// The ping clock starts at construction, so GetPingTime has a sensible value before the first
// ping.
QBINConnectionManager::QBINConnectionManager() : fPingStart(QBINRequest::Now()) {
  SetName("QBINConnection");
  // Without it the thread still wakes every kMaxWaitMs: sends wait that long at worst.
  iWakeUp = Platform::Socket::OpenWakeUp();
  // The network manager is still null here, so both local requests are made without one;
  // SetManager hands it to them later.
  CreateLocalRequests();
}

// The wake-up is closed last because StopThread still signals it to cut the thread's wait short.
// The listener and the connections go only once the thread that waits on them has ended.
QBINConnectionManager::~QBINConnectionManager() {
  StopThread();
  DeleteListener();
  DestroyConnections();
  Platform::Socket::CloseWakeUp(iWakeUp);
  EngineCore::Log::DebugMessage(EngineCore::kLogCategoryNetwork, "QBINConnectionManager destroyed");
}

// Puts both local requests, made without a socket (-1), into the same list as the remote users'
// connections, so that broadcasts and RunOneFrame reach them without a special path. The
// additional-connection flag is what the look-ups and broadcasts use to tell a stream connection
// from a message connection.
void QBINConnectionManager::CreateLocalRequests() {
  EngineCore::NewObject(pLocalBufferRequest, pNetworkManager, -1, eProtocol);
  EngineCore::NewObject(pLocalStreamRequest, pNetworkManager, -1, eProtocol);
  if (pLocalStreamRequest) pLocalStreamRequest->SetAdditionnalConnection(true);
  MutexLock oLock(oConnectionsLock);
  if (pLocalBufferRequest) oConnections.Add(pLocalBufferRequest);
  if (pLocalStreamRequest) oConnections.Add(pLocalStreamRequest);
}

// The local requests are list entries too, so the loop deletes them and their two pointers must be
// cleared afterwards. The callers stop the thread first, since it walks the list without the lock.
void QBINConnectionManager::DestroyConnections() {
  MutexLock oLock(oConnectionsLock);
  for (unsigned int i = 0; i < oConnections.GetCount(); ++i) EngineCore::DeleteObject(oConnections[i]);
  oConnections.RemoveAll(true);
  DestroyRetiredConnections();
  pLocalBufferRequest = nullptr;
  pLocalStreamRequest = nullptr;
}

bool QBINConnectionManager::RetireConnection(QBINRequest* pRequest) {
  // Noting comes before removal: if the array cannot grow, the request is still listed and a later
  // try can retire it. The other order could leave it in neither array, and nothing would ever
  // delete it.
  if (aRetiredConnections.Add(pRequest) == EngineCore::Array<QBINRequest*>::kInvalidIndex) return false;
  oConnections.Remove(pRequest);
  pRequest->ReleaseHeld();
  return true;
}

void QBINConnectionManager::DestroyRetiredConnections() {
  for (unsigned int i = 0; i < aRetiredConnections.GetCount(); ++i) EngineCore::DeleteObject(aRetiredConnections[i]);
  aRetiredConnections.RemoveAll(true);
}

void QBINConnectionManager::WakeUp() { Platform::Socket::WakeUp(iWakeUp); }

void QBINConnectionManager::DeleteListener() {
  // The member becomes null before the object is deleted, so a later GetListener cannot return the
  // deleted listener.
  QBINRequest* pListening = pListener.exchange(nullptr);
  EngineCore::DeleteObject(pListening);
}

// Polls until the thread has ended, so calling it from the connection thread would wait for itself
// for ever. It leaves bWantStop set: whoever wants the thread or the frame's input work to go on
// must clear the flag, as Reset and StartThreadUnlessRunning do.
void QBINConnectionManager::StopThread() {
  WantStop();
  while (IsRunning()) Platform::SystemThread::Sleep(10);
}

void QBINConnectionManager::StartThreadUnlessRunning() {
  {
    // A running thread whose pass looked before the caller's change may be about to end for want of
    // work; it looks again instead.
    MutexLock oLock(oEndLock);
    // A thread already told to stop cannot be reused, so that case falls through to the wait and a
    // fresh start. Testing and setting under the end lock keeps the thread from deciding to end
    // between the two.
    if (IsRunning() && !bWantStop.load()) {
      bLookAgain = true;
      return;
    }
  }
  // A thread that is still ending must be gone before the next one can start.
  while (IsRunning()) Platform::SystemThread::Sleep(1);
  // The ended thread's clearing belongs to the role the frame thread has just replaced.
  bServerClearPending.store(false);
  // Must precede Start, or the new thread would meet the stop request meant for the old one;
  // RunOneFrame also skips all input while the flag is set.
  bWantStop.store(false);
  Start();
}

void QBINConnectionManager::ApplyThreadEnd() {
  // The exchange takes the flag as it reads it, so one thread end clears the server once and a
  // server named later is not wiped by it.
  if (bServerClearPending.exchange(false)) ClearCurrentServer();
}

// Clears the current ids and states in two records, the network manager's and the kernel's, either
// of which may be absent. The server tables stay as they are; id 0 stands for no current server or
// session.
void QBINConnectionManager::ClearCurrentServer() {
  if (pNetworkManager) {
    NetworkInfos* pInfos = pNetworkManager->GetNetworkInfo();
    pInfos->iCurrentServerID = 0;
    pInfos->iCurrentServerState = NetworkInfos::kStateNone;
    pInfos->iCurrentSessionID = 0;
    pInfos->iCurrentSessionState = NetworkInfos::kStateNone;
  }
  if (EngineCore::Kernel::NetworkInfos* pRecord = EngineCore::Kernel::GetInstance()->GetNetworkInfos()) {
    pRecord->iCurrentServerID = 0;
    pRecord->iCurrentServerStatus = 0;
    pRecord->iCurrentSessionID = 0;
    pRecord->iCurrentSessionStatus = 0;
  }
}

void QBINConnectionManager::Reset() {
  // Read before StopThread, after which it would be false in any case; it decides whether the
  // thread starts again at the end.
  bool const bWasRunning = IsRunning();
  if (bWasRunning) StopThread();
  DeleteListener();
  bHosting.store(false);
  bServerClearPending.store(false);
  ClearCurrentServer();
  // This ends the life of every request that a look-up returned earlier, the two local ones
  // included, so callers must fetch them again after a Reset.
  DestroyConnections();
  CreateLocalRequests();
  // Cleared even when the thread is not started again, because RunOneFrame does no input work
  // while it is set.
  bWantStop.store(false);
  if (bWasRunning) Start();
}

void QBINConnectionManager::SetManager(NetworkManager* pManager) {
  pNetworkManager = pManager;
  if (pLocalBufferRequest) pLocalBufferRequest->SetNetworkManager(pManager);
  if (pLocalStreamRequest) pLocalStreamRequest->SetNetworkManager(pManager);
}

void QBINConnectionManager::SetLocalUserID(unsigned int iUserID) {
  if (pLocalBufferRequest) pLocalBufferRequest->SetGameUserOwner(iUserID);
  if (pLocalStreamRequest) pLocalStreamRequest->SetGameUserOwner(iUserID);
}

void QBINConnectionManager::SetHost(String const& sName, unsigned short iPort) {
  // The id goes onto the local requests before they get the new host, so that what they send to it
  // carries the right sender.
  if (GameManager* pGame = pNetworkManager ? pNetworkManager->GetGameManager() : nullptr)
    SetLocalUserID(pGame->GetLocalUserID());
  {
    // A running host's thread adds the users it accepts meanwhile.
    MutexLock oLock(oConnectionsLock);
    for (unsigned int i = 0; i < oConnections.GetCount(); ++i)
      if (oConnections[i] != pLocalBufferRequest) oConnections[i]->SetHost(sName, iPort);
  }
  pLocalBufferRequest->SetHost(sName, iPort);
  pLocalStreamRequest->SetHost(sName, iPort);
  // A usable name and port start the thread, or make a running one look again. An empty name or
  // kNoPort falls through to leaving the server.
  if (!sName.IsEmpty() && iPort != QBINRequest::kNoPort) {
    StartThreadUnlessRunning();
    return;
  }
  // With a listener the call has to wait for the thread's end, because the thread waits on the
  // object about to be deleted. Without one, the WantStop at the end only asks the thread to stop
  // and the caller goes on at once.
  if (pListener) {
    bHosting.store(false);
    StopThread();
    DeleteListener();
  }
  ClearCurrentServer();
  WantStop();
}

void QBINConnectionManager::CreateHost(unsigned short iPort) {
  // The thread waits on the listener and moves the local requests' bytes: it stops while they change,
  // and a thread that ran goes on afterwards in the new role (or to end by itself when none is left).
  bool const bWasRunning = IsRunning() && !bWantStop.load();
  if (IsRunning()) StopThread();
  bool bStop = iPort == QBINRequest::kNoPort;
  if (eProtocol == QBINRequest::kProtocolTCP && iPort == 0) {
    // Port 0 over TCP ends the role without starting the thread again, so the flag StopThread left
    // set is cleared here; otherwise RunOneFrame would go on skipping its input work.
    bWantStop.store(false);
    bStop = true;
  }
  if (bStop) {
    bHosting.store(false);
    if (QBINRequest* pListening = pListener.load()) pListening->Disconnect();
    ClearCurrentServer();
    pLocalBufferRequest->Disconnect();
    pLocalBufferRequest->SetDistant(true);
    pLocalStreamRequest->Disconnect();
    pLocalStreamRequest->SetDistant(true);
    pLocalStreamRequest->SetAdditionnalConnection(true);
    // Port 0 is excluded here, so only kNoPort lets a thread that ran carry on after the host role
    // has ended.
    if (bWasRunning && iPort != 0) StartThreadUnlessRunning();
    return;
  }
  QBINRequest* pListening = pListener.load();
  // An existing listener is closed and used again for the new port, so the pointer changes only
  // when there was none.
  if (pListening) {
    pListening->Disconnect();
  } else if (EngineCore::NewObject(pListening, pNetworkManager, -1, eProtocol)) {
    pListener.store(pListening);
  }
  bool bListening = false;
  if (pListening) {
    pLocalBufferRequest->SetProtocol(eProtocol);
    pLocalStreamRequest->SetProtocol(eProtocol);
    bListening = pListening->CreateHost(iPort);
  }
  // bHosting and the local requests' distant flags are first written below this point, so a failed
  // listen returns with them unchanged and only resumes the thread that was stopped above.
  if (!bListening || !pNetworkManager) {
    if (bWasRunning) StartThreadUnlessRunning();
    return;
  }
  bHosting.store(true);
  // Not distant makes the two local requests the host's loop-back: RelayAIMessages does not send
  // into it, KeepHeldBytesBound never drops it, and ProcessInput neither filters nor stamps its
  // frames.
  pLocalBufferRequest->SetDistant(false);
  pLocalStreamRequest->SetDistant(false);
  // The largest port, 65535, needs five digits and the terminator, so eight bytes are enough.
  char aPort[8];
  std::snprintf(aPort, sizeof(aPort), "%u", unsigned(iPort));
  String sServer = pListening->GetHostName();
  sServer += ":";
  sServer += aPort;
  // The id is the checksum of "name:port", for example "box:4000". Hosting again under the same
  // name and port gives the same id and finds the same table entry, while another port makes a new
  // entry.
  unsigned int const iServerID = EngineCore::Crc32::Compute(sServer.GetBuffer());
  unsigned int const iSessionID = EngineCore::Crc32::Compute("Default");
  NetworkInfos* pInfos = pNetworkManager->GetNetworkInfo();
  if (ServerInfos* pServer = NetworkInfos::GetOrAdd(pInfos->oServers, iServerID)) {
    pServer->sName = sServer;
    pServer->sHost = pListening->GetHostName();
    pServer->iPort = iPort;
    SessionInfos oSession;
    oSession.sName = "Default";
    // Removed before it is added, so that hosting again on the same port replaces the earlier
    // session's entry with a fresh one.
    pServer->oSessions.Remove(iSessionID);
    pServer->oSessions.Add(iSessionID, oSession);
  }
  pInfos->iCurrentServerID = iServerID;
  pInfos->iCurrentSessionID = iSessionID;
  pInfos->iCurrentServerState = NetworkInfos::kStateConnected;
  pInfos->iCurrentSessionState = NetworkInfos::kStateConnected;
  if (EngineCore::Kernel::NetworkInfos* pRecord = EngineCore::Kernel::GetInstance()->GetNetworkInfos()) {
    // The entry is added only when the id is new, then looked up again; a failed add leaves the
    // second look-up null and the entry is skipped.
    if (!pRecord->oServers.Get(iServerID)) pRecord->oServers.AddEmpty(iServerID);
    if (EngineCore::Kernel::ServerInfos* pEntry = pRecord->oServers.Get(iServerID)) {
      pEntry->sName = sServer;
      pEntry->oSessions.RemoveAll();
      EngineCore::Kernel::SessionInfos oSession;
      oSession.sName = "Default";
      pEntry->oSessions.Add(iSessionID, oSession);
    }
    pRecord->iCurrentServerID = iServerID;
    pRecord->iCurrentSessionID = iSessionID;
    pRecord->iCurrentServerStatus = 2;
    pRecord->iCurrentSessionStatus = 2;
  }
  // Started last, so that the thread's first pass already sees the listener, the role and the
  // loop-back flags in their final state.
  StartThreadUnlessRunning();
}

void QBINConnectionManager::ActAsHostForTesting() {
  bHosting.store(true);
  pLocalBufferRequest->SetDistant(false);
  pLocalStreamRequest->SetDistant(false);
}

// Receive side ----------------------------------------------------------------------------------------------

void QBINConnectionManager::SetReceiveLimits(ReceiveLimits const& oLimits) {
  // The two limits are separate atomics: the connection thread may for a moment see the new bound
  // with the old time-out, so neither may depend on the other.
  iMaxHeldBytes.store(oLimits.iMaxHeldBytes);
  fPartialFrameTimeOut.store(oLimits.fPartialFrameTimeOut);
}

void QBINConnectionManager::KeepHeldBytesBound() {
  // The total is read again after each drop, so no more connections are dropped than it takes to
  // get back to the bound.
  while (iHeldBytes.load() > iMaxHeldBytes.load()) {
    QBINRequest* pLargest = nullptr;
    unsigned int iLargest = 0;
    bool bLargestDead = false;
    {
      MutexLock oLock(oConnectionsLock);
      // A dead connection still counts until it is destroyed: it gives its share back first, at no
      // cost to anyone, however little it holds; a live user is dropped only when the dead ones'
      // shares are not enough.
      for (unsigned int i = 0; i < oConnections.GetCount(); ++i) {
        QBINRequest* p = oConnections[i];
        if (!p || !p->IsDistant()) continue;
        unsigned int const iHeld = p->GetHeldBytes();
        bool const bDead = p->IsDead();
        // Suppose a live user holds 40 MiB and two dead connections hold 1 KiB and 3 KiB, in that
        // order. The live one is taken first, the 1 KiB one replaces it for being dead, and the 3
        // KiB one replaces that for being larger. Once a dead one is chosen, no live one can
        // displace it. Connections holding nothing are never candidates.
        if (iHeld && ((bDead && !bLargestDead) || (bDead == bLargestDead && iHeld > iLargest))) {
          pLargest = p;
          iLargest = iHeld;
          bLargestDead = bDead;
        }
      }
    }
    // Without this exit the loop would spin for ever when the total is over the bound but no
    // distant connection holds anything.
    if (!pLargest) return;
    // Called after the list lock is released. The pointer stays good because only this thread
    // takes requests out of the list while it runs, and only retired ones are destroyed by the
    // frame thread.
    pLargest->DropPeer("QBIN peer holds the most of what the connections received: dropped");
  }
}

// Connections -------------------------------------------------------------------------------------------

QBINRequest* QBINConnectionManager::AddConnection(int iSocket) {
  EngineCore::Log::DebugMessage(EngineCore::kLogCategoryNetwork, "AddConnection");
  QBINRequest* pRequest = nullptr;
  if (!EngineCore::NewObject(pRequest, pNetworkManager, iSocket, eProtocol)) return nullptr;
  std::uint32_t iAddress = 0;
  // TakeStreamOwner compares these addresses to decide whether a stream connection may speak for a
  // user, so the address is set before the request is listed and the frame thread can see it.
  if (Platform::Socket::GetPeerIPv4(iSocket, iAddress)) pRequest->SetPeerAddress(iAddress);
  MutexLock oLock(oConnectionsLock);
  if (oConnections.Add(pRequest) == EngineCore::Array<QBINRequest*>::kInvalidIndex) {
    // The request gives up the socket before it is destroyed, so its end does not touch a socket
    // that never got a listed connection.
    pRequest->SetSocket(-1);
    EngineCore::DeleteObject(pRequest);
  }
  return pRequest;
}

bool QBINConnectionManager::RemoveConnection(QBINRequest* pRequest) {
  EngineCore::Log::DebugMessage(EngineCore::kLogCategoryNetwork, "RemoveConnection");
  if (!pRequest) return false;
  MutexLock oLock(oConnectionsLock);
  return RetireConnection(pRequest);
}

unsigned int QBINConnectionManager::GetConnectionCount() const {
  MutexLock oLock(oConnectionsLock);
  return oConnections.GetCount();
}

// The count and each access lock separately, and removals shift the later entries. A loop over
// GetConnectionCount must therefore expect null near the end and may miss an entry that moved.
QBINRequest* QBINConnectionManager::GetConnectionAt(unsigned int i) const {
  MutexLock oLock(oConnectionsLock);
  return i < oConnections.GetCount() ? oConnections[i] : nullptr;
}

QBINRequest* QBINConnectionManager::GetBufferRequestForUser(unsigned int iUserID) const {
  if (!IsHosting()) return pLocalBufferRequest;
  MutexLock oLock(oConnectionsLock);
  for (unsigned int i = 0; i < oConnections.GetCount(); ++i) {
    QBINRequest* p = oConnections[i];
    // Remote connections that have no id yet also have owner 0, so a look-up for 0 returns the
    // first of them in list order. The loop-back is passed over because its owner may be 0 as
    // well.
    if (p && !p->IsAdditionnalConnection() && p->GetGameUserOwner() == iUserID &&
        !(iUserID == 0 && p == pLocalBufferRequest))
      return p;
  }
  return nullptr;
}

QBINRequest* QBINConnectionManager::GetStreamRequestForUser(unsigned int iUserID) const {
  if (!IsHosting()) return pLocalStreamRequest;
  MutexLock oLock(oConnectionsLock);
  for (unsigned int i = 0; i < oConnections.GetCount(); ++i) {
    QBINRequest* p = oConnections[i];
    if (p && p->IsAdditionnalConnection() && p->GetGameUserOwner() == iUserID &&
        !(iUserID == 0 && p == pLocalStreamRequest))
      return p;
  }
  // A user without a separate stream connection is served through whatever connection it has, so
  // this second pass ignores the kind.
  for (unsigned int i = 0; i < oConnections.GetCount(); ++i)
    if (oConnections[i] && oConnections[i]->GetGameUserOwner() == iUserID) return oConnections[i];
  return nullptr;
}

QBINRequest* QBINConnectionManager::GetBufferRequestFromPeerID(String const& sID) const {
  if (!IsHosting()) return pLocalBufferRequest;
  MutexLock oLock(oConnectionsLock);
  for (unsigned int i = 0; i < oConnections.GetCount(); ++i) {
    QBINRequest* p = oConnections[i];
    // Unlike the look-up by user, this one passes over the loop-back for every id, not just for
    // one value.
    if (p && !p->IsAdditionnalConnection() && p->GetPeerID() == sID && p != pLocalBufferRequest) return p;
  }
  return nullptr;
}

QBINRequest* QBINConnectionManager::GetStreamRequestFromPeerID(String const& sID) const {
  if (!IsHosting()) return pLocalStreamRequest;
  MutexLock oLock(oConnectionsLock);
  for (unsigned int i = 0; i < oConnections.GetCount(); ++i) {
    QBINRequest* p = oConnections[i];
    if (p && p->IsAdditionnalConnection() && p->GetPeerID() == sID && p != pLocalStreamRequest) return p;
  }
  // Falls back to any connection with that peer id when no stream connection carries it.
  for (unsigned int i = 0; i < oConnections.GetCount(); ++i)
    if (oConnections[i] && oConnections[i]->GetPeerID() == sID) return oConnections[i];
  return nullptr;
}

// Sending to many ------------------------------------------------------------------------------------------

void QBINConnectionManager::BroadcastSystemMessageA(QBINMessageBuilder::ServerCommandCode eCode, unsigned int iUserID,
                                                    unsigned int iExcluded) {
  // The frame thread broadcasts what it processes and the leaves of dropped users.
  MutexLock oListLock(oConnectionsLock);
  // The scratch buffer is shared by all broadcasts. Its lock is taken after the connections lock,
  // and code that needs both must keep that order or two threads could block each other.
  MutexLock oLock(oBroadcastLock);
  oBroadcastScratch.Empty(false);
  GameManager* pGame = pNetworkManager ? pNetworkManager->GetGameManager() : nullptr;
  QBINMessageBuilder::BuildServerMessage_BIN(pGame, iUserID, eCode, &oBroadcastScratch);
  // A builder that wrote nothing for this code leaves no frame to send.
  if (!oBroadcastScratch.GetDataSize()) return;
  for (unsigned int i = 0; i < oConnections.GetCount(); ++i) {
    QBINRequest* p = oConnections[i];
    if (p && !p->IsDead() && !p->IsAdditionnalConnection() && p->GetGameUserOwner() != iExcluded)
      p->SendAIMessages(oBroadcastScratch.GetDataSize(), oBroadcastScratch.GetDataAt(0));
  }
}

bool QBINConnectionManager::IsBroadcastTarget(QBINRequest* p, GameManager* pGame, unsigned int iExcluded,
                                              int iSceneID) const {
  if (!p || p->IsDead() || p->IsAdditionnalConnection() || p->GetGameUserOwner() == iExcluded) return false;
  // Scene -1 matches everyone. With a particular scene and no game there is no way to tell where a
  // user is, so nobody matches.
  return iSceneID == -1 || (pGame && pGame->GetGameUserSceneID(p->GetGameUserOwner()) == unsigned(iSceneID));
}

// The host's loop-back counts as a target here, so the local user receives the frame through its
// own connection; RelayAIMessages differs in exactly that.
void QBINConnectionManager::BroadcastAIMessages(unsigned int iLength, void const* pFrame, unsigned int iExcluded,
                                                int iSceneID) {
  GameManager* pGame = pNetworkManager ? pNetworkManager->GetGameManager() : nullptr;
  MutexLock oLock(oConnectionsLock);
  for (unsigned int i = 0; i < oConnections.GetCount(); ++i)
    if (IsBroadcastTarget(oConnections[i], pGame, iExcluded, iSceneID))
      oConnections[i]->SendBroadcastAIMessages(iLength, pFrame);
}

bool QBINConnectionManager::RelayAIMessages(unsigned int iLength, void const* pFrame, unsigned int iExcluded,
                                            int iSceneID) {
  GameManager* pGame = pNetworkManager ? pNetworkManager->GetGameManager() : nullptr;
  MutexLock oLock(oConnectionsLock);
  bool bHere = false;
  for (unsigned int i = 0; i < oConnections.GetCount(); ++i) {
    QBINRequest* p = oConnections[i];
    if (!IsBroadcastTarget(p, pGame, iExcluded, iSceneID)) continue;
    // Say users 1 (the host's own), 2 and 3 share a scene and 2 sent the frame. It goes out to 3,
    // user 1's loop-back only sets bHere, and the result is true. Had user 1 sent it, the
    // exclusion would make the result false.
    if (p->IsDistant()) {
      p->SendBroadcastAIMessages(iLength, pFrame);
    } else if (p == pLocalBufferRequest) {
      bHere = true;
    }
  }
  return bHere;
}

void QBINConnectionManager::BroadcastStream(unsigned int iLength, void const* pFrame, unsigned int iExcluded,
                                            int iSceneID) {
  GameManager* pGame = pNetworkManager ? pNetworkManager->GetGameManager() : nullptr;
  MutexLock oLock(oConnectionsLock);
  for (unsigned int i = 0; i < oConnections.GetCount(); ++i) {
    QBINRequest* p = oConnections[i];
    // Only additional connections qualify, so a user with just a message connection gets no stream
    // from here, unlike in GetStreamRequestForUser.
    if (!p || p->IsDead() || !p->IsAdditionnalConnection() || p->GetGameUserOwner() == iExcluded) continue;
    if (iSceneID != -1 && (!pGame || pGame->GetGameUserSceneID(p->GetGameUserOwner()) != unsigned(iSceneID))) continue;
    p->SendStream(iLength, pFrame);
  }
}

// Frame thread -------------------------------------------------------------------------------------------

void QBINConnectionManager::FilterSystemInput(QBINRequest* pRequest) {
  EngineCore::CommandBuffer& oInput = pRequest->GetSystemInput();
  unsigned int const iOwner = pRequest->GetGameUserOwner();
  // Collects the accepted frames in a second buffer and then rewrites the input with them. For
  // owner 7, a frame from sender 7 stays and one from 9 goes. The walk ends at the first place
  // without a complete frame, and whatever lies beyond is dropped too.
  unsigned int iPosition = 0;
  EngineCore::Buffer oKept;
  for (;;) {
    unsigned int iStart = 0, iLength = 0;
    if (QBINMessageBuilder::FindFrame(oInput, iPosition, iStart, iLength) != QBINMessageBuilder::kFrameComplete) break;
    unsigned int const iSender = QBINMessageBuilder::Buffer_Read_uint32(&oInput, iStart + QBINMessageBuilder::kFrameSenderOffset);
    unsigned int const iCode = QBINMessageBuilder::Buffer_Read_uint32(&oInput, iStart + QBINMessageBuilder::kFrameTargetOffset);
    // Before it has an id, a user may only ask for one.
    if (iSender == iOwner && (iOwner != 0 || iCode == QBINMessageBuilder::kCommandSessionGetList)) oKept.AddData(QBINMessageBuilder::kFrameHeaderSize + iLength, oInput.GetDataAt(iStart));
    // iLength leaves out the header, so both are added to reach the next frame; a 20-byte body
    // moves the position by the header size plus 20.
    iPosition = iStart + QBINMessageBuilder::kFrameHeaderSize + iLength;
  }
  oInput.Empty(false);
  // ProcessSystem reads this buffer next, so the cursor must go back to the start of the rewritten
  // content.
  oInput.SetReadCursorPosition(0);
  if (oKept.GetDataSize()) oInput.AddData(oKept.GetDataSize(), oKept.GetDataAt(0));
}

void QBINConnectionManager::StampStreamInput(QBINRequest* pRequest) {
  unsigned int const iOwner = pRequest->GetGameUserOwner();
  if (iOwner == 0) return;
  EngineCore::Buffer& oInput = pRequest->GetStreamInput();
  unsigned int iPosition = 0;
  for (;;) {
    unsigned int iStart = 0, iLength = 0;
    if (QBINMessageBuilder::FindFrame(oInput, iPosition, iStart, iLength) != QBINMessageBuilder::kFrameComplete) break;
    // Overwrites the four sender bytes in place, so frame lengths and the positions of later
    // frames do not change.
    oInput.WriteDataAt(4, &iOwner, iStart + QBINMessageBuilder::kFrameSenderOffset);
    iPosition = iStart + QBINMessageBuilder::kFrameHeaderSize + iLength;
  }
}

bool QBINConnectionManager::TakeStreamOwner(QBINRequest* pRequest) {
  EngineCore::Buffer& oInput = pRequest->GetStreamInput();
  unsigned int iStart = 0, iLength = 0;
  QBINMessageBuilder::FrameSearch const eFound = QBINMessageBuilder::FindFrame(oInput, 0, iStart, iLength);
  // The input is kept, and the claim is judged in a later frame once the first stream frame is
  // whole.
  if (eFound == QBINMessageBuilder::kFramePartial) return false;
  unsigned int iClaimed = 0;
  if (eFound == QBINMessageBuilder::kFrameComplete)
    iClaimed = QBINMessageBuilder::Buffer_Read_uint32(&oInput, iStart + QBINMessageBuilder::kFrameSenderOffset);
  // Anyone can name any user: only a connection from where that user's own connection comes may
  // speak for it.
  std::uint32_t const iAddress = pRequest->GetPeerAddress();
  // The list is walked without locking here because RunOneFrame already holds the connections
  // lock. An unknown address (0) or claimed user 0 never matches, and an input that holds no valid
  // frame leaves the claim at 0, so it is refused.
  bool bOwned = false;
  for (unsigned int i = 0; i < oConnections.GetCount() && !bOwned && iClaimed != 0 && iAddress != 0; ++i) {
    QBINRequest* p = oConnections[i];
    bOwned = p && p != pRequest && !p->IsDead() && p->IsDistant() && !p->IsAdditionnalConnection() &&
             p->GetGameUserOwner() == iClaimed && p->GetPeerAddress() == iAddress;
  }
  if (bOwned) {
    pRequest->SetGameUserOwner(iClaimed);
    pRequest->SetAdditionnalConnection(true);
    return true;
  }
  // The refused bytes are discarded so that the same frame is not judged twice; only newly
  // received data can count as the second claim.
  oInput.Empty(false);
  if (pRequest->IsStreamClaimRefused()) {
    EngineCore::Log::DebugMessage(EngineCore::kLogCategoryNetwork, "stream connection dropped : claims a user again");
    pRequest->SetDead(true);
  } else {
    EngineCore::Log::DebugMessage(EngineCore::kLogCategoryNetwork,
                                  "stream refused : its user has no connection from its address");
    pRequest->SetStreamClaimRefused(true);
  }
  return false;
}

void QBINConnectionManager::TellUserLeft(QBINRequest* pRequest) {
  unsigned int const iOwner = pRequest->GetGameUserOwner();
  GameManager* pGame = pNetworkManager ? pNetworkManager->GetGameManager() : nullptr;
  unsigned int const iLocal = pGame ? pGame->GetLocalUserID() : 0;
  // A user that never had an id has told no one it joined.
  if (iOwner != 0 && iOwner != iLocal && !pRequest->IsAdditionnalConnection()) {
    if (pGame) pGame->RemoveGameUser(iOwner);
    // The dead connection itself is passed over; the host's own user learns it from its game.
    BroadcastSystemMessageA(QBINMessageBuilder::kCommandSessionLeave, iOwner, iLocal);
  }
  // Set even when there was no one to tell, so that RunOneFrame handles each dead connection once.
  // The wake-up then lets the thread come round to it without sitting out its wait.
  pRequest->SetLeaveTold(true);
  WakeUp();
}

// System input comes first because it can give the connection its owner, which the stream step
// depends on. The three kinds share one quota: if system frames use 28 of 128, messages and
// streams have 100 left between them.
void QBINConnectionManager::ProcessInput(QBINRequest* p, unsigned int& iQuota) {
  if (p->GetInputSystemMessages(iQuota)) {
    // The host's own loop-back speaks for the local user; any other connection only for its owner.
    if (IsHosting() && p->IsDistant()) FilterSystemInput(p);
    int const iResult = QBINMessageBuilder::ProcessSystem(&p->GetSystemInput(), pNetworkManager);
    // A result of -1 carries no user id. Any other value becomes the owner of a connection that
    // has none, but never replaces an existing owner.
    if (iResult != -1) {
      if (p->GetGameUserOwner() == 0) p->SetGameUserOwner(unsigned(iResult));
      if (IsHosting()) p->SendSystemMessage(QBINMessageBuilder::kCommandSessionGetList);
    }
  }
  if (p->GetInputAIMessages(iQuota)) QBINMessageBuilder::ProcessAIMessages(&p->GetAIInput(), pNetworkManager);
  bool const bOwned = !(IsHosting() && p->IsDistant() && p->GetGameUserOwner() == 0);
  // TakeStreamOwner runs only when stream input is there and the owner is missing; frames taken
  // from the quota stay counted even if the claim is refused.
  if (p->GetInputStream(iQuota) && (bOwned || TakeStreamOwner(p))) {
    if (IsHosting() && p->IsDistant()) StampStreamInput(p);
    int const iResult = QBINMessageBuilder::ProcessStream(&p->GetStreamInput(), pNetworkManager);
    if (iResult != -1 && p->GetGameUserOwner() == 0) {
      p->SetGameUserOwner(unsigned(iResult));
      p->SetAdditionnalConnection(true);
    }
  }
  p->NoteInputProcessed();
}

void QBINConnectionManager::RunOneFrame() {
  // The search's findings are taken even after the thread has ended with the sweep.
  ApplyLANSearchFindings();
  ApplyThreadEnd();
  // A busy lock skips the input work for this frame instead of stalling the game; the input waits
  // for the next one. TellUserLeft and the look-ups take this lock again on the same thread, so it
  // has to be one its holder can re-enter.
  if (bWantStop.load() || !oConnectionsLock.TryLock()) return;
  // What the frame thread looked up before this frame is no longer held.
  DestroyRetiredConnections();
  unsigned int const iCount = oConnections.GetCount();
  // Removals since the last frame may have left the stored index past the end; it then starts
  // again at 0.
  unsigned int const iFirst = iNextInputConnection < iCount ? iNextInputConnection : 0;
  unsigned int iBudget = kMaxInputFramesPerFrame;
  iNextInputConnection = 0;
  for (unsigned int k = 0; k < iCount; ++k) {
    unsigned int const i = (iFirst + k) % iCount;
    QBINRequest* p = oConnections[i];
    if (!p) continue;
    if (p->IsDead()) {
      if (IsHosting() && p->IsDistant() && !p->IsLeaveTold()) TellUserLeft(p);
      continue;
    }
    // With ten flooding connections, 0 to 7 take 128 frames each and use up the 1024. The next
    // frame serves 8, 9 and 0 to 5, and the one after begins at 6. Connections reached with no
    // budget left get a quota of 0, but the loop goes on so that dead ones are still handled.
    unsigned int iQuota = iBudget < kMaxInputFramesPerConnection ? iBudget : kMaxInputFramesPerConnection;
    unsigned int const iGiven = iQuota;
    ProcessInput(p, iQuota);
    iBudget -= iGiven - iQuota;
    // The budget ran out here: the next frame begins with the connections that had none of it.
    if (iGiven && !iBudget) iNextInputConnection = i + 1;
  }
  // The lock came from TryLock without a scoped guard, so a return added inside the loop would
  // leave it held.
  oConnectionsLock.Unlock();
}

}  // namespace Veldra::ClientCore
