#pragma once
// One request of the HTTP client as its worker thread moves it: the host it connects to, its socket,
// and the failures the client acts on (a hard socket error, no connection at all). A connection that
// the direct road refuses is tried again through the configured SOCKS 4 proxy.
//
// Used on the HTTP worker thread under the client's lock; the settings are the client's and outlive
// the request.

#include <atomic>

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
  // Raised by a request whose proxy refused it; the client reports it on its next frame.
  std::atomic<bool> bProxyDenied{false};
};

class HTTPRequest {
public:
  static constexpr int kProtocolTCP = 1;
  // The most bytes one send hands to the socket.
  static constexpr unsigned int kSendPiece = 16384;

  HTTPRequest() = default;
  ~HTTPRequest() { Stop(); }
  HTTPRequest(HTTPRequest const&) = delete;
  HTTPRequest& operator=(HTTPRequest const&) = delete;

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
  bool IsDead() const { return bDead; }
  void SetDead(bool bValue) { bDead = bValue; }

private:
  bool ResolveAddress(bool bViaProxy, std::uint32_t& iAddress, std::uint16_t& iToPort, bool& bBadTarget) const;
  bool OpenProxyTunnel();

  EngineCore::String sConnectHost;
  int iPort = 80;
  int iProtocol = kProtocolTCP;
  int iSocket = Platform::Socket::kInvalid;
  bool bSocketError = false;
  bool bDead = false;
  HTTPTransportSettings* pTransportSettings = nullptr;
};

}  // namespace Veldra::ClientCore
