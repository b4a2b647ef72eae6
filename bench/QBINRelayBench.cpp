// 100,000 'M' frames relayed client-host-client on 127.0.0.1: sent by one raw client, relayed by the
// engine's QBIN host (its connection thread receiving, checking, re-stamping and forwarding, while
// the frame thread runs a frame every millisecond as a game's would) and read whole by the other,
// against a plain TCP relay written here that does the same work per frame (finds the frame, checks
// its size and record, re-stamps the sender, forwards to the target) in one poll loop, in the same
// run. The times are wall-clock times from the first byte sent to the last frame read, since the
// relays work on threads of their own; the counter "speed engine/baseline" is the baseline's time
// over the engine's (the goal is 0.5 or more). The crowded figure does the same with 200 users in a
// ring, each sending its share of the frames to the next and reading the previous one's, driven by one
// poll loop of the users' own.

#include <benchmark/benchmark.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Game/GameManager.h"
#include "Network/NetworkManager.h"
#include "Network/QBINTestPeer.h"

using Veldra::ClientCore::GameManager;
using Veldra::ClientCore::QBINMessageBuilder;
using Veldra::ClientCore::NetworkManager;
using Veldra::ClientCore::Testing::FreePort;
using Veldra::ClientCore::Testing::QBINBytes;
using Veldra::ClientCore::Testing::QBINFrame;
using Veldra::ClientCore::Testing::QBINPeer;
using Veldra::ClientCore::Testing::QBINRecord;
using Veldra::ClientCore::Testing::QBINUInt32;

namespace {

constexpr unsigned int kFrames = 100000;
constexpr unsigned int kHeader = QBINMessageBuilder::kFrameHeaderSize;

unsigned int ReadUInt32(char const* p) {
  unsigned int i;
  std::memcpy(&i, p, 4);
  return i;
}

// The stream of kFrames 'M' frames from one user to the other, each carrying one small record.
std::string MessageStream(unsigned int iFrom, unsigned int iTo) {
  std::string const sFrame = QBINBytes('M', iFrom, iTo, QBINRecord(17, iTo, "abc"));
  std::string s;
  s.reserve(sFrame.size() * kFrames);
  for (unsigned int i = 0; i < kFrames; ++i) s += sFrame;
  return s;
}

bool SendAll(int iSocket, std::string const& s) {
  std::size_t iSent = 0;
  while (iSent < s.size()) {
    ssize_t i = send(iSocket, s.data() + iSent, s.size() - iSent, MSG_NOSIGNAL);
    if (i <= 0) return false;
    iSent += static_cast<std::size_t>(i);
  }
  return true;
}

// Reads until kFrames whole 'M' frames from the sender have come (10 s without a byte gives up).
bool ReceiveAll(int iSocket, unsigned int iFrom) {
  std::vector<char> aData(1u << 20);
  std::size_t iHeld = 0;
  unsigned int iCount = 0;
  while (iCount < kFrames) {
    pollfd oPoll{iSocket, POLLIN, 0};
    if (poll(&oPoll, 1, 10000) != 1) return false;
    ssize_t iRead = recv(iSocket, aData.data() + iHeld, aData.size() - iHeld, 0);
    if (iRead <= 0) return false;
    iHeld += static_cast<std::size_t>(iRead);
    std::size_t iAt = 0;
    while (iHeld - iAt >= kHeader) {
      unsigned int const iLength = ReadUInt32(&aData[iAt + 5]);
      if (iHeld - iAt < kHeader + iLength) break;
      if (aData[iAt + 4] != 'M' || ReadUInt32(&aData[iAt + 9]) != iFrom) return false;
      ++iCount;
      iAt += kHeader + iLength;
    }
    std::memmove(aData.data(), aData.data() + iAt, iHeld - iAt);
    iHeld -= iAt;
  }
  return true;
}

using Clock = std::chrono::steady_clock;

// One user sends the stream while the other reads it: the seconds from the start until the last
// frame has come, or -1 on a failure. bRunning is cleared when both are done.
double Relay(int iSender, int iReceiver, std::string const& sStream, unsigned int iFrom, std::atomic<bool>& bRunning) {
  bool bSent = false, bReceived = false;
  Clock::time_point const oStart = Clock::now();
  Clock::time_point oEnd = oStart;
  std::thread oSender([&] { bSent = SendAll(iSender, sStream); });
  std::thread oReceiver([&] {
    bReceived = ReceiveAll(iReceiver, iFrom);
    oEnd = Clock::now();
    bRunning = false;
  });
  oSender.join();
  oReceiver.join();
  return bSent && bReceived ? std::chrono::duration<double>(oEnd - oStart).count() : -1.0;
}

// Each of the users sends kFrames / users 'M' frames to the next one (by index, the last to the
// first) and reads as many from the previous one, all in one poll loop: the seconds from the start
// until every frame has come, or -1 on a failure. bRunning is cleared at the end.
template <typename Users>
double RelayRing(Users& aUsers, std::vector<unsigned int> const& aIDs, std::atomic<bool>& bRunning) {
  std::size_t const iCount = aUsers.size();
  unsigned int const iEach = kFrames / unsigned(iCount);
  std::vector<std::string> aOut(iCount);
  std::vector<std::size_t> aSent(iCount, 0);
  std::vector<std::string> aIn(iCount);
  std::vector<unsigned int> aCounted(iCount, 0);
  for (std::size_t i = 0; i < iCount; ++i) {
    unsigned int const iTo = aIDs[(i + 1) % iCount];
    std::string const sFrame = QBINBytes('M', aIDs[i], iTo, QBINRecord(17, iTo, "abc"));
    for (unsigned int k = 0; k < iEach; ++k) aOut[i] += sFrame;
  }
  std::vector<pollfd> aPoll(iCount);
  std::size_t iDone = 0;
  bool bFailed = false;
  Clock::time_point const oStart = Clock::now();
  while (iDone < iCount && !bFailed) {
    for (std::size_t i = 0; i < iCount; ++i)
      aPoll[i] = pollfd{aUsers[i].GetConnection(), short(POLLIN | (aSent[i] < aOut[i].size() ? POLLOUT : 0)), 0};
    // 10 s without any progress gives up.
    if (poll(aPoll.data(), aPoll.size(), 10000) <= 0) {
      bFailed = true;
      break;
    }
    for (std::size_t i = 0; i < iCount && !bFailed; ++i) {
      if (aPoll[i].revents & POLLOUT) {
        ssize_t iSent =
            send(aPoll[i].fd, aOut[i].data() + aSent[i], aOut[i].size() - aSent[i], MSG_NOSIGNAL | MSG_DONTWAIT);
        if (iSent > 0) aSent[i] += static_cast<std::size_t>(iSent);
      }
      if (!(aPoll[i].revents & POLLIN)) continue;
      char aChunk[65536];
      ssize_t iRead = recv(aPoll[i].fd, aChunk, sizeof(aChunk), MSG_DONTWAIT);
      if (iRead <= 0) {
        bFailed = iRead == 0;
        continue;
      }
      std::string& sIn = aIn[i];
      sIn.append(aChunk, static_cast<std::size_t>(iRead));
      std::size_t iAt = 0;
      unsigned int const iFrom = aIDs[(i + iCount - 1) % iCount];
      while (sIn.size() - iAt >= kHeader) {
        unsigned int const iLength = ReadUInt32(&sIn[iAt + 5]);
        if (sIn.size() - iAt < kHeader + iLength) break;
        if (sIn[iAt + 4] == 'M') {
          if (ReadUInt32(&sIn[iAt + 9]) != iFrom) bFailed = true;
          if (++aCounted[i] == iEach) ++iDone;
        }
        iAt += kHeader + iLength;
      }
      sIn.erase(0, iAt);
    }
  }
  double const fSeconds = std::chrono::duration<double>(Clock::now() - oStart).count();
  bRunning = false;
  return bFailed ? -1.0 : fSeconds;
}

// The engine's host with raw users that have taken their ids.
struct EngineHost {
  GameManager oGame;
  NetworkManager oNetwork;
  std::vector<QBINPeer> aUsers;
  std::vector<unsigned int> aIDs;
  bool bReady = false;

  explicit EngineHost(unsigned int iUsers = 2) : aUsers(iUsers), aIDs(iUsers, 0) {
    oNetwork.Init(nullptr, &oGame);
    oNetwork.SetSocks(Veldra::EngineCore::String(), 0);
    std::uint16_t const iPort = FreePort();
    oNetwork.GetQBINConnectionManager()->CreateHost(iPort);
    if (!oNetwork.GetQBINConnectionManager()->IsHosting()) return;
    for (unsigned int i = 0; i < iUsers; ++i) {
      if (!aUsers[i].Connect(iPort)) return;
      aUsers[i].Send(QBINBytes('S', 0, QBINMessageBuilder::kCommandSessionGetList, QBINUInt32(oGame.GetApplicationID())));
      QBINFrame oList;
      if (!ReadWithFrames(aUsers[i], oList) || oList.sPayload.size() != 25 || oList.sPayload[20] != 'U') return;
      aIDs[i] = ReadUInt32(&oList.sPayload[21]);
    }
    bReady = true;
  }
  // The host answers on its frame: frames run while the user waits for the list.
  bool ReadWithFrames(QBINPeer& oUser, QBINFrame& oFrame) {
    std::atomic<bool> bDone{false};
    bool bFound = false;
    std::thread oReader([&] {
      bFound = oUser.ReadSystem(QBINMessageBuilder::kCommandSessionGetList, oFrame);
      bDone = true;
    });
    while (!bDone) RunFrame();
    oReader.join();
    return bFound;
  }
  void RunFrame() {
    oNetwork.RunOneFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The frames go on while the users relay.
  double RelayOnce(std::string const& sStream) {
    std::atomic<bool> bRunning{true};
    double fSeconds = -1.0;
    std::thread oUsers(
        [&] { fSeconds = Relay(aUsers[0].GetConnection(), aUsers[1].GetConnection(), sStream, aIDs[0], bRunning); });
    while (bRunning) RunFrame();
    oUsers.join();
    return fSeconds;
  }
  double RelayRingOnce() {
    std::atomic<bool> bRunning{true};
    double fSeconds = -1.0;
    std::thread oUsers([&] { fSeconds = RelayRing(aUsers, aIDs, bRunning); });
    while (bRunning) RunFrame();
    oUsers.join();
    return fSeconds;
  }
};

// The plain relay: one thread, one poll loop over its two accepted users, whose ids it gives by the
// order they connect in.
class PlainRelay {
public:
  explicit PlainRelay(unsigned int iUsers = 2) : aUsers(iUsers), aSockets(iUsers, -1) {
    iListener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in oAddress{};
    oAddress.sin_family = AF_INET;
    oAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t iSize = sizeof(oAddress);
    if (bind(iListener, reinterpret_cast<sockaddr*>(&oAddress), sizeof(oAddress)) != 0 ||
        listen(iListener, 1024) != 0 || getsockname(iListener, reinterpret_cast<sockaddr*>(&oAddress), &iSize) != 0)
      return;
    iPort = ntohs(oAddress.sin_port);
    oThread = std::thread([this] { Serve(); });
    // One at a time: the ids are given in the order of the accepts.
    for (unsigned int i = 0; i < aUsers.size(); ++i) {
      if (!aUsers[i].Connect(iPort)) return;
      while (iAccepted.load() <= int(i)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      aIDs.push_back(i + 1);
    }
    bReady = true;
  }
  ~PlainRelay() {
    bStop = true;
    if (oThread.joinable()) oThread.join();
    for (int i : aSockets)
      if (i >= 0) close(i);
    close(iListener);
  }
  double RelayOnce(std::string const& sStream) {
    std::atomic<bool> bRunning{true};
    return Relay(aUsers[0].GetConnection(), aUsers[1].GetConnection(), sStream, 1, bRunning);
  }
  double RelayRingOnce() {
    std::atomic<bool> bRunning{true};
    return RelayRing(aUsers, aIDs, bRunning);
  }

  std::vector<QBINPeer> aUsers;
  std::vector<unsigned int> aIDs;
  bool bReady = false;

private:
  struct User {
    std::vector<char> aIn;
    std::size_t iInHeld = 0;
    std::string sOut;
  };

  void Serve() {
    int const iUsers = int(aSockets.size());
    while (iAccepted.load() < iUsers && !bStop) {
      pollfd oListening{iListener, POLLIN, 0};
      if (poll(&oListening, 1, 20) != 1) continue;
      int i = accept4(iListener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (i < 0) continue;
      int iOn = 1;
      setsockopt(i, IPPROTO_TCP, TCP_NODELAY, &iOn, sizeof(iOn));
      aSockets[iAccepted.load()] = i;
      ++iAccepted;
    }
    std::vector<User> aState(aSockets.size());
    for (User& o : aState) o.aIn.resize(1u << 16);
    std::vector<pollfd> aPoll(aSockets.size());
    while (!bStop) {
      for (int i = 0; i < iUsers; ++i)
        aPoll[i] = pollfd{aSockets[i], short(POLLIN | (aState[i].sOut.empty() ? 0 : POLLOUT)), 0};
      if (poll(aPoll.data(), aPoll.size(), 10) <= 0) continue;
      for (int i = 0; i < iUsers; ++i) {
        if (aPoll[i].revents & POLLIN) Read(i, aState.data());
        if (!aState[i].sOut.empty()) Write(i, aState[i]);
      }
    }
  }
  void Read(int iUser, User* aState) {
    User& o = aState[iUser];
    if (o.iInHeld == o.aIn.size()) o.aIn.resize(o.aIn.size() * 2);
    ssize_t iRead = recv(aSockets[iUser], o.aIn.data() + o.iInHeld, o.aIn.size() - o.iInHeld, 0);
    if (iRead <= 0) return;
    o.iInHeld += static_cast<std::size_t>(iRead);
    std::size_t iAt = 0;
    unsigned int const iOwner = unsigned(iUser) + 1;
    while (o.iInHeld - iAt >= kHeader) {
      char* pFrame = &o.aIn[iAt];
      unsigned int const iLength = ReadUInt32(pFrame + 5);
      if (std::memcmp(pFrame, "VMN3", 4) != 0 || iLength > QBINMessageBuilder::kMaxFramePayload) return;
      if (o.iInHeld - iAt < kHeader + iLength) break;
      unsigned short iRecord = 0;
      if (iLength >= 7) std::memcpy(&iRecord, pFrame + kHeader, 2);
      unsigned int const iTarget = ReadUInt32(pFrame + 13);
      if (pFrame[4] == 'M' && iLength >= 7 && iRecord == iLength - 2 && iTarget >= 1 && iTarget <= aSockets.size()) {
        std::memcpy(pFrame + 9, &iOwner, 4);
        aState[iTarget - 1].sOut.append(pFrame, kHeader + iLength);
      }
      iAt += kHeader + iLength;
    }
    std::memmove(o.aIn.data(), o.aIn.data() + iAt, o.iInHeld - iAt);
    o.iInHeld -= iAt;
  }
  void Write(int iUser, User& o) {
    ssize_t iSent = send(aSockets[iUser], o.sOut.data(), o.sOut.size(), MSG_NOSIGNAL);
    if (iSent > 0) o.sOut.erase(0, static_cast<std::size_t>(iSent));
  }

  int iListener = -1;
  std::uint16_t iPort = 0;
  std::vector<int> aSockets;
  std::atomic<int> iAccepted{0};
  std::atomic<bool> bStop{false};
  std::thread oThread;
};

void BM_QBINRelay100000Messages(benchmark::State& oState) {
  EngineHost oEngine;
  PlainRelay oPlain;
  if (!oEngine.bReady || !oPlain.bReady) {
    oState.SkipWithError(oEngine.bReady ? "the plain relay did not start" : "the engine's host did not start");
    return;
  }
  std::string const sEngineStream = MessageStream(oEngine.aIDs[0], oEngine.aIDs[1]);
  std::string const sPlainStream = MessageStream(1, 2);
  double fEngine = 0, fBaseline = 0;
  for (auto _ : oState) {
    double const fEngineRun = oEngine.RelayOnce(sEngineStream);
    double const fBaselineRun = oPlain.RelayOnce(sPlainStream);
    if (fEngineRun < 0 || fBaselineRun < 0) {
      oState.SkipWithError(fEngineRun >= 0 ? "the baseline failed" : "the engine failed");
      return;
    }
    fEngine += fEngineRun;
    fBaseline += fBaselineRun;
    oState.SetIterationTime(fEngineRun + fBaselineRun);
  }
  if (fEngine > 0) oState.counters["speed engine/baseline"] = fBaseline / fEngine;
  oState.SetItemsProcessed(static_cast<std::int64_t>(oState.iterations()) * kFrames * 2);
}
BENCHMARK(BM_QBINRelay100000Messages)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

void BM_QBINRelay100000MessagesAmong200Users(benchmark::State& oState) {
  constexpr unsigned int kUsers = 200;
  EngineHost oEngine(kUsers);
  PlainRelay oPlain(kUsers);
  if (!oEngine.bReady || !oPlain.bReady) {
    oState.SkipWithError(oEngine.bReady ? "the plain relay did not start" : "the engine's host did not start");
    return;
  }
  double fEngine = 0, fBaseline = 0;
  for (auto _ : oState) {
    double const fEngineRun = oEngine.RelayRingOnce();
    double const fBaselineRun = oPlain.RelayRingOnce();
    if (fEngineRun < 0 || fBaselineRun < 0) {
      oState.SkipWithError(fEngineRun >= 0 ? "the baseline failed" : "the engine failed");
      return;
    }
    fEngine += fEngineRun;
    fBaseline += fBaselineRun;
    oState.SetIterationTime(fEngineRun + fBaselineRun);
  }
  if (fEngine > 0) oState.counters["speed engine/baseline"] = fBaseline / fEngine;
  oState.SetItemsProcessed(static_cast<std::int64_t>(oState.iterations()) * (kFrames / kUsers) * kUsers * 2);
}
BENCHMARK(BM_QBINRelay100000MessagesAmong200Users)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
