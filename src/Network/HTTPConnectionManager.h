#pragma once
// The engine's HTTP/1.0 client. Callers on the main thread queue GET requests, form or XML POST
// requests and one-file uploads; at most N of them (1 to 8 channels) run at a time. A worker thread
// moves their bytes over TCP sockets, unless the host registered its own HTTP transport; once a
// frame the main thread hands the received bytes to each request's callback, ends requests that
// are done, failed, silent or too slow, keeps one cookie per host and starts one queued request.
//
// The worker thread exists only while running requests need sockets (or hold bytes not yet handed
// over): it ends when none does and the frame starts it again for the next one. Ending and restarting are decided under the client's lock,
// so a request started as the worker ends is never left without one.

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Thread.h"
#include "Network/HTTPRequest.h"

namespace Veldra::ClientCore {

class NetworkManager;

class HTTPConnectionManager : public EngineCore::Thread {
public:
  using DataCallback = HTTPRequest::DataCallback;
  using SendCallback = HTTPRequest::SendCallback;
  using PauseCallback = HTTPRequest::PauseCallback;
  // The host's open-URL functions: (url, target), and (url, target, user data).
  using OpenURLTargetCallback = void (*)(char const* pURL, char const* pTarget);
  using OpenURLCallback = void (*)(char const* pURL, char const* pTarget, void* pUserData);
  // The host's own transport: GET (channel, url, header lines), POST (channel, url, body, body size,
  // whether it is a file upload, header lines), the progress of a channel (bytes received so far,
  // size expected, unused flag, data, header; false once complete) and the cancelling of a channel.
  // The Ex forms take the user data given with them.
  using HTTPGetCallback = bool (*)(int iChannel, char const* pURL, char const* pHeaders);
  using HTTPPostCallback = bool (*)(int iChannel, char const* pURL, char const* pBody, unsigned long iBodySize,
                                    bool bIsFile, char const* pHeaders);
  using HTTPProgressCallback = bool (*)(int iChannel, unsigned int* pReceived, unsigned int* pExpected, bool* pFlag,
                                        char** ppData, char** ppHeader);
  using HTTPCancelCallback = bool (*)(int iChannel);
  using HTTPGetCallbackEx = bool (*)(int iChannel, char const* pURL, char const* pHeaders, void* pUser);
  using HTTPPostCallbackEx = bool (*)(int iChannel, char const* pURL, char const* pBody, unsigned long iBodySize,
                                      bool bIsFile, char const* pHeaders, void* pUser);
  using HTTPProgressCallbackEx = bool (*)(int iChannel, unsigned int* pReceived, unsigned int* pExpected, bool* pFlag,
                                          char** ppData, char** ppHeader, void* pUser);
  using HTTPCancelCallbackEx = bool (*)(int iChannel, void* pUser);

  // What a data callback answers; any other value means "taken, go on".
  enum Answer : int {
    kAnswerStop = 0,             // done: the request ends
    kAnswerNotTaken = -1,        // the bytes stay for the next frame
    kAnswerError = -2,           // cannot be processed: the request ends with a warning
    kAnswerOutOfMemory = -16,    // needs more data: the bytes stay, and what arrives joins them
    kAnswerPause = -256,         // the request is paused until its pause callback says otherwise
  };

  static constexpr short kMostChannels = 8;

  HTTPConnectionManager();
  // Stops the worker and ends every request (the host is told about its channels).
  ~HTTPConnectionManager() override;
  HTTPConnectionManager(HTTPConnectionManager const&) = delete;
  HTTPConnectionManager& operator=(HTTPConnectionManager const&) = delete;

  void SetManager(NetworkManager* pManager) { pNetworkManager = pManager; }
  NetworkManager* GetManager() const { return pNetworkManager; }

  // Queue a GET of the URL, a POST of the collected form values (which are then cleared), or an
  // upload of the bytes as a file of that name. False, with a warning (category 116), when the
  // request cannot be made; the callback then never hears of it. The URL's control bytes, spaces and
  // DEL go out as "%XX"; a URL whose host holds one, or a cookie holding a byte that could end its
  // line, makes no request.
  bool SendGetMessage(EngineCore::String const& sURL, EngineCore::String const& sCookie, DataCallback pCallback,
                      void* pFirst, void* pSecond, PauseCallback pPause, void* pPauseFirst, void* pPauseSecond);
  bool SendPostMessage(EngineCore::String const& sURL, EngineCore::String const& sCookie, DataCallback pCallback,
                       void* pFirst, void* pSecond, PauseCallback pPause, void* pPauseFirst, void* pPauseSecond);
  // The upload's server answers as a download's does: its body and header reach the response
  // callback (-2 when it failed), which may also pause it; the pause callback says when it goes on.
  bool SendBuffer(EngineCore::String const& sURL, EngineCore::String const& sCookie, EngineCore::Buffer const& oData,
                  EngineCore::String const& sFileName, DataCallback pCallback, void* pFirst, void* pSecond,
                  PauseCallback pPause, void* pPauseFirst, void* pPauseSecond);
  // An upload whose callback hears only how much of the data went out (-2 when it failed).
  bool SendBuffer(EngineCore::String const& sURL, EngineCore::String const& sCookie, EngineCore::Buffer const& oData,
                  EngineCore::String const& sFileName, SendCallback pCallback, void* pFirst, void* pSecond);
  // A POST of the collected form values whose progress is an upload's: iUploadSize bytes of data
  // carried by the body, reported to the send callback as a file upload's are.
  bool SendPostMessage(EngineCore::String const& sURL, EngineCore::String const& sCookie, SendCallback pCallback,
                       void* pFirst, void* pSecond, unsigned int iUploadSize);
  // The requests made so far keep no cookie they are answered with (their hosts' cookies belong to a
  // game that is gone).
  void ForgetCookieHosts();
  // Ends every queued and running request one of whose callback arguments is the object, which is
  // about to go: its callbacks are never called again (the host transport hears of a running one).
  void CancelRequestsWith(void const* pArgument);

  // The next POST body. A name and a text go in form-encoded ("&" between values), so that a value
  // holding "&" or "=" arrives whole; a name and bytes append the bytes as they are; the one-text form
  // appends the text as it is. An empty name adds nothing; iReserve grows the body's room first.
  void AddPostValue(EngineCore::String const& sName, EngineCore::String const& sValue, unsigned int iReserve);
  void AddPostValue(EngineCore::String const& sName, EngineCore::Buffer const& oValue, unsigned int iReserve);
  void AddPostValue(EngineCore::String const& sRaw);
  void ClearPostBuffer() { oPostBuffer.Empty(); }
  EngineCore::Buffer const& GetPostBuffer() const { return oPostBuffer; }

  // The channel count: |n| kept within 1 to 8.
  void SetHTTPChannel(short iCount);
  short GetHTTPChannel() const { return iChannelCount; }
  unsigned int GetRequestInProgressCount() const;
  unsigned int GetRequestInQueueCount() const { return aQueue.GetCount(); }

  // Main thread, once a frame: see the file comment.
  void RunOneFrame();
  // Ends the request of that channel; the host transport is told unless the request is internal.
  void CancelHTTPConnection(int iChannel);
  // Drops every queued and running request; with bNotify the host transport hears of each channel.
  void Reset(bool bNotify);

  // Opens the URL: through the host's function when it has one (the one without user data first),
  // else with the system's URL opener (xdg-open, given the URL alone) for http, https and mailto URLs
  // only, and only for a client that is not embedded.
  // A mail address is given the opener without its parameters that name files to attach.
  void OpenURL(EngineCore::String const& sURL, EngineCore::String const& sTarget);
  void SetHTTPOpenUrlTargetCallback(OpenURLTargetCallback pCallback) { pOpenURLTargetCallback = pCallback; }
  void SetOpenURLCallback(OpenURLCallback pCallback, void* pUserData);
  // The "mailto:" URL without the parameters named "attach" or "attachment" (in any case, blanks
  // around the name, %-escaped, or hidden behind an escaped separator); the others keep their order
  // and separators.
  static EngineCore::String WithoutAttachments(EngineCore::String const& sMailURL);

  // The host's transport; the GET and POST setters also say whether its header lines end in "\n".
  void SetHTTPGetCallback(HTTPGetCallback pCallback, bool bLineFeed);
  void SetHTTPPostCallback(HTTPPostCallback pCallback, bool bLineFeed);
  void SetHTTPProgressCallback(HTTPProgressCallback pCallback) { pProgressCallback = pCallback; }
  void SetHTTPCancelCallback(HTTPCancelCallback pCallback) { pCancelCallback = pCallback; }
  void SetHTTPGetCallbackEx(HTTPGetCallbackEx pCallback, void* pUser, bool bLineFeed);
  void SetHTTPPostCallbackEx(HTTPPostCallbackEx pCallback, void* pUser, bool bLineFeed);
  void SetHTTPProgressCallbackEx(HTTPProgressCallbackEx pCallback, void* pUser);
  void SetHTTPCancelCallbackEx(HTTPCancelCallbackEx pCallback, void* pUser);
  // The host took over HTTP: both of its plain functions, or both of its Ex functions, are set.
  bool HasExternalCallback() const;

  // The connection settings every request uses (proxy, wake-up, bounds, the clock of time-outs).
  HTTPTransportSettings& GetTransportSettings() { return oSettings; }
  // The running request of a channel; null for an empty or unknown channel. Main thread.
  HTTPRequest const* GetChannelRequest(unsigned int iChannel) const;

protected:
  unsigned int Run() override;

private:
  // Builds and queues a request of that kind from the prepared parts.
  bool QueueRequest(int iKind, EngineCore::String const& sURL, EngineCore::String const& sCookie,
                    EngineCore::Buffer const& oBody, EngineCore::String const& sFileName);
  void StoreCallbacks(HTTPRequest& oRequest, DataCallback pData, SendCallback pSend, void* pFirst, void* pSecond,
                      PauseCallback pPause, void* pPauseFirst, void* pPauseSecond);
  // Hands the bytes to the callback and acts on its answer; true when the request is done.
  bool ProcessRequest(HTTPRequest& oRequest);
  void TakeCookie(HTTPRequest& oRequest);
  // The frame's handling of one running request; true when its channel ended.
  bool RunChannel(unsigned int iChannel);
  void PollHostTransport(unsigned int iChannel, HTTPRequest& oRequest, unsigned int& iBefore);
  bool EndTimedOut(unsigned int iChannel, HTTPRequest& oRequest);
  // A request whose response came slower than the low-speed floor fails, its callback told as for a
  // time-out before any response, with a warning naming its URL.
  bool EndTooSlow(unsigned int iChannel, HTTPRequest& oRequest);
  void StartQueued();
  void StartWorker();
  void DestroyRequest(HTTPRequest*& pRequest);
  // A channel's request, under the lock (and the I/O lock on the main thread) or with the worker
  // gone: its receive blocks are kept for the next request before it is destroyed.
  void RetireChannelRequest(HTTPRequest*& pRequest);
  // The spare receive blocks: a large block that ends with its request replaces the smaller spare;
  // an empty arrival block smaller than HTTPRequest::kArrivalBlock is exchanged for a spare of that
  // room, else given that room. Touching new memory is what a download costs most, so the blocks of
  // one download serve the next.
  void KeepSpareBlock(EngineCore::Buffer& oBlock);
  void LendSpareBlock(EngineCore::Buffer& oBlock);
  int GetClientType() const;
  void ResetPendingStatus();
  bool ManagerWantsStop() const;
  // Worker thread: one pass over the channels; false when the worker is to end.
  bool WorkerPass();
  // The frame took a response body: a worker waiting to hand the bytes after it over goes on at once.
  void BodyTaken();
  // Worker thread: waits at most iMilliseconds for a body to be taken after the count iSeen.
  void WaitForBodyTaken(unsigned int iSeen, unsigned int iMilliseconds);

  EngineCore::Array<HTTPRequest*> aChannels;  // the index is the channel; null for a free one
  EngineCore::Array<HTTPRequest*> aQueue;     // oldest first; main thread only
  NetworkManager* pNetworkManager = nullptr;
  HTTPGetCallback pGetCallback = nullptr;
  HTTPPostCallback pPostCallback = nullptr;
  HTTPProgressCallback pProgressCallback = nullptr;
  HTTPCancelCallback pCancelCallback = nullptr;
  OpenURLTargetCallback pOpenURLTargetCallback = nullptr;
  OpenURLCallback pOpenURLCallback = nullptr;
  HTTPGetCallbackEx pGetCallbackEx = nullptr;
  HTTPPostCallbackEx pPostCallbackEx = nullptr;
  HTTPProgressCallbackEx pProgressCallbackEx = nullptr;
  HTTPCancelCallbackEx pCancelCallbackEx = nullptr;
  void* pGetUser = nullptr;
  void* pPostUser = nullptr;
  void* pProgressUser = nullptr;
  void* pCancelUser = nullptr;
  void* pOpenURLUser = nullptr;
  bool bLineFeedHeaders = false;
  unsigned int iThreadSleepMs = 10;  // between two worker passes: 1 while bytes move, up to 10
  EngineCore::Buffer oPostBuffer;
  EngineCore::Buffer aSpareBlocks[2];  // empty, under oLock
  short iChannelCount = 1;
  std::atomic<bool> bWantStop{false};
  // Whether a worker is running or committed to run; changed only under oLock, so that the frame
  // that stores a request and the worker that ends agree on who starts the next one.
  bool bWorkerActive = false;
  // A request was marked finished since the frame last removed them; main thread only.
  bool bFinishedWaiting = false;
  // Bodies the frame took, and the wait of a worker whose next bytes wait for one to be taken. The
  // worker reads the count under oLock, which the frame holds while it takes a body: a body taken
  // after the worker last looked changes the count it waits on.
  std::atomic<unsigned int> iBodiesTaken{0};
  std::mutex oBodyTakenLock;
  std::condition_variable oBodyTaken;
  HTTPTransportSettings oSettings;
  EngineCore::Array<int> aOpenedProcesses;  // URL openers not yet collected
  mutable Mutex oLock;  // the channels and the running requests, against the worker
  // Held by the worker while it reads its requests' sockets with oLock free; the main thread takes it
  // after oLock (never the other way) before it closes a running request's socket or destroys it.
  Mutex oIOLock;
};

}  // namespace Veldra::ClientCore
