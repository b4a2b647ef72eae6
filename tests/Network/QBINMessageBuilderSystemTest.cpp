// The session protocol's system commands as the frame thread processes them, at a host and at a
// client, fed straight to ProcessSystem.

#include <gtest/gtest.h>

#include <string>

#include "Game/GameManager.h"
#include "LowLevel/Core/CommandBuffer.h"
#include "LowLevel/Core/Crc32.h"
#include "Network/NetworkManager.h"
#include "Network/QBINConnectionManager.h"
#include "Network/QBINMessageBuilder.h"
#include "Network/QBINTestPeer.h"

namespace Veldra::ClientCore {
namespace {

using EngineCore::CommandBuffer;
using MB = QBINMessageBuilder;
using Testing::QBINBytes;
using Testing::QBINString;
using Testing::QBINUInt32;

class QBINSystemTest : public testing::Test {
protected:
  void SetUp() override {
    oNetwork.Init(nullptr, &oGame);
    oGame.SetLocalUserID(3);
  }
  void TearDown() override { oNetwork.GetQBINConnectionManager()->Reset(); }
  int Process(std::string const& sBytes) {
    CommandBuffer oInput;
    oInput.AddData(static_cast<unsigned int>(sBytes.size()), sBytes.data());
    int const iResult = MB::ProcessSystem(&oInput, &oNetwork);
    EXPECT_EQ(oInput.GetDataSize(), 0u) << "every whole frame is taken from the input";
    return iResult;
  }
  // The user's scene, -1 when the user is unknown.
  long long SceneOf(unsigned int iUser) const {
    GameUser const* pUser = oGame.GetGameUser(iUser);
    return pUser ? static_cast<long long>(pUser->iSceneID) : -1;
  }
  GameManager oGame;
  NetworkManager oNetwork;
};

// A host gives a user id only to its own application's clients, and follows each user's scene and
// leave; a frame of another kind before a command is stepped over.
TEST_F(QBINSystemTest, AHostAssignsIdsToItsApplicationAndFollowsItsUsersScenes) {
  oNetwork.GetQBINConnectionManager()->ActAsHostForTesting();
  unsigned int const iApplication = oGame.GetApplicationID();
  unsigned int const iUsers = oGame.GetGameUserCount();
  EXPECT_EQ(Process(QBINBytes('S', 0, MB::kCommandSessionGetList, QBINUInt32(iApplication + 1))), -1);
  EXPECT_EQ(oGame.GetGameUserCount(), iUsers) << "a foreign application is given no user";
  // SetLocalUserID started the ids at the local id + 5.
  EXPECT_EQ(Process(QBINBytes('N', 1, 0, "") + QBINBytes('S', 0, MB::kCommandSessionGetList, QBINUInt32(iApplication))),
            9);
  EXPECT_EQ(SceneOf(9), 0);
  EXPECT_EQ(Process(QBINBytes('S', 9, MB::kCommandSceneJoin, QBINUInt32(5))), -1);
  EXPECT_EQ(SceneOf(9), 5);
  EXPECT_EQ(Process(QBINBytes('S', 9, MB::kCommandSceneLeave, "")), -1);
  EXPECT_EQ(SceneOf(9), 0);
  // An unknown user that leaves its scene is added with scene 0.
  EXPECT_EQ(Process(QBINBytes('S', 11, MB::kCommandSceneLeave, "")), -1);
  EXPECT_EQ(SceneOf(11), 0);
  EXPECT_EQ(Process(QBINBytes('S', 9, MB::kCommandSessionLeave, "")), -1);
  EXPECT_EQ(SceneOf(9), -1);
  // A user that already has an id keeps it.
  EXPECT_EQ(Process(QBINBytes('S', 11, MB::kCommandSessionGetList, QBINUInt32(iApplication))), 11);
}

// A client reads the session list into its current server, takes the id of the 'U' block as its own,
// and a list of no more than its count only empties the table; it follows the other users, and its own
// join, leave and refusal move the session and server states.
TEST_F(QBINSystemTest, AClientTakesItsIdFromTheListAndFollowsTheSessionsUsersAndItsOwnState) {
  NetworkInfos* pInfos = oNetwork.GetNetworkInfo();
  unsigned int const iServer = EngineCore::Crc32::Compute("srv");
  ServerInfos* pServer = NetworkInfos::GetOrAdd(pInfos->oServers, iServer);
  ASSERT_NE(pServer, nullptr);
  SessionInfos oOld;
  oOld.sName = "Old";
  pServer->oSessions.Add(EngineCore::Crc32::Compute("Old"), oOld);
  pInfos->iCurrentServerID = iServer;
  pInfos->iCurrentServerState = NetworkInfos::kStatePending;
  pInfos->iCurrentSessionState = NetworkInfos::kStatePending;

  EXPECT_EQ(Process(QBINBytes('S', 0, MB::kCommandSessionGetList, QBINUInt32(1))), -1);
  EXPECT_EQ(pServer->oSessions.GetCount(), 0u);
  EXPECT_EQ(pInfos->iCurrentServerState, NetworkInfos::kStatePending);
  EXPECT_EQ(pInfos->iCurrentSessionState, NetworkInfos::kStatePending);
  EXPECT_EQ(oGame.GetLocalUserID(), 3u);

  std::string const sList = QBINUInt32(1) + QBINString("Default") + QBINUInt32(2) + "U" + QBINUInt32(12);
  EXPECT_EQ(Process(QBINBytes('S', 0, MB::kCommandSessionGetList, sList)), 12);
  EXPECT_EQ(oGame.GetLocalUserID(), 12u);
  SessionInfos const* pSession = pServer->oSessions.Get(EngineCore::Crc32::Compute("Default"));
  ASSERT_NE(pSession, nullptr);
  EXPECT_STREQ(pSession->sName.GetBuffer(), "Default");
  EXPECT_EQ(pSession->iUserCount, 2u);
  // The server key is set, the session key is not.
  EXPECT_EQ(pInfos->iCurrentServerState, NetworkInfos::kStateConnected);
  EXPECT_EQ(pInfos->iCurrentSessionState, NetworkInfos::kStateNone);
  EXPECT_EQ(oNetwork.GetQBINConnectionManager()->GetLocalBufferRequest()->GetGameUserOwner(), 12u);

  EXPECT_EQ(Process(QBINBytes('S', 20, MB::kCommandSceneJoin, QBINUInt32(4))), -1);
  EXPECT_EQ(SceneOf(20), 4);
  EXPECT_EQ(Process(QBINBytes('S', 20, MB::kCommandSceneLeave, "")), -1);
  EXPECT_EQ(SceneOf(20), 0);

  // Another user joins and leaves the session; the own join and leave move the session's state, and the
  // own leave also leaves the server.
  EXPECT_EQ(Process(QBINBytes('S', 21, MB::kCommandSessionJoin, "")), -1);
  EXPECT_EQ(SceneOf(21), 0);
  EXPECT_EQ(Process(QBINBytes('S', 21, MB::kCommandSessionLeave, "")), -1);
  EXPECT_EQ(SceneOf(21), -1);
  EXPECT_EQ(Process(QBINBytes('S', 12, MB::kCommandSessionJoin, "")), -1);
  EXPECT_EQ(pInfos->iCurrentSessionState, NetworkInfos::kStateConnected);
  QBINRequest* pServerRequest = oNetwork.GetQBINConnectionManager()->GetLocalBufferRequest();
  pServerRequest->SetHost("127.0.0.1", 5000);
  EXPECT_EQ(Process(QBINBytes('S', 12, MB::kCommandSessionLeave, "")), -1);
  EXPECT_EQ(pInfos->iCurrentSessionState, NetworkInfos::kStateNone);
  EXPECT_STREQ(pServerRequest->GetHostName().GetBuffer(), "");
  EXPECT_EQ(pServerRequest->GetHostPort(), QBINRequest::kNoPort);

  pInfos->iCurrentServerState = NetworkInfos::kStateConnected;
  pInfos->iCurrentSessionState = NetworkInfos::kStateConnected;
  EXPECT_EQ(Process(QBINBytes('S', 0, MB::kCommandConnectionRefused, "")), -1);
  EXPECT_EQ(pInfos->iCurrentServerState, NetworkInfos::kStateNone);
  EXPECT_EQ(pInfos->iCurrentSessionState, NetworkInfos::kStateNone);
}

}  // namespace
}  // namespace Veldra::ClientCore
