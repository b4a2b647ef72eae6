// The HTTP client's frame on the main thread: received bytes handed to the callbacks, requests ended
// when done, failed, silent too long or too slow, cookies kept per host, and one queued request started.
//
// The frame holds the client's lock while it works on a running request, and only tries for it:
// when the worker holds it, that request gets only its time-out test this frame.

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "Network/HTTPConnectionManager.h"
#include "Network/HTTPMessageBuilder.h"
#include "Network/NetworkInfos.h"
#include "Network/NetworkManager.h"
#include "Platform/Process.h"
#include "Platform/SystemThread.h"

namespace Veldra::ClientCore {

using EngineCore::String;

namespace {

constexpr int kLogCategoryHTTP = 102;
constexpr int kLogCategoryHTTPErrors = 116;

// Seconds without activity after which a request ends (a response header also has an overall
// deadline, HTTPTransportSettings::iHeaderDeadlineMs, and a response a speed below which it fails,
// HTTPTransportSettings::iLowSpeedBytes).
constexpr float kWaitForHeader = 20.0f;
constexpr float kWaitWhenComplete = 2.0f;
constexpr float kWaitWithoutLength = 1.0f;
constexpr float kWaitForBody = 20.0f;

bool IsTimedOut(HTTPRequest const& r) {
  if (r.IsPastHeaderDeadline()) return true;
  float fLimit = kWaitForBody;
  if (r.sResponseHeader.IsEmpty()) fLimit = kWaitForHeader;
  else if (r.bComplete) fLimit = kWaitWhenComplete;
  else if (r.bNoLength) fLimit = kWaitWithoutLength;
  return r.GetIdleSeconds() > fLimit;
}

}  // namespace

void HTTPConnectionManager::RunOneFrame() {
  for (unsigned int i = aOpenedProcesses.GetCount(); i-- > 0;) {
    if (Platform::Process::HasEnded(aOpenedProcesses[i])) aOpenedProcesses.RemoveAt(i);
  }
  bool bEnded = false;
  // Waiting for the worker's pass is worth it only when there is something to remove.
  if (bFinishedWaiting) {
    bFinishedWaiting = false;
    Thread::MutexLock oHold(oLock);
    Thread::MutexLock oHoldIO(oIOLock);
    for (unsigned int i = 0; i < aChannels.GetCount(); ++i) {
      if (aChannels[i] && aChannels[i]->bFinished) {
        RetireChannelRequest(aChannels[i]);
        bEnded = true;
      }
    }
  }
  for (unsigned int i = 0; i < aChannels.GetCount(); ++i) {
    if (aChannels[i] && RunChannel(i)) bEnded = true;
  }
  if (oSettings.bProxyDenied.exchange(false)) {
    if (pNetworkManager) {
      pNetworkManager->SetLastError("Proxy NetworkRequest Denied");
    } else {
      EngineCore::Log::Warning(kLogCategoryHTTPErrors, "Proxy NetworkRequest Denied");
    }
  }
  if (!bEnded) StartQueued();
}

void HTTPConnectionManager::PollHostTransport(unsigned int iChannel, HTTPRequest& r, unsigned int& iBefore) {
  iBefore = r.iTransferred;
  // Without the host's GET and POST functions the request runs on sockets: a progress function
  // alone would report on a transfer the host never started.
  if (r.bInternal || !HasExternalCallback() || (!pProgressCallback && !pProgressCallbackEx)) return;
  unsigned int iReceived = 0;
  unsigned int iExpected = r.iExpected;
  bool bFlag = false;
  char* pData = nullptr;
  char* pHeader = nullptr;
  bool bMore = pProgressCallback
                   ? pProgressCallback(static_cast<int>(iChannel), &iReceived, &iExpected, &bFlag, &pData, &pHeader)
                   : pProgressCallbackEx(static_cast<int>(iChannel), &iReceived, &iExpected, &bFlag, &pData, &pHeader,
                                         pProgressUser);
  r.bComplete = !bMore;
  r.iExpected = iExpected;
  if (r.sResponseHeader.IsEmpty() && pHeader) r.sResponseHeader = pHeader;
  if (!r.sResponseHeader.IsEmpty()) {
    HTTPMessageBuilder::ParseHTTPMessage(r.sResponseHeader, HTTPMessageBuilder::kHTTPStatus, &r.bStatusOK);
    r.bNoLength = r.sResponseHeader.FindFirst("Content-Length") < 0;
  } else if (r.bComplete) {
    // A request the host ended without ever giving a response header has no status to show: what it
    // holds may be an error page or a cut transfer, never an answer.
    r.bStatusOK = false;
  }
  // The host reports how much it holds in all; what is new since the last poll is appended.
  if (iReceived > r.iTransferred) {
    unsigned int iNew = iReceived - r.iTransferred;
    if (pData) {
      r.oResponseBody.AddData(iNew, pData + r.iTransferred);
    } else {
      r.oResponseBody.SetDataSize(r.oResponseBody.GetDataSize() + iNew);
    }
    r.iTransferred = iReceived;
  }
}

bool HTTPConnectionManager::RunChannel(unsigned int i) {
  // The worker changes the request's fields during its pass: a request whose lock is busy waits for
  // the next frame, its time-out test included.
  if (!oLock.TryLock()) return false;
  // A callback may have cancelled this channel earlier in the frame, and the worker removed it.
  if (!aChannels[i]) {
    oLock.Unlock();
    return false;
  }
  HTTPRequest& r = *aChannels[i];
  unsigned int iBefore = 0;
  PollHostTransport(i, r, iBefore);
  bool const bHadBody = r.oResponseBody.GetDataSize() != 0;
  r.bGotData = r.bGotData || r.iTransferred != 0;
  bool bEnds = false;
  bool bGoOn = false;
  if (r.IsDead()) {
    if (r.bHeaderTooLong) {
      EngineCore::Log::WarningF(kLogCategoryHTTP, "%s response header too long", r.sURL.GetBuffer());
    } else if (r.bBodyTooLarge) {
      EngineCore::Log::WarningF(kLogCategoryHTTP, "%s response larger than %u bytes", r.sURL.GetBuffer(),
                                oSettings.iMostGatheredBytes);
    }
    r.bStatusOK = false;
    ProcessRequest(r);
    ResetPendingStatus();
    bEnds = true;
  } else if (r.bComplete) {
    if (!r.bStatusOK) {
      EngineCore::Log::WarningF(kLogCategoryHTTP, "%s failed", r.sURL.GetBuffer());
      ProcessRequest(r);
      ResetPendingStatus();
      bEnds = true;
    } else if (ProcessRequest(r)) {
      bEnds = true;
    } else if (IsTimedOut(r)) {
      r.iExpected = r.iTransferred;
      ProcessRequest(r);
      if (!r.bNoLength) EngineCore::Log::WarningF(kLogCategoryHTTP, "%s timeout", r.sURL.GetBuffer());
      bEnds = true;
    } else {
      bGoOn = true;
    }
  } else {
    bool bDone = ProcessRequest(r);
    // A callback that answered stop or error is done with the request, header or not: it may have
    // let go of what its arguments point to, and is never called again.
    bool const bAnswered = r.pDataCallback || r.pSendCallback;
    if (bDone && (bAnswered || !r.sResponseHeader.IsEmpty())) {
      bool bHasLength = r.sResponseHeader.FindFirst("Content-Length") >= 0;
      bEnds = r.pDataCallback || r.pSendCallback || !bHasLength;
      bGoOn = !bEnds;
    } else if (!bDone && r.bPaused) {
      // The paused request waits in the queue as a copy, and gives its channel up.
      Thread::MutexLock oHoldIO(oIOLock);
      HTTPRequest* pCopy = nullptr;
      if (EngineCore::NewObject(pCopy)) {
        pCopy->CopyFrom(r);
        if (aQueue.Add(pCopy) == EngineCore::Array<HTTPRequest*>::kInvalidIndex) DestroyRequest(pCopy);
      }
      bEnds = true;
    }
  }
  if (bEnds) {
    CancelHTTPConnection(static_cast<int>(i));
  } else if (!bGoOn) {
    if (HasExternalCallback() && !r.bInternal && r.iTransferred != iBefore) r.Touch();
    if (ManagerWantsStop() || IsTimedOut(r)) {
      bEnds = EndTimedOut(i, r);
    } else if (r.FellBelowLowSpeed()) {
      bEnds = EndTooSlow(i, r);
    }
  }
  bool const bTaken = bHadBody && r.oResponseBody.GetDataSize() == 0;
  oLock.Unlock();
  if (bTaken) BodyTaken();
  return bEnds;
}

void HTTPConnectionManager::BodyTaken() {
  iBodiesTaken.fetch_add(1, std::memory_order_release);
  // Taking the wait's lock orders this with the worker's last look at the count: it either saw the
  // new count or is waiting, and then the signal reaches it.
  { std::lock_guard<std::mutex> oGuard(oBodyTakenLock); }
  oBodyTaken.notify_one();
}

bool HTTPConnectionManager::EndTimedOut(unsigned int i, HTTPRequest& r) {
  Thread::MutexLock oHold(oLock);
  // Bytes sent count as activity, but a request that never got a response header has failed.
  if (r.sResponseHeader.IsEmpty()) r.bStatusOK = false;
  if (r.bGotData) {
    r.bComplete = true;
    if (!ProcessRequest(r)) {
      r.bStatusOK = false;
      ProcessRequest(r);
    }
  } else {
    r.bStatusOK = false;
    ProcessRequest(r);
  }
  ResetPendingStatus();
  if (!r.bNoLength) EngineCore::Log::WarningF(kLogCategoryHTTP, "%s timeout", r.sURL.GetBuffer());
  CancelHTTPConnection(static_cast<int>(i));
  return true;
}

bool HTTPConnectionManager::EndTooSlow(unsigned int i, HTTPRequest& r) {
  Thread::MutexLock oHold(oLock);
  EngineCore::Log::WarningF(kLogCategoryHTTP, "%s too slow: fewer than %u bytes in %g s", r.sURL.GetBuffer(),
                            oSettings.iLowSpeedBytes, oSettings.iLowSpeedWindowMs / 1000.0);
  // Ended as a time-out ends a request without a response, never offered as complete: the transfer
  // was cut short, and a response without a length would read as whole.
  r.bStatusOK = false;
  ProcessRequest(r);
  ResetPendingStatus();
  CancelHTTPConnection(static_cast<int>(i));
  return true;
}

void HTTPConnectionManager::TakeCookie(HTTPRequest& r) {
  if (!r.sResponseHeader.IsEmpty()) {
    HTTPMessageBuilder::ParseHTTPMessage(r.sResponseHeader, HTTPMessageBuilder::kHTTPSetCookie, &r.sResponseCookie);
  }
}

bool HTTPConnectionManager::ProcessRequest(HTTPRequest& r) {
  if (!r.pDataCallback && !r.pSendCallback) {
    r.oResponseBody.Empty(true);
    TakeCookie(r);
    return !r.sResponseHeader.IsEmpty();
  }
  unsigned int iSize = r.oResponseBody.GetDataSize();
  int iAnswer;
  if (r.pDataCallback) {
    iAnswer = r.pDataCallback(iSize ? r.oResponseBody.GetDataAt(0) : nullptr,
                              r.bStatusOK ? static_cast<int>(iSize) : -2, r.iExpected, r.bComplete,
                              r.sResponseHeader, r.pFirst, r.pSecond);
  } else {
    // An upload's progress is the share of its data that went out with the request text. It reaches
    // the whole only with the response: until the server has answered, the upload may still fail.
    unsigned long long iDone =
        r.iRequestSize ? static_cast<unsigned long long>(r.iSent) * r.iUploadSize / r.iRequestSize : 0;
    unsigned long long iMost = r.iUploadSize;
    if (!r.bComplete && iMost > 0) --iMost;
    int iProgress = r.bStatusOK ? static_cast<int>(iDone > iMost ? iMost : iDone) : -2;
    iAnswer = r.pSendCallback(iProgress, r.bComplete, r.pFirst, r.pSecond);
  }
  bool bChanged = iAnswer != r.iLastAnswer;
  r.iLastAnswer = iAnswer;
  r.bGathering = iAnswer == kAnswerOutOfMemory;
  switch (iAnswer) {
    case kAnswerStop:
      r.iDelivered += static_cast<int>(iSize);
      // The block is kept: the request ends, and its blocks serve the next one's reads.
      r.oResponseBody.Empty(false);
      TakeCookie(r);
      return true;
    case kAnswerNotTaken:
      if (bChanged) r.Touch();
      return false;
    case kAnswerError:
      EngineCore::Log::WarningF(kLogCategoryHTTP, "%s cannot be processed.", r.sURL.GetBuffer());
      r.iDelivered += static_cast<int>(iSize);
      r.oResponseBody.Empty(false);
      return true;
    case kAnswerOutOfMemory:
      // Waiting for more is no activity: the bytes that come are (their reads restart the silence),
      // so a response whose rest never comes ends at its time-out.
      return false;
    case kAnswerPause: {
      // Pausing closes the socket, which the worker may be reading.
      Thread::MutexLock oHoldIO(oIOLock);
      r.SetPaused(true);
      return false;
    }
    default:
      r.iDelivered += static_cast<int>(iSize);
      r.oResponseBody.Empty(false);
      if (bChanged) r.Touch();
      return false;
  }
}

void HTTPConnectionManager::CancelHTTPConnection(int iChannel) {
  Thread::MutexLock oHold(oLock);
  HTTPRequest* r = iChannel >= 0 && static_cast<unsigned int>(iChannel) < aChannels.GetCount()
                       ? aChannels[static_cast<unsigned int>(iChannel)]
                       : nullptr;
  if (r && r->bFinished) return;
  if (r) {
    NetworkInfos* pInfos = pNetworkManager ? pNetworkManager->GetNetworkInfo() : nullptr;
    if (GetClientType() != 0 && pInfos && !r->sResponseCookie.IsEmpty() && r->iServerID) {
      if (ServerInfos* pEntry = pInfos->GetHTTPServer(r->iServerID)) pEntry->sExtra = r->sResponseCookie;
    }
    r->bFinished = true;
    bFinishedWaiting = true;
    if (r->bInternal) return;
  }
  if (pCancelCallbackEx) {
    pCancelCallbackEx(iChannel, pCancelUser);
  } else if (pCancelCallback) {
    pCancelCallback(iChannel);
  }
}

void HTTPConnectionManager::ForgetCookieHosts() {
  for (unsigned int i = 0; i < aQueue.GetCount(); ++i) {
    if (aQueue[i]) aQueue[i]->iServerID = 0;
  }
  Thread::MutexLock oHold(oLock);
  for (unsigned int i = 0; i < aChannels.GetCount(); ++i) {
    if (aChannels[i]) aChannels[i]->iServerID = 0;
  }
}

void HTTPConnectionManager::CancelRequestsWith(void const* pArgument) {
  if (!pArgument) return;
  auto const bRefers = [pArgument](HTTPRequest const& r) {
    return r.pFirst == pArgument || r.pSecond == pArgument || r.pPauseFirst == pArgument ||
           r.pPauseSecond == pArgument;
  };
  for (unsigned int i = aQueue.GetCount(); i-- > 0;) {
    if (aQueue[i] && bRefers(*aQueue[i])) {
      DestroyRequest(aQueue[i]);
      aQueue.RemoveAt(i);
    }
  }
  Thread::MutexLock oHold(oLock);
  for (unsigned int i = 0; i < aChannels.GetCount(); ++i) {
    HTTPRequest* r = aChannels[i];
    if (!r || !bRefers(*r)) continue;
    // Its bytes still arrive until the frame removes it: they reach no callback.
    StoreCallbacks(*r, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    CancelHTTPConnection(static_cast<int>(i));
  }
}

void HTTPConnectionManager::StartQueued() {
  unsigned int q = 0;
  for (unsigned int i = 0; i < static_cast<unsigned int>(iChannelCount); ++i) {
    if (q >= aQueue.GetCount()) return;
    if (i < aChannels.GetCount() && aChannels[i]) continue;
    for (; q < aQueue.GetCount(); ++q) {
      HTTPRequest* pQueued = aQueue[q];
      if (!pQueued) return;
      if (pQueued->bPaused) {
        bool bStays = pQueued->pPauseCallback && pQueued->pPauseCallback(pQueued->pPauseFirst, pQueued->pPauseSecond);
        pQueued->SetPaused(bStays);
        if (bStays) continue;
      }
      HTTPRequest* pRequest = nullptr;
      if (!EngineCore::NewObject(pRequest)) return;
      pRequest->CopyFrom(*pQueued);
      DestroyRequest(aQueue[q]);
      aQueue.RemoveAt(q);
      {
        Thread::MutexLock oHold(oLock);
        if (i < aChannels.GetCount()) {
          aChannels[i] = pRequest;
        } else {
          aChannels.Add(pRequest);
        }
      }
      if (HasExternalCallback() && !pRequest->bInternal) {
        String sHeaders = pRequest->sHeader;
        sHeaders += pRequest->sRangeLine;
        int iChannel = static_cast<int>(i);
        char const* pBody = reinterpret_cast<char const*>(pRequest->oBody.GetDataAt(0));
        unsigned long iBodySize = pRequest->oBody.GetDataSize();
        bool bFile = !pRequest->sFileName.IsEmpty();
        if (iBodySize && pPostCallbackEx) {
          pPostCallbackEx(iChannel, pRequest->sURL.GetBuffer(), pBody, iBodySize, bFile, sHeaders.GetBuffer(), pPostUser);
        } else if (iBodySize && pPostCallback) {
          pPostCallback(iChannel, pRequest->sURL.GetBuffer(), pBody, iBodySize, bFile, sHeaders.GetBuffer());
        } else if (!iBodySize && pGetCallbackEx) {
          pGetCallbackEx(iChannel, pRequest->sURL.GetBuffer(), sHeaders.GetBuffer(), pGetUser);
        } else if (!iBodySize && pGetCallback) {
          pGetCallback(iChannel, pRequest->sURL.GetBuffer(), sHeaders.GetBuffer());
        }
        pRequest->bSendPending = false;
      } else if (pRequest->sURL.FindFirst("https://", 0, String::kToEnd, false) == 0) {
        // This transport has no TLS: an https request is refused rather than sent in clear.
        pRequest->bStatusOK = false;
        pRequest->bComplete = true;
      } else {
        StartWorker();
      }
      pRequest->Touch();
      return;
    }
    return;
  }
}

void HTTPConnectionManager::StartWorker() {
  {
    Thread::MutexLock oHold(oLock);
    if (bWorkerActive) return;
    bWorkerActive = true;
  }
  // A worker that has just decided to end does nothing more than leave: wait for it, then start anew.
  while (IsRunning()) Platform::SystemThread::Sleep(0);
  if (!Start()) {
    Thread::MutexLock oHold(oLock);
    bWorkerActive = false;
    EngineCore::Log::Warning(kLogCategoryHTTPErrors, "Cannot start the HTTP worker thread.");
  }
}

void HTTPConnectionManager::Reset(bool bNotify) {
  bWantStop = true;
  {
    Thread::MutexLock oHold(oLock);
    Thread::MutexLock oHoldIO(oIOLock);
    for (unsigned int i = 0; i < aQueue.GetCount(); ++i) DestroyRequest(aQueue[i]);
    aQueue.RemoveAll(true);
    for (unsigned int i = 0; i < aChannels.GetCount(); ++i) {
      HTTPRequest*& pRequest = aChannels[i];
      if (bNotify && pRequest && !pRequest->bInternal) {
        // A host that registered only the function with user data is told as well: left carrying a
        // dropped request, it would report that one's bytes to the next request on the channel.
        if (pCancelCallbackEx) {
          pCancelCallbackEx(static_cast<int>(i), pCancelUser);
        } else if (pCancelCallback) {
          pCancelCallback(static_cast<int>(i));
        }
      }
      RetireChannelRequest(pRequest);
    }
    aChannels.RemoveAll(true);
  }
  bWantStop = false;
}

}  // namespace Veldra::ClientCore
