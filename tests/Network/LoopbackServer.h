#pragma once
// A TCP server on 127.0.0.1 (or another loop-back address) for the network tests: it listens on a
// port the system picks (or the one asked for) and serves each connection it accepts, one after the
// other, with the test's handler on a thread of its own.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace Veldra::ClientCore::Testing {

class LoopbackServer {
public:
  using Handler = std::function<void(int iConnection)>;

  // GetPort is 0 when the address and port could not be had.
  explicit LoopbackServer(Handler oHandler, char const* pAddress = "127.0.0.1", std::uint16_t iWantedPort = 0)
      : oServe(std::move(oHandler)) {
    iListener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in oAddress{};
    oAddress.sin_family = AF_INET;
    oAddress.sin_port = htons(iWantedPort);
    inet_pton(AF_INET, pAddress, &oAddress.sin_addr);
    socklen_t iSize = sizeof(oAddress);
    if (bind(iListener, reinterpret_cast<sockaddr*>(&oAddress), sizeof(oAddress)) == 0 && listen(iListener, 16) == 0 &&
        getsockname(iListener, reinterpret_cast<sockaddr*>(&oAddress), &iSize) == 0)
      iPort = ntohs(oAddress.sin_port);
    oThread = std::thread([this] { AcceptLoop(); });
  }
  ~LoopbackServer() {
    bStop = true;
    oThread.join();
    close(iListener);
  }
  LoopbackServer(LoopbackServer const&) = delete;
  LoopbackServer& operator=(LoopbackServer const&) = delete;

  std::uint16_t GetPort() const { return iPort; }
  int GetConnectionCount() const { return iConnections; }

  // A port of 127.0.0.1 on which nothing listens (bound for a moment, then released).
  static std::uint16_t ClosedPort() {
    int iSocket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in oAddress{};
    oAddress.sin_family = AF_INET;
    oAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t iSize = sizeof(oAddress);
    bind(iSocket, reinterpret_cast<sockaddr*>(&oAddress), sizeof(oAddress));
    getsockname(iSocket, reinterpret_cast<sockaddr*>(&oAddress), &iSize);
    close(iSocket);
    return ntohs(oAddress.sin_port);
  }

  // Reads exactly iCount bytes (fewer when the peer closes or 5 s pass).
  static std::string ReadExactly(int iConnection, std::size_t iCount) {
    std::string sData;
    while (sData.size() < iCount) {
      pollfd oPoll{iConnection, POLLIN, 0};
      if (poll(&oPoll, 1, 5000) != 1) break;
      char aChunk[4096];
      std::size_t iWanted = iCount - sData.size() < sizeof(aChunk) ? iCount - sData.size() : sizeof(aChunk);
      ssize_t iRead = recv(iConnection, aChunk, iWanted, 0);
      if (iRead <= 0) break;
      sData.append(aChunk, static_cast<std::size_t>(iRead));
    }
    return sData;
  }

  // Reads a request's header, up to and with its empty line (less when the peer closes or 5 s pass).
  static std::string ReadRequestHeader(int iConnection) {
    std::string sData;
    while (sData.find("\r\n\r\n") == std::string::npos) {
      std::string sByte = ReadExactly(iConnection, 1);
      if (sByte.empty()) break;
      sData += sByte;
    }
    return sData;
  }

  // Reads a request's header and the body its Content-Length announces.
  static std::string ReadRequest(int iConnection) {
    std::string const sHeader = ReadRequestHeader(iConnection);
    std::size_t const iAt = sHeader.find("Content-Length: ");
    if (iAt == std::string::npos) return sHeader;
    return sHeader + ReadExactly(iConnection, std::stoul(sHeader.substr(iAt + 16)));
  }

  static void SendAll(int iConnection, std::string const& sData) {
    std::size_t iSent = 0;
    while (iSent < sData.size()) {
      ssize_t iCount = send(iConnection, sData.data() + iSent, sData.size() - iSent, MSG_NOSIGNAL);
      if (iCount <= 0) return;
      iSent += static_cast<std::size_t>(iCount);
    }
  }

  // Answers "200 OK" with the whole body's length, and the body in two pieces: up to iSplit with the
  // header, then, a moment later, up to iEnd (before the end for an answer cut short).
  static void SendAnswer(int iConnection, std::string const& sBody, std::size_t iSplit = std::string::npos,
                         std::size_t iEnd = std::string::npos) {
    SendAll(iConnection, "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(sBody.size()) + "\r\n\r\n" +
                             sBody.substr(0, iSplit));
    if (iSplit >= sBody.size() || iEnd <= iSplit) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SendAll(iConnection, sBody.substr(iSplit, iEnd - iSplit));
  }

private:
  void AcceptLoop() {
    while (!bStop) {
      pollfd oPoll{iListener, POLLIN, 0};
      if (poll(&oPoll, 1, 20) != 1) continue;
      int iConnection = accept4(iListener, nullptr, nullptr, SOCK_CLOEXEC);
      if (iConnection < 0) continue;
      ++iConnections;
      oServe(iConnection);
      close(iConnection);
    }
  }

  Handler oServe;
  int iListener = -1;
  std::uint16_t iPort = 0;
  std::atomic<bool> bStop{false};
  std::atomic<int> iConnections{0};
  std::thread oThread;
};

}  // namespace Veldra::ClientCore::Testing
