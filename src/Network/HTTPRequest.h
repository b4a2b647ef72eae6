#pragma once
// One request of the HTTP client: what is sent, what came back and what the response callback has
// taken of it, and the socket its worker thread moves the bytes on. A connection that the direct
// road refuses is tried again through the configured SOCKS 4 proxy.
//
// The main thread builds a request and reads its results; the worker thread moves its bytes; both
// do so under the client's lock once the request runs on a channel. The one exception is the read
// itself: the worker reads into the request's arrival block with the client's lock free (the main
// thread then neither closes the socket nor destroys the request), and hands the bytes over under
// the lock. The settings are the client's and outlive the request.

#include <atomic>
#include <cstdint>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/String.h"
#include "Platform/Socket.h"

namespace Veldra::ClientCore {

// What every request of one client connects with.
struct HTTPTransportSettings {
  // The SOCKS 4 proxy tried when the direct connection fails; none when the server is empty.
  EngineCore::String sSocksServer;
  int iSocksPort = 0;
  // The host's answer whether it woke a sleeping connection up: when true, a connection that could
  // not be made is tried again on a later pass instead of failing.
  bool (*pWakeUpCallback)(void* pUserData) = nullptr;
  void* pWakeUpUserData = nullptr;
  // Bounds on the waits of a connection: the connect itself (the request's time-out) and the proxy's
  // reply.
  unsigned int iConnectTimeoutMs = 20000;
  unsigned int iProxyReplyTimeoutMs = 10000;
  // The most bytes a response header may take; a longer one fails its request. A header is read
  // whole before anything of it is used, so without a bound a server could fill memory with one.
  unsigned int iMostHeaderBytes = 65536;
  // The most body bytes a request may gather for a callback that takes its body only whole (it
  // answers that it needs more data); past it the request fails. The player sets it to its download
  // bound, so that a server cannot fill memory with an endless answer.
  unsigned int iMostGatheredBytes = 256u << 20;
  // How long after the request text went out the response header must be complete. Every byte that
  // arrives restarts the silence the other time-outs measure: this one is counted once, so that a
  // server trickling a header byte by byte cannot hold the request open.
  unsigned int iHeaderDeadlineMs = 20000;
  // The slowest a response may come: fewer than iLowSpeedBytes received (header bytes included) in
  // iLowSpeedWindowMs, counted from the request text going out, fails the request. The silence
  // time-out cannot catch a server that sends a byte every few seconds, and such a server would hold
  // its channel, and every request queued behind it, for ever. No real link is this slow; 0 in
  // either disables the limit.
  unsigned int iLowSpeedWindowMs = 30000;
  unsigned int iLowSpeedBytes = 512;
  // What a request's I/O buffer reserves when the request is made or copied (more when its request
  // text needs it). Lowered where many short-lived requests are made, as the fuzz targets do: a block
  // this large is mapped and released anew for each request under a sanitizer.
  unsigned int iIOReserve = 1048576;
  // Raised by a request whose proxy refused it; the client reports it on its next frame.
  std::atomic<bool> bProxyDenied{false};
  // The clock that the requests' activity times are read from, in milliseconds; tests drive it.
  std::uint64_t (*pClock)() = nullptr;
  // Tests: called by the worker thread after it has decided to end, before it is gone.
  void (*pWorkerEndingForTesting)() = nullptr;

  std::uint64_t Now() const;
};

class HTTPRequest {
public:
  static constexpr int kProtocolTCP = 1;
  // The most bytes one send hands to the socket.
  static constexpr unsigned int kSendPiece = 16384;
  // The room of the arrival block. Reads never grow it: new memory is what a download pays for most
  // (it is touched page by page), so a response moves through two blocks of this size, the arrival
  // block and the body it becomes, which the client keeps for the next request.
  static constexpr unsigned int kArrivalBlock = 8u << 20;
  // The most a read takes while the response header is incomplete.
  static constexpr unsigned int kHeaderRead = 65536;

  enum Kind : int { kKindNone = 0, kKindGet = 1, kKindPost = 2, kKindFile = 3 };

  // A response piece: (body bytes or null, their count or -2 when the status is not OK, the
  // expected size, complete, the response header, first argument, second argument). The answer
  // steers the request (HTTPConnectionManager::Answer).
  using DataCallback = int (*)(void const* pData, int iLength, unsigned int iTotal, bool bComplete,
                               EngineCore::String const& sResponseHeader, void* pFirst, void* pSecond);
  // An upload's progress: (bytes of the data sent, or -2 when the status is not OK, complete, first
  // argument, second argument); answered as a DataCallback is.
  using SendCallback = int (*)(int iProgress, bool bComplete, void* pFirst, void* pSecond);
  // Whether a paused request stays paused (first argument, second argument).
  using PauseCallback = bool (*)(void* pFirst, void* pSecond);

  HTTPRequest() = default;
  ~HTTPRequest() { Stop(); }
  HTTPRequest(HTTPRequest const&) = delete;
  HTTPRequest& operator=(HTTPRequest const&) = delete;

  // Copies every field but the socket (the copy has none) and restarts the activity time. False,
  // the copy partly made, when memory runs out.
  bool CopyFrom(HTTPRequest const& oOther);
  // Pausing closes the socket and prepares the request text again, with a "Range: bytes=<delivered>-"
  // line once bytes were moved, so that the request resumes where the callback stopped.
  void SetPaused(bool bPaused);
  // Restarts the time since the last activity.
  void Touch();
  // Seconds since the last activity.
  float GetIdleSeconds() const;
  // The request text went out whole longer ago than the header deadline, and no complete response
  // header has come since. Never for a request moved by the host's own transport.
  bool IsPastHeaderDeadline() const;
  // Main thread, under the client's lock: whether the response has come slower than the client's low
  // speed over a whole window. A window that met the floor is closed and the next one opened. A frame
  // that comes late judges the rate over all the time since the window opened. Never for a request
  // moved by the host's own transport, nor before its request text went out whole.
  bool FellBelowLowSpeed();

  // Worker thread: sends the next piece of the request text. False when there is no connection or a
  // hard socket error happened.
  bool SendRequest();
  // Worker thread, the client's lock free: appends what has arrived on the socket to the arrival
  // block, as much as its room holds, touching nothing the main thread reads but the activity time.
  // The count read, 0 when nothing was waiting or there was no room, -1 on an error.
  int ReadArrived();
  // The last read found the peer's side closed and nothing more to read.
  bool WasReadClosed() const { return bReadClosed; }
  // Worker thread, under the client's lock: what the reads brought becomes the response. Until the
  // header is complete the bytes gather in the I/O buffer and are split there; afterwards the block
  // of arrived bytes becomes the body (no byte copied) once the frame has taken the body before it,
  // and waits meanwhile; for a callback that gathers the body whole, the bytes join the body at once.
  void TakeArrived();
  // Bytes read and not yet handed to the response.
  bool HasArrived() const { return oArrived.GetDataSize() != 0; }
  // The arrival block, for the worker under the client's lock (or once the worker is gone).
  EngineCore::Buffer& TakeArrivalBlock() { return oArrived; }
  unsigned int GetArrivedSize() const { return oArrived.GetDataSize(); }
  // What a read of iCount bytes (0: none this pass) into the I/O buffer means: the header split off
  // once its empty line is there, the body gathered, and whether the response is complete. Only the
  // bytes new since the last search are searched for the empty line. A header longer than the
  // client's bound kills the request: its socket is closed and what it gathered is freed.
  void TakeReceived(unsigned int iCount);

  // The host and port to connect to; a request given a host is no longer dead.
  void SetHost(EngineCore::String const& sHost, unsigned short iPort);
  EngineCore::String const& GetConnectHost() const { return sConnectHost; }
  unsigned short GetPort() const { return static_cast<unsigned short>(iPort); }
  void SetTransportSettings(HTTPTransportSettings* pSettings) { pTransportSettings = pSettings; }
  void SetProtocol(int iKind) { iProtocol = iKind; }
  int GetProtocol() const { return iProtocol; }

  // Connects directly, else through the proxy. False when neither works: the request is then dead,
  // unless the host's wake-up callback asks for another try. Any protocol other than TCP does nothing.
  bool Connect();
  // Closes an open socket and connects again.
  bool Reconnect();
  // Listens on the port (every local address, a backlog of 1024) in place of an open socket, and
  // takes this machine's address (NetworkManager::GetCurrentIP) as the connect host. False, with a
  // warning (category 116) that names the failed step and the system's error, for port 0 or a
  // failure; false without a word for any protocol but TCP. The client itself never listens.
  bool CreateHost(unsigned short iPort);
  // Closes the socket (both directions shut first).
  void Stop();
  void Disconnect() { Stop(); }

  // One send of the buffer's first bytes (at most kSendPiece): the count sent, 0 for an empty buffer
  // or a socket that cannot take bytes now, -1 on an error (a hard one sets the socket error).
  int SendData(EngineCore::Buffer const& oData);
  // Appends what has arrived to the buffer: the count, 0 when nothing is waiting or the peer has
  // closed, -1 on an error (a hard one sets the socket error).
  int ReceiveData(EngineCore::Buffer& oData);

  bool HasSocket() const { return iSocket != Platform::Socket::kInvalid; }
  int GetSocket() const { return iSocket; }
  bool IsSocketError() const { return bSocketError; }
  // The server has closed the connection and every byte of it has been read.
  bool IsPeerClosed() const { return bPeerClosed; }
  bool IsDead() const { return bDead; }
  void SetDead(bool bValue) { bDead = bValue; }

  // What the request is, as the client's Send calls built it.
  int iKind = kKindNone;
  EngineCore::String sURL;
  EngineCore::String sHost;
  EngineCore::String sHeader;
  EngineCore::String sRangeLine;
  EngineCore::Buffer oBody;
  EngineCore::String sFileName;
  unsigned int iUploadSize = 0;  // the data of a file upload, for its progress
  DataCallback pDataCallback = nullptr;
  SendCallback pSendCallback = nullptr;
  void* pFirst = nullptr;
  void* pSecond = nullptr;
  PauseCallback pPauseCallback = nullptr;
  void* pPauseFirst = nullptr;
  void* pPauseSecond = nullptr;
  unsigned int iServerID = 0;  // the host's entry in the HTTP-server table; 0 for none

  // What came back.
  EngineCore::String sResponseHeader;
  EngineCore::Buffer oResponseBody;  // received and not yet taken by the callback
  unsigned int iExpected = 0;
  EngineCore::String sResponseCookie;
  bool bNoLength = false;
  bool bComplete = false;
  bool bPaused = false;
  bool bStatusOK = true;  // until a response header says otherwise
  bool bGotData = false;
  unsigned int iTransferred = 0;  // bytes moved either way
  unsigned int iSent = 0;         // bytes of the request text sent
  unsigned int iRequestSize = 0;  // bytes of the request text
  int iDelivered = 0;             // body bytes the callback took; where a resume starts
  int iLastAnswer = 0;
  // The callback's last answer was that it needs more data: it takes the body only once the rest is
  // with it. Set by the frame, read by the worker, both under the client's lock.
  bool bGathering = false;
  bool bSendPending = false;
  EngineCore::Buffer oIO;  // the request text to send, then each block received
  bool bFinished = false;
  bool bInternal = false;  // never handed to the host's own transport
  bool bHeaderTooLong = false;  // the request died of a response header past the client's bound
  bool bBodyTooLarge = false;   // the request died of a gathered body past the client's bound

private:
  // One read of what is waiting, appended to the buffer: all of it, the buffer growing to hold it,
  // with iMost 0, else at most iMost bytes and what the buffer's room holds. The count, 0 when nothing
  // is waiting (bClosed set when the peer has closed) or there is no room, -1 on an error (bError set
  // for a hard one).
  int ReceiveInto(EngineCore::Buffer& oData, bool& bClosed, bool& bError, unsigned int iMost);
  bool ResolveAddress(bool bViaProxy, std::uint32_t& iAddress, std::uint16_t& iToPort, bool& bBadTarget) const;
  bool OpenProxyTunnel();
  unsigned int GetMostHeaderBytes() const;
  unsigned int GetMostGatheredBytes() const;
  // A new response is awaited: nothing of its header gathered or searched yet.
  void RestartHeader();
  // Worker thread, under the client's lock: the response header passed the bound.
  void FailHeaderTooLong();
  // Worker thread, under the client's lock: the response died of too much of it; what it gathered goes.
  void FailTooLarge();

  EngineCore::String sConnectHost;
  int iPort = 80;
  int iProtocol = kProtocolTCP;
  int iSocket = Platform::Socket::kInvalid;
  bool bSocketError = false;
  bool bPeerClosed = false;
  bool bDead = false;
  HTTPTransportSettings* pTransportSettings = nullptr;
  std::atomic<std::uint64_t> iLastActivity{0};
  // When the request text went out whole (0: not yet, or the host's transport moves it); the worker
  // sets it under the client's lock.
  std::uint64_t iRequestSentAt = 0;
  // Every byte read from the socket: the worker adds with the client's lock free, the frame reads.
  std::atomic<std::uint64_t> iReceivedBytes{0};
  // The low-speed window: when it opened (0: none yet) and the bytes received by then. Under the
  // client's lock.
  std::uint64_t iSpeedWindowStart = 0;
  std::uint64_t iSpeedWindowBytes = 0;
  // The response bytes gathered while the header is incomplete, and how far they were searched for
  // its end. Reads take no more than one byte past the bound, so that a header too long shows.
  unsigned int iHeaderGathered = 0;
  unsigned int iHeaderSearched = 0;
  // The worker's own: the arrival block, and what its last read found (no read yet: not pending).
  EngineCore::Buffer oArrived;
  bool bReadPending = false;
  int iLastRead = 0;
  bool bReadClosed = false;
  bool bReadError = false;
};

}  // namespace Veldra::ClientCore
