// The native-API harness in a game played from a pack: the signed harness plug-in, in the game's
// plug-in folder, is registered by the game, the engine fills its table, and its `napi` package runs rows of calls through that
// table. The rows of every package are the files of NativeRows/; a wrong row is reported by its
// number and slot name.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HighLevel/Scripting/AINativeAPI.h"
#include "HighLevel/Scripting/AINativeAPI_Registration.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Core/CodeSigning.h"
#include "Support/PluginSigning.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

class AINativeHarnessTest : public ScriptGameTest {
protected:
  void SetUp() override {
    ScriptGameTest::SetUp();
    Testing::PluginSigning::Keys const& oKeys = Testing::PluginSigning::TestKeys();
    ASSERT_FALSE(oKeys.sTrustedRoot.empty());
    CodeSigning::AddTrustRoot(String(oKeys.sTrustedRoot.c_str()));
  }
  void TearDown() override {
    CodeSigning::RemoveAllTrustRoots();
    ScriptGameTest::TearDown();
  }

  // Plays the game once with the harness plug-in, running each (file, rows, expected report, failures).
  struct RowFile {
    std::string sFile, sRows, sReport;
    int iFailures;
  };
  void Play(std::vector<RowFile> const& aFiles) {
    ModelRecipe oRecipe(ModelRecipe::Handlers{{"onInit", "NativeRows.lua"}});
    oRecipe.aNativePlugins = {"Harness"};
    ASSERT_NO_FATAL_FAILURE(Author(oRecipe));
    ASSERT_NO_FATAL_FAILURE(Open());
    // The game's plug-in folder, beside the pack.
    Testing::PluginSigning::PluginFolder oFolder;
    oFolder.pLibrary = VOX_NATIVE_HARNESS_PLUGIN_PATH;
    ASSERT_NO_FATAL_FAILURE(Testing::PluginSigning::WritePluginFolder(oTemp, "run/", "Harness", oFolder));
    // The slots the engine fills: those of the callbacks built so far.
    AINativeAPI oCount;
    unsigned int iFilled = RegisterEngineCallbacks(&oCount);
    gValues["filled"] = std::to_string(iFilled);
    std::string sEmpty;
    for (unsigned int i = 0; i < VoxX::kEngineFunctionCount; ++i) {
      if (!oCount.GetCallback(i)) sEmpty += (sEmpty.empty() ? "" : " ") + std::to_string(i);
    }
    gValues["empty"] = sEmpty;
    gValues["files"] = std::to_string(aFiles.size());
    for (std::size_t i = 0; i < aFiles.size(); ++i) {
      std::string const n = std::to_string(i + 1);
      gValues["file" + n] = aFiles[i].sFile;
      gValues["rows" + n] = aFiles[i].sRows;
      gValues["report" + n] = aFiles[i].sReport;
      gValues["failures" + n] = std::to_string(aFiles[i].iFailures);
    }
    ASSERT_NO_FATAL_FAILURE(RunFrames(1));
    EXPECT_TRUE(pGame->IsNativePluginRegistered("Harness")) << Report();
    EXPECT_EQ(gDoneCount, 1) << Report();
    EXPECT_TRUE(gFailures.empty()) << Report();
  }
};

TEST_F(AINativeHarnessTest, AWrongRowIsReportedByItsNumberAndSlot) {
  std::string const sRows =
      "# slots the engine never fills, a name of no function and rows it cannot read\n"
      "system.getClipboardText | | \"copied\" |\n"
      "sound.getSpatializationRolloffFactor | h1 | 1 | 0.001\n"
      "application.reservedSlot85 | | |\n"
      "\n"
      "object.noSuchFunction | | |\n"
      "system.setClipboardText | \"text\" |\n";
  std::string const sReport =
      "row 2 (system.getClipboardText): the slot was never filled\n"
      "row 3 (sound.getSpatializationRolloffFactor): the slot was never filled\n"
      "row 4 (application.reservedSlot85): the slot was never filled\n"
      "row 6 (object.noSuchFunction): no engine function has this name\n"
      "row 7 (system.setClipboardText): not four fields\n";
  Play({{"wrong rows", sRows, sReport, 5}});
}

// Every package's rows pass.
TEST_F(AINativeHarnessTest, EveryPackagesRowsPass) {
  std::vector<RowFile> aFiles;
  std::vector<std::filesystem::path> aPaths;
  for (auto const& oEntry : std::filesystem::directory_iterator(std::string(VOX_SCRIPTING_TEST_DIR) + "/NativeRows")) {
    if (oEntry.path().extension() == ".rows") aPaths.push_back(oEntry.path());
  }
  std::sort(aPaths.begin(), aPaths.end());
  for (std::filesystem::path const& oPath : aPaths) {
    std::ifstream oIn(oPath);
    std::stringstream oText;
    oText << oIn.rdbuf();
    aFiles.push_back({oPath.filename().string(), oText.str(), "", 0});
  }
  Play(aFiles);
}

// The game fills the plug-in's table as it registers it, every slot but the six empty ones.
// Disabled until the last packages' native callbacks take their rows.
TEST_F(AINativeHarnessTest, DISABLED_ThePluginsTableHoldsACallbackInEverySlotButTheSixEmptyOnes) {
  Play({});
  // The game's rows compared the plug-in's table with these.
  EXPECT_EQ(gValues["filled"], "1215");
  EXPECT_EQ(gValues["empty"], "85 954 1077 1079 1116 1117");
  for (std::string const& s : KernelTesting::gMessages) {
    if (s.find("native API functions") != std::string::npos) EXPECT_EQ(s, "5:Registered 1215 native API functions");
  }
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
