// Two engine processes on 127.0.0.1, each with its own kernel and network record: the host hosts a
// server as a script asks (network.createServer), the client chooses that server and its session as
// a script does (network.setCurrentServer, server.setCurrentSession), and a user event the client
// sends to the host's user reaches the host's model. The processes are forked from the test after
// both games are made; they tell each other the host's user and the delivery through pipes.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Game/GameManager.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Scripting/Network/AIScriptAPI_Network_Operations.h"
#include "LowLevel/Core/Crc32.h"
#include "Network/HostAndGuestGames.h"
#include "Network/NetworkManager.h"
#include "Network/QBINTestPeer.h"
#include "Support/GameFileBytes.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Veldra::ClientCore {
namespace {

namespace Scripts = EngineCore::NetworkOperations;
using EngineCore::AIRuntimeTesting::gCalls;

// One side's engine: its game manager on its game, its network manager on the process's kernel, so
// that the script operations reach it through the kernel's host operations and record.
struct Engine {
  explicit Engine(EngineCore::Game* pGame) : pGame(pGame) {
    oGame.InitGame(pGame, "");
    oNetwork.Init(EngineCore::Kernel::GetInstance(), &oGame);
    oNetwork.SetSocks(EngineCore::String(), 0);
  }
  ~Engine() {
    oNetwork.GetQBINConnectionManager()->Reset();
    oGame.InitGame(nullptr, "");
  }
  void Frame() {
    oNetwork.RunOneFrame();
    EngineCore::Kernel::GetInstance()->SetCurrentGame(pGame);
    pGame->GetMessageManager()->FlushAIMessages();
  }
  // Frames (real time, at most 10 s) until the condition holds.
  bool FramesUntil(std::function<bool()> const& oDone) {
    auto oEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!oDone()) {
      if (std::chrono::steady_clock::now() > oEnd) return false;
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  EngineCore::Game* pGame;
  GameManager oGame;
  NetworkManager oNetwork;
};

// A pipe's read end: whether a 32-bit value arrived (without blocking).
bool ReadValue(int iFile, unsigned int& iValue) {
  pollfd oPoll = {iFile, POLLIN, 0};
  return poll(&oPoll, 1, 0) == 1 && read(iFile, &iValue, sizeof iValue) == sizeof iValue;
}

void WriteValue(int iFile, unsigned int iValue) { ASSERT_EQ(write(iFile, &iValue, sizeof iValue), ssize_t(sizeof iValue)); }

// Forks a child that runs the body and ends with 0 when it recorded no failure.
pid_t Fork(std::function<void()> const& fBody) {
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t const iChild = fork();
  if (iChild != 0) return iChild;
  ::testing::TestResult const* pResult = ::testing::UnitTest::GetInstance()->current_test_info()->result();
  int const iFailedBefore = pResult->total_part_count();
  fBody();
  bool bFailed = false;
  for (int i = iFailedBefore; i < pResult->total_part_count(); ++i) bFailed |= pResult->GetTestPartResult(i).failed();
#if defined(__SANITIZE_ADDRESS__)
  if (__lsan_do_recoverable_leak_check() != 0) bFailed = true;
#endif
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(bFailed ? 1 : 0);
}

// The host plays the fixture's game, whose users may carry Hero; the client plays "Guest".
class NetworkManagerProcessesTest : public Testing::HostAndGuestGamesTest {
protected:
  void SetUp() override {
    HostAndGuestGamesTest::SetUp();
    if (HasFatalFailure()) return;
    for (EngineCore::Game* p : {pGame, pGuest}) {
      if (!p->IsRunning()) {
        ASSERT_TRUE(p->Run());
      }
    }
  }
};

TEST_F(NetworkManagerProcessesTest, AClientEnginesUserEventReachesTheHostEnginesModel) {
  std::uint16_t iPort = 0;
  {
    Testing::QBINPeer oProbe;
    iPort = oProbe.Listen();
  }
  ASSERT_NE(iPort, 0);
  int aHostUser[2], aDelivered[2];
  ASSERT_EQ(pipe(aHostUser), 0);
  ASSERT_EQ(pipe(aDelivered), 0);

  pid_t const iHost = Fork([&] {
    Engine oHost(pGame);
    Scripts::CreateServer(iPort);
    ASSERT_TRUE(oHost.oNetwork.GetQBINConnectionManager()->IsHosting());
    unsigned int const iUser = oHost.oGame.GetLocalUserID();
    WriteValue(aHostUser[1], iUser);
    // The host's user carries Hero once the game has it.
    ASSERT_TRUE(oHost.FramesUntil([&] { return pGame->GetPlayer(iUser) != nullptr; }));
    pGame->GetPlayer(iUser)->GetAIController()->AddAIInstance(pHero);
    gCalls.clear();
    EXPECT_TRUE(oHost.FramesUntil([&] { return !gCalls.empty(); }));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Hero.onHit(7,\"far\")"}));
    WriteValue(aDelivered[1], 1);
  });
  ASSERT_GT(iHost, 0);

  pid_t const iClient = Fork([&] {
    Engine oClient(pGuest);
    unsigned int iHostUser = 0;
    ASSERT_TRUE(oClient.FramesUntil([&] { return ReadValue(aHostUser[0], iHostUser); }));
    std::string const sServer = "127.0.0.1:" + std::to_string(iPort);
    unsigned int const iServer = EngineCore::Crc32::Compute(sServer.c_str());
    Scripts::SetCurrentServer(sServer.c_str());
    ASSERT_TRUE(oClient.FramesUntil([&] { return Scripts::GetServerStatus(iServer) == 2; }));
    ASSERT_NE(oClient.oGame.GetLocalUserID(), 0u);
    EXPECT_GE(Scripts::GetSessionCount(iServer), 1u);
    Scripts::SetCurrentSession(iServer, "Default");
    ASSERT_TRUE(oClient.FramesUntil([&] { return oClient.oGame.GetGameUser(iHostUser) != nullptr; }));
    EXPECT_TRUE(oClient.FramesUntil([&] { return Scripts::GetSessionStatus(EngineCore::Crc32::Compute("Default")) == 2; }));

    EngineCore::GamePlayer* pHostUser = pGuest->GetPlayer(iHostUser);
    ASSERT_NE(pHostUser, nullptr);
    EngineCore::Kernel::GetInstance()->SetCurrentGame(pGuest);
    EngineCore::MessageManager* pMessages = pGuest->GetMessageManager();
    pMessages->PushMessageArgument("onHit");
    pMessages->PushMessageArgument(7.0f);
    pMessages->PushMessageArgument("far");
    ASSERT_TRUE(pMessages->SendAIMessage(pHostUser, "Hero", EngineCore::MessageManager::kTypeUserEvent));
    unsigned int iDelivered = 0;
    EXPECT_TRUE(oClient.FramesUntil([&] { return ReadValue(aDelivered[0], iDelivered); }));
  });
  ASSERT_GT(iClient, 0);

  for (pid_t iChild : {iHost, iClient}) {
    int iStatus = 0;
    ASSERT_EQ(waitpid(iChild, &iStatus, 0), iChild);
    EXPECT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0)
        << (iChild == iHost ? "the host" : "the client") << " failed (status " << iStatus << ")";
  }
  for (int i : {aHostUser[0], aHostUser[1], aDelivered[0], aDelivered[1]}) close(i);
}

}  // namespace
}  // namespace Veldra::ClientCore
