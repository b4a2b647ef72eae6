#include "Network/HTTPRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "Network/LoopbackServer.h"
#include "Network/NetworkManager.h"
#include "Network/NetworkTestSupport.h"
#include "Platform/Socket.h"

namespace Veldra::ClientCore {
namespace {

using EngineCore::Buffer;
using Testing::LoopbackServer;

// An empty buffer is answered without asking for the address of its first byte.
std::string Bytes(Buffer const& oBuffer) {
  return oBuffer.GetDataSize() ? std::string(reinterpret_cast<char const*>(oBuffer.GetDataAt(0)), oBuffer.GetDataSize())
                               : std::string();
}

// Reads what arrives on the request's socket until iCount bytes are there or 5 s pass.
std::string ReceiveAtLeast(HTTPRequest& oRequest, std::size_t iCount) {
  Buffer oData;
  while (oData.GetDataSize() < iCount && Platform::Socket::WaitReadable(oRequest.GetSocket(), 5000)) {
    // A read that gives nothing ends the loop only if no bytes wait either: a readable socket with
    // nothing to read is a closed or failed connection, and waiting again would return at once,
    // forever.
    if (oRequest.ReceiveData(oData) <= 0 && Platform::Socket::BytesWaiting(oRequest.GetSocket()) == 0) break;
  }
  return Bytes(oData);
}

TEST(HTTPRequestTest, SendsGoOutInBoundedPiecesAndReadsAppendWhatArrived) {
  std::string sReceived;
  LoopbackServer oServer([&](int iConnection) {
    // The handler takes all 40000 bytes before it answers, so once the client holds the answer,
    // sReceived is complete. Returning from the handler closes the connection, which gives the end
    // of stream checked last.
    sReceived = LoopbackServer::ReadExactly(iConnection, 40000);
    LoopbackServer::SendAll(iConnection, std::string(100000, 'r'));
  });
  HTTPRequest oRequest;
  oRequest.SetHost("127.0.0.1", oServer.GetPort());
  ASSERT_TRUE(oRequest.Connect());
  std::string sSent;
  // The pattern repeats every 7 bytes, which does not divide 16384, so a piece sent twice, lost or
  // out of order changes the text.
  for (int i = 0; i < 40000; ++i) sSent += static_cast<char>('a' + i % 7);
  Buffer oOut;
  oOut.AddData(40000, sSent.data());
  int iPasses = 0;
  while (oOut.GetDataSize()) {
    int iCount = oRequest.SendData(oOut);
    ASSERT_GE(iCount, 0);
    EXPECT_LE(iCount, 16384);
    // A send may take 0 bytes; such a round removes nothing and is not counted as a pass.
    if (iCount) ++iPasses;
    oOut.RemoveLeft(static_cast<unsigned int>(iCount));
  }
  // 40000 bytes go out as 16384 + 16384 + 7232.
  EXPECT_EQ(iPasses, 3);
  EXPECT_EQ(ReceiveAtLeast(oRequest, 100000), std::string(100000, 'r'));
  EXPECT_EQ(sReceived, sSent);
  // The server's end of the connection reads as nothing more, not as an error.
  ASSERT_TRUE(Platform::Socket::WaitReadable(oRequest.GetSocket(), 5000));
  Buffer oAfterEnd;
  EXPECT_EQ(oRequest.ReceiveData(oAfterEnd), 0);
  EXPECT_EQ(oAfterEnd.GetDataSize(), 0u);
  EXPECT_FALSE(oRequest.IsSocketError());
}

// The header's end is searched for only in what each read added, and may arrive split across reads.
TEST(HTTPRequestTest, AResponseArrivingInSmallReadsSplitsAtItsEmptyLineWhereverTheReadsEnd) {
  for (std::string sEnd : {"\r\n\r\n", "\n\n"}) {
    std::string const sHeader = "HTTP/1.0 200 OK\r\nContent-Length: 4" + sEnd;
    std::string const sResponse = sHeader + "body";
    // The header's text is 34 bytes before its end mark. With reads of 5, "\r\n\r\n" at 34 to 37
    // is cut after its first byte, and the next read brings its rest together with "bo", which
    // must land in the body.
    for (std::size_t iReadSize = 1; iReadSize <= 5; ++iReadSize) {
      HTTPRequest oRequest;
      for (std::size_t i = 0; i < sResponse.size(); i += iReadSize) {
        std::string sRead = sResponse.substr(i, iReadSize);
        // The bytes go into oIO first; TakeReceived is then told how many of them are new.
        oRequest.oIO.AddData(static_cast<unsigned int>(sRead.size()), sRead.data());
        oRequest.TakeReceived(static_cast<unsigned int>(sRead.size()));
      }
      EXPECT_EQ(std::string(oRequest.sResponseHeader.GetBuffer()), sHeader) << iReadSize;
      EXPECT_EQ(Bytes(oRequest.oResponseBody), "body") << iReadSize;
      // The four bytes announced by Content-Length complete the response; no connection has to
      // close.
      EXPECT_TRUE(oRequest.bComplete) << iReadSize;
      EXPECT_FALSE(oRequest.IsDead()) << iReadSize;
    }
  }
}

TEST(HTTPRequestTest, ABadTargetOrARefusedConnectionMarksTheRequestDeadUnlessTheHostWakesItUp) {
  HTTPTransportSettings oSettings;
  struct Case {
    char const* pHost;
    unsigned short iPort;
  };
  // Port 0, an empty host, and a valid address where nothing listens.
  for (Case const& c : {Case{"127.0.0.1", 0}, Case{"", 80}, Case{"127.0.0.1", LoopbackServer::ClosedPort()}}) {
    HTTPRequest oRequest;
    oRequest.SetTransportSettings(&oSettings);
    oRequest.SetHost(c.pHost, c.iPort);
    EXPECT_FALSE(oRequest.Connect()) << c.pHost << ":" << c.iPort;
    EXPECT_TRUE(oRequest.IsDead());
    EXPECT_FALSE(oRequest.HasSocket());
  }
  // Returning true keeps the request from being marked dead, though Connect still fails. The
  // lambda captures nothing, so it reaches the counter through the user data pointer.
  oSettings.pWakeUpCallback = [](void* pCalls) {
    ++*static_cast<int*>(pCalls);
    return true;
  };
  int iCalls = 0;
  oSettings.pWakeUpUserData = &iCalls;
  HTTPRequest oRequest;
  oRequest.SetTransportSettings(&oSettings);
  oRequest.SetHost("127.0.0.1", LoopbackServer::ClosedPort());
  EXPECT_FALSE(oRequest.Connect());
  EXPECT_FALSE(oRequest.IsDead());
  EXPECT_EQ(iCalls, 1);
  // Without a socket nothing moves and the request counts a socket error.
  Buffer oData;
  oData.AddData(1, "x");
  EXPECT_EQ(oRequest.SendData(oData), -1);
  EXPECT_TRUE(oRequest.IsSocketError());
  HTTPRequest oUnconnected;
  EXPECT_EQ(oUnconnected.ReceiveData(oData), -1);
  // The failed read leaves the byte already in the buffer alone.
  EXPECT_EQ(oData.GetDataSize(), 1u);
  EXPECT_TRUE(oUnconnected.IsSocketError());
}

// Only TCP has a transport. A listener refuses port 0 and a port another socket listens on, each with
// a warning naming the step; one that opens listens on every local address and takes this machine's
// address as its host.
TEST(HTTPRequestTest, TheTransportActsForTCPOnlyAndAListenerTakesThisMachinesAddress) {
  // Gives the rows a reachable host, so a refused protocol is not mistaken for a refused
  // connection, and a port that is already taken.
  LoopbackServer oServer([](int) {});
  unsigned short const iFree = LoopbackServer::ClosedPort();
  struct Row {
    char const* pName;
    int iProtocol;
    std::function<bool(HTTPRequest&)> fCall;
    bool bAnswer;
    std::string sLog;  // the start of the line it writes; empty: none
  } const aRows[] = {
      {"Connect, another protocol", 2, [&](HTTPRequest& r) { return r.Connect(); }, false, ""},
      {"Reconnect, another protocol", 3, [&](HTTPRequest& r) { return r.Reconnect(); }, false, ""},
      {"CreateHost, another protocol", 4, [&](HTTPRequest& r) { return r.CreateHost(iFree); }, false, ""},
      {"CreateHost, port 0", 1, [](HTTPRequest& r) { return r.CreateHost(0); }, false,
       "116:Cannot create listener  : invalid port."},
      {"CreateHost, a port in use", 1, [&](HTTPRequest& r) { return r.CreateHost(oServer.GetPort()); }, false,
       "116:Cannot bind listener (error code : "},
      {"CreateHost", 1, [&](HTTPRequest& r) { return r.CreateHost(iFree); }, true,
       "116:Server created on port " + std::to_string(iFree) + "."},
  };
  for (Row const& c : aRows) {
    SCOPED_TRACE(c.pName);
    Testing::LogRecorder oLog;
    HTTPRequest oRequest;
    oRequest.SetHost("127.0.0.1", oServer.GetPort());
    oRequest.SetProtocol(c.iProtocol);
    EXPECT_EQ(c.fCall(oRequest), c.bAnswer);
    EXPECT_EQ(oRequest.HasSocket(), c.bAnswer);
    if (c.sLog.empty()) {
      EXPECT_TRUE(oLog.Lines().empty());
    } else {
      // Only the start is compared, since the bind error's code follows it.
      EXPECT_TRUE(oLog.Lines().size() == 1 && oLog.Lines()[0].rfind(c.sLog, 0) == 0) << oLog.Lines().size();
    }
    if (!c.bAnswer) continue;
    EXPECT_STREQ(oRequest.GetConnectHost().GetBuffer(), NetworkManager::GetCurrentIP().GetBuffer());
    EXPECT_EQ(oRequest.GetPort(), iFree);
    HTTPRequest oCaller;
    oCaller.SetHost("127.0.0.1", iFree);
    // Nobody accepts here: the system completes the handshake for a listening socket by itself.
    EXPECT_TRUE(oCaller.Connect());
  }
}

// A SOCKS 4 proxy on 127.0.0.1 that records the request and answers with the given reply, sent in two
// pieces with a pause between them, followed at once by the tunnel's first bytes.
struct SocksStub {
  explicit SocksStub(unsigned char iAnswer, bool bSilent = false)
      : oServer([this, iAnswer, bSilent](int iConnection) {
          // Version, command, two port bytes, four address bytes and the zero ending an empty user
          // id make 9.
          sRequest = LoopbackServer::ReadExactly(iConnection, 9);
          if (bSilent) {
            LoopbackServer::ReadExactly(iConnection, 1);  // until the client gives up and closes
            return;
          }
          // Built from a list of characters because a literal would end at its first zero.
          std::string sReply{'\0', static_cast<char>(iAnswer), '\0', '\0', '\0', '\0', '\0', '\0'};
          LoopbackServer::SendAll(iConnection, sReply.substr(0, 3));
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
          // The reply's last 5 bytes and the tunnel's first 19 leave in one send, so a client
          // reading past the 8-byte reply would swallow tunnel data.
          LoopbackServer::SendAll(iConnection, sReply.substr(3) + "HTTP/1.0 200 OK\r\n\r\n");
          LoopbackServer::ReadExactly(iConnection, 1);
        }) {}
  // Must stay declared before oServer, whose thread writes to it until joined.
  std::string sRequest;
  LoopbackServer oServer;
};

TEST(HTTPRequestTest, ARefusedDirectConnectionGoesThroughTheSocksTunnel) {
  // 0x5A is SOCKS 4's "granted", 0x5B its "rejected".
  SocksStub oProxy(0x5A);
  HTTPTransportSettings oSettings;
  oSettings.sSocksServer = "127.0.0.1";
  oSettings.iSocksPort = oProxy.oServer.GetPort();
  unsigned short iPort = LoopbackServer::ClosedPort();
  HTTPRequest oRequest;
  oRequest.SetTransportSettings(&oSettings);
  oRequest.SetHost("127.0.0.1", iPort);
  ASSERT_TRUE(oRequest.Connect());
  EXPECT_FALSE(oRequest.IsDead());
  // The tunnel's data starts after the whole reply, however the reply's bytes were cut.
  EXPECT_EQ(ReceiveAtLeast(oRequest, 19), "HTTP/1.0 200 OK\r\n\r\n");
  oRequest.Stop();
  // The port travels high byte first: 40000 would be 0x9C, 0x40.
  EXPECT_EQ(oProxy.sRequest, std::string({4, 1, static_cast<char>(iPort >> 8), static_cast<char>(iPort & 0xFF), 127, 0,
                                          0, 1, 0}));
  EXPECT_FALSE(oSettings.bProxyDenied);
}

TEST(HTTPRequestTest, ADeniedOrSilentProxyFailsTheConnection) {
  for (bool bSilent : {false, true}) {
    SocksStub oProxy(0x5B, bSilent);
    HTTPTransportSettings oSettings;
    oSettings.sSocksServer = "127.0.0.1";
    oSettings.iSocksPort = oProxy.oServer.GetPort();
    // Far below the 5 s the silent stub waits, so the client gives up first.
    oSettings.iProxyReplyTimeoutMs = 300;
    HTTPRequest oRequest;
    oRequest.SetTransportSettings(&oSettings);
    oRequest.SetHost("127.0.0.1", LoopbackServer::ClosedPort());
    EXPECT_FALSE(oRequest.Connect());
    EXPECT_TRUE(oRequest.IsDead());
    EXPECT_FALSE(oRequest.HasSocket());
    // Only an actual refusal sets the flag; a time-out leaves it false.
    EXPECT_EQ(oSettings.bProxyDenied.load(), !bSilent);
    EXPECT_EQ(oProxy.sRequest.size(), 9u);
  }
}

}  // namespace
}  // namespace Veldra::ClientCore
