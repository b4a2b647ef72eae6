// The hand-over from the startup pack's game to the game pack it launches, with a server on 127.0.0.1:
// what the game that goes leaves behind on the network (downloads under way, cookies) goes with it,
// and the packs fetched for the player pass the cache's size without taking it from the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Cache/CacheManager.h"
#include "Engine/ClientEngine.h"
#include "Engine/ClientEngineFixture.h"
#include "Game/GameManager.h"
#include "External/LuaMemoryPools.h"
#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/KernelSettings.h"
#include "Network/HTTPConnectionManager.h"
#include "Network/LoopbackServer.h"
#include "Network/NetworkManager.h"
#include "Network/NetworkTestSupport.h"

namespace Veldra::ClientCore::Testing {
namespace {

using EngineCore::Kernel;

class ClientEngineHandOverTest : public ClientEngineTest {
protected:
  // The startup pack's game runs; the game pack waits for its launch.
  void RunStartupPack() {
    MakePack("Startup.zpa", true, "Startup");
    MakePack("Demo.zpa", true, "Demo");
    StartEngine();
    std::string const sStartup = "file://" + oTemp.Path("Startup.zpa");
    VoxClient_LoadPack(sStartup.c_str(), oTemp.Path("Demo.zpa").c_str(), nullptr);
    VoxClient_RunOneFrame();
    VoxClient_RunOneFrame();
    ASSERT_EQ(Engine().GetState(), ClientEngine::kStateRunLoadingPack);
  }
  // The startup game's script launches the game pack (system.launch): it runs after one frame.
  void Launch() {
    std::string const sPack = "file://" + oTemp.Path("Demo.zpa");
    ASSERT_TRUE(Kernel::GetInstance()->Launch(sPack.c_str(), "none"));
    VoxClient_RunOneFrame();
    ASSERT_EQ(Engine().GetState(), ClientEngine::kStateRunGame);
    ASSERT_EQ(std::string(Engine().GetGame()->GetName().GetBuffer()), "Demo");
  }
  HTTPConnectionManager& HTTP() { return *Engine().GetNetworkManager()->GetHTTPConnectionManager(); }
  unsigned int Requests() { return HTTP().GetRequestInProgressCount() + HTTP().GetRequestInQueueCount(); }
  static bool RunUntil(std::function<bool()> const& oDone) {
    return RunFramesUntil([] { VoxClient_RunOneFrame(); }, oDone);
  }
  static std::string Url(LoopbackServer const& oServer, char const* pName) {
    return "http://127.0.0.1:" + std::to_string(oServer.GetPort()) + "/" + pName;
  }
  // The bytes of a pack of the game Demo that a file of iNoise bytes no compression shrinks makes large.
  std::string NoisyPack(char const* pName, std::size_t iNoise) {
    std::filesystem::remove_all(oTemp.Path("src"));
    oTemp.Write("src/Games/Demo.gam", EngineCore::GameFiles::EmptyGame());
    std::mt19937 oNoise(7);
    std::string sNoise(iNoise, '\0');
    for (char& cByte : sNoise) cByte = char(oNoise());
    oTemp.Write("src/Data/noise.bin", sNoise);
    EXPECT_TRUE(Veldra::Testing::BuildPack(oTemp, pName));
    return oTemp.Read(pName);
  }
};

// A download the startup game began (cache.addFile) is under way when the game pack takes over: the
// cache lets the startup game's entries go and the download ends with them; the server's answer after
// the switch reaches nothing (under the sanitizers, a write into the entry let go would end the run).
TEST_F(ClientEngineHandOverTest, TheDownloadsOfTheGameThatGoesEndWithIt) {
  std::atomic<bool> bAsked{false};
  std::atomic<bool> bRelease{false};
  std::atomic<bool> bAnswered{false};
  LoopbackServer oServer([&](int iConnection) {
    LoopbackServer::ReadRequestHeader(iConnection);
    bAsked = true;
    while (!bRelease) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    LoopbackServer::SendAll(iConnection, "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello");
    bAnswered = true;
  });
  RunStartupPack();
  Kernel::GetInstance()->AddCacheFile("data.bin", Url(oServer, "data.bin").c_str(), "", false);
  ASSERT_TRUE(RunUntil([&] { return bAsked.load(); }));
  EXPECT_EQ(Requests(), 1u);

  Launch();
  VoxClient_RunOneFrame();
  EXPECT_EQ(Requests(), 0u) << "the download ended with the game that began it";
  EXPECT_EQ(Engine().GetCacheManager()->GetCurrentCacheGameEntry()->GetCacheFile("data.bin"), nullptr);
  bRelease = true;
  ASSERT_TRUE(RunUntil([&] { return bAnswered.load(); }));
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(VoxClient_RunOneFrame());
}

// The startup game's session cookie goes back to its server while it runs, never from the game it
// launches.
TEST_F(ClientEngineHandOverTest, ALaunchedGameSendsNoCookieOfTheLast) {
  std::mutex oLock;
  std::vector<std::string> aRequests;
  LoopbackServer oServer([&](int iConnection) {
    std::string const sRequest = LoopbackServer::ReadRequestHeader(iConnection);
    {
      std::lock_guard<std::mutex> oHold(oLock);
      aRequests.push_back(sRequest);
    }
    LoopbackServer::SendAll(iConnection, "HTTP/1.0 200 OK\r\nSet-Cookie: session=startup-7\r\nContent-Length: 2\r\n\r\nok");
  });
  auto const Fetch = [&](char const* pName) {
    std::size_t iBefore = 0;
    {
      std::lock_guard<std::mutex> oHold(oLock);
      iBefore = aRequests.size();
    }
    Kernel::GetInstance()->AddCacheFile(pName, Url(oServer, pName).c_str(), "", false);
    return RunUntil([&] {
      std::lock_guard<std::mutex> oHold(oLock);
      return aRequests.size() == iBefore + 1 && Requests() == 0;
    });
  };
  RunStartupPack();
  ASSERT_TRUE(Fetch("first.txt"));
  ASSERT_TRUE(Fetch("second.txt"));
  Launch();
  ASSERT_TRUE(Fetch("third.txt"));
  std::lock_guard<std::mutex> oHold(oLock);
  ASSERT_EQ(aRequests.size(), 3u);
  EXPECT_EQ(aRequests[0].find("Cookie:"), std::string::npos) << aRequests[0];
  EXPECT_NE(aRequests[1].find("\r\nCookie: session=startup-7;\r\n"), std::string::npos) << aRequests[1];
  EXPECT_EQ(aRequests[2].find("Cookie:"), std::string::npos) << aRequests[2];
}

// The largest download comes from the configuration file (in megabytes) before the first pack is
// fetched, bounds what a pack entry or a picture may take once unpacked or decoded, and the answers
// that callbacks gather whole.
TEST_F(ClientEngineHandOverTest, TheLargestDownloadComesFromTheConfigurationFile) {
  oTemp.Write(PlayerConfigPath(), "MaxDownloadSize=3\n");
  StartEngine();
  EXPECT_EQ(Engine().GetCacheManager()->GetMaxDownloadSize(), 3u << 20);
  EXPECT_EQ(EngineCore::KernelSettings::GetLargestDecodedSize(), 3u << 20);
  EXPECT_EQ(Engine().GetNetworkManager()->GetHTTPConnectionManager()->GetTransportSettings().iMostGatheredBytes,
            3u << 20);
}

// So do what the caches may hold and what saves may take, a game's, its screenshots and all games'.
TEST_F(ClientEngineHandOverTest, TheCacheAndSavesBoundsComeFromTheConfigurationFile) {
  oTemp.Write(PlayerConfigPath(), "CacheSize=7\nMaxEnvironmentSize=2\nMaxScreenshotsSize=3\nMaxSavesSize=5\n");
  StartEngine();
  EXPECT_EQ(Engine().GetCacheManager()->GetMaxCacheSize(), 7u << 20);
  SavesBounds const& oSaves = Engine().GetGameManager()->GetSavesBounds();
  EXPECT_EQ(oSaves.GetMaxGameBytes(), 2u << 20);
  EXPECT_EQ(oSaves.GetMaxScreenshotBytes(), 3u << 20);
  EXPECT_EQ(oSaves.GetMaxAllGamesBytes(), 5u << 20);
  // The bounds measure, and scripts never read, the player's data: the games' folder, the player's
  // own and the per-user ones.
  std::vector<std::string> aData;
  EngineCore::Array<EngineCore::String> const& aFolders = Kernel::GetInstance()->GetPlayerDataFolders();
  for (unsigned int i = 0; i < aFolders.GetCount(); ++i) aData.push_back(aFolders[i].GetBuffer());
  ASSERT_FALSE(oSaves.GetGamesFolder().IsEmpty());
  for (std::string const& sFolder : {std::string(oSaves.GetGamesFolder().GetBuffer()), oTemp.Path("root") + "/",
                                     oTemp.Path("data") + "/Morvast/Player/", oTemp.Path("data") + "/Morvast/"}) {
    EXPECT_NE(std::find(aData.begin(), aData.end(), sFolder), aData.end()) << sFolder;
  }
}

// An honest game keeps working under the bounds: it streams through the cache far more than the cache
// holds, reading each file as it arrives, saves its progress, takes pictures that together pass what
// its saves may take, and saves again.
TEST_F(ClientEngineHandOverTest, AnHonestGameStreamsSavesAndTakesPicturesUnderTheBounds) {
  oTemp.Write(PlayerConfigPath(), "CacheSize=1\nMaxEnvironmentSize=1\n");
  std::string const sPart(300 << 10, 'p');
  LoopbackServer oServer([&](int iConnection) {
    LoopbackServer::ReadRequestHeader(iConnection);
    LoopbackServer::SendAnswer(iConnection, sPart);
  });
  RunStartupPack();
  Launch();
  Kernel* pKernel = Kernel::GetInstance();
  for (int i = 0; i < 8; ++i) {
    std::string const sName = "part" + std::to_string(i) + ".bin";
    pKernel->AddCacheFile(sName.c_str(), Url(oServer, sName.c_str()).c_str(), "", false);
    float fStatus = 0.0f;
    ASSERT_TRUE(RunUntil([&] {
      fStatus = pKernel->GetCacheFileStatus(sName.c_str());
      return fStatus >= 1.0f || fStatus <= -2.0f;
    }));
    EXPECT_FLOAT_EQ(fStatus, 1.0f) << sName;
  }
  GameManager* pManager = Engine().GetGameManager();
  EngineCore::GamePlayer* pPlayer = Engine().GetGame()->GetCurrentPlayer();
  ASSERT_NE(pPlayer, nullptr);
  EngineCore::AIVariable oLevel;
  oLevel.Set(1.0f);
  pPlayer->SetEnvironmentVariableA("level", oLevel);
  EXPECT_TRUE(pManager->SendGamePlayerEnvironment(pPlayer, "progress"));
  std::mt19937 oNoise(3);
  std::string sPicture(512 << 10, '\0');
  for (char& cByte : sPicture) cByte = char(oNoise());
  EngineCore::Buffer oPicture;
  oPicture.AddData(unsigned(sPicture.size()), sPicture.data());
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(pManager->SaveGamePlayerFile(pPlayer, ("shot" + std::to_string(i) + ".bmp").c_str(), oPicture)) << i;
  }
  oLevel.Set(2.0f);
  pPlayer->SetEnvironmentVariableA("level", oLevel);
  EXPECT_TRUE(pManager->SendGamePlayerEnvironment(pPlayer, "progress"));
  EXPECT_TRUE(pManager->SendGamePlayerEnvironmentVariable(pPlayer, "progress", "level"));
  EXPECT_EQ(pPlayer->GetEnvironmentVariableStatus("level"), 0);
  EXPECT_TRUE(gErrors.empty()) << gErrors.front();
}

// The player's pack may be larger than the cache: fetched by URL, it is written and played. Launched
// again by its game ("play again"), it lands in the game's own cache folder and stays there beside
// what the game fetches, which keeps the whole cache size to itself.
TEST_F(ClientEngineHandOverTest, APlayersPackPassesTheCacheSizeAndLeavesItToTheGame) {
  struct Case {
    char const* pWhat;
    unsigned int iCacheInMB;
    std::size_t iNoise;  // what makes the pack large
    std::size_t iData;   // what the game fetches
  } const aCases[] = {
      {"a pack larger than the cache", 1, 1200 << 10, 700 << 10},
      {"a pack and a download that pass the cache together", 2, 1200 << 10, 1000 << 10},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pWhat);
    oTemp.Write(PlayerConfigPath(), "CacheSize=" + std::to_string(c.iCacheInMB) + "\n");
    std::string const sPack = NoisyPack("Game.zpa", c.iNoise);
    ASSERT_GT(sPack.size(), c.iNoise);
    std::string const sData(c.iData, 'd');
    LoopbackServer oServer([&](int iConnection) {
      bool const bPack = LoopbackServer::ReadRequestHeader(iConnection).find("/Game.zpa ") != std::string::npos;
      LoopbackServer::SendAnswer(iConnection, bPack ? sPack : sData);
    });
    StartEngine();
    std::string const sURL = Url(oServer, "Game.zpa");
    auto const PlayUntilRunning = [] {
      return RunUntil([] { return Engine().GetState() == ClientEngine::kStateRunGame || VoxClient_Stopped(); }) &&
             Engine().GetState() == ClientEngine::kStateRunGame;
    };
    VoxClient_LoadPack(nullptr, sURL.c_str(), "none");
    ASSERT_TRUE(PlayUntilRunning()) << VoxClient_GetLoadFailure();
    ASSERT_TRUE(Kernel::GetInstance()->Launch(sURL.c_str(), "none"));
    ASSERT_TRUE(PlayUntilRunning()) << VoxClient_GetLoadFailure();

    CacheManager* pCache = Engine().GetCacheManager();
    std::string const sPackFile = pCache->GetCacheFileLocalPath(sURL.c_str()).GetBuffer();
    ASSERT_EQ(sPackFile.rfind(pCache->GetCachePath().GetBuffer(), 0), 0u);
    Kernel::GetInstance()->AddCacheFile("data.bin", Url(oServer, "data.bin").c_str(), "", false);
    float fData = 0.0f;
    ASSERT_TRUE(RunUntil([&] {
      fData = pCache->GetCacheFileProgress("data.bin", false);
      return fData >= 1.0f || fData <= -2.0f;
    }));
    EXPECT_FLOAT_EQ(fData, 1.0f);
    EXPECT_GT(std::filesystem::file_size(sPackFile), sPack.size());
    EXPECT_TRUE(gErrors.empty()) << gErrors.front();
    VoxClient_Shutdown();
    gErrors.clear();
    std::filesystem::remove_all(oTemp.Path("root"));
  }
}

// So may the startup pack, fetched by URL.
TEST_F(ClientEngineHandOverTest, AStartupPackLargerThanTheCacheRuns) {
  oTemp.Write(PlayerConfigPath(), "CacheSize=1\n");
  std::string const sPack = NoisyPack("Startup.zpa", 1200 << 10);
  LoopbackServer oServer([&](int iConnection) {
    LoopbackServer::ReadRequestHeader(iConnection);
    LoopbackServer::SendAnswer(iConnection, sPack);
  });
  StartEngine();
  VoxClient_LoadPack(Url(oServer, "Startup.zpa").c_str(), nullptr, nullptr);
  ASSERT_TRUE(
      RunUntil([] { return Engine().GetState() == ClientEngine::kStateRunLoadingPack || VoxClient_Stopped(); }));
  EXPECT_EQ(Engine().GetState(), ClientEngine::kStateRunLoadingPack) << VoxClient_GetLoadFailure();
}

// So does the script memory budget, which lasts as long as the engine.
TEST_F(ClientEngineHandOverTest, TheScriptMemoryBudgetComesFromTheConfigurationFile) {
  oTemp.Write(PlayerConfigPath(), "MaxScriptMemory=5\n");
  StartEngine();
  EXPECT_EQ(EngineCore::LuaMemoryPools::GetBudget(), std::size_t(5) << 20);
  VoxClient_Shutdown();
  EXPECT_EQ(EngineCore::LuaMemoryPools::GetBudget(), EngineCore::LuaMemoryPools::kDefaultBudget);
}

}  // namespace
}  // namespace Veldra::ClientCore::Testing
