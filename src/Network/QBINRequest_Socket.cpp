// The QBIN request's transport: the protocol dispatch, the TCP connection of a client, the listening
// socket of a host, and the sends and receives that never wait.

#include "LowLevel/Core/Log.h"
#include "Network/NetworkManager.h"
#include "Network/QBINRequest.h"
#include "Network/SocksTunnel.h"
#include "Platform/Socket.h"

namespace Veldra::ClientCore {

using EngineCore::Buffer;
using MutexLock = EngineCore::Thread::MutexLock;
using Platform::Socket;

namespace {

// A connect to a peer that does not answer is given up after this long; the connection thread counts
// it as a failure and retries later.
constexpr unsigned int kConnectTimeoutMs = 2000;
constexpr int kListenBacklog = 1024;
// A proxy that accepted the connection but does not answer is given up after this long.
constexpr unsigned int kProxyReplyTimeoutMs = 10000;
constexpr unsigned int kPingTimeoutMs = 2000;

}  // namespace

void QBINRequest::MarkFailed() { bFailed = true; }

bool QBINRequest::Stop() { return eProtocol == kProtocolTCP && TCP_Stop(); }
bool QBINRequest::Connect() { return eProtocol == kProtocolTCP && TCP_Connect(); }
bool QBINRequest::Disconnect() { return eProtocol == kProtocolTCP && TCP_Disconnect(); }
bool QBINRequest::Reconnect() { return eProtocol == kProtocolTCP && TCP_Reconnect(); }
bool QBINRequest::CreateHost(unsigned short iPort) { return eProtocol == kProtocolTCP && TCP_CreateHost(iPort); }
int QBINRequest::ReceiveData(Buffer* pBuffer) { return eProtocol == kProtocolTCP ? TCP_ReceiveData(pBuffer) : 0; }
int QBINRequest::SendData(Buffer const& oBuffer) { return eProtocol == kProtocolTCP ? TCP_SendData(oBuffer) : 0; }
int QBINRequest::GetNetworkError() const { return eProtocol == kProtocolTCP ? TCP_GetNetworkError() : 0; }
float QBINRequest::Ping() { return eProtocol == kProtocolTCP ? TCP_Ping() : -1.0f; }

bool QBINRequest::InitAddress(std::uint32_t& iAddress, bool bViaProxy) {
  bool const bProxy = bViaProxy && pNetworkManager && !pNetworkManager->GetSocksServer().IsEmpty();
  EngineCore::String const& sName = bProxy ? pNetworkManager->GetSocksServer() : sHostName;
  int const iPort = bProxy ? pNetworkManager->GetSocksPort() : iHostPort;
  if (sName.IsEmpty() || iPort <= 0 || iPort > 0xFFFF) {
    EngineCore::Log::DebugMessage(EngineCore::kLogCategoryNetwork, "HostName/port failed");
    return false;
  }
  if (!Socket::ResolveIPv4(sName.GetBuffer(), iAddress)) return false;
  iResolvedAddress = iAddress;
  return true;
}

bool QBINRequest::TCP_Connect() {
  MutexLock oSocketHold(oSocketLock);
  EngineCore::Log::DebugMessage(EngineCore::kLogCategoryNetwork, "Connect");
  // A request without a peer to call (a host's accepted user, once its socket is gone) is over.
  if (sHostName.IsEmpty() || iHostPort == 0 || !IsValid()) {
    bRefused = true;
    return false;
  }
  std::uint32_t iAddress = 0;
  int iNewSocket = iSocket.load();
  if (iNewSocket < 0 && InitAddress(iAddress, false))
    iNewSocket = Socket::ConnectTCP(iAddress, iHostPort, kConnectTimeoutMs, true);
  if (iNewSocket < 0 && pNetworkManager && !pNetworkManager->GetSocksServer().IsEmpty() &&
      InitAddress(iAddress, true)) {
    iNewSocket = Socket::ConnectTCP(iAddress, static_cast<unsigned short>(pNetworkManager->GetSocksPort()),
                                    kConnectTimeoutMs, true);
    SocksTunnel::Result const eTunnel = iNewSocket >= 0
                                            ? SocksTunnel::Open(iNewSocket, sHostName, iHostPort, kProxyReplyTimeoutMs)
                                            : SocksTunnel::kFailed;
    if (eTunnel != SocksTunnel::kFailed)
      EngineCore::Log::DebugMessage(EngineCore::kLogCategoryNetwork, "Proxy NetworkRequest successful");
    if (eTunnel == SocksTunnel::kDenied) pNetworkManager->SetLastError("Proxy NetworkRequest Denied");
    if (eTunnel != SocksTunnel::kOpened) Socket::Close(iNewSocket);
  }
  iSocket.store(iNewSocket);
  if (iNewSocket >= 0) {
    bRefused = false;
    bFailed = false;
    bPeerGone = false;
    return true;
  }
  EngineCore::Log::DebugMessage(EngineCore::kLogCategoryNetwork, "failed to connect");
  // The host may know how to wake the connection (a modem, a VPN): then the connect is worth retrying.
  bRefused = !(pNetworkManager && pNetworkManager->WakeUpConnection());
  return false;
}

bool QBINRequest::TCP_Disconnect() {
  MutexLock oSocketHold(oSocketLock);
  int iClosed = iSocket.exchange(Socket::kInvalid);
  if (iClosed >= 0) Socket::Close(iClosed);
  return true;
}

bool QBINRequest::TCP_Reconnect() {
  MutexLock oSocketHold(oSocketLock);
  TCP_Disconnect();
  bFailed = false;
  return TCP_Connect();
}

bool QBINRequest::TCP_CreateHost(unsigned short iPort) {
  int const kCategory = EngineCore::kLogCategoryNetwork;
  iHostPort = iPort;
  if (iPort == 0) {
    EngineCore::Log::Warning(kCategory, "Cannot create listener  : invalid port.");
    return false;
  }
  MutexLock oSocketHold(oSocketLock);
  TCP_Disconnect();
  int iListener = Socket::OpenTCP(true);
  if (iListener < 0) {
    EngineCore::Log::WarningF(kCategory, "Cannot create listener (error code : %d).", Socket::LastError());
    return false;
  }
  char const* pFailure = nullptr;
  if (!Socket::SetReuseAddress(iListener)) {
    pFailure = "Cannot setup listener (error code : %d).";
  } else if (!Socket::BindAnyAddress(iListener, iPort)) {
    pFailure = "Cannot bind listener (error code : %d).";
  } else if (!Socket::Listen(iListener, kListenBacklog)) {
    pFailure = "Cannot create listener (error code : %d).";
  }
  if (pFailure) {
    EngineCore::Log::WarningF(kCategory, pFailure, Socket::LastError());
    Socket::Close(iListener);
    return false;
  }
  iSocket.store(iListener);
  sHostName = pNetworkManager ? pNetworkManager->GetCurrentIP() : EngineCore::String("127.0.0.1");
  EngineCore::Log::MessageF(kCategory, "Server created on port %d.", int(iPort));
  return true;
}

int QBINRequest::TCP_SendData(Buffer const& oBuffer) {
  if (!oBuffer.GetDataSize()) return 0;
  int const iSocketNow = iSocket.load();
  if (iSocketNow < 0) {
    bFailed = true;
    return -1;
  }
  int const iSent = Socket::SendSome(iSocketNow, oBuffer.GetDataAt(0), oBuffer.GetDataSize());
  if (iSent == Socket::kError) bFailed = true;
  return iSent > 0 ? iSent : -1;
}

int QBINRequest::TCP_ReceiveData(Buffer* pBuffer) {
  int const iSocketNow = iSocket.load();
  if (iSocketNow < 0) {
    bFailed = true;
    return -1;
  }
  if (!pBuffer) return 0;
  // The buffer grows with what has arrived, in steps of kKeptRoom: a connection holds what its peer
  // sent, not a block reserved ahead. The read is made even when no byte waits: only a read tells the
  // peer's close (and its reset) from silence, and a socket whose peer has closed stays readable, so
  // a wait on it never sleeps.
  unsigned int const iWaiting = Socket::BytesWaiting(iSocketNow);
  unsigned int const iWanted = iWaiting < 1 ? 1 : iWaiting > kMaxReadBytes ? kMaxReadBytes : iWaiting;
  unsigned int const iSize = pBuffer->GetDataSize();
  if (pBuffer->GetAllocSize() - iSize < iWanted) {
    unsigned long long const iNeeded =
        (static_cast<unsigned long long>(iSize) + iWanted + kKeptRoom - 1) / kKeptRoom * kKeptRoom;
    if (iNeeded > 0xFFFFFFFFull || !pBuffer->Reserve(static_cast<unsigned int>(iNeeded))) return 0;
  }
  unsigned int const iRoom = pBuffer->GetAllocSize() - iSize;
  bool bClosed = false;
  unsigned int const iMost = iRoom < kMaxReadBytes ? iRoom : kMaxReadBytes;
  int const iRead = Socket::ReceiveSome(iSocketNow, pBuffer->GetDataAt(0) + iSize, iMost, bClosed);
  if (iRead == Socket::kError || bClosed) {
    EngineCore::Log::DebugMessage(EngineCore::kLogCategoryNetwork, bClosed ? "peer closed" : "peer reset");
    bPeerGone = true;
    bFailed = true;
    return -1;
  }
  if (iRead <= 0) return iRead;
  pBuffer->SetDataSize(iSize + static_cast<unsigned int>(iRead));
  return iRead;
}

int QBINRequest::TCP_GetNetworkError() const { return Socket::LastError(); }

float QBINRequest::TCP_Ping() {
  QBINConnectionManager* pManager = GetConnectionManager();
  if (!Connected() || !pManager) return -1.0f;
  return pManager->Ping(QBINConnectionManager::kNoAddress, iResolvedAddress, kPingTimeoutMs);
}

int QBINRequest::TCP_Accept() { return Socket::Accept(iSocket); }

bool QBINRequest::TCP_IsReadable(unsigned int iTimeoutUs) const {
  int const iSocketNow = iSocket.load();
  return iSocketNow >= 0 && Socket::WaitAnyReadable(&iSocketNow, 1, iTimeoutUs);
}

}  // namespace Veldra::ClientCore
