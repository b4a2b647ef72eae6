#pragma once
// The client engine's tests drive it as a host does, through the C interface, on a fresh player
// folder ($XDG_DATA_HOME of the test's own) and a root folder of their own, with every log line
// recorded as "category:text" by level. Packs are built by vox-pack from a folder "src" holding a game
// file (or none). The engine is shut down and the log callbacks removed whatever the test left.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/ClientEngine.h"
#include "Engine/VoxClient.h"
#include "Kernel/Kernel.h"
#include "Support/GameFiles.h"
#include "Support/MemoryBaseline.h"
#include "Support/PackRun.h"
#include "Support/ScopedEnvironment.h"
#include "Support/SoundOutput.h"
#include "Support/TempFolder.h"

namespace Veldra::ClientCore::Testing {

inline std::vector<std::string> gMessages;
inline std::vector<std::string> gWarnings;
inline std::vector<std::string> gErrors;

inline void RecordMessage(int iCategory, char const* pText) { gMessages.push_back(std::to_string(iCategory) + ":" + pText); }
inline void RecordWarning(int iCategory, char const* pText) { gWarnings.push_back(std::to_string(iCategory) + ":" + pText); }
inline void RecordError(int iCategory, char const* pText) { gErrors.push_back(std::to_string(iCategory) + ":" + pText); }

inline bool Holds(std::vector<std::string> const& aTexts, std::string const& sText) {
  return std::find(aTexts.begin(), aTexts.end(), sText) != aTexts.end();
}

class ClientEngineTest : public Veldra::Testing::MemoryBaselineTest {
protected:
  void SetUp() override {
    MemoryBaselineTest::SetUp();
    gMessages.clear();
    gWarnings.clear();
    gErrors.clear();
    // Loading a pack starts the sound device: on OpenAL's null output here.
    Veldra::Testing::UseNullSoundOutput();
    oEnvironment.Set("XDG_DATA_HOME", oTemp.Path("data"));
    VoxClient_SetLogCallbacks(&RecordMessage, &RecordWarning, &RecordError);
  }
  void TearDown() override {
    VoxClient_Shutdown();
    VoxClient_SetLogCallbacks(nullptr, nullptr, nullptr);
    MemoryBaselineTest::TearDown();
  }

  // The player's own configuration file, which the options manager reads at start.
  std::string PlayerConfigPath() const { return "data/Morvast/Player/VoxClient.cfg"; }

  // A pack "name.zpa" in the temporary folder holding the game Demo, or the game of that name, or no
  // game at all.
  void MakePack(std::string const& sName, bool bWithGame, std::string const& sGame = "Demo") {
    std::filesystem::remove_all(oTemp.Path("src"));
    if (bWithGame) oTemp.Write("src/Games/" + sGame + ".gam", EngineCore::GameFiles::EmptyGame());
    else oTemp.Write("src/Readme.txt", "no game here");
    ASSERT_TRUE(Veldra::Testing::BuildPack(oTemp, sName));
  }

  // The engine started in the root folder "root", drawing into a window of its own of 64 by 48.
  void StartEngine() {
    ASSERT_TRUE(VoxClient_Init((oTemp.Path("root") + "/").c_str()));
    VoxClient_SetGraphicContainer(nullptr, 0, 0, 64, 48);
    VoxClient_SetInputContainer(nullptr, 0, 0, 64, 48);
    VoxClient_SetFullscreen(false);
    VoxClient_SetClientType(VOXCLIENT_TYPE_PLAYER);
  }

  // The engine, started, made the embedded client of the pack of that name in the temporary folder
  // (its loading pack, as a host page gives it), and run until the pack's game runs.
  ::testing::AssertionResult RunAsEmbeddedClient(std::string const& sPack) {
    VoxClient_SetClientType(VOXCLIENT_TYPE_EMBEDDED);
    std::string const sURI = "file://" + oTemp.Path(sPack);
    VoxClient_LoadPack(sURI.c_str(), nullptr, nullptr);
    VoxClient_RunOneFrame();
    if (!VoxClient_RunOneFrame() || !Engine().GetGame()) {
      return ::testing::AssertionFailure() << "the embedded client does not run " << sPack;
    }
    return ::testing::AssertionSuccess();
  }

  static ClientEngine& Engine() { return *ClientEngine::GetInstance(); }

  Veldra::Testing::TempFolder oTemp;
  Veldra::Testing::ScopedEnvironment oEnvironment;
};

}  // namespace Veldra::ClientCore::Testing
