#include "Network/QBINConnectionManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "Game/GameManager.h"
#include "LowLevel/Core/Crc32.h"
#include "Network/NetworkManager.h"
#include "Network/QBINTestPeer.h"

namespace Veldra::ClientCore {
namespace {

using MB = QBINMessageBuilder;
using Testing::FreePort;
using Testing::QBINBytes;
using Testing::QBINFrame;
using Testing::QBINPeer;
using Testing::QBINRecord;
using Testing::QBINString;
using Testing::QBINUInt32;

std::atomic<double> gNow{1000.0};
double TestNow() { return gNow.load(); }

// Waits (real time, at most 5 s) until the condition holds, running the network frame meanwhile.
bool FramesUntil(NetworkManager& oNetwork, std::function<bool()> const& oDone) {
  auto oEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!oDone()) {
    if (std::chrono::steady_clock::now() > oEnd) return false;
    oNetwork.RunOneFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Set before the connection manager and its requests read the clock.
struct TestClockInstaller {
  TestClockInstaller() { QBINRequest::SetClockForTesting(&TestNow); }
};

class QBINSessionTest : public testing::Test {
protected:
  void SetUp() override {
    oNetwork.Init(nullptr, &oGame);
    oNetwork.SetSocks(EngineCore::String(), 0);
  }
  void TearDown() override {
    oNetwork.GetQBINConnectionManager()->Reset();
    QBINRequest::SetClockForTesting(nullptr);
  }
  QBINConnectionManager& Sessions() { return *oNetwork.GetQBINConnectionManager(); }
  // Makes the peer the client's server; true once the peer has the client's first SessionGetList.
  bool ServeFrom(QBINPeer& oServer) {
    Sessions().SetHost("127.0.0.1", oServer.Listen());
    QBINFrame oFrame;
    return oServer.Accept() && oServer.ReadSystem(MB::kCommandSessionGetList, oFrame);
  }
  // Runs frames while the peer waits for a frame, so that the client answers what it is sent.
  bool ReadSystem(QBINPeer& oPeer, unsigned int iCode, QBINFrame& oFrame) {
    std::atomic<bool> bDone{false};
    bool bFound = false;
    std::thread oReader([&] {
      bFound = oPeer.ReadSystem(iCode, oFrame);
      bDone = true;
    });
    FramesUntil(oNetwork, [&] { return bDone.load(); });
    oReader.join();
    return bFound;
  }

  TestClockInstaller oClock;
  GameManager oGame;
  NetworkManager oNetwork;
};

TEST_F(QBINSessionTest, AClientTakesItsIdJoinsPingsAndRejoinsAfterAFailure) {
  QBINPeer oServer;
  std::uint16_t const iPort = oServer.Listen();
  ASSERT_NE(iPort, 0);
  unsigned int const iServerKey = EngineCore::Crc32::Compute("server");
  NetworkInfos& oInfos = *oNetwork.GetNetworkInfo();
  NetworkInfos::GetOrAdd(oInfos.oServers, iServerKey);
  oInfos.iCurrentServerID = iServerKey;

  Sessions().SetHost("127.0.0.1", iPort);
  ASSERT_TRUE(oServer.Accept());
  QBINFrame oFrame;
  ASSERT_TRUE(oServer.ReadSystem(MB::kCommandSessionGetList, oFrame));
  EXPECT_EQ(oFrame.sPayload, QBINUInt32(oGame.GetApplicationID()));
  EXPECT_EQ(oFrame.iSender, 0u);

  // The server's list with the client's new id.
  oServer.Send(QBINBytes('S', 0, MB::kCommandSessionGetList,
                         QBINUInt32(1) + QBINString("Default") + QBINUInt32(2) + "U" + QBINUInt32(42)));
  ASSERT_TRUE(FramesUntil(oNetwork, [&] { return oGame.GetLocalUserID() == 42; }));
  EXPECT_EQ(Sessions().GetLocalBufferRequest()->GetGameUserOwner(), 42u);
  EXPECT_EQ(oInfos.iCurrentServerState, NetworkInfos::kStateConnected);
  ASSERT_NE(oInfos.oServers.Get(iServerKey)->oSessions.Get(EngineCore::Crc32::Compute("Default")), nullptr);

  Sessions().GetLocalBufferRequest()->SendSystemMessage(MB::kCommandSceneJoin);
  ASSERT_TRUE(oServer.ReadSystem(MB::kCommandSceneJoin, oFrame));
  EXPECT_EQ(oFrame.iSender, 42u);
  EXPECT_EQ(oFrame.sPayload, QBINUInt32(0));

  // 20 s of silence bring one ping.
  gNow = gNow + 20.5;
  ASSERT_TRUE(oServer.ReadSystem(MB::kCommandServerPing, oFrame));
  EXPECT_EQ(oFrame.iSender, 42u);
  EXPECT_FALSE(oServer.Read(oFrame, 200));

  // Pongs measured at 0.1 s and then 0.3 s after their pings.
  gNow = gNow + 0.1;
  oServer.Send(QBINBytes('S', 0, MB::kCommandServerPong, ""));
  ServerInfos* pServer = oInfos.oServers.Get(iServerKey);
  ASSERT_TRUE(FramesUntil(oNetwork, [&] { return pServer->fAveragePingDelay > 0.0f; }));
  EXPECT_NEAR(pServer->fPingDelay, 0.1f, 1e-4);
  EXPECT_NEAR(pServer->fAveragePingDelay, 0.05f, 1e-4);
  Sessions().GetLocalBufferRequest()->SendSystemMessage(MB::kCommandServerPing);
  ASSERT_TRUE(oServer.ReadSystem(MB::kCommandServerPing, oFrame));
  gNow = gNow + 0.3;
  oServer.Send(QBINBytes('S', 0, MB::kCommandServerPong, ""));
  ASSERT_TRUE(FramesUntil(oNetwork, [&] { return pServer->fAveragePingDelay > 0.06f; }));
  EXPECT_NEAR(pServer->fAveragePingDelay, 0.175f, 1e-4);

  // The server goes away: the next send fails, and 5 s later the client reconnects and rejoins.
  oServer.Reset();
  Sessions().GetLocalBufferRequest()->SendSystemMessage(MB::kCommandSceneJoin);
  ASSERT_TRUE(FramesUntil(oNetwork, [&] { return Sessions().GetLocalBufferRequest()->GetFailureCount() > 0; }));
  EXPECT_FALSE(oServer.Accept(300));
  gNow = gNow + 5.5;
  ASSERT_TRUE(oServer.Accept());
  ASSERT_TRUE(oServer.ReadSystem(MB::kCommandSessionGetList, oFrame));
  EXPECT_EQ(oFrame.iSender, 42u);
  ASSERT_TRUE(oServer.ReadSystem(MB::kCommandSceneJoin, oFrame));
  EXPECT_EQ(oFrame.iSender, 42u);
  EXPECT_TRUE(FramesUntil(oNetwork, [&] { return Sessions().GetLocalBufferRequest()->GetFailureCount() == 0; }));
}

TEST_F(QBINSessionTest, AClientWhoseServerIsGoneEndsItsThreadAndLeavesTheServer) {
  QBINPeer oServer;
  NetworkInfos& oInfos = *oNetwork.GetNetworkInfo();
  oInfos.iCurrentServerID = 77;
  oInfos.iCurrentServerState = NetworkInfos::kStateConnected;
  ASSERT_TRUE(ServeFrom(oServer));
  oServer.Reset();
  oServer.StopListening();
  Sessions().GetLocalBufferRequest()->SendSystemMessage(MB::kCommandSceneJoin);
  ASSERT_TRUE(FramesUntil(oNetwork, [&] { return Sessions().GetLocalBufferRequest()->GetFailureCount() > 0; }));
  EXPECT_TRUE(Sessions().IsRunning());
  gNow = gNow + 5.5;
  EXPECT_TRUE(FramesUntil(oNetwork, [&] { return !Sessions().IsRunning(); }));
  EXPECT_TRUE(Sessions().GetLocalBufferRequest()->IsDead());
  // The thread leaves the network record to the frame after its end.
  oNetwork.RunOneFrame();
  EXPECT_EQ(oInfos.iCurrentServerID, 0u);
  EXPECT_EQ(oInfos.iCurrentServerState, NetworkInfos::kStateNone);
}

TEST_F(QBINSessionTest, LeavingTheServerTellsItEvenWithNothingElseToSend) {
  QBINPeer oServer;
  ASSERT_TRUE(ServeFrom(oServer));
  Sessions().SetHost(EngineCore::String(), QBINRequest::kNoPort);
  QBINFrame oFrame;
  ASSERT_TRUE(oServer.ReadSystem(MB::kCommandSessionLeave, oFrame));
  EXPECT_EQ(oFrame.sPayload, "");
  EXPECT_TRUE(FramesUntil(oNetwork, [&] { return !Sessions().IsRunning(); }));
}

// The game manager's reset, which a game switch makes, ends the session connections of the game that
// ends: the host's listener and its users, and a client's connection to its server.
TEST_F(QBINSessionTest, AGameSwitchLeavesNoListenerUserOrServerConnection) {
  std::uint16_t const iPort = FreePort();
  Sessions().CreateHost(iPort);
  ASSERT_TRUE(Sessions().IsHosting());
  QBINPeer oUser;
  ASSERT_TRUE(oUser.Connect(iPort));
  ASSERT_TRUE(FramesUntil(oNetwork, [&] { return Sessions().GetConnectionCount() == 3; }));
  oGame.Reset(true);
  EXPECT_FALSE(Sessions().IsHosting());
  EXPECT_EQ(Sessions().GetListener(), nullptr);
  EXPECT_EQ(Sessions().GetConnectionCount(), 2u) << "only the new game's local requests";
  EXPECT_TRUE(FramesUntil(oNetwork, [&] { return oUser.IsClosedByFarSide(); }));
  QBINPeer oLate;
  EXPECT_FALSE(oLate.Connect(iPort)) << "nobody listens any more";

  QBINPeer oServer;
  ASSERT_TRUE(ServeFrom(oServer));
  oGame.Reset(true);
  QBINFrame oFrame;
  EXPECT_TRUE(oServer.ReadSystem(MB::kCommandSessionLeave, oFrame));
  EXPECT_TRUE(FramesUntil(oNetwork, [&] { return oServer.IsClosedByFarSide(); }));
  EXPECT_FALSE(Sessions().GetLocalBufferRequest()->Connected());
}

TEST_F(QBINSessionTest, AHostRelaysRestampsAndTrustsOnlyEachConnectionsOwner) {
  std::uint16_t const iPort = FreePort();
  Sessions().CreateHost(iPort);
  ASSERT_TRUE(Sessions().IsHosting());
  EXPECT_EQ(oNetwork.GetNetworkInfo()->iCurrentSessionID, EngineCore::Crc32::Compute("Default"));
  EXPECT_FALSE(Sessions().GetLocalBufferRequest()->IsDistant());
  EXPECT_EQ(Sessions().GetBufferRequestForUser(0), nullptr);

  QBINPeer oA, oB;
  unsigned int aID[2] = {0, 0};
  QBINPeer* aPeers[2] = {&oA, &oB};
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(aPeers[i]->Connect(iPort));
    aPeers[i]->Send(QBINBytes('S', 0, MB::kCommandSessionGetList, QBINUInt32(oGame.GetApplicationID())));
    QBINFrame oList;
    ASSERT_TRUE(ReadSystem(*aPeers[i], MB::kCommandSessionGetList, oList));
    ASSERT_EQ(oList.sPayload.size(), 25u);
    EXPECT_EQ(oList.sPayload[20], 'U');
    std::memcpy(&aID[i], &oList.sPayload[21], 4);
    EXPECT_EQ(oList.iSender, aID[i]);
  }
  EXPECT_EQ(aID[0], 6u);
  EXPECT_EQ(aID[1], 7u);
  ASSERT_NE(Sessions().GetBufferRequestForUser(7), nullptr);

  // Both enter scene 5; each learns of the other's move.
  QBINFrame oFrame;
  // Each user also hears its own move: wait for the other's.
  auto ReadSceneJoinOf = [&](QBINPeer& oPeer, unsigned int iSender) {
    while (ReadSystem(oPeer, MB::kCommandSceneJoin, oFrame))
      if (oFrame.iSender == iSender) return true;
    return false;
  };
  oA.Send(QBINBytes('S', aID[0], MB::kCommandSceneJoin, QBINUInt32(5)));
  ASSERT_TRUE(ReadSceneJoinOf(oB, 6));
  EXPECT_EQ(oFrame.sPayload, QBINUInt32(5));
  oB.Send(QBINBytes('S', aID[1], MB::kCommandSceneJoin, QBINUInt32(5)));
  ASSERT_TRUE(ReadSceneJoinOf(oA, 7));
  EXPECT_EQ(oGame.GetGameUserSceneID(7), 5u);

  // 'M' from A to B arrives unchanged.
  std::string const sMessage = QBINBytes('M', 6, 7, QBINRecord(17, 7, "abc"));
  oA.Send(sMessage);
  ASSERT_TRUE(oB.ReadKind('M', oFrame));
  EXPECT_EQ(oFrame.sBytes, sMessage);

  // A burst arrives in order, each frame re-stamped, without the one whose record does not fit; a
  // broadcast in the middle stays in its place.
  oA.Send(QBINBytes('M', 999, 7, QBINRecord(17, 7, "1")) + QBINBytes('M', 6, 7, std::string("\x09\x00\x11", 3)) +
          QBINBytes('M', 6, 7, QBINRecord(17, 7, "2")) + QBINBytes('B', 6, 5, QBINRecord(34, 5, "3")) +
          QBINBytes('M', 6, 7, QBINRecord(17, 7, "4")));
  for (char const* pRest : {"1", "2", "3", "4"}) {
    ASSERT_TRUE(oB.Read(oFrame));
    EXPECT_EQ(oFrame.iKind, *pRest == '3' ? 'B' : 'M');
    EXPECT_EQ(oFrame.iSender, 6u);
    EXPECT_EQ(oFrame.sPayload.back(), *pRest);
  }

  // 'B' with a forged sender reaches the scene's users with the sender and target re-stamped; a
  // 'B' too short to hold a record goes nowhere.
  oA.Send(QBINBytes('B', 999, 5, std::string("\x01\x00\x22", 3)));
  oA.Send(QBINBytes('B', 999, 5, QBINRecord(34, 5, "xy")));
  ASSERT_TRUE(oB.ReadKind('B', oFrame));
  EXPECT_EQ(oFrame.iSender, 6u);
  EXPECT_EQ(oFrame.iTarget, 7u);
  EXPECT_EQ(oFrame.sPayload, QBINRecord(34, 5, "xy"));

  // A SessionLeave forged by A for B is ignored: B stays, nobody hears of it.
  oA.Send(QBINBytes('S', 7, MB::kCommandSessionLeave, ""));
  oA.Send(QBINBytes('S', 6, MB::kCommandServerPing, ""));
  ASSERT_TRUE(ReadSystem(oA, MB::kCommandServerPong, oFrame));
  EXPECT_NE(oGame.GetGameUser(7), nullptr);
  EXPECT_FALSE(oB.ReadSystem(MB::kCommandSessionLeave, oFrame, 200));

  // A goes away; sends to it fail, and the third failure without a frame drops it and tells B.
  oA.Reset();
  for (int iRound = 0; iRound < 4; ++iRound) {
    oB.Send(QBINBytes('S', 7, MB::kCommandSceneJoin, QBINUInt32(5)));
    auto oEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    FramesUntil(oNetwork, [&] { return std::chrono::steady_clock::now() > oEnd; });
    gNow = gNow + 5.5;
  }
  ASSERT_TRUE(ReadSystem(oB, MB::kCommandSessionLeave, oFrame));
  EXPECT_EQ(oFrame.iSender, 6u);
  EXPECT_EQ(Sessions().GetBufferRequestForUser(6), nullptr);

  // Ending the host role leaves both local requests distant, the stream one additional.
  Sessions().CreateHost(QBINRequest::kNoPort);
  EXPECT_FALSE(Sessions().IsHosting());
  EXPECT_TRUE(Sessions().GetLocalBufferRequest()->IsDistant());
  EXPECT_TRUE(Sessions().GetLocalStreamRequest()->IsDistant());
  EXPECT_TRUE(Sessions().GetLocalStreamRequest()->IsAdditionnalConnection());
  EXPECT_EQ(Sessions().GetBufferRequestForUser(7), Sessions().GetLocalBufferRequest());
  EXPECT_EQ(oNetwork.GetNetworkInfo()->iCurrentSessionID, 0u);
}

}  // namespace
}  // namespace Veldra::ClientCore
