// The QBIN request's buffers: the frame thread's sends and inputs, the connection thread's sends and
// receives, and the routing of received frames.

#include "Network/QBINRequest.h"

#include <cstring>
#include <ctime>

#include "Game/GameManager.h"
#include "LowLevel/Core/Log.h"
#include "Network/NetworkManager.h"
#include "Network/QBINConnectionManager.h"

namespace Veldra::ClientCore {

using EngineCore::Buffer;
using EngineCore::CommandBuffer;
using EngineCore::String;
using MutexLock = EngineCore::Thread::MutexLock;

namespace {

// A record's size field, its kind and its user field.
constexpr unsigned int kSmallestRecord = 7;

double MonotonicSeconds() {
  timespec oNow{};
  clock_gettime(CLOCK_MONOTONIC, &oNow);
  return double(oNow.tv_sec) + double(oNow.tv_nsec) * 1e-9;
}

std::atomic<QBINRequest::Clock> pClockFunction{nullptr};

// Whether the payload is exactly one message record: the record's size field counts the bytes after
// it, so a frame whose payload says otherwise would make the local delivery write past the record or
// leave the AI input out of step.
bool HoldsOneRecord(Buffer const& oSource, unsigned int iStart, unsigned int iLength) {
  if (iLength < kSmallestRecord) return false;
  unsigned short iSize = 0;
  std::memcpy(&iSize, oSource.GetDataAt(iStart + QBINMessageBuilder::kFrameHeaderSize), 2);
  return iSize == iLength - 2;
}

// A buffer grows by exactly what is asked. The send buffers and inputs take frame after frame and are
// emptied in bursts, so growing each to twice what it needs keeps a burst of appends from copying the
// whole buffer every time.
bool Append(Buffer& oBuffer, unsigned int iCount, void const* pSource) {
  unsigned long long const iNeeded = static_cast<unsigned long long>(oBuffer.GetDataSize()) + iCount;
  if (iNeeded > oBuffer.GetAllocSize() && iNeeded * 2 <= 0xFFFFFFFFull)
    oBuffer.Reserve(static_cast<unsigned int>(iNeeded * 2));
  return oBuffer.AddData(iCount, pSource);
}

// Appends a record as a message of kind 17 to the user: how a broadcast reaches one user here.
void AppendAsUserEvent(Buffer& oAI, unsigned int iLength, void const* pRecord, unsigned int iUser) {
  unsigned int const iAt = oAI.GetDataSize();
  unsigned char const iKind = QBINMessageBuilder::kKindUserEvent;
  if (!Append(oAI, iLength, pRecord)) return;
  oAI.WriteDataAt(1, &iKind, iAt + 2);
  oAI.WriteDataAt(4, &iUser, iAt + 3);
}

void GiveBackIfEmpty(Buffer& oBuffer) {
  if (!oBuffer.GetDataSize() && oBuffer.GetAllocSize() > QBINRequest::kKeptRoom) oBuffer.Empty(true);
}

// The bytes of at most iCount whole units at the front of a receive buffer (records when bRecords,
// else frames), iCount becoming how many. The connection thread writes only whole units there; what
// does not walk as one goes whole, so that nothing stays behind for ever.
unsigned int LeadingUnits(Buffer const& oWaiting, bool bRecords, unsigned int& iCount) {
  unsigned int const iSize = oWaiting.GetDataSize();
  unsigned int iAt = 0, iTaken = 0;
  while (iTaken < iCount && iAt < iSize) {
    unsigned long long iUnit;
    if (bRecords) {
      if (iSize - iAt < 2) break;
      unsigned short iField = 0;
      std::memcpy(&iField, oWaiting.GetDataAt(iAt), 2);
      iUnit = iField + 2ull;
    } else {
      if (iSize - iAt < QBINMessageBuilder::kFrameHeaderSize) break;
      unsigned int iLength = 0;
      std::memcpy(&iLength, oWaiting.GetDataAt(iAt + QBINMessageBuilder::kFrameLengthOffset), 4);
      iUnit = QBINMessageBuilder::kFrameHeaderSize + static_cast<unsigned long long>(iLength);
    }
    if (iUnit > iSize - iAt) break;
    iAt += static_cast<unsigned int>(iUnit);
    ++iTaken;
  }
  if (!iTaken && iSize && iCount) {
    iAt = iSize;
    iTaken = 1;
  }
  iCount = iTaken;
  return iAt;
}

}  // namespace

double QBINRequest::Now() {
  Clock pClock = pClockFunction.load(std::memory_order_acquire);
  return pClock ? pClock() : MonotonicSeconds();
}

void QBINRequest::SetClockForTesting(Clock pClock) { pClockFunction.store(pClock, std::memory_order_release); }

QBINRequest::QBINRequest(NetworkManager* pManager, int iNewSocket, Protocol eNewProtocol)
    : fIdleStart(Now()),
      fFailureStart(Now()),
      pNetworkManager(pManager),
      sHostName("LocalHost"),
      eProtocol(eNewProtocol),
      iSocket(iNewSocket) {}

QBINRequest::~QBINRequest() {
  if (pNetworkManager && Connected()) SendLeave();
  TCP_Disconnect();
  ReleaseHeld();
}

unsigned int QBINRequest::SetHeld(HeldSlot eSlot, unsigned int iBytes) {
  MutexLock oLock(oHeldLock);
  if (!bHeldReleased) {
    long long const iChange = static_cast<long long>(iBytes) - static_cast<long long>(aHeld[eSlot]);
    aHeld[eSlot] = iBytes;
    if (QBINConnectionManager* pManager = GetConnectionManager()) pManager->AddHeldBytes(iChange);
  }
  return SumHeld();
}

unsigned int QBINRequest::SumHeld() const {
  unsigned long long iSum = 0;
  for (unsigned int i : aHeld) iSum += i;
  return iSum > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<unsigned int>(iSum);
}

void QBINRequest::ReleaseHeld() {
  MutexLock oLock(oHeldLock);
  if (bHeldReleased) return;
  long long iSum = 0;
  for (unsigned int& i : aHeld) {
    iSum += i;
    i = 0;
  }
  bHeldReleased = true;
  if (QBINConnectionManager* pManager = GetConnectionManager()) pManager->AddHeldBytes(-iSum);
}

unsigned int QBINRequest::GetHeldBytes() const {
  MutexLock oLock(oHeldLock);
  return SumHeld();
}

double QBINRequest::GetPartialFrameTime() const {
  double const fSince = fPartialSince.load();
  return fSince < 0.0 ? 0.0 : Now() - fSince;
}

void QBINRequest::DropPeer(char const* pWhy) {
  oWorkingBuffer.Empty(true);
  fPartialSince = -1.0;
  ReleaseHeld();
  if (bDead.exchange(true)) return;
  EngineCore::Log::Warning(EngineCore::kLogCategoryNetwork, pWhy);
  MarkFailed();
  TCP_Disconnect();
  if (QBINConnectionManager* pManager = GetConnectionManager()) pManager->WakeUp();
}

QBINConnectionManager* QBINRequest::GetConnectionManager() const {
  return pNetworkManager ? pNetworkManager->GetQBINConnectionManager() : nullptr;
}

unsigned int QBINRequest::GetLocalUserID() const {
  GameManager* pGame = pNetworkManager ? pNetworkManager->GetGameManager() : nullptr;
  return pGame ? pGame->GetLocalUserID() : 0;
}

bool QBINRequest::IsHosting() const {
  QBINConnectionManager* pManager = GetConnectionManager();
  return pManager && pManager->IsHosting();
}

bool QBINRequest::IsValid() const {
  MutexLock oLock(oSocketLock);
  return iHostPort != kNoPort && !(sHostName == "LocalHost");
}

String QBINRequest::GetHostName() const {
  MutexLock oLock(oSocketLock);
  return sHostName;
}

unsigned short QBINRequest::GetHostPort() const {
  MutexLock oLock(oSocketLock);
  return iHostPort;
}

bool QBINRequest::HasDataToSend() const {
  MutexLock oLock(oSendLock);
  return oMessageSendBuffer.GetDataSize() || oStreamSendBuffer.GetDataSize();
}

void QBINRequest::WakeSender(bool bWasEmpty) const {
  // A buffer that already held bytes is being waited on for room: its connection needs no wake.
  if (!bWasEmpty) return;
  if (QBINConnectionManager* pManager = GetConnectionManager()) pManager->WakeUp();
}

bool QBINRequest::AdmitToSend(unsigned int iLength) {
  if (bDead) return false;
  unsigned long long const iPending = static_cast<unsigned long long>(oMessageSendBuffer.GetDataSize()) +
                                      oStreamSendBuffer.GetDataSize() + iLength;
  if (iPending <= kMaxPendingBytes) return true;
  EngineCore::Log::Warning(EngineCore::kLogCategoryNetwork, "QBIN peer does not read what is sent to it: dropped");
  oMessageSendBuffer.Empty(true);
  oStreamSendBuffer.Empty(true);
  bDead = true;
  if (QBINConnectionManager* pManager = GetConnectionManager()) pManager->WakeUp();
  return false;
}

void QBINRequest::ResetIdleTimeOut() {
  fIdleStart = Now();
  bPingPending = false;
}

void QBINRequest::SendLeave() {
  // Built apart: both threads send system commands on the same request.
  Buffer oFrame;
  GameManager* pGame = pNetworkManager ? pNetworkManager->GetGameManager() : nullptr;
  QBINMessageBuilder::BuildServerMessage_BIN(pGame, GetGameUserOwner(), QBINMessageBuilder::kCommandSessionLeave, &oFrame);
  if (!oFrame.GetDataSize() || !bDistant) return;
  // The peer hears of the leave whether or not other bytes were waiting; those go first.
  MutexLock oLock(oSendLock);
  Append(oMessageSendBuffer, oFrame.GetDataSize(), oFrame.GetDataAt(0));
  int const iSent = SendData(oMessageSendBuffer);
  if (iSent > 0) oMessageSendBuffer.RemoveLeft(static_cast<unsigned int>(iSent));
}

void QBINRequest::SetHost(String const& sName, unsigned short iPort) {
  // The connection thread neither connects nor moves bytes while the peer changes under it.
  MutexLock oSocketHold(oSocketLock);
  EngineCore::Log::MessageF(EngineCore::kLogCategoryNetwork, "Connected ( %s ) :SetHost %s:%i->%s:%i",
                            Connected() ? "true" : "false", sHostName.GetBuffer(), int(iHostPort), sName.GetBuffer(),
                            int(iPort));
  bool const bChanged = !(sName == sHostName) || iPort != iHostPort;
  if (pNetworkManager && Connected() && (bChanged || sHostName.IsEmpty())) {
    EngineCore::Log::Message(EngineCore::kLogCategoryNetwork, "Send Disconnected Message");
    SendLeave();
  }
  if (bChanged) {
    Disconnect();
    sHostName = sName;
    iHostPort = iPort;
  }
  bRefused = false;
  iFailureCount = 0;
  ResetFailureTimer();
}

// Frame thread ---------------------------------------------------------------------------------------------

bool QBINRequest::SendSystemMessage(QBINMessageBuilder::ServerCommandCode eCode) {
  return SendSystemMessage(eCode, GetGameUserOwner());
}

bool QBINRequest::SendSystemMessage(QBINMessageBuilder::ServerCommandCode eCode, unsigned int iUserID) {
  // Built apart: the connection thread asks for the list, pings and rejoins while the frame thread
  // sends its own commands.
  Buffer oFrame;
  GameManager* pGame = pNetworkManager ? pNetworkManager->GetGameManager() : nullptr;
  if (!QBINMessageBuilder::BuildServerMessage_BIN(pGame, iUserID, eCode, &oFrame) || !oFrame.GetDataSize()) return true;
  if (bDistant) {
    MutexLock oLock(oSendLock);
    if (!AdmitToSend(oFrame.GetDataSize())) return true;
    bool const bWasEmpty = !oMessageSendBuffer.GetDataSize() && !oStreamSendBuffer.GetDataSize();
    Append(oMessageSendBuffer, oFrame.GetDataSize(), oFrame.GetDataAt(0));
    WakeSender(bWasEmpty);
  } else {
    SplitWorkingBuffer(oFrame, &oAIInput, &oSystemInput, &oStreamInput);
  }
  return true;
}

bool QBINRequest::SendAIMessages(unsigned int iLength, void const* pBytes) {
  if (!pBytes || !iLength) return true;
  if (bDistant) {
    MutexLock oLock(oSendLock);
    if (!AdmitToSend(iLength)) return true;
    bool const bWasEmpty = !oMessageSendBuffer.GetDataSize() && !oStreamSendBuffer.GetDataSize();
    Append(oMessageSendBuffer, iLength, pBytes);
    WakeSender(bWasEmpty);
  } else {
    Append(oAIInput, iLength, pBytes);
  }
  return true;
}

bool QBINRequest::SendBroadcastAIMessages(unsigned int iLength, void const* pFrame) {
  if (!pFrame || iLength < QBINMessageBuilder::kFrameHeaderSize + kSmallestRecord) return true;
  unsigned int const iOwner = GetGameUserOwner();
  if (bDistant) {
    MutexLock oLock(oSendLock);
    if (!AdmitToSend(iLength)) return true;
    unsigned int const iAt = oMessageSendBuffer.GetDataSize();
    bool const bWasEmpty = !iAt && !oStreamSendBuffer.GetDataSize();
    if (Append(oMessageSendBuffer, iLength, pFrame))
      oMessageSendBuffer.WriteDataAt(4, &iOwner, iAt + QBINMessageBuilder::kFrameTargetOffset);
    WakeSender(bWasEmpty);
  } else {
    AppendAsUserEvent(oAIInput, iLength - QBINMessageBuilder::kFrameHeaderSize,
                      static_cast<unsigned char const*>(pFrame) + QBINMessageBuilder::kFrameHeaderSize, iOwner);
  }
  return true;
}

bool QBINRequest::SendStream(unsigned int iLength, void const* pFrame) {
  if (!pFrame || !iLength) return true;
  if (bDistant) {
    MutexLock oLock(oSendLock);
    if (!AdmitToSend(iLength)) return true;
    bool const bWasEmpty = !oMessageSendBuffer.GetDataSize() && !oStreamSendBuffer.GetDataSize();
    Append(oStreamSendBuffer, iLength, pFrame);
    WakeSender(bWasEmpty);
  } else {
    Append(oStreamInput, iLength, pFrame);
  }
  return true;
}

template <typename BufferType>
bool QBINRequest::DrainInput(BufferType ReceiveSet::*pMember, BufferType& oInput, bool bRecords, unsigned int& iQuota) {
  for (int iPass = 0; iPass < 2; ++iPass) {
    bool const bSelector = bReceiveSelector.load(std::memory_order_acquire);
    // The frame thread drains the set the connection thread is not filling.
    unsigned int const iDrained = bSelector ? 1 : 0;
    ReceiveSet& oDrained = aSets[iDrained];
    ReceiveSet& oFilled = aSets[1 - iDrained];
    BufferType& oWaiting = oDrained.*pMember;
    if (!oDrained.oLock.TryLock()) break;
    if (oWaiting.GetDataSize()) {
      if (iQuota) {
        unsigned int iCount = iQuota;
        unsigned int const iBytes = LeadingUnits(oWaiting, bRecords, iCount);
        Append(oInput, iBytes, oWaiting.GetDataAt(0));
        oWaiting.RemoveLeft(iBytes);
        GiveBackIfEmpty(oWaiting);
        iQuota -= iCount;
        SetHeld(iDrained ? kHeldSetB : kHeldSetA, oDrained.GetDataSize());
      }
      oDrained.oLock.Unlock();
      break;
    }
    bool const bDrainedEmpty = oDrained.IsEmpty();
    oDrained.oLock.Unlock();
    if (!bDrainedEmpty) break;
    bool bFilledHolds = false;
    if (oFilled.oLock.TryLock()) {
      bFilledHolds = !oFilled.IsEmpty();
      oFilled.oLock.Unlock();
    }
    if (!bFilledHolds) break;
    bReceiveSelector.store(!bSelector, std::memory_order_release);
    // Drained set B just now (selector was false → now true drains B): take it at once; from the other
    // side the flip alone is the answer of this call.
    if (bSelector) break;
  }
  return oInput.GetDataSize() != 0;
}

bool QBINRequest::GetInputAIMessages(unsigned int& iQuota) {
  return DrainInput(&ReceiveSet::oAI, oAIInput, true, iQuota);
}

bool QBINRequest::GetInputSystemMessages(unsigned int& iQuota) {
  return DrainInput(&ReceiveSet::oSystem, oSystemInput, false, iQuota);
}

bool QBINRequest::GetInputStream(unsigned int& iQuota) {
  return DrainInput(&ReceiveSet::oStream, oStreamInput, false, iQuota);
}

bool QBINRequest::GetInputAIMessages() {
  unsigned int iQuota = kAllInput;
  return GetInputAIMessages(iQuota);
}

bool QBINRequest::GetInputSystemMessages() {
  unsigned int iQuota = kAllInput;
  return GetInputSystemMessages(iQuota);
}

bool QBINRequest::GetInputStream() {
  unsigned int iQuota = kAllInput;
  return GetInputStream(iQuota);
}

void QBINRequest::NoteInputProcessed() {
  GiveBackIfEmpty(oAIInput);
  GiveBackIfEmpty(oSystemInput);
  GiveBackIfEmpty(oStreamInput);
  SetHeld(kHeldInputs, oAIInput.GetDataSize() + oSystemInput.GetDataSize() + oStreamInput.GetDataSize());
}

// Connection thread --------------------------------------------------------------------------------------

bool QBINRequest::Send() {
  if (!bDistant) return true;
  MutexLock oSocketHold(oSocketLock);
  if (!Connected()) TCP_Connect();
  if (!Connected()) return false;
  // A frame thread that holds the buffers is appending: its bytes go at the next pass.
  if (!oSendLock.TryLock()) return !bFailed;
  for (Buffer* pBuffer : {&oMessageSendBuffer, &oStreamSendBuffer}) {
    int const iSent = SendData(*pBuffer);
    if (iSent > 0) pBuffer->RemoveLeft(static_cast<unsigned int>(iSent));
    GiveBackIfEmpty(*pBuffer);
  }
  oSendLock.Unlock();
  return !bFailed;
}

bool QBINRequest::Receive() {
  if (!bDistant) return true;
  {
    MutexLock oSocketHold(oSocketLock);
    if (!Connected()) TCP_Connect();
    if (!Connected()) return false;
    ReceiveData(&oWorkingBuffer);
  }
  if (bFailed) return false;
  unsigned int const iFilled = bReceiveSelector.load(std::memory_order_acquire) ? 0 : 1;
  ReceiveSet& oSet = aSets[iFilled];
  unsigned int iConsumed;
  {
    MutexLock oLock(oSet.oLock);
    iConsumed = SplitWorkingBuffer(oWorkingBuffer, &oSet.oAI, &oSet.oSystem, &oSet.oStream);
    SetHeld(iFilled ? kHeldSetB : kHeldSetA, oSet.GetDataSize());
  }
  if (bFailed || bDead) {
    // An oversized frame (or the frame thread) ended the connection: nothing it sent is kept.
    oWorkingBuffer.Empty(true);
    ReleaseHeld();
    return false;
  }
  // Only a whole frame tells that the peer speaks: bytes dropped for want of a magic restart nothing,
  // or a peer sending noise would never be pinged and would clear its connection's failures.
  if (bFrameSplit) ResetIdleTimeOut();
  if (iConsumed) oWorkingBuffer.RemoveLeft(iConsumed);
  // A frame is incomplete from the read that brought its first bytes: one after a consumed frame
  // began in this read.
  if (!oWorkingBuffer.GetDataSize()) {
    fPartialSince = -1.0;
  } else if (iConsumed || fPartialSince.load() < 0.0) {
    fPartialSince = Now();
  }
  GiveBackIfEmpty(oWorkingBuffer);
  if (SetHeld(kHeldWorking, oWorkingBuffer.GetDataSize()) > kMaxReceivedBytes) {
    DropPeer("QBIN peer sends faster than the game takes its frames in: dropped");
    return false;
  }
  if (QBINConnectionManager* pManager = GetConnectionManager()) pManager->KeepHeldBytesBound();
  return !bDead;
}

unsigned int QBINRequest::SplitWorkingBuffer(Buffer& oSource, CommandBuffer* pAI, CommandBuffer* pSystem,
                                             Buffer* pStream) {
  unsigned int iPosition = 0;
  unsigned int iConsumed = 0;
  RouteState oState;
  bFrameSplit = false;
  oState.iLocalUser = GetLocalUserID();
  oState.bHosting = IsHosting();
  for (;;) {
    unsigned int iStart = 0, iLength = 0;
    QBINMessageBuilder::FrameSearch const eFound = QBINMessageBuilder::FindFrame(oSource, iPosition, iStart, iLength);
    if (eFound != QBINMessageBuilder::kFrameComplete) FlushRelayRun(oSource, oState);
    if (eFound == QBINMessageBuilder::kFrameTooLong) {
      EngineCore::Log::Warning(EngineCore::kLogCategoryNetwork, "QBIN peer sent an oversized frame: dropped");
      MarkFailed();
      bDead = true;
      TCP_Disconnect();
      return oSource.GetDataSize();
    }
    if (eFound == QBINMessageBuilder::kFrameNotFound) {
      // No magic: only the last three bytes may still begin one.
      unsigned int const iSize = oSource.GetDataSize();
      return iSize > iPosition + 3 ? iSize - 3 : iConsumed;
    }
    if (eFound == QBINMessageBuilder::kFramePartial) return iStart;
    bFrameSplit = true;
    RouteFrame(oSource, iStart, iLength, pAI, pSystem, pStream, oState);
    iPosition = iStart + QBINMessageBuilder::kFrameHeaderSize + iLength;
    iConsumed = iPosition;
  }
}

void QBINRequest::FlushRelayRun(Buffer const& oSource, RouteState& oState) {
  if (oState.pRunTo) oState.pRunTo->SendAIMessages(oState.iRunSize, oSource.GetDataAt(oState.iRunStart));
  oState.pRunTo = nullptr;
}

void QBINRequest::RouteFrame(Buffer& oSource, unsigned int iStart, unsigned int iLength, CommandBuffer* pAI,
                             CommandBuffer* pSystem, Buffer* pStream, RouteState& oState) {
  // The frame lies whole in the source: its header is read in place.
  unsigned char* pFrame = oSource.GetDataAt(iStart);
  unsigned char const iKind = pFrame[QBINMessageBuilder::kFrameKindOffset];
  unsigned int iTarget;
  std::memcpy(&iTarget, pFrame + QBINMessageBuilder::kFrameTargetOffset, 4);
  unsigned int const iFrameSize = QBINMessageBuilder::kFrameHeaderSize + iLength;
  unsigned int const iLocalUser = oState.iLocalUser;
  // Whatever else a frame does, the relayed frames before it have gone on first.
  if (iKind != QBINMessageBuilder::kFrameMessage) FlushRelayRun(oSource, oState);
  switch (iKind) {
    case QBINMessageBuilder::kFrameMessage: {
      if (!HoldsOneRecord(oSource, iStart, iLength)) return;
      if (iTarget == iLocalUser) {
        if (pAI) Append(*pAI, iLength, pFrame + QBINMessageBuilder::kFrameHeaderSize);
      } else if (oState.bHosting) {
        // The sender field is the host's word for who sent it: a relayed frame carries its owner.
        unsigned int const iOwner = GetGameUserOwner();
        std::memcpy(pFrame + QBINMessageBuilder::kFrameSenderOffset, &iOwner, 4);
        if (oState.pRunTo && oState.iRunTarget == iTarget && oState.iRunStart + oState.iRunSize == iStart) {
          oState.iRunSize += iFrameSize;
          return;
        }
        FlushRelayRun(oSource, oState);
        if (QBINRequest* pTo = GetConnectionManager()->GetBufferRequestForUser(iTarget)) {
          oState.pRunTo = pTo;
          oState.iRunTarget = iTarget;
          oState.iRunStart = iStart;
          oState.iRunSize = iFrameSize;
        }
      }
      return;
    }
    case QBINMessageBuilder::kFrameSceneBroadcast:
    case QBINMessageBuilder::kFrameBroadcast: {
      if (!HoldsOneRecord(oSource, iStart, iLength)) return;
      bool bHere = iTarget == iLocalUser;
      if (!bHere && oState.bHosting) {
        unsigned int const iOwner = GetGameUserOwner();
        std::memcpy(pFrame + QBINMessageBuilder::kFrameSenderOffset, &iOwner, 4);
        int const iScene = iKind == QBINMessageBuilder::kFrameBroadcast ? -1 : int(iTarget);
        bHere = GetConnectionManager()->RelayAIMessages(iFrameSize, pFrame, iOwner, iScene);
      }
      if (bHere && pAI) AppendAsUserEvent(*pAI, iLength, pFrame + QBINMessageBuilder::kFrameHeaderSize, iLocalUser);
      return;
    }
    case QBINMessageBuilder::kFrameStream:
      if (pStream) Append(*pStream, iFrameSize, pFrame);
      return;
    case QBINMessageBuilder::kFrameSystem:
      if (pSystem) Append(*pSystem, iFrameSize, pFrame);
      return;
    default:
      return;
  }
}

}  // namespace Veldra::ClientCore
