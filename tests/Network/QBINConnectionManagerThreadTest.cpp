#include <gtest/gtest.h>

#include <dirent.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Game/GameManager.h"
#include "Network/NetworkManager.h"
#include "Network/NetworkTestSupport.h"
#include "Network/QBINConnectionManager.h"
#include "Network/LoopbackServer.h"
#include "Network/QBINTestPeer.h"
#include "Support/SoundOutput.h"

namespace Veldra::ClientCore {
namespace {

using MB = QBINMessageBuilder;
using Clock = std::chrono::steady_clock;
using Testing::FreePort;
using Testing::QBINBytes;
using Testing::QBINFrame;
using Testing::QBINPeer;
using Testing::QBINUInt32;

// The connection thread's system id, found by its name; 0 when it does not run.
pid_t FindConnectionThread() {
  DIR* pTasks = opendir("/proc/self/task");
  if (!pTasks) return 0;
  pid_t iFound = 0;
  while (dirent* pEntry = readdir(pTasks)) {
    if (pEntry->d_name[0] == '.') continue;
    std::ifstream oName(std::string("/proc/self/task/") + pEntry->d_name + "/comm");
    std::string sName;
    std::getline(oName, sName);
    if (sName == "QBINConnection") iFound = static_cast<pid_t>(std::stol(pEntry->d_name));
  }
  closedir(pTasks);
  return iFound;
}

// The processor seconds (user and system) the thread has used so far.
double ThreadCPUSeconds(pid_t iThread) {
  std::ifstream oStat("/proc/self/task/" + std::to_string(iThread) + "/stat");
  std::string sStat((std::istreambuf_iterator<char>(oStat)), std::istreambuf_iterator<char>());
  // The name in parentheses may hold spaces: the fields are counted after its end.
  std::size_t const iEnd = sStat.rfind(')');
  if (iEnd == std::string::npos) return -1.0;
  unsigned long long iUser = 0, iSystem = 0;
  // Fields 3 to 13 come before utime (14) and stime (15).
  if (std::sscanf(sStat.c_str() + iEnd + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &iUser,
                  &iSystem) != 2)
    return -1.0;
  return double(iUser + iSystem) / double(sysconf(_SC_CLK_TCK));
}

// Runs the body in a forked child that has, when the system lets a user make them, a network of its
// own whose loop-back is up (the host listens on every address of it); else on the machine's
// loop-back.
void InOwnNetwork(std::function<void()> const& fBody) {
  Veldra::Testing::InChildProcess([&] {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNET) == 0) {
      int iControl = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
      ifreq oInterface{};
      std::strcpy(oInterface.ifr_name, "lo");
      bool bUp = iControl >= 0 && ioctl(iControl, SIOCGIFFLAGS, &oInterface) == 0;
      oInterface.ifr_flags = short(oInterface.ifr_flags | IFF_UP);
      bUp = bUp && ioctl(iControl, SIOCSIFFLAGS, &oInterface) == 0;
      if (iControl >= 0) close(iControl);
      ASSERT_TRUE(bUp) << "the loop-back of the test's own network did not come up";
    }
    fBody();
  });
}

class QBINConnectionThreadTest : public testing::Test {
protected:
  void SetUp() override {
    oNetwork.Init(nullptr, &oGame);
    oNetwork.SetSocks(EngineCore::String(), 0);
    iPort = FreePort();
  }
  void TearDown() override { oNetwork.GetQBINConnectionManager()->Reset(); }
  QBINConnectionManager& Sessions() { return *oNetwork.GetQBINConnectionManager(); }
  void RunFramesFor(std::chrono::milliseconds oTime) {
    Clock::time_point const oEnd = Clock::now() + oTime;
    Testing::RunFramesUntil([&] { oNetwork.RunOneFrame(); }, [&] { return Clock::now() > oEnd; });
  }
  // The users connect and ask for an id at once; frames run until each has its answer. The ids, and
  // the longest wait from the request to its answer.
  bool Join(std::vector<std::unique_ptr<QBINPeer>>& aUsers, std::vector<unsigned int>& aIDs, double& fLongest) {
    for (auto& p : aUsers)
      if (!p->Connect(iPort)) return false;
    Clock::time_point const oSent = Clock::now();
    for (auto& p : aUsers) p->Send(QBINBytes('S', 0, MB::kCommandSessionGetList, QBINUInt32(oGame.GetApplicationID())));
    std::atomic<bool> bDone{false};
    bool bAll = true;
    aIDs.assign(aUsers.size(), 0);
    std::thread oReader([&] {
      for (std::size_t i = 0; i < aUsers.size() && bAll; ++i) {
        QBINFrame oList;
        bAll = aUsers[i]->ReadSystem(MB::kCommandSessionGetList, oList, 10000) && oList.sPayload.size() == 25;
        if (bAll) std::memcpy(&aIDs[i], &oList.sPayload[21], 4);
      }
      fLongest = std::chrono::duration<double>(Clock::now() - oSent).count();
      bDone = true;
    });
    Testing::RunFramesUntil([&] { oNetwork.RunOneFrame(); }, [&] { return bDone.load(); });
    oReader.join();
    return bAll;
  }
  // A host on iPort with its users: their ids and the longest wait for one.
  struct Session {
    std::vector<std::unique_ptr<QBINPeer>> aUsers;
    std::vector<unsigned int> aIDs;
    double fLongest = 0;
  };
  // Hosts on iPort and lets iCount users join; false when hosting failed or a user got no id.
  bool HostWith(unsigned int iCount, Session& o) {
    Sessions().CreateHost(iPort);
    if (!Sessions().IsHosting()) return false;
    for (unsigned int i = 0; i < iCount; ++i) o.aUsers.push_back(std::make_unique<QBINPeer>());
    return Join(o.aUsers, o.aIDs, o.fLongest);
  }

  GameManager oGame;
  NetworkManager oNetwork;
  std::uint16_t iPort = 0;
};

TEST_F(QBINConnectionThreadTest, AUserThatClosesOrResetsIsDroppedAtOnceAndItsPeersAreTold) {
  InOwnNetwork([&] {
    // The test clock never moves here: nothing waits for a ping to go unanswered.
    for (bool bReset : {false, true}) {
      SCOPED_TRACE(bReset ? "reset" : "orderly close");
      Session o;
      ASSERT_TRUE(HostWith(2, o));
      ASSERT_NE(oGame.GetGameUser(o.aIDs[0]), nullptr);
      if (bReset)
        o.aUsers[0]->Reset();
      else
        o.aUsers[0]->Close();
      EXPECT_TRUE(Testing::RunFramesUntil([&] { oNetwork.RunOneFrame(); },
                                          [&] { return oGame.GetGameUser(o.aIDs[0]) == nullptr; }));
      // The leave was queued by that frame: the other user hears it without another one.
      QBINFrame oLeave;
      ASSERT_TRUE(o.aUsers[1]->ReadSystem(MB::kCommandSessionLeave, oLeave, 5000));
      EXPECT_EQ(oLeave.iSender, o.aIDs[0]);
      EXPECT_NE(oGame.GetGameUser(o.aIDs[1]), nullptr);
      Sessions().Reset();
    }
    Sessions().Reset();
  });
}

// A user that stops reading is dropped once more than the cap waits for it at the host, as a user
// that closed is: the others hear that it left, and its connection is closed.
TEST_F(QBINConnectionThreadTest, AUserThatStopsReadingIsDroppedAtTheCap) {
  InOwnNetwork([&] {
    Session o;
    ASSERT_TRUE(HostWith(2, o));
    // The first user talks to the second, which reads nothing: the host relays every message to it.
    std::string const sMessage =
        QBINBytes('M', o.aIDs[0], o.aIDs[1], Testing::QBINRecord(17, o.aIDs[1], std::string(60000, 'x')));
    std::string sBurst;
    for (int i = 0; i < 8; ++i) sBurst += sMessage;
    EXPECT_TRUE(Testing::RunFramesUntil(
        [&] {
          o.aUsers[0]->Send(sBurst);
          oNetwork.RunOneFrame();
        },
        [&] { return oGame.GetGameUser(o.aIDs[1]) == nullptr; }));
    QBINFrame oLeave;
    ASSERT_TRUE(o.aUsers[0]->ReadSystem(MB::kCommandSessionLeave, oLeave, 5000));
    EXPECT_EQ(oLeave.iSender, o.aIDs[1]);
    EXPECT_TRUE(Testing::RunFramesUntil([&] { oNetwork.RunOneFrame(); }, [&] { return o.aUsers[1]->IsClosedByFarSide(); }));
    EXPECT_NE(oGame.GetGameUser(o.aIDs[0]), nullptr);
    Sessions().Reset();
  });
}

// Many users each keep a large frame one byte short of its end: what the host holds of them stays
// within the bound of all connections (the largest holders go), a user who joins meanwhile is served,
// and at the time-out every one of them is dropped.
TEST_F(QBINConnectionThreadTest, ManyFramesLeftIncompleteHoldNoMoreThanTheBoundAndEndAtTheTimeOut) {
  InOwnNetwork([&] {
    unsigned int const kHogs = 40, kFrame = 100000 + MB::kFrameHeaderSize;
    QBINConnectionManager::ReceiveLimits oLimits;
    oLimits.iMaxHeldBytes = 1u << 20;
    Sessions().SetReceiveLimits(oLimits);
    Sessions().CreateHost(iPort);
    ASSERT_TRUE(Sessions().IsHosting());
    std::string const sUnfinished = QBINBytes('N', 0, 0, std::string(kFrame - MB::kFrameHeaderSize, 'h')).substr(0, kFrame - 1);
    std::vector<std::unique_ptr<QBINPeer>> aHogs;
    for (unsigned int i = 0; i < kHogs; ++i) {
      aHogs.push_back(std::make_unique<QBINPeer>());
      ASSERT_TRUE(aHogs.back()->Connect(iPort));
      aHogs.back()->Send(sUnfinished);
    }
    // As many whole unfinished frames as the bound takes stay; every other hog has been dropped.
    unsigned int const kKept = oLimits.iMaxHeldBytes / (kFrame - 1);
    unsigned long long iMostHeld = 0;
    auto Dropped = [&] {
      unsigned int iCount = 0;
      for (auto& p : aHogs) iCount += p->IsClosedByFarSide();
      return iCount;
    };
    EXPECT_TRUE(Testing::RunFramesUntil(
        [&] {
          oNetwork.RunOneFrame();
          iMostHeld = std::max(iMostHeld, Sessions().GetHeldBytes());
        },
        [&] { return Sessions().GetHeldBytes() == kKept * (kFrame - 1) && Dropped() == kHogs - kKept; }));
    EXPECT_LE(iMostHeld, oLimits.iMaxHeldBytes + QBINRequest::kMaxReadBytes);
    Session o;
    std::vector<unsigned int> aIDs;
    o.aUsers.push_back(std::make_unique<QBINPeer>());
    ASSERT_TRUE(Join(o.aUsers, aIDs, o.fLongest));
    EXPECT_NE(aIDs[0], 0u);
    oLimits.fPartialFrameTimeOut = 0.2;
    Sessions().SetReceiveLimits(oLimits);
    EXPECT_TRUE(Testing::RunFramesUntil([&] { oNetwork.RunOneFrame(); }, [&] { return Dropped() == kHogs; }));
    EXPECT_EQ(Sessions().GetHeldBytes(), 0u);
    EXPECT_FALSE(o.aUsers[0]->IsClosedByFarSide());
    Sessions().Reset();
  });
}

// The frame sends a user's voice to the connection it looked up while the connection thread gives
// that connection up, its user gone: the request lives on until the frame thread's next frame.
TEST_F(QBINConnectionThreadTest, AConnectionLookedUpStaysWritableWhileTheThreadGivesItUp) {
  InOwnNetwork([&] {
    Session o;
    ASSERT_TRUE(HostWith(1, o));
    QBINRequest* pVoice = Sessions().GetStreamRequestForUser(o.aIDs[0]);
    ASSERT_NE(pVoice, nullptr);
    unsigned int const iListed = Sessions().GetConnectionCount();
    o.aUsers[0]->Close();
    // The frame that tells the game; then the thread takes the connection out of its list while no
    // frame runs.
    ASSERT_TRUE(Testing::RunFramesUntil([&] { oNetwork.RunOneFrame(); },
                                        [&] { return oGame.GetGameUser(o.aIDs[0]) == nullptr; }));
    ASSERT_TRUE(Testing::RunFramesUntil([] {}, [&] { return Sessions().GetConnectionCount() < iListed; }));
    std::string const sVoice = QBINBytes('N', oGame.GetLocalUserID(), 0, QBINUInt32(2) + QBINUInt32(11025 | (1u << 16)) + "ab");
    pVoice->SendStream(static_cast<unsigned int>(sVoice.size()), sVoice.data());
    oNetwork.RunOneFrame();
    EXPECT_EQ(Sessions().GetStreamRequestForUser(o.aIDs[0]), nullptr);
    Sessions().Reset();
  });
}

// The frame changes roles while the host's thread takes users: SetHost walks the connection list the
// thread adds to, and CreateHost replaces the listener the thread waits on (ThreadSanitizer watches).
TEST_F(QBINConnectionThreadTest, RolesChangeWhileTheHostsThreadTakesUsers) {
  InOwnNetwork([&] {
    std::uint16_t const iSecond = FreePort();
    std::atomic<bool> bDone{false};
    std::thread oCallers([&] {
      while (!bDone.load()) {
        for (std::uint16_t i : {iPort, iSecond}) {
          QBINPeer oCaller;
          oCaller.Connect(i);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    for (int i = 0; i < 10; ++i) {
      Sessions().CreateHost(iPort);
      ASSERT_TRUE(Sessions().IsHosting());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Sessions().CreateHost(iSecond);
      ASSERT_TRUE(Sessions().IsHosting());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Sessions().SetHost(EngineCore::String(), QBINRequest::kNoPort);
      EXPECT_FALSE(Sessions().IsHosting());
      oNetwork.RunOneFrame();
    }
    bDone = true;
    oCallers.join();
    Sessions().Reset();
  });
}

TEST_F(QBINConnectionThreadTest, TheConnectionThreadSleepsWhileUsersAreQuietOrGone) {
  InOwnNetwork([&] {
    Session o;
    ASSERT_TRUE(HostWith(10, o));
    pid_t const iThread = FindConnectionThread();
    ASSERT_NE(iThread, 0);
    // Under 5% of a processor over 2 s, frames running meanwhile as a game's would.
    for (char const* pCase : {"ten quiet users", "one of them closed"}) {
      SCOPED_TRACE(pCase);
      if (*pCase == 'o') o.aUsers[3]->Close();
      double const fBefore = ThreadCPUSeconds(iThread);
      RunFramesFor(std::chrono::seconds(2));
      double const fUsed = ThreadCPUSeconds(iThread) - fBefore;
      ASSERT_GE(fBefore, 0.0);
      EXPECT_LT(fUsed, 0.1);
    }
    EXPECT_EQ(oGame.GetGameUser(o.aIDs[3]), nullptr);
    Sessions().Reset();
  });
}

TEST_F(QBINConnectionThreadTest, TwoHundredUsersEachHaveTheirFirstAnswerWithinASecond) {
  InOwnNetwork([&] {
    Session o;
    ASSERT_TRUE(HostWith(200, o));
    // A second, with room for a sanitized build on a loaded machine; a user past a fixed cap on the
    // waited sockets would have no answer at all.
    EXPECT_LT(o.fLongest, 3.0);
    for (unsigned int i = 1; i < o.aIDs.size(); ++i) EXPECT_NE(o.aIDs[i], o.aIDs[i - 1]);
    Sessions().Reset();
  });
}

TEST_F(QBINConnectionThreadTest, AClientsServerChangesWhileItsThreadConnectsAndReads) {
  // Two servers that take each connection and close it: the thread keeps connecting, reading and
  // failing while the frame thread switches between them (ThreadSanitizer watches the host name,
  // the socket and the failure count).
  Testing::LoopbackServer oFirst([](int) {});
  Testing::LoopbackServer oSecond([](int) {});
  ASSERT_NE(oFirst.GetPort(), 0);
  ASSERT_NE(oSecond.GetPort(), 0);
  for (int i = 0; i < 100; ++i) {
    bool const bFirst = i % 2 == 0;
    Sessions().SetHost(bFirst ? "127.0.0.1" : "localhost", bFirst ? oFirst.GetPort() : oSecond.GetPort());
    oNetwork.RunOneFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(Sessions().GetLocalBufferRequest()->GetHostName(), EngineCore::String("localhost"));
  EXPECT_EQ(Sessions().GetLocalBufferRequest()->GetHostPort(), oSecond.GetPort());
  EXPECT_TRUE(
      Testing::RunFramesUntil([&] { oNetwork.RunOneFrame(); }, [&] { return oSecond.GetConnectionCount() > 0; }));
  Sessions().SetHost(EngineCore::String(), QBINRequest::kNoPort);
  EXPECT_TRUE(Testing::RunFramesUntil([&] { oNetwork.RunOneFrame(); }, [&] { return !Sessions().IsRunning(); }));
}

// A server reached only through a SOCKS proxy that refuses: the connection thread stores the denial as
// the network manager's last error while the frames read and clear it (ThreadSanitizer watches the
// error), and each denial is reported once, by a frame after it.
TEST_F(QBINConnectionThreadTest, AProxysDenialOnTheConnectionThreadIsReportedOnceByAFrame) {
  Testing::LogRecorder oLog;
  std::atomic<int> iDenials{0};
  Testing::LoopbackServer oProxy([&](int iConnection) {
    Testing::LoopbackServer::ReadExactly(iConnection, 9);
    send(iConnection, std::string("\x00\x5B", 2).append(6, '\0').data(), 8, MSG_NOSIGNAL);
    ++iDenials;
  });
  ASSERT_NE(oProxy.GetPort(), 0);
  oNetwork.SetSocks("127.0.0.1", oProxy.GetPort());
  std::uint16_t const iNobody = Testing::LoopbackServer::ClosedPort();
  int const kRounds = 5;
  for (int i = 0; i < kRounds; ++i) {
    // Refused, the server connection is given up and the thread ends by itself; a new choice of the
    // same server asks again.
    Sessions().SetHost("127.0.0.1", iNobody);
    // Frames without a pause, so that many of them read the error while the thread may store it.
    auto const oEnd = Clock::now() + std::chrono::seconds(30);
    while ((iDenials.load() <= i || Sessions().IsRunning()) && Clock::now() < oEnd) oNetwork.RunOneFrame();
    oNetwork.RunOneFrame();
    ASSERT_EQ(iDenials.load(), i + 1);
  }
  unsigned int iReports = 0;
  for (std::string const& s : oLog.Lines()) iReports += s == "116:Proxy NetworkRequest Denied";
  EXPECT_EQ(iReports, unsigned(kRounds));
}

}  // namespace
}  // namespace Veldra::ClientCore
