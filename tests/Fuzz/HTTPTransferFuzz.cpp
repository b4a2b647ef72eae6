// Fuzz target of an HTTP request's transfer as the client's worker moves it: any bytes as what a server
// on 127.0.0.1 answers (status line, header fields, and a body framed by its length or by the server's
// close), read from the request's socket through its header bound and arrival block and handed over
// as the response, the body taken as the frame takes it. The first byte chooses the header bound (32
// bytes to 4 KiB, by its low three bits) and the size of the server's writes, each followed by a read;
// its fourth bit also says whether the frame takes the body only whole (its callback answering that it
// needs more until the response is complete), so that every piece must join the body before.
// The worker's steps run here on one thread; the listening socket is made once for the run.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/String.h"
#include "Network/HTTPMessageBuilder.h"
#include "Network/HTTPRequest.h"

using namespace Veldra::ClientCore;
using Veldra::EngineCore::Buffer;
using Veldra::EngineCore::String;

namespace {

int gListener = -1;
unsigned short gPort = 0;
HTTPTransportSettings* gSettings = nullptr;

// The worker's arrival block here, smaller than its own so that long bodies take several reads.
constexpr unsigned int kBlockRoom = 8192;

std::uint64_t Clock() { return 1000000; }

// Sends what it can of the bytes without waiting; the count sent.
std::size_t SendSome(int iSocket, std::uint8_t const* pData, std::size_t iCount) {
  ssize_t iSent = send(iSocket, pData, iCount, MSG_NOSIGNAL | MSG_DONTWAIT);
  return iSent > 0 ? static_cast<std::size_t>(iSent) : 0;
}

// One step of the worker for the request: its read, handed over, and the body taken as the frame does.
void ReadStep(HTTPRequest& oRequest, unsigned int iBound, std::size_t iSent, bool bWhole, std::size_t& iTaken) {
  // The worker gives an empty arrival block its room before each pass: the block handed over as the
  // body comes back as the body taken before, which may have none.
  Buffer& oBlock = oRequest.TakeArrivalBlock();
  if (oBlock.GetDataSize() == 0 && oBlock.GetAllocSize() < kBlockRoom) oBlock.Reserve(kBlockRoom);
  oRequest.ReadArrived();
  oRequest.TakeArrived();
  // While the header is incomplete, what it gathered stays within one byte past the bound.
  if (oRequest.sResponseHeader.IsEmpty() && oRequest.oIO.GetDataSize() > iBound + 1u) __builtin_trap();
  if (oRequest.bComplete && !oRequest.bNoLength && oRequest.iTransferred != oRequest.iExpected) __builtin_trap();
  if (!oRequest.sResponseHeader.IsEmpty() && oRequest.iTransferred > iSent) __builtin_trap();
  // Every byte after the header is in the body or was taken from it, and none twice.
  bool const bHeader = !oRequest.sResponseHeader.IsEmpty();
  if (bHeader && iTaken + oRequest.oResponseBody.GetDataSize() != oRequest.iTransferred) __builtin_trap();
  oRequest.bGathering = bWhole && bHeader && !oRequest.bComplete;
  if (oRequest.bGathering) return;
  if (bHeader) iTaken += oRequest.oResponseBody.GetDataSize();
  oRequest.oResponseBody.Empty(false);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gListener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in oAddress{};
  oAddress.sin_family = AF_INET;
  oAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t iSize = sizeof(oAddress);
  if (gListener < 0 || bind(gListener, reinterpret_cast<sockaddr*>(&oAddress), sizeof(oAddress)) != 0 ||
      listen(gListener, 4) != 0 || getsockname(gListener, reinterpret_cast<sockaddr*>(&oAddress), &iSize) != 0)
    std::abort();
  gPort = ntohs(oAddress.sin_port);
  gSettings = new HTTPTransportSettings;
  gSettings->pClock = &Clock;
  gSettings->iConnectTimeoutMs = 1000;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size < 1 || size > (1u << 16)) return 0;
  unsigned int const iBound = 32u << (data[0] & 7);
  std::size_t const iWriteSize = 1 + static_cast<std::size_t>(data[0] >> 3) * 97;
  bool const bWhole = (data[0] & 8) != 0;
  ++data;
  --size;
  gSettings->iMostHeaderBytes = iBound;
  HTTPRequest oRequest;
  oRequest.SetTransportSettings(gSettings);
  oRequest.SetHost("127.0.0.1", gPort);
  HTTPMessageBuilder::BuildHTTPMessage_Get("http://127.0.0.1/fuzz", "127.0.0.1", String(), &oRequest.oIO);
  oRequest.bSendPending = true;
  if (!oRequest.SendRequest()) return 0;
  pollfd oPoll{gListener, POLLIN, 0};
  if (poll(&oPoll, 1, 1000) != 1) __builtin_trap();
  int iServer = accept4(gListener, nullptr, nullptr, SOCK_CLOEXEC);
  if (iServer < 0) __builtin_trap();
  for (int i = 0; i < 64 && oRequest.bSendPending; ++i) oRequest.SendRequest();
  std::size_t iSent = 0;
  std::size_t iTaken = 0;
  for (int iIdle = 0; iSent < size && iIdle < 1000 && !oRequest.IsDead() && !oRequest.IsSocketError();) {
    std::size_t const iLeft = size - iSent;
    std::size_t const iCount = SendSome(iServer, data + iSent, iLeft < iWriteSize ? iLeft : iWriteSize);
    iSent += iCount;
    iIdle = iCount ? 0 : iIdle + 1;
    ReadStep(oRequest, iBound, iSent, bWhole, iTaken);
  }
  close(iServer);
  // The rest, to the server's close, unless the request ended before.
  for (int i = 0; i < 100000 && !oRequest.IsDead() && !oRequest.IsSocketError() && !oRequest.IsPeerClosed() &&
                  !(oRequest.bComplete && !oRequest.bNoLength);
       ++i) {
    ReadStep(oRequest, iBound, iSent, bWhole, iTaken);
  }
  if (oRequest.bHeaderTooLong != oRequest.IsDead()) __builtin_trap();
  return 0;
}
