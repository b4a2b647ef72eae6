#include "Network/HTTPConnectionManager.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LowLevel/Core/Memory.h"
#include "Network/LoopbackServer.h"
#include "Network/NetworkManager.h"
#include "Network/NetworkTestSupport.h"

namespace Veldra::ClientCore {
namespace {

using EngineCore::Buffer;
using EngineCore::String;
using Testing::LogRecorder;
using Testing::LoopbackServer;
using Testing::RunFramesUntil;
using Testing::TestClock;

// What a request's callback saw, and what it answers.
struct Receiver {
  std::string sBody;
  std::vector<int> aLengths;
  std::string sHeader;
  bool bComplete = false;
  bool bFailed = false;
  unsigned int iExpected = 0;
  int iCalls = 0;
  bool bEnded = false;
  // Answer for a piece: taken ("go on") unless the test says otherwise; done once complete.
  std::function<int(Receiver&, int)> oAnswer;

  static int Callback(void const* pData, int iLength, unsigned int iTotal, bool bComplete, String const& sHeader,
                      void* pFirst, void*) {
    auto& r = *static_cast<Receiver*>(pFirst);
    ++r.iCalls;
    r.aLengths.push_back(iLength);
    r.sHeader = sHeader.GetBuffer();
    r.iExpected = iTotal;
    r.bComplete = bComplete;
    if (iLength == -2) {
      r.bFailed = true;
      r.bEnded = true;
      return HTTPConnectionManager::kAnswerError;
    }
    if (r.oAnswer) {
      int iAnswer = r.oAnswer(r, iLength);
      if (iAnswer != HTTPConnectionManager::kAnswerPause && iLength > 0 && pData)
        r.sBody.append(static_cast<char const*>(pData), static_cast<std::size_t>(iLength));
      if (iAnswer == 0) r.bEnded = true;
      return iAnswer;
    }
    if (iLength > 0 && pData) r.sBody.append(static_cast<char const*>(pData), static_cast<std::size_t>(iLength));
    if (bComplete) {
      r.bEnded = true;
      return HTTPConnectionManager::kAnswerStop;
    }
    return static_cast<int>(r.sBody.size()) + 3;
  }
};

std::string Url(LoopbackServer const& oServer, char const* pPath) {
  return "http://127.0.0.1:" + std::to_string(oServer.GetPort()) + pPath;
}

class HTTPConnectionManagerTest : public testing::Test {
protected:
  void SetUp() override {
    oManager.SetSocks(String(), 0);
    oManager.SetClientType(1);
    oHTTP().GetTransportSettings().pClock = &TestClock::Now;
  }
  HTTPConnectionManager& oHTTP() { return *oManager.GetHTTPConnectionManager(); }
  bool RunUntil(std::function<bool()> const& oDone) {
    return RunFramesUntil([this] { oManager.RunOneFrame(); }, oDone);
  }
  NetworkManager oManager;
};

TEST_F(HTTPConnectionManagerTest, ChannelCountsAreKeptWithinOneToEight) {
  for (auto [iGiven, iKept] : {std::pair<short, short>{0, 1}, {-3, 3}, {20, 8}, {5, 5}}) {
    oHTTP().SetHTTPChannel(iGiven);
    EXPECT_EQ(oHTTP().GetHTTPChannel(), iKept) << iGiven;
  }
}

TEST_F(HTTPConnectionManagerTest, PostValuesAreFormEncodedWhileRawTextStaysRaw) {
  oHTTP().AddPostValue("a", "1", 0);
  oHTTP().AddPostValue("b", "2", 0);
  oHTTP().AddPostValue("", "ignored", 0);
  oHTTP().AddPostValue("PWD", "p&w=1 x", 0);
  Buffer oBytes;
  oBytes.AddData(3, "&=%");
  oHTTP().AddPostValue("QContent", oBytes, 16);
  oHTTP().AddPostValue(String("&raw=1"));
  Buffer const& oBody = oHTTP().GetPostBuffer();
  EXPECT_EQ(std::string(reinterpret_cast<char const*>(oBody.GetDataAt(0)), oBody.GetDataSize()),
            "a=1&b=2&PWD=p%26w%3D1+x&QContent=&=%&raw=1");
  // Letters and digits stay up to both ends of their ranges; the bytes just outside them are escaped.
  struct Case {
    char const* pValue;
    char const* pEncoded;
  } const aCases[] = {
      {"azAZ09", "v=azAZ09"},
      {"`{@[/:", "v=%60%7B%40%5B%2F%3A"},
      {"-_.~ \x7F\xFF", "v=-_.~+%7F%FF"},
  };
  for (Case const& c : aCases) {
    oHTTP().ClearPostBuffer();
    oHTTP().AddPostValue("v", c.pValue, 0);
    EXPECT_EQ(std::string(reinterpret_cast<char const*>(oBody.GetDataAt(0)), oBody.GetDataSize()), c.pEncoded)
        << c.pValue;
  }
}

// The host's transport takes the requests only with a GET and a POST function of the same kind.
TEST_F(HTTPConnectionManagerTest, TheHostTakesOverWithAGetAndAPostFunctionOfOneKind) {
  HTTPConnectionManager::HTTPGetCallback const pGet = [](int, char const*, char const*) { return true; };
  HTTPConnectionManager::HTTPPostCallback const pPost = [](int, char const*, char const*, unsigned long, bool,
                                                           char const*) { return true; };
  HTTPConnectionManager::HTTPGetCallbackEx const pGetEx = [](int, char const*, char const*, void*) { return true; };
  HTTPConnectionManager::HTTPPostCallbackEx const pPostEx = [](int, char const*, char const*, unsigned long, bool,
                                                               char const*, void*) { return true; };
  struct Case {
    bool bGet, bPost, bGetEx, bPostEx, bExternal;
  } const aCases[] = {
      {false, false, false, false, false}, {true, false, false, false, false}, {true, true, false, false, true},
      {false, false, true, true, true},    {true, false, false, true, false},  {false, true, true, false, false},
      {true, true, true, true, true},
  };
  for (Case const& c : aCases) {
    oHTTP().SetHTTPGetCallback(c.bGet ? pGet : nullptr, false);
    oHTTP().SetHTTPPostCallback(c.bPost ? pPost : nullptr, false);
    oHTTP().SetHTTPGetCallbackEx(c.bGetEx ? pGetEx : nullptr, nullptr, false);
    oHTTP().SetHTTPPostCallbackEx(c.bPostEx ? pPostEx : nullptr, nullptr, false);
    EXPECT_EQ(oHTTP().HasExternalCallback(), c.bExternal) << c.bGet << c.bPost << c.bGetEx << c.bPostEx;
  }
}

TEST_F(HTTPConnectionManagerTest, ALargeResponseArrivesWholeAndInOrder) {
  std::string sPayload;
  for (int i = 0; i < 100000; ++i) sPayload += static_cast<char>('A' + (i * 7) % 26);
  std::string sRequest;
  LoopbackServer oServer([&](int iConnection) {
    sRequest = LoopbackServer::ReadRequestHeader(iConnection);
    LoopbackServer::SendAll(iConnection, "HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\n");
    for (std::size_t i = 0; i < sPayload.size(); i += 7000) {
      LoopbackServer::SendAll(iConnection, sPayload.substr(i, 7000));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  Receiver oReceiver;
  ASSERT_TRUE(oHTTP().SendGetMessage(Url(oServer, "/a/b?x=1").c_str(), String(), &Receiver::Callback, &oReceiver,
                                     nullptr, nullptr, nullptr, nullptr));
  ASSERT_TRUE(RunUntil([&] { return oReceiver.bEnded; }));
  EXPECT_FALSE(oReceiver.bFailed);
  EXPECT_EQ(oReceiver.sBody, sPayload);
  EXPECT_EQ(oReceiver.iExpected, 100000u);
  EXPECT_EQ(sRequest.substr(0, 25), "GET /a/b?x=1 HTTP/1.0\r\nHo");
  ASSERT_TRUE(RunUntil([&] { return oHTTP().GetRequestInProgressCount() == 0; }));
}

// More than the worker's two receive blocks hold, while the callback leaves every other piece for
// the next frame: the reads stop while a full block waits and go on once the frame takes it, and the
// blocks one download leaves serve the next download whole.
struct HoldingReceiver {
  std::string sBody;
  int iPieces = 0;
  unsigned int iLargestPiece = 0;
  bool bEnded = false;
  bool bFailed = false;

  static int Callback(void const* pData, int iLength, unsigned int, bool bComplete, String const&, void* pFirst,
                      void*) {
    auto& r = *static_cast<HoldingReceiver*>(pFirst);
    if (iLength < 0) {
      r.bFailed = r.bEnded = true;
      return HTTPConnectionManager::kAnswerError;
    }
    if (iLength > 0 && ++r.iPieces % 2 == 1) return HTTPConnectionManager::kAnswerNotTaken;
    if (iLength > 0) {
      r.sBody.append(static_cast<char const*>(pData), static_cast<std::size_t>(iLength));
      if (static_cast<unsigned int>(iLength) > r.iLargestPiece) r.iLargestPiece = static_cast<unsigned int>(iLength);
    }
    if (bComplete) {
      r.bEnded = true;
      return HTTPConnectionManager::kAnswerStop;
    }
    return static_cast<int>(r.sBody.size()) + 3;
  }
};

TEST_F(HTTPConnectionManagerTest, ResponsesLargerThanTheReceiveBlocksArriveWholeWhileTheCallbackHoldsBack) {
  std::size_t const iSize = 3 * HTTPRequest::kArrivalBlock + 12345;
  std::string sPayload(iSize, '\0');
  for (std::size_t i = 0; i < iSize; ++i) sPayload[i] = static_cast<char>((i * 131 + i / 4096) % 251);
  LoopbackServer oServer([&](int iConnection) {
    LoopbackServer::ReadRequestHeader(iConnection);
    LoopbackServer::SendAll(iConnection, "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(iSize) + "\r\n\r\n");
    LoopbackServer::SendAll(iConnection, sPayload);
  });
  for (int iDownload = 0; iDownload < 2; ++iDownload) {
    HoldingReceiver oReceiver;
    ASSERT_TRUE(oHTTP().SendGetMessage(Url(oServer, "/big").c_str(), String(), &HoldingReceiver::Callback,
                                       &oReceiver, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(RunUntil([&] { return oReceiver.bEnded; })) << iDownload;
    EXPECT_FALSE(oReceiver.bFailed);
    ASSERT_EQ(oReceiver.sBody.size(), iSize) << iDownload;
    EXPECT_TRUE(oReceiver.sBody == sPayload) << "download " << iDownload << " arrived changed";
    EXPECT_LE(oReceiver.iLargestPiece, HTTPRequest::kArrivalBlock) << "a frame's piece is one block at most";
    ASSERT_TRUE(RunUntil([&] { return oHTTP().GetRequestInProgressCount() == 0; }));
  }
}

// An answer that is no success reaches the response callback as size -2, with "<url> failed": a status
// other than 200 or 206 and an https URL (this transport has no TLS), for a download as for an upload,
// and a request that the host's own transport ends without ever giving a response header.
TEST_F(HTTPConnectionManagerTest, NotFoundHttpsAndHeaderlessAnswersFailWithSizeMinusTwo) {
  LoopbackServer oServer([](int iConnection) {
    LoopbackServer::ReadRequest(iConnection);
    LoopbackServer::SendAll(iConnection, "HTTP/1.0 404 Not Found\r\nContent-Length: 5\r\n\r\nnope!");
  });
  // The host's transport: the request ends at once, its bytes given without a header.
  struct Headerless {
    static bool Get(int, char const*, char const*) { return true; }
    static bool Post(int, char const*, char const*, unsigned long, bool, char const*) { return true; }
    static bool Progress(int, unsigned int* pReceived, unsigned int* pExpected, bool*, char** ppData, char**) {
      static char aData[] = "oops!";
      *pReceived = *pExpected = 5;
      *ppData = aData;
      return false;
    }
  };
  std::string const sHttps = "https://127.0.0.1:" + std::to_string(oServer.GetPort()) + "/";
  Buffer oFile;
  oFile.AddData(4, "data");
  struct Row {
    std::string sURL;
    bool bUpload;
    bool bHostTransport;
  } const aRows[] = {
      {Url(oServer, "/missing"), false, false}, {sHttps, false, false},
      {Url(oServer, "/store"), true, false},    {sHttps, true, false},
      {"http://h/x", false, true},              {"http://h/up", true, true},
  };
  LogRecorder oLog;
  for (Row const& c : aRows) {
    SCOPED_TRACE(c.sURL + (c.bUpload ? " upload" : " download"));
    oHTTP().SetHTTPGetCallback(c.bHostTransport ? &Headerless::Get : nullptr, false);
    oHTTP().SetHTTPPostCallback(c.bHostTransport ? &Headerless::Post : nullptr, false);
    oHTTP().SetHTTPProgressCallback(c.bHostTransport ? &Headerless::Progress : nullptr);
    Receiver oReceiver;
    if (c.bUpload) {
      ASSERT_TRUE(oHTTP().SendBuffer(c.sURL.c_str(), String(), oFile, "f.bin", &Receiver::Callback, &oReceiver,
                                     nullptr, nullptr, nullptr, nullptr));
    } else {
      ASSERT_TRUE(oHTTP().SendGetMessage(c.sURL.c_str(), String(), &Receiver::Callback, &oReceiver, nullptr, nullptr,
                                         nullptr, nullptr));
    }
    ASSERT_TRUE(RunUntil([&] { return oReceiver.bEnded; }));
    EXPECT_TRUE(oReceiver.bFailed);
    EXPECT_EQ(oReceiver.sBody, "");
    EXPECT_TRUE(oLog.Has("102:" + c.sURL + " failed"));
    ASSERT_TRUE(RunUntil([&] { return oHTTP().GetRequestInProgressCount() == 0; }));
  }
  // The https requests never reached the server: this transport would have sent them in clear.
  EXPECT_EQ(oServer.GetConnectionCount(), 2);
}

TEST_F(HTTPConnectionManagerTest, AHostsCookieGoesBackWithItsNextRequest) {
  std::vector<std::string> aRequests;
  LoopbackServer oServer([&](int iConnection) {
    aRequests.push_back(LoopbackServer::ReadRequestHeader(iConnection));
    LoopbackServer::SendAll(iConnection, "HTTP/1.0 200 OK\r\nSet-Cookie: id=42; path=/\r\nContent-Length: 2\r\n\r\nok");
  });
  for (int i = 0; i < 2; ++i) {
    Receiver oReceiver;
    ASSERT_TRUE(oHTTP().SendGetMessage(Url(oServer, "/c").c_str(), String(), &Receiver::Callback, &oReceiver, nullptr,
                                       nullptr, nullptr, nullptr));
    ASSERT_TRUE(RunUntil([&] { return oReceiver.bEnded; }));
    ASSERT_TRUE(RunUntil([&] { return oHTTP().GetRequestInProgressCount() == 0; }));
  }
  ASSERT_EQ(aRequests.size(), 2u);
  EXPECT_EQ(aRequests[0].find("Cookie:"), std::string::npos);
  EXPECT_NE(aRequests[1].find("\r\nCookie: id=42;\r\n"), std::string::npos) << aRequests[1];
}

// The cookies forgotten when a game goes stay forgotten: a request made before, answered after,
// brings none back.
TEST_F(HTTPConnectionManagerTest, ForgottenCookiesAreNotBroughtBackByRequestsUnderWay) {
  std::mutex oLock;
  std::vector<std::string> aRequests;
  std::atomic<bool> bRelease{false};
  LoopbackServer oServer([&](int iConnection) {
    std::string sRequest = LoopbackServer::ReadRequestHeader(iConnection);
    std::size_t iCount = 0;
    {
      std::lock_guard<std::mutex> oHold(oLock);
      aRequests.push_back(sRequest);
      iCount = aRequests.size();
    }
    while (iCount == 2 && !bRelease) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    LoopbackServer::SendAll(iConnection, "HTTP/1.0 200 OK\r\nSet-Cookie: id=42\r\nContent-Length: 2\r\n\r\nok");
  });
  auto const iRequests = [&] {
    std::lock_guard<std::mutex> oHold(oLock);
    return aRequests.size();
  };
  Receiver aReceivers[3];
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(oHTTP().SendGetMessage(Url(oServer, "/c").c_str(), String(), &Receiver::Callback, &aReceivers[i],
                                       nullptr, nullptr, nullptr, nullptr));
    if (i == 1) {
      // The second is answered only once the cookies are forgotten.
      ASSERT_TRUE(RunUntil([&] { return iRequests() == 2; }));
      oManager.ClearHTTPCookies();
      bRelease = true;
    }
    ASSERT_TRUE(RunUntil([&] { return aReceivers[i].bEnded; }));
    ASSERT_TRUE(RunUntil([&] { return oHTTP().GetRequestInProgressCount() == 0; }));
  }
  ASSERT_EQ(iRequests(), 3u);
  EXPECT_NE(aRequests[1].find("\r\nCookie: id=42;\r\n"), std::string::npos) << aRequests[1];
  EXPECT_EQ(aRequests[2].find("Cookie:"), std::string::npos) << aRequests[2];
}

// A URL cannot add lines to its request: what the server receives is the request line with the URL's
// breaks escaped, and the client's own header lines.
TEST_F(HTTPConnectionManagerTest, AURLCannotAddLinesToItsRequest) {
  std::string sRequest;
  LoopbackServer oServer([&](int iConnection) {
    sRequest = LoopbackServer::ReadRequestHeader(iConnection);
    LoopbackServer::SendAll(iConnection, "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok");
  });
  Receiver oReceiver;
  ASSERT_TRUE(oHTTP().SendGetMessage(Url(oServer, "/a\r\nSET k v\r\n?x=1\nX: y").c_str(), String(), &Receiver::Callback,
                                     &oReceiver, nullptr, nullptr, nullptr, nullptr));
  ASSERT_TRUE(RunUntil([&] { return oReceiver.bEnded; }));
  EXPECT_EQ(sRequest, "GET /a%0D%0ASET%20k%20v%0D%0A?x=1%0AX:%20y HTTP/1.0\r\nHost: 127.0.0.1\r\n"
                      "User-Agent: Tavrel WebPlayer\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                      "Connection: close\r\n\r\n");

  // A host or a cookie holding a line break makes no request at all.
  LogRecorder oLog;
  std::string const sBadHost = "http://127.0.0.1:" + std::to_string(oServer.GetPort()) + "\r\nSET k v\r\n/a";
  EXPECT_FALSE(oHTTP().SendGetMessage(sBadHost.c_str(), String(), &Receiver::Callback, &oReceiver, nullptr, nullptr,
                                      nullptr, nullptr));
  EXPECT_FALSE(oHTTP().SendGetMessage(Url(oServer, "/a").c_str(), "id=1\r\nSET k v", &Receiver::Callback,
                                      &oReceiver, nullptr, nullptr, nullptr, nullptr));
  // The same for a cookie the host's entry keeps (an environment document's session text).
  oManager.GetNetworkInfo()->AddHTTPServer("127.0.0.1", "id=1\nSET k v");
  EXPECT_FALSE(oHTTP().SendGetMessage(Url(oServer, "/a").c_str(), String(), &Receiver::Callback, &oReceiver, nullptr,
                                      nullptr, nullptr, nullptr));
  EXPECT_EQ(oHTTP().GetRequestInQueueCount(), 0u);
  EXPECT_TRUE(oLog.Has("116:Failed to create HTTP Get Request."));
  EXPECT_EQ(oServer.GetConnectionCount(), 1);
}

TEST_F(HTTPConnectionManagerTest, AResponseWithoutLengthEndsByTheTwoSecondRuleWithoutATimeoutWarning) {
  LoopbackServer oServer([](int iConnection) {
    LoopbackServer::ReadRequestHeader(iConnection);
    LoopbackServer::SendAll(iConnection, "HTTP/1.0 200 OK\r\n\r\nsome text");
  });
  LogRecorder oLog;
  Receiver oReceiver;
  oReceiver.oAnswer = [](Receiver& r, int) {
    return r.bComplete ? HTTPConnectionManager::kAnswerOutOfMemory : static_cast<int>(r.sBody.size()) + 3;
  };
  std::string sURL = Url(oServer, "/t");
  ASSERT_TRUE(oHTTP().SendGetMessage(sURL.c_str(), String(), &Receiver::Callback, &oReceiver, nullptr, nullptr,
                                     nullptr, nullptr));
  ASSERT_TRUE(RunUntil([&] { return oReceiver.bComplete; }));
  // Complete but not taken: the request waits until two seconds pass without activity.
  for (int i = 0; i < 20; ++i) oManager.RunOneFrame();
  EXPECT_EQ(oHTTP().GetRequestInProgressCount(), 1u);
  TestClock::Advance(2100);
  int iCallsBefore = oReceiver.iCalls;
  ASSERT_TRUE(RunUntil([&] { return oHTTP().GetRequestInProgressCount() == 0; }));
  EXPECT_GT(oReceiver.iCalls, iCallsBefore);
  EXPECT_EQ(oReceiver.iExpected, 9u);  // what arrived counts as expected at the end
  EXPECT_FALSE(oLog.Mentions("timeout"));
  EXPECT_FALSE(oReceiver.bFailed);
}

TEST_F(HTTPConnectionManagerTest, ASilentServerTimesOutAtTwentySeconds) {
  std::atomic<bool> bAsked{false};
  LoopbackServer oServer([&](int iConnection) {
    LoopbackServer::ReadRequestHeader(iConnection);
    bAsked = true;
    LoopbackServer::ReadExactly(iConnection, 100000);
  });
  LogRecorder oLog;
  Receiver oReceiver;
  std::string sURL = Url(oServer, "/s");
  ASSERT_TRUE(oHTTP().SendGetMessage(sURL.c_str(), String(), &Receiver::Callback, &oReceiver, nullptr, nullptr,
                                     nullptr, nullptr));
  // The silence is counted from the request's last bytes out, and from the callback's first answer,
  // which the frame only gives once it finds the worker's lock free: the clock moves after both.
  ASSERT_TRUE(RunUntil([&] { return bAsked.load() && oReceiver.iCalls > 0; }));
  for (int i = 0; i < 20; ++i) oManager.RunOneFrame();
  EXPECT_FALSE(oReceiver.bEnded);
  TestClock::Advance(20500);
  ASSERT_TRUE(RunUntil([&] { return oReceiver.bEnded; }));
  EXPECT_TRUE(oReceiver.bFailed);
  EXPECT_TRUE(oLog.Has("102:" + sURL + " timeout"));
}

// A server that sends header lines until the test ends or the client goes: each line as soon as it
// can, or one every iPauseMs.
class EndlessHeaderServer {
public:
  explicit EndlessHeaderServer(int iPauseMs)
      : oServer([this, iPauseMs](int iConnection) { Serve(iConnection, iPauseMs); }) {}
  ~EndlessHeaderServer() { bStop = true; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(oServer.GetPort()) + "/endless"; }
  int Lines() const { return iLines; }

private:
  void Serve(int iConnection, int iPauseMs) {
    LoopbackServer::ReadRequestHeader(iConnection);
    std::string sLine = "HTTP/1.0 200 OK\r\n";
    while (!bStop) {
      pollfd oPoll{iConnection, POLLOUT, 0};
      if (poll(&oPoll, 1, 20) != 1) continue;
      if (oPoll.revents & (POLLERR | POLLHUP)) return;
      if (send(iConnection, sLine.data(), sLine.size(), MSG_NOSIGNAL | MSG_DONTWAIT) <= 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) continue;
        return;
      }
      ++iLines;
      sLine = "X-Filler: " + std::string(100, 'f') + "\r\n";
      if (iPauseMs) std::this_thread::sleep_for(std::chrono::milliseconds(iPauseMs));
    }
  }

  std::atomic<bool> bStop{false};
  std::atomic<int> iLines{0};
  // Last: its thread, which serves the connection, ends before the fields it uses.
  LoopbackServer oServer;
};

TEST_F(HTTPConnectionManagerTest, AnEndlessHeaderFailsItsRequestOnceItPassesTheBoundWithoutGrowingMemory) {
  LogRecorder oLog;
  Receiver oReceiver;
  EndlessHeaderServer oServer(0);
  std::string sURL = oServer.Url();
  ASSERT_EQ(oHTTP().GetTransportSettings().iMostHeaderBytes, 65536u);
  ASSERT_TRUE(oHTTP().SendGetMessage(sURL.c_str(), String(), &Receiver::Callback, &oReceiver, nullptr, nullptr,
                                     nullptr, nullptr));
  // The request's receive blocks are had before its text goes out: what is measured from the first
  // line on is what the header gathers.
  ASSERT_TRUE(RunUntil([&] { return oServer.Lines() > 0; }));
  std::uint64_t const iBefore = EngineCore::Memory::GetAllocSize();
  std::uint64_t iMost = iBefore;
  ASSERT_TRUE(RunUntil([&] {
    iMost = std::max(iMost, EngineCore::Memory::GetAllocSize());
    return oReceiver.bEnded;
  }));
  EXPECT_TRUE(oReceiver.bFailed);
  EXPECT_TRUE(oLog.Has("102:" + sURL + " response header too long"));
  EXPECT_LE(iMost - iBefore, 65536u) << "the header grew memory past its bound";
  EXPECT_GT(oServer.Lines(), 65536 / 112) << "the server was stopped before the bound";
  ASSERT_TRUE(RunUntil([&] { return oHTTP().GetRequestInProgressCount() == 0; }));
}

TEST_F(HTTPConnectionManagerTest, AHeaderUpToTheBoundIsReadAndOneByteMoreFails) {
  oHTTP().GetTransportSettings().iMostHeaderBytes = 4096;
  std::string const sStart = "HTTP/1.0 200 OK\r\nContent-Length: 2\r\nX-Filler: ";
  for (unsigned int iHeader : {4096u, 4097u}) {
    std::string sHeader = sStart + std::string(iHeader - sStart.size() - 4, 'f') + "\r\n\r\n";
    LoopbackServer oServer([&](int iConnection) {
      LoopbackServer::ReadRequestHeader(iConnection);
      LoopbackServer::SendAll(iConnection, sHeader + "ok");
    });
    LogRecorder oLog;
    Receiver oReceiver;
    ASSERT_TRUE(oHTTP().SendGetMessage(Url(oServer, "/h").c_str(), String(), &Receiver::Callback, &oReceiver, nullptr,
                                       nullptr, nullptr, nullptr));
    ASSERT_TRUE(RunUntil([&] { return oReceiver.bEnded; })) << iHeader;
    EXPECT_EQ(oReceiver.bFailed, iHeader > 4096) << iHeader;
    EXPECT_EQ(oReceiver.sBody, iHeader > 4096 ? "" : "ok") << iHeader;
    EXPECT_EQ(oLog.Mentions("response header too long"), iHeader > 4096) << iHeader;
    ASSERT_TRUE(RunUntil([&] { return oHTTP().GetRequestInProgressCount() == 0; }));
  }
}

// Every line that arrives is activity, which the silence time-out measures: the header's own deadline
// counts from the request going out and ends the request however steadily the lines come.
TEST_F(HTTPConnectionManagerTest, AHeaderTrickledLineByLineEndsAtItsDeadline) {
  LogRecorder oLog;
  Receiver oReceiver;
  EndlessHeaderServer oServer(20);
  std::string sURL = oServer.Url();
  ASSERT_TRUE(oHTTP().SendGetMessage(sURL.c_str(), String(), &Receiver::Callback, &oReceiver, nullptr, nullptr,
                                     nullptr, nullptr));
  ASSERT_TRUE(RunUntil([&] { return oServer.Lines() > 0 && oReceiver.iCalls > 0; }));
  // A second at a time, each after lines have come: the silence never reaches a second, and the
  // request lives through its twenty seconds.
  for (int iSecond = 0; iSecond <= 20; ++iSecond) {
    int const iLines = oServer.Lines();
    ASSERT_TRUE(RunUntil([&] { return oServer.Lines() >= iLines + 2 || oReceiver.bEnded; }));
    for (int i = 0; i < 5; ++i) oManager.RunOneFrame();
    ASSERT_FALSE(oReceiver.bEnded) << "ended after " << iSecond << " s";
    TestClock::Advance(1000);
  }
  ASSERT_TRUE(RunUntil([&] { return oReceiver.bEnded; }));
  EXPECT_TRUE(oReceiver.bFailed);
  EXPECT_TRUE(oLog.Has("102:" + sURL + " timeout"));
}

// A server that answers at the test's pace: the header at once, then the body only as far as the test
// has allowed, until all of it went out, the client went or the test ends.
class PacedServer {
public:
  explicit PacedServer(std::size_t iBodySize)
      : sBody(iBodySize, 'p'), oServer([this](int iConnection) { Serve(iConnection); }) {}
  ~PacedServer() { bStop = true; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(oServer.GetPort()) + "/paced"; }
  void Allow(std::size_t iBytes) { iAllowed += iBytes; }
  std::string const& Body() const { return sBody; }

private:
  void Serve(int iConnection) {
    LoopbackServer::ReadRequestHeader(iConnection);
    LoopbackServer::SendAll(iConnection, "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(sBody.size()) +
                                             "\r\n\r\n");
    std::size_t iSent = 0;
    while (!bStop && iSent < sBody.size()) {
      std::size_t const iUpTo = std::min<std::size_t>(iAllowed, sBody.size());
      if (iUpTo <= iSent) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      ssize_t const iCount = send(iConnection, sBody.data() + iSent, iUpTo - iSent, MSG_NOSIGNAL);
      if (iCount <= 0) return;
      iSent += static_cast<std::size_t>(iCount);
    }
  }

  std::string const sBody;
  std::atomic<bool> bStop{false};
  std::atomic<std::size_t> iAllowed{0};
  // Last: its thread, which serves the connection, ends before the fields it uses.
  LoopbackServer oServer;
};

// Every byte restarts the silence, so a server that sends one every second would hold the only
// channel, and the requests queued behind it, for ever: a response slower than the floor fails at the
// end of the window counted from the request going out, while a slow link above the floor completes.
TEST_F(HTTPConnectionManagerTest, AResponseSlowerThanTheFloorFailsAndFreesItsChannelWhileASlowLinkAboveItCompletes) {
  struct Case {
    char const* pName;
    unsigned int iWindowMs;  // 0: the default
    unsigned int iFloor;     // 0: the default
    std::size_t iBytesPerSecond;
    std::size_t iFirstSecondBytes;  // 0: as every other second
    std::size_t iBodySize;
    int iFailsAtSecond;  // -1: completes
    char const* pWarning;
  };
  Case const aCases[] = {
      {"a byte a second", 0, 0, 1, 0, 100000, 30, " too slow: fewer than 512 bytes in 30 s"},
      {"1 KB/s over more than two windows", 0, 0, 1024, 0, 70 * 1024, -1, ""},
      {"1 KB/s under a floor set above it", 5000, 8192, 1024, 0, 70 * 1024, 5,
       " too slow: fewer than 8192 bytes in 5 s"},
      // Each window counts its own bytes: what came fast in the first does not carry the next.
      {"4 KB at once, then a byte a second", 5000, 0, 1, 4096, 8192, 10, " too slow: fewer than 512 bytes in 5 s"},
  };
  LoopbackServer oFast([](int iConnection) {
    LoopbackServer::ReadRequestHeader(iConnection);
    LoopbackServer::SendAll(iConnection, "HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\nfast");
  });
  HTTPTransportSettings& oSettings = oHTTP().GetTransportSettings();
  ASSERT_EQ(oSettings.iLowSpeedWindowMs, 30000u);
  ASSERT_EQ(oSettings.iLowSpeedBytes, 512u);
  for (Case const& c : aCases) {
    oSettings.iLowSpeedWindowMs = c.iWindowMs ? c.iWindowMs : 30000u;
    oSettings.iLowSpeedBytes = c.iFloor ? c.iFloor : 512u;
    LogRecorder oLog;
    PacedServer oPaced(c.iBodySize);
    std::string const sURL = oPaced.Url();
    Receiver oReceiver;
    Receiver aFast[3];
    ASSERT_TRUE(oHTTP().SendGetMessage(sURL.c_str(), String(), &Receiver::Callback, &oReceiver, nullptr, nullptr,
                                       nullptr, nullptr));
    for (Receiver& r : aFast) {
      ASSERT_TRUE(oHTTP().SendGetMessage(Url(oFast, "/f").c_str(), String(), &Receiver::Callback, &r, nullptr,
                                         nullptr, nullptr, nullptr));
    }
    // A second of the test's clock at a time, each once that second's bytes were handed over: the
    // request went out before the clock first moves, and the silence never reaches a second.
    int iEndedAt = -1;
    std::size_t iAllowed = 0;
    for (int iSecond = 0; iSecond < 100 && !oReceiver.bEnded; ++iSecond) {
      std::size_t const iNow = iSecond == 0 && c.iFirstSecondBytes ? c.iFirstSecondBytes : c.iBytesPerSecond;
      oPaced.Allow(iNow);
      iAllowed += iNow;
      std::size_t const iWanted = std::min(c.iBodySize, iAllowed);
      ASSERT_TRUE(RunUntil([&] { return oReceiver.sBody.size() >= iWanted || oReceiver.bEnded; }))
          << c.pName << " at " << iSecond << " s";
      for (int i = 0; i < 5; ++i) oManager.RunOneFrame();
      if (oReceiver.bEnded) {
        iEndedAt = iSecond;
      } else {
        EXPECT_EQ(oHTTP().GetRequestInQueueCount(), 3u) << c.pName;
      }
      TestClock::Advance(1000);
    }
    EXPECT_EQ(oReceiver.bFailed, c.iFailsAtSecond >= 0) << c.pName;
    if (c.iFailsAtSecond >= 0) {
      EXPECT_EQ(iEndedAt, c.iFailsAtSecond) << c.pName;
      EXPECT_TRUE(oLog.Has("102:" + sURL + c.pWarning)) << c.pName;
    } else {
      EXPECT_EQ(oReceiver.sBody, oPaced.Body()) << c.pName;
      EXPECT_FALSE(oLog.Mentions("too slow")) << c.pName;
    }
    // The requests that waited behind it on the one channel are served.
    ASSERT_TRUE(RunUntil([&] { return aFast[0].bEnded && aFast[1].bEnded && aFast[2].bEnded; })) << c.pName;
    for (Receiver const& r : aFast) {
      EXPECT_FALSE(r.bFailed) << c.pName;
      EXPECT_EQ(r.sBody, "fast") << c.pName;
    }
    ASSERT_TRUE(RunUntil([&] { return oHTTP().GetRequestInProgressCount() == 0; })) << c.pName;
  }
}

// An upload is paused and resumed as a download is: its data goes out again whole.
TEST_F(HTTPConnectionManagerTest, APausedDownloadOrUploadResumesFromWhatWasDelivered) {
  for (bool bUpload : {false, true}) {
    SCOPED_TRACE(bUpload ? "upload" : "download");
    std::vector<std::string> aRequests;
    LoopbackServer oServer([&](int iConnection) {
      aRequests.push_back(LoopbackServer::ReadRequest(iConnection));
      if (aRequests.size() == 1) {
        LoopbackServer::SendAll(iConnection, "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\n0123");
        LoopbackServer::ReadExactly(iConnection, 1);  // until the client closes
      } else {
        LoopbackServer::SendAll(iConnection, "HTTP/1.0 206 Partial Content\r\nContent-Length: 6\r\n\r\n456789");
      }
    });
    Receiver oReceiver;
    bool bPaused = false;
    oReceiver.oAnswer = [&](Receiver& r, int iLength) {
      if (!bPaused && !r.sBody.empty() && iLength == 0) {
        bPaused = true;
        return static_cast<int>(HTTPConnectionManager::kAnswerPause);
      }
      return r.bComplete ? 0 : static_cast<int>(r.sBody.size()) + 3;
    };
    bool bStayPaused = true;
    auto oPause = [](void* pStay, void*) { return *static_cast<bool*>(pStay); };
    Buffer oFile;
    oFile.AddData(9, "file-data");
    if (bUpload) {
      ASSERT_TRUE(oHTTP().SendBuffer(Url(oServer, "/store").c_str(), String(), oFile, "f.bin", &Receiver::Callback,
                                     &oReceiver, nullptr, oPause, &bStayPaused, nullptr));
    } else {
      ASSERT_TRUE(oHTTP().SendGetMessage(Url(oServer, "/big").c_str(), String(), &Receiver::Callback, &oReceiver,
                                         nullptr, oPause, &bStayPaused, nullptr));
    }
    ASSERT_TRUE(RunUntil([&] { return bPaused; }));
    ASSERT_TRUE(RunUntil([&] { return oHTTP().GetRequestInQueueCount() == 1; }));
    for (int i = 0; i < 5; ++i) oManager.RunOneFrame();
    EXPECT_EQ(oHTTP().GetRequestInProgressCount(), 0u);  // paused: waits in the queue
    bStayPaused = false;
    ASSERT_TRUE(RunUntil([&] { return oReceiver.bEnded; }));
    ASSERT_EQ(aRequests.size(), 2u);
    EXPECT_EQ(aRequests[0].find("Range:"), std::string::npos);
    EXPECT_NE(aRequests[1].find("\r\nRange: bytes=4-\r\n\r\n"), std::string::npos) << aRequests[1];
    EXPECT_EQ(oReceiver.sBody, "0123456789");
    EXPECT_FALSE(oReceiver.bFailed);
    EXPECT_EQ(oReceiver.sHeader.rfind("HTTP/1.0 206 Partial Content\r\n", 0), 0u) << oReceiver.sHeader;
    for (std::string const& sRequest : aRequests) {
      EXPECT_EQ(sRequest.rfind(bUpload ? "POST /store " : "GET /big ", 0), 0u) << sRequest;
      EXPECT_EQ(sRequest.find("\r\n\r\nfile-data\r\n--MorvFile--") != std::string::npos, bUpload) << sRequest;
    }
    ASSERT_TRUE(RunUntil([&] { return oHTTP().GetRequestInProgressCount() == 0; }));
  }
}

// The host's own transport, driven by the test: each channel's request completes when told.
struct HostTransport {
  static HostTransport*& Current() {
    static HostTransport* p = nullptr;
    return p;
  }
  std::vector<int> aStarted;
  std::vector<int> aCancelled;
  std::vector<bool> aDone = std::vector<bool>(8, false);
  static bool Get(int iChannel, char const*, char const*) {
    Current()->aStarted.push_back(iChannel);
    return true;
  }
  static bool Post(int, char const*, char const*, unsigned long, bool, char const*) { return true; }
  static bool Progress(int iChannel, unsigned int* pReceived, unsigned int* pExpected, bool*, char** ppData,
                       char** ppHeader) {
    static char aHeader[] = "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\n";
    static char aData[] = "ok";
    if (!Current()->aDone[static_cast<unsigned int>(iChannel)]) return true;
    *pReceived = 2;
    *pExpected = 2;
    *ppData = aData;
    *ppHeader = aHeader;
    return false;
  }
  static bool Cancel(int iChannel) {
    Current()->aCancelled.push_back(iChannel);
    Current()->aDone[static_cast<unsigned int>(iChannel)] = false;
    return true;
  }
};

TEST_F(HTTPConnectionManagerTest, QueuedRequestsStartOneAFrameOnFreeChannelsAndNeverInAFrameWhereOneEnded) {
  HostTransport oHost;
  HostTransport::Current() = &oHost;
  oHTTP().SetHTTPGetCallback(&HostTransport::Get, false);
  oHTTP().SetHTTPPostCallback(&HostTransport::Post, false);
  oHTTP().SetHTTPProgressCallback(&HostTransport::Progress);
  oHTTP().SetHTTPCancelCallback(&HostTransport::Cancel);
  oHTTP().SetHTTPChannel(2);
  Receiver aReceivers[5];
  for (Receiver& r : aReceivers) {
    ASSERT_TRUE(oHTTP().SendGetMessage("http://h/x", String(), &Receiver::Callback, &r, nullptr, nullptr, nullptr,
                                       nullptr));
  }
  int iEndedTotal = 0;
  for (int iFrame = 0; iFrame < 60 && iEndedTotal < 5; ++iFrame) {
    // Every fourth frame the host finishes whatever runs.
    if (iFrame % 4 == 3) oHost.aDone[0] = oHost.aDone[1] = true;
    std::size_t iStartedBefore = oHost.aStarted.size();
    std::size_t iCancelledBefore = oHost.aCancelled.size();
    unsigned int iRunningBefore = oHTTP().GetRequestInProgressCount();
    oManager.RunOneFrame();
    std::size_t iStarts = oHost.aStarted.size() - iStartedBefore;
    bool bEndedNow = oHost.aCancelled.size() > iCancelledBefore ||
                     oHTTP().GetRequestInProgressCount() < iRunningBefore + iStarts;
    iEndedTotal += static_cast<int>(oHost.aCancelled.size() - iCancelledBefore);
    EXPECT_LE(iStarts, 1u) << iFrame;
    EXPECT_LE(oHTTP().GetRequestInProgressCount(), 2u) << iFrame;
    if (bEndedNow) {
      EXPECT_EQ(iStarts, 0u) << iFrame;
    }
  }
  EXPECT_EQ(iEndedTotal, 5);
  EXPECT_EQ(oHost.aStarted.size(), 5u);
  for (Receiver& r : aReceivers) EXPECT_EQ(r.sBody, "ok");
  HostTransport::Current() = nullptr;
}

// On the host's transport the silence is counted from the last bytes the host reported: a host
// that reports none for twenty seconds before any header has failed the request.
TEST_F(HTTPConnectionManagerTest, AHostThatReportsNoNewBytesForTwentySecondsTimesTheRequestOut) {
  struct Host {
    static unsigned int& Received() {
      static unsigned int i = 0;
      return i;
    }
    static bool Get(int, char const*, char const*) { return true; }
    static bool Post(int, char const*, char const*, unsigned long, bool, char const*) { return true; }
    static bool Progress(int, unsigned int* pReceived, unsigned int*, bool*, char** ppData, char**) {
      static char aData[] = "abcdefgh";
      *pReceived = Received();
      *ppData = aData;
      return true;
    }
  };
  Host::Received() = 0;
  oHTTP().SetHTTPGetCallback(&Host::Get, false);
  oHTTP().SetHTTPPostCallback(&Host::Post, false);
  oHTTP().SetHTTPProgressCallback(&Host::Progress);
  Receiver oReceiver;
  // The same answer every time: only the bytes can count as activity.
  oReceiver.oAnswer = [](Receiver&, int) { return 7; };
  ASSERT_TRUE(oHTTP().SendGetMessage("http://h/x", String(), &Receiver::Callback, &oReceiver, nullptr, nullptr,
                                     nullptr, nullptr));
  oManager.RunOneFrame();
  oManager.RunOneFrame();
  TestClock::Advance(19500);
  oManager.RunOneFrame();
  EXPECT_FALSE(oReceiver.bEnded);
  Host::Received() = 4;
  oManager.RunOneFrame();
  TestClock::Advance(19500);
  oManager.RunOneFrame();
  EXPECT_FALSE(oReceiver.bEnded) << "new bytes restart the silence";
  EXPECT_EQ(oReceiver.sBody, "abcd");
  TestClock::Advance(1000);
  oManager.RunOneFrame();
  EXPECT_TRUE(oReceiver.bEnded);
  EXPECT_TRUE(oReceiver.bFailed);
  oManager.RunOneFrame();  // the ended request's channel is emptied by the next frame
  EXPECT_EQ(oHTTP().GetRequestInProgressCount(), 0u);
}

// A SOAP call to a plain http address is the engine's own and never goes through the host's
// transport; over https, which the engine cannot carry, the host takes it like any other POST.
TEST_F(HTTPConnectionManagerTest, SoapOverPlainHttpStaysWithTheEngineWhileOverHttpsTheHostCarriesIt) {
  struct Host {
    static std::vector<std::string>& Posted() {
      static std::vector<std::string> a;
      return a;
    }
    static bool Get(int, char const*, char const*) { return true; }
    static bool Post(int, char const* pURL, char const*, unsigned long, bool, char const*) {
      Posted().push_back(pURL);
      return true;
    }
  };
  Host::Posted().clear();
  oHTTP().SetHTTPGetCallback(&Host::Get, false);
  oHTTP().SetHTTPPostCallback(&Host::Post, false);
  struct Case {
    char const* pURL;
    char const* pBody;
    bool bHostCarries;
  } const aCases[] = {
      {"http://127.0.0.1:1/soap", "<soap:Envelope/>", false},
      {"https://127.0.0.1:1/soap", "<soap:Envelope/>", true},
      {"http://127.0.0.1:1/form", "a=1", true},
  };
  for (Case const& c : aCases) {
    Host::Posted().clear();
    oHTTP().AddPostValue(String(c.pBody));
    ASSERT_TRUE(oHTTP().SendPostMessage(c.pURL, String(), static_cast<HTTPConnectionManager::DataCallback>(nullptr),
                                        nullptr, nullptr, nullptr, nullptr, nullptr));
    oManager.RunOneFrame();
    EXPECT_EQ(Host::Posted().size(), c.bHostCarries ? 1u : 0u) << c.pURL << " " << c.pBody;
    HTTPRequest const* pRunning = oHTTP().GetChannelRequest(0);
    ASSERT_NE(pRunning, nullptr) << c.pURL;
    EXPECT_EQ(pRunning->bInternal, !c.bHostCarries) << c.pURL;
    oHTTP().Reset(false);
  }
}

// A progress function without the host's GET and POST functions has no transfer to report on: the
// request runs on sockets, and what the function says is never mixed into its response.
TEST_F(HTTPConnectionManagerTest, AProgressFunctionAloneLeavesTheRequestToTheSockets) {
  struct Host {
    static int& Calls() {
      static int i = 0;
      return i;
    }
    static bool Progress(int, unsigned int* pReceived, unsigned int*, bool*, char** ppData, char** ppHeader) {
      ++Calls();
      static char aHeader[] = "HTTP/1.0 404 Not Found\r\n\r\n";
      static char aData[] = "wrong";
      *pReceived = 5;
      *ppData = aData;
      *ppHeader = aHeader;
      return false;
    }
  };
  Host::Calls() = 0;
  oHTTP().SetHTTPProgressCallback(&Host::Progress);
  LoopbackServer oServer([](int iConnection) {
    LoopbackServer::ReadRequestHeader(iConnection);
    LoopbackServer::SendAll(iConnection, "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok");
  });
  Receiver oReceiver;
  ASSERT_TRUE(oHTTP().SendGetMessage(Url(oServer, "/p").c_str(), String(), &Receiver::Callback, &oReceiver, nullptr,
                                     nullptr, nullptr, nullptr));
  ASSERT_TRUE(RunUntil([&] { return oReceiver.bEnded; }));
  EXPECT_FALSE(oReceiver.bFailed);
  EXPECT_EQ(oReceiver.sBody, "ok");
  EXPECT_EQ(Host::Calls(), 0);
}

// Dropping every request tells the host about those it carries, and only when asked to.
TEST_F(HTTPConnectionManagerTest, AResetTellsTheHostOfTheRequestsItCarriesOnlyWhenAskedTo) {
  struct Host {
    static std::vector<int>& Cancelled() {
      static std::vector<int> a;
      return a;
    }
    static bool Get(int, char const*, char const*) { return true; }
    static bool Post(int, char const*, char const*, unsigned long, bool, char const*) { return true; }
    static bool Cancel(int iChannel) {
      Cancelled().push_back(iChannel);
      return true;
    }
    static bool CancelEx(int iChannel, void*) { return Cancel(iChannel); }
  };
  oHTTP().SetHTTPGetCallback(&Host::Get, false);
  oHTTP().SetHTTPPostCallback(&Host::Post, false);
  oHTTP().SetHTTPChannel(2);
  // The host registers either of its cancel functions.
  for (auto [bWithUser, bNotify] : {std::pair{false, false}, {false, true}, {true, false}, {true, true}}) {
    oHTTP().SetHTTPCancelCallback(bWithUser ? nullptr : &Host::Cancel);
    oHTTP().SetHTTPCancelCallbackEx(bWithUser ? &Host::CancelEx : nullptr, nullptr);
    Host::Cancelled().clear();
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(oHTTP().SendGetMessage("http://h/x", String(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    }
    oManager.RunOneFrame();
    oManager.RunOneFrame();
    ASSERT_EQ(oHTTP().GetRequestInProgressCount(), 2u);
    ASSERT_EQ(oHTTP().GetRequestInQueueCount(), 1u);
    oHTTP().Reset(bNotify);
    EXPECT_EQ(Host::Cancelled(), bNotify ? std::vector<int>({0, 1}) : std::vector<int>()) << bWithUser << bNotify;
    EXPECT_EQ(oHTTP().GetRequestInProgressCount(), 0u);
    EXPECT_EQ(oHTTP().GetRequestInQueueCount(), 0u);
  }
}

// A host transport that reports body bytes before any response header: a callback that answers
// stop or error to them is done with the request, which ends there and never calls it again (its
// user data may be gone), whether or not the silence then also runs out.
TEST_F(HTTPConnectionManagerTest, AStopOrErrorAnswerEndsTheRequestEvenBeforeAHeader) {
  struct Headerless {
    static bool Get(int, char const*, char const*) { return true; }
    static bool Post(int, char const*, char const*, unsigned long, bool, char const*) { return true; }
    static bool Progress(int, unsigned int* pReceived, unsigned int* pExpected, bool*, char** ppData, char**) {
      static char aData[] = "early";
      *pReceived = 5;
      *pExpected = 10;
      *ppData = aData;
      return true;
    }
    static bool Cancel(int) { return true; }
  };
  oHTTP().SetHTTPGetCallback(&Headerless::Get, false);
  oHTTP().SetHTTPPostCallback(&Headerless::Post, false);
  oHTTP().SetHTTPProgressCallback(&Headerless::Progress);
  oHTTP().SetHTTPCancelCallback(&Headerless::Cancel);
  for (int iAnswer : {static_cast<int>(HTTPConnectionManager::kAnswerStop),
                      static_cast<int>(HTTPConnectionManager::kAnswerError)}) {
    Receiver oReceiver;
    oReceiver.oAnswer = [iAnswer](Receiver&, int) { return iAnswer; };
    ASSERT_TRUE(oHTTP().SendGetMessage("http://h/x", String(), &Receiver::Callback, &oReceiver, nullptr, nullptr,
                                       nullptr, nullptr));
    for (int i = 0; i < 4; ++i) {
      oManager.RunOneFrame();
      // Past every time-out: a request still running would be handed to its callback once more.
      TestClock::Advance(30000);
    }
    EXPECT_EQ(oReceiver.iCalls, 1) << iAnswer;
    EXPECT_EQ(oReceiver.sBody, "early") << iAnswer;
    EXPECT_EQ(oHTTP().GetRequestInProgressCount(), 0u) << iAnswer;
  }
}

// The worker ends whenever no request needs it; requests that follow one another closely must each
// get a worker, however the end of the last one and the start of the next fall.
TEST_F(HTTPConnectionManagerTest, RequestsStartedAsTheWorkerEndsAreServed) {
  LoopbackServer oServer([](int iConnection) {
    LoopbackServer::ReadRequestHeader(iConnection);
    LoopbackServer::SendAll(iConnection, "HTTP/1.0 200 OK\r\nContent-Length: 1\r\n\r\nx");
  });
  // The worker lingers after deciding to end, so that the next request always starts in that gap.
  oHTTP().GetTransportSettings().pWorkerEndingForTesting = [] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  };
  for (int i = 0; i < 20; ++i) {
    Receiver oReceiver;
    ASSERT_TRUE(oHTTP().SendGetMessage(Url(oServer, "/w").c_str(), String(), &Receiver::Callback, &oReceiver, nullptr,
                                       nullptr, nullptr, nullptr));
    ASSERT_TRUE(RunFramesUntil([this] { oManager.RunOneFrame(); }, [&] { return oReceiver.bEnded; })) << i;
    while (oHTTP().GetRequestInProgressCount()) oManager.RunOneFrame();
  }
}

TEST_F(HTTPConnectionManagerTest, ADeniedProxyIsReportedOnTheNextFrame) {
  LoopbackServer oProxy([](int iConnection) {
    LoopbackServer::ReadExactly(iConnection, 9);
    LoopbackServer::SendAll(iConnection, std::string{'\0', '\x5B', '\0', '\0', '\0', '\0', '\0', '\0'});
  });
  oManager.SetSocks("127.0.0.1", oProxy.GetPort());
  LogRecorder oLog;
  Receiver oReceiver;
  std::string sURL = "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/";
  ASSERT_TRUE(oHTTP().SendGetMessage(sURL.c_str(), String(), &Receiver::Callback, &oReceiver, nullptr, nullptr,
                                     nullptr, nullptr));
  ASSERT_TRUE(RunUntil([&] { return oLog.Has("116:Proxy NetworkRequest Denied"); }));
  ASSERT_TRUE(RunUntil([&] { return oReceiver.bEnded; }));
  EXPECT_TRUE(oReceiver.bFailed);
}

TEST_F(HTTPConnectionManagerTest, OpenURLGivesTheSystemOpenerTheURLAloneForWebAndMailAddressesOnly) {
  char aFolder[] = "/tmp/vox-open-XXXXXX";
  ASSERT_NE(mkdtemp(aFolder), nullptr);
  std::string sFolder = aFolder;
  std::string sLog = sFolder + "/calls";
  {
    std::ofstream oScript(sFolder + "/xdg-open");
    // One write a call: two openers run at once, and their lines must not interleave.
    oScript << "#!/bin/sh\nline=$(printf '%s|' \"$#\" \"$@\")\nprintf '%s\\n' \"$line\" >> '" << sLog << "'\n";
  }
  chmod((sFolder + "/xdg-open").c_str(), 0755);
  std::string sOldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (sFolder + ":" + sOldPath).c_str(), 1);
  auto oCalls = [&] {
    std::ifstream oFile(sLog);
    std::stringstream oText;
    oText << oFile.rdbuf();
    return oText.str();
  };
  LogRecorder oLog;
  oHTTP().OpenURL("file:///etc/passwd", "");
  oHTTP().OpenURL("javascript:alert(1)", "_blank");
  oHTTP().OpenURL("http://example.org/a b", "--new-window; rm -rf /");
  oHTTP().OpenURL("mailto:someone@example.org?subject=Hi&attach=/etc/passwd", "");
  char const aWeb[] = "1|http://example.org/a b|\n";
  char const aMail[] = "1|mailto:someone@example.org?subject=Hi|\n";
  bool bBoth = RunFramesUntil([this] { oManager.RunOneFrame(); },
                              [&] { return oCalls().find(aWeb) != std::string::npos && oCalls().find(aMail) != std::string::npos; });
  std::string sCalls = oCalls();
  setenv("PATH", sOldPath.c_str(), 1);
  EXPECT_TRUE(bBoth) << sCalls;
  EXPECT_NE(sCalls.find(aWeb), std::string::npos) << sCalls;
  EXPECT_NE(sCalls.find(aMail), std::string::npos) << sCalls;
  EXPECT_EQ(sCalls.find("passwd"), std::string::npos);
  EXPECT_EQ(sCalls.find("javascript"), std::string::npos);
  EXPECT_EQ(sCalls.find("rm -rf"), std::string::npos);
  // An embedded client leaves opening to its host.
  oManager.SetClientType(0);
  oHTTP().OpenURL("http://example.org/embedded", "");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(oCalls().find("embedded"), std::string::npos);
  unlink(sLog.c_str());
  unlink((sFolder + "/xdg-open").c_str());
  rmdir(sFolder.c_str());
}

// A host that opens URLs itself gets every URL but, from a client not embedded, a local file's, with
// "_self" for an empty target; its function without user data goes first.
TEST_F(HTTPConnectionManagerTest, OpenURLGoesToTheHostsPlainFunctionBeforeItsFunctionWithUserData) {
  struct Host {
    static std::vector<std::string>& Calls() {
      static std::vector<std::string> a;
      return a;
    }
    static void Plain(char const* pURL, char const* pTarget) {
      Calls().push_back(std::string("plain ") + pURL + " " + pTarget);
    }
    static void WithUser(char const* pURL, char const* pTarget, void* pUser) {
      Calls().push_back(std::string(static_cast<char const*>(pUser)) + " " + pURL + " " + pTarget);
    }
  };
  char aUser[] = "user";
  struct Row {
    bool bPlain;
    bool bWithUser;
    char const* pURL;
    char const* pTarget;
    char const* pCall;  // null: the host hears nothing
  } const aRows[] = {
      {true, false, "http://h/a", "", "plain http://h/a _self"},
      {false, true, "http://h/a", "_blank", "user http://h/a _blank"},
      {true, true, "http://h/b", "top", "plain http://h/b top"},
      {true, true, "file:///tmp/x.txt", "", nullptr},
  };
  for (Row const& c : aRows) {
    Host::Calls().clear();
    oHTTP().SetHTTPOpenUrlTargetCallback(c.bPlain ? &Host::Plain : nullptr);
    oHTTP().SetOpenURLCallback(c.bWithUser ? &Host::WithUser : nullptr, aUser);
    oHTTP().OpenURL(c.pURL, c.pTarget);
    EXPECT_EQ(Host::Calls(), c.pCall ? std::vector<std::string>{c.pCall} : std::vector<std::string>{}) << c.pURL;
  }
  oHTTP().SetHTTPOpenUrlTargetCallback(nullptr);
  oHTTP().SetOpenURLCallback(nullptr, nullptr);
}

// A mail program attaches the files a mail address names: the opener gets the address without them.
TEST(HTTPConnectionManagerMailTest, MailAddressesLoseTheParametersThatAttachFiles) {
  struct Row {
    char const* pURL;
    char const* pOpened;
  } const aRows[] = {
      {"mailto:a@b.org", "mailto:a@b.org"},
      {"mailto:a@b.org?attach=/etc/passwd", "mailto:a@b.org"},
      {"mailto:?attach=/home/me/.ssh/id_rsa", "mailto:"},
      {"mailto:a@b.org?subject=Hi&attach=/p&body=x", "mailto:a@b.org?subject=Hi&body=x"},
      {"mailto:a@b.org?attach=/p&subject=Hi", "mailto:a@b.org?subject=Hi"},
      {"mailto:a@b.org?attachment=/p", "mailto:a@b.org"},
      {"mailto:a@b.org?ATTACH=/p&Attachment=/q", "mailto:a@b.org"},
      {"mailto:a@b.org?attach", "mailto:a@b.org"},
      {"mailto:a@b.org?%61ttach=/p", "mailto:a@b.org"},
      {"mailto:a@b.org?+attach%20=/p", "mailto:a@b.org"},
      {"mailto:a@b.org?attach%00=/p", "mailto:a@b.org"},
      {"mailto:a@b.org?x=1;attach=/p", "mailto:a@b.org?x=1"},
      {"mailto:a@b.org?x=1%26attach=/p", "mailto:a@b.org"},
      {"mailto:a@b.org?x=1%3Battachment%3D/p", "mailto:a@b.org"},
      // Neighbours of the names, and the names as values, stay.
      {"mailto:a@b.org?attachx=1&attac=2&attachments=3&xattach=4",
       "mailto:a@b.org?attachx=1&attac=2&attachments=3&xattach=4"},
      {"mailto:a@b.org?subject=attach&body=attachment=/p", "mailto:a@b.org?subject=attach&body=attachment=/p"},
      {"mailto:attach=/p", "mailto:attach=/p"},
  };
  for (Row const& oRow : aRows) {
    EXPECT_STREQ(HTTPConnectionManager::WithoutAttachments(String(oRow.pURL)).GetBuffer(), oRow.pOpened) << oRow.pURL;
  }
}

}  // namespace
}  // namespace Veldra::ClientCore
