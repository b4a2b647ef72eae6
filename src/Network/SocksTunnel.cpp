/*
 * Asks a SOCKS 4 proxy, over a socket already connected to it, to reach a host and port, with one
 * request and one eight-byte reply. kFailed means the exchange broke off before a full reply,
 * kDenied that a full reply carried another code than granted. The socket stays open on each path,
 * so closing it is left to the caller.
 */
#include "Network/SocksTunnel.h"

#include <cstdint>

#include "LowLevel/Core/Buffer.h"
#include "Platform/Clock.h"
#include "Platform/Socket.h"

namespace Veldra::ClientCore {

using Platform::Socket;

namespace {

constexpr unsigned char kSocksVersion = 4;
constexpr unsigned char kSocksConnect = 1;
constexpr unsigned char kSocksGranted = 0x5A;
constexpr unsigned int kSocksReplySize = 8;

}  // namespace

SocksTunnel::Result SocksTunnel::Open(int iSocket, EngineCore::String const& sHost, unsigned short iPort,
                                      unsigned int iReplyTimeoutMs) {
  std::uint32_t iDestination = 0;
  if (!Socket::ResolveIPv4(sHost.GetBuffer(), iDestination)) iDestination = 0xFFFFFFFFu;
  EngineCore::Buffer oRequest;
  // The port goes high byte first: 8080 (0x1F90) becomes 0x1F, 0x90.
  unsigned char aHead[4] = {kSocksVersion, kSocksConnect, static_cast<unsigned char>((iPort >> 8) & 0xFF),
                            static_cast<unsigned char>(iPort & 0xFF)};
  oRequest.AddData(4, aHead);
  if (iDestination == 0) {
    oRequest.AddData(sHost.GetLength() + 1, sHost.GetBuffer());
  } else {
    oRequest.AddData(4, &iDestination);  // already in network byte order
  }
  // An empty user ID is just its terminating zero, which the proxy needs to find the request's
  // end.
  unsigned char iEndOfUser = 0;
  oRequest.AddData(1, &iEndOfUser);
  if (Socket::SendSome(iSocket, oRequest.GetDataAt(0), oRequest.GetDataSize()) !=
      static_cast<int>(oRequest.GetDataSize()))
    return kFailed;

  // The whole eight-byte reply is read, however it arrives: a part of it left in the socket would be
  // taken for the first bytes of the server's response.
  unsigned char aReply[kSocksReplySize] = {};
  unsigned int iGot = 0;
  std::uint32_t iStart = Platform::Clock::GetMilliseconds();
  while (iGot < kSocksReplySize) {
    // Unsigned subtraction survives a counter wrap: from 0xFFFFFFF0 to 0x10 gives 32. The limit
    // covers the whole reply, not each read.
    std::uint32_t iSpent = Platform::Clock::GetMilliseconds() - iStart;
    if (iSpent >= iReplyTimeoutMs || !Socket::WaitReadable(iSocket, iReplyTimeoutMs - iSpent)) return kFailed;
    bool bClosed = false;
    int iRead = Socket::ReceiveSome(iSocket, aReply + iGot, kSocksReplySize - iGot, bClosed);
    if (iRead < 0 || bClosed) return kFailed;
    iGot += static_cast<unsigned int>(iRead);
  }
  return aReply[1] == kSocksGranted ? kOpened : kDenied;
}

}  // namespace Veldra::ClientCore
