#include "Network/QBINConnectionManager.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Game/GameManager.h"
#include "LowLevel/Core/Crc32.h"
#include "Network/NetworkManager.h"
#include "Network/NetworkTestSupport.h"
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

// The connection thread, once a pass has found nothing to wait for, says so and waits (5 s at most)
// for the test to let it go on to its decision.
std::atomic<bool> gThreadIdle{false};
std::atomic<bool> gThreadMayGoOn{false};
void HoldIdleThread(QBINConnectionManager&) {
  gThreadIdle = true;
  auto oEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!gThreadMayGoOn.load() && std::chrono::steady_clock::now() < oEnd)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// A client's thread ends when a pass finds nothing to wait for. A server named after such a pass has
// looked, and before the thread has ended, is still joined: here the thread that a game switch
// restarts is held at that point while the game names its server.
TEST_F(QBINSessionTest, AServerNamedAsTheThreadFindsNothingToDoIsJoined) {
  Sessions().CreateHost(FreePort());
  ASSERT_TRUE(Sessions().IsHosting());
  gThreadIdle = false;
  gThreadMayGoOn = false;
  Sessions().SetIdleHookForTesting(&HoldIdleThread);
  oGame.Reset(true);
  ASSERT_TRUE(FramesUntil(oNetwork, [] { return gThreadIdle.load(); }));
  QBINPeer oServer;
  Sessions().SetHost("127.0.0.1", oServer.Listen());
  gThreadMayGoOn = true;
  QBINFrame oFrame;
  EXPECT_TRUE(oServer.Accept() && oServer.ReadSystem(MB::kCommandSessionGetList, oFrame));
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

  // A goes away: its connection is dropped and B is told.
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

// A user of a host whose connection thread does not run: the host takes one end of a local socket
// pair as the user's connection, the test writes and reads the other end and moves the bytes with
// the connection's Receive and Send, as the thread would.
struct LocalUser : Testing::QBINLocalEnd {
  // Sends the bytes and receives until the connection holds them or is dropped.
  void Deliver(std::string const& s) {
    ASSERT_EQ(send(iFar, s.data(), s.size(), MSG_NOSIGNAL), static_cast<ssize_t>(s.size()));
    unsigned int const iWanted = p->GetHeldBytes() + static_cast<unsigned int>(s.size());
    for (int i = 0; i < 100 && p->Receive() && p->GetHeldBytes() < iWanted; ++i) {
    }
  }
  // What the host sent this user, in bytes.
  std::string Take() { return TakeBytes(); }
  bool IsClosedByHost() {
    char c;
    return recv(iFar, &c, 1, MSG_DONTWAIT) == 0;
  }
};

// The first bytes of a frame that would carry 60,000: a frame a peer never finishes.
std::string Unfinished(unsigned int iBytes) {
  return QBINBytes('N', 0, 0, std::string(60000, 'u')).substr(0, iBytes);
}

// The received bytes all connections hold together are bounded: at the bound nobody is dropped; one
// byte past it drops the connection holding the most (the receiving one when it is the largest),
// and a user who sends little is still served.
TEST_F(QBINSessionTest, TheConnectionsTogetherHoldNoMoreThanTheBoundAndTheLargestHolderGoes) {
  Sessions().ActAsHostForTesting();
  QBINConnectionManager::ReceiveLimits oLimits;
  oLimits.iMaxHeldBytes = 10000;
  Sessions().SetReceiveLimits(oLimits);
  Testing::LogRecorder oLog;
  LocalUser oA, oB, oC, oHonest;
  ASSERT_TRUE(oA.Open(Sessions(), 6) && oB.Open(Sessions(), 7) && oC.Open(Sessions(), 8) && oHonest.Open(Sessions(), 9));
  oA.Deliver(Unfinished(6000));
  oB.Deliver(Unfinished(4000));
  EXPECT_EQ(Sessions().GetHeldBytes(), 10000u);
  EXPECT_FALSE(oA.p->IsDead() || oB.p->IsDead());

  oB.Deliver(Unfinished(4001).substr(4000));
  EXPECT_TRUE(oA.p->IsDead());
  EXPECT_TRUE(oA.IsClosedByHost());
  EXPECT_FALSE(oB.p->IsDead());
  EXPECT_EQ(Sessions().GetHeldBytes(), 4001u);

  oC.Deliver(Unfinished(7000));
  EXPECT_TRUE(oC.p->IsDead());
  EXPECT_FALSE(oB.p->IsDead());
  EXPECT_EQ(Sessions().GetHeldBytes(), 4001u);
  unsigned int iDropLines = 0;
  for (std::string const& s : oLog.Lines()) iDropLines += s == "116:QBIN peer holds the most of what the connections received: dropped";
  EXPECT_EQ(iDropLines, 2u);

  // The honest user hears that the dropped users left, and its ping is answered while the other
  // frame waits (the first frame only turns to the receive set that holds the ping).
  oHonest.Deliver(QBINBytes('S', 9, MB::kCommandServerPing, ""));
  Sessions().RunOneFrame();
  Sessions().RunOneFrame();
  EXPECT_EQ(oHonest.Take(), QBINBytes('S', 6, MB::kCommandSessionLeave, "") + QBINBytes('S', 8, MB::kCommandSessionLeave, "") +
                                QBINBytes('S', 9, MB::kCommandServerPong, ""));
  EXPECT_FALSE(oB.p->IsDead());
}

// A dead connection (here one that stopped reading) still counts what it received until it is
// destroyed: past the bound its share is given back first, and a live user is dropped only when that
// share alone does not bring the total within the bound.
TEST_F(QBINSessionTest, ADeadConnectionsShareIsGivenBackBeforeALiveUserIsDropped) {
  QBINConnectionManager::ReceiveLimits oLimits;
  oLimits.iMaxHeldBytes = 10000;
  Sessions().SetReceiveLimits(oLimits);
  std::string const sUnread(QBINRequest::kMaxPendingBytes + 1, 'r');
  struct Row {
    char const* pCase;
    bool bDeadFirst;    // the dead connection is met before the live one, larger, in the search
    unsigned int iNew;  // what a third user then sends, over the 9000 the others hold
    bool bLiveDropped;
  };
  for (Row const& r : {Row{"the dead share alone brings it to the bound", true, 4000, false},
                       Row{"the dead share alone is one byte short", true, 4001, true},
                       Row{"the larger live share is met first", false, 4000, false}}) {
    SCOPED_TRACE(r.pCase);
    Sessions().Reset();
    Sessions().ActAsHostForTesting();
    LocalUser oDead, oLive, oNew;
    LocalUser& oFirst = r.bDeadFirst ? oDead : oLive;
    LocalUser& oSecond = r.bDeadFirst ? oLive : oDead;
    ASSERT_TRUE(oFirst.Open(Sessions(), 6) && oSecond.Open(Sessions(), 7) && oNew.Open(Sessions(), 8));
    oDead.Deliver(Unfinished(3000));
    oLive.Deliver(Unfinished(6000));
    oDead.p->SendAIMessages(static_cast<unsigned int>(sUnread.size()), sUnread.data());
    ASSERT_TRUE(oDead.p->IsDead());
    ASSERT_EQ(Sessions().GetHeldBytes(), 9000u);
    oNew.Deliver(Unfinished(r.iNew));
    EXPECT_EQ(oDead.p->GetHeldBytes(), 0u);
    EXPECT_EQ(oLive.p->IsDead(), r.bLiveDropped);
    EXPECT_FALSE(oNew.p->IsDead());
    EXPECT_EQ(Sessions().GetHeldBytes(), r.bLiveDropped ? r.iNew : 6000 + r.iNew);
  }
}

// A user's broadcast reaches the host's own user through that user's connection, counted in what it
// holds and taken in with its share (a flood of broadcasts costs the frame no more than a flood of
// messages), and the other users as a relayed frame addressed to each.
TEST_F(QBINSessionTest, ABroadcastReachesTheHostsUserThroughItsSendersConnection) {
  oGame.SetLocalUserID(3);
  Sessions().SetLocalUserID(3);
  Sessions().ActAsHostForTesting();
  LocalUser oA, oB;
  ASSERT_TRUE(oA.Open(Sessions(), 6) && oB.Open(Sessions(), 7));
  std::string const sRecord = QBINRecord(34, 0, "xy");
  oA.Deliver(QBINBytes('C', 6, 0, sRecord));
  EXPECT_EQ(oA.p->GetHeldBytes(), sRecord.size());
  Sessions().RunOneFrame();
  Sessions().RunOneFrame();
  EXPECT_EQ(Testing::BufferBytes(oA.p->GetAIInput()), QBINRecord(17, 3, "xy"));
  EXPECT_EQ(Sessions().GetLocalBufferRequest()->GetAIInput().GetDataSize(), 0u);
  EXPECT_EQ(oB.Take(), QBINBytes('C', 6, 7, sRecord));
}

// On a host, a user's message connection, its voice connection and its peer id find the user's own
// requests, never the host's loop-back for user 0; sending to many skips the excluded user, dead
// connections and the other kind of connection, and with a scene id reaches that scene's users only.
TEST_F(QBINSessionTest, AHostFindsEachUsersConnectionsAndSendsToTheChosenOnes) {
  oGame.SetLocalUserID(3);
  Sessions().SetLocalUserID(3);
  Sessions().ActAsHostForTesting();
  LocalUser oA, oB, oC, oVoiceB, oGone;
  ASSERT_TRUE(oA.Open(Sessions(), 6) && oB.Open(Sessions(), 7) && oC.Open(Sessions(), 8));
  ASSERT_TRUE(oVoiceB.Open(Sessions(), 7) && oGone.Open(Sessions(), 9));
  oVoiceB.p->SetAdditionnalConnection(true);
  oGone.p->SetDead(true);
  oGame.AddNewGameUser(6, 5);
  oGame.AddNewGameUser(7, 5);
  oGame.AddNewGameUser(8, 4);
  oGame.AddNewGameUser(9, 5);
  oB.p->SetPeerID("peer-b");
  oVoiceB.p->SetPeerID("peer-b");
  oA.p->SetPeerID("peer-a");

  EXPECT_EQ(Sessions().GetBufferRequestForUser(7), oB.p);
  EXPECT_EQ(Sessions().GetStreamRequestForUser(7), oVoiceB.p);
  EXPECT_EQ(Sessions().GetStreamRequestForUser(6), oA.p) << "a user without a voice connection: any of its own";
  EXPECT_EQ(Sessions().GetBufferRequestForUser(0), nullptr);
  EXPECT_EQ(Sessions().GetStreamRequestForUser(0), nullptr);
  EXPECT_EQ(Sessions().GetBufferRequestForUser(42), nullptr);
  EXPECT_EQ(Sessions().GetBufferRequestFromPeerID("peer-b"), oB.p);
  EXPECT_EQ(Sessions().GetStreamRequestFromPeerID("peer-b"), oVoiceB.p);
  EXPECT_EQ(Sessions().GetStreamRequestFromPeerID("peer-a"), oA.p);
  EXPECT_EQ(Sessions().GetBufferRequestFromPeerID("nobody"), nullptr);

  std::string const sRecord = QBINRecord(34, 5, "xy");
  std::string const sFrame = QBINBytes('B', 3, 5, sRecord);
  struct Case {
    int iScene;
    bool bA, bB, bC;
  };
  for (Case const& c : {Case{-1, false, true, true}, Case{5, false, true, false}, Case{4, false, false, true}}) {
    Sessions().BroadcastAIMessages(static_cast<unsigned int>(sFrame.size()), sFrame.data(), 6, c.iScene);
    EXPECT_EQ(oA.Take(), "") << c.iScene;
    EXPECT_EQ(oB.Take(), c.bB ? QBINBytes('B', 3, 7, sRecord) : "") << c.iScene;
    EXPECT_EQ(oC.Take(), c.bC ? QBINBytes('B', 3, 8, sRecord) : "") << c.iScene;
    EXPECT_EQ(oVoiceB.Take(), "") << c.iScene;
    EXPECT_EQ(oGone.Take(), "") << c.iScene;
  }

  std::string const sVoice = QBINBytes('N', 6, 0, std::string("\x02\x00\x00\x00" "ab", 6));
  Sessions().BroadcastStream(static_cast<unsigned int>(sVoice.size()), sVoice.data(), 6, -1);
  Sessions().BroadcastStream(static_cast<unsigned int>(sVoice.size()), sVoice.data(), 7, -1);
  EXPECT_EQ(oVoiceB.Take(), sVoice) << "once: the second broadcast excludes its user";
  EXPECT_EQ(oA.Take() + oB.Take() + oC.Take(), "");
}

// Each frame takes at most kMaxInputFramesPerConnection frames from one connection and
// kMaxInputFramesPerFrame from all, of every kind; the next frame begins with the connection the
// budget did not reach, and what waits is taken in the frames after.
TEST_F(QBINSessionTest, EachFrameTakesABoundedShareOfTheConnectionsInput) {
  unsigned int const kShare = QBINConnectionManager::kMaxInputFramesPerConnection;
  unsigned int const kUsers = QBINConnectionManager::kMaxInputFramesPerFrame / kShare + 1;
  struct Row {
    char const* pCase;
    std::string (*pFrame)(unsigned int iUser);
    bool bAnswered;  // each frame taken is answered with a pong
  };
  for (Row const& r :
       {Row{"pings", [](unsigned int iUser) { return QBINBytes('S', iUser, MB::kCommandServerPing, ""); }, true},
        Row{"stream frames",
            [](unsigned int iUser) {
              return QBINBytes('N', iUser, 0, QBINUInt32(2) + QBINUInt32(8000 | (1u << 16)) + "ab");
            },
            false}}) {
    SCOPED_TRACE(r.pCase);
    Sessions().Reset();
    Sessions().ActAsHostForTesting();
    unsigned int const iFrameSize = static_cast<unsigned int>(r.pFrame(0).size());
    std::vector<std::unique_ptr<LocalUser>> aUsers;
    std::vector<unsigned int> aHeld;
    for (unsigned int i = 0; i < kUsers; ++i) {
      aUsers.push_back(std::make_unique<LocalUser>());
      ASSERT_TRUE(aUsers.back()->Open(Sessions(), 11 + i));
      std::string sFrames;
      for (unsigned int k = 0; k < 2 * kShare; ++k) sFrames += r.pFrame(11 + i);
      aUsers.back()->Deliver(sFrames);
      aHeld.push_back(aUsers.back()->p->GetHeldBytes());
      ASSERT_EQ(aHeld.back(), sFrames.size());
    }
    // The frames each user had taken since the last look, by what its connection still holds; the
    // pongs it was sent say the same.
    auto Taken = [&] {
      std::vector<unsigned int> aCounts;
      for (unsigned int i = 0; i < kUsers; ++i) {
        unsigned int const iHeld = aUsers[i]->p->GetHeldBytes();
        aCounts.push_back((aHeld[i] - iHeld) / iFrameSize);
        aHeld[i] = iHeld;
        unsigned int const iPongs = static_cast<unsigned int>(aUsers[i]->Take().size() / MB::kFrameHeaderSize);
        EXPECT_EQ(iPongs, r.bAnswered ? aCounts.back() : 0u) << "user " << i;
      }
      return aCounts;
    };
    // A frame that only turns each connection to the receive set that holds its frames takes none
    // (pings wait for that turn; a stream frame is taken in the frame that turns).
    std::vector<unsigned int> const aNone(kUsers, 0);
    std::vector<unsigned int> aTaken = aNone;
    for (int i = 0; i < 2 && aTaken == aNone; ++i) {
      Sessions().RunOneFrame();
      aTaken = Taken();
    }
    std::vector<unsigned int> aExpected(kUsers, kShare);
    aExpected[kUsers - 1] = 0;
    EXPECT_EQ(aTaken, aExpected);
    Sessions().RunOneFrame();
    aExpected.assign(kUsers, kShare);
    aExpected[kUsers - 2] = 0;
    EXPECT_EQ(Taken(), aExpected);
    Sessions().RunOneFrame();
    Sessions().RunOneFrame();
    aExpected.assign(kUsers, 0);
    aExpected[kUsers - 2] = aExpected[kUsers - 1] = kShare;
    EXPECT_EQ(Taken(), aExpected);
  }
}

// A frame that stays incomplete from its first byte past the time-out drops its connection: at the
// time-out it is still waited for, a moment later it is dropped. A frame completed in time leaves
// nothing incomplete: the clock passing the time-out afterwards drops nobody.
TEST_F(QBINSessionTest, AFrameLeftIncompletePastTheTimeOutDropsItsConnection) {
  std::uint16_t const iPort = FreePort();
  Sessions().CreateHost(iPort);
  ASSERT_TRUE(Sessions().IsHosting());
  double const kTimeOut = QBINConnectionManager::ReceiveLimits().fPartialFrameTimeOut;
  std::string const sFrame = QBINBytes('N', 0, 0, std::string(60000, 'u'));
  Testing::LogRecorder oLog;
  auto DropLines = [&] {
    unsigned int iCount = 0;
    for (std::string const& s : oLog.Lines()) iCount += s == "116:QBIN peer left a frame incomplete too long: dropped";
    return iCount;
  };
  struct Row {
    char const* pCase;
    bool bCompleted;  // the rest of the frame comes 1 s before the time-out
    double fLater;    // when the clock stands at the end, from the first byte
    bool bDropped;
  };
  for (Row const& r : {Row{"incomplete at the time-out", false, kTimeOut, false},
                       Row{"incomplete a moment past it", false, kTimeOut + 0.001, true},
                       Row{"completed in time, the clock then past it", true, kTimeOut + 1.0, false}}) {
    SCOPED_TRACE(r.pCase);
    unsigned int const iDropLines = DropLines();
    auto oUser = std::make_unique<QBINPeer>();
    ASSERT_TRUE(oUser->Connect(iPort));
    double const fSent = gNow.load();
    oUser->Send(sFrame.substr(0, 5000));
    ASSERT_TRUE(FramesUntil(oNetwork, [&] { return Sessions().GetHeldBytes() == 5000; }));
    if (r.bCompleted) {
      gNow = fSent + kTimeOut - 1.0;
      oUser->Send(sFrame.substr(5000));
      // Taken in by the frames (the host refuses the stream of a user without an id): nothing is held.
      ASSERT_TRUE(FramesUntil(oNetwork, [&] { return Sessions().GetHeldBytes() == 0; }));
    }
    gNow = fSent + r.fLater;
    auto oEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    FramesUntil(oNetwork,
                [&] { return r.bDropped ? oUser->IsClosedByFarSide() : std::chrono::steady_clock::now() > oEnd; });
    EXPECT_EQ(oUser->IsClosedByFarSide(), r.bDropped);
    EXPECT_EQ(Sessions().GetHeldBytes(), r.bDropped || r.bCompleted ? 0u : 5000u);
    EXPECT_EQ(DropLines(), iDropLines + (r.bDropped ? 1u : 0u));
    // The user leaves before the next row, and what it held is given back.
    oUser.reset();
    ASSERT_TRUE(FramesUntil(oNetwork, [&] { return Sessions().GetHeldBytes() == 0; }));
  }
  // The thread, which logs, ends before the recorder does.
  Sessions().Reset();
}

}  // namespace
}  // namespace Veldra::ClientCore
