// The HTTP client's worker thread: connects the running requests, sends their request texts and
// reads what has arrived. A pass holds the client's lock only to hand the last reads over, connect
// and send; the reads themselves, the bulk of a download's work, happen with the lock free, so that
// the frame, which only tries the lock, finds it free. During the reads the worker holds the I/O
// lock instead, which whoever closes a running request's socket or destroys it holds as well.
//
// The worker keeps reading as long as bytes keep arriving, and waits on its sockets (1 to 10 ms,
// longer while nothing happens) only when a pass moved nothing. Bytes read that wait for the frame to
// take the body before them wait at most 1 ms, and no longer than it takes the frame to take it: the
// next body is then ready for the next frame.

#include <chrono>

#include "Network/HTTPConnectionManager.h"
#include "Platform/Socket.h"

namespace Veldra::ClientCore {

namespace {

constexpr unsigned int kMostSockets = 64;
constexpr unsigned int kLongestSleepMs = 10;

}  // namespace

unsigned int HTTPConnectionManager::Run() {
  while (WorkerPass()) {
  }
  if (oSettings.pWorkerEndingForTesting) oSettings.pWorkerEndingForTesting();
  return 0;
}

bool HTTPConnectionManager::WorkerPass() {
  int aSockets[kMostSockets];
  unsigned int aReady[kMostSockets];
  HTTPRequest* aActive[kMostSockets];
  unsigned int iActive = 0;
  bool bMoved = false;
  bool bHeldBack = false;
  bool bUndelivered = false;
  oLock.Lock();
  unsigned int const iTakenSeen = iBodiesTaken.load(std::memory_order_acquire);
  if (bWantStop || aChannels.IsEmpty()) {
    bWorkerActive = false;
    oLock.Unlock();
    return false;
  }
  for (unsigned int i = 0; i < aChannels.GetCount() && iActive < kMostSockets; ++i) {
    HTTPRequest*& pRequest = aChannels[i];
    if (!pRequest) continue;
    if (pRequest->bFinished) {
      RetireChannelRequest(pRequest);
      continue;
    }
    unsigned int iBefore = pRequest->iTransferred;
    pRequest->TakeArrived();
    bMoved = bMoved || pRequest->iTransferred != iBefore;
    // Bytes that wait for the frame to take the body before them keep the worker alive.
    bUndelivered = bUndelivered || pRequest->HasArrived();
    // A dead request stays for the frame, which tells its callback that it failed.
    bool bAllRead = !pRequest->bSendPending && ((pRequest->bComplete && !pRequest->bNoLength) ||
                                                pRequest->IsPeerClosed());
    if (pRequest->IsDead() || pRequest->IsSocketError() || bAllRead) continue;
    if (HasExternalCallback() && !pRequest->bInternal) continue;
    if (!pRequest->HasSocket() && !pRequest->Connect()) continue;
    LendSpareBlock(pRequest->TakeArrivalBlock());
    aSockets[iActive] = pRequest->GetSocket();
    aActive[iActive++] = pRequest;
  }
  if (iActive == 0 && !bUndelivered) {
    // Decided under the lock: the frame that stores the next request sees this and starts a worker.
    bWorkerActive = false;
    oLock.Unlock();
    return false;
  }
  bool const bReady = iActive && Platform::Socket::Poll(aSockets, iActive, aReady, 0) != 0;
  if (bReady) {
    for (unsigned int k = 0; k < iActive; ++k) {
      HTTPRequest& r = *aActive[k];
      if (aReady[k] & Platform::Socket::kFailed) {
        aReady[k] = 0;
        continue;
      }
      unsigned int iBefore = r.iSent;
      if (r.bSendPending && (aReady[k] & Platform::Socket::kWritable)) r.SendRequest();
      bMoved = bMoved || r.iSent != iBefore;
      // A full arrival block (the frame has not taken the body before it) holds the reads back: the
      // bytes wait in the socket rather than in ever more memory (the server is slowed down instead).
      if (r.GetArrivedSize() >= HTTPRequest::kArrivalBlock) {
        bHeldBack = true;
        aReady[k] &= ~static_cast<unsigned int>(Platform::Socket::kReadable);
      }
    }
  }
  // The reads: the requests stay alive and their sockets open, since the main thread takes the I/O
  // lock, after the client's, before it closes or destroys one.
  oIOLock.Lock();
  oLock.Unlock();
  bool bRead = false;
  for (unsigned int k = 0; bReady && k < iActive; ++k) {
    if (!(aReady[k] & Platform::Socket::kReadable)) continue;
    HTTPRequest& r = *aActive[k];
    bRead = true;
    if (r.ReadArrived() > 0) bMoved = true;
    // A connection read to its end is no more waited on.
    if (r.WasReadClosed()) aSockets[k] = Platform::Socket::kInvalid;
  }
  oIOLock.Unlock();

  if (bRead || bMoved) {
    iThreadSleepMs = 1;
  } else if (iThreadSleepMs < kLongestSleepMs) {
    ++iThreadSleepMs;
  }
  // What was read is handed over at the start of the next pass, which follows at once while bytes
  // move; otherwise the worker waits for its sockets, which the next bytes wake it from (reading
  // them hands the waiting ones over too), or, when a block is full or no socket is left to read,
  // with bytes for the frame still to hand over, for the frame to take the body before them.
  bool bSocketsLeft = false;
  for (unsigned int k = 0; k < iActive; ++k) bSocketsLeft = bSocketsLeft || aSockets[k] != Platform::Socket::kInvalid;
  if (bHeldBack || (bUndelivered && !bMoved && !bSocketsLeft)) {
    WaitForBodyTaken(iTakenSeen, 1);
  } else if (!bMoved) {
    Platform::Socket::WaitAnyReadable(aSockets, iActive, iThreadSleepMs * 1000u);
  }
  if (bWantStop) {
    Thread::MutexLock oHold(oLock);
    bWorkerActive = false;
    return false;
  }
  return true;
}

void HTTPConnectionManager::WaitForBodyTaken(unsigned int iSeen, unsigned int iMilliseconds) {
  std::unique_lock<std::mutex> oWait(oBodyTakenLock);
  oBodyTaken.wait_for(oWait, std::chrono::milliseconds(iMilliseconds),
                      [this, iSeen] { return iBodiesTaken.load(std::memory_order_acquire) != iSeen || bWantStop; });
}

}  // namespace Veldra::ClientCore
