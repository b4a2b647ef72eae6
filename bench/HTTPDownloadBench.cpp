// 64 MiB downloaded from a server on 127.0.0.1 through the engine's HTTP client (its worker thread
// reading, the frame handing the bytes to a callback) against a plain blocking recv loop over the
// same server in the same run. The times are wall-clock times, since the client's work is on its
// worker thread; the counter "speed engine/baseline" is the baseline's time over the engine's (the
// goal is 0.5 or more).
//
// A game keeps one client for its whole life, and the client keeps its receive blocks from one
// download for the next: the first download of a client's life also faults those blocks in, which in
// a virtual machine can cost more than the download itself. That download runs once before the timed
// ones, and its own time is the counter "first download ms".

#include <benchmark/benchmark.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Network/LoopbackServer.h"
#include "Network/NetworkManager.h"

using Veldra::ClientCore::HTTPConnectionManager;
using Veldra::ClientCore::NetworkManager;
using Veldra::ClientCore::Testing::LoopbackServer;
using Veldra::EngineCore::String;

namespace {

constexpr std::size_t kBodySize = 64u << 20;

// Serves each connection the whole body after reading its request.
class BodyServer {
public:
  BodyServer()
      : sChunk(1u << 20, 'v'),
        oServer([this](int iConnection) {
          char aRequest[4096];
          recv(iConnection, aRequest, sizeof(aRequest), 0);
          LoopbackServer::SendAll(iConnection,
                                  "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(kBodySize) + "\r\n\r\n");
          for (std::size_t i = 0; i < kBodySize; i += sChunk.size()) LoopbackServer::SendAll(iConnection, sChunk);
        }) {}
  std::uint16_t GetPort() const { return oServer.GetPort(); }

private:
  std::string sChunk;
  LoopbackServer oServer;
};

struct Download {
  std::size_t iBytes = 0;
  bool bEnded = false;
  bool bFailed = false;
  static int Callback(void const*, int iLength, unsigned int, bool bComplete, String const&, void* pFirst, void*) {
    auto& d = *static_cast<Download*>(pFirst);
    if (iLength < 0) {
      d.bFailed = d.bEnded = true;
      return HTTPConnectionManager::kAnswerError;
    }
    d.iBytes += static_cast<std::size_t>(iLength);
    if (bComplete) {
      d.bEnded = true;
      return HTTPConnectionManager::kAnswerStop;
    }
    return static_cast<int>(d.iBytes & 0x3FFFFFFF) + 3;
  }
};

bool EngineDownload(NetworkManager& oManager, std::string const& sURL) {
  Download oDownload;
  HTTPConnectionManager& oHTTP = *oManager.GetHTTPConnectionManager();
  if (!oHTTP.SendGetMessage(sURL.c_str(), String(), &Download::Callback, &oDownload, nullptr, nullptr, nullptr,
                            nullptr))
    return false;
  auto oEnd = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // A game's frames: the client's frame, then the rest of the frame's work (a millisecond here).
  while (!oDownload.bEnded && std::chrono::steady_clock::now() < oEnd) {
    oManager.RunOneFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  while (oHTTP.GetRequestInProgressCount()) oManager.RunOneFrame();
  return !oDownload.bFailed && oDownload.iBytes == kBodySize;
}

bool BaselineDownload(std::uint16_t iPort) {
  int iSocket = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in oAddress{};
  oAddress.sin_family = AF_INET;
  oAddress.sin_port = htons(iPort);
  oAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(iSocket, reinterpret_cast<sockaddr*>(&oAddress), sizeof(oAddress)) != 0) {
    close(iSocket);
    return false;
  }
  std::string const sRequest = "GET / HTTP/1.0\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  send(iSocket, sRequest.data(), sRequest.size(), MSG_NOSIGNAL);
  std::vector<char> aBlock(1u << 16);
  std::size_t iTotal = 0;
  for (;;) {
    ssize_t iRead = recv(iSocket, aBlock.data(), aBlock.size(), 0);
    if (iRead <= 0) break;
    iTotal += static_cast<std::size_t>(iRead);
  }
  close(iSocket);
  return iTotal > kBodySize;
}

void BM_HTTPDownload64MiB(benchmark::State& oState) {
  BodyServer oServer;
  NetworkManager oManager;
  oManager.SetSocks(String(), 0);
  std::string sURL = "http://127.0.0.1:" + std::to_string(oServer.GetPort()) + "/big";
  double fEngine = 0, fBaseline = 0;
  auto const tFirst = std::chrono::steady_clock::now();
  if (!EngineDownload(oManager, sURL)) {
    oState.SkipWithError("the engine failed");
    return;
  }
  oState.counters["first download ms"] =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tFirst).count();
  for (auto _ : oState) {
    auto t0 = std::chrono::steady_clock::now();
    bool bEngine = EngineDownload(oManager, sURL);
    auto t1 = std::chrono::steady_clock::now();
    bool bBaseline = BaselineDownload(oServer.GetPort());
    auto t2 = std::chrono::steady_clock::now();
    fEngine += std::chrono::duration<double>(t1 - t0).count();
    fBaseline += std::chrono::duration<double>(t2 - t1).count();
    if (!bEngine || !bBaseline) {
      oState.SkipWithError(bEngine ? "the baseline failed" : "the engine failed");
      return;
    }
  }
  if (fEngine > 0) oState.counters["speed engine/baseline"] = fBaseline / fEngine;
  oState.SetBytesProcessed(static_cast<std::int64_t>(oState.iterations()) * static_cast<std::int64_t>(kBodySize) * 2);
}
BENCHMARK(BM_HTTPDownload64MiB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
