#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "Game/GameManager.h"
#include "LowLevel/Core/Crc32.h"
#include "Network/LoopbackServer.h"
#include "Network/NetworkManager.h"
#include "Network/NetworkTestSupport.h"
#include "Network/QBINConnectionManager.h"
#include "Network/QBINTestPeer.h"
#include "Platform/Socket.h"

namespace Veldra::ClientCore {
namespace {

using MB = QBINMessageBuilder;
using Testing::LoopbackServer;

// Gives network byte order, the first octet in the first byte. Text that does not parse leaves the
// zeroed struct alone and gives 0.
std::uint32_t Address(char const* pText) {
  in_addr oAddress{};
  inet_pton(AF_INET, pText, &oAddress);
  return oAddress.s_addr;
}

// Raw ICMP needs CAP_NET_RAW; without it the echo tests have nothing to show.
bool CanSendRawICMP() {
  int iSocket = Platform::Socket::OpenRawICMP();
  if (iSocket < 0) return false;
  Platform::Socket::Close(iSocket);
  return true;
}

// Moves the calling thread into a network namespace of its own whose loop-back is up but answers no
// echo; false when the system does not allow it.
bool EnterSilentLoopback() {
  // Only the calling thread changes namespace; the others keep their network. The socket and the
  // setting opened below belong to the new one, whose loop-back starts out down.
  if (unshare(CLONE_NEWNET) != 0) return false;
  int iSocket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  ifreq oInterface{};
  std::strcpy(oInterface.ifr_name, "lo");
  bool bUp = iSocket >= 0 && ioctl(iSocket, SIOCGIFFLAGS, &oInterface) == 0;
  oInterface.ifr_flags = short(oInterface.ifr_flags | IFF_UP);
  bUp = bUp && ioctl(iSocket, SIOCSIFFLAGS, &oInterface) == 0;
  if (iSocket >= 0) close(iSocket);
  // The kernel keeps this setting per network namespace, so the machine's own loop-back goes on
  // answering.
  int iSetting = open("/proc/sys/net/ipv4/icmp_echo_ignore_all", O_WRONLY | O_CLOEXEC);
  bool const bSilent = iSetting >= 0 && write(iSetting, "1", 1) == 1;
  if (iSetting >= 0) close(iSetting);
  return bUp && bSilent;
}

// In seconds, and atomic because a pinging thread reads it while the test moves it.
std::atomic<double> gNow{500.0};
double TestNow() { return gNow.load(); }

// A QBIN host as the search sees it: it answers a ServerPing with a ServerPong, and keeps what the
// search sent it.
class PongServer {
public:
  PongServer(char const* pAddress, std::uint16_t iPort)
      : oServer(
            [this](int iConnection) {
              std::string const sFrame = LoopbackServer::ReadExactly(iConnection, MB::kFrameHeaderSize);
              if (sFrame.empty()) return;
              {
                std::lock_guard<std::mutex> oHold(oLock);
                sReceived = sFrame;
              }
              LoopbackServer::SendAll(iConnection, Testing::QBINBytes('S', 0, MB::kCommandServerPong, ""));
            },
            pAddress, iPort) {}
  std::uint16_t GetPort() const { return oServer.GetPort(); }
  int GetConnectionCount() const { return oServer.GetConnectionCount(); }
  std::string Received() {
    std::lock_guard<std::mutex> oHold(oLock);
    return sReceived;
  }

private:
  std::mutex oLock;
  std::string sReceived;
  // Declared last, so it is built after the lock and the string its handler uses, and destroyed
  // before them.
  LoopbackServer oServer;
};

class QBINLANSearchTest : public testing::Test {
protected:
  void SetUp() override {
    oNetwork.Init(nullptr, &oGame);
    oNetwork.SetSocks(EngineCore::String(), 0);
    QBINConnectionManager::LANSearchSettings oSettings;
    oSettings.iOwnAddress = Address("127.0.0.1");
    oSettings.iRangeCount = 1;
    oSettings.aRanges[0] = {0x7F000000u, 0xFFFFFF00u};
    Sessions().SetLANSearchSettings(oSettings);
  }
  QBINConnectionManager& Sessions() { return *oNetwork.GetQBINConnectionManager(); }
  // Frames run until the sweep has ended (a minute at most: each host costs a ping).
  bool SweepEnds() {
    auto oEnd = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Looked at before any frame runs: a status still finished from an earlier sweep would return
    // true at once, so a new search must have reset it first.
    while (oNetwork.GetNetworkInfo()->iStatus != NetworkInfos::kStatusSearchFinished) {
      if (std::chrono::steady_clock::now() > oEnd) return false;
      oNetwork.RunOneFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // Members are destroyed in reverse: the network manager goes first, while the game it was given
  // in Init and the log recorder still exist.
  Testing::LogRecorder oLog;
  GameManager oGame;
  NetworkManager oNetwork;
};

TEST_F(QBINLANSearchTest, APingOfAnAddressToItselfIsZeroAndAnUnconnectedRequestHasNone) {
  EXPECT_EQ(Sessions().Ping(Address("192.168.1.20"), Address("192.168.1.20"), 100), 0.0f);
  // The own address comes from the setting.
  EXPECT_EQ(Sessions().GetLocalHostAddress(), Address("127.0.0.1"));
  EXPECT_EQ(Sessions().Ping(QBINConnectionManager::kNoAddress, Address("127.0.0.1"), 100), 0.0f);
  EXPECT_EQ(Sessions().GetLocalBufferRequest()->TCP_Ping(), -1.0f);
}

TEST_F(QBINLANSearchTest, APingOverLoopbackPassesOverOurOwnRequestAndTakesTheReply) {
  if (!CanSendRawICMP()) GTEST_SKIP() << "no right to send raw ICMP packets";
  // The raw socket sees the request on its way out before the reply comes back.
  float const fEcho = Sessions().Ping(Address("127.0.0.1"), Address("127.0.0.2"), 1000);
  EXPECT_GE(fEcho, 0.0f);
  EXPECT_LT(fEcho, 1.0f);
}

TEST_F(QBINLANSearchTest, APingWithoutAReplyGivesUpByTheDrivenClock) {
  if (!CanSendRawICMP()) GTEST_SKIP() << "no right to send raw ICMP packets";
  QBINRequest::SetClockForTesting(&TestNow);
  std::atomic<int> iState{0};  // 1: in a silent namespace, 2: no namespace to be had, 3: answered
  float fEcho = 0.0f;
  // The namespace change sticks to the thread, so the ping gets one of its own. fEcho needs no
  // lock, being read only after the join.
  std::thread oPinger([&] {
    if (!EnterSilentLoopback()) {
      iState = 2;
      return;
    }
    iState = 1;
    fEcho = Sessions().Ping(Address("127.0.0.1"), Address("127.0.0.2"), 100);
    iState = 3;
  });
  while (iState == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (iState == 1) {
    // Only our own request comes by: the ping waits on, past 100 ms of real time, for its clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(iState.load(), 1);
    // 0.2 s is past the 100 ms allowed, so the ping gives up with -1. The pause above also lets it
    // read its starting time: a clock moved earlier could itself be taken as the start and never
    // run out.
    gNow = gNow + 0.2;
  }
  oPinger.join();
  // After the join, so that the ping has one clock throughout, and before the skip, which leaves
  // the test and would hand the driven clock on to the next.
  QBINRequest::SetClockForTesting(nullptr);
  if (iState == 2) GTEST_SKIP() << "no network namespace to be had";
  EXPECT_EQ(fEcho, -1.0f);
}

TEST_F(QBINLANSearchTest, TheSweepFindsTheHostThatAnswersAndPassesOverHost127) {
  if (!CanSendRawICMP()) GTEST_SKIP() << "no right to send raw ICMP packets";
  PongServer oFound("127.0.0.5", 0);
  std::uint16_t const iPort = oFound.GetPort();
  ASSERT_NE(iPort, 0);
  // A search looks for a single port, so this server takes the same one on another address. It
  // would answer if asked: its absence below shows that the sweep itself left it out.
  PongServer oSkipped("127.0.0.127", iPort);
  ASSERT_EQ(oSkipped.GetPort(), iPort);
  NetworkInfos& oInfos = *oNetwork.GetNetworkInfo();
  NetworkInfos::GetOrAdd(oInfos.oServers, 99);

  NetworkManager::SearchLANServerCallback(iPort, &oNetwork);
  EXPECT_EQ(oInfos.iStatus, NetworkInfos::kStatusPending);
  EXPECT_EQ(oInfos.oServers.Get(99), nullptr);
  ASSERT_TRUE(SweepEnds());
  EXPECT_EQ(Sessions().GetLANSearchPort(), -1);

  // Servers and sessions are keyed by the CRC-32 of their name. The pong has an empty payload, so
  // the address serves as the server's name and the session is called Default.
  ServerInfos* pServer = oInfos.oServers.Get(EngineCore::Crc32::Compute("127.0.0.5"));
  ASSERT_NE(pServer, nullptr);
  EXPECT_EQ(pServer->sHost, "127.0.0.5");
  EXPECT_EQ(pServer->sName, "127.0.0.5");
  EXPECT_EQ(pServer->iPort, int(iPort));
  SessionInfos* pSession = pServer->oSessions.Get(EngineCore::Crc32::Compute("Default"));
  ASSERT_NE(pSession, nullptr);
  EXPECT_EQ(pSession->sName, "Default");
  // The probe's connection, then the one that carried the ServerPing of user 0.
  EXPECT_EQ(oFound.GetConnectionCount(), 2);
  std::string const sPing = oFound.Received();
  ASSERT_EQ(sPing.size(), MB::kFrameHeaderSize);
  EXPECT_EQ(sPing.substr(4), Testing::QBINBytes('S', 0, MB::kCommandServerPing, "").substr(4));

  EXPECT_EQ(oInfos.oServers.Get(EngineCore::Crc32::Compute("127.0.0.127")), nullptr);
  EXPECT_EQ(oSkipped.GetConnectionCount(), 0);
  EXPECT_TRUE(oLog.Has("116:pinging 126"));
  EXPECT_FALSE(oLog.Has("116:pinging 127"));
  EXPECT_TRUE(oLog.Has("116:pinging 128"));
  EXPECT_TRUE(oLog.Has("116:pinging 246"));
  EXPECT_TRUE(oLog.Has("116:Found ip: "));

  // A second sweep finds the host again under the same key: its entry is updated, not doubled.
  unsigned int const iServers = oInfos.oServers.GetCount();
  // A wrong port, so that the right one below can only have come from the second sweep.
  pServer->iPort = 1;
  NetworkManager::SearchLANServerCallback(iPort, &oNetwork);
  ASSERT_TRUE(SweepEnds());
  EXPECT_EQ(oInfos.oServers.GetCount(), iServers);
  // Looked up again: starting a search drops entries, as 99 showed, so the old pointer may no
  // longer hold.
  pServer = oInfos.oServers.Get(EngineCore::Crc32::Compute("127.0.0.5"));
  ASSERT_NE(pServer, nullptr);
  EXPECT_EQ(pServer->iPort, int(iPort));
  EXPECT_EQ(pServer->oSessions.GetCount(), 1u);
  // A finished search does not mean that the connection thread has ended, so frames run on until
  // it has.
  EXPECT_TRUE(Testing::RunFramesUntil([&] { oNetwork.RunOneFrame(); }, [&] { return !Sessions().IsRunning(); }));
}

TEST_F(QBINLANSearchTest, AnOwnAddressOutsideTheRangesEndsTheSweepWithoutAProbe) {
  PongServer oServer("127.0.0.1", 0);
  // The private ranges only.
  QBINConnectionManager::LANSearchSettings oSettings;
  oSettings.iOwnAddress = Address("127.0.0.1");
  Sessions().SetLANSearchSettings(oSettings);
  NetworkManager::SearchLANServerCallback(oServer.GetPort(), &oNetwork);
  ASSERT_TRUE(SweepEnds());
  EXPECT_EQ(Sessions().GetLANSearchPort(), -1);
  EXPECT_EQ(oServer.GetConnectionCount(), 0);
  EXPECT_FALSE(oLog.Mentions("pinging"));
  EXPECT_EQ(oNetwork.GetNetworkInfo()->oServers.GetCount(), 0u);
}

TEST_F(QBINLANSearchTest, ASearchNoLongerWantedStopsAndDisconnectingStopsIt) {
  PongServer oServer("127.0.0.1", 0);
  NetworkInfos& oInfos = *oNetwork.GetNetworkInfo();
  // The direct call below, unlike the callback, does not make the status pending, so the next
  // frame finds a search nobody wants and sets its port back to -1.
  oInfos.iStatus = NetworkInfos::kStatusNone;
  Sessions().SearchLANServerOnPort(oServer.GetPort());
  oNetwork.RunOneFrame();
  EXPECT_EQ(Sessions().GetLANSearchPort(), -1);
  EXPECT_EQ(oInfos.iStatus, NetworkInfos::kStatusNone);

  NetworkManager::SearchLANServerCallback(oServer.GetPort(), &oNetwork);
  // No frame runs in between: the disconnect itself clears the port and takes the status from
  // pending back to none.
  NetworkManager::DisconnectCallback(&oNetwork);
  EXPECT_EQ(Sessions().GetLANSearchPort(), -1);
  EXPECT_EQ(oInfos.iStatus, NetworkInfos::kStatusNone);
}

}  // namespace
}  // namespace Veldra::ClientCore
