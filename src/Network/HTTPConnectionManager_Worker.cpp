// The HTTP client's worker thread: connects the running requests, sends their request texts and
// reads what has arrived, in passes 1 to 10 ms apart. It holds the client's lock for a whole pass.

#include "Network/HTTPConnectionManager.h"
#include "Platform/Socket.h"
#include "Platform/SystemThread.h"

namespace Veldra::ClientCore {

namespace {

constexpr unsigned int kMostSockets = 64;
constexpr unsigned int kSelectWaitUs = 100;
constexpr unsigned int kLongestSleepMs = 10;
constexpr unsigned int kMostWaitingBody = 4u << 20;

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
  {
    Thread::MutexLock oHold(oLock);
    if (bWantStop || aChannels.IsEmpty()) {
      bWorkerActive = false;
      return false;
    }
    for (unsigned int i = 0; i < aChannels.GetCount() && iActive < kMostSockets; ++i) {
      HTTPRequest*& pRequest = aChannels[i];
      if (!pRequest) continue;
      if (pRequest->bFinished) {
        DestroyRequest(pRequest);
        continue;
      }
      // A dead request stays for the frame, which tells its callback that it failed.
      bool bAllRead = !pRequest->bSendPending && ((pRequest->bComplete && !pRequest->bNoLength) ||
                                                  pRequest->IsPeerClosed());
      if (pRequest->IsDead() || pRequest->IsSocketError() || bAllRead) continue;
      if (HasHostHTTPCallbacks() && !pRequest->bInternal) continue;
      if (!pRequest->HasSocket() && !pRequest->Connect()) continue;
      aSockets[iActive] = pRequest->GetSocket();
      aActive[iActive++] = pRequest;
    }
    if (iActive == 0) {
      // Decided under the lock: the frame that stores the next request sees this and starts a worker.
      bWorkerActive = false;
      return false;
    }
    if (Platform::Socket::Poll(aSockets, iActive, aReady, kSelectWaitUs) == 0) {
      if (iThreadSleepMs < kLongestSleepMs) ++iThreadSleepMs;
    } else {
      iThreadSleepMs = 1;
      for (unsigned int k = 0; k < iActive; ++k) {
        HTTPRequest& r = *aActive[k];
        if (aReady[k] & Platform::Socket::kFailed) continue;
        unsigned int iBefore = r.iTransferred;
        if (r.bSendPending && (aReady[k] & Platform::Socket::kWritable)) r.SendRequest();
        // A body the frame has not taken yet holds the reads back: the bytes wait in the socket
        // rather than in an ever larger block (the server is slowed down instead).
        if (r.oResponseBody.GetDataSize() >= kMostWaitingBody) {
          bHeldBack = true;
        } else if (aReady[k] & Platform::Socket::kReadable) {
          r.ReceiveResponse();
        }
        bMoved = bMoved || r.iTransferred != iBefore;
        if (r.IsPeerClosed() || (r.bComplete && !r.bNoLength)) aSockets[k] = Platform::Socket::kInvalid;
      }
    }
  }
  // Between passes the lock is free for the frame. The worker waits for its sockets rather than for
  // a time: it wakes as bytes arrive, else after 1 to 10 ms (longer while nothing happens).
  if (bMoved || bHeldBack) {
    Platform::SystemThread::Sleep(bMoved ? 0 : 1);
  } else {
    Platform::Socket::WaitAnyReadable(aSockets, iActive, iThreadSleepMs * 1000u);
  }
  if (bWantStop) {
    Thread::MutexLock oHold(oLock);
    bWorkerActive = false;
    return false;
  }
  return true;
}

}  // namespace Veldra::ClientCore
