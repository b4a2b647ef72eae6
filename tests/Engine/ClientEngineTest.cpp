// The client engine's loading state machine driven through the C interface: a pack loaded without a
// startup pack, a pack that holds no game, a game that stops by itself, a reload, the host's overlay
// movies, and the fallback after frames whose rendering failed.

#include "Engine/ClientEngine.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Engine/ClientEngineFixture.h"
#include "HighLevel/Game/Game.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "Network/QBINMessageBuilder.h"

namespace Veldra::ClientCore::Testing {
namespace {

TEST_F(ClientEngineTest, APackLoadedDirectlyWaitsOneFrameThenGoesToItsGameInOneFrame) {
  MakePack("Demo.zpa", true);
  StartEngine();
  std::string const sPath = oTemp.Path("Demo.zpa");
  VoxClient_LoadPack("", sPath.c_str(), nullptr);
  EXPECT_EQ(Engine().GetState(), ClientEngine::kStateWaitGamePack);
  EXPECT_EQ(std::string(Engine().GetPackURI().GetBuffer()), "file://" + sPath);
  EXPECT_TRUE(Engine().GetConfigURI().IsEmpty()) << "a missing configuration is none";

  // The first frame starts the loading: there is no loading pack, so it waits for the game pack.
  EXPECT_FALSE(VoxClient_RunOneFrame());
  EXPECT_TRUE(Holds(gMessages, "102:No Loading Pack"));
  EXPECT_EQ(Engine().GetState(), ClientEngine::kStateWaitGamePack);

  // The next opens the pack and, without a configuration to wait for, runs the game at once.
  EXPECT_TRUE(VoxClient_RunOneFrame());
  EXPECT_EQ(Engine().GetState(), ClientEngine::kStateRunGame);
  EXPECT_TRUE(Holds(gMessages, "102:Loading file://" + sPath));
  EXPECT_TRUE(Holds(gMessages, "102:file://" + sPath + " loaded"));
  ASSERT_NE(Engine().GetGame(), nullptr);
  EXPECT_EQ(std::string(Engine().GetGame()->GetName().GetBuffer()), "Demo");
  EXPECT_TRUE(Engine().GetGame()->IsRunning());
  EXPECT_GT(Engine().GetGame()->GetCurrentFrame(), 0u) << "the kernel ran the game's frame";
  EXPECT_TRUE(gErrors.empty()) << gErrors.front();

  EXPECT_TRUE(VoxClient_RunOneFrame());
  EXPECT_FALSE(VoxClient_Stopped());
  VoxClient_Stop();
  EXPECT_TRUE(VoxClient_Stopped());
  EXPECT_FALSE(VoxClient_RunOneFrame());
  EXPECT_EQ(Engine().GetGame(), nullptr) << "a stopped engine lets the game go";
}

TEST_F(ClientEngineTest, UnloadingTheGameGivesBackTheMessageBuildersScratch) {
  MakePack("Demo.zpa", true);
  StartEngine();
  VoxClient_LoadPack(nullptr, oTemp.Path("Demo.zpa").c_str(), nullptr);
  VoxClient_RunOneFrame();
  ASSERT_TRUE(VoxClient_RunOneFrame());
  unsigned char const aBytes[3] = {1, 2, 3};
  QBINMessageBuilder::oProcessBuffer.AddData(sizeof aBytes, aBytes);
  QBINMessageBuilder::oProcessCommandBuffer.AddData(sizeof aBytes, aBytes);
  VoxClient_Stop();
  EXPECT_FALSE(VoxClient_RunOneFrame());
  ASSERT_EQ(Engine().GetGame(), nullptr);
  EngineCore::Buffer const* const aScratch[] = {&QBINMessageBuilder::oProcessBuffer,
                                                &QBINMessageBuilder::oProcessCommandBuffer};
  for (EngineCore::Buffer const* pScratch : aScratch) {
    EXPECT_EQ(pScratch->GetDataSize(), 0u);
    EXPECT_EQ(pScratch->GetAllocSize(), 0u);
  }
}

TEST_F(ClientEngineTest, APackWithoutAGameStopsTheEngineWithItsError) {
  MakePack("Empty.zpa", false);
  StartEngine();
  VoxClient_LoadPack(nullptr, oTemp.Path("Empty.zpa").c_str(), nullptr);
  EXPECT_FALSE(VoxClient_RunOneFrame());
  EXPECT_FALSE(VoxClient_Stopped());
  EXPECT_FALSE(VoxClient_RunOneFrame());
  // The engine's own error, then what the host is told: the pack and why it does not run.
  ASSERT_EQ(gErrors.size(), 2u);
  EXPECT_EQ(gErrors[0].rfind("113:Cannot load Application : ", 0), 0u) << gErrors[0];
  std::string const sFailure = oTemp.Path("Empty.zpa") + ": holds no game that can be loaded";
  EXPECT_EQ(gErrors[1], "102:" + sFailure);
  EXPECT_EQ(std::string(VoxClient_GetLoadFailure()), sFailure);
  EXPECT_TRUE(VoxClient_Stopped());
  EXPECT_FALSE(VoxClient_RunOneFrame());
  EXPECT_EQ(Engine().GetGame(), nullptr);
}

TEST_F(ClientEngineTest, APackThatDoesNotOpenStopsTheEngine) {
  StartEngine();
  oTemp.Write("Broken.zpa", "not a pack at all");
  std::string const sURI = "file://" + oTemp.Path("Broken.zpa");
  VoxClient_LoadPack("", sURI.c_str(), "none");
  VoxClient_RunOneFrame();
  EXPECT_FALSE(VoxClient_RunOneFrame());
  EXPECT_TRUE(Holds(gMessages, "102:" + sURI + " failed to load"));
  EXPECT_TRUE(VoxClient_Stopped());
  std::string const sFailure = oTemp.Path("Broken.zpa") + ": is not a game pack, or a damaged one";
  EXPECT_EQ(std::string(VoxClient_GetLoadFailure()), sFailure);
  EXPECT_TRUE(Holds(gErrors, "102:" + sFailure));
  // Refused before any device was made for it.
  EXPECT_FALSE(Engine().GetKernel()->GetGraphicsDevice()->IsInitialized());
}

TEST_F(ClientEngineTest, ALocalPackThatIsNotThereStopsTheEngineInsteadOfBeingWaitedFor) {
  oTemp.MakeFolder("Folder.zpa");
  struct Row {
    std::string sPath;
    std::string sReason;
  };
  Row const aRows[] = {{oTemp.Path("Missing.zpa"), ": no such file"},
                       {oTemp.Path("Folder.zpa"), ": is a folder, not a game pack"}};
  for (Row const& oRow : aRows) {
    SCOPED_TRACE(oRow.sPath);
    StartEngine();
    VoxClient_LoadPack("", ("file://" + oRow.sPath).c_str(), "none");
    for (int i = 0; i < 5 && !VoxClient_Stopped(); ++i) VoxClient_RunOneFrame();
    EXPECT_TRUE(VoxClient_Stopped());
    EXPECT_EQ(std::string(VoxClient_GetLoadFailure()), oRow.sPath + oRow.sReason);
    EXPECT_TRUE(Holds(gErrors, "102:" + oRow.sPath + oRow.sReason));
    VoxClient_Shutdown();
  }
}

// Each message logged, with what the kernel answered then when asked whether it will shut down.
std::vector<std::pair<std::string, bool>> gShutdownAnswers;
void RecordShutdownAnswer(int, char const* pText) {
  gShutdownAnswers.emplace_back(pText, EngineCore::Kernel::GetInstance()->WillShutdown());
}

TEST_F(ClientEngineTest, EveryStopTellsTheKernelItWillShutDownBeforeItDoes) {
  MakePack("Demo.zpa", true);
  oTemp.Write("Broken.zpa", "not a pack at all");
  struct Row {
    char const* pWhat;
    char const* pPack;
    bool bHostStops;     // VoxClient_Stop before the shut-down
    bool bStoppedFirst;  // the kernel told before the shut-down
  };
  Row const aRows[] = {
      {"the host stops, then shuts down", "Demo.zpa", true, true},
      {"the host shuts down a running game", "Demo.zpa", false, false},
      {"a pack that cannot run stops the engine", "Broken.zpa", false, true},
  };
  EngineCore::Kernel* pKernel = EngineCore::Kernel::GetInstance();
  for (Row const& oRow : aRows) {
    SCOPED_TRACE(oRow.pWhat);
    StartEngine();
    VoxClient_LoadPack(nullptr, oTemp.Path(oRow.pPack).c_str(), nullptr);
    VoxClient_RunOneFrame();
    VoxClient_RunOneFrame();
    if (oRow.bHostStops) VoxClient_Stop();
    EXPECT_TRUE(VoxClient_Stopped() || !oRow.bStoppedFirst);
    EXPECT_EQ(pKernel->WillShutdown(), oRow.bStoppedFirst);

    gShutdownAnswers.clear();
    VoxClient_SetLogCallbacks(&RecordShutdownAnswer, nullptr, nullptr);
    VoxClient_Shutdown();
    VoxClient_SetLogCallbacks(&RecordMessage, &RecordWarning, &RecordError);
    // The kernel's own shut-down dumps its factories: it knows by then.
    auto const itDump = std::find_if(gShutdownAnswers.begin(), gShutdownAnswers.end(),
                                     [](auto const& o) { return o.first == "Dumping Game Factory :"; });
    ASSERT_NE(itDump, gShutdownAnswers.end());
    EXPECT_TRUE(itDump->second);
    EXPECT_FALSE(pKernel->WillShutdown()) << "a shut-down kernel may start again";
  }
}

TEST_F(ClientEngineTest, AGameThatStopsItselfEndsTheEngine) {
  MakePack("Demo.zpa", true);
  StartEngine();
  VoxClient_LoadPack(nullptr, oTemp.Path("Demo.zpa").c_str(), nullptr);
  VoxClient_RunOneFrame();
  ASSERT_TRUE(VoxClient_RunOneFrame());
  Engine().GetGame()->StopNextFrame();
  EXPECT_FALSE(VoxClient_RunOneFrame());
  EXPECT_TRUE(Engine().HasEnded());
  EXPECT_TRUE(VoxClient_Stopped());
}

TEST_F(ClientEngineTest, AStartupPackRunsFirstWithItsEnvironmentAndLaunchesTheGamePack) {
  MakePack("Startup.zpa", true, "Startup");
  MakePack("Demo.zpa", true, "Demo");
  StartEngine();
  std::string const sStartup = "file://" + oTemp.Path("Startup.zpa");
  std::string const sPack = oTemp.Path("Demo.zpa");
  VoxClient_LoadPack(sStartup.c_str(), sPack.c_str(), nullptr);
  std::string const sXML = Engine().GetStartupXML().GetBuffer();
  ASSERT_FALSE(sXML.empty());

  EXPECT_FALSE(VoxClient_RunOneFrame());
  EXPECT_EQ(Engine().GetState(), ClientEngine::kStateWaitLoadingPack);
  EXPECT_FALSE(Holds(gMessages, "102:No Loading Pack"));
  EXPECT_TRUE(VoxClient_RunOneFrame());
  EXPECT_EQ(Engine().GetState(), ClientEngine::kStateRunLoadingPack);
  ASSERT_NE(Engine().GetGame(), nullptr);
  EXPECT_EQ(std::string(Engine().GetGame()->GetName().GetBuffer()), "Startup");
  EXPECT_TRUE(Holds(gMessages, "113:" + sXML)) << "the environment handed over is logged";
  EXPECT_TRUE(Engine().GetStartupXML().IsEmpty());

  // The startup pack's script asks for the game pack (system.launch) with no configuration.
  std::string const sPackURI = "file://" + sPack;
  EXPECT_TRUE(EngineCore::Kernel::GetInstance()->Launch(sPackURI.c_str(), "none"));
  EXPECT_EQ(Engine().GetState(), ClientEngine::kStateWaitGamePack);
  EXPECT_TRUE(VoxClient_RunOneFrame());
  EXPECT_EQ(Engine().GetState(), ClientEngine::kStateRunGame);
  ASSERT_NE(Engine().GetGame(), nullptr);
  EXPECT_EQ(std::string(Engine().GetGame()->GetName().GetBuffer()), "Demo");
  EXPECT_TRUE(Engine().GetGame()->IsRunning());
  EXPECT_TRUE(gErrors.empty()) << gErrors.front();
}

// A reload asked while the game runs lets the game go and starts again; without a loading pack the
// engine then waits for the host's next pack, running nothing and not stopping.
TEST_F(ClientEngineTest, AReloadDropsTheGameAndWaitsForTheNextPack) {
  MakePack("Demo.zpa", true);
  StartEngine();
  std::string const sPath = oTemp.Path("Demo.zpa");
  VoxClient_LoadPack(nullptr, sPath.c_str(), nullptr);
  VoxClient_RunOneFrame();
  ASSERT_TRUE(VoxClient_RunOneFrame());
  ASSERT_EQ(Engine().GetState(), ClientEngine::kStateRunGame);

  gMessages.clear();
  Engine().SetReload(true);
  EXPECT_FALSE(VoxClient_RunOneFrame());
  EXPECT_EQ(Engine().GetGame(), nullptr);
  EXPECT_EQ(Engine().GetState(), ClientEngine::kStateWaitGamePack);
  EXPECT_TRUE(Holds(gMessages, "102:No Loading Pack"));
  EXPECT_TRUE(Engine().GetPackURI().IsEmpty());
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(VoxClient_RunOneFrame()) << "no game";
    EXPECT_EQ(Engine().GetState(), ClientEngine::kStateWaitGamePack);
  }
  EXPECT_FALSE(VoxClient_Stopped()) << "waiting for a pack is no failure";

  VoxClient_LoadPack(nullptr, sPath.c_str(), nullptr);
  EXPECT_TRUE(VoxClient_RunOneFrame());
  EXPECT_EQ(Engine().GetState(), ClientEngine::kStateRunGame);
  EXPECT_TRUE(gErrors.empty()) << gErrors.front();
}

// What the host's overlay-movie callbacks saw.
struct Movies {
  std::vector<std::string> aCalls;
  bool bAccept = true;
};
bool PlayMovie(char const* pMovie, void* pUser) {
  auto* pMovies = static_cast<Movies*>(pUser);
  pMovies->aCalls.push_back(std::string("play ") + pMovie);
  return pMovies->bAccept;
}
void StopMovie(void* pUser) { static_cast<Movies*>(pUser)->aCalls.push_back("stop"); }

// The game's overlay movies go to the host's callbacks, with the host's user data, and the host's
// answer is the game's; a game let go reaches the host no more.
TEST_F(ClientEngineTest, OverlayMoviesGoToTheHostsCallbacksWhileTheGameIsLoaded) {
  MakePack("Demo.zpa", true);
  StartEngine();
  Movies oMovies;
  VoxClient_SetPlayOverlayMovieCallback(&PlayMovie, &oMovies);
  VoxClient_SetStopOverlayMovieCallback(&StopMovie, &oMovies);
  VoxClient_LoadPack(nullptr, oTemp.Path("Demo.zpa").c_str(), nullptr);
  VoxClient_RunOneFrame();
  ASSERT_TRUE(VoxClient_RunOneFrame());
  EngineCore::Game* pGame = Engine().GetGame();
  ASSERT_NE(pGame, nullptr);
  pGame->AddRef();
  oMovies.aCalls.clear();

  EXPECT_TRUE(pGame->PlayOverlayExternalMovie("Intro.ogv"));
  VoxClient_OnOverlayMovieStopped();
  oMovies.bAccept = false;
  EXPECT_FALSE(pGame->PlayOverlayExternalMovie("Refused.ogv"));
  EXPECT_EQ(oMovies.aCalls, (std::vector<std::string>{"stop", "play Intro.ogv", "stop", "stop", "play Refused.ogv"}));

  VoxClient_Stop();
  VoxClient_RunOneFrame();
  ASSERT_EQ(Engine().GetGame(), nullptr);
  oMovies.aCalls.clear();
  pGame->StopOverlayMovie();
  pGame->Release();
  EXPECT_TRUE(oMovies.aCalls.empty()) << oMovies.aCalls.front();
}

TEST_F(ClientEngineTest, AConfigurationThatNeverArrivesKeepsTheGameWaitingWithoutFrames) {
  oTemp.Write(PlayerConfigPath(), "SoundLevel=70\n");
  MakePack("Demo.zpa", true);
  StartEngine();
  // A server that takes the connection and never answers.
  int const iServer = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in oAddress{};
  oAddress.sin_family = AF_INET;
  oAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t iSize = sizeof oAddress;
  ASSERT_EQ(bind(iServer, reinterpret_cast<sockaddr*>(&oAddress), sizeof oAddress), 0);
  ASSERT_EQ(listen(iServer, 4), 0);
  ASSERT_EQ(getsockname(iServer, reinterpret_cast<sockaddr*>(&oAddress), &iSize), 0);
  std::string const sConfig = "http://127.0.0.1:" + std::to_string(ntohs(oAddress.sin_port)) + "/Demo.xml";
  VoxClient_LoadPack(nullptr, oTemp.Path("Demo.zpa").c_str(), sConfig.c_str());
  EXPECT_EQ(std::string(Engine().GetConfigURI().GetBuffer()), sConfig);
  VoxClient_RunOneFrame();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(VoxClient_RunOneFrame()) << "waiting is running";
    EXPECT_EQ(Engine().GetState(), ClientEngine::kStateWaitEnvironment);
  }
  ASSERT_NE(Engine().GetGame(), nullptr);
  EXPECT_EQ(Engine().GetGame()->GetCurrentFrame(), 0u) << "no kernel frame while the configuration is awaited";
  EXPECT_FALSE(VoxClient_Stopped());
  // Shutting down meanwhile lets the game go (the fixture checks nothing is left) and saves the options.
  VoxClient_Shutdown();
  close(iServer);
  EXPECT_NE(oTemp.Read(PlayerConfigPath()).find("CacheSize=100\n"), std::string::npos);
}

// A driver that fails as the frame is presented: the kernel catches what its call throws and reports
// the frame's rendering as failed.
int FailingSwap(void*) { throw std::runtime_error("the driver gave up"); }

class RenderFallbackTest : public ClientEngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(RenderFallbackTest, TheFourthFailedRenderLowersTheLevelTheNextStartReadsAndQuits) {
  int const iLevel = GetParam();
  oTemp.Write(PlayerConfigPath(), "RenderLevel=" + std::to_string(iLevel) + "\nSoundLevel=80\n");
  MakePack("Demo.zpa", true);
  StartEngine();
  VoxClient_LoadPack(nullptr, oTemp.Path("Demo.zpa").c_str(), nullptr);
  VoxClient_RunOneFrame();
  ASSERT_TRUE(VoxClient_RunOneFrame());
  ASSERT_EQ(Engine().GetState(), ClientEngine::kStateRunGame);

  auto& oGL = EngineCore::GLFunctionTable::oTheTable;
  auto const pSwap = oGL.SwapBuffers;
  oGL.SwapBuffers = &FailingSwap;
  for (int i = 0; i < ClientEngine::kTolerableRenderErrors; ++i) {
    EXPECT_TRUE(VoxClient_RunOneFrame()) << "failed frame " << i + 1 << " is lived with";
  }
  EXPECT_EQ(Engine().GetRenderErrorCount(), ClientEngine::kTolerableRenderErrors);
  EXPECT_FALSE(VoxClient_RunOneFrame());
  oGL.SwapBuffers = pSwap;
  EXPECT_TRUE(VoxClient_Stopped()) << "the game quits";
  EXPECT_FALSE(VoxClient_RunOneFrame());
  VoxClient_Shutdown();

  // What the next start reads: the player's own configuration file, after the options were saved at
  // shut-down.
  std::string const sConfig = oTemp.Read(PlayerConfigPath());
  int const iExpected = iLevel > 0 ? iLevel - 1 : 0;
  EXPECT_NE(sConfig.find("RenderLevel=" + std::to_string(iExpected) + "\n"), std::string::npos) << sConfig;
  EXPECT_EQ(sConfig.find("ForcedFailsafe=1\n") != std::string::npos, iLevel > 0) << sConfig;
  EXPECT_NE(sConfig.find("SoundLevel=80\n"), std::string::npos) << sConfig;
}

INSTANTIATE_TEST_SUITE_P(FromLevel, RenderFallbackTest, ::testing::Values(2, 0));

}  // namespace
}  // namespace Veldra::ClientCore::Testing
