// A game pack made with the project's own tools runs headless: the engine saves a game whose user
// runs the AI model Smoke (its scripts are the shared Lua 5.0 fixtures), vox-pack packs the folder,
// and a fresh engine opens the pack, finds the game and runs it for ten kernel frames.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "HighLevel/AI/AIModel.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/FileManager.h"
#include "LowLevel/Core/PakFile.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/GameFiles.h"
#include "Support/LogCapture.h"
#include "Support/PackRun.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

std::vector<std::string> gScriptLines;

void RecordScriptLine(int iCategory, char const* pText) {
  KernelTesting::RecordMessage(iCategory, pText);
  if (iCategory == kLogCategoryScripting && std::string(pText).rfind("Smoke.", 0) == 0) gScriptLines.push_back(pText);
}

class GameRunTest : public KernelTesting::KernelTest, public ::testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    gScriptLines.clear();
    Log::SetMessageCallback(&RecordScriptLine);
  }

  // The authoring side: the model and the game written by the engine's savers, then the fixture
  // scripts in place of the member scripts: their compiled chunks or their texts.
  void Author(bool bWithChunks) {
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    oKernel.SetWorkPath((oTemp.Path("src") + "/").c_str());
    // Savers write into folders that exist.
    oTemp.MakeFolder("src/Resources/AIModels");
    oTemp.MakeFolder("src/Resources/Scripts");
    auto* pModel = static_cast<AIModel*>(
        oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeAIModel, "Smoke"));
    ASSERT_NE(pModel, nullptr);
    ASSERT_TRUE(pModel->AddHandler("onInit", "", false, "", "log.message ( \"authored\" )"));
    ASSERT_TRUE(pModel->AddState("main", "", "log.message ( \"authored\" )", "log.message ( \"authored\" )",
                                 "log.message ( \"authored\" )"));
    unsigned int iMain = 0;
    ASSERT_TRUE(pModel->GetStateIndex("main", iMain));
    pModel->SetStateAsInitial(iMain);
    ASSERT_TRUE(pModel->Save());
    // The factory makes only games it can load: an empty one first, which the engine then rewrites.
    oTemp.Write("src/Games/Demo.gam", GameFiles::EmptyGame());
    Game* pGame = oKernel.GetGameFactory()->GetGame("Demo");
    ASSERT_NE(pGame, nullptr);
    ASSERT_TRUE(pGame->AddPlayerMainAIModel(pModel));
    ASSERT_TRUE(pGame->Save());
    pGame->Release();
    pModel->Release();
    oKernel.Shutdown();

    std::string const sFixtures = std::string(VOX_SHARED_FIXTURES) + "/lua50/model-smoke/";
    std::filesystem::path const oScripts(oTemp.Path("src/Resources/Scripts"));
    std::filesystem::remove_all(oScripts);
    std::filesystem::create_directories(oScripts);
    for (char const* pName :
         {"Smoke_Handler_onInit", "Smoke_State_main_onEnter", "Smoke_State_main_onLoop", "Smoke_State_main_onLeave"}) {
      // Chunks alone, so that a refused chunk cannot fall back on its text.
      char const* pKind = bWithChunks ? ".lub" : ".lua";
      std::filesystem::copy_file(sFixtures + pName + pKind, oScripts / (std::string(pName) + pKind));
    }
  }

  Testing::TempFolder oTemp;
};

TEST_P(GameRunTest, APackBuiltByVoxPackRunsItsGameHeadlessForTenFrames) {
  Author(GetParam());
  ASSERT_TRUE(oTemp.Exists("src/Games/Demo.gam"));
  ASSERT_TRUE(oTemp.Exists("src/Resources/AIModels/Smoke.aim"));
  ASSERT_TRUE(Testing::BuildPack(oTemp, "Demo.zpa"));

  // The player: an empty work folder, everything from the pack.
  ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
  String sGameName("Games/");
  ASSERT_TRUE(Testing::OpenPack(oKernel, oTemp, "Demo.zpa", &sGameName));
  EXPECT_EQ(sGameName, "Demo");

  Game* pGame = oKernel.GetGameFactory()->GetGame(sGameName);
  ASSERT_NE(pGame, nullptr);
  ASSERT_EQ(pGame->GetPlayerMainAIModelCount(), 1u);
  ASSERT_TRUE(oKernel.GetGameFactory()->RunAllGames());
  for (int i = 0; i < 10; ++i) oKernel.RunOneFrame();
  std::vector<std::string> aExpected = {"Smoke.onInit", "Smoke.main_onEnter"};
  for (int i = 1; i < 10; ++i) aExpected.push_back("Smoke.main_onLoop");
  std::string sLog;
  for (std::string const& sLine : KernelTesting::gWarnings) sLog += "warning " + sLine + "\n";
  for (std::string const& sLine : KernelTesting::gMessages) sLog += sLine + "\n";
  EXPECT_EQ(gScriptLines, aExpected) << sLog;
  EXPECT_FALSE(Testing::Contains(KernelTesting::gWarnings, "Unable to load buffer")) << sLog;
  EXPECT_EQ(pGame->GetCurrentFrame(), 10u);
  pGame->Stop();
  pGame->Release();
}

INSTANTIATE_TEST_SUITE_P(ChunksOrTexts, GameRunTest, ::testing::Values(true, false),
                         [](auto const& oInfo) { return oInfo.param ? "CompiledChunks" : "LuaTexts"; });

}  // namespace
}  // namespace Veldra::EngineCore
