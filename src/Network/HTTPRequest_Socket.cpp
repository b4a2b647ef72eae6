// The socket side of an HTTP request: the direct connection, the SOCKS 4 tunnel when the direct one
// fails, and the sends and reads of the worker thread. Every wait is bounded: the connect by the
// request's time-out, the proxy's reply by its own bound, so that a silent peer cannot hold the worker
// (and the client's lock) for longer.

#include <cstring>

#include "LowLevel/Core/Log.h"
#include "Network/HTTPRequest.h"
#include "Network/NetworkManager.h"
#include "Network/SocksTunnel.h"
#include "Platform/Clock.h"

namespace Veldra::ClientCore {

using EngineCore::Buffer;
using EngineCore::String;
using Platform::Socket;

namespace {

constexpr int kLogCategoryHTTPErrors = 116;
constexpr int kListenBacklog = 1024;

}  // namespace

void HTTPRequest::SetHost(String const& sHost, unsigned short iNewPort) {
  sConnectHost = sHost;
  iPort = iNewPort;
  bDead = false;
}

bool HTTPRequest::ResolveAddress(bool bViaProxy, std::uint32_t& iAddress, std::uint16_t& iToPort,
                                 bool& bBadTarget) const {
  bool bProxy = bViaProxy && pTransportSettings && !pTransportSettings->sSocksServer.IsEmpty();
  String const& sName = bProxy ? pTransportSettings->sSocksServer : sConnectHost;
  int iNamePort = bProxy ? pTransportSettings->iSocksPort : iPort;
  bBadTarget = sName.IsEmpty() || iNamePort <= 0 || iNamePort > 0xFFFF;
  if (bBadTarget) return false;
  iToPort = static_cast<std::uint16_t>(iNamePort);
  return Socket::ResolveIPv4(sName.GetBuffer(), iAddress);
}

bool HTTPRequest::Connect() {
  if (iProtocol != kProtocolTCP) return false;
  unsigned int iTimeout = pTransportSettings ? pTransportSettings->iConnectTimeoutMs : 20000;
  std::uint32_t iAddress = 0;
  std::uint16_t iToPort = 0;
  bool bBadTarget = false;
  if (ResolveAddress(false, iAddress, iToPort, bBadTarget)) {
    iSocket = Socket::ConnectTCP(iAddress, iToPort, iTimeout, false);
    if (HasSocket()) {
      bDead = false;
      return true;
    }
  } else if (bBadTarget) {
    bDead = true;
    return false;
  }
  if (pTransportSettings && !pTransportSettings->sSocksServer.IsEmpty()) {
    if (!ResolveAddress(true, iAddress, iToPort, bBadTarget)) {
      if (bBadTarget) {
        bDead = true;
        return false;
      }
    } else {
      iSocket = Socket::ConnectTCP(iAddress, iToPort, iTimeout, true);
      if (HasSocket() && OpenProxyTunnel()) {
        bDead = false;
        return true;
      }
    }
  }
  Socket::Close(iSocket);
  bDead = !(pTransportSettings && pTransportSettings->pWakeUpCallback &&
            pTransportSettings->pWakeUpCallback(pTransportSettings->pWakeUpUserData));
  return false;
}

bool HTTPRequest::OpenProxyTunnel() {
  SocksTunnel::Result eResult =
      SocksTunnel::Open(iSocket, sConnectHost, iPort, pTransportSettings->iProxyReplyTimeoutMs);
  if (eResult == SocksTunnel::kDenied) pTransportSettings->bProxyDenied = true;
  return eResult == SocksTunnel::kOpened;
}

bool HTTPRequest::Reconnect() {
  Socket::Close(iSocket);
  return Connect();
}

bool HTTPRequest::CreateHost(unsigned short iNewPort) {
  if (iProtocol != kProtocolTCP) return false;
  iPort = iNewPort;
  if (iNewPort == 0) {
    EngineCore::Log::Warning(kLogCategoryHTTPErrors, "Cannot create listener  : invalid port.");
    return false;
  }
  Stop();
  int iListener = Socket::OpenTCP(false);
  if (iListener < 0) {
    EngineCore::Log::WarningF(kLogCategoryHTTPErrors, "Cannot create listener (error code : %d).", Socket::LastError());
    return false;
  }
  char const* pFailure = nullptr;
  if (!Socket::SetReuseAddress(iListener)) {
    pFailure = "Cannot setup listener (error code : %d).";
  } else if (!Socket::BindAnyAddress(iListener, iNewPort)) {
    pFailure = "Cannot bind listener (error code : %d).";
  } else if (!Socket::Listen(iListener, kListenBacklog)) {
    pFailure = "Cannot create listener (error code : %d).";
  }
  if (pFailure) {
    EngineCore::Log::WarningF(kLogCategoryHTTPErrors, pFailure, Socket::LastError());
    Socket::Close(iListener);
    return false;
  }
  iSocket = iListener;
  sConnectHost = NetworkManager::GetCurrentIP();
  EngineCore::Log::MessageF(kLogCategoryHTTPErrors, "Server created on port %d.", int(iNewPort));
  return true;
}

void HTTPRequest::Stop() {
  Socket::Close(iSocket);
  bPeerClosed = false;
}

int HTTPRequest::SendData(Buffer const& oData) {
  if (oData.GetDataSize() == 0) return 0;
  if (!HasSocket()) {
    bSocketError = true;
    return -1;
  }
  unsigned int iCount = oData.GetDataSize() < kSendPiece ? oData.GetDataSize() : kSendPiece;
  int iSent = Socket::SendSome(iSocket, oData.GetDataAt(0), iCount);
  if (iSent == Socket::kError) bSocketError = true;
  return iSent;
}

int HTTPRequest::ReceiveData(Buffer& oData) {
  bool bClosed = false;
  bool bError = false;
  int iRead = ReceiveInto(oData, bClosed, bError, 0);
  bPeerClosed = bClosed;
  if (bError) bSocketError = true;
  return iRead;
}

int HTTPRequest::ReadArrived() {
  bReadClosed = false;
  bReadError = false;
  // Until the header is there the bytes gather where it is split off, which copies them: a small
  // read keeps that copy small (the header does not change while the worker reads), and takes one
  // byte past the header's bound at most, so that what a header too long gathers stays bounded.
  unsigned int iMost = 0xFFFFFFFFu;
  if (sResponseHeader.IsEmpty()) {
    std::uint64_t const iBound = GetMostHeaderBytes();
    std::uint64_t const iRoom = iHeaderGathered < iBound ? iBound - iHeaderGathered + 1 : 1;
    iMost = iRoom < kHeaderRead ? static_cast<unsigned int>(iRoom) : kHeaderRead;
  }
  iLastRead = ReceiveInto(oArrived, bReadClosed, bReadError, iMost);
  bReadPending = true;
  if (iLastRead > 0) {
    iReceivedBytes += static_cast<unsigned int>(iLastRead);
    Touch();
  }
  return iLastRead;
}

int HTTPRequest::ReceiveInto(Buffer& oData, bool& bClosed, bool& bError, unsigned int iMost) {
  if (!HasSocket()) {
    bError = true;
    return -1;
  }
  unsigned int iWaiting = Socket::BytesWaiting(iSocket);
  if (iWaiting == 0) {
    bClosed = Socket::IsPeerClosed(iSocket);
    return 0;
  }
  unsigned int iSize = oData.GetDataSize();
  if (iWaiting > 0xFFFFFFFFu - iSize) return 0;
  if (iMost) {
    unsigned int iRoom = oData.GetAllocSize() - iSize;
    if (iRoom > iMost) iRoom = iMost;
    if (iWaiting > iRoom) iWaiting = iRoom;
    if (iWaiting == 0) return 0;
  }
  // The block grows at least twofold when full, so that a long response is not copied on every read.
  if (oData.GetAllocSize() - iSize < iWaiting) {
    unsigned int iWanted = iSize + iWaiting;
    unsigned int iDouble = oData.GetAllocSize() <= 0x7FFFFFFFu ? oData.GetAllocSize() * 2 : iWanted;
    if (!oData.Reserve(iDouble > iWanted ? iDouble : iWanted)) return 0;
  }
  oData.SetDataSize(iSize + iWaiting);
  int iRead = Socket::ReceiveSome(iSocket, oData.GetDataAt(iSize), iWaiting, bClosed);
  oData.SetDataSize(iSize + (iRead > 0 ? static_cast<unsigned int>(iRead) : 0));
  if (iRead == Socket::kError) {
    bError = true;
    return -1;
  }
  return iRead;
}

}  // namespace Veldra::ClientCore
