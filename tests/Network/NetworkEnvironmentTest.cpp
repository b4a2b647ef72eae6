#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "Game/GameManager.h"
#include "LowLevel/Core/Crc32.h"
#include "Network/HTTPMessageBuilder.h"
#include "Network/LoopbackServer.h"
#include "Network/NetworkManager.h"
#include "Network/NetworkTestSupport.h"
#include "Network/QBINTestPeer.h"

namespace Veldra::ClientCore {
namespace {

using EngineCore::String;
using Testing::LogRecorder;
using Testing::LoopbackServer;
using Testing::RunFramesUntil;
using Testing::TestClock;

class NetworkEnvironmentTest : public testing::Test {
protected:
  void SetUp() override {
    oNetwork.Init(nullptr, &oGame);
    oNetwork.SetSocks(String(), 0);
    oNetwork.SetClientType(1);
  }
  NetworkInfos& Infos() { return *oNetwork.GetNetworkInfo(); }
  static unsigned int Crc(char const* p) { return EngineCore::Crc32::Compute(p); }

  GameManager oGame;
  NetworkManager oNetwork;
};

TEST_F(NetworkEnvironmentTest, TheExampleDocumentNamesItsServerSessionEnvironmentAndUser) {
  HTTPMessageBuilder::RunXML(
      "<NE><N><SS n=\"lobby\" u=\"10.0.0.2:5354\" s=\"main\"/><ES u=\"http://h/env.php\" m=\"POST\"/></N>"
      "<U><L idu=\"17\"/></U></NE>",
      &oNetwork);
  ServerInfos* pServer = Infos().oServers.Get(Crc("lobby"));
  ASSERT_NE(pServer, nullptr);
  EXPECT_EQ(Infos().oServers.GetCount(), 1u);
  EXPECT_EQ(std::string(pServer->sName.GetBuffer()), "lobby");
  EXPECT_EQ(std::string(pServer->sHost.GetBuffer()), "10.0.0.2");
  EXPECT_EQ(pServer->iPort, 5354);
  ASSERT_NE(pServer->oSessions.Get(Crc("main")), nullptr);
  EXPECT_EQ(std::string(pServer->oSessions.Get(Crc("main"))->sName.GetBuffer()), "main");
  EXPECT_EQ(Infos().iEnvironmentServerID, Crc("http://h/env.php"));
  EXPECT_EQ(Infos().iDataServerID, Crc("http://h/env.php"));
  EXPECT_EQ(std::string(Infos().GetEnvironnmentServer()->sHost.GetBuffer()), "http://h/env.php");
  EXPECT_EQ(oGame.GetEnvironnementMethod(), GameManager::kEnvironnementMethodForm);
  EXPECT_EQ(oGame.GetLocalUserID(), 17u);
  EXPECT_NE(oGame.GetGameUser(17), nullptr);
  EXPECT_EQ(Infos().iStatus, NetworkInfos::kStatusAuthenticated);
}

// A host that sends the request itself hands the callback the user pointers null and the network
// manager; the answer tells the request to end, wait for more, or fail (a failed request takes a
// pending status back to none; a manager in the first place is not one).
TEST_F(NetworkEnvironmentTest, TheCallbackFindsTheManagerInItsSecondUserPointer) {
  std::string const sText = "<NE><N><SS n=\"lobby\" u=\"srv:7000\"/></N></NE>";
  HTTPRequest::DataCallback const pCallback = HTTPMessageBuilder::GetXMLCallback();
  int const iSize = static_cast<int>(sText.size());
  struct Case {
    int iSize;
    bool bComplete;
    void* pFirst;
    void* pSecond;
    int iAnswer;
    int iStatus;
  };
  for (Case const& c : {Case{iSize, false, nullptr, &oNetwork, -16, 1}, Case{0, true, nullptr, &oNetwork, -16, 1},
                        Case{-2, true, nullptr, &oNetwork, -2, 0}, Case{iSize, true, &oNetwork, nullptr, -2, 1},
                        Case{iSize, true, nullptr, &oNetwork, 0, 2}}) {
    Infos().iStatus = NetworkInfos::kStatusPending;
    EXPECT_EQ(pCallback(sText.data(), c.iSize, static_cast<unsigned int>(iSize), c.bComplete, String(), c.pFirst,
                        c.pSecond),
              c.iAnswer)
        << c.iSize << c.bComplete;
    EXPECT_EQ(Infos().iStatus, c.iStatus) << c.iSize << c.bComplete;
  }
  ASSERT_NE(Infos().oServers.Get(Crc("lobby")), nullptr);
  EXPECT_EQ(Infos().oServers.Get(Crc("lobby"))->iPort, 7000);
}

// A local user named while the server connection is already up sends under its id from then on, on
// the message and the voice connection alike.
TEST_F(NetworkEnvironmentTest, TheLocalUserSendsUnderItsIDOnTheSessionConnections) {
  Testing::QBINPeer oServer;
  std::uint16_t const iPort = oServer.Listen();
  QBINConnectionManager& oSessions = *oNetwork.GetQBINConnectionManager();
  oSessions.SetHost("127.0.0.1", iPort);
  ASSERT_TRUE(oServer.Accept());
  HTTPMessageBuilder::RunXML("<NE><U><L idu=\"17\"/></U></NE>", &oNetwork);
  oSessions.GetLocalBufferRequest()->SendSystemMessage(QBINMessageBuilder::kCommandServerPing);
  Testing::QBINFrame oFrame;
  ASSERT_TRUE(oServer.ReadSystem(QBINMessageBuilder::kCommandServerPing, oFrame));
  EXPECT_EQ(oFrame.iSender, 17u);
  EXPECT_EQ(oSessions.GetLocalStreamRequest()->GetGameUserOwner(), 17u);
  oSessions.Reset();
}

TEST_F(NetworkEnvironmentTest, LocalServersInvalidUsersAndMissingAddresses) {
  LogRecorder oLog;
  Infos().iDataServerID = 99;
  Infos().iStatus = NetworkInfos::kStatusPending;
  HTTPMessageBuilder::RunXML(
      "<NE><N><ES u=\"LOCAL\" m=\"GET\"/><SS n=\"nowhere\"/><ES/><AS/><DS/></N>"
      "<U><L idu=\"INVALID\"/><L/><A/></U></NE>",
      &oNetwork);
  EXPECT_EQ(Infos().iEnvironmentServerID, 0u);
  EXPECT_EQ(Infos().iDataServerID, 99u);  // a local environment leaves the data server alone
  EXPECT_TRUE(Infos().oServers.IsEmpty());  // a server without address is skipped quietly
  EXPECT_EQ(oGame.GetEnvironnementMethod(), GameManager::kEnvironnementMethodXML);
  EXPECT_EQ(Infos().iStatus, NetworkInfos::kStatusNone);
  for (char const* pLine : {"115:Malformed network configuration (Environnement Server address missing).",
                            "115:Malformed network configuration (Authenticate Server address missing).",
                            "115:Malformed network configuration (Data Server address missing).",
                            "115:Malformed network configuration (User id missing).",
                            "115:Malformed network configuration (additionnal User id missing)."}) {
    EXPECT_TRUE(oLog.Has(pLine)) << pLine;
  }
  // A broken document changes nothing and says so.
  Infos().iStatus = NetworkInfos::kStatusPending;
  HTTPMessageBuilder::RunXML("<NE><N><SS n=\"x\" u=\"h\"", &oNetwork);
  EXPECT_TRUE(Infos().oServers.IsEmpty());
  EXPECT_EQ(Infos().iStatus, NetworkInfos::kStatusPending);
  EXPECT_TRUE(oLog.Mentions("102:incomplete XML : "));
}

TEST_F(NetworkEnvironmentTest, DataAuthenticateAndRepeatedServersAndTheNoneUserID) {
  Infos().iStatus = NetworkInfos::kStatusPending;
  HTTPMessageBuilder::RunXML(
      "<NE><N><DS u=\"http://d/\" s=\"dk\"/><ES u=\"http://e/\"/><AuthServer url=\"http://a/\" ids=\"ak\"/>"
      "<S name=\"dup\" url=\"one:1\"/><VoxServer n=\"dup\" u=\"two:2\"/></N>"
      "<Users><Add userId=\"5\"/><Local idu=\"4294967295\"/></Users></NE>",
      &oNetwork);
  // The data server named first is kept when the environment server comes.
  EXPECT_EQ(Infos().iDataServerID, Crc("http://d/"));
  EXPECT_EQ(Infos().iEnvironmentServerID, Crc("http://e/"));
  EXPECT_STREQ(Infos().GetDataServer()->sExtra.GetBuffer(), "dk");
  EXPECT_EQ(Infos().iAuthenticateServerID, Crc("http://a/"));
  EXPECT_STREQ(Infos().GetAuthenticateServer()->sHost.GetBuffer(), "http://a/");
  EXPECT_STREQ(Infos().GetAuthenticateServer()->sExtra.GetBuffer(), "ak");
  ASSERT_EQ(Infos().oServers.GetCount(), 1u);
  EXPECT_STREQ(Infos().oServers.Get(Crc("dup"))->sHost.GetBuffer(), "two");
  EXPECT_EQ(Infos().oServers.Get(Crc("dup"))->iPort, 2);
  EXPECT_NE(oGame.GetGameUser(5), nullptr);
  EXPECT_NE(oGame.GetLocalUserID(), 4294967295u);
  EXPECT_EQ(Infos().iStatus, NetworkInfos::kStatusNone);
  HTTPMessageBuilder::RunXML("<NE><N><DataServer u=\"local\"/></N></NE>", &oNetwork);
  EXPECT_EQ(Infos().iDataServerID, 0u);
}

TEST_F(NetworkEnvironmentTest, AuthenticationPostsThePasswordIntactAndNoLogLineHoldsItOrTheSession) {
  std::string sBody;
  LoopbackServer oServer([&](int iConnection) {
    std::string sHeader;
    while (sHeader.find("\r\n\r\n") == std::string::npos) {
      std::string sByte = LoopbackServer::ReadExactly(iConnection, 1);
      if (sByte.empty()) return;
      sHeader += sByte;
    }
    std::size_t iAt = sHeader.find("Content-Length: ");
    std::size_t iLength = iAt == std::string::npos ? 0 : std::stoul(sHeader.substr(iAt + 16));
    sBody = LoopbackServer::ReadExactly(iConnection, iLength);
    std::string sDocument =
        "<NE><N><SS n=\"lobby\" u=\"10.0.0.2\" s=\"S3cr3tSession\"/><AS u=\"http://a/\" session = 'S3cr3tToo'/></N>"
        "<U><L idu=\"21\"/></U></NE>";
    LoopbackServer::SendAll(iConnection, "HTTP/1.0 200 OK\r\nSet-Cookie: sid=C00kie\r\nContent-Length: " +
                                             std::to_string(sDocument.size()) + "\r\n\r\n" + sDocument);
  });
  LogRecorder oLog;
  std::string sURL = "http://127.0.0.1:" + std::to_string(oServer.GetPort()) + "/auth";
  NetworkManager::AuthenticateCallback(sURL.c_str(), "me", "p&w=1", &oNetwork);
  EXPECT_EQ(Infos().iStatus, NetworkInfos::kStatusPending);
  ASSERT_TRUE(RunFramesUntil([this] { oNetwork.RunOneFrame(); },
                             [&] { return Infos().iStatus == NetworkInfos::kStatusAuthenticated; }));
  RunFramesUntil([this] { oNetwork.RunOneFrame(); },
                 [&] { return oNetwork.GetHTTPConnectionManager()->GetRequestInProgressCount() == 0; });
  EXPECT_EQ(sBody, "LOGIN=me&PWD=p%26w%3D1");
  EXPECT_EQ(oGame.GetLocalUserID(), 21u);
  EXPECT_TRUE(oLog.Has("102:Network Environement"));
  for (char const* pSecret : {"p&w=1", "p%26w%3D1", "S3cr3tSession", "S3cr3tToo", "C00kie"}) {
    EXPECT_FALSE(oLog.Mentions(pSecret)) << pSecret;
  }
  // The log tells what the document held, never its text.
  EXPECT_TRUE(oLog.Has("102:Network Environement : <NE>, 123 bytes, 2 network and 1 user entries"));
  EXPECT_FALSE(oLog.Mentions("10.0.0.2"));
}

// An answer larger than a read of the socket takes, whether it comes in one piece or in two, is read
// whole; one whose rest never comes ends at the time-out, and the status with it, rather than waiting
// for ever; one that grows past the client's bound on what it gathers ends as it passes it.
TEST_F(NetworkEnvironmentTest, LargeAuthenticationAnswersArriveWholeAndOneCutShortEndsAtItsTimeout) {
  std::string sDocument = "<NE><N>";
  for (int i = 0; i < 2700; ++i) sDocument += "<SS n=\"server" + std::to_string(i) + "\" u=\"10.0.0.1:5354\"/>";
  sDocument += "</N><U><L idu=\"21\"/></U></NE>";
  ASSERT_GT(sDocument.size(), 100000u);
  unsigned int const iSize = static_cast<unsigned int>(sDocument.size());
  struct Case {
    char const* pWhat;
    std::size_t iSplit;        // what the first piece holds of the document
    bool bRest;                // whether the rest follows
    unsigned int iMostGathered;  // the client's bound on a body gathered whole
  } const aCases[] = {
      {"in one piece", std::string::npos, true, 256u << 20},
      {"split", 50000, true, 256u << 20},
      {"cut short", 50000, false, 256u << 20},
      {"split, as large as the bound", 50000, true, iSize},
      {"split, one byte past the bound", 50000, true, iSize - 1},
  };
  std::atomic<Case const*> pCase{nullptr};
  std::atomic<bool> bSent{false};
  LoopbackServer oServer([&](int iConnection) {
    LoopbackServer::ReadRequest(iConnection);
    Case const& c = *pCase;
    LoopbackServer::SendAnswer(iConnection, sDocument, c.iSplit, c.bRest ? std::string::npos : c.iSplit);
    bSent = true;
    if (!c.bRest) LoopbackServer::ReadExactly(iConnection, 1);  // until the client gives up
  });
  oNetwork.GetHTTPConnectionManager()->GetTransportSettings().pClock = &TestClock::Now;
  std::string const sURL = "http://127.0.0.1:" + std::to_string(oServer.GetPort()) + "/auth";
  auto const oFrame = [this] { oNetwork.RunOneFrame(); };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pWhat);
    pCase = &c;
    bSent = false;
    LogRecorder oLog;
    oNetwork.GetHTTPConnectionManager()->GetTransportSettings().iMostGatheredBytes = c.iMostGathered;
    NetworkManager::AuthenticateCallback(sURL.c_str(), "me", "pw", &oNetwork);
    ASSERT_EQ(Infos().iStatus, NetworkInfos::kStatusPending);
    if (c.iMostGathered < iSize) {
      ASSERT_TRUE(RunFramesUntil(oFrame, [&] { return Infos().iStatus != NetworkInfos::kStatusPending; }));
      EXPECT_EQ(Infos().iStatus, NetworkInfos::kStatusNone);
      EXPECT_TRUE(oLog.Has("102:" + sURL + " response larger than " + std::to_string(c.iMostGathered) + " bytes"));
    } else if (c.bRest) {
      ASSERT_TRUE(RunFramesUntil(oFrame, [&] { return Infos().iStatus != NetworkInfos::kStatusPending; }));
      EXPECT_EQ(Infos().iStatus, NetworkInfos::kStatusAuthenticated);
      EXPECT_EQ(Infos().oServers.GetCount(), 2700u);
      EXPECT_NE(Infos().oServers.Get(Crc("server2699")), nullptr);
    } else {
      ASSERT_TRUE(RunFramesUntil(oFrame, [&] { return bSent.load(); }));
      for (int i = 0; i < 100; ++i) {
        oFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      // A second of silence a frame: the request ends once the body has waited past its time-out.
      ASSERT_TRUE(RunFramesUntil(
          [&] {
            oFrame();
            TestClock::Advance(1000);
          },
          [&] { return Infos().iStatus != NetworkInfos::kStatusPending; }));
      EXPECT_EQ(Infos().iStatus, NetworkInfos::kStatusNone);
      EXPECT_TRUE(oLog.Has("102:" + sURL + " timeout"));
      // What had come was handed over before the end: the silence of the body ended it, not of the header.
      EXPECT_TRUE(oLog.Mentions("102:incomplete XML"));
    }
    ASSERT_TRUE(RunFramesUntil(oFrame, [&] { return oNetwork.GetHTTPConnectionManager()->GetRequestInProgressCount() == 0; }));
  }
}

}  // namespace
}  // namespace Veldra::ClientCore
