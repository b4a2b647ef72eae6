// Fuzz target of the SOCKS 4 proxy's reply as the HTTP client and the session connections read it: the
// first byte chooses the destination (an address, or the name form) and whether the proxy closes
// after its bytes; the rest is what the proxy sends, waiting on a local socket pair before the tunnel
// is asked for. A whole reply must open the tunnel exactly when it grants it.

#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "LowLevel/Core/String.h"
#include "Network/SocksTunnel.h"

using Veldra::ClientCore::SocksTunnel;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size < 1 || size > 4096) return 0;
  bool const bByName = data[0] & 1;
  bool const bCloses = data[0] & 2;
  ++data;
  --size;
  int aPair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, aPair) != 0) return 0;
  if (size && send(aPair[1], data, size, MSG_NOSIGNAL) != static_cast<ssize_t>(size)) __builtin_trap();
  if (bCloses) shutdown(aPair[1], SHUT_WR);
  Veldra::EngineCore::String const sHost(bByName ? "0.0.0.0" : "127.0.0.1");
  // A reply that can never be whole waits out a short bound; any other is there before the wait.
  unsigned int const iTimeoutMs = size < 8 && !bCloses ? 1 : 5000;
  SocksTunnel::Result const eResult = SocksTunnel::Open(aPair[0], sHost, 8080, iTimeoutMs);
  if (size >= 8 && eResult != (data[1] == 0x5A ? SocksTunnel::kOpened : SocksTunnel::kDenied)) __builtin_trap();
  if (size < 8 && eResult != SocksTunnel::kFailed) __builtin_trap();
  // The request went out whole: a SOCKS 4 CONNECT for the port.
  std::uint8_t aRequest[64];
  ssize_t const iSent = recv(aPair[1], aRequest, sizeof(aRequest), MSG_DONTWAIT);
  if (iSent < 9 || aRequest[0] != 4 || aRequest[1] != 1 || aRequest[2] != 0x1F || aRequest[3] != 0x90) __builtin_trap();
  close(aPair[0]);
  close(aPair[1]);
  return 0;
}
