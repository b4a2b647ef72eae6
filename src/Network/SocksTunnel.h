#pragma once
// The SOCKS 4 CONNECT that the HTTP client and the session connections open through a proxy, on a
// socket just connected to it. The proxy's reply is waited for within a bound, so that a silent proxy
// cannot hold the caller's thread.

#include "LowLevel/Core/String.h"

namespace Veldra::ClientCore {

class SocksTunnel {
public:
  enum Result : int { kOpened = 0, kDenied, kFailed };

  // Asks the proxy for the host and port (host order). kOpened for a granted request, kDenied when the
  // proxy answered with anything else, kFailed when the request could not be sent or no whole reply
  // came within iReplyTimeoutMs. Exactly the reply's eight bytes are read: what follows them is the
  // tunnel's first data.
  static Result Open(int iSocket, EngineCore::String const& sHost, unsigned short iPort, unsigned int iReplyTimeoutMs);
};

}  // namespace Veldra::ClientCore
