// The cache with the HTTP client beside it, as the client engine runs them, against a server on
// 127.0.0.1: uploads tell how they ended, requests the client refuses fail at once, and entries that
// go take their transfers along.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "Cache/CacheManager.h"
#include "Cache/CacheTestSupport.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Buffer.h"
#include "Network/LoopbackServer.h"
#include "Network/NetworkManager.h"
#include "Network/NetworkTestSupport.h"

namespace Veldra::ClientCore::Testing {
namespace {

using EngineCore::Buffer;
using EngineCore::Kernel;

class CacheNetworkTest : public CacheTest {
protected:
  void SetUp() override {
    CacheTest::SetUp();
    oNetwork.SetSocks(String(), 0);
    pCache->Init(&oNetwork, &Kernel::oTheKernel);
    oData.AddData(5, "hello");
  }
  void TearDown() override {
    // The client's requests point at the cache's entries.
    HTTP().Reset(false);
    CacheTest::TearDown();
  }
  Kernel& TheKernel() { return Kernel::oTheKernel; }
  HTTPConnectionManager& HTTP() { return *oNetwork.GetHTTPConnectionManager(); }
  bool RunUntil(std::function<bool()> const& oDone) {
    return RunFramesUntil(
        [this] {
          oNetwork.RunOneFrame();
          pFiles->Update();
        },
        oDone);
  }
  unsigned int Requests() { return HTTP().GetRequestInProgressCount() + HTTP().GetRequestInQueueCount(); }

  NetworkManager oNetwork;
  Buffer oData;
};

// What a script learns of an upload (the send status): 1 once the server took it, -2 when it turned it
// down, and until it answers less than 1 however much was sent; for a temporary file posted as a form
// value and for a file of the disk sent as a file.
TEST_F(CacheNetworkTest, AnUploadsStatusTellsHowItEnded) {
  std::mutex oLock;
  std::string sReceived;
  std::string sStatusLine;
  std::atomic<bool> bReceived{false};
  std::atomic<bool> bRelease{false};
  LoopbackServer oServer([&](int iConnection) {
    std::string const sRequest = LoopbackServer::ReadRequest(iConnection);
    std::string sAnswer;
    {
      std::lock_guard<std::mutex> oHold(oLock);
      sReceived = sRequest;
      sAnswer = sStatusLine;
    }
    bReceived = true;
    while (!bRelease) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    LoopbackServer::SendAll(iConnection, sAnswer + "Content-Length: 2\r\n\r\nok");
  });
  std::string const sURL = "http://127.0.0.1:" + std::to_string(oServer.GetPort()) + "/up";
  struct Case {
    char const* pName;
    char const* pStatusLine;
    float fStatus;
    char const* pCarried;
  } const aCases[] = {
      {"temp/up.txt", "HTTP/1.0 200 OK\r\n", 1.0f, "\r\n\r\nQContent=hello"},
      {"temp/up.txt", "HTTP/1.0 500 Internal Server Error\r\n", -2.0f, "\r\n\r\nQContent=hello"},
      {"save.dat", "HTTP/1.0 200 OK\r\n", 1.0f, "name=\"QFile\"; filename=\"save.dat\"\r\n"},
      {"save.dat", "HTTP/1.0 500 Internal Server Error\r\n", -2.0f, "name=\"QFile\"; filename=\"save.dat\"\r\n"},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(std::string(c.pName) + " answered " + c.pStatusLine);
    {
      std::lock_guard<std::mutex> oHold(oLock);
      sStatusLine = c.pStatusLine;
      sReceived.clear();
    }
    bReceived = false;
    bRelease = false;
    ASSERT_TRUE(TheKernel().CreateCacheFile(c.pName, oData));
    ASSERT_TRUE(TheKernel().SendCacheFile(c.pName, sURL.c_str()));
    EXPECT_FLOAT_EQ(TheKernel().GetCacheFileSendStatus(c.pName), 0.0f);
    // Every byte went out, and the server has not answered yet.
    ASSERT_TRUE(RunUntil([&] { return bReceived && TheKernel().GetCacheFileSendStatus(c.pName) != 0.0f; }));
    EXPECT_LT(TheKernel().GetCacheFileSendStatus(c.pName), 1.0f);
    EXPECT_GT(TheKernel().GetCacheFileSendStatus(c.pName), 0.0f);
    bRelease = true;
    ASSERT_TRUE(RunUntil([&] {
      float const fStatus = TheKernel().GetCacheFileSendStatus(c.pName);
      return fStatus == 1.0f || fStatus == -2.0f;
    }));
    EXPECT_FLOAT_EQ(TheKernel().GetCacheFileSendStatus(c.pName), c.fStatus);
    ASSERT_TRUE(RunUntil([&] { return Requests() == 0; }));
    std::lock_guard<std::mutex> oHold(oLock);
    EXPECT_NE(sReceived.find(c.pCarried), std::string::npos) << sReceived;
    EXPECT_NE(sReceived.find("hello"), std::string::npos) << sReceived;
  }
}

// A request the HTTP client refuses (its host holds a line break) fails at once, download or upload,
// rather than being waited for.
TEST_F(CacheNetworkTest, RequestsTheHTTPClientRefusesFailAtOnce) {
  LogRecorder oLog;
  TheKernel().AddCacheFile("down.bin", "http://127.0.0.1\r\nSET k v\r\n/down.bin", "", false);
  EXPECT_FLOAT_EQ(TheKernel().GetCacheFileStatus("down.bin"), -2.0f);
  ASSERT_TRUE(TheKernel().CreateCacheFile("temp/up.txt", oData));
  EXPECT_FALSE(TheKernel().SendCacheFile("temp/up.txt", "http://127.0.0.1\r\nSET k v\r\n/up"));
  EXPECT_FLOAT_EQ(TheKernel().GetCacheFileSendStatus("temp/up.txt"), -2.0f);
  EXPECT_EQ(Requests(), 0u);
}

// An entry that goes ends its transfer first, whichever way it goes and whether it was fetched or
// sent: the server's late answer reaches nothing (under the sanitizers, a write into the entry let go
// would end the run). An upload's callback has other arguments than a download's (no pause query),
// and the HTTP client ends the requests of an argument when called by anyone, running or queued.
TEST_F(CacheNetworkTest, EntriesThatGoEndTheirTransfers) {
  std::atomic<int> iAsked{0};
  std::atomic<int> iAnswered{0};
  std::atomic<bool> bRelease{false};
  LoopbackServer oServer([&](int iConnection) {
    LoopbackServer::ReadRequest(iConnection);
    ++iAsked;
    while (!bRelease) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    LoopbackServer::SendAll(iConnection, "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello");
    ++iAnswered;
  });
  std::string const sURL = "http://127.0.0.1:" + std::to_string(oServer.GetPort()) + "/late.bin";
  char const* const pDownload = "late.bin";
  char const* const pUpload = "temp/late.txt";
  struct Case {
    char const* pWhat;
    char const* pName;
    std::function<void()> oLetGo;
    bool bQueued = false;  // let go before the request leaves the queue
  } const aCases[] = {
      {"a new game key", pDownload, [&] { pCache->SetGameKey("next"); }},
      {"a game pack loaded", pDownload, [&] { pCache->InitGame("http://127.0.0.1/next.zpa"); }},
      {"the file removed", pDownload, [&] { EXPECT_TRUE(pCache->RemoveCacheFile(pDownload)); }},
      {"an upload's game key changed", pUpload, [&] { pCache->SetGameKey("next"); }},
      {"an upload's file removed", pUpload, [&] { EXPECT_TRUE(pCache->RemoveCacheFile(pUpload)); }},
      {"an upload ended by its entry", pUpload, [&] { HTTP().CancelRequestsWith(Entry(pUpload)); }},
      {"a download ended by its cache", pDownload, [&] { HTTP().CancelRequestsWith(pCache); }},
      {"a queued upload ended by its entry", pUpload, [&] { HTTP().CancelRequestsWith(Entry(pUpload)); }, true},
  };
  int iReached = 0;
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pWhat);
    bRelease = false;
    if (c.pName == pUpload) {
      ASSERT_TRUE(TheKernel().CreateCacheFile(pUpload, oData));
      ASSERT_TRUE(TheKernel().SendCacheFile(pUpload, sURL.c_str()));
    } else {
      pCache->SendFileRequest(pDownload, sURL.c_str(), "", "", nullptr, nullptr, nullptr, false);
    }
    ASSERT_EQ(Requests(), 1u);
    if (!c.bQueued) {
      ++iReached;
      ASSERT_TRUE(RunUntil([&] { return iAsked == iReached; }));
    }
    c.oLetGo();
    oNetwork.RunOneFrame();
    EXPECT_EQ(Requests(), 0u) << "the transfer ended with its entry";
    bRelease = true;
    ASSERT_TRUE(RunUntil([&] { return iAnswered == iReached; }));
    for (int i = 0; i < 20; ++i) oNetwork.RunOneFrame();
    EXPECT_EQ(iAsked, iReached);
  }
}

}  // namespace
}  // namespace Veldra::ClientCore::Testing
