// A pack launched by a game (system.launch, through the kernel's pack-launch callback): where its
// native plug-ins go, which configuration it may read, and a configuration that will never come.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "Engine/ClientEngine.h"
#include "Engine/ClientEngineFixture.h"
#include "HighLevel/Game/Game.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/PakFile.h"

namespace Veldra::ClientCore::Testing {
namespace {

using EngineCore::Kernel;

// Whether any line the log got mentions the text.
bool Logged(std::string const& sText) {
  for (auto const* pLines : {&gMessages, &gWarnings, &gErrors}) {
    for (std::string const& sLine : *pLines) {
      if (sLine.find(sText) != std::string::npos) return true;
    }
  }
  return false;
}

// Runs frames until the engine stops, at most a few seconds' worth; whether it stopped.
bool RunUntilStopped() {
  for (int i = 0; i < 500 && !VoxClient_Stopped(); ++i) {
    VoxClient_RunOneFrame();
    if (!VoxClient_Stopped()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return VoxClient_Stopped();
}

class ClientEngineLaunchTest : public ClientEngineTest {
protected:
  void TearDown() override {
    EngineCore::PakFile::SetAllowUnsignedPlugins(false);
    ClientEngineTest::TearDown();
  }

  std::string PackURI(std::string const& sPack) const { return "file://" + oTemp.Path(sPack); }

  // The engine running the game of Demo.zpa, loaded by the host without a configuration.
  void RunDemo() {
    MakePack("Demo.zpa", true);
    StartEngine();
    VoxClient_LoadPack("", oTemp.Path("Demo.zpa").c_str(), nullptr);
    VoxClient_RunOneFrame();
    ASSERT_TRUE(VoxClient_RunOneFrame());
    ASSERT_EQ(Engine().GetState(), ClientEngine::kStateRunGame);
  }
  std::string WorkPath() const { return Engine().GetKernel()->GetWorkPath().GetBuffer(); }
};

// The launched pack's plug-ins land in its own folder, not in the work folder of the game that
// launched it (whose scripts can write there).
TEST_F(ClientEngineLaunchTest, ALaunchedPacksPluginsLandInItsOwnFolder) {
  EngineCore::PakFile::SetAllowUnsignedPlugins(true);
  MakePack("Startup.zpa", true, "Startup");
  MakePack("Demo.zpa", true, "Demo");
  // An unsigned plug-in: its XML, the byte after the end marker, no signed file and a signature byte.
  oTemp.Write("src/Plugins/Foo/Manifest.xml",
              std::string("<manifest><plugin name=\"Foo\"/></manifest>\n") + std::string(4, '\0') + "s");
  oTemp.Write("src/Plugins/Foo/Contents/Linux/foo.so", "library");
  ASSERT_TRUE(Veldra::Testing::BuildPack(oTemp, "Demo.zpa"));
  StartEngine();
  VoxClient_LoadPack(PackURI("Startup.zpa").c_str(), oTemp.Path("Demo.zpa").c_str(), nullptr);
  VoxClient_RunOneFrame();
  ASSERT_TRUE(VoxClient_RunOneFrame());
  ASSERT_EQ(Engine().GetState(), ClientEngine::kStateRunLoadingPack);
  std::string const sLauncher = WorkPath();

  ASSERT_TRUE(Kernel::GetInstance()->Launch(PackURI("Demo.zpa").c_str(), "none"));
  ASSERT_TRUE(VoxClient_RunOneFrame());
  ASSERT_EQ(Engine().GetState(), ClientEngine::kStateRunGame);
  std::string const sOwn = WorkPath();
  ASSERT_NE(sOwn, sLauncher);
  EXPECT_TRUE(oTemp.Exists(sOwn.substr(oTemp.Root().size() + 1) + "Plugins/Foo/Contents/Linux/foo.so"));
  EXPECT_FALSE(oTemp.Exists(sLauncher.substr(oTemp.Root().size() + 1) + "Plugins"));
  EXPECT_FALSE(oTemp.Exists("root/Plugins"));
  EXPECT_EQ(std::string(Engine().GetGame()->GetNativePluginsDirectory().GetBuffer()), sOwn + "Plugins/");
}

// A configuration file outside the folders the game may read is not read at all: the launch ends
// with the reason, and nothing of the file reaches the log.
TEST_F(ClientEngineLaunchTest, AConfigurationFileOutsideTheGamesFoldersIsRefusedUnread) {
  ASSERT_NO_FATAL_FAILURE(RunDemo());
  oTemp.Write("secret.xml", "<NE><U><L idu=\"17\"/></U><Note>TopSecretWords</Note></NE>");
  std::string const sConfig = PackURI("secret.xml");
  ASSERT_TRUE(Kernel::GetInstance()->Launch(PackURI("Demo.zpa").c_str(), sConfig.c_str()));
  EXPECT_TRUE(RunUntilStopped());
  std::string const sFailure = sConfig + ": the configuration is not in a folder the game may read";
  EXPECT_EQ(std::string(VoxClient_GetLoadFailure()), sFailure);
  EXPECT_TRUE(Holds(gErrors, "102:" + sFailure));
  EXPECT_FALSE(Logged("TopSecretWords"));
}

// A configuration that will never be applied ends the launch with its reason instead of keeping the
// player waiting; a good one is applied, and the log tells what it held, not its text.
TEST_F(ClientEngineLaunchTest, AConfigurationThatCannotBeAppliedEndsTheLaunch) {
  int const iRefusingPort = [] {
    int iSocket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in oAddress{};
    oAddress.sin_family = AF_INET;
    oAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t iSize = sizeof oAddress;
    bind(iSocket, reinterpret_cast<sockaddr*>(&oAddress), sizeof oAddress);
    getsockname(iSocket, reinterpret_cast<sockaddr*>(&oAddress), &iSize);
    close(iSocket);  // nobody listens there now
    return int(ntohs(oAddress.sin_port));
  }();
  struct Row {
    char const* pFile;     // written in the game's work folder, or null
    char const* pText;
    std::string sConfig;   // the configuration, when not the file
    char const* pFailure;  // null: applied
  } const aRows[] = {
      {"env.xml", "<NE><U><L idu=\"17\"/></U><Note>WordsOfTheFile</Note></NE>", "", nullptr},
      {"text.xml", "WordsOfTheFile, no element at all", "", ": the configuration is not an environment document"},
      {"cut.xml", "<NE><U><L idu=\"WordsOfTheFile", "", ": the configuration is not an environment document"},
      {"empty.xml", "", "", ": the configuration cannot be read"},
      {nullptr, nullptr, "missing.xml", ": the configuration cannot be read"},
      {nullptr, nullptr, "http://127.0.0.1:" + std::to_string(iRefusingPort) + "/env.xml",
       ": the configuration cannot be fetched"},
  };
  for (Row const& oRow : aRows) {
    SCOPED_TRACE(oRow.pFile ? oRow.pFile : oRow.sConfig);
    gMessages.clear();
    gWarnings.clear();
    gErrors.clear();
    ASSERT_NO_FATAL_FAILURE(RunDemo());
    std::string const sWork = WorkPath();
    std::string sConfig = oRow.sConfig.rfind("http", 0) == 0 ? oRow.sConfig : "file://" + sWork + oRow.sConfig;
    if (oRow.pFile) {
      oTemp.Write(sWork.substr(oTemp.Root().size() + 1) + oRow.pFile, oRow.pText);
      sConfig = "file://" + sWork + oRow.pFile;
    }
    ASSERT_TRUE(Kernel::GetInstance()->Launch(PackURI("Demo.zpa").c_str(), sConfig.c_str()));
    if (oRow.pFailure) {
      EXPECT_TRUE(RunUntilStopped());
      EXPECT_EQ(std::string(VoxClient_GetLoadFailure()), sConfig + oRow.pFailure);
    } else {
      VoxClient_RunOneFrame();
      EXPECT_TRUE(VoxClient_RunOneFrame());
      EXPECT_EQ(Engine().GetState(), ClientEngine::kStateRunGame);
      EXPECT_TRUE(Holds(gMessages, "102:Network Environement : <NE>, 56 bytes, 0 network and 1 user entries"));
    }
    EXPECT_FALSE(Logged("WordsOfTheFile"));
    VoxClient_Shutdown();
  }
}

// The folder a launched game's configuration file may lie in (its work folder, which holds its
// download cache), at its edges.
TEST_F(ClientEngineLaunchTest, OnlyFilesInsideTheGamesFoldersOrTheHostsOwnAreReadable) {
  ASSERT_NO_FATAL_FAILURE(RunDemo());
  std::string const sWork = WorkPath();  // ends with '/'
  std::string const sRoot = oTemp.Path("root") + "/";
  Engine().SetHostConfigURI("file:///elsewhere/Host.xml");
  struct Row {
    std::string sURI;
    bool bReadable;
  } const aRows[] = {
      {"file://" + sWork + "env.xml", true},
      {"file://" + sWork + "a/b/env.xml", true},
      {"file://" + sWork, false},
      {"file://" + sWork.substr(0, sWork.size() - 1), false},
      {"file://" + sWork.substr(0, sWork.size() - 1) + "x/env.xml", false},
      {"file://" + sWork + "../secret.xml", false},
      {"file://" + sWork + "a/../../secret.xml", false},
      {"file://" + sWork + "%2e%2e/secret.xml", false},
      {"file://" + sRoot + "VoxClient.log", false},
      {"file:///etc/passwd", false},
      {"xfile://" + sWork + "env.xml", false},
      {"file://" + sWork.substr(1) + "env.xml", false},
      {"file:///elsewhere/Host.xml", true},
      {"file:///elsewhere/Host.xmlx", false},
      {"http://127.0.0.1/env.xml", true},
  };
  for (Row const& oRow : aRows) {
    EXPECT_EQ(Engine().IsReadableConfiguration(oRow.sURI.c_str()), oRow.bReadable) << oRow.sURI;
  }
}

}  // namespace
}  // namespace Veldra::ClientCore::Testing
