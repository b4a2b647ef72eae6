// The network manager's frame mirror acting on what scripts chose in the kernel's record: a server
// named by a script is connected to, its session list reaches the record, a chosen session is joined
// (created when the server does not list it) and left, and the empty server name leaves the server.
// The server is a QBIN peer written in the test, on 127.0.0.1.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "Game/GameManager.h"
#include "HighLevel/Scripting/Network/AIScriptAPI_Network_Operations.h"
#include "Kernel/KernelFixture.h"
#include "Kernel/KernelNetworkInfos.h"
#include "LowLevel/Core/Crc32.h"
#include "Network/NetworkManager.h"
#include "Network/QBINTestPeer.h"

namespace Veldra::ClientCore {
namespace {

using MB = QBINMessageBuilder;
using Testing::QBINBytes;
using Testing::QBINFrame;
using Testing::QBINPeer;
using Testing::QBINString;
using Testing::QBINUInt32;
namespace Scripts = EngineCore::NetworkOperations;

using NetworkManagerKernelTest = EngineCore::KernelTesting::KernelTest;

// Runs the network frame (real time, at most 5 s) until the condition holds.
bool FramesUntil(NetworkManager& oNetwork, std::function<bool()> const& oDone) {
  auto oEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!oDone()) {
    if (std::chrono::steady_clock::now() > oEnd) return false;
    oNetwork.RunOneFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST_F(NetworkManagerKernelTest, ScriptChoicesConnectJoinAndLeave) {
  ASSERT_TRUE(oKernel.Init(EngineCore::Kernel::kModePlayer));
  EngineCore::Kernel::NetworkInfos& K = *oKernel.GetNetworkInfos();
  QBINPeer oServer;
  std::uint16_t const iPort = oServer.Listen();
  ASSERT_NE(iPort, 0);
  GameManager oGame;
  NetworkManager oNetwork;
  oNetwork.Init(&oKernel, &oGame);
  oNetwork.SetSocks(EngineCore::String(), 0);
  QBINConnectionManager& oSessions = *oNetwork.GetQBINConnectionManager();

  // The script's server name is "host:port"; the next frame connects to it.
  std::string const sName = "127.0.0.1:" + std::to_string(iPort);
  unsigned int const iKey = EngineCore::Crc32::Compute(sName.c_str());
  Scripts::SetCurrentServer(sName.c_str());
  oNetwork.RunOneFrame();
  EXPECT_EQ(oNetwork.GetNetworkInfo()->iCurrentServerID, iKey);
  EXPECT_EQ(K.iCurrentServerStatus, 1u);
  ASSERT_TRUE(oServer.Accept());
  QBINFrame oFrame;
  ASSERT_TRUE(oServer.ReadSystem(MB::kCommandSessionGetList, oFrame));
  oServer.Send(QBINBytes('S', 0, MB::kCommandSessionGetList,
                         QBINUInt32(1) + QBINString("Lobby") + QBINUInt32(2) + "U" + QBINUInt32(42)));
  unsigned int const iLobby = EngineCore::Crc32::Compute("Lobby");
  ASSERT_TRUE(FramesUntil(oNetwork, [&] { return Scripts::GetSessionCount(iKey) == 1; }));
  EXPECT_EQ(Scripts::GetServerStatus(iKey), 2u);
  EXPECT_EQ(K.oServers.Get(iKey)->oSessions.Get(iLobby)->iUserCount, 2u);

  // A session the server does not list: the join creates it, and the mirror keeps it listed.
  Scripts::SetCurrentSession(iKey, "Arena");
  oNetwork.RunOneFrame();
  ASSERT_TRUE(oServer.ReadSystem(MB::kCommandSessionJoin, oFrame));
  EXPECT_EQ(oFrame.iSender, 42u);
  EXPECT_EQ(oFrame.sPayload, QBINUInt32(oGame.GetApplicationID()) + QBINString("Arena"));
  unsigned int const iArena = EngineCore::Crc32::Compute("Arena");
  EXPECT_EQ(Scripts::GetSessionCount(iKey), 2u);
  EXPECT_NE(oNetwork.GetCurrentSessionInfo(), nullptr);
  oServer.Send(QBINBytes('S', 42, MB::kCommandSessionJoin, ""));
  ASSERT_TRUE(FramesUntil(oNetwork, [&] { return Scripts::GetSessionStatus(iArena) == 2; }));
  EXPECT_EQ(std::string(Scripts::GetSessionName(iArena)), "Arena");

  // The empty session name leaves the session, the empty server name the server.
  Scripts::SetCurrentSession(iKey, "");
  oNetwork.RunOneFrame();
  ASSERT_TRUE(oServer.ReadSystem(MB::kCommandSessionLeave, oFrame));
  EXPECT_EQ(oFrame.iSender, 42u);
  Scripts::SetCurrentServer("");
  oNetwork.RunOneFrame();
  ASSERT_TRUE(oServer.ReadSystem(MB::kCommandSessionLeave, oFrame));
  EXPECT_TRUE(FramesUntil(oNetwork, [&] { return !oSessions.IsRunning(); }));
  EXPECT_EQ(K.iCurrentServerID, 0u);
  EXPECT_EQ(K.iCurrentServerStatus, 0u);
  oSessions.Reset();
}

// A host shows its own server and the session "Default" as connected in both the network information
// and the kernel's record; naming no server afterwards ends the role, the thread and both records'
// current server and session.
TEST_F(NetworkManagerKernelTest, AHostShowsItsOwnServerUntilNoServerIsNamed) {
  ASSERT_TRUE(oKernel.Init(EngineCore::Kernel::kModePlayer));
  GameManager oGame;
  NetworkManager oNetwork;
  oNetwork.Init(&oKernel, &oGame);
  oNetwork.SetSocks(EngineCore::String(), 0);
  QBINConnectionManager& oSessions = *oNetwork.GetQBINConnectionManager();
  std::uint16_t const iPort = Testing::FreePort();
  oSessions.CreateHost(iPort);
  ASSERT_TRUE(oSessions.IsHosting());
  ASSERT_NE(oSessions.GetListener(), nullptr);
  EngineCore::String sServer = oSessions.GetListener()->GetHostName();
  sServer += ":";
  sServer += std::to_string(iPort).c_str();
  unsigned int const iServerKey = EngineCore::Crc32::Compute(sServer.GetBuffer());
  unsigned int const iSessionKey = EngineCore::Crc32::Compute("Default");
  NetworkInfos& oInfos = *oNetwork.GetNetworkInfo();
  EngineCore::Kernel::NetworkInfos& oRecord = *oKernel.GetNetworkInfos();
  ServerInfos* pServer = oInfos.oServers.Get(iServerKey);
  ASSERT_NE(pServer, nullptr);
  EXPECT_STREQ(pServer->sName.GetBuffer(), sServer.GetBuffer());
  ASSERT_NE(pServer->oSessions.Get(iSessionKey), nullptr);
  EXPECT_STREQ(pServer->oSessions.Get(iSessionKey)->sName.GetBuffer(), "Default");
  EXPECT_EQ(oInfos.iCurrentServerID, iServerKey);
  EXPECT_EQ(oInfos.iCurrentSessionID, iSessionKey);
  EXPECT_EQ(oInfos.iCurrentServerState, NetworkInfos::kStateConnected);
  EXPECT_EQ(oInfos.iCurrentSessionState, NetworkInfos::kStateConnected);
  EngineCore::Kernel::ServerInfos* pEntry = oRecord.oServers.Get(iServerKey);
  ASSERT_NE(pEntry, nullptr);
  EXPECT_STREQ(pEntry->sName.GetBuffer(), sServer.GetBuffer());
  ASSERT_NE(pEntry->oSessions.Get(iSessionKey), nullptr);
  EXPECT_STREQ(pEntry->oSessions.Get(iSessionKey)->sName.GetBuffer(), "Default");
  EXPECT_EQ(oRecord.iCurrentServerID, iServerKey);
  EXPECT_EQ(oRecord.iCurrentSessionID, iSessionKey);
  EXPECT_EQ(oRecord.iCurrentServerStatus, 2u);
  EXPECT_EQ(oRecord.iCurrentSessionStatus, 2u);
  EXPECT_TRUE(oSessions.IsRunning());

  oSessions.SetHost(EngineCore::String(), QBINRequest::kNoPort);
  EXPECT_FALSE(oSessions.IsHosting());
  EXPECT_EQ(oSessions.GetListener(), nullptr);
  EXPECT_FALSE(oSessions.IsRunning());
  EXPECT_EQ(oInfos.iCurrentServerID, 0u);
  EXPECT_EQ(oInfos.iCurrentSessionID, 0u);
  EXPECT_EQ(oInfos.iCurrentServerState, NetworkInfos::kStateNone);
  EXPECT_EQ(oInfos.iCurrentSessionState, NetworkInfos::kStateNone);
  EXPECT_EQ(oRecord.iCurrentServerID, 0u);
  EXPECT_EQ(oRecord.iCurrentSessionID, 0u);
  EXPECT_EQ(oRecord.iCurrentServerStatus, 0u);
  EXPECT_EQ(oRecord.iCurrentSessionStatus, 0u);
  oSessions.Reset();
}

// Without any server to reach: a session a script chooses waits for a connected server, the script's
// environment address becomes the environment (and data) server, a stored error drops the states
// once, and the disconnect forgets the servers and the environment address on both sides.
TEST_F(NetworkManagerKernelTest, TheMirrorWaitsForAConnectedServerFollowsTheEnvironmentAndReportsErrors) {
  namespace KT = EngineCore::KernelTesting;
  ASSERT_TRUE(oKernel.Init(EngineCore::Kernel::kModePlayer));
  EngineCore::Kernel::NetworkInfos& K = *oKernel.GetNetworkInfos();
  GameManager oGame;
  NetworkManager oNetwork;
  oNetwork.Init(&oKernel, &oGame);
  NetworkInfos& I = *oNetwork.GetNetworkInfo();

  // A server being connected to (its connection is another story).
  I.iCurrentServerID = K.iCurrentServerID = 1234;
  I.iCurrentServerState = NetworkInfos::kStatePending;
  oNetwork.UpdateNetworkInfos();
  EXPECT_EQ(K.iCurrentServerStatus, 1u);
  K.iCurrentSessionID = 99;
  K.iCurrentSessionStatus = 1;
  oNetwork.UpdateNetworkInfos();
  EXPECT_EQ(I.iCurrentSessionID, 0u);
  EXPECT_EQ(I.iCurrentSessionState, NetworkInfos::kStateNone);
  EXPECT_EQ(K.iCurrentSessionStatus, 1u);
  I.iCurrentServerState = NetworkInfos::kStateConnected;
  oNetwork.UpdateNetworkInfos();
  EXPECT_EQ(I.iCurrentSessionID, 99u);
  EXPECT_EQ(I.iCurrentSessionState, NetworkInfos::kStatePending);
  EXPECT_EQ(K.iCurrentSessionStatus, 1u);

  std::string const sURL = "http://env.example/save.php";
  unsigned int const iEnvironment = EngineCore::Crc32::Compute(sURL.c_str());
  oGame.SetEnvironnementMethod(GameManager::kEnvironnementMethodXML);
  K.sEnvironmentURL = sURL.c_str();
  oNetwork.UpdateNetworkInfos();
  EXPECT_EQ(I.iEnvironmentServerID, iEnvironment);
  EXPECT_EQ(I.iDataServerID, iEnvironment);
  EXPECT_EQ(oGame.GetEnvironnementMethod(), GameManager::kEnvironnementMethodForm);
  ASSERT_NE(I.GetEnvironnmentServer(), nullptr);
  EXPECT_EQ(std::string(I.GetEnvironnmentServer()->sHost.GetBuffer()), sURL);

  oNetwork.SetLastError("Proxy NetworkRequest Denied");
  oNetwork.RunOneFrame();
  oNetwork.RunOneFrame();
  EXPECT_EQ(KT::CountOf(KT::gWarnings, "116:Proxy NetworkRequest Denied"), 1);
  EXPECT_EQ(I.iCurrentServerState, NetworkInfos::kStateNone);
  EXPECT_EQ(I.iCurrentSessionState, NetworkInfos::kStateNone);
  EXPECT_EQ(K.iCurrentServerStatus, 0u);

  NetworkManager::DisconnectCallback(&oNetwork);
  EXPECT_EQ(I.iEnvironmentServerID, 0u);
  EXPECT_EQ(I.iDataServerID, 0u);
  EXPECT_EQ(I.oHTTPServers.GetCount(), 0u);
  EXPECT_TRUE(K.sEnvironmentURL.IsEmpty());
  EXPECT_EQ(K.iCurrentServerID, 0u);
  oNetwork.GetQBINConnectionManager()->Reset();
}

}  // namespace
}  // namespace Veldra::ClientCore
