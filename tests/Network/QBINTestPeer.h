#pragma once
// A QBIN peer for the session tests, written from the wire layout alone: a listener on 127.0.0.1 (the
// server a client joins) or a raw client of a host, reading and writing whole frames with time-outs.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

#include "LowLevel/Core/Buffer.h"
#include "Network/QBINConnectionManager.h"
#include "Network/QBINRequest.h"

namespace Veldra::ClientCore::Testing {

struct QBINFrame {
  char iKind = 0;
  unsigned int iSender = 0;
  unsigned int iTarget = 0;
  std::string sPayload;
  std::string sBytes;  // the whole frame as it came
};

inline std::string QBINBytes(char iKind, unsigned int iSender, unsigned int iTarget, std::string const& sPayload,
                             char const* pMagic = "VMN3") {
  std::string s(pMagic, 4);
  s += iKind;
  unsigned int const aFields[3] = {static_cast<unsigned int>(sPayload.size()), iSender, iTarget};
  s.append(reinterpret_cast<char const*>(aFields), sizeof(aFields));
  return s + sPayload;
}

// What a buffer holds, as bytes to compare with the frames built here.
inline std::string BufferBytes(EngineCore::Buffer const& o) {
  return std::string(reinterpret_cast<char const*>(o.GetDataAt(0)), o.GetDataSize());
}

inline std::string QBINUInt32(unsigned int i) { return std::string(reinterpret_cast<char const*>(&i), 4); }

inline std::string QBINString(std::string const& s) {
  return QBINUInt32(static_cast<unsigned int>(s.size() + 1)) + s + std::string(1, '\0');
}

// A message record of kind 17 for a user: size, kind, user, then a few argument bytes.
inline std::string QBINRecord(unsigned char iKind, unsigned int iUser, std::string const& sRest) {
  std::string sBody(1, static_cast<char>(iKind));
  sBody += QBINUInt32(iUser) + sRest;
  unsigned short const iSize = static_cast<unsigned short>(sBody.size());
  return std::string(reinterpret_cast<char const*>(&iSize), 2) + sBody;
}

// A connection of the QBIN layer on one end of a local socket pair, whose thread does not run: the
// test reads and writes the other end and moves the bytes with the connection's own Send and Receive.
struct QBINLocalEnd {
  QBINLocalEnd() = default;
  QBINLocalEnd(QBINLocalEnd const&) = delete;
  QBINLocalEnd& operator=(QBINLocalEnd const&) = delete;
  ~QBINLocalEnd() {
    if (iFar >= 0) close(iFar);
  }
  // A user of the host, owning a connection of its own.
  bool Open(QBINConnectionManager& oSessions, unsigned int iOwner) {
    int aEnds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, aEnds) != 0) return false;
    iFar = aEnds[1];
    p = oSessions.AddConnection(aEnds[0]);
    if (p) p->SetGameUserOwner(iOwner);
    return p != nullptr;
  }
  // A client's own connection to its server.
  bool Attach(QBINRequest* pRequest) {
    int aEnds[2];
    if (!pRequest || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, aEnds) != 0) return false;
    iFar = aEnds[1];
    p = pRequest;
    p->SetSocket(aEnds[0]);
    return true;
  }
  // What the connection sent since the last call, in bytes.
  std::string TakeBytes() {
    p->Send();
    std::string sTaken;
    char aChunk[4096];
    ssize_t i;
    while ((i = recv(iFar, aChunk, sizeof(aChunk), MSG_DONTWAIT)) > 0) {
      sTaken.append(aChunk, static_cast<std::size_t>(i));
    }
    return sTaken;
  }
  int iFar = -1;
  QBINRequest* p = nullptr;
};

class QBINPeer {
public:
  QBINPeer() = default;
  ~QBINPeer() {
    Close();
    if (iListener >= 0) close(iListener);
  }
  QBINPeer(QBINPeer const&) = delete;
  QBINPeer& operator=(QBINPeer const&) = delete;

  // Listens on a port the system picks; the port.
  std::uint16_t Listen() {
    iListener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in oAddress = Loopback(0);
    socklen_t iSize = sizeof(oAddress);
    if (bind(iListener, reinterpret_cast<sockaddr*>(&oAddress), sizeof(oAddress)) != 0 || listen(iListener, 4) != 0 ||
        getsockname(iListener, reinterpret_cast<sockaddr*>(&oAddress), &iSize) != 0)
      return 0;
    return ntohs(oAddress.sin_port);
  }
  bool Accept(int iTimeoutMs = 5000) {
    Close();
    pollfd oPoll{iListener, POLLIN, 0};
    if (poll(&oPoll, 1, iTimeoutMs) != 1) return false;
    iConnection = accept4(iListener, nullptr, nullptr, SOCK_CLOEXEC);
    sReceived.clear();
    return iConnection >= 0;
  }
  // From another loop-back address (such as "127.0.0.2") when pFrom is given.
  bool Connect(std::uint16_t iPort, char const* pFrom = nullptr) {
    Close();
    iConnection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sReceived.clear();
    if (pFrom) {
      sockaddr_in oSource = Loopback(0);
      if (inet_pton(AF_INET, pFrom, &oSource.sin_addr) != 1 ||
          bind(iConnection, reinterpret_cast<sockaddr*>(&oSource), sizeof(oSource)) != 0)
        return false;
    }
    sockaddr_in oAddress = Loopback(iPort);
    return connect(iConnection, reinterpret_cast<sockaddr*>(&oAddress), sizeof(oAddress)) == 0;
  }
  void Send(std::string const& s) {
    std::size_t iSent = 0;
    while (iSent < s.size()) {
      ssize_t i = send(iConnection, s.data() + iSent, s.size() - iSent, MSG_NOSIGNAL);
      if (i <= 0) return;
      iSent += static_cast<std::size_t>(i);
    }
  }
  // The next whole frame; false when none came within the time.
  bool Read(QBINFrame& oFrame, int iTimeoutMs = 5000) {
    auto oEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(iTimeoutMs);
    for (;;) {
      if (sReceived.size() >= 17) {
        unsigned int iLength = 0;
        std::memcpy(&iLength, &sReceived[5], 4);
        if (sReceived.size() >= 17 + iLength) {
          oFrame.iKind = sReceived[4];
          std::memcpy(&oFrame.iSender, &sReceived[9], 4);
          std::memcpy(&oFrame.iTarget, &sReceived[13], 4);
          oFrame.sPayload = sReceived.substr(17, iLength);
          oFrame.sBytes = sReceived.substr(0, 17 + iLength);
          sReceived.erase(0, 17 + iLength);
          return true;
        }
      }
      int iLeft = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(oEnd - std::chrono::steady_clock::now()).count());
      if (iLeft <= 0) return false;
      pollfd oPoll{iConnection, POLLIN, 0};
      if (poll(&oPoll, 1, iLeft) != 1) return false;
      char aChunk[4096];
      ssize_t i = recv(iConnection, aChunk, sizeof(aChunk), 0);
      if (i <= 0) return false;
      sReceived.append(aChunk, static_cast<std::size_t>(i));
    }
  }
  // The next system frame of that code, skipping others; false when none came within the time.
  bool ReadSystem(unsigned int iCode, QBINFrame& oFrame, int iTimeoutMs = 5000) {
    while (Read(oFrame, iTimeoutMs))
      if (oFrame.iKind == 'S' && oFrame.iTarget == iCode) return true;
    return false;
  }
  // The next frame of that kind, skipping others.
  bool ReadKind(char iKind, QBINFrame& oFrame, int iTimeoutMs = 5000) {
    while (Read(oFrame, iTimeoutMs))
      if (oFrame.iKind == iKind) return true;
    return false;
  }
  // Closes with a reset, so that the far side's next send fails at once.
  void Reset() {
    if (iConnection < 0) return;
    linger oLinger{1, 0};
    setsockopt(iConnection, SOL_SOCKET, SO_LINGER, &oLinger, sizeof(oLinger));
    Close();
  }
  void Close() {
    if (iConnection >= 0) close(iConnection);
    iConnection = -1;
  }
  // Whether the far side has closed the connection (never waits; unread frames are skipped).
  bool IsClosedByFarSide() {
    char aChunk[4096];
    for (;;) {
      ssize_t i = recv(iConnection, aChunk, sizeof(aChunk), MSG_DONTWAIT);
      if (i > 0) continue;
      return i == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
    }
  }
  int GetConnection() const { return iConnection; }
  void StopListening() {
    if (iListener >= 0) close(iListener);
    iListener = -1;
  }

private:
  static sockaddr_in Loopback(std::uint16_t iPort) {
    sockaddr_in oAddress{};
    oAddress.sin_family = AF_INET;
    oAddress.sin_port = htons(iPort);
    oAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return oAddress;
  }

  int iListener = -1;
  int iConnection = -1;
  std::string sReceived;
};

// A port of 127.0.0.1 that nothing listens on now.
inline std::uint16_t FreePort() {
  QBINPeer oProbe;
  return oProbe.Listen();
}

}  // namespace Veldra::ClientCore::Testing
